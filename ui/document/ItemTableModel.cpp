/*
 * Builds the items list's cells from the loaded document and passes the editor's changes on as the
 * calls Qt requires of a model. The constructor wires the editor's signals: each "about to" signal
 * opens a reset or a row change and its partner closes it, so they must arrive in pairs around the
 * change. Views then ask data(), which checks the index and leaves the text to cell(). Nothing is
 * cached, so new reference tables need no more than an empty reset.
 */
#include "ui/document/ItemTableModel.h"

#include "ui/document/GameTables.h"
#include "ui/document/SaveEditor.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"

#include "refdata/BuiltinTables.h"
#include "refdata/TableIndex.h"

#include <iterator>

namespace ui {

namespace {

constexpr int Columns = static_cast<int>(std::size(ItemColumnCaptions));

} // namespace

QString GradeName(std::uint32_t grade)
{
    // The name array is indexed by the grade itself, so its entry 0 is not read here.
    if (grade == 0)
        return translated(UngradedName);
    // A grade without a name is shown as its number rather than hidden.
    if (grade < refdata::GradeNames.size())
        return fromUtf8(refdata::GradeNames[grade]);
    return QString::number(grade);
}

ItemTableModel::ItemTableModel(const SaveEditor& editor, const GameTables& tables, QObject* parent)
    : QAbstractTableModel(parent), m_editor(editor), m_tables(tables)
{
    // Other tables change the cells that are built from them.
    connect(&tables, &GameTables::replaced, this, &ItemTableModel::tablesReplaced);
    connect(&editor, &SaveEditor::documentAboutToBeReplaced, this, &ItemTableModel::beginResetModel);
    connect(&editor, &SaveEditor::documentReplaced, this, &ItemTableModel::endResetModel);
    // The rows are announced while the document still holds the old list; views work out their
    // shift from the old row count.
    connect(&editor, &SaveEditor::itemsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(&editor, &SaveEditor::itemsInserted, this, &ItemTableModel::endInsertRows);
    connect(&editor, &SaveEditor::itemsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(&editor, &SaveEditor::itemsRemoved, this, &ItemTableModel::endRemoveRows);
    connect(&editor, &SaveEditor::itemChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, Columns - 1)); });
}

QString ItemTableModel::cell(const savefile::ItemData& item, int column) const
{
    const std::uint32_t id = item.ID;
    const refdata::TableEntry* entry = m_tables.itemIndex().findForRecordId(id);
    switch (column) {
    case 0:
        return QString::number(id);
    case 1:
        return entry ? fromUtf8(entry->Name) : translated(UnknownItemName);
    case 2:
        return QString::number(item.Count);
    // The columns above apply to any item; the others first have to pass the check below.
    default:
        break;
    }
    // Known goods have no soul slots, grade or bonus; an id that the tables
    // in use do not list shows what its record holds. Without any tables an
    // item is classed by its id alone.
    if ((entry || !m_tables.inUse()) && !refdata::IsEquipment(id))
        return translated(NoValueCell);
    switch (column) {
    case 3:
        return QString::number(item.SoulCount);
    case 4:
        return GradeName(item.QHGrade);
    default:
        return QString::number(item.QHNum);
    }
}

int ItemTableModel::rowCount(const QModelIndex& parent) const
{
    const savefile::SaveDocument* document = m_editor.document();
    // A table has no rows below a cell, so a valid parent gives 0, as does the time before the
    // first load.
    return parent.isValid() || document == nullptr ? 0 : static_cast<int>(document->Items.size());
}

int ItemTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant ItemTableModel::data(const QModelIndex& index, int role) const
{
    // The row check also covers a missing document: rowCount() is then 0, so no row gets through
    // to the dereference below.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole) || index.row() >= rowCount())
        return {};
    return cell(m_editor.document()->Items[static_cast<std::size_t>(index.row())], index.column());
}

QVariant ItemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Columns)
        return translated(ItemColumnCaptions[section]);
    return {};
}

void ItemTableModel::tablesReplaced()
{
    // No record changes, but names and the class of an item may, so the views must read every cell
    // again.
    beginResetModel();
    endResetModel();
}

} // namespace ui
