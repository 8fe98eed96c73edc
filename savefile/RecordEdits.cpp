// Edits of the records of a loaded document.
#include "RecordEdits.h"
#include "Bytes.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace savefile {

namespace {

// The bytes of a field of size bytes at offset; written so that no offset,
// however large, wraps round past the check.
const std::uint8_t* roleBytes(const RoleData& role, std::size_t offset, std::size_t size)
{
    // The second test subtracts only after the first has shown that offset fits, so it cannot go
    // below zero. A four-byte field is accepted up to offset sizeof(RoleData) - 4.
    if (offset > sizeof(RoleData) || size > sizeof(RoleData) - offset)
        throw std::out_of_range("no such RoleData field");
    return reinterpret_cast<const std::uint8_t*>(&role) + offset;
}

std::uint8_t* roleBytes(RoleData& role, std::size_t offset, std::size_t size)
{
    // Sharing the const overload keeps one bounds check for both; dropping const is allowed
    // because role itself came in as non-const.
    return const_cast<std::uint8_t*>(roleBytes(std::as_const(role), offset, size));
}

// bNameSize is one byte, so a longer name would be cut by the casts below and the head would
// disagree with its name.
void checkNameLength(const std::string& name)
{
    if (name.size() > MaxAoYiNameBytes)
        throw std::length_error("AoYi name longer than its length byte allows");
}

} // namespace

void CheckMember(int member)
{
    if (member < 0 || member >= PartySize)
        throw std::out_of_range("no such party member");
}

std::uint32_t RoleField(const RoleData& role, std::size_t offset)
{
    return readU32(roleBytes(role, offset, sizeof(std::uint32_t)));
}

void SetRoleField(RoleData& role, std::size_t offset, std::uint32_t value)
{
    writeU32(roleBytes(role, offset, sizeof(std::uint32_t)), value);
}

std::uint8_t RoleFlag(const RoleData& role, std::size_t offset)
{
    return *roleBytes(role, offset, 1);
}

void SetRoleFlag(RoleData& role, std::size_t offset, std::uint8_t value)
{
    *roleBytes(role, offset, 1) = value;
}

AoYiRecord MakeAoYi(std::uint32_t id, std::string name)
{
    checkNameLength(name);
    AoYiRecord aoYi{NewAoYiFromTemplate(), std::move(name)};
    aoYi.Head.ID = id;
    // Read from aoYi.Name, since name has been moved from by now.
    aoYi.Head.bNameSize = static_cast<std::uint8_t>(aoYi.Name.size());
    return aoYi;
}

bool MemberHasAoYi(const SaveDocument& document, int member, std::uint32_t id)
{
    CheckMember(member);
    const auto& heads = document.AoYiHeads[member];
    return std::any_of(heads.cbegin(), heads.cend(),
                       [id](const AoYiHeadData& head) { return head.ID == id; });
}

// Gives copies. The two lists run in parallel, entry i of one belonging to entry i of the other,
// and a record past the end throws.
AoYiRecord AoYiAt(const SaveDocument& document, int member, std::size_t record)
{
    CheckMember(member);
    return {document.AoYiHeads[member].at(record), document.AoYiNames[member].at(record)};
}

void InsertAoYi(SaveDocument& document, int member, std::size_t record, AoYiRecord aoYi)
{
    CheckMember(member);
    checkNameLength(aoYi.Name);
    auto& heads = document.AoYiHeads[member];
    auto& names = document.AoYiNames[member];
    // A record equal to the size is allowed and appends; anything larger would form an iterator
    // outside the list.
    if (record > heads.size())
        throw std::out_of_range("AoYi position past the end of the list");
    aoYi.Head.bNameSize = static_cast<std::uint8_t>(aoYi.Name.size());
    heads.insert(heads.begin() + static_cast<std::ptrdiff_t>(record), aoYi.Head);
    names.insert(names.begin() + static_cast<std::ptrdiff_t>(record), std::move(aoYi.Name));
}

void RenameAoYi(SaveDocument& document, int member, std::size_t record, std::string name)
{
    CheckMember(member);
    checkNameLength(name);
    // Both lookups come before the first write, so a bad record leaves head and name as they were.
    AoYiHeadData& head = document.AoYiHeads[member].at(record);
    std::string& stored = document.AoYiNames[member].at(record);
    head.bNameSize = static_cast<std::uint8_t>(name.size());
    stored = std::move(name);
}

AoYiRecord RemoveAoYi(SaveDocument& document, int member, std::size_t record)
{
    // Checks member and record before anything is erased; passing the result to InsertAoYi with
    // the same position puts the entry back.
    AoYiRecord removed = AoYiAt(document, member, record);
    auto& heads = document.AoYiHeads[member];
    auto& names = document.AoYiNames[member];
    heads.erase(heads.begin() + static_cast<std::ptrdiff_t>(record));
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(record));
    return removed;
}

// Works from the items, not from the stored NextOrder: Orders 3 and 7 give 8, and an empty
// inventory gives 1.
std::uint32_t NextItemOrder(const SaveDocument& document)
{
    std::uint32_t highest = 0;
    for (const ItemData& item : document.Items) {
        // By value: a reference to a packed field is misaligned.
        const std::uint32_t order = item.Order;
        highest = std::max(highest, order);
    }
    return highest + 1;
}

// Takes the record's Order as it is and leaves NextOrder alone; a clash with another item is
// settled by NormaliseItemOrders when the body is rebuilt.
void InsertItem(SaveDocument& document, std::size_t row, const ItemData& item)
{
    if (row > document.Items.size())
        throw std::out_of_range("item position past the end of the inventory");
    document.Items.insert(document.Items.begin() + static_cast<std::ptrdiff_t>(row), item);
}

ItemData ReplaceItem(SaveDocument& document, std::size_t row, const ItemData& item)
{
    ItemData& held = document.Items.at(row);
    // Copied out first, since held refers to the slot that is about to be overwritten.
    const ItemData before = held;
    held = item;
    return before;
}

ItemData RemoveItem(SaveDocument& document, std::size_t row)
{
    const ItemData removed = document.Items.at(row);
    document.Items.erase(document.Items.begin() + static_cast<std::ptrdiff_t>(row));
    return removed;
}

} // namespace savefile
