// The save command's write on its own: backup names and which files count as
// a save's backups, pruning, backups that never replace an older one, the
// written file checked after a real fault has damaged it, and a save changed
// on disk. Nothing here depends on the platform.
#include "SaveFixture.h"

#include "savefile/Backups.h"
#include "savefile/Container.h"
#include "savefile/Gzip.h"
#include "savefile/SafeSave.h"
#include "savefile/Sections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

using namespace savefile;
using fixture::Bytes;
using fixture::TempDir;
namespace fs = std::filesystem;

namespace {

// Every backup in these tests is made for this one second, so expected names carry the stamp
// 20261216-141530 whatever the clock says, and repeated backups collide on purpose.
const BackupTime Time{2026, 12, 16, 14, 15, 30};

// Lists folders as well as files, by name without the path, so a leftover temporary file or an
// unexpected backup makes a comparison with the expected names fail.
std::vector<fs::path> entries(const fs::path& folder)
{
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // A directory iterator gives no fixed order; expected lists must therefore be sorted by path
    // too.
    std::sort(names.begin(), names.end());
    return names;
}

// The number brings its own hyphen: "20261216-141530" with "-2" gives
// slot.sav.20261216-141530-2.bak. The name is put together without BackupPath, so expectations
// built here do not follow a change of format there.
fs::path backupName(const char* stamp, const char* number = "")
{
    return fs::path(std::string("slot.sav.") + stamp + number + ".bak");
}

// A save with records, written to path and loaded with its guard.
struct LoadedSave
{
    SaveDocument Document;
    // Holds the fingerprint of the file as loaded. WriteSaveFile compares the disk with it and,
    // after a save, leaves it expecting the bytes just written, so one guard must stay with its
    // document through successive saves.
    SaveGuard Guard;
};

LoadedSave writeAndLoad(const fs::path& path, std::int32_t money = 12345)
{
    fixture::WriteFileBytes(
        path, fixture::BuildSaveFile({money, 7, {2013, 9, 6}}, fixture::BuildBody(fixture::SampleBody())));
    OpenResult opened = OpenSaveFile(path);
    // Throws because the ASSERT macros of GoogleTest need a function returning void. The status is
    // tested first, so the document is read only when the file did open.
    if (opened.status != OpenStatus::Opened || !ReadSaveBody(*opened.document))
        throw std::runtime_error("the sample save does not load");
    // A guard made with false here backs the save up at its first overwrite; the fingerprint is
    // the one taken at the load.
    return {std::move(*opened.document), SaveGuard{opened.fingerprint, false}};
}

// Flips one byte of a file in place.
void flipByte(const fs::path& path, std::streamoff offset)
{
    // Opening for both reading and writing keeps the contents; an output stream opened for writing
    // alone would empty the file.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekg(offset, offset < 0 ? std::ios::end : std::ios::beg);
    const int byte = file.get();
    // Reading moved the position one byte on, and a file stream needs a seek between a read and a
    // write, so the same place is sought again.
    file.seekp(offset, offset < 0 ? std::ios::end : std::ios::beg);
    // The exclusive or turns exactly one bit, so the byte surely differs while the file size stays
    // the same.
    file.put(static_cast<char>(byte ^ 0x40));
}

} // namespace

TEST(BackupNames, NameTheSaveAndTheLocalTime)
{
    const fs::path save = fs::path("saves") / "slot.sav";
    EXPECT_EQ(BackupPath(save, Time), fs::path("saves") / "slot.sav.20261216-141530.bak");
    // Number 1 is the default and adds nothing to the name; from 2 on the number follows the stamp
    // after a hyphen.
    EXPECT_EQ(BackupPath(save, Time, 3).filename(), fs::path("slot.sav.20261216-141530-3.bak"));
    // Each part of the time is padded with zeros, 3:04:05 to 030405, which keeps all stamps
    // equally long and lets them sort as text in order of time.
    EXPECT_EQ(BackupPath(save, {2027, 1, 2, 3, 4, 5}).filename(), fs::path("slot.sav.20270102-030405.bak"));
    const fs::path chinese = fs::path(u8"存档 一.sav");
    EXPECT_EQ(BackupPath(chinese, Time), fs::path(u8"存档 一.sav.20261216-141530.bak"));
    // Parsing must undo BackupPath, also for a save name with a space and characters outside
    // ASCII.
    EXPECT_EQ(ParseBackupName(chinese, BackupPath(chinese, Time, 2)), (BackupKey{"20261216-141530", 2}));
}

TEST(BackupNames, OnlyTheSavesOwnBackupsMatch)
{
    struct Case
    {
        const char* name;
        std::optional<BackupKey> key;
    };
    // Each key has just one spelling. A name without a number is number 1, so "-1" is refused, as
    // are a leading zero and an empty number. The stamp needs all its digits and its hyphen, and
    // the ending must match in case.
    const Case cases[] = {
        {"slot.sav.20261216-141530.bak", BackupKey{"20261216-141530", 1}},
        {"slot.sav.20261216-141530-2.bak", BackupKey{"20261216-141530", 2}},
        {"slot.sav.20261216-141530-10.bak", BackupKey{"20261216-141530", 10}},
        {"slot.sav.20261216-141530-1.bak", std::nullopt},
        {"slot.sav.20261216-141530-02.bak", std::nullopt},
        {"slot.sav.20261216-141530-.bak", std::nullopt},
        {"slot.sav.20261216-14153.bak", std::nullopt},
        {"slot.sav.2026121x-141530.bak", std::nullopt},
        {"slot.sav.20261216_141530.bak", std::nullopt},
        {"slot.sav.20261216-141530.bak.txt", std::nullopt},
        {"slot.sav.20261216-141530.BAK", std::nullopt},
        {"slot.sav", std::nullopt},
        {"slot.png", std::nullopt},
        {"xslot.sav.20261216-141530.bak", std::nullopt},
        {"slot.sav.old.sav.20261216-141530.bak", std::nullopt}, // another save's backup
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseBackupName("slot.sav", c.name), c.key) << c.name;
    // Later seconds, then higher numbers, are newer.
    EXPECT_LT((BackupKey{"20261216-141530", 2}), (BackupKey{"20261216-141530", 10}));
    // The stamp decides before the number: the tenth backup of one second is still older than the
    // first of the next.
    EXPECT_LT((BackupKey{"20261216-141530", 10}), (BackupKey{"20261216-141531", 1}));
}

TEST(PruneBackups, KeepsTheFiveNewestOfTheSaveAndNothingElseGoes)
{
    TempDir dir;
    // Listed from oldest to newest, as the indexes used below rely on. Number 10 comes after
    // number 2 although "-10" sorts before "-2" as text.
    const std::vector<fs::path> backups = {
        backupName("20261215-235959"),       backupName("20261216-141530"),
        backupName("20261216-141530", "-2"), backupName("20261216-141530", "-10"),
        backupName("20261216-141531"),       backupName("20261217-000000"),
        backupName("20261217-000000", "-9"),
    };
    // The stamps of 2020 are older than those of all the backups, so a name wrongly taken for a
    // backup of slot.sav would be among the first to go.
    const std::vector<fs::path> others = {"slot.sav", "slot.png", "other.sav.20200101-000000.bak",
                                          "slot.sav.20200101-000000.bak.txt",
                                          "slot.sav.x.sav.20200101-000000.bak"};
    for (const fs::path& name : backups)
        fixture::WriteFileBytes(dir.path() / name, {1});
    for (const fs::path& name : others)
        fixture::WriteFileBytes(dir.path() / name, {2});
    // A folder of a backup's name is neither counted nor removed.
    fs::create_directory(dir.path() / backupName("20300101-000000"));

    PruneBackups(dir / "slot.sav");
    // Of seven backups the two oldest go, 20261215-235959 and the unnumbered 20261216-141530,
    // which leaves indexes 2 to 6. Had the folder stamped 2030 been counted, it would have taken
    // one of the five places and index 2 would be gone as well.
    std::vector<fs::path> expected = {backups[3], backups[4], backups[5], backups[6], backups[2]};
    expected.insert(expected.end(), others.begin(), others.end());
    expected.push_back(backupName("20300101-000000"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(dir.path()), expected);

    // The backup just made stays even when its name sorts first (the clock
    // went back); with it, four others.
    const fs::path early = backupName("20000101-000000");
    fixture::WriteFileBytes(dir.path() / early, {3});
    // Six backups are there now. The second argument protects the one stamped 2000, which would
    // otherwise go as the oldest; the four newest others stay, so index 2 goes and index 3 is the
    // oldest of those left.
    PruneBackups(dir / "slot.sav", dir.path() / early);
    EXPECT_TRUE(fs::exists(dir.path() / early));
    EXPECT_FALSE(fs::exists(dir.path() / backups[2]));
    EXPECT_TRUE(fs::exists(dir.path() / backups[3]));
}

TEST(MakeBackup, NeverReplacesAnOlderBackupOfTheSameSecond)
{
    TempDir dir;
    const fs::path save = dir / "slot.sav";
    fixture::WriteFileBytes(save, {7, 7});
    fixture::WriteFileBytes(BackupPath(save, Time), {1});

    // The bytes passed in differ from the {7, 7} in the save, which shows that the backup holds
    // what the caller hands over and not a fresh read of the file.
    const BackupResult second = MakeBackup(save, Bytes{2, 2}, Time);
    ASSERT_EQ(second.Status, BackupStatus::Made);
    EXPECT_EQ(second.Path, BackupPath(save, Time, 2));
    EXPECT_EQ(fixture::ReadFileBytes(BackupPath(save, Time)), Bytes{1});
    EXPECT_EQ(fixture::ReadFileBytes(second.Path), (Bytes{2, 2}));

    // After the highest number of the second, also when a lower one is gone,
    // so that the newest backup always sorts last.
    fs::remove(BackupPath(save, Time));
    // Number 1 is free again, but number 2 is the highest present, so the next is 3. Filling the
    // gap would make the newest backup look like the oldest, and pruning would drop it first.
    const BackupResult third = MakeBackup(save, Bytes{3}, Time);
    EXPECT_EQ(third.Path, BackupPath(save, Time, 3));
    EXPECT_EQ(fixture::ReadFileBytes(second.Path), (Bytes{2, 2}));
    EXPECT_EQ(entries(dir.path()), (std::vector<fs::path>{"slot.sav", backupName("20261216-141530", "-2"),
                                                          backupName("20261216-141530", "-3")}));
}

TEST(MakeBackup, AFolderOfTheBackupsNameRefusesIt)
{
    TempDir dir;
    const fs::path save = dir / "slot.sav";
    fixture::WriteFileBytes(save, {7});
    fs::create_directory(BackupPath(save, Time));
    const BackupResult result = MakeBackup(save, Bytes{7}, Time);
    // The folder does not make MakeBackup move on to number 2: it reports the unnumbered name as
    // taken, and the folder stays.
    EXPECT_EQ(result.Status, BackupStatus::NameTaken);
    EXPECT_EQ(result.Path, BackupPath(save, Time));
    EXPECT_EQ(entries(dir.path()), (std::vector<fs::path>{"slot.sav", backupName("20261216-141530")}));
}

// A fault of the save command's write, and what it must leave: the old save
// as it was and no file of the write.
struct SaveFaultCase
{
    const char* name;
    SaveStatus status;
    // Runs after the load and before the state to be kept is recorded. It either changes the disk
    // at once or sets a hook that acts during the write.
    std::function<void(const fs::path& save)> arrange;
};

// GoogleTest finds this by its name and the argument's type; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const SaveFaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class SafeSaveFault : public testing::TestWithParam<SaveFaultCase>
{
protected:
    // The hook outlives the test that sets it. Clearing it here, which also happens after a failed
    // assertion, keeps later tests from having their written files damaged.
    void TearDown() override { SetWrittenSaveHook({}); }
};

TEST_P(SafeSaveFault, LeavesTheOldSaveAndNoFileOfTheWrite)
{
    TempDir dir;
    const fs::path save = dir / "slot.sav";
    LoadedSave loaded = writeAndLoad(save);
    GetParam().arrange(save);
    // Read after the arrangement, so a byte flipped in the save or a folder put in the backup's
    // place belongs to the state that must survive.
    const Bytes before = fixture::ReadFileBytes(save);
    const std::vector<fs::path> entriesBefore = entries(dir.path());

    // Differs from the 12345 loaded, so a save replaced in spite of the fault would show in the
    // comparison of bytes.
    loaded.Document.Money = 1;
    const SaveResult result = WriteSaveFile(loaded.Document, loaded.Guard, Time);
    EXPECT_EQ(result.Status, GetParam().status);
    EXPECT_EQ(fixture::ReadFileBytes(save), before);
    // The lists must be equal, so a refused write may leave neither its temporary file nor a new
    // backup.
    EXPECT_EQ(entries(dir.path()), entriesBefore);
}

const SaveFaultCase SaveFaultCases[] = {
    // The hook damages the file on disk after it has been flushed and closed,
    // as a failing disk or another program would.
    {"header_byte_flipped", SaveStatus::VerifyFailed,
     [](const fs::path&) { SetWrittenSaveHook([](const fs::path& written) { flipByte(written, 100); }); }},
    {"money_byte_flipped", SaveStatus::VerifyFailed,
     [](const fs::path&) {
         SetWrittenSaveHook([](const fs::path& written) { flipByte(written, MoneyOffset); });
     }},
    {"deflate_byte_flipped", SaveStatus::VerifyFailed,
     [](const fs::path&) {
         // The gzip member starts right after the save header; 40 bytes in is past a plain gzip
         // header of 10 bytes and so hits the compressed data.
         SetWrittenSaveHook([](const fs::path& written) { flipByte(written, SaveHeaderSize + 40); });
     }},
    {"trailer_byte_flipped", SaveStatus::VerifyFailed,
     [](const fs::path&) { SetWrittenSaveHook([](const fs::path& written) { flipByte(written, -2); }); }},
    {"trailing_byte_added", SaveStatus::VerifyFailed,
     [](const fs::path&) {
         // The temporary stream closes at the end of its statement, so the extra byte is in the
         // file before the hook returns and the check reads it.
         SetWrittenSaveHook([](const fs::path& written) {
             std::ofstream(written, std::ios::binary | std::ios::app).put('\0');
         });
     }},
    {"file_cut_short", SaveStatus::VerifyFailed,
     [](const fs::path&) {
         SetWrittenSaveHook(
             [](const fs::path& written) { fs::resize_file(written, fs::file_size(written) - 1); });
     }},
    {"backup_name_is_a_folder", SaveStatus::BackupFailed,
     [](const fs::path& save) { fs::create_directory(BackupPath(save, Time)); }},
    // Same size and modification time: only the bytes tell.
    {"changed_on_disk", SaveStatus::ChangedOnDisk,
     [](const fs::path& save) {
         // Flipping the byte sets a new modification time, so the old one is kept and put back
         // afterwards; the order matters.
         const fs::file_time_type modified = fs::last_write_time(save);
         flipByte(save, 200);
         fs::last_write_time(save, modified);
     }},
};

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SafeSaveFault, testing::ValuesIn(SaveFaultCases),
                         [](const testing::TestParamInfo<SaveFaultCase>& info) { return info.param.name; });

TEST(SafeSave, BacksUpBeforeTheFirstOverwriteOnlyAndExpectsWhatItWrote)
{
    TempDir dir;
    const fs::path save = dir / "slot.sav";
    LoadedSave loaded = writeAndLoad(save);
    const Bytes original = fixture::ReadFileBytes(save);

    loaded.Document.Money = 1;
    SaveResult result = WriteSaveFile(loaded.Document, loaded.Guard, Time);
    ASSERT_EQ(result.Status, SaveStatus::Saved);
    EXPECT_EQ(result.Backup.Path, BackupPath(save, Time));
    EXPECT_EQ(fixture::ReadFileBytes(result.Backup.Path), original);
    // The save has just replaced the file, yet it counts as unchanged: the guard now expects the
    // new bytes. Otherwise the next save would be refused because of our own write.
    EXPECT_EQ(CheckSaveOnDisk(save, loaded.Guard).State, DiskState::Unchanged);

    loaded.Document.Money = 2;
    result = WriteSaveFile(loaded.Document, loaded.Guard, Time);
    ASSERT_EQ(result.Status, SaveStatus::Saved);
    // An empty path says that no backup was made. The original is already kept from the first
    // overwrite, and this one replaces only our own earlier save.
    EXPECT_TRUE(result.Backup.Path.empty());
    EXPECT_EQ(entries(dir.path()), (std::vector<fs::path>{"slot.sav", backupName("20261216-141530")}));
    EXPECT_EQ(OpenSaveFile(save).document->Money, 2);

    // Accepting a changed file backs that file up.
    const Bytes changed =
        fixture::BuildSaveFile({555, 7, {2013, 9, 6}}, fixture::BuildBody(fixture::SampleBody()));
    fixture::WriteFileBytes(save, changed);
    const DiskCheck check = CheckSaveOnDisk(save, loaded.Guard);
    ASSERT_EQ(check.State, DiskState::Changed);
    // An earlier save through this guard gives no right to overwrite: the foreign file stays until
    // it is accepted.
    EXPECT_EQ(WriteSaveFile(loaded.Document, loaded.Guard, Time).Status, SaveStatus::ChangedOnDisk);
    EXPECT_EQ(fixture::ReadFileBytes(save), changed);
    // Accepting takes the state the check found, not whatever is on disk at that moment, and makes
    // the next save back up again.
    loaded.Guard.acceptChanged(check.Found);
    result = WriteSaveFile(loaded.Document, loaded.Guard, Time);
    ASSERT_EQ(result.Status, SaveStatus::Saved);
    // The backup of the original already has the unnumbered name of this second, so this one gets
    // number 2.
    EXPECT_EQ(result.Backup.Path, BackupPath(save, Time, 2));
    EXPECT_EQ(fixture::ReadFileBytes(result.Backup.Path), changed);
}

TEST(SafeSave, AMissingSaveIsWrittenAnewWithoutBackup)
{
    TempDir dir;
    const fs::path save = dir / "slot.sav";
    LoadedSave loaded = writeAndLoad(save);
    fs::remove(save);
    // A missing save is a state apart from a changed one: there is nothing to overwrite or back
    // up, so the write goes ahead without being accepted first.
    EXPECT_EQ(CheckSaveOnDisk(save, loaded.Guard).State, DiskState::Missing);
    const SaveResult result = WriteSaveFile(loaded.Document, loaded.Guard, Time);
    ASSERT_EQ(result.Status, SaveStatus::Saved);
    EXPECT_TRUE(result.Backup.Path.empty());
    EXPECT_EQ(entries(dir.path()), std::vector<fs::path>{"slot.sav"});
    EXPECT_EQ(OpenSaveFile(save).document->Money, 12345);
}

TEST(SafeSave, TheFingerprintAtLoadIsThatOfTheBytesRead)
{
    TempDir dir;
    const fs::path save = dir / "slot.sav";
    const LoadedSave loaded = writeAndLoad(save);
    const Bytes bytes = fixture::ReadFileBytes(save);
    // The fingerprint covers the modification time as well as the bytes, so both are taken from
    // the file as it lies on disk, untouched since the load.
    EXPECT_EQ(*loaded.Guard.Expected, FingerprintOf(bytes.data(), bytes.size(), fs::last_write_time(save)));
    EXPECT_EQ(CheckSaveOnDisk(save, loaded.Guard).State, DiskState::Unchanged);
}

// The read-back check reads the file a block at a time and inflates its
// member through a small window. Here the file holds exactly the bytes meant,
// damaged alike, so that only the inflate and its compare with the body can
// tell; the body spans several blocks and windows.
TEST(VerifyWrittenSave, RefusesEveryMemberThatIsNotTheBody)
{
    SaveDocument document;
    document.SaveHeader = fixture::MakeHeader({});
    document.Money = 99;
    // The bytes hardly compress, so the member is long enough for the damage 1500 KiB into it. The
    // odd 333 keeps the body from ending on a block boundary of any power of two.
    document.SaveBody = fixture::OpaqueBytes(2 * 1024 * 1024 + 333, 4);
    const Bytes good = SaveFileBytes(document);
    const std::size_t memberStart = SaveHeaderSize;

    struct Case
    {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    // Byte 3 of a gzip member holds its flags, and 0x20 is a reserved bit that must be zero. The
    // last eight bytes are the CRC and then the length, four each, so 6 from the end hits the CRC
    // and 2 from the end the length.
    const Case cases[] = {
        {"header byte", [](Bytes& b) { b[100] ^= 1; }},
        {"stream byte", [&](Bytes& b) { b[memberStart + 1500 * 1024] ^= 1; }},
        {"gzip header flag", [&](Bytes& b) { b[memberStart + 3] |= 0x20; }},
        {"CRC", [](Bytes& b) { b[b.size() - 6] ^= 1; }},
        {"length", [](Bytes& b) { b[b.size() - 2] ^= 1; }},
        {"cut in the stream", [](Bytes& b) { b.resize(b.size() - 100 * 1024); }},
        {"cut in the trailer", [](Bytes& b) { b.pop_back(); }},
        {"trailing garbage", [](Bytes& b) { b.push_back(0); }},
        {"a second member", [](Bytes& b) {
             // The gzip format allows members one after another, so this addition is valid in
             // itself; the check must still insist on a single member.
             const Bytes more = GzipCompress(Bytes{1, 2, 3});
             b.insert(b.end(), more.begin(), more.end());
         }},
        {"another body", [&](Bytes& b) {
             // This file is sound throughout, with a CRC and length that fit its own body; only a
             // comparison with the document's body can refuse it.
             SaveDocument other = document;
             other.SaveBody[123456] ^= 1;
             b = SaveFileBytes(other);
         }},
        {"a shorter body", [&](Bytes& b) {
             // Every byte that inflates here matches the document's body, so the check must also
             // notice that the body ends one byte early.
             SaveDocument other = document;
             other.SaveBody.pop_back();
             b = SaveFileBytes(other);
         }},
    };
    TempDir dir;
    const fs::path written = dir / "written.sav";
    fixture::WriteFileBytes(written, good);
    // The undamaged file must pass first, or the refusals below would prove nothing. False leaves
    // out the comparison of records, which this document does not have.
    EXPECT_TRUE(VerifyWrittenSave(written, good, document, false));
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        fixture::WriteFileBytes(written, bytes);
        // The damaged bytes are also passed as the expected ones, so comparing the file with them
        // finds no difference.
        EXPECT_FALSE(VerifyWrittenSave(written, bytes, document, false)) << c.name;
    }
}

// With the records, the body written must also read back as the document's
// members, items and AoYi: a document whose records are not those of its
// body is refused, whichever record differs.
TEST(VerifyWrittenSave, RefusesABodyThatDoesNotHoldTheRecords)
{
    SaveDocument loaded;
    loaded.SaveHeader = fixture::MakeHeader({});
    loaded.SaveBody = fixture::BuildBody(fixture::SampleBody());
    ASSERT_TRUE(ReadSaveBody(loaded));
    // The cases below change the last item and the first AoYi, so both must exist.
    ASSERT_FALSE(loaded.Items.empty());
    ASSERT_FALSE(loaded.AoYiHeads[0].empty());
    const Bytes bytes = SaveFileBytes(loaded);

    struct Case
    {
        const char* name;
        std::function<void(SaveDocument&)> change;
    };
    // Each case changes the records alone and leaves SaveBody as it was, so comparing bodies finds
    // nothing. The name of the same length shows that comparing lengths is not enough.
    const Case cases[] = {
        {"member value", [](SaveDocument& d) { d.RoleValues[1] ^= 1; }},
        {"member name", [](SaveDocument& d) { d.RoleNames[2] += "x"; }},
        {"member name, same length", [](SaveDocument& d) { d.RoleNames[0].back() ^= 1; }},
        {"member record", [](SaveDocument& d) { d.Roles[3].HP ^= 1; }},
        {"NextOrder", [](SaveDocument& d) { ++d.NextOrder; }},
        {"item record", [](SaveDocument& d) { d.Items.back().Count ^= 1; }},
        {"one item fewer", [](SaveDocument& d) { d.Items.pop_back(); }},
        {"AoYi head", [](SaveDocument& d) { d.AoYiHeads[0][0].ID ^= 1; }},
        {"AoYi name", [](SaveDocument& d) { d.AoYiNames[0][0] += "x"; }},
        {"one AoYi more", [](SaveDocument& d) {
             // Head and name are added together so that the two lists stay equally long and only
             // the extra entry differs.
             d.AoYiHeads[4].push_back(d.AoYiHeads[0][0]);
             d.AoYiNames[4].push_back(d.AoYiNames[0][0]);
         }},
    };
    TempDir dir;
    const fs::path written = dir / "written.sav";
    fixture::WriteFileBytes(written, bytes);
    // True turns on the comparison of records; the document as loaded must pass, since its records
    // were read from this very body.
    EXPECT_TRUE(VerifyWrittenSave(written, bytes, loaded, true));
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the changes from adding up; the file on disk stays the
        // same throughout.
        SaveDocument changed = loaded;
        c.change(changed);
        EXPECT_FALSE(VerifyWrittenSave(written, bytes, changed, true)) << c.name;
    }
}
