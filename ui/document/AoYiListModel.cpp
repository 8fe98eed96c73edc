/*
 * Presents one party member's AoYi records as a table read from the save on demand, and filters
 * out those without a skill entry. The model holds no copy of the records: the editor's signals
 * before and after a change are passed on as the model's own begin and end calls. The filter takes
 * the member from its source model, so both work on the same list.
 */
#include "ui/document/AoYiListModel.h"

#include "ui/document/GameTables.h"
#include "ui/document/SaveEditor.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"

#include "refdata/TableIndex.h"

namespace ui {

namespace {

// The cases in data and the captions in AoYiColumnCaptions have to agree with this count.
constexpr int Columns = 3;

} // namespace

AoYiListModel::AoYiListModel(const SaveEditor& editor, const GameTables& tables, QObject* parent)
    : QAbstractTableModel(parent), m_editor(editor), m_tables(tables)
{
    // Other tables change the cells that are built from them.
    connect(&tables, &GameTables::replaced, this, &AoYiListModel::tablesReplaced);
    // The reset spans both signals, so views let go of their indexes before the document is
    // replaced.
    connect(&editor, &SaveEditor::documentAboutToBeReplaced, this, &AoYiListModel::beginResetModel);
    connect(&editor, &SaveEditor::documentReplaced, this, &AoYiListModel::endResetModel);
    // Begin and end each compare the member, so m_member must not change between the two signals,
    // or one call would lack its partner.
    connect(&editor, &SaveEditor::aoYiAboutToBeInserted, this, [this](int member, int first, int last) {
        if (member == m_member)
            beginInsertRows({}, first, last);
    });
    connect(&editor, &SaveEditor::aoYiInserted, this, [this](int member) {
        if (member == m_member)
            endInsertRows();
    });
    connect(&editor, &SaveEditor::aoYiAboutToBeRemoved, this, [this](int member, int first, int last) {
        if (member == m_member)
            beginRemoveRows({}, first, last);
    });
    connect(&editor, &SaveEditor::aoYiRemoved, this, [this](int member) {
        if (member == m_member)
            endRemoveRows();
    });
    // All three columns are reported, because a changed id also changes the skill name looked up
    // from it.
    connect(&editor, &SaveEditor::aoYiChanged, this, [this](int member, int record) {
        if (member == m_member)
            emit dataChanged(index(record, 0), index(record, Columns - 1));
    });
}

void AoYiListModel::setMember(int member)
{
    // The reset is made even for an unchanged member; tablesReplaced relies on this to have the
    // rows read and filtered again.
    beginResetModel();
    m_member = member;
    endResetModel();
}

int AoYiListModel::rowCount(const QModelIndex& parent) const
{
    const savefile::SaveDocument* document = m_editor.document();
    if (parent.isValid() || document == nullptr || m_member < 0 || m_member >= savefile::PartySize)
        return 0;
    return static_cast<int>(document->AoYiHeads[m_member].size());
}

int AoYiListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant AoYiListModel::data(const QModelIndex& index, int role) const
{
    // rowCount is 0 without a document or a valid member, so this check also guards the
    // dereference and the array accesses below.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole) || index.row() >= rowCount())
        return {};
    const auto record = static_cast<std::size_t>(index.row());
    const savefile::SaveDocument& document = *m_editor.document();
    const std::uint32_t id = document.AoYiHeads[m_member][record].ID;
    switch (index.column()) {
    case 0:
        return QString::number(id);
    case 1: {
        const refdata::TableEntry* skill = m_tables.skillIndex().findForRecordId(id);
        if (skill)
            return fromUtf8(skill->Name);
        // An id missing from tables in use gives an empty cell; the placeholder name appears only
        // when there are no tables to look in.
        return m_tables.inUse() ? QString() : translated(UnknownAoYiName);
    }
    default:
        return fromUtf8(document.AoYiNames[m_member][record]);
    }
}

QVariant AoYiListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Columns)
        return translated(AoYiColumnCaptions[section]);
    return {};
}

KnownAoYiFilter::KnownAoYiFilter(const SaveEditor& editor, const GameTables& tables, AoYiListModel& source,
                                 QObject* parent)
    : QSortFilterProxyModel(parent), m_editor(editor), m_tables(tables), m_source(source)
{
    setSourceModel(&source);
}

bool KnownAoYiFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    // A negative table id matches no record, so such a record has no row.
    const savefile::SaveDocument* document = m_editor.document();
    const int member = m_source.member();
    // Repeats the bounds of the source's rowCount, since the member indexes AoYiHeads here as
    // well.
    if (document == nullptr || member < 0 || member >= savefile::PartySize)
        return false;
    if (!m_tables.inUse())
        return true;
    const std::uint32_t id = document->AoYiHeads[member][static_cast<std::size_t>(sourceRow)].ID;
    return m_tables.skillIndex().findForRecordId(id) != nullptr;
}

} // namespace ui
