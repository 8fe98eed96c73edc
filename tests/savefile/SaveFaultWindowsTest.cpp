// Faults while saving, as Windows makes them: the read-only attribute, a save
// held open by another program without delete sharing, a folder where no file
// can be created and a disk that refuses bytes. Each goes through the whole
// load, edit, rebuild and the save command's write; each fails as stated, leaves the old save
// byte for byte and no temporary file, and the same document saves once the
// fault is gone.
#include "SaveCommand.h"
#include "SaveFixture.h"

#include "savefile/Container.h"
#include "savefile/Rebuild.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <aclapi.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

using namespace savefile;
using fixture::Bytes;
namespace fs = std::filesystem;

namespace {

using savecommand::OutcomeOf;
using savecommand::Refused;
using savecommand::StreamWriteFailed;
using savecommand::Written;

std::vector<fs::path> entries(const fs::path& folder)
{
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Sets a folder's access list to one entry that denies everyone the right to
// add files to it; the returned function puts the old list back.
std::function<void()> denyAddingFiles(const fs::path& folder)
{
    PACL oldAcl = nullptr;
    PSECURITY_DESCRIPTOR oldDescriptor = nullptr;
    std::wstring name = folder.native();
    if (::GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                &oldAcl, nullptr, &oldDescriptor) != ERROR_SUCCESS)
        return {};

    EXPLICIT_ACCESSW deny{};
    deny.grfAccessPermissions = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY;
    deny.grfAccessMode = DENY_ACCESS;
    deny.grfInheritance = NO_INHERITANCE;
    deny.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    deny.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    wchar_t everyone[] = L"EVERYONE";
    deny.Trustee.ptstrName = everyone;
    PACL newAcl = nullptr;
    if (::SetEntriesInAclW(1, &deny, oldAcl, &newAcl) != ERROR_SUCCESS ||
        ::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                newAcl, nullptr) != ERROR_SUCCESS) {
        ::LocalFree(newAcl);
        ::LocalFree(oldDescriptor);
        return {};
    }
    ::LocalFree(newAcl);
    return [name, oldAcl, oldDescriptor]() mutable {
        ::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                oldAcl, nullptr);
        ::LocalFree(oldDescriptor);
    };
}

// Whether a new file can be created in the folder.
bool canCreateFileIn(const fs::path& folder)
{
    const fs::path probe = folder / L"probe.tmp";
    const HANDLE handle =
        ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(handle);
    ::DeleteFileW(probe.c_str());
    return true;
}

enum class Fault
{
    ReadOnlyAttribute,
    HeldOpenWithoutDeleteSharing,
    HeldOpenWithDeleteSharing,
    FolderRefusesNewFiles,
    DiskRefusesBytes,
};

struct FaultCase
{
    const char* name;
    Fault fault;
    savecommand::Outcome expected;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class SaveFaultWindows : public testing::TestWithParam<FaultCase>
{
};

TEST_P(SaveFaultWindows, LeavesTheOldSaveAndNoTemporaryFile)
{
    const FaultCase& c = GetParam();
    fixture::TempDir dir;
    const fs::path folder = dir.path() / fs::path(u8"存档 备份");
    fs::create_directory(folder);
    const fs::path path = folder / fs::path(u8"第一章.sav");
    const Bytes original =
        fixture::BuildSaveFile({777, 4, {2013, 9, 6}}, fixture::BuildBody(fixture::SampleBody()));
    fixture::WriteFileBytes(path, original);

    OpenResult opened = OpenSaveFile(path);
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    SaveDocument doc = std::move(*opened.document);
    ASSERT_TRUE(ReadSaveBody(doc));
    doc.Money = 123;
    doc.RoleNames[0] = "龙天凌";
    doc.Items[1].Count = 99;
    RebuildBody(doc);
    Bytes newFile = SaveFileBytes(doc);

    std::function<void()> undo;
    switch (c.fault) {
    case Fault::ReadOnlyAttribute:
        ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
        undo = [&] { ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL); };
        break;
    case Fault::HeldOpenWithoutDeleteSharing:
    case Fault::HeldOpenWithDeleteSharing: {
        DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        if (c.fault == Fault::HeldOpenWithDeleteSharing)
            share |= FILE_SHARE_DELETE;
        const HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        undo = [held] { ::CloseHandle(held); };
        break;
    }
    case Fault::FolderRefusesNewFiles:
        undo = denyAddingFiles(folder);
        ASSERT_TRUE(undo) << "cannot change the folder's access list";
        if (canCreateFileIn(folder)) {
            undo();
            GTEST_SKIP() << "this system does not enforce a folder's access list";
        }
        break;
    case Fault::DiskRefusesBytes: {
        // Windows offers no per-process limit on file sizes; the test script
        // runs this case in a process whose files the system keeps below
        // TAMSORIL_FILE_SIZE_LIMIT bytes.
        const char* limit = std::getenv("TAMSORIL_FILE_SIZE_LIMIT");
        if (limit == nullptr)
            GTEST_SKIP() << "needs a file-size limit set from outside (TAMSORIL_FILE_SIZE_LIMIT)";
        // A body that compresses to far more than the limit allows.
        doc.SaveBody = fixture::OpaqueBytes(200000, 1);
        newFile = SaveFileBytes(doc);
        ASSERT_LT(original.size(), std::strtoull(limit, nullptr, 10));
        ASSERT_GT(newFile.size(), std::strtoull(limit, nullptr, 10)) << "the new save must not fit";
        break;
    }
    }

    const savecommand::Outcome outcome = OutcomeOf(doc);
    const Bytes onDisk = fixture::ReadFileBytes(path);
    if (undo)
        undo();
    // Looked at once the other program has closed the save: a file deleted
    // while it is open stays listed until then.
    const std::vector<fs::path> left = entries(folder);
    EXPECT_EQ(outcome, c.expected);
    EXPECT_EQ(left, std::vector<fs::path>{path.filename()}) << "a temporary file is left";
    EXPECT_EQ(onDisk, c.expected == Written ? newFile : original);

    if (c.fault == Fault::DiskRefusesBytes)
        return; // the limit stays for the whole process
    // The document stays as it was and saves once the fault is gone.
    EXPECT_EQ(OutcomeOf(doc), Written);
    OpenResult reopened = OpenSaveFile(path);
    ASSERT_EQ(reopened.status, OpenStatus::Opened);
    SaveDocument reread = std::move(*reopened.document);
    ASSERT_TRUE(ReadSaveBody(reread));
    EXPECT_EQ(reread.Money, 123);
    EXPECT_EQ(reread.RoleNames[0], "龙天凌");
    EXPECT_EQ(reread.SaveBody, doc.SaveBody);
    EXPECT_EQ(entries(folder), std::vector<fs::path>{path.filename()});
}

const FaultCase FaultCases[] = {
    {"read-only attribute", Fault::ReadOnlyAttribute, Refused},
    {"held open without delete sharing", Fault::HeldOpenWithoutDeleteSharing, Refused},
    {"held open with delete sharing", Fault::HeldOpenWithDeleteSharing, Written},
    {"folder refuses new files", Fault::FolderRefusesNewFiles, Refused},
    {"disk refuses bytes", Fault::DiskRefusesBytes, StreamWriteFailed},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Cases, SaveFaultWindows, testing::ValuesIn(FaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
