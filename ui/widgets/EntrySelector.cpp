#include "ui/widgets/EntrySelector.h"
#include "ui/widgets/EntryListModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

// The entries whose text contains the typed text, in list order, ignoring
// case.
class EntryFinder : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setNeedle(const QString& needle)
    {
        if (needle == m_needle)
            return;
        m_needle = needle;
        invalidateFilter();
    }

    // The row of the best match: an entry whose id is the typed text, then
    // one whose text starts with it (an id typed in part), then one whose
    // name starts with it, else the first one listed; -1 when none is.
    int bestRow() const
    {
        int best = -1;
        int bestRank = 4;
        for (int row = 0; row < rowCount() && bestRank > 0; ++row) {
            const QString text = index(row, 0).data().toString();
            const qsizetype dot = text.indexOf(QLatin1Char('.'));
            int rank = 3;
            if (dot >= 0 && QStringView(text).left(dot).compare(m_needle, Qt::CaseInsensitive) == 0)
                rank = 0;
            else if (text.startsWith(m_needle, Qt::CaseInsensitive))
                rank = 1;
            else if (dot >= 0 && QStringView(text).mid(dot + 1).startsWith(m_needle, Qt::CaseInsensitive))
                rank = 2;
            if (rank < bestRank) {
                best = row;
                bestRank = rank;
            }
        }
        return best;
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        if (m_needle.isEmpty())
            return true;
        const QModelIndex entry = sourceModel()->index(sourceRow, 0, sourceParent);
        return entry.data().toString().contains(m_needle, Qt::CaseInsensitive);
    }

private:
    QString m_needle;
};

namespace {

// The application's style, except that the list drops down below the box
// rather than opening as a menu over it. A style that opens it as a menu
// also widens it to the widest entry by measuring every entry each time it
// opens, which for a large table is a visible stall; the selector finds that
// width itself, once.
class DropDownStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One style for all selectors, kept by the application: a widget does not
// own its style, and every selector and its pop-ups must be gone before the
// style is.
QStyle* dropDownStyle()
{
    static QPointer<DropDownStyle> style;
    if (!style) {
        style = new DropDownStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

// A key that types text into the finder rather than moving in the list.
bool typesText(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}

} // namespace

EntrySelector::EntrySelector(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // The box has its place in a fixed layout: its size hint need not
    // measure every entry, which for a large table takes long.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setStyle(dropDownStyle());
    // Every row is one line of text: the pop-up lays out thousands of rows
    // without measuring each.
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    // Input methods (Chinese ones among them) deliver their text to the box,
    // which starts finding with it.
    setAttribute(Qt::WA_InputMethodEnabled);
    view()->setAttribute(Qt::WA_InputMethodEnabled);
    view()->installEventFilter(this);

    m_findPopup = new QFrame(this, Qt::Popup);
    m_findPopup->setObjectName(QStringLiteral("FindPopup"));
    m_findPopup->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(m_findPopup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    m_findEdit = new QLineEdit(m_findPopup);
    m_findEdit->setObjectName(QStringLiteral("FindEdit"));
    m_findEdit->installEventFilter(this);
    m_findList = new QListView(m_findPopup);
    m_findList->setObjectName(QStringLiteral("FindList"));
    // Every row is one line of text: the list lays out thousands of rows
    // without measuring each.
    m_findList->setUniformItemSizes(true);
    m_findList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_findList->setFocusPolicy(Qt::NoFocus);
    m_findList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_findEdit);
    layout->addWidget(m_findList);
    m_found = new EntryFinder(this);
    m_findList->setModel(m_found);
    m_findPopup->installEventFilter(this);

    connect(m_findEdit, &QLineEdit::textChanged, this, &EntrySelector::narrow);
    connect(m_findList, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { pick(index.row()); });
}

EntrySelector::~EntrySelector() = default;

int EntrySelector::widestEntryWidth()
{
    QAbstractItemView* list = view();
    const auto* entries = qobject_cast<const EntryListModel*>(model());
    if (!entries)
        return list->sizeHintForColumn(0);
    // Only the rows that the characters' advances put near the widest are
    // measured in full; the estimate leaves out kerning and the shaping of
    // neighbouring characters, which the slack covers.
    const QFontMetrics metrics(list->font());
    QHash<char32_t, int> advances;
    const auto advance = [&](char32_t code) {
        auto known = advances.constFind(code);
        if (known == advances.constEnd()) {
            const char32_t one[] = {code};
            known = advances.insert(code, metrics.horizontalAdvance(QString::fromUcs4(one, 1)));
        }
        return *known;
    };
    int widest = 0;
    for (const int row : entries->widestRows(advance, 0.15, 256))
        widest = std::max(widest, list->sizeHintForIndex(entries->index(row, modelColumn())).width());
    return widest;
}

int EntrySelector::popupWidth()
{
    // The entries are in place by the time the user opens the list; entries
    // added later for an edit are short and not measured again. A new list
    // (other tables) is measured anew.
    if (m_measuredModel != model() && count() > 0) {
        m_measuredModel = model();
        view()->setMinimumWidth(widestEntryWidth() + 24);
    }
    return std::max(width(), view()->minimumWidth());
}

void EntrySelector::showPopup()
{
    popupWidth();
    QComboBox::showPopup();
}

bool EntrySelector::isFinding() const
{
    return m_findPopup->isVisible();
}

void EntrySelector::find(const QString& text)
{
    if (openFinder())
        m_findEdit->insert(text);
}

bool EntrySelector::openFinder()
{
    if (!isEnabled() || count() == 0)
        return false;
    if (isFinding())
        return true;
    if (m_found->sourceModel() != model())
        m_found->setSourceModel(model());
    m_findEdit->clear();
    narrow(QString());

    const int rowHeight = std::max(1, m_findList->sizeHintForRow(0));
    const int rows = std::max(1, maxVisibleItems());
    const QSize size(popupWidth(), m_findEdit->sizeHint().height() + rows * rowHeight + 6);
    QPoint place = mapToGlobal(QPoint(0, height()));
    if (const QScreen* shown = screen()) {
        const QRect area = shown->availableGeometry();
        if (place.y() + size.height() > area.bottom())
            place.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    }
    m_findPopup->setGeometry(QRect(place, size));
    m_findPopup->setFont(font());
    m_findPopup->show();
    m_findEdit->setFocus(Qt::PopupFocusReason);
    return true;
}

void EntrySelector::narrow(const QString& text)
{
    m_found->setNeedle(text);
    // With nothing typed the list shows the current choice, as the
    // selector's own list does.
    const int row =
        text.isEmpty() ? m_found->mapFromSource(model()->index(currentIndex(), 0)).row() : m_found->bestRow();
    if (row < 0) {
        m_findList->clearSelection();
        m_findList->setCurrentIndex({});
        return;
    }
    const QModelIndex best = m_found->index(row, 0);
    m_findList->setCurrentIndex(best);
    m_findList->scrollTo(best, QAbstractItemView::PositionAtCenter);
}

void EntrySelector::pick(int row)
{
    const QModelIndex entry = m_found->mapToSource(m_found->index(row, 0));
    if (!entry.isValid())
        return;
    const int picked = entry.row();
    closeFinder();
    setCurrentIndex(picked);
    emit activated(picked);
    emit textActivated(itemText(picked));
}

void EntrySelector::closeFinder()
{
    m_findPopup->hide();
    setFocus(Qt::PopupFocusReason);
}

void EntrySelector::keyPressEvent(QKeyEvent* event)
{
    if (typesText(event) && openFinder()) {
        m_findEdit->insert(event->text());
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void EntrySelector::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() || !event->preeditString().isEmpty()) {
        if (openFinder()) {
            QInputMethodEvent forwarded(event->preeditString(), event->attributes());
            forwarded.setCommitString(event->commitString(), event->replacementStart(),
                                      event->replacementLength());
            QCoreApplication::sendEvent(m_findEdit, &forwarded);
            event->accept();
            return;
        }
    }
    QComboBox::inputMethodEvent(event);
}

bool EntrySelector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view()) {
        // Typing into the open list moves over to the finder.
        const bool typed = event->type() == QEvent::KeyPress && typesText(static_cast<QKeyEvent*>(event));
        const bool composed = event->type() == QEvent::InputMethod;
        if (typed || composed) {
            hidePopup();
            if (typed)
                find(static_cast<QKeyEvent*>(event)->text());
            else
                inputMethodEvent(static_cast<QInputMethodEvent*>(event));
            return true;
        }
    } else if (watched == m_findEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_findList->currentIndex().isValid())
                pick(m_findList->currentIndex().row());
            return true;
        case Qt::Key_Escape:
            closeFinder();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(m_findList, key);
            return true;
        default:
            break;
        }
    } else if (watched == m_findPopup && event->type() == QEvent::Hide) {
        // However the pop-up closes, the full list is back for the next time.
        m_findEdit->clear();
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace ui
