// The rows of a ReportList: cell texts only, kept in a vector.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace ui {

// A flat table model that owns its captions and rows and reports each change to the attached
// views, so a ReportList can simply forward its calls.
class ReportListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Also removes all rows, so it has to be called before they are filled in.
    void setCaptions(const QStringList& captions);
    void setRows(QVector<QStringList> rows);
    void appendRow(const QStringList& cells);
    void replaceRow(int row, const QStringList& cells);
    void setCell(int row, int column, const QString& text);
    void removeRow(int row);
    const QStringList& row(int row) const { return m_rows[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_captions;
    // Rows may be shorter than m_captions; data gives an empty text for the cells they lack.
    QVector<QStringList> m_rows;
};

} // namespace ui
