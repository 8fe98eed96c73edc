// Reading a whole file with its modification time.
#include "WholeFile.h"
#include "HugePages.h"

#include <algorithm>
#include <fstream>
#include <memory>

namespace savefile {

namespace fs = std::filesystem;

namespace {

// Opens the regular file at path (a symbolic link is followed); when it
// does not open, status says why: nothing there, or no file that can be
// read (a folder opens as a stream on some systems, with no length to read).
std::ifstream openRegularFile(const fs::path& path, ReadStatus& status)
{
    std::error_code ec;
    const fs::file_status type = fs::status(path, ec);
    status = type.type() == fs::file_type::not_found ? ReadStatus::NotFound : ReadStatus::CannotOpen;
    if (ec || type.type() != fs::file_type::regular)
        return {};
    return std::ifstream(path, std::ios::binary);
}

} // namespace

WholeFile ReadWholeFile(const fs::path& path)
{
    return ReadWholeFile(path, {});
}

WholeFile ReadWholeFile(const fs::path& path, const RoomBefore& room)
{
    WholeFile file;
    std::ifstream in = openRegularFile(path, file.Status);
    if (!in.is_open())
        return file;
    std::error_code ec;
    file.Modified = fs::last_write_time(path, ec);
    if (ec)
        return file;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    if (length < 0 || !in)
        return file;

    file.Status = ReadStatus::ReadFailed;
    const auto size = static_cast<std::size_t>(length);
    std::size_t offset = 0;
    if (room) {
        std::uint8_t last[4] = {};
        if (size >= sizeof last) {
            in.seekg(length - static_cast<std::streamoff>(sizeof last));
            in.read(reinterpret_cast<char*>(last), sizeof last);
            in.seekg(0, std::ios::beg);
            if (!in)
                return file;
        }
        offset = room(size, readU32(last));
    }
    Bytes bytes = LargeBuffer(offset + size);
    in.read(reinterpret_cast<char*>(bytes.data() + offset), length);
    if (in.gcount() != length)
        return file;
    // A file that grew meanwhile is not read whole.
    if (in.peek() != std::ifstream::traits_type::eof())
        return file;
    file.Status = ReadStatus::Read;
    file.Content = std::move(bytes);
    file.Offset = offset;
    return file;
}

WholeText ReadWholeText(const fs::path& path, std::size_t limit)
{
    WholeText text;
    std::ifstream in = openRegularFile(path, text.Status);
    if (!in.is_open())
        return text;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    text.Status = ReadStatus::ReadFailed;
    if (ec)
        return text;
    text.Size = size;
    if (size > limit) {
        text.Status = ReadStatus::Read;
        return text;
    }
    // One byte more than its size: a file that grew meanwhile is not read
    // whole.
    std::string content(static_cast<std::size_t>(size) + 1, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) > size)
        return text;
    content.resize(static_cast<std::size_t>(in.gcount()));
    text.Status = ReadStatus::Read;
    text.Size = content.size();
    text.Content = std::move(content);
    return text;
}

FileStart ReadFileStart(const fs::path& path, std::size_t count)
{
    FileStart file;
    std::ifstream in = openRegularFile(path, file.Status);
    if (!in.is_open())
        return file;
    Bytes bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    if (in.bad()) {
        file.Status = ReadStatus::ReadFailed;
        return file;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    file.Status = ReadStatus::Read;
    file.Content = std::move(bytes);
    return file;
}

bool ReadFileInBlocks(const fs::path& path, const std::function<bool(std::span<const std::uint8_t>)>& take)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Large enough that the reads cost little beside the checks, small
    // enough to stay in the cache while a block is checked and to come from
    // memory the program has used before rather than from fresh pages.
    constexpr std::size_t BlockSize = 64 * 1024;
    // Left uncleared: each read fills what is then handed on.
    const auto block = std::make_unique_for_overwrite<std::uint8_t[]>(BlockSize);
    for (;;) {
        in.read(reinterpret_cast<char*>(block.get()), BlockSize);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > 0 && !take(std::span<const std::uint8_t>(block.get(), got)))
            return false;
        if (got < BlockSize)
            return in.eof() && !in.bad();
    }
}

bool FileHoldsExactly(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    std::size_t at = 0;
    const bool read = ReadFileInBlocks(path, [&](std::span<const std::uint8_t> block) {
        if (block.size() > bytes.size() - at || !std::equal(block.begin(), block.end(), bytes.begin() + at))
            return false;
        at += block.size();
        return true;
    });
    return read && at == bytes.size();
}

} // namespace savefile
