// The saves of one or more folders as a table, one row per *.sav file: its
// thumbnail, location, save date and money from the header alone (the body
// is never read), the file's time and name, and how many backups lie beside
// it; a file that is no save shows why in its location cell. The newest save
// is marked. A watcher on the folders and the saves keeps the rows in step
// with files that appear, change or go.
#pragma once

#include "savefile/SlotHeader.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QImage>
#include <QTimer>

#include <filesystem>
#include <vector>

namespace ui {

class GameTables;

class SlotListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        ThumbnailColumn,
        NameColumn,
        LocationColumn,
        DateColumn,
        MoneyColumn,
        FileTimeColumn,
        BackupsColumn,
        ColumnCount,
    };
    enum Role
    {
        // The value a column sorts by: numbers as numbers, times as times.
        SortRole = Qt::UserRole,
        // The save's path, as text.
        PathRole,
        // Whether the row is the newest save (by the file's time).
        NewestRole,
    };
    // The size that a thumbnail is scaled into, its proportions kept.
    static constexpr QSize ThumbnailSize{96, 72};

    explicit SlotListModel(const GameTables& tables, QObject* parent = nullptr);

    // Lists the saves of folders and follows them from now on.
    void setFolders(std::vector<std::filesystem::path> folders);
    const std::vector<std::filesystem::path>& folders() const { return m_folders; }
    // Lists the folders again: rows for files that appeared, rows read again
    // for files that changed, no rows for files that went. The watcher runs
    // it shortly after the file system says something changed.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // A refresh has brought the rows in step with the folders.
    void refreshed();

private:
    struct Slot
    {
        std::filesystem::path Path;
        QString Name;
        std::uintmax_t Size = 0;
        std::filesystem::file_time_type Modified{};
        QDateTime FileTime;
        std::size_t Backups = 0;
        savefile::SlotHeader Header;
        // The location's name, looked up when the row is read and when other
        // tables come into use: the map table is searched once, not each
        // time the cell is shown.
        QString Location;
        QImage Thumbnail;
        QDateTime ThumbnailTime; // invalid when there is none
    };
    // Reads what a row shows of the save at path (its header and picture).
    void read(Slot& slot) const;
    QString locationText(const Slot& slot) const;
    QVariant display(const Slot& slot, int column) const;
    QVariant sortValue(const Slot& slot, int column) const;
    // The newest save among the rows marks itself.
    void findNewest();
    void watchFiles();

    const GameTables& m_tables;
    std::vector<std::filesystem::path> m_folders;
    std::vector<Slot> m_slots;
    int m_newest = -1;
    QFileSystemWatcher m_watcher;
    // Collects the watcher's news of one change into one refresh.
    QTimer m_refreshTimer;
};

} // namespace ui
