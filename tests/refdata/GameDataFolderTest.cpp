// The tables are read beside the executable when a GameData folder is there,
// else from the installed data folder, else the missing folder beside the
// executable is the one reported.
#include "refdata/GameDataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Layout
{
    const char* name;
    bool beside;
    bool installed;
    // Which folder is found: "beside" or "installed".
    const char* found;
};

class GameDataFolderTest : public testing::TestWithParam<Layout>
{
protected:
    void SetUp() override
    {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root = fs::temp_directory_path() / ("游戏 tables " + std::to_string(stamp));
        fs::create_directories(root / "bin");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_P(GameDataFolderTest, FindsTheFolderInOrder)
{
    const Layout& layout = GetParam();
    const fs::path bin = root / "bin";
    if (layout.beside)
        fs::create_directories(bin / "GameData");
    if (layout.installed)
        fs::create_directories(root / "share" / "tamsoril" / "GameData");
    const fs::path expected = std::string(layout.found) == "beside"
                                  ? bin / "GameData"
                                  : (root / "share" / "tamsoril" / "GameData").lexically_normal();

    EXPECT_EQ(refdata::FindGameDataFolder(bin, "../share/tamsoril/GameData"), expected);
    // An absolute installed folder is taken as it stands.
    EXPECT_EQ(refdata::FindGameDataFolder(bin, root / "share" / "tamsoril" / "GameData"), expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GameDataFolderTest,
                         testing::Values(Layout{"both", true, true, "beside"},
                                         Layout{"besideOnly", true, false, "beside"},
                                         Layout{"installedOnly", false, true, "installed"},
                                         Layout{"neither", false, false, "beside"}),
                         [](const testing::TestParamInfo<Layout>& info) { return info.param.name; });

} // namespace
