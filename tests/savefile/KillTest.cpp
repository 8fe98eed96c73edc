// A save of a large body killed at any moment: at every system call it
// makes from its first look at the save to its exit (stopped there by
// strace, which is exact and repeatable), and at times spread over a plain
// run's whole duration (which also lands inside long calls such as the
// write). Afterwards the save is the old file or the new one, a backup is
// complete or absent, and the next save in the folder removes any temporary
// file that the killed one left.
#include "SaveFixture.h"
#include "SaveScenario.h"
#include "TracedRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Filler after the records, so that compressing, writing and reading back
// take a while.
constexpr std::size_t LargeOpaqueSize = 4u << 20;
// Kills at times spread over a plain run of the first save.
constexpr int TimedKills = 120;

struct Kill
{
    std::size_t Scenario;
    std::string Call; // empty: after Delay
    int When = 0;
    std::chrono::microseconds Delay{0};
};

TEST(KilledSave, LeavesTheOldSaveOrTheNewOneAndTheNextSaveClearsUp)
{
    if (traced::SanitizerBuild)
        GTEST_SKIP()
            << "The saves were not killed: a killed program reports nothing, and the sanitizer build "
               "runs them several times slower.";
    const std::string why = traced::WhyNoStrace();
    if (!why.empty())
        GTEST_SKIP() << "The saves were not killed: " << why << ".";

    fixture::TempDir dir;
    const std::vector<scenario::Scenario> scenarios = scenario::Scenarios(LargeOpaqueSize);
    std::vector<Kill> kills;
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        const scenario::Scenario& sc = scenarios[s];
        const fs::path folder = dir / ("plain-" + std::to_string(s));
        const fs::path logs = dir / ("plain-log-" + std::to_string(s));
        scenario::PrepareFolder(sc, folder);
        fs::create_directory(logs);
        const traced::Run plain = traced::RunTraced(folder, {}, sc.Command, logs);
        ASSERT_EQ(plain.ExitCode, 0) << sc.Name << ": " << plain.Err;
        const traced::CallCounts counts = traced::CountCalls(plain.Log, sc.Marker);
        ASSERT_FALSE(counts.From.empty()) << sc.Name << ": the log has no line " << sc.Marker;
        for (const auto& [call, count] : counts.From) {
            const int before = counts.Before.count(call) ? counts.Before.at(call) : 0;
            for (int n = before + 1; n <= before + count; ++n)
                kills.push_back({s, call, n, {}});
        }

        // A plain run of the later save makes the first save too, whose
        // kills are the other scenario's.
        if (sc.HasBackup)
            continue;
        // The duration of a plain run, the shortest of three.
        auto duration = Clock::duration::max();
        for (int i = 0; i < 3; ++i) {
            fs::remove_all(folder);
            scenario::PrepareFolder(sc, folder);
            const auto start = Clock::now();
            const traced::Run run =
                traced::RunKilledAfter(folder, sc.Command, std::chrono::seconds(600), logs);
            duration = std::min(duration, Clock::now() - start);
            ASSERT_EQ(run.ExitCode, 0) << sc.Name << ": " << run.Err;
        }
        // To a little past the end, as a loaded machine runs slower.
        const auto span = std::chrono::duration_cast<std::chrono::microseconds>(duration) * 11 / 10;
        for (int i = 0; i < TimedKills; ++i)
            kills.push_back({s, {}, 0, span * i / (TimedKills - 1)});
    }

    std::atomic<int> killed{0};
    std::atomic<int> killedAtCalls{0};
    std::atomic<int> leftBehind{0};
    std::mutex lock;
    std::vector<std::string> problems;
    scenario::RunInParallel(kills.size(), [&](std::size_t i) {
        const Kill& kill = kills[i];
        const scenario::Scenario& sc = scenarios[kill.Scenario];
        const fs::path folder = dir / ("run-" + std::to_string(i));
        const fs::path logs = dir / ("log-" + std::to_string(i));
        scenario::PrepareFolder(sc, folder);
        fs::create_directory(logs);
        const traced::Run run =
            kill.Call.empty() ? traced::RunKilledAfter(folder, sc.Command, kill.Delay, logs)
                              : traced::RunTraced(folder,
                                                  {"-e", "trace=" + kill.Call, "-e",
                                                   "inject=" + kill.Call +
                                                       ":signal=KILL:when=" + std::to_string(kill.When)},
                                                  sc.Command, logs);
        const bool wasKilled = run.Signal == SIGKILL;
        std::vector<std::string> found = scenario::Problems(sc, folder, run, {wasKilled, false});
        // A run that was not killed (a call such as getrandom is not made
        // equally often in every run) is checked as a whole save; enough
        // others are killed.
        if (wasKilled) {
            ++killed;
            if (!kill.Call.empty())
                ++killedAtCalls;
        }
        if (!scenario::TemporaryFiles(folder).empty()) {
            ++leftBehind;
            const traced::Run next =
                traced::RunKilledAfter(folder, sc.NextCommand, std::chrono::seconds(600), logs);
            if (next.ExitCode != 0)
                found.push_back("the next save failed: " + next.Err);
            for (const fs::path& file : scenario::TemporaryFiles(folder))
                found.push_back("the next save left " + file.filename().string());
        }
        if (!found.empty()) {
            const std::string where = kill.Call.empty()
                                          ? "after " + std::to_string(kill.Delay.count()) + " µs"
                                          : "at " + kill.Call + " #" + std::to_string(kill.When);
            const std::lock_guard<std::mutex> guard(lock);
            for (const std::string& text : found)
                problems.push_back(sc.Name + ", killed " + where + ": " + text);
        }
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::remove_all(logs, ec);
    });

    std::cout << "Killed " << killed << " saves (" << killedAtCalls << " at system calls, "
              << killed - killedAtCalls << " after a delay) in " << kills.size() << " runs; " << leftBehind
              << " left a temporary file, which the next save removed.\n";
    EXPECT_GE(killed, 200);
    std::string report;
    for (const std::string& text : problems)
        report += text + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " runs went wrong:\n" << report;
}

} // namespace
