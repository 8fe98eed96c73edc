// Writes a sample save, slot.sav, and a GameData folder of small tables into
// the current folder, for the tests that run tamsoril-cli as a program. The
// folder is the working directory, not an argument, so that no path goes
// through a narrow code page on Windows.
#include "SaveFixture.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

int main()
{
    try {
        namespace fs = std::filesystem;
        fs::create_directories("GameData");
        std::ofstream(fs::path("GameData") / "ItemInfo.dat", std::ios::binary) << "101|试剑|剑\n740|试药|药\n2001|试魂|魂\n";
        std::ofstream(fs::path("GameData") / "MapInfo.dat", std::ios::binary) << "7|试验场\n";
        std::ofstream(fs::path("GameData") / "SkillInfo.dat", std::ios::binary) << "1|试招一|一\n2|试招二|二\n";
        fixture::WriteFileBytes("slot.sav", fixture::BuildSaveFile({}, fixture::BuildBody(fixture::SampleBody())));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "make_cli_save: " << error.what() << '\n';
        return 1;
    }
}
