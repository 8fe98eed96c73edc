// The list of saves (SlotBrowser): from the menu, of the loaded save's
// folder or else of the game folder's save folders, and at start when no
// save is named. A slot chosen in it is loaded as any save named outside
// the open dialog, unsaved edits asked about first.
#pragma once

#include "ui/windows/DialogContext.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <vector>

namespace ui {

class DocumentEditor;
class MainMenu;
class SlotBrowser;

class SlotCommands
{
public:
    // openSave loads the slot chosen.
    SlotCommands(const DialogContext& context, const DocumentEditor& document,
                 std::function<void(const QString&)> openSave);

    // Runs the command that menu offers.
    void connectTo(const MainMenu& menu);

    // Says so when there is neither a loaded save nor a game folder.
    void showSlots();
    // Nothing when a save is loaded or no game folder is known.
    void showSlotsAtStart();

private:
    // Made at its first showing, a child of the main window.
    void showBrowser(std::vector<std::filesystem::path> folders);

    DialogContext m_context;
    const DocumentEditor& m_document;
    std::function<void(const QString&)> m_openSave;
    SlotBrowser* m_browser = nullptr;
};

} // namespace ui
