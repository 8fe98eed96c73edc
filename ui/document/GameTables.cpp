#include "ui/document/GameTables.h"

#include "refdata/GameDataFolder.h"

#include <exception>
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

void GameTables::loadAtStart(const fs::path& rememberedGameFolder)
{
    if (refdata::HasCompleteGameData(m_programGameData)) {
        load(m_programGameData, Origin::Program);
        return;
    }
    if (const std::optional<fs::path> remembered = refdata::GameDataOfGameFolder(rememberedGameFolder))
        load(*remembered, Origin::GameFolder);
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

void GameTables::clear()
{
    m_tables = {};
    m_itemIndex = refdata::TableIndex(m_tables.ItemInfo);
    m_skillIndex = refdata::TableIndex(m_tables.SkillInfo);
    m_origin = Origin::None;
    m_folder.clear();
    emit replaced();
}

void GameTables::load(const fs::path& folder, Origin origin)
{
    refdata::ReferenceTables read;
    std::exception_ptr failure;
    try {
        refdata::LoadReferenceTables(folder, read);
    } catch (const refdata::TableError&) {
        failure = std::current_exception();
    }
    m_tables = std::move(read);
    // The indexes point into the tables, which keep their place.
    m_itemIndex = refdata::TableIndex(m_tables.ItemInfo);
    m_skillIndex = refdata::TableIndex(m_tables.SkillInfo);
    m_origin = origin;
    m_folder = folder;
    emit replaced();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace ui
