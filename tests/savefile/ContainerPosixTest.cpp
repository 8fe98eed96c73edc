// The save file container where it meets POSIX: the system's gzip and
// Python's gzip module, file permissions, symbolic links, and a disk that
// refuses bytes (a file-size limit).
#include "SaveCommand.h"
#include "SaveFixture.h"
#include "TestProcess.h"

#include "savefile/Container.h"
#include "savefile/Gzip.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

using namespace savefile;
using fixture::Bytes;
using fixture::TempDir;

namespace {

// Checks saves against the world outside the process: bytes go through other gzip programs, and
// files are saved under modes, links and limits that the system enforces. Attempts that must fail
// run through testprocess, as an unprivileged user or under a size limit, and report back as an
// integer status. The parent then compares the file bytes and the folder listing, so a damaged
// save or a leftover file shows up as well as a wrong status.
Bytes sampleBody()
{
    return fixture::BuildBody(fixture::SampleBody());
}

// Runs a shell command, feeding input to it and returning what it prints.
Bytes pipeThrough(const std::string& command, const Bytes& input, const TempDir& dir)
{
    // The redirections are appended to the line, so command has to be a single command; in a
    // pipeline the input would reach only the last part. Both files stay in dir and are reused by
    // the next call.
    const auto in = dir / "pipe-in";
    const auto out = dir / "pipe-out";
    fixture::WriteFileBytes(in, input);
    const std::string line = command + " < '" + in.string() + "' > '" + out.string() + "'";
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
    return fixture::ReadFileBytes(out);
}

// Sorted because directory_iterator gives entries in no fixed order, and callers compare the whole
// list.
std::vector<std::string> folderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(Gzip, InteroperatesWithSystemGzipAndPython)
{
    TempDir dir;
    const Bytes body = sampleBody();
    EXPECT_EQ(pipeThrough("gzip -dc", GzipCompress(body), dir), body);
    EXPECT_EQ(GzipDecompress(pipeThrough("gzip -c -n", body, dir)), body);
    // gzip records the file name and time when it compresses a named file.
    fixture::WriteFileBytes(dir / "named.bin", body);
    ASSERT_EQ(std::system(("gzip -k -9 '" + (dir / "named.bin").string() + "'").c_str()), 0);
    EXPECT_EQ(GzipDecompress(fixture::ReadFileBytes(dir / "named.bin.gz")), body);
    EXPECT_EQ(
        GzipDecompress(pipeThrough("python3 -c 'import gzip,sys; "
                                   "sys.stdout.buffer.write(gzip.compress(sys.stdin.buffer.read(), 1))'",
                                   body, dir)),
        body);
}

TEST(OpenSaveFile, UnreadableFileCannotBeOpened)
{
    TempDir dir;
    const auto path = dir / "locked.sav";
    fixture::WriteFileBytes(path, fixture::BuildSaveFile({}, sampleBody()));
    ::chmod(path.c_str(), 0200);
    testprocess::AllowUnprivilegedAccess(dir.path());
    // The callable returns a number, not a bool, because its result comes back as a status: 0
    // stands for the expected CannotOpen.
    EXPECT_EQ(testprocess::RunUnprivileged(
                  [&] { return OpenSaveFile(path).status == OpenStatus::CannotOpen ? 0 : 1; }),
              0);
}

TEST(WriteSaveFile, KeepsPermissionsAndSymbolicLinks)
{
    TempDir dir;
    const auto real = dir / "real.sav";
    const auto link = dir / "link.sav";
    fixture::WriteFileBytes(real, fixture::BuildSaveFile({}, sampleBody()));
    ::chmod(real.c_str(), 0640);
    std::filesystem::create_symlink(real, link);

    SaveDocument doc = *OpenSaveFile(link).document;
    ASSERT_TRUE(ReadSaveBody(doc));
    doc.Money = 77;
    ASSERT_EQ(savecommand::SaveAgain(doc).Status, SaveStatus::Saved);
    // Renaming a new file over the link's own path would turn the link into a plain file and leave
    // real.sav with the old money. The two checks together show that the save went through the
    // link.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(OpenSaveFile(real).document->Money, 77);
    // The keyword struct is required here, since stat is also the name of the function called
    // below.
    struct stat st
    {
    };
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(WriteSaveFile, RefusedTargetsStayUntouched)
{
    // Run as an unprivileged user: root would be allowed everything.
    TempDir dir;
    testprocess::AllowUnprivilegedAccess(dir.path());
    const Bytes original = fixture::BuildSaveFile({}, sampleBody());

    // The file belongs to the user who tries to save, so it is the missing write bit that stands
    // in the way, not the ownership.
    const auto readOnly = dir / "readonly.sav";
    fixture::WriteFileBytes(readOnly, original);
    testprocess::GiveToUnprivilegedUser(readOnly);
    ::chmod(readOnly.c_str(), 0444);

    const auto lockedFolder = dir / "locked";
    std::filesystem::create_directory(lockedFolder);
    // The file is put in before the folder loses its write bits, after which an ordinary user can
    // create nothing there. It covers a save whose target has a proper owner but whose folder
    // takes no new entries.
    const auto inLocked = lockedFolder / "slot.sav";
    fixture::WriteFileBytes(inLocked, original);
    testprocess::GiveToUnprivilegedUser(inLocked);
    ::chmod(lockedFolder.c_str(), 0555);

    const auto folderTarget = dir / "folder.sav";
    std::filesystem::create_directory(folderTarget);

    for (const auto& target : {readOnly, inLocked, folderTarget}) {
        SaveDocument doc;
        doc.SavePath = target;
        doc.SaveBody = sampleBody();
        doc.Money = 5;
        // Reading the body first gives the document its records, as a loaded save would have them.
        ASSERT_TRUE(ReadSaveBody(doc));
        EXPECT_EQ(testprocess::RunUnprivileged([&] { return savecommand::OutcomeOf(doc); }),
                  savecommand::Refused)
            << target;
    }
    EXPECT_EQ(fixture::ReadFileBytes(readOnly), original);
    EXPECT_EQ(fixture::ReadFileBytes(inLocked), original);
    // A temporary file left behind by a refused save would appear as an extra name in one of these
    // lists.
    EXPECT_EQ(folderEntries(lockedFolder), std::vector<std::string>{"slot.sav"});
    EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"folder.sav", "locked", "readonly.sav"}));
}

TEST(WriteSaveFile, DiskRefusingBytesLeavesOldSave)
{
    TempDir dir;
    const auto path = dir / "slot.sav";
    const Bytes original = fixture::BuildSaveFile({}, sampleBody());
    fixture::WriteFileBytes(path, original);
    SaveDocument doc = *OpenSaveFile(path).document;
    // A body that compresses to far more than the file-size limit allows.
    doc.SaveBody = fixture::OpaqueBytes(200000, 1);

    // Up to 100000 bytes can be written before the limit stops the rest, so writing straight over
    // slot.sav would already have cost the old save. The checks below ask for the old bytes and
    // for no partial file beside them.
    const int status = testprocess::RunWithFileSizeLimit(100000, [&] { return savecommand::OutcomeOf(doc); });
    EXPECT_EQ(status, savecommand::StreamWriteFailed);
    EXPECT_EQ(fixture::ReadFileBytes(path), original);
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"slot.sav"});
}
