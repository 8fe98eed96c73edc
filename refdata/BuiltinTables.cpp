/*
 * Holds fixed label texts and picks the soul items out of an item table. BuildSoulItemIds goes
 * through SoulItemRows, so the same position in both results means the same entry.
 */
#include "BuiltinTables.h"

namespace refdata {

const std::array<std::string_view, 5> RoleLabels = {
    "1.凤天凌 (", "2.迦兰多 (", "3.瑚月 (", "4.容霜 (", "5.姬亭 (",
};

const std::array<std::string_view, 7> GradeNames = {
    "(未强化)", "凡器", "珍品", "精工", "名匠", "秘宝", "神兵",
};

std::vector<std::size_t> SoulItemRows(const ReferenceTable& itemInfo)
{
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < itemInfo.size(); ++row) {
        if (IsSoulItem(itemInfo[row].ID))
            rows.push_back(row);
    }
    return rows;
}

std::vector<std::int32_t> BuildSoulItemIds(const ReferenceTable& itemInfo)
{
    std::vector<std::int32_t> ids;
    for (const std::size_t row : SoulItemRows(itemInfo))
        ids.push_back(itemInfo[row].ID);
    return ids;
}

// Id 101 named 铁剑 gives "101.铁剑"; IdFromEntryText recovers the id by cutting at the first dot.
std::string EntryText(const TableEntry& entry)
{
    std::string text = std::to_string(entry.ID);
    text += '.';
    text += entry.Name;
    return text;
}

} // namespace refdata
