// Putting a new file in place of an old one so that a reader sees either the
// old file or the complete new one, never a mix, and putting a new file under
// a name that nothing holds yet without ever replacing what does. The only
// place where the format core talks to the operating system's file calls;
// each platform has its own implementation file.
#pragma once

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
    CheckFailed,   // the caller's check rejected the written file
};

// Called with the temporary file's path once it is written, flushed and
// closed; returning false stops the replace.
using ReplaceCheck = std::function<bool(const std::filesystem::path&)>;

// Writes bytes to a new temporary file in target's folder, flushes it to
// disk and closes it, then (when check is given) calls check on it. Unless
// check returns false, the temporary file then takes the place of target, or
// becomes target when there is none. A symbolic link at target is followed:
// the file it points to is replaced and the link stays. The new file keeps
// the old one's permissions (and, where the platform keeps them, its
// attributes and security).
//
// Temporary files that earlier saves left in the folder are removed first
// (RemoveLeftTemporaryFiles). On every outcome but Replaced the target is
// untouched and no temporary file remains. An exception thrown by check passes through, with the same
// guarantee.
ReplaceOutcome ReplaceFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                     const ReplaceCheck& check = {});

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
// never replaced. On every outcome but Placed nothing of the new file
// remains; an exception thrown by check passes through, with the same
// guarantee.
PlaceOutcome PlaceNewFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                          const ReplaceCheck& check = {});

// Whether name (a file name without its folder) is that of a temporary file
// that ReplaceFileAtomically or PlaceNewFile make.
bool IsTemporaryFileName(const std::filesystem::path& name);

// Removes the temporary files in folder that a save which was killed or
// crashed has left: files of the temporary name that no running save is
// still writing (each writer holds its file locked until it has its name or
// is removed). Nothing else is touched; what cannot be removed stays.
// ReplaceFileAtomically does this first in its target's folder.
void RemoveLeftTemporaryFiles(const std::filesystem::path& folder);

} // namespace savefile
