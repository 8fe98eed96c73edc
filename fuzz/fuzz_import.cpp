// Fuzzes the import of export files of both kinds into a small save. Every
// file must end in one of the stated ways: refused whole with an
// ExchangeError, or a plan whose records each pass the editors' rules, and
// applying that plan must give a body that rebuilds and reads back with the
// records it held and those the plan added, in that order.
#include "FuzzChecks.h"

#include "SaveFixture.h"

#include "refdata/ReferenceTables.h"
#include "savefile/Exchange.h"
#include "savefile/Rebuild.h"
#include "savefile/Sections.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

using namespace savefile;
using fuzzcheck::Check;

namespace {

const SaveDocument& sample()
{
    static const SaveDocument document = [] {
        SaveDocument loaded;
        loaded.SaveBody = fixture::BuildBody(fixture::SampleBody());
        Check(ReadSaveBody(loaded), "the sample body reads");
        return loaded;
    }();
    return document;
}

const refdata::ReferenceTables& tables()
{
    static const refdata::ReferenceTables read = [] {
        refdata::ReferenceTables t;
        refdata::ParseTable("101|铁剑|剑\n740|药|回复\n2001|魂石|镶嵌\n2002|魂玉|镶嵌\n", refdata::TableKind::ItemInfo,
                            t.ItemInfo);
        refdata::ParseTable("1|城镇\n", refdata::TableKind::MapInfo, t.MapInfo);
        refdata::ParseTable("1|剑气|伤害\n2|风刃|伤害\n", refdata::TableKind::SkillInfo, t.SkillInfo);
        return t;
    }();
    return read;
}

void checkPlanned(const ImportPlan& plan)
{
    for (const ItemData& item : plan.Items) {
        const std::uint32_t count = item.Count, slots = item.SoulCount, grade = item.QHGrade;
        const std::uint32_t souls[3] = {item.soulA, item.soulB, item.soulC};
        Check(count <= 999999999u, "an imported count fits the count box");
        Check(slots <= 3u, "at most three soul slots");
        Check(grade <= 6u, "a grade of 0 to 6");
        for (std::uint32_t slot = slots; slot < 3; ++slot)
            Check(souls[slot] == 0, "no soul above the item's slots");
    }
    for (const AoYiRecord& record : plan.AoYi) {
        Check(!record.Name.empty(), "an imported AoYi has a name");
        Check(record.Name.size() <= 0xFF, "its name fits the length byte");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the member asked for: none (the file's), or 1 to 5.
    const int pick = data[0] % 6;
    const std::optional<int> member = pick == 0 ? std::nullopt : std::optional<int>(pick - 1);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const SaveDocument& base = sample();
    ImportPlan plan;
    try {
        plan = PlanImport(base, text, tables(), member);
    } catch (const ExchangeError&) {
        return 0;
    }
    checkPlanned(plan);
    if (member)
        Check(plan.Kind == ExchangeKind::Items || plan.Member == *member, "AoYi go to the member asked for");

    SaveDocument edited = base;
    ApplyImport(edited, plan);
    Check(edited.Items.size() == base.Items.size() + plan.Items.size(), "every planned item is added");
    RebuildBody(edited);

    SaveDocument reread;
    reread.SaveBody = edited.SaveBody;
    Check(ReadSaveBody(reread), "the imported save reads back");
    fuzzcheck::CheckSameRecords(reread, edited);
    return 0;
}
