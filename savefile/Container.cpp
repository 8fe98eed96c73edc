// Reading a save file into a SaveDocument and writing it back atomically.
#include "Container.h"
#include "HugePages.h"
#include "SaveErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace savefile {
namespace {

namespace fs = std::filesystem;

// A temporary file beside the save; removed unless it has replaced the save.
class TemporaryFile
{
public:
    TemporaryFile(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_renamed)
            ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return m_fd; }
    bool close()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0;
    }
    bool renameTo(const std::filesystem::path& target)
    {
        m_renamed = ::rename(m_path.c_str(), target.c_str()) == 0;
        return m_renamed;
    }

private:
    std::string m_path;
    int m_fd;
    bool m_renamed = false;
};

bool writeAll(int fd, const Bytes& bytes)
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

// The file that a save replaces: the target of a symbolic link, so that the
// link itself stays in place.
fs::path replacedFile(const fs::path& savePath)
{
    std::error_code ec;
    if (fs::is_symlink(savePath, ec)) {
        const fs::path target = fs::canonical(savePath, ec);
        if (!ec)
            return target;
    }
    return savePath;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

void readHeaderFields(SaveDocument& document)
{
    const std::uint8_t* header = document.SaveHeader.data();
    document.Money = readI32(header + MoneyOffset);
    document.LocationId = readI32(header + LocationIdOffset);
    for (std::size_t i = 0; i < document.SaveDate.size(); ++i)
        document.SaveDate[i] = readU32(header + SaveDateOffset + 4 * i);
}

} // namespace

SaveDocument ParseSaveFile(const std::uint8_t* file, std::size_t size)
{
    if (size < SaveHeaderSize)
        throw StreamReadError();
    SaveDocument document;
    std::copy_n(file, SaveHeaderSize, document.SaveHeader.begin());
    document.SaveBody = GzipDecompress(file + SaveHeaderSize, size - SaveHeaderSize);
    readHeaderFields(document);
    return document;
}

OpenResult OpenSaveFile(const fs::path& path)
{
    OpenResult result;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        result.status = OpenStatus::NotFound;
        return result;
    }
    if (ec || status.type() == fs::file_type::directory) {
        result.status = OpenStatus::CannotOpen;
        return result;
    }

    Bytes file;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            result.status = OpenStatus::CannotOpen;
            return result;
        }
        in.seekg(0, std::ios::end);
        const std::streamoff length = in.tellg();
        in.seekg(0, std::ios::beg);
        if (length < 0 || !in) {
            result.status = OpenStatus::CannotOpen;
            return result;
        }
        if (static_cast<std::uint64_t>(length) < SaveHeaderSize)
            throw StreamReadError();
        file = LargeBuffer(static_cast<std::size_t>(length));
        in.read(reinterpret_cast<char*>(file.data()), length);
        if (in.gcount() != length)
            throw StreamReadError();
    }
    SaveDocument document = ParseSaveFile(file);
    document.SavePath = path;

    result.status = OpenStatus::Opened;
    result.document = std::move(document);
    return result;
}

Bytes SaveFileBytes(const SaveDocument& document)
{
    Bytes bytes(document.SaveHeader.begin(), document.SaveHeader.end());
    writeU32(bytes.data() + MoneyOffset, static_cast<std::uint32_t>(document.Money));
    GzipCompressAppend(document.SaveBody, bytes);
    return bytes;
}

bool WriteSaveFile(const SaveDocument& document)
{
    // Compress first: a failure then leaves the disk alone.
    const Bytes bytes = SaveFileBytes(document);

    const fs::path target = replacedFile(document.SavePath);
    struct stat targetStat
    {
    };
    const bool targetExists = ::stat(target.c_str(), &targetStat) == 0;
    if (targetExists) {
        if (!S_ISREG(targetStat.st_mode))
            return false;
        // A rename would replace a read-only save; refuse as the file system
        // refuses to open it for writing.
        if (::access(target.c_str(), W_OK) != 0)
            return false;
    }

    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string name = ".";
    name += target.filename().string();
    name += ".tmp-XXXXXX";
    std::string pattern = (folder / name).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    TemporaryFile temporary(pattern, fd);

    // The new file keeps the save's permissions (and owner, where allowed).
    if (targetExists) {
        ::fchmod(temporary.fd(), targetStat.st_mode & 07777);
        if (::fchown(temporary.fd(), targetStat.st_uid, targetStat.st_gid) != 0) {
            // Only a privileged user may give a file away; the save then
            // belongs to the user who wrote it, as with any rewrite.
        }
    } else {
        ::fchmod(temporary.fd(), 0666 & ~currentUmask());
    }

    if (!writeAll(temporary.fd(), bytes) || ::fsync(temporary.fd()) != 0 || !temporary.close())
        throw StreamWriteError();
    if (!temporary.renameTo(target))
        return false;

    // Make the rename itself durable; the save is complete either way.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

fs::path ThumbnailPath(const fs::path& savePath)
{
    std::string name = savePath.filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    name += ".png";
    return savePath.parent_path() / name;
}

} // namespace savefile
