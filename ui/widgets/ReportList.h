// A report-style list: a view of a table model's rows under captioned
// columns, with grid lines, whole-row single selection, no in-place editing
// and a selection that stays visible without the focus. The model holds the
// rows; the list only shows them. A click on a column's caption sorts the
// rows shown by that column (numbers as numbers, texts in the interface
// language's order), a second click reverses it; a row filter may hide
// rows. The model's rows stay in their order, and the list's functions take
// and give rows of the model.
#pragma once

#include <QElapsedTimer>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QTableView>
#include <QVector>

#include <functional>

namespace ui {

class ReportList : public QTableView
{
    Q_OBJECT

public:
    explicit ReportList(QWidget* parent = nullptr);

    // Shows model (the captions are its header data); the list does not own
    // it.
    void setModel(QAbstractItemModel* model) override;
    // The model given to setModel.
    QAbstractItemModel* rowsModel() const { return m_rows; }
    void setColumnWidths(const QVector<int>& widths);
    void setGridLines(bool on) { setShowGrid(on); }

    // Rows of the model for which accepts is false are not shown; an empty
    // function shows every row. refilter() asks it again for every row.
    void setRowFilter(std::function<bool(int row)> accepts);
    void refilter();
    bool isShown(int row) const;
    int shownCount() const;

    // Rows of the model, shown or not.
    int rowCount() const;
    QString cell(int row, int column) const;
    QStringList row(int row) const;

    // The selected row, or -1 when none is.
    int selectedRow() const;
    int selectedCount() const;
    // The selected rows, in the model's order.
    QList<int> selectedRows() const;
    void selectOnly(int row);
    // Gives row the focus mark without selecting it.
    void setFocusRow(int row);
    // No row selected and none with the focus mark.
    void clearRowSelection();
    // Scrolls the list so that row is shown.
    void scrollToRow(int row);
    // The rows of the model in the order shown.
    QList<int> shownOrder() const;
    // Where the selected row is shown (0 for the first row shown), or -1
    // when no row is selected.
    int selectedPlace() const;
    // Selects and shows the row shown at place, or the last row when there
    // are fewer; nothing when the list is empty or place is -1. After a
    // delete, the row that took the deleted one's place.
    void selectPlace(int place);

signals:
    // The selection state of any row changed, by the user or by code.
    void rowSelectionChanged();
    // The list was clicked, on a row or beside the rows; the selection has
    // been updated by then.
    void listClicked();
    void listDoubleClicked();
    // Rows have gone; no row is selected any more.
    void rowsGone();
    // The Delete key, and Enter or Return, were pressed on the list: its
    // delete and its edit command.
    void deleteKeyPressed();
    void enterKeyPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Home and End go to the first and the last row, not to the first and
    // last column of the row.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // With the focus, the row with the focus mark is framed, whatever the
    // style draws of it (some draw nothing).
    void paintEvent(QPaintEvent* event) override;
    // Typing selects the next row whose first or second column contains
    // what has been typed in quick succession.
    void keyboardSearch(const QString& search) override;

private:
    // The index in the list's sorted view of a row of the model, and back.
    QModelIndex shown(int row) const;
    int rowOf(const QModelIndex& shownIndex) const;

    QAbstractItemModel* m_rows = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
    bool m_hadSelection = false;
    QString m_typed;
    QElapsedTimer m_sinceTyped;
};

} // namespace ui
