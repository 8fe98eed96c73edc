// Reading a whole file with its modification time.
#include "WholeFile.h"
#include "HugePages.h"

#include <fstream>

namespace savefile {

namespace fs = std::filesystem;

WholeFile ReadWholeFile(const fs::path& path)
{
    WholeFile file;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return file;
    // A folder opens as a stream on some systems, with no length to read.
    file.Status = ReadStatus::CannotOpen;
    if (ec || status.type() != fs::file_type::regular)
        return file;
    file.Modified = fs::last_write_time(path, ec);
    if (ec)
        return file;

    std::ifstream in(path, std::ios::binary);
    if (!in)
        return file;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    if (length < 0 || !in)
        return file;

    file.Status = ReadStatus::ReadFailed;
    Bytes bytes = LargeBuffer(static_cast<std::size_t>(length));
    in.read(reinterpret_cast<char*>(bytes.data()), length);
    if (in.gcount() != length)
        return file;
    // A file that grew meanwhile is not read whole.
    if (in.peek() != std::ifstream::traits_type::eof())
        return file;
    file.Status = ReadStatus::Read;
    file.Content = std::move(bytes);
    return file;
}

} // namespace savefile
