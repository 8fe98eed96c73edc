// The sentences of the format's faults: every fault of each kind has a row
// of its own, and a text's three wordings must agree (which the compiler
// checks for every text of the program, cli/Texts.h's too).
#include "savefile/FaultTexts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each key from the first to last is the key of exactly one row.
template <typename Row, std::size_t N, typename Key>
void expectOneRowPerKey(const Row (&rows)[N], Key Row::*member, Key first, Key last)
{
    std::set<Key> keys;
    for (const Row& row : rows)
        EXPECT_TRUE(keys.insert(row.*member).second) << "two rows for " << static_cast<int>(row.*member);
    for (int key = static_cast<int>(first); key <= static_cast<int>(last); ++key)
        EXPECT_EQ(keys.count(static_cast<Key>(key)), 1u) << "no row for " << key;
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(static_cast<int>(last) - static_cast<int>(first) + 1));
}

TEST(FaultTexts, EveryFaultHasOneRow)
{
    using namespace savefile;
    // A backup that is made needs no reason.
    expectOneRowPerKey(BackupTexts, &BackupText::Status, BackupStatus::CannotReadSave,
                       BackupStatus::CopyDiffers);
    expectOneRowPerKey(RebuildFaultTexts, &RebuildFaultText::Fault, RebuildFault::RegionsOutOfOrder,
                       RebuildFault::BodyTooLarge);
    expectOneRowPerKey(ValueFaultTexts, &ValueFaultText::Fault, ValueFault::Empty, ValueFault::NotAFlag);
    expectOneRowPerKey(ExchangeFaultTexts, &ExchangeFaultText::Fault, ExchangeFault::NotJson,
                       ExchangeFault::NumberOutOfRange);
    expectOneRowPerKey(SkipReasonTexts, &SkipReasonText::Reason, SkipReason::NotAnObject,
                       SkipReason::AoYiHeld);
    expectOneRowPerKey(TableFaultTexts, &TableFaultText::Fault, refdata::TableFault::Missing,
                       refdata::TableFault::TooLarge);
    expectOneRowPerKey(SlotFaultTexts, &SlotFaultText::Fault, SlotFault::Gone, SlotFault::NotCompressed);
}

TEST(FaultTexts, WordingsAgreeWhenNoneIsEmptyAndAllHaveThePlaceholders)
{
    const struct
    {
        std::string_view simplified, traditional, english;
        bool agree;
    } cases[] = {
        {"第 %1 行：%2", "第 %1 行：%2", "line %1: %2", true},
        {"%1 到 %2", "%1 到 %2", "%2 from %1", true}, // another order
        {"%1 与 %1", "%1 與 %1", "%1", true},         // a placeholder used twice
        {"100%", "100%", "all", true},                // no digit: no placeholder
        {"%1 项", "%1 項", "%1 of %2 fields", false},
        {"%1 项", "項", "%1 fields", false},
        {"文本", "文字", "", false},
        {"", "", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(savefile::WordingsAgree(c.simplified, c.traditional, c.english), c.agree) << c.english;
}

} // namespace
