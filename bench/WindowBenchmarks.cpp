// The editor windows on Qt's offscreen platform: start-up with large and
// with empty reference tables (until the window is shown, and until the
// tables are in use), the load command filling the item list with
// large inventories, and switching members on the AoYi page with long AoYi
// lists; the first opening of the item selector with a big table, and typing
// to narrow it; an import of 200,000 items; the list of saves on a folder of
// 100 saves with their thumbnails, against reading their headers and
// pictures alone. The figures that the targets speak of are printed at the
// end.
#include "RatioReporter.h"
#include "SyntheticSave.h"

#include "savefile/Container.h"
#include "savefile/Exchange.h"
#include "savefile/Sections.h"
#include "savefile/SlotHeader.h"
#include "ui/document/GameTables.h"
#include "ui/document/SlotListModel.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/widgets/EntrySelector.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/MainForm.h"
#include "ui/windows/SkillEdit.h"
#include "ui/windows/SlotBrowser.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t BigTable = 20000;

// Answers the open dialog with the file set beforehand and counts the
// message boxes instead of showing them; a benchmark that raised one did not
// measure what it meant to.
class BenchDialogs : public ui::PlatformDialogs
{
public:
    void showMessage(QWidget*, const QString& title, QMessageBox::Icon, const QString& text) override
    {
        ++messages;
        lastMessage = title + QStringLiteral(": ") + text;
    }
    QMessageBox::StandardButton ask(QWidget*, const QString& title, QMessageBox::Icon, const QString& text,
                                    QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        ++messages;
        lastMessage = title + QStringLiteral(": ") + text;
        return QMessageBox::Discard;
    }
    QString chooseSaveFile(QWidget*) override { return nextFile; }
    QString chooseExportFile(QWidget*, const QString&) override { return {}; }
    QString chooseImportFile(QWidget*, const QString&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    bool openUrl(const QUrl&) override { return true; }
    int runDialog(QDialog&) override { return 0; }

    QString nextFile;
    int messages = 0;
    QString lastMessage;
};

// A GameData folder whose three tables have entries each (ids 1 to entries,
// CJK names as long as the game's), or are empty files.
void writeTables(const fs::path& folder, std::size_t entries)
{
    fs::create_directories(folder);
    std::ofstream items(folder / "ItemInfo.dat", std::ios::binary);
    std::ofstream maps(folder / "MapInfo.dat", std::ios::binary);
    std::ofstream skills(folder / "SkillInfo.dat", std::ios::binary);
    for (std::size_t id = 1; id <= entries; ++id) {
        const std::string n = std::to_string(id);
        items << n << "|玄铁重剑" << n << "|锻造精良的兵器，附带魂槽" << n << "\r\n";
        maps << n << "|云梦泽" << n << "\r\n";
        skills << n << "|天罡剑诀" << n << "|以剑气伤敌" << n << "\r\n";
    }
}

// A save with the given inventory and AoYi lists, its item ids spread over
// the whole item table (so that looking them up is not the easy case) and a
// thumbnail beside it.
fs::path writeSave(const fs::path& folder, const std::string& name, std::size_t items, std::size_t aoYi)
{
    fixture::BodyPlan plan = bench::SyntheticBody(64 * 1024, items, aoYi);
    for (std::size_t i = 0; i < plan.Items.size(); ++i)
        plan.Items[i].ID = static_cast<std::uint32_t>(1 + (i * 7919) % BigTable);
    const fs::path path = folder / (name + ".sav");
    fixture::WriteFileBytes(path, fixture::BuildSaveFile({}, fixture::BuildBody(plan)));
    QImage thumbnail(160, 120, QImage::Format_RGB32);
    thumbnail.fill(Qt::darkCyan);
    thumbnail.save(QString::fromStdString(savefile::ThumbnailPath(path).string()), "PNG");
    return path;
}

// The three windows, made as the program makes them at start-up; the main
// window is shown and has painted once. The tables may still be being read
// then, as in the program.
struct Windows
{
    Windows(BenchDialogs& dialogs, const fs::path& gameData)
        : form1(std::make_unique<ui::TForm1>(dialogs, gameData))
    {
        form2 = std::make_unique<ui::TForm2>(form1->dialogContext());
        form1->setItemDialog(form2.get());
        form3 = std::make_unique<ui::TForm3>(form1->dialogContext());
        form1->setAoYiDialog(form3.get());
        form1->show();
        QCoreApplication::processEvents();
    }
    ~Windows()
    {
        form1->setItemDialog(nullptr);
        form1->setAoYiDialog(nullptr);
        form3.reset();
        form2.reset();
        form1.reset();
        QCoreApplication::processEvents();
    }

    // The tables read at start are in use.
    void waitForTables() { form1->waitForTables(); }

    void load(BenchDialogs& dialogs, const fs::path& save)
    {
        dialogs.nextFile = QString::fromStdString(save.string());
        form1->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        QCoreApplication::processEvents(); // the pages repaint
    }

    std::unique_ptr<ui::TForm1> form1;
    std::unique_ptr<ui::TForm2> form2;
    std::unique_ptr<ui::TForm3> form3;
};

struct Setup
{
    fixture::TempDir folder;
    fs::path bigTables;
    fs::path emptyTables;
    fs::path items5000;
    fs::path items50000;
    fs::path aoYi500;
    fs::path slots100;
    BenchDialogs dialogs;
};

void failOnMessages(benchmark::State& state, const BenchDialogs& dialogs, int before)
{
    if (dialogs.messages != before)
        state.SkipWithError(("a message box came up: " + dialogs.lastMessage.toStdString()).c_str());
}

// Start-up until the main window is shown and has painted: the tables are
// read in the background meanwhile and may not be in use yet, so a big table
// costs start-up little. With untilTablesInUse the start-up lasts until they
// are, the whole cost of reading them. With empty tables the item editor
// cannot read an id from its empty selector once they are in use, and shows
// that error: part of the start-up that the big tables' start-up is
// compared with.
void startUp(benchmark::State& state, Setup& setup, const fs::path& tables, bool messagesExpected,
             bool untilTablesInUse)
{
    const int before = setup.dialogs.messages;
    for (auto _ : state) {
        auto windows = std::make_unique<Windows>(setup.dialogs, tables);
        if (untilTablesInUse)
            windows->waitForTables();
        state.PauseTiming();
        windows.reset();
        state.ResumeTiming();
    }
    if (!messagesExpected)
        failOnMessages(state, setup.dialogs, before);
}

// The load command with a big inventory: the list fill is what it costs
// beyond the format core's load of the same file.
void loadCommand(benchmark::State& state, Setup& setup, const fs::path& save)
{
    Windows windows(setup.dialogs, setup.bigTables);
    windows.waitForTables();
    const int before = setup.dialogs.messages;
    for (auto _ : state)
        windows.load(setup.dialogs, save);
    failOnMessages(state, setup.dialogs, before);
}

void coreLoad(benchmark::State& state, const fs::path& save)
{
    for (auto _ : state) {
        savefile::OpenResult opened = savefile::OpenSaveFile(save);
        benchmark::DoNotOptimize(savefile::ReadSaveBody(*opened.document));
    }
}

void switchAoYiMember(benchmark::State& state, Setup& setup)
{
    Windows windows(setup.dialogs, setup.bigTables);
    windows.waitForTables();
    windows.load(setup.dialogs, setup.aoYi500);
    auto* pages = windows.form1->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    pages->setCurrentWidget(windows.form1->findChild<QWidget*>(QStringLiteral("TabSheet4")));
    QCoreApplication::processEvents();
    auto* members = windows.form1->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    const int before = setup.dialogs.messages;
    int member = 0;
    for (auto _ : state) {
        // As the user picks the next member from the list.
        member = (member + 1) % savefile::PartySize;
        members->setCurrentIndex(member);
        emit members->activated(member);
        QCoreApplication::processEvents();
    }
    failOnMessages(state, setup.dialogs, before);
}

// The first opening of the item editor's item selector with a big table:
// the selector measures its entries for the pop-up's width then, rather than
// at start-up.
void openItemSelector(benchmark::State& state, Setup& setup)
{
    const int before = setup.dialogs.messages;
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = std::make_unique<Windows>(setup.dialogs, setup.bigTables);
        windows->waitForTables();
        windows->form2->openForAdd();
        QCoreApplication::processEvents();
        auto* selector = windows->form2->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        state.ResumeTiming();
        selector->showPopup();
        QCoreApplication::processEvents();
        state.PauseTiming();
        selector->hidePopup();
        windows.reset();
        state.ResumeTiming();
    }
    failOnMessages(state, setup.dialogs, before);
}

// Typing into the item selector of the item editor with a big table: each
// iteration is one keystroke of a cycle that narrows the list step by step
// and widens it again, until the list has been laid out anew. The slowest
// keystroke is kept as well, since every one of them must be quick.
double slowestFilterKeystroke = 0;

void filterItemSelector(benchmark::State& state, Setup& setup)
{
    Windows windows(setup.dialogs, setup.bigTables);
    windows.waitForTables();
    windows.form2->openForAdd();
    QCoreApplication::processEvents();
    auto* selector = windows.form2->findChild<ui::EntrySelector*>(QStringLiteral("ComboBox1"));
    selector->setFocus();
    selector->find(QString());
    QCoreApplication::processEvents();
    auto* findEdit = selector->findChild<QLineEdit*>(QStringLiteral("FindEdit"));
    const int before = setup.dialogs.messages;
    const QString typed = QStringLiteral("剑1999");
    std::size_t step = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Type the next character, or take one back once all are typed.
        const std::size_t length = static_cast<std::size_t>(typed.size());
        const bool adding = step % (2 * length) < length;
        if (adding) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                            typed.at(findEdit->text().size()));
            QApplication::sendEvent(findEdit, &press);
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QApplication::sendEvent(findEdit, &press);
        }
        ++step;
        QCoreApplication::processEvents();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        slowestFilterKeystroke = std::max(slowestFilterKeystroke, took.count());
    }
    if (!selector->isFinding())
        state.SkipWithError("the item selector is not finding");
    failOnMessages(state, setup.dialogs, before);
}

// An import of many items into a loaded save, until the item list has
// painted: the rows go into the list at once, not one by one. The undo that
// takes them out again between iterations is not timed.
constexpr std::size_t ImportedItems = 200000;

void importItems(benchmark::State& state, Setup& setup)
{
    Windows windows(setup.dialogs, setup.bigTables);
    windows.waitForTables();
    windows.load(setup.dialogs, setup.aoYi500);
    ui::SaveEditor& editor = windows.form1->editor();
    // Equipment (ids below the goods), which an inventory may hold many times.
    fixture::BodyPlan many = fixture::SampleBody();
    many.Items.clear();
    for (std::uint32_t i = 0; i < ImportedItems; ++i)
        many.Items.push_back(fixture::MakeItem(i + 1, 1 + i % 700, 1));
    savefile::SaveDocument source;
    source.SaveBody = fixture::BuildBody(many);
    savefile::ReadSaveBody(source);
    const refdata::ReferenceTables tables;
    const savefile::ImportPlan plan =
        savefile::PlanImport(*editor.document(), savefile::ExportItems(source, tables), tables);
    if (plan.Items.size() != ImportedItems)
        state.SkipWithError("the import plan does not add every item");
    const int before = setup.dialogs.messages;
    for (auto _ : state) {
        editor.importRecords(plan);
        QCoreApplication::processEvents();
        state.PauseTiming();
        editor.undoStack().undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    failOnMessages(state, setup.dialogs, before);
}

// A folder of saves with small bodies and the game's thumbnails beside
// them, each a picture of its own.
constexpr int SlotCount = 100;

void writeSlots(const fs::path& folder)
{
    fs::create_directories(folder);
    const fixture::Bytes body = fixture::BuildBody(fixture::SampleBody());
    for (int i = 0; i < SlotCount; ++i) {
        const fs::path path = folder / ("slot" + std::to_string(i) + ".sav");
        fixture::WriteFileBytes(path,
                                fixture::BuildSaveFile({1000 * i, 1 + (i * 37) % 500, {2013, 9, 6}}, body));
        QImage thumbnail(160, 120, QImage::Format_RGB32);
        thumbnail.fill(QColor::fromHsv((i * 7) % 360, 160, 200));
        thumbnail.save(ui::fromPath(savefile::ThumbnailPath(path)), "PNG");
    }
}

// The list of saves on the folder, until the window has painted with every
// save in its rows (the view sizes its columns to the contents of every
// row).
void slotBrowser(benchmark::State& state, Setup& setup, const ui::GameTables& tables)
{
    for (auto _ : state) {
        auto browser = std::make_unique<ui::SlotBrowser>(tables, nullptr);
        browser->showFolders({setup.slots100});
        browser->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (browser->findChild<QTableView*>(QStringLiteral("SlotList"))->model()->rowCount() != SlotCount)
            state.SkipWithError("the list does not show every save");
        browser.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// What the list reads of the same files: each save's header and its whole
// picture.
void slotHeaders(benchmark::State& state, Setup& setup)
{
    for (auto _ : state) {
        for (int i = 0; i < SlotCount; ++i) {
            const fs::path path = setup.slots100 / ("slot" + std::to_string(i) + ".sav");
            benchmark::DoNotOptimize(savefile::ReadSlotHeader(path));
            QImageReader reader(ui::fromPath(savefile::ThumbnailPath(path)));
            benchmark::DoNotOptimize(reader.read());
        }
    }
}

void registerBenchmarks(Setup& setup, const ui::GameTables& slotTables)
{
    using benchmark::kMillisecond;
    benchmark::RegisterBenchmark("startup/empty", startUp, std::ref(setup), setup.emptyTables, true, false)
        ->Unit(kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("startup/big", startUp, std::ref(setup), setup.bigTables, false, false)
        ->Unit(kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("startup-tables-in-use/empty", startUp, std::ref(setup), setup.emptyTables,
                                 true, true)
        ->Unit(kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("startup-tables-in-use/big", startUp, std::ref(setup), setup.bigTables,
                                 false, true)
        ->Unit(kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("item-selector-popup/big", openItemSelector, std::ref(setup))
        ->Unit(kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("filter-item-selector/big", filterItemSelector, std::ref(setup))
        ->Unit(kMillisecond)
        ->Iterations(60);
    for (const auto& [label, save] :
         {std::pair{"5000", setup.items5000}, std::pair{"50000", setup.items50000}}) {
        benchmark::RegisterBenchmark((std::string("load-command/") + label).c_str(), loadCommand,
                                     std::ref(setup), save)
            ->Unit(kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark((std::string("core-load/") + label).c_str(), coreLoad, save)
            ->Unit(kMillisecond)
            ->Iterations(3);
    }
    benchmark::RegisterBenchmark("aoyi-switch/500", switchAoYiMember, std::ref(setup))
        ->Unit(kMillisecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark("import-items/200000", importItems, std::ref(setup))
        ->Unit(kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("slot-browser/100", slotBrowser, std::ref(setup), std::cref(slotTables))
        ->Unit(kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("slot-headers/100", slotHeaders, std::ref(setup))
        ->Unit(kMillisecond)
        ->Iterations(10);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    if (!bench::InitialiseBenchmarks(std::vector<char*>(argv, argv + argc), 5))
        return 1;

    Setup setup;
    // The loads keep their folder in settings of their own, not the user's.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ui::fromPath(setup.folder / "settings"));
    setup.bigTables = setup.folder / "big";
    setup.emptyTables = setup.folder / "empty";
    writeTables(setup.bigTables, BigTable);
    writeTables(setup.emptyTables, 0);
    setup.items5000 = writeSave(setup.folder.path(), "items5000", 5000, 5);
    setup.items50000 = writeSave(setup.folder.path(), "items50000", 50000, 5);
    setup.aoYi500 = writeSave(setup.folder.path(), "aoyi500", 50, 500);
    setup.slots100 = setup.folder / "slots";
    writeSlots(setup.slots100);
    // The list of saves names each place from a map table as big as the
    // others.
    ui::GameTables slotTables(setup.bigTables);
    slotTables.load(setup.bigTables, ui::GameTables::Origin::GameFolder);
    registerBenchmarks(setup, slotTables);

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ms = [&reporter](const std::string& name) { return reporter.fastestCpu(name) * 1e3; };
    std::printf("\n");
    std::printf(
        "startup empty tables: %.1f ms, %zu-entry tables: %.1f ms (window shown, tables maybe still read)\n",
        ms("startup/empty"), BigTable, ms("startup/big"));
    // Wall-clock time: the worker's reading is no CPU time of the GUI
    // thread, which sleeps while it waits.
    const auto wall = [&reporter](const std::string& name) { return reporter.fastestReal(name) * 1e3; };
    std::printf(
        "startup until the tables are in use (wall clock): empty tables %.1f ms, %zu-entry tables %.1f ms\n",
        wall("startup-tables-in-use/empty"), BigTable, wall("startup-tables-in-use/big"));
    for (const char* count : {"5000", "50000"}) {
        const double command = ms(std::string("load-command/") + count);
        const double core = ms(std::string("core-load/") + count);
        std::printf("fill ListView1 %s items: %.1f ms (load command %.1f ms less the core's load %.1f ms)\n",
                    count, command - core, command, core);
    }
    std::printf("switch AoYi member 500 AoYi: %.1f ms\n", ms("aoyi-switch/500"));
    std::printf("import %zu items into ListView1: %.1f ms\n", ImportedItems, ms("import-items/200000"));
    std::printf("first opening of the item selector, %zu entries: %.1f ms\n", BigTable,
                ms("item-selector-popup/big"));
    std::printf("filter ItemSelector %zu entries: %.1f ms (slowest keystroke %.1f ms)\n", BigTable,
                ms("filter-item-selector/big"), slowestFilterKeystroke);
    // Wall clock: reading the files is mostly the system's time.
    const double browserTime = wall("slot-browser/100");
    std::printf("slot browser %d saves: %.1f ms (headers and pictures alone %.1f ms)\n", SlotCount,
                browserTime, wall("slot-headers/100"));
    const double empty = ms("startup/empty");
    if (empty > 0)
        std::printf("ratio startup big/empty: %.2f\n", ms("startup/big") / empty);
    if (wall("slot-headers/100") > 0)
        std::printf("ratio slot browser/headers and pictures %d saves: %.2f\n", SlotCount,
                    browserTime / wall("slot-headers/100"));
    if (wall("startup/empty") > 0)
        std::printf("ratio startup big/empty (wall clock): %.2f\n",
                    wall("startup/big") / wall("startup/empty"));
    return 0;
}
