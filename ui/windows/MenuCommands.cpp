/*
 * Carries out the menu commands on the document that m_document holds, with all boxes owned by the
 * main window. connectTo ties the menu's signals to the commands and sends each call through
 * m_context.Errors. Commands that use the game tables call m_waitForTables first, so that they
 * work with the tables read at start. A command that needs a loaded save returns silently when
 * there is none, and one whose dialog gives no choice changes nothing.
 */
#include "ui/windows/MenuCommands.h"

#include "ui/Version.h"
#include "ui/document/DocumentEditor.h"
#include "ui/platform/MakerInfo.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/platform/Settings.h"
#include "ui/text/Messages.h"
#include "ui/windows/CompareWindow.h"
#include "ui/windows/MainMenu.h"
#include "ui/windows/OutcomeBox.h"
#include "ui/windows/RestoreBackup.h"

#include "refdata/GameDataFolder.h"

#include <QDir>
#include <QObject>
#include <QUrl>

namespace ui {

// document is kept by reference, so it must outlive this object; the context is a member of its
// own.
MenuCommands::MenuCommands(const DialogContext& context, DocumentEditor& document,
                           std::function<void()> waitForTables)
    : m_context(context), m_document(document), m_waitForTables(std::move(waitForTables))
{
}

void MenuCommands::connectTo(const MainMenu& menu)
{
    QWidget* owner = &m_context.Owner;
    // Turns a command without parameters into a slot that runs it through the error handler. The
    // slots hold a plain this, and MenuCommands is no QObject whose end would cut the connections,
    // so it must live as long as the menu and the owner can deliver signals.
    const auto guarded = [this, owner](void (MenuCommands::*command)()) {
        return [this, owner, command] { m_context.Errors.run(owner, [&] { (this->*command)(); }); };
    };
    QObject::connect(&menu, &MainMenu::openFolderChosen, owner, guarded(&MenuCommands::openSaveFolder));
    QObject::connect(&menu, &MainMenu::restoreChosen, owner, guarded(&MenuCommands::restoreBackup));
    QObject::connect(&menu, &MainMenu::compareChosen, owner, guarded(&MenuCommands::compareSaves));
    QObject::connect(&menu, &MainMenu::gameFolderChosen, owner, guarded(&MenuCommands::chooseGameFolder));
    // This signal carries the language, which guarded has no way to pass on, so the same wrapping
    // is written out here.
    QObject::connect(&menu, &MainMenu::languageChosen, owner, [this, owner](Language language) {
        m_context.Errors.run(owner, [&] { chooseLanguage(language); });
    });
    QObject::connect(&menu, &MainMenu::aboutChosen, owner, guarded(&MenuCommands::showAbout));
}

void MenuCommands::showError(const QString& text)
{
    m_context.Errors.showError(&m_context.Owner, text);
}

void MenuCommands::openSaveFolder()
{
    if (m_document.document() == nullptr)
        return;
    // SavePath names the file itself: for D:/Saves/one.sav the folder opened is D:/Saves.
    const QString folder = fromPath(m_document.document()->SavePath.parent_path());
    if (!m_context.Dialogs.openUrl(QUrl::fromLocalFile(folder)))
        showError(translated(FolderNotShownMessage).arg(QDir::toNativeSeparators(folder)));
}

void MenuCommands::restoreBackup()
{
    if (m_document.document() == nullptr)
        return;
    // A copy, since restoring puts another state in the document while the closing message still
    // needs the save's name.
    const std::filesystem::path save = m_document.document()->SavePath;
    m_waitForTables();
    const BackupPreview::Source preview{*m_document.document(), m_document.gameTables()};
    const std::optional<std::filesystem::path> chosen =
        RestoreBackupDialog::chooseBackup(save, m_context.Dialogs, &m_context.Owner, &preview);
    if (!chosen)
        return;
    const std::filesystem::path& backup = *chosen;
    const SessionOutcome outcome = m_document.session().restore(backup);
    // A backup that is gone gets a message with its own path, and the return keeps ShowOutcome
    // from adding a second box.
    if (outcome.Status == SessionStatus::NotFound) {
        showError(translated(SaveFileMissingMessage).arg(QDir::toNativeSeparators(fromPath(backup))));
        return;
    }
    ShowOutcome(m_context.Dialogs, &m_context.Owner, outcome);
    if (outcome.Status == SessionStatus::Opened)
        m_context.Dialogs.showMessage(
            &m_context.Owner, translated(NoticeTitle), QMessageBox::Information,
            translated(BackupRestoredMessage)
                .arg(QDir::toNativeSeparators(fromPath(backup)), fromPath(save.filename())));
}

void MenuCommands::compareSaves()
{
    // The comparison starts only once the tables read at start are in use.
    m_waitForTables();
    CompareWindow::compareLoadedWithChosen(m_document, m_context.Dialogs, &m_context.Owner);
}

void MenuCommands::chooseGameFolder()
{
    // The tables read at start come first, so that the folder chosen now
    // stays in use.
    m_waitForTables();
    // Starts in the game folder of the tables in use, else in the save's.
    QString start;
    if (!m_document.gameTables().folder().empty())
        start = fromPath(refdata::GameFolderOf(m_document.gameTables().folder()));
    else if (m_document.document() != nullptr)
        start = fromPath(m_document.document()->SavePath.parent_path());
    const QString chosen =
        m_context.Dialogs.chooseFolder(&m_context.Owner, translated(GameFolderDialogCaption), start);
    // An empty answer leaves the tables in use as they are.
    if (chosen.isEmpty())
        return;
    const std::filesystem::path folder = toPath(chosen);
    const std::optional<std::filesystem::path> gameData = refdata::GameDataOfGameFolder(folder);
    // A folder without game data is refused before anything changes; the message lists the table
    // files missing from the place where that folder would hold them.
    if (!gameData) {
        showError(translated(GameFolderRefusedMessage)
                      .arg(QDir::toNativeSeparators(chosen),
                           DocumentEditor::missingTableFiles(refdata::TablesPlaceOfGameFolder(folder))));
        return;
    }
    // A table that fails is shown by the error handler; the pages show what
    // was read.
    m_document.useGameFolderTables(*gameData);
    // Names the data folder that was found, which need not be the folder picked.
    m_context.Dialogs.showMessage(
        &m_context.Owner, translated(NoticeTitle), QMessageBox::Information,
        translated(GameFolderUsedMessage).arg(QDir::toNativeSeparators(fromPath(*gameData))));
}

void MenuCommands::chooseLanguage(Language language)
{
    // Stored before the comparison, because an earlier choice in the same run may have stored
    // another language. With A on show, picking B and then A stores B, then A again, and the
    // second pick needs no message.
    RememberLanguage(CodeOf(language));
    if (language == InterfaceLanguage())
        return;
    // The windows take their texts as they are built: the new language
    // shows from the next start on.
    m_context.Dialogs.showMessage(&m_context.Owner, translated(NoticeTitle), QMessageBox::Information,
                                  translated(LanguageChangedMessage).arg(OwnNameOf(language)));
}

void MenuCommands::showAbout()
{
    m_waitForTables();
    // An empty folder stands for no tables in use.
    const QString tables =
        m_document.gameTables().folder().empty()
            ? translated(AboutNoTablesLine)
            : translated(AboutTablesLine)
                  .arg(QDir::toNativeSeparators(fromPath(m_document.gameTables().folder())));
    // qVersion gives the Qt version running, not the one compiled against. The tables line is
    // joined on after arg, so a percent sign in its path is not taken for a placeholder.
    m_context.Dialogs.showMessage(&m_context.Owner, translated(AboutCaption), QMessageBox::Information,
                                  translated(AboutMessage)
                                          .arg(QStringLiteral(TAMSORIL_VERSION), MakerName(), MakerUrl(),
                                               QString::fromLatin1(qVersion())) +
                                      QStringLiteral("\n\n") + tables);
}

} // namespace ui
