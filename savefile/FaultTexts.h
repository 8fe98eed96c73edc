// The sentences that tell the player what a fault of the format means, one
// row per fault, each in the three interface languages. The command line and
// the windows both show them from here. "%1", "%2", ... stand for the values
// that fill them, as each table says.
#pragma once

#include "refdata/ReferenceTables.h"
#include "savefile/Backups.h"
#include "savefile/Exchange.h"
#include "savefile/FieldRules.h"
#include "savefile/Languages.h"
#include "savefile/SaveErrors.h"
#include "savefile/SlotHeader.h"

#include <cstddef>
#include <string_view>

namespace savefile {

// The row of a table whose key member equals key; the first row for a key
// that has none.
template <typename Row, std::size_t N, typename Key>
constexpr const Row& RowOf(const Row (&rows)[N], Key Row::*member, Key key)
{
    for (const Row& row : rows) {
        if (row.*member == key)
            return row;
    }
    return rows[0];
}

// The errors of the save format keep their own message (SaveError::what());
// a sentence beside it says what it means for the player.
struct CoreErrorText
{
    std::string_view Error;
    Translated Sentence;
};
inline constexpr CoreErrorText CoreErrorTexts[] = {
    {"Stream read error",
     {"该文件比存档的文件头还短：它不是游戏的存档，或已被截断。",
      "此檔案比存檔的檔頭還短：它不是遊戲的存檔，或已被截斷。",
      "The file is shorter than a save's header: it is no save of the game, or it has been cut short."}},
    {"Data error",
     {"存档中压缩的数据已损坏，或该文件不是游戏的存档。", "存檔中壓縮的資料已損壞，或此檔案不是遊戲的存檔。",
      "The compressed data of the save is damaged, or the file is no save of the game."}},
    {"Stream write error",
     {"磁盘未能写入存档的全部内容，原存档未被改动。", "磁碟未能寫入存檔的全部內容，原存檔未被更動。",
      "The disk did not take the whole save; the old save is unchanged."}},
    {"Insufficient memory",
     {"内存不足，或存档解压后过大。", "記憶體不足，或存檔解壓縮後過大。",
      "Out of memory, or the save is too large when unpacked."}},
};
// The sentence for an error's message; nullptr for a message that has none.
constexpr const Translated* CoreErrorTextOf(std::string_view error)
{
    for (const CoreErrorText& row : CoreErrorTexts) {
        if (row.Error == error)
            return &row.Sentence;
    }
    return nullptr;
}

// Why no backup of a save could be made (every status but Made).
struct BackupText
{
    BackupStatus Status;
    Translated Text;
};
inline constexpr BackupText BackupTexts[] = {
    {BackupStatus::CannotReadSave, {"原存档无法读取。", "原存檔無法讀取。", "The old save cannot be read."}},
    {BackupStatus::NameTaken,
     {"该名称已被一个文件夹或其他不是文件的项目占用。", "此名稱已被一個資料夾或其他不是檔案的項目占用。",
      "A folder or something else that is no file has that name."}},
    {BackupStatus::CannotCreate,
     {"无法在存档所在的文件夹中创建备份文件。", "無法在存檔所在的資料夾中建立備份檔案。",
      "No backup file can be created in the save's folder."}},
    {BackupStatus::WriteRefused,
     {"磁盘未能写入备份文件的全部内容。", "磁碟未能寫入備份檔案的全部內容。",
      "The disk did not take the whole backup file."}},
    {BackupStatus::CopyDiffers,
     {"备份文件读回后与原存档不一致。", "備份檔案讀回後與原存檔不一致。",
      "The backup file did not read back equal to the old save."}},
};

// Why a save's body cannot be rebuilt, following "the save's data cannot be
// read:".
struct RebuildFaultText
{
    RebuildFault Fault;
    Translated Text;
};
inline constexpr RebuildFaultText RebuildFaultTexts[] = {
    {RebuildFault::RegionsOutOfOrder,
     {"存档各部分的位置不符。", "存檔各部分的位置不符。", "its parts are out of place."}},
    {RebuildFault::BodyCutShort, {"存档数据不完整。", "存檔資料不完整。", "it is incomplete."}},
    {RebuildFault::RoleNameTooLong, {"角色名过长。", "角色名稱過長。", "a name is too long."}},
    {RebuildFault::NoRoleData, {"找不到角色数据。", "找不到角色資料。", "no party members found."}},
    {RebuildFault::TooManyRoles,
     {"角色数据多于五个。", "角色資料多於五個。", "more than five party members."}},
    {RebuildFault::RolesOverlap, {"角色数据相互重叠。", "角色資料相互重疊。", "party members overlap."}},
    {RebuildFault::NoItemSection, {"找不到物品数据。", "找不到物品資料。", "no inventory found."}},
    {RebuildFault::ItemSectionOutOfPlace,
     {"物品数据的位置不符。", "物品資料的位置不符。", "the inventory is out of place."}},
    {RebuildFault::BadItemCount, {"物品数量无效。", "物品數量無效。", "the number of items is invalid."}},
    {RebuildFault::TooManyItems, {"物品过多。", "物品過多。", "too many items."}},
    {RebuildFault::NoAoYiSection, {"找不到奥义数据。", "找不到奧義資料。", "no AoYi lists found."}},
    {RebuildFault::AoYiNamesMismatch,
     {"奥义名称与奥义数据不符。", "奧義名稱與奧義資料不符。",
      "the custom names do not match the AoYi records."}},
    {RebuildFault::AoYiNameTooLong, {"奥义名称过长。", "奧義名稱過長。", "a custom name is too long."}},
    {RebuildFault::BodyTooLarge,
     {"存档数据将超过 256 MiB，游戏和本程序都无法再读取，存档未保存。请删除一些物品或奥义。",
      "存檔資料將超過 256 MiB，遊戲和本程式都無法再讀取，存檔未儲存。請刪除一些物品或奧義。",
      "The save's data would pass 256 MiB, which neither the game nor this program could read again; the "
      "save was not written. Delete some items or AoYi."}},
};

// Why a value typed for a box is refused; "%1" of TooLong is the box's
// length in characters.
struct ValueFaultText
{
    ValueFault Fault;
    Translated Text;
};
inline constexpr ValueFaultText ValueFaultTexts[] = {
    {ValueFault::Empty, {"请填入数值！", "請填入數值！", "Please enter a number!"}},
    {ValueFault::TooLong,
     {"超过编辑框能输入的长度（%1 个字符）。", "超過編輯框能輸入的長度（%1 個字元）。",
      "longer than the box takes (%1 characters)."}},
    {ValueFault::NotDigits, {"只能输入数字。", "只能輸入數字。", "digits only."}},
    {ValueFault::NotANumber, {"不是有效的整数。", "不是有效的整數。", "not a valid whole number."}},
    {ValueFault::BadCharacter,
     {"只能输入汉字等非 ASCII 字符，不能有字母、数字、空格或标点。",
      "只能輸入漢字等非 ASCII 字元，不能有字母、數字、空格或標點。",
      "non-ASCII characters such as Chinese only: no letters, digits, blanks or punctuation."}},
    {ValueFault::HiddenCharacter,
     {"不能有控制字符、零宽字符、双向控制符等不可见的字符，也不能只由组合附加符号组成。",
      "不能有控制字元、零寬字元、雙向控制字元等不可見的字元，也不能只由組合附加符號組成。",
      "no invisible characters such as control characters, zero-width characters or direction controls, nor "
      "combining marks alone."}},
    {ValueFault::TooShort,
     {"角色名至少两个字！", "角色名稱至少兩個字！", "A name has at least two characters!"}},
    {ValueFault::NotUtf8, {"不是 UTF-8 文本。", "不是 UTF-8 文字。", "not UTF-8 text."}},
    {ValueFault::NotAFlag, {"只能是 0 或 1。", "只能是 0 或 1。", "0 or 1 only."}},
};

// Why an import file is refused as a whole; "%1" is the byte where the
// parser stopped, or the value found.
struct ExchangeFaultText
{
    ExchangeFault Fault;
    Translated Text;
};
inline constexpr ExchangeFaultText ExchangeFaultTexts[] = {
    {ExchangeFault::NotJson,
     {"不是有效的 JSON 文本（在第 %1 个字节处出错）。", "不是有效的 JSON 文字（在第 %1 個位元組處出錯）。",
      "it is no valid JSON (error at byte %1)."}},
    {ExchangeFault::NotAnObject,
     {"JSON 的最外层不是对象。", "JSON 的最外層不是物件。", "the JSON is not an object."}},
    {ExchangeFault::UnknownFormat,
     {"“format”为 %1，应为 \"tamsoril-items\" 或 \"tamsoril-aoyi\"。",
      "「format」為 %1，應為 \"tamsoril-items\" 或 \"tamsoril-aoyi\"。",
      "\"format\" is %1, not \"tamsoril-items\" or \"tamsoril-aoyi\"."}},
    {ExchangeFault::UnsupportedVersion,
     {"“version”为 %1，本程序只读取版本 1。", "「version」為 %1，本程式只讀取版本 1。",
      "\"version\" is %1; this program reads version 1 only."}},
    {ExchangeFault::NoRecordList,
     {"缺少记录列表“%1”，或它不是数组。", "缺少記錄清單「%1」，或它不是陣列。",
      "the list \"%1\" is missing or not a list."}},
    {ExchangeFault::BadMember,
     {"“member”为 %1，应为 1 到 5 的人物编号。", "「member」為 %1，應為 1 到 5 的人物編號。",
      "\"member\" is %1, not a member 1 to 5."}},
    {ExchangeFault::TooLarge,
     {"文件有 %1 字节，导入文件至多 64 MiB。", "檔案有 %1 位元組，匯入檔案至多 64 MiB。",
      "The file has %1 bytes; an import file may have at most 64 MiB."}},
    {ExchangeFault::TooDeep,
     {"JSON 的数组和对象嵌套过深（在第 %1 个字节处超过 16 层）。",
      "JSON 的陣列和物件巢狀過深（在第 %1 個位元組處超過 16 層）。",
      "The JSON nests its arrays and objects too deep (more than 16 levels at byte %1)."}},
    {ExchangeFault::NumberOutOfRange,
     {"文件中的数字 %1 超出范围。", "檔案中的數字 %1 超出範圍。",
      "The number %1 in the file is out of range."}},
};

// Why one record of an import file is passed over.
struct SkipReasonText
{
    SkipReason Reason;
    Translated Text;
};
inline constexpr SkipReasonText SkipReasonTexts[] = {
    {SkipReason::NotAnObject,
     {"记录不是 JSON 对象。", "記錄不是 JSON 物件。", "the record is no JSON object."}},
    {SkipReason::BadId,
     {"缺少编号“id”，或它不是 0 到 4294967295 的整数。", "缺少編號「id」，或它不是 0 到 4294967295 的整數。",
      "\"id\" is missing or not a whole number 0 to 4294967295."}},
    {SkipReason::BadCount,
     {"数量“count”缺失，或不是 0 到 999999999 的整数。", "數量「count」缺失，或不是 0 到 999999999 的整數。",
      "\"count\" is missing or not a whole number 0 to 999999999."}},
    {SkipReason::BadSoulSlots,
     {"魂槽“soulSlots”不是 0 到 3。", "魂槽「soulSlots」不是 0 到 3。", "\"soulSlots\" is not 0 to 3."}},
    {SkipReason::BadSouls,
     {"附魂“souls”不是至多三个编号的数组。", "附魂「souls」不是至多三個編號的陣列。",
      "\"souls\" is not a list of at most three IDs."}},
    {SkipReason::NotASoul,
     {"附魂不是魂类物品（编号 2001 到 2499）。", "附魂不是魂類物品（編號 2001 到 2499）。",
      "a soul is no soul item (IDs 2001 to 2499)."}},
    {SkipReason::SoulBeyondSlots,
     {"魂槽之外的槽位有附魂。", "魂槽之外的槽位有附魂。", "a slot above the soul slots holds a soul."}},
    {SkipReason::BadGrade,
     {"强化级别“grade”不是 0 到 6。", "強化等級「grade」不是 0 到 6。", "\"grade\" is not 0 to 6."}},
    {SkipReason::BadBonus,
     {"强化加成“bonus”不是 0 到 2147483647 的整数。", "強化加成「bonus」不是 0 到 2147483647 的整數。",
      "\"bonus\" is not a whole number 0 to 2147483647."}},
    {SkipReason::GoodsHeld,
     {"道具已存在，不可重复添加！只有装备允许重复添加！", "道具已存在，不可重複新增！只有裝備允許重複新增！",
      "the item is there already! Only equipment can be added more than once!"}},
    {SkipReason::BadName,
     {"缺少名称“name”，或它不是文本。", "缺少名稱「name」，或它不是文字。",
      "\"name\" is missing or no text."}},
    {SkipReason::NameEmpty, {"请输入奥义名称！", "請輸入奧義名稱！", "Please enter a custom name!"}},
    {SkipReason::NameTooLong,
     {"奥义名称过长（至多 7 个字）！", "奧義名稱過長（至多 7 個字）！",
      "the custom name is too long (7 characters at most)!"}},
    {SkipReason::NameBadCharacter,
     {"奥义名称只能是汉字等非 ASCII 字符（或参考表中该奥义的名称）。",
      "奧義名稱只能是漢字等非 ASCII 字元（或參考表中該奧義的名稱）。",
      "a custom name takes no ASCII characters (but for the AoYi's name in the table)."}},
    {SkipReason::NameHiddenCharacter,
     {"奥义名称含有控制字符、零宽字符、双向控制符等不可见的字符，或只由组合附加符号组成。",
      "奧義名稱含有控制字元、零寬字元、雙向控制字元等不可見的字元，或只由組合附加符號組成。",
      "a custom name holds invisible characters such as control characters, zero-width characters or direction "
      "controls, or combining marks alone."}},
    {SkipReason::AoYiHeld,
     {"同一角色的奥义不允许重复添加！", "同一角色的奧義不允許重複新增！",
      "A member cannot have the same AoYi twice!"}},
};

// A reference table that cannot be read: "%1" is the file's path, "%2" the
// line, "%3" of BadId the text found there, "%3" and "%4" of TooFewFields
// the fields found and needed.
struct TableFaultText
{
    refdata::TableFault Fault;
    Translated Text;
};
inline constexpr TableFaultText TableFaultTexts[] = {
    {refdata::TableFault::Missing,
     {"找不到参考表文件：%1", "找不到參考表檔案：%1", "A table is missing: %1"}},
    {refdata::TableFault::Unreadable,
     {"无法读取参考表文件：%1", "無法讀取參考表檔案：%1", "A table cannot be read: %1"}},
    {refdata::TableFault::EmptyLine,
     {"参考表文件 %1 的第 %2 行是空行。", "參考表檔案 %1 的第 %2 行是空行。",
      "Line %2 of the table %1 is empty."}},
    {refdata::TableFault::BadId,
     {"参考表文件 %1 的第 %2 行：“%3”不是有效的编号。", "參考表檔案 %1 的第 %2 行：「%3」不是有效的編號。",
      "Line %2 of the table %1: \"%3\" is no valid ID."}},
    {refdata::TableFault::TooFewFields,
     {"参考表文件 %1 的第 %2 行只有 %3 项，应有 %4 项。", "參考表檔案 %1 的第 %2 行只有 %3 項，應有 %4 項。",
      "Line %2 of the table %1 has %3 fields of %4."}},
    {refdata::TableFault::NotUtf8,
     {"参考表文件 %1 的第 %2 行不是有效的 UTF-8 文本。", "參考表檔案 %1 的第 %2 行不是有效的 UTF-8 文字。",
      "Line %2 of the table file %1 is not valid UTF-8 text."}},
    // "%2": the file's size in bytes.
    {refdata::TableFault::TooLarge,
     {"参考表文件 %1 有 %2 字节，参考表文件至多 64 MiB。", "參考表檔案 %1 有 %2 位元組，參考表檔案至多 64 MiB。",
      "The table %1 has %2 bytes; a table may have at most 64 MiB."}},
};

// Why a file in a list of saves is no save that can be loaded (every fault
// but None), in one line beside its name.
struct SlotFaultText
{
    SlotFault Fault;
    Translated Text;
};
inline constexpr SlotFaultText SlotFaultTexts[] = {
    {SlotFault::Gone, {"该文件已不存在。", "此檔案已不存在。", "The file is gone."}},
    {SlotFault::CannotOpen, {"无法读取该文件。", "無法讀取此檔案。", "The file cannot be read."}},
    {SlotFault::TooShort,
     {"比存档的文件头还短：不是游戏的存档，或已被截断。", "比存檔的檔頭還短：不是遊戲的存檔，或已被截斷。",
      "Shorter than a save's header: no save of the game, or cut short."}},
    {SlotFault::NoBody,
     {"文件头之后没有存档的数据：已被截断。", "檔頭之後沒有存檔的資料：已被截斷。",
      "No save data after the header: cut short."}},
    {SlotFault::NotCompressed,
     {"文件头之后不是存档的压缩数据：不是游戏的存档。", "檔頭之後不是存檔的壓縮資料：不是遊戲的存檔。",
      "No compressed save data after the header: no save of the game."}},
};

// After a refused value that a message quotes only in part (its first 64
// characters): how many characters the whole value has.
inline constexpr Translated QuotedLengthNote = {"（共 %1 个字符）", "（共 %1 個字元）", " (%1 characters in all)"};

constexpr const Translated& BackupTextOf(BackupStatus status)
{
    return RowOf(BackupTexts, &BackupText::Status, status).Text;
}

constexpr const Translated& RebuildFaultTextOf(RebuildFault fault)
{
    return RowOf(RebuildFaultTexts, &RebuildFaultText::Fault, fault).Text;
}

constexpr const Translated& ValueFaultTextOf(ValueFault fault)
{
    return RowOf(ValueFaultTexts, &ValueFaultText::Fault, fault).Text;
}

constexpr const Translated& ExchangeFaultTextOf(ExchangeFault fault)
{
    return RowOf(ExchangeFaultTexts, &ExchangeFaultText::Fault, fault).Text;
}

constexpr const Translated& SkipReasonTextOf(SkipReason reason)
{
    return RowOf(SkipReasonTexts, &SkipReasonText::Reason, reason).Text;
}

constexpr const Translated& SlotFaultTextOf(SlotFault fault)
{
    return RowOf(SlotFaultTexts, &SlotFaultText::Fault, fault).Text;
}

constexpr const Translated& TableFaultTextOf(refdata::TableFault fault)
{
    return RowOf(TableFaultTexts, &TableFaultText::Fault, fault).Text;
}

} // namespace savefile
