// The atomic replace on POSIX systems: mkstemp beside the target, write,
// fsync, then a swap of the two names (Linux: renameat2 with
// RENAME_EXCHANGE), so that the file swapped out can be checked and swapped
// back, or a rename over the target where the file system cannot swap; then
// fsync the folder. A new file that must not replace anything gets its name
// by a rename that refuses an existing name (Linux), or by a hard link,
// which refuses it too, or, on a file system with neither, by an exclusive
// create of the name, which the new file then replaces.
//
// Our saves in one folder take turns: each holds an flock on the folder
// itself, so that no lock file is left beside the saves.
//
// A temporary file is locked (flock) from its creation until it has its name
// or is removed. A save first removes the temporary files in its folder that
// nobody holds locked: those that a killed or crashed editor left. The lock
// rather than the files' age tells them apart, because several editors and
// tamsoril-cli may save in one folder at once and any of them may have
// started after a save that is still being written.
#include "FilePaths.h"
#include "FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace savefile {
namespace {

namespace fs = std::filesystem;

constexpr char TemporaryPrefix[] = ".tamsoril.tmp-";
constexpr std::size_t TemporaryRandomChars = 6; // mkstemp's XXXXXX

MissingFileCalls& missingCalls()
{
    static MissingFileCalls missing;
    return missing;
}

std::chrono::milliseconds& lockWait()
{
    static std::chrono::milliseconds wait = FolderLockWait;
    return wait;
}

// Whether a refusal says that the file system does not have the call or the
// flag at all, rather than that this call failed.
bool notSupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// A temporary file beside the target; removed unless it has replaced it.
class TemporaryFile
{
public:
    TemporaryFile(std::string path, int fd, int lockFd) : m_path(std::move(path)), m_fd(fd), m_lockFd(lockFd)
    {
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // A refused removal is tried once more: a file left here would lie
        // beside the save until a later save in the folder clears it.
        if (!m_renamed && ::unlink(m_path.c_str()) != 0 && errno != ENOENT)
            ::unlink(m_path.c_str());
        // Removed or renamed under the lock, so that no clean-up takes the
        // file while it still has its temporary name.
        if (m_lockFd >= 0)
            ::close(m_lockFd);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return m_path; }
    int fd() const { return m_fd; }
    bool close()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0;
    }
    bool renameTo(const fs::path& target)
    {
        m_renamed = ::rename(m_path.c_str(), target.c_str()) == 0;
        return m_renamed;
    }
    // Swaps the names of this file and target in one step; returns 0 or the
    // errno of the refusal (ENOENT: target is gone; EINVAL or ENOSYS: the
    // file system cannot swap). Afterwards the temporary name holds the file
    // that was target.
    int exchangeWith(const fs::path& target)
    {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
        if (missingCalls().Exchange)
            return EINVAL;
        const int swapped = ::renameat2(AT_FDCWD, m_path.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE);
        return swapped == 0 ? 0 : errno;
#else
        (void)target;
        return ENOSYS;
#endif
    }
    // After a swap: puts the file swapped out back at target. Should a
    // second swap fail, a rename does the same; should that fail too, the
    // file stays under the temporary name rather than be removed.
    bool swapBack(const fs::path& target)
    {
        if (exchangeWith(target) == 0 || renameTo(target))
            return true;
        m_renamed = true;
        return false;
    }
    // After a swap: removes the file swapped out, which the new file has
    // replaced, before the folder is flushed.
    void removeSwappedOut()
    {
        if (::unlink(m_path.c_str()) != 0 && errno != ENOENT)
            ::unlink(m_path.c_str());
        m_renamed = true;
    }
    // Gives the file the name target unless that name is taken; returns 0 or
    // the errno of the refusal (EEXIST: the name is taken).
    int placeAt(const fs::path& target)
    {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
        int renamed = EINVAL;
        if (!missingCalls().ExclusiveRename)
            renamed = ::renameat2(AT_FDCWD, m_path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0
                          ? 0
                          : errno;
        if (renamed == 0) {
            m_renamed = true;
            return 0;
        }
        // A file system without the flag says so; a link does the same there.
        if (!notSupported(renamed))
            return renamed;
#endif
        // The temporary name goes when this object does.
        int linked = EPERM;
        if (!missingCalls().Links)
            linked = ::link(m_path.c_str(), target.c_str()) == 0 ? 0 : errno;
        // EPERM: a file system without hard links (FAT).
        if (linked != EPERM && !notSupported(linked))
            return linked;
        return claimAndReplace(target);
    }

private:
    // Takes the name target by creating an empty file of that name, which
    // fails when the name is taken, and then renames this file over it. The
    // name is never held by a part of the file: only by the empty file made
    // here or the whole of this one.
    int claimAndReplace(const fs::path& target)
    {
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return errno;
        struct stat claimed
        {
        };
        const bool known = ::fstat(fd, &claimed) == 0;
        ::close(fd);
        if (renameTo(target))
            return 0;
        const int refusal = errno;
        // The empty file goes again, when the name is still the one made here.
        struct stat named
        {
        };
        if (known && ::lstat(target.c_str(), &named) == 0 && named.st_dev == claimed.st_dev &&
            named.st_ino == claimed.st_ino)
            ::unlink(target.c_str());
        return refusal == EEXIST ? EIO : refusal;
    }

    std::string m_path;
    int m_fd;
    int m_lockFd; // a second descriptor of the file that keeps it locked after m_fd is closed
    bool m_renamed = false;
};

bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Gives the open file the permissions mode. A file system that keeps no
// permissions of its own (FAT) refuses the change but shows every file with
// the same ones, so the file counts as having them when it shows them.
bool hasMode(int fd, mode_t mode)
{
    if (::fchmod(fd, mode) == 0)
        return true;
    struct stat st
    {
    };
    return ::fstat(fd, &st) == 0 && (st.st_mode & 07777) == mode;
}

// A temporary name of its own, not one made from the target's: a target
// whose name is near the file system's 255 bytes (a long save name, or its
// backup's longer one) still gets a temporary file beside it.
std::string temporaryPattern(const fs::path& folder)
{
    return (folder / (std::string(TemporaryPrefix) + std::string(TemporaryRandomChars, 'X'))).native();
}

// Creates a new temporary file in folder, open for writing and locked;
// returns its descriptor and sets path and lockFd, or returns -1 when the
// file system refuses.
int createTemporary(const fs::path& folder, std::string& path, int& lockFd)
{
    for (;;) {
        path = temporaryPattern(folder);
        const int fd = ::mkstemp(path.data());
        if (fd < 0)
            return -1;
        lockFd = -1;
        // Without a lock (a file system that has none) the file is written
        // all the same: clean-ups there cannot lock it either and leave it
        // alone, and one that does remove it makes the rename fail, which
        // leaves the old save as it was.
        if (::flock(fd, LOCK_EX) != 0)
            return fd;
        // A clean-up may have locked and removed the file between its
        // creation and the lock: then another one is made.
        struct stat st
        {
        };
        if (::fstat(fd, &st) == 0 && st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        lockFd = ::dup(fd);
        return fd;
    }
}

// Makes a rename or link in folder durable; the name is in place either way.
void syncFolder(const fs::path& folder)
{
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

// Whether name has the pattern of this editor's temporary files.
bool isTemporaryName(const std::string& name)
{
    const std::size_t prefix = sizeof TemporaryPrefix - 1;
    if (name.size() != prefix + TemporaryRandomChars || name.compare(0, prefix, TemporaryPrefix) != 0)
        return false;
    for (std::size_t i = prefix; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

} // namespace

bool IsTemporaryFileName(const fs::path& name)
{
    return isTemporaryName(name.native());
}

void RemoveLeftTemporaryFiles(const fs::path& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isTemporaryName(it->path().filename().native()))
            continue;
        const std::string path = it->path().native();
        // O_NOFOLLOW: a link of that name is nobody's temporary file.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Another user's file is left alone, whatever its name. Locked: no
        // writer holds it. The name must still be that file's: a writer that
        // has just finished has given the file the save's name.
        struct stat held
        {
        };
        struct stat named
        {
        };
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

FolderLock::FolderLock(const fs::path& folder, std::chrono::milliseconds wait)
{
    // A folder that cannot be opened, or a file system without flock (some
    // network file systems), has no lock to take.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_handle = fd;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            m_busy = errno == EWOULDBLOCK;
            ::close(fd);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

FolderLock::~FolderLock()
{
    if (m_handle >= 0)
        ::close(static_cast<int>(m_handle));
}

void SetFolderLockWait(std::chrono::milliseconds wait)
{
    lockWait() = wait > std::chrono::milliseconds::zero() ? wait : FolderLockWait;
}

void SimulateMissingFileCalls(const MissingFileCalls& missing)
{
    missingCalls() = missing;
}

ReplaceOutcome ReplaceFileAtomically(const fs::path& requested, std::span<const std::uint8_t> bytes,
                                     const ReplaceCheck& check, const ReplaceCheck& replacedCheck)
{
    const fs::path target = replacedFile(requested);
    struct stat targetStat
    {
    };
    const bool targetExists = ::stat(target.c_str(), &targetStat) == 0;
    // Only a target that is not there is written anew; one that cannot be
    // looked at would lose its permissions.
    if (!targetExists && errno != ENOENT)
        return ReplaceOutcome::CannotReplace;
    if (targetExists) {
        if (!S_ISREG(targetStat.st_mode))
            return ReplaceOutcome::CannotReplace;
        // A rename would replace a read-only file; refuse as the file system
        // refuses to open it for writing.
        if (::access(target.c_str(), W_OK) != 0)
            return ReplaceOutcome::CannotReplace;
    }

    const fs::path folder = folderOf(target);
    const FolderLock lock(folder, lockWait());
    if (lock.busy())
        return ReplaceOutcome::Busy;
    RemoveLeftTemporaryFiles(folder);
    std::string path;
    int lockFd = -1;
    const int fd = createTemporary(folder, path, lockFd);
    if (fd < 0)
        return ReplaceOutcome::CannotReplace;
    TemporaryFile temporary(path, fd, lockFd);

    // The new file keeps the old one's permissions (and owner, where allowed).
    if (targetExists) {
        if (!hasMode(temporary.fd(), targetStat.st_mode & 07777))
            return ReplaceOutcome::CannotReplace;
        if (::fchown(temporary.fd(), targetStat.st_uid, targetStat.st_gid) != 0) {
            // Only a privileged user may give a file away; the file then
            // belongs to the user who wrote it, as with any rewrite.
        }
    } else {
        // A new file that cannot be given the usual permissions keeps those
        // it was made with, which let only its owner read it: nothing is
        // lost, as in PlaceNewFile.
        ::fchmod(temporary.fd(), 0666 & ~currentUmask());
    }

    if (!writeAll(temporary.fd(), bytes) || ::fsync(temporary.fd()) != 0 || !temporary.close())
        return ReplaceOutcome::WriteRefused;
    if (check && !check(fs::path(temporary.path())))
        return ReplaceOutcome::CheckFailed;

    // Swapped, the file that was replaced can still be checked: another
    // program may have written it up to the very moment of the swap.
    const int exchanged = temporary.exchangeWith(target);
    if (exchanged == 0) {
        bool expected = false;
        try {
            expected = !replacedCheck || replacedCheck(fs::path(temporary.path()));
        } catch (...) {
            temporary.swapBack(target);
            throw;
        }
        if (!expected)
            return temporary.swapBack(target) ? ReplaceOutcome::CheckFailed : ReplaceOutcome::CannotReplace;
        temporary.removeSwappedOut();
        syncFolder(folder);
        return ReplaceOutcome::Replaced;
    }
    // ENOENT: the target has gone since it was looked at; replacedCheck
    // finds out whether that was expected.
    if (exchanged != ENOENT && !notSupported(exchanged))
        return ReplaceOutcome::CannotReplace;
    if (replacedCheck && !replacedCheck(target))
        return ReplaceOutcome::CheckFailed;
    struct stat now
    {
    };
    if (::lstat(target.c_str(), &now) != 0 && errno == ENOENT) {
        // Nothing to replace: nor is anything that appears meanwhile
        // replaced, and replacedCheck says what it is.
        const int refusal = temporary.placeAt(target);
        if (refusal == EEXIST && replacedCheck && !replacedCheck(target))
            return ReplaceOutcome::CheckFailed;
        if (refusal != 0)
            return ReplaceOutcome::CannotReplace;
    } else if (!temporary.renameTo(target)) {
        return ReplaceOutcome::CannotReplace;
    }

    syncFolder(folder);
    return ReplaceOutcome::Replaced;
}

PlaceOutcome PlaceNewFile(const fs::path& target, std::span<const std::uint8_t> bytes,
                          const ReplaceCheck& check)
{
    const fs::path folder = folderOf(target);
    std::string path;
    int lockFd = -1;
    const int fd = createTemporary(folder, path, lockFd);
    if (fd < 0)
        return PlaceOutcome::CannotCreate;
    TemporaryFile temporary(path, fd, lockFd);
    // A new file that cannot be given the usual permissions keeps those it
    // was made with, which let only its owner read it: nothing is lost.
    ::fchmod(temporary.fd(), 0666 & ~currentUmask());

    if (!writeAll(temporary.fd(), bytes) || ::fsync(temporary.fd()) != 0 || !temporary.close())
        return PlaceOutcome::WriteRefused;
    if (check && !check(fs::path(temporary.path())))
        return PlaceOutcome::CheckFailed;
    const int refusal = temporary.placeAt(target);
    if (refusal == EEXIST)
        return PlaceOutcome::NameTaken;
    if (refusal != 0)
        return PlaceOutcome::CannotCreate;
    syncFolder(folder);
    return PlaceOutcome::Placed;
}

} // namespace savefile
