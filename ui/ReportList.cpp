/*
 * Shows a ReportListModel as a plain list and turns Qt's selection and mouse events into the
 * list's own signals. Changes to rows go straight to the model, which notifies the view; the
 * selection is kept by the view's selection model, not with the rows. Columns have to be set
 * before rows, because setting them empties the list.
 */
#include "ReportList.h"

#include "ReportListModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>

namespace ui {

ReportList::ReportList(QWidget* parent) : QTableView(parent), m_model(new ReportListModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Fixed row heights: no row is measured while a large list is filled.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is one line of the font plus 4 pixels, for example 20 for a font height of 16.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The selection stays as visible as with the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);

    // setModel installs a new selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ReportList::rowSelectionChanged);
}

void ReportList::setColumns(const QVector<Column>& columns)
{
    QStringList captions;
    for (const Column& column : columns)
        captions.append(column.caption);
    // The captions create the header sections, so the widths can only be set afterwards.
    m_model->setCaptions(captions);
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, columns[i].width);
}

int ReportList::rowCount() const
{
    return m_model->rowCount();
}

// A row or column out of range gives an invalid index and so an empty string; row, in contrast,
// reads the vector directly and needs an existing row.
QString ReportList::cell(int row, int column) const
{
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

QStringList ReportList::row(int row) const
{
    return m_model->row(row);
}

void ReportList::setRows(QVector<QStringList> rows)
{
    // This has to be read before the reset, after which nothing is selected any more.
    const bool hadSelection = selectionModel()->hasSelection();
    m_model->setRows(std::move(rows));
    // A reset drops the selection without telling the selection model's
    // listeners; report it as the change it is.
    if (hadSelection)
        emit rowSelectionChanged();
}

void ReportList::appendRow(const QStringList& cells)
{
    m_model->appendRow(cells);
}

void ReportList::replaceRow(int row, const QStringList& cells)
{
    m_model->replaceRow(row, cells);
}

void ReportList::setCell(int row, int column, const QString& text)
{
    m_model->setCell(row, column, text);
}

void ReportList::removeRow(int row)
{
    m_model->removeRow(row);
}

int ReportList::selectedRow() const
{
    // selectedRows lists the rows selected in all their columns; with whole-row single selection
    // that is at most one.
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

int ReportList::selectedCount() const
{
    return static_cast<int>(selectionModel()->selectedRows().size());
}

void ReportList::selectOnly(int row)
{
    selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ReportList::setFocusRow(int row)
{
    // NoUpdate moves the current index and leaves the selection as it is.
    selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
}

void ReportList::mousePressEvent(QMouseEvent* event)
{
    // A click beside the rows clears the selection, as in a native list.
    if (event->button() == Qt::LeftButton && !indexAt(event->position().toPoint()).isValid())
        clearSelection();
    QTableView::mousePressEvent(event);
}

void ReportList::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class finishes its own handling first, so that listeners of listClicked read the
    // final selection.
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit listClicked();
}

void ReportList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click as press, release, double click, release, so listClicked normally
    // comes both before and after listDoubleClicked.
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit listDoubleClicked();
}

} // namespace ui
