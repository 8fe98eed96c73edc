// The application's event dispatch as the last resort of the error handler:
// whatever an event handler throws, and through whatever kind of event it
// is reached, the error is shown and goes no further; the program goes on
// taking events. Runs on the program's own application object.
#include "WindowFixture.h"

#include "savefile/SaveErrors.h"
#include "ui/platform/Application.h"
#include "ui/platform/Language.h"
#include "ui/text/Messages.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

using windowtest::ScriptedDialogs;

enum class Thrown
{
    RuntimeError,
    SaveError,
    NotAnException,
    OutOfMemory,
};

[[noreturn]] void throwOne(Thrown thrown)
{
    switch (thrown) {
    case Thrown::RuntimeError:
        throw std::runtime_error("handler failed");
    case Thrown::SaveError:
        throw savefile::StreamWriteError();
    case Thrown::NotAnException:
        throw 42;
    case Thrown::OutOfMemory:
        throw std::bad_alloc();
    }
    throw 0;
}

// A widget whose handler of one kind of event throws; it counts the events
// of other kinds that reach it.
class Thrower : public QWidget
{
public:
    QEvent::Type armed = QEvent::None;
    Thrown thrown = Thrown::RuntimeError;
    int keysTaken = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == armed)
            throwOne(thrown);
        if (event->type() == QEvent::KeyPress)
            ++keysTaken;
        return QWidget::event(event);
    }
};

// Dialogs that cannot show anything: showing an error throws again.
class BrokenDialogs : public ScriptedDialogs
{
public:
    void showMessage(QWidget*, const QString&, QMessageBox::Icon, const QString&) override
    {
        throw std::runtime_error("no message box");
    }
};

// What a kind of event is, sent the way the program gets it.
enum class Delivery
{
    KeyPress,
    MouseClick,
    FocusOut,
    Close,
    QueuedCall,
    Timer,
};

} // namespace

Q_DECLARE_METATYPE(Thrown)
Q_DECLARE_METATYPE(Delivery)

class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutDialogsAnEscapedErrorIsDropped();
    void escapedErrorIsShownAndTheProgramGoesOn_data();
    void escapedErrorIsShownAndTheProgramGoesOn();
    void errorThatCannotBeShownGoesNoFurther();

private:
    // The application keeps the dialogs it is given: they live as long as the test.
    ScriptedDialogs m_dialogs;
    BrokenDialogs m_broken;

    static ui::Application& app() { return *static_cast<ui::Application*>(QCoreApplication::instance()); }
    // Delivers one event of the kind to the widget, which throws for it.
    static void deliver(Thrower& widget, Delivery delivery, Thrown thrown);
    // A key that reaches the widget after the error: the program goes on.
    static bool takesKeys(Thrower& widget);
};

void ApplicationTest::deliver(Thrower& widget, Delivery delivery, Thrown thrown)
{
    widget.thrown = thrown;
    switch (delivery) {
    case Delivery::KeyPress:
        widget.armed = QEvent::KeyPress;
        QTest::keyClick(&widget, Qt::Key_A);
        break;
    case Delivery::MouseClick:
        widget.armed = QEvent::MouseButtonPress;
        QTest::mouseClick(&widget, Qt::LeftButton);
        break;
    case Delivery::FocusOut: {
        widget.armed = QEvent::FocusOut;
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&widget, &out);
        break;
    }
    case Delivery::Close: {
        widget.armed = QEvent::Close;
        QCloseEvent close;
        QCoreApplication::sendEvent(&widget, &close);
        break;
    }
    case Delivery::QueuedCall:
        QMetaObject::invokeMethod(&widget, [thrown] { throwOne(thrown); }, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        break;
    case Delivery::Timer:
        QTimer::singleShot(0, &widget, [thrown] { throwOne(thrown); });
        QTest::qWait(20);
        break;
    }
    widget.armed = QEvent::None;
}

bool ApplicationTest::takesKeys(Thrower& widget)
{
    const int before = widget.keysTaken;
    QTest::keyClick(&widget, Qt::Key_B);
    return widget.keysTaken == before + 1;
}

// Before the windows exist there is nothing to show an error with. Runs
// first: no test before it has given the application its dialogs.
void ApplicationTest::withoutDialogsAnEscapedErrorIsDropped()
{
    Thrower widget;
    widget.show();
    deliver(widget, Delivery::KeyPress, Thrown::RuntimeError);
    deliver(widget, Delivery::QueuedCall, Thrown::NotAnException);
    QVERIFY(takesKeys(widget));
}

void ApplicationTest::escapedErrorIsShownAndTheProgramGoesOn_data()
{
    QTest::addColumn<Delivery>("delivery");
    QTest::addColumn<Thrown>("thrown");
    QTest::addColumn<QString>("shown");
    const QString written = ui::ExplainedSaveError(QStringLiteral("Stream write error"));
    const QString unknown = ui::translated(ui::UnknownErrorMessage);
    QTest::newRow("key, runtime error") << Delivery::KeyPress << Thrown::RuntimeError << "handler failed";
    QTest::newRow("click, save error") << Delivery::MouseClick << Thrown::SaveError << written;
    QTest::newRow("focus out, not an exception") << Delivery::FocusOut << Thrown::NotAnException << unknown;
    QTest::newRow("close, runtime error") << Delivery::Close << Thrown::RuntimeError << "handler failed";
    QTest::newRow("queued call, save error") << Delivery::QueuedCall << Thrown::SaveError << written;
    QTest::newRow("timer, not an exception") << Delivery::Timer << Thrown::NotAnException << unknown;
    QTest::newRow("key, out of memory") << Delivery::KeyPress << Thrown::OutOfMemory
                                        << QString::fromUtf8(std::bad_alloc().what());
}

void ApplicationTest::escapedErrorIsShownAndTheProgramGoesOn()
{
    QFETCH(Delivery, delivery);
    QFETCH(Thrown, thrown);
    QFETCH(QString, shown);
    ScriptedDialogs& dialogs = m_dialogs;
    dialogs.messages.clear();
    app().setDialogs(dialogs);
    Thrower widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    deliver(widget, delivery, thrown);
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages[0].title, QString::fromUtf8(ui::ApplicationTitle));
    QCOMPARE(dialogs.messages[0].icon, QMessageBox::Critical);
    QCOMPARE(dialogs.messages[0].text, shown);
    QVERIFY(takesKeys(widget));
    QCOMPARE(dialogs.messages.size(), 1);
}

void ApplicationTest::errorThatCannotBeShownGoesNoFurther()
{
    app().setDialogs(m_broken);
    Thrower widget;
    widget.show();
    deliver(widget, Delivery::KeyPress, Thrown::RuntimeError);
    deliver(widget, Delivery::Timer, Thrown::SaveError);
    QVERIFY(takesKeys(widget));
}

int main(int argc, char* argv[])
{
    ui::Application app(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    ui::InstallTranslations(ui::Language::SimplifiedChinese);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
