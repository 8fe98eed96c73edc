// Export and import files: a round trip between two saves, each refusal of
// a record by the editors' rules, each refusal of a whole file; and the
// rules of the typed values that the import and the command line share
// with the editor's boxes.
#include "SaveFixture.h"

#include "savefile/Exchange.h"
#include "savefile/FieldRules.h"
#include "savefile/Sections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace savefile;

namespace {

// Checks that records leave one save as JSON text and enter another under the same limits as typed
// input. The import tests build a SaveDocument from a fixture plan, let PlanImport judge a text
// against it, and look at the plan: accepted records, or skipped ones with a reason. ApplyImport
// then changes the target in the two round trips, so planning and changing stay separate steps. A
// fault of the text as a whole comes as an ExchangeError instead of a plan. The last tests leave
// the JSON import: typed values are checked against field rules, and CheckExportTarget judges
// where an export may go.
SaveDocument documentOf(const fixture::BodyPlan& plan)
{
    SaveDocument document;
    document.SaveBody = fixture::BuildBody(plan);
    if (!ReadSaveBody(document))
        throw std::runtime_error("the fixture body does not read");
    return document;
}

refdata::ReferenceTables sampleTables()
{
    refdata::ReferenceTables tables;
    tables.ItemInfo = {{101, "试剑", ""}, {740, "试药", ""}, {2001, "试魂", ""}};
    tables.SkillInfo = {{1, "试招一", ""}, {9, "Sword A", ""}};
    return tables;
}

std::string itemsFile(const std::string& entries)
{
    return R"({"format": "tamsoril-items", "version": 1, "items": [)" + entries + "]}";
}

// The member number in the file counts from 1, while the plan and the document count from 0:
// member 5 here is index 4 in AoYiHeads.
std::string aoYiFile(const std::string& entries, int member = 1)
{
    return R"({"format": "tamsoril-aoyi", "version": 1, "member": )" + std::to_string(member) +
           R"(, "aoyi": [)" + entries + "]}";
}

} // namespace

TEST(Exchange, ItemsGoToAnotherSaveAsTheAddCommandMakesThem)
{
    const SaveDocument source = documentOf(fixture::SampleBody());
    fixture::BodyPlan targetPlan = fixture::SampleBody();
    targetPlan.Items = {fixture::MakeItem(7, 740, 1)};
    SaveDocument target = documentOf(targetPlan);

    const ImportPlan plan = PlanImport(target, ExportItems(source, sampleTables()), sampleTables());
    ASSERT_EQ(plan.Kind, ExchangeKind::Items);
    EXPECT_EQ(plan.total(), 4u);
    // The goods 740 are held already: refused, not added to.
    ASSERT_EQ(plan.Skipped.size(), 1u);
    EXPECT_EQ(plan.Skipped[0].Index, 1u);
    EXPECT_EQ(plan.Skipped[0].Id, 740u);
    EXPECT_EQ(plan.Skipped[0].Reason, SkipReason::GoodsHeld);

    ApplyImport(target, plan);
    ASSERT_EQ(target.Items.size(), 4u);
    // Positions in the source of the three accepted records; record 1 was the refused one. The
    // target's own item stays at position 0, so the new ones are compared from i + 1.
    const std::size_t fromSource[] = {0, 2, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        const ItemData& got = target.Items[i + 1];
        const ItemData& want = source.Items[fromSource[i]];
        EXPECT_EQ(fixture::Value(got.ID), fixture::Value(want.ID));
        EXPECT_EQ(fixture::Value(got.Count), fixture::Value(want.Count));
        EXPECT_EQ(fixture::Value(got.SoulCount), fixture::Value(want.SoulCount));
        EXPECT_EQ(fixture::Value(got.soulA), fixture::Value(want.soulA));
        EXPECT_EQ(fixture::Value(got.soulB), fixture::Value(want.soulB));
        EXPECT_EQ(fixture::Value(got.soulC), fixture::Value(want.soulC));
        EXPECT_EQ(fixture::Value(got.QHGrade), fixture::Value(want.QHGrade));
        EXPECT_EQ(fixture::Value(got.QHNum), fixture::Value(want.QHNum));
        EXPECT_EQ(fixture::Value(got.Order), 8 + i) << "one above the highest held, as each add gives it";
        EXPECT_EQ(fixture::Value(got.endFlag), 0x0B);
    }
}

TEST(Exchange, AoYiGoToTheNamedMemberAndTheMemberGiven)
{
    const SaveDocument source = documentOf(fixture::SampleBody());
    SaveDocument target = documentOf(fixture::SampleBody());
    const std::string file = ExportAoYi(source, 0, sampleTables()); // 1 天罡剑, 2 凌云

    // Into member 1 itself (the file's own member): both are held.
    const ImportPlan own = PlanImport(target, file, sampleTables());
    EXPECT_EQ(own.Member, 0);
    EXPECT_EQ(own.added(), 0u);
    ASSERT_EQ(own.Skipped.size(), 2u);
    EXPECT_EQ(own.Skipped[1].Reason, SkipReason::AoYiHeld);

    // Member 5 holds id 1 only.
    const ImportPlan other = PlanImport(target, file, sampleTables(), 4);
    ASSERT_EQ(other.AoYi.size(), 1u);
    ApplyImport(target, other);
    const auto& heads = target.AoYiHeads[4];
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(fixture::Value(heads[1].ID), 2u);
    // Names are kept in a list parallel to the heads, so the same member and position must lead to
    // both. The two characters take three bytes each in UTF-8, which is the 6 in bNameSize.
    EXPECT_EQ(target.AoYiNames[4][1], "凌云");
    EXPECT_EQ(heads[1].bNameSize, 6);
}

// One list of records and the refusals it must produce. skipped holds no record numbers, so
// accepted records show only by being absent: four records with three reasons mean that one was
// taken.
struct RecordCase
{
    const char* name;
    bool aoYi;
    std::string entries;
    std::vector<SkipReason> skipped; // in order; the others are added
};

class RecordRules : public testing::TestWithParam<RecordCase>
{
};

TEST_P(RecordRules, RefuseWhatTheEditorsRefuse)
{
    const RecordCase& c = GetParam();
    const SaveDocument document = documentOf(fixture::SampleBody());
    const ImportPlan plan =
        PlanImport(document, c.aoYi ? aoYiFile(c.entries, 5) : itemsFile(c.entries), sampleTables());
    std::vector<SkipReason> reasons;
    for (const SkippedRecord& skipped : plan.Skipped)
        reasons.push_back(skipped.Reason);
    EXPECT_EQ(reasons, c.skipped);
}

// Several rows sit on both sides of a limit: count 999999999 passes and 1000000000 fails, grade 6
// passes and 7 fails, and a seven-character name passes where eight fail. The second record with
// id 900 is refused because the first one in the same file already counts as held, and 801 because
// the sample save holds it. "Sword A" passes for id 9, for which the skill table lists that name,
// and fails for id 25. The lambda makes each row's name part of the test's name, so names must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Exchange, RecordRules,
    testing::Values(
        RecordCase{"EquipmentAsOftenAsItComes", false, R"({"id": 101, "count": 1}, {"id": 101, "count": 2})", {}},
        RecordCase{"GoodsOnceOnly", false, R"({"id": 900, "count": 1}, {"id": 900, "count": 2}, {"id": 801, "count": 1})",
                   {SkipReason::GoodsHeld, SkipReason::GoodsHeld}},
        RecordCase{"UnknownIdsAreTaken", false, R"({"id": 555, "count": 1})", {}},
        RecordCase{"NoObject", false, R"(7)", {SkipReason::NotAnObject}},
        RecordCase{"BadIds", false, R"({"id": -1, "count": 1}, {"id": "101", "count": 1}, {"count": 1})",
                   {SkipReason::BadId, SkipReason::BadId, SkipReason::BadId}},
        RecordCase{"CountAsTheBoxTakesIt", false,
                   R"({"id": 101, "count": 999999999}, {"id": 101, "count": 1000000000}, {"id": 101}, {"id": 101, "count": 1.5})",
                   {SkipReason::BadCount, SkipReason::BadCount, SkipReason::BadCount}},
        RecordCase{"SoulSlotsAndSouls", false,
                   R"({"id": 101, "count": 1, "soulSlots": 4},
                      {"id": 101, "count": 1, "soulSlots": 1, "souls": [2001, 2002]},
                      {"id": 101, "count": 1, "soulSlots": 3, "souls": [5]},
                      {"id": 101, "count": 1, "soulSlots": 3, "souls": [0, 0, 0, 0]},
                      {"id": 101, "count": 1, "soulSlots": 3, "souls": [2001, 0, 2499]})",
                   {SkipReason::BadSoulSlots, SkipReason::SoulBeyondSlots, SkipReason::NotASoul, SkipReason::BadSouls}},
        RecordCase{"GradeAndBonus", false,
                   R"({"id": 101, "count": 1, "grade": 7}, {"id": 101, "count": 1, "bonus": 2147483648},
                      {"id": 101, "count": 1, "grade": 6, "bonus": 2147483647})",
                   {SkipReason::BadGrade, SkipReason::BadBonus}},
        RecordCase{"AoYiNames", true,
                   R"({"id": 20, "name": ""}, {"id": 21, "name": "abc"}, {"id": 22, "name": "一二三四五六七八"},
                      {"id": 23}, {"id": 24, "name": "一二三四五六七"}, {"id": 9, "name": "Sword A"},
                      {"id": 25, "name": "Sword A"})",
                   {SkipReason::NameEmpty, SkipReason::NameBadCharacter, SkipReason::NameTooLong, SkipReason::BadName,
                    SkipReason::NameBadCharacter}},
        RecordCase{"AoYiOncePerMember", true, R"({"id": 1, "name": "重"}, {"id": 30, "name": "新"}, {"id": 30, "name": "新"})",
                   {SkipReason::AoYiHeld, SkipReason::AoYiHeld}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(Exchange, GoodsStoreNoEquipmentValues)
{
    const SaveDocument document = documentOf(fixture::SampleBody());
    // The tables passed are empty and id 900 is still treated as goods, so the count is kept while
    // the soul slots, grade and bonus of the record become 0 without a refusal.
    const ImportPlan plan =
        PlanImport(document, itemsFile(R"({"id": 900, "count": 3, "soulSlots": 2, "grade": 4, "bonus": 9})"), {});
    ASSERT_EQ(plan.Items.size(), 1u);
    EXPECT_EQ(fixture::Value(plan.Items[0].Count), 3u);
    EXPECT_EQ(fixture::Value(plan.Items[0].SoulCount), 0u);
    EXPECT_EQ(fixture::Value(plan.Items[0].QHGrade), 0u);
    EXPECT_EQ(fixture::Value(plan.Items[0].QHNum), 0u);
}

struct FileCase
{
    const char* name;
    std::string text;
    ExchangeFault fault;
};

class FileRules : public testing::TestWithParam<FileCase>
{
};

// The nesting check must follow string syntax: the value of x contains 40 braces and an escaped
// quote before a bracket, and the escaped quote must not count as its end. The keys x and y carry
// no records and do not stop the item from being read.
TEST(Exchange, NestingUpToTheLimitAndBracketsInTextsAreRead)
{
    const SaveDocument document = documentOf(fixture::SampleBody());
    // The file's object and fifteen arrays inside it: sixteen levels. The
    // brackets inside the texts are no nesting.
    const std::string text = R"({"format": "tamsoril-items", "version": 1, "x": ")" + std::string(40, '{') +
                             R"(\"[", "items": [{"id": 205, "count": 1}], "y": )" + std::string(15, '[') +
                             std::string(15, ']') + "}";
    try {
        EXPECT_EQ(PlanImport(document, text, {}).Items.size(), 1u);
    } catch (const ExchangeError& error) {
        FAIL() << "refused: fault " << static_cast<int>(error.fault()) << ", " << error.detail();
    }
}

// PlanImport gets the text without a member argument, so a bad member number in the file is judged
// rather than overridden. An exception of an unrelated type is not caught here and fails the test
// as well.
TEST_P(FileRules, RefuseTheWholeFile)
{
    const SaveDocument document = documentOf(fixture::SampleBody());
    try {
        PlanImport(document, GetParam().text, {});
        FAIL() << "the file was taken";
    } catch (const ExchangeError& error) {
        EXPECT_EQ(error.fault(), GetParam().fault);
    }
}

// Depth counts the outer object: 16 nested arrays inside it make 17 levels, one over the limit.
// The unended run of 50000 brackets must be refused by depth, not as bad JSON. NoJson gives its
// length of 13 because the text contains a zero byte, where a plain C string would end. 1e400 is
// well-formed JSON but exceeds the range of a double, so it has a fault of its own.
INSTANTIATE_TEST_SUITE_P(
    Exchange, FileRules,
    testing::Values(FileCase{"Empty", "", ExchangeFault::NotJson},
                    FileCase{"NoJson", std::string("\x1F\x8B\x08\x00 not json", 13), ExchangeFault::NotJson},
                    FileCase{"CutShort", R"({"format": "tamsoril-items", "version": 1, "items": [)", ExchangeFault::NotJson},
                    FileCase{"NotAnObject", "[1, 2]", ExchangeFault::NotAnObject},
                    FileCase{"NoFormat", R"({"version": 1, "items": []})", ExchangeFault::UnknownFormat},
                    FileCase{"OtherFormat", R"({"format": "tamsoril-money", "version": 1})", ExchangeFault::UnknownFormat},
                    FileCase{"NewerVersion", R"({"format": "tamsoril-items", "version": 2, "items": []})",
                             ExchangeFault::UnsupportedVersion},
                    FileCase{"VersionAsText", R"({"format": "tamsoril-aoyi", "version": "1", "aoyi": []})",
                             ExchangeFault::UnsupportedVersion},
                    FileCase{"ItemsNoList", R"({"format": "tamsoril-items", "version": 1, "items": {}})",
                             ExchangeFault::NoRecordList},
                    FileCase{"MemberOutOfRange", R"({"format": "tamsoril-aoyi", "version": 1, "member": 6, "aoyi": []})",
                             ExchangeFault::BadMember},
                    // Refused before the parser builds it.
                    FileCase{"NestedWithoutEnd", std::string(50000, '[') + R"(], "x": 1})", ExchangeFault::TooDeep},
                    FileCase{"NestedOnePastTheLimit",
                             R"({"format": "tamsoril-items", "version": 1, "items": )" + std::string(16, '[') +
                                 std::string(16, ']') + "}",
                             ExchangeFault::TooDeep},
                    FileCase{"TooLarge", std::string(MaxImportFileBytes + 1, ' '), ExchangeFault::TooLarge},
                    FileCase{"NumberNoValueHolds", R"({"format": "tamsoril-items", "version": 1, "items": [{"id": 1e400}]})",
                             ExchangeFault::NumberOutOfRange}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// fault is empty for an accepted text. value is compared only then, and not for names, so the
// refused rows can leave it at 0.
struct TypedCase
{
    const char* name;
    std::string field; // "money", "name" or a RoleData field
    std::string text;
    std::optional<ValueFault> fault;
    std::uint32_t value = 0;
};

class TypedValues : public testing::TestWithParam<TypedCase>
{
};

TEST_P(TypedValues, FollowTheBoxes)
{
    const TypedCase& c = GetParam();
    if (c.field == "name") {
        EXPECT_EQ(CheckTypedName(c.text, RoleNameMinChars, RoleNameMaxChars), c.fault);
        return;
    }
    const TypedValue typed = c.field == "money" ? TypedMoney(c.text) : TypedRoleField(*FindRoleField(c.field), c.text);
    EXPECT_EQ(typed.Fault, c.fault);
    if (!c.fault) {
        EXPECT_EQ(typed.Value, c.value);
    }
}

// "-1" is held in the unsigned value as 4294967295, its two's complement form. Level takes two
// characters, so "-1" fits and "100" does not, whereas money takes nine digits and no sign. Role
// names are shorter than AoYi names: seven characters are too long here. In NameNoUtf8, E5 opens a
// three-byte character whose third byte is missing.
INSTANTIATE_TEST_SUITE_P(
    FieldRules, TypedValues,
    testing::Values(TypedCase{"MoneyNineDigits", "money", "999999999", std::nullopt, 999999999},
                    TypedCase{"MoneyTenDigits", "money", "1000000000", ValueFault::TooLong},
                    TypedCase{"MoneySigned", "money", "-5", ValueFault::NotDigits},
                    TypedCase{"MoneyEmpty", "money", "", ValueFault::Empty},
                    TypedCase{"LevelMinusOne", "Level", "-1", std::nullopt, 4294967295u},
                    TypedCase{"LevelLetters", "Level", "ab", ValueFault::NotANumber},
                    TypedCase{"LevelThreeChars", "Level", "100", ValueFault::TooLong},
                    TypedCase{"HpDigits", "HP", "123", std::nullopt, 123},
                    TypedCase{"HpBlank", "HP", " 12", ValueFault::NotDigits},
                    TypedCase{"FlagOne", "isJoin", "1", std::nullopt, 1},
                    TypedCase{"FlagTwo", "isFight", "2", ValueFault::NotAFlag},
                    TypedCase{"DeathNever", "isDeath", "0", ValueFault::NotAFlag},
                    TypedCase{"NameChinese", "name", "凤天凌", std::nullopt},
                    TypedCase{"NameAscii", "name", "凤a", ValueFault::BadCharacter},
                    TypedCase{"NameOneCharacter", "name", "凤", ValueFault::TooShort},
                    TypedCase{"NameSevenCharacters", "name", "一二三四五六七", ValueFault::TooLong},
                    TypedCase{"NameNoUtf8", "name", "\xE5\x87", ValueFault::NotUtf8}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// Where an export may be written: the save and the tables in use are judged
// by the file system, whatever the path's spelling or the link that names
// them; an existing file must be an export of ours.
TEST(Exchange, AnExportReplacesNeitherTheSaveNorATableNorAForeignFile)
{
    namespace fs = std::filesystem;
    const fixture::TempDir dir;
    const fs::path folder = dir.path() / fs::path(u8"存档 目录");
    fs::create_directories(folder / "GameData");
    fs::create_directories(folder / "sub");
    const fs::path save = folder / fs::path(u8"存档一.sav");
    // These 64 bytes are no export either, so the expected IsTheSave shows that a match with the
    // save is reported ahead of a judgement on content.
    fixture::WriteFileBytes(save, fixture::Bytes(64, 0x1F));
    const fs::path table = folder / "GameData" / "ItemInfo.dat";
    std::ofstream(table, std::ios::binary) << "101|试剑|剑\n";
    const std::vector<fs::path> tables = TableFilesIn(folder / "GameData");
    // Creates the file and returns its path, so that a row of the table below can set up its own
    // target. The temporary stream is closed at the end of its statement, before anything reads
    // the file.
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    };
    // The format name is right and the padding alone has the size of the limit, so it is the
    // length that rules this file out.
    const std::string tooLarge = "{\"format\": \"tamsoril-items\", \"pad\": \"" +
                                 std::string(MaxImportFileBytes, ' ') + "\"}";
    const struct
    {
        const char* name;
        fs::path target;
        ExportRefusal expected;
    } cases[] = {
        {"the save", save, ExportRefusal::IsTheSave},
        {"the save spelt otherwise", folder / "sub" / ".." / "." / save.filename(), ExportRefusal::IsTheSave},
        {"a table in use", folder / "GameData" / "." / "ItemInfo.dat", ExportRefusal::IsATable},
        {"a text file", write("notes.txt", "notes\n"), ExportRefusal::NotAnExport},
        {"JSON of another format", write("other.json", R"({"format": "tamsoril-info"})"), ExportRefusal::NotAnExport},
        {"a JSON list", write("list.json", R"([{"format": "tamsoril-items"}])"), ExportRefusal::NotAnExport},
        {"an empty file", write("empty.json", ""), ExportRefusal::NotAnExport},
        {"nested past the limit", write("deep.json", "{\"format\": \"tamsoril-items\", \"x\": " +
                                                         std::string(100, '[') + std::string(100, ']') + "}"),
         ExportRefusal::NotAnExport},
        {"an export larger than an import file", write("large.json", tooLarge), ExportRefusal::NotAnExport},
        {"an items export", write("items.json", itemsFile("")), ExportRefusal::None},
        {"an AoYi export", write("aoyi.json", aoYiFile("")), ExportRefusal::None},
        {"a missing file", folder / "none.json", ExportRefusal::None},
        {"a folder, which the write refuses", folder / "sub", ExportRefusal::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckExportTarget(c.target, save, tables), c.expected) << c.name;
    // Without tables in use, a table file is foreign like any other.
    EXPECT_EQ(CheckExportTarget(table, save, TableFilesIn({})), ExportRefusal::NotAnExport);

    // Links to the save, where the file system makes them.
    std::error_code error;
    // With an error_code the call reports failure without throwing, so the check is left out where
    // hard links are not supported. A hard link is a second name with no trace in the path, so
    // only the file's identity can reveal the save.
    fs::create_hard_link(save, folder / "hard.sav", error);
    if (!error) {
        EXPECT_EQ(CheckExportTarget(folder / "hard.sav", save, tables), ExportRefusal::IsTheSave);
    }
#ifndef _WIN32
    fs::create_symlink(save, folder / "link.sav");
    EXPECT_EQ(CheckExportTarget(folder / "link.sav", save, tables), ExportRefusal::IsTheSave);
    fs::create_symlink(table, folder / "link.dat");
    EXPECT_EQ(CheckExportTarget(folder / "link.dat", save, tables), ExportRefusal::IsATable);
    // The device exists but is no regular file and yields no content, so it is not accepted like a
    // missing target.
    EXPECT_EQ(CheckExportTarget("/dev/null", save, tables), ExportRefusal::NotAnExport);
#endif
}
