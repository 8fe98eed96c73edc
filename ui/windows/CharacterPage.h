// The character page (TabSheet1): one party member's name, attributes and
// party flags. Every box writes through into the member's RoleData or name
// at once; the page follows the document's changes of the member shown.
#pragma once

#include "ui/windows/DialogContext.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstddef>
#include <string_view>
#include <vector>

namespace savefile {
struct RoleFieldRule;
}

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {

class Growth;

class CharacterPage : public QWidget
{
    Q_OBJECT

public:
    explicit CharacterPage(const DialogContext& context, QWidget* parent = nullptr);
    // Its controls take the room that the window gains beyond its own size.
    void growWith(Growth& growth);

    // Names every member of the loaded save in the member selector and
    // selects the first; no handler runs.
    void fillMemberSelector();
    // Shows the member selected in the member selector.
    void ComboBox1Change();
    // Selects member and shows it, unless it is shown already.
    void showMember(int member);
    // Shows member's name box with the warning text about its name, the
    // name selected for typing over.
    void warnAboutName(int member, const QString& text);
    // A save has been shown: from now on the boxes write into it.
    void documentShown();
    // Shows member with the box of field (its name's for nullptr) focused
    // and its text selected.
    void focusField(int member, const savefile::RoleFieldRule* field);

private:
    // One field of the page: its control, its caption and place, and the
    // format core's rule of the RoleData field it shows (none for the name),
    // which gives its typing limit, its offset and its caption.
    struct CharacterField
    {
        enum class Kind
        {
            Name,   // the member's name: an edit box
            Number, // a 32-bit field of RoleData: an edit box
            Flag,   // a one-byte flag of RoleData: a check box
        };
        Kind kind;
        QLineEdit* CharacterPage::*edit;  // Name and Number
        QCheckBox* CharacterPage::*check; // Flag
        const char* name;                 // the control's object name
        const char* label;                // the caption label's object name (edit boxes)
        std::string_view field;           // the field's name in RoleData (Number and Flag)
        const char* ownCaption;           // the page's own caption, or nullptr for the field's
        QPoint captionAt;                 // the caption label's place (edit boxes)
        QRect place;
        const savefile::RoleFieldRule* rule = nullptr;

        int limit() const; // characters that may be typed (edit boxes)
        bool digitsOnly() const;
        std::size_t offset() const;       // in RoleData (Number and Flag)
        const savefile::Translated& fieldCaption() const; // the format core's caption
        QString caption() const;                           // in the interface language
    };
    // Every field of the page, in the order of the layout; the layout, the
    // write-through and the filling of the page are all made from it.
    static const std::vector<CharacterField>& characterFields();
    static std::vector<CharacterField> resolved(std::vector<CharacterField> fields);
    static const CharacterField& characterField(QCheckBox* CharacterPage::*check);

    void setupControls();
    void connectHandlers();
    // The member shown on the page, or -1 when none is.
    int shownMember() const;
    // The document changed member's values: the page shows them when it
    // shows that member, unless the change came from the page itself.
    void roleChanged(int member);
    void Edit1Change();
    void Edit1Exit();
    // Edit2Change to Edit20Change, Edit2Exit to Edit20Exit.
    void RoleEditChange(const CharacterField& field);
    void RoleEditExit(QLineEdit* edit);
    // Fills the pools of the member shown, as one step.
    void fillPools();
    void CheckBox1Click();
    void CheckBox2Click();
    // A party flag's box changed state.
    void RoleFlagClick(const CharacterField& field);

    DialogContext m_context;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
    QLineEdit *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr;
    QLineEdit *Edit11 = nullptr, *Edit12 = nullptr, *Edit13 = nullptr, *Edit14 = nullptr, *Edit15 = nullptr;
    QLineEdit *Edit16 = nullptr, *Edit17 = nullptr, *Edit18 = nullptr, *Edit19 = nullptr, *Edit20 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* FillPoolsButton = nullptr;
    // A save has been loaded; until then no edit is written anywhere.
    bool SaveLoaded = false;
    // The page is being filled from the document.
    bool RolePagePopulating = false;
    // The page is writing its own edit into the document: it does not
    // refill itself from the change it made.
    bool m_writingFromPage = false;
};

} // namespace ui
