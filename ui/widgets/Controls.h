// Small builders for the fixed-layout controls of our windows: each control
// gets its object name, its place and size in pixels relative to its parent
// and its caption (UTF-8).
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
struct QMetaObject;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {

// "宋体" at a character height of 12 pixels; where it is not installed, a
// Chinese font that is.
QFont WindowFont();

// A label sized to its text, whose 12-pixel text line starts at x, y in the
// program's own language. Its caption is source as window's tr() translates
// it; a translation ends where source would have ended (less the blank
// that a Chinese glyph keeps at its right), next to the control that it
// names, whatever its length. The lines of a caption of two lines
// end together.
QLabel* makeLabel(QWidget* parent, const char* name, const QMetaObject& window, const char* source, int x,
                  int y);
// The same with caption, translated already, for source.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& source, const QString& caption, int x, int y);
QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& geometry);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
// A drop-down list whose entries cannot be typed over.
QComboBox* makeDropDown(QWidget* parent, const char* name, const QRect& geometry);
QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
// A fixed-size text with a sunken border whose lines wrap, for a description.
QLabel* makeStaticText(QWidget* parent, const char* name, const QRect& geometry);

// Places a label that was sized to its text so that its text line is centred
// on the 12-pixel line at x, y, whatever the height of the font in use.
void placeLabel(QLabel* label, int x, int y);

} // namespace ui
