// Where the editor finds the game's tables when none lie beside the program:
// near the save it loads, in the game folder remembered from before, or in
// one chosen from the menu; the pages and both dialogs follow the tables in
// use, and finding none is said once. The tables at start are read in the
// background: they come into use by themselves or when a command needs them.
#include "WindowFixture.h"

#include "ui/document/GameTables.h"
#include "ui/platform/QtConversions.h"
#include "ui/platform/Settings.h"
#include "ui/widgets/ReportList.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/SkillEdit.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <chrono>
#include <string>
#include <thread>

using namespace windowtest;
namespace fs = std::filesystem;

class GameTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tamsoril"), QStringLiteral("Tamsoril"))
            .clear();
        dir = std::make_unique<fixture::TempDir>();
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        form3.reset();
        form2.reset();
        form.reset();
        dialogs.reset();
        dir.reset();
    }

    void saveInTheGameFolderBringsItsTablesAndTheyAreRememberedForTheNextStart();
    void tablesBesideTheProgramAreKept();
    void aSaveOfAnotherGameBringsItsOwn();
    void aSaveWhoseItemTableIsBadStillLoads();
    void demoSaveFindsItsTables();
    void noTablesAnywhereIsSaidOnce();
    void withNoTablesTheWholeSaveIsShown();
    void aTableLineThatIsNoUtf8IsNamedAndItsBoxBelongsToTheMainWindow();
    void bothDialogsAreFilledAgainFromNewTables();
    void gameFolderChosenByHand();
    void aboutSaysWhenNoTablesAreInUse();
    void tablesReadAtStartArriveAndTheDialogsFill();
    void aLoadRightAfterStartWaitsForTheTables();
    void aFolderChosenWhileTheTablesAreReadStaysInUse();
    void aTableErrorAtStartIsShownOnceAndAnEmptyItemTableRaisesNothing();
    void aTableErrorAtStartComesBeforeTheMessagesOfALoadRightAfter();
    void closingWhileTheTablesAreReadIsSafe();

private:
    // The main window and both dialogs, started from a program folder of
    // the test's own, which holds no GameData unless the test put one there;
    // the tables at start are in use unless waiting is Waiting::No.
    enum class Waiting
    {
        Yes,
        No
    };
    void start(Waiting waiting = Waiting::Yes)
    {
        form3.reset();
        form2.reset();
        form = std::make_unique<ui::TForm1>(*dialogs, programGameData());
        form2 = std::make_unique<ui::TForm2>(form->dialogContext());
        form->setItemDialog(form2.get());
        form3 = std::make_unique<ui::TForm3>(form->dialogContext());
        form->setAoYiDialog(form3.get());
        // The dialogs were made while the tables were still being read, as
        // at the program's start; they refill when the tables arrive.
        if (waiting == Waiting::Yes)
            form->waitForTables();
    }
    QComboBox* itemSelector() const { return form2->findChild<QComboBox*>(QStringLiteral("ComboBox1")); }
    QComboBox* skillSelector() const { return form3->findChild<QComboBox*>(QStringLiteral("ComboBox1")); }
    fs::path programGameData() const { return dir->path() / "program" / "GameData"; }
    // A folder with no tables near it: it and the three above it lie in the
    // test's own folder, whatever the system's temporary folder holds.
    fs::path away() const { return dir->path() / "x" / "y" / "z" / "copies"; }
    // A save at path, with the location 7 and the sample body.
    fs::path writeSave(const fs::path& path) const
    {
        fs::create_directories(path.parent_path());
        WriteSave(path, {100, 7, {2013, 9, 6}}, fixture::SampleBody());
        return path;
    }
    // Tables like WriteGameData's whose location 7 is named location.
    static void writeTables(const fs::path& folder, const std::string& location)
    {
        WriteGameData(folder);
        WriteTextFile(folder / "MapInfo.dat", "7|" + location + "\n");
    }
    template <typename Control> Control* child(const char* name) const
    {
        return form->findChild<Control*>(QString::fromLatin1(name));
    }
    QString location() const { return child<QLineEdit>("Edit23")->text(); }
    QString firstItemName() const { return child<ui::ReportList>("ListView1")->cell(0, 1); }
    static QString shown(const fs::path& path) { return QDir::toNativeSeparators(ui::fromPath(path)); }

    std::unique_ptr<fixture::TempDir> dir;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ui::TForm1> form;
    std::unique_ptr<ui::TForm2> form2;
    std::unique_ptr<ui::TForm3> form3;
};

void GameTablesTest::saveInTheGameFolderBringsItsTablesAndTheyAreRememberedForTheNextStart()
{
    const fs::path game = dir->path() / "游戏 目录";
    writeTables(game / "GameData", "镜湖");
    const fs::path save = writeSave(game / "save" / "slot01.sav");
    start();
    QVERIFY(form->tables().ItemInfo.empty());

    form->openSave(ui::fromPath(save));
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(location(), QStringLiteral("镜湖"));
    QCOMPARE(firstItemName(), QStringLiteral("试剑"));
    QCOMPARE(form->gameTables().folder(), game / "GameData");
    QCOMPARE(ui::toPath(ui::GameFolderSetting()), game);

    // The next start reads them before any save, and shows with them a save
    // that has no tables of its own.
    const fs::path elsewhere = writeSave(away() / "slot02.sav");
    start();
    QCOMPARE(form->gameTables().folder(), game / "GameData");
    QCOMPARE(form->tables().MapInfo.size(), std::size_t{1});
    form->openSave(ui::fromPath(elsewhere));
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(location(), QStringLiteral("镜湖"));
}

void GameTablesTest::tablesBesideTheProgramAreKept()
{
    writeTables(programGameData(), "程序旁");
    const fs::path game = dir->path() / "game";
    writeTables(game / "GameData", "游戏里");
    start();
    form->openSave(ui::fromPath(writeSave(game / "save" / "slot01.sav")));
    QCOMPARE(location(), QStringLiteral("程序旁"));
    QCOMPARE(form->gameTables().origin(), ui::GameTables::Origin::Program);
    QVERIFY(ui::GameFolderSetting().isEmpty());
}

void GameTablesTest::aSaveOfAnotherGameBringsItsOwn()
{
    // Tables remembered from before give way to those of the save's own
    // game folder.
    const fs::path before = dir->path() / "before";
    writeTables(before / "GameData", "从前");
    ui::RememberGameFolder(ui::fromPath(before));
    const fs::path game = dir->path() / "game";
    writeTables(game / "GameData", "游戏里");
    start();
    QCOMPARE(form->gameTables().folder(), before / "GameData");

    form->openSave(ui::fromPath(writeSave(game / "a" / "b" / "c" / "slot01.sav")));
    QCOMPARE(location(), QStringLiteral("游戏里"));
    QCOMPARE(ui::toPath(ui::GameFolderSetting()), game);
}

// An item table near the save that is empty or holds one byte of no UTF-8
// is said once; the save loads, its items shown as unknown.
void GameTablesTest::aSaveWhoseItemTableIsBadStillLoads()
{
    start();
    for (const std::string items : {"", "\xFF"}) {
        const fs::path game = dir->path() / (items.empty() ? "empty" : "invalid");
        writeTables(game / "GameData", "游戏里");
        WriteTextFile(game / "GameData" / "ItemInfo.dat", items);
        dialogs->messages.clear();
        form->openSave(ui::fromPath(writeSave(game / "slot01.sav")));
        QVERIFY(form->document() != nullptr);
        QCOMPARE(form->document()->SavePath, game / "slot01.sav");
        QCOMPARE(dialogs->messages.size(), items.empty() ? 0 : 1);
        QVERIFY(form->tables().ItemInfo.size() <= 1);
    }
}

void GameTablesTest::demoSaveFindsItsTables()
{
    // The demo as the build lays it out: the generator's save with the
    // example tables beside it.
    const fs::path demo = dir->path() / "demo";
    QCOMPARE(QProcess::execute(QStringLiteral(TAMSORIL_MAKE_DEMO), {ui::fromPath(demo)}), 0);
    fs::copy(ui::toPath(QStringLiteral(TAMSORIL_DEMO_GAMEDATA)), demo / "GameData");
    start();
    form->openSave(ui::fromPath(demo / "demo.sav"));
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(location(), QStringLiteral("镜湖山庄"));

    // They are the demo's alone: not remembered, and not used for a save
    // away from them, which is shown with ids only.
    QVERIFY(ui::GameFolderSetting().isEmpty());
    form->openSave(ui::fromPath(writeSave(away() / "slot01.sav")));
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].text.startsWith(QStringLiteral("找不到游戏的参考表")));
    QCOMPARE(location(), QStringLiteral("7"));
    QCOMPARE(firstItemName(), QStringLiteral("(未知物品)"));
    QCOMPARE(form2->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->count(), 0);

    // With a game folder remembered, the save away from the demo gets its
    // tables back.
    const fs::path game = dir->path() / "game";
    writeTables(game / "GameData", "游戏里");
    ui::RememberGameFolder(ui::fromPath(game));
    form->openSave(ui::fromPath(demo / "demo.sav"));
    QCOMPARE(location(), QStringLiteral("镜湖山庄"));
    form->openSave(ui::fromPath(away() / "slot01.sav"));
    QCOMPARE(location(), QStringLiteral("游戏里"));
    QCOMPARE(dialogs->messages.size(), 1);
}

void GameTablesTest::noTablesAnywhereIsSaidOnce()
{
    const fs::path game = dir->path() / "x" / "game";
    const fs::path save = writeSave(game / "save" / "slot01.sav");
    // A GameData without its skill table does not count.
    writeTables(game / "GameData", "不用");
    fs::remove(game / "GameData" / "SkillInfo.dat");
    start();
    form->openSave(ui::fromPath(save));

    QCOMPARE(dialogs->messages.size(), 1);
    const RecordedMessage& message = dialogs->messages[0];
    QCOMPARE(message.icon, QMessageBox::Warning);
    QVERIFY(message.text.startsWith(QStringLiteral("找不到游戏的参考表")));
    const QStringList lines = message.text.split(QLatin1Char('\n'));
    for (const fs::path& place : {programGameData(), game / "save" / "GameData", dir->path() / "x" / "GameData",
                                  dir->path() / "GameData"})
        QVERIFY2(lines.contains(shown(place)), qPrintable(message.text));
    QVERIFY2(lines.contains(shown(game / "GameData") + QStringLiteral("（缺少 SkillInfo.dat）")),
             qPrintable(message.text));
    // The pages show the ids.
    QCOMPARE(location(), QStringLiteral("7"));
    QCOMPARE(firstItemName(), QStringLiteral("(未知物品)"));
    QVERIFY(ui::GameFolderSetting().isEmpty());

    form->openSave(ui::fromPath(save));
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(form->document() != nullptr);
}

void GameTablesTest::withNoTablesTheWholeSaveIsShown()
{
    start();
    form->openSave(ui::fromPath(writeSave(away() / "slot01.sav")));
    QCOMPARE(dialogs->messages.size(), 1);
    dialogs->messages.clear();

    QCOMPARE(location(), QStringLiteral("7"));
    // Goods are classed by their id: no soul slots, grade or bonus.
    auto* items = child<ui::ReportList>("ListView1");
    QCOMPARE(items->cell(1, 0), QStringLiteral("740"));
    for (int column : {3, 4, 5})
        QCOMPARE(items->cell(1, column), QStringLiteral("-"));
    QCOMPARE(items->cell(0, 3), QStringLiteral("2"));
    // Every AoYi has its row, by its id.
    auto* aoYi = child<ui::ReportList>("ListView2");
    QCOMPARE(aoYi->rowCount(), 2);
    QCOMPARE(aoYi->cell(1, 0), QStringLiteral("2"));
    QCOMPARE(aoYi->cell(1, 1), QStringLiteral("(未知奥义)"));
    QCOMPARE(aoYi->cell(1, 2), QStringLiteral("凌云"));
    auto* members = child<QComboBox>("ComboBox2");
    members->setCurrentIndex(2);
    emit members->activated(2);
    QCOMPARE(aoYi->rowCount(), 3);

    // The add and edit commands say that the tables are needed, and open
    // nothing.
    items->selectOnly(0);
    aoYi->selectOnly(0);
    for (const char* button : {"Button5", "Button4", "Button8", "Button9"}) {
        child<QPushButton>(button)->click();
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY2(dialogs->messages[0].text.contains(QStringLiteral("文件 ▸ 选择游戏目录…")),
                 qPrintable(dialogs->messages[0].text));
        QCOMPARE(dialogs->messages[0].title, QStringLiteral("错误"));
        dialogs->messages.clear();
    }
    QVERIFY(!form2->isVisible() && !form3->isVisible());
    QCOMPARE(form->document()->Items.size(), std::size_t(4));

    // Tables that come into use bring the Part's view back: AoYi without a
    // table entry have no row.
    const fs::path game = dir->path() / "game";
    writeTables(game / "GameData", "游戏里");
    dialogs->folderNames << ui::fromPath(game);
    child<QAction>("GameFolderAction")->trigger();
    QCOMPARE(location(), QStringLiteral("游戏里"));
    QCOMPARE(aoYi->rowCount(), 0);
    members->setCurrentIndex(0);
    emit members->activated(0);
    QCOMPARE(aoYi->rowCount(), 2);
    QCOMPARE(aoYi->cell(1, 1), QStringLiteral("试招二"));
}

void GameTablesTest::aTableLineThatIsNoUtf8IsNamedAndItsBoxBelongsToTheMainWindow()
{
    writeTables(programGameData(), "程序旁");
    WriteTextFile(programGameData() / "ItemInfo.dat", "101|试剑|一把剑\n\xFF\xFE|坏|坏\n");
    start(Waiting::No);
    QTRY_COMPARE(dialogs->messages.size(), 1);
    form->waitForTables();
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages[0].text, QStringLiteral("参考表文件 %1 的第 2 行不是有效的 UTF-8 文本。")
                                            .arg(shown(programGameData() / "ItemInfo.dat")));
    // The window is not shown yet, as at the program's start.
    QCOMPARE(dialogs->messages[0].owner, form.get());
}

void GameTablesTest::bothDialogsAreFilledAgainFromNewTables()
{
    const fs::path game = dir->path() / "game";
    writeTables(game / "GameData", "镜湖");
    start();
    auto* items = form2->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    auto* soul = form2->findChild<QComboBox*>(QStringLiteral("ComboBox3"));
    auto* grades = form2->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    auto* skills = form3->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    QCOMPARE(items->count(), 0);
    QCOMPARE(skills->count(), 0);
    const int gradeCount = grades->count();

    form->openSave(ui::fromPath(writeSave(game / "save" / "slot01.sav")));
    QCOMPARE(items->count(), 4);
    QCOMPARE(items->itemText(0), QStringLiteral("101.试剑"));
    QCOMPARE(soul->count(), 2);
    QCOMPARE(soul->itemText(1), QStringLiteral("2001.试魂"));
    QCOMPARE(grades->count(), gradeCount);
    QCOMPARE(skills->count(), 3);
    QCOMPARE(skills->itemText(2), QStringLiteral("3.试招三"));
    // The AoYi editor shows its first entry from the new table.
    QCOMPARE(form3->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("试招一"));

    // Add in the item editor with an entry of the new table.
    form2->openForAdd();
    items->setCurrentIndex(3);
    QMetaObject::invokeMethod(items, "activated", Q_ARG(int, 3));
    QTest::mouseClick(form2->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(form->document()->Items.back().ID, 2001u);
}

void GameTablesTest::gameFolderChosenByHand()
{
    const fs::path save = writeSave(away() / "slot01.sav");
    start();
    form->openSave(ui::fromPath(save));
    QCOMPARE(dialogs->messages.size(), 1); // no tables found
    QAction* choose = form->findChild<QAction*>(QStringLiteral("GameFolderAction"));
    QVERIFY(choose && choose->isEnabled());

    // A folder whose GameData lacks two tables is refused, naming them.
    const fs::path bad = dir->path() / "bad";
    writeTables(bad / "GameData", "坏");
    fs::remove(bad / "GameData" / "ItemInfo.dat");
    fs::remove(bad / "GameData" / "MapInfo.dat");
    dialogs->folderNames << ui::fromPath(bad);
    choose->trigger();
    QCOMPARE(dialogs->messages.size(), 2);
    QCOMPARE(dialogs->messages.last().icon, QMessageBox::Critical);
    QCOMPARE(dialogs->messages.last().text,
             QStringLiteral("%1 中没有完整的 GameData 文件夹（缺少 ItemInfo.dat、MapInfo.dat），未更换参考表。")
                 .arg(shown(bad)));
    QVERIFY(form->gameTables().folder().empty());
    QVERIFY(ui::GameFolderSetting().isEmpty());

    // A good one: the pages show the loaded save with its tables, and it is
    // remembered.
    const fs::path good = dir->path() / "好 游戏";
    writeTables(good / "GameData", "镜湖");
    dialogs->folderNames << ui::fromPath(good);
    choose->trigger();
    QCOMPARE(dialogs->messages.size(), 3);
    QCOMPARE(dialogs->messages.last().icon, QMessageBox::Information);
    QCOMPARE(location(), QStringLiteral("镜湖"));
    QCOMPARE(firstItemName(), QStringLiteral("试剑"));
    QCOMPARE(ui::toPath(ui::GameFolderSetting()), good);
    QCOMPARE(form2->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->count(), 4);

    // The dialog starts there next time; a cancel changes nothing.
    choose->trigger();
    QCOMPARE(dialogs->folderStarts.last(), ui::fromPath(good));
    QCOMPARE(dialogs->messages.size(), 3);
    QCOMPARE(form->gameTables().folder(), good / "GameData");
}

void GameTablesTest::aboutSaysWhenNoTablesAreInUse()
{
    start();
    form->findChild<QAction*>(QStringLiteral("AboutAction"))->trigger();
    QVERIFY(dialogs->messages.last().text.endsWith(QStringLiteral("参考表：未找到")));
}

void GameTablesTest::tablesReadAtStartArriveAndTheDialogsFill()
{
    writeTables(programGameData(), "程序旁");
    start(Waiting::No);
    // Nothing is put in use before the event loop runs: the dialogs were
    // made without tables and said nothing.
    QVERIFY(form->gameTables().loadingAtStart());
    QVERIFY(form->tables().ItemInfo.empty());
    QCOMPARE(itemSelector()->count(), 0);

    QTRY_COMPARE(itemSelector()->count(), 4);
    QVERIFY(!form->gameTables().loadingAtStart());
    QCOMPARE(form->gameTables().origin(), ui::GameTables::Origin::Program);
    QCOMPARE(itemSelector()->itemText(0), QStringLiteral("101.试剑"));
    QCOMPARE(skillSelector()->count(), 3);
    QCOMPARE(form3->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("试招一"));
    QVERIFY(dialogs->messages.isEmpty());
}

void GameTablesTest::aLoadRightAfterStartWaitsForTheTables()
{
    writeTables(programGameData(), "程序旁");
    start(Waiting::No);
    QVERIFY(form->tables().MapInfo.empty());
    form->openSave(ui::fromPath(writeSave(away() / "slot01.sav")));
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(location(), QStringLiteral("程序旁"));
    QCOMPARE(firstItemName(), QStringLiteral("试剑"));
    QCOMPARE(itemSelector()->count(), 4);

    // The worker's notice, handled afterwards, changes nothing.
    QCoreApplication::processEvents();
    QCOMPARE(location(), QStringLiteral("程序旁"));
    QCOMPARE(itemSelector()->count(), 4);
    QVERIFY(dialogs->messages.isEmpty());
}

void GameTablesTest::aFolderChosenWhileTheTablesAreReadStaysInUse()
{
    const fs::path remembered = dir->path() / "old game";
    writeTables(remembered / "GameData", "旧");
    ui::RememberGameFolder(ui::fromPath(remembered));
    const fs::path chosen = dir->path() / "new game";
    writeTables(chosen / "GameData", "新");
    start(Waiting::No);

    dialogs->folderNames << ui::fromPath(chosen);
    form->findChild<QAction*>(QStringLiteral("GameFolderAction"))->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(form->gameTables().folder(), chosen / "GameData");
    QCOMPARE(form->tables().MapInfo.at(0).Name, std::string("新"));
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages[0].icon, QMessageBox::Information);
}

void GameTablesTest::aTableErrorAtStartIsShownOnceAndAnEmptyItemTableRaisesNothing()
{
    // The item table is empty, so that the item editor has no entry to
    // show, which it takes without an error; the map table fails.
    writeTables(programGameData(), "程序旁");
    WriteTextFile(programGameData() / "ItemInfo.dat", "");
    WriteTextFile(programGameData() / "MapInfo.dat", "x|别处\n");
    start(Waiting::No);
    QVERIFY(dialogs->messages.isEmpty());

    QTRY_COMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages[0].icon, QMessageBox::Critical);
    QVERIFY2(dialogs->messages[0].text.startsWith(
                 QStringLiteral("参考表文件 %1 的第 1 行").arg(shown(programGameData() / "MapInfo.dat"))),
             qPrintable(dialogs->messages[0].text));
    // The skill table after it was not read; nothing is said again on
    // waiting or on a load.
    QVERIFY(form->tables().ItemInfo.empty() && form->tables().SkillInfo.empty());
    form->waitForTables();
    form->openSave(ui::fromPath(writeSave(away() / "slot01.sav")));
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(form->document() != nullptr);
}

void GameTablesTest::aTableErrorAtStartComesBeforeTheMessagesOfALoadRightAfter()
{
    writeTables(programGameData(), "程序旁");
    WriteTextFile(programGameData() / "MapInfo.dat", "x|别处\n");
    start(Waiting::No);
    const fs::path first = writeSave(away() / "slot01.sav");
    form->openSaves({ui::fromPath(first), ui::fromPath(writeSave(away() / "slot02.sav"))});

    QCOMPARE(dialogs->messages.size(), 2);
    QVERIFY2(dialogs->messages[0].text.startsWith(QStringLiteral("参考表文件")),
             qPrintable(dialogs->messages[0].text));
    QCOMPARE(dialogs->messages[1].icon, QMessageBox::Information);
    QCOMPARE(form->document()->SavePath, first);
    QCOMPARE(firstItemName(), QStringLiteral("试剑"));
}

void GameTablesTest::closingWhileTheTablesAreReadIsSafe()
{
    // A table big enough that reading it outlasts making the windows.
    writeTables(programGameData(), "程序旁");
    std::string items;
    for (int id = 1; id <= 20000; ++id)
        items += std::to_string(id) + "|物品" + std::to_string(id) + "|说明\n";
    WriteTextFile(programGameData() / "ItemInfo.dat", items);
    for (const bool workerDone : {false, true}) {
        start(Waiting::No);
        // Done: its notice is posted but not yet handled when the window goes.
        if (workerDone)
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        form3.reset();
        form2.reset();
        form.reset();
        QCoreApplication::processEvents();
    }
    QVERIFY(dialogs->messages.isEmpty());
}

WINDOW_TEST_MAIN(GameTablesTest)

#include "GameTablesTest.moc"
