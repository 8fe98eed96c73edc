// The game's reference tables in use, the folder they were read from, and
// the rule that decides when a save brings tables of its own: the program's
// own GameData comes first; else a GameData near the save (the game keeps
// its saves inside its folder) replaces tables of a game folder chosen or
// found before, since the save's own game is the surer guess. The demo's
// tables serve only the saves near them.
//
// The tables at start are read by a worker thread while the windows are
// built and shown: a big table takes longer to read than the windows take
// to appear. The worker fills a value of its own and touches no Qt object
// beyond posting the news of its end to this object's thread; its result is
// put in use on the GUI thread, when it is done or when something needs the
// tables before that.
#pragma once

#include "refdata/ReferenceTables.h"
#include "refdata/TableIndex.h"

#include <QObject>

#include <exception>
#include <filesystem>
#include <functional>
#include <future>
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
    // Waits for a read at start that is still running.
    ~GameTables() override;

    const refdata::ReferenceTables& tables() const { return m_tables; }
    // Lookup by id in the item and skill tables, rebuilt with the tables.
    const refdata::TableIndex& itemIndex() const { return m_itemIndex; }
    const refdata::TableIndex& skillIndex() const { return m_skillIndex; }
    Origin origin() const { return m_origin; }
    // Whether any tables are in use. Without them the pages show every
    // record by its id, and the commands that pick from a table say that
    // the tables are needed.
    bool inUse() const { return m_origin != Origin::None; }
    // The folder the tables were read from; empty when none is in use.
    const std::filesystem::path& folder() const { return m_folder; }
    const std::filesystem::path& programGameData() const { return m_programGameData; }

    // Starts reading the tables at start in a worker thread: the program's
    // GameData when it is complete, else those of the game folder
    // remembered (empty for none), else none. Until they are put in use the
    // tables are empty and the origin is None. readAtStartDone() says when
    // the worker is done.
    void startLoadingAtStart(const std::filesystem::path& rememberedGameFolder);
    // Whether the read at start has not been put in use yet.
    bool loadingAtStart() const { return m_startRead.valid() || m_arrived.has_value(); }
    // Waits for the read at start, then puts its tables in use and signals
    // replaced(); no-op when no read is pending or none was found. A table
    // that failed is handed to reportFailure (as TableError, the tables
    // holding what was read) before anything changes, so that its message
    // comes before those of the windows that refill from the new tables. An
    // error other than a table's is thrown and leaves the tables empty.
    void finishLoadingAtStart(const std::function<void(std::exception_ptr)>& reportFailure);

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
    // The worker has read the tables at start: finishLoadingAtStart() now
    // puts them in use without waiting.
    void readAtStartDone();

private:
    // What the worker reads at start.
    struct StartRead
    {
        Origin origin = Origin::None; // None: no complete GameData was found
        std::filesystem::path folder;
        refdata::ReferenceTables tables;
        std::exception_ptr failure; // a table's TableError, the tables holding what was read
    };
    static StartRead readAtStart(const std::filesystem::path& programGameData,
                                 const std::filesystem::path& rememberedGameFolder);
    // Puts tables in use without signalling.
    void install(refdata::ReferenceTables tables, const std::filesystem::path& folder, Origin origin);
    // Tables chosen now win over a read at start that was not put in use.
    void dropStartRead();

    std::future<StartRead> m_startRead;
    // A read at start taken from the worker whose failure is being reported.
    std::optional<StartRead> m_arrived;

    std::filesystem::path m_programGameData;
    refdata::ReferenceTables m_tables;
    refdata::TableIndex m_itemIndex;
    refdata::TableIndex m_skillIndex;
    Origin m_origin = Origin::None;
    std::filesystem::path m_folder;
};

} // namespace ui
