// Whether a loaded save, written back without any edit, would give the bytes
// of its file again, and where and why not: the rebuild normalises the
// items' Orders and NextOrder and ends every AoYi record with its end byte,
// the writer compresses with its own settings behind a plain gzip header and
// drops what follows the gzip member.
#pragma once

#include "Bytes.h"
#include "SaveDocument.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace savefile {

struct WriteBackDifference
{
    enum class Kind
    {
        ItemOrderRaised,     // Index: the item; Before, After: its Order
        NextOrderRecomputed, // Before, After: NextOrder
        AoYiEndByte,         // Member, Index: the AoYi record; Before: its end byte, After: 0x0B
        OtherBodyBytes,      // Offset: the first body byte that differs otherwise
        GzipHeader,          // the member's header holds fields that are not written again
        Compression,         // the same body, compressed into other bytes
        BytesAfterMember,    // Before: the bytes after the gzip member, which are dropped
    };
    Kind What = Kind::OtherBodyBytes;
    int Member = -1;
    std::size_t Index = 0;
    std::uint64_t Before = 0;
    std::uint64_t After = 0;
    std::size_t Offset = 0;
};

struct WriteBackCheck
{
    bool Same = true;
    std::vector<WriteBackDifference> Differences;
};

// file: the save file's bytes; document: read from them (ParseSaveFile and
// ReadSaveBody), unedited. Rebuilds a copy of the document as a save does and
// compares the bytes that would be written with file, finding the Orders and
// the AoYi end bytes by the document's layout. Throws RebuildError when the
// body cannot be rebuilt, and CompressionError.
WriteBackCheck CheckWriteBack(const Bytes& file, const SaveDocument& document);

} // namespace savefile
