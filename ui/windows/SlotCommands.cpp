/*
 * Opens the one list-of-saves window from the menu or at start, choosing its folders with
 * SlotFoldersFor, and hands the path picked there to m_openSave.
 */
#include "ui/windows/SlotCommands.h"

#include "ui/document/DocumentEditor.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/text/Messages.h"
#include "ui/windows/MainMenu.h"
#include "ui/windows/SlotBrowser.h"

namespace ui {

SlotCommands::SlotCommands(const DialogContext& context, const DocumentEditor& document,
                           std::function<void(const QString&)> openSave)
    : m_context(context), m_document(document), m_openSave(std::move(openSave))
{
}

void SlotCommands::connectTo(const MainMenu& menu)
{
    QObject::connect(&menu, &MainMenu::slotsChosen, &m_context.Owner,
                     guardedHandler(m_context, this, &SlotCommands::showSlots));
}

void SlotCommands::showSlots()
{
    // A loaded save yields at least one folder ("." when its path names none), so the message
    // below appears only with no save loaded.
    std::vector<std::filesystem::path> folders = SlotFoldersFor(m_document.document());
    if (folders.empty()) {
        m_context.Dialogs.showMessage(&m_context.Owner, translated(NoticeTitle), QMessageBox::Information,
                                      translated(NoSlotFoldersMessage));
        return;
    }
    showBrowser(std::move(folders));
}

void SlotCommands::showSlotsAtStart()
{
    if (m_document.document() != nullptr)
        return;
    // The menu path gets its error handling from the guarded connection; here run supplies it.
    m_context.Errors.run(&m_context.Owner, [this] {
        if (std::vector<std::filesystem::path> folders = SlotFoldersFor(nullptr); !folders.empty())
            showBrowser(std::move(folders));
    });
}

void SlotCommands::showBrowser(std::vector<std::filesystem::path> folders)
{
    QWidget* owner = &m_context.Owner;
    // Closing the browser only hides it, so the pointer stays valid and slotChosen is connected
    // once; connecting at each showing would load a chosen save repeatedly.
    if (m_browser == nullptr) {
        m_browser = new SlotBrowser(m_context.TablesInUse, owner);
        // The lambda keeps this, so this object must outlive the connection.
        QObject::connect(m_browser, &SlotBrowser::slotChosen, owner, [this, owner](const QString& path) {
            m_openSave(path);
            owner->raise();
            owner->activateWindow();
        });
    }
    m_browser->showFolders(std::move(folders));
    m_browser->show();
    m_browser->raise();
    m_browser->activateWindow();
}

} // namespace ui
