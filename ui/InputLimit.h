// Limits what the user can type into an edit box: a number of characters and,
// for number boxes, digits only. Unlike QLineEdit::setMaxLength it never cuts
// a text that the program shows: the text last shown through show() stands
// whole, however long, until the user changes it.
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
    QString m_shown;
};

// Shows text in edit, through its InputLimit when it has one.
void showText(QLineEdit* edit, const QString& text);

} // namespace ui
