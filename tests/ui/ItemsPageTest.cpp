// The items page: the cells of each item class, the edit and delete commands
// following the selection notifications, delete keeping records and rows in
// step, the refused edit of an unknown item, and the commands that take the
// item editor's rows away.
#include "ItemsFixture.h"

#include "ui/platform/MakerInfo.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

using namespace itemstest;
using fixture::MakeEquipment;
using fixture::MakeItem;
using savefile::ItemData;

namespace {

enum class Opening
{
    Edit,
    Add
};

enum class RowsTaken
{
    Delete,
    Load
};

// Which of the edit, add and delete buttons are enabled, as "101".
QString buttons(const ItemsWindow& w)
{
    QString flags;
    for (const char* name : {"Button4", "Button5", "Button6"})
        flags += w.main<QPushButton>(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

QList<QStringList> rowsOf(const ui::ReportList* list)
{
    QList<QStringList> rows;
    for (int r = 0; r < list->rowCount(); ++r)
        rows << list->row(r);
    return rows;
}

const std::vector<ItemData> ThreeItems = {
    MakeEquipment(1, 101, 1, 1, {2001, 0, 0}, 2, 5),
    MakeItem(2, 740, 8),
    MakeItem(3, 9999, 2),
};

} // namespace

Q_DECLARE_METATYPE(Opening)
Q_DECLARE_METATYPE(RowsTaken)

class ItemsPageTest : public QObject
{
    Q_OBJECT

private slots:
    void cellsFollowTheItemClass();
    void withoutAnItemTableEveryItemIsUnknown();
    void deleteKeepsRecordsAndRowsInStep_data();
    void deleteKeepsRecordsAndRowsInStep();
    void buttonsFollowSelectionNotifications();
    void doubleClickEditsOnlyASelectedRow();
    void unknownItemIsNotEditedButCanBeDeleted();
    void takingTheRowsAwayClosesTheEditorUnapplied_data();
    void takingTheRowsAwayClosesTheEditorUnapplied();
    void largeInventoryFillsAtOnce();
    void deleteAndEnterKeysRunTheListsCommands();
    void typingSelectsTheNextRowThatContainsIt();
    void clickingACaptionSortsTheShownRowsOnly();
    void enterPressesTheFocusedButton();
};

void ItemsPageTest::cellsFollowTheItemClass()
{
    struct Case
    {
        const char* what;
        ItemData item;
        QStringList cells;
    };
    const Case cases[] = {
        {"equipment",
         MakeEquipment(1, 739, 1, 2, {2001, 2002, 0}, 6, 15),
         {"739", "末号环", "1", "2", "神兵", "15"}},
        {"goods hide what their record holds",
         MakeEquipment(2, 740, 5, 2, {2001, 0, 0}, 3, 9),
         {"740", "止血草", "5", "-", "-", "-"}},
        {"unknown goods show it",
         MakeEquipment(3, 9999, 3, 1, {2001, 0, 0}, 2, 7),
         {"9999", "(未知物品)", "3", "1", "珍品", "7"}},
        {"unknown equipment", MakeItem(4, 600, 1), {"600", "(未知物品)", "1", "0", "(未强化)", "0"}},
        {"id listed twice", MakeItem(5, 5, 1), {"5", "重名甲", "1", "0", "(未强化)", "0"}},
        {"grade without a name",
         MakeEquipment(6, 101, 1, 0, {0, 0, 0}, 7, 0),
         {"101", "流云剑", "1", "0", "7", "0"}},
        {"unsigned numbers",
         MakeEquipment(7, 101, 4294967295u, 4294967295u, {0, 0, 0}, 4294967295u, 2147483648u),
         {"101", "流云剑", "4294967295", "4294967295", "4294967295", "2147483648"}},
        {"negative table id",
         MakeItem(8, 4294967293u, 1),
         {"4294967293", "(未知物品)", "1", "0", "(未强化)", "0"}},
    };
    std::vector<ItemData> items;
    for (const Case& c : cases)
        items.push_back(c.item);

    ItemsWindow w;
    w.loadItems(items);
    QCOMPARE(w.list()->rowCount(), static_cast<int>(std::size(cases)));
    for (int r = 0; r < w.list()->rowCount(); ++r) {
        const Case& c = cases[r];
        QVERIFY2(w.list()->row(r) == c.cells,
                 qPrintable(QStringLiteral("%1: %2").arg(c.what, w.list()->row(r).join(QLatin1Char('|')))));
    }
}

void ItemsPageTest::withoutAnItemTableEveryItemIsUnknown()
{
    ItemsWindow w(std::string{});
    w.dialogs.messages.clear(); // the editor's start-up error, a test of its own
    w.loadItems({MakeEquipment(1, 101, 1, 1, {2001, 0, 0}, 2, 5), MakeItem(2, 740, 8)});
    QCOMPARE(w.list()->row(0), QStringList({"101", "(未知物品)", "1", "1", "珍品", "5"}));
    QCOMPARE(w.list()->row(1), QStringList({"740", "(未知物品)", "8", "0", "(未强化)", "0"}));
}

void ItemsPageTest::deleteKeepsRecordsAndRowsInStep_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 1;
    QTest::newRow("last") << 2;
}

void ItemsPageTest::deleteKeepsRecordsAndRowsInStep()
{
    QFETCH(int, row);
    ItemsWindow w;
    w.loadItems(ThreeItems);
    QList<QStringList> rows = rowsOf(w.list());
    std::vector<ItemData> records = ThreeItems;

    w.clickRow(row);
    w.clickMain("Button6");

    rows.removeAt(row);
    records.erase(records.begin() + row);
    QCOMPARE(rowsOf(w.list()), rows);
    QCOMPARE(w.items().size(), records.size());
    for (std::size_t r = 0; r < records.size(); ++r)
        QVERIFY(SameItem(w.items()[r], records[r]));
    // The row after it (or the last) is selected for the next command.
    QCOMPARE(w.list()->selectedRow(), std::min(row, w.list()->rowCount() - 1));
    QCOMPARE(buttons(w), QStringLiteral("111"));
    QVERIFY(w.dialogs.messages.isEmpty());
}

void ItemsPageTest::buttonsFollowSelectionNotifications()
{
    ItemsWindow w;
    QCOMPARE(buttons(w), QStringLiteral("000"));

    // One item: nothing is selected after the load.
    w.loadItems({MakeItem(1, 740, 1)});
    QCOMPARE(w.list()->selectedCount(), 0);
    QCOMPARE(buttons(w), QStringLiteral("010"));

    // Two or more: the first row is selected, which enables edit and delete.
    w.loadItems(ThreeItems);
    QCOMPARE(w.list()->selectedRow(), 0);
    QCOMPARE(buttons(w), QStringLiteral("111"));

    w.clickBesideRows();
    QCOMPARE(w.list()->selectedCount(), 0);
    QCOMPARE(buttons(w), QStringLiteral("010"));
    w.clickRow(2);
    QCOMPARE(w.list()->selectedRow(), 2);
    QCOMPARE(buttons(w), QStringLiteral("111"));

    // A later load drops the selection: the buttons stay enabled and find
    // no row to work on.
    w.loadItems({MakeItem(1, 740, 1)});
    QCOMPARE(w.list()->selectedCount(), 0);
    QCOMPARE(buttons(w), QStringLiteral("111"));
    w.clickMain("Button4");
    QVERIFY(!w.form2->isVisible());
    w.clickMain("Button5");
    QVERIFY(w.form2->isVisible());
    w.clickMain("Button6");
    QVERIFY(!w.form2->isVisible());
    QCOMPARE(w.items().size(), std::size_t{1});
    QVERIFY(w.rowsFollowRecords());
    QVERIFY(w.dialogs.messages.isEmpty());
}

void ItemsPageTest::deleteAndEnterKeysRunTheListsCommands()
{
    ItemsWindow w;
    w.loadItems({MakeItem(1, 740, 2), MakeItem(2, 741, 3), MakeItem(3, 101, 1)});
    w.list()->setFocus();
    // Without a selection the keys do nothing.
    w.list()->clearRowSelection();
    QTest::keyClick(w.list(), Qt::Key_Delete);
    QTest::keyClick(w.list(), Qt::Key_Return);
    QCOMPARE(w.items().size(), std::size_t{3});
    QVERIFY(!w.form2->isVisible());

    w.clickRow(1);
    QTest::keyClick(w.list(), Qt::Key_Delete);
    QCOMPARE(w.items().size(), std::size_t{2});
    QCOMPARE(w.items()[1].ID, 101u);

    w.clickRow(1);
    QTest::keyClick(w.list(), Qt::Key_Enter);
    QVERIFY(w.form2->isVisible());
    QCOMPARE(w.editor<QComboBox>("ComboBox1")->currentText(), QStringLiteral("101.流云剑"));
}

namespace {

// Types text into widget a character at a time, as a keyboard with an input
// method would: QTest's key clicks know ASCII only.
void typeInto(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

void ItemsPageTest::typingSelectsTheNextRowThatContainsIt()
{
    ItemsWindow w;
    w.loadItems({MakeItem(1, 740, 2), MakeItem(2, 741, 3), MakeItem(3, 2001, 1), MakeItem(4, 2002, 1)});
    w.list()->setFocus();
    w.clickRow(0);
    // By name, from the row after the current one.
    typeInto(w.list(), QStringLiteral("魂石"));
    QCOMPARE(w.list()->selectedRow(), 2);
    QVERIFY(w.main<QPushButton>("Button6")->isEnabled());
    // After a pause the next key starts a new text: the next match.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    typeInto(w.list(), QStringLiteral("魂"));
    QCOMPARE(w.list()->selectedRow(), 3);
    // By id, and on from the end to the start.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    typeInto(w.list(), QStringLiteral("74"));
    QCOMPARE(w.list()->selectedRow(), 0);
}

void ItemsPageTest::clickingACaptionSortsTheShownRowsOnly()
{
    ItemsWindow w;
    w.loadItems({MakeItem(1, 741, 3), MakeItem(2, 101, 10), MakeItem(3, 740, 2)});
    const std::vector<ItemData> stored = w.items();
    QHeaderView* header = w.list()->horizontalHeader();
    const auto clickCaption = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    QCOMPARE(w.list()->shownOrder(), (QList<int>{0, 1, 2}));
    // Counts as numbers (as texts 10 would come first), then reversed.
    clickCaption(2);
    QCOMPARE(w.list()->shownOrder(), (QList<int>{2, 0, 1}));
    clickCaption(2);
    QCOMPARE(w.list()->shownOrder(), (QList<int>{1, 0, 2}));
    // Names in the language's order: hui, liu, zhi. Wine's collation of
    // Chinese (unlike Windows') has no pinyin order and goes by code point:
    // there the order is 回, 止, 流, which is not the loaded order either.
    clickCaption(1);
    QStringList names;
    for (const int row : w.list()->shownOrder())
        names << w.list()->cell(row, 1);
    const bool pinyin = QCollator(QLocale()).compare(QStringLiteral("流"), QStringLiteral("止")) < 0;
    const QStringList sorted =
        pinyin ? QStringList{"回元丹", "流云剑", "止血草"} : QStringList{"回元丹", "止血草", "流云剑"};
    QCOMPARE(names, sorted);

    // The commands act on the row clicked, whatever its place; the records
    // keep their order.
    clickCaption(0);
    w.clickRow(0); // the first row shown: id 101
    QCOMPARE(w.list()->selectedRow(), 1);
    QVERIFY(SameItem(w.items()[1], stored[1]));
    w.clickMain("Button6");
    QCOMPARE(w.items().size(), std::size_t{2});
    QVERIFY(SameItem(w.items()[0], stored[0]));
    QVERIFY(SameItem(w.items()[1], stored[2]));
}

void ItemsPageTest::enterPressesTheFocusedButton()
{
    ItemsWindow w;
    w.loadItems({MakeItem(1, 740, 2)});
    auto* add = w.main<QPushButton>("Button5");
    add->setFocus(Qt::TabFocusReason);
    QTest::keyClick(add, Qt::Key_Return);
    QVERIFY(w.form2->isVisible());
}

void ItemsPageTest::doubleClickEditsOnlyASelectedRow()
{
    ItemsWindow w;
    w.loadItems(ThreeItems);
    w.doubleClickBesideRows();
    QCOMPARE(w.list()->selectedCount(), 0);
    QVERIFY(!w.form2->isVisible());

    w.doubleClickRow(1);
    QVERIFY(w.form2->isVisible());
    QCOMPARE(w.editor<QComboBox>("ComboBox1")->currentText(), QStringLiteral("740.止血草"));
    QVERIFY(w.form->isEnabled());
}

void ItemsPageTest::unknownItemIsNotEditedButCanBeDeleted()
{
    ItemsWindow w;
    w.loadItems(ThreeItems);
    w.clickRow(2);
    w.clickMain("Button4");

    QVERIFY(!w.form2->isVisible());
    QCOMPARE(w.dialogs.messages.size(), 1);
    const windowtest::RecordedMessage& message = w.dialogs.messages[0];
    QCOMPARE(message.owner, w.form.get());
    QCOMPARE(message.title, QStringLiteral("错误"));
    QCOMPARE(message.icon, QMessageBox::Critical);
    QVERIFY(message.text.startsWith(QStringLiteral("无法编辑未知物品！\r\r")));
    QVERIFY(message.text.contains(ui::MakerUrl()));
    QVERIFY(SameItem(w.items()[2], ThreeItems[2]));

    w.clickMain("Button6");
    QCOMPARE(w.items().size(), std::size_t{2});
    QVERIFY(w.rowsFollowRecords());
}

void ItemsPageTest::takingTheRowsAwayClosesTheEditorUnapplied_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<RowsTaken>("taken");
    QTest::newRow("edit, delete") << Opening::Edit << RowsTaken::Delete;
    QTest::newRow("add, delete") << Opening::Add << RowsTaken::Delete;
    QTest::newRow("edit, load") << Opening::Edit << RowsTaken::Load;
    QTest::newRow("add, load") << Opening::Add << RowsTaken::Load;
}

void ItemsPageTest::takingTheRowsAwayClosesTheEditorUnapplied()
{
    QFETCH(Opening, opening);
    QFETCH(RowsTaken, taken);
    ItemsWindow w;
    // The edited row is the last one, which neither the delete of row 0 nor
    // the shorter save loaded next leaves in place.
    w.loadItems(ThreeItems);
    w.clickRow(1);
    w.clickMain(opening == Opening::Edit ? "Button4" : "Button5");
    QVERIFY(w.form2->isVisible());
    w.type("Edit1", QStringLiteral("77"));

    std::vector<ItemData> expected;
    if (taken == RowsTaken::Delete) {
        w.clickMain("Button6");
        expected = {ThreeItems[0], ThreeItems[2]};
    } else {
        expected = {MakeItem(1, 741, 3)};
        w.loadItems(expected);
    }

    QVERIFY(!w.form2->isVisible());
    QCOMPARE(w.items().size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r)
        QVERIFY(SameItem(w.items()[r], expected[r]));
    QVERIFY(w.rowsFollowRecords());
    QVERIFY(w.dialogs.messages.isEmpty());
}

void ItemsPageTest::largeInventoryFillsAtOnce()
{
    // Small numbers: no run of record bytes reads as the AoYi marker.
    const std::uint32_t ids[] = {101, 740, 741};
    std::vector<ItemData> items;
    for (std::uint32_t i = 0; i < 20000; ++i)
        items.push_back(MakeEquipment(i + 1, ids[i % 3], i % 90 + 1, i % 4, {0, 0, 0}, i % 7, i % 200));
    ItemsWindow w;
    const auto path = w.writeSave("large.sav", items);
    QElapsedTimer timer;
    timer.start();
    w.load(path);
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(w.rowsFollowRecords());
    QCOMPARE(w.list()->row(19999), QStringList({"740", "止血草", "20", "-", "-", "-"}));
}

WINDOW_TEST_MAIN(ItemsPageTest)
#include "ItemsPageTest.moc"
