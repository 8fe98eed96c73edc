// Tables built into the program: the party member labels, the reinforcement
// grade names, the item classes and the selector entry texts.
#pragma once

#include "ReferenceTables.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <cstddef>
#include <vector>

namespace refdata {

// Member selector labels, one per party member slot; the selectors append the
// member's current name and ")".
extern const std::array<std::string_view, 5> RoleLabels;
// Names of the reinforcement grades 0 to 6.
extern const std::array<std::string_view, 7> GradeNames;

// Equipment: ids below 740. Only equipment has soul slots, a grade and a bonus.
constexpr bool IsEquipment(std::int64_t id) { return id < 740; }
// Soul items: ids 2001 to 2499.
constexpr bool IsSoulItem(std::int64_t id) { return id > 2000 && id < 2500; }

// Positions in ItemInfo of the entries that are soul items, in table order.
std::vector<std::size_t> SoulItemRows(const ReferenceTable& itemInfo);
// Ids of the ItemInfo entries that are soul items, in table order.
std::vector<std::int32_t> BuildSoulItemIds(const ReferenceTable& itemInfo);

// How a selector shows an entry: its id in decimal, ".", its name.
std::string EntryText(const TableEntry& entry);

} // namespace refdata
