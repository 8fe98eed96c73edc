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

// Cuts a stream of bytes into the lines of a table and parses each as it is
// complete, by the rules of SplitLines: a line is held only until its break
// arrives, so that the memory taken follows the entries, never the file.
class TableReader
{
public:
    TableReader(TableKind kind, ReferenceTable& table) : m_kind(kind), m_table(table) { m_table.clear(); }

    // Takes the next bytes of the text; false once the text has ended at a
    // NUL, so that nothing after it need be read.
    bool feed(std::string_view bytes)
    {
        if (m_ended)
            return false;
        if (!m_started) {
            // The byte-order mark is looked for in the first three bytes,
            // however the stream cuts them.
            m_line.append(bytes);
            if (m_line.size() < Utf8Bom.size())
                return true;
            start();
            return !m_ended;
        }
        take(bytes);
        return !m_ended;
    }

    // The text is complete: its last line, if it has no break after it.
    void finish()
    {
        if (!m_started)
            start();
        if (!m_ended && !m_line.empty())
            parse(m_line);
        m_line.clear();
        m_ended = true;
    }

private:
    void start()
    {
        m_started = true;
        std::string first = std::move(m_line);
        m_line.clear();
        std::string_view bytes = first;
        if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom)
            bytes.remove_prefix(Utf8Bom.size());
        take(bytes);
    }

    void take(std::string_view bytes)
    {
        const std::size_t nul = bytes.find('\0');
        if (nul != std::string_view::npos)
            bytes = bytes.substr(0, nul);
        std::size_t pos = 0;
        // A CR at the end of the last bytes and an LF at the start of these
        // are one break.
        if (m_afterCr && !bytes.empty() && bytes[0] == '\n')
            pos = 1;
        m_afterCr = false;
        const std::size_t size = bytes.size();
        // The next LF and CR are each found by a search and searched for
        // again only once passed, as SplitLines does.
        const auto next = [bytes, size](char c, std::size_t from) { return std::min(bytes.find(c, from), size); };
        std::size_t lf = next('\n', pos);
        std::size_t cr = next('\r', pos);
        while (pos < size) {
            if (lf < pos)
                lf = next('\n', pos);
            if (cr < pos)
                cr = next('\r', pos);
            const std::size_t end = std::min(lf, cr);
            if (end == size) {
                m_line.append(bytes.substr(pos));
                break;
            }
            if (m_line.empty()) {
                parse(bytes.substr(pos, end - pos));
            } else {
                m_line.append(bytes.substr(pos, end - pos));
                parse(m_line);
                m_line.clear();
            }
            pos = end + 1;
            if (end == cr) {
                if (pos == size)
                    m_afterCr = true;
                else if (bytes[pos] == '\n')
                    ++pos; // CR LF
            }
        }
        if (nul != std::string_view::npos) {
            // What stays of the line before the NUL is the text's last line.
            if (!m_line.empty())
                parse(m_line);
            m_line.clear();
            m_ended = true;
        }
    }

    void parse(std::string_view line)
    {
        const std::size_t index = m_table.size();
        m_table.emplace_back();
        if (!IsValidUtf8(line))
            throw LineError(TableFault::NotUtf8, index, " is not valid UTF-8 text");
        ParseLine(line, index, m_kind, m_table.back());
    }

    TableKind m_kind;
    ReferenceTable& m_table;
    std::string m_line; // a line whose break has not arrived yet
    bool m_started = false;
    bool m_ended = false;
    bool m_afterCr = false;
};

[[noreturn]] void ThrowTooLarge(const std::filesystem::path& path, std::uintmax_t size, std::uintmax_t limit)
{
    throw TableError("File \"" + DisplayPath(path) + "\" has " + std::to_string(size) +
                         " bytes, more than a table may have (" + std::to_string(limit) + ")",
                     TableFault::TooLarge, path, 0, {}, 0, 0, size);
}

void LoadTable(const std::filesystem::path& path, TableKind kind, ReferenceTable& table, std::uintmax_t limit)
{
    table.clear();
    errno = 0;
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        const int error = errno;
        ThrowFileError(path, OpenFault(path), "open", error);
    }
    // A file known to be too large is refused before any of it is read; the
    // count of the bytes read holds the limit for a file that grows, or
    // whose size the file system does not tell.
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (!sizeError && size > limit)
        ThrowTooLarge(path, size, limit);

    TableReader reader(kind, table);
    std::uintmax_t total = 0;
    std::vector<char> buffer(65536);
    try {
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto count = static_cast<std::size_t>(in.gcount());
            total += count;
            if (total > limit) {
                table.clear();
                ThrowTooLarge(path, total, limit);
            }
            if (!reader.feed({buffer.data(), count}))
                break;
        }
        if (in.bad())
            ThrowFileError(path, TableFault::Unreadable, "read", errno);
        reader.finish();
    } catch (const TableError& error) {
        if (!error.path().empty())
            throw;
        throw TableError("File \"" + DisplayPath(path) + "\", " + error.what(), error.fault(), path,
                         error.line(), error.text(), error.fieldCount(), error.fieldsNeeded());
    }
}

} // namespace

TableError::TableError(const std::string& message, TableFault fault, std::filesystem::path path,
                       std::size_t line, std::string text, std::size_t fieldCount, std::size_t fieldsNeeded,
                       std::uintmax_t fileSize)
    : std::runtime_error(message), m_fault(fault), m_path(std::move(path)), m_line(line),
      m_text(std::move(text)), m_fieldCount(fieldCount), m_fieldsNeeded(fieldsNeeded), m_fileSize(fileSize)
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
    TableReader reader(kind, table);
    reader.feed(bytes);
    reader.finish();
}

void LoadReferenceTables(const std::filesystem::path& gameDataFolder, ReferenceTables& tables,
                         std::uintmax_t maxFileBytes)
{
    tables.ItemInfo.clear();
    tables.MapInfo.clear();
    tables.SkillInfo.clear();
    LoadTable(gameDataFolder / "ItemInfo.dat", TableKind::ItemInfo, tables.ItemInfo, maxFileBytes);
    LoadTable(gameDataFolder / "MapInfo.dat", TableKind::MapInfo, tables.MapInfo, maxFileBytes);
    LoadTable(gameDataFolder / "SkillInfo.dat", TableKind::SkillInfo, tables.SkillInfo, maxFileBytes);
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
