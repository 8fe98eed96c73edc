#include "ui/document/GameTables.h"

#include "refdata/GameDataFolder.h"

#include <exception>
#include <future>
#include <system_error>
#include <utility>

namespace ui {

namespace fs = std::filesystem;

namespace {

// Whether two paths name the same folder, also when written differently.
bool sameFolder(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    const bool same = fs::equivalent(a, b, error);
    return error ? a.lexically_normal() == b.lexically_normal() : same;
}

} // namespace

GameTables::GameTables(fs::path programGameData, QObject* parent)
    : QObject(parent), m_programGameData(std::move(programGameData))
{
}

GameTables::~GameTables()
{
    // The worker ends before this object does; the call it posted to it is
    // then dropped with the object's posted events.
    if (m_startRead.valid())
        m_startRead.wait();
}

GameTables::StartRead GameTables::readAtStart(const fs::path& programGameData,
                                              const fs::path& rememberedGameFolder)
{
    StartRead read;
    if (refdata::HasCompleteGameData(programGameData)) {
        read.origin = Origin::Program;
        read.folder = programGameData;
    } else if (const std::optional<fs::path> remembered =
                   refdata::GameDataOfGameFolder(rememberedGameFolder)) {
        read.origin = Origin::GameFolder;
        read.folder = *remembered;
    } else {
        return read;
    }
    try {
        refdata::LoadReferenceTables(read.folder, read.tables);
    } catch (const refdata::TableError&) {
        read.failure = std::current_exception();
    }
    return read;
}

void GameTables::startLoadingAtStart(const fs::path& rememberedGameFolder)
{
    dropStartRead();
    const auto announce = [this] {
        QMetaObject::invokeMethod(
            this, [this] { emit readAtStartDone(); }, Qt::QueuedConnection);
    };
    auto read = [program = m_programGameData, remembered = rememberedGameFolder] {
        return readAtStart(program, remembered);
    };
    try {
        m_startRead = std::async(std::launch::async, [announce, read] {
            // Any error leaves through the future; the GUI thread hears of
            // the end in either case, after the result is complete.
            struct Announce
            {
                decltype(announce) call;
                ~Announce() { call(); }
            } done{announce};
            return read();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the tables are read on the GUI thread when
        // they are first needed, or when the event loop comes to it.
        m_startRead = std::async(std::launch::deferred, read);
        announce();
    }
}

void GameTables::finishLoadingAtStart(const std::function<void(std::exception_ptr)>& reportFailure)
{
    if (m_startRead.valid()) {
        StartRead read = m_startRead.get();
        if (read.origin == Origin::None)
            return;
        m_arrived = std::move(read);
        // The message box of the failure may run events that come back
        // here: they find the tables in m_arrived and put them in use.
        if (const std::exception_ptr failure = std::exchange(m_arrived->failure, nullptr))
            reportFailure(failure);
    }
    if (!m_arrived)
        return;
    StartRead read = std::move(*m_arrived);
    m_arrived.reset();
    install(std::move(read.tables), read.folder, read.origin);
    emit replaced();
}

void GameTables::dropStartRead()
{
    if (m_startRead.valid()) {
        m_startRead.wait();
        m_startRead = {};
    }
    m_arrived.reset();
}

std::optional<fs::path> GameTables::tablesForSave(const fs::path& savePath) const
{
    if (m_origin == Origin::Program)
        return std::nullopt;
    const std::optional<fs::path> near = refdata::FindGameDataNear(savePath);
    if (!near || (m_origin != Origin::None && sameFolder(*near, m_folder)))
        return std::nullopt;
    return near;
}

bool GameTables::demoTablesAwayFrom(const fs::path& savePath) const
{
    if (m_origin != Origin::Demo)
        return false;
    const std::optional<fs::path> near = refdata::FindGameDataNear(savePath);
    return !near || !sameFolder(*near, m_folder);
}

void GameTables::install(refdata::ReferenceTables tables, const fs::path& folder, Origin origin)
{
    m_tables = std::move(tables);
    // The indexes point into the tables, which keep their place.
    m_itemIndex = refdata::TableIndex(m_tables.ItemInfo);
    m_skillIndex = refdata::TableIndex(m_tables.SkillInfo);
    m_origin = origin;
    m_folder = folder;
}

void GameTables::clear()
{
    dropStartRead();
    install({}, {}, Origin::None);
    emit replaced();
}

void GameTables::load(const fs::path& folder, Origin origin)
{
    dropStartRead();
    refdata::ReferenceTables read;
    std::exception_ptr failure;
    try {
        refdata::LoadReferenceTables(folder, read);
    } catch (const refdata::TableError&) {
        failure = std::current_exception();
    }
    install(std::move(read), folder, origin);
    emit replaced();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace ui
