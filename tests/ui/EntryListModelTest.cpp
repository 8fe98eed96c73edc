// The selector list over a reference table, driven through QComboBox as the
// dialogs use it: the rows and their ids, the lead row and a chosen subset,
// and rows added and removed after the table's.
#include "ui/widgets/EntryListModel.h"

#include <QComboBox>
#include <QTest>

namespace {

const refdata::ReferenceTable Table = {{3, "甲", "a"}, {-1, "乙", "b"}, {7, "丙", "c"}};

QStringList texts(const QComboBox& box)
{
    QStringList all;
    for (int i = 0; i < box.count(); ++i)
        all << box.itemText(i);
    return all;
}

QList<uint> ids(const QComboBox& box)
{
    QList<uint> all;
    for (int i = 0; i < box.count(); ++i)
        all << box.itemData(i).toUInt();
    return all;
}

} // namespace

class EntryListModelTest : public QObject
{
    Q_OBJECT

private slots:
    void showsEveryEntryInTableOrder()
    {
        QComboBox box;
        box.setModel(new ui::EntryListModel(Table, &box));
        QCOMPARE(texts(box), QStringList({"3.甲", "-1.乙", "7.丙"}));
        QCOMPARE(ids(box), QList<uint>({3u, 0xFFFFFFFFu, 7u}));
        box.setCurrentIndex(2);
        QCOMPARE(box.currentText(), QStringLiteral("7.丙"));

        QComboBox empty;
        const refdata::ReferenceTable none;
        empty.setModel(new ui::EntryListModel(none, &empty));
        QCOMPARE(empty.count(), 0);
        QCOMPARE(empty.currentIndex(), -1);
    }

    void keepsItsRowsAndTakesAddedOnes()
    {
        QComboBox box;
        box.setModel(new ui::EntryListModel(Table, QStringLiteral("(无)"), {2, 0}, &box));
        QCOMPARE(texts(box), QStringList({"(无)", "7.丙", "3.甲"}));
        QCOMPARE(ids(box), QList<uint>({0u, 7u, 3u}));

        box.addItem(QStringLiteral("9.丁"), 9u);
        box.addItem(QStringLiteral("8.戊"), 8u);
        box.setCurrentIndex(4);
        QCOMPARE(box.currentData().toUInt(), 8u);
        // The lead and table rows cannot be removed; added rows can.
        box.removeItem(0);
        box.removeItem(1);
        QCOMPARE(box.count(), 5);
        box.removeItem(3);
        QCOMPARE(texts(box), QStringList({"(无)", "7.丙", "3.甲", "8.戊"}));
        QCOMPARE(box.currentText(), QStringLiteral("8.戊"));
        box.removeItem(3);
        QCOMPARE(ids(box), QList<uint>({0u, 7u, 3u}));
    }
};

QTEST_MAIN(EntryListModelTest)
#include "EntryListModelTest.moc"
