#include "ui/widgets/ReportList.h"

#include "ui/widgets/PaletteFollower.h"

#include <QApplication>
#include <QCollator>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// Orders rows by the text of a column: numbers as numbers and before texts,
// texts by the collation of the interface language.
class ColumnOrder : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    std::function<bool(int)> accepts;
    void refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        return parent.isValid() || !accepts || accepts(row);
    }

    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const QString a = left.data().toString();
        const QString b = right.data().toString();
        bool aIsNumber = false;
        bool bIsNumber = false;
        const qlonglong x = a.toLongLong(&aIsNumber);
        const qlonglong y = b.toLongLong(&bIsNumber);
        if (aIsNumber && bIsNumber)
            return x < y;
        if (aIsNumber != bIsNumber)
            return aIsNumber;
        return m_collator.compare(a, b) < 0;
    }

private:
    QCollator m_collator{QLocale()};
};

// Draws the sort arrow of a caption above its text, at the top of the
// section, as the Windows styles do, in the styles that would put it beside
// the text: there it takes the room of the text, and a caption that just
// fits its column (the columns have fixed widths) would lose its last
// character to it.
class ArrowAboveCaption : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (element != CE_Header || header == nullptr || header->sortIndicator == QStyleOptionHeader::None ||
            !arrowBesideCaption(*header, widget)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QStyleOptionHeader plain = withoutArrow(*header);
        QProxyStyle::drawControl(CE_HeaderSection, &plain, painter, widget);
        QStyleOptionHeader label = plain;
        label.rect = QProxyStyle::subElementRect(SE_HeaderLabel, &plain, widget);
        QProxyStyle::drawControl(CE_HeaderLabel, &label, painter, widget);
        QStyleOptionHeader arrow = *header;
        constexpr int arrowWidth = 7;
        constexpr int arrowHeight = 4;
        arrow.rect = QRect(header->rect.center().x() - arrowWidth / 2, header->rect.top() + 1, arrowWidth,
                           arrowHeight);
        QProxyStyle::drawPrimitive(PE_IndicatorHeaderArrow, &arrow, painter, widget);
    }

private:
    static QStyleOptionHeader withoutArrow(const QStyleOptionHeader& header)
    {
        QStyleOptionHeader plain = header;
        plain.sortIndicator = QStyleOptionHeader::None;
        return plain;
    }
    // Whether the base style gives the arrow room of the text's line.
    bool arrowBesideCaption(const QStyleOptionHeader& header, const QWidget* widget) const
    {
        const QStyleOptionHeader plain = withoutArrow(header);
        return QProxyStyle::subElementRect(SE_HeaderLabel, &header, widget).width() <
               QProxyStyle::subElementRect(SE_HeaderLabel, &plain, widget).width();
    }
};

} // namespace

ReportList::ReportList(QWidget* parent) : QTableView(parent), m_sorted(new ColumnOrder(this))
{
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
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    // Unsorted until a caption is clicked.
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* captions = new ArrowAboveCaption;
    captions->setParent(horizontalHeader());
    horizontalHeader()->setStyle(captions);

    // The selection stays as visible as with the focus.
    PaletteFollower::install(this, [](QPalette& colours) {
        colours.setColor(QPalette::Inactive, QPalette::Highlight,
                         colours.color(QPalette::Active, QPalette::Highlight));
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         colours.color(QPalette::Active, QPalette::HighlightedText));
    });
}

void ReportList::setModel(QAbstractItemModel* model)
{
    m_rows = model;
    m_sorted->setSourceModel(model);
    QTableView::setModel(m_sorted);
    setSortingEnabled(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ReportList::rowSelectionChanged);
    // A reset drops the selection without telling the selection model's
    // listeners; report it as the change it is.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_hadSelection = selectionModel()->hasSelection(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_hadSelection)
            emit rowSelectionChanged();
        m_hadSelection = false;
    });
    // After rows are removed no row is left selected or marked: the view
    // would otherwise move its mark to a neighbour, which then looks
    // selected although the commands that need a selection are off.
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
        clearRowSelection();
        emit rowsGone();
    });
}

void ReportList::setColumnWidths(const QVector<int>& widths)
{
    // The header's smallest section comes from the style and the font (the
    // Windows styles make it wider than the narrowest column here): the
    // laid-out widths win.
    if (!widths.isEmpty()) {
        const int narrowest = *std::min_element(widths.begin(), widths.end());
        if (horizontalHeader()->minimumSectionSize() > narrowest)
            horizontalHeader()->setMinimumSectionSize(narrowest);
    }
    for (int i = 0; i < widths.size(); ++i)
        setColumnWidth(i, widths[i]);
}

QModelIndex ReportList::shown(int row) const
{
    return m_sorted->mapFromSource(m_rows->index(row, 0));
}

int ReportList::rowOf(const QModelIndex& shownIndex) const
{
    return shownIndex.isValid() ? m_sorted->mapToSource(shownIndex).row() : -1;
}

void ReportList::setRowFilter(std::function<bool(int row)> accepts)
{
    static_cast<ColumnOrder*>(m_sorted)->accepts = std::move(accepts);
    refilter();
}

void ReportList::refilter()
{
    static_cast<ColumnOrder*>(m_sorted)->refilter();
}

bool ReportList::isShown(int row) const
{
    return m_rows && row >= 0 && row < m_rows->rowCount() && shown(row).isValid();
}

int ReportList::shownCount() const
{
    return m_sorted->rowCount();
}

int ReportList::rowCount() const
{
    return m_rows ? m_rows->rowCount() : 0;
}

QString ReportList::cell(int row, int column) const
{
    return m_rows->data(m_rows->index(row, column), Qt::DisplayRole).toString();
}

QStringList ReportList::row(int row) const
{
    QStringList cells;
    for (int column = 0; column < m_rows->columnCount(); ++column)
        cells << cell(row, column);
    return cells;
}

QList<int> ReportList::shownOrder() const
{
    QList<int> rows;
    for (int i = 0; i < m_sorted->rowCount(); ++i)
        rows << rowOf(m_sorted->index(i, 0));
    return rows;
}

int ReportList::selectedPlace() const
{
    // With several rows selected, the first of them as shown: after their
    // delete the row shown next comes to that place.
    int place = -1;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        place = place < 0 ? index.row() : std::min(place, index.row());
    return place;
}

void ReportList::selectPlace(int place)
{
    if (place < 0 || m_sorted->rowCount() == 0)
        return;
    const int row = rowOf(m_sorted->index(std::min(place, m_sorted->rowCount() - 1), 0));
    selectOnly(row);
    scrollToRow(row);
}

int ReportList::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rowOf(rows.first());
}

int ReportList::selectedCount() const
{
    return static_cast<int>(selectionModel()->selectedRows().size());
}

QList<int> ReportList::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << rowOf(index);
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ReportList::selectOnly(int row)
{
    selectionModel()->setCurrentIndex(shown(row),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ReportList::setFocusRow(int row)
{
    selectionModel()->setCurrentIndex(shown(row), QItemSelectionModel::NoUpdate);
}

void ReportList::scrollToRow(int row)
{
    scrollTo(shown(row));
}

void ReportList::clearRowSelection()
{
    selectionModel()->clear();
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
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit listClicked();
}

QModelIndex ReportList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action == MoveHome || action == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

void ReportList::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid() || model() == nullptr)
        return;
    const QRect first = visualRect(current.siblingAtColumn(0));
    const QRect last = visualRect(current.siblingAtColumn(model()->columnCount() - 1));
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = first.united(last).adjusted(0, 0, -1, -1);
    frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    frame.backgroundColor = palette().color(QPalette::Highlight);
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

void ReportList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
        emit deleteKeyPressed();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit enterKeyPressed();
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

void ReportList::keyboardSearch(const QString& search)
{
    if (!model() || search.isEmpty())
        return;
    // Keys typed within the system's interval make one text; a pause starts
    // a new one.
    if (!m_sinceTyped.isValid() || m_sinceTyped.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_sinceTyped.start();
    const bool more = !m_typed.isEmpty();
    m_typed += search;
    const int rows = model()->rowCount();
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    // The text grown by a key may still fit the current row; a new text
    // starts after it.
    const int first = more ? std::max(current, 0) : current + 1;
    for (int i = 0; i < rows; ++i) {
        const int row = (first + i) % rows;
        for (int column = 0; column < std::min(2, model()->columnCount()); ++column) {
            if (model()->index(row, column).data().toString().contains(m_typed, Qt::CaseInsensitive)) {
                // Rows in the order shown.
                selectionModel()->setCurrentIndex(
                    model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                scrollTo(model()->index(row, 0));
                return;
            }
        }
    }
}

void ReportList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit listDoubleClicked();
}

} // namespace ui
