// The inventory of the loaded save as a table: row r is record r of the
// item list, its cells built from the record when shown. The model follows
// the document model's signals; it never holds cell texts of its own.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <cstdint>

namespace savefile {
struct ItemData;
}

namespace ui {

class GameTables;
class SaveEditor;

// A reinforcement grade as the items list and the item editor show it: the
// game's names of grades 1 to 6, the program's placeholder for grade 0 in
// the interface language, and a grade without a name as its number.
QString GradeName(std::uint32_t grade);

class ItemTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    ItemTableModel(const SaveEditor& editor, const GameTables& tables, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The item table behind the index has been replaced: every row is
    // built again.
    void tablesReplaced();
    QString cell(const savefile::ItemData& item, int column) const;

    const SaveEditor& m_editor;
    const GameTables& m_tables;
};

} // namespace ui
