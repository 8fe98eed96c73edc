#include "ui/platform/ErrorHandler.h"

#include "ui/platform/PlatformDialogs.h"
#include "ui/text/Messages.h"

namespace ui {

void ErrorHandler::report(QWidget* owner, const QString& message) const noexcept
{
    try {
        m_dialogs.showMessage(owner, QString::fromUtf8(ApplicationTitle), QMessageBox::Critical, message);
    } catch (...) {
        // Nothing is left to tell the user with; the program goes on.
    }
}

void ErrorHandler::showError(QWidget* owner, const QString& text) const
{
    m_dialogs.showMessage(owner, translated(ErrorTitle), QMessageBox::Critical, text);
}

} // namespace ui
