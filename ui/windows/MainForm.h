// The main window Form1: the load and save commands, the tab control with
// the save-information page, the character page, the items page and the AoYi
// page, and the window-level state that the pages share. Each page's
// handlers live in a file of their own (CharacterPage.cpp, ItemsPage.cpp,
// AoYiPage.cpp); the fixed geometry of the window is in MainFormLayout.cpp.
#pragma once

#include "ui/Version.h"
#include "ui/document/GameTables.h"
#include "ui/document/SaveEditor.h"
#include "ui/document/SaveSession.h"
#include "ui/platform/ErrorHandler.h"
#include "ui/platform/Language.h"
#include "ui/windows/DialogContext.h"

#include "refdata/ReferenceTables.h"
#include "refdata/TableIndex.h"
#include "savefile/Exchange.h"
#include "savefile/SaveDocument.h"

#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;

namespace ui {

class AoYiListModel;
class ItemTableModel;
class KnownAoYiFilter;
class LinkLabel;
class PlatformDialogs;
class ReportList;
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

    // What the dialogs reach of the program.
    DialogContext dialogContext()
    {
        return {m_editor, m_tables, m_itemIndex, m_skillIndex, m_gameTables, m_errors, m_dialogs, *this};
    }
    // The dialogs that are created after this window.
    void setItemDialog(TForm2* dialog) { Form2 = dialog; }
    void setAoYiDialog(TForm3* dialog);

    // The tables in use: empty while those at start are being read.
    const refdata::ReferenceTables& tables() const { return m_tables; }
    // The tables in use and where they came from.
    const GameTables& gameTables() const { return m_gameTables; }
    // Lookup by id in the item and skill tables, rebuilt whenever other
    // tables come into use.
    const refdata::TableIndex& itemIndex() const { return m_itemIndex; }
    const refdata::TableIndex& skillIndex() const { return m_skillIndex; }
    // The loaded save, or nullptr before the first load.
    const savefile::SaveDocument* document() const { return m_session.document(); }
    // The document model: every edit of the loaded save goes through it.
    SaveEditor& editor() { return m_editor; }
    PlatformDialogs& dialogs() const { return m_dialogs; }
    const ErrorHandler& errors() const { return m_errors; }

    // Loads the save at path as the load command does once the open dialog
    // has returned it: the same messages, and on success the same pages,
    // thumbnail and caption. For a file named on the command line or
    // dropped on the window.
    void openSave(const QString& path);
    // Asks about unsaved edits as the load command does, then loads the
    // first of files with openSave, after saying that only it is loaded when
    // there are more.
    void openSaves(const QStringList& files);
    // The clock whose local time names the backups of a save; tests set
    // their own.
    void setClock(std::function<QDateTime()> clock) { m_session.setClock(std::move(clock)); }

    // The window's client area, below the menu bar: every control of the
    // window and its pages lies in it, at its fixed place.
    QWidget* clientArea() const { return ClientArea; }

    // Export and import (Exchange.cpp): the inventory, or the AoYi list of
    // the member shown on the AoYi page, to and from a JSON file chosen in
    // the platform's dialog. An import is one undoable step; what it added
    // and what it skipped, and why, is shown.
    void exportItems();
    void importItems();
    void exportAoYi();
    void importAoYi();

signals:
    // The window has been closed: the program ends, even while another of
    // its windows is shown.
    void closed();

protected:
    // Asks about unsaved edits first; stays open on Cancel or a failed save.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A file dropped anywhere on the window is loaded as a save.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // ---- Window, load and save (MainForm.cpp; geometry in MainFormLayout.cpp)

    void createControls();
    void connectHandlers();
    void FormCreate();
    void Button1Click();
    void Button2Click();
    // The save command, whatever starts it (the button, the menu, its
    // shortcut, the unsaved-edits question); true when the save was written.
    bool saveDocument();
    // After a save refused for what a box holds: the pages show the
    // document's values again.
    void showDocumentValues();
    // A save refused for a member's name: that member's name box, with its
    // own warning.
    void showRefusedName(const SessionOutcome& outcome);
    // Asks whether the save file, changed on disk since it was loaded or
    // last saved, may be overwritten.
    bool mayOverwriteChanged();
    // Tells the user how a load or a save ended.
    void showOutcome(const SessionOutcome& outcome);
    // Asks whether to save unsaved edits before they would be dropped; true
    // when the caller may go on (saved, or the user lets them go).
    bool unsavedEditsSettled();
    // Undo and redo, window-wide, from any page.
    void createUndoActions();
    // Shows the place of a step that undo or redo has just changed.
    void showRevisited(const EditPlace& place);
    // The load command's steps after the open dialog.
    void loadSave(const QString& path);
    // Fills the pages from a save that has just been put in force.
    void documentLoaded();
    // Puts the tables that the save at savePath brings in use, when it brings
    // any; says once a run when no tables are in use at all.
    void adoptTablesOf(const std::filesystem::path& savePath);
    // Reads the tables of a game folder and remembers the folder, unless
    // they are the demo's.
    void useGameFolderTables(const std::filesystem::path& gameData);
    // The table files that folder lacks, as a list to read.
    static QString missingTableFiles(const std::filesystem::path& folder);
    // Other tables are in use: the pages show the loaded save with them.
    void tablesReplaced();
    // Whether tables are in use, for a command that picks from them; says
    // that they are needed when none are.
    bool tablesNeededAreInUse();

    // A handler that runs inside the top-level error handler, for connect().
    auto guarded(void (TForm1::*handler)()) { return m_errors.guard(this, handler); }
    void showError(const QString& text) { m_errors.showError(this, text); }
    // Shows an error about the value of control and gives it the focus back.
    void warnAndReturnFocus(QWidget* control, const QString& text);

    // ---- Menu bar (MenuBar.cpp)

    // Fills the menu bar, once the commands that it offers exist.
    void createMenus();
    // Lists the recent saves in their menu; one that is gone is disabled.
    void fillRecentMenu();
    void openSaveFolder();
    void restoreBackup();
    // Picks the game folder whose tables are used, by hand.
    void chooseGameFolder();
    void showHistory();
    void chooseLanguage(Language language);
    void showAbout();

    // ---- Save-information page (MainForm.cpp)

    void createSaveInfoPage();
    void showThumbnail();
    void showSaveInformation();
    void showLocationName();
    void Edit25Change();
    void Edit25Exit();
    void Label27Click();
    void Label27MouseEnter();
    void Label27MouseLeave();

    // ---- Character page (CharacterPage.cpp)

    // One field of the page: its control, its caption and place, its
    // typing limit and where it lies in the member's record.
    struct CharacterField
    {
        enum class Kind
        {
            Name,   // the member's name: an edit box
            Number, // a 32-bit field of RoleData: an edit box
            Flag,   // a one-byte flag of RoleData: a check box
        };
        Kind kind;
        QLineEdit* TForm1::*edit;  // Name and Number
        QCheckBox* TForm1::*check; // Flag
        const char* name;          // the control's object name
        const char* label;         // the caption label's object name (edit boxes)
        const char* caption;
        QPoint captionAt; // the caption label's place (edit boxes)
        QRect place;
        int limit; // characters that may be typed (edit boxes)
        bool digitsOnly;
        std::size_t offset; // in RoleData (Number and Flag)
    };
    // Every field of the page, in the order of the layout; the layout, the
    // write-through and the filling of the page are all made from it.
    static const std::vector<CharacterField>& characterFields();
    static const CharacterField& characterField(QCheckBox* TForm1::*check);

    void createCharacterPage();
    void connectCharacterPage();
    void fillMemberSelectors();
    // The member shown on the page, or -1 when none is.
    int shownMember() const;
    // The document changed member's values: the page shows them when it
    // shows that member, unless the change came from the page itself.
    void roleChanged(int member);
    void ComboBox1Change();
    void Edit1Change();
    void Edit1Exit();
    // Edit2Change to Edit20Change, Edit2Exit to Edit20Exit.
    void RoleEditChange(const CharacterField& field);
    void RoleEditExit(QLineEdit* edit);
    void CheckBox1Click();
    void CheckBox2Click();
    // A party flag's box changed state.
    void RoleFlagClick(const CharacterField& field);

    // ---- Items page (ItemsPage.cpp)

    // Builds the page's controls inside TabSheet2 (MainFormLayout.cpp; the
    // list gets its grid lines here).
    void createItemsPage();
    void connectItemsPage();
    // Enables the add command after a load.
    void enableItemAdd();
    // Selects the first row when the list holds two or more.
    void selectFirstItemRow();
    // After rows have gone from the list, no row is selected.
    void itemRowsGone();
    void ListView1SelectItem();
    void ListView1Click();
    void ListView1DblClick();
    void Button4Click();
    void Button5Click();
    void Button6Click();

    // ---- AoYi page (AoYiPage.cpp)

    // Builds the page's controls inside TabSheet4 (MainFormLayout.cpp; the
    // list gets its grid lines here).
    void createAoYiPage();
    void connectAoYiPage();
    // Replaces the entries of the page's member selector and selects entry 0;
    // no handler runs.
    void fillAoYiMemberSelector(const QStringList& entries);
    // Fills the page for a newly loaded save, for the member selected in its
    // member selector; an AoYi edit still open on the previous save is
    // dropped.
    void fillAoYiPage();
    // Enables the add command after a load.
    void enableAoYiAdd();
    void ComboBox2Change();
    void ListView2SelectItem();
    void ListView2Click();
    void ListView2DblClick();
    void Button9Click();
    void Button7Click();
    void Button8Click();
    void aoYiRowsGone();
    // The position in the shown member's AoYi list of the record of a row,
    // and back (-1 for none).
    int aoYiRecordOfRow(int row) const;
    int aoYiRowOfRecord(int record) const;

    // ---- Export and import (Exchange.cpp)

    // The export and import of the inventory, or of the AoYi list of the
    // member shown.
    void exportFile(savefile::ExchangeKind kind);
    void importFile(savefile::ExchangeKind kind);

    // ---- State

    PlatformDialogs& m_dialogs;
    ErrorHandler m_errors;
    GameTables m_gameTables;
    // Those of m_gameTables, which keep their place when replaced.
    const refdata::ReferenceTables& m_tables;
    const refdata::TableIndex& m_itemIndex;
    const refdata::TableIndex& m_skillIndex;
    // That no tables were found has been said (once a run).
    bool m_toldNoTables = false;
    // The loaded save, its file and its document model.
    SaveSession m_session;
    SaveEditor& m_editor;
    ItemTableModel* m_itemModel = nullptr;
    AoYiListModel* m_aoYiModel = nullptr;
    KnownAoYiFilter* m_aoYiRows = nullptr;
    // A page is writing its own edit into the document: the page does not
    // refill itself from the change it made.
    bool m_writingFromPage = false;
    // A save has been loaded; until then no edit is written anywhere.
    bool SaveLoaded = false;
    // The character page is being filled from the document.
    bool RolePagePopulating = false;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;

    // ---- Controls

    QWidget* ClientArea = nullptr;
    QMenuBar* MenuBar1 = nullptr;
    QAction* SaveAction = nullptr;
    QAction* OpenFolderAction = nullptr;
    QAction* RestoreAction = nullptr;
    // The menu commands that need a loaded save, enabled by the first load.
    QList<QAction*> m_documentActions;
    QMenu* RecentMenu = nullptr;
    QWidget* HistoryWindow = nullptr;

    QGroupBox* GroupBox2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet4 = nullptr;
    LinkLabel* Label27 = nullptr;

    // Save-information page.
    QLabel* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLineEdit* Edit23 = nullptr;
    QLineEdit* Edit24 = nullptr;
    QLineEdit* Edit25 = nullptr;

    // Character page.
    QComboBox* ComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
    QLineEdit *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr;
    QLineEdit *Edit11 = nullptr, *Edit12 = nullptr, *Edit13 = nullptr, *Edit14 = nullptr, *Edit15 = nullptr;
    QLineEdit *Edit16 = nullptr, *Edit17 = nullptr, *Edit18 = nullptr, *Edit19 = nullptr, *Edit20 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;

    // Items page.
    ReportList* ListView1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;

    // AoYi page.
    QComboBox* ComboBox2 = nullptr;
    ReportList* ListView2 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
};

} // namespace ui
