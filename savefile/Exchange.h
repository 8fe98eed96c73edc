// Export and import of a save's inventory and of one member's AoYi list as
// JSON files, so that they can be carried from one save to another. An
// export holds the records by their fields; an import checks every record by
// the rules of the item editor and the AoYi editor, takes those that pass as
// the editors' add commands would make them and lists the others with the
// reason. The command line and the editor share this one implementation.
//
//   {"format": "tamsoril-items", "version": 1, "items": [
//     {"id": 101, "itemName": "...", "count": 1, "soulSlots": 2,
//      "souls": [2001, 2002, 0], "grade": 3, "bonus": 15}, ...]}
//   {"format": "tamsoril-aoyi", "version": 1, "member": 1, "aoyi": [
//     {"id": 1, "skillName": "...", "name": "..."}, ...]}
//
// Members are numbered 1 to 5 in the files, as the member selectors show
// them; the names from the tables ("itemName", "skillName") are there for
// the reader and are not read back.
#pragma once

#include "RecordEdits.h"
#include "SaveDocument.h"

#include "refdata/ReferenceTables.h"
#include "refdata/TableIndex.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace savefile {

inline constexpr std::string_view ItemsFormatName = "tamsoril-items";
inline constexpr std::string_view AoYiFormatName = "tamsoril-aoyi";
constexpr int ExchangeFormatVersion = 1;

inline constexpr std::string_view InfoFormatName = "tamsoril-info";

// One inventory record and one AoYi record as JSON: the export files and the
// command line's "info --json" write their records with these, so that the
// same record reads the same in both. The tables' names ("itemName",
// "skillName") are left out for ids that the tables do not list. A caller
// that writes many records passes the tables' indexes.
nlohmann::ordered_json ItemRecordJson(const ItemData& item, const refdata::ReferenceTables& tables);
nlohmann::ordered_json ItemRecordJson(const ItemData& item, const refdata::TableIndexes& tables);
// Record (0 based) of member's AoYi list.
nlohmann::ordered_json AoYiRecordJson(const SaveDocument& document, int member, std::size_t record,
                                      const refdata::ReferenceTables& tables);
nlohmann::ordered_json AoYiRecordJson(const SaveDocument& document, int member, std::size_t record,
                                      const refdata::TableIndexes& tables);

// The inventory, in record order, as an export file's text (UTF-8).
std::string ExportItems(const SaveDocument& document, const refdata::ReferenceTables& tables);
// The AoYi list of member (0 to 4), in record order, as an export file's
// text. Throws std::out_of_range for another member.
std::string ExportAoYi(const SaveDocument& document, int member, const refdata::ReferenceTables& tables);

// Writes an export file to path as a save is written: a temporary file
// beside it, flushed, then put in its place, so that a failed write leaves
// an earlier file of that name as it was. False when the file system
// refuses.
bool WriteExportFile(const std::filesystem::path& path, const std::string& content);

// Why an export is not written to the file chosen for it. The save and the
// tables are judged by the file system, so that another spelling of their
// path, a symbolic link or a hard link to them counts as them.
enum class ExportRefusal
{
    None,        // nothing is there, an export of ours is, or a folder (which the write refuses)
    IsTheSave,   // the save file that the export is made from
    IsATable,    // one of the table files in use
    NotAnExport, // a file that is no export of ours: not a JSON object of the items or AoYi format,
                 // larger than an import file may be, unreadable, or not a regular file
};

// Whether an export may replace what is at target, given the loaded save's
// path and the table files in use (TableFilesIn).
ExportRefusal CheckExportTarget(const std::filesystem::path& target, const std::filesystem::path& savePath,
                                const std::vector<std::filesystem::path>& tableFiles);
// The three table files of the GameData folder the tables were read from;
// none for an empty path (no tables in use).
std::vector<std::filesystem::path> TableFilesIn(const std::filesystem::path& gameDataFolder);

enum class ExchangeKind
{
    Items,
    AoYi,
};

// Why a whole file is refused: nothing of it is imported.
enum class ExchangeFault
{
    NotJson,            // no JSON text (detail: where the parser stopped)
    NotAnObject,        // JSON, but not an object with the format's fields
    UnknownFormat,      // "format" is missing or names no format of ours (detail: what it says)
    UnsupportedVersion, // "version" is missing or not one this program reads (detail: what it says)
    NoRecordList,       // "items" or "aoyi" is missing or not a list
    BadMember,          // an AoYi file's "member" is missing or not 1 to 5
    TooLarge,           // larger than MaxImportFileBytes (detail: its size in bytes)
    TooDeep,            // nested deeper than MaxImportDepth (detail: the byte where it went past)
    NumberOutOfRange,   // a number that no value can hold, such as 1e400 (detail: the number)
};

// What an import file may be, checked before it is parsed: an export of
// the largest inventory a save can hold stays far below either.
constexpr std::size_t MaxImportFileBytes = 64u * 1024u * 1024u;
constexpr int MaxImportDepth = 16;

class ExchangeError : public std::runtime_error
{
public:
    ExchangeError(ExchangeFault fault, std::string detail = {});
    ExchangeFault fault() const noexcept { return m_fault; }
    // NotJson: the byte at which the parser stopped, from 1; UnknownFormat,
    // UnsupportedVersion: the value found, as JSON ("" when missing).
    const std::string& detail() const noexcept { return m_detail; }

private:
    ExchangeFault m_fault;
    std::string m_detail;
};

// Why one record of a file is not imported.
enum class SkipReason
{
    NotAnObject,     // the entry is no JSON object
    BadId,           // "id" missing or not a whole number 0 to 4294967295
    BadCount,        // "count" missing or not 0 to 999999999, as the count box takes it
    BadSoulSlots,    // "soulSlots" not 0 to 3
    BadSouls,        // "souls" not a list of at most three ids
    NotASoul,        // a soul that is no soul item (ids 2001 to 2499)
    SoulBeyondSlots, // a soul in a slot above the item's soul slots
    BadGrade,        // "grade" not 0 to 6
    BadBonus,        // "bonus" not 0 to 2147483647
    GoodsHeld,       // goods (not equipment) that the inventory holds already
    BadName,         // "name" missing or no text
    NameEmpty,       // an empty AoYi name
    NameTooLong,     // a name the AoYi editor does not take: over seven characters, or its bytes over the length byte
    NameBadCharacter,// a typed name of characters that cannot be typed (ASCII)
    NameHiddenCharacter, // a name with a hidden character, or of combining marks alone (IsHiddenCharacter)
    AoYiHeld,        // an AoYi that the member has already
};

struct SkippedRecord
{
    std::size_t Index = 0;          // its place in the file's list, from 0
    std::optional<std::uint32_t> Id; // when the entry has a valid id
    SkipReason Reason = SkipReason::NotAnObject;
};

// What an import adds, decided before anything is changed.
struct ImportPlan
{
    ExchangeKind Kind = ExchangeKind::Items;
    int Member = -1; // AoYi: the member the list goes to, 0 to 4
    // To append in this order; the items have their Orders, each one above
    // the highest held, as the add command gives them.
    std::vector<ItemData> Items;
    std::vector<AoYiRecord> AoYi;
    std::vector<SkippedRecord> Skipped;

    std::size_t added() const { return Kind == ExchangeKind::Items ? Items.size() : AoYi.size(); }
    // Records in the file: each is added or skipped.
    std::size_t total() const { return added() + Skipped.size(); }
};

// Reads an export file's text and decides what of it goes into document:
// an items file into the inventory, an AoYi file into the AoYi list of
// member (0 to 4), or when member is none, of the member the file names.
// Goods already held are refused, not added to; equipment is added as often
// as it comes; ids the tables do not list are taken as they are, as the
// editor keeps such records. Throws ExchangeError for a file that is refused
// whole, std::out_of_range for a member that is none.
ImportPlan PlanImport(const SaveDocument& document, std::string_view text,
                      const refdata::ReferenceTables& tables, std::optional<int> member = std::nullopt);

// Appends what plan adds to document (for a document that has not changed
// since the plan was made).
void ApplyImport(SaveDocument& document, const ImportPlan& plan);

} // namespace savefile
