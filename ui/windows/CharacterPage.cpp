// The character page: one party member's name, attributes and party flags.
// Every box writes through into the member's RoleData or name at once.
#include "ui/windows/MainForm.h"

#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"
#include "ui/widgets/ExitWatcher.h"
#include "ui/widgets/InputLimit.h"

#include "refdata/BuiltinTables.h"
#include "refdata/Conversion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <cstddef>

namespace ui {

using savefile::RoleData;

std::vector<TForm1::RoleField> TForm1::roleFields() const
{
    // In the order in which the page is filled.
    return {
        {Edit2, offsetof(RoleData, Level)},      {Edit3, offsetof(RoleData, HP)},
        {Edit4, offsetof(RoleData, MaxHP)},      {Edit5, offsetof(RoleData, MP)},
        {Edit6, offsetof(RoleData, MaxMP)},      {Edit7, offsetof(RoleData, AP)},
        {Edit8, offsetof(RoleData, MaxAP)},      {Edit9, offsetof(RoleData, WuJi)},
        {Edit10, offsetof(RoleData, LingHui)},   {Edit11, offsetof(RoleData, TiPo)},
        {Edit12, offsetof(RoleData, QiMai)},     {Edit13, offsetof(RoleData, LingMin)},
        {Edit14, offsetof(RoleData, GeDang)},    {Edit15, offsetof(RoleData, JiYun)},
        {Edit16, offsetof(RoleData, ShanJi)},    {Edit17, offsetof(RoleData, YiNian)},
        {Edit18, offsetof(RoleData, QLunLevel)}, {Edit19, offsetof(RoleData, QLunExp)},
        {Edit20, offsetof(RoleData, Exp)},
    };
}

void TForm1::connectCharacterPage()
{
    // A pick by the user refills the page; selecting in code does not.
    connect(ComboBox1, &QComboBox::activated, this, guarded(&TForm1::ComboBox1Change));
    connect(Edit1, &QLineEdit::textChanged, this, guarded(&TForm1::Edit1Change));
    ExitWatcher::watch(Edit1, guarded(&TForm1::Edit1Exit));
    for (const RoleField& field : roleFields()) {
        connect(field.edit, &QLineEdit::textChanged, this,
                [this, field] { m_errors.run(this, [&] { RoleEditChange(field); }); });
        ExitWatcher::watch(field.edit,
                           [this, edit = field.edit] { m_errors.run(this, [&] { RoleEditExit(edit); }); });
    }
    // The flags follow every change of state, also one made in code.
    connect(CheckBox1, &QCheckBox::toggled, this, guarded(&TForm1::CheckBox1Click));
    connect(CheckBox2, &QCheckBox::toggled, this, guarded(&TForm1::CheckBox2Click));
}

void TForm1::fillMemberSelectors()
{
    QStringList entries;
    for (int member = 0; member < savefile::PartySize; ++member)
        entries << fromUtf8(refdata::RoleLabels[member]) + fromUtf8(document()->RoleNames[member]) +
                       QStringLiteral(")");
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
    if (!m_writingFromPage && member == shownMember())
        ComboBox1Change();
}

void TForm1::ComboBox1Change()
{
    const int member = shownMember();
    if (member < 0)
        return;
    m_editor.endEditSession();
    const RoleData& role = document()->Roles[member];
    // The boxes show what the document holds and write nothing back while
    // they do: values of 2^31 and more are shown unsigned, which the signed
    // conversion of a typed number would refuse.
    const QScopedValueRollback<bool> populating(RolePagePopulating, true);
    showText(Edit1, fromUtf8(document()->RoleNames[member]));
    for (const RoleField& field : roleFields())
        showText(field.edit, QString::number(m_editor.roleField(member, field.offset)));
    CheckBox1->setChecked(role.isJoin == 1);
    CheckBox2->setChecked(role.isFight == 1);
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
        warnAndReturnFocus(Edit1, QString::fromUtf8(EmptyRoleNameMessage));
    else if (Edit1->text().size() < 2)
        warnAndReturnFocus(Edit1, QString::fromUtf8(ShortRoleNameMessage));
}

void TForm1::RoleEditChange(const RoleField& field)
{
    const int member = shownMember();
    if (!SaveLoaded || RolePagePopulating || field.edit->text().isEmpty() || member < 0)
        return;
    // A negative number is stored as its 32-bit pattern.
    const std::int32_t value = refdata::StrToInt(toUtf8(field.edit->text()));
    const QScopedValueRollback<bool> writing(m_writingFromPage, true);
    m_editor.setRoleField(member, field.offset, static_cast<std::uint32_t>(value));
}

void TForm1::RoleEditExit(QLineEdit* edit)
{
    m_editor.endEditSession();
    if (SaveLoaded && edit->text().isEmpty())
        warnAndReturnFocus(edit, QString::fromUtf8(EmptyValueMessage));
}

void TForm1::CheckBox1Click()
{
    const int member = shownMember();
    if (RolePagePopulating || !SaveLoaded || member < 0)
        return;
    const QScopedValueRollback<bool> writing(m_writingFromPage, true);
    m_editor.setRoleFlag(member, offsetof(RoleData, isJoin), CheckBox1->isChecked() ? 1 : 0);
}

void TForm1::CheckBox2Click()
{
    const int member = shownMember();
    if (RolePagePopulating || !SaveLoaded || member < 0)
        return;
    const QScopedValueRollback<bool> writing(m_writingFromPage, true);
    m_editor.setRoleFlag(member, offsetof(RoleData, isFight), CheckBox2->isChecked() ? 1 : 0);
}

} // namespace ui
