// The list of saves: a window of its own beside the main window that shows
// every save of the loaded save's folder, or of the save folders of the game
// folder chosen before, with its thumbnail, place, date and money, newest
// first. Enter or a double click on a row asks for that save to be loaded,
// which the main window does as any load (asking about unsaved edits first).
#pragma once

#include <QWidget>

#include <filesystem>
#include <vector>

class QLabel;
class QSortFilterProxyModel;
class QTableView;

namespace savefile {
struct SaveDocument;
}

namespace ui {

class GameTables;
class SlotListModel;

// The folders that the list of saves shows: the folder of loaded when there
// is one, else the save folders of the game folder remembered; none when
// neither is known.
std::vector<std::filesystem::path> SlotFoldersFor(const savefile::SaveDocument* loaded);

class SlotBrowser : public QWidget
{
    Q_OBJECT

public:
    SlotBrowser(const GameTables& tables, QWidget* owner);

    // Lists the saves of folders, newest first, the newest selected.
    void showFolders(std::vector<std::filesystem::path> folders);
    SlotListModel& model() { return *m_model; }

signals:
    // The save at path is to be loaded.
    void slotChosen(const QString& path);

private:
    void choose(const QModelIndex& index);

    SlotListModel* m_model = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
    QTableView* m_view = nullptr;
    QLabel* m_folders = nullptr;
};

} // namespace ui
