// The main window Form1: the menus (built by MainMenu, their other commands
// run by MenuCommands, SlotCommands, EditCommands and ExchangeCommands), the
// load and save commands with the questions they ask and the outcome they
// show, the tab control with the four pages (PageTabs), drop and close, and
// the maker's link. The loaded save, the tables in use and the
// recent saves belong to the document editor below it.
#pragma once

#include "ui/document/DocumentEditor.h"
#include "ui/platform/ErrorHandler.h"
#include "ui/windows/DialogContext.h"
#include "ui/windows/EditCommands.h"
#include "ui/windows/ExchangeCommands.h"
#include "ui/windows/MenuCommands.h"
#include "ui/windows/SlotCommands.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QMenuBar;
class QPushButton;

namespace ui {

class MakerLink;
class MainMenu;
class PageTabs;
class PlatformDialogs;
class TForm2;
class TForm3;

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // Builds the window and starts reading the reference tables in the
    // background: from programGameData, the GameData folder beside the
    // program, when it holds all three files, else from the game folder
    // chosen before. They come into use when read, as other tables do (the
    // pages and the dialogs refill), or earlier when a command needs them
    // (waitForTables). Unless the program's own are in use, a save loaded
    // later brings the tables of a GameData near it. An error in the tables
    // is shown and the window is usable all the same.
    TForm1(PlatformDialogs& dialogs, std::filesystem::path programGameData, QWidget* parent = nullptr);
    // Waits for the tables still being read.
    ~TForm1() override;

    // Puts the tables read at start in use, waiting for them while they are
    // still being read; an error in them is shown. No-op once they are in
    // use. The load, choosing a game folder and the about box call it first;
    // the commands that need a loaded save have waited with its load.
    void waitForTables();

    // What the pages and the dialogs reach of the program.
    DialogContext dialogContext();
    // The dialogs that are created after this window.
    void setItemDialog(TForm2* dialog);
    void setAoYiDialog(TForm3* dialog);

    // The tables in use (empty while those at start are being read) and
    // where they came from.
    const refdata::ReferenceTables& tables() const { return m_document.gameTables().tables(); }
    const GameTables& gameTables() const { return m_document.gameTables(); }
    // The loaded save, or nullptr before the first load.
    const savefile::SaveDocument* document() const { return m_document.document(); }
    // The document model: every edit of the loaded save goes through it.
    SaveEditor& editor() { return m_document.editor(); }

    // Loads the save at path as the load command does once the open dialog
    // has returned it: the same messages, and on success the same pages,
    // thumbnail and caption. For a file named on the command line or
    // dropped on the window.
    void openSave(const QString& path);
    // Asks about unsaved edits as the load command does, then loads the
    // first of files with openSave, after saying that only it is loaded when
    // there are more.
    void openSaves(const QStringList& files);
    // The list of saves at start, when no save is named and a game folder
    // is known; nothing otherwise.
    void showSlotsAtStart() { m_slots.showSlotsAtStart(); }
    // The clock whose local time names the backups of a save; tests set
    // their own.
    void setClock(std::function<QDateTime()> clock) { m_document.session().setClock(std::move(clock)); }

    // The window's client area, below the menu bar: every control of the
    // window and its pages lies in it, at its fixed place while the window
    // has its own size.
    QWidget* clientArea() const { return ClientArea; }

    // The menu's export and import commands (ExchangeCommands).
    void exportItems() { runExchange(&ExchangeCommands::exportFile, savefile::ExchangeKind::Items); }
    void importItems() { runExchange(&ExchangeCommands::importFile, savefile::ExchangeKind::Items); }
    void exportAoYi() { runExchange(&ExchangeCommands::exportFile, savefile::ExchangeKind::AoYi); }
    void importAoYi() { runExchange(&ExchangeCommands::importFile, savefile::ExchangeKind::AoYi); }

signals:
    // The window has been closed: the program ends, even while another of
    // its windows is shown.
    void closed();

protected:
    // Asks about unsaved edits first; stays open on Cancel or a failed save.
    void closeEvent(QCloseEvent* event) override;
    // A file dropped anywhere on the window is loaded as a save.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // ---- Window, load and save

    // The fixed geometry of the window and its tab control, which holds
    // the pages, at the window's own size.
    void setupControls();
    // Beyond its own size the pages and their lists take the window's room.
    void growWithWindow();
    void placeOnScreen();
    void connectHandlers();
    // The menu's commands that this window runs.
    void connectMenu();
    // Follows the document model: its unsaved state, each save put in
    // force, each step that undo or redo revisits.
    void connectDocument();
    void FormCreate();
    void Button1Click();
    void Button2Click();
    // The save command, whatever starts it (the button, the menu, its
    // shortcut, the unsaved-edits question); true when the save was written.
    bool saveDocument();
    // After a save refused for what a box holds: the pages show the
    // document's values again.
    void showDocumentValues();
    // Asks whether to save unsaved edits before they would be dropped; true
    // when the caller may go on (saved, or the user lets them go).
    bool unsavedEditsSettled();
    // The load command's steps after the open dialog.
    void loadSave(const QString& path);
    // Fills the pages from a save that has just been put in force, with the
    // tables it brings; says once a run when no tables are in use at all.
    void documentLoaded();

    // A handler that runs inside the top-level error handler, for connect().
    auto guarded(void (TForm1::*handler)()) { return m_errors.guard(this, handler); }
    void showError(const QString& text) { m_errors.showError(this, text); }
    void runExchange(void (ExchangeCommands::*command)(savefile::ExchangeKind), savefile::ExchangeKind kind)
    {
        m_errors.run(this, [&] { ((*m_exchange).*command)(kind); });
    }

    // ---- State

    PlatformDialogs& m_dialogs;
    ErrorHandler m_errors;
    // The loaded save and the tables in use.
    DocumentEditor m_document;
    MenuCommands m_commands;
    SlotCommands m_slots;
    // That no tables were found has been said (once a run).
    bool m_toldNoTables = false;

    // ---- Controls

    QWidget* ClientArea = nullptr;
    QMenuBar* MenuBar1 = nullptr;
    MainMenu* m_menu = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    PageTabs* PageControl1 = nullptr;
    MakerLink* Label27 = nullptr;
    // Made with the pages: it reads the AoYi page's member.
    std::unique_ptr<ExchangeCommands> m_exchange;
    // The presets and the check (made with the pages it goes to).
    std::unique_ptr<EditCommands> m_editCommands;
};

} // namespace ui
