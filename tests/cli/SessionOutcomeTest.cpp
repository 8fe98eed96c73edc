// tamsoril-cli set on the table of load and save outcomes that the format
// core's session and the editor run too.
#include "SessionCases.h"

#include "cli/Cli.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace sessioncases;

cli::ExitStatus exitOf(const Case& c)
{
    if (!Loads(c))
        return cli::CannotLoad;
    return c.Status == SessionStatus::Saved ? cli::Success : cli::CannotWrite;
}

class SetOutcomes : public ::testing::TestWithParam<Case>
{
};

TEST_P(SetOutcomes, FollowTheTable)
{
    Case c = GetParam();
    if (c.Overwrite) {
        // No one can tell the command line Yes: it declines.
        c.Overwrite = false;
        c.Status = SessionStatus::OverwriteDeclined;
        c.File = Left::OtherSave;
        c.BackedUp = false;
    }
    Scene scene(c);
    // The load and the save run in one command: the fault is in the way
    // from its start.
    if (Loads(c))
        scene.arm();
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        cli::Run({"set", cli::Utf8FromPath(scene.save()), "money=" + std::to_string(EditedMoney)}, out, err);
    EXPECT_EQ(status, exitOf(c)) << err.str();
    EXPECT_EQ(err.str().empty(), status == cli::Success) << err.str();
    for (const std::string& problem : scene.problems())
        ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Table, SetOutcomes, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return Identifier(info.param); });

} // namespace
