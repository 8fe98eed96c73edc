// Lets the fixed-layout controls of a window take the room that the window
// gains when it is made larger than its own size. Each control keeps the
// place and size it was given for that size; beyond it, the control moves
// or stretches by the extra width and height (or by half of it, to stay
// centred). At the window's own size every control is where it was put.
#pragma once

#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace ui {

class Growth : public QObject
{
    Q_OBJECT

public:
    enum Follow
    {
        // Keeps its place and size.
        Stays = 0,
        MovesRight = 1,
        MovesDown = 2,
        Widens = 4,
        Heightens = 8,
        // Moves right by half the extra width.
        StaysCentred = 16,
    };
    Q_DECLARE_FLAGS(Follows, Follow)

    // The extra room is the size of reference beyond base; controls are
    // placed again whenever reference is resized.
    Growth(QWidget* reference, QSize base);

    // Control follows the extra room from the geometry it has now, which is
    // its geometry at the base size. It may lie anywhere below reference.
    void add(QWidget* control, Follows follows);
    // Every child widget that parent has now, each the same way.
    void addChildren(QWidget* parent, Follows follows);

    // The room beyond the base size, never negative.
    QSize extra() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(const QPointer<QWidget>& control, const QRect& base, Follows follows) const;
    void placeAll() const;

    struct Placed
    {
        QPointer<QWidget> control;
        QRect base;
        Follows follows;
    };
    QWidget* m_reference;
    QSize m_base;
    std::vector<Placed> m_placed;
};

} // namespace ui

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::Growth::Follows)
