// Reading a save file into a SaveDocument and putting its bytes back together.
#include "Container.h"
#include "Gzip.h"
#include "SaveErrors.h"
#include "WholeFile.h"

#include <algorithm>

namespace savefile {
namespace {

namespace fs = std::filesystem;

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
    WholeFile file = ReadWholeFile(path);
    switch (file.Status) {
    case ReadStatus::NotFound:
        result.status = OpenStatus::NotFound;
        return result;
    case ReadStatus::CannotOpen:
        result.status = OpenStatus::CannotOpen;
        return result;
    case ReadStatus::ReadFailed:
        throw StreamReadError();
    case ReadStatus::Read:
        break;
    }
    SaveDocument document = ParseSaveFile(file.Content);
    document.SavePath = path;

    result.status = OpenStatus::Opened;
    result.fingerprint = FingerprintOf(file.Content.data(), file.Content.size(), file.Modified);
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

fs::path ThumbnailPath(const fs::path& savePath)
{
    // Worked on the native form of the name, so that no character of it goes
    // through a narrow code page.
    fs::path::string_type name = savePath.filename().native();
    const std::size_t dot = name.rfind(fs::path::value_type('.'));
    if (dot != fs::path::string_type::npos)
        name.erase(dot);
    fs::path thumbnail = savePath.parent_path() / fs::path(std::move(name));
    thumbnail += ".png";
    return thumbnail;
}

} // namespace savefile
