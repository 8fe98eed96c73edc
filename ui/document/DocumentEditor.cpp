/*
 * Opens saves and keeps the game tables suited to the save's location. The session does the
 * opening, and a success is remembered for later. adoptTablesOf then picks tables for a path: a
 * folder found for the save goes through useGameFolderTables, and otherwise demo tables give way
 * to those of the remembered game folder. placesLookedIn describes the folders concerned as text,
 * one per line.
 */
#include "ui/document/DocumentEditor.h"

#include "ui/platform/QtConversions.h"
#include "ui/platform/Settings.h"
#include "ui/text/Messages.h"

#include "refdata/GameDataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace ui {

DocumentEditor::DocumentEditor(std::filesystem::path programGameData)
    : m_gameTables(std::move(programGameData))
{
}

void DocumentEditor::startReadingTables()
{
    m_gameTables.startLoadingAtStart(toPath(GameFolderSetting()));
}

SessionOutcome DocumentEditor::open(const QString& path)
{
    const SessionOutcome outcome = m_session.open(toPath(path));
    // Any other outcome leaves the remembered folder and the recent saves as they were.
    if (outcome.Status == SessionStatus::Opened) {
        RememberSaveFolder(path);
        m_recentSaves.remember(path);
    }
    return outcome;
}

bool DocumentEditor::adoptTablesOf(const std::filesystem::path& savePath,
                                   const std::function<void(std::exception_ptr)>& reportFailure)
{
    if (const std::optional<std::filesystem::path> gameData = m_gameTables.tablesForSave(savePath)) {
        try {
            useGameFolderTables(*gameData);
        } catch (...) {
            reportFailure(std::current_exception());
        }
        // True means that a folder was found for the save, even if reading it failed; the error
        // has then gone to reportFailure and no other folder is tried.
        return true;
    }
    try {
        // The demo's invented names belong to the demo save alone: a save
        // away from them gets the game folder's tables back, or none.
        if (m_gameTables.demoTablesAwayFrom(savePath)) {
            if (const auto remembered = refdata::GameDataOfGameFolder(toPath(GameFolderSetting())))
                m_gameTables.load(*remembered, GameTables::Origin::GameFolder);
            else
                m_gameTables.clear();
        }
    } catch (...) {
        reportFailure(std::current_exception());
    }
    // False means no folder was found for this save, even when the remembered folder's tables have
    // just been loaded in place of the demo's.
    return false;
}

void DocumentEditor::useGameFolderTables(const std::filesystem::path& gameData)
{
    // The demo's folder is no game folder to come back to.
    if (refdata::IsDemoGameData(gameData)) {
        m_gameTables.load(gameData, GameTables::Origin::Demo);
        return;
    }
    // The folder is remembered before the load, so the setting is kept even if load throws.
    RememberGameFolder(fromPath(refdata::GameFolderOf(gameData)));
    m_gameTables.load(gameData, GameTables::Origin::GameFolder);
}

QString DocumentEditor::placesLookedIn(const std::filesystem::path& savePath) const
{
    std::vector<std::filesystem::path> places{m_gameTables.programGameData()};
    const QString remembered = GameFolderSetting();
    if (!remembered.isEmpty())
        places.push_back(toPath(remembered) / refdata::GameDataFolderName);
    for (const std::filesystem::path& place : refdata::GameDataPlacesNear(savePath))
        places.push_back(place);
    QStringList lines;
    for (const std::filesystem::path& place : places) {
        QString line = QDir::toNativeSeparators(fromPath(place));
        // Only an existing folder gets the note on its missing files; any other is listed as a
        // bare path.
        if (QFileInfo(fromPath(place)).isDir())
            line += translated(TablesMissingFilesNote).arg(missingTableFiles(place));
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QString DocumentEditor::missingTableFiles(const std::filesystem::path& folder)
{
    QStringList names;
    for (const std::string_view name : refdata::MissingGameDataFiles(folder))
        names << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return names.join(translated(ListSeparator));
}

} // namespace ui
