/*
 * Puts the "&" that marks a shortcut key into captions, takes it out again, and ties a label to
 * its box so that the key moves the focus there.
 */
#include "ui/widgets/Mnemonics.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace ui {

namespace {

bool hasLatinLettersOnly(const QString& caption)
{
    for (const QChar c : caption) {
        // One letter beyond the Latin blocks, such as a Cyrillic one, sends the key after the
        // text; digits and punctuation don't count.
        if (c.isLetter() && c.unicode() > 0x024F)
            return false;
    }
    return true;
}

// Where to underline key in a Latin caption: the first letter key that
// begins a word, else the first letter key at all; -1 when it has none.
qsizetype markAt(const QString& caption, QChar key)
{
    // For "Save as" and the key a, index 1 is only remembered, and index 5, which begins a word,
    // is returned.
    qsizetype first = -1;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i].toUpper() != key.toUpper())
            continue;
        if (i == 0 || !caption[i - 1].isLetterOrNumber())
            return i;
        if (first < 0)
            first = i;
    }
    return first;
}

} // namespace

QString WithMnemonic(const QString& caption, char key, KeyMark mark)
{
    if (caption.contains(QRegularExpression(QStringLiteral("&[^&]"))))
        return caption;
    const QChar letter = QChar::fromLatin1(key);
    if (hasLatinLettersOnly(caption)) {
        const qsizetype at = markAt(caption, letter);
        if (at >= 0)
            return caption.left(at) + QLatin1Char('&') + caption.mid(at);
    }
    // After the text, before the spaces that pad a tab's caption.
    qsizetype end = caption.size();
    while (end > 0 && caption[end - 1] == QLatin1Char(' '))
        --end;
    // With the key f, a caption ending in two spaces gets "(&F)", or "&F" when Bare, before those
    // spaces.
    const QString marked = QLatin1Char('&') + letter.toUpper();
    return caption.left(end) +
           (mark == KeyMark::Bare ? marked : QLatin1Char('(') + marked + QLatin1Char(')')) + caption.mid(end);
}

QString WithoutMnemonic(const QString& caption)
{
    QString text = caption;
    // The bracketed mark goes first, because the second pattern alone would leave "(F)" behind.
    text.remove(QRegularExpression(QStringLiteral("\\(&[^&]\\)")));
    text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    return text;
}

void NameBox(QLabel* label, QWidget* box, char key, KeyMark mark)
{
    // Taken before the text changes, to keep the right edge: a label at x 10 and 50 wide that
    // grows to 58 moves to x 2.
    const int end = label->x() + label->width();
    const int middle = label->y() + label->height() / 2;
    label->setBuddy(box);
    label->setText(WithMnemonic(label->text(), key, mark));
    label->adjustSize();
    label->move(end - label->width(), middle - label->height() / 2);
    box->setAccessibleName(WithoutMnemonic(label->text()).simplified());
}

} // namespace ui
