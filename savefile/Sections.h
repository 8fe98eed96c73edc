// The three sections of the save body (role blocks, item section, AoYi
// section), found by their markers and read into a SaveDocument.
#pragma once

#include "Bytes.h"
#include "SaveDocument.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace savefile {

inline constexpr std::string_view RoleMarker{"S_BaseRoleData ", 15};
inline constexpr std::string_view ItemMarker{"ItemData", 8};
inline constexpr std::string_view AoYiMarker{"\x0B\x0A\x00\x00\x00", 5};

// Layout of a role block, relative to its marker.
constexpr std::size_t RoleValueOffset = 379;
constexpr std::size_t SurnameLengthOffset = 388;
constexpr std::size_t RoleBlockFixedSize = 537; // plus the two name lengths
// Layout of the item section, relative to the first ItemMarker.
constexpr std::size_t NextOrderBeforeMarker = 59;
constexpr std::size_t ItemCountBeforeMarker = 55;
constexpr std::size_t ItemsBeforeMarker = 51;
constexpr int OpaqueListCount = 10;
constexpr std::size_t AoYiRecordFixedSize = sizeof(AoYiHeadData) + 1; // plus the name

// 1-based position of the first occurrence of pattern in text at or after
// start (0 counts as 1), or 0 when there is none.
std::size_t FindBytes(std::string_view pattern, const std::uint8_t* text, std::size_t textSize,
                      std::size_t start);
inline std::size_t FindBytes(std::string_view pattern, const Bytes& text, std::size_t start)
{
    return FindBytes(pattern, text.data(), text.size(), start);
}

// Reads the sections of document.SaveBody into the document. Returns false
// for a malformed body; the document must then be dropped. Never changes
// SaveBody.
bool ReadSaveBody(SaveDocument& document);
// The same for a body held elsewhere: its sections are read into records,
// whose SaveBody is left alone.
bool ReadSaveBody(const Bytes& body, SaveDocument& records);

} // namespace savefile
