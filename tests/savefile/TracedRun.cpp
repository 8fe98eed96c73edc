/*
 * Starts a program in a child with its output sent to files, waits for it, and gathers its end and
 * output into a Run. Traced and killed runs share these steps; a traced run puts strace's command
 * line before the program's and reads the log once strace has ended. The log functions work on
 * text alone, so a caller can count the calls of one run and use the counts to choose which
 * occurrence fails in the next.
 */
#include "TracedRun.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace traced {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts argv in folder with its output going to the two files; returns the
// child's process id.
pid_t start(const fs::path& folder, const std::vector<std::string>& argv, const fs::path& out,
            const fs::path& err, bool underTracer = false)
{
    // The pointers borrow the strings of argv, which must stay as they are until the fork; the
    // null at the end is what exec stops at.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // LeakSanitizer cannot run under a tracer; the sanitizer build's other
    // checks can.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        // The inherited entry is dropped here and put back in changed form below, so that the
        // variable is in the environment once.
        if (underTracer && entry.rfind("ASAN_OPTIONS=", 0) == 0)
            continue;
        environment.push_back(entry);
    }
    if (underTracer) {
        const char* options = std::getenv("ASAN_OPTIONS");
        // The inherited options come first and detect_leaks=0 last, so that it overrides an
        // earlier setting: "a=1" becomes "a=1:detect_leaks=0".
        environment.push_back(std::string("ASAN_OPTIONS=") + (options ? std::string(options) + ":" : "") +
                              "detect_leaks=0");
    }
    // Pointers are taken only when the list is complete, since adding an entry can move the
    // strings.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // The texts are made before the fork, so the child need not allocate: when other threads are
    // running, little more than plain system calls can be relied on between fork and exec.
    const std::string folderText = folder.native();
    const std::string outText = out.native();
    const std::string errText = err.native();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The output files are opened before the change of folder, so relative paths to them still
        // start from the parent's folder.
        const int outFd = ::open(outText.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = ::open(errText.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0 ||
            ::chdir(folderText.c_str()) != 0)
            ::_exit(126);
        ::execvpe(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

Run ended(int status, const fs::path& out, const fs::path& err)
{
    Run run;
    if (WIFSIGNALED(status))
        run.Signal = WTERMSIG(status);
    else
        run.ExitCode = WEXITSTATUS(status);
    run.Out = readText(out);
    run.Err = readText(err);
    return run;
}

Run finish(pid_t pid, const fs::path& out, const fs::path& err)
{
    int status = 0;
    // A signal that interrupts the wait is no end of the child, so the wait is repeated.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return ended(status, out, err);
}

// The name of the call on a log line "PID name(...", or empty for the
// tracer's notes on signals and exits.
std::string callName(const std::string& line)
{
    const std::size_t space = line.find(' ');
    if (space == std::string::npos)
        return {};
    const std::size_t open = line.find('(', space + 1);
    if (open == std::string::npos)
        return {};
    // The process id may be padded: in "812   openat(" the text after the first space is "
    // openat", and the loop removes the spaces left in front.
    std::string name = line.substr(space + 1, open - space - 1);
    while (!name.empty() && name.front() == ' ')
        name.erase(name.begin());
    // Skips "--- SIGCHLD", "+++ exited" and "<... read resumed>"; the last keeps a call that is
    // logged in two parts from being counted twice.
    if (name.empty() || name[0] == '-' || name[0] == '+' || name[0] == '<')
        return {};
    return name;
}

} // namespace

std::string WhyNoStrace()
{
    const fs::path folder = fs::temp_directory_path();
    const pid_t pid =
        start(folder, {"strace", "-f", "-qq", "-o", "/dev/null", "true"}, "/dev/null", "/dev/null");
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 127 is the code that the child in start() gives when exec finds no program.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return "strace is not installed";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "strace may not trace programs here (ptrace is not permitted)";
    return {};
}

Run RunTraced(const fs::path& folder, const std::vector<std::string>& straceOptions,
              const std::vector<std::string>& command, const fs::path& logFolder)
{
    const fs::path log = logFolder / "strace.log";
    std::vector<std::string> argv{"strace", "-f", "-qq", "-o", log.native()};
    argv.insert(argv.end(), straceOptions.begin(), straceOptions.end());
    // Ends strace's options, so that no argument of the command is taken for one.
    argv.push_back("--");
    argv.insert(argv.end(), command.begin(), command.end());
    Run run = finish(start(folder, argv, logFolder / "out", logFolder / "err", true), logFolder / "out",
                     logFolder / "err");
    run.Log = readText(log);
    return run;
}

Run RunKilledAfter(const fs::path& folder, const std::vector<std::string>& command,
                   std::chrono::microseconds delay, const fs::path& logFolder)
{
    // The deadline is set before the fork, so the delay includes the time the program takes to
    // start.
    const auto deadline = std::chrono::steady_clock::now() + delay;
    const pid_t pid = start(folder, command, logFolder / "out", logFolder / "err");
    int status = 0;
    for (;;) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= decltype(left)::zero())
            break;
        // The child is reaped here, so its id may be given to another process; returning at once
        // keeps the kill below from reaching that one.
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return ended(status, logFolder / "out", logFolder / "err");
        // Naps of at most a millisecond notice an early end soon, and the last one is cut to the
        // time left.
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(1)));
    }
    // A program that has ended but not been waited for is still there to
    // be sent the signal, which then does nothing.
    ::kill(pid, SIGKILL);
    return finish(pid, logFolder / "out", logFolder / "err");
}

CallCounts CountCalls(const std::string& log, const std::string& marker)
{
    CallCounts counts;
    bool from = false;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // Once set, the flag stays set, and it is set before the line is counted. With the lines
        // openat, write (holding the marker), openat, Before has one openat, and From has one
        // write and one openat. The second openat of the log is thus number Before + 1.
        from = from || line.find(marker) != std::string::npos;
        const std::string name = callName(line);
        if (!name.empty())
            ++(from ? counts.From : counts.Before)[name];
    }
    return counts;
}

std::vector<std::string> InjectedCalls(const std::string& log)
{
    std::vector<std::string> injected;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // strace puts this tag on the line of each call it tampered with, so the result has one
        // line for each, in the order of the log.
        if (line.find("(INJECTED)") != std::string::npos)
            injected.push_back(line);
    }
    return injected;
}

} // namespace traced
