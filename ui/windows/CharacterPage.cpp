/*
 * Shows one party member's values in edit and check boxes and writes edits back through the
 * SaveEditor. A single static table of fields drives the building of the controls, their handlers,
 * the filling and the focusing. ComboBox1Change copies the document into the controls; the change
 * handlers copy a control into the document, whose roleChanged signal leads back to the page. Two
 * flags cut that circle: RolePagePopulating stops the handlers from writing during a fill, and
 * m_writingFromPage stops a refill during a write. No edit is written before documentShown has
 * been called.
 */
#include "ui/windows/CharacterPage.h"

#include "ui/document/SaveEditor.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/Growth.h"
#include "ui/widgets/ExitWatcher.h"
#include "ui/widgets/InputLimit.h"
#include "ui/widgets/Mnemonics.h"
#include "ui/widgets/NameKeyFilter.h"

#include "refdata/BuiltinTables.h"
#include "refdata/Conversion.h"
#include "savefile/FieldRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace ui {

using savefile::RoleData;

// Built on the first call and kept until the program ends. The handlers made in connectHandlers
// hold references to its rows, so the vector must not be changed or rebuilt afterwards.
const std::vector<CharacterPage::CharacterField>& CharacterPage::characterFields()
{
    using Kind = CharacterField::Kind;
    // clang-format off
    static const std::vector<CharacterField> fields = resolved({
        // kind, edit box, check box, name, label, field of RoleData, own caption, caption at, place
        {Kind::Name, &CharacterPage::Edit1, nullptr, "Edit1", "Label2", "", nullptr,
         {42, 64}, {72, 61, 89, 20}},
        {Kind::Number, &CharacterPage::Edit2, nullptr, "Edit2", "Label3", "Level", nullptr,
         {172, 64}, {200, 61, 65, 20}},
        {Kind::Number, &CharacterPage::Edit20, nullptr, "Edit20", "Label21", "Exp", nullptr,
         {282, 64}, {312, 61, 73, 20}},
        {Kind::Number, &CharacterPage::Edit3, nullptr, "Edit3", "Label4", "HP", nullptr,
         {40, 92}, {72, 88, 89, 20}},
        {Kind::Number, &CharacterPage::Edit4, nullptr, "Edit4", "Label5", "MaxHP", QT_TRANSLATE_NOOP("ui::CharacterPage", "/"),
         {166, 92}, {178, 87, 89, 20}},
        {Kind::Number, &CharacterPage::Edit5, nullptr, "Edit5", "Label6", "MP", nullptr,
         {40, 116}, {72, 112, 89, 20}},
        {Kind::Number, &CharacterPage::Edit6, nullptr, "Edit6", "Label7", "MaxMP", QT_TRANSLATE_NOOP("ui::CharacterPage", "/"),
         {166, 116}, {176, 112, 89, 20}},
        {Kind::Number, &CharacterPage::Edit7, nullptr, "Edit7", "Label8", "AP", nullptr,
         {40, 140}, {72, 136, 89, 20}},
        {Kind::Number, &CharacterPage::Edit8, nullptr, "Edit8", "Label9", "MaxAP", QT_TRANSLATE_NOOP("ui::CharacterPage", "/"),
         {166, 140}, {176, 136, 89, 20}},
        {Kind::Number, &CharacterPage::Edit9, nullptr, "Edit9", "Label10", "WuJi", nullptr,
         {40, 180}, {72, 176, 73, 20}},
        {Kind::Number, &CharacterPage::Edit10, nullptr, "Edit10", "Label11", "LingHui", nullptr,
         {160, 180}, {192, 176, 73, 20}},
        {Kind::Number, &CharacterPage::Edit11, nullptr, "Edit11", "Label12", "TiPo", nullptr,
         {280, 180}, {312, 176, 73, 20}},
        {Kind::Number, &CharacterPage::Edit12, nullptr, "Edit12", "Label13", "QiMai", nullptr,
         {40, 212}, {72, 208, 73, 20}},
        {Kind::Number, &CharacterPage::Edit13, nullptr, "Edit13", "Label14", "LingMin", nullptr,
         {160, 212}, {192, 208, 73, 20}},
        {Kind::Number, &CharacterPage::Edit14, nullptr, "Edit14", "Label15", "GeDang", nullptr,
         {280, 212}, {312, 208, 73, 20}},
        {Kind::Number, &CharacterPage::Edit15, nullptr, "Edit15", "Label16", "JiYun", nullptr,
         {40, 244}, {72, 240, 73, 20}},
        {Kind::Number, &CharacterPage::Edit16, nullptr, "Edit16", "Label17", "ShanJi", nullptr,
         {160, 244}, {192, 240, 73, 20}},
        {Kind::Number, &CharacterPage::Edit17, nullptr, "Edit17", "Label18", "YiNian", nullptr,
         {280, 244}, {312, 240, 73, 20}},
        {Kind::Number, &CharacterPage::Edit18, nullptr, "Edit18", "Label19", "QLunLevel", nullptr,
         {72, 280}, {126, 276, 73, 20}},
        {Kind::Number, &CharacterPage::Edit19, nullptr, "Edit19", "Label20", "QLunExp", nullptr,
         {208, 280}, {262, 276, 73, 20}},
        {Kind::Flag, nullptr, &CharacterPage::CheckBox1, "CheckBox1", nullptr, "isJoin", nullptr,
         {}, {288, 96, 89, 25}},
        {Kind::Flag, nullptr, &CharacterPage::CheckBox2, "CheckBox2", nullptr, "isFight", nullptr,
         {}, {288, 128, 113, 17}},
    });
    // clang-format on
    return fields;
}

// What the boxes take, where their values lie and what they are called is
// the format core's rule of each field; the page adds its controls and
// places.
std::vector<CharacterPage::CharacterField> CharacterPage::resolved(std::vector<CharacterField> fields)
{
    for (CharacterField& field : fields) {
        // The name lies outside RoleData, so its row keeps a null rule. The accessors below take a
        // null rule as the sign of the name row and fall back to the constants for role names.
        if (field.kind == CharacterField::Kind::Name)
            continue;
        field.rule = savefile::FindRoleField(field.field);
        // A field name in the table that has no rule stops the program's first use of the table,
        // which is the building of the page, instead of leaving a box that would write to offset
        // 0.
        if (!field.rule)
            throw std::logic_error("the character page names a field that RoleData does not have");
    }
    return fields;
}

int CharacterPage::CharacterField::limit() const
{
    return rule ? rule->MaxChars : savefile::RoleNameMaxChars;
}

bool CharacterPage::CharacterField::digitsOnly() const
{
    return rule && rule->DigitsOnly;
}

std::size_t CharacterPage::CharacterField::offset() const
{
    // The 0 for the name row is only a filler: offsets are read for Number and Flag rows, while
    // the name goes through RoleNames and setRoleName.
    return rule ? rule->Offset : 0;
}

const savefile::Translated& CharacterPage::CharacterField::fieldCaption() const
{
    return rule ? rule->Caption : savefile::RoleNameCaption;
}

QString CharacterPage::CharacterField::caption() const
{
    if (ownCaption)
        return QCoreApplication::translate("ui::CharacterPage", ownCaption);
    return fromUtf8(fieldCaption());
}

const CharacterPage::CharacterField& CharacterPage::characterField(QCheckBox* CharacterPage::*check)
{
    // Finds the row by comparing member pointers. Edit box rows hold nullptr here, so they cannot
    // match a check box that the caller names.
    for (const CharacterField& field : characterFields()) {
        if (field.check == check)
            return field;
    }
    throw std::logic_error("no such field of the character page");
}

namespace {

// The Alt key of each box's label, the same in every language: a letter of
// the English caption. The wheel's level and experience share the keys of
// the member's own (a second press of the key goes on to the next box with
// it); the window's menus and buttons keep F, E, L, H, D, O and S.
char mnemonicOf(const char* box)
{
    static const std::pair<const char*, char> keys[] = {
        {"ComboBox1", 'B'}, {"Edit1", 'N'},  {"Edit2", 'V'},  {"Edit20", 'X'}, {"Edit3", 'P'},
        {"Edit5", 'M'},     {"Edit7", 'A'},  {"Edit9", 'T'},  {"Edit10", 'I'}, {"Edit11", 'C'},
        {"Edit12", 'Q'},    {"Edit13", 'G'}, {"Edit14", 'K'}, {"Edit15", 'U'}, {"Edit16", 'R'},
        {"Edit17", 'W'},    {"Edit18", 'V'}, {"Edit19", 'X'},
    };
    for (const auto& [name, key] : keys) {
        // Compares the characters, not the pointers, because the name comes from another table.
        // The edit boxes without an entry are Edit4, Edit6 and Edit8, whose own caption makes
        // setupControls skip this lookup.
        if (std::string_view(name) == box)
            return key;
    }
    return 0;
}

} // namespace

CharacterPage::CharacterPage(const DialogContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    // The controls must exist first: connectHandlers reads the member pointers that setupControls
    // fills in.
    setupControls();
    connectHandlers();
    connect(&m_context.Editor, &SaveEditor::roleChanged, this,
            [this](int member) { m_context.Errors.run(&m_context.Owner, [&] { roleChanged(member); }); });
}

void CharacterPage::growWith(Growth& growth)
{
    growth.addChildren(this, Growth::StaysCentred);
}

void CharacterPage::setupControls()
{
    setObjectName(QStringLiteral("TabSheet1"));
    QLabel* Label1 = makeLabel(this, "Label1", staticMetaObject, QT_TR_NOOP("人物"), 40, 24);
    ComboBox1 = makeDropDown(this, "ComboBox1", {72, 20, 193, 20});
    NameBox(Label1, ComboBox1, mnemonicOf("ComboBox1"));

    for (const CharacterField& field : characterFields()) {
        if (field.kind == CharacterField::Kind::Flag) {
            // The member pointer in the row says which member receives the new control; the row of
            // isJoin, for example, sets CheckBox1. Later code reaches the control through the same
            // pointer.
            this->*field.check = makeCheckBox(this, field.name, field.caption(), field.place);
            continue;
        }
        QLabel* label =
            field.ownCaption
                ? makeLabel(this, field.label, staticMetaObject, field.ownCaption, field.captionAt.x(),
                            field.captionAt.y())
                : makeLabel(this, field.label,
                            fromUtf8(field.fieldCaption().in(savefile::Language::SimplifiedChinese)),
                            field.caption(), field.captionAt.x(), field.captionAt.y());
        QLineEdit* edit = makeEdit(this, field.name, field.place);
        // A label of its own ("/" before a maximum) does not say what the
        // box is: the box is named after its field, and takes no Alt key.
        // The grid leaves no room for a key in brackets.
        if (field.ownCaption) {
            label->setBuddy(edit);
            edit->setAccessibleName(fromUtf8(field.fieldCaption()));
        } else {
            NameBox(label, edit, mnemonicOf(field.name), KeyMark::Bare);
        }
        if (field.kind == CharacterField::Kind::Name)
            InputLimit::attachForName(edit, field.limit());
        else
            InputLimit::attach(edit, field.limit(), field.digitsOnly());
        this->*field.edit = edit;
    }
    NameKeyFilter::install(Edit1);

    // Below the party flags, beside the pools it fills; usable once a save
    // is shown.
    FillPoolsButton = makeButton(this, "FillPoolsButton", tr("回满"), {288, 148, 89, 23});
    FillPoolsButton->setEnabled(false);

    // Row by row, left to right; a check box or button in the row that it
    // starts in.
    QWidget* const order[] = {ComboBox1, Edit1,  Edit2,  Edit20, Edit3,  Edit4,  CheckBox1,       Edit5,
                              Edit6,     CheckBox2, Edit7, Edit8, FillPoolsButton, Edit9, Edit10, Edit11,
                              Edit12,    Edit13, Edit14, Edit15, Edit16, Edit17, Edit18, Edit19};
    // Each call links one neighbouring pair, so the pairs together form the whole chain. It runs
    // last because every control named in the array must have been created by then.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void CharacterPage::connectHandlers()
{
    // A pick by the user refills the page; selecting in code does not.
    connect(ComboBox1, &QComboBox::activated, this,
            guardedHandler(m_context, this, &CharacterPage::ComboBox1Change));
    connect(Edit1, &QLineEdit::textChanged, this,
            guardedHandler(m_context, this, &CharacterPage::Edit1Change));
    ExitWatcher::watch(Edit1, guardedHandler(m_context, this, &CharacterPage::Edit1Exit));
    for (const CharacterField& field : characterFields()) {
        if (field.kind != CharacterField::Kind::Number)
            continue;
        QLineEdit* edit = this->*field.edit;
        // Capturing field by reference is sound because it refers to a row of the static table,
        // not to a loop copy. The handler needs the whole row: the box to read and the offset to
        // write to.
        connect(edit, &QLineEdit::textChanged, this,
                [this, &field] { m_context.Errors.run(&m_context.Owner, [&] { RoleEditChange(field); }); });
        ExitWatcher::watch(
            edit, [this, edit] { m_context.Errors.run(&m_context.Owner, [&] { RoleEditExit(edit); }); });
    }
    connect(FillPoolsButton, &QPushButton::clicked, this,
            guardedHandler(m_context, this, &CharacterPage::fillPools));
    // The flags follow every change of state, also one made in code.
    connect(CheckBox1, &QCheckBox::toggled, this,
            guardedHandler(m_context, this, &CharacterPage::CheckBox1Click));
    connect(CheckBox2, &QCheckBox::toggled, this,
            guardedHandler(m_context, this, &CharacterPage::CheckBox2Click));
}

void CharacterPage::fillMemberSelector()
{
    ComboBox1->clear();
    // Entries are added in member order, so an entry's index is the member's number; shownMember
    // and roleChanged rely on this.
    for (int member = 0; member < savefile::PartySize; ++member)
        ComboBox1->addItem(m_context.Editor.memberEntryText(member));
    ComboBox1->setCurrentIndex(0);
}

int CharacterPage::shownMember() const
{
    const int member = ComboBox1->currentIndex();
    // The index is -1 while the selector is empty. Callers test for a negative result before they
    // touch the document, so a result of 0 or more also promises that a document is present.
    if (!m_context.Editor.document() || member < 0 || member >= savefile::PartySize)
        return -1;
    return member;
}

void CharacterPage::roleChanged(int member)
{
    // The member selector names the member as it is named now.
    const QString entry = m_context.Editor.memberEntryText(member);
    if (member < ComboBox1->count() && ComboBox1->itemText(member) != entry)
        ComboBox1->setItemText(member, entry);
    // Without the first test, a typed character would refill the page while its own write is still
    // running. The refill ends the edit session and formats the number anew: a typed -1, stored as
    // 4294967295, would change to that text under the cursor.
    if (!m_writingFromPage && member == shownMember())
        ComboBox1Change();
}

void CharacterPage::showMember(int member)
{
    if (ComboBox1->currentIndex() != member) {
        ComboBox1->setCurrentIndex(member);
        // Called by hand because setting the index in code does not emit activated, the signal
        // that the page listens to.
        ComboBox1Change();
    }
}

void CharacterPage::documentShown()
{
    // Nothing in this class sets it back to false. When another save is shown later,
    // RolePagePopulating alone keeps the fill from being written back.
    SaveLoaded = true;
    FillPoolsButton->setEnabled(true);
}

void CharacterPage::fillPools()
{
    const int member = shownMember();
    if (!SaveLoaded || member < 0)
        return;
    // A box being typed in ends its step first.
    m_context.Editor.endEditSession();
    // Unlike the edit handlers, this leaves m_writingFromPage unset, so the change signal refills
    // the boxes with the new values.
    m_context.Editor.fillPools(member);
}

void CharacterPage::focusField(int member, const savefile::RoleFieldRule* rule)
{
    showMember(member);
    for (const CharacterField& field : characterFields()) {
        const bool isName = field.kind == CharacterField::Kind::Name;
        // A null rule passes only the name row, and any other rule passes only the Number row that
        // holds the same pointer; rules are compared by address. With a rule that no edit box has,
        // such as that of a party flag, the member is shown and the focus stays where it is.
        if (field.kind == CharacterField::Kind::Flag || (rule == nullptr) != isName ||
            (rule != nullptr && field.rule != rule))
            continue;
        QLineEdit* edit = this->*field.edit;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return;
    }
}

void CharacterPage::warnAboutName(int member, const QString& text)
{
    showMember(member);
    warnAndReturnFocus(m_context, Edit1, text);
    Edit1->selectAll();
}

void CharacterPage::ComboBox1Change()
{
    const int member = shownMember();
    if (member < 0)
        return;
    // Ends the running edit before the boxes change, so that later typing, perhaps for another
    // member, does not join it.
    m_context.Editor.endEditSession();
    // The boxes show what the document holds and write nothing back while
    // they do: values of 2^31 and more are shown unsigned, which the signed
    // conversion of a typed number would refuse.
    const QScopedValueRollback<bool> populating(RolePagePopulating, true);
    for (const CharacterField& field : characterFields()) {
        switch (field.kind) {
        case CharacterField::Kind::Name:
            showText(this->*field.edit, fromUtf8(m_context.Editor.document()->RoleNames[member]));
            break;
        case CharacterField::Kind::Number:
            showText(this->*field.edit, QString::number(m_context.Editor.roleField(member, field.offset())));
            break;
        case CharacterField::Kind::Flag:
            (this->*field.check)->setChecked(m_context.Editor.roleFlag(member, field.offset()) == 1);
            break;
        }
    }
}

void CharacterPage::Edit1Change()
{
    const int member = shownMember();
    // An empty box is not written, so the document keeps the last name that was not empty while
    // the user clears the box to type another. Edit1Exit deals with a box left empty.
    if (!SaveLoaded || RolePagePopulating || Edit1->text().isEmpty() || member < 0)
        return;
    // The guard restores the flag when the scope ends, also if the write throws; a flag left set
    // would stop the page from following later changes.
    const QScopedValueRollback<bool> writing(m_writingFromPage, true);
    m_context.Editor.setRoleName(member, toUtf8(Edit1->text()));
}

void CharacterPage::Edit1Exit()
{
    m_context.Editor.endEditSession();
    const std::string name = toUtf8(Edit1->text());
    const int member = shownMember();
    // A name as the save held it is kept whatever it holds; a changed one
    // takes no hidden character.
    const bool changed = member >= 0 && !savefile::RoleNameAsLoaded(*m_context.Editor.document(), member);
    // The empty name is tested first, as it would otherwise count as too short and get the wrong
    // message. Only one warning is shown for each exit.
    if (name.empty())
        warnAndReturnFocus(m_context, Edit1, translated(EmptyRoleNameMessage));
    else if (changed && savefile::HasHiddenCharacters(name))
        warnAndReturnFocus(m_context, Edit1, translated(HiddenRoleNameMessage));
    else if (savefile::CodePointCount(name).value_or(0) < static_cast<std::size_t>(savefile::RoleNameMinChars))
        warnAndReturnFocus(m_context, Edit1, translated(ShortRoleNameMessage));
}

void CharacterPage::RoleEditChange(const CharacterField& field)
{
    const int member = shownMember();
    const QLineEdit* edit = this->*field.edit;
    // As with the name, clearing a box writes nothing: if 120 is deleted to type 95, the document
    // goes on from the last number typed and never takes an empty value.
    if (!SaveLoaded || RolePagePopulating || edit->text().isEmpty() || member < 0)
        return;
    // A negative number is stored as its 32-bit pattern.
    const std::int32_t value = refdata::StrToInt(toUtf8(edit->text()));
    const QScopedValueRollback<bool> writing(m_writingFromPage, true);
    m_context.Editor.setRoleField(member, field.offset(), static_cast<std::uint32_t>(value));
}

void CharacterPage::RoleEditExit(QLineEdit* edit)
{
    m_context.Editor.endEditSession();
    // Before a save is shown the boxes are empty by nature, so leaving one then gives no warning.
    // Afterwards the focus goes back to the empty box, while the document still holds its last
    // number.
    if (SaveLoaded && edit->text().isEmpty())
        warnAndReturnFocus(m_context, edit, translated(EmptyValueMessage));
}

void CharacterPage::CheckBox1Click()
{
    RoleFlagClick(characterField(&CharacterPage::CheckBox1));
}

void CharacterPage::CheckBox2Click()
{
    RoleFlagClick(characterField(&CharacterPage::CheckBox2));
}

void CharacterPage::RoleFlagClick(const CharacterField& field)
{
    const int member = shownMember();
    // toggled also fires when ComboBox1Change sets the box, so the populating test is what keeps
    // showing a member from changing the document.
    if (RolePagePopulating || !SaveLoaded || member < 0)
        return;
    const QScopedValueRollback<bool> writing(m_writingFromPage, true);
    // Writes exactly 1 or 0, matching the comparison with 1 in ComboBox1Change.
    m_context.Editor.setRoleFlag(member, field.offset(), (this->*field.check)->isChecked() ? 1 : 0);
}

} // namespace ui
