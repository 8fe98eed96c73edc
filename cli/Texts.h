// Every text that tamsoril-cli prints, in one place, each in the three
// interface languages; a text shows itself in the language chosen as the
// program starts (savefile::TextLanguage). "%1", "%2", ... stand for the
// values that fill them. The sentences of the format's faults are the
// core's, which the windows show too (savefile/FaultTexts.h).
#pragma once

#include "refdata/ReferenceTables.h"
#include "savefile/FaultTexts.h"
#include "savefile/Exchange.h"
#include "savefile/Languages.h"
#include "savefile/PlaceholderTexts.h"
#include "savefile/WriteBack.h"

#include <string_view>

namespace cli::text {

using savefile::Translated;

// The three literals stand in the order Simplified Chinese, Traditional Chinese, English, as in
// the other texts here, so an option, a limit or an exit status that changes has to change in all
// three. The text starts right behind the opening bracket and ends with a line break, so it prints
// with no blank line before it and needs none added. A closing bracket directly followed by a
// double quote inside the text would end the raw literal early.
inline constexpr Translated Usage = {
    R"(用法：
  tamsoril-cli info SAVE [--json] [--gamedata DIR]
      显示存档：金钱、地点、日期、五名人物的姓名与属性、物品和各人物的奥义。
  tamsoril-cli check SAVE [--json] [--strict] [--gamedata DIR]
      不作修改写回存档时，是否得到与原文件相同的字节；不同时说明哪里不同、为什么。
      随后列出可疑的数值：高于上限的生命等、数量为 0 的物品、魂槽外的附魂、含不可见字符的名称、
      参考表中没有的物品和奥义编号、同一人物重复的奥义。--strict：有可疑的数值时退出状态为 1。
  tamsoril-cli diff SAVE_A SAVE_B [--json] [--gamedata DIR]
      列出两个存档的不同：金钱、地点、日期、人物的姓名与属性、物品、奥义，以及其他数据不同的字节数。
  tamsoril-cli set SAVE ASSIGNMENT... [--dry-run]
      按编辑器的规则修改并保存存档（先备份，写入后读回检查）。ASSIGNMENT：
        money=N                金钱（至多 9 位数字）
        member.M.name=TEXT     人物 M（1 到 5）的姓名（2 到 6 个汉字等非 ASCII 字符）
        member.M.FIELD=N       人物 M 的 RoleData 字段，如 HP、MaxHP、Level、Exp、isJoin
  tamsoril-cli export SAVE (--items | --aoyi M) [-o FILE [--force]] [--gamedata DIR]
      把物品或人物 M 的奥义导出为 JSON 文件（未给 -o 时写到标准输出）。
      不覆盖存档本身、正在使用的参考表或不是导出文件的已有文件，除非加 --force。
  tamsoril-cli import SAVE FILE [--member M] [--dry-run] [--gamedata DIR]
      把导出的物品或奥义导入存档并保存；奥义默认导入文件所记的人物，--member 另选。
  tamsoril-cli --help | --version

--gamedata DIR 指定游戏目录或其中的 GameData 文件夹，其中须有全部三个参考表
（ItemInfo.dat、MapInfo.dat、SkillInfo.dat）；
未指定时与编辑器一样，使用程序旁边的 GameData，否则使用存档所在文件夹或其上三层中的 GameData。
--dry-run 只显示将会作出的修改，不写入任何文件。
--lang CODE 使用 zh_CN（简体中文）、zh_TW（繁體中文）或 en（English）输出；未指定时使用系统的语言。

退出状态：0 成功；1 check 发现写回后不同（带 --strict 时或有可疑的数值），diff 发现两个存档不同，或 import 没有可导入的记录；
2 无法载入存档；3 命令行有误；4 取值、参考表或导入文件被拒绝；5 无法写入文件（或 export 拒绝覆盖它）。
)",
    R"(用法：
  tamsoril-cli info SAVE [--json] [--gamedata DIR]
      顯示存檔：金錢、地點、日期、五名人物的姓名與屬性、物品和各人物的奧義。
  tamsoril-cli check SAVE [--json] [--strict] [--gamedata DIR]
      不作修改寫回存檔時，是否得到與原檔案相同的位元組；不同時說明哪裡不同、為什麼。
      隨後列出可疑的數值：高於上限的生命等、數量為 0 的物品、魂槽外的附魂、含不可見字元的名稱、
      參考表中沒有的物品和奧義編號、同一人物重複的奧義。--strict：有可疑的數值時退出狀態為 1。
  tamsoril-cli diff SAVE_A SAVE_B [--json] [--gamedata DIR]
      列出兩個存檔的不同：金錢、地點、日期、人物的姓名與屬性、物品、奧義，以及其他資料不同的位元組數。
  tamsoril-cli set SAVE ASSIGNMENT... [--dry-run]
      按編輯器的規則修改並儲存存檔（先備份，寫入後讀回檢查）。ASSIGNMENT：
        money=N                金錢（至多 9 位數字）
        member.M.name=TEXT     人物 M（1 到 5）的姓名（2 到 6 個漢字等非 ASCII 字元）
        member.M.FIELD=N       人物 M 的 RoleData 欄位，如 HP、MaxHP、Level、Exp、isJoin
  tamsoril-cli export SAVE (--items | --aoyi M) [-o FILE [--force]] [--gamedata DIR]
      把物品或人物 M 的奧義匯出為 JSON 檔案（未給 -o 時寫到標準輸出）。
      不覆寫存檔本身、正在使用的參考表或不是匯出檔案的既有檔案，除非加上 --force。
  tamsoril-cli import SAVE FILE [--member M] [--dry-run] [--gamedata DIR]
      把匯出的物品或奧義匯入存檔並儲存；奧義預設匯入檔案所記的人物，--member 另選。
  tamsoril-cli --help | --version

--gamedata DIR 指定遊戲目錄或其中的 GameData 資料夾，其中須有全部三個參考表
（ItemInfo.dat、MapInfo.dat、SkillInfo.dat）；
未指定時與編輯器一樣，使用程式旁邊的 GameData，否則使用存檔所在資料夾或其上三層中的 GameData。
--dry-run 只顯示將會作出的修改，不寫入任何檔案。
--lang CODE 使用 zh_CN（简体中文）、zh_TW（繁體中文）或 en（English）輸出；未指定時使用系統的語言。

退出狀態：0 成功；1 check 發現寫回後不同（帶 --strict 時或有可疑的數值），diff 發現兩個存檔不同，或 import 沒有可匯入的記錄；
2 無法載入存檔；3 命令列有誤；4 取值、參考表或匯入檔案被拒絕；5 無法寫入檔案（或 export 拒絕覆寫它）。
)",
    R"(Usage:
  tamsoril-cli info SAVE [--json] [--gamedata DIR]
      Shows a save: gold, location, date, the five members' names and attributes, the items and each member's AoYi.
  tamsoril-cli check SAVE [--json] [--strict] [--gamedata DIR]
      Whether writing the save back unchanged gives the same bytes as the file; where not, what differs and why.
      Then the suspicious values: HP and the like above their maxima, items with a count of 0, souls beyond the slots,
      names with hidden characters, item and AoYi ids the tables do not list, a member's AoYi held twice.
      --strict: any suspicious value makes the exit status 1.
  tamsoril-cli diff SAVE_A SAVE_B [--json] [--gamedata DIR]
      Lists what differs between two saves: gold, location, date, the members' names and attributes, items, AoYi, and how many bytes of other data differ.
  tamsoril-cli set SAVE ASSIGNMENT... [--dry-run]
      Changes the save by the editor's rules and saves it (a backup first, the written file read back and checked). ASSIGNMENT:
        money=N                gold (at most 9 digits)
        member.M.name=TEXT     the name of member M (1 to 5) (2 to 6 non-ASCII characters such as Chinese)
        member.M.FIELD=N       a RoleData field of member M, such as HP, MaxHP, Level, Exp, isJoin
  tamsoril-cli export SAVE (--items | --aoyi M) [-o FILE [--force]] [--gamedata DIR]
      Exports the items or the AoYi of member M to a JSON file (to the standard output without -o).
      It does not overwrite the save itself, a table file in use or an existing file that is no export, unless --force is given.
  tamsoril-cli import SAVE FILE [--member M] [--dry-run] [--gamedata DIR]
      Imports exported items or AoYi into the save and saves it; AoYi go to the member the file names, or to --member.
  tamsoril-cli --help | --version

--gamedata DIR names the game folder or its GameData folder, which must hold all three tables
(ItemInfo.dat, MapInfo.dat, SkillInfo.dat);
without it, as the editor does, the GameData beside the program, else the GameData in the save's folder or in one of the three above it.
--dry-run only shows the changes it would make and writes no file.
--lang CODE speaks zh_CN (简体中文), zh_TW (繁體中文) or en (English); without it, the system's language.

Exit status: 0 success; 1 check found that writing back changes the file (with --strict, or a suspicious value), diff found that the saves differ, or import had nothing to import;
2 the save cannot be loaded; 3 the command line is wrong; 4 a value, the tables or the import file is refused; 5 a file cannot be written (or export refuses to overwrite it).
)"};

// A message is meant to follow directly. The English prefix therefore ends in a space, while the
// full-width colon of the Chinese ones brings its own spacing; trimming the English one would run
// the two together.
inline constexpr Translated ErrorPrefix = {"tamsoril-cli: 错误：", "tamsoril-cli: 錯誤：",
                                           "tamsoril-cli: error: "};
inline constexpr Translated CannotWriteOutput = {"无法写入标准输出。", "無法寫入標準輸出。",
                                                 "The standard output cannot be written."};
// The two Chinese forms are alike because the word is written the same in both scripts.
inline constexpr Translated WarningPrefix = {"tamsoril-cli: 警告：", "tamsoril-cli: 警告：",
                                             "tamsoril-cli: warning: "};
using savefile::QuotedLengthNote;

// The command line.
inline constexpr Translated NoCommand = {"缺少命令。用 --help 查看用法。", "缺少命令。用 --help 檢視用法。",
                                         "No command. See --help for the usage."};
// The closing quote stands right behind "%1" because FillText looks there: for a value that
// QuotedValue cut, it puts the note on the length behind that quote. A command of 100 characters
// is thus quoted with at most 64 of them, and the note gives the 100.
inline constexpr Translated UnknownCommand = {"未知的命令“%1”。用 --help 查看用法。",
                                              "未知的命令「%1」。用 --help 檢視用法。",
                                              "Unknown command \"%1\". See --help for the usage."};
// The command fills "%1" and the option "%2". Only the option is in quotes, so a length note for a
// cut option goes behind its quote.
inline constexpr Translated UnknownOption = {"命令 %1 不接受选项“%2”。", "命令 %1 不接受選項「%2」。",
                                             "The command %1 takes no option \"%2\"."};
inline constexpr Translated OptionNeedsValue = {"选项 %1 需要一个值。", "選項 %1 需要一個值。",
                                                "The option %1 needs a value."};
// Gives neither the number expected nor the number found, so the one sentence serves commands that
// take different numbers of arguments.
inline constexpr Translated WrongArgumentCount = {
    "命令 %1 的参数个数不对。用 --help 查看用法。", "命令 %1 的參數個數不對。用 --help 檢視用法。",
    "Wrong number of arguments for the command %1. See --help for the usage."};
// The wording fits both a command line with neither option and one with both.
inline constexpr Translated ExportNeedsOne = {"export 需要 --items 或 --aoyi M 二者之一。",
                                              "export 需要 --items 或 --aoyi M 二者之一。",
                                              "export needs one of --items and --aoyi M."};
// The range is written into the sentence, not filled in, so it has to stay in step with the "1 to
// 5" in Usage.
inline constexpr Translated BadMemberNumber = {
    "“%1”不是人物编号（1 到 5）。", "「%1」不是人物編號（1 到 5）。", "\"%1\" is no member number (1 to 5)."};
inline constexpr Translated NoAssignments = {"set 至少需要一个 名称=值。", "set 至少需要一個 名稱=值。",
                                             "set needs at least one NAME=VALUE."};
// --lang with a code that names none of the languages.
inline constexpr Translated UnknownLanguage = {"未知的语言“%1”：应为 zh_CN、zh_TW 或 en。",
                                               "未知的語言「%1」：應為 zh_CN、zh_TW 或 en。",
                                               "Unknown language \"%1\": use zh_CN, zh_TW or en."};

// Loading.
inline constexpr Translated SaveMissing = {"找不到存档文件：%1", "找不到存檔檔案：%1",
                                           "There is no save file: %1"};
inline constexpr Translated SaveCannotOpen = {"无法打开存档文件：%1", "無法開啟存檔檔案：%1",
                                              "The save file cannot be opened: %1"};
inline constexpr Translated SaveIsFolder = {"%1 是文件夹，不是存档文件。", "%1 是資料夾，不是存檔檔案。",
                                            "%1 is a folder, not a save file."};
// Says that the file is no readable save but not why; the path is its one value.
inline constexpr Translated SaveMalformed = {
    "%1：该文件不是本编辑器能够读取的存档，无法载入！", "%1：此檔案不是本編輯器能夠讀取的存檔，無法載入！",
    "%1: this file is no save this editor can read; it was not loaded!"};
// All the words come from the three values. The languages differ only in punctuation: full-width
// colon and brackets in Chinese, ASCII ones with spaces in English.
inline constexpr Translated SaveRaised = {"%1：%2（%3）", "%1：%2（%3）", "%1: %2 (%3)"};

using savefile::CoreErrorText;
using savefile::CoreErrorTexts;
// Names no particular fault and takes no value, so it can be shown when nothing more exact is
// known about the error.
inline constexpr Translated UnknownCoreError = {"存档格式错误。", "存檔格式錯誤。",
                                                "The save's format is wrong."};

// The reference tables.
inline constexpr const Translated& TableMissing = savefile::TableFaultTextOf(refdata::TableFault::Missing);
// Like its neighbours, this only gives a short name to the core's sentence and holds no wording,
// so a change to the core's text shows here too. Being constexpr, the reference is bound during
// compilation, which requires that TableFaultTextOf can be evaluated there for this fault.
inline constexpr const Translated& TableUnreadable =
    savefile::TableFaultTextOf(refdata::TableFault::Unreadable);
inline constexpr const Translated& TableEmptyLine =
    savefile::TableFaultTextOf(refdata::TableFault::EmptyLine);
inline constexpr const Translated& TableBadId = savefile::TableFaultTextOf(refdata::TableFault::BadId);
inline constexpr const Translated& TableTooFewFields =
    savefile::TableFaultTextOf(refdata::TableFault::TooFewFields);
inline constexpr const Translated& TableNotUtf8 = savefile::TableFaultTextOf(refdata::TableFault::NotUtf8);
// A fault newly added to refdata::TableFault gets no name in this list by itself; it needs its own
// line here if the command line is to refer to it by name.
inline constexpr const Translated& TableTooLarge = savefile::TableFaultTextOf(refdata::TableFault::TooLarge);
inline constexpr Translated GameDataNotFolder = {"参考表文件夹不存在：%1", "參考表資料夾不存在：%1",
                                                 "There is no tables folder: %1"};
// For a path that exists but is no folder, where GameDataNotFolder speaks of one that is not
// there. It adds what the option expects, since a user may well have named one of the table files.
inline constexpr Translated GameDataIsFile = {
    "%1 不是文件夹。--gamedata 应为游戏目录或其中的 GameData 文件夹。",
    "%1 不是資料夾。--gamedata 應為遊戲目錄或其中的 GameData 資料夾。",
    "%1 is no folder. --gamedata names the game folder or its GameData folder."};
// The folder where the tables would be, then every table file it lacks.
inline constexpr Translated GameDataIncomplete = {
    "参考表不完整：%1 中缺少 %2。--gamedata 应为游戏目录或其中的 GameData 文件夹。",
    "參考表不完整：%1 中缺少 %2。--gamedata 應為遊戲目錄或其中的 GameData 資料夾。",
    "The tables are incomplete: %1 lacks %2. --gamedata names the game folder or its GameData folder."};
// States a consequence, not a refusal: names may show as unknown. GameDataIncomplete, in contrast,
// tells the user how to correct --gamedata.
inline constexpr Translated TablesIncomplete = {"参考表未能全部读取，名称可能显示为未知。",
                                                "參考表未能全部讀取，名稱可能顯示為未知。",
                                                "Not all tables could be read; names may show as unknown."};
// The places looked in.
inline constexpr Translated TablesNotFound = {
    "找不到参考表（GameData 文件夹），名称显示为未知。已查找：%1",
    "找不到參考表（GameData 資料夾），名稱顯示為未知。已尋找：%1",
    "The tables (a GameData folder) were not found; names show as unknown. Looked in: %1"};
// A text has a fixed set of placeholders, so a list of unknown length has to be joined into a
// single value before it is filled in. Two missing tables read "ItemInfo.dat, MapInfo.dat" in
// English; the Chinese mark takes no space after it.
inline constexpr Translated ListSeparator = {"、", "、", ", "};

// info.
inline constexpr Translated InfoSave = {"存档：%1", "存檔：%1", "Save: %1"};
inline constexpr Translated InfoMoney = {"金钱：%1", "金錢：%1", "Gold: %1"};
inline constexpr Translated InfoLocation = {"存档地点：%1（%2）", "存檔地點：%1（%2）", "Location: %1 (%2)"};
inline constexpr Translated InfoDate = {"存档日期：%1", "存檔日期：%1", "Date: %1"};
inline constexpr Translated InfoMember = {"人物 %1：%2", "人物 %1：%2", "Member %1: %2"};
// The two leading spaces set the line below the member's heading, which InfoMember prints without
// any.
inline constexpr Translated InfoField = {"  %1（%2）：%3", "  %1（%2）：%3", "  %1 (%2): %3"};
inline constexpr Translated InfoItems = {"物品（%1 件）：", "物品（%1 件）：", "Items (%1):"};
// Uses all nine placeholders that FillText knows, so a tenth value would need a second text. "%2
// %3" puts the item's name behind its ID, and "%6" takes all the souls as one value, however many
// there are. Order stays untranslated, as it does in the check's messages, so that the two can be
// matched.
inline constexpr Translated InfoItem = {
    "  %1. 编号 %2 %3，数量 %4，魂槽 %5，附魂 %6，强化级别 %7，强化加成 %8，Order %9",
    "  %1. 編號 %2 %3，數量 %4，魂槽 %5，附魂 %6，強化等級 %7，強化加成 %8，Order %9",
    "  %1. ID %2 %3, count %4, slots %5, souls %6, grade %7, bonus %8, Order %9"};
inline constexpr Translated InfoNextOrder = {"  NextOrder：%1", "  NextOrder：%1", "  NextOrder: %1"};
// A heading: the number in brackets counts the entries, which follow as indented InfoAoYiEntry
// lines.
inline constexpr Translated InfoAoYi = {"人物 %1 的奥义（%2 个）：", "人物 %1 的奧義（%2 個）：",
                                        "AoYi of member %1 (%2):"};
inline constexpr Translated InfoAoYiEntry = {
    "  %1. 编号 %2 %3，自定义名称：%4", "  %1. 編號 %2 %3，自訂名稱：%4", "  %1. ID %2 %3, custom name: %4"};
using savefile::NoSoul;
using savefile::UnknownAoYi;
using savefile::UnknownItem;
using savefile::UnknownLocation;
// Equal to ListSeparator in all three languages but kept apart from it, so the look of an item's
// souls can change without touching the lists in messages.
inline constexpr Translated SoulSeparator = {"、", "、", ", "};

// check.
inline constexpr Translated CheckSame = {"写回后与原文件逐字节相同。", "寫回後與原檔案逐位元組相同。",
                                         "Written back, the file is the same byte for byte."};
// Ends in a colon because the findings follow it, each an indented line of its own.
inline constexpr Translated CheckDiffers = {"写回后与原文件不同：", "寫回後與原檔案不同：",
                                            "Written back, the file differs:"};
// The text blames the later of two items with the same Order: the first one keeps its number and
// the one after it is raised. "%1" is the item's place in the list, "%2" the Order it had and "%3"
// the one it gets.
inline constexpr Translated CheckOrderRaised = {
    "  物品区：第 %1 件物品的 Order %2 与前面的物品重复，写回时提高为 %3。",
    "  物品區：第 %1 件物品的 Order %2 與前面的物品重複，寫回時提高為 %3。",
    "  Items: item %1 has the Order %2 of an item before it; writing back raises it to %3."};
// The rule is that NextOrder is the highest Order plus 1. With a highest Order of 11 it has to be
// 12, so a file that holds 20 gets the line "NextOrder 20 is not the highest Order plus 1; writing
// back makes it 12."
inline constexpr Translated CheckNextOrder = {
    "  物品区：NextOrder %1 不是最高 Order 加 1，写回时改为 %2。",
    "  物品區：NextOrder %1 不是最高 Order 加 1，寫回時改為 %2。",
    "  Items: NextOrder %1 is not the highest Order plus 1; writing back makes it %2."};
// The member is "%1" and the AoYi "%2" in each language, though the English sentence names the
// AoYi first; the numbers, not the order in the sentence, decide which value goes where. The byte
// 0x0B is part of the wording, so it has to change here if the writer's end byte ever does.
inline constexpr Translated CheckAoYiEnd = {
    "  奥义区：人物 %1 的第 %2 个奥义的结束字节是 %3，写回时改为 0x0B。",
    "  奧義區：人物 %1 的第 %2 個奧義的結束位元組是 %3，寫回時改為 0x0B。",
    "  AoYi: AoYi %2 of member %1 ends with the byte %3; writing back makes it 0x0B."};
// Gives one offset with the byte in the file and the byte written back. The offset counts in the
// save data, not in the compressed file, whose differences have the texts that start with
// "Compressed data".
inline constexpr Translated CheckOtherBytes = {"  存档数据：偏移 %1 处的字节不同（%2 → %3）。",
                                               "  存檔資料：偏移 %1 處的位元組不同（%2 → %3）。",
                                               "  Save data: the byte at offset %1 differs (%2 → %3)."};
// The English sentence is two adjacent literals that the compiler joins. The space at the end of
// the first keeps the words apart, and a comma between them would make a fourth initializer.
inline constexpr Translated CheckGzipHeader = {
    "  压缩数据：gzip 头中的字段（文件名、时间、标志等）写回时不保留。",
    "  壓縮資料：gzip 檔頭中的欄位（檔名、時間、旗標等）寫回時不保留。",
    "  Compressed data: the fields of the gzip header (file name, time, flags and so on) are not kept when "
    "writing back."};
// The same data can be compressed to different bytes, so a file may differ after writing back
// although nothing in the save has changed. This line tells that harmless case from a change of
// the data.
inline constexpr Translated CheckCompression = {
    "  压缩数据：存档数据相同，但写回时的压缩结果不同。",
    "  壓縮資料：存檔資料相同，但寫回時的壓縮結果不同。",
    "  Compressed data: the save data is the same, but writing back compresses it differently."};
// A gzip member marks its own end, so a file can hold further bytes behind it. They are no part of
// the save data, and "%1" counts how many are lost.
inline constexpr Translated CheckAfterMember = {
    "  压缩数据之后的 %1 个字节写回时被丢弃。", "  壓縮資料之後的 %1 個位元組寫回時被丟棄。",
    "  The %1 bytes after the compressed data are dropped when writing back."};
// "%1" takes a whole sentence with the reason, so no full stop is added behind it.
inline constexpr Translated CheckCannotRebuild = {"无法写回：%1", "無法寫回：%1", "Cannot write back: %1"};
// After the write-back verdict: the suspicious values, their number first.
inline constexpr Translated CheckNoWarnings = {"未发现可疑的数值。", "未發現可疑的數值。",
                                               "No suspicious values."};
inline constexpr Translated CheckWarnings = {"可疑的数值（%1 处）：", "可疑的數值（%1 處）：",
                                             "Suspicious values (%1):"};
// Alike in all languages because it adds only the indent; the sentence in "%1" has to be in the
// chosen language already.
inline constexpr Translated CheckWarningLine = {"  %1", "  %1", "  %1"};

using savefile::RebuildFaultText;
using savefile::RebuildFaultTexts;

// set.
inline constexpr Translated NotAnAssignment = {"“%1”不是 名称=值 的形式。", "「%1」不是 名稱=值 的形式。",
                                               "\"%1\" is not of the form NAME=VALUE."};
// Lists the same three forms as the ASSIGNMENT part of Usage; a new kind of target has to be added
// in both places.
inline constexpr Translated UnknownTarget = {
    "未知的名称“%1”：应为 money、member.M.name 或 member.M.字段名。",
    "未知的名稱「%1」：應為 money、member.M.name 或 member.M.欄位名。",
    "Unknown name \"%1\": use money, member.M.name or member.M.FIELD."};
// "%2" is the whole list of field names as one value, joined beforehand, so the text does not
// depend on how many fields there are.
inline constexpr Translated UnknownField = {"RoleData 没有字段“%1”。字段：%2",
                                            "RoleData 沒有欄位「%1」。欄位：%2",
                                            "RoleData has no field \"%1\". Fields: %2"};
// Kept apart from UnknownField so that a user who spelled the field correctly learns that it
// exists but cannot be set, and does not go looking for a typing error.
inline constexpr Translated ReadOnlyField = {"字段 %1 编辑器不修改，不能设置。",
                                             "欄位 %1 編輯器不修改，不能設定。",
                                             "The editor does not change the field %1; it cannot be set."};
// "%1" is the target and "%2" the refused value, although English names the value first: money and
// abc give "The value "abc" of money is refused: " and then the reason. The quote right behind
// "%2" is where the length note of a cut value goes.
inline constexpr Translated BadValue = {"%1 的值“%2”被拒绝：%3", "%1 的值「%2」被拒絕：%3",
                                        "The value \"%2\" of %1 is refused: %3"};
// Name, old value, new value. Gold raised by 1500 from 52800 reads "Gold: 52800 → 54300".
inline constexpr Translated ChangeLine = {"%1：%2 → %3", "%1：%2 → %3", "%1: %2 → %3"};
// Setting a value to what it already is counts as no change, so a correct command line can end
// here with the file left alone.
inline constexpr Translated NoChange = {"没有任何值改变，存档未写入。", "沒有任何值改變，存檔未寫入。",
                                        "No value changes; the save was not written."};
inline constexpr Translated DryRun = {"（--dry-run：未写入任何文件。）", "（--dry-run：未寫入任何檔案。）",
                                      "(--dry-run: no file was written.)"};
inline constexpr Translated MoneyName = {"金钱", "金錢", "Gold"};
// The languages order the parts differently: 2 and HP give "HP of member 2" in English, while the
// Chinese names the member first. Callers pass the member first in either case.
inline constexpr Translated MemberValueName = {"人物 %1 的%2", "人物 %1 的%2", "%2 of member %1"};
// A RoleData field by its name and its caption.
inline constexpr Translated FieldWithCaption = {"%1（%2）", "%1（%2）", "%1 (%2)"};

using savefile::ValueFaultText;
using savefile::ValueFaultTexts;
// Asks for a name instead of quoting the refused value, since an empty one leaves nothing to
// quote.
inline constexpr Translated EmptyName = {"请输入角色名！", "請輸入角色名稱！", "Please enter a name!"};

// Saving.
inline constexpr Translated Saved = {"保存完成！%1", "儲存完成！%1", "Saved!%1"};
// Made to go into the "%1" of Saved, which follows the exclamation mark directly; hence the
// leading space in English, giving "Saved! Backup: " and the path. Filling one text into another
// does not garble a path that was escaped before, because EscapedText leaves backslashes as they
// are.
inline constexpr Translated BackupMade = {"备份：%1", "備份：%1", " Backup: %1"};
// The save is held back so that the other program's changes are not overwritten with data read
// before them.
inline constexpr Translated SaveChangedOnDisk = {
    "存档文件在读取后已被其他程序修改，未写入。", "存檔檔案在讀取後已被其他程式修改，未寫入。",
    "Another program has changed the save file since it was read; it was not written."};
// Another save in the save's folder went on for longer than a save waits.
inline constexpr Translated SaveLocked = {
    "另一个保存仍在写入存档所在的文件夹，存档未写入，请稍后再试。",
    "另一個儲存仍在寫入存檔所在的資料夾，存檔未寫入，請稍後再試。",
    "Another save is still writing in the save's folder; the save was not written. Please try again later."};
// The backup is a condition for saving: without it the save is not written, so the user never
// loses the only copy of the old state. "%1" is the backup file and "%2" the reason.
inline constexpr Translated SaveBackupFailed = {
    "无法备份原存档，存档未保存！备份文件：%1（%2）", "無法備份原存檔，存檔未儲存！備份檔案：%1（%2）",
    "The old save could not be backed up, so it was not saved! Backup file: %1 (%2)"};
// The promise that the old save is unchanged holds only while the new file is read back and
// compared before it replaces the old one; a change to that order would make the sentence untrue.
inline constexpr Translated SaveVerifyFailed = {
    "保存存档失败！写入的文件读回后与应写入的内容不符，原存档未被改动。",
    "儲存存檔失敗！寫入的檔案讀回後與應寫入的內容不符，原存檔未被更動。",
    "The save could not be saved! The written file did not read back as what was written; the old save is "
    "unchanged."};
// Covers both steps in the save's folder, writing the new file and putting it in place of the old
// one, so it does not tell which of them failed.
inline constexpr Translated SaveCannotReplace = {
    "保存存档失败！无法在存档所在的文件夹中写入或替换存档：%1",
    "儲存存檔失敗！無法在存檔所在的資料夾中寫入或取代存檔：%1",
    "The save could not be saved! The save cannot be written or replaced in its folder: %1"};
// Like CheckCannotRebuild, it leaves the reason and its punctuation to "%1".
inline constexpr Translated SaveRebuildFailed = {"存档数据读取错误：%1", "存檔資料讀取錯誤：%1",
                                                 "The save's data cannot be read: %1"};

using savefile::BackupText;
using savefile::BackupTexts;

// export and import.
inline constexpr Translated Exported = {"已导出 %1 条记录到 %2", "已匯出 %1 筆記錄到 %2",
                                        "Exported %1 records to %2"};
inline constexpr Translated CannotWriteExport = {"无法写入文件：%1", "無法寫入檔案：%1",
                                                 "The file cannot be written: %1"};
inline constexpr Translated ExportFileIsFolder = {
    "%1 是文件夹，不是导出文件。", "%1 是資料夾，不是匯出檔案。", "%1 is a folder, not an export file."};
// A file that export does not replace without --force, and why.
inline constexpr Translated ExportRefused = {
    "拒绝写入 %1：%2 文件未改动；确要覆盖时加 --force。", "拒絕寫入 %1：%2 檔案未更動；確要覆寫時加上 --force。",
    "Refusing to write %1: %2 The file is unchanged; add --force to overwrite it anyway."};
// Pairs a reason for refusing with its sentence, which goes into the "%2" of ExportRefused.
struct ExportRefusalText
{
    // The case the row speaks for, stored in the row itself so that the pairing can be read and
    // looked up by value.
    savefile::ExportRefusal Refusal;
    // A complete sentence with its full stop, because ExportRefused goes on with a new sentence
    // behind it.
    Translated Text;
};
// Filled in, a row reads "Refusing to write out.json: It is not an export file. The file is
// unchanged; ...". None has a general sentence too, so a lookup that ends there still finds words
// that fit. A new ExportRefusal value needs a row of its own; the array takes its size from the
// rows.
inline constexpr ExportRefusalText ExportRefusalTexts[] = {
    {savefile::ExportRefusal::None, {"它不可被覆盖。", "它不可被覆寫。", "It may not be overwritten."}},
    {savefile::ExportRefusal::IsTheSave,
     {"它就是导出所来自的存档。", "它就是匯出所來自的存檔。", "It is the save being exported."}},
    {savefile::ExportRefusal::IsATable,
     {"它是正在使用的参考表文件。", "它是正在使用的參考表檔案。", "It is a table file in use."}},
    {savefile::ExportRefusal::NotAnExport,
     {"它不是导出文件。", "它不是匯出檔案。", "It is not an export file."}},
};
inline constexpr Translated ImportFileMissing = {"找不到导入文件：%1", "找不到匯入檔案：%1",
                                                 "There is no file to import: %1"};
inline constexpr Translated ImportFileUnreadable = {"无法读取导入文件：%1", "無法讀取匯入檔案：%1",
                                                    "The file to import cannot be read: %1"};
inline constexpr Translated ImportFileIsFolder = {
    "%1 是文件夹，不是导入文件。", "%1 是資料夾，不是匯入檔案。", "%1 is a folder, not a file to import."};
// A fault in the file refuses the import as a whole, unlike SkippedRecord, which leaves out one
// record. "%2" has to be a full sentence, as another follows it.
inline constexpr Translated ImportRefused = {"导入文件 %1 被拒绝：%2 存档未改动。",
                                             "匯入檔案 %1 被拒絕：%2 存檔未更動。",
                                             "The import file %1 is refused: %2 The save is unchanged."};
inline constexpr Translated ImportedItem = {"导入物品：编号 %1 %2，数量 %3", "匯入物品：編號 %1 %2，數量 %3",
                                            "Imported item: ID %1 %2, count %3"};
inline constexpr Translated ImportedAoYi = {"导入人物 %1 的奥义：编号 %2 %3，名称 %4",
                                            "匯入人物 %1 的奧義：編號 %2 %3，名稱 %4",
                                            "Imported AoYi of member %1: ID %2 %3, name %4"};
// "%1%2" stand together on purpose: "%2" is either a filled SkippedId or nothing. Record 3 with
// the ID 5555 reads "Skipped record 3 (ID 5555): ", and one without a usable ID "Skipped record 3:
// ".
inline constexpr Translated SkippedRecord = {"跳过第 %1 条记录%2：%3", "跳過第 %1 筆記錄%2：%3",
                                             "Skipped record %1%2: %3"};
// The English form brings its own leading space for SkippedRecord, so no stray space is left when
// there is no ID to show.
inline constexpr Translated SkippedId = {"（编号 %1）", "（編號 %1）", " (ID %1)"};
// The total is the sum of the other two: 10 records with 7 imported leave 3 skipped.
// ImportSummaryAoYi gives "%1" to "%3" the same meaning and adds the member as "%4" and "%5", so
// the first three values can be passed alike to both.
inline constexpr Translated ImportSummary = {"共 %1 条记录：导入 %2 条，跳过 %3 条。",
                                             "共 %1 筆記錄：匯入 %2 筆，跳過 %3 筆。",
                                             "%1 records: %2 imported, %3 skipped."};
// The same for an AoYi list, with the number and name of the member it goes to.
inline constexpr Translated ImportSummaryAoYi = {"共 %1 条记录：导入 %2 条到人物 %4（%5），跳过 %3 条。",
                                                 "共 %1 筆記錄：匯入 %2 筆到人物 %4（%5），跳過 %3 筆。",
                                                 "%1 records: %2 imported to member %4 (%5), %3 skipped."};
// Also fits a file whose records were all skipped, not just an empty one. Usage gives this outcome
// exit status 1, apart from the 4 of a refused file.
inline constexpr Translated NothingToImport = {"没有可导入的记录，存档未改动。",
                                               "沒有可匯入的記錄，存檔未更動。",
                                               "Nothing to import; the save is unchanged."};

using savefile::ExchangeFaultText;
using savefile::ExchangeFaultTexts;
// Stands where a value is absent; the brackets keep it from being read as a value found in the
// file.
inline constexpr Translated Missing = {"（缺失）", "（缺失）", "(missing)"};

using savefile::SkipReasonText;
using savefile::SkipReasonTexts;

using savefile::RowOf;

} // namespace cli::text
