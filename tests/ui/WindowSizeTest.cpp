// The main window's size: at its own size every control at its place, and
// back there after growing; larger, the lists take the room with the
// buttons below them; the size kept across runs; a window that would not
// fit moved and made smaller to fit the screen.
#include "ItemsFixture.h"

#include "ui/widgets/ScreenFit.h"

#include <QHeaderView>
#include <QMap>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

using namespace itemstest;
using fixture::MakeItem;

namespace {

// The controls laid out by hand: the children of the client area, of the
// save group and of the four pages.
QMap<QString, QRect> places(const ItemsWindow& w)
{
    // Keys are "parent/control" and rectangles are relative to the parent, so a page that moves as
    // a whole does not show up here. Controls without a name under one parent share a key, and the
    // last one stands.
    QMap<QString, QRect> geometry;
    QList<QWidget*> parents{w.form->clientArea(), w.main<QWidget>("GroupBox2")};
    for (const char* page : {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"})
        parents << w.main<QWidget>(page);
    for (QWidget* parent : parents) {
        // Direct children only: the inner parts of a list or a combo box are not laid out by hand,
        // and the save group's controls come in through their own parent.
        for (QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            geometry.insert(parent->objectName() + QLatin1Char('/') + control->objectName(),
                            control->geometry());
    }
    return geometry;
}

int shownRows(const ui::ReportList* list)
{
    // Whole rows only: a viewport 230 high with rows of 20 gives 11.
    return list->viewport()->height() / list->verticalHeader()->defaultSectionSize();
}

void forgetWindowSize()
{
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tamsoril"),
              QStringLiteral("Tamsoril"))
        .remove(QStringLiteral("Form1/geometry"));
}

} // namespace

class WindowSizeTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after each test function, so a size stored by one is not the starting size
    // of the next.
    void cleanup() { forgetWindowSize(); }
    void atItsOwnSizeEveryControlKeepsItsPlace();
    void theListsTakeTheRoomWithTheButtonsBelow();
    void theSizeIsKeptForTheNextRun();
    void aWindowIsFittedIntoTheScreen_data();
    void aWindowIsFittedIntoTheScreen();
};

void WindowSizeTest::atItsOwnSizeEveryControlKeepsItsPlace()
{
    ItemsWindow w;
    const QSize own = w.form->size();
    QCOMPARE(w.form->clientArea()->size(), QSize(467, 443));
    const QMap<QString, QRect> atStart = places(w);
    QCOMPARE(atStart.value("TabSheet2/ListView1"), QRect(20, 16, 405, 258));
    QCOMPARE(atStart.value("TabSheet2/Button5"), QRect(300, 280, 125, 33));
    QCOMPARE(atStart.value("TabSheet4/ListView2"), QRect(20, 42, 405, 223));
    QCOMPARE(atStart.value("TabSheet3/Panel1"), QRect(152, 32, 161, 122));
    QCOMPARE(atStart.value("TabSheet1/ComboBox1"), QRect(72, 20, 193, 20));
    QCOMPARE(atStart.value("GroupBox2/Button2"), QRect(247, 17, 97, 25));
    // The search bar beside the tabs of the items page leaves the pages where
    // they are.
    auto* pages = w.main<QTabWidget>("PageControl1");
    // Taken before the switch, because places() would not notice the page itself moving inside the
    // tab control.
    const QRect page = pages->currentWidget()->geometry();
    pages->setCurrentIndex(2);
    QVERIFY(w.main<QWidget>("ItemSearch")->isVisible());
    QCOMPARE(pages->currentWidget()->geometry(), page);
    QCOMPARE(places(w), atStart);
    pages->setCurrentIndex(0);

    // Grown, maximized and back: every control where it was.
    w.form->resize(own + QSize(300, 200));
    // Makes sure that growing moved something; otherwise finding the old places again would prove
    // nothing.
    QVERIFY(places(w) != atStart);
    w.form->showMaximized();
    w.form->showNormal();
    // Leaving the maximized state restores the grown size, not the first one, so the window is set
    // back explicitly.
    w.form->resize(own);
    QCOMPARE(w.form->clientArea()->size(), QSize(467, 443));
    const QMap<QString, QRect> atEnd = places(w);
    // Compared one by one so that a failure names the control. One that has gone yields an empty
    // rectangle and fails as well.
    for (auto place = atStart.cbegin(); place != atStart.cend(); ++place)
        QVERIFY2(atEnd.value(place.key()) == place.value(), qPrintable(place.key()));
}

void WindowSizeTest::theListsTakeTheRoomWithTheButtonsBelow()
{
    ItemsWindow w;
    std::vector<savefile::ItemData> many;
    for (std::uint32_t i = 0; i < 60; ++i)
        many.push_back(MakeItem(i + 1, 740, i + 1));
    w.loadItems(many);
    w.main<QTabWidget>("PageControl1")->setCurrentIndex(2);
    QVERIFY(w.form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    ui::ReportList* list = w.list();
    auto* edit = w.main<QPushButton>("Button4");
    auto* add = w.main<QPushButton>("Button5");
    const int rowsBefore = shownRows(list);
    // QRect::bottom() is the last line inside, top + height - 1: a list at 16 with height 258 ends
    // at 273, and a button at 280 has a gap of 7. The same formula is used after growing, so the
    // offset cancels out.
    const int gap = edit->geometry().top() - list->geometry().bottom();

    const QSize more(160, 240);
    w.form->resize(w.form->size() + more);
    // The whole growth goes to the list: 405 + 160 = 565 wide and 258 + 240 = 498 high, with its
    // corner unmoved.
    QCOMPARE(list->geometry(), QRect(20, 16, 405 + more.width(), 258 + more.height()));
    // One row of tolerance for the rounding to whole rows: with rows of 20, 240 more pixels must
    // show at least 11 more.
    QVERIFY2(shownRows(list) >= rowsBefore + more.height() / list->verticalHeader()->defaultSectionSize() - 1,
             qPrintable(QString::number(shownRows(list))));
    // The buttons below the list, at its edges and in its middle.
    QCOMPARE(edit->geometry().top() - list->geometry().bottom(), gap);
    QCOMPARE(edit->geometry().left(), list->geometry().left());
    QCOMPARE(add->geometry().right(), list->geometry().right());
    QCOMPARE(w.main<QPushButton>("Button6")->geometry().center().x(), list->geometry().center().x());
    // Checked without switching to its page: the second list must grow from 223 to 463 along with
    // the window.
    QCOMPARE(w.main<QWidget>("ListView2")->height(), 223 + more.height());
    QCOMPARE(w.main<QPushButton>("Button8")->geometry().right(),
             w.main<QWidget>("ListView2")->geometry().right());
}

void WindowSizeTest::theSizeIsKeptForTheNextRun()
{
    // Outlives the first window, which is closed and destroyed at the end of the inner block
    // before the next one is built, as between two runs.
    QSize kept;
    {
        ItemsWindow w;
        kept = w.form->size() + QSize(90, 70);
        w.form->resize(kept);
        // A refused close, as after a cancelled question, would return false and end the test
        // here.
        QVERIFY(w.form->close());
    }
    ItemsWindow next;
    QCOMPARE(next.form->size(), kept);
    QCOMPARE(next.form->clientArea()->size(), QSize(467 + 90, 443 + 70));
}

void WindowSizeTest::aWindowIsFittedIntoTheScreen_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("fitted");
    const QRect screen(0, 0, 640, 420);
    QTest::newRow("inside") << QRect(10, 20, 300, 200) << screen << QRect(10, 20, 300, 200);
    // Moved down from -20 to 0 and cut from 502 to 420 high; the width stays, since 86 + 483 = 569
    // fits into 640.
    QTest::newRow("taller") << QRect(86, -20, 483, 502) << screen << QRect(86, 0, 483, 420);
    // Moved, not cut: the right edge would lie at 800, so the left one goes to 640 - 300 = 340.
    QTest::newRow("past the right") << QRect(500, 10, 300, 200) << screen << QRect(340, 10, 300, 200);
    QTest::newRow("larger") << QRect(-5, -5, 900, 700) << screen << QRect(0, 0, 640, 420);
    // The available area starts at 40, not at 0, so the window moves down by 40 and keeps its
    // size.
    QTest::newRow("task bar above") << QRect(0, 0, 300, 200) << QRect(0, 40, 640, 380)
                                    << QRect(0, 40, 300, 200);
}

void WindowSizeTest::aWindowIsFittedIntoTheScreen()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QFETCH(QRect, fitted);
    // Works on plain rectangles, so the cases do not depend on the screen the tests run on.
    QCOMPARE(ui::FittedFrame(wanted, available), fitted);
}

WINDOW_TEST_MAIN(WindowSizeTest)
#include "WindowSizeTest.moc"
