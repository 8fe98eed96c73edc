/*
 * Stores the rows as string lists and wraps each change in the begin and end calls or the
 * dataChanged signal that attached views depend on. Row numbers go to the vector unchecked, so
 * callers must pass existing ones. The column count follows the captions alone; a row may hold
 * fewer cells.
 */
#include "ReportListModel.h"

namespace ui {

void ReportListModel::setCaptions(const QStringList& captions)
{
    beginResetModel();
    m_captions = captions;
    m_rows.clear();
    endResetModel();
}

void ReportListModel::setRows(QVector<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ReportListModel::appendRow(const QStringList& cells)
{
    const int at = static_cast<int>(m_rows.size());
    // With three rows, at is 3: the new row is announced as row 3 before the vector grows.
    beginInsertRows({}, at, at);
    m_rows.append(cells);
    endInsertRows();
}

void ReportListModel::replaceRow(int row, const QStringList& cells)
{
    m_rows[row] = cells;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void ReportListModel::setCell(int row, int column, const QString& text)
{
    QStringList& cells = m_rows[row];
    // Pads a short row: setting column 3 of a row with two cells first appends two empty ones.
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

void ReportListModel::removeRow(int row)
{
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

int ReportListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReportListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_captions.size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const QStringList& cells = m_rows[index.row()];
    return index.column() < cells.size() ? cells[index.column()] : QString();
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_captions.size())
        return m_captions[section];
    return {};
}

} // namespace ui
