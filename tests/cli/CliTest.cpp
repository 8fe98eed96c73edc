// tamsoril-cli's commands on saves written by the fixture builder: what info
// shows, the exit status of check for each kind of save, set by the boxes'
// rules with one backup, the export and import between two saves, and the
// errors, after each of which no file has changed.
#include "SaveFixture.h"

#include "cli/Cli.h"
#include "savefile/Container.h"
#include "savefile/Exchange.h"
#include "savefile/Gzip.h"
#include "savefile/Sections.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;
using fixture::Bytes;

namespace {

// What one run of the program gave. The two streams are kept apart so that a test can tell a
// message on the error output from a report on the standard one, and can check that a refused
// command printed no report at all.
struct Result
{
    int status;
    std::string out;
    std::string err;
};

// Turns a path into the UTF-8 text the command line takes, through the program's own conversion.
// The messages are searched for paths written this way, so both sides spell Chinese folder names
// alike.
std::string utf8(const fs::path& path)
{
    return cli::Utf8FromPath(path);
}

// Runs the commands as they are given, in the language of the machine.
Result runAsGiven(const std::vector<std::string>& arguments)
{
    // Run is called in the test's own process with string streams in place of the terminal, so no
    // program is started and the status is its plain return value.
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::Run(arguments, out, err);
    return {status, out.str(), err.str()};
}

// The tests read the program's own texts, Simplified Chinese, whatever the
// machine's language.
Result run(std::vector<std::string> arguments)
{
    // The pair goes in front, so a test may still pass a --lang of its own further on; the tests
    // that do so with \"en\" expect English, which means the later one wins. It also means that
    // run({}) hands over a language but no command.
    arguments.insert(arguments.begin(), {"--lang", "zh_CN"});
    return runAsGiven(arguments);
}

// Binary mode keeps each \"\\n\" a single byte on every platform. The stream is a temporary,
// closed at the end of the statement, so the file is complete when the function returns and a
// command can read it at once.
void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Counts the direct entries, folders included, without going into them. The fixture's folder
// starts at 2, GameData and the save, so a backup or a temporary file left beside the save raises
// the number.
std::size_t filesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Loads a save through the library and not through the program, so that what a command wrote is
// judged independently of what info would show. Both steps must succeed; otherwise it throws,
// which GoogleTest reports as a failure of the running test.
savefile::SaveDocument readBack(const fs::path& path)
{
    savefile::OpenResult opened = savefile::OpenSaveFile(path);
    if (!opened.document || !savefile::ReadSaveBody(*opened.document))
        throw std::runtime_error("the save does not read back");
    return std::move(*opened.document);
}

// A folder with a save, its tables and room for exports; the path has a
// blank and Chinese characters, as a player's may.
class CliTest : public testing::Test
{
protected:
    // Runs before each test, on a new folder. The gaps in the tables matter: item 801 and the AoYi
    // numbered 3 are used by the sample body but have no entry here, and the tests for unknown
    // names and suspicious values count on that. The tables lie beside the save, so commands run
    // without --gamedata find them too.
    void SetUp() override
    {
        folder = dir.path() / fs::path(u8"存档 目录");
        fs::create_directories(folder / "GameData");
        writeText(folder / "GameData" / "ItemInfo.dat", "101|试剑|剑\n205|试甲|甲\n740|试药|药\n2001|试魂|魂\n");
        writeText(folder / "GameData" / "MapInfo.dat", "7|试验场\n");
        writeText(folder / "GameData" / "SkillInfo.dat", "1|试招一|一\n2|试招二|二\n");
        save = folder / fs::path(u8"存档一.sav");
        writeSave(save, fixture::SampleBody());
    }

    // The header is fixed at money 12345, place 7 and the date 2013-9-6. The info, set and diff
    // tests expect these very numbers, so a change here has to be made there as well.
    void writeSave(const fs::path& path, const fixture::BodyPlan& plan)
    {
        fixture::WriteFileBytes(path, fixture::BuildSaveFile({12345, 7, {2013, 9, 6}}, fixture::BuildBody(plan)));
    }

    std::string gameData() const { return utf8(folder / "GameData"); }

    // Everything a test writes lies below this folder, which its destructor removes. GoogleTest
    // builds a new fixture object for each test, so no test sees the files of another.
    fixture::TempDir dir;
    fs::path folder;
    fs::path save;
};

} // namespace

TEST_F(CliTest, InfoShowsWhatTheSaveHolds)
{
    const Result result = run({"info", utf8(save), "--json", "--gamedata", gameData()});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["format"], "tamsoril-info");
    EXPECT_EQ(json["version"], 1);
    EXPECT_EQ(json["money"], 12345);
    EXPECT_EQ(json["location"]["id"], 7);
    EXPECT_EQ(json["location"]["name"], "试验场");
    EXPECT_EQ(json["date"], nlohmann::json({2013, 9, 6}));
    ASSERT_EQ(json["members"].size(), 5u);
    // The plan is built a second time to have the expected values at hand. This works because
    // SampleBody gives the same body at each call; a body with random parts would break the
    // comparisons.
    const fixture::BodyPlan plan = fixture::SampleBody();
    EXPECT_EQ(json["members"][0]["name"], "凤天凌");
    EXPECT_EQ(json["members"][2]["fields"]["HP"], fixture::Value(plan.Roles[2].Data.HP));
    EXPECT_EQ(json["members"][2]["fields"]["QLunLevel"], fixture::Value(plan.Roles[2].Data.QLunLevel));
    // Pins the number of fields shown for a member. A field added to or taken from the output has
    // to be counted here too.
    EXPECT_EQ(json["members"][2]["fields"].size(), 22u);
    // Two different names belong to one AoYi: skillName is looked up in the table by number, while
    // name is the text stored in the save itself.
    EXPECT_EQ(json["members"][0]["aoyi"][0]["skillName"], "试招一");
    EXPECT_EQ(json["members"][0]["aoyi"][1]["name"], "凌云");
    ASSERT_EQ(json["items"].size(), 4u);
    // The item has two soul slots, yet souls lists three entries with 0 for the last. The whole
    // object is compared, so an extra key fails the test as well.
    EXPECT_EQ(json["items"][0],
              nlohmann::json::parse(R"({"id": 101, "itemName": "试剑", "count": 1, "soulSlots": 2,
                                        "souls": [2001, 2002, 0], "grade": 3, "bonus": 15})"));
    // An item without a table entry has no itemName key at all. A place without one differs: its
    // name is there and null, as the test of the table search checks.
    EXPECT_FALSE(json["items"][2].contains("itemName")) << "801 is not in the table";

    // The export files hold the same records.
    const fs::path items = folder / "items.json";
    const fs::path aoYi = folder / "aoyi.json";
    // Both exports get the same --gamedata as info did, because the table names are part of the
    // records that are compared below.
    ASSERT_EQ(run({"export", utf8(save), "--items", "-o", utf8(items), "--gamedata", gameData()}).status, 0);
    ASSERT_EQ(run({"export", utf8(save), "--aoyi", "1", "-o", utf8(aoYi), "--gamedata", gameData()}).status, 0);
    const auto parsed = [](const fs::path& file) {
        const fixture::Bytes bytes = fixture::ReadFileBytes(file);
        return nlohmann::json::parse(bytes.begin(), bytes.end());
    };
    // Parsed values are compared, not text, so the indentation and the order of the keys may
    // differ between an export and info.
    EXPECT_EQ(parsed(items)["items"], json["items"]);
    EXPECT_EQ(parsed(aoYi)["aoyi"], json["members"][0]["aoyi"]);

    const Result text = run({"info", utf8(save), "--gamedata", gameData()});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("存档地点：7（试验场）"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("编号 101 试剑"), std::string::npos);
}

TEST_F(CliTest, TablesAreFoundNearTheSaveUnlessNamed)
{
    // One folder below the tables, as the game keeps its saves.
    const fs::path below = folder / "save" / fs::path(u8"存档二.sav");
    fs::create_directories(below.parent_path());
    fs::copy_file(save, below);
    const Result found = run({"info", utf8(below), "--json"});
    ASSERT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(nlohmann::json::parse(found.out)["location"]["name"], "试验场");
    // An empty error output shows that the tables were found without the warning that is expected
    // further down.
    EXPECT_EQ(found.err, "");

    // --gamedata wins over the tables near the save.
    const fs::path other = dir.path() / "other";
    fs::create_directories(other);
    // A folder that lacks a table is refused, so the two other tables are copied and MapInfo.dat
    // alone is given a new name for place 7. That name tells which of the two folders was read.
    for (const char* table : {"ItemInfo.dat", "SkillInfo.dat"})
        fs::copy_file(folder / "GameData" / table, other / table);
    writeText(other / "MapInfo.dat", "7|别处\n");
    const Result named = run({"info", utf8(below), "--json", "--gamedata", utf8(other)});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(nlohmann::json::parse(named.out)["location"]["name"], "别处");

    // Four folders below: not found, which is a warning naming where it
    // looked; the names are unknown.
    const fs::path far = folder / "a" / "b" / "c" / "d" / "far.sav";
    fs::create_directories(far.parent_path());
    fs::copy_file(save, far);
    const Result none = run({"info", utf8(far), "--json"});
    // Missing tables do not fail the command: the status stays 0, and the warning goes to the
    // error output so that the JSON still parses.
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_TRUE(nlohmann::json::parse(none.out)["location"]["name"].is_null());
    EXPECT_NE(none.err.find("警告：找不到参考表"), std::string::npos) << none.err;
    // The save lies in d, and a is three folders above it (c, b, a), so a/GameData is among the
    // places named. The tables themselves lie one folder further up and must not be mentioned.
    // Their path is no part of a/GameData's path, since the \"a\" stands in between, so the second
    // search cannot match by accident.
    EXPECT_NE(none.err.find(utf8(folder / "a" / "GameData")), std::string::npos) << none.err;
    EXPECT_EQ(none.err.find(utf8(folder / "GameData")), std::string::npos) << none.err;
}

// One kind of save for check and what it must answer. The name has two uses: it selects the change
// made to the file in the test body, and it becomes the end of the test's name, which GoogleTest
// limits to letters, digits and underscores.
struct CheckCase
{
    const char* name;
    int status;
    const char* says; // in the output, or the error output for status 2
};

// Takes WithParamInterface and not TestWithParam, because CliTest already derives from
// testing::Test and the latter would bring in that base a second time. SetUp of CliTest thus runs
// for each parameter too.
class CheckStatus : public CliTest, public testing::WithParamInterface<CheckCase>
{
};

TEST_P(CheckStatus, TellsWhetherTheSaveWritesBackTheSame)
{
    // Copied into a string so that the comparisons below are of text and not of pointers. A name
    // that matches no branch leaves the file as built, which is what \"Unedited\" relies on; a
    // misspelt name would therefore test the unedited save.
    const std::string name = GetParam().name;
    fixture::BodyPlan plan = fixture::SampleBody();
    Bytes file = fixture::BuildSaveFile({1, 7, {1, 2, 3}}, fixture::BuildBody(plan));
    if (name == "OrdersNormalised") {
        // Gives the third item an Order that an item before it already holds. The save still
        // loads, but writing it back raises the number, to 101 according to the expected message,
        // so the bytes would differ.
        plan.Items[2].Order = 1;
        file = fixture::BuildSaveFile({1, 7, {1, 2, 3}}, fixture::BuildBody(plan));
    } else if (name == "AoYiEndByte") {
        // A record normally ends with 0x0B, the default in AoYiRecord. The indexes start at 0 and
        // the message counts from 1, so [2][1] is told as the second AoYi of member 3.
        plan.AoYi[2][1].EndByte = 0x0C;
        file = fixture::BuildSaveFile({1, 7, {1, 2, 3}}, fixture::BuildBody(plan));
    } else if (name == "GzipHeader") {
        // Offset 4 of a gzip member is the first of the four bytes of its time. They lie outside
        // the compressed data and its checksum, so the save loads as usual and the status is 1,
        // not 2.
        file[savefile::SaveHeaderSize + 4] = 1; // a modification time, which the writer leaves 0
    } else if (name == "BytesAfterMember") {
        // The bytes come after the end of the gzip member, so the body is read in full and they
        // only make the file differ from what would be written.
        file.insert(file.end(), {1, 2, 3});
    } else if (name == "ShorterThanHeader") {
        file.resize(savefile::SaveHeaderSize - 1);
    } else if (name == "BadGzip") {
        // Offset 20 is beyond the ten bytes of a plain gzip header, in the compressed data. Here
        // the damage makes unpacking fail, so the save counts as one that cannot be loaded.
        file[savefile::SaveHeaderSize + 20] ^= 0xFF;
    } else if (name == "NoSections") {
        // The header and the gzip member are well formed and a hundred equal bytes unpack from it;
        // the load fails only at looking for the sections.
        file = fixture::BuildSaveFile({}, Bytes(100, 0x41));
    }
    // SetUp has already written a good save at this path. It is overwritten for the other cases,
    // and for \"Missing\" it must be deleted, or check would find it.
    if (name != "Missing")
        fixture::WriteFileBytes(save, file);
    else
        fs::remove(save);
    const Result result = run({"check", utf8(save)});
    EXPECT_EQ(result.status, GetParam().status) << result.out << result.err;
    EXPECT_NE((result.status == 2 ? result.err : result.out).find(GetParam().says), std::string::npos)
        << result.out << result.err;
}

// The statuses fall into three groups: 0 when writing back gives the same bytes, 1 when the save
// loads but would be written differently, and 2 when it cannot be loaded. The two English texts
// are expected although the run is in Chinese.
INSTANTIATE_TEST_SUITE_P(
    Cli, CheckStatus,
    testing::Values(CheckCase{"Unedited", 0, "逐字节相同"},
                    CheckCase{"OrdersNormalised", 1, "第 3 件物品的 Order 1 与前面的物品重复，写回时提高为 101"},
                    CheckCase{"AoYiEndByte", 1, "人物 3 的第 2 个奥义的结束字节是 0x0C"},
                    CheckCase{"GzipHeader", 1, "gzip 头中的字段"},
                    CheckCase{"BytesAfterMember", 1, "之后的 3 个字节"},
                    CheckCase{"Missing", 2, "找不到存档文件"},
                    CheckCase{"ShorterThanHeader", 2, "Stream read error"},
                    CheckCase{"BadGzip", 2, "Data error"},
                    CheckCase{"NoSections", 2, "不是本编辑器能够读取的存档"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// After the verdict on writing back, check lists the suspicious values; they
// change the exit status only under --strict.
TEST_F(CliTest, CheckListsSuspiciousValuesAfterItsVerdict)
{
    fixture::BodyPlan plan = fixture::SampleBody();
    plan.Roles[1].Data.HP = 2000; // MaxHP 1010
    plan.Items[1].Count = 0;
    writeSave(save, plan);

    const Result plain = run({"check", utf8(save)});
    EXPECT_EQ(plain.status, 0) << plain.err;
    // This is the start of the output, not the whole of it. Seven values are announced and the
    // first four are spelled out; the other three are held only by the count, here and in the
    // JSON. The order is fixed as members' values, then items, then AoYi, as far as these lines
    // go.
    const std::string expected = "写回后与原文件逐字节相同。\n"
                                 "可疑的数值（7 处）：\n"
                                 "  2.迦兰多 的生命为 2000，高于生命上限 1010。\n"
                                 "  第 2 件物品（编号 740）的数量为 0。\n"
                                 "  第 3 件物品的编号 801 不在物品表中。\n"
                                 "  2.迦兰多 的第 1 个奥义的编号 3 不在奥义表中。\n";
    EXPECT_EQ(plain.out.substr(0, expected.size()), expected) << plain.out;

    const Result strict = run({"check", utf8(save), "--strict"});
    EXPECT_EQ(strict.status, 1);
    // --strict may change the status alone; the report has to stay the same to the byte.
    EXPECT_EQ(strict.out, plain.out);

    // The language given here comes after the zh_CN that run puts in front, and the English text
    // expected below shows that it takes effect.
    const Result json = run({"check", utf8(save), "--json", "--strict", "--lang", "en"});
    EXPECT_EQ(json.status, 1);
    const auto parsed = nlohmann::json::parse(json.out);
    // The verdict and the warnings are independent: the save writes back the same, and the status
    // of 1 comes from --strict and the warnings alone.
    EXPECT_EQ(parsed["same"], true);
    ASSERT_EQ(parsed["warnings"].size(), 7u);
    EXPECT_EQ(parsed["warnings"][0], nlohmann::json::parse(R"({"kind": "poolAboveMaximum", "member": 2,
        "field": "HP", "text": "2.迦兰多: HP is 2000, above Max HP 1010."})"));
    EXPECT_EQ(parsed["warnings"][1]["kind"], "zeroCount");
    // Numbers in the warnings count from 1, so the change to Items[1] is told as item 2, just as
    // Roles[1] was told as member 2.
    EXPECT_EQ(parsed["warnings"][1]["item"], 2);
    EXPECT_EQ(parsed["warnings"][3]["aoyi"], 1);
}

TEST_F(CliTest, CheckOfASaveWithoutSuspiciousValuesPassesStrict)
{
    fixture::BodyPlan plan = fixture::SampleBody();
    plan.Items.erase(plan.Items.begin() + 2); // 801, which the table lacks
    // Member 2 is left with one AoYi whose number is in the table, and member 3 with none.
    // Together with the item removed above, this clears every warning that the sample body gives
    // with the fixture's tables.
    plan.AoYi[1] = {fixture::MakeAoYi(2, "破军")};
    plan.AoYi[2] = {};
    writeSave(save, plan);
    const Result result = run({"check", utf8(save), "--strict"});
    EXPECT_EQ(result.status, 0) << result.out;
    // The whole output is compared, so a new kind of warning that the sample body triggers will
    // show up here first.
    EXPECT_EQ(result.out, "写回后与原文件逐字节相同。\n未发现可疑的数值。\n");

    // A name with a hidden character is printed with it escaped.
    plan.Roles[3].GivenName = "\xe2\x80\xae霜";
    // The three bytes in front of the name are U+202E, which turns the direction of the text
    // round. The name is written by the fixture because set would refuse it. It is the one
    // suspicious value left, so the status of 1 below is due to it.
    writeSave(save, plan);
    const Result hidden = run({"check", utf8(save), "--strict"});
    EXPECT_EQ(hidden.status, 1);
    EXPECT_NE(hidden.out.find("  4.容\\u202e霜 的姓名含有不可见的字符"), std::string::npos) << hidden.out;
}

TEST_F(CliTest, SetWritesTheValuesWithOneBackup)
{
    const Result dry = run({"set", utf8(save), "money=999", "--dry-run"});
    EXPECT_EQ(dry.status, 0);
    EXPECT_NE(dry.out.find("金钱：12345 → 999"), std::string::npos) << dry.out;
    // The folder still holds GameData and the save: neither a backup nor a temporary file was
    // made.
    EXPECT_EQ(filesIn(folder), 2u) << "a dry run writes nothing";

    // Four assignments in one command, of a number to the header and to a member, of a name and of
    // a flag. They are written by one save, which is why one backup is expected below and not
    // four.
    const Result result = run({"set", utf8(save), "money=999", "member.2.HP=4321", "member.2.Level=-1",
                               "member.3.name=凤天", "member.1.isFight=1"});
    ASSERT_EQ(result.status, 0) << result.err;
    const savefile::SaveDocument written = readBack(save);
    EXPECT_EQ(written.Money, 999);
    EXPECT_EQ(fixture::Value(written.Roles[1].HP), 4321u);
    // A level of -1 is accepted and stored in an unsigned field of 32 bits, so it reads back as
    // 4294967295, that is 2^32 - 1. Money has no such reading: -1 is refused there, as the next
    // test shows.
    EXPECT_EQ(fixture::Value(written.Roles[1].Level), 4294967295u);
    EXPECT_EQ(written.RoleNames[2], "凤天");
    EXPECT_EQ(written.Roles[0].isFight, 1);
    std::size_t backups = 0;
    // The comparison gives 0 or 1, so the sum is the number of files ending in .bak.
    for (const auto& entry : fs::directory_iterator(folder))
        backups += entry.path().extension() == ".bak";
    EXPECT_EQ(backups, 1u);
}

TEST_F(CliTest, SetRefusesWhatTheBoxesRefuseAndWritesNothing)
{
    const Bytes before = fixture::ReadFileBytes(save);
    // The values fail for different reasons: out of range, not a number, a name that is not
    // allowed, a member 0 although counting starts at 1, a field that set does not take, a flag
    // that is neither 0 nor 1, and an unknown name.
    for (const std::string assignment :
         {"money=1000000000", "money=-1", "member.1.HP=12a", "member.1.Level=abc", "member.1.name=Tom",
          "member.1.name=凤", "member.0.HP=1", "member.1.isDeath=1", "member.1.Strength=5", "member.1.isJoin=2",
          "gold=5"}) {
        // A valid assignment stands in front of the refused one. If the program wrote each value
        // as it came, the HP of 5 would be in the file and the comparison after the loop would
        // fail.
        const Result result = run({"set", utf8(save), "member.1.HP=5", assignment});
        EXPECT_EQ(result.status, cli::BadInput) << assignment;
        EXPECT_NE(result.err.find("错误"), std::string::npos) << assignment;
    }
    EXPECT_EQ(fixture::ReadFileBytes(save), before);
    EXPECT_EQ(filesIn(folder), 2u);
}

TEST_F(CliTest, AnArgumentThatIsNoAssignmentIsACommandLineError)
{
    const Bytes before = fixture::ReadFileBytes(save);
    // Two arguments without an equals sign and one without a name before it. These are wrong in
    // form and give Usage, whereas a well-formed assignment with an unacceptable value gives
    // BadInput.
    for (const std::string argument : {"money", "member.1.HP", "=5"}) {
        const Result result = run({"set", utf8(save), "member.1.HP=5", argument});
        EXPECT_EQ(result.status, cli::Usage) << argument;
        EXPECT_NE(result.err.find("“" + argument + "”不是 名称=值 的形式"), std::string::npos) << result.err;
    }
    EXPECT_EQ(fixture::ReadFileBytes(save), before);
    EXPECT_EQ(filesIn(folder), 2u);
}

// A folder where a file is named is said to be one, for the save of every
// command and for the import and export files; a missing file keeps its own
// message.
TEST_F(CliTest, AFolderNamedForAFileIsSaidToBeOne)
{
    const Bytes before = fixture::ReadFileBytes(save);
    const std::string here = utf8(folder);
    const std::string items = utf8(folder / "items.json");
    // A valid export is needed so that, in the case that imports into a folder, the save's path is
    // the one thing wrong.
    ASSERT_EQ(run({"export", utf8(save), "--items", "-o", items}).status, 0);
    // The status tells which file was at fault: CannotLoad for the save, BadInput for the import
    // file and CannotWrite for the export file. The messages hold the path as it was typed, so
    // \".\" is quoted as \".\" and not as the folder it stands for.
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::string says;
    } cases[] = {
        {{"info", here}, cli::CannotLoad, here + " 是文件夹，不是存档文件。"},
        {{"info", "."}, cli::CannotLoad, ". 是文件夹，不是存档文件。"},
        {{"check", here, "--json"}, cli::CannotLoad, here + " 是文件夹，不是存档文件。"},
        {{"set", here, "money=1"}, cli::CannotLoad, here + " 是文件夹，不是存档文件。"},
        {{"export", here, "--aoyi", "1"}, cli::CannotLoad, here + " 是文件夹，不是存档文件。"},
        {{"import", here, items}, cli::CannotLoad, here + " 是文件夹，不是存档文件。"},
        {{"import", utf8(save), here}, cli::BadInput, here + " 是文件夹，不是导入文件。"},
        {{"export", utf8(save), "--items", "-o", here}, cli::CannotWrite, here + " 是文件夹，不是导出文件。"},
        {{"info", utf8(folder / "none.sav")}, cli::CannotLoad, "找不到存档文件：" + utf8(folder / "none.sav")},
        {{"import", utf8(save), utf8(folder / "none.json")}, cli::BadInput,
         "找不到导入文件：" + utf8(folder / "none.json")},
    };
    for (const auto& c : cases) {
        const Result result = run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.says;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    EXPECT_EQ(fixture::ReadFileBytes(save), before);
    // GameData, the save and items.json from the export above; none of the refused commands added
    // a file.
    EXPECT_EQ(filesIn(folder), 3u);
}

// export -o replaces neither the save, nor a table in use, nor a file that
// is no export unless --force is given; an export of ours is replaced.
TEST_F(CliTest, ExportRefusesTheSaveATableAndAForeignFileUnlessForced)
{
    const fs::path table = folder / "GameData" / "ItemInfo.dat";
    const fs::path notes = folder / "notes.txt";
    writeText(notes, "notes\n");
    // The second target reaches the save by way of GameData and \"..\", so its text differs from
    // the save's path though the file is the same. Comparing the paths as text would miss it and
    // the export would replace the save.
    const struct
    {
        fs::path target;
        std::string says;
    } cases[] = {
        {save, "它就是导出所来自的存档。"},
        {folder / "GameData" / ".." / save.filename(), "它就是导出所来自的存档。"},
        {table, "它是正在使用的参考表文件。"},
        {notes, "它不是导出文件。"},
    };
    for (const auto& c : cases) {
        const Bytes before = fixture::ReadFileBytes(c.target);
        // No --gamedata is given, so the table in the third case counts as in use because it was
        // found beside the save.
        const Result result = run({"export", utf8(save), "--items", "-o", utf8(c.target)});
        EXPECT_EQ(result.status, cli::CannotWrite) << c.says;
        EXPECT_NE(result.err.find("拒绝写入 " + utf8(c.target) + "：" + c.says), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("--force"), std::string::npos) << result.err;
        EXPECT_EQ(fixture::ReadFileBytes(c.target), before) << c.says;
    }
    EXPECT_NE(run({"--lang", "en", "export", utf8(save), "--items", "-o", utf8(save)})
                  .err.find("Refusing to write " + utf8(save) + ": It is the save being exported."),
              std::string::npos);

    // An export of ours is replaced; --force replaces a foreign file too.
    const fs::path items = folder / "items.json";
    ASSERT_EQ(run({"export", utf8(save), "--items", "-o", utf8(items)}).status, 0);
    // Writes an AoYi export over the item export of the line before. Either kind of export may
    // replace the other without --force.
    ASSERT_EQ(run({"export", utf8(save), "--aoyi", "1", "-o", utf8(items)}).status, 0);
    ASSERT_EQ(run({"export", utf8(save), "--items", "-o", utf8(notes), "--force"}).status, 0);
    EXPECT_EQ(nlohmann::json::parse(fixture::ReadFileBytes(notes))["format"], "tamsoril-items");
    // --force is export's alone.
    EXPECT_EQ(run({"info", utf8(save), "--force"}).status, cli::Usage);
}

// --gamedata takes a game folder or its GameData, as the editor's choice of
// a game folder does; an incomplete one is refused, naming every table file
// missing where the tables would be.
TEST_F(CliTest, GameDataIsAGameFolderOrItsTables)
{
    // Both forms must lead to the same tables: the game folder, inside which GameData is looked
    // for, and GameData itself.
    for (const fs::path& named : {folder, folder / "GameData"}) {
        const Result result = run({"info", utf8(save), "--json", "--gamedata", utf8(named)});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(nlohmann::json::parse(result.out)["location"]["name"], "试验场");
    }

    const fs::path game = dir.path() / fs::path(u8"游戏 二");
    const fs::path tables = game / "GameData";
    fs::create_directories(tables);
    fs::copy_file(folder / "GameData" / "MapInfo.dat", tables / "MapInfo.dat");
    const fs::path empty = dir.path() / "empty";
    fs::create_directories(empty);
    // For the game folder and for its GameData the message names the same place, the one where the
    // tables would be. The empty folder has no GameData inside, so it is itself taken for the
    // table folder and all three files are missing from it.
    const struct
    {
        fs::path named;
        std::string says;
    } cases[] = {
        {game, "参考表不完整：" + utf8(tables) + " 中缺少 ItemInfo.dat、SkillInfo.dat。"},
        {tables, "参考表不完整：" + utf8(tables) + " 中缺少 ItemInfo.dat、SkillInfo.dat。"},
        {empty, "参考表不完整：" + utf8(empty) + " 中缺少 ItemInfo.dat、MapInfo.dat、SkillInfo.dat。"},
        {save, utf8(save) + " 不是文件夹。"},
        {dir.path() / "none", "参考表文件夹不存在：" + utf8(dir.path() / "none")},
    };
    for (const auto& c : cases) {
        const Result result = run({"info", utf8(save), "--gamedata", utf8(c.named)});
        EXPECT_EQ(result.status, cli::BadInput) << c.says;
        // The choice of tables is refused before any of the save is printed, so the standard
        // output stays empty.
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
}

TEST_F(CliTest, ExportThenImportIntoAnotherSave)
{
    fixture::BodyPlan otherPlan = fixture::SampleBody();
    // The other save keeps just item 740, which the export holds as its second record, so one
    // record must be skipped. The AoYi of member 4 are emptied to make room for the import further
    // down.
    otherPlan.Items = {fixture::MakeItem(3, 740, 2)};
    otherPlan.AoYi[3] = {};
    const fs::path other = folder / "other.sav";
    writeSave(other, otherPlan);

    const fs::path items = folder / "items.json";
    ASSERT_EQ(run({"export", utf8(save), "--items", "-o", utf8(items), "--gamedata", gameData()}).status, 0);
    const Result imported = run({"import", utf8(other), utf8(items), "--gamedata", gameData()});
    // A skipped record does not spoil the status as long as others are imported. It becomes
    // Differs when nothing at all was imported, as below.
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("跳过第 2 条记录（编号 740）：道具已存在"), std::string::npos) << imported.out;

    const fs::path aoYi = folder / "aoyi.json";
    ASSERT_EQ(run({"export", utf8(save), "--aoyi", "3", "-o", utf8(aoYi)}).status, 0);
    // The file's member unless another is chosen; the summary names it.
    // (Member 3 of the other save holds these three already.)
    const std::array<std::string, 5> names = readBack(other).RoleNames;
    const Result toFilesMember = run({"import", utf8(other), utf8(aoYi)});
    EXPECT_EQ(toFilesMember.status, cli::Differs) << toFilesMember.err;
    EXPECT_NE(toFilesMember.out.find("共 3 条记录：导入 0 条到人物 3（" + names[2] + "），跳过 3 条。"),
              std::string::npos)
        << toFilesMember.out;
    const Result toChosen = run({"import", utf8(other), utf8(aoYi), "--member", "4"});
    ASSERT_EQ(toChosen.status, 0) << toChosen.err;
    EXPECT_NE(toChosen.out.find("导入人物 4 的奥义：编号 4"), std::string::npos) << toChosen.out;
    EXPECT_NE(toChosen.out.find("共 3 条记录：导入 3 条到人物 4（" + names[3] + "），跳过 0 条。"),
              std::string::npos)
        << toChosen.out;

    const savefile::SaveDocument source = readBack(save);
    const savefile::SaveDocument target = readBack(other);
    // One item held before plus three of the four exported ones, 740 being skipped. New items go
    // behind the old, so the first record of the source, Items[0], is Items[1] here.
    ASSERT_EQ(target.Items.size(), 4u);
    // The comparisons go by bytes, and the lengths of 8 and 12 reach beyond the named field into
    // those that follow it. They rest on the layout of ItemData: if its fields are moved or
    // resized, these lines have to follow. Order is not compared by name.
    EXPECT_EQ(std::memcmp(&target.Items[1].ID, &source.Items[0].ID, 8), 0);
    EXPECT_EQ(std::memcmp(&target.Items[1].QHGrade, &source.Items[0].QHGrade, 8), 0);
    EXPECT_EQ(std::memcmp(&target.Items[1].SoulCount, &source.Items[0].SoulCount, 4), 0);
    EXPECT_EQ(std::memcmp(&target.Items[1].soulA, &source.Items[0].soulA, 12), 0);
    // Member 3 of the source is index 2 and member 4 of the target is index 3, as the command line
    // counts from 1.
    EXPECT_EQ(target.AoYiNames[3], source.AoYiNames[2]);
    ASSERT_EQ(target.AoYiHeads[3].size(), 3u);
    EXPECT_EQ(fixture::Value(target.AoYiHeads[3][2].ID), fixture::Value(source.AoYiHeads[2][2].ID));

    // Again: everything is held now, nothing is written.
    const Bytes now = fixture::ReadFileBytes(other);
    EXPECT_EQ(run({"import", utf8(other), utf8(aoYi), "--member", "4"}).status, cli::Differs);
    EXPECT_EQ(fixture::ReadFileBytes(other), now);
}

// A round trip: what an export file holds, imported into another save, is
// what info --json shows of that save, record for record.
TEST_F(CliTest, ExportedRecordsImportedElsewhereShowAsExported)
{
    fixture::BodyPlan otherPlan = fixture::SampleBody();
    // Item 205 is not in the sample inventory, so no exported record is skipped. The save ends up
    // with this item first and all the exported ones after it.
    otherPlan.Items = {fixture::MakeItem(3, 205, 1)};
    otherPlan.AoYi[3] = {};
    const fs::path other = folder / "other.sav";
    writeSave(other, otherPlan);

    const fs::path items = folder / "items.json";
    const fs::path aoYi = folder / "aoyi.json";
    ASSERT_EQ(run({"export", utf8(save), "--items", "-o", utf8(items), "--gamedata", gameData()}).status, 0);
    ASSERT_EQ(run({"export", utf8(save), "--aoyi", "3", "-o", utf8(aoYi), "--gamedata", gameData()}).status, 0);
    const Result importedItems = run({"import", utf8(other), utf8(items), "--gamedata", gameData()});
    ASSERT_EQ(importedItems.status, 0) << importedItems.err;
    // The list of member 4 was emptied above, so after the import it must equal the exported list
    // as a whole, with nothing before or after.
    const Result importedAoYi = run({"import", utf8(other), utf8(aoYi), "--member", "4", "--gamedata", gameData()});
    ASSERT_EQ(importedAoYi.status, 0) << importedAoYi.err;

    const auto parsed = [](const fs::path& file) {
        const fixture::Bytes bytes = fixture::ReadFileBytes(file);
        return nlohmann::json::parse(bytes.begin(), bytes.end());
    };
    const Result info = run({"info", utf8(other), "--json", "--gamedata", gameData()});
    ASSERT_EQ(info.status, 0) << info.err;
    const auto shown = nlohmann::json::parse(info.out);
    const auto exportedItems = parsed(items)["items"];
    // One more than was exported, for the item held before. The loop below therefore compares the
    // exported record i with the shown item i + 1.
    ASSERT_EQ(shown["items"].size(), exportedItems.size() + 1);
    for (std::size_t i = 0; i < exportedItems.size(); ++i)
        EXPECT_EQ(shown["items"][i + 1], exportedItems[i]) << "item " << i;
    const auto exportedAoYi = parsed(aoYi)["aoyi"];
    // Without this, two empty lists would compare equal and the test would pass having shown
    // nothing.
    ASSERT_FALSE(exportedAoYi.empty());
    EXPECT_EQ(shown["members"][3]["aoyi"], exportedAoYi);
}

TEST_F(CliTest, AnExportThatCannotBeWrittenFails)
{
    // The standard output refuses every byte, as a full disk does.
    std::ostream refused(nullptr);
    // The stream above has no buffer, so it is in a failed state from the start and each write to
    // it fails. The errors need a working stream of their own to be read at all.
    std::ostringstream err;
    EXPECT_EQ(cli::Run({"--lang", "zh_CN", "export", utf8(save), "--items"}, refused, err), cli::CannotWrite);
    EXPECT_NE(err.str().find("标准输出"), std::string::npos) << err.str();

    // A file that cannot be made: the folder is missing.
    const Result result = run({"export", utf8(save), "--items", "-o", utf8(folder / "无" / "items.json")});
    // The export does not create missing folders on the way to its file; it fails and says so.
    EXPECT_EQ(result.status, cli::CannotWrite);
    EXPECT_NE(result.err.find("无法写入文件"), std::string::npos) << result.err;
}

TEST_F(CliTest, ARefusedImportFileChangesNothing)
{
    const Bytes before = fixture::ReadFileBytes(save);
    // The cases go deeper step by step: JSON that breaks off, bytes that are not text, sound JSON
    // of another format, and the right format with a version that is not accepted. The last two
    // messages must quote the value that was found.
    const struct
    {
        std::string content;
        const char* says;
    } files[] = {
        {"{\"format\": \"tamsoril-items\", \"version\": 1, \"items\": [", "不是有效的 JSON"},
        {std::string("\x89PNG\r\n\x1A\n", 8), "不是有效的 JSON"},
        {R"({"format": "tamsoril-skills", "version": 1, "items": []})", "\"tamsoril-skills\""},
        {R"({"format": "tamsoril-items", "version": 3, "items": []})", "“version”为 3"},
    };
    const fs::path file = folder / "import.json";
    for (const auto& c : files) {
        writeText(file, c.content);
        const Result result = run({"import", utf8(save), utf8(file)});
        EXPECT_EQ(result.status, cli::BadInput);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    // Judged by its size alone: a sparse file past the limit.
    fs::resize_file(file, savefile::MaxImportFileBytes + 1);
    // The file is now one byte past the limit: the text of the last case, filled up with zeros.
    // The message must give that size and not complain about the JSON.
    const Result large = run({"import", utf8(save), utf8(file)});
    EXPECT_EQ(large.status, cli::BadInput);
    EXPECT_NE(large.err.find("文件有 " + std::to_string(savefile::MaxImportFileBytes + 1) + " 字节"), std::string::npos)
        << large.err;
    EXPECT_EQ(run({"import", utf8(save), utf8(folder / "none.json")}).status, cli::BadInput);
    EXPECT_EQ(fixture::ReadFileBytes(save), before);
    EXPECT_EQ(filesIn(folder), 3u);
}

TEST(Cli, CommandLineErrorsAndInformation)
{
    EXPECT_EQ(run({}).status, cli::Usage);
    EXPECT_EQ(run({"frobnicate"}).status, cli::Usage);
    EXPECT_EQ(run({"info"}).status, cli::Usage);
    // No file a.sav is made by this test. A missing save would give CannotLoad, so the status of
    // Usage shows that the command line is judged before a file is opened.
    EXPECT_EQ(run({"info", "a.sav", "--bogus"}).status, cli::Usage);
    EXPECT_EQ(run({"export", "a.sav"}).status, cli::Usage);
    // The party has five members, so 6 is the first number too high.
    EXPECT_EQ(run({"export", "a.sav", "--aoyi", "6"}).status, cli::Usage);
    const Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("tamsoril-cli info SAVE"), std::string::npos);
    // The version is joined to the texts around it when compiling, which works only while the
    // macro expands to a string literal.
    EXPECT_EQ(run({"--version"}).out, "tamsoril-cli " TAMSORIL_VERSION "\n");
}

// --lang picks the language of everything the program prints, with any
// command and with --help, wherever it stands; a code that names none of the
// languages is a command-line error.
TEST(Cli, SpeaksTheLanguageAskedFor)
{
    const std::string missing = "none.sav";
    // The three good cases also vary the form: the code after the command, joined by an equals
    // sign, and in lower case with a hyphen. When the code itself is refused, the message comes in
    // the machine's language, so the last two look just for a part that is the same in all of
    // them.
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::string says;
    } cases[] = {
        {{"check", missing, "--lang", "en"}, cli::CannotLoad, "tamsoril-cli: error: There is no save file: none.sav"},
        {{"--lang=zh_TW", "check", missing}, cli::CannotLoad, "tamsoril-cli: 錯誤：找不到存檔檔案：none.sav"},
        {{"check", "--lang", "zh-cn", missing}, cli::CannotLoad, "tamsoril-cli: 错误：找不到存档文件：none.sav"},
        {{"check", missing, "--lang", "fr"}, cli::Usage, "fr"},
        {{"check", missing, "--lang"}, cli::Usage, "--lang"},
    };
    for (const auto& c : cases) {
        const Result result = runAsGiven(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.says;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    EXPECT_NE(runAsGiven({"--help", "--lang", "en"}).out.find("Usage:\n  tamsoril-cli info SAVE"), std::string::npos);
    EXPECT_NE(runAsGiven({"--lang", "zh_TW", "--help"}).out.find("顯示存檔"), std::string::npos);
}

#ifndef _WIN32
// The environment's variables, set for one case and put back after it.
class Environment
{
public:
    // First remembers and removes all four variables, then sets those given. A LANGUAGE or LC_ALL
    // of the machine left in place would otherwise outrank the LANG of a case.
    Environment(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
            const char* value = std::getenv(name);
            // The value is copied, since later calls to setenv or unsetenv may invalidate what
            // getenv returned. An unset variable is kept apart from an empty one, so that it can
            // be removed again afterwards.
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        for (const auto& [name, value] : values)
            setenv(name, value, 1);
    }
    ~Environment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

// Without --lang, the environment's language as the C library reads it:
// LC_ALL, then LC_MESSAGES, then LANG; LANGUAGE's list first unless the
// locale is C or POSIX.
TEST(Cli, WithoutLangSpeaksTheEnvironmentsLanguage)
{
    // The three objects share one unnamed type, each holding what a missing save and an unknown
    // code are called in its language. The cases below refer to them instead of repeating the
    // texts.
    const struct
    {
        std::string missing;
        std::string unknownLanguage;
    } english{"There is no save file: none.sav", "Unknown language \"xx\""},
        traditional{"找不到存檔檔案：none.sav", "未知的語言「xx」"}, simplified{"找不到存档文件：none.sav", "未知的语言“xx”"};
    // With \"de:zh_TW:en\" there is no German, so the next entry, Traditional Chinese, is taken.
    // C.UTF-8 makes LANGUAGE=en count for nothing and gives Simplified Chinese, as an empty
    // environment does. An empty LC_ALL counts as unset, so LANG decides. A locale such as de_DE,
    // whose language is not offered, gives English.
    const struct
    {
        std::initializer_list<std::pair<const char*, const char*>> environment;
        const decltype(english)& says;
    } cases[] = {
        {{{"LANG", "en_US.UTF-8"}}, english},
        {{{"LANG", "zh_TW.UTF-8"}}, traditional},
        {{{"LANG", "zh_HK.UTF-8"}}, traditional},
        {{{"LANG", "zh_SG.UTF-8"}}, simplified},
        {{{"LANG", "de_DE.UTF-8"}}, english},
        {{}, simplified},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "en"}}, simplified},
        {{{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, english},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:zh_TW:en"}}, traditional},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}, {"LANGUAGE", ""}}, english},
    };
    for (const auto& c : cases) {
        // It needs a name: a temporary would put the machine's variables back at the end of this
        // statement, before either run below. As it is, they come back at the end of each round.
        const Environment environment(c.environment);
        const Result result = runAsGiven({"check", "none.sav"});
        EXPECT_EQ(result.status, cli::CannotLoad);
        EXPECT_NE(result.err.find(c.says.missing), std::string::npos) << result.err;
        // A refused --lang is said in the same language.
        const Result refused = runAsGiven({"check", "none.sav", "--lang", "xx"});
        EXPECT_EQ(refused.status, cli::Usage);
        EXPECT_NE(refused.err.find(c.says.unknownLanguage), std::string::npos) << refused.err;
    }
}
#endif

// Names from the tables (and the save) and values given by the user reach
// the terminal with their hidden characters escaped: an escape sequence
// cannot set the title or clear the screen, an override cannot turn the line
// round. --json escapes them as JSON does.
TEST_F(CliTest, PlainOutputShowsHiddenCharactersEscaped)
{
    writeText(folder / "GameData" / "MapInfo.dat", "7|\x1b]0;title\x07场\x1b[2J\n");
    // The second name is written as two literals because a hexadecimal escape takes every
    // hexadecimal digit after it: joined up, \\x9b would swallow the 31. The bytes C2 9B are
    // U+009B, a control character that starts a terminal sequence by itself.
    writeText(folder / "GameData" / "SkillInfo.dat", "1|试\xe2\x80\xae招|一\n2|\xc2\x9b" "31m招|二\n");
    const Result text = run({"info", utf8(save), "--gamedata", gameData()});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("存档地点：7（\\x1b]0;title\\x07场\\x1b[2J）"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("试\\u202e招"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\\u009b31m招"), std::string::npos) << text.out;
    for (const std::string raw : {"\x1b", "\x07", "\xe2\x80\xae", "\xc2\x9b"})
        EXPECT_EQ(text.out.find(raw), std::string::npos);

    const Result json = run({"info", utf8(save), "--json", "--gamedata", gameData()});
    ASSERT_EQ(json.status, 0) << json.err;
    // After parsing, the name is the one in the table, unchanged. The escaping in JSON protects
    // the output without altering the value.
    EXPECT_EQ(nlohmann::json::parse(json.out)["location"]["name"], "\x1b]0;title\x07场\x1b[2J");

    // A name that is set takes none of them; the refusal shows the value
    // escaped too.
    const Bytes before = fixture::ReadFileBytes(save);
    // In turn U+202E, the delete character, the zero-width space, and two combining accents with
    // no letter to sit on. The last is refused with the same message although it prints unescaped,
    // so what is shown equals what was given.
    const std::pair<std::string, std::string> names[] = {
        {"凤\xe2\x80\xae天", "凤\\u202e天"},
        {"凤\x7f天", "凤\\x7f天"},
        {"凤\xe2\x80\x8b天", "凤\\u200b天"},
        {"\xcc\x81\xcc\x82", "\xcc\x81\xcc\x82"}, // marks alone print as they are
    };
    for (const auto& [name, shown] : names) {
        const Result set = run({"set", utf8(save), "member.1.name=" + name});
        EXPECT_EQ(set.status, cli::BadInput) << set.err;
        EXPECT_NE(set.err.find("不可见的字符"), std::string::npos) << set.err;
        EXPECT_NE(set.err.find("“" + shown + "”"), std::string::npos) << set.err;
    }
    EXPECT_EQ(fixture::ReadFileBytes(save), before);
}

// A refused value is quoted up to its first 64 characters, and the message
// says how long it was.
TEST_F(CliTest, RefusedValuesAreQuotedInPart)
{
    // The quoted text includes the closing mark or the words after it, so the test also sees where
    // the quotation ends.
    struct Case
    {
        std::vector<std::string> arguments;
        std::string quoted; // what the message must hold
    };
    const std::string digits(5000, '7');
    // Sixty-five characters of three bytes each, 195 bytes. One character is over the limit, so
    // the quotation ends after 64 * 3 = 192 bytes, which shows that the limit counts characters
    // and does not cut one in half.
    const std::string chinese = [] {
        std::string text;
        for (int i = 0; i < 65; ++i)
            text += "名";
        return text;
    }();
    const std::string exact(64, 'x');
    // The third case is \"--\" and 64 letters, 66 characters, so the dashes and 62 letters are
    // kept. The fourth has exactly 64 characters and is quoted whole, without the mark of omission
    // or a length.
    const Case cases[] = {
        {{"set", utf8(save), "money=" + digits}, "“" + digits.substr(0, 64) + "…”（共 5000 个字符）被拒绝"},
        {{"set", utf8(save), chinese}, "“" + chinese.substr(0, 64 * 3) + "…”（共 65 个字符）不是 名称=值"},
        {{"info", utf8(save), "--" + exact}, "“--" + exact.substr(0, 62) + "…”（共 66 个字符）"},
        {{exact}, "“" + exact + "”。"},
    };
    for (const Case& c : cases) {
        const Result result = run(c.arguments);
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.err.find(c.quoted), std::string::npos) << result.err;
        // Bounds the whole message in bytes. With the value of 5000 digits quoted in full it would
        // be far longer.
        EXPECT_LT(result.err.size(), 400u) << result.err;
    }
}

TEST_F(CliTest, DiffListsWhatDiffersWithItsExitStatus)
{
    const fs::path other = folder / fs::path(u8"存档二.sav");
    writeSave(other, fixture::SampleBody());
    const Result same = run({"diff", utf8(save), utf8(other)});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "两个存档内容相同。\n");
    const Result sameJson = run({"diff", utf8(save), utf8(other), "--json"});
    EXPECT_EQ(sameJson.status, 0) << sameJson.err;
    EXPECT_EQ(nlohmann::json::parse(sameJson.out),
              nlohmann::json::parse(R"({"format": "tamsoril-diff", "version": 1, "differences": []})"));

    fixture::BodyPlan plan = fixture::SampleBody();
    plan.Roles[0].Data.Level = 15;
    plan.Roles[1].GivenName = "兰";
    // This has to come before the erase on the next line: item 801 is at index 2 now and moves to
    // index 1 once 740 is gone.
    plan.Items[2].Count = 20;
    plan.Items.erase(plan.Items.begin() + 1);
    plan.Items.push_back(fixture::MakeItem(9, 2001, 1));
    plan.AoYi[0][1] = fixture::MakeAoYi(2, "凌霄");
    plan.AoYi[3].push_back(fixture::MakeAoYi(1, "天罡剑"));
    // Flips one bit in the opaque bytes after the last AoYi list. The diff cannot name what
    // changed there, so it reports the number of differing bytes, here 1.
    plan.After[5] ^= 0x01;
    // Place 8 is not in the fixture's MapInfo.dat, so the text below has to call it unknown.
    fixture::WriteFileBytes(other, fixture::BuildSaveFile({99, 8, {2013, 9, 7}}, fixture::BuildBody(plan)));

    const Result text = run({"diff", utf8(save), utf8(other)});
    EXPECT_EQ(text.status, 1) << text.err;
    // The whole text is compared, so the order is fixed too: header, members, items, AoYi, other
    // data. Items are paired by number and not by position: 801 moved up when 740 was removed, yet
    // only its count is reported. The member's line carries the new name, while the change itself
    // shows both.
    EXPECT_EQ(text.out, "金钱 12345 → 99\n"
                        "地点 7 试验场 → 8 未知地点\n"
                        "存档日期 2013-9-6 → 2013-9-7\n"
                        "人物 1 凤天凌：等级 20 → 15\n"
                        "人物 2 迦兰：姓名 迦兰多 → 迦兰\n"
                        "移除物品 740 试药，数量 5\n"
                        "物品 801 (未知物品)：数量 12 → 20\n"
                        "新增物品 2001 试魂，数量 1\n"
                        "人物 1 奥义 2 试招二 改名：凌云 → 凌霄\n"
                        "人物 4 新增奥义 1 试招一：天罡剑\n"
                        "游戏的其他数据有 1 个字节不同\n");

    const Result json = run({"diff", utf8(save), utf8(other), "--json"});
    EXPECT_EQ(json.status, 1) << json.err;
    // The same changes in the same order, but with numbers in place of the table names. For an
    // item that was added or removed, \"new\" or \"old\" is its count. The order of the list
    // matters in the comparison; that of the keys within an object does not.
    const auto expected = nlohmann::json::parse(R"({"format": "tamsoril-diff", "version": 1, "differences": [
        {"kind": "money", "old": 12345, "new": 99},
        {"kind": "location", "old": 7, "new": 8},
        {"kind": "date", "old": [2013, 9, 6], "new": [2013, 9, 7]},
        {"kind": "member", "member": 1, "field": "Level", "old": 20, "new": 15},
        {"kind": "member", "member": 2, "field": "name", "old": "迦兰多", "new": "迦兰"},
        {"kind": "item", "change": "removed", "id": 740, "old": 5},
        {"kind": "item", "change": "changed", "id": 801, "field": "Count", "old": 12, "new": 20},
        {"kind": "item", "change": "added", "id": 2001, "new": 1},
        {"kind": "aoyi", "member": 1, "change": "changed", "id": 2, "old": "凌云", "new": "凌霄"},
        {"kind": "aoyi", "member": 4, "change": "added", "id": 1, "new": "天罡剑"},
        {"kind": "other", "bytes": 1}]})");
    EXPECT_EQ(nlohmann::json::parse(json.out), expected) << json.out;
}

TEST_F(CliTest, DiffOfASaveThatCannotBeLoadedIsStatusTwo)
{
    const fs::path other = folder / fs::path(u8"坏档.sav");
    fixture::WriteFileBytes(other, fixture::BuildSaveFile({}, Bytes(100, 0x41)));
    // The unreadable save is given second, then first, and the last pair has a file that does not
    // exist. Either side must stop the command.
    for (const auto& [a, b] : {std::pair{save, other}, std::pair{other, save}, std::pair{save, folder / fs::path(u8"无.sav")}}) {
        const Result result = run({"diff", utf8(a), utf8(b), "--json"});
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.out.empty()) << result.out;
        // Picks the path of the pair that is not the good save, which is the one the error has to
        // name.
        EXPECT_NE(result.err.find(utf8(a == save ? b : a)), std::string::npos) << result.err;
    }
    // With a single save the command line is incomplete, which has a status of its own, apart from
    // the 2 for a save that cannot be loaded.
    EXPECT_EQ(run({"diff", utf8(save)}).status, 3);
}
