// The editor below the windows: the loaded save's session and the reference
// tables in use, with the rule of which tables a save brings, and the
// settings that the two keep (the game folder, the save folder and the
// recent saves). The main window asks the user, calls it and shows what it
// tells; the pages and the list models follow the signals of its document
// model and its tables.
#pragma once

#include "ui/document/GameTables.h"
#include "ui/document/RecentSaveList.h"
#include "ui/document/SaveSession.h"

#include <QString>

#include <exception>
#include <filesystem>
#include <functional>
#include <vector>

namespace ui {

class DocumentEditor
{
public:
    // programGameData: the GameData folder beside the program, whose tables
    // win over any others.
    explicit DocumentEditor(std::filesystem::path programGameData);

    SaveSession& session() { return m_session; }
    SaveEditor& editor() { return m_session.editor(); }
    GameTables& gameTables() { return m_gameTables; }
    const GameTables& gameTables() const { return m_gameTables; }
    // The loaded save, or nullptr before the first load.
    const savefile::SaveDocument* document() const { return m_session.document(); }
    // The saves opened last, for the next load.
    const RecentSaveList& recentSaves() const { return m_recentSaves; }

    // Starts reading the tables at start: the program's own, else those of
    // the game folder remembered.
    void startReadingTables();

    // Opens the save at path; once it is in force, its folder and the save
    // itself are remembered for the next load.
    SessionOutcome open(const QString& path);

    // Puts the tables that the save at savePath brings in use, when it
    // brings any: a GameData near it, or, for a save away from the demo's
    // tables, the game folder's tables back, or none. A table that fails is
    // handed to reportFailure, and the tables hold what was read. True when
    // the save brought tables of its own.
    bool adoptTablesOf(const std::filesystem::path& savePath,
                       const std::function<void(std::exception_ptr)>& reportFailure);
    // Reads the tables of a game folder's GameData and remembers the game
    // folder, unless they are the demo's; a table that fails is thrown.
    void useGameFolderTables(const std::filesystem::path& gameData);
    // Every place looked in for the tables of the save at savePath, one a
    // line, with the files missing where a GameData folder is but is not
    // complete.
    QString placesLookedIn(const std::filesystem::path& savePath) const;
    // The table files that folder lacks, as a list to read.
    static QString missingTableFiles(const std::filesystem::path& folder);

private:
    // Declared first: the document model and the list models over it read
    // the tables until the end.
    GameTables m_gameTables;
    SaveSession m_session;
    RecentSaveList m_recentSaves;
};

} // namespace ui
