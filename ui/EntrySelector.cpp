#include "EntrySelector.h"

#include <QAbstractItemView>

namespace ui {

EntrySelector::EntrySelector(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
}

void EntrySelector::showPopup()
{
    // The entries are in place by the time the user opens the list; entries
    // added later for an edit are short and not measured again.
    if (!m_popupWidthSet && count() > 0) {
        m_popupWidthSet = true;
        view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
    }
    QComboBox::showPopup();
}

} // namespace ui
