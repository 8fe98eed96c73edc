// Keyboard filter of the name boxes: only the characters a name takes
// (savefile::IsNameCharacter: outside ASCII, such as Chinese characters from
// an input method, and not hidden) and backspace can be typed; letters,
// digits, blanks, punctuation, control and format characters typed on the
// keyboard are dropped. Navigation keys, Enter and Esc, which
// type nothing, pass, and so do select all, copy and cut. A paste, by its
// key or the box's menu, follows the typing rules: the characters that may
// not be typed are dropped, and of the rest what fits the box is taken.
#pragma once

#include <QObject>

class QLineEdit;
class QWidget;

namespace ui {

class NameKeyFilter : public QObject
{
    Q_OBJECT

public:
    // Installs a new filter on edit; the edit box owns it.
    static void install(QWidget* edit);

    // Whether a typed character (a code point) may go into a name.
    static bool passes(char32_t character);
    // Pastes the clipboard's text into edit by the typing rules.
    static void pasteAsTyped(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace ui
