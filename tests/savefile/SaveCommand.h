// The save command's write as the tests of the container and of the faults
// that the operating system makes run it: WriteSaveFile with a guard that
// expects the file on disk and has backed it up already, as at every save of
// a session but the first, so that a folder holds the save and nothing else.
// The backup and the check for a file changed on disk have their own tests in
// SaveSafetyTest.cpp.
#pragma once

#include "savefile/Backups.h"
#include "savefile/SafeSave.h"
#include "savefile/SaveErrors.h"

#include <cstring>

namespace savecommand {

// The local time that names a backup, should one be made.
inline const savefile::BackupTime Time{2026, 12, 17, 9, 30, 0};

// The save command's write of document to its SavePath.
inline savefile::SaveResult SaveAgain(const savefile::SaveDocument& document)
{
    savefile::SaveGuard guard{savefile::CheckSaveOnDisk(document.SavePath, {}).Found, true};
    return savefile::WriteSaveFile(document, guard, Time);
}

// What SaveAgain did, as a child process's exit code.
enum Outcome
{
    Written = 0,
    Refused = 1,           // CannotReplace: the file system refused to create or replace the save
    StreamWriteFailed = 2, // StreamWriteError "Stream write error"
    OtherError = 3,        // any other status or exception
};

inline Outcome OutcomeOf(const savefile::SaveDocument& document)
{
    try {
        switch (SaveAgain(document).Status) {
        case savefile::SaveStatus::Saved:
            return Written;
        case savefile::SaveStatus::CannotReplace:
            return Refused;
        default:
            return OtherError;
        }
    } catch (const savefile::StreamWriteError& e) {
        return std::strcmp(e.what(), "Stream write error") == 0 ? StreamWriteFailed : OtherError;
    } catch (...) {
        return OtherError;
    }
}

} // namespace savecommand
