#include "ui/platform/QtPlatformDialogs.h"

#include "ui/platform/Settings.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>

namespace ui {

namespace {

// A message box as wide as its longest line that holds a path, as far as
// the screen has room: the box wraps its lines where it finds a break, and
// a path broken at a hyphen or dot of its file name reads as two names.
void keepPathLinesWhole(QMessageBox& box, const QString& text)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr)
        return;
    static const QRegularExpression path(QStringLiteral("(^|\\s)(/|[A-Za-z]:\\\\|\\\\\\\\)\\S"));
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (path.match(line).hasMatch())
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line) + 4);
    }
    if (const QScreen* screen = box.screen())
        widest = std::min(widest, screen->availableGeometry().width() * 2 / 3);
    if (widest > 0)
        label->setMinimumWidth(widest);
}

QString translatedFilter(const char* text)
{
    return QCoreApplication::translate("ui::QtPlatformDialogs", text);
}

QString saveFilter()
{
    return translatedFilter(QT_TRANSLATE_NOOP("ui::QtPlatformDialogs", "存档文件 (*.sav)"));
}

QString jsonFilter()
{
    return translatedFilter(QT_TRANSLATE_NOOP("ui::QtPlatformDialogs", "JSON 文件 (*.json)"));
}

// A file's time in the default locale's short format. Taiwan's marks the
// time of day with "B" ("Bh:mm"), which Qt does not know and writes as the
// letter itself: the morning or afternoon mark ("AP") stands in for it, as
// in the formats of Hong Kong and Macau.
QString timeText(const QDateTime& time)
{
    const QLocale locale;
    QString format = locale.dateTimeFormat(QLocale::ShortFormat);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && format[i] == QLatin1Char('B'))
            format.replace(i, 1, QStringLiteral("AP"));
    }
    return locale.toString(time, format);
}

// Qt's file list writes the files' sizes and times in the system's formats;
// this one writes them in the interface language's (the default locale), as
// every other window does.
class InterfaceFormats : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        constexpr int SizeColumn = 1;
        constexpr int TimeColumn = 3;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files != nullptr) {
            const QModelIndex file = mapToSource(index);
            // A folder keeps what Qt shows for it: no size.
            if (index.column() == SizeColumn && !files->isDir(file))
                return QLocale().formattedDataSize(files->size(file));
            if (index.column() == TimeColumn)
                return timeText(files->lastModified(file));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Every file dialog of the program. Qt's own dialog shows its files through
// the proxy; the platform's, where there is one (Windows), does not use it
// and speaks the system's language and formats throughout.
void prepare(QFileDialog& dialog)
{
    dialog.setProxyModel(new InterfaceFormats(&dialog));
}

} // namespace

void QtPlatformDialogs::showMessage(QWidget* owner, const QString& title, QMessageBox::Icon icon,
                                    const QString& text)
{
    // Errors also go to the program's error output, where a report of a
    // fault can quote them and a start without a desktop can see them.
    if (icon == QMessageBox::Critical)
        qWarning().noquote() << title + QStringLiteral(": ") + text;
    QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
    keepPathLinesWhole(box, text);
    // A path or an error in a message can be selected and copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

namespace {

// Shows a question with its buttons: Escape is Cancel where there is one,
// else the default; an answer that is none of the buttons (the window
// closed) counts as the default.
QMessageBox::StandardButton answerOf(QMessageBox& box, QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : defaultButton);
    const int answer = box.exec();
    return buttons.testFlag(static_cast<QMessageBox::StandardButton>(answer))
               ? static_cast<QMessageBox::StandardButton>(answer)
               : defaultButton;
}

} // namespace

QMessageBox::StandardButton QtPlatformDialogs::ask(QWidget* owner, const QString& title,
                                                   QMessageBox::Icon icon, const QString& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, owner);
    return answerOf(box, buttons, defaultButton);
}

QMessageBox::StandardButton QtPlatformDialogs::askWithDetails(QWidget* owner, const QString& title,
                                                              QMessageBox::Icon icon, const QString& text,
                                                              const QStringList& details,
                                                              const QList<ButtonCaption>& captions,
                                                              QMessageBox::StandardButtons buttons,
                                                              QMessageBox::StandardButton defaultButton)
{
    // The first lines under the question; a longer list whole behind the
    // details button, where it scrolls.
    constexpr qsizetype ShownLines = 12;
    QMessageBox box(icon, title, text, buttons, owner);
    QStringList shown = details.mid(0, ShownLines);
    if (details.size() > ShownLines) {
        shown << QStringLiteral("…");
        box.setDetailedText(details.join(QLatin1Char('\n')));
    }
    box.setInformativeText(shown.join(QLatin1Char('\n')));
    for (const ButtonCaption& caption : captions) {
        if (QAbstractButton* button = box.button(caption.Button))
            button->setText(caption.Text);
    }
    return answerOf(box, buttons, defaultButton);
}

QString QtPlatformDialogs::chooseSaveFile(QWidget* owner)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    prepare(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Any name is returned, also one of a file that does not exist: the load
    // command passes over a missing file in silence.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(saveFilter());
    dialog.setDefaultSuffix(QStringLiteral("sav"));
    // Where the last save was loaded from; on the first run the dialog
    // starts where the platform's own would.
    const QString folder = LastSaveFolder();
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtPlatformDialogs::chooseExportFile(QWidget* owner, const QString& suggestedPath)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    prepare(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(jsonFilter());
    dialog.setDefaultSuffix(QStringLiteral("json"));
    dialog.selectFile(suggestedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtPlatformDialogs::chooseImportFile(QWidget* owner, const QString& folder)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("ImportDialog"));
    prepare(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(jsonFilter());
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtPlatformDialogs::chooseFolder(QWidget* owner, const QString& title, const QString& folder)
{
    QFileDialog dialog(owner, title);
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    prepare(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtPlatformDialogs::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

int QtPlatformDialogs::runDialog(QDialog& dialog)
{
    return dialog.exec();
}

} // namespace ui
