// The game's reference tables in use, the folder they were read from, and
// the rule that decides when a save brings tables of its own: the program's
// own GameData comes first; else a GameData near the save (the game keeps
// its saves inside its folder) replaces tables of a game folder chosen or
// found before, since the save's own game is the surer guess. The demo's
// tables serve only the saves near them.
#pragma once

#include "refdata/ReferenceTables.h"
#include "refdata/TableIndex.h"

#include <QObject>

#include <filesystem>
#include <optional>
#include <vector>

namespace ui {

class GameTables : public QObject
{
    Q_OBJECT

public:
    // Where the tables in use came from.
    enum class Origin
    {
        None,       // no complete GameData was found: the tables are empty
        Program,    // the GameData beside the program
        GameFolder, // a game folder chosen by hand, remembered, or found near a save
        Demo,       // the demo's tables, found near a save: for the saves near them only
    };

    // programGameData: the GameData folder beside the program.
    explicit GameTables(std::filesystem::path programGameData, QObject* parent = nullptr);

    const refdata::ReferenceTables& tables() const { return m_tables; }
    // Lookup by id in the item and skill tables, rebuilt with the tables.
    const refdata::TableIndex& itemIndex() const { return m_itemIndex; }
    const refdata::TableIndex& skillIndex() const { return m_skillIndex; }
    Origin origin() const { return m_origin; }
    // The folder the tables were read from; empty when none is in use.
    const std::filesystem::path& folder() const { return m_folder; }
    const std::filesystem::path& programGameData() const { return m_programGameData; }

    // The tables at start: the program's GameData when it is complete, else
    // those of the game folder remembered (empty for none), else none. A
    // table that fails is thrown as TableError, the tables holding what was
    // read.
    void loadAtStart(const std::filesystem::path& rememberedGameFolder);

    // The GameData folder whose tables the save at savePath brings, when
    // they are to replace the tables in use: a complete one near the save,
    // unless the program's own are in use or it is the folder in use.
    std::optional<std::filesystem::path> tablesForSave(const std::filesystem::path& savePath) const;
    // Whether the tables in use are the demo's and the save at savePath
    // lies away from them, so that it must not be shown with them.
    bool demoTablesAwayFrom(const std::filesystem::path& savePath) const;

    // Reads the tables in folder and puts them in use with origin, then
    // signals replaced(), also when a table fails: that error is thrown
    // afterwards as TableError, the tables holding what was read.
    void load(const std::filesystem::path& folder, Origin origin);
    // Puts no tables in use, and signals replaced().
    void clear();

signals:
    // The tables, their indexes and their folder have changed.
    void replaced();

private:
    std::filesystem::path m_programGameData;
    refdata::ReferenceTables m_tables;
    refdata::TableIndex m_itemIndex;
    refdata::TableIndex m_skillIndex;
    Origin m_origin = Origin::None;
    std::filesystem::path m_folder;
};

} // namespace ui
