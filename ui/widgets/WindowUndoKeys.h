// Keyboard filter of the edit boxes: Ctrl+Z, Ctrl+Y and their kin are not
// taken by the box's own undo, so that the window's undo and redo, shortcuts
// of the window, run instead.
#pragma once

#include <QObject>

class QWidget;

namespace ui {

class WindowUndoKeys : public QObject
{
    Q_OBJECT

public:
    // Installs one filter, owned by window, on every edit box of window.
    static void install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace ui
