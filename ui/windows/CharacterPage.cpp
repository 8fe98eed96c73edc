// The character page: one party member's name, attributes and party flags.
// Every box writes through into the member's RoleData or name at once.
#include "ui/windows/MainForm.h"

#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"
#include "ui/widgets/ExitWatcher.h"
#include "ui/widgets/InputLimit.h"

#include "refdata/BuiltinTables.h"
#include "refdata/Conversion.h"
#include "savefile/FieldRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <cstddef>
#include <stdexcept>

namespace ui {

using savefile::RoleData;

const std::vector<TForm1::CharacterField>& TForm1::characterFields()
{
    using Kind = CharacterField::Kind;
    // What the boxes take is the format core's rule of each field.
    constexpr int Digits = savefile::RoleNumberMaxDigits;
    // clang-format off
    static const std::vector<CharacterField> fields = {
        // kind, edit box, check box, name, label, caption, caption at, place, typing limit, digits only, offset
        {Kind::Name, &TForm1::Edit1, nullptr, "Edit1", "Label2", QT_TRANSLATE_NOOP("ui::TForm1", "姓名"),
         {42, 64}, {72, 61, 89, 20}, savefile::RoleNameMaxChars, false, 0},
        {Kind::Number, &TForm1::Edit2, nullptr, "Edit2", "Label3", QT_TRANSLATE_NOOP("ui::TForm1", "等级"),
         {172, 64}, {200, 61, 65, 20}, savefile::LevelMaxChars, false, offsetof(RoleData, Level)},
        {Kind::Number, &TForm1::Edit20, nullptr, "Edit20", "Label21", QT_TRANSLATE_NOOP("ui::TForm1", "经验"),
         {282, 64}, {312, 61, 73, 20}, Digits, true, offsetof(RoleData, Exp)},
        {Kind::Number, &TForm1::Edit3, nullptr, "Edit3", "Label4", QT_TRANSLATE_NOOP("ui::TForm1", "生命"),
         {40, 92}, {72, 88, 89, 20}, Digits, true, offsetof(RoleData, HP)},
        {Kind::Number, &TForm1::Edit4, nullptr, "Edit4", "Label5", QT_TRANSLATE_NOOP("ui::TForm1", "/"),
         {166, 92}, {178, 87, 89, 20}, Digits, true, offsetof(RoleData, MaxHP)},
        {Kind::Number, &TForm1::Edit5, nullptr, "Edit5", "Label6", QT_TRANSLATE_NOOP("ui::TForm1", "真元"),
         {40, 116}, {72, 112, 89, 20}, Digits, true, offsetof(RoleData, MP)},
        {Kind::Number, &TForm1::Edit6, nullptr, "Edit6", "Label7", QT_TRANSLATE_NOOP("ui::TForm1", "/"),
         {166, 116}, {176, 112, 89, 20}, Digits, true, offsetof(RoleData, MaxMP)},
        {Kind::Number, &TForm1::Edit7, nullptr, "Edit7", "Label8", QT_TRANSLATE_NOOP("ui::TForm1", "内息"),
         {40, 140}, {72, 136, 89, 20}, Digits, true, offsetof(RoleData, AP)},
        {Kind::Number, &TForm1::Edit8, nullptr, "Edit8", "Label9", QT_TRANSLATE_NOOP("ui::TForm1", "/"),
         {166, 140}, {176, 136, 89, 20}, Digits, true, offsetof(RoleData, MaxAP)},
        {Kind::Number, &TForm1::Edit9, nullptr, "Edit9", "Label10", QT_TRANSLATE_NOOP("ui::TForm1", "武肌"),
         {40, 180}, {72, 176, 73, 20}, Digits, true, offsetof(RoleData, WuJi)},
        {Kind::Number, &TForm1::Edit10, nullptr, "Edit10", "Label11", QT_TRANSLATE_NOOP("ui::TForm1", "灵慧"),
         {160, 180}, {192, 176, 73, 20}, Digits, true, offsetof(RoleData, LingHui)},
        {Kind::Number, &TForm1::Edit11, nullptr, "Edit11", "Label12", QT_TRANSLATE_NOOP("ui::TForm1", "体魄"),
         {280, 180}, {312, 176, 73, 20}, Digits, true, offsetof(RoleData, TiPo)},
        {Kind::Number, &TForm1::Edit12, nullptr, "Edit12", "Label13", QT_TRANSLATE_NOOP("ui::TForm1", "气脉"),
         {40, 212}, {72, 208, 73, 20}, Digits, true, offsetof(RoleData, QiMai)},
        {Kind::Number, &TForm1::Edit13, nullptr, "Edit13", "Label14", QT_TRANSLATE_NOOP("ui::TForm1", "灵敏"),
         {160, 212}, {192, 208, 73, 20}, Digits, true, offsetof(RoleData, LingMin)},
        {Kind::Number, &TForm1::Edit14, nullptr, "Edit14", "Label15", QT_TRANSLATE_NOOP("ui::TForm1", "格挡"),
         {280, 212}, {312, 208, 73, 20}, Digits, true, offsetof(RoleData, GeDang)},
        {Kind::Number, &TForm1::Edit15, nullptr, "Edit15", "Label16", QT_TRANSLATE_NOOP("ui::TForm1", "机运"),
         {40, 244}, {72, 240, 73, 20}, Digits, true, offsetof(RoleData, JiYun)},
        {Kind::Number, &TForm1::Edit16, nullptr, "Edit16", "Label17", QT_TRANSLATE_NOOP("ui::TForm1", "闪击"),
         {160, 244}, {192, 240, 73, 20}, Digits, true, offsetof(RoleData, ShanJi)},
        {Kind::Number, &TForm1::Edit17, nullptr, "Edit17", "Label18", QT_TRANSLATE_NOOP("ui::TForm1", "意念"),
         {280, 244}, {312, 240, 73, 20}, Digits, true, offsetof(RoleData, YiNian)},
        {Kind::Number, &TForm1::Edit18, nullptr, "Edit18", "Label19", QT_TRANSLATE_NOOP("ui::TForm1", "七轮等级"),
         {72, 280}, {126, 276, 73, 20}, Digits, true, offsetof(RoleData, QLunLevel)},
        {Kind::Number, &TForm1::Edit19, nullptr, "Edit19", "Label20", QT_TRANSLATE_NOOP("ui::TForm1", "七轮经验"),
         {208, 280}, {262, 276, 73, 20}, Digits, true, offsetof(RoleData, QLunExp)},
        {Kind::Flag, nullptr, &TForm1::CheckBox1, "CheckBox1", nullptr, QT_TRANSLATE_NOOP("ui::TForm1", "已加入队伍"),
         {}, {288, 96, 89, 25}, 0, false, offsetof(RoleData, isJoin)},
        {Kind::Flag, nullptr, &TForm1::CheckBox2, "CheckBox2", nullptr, QT_TRANSLATE_NOOP("ui::TForm1", "是否参战"),
         {}, {288, 128, 113, 17}, 0, false, offsetof(RoleData, isFight)},
    };
    // clang-format on
    return fields;
}

const TForm1::CharacterField& TForm1::characterField(QCheckBox* TForm1::*check)
{
    for (const CharacterField& field : characterFields()) {
        if (field.check == check)
            return field;
    }
    throw std::logic_error("no such field of the character page");
}

void TForm1::connectCharacterPage()
{
    // A pick by the user refills the page; selecting in code does not.
    connect(ComboBox1, &QComboBox::activated, this, guarded(&TForm1::ComboBox1Change));
    connect(Edit1, &QLineEdit::textChanged, this, guarded(&TForm1::Edit1Change));
    ExitWatcher::watch(Edit1, guarded(&TForm1::Edit1Exit));
    for (const CharacterField& field : characterFields()) {
        if (field.kind != CharacterField::Kind::Number)
            continue;
        QLineEdit* edit = this->*field.edit;
        connect(edit, &QLineEdit::textChanged, this,
                [this, &field] { m_errors.run(this, [&] { RoleEditChange(field); }); });
        ExitWatcher::watch(edit, [this, edit] { m_errors.run(this, [&] { RoleEditExit(edit); }); });
    }
    // The flags follow every change of state, also one made in code.
    connect(CheckBox1, &QCheckBox::toggled, this, guarded(&TForm1::CheckBox1Click));
    connect(CheckBox2, &QCheckBox::toggled, this, guarded(&TForm1::CheckBox2Click));
}

void TForm1::fillMemberSelectors()
{
    QStringList entries;
    for (int member = 0; member < savefile::PartySize; ++member)
        entries << m_editor.memberEntryText(member);
    ComboBox1->clear();
    ComboBox1->addItems(entries);
    fillAoYiMemberSelector(entries);
    ComboBox1->setCurrentIndex(0);
}

int TForm1::shownMember() const
{
    const int member = ComboBox1->currentIndex();
    if (!document() || member < 0 || member >= savefile::PartySize)
        return -1;
    return member;
}

void TForm1::roleChanged(int member)
{
    // Both member selectors name the member as it is named now.
    const QString entry = m_editor.memberEntryText(member);
    for (QComboBox* members : {ComboBox1, ComboBox2}) {
        if (member < members->count() && members->itemText(member) != entry)
            members->setItemText(member, entry);
    }
    if (!m_writingFromPage && member == shownMember())
        ComboBox1Change();
}

void TForm1::ComboBox1Change()
{
    const int member = shownMember();
    if (member < 0)
        return;
    m_editor.endEditSession();
    // The boxes show what the document holds and write nothing back while
    // they do: values of 2^31 and more are shown unsigned, which the signed
    // conversion of a typed number would refuse.
    const QScopedValueRollback<bool> populating(RolePagePopulating, true);
    for (const CharacterField& field : characterFields()) {
        switch (field.kind) {
        case CharacterField::Kind::Name:
            showText(this->*field.edit, fromUtf8(document()->RoleNames[member]));
            break;
        case CharacterField::Kind::Number:
            showText(this->*field.edit, QString::number(m_editor.roleField(member, field.offset)));
            break;
        case CharacterField::Kind::Flag:
            (this->*field.check)->setChecked(m_editor.roleFlag(member, field.offset) == 1);
            break;
        }
    }
}

void TForm1::Edit1Change()
{
    const int member = shownMember();
    if (!SaveLoaded || RolePagePopulating || Edit1->text().isEmpty() || member < 0)
        return;
    const QScopedValueRollback<bool> writing(m_writingFromPage, true);
    m_editor.setRoleName(member, toUtf8(Edit1->text()));
}

void TForm1::Edit1Exit()
{
    m_editor.endEditSession();
    if (Edit1->text().isEmpty())
        warnAndReturnFocus(Edit1, translated(EmptyRoleNameMessage));
    else if (Edit1->text().size() < 2)
        warnAndReturnFocus(Edit1, translated(ShortRoleNameMessage));
}

void TForm1::RoleEditChange(const CharacterField& field)
{
    const int member = shownMember();
    const QLineEdit* edit = this->*field.edit;
    if (!SaveLoaded || RolePagePopulating || edit->text().isEmpty() || member < 0)
        return;
    // A negative number is stored as its 32-bit pattern.
    const std::int32_t value = refdata::StrToInt(toUtf8(edit->text()));
    const QScopedValueRollback<bool> writing(m_writingFromPage, true);
    m_editor.setRoleField(member, field.offset, static_cast<std::uint32_t>(value));
}

void TForm1::RoleEditExit(QLineEdit* edit)
{
    m_editor.endEditSession();
    if (SaveLoaded && edit->text().isEmpty())
        warnAndReturnFocus(edit, translated(EmptyValueMessage));
}

void TForm1::CheckBox1Click()
{
    RoleFlagClick(characterField(&TForm1::CheckBox1));
}

void TForm1::CheckBox2Click()
{
    RoleFlagClick(characterField(&TForm1::CheckBox2));
}

void TForm1::RoleFlagClick(const CharacterField& field)
{
    const int member = shownMember();
    if (RolePagePopulating || !SaveLoaded || member < 0)
        return;
    const QScopedValueRollback<bool> writing(m_writingFromPage, true);
    m_editor.setRoleFlag(member, field.offset, (this->*field.check)->isChecked() ? 1 : 0);
}

} // namespace ui
