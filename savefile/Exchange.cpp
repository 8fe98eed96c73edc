#include "Exchange.h"

#include "AddRules.h"
#include "FieldRules.h"
#include "FileReplace.h"

#include "refdata/BuiltinTables.h"
#include "refdata/GameDataFolder.h"
#include "refdata/TableIndex.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>

namespace savefile {

namespace {

using Json = nlohmann::ordered_json;

// Texts from a save may hold bytes that are no UTF-8; they are written with
// the replacement character rather than refused.
std::string dumped(const Json& json)
{
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Json header(std::string_view format)
{
    Json json;
    json["format"] = format;
    json["version"] = ExchangeFormatVersion;
    return json;
}

// A whole number within 0 to max, or nothing.
std::optional<std::uint32_t> wholeNumber(const Json& value, std::uint32_t max)
{
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= max)
            return static_cast<std::uint32_t>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= 0 && static_cast<std::uint64_t>(n) <= max)
            return static_cast<std::uint32_t>(n);
    }
    return std::nullopt;
}

// A field of an entry: absent gives fallback; present, it must be a whole
// number within 0 to max.
std::optional<std::uint32_t> field(const Json& entry, const char* name, std::uint32_t max,
                                   std::optional<std::uint32_t> fallback)
{
    const auto found = entry.find(name);
    if (found == entry.end())
        return fallback;
    return wholeNumber(*found, max);
}

std::string shownValue(const Json& object, const char* name)
{
    const auto found = object.find(name);
    return found == object.end() ? std::string() : found->dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Where text, read as JSON, first opens more than depth arrays and objects
// inside each other, or nothing. A scan of the bytes, so that a file nested
// without end is refused before the parser builds it.
std::optional<std::size_t> placePastDepth(std::string_view text, int depth)
{
    int open = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++open > depth)
                return i;
        } else if (c == ']' || c == '}') {
            --open;
        }
    }
    return std::nullopt;
}

// Whether a and b name one file that exists: the same file by the file
// system's judgement, not by the spelling of the paths.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(a, b, error);
    return !error && same;
}

// Whether the regular file at path holds an export of ours: a JSON object
// whose "format" is one of the two. Read only when it is no larger than an
// import file may be, and checked for depth before it is parsed, as an
// import is.
bool holdsExport(const std::filesystem::path& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MaxImportFileBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // One byte more than its size, so that a file grown past the limit since
    // its size was taken is still judged by the limit.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        return false;
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxImportFileBytes || placePastDepth(text, MaxImportDepth))
        return false;
    try {
        const Json json = Json::parse(text, nullptr, false);
        if (!json.is_object())
            return false;
        const auto format = json.find("format");
        return format != json.end() && (*format == ItemsFormatName || *format == AoYiFormatName);
    } catch (const Json::exception&) {
        return false;
    }
}

// The file's own fields: its format and version; returns the format.
ExchangeKind readHeader(const Json& json)
{
    if (!json.is_object())
        throw ExchangeError(ExchangeFault::NotAnObject);
    const auto format = json.find("format");
    ExchangeKind kind;
    if (format != json.end() && *format == ItemsFormatName)
        kind = ExchangeKind::Items;
    else if (format != json.end() && *format == AoYiFormatName)
        kind = ExchangeKind::AoYi;
    else
        throw ExchangeError(ExchangeFault::UnknownFormat, shownValue(json, "format"));
    const auto version = json.find("version");
    if (version == json.end() || !version->is_number_integer() || *version != ExchangeFormatVersion)
        throw ExchangeError(ExchangeFault::UnsupportedVersion, shownValue(json, "version"));
    return kind;
}

const Json& recordList(const Json& json, const char* name)
{
    const auto list = json.find(name);
    if (list == json.end() || !list->is_array())
        throw ExchangeError(ExchangeFault::NoRecordList, name);
    return *list;
}

// Equipment as the item editor stores it: 0 to 3 soul slots, each slot
// within them holding no soul or a soul item, the slots above them none, a
// grade 0 to 6 and a bonus the bonus box takes.
std::optional<SkipReason> readEquipment(const Json& entry, ItemData& item)
{
    EquipmentValues values;
    const auto slots = field(entry, "soulSlots", MaxSoulSlots, 0);
    if (!slots)
        return SkipReason::BadSoulSlots;
    values.SoulSlots = *slots;
    if (const auto list = entry.find("souls"); list != entry.end()) {
        if (!list->is_array() || list->size() > values.Souls.size())
            return SkipReason::BadSouls;
        for (std::size_t k = 0; k < list->size(); ++k) {
            const auto soul = wholeNumber((*list)[k], std::numeric_limits<std::uint32_t>::max());
            if (!soul)
                return SkipReason::BadSouls;
            if (const std::optional<SoulFault> fault = CheckSoul(k, *soul, *slots))
                return *fault == SoulFault::NotASoul ? SkipReason::NotASoul : SkipReason::SoulBeyondSlots;
            values.Souls[k] = *soul;
        }
    }
    const auto grade = field(entry, "grade", MaxGrade, 0);
    if (!grade)
        return SkipReason::BadGrade;
    values.Grade = *grade;
    const auto bonus = field(entry, "bonus", MaxBonus, 0);
    if (!bonus)
        return SkipReason::BadBonus;
    values.Bonus = *bonus;
    SetEquipment(item, values);
    return std::nullopt;
}

// Goes through the records of list. One that is no object or has no valid id
// is skipped for that; each other goes to take(entry, id), which adds it to
// the plan or returns why it is skipped.
template <typename Take>
void planRecords(const Json& list, ImportPlan& plan, Take take)
{
    for (std::size_t index = 0; index < list.size(); ++index) {
        const Json& entry = list[index];
        if (!entry.is_object()) {
            plan.Skipped.push_back({index, std::nullopt, SkipReason::NotAnObject});
            continue;
        }
        const auto id = field(entry, "id", std::numeric_limits<std::uint32_t>::max(), std::nullopt);
        if (!id) {
            plan.Skipped.push_back({index, std::nullopt, SkipReason::BadId});
            continue;
        }
        if (const std::optional<SkipReason> reason = take(entry, *id))
            plan.Skipped.push_back({index, *id, *reason});
    }
}

void planItems(const SaveDocument& document, const Json& list, ImportPlan& plan)
{
    HeldIds goodsHeld = HeldIds::GoodsOf(document);
    std::uint32_t order = NextItemOrder(document);
    planRecords(list, plan, [&](const Json& entry, std::uint32_t id) -> std::optional<SkipReason> {
        const auto count = field(entry, "count", MaxItemCount, std::nullopt);
        if (!count)
            return SkipReason::BadCount;
        ItemData item = NewItem(id, *count, 0);
        // Only equipment has soul slots, a grade and a bonus; other goods
        // may be held once.
        if (refdata::IsEquipment(id)) {
            if (const auto reason = readEquipment(entry, item))
                return reason;
        } else if (!goodsHeld.take(id)) {
            return SkipReason::GoodsHeld;
        }
        item.Order = order++;
        plan.Items.push_back(item);
        return std::nullopt;
    });
}

// Whether name is one that the AoYi editor takes for id: a name typed into
// its box, or the table's own name for the AoYi, which the editor offers
// whatever its characters.
std::optional<SkipReason> checkAoYiName(const std::string& name, std::uint32_t id,
                                        const refdata::TableIndex& skills)
{
    if (const std::optional<AoYiNameFault> fault = CheckAoYiNameBytes(name))
        return *fault == AoYiNameFault::Empty ? SkipReason::NameEmpty : SkipReason::NameTooLong;
    // Not even the table's own name may bring a hidden character.
    if (HasHiddenCharacters(name))
        return SkipReason::NameHiddenCharacter;
    if (const refdata::TableEntry* skill = skills.findForRecordId(id); skill != nullptr && skill->Name == name)
        return std::nullopt;
    const std::optional<ValueFault> fault = CheckTypedName(name, 1, AoYiNameMaxChars);
    if (!fault)
        return std::nullopt;
    switch (*fault) {
    case ValueFault::TooLong:
        return SkipReason::NameTooLong;
    case ValueFault::Empty:
        return SkipReason::NameEmpty;
    default:
        return SkipReason::NameBadCharacter;
    }
}

void planAoYi(const SaveDocument& document, const Json& list, const refdata::ReferenceTables& tables,
              ImportPlan& plan)
{
    HeldIds held = HeldIds::AoYiOf(document, plan.Member);
    const refdata::TableIndex skills(tables.SkillInfo);
    planRecords(list, plan, [&](const Json& entry, std::uint32_t id) -> std::optional<SkipReason> {
        const auto name = entry.find("name");
        if (name == entry.end() || !name->is_string())
            return SkipReason::BadName;
        const std::string text = name->get<std::string>();
        if (const auto reason = checkAoYiName(text, id, skills))
            return reason;
        if (!held.take(id))
            return SkipReason::AoYiHeld;
        plan.AoYi.push_back(MakeAoYi(id, text));
        return std::nullopt;
    });
}

} // namespace

ExchangeError::ExchangeError(ExchangeFault fault, std::string detail)
    : std::runtime_error("the file cannot be imported"), m_fault(fault), m_detail(std::move(detail))
{
}

namespace {

Json itemRecordJson(const ItemData& item, const refdata::TableEntry* known)
{
    Json entry;
    entry["id"] = static_cast<std::uint32_t>(item.ID);
    if (known)
        entry["itemName"] = known->Name;
    entry["count"] = static_cast<std::uint32_t>(item.Count);
    entry["soulSlots"] = static_cast<std::uint32_t>(item.SoulCount);
    entry["souls"] = {static_cast<std::uint32_t>(item.soulA), static_cast<std::uint32_t>(item.soulB),
                      static_cast<std::uint32_t>(item.soulC)};
    entry["grade"] = static_cast<std::uint32_t>(item.QHGrade);
    entry["bonus"] = static_cast<std::uint32_t>(item.QHNum);
    return entry;
}

Json aoYiRecordJson(const SaveDocument& document, int member, std::size_t record, const refdata::TableEntry* known)
{
    Json entry;
    entry["id"] = static_cast<std::uint32_t>(document.AoYiHeads[member].at(record).ID);
    if (known)
        entry["skillName"] = known->Name;
    entry["name"] = document.AoYiNames[member].at(record);
    return entry;
}

} // namespace

Json ItemRecordJson(const ItemData& item, const refdata::ReferenceTables& tables)
{
    return itemRecordJson(item, refdata::FindEntryForRecordId(tables.ItemInfo, item.ID));
}

Json ItemRecordJson(const ItemData& item, const refdata::TableIndexes& tables)
{
    return itemRecordJson(item, tables.ItemInfo.findForRecordId(item.ID));
}

Json AoYiRecordJson(const SaveDocument& document, int member, std::size_t record,
                    const refdata::ReferenceTables& tables)
{
    CheckMember(member);
    return aoYiRecordJson(document, member, record,
                          refdata::FindEntryForRecordId(tables.SkillInfo, document.AoYiHeads[member].at(record).ID));
}

Json AoYiRecordJson(const SaveDocument& document, int member, std::size_t record,
                    const refdata::TableIndexes& tables)
{
    CheckMember(member);
    return aoYiRecordJson(document, member, record,
                          tables.SkillInfo.findForRecordId(document.AoYiHeads[member].at(record).ID));
}

std::string ExportItems(const SaveDocument& document, const refdata::ReferenceTables& tables)
{
    Json json = header(ItemsFormatName);
    Json items = Json::array();
    const refdata::TableIndexes indexes(tables);
    for (const ItemData& item : document.Items)
        items.push_back(ItemRecordJson(item, indexes));
    json["items"] = std::move(items);
    return dumped(json);
}

bool WriteExportFile(const std::filesystem::path& path, const std::string& content)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
    return ReplaceFileAtomically(path, {bytes, content.size()}) == ReplaceOutcome::Replaced;
}

ExportRefusal CheckExportTarget(const std::filesystem::path& target, const std::filesystem::path& savePath,
                                const std::vector<std::filesystem::path>& tableFiles)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(target, error);
    if (!std::filesystem::exists(status))
        return ExportRefusal::None;
    if (sameFile(target, savePath))
        return ExportRefusal::IsTheSave;
    for (const std::filesystem::path& table : tableFiles)
        if (sameFile(target, table))
            return ExportRefusal::IsATable;
    if (std::filesystem::is_directory(status))
        return ExportRefusal::None;
    // A device or a pipe is neither read nor replaced.
    if (!std::filesystem::is_regular_file(status) || !holdsExport(target))
        return ExportRefusal::NotAnExport;
    return ExportRefusal::None;
}

std::vector<std::filesystem::path> TableFilesIn(const std::filesystem::path& gameDataFolder)
{
    std::vector<std::filesystem::path> files;
    if (gameDataFolder.empty())
        return files;
    for (const std::string_view name : refdata::GameDataFiles)
        files.push_back(gameDataFolder / std::filesystem::path(name));
    return files;
}

std::string ExportAoYi(const SaveDocument& document, int member, const refdata::ReferenceTables& tables)
{
    CheckMember(member);
    Json json = header(AoYiFormatName);
    json["member"] = member + 1;
    Json list = Json::array();
    const refdata::TableIndexes indexes(tables);
    for (std::size_t i = 0; i < document.AoYiHeads[member].size(); ++i)
        list.push_back(AoYiRecordJson(document, member, i, indexes));
    json["aoyi"] = std::move(list);
    return dumped(json);
}

ImportPlan PlanImport(const SaveDocument& document, std::string_view text, const refdata::ReferenceTables& tables,
                      std::optional<int> member)
{
    if (text.size() > MaxImportFileBytes)
        throw ExchangeError(ExchangeFault::TooLarge, std::to_string(text.size()));
    if (const std::optional<std::size_t> deep = placePastDepth(text, MaxImportDepth))
        throw ExchangeError(ExchangeFault::TooDeep, std::to_string(*deep + 1));
    Json json;
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        throw ExchangeError(ExchangeFault::NotJson, std::to_string(error.byte));
    } catch (const Json::out_of_range& error) {
        // The library names the number in quotes: "number overflow parsing '1e400'".
        const std::string_view what = error.what();
        const std::size_t open = what.find('\'');
        const std::size_t close = what.rfind('\'');
        const std::string_view number =
            open != std::string_view::npos && close > open ? what.substr(open + 1, close - open - 1) : what;
        throw ExchangeError(ExchangeFault::NumberOutOfRange, std::string(number.substr(0, 64)));
    }
    ImportPlan plan;
    plan.Kind = readHeader(json);
    if (plan.Kind == ExchangeKind::Items) {
        const Json& list = recordList(json, "items");
        planItems(document, list, plan);
        return plan;
    }
    const Json& list = recordList(json, "aoyi");
    if (member) {
        CheckMember(*member);
        plan.Member = *member;
    } else {
        const auto named = json.find("member");
        const auto number = named == json.end() ? std::nullopt : wholeNumber(*named, PartySize);
        if (!number || *number < 1)
            throw ExchangeError(ExchangeFault::BadMember, shownValue(json, "member"));
        plan.Member = static_cast<int>(*number) - 1;
    }
    planAoYi(document, list, tables, plan);
    return plan;
}

void ApplyImport(SaveDocument& document, const ImportPlan& plan)
{
    for (const ItemData& item : plan.Items)
        InsertItem(document, document.Items.size(), item);
    if (plan.Kind == ExchangeKind::AoYi) {
        for (const AoYiRecord& aoYi : plan.AoYi)
            InsertAoYi(document, plan.Member, document.AoYiHeads[plan.Member].size(), aoYi);
    }
}

} // namespace savefile
