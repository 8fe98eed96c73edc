// Fuzzes tamsoril-cli's command line: the input is its arguments, separated
// by NUL bytes, run in a scratch folder that holds a save, an export file of
// each kind and a complete GameData folder. Every run must end with one of
// the exit statuses, say why on its error stream when it fails, and leave
// the save as it was whenever it fails; a save that a command wrote must
// load again. Arguments that could name a file outside the scratch folder
// (any path separator, "..") are not run, so that the fuzzer never writes
// anywhere else.
#include "FuzzChecks.h"

#include "SaveFixture.h"

#include "cli/Cli.h"
#include "refdata/ReferenceTables.h"
#include "savefile/Exchange.h"
#include "savefile/Sections.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
using fuzzcheck::Check;

namespace {

constexpr std::size_t MaxArguments = 12;

struct Scratch
{
    fs::path Folder;
    fs::path Started; // the working folder the fuzzer reads its corpus from
    fixture::Bytes Save;
    std::string Items;
    std::string AoYi;
};

void writeText(const fs::path& path, std::string_view text)
{
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

const Scratch& scratch()
{
    static const Scratch made = [] {
        Scratch s;
        // In memory where the system has such a folder: every run writes.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string name = (base / "tamsoril-fuzz-cli-XXXXXX").string();
        Check(mkdtemp(name.data()) != nullptr, "a scratch folder");
        s.Folder = name;
        const fixture::Bytes body = fixture::BuildBody(fixture::SampleBody());
        s.Save = fixture::BuildSaveFile({}, body);

        savefile::SaveDocument document;
        document.SaveBody = body;
        Check(savefile::ReadSaveBody(document), "the sample body reads");
        const refdata::ReferenceTables none;
        s.Items = savefile::ExportItems(document, none);
        s.AoYi = savefile::ExportAoYi(document, 1, none);
        s.Started = fs::current_path();
        return s;
    }();
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(scratch().Folder, ignored);
        });
        return true;
    }();
    (void)removedAtExit;
    return made;
}

// The folder as every run starts: what an earlier run wrote is gone.
void reset(const Scratch& s)
{
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(s.Folder))
        fs::remove_all(entry.path(), ignored);
    fixture::WriteFileBytes(s.Folder / "s.sav", s.Save);
    writeText(s.Folder / "items.json", s.Items);
    writeText(s.Folder / "aoyi.json", s.AoYi);
    fs::create_directory(s.Folder / "GameData");
    writeText(s.Folder / "GameData" / "ItemInfo.dat", "101|铁剑|剑\n740|药|回复\n2001|魂石|镶嵌\n");
    writeText(s.Folder / "GameData" / "MapInfo.dat", "7|城镇\n");
    writeText(s.Folder / "GameData" / "SkillInfo.dat", "1|剑气|伤害\n");
}

bool staysInside(std::string_view argument)
{
    return argument.find_first_of("/\\") == std::string_view::npos && argument.find("..") == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    if (arguments.size() > MaxArguments)
        return 0;
    for (const std::string& argument : arguments) {
        if (!staysInside(argument))
            return 0;
    }

    const Scratch& s = scratch();
    reset(s);
    std::ostringstream out;
    std::ostringstream err;
    // In the scratch folder only while the command runs: libFuzzer reads and
    // writes its corpus by paths relative to where it started.
    fs::current_path(s.Folder);
    const int status = cli::Run(arguments, out, err);

    Check(status >= cli::Success && status <= cli::CannotWrite, "an exit status of the stated ones");
    fs::current_path(s.Started);
    const fixture::Bytes after = fixture::ReadFileBytes(s.Folder / "s.sav");
    if (status != cli::Success && status != cli::Differs) {
        Check(!err.str().empty(), "a failure says why");
        Check(after == s.Save, "a failed command leaves the save as it was");
    }
    // Export refuses to write over the save, so only a forced export may
    // leave a file there that is no save.
    const bool forced = std::find(arguments.begin(), arguments.end(), "--force") != arguments.end();
    if (after != s.Save && !forced) {
        std::ostringstream ignored;
        const int reread = cli::Run({"check", (s.Folder / "s.sav").string()}, ignored, ignored);
        Check(reread == cli::Success || reread == cli::Differs, "a save the command line wrote loads again");
    }
    return 0;
}
