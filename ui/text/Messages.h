// Every text that the windows show in a message box, as a title or in place
// of a value, in one place. The captions of the controls stand in the
// windows' layout tables beside each control's place.
#pragma once

#include "savefile/FaultTexts.h"
#include "savefile/Languages.h"

#include <QCoreApplication>
#include <QString>

namespace ui {

// The row of a table of texts whose key member equals key; the tables here
// have a row for every key, and the first row stands for an unknown one.
using savefile::RowOf;

// A text of this file in the interface language.
inline QString translated(const char* text)
{
    return QCoreApplication::translate("Messages", text);
}

// A sentence of the format's faults, which the windows and the command line
// share (savefile/FaultTexts.h), in the interface language.
inline QString translated(const savefile::Translated& text)
{
    return QString::fromUtf8(text.in(savefile::TextLanguage()));
}

using savefile::ExchangeFaultTextOf;
using savefile::RebuildFaultTextOf;
using savefile::SkipReasonTextOf;

// Names the program's taskbar entry and heads the top-level error handler's
// messages and the questions of the main window.
inline constexpr const char* ApplicationTitle = "Tamsoril";

// The editor's usage (tamsoril --help): what it does, the --lang option and
// its value, and the save named on the command line.
inline constexpr const char* UsageDescription = QT_TRANSLATE_NOOP("Messages", "编辑游戏的存档文件（*.sav）。");
inline constexpr const char* UsageLanguageOption =
    QT_TRANSLATE_NOOP("Messages", "界面语言：zh_CN、zh_TW 或 en（默认：上次选择的语言，否则为系统的语言）。");
inline constexpr const char* UsageLanguageValue = QT_TRANSLATE_NOOP("Messages", "语言");
inline constexpr const char* UsageSaveArgument = QT_TRANSLATE_NOOP("Messages", "启动时载入的存档文件。");

// Titles of the message boxes.
inline constexpr const char* ErrorTitle = QT_TRANSLATE_NOOP("Messages", "错误");
inline constexpr const char* NoticeTitle = QT_TRANSLATE_NOOP("Messages", "提示");

// Window titles (the main window's is the program's name and version).
inline constexpr const char* ItemDialogCaption = QT_TRANSLATE_NOOP("Messages", "物品编辑");
inline constexpr const char* AoYiDialogCaption = QT_TRANSLATE_NOOP("Messages", "奥义编辑");

// The top-level error handler: an error that carries no message.
inline constexpr const char* UnknownErrorMessage = QT_TRANSLATE_NOOP("Messages", "未知错误");

// The menu bar's texts that are no control captions: the history window,
// the restore command, the language and about boxes.
inline constexpr const char* HistoryCaption = QT_TRANSLATE_NOOP("Messages", "修改记录");
// The history's first row: the save as it was loaded.
inline constexpr const char* HistoryStartText = QT_TRANSLATE_NOOP("Messages", "载入时的存档");
inline constexpr const char* RestoreDialogCaption = QT_TRANSLATE_NOOP("Messages", "恢复备份");
inline constexpr const char* RestoreDialogPrompt =
    QT_TRANSLATE_NOOP("Messages", "选择要恢复的备份。它会作为当前存档载入，保存存档后才会替换原存档。");
inline constexpr const char* RestoreTimeCaption = QT_TRANSLATE_NOOP("Messages", "备份时间");
inline constexpr const char* RestoreSizeCaption = QT_TRANSLATE_NOOP("Messages", "大小");
inline constexpr const char* RestoreButtonCaption = QT_TRANSLATE_NOOP("Messages", "恢复");
// The save's file name.
inline constexpr const char* NoBackupsMessage = QT_TRANSLATE_NOOP("Messages", "%1 还没有备份。");
// The backup's path, then the save's file name.
inline constexpr const char* BackupRestoredMessage =
    QT_TRANSLATE_NOOP("Messages", "已载入备份 %1。\n保存存档后，它才会替换 %2。");
// After "保存完成！" when the save backed up the file it replaced: the
// backup's path.
inline constexpr const char* SaveDoneBackupLine = QT_TRANSLATE_NOOP("Messages", "原存档已备份为 %1");
// The language's own name, as the language menu shows it.
inline constexpr const char* LanguageChangedMessage =
    QT_TRANSLATE_NOOP("Messages", "重新启动 Tamsoril 后，界面语言将改为 %1。");
inline constexpr const char* AboutCaption = QT_TRANSLATE_NOOP("Messages", "关于 Tamsoril");
// The version, the maker's name and address, Qt's version.
inline constexpr const char* AboutMessage =
    QT_TRANSLATE_NOOP("Messages", "Tamsoril %1\n存档编辑器\n\n制作：%2\n%3\n\nQt %4");
// After the about text: the folder the tables in use were read from.
inline constexpr const char* AboutTablesLine = QT_TRANSLATE_NOOP("Messages", "参考表：%1");
inline constexpr const char* AboutNoTablesLine = QT_TRANSLATE_NOOP("Messages", "参考表：未找到");

// The system has no file manager to show the save's folder in: the folder.
inline constexpr const char* FolderNotShownMessage =
    QT_TRANSLATE_NOOP("Messages", "系统无法打开文件管理器来显示存档所在的文件夹：\n%1");

// The game's tables. When none are found for a save: one line per folder
// looked in.
inline constexpr const char* NoTablesMessage = QT_TRANSLATE_NOOP(
    "Messages", "找不到游戏的参考表（GameData 文件夹），物品、奥义和地点只显示编号。\n"
                "已查找：\n%1\n\n可用“文件 ▸ 选择游戏目录…”指定游戏目录。");
// After a folder that is there but lacks table files: the files' names.
inline constexpr const char* TablesMissingFilesNote = QT_TRANSLATE_NOOP("Messages", "（缺少 %1）");
// Between the names of a list.
inline constexpr const char* ListSeparator = QT_TRANSLATE_NOOP("Messages", "、");
inline constexpr const char* GameFolderDialogCaption = QT_TRANSLATE_NOOP("Messages", "选择游戏目录");
// The folder chosen, then the files its GameData lacks.
inline constexpr const char* GameFolderRefusedMessage =
    QT_TRANSLATE_NOOP("Messages", "%1 中没有完整的 GameData 文件夹（缺少 %2），未更换参考表。");
// The GameData folder read.
inline constexpr const char* GameFolderUsedMessage = QT_TRANSLATE_NOOP("Messages", "已读取 %1 中的参考表。");

// The steps of the edit history, as the Edit menu and the history window
// name them. "%1" of a member's step is the member, by its number and current
// name; of an item's, the item's id; of an AoYi's, the AoYi's name, and "%2"
// the member.
inline constexpr const char* StepMoneyText = QT_TRANSLATE_NOOP("Messages", "修改金钱");
inline constexpr const char* StepNameText = QT_TRANSLATE_NOOP("Messages", "修改姓名：%1");
inline constexpr const char* StepAttributeText = QT_TRANSLATE_NOOP("Messages", "修改属性：%1");
inline constexpr const char* StepFlagText = QT_TRANSLATE_NOOP("Messages", "修改队伍状态：%1");
inline constexpr const char* StepAddItemText = QT_TRANSLATE_NOOP("Messages", "添加物品：编号 %1");
inline constexpr const char* StepReplaceItemText = QT_TRANSLATE_NOOP("Messages", "修改物品：编号 %1");
inline constexpr const char* StepStackItemText = QT_TRANSLATE_NOOP("Messages", "叠加物品：编号 %1");
inline constexpr const char* StepRemoveItemText = QT_TRANSLATE_NOOP("Messages", "删除物品：编号 %1");
inline constexpr const char* StepRemoveItemsText = QT_TRANSLATE_NOOP("Messages", "删除物品：%1 条");
inline constexpr const char* StepAddAoYiText = QT_TRANSLATE_NOOP("Messages", "添加奥义：%1（%2）");
inline constexpr const char* StepRenameAoYiText = QT_TRANSLATE_NOOP("Messages", "修改奥义名称：%1（%2）");
inline constexpr const char* StepRemoveAoYiText = QT_TRANSLATE_NOOP("Messages", "删除奥义：%1（%2）");
inline constexpr const char* StepImportItemsText = QT_TRANSLATE_NOOP("Messages", "导入物品：%1 条");
inline constexpr const char* StepImportAoYiText = QT_TRANSLATE_NOOP("Messages", "导入奥义：%1 条（%2）");
// The list of saves: its window, its columns, the mark of the newest save,
// and what it says when it has no folder to list.
inline constexpr const char* SlotBrowserCaption = QT_TRANSLATE_NOOP("Messages", "存档列表");
inline constexpr const char* SlotThumbnailCaption = QT_TRANSLATE_NOOP("Messages", "缩略图");
inline constexpr const char* SlotNameCaption = QT_TRANSLATE_NOOP("Messages", "文件名");
inline constexpr const char* SlotLocationCaption = QT_TRANSLATE_NOOP("Messages", "存档地点");
inline constexpr const char* SlotDateCaption = QT_TRANSLATE_NOOP("Messages", "存档日期");
inline constexpr const char* SlotMoneyCaption = QT_TRANSLATE_NOOP("Messages", "金钱");
inline constexpr const char* SlotFileTimeCaption = QT_TRANSLATE_NOOP("Messages", "文件时间");
inline constexpr const char* SlotBackupsCaption = QT_TRANSLATE_NOOP("Messages", "备份");
inline constexpr const char* SlotNewestMark = QT_TRANSLATE_NOOP("Messages", "（最新）");
// The folders listed, one a line.
inline constexpr const char* SlotFoldersPrompt =
    QT_TRANSLATE_NOOP("Messages", "双击存档或按 Enter 键载入。列出的文件夹：\n%1");
inline constexpr const char* SlotOpenButtonCaption = QT_TRANSLATE_NOOP("Messages", "载入");
inline constexpr const char* NoSlotFoldersMessage =
    QT_TRANSLATE_NOOP("Messages", "没有可列出的存档：请先载入一个存档，或用“文件 ▸ 选择游戏目录…”指定游戏目录。");

// When the backup restored was made.
inline constexpr const char* StepRestoreText = QT_TRANSLATE_NOOP("Messages", "恢复备份：%1");

// Main window: load, save and the unsaved-edits question.
inline constexpr const char* OpenFailureMessage = QT_TRANSLATE_NOOP("Messages", "打开存档失败！");
inline constexpr const char* MalformedBodyMessage =
    QT_TRANSLATE_NOOP("Messages", "该文件不是本编辑器能够读取的存档，无法载入！");
inline constexpr const char* SaveFailureMessage = QT_TRANSLATE_NOOP("Messages", "保存存档失败！");
inline constexpr const char* SaveDoneMessage = QT_TRANSLATE_NOOP("Messages", "保存完成！");
// The written file did not read back as what was meant to be written.
inline constexpr const char* SaveVerifyFailureMessage =
    QT_TRANSLATE_NOOP("Messages", "保存存档失败！写入的文件读回后与应写入的内容不符，原存档未被改动。");
// No backup of the save could be made: the backup's path, then why.
inline constexpr const char* BackupFailureMessage =
    QT_TRANSLATE_NOOP("Messages", "无法备份原存档，存档未保存！\n备份文件：%1\n%2");
// Another save in the save's folder (another window of the editor, or
// tamsoril-cli) went on for longer than a save waits.
inline constexpr const char* SaveBusyMessage =
    QT_TRANSLATE_NOOP("Messages", "另一个保存仍在写入存档所在的文件夹，存档未保存，请稍后再试。");
// The save file on disk is no longer what was loaded or last saved.
inline constexpr const char* ChangedOnDiskQuestion =
    QT_TRANSLATE_NOOP("Messages", "存档文件在载入后已被其他程序修改，仍要覆盖吗？");
// The differences between two saves: the compare window (文件 ▸ 比较存档…),
// the restore dialog's preview and the changed-on-disk question.
inline constexpr const char* CompareWindowCaption = QT_TRANSLATE_NOOP("Messages", "比较存档");
// The loaded save's file name, then the other save's.
inline constexpr const char* CompareWindowPrompt =
    QT_TRANSLATE_NOOP("Messages", "%2 与当前载入的 %1 相比：");
inline constexpr const char* RestorePreviewCaption =
    QT_TRANSLATE_NOOP("Messages", "恢复所选备份会带来这些变化：");
// Why the backup selected cannot be previewed: the reason.
inline constexpr const char* PreviewUnreadableLine = QT_TRANSLATE_NOOP("Messages", "无法读取此备份：%1");
inline constexpr const char* ChangedOnDiskDetails =
    QT_TRANSLATE_NOOP("Messages", "其他程序作出的修改：");
inline constexpr const char* ChangedOnDiskUnreadable =
    QT_TRANSLATE_NOOP("Messages", "磁盘上的文件现在无法读取：%1");
inline constexpr const char* OverwriteButtonCaption = QT_TRANSLATE_NOOP("Messages", "覆盖(&O)");
inline constexpr const char* TakeDiskVersionCaption = QT_TRANSLATE_NOOP("Messages", "载入磁盘上的版本(&L)");
inline constexpr const char* KeepEditsButtonCaption = QT_TRANSLATE_NOOP("Messages", "取消(&C)");
inline constexpr const char* UnsavedEditsQuestion = QT_TRANSLATE_NOOP("Messages", "存档已修改，是否保存？");
// Several files given at once: the name of the one loaded, then the count.
inline constexpr const char* OneSaveAtATimeMessage =
    QT_TRANSLATE_NOOP("Messages", "一次只能载入一个存档：载入 %1（共 %2 个文件）。");
// Shown in the picture box before the first load, and when a save has no
// readable thumbnail.
inline constexpr const char* NothingLoadedCaption = QT_TRANSLATE_NOOP("Messages", "尚未载入存档");
inline constexpr const char* NoThumbnailCaption = QT_TRANSLATE_NOOP("Messages", "无缩略图");
// What a screen reader says of the thumbnail shown.
inline constexpr const char* ThumbnailCaption = QT_TRANSLATE_NOOP("Messages", "存档缩略图");
// The thumbnail's path, then the reader's reason.
inline constexpr const char* ThumbnailFailureMessage = QT_TRANSLATE_NOOP("Messages", "无法载入缩略图 %1：%2");
// Shown when a number box is left empty.
inline constexpr const char* EmptyValueMessage = QT_TRANSLATE_NOOP("Messages", "请填入数值！");

// Character page.
inline constexpr const char* EmptyRoleNameMessage = QT_TRANSLATE_NOOP("Messages", "请输入角色名！");
inline constexpr const char* ShortRoleNameMessage = QT_TRANSLATE_NOOP("Messages", "角色名至少两个字！请修改");
inline constexpr const char* HiddenRoleNameMessage = QT_TRANSLATE_NOOP(
    "Messages", "角色名不能有控制字符、零宽字符、双向控制符等不可见的字符，也不能只由组合附加符号组成！请修改");

// The add and edit commands of the items and AoYi pages when no tables are
// in use.
inline constexpr const char* TablesNeededMessage = QT_TRANSLATE_NOOP(
    "Messages", "添加和编辑物品与奥义需要游戏的参考表：请用“文件 ▸ 选择游戏目录…”指定游戏目录。");

// Items page and item editor.
// Shown in a cell of the items list for a value the item has not.
inline constexpr const char* StepFillPoolsText = QT_TRANSLATE_NOOP("Messages", "回满：%1");
inline constexpr const char* StepFillAllPoolsText = QT_TRANSLATE_NOOP("Messages", "全员回满");
inline constexpr const char* NoValueCell = QT_TRANSLATE_NOOP("Messages", "-");
// Column captions of the items list.
inline constexpr const char* ItemColumnCaptions[] = {
    QT_TRANSLATE_NOOP("Messages", "编号"),     QT_TRANSLATE_NOOP("Messages", "物品名称"),
    QT_TRANSLATE_NOOP("Messages", "数量"),     QT_TRANSLATE_NOOP("Messages", "魂槽"),
    QT_TRANSLATE_NOOP("Messages", "强化级别"), QT_TRANSLATE_NOOP("Messages", "强化加成")};
// Stands for the name of an item id that the item table does not list.
inline constexpr const char* UnknownItemName = QT_TRANSLATE_NOOP("Messages", "(未知物品)");
// The name of reinforcement grade 0, which is the program's own text; the
// names of grades 1 to 6 are the game's.
inline constexpr const char* UngradedName = QT_TRANSLATE_NOOP("Messages", "(未强化)");
// Followed by the maker's web address.
inline constexpr const char* UnknownItemEditMessage =
    QT_TRANSLATE_NOOP("Messages", "无法编辑未知物品！\r\r请到作者网站 %1 下载最新版本的编辑器。");
inline constexpr const char* NoSoulEntry = QT_TRANSLATE_NOOP("Messages", "(无)");
inline constexpr const char* EmptyCountMessage = QT_TRANSLATE_NOOP("Messages", "请填写物品数量！");
// Adding goods that the inventory holds: whether to add to their row.
inline constexpr const char* StackItemQuestion =
    QT_TRANSLATE_NOOP("Messages", "道具已存在，是否把数量加到已有的一格？");
// The count held, the count added, the largest count.
inline constexpr const char* StackTooLargeMessage =
    QT_TRANSLATE_NOOP("Messages", "已有 %1 个，再加 %2 个会超过数量上限 %3，未添加。");

// AoYi page and editor.
// Column captions of the AoYi list.
inline constexpr const char* AoYiColumnCaptions[] = {QT_TRANSLATE_NOOP("Messages", "编号"),
                                                     QT_TRANSLATE_NOOP("Messages", "奥义名称"),
                                                     QT_TRANSLATE_NOOP("Messages", "自定义名称")};
// Stands for the name of an AoYi id when no tables are in use.
inline constexpr const char* UnknownAoYiName = QT_TRANSLATE_NOOP("Messages", "(未知奥义)");
inline constexpr const char* EmptyAoYiNameMessage = QT_TRANSLATE_NOOP("Messages", "请输入奥义名称！");
inline constexpr const char* HiddenAoYiNameMessage = QT_TRANSLATE_NOOP(
    "Messages", "奥义名称不能有控制字符、零宽字符、双向控制符等不可见的字符，也不能只由组合附加符号组成！");
inline constexpr const char* DuplicateAoYiMessage =
    QT_TRANSLATE_NOOP("Messages", "同一角色的奥义不允许重复添加！");
// The name's length byte holds at most 255 bytes.
inline constexpr const char* AoYiNameTooLongMessage = QT_TRANSLATE_NOOP("Messages", "奥义名称过长！");

// Export and import of the inventory and of a member's AoYi list.
// What an export holds, in the name suggested for it after the save's.
inline constexpr const char* ExportItemsNamePart = QT_TRANSLATE_NOOP("Messages", "物品");
inline constexpr const char* ExportAoYiNamePart = QT_TRANSLATE_NOOP("Messages", "奥义");
// The number of records, then the file's path.
inline constexpr const char* ExportDoneMessage = QT_TRANSLATE_NOOP("Messages", "已导出 %1 条记录到 %2。");
inline constexpr const char* ExportFailureMessage = QT_TRANSLATE_NOOP("Messages", "无法写入文件：%1");
// The file's path: a file that an export never replaces.
inline constexpr const char* ExportOntoSaveMessage =
    QT_TRANSLATE_NOOP("Messages", "不能导出到 %1：它就是当前载入的存档。\n未写入任何文件。");
inline constexpr const char* ExportOntoTableMessage =
    QT_TRANSLATE_NOOP("Messages", "不能导出到 %1：它是正在使用的参考表文件。\n未写入任何文件。");
// The file's path: an existing file that is no export, replaced only when
// the player says so.
inline constexpr const char* ExportOverwriteQuestion =
    QT_TRANSLATE_NOOP("Messages", "%1 不是导出文件。仍要用导出的记录覆盖它吗？");
inline constexpr const char* ImportUnreadableMessage = QT_TRANSLATE_NOOP("Messages", "无法读取导入文件：%1");
// The file's path, then why it is refused.
inline constexpr const char* ImportRefusedMessage =
    QT_TRANSLATE_NOOP("Messages", "无法导入 %1：%2\n存档未改动。");
inline constexpr const char* ImportNotItemsReason =
    QT_TRANSLATE_NOOP("Messages", "该文件是奥义的导出文件，不是物品的导出文件。");
inline constexpr const char* ImportNotAoYiReason =
    QT_TRANSLATE_NOOP("Messages", "该文件是物品的导出文件，不是奥义的导出文件。");
// Records imported, then records in the file.
inline constexpr const char* ImportDoneMessage = QT_TRANSLATE_NOOP("Messages", "已导入 %1 条记录（文件中共 %2 条）。");
// Records imported, then the member that received them, then records in the file.
inline constexpr const char* ImportDoneForMemberMessage =
    QT_TRANSLATE_NOOP("Messages", "已为 %2 导入 %1 条记录（文件中共 %3 条）。");
// The member, then records in the file.
inline constexpr const char* NothingImportedForMemberMessage =
    QT_TRANSLATE_NOOP("Messages", "没有可为 %1 导入的记录，存档未改动（文件中共 %2 条）。");
// The question which member receives an imported AoYi list.
inline constexpr const char* ImportMemberCaption = QT_TRANSLATE_NOOP("Messages", "导入奥义");
inline constexpr const char* ImportMemberPrompt = QT_TRANSLATE_NOOP("Messages", "导入到：");
inline constexpr const char* NothingImportedMessage =
    QT_TRANSLATE_NOOP("Messages", "没有可导入的记录，存档未改动（文件中共 %1 条）。");
inline constexpr const char* ImportSkippedHeading = QT_TRANSLATE_NOOP("Messages", "以下记录未导入：");
// The record's place in the file, from 1, then its id when it has one, then why.
inline constexpr const char* ImportSkippedLine = QT_TRANSLATE_NOOP("Messages", "第 %1 条%2：%3");
inline constexpr const char* ImportSkippedId = QT_TRANSLATE_NOOP("Messages", "（编号 %1）");
// Stands for a value that the file does not hold.
inline constexpr const char* ImportValueMissing = QT_TRANSLATE_NOOP("Messages", "（缺失）");

// Text that is no integer where a number is needed.
inline constexpr const char* NotANumberMessage = QT_TRANSLATE_NOOP("Messages", "“%1”不是有效的整数。");

// A file named on the command line or dropped on the window that is no
// save file: its path.
inline constexpr const char* SaveFileMissingMessage = QT_TRANSLATE_NOOP("Messages", "找不到存档文件：%1");
inline constexpr const char* SaveFileIsFolderMessage =
    QT_TRANSLATE_NOOP("Messages", "%1 是文件夹，不是存档文件。");

// Why a thumbnail cannot be shown, after its path.
inline constexpr const char* ThumbnailMissingReason = QT_TRANSLATE_NOOP("Messages", "文件不存在。");
inline constexpr const char* ThumbnailNoPictureReason = QT_TRANSLATE_NOOP("Messages", "该文件不是图片。");
inline constexpr const char* ThumbnailUnreadableReason = QT_TRANSLATE_NOOP("Messages", "无法读取该文件。");

// A save whose body cannot be rebuilt: why, from RebuildFaultTextOf.
inline constexpr const char* RebuildFailureMessage = QT_TRANSLATE_NOOP("Messages", "存档数据读取错误：%1");

} // namespace ui
