// The main window Form1: the load and save commands, the tab control with
// the save-information page, the character page, the items page and the AoYi
// page, and the window-level state that the pages share. Each page's
// handlers live in a file of their own (CharacterPage.cpp, ItemsPage.cpp,
// AoYiPage.cpp); the fixed geometry of the window is in MainFormLayout.cpp.
#pragma once

#include "ErrorHandler.h"

#include "refdata/ReferenceTables.h"
#include "refdata/TableIndex.h"
#include "savefile/SaveDocument.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {

class LinkLabel;
class PlatformDialogs;
class ReportList;
class TForm2;
class TForm3;

// The window caption before a load; after it, " - " and the save's file name
// follow.
inline constexpr const char* CaptionPrefix = "TamsorilV1.2.4";
// Shown when a number box is left empty.
inline constexpr const char* EmptyValueMessage = "请填入数值！";
// Stands for the name of an item id that the item table does not list.
inline constexpr const char* UnknownItemName = "(未知物品)";

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // Builds the window and loads the reference tables from gameDataFolder; an
    // error in them is shown and the window is usable all the same.
    TForm1(PlatformDialogs& dialogs, std::filesystem::path gameDataFolder, QWidget* parent = nullptr);
    ~TForm1() override;

    // The dialogs that are created after this window.
    void setItemDialog(TForm2* dialog) { Form2 = dialog; }
    void setAoYiDialog(TForm3* dialog) { Form3 = dialog; }

    const refdata::ReferenceTables& tables() const { return m_tables; }
    // Lookup by id in the item and skill tables, built once the tables are
    // read; they never change after.
    const refdata::TableIndex& itemIndex() const { return m_itemIndex; }
    const refdata::TableIndex& skillIndex() const { return m_skillIndex; }
    // The loaded save, or nullptr before the first load.
    savefile::SaveDocument* document() { return m_document ? &*m_document : nullptr; }
    PlatformDialogs& dialogs() const { return m_dialogs; }
    const ErrorHandler& errors() const { return m_errors; }

    // Loads the save at path as the load command does once the open dialog
    // has returned it: the same messages, and on success the same pages,
    // thumbnail and caption. For a file named on the command line or
    // dropped on the window.
    void openSave(const QString& path);
    // Loads the first of files with openSave, after saying that only it is
    // loaded when there are more.
    void openSaves(const QStringList& files);

signals:
    // The window has been closed: the program ends, even while another of
    // its windows is shown.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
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
    // The load command's steps after the open dialog.
    void loadSave(const QString& path);

    // A handler that runs inside the top-level error handler, for connect().
    auto guarded(void (TForm1::*handler)())
    {
        return [this, handler] { m_errors.run(this, [this, handler] { (this->*handler)(); }); };
    }
    void showError(const QString& text);
    // Shows an error about the value of control and gives it the focus back.
    void warnAndReturnFocus(QWidget* control, const QString& text);

    // ---- Save-information page (MainForm.cpp)

    void createSaveInfoPage();
    void showThumbnail();
    void showSaveInformation();
    void Edit25Change();
    void Edit25Exit();
    void Label27Click();
    void Label27MouseEnter();
    void Label27MouseLeave();

    // ---- Character page (CharacterPage.cpp)

    // A number box of the page and the offset of its RoleData field.
    struct RoleField
    {
        QLineEdit* edit;
        std::size_t offset;
    };

    void createCharacterPage();
    void connectCharacterPage();
    std::vector<RoleField> roleFields() const;
    void fillMemberSelectors();
    // The member shown on the page, or nullptr when none is.
    savefile::RoleData* shownRole();
    void ComboBox1Change();
    void Edit1Change();
    void Edit1Exit();
    // Edit2Change to Edit20Change, Edit2Exit to Edit20Exit.
    void RoleEditChange(const RoleField& field);
    void RoleEditExit(QLineEdit* edit);
    void CheckBox1Click();
    void CheckBox2Click();

    // ---- Items page (ItemsPage.cpp)

    // Builds the page's controls inside TabSheet2 (the list gets its grid
    // lines here).
    void createItemsPage();
    // Rebuilds the rows of the item list from the document.
    void fillItemsList();
    // Enables the add command after a load.
    void enableItemAdd();
    // Selects the first row when the list holds two or more.
    void selectFirstItemRow();
    // The cells of the row of one inventory record.
    QStringList itemCells(const savefile::ItemData& item) const;
    void ListView1SelectItem();
    void ListView1Click();
    void ListView1DblClick();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    // The item editor writes its result into the inventory and its rows.
    friend class TForm2;

    // ---- AoYi page (AoYiPage.cpp)

    // Builds the page's controls inside TabSheet4 (the list gets its grid
    // lines here).
    void createAoYiPage();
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
    // Used by the AoYi editor's OK. Each writes into the given member's
    // lists, and into the AoYi list only while it shows that member.
    void renameAoYi(int member, std::size_t record, const QString& name);
    bool memberHasAoYi(int member, std::int32_t id) const;
    void addAoYi(int member, std::int32_t id, const QString& skillName, const QString& name);
    friend class TForm3;
    // The member whose AoYi the list shows (-1 before the first load), and
    // for each row the position of its record in that member's lists: records
    // without a SkillInfo entry have no row.
    int m_aoYiMember = -1;
    std::vector<std::size_t> m_aoYiRecordOfRow;

    // ---- State

    PlatformDialogs& m_dialogs;
    ErrorHandler m_errors;
    std::filesystem::path m_gameDataFolder;
    refdata::ReferenceTables m_tables;
    refdata::TableIndex m_itemIndex;
    refdata::TableIndex m_skillIndex;
    std::optional<savefile::SaveDocument> m_document;
    // A save has been loaded; until then no edit is written anywhere.
    bool SaveLoaded = false;
    // The character page is being filled from the document.
    bool RolePagePopulating = false;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;

    // ---- Controls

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
