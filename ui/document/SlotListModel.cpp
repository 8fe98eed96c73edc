/*
 * Keeps a table of the save files in a set of folders in step with the disk. Changes seen by the
 * file watcher start a short timer, whose end runs refresh(); this compares a new listing with the
 * rows, removes, updates and appends rows as needed, then picks the newest save and renews the
 * watched files. Headers and pictures are read at that point and kept in the rows, so data()
 * answers from memory. Rows stay in the order they were found, and sorting is left to whoever
 * reads SortRole.
 */
#include "ui/document/SlotListModel.h"

#include "ui/document/GameTables.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"

#include "refdata/ReferenceTables.h"
#include "savefile/Container.h"
#include "savefile/SlotFolders.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QSet>

#include <algorithm>
#include <limits>
#include <map>

namespace ui {

namespace {

// The time of the file at path, invalid when there is none.
QDateTime fileTime(const std::filesystem::path& path)
{
    const QFileInfo info(fromPath(path));
    return info.exists() ? info.lastModified() : QDateTime();
}

} // namespace

SlotListModel::SlotListModel(const GameTables& tables, QObject* parent)
    : QAbstractTableModel(parent), m_tables(tables)
{
    // Starting a running timer begins its interval anew, so a burst of signals ends in one
    // refresh: changes at 0, 20 and 40 ms give a single one at about 90 ms.
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(50);
    connect(&m_refreshTimer, &QTimer::timeout, this, &SlotListModel::refresh);
    // The overload without arguments is chosen because the signal's path is not needed: refresh()
    // looks through the folders again whatever changed.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_refreshTimer, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_refreshTimer, qOverload<>(&QTimer::start));
    // The location names come from the map table in use.
    connect(&m_tables, &GameTables::replaced, this, [this] {
        for (Slot& slot : m_slots)
            slot.Location = locationText(slot);
        if (!m_slots.empty())
            emit dataChanged(index(0, LocationColumn), index(rowCount() - 1, LocationColumn));
    });
}

// The rows are emptied within the model reset and filled again by refresh() as ordinary
// insertions. The old paths leave the watcher first, since adding paths does not drop earlier
// ones. The checks for empty lists are there because the watcher warns when given one.
void SlotListModel::setFolders(std::vector<std::filesystem::path> folders)
{
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    beginResetModel();
    m_slots.clear();
    m_newest = -1;
    m_folders = std::move(folders);
    endResetModel();
    QStringList watched;
    for (const std::filesystem::path& folder : m_folders)
        watched << fromPath(folder);
    if (!watched.isEmpty())
        m_watcher.addPaths(watched);
    refresh();
}

// Fills what comes from the files themselves. Path must be set before; Name, Size, Modified and
// Backups are left to refresh().
void SlotListModel::read(Slot& slot) const
{
    slot.Header = savefile::ReadSlotHeader(slot.Path);
    slot.Location = locationText(slot);
    slot.FileTime = fileTime(slot.Path);
    const std::filesystem::path picture = savefile::ThumbnailPath(slot.Path);
    slot.ThumbnailTime = fileTime(picture);
    // Cleared first, so that a picture that has gone or no longer decodes does not leave the old
    // one in the row.
    slot.Thumbnail = QImage();
    if (!slot.ThumbnailTime.isValid())
        return;
    // Read whole, then scaled: a reader asked for its size first and then
    // for a scaled picture reads the file twice over, which costs a folder
    // of saves several times the decoding.
    const QImage image = QImageReader(fromPath(picture)).read();
    if (!image.isNull())
        slot.Thumbnail = image.scaled(ThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void SlotListModel::refresh()
{
    // A call made directly also covers a refresh that is still waiting, so that one is dropped.
    m_refreshTimer.stop();
    std::map<std::filesystem::path, savefile::SaveFileEntry> found;
    for (const std::filesystem::path& folder : m_folders) {
        // Keyed by path, so a file listed twice, as when a folder is given twice, makes one row.
        for (savefile::SaveFileEntry& entry : savefile::ListSaveFiles(folder))
            found.emplace(entry.Path, std::move(entry));
    }
    // Rows of files that went.
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (found.count(m_slots[static_cast<std::size_t>(row)].Path) == 0) {
            beginRemoveRows({}, row, row);
            m_slots.erase(m_slots.begin() + row);
            endRemoveRows();
        }
    }
    // Rows of files that changed, or whose picture or backups did.
    for (std::size_t row = 0; row < m_slots.size(); ++row) {
        Slot& slot = m_slots[row];
        // The entry is certain to exist: the loop above removed the rows whose path was not found.
        const auto entry = found.find(slot.Path);
        const bool changed = entry->second.Size != slot.Size || entry->second.Modified != slot.Modified ||
                             fileTime(savefile::ThumbnailPath(slot.Path)) != slot.ThumbnailTime;
        // A different number of backups needs the row shown again, but not the save and its
        // picture read again.
        const bool backups = entry->second.Backups != slot.Backups;
        if (changed) {
            slot.Size = entry->second.Size;
            slot.Modified = entry->second.Modified;
            read(slot);
        }
        slot.Backups = entry->second.Backups;
        if (changed || backups)
            emit dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), ColumnCount - 1));
        // What is left in found after this loop is the files without a row. The erase comes last
        // because it ends the use of entry.
        found.erase(entry);
    }
    // Rows of files that appeared.
    if (!found.empty()) {
        // The new rows are built in full before the insertion is announced, so views never see
        // them half read. With 3 rows present and 2 added, the insertion runs from row 3 to row 4.
        std::vector<Slot> added;
        added.reserve(found.size());
        for (auto& [path, entry] : found) {
            Slot slot;
            slot.Path = path;
            slot.Name = fromPath(path.filename());
            slot.Size = entry.Size;
            slot.Modified = entry.Modified;
            slot.Backups = entry.Backups;
            read(slot);
            added.push_back(std::move(slot));
        }
        const int first = rowCount();
        beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
        std::move(added.begin(), added.end(), std::back_inserter(m_slots));
        endInsertRows();
    }
    // Must follow the removals and insertions, because m_newest is a row number and these shift
    // the rows.
    findNewest();
    watchFiles();
    emit refreshed();
}

// The newest save is the one whose file time is latest, not the date stored in the save. Files
// with a faulty header do not compete, and of equal times the upper row wins. Without a readable
// save the result is -1.
void SlotListModel::findNewest()
{
    int newest = -1;
    for (std::size_t row = 0; row < m_slots.size(); ++row) {
        const Slot& slot = m_slots[row];
        if (slot.Header.Fault != savefile::SlotFault::None)
            continue;
        if (newest < 0 || slot.FileTime > m_slots[static_cast<std::size_t>(newest)].FileTime)
            newest = static_cast<int>(row);
    }
    const int before = m_newest;
    m_newest = newest;
    // Both the row that loses the mark and the one that gains it are shown again. The old number
    // may be -1, or lie past the end once rows have been removed, hence the range check.
    for (const int row : {before, newest}) {
        if (row >= 0 && row < rowCount() && before != newest)
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
}

// Applies just the difference to the watcher. With A and B watched and B and C wanted, B is struck
// from both sides, A is removed and C added. A file replaced by renaming another over it can drop
// out of the watcher, and is added again here.
void SlotListModel::watchFiles()
{
    // The saves themselves too: a save written in place changes no entry of
    // its folder.
    QSet<QString> wanted;
    for (const Slot& slot : m_slots)
        wanted.insert(fromPath(slot.Path));
    const QStringList watched = m_watcher.files();
    QStringList gone;
    for (const QString& path : watched) {
        if (!wanted.remove(path))
            gone << path;
    }
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    if (!wanted.isEmpty())
        m_watcher.addPaths(QStringList(wanted.begin(), wanted.end()));
}

int SlotListModel::rowCount(const QModelIndex& parent) const
{
    // A table has no rows below its cells, so a valid parent gets 0.
    return parent.isValid() ? 0 : static_cast<int>(m_slots.size());
}

int SlotListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// The result is stored in the row, so it has to be worked out again when the tables are replaced.
// An id missing from the map table shows as its number.
QString SlotListModel::locationText(const Slot& slot) const
{
    const std::int32_t id = slot.Header.Fields.LocationId;
    // Without tables the location shows by its id, as the save's page shows it.
    if (!m_tables.inUse())
        return QString::number(id);
    const refdata::TableEntry* map = refdata::FindEntry(m_tables.tables().MapInfo, id);
    return map ? fromUtf8(map->Name) : QString::number(id);
}

QVariant SlotListModel::display(const Slot& slot, int column) const
{
    const bool isSave = slot.Header.Fault == savefile::SlotFault::None;
    switch (column) {
    case ThumbnailColumn:
        return slot.Thumbnail.isNull() ? translated(NoThumbnailCaption) : QString();
    case NameColumn:
        return slot.Name;
    case LocationColumn:
        // A file that is no readable save tells its fault in this column, while the date and money
        // columns stay empty.
        return isSave ? slot.Location : translated(savefile::SlotFaultTextOf(slot.Header.Fault));
    case DateColumn:
        return isSave ? fromUtf8(savefile::SaveDateText(slot.Header.Fields.SaveDate)) : QString();
    case MoneyColumn:
        return isSave ? QString::number(slot.Header.Fields.Money) : QString();
    case FileTimeColumn:
        return slot.FileTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case BackupsColumn:
        return QString::number(slot.Backups);
    default:
        return {};
    }
}

// Gives values that compare properly where the shown text would not: as text, "1000" comes before
// "999".
QVariant SlotListModel::sortValue(const Slot& slot, int column) const
{
    const bool isSave = slot.Header.Fault == savefile::SlotFault::None;
    switch (column) {
    case DateColumn: {
        // Padded to ten digits, so that comparing text compares numbers: 9 becomes 0000000009 and
        // comes before 0000000010, whereas a plain "10" would come before "9".
        const auto& date = slot.Header.Fields.SaveDate;
        return isSave ? QStringLiteral("%1-%2-%3")
                            .arg(date[0], 10, 10, QLatin1Char('0'))
                            .arg(date[1], 10, 10, QLatin1Char('0'))
                            .arg(date[2], 10, 10, QLatin1Char('0'))
                      : QString();
    }
    case MoneyColumn:
        // Unreadable files get the lowest value there is, which keeps them apart from a save with
        // no money.
        return isSave ? qint64(slot.Header.Fields.Money) : std::numeric_limits<qint64>::min();
    case FileTimeColumn:
        return slot.FileTime;
    case BackupsColumn:
        return qulonglong(slot.Backups);
    case ThumbnailColumn:
        return slot.Thumbnail.isNull() ? 0 : 1;
    default:
        // Name and location sort by their text, taken from display() and so without the mark that
        // data() adds to the newest name.
        return display(slot, column);
    }
}

QVariant SlotListModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the present count, so an index kept from before a removal cannot
    // reach past the end of m_slots.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Slot& slot = m_slots[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == NameColumn && index.row() == m_newest)
            return slot.Name + translated(SlotNewestMark);
        return display(slot, column);
    case Qt::DecorationRole:
        return column == ThumbnailColumn && !slot.Thumbnail.isNull() ? QVariant(slot.Thumbnail) : QVariant();
    case Qt::SizeHintRole:
        // Leaves 8 pixels over in each direction around the largest picture read() makes.
        return column == ThumbnailColumn ? QVariant(ThumbnailSize + QSize(8, 8)) : QVariant();
    case Qt::ToolTipRole:
        return QDir::toNativeSeparators(fromPath(slot.Path));
    case Qt::FontRole:
        if (index.row() == m_newest) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ForegroundRole:
        // Red goes to the location cell alone, as that is where display() puts the text of the
        // fault.
        return slot.Header.Fault != savefile::SlotFault::None && column == LocationColumn
                   ? QVariant(QColor(Qt::darkRed))
                   : QVariant();
    case Qt::TextAlignmentRole:
        return column == MoneyColumn || column == BackupsColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                : QVariant();
    case SortRole:
        return sortValue(slot, column);
    case PathRole:
        return fromPath(slot.Path);
    case NewestRole:
        return index.row() == m_newest;
    default:
        return {};
    }
}

QVariant SlotListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Indexed by column number, so the captions must stand in the order of the column constants,
    // and a new column needs its caption at the same place.
    static constexpr const char* captions[ColumnCount] = {
        SlotThumbnailCaption, SlotNameCaption,     SlotLocationCaption, SlotDateCaption,
        SlotMoneyCaption,     SlotFileTimeCaption, SlotBackupsCaption,
    };
    return section >= 0 && section < ColumnCount ? translated(captions[section]) : QVariant();
}

} // namespace ui
