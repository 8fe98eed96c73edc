// Every text that tamsoril-cli prints, in one place. "%1", "%2", ... stand
// for the values that fill them.
#pragma once

#include "savefile/Backups.h"
#include "savefile/Exchange.h"
#include "savefile/FieldRules.h"
#include "savefile/SaveErrors.h"
#include "savefile/WriteBack.h"
#include "refdata/ReferenceTables.h"

#include <string_view>

namespace cli::text {

inline constexpr std::string_view Usage = R"(用法：
  tamsoril-cli info SAVE [--json] [--gamedata DIR]
      显示存档：金钱、地点、日期、五名人物的姓名与属性、物品和各人物的奥义。
  tamsoril-cli check SAVE [--json]
      不作修改写回存档时，是否得到与原文件相同的字节；不同时说明哪里不同、为什么。
  tamsoril-cli set SAVE ASSIGNMENT... [--dry-run]
      按编辑器的规则修改并保存存档（先备份，写入后读回检查）。ASSIGNMENT：
        money=N                金钱（至多 9 位数字）
        member.M.name=TEXT     人物 M（1 到 5）的姓名（2 到 6 个汉字等非 ASCII 字符）
        member.M.FIELD=N       人物 M 的 RoleData 字段，如 HP、MaxHP、Level、Exp、isJoin
  tamsoril-cli export SAVE (--items | --aoyi M) [-o FILE] [--gamedata DIR]
      把物品或人物 M 的奥义导出为 JSON 文件（未给 -o 时写到标准输出）。
  tamsoril-cli import SAVE FILE [--member M] [--dry-run] [--gamedata DIR]
      把导出的物品或奥义导入存档并保存；奥义默认导入文件所记的人物，--member 另选。
  tamsoril-cli --help | --version

--gamedata DIR 指定游戏目录或其中的 GameData 文件夹，其中须有全部三个参考表
（ItemInfo.dat、MapInfo.dat、SkillInfo.dat）；
未指定时与编辑器一样，使用程序旁边的 GameData，否则使用存档所在文件夹或其上三层中的 GameData。
--dry-run 只显示将会作出的修改，不写入任何文件。

退出状态：0 成功；1 check 发现写回后不同，或 import 没有可导入的记录；
2 无法载入存档；3 命令行有误；4 取值、参考表或导入文件被拒绝；5 无法写入文件。
)";

inline constexpr std::string_view ErrorPrefix = "tamsoril-cli: 错误：";
inline constexpr std::string_view CannotWriteOutput = "无法写入标准输出。";
inline constexpr std::string_view WarningPrefix = "tamsoril-cli: 警告：";

// The command line.
inline constexpr std::string_view NoCommand = "缺少命令。用 --help 查看用法。";
inline constexpr std::string_view UnknownCommand = "未知的命令“%1”。用 --help 查看用法。";
inline constexpr std::string_view UnknownOption = "命令 %1 不接受选项“%2”。";
inline constexpr std::string_view OptionNeedsValue = "选项 %1 需要一个值。";
inline constexpr std::string_view WrongArgumentCount = "命令 %1 的参数个数不对。用 --help 查看用法。";
inline constexpr std::string_view ExportNeedsOne = "export 需要 --items 或 --aoyi M 二者之一。";
inline constexpr std::string_view BadMemberNumber = "“%1”不是人物编号（1 到 5）。";
inline constexpr std::string_view NoAssignments = "set 至少需要一个 名称=值。";

// Loading.
inline constexpr std::string_view SaveMissing = "找不到存档文件：%1";
inline constexpr std::string_view SaveCannotOpen = "无法打开存档文件：%1";
inline constexpr std::string_view SaveIsFolder = "%1 是文件夹，不是存档文件。";
inline constexpr std::string_view SaveMalformed = "%1：该文件不是本编辑器能够读取的存档，无法载入！";
inline constexpr std::string_view SaveRaised = "%1：%2（%3）";

struct CoreErrorText
{
    std::string_view Error;
    std::string_view Sentence;
};
inline constexpr CoreErrorText CoreErrorTexts[] = {
    {"Stream read error", "该文件比存档的文件头还短：它不是游戏的存档，或已被截断。"},
    {"Data error", "存档中压缩的数据已损坏，或该文件不是游戏的存档。"},
    {"Stream write error", "磁盘未能写入存档的全部内容，原存档未被改动。"},
    {"Insufficient memory", "内存不足，或存档解压后过大。"},
};
inline constexpr std::string_view UnknownCoreError = "存档格式错误。";

// The reference tables.
inline constexpr std::string_view TableMissing = "找不到参考表文件：%1";
inline constexpr std::string_view TableUnreadable = "无法读取参考表文件：%1";
inline constexpr std::string_view TableEmptyLine = "参考表文件 %1 的第 %2 行是空行。";
inline constexpr std::string_view TableBadId = "参考表文件 %1 的第 %2 行：“%3”不是有效的编号。";
inline constexpr std::string_view TableTooFewFields = "参考表文件 %1 的第 %2 行只有 %3 项，应有 %4 项。";
inline constexpr std::string_view TableNotUtf8 = "参考表文件 %1 的第 %2 行不是有效的 UTF-8 文本。";
inline constexpr std::string_view GameDataNotFolder = "参考表文件夹不存在：%1";
inline constexpr std::string_view GameDataIsFile = "%1 不是文件夹。--gamedata 应为游戏目录或其中的 GameData 文件夹。";
// The folder where the tables would be, then every table file it lacks.
inline constexpr std::string_view GameDataIncomplete =
    "参考表不完整：%1 中缺少 %2。--gamedata 应为游戏目录或其中的 GameData 文件夹。";
inline constexpr std::string_view TablesIncomplete = "参考表未能全部读取，名称可能显示为未知。";
// The places looked in.
inline constexpr std::string_view TablesNotFound = "找不到参考表（GameData 文件夹），名称显示为未知。已查找：%1";
inline constexpr std::string_view ListSeparator = "、";

// info.
inline constexpr std::string_view InfoSave = "存档：%1";
inline constexpr std::string_view InfoMoney = "金钱：%1";
inline constexpr std::string_view InfoLocation = "存档地点：%1（%2）";
inline constexpr std::string_view InfoDate = "存档日期：%1";
inline constexpr std::string_view InfoMember = "人物 %1：%2";
inline constexpr std::string_view InfoField = "  %1（%2）：%3";
inline constexpr std::string_view InfoItems = "物品（%1 件）：";
inline constexpr std::string_view InfoItem =
    "  %1. 编号 %2 %3，数量 %4，魂槽 %5，附魂 %6，强化级别 %7，强化加成 %8，Order %9";
inline constexpr std::string_view InfoNextOrder = "  NextOrder：%1";
inline constexpr std::string_view InfoAoYi = "人物 %1 的奥义（%2 个）：";
inline constexpr std::string_view InfoAoYiEntry = "  %1. 编号 %2 %3，自定义名称：%4";
inline constexpr std::string_view UnknownLocation = "未知地点";
inline constexpr std::string_view UnknownItem = "(未知物品)";
inline constexpr std::string_view UnknownAoYi = "(未知奥义)";
inline constexpr std::string_view NoSoul = "(无)";
inline constexpr std::string_view SoulSeparator = "、";

// The captions of the RoleData fields, as the character page names them.
struct FieldCaption
{
    std::string_view Field;
    std::string_view Caption;
};
inline constexpr FieldCaption FieldCaptions[] = {
    {"MaxHP", "生命上限"},   {"MaxMP", "真元上限"}, {"MaxAP", "内息上限"},     {"HP", "生命"},
    {"MP", "真元"},          {"AP", "内息"},        {"WuJi", "武肌"},          {"LingHui", "灵慧"},
    {"TiPo", "体魄"},        {"QiMai", "气脉"},     {"LingMin", "灵敏"},       {"GeDang", "格挡"},
    {"JiYun", "机运"},       {"ShanJi", "闪击"},    {"YiNian", "意念"},        {"Level", "等级"},
    {"Exp", "经验"},         {"QLunExp", "七轮经验"}, {"QLunLevel", "七轮等级"}, {"isJoin", "已加入队伍"},
    {"isFight", "是否参战"}, {"isDeath", "阵亡标记，不可修改"},
};

// check.
inline constexpr std::string_view CheckSame = "写回后与原文件逐字节相同。";
inline constexpr std::string_view CheckDiffers = "写回后与原文件不同：";
inline constexpr std::string_view CheckOrderRaised =
    "  物品区：第 %1 件物品的 Order %2 与前面的物品重复，写回时提高为 %3。";
inline constexpr std::string_view CheckNextOrder = "  物品区：NextOrder %1 不是最高 Order 加 1，写回时改为 %2。";
inline constexpr std::string_view CheckAoYiEnd =
    "  奥义区：人物 %1 的第 %2 个奥义的结束字节是 %3，写回时改为 0x0B。";
inline constexpr std::string_view CheckOtherBytes = "  存档数据：偏移 %1 处的字节不同（%2 → %3）。";
inline constexpr std::string_view CheckGzipHeader =
    "  压缩数据：gzip 头中的字段（文件名、时间、标志等）写回时不保留。";
inline constexpr std::string_view CheckCompression = "  压缩数据：存档数据相同，但写回时的压缩结果不同。";
inline constexpr std::string_view CheckAfterMember = "  压缩数据之后的 %1 个字节写回时被丢弃。";
inline constexpr std::string_view CheckCannotRebuild = "无法写回：%1";

struct RebuildFaultText
{
    savefile::RebuildFault Fault;
    std::string_view Text;
};
inline constexpr RebuildFaultText RebuildFaultTexts[] = {
    {savefile::RebuildFault::RegionsOutOfOrder, "存档各部分的位置不符。"},
    {savefile::RebuildFault::BodyCutShort, "存档数据不完整。"},
    {savefile::RebuildFault::RoleNameTooLong, "角色名过长。"},
    {savefile::RebuildFault::NoRoleData, "找不到角色数据。"},
    {savefile::RebuildFault::TooManyRoles, "角色数据多于五个。"},
    {savefile::RebuildFault::RolesOverlap, "角色数据相互重叠。"},
    {savefile::RebuildFault::NoItemSection, "找不到物品数据。"},
    {savefile::RebuildFault::ItemSectionOutOfPlace, "物品数据的位置不符。"},
    {savefile::RebuildFault::BadItemCount, "物品数量无效。"},
    {savefile::RebuildFault::TooManyItems, "物品过多。"},
    {savefile::RebuildFault::NoAoYiSection, "找不到奥义数据。"},
    {savefile::RebuildFault::AoYiNamesMismatch, "奥义名称与奥义数据不符。"},
    {savefile::RebuildFault::AoYiNameTooLong, "奥义名称过长。"},
    {savefile::RebuildFault::BodyTooLarge, "存档数据将超过 256 MiB，游戏和本程序都无法再读取，存档未保存。请删除一些物品或奥义。"},
};

// set.
inline constexpr std::string_view NotAnAssignment = "“%1”不是 名称=值 的形式。";
inline constexpr std::string_view UnknownTarget = "未知的名称“%1”：应为 money、member.M.name 或 member.M.字段名。";
inline constexpr std::string_view UnknownField = "RoleData 没有字段“%1”。字段：%2";
inline constexpr std::string_view ReadOnlyField = "字段 %1 编辑器不修改，不能设置。";
inline constexpr std::string_view BadValue = "%1 的值“%2”被拒绝：%3";
inline constexpr std::string_view ChangeLine = "%1：%2 → %3";
inline constexpr std::string_view NoChange = "没有任何值改变，存档未写入。";
inline constexpr std::string_view DryRun = "（--dry-run：未写入任何文件。）";
inline constexpr std::string_view MoneyName = "金钱";
inline constexpr std::string_view MemberValueName = "人物 %1 的%2";
inline constexpr std::string_view NameCaption = "姓名";

struct ValueFaultText
{
    savefile::ValueFault Fault;
    std::string_view Text;
};
inline constexpr ValueFaultText ValueFaultTexts[] = {
    {savefile::ValueFault::Empty, "请填入数值！"},
    {savefile::ValueFault::TooLong, "超过编辑框能输入的长度（%1 个字符）。"},
    {savefile::ValueFault::NotDigits, "只能输入数字。"},
    {savefile::ValueFault::NotANumber, "不是有效的整数。"},
    {savefile::ValueFault::BadCharacter, "只能输入汉字等非 ASCII 字符，不能有字母、数字、空格或标点。"},
    {savefile::ValueFault::TooShort, "角色名至少两个字！"},
    {savefile::ValueFault::NotUtf8, "不是 UTF-8 文本。"},
    {savefile::ValueFault::NotAFlag, "只能是 0 或 1。"},
};
inline constexpr std::string_view EmptyName = "请输入角色名！";

// Saving.
inline constexpr std::string_view Saved = "保存完成！%1";
inline constexpr std::string_view BackupMade = "备份：%1";
inline constexpr std::string_view SaveChangedOnDisk = "存档文件在读取后已被其他程序修改，未写入。";
inline constexpr std::string_view SaveLocked = "另一个保存仍在写入存档所在的文件夹，存档未写入，请稍后再试。";
inline constexpr std::string_view SaveBackupFailed = "无法备份原存档，存档未保存！备份文件：%1（%2）";
inline constexpr std::string_view SaveVerifyFailed = "保存存档失败！写入的文件读回后与应写入的内容不符，原存档未被改动。";
inline constexpr std::string_view SaveCannotReplace = "保存存档失败！无法在存档所在的文件夹中写入或替换存档：%1";
inline constexpr std::string_view SaveRebuildFailed = "存档数据读取错误：%1";

struct BackupText
{
    savefile::BackupStatus Status;
    std::string_view Text;
};
inline constexpr BackupText BackupTexts[] = {
    {savefile::BackupStatus::Made, ""},
    {savefile::BackupStatus::CannotReadSave, "原存档无法读取。"},
    {savefile::BackupStatus::NameTaken, "该名称已被一个文件夹或其他不是文件的项目占用。"},
    {savefile::BackupStatus::CannotCreate, "无法在存档所在的文件夹中创建备份文件。"},
    {savefile::BackupStatus::WriteRefused, "磁盘未能写入备份文件的全部内容。"},
    {savefile::BackupStatus::CopyDiffers, "备份文件读回后与原存档不一致。"},
};

// export and import.
inline constexpr std::string_view Exported = "已导出 %1 条记录到 %2";
inline constexpr std::string_view CannotWriteExport = "无法写入文件：%1";
inline constexpr std::string_view ExportFileIsFolder = "%1 是文件夹，不是导出文件。";
inline constexpr std::string_view ImportFileMissing = "找不到导入文件：%1";
inline constexpr std::string_view ImportFileUnreadable = "无法读取导入文件：%1";
inline constexpr std::string_view ImportFileIsFolder = "%1 是文件夹，不是导入文件。";
inline constexpr std::string_view ImportRefused = "导入文件 %1 被拒绝：%2 存档未改动。";
inline constexpr std::string_view ImportedItem = "导入物品：编号 %1 %2，数量 %3";
inline constexpr std::string_view ImportedAoYi = "导入人物 %1 的奥义：编号 %2 %3，名称 %4";
inline constexpr std::string_view SkippedRecord = "跳过第 %1 条记录%2：%3";
inline constexpr std::string_view SkippedId = "（编号 %1）";
inline constexpr std::string_view ImportSummary = "共 %1 条记录：导入 %2 条，跳过 %3 条。";
// The same for an AoYi list, with the number and name of the member it goes to.
inline constexpr std::string_view ImportSummaryAoYi = "共 %1 条记录：导入 %2 条到人物 %4（%5），跳过 %3 条。";
inline constexpr std::string_view NothingToImport = "没有可导入的记录，存档未改动。";

struct ExchangeFaultText
{
    savefile::ExchangeFault Fault;
    std::string_view Text;
};
inline constexpr ExchangeFaultText ExchangeFaultTexts[] = {
    {savefile::ExchangeFault::NotJson, "不是有效的 JSON 文本（在第 %1 个字节处出错）。"},
    {savefile::ExchangeFault::NotAnObject, "JSON 的最外层不是对象。"},
    {savefile::ExchangeFault::UnknownFormat,
     "“format”为 %1，应为 \"tamsoril-items\" 或 \"tamsoril-aoyi\"。"},
    {savefile::ExchangeFault::UnsupportedVersion, "“version”为 %1，本程序只读取版本 1。"},
    {savefile::ExchangeFault::NoRecordList, "缺少记录列表“%1”，或它不是数组。"},
    {savefile::ExchangeFault::BadMember, "“member”为 %1，应为 1 到 5 的人物编号。"},
    {savefile::ExchangeFault::TooLarge, "文件有 %1 字节，导入文件至多 64 MiB。"},
    {savefile::ExchangeFault::TooDeep, "JSON 的数组和对象嵌套过深（在第 %1 个字节处超过 16 层）。"},
    {savefile::ExchangeFault::NumberOutOfRange, "文件中的数字 %1 超出范围。"},
};
inline constexpr std::string_view Missing = "（缺失）";

struct SkipReasonText
{
    savefile::SkipReason Reason;
    std::string_view Text;
};
inline constexpr SkipReasonText SkipReasonTexts[] = {
    {savefile::SkipReason::NotAnObject, "记录不是 JSON 对象。"},
    {savefile::SkipReason::BadId, "缺少编号“id”，或它不是 0 到 4294967295 的整数。"},
    {savefile::SkipReason::BadCount, "数量“count”缺失，或不是 0 到 999999999 的整数。"},
    {savefile::SkipReason::BadSoulSlots, "魂槽“soulSlots”不是 0 到 3。"},
    {savefile::SkipReason::BadSouls, "附魂“souls”不是至多三个编号的数组。"},
    {savefile::SkipReason::NotASoul, "附魂不是魂类物品（编号 2001 到 2499）。"},
    {savefile::SkipReason::SoulBeyondSlots, "魂槽之外的槽位有附魂。"},
    {savefile::SkipReason::BadGrade, "强化级别“grade”不是 0 到 6。"},
    {savefile::SkipReason::BadBonus, "强化加成“bonus”不是 0 到 2147483647 的整数。"},
    {savefile::SkipReason::GoodsHeld, "道具已存在，不可重复添加！只有装备允许重复添加！"},
    {savefile::SkipReason::BadName, "缺少名称“name”，或它不是文本。"},
    {savefile::SkipReason::NameEmpty, "请输入奥义名称！"},
    {savefile::SkipReason::NameTooLong, "奥义名称过长（至多 7 个字）！"},
    {savefile::SkipReason::NameBadCharacter, "奥义名称只能是汉字等非 ASCII 字符（或参考表中该奥义的名称）。"},
    {savefile::SkipReason::AoYiHeld, "同一角色的奥义不允许重复添加！"},
};

// The row of a table whose key member equals key; the first row for none.
template <typename Row, std::size_t N, typename Key>
constexpr const Row& RowOf(const Row (&rows)[N], Key Row::*member, Key key)
{
    for (const Row& row : rows) {
        if (row.*member == key)
            return row;
    }
    return rows[0];
}

} // namespace cli::text
