// The rules by which an item or an AoYi is added or changed: goods are held
// once, equipment alone has soul slots, a grade and a bonus, a new item
// follows the highest Order held, and a new AoYi is one the member does not
// have, under a name its length byte can hold. The item editor, the AoYi
// editor and the import all decide by these.
#pragma once

#include "SaveDocument.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>

namespace savefile {

// The ids that an add may not bring again: the goods (anything but
// equipment) an inventory holds, which it holds once, or the AoYi a member
// has. An import takes the ids of what it adds as it goes, so that a file
// does not bring one twice either.
class HeldIds
{
public:
    static HeldIds GoodsOf(const SaveDocument& document);
    // Throws std::out_of_range unless member is a party slot.
    static HeldIds AoYiOf(const SaveDocument& document, int member);

    // Whether an add of id is refused: it is held already. (An id as a
    // table entry gives it may be negative, which is equipment.)
    bool holds(std::int64_t id) const;
    // Takes id as added; false, and nothing taken, when it is held already.
    bool take(std::uint32_t id);

private:
    explicit HeldIds(bool goods) : m_goods(goods) {}
    // Equipment may be held as often as it comes.
    bool heldOnce(std::int64_t id) const;

    bool m_goods;
    std::set<std::uint32_t> m_ids;
};

// The row of the inventory that holds goods id, or nothing when none does
// (and for equipment, which has a row of its own each time it is added).
std::optional<std::size_t> GoodsRow(const SaveDocument& document, std::int64_t id);
// The count of a stack of held goods that receives added more, or nothing
// when the sum would pass the largest count the count box takes
// (MaxItemCount): the stack is then left as it is.
std::optional<std::uint32_t> StackedCount(std::uint32_t held, std::uint32_t added);

// A new inventory entry: the template with id, count and order.
ItemData NewItem(std::uint32_t id, std::uint32_t count, std::uint32_t order);

// What equipment carries beyond its count.
struct EquipmentValues
{
    std::uint32_t SoulSlots = 0;
    std::array<std::uint32_t, 3> Souls{}; // soul item ids, 0 for none
    std::uint32_t Grade = 0;
    std::uint32_t Bonus = 0;
};

// The largest bonus the bonus box takes.
constexpr std::uint32_t MaxBonus = 2147483647;

// Why a soul cannot sit in a slot of equipment.
enum class SoulFault
{
    NotASoul,    // the id is no soul item's
    BeyondSlots, // the slot lies above the equipment's soul slots
};
// Whether soul (an item id, 0 for none) may sit in slot (from 0) of
// equipment with soulSlots soul slots.
std::optional<SoulFault> CheckSoul(std::size_t slot, std::uint32_t soul, std::uint32_t soulSlots);

// Stores values into equipment item.
void SetEquipment(ItemData& item, const EquipmentValues& values);
// Only equipment has soul slots, a grade and a bonus: other goods store 0
// in all of them.
void ClearEquipment(ItemData& item);

// Why a name cannot be stored as an AoYi's name.
enum class AoYiNameFault
{
    Empty,
    TooLong, // its bytes over the head's one-byte length
};
std::optional<AoYiNameFault> CheckAoYiNameBytes(std::string_view utf8);

} // namespace savefile
