// The list of saves: a folder of saves with their pictures, places, dates,
// money and backups, newest first and marked; a file that is no save listed
// with its problem; files that appear, change and go while it is open;
// loading a slot as any load, unsaved edits asked about first; the game
// folder's saves at start.
#include "WindowFixture.h"

#include "savefile/Backups.h"
#include "ui/document/SlotListModel.h"
#include "ui/platform/QtConversions.h"
#include "ui/platform/Settings.h"
#include "ui/windows/SlotBrowser.h"

#include <QAction>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <chrono>

using namespace windowtest;
namespace fs = std::filesystem;
using Model = ui::SlotListModel;

class SlotBrowserTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tamsoril"),
                  QStringLiteral("Tamsoril"))
            .clear();
        w = std::make_unique<Window>();
    }
    void cleanup() { w.reset(); }

    void listsTheFolderNewestFirstAndFollowsIt();
    void openingASlotAsksAboutUnsavedEdits();
    void gameFolderSavesAtStart();

private:
    // A save at folder/name whose file time lies minutesAgo in the past.
    fs::path writeSave(const fs::path& folder, const char* name, std::int32_t money, std::int32_t location,
                       int minutesAgo, bool withThumbnail = true)
    {
        fs::create_directories(folder);
        const fs::path path = folder / name;
        WriteSave(path, {money, location, {2013, 9, std::uint32_t(minutesAgo)}}, fixture::SampleBody(),
                  withThumbnail);
        age(path, minutesAgo);
        return path;
    }
    static void age(const fs::path& path, int minutesAgo)
    {
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
    }
    ui::SlotBrowser* browser() const { return w->form->findChild<ui::SlotBrowser*>(); }
    QTableView* view() const { return browser()->findChild<QTableView*>(QStringLiteral("SlotList")); }
    QAbstractItemModel* rows() const { return view()->model(); }
    QString cell(int row, int column) const { return rows()->index(row, column).data().toString(); }
    // The file names of the rows as shown, top to bottom.
    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < rows()->rowCount(); ++row)
            shown << ui::toPath(rows()->index(row, 0).data(Model::PathRole).toString())
                         .filename()
                         .string()
                         .c_str();
        return shown;
    }
    int rowOf(const char* name) const { return int(names().indexOf(QString::fromLatin1(name))); }
    void activate(int row)
    {
        view()->setCurrentIndex(rows()->index(row, Model::NameColumn));
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_Return);
    }

    std::unique_ptr<Window> w;
};

void SlotBrowserTest::listsTheFolderNewestFirstAndFollowsIt()
{
    const fs::path folder = w->dir / "存档 文件夹";
    const fs::path a = writeSave(folder, "a.sav", 100, 7, 30);
    writeSave(folder, "b.sav", -5, 8, 10, false);
    writeSave(folder, "c.sav", 300, 999, 20);
    fixture::WriteFileBytes(folder / "bad.sav", fixture::Bytes(6000, 'x'));
    age(folder / "bad.sav", 1);
    fixture::WriteFileBytes(savefile::BackupPath(a, {2026, 1, 2, 3, 4, 5}), fixture::ReadFileBytes(a));
    w->load(a);
    const qsizetype messages = w->dialogs.messages.size();
    w->child<QAction>("SlotsAction")->trigger();
    QVERIFY(browser() && browser()->isVisible());
    // No box for the file that is no save: its row says why.
    QCOMPARE(w->dialogs.messages.size(), messages);
    QCOMPARE(names(), (QStringList{"bad.sav", "b.sav", "c.sav", "a.sav"}));
    const int b = rowOf("b.sav");
    QCOMPARE(cell(b, Model::NameColumn), QStringLiteral("b.sav（最新）"));
    QVERIFY(rows()->index(b, Model::MoneyColumn).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(cell(b, Model::LocationColumn), QString::fromUtf8(OtherLocationName));
    QCOMPARE(cell(b, Model::MoneyColumn), QStringLiteral("-5"));
    QCOMPARE(cell(b, Model::ThumbnailColumn), QStringLiteral("无缩略图"));
    QVERIFY(rows()->index(b, Model::ThumbnailColumn).data(Qt::DecorationRole).isNull());
    const int first = rowOf("a.sav");
    QCOMPARE(cell(first, Model::LocationColumn), QString::fromUtf8(SampleLocationName));
    QCOMPARE(cell(first, Model::DateColumn), QStringLiteral("2013-9-30"));
    QCOMPARE(cell(first, Model::BackupsColumn), QStringLiteral("1"));
    QVERIFY(!rows()->index(first, Model::ThumbnailColumn).data(Qt::DecorationRole).value<QImage>().isNull());
    QCOMPARE(cell(rowOf("c.sav"), Model::LocationColumn), QStringLiteral("999"));
    const int bad = rowOf("bad.sav");
    QCOMPARE(cell(bad, Model::LocationColumn),
             QStringLiteral("文件头之后不是存档的压缩数据：不是游戏的存档。"));
    QCOMPARE(cell(bad, Model::MoneyColumn), QString());
    QVERIFY(!rows()->index(bad, 0).data(Model::NewestRole).toBool());

    // Sorted by money, the file that is no save comes first.
    view()->sortByColumn(Model::MoneyColumn, Qt::AscendingOrder);
    QCOMPARE(names(), (QStringList{"bad.sav", "b.sav", "a.sav", "c.sav"}));
    view()->sortByColumn(Model::FileTimeColumn, Qt::DescendingOrder);

    // A save that appears is listed and is the newest; one that changes
    // shows what it holds now; one that goes is no longer listed.
    writeSave(folder, "d.sav", 400, 7, 0);
    QTRY_COMPARE(names(), (QStringList{"d.sav", "bad.sav", "b.sav", "c.sav", "a.sav"}));
    QTRY_COMPARE(cell(0, Model::NameColumn), QStringLiteral("d.sav（最新）"));
    QCOMPARE(cell(rowOf("b.sav"), Model::NameColumn), QStringLiteral("b.sav"));
    // Another time than before, still between b.sav's and a.sav's: a file of
    // the same size and (where file times are kept to the second) the same
    // time would look unchanged.
    WriteSave(folder / "c.sav", {777, 7, {2014, 1, 1}}, fixture::SampleBody(), false);
    age(folder / "c.sav", 15);
    QTRY_COMPARE(cell(rowOf("c.sav"), Model::MoneyColumn), QStringLiteral("777"));
    fs::remove(folder / "bad.sav");
    QTRY_COMPARE(names(), (QStringList{"d.sav", "b.sav", "c.sav", "a.sav"}));
}

void SlotBrowserTest::openingASlotAsksAboutUnsavedEdits()
{
    const fs::path folder = w->dir / "saves";
    const fs::path a = writeSave(folder, "a.sav", 100, 7, 30);
    const fs::path b = writeSave(folder, "b.sav", 200, 7, 10);
    w->load(a);
    w->type("Edit25", QStringLiteral("555"));
    w->focus("Button1");
    w->child<QAction>("SlotsAction")->trigger();

    // Cancel keeps the edits and the save.
    w->dialogs.answers << QMessageBox::Cancel;
    activate(rowOf("b.sav"));
    QCOMPARE(w->dialogs.questions.size(), 1);
    QCOMPARE(w->form->document()->SavePath, a);
    QCOMPARE(w->form->document()->Money, 555);

    // Discard lets them go, and the slot is loaded as any save.
    w->dialogs.answers << QMessageBox::Discard;
    activate(rowOf("b.sav"));
    QCOMPARE(w->dialogs.questions.size(), 2);
    QCOMPARE(w->form->document()->SavePath, b);
    QCOMPARE(w->child<QLineEdit>("Edit25")->text(), QStringLiteral("200"));
    QVERIFY(w->form->windowTitle().contains(QStringLiteral("b.sav")));

    // Without unsaved edits nothing is asked, and a double click loads too.
    const int row = rowOf("a.sav");
    const QRect place = view()->visualRect(rows()->index(row, Model::NameColumn));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, place.center());
    QCOMPARE(w->dialogs.questions.size(), 2);
    QCOMPARE(w->form->document()->SavePath, a);
}

void SlotBrowserTest::gameFolderSavesAtStart()
{
    // With neither a save nor a game folder there is nothing to list.
    w->form->showSlotsAtStart();
    QVERIFY(!browser());
    w->child<QAction>("SlotsAction")->trigger();
    QVERIFY(!browser());
    QCOMPARE(w->dialogs.messages.last().text,
             QStringLiteral("没有可列出的存档：请先载入一个存档，或用“文件 ▸ 选择游戏目录…”指定游戏目录。"));

    const fs::path game = w->dir / "游戏";
    writeSave(game / "Save", "1.sav", 100, 7, 30);
    writeSave(game / "Save" / "old", "2.sav", 200, 7, 10);
    ui::RememberGameFolder(ui::fromPath(game));
    w->form->showSlotsAtStart();
    QVERIFY(browser() && browser()->isVisible());
    QCOMPARE(names(), (QStringList{"2.sav", "1.sav"}));
}

WINDOW_TEST_MAIN(SlotBrowserTest)
#include "SlotBrowserTest.moc"
