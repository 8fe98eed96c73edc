#include "ui/widgets/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

namespace {

template <typename Control> Control* named(Control* control, const char* name, const QRect& geometry)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

bool endsInHan(const QString& text)
{
    return !text.isEmpty() && text.back().script() == QChar::Script_Han;
}

} // namespace

QFont WindowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(12);
    return font;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QMetaObject& window, const char* source, int x,
                  int y)
{
    return makeLabel(parent, name, QString::fromUtf8(source), QCoreApplication::translate(window.className(), source),
                     x, y);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& source, const QString& caption, int x, int y)
{
    auto* label = new QLabel(source, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->adjustSize();
    // A Chinese glyph keeps a blank at its right that Latin letters lack: a
    // caption that ends in letters ends as far before the end of a Chinese
    // source, so that it keeps as clear of the box beside it.
    constexpr int latinBlank = 2;
    const int end = x + label->width() - (endsInHan(source) && !endsInHan(caption) ? latinBlank : 0);
    label->setText(caption);
    if (caption.contains(QLatin1Char('\n')))
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->adjustSize();
    placeLabel(label, end - label->width(), y);
    return label;
}

void placeLabel(QLabel* label, int x, int y)
{
    constexpr int lineHeight = 12;
    label->move(x, y + (lineHeight - label->height()) / 2);
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& geometry)
{
    return named(new QLineEdit(parent), name, geometry);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    // Enter presses the focused button in every window, as in a dialog.
    button->setAutoDefault(true);
    return named(button, name, geometry);
}

QComboBox* makeDropDown(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* box = named(new QComboBox(parent), name, geometry);
    box->setEditable(false);
    return box;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    return named(new QCheckBox(caption, parent), name, geometry);
}

QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* box = named(new QGroupBox(caption, parent), name, geometry);
    // The caption sits on the frame's top line, so that the controls placed
    // in the box below it stay clear of the frame.
    box->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px;"
                                      " margin-top: 6px; }"
                                      "QGroupBox::title { subcontrol-origin: margin; left: 8px;"
                                      " padding: 0 2px; }"));
    return box;
}

QLabel* makeStaticText(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* text = named(new QLabel(parent), name, geometry);
    text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setWordWrap(true);
    text->setMargin(2);
    return text;
}

} // namespace ui
