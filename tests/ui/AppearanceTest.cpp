// The light and dark appearance: dark when the system prefers it or the
// player chooses it, and every text of every window readable in it, also
// after a change while the windows are shown.
#include "WindowFixture.h"

#include "ui/platform/Appearance.h"
#include "ui/platform/Settings.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/SkillEdit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

#include <cmath>

using namespace windowtest;
using ui::Appearance;

Q_DECLARE_METATYPE(ui::Appearance)

namespace {

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: 1 for the same colour, 21 for black on white.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double x = luminance(a) + 0.05;
    const double y = luminance(b) + 0.05;
    return x > y ? x / y : y / x;
}

bool isDarkPalette()
{
    return QApplication::palette().color(QPalette::Window).lightness() < 100;
}

// Every widget of window whose text does not stand out from its ground:
// enabled ones need the contrast of body text, disabled ones less. The
// lists that drop down are windows of their own, looked at by themselves.
QStringList unreadable(QWidget* window)
{
    QStringList faults;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window)
            continue;
        const QPalette& palette = widget->palette();
        const double ratio =
            contrast(palette.color(widget->foregroundRole()), palette.color(widget->backgroundRole()));
        if (ratio < (widget->isEnabled() ? 4.5 : 2.5))
            faults << QStringLiteral("%1 (%2): %3")
                          .arg(widget->objectName(), widget->metaObject()->className())
                          .arg(ratio, 0, 'f', 1);
    }
    return faults;
}

} // namespace

class AppearanceTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        ui::ApplyAppearance(Appearance::Light);
        ui::SetSystemPreference({});
    }

    void darkWhenTheSystemPrefersItOrThePlayerChoosesIt_data();
    void darkWhenTheSystemPrefersItOrThePlayerChoosesIt();
    void everyWindowStaysReadableWhenTheMenuChangesIt();
};

void AppearanceTest::darkWhenTheSystemPrefersItOrThePlayerChoosesIt_data()
{
    QTest::addColumn<Appearance>("appearance");
    QTest::addColumn<bool>("systemDark");
    QTest::addColumn<bool>("dark");
    QTest::newRow("system, dark") << Appearance::FollowSystem << true << true;
    QTest::newRow("system, light") << Appearance::FollowSystem << false << false;
    QTest::newRow("light on a dark system") << Appearance::Light << true << false;
    QTest::newRow("dark on a light system") << Appearance::Dark << false << true;
}

void AppearanceTest::darkWhenTheSystemPrefersItOrThePlayerChoosesIt()
{
    QFETCH(Appearance, appearance);
    QFETCH(bool, systemDark);
    QFETCH(bool, dark);
    const QString lightStyle = QApplication::style()->name();
    ui::SetSystemPreference([systemDark] { return systemDark; });
    ui::ApplyAppearance(appearance);
    QCOMPARE(isDarkPalette(), dark);
    if (dark)
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    // Back to light: the style and palette from before.
    ui::ApplyAppearance(Appearance::Light);
    QVERIFY(!isDarkPalette());
    QCOMPARE(QApplication::style()->name(), lightStyle);
}

void AppearanceTest::everyWindowStaysReadableWhenTheMenuChangesIt()
{
    Window w;
    WriteSave(w.dir / "slot.sav", {}, fixture::SampleBody());
    w.load(w.dir / "slot.sav");
    ui::TForm2 form2(w.form->dialogContext());
    ui::TForm3 form3(w.form->dialogContext());
    auto* readOnly = w.child<QLineEdit>("Edit23");
    const QColor lightBase = readOnly->palette().color(QPalette::Base);

    // The windows shown take the palette as their events come.
    w.child<QAction>("Appearance_dark")->trigger();
    QCoreApplication::processEvents();
    QVERIFY(isDarkPalette());
    QCOMPARE(ui::AppearanceSetting(), QStringLiteral("dark"));
    QVERIFY(w.child<QAction>("Appearance_dark")->isChecked());
    // The maker's link, pointed at and left.
    auto* link = w.child<QLabel>("Label27");
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(link, &enter);
    QStringList faults;
    for (QWidget* window :
         {static_cast<QWidget*>(w.form.get()), static_cast<QWidget*>(&form2), static_cast<QWidget*>(&form3)})
        faults << unreadable(window);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    faults << unreadable(w.form.get());
    // The list that drops down from a selector.
    faults << unreadable(w.child<QComboBox>("ComboBox1")->view()->window());
    faults << unreadable(form2.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->view()->window());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The read-only boxes keep the window's ground, of the dark palette.
    QCOMPARE(readOnly->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));

    w.child<QAction>("Appearance_light")->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!isDarkPalette());
    QCOMPARE(ui::AppearanceSetting(), QStringLiteral("light"));
    QCOMPARE(readOnly->palette().color(QPalette::Base), lightBase);
}

WINDOW_TEST_MAIN(AppearanceTest)
#include "AppearanceTest.moc"
