// Keyboard filter of the name boxes: only characters outside ASCII (code 127
// and above, such as Chinese characters from an input method) and backspace
// can be typed; letters, digits, blanks, punctuation and control characters
// typed on the keyboard are dropped. Navigation keys, Enter and Esc, which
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

    // Whether a typed character may go into a name.
    static bool passes(QChar character);
    // Pastes the clipboard's text into edit by the typing rules.
    static void pasteAsTyped(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace ui
