// The header of a save read without its body, for the list of saves: the
// fields a load reads too, and why a file that is no save is none; the save
// files of a folder with their backups, and the save folders of a game
// folder.
#include "SaveFixture.h"

#include "savefile/Backups.h"
#include "savefile/Container.h"
#include "savefile/SlotFolders.h"
#include "savefile/SlotHeader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using fixture::Bytes;
using savefile::SlotFault;
namespace fs = std::filesystem;

// The negative money and the one-digit month and day make a lost sign or a padded date show in the
// checks below.
Bytes sampleSave()
{
    return fixture::BuildSaveFile({-5, 31, {2013, 9, 6}}, fixture::BuildBody(fixture::SampleBody()));
}

// The same bytes go through the header reader, from disk, and through the full load, from memory,
// so the two are held to the same fields. Money and the date are also checked against fixed
// values, since two readers that agree could still both be wrong.
TEST(SlotHeader, ReadsTheFieldsThatTheLoadReads)
{
    fixture::TempDir dir;
    const fs::path path = dir / "slot.sav";
    fixture::WriteFileBytes(path, sampleSave());
    const savefile::SlotHeader slot = savefile::ReadSlotHeader(path);
    ASSERT_EQ(slot.Fault, SlotFault::None);
    const savefile::SaveDocument document = savefile::ParseSaveFile(sampleSave());
    EXPECT_EQ(slot.Fields.Money, -5);
    EXPECT_EQ(slot.Fields.Money, document.Money);
    EXPECT_EQ(slot.Fields.LocationId, document.LocationId);
    EXPECT_EQ(slot.Fields.SaveDate, document.SaveDate);
    // The date text has no zero padding: {2013, 9, 6} gives "2013-9-6", not "2013-09-06".
    EXPECT_EQ(savefile::SaveDateText(slot.Fields.SaveDate), "2013-9-6");
}

// Each start of a file is judged twice, as bytes in memory and as a file on disk, and both must
// name the same fault. The faults that only a path can have, Gone and CannotOpen, follow after the
// table.
TEST(SlotHeader, FaultOfEachKindOfStart)
{
    const Bytes save = sampleSave();
    // The size must not exceed that of the sample, as the end iterator is not checked.
    const auto cut = [&](std::size_t size) { return Bytes(save.begin(), save.begin() + size); };
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        Bytes bytes = save;
        bytes[at] = value;
        return bytes;
    };
    Bytes damagedBody = save;
    // Everything past the bytes that the header reader needs is overwritten, so a reader that went
    // on into the compressed stream would no longer answer None.
    std::fill(damagedBody.begin() + savefile::SlotHeaderBytes, damagedBody.end(), 0xEE);
    // The lengths sit on both sides of each limit: SaveHeaderSize - 1 is too short, SaveHeaderSize
    // to SlotHeaderBytes - 1 has no body, and SlotHeaderBytes is enough. The changed bytes are
    // those of the gzip member's header, counted from where the save's own header ends: +1 is the
    // second magic byte, +2 the method and +3 the flags.
    const struct
    {
        const char* name;
        Bytes bytes;
        SlotFault fault;
    } cases[] = {
        {"empty", {}, SlotFault::TooShort},
        {"one byte short of the header", cut(savefile::SaveHeaderSize - 1), SlotFault::TooShort},
        {"the header alone", cut(savefile::SaveHeaderSize), SlotFault::NoBody},
        {"a member cut inside its header", cut(savefile::SlotHeaderBytes - 1), SlotFault::NoBody},
        {"text", Bytes(6000, 'a'), SlotFault::NotCompressed},
        {"no gzip magic", changed(savefile::SaveHeaderSize + 1, 0x8C), SlotFault::NotCompressed},
        {"no deflate", changed(savefile::SaveHeaderSize + 2, 7), SlotFault::NotCompressed},
        {"a reserved flag", changed(savefile::SaveHeaderSize + 3, 0x20), SlotFault::NotCompressed},
        // The body is not read: a damaged stream shows when the save is loaded.
        {"a damaged stream", damagedBody, SlotFault::None},
        {"the member's header alone", cut(savefile::SlotHeaderBytes), SlotFault::None},
    };
    fixture::TempDir dir;
    for (const auto& c : cases) {
        EXPECT_EQ(savefile::ParseSlotHeader(c.bytes.data(), c.bytes.size()).Fault, c.fault) << c.name;
        fixture::WriteFileBytes(dir / "slot.sav", c.bytes);
        EXPECT_EQ(savefile::ReadSlotHeader(dir / "slot.sav").Fault, c.fault) << c.name << " (file)";
    }
    EXPECT_EQ(savefile::ReadSlotHeader(dir / "gone.sav").Fault, SlotFault::Gone);
    fs::create_directory(dir / "folder.sav");
    // A folder with a save's name exists, so it is told apart from a missing file.
    EXPECT_EQ(savefile::ReadSlotHeader(dir / "folder.sav").Fault, SlotFault::CannotOpen);
}

TEST(SlotFolders, SaveFilesWithTheirBackups)
{
    fixture::TempDir dir;
    const Bytes save = sampleSave();
    // Of these five names only a.sav and B.SAV are saves: the extension counts in either case, and
    // a.sav.bak is neither a save nor a backup of a.sav.
    for (const char* name : {"a.sav", "B.SAV", "a.png", "notes.txt", "a.sav.bak"})
        fixture::WriteFileBytes(dir / name, save);
    fixture::WriteFileBytes(savefile::BackupPath(dir / "a.sav", {2026, 1, 2, 3, 4, 5}), save);
    // The same second with the number 2 gives a second name, so a.sav has two backups.
    fixture::WriteFileBytes(savefile::BackupPath(dir / "a.sav", {2026, 1, 2, 3, 4, 5}, 2), save);
    fixture::WriteFileBytes(savefile::BackupPath(dir / "B.SAV", {2026, 1, 2, 3, 4, 5}), save);
    // A backup of a save that is gone, and a folder named as a backup.
    fixture::WriteFileBytes(savefile::BackupPath(dir / "c.sav", {2026, 1, 2, 3, 4, 5}), save);
    // One second later than the backup file of B.SAV, so the names do not clash; being a folder it
    // is not counted, and B.SAV stays at one.
    fs::create_directory(savefile::BackupPath(dir / "B.SAV", {2026, 1, 2, 3, 4, 6}));
    fs::create_directory(dir / "folder.sav");

    std::vector<savefile::SaveFileEntry> saves = savefile::ListSaveFiles(dir.path());
    // Sorting makes the indexes below independent of the order of the listing. Upper case sorts
    // first, so B.SAV is saves[0].
    std::sort(saves.begin(), saves.end(), [](const auto& x, const auto& y) { return x.Path < y.Path; });
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].Path, dir / "B.SAV");
    EXPECT_EQ(saves[0].Backups, 1u);
    EXPECT_EQ(saves[1].Path, dir / "a.sav");
    EXPECT_EQ(saves[1].Backups, 2u);
    EXPECT_EQ(saves[1].Size, save.size());
    EXPECT_TRUE(savefile::ListSaveFiles(dir / "none").empty());
}

TEST(SlotFolders, SaveFoldersOfAGameFolderNearestFirst)
{
    fixture::TempDir dir;
    const fs::path game = dir / "游戏 目录";
    // Below the game folder, z is at depth three and w at depth four. Both get a save, but only z
    // is expected, which pins how deep the search goes.
    for (const fs::path& folder :
         {game / "Save" / "b", game / "Save" / "a", game / "GameData", game / "x" / "y" / "z" / "w"})
        fs::create_directories(folder);
    // The files are empty: a folder is listed for the names in it, not for what the files hold.
    for (const fs::path& save :
         {game / "Save" / "b" / "1.sav", game / "Save" / "a" / "2.sav", game / "GameData" / "3.sav",
          game / "x" / "y" / "z" / "4.sav", game / "x" / "y" / "z" / "w" / "5.sav", game / "top.sav"})
        fixture::WriteFileBytes(save, {});
    // The order is by depth, then by name: the game folder itself, a and b at depth two, z at
    // depth three. GameData is left out although it holds a .sav file.
    const std::vector<fs::path> expected{game, game / "Save" / "a", game / "Save" / "b",
                                         game / "x" / "y" / "z"};
    EXPECT_EQ(savefile::SaveFoldersOfGameFolder(game), expected);
    EXPECT_TRUE(savefile::SaveFoldersOfGameFolder(dir / "none").empty());
}

} // namespace
