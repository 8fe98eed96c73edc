// The program entry: the application, then the main window, which loads the
// reference tables, then the dialogs, which fill their lists from them; then
// the event loop until the main window is closed.
#include "ui/AddItem.h"
#include "ui/Application.h"
#include "ui/MainForm.h"
#include "ui/QtConversions.h"
#include "ui/QtPlatformDialogs.h"
#include "ui/SkillEdit.h"

#include <QDir>

#include <csignal>

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    // A write beyond the file-size limit then fails as a write error instead
    // of ending the program. (Windows has no such limit or signal.)
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    ui::Application app(argc, argv);
    ui::QtPlatformDialogs dialogs;
    app.setDialogs(dialogs);

    ui::TForm1 form1(dialogs, ui::toPath(QDir(QCoreApplication::applicationDirPath()).filePath("GameData")));
    // The dialogs fill their selectors from the tables that form1 has loaded:
    // the item editor first, then the AoYi editor.
    ui::TForm2 form2(form1);
    form1.setItemDialog(&form2);
    ui::TForm3 form3(form1);
    form1.setAoYiDialog(&form3);

    // Closing the main window ends the program, also while a dialog is shown.
    QApplication::setQuitOnLastWindowClosed(true);
    QObject::connect(&form1, &ui::TForm1::closed, &app, &QCoreApplication::quit);

    form1.show();
    return app.exec();
}
