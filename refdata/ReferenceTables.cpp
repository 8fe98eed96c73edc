#include "ReferenceTables.h"

#include "Conversion.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace refdata {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// An error of one line of bytes parsed without a file; LoadTable adds the
// file.
TableError LineError(TableFault fault, std::size_t lineIndex, const std::string& what, std::string text = {},
                     std::size_t fieldCount = 0, std::size_t fieldsNeeded = 0)
{
    const std::size_t line = lineIndex + 1;
    return TableError("line " + std::to_string(line) + what, fault, {}, line, std::move(text), fieldCount,
                      fieldsNeeded);
}

// Reads the fields of one line one at a time, by the rules SplitFields
// describes. A field is a view of the line, except a quoted field with a
// doubled quote, whose text is built in the buffer passed for it.
class FieldReader
{
public:
    explicit FieldReader(std::string_view line) : m_line(line) {}

    // The next field, or false after the last one.
    bool next(std::string_view& field, std::string& buffer)
    {
        if (m_emptyLast) {
            m_emptyLast = false;
            field = {};
            return true;
        }
        const std::size_t size = m_line.size();
        if (m_pos >= size)
            return false;

        if (m_line[m_pos] == '"')
            field = quoted(buffer);
        else {
            const std::size_t end = std::min(m_line.find('|', m_pos), size);
            field = m_line.substr(m_pos, end - m_pos);
            m_pos = end;
        }

        // After a quoted field, text up to the next "|" is a field of its
        // own: reading then goes on at that text without a separator.
        if (m_pos < size && m_line[m_pos] == '|') {
            ++m_pos;
            m_emptyLast = m_pos == size; // a "|" at the end: an empty last field
        }
        return true;
    }

private:
    std::string_view quoted(std::string& buffer)
    {
        const std::size_t size = m_line.size();
        ++m_pos; // the opening quote
        std::size_t start = m_pos;
        std::size_t end = size; // an unclosed field takes the rest of the line
        bool built = false;
        while (m_pos < size) {
            const std::size_t quote = m_line.find('"', m_pos);
            if (quote == std::string_view::npos) {
                m_pos = size;
                break;
            }
            if (quote + 1 < size && m_line[quote + 1] == '"') {
                // A doubled quote stands for one: keep the text up to and
                // including the first of the two.
                if (!built)
                    buffer.clear();
                buffer.append(m_line.substr(start, quote + 1 - start));
                built = true;
                m_pos = quote + 2;
                start = m_pos;
                continue;
            }
            end = quote;
            m_pos = quote + 1; // past the closing quote
            break;
        }
        if (!built)
            return m_line.substr(start, end - start);
        buffer.append(m_line.substr(start, std::min(end, size) - start));
        return buffer;
    }

    std::string_view m_line;
    std::size_t m_pos = 0;
    bool m_emptyLast = false;
};

// Fills entry from the fields of one line; throws TableError at the first
// missing or bad field, after storing the fields taken before it.
void ParseLine(std::string_view line, std::size_t lineIndex, TableKind kind, TableEntry& entry)
{
    const std::size_t needed = kind == TableKind::MapInfo ? 2 : 3;
    // Only the fields an entry takes are read; fields after them are
    // ignored, so the count matters only when it falls short.
    std::array<std::string_view, 3> fields;
    std::array<std::string, 3> buffers;
    std::size_t count = 0;
    FieldReader reader(line);
    while (count < needed && reader.next(fields[count], buffers[count]))
        ++count;

    if (count == 0)
        throw LineError(TableFault::EmptyLine, lineIndex, " is empty");
    const std::optional<std::int32_t> id = TryParseInt32(fields[0]);
    if (!id) {
        // Worded by the conversion's own error, so that a bad id and a bad
        // number typed by the user read alike.
        const ConversionError conversion(fields[0]);
        throw LineError(TableFault::BadId, lineIndex, std::string(": ") + conversion.what(),
                        conversion.text());
    }
    entry.ID = *id;

    auto tooFew = [&] {
        return LineError(TableFault::TooFewFields, lineIndex,
                         " has too few fields (" + std::to_string(count) + " of " + std::to_string(needed) +
                             ")",
                         {}, count, needed);
    };
    if (count < 2)
        throw tooFew();
    entry.Name = fields[1];

    if (kind == TableKind::MapInfo)
        return;
    if (count < 3)
        throw tooFew();
    entry.Description = fields[2];
}

// A file's path as UTF-8 text for a message, whatever the platform's native
// form of paths.
std::string DisplayPath(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

[[noreturn]] void ThrowFileError(const std::filesystem::path& path, TableFault fault, const char* action,
                                 int error)
{
    throw TableError("Cannot " + std::string(action) + " file \"" + DisplayPath(path) +
                         "\": " + (error != 0 ? std::strerror(error) : "unknown error"),
                     fault, path);
}

// Why a file could not be opened. The file system is asked whether the path
// exists, rather than the open's errno read, because a failed open need not
// set errno and the code it sets differs between platforms. A path through
// something that is no folder does not exist either.
TableFault OpenFault(const std::filesystem::path& path)
{
    std::error_code error;
    const bool found = std::filesystem::exists(path, error);
    return !found && !error ? TableFault::Missing : TableFault::Unreadable;
}

std::string FileBytes(const std::filesystem::path& path)
{
    errno = 0;
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        const int error = errno;
        ThrowFileError(path, OpenFault(path), "open", error);
    }

    // Reserving the file's size spares the copies of a growing string; the
    // reads below still decide what the bytes are.
    std::string bytes;
    std::error_code sizeError;
    const std::uintmax_t expected = std::filesystem::file_size(path, sizeError);
    if (!sizeError)
        bytes.reserve(static_cast<std::size_t>(expected));
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        ThrowFileError(path, TableFault::Unreadable, "read", errno);
    return bytes;
}

void LoadTable(const std::filesystem::path& path, TableKind kind, ReferenceTable& table)
{
    table.clear();
    const std::string bytes = FileBytes(path);
    try {
        ParseTable(bytes, kind, table);
    } catch (const TableError& error) {
        throw TableError("File \"" + DisplayPath(path) + "\", " + error.what(), error.fault(), path,
                         error.line(), error.text(), error.fieldCount(), error.fieldsNeeded());
    }
}

} // namespace

TableError::TableError(const std::string& message, TableFault fault, std::filesystem::path path,
                       std::size_t line, std::string text, std::size_t fieldCount, std::size_t fieldsNeeded)
    : std::runtime_error(message), m_fault(fault), m_path(std::move(path)), m_line(line),
      m_text(std::move(text)), m_fieldCount(fieldCount), m_fieldsNeeded(fieldsNeeded)
{
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    text = text.substr(0, text.find('\0'));

    // The next LF and the next CR are each found by a search, far faster than
    // a look at every byte, and searched for again only once passed, so that
    // a text of one kind of break is read once for the other.
    const std::size_t size = text.size();
    const auto next = [text, size](char c, std::size_t from) { return std::min(text.find(c, from), size); };
    std::vector<std::string_view> lines;
    std::size_t lf = next('\n', 0);
    std::size_t cr = next('\r', 0);
    std::size_t start = 0;
    while (start < size) {
        if (lf < start)
            lf = next('\n', start);
        if (cr < start)
            cr = next('\r', start);
        const std::size_t end = std::min(lf, cr);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (end == cr && lf == start)
            ++start; // CR LF
    }
    return lines;
}

std::vector<std::string> SplitFields(std::string_view line)
{
    std::vector<std::string> fields;
    FieldReader reader(line);
    std::string_view field;
    std::string buffer;
    while (reader.next(field, buffer))
        fields.emplace_back(field);
    return fields;
}

void ParseTable(std::string_view bytes, TableKind kind, ReferenceTable& table)
{
    table.clear();
    if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom)
        bytes.remove_prefix(Utf8Bom.size());
    // Line breaks and NUL are ASCII, so no UTF-8 sequence spans two lines:
    // a text that is valid throughout needs no check per line, and in one
    // that is not, the first line that is not valid is the one named.
    const bool valid = IsValidUtf8(bytes);

    const std::vector<std::string_view> lines = SplitLines(bytes);
    table.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!valid && !IsValidUtf8(lines[i]))
            throw LineError(TableFault::NotUtf8, i, " is not valid UTF-8 text");
        ParseLine(lines[i], i, kind, table[i]);
    }
}

void LoadReferenceTables(const std::filesystem::path& gameDataFolder, ReferenceTables& tables)
{
    tables.ItemInfo.clear();
    tables.MapInfo.clear();
    tables.SkillInfo.clear();
    LoadTable(gameDataFolder / "ItemInfo.dat", TableKind::ItemInfo, tables.ItemInfo);
    LoadTable(gameDataFolder / "MapInfo.dat", TableKind::MapInfo, tables.MapInfo);
    LoadTable(gameDataFolder / "SkillInfo.dat", TableKind::SkillInfo, tables.SkillInfo);
}

const TableEntry* FindEntry(const ReferenceTable& table, std::int32_t id)
{
    for (const TableEntry& entry : table) {
        if (entry.ID == id)
            return &entry;
    }
    return nullptr;
}

const TableEntry* FindEntryForRecordId(const ReferenceTable& table, std::uint32_t id)
{
    for (const TableEntry& entry : table) {
        if (entry.ID >= 0 && static_cast<std::uint32_t>(entry.ID) == id)
            return &entry;
    }
    return nullptr;
}

} // namespace refdata
