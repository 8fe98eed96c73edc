// The save file container: a 5024-byte header block followed by one gzip
// member holding the body. Reading splits a file into a SaveDocument;
// SaveFileBytes puts the header block, the edited money and the compressed
// body back together, which the save command (WriteSaveFile in SafeSave.h)
// writes.
#pragma once

#include "Bytes.h"
#include "FileFingerprint.h"
#include "SaveDocument.h"

#include <filesystem>
#include <optional>
#include <string>

namespace savefile {

enum class OpenStatus
{
    Opened,
    NotFound,   // no file at the path: the load stops without a message
    CannotOpen, // the file system refused, or a folder or other non-file is there: the caller reports it
};

struct OpenResult
{
    OpenStatus status = OpenStatus::NotFound;
    std::optional<SaveDocument> document; // set when status is Opened
    FileFingerprint fingerprint;          // of the bytes read, when status is Opened
};

// The header block, the header fields and the decompressed body of a save
// file's bytes; SavePath stays empty. Throws StreamReadError when the bytes
// are shorter than the header block and DecompressionError for a bad member.
SaveDocument ParseSaveFile(const std::uint8_t* file, std::size_t size);
inline SaveDocument ParseSaveFile(const Bytes& file)
{
    return ParseSaveFile(file.data(), file.size());
}

// Reads the header block and the body of the file at path (ReadWholeFile),
// and notes the file's fingerprint from the same bytes. Throws
// StreamReadError for a file shorter than the header block or one whose
// bytes cannot all be read, and DecompressionError for a bad member.
OpenResult OpenSaveFile(const std::filesystem::path& path);
// The same, read into one buffer that is left in file when the save is
// opened: the file's bytes as read, beside the body inflated from them.
OpenResult OpenSaveFile(const std::filesystem::path& path, Bytes& file);

// The header block, the edited money and the recompressed body, as the bytes
// of a save file. Throws CompressionError.
Bytes SaveFileBytes(const SaveDocument& document);

// The companion thumbnail: the save's path with its extension replaced by
// ".png" (or ".png" appended when the file name has none).
std::filesystem::path ThumbnailPath(const std::filesystem::path& savePath);

} // namespace savefile
