// A drop-down list of reference table entries whose pop-up is as wide as its
// widest entry. Measuring every entry of a large table takes a while, so it is
// done when the pop-up first opens rather than when the list is filled.
#pragma once

#include <QComboBox>

namespace ui {

class EntrySelector : public QComboBox
{
    Q_OBJECT

public:
    // A list whose entries cannot be typed over.
    explicit EntrySelector(QWidget* parent);

    void showPopup() override;

private:
    bool m_popupWidthSet = false;
};

} // namespace ui
