// The tables of a save are found in a complete GameData folder in the save's
// own folder or in one of the three above it; a game folder chosen by hand
// gives its GameData, or is one itself.
#include "refdata/GameDataFolder.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class GameDataFolderFixture
{
protected:
    GameDataFolderFixture()
    {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root = fs::temp_directory_path() / ("游戏 tables " + std::to_string(stamp));
        fs::create_directories(saveFolder());
    }
    ~GameDataFolderFixture() { fs::remove_all(root); }

    // root/l4/l3/l2/l1/save: the save's folder is level 0, root/l4 level 4.
    fs::path level(int n) const
    {
        fs::path folder = root;
        for (int i = 4; i >= std::max(n, 1); --i)
            folder /= "l" + std::to_string(i);
        return n == 0 ? folder / "save" : folder;
    }
    fs::path saveFolder() const { return level(0); }
    fs::path savePath() const { return saveFolder() / "slot01.sav"; }

    static void writeFile(const fs::path& path)
    {
        std::ofstream(path, std::ios::binary) << "1|a|b\n";
    }
    // A GameData folder with the given table files.
    static fs::path makeGameData(const fs::path& folder, const std::vector<std::string>& files = {
                                                             "ItemInfo.dat", "MapInfo.dat", "SkillInfo.dat"})
    {
        const fs::path gameData = folder / "GameData";
        fs::create_directories(gameData);
        for (const std::string& file : files)
            writeFile(gameData / file);
        return gameData;
    }

    fs::path root;
};

struct NearCase
{
    const char* Name;
    // Levels that hold a complete GameData, and levels that hold one without
    // SkillInfo.dat.
    std::vector<int> complete;
    std::vector<int> incomplete;
    // The level found, or -1 for none.
    int found;
};

class FindGameDataNearTest : public GameDataFolderFixture, public testing::TestWithParam<NearCase>
{
};

TEST_P(FindGameDataNearTest, FindsTheNearestCompleteFolder)
{
    const NearCase& c = GetParam();
    for (const int n : c.complete)
        makeGameData(level(n));
    for (const int n : c.incomplete)
        makeGameData(level(n), {"ItemInfo.dat", "MapInfo.dat"});

    const std::optional<fs::path> found = refdata::FindGameDataNear(savePath());
    if (c.found < 0)
        EXPECT_FALSE(found.has_value()) << found->string();
    else
        EXPECT_EQ(found, level(c.found) / "GameData");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FindGameDataNearTest,
    testing::Values(NearCase{"SaveFolder", {0}, {}, 0}, NearCase{"Parent1", {1}, {}, 1},
                    NearCase{"Parent2", {2}, {}, 2}, NearCase{"Parent3", {3}, {}, 3},
                    NearCase{"Parent4NotSearched", {4}, {}, -1}, NearCase{"NearestFirst", {1, 3}, {}, 1},
                    NearCase{"IncompleteSkipped", {2}, {0, 1}, 2}, NearCase{"OnlyIncomplete", {}, {0}, -1},
                    NearCase{"None", {}, {}, -1}),
    refdata_test::CaseName());

class GameDataFolderTest : public GameDataFolderFixture, public testing::Test
{
};

TEST_F(GameDataFolderTest, NamesTheMissingFiles)
{
    const fs::path gameData = makeGameData(saveFolder(), {"MapInfo.dat"});
    // A folder by a table's name is no table file.
    fs::create_directories(gameData / "SkillInfo.dat");
    EXPECT_EQ(refdata::MissingGameDataFiles(gameData), (std::vector<std::string_view>{"ItemInfo.dat", "SkillInfo.dat"}));
    EXPECT_EQ(refdata::MissingGameDataFiles(root / "nowhere").size(), 3u);
    EXPECT_FALSE(refdata::HasCompleteGameData(gameData));
    writeFile(gameData / "ItemInfo.dat");
    fs::remove(gameData / "SkillInfo.dat");
    writeFile(gameData / "SkillInfo.dat");
    EXPECT_TRUE(refdata::HasCompleteGameData(gameData));
}

TEST_F(GameDataFolderTest, ARelativeSavePathIsTakenFromTheCurrentFolder)
{
    makeGameData(level(1));
    const fs::path before = fs::current_path();
    fs::current_path(saveFolder());
    const std::optional<fs::path> found = refdata::FindGameDataNear("slot01.sav");
    fs::current_path(before);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(fs::equivalent(*found, level(1) / "GameData"));
}

TEST_F(GameDataFolderTest, AGameFolderGivesItsTablesAndIsFoundAgainFromThem)
{
    const fs::path game = level(1);
    const fs::path gameData = makeGameData(game);
    EXPECT_EQ(refdata::GameDataOfGameFolder(game), gameData);
    EXPECT_EQ(refdata::GameFolderOf(gameData), game);
    EXPECT_EQ(refdata::GameFolderOf(gameData / ""), game);

    // Tables chosen directly, in a folder of another name, stand for
    // themselves.
    const fs::path tables = level(2) / "tables";
    fs::create_directories(tables);
    for (const std::string_view file : refdata::GameDataFiles)
        writeFile(tables / fs::path(file));
    EXPECT_EQ(refdata::GameDataOfGameFolder(tables), tables);
    EXPECT_EQ(refdata::GameDataOfGameFolder(refdata::GameFolderOf(tables)), tables);

    EXPECT_FALSE(refdata::GameDataOfGameFolder(level(3)).has_value());
    EXPECT_FALSE(refdata::GameDataOfGameFolder({}).has_value());
}

TEST_F(GameDataFolderTest, TheFilesAnIncompleteGameFolderLacksAreNamedWhereItsTablesWouldBe)
{
    // A game folder whose GameData lacks a table: named in the GameData,
    // whatever else the game folder holds.
    const fs::path game = level(1);
    const fs::path gameData = makeGameData(game);
    fs::remove(gameData / "MapInfo.dat");
    writeFile(game / "MapInfo.dat");
    EXPECT_EQ(refdata::TablesPlaceOfGameFolder(game), gameData);
    EXPECT_EQ(refdata::MissingGameDataFiles(refdata::TablesPlaceOfGameFolder(game)),
              std::vector<std::string_view>{"MapInfo.dat"});
    // The GameData folder chosen itself, and a folder without one: the
    // folder is where the tables would be.
    EXPECT_EQ(refdata::TablesPlaceOfGameFolder(gameData), gameData);
    EXPECT_EQ(refdata::TablesPlaceOfGameFolder(level(3)), level(3));
}

} // namespace
