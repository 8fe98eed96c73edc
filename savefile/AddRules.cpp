/*
 * Decides what may be added to a save and fills in the records for it. A HeldIds is a snapshot of
 * the ids a document holds; later edits of the document do not reach it, so a caller adding
 * several entries records each with take. Equipment is exempt from the held-once rule in HeldIds
 * and has no single row in GoodsRow. The checks change nothing and report a refusal through their
 * return value.
 */
#include "AddRules.h"

#include "FieldRules.h"
#include "RecordEdits.h"

#include "refdata/BuiltinTables.h"

namespace savefile {

HeldIds HeldIds::GoodsOf(const SaveDocument& document)
{
    HeldIds held(true);
    for (const ItemData& item : document.Items) {
        const std::uint32_t id = item.ID; // by value: the field is misaligned
        if (held.heldOnce(id))
            held.m_ids.insert(id);
    }
    return held;
}

HeldIds HeldIds::AoYiOf(const SaveDocument& document, int member)
{
    CheckMember(member);
    HeldIds held(false);
    for (const AoYiHeadData& head : document.AoYiHeads[member]) {
        const std::uint32_t id = head.ID;
        held.m_ids.insert(id);
    }
    return held;
}

bool HeldIds::heldOnce(std::int64_t id) const
{
    // An AoYi set has m_goods false, so there each id counts as held once and the equipment test
    // is skipped.
    return !m_goods || !refdata::IsEquipment(id);
}

bool HeldIds::holds(std::int64_t id) const
{
    // For goods, heldOnce turns equipment away first, so a negative equipment id is not cast to an
    // unsigned one and looked up.
    return heldOnce(id) && m_ids.count(static_cast<std::uint32_t>(id)) != 0;
}

bool HeldIds::take(std::uint32_t id)
{
    return !heldOnce(id) || m_ids.insert(id).second;
}

std::optional<std::size_t> GoodsRow(const SaveDocument& document, std::int64_t id)
{
    if (refdata::IsEquipment(id))
        return std::nullopt;
    for (std::size_t row = 0; row < document.Items.size(); ++row) {
        if (document.Items[row].ID == static_cast<std::uint32_t>(id))
            return row;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> StackedCount(std::uint32_t held, std::uint32_t added)
{
    // Comparing with the room left avoids an unsigned sum that wraps; the first test keeps that
    // subtraction from wrapping.
    if (held > MaxItemCount || added > MaxItemCount - held)
        return std::nullopt;
    return held + added;
}

ItemData NewItem(std::uint32_t id, std::uint32_t count, std::uint32_t order)
{
    ItemData item = NewItemFromTemplate();
    item.Order = order;
    item.ID = id;
    item.Count = count;
    return item;
}

std::optional<SoulFault> CheckSoul(std::size_t slot, std::uint32_t soul, std::uint32_t soulSlots)
{
    if (soul == 0)
        return std::nullopt;
    if (!refdata::IsSoulItem(soul))
        return SoulFault::NotASoul;
    // Slots count from 0: with soulSlots 2, slots 0 and 1 pass and 2 is refused.
    if (slot >= soulSlots)
        return SoulFault::BeyondSlots;
    return std::nullopt;
}

void SetEquipment(ItemData& item, const EquipmentValues& values)
{
    item.SoulCount = values.SoulSlots;
    item.soulA = values.Souls[0];
    item.soulB = values.Souls[1];
    item.soulC = values.Souls[2];
    item.QHGrade = values.Grade;
    item.QHNum = values.Bonus;
}

void ClearEquipment(ItemData& item)
{
    SetEquipment(item, {});
}

std::optional<AoYiNameFault> CheckAoYiNameBytes(std::string_view utf8)
{
    if (utf8.empty())
        return AoYiNameFault::Empty;
    if (utf8.size() > MaxAoYiNameBytes)
        return AoYiNameFault::TooLong;
    return std::nullopt;
}

} // namespace savefile
