<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>Messages</name>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>物品编辑</source>
        <translation>物品編輯</translation>
    </message>
    <message>
        <source>奥义编辑</source>
        <translation>奧義編輯</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>未知錯誤</translation>
    </message>
    <message>
        <source>打开存档失败！</source>
        <translation>開啟存檔失敗！</translation>
    </message>
    <message>
        <source>该文件不是本编辑器能够读取的存档，无法载入！</source>
        <translation>此檔案不是本編輯器能讀取的存檔，無法載入！</translation>
    </message>
    <message>
        <source>保存存档失败！</source>
        <translation>儲存存檔失敗！</translation>
    </message>
    <message>
        <source>保存完成！</source>
        <translation>儲存完成！</translation>
    </message>
    <message>
        <source>保存存档失败！写入的文件读回后与应写入的内容不符，原存档未被改动。</source>
        <translation>儲存存檔失敗！寫入的檔案讀回後與應寫入的內容不符，原存檔未被更動。</translation>
    </message>
    <message>
        <source>无法备份原存档，存档未保存！
备份文件：%1
%2</source>
        <translation>無法備份原存檔，存檔未儲存！
備份檔案：%1
%2</translation>
    </message>
    <message>
        <source>存档文件在载入后已被其他程序修改，仍要覆盖吗？</source>
        <translation>存檔檔案在載入後已被其他程式修改，仍要覆寫嗎？</translation>
    </message>
    <message>
        <source>存档已修改，是否保存？</source>
        <translation>存檔已修改，是否儲存？</translation>
    </message>
    <message>
        <source>一次只能载入一个存档：载入 %1（共 %2 个文件）。</source>
        <translation>一次只能載入一個存檔：載入 %1（共 %2 個檔案）。</translation>
    </message>
    <message>
        <source>尚未载入存档</source>
        <translation>尚未載入存檔</translation>
    </message>
    <message>
        <source>无缩略图</source>
        <translation>無縮圖</translation>
    </message>
    <message>
        <source>无法载入缩略图 %1：%2</source>
        <translation>無法載入縮圖 %1：%2</translation>
    </message>
    <message>
        <source>请填入数值！</source>
        <translation>請填入數值！</translation>
    </message>
    <message>
        <source>请输入角色名！</source>
        <translation>請輸入角色名稱！</translation>
    </message>
    <message>
        <source>角色名至少两个字！请修改</source>
        <translation>角色名稱至少兩個字！請修改</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>編號</translation>
    </message>
    <message>
        <source>物品名称</source>
        <translation>物品名稱</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>數量</translation>
    </message>
    <message>
        <source>魂槽</source>
        <translation>魂槽</translation>
    </message>
    <message>
        <source>强化级别</source>
        <translation>強化等級</translation>
    </message>
    <message>
        <source>强化加成</source>
        <translation>強化加成</translation>
    </message>
    <message>
        <source>(未知物品)</source>
        <translation>(未知物品)</translation>
    </message>
    <message>
        <source>无法编辑未知物品！<byte value="xd"/><byte value="xd"/>请到作者网站 %1 下载最新版本的编辑器。</source>
        <translation>無法編輯未知物品！<byte value="xd"/><byte value="xd"/>請到作者網站 %1 下載最新版本的編輯器。</translation>
    </message>
    <message>
        <source>(无)</source>
        <translation>(無)</translation>
    </message>
    <message>
        <source>请填写物品数量！</source>
        <translation>請填寫物品數量！</translation>
    </message>
    <message>
        <source>奥义名称</source>
        <translation>奧義名稱</translation>
    </message>
    <message>
        <source>自定义名称</source>
        <translation>自訂名稱</translation>
    </message>
    <message>
        <source>请输入奥义名称！</source>
        <translation>請輸入奧義名稱！</translation>
    </message>
    <message>
        <source>同一角色的奥义不允许重复添加！</source>
        <translation>同一角色的奧義不允許重複新增！</translation>
    </message>
    <message>
        <source>奥义名称过长！</source>
        <translation>奧義名稱過長！</translation>
    </message>
    <message>
        <source>存档数据读取错误：%1</source>
        <translation>存檔資料讀取錯誤：%1</translation>
    </message>
    <message>
        <source>“%1”不是有效的整数。</source>
        <translation>「%1」不是有效的整數。</translation>
    </message>
    <message>
        <source>找不到存档文件：%1</source>
        <translation>找不到存檔檔案：%1</translation>
    </message>
    <message>
        <source>%1 是文件夹，不是存档文件。</source>
        <translation>%1 是資料夾，不是存檔檔案。</translation>
    </message>
    <message>
        <source>文件不存在。</source>
        <translation>檔案不存在。</translation>
    </message>
    <message>
        <source>该文件不是图片。</source>
        <translation>此檔案不是圖片。</translation>
    </message>
    <message>
        <source>无法读取该文件。</source>
        <translation>無法讀取此檔案。</translation>
    </message>
    <message>
        <source>已导出 %1 条记录到 %2。</source>
        <translation>已匯出 %1 筆記錄到 %2。</translation>
    </message>
    <message>
        <source>无法写入文件：%1</source>
        <translation>無法寫入檔案：%1</translation>
    </message>
    <message>
        <source>无法读取导入文件：%1</source>
        <translation>無法讀取匯入檔案：%1</translation>
    </message>
    <message>
        <source>无法导入 %1：%2
存档未改动。</source>
        <translation>無法匯入 %1：%2
存檔未更動。</translation>
    </message>
    <message>
        <source>该文件是奥义的导出文件，不是物品的导出文件。</source>
        <translation>此檔案是奧義的匯出檔案，不是物品的匯出檔案。</translation>
    </message>
    <message>
        <source>该文件是物品的导出文件，不是奥义的导出文件。</source>
        <translation>此檔案是物品的匯出檔案，不是奧義的匯出檔案。</translation>
    </message>
    <message>
        <source>已导入 %1 条记录（文件中共 %2 条）。</source>
        <translation>已匯入 %1 筆記錄（檔案中共 %2 筆）。</translation>
    </message>
    <message>
        <source>没有可导入的记录，存档未改动（文件中共 %1 条）。</source>
        <translation>沒有可匯入的記錄，存檔未更動（檔案中共 %1 筆）。</translation>
    </message>
    <message>
        <source>以下记录未导入：</source>
        <translation>以下記錄未匯入：</translation>
    </message>
    <message>
        <source>第 %1 条%2：%3</source>
        <translation>第 %1 筆%2：%3</translation>
    </message>
    <message>
        <source>（编号 %1）</source>
        <translation>（編號 %1）</translation>
    </message>
    <message>
        <source>（缺失）</source>
        <translation>（缺失）</translation>
    </message>
    <message>
        <source>修改记录</source>
        <translation>修改記錄</translation>
    </message>
    <message>
        <source>载入时的存档</source>
        <translation>載入時的存檔</translation>
    </message>
    <message>
        <source>恢复备份</source>
        <translation>還原備份</translation>
    </message>
    <message>
        <source>选择要恢复的备份。它会作为当前存档载入，保存存档后才会替换原存档。</source>
        <translation>選擇要還原的備份。它會作為目前的存檔載入，儲存存檔後才會取代原存檔。</translation>
    </message>
    <message>
        <source>备份时间</source>
        <translation>備份時間</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>還原</translation>
    </message>
    <message>
        <source>%1 还没有备份。</source>
        <translation>%1 還沒有備份。</translation>
    </message>
    <message>
        <source>已载入备份 %1。
保存存档后，它才会替换 %2。</source>
        <translation>已載入備份 %1。
儲存存檔後，它才會取代 %2。</translation>
    </message>
    <message>
        <source>原存档已备份为 %1</source>
        <translation>原存檔已備份為 %1</translation>
    </message>
    <message>
        <source>重新启动 Tamsoril 后，界面语言将改为 %1。</source>
        <translation>重新啟動 Tamsoril 後，介面語言將改為 %1。</translation>
    </message>
    <message>
        <source>关于 Tamsoril</source>
        <translation>關於 Tamsoril</translation>
    </message>
    <message>
        <source>Tamsoril %1
存档编辑器

制作：%2
%3

Qt %4</source>
        <translation>Tamsoril %1
存檔編輯器

製作：%2
%3

Qt %4</translation>
    </message>
    <message>
        <source>修改金钱</source>
        <translation>修改金錢</translation>
    </message>
    <message>
        <source>修改姓名：%1</source>
        <translation>修改姓名：%1</translation>
    </message>
    <message>
        <source>修改属性：%1</source>
        <translation>修改屬性：%1</translation>
    </message>
    <message>
        <source>修改队伍状态：%1</source>
        <translation>修改隊伍狀態：%1</translation>
    </message>
    <message>
        <source>添加物品：编号 %1</source>
        <translation>新增物品：編號 %1</translation>
    </message>
    <message>
        <source>修改物品：编号 %1</source>
        <translation>修改物品：編號 %1</translation>
    </message>
    <message>
        <source>删除物品：编号 %1</source>
        <translation>刪除物品：編號 %1</translation>
    </message>
    <message>
        <source>添加奥义：%1（%2）</source>
        <translation>新增奧義：%1（%2）</translation>
    </message>
    <message>
        <source>修改奥义名称：%1（%2）</source>
        <translation>修改奧義名稱：%1（%2）</translation>
    </message>
    <message>
        <source>删除奥义：%1（%2）</source>
        <translation>刪除奧義：%1（%2）</translation>
    </message>
    <message>
        <source>参考表：%1</source>
        <translation>參考表：%1</translation>
    </message>
    <message>
        <source>参考表：未找到</source>
        <translation>參考表：未找到</translation>
    </message>
    <message>
        <source>找不到游戏的参考表（GameData 文件夹），物品、奥义和地点只显示编号。
已查找：
%1

可用“文件 ▸ 选择游戏目录…”指定游戏目录。</source>
        <translation>找不到遊戲的參考表（GameData 資料夾），物品、奧義和地點只顯示編號。
已尋找：
%1

可用「檔案 ▸ 選擇遊戲目錄…」指定遊戲目錄。</translation>
    </message>
    <message>
        <source>（缺少 %1）</source>
        <translation>（缺少 %1）</translation>
    </message>
    <message>
        <source>、</source>
        <translation>、</translation>
    </message>
    <message>
        <source>选择游戏目录</source>
        <translation>選擇遊戲目錄</translation>
    </message>
    <message>
        <source>%1 中没有完整的 GameData 文件夹（缺少 %2），未更换参考表。</source>
        <translation>%1 中沒有完整的 GameData 資料夾（缺少 %2），未更換參考表。</translation>
    </message>
    <message>
        <source>已读取 %1 中的参考表。</source>
        <translation>已讀取 %1 中的參考表。</translation>
    </message>
    <message>
        <source>导入物品：%1 条</source>
        <translation>匯入物品：%1 筆</translation>
    </message>
    <message>
        <source>导入奥义：%1 条（%2）</source>
        <translation>匯入奧義：%1 筆（%2）</translation>
    </message>
    <message>
        <source>(未强化)</source>
        <translation>(未強化)</translation>
    </message>
    <message>
        <source>系统无法打开文件管理器来显示存档所在的文件夹：
%1</source>
        <translation>系統無法開啟檔案總管來顯示存檔所在的資料夾：
%1</translation>
    </message>
    <message>
        <source>添加和编辑物品与奥义需要游戏的参考表：请用“文件 ▸ 选择游戏目录…”指定游戏目录。</source>
        <translation>新增和編輯物品與奧義需要遊戲的參考表：請用「檔案 ▸ 選擇遊戲目錄…」指定遊戲目錄。</translation>
    </message>
    <message>
        <source>(未知奥义)</source>
        <translation>(未知奧義)</translation>
    </message>
    <message>
        <source>已为 %2 导入 %1 条记录（文件中共 %3 条）。</source>
        <translation>已為 %2 匯入 %1 筆記錄（檔案中共 %3 筆）。</translation>
    </message>
    <message>
        <source>没有可为 %1 导入的记录，存档未改动（文件中共 %2 条）。</source>
        <translation>沒有可為 %1 匯入的記錄，存檔未變更（檔案中共 %2 筆）。</translation>
    </message>
    <message>
        <source>导入奥义</source>
        <translation>匯入奧義</translation>
    </message>
    <message>
        <source>导入到：</source>
        <translation>匯入到：</translation>
    </message>
    <message>
        <source>编辑游戏的存档文件（*.sav）。</source>
        <translation>編輯遊戲的存檔檔案（*.sav）。</translation>
    </message>
    <message>
        <source>界面语言：zh_CN、zh_TW 或 en（默认：上次选择的语言，否则为系统的语言）。</source>
        <translation>介面語言：zh_CN、zh_TW 或 en（預設：上次選擇的語言，否則為系統的語言）。</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>启动时载入的存档文件。</source>
        <translation>啟動時載入的存檔檔案。</translation>
    </message>
    <message>
        <source>角色名不能有控制字符、零宽字符、双向控制符等不可见的字符，也不能只由组合附加符号组成！请修改</source>
        <translation>角色名稱不能有控制字元、零寬字元、雙向控制字元等不可見的字元，也不能只由組合附加符號組成！請修改</translation>
    </message>
    <message>
        <source>奥义名称不能有控制字符、零宽字符、双向控制符等不可见的字符，也不能只由组合附加符号组成！</source>
        <translation>奧義名稱不能有控制字元、零寬字元、雙向控制字元等不可見的字元，也不能只由組合附加符號組成！</translation>
    </message>
    <message>
        <source>另一个保存仍在写入存档所在的文件夹，存档未保存，请稍后再试。</source>
        <translation>另一個儲存仍在寫入存檔所在的資料夾，存檔未儲存，請稍後再試。</translation>
    </message>
    <message>
        <source>不能导出到 %1：它就是当前载入的存档。
未写入任何文件。</source>
        <translation>不能匯出到 %1：它就是目前載入的存檔。
未寫入任何檔案。</translation>
    </message>
    <message>
        <source>不能导出到 %1：它是正在使用的参考表文件。
未写入任何文件。</source>
        <translation>不能匯出到 %1：它是正在使用的參考表檔案。
未寫入任何檔案。</translation>
    </message>
    <message>
        <source>%1 不是导出文件。仍要用导出的记录覆盖它吗？</source>
        <translation>%1 不是匯出檔案。仍要用匯出的記錄覆寫它嗎？</translation>
    </message>
    <message>
        <source>比较存档</source>
        <translation>比較存檔</translation>
    </message>
    <message>
        <source>%2 与当前载入的 %1 相比：</source>
        <translation>%2 與目前載入的 %1 相比：</translation>
    </message>
    <message>
        <source>恢复所选备份会带来这些变化：</source>
        <translation>還原所選備份會帶來這些變化：</translation>
    </message>
    <message>
        <source>无法读取此备份：%1</source>
        <translation>無法讀取此備份：%1</translation>
    </message>
    <message>
        <source>其他程序作出的修改：</source>
        <translation>其他程式作出的修改：</translation>
    </message>
    <message>
        <source>磁盘上的文件现在无法读取：%1</source>
        <translation>磁碟上的檔案現在無法讀取：%1</translation>
    </message>
    <message>
        <source>覆盖(&amp;O)</source>
        <translation>覆寫(&amp;O)</translation>
    </message>
    <message>
        <source>载入磁盘上的版本(&amp;L)</source>
        <translation>載入磁碟上的版本(&amp;L)</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>删除物品：%1 条</source>
        <translation>刪除物品：%1 筆</translation>
    </message>
    <message>
        <source>叠加物品：编号 %1</source>
        <translation>疊加物品：編號 %1</translation>
    </message>
    <message>
        <source>回满：%1</source>
        <translation>回滿：%1</translation>
    </message>
    <message>
        <source>全员回满</source>
        <translation>全員回滿</translation>
    </message>
    <message>
        <source>道具已存在，是否把数量加到已有的一格？</source>
        <translation>道具已存在，是否把數量加到已有的一格？</translation>
    </message>
    <message>
        <source>已有 %1 个，再加 %2 个会超过数量上限 %3，未添加。</source>
        <translation>已有 %1 個，再加 %2 個會超過數量上限 %3，未新增。</translation>
    </message>
    <message>
        <source>存档缩略图</source>
        <translation>存檔縮圖</translation>
    </message>
    <message>
        <source>物品</source>
        <translation>物品</translation>
    </message>
    <message>
        <source>奥义</source>
        <translation>奧義</translation>
    </message>
    <message>
        <source>存档列表</source>
        <translation>存檔列表</translation>
    </message>
    <message>
        <source>缩略图</source>
        <translation>縮圖</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>檔案名稱</translation>
    </message>
    <message>
        <source>存档地点</source>
        <translation>存檔地點</translation>
    </message>
    <message>
        <source>存档日期</source>
        <translation>存檔日期</translation>
    </message>
    <message>
        <source>金钱</source>
        <translation>金錢</translation>
    </message>
    <message>
        <source>文件时间</source>
        <translation>檔案時間</translation>
    </message>
    <message>
        <source>备份</source>
        <translation>備份</translation>
    </message>
    <message>
        <source>（最新）</source>
        <translation>（最新）</translation>
    </message>
    <message>
        <source>双击存档或按 Enter 键载入。列出的文件夹：
%1</source>
        <translation>按兩下存檔或按 Enter 鍵載入。列出的資料夾：
%1</translation>
    </message>
    <message>
        <source>载入</source>
        <translation>載入</translation>
    </message>
    <message>
        <source>没有可列出的存档：请先载入一个存档，或用“文件 ▸ 选择游戏目录…”指定游戏目录。</source>
        <translation>沒有可列出的存檔：請先載入一個存檔，或用「檔案 ▸ 選擇遊戲目錄…」指定遊戲目錄。</translation>
    </message>
    <message>
        <source>恢复备份：%1</source>
        <translation>還原備份：%1</translation>
    </message>
</context>
<context>
    <name>ui::AoYiPage</name>
    <message>
        <source>人物</source>
        <translation>人物</translation>
    </message>
    <message>
        <source>编辑奥义</source>
        <translation>編輯奧義</translation>
    </message>
    <message>
        <source>删除奥义</source>
        <translation>刪除奧義</translation>
    </message>
    <message>
        <source>添加奥义</source>
        <translation>新增奧義</translation>
    </message>
    <message>
        <source>奥义列表</source>
        <translation>奧義列表</translation>
    </message>
</context>
<context>
    <name>ui::AppearanceMenu</name>
    <message>
        <source>外观(&amp;D)</source>
        <translation>外觀(&amp;D)</translation>
    </message>
    <message>
        <source>跟随系统(&amp;S)</source>
        <translation>跟隨系統(&amp;S)</translation>
    </message>
    <message>
        <source>浅色(&amp;L)</source>
        <translation>淺色(&amp;L)</translation>
    </message>
    <message>
        <source>深色(&amp;D)</source>
        <translation>深色(&amp;D)</translation>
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
        <translation>人物</translation>
    </message>
    <message>
        <source>回满</source>
        <translation>回滿</translation>
    </message>
</context>
<context>
    <name>ui::CheckWindow</name>
    <message>
        <source>检查存档</source>
        <translation>檢查存檔</translation>
    </message>
    <message>
        <source>转到(&amp;G)</source>
        <translation>轉到(&amp;G)</translation>
    </message>
    <message>
        <source>重新检查(&amp;R)</source>
        <translation>重新檢查(&amp;R)</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>未发现可疑的数值。</source>
        <translation>未發現可疑的數值。</translation>
    </message>
    <message>
        <source>发现 %1 处可疑的数值。双击一项即可转到该处。</source>
        <translation>發現 %1 處可疑的數值。按兩下一項即可轉到該處。</translation>
    </message>
</context>
<context>
    <name>ui::ItemSearchBar</name>
    <message>
        <source>编号或名称</source>
        <translation>編號或名稱</translation>
    </message>
    <message>
        <source>搜索物品</source>
        <translation>搜尋物品</translation>
    </message>
    <message>
        <source>物品种类</source>
        <translation>物品種類</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>装备</source>
        <translation>裝備</translation>
    </message>
    <message>
        <source>道具</source>
        <translation>道具</translation>
    </message>
    <message>
        <source>魂石</source>
        <translation>魂石</translation>
    </message>
    <message>
        <source>清除搜索</source>
        <translation>清除搜尋</translation>
    </message>
</context>
<context>
    <name>ui::ItemsPage</name>
    <message>
        <source>编辑物品</source>
        <translation>編輯物品</translation>
    </message>
    <message>
        <source>删除物品</source>
        <translation>刪除物品</translation>
    </message>
    <message>
        <source>添加物品</source>
        <translation>新增物品</translation>
    </message>
    <message>
        <source>物品列表</source>
        <translation>物品列表</translation>
    </message>
</context>
<context>
    <name>ui::MainMenu</name>
    <message>
        <source>撤销(&amp;U)</source>
        <translation>復原(&amp;U)</translation>
    </message>
    <message>
        <source>重做(&amp;R)</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>檔案(&amp;F)</translation>
    </message>
    <message>
        <source>载入存档(&amp;O)…</source>
        <translation>載入存檔(&amp;O)…</translation>
    </message>
    <message>
        <source>保存存档(&amp;S)</source>
        <translation>儲存存檔(&amp;S)</translation>
    </message>
    <message>
        <source>最近的存档(&amp;R)</source>
        <translation>最近的存檔(&amp;R)</translation>
    </message>
    <message>
        <source>打开存档所在文件夹(&amp;D)</source>
        <translation>開啟存檔所在資料夾(&amp;D)</translation>
    </message>
    <message>
        <source>恢复备份(&amp;B)…</source>
        <translation>還原備份(&amp;B)…</translation>
    </message>
    <message>
        <source>选择游戏目录(&amp;G)…</source>
        <translation>選擇遊戲目錄(&amp;G)…</translation>
    </message>
    <message>
        <source>导出(&amp;E)</source>
        <translation>匯出(&amp;E)</translation>
    </message>
    <message>
        <source>物品(&amp;I)…</source>
        <translation>物品(&amp;I)…</translation>
    </message>
    <message>
        <source>当前人物的奥义(&amp;A)…</source>
        <translation>目前人物的奧義(&amp;A)…</translation>
    </message>
    <message>
        <source>导入(&amp;M)</source>
        <translation>匯入(&amp;M)</translation>
    </message>
    <message>
        <source>奥义(&amp;A)…</source>
        <translation>奧義(&amp;A)…</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>結束(&amp;X)</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>編輯(&amp;E)</translation>
    </message>
    <message>
        <source>修改记录(&amp;H)…</source>
        <translation>修改記錄(&amp;H)…</translation>
    </message>
    <message>
        <source>语言(&amp;L)</source>
        <translation>語言(&amp;L)</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>說明(&amp;H)</translation>
    </message>
    <message>
        <source>关于 Tamsoril(&amp;A)</source>
        <translation>關於 Tamsoril(&amp;A)</translation>
    </message>
    <message>
        <source>(无)</source>
        <translation>(無)</translation>
    </message>
    <message>
        <source>比较存档(&amp;C)…</source>
        <translation>比較存檔(&amp;C)…</translation>
    </message>
    <message>
        <source>全员回满(&amp;F)</source>
        <translation>全員回滿(&amp;F)</translation>
    </message>
    <message>
        <source>金钱最大(&amp;M)</source>
        <translation>金錢最大(&amp;M)</translation>
    </message>
    <message>
        <source>检查存档(&amp;C)…</source>
        <translation>檢查存檔(&amp;C)…</translation>
    </message>
    <message>
        <source>存档列表(&amp;L)…</source>
        <translation>存檔列表(&amp;L)…</translation>
    </message>
</context>
<context>
    <name>ui::PageTabs</name>
    <message>
        <source> 存档信息 </source>
        <translation> 存檔資訊 </translation>
    </message>
    <message>
        <source> 人物属性 </source>
        <translation> 人物屬性 </translation>
    </message>
    <message>
        <source> 物品编辑 </source>
        <translation> 物品編輯 </translation>
    </message>
    <message>
        <source> 奥义编辑 </source>
        <translation> 奧義編輯 </translation>
    </message>
</context>
<context>
    <name>ui::QtPlatformDialogs</name>
    <message>
        <source>JSON 文件 (*.json)</source>
        <translation>JSON 檔案 (*.json)</translation>
    </message>
    <message>
        <source>存档文件 (*.sav)</source>
        <translation>存檔檔案 (*.sav)</translation>
    </message>
</context>
<context>
    <name>ui::SaveInfoPage</name>
    <message>
        <source>存档地点</source>
        <translation>存檔地點</translation>
    </message>
    <message>
        <source>存档日期</source>
        <translation>存檔日期</translation>
    </message>
    <message>
        <source>金钱</source>
        <translation>金錢</translation>
    </message>
    <message>
        <source>金钱最大</source>
        <translation>金錢最大</translation>
    </message>
</context>
<context>
    <name>ui::TForm1</name>
    <message>
        <source>存档操作</source>
        <translation>存檔操作</translation>
    </message>
    <message>
        <source>载入存档</source>
        <translation>載入存檔</translation>
    </message>
    <message>
        <source>保存存档</source>
        <translation>儲存存檔</translation>
    </message>
</context>
<context>
    <name>ui::TForm2</name>
    <message>
        <source>基本属性</source>
        <translation>基本屬性</translation>
    </message>
    <message>
        <source>物品名称</source>
        <translation>物品名稱</translation>
    </message>
    <message>
        <source>物品数量</source>
        <translation>物品數量</translation>
    </message>
    <message>
        <source>装备属性</source>
        <translation>裝備屬性</translation>
    </message>
    <message>
        <source>魂槽</source>
        <translation>魂槽</translation>
    </message>
    <message>
        <source>附魂一</source>
        <translation>附魂一</translation>
    </message>
    <message>
        <source>附魂二</source>
        <translation>附魂二</translation>
    </message>
    <message>
        <source>附魂三</source>
        <translation>附魂三</translation>
    </message>
    <message>
        <source>强化级别</source>
        <translation>強化等級</translation>
    </message>
    <message>
        <source>强化加成</source>
        <translation>強化加成</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ui::TForm3</name>
    <message>
        <source>奥义编辑</source>
        <translation>奧義編輯</translation>
    </message>
    <message>
        <source>奥义</source>
        <translation>奧義</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
