// Reading a save file into a SaveDocument and putting its bytes back together.
#include "Container.h"
#include "Gzip.h"
#include "SaveErrors.h"
#include "SlotHeader.h"
#include "WholeFile.h"

#include <algorithm>
#include <optional>

namespace savefile {
namespace {

namespace fs = std::filesystem;

void readHeaderFields(SaveDocument& document)
{
    const HeaderFields fields = ReadHeaderFields(document.SaveHeader.data());
    document.Money = fields.Money;
    document.LocationId = fields.LocationId;
    document.SaveDate = fields.SaveDate;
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

namespace {

// Turns a failed read into the open's outcome; true for a file read whole.
bool readWhole(const WholeFile& file, OpenResult& result)
{
    switch (file.Status) {
    case ReadStatus::NotFound:
        result.status = OpenStatus::NotFound;
        return false;
    case ReadStatus::CannotOpen:
        result.status = OpenStatus::CannotOpen;
        return false;
    case ReadStatus::ReadFailed:
        throw StreamReadError();
    case ReadStatus::Read:
        break;
    }
    return true;
}

// The file read into one buffer and inflated by a separate one; the
// buffer is left in bytes when given.
OpenResult openWhole(const fs::path& path, Bytes* bytes = nullptr)
{
    OpenResult result;
    WholeFile file = ReadWholeFile(path);
    if (!readWhole(file, result))
        return result;
    SaveDocument document = ParseSaveFile(file.Content);
    document.SavePath = path;

    result.status = OpenStatus::Opened;
    result.fingerprint = FingerprintOf(file.Content.data(), file.Content.size(), file.Modified);
    result.document = std::move(document);
    if (bytes != nullptr)
        *bytes = std::move(file.Content);
    return result;
}

} // namespace

OpenResult OpenSaveFile(const fs::path& path, Bytes& file)
{
    return openWhole(path, &file);
}

OpenResult OpenSaveFile(const fs::path& path)
{
    // The file is read behind room for its body, which is inflated into the
    // same buffer: a load holds the body and a little more, not the file and
    // the body at once, and no page is mapped in twice.
    std::optional<std::size_t> room;
    const auto roomBefore = [&room](std::size_t size, std::uint32_t lastWord) -> std::size_t {
        if (size <= SaveHeaderSize)
            return 0;
        room = InPlaceRoom(size - SaveHeaderSize, lastWord);
        return room && *room > SaveHeaderSize ? *room - SaveHeaderSize : 0;
    };
    OpenResult result;
    WholeFile file = ReadWholeFile(path, roomBefore);
    if (!readWhole(file, result))
        return result;
    const std::uint8_t* bytes = file.Content.data() + file.Offset;
    const std::size_t size = file.Content.size() - file.Offset;
    if (size < SaveHeaderSize)
        throw StreamReadError();
    result.fingerprint = FingerprintOf(bytes, size, file.Modified);

    SaveDocument document;
    std::copy_n(bytes, SaveHeaderSize, document.SaveHeader.begin());
    const std::size_t memberStart = file.Offset + SaveHeaderSize;
    switch (room ? GzipDecompressInPlace(file.Content, memberStart) : InPlaceOutcome::NotTried) {
    case InPlaceOutcome::Inflated:
        document.SaveBody = std::move(file.Content);
        break;
    case InPlaceOutcome::NotTried:
        document.SaveBody = GzipDecompress(file.Content.data() + memberStart, file.Content.size() - memberStart);
        break;
    case InPlaceOutcome::Failed:
        // The bytes are spent; the file read again gives the verdict.
        return openWhole(path);
    }
    readHeaderFields(document);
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
