// Putting a new file in place of an old one so that a reader sees either the
// old file or the complete new one, never a mix, and putting a new file under
// a name that nothing holds yet without ever replacing what does. The only
// place where the format core talks to the operating system's file calls;
// each platform has its own implementation file.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace savefile {

enum class ReplaceOutcome
{
    Replaced,      // the new bytes are in place
    CannotReplace, // the file system refused to create or replace the file
    WriteRefused,  // the disk did not take all bytes, or would not flush them
    CheckFailed,   // the caller's check rejected the written file or the file it replaces
    Busy,          // another save held the folder's lock for the whole wait
};

// Called with the temporary file's path once it is written, flushed and
// closed; returning false stops the replace.
using ReplaceCheck = std::function<bool(const std::filesystem::path&)>;

// Our saves in one folder, one at a time: the editor's and tamsoril-cli's,
// however many of each run. A save holds its folder's lock from before it
// clears the folder's temporary files until its file has replaced the old
// one, so that its check of the file on disk, the backup and the replace
// see no other save of ours in between. Released when the object goes; the
// operating system releases it when the process dies.
class FolderLock
{
public:
    // Takes the lock of folder, trying again every few milliseconds while
    // another save holds it, for up to wait. A folder or file system that
    // has no such lock is taken as locked: each save then still compares
    // the file on disk last before it replaces it.
    FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another save held the lock for the whole wait: this one does not hold it.
    bool busy() const { return m_busy; }

private:
    std::intptr_t m_handle = -1; // the platform's descriptor or handle; -1: none held
    bool m_busy = false;
};

// How long a save waits for its folder's lock.
inline constexpr std::chrono::milliseconds FolderLockWait{5000};

// Writes bytes to a new temporary file in target's folder, flushes it to
// disk and closes it, then (when check is given) calls check on it. Unless
// check returns false, the temporary file then takes the place of target, or
// becomes target when there is none. The last step before that is
// replacedCheck (when given), on the file that is replaced: where the
// platform swaps two names in one step (Linux), the new file and target are
// swapped and replacedCheck reads the file swapped out, which is swapped
// back when it returns false; elsewhere it reads target just before the
// replace. Either way a false leaves target as it was and gives
// CheckFailed. A symbolic link at target is followed:
// the file it points to is replaced and the link stays. The new file keeps
// the old one's permissions (and, where the platform keeps them, its
// attributes and security).
//
// All of it holds the folder's FolderLock, waiting up to
// SetFolderLockWait's time (FolderLockWait unless a test changed it); Busy
// when another save held it that long. Temporary files that earlier saves
// left in the folder are removed first (RemoveLeftTemporaryFiles). On every
// outcome but Replaced the target is untouched and no temporary file
// remains. An exception thrown by check or replacedCheck passes through,
// with the same guarantee.
ReplaceOutcome ReplaceFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                     const ReplaceCheck& check = {}, const ReplaceCheck& replacedCheck = {});

enum class PlaceOutcome
{
    Placed,       // the new file has the name
    NameTaken,    // something of that name exists already and is left alone
    CannotCreate, // the file system refused to create the file or give it the name
    WriteRefused, // the disk did not take all bytes, or would not flush them
    CheckFailed,  // the caller's check rejected the written file
};

// Writes bytes to a new temporary file in target's folder, flushes it to
// disk and closes it, then (when check is given) calls check on it. Unless
// check returns false, the file then gets the name target, in one step that
// fails when the name is taken: an existing file or folder of that name is
// never replaced. A file system that can do neither a rename that refuses a
// taken name nor a link (FAT through FUSE) gets the name made by an
// exclusive create, which the written and checked file then replaces. On
// every outcome but Placed nothing of the new file remains; an exception
// thrown by check passes through, with the same guarantee.
PlaceOutcome PlaceNewFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                          const ReplaceCheck& check = {});

// Whether name (a file name without its folder) is that of a temporary file
// that ReplaceFileAtomically or PlaceNewFile make.
bool IsTemporaryFileName(const std::filesystem::path& name);

// Removes the temporary files in folder that a save which was killed or
// crashed has left: files of the temporary name that no running save is
// still writing (each writer holds its file locked until it has its name or
// is removed), and, where files have owners, only the current user's: in a
// folder that others may write to, a file of that name that another user
// made is not ours. Nothing else is touched; what cannot be removed stays.
// ReplaceFileAtomically does this first in its target's folder.
void RemoveLeftTemporaryFiles(const std::filesystem::path& folder);

// For tests: how long ReplaceFileAtomically waits for its folder's lock; a
// zero or negative wait restores FolderLockWait.
void SetFolderLockWait(std::chrono::milliseconds wait);

// For tests: the file system calls that some file systems lack fail as they
// do there, so that the ways round them run on any disk. On Windows, which
// has each of them, this does nothing.
struct MissingFileCalls
{
    bool ExclusiveRename = false; // a rename that refuses a taken name (EINVAL)
    bool Links = false;           // hard links (EPERM)
    bool Exchange = false;        // swapping two names in one step (EINVAL)
};
void SimulateMissingFileCalls(const MissingFileCalls& missing);

} // namespace savefile
