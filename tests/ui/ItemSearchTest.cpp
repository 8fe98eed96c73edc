// The inventory's search box and kind filter: which rows they show, the
// commands acting on the records of the rows shown, several rows deleted as
// one step, and a row that a command brings back shown again.
#include "ItemsFixture.h"

#include "ui/document/SaveEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

using namespace itemstest;
using fixture::MakeEquipment;
using fixture::MakeItem;
using savefile::ItemData;

namespace {

// Equipment, goods, soul items and an id that the table does not list.
const std::vector<ItemData> Inventory = {
    MakeEquipment(1, 101, 1, 1, {2001, 0, 0}, 2, 5),
    MakeItem(2, 740, 8),
    MakeItem(3, 741, 3),
    MakeItem(4, 2001, 1),
    MakeItem(5, 2002, 2),
    MakeItem(6, 9999, 7),
};

QList<std::uint32_t> shownIds(const ItemsWindow& w)
{
    QList<std::uint32_t> ids;
    for (const int row : w.list()->shownOrder())
        ids << w.items()[static_cast<std::size_t>(row)].ID;
    return ids;
}

QLineEdit* searchBox(const ItemsWindow& w)
{
    return w.main<QLineEdit>("ItemSearch");
}

// Types text into the search box a character at a time, as a keyboard with
// an input method would: QTest's key clicks know ASCII only.
void search(const ItemsWindow& w, const QString& text)
{
    searchBox(w)->clear();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(searchBox(w), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(searchBox(w), &release);
    }
}

void chooseKind(const ItemsWindow& w, int kind)
{
    w.main<QComboBox>("ItemKindFilter")->setCurrentIndex(kind);
}

} // namespace

class ItemSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void searchAndKindNarrowTheRows_data();
    void searchAndKindNarrowTheRows();
    void commandsActOnTheRecordsOfTheRowsShown();
    void severalRowsAreDeletedAsOneStep();
    void aRowBroughtBackIsShownAgain();
};

void ItemSearchTest::searchAndKindNarrowTheRows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<std::uint32_t>>("shown");
    QTest::newRow("nothing") << QString() << 0 << QList<std::uint32_t>{101, 740, 741, 2001, 2002, 9999};
    QTest::newRow("part of an id") << "74" << 0 << QList<std::uint32_t>{740, 741};
    QTest::newRow("full-width digits") << "７４" << 0 << QList<std::uint32_t>{740, 741};
    QTest::newRow("blanks around") << " 2001 " << 0 << QList<std::uint32_t>{2001};
    QTest::newRow("part of a name") << "魂石" << 0 << QList<std::uint32_t>{2001, 2002};
    QTest::newRow("unknown item's name") << "未知" << 0 << QList<std::uint32_t>{9999};
    QTest::newRow("no match") << "x" << 0 << QList<std::uint32_t>{};
    QTest::newRow("equipment") << QString() << 1 << QList<std::uint32_t>{101};
    QTest::newRow("goods") << QString() << 2 << QList<std::uint32_t>{740, 741, 2001, 2002, 9999};
    QTest::newRow("soul items") << QString() << 3 << QList<std::uint32_t>{2001, 2002};
    QTest::newRow("both narrow") << "1" << 3 << QList<std::uint32_t>{2001};
    QTest::newRow("name of another kind") << "流云" << 2 << QList<std::uint32_t>{};
}

void ItemSearchTest::searchAndKindNarrowTheRows()
{
    QFETCH(QString, typed);
    QFETCH(int, kind);
    QFETCH(QList<std::uint32_t>, shown);
    ItemsWindow w;
    w.loadItems(Inventory);
    w.main<QTabWidget>("PageControl1")->setCurrentIndex(2);
    QVERIFY(searchBox(w)->isVisible());
    QVERIFY(searchBox(w)->isEnabled());
    search(w, typed);
    chooseKind(w, kind);
    QCOMPARE(shownIds(w), shown);
    // The records stay as they were.
    QCOMPARE(w.items().size(), Inventory.size());
    QVERIFY(w.rowsFollowRecords());
}

void ItemSearchTest::commandsActOnTheRecordsOfTheRowsShown()
{
    ItemsWindow w;
    w.loadItems(Inventory);
    search(w, QStringLiteral("74"));
    QCOMPARE(shownIds(w), (QList<std::uint32_t>{740, 741}));
    // A selected row that the search hides is no longer selected, and the
    // commands that need one are off.
    search(w, QStringLiteral("2002"));
    w.clickRow(0);
    QCOMPARE(w.list()->selectedRow(), 4);
    search(w, QStringLiteral("74"));
    QCOMPARE(w.list()->selectedCount(), 0);
    QVERIFY(!w.main<QPushButton>("Button6")->isEnabled());

    // The second row shown is record 2; the editor opens on it and delete
    // removes it.
    w.doubleClickRow(1);
    QVERIFY(w.form2->isVisible());
    QVERIFY(w.editor<QComboBox>("ComboBox1")->currentText().startsWith(QStringLiteral("741.")));
    QCOMPARE(w.editor<QLineEdit>("Edit1")->text(), QStringLiteral("3"));
    w.clickRow(1);
    w.clickMain("Button6");
    QCOMPARE(w.items().size(), Inventory.size() - 1);
    QVERIFY(SameItem(w.items()[1], Inventory[1]));
    QVERIFY(SameItem(w.items()[2], Inventory[3]));
    QCOMPARE(shownIds(w), (QList<std::uint32_t>{740}));
    QVERIFY(w.rowsFollowRecords());
}

void ItemSearchTest::severalRowsAreDeletedAsOneStep()
{
    ItemsWindow w;
    w.loadItems(Inventory);
    QUndoStack& steps = w.form->editor().undoStack();
    const int before = steps.count();
    // Rows 1 to 3 with Shift, row 5 with Ctrl.
    w.clickRow(1);
    QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      w.list()->visualRect(w.list()->model()->index(3, 1)).center());
    QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      w.list()->visualRect(w.list()->model()->index(5, 1)).center());
    QCOMPARE(w.list()->selectedRows(), (QList<int>{1, 2, 3, 5}));
    // Edit is for one row; Enter edits nothing either.
    QVERIFY(!w.main<QPushButton>("Button4")->isEnabled());
    QTest::keyClick(w.list(), Qt::Key_Return);
    QVERIFY(!w.form2->isVisible());

    QTest::keyClick(w.list(), Qt::Key_Delete);
    QCOMPARE(w.items().size(), std::size_t{2});
    QVERIFY(SameItem(w.items()[0], Inventory[0]));
    QVERIFY(SameItem(w.items()[1], Inventory[4]));
    QCOMPARE(steps.count(), before + 1);
    QCOMPARE(steps.undoText(), QStringLiteral("删除物品：4 条"));
    QVERIFY(w.rowsFollowRecords());

    steps.undo();
    QCOMPARE(w.items().size(), Inventory.size());
    for (std::size_t i = 0; i < Inventory.size(); ++i)
        QVERIFY2(SameItem(w.items()[i], Inventory[i]), qPrintable(QString::number(i)));
    QVERIFY(w.rowsFollowRecords());
    steps.redo();
    QCOMPARE(w.items().size(), std::size_t{2});
    QVERIFY(SameItem(w.items()[1], Inventory[4]));
}

void ItemSearchTest::aRowBroughtBackIsShownAgain()
{
    ItemsWindow w;
    w.loadItems(Inventory);
    search(w, QStringLiteral("101"));
    w.clickRow(0);
    w.clickMain("Button6");
    // Undo puts the record back and selects its row, which the search shows.
    w.form->editor().undoStack().undo();
    QCOMPARE(w.list()->selectedRow(), 0);
    QVERIFY(w.list()->isShown(0));
    // An item added while the search hides it clears the search, so that
    // the new row is shown selected.
    search(w, QStringLiteral("2002"));
    w.form->editor().addItem(MakeItem(7, 741, 1));
    QVERIFY(searchBox(w)->text().isEmpty());
    QCOMPARE(w.list()->shownCount(), static_cast<int>(Inventory.size()) + 1);
    QCOMPARE(w.list()->selectedRow(), static_cast<int>(Inventory.size()));
}

WINDOW_TEST_MAIN(ItemSearchTest)
#include "ItemSearchTest.moc"
