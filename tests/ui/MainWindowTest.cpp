// The main window: start-up, the load command and its failures, the
// save-information page and the money box, the save command, the maker's
// link.
#include "WindowFixture.h"

#include "savefile/Container.h"
#include "savefile/Sections.h"
#include "ui/Version.h"
#include "ui/platform/MakerInfo.h"
#include "ui/platform/QtConversions.h"
#include "ui/platform/QtPlatformDialogs.h"
#include "ui/platform/Settings.h"
#include "ui/text/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QEnterEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <string>
#include <utility>

using namespace windowtest;
namespace fs = std::filesystem;
using fixture::Bytes;

namespace {

// A save's permissions: read-only (on Windows the read-only attribute), and
// writable again.
constexpr fs::perms ReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// Adds the owner's right to write to ReadOnly: in octal 0444 becomes 0644.
constexpr fs::perms Writable = ReadOnly | fs::perms::owner_write;

// The ways a load can come to nothing, roughly in the order in which a load would meet them: no
// name, no file, then a file that fails at its header, its packed data or its contents.
enum class LoadFault
{
    Cancelled,
    Missing,
    // A folder stands where the save should be, so the name exists but cannot be read as a file.
    Folder,
    TooShort,
    // The file ends right after a whole header, with no packed data behind it.
    HeaderOnly,
    BadTrailer,
    // The packing is sound but what comes out is not a save's body, which the load reports with a
    // different message from damaged packing.
    MalformedBody,
};

// How a save reaches the load: the open dialog, a drop on the window, or the
// command line.
enum class Route
{
    Dialog,
    Drop,
    Argument,
};

// What stands at the save's path when the save command tries to write there.
enum class SaveObstacle
{
    None,
    Folder,
    ReadOnly,
};

// A snapshot of all edit boxes under form, taken before and after a step to show that nothing
// moved. Each entry reads like "Edit25=222", so a mismatch names its box.
QStringList editTexts(const QWidget* form)
{
    QStringList texts;
    for (const QLineEdit* edit : form->findChildren<QLineEdit*>())
        texts << edit->objectName() + QLatin1Char('=') + edit->text();
    return texts;
}

} // namespace

// QTest columns and QFETCH carry these enums as meta types, which a declaration outside the
// unnamed namespace makes known.
Q_DECLARE_METATYPE(LoadFault)
Q_DECLARE_METATYPE(SaveObstacle)
Q_DECLARE_METATYPE(Route)

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test row gets a window of its own, so messages, questions and loaded saves from one row
    // cannot reach the next.
    void init() { w = std::make_unique<Window>(); }
    void cleanup() { w.reset(); }

    void startsWithNothingLoaded();
    void tableErrorAtStartIsShownAndStartGoesOn();
    void firstLoadFillsEveryPage();
    void failedLoadChangesNothing_data();
    void failedLoadChangesNothing();
    void dropAndArgumentLoadTheSave_data();
    void dropAndArgumentLoadTheSave();
    void dropWithUnsavedEditsAsksFirst();
    void severalFilesLoadTheFirstAndSaySo();
    void dragWithoutFilesIsRefused();
    void openDialogStartsInTheLastSaveFolder();
    void saveWithoutThumbnailStillLoads_data();
    void saveWithoutThumbnailStillLoads();
    void laterLoadShowsTheSaveWholeAndChangesNothing();
    void moneyWritesThroughAndWarnsWhenLeftEmpty();
    void focusGoingToAnotherWindowIsNoLeaving();
    void switchingPagesWithAnEmptyBoxReturnsToIt();
    void saveConfirmsOnlyAfterWriting_data();
    void saveConfirmsOnlyAfterWriting();
    void savingTwiceWritesEveryEdit();
    void linkLabelOpensTheMakersAddress();

private:
    // Writes a save into the window's own folder and returns its path for loading. A test that is
    // not about the thumbnail keeps the default, as a save without one makes the load show a
    // message.
    fs::path writeSave(const char* name, const fixture::HeaderPlan& header = {},
                       const fixture::BodyPlan& body = fixture::SampleBody(), bool withThumbnail = true)
    {
        const fs::path path = w->dir / name;
        WriteSave(path, header, body, withThumbnail);
        return path;
    }
    // The caption as the window shows it, with the modified mark.
    QString caption() const
    {
        // Qt keeps the "[*]" placeholder in windowTitle() and replaces it when drawing. Doing the
        // same here turns "a.sav[*]" into "a.sav*" for an edited save and into "a.sav" otherwise.
        return w->form->windowTitle().replace(QStringLiteral("[*]"),
                                              w->form->isWindowModified() ? QStringLiteral("*") : QString());
    }
    // A failing QVERIFY in here returns from this helper alone and the test runs on, so callers
    // still check what was loaded or said.
    void loadBy(Route route, const fs::path& path)
    {
        switch (route) {
        case Route::Dialog:
            w->load(path);
            break;
        case Route::Drop:
            QVERIFY(w->drop({path}));
            break;
        case Route::Argument:
            w->form->openSaves({ui::fromPath(path)});
            break;
        }
    }

    // Made by init() and dropped by cleanup(), so it is set while a test runs and null between
    // tests.
    std::unique_ptr<Window> w;
};

// Pins down the state before any load: a bare caption, a disabled save button, a read-only money
// box and pages that can be looked at but not used.
void MainWindowTest::startsWithNothingLoaded()
{
    QCOMPARE(caption(), QString::fromUtf8(ui::CaptionPrefix));
    QVERIFY(!w->child<QPushButton>("Button2")->isEnabled());
    QVERIFY(w->child<QLineEdit>("Edit25")->isReadOnly());
    QCOMPARE(w->child<QLabel>("Panel1")->text(), QStringLiteral("尚未载入存档"));
    // The reference tables do not depend on a save: the two maps are there before one is loaded.
    QCOMPARE(w->form->tables().MapInfo.size(), std::size_t{2});

    auto* tabs = w->child<QTabWidget>("PageControl1");
    QCOMPARE(tabs->currentWidget(), w->child<QWidget>("TabSheet3"));
    for (const char* page : {"TabSheet1", "TabSheet2", "TabSheet4"}) {
        // A disabled page can be shown, but takes no input.
        w->showPage(page);
        QCOMPARE(tabs->currentWidget(), w->child<QWidget>(page));
        QVERIFY(!tabs->currentWidget()->isEnabled());
    }
    QVERIFY(!w->child<QLineEdit>("Edit3")->isEnabled());

    // Clicking the disabled save button has to do nothing at all: no message, and still no
    // document.
    w->click("Button2");
    QVERIFY(w->dialogs.messages.isEmpty());
    QCOMPARE(w->form->document(), nullptr);
}

void MainWindowTest::tableErrorAtStartIsShownAndStartGoesOn()
{
    // This test builds its own data folder, dialogs and form, because the faulty table must be in
    // place before a form starts to read; the window from init() already has its tables.
    fixture::TempDir dir;
    WriteGameData(dir / "GameData");
    // The second line has two fields instead of three. The third is correct again, which lets the
    // test see that reading stops and does not skip ahead.
    WriteTextFile(dir / "GameData" / "ItemInfo.dat", "101|试剑|一把剑\n102|试刀\n103|试枪|一杆枪\n");
    ScriptedDialogs dialogs;
    ui::TForm1 form(dialogs, dir / "GameData");
    // The checks below need the reading of the tables to be over, with any message about it shown.
    form.waitForTables();

    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages[0].title, QStringLiteral("Tamsoril"));
    QCOMPARE(dialogs.messages[0].icon, QMessageBox::Critical);
    QCOMPARE(dialogs.messages[0].text,
             QStringLiteral("参考表文件 %1 的第 2 行只有 2 项，应有 3 项。")
                 .arg(QDir::toNativeSeparators(ui::fromPath(dir / "GameData" / "ItemInfo.dat"))));
    // The table holds what was read, up to the bad line; the lines after it
    // are not read.
    QCOMPARE(form.tables().ItemInfo.size(), std::size_t{2});
    QCOMPARE(form.tables().ItemInfo[1].Name, std::string("试刀"));
    // One bad table also ends the reading of the others, so these two stay empty.
    QVERIFY(form.tables().MapInfo.empty() && form.tables().SkillInfo.empty());
    // A save can still be loaded; the table error does not lock the window.
    QVERIFY(form.findChild<QPushButton*>("Button1")->isEnabled());
}

void MainWindowTest::firstLoadFillsEveryPage()
{
    // The header's values come back in three boxes below: 12345 as the money, 7 as the name of a
    // location, and the date as "2013-9-6", without leading zeros.
    const fs::path path = writeSave("s01.sav", {12345, 7, {2013, 9, 6}});
    // Another page is brought to the front first, so that the last check on the pages shows the
    // load itself returning to TabSheet3.
    w->showPage("TabSheet1");
    w->load(path);

    QVERIFY(w->dialogs.messages.isEmpty());
    // The form's document is compared with one read from the same file apart from the form.
    QVERIFY(SameContent(*w->form->document(), ReadDocument(path)));
    QCOMPARE(caption(), QString::fromUtf8(ui::CaptionPrefix) + QStringLiteral(" - s01.sav"));
    QCOMPARE(w->child<QLineEdit>("Edit23")->text(), QString::fromUtf8(SampleLocationName));
    QCOMPARE(w->child<QLineEdit>("Edit24")->text(), QStringLiteral("2013-9-6"));
    QCOMPARE(w->child<QLineEdit>("Edit25")->text(), QStringLiteral("12345"));
    QVERIFY(!w->child<QLineEdit>("Edit25")->isReadOnly());
    QVERIFY(!w->child<QLabel>("Image1")->pixmap().isNull());
    QVERIFY(w->child<QPushButton>("Button2")->isEnabled());
    for (const char* page : {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"})
        QVERIFY2(w->child<QWidget>(page)->isEnabled(), page);
    QCOMPARE(w->child<QTabWidget>("PageControl1")->currentWidget(), w->child<QWidget>("TabSheet3"));

    auto* members = w->child<QComboBox>("ComboBox1");
    QCOMPARE(members->count(), 5);
    // Entries are numbered from 1 while the list counts from 0, so item 4 begins with "5.".
    QCOMPARE(members->itemText(0), QStringLiteral("1.凤天凌 (凤天凌)"));
    QCOMPARE(members->itemText(4), QStringLiteral("5.姬亭 (姬亭)"));
    QCOMPARE(members->currentIndex(), 0);
    // Member 0 of the sample: fixture::MakeRole(0).
    QCOMPARE(w->child<QLineEdit>("Edit1")->text(), QStringLiteral("凤天凌"));
    QCOMPARE(w->child<QLineEdit>("Edit2")->text(), QStringLiteral("20"));
    QCOMPARE(w->child<QLineEdit>("Edit3")->text(), QStringLiteral("900"));
    QCOMPARE(w->child<QLineEdit>("Edit4")->text(), QStringLiteral("1000"));
    QCOMPARE(w->child<QLineEdit>("Edit19")->text(), QStringLiteral("700"));
    QCOMPARE(w->child<QLineEdit>("Edit20")->text(), QStringLiteral("30000"));
    QVERIFY(w->child<QCheckBox>("CheckBox1")->isChecked());
    QVERIFY(!w->child<QCheckBox>("CheckBox2")->isChecked());
}

// Crosses the three routes with the faults. The dialog gives seven rows, as it alone can be
// cancelled, and the other two give six each, 19 in all. An empty message column means that no box
// may appear.
void MainWindowTest::failedLoadChangesNothing_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<LoadFault>("fault");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    const QString none;
    // A file dropped or named on the command line gives the load command's
    // messages.
    const std::pair<const char*, Route> routes[] = {
        {"", Route::Dialog}, {"drop: ", Route::Drop}, {"argument: ", Route::Argument}};
    for (const auto& [prefix, route] : routes) {
        // Starts a row with its prefixed name, such as "drop: a folder", and its route already
        // filled in. It returns the row by reference so that the caller can stream the other three
        // columns.
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow((prefix + std::string(name)).c_str()) << route;
        };
        if (route == Route::Dialog)
            row("cancelled") << LoadFault::Cancelled << none << none;
        // The open dialog's typed name of no file is passed over; a name
        // given otherwise is said to be no file ("%1": its path).
        if (route == Route::Dialog) {
            row("no such file") << LoadFault::Missing << none << none;
            row("cannot be opened") << LoadFault::Folder << "错误"
                                    << "打开存档失败！";
        } else {
            // The "%1" is left standing in the table, because the path lies in a folder that
            // exists only once the test runs; the test puts it in.
            row("no such file") << LoadFault::Missing << "错误"
                                << "找不到存档文件：%1";
            row("a folder") << LoadFault::Folder << "错误"
                            << "%1 是文件夹，不是存档文件。";
        }
        // The save format's own text, after what it means for the player.
        const QString tooShort =
            QStringLiteral("该文件比存档的文件头还短：它不是游戏的存档，或已被截断。\nStream read error");
        const QString corrupt =
            QStringLiteral("存档中压缩的数据已损坏，或该文件不是游戏的存档。\nData error");
        row("shorter than the header") << LoadFault::TooShort << "Tamsoril" << tooShort;
        row("header only") << LoadFault::HeaderOnly << "Tamsoril" << corrupt;
        row("trailer does not match") << LoadFault::BadTrailer << "Tamsoril" << corrupt;
        row("malformed body") << LoadFault::MalformedBody << "错误"
                              << QString::fromUtf8(ui::MalformedBodyMessage);
    }
}

// Loads and edits a good save, tries to load a bad one, and expects the document, every edit box
// and the caption to be as they were just before the attempt.
void MainWindowTest::failedLoadChangesNothing()
{
    QFETCH(Route, route);
    QFETCH(LoadFault, fault);
    QFETCH(QString, title);
    QFETCH(QString, message);

    const fs::path loaded = writeSave("a.sav", {111, 7, {2001, 2, 3}});
    w->load(loaded);
    w->type("Edit25", "222");
    // A copy, taken after the edit, so it holds 222 and not the 111 on disk.
    const savefile::SaveDocument before = *w->form->document();
    const QStringList textsBefore = editTexts(w->form.get());
    const QString captionBefore = caption();

    // The edit is let go when asked; the load fails all the same.
    w->dialogs.answers << QMessageBox::Discard;
    const fs::path bad = w->dir / "bad.sav";
    // Its money, location and date all differ from the loaded save's, so any part of a bad file
    // that slipped through would show.
    const Bytes good =
        fixture::BuildSaveFile({999, 8, {2020, 1, 1}}, fixture::BuildBody(fixture::SampleBody()));
    switch (fault) {
    case LoadFault::Cancelled:
        // An empty name is what the dialog returns when it is cancelled.
        w->dialogs.fileNames << QString();
        w->click("Button1");
        break;
    case LoadFault::Missing:
        // Nothing is created at the path, which is the fault itself.
        break;
    case LoadFault::Folder:
        fs::create_directory(bad);
        break;
    case LoadFault::TooShort:
        // One byte short of a header, the longest file that still has to count as too short.
        fixture::WriteFileBytes(bad, Bytes(good.begin(), good.begin() + savefile::SaveHeaderSize - 1));
        break;
    case LoadFault::HeaderOnly:
        // Exactly one header, one byte more than the case above: it passes the length check and
        // fails at the data.
        fixture::WriteFileBytes(bad, Bytes(good.begin(), good.begin() + savefile::SaveHeaderSize));
        break;
    case LoadFault::BadTrailer: {
        Bytes corrupt = good;
        // Flips one bit in the eighth byte from the end. The length and the header stay right, so
        // the damage comes to light only when the data is unpacked.
        corrupt[corrupt.size() - 8] ^= 0x01;
        fixture::WriteFileBytes(bad, corrupt);
        break;
    }
    case LoadFault::MalformedBody:
        // The 600 bytes are packed like a real body, so unpacking succeeds and the fault is met
        // when the contents are read.
        fixture::WriteFileBytes(bad, fixture::BuildSaveFile({}, fixture::OpaqueBytes(600, 1)));
        break;
    }
    // The cancelled case has already clicked the load button above, with its empty answer queued.
    if (fault != LoadFault::Cancelled)
        loadBy(route, bad);

    if (message.isEmpty()) {
        QVERIFY(w->dialogs.messages.isEmpty());
    } else {
        QCOMPARE(w->dialogs.messages.size(), 1);
        const RecordedMessage& shown = w->dialogs.messages[0];
        QCOMPARE(shown.owner, w->form.get());
        QCOMPARE(shown.title, title);
        QCOMPARE(shown.icon, QMessageBox::Critical);
        // replace() leaves a message without "%1" as it is, where arg() would warn about a missing
        // place marker.
        QCOMPARE(shown.text,
                 QString(message).replace(QStringLiteral("%1"), QDir::toNativeSeparators(ui::fromPath(bad))));
    }
    QVERIFY(SameContent(*w->form->document(), before));
    // 222 is the edit; 111 would mean that the old save was read again, 999 that the bad file got
    // in.
    QCOMPARE(w->form->document()->Money, 222);
    QCOMPARE(editTexts(w->form.get()), textsBefore);
    // The caption still has its modified mark: answering Discard does not drop the edit when the
    // new save fails to load.
    QCOMPARE(caption(), captionBefore);
}

void MainWindowTest::dropAndArgumentLoadTheSave_data()
{
    QTest::addColumn<Route>("route");
    QTest::newRow("drop") << Route::Drop;
    QTest::newRow("argument") << Route::Argument;
}

void MainWindowTest::dropAndArgumentLoadTheSave()
{
    QFETCH(Route, route);
    // A folder name with Chinese characters and a space tests that the path survives its way
    // through the drop and through the argument.
    fs::create_directory(w->dir / "存档 一");
    const fs::path path = w->dir / "存档 一" / "s01.sav";
    WriteSave(path, {12345, 7, {2013, 9, 6}}, fixture::SampleBody());
    loadBy(route, path);

    QVERIFY(w->dialogs.messages.isEmpty());
    // Comparing with a separate reading of the file shows that these routes load the same content
    // as the dialog does.
    QVERIFY(SameContent(*w->form->document(), ReadDocument(path)));
    QCOMPARE(caption(), QStringLiteral("TamsorilV1.2.4 - s01.sav"));
    QCOMPARE(w->child<QLineEdit>("Edit25")->text(), QStringLiteral("12345"));
    QVERIFY(!w->child<QLabel>("Image1")->pixmap().isNull());
    QVERIFY(w->child<QWidget>("TabSheet2")->isEnabled());
}

void MainWindowTest::dropWithUnsavedEditsAsksFirst()
{
    const fs::path loaded = writeSave("a.sav", {111, 7, {2001, 2, 3}});
    const fs::path other = writeSave("b.sav", {333, 7, {2002, 2, 2}});
    w->load(loaded);
    w->type("Edit25", "222");

    // Cancel (the default, with no answer queued) keeps the edited save.
    QVERIFY(w->drop({other}));
    // drop() came back true although nothing was loaded: it tells that the window took the drop,
    // not what became of it.
    QCOMPARE(w->dialogs.questions.size(), 1);
    QCOMPARE(w->dialogs.questions[0].text, QStringLiteral("存档已修改，是否保存？"));
    // 222 is the edit; 333 would mean that the dropped save had replaced it without consent.
    QCOMPARE(w->form->document()->Money, 222);
    QCOMPARE(caption(), QStringLiteral("TamsorilV1.2.4 - a.sav*"));

    // Discard lets the edit go and loads the dropped save; a.sav is unchanged.
    w->dialogs.answers << QMessageBox::Discard;
    // The same drop again. The first answer left the edit unsaved, so the question is put a second
    // time.
    QVERIFY(w->drop({other}));
    QCOMPARE(w->dialogs.questions.size(), 2);
    QCOMPARE(w->form->document()->Money, 333);
    QCOMPARE(caption(), QStringLiteral("TamsorilV1.2.4 - b.sav"));
    // Read from disk: the discarded 222 was not written on the way.
    QCOMPARE(ReadDocument(loaded).Money, 111);
}

void MainWindowTest::severalFilesLoadTheFirstAndSaySo()
{
    const fs::path first = writeSave("first.sav", {1, 7, {2001, 1, 1}});
    const fs::path second = writeSave("second.sav", {2, 7, {2002, 2, 2}});
    // The third file does not exist. It is counted in the message all the same, and as it is not
    // opened there is no error about it.
    QVERIFY(w->drop({first, second, w->dir / "third.sav"}));

    QCOMPARE(w->dialogs.messages.size(), 1);
    const RecordedMessage& said = w->dialogs.messages[0];
    QCOMPARE(said.title, QStringLiteral("提示"));
    QCOMPARE(said.icon, QMessageBox::Information);
    QCOMPARE(said.text, QStringLiteral("一次只能载入一个存档：载入 first.sav（共 3 个文件）。"));
    QCOMPARE(caption(), QStringLiteral("TamsorilV1.2.4 - first.sav"));
    // Money 1 belongs to first.sav, the first in the list; second.sav would show 2.
    QCOMPARE(w->form->document()->Money, 1);
}

void MainWindowTest::dragWithoutFilesIsRefused()
{
    // Text alone, with no file addresses in it, is nothing that the window could load.
    QMimeData text;
    text.setText(QStringLiteral("12345"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->form.get(), &enter);
    // The event starts out not accepted, so this holds as long as the form does not accept it.
    QVERIFY(!enter.isAccepted());
    // A drop with an empty list of files is turned away too.
    QVERIFY(!w->drop({}));
    // Edit boxes take no drops of their own: a file dropped on one loads.
    QVERIFY(!w->child<QLineEdit>("Edit25")->acceptDrops());
    QCOMPARE(w->form->document(), nullptr);
}

void MainWindowTest::openDialogStartsInTheLastSaveFolder()
{
    // The real dialog: its folder is read when it shows, and it is closed.
    const auto folderShown = [this] {
        // Stays empty if no file dialog comes up, which the checks on the result then catch.
        QString shown;
        // Fires inside the dialog's own event loop, since chooseSaveFile() does not return while
        // the dialog is open.
        QTimer::singleShot(0, [&shown] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            shown = dialog->directory().absolutePath();
            dialog->reject();
        });
        ui::QtPlatformDialogs dialogs;
        if (!dialogs.chooseSaveFile(w->form.get()).isEmpty())
            return QStringLiteral("not cancelled");
        return shown;
    };
    // Where the dialog starts on a first run depends on the machine, so the test asks for no
    // particular folder here.
    const QString firstRun = folderShown();
    QVERIFY(!firstRun.isEmpty());

    fs::create_directory(w->dir / "存档 二");
    const fs::path path = w->dir / "存档 二" / "s02.sav";
    WriteSave(path, {}, fixture::SampleBody());
    // The save comes by drop, not through the dialog, so the folder has to be remembered by the
    // load and not by the dialog.
    loadBy(Route::Drop, path);
    // Both sides go through absolutePath(), so that two spellings of one folder do not count as
    // different.
    QCOMPARE(folderShown(), QDir(ui::fromPath(w->dir / "存档 二")).absolutePath());

    // A folder that is gone is not asked for: the dialog starts where it
    // would by itself.
    const QString gone = QDir(ui::fromPath(w->dir / "存档 二")).absolutePath();
    // The folder goes after it has been remembered, so the remembered value now points nowhere.
    fs::remove_all(w->dir / "存档 二");
    // The remembered folder is given out only while it exists; once it is gone the answer is
    // empty.
    QVERIFY(ui::LastSaveFolder().isEmpty());
    const QString shown = folderShown();
    QVERIFY(!shown.isEmpty() && shown != gone);
}

// The two ways to have no usable picture: no file at all, or a file of the right name with
// something else in it. Each has its own reason in the message.
void MainWindowTest::saveWithoutThumbnailStillLoads_data()
{
    QTest::addColumn<bool>("pictureFile");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no picture file") << false << "文件不存在。";
    QTest::newRow("not a picture") << true << "该文件不是图片。";
}

void MainWindowTest::saveWithoutThumbnailStillLoads()
{
    QFETCH(bool, pictureFile);
    QFETCH(QString, reason);
    // Location 8 has a different name from the 7 used in other tests, which the check of Edit23
    // below relies on.
    const fs::path bare = writeSave("bare.sav", {999, 8, {2022, 5, 4}}, fixture::SampleBody(), false);
    if (pictureFile)
        fixture::WriteFileBytes(w->dir / "bare.png", Bytes{'n', 'o', 't', ' ', 'P', 'N', 'G'});
    const fs::path pictured = writeSave("pictured.sav");
    auto* image = w->child<QLabel>("Image1");

    // A first load without a thumbnail makes the window usable all the same.
    w->load(bare);
    // One message about the picture, and everything after it shows that the load went through
    // regardless.
    QCOMPARE(w->dialogs.messages.size(), 1);
    QCOMPARE(w->dialogs.messages[0].title, QStringLiteral("Tamsoril"));
    QCOMPARE(w->dialogs.messages[0].icon, QMessageBox::Critical);
    QCOMPARE(w->dialogs.messages[0].text,
             QStringLiteral("无法载入缩略图 %1：%2")
                 .arg(QDir::toNativeSeparators(ui::fromPath(w->dir / "bare.png")), reason));
    QCOMPARE(caption(), QString::fromUtf8(ui::CaptionPrefix) + QStringLiteral(" - bare.sav"));
    QCOMPARE(w->child<QLineEdit>("Edit23")->text(), QString::fromUtf8(OtherLocationName));
    QCOMPARE(w->child<QLineEdit>("Edit24")->text(), QStringLiteral("2022-5-4"));
    QCOMPARE(w->child<QLineEdit>("Edit25")->text(), QStringLiteral("999"));
    QVERIFY(w->child<QPushButton>("Button2")->isEnabled());
    QVERIFY(w->child<QWidget>("TabSheet1")->isEnabled());
    QVERIFY(image->pixmap().isNull());
    QCOMPARE(w->child<QLabel>("Panel1")->text(), QStringLiteral("无缩略图"));

    // A save with a picture goes in between, so that an old picture left on show would be noticed
    // when bare.sav is loaded again.
    w->load(pictured);
    QVERIFY(!image->pixmap().isNull());
    // The picture of the save before does not stay.
    w->load(bare);
    QVERIFY(image->pixmap().isNull());
    QCOMPARE(w->form->document()->SavePath, bare);
    // One message for each of the two loads of bare.sav; pictured.sav adds none.
    QCOMPARE(w->dialogs.messages.size(), 2);
}

// Loads extreme values over an ordinary save, then saves without an edit. The boxes have to show
// the values whole, and the file must not change by a byte.
void MainWindowTest::laterLoadShowsTheSaveWholeAndChangesNothing()
{
    // Values that the boxes cannot take as typed text: ten digits, 2^31 and
    // more, a name longer than the name box's limit.
    fixture::BodyPlan body = fixture::SampleBody();
    // One character here and six in the given name make seven in the name box.
    body.Roles[0].Surname = "一";
    body.Roles[0].GivenName = "二三四五六七";
    // The largest unsigned 32-bit value; a signed conversion on the way would show it as -1.
    body.Roles[0].Data.Exp = 4294967295u;
    body.Roles[0].Data.Level = 2147483648u;
    // The check box can show on or off, but the field holds 2. Saving untouched has to keep the 2
    // and not turn it into a 1.
    body.Roles[0].Data.isJoin = 2;
    // The money is the largest signed 32-bit value, 99 is a location that the tables do not know,
    // and the date's first two numbers are at the ends of their range.
    const fixture::HeaderPlan header{2147483647, 99, {4294967295u, 0, 1}};
    const fs::path second = writeSave("second.sav", header, body);
    const Bytes secondBytes = fixture::ReadFileBytes(second);

    // An ordinary save first, so that anything left over from it would show after the second load.
    w->load(writeSave("first.sav"));
    w->load(second);

    QVERIFY(w->dialogs.messages.isEmpty());
    QVERIFY(SameContent(*w->form->document(), ReadDocument(second)));
    QCOMPARE(w->child<QLineEdit>("Edit1")->text(), QStringLiteral("一二三四五六七"));
    QCOMPARE(w->child<QLineEdit>("Edit2")->text(), QStringLiteral("2147483648"));
    QCOMPARE(w->child<QLineEdit>("Edit20")->text(), QStringLiteral("4294967295"));
    QCOMPARE(w->child<QLineEdit>("Edit25")->text(), QStringLiteral("2147483647"));
    QCOMPARE(w->child<QLineEdit>("Edit24")->text(), QStringLiteral("4294967295-0-1"));
    // An unknown location has no name; the name of the save before is not
    // this one's.
    QCOMPARE(w->child<QLineEdit>("Edit23")->text(), QString());

    w->click("Button2");
    QCOMPARE(w->dialogs.messages.size(), 1);
    // Equal bytes show that filling the boxes did not count as editing: nothing was cut to a box's
    // limit and written back.
    QCOMPARE(fixture::ReadFileBytes(second), secondBytes);
}

void MainWindowTest::moneyWritesThroughAndWarnsWhenLeftEmpty()
{
    w->load(writeSave("a.sav"));
    auto* money = w->child<QLineEdit>("Edit25");
    // The warning comes when the box is left, so it needs the focus before it can lose it.
    w->focus("Edit25");
    w->type("Edit25", "987");
    // The document follows the typing; the box does not have to be left first.
    QCOMPARE(w->form->document()->Money, 987);
    // At most nine digits can be typed, and nothing else.
    w->type("Edit25", "12a-345678901");
    // The 'a' and the '-' are refused, which leaves the eleven digits 12345678901; the limit of
    // nine cuts them to 123456789.
    QCOMPARE(money->text(), QStringLiteral("123456789"));
    QCOMPARE(w->form->document()->Money, 123456789);

    w->type("Edit25", "");
    // An empty box is no number, so the document keeps the last value that was, and nothing is
    // said until the box is left.
    QCOMPARE(w->form->document()->Money, 123456789);
    QVERIFY(w->dialogs.messages.isEmpty());
    w->focus("Edit23");
    QCOMPARE(w->dialogs.messages.size(), 1);
    const RecordedMessage& warning = w->dialogs.messages[0];
    QCOMPARE(warning.owner, w->form.get());
    QCOMPARE(warning.title, QStringLiteral("错误"));
    QCOMPARE(warning.icon, QMessageBox::Critical);
    QCOMPARE(warning.text, QStringLiteral("请填入数值！"));
    // After the warning the focus is back in the money box, so it cannot be left empty.
    QCOMPARE(QApplication::focusWidget(), money);
    // Moving the focus back is itself a change of focus. The queue is run to show that no second
    // warning follows from it.
    QCoreApplication::processEvents();
    QCOMPARE(w->dialogs.messages.size(), 1);

    // With a number in it the box can be left, and the count of messages stays at 1.
    w->type("Edit25", "5");
    w->focus("Edit23");
    QCOMPARE(w->dialogs.messages.size(), 1);
    QCOMPARE(w->form->document()->Money, 5);
}

// An empty box warns when the focus moves within its window, but not when the user turns to
// another window.
void MainWindowTest::focusGoingToAnotherWindowIsNoLeaving()
{
    w->load(writeSave("a.sav"));
    w->focus("Edit25");
    w->type("Edit25", "");

    QWidget other;
    auto* otherEdit = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    // Windows are activated by the system after the call has returned, so the test waits before it
    // moves the focus.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    otherEdit->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(w->dialogs.messages.isEmpty());

    w->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w->form.get()));
    // Coming back to the window puts the focus in the box that had it, still empty and still
    // without a warning.
    QCOMPARE(QApplication::focusWidget(), w->child<QLineEdit>("Edit25"));
    // A move inside the window does count as leaving, and now the warning appears, once.
    w->focus("Edit24");
    QCOMPARE(w->dialogs.messages.size(), 1);
}

void MainWindowTest::switchingPagesWithAnEmptyBoxReturnsToIt()
{
    w->load(writeSave("a.sav"));
    w->focus("Edit25");
    w->type("Edit25", "");
    auto* tabs = w->child<QTabWidget>("PageControl1");
    // Changing the page takes the focus from the empty box, much as a click into another box
    // would.
    tabs->setCurrentIndex(1);
    // Lets queued events run, so that page and focus are judged after they have settled.
    QCoreApplication::processEvents();

    QCOMPARE(w->dialogs.messages.size(), 1);
    QCOMPARE(w->dialogs.messages[0].text, QStringLiteral("请填入数值！"));
    QCOMPARE(tabs->currentWidget(), w->child<QWidget>("TabSheet3"));
    // The tab bar is checked apart from the page, as the marked tab and the page on show have to
    // agree after the return.
    QCOMPARE(tabs->tabBar()->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), w->child<QLineEdit>("Edit25"));
}

void MainWindowTest::saveConfirmsOnlyAfterWriting_data()
{
    QTest::addColumn<SaveObstacle>("obstacle");
    QTest::newRow("writable") << SaveObstacle::None;
    QTest::newRow("a folder took the save's place") << SaveObstacle::Folder;
    QTest::newRow("read-only save") << SaveObstacle::ReadOnly;
}

// Loads and edits a save, puts an obstacle in its place, and expects an error and no confirmation;
// once the obstacle is gone, the same edit has to be written without being typed again.
void MainWindowTest::saveConfirmsOnlyAfterWriting()
{
    QFETCH(SaveObstacle, obstacle);

    const fs::path path = writeSave("slot.sav", {100, 7, {2013, 9, 6}});
    w->load(path);
    w->type("Edit25", "4321");
    // Read before the obstacle is set up, since afterwards a folder may stand at this path. The
    // edit is not in these bytes, as it has not been saved yet.
    const Bytes original = fixture::ReadFileBytes(path);
    if (obstacle == SaveObstacle::Folder) {
        // The file has to go before a folder can take its name. Writing to a path that is a folder
        // fails whatever rights the user has.
        fs::remove(path);
        fs::create_directory(path);
    } else if (obstacle == SaveObstacle::ReadOnly) {
        fs::permissions(path, ReadOnly);
    }

    if (obstacle == SaveObstacle::ReadOnly) {
        // Tried as an unprivileged user in a child process: root may write a
        // read-only file.
        const int refused = windowtest::RunAsOrdinaryUser([&] {
            // Where this runs in a child process, the window's changes and messages stay there.
            // The lambda therefore judges them itself and hands back a number, 0 for the expected
            // error box and 1 for anything else.
            w->click("Button2");
            const auto& messages = w->dialogs.messages;
            return messages.size() == 1 && messages[0].owner == w->form.get() &&
                           messages[0].title == QStringLiteral("错误") &&
                           messages[0].icon == QMessageBox::Critical &&
                           messages[0].text == QStringLiteral("保存存档失败！")
                       ? 0
                       : 1;
        });
        QCOMPARE(refused, 0);
        // The refused attempt must not have shortened or emptied the old save.
        QCOMPARE(fixture::ReadFileBytes(path), original);
        // The save stays loaded and can be tried again. (On Windows the
        // refusal was shown in this process, so it is among the messages.)
        const qsizetype shown = w->dialogs.messages.size();
        fs::permissions(path, Writable);
        w->click("Button2");
        QCOMPARE(w->dialogs.messages.size(), shown + 1);
        QCOMPARE(w->dialogs.messages.last().text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("保存完成！"));
        // The edit was kept through the refusal and reaches the file at the second attempt.
        QCOMPARE(ReadDocument(path).Money, 4321);
        return;
    }

    // From here on the path is free or taken by a folder; the read-only case has returned above.
    w->click("Button2");
    QCOMPARE(w->dialogs.messages.size(), 1);
    const RecordedMessage& shown = w->dialogs.messages[0];
    QCOMPARE(shown.owner, w->form.get());
    if (obstacle == SaveObstacle::None) {
        QCOMPARE(shown.title, QStringLiteral("提示"));
        QCOMPARE(shown.icon, QMessageBox::Information);
        QCOMPARE(shown.text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("保存完成！"));
        // Read back from disk, as the confirmation by itself would not prove that the file was
        // written.
        QCOMPARE(ReadDocument(path).Money, 4321);
        return;
    }
    QCOMPARE(shown.title, QStringLiteral("错误"));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.text, QStringLiteral("保存存档失败！"));
    if (obstacle == SaveObstacle::ReadOnly)
        QCOMPARE(fixture::ReadFileBytes(path), original);

    // The save stays loaded and can be tried again.
    if (obstacle == SaveObstacle::Folder)
        fs::remove(path);
    else
        fs::permissions(path, Writable);
    // Nothing is typed before this second attempt, so the 4321 can come only from the document
    // still loaded.
    w->click("Button2");
    QCOMPARE(w->dialogs.messages.size(), 2);
    QCOMPARE(w->dialogs.messages[1].text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("保存完成！"));
    QCOMPARE(ReadDocument(path).Money, 4321);
}

// Two edits with a save after each. The second save has to carry both, so the first must still be
// in the document after it was written.
void MainWindowTest::savingTwiceWritesEveryEdit()
{
    const fs::path path = writeSave("slot.sav");
    w->load(path);
    w->type("Edit25", "1000");
    w->click("Button2");
    // The second edit is made on another page and goes into a member's record, not into the header
    // as the money does.
    w->showPage("TabSheet1");
    w->type("Edit20", "777");
    w->click("Button2");
    QCOMPARE(w->dialogs.messages.size(), 2);
    QCOMPARE(w->dialogs.messages[1].text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("保存完成！"));

    const savefile::SaveDocument written = ReadDocument(path);
    QCOMPARE(written.Money, 1000);
    // Edit20 belongs to the member selected after a load, which is the first.
    QCOMPARE(written.Roles[0].Exp, 777u);

    // Loading again shows the written values coming back through the boxes, not just through
    // ReadDocument().
    w->load(path);
    QCOMPARE(w->child<QLineEdit>("Edit25")->text(), QStringLiteral("1000"));
    QCOMPARE(w->child<QLineEdit>("Edit20")->text(), QStringLiteral("777"));
}

void MainWindowTest::linkLabelOpensTheMakersAddress()
{
    auto* link = w->child<QLabel>("Label27");
    // The label shows the address with a closing slash; the address opened by the click is
    // compared without it.
    QCOMPARE(link->text(), ui::MakerName() + " - " + ui::MakerUrl() + "/");
    // The text sets how far the label reaches, so a long name or address must not run past the
    // window's edge.
    QVERIFY(link->geometry().right() <= w->form->width());

    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // The events are sent straight to the label, so the test does not depend on where the real
    // pointer is.
    QApplication::sendEvent(link, &enter);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QVERIFY(link->font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    // Leaving has to undo both signs of a link, the colour and the underline.
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::black));
    QVERIFY(!link->font().underline());

    QTest::mouseClick(link, Qt::LeftButton);
    // The scripted dialogs record the address instead of opening a browser. One entry means that
    // one click opens it once.
    QCOMPARE(w->dialogs.openedUrls, QList<QUrl>{QUrl(ui::MakerUrl())});
}

WINDOW_TEST_MAIN(MainWindowTest)

#include "MainWindowTest.moc"
