// The document model: the one place where the windows change the loaded save,
// which the session (savefile::Session) owns. Every edit is an undoable step on a QUndoStack; the
// editor signals what changed, and the pages and list models follow the
// signals. Typed values merge into one step until endEditSession(), so that
// editing a box from focus-in to focus-out is one step, not one per key.
#pragma once

#include "savefile/Exchange.h"
#include "savefile/RecordEdits.h"
#include "savefile/SaveDocument.h"
#include "savefile/Session.h"

#include <QObject>
#include <QUndoStack>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// Where an edit lies, so that undo and redo can show it: the page, the
// member (character and AoYi pages) and the row of the item list or the
// record of the member's AoYi list (-1 for none).
struct EditPlace
{
    enum class Page
    {
        SaveInformation,
        Character,
        Items,
        AoYi,
    };
    Page page = Page::SaveInformation;
    int member = -1;
    int row = -1;
};

// Edits the document of session, which it follows: a document put in place
// starts the undo history afresh as the clean state; a save's rebuild of the
// body, which normalises the items' Orders, is no undoable step (the records
// mean what they meant before) and signals the rows whose Order changed; a
// save makes the document the clean state; a restored backup is one step,
// whose undo puts the document it replaced back in place.
class SaveEditor : public QObject, private savefile::SessionListener
{
    Q_OBJECT

public:
    explicit SaveEditor(savefile::Session& session, QObject* parent = nullptr);
    ~SaveEditor() override;

    // The loaded save, or nullptr before the first load.
    const savefile::SaveDocument* document() const { return m_save.document(); }
    // The session whose document this edits, for what reads the document
    // without editing it (the export, the plan of an import).
    const savefile::Session& session() const { return m_save; }
    // The document differs from what was last loaded or saved.
    bool isModified() const { return !m_undoStack.isClean(); }

    QUndoStack& undoStack() { return m_undoStack; }
    // Ends the typed edit that is in progress: the next value typed is a
    // step of its own.
    void endEditSession() { ++m_session; }

    // Typed values; an unchanged value is no step.
    void setMoney(std::int32_t money);
    // The most money the money box takes, as a step of its own.
    void setMaxMoney();
    void setRoleName(int member, std::string name);
    // A 32-bit field of member's RoleData, at its byte offset.
    void setRoleField(int member, std::size_t offset, std::uint32_t value);
    // A one-byte flag of member's RoleData (isJoin, isFight), at its offset.
    void setRoleFlag(int member, std::size_t offset, std::uint8_t value);

    void addItem(const savefile::ItemData& item);
    // Gives the goods of row the count count, as an add to their stack.
    void stackItem(int row, std::uint32_t count);
    void replaceItem(int row, const savefile::ItemData& item);
    void removeItem(int row);
    // Removes the records at rows (each once, in any order) as one step;
    // one row is the step removeItem makes.
    void removeItems(std::vector<int> rows);

    // Throws std::length_error for a name too long for its length byte.
    void addAoYi(int member, std::uint32_t id, std::string name);
    void renameAoYi(int member, std::size_t record, std::string name);
    void removeAoYi(int member, std::size_t record);

    // Sets every current pool of member (HP, MP, AP) to its maximum, or
    // those of every member, as one step; nothing when all are full.
    void fillPools(int member);
    void fillAllPools();

    // Appends what an import plan adds (items, or one member's AoYi) as one
    // step, which undo takes back whole. Nothing for a plan that adds
    // nothing. The plan must have been made on the document as it is.
    void importRecords(const savefile::ImportPlan& plan);

    // Puts document, a backup of the loaded save read whole, in place of
    // the loaded one as one step named text; undo puts the document before
    // back, and the steps before it stay in the history.
    void restoreDocument(savefile::SaveDocument document, const QString& text);

    // A member as the member selectors show it: its label, its current name
    // and ")", as "1.凤天凌 (天凌侠)".
    QString memberEntryText(int member) const;
    // A member as the steps and messages name it: its number and current
    // name, as "1.天凌侠" (the game's own name for a slot without one).
    QString memberText(int member) const;
    QString memberText(int member, const std::string& name) const;

    // Values read back, for the commands' records.
    std::uint32_t roleField(int member, std::size_t offset) const;
    std::uint8_t roleFlag(int member, std::size_t offset) const;

signals:
    void documentAboutToBeReplaced();
    void documentReplaced();
    void moneyChanged();
    // Member's name or a field of its RoleData changed.
    void roleChanged(int member);
    // Rows first to last (inclusive) of the inventory, records first to last
    // of member's AoYi list: an import adds and its undo removes them all at
    // once, every other step one.
    void itemsAboutToBeInserted(int first, int last);
    void itemsInserted(int first, int last);
    void itemsAboutToBeRemoved(int first, int last);
    void itemsRemoved(int first, int last);
    void itemChanged(int row);
    // Goods added to their row by stackItem (not by its undo or redo).
    void itemStacked(int row);
    void aoYiAboutToBeInserted(int member, int first, int last);
    void aoYiInserted(int member, int first, int last);
    void aoYiAboutToBeRemoved(int member, int first, int last);
    void aoYiRemoved(int member, int first, int last);
    void aoYiChanged(int member, int record);
    // Undo or redo has just changed the document at place.
    void stepRevisited(const EditPlace& place);
    // The document now differs, or no longer differs, from the clean state.
    void modifiedChanged(bool modified);

private:
    // As the session changes the document.
    void replacing() override;
    void replaced() override;
    void rebuilding() override;
    void rebuilt() override;
    void markedSaved() override;

    // Pushes a step and applies it.
    void push(QUndoCommand* command);
    // Run by a step when it is applied or reverted: after an undo or redo,
    // the place is shown.
    void applied(const EditPlace& place);

    // Raw changes, each with its signals, used by the steps.
    void writeMoney(std::int32_t money);
    void writeRoleName(int member, const std::string& name);
    void writeRoleField(int member, std::size_t offset, std::uint32_t value);
    void writeRoleFlag(int member, std::size_t offset, std::uint8_t value);
    void writeRoles(const std::vector<std::pair<int, savefile::RoleData>>& roles);
    // Sets the pools of members full as one step named text.
    void fillPoolsOf(const std::vector<int>& members, const QString& text);
    void writeInsertItems(int first, const std::vector<savefile::ItemData>& items);
    void writeReplaceItem(int row, const savefile::ItemData& item);
    void writeRemoveItems(int first, int count);
    void writeInsertAoYi(int member, int first, const std::vector<savefile::AoYiRecord>& records);
    void writeRenameAoYi(int member, int record, const std::string& name);
    void writeRemoveAoYi(int member, int first, int count);
    // Puts document in place and keeps the one it replaces in document.
    void writeExchange(savefile::SaveDocument& document);

    // The loaded document; throws std::logic_error before a load.
    const savefile::SaveDocument& doc() const;
    savefile::SaveDocument& doc();

    savefile::Session& m_save;
    QUndoStack m_undoStack;
    // The items' Orders while a save rebuilds the body.
    std::vector<std::uint32_t> m_ordersBeforeRebuild;
    unsigned long long m_session = 0;
    bool m_pushing = false;
};

} // namespace ui

Q_DECLARE_METATYPE(ui::EditPlace)
