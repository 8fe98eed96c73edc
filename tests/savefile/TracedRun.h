// Runs a program in a folder under strace, which can fail one of its system
// calls with an error or kill it at one; or runs it plainly and kills it
// after a delay. Reads strace's log: how often each call is made before and
// after a given line, and how many calls were failed or stopped.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace traced {

// Whether the programs are built with AddressSanitizer.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SanitizerBuild = true;
#else
constexpr bool SanitizerBuild = false;
#endif
#else
constexpr bool SanitizerBuild = false;
#endif

// Why strace cannot be used here (not installed, or not allowed to trace),
// or empty when it can.
std::string WhyNoStrace();

struct Run
{
    int ExitCode = -1; // -1 when a signal ended the program
    int Signal = 0;    // the signal that ended it
    std::string Out;   // its standard output
    std::string Err;   // its standard error (with strace's own messages)
    std::string Log;   // strace's log; empty for a plain run
};

// Runs command (the program and its arguments) with folder as its working
// folder under "strace -f -qq -o LOG" and the given options; logFolder takes
// the log and the captured output and must lie outside folder.
Run RunTraced(const std::filesystem::path& folder, const std::vector<std::string>& straceOptions,
              const std::vector<std::string>& command, const std::filesystem::path& logFolder);

// Runs command in folder without a tracer and kills it with SIGKILL after
// delay, unless it has ended by then.
Run RunKilledAfter(const std::filesystem::path& folder, const std::vector<std::string>& command,
                   std::chrono::microseconds delay, const std::filesystem::path& logFolder);

// How often each system call is made in a full log (one call a line):
// Before the first line that contains marker, and From there on (that line
// included).
struct CallCounts
{
    std::map<std::string, int> Before;
    std::map<std::string, int> From;
};
CallCounts CountCalls(const std::string& log, const std::string& marker);

// The log's lines of calls that strace failed or stopped on purpose.
std::vector<std::string> InjectedCalls(const std::string& log);

} // namespace traced
