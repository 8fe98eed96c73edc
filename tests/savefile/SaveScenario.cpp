/*
 * Builds two ways of saving the same fixture file and judges what a run of either leaves in its
 * folder. Scenarios computes the bytes that each run should leave, and PrepareFolder writes the
 * file that the run starts from. After the run, Problems compares the folder with those bytes and
 * with the program's exit status and messages. It gathers its findings as text instead of
 * asserting, so RunInParallel's threads can each check a folder of their own.
 */
#include "SaveScenario.h"
#include "SaveFixture.h"

#include "savefile/Backups.h"
#include "savefile/FileReplace.h"
#include "savefile/Container.h"
#include "savefile/Rebuild.h"
#include "savefile/Sections.h"

#include <algorithm>
#include <atomic>
#include <sys/stat.h>
#include <thread>

namespace scenario {
namespace {

namespace fs = std::filesystem;

// The three amounts differ, so a comparison of whole files can tell which save was written last.
constexpr std::int32_t CliMoney = 4321;
constexpr std::int32_t FirstMoney = 1111;
constexpr std::int32_t LaterMoney = 2222;

// The file that a save of loaded with the money set to money writes.
Bytes savedWithMoney(const Bytes& loaded, std::int32_t money)
{
    // The expected file is made in the test's own process by the same library steps, so the byte
    // comparison in Problems relies on equal documents giving equal files.
    savefile::SaveDocument document = savefile::ParseSaveFile(loaded);
    if (!savefile::ReadSaveBody(document))
        throw std::runtime_error("the fixture's body does not read");
    document.Money = money;
    savefile::RebuildBody(document);
    return savefile::SaveFileBytes(document);
}

} // namespace

std::vector<Scenario> Scenarios(std::size_t opaqueSize)
{
    fixture::BodyPlan plan = fixture::SampleBody();
    plan.After = fixture::OpaqueBytes(opaqueSize, 24);
    const Bytes loaded = fixture::BuildSaveFile({777, 4, {2013, 9, 6}}, fixture::BuildBody(plan));

    Scenario first;
    first.Name = "first save after a load";
    // In Simplified Chinese whatever the system's language, as the texts
    // looked for below are.
    first.Command = {TAMSORIL_CLI_PROGRAM, "--lang", "zh_CN", "set", SaveName, "money=" + std::to_string(CliMoney)};
    // Must differ from CliMoney: the file may hold 4321 by now, and 999 still changes it.
    first.NextCommand = {TAMSORIL_CLI_PROGRAM, "--lang", "zh_CN", "set", SaveName, "money=999"};
    // The program's first look at the save.
    first.Marker = "(AT_FDCWD, \"" + SaveName + "\"";
    first.Loaded = loaded;
    // The whole program is under test here, so nothing has been written before the part that may
    // fail.
    first.Before = loaded;
    first.After = savedWithMoney(loaded, CliMoney);
    first.MakesBackup = true;
    first.SavedText = "保存完成";
    first.FailedText = "错误";

    Scenario later;
    later.Name = "later save";
    later.Command = {SAVE_TWICE_PROGRAM, SaveName, std::to_string(FirstMoney), std::to_string(LaterMoney)};
    // Running it again changes the file whichever amount it holds: over 2222 the first save writes
    // 1111, and over 1111 the second writes 2222.
    later.NextCommand = later.Command;
    // This is how strace shows the write of the line between the two saves. The program flushes it
    // at once, so the first save's calls all come earlier in the log.
    later.Marker = "write(1, \"later save\\n\"";
    later.Loaded = loaded;
    // Loaded stays the original, because the backup is made by the first save, before FirstMoney
    // replaces the file.
    later.Before = savedWithMoney(loaded, FirstMoney);
    later.After = savedWithMoney(loaded, LaterMoney);
    later.HasBackup = true;
    later.SavedText = "saved";
    // A failure of the first save is reported with another prefix, so Problems does not take it
    // for a failure of the later one.
    later.FailedText = "later save: ";
    return {first, later};
}

void PrepareFolder(const Scenario& scenario, const fs::path& folder)
{
    fs::create_directories(folder);
    const fs::path save = folder / SaveName;
    // Loaded is written even for the later save, whose program makes the Before file itself. The
    // mode is set afterwards, so the umask has no say in it.
    fixture::WriteFileBytes(save, scenario.Loaded);
    ::chmod(save.c_str(), SaveMode);
}

std::vector<fs::path> TemporaryFiles(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (savefile::IsTemporaryFileName(entry.path().filename()))
            found.push_back(entry.path());
    }
    return found;
}

std::vector<std::string> Problems(const Scenario& scenario, const fs::path& folder, const traced::Run& run,
                                  const Expectation& expectation)
{
    std::vector<std::string> problems;
    const auto problem = [&](const std::string& text) { problems.push_back(text); };

    std::vector<fs::path> backups;
    bool saveFound = false;
    // Stray names are reported for killed runs too; only temporary files are excused there.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == SaveName)
            saveFound = true;
        else if (savefile::ParseBackupName(SaveName, name))
            backups.push_back(entry.path());
        else if (!savefile::IsTemporaryFileName(entry.path().filename()))
            problem("a file that no save makes: " + name);
        else if (!expectation.Killed)
            problem("a temporary file is left: " + name);
    }
    // The checks below read the save, so a missing one ends the list here.
    if (!saveFound) {
        problem("the save is gone");
        return problems;
    }

    const Bytes save = fixture::ReadFileBytes(folder / SaveName);
    // Decides which exit status, permissions and number of backups are right below.
    const bool replaced = save == scenario.After;
    if (!replaced && save != scenario.Before)
        problem("the save is neither the old file nor the new one (" + std::to_string(save.size()) +
                " bytes)");

    if (!expectation.Killed) {
        if (run.Signal != 0)
            problem("the program died of signal " + std::to_string(run.Signal));
        else if (replaced && run.ExitCode != 0)
            problem("the save was replaced, but the program said it failed (exit status " +
                    std::to_string(run.ExitCode) + ")");
        else if (!replaced && run.ExitCode == 0)
            problem("the save was not replaced, but the program said it succeeded");
        // A lost message excuses only the missing text; the exit status must still agree with the
        // file.
        if (!expectation.MessageLost) {
            if (run.ExitCode == 0 && run.Out.find(scenario.SavedText) == std::string::npos)
                problem("no message of the finished save");
            if (run.ExitCode > 0 && run.Err.find(scenario.FailedText) == std::string::npos)
                problem("no message of the failure");
        }
        struct stat st
        {
        };
        // The mask drops the file type bits: 0100640 becomes 0640.
        if (replaced && ::stat((folder / SaveName).c_str(), &st) == 0 && (st.st_mode & 07777) != SaveMode)
            problem("the replaced save lost its permissions");
    }

    // Holds for killed runs too, so a half-written file must not bear a backup's name.
    for (const fs::path& backup : backups) {
        if (fixture::ReadFileBytes(backup) != scenario.Loaded)
            problem("a backup that is not the loaded save: " + backup.filename().string());
    }
    // A replaced first save wants 1 backup and an unreplaced one wants 0, but 1 is accepted there,
    // since a run can stop between making the backup and replacing the save. The later save wants
    // exactly 1 either way.
    const std::size_t wanted = scenario.HasBackup || (replaced && scenario.MakesBackup) ? 1 : 0;
    if (backups.size() != wanted && !(wanted == 0 && backups.size() == 1 && scenario.MakesBackup))
        problem(std::to_string(backups.size()) + " backups instead of " + std::to_string(wanted));
    return problems;
}

void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work)
{
    // hardware_concurrency may return 0, which the clamp turns into one thread.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // The atomic increment gives each index to one thread only, so work must bear being
            // called from several threads at once. An exception that leaves work ends the whole
            // process.
            for (std::size_t i = next++; i < count; i = next++)
                work(i);
        });
    }
    for (std::thread& thread : pool)
        thread.join();
}

} // namespace scenario
