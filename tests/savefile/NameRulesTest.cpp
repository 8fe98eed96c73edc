// The characters names may not hold, through the rule every name setter asks
// (CheckTypedName), and the import of AoYi names that uses it.
#include "savefile/Exchange.h"
#include "savefile/FieldRules.h"
#include "savefile/NameRules.h"
#include "savefile/Sections.h"

#include "SaveFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using savefile::ValueFault;

// A code point as UTF-8.
std::string U(char32_t code)
{
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

struct NameCase
{
    const char* name;
    std::string text;
    std::optional<ValueFault> fault;
};

class MemberNames : public testing::TestWithParam<NameCase>
{
};

TEST_P(MemberNames, FollowTheNameRules)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(savefile::CheckTypedName(c.text, savefile::RoleNameMinChars, savefile::RoleNameMaxChars), c.fault);
}

const std::string Name = "凤天";
constexpr auto Hidden = ValueFault::HiddenCharacter;

INSTANTIATE_TEST_SUITE_P(
    NameRules, MemberNames,
    testing::Values(
        // Each class of hidden character, at its edges, inside a name that
        // is otherwise good; it is named before the ASCII of the same name.
        NameCase{"Nul", Name + U(0x00), Hidden}, NameCase{"Escape", Name + U(0x1B), Hidden},
        NameCase{"Del", Name + U(0x7F), Hidden}, NameCase{"C1First", Name + U(0x80), Hidden},
        NameCase{"C1Csi", U(0x9B) + Name, Hidden}, NameCase{"C1Last", Name + U(0x9F), Hidden},
        NameCase{"SoftHyphen", Name + U(0xAD), Hidden}, NameCase{"LineSeparator", Name + U(0x2028), Hidden},
        NameCase{"ParagraphSeparator", Name + U(0x2029), Hidden},
        NameCase{"ZeroWidthSpace", "凤" + U(0x200B) + "天", Hidden},
        NameCase{"RightToLeftMark", Name + U(0x200F), Hidden}, NameCase{"WordJoiner", Name + U(0x2060), Hidden},
        NameCase{"InvisiblePlus", Name + U(0x2064), Hidden},
        NameCase{"LeftToRightEmbedding", Name + U(0x202A), Hidden},
        NameCase{"RightToLeftOverride", U(0x202E) + Name, Hidden},
        NameCase{"LeftToRightIsolate", Name + U(0x2066), Hidden},
        NameCase{"PopIsolate", Name + U(0x2069), Hidden}, NameCase{"ByteOrderMark", U(0xFEFF) + Name, Hidden},
        NameCase{"NoncharacterFirst", Name + U(0xFDD0), Hidden},
        NameCase{"NoncharacterLast", Name + U(0xFDEF), Hidden}, NameCase{"Fffe", Name + U(0xFFFE), Hidden},
        NameCase{"Ffff", Name + U(0xFFFF), Hidden}, NameCase{"PlaneOneFfff", Name + U(0x1FFFF), Hidden},
        NameCase{"LastCodePoint", Name + U(0x10FFFF), Hidden}, NameCase{"TagLetter", Name + U(0xE0041), Hidden},
        NameCase{"HiddenBeforeAscii", "凤a" + U(0x202E), Hidden},
        // Combining marks alone, from each block; after a letter they are
        // taken.
        NameCase{"MarksAlone", U(0x301) + U(0x302), Hidden},
        NameCase{"MarksOfEachBlock", U(0x1AB0) + U(0x1DFF) + U(0x20D0) + U(0xFE2F), Hidden},
        NameCase{"MarkAfterLetter", "凤" + U(0x301) + "天", std::nullopt},
        // Neighbours of the refused ranges are taken.
        NameCase{"NoBreakSpace", "凤" + U(0xA0) + "天", std::nullopt},
        NameCase{"BeforeZeroWidth", Name + U(0x200A), std::nullopt},
        NameCase{"DeprecatedFormat", Name + U(0x206F), Hidden},
        NameCase{"SuperscriptZero", Name + U(0x2070), std::nullopt},
        NameCase{"BeforeNoncharacters", Name + U(0xFDCF), std::nullopt},
        NameCase{"AfterNoncharacters", Name + U(0xFDF0), std::nullopt},
        NameCase{"ReplacementCharacter", Name + U(0xFFFD), std::nullopt},
        NameCase{"PrivateUse", Name + U(0xE000), std::nullopt},
        // Lengths count code points: one character beyond U+FFFF is one.
        NameCase{"OneAstralCharacter", U(0x20000), ValueFault::TooShort},
        NameCase{"TwoAstralCharacters", U(0x20000) + U(0x20001), std::nullopt},
        NameCase{"SixAstralCharacters",
                 U(0x20000) + U(0x20001) + U(0x20002) + U(0x20003) + U(0x20004) + U(0x20005), std::nullopt},
        NameCase{"SevenAstralCharacters",
                 U(0x20000) + U(0x20001) + U(0x20002) + U(0x20003) + U(0x20004) + U(0x20005) + U(0x20006),
                 ValueFault::TooLong},
        NameCase{"Chinese", "凤天凌", std::nullopt}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// The import refuses an AoYi name with a hidden character even when it is
// the table's own name for the AoYi, which it takes whatever its other
// characters.
TEST(AoYiImportNames, RefuseHiddenCharactersEvenFromTheTable)
{
    savefile::SaveDocument document;
    document.SaveBody = fixture::BuildBody(fixture::SampleBody());
    ASSERT_TRUE(savefile::ReadSaveBody(document));
    refdata::ReferenceTables tables;
    tables.SkillInfo = {{501, "Sword", ""}, {502, "剑" + U(0x202E), ""}};
    const std::string file = R"({"format": "tamsoril-aoyi", "version": 1, "member": 1, "aoyi": [)"
                             R"({"id": 501, "name": "Sword"}, {"id": 502, "name": "剑\u202e"}, )"
                             R"({"id": 503, "name": "剑\u200b气"}, {"id": 504, "name": "\u0301"}]})";
    const savefile::ImportPlan plan = savefile::PlanImport(document, file, tables);
    ASSERT_EQ(plan.AoYi.size(), 1u);
    EXPECT_EQ(plan.AoYi[0].Name, "Sword");
    ASSERT_EQ(plan.Skipped.size(), 3u);
    for (const savefile::SkippedRecord& skipped : plan.Skipped)
        EXPECT_EQ(skipped.Reason, savefile::SkipReason::NameHiddenCharacter) << skipped.Index;
}

} // namespace
