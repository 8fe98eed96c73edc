// Where the settings live: beside the program when it runs portable (a
// "Tamsoril.ini" or a file "portable" in its folder), else in the user's
// settings folder.
#include "WindowFixture.h"

#include "ui/platform/QtConversions.h"
#include "ui/platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

namespace fs = std::filesystem;

namespace {

void touch(const fs::path& file)
{
    QFile out(ui::fromPath(file));
    QVERIFY(out.open(QIODevice::WriteOnly));
}

} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void portableWhenAMarkerLiesBesideTheProgram_data();
    void portableWhenAMarkerLiesBesideTheProgram();
    void portableSettingsAreReadAndWrittenBesideTheProgram();
};

void SettingsTest::portableWhenAMarkerLiesBesideTheProgram_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("portable");
    QTest::newRow("nothing") << QString() << QString() << false;
    QTest::newRow("Tamsoril.ini") << QStringLiteral("Tamsoril.ini") << QString() << true;
    QTest::newRow("portable") << QStringLiteral("portable") << QString() << true;
    QTest::newRow("a folder named portable") << QString() << QStringLiteral("portable") << false;
    QTest::newRow("another ini") << QStringLiteral("Other.ini") << QString() << false;
}

void SettingsTest::portableWhenAMarkerLiesBesideTheProgram()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QFETCH(bool, portable);
    // A program folder with spaces and Chinese in its name.
    fixture::TempDir dir;
    const fs::path program = dir / "程序 目录";
    fs::create_directories(program);
    if (!file.isEmpty())
        touch(program / ui::toPath(file));
    if (!folder.isEmpty())
        fs::create_directories(program / ui::toPath(folder));
    const QString expected =
        portable ? QDir(ui::fromPath(program)).filePath(QStringLiteral("Tamsoril.ini")) : QString();
    QCOMPARE(ui::PortableSettingsFile(ui::fromPath(program)), expected);
}

void SettingsTest::portableSettingsAreReadAndWrittenBesideTheProgram()
{
    fixture::TempDir dir;
    touch(dir / "portable");
    ui::RememberLanguage(QStringLiteral("zh_TW"));
    ui::SetProgramFolder(ui::fromPath(dir.path()));
    // The user's settings are not read...
    QCOMPARE(ui::LanguageSetting(), QString());
    ui::RememberLanguage(QStringLiteral("en"));
    ui::RememberSaveFolder(ui::fromPath(dir / "slot.sav"));
    QCOMPARE(ui::LanguageSetting(), QStringLiteral("en"));
    // Compared as folders: the setting keeps slashes, the test's path has the
    // platform's separators.
    QCOMPARE(QDir::fromNativeSeparators(ui::LastSaveFolder()),
             QDir::fromNativeSeparators(ui::fromPath(dir.path())));
    const QSettings beside(ui::fromPath(dir / "Tamsoril.ini"), QSettings::IniFormat);
    QCOMPARE(beside.value(QStringLiteral("Interface/language")).toString(), QStringLiteral("en"));
    // ...nor written.
    ui::SetProgramFolder(QString());
    QCOMPARE(ui::LanguageSetting(), QStringLiteral("zh_TW"));
    QCOMPARE(ui::LastSaveFolder(), QString());
}

WINDOW_TEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
