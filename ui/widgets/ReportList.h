// A report-style list: a view of a table model's rows under captioned
// columns, with grid lines, whole-row single selection, no in-place editing
// and a selection that stays visible without the focus. The model holds the
// rows; the list only shows them.
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTableView>
#include <QVector>

namespace ui {

class ReportList : public QTableView
{
    Q_OBJECT

public:
    explicit ReportList(QWidget* parent = nullptr);

    // Shows model (the captions are its header data); the list does not own
    // it.
    void setModel(QAbstractItemModel* model) override;
    void setColumnWidths(const QVector<int>& widths);
    void setGridLines(bool on) { setShowGrid(on); }

    int rowCount() const;
    QString cell(int row, int column) const;
    QStringList row(int row) const;

    // The selected row, or -1 when none is.
    int selectedRow() const;
    int selectedCount() const;
    void selectOnly(int row);
    // Gives row the focus mark without selecting it.
    void setFocusRow(int row);
    // No row selected and none with the focus mark.
    void clearRowSelection();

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
    // Typing selects the next row whose first or second column contains
    // what has been typed in quick succession.
    void keyboardSearch(const QString& search) override;

private:
    bool m_hadSelection = false;
    QString m_typed;
    QElapsedTimer m_sinceTyped;
};

} // namespace ui
