/*
 * Checks how the bytes of the three table files become entries, stage by stage: strict UTF-8,
 * cutting text into lines and lines into fields, building a table, finding an entry by id, and
 * loading a whole folder. The stages up to the table run from arrays of cases, where a row holds
 * the input and the wanted result; the loading tests write real files into a temporary folder and
 * read them back. A failure arrives as a TableError while the tables are filled by reference, so
 * both the error and what it left behind can be checked. Loading goes ItemInfo, MapInfo, SkillInfo
 * and stops at the first failure.
 */
#include "refdata/ReferenceTables.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace std::literals;
using refdata::FindEntry;
using refdata::FindEntryForRecordId;
using refdata::IsValidUtf8;
using refdata::LoadReferenceTables;
using refdata::ParseTable;
using refdata::ReferenceTable;
using refdata::ReferenceTables;
using refdata::SplitFields;
using refdata::SplitLines;
using refdata::TableEntry;
using refdata::TableError;
using refdata::TableFault;
using refdata::TableKind;
using refdata_test::Escaped;

namespace {

// ---------------------------------------------------------------- UTF-8

struct Utf8Case
{
    std::string Name;
    // A case with a NUL in it needs the s suffix on its literal: built from a plain literal the
    // string would stop at the NUL, and "a\0b" would be just "a".
    std::string Bytes;
    bool Valid;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it a failing case would be shown as a dump of the object's raw memory.
void PrintTo(const Utf8Case& c, std::ostream* os)
{
    *os << Escaped(c.Bytes);
}

class IsValidUtf8Test : public testing::TestWithParam<Utf8Case>
{
};

TEST_P(IsValidUtf8Test, AcceptsOnlyStrictUtf8)
{
    EXPECT_EQ(IsValidUtf8(GetParam().Bytes), GetParam().Valid) << Escaped(GetParam().Bytes);
}

// The cases stand on both sides of each limit of strict UTF-8. E0 9F BF would decode to U+07FF,
// which already has the two-byte form DF BF, so it is overlong, while E0 A0 80 (U+0800) is the
// first valid one. F4 90 80 80 would be U+110000, one past the highest code point. Some literals
// are cut in two because a hex escape takes every hex digit after it: "\xC2A" would be one escape,
// not C2 and the letter A.
const Utf8Case Utf8Cases[] = {
    {"Empty", "", true},
    {"Ascii", "abc|1|x", true},
    {"Nul", "a\0b"s, true},
    {"Chinese", "中文", true},
    {"TwoByteLowest", "\xC2\x80", true},
    {"TwoByteHighest", "\xDF\xBF", true},
    {"ThreeByteLowest", "\xE0\xA0\x80", true},
    {"BelowSurrogates", "\xED\x9F\xBF", true},
    {"AboveSurrogates", "\xEE\x80\x80", true},
    {"ThreeByteHighest", "\xEF\xBF\xBF", true},
    {"ByteOrderMark", "\xEF\xBB\xBF", true},
    {"FourByteLowest", "\xF0\x90\x80\x80", true},
    {"HighestCodePoint", "\xF4\x8F\xBF\xBF", true},
    {"LoneContinuation", "\x80", false},
    {"LoneContinuationHigh", "\xBF", false},
    {"OverlongTwoByteC0", "\xC0\x80", false},
    {"OverlongTwoByteC1", "\xC1\xBF", false},
    {"OverlongThreeByte", "\xE0\x80\x80", false},
    {"OverlongThreeByteHigh", "\xE0\x9F\xBF", false},
    {"OverlongFourByte", "\xF0\x80\x80\x80", false},
    {"OverlongFourByteHigh", "\xF0\x8F\xBF\xBF", false},
    {"SurrogateLowest", "\xED\xA0\x80", false},
    {"SurrogateHighest", "\xED\xBF\xBF", false},
    {"AboveHighestCodePoint", "\xF4\x90\x80\x80", false},
    {"LeadF5", "\xF5\x80\x80\x80", false},
    {"ByteFE", "\xFE", false},
    {"ByteFF", "\xFF", false},
    {"TruncatedTwoByte", "\xC2", false},
    {"TruncatedThreeByte", "\xE4\xB8", false},
    {"TruncatedFourByte", "\xF0\x90\x80", false},
    {"TruncatedAtEndOfText", "abc\xE4\xB8", false},
    {"BadSecondByte",
     "\xC2"
     "A",
     false},
    {"BadThirdByte",
     "\xE4\xB8"
     "A",
     false},
    {"BadFourthByte",
     "\xF0\x90\x80"
     "A",
     false},
    {"ContinuationAfterComplete", "\xE4\xB8\xAD\x80", false},
    {"InvalidAfterValid", "\xE4\xB8\xAD\xFF", false},
    // Long runs of ASCII, read several bytes at a time, with what follows
    // them anywhere in or after such a block.
    {"LongAsciiAroundChinese",
     "0123456789abc\xE4\xB8\xAD"
     "0123456789abcdefg\xE6\x96\x87",
     true},
    {"BadByteInsideLongAscii", "0123456789abcdefghijk\xFFlmnopqrstuvwxyz", false},
    {"TruncatedAfterLongAscii", "0123456789abcdefghijklmnop\xE4\xB8", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, IsValidUtf8Test, testing::ValuesIn(Utf8Cases), refdata_test::CaseName());

// ---------------------------------------------------------------- lines

struct LinesCase
{
    std::string Name;
    std::string Text;
    // The wanted lines without their breaks. An empty list means no line at all, which differs
    // from a list with one empty line.
    std::vector<std::string> Lines;
};

void PrintTo(const LinesCase& c, std::ostream* os)
{
    *os << Escaped(c.Text);
}

class SplitLinesTest : public testing::TestWithParam<LinesCase>
{
};

TEST_P(SplitLinesTest, CutsAtLineBreaks)
{
    // The lines come back as views, so the text must outlive them. The test parameter does; a
    // temporary string passed here would not.
    const std::vector<std::string_view> lines = SplitLines(GetParam().Text);
    // Copied into strings because a vector of views and a vector of strings have no common
    // comparison.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), GetParam().Lines);
}

// CR LF, a lone CR and a lone LF are one break each. A break ends a line and does not open a new
// one at the end of the text, so "a\n" is one line and "a\n\n" is "a" and an empty one. In "a\n\r"
// the LF ends "a" and the CR ends an empty line, as this order is no pair. The text stops at the
// first NUL before the last break is judged: "a\n\0\n" is just "a".
const LinesCase LinesCases[] = {
    {"Empty", "", {}},
    {"OneLine", "a", {"a"}},
    {"CrLf", "a\r\nb", {"a", "b"}},
    {"LoneCr", "a\rb", {"a", "b"}},
    {"LoneLf", "a\nb", {"a", "b"}},
    {"MixedBreaks", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
    {"TrailingLf", "a\n", {"a"}},
    {"TrailingCrLf", "a\r\n", {"a"}},
    {"TrailingCr", "a\r", {"a"}},
    {"TwoTrailingLf", "a\n\n", {"a", ""}},
    {"TwoTrailingCrLf", "a\r\n\r\n", {"a", ""}},
    {"LfThenCrAreTwoBreaks", "a\n\r", {"a", ""}},
    {"CrThenCrLf", "a\r\r\nb", {"a", "", "b"}},
    {"OnlyBreak", "\n", {""}},
    {"LeadingBreak", "\na", {"", "a"}},
    {"BlankLineIsNotEmpty", "a\n \nb", {"a", " ", "b"}},
    {"NulEndsText", "a\0b"s, {"a"}},
    {"NulEndsTextAfterLines", "a\nb\0c\nd"s, {"a", "b"}},
    {"NulFirst", "\0abc"s, {}},
    {"BreakBeforeNulIsAtTheEnd", "a\n\0\n"s, {"a"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SplitLinesTest, testing::ValuesIn(LinesCases), refdata_test::CaseName());

// ---------------------------------------------------------------- fields

struct FieldsCase
{
    std::string Name;
    std::string Line;
    // The wanted fields with their quoting undone. Blanks are part of a field and stay in it.
    std::vector<std::string> Fields;
};

void PrintTo(const FieldsCase& c, std::ostream* os)
{
    *os << Escaped(c.Line);
}

class SplitFieldsTest : public testing::TestWithParam<FieldsCase>
{
};

TEST_P(SplitFieldsTest, CutsAtSeparators)
{
    EXPECT_EQ(SplitFields(GetParam().Line), GetParam().Fields) << Escaped(GetParam().Line);
}

// A quote opens a quoted field only as the first character of a field; anywhere else it is an
// ordinary character. Inside, a doubled quote stands for one quote and separators are text. After
// the closing quote a separator is consumed, but other text starts a field of its own, so "ab"cd|e
// gives ab, cd and e. Three quotes in a row are an opening one and a doubled one, never closed:
// one field holding a single quote. An empty line has no fields, while a lone separator has two
// empty ones.
const FieldsCase FieldsCases[] = {
    {"EmptyLineHasNoFields", "", {}},
    {"OneField", "a", {"a"}},
    {"ThreeFields", "1|a|b", {"1", "a", "b"}},
    {"NothingTrimmed", " 1 | a |b ", {" 1 ", " a ", "b "}},
    {"LeadingSeparator", "|a", {"", "a"}},
    {"TwoSeparators", "a||b", {"a", "", "b"}},
    {"TrailingSeparator", "a|", {"a", ""}},
    {"OnlySeparator", "|", {"", ""}},
    {"OnlyTwoSeparators", "||", {"", "", ""}},
    {"QuotedWithSeparator", "\"a|b\"|c", {"a|b", "c"}},
    {"QuotedWithDoubledQuote", "\"a\"\"b\"|c", {"a\"b", "c"}},
    {"QuotedOnlyDoubledQuote", "\"\"\"\"", {"\""}},
    {"QuotedEmpty", "\"\"", {""}},
    {"QuotedEmptyThenField", "\"\"|x", {"", "x"}},
    {"QuotedLast", "1|\"a|b\"", {"1", "a|b"}},
    {"QuotedThenTrailingSeparator", "\"a\"|", {"a", ""}},
    {"QuotedKeepsBlanks", "\" a \"|b", {" a ", "b"}},
    {"TextAfterClosingQuoteIsOwnField", "\"ab\"cd|e", {"ab", "cd", "e"}},
    {"TextAfterClosingQuoteAtEnd", "\"ab\"cd", {"ab", "cd"}},
    {"BlankAfterClosingQuote", "\"ab\" |e", {"ab", " ", "e"}},
    {"TextWithSeparatorAfterClosingQuote", "\"a\"b|c|d", {"a", "b", "c", "d"}},
    {"QuoteInsideFieldIsOrdinary", "a\"b|c", {"a\"b", "c"}},
    {"QuotesAroundInnerTextOrdinary", "a\"b\"|c", {"a\"b\"", "c"}},
    {"QuoteAfterBlankIsOrdinary", " \"a|b\"", {" \"a", "b\""}},
    {"UnclosedTakesRestOfLine", "\"ab", {"ab"}},
    {"UnclosedWithSeparator", "\"a|b|c", {"a|b|c"}},
    {"UnclosedWithDoubledQuote", "\"a\"\"b", {"a\"b"}},
    {"UnclosedEndingInDoubledQuote", "\"\"\"", {"\""}},
    {"UnclosedAfterFields", "x|\"a|b", {"x", "a|b"}},
    {"UnclosedOnlyQuote", "\"", {""}},
    {"Chinese", "101|铁剑|\"一把|剑\"", {"101", "铁剑", "一把|剑"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SplitFieldsTest, testing::ValuesIn(FieldsCases), refdata_test::CaseName());

// ---------------------------------------------------------------- ParseTable

struct ParseCase
{
    std::string Name;
    std::string Bytes;
    // Decides how many fields a line needs: two for MapInfo, three for ItemInfo and SkillInfo. For
    // MapInfo a third field is ignored and the description stays empty.
    TableKind Kind;
    // What the table holds after the call, also when the call threw: the entries before the bad
    // line, then the entry of the bad line as far as it was filled.
    ReferenceTable Expected;
    // Set for a bad line: parts of the TableError message.
    std::vector<std::string> ErrorParts;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << Escaped(c.Bytes);
}

class ParseTableTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseTableTest, GivesEntriesAndErrors)
{
    const ParseCase& c = GetParam();
    // A table that already holds entries is replaced.
    ReferenceTable table = {{99, "old", "old"}, {98, "old", "old"}};
    // Stays empty if nothing is thrown, so "no error" can be told from an error with an empty
    // message.
    std::optional<std::string> message;
    try {
        ParseTable(c.Bytes, c.Kind, table);
    } catch (const TableError& error) {
        message = error.what();
    }

    // Compared before the error and in both outcomes, since the entries left by a failed parse are
    // part of what is promised.
    EXPECT_EQ(table, c.Expected);
    // No parts listed marks a case that has to parse without an error.
    if (c.ErrorParts.empty()) {
        // The message is dereferenced only if the check fails, because GoogleTest evaluates the
        // streamed text just on failure. An empty optional is therefore not read here.
        EXPECT_FALSE(message) << *message;
    } else {
        // Has to be an ASSERT: it leaves the test when there is no message, before the loop below
        // dereferences it.
        ASSERT_TRUE(message) << "no TableError";
        for (const std::string& part : c.ErrorParts)
            EXPECT_NE(message->find(part), std::string::npos)
                << "'" << part << "' not in '" << *message << "'";
    }
}

constexpr TableKind Item = TableKind::ItemInfo;
constexpr TableKind Map = TableKind::MapInfo;
constexpr TableKind Skill = TableKind::SkillInfo;

// Objects at namespace scope are initialised in the order they stand in the file. This string must
// stay above the case arrays and the file contents that copy it, or they would be built from a
// string that does not exist yet.
const std::string Bom = "\xEF\xBB\xBF";

// Blanks and a sign before the id are accepted, names keep their blanks, and fields beyond the
// third are dropped. In 1|"a"b|c the text after the closing quote is a field of its own, so the
// fields are 1, a, b, c and the description becomes b. The literals with \0 before a digit are cut
// there, since \0 followed by 1 or 2 would be read as one octal escape.
const ParseCase GoodParseCases[] = {
    {"OneLine", "1|a|b", Item, {{1, "a", "b"}}, {}},
    {"EmptyFile", "", Item, {}, {}},
    {"OnlyBom", Bom, Item, {}, {}},
    {"NameKeepsBlanksFourthFieldIgnored", "1| a |b|extra", Item, {{1, " a ", "b"}}, {}},
    {"TrailingSeparatorGivesEmptyDescription", "1|a|", Item, {{1, "a", ""}}, {}},
    {"EmptyName", "1||b", Item, {{1, "", "b"}}, {}},
    {"BlanksBeforeId", "  5|a|b", Item, {{5, "a", "b"}}, {}},
    {"SignedIds", "+5|a|b\n-6|c|d", Item, {{5, "a", "b"}, {-6, "c", "d"}}, {}},
    {"ExtremeIds",
     "2147483647|a|b\n-2147483648|c|d",
     Skill,
     {{2147483647, "a", "b"}, {std::numeric_limits<std::int32_t>::min(), "c", "d"}},
     {}},
    {"CrLf", "1|a|b\r\n2|c|d", Item, {{1, "a", "b"}, {2, "c", "d"}}, {}},
    {"LoneCr", "1|a|b\r2|c|d", Item, {{1, "a", "b"}, {2, "c", "d"}}, {}},
    {"LoneLf", "1|a|b\n2|c|d", Item, {{1, "a", "b"}, {2, "c", "d"}}, {}},
    {"TrailingLf", "1|a|b\n2|c|d\n", Item, {{1, "a", "b"}, {2, "c", "d"}}, {}},
    {"TrailingCrLf", "1|a|b\r\n2|c|d\r\n", Item, {{1, "a", "b"}, {2, "c", "d"}}, {}},
    {"TrailingCr", "1|a|b\r", Item, {{1, "a", "b"}}, {}},
    {"Bom", Bom + "1|a|b\r\n2|c|d", Item, {{1, "a", "b"}, {2, "c", "d"}}, {}},
    {"NulEndsText",
     "1|a|b\0"
     "2|c|d"s,
     Item,
     {{1, "a", "b"}},
     {}},
    {"NulAfterTrailingBreak", "1|a|b\n\0\n\n"s, Item, {{1, "a", "b"}}, {}},
    {"NulFirst",
     "\0"
     "1|a|b"s,
     Item,
     {},
     {}},
    {"QuotedFields", "1|\"a|b\"|\"say \"\"hi\"\"\"", Item, {{1, "a|b", "say \"hi\""}}, {}},
    {"QuotedId", "\"7\"|a|b", Item, {{7, "a", "b"}}, {}},
    {"TextAfterClosingQuoteShiftsFields", "1|\"a\"b|c", Item, {{1, "a", "b"}}, {}},
    {"UnclosedQuoteTakesRestOfLine", "1|a|\"b|c\n2|d|e", Item, {{1, "a", "b|c"}, {2, "d", "e"}}, {}},
    {"ChineseTexts",
     "101|铁剑|一把普通的剑\n2001|魂石|可镶嵌",
     Item,
     {{101, "铁剑", "一把普通的剑"}, {2001, "魂石", "可镶嵌"}},
     {}},
    {"MapInfoTwoFields", "3|城镇\n4|山洞", Map, {{3, "城镇", ""}, {4, "山洞", ""}}, {}},
    {"MapInfoThirdFieldIgnored", "3|城镇|extra", Map, {{3, "城镇", ""}}, {}},
    {"SkillInfo", "10|剑气|伤害", Skill, {{10, "剑气", "伤害"}}, {}},
    {"DuplicateIdsKept", "5|first|x\n5|second|y", Item, {{5, "first", "x"}, {5, "second", "y"}}, {}},
    // A NUL ends the text: what follows it is not read, valid or not.
    {"InvalidUtf8AfterNul", "1|a|b\0\xFF"s, Item, {{1, "a", "b"}}, {}},
};

// Parsing stops at the first bad line and keeps an entry for it. The line "2|c" leaves {2, "c",
// ""}, as the id and the name were stored before the missing field was noticed; an empty line, a
// bad id or bad UTF-8 leaves a default entry, written {}. The id is judged before the number of
// fields, so "abc|x" is reported for its id. Lines are cut before their UTF-8 is checked: a
// character split by a break is an error of the line with its first part.
const ParseCase BadParseCases[] = {
    {"ItemInfoTwoFields", "1|a", Item, {{1, "a", ""}}, {"line 1", "too few fields"}},
    {"SkillInfoTwoFields", "1|a", Skill, {{1, "a", ""}}, {"line 1", "too few fields"}},
    {"OnlyIdItemInfo", "5", Item, {{5, "", ""}}, {"line 1", "too few fields"}},
    {"OnlyIdMapInfo", "5", Map, {{5, "", ""}}, {"line 1", "too few fields"}},
    {"TooFewFieldsMidTable",
     "1|a|b\n2|c\n3|d|e",
     Item,
     {{1, "a", "b"}, {2, "c", ""}},
     {"line 2", "too few fields"}},
    {"BadIdMidTable",
     "1|a|b\nabc|c|d\n3|d|e",
     Item,
     {{1, "a", "b"}, {}},
     {"line 2", "'abc' is not a valid integer value"}},
    {"EmptyLineMidTable", "1|a|b\n\n3|d|e", Item, {{1, "a", "b"}, {}}, {"line 2", "empty"}},
    {"TwoTrailingLf", "1|a|b\n\n", Item, {{1, "a", "b"}, {}}, {"line 2", "empty"}},
    {"TwoTrailingCrLf", "1|a|b\r\n\r\n", Map, {{1, "a", ""}, {}}, {"line 2", "empty"}},
    {"LfThenCr", "1|a|b\n\r", Item, {{1, "a", "b"}, {}}, {"line 2", "empty"}},
    {"OnlyLineBreak", "\n", Item, {{}}, {"line 1", "empty"}},
    {"BlankAfterId", "1 |a|b", Item, {{}}, {"line 1", "'1 ' is not a valid integer value"}},
    {"EmptyId", "|a|b", Item, {{}}, {"line 1", "'' is not a valid integer value"}},
    {"IdOutOfRange", "2147483648|a|b", Item, {{}}, {"'2147483648' is not a valid integer value"}},
    {"HexId", "0x10|a|b", Item, {{}}, {"'0x10' is not a valid integer value"}},
    {"BlankLine", "1|a|b\n \n2|c|d", Item, {{1, "a", "b"}, {}}, {"line 2", "' ' is not a valid integer"}},
    {"SecondBomIsPartOfId", Bom + Bom + "1|a|b", Item, {{}}, {"line 1", "not a valid integer value"}},
    // A line that is not UTF-8 is named like any other bad line, also when
    // the bad bytes are its id.
    {"InvalidUtf8OneByte", "\xFF", Item, {{}}, {"line 1", "not valid UTF-8"}},
    {"InvalidUtf8Id", "1|a|b\n\xFF\xFE" "2|c|d\n3|e|f", Item, {{1, "a", "b"}, {}}, {"line 2", "not valid UTF-8"}},
    {"InvalidUtf8InLaterLine", "1|a|b\n2|\xC0\x80|c", Item, {{1, "a", "b"}, {}}, {"line 2", "not valid UTF-8"}},
    {"InvalidUtf8Surrogate", "1|a|b\n\xED\xA0\x80", Skill, {{1, "a", "b"}, {}}, {"line 2", "not valid UTF-8"}},
    {"InvalidUtf8Truncated", "1|a|\xE4\xB8", Map, {{}}, {"line 1", "not valid UTF-8"}},
    {"InvalidUtf8SplitByLineBreak", "1|\xE4\n\xB8|b", Map, {{}}, {"line 1", "not valid UTF-8"}},
    {"InvalidUtf8AfterBom", Bom + "\xFF", Item, {{}}, {"line 1", "not valid UTF-8"}},
    {"InvalidUtf8AfterBadLine", "abc|x\n\xFF", Item, {{}}, {"line 1", "'abc' is not a valid integer value"}},
    {"HalfBomIsInvalid",
     "\xEF\xBB"
     "1|a|b",
     Item,
     {{}},
     {"line 1", "not valid UTF-8"}},
    {"BadLineAfterCrLfLines",
     "1|a|b\r\n2|c|d\r\n3\r\n4|e|f",
     Skill,
     {{1, "a", "b"}, {2, "c", "d"}, {3, "", ""}},
     {"line 3", "too few fields"}},
};

INSTANTIATE_TEST_SUITE_P(Good, ParseTableTest, testing::ValuesIn(GoodParseCases), refdata_test::CaseName());
// Runs the same test body as the good cases; the ErrorParts of a row choose the branch taken.
INSTANTIATE_TEST_SUITE_P(Bad, ParseTableTest, testing::ValuesIn(BadParseCases), refdata_test::CaseName());

// ---------------------------------------------------------------- lookup

TEST(FindEntryTest, GivesTheFirstMatch)
{
    // The id 5 stands twice with another id between, so a search that went on to the last match
    // would be noticed.
    const ReferenceTable table = {{5, "first", ""}, {7, "seven", ""}, {5, "second", ""}};
    ASSERT_NE(FindEntry(table, 5), nullptr);
    // Compares addresses, not contents: the result points into the table itself. Such a pointer
    // holds only as long as the table is neither destroyed nor reallocated.
    EXPECT_EQ(FindEntry(table, 5), &table[0]);
    EXPECT_EQ(FindEntry(table, 7), &table[1]);
    EXPECT_EQ(FindEntry(table, 6), nullptr);
    // An empty table has no match even for id 0. The temporary table is gone after this line,
    // which does no harm as the pointer wanted is null.
    EXPECT_EQ(FindEntry({}, 0), nullptr);
}

TEST(FindEntryTest, ComparesSignedIdsUnchanged)
{
    const ReferenceTable table = {{-1, "minus one", ""}, {0, "zero", ""}};
    EXPECT_EQ(FindEntry(table, -1), &table[0]);
    EXPECT_EQ(FindEntry(table, 0), &table[1]);
}

TEST(FindEntryForRecordIdTest, GivesTheFirstNonNegativeMatch)
{
    // The two negative entries are bait. Turned into a signed 32-bit number, 0xFFFFFFFF is -1 and
    // 0x80000000 is the minimum, so a search that merely converted the id would return table[0] or
    // table[1] instead of null. 2147483647 is the largest id that can still match.
    const ReferenceTable table = {{-1, "minus one", ""},
                                  {std::numeric_limits<std::int32_t>::min(), "min", ""},
                                  {5, "first", ""},
                                  {5, "second", ""},
                                  {2147483647, "max", ""}};
    EXPECT_EQ(FindEntryForRecordId(table, 5), &table[2]);
    EXPECT_EQ(FindEntryForRecordId(table, 2147483647u), &table[4]);
    EXPECT_EQ(FindEntryForRecordId(table, 0xFFFFFFFFu), nullptr); // the pattern of -1
    EXPECT_EQ(FindEntryForRecordId(table, 0x80000000u), nullptr); // the pattern of the minimum
    EXPECT_EQ(FindEntryForRecordId(table, 6), nullptr);
}

// ---------------------------------------------------------------- loading files

class TempFolder
{
public:
    // The name joins three parts that cover for each other: a random number for the process, the
    // clock, and a counter for folders made within one tick of that clock.
    TempFolder()
    {
        static std::atomic<unsigned> counter{0};
        // Drawn once per process, as it is static. It keeps test processes that run side by side
        // out of each other's folders.
        static const unsigned process = std::random_device{}();
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() /
                ("tamsoril-refdata-" + std::to_string(process) + "-" + std::to_string(stamp) + "-" +
                 std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        // The overload with an error code reports a failed removal here instead of throwing, which
        // in a destructor would end the program. The code is dropped: a folder left behind does
        // not fail a test.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // The object owns its folder on disk. With a copy, the first of the two to be destroyed would
    // delete the files under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // The folder that is to hold the file must already exist; nothing here creates it. An existing
    // file of that name is replaced, which lets a test write a corrected table and load again.
    void Write(const std::string& name, std::string_view bytes) const
    {
        // Binary mode is needed because text mode on Windows writes each LF as CR LF, which would
        // change the very line breaks under test.
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // An ASSERT may be used as the function returns void. It leaves this function alone; the
        // calling test goes on, marked as failed.
        ASSERT_TRUE(out.good()) << "cannot write " << name;
    }

private:
    std::filesystem::path path_;
};

// The three good files differ in form: this one has a byte-order mark and CR LF breaks, MapInfo
// has lone LFs and a surplus field, and SkillInfo has no break after its last line.
const std::string ItemBytes = Bom + "101|铁剑|一把剑\r\n2001|魂石|可镶嵌\r\n";
const ReferenceTable ItemEntries = {{101, "铁剑", "一把剑"}, {2001, "魂石", "可镶嵌"}};
const std::string MapBytes = "1|城镇\n2|山洞|ignored\n";
const ReferenceTable MapEntries = {{1, "城镇", ""}, {2, "山洞", ""}};
const std::string SkillBytes = "10|剑气|伤害";
const ReferenceTable SkillEntries = {{10, "剑气", "伤害"}};

// Tables that already hold something, to see what loading leaves.
ReferenceTables FilledTables()
{
    // The id 99 occurs in none of the files written for the tests that start from these tables, so
    // an entry left over from before the load shows up in the comparisons.
    const ReferenceTable stale = {{99, "stale", "stale"}};
    return {stale, stale, stale};
}

// Gives the message of the TableError and leaves the tables as the failed load left them, for the
// caller to check. Any other exception passes through and fails the test.
std::string LoadError(const std::filesystem::path& folder, ReferenceTables& tables)
{
    try {
        LoadReferenceTables(folder, tables);
    } catch (const TableError& error) {
        return error.what();
    }
    // FAIL cannot stand here, since it returns without a value and this function returns a string.
    // The caller goes on with an empty message, in which its searches find nothing.
    ADD_FAILURE() << "no TableError";
    return {};
}

// ---------------------------------------------------------------- what went wrong

// A path from UTF-8 text, whatever the platform's native form of paths.
std::filesystem::path Utf8Path(const std::string& text)
{
    // A path built from char8_t text is read as UTF-8 on every platform. Built from a plain
    // std::string, Windows would read the bytes in its own narrow encoding and spoil the Chinese
    // folder name.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

struct FaultCase
{
    std::string Name;
    // What the temporary folder holds: a path below it with the bytes of a
    // file, or nullopt for a folder.
    std::vector<std::pair<std::string, std::optional<std::string>>> Entries;
    std::string Folder; // the GameData folder, below the temporary one
    std::string File;   // the failing file in it
    // The facts from here on are the ones the error must carry. Members with a default may be left
    // off the end of a row.
    TableFault Fault;
    // Lines count from 1. The default 0 stands for a failure of the file as a whole, such as a
    // missing one.
    std::size_t Line = 0;
    // The id as it was read, for BadId; empty for the other faults listed here.
    std::string Text = {};
    // How many fields the line had, and below how many its table needs. Both are set for
    // TooFewFields and stay 0 for the other faults listed here.
    std::size_t FieldCount = 0;
    std::size_t FieldsNeeded = 0;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.Name;
}

class TableFaultTest : public testing::TestWithParam<FaultCase>
{
};

TEST_P(TableFaultTest, CarriesTheFacts)
{
    const FaultCase& c = GetParam();
    TempFolder root;
    for (const auto& [name, bytes] : c.Entries) {
        const std::filesystem::path path = root.Path() / Utf8Path(name);
        // For a file its parent is created, since Write does not do that; an entry without bytes
        // becomes a folder itself. For the file "GameData" the parent is the temporary folder,
        // which exists already, so nothing is created.
        std::filesystem::create_directories(bytes ? path.parent_path() : path);
        if (bytes)
            root.Write(name, *bytes);
    }
    const std::filesystem::path folder = root.Path() / Utf8Path(c.Folder);

    ReferenceTables tables;
    try {
        LoadReferenceTables(folder, tables);
        // Reached only if the load did not throw. FAIL records the failure and returns, so it does
        // not end up in the handler below.
        FAIL() << "no TableError";
    } catch (const TableError& error) {
        EXPECT_EQ(error.fault(), c.Fault) << error.what();
        // Every fact is compared, also those that do not apply to the fault, which must then keep
        // their zero or empty value.
        EXPECT_EQ(error.path(), folder / c.File);
        EXPECT_EQ(error.line(), c.Line);
        EXPECT_EQ(error.text(), c.Text);
        EXPECT_EQ(error.fieldCount(), c.FieldCount);
        EXPECT_EQ(error.fieldsNeeded(), c.FieldsNeeded);
    }
}

// The three good files. A row takes the ones it needs and puts its own entry in place of another,
// so the fault can only come from that entry or from a file left out.
const std::pair<std::string, std::optional<std::string>> GoodItem{"GameData/ItemInfo.dat", ItemBytes};
const std::pair<std::string, std::optional<std::string>> GoodMap{"GameData/MapInfo.dat", MapBytes};
const std::pair<std::string, std::optional<std::string>> GoodSkill{"GameData/SkillInfo.dat", SkillBytes};

const FaultCase FaultCases[] = {
    {"MissingFile", {GoodMap, GoodSkill}, "GameData", "ItemInfo.dat", TableFault::Missing},
    {"MissingFolder", {}, "没有 这个", "ItemInfo.dat", TableFault::Missing},
    // A path that leads through a file does not exist either.
    {"FileInPlaceOfFolder", {{"GameData", "1|a|b"}}, "GameData", "ItemInfo.dat", TableFault::Missing},
    {"FolderInPlaceOfFile",
     {{"GameData/ItemInfo.dat", std::nullopt}, GoodMap, GoodSkill},
     "GameData",
     "ItemInfo.dat",
     TableFault::Unreadable},
    {"EmptyLine",
     {{"GameData/ItemInfo.dat", Bom + "1|a|b\r\n\r\n3|c|d"}, GoodMap, GoodSkill},
     "GameData",
     "ItemInfo.dat",
     TableFault::EmptyLine,
     2},
    {"BadId",
     {GoodItem, {"GameData/MapInfo.dat", "1|城镇\n第二|山洞\n"}, GoodSkill},
     "GameData",
     "MapInfo.dat",
     TableFault::BadId,
     2,
     "第二"},
    // The text is the field's, its quotes taken off.
    {"BadQuotedId",
     {GoodItem, {"GameData/MapInfo.dat", "\"1|2\"|山洞"}, GoodSkill},
     "GameData",
     "MapInfo.dat",
     TableFault::BadId,
     1,
     "1|2"},
    {"TwoOfThreeFields",
     {GoodItem, GoodMap, {"GameData/SkillInfo.dat", "10|剑气|伤害\r11|剑气"}},
     "GameData",
     "SkillInfo.dat",
     TableFault::TooFewFields,
     2,
     "",
     2,
     3},
    {"OneOfTwoFields",
     {GoodItem, {"GameData/MapInfo.dat", "1|城镇\n2|山洞\n7\n"}, GoodSkill},
     "GameData",
     "MapInfo.dat",
     TableFault::TooFewFields,
     3,
     "",
     1,
     2},
};

INSTANTIATE_TEST_SUITE_P(Cases, TableFaultTest, testing::ValuesIn(FaultCases), refdata_test::CaseName());

TEST(ParseTableErrorTest, BytesWithoutAFileGiveNoPath)
{
    ReferenceTable table;
    try {
        // ParseTable sees bytes and not where they came from, so line and text are set but the
        // path is empty. In errors from LoadReferenceTables the path is filled in.
        ParseTable("1|a|b\nx|c|d", TableKind::ItemInfo, table);
        FAIL() << "no TableError";
    } catch (const TableError& error) {
        EXPECT_EQ(error.fault(), TableFault::BadId);
        EXPECT_TRUE(error.path().empty());
        EXPECT_EQ(error.line(), 2u);
        EXPECT_EQ(error.text(), "x");
    }
}

TEST(LoadReferenceTablesTest, LoadsTheThreeTables)
{
    TempFolder folder;
    folder.Write("ItemInfo.dat", ItemBytes);
    folder.Write("MapInfo.dat", MapBytes);
    folder.Write("SkillInfo.dat", SkillBytes);

    // Starting from filled tables shows that loading replaces the old entries and does not append
    // to them.
    ReferenceTables tables = FilledTables();
    LoadReferenceTables(folder.Path(), tables);
    EXPECT_EQ(tables.ItemInfo, ItemEntries);
    EXPECT_EQ(tables.MapInfo, MapEntries);
    EXPECT_EQ(tables.SkillInfo, SkillEntries);
}

TEST(LoadReferenceTablesTest, MissingItemInfoLeavesAllThreeEmpty)
{
    TempFolder folder;
    folder.Write("MapInfo.dat", MapBytes);
    folder.Write("SkillInfo.dat", SkillBytes);

    // MapInfo and SkillInfo are present and good, yet must end up empty: the old entries of all
    // three go, and nothing after the failing file is loaded.
    ReferenceTables tables = FilledTables();
    const std::string message = LoadError(folder.Path(), tables);
    EXPECT_NE(message.find("ItemInfo.dat"), std::string::npos) << message;
    // The system's own text for a missing file has to be part of the message. It is asked for at
    // run time, as its wording differs between platforms.
    EXPECT_NE(message.find(std::strerror(ENOENT)), std::string::npos) << message;
    EXPECT_TRUE(tables.ItemInfo.empty());
    EXPECT_TRUE(tables.MapInfo.empty());
    EXPECT_TRUE(tables.SkillInfo.empty());
}

TEST(LoadReferenceTablesTest, MissingMapInfoKeepsItemInfo)
{
    TempFolder folder;
    folder.Write("ItemInfo.dat", ItemBytes);
    folder.Write("SkillInfo.dat", SkillBytes);

    ReferenceTables tables = FilledTables();
    const std::string message = LoadError(folder.Path(), tables);
    EXPECT_NE(message.find("MapInfo.dat"), std::string::npos) << message;
    // ItemInfo was loaded before the failure and is kept. A failed load is not undone; it leaves
    // the tables read so far.
    EXPECT_EQ(tables.ItemInfo, ItemEntries);
    EXPECT_TRUE(tables.MapInfo.empty());
    EXPECT_TRUE(tables.SkillInfo.empty());
}

TEST(LoadReferenceTablesTest, MissingSkillInfoKeepsTheOthers)
{
    TempFolder folder;
    folder.Write("ItemInfo.dat", ItemBytes);
    folder.Write("MapInfo.dat", MapBytes);

    ReferenceTables tables = FilledTables();
    const std::string message = LoadError(folder.Path(), tables);
    // SkillInfo is read last, so here the failure leaves the other two complete.
    EXPECT_NE(message.find("SkillInfo.dat"), std::string::npos) << message;
    EXPECT_EQ(tables.ItemInfo, ItemEntries);
    EXPECT_EQ(tables.MapInfo, MapEntries);
    EXPECT_TRUE(tables.SkillInfo.empty());
}

TEST(LoadReferenceTablesTest, MissingFolderFailsAtItemInfo)
{
    TempFolder folder;
    ReferenceTables tables = FilledTables();
    // The temporary folder exists but the one below it does not. There is no separate error for a
    // missing folder: the first file looked for in it is the one named.
    const std::string message = LoadError(folder.Path() / "no-such-folder", tables);
    EXPECT_NE(message.find("ItemInfo.dat"), std::string::npos) << message;
    EXPECT_TRUE(tables.ItemInfo.empty());
    EXPECT_TRUE(tables.MapInfo.empty());
    EXPECT_TRUE(tables.SkillInfo.empty());
}

TEST(LoadReferenceTablesTest, UnreadableItemInfoIsAnError)
{
    TempFolder folder;
    // On POSIX systems a folder can be opened for reading and fails at the first read, so checking
    // the opening alone would take it for an empty table.
    std::filesystem::create_directory(folder.Path() / "ItemInfo.dat"); // a folder, not a file
    folder.Write("MapInfo.dat", MapBytes);
    folder.Write("SkillInfo.dat", SkillBytes);

    ReferenceTables tables = FilledTables();
    const std::string message = LoadError(folder.Path(), tables);
    EXPECT_NE(message.find("ItemInfo.dat"), std::string::npos) << message;
    EXPECT_TRUE(tables.ItemInfo.empty());
    EXPECT_TRUE(tables.MapInfo.empty());
    EXPECT_TRUE(tables.SkillInfo.empty());
}

TEST(LoadReferenceTablesTest, BadLineInItemInfoStopsLoading)
{
    TempFolder folder;
    folder.Write("ItemInfo.dat", "1|a|b\n2|c\n3|d|e\n");
    folder.Write("MapInfo.dat", MapBytes);
    folder.Write("SkillInfo.dat", SkillBytes);

    ReferenceTables tables = FilledTables();
    const std::string message = LoadError(folder.Path(), tables);
    EXPECT_NE(message.find("ItemInfo.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("line 2"), std::string::npos) << message;
    EXPECT_EQ(tables.ItemInfo, (ReferenceTable{{1, "a", "b"}, {2, "c", ""}}));
    EXPECT_TRUE(tables.MapInfo.empty());
    EXPECT_TRUE(tables.SkillInfo.empty());
}

TEST(LoadReferenceTablesTest, BadIdInMapInfoStopsLoading)
{
    TempFolder folder;
    folder.Write("ItemInfo.dat", ItemBytes);
    folder.Write("MapInfo.dat", "1|城镇\nx|山洞\n");
    folder.Write("SkillInfo.dat", SkillBytes);

    ReferenceTables tables = FilledTables();
    const std::string message = LoadError(folder.Path(), tables);
    EXPECT_NE(message.find("MapInfo.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("line 2"), std::string::npos) << message;
    EXPECT_NE(message.find("'x' is not a valid integer value"), std::string::npos) << message;
    EXPECT_EQ(tables.ItemInfo, ItemEntries);
    // The id could not be read, so the second entry stays a default one. Its name is not stored,
    // unlike on a line that only has too few fields.
    EXPECT_EQ(tables.MapInfo, (ReferenceTable{{1, "城镇", ""}, {}}));
    EXPECT_TRUE(tables.SkillInfo.empty());
}

TEST(LoadReferenceTablesTest, TwoFieldLineIsAnErrorOnlyInItemInfo)
{
    TempFolder folder;
    folder.Write("ItemInfo.dat", "3|城镇");
    folder.Write("MapInfo.dat", "3|城镇");
    folder.Write("SkillInfo.dat", SkillBytes);

    ReferenceTables tables;
    // The same line is in ItemInfo and MapInfo. ItemInfo is read first and needs a third field, so
    // MapInfo is not reached in this load.
    EXPECT_THROW(LoadReferenceTables(folder.Path(), tables), TableError);
    EXPECT_EQ(tables.ItemInfo, (ReferenceTable{{3, "城镇", ""}}));

    // Replaces the bad file. The second load into the same tables shows that a failed one leaves
    // nothing that disturbs the next, and that MapInfo accepts the two fields.
    folder.Write("ItemInfo.dat", ItemBytes);
    EXPECT_NO_THROW(LoadReferenceTables(folder.Path(), tables));
    EXPECT_EQ(tables.MapInfo, (ReferenceTable{{3, "城镇", ""}}));
    EXPECT_EQ(tables.SkillInfo, SkillEntries);
}

TEST(LoadReferenceTablesTest, InvalidUtf8NamesTheFileAndTheLine)
{
    TempFolder folder;
    folder.Write("ItemInfo.dat", "1|a|b\n\xFF|c|d");
    folder.Write("MapInfo.dat", MapBytes);
    folder.Write("SkillInfo.dat", SkillBytes);

    ReferenceTables tables = FilledTables();
    // Caught here and not through LoadError, which gives back the message alone; this test needs
    // the fault, the path and the line.
    try {
        LoadReferenceTables(folder.Path(), tables);
        FAIL() << "no error";
    } catch (const TableError& error) {
        EXPECT_EQ(error.fault(), TableFault::NotUtf8);
        EXPECT_EQ(error.path(), folder.Path() / "ItemInfo.dat");
        EXPECT_EQ(error.line(), 2u);
    }
    EXPECT_EQ(tables.ItemInfo, (ReferenceTable{{1, "a", "b"}, {}}));
    EXPECT_TRUE(tables.MapInfo.empty());
}

TEST(LoadReferenceTablesTest, EmptyFilesGiveEmptyTables)
{
    TempFolder folder;
    folder.Write("ItemInfo.dat", "");
    // A byte-order mark alone counts as an empty file: no line, so no entry and no error about an
    // empty line.
    folder.Write("MapInfo.dat", Bom);
    folder.Write("SkillInfo.dat", "");

    ReferenceTables tables = FilledTables();
    EXPECT_NO_THROW(LoadReferenceTables(folder.Path(), tables));
    EXPECT_TRUE(tables.ItemInfo.empty());
    EXPECT_TRUE(tables.MapInfo.empty());
    EXPECT_TRUE(tables.SkillInfo.empty());
}

TEST(LoadReferenceTablesTest, ReadsLargeFilesWhole)
{
    std::string items;
    ReferenceTable expected;
    for (int id = 0; id < 20000; ++id) {
        const std::string name = "名字" + std::to_string(id);
        items += std::to_string(id) + "|" + name + "|说明\r\n";
        expected.push_back({id, name, "说明"});
    }
    // Guards the test itself: the text must be longer than three blocks of 65536 bytes, or the
    // file would not need several reads. With a few bytes per character it comes to nearly 500000.
    ASSERT_GT(items.size(), 200000u);

    TempFolder folder;
    folder.Write("ItemInfo.dat", items);
    folder.Write("MapInfo.dat", MapBytes);
    folder.Write("SkillInfo.dat", SkillBytes);

    ReferenceTables tables;
    LoadReferenceTables(folder.Path(), tables);
    EXPECT_EQ(tables.ItemInfo, expected);
}

// The file is read in blocks of 64 KiB: a line, a CR LF or the byte-order
// mark cut by a block's end reads as when the text is read whole.
TEST(LoadReferenceTablesTest, LinesCutByTheReadsReadAsWhole)
{
    constexpr std::size_t Block = 65536;
    // Builds a line of exactly end bytes, so what is appended begins at offset end. For end 65535
    // and id 1 the head "1|" has 2 bytes, then come 65531 times 'a' and the 2 bytes "|b". The end
    // must be at least the length of the head plus 2, or the unsigned subtraction wraps round.
    const auto lineEndingAt = [](std::size_t end, int id) {
        const std::string head = std::to_string(id) + "|";
        return head + std::string(end - head.size() - 2, 'a') + "|b";
    };
    // The CR is at offset 65535, the last byte of the first block, and the LF is the first byte of
    // the second. Taken apart they would count as two breaks and give an empty line.
    const std::string crLfCut = lineEndingAt(Block - 1, 1) + "\r\n2|c|d";
    // Again the CR is the last byte of a block, but the next block starts with the digit 2, which
    // must not be swallowed in place of an LF.
    const std::string crThenLine = lineEndingAt(Block - 1, 1) + "\r2|c|d\n";
    // The long line starts at offset 6 and runs past the block ends at 65536, 131072 and 196608,
    // so its parts have to be joined over several reads.
    const std::string lineAcross = "1|x|y\n" + lineEndingAt(3 * Block, 2) + "\n3|c|d";
    const std::string nulAfterCut = lineEndingAt(Block + 10, 1) + "\n2|c|d\0\n\n";
    // With the mark in front the first line moves by three bytes, and the first 65536 bytes end
    // between its last 'a' and the separator before b.
    for (const std::string& bytes : {crLfCut, crThenLine, lineAcross, nulAfterCut, Bom + crLfCut}) {
        TempFolder folder;
        folder.Write("ItemInfo.dat", bytes);
        folder.Write("MapInfo.dat", MapBytes);
        folder.Write("SkillInfo.dat", SkillBytes);
        ReferenceTable expected;
        // The wanted table comes from parsing the same bytes in one piece, so the test states that
        // reading in blocks changes nothing.
        ParseTable(bytes, TableKind::ItemInfo, expected);
        // Checks the parse used as the measure: if it gave too few entries, the comparison below
        // could pass without proving anything.
        ASSERT_EQ(expected.size(), bytes == lineAcross ? 3u : 2u);

        ReferenceTables tables;
        LoadReferenceTables(folder.Path(), tables);
        EXPECT_EQ(tables.ItemInfo, expected) << bytes.size();
    }
}

TEST(LoadReferenceTablesTest, AFileOverTheLimitIsRefusedUnread)
{
    TempFolder folder;
    folder.Write("ItemInfo.dat", ItemBytes);
    folder.Write("SkillInfo.dat", SkillBytes);
    // At the limit a table is read; one byte more is refused, and so is a
    // big file of nothing but zeros, by its size alone.
    const std::uintmax_t limit = 64;
    // The insertion makes the file 65 bytes long: "1|" and 63 times 'x'. It is one valid MapInfo
    // line, so the size is the one possible reason to refuse it.
    folder.Write("MapInfo.dat", std::string(limit - 1, 'x').insert(0, "1|"));
    ReferenceTables tables = FilledTables();
    // The limit passed is 65, just the size of the file: a file as large as the limit is still
    // accepted.
    EXPECT_NO_THROW(LoadReferenceTables(folder.Path(), tables, limit + 1));
    EXPECT_EQ(tables.MapInfo.size(), 1u);

    for (const std::uintmax_t size : {limit + 1, std::uintmax_t{64} << 20}) {
        // The first size, 65, is what the file already has; it is refused now because the limit
        // passed is 64. The second grows it to 64 MiB, where the added bytes read as zeros.
        std::filesystem::resize_file(folder.Path() / "MapInfo.dat", size);
        // Filled anew in each round, so the checks after the load do not see what the round before
        // left.
        tables = FilledTables();
        try {
            LoadReferenceTables(folder.Path(), tables, limit);
            // Unlike FAIL this does not leave the test, so the tables are still checked and the
            // second size is still tried.
            ADD_FAILURE() << "no TableError";
        } catch (const TableError& error) {
            EXPECT_EQ(error.fault(), TableFault::TooLarge);
            EXPECT_EQ(error.path(), folder.Path() / "MapInfo.dat");
            EXPECT_EQ(error.fileSize(), size);
            EXPECT_NE(std::string(error.what()).find("MapInfo.dat"), std::string::npos) << error.what();
        }
        // A file that is too large ends the load like any other failure: the table before it is
        // kept, its own and the later one are empty.
        EXPECT_EQ(tables.ItemInfo, ItemEntries);
        EXPECT_TRUE(tables.MapInfo.empty());
        EXPECT_TRUE(tables.SkillInfo.empty());
    }
}

TEST(LoadReferenceTablesTest, DuplicateIdsLookUpTheFirst)
{
    TempFolder folder;
    folder.Write("ItemInfo.dat", "5|first|x\n5|second|y\n");
    folder.Write("MapInfo.dat", MapBytes);
    folder.Write("SkillInfo.dat", SkillBytes);

    ReferenceTables tables;
    LoadReferenceTables(folder.Path(), tables);
    // Both entries stay in the table in the order of the file; the doubled id is settled by the
    // lookup and not by the loading. The ASSERT guards the indexing below.
    ASSERT_EQ(tables.ItemInfo.size(), 2u);
    EXPECT_EQ(FindEntry(tables.ItemInfo, 5), &tables.ItemInfo[0]);
    // Both lookups must agree on the first line of the file with this id, here the entry named
    // "first".
    EXPECT_EQ(FindEntryForRecordId(tables.ItemInfo, 5u), &tables.ItemInfo[0]);
}

} // namespace
