#include "ui/widgets/EntryListModel.h"

#include "ui/platform/QtConversions.h"

#include "refdata/BuiltinTables.h"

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

int EntryListModel::fixedRows() const
{
    const std::size_t entries = m_entries ? m_entries->size() : m_table.size();
    return static_cast<int>(entries) + (m_leadText ? 1 : 0);
}

const refdata::TableEntry& EntryListModel::entryAt(int row) const
{
    auto position = static_cast<std::size_t>(row - (m_leadText ? 1 : 0));
    if (m_entries)
        position = (*m_entries)[position];
    return m_table[position];
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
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

    if (row >= fixedRows()) {
        const AddedRow& added = m_added[row - fixedRows()];
        return text ? QVariant(added.text) : added.data;
    }
    if (m_leadText && row == 0)
        return text ? QVariant(*m_leadText) : QVariant(0u);
    const refdata::TableEntry& entry = entryAt(row);
    if (!text)
        return static_cast<std::uint32_t>(entry.ID);
    if (m_texts.isEmpty())
        m_texts.resize(fixedRows());
    QString& cached = m_texts[row];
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
    if (parent.isValid() || count < 1 || row < fixedRows() || row > rowCount())
        return false;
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

} // namespace ui
