// The spin box of the item editor's soul count: 0 to 3 slots. A record may
// store a larger count; the box then shows that stored number as it is,
// until the user picks another, so that it never shows a value other than
// the one OK will store.
#pragma once

#include <QSpinBox>

#include <cstdint>
#include <optional>

namespace ui {

class SoulCountBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit SoulCountBox(QWidget* parent = nullptr);

    // Shows count: 0 to 3 as a plain value, a larger count as it is stored.
    void setStoredCount(std::uint32_t count);
    // The box shows a stored count above the slots.
    bool showsStoredCount() const;

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    static constexpr int Slots = 3;
    // The value that stands for the stored count while it is shown.
    static constexpr int StoredValue = Slots + 1;
    std::optional<std::uint32_t> m_stored;
};

} // namespace ui
