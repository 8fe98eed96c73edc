// Limits what the user can type into an edit box: a number of characters
// (code points: a character beyond U+FFFF counts once) and, for number
// boxes, digits only; for name boxes, no hidden character
// (savefile::IsHiddenCharacter), however it comes: typed, pasted or dropped. Unlike QLineEdit::setMaxLength it never cuts
// a text that the program shows: a longer text, or one with other
// characters, stands whole. The limits hold back only what an edit adds:
// an edit that shortens the text, or brings it within the limit, is always
// taken, so a loaded value beyond the limit can be corrected.
#pragma once

#include <QValidator>

class QLineEdit;

namespace ui {

class InputLimit : public QValidator
{
    Q_OBJECT

public:
    // Attaches a new limit to edit; the edit box owns it.
    static InputLimit* attach(QLineEdit* edit, int maxLength, bool digitsOnly);
    // The same for a name box.
    static InputLimit* attachForName(QLineEdit* edit, int maxLength);

    // Shows text in the edit box as it stands.
    void show(const QString& text);

    State validate(QString& input, int& pos) const override;

private:
    enum class Characters
    {
        Any,
        Digits,
        Name,
    };
    InputLimit(QLineEdit* edit, int maxLength, Characters characters);

    QLineEdit* m_edit;
    int m_maxLength;
    Characters m_characters;
    // The text before the edit that is being checked.
    QString m_current;
};

// Shows text in edit, through its InputLimit when it has one.
void showText(QLineEdit* edit, const QString& text);

} // namespace ui
