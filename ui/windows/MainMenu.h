// The main window's menu bar: the load and save commands with the recent
// saves and the list of saves, the save's folder and the restore of a backup, the choice of the
// game folder whose tables are used, the export and import; undo, redo and
// the edit history, the presets and the check of the save; the interface
// language; the about box. It owns the
// actions and says which command was chosen; the window connects each to
// what runs it. Undo, redo and the history window act on the document model
// here, and the list of recent saves follows the editor's.
#pragma once

#include "ui/platform/Language.h"

#include "savefile/Exchange.h"

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace ui {

class ErrorHandler;
class HistoryWindow;
class RecentSaveList;
class SaveEditor;

class MainMenu : public QObject
{
    Q_OBJECT

public:
    // Fills bar, the menu bar of window. Undo and redo are actions of the
    // window, so that their keys work on every page; the edit boxes that
    // window holds by now leave those keys to them.
    MainMenu(QMenuBar* bar, QWidget& window, SaveEditor& editor, const RecentSaveList& recentSaves,
             const ErrorHandler& errors);

    // Enables the commands that need a loaded save; the first load calls it.
    void enableDocumentCommands();

signals:
    void loadChosen();
    void saveChosen();
    void recentSaveChosen(const QString& path);
    void slotsChosen();
    void openFolderChosen();
    void restoreChosen();
    void compareChosen();
    void gameFolderChosen();
    void exportChosen(savefile::ExchangeKind kind);
    void importChosen(savefile::ExchangeKind kind);
    // The presets and the check of the 编辑 menu.
    void fillAllPoolsChosen();
    void maxMoneyChosen();
    void checkChosen();
    void quitChosen();
    void languageChosen(Language language);
    void aboutChosen();

private:
    void createUndoActions();
    void createMenus(QMenuBar* bar);
    void addPresetCommands(QMenu* edit);
    // Lists the recent saves in their menu; one that is gone is disabled.
    void fillRecentMenu();
    void showHistory();

    QWidget& m_window;
    SaveEditor& m_editor;
    const RecentSaveList& m_recentSaves;
    const ErrorHandler& m_errors;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* SaveAction = nullptr;
    // The commands that need a loaded save, enabled by the first load.
    QList<QAction*> m_documentActions;
    QMenu* RecentMenu = nullptr;
    HistoryWindow* m_history = nullptr;
};

} // namespace ui
