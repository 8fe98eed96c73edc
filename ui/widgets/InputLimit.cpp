#include "ui/widgets/InputLimit.h"

#include "savefile/NameRules.h"

#include <QLineEdit>

#include <algorithm>

namespace ui {

namespace {

qsizetype nonDigits(const QString& text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c < u'0' || c > u'9'; });
}

qsizetype hiddenCharacters(const QString& text)
{
    const QList<uint> codes = text.toUcs4();
    return std::count_if(codes.cbegin(), codes.cend(),
                         [](uint code) { return savefile::IsHiddenCharacter(static_cast<char32_t>(code)); });
}

// The characters of a text: a surrogate pair counts once.
qsizetype characterCount(const QString& text)
{
    qsizetype pairs = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            ++pairs;
            ++i;
        }
    }
    return text.size() - pairs;
}

} // namespace

InputLimit* InputLimit::attach(QLineEdit* edit, int maxLength, bool digitsOnly)
{
    auto* limit = new InputLimit(edit, maxLength, digitsOnly ? Characters::Digits : Characters::Any);
    edit->setValidator(limit);
    return limit;
}

InputLimit* InputLimit::attachForName(QLineEdit* edit, int maxLength)
{
    auto* limit = new InputLimit(edit, maxLength, Characters::Name);
    edit->setValidator(limit);
    return limit;
}

InputLimit::InputLimit(QLineEdit* edit, int maxLength, Characters characters)
    : QValidator(edit), m_edit(edit), m_maxLength(maxLength), m_characters(characters),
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
    const qsizetype length = characterCount(input);
    if (length > m_maxLength && length > characterCount(m_current))
        return Invalid;
    // No character other than a digit is added (or no hidden character to a
    // name); those already there may stay while the user works on the rest.
    if (m_characters == Characters::Digits && nonDigits(input) > nonDigits(m_current))
        return Invalid;
    if (m_characters == Characters::Name && hiddenCharacters(input) > hiddenCharacters(m_current))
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
