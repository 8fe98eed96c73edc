// The menu bar's commands beside load, save, export and import: showing the
// save's folder, restoring a backup, choosing the game folder whose tables
// are used, choosing the interface language and the about box. Each runs
// inside the error handler, its messages owned by the main window.
#pragma once

#include "ui/platform/Language.h"
#include "ui/windows/DialogContext.h"

#include <functional>

namespace ui {

class DocumentEditor;
class MainMenu;

class MenuCommands
{
public:
    // waitForTables puts the tables read at start in use first.
    MenuCommands(const DialogContext& context, DocumentEditor& document, std::function<void()> waitForTables);

    // Runs the commands that menu offers.
    void connectTo(const MainMenu& menu);

    void openSaveFolder();
    // Offers the loaded save's backups and reads the one picked as its
    // unsaved document, a step that undo takes back: unsaved edits stay in
    // the history before it.
    void restoreBackup();
    // Shows how another save differs from the loaded document.
    void compareSaves();
    // Picks the game folder whose tables are used, by hand.
    void chooseGameFolder();
    // Remembers the language for the next start.
    void chooseLanguage(Language language);
    void showAbout();

private:
    void showError(const QString& text);

    DialogContext m_context;
    DocumentEditor& m_document;
    std::function<void()> m_waitForTables;
};

} // namespace ui
