/*
 * Checks the conversion of text to a signed 32-bit integer in three forms. TryParseInt32 returns
 * nullopt for text it rejects, StrToInt throws ConversionError carrying that text, and
 * IdFromEntryText converts only the part before the first full stop. IntCases serves the first
 * two, so a row added there without an expected value also becomes a case that StrToInt must throw
 * on.
 */
#include "refdata/Conversion.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

using refdata::ConversionError;
using refdata::IdFromEntryText;
using refdata::StrToInt;
using refdata::TryParseInt32;

namespace {

struct IntCase
{
    std::string Name;
    std::string Text;
    std::optional<std::int32_t> Expected; // nullopt: does not convert
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const IntCase& c, std::ostream* os)
{
    *os << "'" << refdata_test::Escaped(c.Text) << "'";
}

class TryParseInt32Test : public testing::TestWithParam<IntCase>
{
};

TEST_P(TryParseInt32Test, ConvertsOrRejects)
{
    const IntCase& c = GetParam();
    EXPECT_EQ(TryParseInt32(c.Text), c.Expected) << "text '" << refdata_test::Escaped(c.Text) << "'";
}

// Blanks may lead but not trail or follow a sign, and a tab does not count as a blank. Overflow
// depends on the value, not the length: thirty digits that are mostly leading zeros still give
// 2147483647, while 2147483648 is rejected. In the last row the explicit length 3 keeps the text
// from ending at the NUL, and the split literal keeps the 2 from joining the octal escape.
const IntCase IntCases[] = {
    {"Zero", "0", 0},
    {"Digits", "123", 123},
    {"PlusSign", "+5", 5},
    {"MinusSign", "-5", -5},
    {"MinusZero", "-0", 0},
    {"LeadingBlanks", "  42", 42},
    {"LeadingBlankThenMinus", " -7", -7},
    {"LeadingBlanksThenPlus", "   +7", 7},
    {"LeadingZeros", "007", 7},
    {"ManyLeadingZeros", "000000000000000000002147483647", 2147483647},
    {"Maximum", "2147483647", 2147483647},
    {"Minimum", "-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"AboveMaximum", "2147483648", std::nullopt},
    {"BelowMinimum", "-2147483649", std::nullopt},
    {"FarAboveMaximum", "99999999999999999999999", std::nullopt},
    {"Empty", "", std::nullopt},
    {"OnlyBlanks", "   ", std::nullopt},
    {"OnlyPlus", "+", std::nullopt},
    {"OnlyMinus", "-", std::nullopt},
    {"BlankAfterDigits", "12 ", std::nullopt},
    {"BlankBetweenDigits", "1 2", std::nullopt},
    {"BlankAfterSign", "- 1", std::nullopt},
    {"TwoSigns", "+-1", std::nullopt},
    {"Letters", "abc", std::nullopt},
    {"DigitsThenLetters", "12abc", std::nullopt},
    {"HexWithPrefix0x", "0x10", std::nullopt},
    {"HexWithDollar", "$10", std::nullopt},
    {"Fraction", "1.5", std::nullopt},
    {"Exponent", "1e3", std::nullopt},
    {"LeadingTab", "\t5", std::nullopt},
    {"TrailingNewline", "5\n", std::nullopt},
    {"FullwidthDigits", "\xEF\xBC\x91\xEF\xBC\x92", std::nullopt},
    {"EmbeddedNul",
     std::string("1\0"
                 "2",
                 3),
     std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, TryParseInt32Test, testing::ValuesIn(IntCases), refdata_test::CaseName());

TEST(StrToIntTest, ReturnsTheValueOfValidText)
{
    EXPECT_EQ(StrToInt(" -123"), -123);
    EXPECT_EQ(StrToInt("2147483647"), 2147483647);
}

TEST(StrToIntTest, EveryRejectedCaseThrowsConversionErrorWithTheText)
{
    for (const IntCase& c : IntCases) {
        // Rows that convert are left to the parameterized test above.
        if (c.Expected)
            continue;
        SCOPED_TRACE(c.Name);
        try {
            StrToInt(c.Text);
            // Not FAIL(), which would return and leave the remaining rows unchecked.
            ADD_FAILURE() << "no exception";
        } catch (const ConversionError& error) {
            // what() is a C string: text with a NUL shows up to the NUL.
            const std::string expected = "'" + c.Text + "' is not a valid integer value";
            EXPECT_STREQ(error.what(), expected.c_str());
            // Unlike what(), text() keeps a NUL and what follows it.
            EXPECT_EQ(error.text(), c.Text);
        }
    }
}

TEST(StrToIntTest, MessageNamesTheText)
{
    try {
        StrToInt("abc");
        FAIL() << "no exception";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
    }
}

TEST(StrToIntTest, ConversionErrorIsARuntimeError)
{
    // Callers that catch only std::runtime_error therefore still see a failed conversion.
    EXPECT_THROW(StrToInt(""), std::runtime_error);
}

struct EntryTextCase
{
    std::string Name;
    std::string Text;
    std::optional<std::int32_t> Expected;
    // Read only when Expected is nullopt. Empty there is a real expectation: for ".x" the message
    // must quote an empty text.
    std::string ConvertedPart; // the text named in the error message
};

void PrintTo(const EntryTextCase& c, std::ostream* os)
{
    *os << "'" << refdata_test::Escaped(c.Text) << "'";
}

class IdFromEntryTextTest : public testing::TestWithParam<EntryTextCase>
{
};

TEST_P(IdFromEntryTextTest, TakesTheTextBeforeTheFirstFullStop)
{
    const EntryTextCase& c = GetParam();
    // A converting row is done after the value check; the rest of the body expects an exception.
    if (c.Expected) {
        EXPECT_EQ(IdFromEntryText(c.Text), *c.Expected);
        return;
    }
    try {
        IdFromEntryText(c.Text);
        FAIL() << "no exception";
    } catch (const ConversionError& error) {
        // The right side is a std::string, so this compares contents, not pointers.
        EXPECT_EQ(error.what(), "'" + c.ConvertedPart + "' is not a valid integer value");
        EXPECT_EQ(error.text(), c.ConvertedPart);
    }
}

// Without a full stop the whole text is converted: "7" gives 7 and "(无)" fails. The part before
// the full stop is not trimmed at its end, so " 5.x" gives 5 while "5 .x" fails on "5 ". In
// "12.3.4" only the first full stop counts, which gives 12.
const EntryTextCase EntryTextCases[] = {
    {"IdAndName", "101.铁剑", 101, ""},
    {"NegativeId", "-3.x", -3, ""},
    {"NoFullStop", "7", 7, ""},
    {"SeveralFullStops", "12.3.4", 12, ""},
    {"EmptyName", "5.", 5, ""},
    {"LeadingBlank", " 5.x", 5, ""},
    {"NameIsNoInteger", "abc.x", std::nullopt, "abc"},
    {"NothingBeforeFullStop", ".x", std::nullopt, ""},
    {"BlankBeforeFullStop", "5 .x", std::nullopt, "5 "},
    {"EmptyText", "", std::nullopt, ""},
    {"NoFullStopNoInteger", "(无)", std::nullopt, "(无)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IdFromEntryTextTest, testing::ValuesIn(EntryTextCases),
                         refdata_test::CaseName());

} // namespace
