// The atomic file replace on its own: a new file, the caller's check of the
// written file before it takes the old one's place, and file names outside
// ASCII. Nothing here depends on the platform.
#include "SaveFixture.h"

#include "savefile/Container.h"
#include "savefile/FileReplace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace savefile;
using fixture::Bytes;
using fixture::TempDir;
namespace fs = std::filesystem;

namespace {

// The replace tests each start from a TempDir, call ReplaceFileAtomically on a path inside it,
// then compare the returned outcome with what is left on disk. The folder listing matters as much
// as the file's bytes, because a temporary file left behind shows up there as a second name. The
// listing is sorted since directory_iterator gives no fixed order.
std::vector<fs::path> entries(const fs::path& folder)
{
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The two contents differ in length and at every position, so a cut or mixed write equals neither.
const Bytes OldBytes{1, 2, 3, 4};
const Bytes NewBytes{9, 8, 7, 6, 5};

TEST(ReplaceFileAtomically, CreatesAMissingFileAndReplacesAnExistingOne)
{
    TempDir dir;
    const fs::path path = dir / "slot.sav";
    ASSERT_EQ(ReplaceFileAtomically(path, OldBytes), ReplaceOutcome::Replaced);
    EXPECT_EQ(fixture::ReadFileBytes(path), OldBytes);
    ASSERT_EQ(ReplaceFileAtomically(path, NewBytes), ReplaceOutcome::Replaced);
    EXPECT_EQ(fixture::ReadFileBytes(path), NewBytes);
    // Empty content leaves a file of zero bytes, not a missing one: the listing below still holds
    // slot.sav.
    ASSERT_EQ(ReplaceFileAtomically(path, Bytes{}), ReplaceOutcome::Replaced);
    EXPECT_EQ(fixture::ReadFileBytes(path), Bytes{});
    EXPECT_EQ(entries(dir.path()), std::vector<fs::path>{"slot.sav"});
}

TEST(ReplaceFileAtomically, CheckSeesTheWrittenFileBeforeTheOldOneIsReplaced)
{
    TempDir dir;
    const fs::path path = dir / "slot.sav";
    fixture::WriteFileBytes(path, OldBytes);

    // The refusal has to come first: it leaves OldBytes in place, which the check of the second
    // pass expects to find. With true first, that pass would start from NewBytes.
    for (const bool accept : {false, true}) {
        fs::path checked;
        const auto outcome = ReplaceFileAtomically(path, NewBytes, [&](const fs::path& written) {
            checked = written;
            EXPECT_EQ(written.parent_path(), path.parent_path()) << "written beside the target";
            EXPECT_NE(written, path);
            EXPECT_EQ(fixture::ReadFileBytes(written), NewBytes) << "flushed and closed in full";
            EXPECT_EQ(fixture::ReadFileBytes(path), OldBytes) << "the target is still the old file";
            return accept;
        });
        // If the check were never called, its expectations would be skipped silently; the path it
        // records proves that it ran.
        EXPECT_FALSE(checked.empty());
        EXPECT_EQ(outcome, accept ? ReplaceOutcome::Replaced : ReplaceOutcome::CheckFailed);
        EXPECT_EQ(fixture::ReadFileBytes(path), accept ? NewBytes : OldBytes);
        EXPECT_EQ(entries(dir.path()), std::vector<fs::path>{"slot.sav"}) << "accept " << accept;
    }
}

TEST(ReplaceFileAtomically, ACheckThatThrowsLeavesTheOldFileAndNoTemporaryFile)
{
    TempDir dir;
    const fs::path path = dir / "slot.sav";
    fixture::WriteFileBytes(path, OldBytes);
    // The exception must reach the caller as it is, not come back as CheckFailed.
    EXPECT_THROW(ReplaceFileAtomically(path, NewBytes,
                                       [](const fs::path&) -> bool { throw std::runtime_error("check"); }),
                 std::runtime_error);
    EXPECT_EQ(fixture::ReadFileBytes(path), OldBytes);
    EXPECT_EQ(entries(dir.path()), std::vector<fs::path>{"slot.sav"});
}

TEST(ReplaceFileAtomically, FolderAndFileNamesInChineseWithSpaces)
{
    TempDir dir;
    const fs::path folder = dir.path() / fs::path(u8"存档 备份");
    fs::create_directory(folder);
    const fs::path path = folder / fs::path(u8"第一章 开始.sav");
    fixture::WriteFileBytes(path, OldBytes);
    ASSERT_EQ(ReplaceFileAtomically(path, NewBytes), ReplaceOutcome::Replaced);
    EXPECT_EQ(fixture::ReadFileBytes(path), NewBytes);
    EXPECT_EQ(entries(folder), std::vector<fs::path>{path.filename()});
}

TEST(ReplaceFileAtomically, MissingFolderCannotBeReplaced)
{
    TempDir dir;
    const fs::path path = dir / "missing" / "slot.sav";
    // The parent folder is not created on the way, so the listing below stays empty.
    EXPECT_EQ(ReplaceFileAtomically(path, NewBytes), ReplaceOutcome::CannotReplace);
    EXPECT_TRUE(entries(dir.path()).empty());
}

TEST(ThumbnailPath, KeepsNamesOutsideAscii)
{
    // The dot in the folder's name catches a search for the last dot of the whole path, which
    // would cut the folder in the second case.
    const fs::path folder = fs::path(u8"存档 备份.旧");
    // Only the last suffix goes, so 章.一.sav keeps 章.一. In the last case the whole name counts as
    // the suffix, unlike replace_extension, which would give .存档.png.
    const std::pair<fs::path, fs::path> cases[] = {
        {folder / fs::path(u8"第一章.sav"), folder / fs::path(u8"第一章.png")},
        {folder / fs::path(u8"第一章"), folder / fs::path(u8"第一章.png")},
        {folder / fs::path(u8"章.一.sav"), folder / fs::path(u8"章.一.png")},
        {folder / fs::path(u8".存档"), folder / fs::path(u8".png")},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ThumbnailPath(cases[i].first), cases[i].second) << "case " << i;
}

} // namespace
