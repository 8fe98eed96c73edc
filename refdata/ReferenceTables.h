// The game's name tables ItemInfo, MapInfo and SkillInfo, read once at
// start-up from the GameData folder, and lookup of their entries.
#pragma once

#include "Utf8.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace refdata {

// One line of a table file. MapInfo entries have no description.
struct TableEntry
{
    std::int32_t ID = 0;
    std::string Name;        // UTF-8, exactly as in the file
    std::string Description; // UTF-8, exactly as in the file

    friend bool operator==(const TableEntry&, const TableEntry&) = default;
};

using ReferenceTable = std::vector<TableEntry>;

struct ReferenceTables
{
    ReferenceTable ItemInfo;
    ReferenceTable MapInfo;
    ReferenceTable SkillInfo;
};

// What is wrong with a table file.
enum class TableFault
{
    Missing,     // the file does not exist
    Unreadable,  // the file exists but cannot be opened or read (a folder, no access)
    EmptyLine,   // a line holds nothing
    BadId,       // a line's first field is no integer
    TooFewFields, // a line holds fewer fields than its table's entries take
    NotUtf8,      // a line's bytes are not valid UTF-8
    TooLarge      // the file is larger than a table file may be
};

// The largest table file that is read; a larger one is refused before its
// bytes are read. The game's own tables take a few hundred KiB.
constexpr std::uintmax_t MaxTableFileBytes = std::uintmax_t{64} << 20;

// A table file that cannot be read or holds a bad line. what() says in English
// which file and what is wrong; the accessors give the same facts to callers
// that word the message themselves.
class TableError : public std::runtime_error
{
public:
    // Made by the table reader, which words the message.
    TableError(const std::string& message, TableFault fault, std::filesystem::path path, std::size_t line = 0,
               std::string text = {}, std::size_t fieldCount = 0, std::size_t fieldsNeeded = 0,
               std::uintmax_t fileSize = 0);

    TableFault fault() const noexcept { return m_fault; }
    // The file; empty for bytes parsed without a file.
    const std::filesystem::path& path() const noexcept { return m_path; }
    // The bad line, counted from 1; 0 when the file itself cannot be read.
    std::size_t line() const noexcept { return m_line; }
    // For BadId, the first field's text; empty otherwise.
    const std::string& text() const noexcept { return m_text; }
    // For TooFewFields, the fields the line holds and those its table takes;
    // 0 otherwise.
    std::size_t fieldCount() const noexcept { return m_fieldCount; }
    std::size_t fieldsNeeded() const noexcept { return m_fieldsNeeded; }
    // For TooLarge, the file's size in bytes (at least as many as were
    // found); 0 otherwise.
    std::uintmax_t fileSize() const noexcept { return m_fileSize; }

private:
    TableFault m_fault;
    std::filesystem::path m_path;
    std::size_t m_line;
    std::string m_text;
    std::size_t m_fieldCount;
    std::size_t m_fieldsNeeded;
    std::uintmax_t m_fileSize;
};

enum class TableKind
{
    ItemInfo, // id|name|description
    MapInfo,  // id|name
    SkillInfo // id|name|description
};

// Parses the bytes of one table file into table. On a bad line throws
// TableError, its path() empty; the table then holds one entry per line up
// to the bad line, the bad line's entry last, holding the fields taken
// before the error; the lines after it are not read. A line whose bytes are
// not valid UTF-8 is a bad line, its entry left with the id 0 and empty
// texts.
void ParseTable(std::string_view bytes, TableKind kind, ReferenceTable& table);

// Loads ItemInfo.dat, MapInfo.dat and SkillInfo.dat from gameDataFolder, in
// this order, each read as a stream of lines as ParseTable reads its bytes.
// The first failure throws TableError, its path() the failing file; the
// tables after the failing one stay empty. A file larger than maxFileBytes
// is refused (TooLarge) before its bytes are read, its table left empty.
void LoadReferenceTables(const std::filesystem::path& gameDataFolder, ReferenceTables& tables,
                         std::uintmax_t maxFileBytes = MaxTableFileBytes);

// The first entry whose id equals the given one, or nullptr.
const TableEntry* FindEntry(const ReferenceTable& table, std::int32_t id);
// The same for an id read from a save record (unsigned): a negative table id
// never matches.
const TableEntry* FindEntryForRecordId(const ReferenceTable& table, std::uint32_t id);

// Steps of ParseTable, also usable on their own.


// The lines of a text: a line ends at CR LF, a lone CR or a lone LF; a break
// at the very end does not start another line; a NUL character ends the text.
std::vector<std::string_view> SplitLines(std::string_view text);

// The fields of a line, separated by "|", nothing trimmed; an empty line has
// no fields. A field that begins with a double quote is quoted: it ends at the
// next double quote that is not doubled, a doubled one stands for one, and a
// "|" inside belongs to it; text after the closing quote up to the next "|" is
// a field of its own. An unclosed quoted field takes the rest of the line.
std::vector<std::string> SplitFields(std::string_view line);

} // namespace refdata
