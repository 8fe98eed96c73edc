#include "ui/widgets/SoulCountBox.h"

#include <QLineEdit>

namespace ui {

SoulCountBox::SoulCountBox(QWidget* parent) : QSpinBox(parent)
{
    setRange(0, Slots);
    // Any other value, picked or set, ends the showing of the stored count.
    connect(this, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_stored && value != StoredValue) {
            m_stored.reset();
            setRange(0, Slots);
        }
    });
}

void SoulCountBox::setStoredCount(std::uint32_t count)
{
    if (count <= Slots) {
        setValue(static_cast<int>(count));
        return;
    }
    if (m_stored && value() == StoredValue && *m_stored != count) {
        // Another stored count: shown afresh.
        m_stored = count;
        lineEdit()->setText(textFromValue(StoredValue));
        return;
    }
    m_stored = count;
    setRange(0, StoredValue);
    setValue(StoredValue);
}

bool SoulCountBox::showsStoredCount() const
{
    return m_stored && value() == StoredValue;
}

QString SoulCountBox::textFromValue(int value) const
{
    if (m_stored && value == StoredValue)
        return QString::number(*m_stored);
    return QSpinBox::textFromValue(value);
}

int SoulCountBox::valueFromText(const QString& text) const
{
    if (m_stored && text == QString::number(*m_stored))
        return StoredValue;
    return QSpinBox::valueFromText(text);
}

QValidator::State SoulCountBox::validate(QString& input, int& pos) const
{
    if (m_stored && input == QString::number(*m_stored))
        return QValidator::Acceptable;
    const QValidator::State state = QSpinBox::validate(input, pos);
    // Only the stored count stands above the slots; a typed one does not.
    if (state == QValidator::Acceptable && input.toInt() > Slots)
        return QValidator::Invalid;
    return state;
}

} // namespace ui
