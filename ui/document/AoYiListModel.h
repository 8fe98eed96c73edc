// One member's AoYi list of the loaded save as a table: row r is record r of
// the member's heads and names, every record, with its cells built when
// shown. KnownAoYiFilter in front of it leaves out the records whose id the
// skill table in use does not list, which the page does not show; without
// any tables it leaves out none. Both follow the document model's signals.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

namespace ui {

class GameTables;
class SaveEditor;

class AoYiListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    AoYiListModel(const SaveEditor& editor, const GameTables& tables, QObject* parent = nullptr);

    // The member whose list is shown (-1 for none).
    int member() const { return m_member; }
    void setMember(int member);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The skill table behind the index has been replaced: the rows are built
    // again, and the filter in front takes again those it lists.
    void tablesReplaced() { setMember(m_member); }
    const SaveEditor& m_editor;
    const GameTables& m_tables;
    int m_member = -1;
};

class KnownAoYiFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    KnownAoYiFilter(const SaveEditor& editor, const GameTables& tables, AoYiListModel& source,
                    QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const SaveEditor& m_editor;
    const GameTables& m_tables;
    const AoYiListModel& m_source;
};

} // namespace ui
