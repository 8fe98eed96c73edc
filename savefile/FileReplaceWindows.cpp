// The atomic replace on Windows: CreateFileW on a unique name beside the
// target, WriteFile, FlushFileBuffers, then ReplaceFileW over an existing
// target, which keeps its attributes and security, or MoveFileExW when there
// is none yet. A new file that must not replace anything gets its name by
// MoveFileExW without MOVEFILE_REPLACE_EXISTING, which refuses a taken name.
//
// A temporary file is held open from its creation until just before it gets
// its name (a handle that lets others read it, but not open it without
// sharing). A save first removes the temporary files in its folder that no
// handle holds: those that a killed or crashed editor left. Being held,
// rather than the files' age, tells them apart, because several editors and
// tamsoril-cli may save in one folder at once and any of them may have
// started after a save that is still being written.
//
// Our saves in one folder take turns: each holds the folder's lock file
// ".tamsoril.lock" open without sharing, and the file goes when the handle
// is closed (also by the system, when the process dies). Windows cannot swap
// two names in one step, so the file to be replaced is checked just before
// ReplaceFileW.
#include "FilePaths.h"
#include "FileReplace.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

namespace savefile {
namespace {

namespace fs = std::filesystem;

std::chrono::milliseconds& lockWait()
{
    static std::chrono::milliseconds wait = FolderLockWait;
    return wait;
}

// A temporary file beside the target; removed unless it has taken the
// target's place or must be kept.
class TemporaryFile
{
public:
    TemporaryFile(fs::path path, HANDLE handle) : m_path(std::move(path)), m_handle(handle)
    {
        // A second handle that holds the file once the first is closed; it
        // shares everything, so that the read-back and the removal work.
        m_hold = ::CreateFileW(m_path.c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~TemporaryFile()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
        // Deleted while still held: no clean-up takes it meanwhile.
        if (!m_kept)
            ::DeleteFileW(m_path.c_str());
        release();
    }
    // Lets the file go before it gets its name, which a held file may not.
    void release()
    {
        if (m_hold != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_hold);
        m_hold = INVALID_HANDLE_VALUE;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const fs::path& path() const { return m_path; }
    HANDLE handle() const { return m_handle; }
    bool close()
    {
        const BOOL closed = ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        return closed != FALSE;
    }
    void keep() { m_kept = true; }

private:
    fs::path m_path;
    HANDLE m_handle;
    HANDLE m_hold = INVALID_HANDLE_VALUE;
    bool m_kept = false;
};

bool writeAll(HANDLE handle, std::span<const std::uint8_t> bytes)
{
    constexpr std::size_t Chunk = 1u << 30; // WriteFile takes a 32-bit count
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD wanted = static_cast<DWORD>(std::min(bytes.size() - done, Chunk));
        DWORD written = 0;
        if (!::WriteFile(handle, bytes.data() + done, wanted, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// A name that no other writer picks at the same moment; CREATE_NEW below
// makes sure it is not taken.
std::wstring uniqueSuffix()
{
    static std::atomic<unsigned> counter{0};
    LARGE_INTEGER ticks{};
    ::QueryPerformanceCounter(&ticks);
    return L".tmp-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(ticks.QuadPart) +
           L"-" + std::to_wstring(counter++);
}

bool fileExists(const fs::path& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Whether another program holds the file open without letting it be renamed
// or deleted (the game may keep its save open), or the file's security
// forbids that. ReplaceFileW would fail on such a file too, but not always
// without leaving files of its own behind.
bool mayBeReplaced(const fs::path& path)
{
    const HANDLE probe =
        ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(probe);
    return true;
}

// The full path of a file, with drive and folder: ReplaceFileW (Wine's at
// least) refuses a name relative to the current folder or without a drive,
// such as a save named on the command line.
fs::path fullPath(const fs::path& path)
{
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    return ec ? path : full;
}

bool moveIntoPlace(const fs::path& from, const fs::path& to)
{
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
           FALSE;
}

// Creates a new file of a unique name beside target, open for writing; false
// when the file system refuses.
bool createTemporary(const fs::path& target, fs::path& path, HANDLE& handle)
{
    const fs::path folder = folderOf(target);
    // A name of its own, not one made from the target's: a target whose name
    // is near the 255 the file system allows still gets a temporary file.
    const std::wstring stem = L".tamsoril";
    handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        path = folder / (stem + uniqueSuffix());
        // Shared for reading only, so that the second handle that holds it
        // can be opened; a clean-up's unshared open fails from the start.
        handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                return false;
        }
    }
    return handle != INVALID_HANDLE_VALUE;
}

// Whether name is ".tamsoril.tmp-" and three numbers joined by "-", as
// uniqueSuffix makes them.
bool isTemporaryName(const std::wstring& name)
{
    const std::wstring prefix = L".tamsoril.tmp-";
    if (name.compare(0, prefix.size(), prefix) != 0)
        return false;
    int numbers = 0;
    bool inNumber = false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const wchar_t c = name[i];
        if (c >= L'0' && c <= L'9') {
            if (!inNumber)
                ++numbers;
            inNumber = true;
        } else if (c == L'-' && inNumber) {
            inNumber = false;
        } else {
            return false;
        }
    }
    return inNumber && numbers == 3;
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
        // A link or a folder of that name is nobody's temporary file.
        const DWORD attributes = ::GetFileAttributesW(it->path().c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES ||
            (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
            continue;
        // Opened without sharing, which fails while a writer holds the file;
        // deleted when this handle is closed (the link itself, should one
        // have taken the name meanwhile).
        const HANDLE file = ::CreateFileW(it->path().c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            ::CloseHandle(file);
    }
}

FolderLock::FolderLock(const fs::path& folder, std::chrono::milliseconds wait)
{
    const fs::path path = folder / L".tamsoril.lock";
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const HANDLE handle =
            ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            m_handle = reinterpret_cast<std::intptr_t>(handle);
            return;
        }
        // Any other refusal (a folder that forbids new files) leaves no lock
        // to take; the save then fails or not on its own.
        if (::GetLastError() != ERROR_SHARING_VIOLATION)
            return;
        if (std::chrono::steady_clock::now() >= deadline) {
            m_busy = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

FolderLock::~FolderLock()
{
    if (m_handle != -1)
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

void SetFolderLockWait(std::chrono::milliseconds wait)
{
    lockWait() = wait > std::chrono::milliseconds::zero() ? wait : FolderLockWait;
}

void SimulateMissingFileCalls(const MissingFileCalls&) {}

ReplaceOutcome ReplaceFileAtomically(const fs::path& requested, std::span<const std::uint8_t> bytes,
                                     const ReplaceCheck& check, const ReplaceCheck& replacedCheck)
{
    const fs::path target = fullPath(replacedFile(requested));
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool targetExists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!targetExists) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            return ReplaceOutcome::CannotReplace;
    } else {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return ReplaceOutcome::CannotReplace;
        // The read-only attribute forbids writing the file; a replace must
        // not get round it.
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return ReplaceOutcome::CannotReplace;
        if (!mayBeReplaced(target))
            return ReplaceOutcome::CannotReplace;
    }

    const FolderLock lock(folderOf(target), lockWait());
    if (lock.busy())
        return ReplaceOutcome::Busy;
    RemoveLeftTemporaryFiles(folderOf(target));
    HANDLE handle = INVALID_HANDLE_VALUE;
    fs::path temporaryPath;
    if (!createTemporary(target, temporaryPath, handle))
        return ReplaceOutcome::CannotReplace;
    TemporaryFile temporary(temporaryPath, handle);

    if (!writeAll(temporary.handle(), bytes) || !::FlushFileBuffers(temporary.handle()) || !temporary.close())
        return ReplaceOutcome::WriteRefused;
    if (check && !check(temporary.path()))
        return ReplaceOutcome::CheckFailed;
    // The last look at the file to be replaced, as close to the replace as
    // can be.
    if (replacedCheck && !replacedCheck(target))
        return ReplaceOutcome::CheckFailed;

    temporary.release();
    if (!targetExists) {
        // Without MOVEFILE_REPLACE_EXISTING: a file that appears meanwhile
        // is not replaced, and replacedCheck says what it is.
        if (!::MoveFileExW(temporary.path().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = ::GetLastError();
            if ((error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) && replacedCheck &&
                !replacedCheck(target))
                return ReplaceOutcome::CheckFailed;
            return ReplaceOutcome::CannotReplace;
        }
        temporary.keep();
        return ReplaceOutcome::Replaced;
    }
    if (::ReplaceFileW(target.c_str(), temporary.path().c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                       nullptr, nullptr)) {
        temporary.keep();
        return ReplaceOutcome::Replaced;
    }
    // ReplaceFileW may fail after it has removed the old file and before the
    // new one is in place. The temporary file then holds the only copy of the
    // save: move it into place, and keep it if even that fails.
    if (!fileExists(target) && fileExists(temporary.path())) {
        temporary.keep();
        if (moveIntoPlace(temporary.path(), target))
            return ReplaceOutcome::Replaced;
    }
    return ReplaceOutcome::CannotReplace;
}

PlaceOutcome PlaceNewFile(const fs::path& requested, std::span<const std::uint8_t> bytes,
                          const ReplaceCheck& check)
{
    const fs::path target = fullPath(requested);
    HANDLE handle = INVALID_HANDLE_VALUE;
    fs::path temporaryPath;
    if (!createTemporary(target, temporaryPath, handle))
        return PlaceOutcome::CannotCreate;
    TemporaryFile temporary(temporaryPath, handle);

    if (!writeAll(temporary.handle(), bytes) || !::FlushFileBuffers(temporary.handle()) || !temporary.close())
        return PlaceOutcome::WriteRefused;
    if (check && !check(temporary.path()))
        return PlaceOutcome::CheckFailed;
    temporary.release();
    // Without MOVEFILE_REPLACE_EXISTING the move fails on a taken name, be it
    // a file or a folder.
    if (::MoveFileExW(temporary.path().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        temporary.keep();
        return PlaceOutcome::Placed;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return PlaceOutcome::NameTaken;
    return PlaceOutcome::CannotCreate;
}

} // namespace savefile
