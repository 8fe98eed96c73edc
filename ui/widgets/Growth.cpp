/*
 * Records each control's geometry once, when it is added, and works out its place from that record
 * at every resize of the reference, so halved widths don't add up rounding errors. The reference
 * owns the object, which listens to it as an event filter.
 */
#include "ui/widgets/Growth.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace ui {

Growth::Growth(QWidget* reference, QSize base) : QObject(reference), m_reference(reference), m_base(base)
{
    reference->installEventFilter(this);
}

void Growth::add(QWidget* control, Follows follows)
{
    // Recorded before place() can move the control, so add it while it still stands where it
    // belongs at the base size, even if the window is already larger.
    m_placed.push_back({control, control->geometry(), follows});
    place(control, control->geometry(), follows);
}

void Growth::addChildren(QWidget* parent, Follows follows)
{
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        add(child, follows);
}

QSize Growth::extra() const
{
    const QSize now = m_reference->size();
    return {std::max(0, now.width() - m_base.width()), std::max(0, now.height() - m_base.height())};
}

bool Growth::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_reference && event->type() == QEvent::Resize)
        placeAll();
    return QObject::eventFilter(watched, event);
}

void Growth::placeAll() const
{
    for (const Placed& placed : m_placed)
        place(placed.control, placed.base, placed.follows);
}

void Growth::place(const QPointer<QWidget>& control, const QRect& base, Follows follows) const
{
    // A control deleted before the window keeps its entry in the list, which is skipped here.
    if (control.isNull())
        return;
    const QSize room = extra();
    QRect now = base;
    // MovesRight wins over StaysCentred; with 101 extra pixels they move the control by 101 and
    // 50.
    if (follows.testFlag(MovesRight))
        now.translate(room.width(), 0);
    else if (follows.testFlag(StaysCentred))
        now.translate(room.width() / 2, 0);
    if (follows.testFlag(MovesDown))
        now.translate(0, room.height());
    if (follows.testFlag(Widens))
        now.setWidth(base.width() + room.width());
    if (follows.testFlag(Heightens))
        now.setHeight(base.height() + room.height());
    if (control->geometry() != now)
        control->setGeometry(now);
}

} // namespace ui
