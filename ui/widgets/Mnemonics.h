// Alt keys for the labels, tabs and buttons of the windows, written the same
// way in every interface language: in an English caption that holds the
// key's letter that letter is underlined ("&Gold"), any other caption gets
// the key appended ("金钱(&G)", "Save info(&1)"), or, where a fixed layout
// leaves no room for the brackets, the key alone ("等级&V"). So a key stays
// the same key whatever the language. And the accessible names that tell a
// screen reader what a box is: its label's caption.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ui {

// How a key that the caption does not show is appended.
enum class KeyMark
{
    Bracketed, // "金钱(&G)"
    Bare,      // "等级&V"
};

// caption with the Alt key key (a letter or a digit) marked. A caption that
// marks a key already is left as it is.
QString WithMnemonic(const QString& caption, char key, KeyMark mark = KeyMark::Bracketed);
// The caption as it reads without its key: "金钱(&G)" and "&Gold" read
// "金钱" and "Gold".
QString WithoutMnemonic(const QString& caption);

// Makes label the label of box: its buddy, with the Alt key key, which puts
// the focus on box. The label grows to the left, so that its text still
// ends next to box. box is named after the caption for screen readers (the
// lines of a caption of two lines as one).
void NameBox(QLabel* label, QWidget* box, char key, KeyMark mark = KeyMark::Bracketed);

} // namespace ui
