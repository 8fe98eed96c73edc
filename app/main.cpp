// The program entry: the command line, the application, then the main
// window, which starts reading the reference tables in the background, then
// the dialogs, which fill their lists from them when they arrive (and again
// whenever other tables come into use); a save named on the command line is
// loaded, after waiting for the tables; then the event loop until the main
// window is closed.
#include "ui/platform/Appearance.h"
#include "ui/platform/Application.h"
#include "ui/platform/ErrorHandler.h"
#include "ui/platform/Language.h"
#include "ui/platform/Settings.h"
#include "ui/platform/QtConversions.h"
#include "ui/platform/QtPlatformDialogs.h"
#include "ui/text/Messages.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/MainForm.h"
#include "ui/windows/SkillEdit.h"

#include "refdata/GameDataFolder.h"

#include <QCommandLineParser>
#include <QIcon>

#include <csignal>
#include <cstdio>
#include <string_view>

namespace {

void describeArguments(QCommandLineParser& arguments)
{
    QCoreApplication::setApplicationName(QString::fromUtf8(ui::ApplicationTitle));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAMSORIL_VERSION));
    // In the interface language; Qt's own texts ("Usage:", the help and
    // version options) come with Qt's translations.
    arguments.setApplicationDescription(ui::translated(ui::UsageDescription));
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addOption(QCommandLineOption(QStringLiteral("lang"), ui::translated(ui::UsageLanguageOption),
                                           ui::translated(ui::UsageLanguageValue)));
    arguments.addPositionalArgument(QStringLiteral("save"), ui::translated(ui::UsageSaveArgument),
                                    QStringLiteral("[save.sav]"));
}

// The value of --lang (or --lang=CODE) among the arguments, read before the
// parser runs so that the usage speaks it too; empty without one.
QString languageOption(int argc, char* argv[])
{
    QString code;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--lang" && i + 1 < argc)
            code = QString::fromLocal8Bit(argv[++i]);
        else if (argument.starts_with("--lang="))
            code = QString::fromLocal8Bit(argv[i]).section(QLatin1Char('='), 1);
    }
    return code;
}

// Whether the command line asks for the usage or the version only.
bool asksForInformation(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "-h" || argument == "--help" || argument == "--help-all" || argument == "-?" ||
            argument == "-v" || argument == "--version")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // The usage and the version are printed without opening a window, so
    // they need no display.
    if (asksForInformation(argc, argv)) {
        QCoreApplication core(argc, argv);
        // In the language the window would speak.
        ui::InstallTranslations(ui::ChooseLanguage(languageOption(argc, argv), ui::LanguageSetting(), QLocale::system()));
        QCommandLineParser arguments;
        describeArguments(arguments);
        arguments.process(core);
        return 0;
    }

#ifdef SIGXFSZ
    // A write beyond the file-size limit then fails as a write error instead
    // of ending the program. (Windows has no such limit or signal.)
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    ui::Application app(argc, argv);
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(TAMSORIL_APP_ID)));
    // An option that the program does not know is reported and ends it.
    QCommandLineParser arguments;
    describeArguments(arguments);
    arguments.process(app);

    // The language is chosen before any window is made: the windows take
    // their texts as they are built.
    const QString option = arguments.value(QStringLiteral("lang"));
    if (!option.isEmpty() && !ui::LanguageOfCode(option)) {
        std::fprintf(stderr, "tamsoril: unknown language \"%s\" (zh_CN, zh_TW or en)\n", option.toLocal8Bit().constData());
        return 2;
    }
    const ui::Language language = ui::ChooseLanguage(option, ui::LanguageSetting(), QLocale::system());
    ui::InstallTranslations(language);

    // The colours too: the windows are built in them.
    ui::ApplyAppearance(ui::AppearanceOfCode(ui::AppearanceSetting()).value_or(ui::Appearance::FollowSystem));

    ui::QtPlatformDialogs dialogs;
    app.setDialogs(dialogs);

    // GameData beside the executable, as the game keeps it; without one
    // there, the window reads the game folder chosen before, or the tables
    // near the save it loads.
    const std::filesystem::path gameData =
        ui::toPath(QCoreApplication::applicationDirPath()) / refdata::GameDataFolderName;
    ui::TForm1 form1(dialogs, gameData);
    // The dialogs fill their selectors from the tables that form1 reads,
    // once they are in use: the item editor first, then the AoYi editor.
    ui::TForm2 form2(form1.dialogContext());
    form1.setItemDialog(&form2);
    ui::TForm3 form3(form1.dialogContext());
    form1.setAoYiDialog(&form3);

    // Closing the main window ends the program, also while a dialog is shown.
    QApplication::setQuitOnLastWindowClosed(true);
    QObject::connect(&form1, &ui::TForm1::closed, &app, &QCoreApplication::quit);

    form1.show();
    // Without a save named, the saves of the game folder known are listed.
    const QStringList saves = arguments.positionalArguments();
    if (saves.isEmpty())
        form1.showSlotsAtStart();
    else
        form1.openSaves(saves);
    return app.exec();
}
