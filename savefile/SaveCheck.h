// The check of a loaded save for values the game is unlikely to have
// written: pools above their maxima, items held 0 times, souls in slots the
// equipment does not have, names with hidden characters, item and AoYi ids
// the tables do not list, and a member with the same AoYi twice. It changes
// nothing; the editor lists what it finds and the command line prints it.
#pragma once

#include "FieldRules.h"
#include "Languages.h"
#include "SaveDocument.h"

#include "refdata/ReferenceTables.h"

#include <string>
#include <string_view>
#include <vector>

namespace savefile {

// What is suspicious about a value.
enum class WarningKind
{
    PoolAboveMaximum, // a member's HP, MP or AP above its maximum
    ZeroCount,        // an item held 0 times
    SoulBeyondSlots,  // equipment with a soul in a slot above its soul slots
    HiddenRoleName,   // a member's name breaks the name rule
    HiddenAoYiName,   // an AoYi's custom name breaks the name rule
    UnknownItem,      // an item id the item table does not list
    UnknownAoYi,      // an AoYi id the AoYi table does not list
    AoYiTwice,        // a member has the same AoYi more than once
};

// Where a warning's value is, so that the editor can go there.
struct WarningPlace
{
    enum class Page
    {
        Character,
        Items,
        AoYi,
    };
    Page Where = Page::Character;
    int Member = -1;                      // Character and AoYi pages
    int Row = -1;                         // Items: the inventory row; AoYi: the member's record
    const RoleFieldRule* Field = nullptr; // Character: the field, nullptr for the name
};

// A value that fills a warning's sentence: a text of the save, or one of the
// program's captions, which is worded in the language of the sentence.
struct WarningValue
{
    WarningValue(std::string text) : Text(std::move(text)) {}
    WarningValue(const Translated& caption) : Caption(&caption) {}

    std::string_view in(Language language) const { return Caption ? Caption->in(language) : Text; }

    std::string Text;
    const Translated* Caption = nullptr;
};

struct SaveWarning
{
    WarningKind Kind;
    WarningPlace Place;
    // "%1", "%2", ... of the sentence are the values, in order.
    const Translated* Sentence = nullptr;
    std::vector<WarningValue> Values;
};

// The sentence of a warning kind.
const Translated& WarningSentence(WarningKind kind);

// Every suspicious value of document, members first (in slot order, the
// pools then the name), then the inventory in row order, then each member's
// AoYi. Ids are looked up in tables; a table without entries (none in use)
// checks nothing.
std::vector<SaveWarning> CheckSave(const SaveDocument& document, const refdata::ReferenceTables& tables);

// A member as warnings name it: its number and name, as "1.天凌侠", or the
// game's own name of a slot without one.
std::string WarningMemberText(const SaveDocument& document, int member);

// The warning's sentence in language with its values filled in as they are.
std::string WarningText(const SaveWarning& warning, Language language);

} // namespace savefile
