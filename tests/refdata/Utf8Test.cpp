// The decoder's steps: each valid sequence gives its code point and length,
// each byte that starts none a step of its own, so that a caller that walks
// text with it never cuts a character and never stops.
#include "refdata/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Step
{
    char32_t Code;
    std::size_t Length;
    bool Valid;
};

std::vector<Step> Steps(std::string_view text)
{
    std::vector<Step> steps;
    for (std::size_t pos = 0; pos < text.size();) {
        const refdata::Utf8Sequence sequence = refdata::DecodeUtf8At(text, pos);
        steps.push_back({sequence.Code, sequence.Length, sequence.Valid});
        pos += sequence.Length;
    }
    return steps;
}

void ExpectSteps(std::string_view text, const std::vector<Step>& expected)
{
    const std::vector<Step> steps = Steps(text);
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].Code, expected[i].Code) << "step " << i;
        EXPECT_EQ(steps[i].Length, expected[i].Length) << "step " << i;
        EXPECT_EQ(steps[i].Valid, expected[i].Valid) << "step " << i;
    }
}

TEST(DecodeUtf8AtTest, GivesEachCodePointOfEveryLength)
{
    ExpectSteps("a\xC3\xA9\xE5\xA4\xA9\xF0\x9F\x98\x80",
                {{U'a', 1, true}, {U'\u00E9', 2, true}, {U'\u5929', 3, true}, {U'\U0001F600', 4, true}});
}

TEST(DecodeUtf8AtTest, StepsOverBadBytesOneAtATime)
{
    // A lone continuation, an overlong form, a surrogate, a sequence cut by
    // an ASCII byte and one cut by the end of the text.
    ExpectSteps("\x80", {{0x80, 1, false}});
    ExpectSteps("\xC0\x80", {{0xC0, 1, false}, {0x80, 1, false}});
    ExpectSteps("\xED\xA0\x80", {{0xED, 1, false}, {0xA0, 1, false}, {0x80, 1, false}});
    ExpectSteps("\xE5\xA4z", {{0xE5, 1, false}, {0xA4, 1, false}, {U'z', 1, true}});
    ExpectSteps("x\xF0\x9F", {{U'x', 1, true}, {0xF0, 1, false}, {0x9F, 1, false}});
}

TEST(ForEachCodePointTest, VisitsWhatTheStepsGive)
{
    std::u32string visited;
    refdata::ForEachCodePoint("天\xFF" "a", [&](char32_t code) { visited += code; });
    EXPECT_EQ(visited, std::u32string(U"天\u00FFa"));
}

} // namespace
