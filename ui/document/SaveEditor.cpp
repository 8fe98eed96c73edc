/*
 * Turns edits of the loaded save into undo steps and tells the views what changed. A public setter
 * compares the old value with the new one, builds a command that holds both, and hands it to
 * push(). The stack runs the command at once, which calls a write function that changes the
 * document and emits the signals; undo and redo take the same path. A counter of edit sessions
 * decides which typed values merge into one step. The save session calls back through replacing(),
 * replaced(), rebuilding(), rebuilt() and markedSaved(), which keep the stack and the views in
 * line with it.
 */
#include "ui/document/SaveEditor.h"

#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"

#include "refdata/BuiltinTables.h"
#include "savefile/FieldRules.h"

#include <QScopedValueRollback>
#include <QUndoCommand>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ui {

namespace {

using savefile::AoYiRecord;
using savefile::ItemData;

// A step given by what it does and what undoes it.
class StepCommand : public QUndoCommand
{
public:
    StepCommand(std::function<void()> apply, std::function<void()> revert, std::function<void()> shown)
        : m_apply(std::move(apply)), m_revert(std::move(revert)), m_shown(std::move(shown))
    {
    }
    // QUndoStack::push() calls redo() itself, so the first change is made here as well, not by the
    // setter that built the step.
    void redo() override
    {
        m_apply();
        m_shown();
    }
    void undo() override
    {
        m_revert();
        m_shown();
    }

private:
    std::function<void()> m_apply;
    std::function<void()> m_revert;
    std::function<void()> m_shown;
};

// Which value a typed step sets: values of the same field typed in one edit
// session merge into one step.
struct FieldKey
{
    // One of FieldKind. It tells apart keys that are otherwise equal, such as the name of member 0
    // and the field at offset 0 of member 0.
    int kind;
    // -1 for a value that belongs to no member.
    int member;
    std::size_t offset;
    bool operator==(const FieldKey&) const = default;
};

// Kinds of typed value, used only as the first part of a FieldKey.
enum FieldKind
{
    MoneyField,
    NameField,
    RoleField,
};

// A typed value with the one it replaced. Money typed from 100 to 150 and on to 175 in one session
// first gives the steps 100 to 150 and 150 to 175; merged, they are one step from 100 to 175, and
// a single undo brings back 100.
template <typename T> class FieldCommand : public QUndoCommand
{
public:
    FieldCommand(FieldKey key, unsigned long long session, T before, T after,
                 std::function<void(const T&)> set, std::function<void()> shown)
        : m_key(key), m_session(session), m_before(std::move(before)), m_after(std::move(after)),
          m_set(std::move(set)), m_shown(std::move(shown))
    {
    }
    // The stack offers a step for merging only when its id equals that of the step before and is
    // not -1. The other commands here keep the default -1 and so stand alone.
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        // Steps of every value type share the id 1, so the other one may hold another T; the cast
        // then gives nullptr and the steps stay apart.
        const auto* later = dynamic_cast<const FieldCommand*>(other);
        if (later == nullptr || later->m_key != m_key || later->m_session != m_session)
            return false;
        // The later step has already run when the stack asks for the merge, so the document holds
        // its value and only this record has to follow. m_before stays, as the value that undo
        // returns to.
        m_after = later->m_after;
        // Named as the latest value names it: a name typed on says the name
        // it came to.
        setText(later->text());
        // Typed back to where it started: the step is no change at all.
        setObsolete(m_after == m_before);
        return true;
    }
    void redo() override
    {
        m_set(m_after);
        m_shown();
    }
    void undo() override
    {
        m_set(m_before);
        m_shown();
    }

private:
    FieldKey m_key;
    unsigned long long m_session;
    T m_before;
    T m_after;
    std::function<void(const T&)> m_set;
    std::function<void()> m_shown;
};

// A step that puts another whole document in place, and on undo the one it
// replaced: each run exchanges the document held here with the loaded one.
class ExchangeCommand : public QUndoCommand
{
public:
    ExchangeCommand(std::function<void(savefile::SaveDocument&)> exchange, savefile::SaveDocument other,
                    std::function<void()> shown)
        : m_exchange(std::move(exchange)), m_other(std::move(other)), m_shown(std::move(shown))
    {
    }
    void redo() override
    {
        m_exchange(m_other);
        m_shown();
    }
    void undo() override
    {
        // The same call as in redo(): the first run leaves the replaced document in m_other, and
        // the second puts it back. This relies on the stack running redo and undo strictly in
        // turn.
        m_exchange(m_other);
        m_shown();
    }

private:
    std::function<void(savefile::SaveDocument&)> m_exchange;
    savefile::SaveDocument m_other;
    std::function<void()> m_shown;
};

QUndoCommand* named(QUndoCommand* command, const QString& text)
{
    // The text has to be set before the push, because mergeWith() reads the later step's text
    // while the push is still running.
    command->setText(text);
    return command;
}

} // namespace

SaveEditor::SaveEditor(savefile::Session& session, QObject* parent) : QObject(parent), m_save(session)
{
    // From here on the session calls this object, until the destructor takes the listener away
    // again.
    m_save.setListener(this);
    // The session's clean state follows the undo stack's: undoing back to
    // what was saved is no change to save.
    connect(&m_undoStack, &QUndoStack::cleanChanged, this, [this](bool clean) {
        // The session is told first, so that a slot of modifiedChanged() that asks it finds the
        // new state.
        m_save.setModified(!clean);
        emit modifiedChanged(!clean);
    });
}

QString SaveEditor::memberEntryText(int member) const
{
    // The member is used as an index into the labels and the names, so it is checked before either
    // is read.
    savefile::CheckMember(member);
    return fromUtf8(refdata::RoleLabels.at(static_cast<std::size_t>(member))) +
           fromUtf8(doc().RoleNames[member]) + QStringLiteral(")");
}

QString SaveEditor::memberText(int member) const
{
    savefile::CheckMember(member);
    return memberText(member, doc().RoleNames[member]);
}

// The name is passed in rather than read from the document, so that a rename step can be worded
// with a name that is not written yet.
QString SaveEditor::memberText(int member, const std::string& name) const
{
    savefile::CheckMember(member);
    std::string_view label = refdata::RoleLabels.at(static_cast<std::size_t>(member));
    // A slot without a name keeps the game's own name of the member.
    if (name.empty()) {
        // A label such as "1.Abc (" is cut back to "1.Abc", without the bracket that was to hold a
        // name.
        while (!label.empty() && (label.back() == ' ' || label.back() == '('))
            label.remove_suffix(1);
        return fromUtf8(label);
    }
    // Keeps the label up to and including its first dot: "1.Abc (" with the name Lin gives
    // "1.Lin". Without a dot, find() returns npos, adding 1 wraps to 0, and the name stands alone.
    return fromUtf8(label.substr(0, label.find('.') + 1)) + fromUtf8(name);
}

SaveEditor::~SaveEditor()
{
    // The session was passed in and can live on; it must not call a listener that is gone.
    m_save.setListener(nullptr);
}

const savefile::SaveDocument& SaveEditor::doc() const
{
    const savefile::SaveDocument* document = m_save.document();
    // Setters read the old value through here before they build a step, so an edit without a save
    // throws with the stack untouched.
    if (document == nullptr)
        throw std::logic_error("no save is loaded");
    return *document;
}

savefile::SaveDocument& SaveEditor::doc()
{
    // as_const selects the const overload, which holds the check; without it this function would
    // call itself without end.
    return const_cast<savefile::SaveDocument&>(std::as_const(*this).doc());
}

void SaveEditor::replacing()
{
    emit documentAboutToBeReplaced();
    // The steps hold rows and values of the old document and would write them into the new one.
    // Clearing a stack that is not clean also emits cleanChanged(true), which resets the modified
    // state.
    m_undoStack.clear();
}

void SaveEditor::replaced()
{
    // m_session is the counter of edit sessions; the savefile session is m_save. It moves on
    // before the signal, so that whatever a slot sets belongs to the new count.
    ++m_session;
    emit documentReplaced();
}

// First half of a pair with rebuilt(): notes the Order of every item, so that afterwards only the
// rows whose Order differs are signalled.
void SaveEditor::rebuilding()
{
    const savefile::SaveDocument& document = doc();
    m_ordersBeforeRebuild.clear();
    m_ordersBeforeRebuild.reserve(document.Items.size());
    for (const ItemData& item : document.Items) {
        const std::uint32_t order = item.Order; // by value: the field is misaligned
        m_ordersBeforeRebuild.push_back(order);
    }
}

void SaveEditor::rebuilt()
{
    const savefile::SaveDocument& document = doc();
    // Taken out of the member before any signal goes out, so a slot cannot disturb the list that
    // the loop walks.
    const std::vector<std::uint32_t> orders = std::move(m_ordersBeforeRebuild);
    m_ordersBeforeRebuild.clear();
    // Compares row by row as far as both lists reach. Orders 1, 3, 4 that come back as 1, 2, 3
    // signal rows 1 and 2 and leave row 0 alone.
    for (std::size_t row = 0; row < orders.size() && row < document.Items.size(); ++row) {
        if (document.Items[row].Order != orders[row])
            emit itemChanged(static_cast<int>(row));
    }
}

void SaveEditor::markedSaved()
{
    m_undoStack.setClean();
    // A value typed after saving starts a step of its own. Merged into the step before, it would
    // leave no step boundary at the saved state for undo to return to.
    ++m_session;
}

void SaveEditor::push(QUndoCommand* command)
{
    // Set while the stack runs the new step, so that applied() can tell a first run from an undo
    // or redo. The guard puts the old value back even when the step throws.
    const QScopedValueRollback<bool> pushing(m_pushing, true);
    // The stack owns the command from here and may delete it at once when it merges, so it must
    // not be used after this call.
    m_undoStack.push(command);
}

void SaveEditor::applied(const EditPlace& place)
{
    // Only undo and redo ask for the place to be shown; during a push the signal is held back.
    if (!m_pushing)
        emit stepRevisited(place);
}

// ---- Typed values

void SaveEditor::setMoney(std::int32_t money)
{
    const std::int32_t before = doc().Money;
    // A push throws away the steps that could still be redone, so a value that changes nothing
    // must not reach the stack.
    if (before == money)
        return;
    const EditPlace place{EditPlace::Page::SaveInformation};
    push(named(new FieldCommand<std::int32_t>(
                   {MoneyField, -1, 0}, m_session, before, money,
                   [this](std::int32_t value) { writeMoney(value); }, [this, place] { applied(place); }),
               translated(StepMoneyText)));
}

void SaveEditor::setMaxMoney()
{
    // Neither merged into the money typed before nor into what is typed next.
    ++m_session;
    setMoney(savefile::MaxMoney);
    ++m_session;
}

void SaveEditor::setRoleName(int member, std::string name)
{
    savefile::CheckMember(member);
    std::string before = doc().RoleNames[member];
    if (before == name)
        return;
    const EditPlace place{EditPlace::Page::Character, member};
    // Named by the name given: a rename step says what the member became.
    const QString text = translated(StepNameText).arg(memberText(member, name));
    // name is moved from in this call and the order in which arguments are evaluated is not fixed,
    // so the text that needs it is made beforehand.
    push(named(new FieldCommand<std::string>(
                   {NameField, member, 0}, m_session, std::move(before), std::move(name),
                   [this, member](const std::string& value) { writeRoleName(member, value); },
                   [this, place] { applied(place); }),
               text));
}

std::uint32_t SaveEditor::roleField(int member, std::size_t offset) const
{
    savefile::CheckMember(member);
    // Only the member is checked here; the offset goes on to savefile as it was given.
    return savefile::RoleField(doc().Roles[member], offset);
}

std::uint8_t SaveEditor::roleFlag(int member, std::size_t offset) const
{
    savefile::CheckMember(member);
    return savefile::RoleFlag(doc().Roles[member], offset);
}

void SaveEditor::setRoleField(int member, std::size_t offset, std::uint32_t value)
{
    const std::uint32_t before = roleField(member, offset);
    if (before == value)
        return;
    const EditPlace place{EditPlace::Page::Character, member};
    // The offset is part of the key, so two attributes of one member typed in the same session
    // stay two steps.
    push(named(new FieldCommand<std::uint32_t>(
                   {RoleField, member, offset}, m_session, before, value,
                   [this, member, offset](std::uint32_t v) { writeRoleField(member, offset, v); },
                   [this, place] { applied(place); }),
               translated(StepAttributeText).arg(memberText(member))));
}

void SaveEditor::setRoleFlag(int member, std::size_t offset, std::uint8_t value)
{
    const std::uint8_t before = roleFlag(member, offset);
    if (before == value)
        return;
    // Ends the run of typed values even if this step is undone. Type an attribute, set a flag,
    // undo the flag and type the attribute again: the first attribute step is then the last on the
    // stack, and with an unchanged counter the new value would merge into it.
    ++m_session;
    const EditPlace place{EditPlace::Page::Character, member};
    push(named(new StepCommand([this, member, offset, value] { writeRoleFlag(member, offset, value); },
                               [this, member, offset, before] { writeRoleFlag(member, offset, before); },
                               [this, place] { applied(place); }),
               translated(StepFlagText).arg(memberText(member))));
}

// ---- Inventory

void SaveEditor::addItem(const ItemData& item)
{
    // The present size is the row that the new last item will get.
    const int row = static_cast<int>(doc().Items.size());
    ++m_session;
    const EditPlace place{EditPlace::Page::Items, -1, row};
    // Undo removes by row, not by content. That finds the right item because later steps are
    // undone first, which brings the list back to how this step left it.
    push(named(new StepCommand([this, row, item] { writeInsertItems(row, {item}); },
                               [this, row] { writeRemoveItems(row, 1); }, [this, place] { applied(place); }),
               translated(StepAddItemText).arg(std::uint32_t(item.ID))));
}

void SaveEditor::stackItem(int row, std::uint32_t count)
{
    // at() throws for a row past the end; a negative row becomes a huge index and throws too.
    ItemData item = doc().Items.at(static_cast<std::size_t>(row));
    const ItemData before = item;
    // count is the new total, not an amount to add: on a row that holds 3, a count of 5 leaves 5.
    item.Count = count;
    if (before.Count == count)
        return;
    ++m_session;
    const EditPlace place{EditPlace::Page::Items, -1, row};
    push(named(new StepCommand([this, row, item] { writeReplaceItem(row, item); },
                               [this, row, before] { writeReplaceItem(row, before); },
                               [this, place] { applied(place); }),
               translated(StepStackItemText).arg(std::uint32_t(item.ID))));
    // Sent once, after the step has run; undo and redo do not send it, nor does a count that was
    // already there.
    emit itemStacked(row);
}

void SaveEditor::replaceItem(int row, const ItemData& item)
{
    const ItemData before = doc().Items.at(static_cast<std::size_t>(row));
    // Compares the whole record byte by byte, so a difference in any field counts as a change,
    // also in one that the list does not show.
    if (std::memcmp(&before, &item, sizeof item) == 0)
        return;
    ++m_session;
    const EditPlace place{EditPlace::Page::Items, -1, row};
    push(named(new StepCommand([this, row, item] { writeReplaceItem(row, item); },
                               [this, row, before] { writeReplaceItem(row, before); },
                               [this, place] { applied(place); }),
               translated(StepReplaceItemText).arg(std::uint32_t(item.ID))));
}

void SaveEditor::removeItem(int row)
{
    // The whole record is copied before it goes, since undo has to insert it again.
    const ItemData removed = doc().Items.at(static_cast<std::size_t>(row));
    ++m_session;
    const EditPlace place{EditPlace::Page::Items, -1, row};
    push(named(new StepCommand([this, row] { writeRemoveItems(row, 1); },
                               [this, row, removed] { writeInsertItems(row, {removed}); },
                               [this, place] { applied(place); }),
               translated(StepRemoveItemText).arg(std::uint32_t(removed.ID))));
}

void SaveEditor::removeItems(std::vector<int> rows)
{
    // Sorting serves both loops below, and a row given twice must go once only: removing it again
    // would take the record that moved into its place.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.size() == 1) {
        removeItem(rows.front());
        return;
    }
    if (rows.empty())
        return;
    std::vector<ItemData> removed;
    // All records are fetched before the step exists, so a bad row throws while the list is still
    // whole.
    for (int row : rows)
        removed.push_back(doc().Items.at(static_cast<std::size_t>(row)));
    ++m_session;
    const EditPlace place{EditPlace::Page::Items, -1, rows.front()};
    // The last row first, so that the rows still to remove keep their
    // places; back in the first row first.
    push(named(new StepCommand(
                   [this, rows] {
                       for (auto row = rows.rbegin(); row != rows.rend(); ++row)
                           writeRemoveItems(*row, 1);
                   },
                   [this, rows, removed] {
                       // For rows 1 and 4 of five items, three are left. Inserting at 1 makes
                       // four, and 4 is then the end of the list; starting with 4 would lie past
                       // the end and throw.
                       for (std::size_t i = 0; i < rows.size(); ++i)
                           writeInsertItems(rows[i], {removed[i]});
                   },
                   [this, place] { applied(place); }),
               translated(StepRemoveItemsText).arg(rows.size())));
}

// ---- AoYi

void SaveEditor::addAoYi(int member, std::uint32_t id, std::string name)
{
    savefile::CheckMember(member);
    const AoYiRecord aoYi = savefile::MakeAoYi(id, std::move(name));
    // The new record goes to the end of this member's own list, so its index is the present
    // length.
    const int record = static_cast<int>(doc().AoYiHeads[member].size());
    ++m_session;
    const EditPlace place{EditPlace::Page::AoYi, member, record};
    push(named(new StepCommand([this, member, record, aoYi] { writeInsertAoYi(member, record, {aoYi}); },
                               [this, member, record] { writeRemoveAoYi(member, record, 1); },
                               [this, place] { applied(place); }),
               translated(StepAddAoYiText).arg(fromUtf8(aoYi.Name), memberText(member))));
}

void SaveEditor::renameAoYi(int member, std::size_t record, std::string name)
{
    const AoYiRecord before = savefile::AoYiAt(doc(), member, record);
    // Checked before the step is built, so a name that is too long throws without a trace on the
    // stack.
    if (name.size() > savefile::MaxAoYiNameBytes)
        throw std::length_error("AoYi name longer than its length byte allows");
    if (before.Name == name)
        return;
    ++m_session;
    const int at = static_cast<int>(record);
    const EditPlace place{EditPlace::Page::AoYi, member, at};
    // Both places are filled by one arg() call, so a "%2" inside the name stays text; two calls in
    // a row would put the member there.
    const QString text = translated(StepRenameAoYiText).arg(fromUtf8(name), memberText(member));
    push(named(new StepCommand([this, member, at, name] { writeRenameAoYi(member, at, name); },
                               [this, member, at, old = before.Name] { writeRenameAoYi(member, at, old); },
                               [this, place] { applied(place); }),
               text));
}

void SaveEditor::removeAoYi(int member, std::size_t record)
{
    const AoYiRecord removed = savefile::AoYiAt(doc(), member, record);
    ++m_session;
    const int at = static_cast<int>(record);
    const EditPlace place{EditPlace::Page::AoYi, member, at};
    push(named(new StepCommand([this, member, at] { writeRemoveAoYi(member, at, 1); },
                               [this, member, at, removed] { writeInsertAoYi(member, at, {removed}); },
                               [this, place] { applied(place); }),
               translated(StepRemoveAoYiText).arg(fromUtf8(removed.Name), memberText(member))));
}

// ---- Presets

void SaveEditor::fillPools(int member)
{
    savefile::CheckMember(member);
    fillPoolsOf({member}, translated(StepFillPoolsText).arg(memberText(member)));
}

void SaveEditor::fillAllPools()
{
    std::vector<int> members;
    for (int member = 0; member < savefile::PartySize; ++member)
        members.push_back(member);
    // All members go into one step, so a single undo takes the whole fill back.
    fillPoolsOf(members, translated(StepFillAllPoolsText));
}

void SaveEditor::fillPoolsOf(const std::vector<int>& members, const QString& text)
{
    std::vector<std::pair<int, savefile::RoleData>> before;
    std::vector<std::pair<int, savefile::RoleData>> after;
    for (const int member : members) {
        const savefile::RoleData& role = doc().Roles[member];
        const savefile::RoleData full = savefile::WithFullPools(role);
        // A member whose pools are already full stays out of the step. If of members 0, 1 and 2
        // only 0 is full, the step holds 1 and 2, and undo shows member 1.
        if (std::memcmp(&role, &full, sizeof full) == 0)
            continue;
        before.emplace_back(member, role);
        after.emplace_back(member, full);
    }
    // With every pool full there is no step, and front() below would have nothing to return.
    if (after.empty())
        return;
    ++m_session;
    // Undo and redo show the first member the step changed.
    const EditPlace shown{EditPlace::Page::Character, after.front().first};
    push(named(new StepCommand([this, after] { writeRoles(after); }, [this, before] { writeRoles(before); },
                               [this, shown] { applied(shown); }),
               text));
}

// ---- Import

void SaveEditor::importRecords(const savefile::ImportPlan& plan)
{
    if (plan.added() == 0)
        return;
    ++m_session;
    if (plan.Kind == savefile::ExchangeKind::Items) {
        const int first = static_cast<int>(doc().Items.size());
        // The step keeps its own copy, because it stays on the stack after the caller's plan is
        // gone.
        const std::vector<ItemData> items = plan.Items;
        const EditPlace place{EditPlace::Page::Items, -1, first};
        // The records go in as one block at the end, so undo needs only the first row and the
        // count to take them out.
        push(named(new StepCommand(
                       [this, first, items] { writeInsertItems(first, items); },
                       [this, first, count = static_cast<int>(items.size())] { writeRemoveItems(first, count); },
                       [this, place] { applied(place); }),
                   translated(StepImportItemsText).arg(items.size())));
        return;
    }
    const int member = plan.Member;
    savefile::CheckMember(member);
    const int first = static_cast<int>(doc().AoYiHeads[member].size());
    const std::vector<AoYiRecord> added = plan.AoYi;
    const EditPlace place{EditPlace::Page::AoYi, member, first};
    push(named(new StepCommand(
                   [this, member, first, added] { writeInsertAoYi(member, first, added); },
                   [this, member, first, count = static_cast<int>(added.size())] {
                       writeRemoveAoYi(member, first, count);
                   },
                   [this, place] { applied(place); }),
               translated(StepImportAoYiText).arg(added.size()).arg(memberText(member))));
}

// ---- Restore

void SaveEditor::restoreDocument(savefile::SaveDocument document, const QString& text)
{
    // Before a load there is no document to exchange: no step is pushed.
    if (m_save.document() == nullptr)
        throw std::logic_error("no save is loaded");
    ++m_session;
    const EditPlace place{EditPlace::Page::SaveInformation};
    // The stack is kept, unlike on a load: once this step is undone, the earlier ones again meet
    // the document they were made for.
    push(named(new ExchangeCommand([this](savefile::SaveDocument& other) { writeExchange(other); },
                                   std::move(document), [this, place] { applied(place); }),
               text));
}

// ---- Raw changes

void SaveEditor::writeMoney(std::int32_t money)
{
    doc().Money = money;
    // The write functions signal after the change, so a slot that reads the document finds the new
    // value.
    emit moneyChanged();
}

void SaveEditor::writeRoleName(int member, const std::string& name)
{
    doc().RoleNames[member] = name;
    emit roleChanged(member);
}

void SaveEditor::writeRoleField(int member, std::size_t offset, std::uint32_t value)
{
    savefile::SetRoleField(doc().Roles[member], offset, value);
    emit roleChanged(member);
}

void SaveEditor::writeRoleFlag(int member, std::size_t offset, std::uint8_t value)
{
    savefile::SetRoleFlag(doc().Roles[member], offset, value);
    emit roleChanged(member);
}

void SaveEditor::writeRoles(const std::vector<std::pair<int, savefile::RoleData>>& roles)
{
    for (const auto& [member, role] : roles) {
        doc().Roles[member] = role;
        // Sent after each member's own write: a slot called for the first member still sees the
        // later ones as they were.
        emit roleChanged(member);
    }
}

// The range writes check the range before they signal, so that a view is
// never told of rows that do not come; each record is added or removed at
// the end of what is left of the range, which costs one copy of it.

void SaveEditor::writeInsertItems(int first, const std::vector<ItemData>& items)
{
    // An empty range would make last one less than first, which is no range that a model may
    // announce.
    if (items.empty())
        return;
    // A position equal to the size is allowed and appends.
    if (first < 0 || static_cast<std::size_t>(first) > doc().Items.size())
        throw std::out_of_range("item position past the end of the inventory");
    // last is inclusive, as Qt's row calls expect: two items at 3 are announced as 3 to 4 and
    // inserted at 3 and then 4, in the order given.
    const int last = first + static_cast<int>(items.size()) - 1;
    emit itemsAboutToBeInserted(first, last);
    for (std::size_t i = 0; i < items.size(); ++i)
        savefile::InsertItem(doc(), static_cast<std::size_t>(first) + i, items[i]);
    emit itemsInserted(first, last);
}

void SaveEditor::writeReplaceItem(int row, const ItemData& item)
{
    savefile::ReplaceItem(doc(), static_cast<std::size_t>(row), item);
    emit itemChanged(row);
}

void SaveEditor::writeRemoveItems(int first, int count)
{
    if (count <= 0)
        return;
    // Added as size_t, so that a large first and count cannot overflow an int and slip past the
    // check.
    if (first < 0 || static_cast<std::size_t>(first) + static_cast<std::size_t>(count) > doc().Items.size())
        throw std::out_of_range("item position past the end of the inventory");
    const int last = first + count - 1;
    emit itemsAboutToBeRemoved(first, last);
    // From the end, so that no removal moves a row still to go: first 2 and count 3 removes 4, 3
    // and 2.
    for (int row = last; row >= first; --row)
        savefile::RemoveItem(doc(), static_cast<std::size_t>(row));
    emit itemsRemoved(first, last);
}

void SaveEditor::writeInsertAoYi(int member, int first, const std::vector<AoYiRecord>& records)
{
    if (records.empty())
        return;
    // Has to come before the range check, which already indexes the lists by member.
    savefile::CheckMember(member);
    if (first < 0 || static_cast<std::size_t>(first) > doc().AoYiHeads[member].size())
        throw std::out_of_range("AoYi position past the end of the list");
    const int last = first + static_cast<int>(records.size()) - 1;
    // Each member has a list of its own, so these signals carry the member along with the range.
    emit aoYiAboutToBeInserted(member, first, last);
    for (std::size_t i = 0; i < records.size(); ++i)
        savefile::InsertAoYi(doc(), member, static_cast<std::size_t>(first) + i, records[i]);
    emit aoYiInserted(member, first, last);
}

void SaveEditor::writeRenameAoYi(int member, int record, const std::string& name)
{
    savefile::RenameAoYi(doc(), member, static_cast<std::size_t>(record), name);
    emit aoYiChanged(member, record);
}

void SaveEditor::writeRemoveAoYi(int member, int first, int count)
{
    if (count <= 0)
        return;
    savefile::CheckMember(member);
    if (first < 0 ||
        static_cast<std::size_t>(first) + static_cast<std::size_t>(count) > doc().AoYiHeads[member].size())
        throw std::out_of_range("AoYi position past the end of the list");
    const int last = first + count - 1;
    emit aoYiAboutToBeRemoved(member, first, last);
    // Downwards for the same reason as with the items: the records still to remove keep their
    // indexes.
    for (int record = last; record >= first; --record)
        savefile::RemoveAoYi(doc(), member, static_cast<std::size_t>(record));
    emit aoYiRemoved(member, first, last);
}

void SaveEditor::writeExchange(savefile::SaveDocument& document)
{
    // Signalled here and not through replacing(), which clears the stack and would delete the very
    // command that is running.
    emit documentAboutToBeReplaced();
    m_save.exchangeDocument(document);
    // A value typed next is a step of its own, not one with a value typed
    // into the other document.
    ++m_session;
    emit documentReplaced();
}

} // namespace ui
