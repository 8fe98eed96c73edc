#include "RecordEdits.h"

#include <algorithm>
#include <stdexcept>

namespace savefile {

namespace {

void checkMember(int member)
{
    if (member < 0 || member >= PartySize)
        throw std::out_of_range("no such party member");
}

void checkNameLength(const std::string& name)
{
    if (name.size() > MaxAoYiNameBytes)
        throw std::length_error("AoYi name longer than its length byte allows");
}

} // namespace

AoYiRecord MakeAoYi(std::uint32_t id, std::string name)
{
    checkNameLength(name);
    AoYiRecord aoYi{NewAoYiFromTemplate(), std::move(name)};
    aoYi.Head.ID = id;
    aoYi.Head.bNameSize = static_cast<std::uint8_t>(aoYi.Name.size());
    return aoYi;
}

bool MemberHasAoYi(const SaveDocument& document, int member, std::uint32_t id)
{
    checkMember(member);
    const auto& heads = document.AoYiHeads[member];
    return std::any_of(heads.cbegin(), heads.cend(),
                       [id](const AoYiHeadData& head) { return head.ID == id; });
}

AoYiRecord AoYiAt(const SaveDocument& document, int member, std::size_t record)
{
    checkMember(member);
    return {document.AoYiHeads[member].at(record), document.AoYiNames[member].at(record)};
}

void InsertAoYi(SaveDocument& document, int member, std::size_t record, AoYiRecord aoYi)
{
    checkMember(member);
    checkNameLength(aoYi.Name);
    auto& heads = document.AoYiHeads[member];
    auto& names = document.AoYiNames[member];
    if (record > heads.size())
        throw std::out_of_range("AoYi position past the end of the list");
    aoYi.Head.bNameSize = static_cast<std::uint8_t>(aoYi.Name.size());
    heads.insert(heads.begin() + static_cast<std::ptrdiff_t>(record), aoYi.Head);
    names.insert(names.begin() + static_cast<std::ptrdiff_t>(record), std::move(aoYi.Name));
}

void RenameAoYi(SaveDocument& document, int member, std::size_t record, std::string name)
{
    checkMember(member);
    checkNameLength(name);
    AoYiHeadData& head = document.AoYiHeads[member].at(record);
    std::string& stored = document.AoYiNames[member].at(record);
    head.bNameSize = static_cast<std::uint8_t>(name.size());
    stored = std::move(name);
}

AoYiRecord RemoveAoYi(SaveDocument& document, int member, std::size_t record)
{
    AoYiRecord removed = AoYiAt(document, member, record);
    auto& heads = document.AoYiHeads[member];
    auto& names = document.AoYiNames[member];
    heads.erase(heads.begin() + static_cast<std::ptrdiff_t>(record));
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(record));
    return removed;
}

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

void InsertItem(SaveDocument& document, std::size_t row, const ItemData& item)
{
    if (row > document.Items.size())
        throw std::out_of_range("item position past the end of the inventory");
    document.Items.insert(document.Items.begin() + static_cast<std::ptrdiff_t>(row), item);
}

ItemData ReplaceItem(SaveDocument& document, std::size_t row, const ItemData& item)
{
    ItemData& held = document.Items.at(row);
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
