// The AoYi page: one member's AoYi list and the rename, delete and add
// commands. Rename and add go through the AoYi editor dialog, whose OK
// writes back through renameAoYi() and addAoYi().
#include "MainForm.h"

#include "AddItem.h"
#include "Controls.h"
#include "QtConversions.h"
#include "ReportList.h"
#include "SkillEdit.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>

namespace ui {

namespace {

QStringList aoYiCells(std::uint32_t id, const QString& skillName, const QString& name)
{
    return {QString::number(id), skillName, name};
}

} // namespace

void TForm1::createAoYiPage()
{
    QWidget* page = TabSheet4;
    makeLabel(page, "Label22", "人物", 121, 19);
    ComboBox2 = makeDropDown(page, "ComboBox2", {151, 16, 170, 20});

    ListView2 = new ReportList(page);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setGeometry(20, 42, 405, 223);
    ListView2->setColumns({{QStringLiteral("编号"), 50},
                           {QStringLiteral("奥义名称"), 160},
                           {QStringLiteral("自定义名称"), 160}});
    ListView2->setGridLines(true);

    Button9 = makeButton(page, "Button9", "编辑奥义", {20, 280, 125, 33});
    Button7 = makeButton(page, "Button7", "删除奥义", {160, 280, 125, 33});
    Button8 = makeButton(page, "Button8", "添加奥义", {300, 280, 125, 33});
    for (QPushButton* button : {Button9, Button7, Button8})
        button->setEnabled(false);

    // A pick by the user refills the list; selecting in code does not.
    connect(ComboBox2, &QComboBox::activated, this, guarded(&TForm1::ComboBox2Change));
    connect(ListView2, &ReportList::rowSelectionChanged, this, guarded(&TForm1::ListView2SelectItem));
    connect(ListView2, &ReportList::listClicked, this, guarded(&TForm1::ListView2Click));
    connect(ListView2, &ReportList::listDoubleClicked, this, guarded(&TForm1::ListView2DblClick));
    connect(Button9, &QPushButton::clicked, this, guarded(&TForm1::Button9Click));
    connect(Button7, &QPushButton::clicked, this, guarded(&TForm1::Button7Click));
    connect(Button8, &QPushButton::clicked, this, guarded(&TForm1::Button8Click));
}

void TForm1::fillAoYiMemberSelector(const QStringList& entries)
{
    ComboBox2->clear();
    ComboBox2->addItems(entries);
    ComboBox2->setCurrentIndex(0);
}

void TForm1::fillAoYiPage()
{
    if (Form3 != nullptr)
        Form3->documentReplaced();
    ComboBox2Change();
}

void TForm1::enableAoYiAdd()
{
    Button8->setEnabled(true);
}

void TForm1::ComboBox2Change()
{
    const int member = ComboBox2->currentIndex();
    if (!m_document || member < 0 || member >= savefile::PartySize)
        return;
    const auto& heads = m_document->AoYiHeads[member];
    const auto& names = m_document->AoYiNames[member];

    QVector<QStringList> rows;
    std::vector<std::size_t> recordOfRow;
    for (std::size_t record = 0; record < heads.size(); ++record) {
        const std::uint32_t id = heads[record].ID;
        if (const refdata::TableEntry* skill = skillIndex().findForRecordId(id)) {
            rows.append(aoYiCells(id, fromUtf8(skill->Name), fromUtf8(names[record])));
            recordOfRow.push_back(record);
        }
    }
    // The map is in place before the list reports its reset.
    m_aoYiMember = member;
    m_aoYiRecordOfRow = std::move(recordOfRow);
    ListView2->setRows(std::move(rows));
}

void TForm1::ListView2SelectItem()
{
    Button7->setEnabled(true);
    Button9->setEnabled(true);
}

void TForm1::ListView2Click()
{
    if (ListView2->selectedCount() == 0) {
        Button7->setEnabled(false);
        Button9->setEnabled(false);
    }
}

void TForm1::ListView2DblClick()
{
    if (ListView2->selectedCount() == 1)
        Button9Click();
}

void TForm1::Button9Click()
{
    if (ListView2->selectedCount() != 1 || Form3 == nullptr)
        return;
    const int row = ListView2->selectedRow();
    Form3->openForRename(m_aoYiMember, m_aoYiRecordOfRow[static_cast<std::size_t>(row)]);
}

void TForm1::Button8Click()
{
    if (Form3 != nullptr && m_aoYiMember >= 0)
        Form3->openForAdd(m_aoYiMember);
}

void TForm1::Button7Click()
{
    // Whatever the item editor shows is dropped, also when nothing is
    // deleted.
    if (Form2 != nullptr)
        Form2->hide();
    const int row = ListView2->selectedRow();
    if (row < 0 || !m_document)
        return;

    const int member = m_aoYiMember;
    const auto position = static_cast<std::size_t>(row);
    const std::size_t record = m_aoYiRecordOfRow[position];
    auto& heads = m_document->AoYiHeads[member];
    auto& names = m_document->AoYiNames[member];
    heads.erase(heads.begin() + static_cast<std::ptrdiff_t>(record));
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(record));
    // The rows after it show records that have moved down one place.
    m_aoYiRecordOfRow.erase(m_aoYiRecordOfRow.begin() + row);
    for (std::size_t later = position; later < m_aoYiRecordOfRow.size(); ++later)
        --m_aoYiRecordOfRow[later];
    if (Form3 != nullptr)
        Form3->aoYiRemoved(member, record);

    ListView2->removeRow(row);
    Button7->setEnabled(false);
    Button9->setEnabled(false);
}

void TForm1::renameAoYi(int member, std::size_t record, const QString& name)
{
    if (!m_document || member < 0 || member >= savefile::PartySize ||
        record >= m_document->AoYiHeads[member].size())
        return;
    std::string& stored = m_document->AoYiNames[member][record];
    // A name shown and left as it was keeps its own bytes, also where they
    // are no valid UTF-8 and the text shown is not exactly them.
    if (fromUtf8(stored) != name)
        stored = toUtf8(name);
    m_document->AoYiHeads[member][record].bNameSize = static_cast<std::uint8_t>(stored.size());

    if (member != m_aoYiMember)
        return;
    const auto row = std::find(m_aoYiRecordOfRow.cbegin(), m_aoYiRecordOfRow.cend(), record);
    if (row != m_aoYiRecordOfRow.cend())
        ListView2->setCell(static_cast<int>(row - m_aoYiRecordOfRow.cbegin()), 2, fromUtf8(stored));
}

bool TForm1::memberHasAoYi(int member, std::int32_t id) const
{
    if (!m_document || member < 0 || member >= savefile::PartySize)
        return false;
    const auto wanted = static_cast<std::uint32_t>(id);
    const auto& heads = m_document->AoYiHeads[member];
    return std::any_of(heads.cbegin(), heads.cend(),
                       [wanted](const savefile::AoYiHeadData& head) { return head.ID == wanted; });
}

void TForm1::addAoYi(int member, std::int32_t id, const QString& skillName, const QString& name)
{
    if (!m_document || member < 0 || member >= savefile::PartySize)
        return;
    const std::string bytes = toUtf8(name);
    savefile::AoYiHeadData head = savefile::NewAoYiFromTemplate();
    head.ID = static_cast<std::uint32_t>(id);
    head.bNameSize = static_cast<std::uint8_t>(bytes.size());
    m_document->AoYiHeads[member].push_back(head);
    m_document->AoYiNames[member].push_back(bytes);

    // The list shows the record as a refill would: a negative table id
    // matches no record, so that record has no row.
    if (member != m_aoYiMember || skillIndex().findForRecordId(head.ID) == nullptr)
        return;
    m_aoYiRecordOfRow.push_back(m_document->AoYiHeads[member].size() - 1);
    ListView2->appendRow(aoYiCells(head.ID, skillName, name));
}

} // namespace ui
