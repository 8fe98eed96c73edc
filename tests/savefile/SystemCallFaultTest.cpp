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
    "mmap",        "munmap",      "mremap",       "brk",        "mprotect",   "madvise",
    "futex",       "exit_group",  "getrandom",    "rt_sigaction", "rt_sigprocmask", "umask",
    "getpid",      "gettid",      "clock_gettime", "prlimit64", "sched_yield",
};

struct Fault
{
    std::size_t Scenario;
    std::string Call;
    int When; // counted from the program's start
    std::string Error;
};

TEST(SystemCallFaults, EveryFileCallOfASaveFailsInTurn)
{
    const std::string why = traced::WhyNoStrace();
    if (!why.empty())
        GTEST_SKIP() << "The system call faults were not injected: " << why << ".";

    fixture::TempDir dir;
    const std::vector<scenario::Scenario> scenarios = scenario::Scenarios(4096);
    std::vector<Fault> faults;
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        const scenario::Scenario& sc = scenarios[s];
        const fs::path folder = dir / ("plain-" + std::to_string(s));
        const fs::path logs = dir / ("plain-log-" + std::to_string(s));
        scenario::PrepareFolder(sc, folder);
        fs::create_directory(logs);
        const traced::Run plain = traced::RunTraced(folder, {}, sc.Command, logs);
        ASSERT_EQ(plain.ExitCode, 0) << sc.Name << ": " << plain.Err;
        ASSERT_TRUE(scenario::Problems(sc, folder, plain, {}).empty()) << sc.Name;

        const traced::CallCounts counts = traced::CountCalls(plain.Log, sc.Marker);
        ASSERT_FALSE(counts.From.empty()) << sc.Name << ": the log has no line " << sc.Marker;
        std::string calls;
        for (const auto& [call, count] : counts.From) {
            const auto errors = FileCallErrors.find(call);
            if (errors == FileCallErrors.end()) {
                EXPECT_TRUE(OtherCalls.count(call)) << sc.Name << ": no errors are listed for the call " << call;
                continue;
            }
            calls += " " + call + " ×" + std::to_string(count);
            const int before = counts.Before.count(call) ? counts.Before.at(call) : 0;
            for (int n = before + 1; n <= before + count; ++n)
                for (const std::string& error : errors->second)
                    faults.push_back({s, call, n, error});
        }
        std::cout << sc.Name << ": the file calls of the save:" << calls << '\n';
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
        const traced::Run run = traced::RunTraced(
            folder,
            {"-e", "trace=" + fault.Call,
             "-e", "inject=" + fault.Call + ":error=" + fault.Error + ":when=" + std::to_string(fault.When)},
            sc.Command, logs);
        const std::vector<std::string> hits = traced::InjectedCalls(run.Log);
        scenario::Expectation expectation;
        // A failed write of the program's own message loses that message only.
        expectation.MessageLost = !hits.empty() && (hits[0].find(" write(1,") != std::string::npos ||
                                                    hits[0].find(" write(2,") != std::string::npos);
        std::vector<std::string> found = scenario::Problems(sc, folder, run, expectation);
        if (hits.size() != 1)
            found.push_back("the fault was not injected (the calls differ from the plain run)");
        injected += static_cast<int>(hits.size());
        if (!found.empty()) {
            const std::lock_guard<std::mutex> guard(lock);
            for (const std::string& text : found)
                problems.push_back(sc.Name + ", " + fault.Call + " #" + std::to_string(fault.When) + " " +
                                   fault.Error + ": " + text + (hits.empty() ? "" : "\n    " + hits[0]));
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
