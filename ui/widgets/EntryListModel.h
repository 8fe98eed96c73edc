// The list of a selector that offers reference table entries: row i shows an
// entry as "id.name", built only when a view first asks for it, so that
// filling a selector from a large table costs nothing per entry.
#pragma once

#include "refdata/ReferenceTables.h"

#include <QAbstractListModel>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace ui {

class EntryListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // Every entry of table, in table order. The table must outlive the model
    // and stay unchanged.
    EntryListModel(const refdata::ReferenceTable& table, QObject* parent);
    // A first row leadText (whose data is 0), then the entries at the given
    // positions of table, in that order.
    EntryListModel(const refdata::ReferenceTable& table, const QString& leadText,
                   std::vector<std::size_t> entries, QObject* parent);

    // Each row's text; for Qt::UserRole the entry's id as an unsigned record
    // id. Rows after the table's can be added, set and removed as in any
    // list (QComboBox::addItem and removeItem do so); the table's rows are
    // fixed.
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    // The rows whose text may be the widest: each row's width is estimated
    // as the sum of advance(c) over its characters c, straight from the
    // table's UTF-8 without building the row's text, and every row within
    // slack (a fraction) of the widest estimate is returned, at most limit
    // of them, widest first. Measuring only these finds the widest row of a
    // large table without laying out every row.
    std::vector<int> widestRows(const std::function<int(char32_t)>& advance, double slack,
                                std::size_t limit) const;

private:
    struct AddedRow
    {
        QString text;
        QVariant data;
    };

    // Rows before the added ones: the lead row and the table's.
    int fixedRows() const;
    const refdata::TableEntry& entryAt(int row) const;

    const refdata::ReferenceTable& m_table;
    std::optional<QString> m_leadText;
    // Positions in the table of the rows shown; all of them when unset.
    std::optional<std::vector<std::size_t>> m_entries;
    QVector<AddedRow> m_added;
    // The texts of the table's rows, each built once when first shown: a
    // pop-up measures and lays out every row each time it opens.
    mutable QVector<QString> m_texts;
};

} // namespace ui
