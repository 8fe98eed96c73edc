// How a load or a save of the session (Session.h) ended: plain values that
// the session returns and that the texts which tell them to the player
// look up, without either reaching the other.
#pragma once

#include "Backups.h"
#include "FieldRules.h"
#include "SaveErrors.h"

#include <string>

namespace savefile {

// How a load or a save ended.
enum class SessionStatus
{
    // Of open():
    Opened,
    NotFound,      // no file at the path
    CannotOpen,    // the file system refused to open it
    MalformedBody, // its body holds no sections of a save

    // Of save():
    Saved,
    NothingLoaded,
    NameRefused,       // a changed name is shorter than the editor asks for: nothing was written
    OverwriteDeclined, // the file changed on disk and may not be overwritten
    BackupFailed,      // no backup could be made: the save was not replaced
    VerifyFailed,      // the written file did not read back correctly
    CannotReplace,     // the file system refused to create or replace the save
    Busy,              // another save in the save's folder took too long: nothing was written
    RebuildFailed,     // the body could not be rebuilt: nothing was written

    // Of either: the save file format raised an error (a file shorter than
    // the header block, a corrupt gzip member, a refused write).
    Raised,
};

struct SessionOutcome
{
    SessionStatus Status = SessionStatus::Opened;
    // Raised: the error's own message.
    std::string Message;
    // RebuildFailed: why.
    savefile::RebuildFault Fault = savefile::RebuildFault::RegionsOutOfOrder;
    // NameRefused: the member and why its name is refused.
    int Member = -1;
    savefile::ValueFault NameFault = savefile::ValueFault::TooShort;
    // Saved: the backup made (Path empty when none was needed);
    // BackupFailed: why none could be made.
    savefile::BackupResult Backup;
};

} // namespace savefile
