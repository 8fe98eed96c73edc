/*
 * Presents a reference table as a flat list in three stretches: an optional lead row, the table's
 * entries or a chosen subset of them, then rows added at run time. Reads turn a row number into
 * one of these stretches, while edits, insertions and removals are refused outside the last. Entry
 * texts are built on first display and kept, which relies on the table staying unchanged. The
 * width estimate walks the same three stretches but reads the table directly, so it leaves that
 * cache unfilled.
 */
#include "ui/widgets/EntryListModel.h"

#include "ui/platform/QtConversions.h"

#include "refdata/BuiltinTables.h"
#include "refdata/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

namespace ui {

EntryListModel::EntryListModel(const refdata::ReferenceTable& table, QObject* parent)
    : QAbstractListModel(parent), m_table(table)
{
}

EntryListModel::EntryListModel(const refdata::ReferenceTable& table, const QString& leadText,
                               std::vector<std::size_t> entries, QObject* parent)
    : QAbstractListModel(parent), m_table(table), m_leadText(leadText), m_entries(std::move(entries))
{
}

// Also the row number of the first added row: with a lead row and 3 entries this is 4, so row 4 is
// m_added[0].
int EntryListModel::fixedRows() const
{
    const std::size_t entries = m_entries ? m_entries->size() : m_table.size();
    return static_cast<int>(entries) + (m_leadText ? 1 : 0);
}

// Valid only for rows of table entries, not for the lead row or an added one. With a lead row and
// m_entries {5, 9}, row 2 becomes position 1 and yields m_table[9].
const refdata::TableEntry& EntryListModel::entryAt(int row) const
{
    auto position = static_cast<std::size_t>(row - (m_leadText ? 1 : 0));
    if (m_entries)
        position = (*m_entries)[position];
    return m_table[position];
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : fixedRows() + static_cast<int>(m_added.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= rowCount())
        return {};
    const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
    if (!text && role != Qt::UserRole)
        return {};

    // Added rows and the lead row must be dealt with before entryAt, which would index out of
    // range for them.
    if (row >= fixedRows()) {
        const AddedRow& added = m_added[row - fixedRows()];
        return text ? QVariant(added.text) : added.data;
    }
    if (m_leadText && row == 0)
        return text ? QVariant(*m_leadText) : QVariant(0u);
    const refdata::TableEntry& entry = entryAt(row);
    if (!text)
        return static_cast<std::uint32_t>(entry.ID);
    // Sized on first use, with one slot per fixed row; the lead row's slot stays unused, so that
    // row numbers index it directly.
    if (m_texts.isEmpty())
        m_texts.resize(fixedRows());
    QString& cached = m_texts[row];
    // A null string marks a text not built yet.
    if (cached.isNull())
        cached = fromUtf8(refdata::EntryText(entry));
    return cached;
}

bool EntryListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    if (!index.isValid() || row < fixedRows() || row >= rowCount())
        return false;
    AddedRow& added = m_added[row - fixedRows()];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        added.text = value.toString();
    else if (role == Qt::UserRole)
        added.data = value;
    else
        return false;
    emit dataChanged(index, index, {role});
    return true;
}

bool EntryListModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // row may equal rowCount(), which appends, or fixedRows(), which puts the new rows directly
    // after the table's.
    if (parent.isValid() || count < 1 || row < fixedRows() || row > rowCount())
        return false;
    // Views learn of the change through this begin and end pair, so m_added may change only
    // between them. The new rows stay blank until setData fills them.
    beginInsertRows(parent, row, row + count - 1);
    m_added.insert(row - fixedRows(), count, AddedRow{});
    endInsertRows();
    return true;
}

bool EntryListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count < 1 || row < fixedRows() || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_added.remove(row - fixedRows(), count);
    endRemoveRows();
    return true;
}

namespace {

// The sum of advance over the code points of UTF-8 text; a byte that starts
// no valid sequence counts as one character of its own.
int estimatedWidth(std::string_view text, const std::function<int(char32_t)>& advance)
{
    int width = 0;
    refdata::ForEachCodePoint(text, [&](char32_t code) { width += advance(code); });
    return width;
}

int estimatedWidth(const QString& text, const std::function<int(char32_t)>& advance)
{
    int width = 0;
    for (const char32_t code : text.toUcs4())
        width += advance(code);
    return width;
}

} // namespace

std::vector<int> EntryListModel::widestRows(const std::function<int(char32_t)>& advance, double slack,
                                            std::size_t limit) const
{
    const int rows = rowCount();
    std::vector<std::pair<int, int>> widths; // (estimate, row)
    widths.reserve(static_cast<std::size_t>(rows));
    const int tableStart = m_leadText ? 1 : 0;
    if (m_leadText)
        widths.emplace_back(estimatedWidth(*m_leadText, advance), 0);
    char digits[16];
    for (int row = tableStart; row < fixedRows(); ++row) {
        // The row's text is "id.name", as EntryText builds it.
        const refdata::TableEntry& entry = entryAt(row);
        // to_chars writes no terminating zero, so the length comes from the returned end pointer.
        const auto end = std::to_chars(std::begin(digits), std::end(digits), entry.ID).ptr;
        const int width = estimatedWidth(std::string_view(digits, static_cast<std::size_t>(end - digits)), advance) +
                          advance(U'.') + estimatedWidth(entry.Name, advance);
        widths.emplace_back(width, row);
    }
    for (int i = 0; i < static_cast<int>(m_added.size()); ++i)
        widths.emplace_back(estimatedWidth(m_added[i].text, advance), fixedRows() + i);

    // Equal estimates keep list order, so the result is the same each time even when limit cuts
    // through a tie.
    std::sort(widths.begin(), widths.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<int> widest;
    if (widths.empty())
        return widest;
    // With a widest estimate of 200 and a slack of 0.15 the floor is 170: rows estimated at 170 or
    // more are kept. The widths are sorted in descending order, so the loop can stop at the first
    // one below it.
    const double floor = widths.front().first * (1.0 - slack);
    for (const auto& [width, row] : widths) {
        if (widest.size() >= limit || width < floor)
            break;
        widest.push_back(row);
    }
    return widest;
}

} // namespace ui
