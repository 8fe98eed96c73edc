// The save command's write: the written file read back and checked before it
// replaces the save, a backup of the file on disk before the loaded save is
// first replaced, and a refusal to write over a file that another program
// has changed since the editor last read or wrote it, up to the moment of the
// replace. Our own saves in one folder take turns.
#pragma once

#include "Backups.h"
#include "Bytes.h"
#include "FileFingerprint.h"
#include "SaveDocument.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>

namespace savefile {

// What the editor knows of a loaded save's file between its saves.
struct SaveGuard
{
    // The file as the editor loaded or last wrote it; none: whatever is on
    // disk is taken as it is.
    std::optional<FileFingerprint> Expected;
    // The file on disk has been backed up since it was loaded or accepted.
    bool BackedUp = false;

    // The user lets the changed file found on disk be overwritten: it is
    // backed up before it is.
    void acceptChanged(const FileFingerprint& found)
    {
        Expected = found;
        BackedUp = false;
    }
};

enum class DiskState
{
    Unchanged,  // as loaded or last written, or nothing was expected
    Changed,    // another program has changed it
    Missing,    // no file at the path: the save writes it anew
    Unreadable, // it cannot be read, so it cannot be backed up either
};

struct DiskCheck
{
    DiskState State = DiskState::Unchanged;
    FileFingerprint Found; // when the file was read
};

// Compares the file at path with what guard expects.
DiskCheck CheckSaveOnDisk(const std::filesystem::path& path, const SaveGuard& guard);

enum class SaveStatus
{
    Saved,
    ChangedOnDisk, // the file differs from guard.Expected: nothing was written
    BackupFailed,  // no backup could be made: the save was not replaced
    VerifyFailed,  // the written file did not read back correctly: the save was not replaced
    CannotReplace, // the file system refused to create or replace the save
    Locked,        // another save of ours in the save's folder took longer than the wait: nothing was written
};

struct SaveResult
{
    SaveStatus Status = SaveStatus::Saved;
    // The backup made (Path empty when none was needed), or why none could
    // be made.
    BackupResult Backup;
    // The file found on disk, for ChangedOnDisk.
    FileFingerprint Found;
    // The bytes of the file written, when Saved.
    Bytes Written;
};

// Writes the document to its SavePath through a temporary file in the same
// folder, flushed and closed, then read back and checked (VerifyWrittenSave,
// with the records: the document's records must have been read from its
// body) before it replaces the save. Just before it does, reads the save on
// disk, refuses when it is not what guard expects, and backs it up when
// guard has no backup of it yet; a missing save is written anew without a
// backup. The file to be replaced is compared with the one checked once
// more as the last step, after the backup: where the platform swaps two
// names in one step, the file swapped out is compared and swapped back when
// it differs (ChangedOnDisk). The check, the backup and the replace hold the
// save folder's FolderLock, which another save of ours may hold for up to
// FolderLockWait (Locked). After a successful write, guard expects the
// written file and the save's older backups are pruned to the newest
// KeptBackups. On every status
// but Saved the save on disk is untouched and no temporary file remains.
// Throws StreamWriteError when the disk refuses part of the save's bytes, and
// CompressionError; the same holds then.
SaveResult WriteSaveFile(const SaveDocument& document, SaveGuard& guard, const BackupTime& time);

// Whether the file at written holds exactly bytes, the save file of
// document: the header block with the document's money, a gzip member that
// inflates to exactly SaveBody and, with withRecords, a body that reads back
// as the document's members, items and AoYi (for a document whose records
// were read from its body).
bool VerifyWrittenSave(const std::filesystem::path& written, std::span<const std::uint8_t> bytes,
                       const SaveDocument& document, bool withRecords);

// For tests: called on every written, flushed and closed save file before it
// is read back, so that a test can damage it as a failing disk would. An
// empty function removes the hook.
void SetWrittenSaveHook(std::function<void(const std::filesystem::path&)> hook);

// For tests: called with the save's path after its backup, just before it
// is replaced, so that a test can write the save as another program would
// at that moment. An empty function removes the hook.
void SetBeforeReplaceHook(std::function<void(const std::filesystem::path&)> hook);

} // namespace savefile
