/*
 * Hooks into QLineEdit as its validator and exempts one remembered text from the limits, which
 * showText() sets through show() and the user's first edit clears.
 */
#include "InputLimit.h"

#include <QLineEdit>

#include <algorithm>

namespace ui {

InputLimit* InputLimit::attach(QLineEdit* edit, int maxLength, bool digitsOnly)
{
    auto* limit = new InputLimit(edit, maxLength, digitsOnly);
    edit->setValidator(limit);
    return limit;
}

InputLimit::InputLimit(QLineEdit* edit, int maxLength, bool digitsOnly)
    : QValidator(edit), m_edit(edit), m_maxLength(maxLength), m_digitsOnly(digitsOnly)
{
    // From the user's first change on, the limit applies to the whole text.
    connect(edit, &QLineEdit::textEdited, this, [this] { m_shown.clear(); });
}

void InputLimit::show(const QString& text)
{
    // Set before setText(), which makes the edit box validate the new text at once.
    m_shown = text;
    m_edit->setText(text);
}

QValidator::State InputLimit::validate(QString& input, int&) const
{
    // With a limit of 4, a shown 123456 passes here, but 12345 is Invalid.
    if (!m_shown.isEmpty() && input == m_shown)
        return Acceptable;
    if (input.size() > m_maxLength)
        return Invalid;
    // Empty input passes, so a box can be cleared.
    if (m_digitsOnly &&
        !std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return Invalid;
    return Acceptable;
}

void showText(QLineEdit* edit, const QString& text)
{
    // The cast gives null without a validator or with another kind.
    if (auto* limit = qobject_cast<InputLimit*>(const_cast<QValidator*>(edit->validator())))
        limit->show(text);
    else
        edit->setText(text);
}

} // namespace ui
