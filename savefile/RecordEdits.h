// The edits of a loaded document's records that keep the records' own
// invariants: an AoYi's head, its name and the head's bNameSize change
// together, and the heads and names of a member stay parallel. Every command
// that changes an inventory entry or an AoYi goes through these functions,
// and every read or change of a member's RoleData by its byte offset.
#pragma once

#include "SaveDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace savefile {

// Throws std::out_of_range unless member is a party slot, 0 to PartySize - 1.
void CheckMember(int member);

// The 32-bit field at a byte offset of a RoleData, read little-endian as the
// record is stored; any offset at which four bytes fit, as the attribute
// pages address the fields. Throws std::out_of_range for a field that would
// reach past the record's end.
std::uint32_t RoleField(const RoleData& role, std::size_t offset);
// Writes the four bytes of that field and nothing else; the same checks.
void SetRoleField(RoleData& role, std::size_t offset, std::uint32_t value);

// The byte at a byte offset of a RoleData (isJoin, isFight, isDeath). Throws
// std::out_of_range for an offset past the record's end.
std::uint8_t RoleFlag(const RoleData& role, std::size_t offset);
void SetRoleFlag(RoleData& role, std::size_t offset, std::uint8_t value);

// An AoYi record as one value: its head and its custom name (UTF-8).
struct AoYiRecord
{
    AoYiHeadData Head;
    std::string Name;
};

// The longest name that the head's one-byte length can give.
constexpr std::size_t MaxAoYiNameBytes = 255;

// A new AoYi made from the template with id and name; bNameSize is the
// name's length. Throws std::length_error for a name over MaxAoYiNameBytes.
AoYiRecord MakeAoYi(std::uint32_t id, std::string name);

// Whether any of member's records, shown or not, has id.
bool MemberHasAoYi(const SaveDocument& document, int member, std::uint32_t id);

// Member's record at position `record`.
AoYiRecord AoYiAt(const SaveDocument& document, int member, std::size_t record);

// Puts an AoYi into member's list at position `record` (its size to append);
// the later records move up one place.
void InsertAoYi(SaveDocument& document, int member, std::size_t record, AoYiRecord aoYi);

// Gives member's record a new name and sets its bNameSize to the name's
// length. Throws std::length_error for a name over MaxAoYiNameBytes.
void RenameAoYi(SaveDocument& document, int member, std::size_t record, std::string name);

// Removes member's record and its name; the later records move down one
// place. Returns what was removed.
AoYiRecord RemoveAoYi(SaveDocument& document, int member, std::size_t record);

// The Order of an item added to the inventory: one more than the highest
// held, 1 for the first item of an empty inventory.
std::uint32_t NextItemOrder(const SaveDocument& document);

// Puts an item into the inventory at position `row` (its size to append).
void InsertItem(SaveDocument& document, std::size_t row, const ItemData& item);
// Replaces the item at `row`; returns the record it held.
ItemData ReplaceItem(SaveDocument& document, std::size_t row, const ItemData& item);
// Removes the item at `row`; the later records move down one place. Returns
// the removed record.
ItemData RemoveItem(SaveDocument& document, std::size_t row);

} // namespace savefile
