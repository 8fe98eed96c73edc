// Reading a whole file into memory: the one reader of files in the format
// core, for loading a save, for the save on disk that is compared and backed
// up before it is replaced, and for reading back a file just written.
#pragma once

#include "Bytes.h"

#include <filesystem>

namespace savefile {

enum class ReadStatus
{
    Read,
    NotFound,   // nothing at the path
    CannotOpen, // the file system refused, or the path names a folder or anything else that is no file
    ReadFailed, // it opened, but its bytes could not all be read, or it grew while they were
};

struct WholeFile
{
    ReadStatus Status = ReadStatus::NotFound;
    Bytes Content; // when Status is Read
    // The modification time, taken before the bytes are read: a change while
    // they are read then shows as a changed file later, never as an
    // unchanged one.
    std::filesystem::file_time_type Modified{};
};

// The file at path (a symbolic link is followed) with its modification time.
WholeFile ReadWholeFile(const std::filesystem::path& path);

} // namespace savefile
