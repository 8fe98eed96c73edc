// Keyboard filter of the name boxes: only characters outside ASCII (code 127
// and above, such as Chinese characters from an input method) and backspace
// can be typed; letters, digits, blanks, punctuation and control characters
// typed on the keyboard are dropped. Navigation keys, Enter and Esc, which
// type nothing, pass.
#pragma once

#include <QObject>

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace ui
