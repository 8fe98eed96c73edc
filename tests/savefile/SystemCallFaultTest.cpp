// Every file call of a save fails in turn: a plain traced run lists the
// calls that the save makes, then each of them, at each of its occurrences,
// fails once with each error that call can give, in a run of its own. After
// every run the save is the old file or the new one, the program said it
// failed exactly when it was not replaced, backups are the loaded save and
// no temporary file is left.
#include "SaveFixture.h"
#include "SaveScenario.h"
#include "TracedRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>

namespace {

namespace fs = std::filesystem;

// The errors that each file call can give a save.
const std::map<std::string, std::vector<std::string>> FileCallErrors = {
    {"openat", {"EACCES", "EIO", "ENOSPC", "EDQUOT", "EEXIST", "EMFILE"}},
    {"open", {"EACCES", "EIO", "ENOSPC", "EDQUOT", "EEXIST", "EMFILE"}},
    {"read", {"EIO"}},
    {"pread64", {"EIO"}},
    {"write", {"EIO", "ENOSPC", "EDQUOT"}},
    {"pwrite64", {"EIO", "ENOSPC", "EDQUOT"}},
    {"fsync", {"EIO", "ENOSPC", "EDQUOT"}},
    {"fdatasync", {"EIO", "ENOSPC", "EDQUOT"}},
    {"close", {"EIO", "ENOSPC", "EDQUOT"}},
    {"newfstatat", {"EACCES", "EIO"}},
    {"fstat", {"EIO"}},
    {"statx", {"EACCES", "EIO"}},
    {"lseek", {"EINVAL", "EOVERFLOW"}},
    {"fchmod", {"EPERM", "EIO"}},
    {"fchown", {"EPERM", "EIO"}},
    {"access", {"EACCES", "EIO"}},
    {"faccessat", {"EACCES", "EIO"}},
    {"faccessat2", {"EACCES", "EIO"}},
    {"rename", {"EACCES", "EIO", "ENOSPC", "EDQUOT", "EXDEV", "EBUSY"}},
    {"renameat", {"EACCES", "EIO", "ENOSPC", "EDQUOT", "EXDEV", "EBUSY"}},
    // EINVAL: a file system that does not know the flag.
    {"renameat2", {"EACCES", "EIO", "ENOSPC", "EDQUOT", "EXDEV", "EEXIST", "EINVAL"}},
    {"link", {"EEXIST", "EXDEV", "EIO", "ENOSPC", "EDQUOT", "EPERM"}},
    {"linkat", {"EEXIST", "EXDEV", "EIO", "ENOSPC", "EDQUOT", "EPERM"}},
    {"unlink", {"EACCES", "EIO", "EBUSY"}},
    {"unlinkat", {"EACCES", "EIO", "EBUSY"}},
    {"getdents64", {"EIO"}},
    {"fcntl", {"EINVAL"}},
    {"flock", {"ENOLCK", "EINTR"}},
    {"dup", {"EMFILE"}},
    {"readlink", {"EACCES", "EIO"}},
};

// Calls that are not about files, or cannot fail.
const std::set<std::string> OtherCalls = {
    "mmap",           "munmap",      "mremap",     "brk",         "mprotect",
    "madvise",        "futex",       "exit_group", "getrandom",   "rt_sigaction",
    "rt_sigprocmask", "umask",       "getpid",     "gettid",      "clock_gettime",
    "prlimit64",      "sched_yield", "pipe2",      "sigaltstack",
};

// A fault that sends the save down one of its failure paths, so that the
// calls made there fail in turn too: the Occurrence-th call after the
// save's first line fails with Error.
struct FirstFault
{
    std::string Call;
    std::string Error;
    int Occurrence = 0;
};

const FirstFault FailurePaths[] = {
    {"", "", 0},             // none: the save's own path
    {"fsync", "EIO", 1},     // the new save's bytes are not flushed
    {"renameat2", "EIO", 1}, // the backup does not get its name
    // A file system without the flag: the backup gets its name by a link.
    {"renameat2", "EINVAL", 1},
    {"rename", "EXDEV", 1}, // the new save does not replace the old one
    // A file system that cannot swap two names: the new save is renamed over
    // the old one (the first save's second renameat2; the later save's first).
    {"renameat2", "EINVAL", 2},
};

// The calls that the sanitizer build's checks make themselves (writes to a
// pipe that probe memory, and its closing): failing those would test the
// sanitizer, so that build fails the others only.
const std::set<std::string> SanitizerCalls = {"write", "close"};

struct Fault
{
    std::size_t Scenario;
    std::vector<std::string> Injections; // strace's inject options, the first fault's first
    std::string Traced;                  // the calls in strace's log
    std::string Shown;
};

std::string injection(const std::string& call, const std::string& error, int when)
{
    return "inject=" + call + ":error=" + error + ":when=" + std::to_string(when);
}

TEST(SystemCallFaults, EveryFileCallOfASaveFailsInTurn)
{
    const std::string why = traced::WhyNoStrace();
    if (!why.empty())
        GTEST_SKIP() << "The system call faults were not injected: " << why << ".";

    fixture::TempDir dir;
    const std::vector<scenario::Scenario> scenarios = scenario::Scenarios(4096);
    std::vector<Fault> faults;
    int plainRuns = 0;
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        const scenario::Scenario& sc = scenarios[s];
        const fs::path folder = dir / ("plain-" + std::to_string(s));
        const fs::path logs = dir / ("plain-log-" + std::to_string(s));
        scenario::PrepareFolder(sc, folder);
        fs::create_directory(logs);
        const traced::Run plain = traced::RunTraced(folder, {}, sc.Command, logs);
        ASSERT_EQ(plain.ExitCode, 0) << sc.Name << ": " << plain.Err;
        ASSERT_TRUE(scenario::Problems(sc, folder, plain, {}).empty()) << sc.Name;
        const traced::CallCounts plainCounts = traced::CountCalls(plain.Log, sc.Marker);
        ASSERT_FALSE(plainCounts.From.empty()) << sc.Name << ": the log has no line " << sc.Marker;

        for (const FirstFault& path : FailurePaths) {
            std::vector<std::string> first;
            std::string shown;
            traced::CallCounts counts = plainCounts;
            if (!path.Call.empty()) {
                if (plainCounts.From.count(path.Call) == 0 ||
                    plainCounts.From.at(path.Call) < path.Occurrence)
                    continue; // this save does not take that path
                const int before = plainCounts.Before.count(path.Call) ? plainCounts.Before.at(path.Call) : 0;
                first = {"-e", injection(path.Call, path.Error, before + path.Occurrence)};
                shown = path.Call + " " + path.Error + ", then ";
                // The calls of the failure path, from a run that takes it.
                const fs::path pathFolder = dir / ("path-" + std::to_string(plainRuns));
                const fs::path pathLogs = dir / ("path-log-" + std::to_string(plainRuns));
                ++plainRuns;
                scenario::PrepareFolder(sc, pathFolder);
                fs::create_directory(pathLogs);
                const traced::Run failing = traced::RunTraced(pathFolder, first, sc.Command, pathLogs);
                ASSERT_TRUE(scenario::Problems(sc, pathFolder, failing, {}).empty())
                    << sc.Name << ": " << shown;
                // Only the calls from the first fault on: those before it
                // are the save's own path.
                counts = traced::CountCalls(failing.Log, "(INJECTED)");
            }
            std::string calls;
            for (const auto& [call, count] : counts.From) {
                const auto errors = FileCallErrors.find(call);
                if (errors == FileCallErrors.end()) {
                    EXPECT_TRUE(OtherCalls.count(call))
                        << sc.Name << ": no errors are listed for the call " << call;
                    continue;
                }
                if (traced::SanitizerBuild && SanitizerCalls.count(call)) {
                    calls += " (" + call + " ×" + std::to_string(count) + ", not failed in this build)";
                    continue;
                }
                calls += " " + call + " ×" + std::to_string(count);
                // strace fails one occurrence of a call at a time.
                if (call == path.Call)
                    continue;
                const int before = counts.Before.count(call) ? counts.Before.at(call) : 0;
                for (int n = before + 1; n <= before + count; ++n) {
                    for (const std::string& error : errors->second) {
                        Fault fault{s, first, "trace=" + call + (path.Call.empty() ? "" : "," + path.Call),
                                    shown + call + " #" + std::to_string(n) + " " + error};
                        fault.Injections.push_back("-e");
                        fault.Injections.push_back(injection(call, error, n));
                        faults.push_back(std::move(fault));
                    }
                }
            }
            std::cout << sc.Name << (path.Call.empty() ? "" : ", after " + path.Call + " " + path.Error)
                      << ": the file calls of the save:" << calls << '\n';
        }
    }

    std::atomic<int> injected{0};
    std::mutex lock;
    std::vector<std::string> problems;
    scenario::RunInParallel(faults.size(), [&](std::size_t i) {
        const Fault& fault = faults[i];
        const scenario::Scenario& sc = scenarios[fault.Scenario];
        const fs::path folder = dir / ("run-" + std::to_string(i));
        const fs::path logs = dir / ("log-" + std::to_string(i));
        scenario::PrepareFolder(sc, folder);
        fs::create_directory(logs);
        std::vector<std::string> options = fault.Injections;
        options.push_back("-e");
        options.push_back(fault.Traced);
        const traced::Run run = traced::RunTraced(folder, options, sc.Command, logs);
        const std::vector<std::string> hits = traced::InjectedCalls(run.Log);
        scenario::Expectation expectation;
        // A failed write of the program's own message loses that message only.
        for (const std::string& hit : hits)
            expectation.MessageLost = expectation.MessageLost || hit.find(" write(1,") != std::string::npos ||
                                      hit.find(" write(2,") != std::string::npos;
        std::vector<std::string> found = scenario::Problems(sc, folder, run, expectation);
        if (hits.size() != fault.Injections.size() / 2)
            found.push_back("the fault was not injected (the calls differ from the plain run)");
        injected += static_cast<int>(hits.size());
        if (!found.empty()) {
            const std::lock_guard<std::mutex> guard(lock);
            for (const std::string& text : found)
                problems.push_back(sc.Name + ", " + fault.Shown + ": " + text +
                                   (hits.empty() ? "" : "\n    " + hits.back()));
        }
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::remove_all(logs, ec);
    });

    std::cout << "Injected " << injected << " faults in " << faults.size() << " runs.\n";
    std::string report;
    for (const std::string& text : problems)
        report += text + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " runs went wrong:\n" << report;
}

} // namespace
