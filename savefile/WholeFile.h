// Reading a whole file into memory: the one reader of files in the format
// core, for loading a save, for the save on disk that is compared and backed
// up before it is replaced, and for reading back a file just written.
#pragma once

#include "Bytes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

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
    // Where the file's bytes start in Content: they are Content[Offset, end).
    std::size_t Offset = 0;
    // The modification time, taken before the bytes are read: a change while
    // they are read then shows as a changed file later, never as an
    // unchanged one.
    std::filesystem::file_time_type Modified{};
};

// The file at path (a symbolic link is followed) with its modification time.
WholeFile ReadWholeFile(const std::filesystem::path& path);

// How many bytes to leave in front of a file's bytes, given the file's size
// and its last four bytes (0 for a file shorter than that).
using RoomBefore = std::function<std::size_t(std::size_t size, std::uint32_t lastWord)>;

// The same, read into the end of a buffer with room(...) bytes before it
// (Offset), so that the file can be decoded into the front of the buffer
// that holds it.
WholeFile ReadWholeFile(const std::filesystem::path& path, const RoomBefore& room);

// A text file read whole, when it is no larger than a limit.
struct WholeText
{
    ReadStatus Status = ReadStatus::NotFound;
    // When Status is Read: the file's size, and its bytes unless that size
    // is over the limit.
    std::uintmax_t Size = 0;
    std::string Content;
};

// The file at path (a symbolic link is followed); a file larger than limit
// bytes is judged by its size and not read.
WholeText ReadWholeText(const std::filesystem::path& path, std::size_t limit);

// The first bytes of a file, for what looks at its start alone.
struct FileStart
{
    ReadStatus Status = ReadStatus::NotFound;
    Bytes Content; // when Status is Read: the first count bytes, or all of a shorter file
};

// The first count bytes of the file at path (a symbolic link is followed).
FileStart ReadFileStart(const std::filesystem::path& path, std::size_t count);

} // namespace savefile

namespace savefile {

// Reads the file at path a block at a time and hands each block to take, in
// order, so that a file is checked without being held whole. Stops at the
// first block that take refuses. True when the whole file was read and every
// block taken; false when it cannot be opened or read, or take refused.
bool ReadFileInBlocks(const std::filesystem::path& path,
                      const std::function<bool(std::span<const std::uint8_t>)>& take);

// Whether the file at path holds exactly bytes, read a block at a time.
bool FileHoldsExactly(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace savefile
