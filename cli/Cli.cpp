// The commands of tamsoril-cli.
#include "cli/Cli.h"
#include "cli/ShownText.h"
#include "cli/Texts.h"

#include "refdata/BuiltinTables.h"
#include "refdata/GameDataFolder.h"
#include "refdata/ReferenceTables.h"
#include "refdata/TableIndex.h"
#include "savefile/Exchange.h"
#include "savefile/FieldRules.h"
#include "savefile/Languages.h"
#include "savefile/RecordEdits.h"
#include "savefile/SaveDiff.h"
#include "savefile/SaveCheck.h"
#include "savefile/SaveErrors.h"
#include "savefile/Session.h"
#include "savefile/SlotHeader.h"
#include "savefile/WholeFile.h"
#include "savefile/WriteBack.h"

#include <nlohmann/json.hpp>

#include <array>
#include <ctime>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <variant>

namespace cli {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using savefile::SaveDocument;

// A text with "%1" to "%9" replaced by the values, their hidden characters
// escaped; a refused value is passed as QuotedValue.
std::string fill(std::string_view pattern, std::initializer_list<FilledValue> values)
{
    return FillText(pattern, values, text::QuotedLengthNote);
}

// Takes an unsigned 64-bit number, so signed values need care: -1 passed here would come out as
// 18446744073709551615. The money is printed with std::to_string for that reason, and slots held
// as int are cast before 1 is added.
std::string str(std::uint64_t value)
{
    return std::to_string(value);
}

// Shows the low eight bits as two digits, high half first: for 7 the halves are 0 and 7, giving
// "0x07"; for 0x1F they are 1 and 15, giving "0x1F". Higher bits are masked away.
std::string hexByte(std::uint64_t value)
{
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[(value >> 4) & 0xF] + digits[value & 0xF];
}

// Indents by two spaces and leaves non-ASCII text as it is. The replace handler matters because
// names come from a save file: with the library's default handler, a string that is not valid
// UTF-8 would make dump throw, whereas here the bad bytes become replacement characters.
std::string dumped(const Json& json)
{
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

// The command line of one command: its positional arguments and options.
struct Arguments
{
    // The first word of the command line. After parse it is a key of commandOptions, which
    // runCommand relies on when it picks the handler.
    std::string command;
    // In the order given. The commands read the save's path from the first place; what may follow
    // it differs by command, so each checks the count itself.
    std::vector<std::string> positional;
    std::map<std::string, std::string> options; // a flag maps to ""
};

// A command line that does not fit the command's form. It is a type of its own so that runCommand
// can answer it with the Usage status; a problem found in a file or a value travels as Failure
// instead.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An error already worded for the user, with its exit status.
class Failure : public std::runtime_error
{
public:
    // The message must be complete and already in the chosen language, because runCommand prints
    // it behind the error prefix without adding anything.
    Failure(ExitStatus status, const std::string& message) : std::runtime_error(message), m_status(status) {}
    ExitStatus status() const { return m_status; }

private:
    ExitStatus m_status;
};

// Options each command takes; true: it takes a value.
const std::map<std::string, std::map<std::string, bool>>& commandOptions()
{
    // Built on the first call and then kept. The outer keys double as the list of known commands:
    // parse refuses a word that is not among them. A new command therefore needs a row here and a
    // branch in runCommand, whose last line takes whatever is left to be an import.
    static const std::map<std::string, std::map<std::string, bool>> options = {
        {"info", {{"--json", false}, {"--gamedata", true}}},
        {"check", {{"--json", false}, {"--strict", false}, {"--gamedata", true}}},
        {"diff", {{"--json", false}, {"--gamedata", true}}},
        {"set", {{"--dry-run", false}}},
        {"export", {{"--items", false}, {"--aoyi", true}, {"-o", true}, {"--force", false}, {"--gamedata", true}}},
        {"import", {{"--member", true}, {"--dry-run", false}, {"--gamedata", true}}},
    };
    return options;
}

// Splits the words after the command into positional arguments and options, using the command's
// row in commandOptions to tell a flag from an option with a value. Options may stand before,
// between or after the positional arguments.
Arguments parse(const std::vector<std::string>& arguments)
{
    Arguments parsed;
    // Needs at least one argument; runCommand has turned away an empty list before it calls this.
    parsed.command = arguments.front();
    const auto known = commandOptions().find(parsed.command);
    if (known == commandOptions().end())
        throw UsageError(fill(text::UnknownCommand, {QuotedValue(parsed.command)}));
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" and an empty argument count as positional. Whatever else starts with a dash
        // must be an option of this command, so a file whose name starts with a dash has to be
        // given as "./-name".
        if (argument.size() < 2 || argument[0] != '-') {
            parsed.positional.push_back(argument);
            continue;
        }
        const auto option = known->second.find(argument);
        if (option == known->second.end())
            throw UsageError(fill(text::UnknownOption, {parsed.command, QuotedValue(argument)}));
        std::string value;
        if (option->second) {
            if (i + 1 >= arguments.size())
                throw UsageError(fill(text::OptionNeedsValue, {argument}));
            // The next word is consumed unseen, even when it starts with a dash, and the loop goes
            // on behind it. With "-o out.json save", i moves from "-o" to "out.json", and "save"
            // is the next word examined.
            value = arguments[++i];
        }
        // An option given twice keeps its last value. A flag is stored with an empty value, so its
        // presence has to be tested with has, not by looking at the value.
        parsed.options[argument] = value;
    }
    return parsed;
}

bool has(const Arguments& arguments, const char* option)
{
    return arguments.options.count(option) != 0;
}

// Both bounds are inclusive: 1, 1 asks for exactly one argument.
void requirePositional(const Arguments& arguments, std::size_t least, std::size_t most)
{
    if (arguments.positional.size() < least || arguments.positional.size() > most)
        throw UsageError(fill(text::WrongArgumentCount, {arguments.command}));
}

// A member number as the user gives it, 1 to 5, as a slot 0 to 4.
int memberSlot(const std::string& number)
{
    // The length test comes first, so "12" is refused rather than read as 1, and an empty text is
    // never indexed. For "3" the result is '3' - '1' = 2, the index used for Roles, RoleNames and
    // AoYiHeads.
    if (number.size() == 1 && number[0] >= '1' && number[0] <= '5')
        return number[0] - '1';
    throw UsageError(fill(text::BadMemberNumber, {QuotedValue(number)}));
}

std::string shownPath(const fs::path& path)
{
    return Utf8FromPath(path);
}

bool isFolder(const fs::path& path)
{
    // With an error code, is_directory answers false instead of throwing when the path cannot be
    // examined. The callers mostly use this to choose between two messages, where an exception
    // would hide the first problem.
    std::error_code error;
    return fs::is_directory(path, error);
}

// ---- Loading

std::string explainedSaveError(std::string_view message)
{
    // The core's message is the key and must match a row exactly. A message reworded in the core
    // without its row here falls through to the general sentence, which is why the callers pass
    // the raw message along beside this one.
    for (const text::CoreErrorText& row : text::CoreErrorTexts) {
        if (row.Error == message)
            return std::string(row.Sentence);
    }
    return std::string(text::UnknownCoreError);
}

// Opens the save at path in session (keeping the file's bytes in file when
// given), or fails with the sentence that says why not.
void openSave(savefile::Session& session, const fs::path& path, savefile::Bytes* file = nullptr)
{
    // Returns normally only for Opened; the other outcomes leave as a Failure with the CannotLoad
    // status. That is why the commands dereference session.document() right after this call
    // without testing it.
    const savefile::SessionOutcome outcome = file != nullptr ? session.open(path, *file) : session.open(path);
    const std::string shown = shownPath(path);
    switch (outcome.Status) {
    case savefile::SessionStatus::Opened:
        return;
    case savefile::SessionStatus::NotFound:
        throw Failure(CannotLoad, fill(text::SaveMissing, {shown}));
    case savefile::SessionStatus::CannotOpen:
        throw Failure(CannotLoad, fill(isFolder(path) ? text::SaveIsFolder : text::SaveCannotOpen, {shown}));
    case savefile::SessionStatus::MalformedBody:
        throw Failure(CannotLoad, fill(text::SaveMalformed, {shown}));
    default:
        break;
    }
    // Reached by each status without a case above. It shows the explained sentence together with
    // the raw message, so that an error unknown to the texts can still be told apart.
    throw Failure(CannotLoad, fill(text::SaveRaised, {shown, explainedSaveError(outcome.Message), outcome.Message}));
}

// ---- Reference tables

std::string tableErrorText(const refdata::TableError& error)
{
    // The line number goes out as the error holds it, with no 1 added, unlike the indexes of items
    // and members elsewhere.
    const std::string file = shownPath(error.path());
    switch (error.fault()) {
    case refdata::TableFault::Missing:
        return fill(text::TableMissing, {file});
    case refdata::TableFault::Unreadable:
        return fill(text::TableUnreadable, {file});
    case refdata::TableFault::EmptyLine:
        return fill(text::TableEmptyLine, {file, str(error.line())});
    case refdata::TableFault::BadId:
        return fill(text::TableBadId, {file, str(error.line()), QuotedValue(error.text())});
    case refdata::TableFault::TooFewFields:
        return fill(text::TableTooFewFields,
                    {file, str(error.line()), str(error.fieldCount()), str(error.fieldsNeeded())});
    case refdata::TableFault::NotUtf8:
        return fill(text::TableNotUtf8, {file, str(error.line())});
    case refdata::TableFault::TooLarge:
        return fill(text::TableTooLarge, {file, str(error.fileSize())});
    }
    // For a fault that has no case above, the exception's own wording is used, so a new TableFault
    // still yields a message, though not a translated one.
    return error.what();
}

// The tables folder that --gamedata names: a game folder with a complete
// GameData, or a folder that holds the three tables itself, as the editor's
// choice of a game folder takes it. Anything else is refused, naming every
// table file it lacks.
fs::path namedTablesFolder(const fs::path& named)
{
    // Something that exists but is no folder gets a different sentence from something that does
    // not exist. The error code keeps exists from throwing; if the check itself fails, the answer
    // is false and the second sentence is used.
    if (!isFolder(named)) {
        std::error_code error;
        throw Failure(BadInput, fill(fs::exists(named, error) ? text::GameDataIsFile : text::GameDataNotFolder,
                                     {shownPath(named)}));
    }
    if (const std::optional<fs::path> tables = refdata::GameDataOfGameFolder(named))
        return *tables;
    // From here on the folder is known to be incomplete. The refusal names the place where the
    // tables were looked for, which need not be the folder the user typed.
    const fs::path place = refdata::TablesPlaceOfGameFolder(named);
    std::string missing;
    for (const std::string_view file : refdata::MissingGameDataFiles(place)) {
        if (!missing.empty())
            missing += text::ListSeparator;
        missing += file;
    }
    throw Failure(BadInput, fill(text::GameDataIncomplete, {shownPath(place), missing}));
}

// The tables from --gamedata, which must be read whole, or else from where
// the editor finds those of the save at savePath, where a fault or finding
// none is a warning: the names it would give are then shown as unknown.
// folderUsed, when given, receives the folder they were read from (left
// empty when none was found).
refdata::ReferenceTables loadTables(const Arguments& arguments, const fs::path& savePath, std::ostream& err,
                                    fs::path* folderUsed = nullptr)
{
    // Starts out empty and is passed back even when nothing could be read, so the commands go on
    // in the same way with or without tables, and the name lookups fall back to their "unknown"
    // texts.
    refdata::ReferenceTables tables;
    const auto given = arguments.options.find("--gamedata");
    fs::path folder;
    // A folder named by the user replaces the search: when it is wrong, namedTablesFolder throws,
    // and the editor's places are not tried instead.
    if (given != arguments.options.end()) {
        folder = namedTablesFolder(PathFromUtf8(given->second));
    } else if (const std::optional<fs::path> found = FindEditorGameData(savePath)) {
        folder = *found;
    } else {
        // Lists the places that were searched, so the user can see where the tables would have
        // been found.
        std::string places;
        for (const fs::path& place : EditorGameDataPlaces(savePath)) {
            if (!places.empty())
                places += text::ListSeparator;
            places += shownPath(place);
        }
        // Warnings go to err, which keeps out clean for a reader that parses the output of --json
        // or an export written to standard output.
        err << text::WarningPrefix << fill(text::TablesNotFound, {places}) << '\n';
        return tables;
    }
    // Set before the load, so the caller learns the folder even when a table in it turns out
    // faulty. runExport needs it to recognise the table files as targets it should refuse.
    if (folderUsed != nullptr)
        *folderUsed = folder;
    try {
        refdata::LoadReferenceTables(folder, tables);
    } catch (const refdata::TableError& error) {
        // The same fault has two weights: it ends the command when the user chose the folder, and
        // is only a warning when the folder was found by searching.
        if (given != arguments.options.end())
            throw Failure(BadInput, tableErrorText(error));
        err << text::WarningPrefix << tableErrorText(error) << ' ' << text::TablesIncomplete << '\n';
    }
    return tables;
}

std::string itemName(const refdata::TableIndexes& tables, std::uint32_t id)
{
    // Items and skills are looked up by the id as a record holds it, through findForRecordId,
    // while locations go through plain find. The two lookups are not interchangeable here. No
    // entry gives a null pointer, hence the fallback text.
    const refdata::TableEntry* entry = tables.ItemInfo.findForRecordId(id);
    return entry ? entry->Name : std::string(text::UnknownItem);
}

std::string skillName(const refdata::TableIndexes& tables, std::uint32_t id)
{
    const refdata::TableEntry* entry = tables.SkillInfo.findForRecordId(id);
    return entry ? entry->Name : std::string(text::UnknownAoYi);
}

std::string gradeName(std::uint32_t grade)
{
    // The grade comes straight from the save and may lie beyond the known names. The bound is
    // tested before indexing, and such a grade is shown as its number.
    return grade < refdata::GradeNames.size() ? std::string(refdata::GradeNames[grade]) : str(grade);
}

std::string_view fieldCaption(std::string_view field)
{
    // An unknown field name is returned unchanged. The result is a view, so in that case it points
    // into the caller's text and must not outlive it.
    const savefile::RoleFieldRule* rule = savefile::FindRoleField(field);
    return rule ? std::string_view(rule->Caption) : field;
}

std::uint32_t fieldValue(const savefile::RoleData& role, const savefile::RoleFieldRule& field)
{
    // Number fields are read through RoleField; the other kinds, ReadOnly among them, go through
    // RoleFlag. runSet makes the same split when it writes, so the two have to be changed
    // together.
    if (field.FieldKind == savefile::RoleFieldRule::Kind::Number)
        return savefile::RoleField(role, field.Offset);
    return savefile::RoleFlag(role, field.Offset);
}

// ---- info

Json infoJson(const SaveDocument& document, const refdata::TableIndexes& tables)
{
    // Json is the ordered variant, so keys are printed in the order they are assigned here. Moving
    // an assignment changes the output.
    Json json;
    json["format"] = savefile::InfoFormatName;
    json["version"] = savefile::ExchangeFormatVersion;
    json["save"] = shownPath(document.SavePath);
    json["money"] = document.Money;
    Json location;
    location["id"] = document.LocationId;
    // An unknown location keeps its "name" key with a null value, so a reader finds the same keys
    // whether or not the tables were available.
    if (const refdata::TableEntry* map = tables.MapInfo.find(document.LocationId))
        location["name"] = map->Name;
    else
        location["name"] = nullptr;
    json["location"] = location;
    json["date"] = document.SaveDate;
    // Made an array explicitly because a default Json prints as null; a list that gets no entries
    // must still print as []. The same holds for the other lists built this way.
    Json members = Json::array();
    for (int m = 0; m < savefile::PartySize; ++m) {
        Json member;
        // Members are numbered from 1 in the output, as in the --member option and in
        // "member.1.name", while the arrays are indexed from 0.
        member["member"] = m + 1;
        member["name"] = document.RoleNames[m];
        Json fields;
        // The rules table decides which fields appear and in what order, here as well as in
        // infoText, so a field added to it shows up in both outputs.
        for (const savefile::RoleFieldRule& field : savefile::RoleFieldRules())
            fields[std::string(field.Name)] = fieldValue(document.Roles[m], field);
        member["fields"] = fields;
        Json aoYi = Json::array();
        for (std::size_t i = 0; i < document.AoYiHeads[m].size(); ++i)
            aoYi.push_back(savefile::AoYiRecordJson(document, m, i, tables));
        member["aoyi"] = aoYi;
        members.push_back(member);
    }
    json["members"] = members;
    json["nextOrder"] = document.NextOrder;
    Json items = Json::array();
    for (const savefile::ItemData& item : document.Items)
        items.push_back(savefile::ItemRecordJson(item, tables));
    json["items"] = items;
    return json;
}

void infoText(const SaveDocument& document, const refdata::TableIndexes& tables, std::ostream& out)
{
    out << fill(text::InfoSave, {shownPath(document.SavePath)}) << '\n';
    // Money is signed and so bypasses str, which would print a negative amount as a huge positive
    // one.
    out << fill(text::InfoMoney, {std::to_string(document.Money)}) << '\n';
    const refdata::TableEntry* map = tables.MapInfo.find(document.LocationId);
    out << fill(text::InfoLocation,
                {std::to_string(document.LocationId), map ? map->Name : std::string(text::UnknownLocation)})
        << '\n';
    out << fill(text::InfoDate, {savefile::SaveDateText(document.SaveDate)}) << '\n';
    // Prints the parties' fields first, then the items, then the AoYi lists in a second pass over
    // the members, so this order differs from the JSON, which nests the AoYi records within each
    // member.
    for (int m = 0; m < savefile::PartySize; ++m) {
        out << '\n' << fill(text::InfoMember, {str(m + 1), document.RoleNames[m]}) << '\n';
        for (const savefile::RoleFieldRule& field : savefile::RoleFieldRules())
            out << fill(text::InfoField, {std::string(field.Name), std::string(fieldCaption(field.Name)),
                                          str(fieldValue(document.Roles[m], field))})
                << '\n';
    }
    out << '\n' << fill(text::InfoItems, {str(document.Items.size())}) << '\n';
    for (std::size_t i = 0; i < document.Items.size(); ++i) {
        const savefile::ItemData& item = document.Items[i];
        // Joins the three soul places, keeping the empty ones so that the position tells which is
        // which. For soulA 0, soulB 12 and soulC 0 the parts are the "no soul" text, "12 " with
        // the name from the item table, and the "no soul" text again.
        std::string souls;
        for (const std::uint32_t soul : {item.soulA, item.soulB, item.soulC}) {
            if (!souls.empty())
                souls += text::SoulSeparator;
            souls += soul == 0 ? std::string(text::NoSoul) : str(soul) + " " + itemName(tables, soul);
        }
        out << fill(text::InfoItem, {str(i + 1), str(item.ID), itemName(tables, item.ID), str(item.Count),
                                     str(item.SoulCount), souls, gradeName(item.QHGrade), str(item.QHNum),
                                     str(item.Order)})
            << '\n';
    }
    out << fill(text::InfoNextOrder, {str(document.NextOrder)}) << '\n';
    for (int m = 0; m < savefile::PartySize; ++m) {
        // AoYiHeads[m] and AoYiNames[m] run in parallel: entry i of one belongs to entry i of the
        // other, so code that adds or removes an entry must do so in both.
        const auto& heads = document.AoYiHeads[m];
        out << '\n' << fill(text::InfoAoYi, {str(m + 1), str(heads.size())}) << '\n';
        for (std::size_t i = 0; i < heads.size(); ++i)
            out << fill(text::InfoAoYiEntry, {str(i + 1), str(heads[i].ID), skillName(tables, heads[i].ID),
                                              document.AoYiNames[m][i]})
                << '\n';
    }
}

int runInfo(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    requirePositional(arguments, 1, 1);
    savefile::Session session;
    // The save is loaded before the tables because the search for tables starts from its path, and
    // a save that does not load should end the command without a warning about tables first.
    openSave(session, PathFromUtf8(arguments.positional[0]));
    const refdata::ReferenceTables tables = loadTables(arguments, PathFromUtf8(arguments.positional[0]), err);
    const refdata::TableIndexes indexes(tables);
    // Both forms read the same document and indexes; only the layout differs. Warnings from
    // loadTables have already gone to err.
    if (has(arguments, "--json"))
        out << dumped(infoJson(*session.document(), indexes)) << '\n';
    else
        infoText(*session.document(), indexes, out);
    return Success;
}

// ---- check

std::string_view rebuildFaultText(savefile::RebuildFault fault)
{
    // Finds the row whose Fault member equals the given fault; the pointer to member tells RowOf
    // which column to compare. The other fault tables are read in the same way, so a new fault
    // needs a row in its table.
    return text::RowOf(text::RebuildFaultTexts, &text::RebuildFaultText::Fault, fault).Text;
}

std::string differenceText(const savefile::WriteBackDifference& difference)
{
    using Kind = savefile::WriteBackDifference::Kind;
    // Which of Index, Member, Offset, Before and After carry meaning depends on the kind, and the
    // cases show which. Rows and members are counted from 1 in the sentences: Index 4 is shown as
    // 5.
    switch (difference.What) {
    case Kind::ItemOrderRaised:
        return fill(text::CheckOrderRaised, {str(difference.Index + 1), str(difference.Before), str(difference.After)});
    case Kind::NextOrderRecomputed:
        return fill(text::CheckNextOrder, {str(difference.Before), str(difference.After)});
    case Kind::AoYiEndByte:
        // Member is signed because a negative value stands for "no member", so it is widened to
        // unsigned before 1 is added. This kind is expected to come with a member set.
        return fill(text::CheckAoYiEnd,
                    {str(static_cast<std::uint64_t>(difference.Member) + 1), str(difference.Index + 1),
                     hexByte(difference.Before)});
    case Kind::OtherBodyBytes:
        return fill(text::CheckOtherBytes, {str(difference.Offset), str(difference.Before), str(difference.After)});
    case Kind::GzipHeader:
        return std::string(text::CheckGzipHeader);
    case Kind::Compression:
        return std::string(text::CheckCompression);
    case Kind::BytesAfterMember:
        return fill(text::CheckAfterMember, {str(difference.Before)});
    }
    return {};
}

const char* differenceName(savefile::WriteBackDifference::Kind kind)
{
    using Kind = savefile::WriteBackDifference::Kind;
    // These strings are the "kind" values that readers of the JSON match on, so they stay the same
    // in every language. The switch has no default, which lets a compiler with that warning
    // enabled point out a kind that was added without a name.
    switch (kind) {
    case Kind::ItemOrderRaised:
        return "itemOrderRaised";
    case Kind::NextOrderRecomputed:
        return "nextOrderRecomputed";
    case Kind::AoYiEndByte:
        return "aoyiEndByte";
    case Kind::OtherBodyBytes:
        return "otherBodyBytes";
    case Kind::GzipHeader:
        return "gzipHeader";
    case Kind::Compression:
        return "compression";
    case Kind::BytesAfterMember:
        return "bytesAfterMember";
    }
    return "";
}

const char* warningName(savefile::WarningKind kind)
{
    using Kind = savefile::WarningKind;
    // Fixed identifiers for the JSON, separate from the translated sentence that warningText
    // builds for the same warning.
    switch (kind) {
    case Kind::PoolAboveMaximum:
        return "poolAboveMaximum";
    case Kind::ZeroCount:
        return "zeroCount";
    case Kind::SoulBeyondSlots:
        return "soulBeyondSlots";
    case Kind::HiddenRoleName:
        return "hiddenRoleName";
    case Kind::HiddenAoYiName:
        return "hiddenAoYiName";
    case Kind::UnknownItem:
        return "unknownItem";
    case Kind::UnknownAoYi:
        return "unknownAoYi";
    case Kind::AoYiTwice:
        return "aoyiTwice";
    }
    return "";
}

// A warning's sentence, its values from the save escaped as every value is.
std::string warningText(const savefile::SaveWarning& warning)
{
    // Both the values and the sentence are taken in the language that Run has set, so a warning
    // does not mix two languages.
    const savefile::Language language = savefile::TextLanguage();
    std::vector<FilledValue> values;
    for (const savefile::WarningValue& value : warning.Values)
        values.emplace_back(std::string(value.in(language)));
    // At most nine values, as every sentence has.
    values.resize(9, FilledValue(""));
    // The values are written out one by one because fill takes an initializer list, whose length
    // is fixed when compiling. The resize above makes the nine indexes valid: a warning with two
    // values gets seven empty ones behind them, for places its sentence does not use.
    return fill(warning.Sentence->in(language), {values[0], values[1], values[2], values[3], values[4],
                                                 values[5], values[6], values[7], values[8]});
}

Json warningJson(const savefile::SaveWarning& warning)
{
    Json entry;
    entry["kind"] = warningName(warning.Kind);
    const savefile::WarningPlace& place = warning.Place;
    // A key is written only where it applies: a negative Member means the warning belongs to no
    // member, and Row is read only for the two pages that have rows. A warning on the first item
    // gets "item": 1 from Row 0.
    if (place.Member >= 0)
        entry["member"] = place.Member + 1;
    if (place.Where == savefile::WarningPlace::Page::Items)
        entry["item"] = place.Row + 1;
    if (place.Where == savefile::WarningPlace::Page::AoYi)
        entry["aoyi"] = place.Row + 1;
    if (place.Field != nullptr)
        entry["field"] = std::string(place.Field->Name);
    entry["text"] = warningText(warning);
    return entry;
}

void printWarnings(const std::vector<savefile::SaveWarning>& warnings, std::ostream& out)
{
    // With nothing to report, one plain line takes the place of the heading with its count.
    if (warnings.empty()) {
        out << text::CheckNoWarnings << '\n';
        return;
    }
    out << fill(text::CheckWarnings, {str(warnings.size())}) << '\n';
    for (const savefile::SaveWarning& warning : warnings)
        out << fill(text::CheckWarningLine, {warningText(warning)}) << '\n';
}

int runCheck(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    requirePositional(arguments, 1, 1);
    savefile::Session session;
    savefile::Bytes file;
    const fs::path savePath = PathFromUtf8(arguments.positional[0]);
    // The file's raw bytes are kept next to the parsed document because CheckWriteBack needs both:
    // it sets the bytes that were read against what the document would be written as.
    openSave(session, savePath, &file);
    const bool json = has(arguments, "--json");
    // The suspicious values come after the verdict on writing back, whatever
    // it is; they change the exit status only when asked to.
    const refdata::ReferenceTables tables = loadTables(arguments, savePath, err);
    const std::vector<savefile::SaveWarning> warnings = savefile::CheckSave(*session.document(), tables);
    // Raises Success to Differs when --strict is given and there is at least one warning. A status
    // that is already Differs passes through, so warnings can make the result worse but not
    // better.
    const auto withWarnings = [&](int status) {
        return status == Success && has(arguments, "--strict") && !warnings.empty() ? Differs : status;
    };
    // Built before the check on writing back, because both JSON results below, the failed rebuild
    // and the ordinary one, carry the same list.
    Json warningList = Json::array();
    for (const savefile::SaveWarning& warning : warnings)
        warningList.push_back(warningJson(warning));

    savefile::WriteBackCheck check;
    // Only the check on writing back is guarded. A SaveError here is a finding about the save,
    // reported on out with the Differs status, and not a failure of the command.
    try {
        check = savefile::CheckWriteBack(file, *session.document());
    } catch (const savefile::SaveError& error) {
        // A body that cannot be rebuilt, or compressed again: writing back
        // would fail.
        const auto* rebuild = dynamic_cast<const savefile::RebuildError*>(&error);
        // The cast gives null when the error is not a RebuildError. A rebuild error has a fault
        // code with a sentence of its own; another SaveError is explained from its message
        // instead.
        const std::string reason =
            rebuild ? std::string(rebuildFaultText(rebuild->fault())) : explainedSaveError(error.what());
        if (json) {
            // The nested braces make an object, since each inner pair starts with a string. This
            // form has "rebuildFailed" and no "differences" key, which is how a reader can tell it
            // from the ordinary result.
            out << dumped(Json{{"same", false}, {"rebuildFailed", reason}, {"warnings", warningList}}) << '\n';
        } else {
            out << fill(text::CheckCannotRebuild, {reason}) << '\n';
            printWarnings(warnings, out);
        }
        // Differs whatever --strict says, so withWarnings is not needed here.
        return Differs;
    }
    if (json) {
        Json differences = Json::array();
        for (const auto& difference : check.Differences) {
            Json entry;
            entry["kind"] = differenceName(difference.What);
            if (difference.Member >= 0)
                entry["member"] = difference.Member + 1;
            // Written as it is stored, from 0, while "member" counts from 1 and the sentence in
            // "text" shows Index + 1. For Index 4 the entry has "index": 4 and a text that says 5.
            entry["index"] = difference.Index;
            entry["before"] = difference.Before;
            entry["after"] = difference.After;
            entry["offset"] = difference.Offset;
            entry["text"] = differenceText(difference);
            differences.push_back(entry);
        }
        out << dumped(Json{{"same", check.Same}, {"differences", differences}, {"warnings", warningList}}) << '\n';
    } else {
        // The verdict comes first, then one line for each difference, then the warnings.
        out << (check.Same ? text::CheckSame : text::CheckDiffers) << '\n';
        for (const auto& difference : check.Differences)
            out << differenceText(difference) << '\n';
        printWarnings(warnings, out);
    }
    return withWarnings(check.Same ? Success : Differs);
}

// ---- diff

const char* diffKindName(savefile::SaveDifference::Kind kind)
{
    using Kind = savefile::SaveDifference::Kind;
    // Other leaves the switch to reach the last return, so a kind without a case of its own is
    // also reported as "other".
    switch (kind) {
    case Kind::Money:
        return "money";
    case Kind::Location:
        return "location";
    case Kind::Date:
        return "date";
    case Kind::Member:
        return "member";
    case Kind::Item:
        return "item";
    case Kind::AoYi:
        return "aoyi";
    case Kind::Other:
        break;
    }
    return "other";
}

const char* diffChangeName(savefile::SaveDifference::Change change)
{
    using Change = savefile::SaveDifference::Change;
    // Changed takes the same way out as Other does in diffKindName: the last return serves both it
    // and a value outside the enumeration.
    switch (change) {
    case Change::Added:
        return "added";
    case Change::Removed:
        return "removed";
    case Change::Changed:
        break;
    }
    return "changed";
}

// A value of a difference as JSON: numbers as numbers, names as text, a
// date as its three numbers; nothing when there is none.
std::optional<Json> diffValueJson(const savefile::DiffValue& value)
{
    // Each get_if gives null unless the variant holds exactly that type. An alternative not tried
    // here ends in nullopt, and differenceJson then leaves the key out rather than writing null.
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return Json(*number);
    if (const auto* text = std::get_if<std::string>(&value))
        return Json(*text);
    if (const auto* date = std::get_if<std::array<std::uint32_t, 3>>(&value))
        return Json(*date);
    return std::nullopt;
}

Json differenceJson(const savefile::SaveDifference& difference)
{
    using Kind = savefile::SaveDifference::Kind;
    // The keys depend on the kind: a member's difference has "member" and "field", an AoYi one has
    // "member", "change" and "id", an item has "change" and "id", and Other adds "bytes".
    Json entry;
    entry["kind"] = diffKindName(difference.What);
    if (difference.What == Kind::Member || difference.What == Kind::AoYi)
        entry["member"] = difference.Member + 1;
    if (difference.What == Kind::Member)
        entry["field"] = difference.Field;
    if (difference.What == Kind::Item || difference.What == Kind::AoYi) {
        entry["change"] = diffChangeName(difference.How);
        entry["id"] = difference.Id;
    }
    // For an item the field is optional, so it is written only when the difference names one; a
    // reader must not expect it on each item entry.
    if (difference.What == Kind::Item && !difference.Field.empty())
        entry["field"] = difference.Field;
    // Old and new values are independent: a difference that holds only one of them gets only that
    // key.
    if (const std::optional<Json> old = diffValueJson(difference.Old))
        entry["old"] = *old;
    if (const std::optional<Json> now = diffValueJson(difference.New))
        entry["new"] = *now;
    if (difference.What == Kind::Other)
        entry["bytes"] = difference.Bytes;
    return entry;
}

int runDiff(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    requirePositional(arguments, 2, 2);
    savefile::Session before;
    savefile::Session after;
    // Two sessions keep both documents alive side by side until the comparison is printed. The
    // order matters: the first argument is the old side, the second the new one.
    openSave(before, PathFromUtf8(arguments.positional[0]));
    openSave(after, PathFromUtf8(arguments.positional[1]));
    // One set of tables names the entries of both saves. Without --gamedata it is searched for
    // from the first save's path.
    const refdata::ReferenceTables tables = loadTables(arguments, PathFromUtf8(arguments.positional[0]), err);
    const refdata::TableIndexes indexes(tables);
    const std::vector<savefile::SaveDifference> differences =
        savefile::CompareSaves(*before.document(), *after.document(), &indexes);
    // JSON comes before the test for an empty list, so two equal saves still give a complete
    // object with "differences": [].
    if (has(arguments, "--json")) {
        Json list = Json::array();
        for (const savefile::SaveDifference& difference : differences)
            list.push_back(differenceJson(difference));
        out << dumped(Json{{"format", "tamsoril-diff"}, {"version", 1}, {"differences", list}}) << '\n';
    } else if (differences.empty()) {
        out << savefile::NoDifferencesText() << '\n';
    } else {
        for (const savefile::SaveDifference& difference : differences)
            out << EscapedText(savefile::DifferenceText(difference)) << '\n';
    }
    // The status answers the question without reading the output: Success for equal saves, Differs
    // otherwise, in both output forms.
    return differences.empty() ? Success : Differs;
}

// ---- Saving

std::string valueFaultText(savefile::ValueFault fault, int maxChars)
{
    // The limit is handed to each fault's sentence, whether or not that sentence has a place for
    // it, so the caller always passes the limit of the box the value was meant for.
    return fill(text::RowOf(text::ValueFaultTexts, &text::ValueFaultText::Fault, fault).Text, {str(maxChars)});
}

// Saves the edited document of session as the editor's save command does:
// the rebuild, the backup of the file on disk, the write read back and
// checked, the atomic replace. The file must still be what was loaded: no one
// is asked whether a changed one may be overwritten.
void saveEdited(savefile::Session& session, std::ostream& out)
{
    // Returns only when the save was written; other outcomes throw. runSet and runImport rely on
    // this when they return Success straight after the call.
    const savefile::SaveDocument& document = *session.document();
    const std::string shown = shownPath(document.SavePath);
    // The first callback answers the question whether a file changed on disk may be overwritten,
    // always with no, which shows up below as OverwriteDeclined. The second supplies the local
    // time for the backup.
    const savefile::SessionOutcome outcome =
        session.save([] { return false; }, [] { return savefile::LocalBackupTime(std::time(nullptr)); });
    switch (outcome.Status) {
    case savefile::SessionStatus::Saved:
        // An empty backup path means there is no backup to mention, so the sentence about it is
        // replaced by nothing.
        out << fill(text::Saved, {outcome.Backup.Path.empty()
                                      ? std::string()
                                      : fill(text::BackupMade, {shownPath(outcome.Backup.Path)})})
            << '\n';
        return;
    case savefile::SessionStatus::NameRefused: {
        // The names set are checked before anything changes; this is a name
        // that reached the document some other way.
        const std::string& name = document.RoleNames[outcome.Member];
        // The target is spelled the way set takes it: member index 2 gives "member.3.name". An
        // empty name has its own sentence, as in parseAssignment, since the general one for Empty
        // is not worded for names.
        throw Failure(BadInput, fill(text::BadValue,
                                     {"member." + str(static_cast<std::uint64_t>(outcome.Member) + 1) + ".name",
                                      name,
                                      outcome.NameFault == savefile::ValueFault::Empty
                                          ? std::string(text::EmptyName)
                                          : valueFaultText(outcome.NameFault, savefile::RoleNameMaxChars)}));
    }
    case savefile::SessionStatus::OverwriteDeclined:
        throw Failure(CannotWrite, std::string(text::SaveChangedOnDisk));
    case savefile::SessionStatus::Busy:
        throw Failure(CannotWrite, std::string(text::SaveLocked));
    case savefile::SessionStatus::BackupFailed:
        throw Failure(CannotWrite,
                      fill(text::SaveBackupFailed,
                           {shownPath(outcome.Backup.Path),
                            std::string(text::RowOf(text::BackupTexts, &text::BackupText::Status,
                                                    outcome.Backup.Status)
                                            .Text)}));
    case savefile::SessionStatus::VerifyFailed:
        throw Failure(CannotWrite, std::string(text::SaveVerifyFailed));
    case savefile::SessionStatus::RebuildFailed:
        throw Failure(CannotWrite, fill(text::SaveRebuildFailed, {std::string(rebuildFaultText(outcome.Fault))}));
    case savefile::SessionStatus::Raised:
        throw Failure(CannotWrite,
                      fill(text::SaveRaised, {shown, explainedSaveError(outcome.Message), outcome.Message}));
    default:
        break;
    }
    // The common end for statuses without a case of their own; the message names the save that
    // could not be replaced.
    throw Failure(CannotWrite, fill(text::SaveCannotReplace, {shown}));
}

// ---- set

std::string fieldList()
{
    // Lists what the message about an unknown field may suggest. Read-only fields are left out
    // because parseAssignment would refuse them as well.
    std::string names;
    for (const savefile::RoleFieldRule& field : savefile::RoleFieldRules()) {
        if (field.FieldKind == savefile::RoleFieldRule::Kind::ReadOnly)
            continue;
        if (!names.empty())
            names += ", ";
        names += field.Name;
    }
    return names;
}

// One value to set, checked by its box's rules.
struct Assignment
{
    // Kept word for word, so that a refusal can repeat what the user typed.
    std::string Target; // as given
    std::string Shown;  // what the change line names
    int Member = -1;    // -1: the money
    const savefile::RoleFieldRule* Field = nullptr; // nullptr with a member: the name
    // Holds the money or a field's value; a name goes into Name instead. Which of the two counts
    // follows from Member and Field.
    std::uint32_t Value = 0;
    std::string Name;
};

// Turns one "target=value" word into an Assignment without touching a document, so a bad value is
// found before the save is even opened. A word that is no assignment raises UsageError; a bad
// target or value raises Failure with BadInput.
Assignment parseAssignment(const std::string& argument)
{
    // Split at the first '=', so a value may contain more of them: "member.1.name=a=b" sets the
    // name "a=b". For "money=" the value is empty and goes on to the ordinary check.
    const std::size_t equals = argument.find('=');
    // Not a value refused but a word that is no assignment at all.
    if (equals == std::string::npos || equals == 0)
        throw UsageError(fill(text::NotAnAssignment, {QuotedValue(argument)}));
    Assignment assignment;
    assignment.Target = argument.substr(0, equals);
    const std::string value = argument.substr(equals + 1);
    // Always throws. The code after a call to it therefore runs only with a value that passed its
    // check, and needs no else branch.
    const auto refuse = [&](const std::string& reason) {
        throw Failure(BadInput, fill(text::BadValue, {assignment.Target, QuotedValue(value), reason}));
    };
    if (assignment.Target == "money") {
        assignment.Shown = std::string(text::MoneyName);
        const savefile::TypedValue typed = savefile::TypedMoney(value);
        if (typed.Fault)
            refuse(valueFaultText(*typed.Fault, savefile::MoneyMaxDigits));
        assignment.Value = typed.Value;
        return assignment;
    }
    const std::string prefix = "member.";
    // For "member.3.name" the prefix is 7 characters long, the search starts at index 7 and finds
    // the dot at 8. The member is then the one character between, "3", and the field is what
    // follows index 8, "name". A target too short for this gives npos and is refused below.
    const std::size_t dot = assignment.Target.find('.', prefix.size());
    if (assignment.Target.compare(0, prefix.size(), prefix) != 0 || dot == std::string::npos)
        throw Failure(BadInput, fill(text::UnknownTarget, {QuotedValue(assignment.Target)}));
    try {
        // memberSlot raises UsageError because it also reads the values of options. Here the
        // number is part of a value, so the error is passed on as a Failure with the same text but
        // the BadInput status.
        assignment.Member = memberSlot(assignment.Target.substr(prefix.size(), dot - prefix.size()));
    } catch (const UsageError& error) {
        throw Failure(BadInput, error.what());
    }
    const std::string field = assignment.Target.substr(dot + 1);
    // The name is text and not one of the numeric role fields, so it is handled before the lookup
    // in the rules and leaves Field null.
    if (field == "name") {
        assignment.Shown =
            fill(text::MemberValueName, {str(assignment.Member + 1), std::string(savefile::RoleNameCaption)});
        if (const auto fault =
                savefile::CheckTypedName(value, savefile::RoleNameMinChars, savefile::RoleNameMaxChars))
            refuse(*fault == savefile::ValueFault::Empty ? std::string(text::EmptyName)
                                                          : valueFaultText(*fault, savefile::RoleNameMaxChars));
        assignment.Name = value;
        return assignment;
    }
    assignment.Field = savefile::FindRoleField(field);
    if (assignment.Field == nullptr)
        throw Failure(BadInput, fill(text::UnknownField, {QuotedValue(field), fieldList()}));
    // Field is known to be set here. Read-only fields are found by the lookup and shown by info,
    // so they need their own refusal, apart from the one for unknown names.
    if (assignment.Field->FieldKind == savefile::RoleFieldRule::Kind::ReadOnly)
        throw Failure(BadInput, fill(text::ReadOnlyField, {field}));
    assignment.Shown =
        fill(text::MemberValueName,
             {str(assignment.Member + 1), fill(text::FieldWithCaption, {field, std::string(fieldCaption(field))})});
    // The text is checked and converted by the field's own rule, whose MaxChars also supplies the
    // limit shown in a refusal.
    const savefile::TypedValue typed = savefile::TypedRoleField(*assignment.Field, value);
    if (typed.Fault)
        refuse(valueFaultText(*typed.Fault, assignment.Field->MaxChars));
    assignment.Value = typed.Value;
    return assignment;
}

int runSet(const Arguments& arguments, std::ostream& out)
{
    // No argument at all is a wrong count; a save without assignments gets the sentence that says
    // what is missing.
    if (arguments.positional.size() < 2)
        throw UsageError(arguments.positional.empty() ? fill(text::WrongArgumentCount, {arguments.command})
                                                      : std::string(text::NoAssignments));
    // Every value is checked before anything changes.
    std::vector<Assignment> assignments;
    // Starts at 1 because the save's path is in place 0. The first bad assignment throws, and the
    // rest are not looked at.
    for (std::size_t i = 1; i < arguments.positional.size(); ++i)
        assignments.push_back(parseAssignment(arguments.positional[i]));
    savefile::Session session;
    openSave(session, PathFromUtf8(arguments.positional[0]));
    // A reference into the session's document: the loop below edits it in memory, and the file
    // stays untouched until saveEdited.
    SaveDocument& document = *session.document();

    // Stays true once one assignment has altered something, so a later one that repeats an
    // existing value does not cancel the save.
    bool changed = false;
    for (const Assignment& assignment : assignments) {
        std::string before;
        std::string after;
        // The order of the tests matters. Field is null for the money as well as for a name, so
        // the money has to be recognised by its negative Member first; otherwise -1 would be used
        // as an index.
        if (assignment.Member < 0) {
            before = std::to_string(document.Money);
            document.Money = static_cast<std::int32_t>(assignment.Value);
            after = std::to_string(document.Money);
        } else if (assignment.Field == nullptr) {
            before = document.RoleNames[assignment.Member];
            document.RoleNames[assignment.Member] = assignment.Name;
            after = assignment.Name;
        } else {
            savefile::RoleData& role = document.Roles[assignment.Member];
            before = str(fieldValue(role, *assignment.Field));
            if (assignment.Field->FieldKind == savefile::RoleFieldRule::Kind::Number)
                savefile::SetRoleField(role, assignment.Field->Offset, assignment.Value);
            else
                savefile::SetRoleFlag(role, assignment.Field->Offset, static_cast<std::uint8_t>(assignment.Value));
            // Read back from the record instead of taken from the assignment, so the change line
            // shows what is stored. Assignments are applied in order, and when two name the same
            // target, the second one's "before" is the first one's "after".
            after = str(fieldValue(role, *assignment.Field));
        }
        changed = changed || before != after;
        out << fill(text::ChangeLine, {assignment.Shown, before, after}) << '\n';
    }
    // Comes after the change lines, so a dry run shows the same lines as a real one. The edited
    // document is simply dropped with the session.
    if (has(arguments, "--dry-run")) {
        out << text::DryRun << '\n';
        return Success;
    }
    if (!changed) {
        out << text::NoChange << '\n';
        return Success;
    }
    // The edits went into the document through a reference, past the session, so the session is
    // told about them here, before the save.
    session.setModified(true);
    saveEdited(session, out);
    return Success;
}

// ---- export and import

int runExport(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    requirePositional(arguments, 1, 1);
    const bool items = has(arguments, "--items");
    const bool aoYi = has(arguments, "--aoyi");
    // Equal flags mean that both were given or neither; exactly one is required.
    if (items == aoYi)
        throw UsageError(std::string(text::ExportNeedsOne));
    // Read before the save is opened, so a bad number is refused at once. For items there is no
    // member, and -1 is passed on.
    const int member = aoYi ? memberSlot(arguments.options.at("--aoyi")) : -1;
    savefile::Session session;
    openSave(session, PathFromUtf8(arguments.positional[0]));
    // Stays empty when no tables were found; TableFilesIn receives it below in either case.
    fs::path tablesFolder;
    const refdata::ReferenceTables tables =
        loadTables(arguments, PathFromUtf8(arguments.positional[0]), err, &tablesFolder);
    const savefile::ExchangeKind kind = items ? savefile::ExchangeKind::Items : savefile::ExchangeKind::AoYi;
    const auto target = arguments.options.find("-o");
    // Without -o the content itself goes to out, and nothing else does. The line saying how many
    // records were exported is written only for a file.
    if (target == arguments.options.end()) {
        // The file is the output: a full disk or a closed pipe fails it.
        if (!(out << session.exportFile(kind, member, tables).Content).flush())
            throw Failure(CannotWrite, std::string(text::CannotWriteOutput));
        return Success;
    }
    const fs::path path = PathFromUtf8(target->second);
    // --force skips this check as a whole, not just one of its reasons. The check compares the
    // target with the open save and the table files, so the command does not write over its own
    // sources unasked.
    if (!has(arguments, "--force")) {
        const savefile::ExportRefusal refusal = savefile::CheckExportTarget(
            path, session.document()->SavePath, savefile::TableFilesIn(tablesFolder));
        if (refusal != savefile::ExportRefusal::None)
            throw Failure(CannotWrite,
                          fill(text::ExportRefused,
                               {shownPath(path), std::string(text::RowOf(text::ExportRefusalTexts,
                                                                         &text::ExportRefusalText::Refusal, refusal)
                                                                 .Text)}));
    }
    // Filled by writeExport and read only after it has succeeded.
    std::size_t count = 0;
    if (!session.writeExport(kind, member, tables, path, count))
        throw Failure(CannotWrite,
                      fill(isFolder(path) ? text::ExportFileIsFolder : text::CannotWriteExport, {shownPath(path)}));
    // Goes to err like the warnings, so that out stays empty when the export is written to a file.
    err << fill(text::Exported, {str(count), shownPath(path)}) << '\n';
    return Success;
}

std::string exchangeFaultText(const savefile::ExchangeError& error)
{
    // An error without a detail gets the "missing" text in its place, so the sentence does not
    // show a pair of empty quotes.
    const std::string detail = error.detail().empty() ? std::string(text::Missing) : error.detail();
    return fill(text::RowOf(text::ExchangeFaultTexts, &text::ExchangeFaultText::Fault, error.fault()).Text,
                {QuotedValue(detail)});
}

int runImport(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    requirePositional(arguments, 2, 2);
    // Stays empty without --member, and planImport is told so, rather than being given a member
    // chosen here.
    std::optional<int> member;
    if (const auto given = arguments.options.find("--member"); given != arguments.options.end())
        member = memberSlot(given->second);
    const fs::path source = PathFromUtf8(arguments.positional[1]);
    savefile::Session session;
    openSave(session, PathFromUtf8(arguments.positional[0]));
    const SaveDocument& document = *session.document();
    // Read once and kept, since planImport works from this result and not from the path. NotFound
    // has its own message; other failures to read are then split by whether the path is a folder.
    const savefile::Session::ImportFile file = savefile::Session::readImport(source);
    if (file.Status == savefile::ReadStatus::NotFound)
        throw Failure(BadInput, fill(text::ImportFileMissing, {shownPath(source)}));
    if (file.Status != savefile::ReadStatus::Read)
        throw Failure(BadInput, fill(isFolder(source) ? text::ImportFileIsFolder : text::ImportFileUnreadable,
                                     {shownPath(source)}));
    const refdata::ReferenceTables tables = loadTables(arguments, PathFromUtf8(arguments.positional[0]), err);
    const refdata::TableIndexes indexes(tables);

    // The import is worked out in full as a plan before the document changes. The lines printed
    // below come from the plan, so a dry run and a real import report the same.
    savefile::ImportPlan plan;
    try {
        // An ExchangeError refuses the whole file, whereas single records that cannot be taken end
        // up in plan.Skipped and do not stop the others.
        plan = session.planImport(file, tables, member);
    } catch (const savefile::ExchangeError& error) {
        throw Failure(BadInput, fill(text::ImportRefused, {shownPath(source), exchangeFaultText(error)}));
    }
    for (const savefile::ItemData& item : plan.Items)
        out << fill(text::ImportedItem, {str(item.ID), itemName(indexes, item.ID), str(item.Count)}) << '\n';
    for (const savefile::AoYiRecord& aoYi : plan.AoYi)
        out << fill(text::ImportedAoYi,
                    {str(static_cast<std::uint64_t>(plan.Member) + 1), str(aoYi.Head.ID),
                     skillName(indexes, aoYi.Head.ID), aoYi.Name})
            << '\n';
    // Positions are shown from 1. A skipped record may have no id; its part of the line is then
    // empty.
    for (const savefile::SkippedRecord& skipped : plan.Skipped)
        out << fill(text::SkippedRecord,
                    {str(skipped.Index + 1), skipped.Id ? fill(text::SkippedId, {str(*skipped.Id)}) : std::string(),
                     std::string(text::RowOf(text::SkipReasonTexts, &text::SkipReasonText::Reason, skipped.Reason)
                                     .Text)})
            << '\n';
    // Only an AoYi plan has a member to speak of, so plan.Member is used as an index only in this
    // branch.
    if (plan.Kind == savefile::ExchangeKind::AoYi)
        out << fill(text::ImportSummaryAoYi,
                    {str(plan.total()), str(plan.added()), str(plan.Skipped.size()),
                     str(static_cast<std::uint64_t>(plan.Member) + 1), document.RoleNames[plan.Member]})
            << '\n';
    else
        out << fill(text::ImportSummary, {str(plan.total()), str(plan.added()), str(plan.Skipped.size())}) << '\n';
    // Tested before --dry-run, so an import that would add nothing returns Differs in both cases,
    // and the save is neither rewritten nor backed up.
    if (plan.added() == 0) {
        out << text::NothingToImport << '\n';
        return Differs;
    }
    if (has(arguments, "--dry-run")) {
        out << text::DryRun << '\n';
        return Success;
    }
    // The first point at which the document changes; the summary above has already read what it
    // needs.
    session.applyImport(plan);
    saveEdited(session, out);
    return Success;
}

} // namespace

fs::path PathFromUtf8(const std::string& text)
{
    // The bytes are copied into a char8_t string because a path built from that type is read as
    // UTF-8 on each platform. Built from a plain std::string it would be read in the platform's
    // narrow encoding, which on Windows is often a code page.
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8FromPath(const fs::path& path)
{
    // The reverse of PathFromUtf8. The text is held in a variable because both iterators must come
    // from the same string; calling u8string twice would give two separate ones.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

namespace {

// The command that the arguments (without --lang) name.
int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty()) {
        err << text::ErrorPrefix << text::NoCommand << '\n';
        return Usage;
    }
    const std::string& first = arguments.front();
    // Help and version are answered before parse, which would refuse them as unknown commands.
    // Words that follow them are ignored.
    if (first == "--help" || first == "-h") {
        out << text::Usage;
        return Success;
    }
    if (first == "--version" || first == "-v") {
        out << "tamsoril-cli " TAMSORIL_VERSION "\n";
        return Success;
    }
    // Commands report problems by throwing, and the two types caught below become an error line
    // and an exit status. Other exceptions pass through to the caller of Run.
    try {
        const Arguments parsed = parse(arguments);
        if (parsed.command == "info")
            return runInfo(parsed, out, err);
        if (parsed.command == "check")
            return runCheck(parsed, out, err);
        if (parsed.command == "diff")
            return runDiff(parsed, out, err);
        if (parsed.command == "set")
            return runSet(parsed, out);
        if (parsed.command == "export")
            return runExport(parsed, out, err);
        // No test is needed for "import": parse has refused unknown commands, and the other five
        // were handled above.
        return runImport(parsed, out, err);
    } catch (const UsageError& error) {
        err << text::ErrorPrefix << error.what() << '\n';
        return Usage;
    } catch (const Failure& error) {
        err << text::ErrorPrefix << error.what() << '\n';
        return error.status();
    }
}

} // namespace

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // --lang CODE (or --lang=CODE) goes with any command and with --help;
    // without it, the system's language. A refused one is reported in the
    // system's language.
    std::vector<std::string> rest;
    std::optional<std::string> code;
    bool codeMissing = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // This scan runs before parse, so --lang is removed wherever it stands and has no row in
        // commandOptions. If it is given more than once, the last code counts.
        if (argument == "--lang") {
            if (i + 1 < arguments.size())
                code = arguments[++i];
            else
                codeMissing = true;
        } else if (argument.starts_with("--lang=")) {
            // For "--lang=" the code is empty but present, so it is looked up like any other and
            // not treated as missing.
            code = argument.substr(std::string_view("--lang=").size());
        } else {
            rest.push_back(argument);
        }
    }
    // Empty in two cases, no code given and a code not recognised. The test of code && !chosen
    // further down tells them apart.
    const std::optional<savefile::Language> chosen = code ? savefile::LanguageFromCode(*code) : std::nullopt;
    // For this run only: a program that runs the commands in its own
    // process (the editor's tests do) keeps its language.
    struct LanguageScope
    {
        // Captured when scope is constructed, so it has to stand before the call to
        // SetTextLanguage below. The destructor puts the language back on each return and also
        // when an exception leaves Run.
        savefile::Language before = savefile::TextLanguage();
        ~LanguageScope() { savefile::SetTextLanguage(before); }
    } scope;
    // Set before the two refusals below, so that they are already worded in the right language.
    savefile::SetTextLanguage(chosen ? *chosen : savefile::LanguageOfSystem(savefile::SystemLanguageNames()));
    if (codeMissing) {
        err << text::ErrorPrefix << fill(text::OptionNeedsValue, {"--lang"}) << '\n';
        return Usage;
    }
    if (code && !chosen) {
        err << text::ErrorPrefix << fill(text::UnknownLanguage, {*code}) << '\n';
        return Usage;
    }
    // Runs while scope is alive, so the messages written by the command, those of its caught
    // errors included, use the language chosen for this run.
    return runCommand(rest, out, err);
}

} // namespace cli
