#include "ExitWatcher.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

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

bool ExitWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !s_handlerRunning) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // By the time the old focus widget hears of it, the new one is set.
        const QWidget* next = QApplication::focusWidget();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && next != nullptr &&
            next != m_widget && next->window() == m_widget->window())
            QMetaObject::invokeMethod(this, &ExitWatcher::runHandler, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void ExitWatcher::runHandler()
{
    const QScopedValueRollback<bool> running(s_handlerRunning, true);
    m_handler();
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
