// The inventory's search box and kind filter: which rows of the items list
// are shown. A row is shown when its item is of the kind chosen and its id
// or name contains what has been typed, letters in either case and
// full-width and half-width characters alike.
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace ui {

// The kinds of item the filter offers, by the item classes of the ids.
enum class ItemKind
{
    All,
    Equipment,
    // Every id that is not equipment, soul items among them.
    Goods,
    SoulItems,
};

bool IsOfKind(std::uint32_t id, ItemKind kind);
// Text as it is compared: compatibility forms folded (full-width digits and
// letters become the plain ones), surrounding blanks dropped.
QString SearchForm(const QString& text);

class ItemSearchBar : public QWidget
{
    Q_OBJECT

public:
    explicit ItemSearchBar(QWidget* parent = nullptr);

    ItemKind kind() const;
    // What has been typed, in its SearchForm.
    QString searched() const { return m_searched; }
    bool narrows() const { return kind() != ItemKind::All || !m_searched.isEmpty(); }
    // Whether an item with this id, name and id text is shown.
    bool shows(std::uint32_t id, const QString& idText, const QString& name) const;
    // Shows every row again: an empty search box, all kinds.
    void clear();

    // Puts the bar at the free end of the row of tabs, shown while page is:
    // there it moves none of the pages' controls. It is as wide as the
    // tabs leave room, so that they never need scroll buttons.
    void placeInCornerOf(QTabWidget* tabs, QWidget* page);

    // As wide as the room beside the tabs.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // What the bar lets through has changed.
    void changed();

private:
    QLineEdit* m_search = nullptr;
    QComboBox* m_kind = nullptr;
    QString m_searched;
    QTabWidget* m_tabs = nullptr;
    int m_room = 0;

    // Takes the width that the tabs leave.
    void fitBesideTabs();
};

} // namespace ui
