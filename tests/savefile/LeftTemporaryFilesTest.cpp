// Temporary files that a killed save left beside the save: the next save in
// the folder removes them, but keeps those that a running save still writes
// and every file of another name.
#include "SaveFixture.h"

#include "savefile/FileReplace.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using namespace savefile;
using fixture::Bytes;
namespace fs = std::filesystem;

namespace {

// Temporary names as this platform's saves make them.
#ifdef _WIN32
const char* const StaleName = ".tamsoril.tmp-4120-88123456789-0";
const char* const HeldName = ".tamsoril.tmp-4121-88123456790-3";
const char* const StaleFolderName = ".tamsoril.tmp-4122-88123456791-1";
#else
const char* const StaleName = ".tamsoril.tmp-Ab12Cd";
const char* const HeldName = ".tamsoril.tmp-xY9z0Q";
const char* const StaleFolderName = ".tamsoril.tmp-Qw12Er";
#endif

// Holds a file as a running save holds its temporary file.
class Writer
{
public:
    explicit Writer(const fs::path& path)
    {
#ifdef _WIN32
        m_handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(m_handle, INVALID_HANDLE_VALUE);
#else
        m_fd = ::open(path.c_str(), O_RDWR);
        EXPECT_EQ(::flock(m_fd, LOCK_EX), 0);
#endif
    }
    ~Writer()
    {
#ifdef _WIN32
        ::CloseHandle(m_handle);
#else
        ::close(m_fd);
#endif
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

private:
#ifdef _WIN32
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#else
    int m_fd = -1;
#endif
};

TEST(LeftTemporaryFiles, ASaveRemovesThoseThatNoSaveHoldsAndNothingElse)
{
    fixture::TempDir dir;
    const fs::path save = dir / "slot.sav";
    fixture::WriteFileBytes(save, Bytes{1, 2, 3});
    const Bytes left{7, 7, 7};
    fixture::WriteFileBytes(dir / StaleName, left);
    fixture::WriteFileBytes(dir / HeldName, left);
    fs::create_directory(dir / StaleFolderName);
    // Names near the pattern, but not of it.
    const std::vector<std::string> others = {".tamsoril.tmp-Ab12C", std::string(StaleName) + ".bak",
                                             "slot.sav.tmp", ".tamsoril.tmp-", "notes.txt"};
    for (const std::string& name : others)
        fixture::WriteFileBytes(dir / name, left);
    // Another folder's files are not this save's business.
    fs::create_directory(dir / "other");
    fixture::WriteFileBytes(dir / "other" / StaleName, left);
    ASSERT_FALSE(IsTemporaryFileName(others[0]));
    ASSERT_TRUE(IsTemporaryFileName(StaleName));

    {
        const Writer running(dir / HeldName);
        ASSERT_EQ(ReplaceFileAtomically(save, Bytes{4, 5, 6}), ReplaceOutcome::Replaced);
        EXPECT_FALSE(fs::exists(dir / StaleName)) << "a file that nobody writes any more is removed";
        EXPECT_EQ(fixture::ReadFileBytes(dir / HeldName), left) << "a file still being written is kept";
    }
    EXPECT_TRUE(fs::is_directory(dir / StaleFolderName));
    for (const std::string& name : others)
        EXPECT_EQ(fixture::ReadFileBytes(dir / name), left) << name;
    EXPECT_EQ(fixture::ReadFileBytes(dir / "other" / StaleName), left);
    EXPECT_EQ(fixture::ReadFileBytes(save), (Bytes{4, 5, 6}));

    // Once its writer is gone, the next save removes it too.
    ASSERT_EQ(ReplaceFileAtomically(save, Bytes{8}), ReplaceOutcome::Replaced);
    EXPECT_FALSE(fs::exists(dir / HeldName));
}

TEST(LeftTemporaryFiles, ASaveHoldsItsOwnUntilItHasItsName)
{
    fixture::TempDir dir;
    const fs::path save = dir / "slot.sav";
    fixture::WriteFileBytes(save, Bytes{1, 2, 3});
    // Another save's clean-up while this one checks its written file.
    const auto outcome = ReplaceFileAtomically(save, Bytes{4, 5, 6}, [&](const fs::path& written) {
        RemoveLeftTemporaryFiles(dir.path());
        EXPECT_TRUE(IsTemporaryFileName(written.filename()));
        return fs::exists(written);
    });
    EXPECT_EQ(outcome, ReplaceOutcome::Replaced);
    EXPECT_EQ(fixture::ReadFileBytes(save), (Bytes{4, 5, 6}));
}

#ifndef _WIN32
TEST(LeftTemporaryFiles, ALinkOfTheNameIsKeptAndItsFileUntouched)
{
    fixture::TempDir dir;
    const fs::path save = dir / "slot.sav";
    fixture::WriteFileBytes(save, Bytes{1, 2, 3});
    fixture::WriteFileBytes(dir / "elsewhere", Bytes{9});
    fs::create_symlink(dir / "elsewhere", dir / StaleName);
    ASSERT_EQ(ReplaceFileAtomically(save, Bytes{4}), ReplaceOutcome::Replaced);
    EXPECT_TRUE(fs::is_symlink(dir / StaleName));
    EXPECT_EQ(fixture::ReadFileBytes(dir / "elsewhere"), Bytes{9});
}

// In a folder that every user may write to, a file of the name that another
// user made is not a save's of ours.
TEST(LeftTemporaryFiles, AnotherUsersFileOfTheNameIsKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Only root can give a file to another user.";
    fixture::TempDir dir;
    const fs::path save = dir / "slot.sav";
    fixture::WriteFileBytes(save, Bytes{1, 2, 3});
    fixture::WriteFileBytes(dir / StaleName, Bytes{7});
    fixture::WriteFileBytes(dir / HeldName, Bytes{7});
    ASSERT_EQ(::chown((dir / HeldName).c_str(), 65534, 65534), 0);
    ASSERT_EQ(ReplaceFileAtomically(save, Bytes{4}), ReplaceOutcome::Replaced);
    EXPECT_FALSE(fs::exists(dir / StaleName));
    EXPECT_EQ(fixture::ReadFileBytes(dir / HeldName), Bytes{7});
}
#endif

} // namespace
