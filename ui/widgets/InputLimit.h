// Limits what the user can type into an edit box: a number of characters and,
// for number boxes, digits only. Unlike QLineEdit::setMaxLength it never cuts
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

    // Shows text in the edit box as it stands.
    void show(const QString& text);

    State validate(QString& input, int& pos) const override;

private:
    InputLimit(QLineEdit* edit, int maxLength, bool digitsOnly);

    QLineEdit* m_edit;
    int m_maxLength;
    bool m_digitsOnly;
    // The text before the edit that is being checked.
    QString m_current;
};

// Shows text in edit, through its InputLimit when it has one.
void showText(QLineEdit* edit, const QString& text);

} // namespace ui
