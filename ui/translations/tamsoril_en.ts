<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Messages</name>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>物品编辑</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>奥义编辑</source>
        <translation>AoYi</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>打开存档失败！</source>
        <translation>The save could not be loaded!</translation>
    </message>
    <message>
        <source>该文件不是本编辑器能够读取的存档，无法载入！</source>
        <translation>This file is no save this editor can read; it was not loaded!</translation>
    </message>
    <message>
        <source>保存存档失败！</source>
        <translation>The save could not be saved!</translation>
    </message>
    <message>
        <source>保存完成！</source>
        <translation>Saved!</translation>
    </message>
    <message>
        <source>保存存档失败！写入的文件读回后与应写入的内容不符，原存档未被改动。</source>
        <translation>The save could not be saved! The written file did not read back as what was written; the old save is unchanged.</translation>
    </message>
    <message>
        <source>无法备份原存档，存档未保存！
备份文件：%1
%2</source>
        <translation>The old save could not be backed up, so it was not saved!
Backup file: %1
%2</translation>
    </message>
    <message>
        <source>存档文件在载入后已被其他程序修改，仍要覆盖吗？</source>
        <translation>Another program has changed the save file since it was loaded. Overwrite it anyway?</translation>
    </message>
    <message>
        <source>存档已修改，是否保存？</source>
        <translation>The save has been changed. Save it?</translation>
    </message>
    <message>
        <source>一次只能载入一个存档：载入 %1（共 %2 个文件）。</source>
        <translation>Only one save can be loaded at a time: loading %1 (of %2 files).</translation>
    </message>
    <message>
        <source>尚未载入存档</source>
        <translation>No save loaded</translation>
    </message>
    <message>
        <source>无缩略图</source>
        <translation>No picture</translation>
    </message>
    <message>
        <source>无法载入缩略图 %1：%2</source>
        <translation>The picture %1 cannot be shown: %2</translation>
    </message>
    <message>
        <source>请填入数值！</source>
        <translation>Please enter a number!</translation>
    </message>
    <message>
        <source>请输入角色名！</source>
        <translation>Please enter a name!</translation>
    </message>
    <message>
        <source>角色名至少两个字！请修改</source>
        <translation>A name has at least two characters! Please change it</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>物品名称</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>魂槽</source>
        <translation>Slots</translation>
    </message>
    <message>
        <source>强化级别</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>强化加成</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>(未知物品)</source>
        <translation>(unknown item)</translation>
    </message>
    <message>
        <source>无法编辑未知物品！<byte value="xd"/><byte value="xd"/>请到作者网站 %1 下载最新版本的编辑器。</source>
        <translation>An unknown item cannot be edited!<byte value="xd"/><byte value="xd"/>Please get the newest editor from the maker&apos;s site %1.</translation>
    </message>
    <message>
        <source>(无)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>请填写物品数量！</source>
        <translation>Please enter the count!</translation>
    </message>
    <message>
        <source>奥义名称</source>
        <translation>AoYi</translation>
    </message>
    <message>
        <source>自定义名称</source>
        <translation>Custom name</translation>
    </message>
    <message>
        <source>请输入奥义名称！</source>
        <translation>Please enter a custom name!</translation>
    </message>
    <message>
        <source>同一角色的奥义不允许重复添加！</source>
        <translation>A member cannot have the same AoYi twice!</translation>
    </message>
    <message>
        <source>奥义名称过长！</source>
        <translation>The custom name is too long!</translation>
    </message>
    <message>
        <source>存档数据读取错误：%1</source>
        <translation>The save&apos;s data cannot be read: %1</translation>
    </message>
    <message>
        <source>“%1”不是有效的整数。</source>
        <translation>&quot;%1&quot; is no valid whole number.</translation>
    </message>
    <message>
        <source>找不到存档文件：%1</source>
        <translation>There is no save file: %1</translation>
    </message>
    <message>
        <source>%1 是文件夹，不是存档文件。</source>
        <translation>%1 is a folder, not a save file.</translation>
    </message>
    <message>
        <source>文件不存在。</source>
        <translation>there is no such file.</translation>
    </message>
    <message>
        <source>该文件不是图片。</source>
        <translation>the file is no picture.</translation>
    </message>
    <message>
        <source>无法读取该文件。</source>
        <translation>the file cannot be read.</translation>
    </message>
    <message>
        <source>已导出 %1 条记录到 %2。</source>
        <translation>Exported %1 records to %2.</translation>
    </message>
    <message>
        <source>无法写入文件：%1</source>
        <translation>The file cannot be written: %1</translation>
    </message>
    <message>
        <source>无法读取导入文件：%1</source>
        <translation>The file to import cannot be read: %1</translation>
    </message>
    <message>
        <source>无法导入 %1：%2
存档未改动。</source>
        <translation>%1 cannot be imported: %2
The save is unchanged.</translation>
    </message>
    <message>
        <source>该文件是奥义的导出文件，不是物品的导出文件。</source>
        <translation>the file holds AoYi, not items.</translation>
    </message>
    <message>
        <source>该文件是物品的导出文件，不是奥义的导出文件。</source>
        <translation>the file holds items, not AoYi.</translation>
    </message>
    <message>
        <source>已导入 %1 条记录（文件中共 %2 条）。</source>
        <translation>Imported %1 records (of %2 in the file).</translation>
    </message>
    <message>
        <source>没有可导入的记录，存档未改动（文件中共 %1 条）。</source>
        <translation>Nothing could be imported; the save is unchanged (%1 records in the file).</translation>
    </message>
    <message>
        <source>以下记录未导入：</source>
        <translation>Not imported:</translation>
    </message>
    <message>
        <source>第 %1 条%2：%3</source>
        <translation>Record %1%2: %3</translation>
    </message>
    <message>
        <source>（编号 %1）</source>
        <translation> (ID %1)</translation>
    </message>
    <message>
        <source>（缺失）</source>
        <translation>(missing)</translation>
    </message>
    <message>
        <source>修改记录</source>
        <translation>Edit history</translation>
    </message>
    <message>
        <source>载入时的存档</source>
        <translation>The save as loaded</translation>
    </message>
    <message>
        <source>恢复备份</source>
        <translation>Restore backup</translation>
    </message>
    <message>
        <source>选择要恢复的备份。它会作为当前存档载入，保存存档后才会替换原存档。</source>
        <translation>Choose the backup to restore. It is loaded as the save; it replaces the save file only when you save.</translation>
    </message>
    <message>
        <source>备份时间</source>
        <translation>Made</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>%1 还没有备份。</source>
        <translation>%1 has no backups yet.</translation>
    </message>
    <message>
        <source>已载入备份 %1。
保存存档后，它才会替换 %2。</source>
        <translation>The backup %1 is loaded.
It replaces %2 when you save.</translation>
    </message>
    <message>
        <source>原存档已备份为 %1</source>
        <translation>The old save was backed up as %1</translation>
    </message>
    <message>
        <source>重新启动 Tamsoril 后，界面语言将改为 %1。</source>
        <translation>The interface will be in %1 from the next start of Tamsoril.</translation>
    </message>
    <message>
        <source>关于 Tamsoril</source>
        <translation>About Tamsoril</translation>
    </message>
    <message>
        <source>Tamsoril %1
存档编辑器

制作：%2
%3

Qt %4</source>
        <translation>Tamsoril %1
Save editor

Made by %2
%3

Qt %4</translation>
    </message>
    <message>
        <source>修改金钱</source>
        <translation>Change gold</translation>
    </message>
    <message>
        <source>修改姓名：%1</source>
        <translation>Change name: %1</translation>
    </message>
    <message>
        <source>修改属性：%1</source>
        <translation>Change attribute: %1</translation>
    </message>
    <message>
        <source>修改队伍状态：%1</source>
        <translation>Change party status: %1</translation>
    </message>
    <message>
        <source>添加物品：编号 %1</source>
        <translation>Add item: ID %1</translation>
    </message>
    <message>
        <source>修改物品：编号 %1</source>
        <translation>Change item: ID %1</translation>
    </message>
    <message>
        <source>删除物品：编号 %1</source>
        <translation>Delete item: ID %1</translation>
    </message>
    <message>
        <source>添加奥义：%1（%2）</source>
        <translation>Add AoYi: %1 (%2)</translation>
    </message>
    <message>
        <source>修改奥义名称：%1（%2）</source>
        <translation>Rename AoYi: %1 (%2)</translation>
    </message>
    <message>
        <source>删除奥义：%1（%2）</source>
        <translation>Delete AoYi: %1 (%2)</translation>
    </message>
    <message>
        <source>参考表：%1</source>
        <translation>Tables: %1</translation>
    </message>
    <message>
        <source>参考表：未找到</source>
        <translation>Tables: none found</translation>
    </message>
    <message>
        <source>找不到游戏的参考表（GameData 文件夹），物品、奥义和地点只显示编号。
已查找：
%1

可用“文件 ▸ 选择游戏目录…”指定游戏目录。</source>
        <translation>The game&apos;s tables (a GameData folder) were not found: items, AoYi and locations show their IDs only.
Looked in:
%1

Use &quot;File ▸ Choose game folder…&quot; to name the game folder.</translation>
    </message>
    <message>
        <source>（缺少 %1）</source>
        <translation> (missing %1)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>选择游戏目录</source>
        <translation>Choose the game folder</translation>
    </message>
    <message>
        <source>%1 中没有完整的 GameData 文件夹（缺少 %2），未更换参考表。</source>
        <translation>%1 holds no complete GameData folder (missing %2); the tables were not changed.</translation>
    </message>
    <message>
        <source>已读取 %1 中的参考表。</source>
        <translation>The tables in %1 have been read.</translation>
    </message>
    <message>
        <source>导入物品：%1 条</source>
        <translation>Import items: %1</translation>
    </message>
    <message>
        <source>导入奥义：%1 条（%2）</source>
        <translation>Import AoYi: %1 (%2)</translation>
    </message>
    <message>
        <source>(未强化)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>系统无法打开文件管理器来显示存档所在的文件夹：
%1</source>
        <translation>The system has no file manager to show the save&apos;s folder in:
%1</translation>
    </message>
    <message>
        <source>添加和编辑物品与奥义需要游戏的参考表：请用“文件 ▸ 选择游戏目录…”指定游戏目录。</source>
        <translation>Adding and editing items and AoYi needs the game&apos;s tables: use &quot;File ▸ Choose game folder…&quot; to name the game folder.</translation>
    </message>
    <message>
        <source>(未知奥义)</source>
        <translation>(unknown AoYi)</translation>
    </message>
    <message>
        <source>已为 %2 导入 %1 条记录（文件中共 %3 条）。</source>
        <translation>Imported %1 records for %2 (of %3 in the file).</translation>
    </message>
    <message>
        <source>没有可为 %1 导入的记录，存档未改动（文件中共 %2 条）。</source>
        <translation>Nothing to import for %1; the save is unchanged (%2 records in the file).</translation>
    </message>
    <message>
        <source>导入奥义</source>
        <translation>Import AoYi</translation>
    </message>
    <message>
        <source>导入到：</source>
        <translation>Import to:</translation>
    </message>
    <message>
        <source>编辑游戏的存档文件（*.sav）。</source>
        <translation>Edits the save files (*.sav) of the game.</translation>
    </message>
    <message>
        <source>界面语言：zh_CN、zh_TW 或 en（默认：上次选择的语言，否则为系统的语言）。</source>
        <translation>The interface language: zh_CN, zh_TW or en (default: the one chosen before, else the system&apos;s).</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>language</translation>
    </message>
    <message>
        <source>启动时载入的存档文件。</source>
        <translation>The save file to load at start.</translation>
    </message>
    <message>
        <source>角色名不能有控制字符、零宽字符、双向控制符等不可见的字符，也不能只由组合附加符号组成！请修改</source>
        <translation>A name takes no invisible characters such as control characters, zero-width characters or direction controls, nor combining marks alone! Please change it</translation>
    </message>
    <message>
        <source>奥义名称不能有控制字符、零宽字符、双向控制符等不可见的字符，也不能只由组合附加符号组成！</source>
        <translation>A custom name takes no invisible characters such as control characters, zero-width characters or direction controls, nor combining marks alone!</translation>
    </message>
    <message>
        <source>另一个保存仍在写入存档所在的文件夹，存档未保存，请稍后再试。</source>
        <translation>Another save is still writing in the save&apos;s folder, so the save was not saved. Please try again later.</translation>
    </message>
    <message>
        <source>不能导出到 %1：它就是当前载入的存档。
未写入任何文件。</source>
        <translation>Cannot export to %1: it is the loaded save.
No file was written.</translation>
    </message>
    <message>
        <source>不能导出到 %1：它是正在使用的参考表文件。
未写入任何文件。</source>
        <translation>Cannot export to %1: it is a table file in use.
No file was written.</translation>
    </message>
    <message>
        <source>%1 不是导出文件。仍要用导出的记录覆盖它吗？</source>
        <translation>%1 is not an export file. Overwrite it with the exported records anyway?</translation>
    </message>
    <message>
        <source>比较存档</source>
        <translation>Compare saves</translation>
    </message>
    <message>
        <source>%2 与当前载入的 %1 相比：</source>
        <translation>%2 compared with the loaded %1:</translation>
    </message>
    <message>
        <source>恢复所选备份会带来这些变化：</source>
        <translation>Restoring the backup selected would change this:</translation>
    </message>
    <message>
        <source>无法读取此备份：%1</source>
        <translation>This backup cannot be read: %1</translation>
    </message>
    <message>
        <source>其他程序作出的修改：</source>
        <translation>What the other program changed:</translation>
    </message>
    <message>
        <source>磁盘上的文件现在无法读取：%1</source>
        <translation>The file on disk cannot be read now: %1</translation>
    </message>
    <message>
        <source>覆盖(&amp;O)</source>
        <translation>&amp;Overwrite</translation>
    </message>
    <message>
        <source>载入磁盘上的版本(&amp;L)</source>
        <translation>&amp;Load the version on disk</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>删除物品：%1 条</source>
        <translation>Delete items: %1</translation>
    </message>
    <message>
        <source>叠加物品：编号 %1</source>
        <translation>Add to stack: ID %1</translation>
    </message>
    <message>
        <source>回满：%1</source>
        <translation>Refill: %1</translation>
    </message>
    <message>
        <source>全员回满</source>
        <translation>Refill everyone</translation>
    </message>
    <message>
        <source>道具已存在，是否把数量加到已有的一格？</source>
        <translation>The item is there already. Add the count to its row?</translation>
    </message>
    <message>
        <source>已有 %1 个，再加 %2 个会超过数量上限 %3，未添加。</source>
        <translation>%1 held and %2 more would pass the largest count, %3; nothing was added.</translation>
    </message>
    <message>
        <source>存档缩略图</source>
        <translation>Picture of the save</translation>
    </message>
    <message>
        <source>物品</source>
        <translation>items</translation>
    </message>
    <message>
        <source>奥义</source>
        <translation>AoYi</translation>
    </message>
    <message>
        <source>存档列表</source>
        <translation>Saves</translation>
    </message>
    <message>
        <source>缩略图</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>存档地点</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>存档日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>金钱</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>文件时间</source>
        <translation>File time</translation>
    </message>
    <message>
        <source>备份</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>（最新）</source>
        <translation> (newest)</translation>
    </message>
    <message>
        <source>双击存档或按 Enter 键载入。列出的文件夹：
%1</source>
        <translation>Double-click a save or press Enter to load it. Folders listed:
%1</translation>
    </message>
    <message>
        <source>载入</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>没有可列出的存档：请先载入一个存档，或用“文件 ▸ 选择游戏目录…”指定游戏目录。</source>
        <translation>No saves to list: load a save first, or use &quot;File ▸ Choose game folder…&quot; to name the game folder.</translation>
    </message>
    <message>
        <source>恢复备份：%1</source>
        <translation>Restore backup: %1</translation>
    </message>
</context>
<context>
    <name>ui::AoYiPage</name>
    <message>
        <source>人物</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>编辑奥义</source>
        <translation>Edit AoYi</translation>
    </message>
    <message>
        <source>删除奥义</source>
        <translation>Delete AoYi</translation>
    </message>
    <message>
        <source>添加奥义</source>
        <translation>Add AoYi</translation>
    </message>
    <message>
        <source>奥义列表</source>
        <translation>AoYi list</translation>
    </message>
</context>
<context>
    <name>ui::AppearanceMenu</name>
    <message>
        <source>外观(&amp;D)</source>
        <translation>&amp;Display</translation>
    </message>
    <message>
        <source>跟随系统(&amp;S)</source>
        <translation>Follow the &amp;system</translation>
    </message>
    <message>
        <source>浅色(&amp;L)</source>
        <translation>&amp;Light</translation>
    </message>
    <message>
        <source>深色(&amp;D)</source>
        <translation>&amp;Dark</translation>
    </message>
</context>
<context>
    <name>ui::CharacterPage</name>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>人物</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>回满</source>
        <translation>Refill</translation>
    </message>
</context>
<context>
    <name>ui::CheckWindow</name>
    <message>
        <source>检查存档</source>
        <translation>Check save</translation>
    </message>
    <message>
        <source>转到(&amp;G)</source>
        <translation>&amp;Go to</translation>
    </message>
    <message>
        <source>重新检查(&amp;R)</source>
        <translation>&amp;Recheck</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>未发现可疑的数值。</source>
        <translation>No suspicious values.</translation>
    </message>
    <message>
        <source>发现 %1 处可疑的数值。双击一项即可转到该处。</source>
        <translation>%1 suspicious values. Double-click one to go to it.</translation>
    </message>
</context>
<context>
    <name>ui::ItemSearchBar</name>
    <message>
        <source>编号或名称</source>
        <translation>ID or name</translation>
    </message>
    <message>
        <source>搜索物品</source>
        <translation>Search items</translation>
    </message>
    <message>
        <source>物品种类</source>
        <translation>Item kind</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>装备</source>
        <translation>Equipment</translation>
    </message>
    <message>
        <source>道具</source>
        <translation>Goods</translation>
    </message>
    <message>
        <source>魂石</source>
        <translation>Souls</translation>
    </message>
    <message>
        <source>清除搜索</source>
        <translation>Clear search</translation>
    </message>
</context>
<context>
    <name>ui::ItemsPage</name>
    <message>
        <source>编辑物品</source>
        <translation>Edit item</translation>
    </message>
    <message>
        <source>删除物品</source>
        <translation>Delete item</translation>
    </message>
    <message>
        <source>添加物品</source>
        <translation>Add item</translation>
    </message>
    <message>
        <source>物品列表</source>
        <translation>Item list</translation>
    </message>
</context>
<context>
    <name>ui::MainMenu</name>
    <message>
        <source>撤销(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>重做(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>载入存档(&amp;O)…</source>
        <translation>&amp;Load save…</translation>
    </message>
    <message>
        <source>保存存档(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>最近的存档(&amp;R)</source>
        <translation>&amp;Recent saves</translation>
    </message>
    <message>
        <source>打开存档所在文件夹(&amp;D)</source>
        <translation>Open save&apos;s fol&amp;der</translation>
    </message>
    <message>
        <source>恢复备份(&amp;B)…</source>
        <translation>Restore &amp;backup…</translation>
    </message>
    <message>
        <source>选择游戏目录(&amp;G)…</source>
        <translation>Choose &amp;game folder…</translation>
    </message>
    <message>
        <source>导出(&amp;E)</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>物品(&amp;I)…</source>
        <translation>&amp;Items…</translation>
    </message>
    <message>
        <source>当前人物的奥义(&amp;A)…</source>
        <translation>&amp;AoYi of the member shown…</translation>
    </message>
    <message>
        <source>导入(&amp;M)</source>
        <translation>I&amp;mport</translation>
    </message>
    <message>
        <source>奥义(&amp;A)…</source>
        <translation>&amp;AoYi…</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>修改记录(&amp;H)…</source>
        <translation>Edit &amp;history…</translation>
    </message>
    <message>
        <source>语言(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于 Tamsoril(&amp;A)</source>
        <translation>&amp;About Tamsoril</translation>
    </message>
    <message>
        <source>(无)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>比较存档(&amp;C)…</source>
        <translation>&amp;Compare saves…</translation>
    </message>
    <message>
        <source>全员回满(&amp;F)</source>
        <translation>Re&amp;fill everyone</translation>
    </message>
    <message>
        <source>金钱最大(&amp;M)</source>
        <translation>&amp;Max gold</translation>
    </message>
    <message>
        <source>检查存档(&amp;C)…</source>
        <translation>&amp;Check save…</translation>
    </message>
    <message>
        <source>存档列表(&amp;L)…</source>
        <translation>Save &amp;list…</translation>
    </message>
</context>
<context>
    <name>ui::PageTabs</name>
    <message>
        <source> 存档信息 </source>
        <translation> Save info </translation>
    </message>
    <message>
        <source> 人物属性 </source>
        <translation> Party </translation>
    </message>
    <message>
        <source> 物品编辑 </source>
        <translation> Items </translation>
    </message>
    <message>
        <source> 奥义编辑 </source>
        <translation> AoYi </translation>
    </message>
</context>
<context>
    <name>ui::QtPlatformDialogs</name>
    <message>
        <source>JSON 文件 (*.json)</source>
        <translation>JSON files (*.json)</translation>
    </message>
    <message>
        <source>存档文件 (*.sav)</source>
        <translation>Save files (*.sav)</translation>
    </message>
</context>
<context>
    <name>ui::SaveInfoPage</name>
    <message>
        <source>存档地点</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>存档日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>金钱</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>金钱最大</source>
        <translation>Max gold</translation>
    </message>
</context>
<context>
    <name>ui::TForm1</name>
    <message>
        <source>存档操作</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>载入存档</source>
        <translation>Load save</translation>
    </message>
    <message>
        <source>保存存档</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>ui::TForm2</name>
    <message>
        <source>基本属性</source>
        <translation>Basics</translation>
    </message>
    <message>
        <source>物品名称</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>物品数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>装备属性</source>
        <translation>Equipment</translation>
    </message>
    <message>
        <source>魂槽</source>
        <translation>Slots</translation>
    </message>
    <message>
        <source>附魂一</source>
        <translation>Soul 1</translation>
    </message>
    <message>
        <source>附魂二</source>
        <translation>Soul 2</translation>
    </message>
    <message>
        <source>附魂三</source>
        <translation>Soul 3</translation>
    </message>
    <message>
        <source>强化级别</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>强化加成</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ui::TForm3</name>
    <message>
        <source>奥义编辑</source>
        <translation>AoYi</translation>
    </message>
    <message>
        <source>奥义</source>
        <translation>AoYi</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Custom
name</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
