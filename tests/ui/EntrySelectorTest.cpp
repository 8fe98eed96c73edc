// The entry selector's pop-up: wide enough for its widest entry, however
// narrow the box.
#include "ui/EntrySelector.h"
#include "ui/EntryListModel.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

class EntrySelectorTest : public QObject
{
    Q_OBJECT

private slots:
    void popupFitsTheWidestEntry()
    {
        const refdata::ReferenceTable table = {
            {1, "短", ""}, {2, "一个名字很长很长很长很长很长很长的物品", ""}, {3, "中等长度", ""}};
        // A style whose pop-up takes the width of the box unless told
        // otherwise (others fit it to the entries by themselves).
        std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Windows")));
        QVERIFY(style != nullptr);
        QWidget window;
        auto* box = new ui::EntrySelector(&window);
        box->setStyle(style.get());
        box->setGeometry(0, 0, 60, 20);
        box->setModel(new ui::EntryListModel(table, box));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        box->showPopup();
        QAbstractItemView* view = box->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const int widest = view->sizeHintForColumn(0);
        QVERIFY2(widest > 2 * box->width(), "the long entry is not wider than the box");
        QVERIFY(view->window()->width() >= widest);
        box->hidePopup();
    }
};

QTEST_MAIN(EntrySelectorTest)
#include "EntrySelectorTest.moc"
