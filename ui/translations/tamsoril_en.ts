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
        <source>原存档无法读取。</source>
        <translation>The old save cannot be read.</translation>
    </message>
    <message>
        <source>该名称已被一个文件夹或其他不是文件的项目占用。</source>
        <translation>A folder or something else that is no file has that name.</translation>
    </message>
    <message>
        <source>无法在存档所在的文件夹中创建备份文件。</source>
        <translation>No backup file can be created in the save&apos;s folder.</translation>
    </message>
    <message>
        <source>磁盘未能写入备份文件的全部内容。</source>
        <translation>The disk did not take the whole backup file.</translation>
    </message>
    <message>
        <source>备份文件读回后与原存档不一致。</source>
        <translation>The backup file did not read back equal to the old save.</translation>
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
        <source>道具已存在，不可重复添加！<byte value="xd"/>
只有装备允许重复添加！</source>
        <translation>The item is there already and cannot be added again!<byte value="xd"/>
Only equipment can be added more than once!</translation>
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
        <source>存档各部分的位置不符。</source>
        <translation>its parts are out of place.</translation>
    </message>
    <message>
        <source>存档数据不完整。</source>
        <translation>it is incomplete.</translation>
    </message>
    <message>
        <source>角色名过长。</source>
        <translation>a name is too long.</translation>
    </message>
    <message>
        <source>找不到角色数据。</source>
        <translation>no party members found.</translation>
    </message>
    <message>
        <source>角色数据多于五个。</source>
        <translation>more than five party members.</translation>
    </message>
    <message>
        <source>角色数据相互重叠。</source>
        <translation>party members overlap.</translation>
    </message>
    <message>
        <source>找不到物品数据。</source>
        <translation>no inventory found.</translation>
    </message>
    <message>
        <source>物品数据的位置不符。</source>
        <translation>the inventory is out of place.</translation>
    </message>
    <message>
        <source>物品数量无效。</source>
        <translation>the number of items is invalid.</translation>
    </message>
    <message>
        <source>物品过多。</source>
        <translation>too many items.</translation>
    </message>
    <message>
        <source>找不到奥义数据。</source>
        <translation>no AoYi lists found.</translation>
    </message>
    <message>
        <source>奥义名称与奥义数据不符。</source>
        <translation>the custom names do not match the AoYi records.</translation>
    </message>
    <message>
        <source>奥义名称过长。</source>
        <translation>a custom name is too long.</translation>
    </message>
    <message>
        <source>找不到参考表文件：%1</source>
        <translation>A table is missing: %1</translation>
    </message>
    <message>
        <source>无法读取参考表文件：%1</source>
        <translation>A table cannot be read: %1</translation>
    </message>
    <message>
        <source>参考表文件 %1 的第 %2 行是空行。</source>
        <translation>Line %2 of the table %1 is empty.</translation>
    </message>
    <message>
        <source>参考表文件 %1 的第 %2 行：“%3”不是有效的编号。</source>
        <translation>Line %2 of the table %1: &quot;%3&quot; is no valid ID.</translation>
    </message>
    <message>
        <source>参考表文件 %1 的第 %2 行只有 %3 项，应有 %4 项。</source>
        <translation>Line %2 of the table %1 has %3 fields of %4.</translation>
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
        <source>该文件比存档的文件头还短：它不是游戏的存档，或已被截断。</source>
        <translation>The file is shorter than a save&apos;s header: it is no save of the game, or it has been cut short.</translation>
    </message>
    <message>
        <source>存档中压缩的数据已损坏，或该文件不是游戏的存档。</source>
        <translation>The compressed data of the save is damaged, or the file is no save of the game.</translation>
    </message>
    <message>
        <source>磁盘未能写入存档的全部内容，原存档未被改动。</source>
        <translation>The disk did not take the whole save; the old save is unchanged.</translation>
    </message>
    <message>
        <source>内存不足，或存档解压后过大。</source>
        <translation>Out of memory, or the save is too large when unpacked.</translation>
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
        <source>不是有效的 JSON 文本（在第 %1 个字节处出错）。</source>
        <translation>it is no valid JSON (error at byte %1).</translation>
    </message>
    <message>
        <source>JSON 的最外层不是对象。</source>
        <translation>the JSON is not an object.</translation>
    </message>
    <message>
        <source>“format”为 %1，应为 &quot;tamsoril-items&quot; 或 &quot;tamsoril-aoyi&quot;。</source>
        <translation>&quot;format&quot; is %1, not &quot;tamsoril-items&quot; or &quot;tamsoril-aoyi&quot;.</translation>
    </message>
    <message>
        <source>“version”为 %1，本程序只读取版本 1。</source>
        <translation>&quot;version&quot; is %1; this program reads version 1 only.</translation>
    </message>
    <message>
        <source>缺少记录列表“%1”，或它不是数组。</source>
        <translation>the list &quot;%1&quot; is missing or not a list.</translation>
    </message>
    <message>
        <source>“member”为 %1，应为 1 到 5 的人物编号。</source>
        <translation>&quot;member&quot; is %1, not a member 1 to 5.</translation>
    </message>
    <message>
        <source>记录不是 JSON 对象。</source>
        <translation>the record is no JSON object.</translation>
    </message>
    <message>
        <source>缺少编号“id”，或它不是 0 到 4294967295 的整数。</source>
        <translation>&quot;id&quot; is missing or not a whole number 0 to 4294967295.</translation>
    </message>
    <message>
        <source>数量“count”缺失，或不是 0 到 999999999 的整数。</source>
        <translation>&quot;count&quot; is missing or not a whole number 0 to 999999999.</translation>
    </message>
    <message>
        <source>魂槽“soulSlots”不是 0 到 3。</source>
        <translation>&quot;soulSlots&quot; is not 0 to 3.</translation>
    </message>
    <message>
        <source>附魂“souls”不是至多三个编号的数组。</source>
        <translation>&quot;souls&quot; is not a list of at most three IDs.</translation>
    </message>
    <message>
        <source>附魂不是魂类物品（编号 2001 到 2499）。</source>
        <translation>a soul is no soul item (IDs 2001 to 2499).</translation>
    </message>
    <message>
        <source>魂槽之外的槽位有附魂。</source>
        <translation>a slot above the soul slots holds a soul.</translation>
    </message>
    <message>
        <source>强化级别“grade”不是 0 到 6。</source>
        <translation>&quot;grade&quot; is not 0 to 6.</translation>
    </message>
    <message>
        <source>强化加成“bonus”不是 0 到 2147483647 的整数。</source>
        <translation>&quot;bonus&quot; is not a whole number 0 to 2147483647.</translation>
    </message>
    <message>
        <source>道具已存在，不可重复添加！只有装备允许重复添加！</source>
        <translation>the item is there already! Only equipment can be added more than once!</translation>
    </message>
    <message>
        <source>缺少名称“name”，或它不是文本。</source>
        <translation>&quot;name&quot; is missing or no text.</translation>
    </message>
    <message>
        <source>奥义名称过长（至多 7 个字）！</source>
        <translation>the custom name is too long (7 characters at most)!</translation>
    </message>
    <message>
        <source>奥义名称只能是汉字等非 ASCII 字符（或参考表中该奥义的名称）。</source>
        <translation>a custom name takes no ASCII characters (but for the AoYi&apos;s name in the table).</translation>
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
        <source>文件有 %1 字节，导入文件至多 64 MiB。</source>
        <translation>The file has %1 bytes; an import file may have at most 64 MiB.</translation>
    </message>
    <message>
        <source>JSON 的数组和对象嵌套过深（在第 %1 个字节处超过 16 层）。</source>
        <translation>The JSON nests its arrays and objects too deep (more than 16 levels at byte %1).</translation>
    </message>
    <message>
        <source>文件中的数字 %1 超出范围。</source>
        <translation>The number %1 in the file is out of range.</translation>
    </message>
    <message>
        <source>参考表文件 %1 的第 %2 行不是有效的 UTF-8 文本。</source>
        <translation>Line %2 of the table file %1 is not valid UTF-8 text.</translation>
    </message>
    <message>
        <source>存档数据将超过 256 MiB，游戏和本程序都无法再读取，存档未保存。请删除一些物品或奥义。</source>
        <translation>The save&apos;s data would pass 256 MiB, which neither the game nor this program could read again; the save was not written. Delete some items or AoYi.</translation>
    </message>
    <message>
        <source>另一个保存仍在写入存档所在的文件夹，存档未保存，请稍后再试。</source>
        <translation>Another save is still writing in the save&apos;s folder, so the save was not saved. Please try again later.</translation>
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
</context>
<context>
    <name>ui::CharacterPage</name>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>等级</source>
        <translation>Lv</translation>
    </message>
    <message>
        <source>经验</source>
        <translation>XP</translation>
    </message>
    <message>
        <source>生命</source>
        <translation>HP</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>真元</source>
        <translation>MP</translation>
    </message>
    <message>
        <source>内息</source>
        <translation>AP</translation>
    </message>
    <message>
        <source>武肌</source>
        <translation>Str</translation>
    </message>
    <message>
        <source>灵慧</source>
        <translation>Wis</translation>
    </message>
    <message>
        <source>体魄</source>
        <translation>Con</translation>
    </message>
    <message>
        <source>气脉</source>
        <translation>Qi</translation>
    </message>
    <message>
        <source>灵敏</source>
        <translation>Agi</translation>
    </message>
    <message>
        <source>格挡</source>
        <translation>Blk</translation>
    </message>
    <message>
        <source>机运</source>
        <translation>Luck</translation>
    </message>
    <message>
        <source>闪击</source>
        <translation>Crit</translation>
    </message>
    <message>
        <source>意念</source>
        <translation>Will</translation>
    </message>
    <message>
        <source>七轮等级</source>
        <translation>Wheel Lv</translation>
    </message>
    <message>
        <source>七轮经验</source>
        <translation>Wheel XP</translation>
    </message>
    <message>
        <source>已加入队伍</source>
        <translation>In party</translation>
    </message>
    <message>
        <source>是否参战</source>
        <translation>Fights</translation>
    </message>
    <message>
        <source>人物</source>
        <translation>Member</translation>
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
        <source>选择游戏目录(&amp;G)…</source>
        <translation>Choose &amp;game folder…</translation>
    </message>
    <message>
        <source>奥义(&amp;A)…</source>
        <translation>&amp;AoYi…</translation>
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
