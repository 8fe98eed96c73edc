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

#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using fuzzcheck::Check;

namespace {

constexpr std::size_t MaxArguments = 12;

// The files of the scratch folder, the folder itself first: their names
// relative to it and what each holds (empty for a folder).
struct ScratchEntry
{
    const char* Name;
    std::string_view Content;
    bool IsFolder = false;
};

constexpr std::string_view ItemTable = "101|铁剑|剑\n740|药|回复\n2001|魂石|镶嵌\n";
constexpr std::string_view MapTable = "7|城镇\n";
constexpr std::string_view SkillTable = "1|剑气|伤害\n";

// What stat says of one entry as the folder was made: a run that writes,
// creates, removes or renames anything there changes the inode, the size or
// the modification time of the entry or of the folder that holds it.
struct Stamp
{
    ino_t Inode = 0;
    off_t Size = 0;
};

struct Scratch
{
    fs::path Folder;
    fs::path Started; // the working folder the fuzzer reads its corpus from
    fixture::Bytes Save;
    std::string Items;
    std::string AoYi;
    std::vector<ScratchEntry> Entries;
    std::vector<std::string> Paths; // of Entries, whole
    std::vector<Stamp> Stamps;      // of Entries, as the folder was last made
};

// The bookkeeping of the scratch folder is kept out of the coverage and the
// comparison tracing: its inode numbers and times differ from one run of
// the fuzzer to the next, and traced comparisons of them would steer the
// mutations differently each time.
#define NOT_TRACED __attribute__((no_sanitize("coverage")))

// Every entry gets this modification time once written: a change by a run
// sets the time of the change, which is never this one, so one stat per
// entry tells whether a run touched it, with no reading and no clock tick to
// wait for.
constexpr timespec MadeAt{1577836800, 0}; // 2020-01-01

void writeText(const fs::path& path, std::string_view text)
{
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The entry's stamp; false when it is gone or its time is not MadeAt.
NOT_TRACED bool stampOf(const std::string& path, Stamp& stamp)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || st.st_mtim.tv_sec != MadeAt.tv_sec ||
        st.st_mtim.tv_nsec != MadeAt.tv_nsec)
        return false;
    stamp = {st.st_ino, st.st_size};
    return true;
}

// The folder as every run starts: what an earlier run wrote is gone.
NOT_TRACED void remake(Scratch& s)
{
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(s.Folder))
        fs::remove_all(entry.path(), ignored);
    fs::create_directory(s.Folder / "GameData");
    for (const ScratchEntry& entry : s.Entries) {
        if (!entry.IsFolder)
            writeText(s.Folder / entry.Name, entry.Content);
    }
    // Each folder after what it holds, once nothing more is written there.
    s.Stamps.clear();
    for (auto path = s.Paths.rbegin(); path != s.Paths.rend(); ++path) {
        const timespec times[2] = {MadeAt, MadeAt};
        Check(::utimensat(AT_FDCWD, path->c_str(), times, AT_SYMLINK_NOFOLLOW) == 0,
              "the scratch folder's times can be set");
    }
    for (const std::string& path : s.Paths) {
        Stamp stamp;
        Check(stampOf(path, stamp), "the scratch folder was made");
        s.Stamps.push_back(stamp);
    }
}

// Whether the folder is as remake left it.
NOT_TRACED bool untouched(const Scratch& s)
{
    for (std::size_t i = 0; i < s.Paths.size(); ++i) {
        Stamp now;
        if (!stampOf(s.Paths[i], now) || now.Inode != s.Stamps[i].Inode || now.Size != s.Stamps[i].Size)
            return false;
    }
    return true;
}

Scratch& scratch()
{
    static Scratch made = [] {
        Scratch s;
        // In memory where the system has such a folder: runs write there.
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
    static const bool filled = [] {
        const std::string_view save(reinterpret_cast<const char*>(made.Save.data()), made.Save.size());
        made.Entries = {{"", {}, true},
                        {"s.sav", save},
                        {"items.json", made.Items},
                        {"aoyi.json", made.AoYi},
                        {"GameData", {}, true},
                        {"GameData/ItemInfo.dat", ItemTable},
                        {"GameData/MapInfo.dat", MapTable},
                        {"GameData/SkillInfo.dat", SkillTable}};
        for (const ScratchEntry& entry : made.Entries)
            made.Paths.push_back((made.Folder / entry.Name).string());
        remake(made);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(scratch().Folder, ignored);
        });
        return true;
    }();
    (void)filled;
    return made;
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

    Scratch& s = scratch();
    std::ostringstream out;
    std::ostringstream err;
    // In the scratch folder only while the command runs: libFuzzer reads and
    // writes its corpus by paths relative to where it started.
    fs::current_path(s.Folder);
    const int status = cli::Run(arguments, out, err);

    Check(status >= cli::Success && status <= cli::CannotWrite, "an exit status of the stated ones");
    fs::current_path(s.Started);
    const bool failed = status != cli::Success && status != cli::Differs;
    Check(!failed || !err.str().empty(), "a failure says why");
    // Most runs write nothing: the folder is then as it was, and the save
    // needs no reading.
    if (untouched(s))
        return 0;
    const fixture::Bytes after = fixture::ReadFileBytes(s.Folder / "s.sav");
    Check(!failed || after == s.Save, "a failed command leaves the save as it was");
    // Export refuses to write over the save, so only a forced export may
    // leave a file there that is no save.
    const bool forced = std::find(arguments.begin(), arguments.end(), "--force") != arguments.end();
    if (after != s.Save && !forced) {
        std::ostringstream ignored;
        const int reread = cli::Run({"check", (s.Folder / "s.sav").string()}, ignored, ignored);
        Check(reread == cli::Success || reread == cli::Differs, "a save the command line wrote loads again");
    }
    remake(s);
    return 0;
}
