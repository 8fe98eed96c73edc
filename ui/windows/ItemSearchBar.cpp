/*
 * Decides which item rows pass a typed search and a kind filter, and sizes the bar that holds both
 * controls. Edits to either control end in the changed signal, after which a listener can ask
 * shows() about each row again. The typed text is kept already folded in m_searched, while the
 * kind is read from the combo box on demand. Placement is separate: placeInCornerOf() must run
 * before any fitting, since the width is computed from the tab widget it stores.
 */
#include "ui/windows/ItemSearchBar.h"

#include "refdata/BuiltinTables.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace ui {

bool IsOfKind(std::uint32_t id, ItemKind kind)
{
    switch (kind) {
    case ItemKind::All:
        return true;
    case ItemKind::Equipment:
        return refdata::IsEquipment(id);
    case ItemKind::Goods:
        return !refdata::IsEquipment(id);
    case ItemKind::SoulItems:
        return refdata::IsSoulItem(id);
    }
    // Reached only by a value outside the enumerators, which then filters nothing out.
    return true;
}

QString SearchForm(const QString& text)
{
    return text.normalized(QString::NormalizationForm_KC).trimmed();
}

ItemSearchBar::ItemSearchBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ItemSearchBar"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("ItemSearch"));
    m_search->setPlaceholderText(tr("编号或名称"));
    m_search->setAccessibleName(tr("搜索物品"));
    m_search->setClearButtonEnabled(true);
    // The clear button Qt puts in the box is a button of its own to a
    // screen reader.
    for (QToolButton* button : m_search->findChildren<QToolButton*>())
        button->setAccessibleName(tr("清除搜索"));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("ItemKindFilter"));
    m_kind->setAccessibleName(tr("物品种类"));
    // In the order of ItemKind.
    m_kind->addItems({tr("全部"), tr("装备"), tr("道具"), tr("魂石")});
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 2, 0);
    row->setSpacing(2);
    row->addWidget(m_search);
    row->addWidget(m_kind);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString searched = SearchForm(text);
        // Typing a blank after "12" leaves the folded text at "12", so listeners are not made to
        // filter again.
        if (searched == m_searched)
            return;
        m_searched = searched;
        emit changed();
    });
    connect(m_kind, &QComboBox::currentIndexChanged, this, &ItemSearchBar::changed);
}

ItemKind ItemSearchBar::kind() const
{
    // The combo box reports -1 when nothing is chosen; that is read as All.
    return static_cast<ItemKind>(std::max(0, m_kind->currentIndex()));
}

bool ItemSearchBar::shows(std::uint32_t id, const QString& idText, const QString& name) const
{
    if (!IsOfKind(id, kind()))
        return false;
    return m_searched.isEmpty() || SearchForm(idText).contains(m_searched, Qt::CaseInsensitive) ||
           SearchForm(name).contains(m_searched, Qt::CaseInsensitive);
}

void ItemSearchBar::placeInCornerOf(QTabWidget* tabs, QWidget* page)
{
    m_tabs = tabs;
    tabs->setCornerWidget(this, Qt::TopRightCorner);
    // currentChanged reports later switches only, so the starting state is set here.
    setVisible(tabs->currentWidget() == page);
    connect(tabs, &QTabWidget::currentChanged, this,
            [this, tabs, page] { setVisible(tabs->currentWidget() == page); });
    // Before the tab widget lays its tabs out for its new size.
    tabs->installEventFilter(this);
    fitBesideTabs();
}

bool ItemSearchBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tabs && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        fitBesideTabs();
    return QWidget::eventFilter(watched, event);
}

void ItemSearchBar::fitBesideTabs()
{
    constexpr int gap = 6;
    // With tabs 449 wide and a tab bar wanting 250, the room is 193 and the kind box gets at most
    // 77; a tab bar that is too wide gives 0, not a negative width.
    m_room = std::max(0, m_tabs->width() - m_tabs->tabBar()->sizeHint().width() - gap);
    // The kind needs less room than what is typed; both shrink with the room.
    m_kind->setMaximumWidth(std::max(40, m_room * 2 / 5));
    setFixedWidth(m_room);
}

QSize ItemSearchBar::sizeHint() const
{
    return {m_room, QWidget::sizeHint().height()};
}

void ItemSearchBar::clear()
{
    {
        // With both controls silenced, their handlers don't run: m_searched has to be emptied by
        // hand below, and listeners get one changed signal instead of up to two.
        const QSignalBlocker quietSearch(m_search);
        const QSignalBlocker quietKind(m_kind);
        m_search->clear();
        m_kind->setCurrentIndex(0);
    }
    m_searched.clear();
    emit changed();
}

} // namespace ui
