// A report-style list: rows of cell texts under captioned columns, with grid
// lines, whole-row single selection, no in-place editing and a selection that
// stays visible without the focus. The rows live in a plain model, so that a
// list of tens of thousands of rows is filled in one reset.
#pragma once

#include <QStringList>
#include <QTableView>
#include <QVector>

namespace ui {

class ReportListModel;

class ReportList : public QTableView
{
    Q_OBJECT

public:
    struct Column
    {
        QString caption;
        int width;
    };

    explicit ReportList(QWidget* parent = nullptr);

    void setColumns(const QVector<Column>& columns);
    void setGridLines(bool on) { setShowGrid(on); }

    int rowCount() const;
    QString cell(int row, int column) const;
    QStringList row(int row) const;

    // Replaces every row at once: one reset, no repaint per row.
    void setRows(QVector<QStringList> rows);
    void clearRows() { setRows({}); }
    void appendRow(const QStringList& cells);
    void replaceRow(int row, const QStringList& cells);
    void setCell(int row, int column, const QString& text);
    void removeRow(int row);

    // The selected row, or -1 when none is.
    int selectedRow() const;
    int selectedCount() const;
    void selectOnly(int row);
    // Gives row the focus mark without selecting it.
    void setFocusRow(int row);

signals:
    // The selection state of any row changed, by the user or by code.
    void rowSelectionChanged();
    // The list was clicked, on a row or beside the rows; the selection has
    // been updated by then.
    void listClicked();
    void listDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ReportListModel* m_model;
};

} // namespace ui
