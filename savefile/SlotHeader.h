// A save as a list of saves shows it, read from the start of its file alone:
// the fields of the header block (money, location, date) and whether what
// follows begins as a save's gzip member. The body is not inflated, so that
// a folder of saves lists at once; the load reads the same fields through
// ReadHeaderFields.
#pragma once

#include "Gzip.h"
#include "SaveDocument.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace savefile {

// The header block's fields that the editor shows.
struct HeaderFields
{
    std::int32_t Money = 0;
    std::int32_t LocationId = 0;
    std::array<std::uint32_t, 3> SaveDate{};
};

// The fields of a header block of SaveHeaderSize bytes.
HeaderFields ReadHeaderFields(const std::uint8_t* header);

// The save date as the player reads it: the three numbers in stored order,
// joined by "-" ("2013-9-6").
std::string SaveDateText(const std::array<std::uint32_t, 3>& date);

// What keeps the start of a file from being a save's.
enum class SlotFault
{
    None,
    Gone,          // nothing at the path (any more)
    CannotOpen,    // the file system refused, or it is no file
    TooShort,      // shorter than the header block
    NoBody,        // the header block with too little after it for a gzip member
    NotCompressed, // what follows the header block is no gzip member of a save
};

struct SlotHeader
{
    SlotFault Fault = SlotFault::None;
    HeaderFields Fields; // when Fault is None
};

// How many bytes of a file ParseSlotHeader looks at: the header block and
// the gzip member's fixed header.
constexpr std::size_t SlotHeaderBytes = SaveHeaderSize + GzipFixedHeaderSize;

// The slot header of a file that starts with start (at most SlotHeaderBytes
// of its bytes; fewer only when the file is that short).
SlotHeader ParseSlotHeader(const std::uint8_t* start, std::size_t size);

// The slot header of the file at path, reading only its first
// SlotHeaderBytes.
SlotHeader ReadSlotHeader(const std::filesystem::path& path);

} // namespace savefile
