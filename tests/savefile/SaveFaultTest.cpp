// Faults while saving, made by the operating system instead of mocked: a
// file-size limit, a read-only save, a read-only folder and a save path that
// has become a folder. Each goes through the whole load, edit, rebuild and
// the save command's write; each fails as stated, leaves the old save byte for byte and no
// temporary file, and the same document saves once the fault is gone.
#include "SaveCommand.h"
#include "SaveFixture.h"
#include "TestProcess.h"

#include "savefile/Container.h"
#include "savefile/Rebuild.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sys/stat.h>

using namespace savefile;
using fixture::Bytes;
namespace fs = std::filesystem;

namespace {

using savecommand::OutcomeOf;
using savecommand::Refused;
using savecommand::StreamWriteFailed;
using savecommand::Written;

enum class Fault
{
    FileSizeLimit,
    ReadOnlySave,
    ReadOnlyFolder,
    PathIsFolder,
};

struct FaultCase
{
    const char* name;
    Fault fault;
    // For FileSizeLimit: the largest file size allowed; zero or less counts
    // from the size of the new file.
    long limit;
    int expected;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<std::string> entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SaveFault : public testing::TestWithParam<FaultCase>
{
};

TEST_P(SaveFault, LeavesTheOldSaveAndNoTemporaryFile)
{
    const FaultCase& c = GetParam();
    fixture::TempDir dir;
    testprocess::AllowUnprivilegedAccess(dir.path());
    const fs::path folder = dir / "saves";
    fs::create_directory(folder);
    testprocess::AllowUnprivilegedAccess(folder);
    const fs::path path = folder / "slot.sav";
    const Bytes original =
        fixture::BuildSaveFile({777, 4, {2013, 9, 6}}, fixture::BuildBody(fixture::SampleBody()));
    fixture::WriteFileBytes(path, original);
    testprocess::GiveToUnprivilegedUser(path);

    OpenResult opened = OpenSaveFile(path);
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    SaveDocument doc = std::move(*opened.document);
    ASSERT_TRUE(ReadSaveBody(doc));
    doc.Money = 123;
    doc.RoleNames[0] = "龙天凌";
    doc.Items[1].Count = 99;
    RebuildBody(doc);
    const Bytes newFile = SaveFileBytes(doc);
    const std::size_t newSize = newFile.size();

    int outcome = -1;
    switch (c.fault) {
    case Fault::FileSizeLimit: {
        const long limit = c.limit <= 0 ? static_cast<long>(newSize) + c.limit : c.limit;
        outcome = testprocess::RunWithFileSizeLimit(limit, [&] { return OutcomeOf(doc); });
        break;
    }
    case Fault::ReadOnlySave:
        ::chmod(path.c_str(), 0444);
        outcome = testprocess::RunUnprivileged([&] { return OutcomeOf(doc); });
        ::chmod(path.c_str(), 0644);
        break;
    case Fault::ReadOnlyFolder:
        ::chmod(folder.c_str(), 0555);
        outcome = testprocess::RunUnprivileged([&] { return OutcomeOf(doc); });
        ::chmod(folder.c_str(), 0777);
        break;
    case Fault::PathIsFolder:
        fs::remove(path);
        fs::create_directory(path);
        fixture::WriteFileBytes(path / "kept.txt", Bytes{1, 2, 3});
        testprocess::AllowUnprivilegedAccess(path);
        outcome = testprocess::RunUnprivileged([&] { return OutcomeOf(doc); });
        break;
    }
    EXPECT_EQ(outcome, c.expected) << c.name;

    EXPECT_EQ(entries(folder), std::vector<std::string>{"slot.sav"})
        << c.name << ": a temporary file is left";
    if (c.fault == Fault::PathIsFolder) {
        EXPECT_EQ(entries(path), std::vector<std::string>{"kept.txt"});
        fs::remove_all(path);
    } else {
        // Either the old save byte for byte or, when the write went through, the new one.
        EXPECT_EQ(fixture::ReadFileBytes(path), c.expected == Written ? newFile : original) << c.name;
    }

    // The document stays as it was and saves once the fault is gone.
    EXPECT_EQ(testprocess::RunUnprivileged([&] { return OutcomeOf(doc); }), Written) << c.name;
    OpenResult reopened = OpenSaveFile(path);
    ASSERT_EQ(reopened.status, OpenStatus::Opened);
    SaveDocument reread = std::move(*reopened.document);
    ASSERT_TRUE(ReadSaveBody(reread));
    EXPECT_EQ(reread.Money, 123);
    EXPECT_EQ(reread.RoleNames[0], "龙天凌");
    EXPECT_EQ(reread.SaveBody, doc.SaveBody);
    EXPECT_EQ(entries(folder), std::vector<std::string>{"slot.sav"});
}

const FaultCase FaultCases[] = {
    {"disk refuses bytes inside the header block", Fault::FileSizeLimit, 1000, StreamWriteFailed},
    {"disk refuses the whole member", Fault::FileSizeLimit, SaveHeaderSize, StreamWriteFailed},
    {"disk refuses the last byte", Fault::FileSizeLimit, -1, StreamWriteFailed},
    {"disk takes the file exactly", Fault::FileSizeLimit, 0, Written},
    {"read-only save", Fault::ReadOnlySave, 0, Refused},
    {"read-only folder", Fault::ReadOnlyFolder, 0, Refused},
    {"save path is a folder", Fault::PathIsFolder, 0, Refused},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Cases, SaveFault, testing::ValuesIn(FaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
