// Reading a save's header fields without its body.
#include "SlotHeader.h"
#include "Gzip.h"
#include "WholeFile.h"

namespace savefile {

// Reads at fixed offsets without any size check: the caller must have made sure that
// SaveHeaderSize bytes are there.
HeaderFields ReadHeaderFields(const std::uint8_t* header)
{
    HeaderFields fields;
    fields.Money = readI32(header + MoneyOffset);
    fields.LocationId = readI32(header + LocationIdOffset);
    for (std::size_t i = 0; i < fields.SaveDate.size(); ++i)
        fields.SaveDate[i] = readU32(header + SaveDateOffset + 4 * i);
    return fields;
}

std::string SaveDateText(const std::array<std::uint32_t, 3>& date)
{
    return std::to_string(date[0]) + "-" + std::to_string(date[1]) + "-" + std::to_string(date[2]);
}

SlotHeader ParseSlotHeader(const std::uint8_t* start, std::size_t size)
{
    SlotHeader slot;
    // Both size checks must come before the gzip check, which looks at the bytes from
    // SaveHeaderSize on. On any fault Fields keeps its zeros.
    if (size < SaveHeaderSize) {
        slot.Fault = SlotFault::TooShort;
        return slot;
    }
    if (size < SlotHeaderBytes) {
        slot.Fault = SlotFault::NoBody;
        return slot;
    }
    // The member's fixed header as the reader of the body checks it.
    if (!IsGzipMemberStart(start + SaveHeaderSize)) {
        slot.Fault = SlotFault::NotCompressed;
        return slot;
    }
    slot.Fields = ReadHeaderFields(start);
    return slot;
}

SlotHeader ReadSlotHeader(const std::filesystem::path& path)
{
    // A file shorter than SlotHeaderBytes still comes back as Read, only with fewer bytes.
    // ParseSlotHeader then tells TooShort from NoBody by that size.
    const FileStart file = ReadFileStart(path, SlotHeaderBytes);
    SlotHeader slot;
    switch (file.Status) {
    case ReadStatus::NotFound:
        slot.Fault = SlotFault::Gone;
        return slot;
    case ReadStatus::CannotOpen:
    // A file that opened but failed while being read is shown like one that did not open, as
    // SlotFault has no value of its own for it.
    case ReadStatus::ReadFailed:
        slot.Fault = SlotFault::CannotOpen;
        return slot;
    case ReadStatus::Read:
        break;
    }
    return ParseSlotHeader(file.Content.data(), file.Content.size());
}

} // namespace savefile
