// The 编辑 menu's presets and its check: each preset is one step that undo
// takes back whole, the page buttons do the same for the member shown and
// for the money without covering any control, and the check window lists
// one of each kind of suspicious value, follows the edits and goes to each.
#include "WindowFixture.h"

#include "ui/document/SaveEditor.h"
#include "ui/widgets/ReportList.h"
#include "ui/windows/CheckWindow.h"

#include "savefile/FieldRules.h"
#include "savefile/RecordEdits.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstring>

using namespace windowtest;

namespace {

// Reads a field through the offset in the field table. The name must be one the table has, since
// the result of the lookup is dereferenced at once.
std::uint32_t field(const savefile::RoleData& role, const char* name)
{
    return savefile::RoleField(role, savefile::FindRoleField(name)->Offset);
}

bool fullPools(const savefile::RoleData& role)
{
    return field(role, "HP") == field(role, "MaxHP") && field(role, "MP") == field(role, "MaxMP") &&
           field(role, "AP") == field(role, "MaxAP");
}

// The sample save with one suspicious value of each kind.
fixture::BodyPlan suspiciousBody()
{
    // Member, item and AoYi indexes here count from 0, while the messages count from 1: Items[1]
    // is reported as item 2 and Roles[3] as member 4. Adding or removing a value changes the
    // expected list, the count of 8 and the row numbers in the data of the go-to test.
    fixture::BodyPlan body = fixture::SampleBody();
    body.Roles[1].Data.HP = 5000; // above MaxHP 1010
    // A zero width space after the visible character: the name looks normal on screen, which is
    // what the warning is for.
    body.Roles[3].GivenName = "霜\u200b";
    body.Items[1].Count = 0;                                                  // 740
    // The soul 2001 sits at index 1 of an item with 0 slots, hence the message about slot 2.
    body.Items[3] = fixture::MakeEquipment(4, 205, 1, 0, {0, 2001, 0}, 0, 0); // a soul beyond no slots
    // Items[2] is 801, which the tables lack.
    body.AoYi[0].push_back(fixture::MakeAoYi(1, "又一"));
    body.AoYi[2] = {fixture::MakeAoYi(9, "月华")};
    // A right-to-left override inside the name, another character that shows nothing itself.
    body.AoYi[4] = {fixture::MakeAoYi(1, "天\u202e罡")};
    return body;
}

} // namespace

class EditCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { w.reset(); }

    void fillingEveryMembersPoolsIsOneStep();
    void fillButtonFillsTheMemberShown();
    void maxMoneyFromTheMenuAndTheButton_data();
    void maxMoneyFromTheMenuAndTheButton();
    void newButtonsCoverNoControl();
    void checkListsOneOfEachKind();
    void goingToAWarningShowsItsValue_data();
    void goingToAWarningShowsItsValue();
    void theListFollowsTheEdits();

private:
    // Runs the command through its action and not through a menu click, so the menu need not be
    // open.
    void trigger(const char* action) { w->child<QAction>(action)->trigger(); }
    ui::CheckWindow* showCheck()
    {
        // A failure is raised through FixtureFailed because QVERIFY returns without a value, which
        // a function returning a pointer cannot do.
        trigger("CheckAction");
        auto* window = w->child<ui::CheckWindow>("CheckWindow");
        if (window == nullptr || !window->isVisible())
            FixtureFailed("the check window does not open");
        return window;
    }
    QListWidget* checkList() const { return w->child<QListWidget>("CheckList"); }
    QStringList checkRows() const
    {
        QStringList rows;
        for (int i = 0; i < checkList()->count(); ++i)
            rows << checkList()->item(i)->text();
        return rows;
    }

    std::unique_ptr<Window> w;
};

void EditCommandsTest::init()
{
    w = std::make_unique<Window>();
    WriteSave(w->dir / "slot.sav", {}, suspiciousBody());
    // Before a load the commands wait for a save.
    QVERIFY(!w->child<QAction>("FillAllPoolsAction")->isEnabled());
    // The buttons on the pages must follow the same rule as the menu commands, so they are checked
    // before the load as well.
    QVERIFY(!w->child<QPushButton>("FillPoolsButton")->isEnabled());
    QVERIFY(!w->child<QPushButton>("MaxMoneyButton")->isEnabled());
    w->load(w->dir / "slot.sav");
    QVERIFY(w->form->document() != nullptr);
}

void EditCommandsTest::fillingEveryMembersPoolsIsOneStep()
{
    // A copy and not a reference, since the document itself changes below and the old records are
    // needed to check both the fill and the undo.
    const savefile::SaveDocument before = *w->form->document();
    QUndoStack& steps = w->form->editor().undoStack();
    trigger("FillAllPoolsAction");
    // One step for the whole party: a step for each member would make the player undo several
    // times.
    QCOMPARE(steps.count(), 1);
    QCOMPARE(steps.undoText(), QStringLiteral("全员回满"));
    for (int member = 0; member < savefile::PartySize; ++member) {
        const savefile::RoleData& role = w->role(member);
        QVERIFY(fullPools(role));
        // Nothing but the pools changes: HP 5000 comes down to MaxHP 1010.
        savefile::RoleData expected = savefile::WithFullPools(before.Roles[member]);
        // Compares the complete records byte by byte, so a change to a field outside the pools
        // fails here even though fullPools() would accept it.
        QVERIFY(std::memcmp(&role, &expected, sizeof role) == 0);
    }
    QCOMPARE(field(w->role(1), "HP"), 1010u);
    QCOMPARE(w->child<QLineEdit>("Edit3")->text(), QStringLiteral("1000")); // the first member's HP shown

    // Undo shows the first member it changes back.
    w->showPage("TabSheet3");
    steps.undo();
    for (int member = 0; member < savefile::PartySize; ++member)
        QVERIFY(std::memcmp(&w->role(member), &before.Roles[member], sizeof(savefile::RoleData)) == 0);
    // The undo was started from another page, so it has to switch to the member page and select
    // member 0 itself, where HP is back from 1000 to 900.
    QCOMPARE(w->child<QTabWidget>("PageControl1")->currentWidget()->objectName(),
             QStringLiteral("TabSheet1"));
    QCOMPARE(w->child<QComboBox>("ComboBox1")->currentIndex(), 0);
    QCOMPARE(w->child<QLineEdit>("Edit3")->text(), QStringLiteral("900"));
    // Full pools give no step.
    steps.redo();
    // The step is redone first because a push onto the stack drops undone steps: filling after the
    // undo would leave a count of 1 in any case. With the step in place, a needless second one
    // would make it 2.
    trigger("FillAllPoolsAction");
    QCOMPARE(steps.count(), 1);
}

void EditCommandsTest::fillButtonFillsTheMemberShown()
{
    w->showPage("TabSheet1");
    auto* members = w->child<QComboBox>("ComboBox1");
    members->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which QComboBox sends only for a choice
    // by the user, so the signal is raised by hand.
    QMetaObject::invokeMethod(members, "activated", Q_ARG(int, 1));
    // Confirms that the page really shows the second member before the button is pressed;
    // otherwise the fill would be tested on the wrong one.
    QCOMPARE(w->child<QLineEdit>("Edit3")->text(), QStringLiteral("5000"));
    // Copied before the click to show that a member who is not selected stays byte for byte the
    // same.
    const savefile::RoleData other = w->role(2);

    w->click("FillPoolsButton");
    QVERIFY(fullPools(w->role(1)));
    QCOMPARE(w->child<QLineEdit>("Edit3")->text(), QStringLiteral("1010"));
    QVERIFY(std::memcmp(&w->role(2), &other, sizeof other) == 0);
    QUndoStack& steps = w->form->editor().undoStack();
    QCOMPARE(steps.count(), 1);
    // The step's text names the member by number, counted from 1, and by name, unlike the text for
    // the whole party.
    QCOMPARE(steps.undoText(), QStringLiteral("回满：2.迦兰多"));
    steps.undo();
    QCOMPARE(field(w->role(1), "HP"), 5000u);
}

void EditCommandsTest::maxMoneyFromTheMenuAndTheButton_data()
{
    // Both rows must end in the same state; only the way the command is given differs.
    QTest::addColumn<bool>("button");
    QTest::newRow("menu") << false;
    QTest::newRow("button") << true;
}

void EditCommandsTest::maxMoneyFromTheMenuAndTheButton()
{
    QFETCH(bool, button);
    w->showPage("TabSheet3");
    // Money typed before stays a step of its own.
    w->type("Edit25", QStringLiteral("77"));
    if (button)
        w->click("MaxMoneyButton");
    else
        trigger("MaxMoneyAction");
    QCOMPARE(w->form->document()->Money, 999999999);
    QCOMPARE(w->child<QLineEdit>("Edit25")->text(), QStringLiteral("999999999"));
    QUndoStack& steps = w->form->editor().undoStack();
    // One step for the typed 77 and one for the maximum. Were they merged into one, the undo below
    // would go past 77 to the money loaded.
    QCOMPARE(steps.count(), 2);
    steps.undo();
    QCOMPARE(w->form->document()->Money, 77);
}

void EditCommandsTest::newButtonsCoverNoControl()
{
    for (const char* name : {"FillPoolsButton", "MaxMoneyButton"}) {
        auto* button = w->child<QPushButton>(name);
        // Brings the button's own page to the front before its geometry is read; the page is found
        // through the button's parent, so the test need not know which page holds it.
        w->showPage(qPrintable(button->parentWidget()->objectName()));
        QVERIFY(button->isEnabled());
        // Direct children only, because their rectangles share the parent's coordinates and can be
        // compared with the button's as they are.
        for (QWidget* sibling : button->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Hidden siblings are passed over, as they may share the space without covering
            // anything the player sees.
            if (sibling != button && sibling->isVisibleTo(button->parentWidget()))
                QVERIFY2(!sibling->geometry().intersects(button->geometry()),
                         qPrintable(QStringLiteral("%1 covers %2").arg(name, sibling->objectName())));
        }
        // Avoiding the other controls is not enough: a button placed past the edge of the page
        // would overlap nothing and still be cut off.
        QVERIFY(button->parentWidget()->rect().contains(button->geometry()));
    }
}

void EditCommandsTest::checkListsOneOfEachKind()
{
    showCheck();
    // The order matters: members first, then items, then AoYi. The go-to test addresses warnings
    // by their position in this list.
    const QStringList expected = {
        "2.迦兰多 的生命为 5000，高于生命上限 1010。",
        "4.容霜\u200b 的姓名含有不可见的字符，或只由组合附加符号组成。",
        "第 2 件物品（编号 740）的数量为 0。",
        "第 3 件物品的编号 801 不在物品表中。",
        "第 4 件物品（编号 205）只有 0 个魂槽，第 2 个魂槽上却附有魂。",
        "1.凤天凌 的第 3 个奥义（编号 1）与第 1 个重复。",
        "3.瑚月 的第 1 个奥义的编号 9 不在奥义表中。",
        "5.姬亭 的第 1 个奥义（编号 1）的名称含有不可见的字符，或只由组合附加符号组成。",
    };
    QCOMPARE(checkRows(), expected);
    QCOMPARE(w->child<QLabel>("CheckSummary")->text(),
             QStringLiteral("发现 8 处可疑的数值。双击一项即可转到该处。"));
}

void EditCommandsTest::goingToAWarningShowsItsValue_data()
{
    // The warning is a row of the check list counted from 0. Rows 3 and 6, the two for ids missing
    // from the tables, are not tried here.
    QTest::addColumn<int>("warning");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("member"); // the member selector's, or -1
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("row"); // the list's selected row, or -1
    QTest::newRow("pool") << 0 << "TabSheet1" << 1 << "Edit3" << -1;
    QTest::newRow("name") << 1 << "TabSheet1" << 3 << "Edit1" << -1;
    QTest::newRow("count") << 2 << "TabSheet2" << -1 << "ListView1" << 1;
    QTest::newRow("souls") << 4 << "TabSheet2" << -1 << "ListView1" << 3;
    // Row 2 is the third AoYi, the one that repeats id 1, and not the first one that it repeats.
    QTest::newRow("AoYi twice") << 5 << "TabSheet4" << 0 << "ListView2" << 2;
    QTest::newRow("AoYi name") << 7 << "TabSheet4" << 4 << "ListView2" << 0;
}

void EditCommandsTest::goingToAWarningShowsItsValue()
{
    QFETCH(int, warning);
    QFETCH(QString, page);
    QFETCH(int, member);
    QFETCH(QString, focused);
    QFETCH(int, row);
    showCheck();
    // A double click on the row, as the player goes there: a click, then
    // the second press.
    const QRect cell = checkList()->visualItemRect(checkList()->item(warning));
    // The events go to the viewport because that is the widget which receives the mouse in an item
    // view, and visualItemRect gives its rectangle in viewport coordinates.
    QTest::mouseClick(checkList()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(checkList()->viewport(), Qt::LeftButton, {}, cell.center());

    auto* pages = w->child<QTabWidget>("PageControl1");
    QCOMPARE(pages->currentWidget()->objectName(), page);
    // Asks the form for its own focus widget, which it has even while the check window is the
    // active one.
    QWidget* focus = w->form->focusWidget();
    QVERIFY(focus != nullptr);
    QCOMPARE(focus->objectName(), focused);
    if (page == "TabSheet1") {
        QCOMPARE(w->child<QComboBox>("ComboBox1")->currentIndex(), member);
        auto* box = qobject_cast<QLineEdit*>(focus);
        // The whole text is selected, so the player can type the replacement at once.
        QVERIFY(box->hasSelectedText() && box->selectedText() == box->text());
    } else {
        // The item page has no member selector to check, which is why its rows carry -1 for the
        // member.
        if (page == "TabSheet4")
            QCOMPARE(w->child<QComboBox>("ComboBox2")->currentIndex(), member);
        QCOMPARE(qobject_cast<ui::ReportList*>(focus)->selectedRow(), row);
    }
    // The go-to button does the same.
    pages->setCurrentIndex(0);
    // The row clicked above is still the current one in the list, so the button goes to the same
    // warning from the first page.
    w->child<QPushButton>("GoToButton")->click();
    QCOMPARE(pages->currentWidget()->objectName(), page);
}

void EditCommandsTest::theListFollowsTheEdits()
{
    showCheck();
    trigger("FillAllPoolsAction");
    // The window stays open and is not asked to refresh: filling the pools brings HP down to its
    // maximum, and the list drops from 8 rows to 7 by itself.
    QCOMPARE(checkList()->count(), 7);
    QVERIFY(!checkRows().join('\n').contains(QStringLiteral("生命")));
    // Undoing brings the pool warning back, so the list has to follow the undo stack and not only
    // new edits.
    w->form->editor().undoStack().undo();
    QCOMPARE(checkList()->count(), 8);

    // A save without any: the window says so and has nowhere to go.
    fixture::BodyPlan clean = fixture::SampleBody();
    // Takes out item 801, which the sample itself carries and the item table lacks. The third
    // member's AoYi are emptied for the same purpose, to get a list with no rows.
    clean.Items.erase(clean.Items.begin() + 2);
    clean.AoYi[2] = {};
    WriteSave(w->dir / "clean.sav", {}, clean);
    // An answer held ready should the load ask about unsaved edits; whether it asks is not checked
    // here.
    w->dialogs.answers = {QMessageBox::Discard};
    w->load(w->dir / "clean.sav");
    // The check window opened at the start is still the one in use, so this also shows that it
    // follows a load of another save.
    QCOMPARE(checkList()->count(), 0);
    QCOMPARE(w->child<QLabel>("CheckSummary")->text(), QStringLiteral("未发现可疑的数值。"));
    QVERIFY(!w->child<QPushButton>("GoToButton")->isEnabled());
}

WINDOW_TEST_MAIN(EditCommandsTest)

#include "EditCommandsTest.moc"
