// Support for the tests of the items page and the item editor: the main
// window and the item editor built on an item table of the tests' own, saves
// made of a given inventory, and the user's ways of working the list, the
// selectors and the boxes.
#pragma once

#include "WindowFixture.h"

#include "savefile/Records.h"
#include "ui/widgets/ReportList.h"
#include "ui/windows/AddItem.h"

#include <QStringList>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace itemstest {

// Equipment (ids up to 739, one of them listed twice), goods from 740 on, a
// negative id, and the soul items 2001, 2002 and 2499 beside 2000 and 2500,
// which are none.
extern const char* const TestItemInfo;

// Whether two records hold the same bytes.
bool SameItem(const savefile::ItemData& a, const savefile::ItemData& b);

// The main window with the item editor created after it, both on the given
// item table, the main window shown and active.
class ItemsWindow
{
public:
    explicit ItemsWindow(const std::string& itemInfo = TestItemInfo);
    // On the reference tables in gameData.
    explicit ItemsWindow(const std::filesystem::path& gameData);
    ~ItemsWindow();

    template <typename Control> Control* main(const char* name) const
    {
        return form->findChild<Control*>(QString::fromLatin1(name));
    }
    template <typename Control> Control* editor(const char* name) const
    {
        return form2->findChild<Control*>(QString::fromLatin1(name));
    }
    ui::ReportList* list() const;
    const savefile::SaveDocument& document() const { return *form->document(); }
    const std::vector<savefile::ItemData>& items() const { return document().Items; }

    // Writes a save of the sample body with items as its inventory.
    std::filesystem::path writeSave(const std::string& name, const std::vector<savefile::ItemData>& items);
    // Runs the load command with path as the user's choice.
    void load(const std::filesystem::path& path);
    // Writes and loads a save with items as its inventory.
    void loadItems(const std::vector<savefile::ItemData>& items);

    void clickRow(int row);
    void doubleClickRow(int row);
    void clickBesideRows();
    void doubleClickBesideRows();
    void clickMain(const char* button);
    void clickEditor(const char* button);
    // Picks entry index of the named selector of the editor from its list,
    // as the user does.
    void pick(const char* selector, int index);
    // Replaces the text of the named edit box of the editor as a user typing.
    void type(const char* edit, const QString& text);
    // Types a new soul count over the spin box's text (an empty one clears
    // it) and leaves the box.
    void typeSoulCount(const QString& text);
    // The texts shown by the three soul selectors.
    QStringList soulTexts() const;
    // Whether the three soul selectors are enabled, as "101" for the first
    // and third.
    QString soulsEnabled() const;
    // Whether every row shows the id and count of the record at its
    // position, and there is one row per record.
    bool rowsFollowRecords() const;

    fixture::TempDir dir;
    windowtest::ScriptedDialogs dialogs;
    std::unique_ptr<ui::TForm1> form;
    // Made after the main window, destroyed before it.
    std::unique_ptr<ui::TForm2> form2;

private:
    void create(const std::filesystem::path& gameData);
};

} // namespace itemstest
