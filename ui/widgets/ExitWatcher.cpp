#include "ui/widgets/ExitWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace ui {

bool ExitWatcher::s_handlerRunning = false;

namespace {

// How often returnFocus() has given the focus back after a warning.
unsigned long long s_focusReturns = 0;

} // namespace

void ExitWatcher::watch(QWidget* widget, std::function<void()> handler)
{
    widget->installEventFilter(new ExitWatcher(widget, std::move(handler)));
}

ExitWatcher::ExitWatcher(QWidget* widget, std::function<void()> handler)
    : QObject(widget), m_widget(widget), m_handler(std::move(handler))
{
}

namespace {

// Runs an ExitWatcher's pending handler when the release of the click that
// took the focus away arrives before it, and drops that release when the
// handler has warned.
class ReleaseGuard : public QObject
{
public:
    ReleaseGuard(QObject* parent, std::function<bool()> runPending)
        : QObject(parent), m_runPending(std::move(runPending))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease || !watched->isWidgetType())
            return false;
        // The guard may be gone once the handler has run.
        const std::function<bool()> runPending = m_runPending;
        return runPending();
    }

private:
    std::function<bool()> m_runPending;
};

} // namespace

bool ExitWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !s_handlerRunning && !m_pending) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // By the time the old focus widget hears of it, the new one is set.
        QWidget* next = QApplication::focusWidget();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && next != nullptr &&
            next != m_widget && next->window() == m_widget->window()) {
            m_pending = true;
            if (reason == Qt::MouseFocusReason) {
                m_clicked = next;
                m_guard = new ReleaseGuard(this, [this] { return runPending(); });
                qApp->installEventFilter(m_guard);
            }
            QMetaObject::invokeMethod(this, &ExitWatcher::runPending, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool ExitWatcher::runPending()
{
    if (!m_pending)
        return false;
    m_pending = false;
    if (m_guard) {
        qApp->removeEventFilter(m_guard);
        m_guard->deleteLater();
        m_guard = nullptr;
    }
    {
        const QScopedValueRollback<bool> running(s_handlerRunning, true);
        m_handler();
    }
    // The handler gave the focus back: it has warned about the box, and the
    // click that took the focus away does not go on.
    const bool warned = QApplication::focusWidget() == m_widget;
    if (warned) {
        if (auto* button = qobject_cast<QAbstractButton*>(m_clicked.data()))
            button->setDown(false);
    }
    m_clicked = nullptr;
    return warned;
}

bool ExitWatcher::leaveFocused()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || s_handlerRunning)
        return true;
    for (ExitWatcher* watcher : focused->findChildren<ExitWatcher*>(QString(), Qt::FindDirectChildrenOnly)) {
        const unsigned long long returnsBefore = s_focusReturns;
        {
            const QScopedValueRollback<bool> running(s_handlerRunning, true);
            watcher->m_handler();
        }
        if (s_focusReturns != returnsBefore)
            return false;
    }
    return true;
}

void returnFocus(QWidget* widget)
{
    ++s_focusReturns;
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
