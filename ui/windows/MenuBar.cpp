// The main window's menu bar: the load and save commands with the recent
// saves, the save's folder and the restore of a backup, the choice of the
// game folder whose tables are used; undo, redo and the
// edit history; the interface language; the about box.
#include "ui/windows/MainForm.h"

#include "ui/platform/MakerInfo.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/platform/Settings.h"
#include "ui/text/Messages.h"
#include "ui/windows/HistoryWindow.h"
#include "ui/windows/RestoreBackup.h"

#include "refdata/GameDataFolder.h"
#include "savefile/Backups.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace ui {

namespace {

// Gives the entry a fixed object name, independent of the translated text, by which findChild can
// look it up. Without keys the entry has no shortcut.
QAction* addCommand(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys = {})
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    return action;
}

} // namespace

// Needs MenuBar1, and the undo and redo actions must already be children of the window, as the
// edit menu looks them up by name. Handlers without arguments go through guarded, so that an error
// in a command ends in the window's error handler.
void TForm1::createMenus()
{
    QMenu* file = MenuBar1->addMenu(tr("文件(&F)"));
    file->setObjectName(QStringLiteral("FileMenu"));
    connect(addCommand(file, "LoadAction", tr("载入存档(&O)…"), QKeySequence::Open), &QAction::triggered,
            this, guarded(&TForm1::Button1Click));
    SaveAction = addCommand(file, "SaveAction", tr("保存存档(&S)"), QKeySequence::Save);
    // There is nothing to save when the menus are built. This action is not in m_documentActions,
    // so it has to be enabled separately.
    SaveAction->setEnabled(false);
    connect(SaveAction, &QAction::triggered, this, guarded(&TForm1::Button2Click));
    RecentMenu = file->addMenu(tr("最近的存档(&R)"));
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    // A save removed since the list was filled shows as gone.
    connect(RecentMenu, &QMenu::aboutToShow, this, guarded(&TForm1::fillRecentMenu));
    // Fills the menu once while it is built; each opening then reads the list and checks the files
    // again.
    fillRecentMenu();
    file->addSeparator();
    QAction* OpenFolderAction = addCommand(file, "OpenFolderAction", tr("打开存档所在文件夹(&D)"));
    connect(OpenFolderAction, &QAction::triggered, this, guarded(&TForm1::openSaveFolder));
    QAction* RestoreAction = addCommand(file, "RestoreAction", tr("恢复备份(&B)…"));
    connect(RestoreAction, &QAction::triggered, this, guarded(&TForm1::restoreBackup));
    file->addSeparator();
    // Also before any save is loaded: the tables do not depend on one.
    connect(addCommand(file, "GameFolderAction", tr("选择游戏目录(&G)…")), &QAction::triggered, this,
            guarded(&TForm1::chooseGameFolder));
    file->addSeparator();
    // The inventory, or the AoYi of the member that the AoYi page shows, to
    // and from a file.
    QMenu* exports = file->addMenu(tr("导出(&E)"));
    exports->setObjectName(QStringLiteral("ExportMenu"));
    connect(addCommand(exports, "ExportItemsAction", tr("物品(&I)…")), &QAction::triggered, this,
            guarded(&TForm1::exportItems));
    connect(addCommand(exports, "ExportAoYiAction", tr("当前人物的奥义(&A)…")), &QAction::triggered, this,
            guarded(&TForm1::exportAoYi));
    QMenu* imports = file->addMenu(tr("导入(&M)"));
    imports->setObjectName(QStringLiteral("ImportMenu"));
    connect(addCommand(imports, "ImportItemsAction", tr("物品(&I)…")), &QAction::triggered, this,
            guarded(&TForm1::importItems));
    connect(addCommand(imports, "ImportAoYiAction", tr("奥义(&A)…")), &QAction::triggered, this,
            guarded(&TForm1::importAoYi));
    // Export and import are listed by the action that stands for the submenu, so disabling that
    // one entry puts all commands in it out of reach.
    m_documentActions = {OpenFolderAction, RestoreAction, exports->menuAction(), imports->menuAction()};
    for (QAction* action : m_documentActions)
        action->setEnabled(false);
    file->addSeparator();
    QAction* quit = addCommand(file, "QuitAction", tr("退出(&X)"), QKeySequence::Quit);
    // Goes through close and thus closeEvent, so quitting from the menu asks about unsaved edits
    // just as closing the window does.
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = MenuBar1->addMenu(tr("编辑(&E)"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    // The lookup depends on the exact object names. If an action is renamed or made later than
    // this, findChild returns null and the entry is absent from the menu.
    edit->addAction(findChild<QAction*>(QStringLiteral("UndoAction")));
    edit->addAction(findChild<QAction*>(QStringLiteral("RedoAction")));
    edit->addSeparator();
    connect(addCommand(edit, "HistoryAction", tr("修改记录(&H)…")), &QAction::triggered, this,
            guarded(&TForm1::showHistory));

    QMenu* languages = MenuBar1->addMenu(tr("语言(&L)"));
    languages->setObjectName(QStringLiteral("LanguageMenu"));
    // The group keeps exactly one language checked as the user picks among them.
    auto* group = new QActionGroup(languages);
    for (const Language language : Languages()) {
        QAction* action = languages->addAction(OwnNameOf(language));
        action->setObjectName(QStringLiteral("Language_") + CodeOf(language));
        action->setCheckable(true);
        action->setChecked(language == InterfaceLanguage());
        group->addAction(action);
        // The handler takes a language, which guarded cannot pass on, so the error handler is
        // called directly. The language is captured by value because the loop variable does not
        // outlive the loop.
        connect(action, &QAction::triggered, this,
                [this, language] { m_errors.run(this, [&] { chooseLanguage(language); }); });
    }

    QMenu* help = MenuBar1->addMenu(tr("帮助(&H)"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    connect(addCommand(help, "AboutAction", tr("关于 Tamsoril(&A)")), &QAction::triggered, this,
            guarded(&TForm1::showAbout));
}

void TForm1::fillRecentMenu()
{
    RecentMenu->clear();
    // A copy taken for this fill; the lambdas below keep their own copy of each path.
    const QStringList files = RecentSaves();
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        // "&1" to "&8": the number picks the entry from the keyboard.
        QAction* action =
            RecentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        action->setObjectName(QStringLiteral("RecentSave%1").arg(i + 1));
        // The path as stored, while the entry's text shows it with the platform's separators.
        action->setData(path);
        action->setEnabled(QFileInfo(path).isFile());
        // Passed as a list of one, so the question about unsaved edits comes before the load.
        connect(action, &QAction::triggered, this, [this, path] { openSaves({path}); });
    }
    if (files.isEmpty())
        RecentMenu->addAction(tr("(无)"))->setEnabled(false);
}

void TForm1::openSaveFolder()
{
    // The menu entry is disabled until a save is loaded, but the handler does not rely on that.
    if (document() == nullptr)
        return;
    const QString folder = fromPath(document()->SavePath.parent_path());
    // When the folder cannot be opened, the message names it so that the user can go there by
    // hand.
    if (!m_dialogs.openUrl(QUrl::fromLocalFile(folder)))
        showError(translated(FolderNotShownMessage).arg(QDir::toNativeSeparators(folder)));
}

void TForm1::restoreBackup()
{
    // The order matters: without a save the function ends before the user is asked anything, and
    // with one, unsaved edits are settled before a backup can replace them.
    if (document() == nullptr || !unsavedEditsSettled())
        return;
    // A copy, not a reference: restoring may put another document in force, and the path is still
    // needed for the closing message.
    const std::filesystem::path save = document()->SavePath;
    const std::optional<std::filesystem::path> chosen =
        RestoreBackupDialog::chooseBackup(save, m_dialogs, this);
    if (!chosen)
        return;
    const std::filesystem::path& backup = *chosen;
    const SessionOutcome outcome = m_document.session().restore(backup);
    // Handled apart from the other outcomes because the missing file is the backup, and the
    // message has to name that one. Returning here keeps showOutcome from reporting it a second
    // time.
    if (outcome.Status == SessionStatus::NotFound) {
        showError(translated(SaveFileMissingMessage).arg(QDir::toNativeSeparators(fromPath(backup))));
        return;
    }
    showOutcome(outcome);
    // Confirms only a restore that ended with the save open. Both names are filled in by one arg
    // call, so a percent sign in the first cannot be taken for the second placeholder.
    if (outcome.Status == SessionStatus::Opened)
        m_dialogs.showMessage(
            this, translated(NoticeTitle), QMessageBox::Information,
            translated(BackupRestoredMessage)
                .arg(QDir::toNativeSeparators(fromPath(backup)), fromPath(save.filename())));
}

void TForm1::chooseGameFolder()
{
    // The tables read at start come first, so that the folder chosen now
    // stays in use.
    waitForTables();
    // Starts in the game folder of the tables in use, else in the save's.
    QString start;
    // GameFolderOf turns the tables' folder into the game folder that the dialog expects. With
    // neither tables nor a save, start stays empty.
    if (!m_document.gameTables().folder().empty())
        start = fromPath(refdata::GameFolderOf(m_document.gameTables().folder()));
    else if (document() != nullptr)
        start = fromPath(document()->SavePath.parent_path());
    const QString chosen = m_dialogs.chooseFolder(this, translated(GameFolderDialogCaption), start);
    // An empty result means that the dialog was cancelled; the tables in use stay.
    if (chosen.isEmpty())
        return;
    const std::filesystem::path folder = toPath(chosen);
    const std::optional<std::filesystem::path> gameData = refdata::GameDataOfGameFolder(folder);
    // The refusal lists the table files missing from the place where this folder should hold them.
    // It returns before anything is replaced, so the former tables remain in use.
    if (!gameData) {
        showError(translated(GameFolderRefusedMessage)
                      .arg(QDir::toNativeSeparators(chosen),
                           DocumentEditor::missingTableFiles(refdata::TablesPlaceOfGameFolder(folder))));
        return;
    }
    // A table that fails is shown by the error handler; the pages show what
    // was read.
    m_document.useGameFolderTables(*gameData);
    // Names the folder the tables were taken from, which need not be the folder the user picked.
    m_dialogs.showMessage(
        this, translated(NoticeTitle), QMessageBox::Information,
        translated(GameFolderUsedMessage).arg(QDir::toNativeSeparators(fromPath(*gameData))));
}

void TForm1::showHistory()
{
    // One history window serves the whole run: later calls bring the existing one to the front
    // instead of opening another.
    if (m_history == nullptr)
        m_history = new HistoryWindow(editor(), this);
    m_history->show();
    m_history->raise();
    m_history->activateWindow();
}

void TForm1::chooseLanguage(Language language)
{
    // Stored before the comparison, because the choice may undo an earlier one. Running in one
    // language, a user who picks a second and then the first again needs the first stored, though
    // no message is due.
    RememberLanguage(CodeOf(language));
    if (language == InterfaceLanguage())
        return;
    // The windows take their texts as they are built: the new language
    // shows from the next start on.
    m_dialogs.showMessage(this, translated(NoticeTitle), QMessageBox::Information,
                          translated(LanguageChangedMessage).arg(OwnNameOf(language)));
}

void TForm1::showAbout()
{
    // Until the tables read at start are in use their folder may be empty, and the box would say
    // that there are none.
    waitForTables();
    const QString tables =
        m_document.gameTables().folder().empty()
            ? translated(AboutNoTablesLine)
            : translated(AboutTablesLine)
                  .arg(QDir::toNativeSeparators(fromPath(m_document.gameTables().folder())));
    // The tables line is appended after the placeholders are filled, so a percent sign in its path
    // is left alone. qVersion gives the Qt version the program is running with, not the one it was
    // built with.
    m_dialogs.showMessage(this, translated(AboutCaption), QMessageBox::Information,
                          translated(AboutMessage)
                                  .arg(QStringLiteral(TAMSORIL_VERSION), MakerName(), MakerUrl(),
                                       QString::fromLatin1(qVersion())) +
                              QStringLiteral("\n\n") + tables);
}

} // namespace ui
