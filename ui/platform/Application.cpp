#include "ui/platform/Application.h"

#include <exception>

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QString::fromUtf8(ApplicationTitle));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    const auto dispatch = [&] { handled = QApplication::notify(receiver, event); };
    if (m_errors) {
        m_errors->run(activeWindow(), dispatch);
        return handled;
    }
    try {
        dispatch();
    } catch (...) {
        // No dialogs yet to show it with: the event counts as not handled.
    }
    return handled;
}

} // namespace ui
