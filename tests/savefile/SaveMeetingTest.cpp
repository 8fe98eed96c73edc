// Saves that meet: two of ours of one save at once take turns, and the one
// that loaded before the other saved is refused instead of undoing its edit;
// another program's write just before the replace is noticed and kept; a
// file system that can neither rename without replacing nor link still gets
// its backups.
#include "SaveFixture.h"

#include "savefile/Backups.h"
#include "savefile/Container.h"
#include "savefile/FieldRules.h"
#include "savefile/FileReplace.h"
#include "savefile/Rebuild.h"
#include "savefile/RecordEdits.h"
#include "savefile/SafeSave.h"
#include "savefile/Sections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <thread>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace savefile;
using fixture::Bytes;
using fixture::TempDir;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const BackupTime Time{2026, 12, 17, 23, 40, 0};

struct LoadedSave
{
    SaveDocument Document;
    SaveGuard Guard;
};

Bytes sampleSave(std::int32_t money)
{
    return fixture::BuildSaveFile({money, 7, {2013, 9, 6}}, fixture::BuildBody(fixture::SampleBody()));
}

LoadedSave load(const fs::path& path)
{
    OpenResult opened = OpenSaveFile(path);
    if (opened.status != OpenStatus::Opened || !ReadSaveBody(*opened.document))
        throw std::runtime_error("the save does not load");
    return {std::move(*opened.document), SaveGuard{opened.fingerprint, false}};
}

std::vector<fs::path> entries(const fs::path& folder)
{
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class SaveMeeting : public testing::Test
{
protected:
    void TearDown() override
    {
        SetBeforeReplaceHook({});
        SetFolderLockWait(0ms);
        SimulateMissingFileCalls({});
    }
};

TEST_F(SaveMeeting, ASaveWaitsWhileAnotherHoldsTheFolderAndIsRefusedAfterTheWait)
{
    TempDir dir;
    const fs::path save = dir / "slot.sav";
    fixture::WriteFileBytes(save, sampleSave(12345));
    LoadedSave loaded = load(save);
    const Bytes before = fixture::ReadFileBytes(save);
    loaded.Document.Money = 1;

    SetFolderLockWait(50ms);
    {
        const FolderLock held(dir.path(), 0ms);
        ASSERT_FALSE(held.busy());
        EXPECT_EQ(WriteSaveFile(loaded.Document, loaded.Guard, Time).Status, SaveStatus::Locked);
        EXPECT_EQ(fixture::ReadFileBytes(save), before);
        EXPECT_TRUE(FolderLock(dir.path(), 0ms).busy());
    }
    // No backup, no temporary file, and nothing of the lock.
    EXPECT_EQ(entries(dir.path()), std::vector<fs::path>{"slot.sav"});

    // Released while the save waits: it then saves.
    SetFolderLockWait(10s);
    auto held = std::make_unique<FolderLock>(dir.path(), 0ms);
    std::thread release([&] {
        std::this_thread::sleep_for(100ms);
        held.reset();
    });
    const SaveStatus status = WriteSaveFile(loaded.Document, loaded.Guard, Time).Status;
    release.join();
    EXPECT_EQ(status, SaveStatus::Saved);
    EXPECT_EQ(OpenSaveFile(save).document->Money, 1);
    // Nothing of the lock stays beside the save.
    EXPECT_EQ(entries(dir.path()), (std::vector<fs::path>{"slot.sav", BackupPath(save, Time).filename()}));
}

enum class LateWriteKind
{
    Rewrites, // the other program rewrites the save in place
    Removes,  // it removes the save
    Creates,  // it writes a save that was not there at the load
};

struct LateWriteCase
{
    const char* Name;
    bool Swaps; // false: the platform's swap of two names is missing, the save is renamed over
    LateWriteKind Kind;
};

class LateWrite : public SaveMeeting, public testing::WithParamInterface<LateWriteCase>
{
};

// Another program writes the save after its backup, just before the replace.
TEST_P(LateWrite, IsNoticedAndKeptAndNothingIsWritten)
{
    TempDir dir;
    const fs::path save = dir / "slot.sav";
    const Bytes original = sampleSave(12345);
    fixture::WriteFileBytes(save, original);
    LoadedSave loaded = load(save);
    SimulateMissingFileCalls({.Exchange = !GetParam().Swaps});
    const LateWriteKind kind = GetParam().Kind;
    if (kind == LateWriteKind::Creates)
        fs::remove(save);

    const Bytes written = [&] {
        Bytes bytes = original;
        bytes[200] = 0x5a;
        return bytes;
    }();
    ASSERT_NE(written, original);
    SetBeforeReplaceHook([&](const fs::path& path) {
        switch (kind) {
        case LateWriteKind::Removes:
            fs::remove(path);
            return;
        case LateWriteKind::Creates:
            fixture::WriteFileBytes(path, written);
            return;
        case LateWriteKind::Rewrites:
            break;
        }
        // Same size and modification time: only the bytes tell.
        const fs::file_time_type modified = fs::last_write_time(path);
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(200);
        file.put('\x5a');
        file.close();
        fs::last_write_time(path, modified);
    });

    loaded.Document.Money = 1;
    const SaveResult result = WriteSaveFile(loaded.Document, loaded.Guard, Time);
    EXPECT_EQ(result.Status, SaveStatus::ChangedOnDisk);
    const fs::path backup = BackupPath(save, Time);
    switch (kind) {
    case LateWriteKind::Removes:
        EXPECT_FALSE(fs::exists(save));
        EXPECT_EQ(entries(dir.path()), std::vector<fs::path>{backup.filename()});
        break;
    case LateWriteKind::Creates:
        EXPECT_EQ(fixture::ReadFileBytes(save), written);
        EXPECT_EQ(entries(dir.path()), std::vector<fs::path>{"slot.sav"});
        break;
    case LateWriteKind::Rewrites:
        EXPECT_EQ(fixture::ReadFileBytes(save), written);
        EXPECT_EQ(entries(dir.path()), (std::vector<fs::path>{"slot.sav", backup.filename()}));
        // Accepted, the file found is backed up and replaced.
        SetBeforeReplaceHook({});
        loaded.Guard.acceptChanged(result.Found);
        EXPECT_EQ(WriteSaveFile(loaded.Document, loaded.Guard, Time).Status, SaveStatus::Saved);
        EXPECT_EQ(OpenSaveFile(save).document->Money, 1);
        EXPECT_EQ(fixture::ReadFileBytes(BackupPath(save, Time, 2)), written);
        break;
    }
    if (kind != LateWriteKind::Creates) {
        EXPECT_EQ(fixture::ReadFileBytes(backup), original);
    }
}

const LateWriteCase LateWriteCases[] = {
    {"rewritten_swapped", true, LateWriteKind::Rewrites},
    {"rewritten_renamed_over", false, LateWriteKind::Rewrites},
    {"removed_swapped", true, LateWriteKind::Removes},
    {"removed_renamed_over", false, LateWriteKind::Removes},
    {"created_swapped", true, LateWriteKind::Creates},
    {"created_renamed_over", false, LateWriteKind::Creates},
};

INSTANTIATE_TEST_SUITE_P(Cases, LateWrite, testing::ValuesIn(LateWriteCases),
                         [](const testing::TestParamInfo<LateWriteCase>& info) { return info.param.Name; });

#ifndef _WIN32

struct MissingCallsCase
{
    const char* Name;
    MissingFileCalls Missing;
};

class MissingCalls : public SaveMeeting, public testing::WithParamInterface<MissingCallsCase>
{
};

TEST_P(MissingCalls, BackupsNeverReplaceAFileAndTheSaveIsWritten)
{
    TempDir dir;
    const fs::path save = dir / "slot.sav";
    const Bytes original = sampleSave(12345);
    fixture::WriteFileBytes(save, original);
    LoadedSave loaded = load(save);
    SimulateMissingFileCalls(GetParam().Missing);

    loaded.Document.Money = 1;
    const SaveResult result = WriteSaveFile(loaded.Document, loaded.Guard, Time);
    ASSERT_EQ(result.Status, SaveStatus::Saved);
    EXPECT_EQ(result.Backup.Path, BackupPath(save, Time));
    EXPECT_EQ(fixture::ReadFileBytes(result.Backup.Path), original);
    EXPECT_EQ(OpenSaveFile(save).document->Money, 1);

    // A second backup of the same second gets a name of its own.
    const Bytes other = sampleSave(777);
    const BackupResult second = MakeBackup(save, other, Time);
    ASSERT_EQ(second.Status, BackupStatus::Made);
    EXPECT_EQ(second.Path, BackupPath(save, Time, 2));
    EXPECT_EQ(fixture::ReadFileBytes(second.Path), other);
    EXPECT_EQ(fixture::ReadFileBytes(result.Backup.Path), original);

    // A taken name is left as it is.
    EXPECT_EQ(PlaceNewFile(result.Backup.Path, other), PlaceOutcome::NameTaken);
    EXPECT_EQ(fixture::ReadFileBytes(result.Backup.Path), original);
    EXPECT_EQ(entries(dir.path()), (std::vector<fs::path>{"slot.sav", "slot.sav.20261217-234000-2.bak",
                                                          "slot.sav.20261217-234000.bak"}));
}

const MissingCallsCase MissingCallsCases[] = {
    {"no_exclusive_rename", {.ExclusiveRename = true}},
    {"no_exclusive_rename_nor_links", {.ExclusiveRename = true, .Links = true}},
    {"no_exclusive_rename_links_nor_swap", {.ExclusiveRename = true, .Links = true, .Exchange = true}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MissingCalls, testing::ValuesIn(MissingCallsCases),
                         [](const testing::TestParamInfo<MissingCallsCase>& info) {
                             return info.param.Name;
                         });

// The offset of a member's first number field, which the second saver edits.
std::size_t numberFieldOffset()
{
    for (const RoleFieldRule& field : RoleFieldRules()) {
        if (field.FieldKind == RoleFieldRule::Kind::Number)
            return field.Offset;
    }
    throw std::runtime_error("no number field");
}

// Two processes load the save and save an edit of their own at once, many
// times over: each that says it saved has its edit in the file, and one that
// loaded before the other saved is refused rather than undo the other's edit.
TEST_F(SaveMeeting, TwoProcessesSavingAtOnceNeverLoseAnEdit)
{
    TempDir dir;
    const fs::path save = dir / "slot.sav";
    const std::size_t offset = numberFieldOffset();
    constexpr int Rounds = 50;
    int refused = 0;
    for (int round = 0; round < Rounds; ++round) {
        fixture::WriteFileBytes(save, sampleSave(100));
        const std::uint32_t money = 1000 + round;
        const std::uint32_t field = 2000 + round;
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t children[2];
        for (int child = 0; child < 2; ++child) {
            children[child] = ::fork();
            ASSERT_GE(children[child], 0);
            if (children[child] != 0)
                continue;
            ::close(go[1]);
            char start = 0;
            int status = 99;
            if (::read(go[0], &start, 1) == 1) {
                try {
                    LoadedSave loaded = load(save);
                    if (child == 0)
                        loaded.Document.Money = static_cast<std::int32_t>(money);
                    else
                        SetRoleField(loaded.Document.Roles[0], offset, field);
                    RebuildBody(loaded.Document);
                    status = static_cast<int>(WriteSaveFile(loaded.Document, loaded.Guard, Time).Status);
                } catch (...) {
                    status = 98;
                }
            }
            ::_exit(status);
        }
        ::close(go[0]);
        ASSERT_EQ(::write(go[1], "gg", 2), 2);
        ::close(go[1]);
        int statuses[2];
        for (int child = 0; child < 2; ++child) {
            int wait = 0;
            ASSERT_EQ(::waitpid(children[child], &wait, 0), children[child]);
            ASSERT_TRUE(WIFEXITED(wait));
            statuses[child] = WEXITSTATUS(wait);
        }

        const LoadedSave final = load(save);
        const bool saved[2] = {statuses[0] == static_cast<int>(SaveStatus::Saved),
                               statuses[1] == static_cast<int>(SaveStatus::Saved)};
        for (int child = 0; child < 2; ++child) {
            EXPECT_TRUE(saved[child] || statuses[child] == static_cast<int>(SaveStatus::ChangedOnDisk))
                << "round " << round << ", saver " << child << ": status " << statuses[child];
        }
        EXPECT_TRUE(saved[0] || saved[1]) << "round " << round;
        if (saved[0]) {
            EXPECT_EQ(final.Document.Money, static_cast<std::int32_t>(money)) << "round " << round;
        }
        if (saved[1]) {
            EXPECT_EQ(RoleField(final.Document.Roles[0], offset), field) << "round " << round;
        }
        refused += saved[0] && saved[1] ? 0 : 1;
    }
    std::cout << "Two saves at once: in " << refused << " of " << Rounds
              << " rounds one had loaded before the other saved and was refused.\n";
}

#endif

} // namespace
