// The session of one loaded save, without any window: each outcome of a
// load, and that a failed one leaves the loaded save as it was; each outcome
// of a save, on real files.
#include "WindowFixture.h"

#include "savefile/Container.h"
#include "savefile/Gzip.h"
#include "savefile/SafeSave.h"
#include "support/SaveFixture.h"
#include "ui/document/SaveSession.h"

#include <QSignalSpy>
#include <QTest>

#include <fstream>

namespace fs = std::filesystem;
using fixture::Bytes;
using ui::SessionStatus;
using windowtest::ReadDocument;

// Calls the session directly on files in a temporary folder, with a callback standing in for the
// question about overwriting. Each test opens a save, edits it through the session's editor,
// saves, and then checks the returned outcome against the bytes on disk and the editor's modified
// flag. The callback counts its calls in asked, so a test can also show that no question was put.
// A fixed clock and the written-save hook, cleared after each test, replace the real time and a
// failing disk.
Q_DECLARE_METATYPE(ui::SessionStatus)

namespace {

// Builds a whole save file in memory. The callers vary just the money, which is then enough to
// tell whose bytes ended up on disk.
Bytes saveBytes(std::int32_t money)
{
    return fixture::BuildSaveFile({money, 7, {2013, 9, 6}}, fixture::BuildBody(fixture::SampleBody()));
}

} // namespace

class SaveSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        dir = std::make_unique<fixture::TempDir>();
        session = std::make_unique<ui::SaveSession>();
        asked = 0;
        session->setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 30, 0)); });
        // Only the path is kept and the file is written; no test starts with a save already
        // loaded.
        save = *dir / "slot.sav";
        original = saveBytes(100);
        fixture::WriteFileBytes(save, original);
    }
    void cleanup()
    {
        savefile::SetWrittenSaveHook({});
        // The session goes before the folder that holds its file.
        session.reset();
        dir.reset();
    }

    void openGivesEachOutcomeAndKeepsTheLoadedSaveOnFailure_data();
    void openGivesEachOutcomeAndKeepsTheLoadedSaveOnFailure();
    void firstSaveBacksUpAndLaterOnesDoNot();
    void saveChangedOnDiskAsksAndFollowsTheAnswer_data();
    void saveChangedOnDiskAsksAndFollowsTheAnswer();
    void deletedSaveIsWrittenAnewWithoutBackup();
    void failedWriteLeavesTheDocumentModified();
    void writtenFileThatReadsBackWrongIsNotPutInPlace();
    void saveTellsTheListsOfRenumberedItems();

private:
    // Loads the save and edits its money, so that a failed later load can be
    // seen to keep it.
    void loadEdited(std::int32_t money)
    {
        // A failed check in here returns from this helper only; the calling test runs on with the
        // failure recorded.
        QCOMPARE(session->open(save).Status, SessionStatus::Opened);
        session->editor().setMoney(money);
        QVERIFY(session->editor().isModified());
    }
    // Returns the callback that save() calls when the file on disk has changed. It refers to this
    // test object for the counter but keeps its own copy of the answer.
    std::function<bool()> answering(bool answer)
    {
        return [this, answer] {
            ++asked;
            return answer;
        };
    }

    std::unique_ptr<fixture::TempDir> dir;
    std::unique_ptr<ui::SaveSession> session;
    fs::path save;
    Bytes original;
    int asked = 0;
};

void SaveSessionTest::openGivesEachOutcomeAndKeepsTheLoadedSaveOnFailure_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: no file; "/": a folder
    QTest::addColumn<SessionStatus>("status");
    QTest::addColumn<QString>("message");
    const Bytes save = saveBytes(555);
    // The header is cut from a valid save, so each broken file below is wrong in one respect only:
    // a byte too few, no body, or a body that makes no sense.
    const Bytes header(save.begin(), save.begin() + savefile::SaveHeaderSize);
    Bytes shortFile = header;
    shortFile.pop_back();
    Bytes noSections = header;
    // Properly compressed bytes that hold no save sections. Decompression succeeds, so the load
    // gets as far as looking at the body and ends in MalformedBody instead of a raised error.
    const Bytes garbage = savefile::GzipCompress(fixture::OpaqueBytes(300, 9));
    noSections.insert(noSections.end(), garbage.begin(), garbage.end());
    const auto bytes = [](const Bytes& b) {
        return QByteArray(reinterpret_cast<const char*>(b.data()), b.size());
    };

    // Failures found by the session itself have a status and an empty message; the two Raised rows
    // carry the text of the error as well.
    QTest::newRow("missing file") << "none.sav" << QByteArray() << SessionStatus::NotFound << "";
    QTest::newRow("a folder") << "folder.sav" << QByteArray("/") << SessionStatus::CannotOpen << "";
    QTest::newRow("shorter than the header")
        << "short.sav" << bytes(shortFile) << SessionStatus::Raised << "Stream read error";
    QTest::newRow("header only") << "header.sav" << bytes(header) << SessionStatus::Raised << "Data error";
    QTest::newRow("body without sections")
        << "body.sav" << bytes(noSections) << SessionStatus::MalformedBody << "";
    QTest::newRow("a save") << "other.sav" << bytes(save) << SessionStatus::Opened << "";
}

void SaveSessionTest::openGivesEachOutcomeAndKeepsTheLoadedSaveOnFailure()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(SessionStatus, status);
    QFETCH(QString, message);
    // Each row starts from a loaded and edited save, since keeping that state is half of what is
    // tested.
    loadEdited(4321);
    const fs::path path = *dir / name.toStdString();
    if (content == "/")
        fs::create_directory(path);
    else if (!content.isEmpty())
        fixture::WriteFileBytes(path, Bytes(content.begin(), content.end()));
    // Set up after loadEdited, so the signal of that first load is not counted.
    QSignalSpy replaced(&session->editor(), &ui::SaveEditor::documentReplaced);

    const ui::SessionOutcome outcome = session->open(path);
    QCOMPARE(outcome.Status, status);
    QCOMPARE(QString::fromStdString(outcome.Message), message);
    // The successful row replaces the document: money goes from 4321 to 555 and the unsaved edit
    // is gone without the session asking.
    if (status == SessionStatus::Opened) {
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(session->document()->SavePath, path);
        QCOMPARE(session->document()->Money, 555);
        QVERIFY(!session->editor().isModified());
        return;
    }
    QCOMPARE(replaced.count(), 0);
    QCOMPARE(session->document()->SavePath, save);
    QCOMPARE(session->document()->Money, 4321);
    QVERIFY(session->editor().isModified());
    // And it still saves to its own file.
    QCOMPARE(session->save(answering(false)).Status, SessionStatus::Saved);
    QCOMPARE(ReadDocument(save).Money, 4321);
}

void SaveSessionTest::firstSaveBacksUpAndLaterOnesDoNot()
{
    loadEdited(4321);
    const ui::SessionOutcome first = session->save(answering(false));
    QCOMPARE(first.Status, SessionStatus::Saved);
    // An empty Backup.Path is how an outcome says that no backup was made, as the second save
    // below does.
    QVERIFY(!first.Backup.Path.empty());
    QCOMPARE(fixture::ReadFileBytes(first.Backup.Path), original);
    QCOMPARE(ReadDocument(save).Money, 4321);
    QVERIFY(!session->editor().isModified());

    session->editor().setMoney(4322);
    const ui::SessionOutcome second = session->save(answering(false));
    QCOMPARE(second.Status, SessionStatus::Saved);
    QVERIFY(second.Backup.Path.empty());
    QCOMPARE(ReadDocument(save).Money, 4322);
    QCOMPARE(asked, 0);
}

void SaveSessionTest::saveChangedOnDiskAsksAndFollowsTheAnswer_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void SaveSessionTest::saveChangedOnDiskAsksAndFollowsTheAnswer()
{
    QFETCH(bool, overwrite);
    loadEdited(4321);
    // The game saves into the same slot meanwhile.
    const Bytes changed = saveBytes(999);
    fixture::WriteFileBytes(save, changed);

    const ui::SessionOutcome outcome = session->save(answering(overwrite));
    // One question for one save, whichever way it is answered.
    QCOMPARE(asked, 1);
    if (!overwrite) {
        QCOMPARE(outcome.Status, SessionStatus::OverwriteDeclined);
        QCOMPARE(fixture::ReadFileBytes(save), changed);
        // Declining keeps the edit pending, so the user can still save it later.
        QVERIFY(session->editor().isModified());
        return;
    }
    QCOMPARE(outcome.Status, SessionStatus::Saved);
    QCOMPARE(ReadDocument(save).Money, 4321);
    // What was overwritten is the changed file, and it is what was backed up.
    QCOMPARE(fixture::ReadFileBytes(outcome.Backup.Path), changed);
}

void SaveSessionTest::deletedSaveIsWrittenAnewWithoutBackup()
{
    loadEdited(4321);
    fs::remove(save);
    // A missing file is not treated as a changed one. If it were, the answer no would stop the
    // save.
    const ui::SessionOutcome outcome = session->save(answering(false));
    QCOMPARE(outcome.Status, SessionStatus::Saved);
    QVERIFY(outcome.Backup.Path.empty());
    QCOMPARE(ReadDocument(save).Money, 4321);
    QCOMPARE(asked, 0);
}

void SaveSessionTest::failedWriteLeavesTheDocumentModified()
{
    loadEdited(4321);
    // The save's folder is gone: nothing can be written there.
    const fs::path folder = *dir / "gone";
    fs::create_directory(folder);
    // Points the member at the new place; init sets it back for the next test.
    save = folder / "slot.sav";
    fixture::WriteFileBytes(save, original);
    QCOMPARE(session->open(save).Status, SessionStatus::Opened);
    session->editor().setMoney(4321);
    // Removed after the load and the edit, so the session still holds a good document but has
    // nowhere to write it.
    fs::remove_all(folder);

    QCOMPARE(session->save(answering(true)).Status, SessionStatus::CannotReplace);
    QVERIFY(session->editor().isModified());
    // The save reports the failure and does not create the missing folder again.
    QVERIFY(!fs::exists(folder));
}

void SaveSessionTest::writtenFileThatReadsBackWrongIsNotPutInPlace()
{
    loadEdited(4321);
    // A failing disk changes the written file after it has been flushed.
    savefile::SetWrittenSaveHook([](const fs::path& written) {
        // Opening for in and out overwrites a byte without emptying the file. The value 4321 is
        // 0x10E1 and has no byte 0x55, so the written money really changes.
        std::fstream file(written, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(savefile::MoneyOffset);
        file.put('\x55');
    });
    QCOMPARE(session->save(answering(false)).Status, SessionStatus::VerifyFailed);
    // The check runs on the new file before it takes the place of the old one, so the original
    // bytes are still there.
    QCOMPARE(fixture::ReadFileBytes(save), original);
    QVERIFY(session->editor().isModified());
}

void SaveSessionTest::saveTellsTheListsOfRenumberedItems()
{
    fixture::BodyPlan plan = fixture::SampleBody();
    // The first two items share the Order 5, and the third has 9. Saving has to make them
    // distinct.
    plan.Items = {fixture::MakeItem(5, 1, 1), fixture::MakeItem(5, 2, 1), fixture::MakeItem(9, 3, 1)};
    plan.NextOrder = 10;
    fixture::WriteFileBytes(save, fixture::BuildSaveFile({}, fixture::BuildBody(plan)));
    QCOMPARE(session->open(save).Status, SessionStatus::Opened);
    session->editor().setMoney(1);
    // Watches from after the edit, so the signals counted come from the save alone.
    QSignalSpy changed(&session->editor(), &ui::SaveEditor::itemChanged);

    QCOMPARE(session->save(answering(false)).Status, SessionStatus::Saved);
    // The second 5 became 105; the other Orders stay.
    QCOMPARE(changed.count(), 1);
    // The signal's argument is the item's position in the list, counted from zero: 1 is the second
    // item, the one that was renumbered.
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    QCOMPARE(std::uint32_t{session->document()->Items[1].Order}, 105u);
}

WINDOW_TEST_MAIN(SaveSessionTest)
#include "SaveSessionTest.moc"
