// Every text that the windows show in a message box, as a title or in place
// of a value, in one place. The captions of the controls stand in the
// windows' layout tables beside each control's place.
#pragma once

#include "savefile/SaveErrors.h"

namespace ui {

// Names the program's taskbar entry and heads the top-level error handler's
// messages and the questions of the main window.
inline constexpr const char* ApplicationTitle = "Tamsoril";

// Titles of the message boxes.
inline constexpr const char* ErrorTitle = "错误";
inline constexpr const char* NoticeTitle = "提示";

// Window titles (the main window's is the program's name and version).
inline constexpr const char* ItemDialogCaption = "物品编辑";
inline constexpr const char* AoYiDialogCaption = "奥义编辑";

// The top-level error handler: an error that carries no message.
inline constexpr const char* UnknownErrorMessage = "未知错误";

// Main window: load, save and the unsaved-edits question.
inline constexpr const char* OpenFailureMessage = "打开存档失败！";
inline constexpr const char* MalformedBodyMessage = "该文件不是本编辑器能够读取的存档，无法载入！";
inline constexpr const char* SaveFailureMessage = "保存存档失败！";
inline constexpr const char* SaveDoneMessage = "保存完成！";
// The written file did not read back as what was meant to be written.
inline constexpr const char* SaveVerifyFailureMessage =
    "保存存档失败！写入的文件读回后与应写入的内容不符，原存档未被改动。";
// No backup of the save could be made: the backup's path, then why.
inline constexpr const char* BackupFailureMessage = "无法备份原存档，存档未保存！\n备份文件：%1\n%2";
inline constexpr const char* BackupCannotReadSave = "原存档无法读取。";
inline constexpr const char* BackupNameTaken = "该名称已被一个文件夹或其他不是文件的项目占用。";
inline constexpr const char* BackupCannotCreate = "无法在存档所在的文件夹中创建备份文件。";
inline constexpr const char* BackupWriteRefused = "磁盘未能写入备份文件的全部内容。";
inline constexpr const char* BackupCopyDiffers = "备份文件读回后与原存档不一致。";
// The save file on disk is no longer what was loaded or last saved.
inline constexpr const char* ChangedOnDiskQuestion = "存档文件在载入后已被其他程序修改，仍要覆盖吗？";
inline constexpr const char* UnsavedEditsQuestion = "存档已修改，是否保存？";
// Several files given at once: the name of the one loaded, then the count.
inline constexpr const char* OneSaveAtATimeMessage = "一次只能载入一个存档：载入 %1（共 %2 个文件）。";
// Shown in the picture box before the first load, and when a save has no
// readable thumbnail.
inline constexpr const char* NothingLoadedCaption = "尚未载入存档";
inline constexpr const char* NoThumbnailCaption = "无缩略图";
// The thumbnail's path, then the reader's reason.
inline constexpr const char* ThumbnailFailureMessage = "无法载入缩略图 %1：%2";
// Shown when a number box is left empty.
inline constexpr const char* EmptyValueMessage = "请填入数值！";

// Character page.
inline constexpr const char* EmptyRoleNameMessage = "请输入角色名！";
inline constexpr const char* ShortRoleNameMessage = "角色名至少两个字！请修改";

// Items page and item editor.
// Shown in a cell of the items list for a value the item has not.
inline constexpr const char* NoValueCell = "-";
// Column captions of the items list.
inline constexpr const char* ItemColumnCaptions[] = {"编号", "物品名称", "数量",
                                                     "魂槽", "强化级别", "强化加成"};
// Stands for the name of an item id that the item table does not list.
inline constexpr const char* UnknownItemName = "(未知物品)";
// Followed by the maker's web address.
inline constexpr const char* UnknownItemEditMessage =
    "无法编辑未知物品！\r\r请到作者网站 %1 下载最新版本的编辑器。";
inline constexpr const char* NoSoulEntry = "(无)";
inline constexpr const char* EmptyCountMessage = "请填写物品数量！";
inline constexpr const char* DuplicateItemMessage = "道具已存在，不可重复添加！\r\n只有装备允许重复添加！";

// AoYi page and editor.
// Column captions of the AoYi list.
inline constexpr const char* AoYiColumnCaptions[] = {"编号", "奥义名称", "自定义名称"};
inline constexpr const char* EmptyAoYiNameMessage = "请输入奥义名称！";
inline constexpr const char* DuplicateAoYiMessage = "同一角色的奥义不允许重复添加！";
// The name's length byte holds at most 255 bytes.
inline constexpr const char* AoYiNameTooLongMessage = "奥义名称过长！";

// A save whose body cannot be rebuilt: why, from RebuildFaultTexts.
inline constexpr const char* RebuildFailureMessage = "存档数据读取错误：%1";

struct RebuildFaultText
{
    savefile::RebuildFault Fault;
    const char* Text;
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
};

} // namespace ui
