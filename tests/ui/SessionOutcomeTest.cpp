// The editor's load and save commands on the table of load and save
// outcomes that the format core's session and the command line run too: the
// message each outcome shows, and the folder it leaves.
#include "SessionCases.h"
#include "WindowFixture.h"

#include "ui/platform/QtConversions.h"
#include "ui/text/OutcomeMessages.h"

#include <QImage>
#include <QTest>

using namespace sessioncases;

class SessionOutcomeTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { savefile::SetWrittenSaveHook({}); }
    void loadAndSaveFollowTheTable_data();
    void loadAndSaveFollowTheTable();
};

void SessionOutcomeTest::loadAndSaveFollowTheTable_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < std::size(Cases); ++row)
        QTest::newRow(Cases[row].Name) << static_cast<int>(row);
}

void SessionOutcomeTest::loadAndSaveFollowTheTable()
{
    QFETCH(int, row);
    const Case& c = Cases[row];
    windowtest::Window w;
    Scene scene(c);
    if (Loads(c)) {
        // A save of the game has its thumbnail beside it.
        QImage thumbnail(32, 24, QImage::Format_RGB32);
        thumbnail.fill(QColor(40, 90, 160));
        QVERIFY(thumbnail.save(ui::fromPath(savefile::ThumbnailPath(scene.save())), "PNG"));
    }
    w.load(scene.save());
    if (Loads(c)) {
        QVERIFY2(w.dialogs.messages.isEmpty(), qPrintable(w.dialogs.messages.value(0).text));
        w.type("Edit25", QString::number(EditedMoney));
        w.dialogs.answers = {c.Overwrite ? QMessageBox::Yes : QMessageBox::No};
        scene.arm();
        w.click("Button2");
        QCOMPARE(w.dialogs.questions.size(), qsizetype(c.What == Fault::ChangedOnDisk ? 1 : 0));
        QCOMPARE(w.form->isWindowModified(), c.Status != SessionStatus::Saved);
    } else {
        QCOMPARE(w.form->document(), nullptr);
    }
    // The outcome's message, or none.
    const ui::OutcomeMessage& shown = ui::OutcomeMessageOf(c.Status);
    if (shown.Title == nullptr) {
        QVERIFY(w.dialogs.messages.isEmpty());
    } else {
        QCOMPARE(w.dialogs.messages.size(), qsizetype(1));
        QCOMPARE(w.dialogs.messages[0].title, ui::translated(shown.Title));
        QCOMPARE(w.dialogs.messages[0].icon, shown.Icon);
    }
    for (const std::string& problem : scene.problems())
        QFAIL(problem.c_str());
}

WINDOW_TEST_MAIN(SessionOutcomeTest)
#include "SessionOutcomeTest.moc"
