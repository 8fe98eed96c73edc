// A drop-down list of reference table entries whose pop-up is as wide as its
// widest entry. The width is found when the pop-up first opens, and only the
// entries that their characters' widths put near the widest are measured:
// measuring every entry of a large table takes a while.
//
// Typing while the list is focused or open narrows it: a find pop-up shows
// what was typed (keys or an input method's text) and the entries whose text
// contains it, the best match highlighted. Enter or a click picks an entry as
// picking it from the full list does (the current entry changes and
// activated() is emitted); Esc, or a click elsewhere, closes the find pop-up
// and leaves the previous choice as it was.
#pragma once

#include <QAbstractItemModel>
#include <QComboBox>
#include <QPointer>

class QFrame;
class QLineEdit;
class QListView;
class QInputMethodEvent;

namespace ui {

class EntryFinder;

class EntrySelector : public QComboBox
{
    Q_OBJECT

public:
    // A list whose entries cannot be typed over.
    explicit EntrySelector(QWidget* parent);
    ~EntrySelector() override;

    void showPopup() override;

    // Whether the find pop-up is shown.
    bool isFinding() const;
    // Opens the find pop-up with text typed, as typing it would.
    void find(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the find pop-up, full list, below the box; false when there is
    // nothing to find in.
    bool openFinder();
    void narrow(const QString& text);
    // Picks the entry at row of the narrowed list.
    void pick(int row);
    void closeFinder();
    int popupWidth();
    // The width of the widest entry as the list shows it.
    int widestEntryWidth();

    // The list whose entries the pop-up's width was measured for.
    QPointer<const QAbstractItemModel> m_measuredModel;
    QFrame* m_findPopup = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QListView* m_findList = nullptr;
    EntryFinder* m_found = nullptr;
};

} // namespace ui
