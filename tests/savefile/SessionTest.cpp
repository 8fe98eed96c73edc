// The session of the format core on the table of load and save outcomes
// that the command line and the editor run too.
#include "SessionCases.h"

#include "savefile/Session.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using namespace sessioncases;

class SessionOutcomes : public ::testing::TestWithParam<Case>
{
};

TEST_P(SessionOutcomes, FollowTheTable)
{
    const Case& c = GetParam();
    Scene scene(c);
    savefile::Session session;
    const savefile::SessionOutcome opened = session.open(scene.save());
    if (!Loads(c)) {
        EXPECT_EQ(opened.Status, c.Status);
        EXPECT_EQ(session.document(), nullptr);
    } else {
        ASSERT_EQ(opened.Status, SessionStatus::Opened);
        session.document()->Money = EditedMoney;
        session.setModified(true);
        scene.arm();
        int asked = 0;
        const savefile::SessionOutcome saved = session.save(
            [&] {
                ++asked;
                return c.Overwrite;
            },
            [] { return savefile::LocalBackupTime(std::time(nullptr)); });
        EXPECT_EQ(saved.Status, c.Status);
        EXPECT_EQ(asked, c.What == Fault::ChangedOnDisk ? 1 : 0);
        EXPECT_EQ(session.isModified(), c.Status != SessionStatus::Saved);
        if (saved.Status == SessionStatus::Saved) {
            EXPECT_EQ(saved.Backup.Path.empty(), !c.BackedUp);
            // The bytes written are handed over once, as they are on disk.
            EXPECT_EQ(session.takeWrittenFile(), fixture::ReadFileBytes(scene.save()));
        }
        EXPECT_TRUE(session.takeWrittenFile().empty());
    }
    for (const std::string& problem : scene.problems())
        ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Table, SessionOutcomes, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return Identifier(info.param); });

} // namespace
