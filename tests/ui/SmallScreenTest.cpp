// The windows at twice the size on a screen of 1280×900 pixels (on Qt's
// offscreen platform, with window frames; elsewhere on the screen there is):
// the main window and both dialogs lie inside the screen's available area,
// the main window's client area keeps its size and scrolls.
#include "ItemsFixture.h"

#include "ui/windows/SkillEdit.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace itemstest;

namespace {

bool inside(const QWidget* window)
{
    const QRect available = window->screen()->availableGeometry();
    if (available.contains(window->frameGeometry()))
        return true;
    qWarning() << window->objectName() << window->frameGeometry() << "outside" << available;
    return false;
}

} // namespace

class SmallScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void theWindowsFitTheScreen();
};

void SmallScreenTest::theWindowsFitTheScreen()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    ItemsWindow w;
    w.loadItems({fixture::MakeItem(1, 740, 1), fixture::MakeItem(2, 101, 1)});
    QVERIFY(inside(w.form.get()));
    QCOMPARE(w.form->clientArea()->size(), QSize(467, 443));
    auto* area = qobject_cast<QScrollArea*>(w.form->clientArea()->parentWidget()->parentWidget());
    QVERIFY(area);
    if (w.form->screen()->availableGeometry().height() < 443 * 2)
        QVERIFY(area->verticalScrollBar()->maximum() > 0);

    w.clickRow(0);
    w.clickMain("Button4");
    QVERIFY(w.form2->isVisible());
    QVERIFY(inside(w.form2.get()));
    w.form2->hide();
    ui::TForm3 form3(w.form->dialogContext());
    w.form->setAoYiDialog(&form3);
    form3.openForAdd(0);
    QVERIFY(form3.isVisible());
    QVERIFY(inside(&form3));
    form3.hide();
    w.form->setAoYiDialog(nullptr);
}

int main(int argc, char* argv[])
{
    // Twice the size; on the offscreen platform a screen of 1280×900 with
    // frames around the windows, described in a file of our own.
    qputenv("QT_SCALE_FACTOR", "2");
    QTemporaryDir screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const QString file = screens.filePath(QStringLiteral("screen.json"));
        QFile json(file);
        if (!json.open(QIODevice::WriteOnly) ||
            json.write(R"({"windowFrameMargins": true, "screens": [{"name": "small", "x": 0, "y": 0,
                "width": 1280, "height": 900, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
            return 2;
        json.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file));
    }
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    ui::InstallTranslations(ui::Language::SimplifiedChinese);
    SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SmallScreenTest.moc"
