#include "TableIndex.h"

#include <algorithm>
#include <limits>

namespace refdata {

TableIndex::TableIndex(const ReferenceTable& table) : m_table(&table)
{
    m_first.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        m_first.emplace_back(table[i].ID, i);
    // Sorting by (id, position) puts each id's first entry at the front of
    // its run, which unique then keeps.
    std::sort(m_first.begin(), m_first.end());
    const auto sameId = [](const auto& a, const auto& b) { return a.first == b.first; };
    m_first.erase(std::unique(m_first.begin(), m_first.end(), sameId), m_first.end());
}

const TableEntry* TableIndex::find(std::int32_t id) const
{
    const auto found =
        std::lower_bound(m_first.begin(), m_first.end(), id,
                         [](const auto& slot, std::int32_t wanted) { return slot.first < wanted; });
    if (found == m_first.end() || found->first != id)
        return nullptr;
    return &(*m_table)[found->second];
}

const TableEntry* TableIndex::findForRecordId(std::uint32_t id) const
{
    // A record id beyond the signed range would read as a negative table id.
    if (id > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        return nullptr;
    return find(static_cast<std::int32_t>(id));
}

} // namespace refdata
