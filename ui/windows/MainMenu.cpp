/*
 * Builds the menu bar and turns most chosen commands into signals, which leave the work to whoever
 * is connected. Undo, redo, the history window and the refill of the recent saves run here
 * instead, inside the error handler. The undo actions are made first because the edit menu takes
 * them in. Commands that need a loaded save are gathered in one list and stay disabled until
 * enableDocumentCommands is called.
 */
#include "ui/windows/MainMenu.h"

#include "ui/document/RecentSaveList.h"
#include "ui/document/SaveEditor.h"
#include "ui/platform/ErrorHandler.h"
#include "ui/widgets/WindowUndoKeys.h"
#include "ui/windows/AppearanceMenu.h"
#include "ui/windows/HistoryWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace ui {

namespace {

// The menu owns the action it creates. The object name makes the action findable through
// findChild, and an empty key sequence leaves it without a shortcut.
QAction* addCommand(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys = {})
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    return action;
}

} // namespace

// The window is the parent and deletes this object with itself. The editor, the recent saves and
// the error handler are kept as references, so they must live as long as the menu can still be
// used.
MainMenu::MainMenu(QMenuBar* bar, QWidget& window, SaveEditor& editor, const RecentSaveList& recentSaves,
                   const ErrorHandler& errors)
    : QObject(&window), m_window(window), m_editor(editor), m_recentSaves(recentSaves), m_errors(errors)
{
    createUndoActions();
    createMenus(bar);
    // A save opened puts itself first.
    connect(&m_recentSaves, &RecentSaveList::changed, this,
            [this] { m_errors.run(&m_window, [this] { fillRecentMenu(); }); });
}

// Works in one direction: nothing in this class disables these commands again, so a second call
// changes nothing. The save action is held in its own member and is not part of the list.
void MainMenu::enableDocumentCommands()
{
    SaveAction->setEnabled(true);
    for (QAction* action : m_documentActions)
        action->setEnabled(true);
}

void MainMenu::createUndoActions()
{
    // The actions live on the window, so that their keys work on every
    // page; the look of the window stays as it is.
    m_undo = m_editor.undoStack().createUndoAction(&m_window, tr("撤销(&U)"));
    m_undo->setObjectName(QStringLiteral("UndoAction"));
    // Takes all the keys the platform binds to undo, whereas redo below gets two fixed
    // combinations.
    m_undo->setShortcuts(QKeySequence::Undo);
    m_undo->setShortcutContext(Qt::WindowShortcut);
    m_redo = m_editor.undoStack().createRedoAction(&m_window, tr("重做(&R)"));
    m_redo->setObjectName(QStringLiteral("RedoAction"));
    m_redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    m_redo->setShortcutContext(Qt::WindowShortcut);
    // Having the window as parent is not enough for the keys: a shortcut works through the widgets
    // its action has been added to.
    m_window.addAction(m_undo);
    m_window.addAction(m_redo);
    // Undo and redo run inside the error handler like every command.
    for (QAction* action : {m_undo, m_redo}) {
        // An action made by the undo stack is already connected to the stack's own undo or redo.
        // Left in place, that connection would make one key press go two steps. The stack still
        // updates the action's text and enabled state, as those do not depend on this signal.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        // Worked out here and captured by value, since the handler runs long after the loop
        // variable is gone.
        const bool isUndo = action == m_undo;
        connect(action, &QAction::triggered, this, [this, isUndo] {
            m_errors.run(&m_window, [&] {
                // The box being typed in ends its step first.
                m_editor.endEditSession();
                if (isUndo)
                    m_editor.undoStack().undo();
                else
                    m_editor.undoStack().redo();
            });
        });
    }
    // The edit boxes keep Ctrl+Z and its kin for the window's undo instead
    // of their own.
    WindowUndoKeys::install(&m_window);
}

void MainMenu::createMenus(QMenuBar* bar)
{
    QMenu* file = bar->addMenu(tr("文件(&F)"));
    file->setObjectName(QStringLiteral("FileMenu"));
    connect(addCommand(file, "LoadAction", tr("载入存档(&O)…"), QKeySequence::Open), &QAction::triggered,
            this, &MainMenu::loadChosen);
    SaveAction = addCommand(file, "SaveAction", tr("保存存档(&S)"), QKeySequence::Save);
    SaveAction->setEnabled(false);
    connect(SaveAction, &QAction::triggered, this, &MainMenu::saveChosen);
    RecentMenu = file->addMenu(tr("最近的存档(&R)"));
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    // A save removed since the list was filled shows as gone.
    connect(RecentMenu, &QMenu::aboutToShow, this,
            [this] { m_errors.run(&m_window, [this] { fillRecentMenu(); }); });
    // A first fill, so that the menu has its entries before it is opened for the first time.
    fillRecentMenu();
    // Also before any save is loaded: the game folder's saves are listed.
    connect(addCommand(file, "SlotsAction", tr("存档列表(&L)…")), &QAction::triggered, this,
            &MainMenu::slotsChosen);
    file->addSeparator();
    QAction* OpenFolderAction = addCommand(file, "OpenFolderAction", tr("打开存档所在文件夹(&D)"));
    connect(OpenFolderAction, &QAction::triggered, this, &MainMenu::openFolderChosen);
    QAction* RestoreAction = addCommand(file, "RestoreAction", tr("恢复备份(&B)…"));
    connect(RestoreAction, &QAction::triggered, this, &MainMenu::restoreChosen);
    // The loaded document against another save.
    QAction* CompareAction = addCommand(file, "CompareAction", tr("比较存档(&C)…"));
    connect(CompareAction, &QAction::triggered, this, &MainMenu::compareChosen);
    file->addSeparator();
    // Also before any save is loaded: the tables do not depend on one.
    connect(addCommand(file, "GameFolderAction", tr("选择游戏目录(&G)…")), &QAction::triggered, this,
            &MainMenu::gameFolderChosen);
    file->addSeparator();
    // The inventory, or the AoYi of the member that the AoYi page shows, to
    // and from a file.
    using savefile::ExchangeKind;
    QMenu* exports = file->addMenu(tr("导出(&E)"));
    exports->setObjectName(QStringLiteral("ExportMenu"));
    connect(addCommand(exports, "ExportItemsAction", tr("物品(&I)…")), &QAction::triggered, this,
            [this] { emit exportChosen(ExchangeKind::Items); });
    connect(addCommand(exports, "ExportAoYiAction", tr("当前人物的奥义(&A)…")), &QAction::triggered, this,
            [this] { emit exportChosen(ExchangeKind::AoYi); });
    QMenu* imports = file->addMenu(tr("导入(&M)"));
    imports->setObjectName(QStringLiteral("ImportMenu"));
    connect(addCommand(imports, "ImportItemsAction", tr("物品(&I)…")), &QAction::triggered, this,
            [this] { emit importChosen(ExchangeKind::Items); });
    connect(addCommand(imports, "ImportAoYiAction", tr("奥义(&A)…")), &QAction::triggered, this,
            [this] { emit importChosen(ExchangeKind::AoYi); });
    // The menuAction of a submenu is its entry in the file menu; disabling it closes the whole
    // submenu, so the commands inside need no entry here. The assignment replaces the list, so
    // whatever appends to it has to come later.
    m_documentActions = {OpenFolderAction, RestoreAction, exports->menuAction(), imports->menuAction()};
    m_documentActions.append(CompareAction);
    for (QAction* action : m_documentActions)
        action->setEnabled(false);
    file->addSeparator();
    // A platform may have no standard key for quitting; the entry then shows no shortcut.
    QAction* quit = addCommand(file, "QuitAction", tr("退出(&X)"), QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &MainMenu::quitChosen);

    QMenu* edit = bar->addMenu(tr("编辑(&E)"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    // The same action objects as on the window, so the text and enabled state in the menu match
    // what the keys do.
    edit->addAction(m_undo);
    edit->addAction(m_redo);
    edit->addSeparator();
    // Not among the document actions, so the history can be opened before a save is loaded.
    connect(addCommand(edit, "HistoryAction", tr("修改记录(&H)…")), &QAction::triggered, this,
            [this] { m_errors.run(&m_window, [this] { showHistory(); }); });
    addPresetCommands(edit);

    QMenu* languages = bar->addMenu(tr("语言(&L)"));
    languages->setObjectName(QStringLiteral("LanguageMenu"));
    // An action group is exclusive by default, so checking one language unchecks the one before.
    auto* group = new QActionGroup(languages);
    for (const Language language : Languages()) {
        QAction* action = languages->addAction(OwnNameOf(language));
        action->setObjectName(QStringLiteral("Language_") + CodeOf(language));
        action->setCheckable(true);
        action->setChecked(language == InterfaceLanguage());
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] { emit languageChosen(language); });
    }

    // Light, dark or as the system prefers.
    new AppearanceMenu(bar, m_window, m_errors);

    QMenu* help = bar->addMenu(tr("帮助(&H)"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    connect(addCommand(help, "AboutAction", tr("关于 Tamsoril(&A)")), &QAction::triggered, this,
            &MainMenu::aboutChosen);
}

// Runs after createMenus has filled the list of document actions and disabled what was in it, so
// these three are disabled here as they are appended.
void MainMenu::addPresetCommands(QMenu* edit)
{
    // One step each, on the loaded save.
    edit->addSeparator();
    QAction* fill = addCommand(edit, "FillAllPoolsAction", tr("全员回满(&F)"));
    connect(fill, &QAction::triggered, this, &MainMenu::fillAllPoolsChosen);
    QAction* money = addCommand(edit, "MaxMoneyAction", tr("金钱最大(&M)"));
    connect(money, &QAction::triggered, this, &MainMenu::maxMoneyChosen);
    QAction* check = addCommand(edit, "CheckAction", tr("检查存档(&C)…"));
    connect(check, &QAction::triggered, this, &MainMenu::checkChosen);
    for (QAction* action : {fill, money, check}) {
        action->setEnabled(false);
        m_documentActions.append(action);
    }
}

void MainMenu::fillRecentMenu()
{
    // Clearing also deletes the old entries, which belong to this menu, together with their
    // connections.
    RecentMenu->clear();
    const QStringList files = m_recentSaves.files();
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        // "&1" to "&8": the number picks the entry from the keyboard.
        QAction* action =
            RecentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        // Numbers start at 1, so the entry at index 0 reads "&1" and is named RecentSave1. The
        // path goes into the text last, so a percent sign in it is not taken for a placeholder.
        action->setObjectName(QStringLiteral("RecentSave%1").arg(i + 1));
        action->setData(path);
        action->setEnabled(QFileInfo(path).isFile());
        // The path is captured by value because the list it comes from ends with this function.
        connect(action, &QAction::triggered, this, [this, path] { emit recentSaveChosen(path); });
    }
    // Without any recent save the menu still shows one entry, which cannot be chosen.
    if (files.isEmpty())
        RecentMenu->addAction(tr("(无)"))->setEnabled(false);
}

void MainMenu::showHistory()
{
    // Created on first use and then kept, with the main window as its parent.
    if (m_history == nullptr)
        m_history = new HistoryWindow(m_editor, &m_window);
    m_history->show();
    // For a window that is already open, show does nothing; raising and activating bring it to the
    // front.
    m_history->raise();
    m_history->activateWindow();
}

} // namespace ui
