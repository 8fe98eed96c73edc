// The outcomes of a load and a save, one table run three ways: through the
// format core's session, through tamsoril-cli set and through the editor's
// save command. Each runner loads the case's save, sets the money to
// EditedMoney and saves, answering the question about a file changed on
// disk with the case's answer; the folder it leaves must then be what the
// case says, and the outcome the case's status.
#pragma once

#include "SaveFixture.h"

#include "savefile/Backups.h"
#include "savefile/Container.h"
#include "savefile/SafeSave.h"
#include "savefile/SessionOutcome.h"

#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace sessioncases {

namespace fs = std::filesystem;
using fixture::Bytes;
using savefile::SessionStatus;

// What stands in the way of the load or the save.
enum class Fault
{
    None,
    NoFile,        // nothing at the save's path
    Folder,        // a folder at the save's path
    NoSections,    // a header and a gzip member whose body holds no sections
    ChangedOnDisk, // another program writes the save while it is being saved
    BackupTaken,   // a folder has the name the backup is to have
    WrittenDamaged // the written file is damaged after its flush, as by a failing disk
};

// What the save's path holds after the run.
enum class Left
{
    AsBefore,  // what was there before the run (nothing, the folder, the file)
    Edited,    // a save with the edited money
    OtherSave, // what the other program wrote
};

struct Case
{
    const char* Name;
    Fault What;
    bool Overwrite; // the answer to whether a changed file may be overwritten
    // The load's outcome for a save that cannot be loaded, else the save's.
    SessionStatus Status;
    Left File;
    // One backup, holding what the save's path held right before the save.
    bool BackedUp;
};

inline constexpr Case Cases[] = {
    {"missing file", Fault::NoFile, false, SessionStatus::NotFound, Left::AsBefore, false},
    {"a folder", Fault::Folder, false, SessionStatus::CannotOpen, Left::AsBefore, false},
    {"malformed body", Fault::NoSections, false, SessionStatus::MalformedBody, Left::AsBefore, false},
    {"changed on disk, declined", Fault::ChangedOnDisk, false, SessionStatus::OverwriteDeclined,
     Left::OtherSave, false},
    {"changed on disk, accepted", Fault::ChangedOnDisk, true, SessionStatus::Saved, Left::Edited, true},
    {"backup refused", Fault::BackupTaken, false, SessionStatus::BackupFailed, Left::AsBefore, false},
    {"read-back mismatch", Fault::WrittenDamaged, false, SessionStatus::VerifyFailed, Left::AsBefore, false},
    {"saved", Fault::None, false, SessionStatus::Saved, Left::Edited, true},
};

inline constexpr std::int32_t LoadedMoney = 100;
inline constexpr std::int32_t OtherMoney = 777;
inline constexpr std::int32_t EditedMoney = 4321;

// The case's name as an identifier, for a test's name.
inline std::string Identifier(const Case& c)
{
    std::string name;
    for (const char* at = c.Name; *at != '\0'; ++at) {
        const char letter = *at;
        name += (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ? letter : '_';
    }
    return name;
}

// How a failed test names its case.
inline void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.Name;
}

// Whether the case's save is loaded at all.
constexpr bool Loads(const Case& c)
{
    return c.What != Fault::NoFile && c.What != Fault::Folder && c.What != Fault::NoSections;
}

inline Bytes SaveBytes(std::int32_t money)
{
    return fixture::BuildSaveFile({money, 7, {2013, 9, 6}}, fixture::BuildBody(fixture::SampleBody()));
}

// The folder of one case, its save and the fault in the save's way.
class Scene
{
public:
    explicit Scene(const Case& c) : m_case(c), m_save(m_dir / "slot.sav")
    {
        switch (c.What) {
        case Fault::NoFile:
            return;
        case Fault::Folder:
            fs::create_directory(m_save);
            return;
        case Fault::NoSections:
            m_before = fixture::BuildSaveFile({LoadedMoney, 7, {2013, 9, 6}}, fixture::OpaqueBytes(300, 9));
            break;
        default:
            m_before = SaveBytes(LoadedMoney);
            break;
        }
        fixture::WriteFileBytes(m_save, m_before);
    }
    ~Scene() { savefile::SetWrittenSaveHook({}); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const fs::path& save() const { return m_save; }

    // Puts the fault in the way of the save; run after the load, right
    // before the save command.
    void arm()
    {
        switch (m_case.What) {
        case Fault::ChangedOnDisk:
            // Between the write and the replace, once: the save is asked
            // about it, and a Yes saves over it.
            savefile::SetWrittenSaveHook([this, written = false](const fs::path&) mutable {
                if (written)
                    return;
                written = true;
                fixture::WriteFileBytes(m_save, SaveBytes(OtherMoney));
            });
            break;
        case Fault::BackupTaken: {
            // The backup's name for each second of the next minute, so that
            // the clock of any runner finds its name taken.
            const std::time_t now = std::time(nullptr);
            for (std::time_t second = now - 1; second <= now + 60; ++second)
                fs::create_directories(savefile::BackupPath(m_save, savefile::LocalBackupTime(second)));
            break;
        }
        case Fault::WrittenDamaged:
            savefile::SetWrittenSaveHook([](const fs::path& written) {
                Bytes bytes = fixture::ReadFileBytes(written);
                bytes[savefile::MoneyOffset] ^= 0x55;
                fixture::WriteFileBytes(written, bytes);
            });
            break;
        default:
            break;
        }
    }

    // What is wrong with the folder after the run, one line each; empty
    // when it is as the case says.
    std::vector<std::string> problems() const
    {
        std::vector<std::string> found;
        std::error_code error;
        const bool isFile = fs::is_regular_file(m_save, error);
        switch (m_case.File) {
        case Left::AsBefore:
            if (m_case.What == Fault::NoFile && fs::exists(m_save, error))
                found.push_back("a file was written where there was none");
            else if (m_case.What == Fault::Folder && !fs::is_directory(m_save, error))
                found.push_back("the folder at the save's path is gone");
            else if (!m_before.empty() && (!isFile || fixture::ReadFileBytes(m_save) != m_before))
                found.push_back("the save changed");
            break;
        case Left::OtherSave:
            if (!isFile || fixture::ReadFileBytes(m_save) != SaveBytes(OtherMoney))
                found.push_back("the other program's save was overwritten");
            break;
        case Left::Edited: {
            const savefile::OpenResult opened =
                isFile ? savefile::OpenSaveFile(m_save) : savefile::OpenResult{};
            if (!opened.document || opened.document->Money != EditedMoney)
                found.push_back("the save does not hold the edit");
            break;
        }
        }
        const std::vector<savefile::BackupFile> backups = savefile::ListBackups(m_save);
        if (m_case.BackedUp) {
            const Bytes backedUp = m_case.What == Fault::ChangedOnDisk ? SaveBytes(OtherMoney) : m_before;
            if (backups.size() != 1 || fixture::ReadFileBytes(backups[0].Path) != backedUp)
                found.push_back("not one backup of what was on disk before the save");
        } else if (!backups.empty()) {
            found.push_back("a backup was made");
        }
        // Nothing else is left behind: no temporary file (a thumbnail that
        // a runner put beside the save is the runner's).
        std::size_t files = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir.path()))
            files += entry.is_regular_file(error) && entry.path() != savefile::ThumbnailPath(m_save) ? 1 : 0;
        if (files != (isFile ? 1 : 0) + backups.size())
            found.push_back("other files were left in the folder");
        return found;
    }

private:
    const Case& m_case;
    fixture::TempDir m_dir;
    fs::path m_save;
    Bytes m_before; // what the save's path held before the run
};

} // namespace sessioncases
