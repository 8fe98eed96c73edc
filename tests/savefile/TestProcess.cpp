/*
 * Forks a child for each body, so that a dropped user or a lowered limit ends with the child and
 * the test program keeps its own. What the body changes in memory is lost with the child too; its
 * result comes back as an exit code. The file helpers are for the parent, which opens up folders
 * and hands over files before such a child needs them.
 */
#include "TestProcess.h"

#include <csignal>
#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testprocess {
namespace {

struct Identity
{
    uid_t uid;
    gid_t gid;
};

Identity unprivileged()
{
    if (const passwd* pw = ::getpwnam("nobody"))
        return {pw->pw_uid, pw->pw_gid};
    return {65534, 65534};
}

// An exit status has eight bits, and a death by signal is reported from 100 up (SIGKILL, 9, gives
// 109), so body needs small results. The codes 90 to 92 mean that the preparation failed and body
// never ran.
int runInChild(const std::function<void()>& prepare, const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        prepare();
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return 100 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

} // namespace

int RunUnprivileged(const std::function<int()>& body)
{
    return runInChild(
        [] {
            const Identity who = unprivileged();
            // The user id goes last: once it is dropped, the process may no longer change its
            // groups.
            if (::getuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(who.gid) != 0 || ::setuid(who.uid) != 0))
                ::_exit(90);
            if (::geteuid() == 0)
                ::_exit(91); // permissions would not apply
        },
        body);
}

int RunWithFileSizeLimit(long limit, const std::function<int()>& body)
{
    return runInChild(
        [limit] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit rl{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
                ::_exit(92);
        },
        body);
}

void AllowUnprivilegedAccess(const std::filesystem::path& folder)
{
    ::chmod(folder.c_str(), 0777);
    // The test folder's parents must be enterable as well.
    for (auto parent = folder.parent_path(); parent != parent.root_path(); parent = parent.parent_path()) {
        struct stat st
        {
        };
        // Adds only the right to pass through a parent, not to list it.
        if (::stat(parent.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) == 0)
            ::chmod(parent.c_str(), st.st_mode | S_IXOTH);
    }
}

void GiveToUnprivilegedUser(const std::filesystem::path& file)
{
    const Identity who = unprivileged();
    if (::getuid() == 0 && ::chown(file.c_str(), who.uid, who.gid) != 0)
        std::abort();
}

} // namespace testprocess
