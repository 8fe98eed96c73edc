// The save command on real files: the backup before the first overwrite of a
// loaded save and the pruning of old backups, a backup or a written file
// that fails, a save changed or deleted on disk after it was loaded, and
// hostile file names.
#include "WindowFixture.h"

#include "savefile/Backups.h"
#include "savefile/Container.h"
#include "savefile/SafeSave.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"

#include <QDateTime>
#include <QDir>
#include <QTest>

#include <algorithm>
#include <fstream>

using namespace windowtest;
namespace fs = std::filesystem;
using fixture::Bytes;

namespace {

// Drives the save command through a real window: each test writes a save into the fixture's
// folder, loads it, types a new money value and clicks the save button, then checks the bytes on
// disk, the names in the folder and the message boxes the fixture recorded. The window's clock
// returns the member now, so a test knows a backup's name in advance. A backup goes with the first
// successful save after a load, so a test that wants a further one has to load again. The
// written-save hook lives outside the window and is cleared after each test.
enum class SaveFault
{
    // A folder already stands at the path the backup would get, so the backup cannot be made and
    // the save has to stop there.
    BackupNameIsAFolder,
    // The new file is altered after it was written, so only reading it back can reveal the fault.
    WrittenFileDamaged,
};

// The files of folder whose names end in ".bak", in name order.
std::vector<fs::path> backupsIn(const fs::path& folder)
{
    // Returns bare file names, so the expected lists can be written without the test folder's
    // path.
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The length check comes first because the position size() - 4 would wrap around for a
        // shorter name. It also leaves out a file called just ".bak", and a name such as
        // "slot.sav.20200101-000000.bak.txt" fails the comparison.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bak") == 0)
            names.push_back(entry.path().filename());
    }
    // A directory iterator gives no fixed order, so the names are sorted before they can be
    // compared with a list.
    std::sort(names.begin(), names.end());
    return names;
}

// Lists whatever is in the folder, subfolders included. Comparing two such lists shows a leftover
// partial file or backup that a search for ".bak" alone could miss.
std::vector<fs::path> entriesOf(const fs::path& folder)
{
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

savefile::BackupTime backupTime(const QDateTime& time)
{
    // The order is year, month, day, hour, minute, second. Milliseconds are dropped, so two saves
    // within one second ask for the same backup name.
    return {time.date().year(), time.date().month(),  time.date().day(),
            time.time().hour(), time.time().minute(), time.time().second()};
}

} // namespace

// Lets the enum travel through the QVariant-based test table. The macro has to stand outside any
// namespace, and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(SaveFault)

class SaveSafetyTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        w = std::make_unique<Window>();
        now = QDateTime(QDate(2026, 12, 16), QTime(14, 15, 30));
        // The lambda captures this and reads now when it is called, so a test can move the time by
        // assigning to now without setting the clock again.
        w->form->setClock([this] { return now; });
    }
    void cleanup()
    {
        // A hook left by a test that stopped at a failed check would otherwise damage the files
        // written by the next one.
        savefile::SetWrittenSaveHook({});
        w.reset();
    }

    void firstSaveOfALoadBacksUpAndLaterOnesDoNot();
    void sixthBackupRemovesTheOldest();
    void backupsOfTheSameSecondKeepEachOther();
    void failedSaveLeavesTheOldSave_data();
    void failedSaveLeavesTheOldSave();
    void saveChangedOnDiskAsksFirst();
    void deletedSaveIsWrittenAnewSilently();
    void hostileNamesGetBackupsByTheSameRules_data();
    void hostileNamesGetBackupsByTheSameRules();

private:
    fs::path writeSave(const fs::path& name, std::int32_t money = 100)
    {
        const fs::path path = w->dir.path() / name;
        WriteSave(path, {money, 7, {2013, 9, 6}}, fixture::SampleBody());
        return path;
    }
    // Uses the value now has at the time of the call, not the time of an earlier save. Once a test
    // has moved now, the same call names a different backup.
    fs::path backupOf(const fs::path& save, unsigned long number = 1) const
    {
        return savefile::BackupPath(save, backupTime(now), number);
    }
    // Types a new money value and runs the save command.
    void editAndSave(const QString& money)
    {
        w->type("Edit25", money);
        w->click("Button2");
    }
    // Whether the last message box says text (a save's confirmation, on its
    // first line, before the line naming the backup).
    bool lastMessageIs(const char* text) const
    {
        // Checks for an empty list first, since last() must not be called on one. Only the text
        // before the first line break is compared, so this holds with or without a backup line.
        return !w->dialogs.messages.isEmpty() &&
               w->dialogs.messages.last().text.section(QLatin1Char('\n'), 0, 0) == QString::fromUtf8(text);
    }
    QString lastMessage() const { return w->dialogs.messages.isEmpty() ? QString() : w->dialogs.messages.last().text; }

    // Made anew by init for each test and each data row, so recorded messages and questions start
    // empty.
    std::unique_ptr<Window> w;
    QDateTime now;
};

void SaveSafetyTest::firstSaveOfALoadBacksUpAndLaterOnesDoNot()
{
    const fs::path path = writeSave("slot.sav");
    const Bytes original = fixture::ReadFileBytes(path);
    const Bytes thumbnail = fixture::ReadFileBytes(savefile::ThumbnailPath(path));
    w->load(path);
    editAndSave("4321");
    // The confirmation names the backup that the save made, and only then.
    QCOMPARE(lastMessage(), QStringLiteral("保存完成！\n原存档已备份为 ") +
                                QDir::toNativeSeparators(ui::fromPath(w->dir.path() / "slot.sav.20261216-141530.bak")));
    QCOMPARE(backupsIn(w->dir.path()), std::vector<fs::path>{"slot.sav.20261216-141530.bak"});
    QCOMPARE(fixture::ReadFileBytes(backupOf(path)), original);

    // A minute later a backup would get a name of its own, 20261216-141630, so the count of one
    // below proves that none was made rather than that one was overwritten.
    now = now.addSecs(60);
    editAndSave("4322");
    QCOMPARE(lastMessage(), QStringLiteral("保存完成！"));
    QCOMPARE(backupsIn(w->dir.path()).size(), std::size_t(1));
    QCOMPARE(ReadDocument(path).Money, 4322);

    // A load starts over: the file as this load found it is backed up.
    const Bytes secondWrite = fixture::ReadFileBytes(path);
    // The clock still stands at 14:16:30, which is why the second backup carries 141630 and why
    // backupOf(path) now means that one.
    w->load(path);
    editAndSave("4323");
    QVERIFY(lastMessageIs(ui::SaveDoneMessage));
    QCOMPARE(backupsIn(w->dir.path()),
             (std::vector<fs::path>{"slot.sav.20261216-141530.bak", "slot.sav.20261216-141630.bak"}));
    QCOMPARE(fixture::ReadFileBytes(backupOf(path)), secondWrite);
    QCOMPARE(fixture::ReadFileBytes(savefile::ThumbnailPath(path)), thumbnail);
    // The repeated saves wrote to the file on disk, yet none of them was taken for a change made
    // by somebody else.
    QVERIFY(w->dialogs.questions.isEmpty());
}

void SaveSafetyTest::sixthBackupRemovesTheOldest()
{
    const fs::path path = writeSave("slot.sav");
    // Files that only look alike are no backups of this save.
    const std::vector<fs::path> others = {"slot2.sav.20200101-000000.bak",
                                          "slot.sav.20200101-000000.bak.txt"};
    for (const fs::path& other : others)
        fixture::WriteFileBytes(w->dir.path() / other, {1});

    std::vector<fs::path> made;
    // Each round moves one day on, from 20261216-090000 to 20261221-090000, and loads again so
    // that its save makes a backup. The money runs from 1000 to 1005, so the contents differ too.
    for (int i = 0; i < 6; ++i) {
        now = QDateTime(QDate(2026, 12, 16 + i), QTime(9, 0, 0));
        w->load(path);
        const Bytes before = fixture::ReadFileBytes(path);
        editAndSave(QString::number(1000 + i));
        QVERIFY(lastMessageIs(ui::SaveDoneMessage));
        made.push_back(backupOf(path).filename());
        QCOMPARE(fixture::ReadFileBytes(backupOf(path)), before);
    }
    // Six were made and five are kept: made[0], of 16 December, is the one that has to be gone.
    // The ".bak" file of slot2.sav is in the list as well because backupsIn does not look at which
    // save a backup belongs to.
    std::vector<fs::path> expected(made.begin() + 1, made.end());
    expected.push_back(others[0]);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(backupsIn(w->dir.path()), expected);
    QVERIFY(fs::exists(w->dir.path() / others[1]));
    QVERIFY(fs::exists(savefile::ThumbnailPath(path)));
}

void SaveSafetyTest::backupsOfTheSameSecondKeepEachOther()
{
    const fs::path path = writeSave("slot.sav");
    const Bytes original = fixture::ReadFileBytes(path);
    w->load(path);
    editAndSave("1");
    const Bytes firstWrite = fixture::ReadFileBytes(path);
    w->load(path);
    editAndSave("2");
    QVERIFY(lastMessageIs(ui::SaveDoneMessage));
    // The numbered backup is the later one but sorts first, because '-' comes before '.' in the
    // character order.
    QCOMPARE(backupsIn(w->dir.path()),
             (std::vector<fs::path>{"slot.sav.20261216-141530-2.bak", "slot.sav.20261216-141530.bak"}));
    QCOMPARE(fixture::ReadFileBytes(backupOf(path)), original);
    QCOMPARE(fixture::ReadFileBytes(backupOf(path, 2)), firstWrite);
}

void SaveSafetyTest::failedSaveLeavesTheOldSave_data()
{
    QTest::addColumn<SaveFault>("fault");
    QTest::newRow("backup name taken by a folder") << SaveFault::BackupNameIsAFolder;
    QTest::newRow("written file damaged after the flush") << SaveFault::WrittenFileDamaged;
}

void SaveSafetyTest::failedSaveLeavesTheOldSave()
{
    QFETCH(SaveFault, fault);
    const fs::path path = writeSave("slot.sav");
    const Bytes original = fixture::ReadFileBytes(path);
    w->load(path);
    QString expected;
    if (fault == SaveFault::BackupNameIsAFolder) {
        // Created before entriesBefore is taken, so the folder itself belongs to the expected
        // listing.
        fs::create_directory(backupOf(path));
        expected = QString::fromUtf8(ui::BackupFailureMessage)
                       .arg(QDir::toNativeSeparators(ui::fromPath(backupOf(path))),
                            ui::translated(savefile::BackupTextOf(savefile::BackupStatus::NameTaken)));
    } else {
        // Damages the money in the written file on disk, as a failing disk
        // would, after it has been flushed and closed.
        savefile::SetWrittenSaveHook([](const fs::path& written) {
            // Opening for both in and out keeps the existing content, so one byte is overwritten
            // in place; out alone would empty the file. The stream closes at the end of the hook,
            // which puts the byte on disk before the save continues.
            std::fstream file(written, std::ios::binary | std::ios::in | std::ios::out);
            file.seekp(savefile::MoneyOffset);
            file.put('\x55');
        });
        expected = QString::fromUtf8(ui::SaveVerifyFailureMessage);
    }
    const std::vector<fs::path> entriesBefore = entriesOf(w->dir.path());

    editAndSave("4321");
    QCOMPARE(w->dialogs.messages.size(), qsizetype(1));
    QCOMPARE(w->dialogs.messages[0].owner, w->form.get());
    QCOMPARE(w->dialogs.messages[0].title, QStringLiteral("错误"));
    QCOMPARE(w->dialogs.messages[0].icon, QMessageBox::Critical);
    QCOMPARE(w->dialogs.messages[0].text, expected);
    QCOMPARE(fixture::ReadFileBytes(path), original);
    // The same names as before mean that neither a half-finished file nor a backup of the failed
    // attempt stays behind.
    QCOMPARE(entriesOf(w->dir.path()), entriesBefore);
    QVERIFY(w->form->isWindowModified());

    // Once the fault is gone, the same edits save.
    fs::remove(backupOf(path));
    savefile::SetWrittenSaveHook({});
    w->click("Button2");
    QVERIFY(lastMessageIs(ui::SaveDoneMessage));
    QCOMPARE(ReadDocument(path).Money, 4321);
    // The failed attempt did not use up the backup: the first save that succeeds still makes it.
    QCOMPARE(fixture::ReadFileBytes(backupOf(path)), original);
}

void SaveSafetyTest::saveChangedOnDiskAsksFirst()
{
    const fs::path path = writeSave("slot.sav");
    w->load(path);
    w->type("Edit25", "4321");
    // The game saves into the same slot meanwhile.
    fixture::WriteFileBytes(
        path, fixture::BuildSaveFile({777, 8, {2014, 1, 1}}, fixture::BuildBody(fixture::SampleBody())));
    const Bytes changed = fixture::ReadFileBytes(path);

    // No answer given: the box's default, No.
    w->click("Button2");
    QCOMPARE(w->dialogs.questions.size(), qsizetype(1));
    QCOMPARE(w->dialogs.questions[0].owner, w->form.get());
    QCOMPARE(w->dialogs.questions[0].text, QString::fromUtf8(ui::ChangedOnDiskQuestion));
    QVERIFY(w->dialogs.messages.isEmpty());
    QCOMPARE(fixture::ReadFileBytes(path), changed);
    // Declining stops the save before a backup is made, and the edit stays in the document for
    // another try.
    QVERIFY(backupsIn(w->dir.path()).empty());
    QCOMPARE(w->form->document()->Money, 4321);
    QVERIFY(w->form->isWindowModified());

    w->dialogs.answers = {QMessageBox::No};
    w->click("Button2");
    QCOMPARE(w->dialogs.questions.size(), qsizetype(2));
    QCOMPARE(fixture::ReadFileBytes(path), changed);

    w->dialogs.answers = {QMessageBox::Yes};
    w->click("Button2");
    QCOMPARE(w->dialogs.questions.size(), qsizetype(3));
    QVERIFY(lastMessageIs(ui::SaveDoneMessage));
    QCOMPARE(ReadDocument(path).Money, 4321);
    QCOMPARE(backupsIn(w->dir.path()), std::vector<fs::path>{backupOf(path).filename()});
    // The backup holds the bytes found on disk at the moment of saving, with money 777, not those
    // that were loaded with money 100.
    QCOMPARE(fixture::ReadFileBytes(backupOf(path)), changed);

    // What the editor wrote itself is no change.
    w->type("Edit25", "4322");
    w->click("Button2");
    // The count is still three, so the successful overwrite also renewed what the editor compares
    // the file with.
    QCOMPARE(w->dialogs.questions.size(), qsizetype(3));
    QVERIFY(lastMessageIs(ui::SaveDoneMessage));
}

void SaveSafetyTest::deletedSaveIsWrittenAnewSilently()
{
    const fs::path path = writeSave("slot.sav");
    w->load(path);
    fs::remove(path);
    editAndSave("4321");
    QVERIFY(w->dialogs.questions.isEmpty());
    QCOMPARE(w->dialogs.messages.size(), qsizetype(1));
    QVERIFY(lastMessageIs(ui::SaveDoneMessage));
    QCOMPARE(ReadDocument(path).Money, 4321);
    // With no file on disk there is nothing to overwrite, hence no question and no backup.
    QVERIFY(backupsIn(w->dir.path()).empty());
}

// The long name is 70 characters of three bytes each plus ".sav", 214 bytes. The suffix
// ".20261216-141530-2.bak" adds 22, which makes 236.
void SaveSafetyTest::hostileNamesGetBackupsByTheSameRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Chinese with blanks") << QStringLiteral("存档 一 (副本).sav");
    // 214 bytes of UTF-8: the backup's name, with a number, still fits the
    // file system's 255.
    QTest::newRow("long") << QString(70, QChar(0x957F)) + QStringLiteral(".sav");
}

void SaveSafetyTest::hostileNamesGetBackupsByTheSameRules()
{
    QFETCH(QString, name);
    const fs::path path = writeSave(ui::toPath(name));
    const Bytes original = fixture::ReadFileBytes(path);
    w->load(path);
    editAndSave("4321");
    QVERIFY(lastMessageIs(ui::SaveDoneMessage));
    // The clock does not move between the two saves, so the second backup has to take the number 2
    // and both forms of the name are tried.
    w->load(path);
    editAndSave("4322");
    QVERIFY(lastMessageIs(ui::SaveDoneMessage));
    const fs::path first = backupOf(path);
    QCOMPARE(ui::fromPath(first.filename()), name + QStringLiteral(".20261216-141530.bak"));
    QCOMPARE(backupsIn(w->dir.path()),
             (std::vector<fs::path>{backupOf(path, 2).filename(), first.filename()}));
    QCOMPARE(fixture::ReadFileBytes(first), original);
    QCOMPARE(ReadDocument(path).Money, 4322);
}

WINDOW_TEST_MAIN(SaveSafetyTest)
#include "SaveSafetyTest.moc"
