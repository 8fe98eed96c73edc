// Runs a handler when the keyboard focus leaves a control for another
// control of the same window. Focus that goes to a message box, to another
// window or to a pop-up list is no leaving. The handler runs once the focus
// change is complete, so it may show a message box and give the focus back;
// the focus changes that it makes itself run no other leave handler, so a
// warning never sets off another one. When the focus left by a click and the
// handler gives the focus back (after its warning), that click does not go
// on to run the command of the control that was clicked.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace ui {

class ExitWatcher : public QObject
{
    Q_OBJECT

public:
    // Watches widget; the widget owns the watcher.
    static void watch(QWidget* widget, std::function<void()> handler);

    // Runs the handler of the control that has the keyboard focus, when it
    // is watched, as though the focus were leaving it: a command that acts
    // on what the boxes hold runs it first, whether a click, a menu or a
    // shortcut started the command. False when the handler warned and gave
    // the focus back.
    static bool leaveFocused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ExitWatcher(QWidget* widget, std::function<void()> handler);
    // Runs the handler when a leaving is pending; true when it gave the
    // focus back. When a click took the focus away and its release comes
    // first, the handler runs then, before the click can run its command.
    bool runPending();

    QWidget* m_widget;
    std::function<void()> m_handler;
    bool m_pending = false;
    QPointer<QWidget> m_clicked;
    QPointer<QObject> m_guard;
    static bool s_handlerRunning;
};

// Gives the focus back to widget after a warning; when the user has switched
// to another page meanwhile, the widget's page is shown again first.
void returnFocus(QWidget* widget);

} // namespace ui
