// The item editor: its selectors, the item, soul-count and grade rules, what
// an edit shows and keeps, OK in edit and add mode with its refusals, OK that
// fails before writing anything, cancel and close, and a whole session on the
// demo save that is saved and loaded again.
#include "ItemsFixture.h"

#include "ui/widgets/EntrySelector.h"

#include "ui/platform/QtConversions.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace itemstest;
using fixture::MakeEquipment;
using fixture::MakeItem;
using savefile::ItemData;
namespace fs = std::filesystem;

namespace {

// Chooses the main window button that opens the editor: Edit clicks Button4, Add clicks Button5.
// Data rows carry the value, so one test body can cover both modes.
enum class Opening
{
    Edit,
    Add
};

// Ways to leave the editor without OK. Each one reaches the form by its own route, a button click,
// a key press or a close request, so each needs its own rows.
enum class Leaving
{
    CancelButton,
    Escape,
    CloseBox
};

// Reads the texts in list order, so a comparison with a literal list checks the order and any
// duplicates as well as the content.
QStringList entries(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Copies the texts of every row. Tests take this snapshot before an action and compare it with a
// second one, to show that the visible list changed only where expected.
QList<QStringList> rowsOf(const ui::ReportList* list)
{
    QList<QStringList> rows;
    for (int r = 0; r < list->rowCount(); ++r)
        rows << list->row(r);
    return rows;
}

// The four-iterator form of std::equal returns false for different lengths, so a missing or extra
// record fails the comparison instead of reading past the shorter vector.
bool sameItems(const std::vector<ItemData>& a, const std::vector<ItemData>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameItem);
}

// Builds an expected record from a loaded one. The item comes in by value, so the loaded record
// stays as it was, and whatever is not set here, such as Order and ID, keeps its loaded value. A
// comparison with the result therefore also shows that an edit left those fields alone.
ItemData withEquipment(ItemData item, std::uint32_t count, std::uint32_t soulCount,
                       std::array<std::uint32_t, 3> souls, std::uint32_t grade, std::uint32_t bonus)
{
    item.Count = count;
    item.SoulCount = soulCount;
    item.soulA = souls[0];
    item.soulB = souls[1];
    item.soulC = souls[2];
    item.QHGrade = grade;
    item.QHNum = bonus;
    return item;
}

// The soul slots that a soul count enables, as ItemsWindow::soulsEnabled().
QString slotsEnabledFor(int count)
{
    // A count above the slots has every slot.
    return QString(std::min(count, 3), QLatin1Char('1')).leftJustified(3, QLatin1Char('0'));
}

// Entries of the test item table's selector.
constexpr int Sword101 = 0, SecondOf5 = 2, Ring739 = 3, Herb740 = 4, Soul2001 = 8;

} // namespace

// QTest::addColumn and QFETCH need these types known to the meta-type system. The macro
// specializes a Qt template, so it has to stand at global scope, outside the unnamed namespace,
// and before the first use of the types.
Q_DECLARE_METATYPE(Opening)
Q_DECLARE_METATYPE(Leaving)
Q_DECLARE_METATYPE(ItemData)
Q_DECLARE_METATYPE(std::vector<ItemData>)

class ItemDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, and calls a slot ending in _data to
    // supply rows to the test of the same name. Each test builds its own ItemsWindow, so none
    // depends on what an earlier one left behind.
    void creationFillsTheSelectors();
    void findingByTypingStoresWhatAPickFromTheListStores();
    void withoutAnItemTableNothingCanBeAdded();
    void itemRule_data();
    void itemRule();
    void soulCountRule_data();
    void soulCountRule();
    void gradeRule();
    void editShowsTheRecordAndOkKeepsIt_data();
    void editShowsTheRecordAndOkKeepsIt();
    void editOfEquipmentWritesTheRowItWasOpenedOn();
    void editOfGoodsZeroesTheEquipmentFields();
    void addAppendsOneRecordAndItsRow_data();
    void addAppendsOneRecordAndItsRow();
    void addOfHeldGoodsGoesOntoTheirRow_data();
    void addOfHeldGoodsGoesOntoTheirRow();
    void emptyBonusBecomesZero_data();
    void emptyBonusBecomesZero();
    void failedOkChangesNothing_data();
    void failedOkChangesNothing();
    void leavingWithoutOkWritesNothing_data();
    void leavingWithoutOkWritesNothing();
    void demoSessionSurvivesSaveAndLoad();
    void tabFollowsThePlacesOfTheControls();

private:
    // Opens the editor and stops on a fixture failure if it stays hidden, since later checks on
    // its controls would mean little. Edit acts on the selected row. Tests that call this straight
    // after loading count on row 0 being selected.
    static void open(ItemsWindow& w, Opening opening)
    {
        w.clickMain(opening == Opening::Edit ? "Button4" : "Button5");
        if (!w.form2->isVisible())
            windowtest::FixtureFailed("the item editor does not open");
    }
};

// Nothing is loaded at first, so the selectors must get their entries from the item table when the
// windows are created. The lists checked here are also what the index constants and the picks by
// number in the other tests rest on.
void ItemDialogTest::creationFillsTheSelectors()
{
    ItemsWindow w;
    QVERIFY(!w.form2->isVisible());
    // The editor is a top-level window although the main form is its parent.
    QVERIFY(w.form2->isWindow());
    QCOMPARE(w.form2->parentWidget(), w.form.get());
    QCOMPARE(w.form2->windowTitle(), QStringLiteral("物品编辑"));
    // Equal minimum and maximum sizes mean that the user can't resize the editor.
    QCOMPARE(w.form2->minimumSize(), QSize(528, 254));
    QCOMPARE(w.form2->maximumSize(), QSize(528, 254));

    // Entries keep the order of the table: they are not sorted, the negative id stays, and id 5
    // appears twice. A pick by index is therefore the only way to tell the two entries with id 5
    // apart.
    QCOMPARE(entries(w.editor<QComboBox>("ComboBox1")),
             QStringList({"101.流云剑", "5.重名甲", "5.重名乙", "739.末号环", "740.止血草", "741.回元丹",
                          "-3.负号石", "2000.非魂甲", "2001.风魂石", "2002.雷魂石", "2499.太初石",
                          "2500.非魂乙"}));
    QCOMPARE(w.editor<QLabel>("StaticText1")->text(), QStringLiteral("剑势如流云"));
    // Only ids 2001 to 2499 count as souls here. The table also holds 2000 and 2500, just outside
    // both ends, to catch a limit that is off by one. Index 0 is the empty choice, so picking 1
    // gives 2001 and picking 3 gives 2499.
    for (const char* slot : {"ComboBox3", "ComboBox4", "ComboBox5"}) {
        QCOMPARE(entries(w.editor<QComboBox>(slot)),
                 QStringList({"(无)", "2001.风魂石", "2002.雷魂石", "2499.太初石"}));
        QVERIFY(!w.editor<QComboBox>(slot)->isEnabled());
    }
    // The position in this list is the stored grade: 0 is ungraded and 6 is the last named grade.
    QCOMPARE(entries(w.editor<QComboBox>("ComboBox2")),
             QStringList({"(未强化)", "凡器", "珍品", "精工", "名匠", "秘宝", "神兵"}));
    auto* spin = w.editor<QSpinBox>("SpinEdit1");
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 3);
    QVERIFY(w.editor<QPushButton>("Button1")->isDefault());

    // The count takes nine digits, the bonus any number of them.
    w.loadItems({MakeItem(1, 740, 1)});
    open(w, Opening::Add);
    // Eleven characters are typed and nine arrive: the tenth digit and the letter are both
    // dropped. The bonus below loses only its letter and keeps all twelve digits, so a bonus that
    // is too large can be typed and is refused only at OK.
    w.type("Edit1", QStringLiteral("1234567890x"));
    QCOMPARE(w.editor<QLineEdit>("Edit1")->text(), QStringLiteral("123456789"));
    w.type("Edit2", QStringLiteral("123456789012x"));
    QCOMPARE(w.editor<QLineEdit>("Edit2")->text(), QStringLiteral("123456789012"));
    // The editor is modeless, so the main window still takes input while it is open.
    QVERIFY(w.form->isEnabled());
    QVERIFY(!w.form2->isModal());
}

void ItemDialogTest::withoutAnItemTableNothingCanBeAdded()
{
    // An empty item table gives the item editor no item to show, which
    // raises nothing at start.
    ItemsWindow w(std::string{});
    QVERIFY(w.dialogs.messages.isEmpty());

    // The save still loads without an item table. Only the attempt to add is answered with a
    // message, and the editor stays closed.
    w.loadItems({MakeItem(1, 740, 1)});
    w.clickMain("Button5");
    QCOMPARE(w.dialogs.messages.size(), 1);
    QVERIFY2(w.dialogs.messages[0].text.startsWith(QStringLiteral("添加和编辑物品与奥义需要游戏的参考表")),
             qPrintable(w.dialogs.messages[0].text));
    QVERIFY(!w.form2->isVisible());
    QCOMPARE(w.items().size(), std::size_t{1});
}

// Ids 739 and 740 are neighbours on either side of the boundary: below 740 an item is equipment,
// from 740 on it is goods. Souls have ids above 740 and so follow the rule for goods.
void ItemDialogTest::itemRule_data()
{
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("equipment");
    QTest::newRow("739 is equipment") << Ring739 << "编号最大的装备" << true;
    QTest::newRow("740 is not") << Herb740 << "编号最小的物品" << false;
    QTest::newRow("soul item") << Soul2001 << "风之魂" << false;
    // The pick is the second entry with id 5, yet the description expected is that of the entry
    // listed first, because the description is found by id and not by list position.
    QTest::newRow("id listed twice") << SecondOf5 << "先列的一件" << true;
}

// Picking an item resets the soul count, souls, grade and bonus whatever the item is. Only the
// enabling of the count, grade and bonus depends on whether it is equipment.
void ItemDialogTest::itemRule()
{
    QFETCH(int, pick);
    QFETCH(QString, description);
    QFETCH(bool, equipment);
    ItemsWindow w;
    w.loadItems({MakeItem(1, 741, 1)});
    open(w, Opening::Add);
    // Values other than the defaults go in first, so that the zeros checked below must come from
    // the pick and not from the opening.
    w.typeSoulCount(QStringLiteral("2"));
    w.pick("ComboBox3", 1);
    w.pick("ComboBox2", 3);
    w.type("Edit2", QStringLiteral("50"));

    w.pick("ComboBox1", pick);
    QCOMPARE(w.editor<QLabel>("StaticText1")->text(), description);
    auto* spin = w.editor<QSpinBox>("SpinEdit1");
    QCOMPARE(spin->text(), QStringLiteral("0"));
    QCOMPARE(spin->isEnabled(), equipment);
    QCOMPARE(w.soulTexts(), QStringList({"(无)", "(无)", "(无)"}));
    // The soul slots are disabled even for equipment, because they follow the soul count, which
    // the pick has just set to 0.
    QCOMPARE(w.soulsEnabled(), QStringLiteral("000"));
    QCOMPARE(w.editor<QComboBox>("ComboBox2")->currentIndex(), 0);
    QCOMPARE(w.editor<QComboBox>("ComboBox2")->isEnabled(), equipment);
    QCOMPARE(w.editor<QLineEdit>("Edit2")->text(), QStringLiteral("0"));
    QCOMPARE(w.editor<QLineEdit>("Edit2")->isEnabled(), equipment);
}

// Besides the valid counts 0 to 3, the rows cover text the spin box can't keep: an empty field
// becomes 0, and 4 becomes the maximum of 3.
void ItemDialogTest::soulCountRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("souls");
    QTest::addColumn<QString>("enabled");
    const QString none = QStringLiteral("(无)");
    QTest::newRow("0") << "0"
                       << "0" << QStringList{none, none, none} << "000";
    QTest::newRow("1") << "1"
                       << "1" << QStringList{"2001.风魂石", none, none} << "100";
    QTest::newRow("2") << "2"
                       << "2" << QStringList{"2001.风魂石", "2002.雷魂石", none} << "110";
    QTest::newRow("3") << "3"
                       << "3" << QStringList{"2001.风魂石", "2002.雷魂石", "2499.太初石"} << "111";
    QTest::newRow("left empty") << ""
                                << "0" << QStringList{none, none, none} << "000";
    QTest::newRow("above 3") << "4"
                             << "3" << QStringList{"2001.风魂石", "2002.雷魂石", "2499.太初石"} << "111";
}

// Starts from three filled slots, so that a lower count has something to clear. Typing 1 keeps
// 2001 in the first slot, sets the other two to none and leaves the pattern 100, with only the
// first slot enabled.
void ItemDialogTest::soulCountRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, souls);
    QFETCH(QString, enabled);
    ItemsWindow w;
    w.loadItems({MakeItem(1, 741, 1)});
    open(w, Opening::Add);
    w.typeSoulCount(QStringLiteral("3"));
    w.pick("ComboBox3", 1);
    w.pick("ComboBox4", 2);
    w.pick("ComboBox5", 3);

    w.typeSoulCount(typed);
    QCOMPARE(w.editor<QSpinBox>("SpinEdit1")->text(), shown);
    QCOMPARE(w.soulTexts(), souls);
    QCOMPARE(w.soulsEnabled(), enabled);
}

void ItemDialogTest::gradeRule()
{
    ItemsWindow w;
    w.loadItems({MakeEquipment(1, 101, 1, 0, {0, 0, 0}, 0, 0), MakeItem(2, 740, 1)});
    auto* bonus = w.editor<QLineEdit>("Edit2");

    // The rule runs on the user's pick only: an opening on an ungraded
    // item leaves the bonus enabled.
    open(w, Opening::Edit);
    QCOMPARE(w.editor<QComboBox>("ComboBox2")->currentIndex(), 0);
    QVERIFY(bonus->isEnabled());

    // Changing from one grade to another keeps the bonus: 42 typed at grade 3 is still there at
    // grade 5.
    w.pick("ComboBox2", 3);
    w.type("Edit2", QStringLiteral("42"));
    w.pick("ComboBox2", 5);
    QCOMPARE(bonus->text(), QStringLiteral("42"));
    QVERIFY(bonus->isEnabled());
    // Going back to ungraded both zeroes the bonus and disables it. The pick after it enables the
    // box again, but the old 42 does not return.
    w.pick("ComboBox2", 0);
    QCOMPARE(bonus->text(), QStringLiteral("0"));
    QVERIFY(!bonus->isEnabled());
    w.pick("ComboBox2", 2);
    QCOMPARE(bonus->text(), QStringLiteral("0"));
    QVERIFY(bonus->isEnabled());
}

// Each row gives a stored record and the texts the editor must show for it. Many hold values that
// could not be entered by hand, because a save may contain them and OK must write them back
// unchanged.
void ItemDialogTest::editShowsTheRecordAndOkKeepsIt_data()
{
    QTest::addColumn<ItemData>("item");
    QTest::addColumn<QString>("soulCount");
    QTest::addColumn<QStringList>("souls");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("bonus");
    const QString none = QStringLiteral("(无)");
    QTest::newRow("equipment") << MakeEquipment(1, 101, 2, 3, {2001, 2002, 2499}, 4, 30) << "3"
                               << QStringList{"2001.风魂石", "2002.雷魂石", "2499.太初石"} << "名匠"
                               << "2"
                               << "30";
    // A count of 2 with one soul: the second slot is enabled and shows the empty choice, so an
    // enabled slot need not hold a soul.
    QTest::newRow("empty second slot") << MakeEquipment(1, 739, 1, 2, {2002, 0, 0}, 1, 3) << "2"
                                       << QStringList{"2002.雷魂石", none, none} << "凡器"
                                       << "1"
                                       << "3";
    // Soul 5555 is not in the item table. It is shown by its number with a placeholder name, which
    // takes an entry that the selector does not normally have.
    QTest::newRow("unknown soul") << MakeEquipment(1, 101, 1, 2, {5555, 2001, 0}, 0, 0) << "2"
                                  << QStringList{"5555.(未知物品)", "2001.风魂石", none} << "(未强化)"
                                  << "1"
                                  << "0";
    // Item 101 is in the table but is not a soul, so the slot's usual list lacks it. It still
    // appears under its own name.
    QTest::newRow("item that is no soul") << MakeEquipment(1, 101, 1, 1, {101, 0, 0}, 0, 0) << "1"
                                          << QStringList{"101.流云剑", none, none} << "(未强化)"
                                          << "1"
                                          << "0";
    // 4294967295 is the largest 32-bit unsigned value and would read as -1 if it passed through a
    // signed integer on its way to the text.
    QTest::newRow("soul beyond the signed range")
        << MakeEquipment(1, 101, 1, 1, {4294967295u, 0, 0}, 0, 0) << "1"
        << QStringList{"4294967295.(未知物品)", none, none} << "(未强化)"
        << "1"
        << "0";
    // Grade 9 lies past the named grades 0 to 6, so the number itself is shown in place of a name.
    QTest::newRow("grade without a name")
        << MakeEquipment(1, 101, 1, 0, {0, 0, 0}, 9, 5) << "0" << QStringList{none, none, none} << "9"
        << "1"
        << "5";
    // Shown as stored, since OK stores it back.
    QTest::newRow("soul count above 3")
        << MakeEquipment(1, 101, 1, 5, {2001, 2002, 2499}, 0, 0) << "5"
        << QStringList{"2001.风魂石", "2002.雷魂石", "2499.太初石"} << "(未强化)"
        << "1"
        << "0";
    // The count has ten digits, one more than can be typed, and both numbers exceed 2147483647.
    // Showing and storing them must get past the typing limit and the signed range.
    QTest::newRow("numbers beyond the signed range")
        << MakeEquipment(1, 101, 4294967295u, 0, {0, 0, 0}, 1, 3000000000u) << "0"
        << QStringList{none, none, none} << "凡器"
        << "4294967295"
        << "3000000000";
    QTest::newRow("goods") << MakeItem(1, 740, 5) << "0" << QStringList{none, none, none} << "(未强化)"
                           << "5"
                           << "";
}

void ItemDialogTest::editShowsTheRecordAndOkKeepsIt()
{
    QFETCH(ItemData, item);
    QFETCH(QString, soulCount);
    QFETCH(QStringList, souls);
    QFETCH(QString, grade);
    QFETCH(QString, count);
    QFETCH(QString, bonus);
    ItemsWindow w;
    // Row 0 is filled with unusual values on purpose: an unknown soul, a grade without a name, a
    // soul count above 3 and very large numbers. Opening and cancelling it first shows whether any
    // of them leak into the record under test.
    w.loadItems({MakeEquipment(7, 101, 4294967295u, 5, {5555, 2002, 2499}, 9, 3000000000u), item});
    const QList<QStringList> rows = rowsOf(w.list());
    // An earlier showing leaves its entries, and values it kept, behind.
    open(w, Opening::Edit);
    w.clickEditor("Button2");

    w.clickRow(1);
    open(w, Opening::Edit);
    const bool equipment = item.ID < 740;
    // The first two cells of a row are the id and the name, which joined by a dot form the
    // selector's text. The selector is disabled because an edit can't turn a record into another
    // item.
    QCOMPARE(w.editor<QComboBox>("ComboBox1")->currentText(), rows[1][0] + QLatin1Char('.') + rows[1][1]);
    QVERIFY(!w.editor<QComboBox>("ComboBox1")->isEnabled());
    QCOMPARE(w.editor<QLineEdit>("Edit1")->text(), count);
    // The whole count is selected on opening, so typing replaces it at once.
    QCOMPARE(w.editor<QLineEdit>("Edit1")->selectedText(), count);
    QCOMPARE(w.editor<QSpinBox>("SpinEdit1")->text(), soulCount);
    QCOMPARE(w.editor<QSpinBox>("SpinEdit1")->isEnabled(), equipment);
    QCOMPARE(w.soulTexts(), souls);
    QCOMPARE(w.soulsEnabled(), slotsEnabledFor(soulCount.toInt()));
    QCOMPARE(w.editor<QComboBox>("ComboBox2")->currentText(), grade);
    QCOMPARE(w.editor<QComboBox>("ComboBox2")->isEnabled(), equipment);
    QCOMPARE(w.editor<QLineEdit>("Edit2")->text(), bonus);
    QCOMPARE(w.editor<QLineEdit>("Edit2")->isEnabled(), equipment);

    // OK with nothing touched must write the same record back, including values the controls could
    // not accept as input, such as a soul count of 5.
    w.clickEditor("Button1");
    QVERIFY(!w.form2->isVisible());
    QVERIFY(w.dialogs.messages.isEmpty());
    QVERIFY(SameItem(w.items()[1], item));
    QCOMPARE(rowsOf(w.list()), rows);

    // What an edit added to show a value is gone at the next opening.
    open(w, Opening::Add);
    // These are the sizes after creation: three souls and seven grades, each list counted with its
    // empty or ungraded entry.
    QCOMPARE(w.editor<QComboBox>("ComboBox3")->count(), 4);
    QCOMPARE(w.editor<QComboBox>("ComboBox2")->count(), 7);
}

void ItemDialogTest::editOfEquipmentWritesTheRowItWasOpenedOn()
{
    const std::vector<ItemData> loaded = {
        MakeEquipment(1, 101, 1, 1, {2001, 0, 0}, 2, 5),
        MakeItem(2, 740, 8),
        MakeEquipment(3, 739, 2, 0, {0, 0, 0}, 0, 0),
    };
    ItemsWindow w;
    w.loadItems(loaded);
    open(w, Opening::Edit);
    // The main window stays usable; the edit keeps to its row.
    w.clickRow(2);
    QCOMPARE(w.list()->selectedRow(), 2);
    w.type("Edit1", QStringLiteral("7"));
    // Raising the count from 1 to 3 keeps the first slot's 2001 and enables the other two, so only
    // those two have to be picked.
    w.typeSoulCount(QStringLiteral("3"));
    w.pick("ComboBox4", 2);
    w.pick("ComboBox5", 3);
    w.pick("ComboBox2", 6);
    w.type("Edit2", QStringLiteral("88"));
    w.clickEditor("Button1");

    QVERIFY(!w.form2->isVisible());
    QVERIFY(w.form->isEnabled());
    QVERIFY(SameItem(w.items()[0], withEquipment(loaded[0], 7, 3, {2001, 2002, 2499}, 6, 88)));
    QVERIFY(SameItem(w.items()[1], loaded[1]));
    QVERIFY(SameItem(w.items()[2], loaded[2]));
    // The cells are id, name, count, soul count, grade name and bonus. Grade 6 shows as its name.
    QCOMPARE(w.list()->row(0), QStringList({"101", "流云剑", "7", "3", "神兵", "88"}));
    QVERIFY(w.rowsFollowRecords());

    // Fewer slots: the souls above the count are stored as none.
    w.clickRow(0);
    open(w, Opening::Edit);
    w.typeSoulCount(QStringLiteral("1"));
    w.clickEditor("Button1");
    // Count 7, grade 6 and bonus 88 come from the first edit; this one changes only the soul count
    // and the souls above it.
    QVERIFY(SameItem(w.items()[0], withEquipment(loaded[0], 7, 1, {2001, 0, 0}, 6, 88)));
    QCOMPARE(w.list()->cell(0, 3), QStringLiteral("1"));
    QVERIFY(w.dialogs.messages.isEmpty());
}

// The loaded goods carry souls, a grade and a bonus that goods don't use. OK writes zeros there
// although the user changed only the count, while Order and ID stay. The list shows dashes in
// those columns.
void ItemDialogTest::editOfGoodsZeroesTheEquipmentFields()
{
    const std::vector<ItemData> loaded = {MakeEquipment(1, 740, 5, 2, {2001, 2002, 0}, 3, 9),
                                          MakeItem(2, 741, 1)};
    ItemsWindow w;
    w.loadItems(loaded);
    open(w, Opening::Edit);
    QVERIFY(!w.editor<QSpinBox>("SpinEdit1")->isEnabled());
    w.type("Edit1", QStringLiteral("12"));
    w.clickEditor("Button1");

    QVERIFY(SameItem(w.items()[0], withEquipment(loaded[0], 12, 0, {0, 0, 0}, 0, 0)));
    QCOMPARE(w.list()->row(0), QStringList({"740", "止血草", "12", "-", "-", "-"}));
    QCOMPARE(w.editor<QLineEdit>("Edit2")->text(), QStringLiteral("0"));
    QVERIFY(w.dialogs.messages.isEmpty());
}

void ItemDialogTest::addAppendsOneRecordAndItsRow_data()
{
    QTest::addColumn<std::vector<ItemData>>("held");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<std::uint32_t>("order");
    QTest::addColumn<bool>("emptied");
    const std::vector<ItemData> held = {MakeEquipment(5, 101, 1, 0, {0, 0, 0}, 0, 0), MakeItem(9, 740, 2),
                                        MakeItem(7, 741, 3)};
    // A new record gets the highest Order held plus one: the orders 5, 9 and 7 give 10, not the
    // last row's 7 plus one. Held equipment is not merged but gets a row of its own, unlike held
    // goods.
    QTest::newRow("equipment already held") << held << Sword101 << "1"
                                            << "" << 10u << false;
    QTest::newRow("goods not held") << held << Soul2001 << "4"
                                    << "" << 10u << false;
    // A refused add makes no record, so the order in this row is never read.
    QTest::newRow("empty count") << held << Sword101 << ""
                                 << "请填写物品数量！" << 0u << false;
    // A save holds at least one item; the inventory is emptied by deleting.
    QTest::newRow("emptied inventory") << std::vector<ItemData>{MakeItem(4, 740, 1)} << Herb740 << "3"
                                       << "" << 1u << true;
}

void ItemDialogTest::addAppendsOneRecordAndItsRow()
{
    QFETCH(std::vector<ItemData>, held);
    QFETCH(int, pick);
    QFETCH(QString, count);
    QFETCH(QString, refusal);
    QFETCH(std::uint32_t, order);
    QFETCH(bool, emptied);
    ItemsWindow w;
    w.loadItems(held);
    if (emptied) {
        w.clickRow(0);
        w.clickMain("Button6");
        // The expectation has to follow the deletion, since the later checks compare the inventory
        // with this copy.
        held.clear();
    }
    const QList<QStringList> rows = rowsOf(w.list());

    open(w, Opening::Add);
    w.pick("ComboBox1", pick);
    w.type("Edit1", count);
    w.clickEditor("Button1");

    if (!refusal.isEmpty()) {
        QCOMPARE(w.dialogs.messages.size(), 1);
        QCOMPARE(w.dialogs.messages[0].owner, w.form2.get());
        QCOMPARE(w.dialogs.messages[0].title, QStringLiteral("错误"));
        QCOMPARE(w.dialogs.messages[0].icon, QMessageBox::Critical);
        QCOMPARE(w.dialogs.messages[0].text, refusal);
        QVERIFY(w.form2->isVisible());
        QVERIFY(sameItems(w.items(), held));
        QCOMPARE(rowsOf(w.list()), rows);
        return;
    }
    QVERIFY(w.dialogs.messages.isEmpty());
    QVERIFY(!w.form2->isVisible());
    QCOMPARE(w.items().size(), held.size() + 1);
    // All records before the new one must be unchanged. The two iterators must belong to the same
    // vector, so this relies on items() returning a reference and not a copy.
    QVERIFY(sameItems({w.items().begin(), w.items().end() - 1}, held));
    // The fields not set below must match the template for new items, so the comparison covers the
    // whole record.
    ItemData expected = savefile::NewItemFromTemplate();
    expected.Order = order;
    // Turns the picked index back into its id. Any pick other than these two counts as 2001, so a
    // data row with a new pick needs a case here.
    expected.ID = pick == Sword101 ? 101 : pick == Herb740 ? 740 : 2001;
    expected.Count = count.toUInt();
    QVERIFY(SameItem(w.items().back(), expected));
    QVERIFY(w.rowsFollowRecords());
    // The new row is selected, so that the commands act on it.
    const int last = w.list()->rowCount() - 1;
    QCOMPARE(w.list()->currentIndex().row(), last);
    QCOMPARE(w.list()->selectedRow(), last);
    QVERIFY(w.main<QPushButton>("Button4")->isEnabled());
    QVERIFY(w.main<QPushButton>("Button6")->isEnabled());
}

void ItemDialogTest::addOfHeldGoodsGoesOntoTheirRow_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<std::uint32_t>("held");
    QTest::addColumn<QString>("added");
    QTest::addColumn<std::uint32_t>("count"); // the row's count after OK
    QTest::addColumn<QString>("refusal");
    QTest::newRow("yes") << QMessageBox::Yes << 2u << "5" << 7u << "";
    QTest::newRow("no") << QMessageBox::No << 2u << "5" << 2u << "";
    // 999999990 plus 9 is exactly the limit of 999999999 and is accepted. Adding 10 in the next
    // row passes it by one, and then the whole addition is refused instead of being cut to fit.
    QTest::newRow("up to the limit") << QMessageBox::Yes << 999999990u << "9" << 999999999u << "";
    QTest::newRow("past the limit") << QMessageBox::Yes << 999999990u << "10" << 999999990u
                                    << "已有 999999990 个，再加 10 个会超过数量上限 999999999，未添加。";
}

// Adding goods that are already held asks whether to raise the count of their row. Yes within the
// limit changes that row in one undo step and closes the editor; No, or a total above the limit,
// leaves the record and the undo stack alone.
void ItemDialogTest::addOfHeldGoodsGoesOntoTheirRow()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(std::uint32_t, held);
    QFETCH(QString, added);
    QFETCH(std::uint32_t, count);
    QFETCH(QString, refusal);
    const std::vector<ItemData> loaded = {MakeEquipment(5, 101, 1, 0, {0, 0, 0}, 0, 0),
                                          MakeItem(9, 740, held), MakeItem(7, 741, 3)};
    ItemsWindow w;
    w.loadItems(loaded);
    const int stepsBefore = w.form->editor().undoStack().count();

    open(w, Opening::Add);
    w.pick("ComboBox1", Herb740);
    w.type("Edit1", added);
    // The answer has to be in place before OK is clicked, since the question comes up while that
    // click is handled.
    w.dialogs.answers = {answer};
    w.clickEditor("Button1");

    QCOMPARE(w.dialogs.questions.size(), 1);
    QCOMPARE(w.dialogs.questions[0].text, QStringLiteral("道具已存在，是否把数量加到已有的一格？"));
    // No new row: the goods stay on the row they had.
    QCOMPARE(w.items().size(), loaded.size());
    QCOMPARE(std::uint32_t(w.items()[1].Count), count);
    ItemData expected = loaded[1];
    expected.Count = count;
    QVERIFY(SameItem(w.items()[1], expected));
    QVERIFY(SameItem(w.items()[0], loaded[0]) && SameItem(w.items()[2], loaded[2]));
    QVERIFY(w.rowsFollowRecords());
    // A declined and a refused addition both leave the count as it was, so this one flag decides
    // the undo step, whether the editor stays open and which row is selected.
    const bool changed = count != held;
    QCOMPARE(w.form->editor().undoStack().count(), stepsBefore + (changed ? 1 : 0));
    if (!refusal.isEmpty()) {
        QCOMPARE(w.dialogs.messages.size(), 1);
        QCOMPARE(w.dialogs.messages[0].text, refusal);
    } else {
        QVERIFY(w.dialogs.messages.isEmpty());
    }
    // Refused or declined, the editor stays open for another choice.
    QCOMPARE(w.form2->isVisible(), !changed);
    if (changed) {
        QCOMPARE(w.list()->selectedRow(), 1);
        // One step, which undo takes back whole.
        w.form->editor().undoStack().undo();
        QVERIFY(SameItem(w.items()[1], loaded[1]));
    }
}

void ItemDialogTest::emptyBonusBecomesZero_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::newRow("edit") << Opening::Edit;
    QTest::newRow("add") << Opening::Add;
}

void ItemDialogTest::emptyBonusBecomesZero()
{
    QFETCH(Opening, opening);
    ItemsWindow w;
    w.loadItems({MakeEquipment(1, 101, 1, 0, {0, 0, 0}, 2, 5), MakeItem(2, 740, 1)});
    open(w, opening);
    // The grade is picked before the bonus is cleared, because picking ungraded would zero the
    // bonus by itself and hide what OK does with an empty field.
    w.pick("ComboBox2", 2);
    w.type("Edit2", QString());
    w.clickEditor("Button1");

    // An edit writes row 0; an add appends behind the two loaded records, at index 2.
    const std::size_t r = opening == Opening::Edit ? 0 : 2;
    QCOMPARE(w.items().size(), opening == Opening::Edit ? std::size_t{2} : std::size_t{3});
    QCOMPARE(w.items()[r].QHNum, 0u);
    QCOMPARE(w.items()[r].QHGrade, 2u);
    QCOMPARE(w.list()->cell(static_cast<int>(r), 5), QStringLiteral("0"));
    QCOMPARE(w.editor<QLineEdit>("Edit2")->text(), QStringLiteral("0"));
}

void ItemDialogTest::failedOkChangesNothing_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("bonus");
    QTest::newRow("edit, empty count") << Opening::Edit << ""
                                       << "7";
    // 2147483648 is one more than the largest signed 32-bit value. A stored bonus of that size
    // survives an untouched edit, but typing one is refused.
    QTest::newRow("edit, bonus beyond the signed range") << Opening::Edit << "3"
                                                         << "2147483648";
    QTest::newRow("add, bonus beyond the signed range") << Opening::Add << "3"
                                                        << "99999999999";
}

void ItemDialogTest::failedOkChangesNothing()
{
    QFETCH(Opening, opening);
    QFETCH(QString, count);
    QFETCH(QString, bonus);
    const std::vector<ItemData> loaded = {MakeEquipment(1, 101, 1, 1, {2001, 0, 0}, 2, 5),
                                          MakeItem(2, 740, 1)};
    ItemsWindow w;
    w.loadItems(loaded);
    const QList<QStringList> rows = rowsOf(w.list());
    open(w, opening);
    // Values before the failing one, and after it, would change the record.
    w.typeSoulCount(QStringLiteral("2"));
    w.pick("ComboBox4", 2);
    w.pick("ComboBox2", 4);
    w.type("Edit1", count);
    w.type("Edit2", bonus);
    w.clickEditor("Button1");

    QCOMPARE(w.dialogs.messages.size(), 1);
    // The title differs from that of the refusal of an empty count in add mode. The text of the
    // message is not checked.
    QCOMPARE(w.dialogs.messages[0].title, QStringLiteral("Tamsoril"));
    QCOMPARE(w.dialogs.messages[0].owner, w.form2.get());
    QVERIFY(w.form2->isVisible());
    QVERIFY(sameItems(w.items(), loaded));
    QCOMPARE(rowsOf(w.list()), rows);
}

void ItemDialogTest::leavingWithoutOkWritesNothing_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<Leaving>("leaving");
    QTest::newRow("edit, cancel") << Opening::Edit << Leaving::CancelButton;
    QTest::newRow("edit, Esc") << Opening::Edit << Leaving::Escape;
    QTest::newRow("edit, close box") << Opening::Edit << Leaving::CloseBox;
    QTest::newRow("add, cancel") << Opening::Add << Leaving::CancelButton;
    QTest::newRow("add, Esc") << Opening::Add << Leaving::Escape;
    QTest::newRow("add, close box") << Opening::Add << Leaving::CloseBox;
}

void ItemDialogTest::leavingWithoutOkWritesNothing()
{
    QFETCH(Opening, opening);
    QFETCH(Leaving, leaving);
    const std::vector<ItemData> loaded = {MakeEquipment(1, 101, 1, 1, {2001, 0, 0}, 2, 5),
                                          MakeItem(2, 740, 1)};
    ItemsWindow w;
    w.loadItems(loaded);
    const QList<QStringList> rows = rowsOf(w.list());
    open(w, opening);
    // Unsaved changes are made first, so that a form which stored them on leaving would be
    // noticed.
    w.type("Edit1", QStringLiteral("99"));
    w.typeSoulCount(QStringLiteral("3"));

    switch (leaving) {
    case Leaving::CancelButton:
        w.clickEditor("Button2");
        break;
    case Leaving::Escape:
        QTest::keyClick(w.editor<QLineEdit>("Edit1"), Qt::Key_Escape);
        break;
    case Leaving::CloseBox:
        w.form2->close();
        break;
    }
    QVERIFY(!w.form2->isVisible());
    QVERIFY(w.form->isEnabled());
    QVERIFY(sameItems(w.items(), loaded));
    QCOMPARE(rowsOf(w.list()), rows);
    QVERIFY(w.dialogs.messages.isEmpty());
}

// Runs add, edit, delete, save and load against a generated save and the demo's own game data. It
// needs a build that defines the path of the generator and is skipped otherwise.
void ItemDialogTest::demoSessionSurvivesSaveAndLoad()
{
#if !defined(TAMSORIL_MAKE_DEMO)
    QSKIP("built without the demo generator");
#else
    fixture::TempDir demo;
    // The generator runs as a separate process and receives the temporary directory; an exit code
    // of 0 is required before the save is loaded from there.
    QCOMPARE(QProcess::execute(QStringLiteral(TAMSORIL_MAKE_DEMO), {ui::fromPath(demo.path())}), 0);
    ItemsWindow w{ui::toPath(QStringLiteral(TAMSORIL_DEMO_GAMEDATA))};
    const fs::path save = demo / "demo.sav";
    w.load(save);
    QVERIFY(w.form->document() != nullptr);
    QCOMPARE(w.list()->row(1), QStringList({"740", "止血草", "5", "-", "-", "-"}));
    QCOMPARE(w.list()->cell(2, 0), QStringLiteral("801"));
    const int loadedRows = w.list()->rowCount();

    // Add equipment with two souls and a grade.
    open(w, Opening::Add);
    w.pick("ComboBox1", 7);
    // The demo data has a different item table, so the index constants above don't apply. This
    // check ties the pick by number to the item meant.
    QCOMPARE(w.editor<QComboBox>("ComboBox1")->currentText(), QStringLiteral("102.赤霄刃"));
    w.typeSoulCount(QStringLiteral("2"));
    w.pick("ComboBox3", 1);
    w.pick("ComboBox4", 4);
    w.pick("ComboBox2", 5);
    w.type("Edit2", QStringLiteral("66"));
    w.clickEditor("Button1");
    // Change the count of goods, then delete a row.
    w.clickRow(1);
    open(w, Opening::Edit);
    w.type("Edit1", QStringLiteral("20"));
    w.clickEditor("Button1");
    w.clickRow(2);
    w.clickMain("Button6");

    const QList<QStringList> edited = rowsOf(w.list());
    // One row was added and one deleted, so the number of rows is back to what was loaded. Row 2
    // held 801 before and now holds the item that followed it.
    QCOMPARE(edited.size(), loadedRows);
    QCOMPARE(edited.back(), QStringList({"102", "赤霄刃", "1", "2", "秘宝", "66"}));
    QCOMPARE(edited[1], QStringList({"740", "止血草", "20", "-", "-", "-"}));
    QCOMPARE(edited[2][0], QStringLiteral("205"));
    const std::vector<ItemData> items = w.items();
    QCOMPARE(items.back().soulA, 2001u);
    QCOMPARE(items.back().soulB, 2004u);

    w.clickMain("Button2");
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("保存完成！"));
    w.load(save);
    // The count is still the one message from saving, so loading the file again raised none.
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(rowsOf(w.list()), edited);
    QVERIFY(sameItems(w.items(), items));
    // Reading the file without the window shows that the data on disk is right, and not just that
    // the window's saving and loading agree with each other.
    QVERIFY(sameItems(windowtest::ReadDocument(save).Items, items));
#endif
}

void ItemDialogTest::findingByTypingStoresWhatAPickFromTheListStores()
{
    // The second of two entries with the same id, and a soul, picked from the
    // lists or found by typing their names.
    const auto compose = [](bool typing) {
        ItemsWindow w;
        w.loadItems({MakeItem(1, 740, 1)});
        w.clickMain("Button5");
        // QCOMPARE leaves the enclosing function with a plain return, so this lambda must return
        // nothing. A failed comparison here ends only this lambda; the failure is recorded, but
        // the session goes on.
        const auto choose = [&w, typing](const char* selector, int index, const QString& name) {
            if (!typing) {
                w.pick(selector, index);
                return;
            }
            auto* box = w.editor<ui::EntrySelector>(selector);
            for (const QChar character : name) {
                // These characters have no key code of their own, so the event carries the text
                // with an unknown key. It goes to the selector itself, whose find box must take it
                // up.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
                QApplication::sendEvent(box, &press);
            }
            QTest::keyClick(box->findChild<QLineEdit*>(QStringLiteral("FindEdit")), Qt::Key_Return);
            QCOMPARE(box->currentIndex(), index);
        };
        choose("ComboBox1", 2, QStringLiteral("重名乙"));
        w.typeSoulCount(QStringLiteral("1"));
        // One character is enough here, as only one soul's name contains it.
        choose("ComboBox3", 2, QStringLiteral("雷"));
        const QString description = w.editor<QLabel>("StaticText1")->text();
        w.clickEditor("Button1");
        return std::pair{w.items(), description};
    };
    const auto [picked, pickedDescription] = compose(false);
    const auto [found, foundDescription] = compose(true);
    QCOMPARE(found.size(), std::size_t{2});
    QCOMPARE(picked.size(), std::size_t{2});
    QVERIFY(SameItem(found[1], picked[1]));
    QCOMPARE(found[1].ID, 5u);
    QCOMPARE(found[1].soulA, 2002u);
    QCOMPARE(foundDescription, pickedDescription);
}

void ItemDialogTest::tabFollowsThePlacesOfTheControls()
{
    ItemsWindow w;
    // The record is equipment with three souls, so every control is enabled. A disabled slot would
    // be skipped by the walk below and be missing from the result.
    w.loadItems({MakeEquipment(1, 101, 1, 3, {2001, 2002, 2499}, 2, 5)});
    w.clickRow(0);
    w.clickMain("Button4");
    const char* const expected[] = {"ComboBox1", "Edit1",     "SpinEdit1", "ComboBox3", "ComboBox4",
                                    "ComboBox5", "ComboBox2", "Edit2",     "Button1",   "Button2"};
    // The controls that Tab reaches, in turn, from the first.
    QStringList reached;
    QWidget* at = w.editor<QWidget>("ComboBox1");
    // Takes as many steps as there are expected controls, so the walk ends even if the order is
    // wrong, and a wrong stop shows up in the comparison.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // A control's inner box stands for the control.
        QWidget* named = at;
        while (named && named->objectName().isEmpty())
            named = named->parentWidget();
        reached << named->objectName();
        // The focus chain also holds widgets where Tab does not stop: those without tab focus,
        // disabled ones, and those that hand their focus to another widget. All of them are passed
        // over, as the Tab key would do.
        do
            at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus) || !at->isEnabled() || at->focusProxy());
    }
    QStringList names;
    for (const char* name : expected)
        names << QString::fromLatin1(name);
    QCOMPARE(reached, names);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it for the test to link.
WINDOW_TEST_MAIN(ItemDialogTest)
#include "ItemDialogTest.moc"
