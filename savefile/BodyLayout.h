// Where the sections and records of a save body lie. The body is walked
// once, when it is read; the rebuild and the write-back check take their
// places from the layout that walk recorded.
#pragma once

#include "Records.h"
#include "SaveErrors.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace savefile {

inline constexpr std::string_view RoleMarker{"S_BaseRoleData ", 15};
inline constexpr std::string_view ItemMarker{"ItemData", 8};
inline constexpr std::string_view AoYiMarker{"\x0B\x0A\x00\x00\x00", 5};

// Layout of a role block, relative to its marker.
constexpr std::size_t RoleValueOffset = 379;
constexpr std::size_t SurnameLengthOffset = 388;
constexpr std::size_t RoleBlockFixedSize = 537; // plus the two name lengths
// The bytes between the role value and the surname's length byte, and
// between the surname and the given name's length byte.
constexpr std::size_t RoleNameGap = 5;
// Layout of the item section, relative to the first ItemMarker.
constexpr std::size_t NextOrderBeforeMarker = 59;
constexpr std::size_t ItemCountBeforeMarker = 55;
constexpr std::size_t ItemsBeforeMarker = 51;
// The AoYi section: lists of 32-bit values the editor carries unchanged,
// then each member's records, each ended by AoYiEndByte.
constexpr int OpaqueListCount = 10;
constexpr std::size_t AoYiRecordFixedSize = sizeof(AoYiHeadData) + 1; // plus the name
constexpr std::uint8_t AoYiEndByte = 0x0B;

// One role block: its marker, its two name parts (each after its one-byte
// length) and its RoleData.
struct RoleBlockLayout
{
    std::size_t MarkerAt = 0;
    std::size_t SurnameAt = 0;
    std::size_t SurnameLength = 0;
    std::size_t GivenNameAt = 0;
    std::size_t GivenNameLength = 0;
    std::size_t RecordAt = 0;

    std::size_t valueAt() const { return MarkerAt + RoleValueOffset; }
    std::size_t end() const { return RecordAt + sizeof(RoleData); }
};

// One AoYi record: its head, then the name, then the end byte.
struct AoYiRecordLayout
{
    std::size_t HeadAt = 0;
    std::size_t NameLength = 0;

    std::size_t nameAt() const { return HeadAt + sizeof(AoYiHeadData); }
    std::size_t endByteAt() const { return nameAt() + NameLength; }
    std::size_t end() const { return endByteAt() + 1; }
};

// One member's AoYi list: its record count, then its records.
struct AoYiListLayout
{
    std::size_t CountAt = 0;
    std::vector<AoYiRecordLayout> Records;
    std::size_t End = 0;
};

struct BodyLayout
{
    // Why the body cannot be read (and so not rebuilt); nothing when it can.
    // A layout nobody has read a body into has found no role data.
    std::optional<RebuildFault> Fault = RebuildFault::NoRoleData;

    std::vector<RoleBlockLayout> Roles; // one per role block, at most PartySize
    std::size_t ItemMarkerAt = 0;
    std::size_t ItemCount = 0;
    std::size_t AoYiMarkerAt = 0;
    std::size_t OpaqueListsEnd = 0;
    std::vector<AoYiListLayout> AoYiLists; // one per member

    bool readable() const { return !Fault; }
    std::size_t nextOrderAt() const { return ItemMarkerAt - NextOrderBeforeMarker; }
    std::size_t itemCountAt() const { return ItemMarkerAt - ItemCountBeforeMarker; }
    std::size_t itemsAt() const { return ItemMarkerAt - ItemsBeforeMarker; }
    std::size_t itemsEnd() const { return itemsAt() + ItemCount * sizeof(ItemData); }
};

} // namespace savefile
