#include "ExitWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <memory>

namespace ui {

bool ExitWatcher::s_handlerRunning = false;

void ExitWatcher::watch(QWidget* widget, std::function<void()> handler)
{
    widget->installEventFilter(new ExitWatcher(widget, std::move(handler)));
}

ExitWatcher::ExitWatcher(QWidget* widget, std::function<void()> handler)
    : QObject(widget), m_widget(widget), m_handler(std::move(handler))
{
}

namespace {

// Holds back the first mouse release of the application, for an
// ExitWatcher.
class ReleaseHolder : public QObject
{
public:
    using QObject::QObject;
    std::unique_ptr<QMouseEvent> release;
    QPointer<QObject> receiver;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && !release && watched->isWidgetType()) {
            release.reset(static_cast<QMouseEvent*>(event)->clone());
            receiver = watched;
            return true;
        }
        return false;
    }
};

} // namespace

bool ExitWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !s_handlerRunning) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // By the time the old focus widget hears of it, the new one is set.
        const QWidget* next = QApplication::focusWidget();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && next != nullptr &&
            next != m_widget && next->window() == m_widget->window()) {
            if (reason == Qt::MouseFocusReason)
                holdRelease(const_cast<QWidget*>(next));
            QMetaObject::invokeMethod(this, &ExitWatcher::runHandler, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void ExitWatcher::holdRelease(QWidget* clicked)
{
    if (m_holder)
        return;
    m_clicked = clicked;
    m_holder = new ReleaseHolder(this);
    qApp->installEventFilter(m_holder);
}

void ExitWatcher::endHolding(bool dropClick)
{
    if (!m_holder)
        return;
    auto* holder = static_cast<ReleaseHolder*>(m_holder.data());
    std::unique_ptr<QMouseEvent> release = std::move(holder->release);
    const QPointer<QObject> receiver = holder->receiver;
    qApp->removeEventFilter(holder);
    delete holder;
    if (dropClick) {
        // The button that was pressed comes up without being clicked, also
        // when its release is still to come.
        if (auto* button = qobject_cast<QAbstractButton*>(m_clicked.data()))
            button->setDown(false);
        return;
    }
    if (release && receiver)
        QCoreApplication::postEvent(receiver, release.release());
}

void ExitWatcher::runHandler()
{
    {
        const QScopedValueRollback<bool> running(s_handlerRunning, true);
        m_handler();
    }
    // The handler gave the focus back: it has warned about the box.
    endHolding(QApplication::focusWidget() == m_widget);
}

void returnFocus(QWidget* widget)
{
    for (QWidget* page = widget; page != nullptr; page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (stack == nullptr)
            continue;
        // A tab control's pages are switched through the tab control, so that
        // its tabs follow.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
    widget->setFocus(Qt::OtherFocusReason);
}

} // namespace ui
