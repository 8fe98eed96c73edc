#include "ui/widgets/InputLimit.h"

#include <QLineEdit>

#include <algorithm>

namespace ui {

namespace {

qsizetype nonDigits(const QString& text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c < u'0' || c > u'9'; });
}

} // namespace

InputLimit* InputLimit::attach(QLineEdit* edit, int maxLength, bool digitsOnly)
{
    auto* limit = new InputLimit(edit, maxLength, digitsOnly);
    edit->setValidator(limit);
    return limit;
}

InputLimit::InputLimit(QLineEdit* edit, int maxLength, bool digitsOnly)
    : QValidator(edit), m_edit(edit), m_maxLength(maxLength), m_digitsOnly(digitsOnly),
      m_current(edit->text())
{
    // The box tells of a change only once it has been taken.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_current = text; });
}

void InputLimit::show(const QString& text)
{
    m_current = text;
    m_edit->setText(text);
}

QValidator::State InputLimit::validate(QString& input, int&) const
{
    if (input == m_current)
        return Acceptable;
    // Past the limit only by what was there: no longer than the limit or
    // than the text before.
    if (input.size() > std::max<qsizetype>(m_maxLength, m_current.size()))
        return Invalid;
    // No character other than a digit is added; those already there may
    // stay while the user works on the rest.
    if (m_digitsOnly && nonDigits(input) > nonDigits(m_current))
        return Invalid;
    return Acceptable;
}

void showText(QLineEdit* edit, const QString& text)
{
    if (auto* limit = qobject_cast<InputLimit*>(const_cast<QValidator*>(edit->validator())))
        limit->show(text);
    else
        edit->setText(text);
}

} // namespace ui
