// The main window: start-up, the load and save commands, the
// save-information page and the maker's link.
#include "MainForm.h"

#include "ExitWatcher.h"
#include "InputLimit.h"
#include "LinkLabel.h"
#include "MakerInfo.h"
#include "PlatformDialogs.h"
#include "QtConversions.h"
#include "SaveFolderSetting.h"

#include "refdata/BuiltinTables.h"
#include "refdata/Conversion.h"
#include "savefile/Container.h"
#include "savefile/Rebuild.h"
#include "savefile/Sections.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace ui {

namespace {

// Shown in the picture box when a save has no readable thumbnail.
const char* const NoThumbnailCaption = "无缩略图";
const char* const SaveDoneMessage = "保存完成！";
// Several files given at once: the name of the one loaded, then the count.
const char* const OneSaveAtATimeMessage = "一次只能载入一个存档：载入 %1（共 %2 个文件）。";

// The local files of a drop, in the order given.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList files;
    if (data == nullptr || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

TForm1::TForm1(PlatformDialogs& dialogs, std::filesystem::path gameDataFolder, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_errors(dialogs), m_gameDataFolder(std::move(gameDataFolder))
{
    createControls();
    connectHandlers();
    setAcceptDrops(true);
    // A file dropped on an edit box loads too, rather than typing its path
    // into the box past the box's key rules.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setAcceptDrops(false);
    move(screen()->availableGeometry().center() - rect().center());
    m_errors.run(this, [this] { FormCreate(); });
    // Also after a table that failed: the tables hold what was read.
    m_itemIndex = refdata::TableIndex(m_tables.ItemInfo);
    m_skillIndex = refdata::TableIndex(m_tables.SkillInfo);
}

TForm1::~TForm1() = default;

void TForm1::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void TForm1::connectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, guarded(&TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(&TForm1::Button2Click));
    connect(Edit25, &QLineEdit::textChanged, this, guarded(&TForm1::Edit25Change));
    ExitWatcher::watch(Edit25, guarded(&TForm1::Edit25Exit));
    connect(Label27, &LinkLabel::clicked, this, guarded(&TForm1::Label27Click));
    connect(Label27, &LinkLabel::entered, this, guarded(&TForm1::Label27MouseEnter));
    connect(Label27, &LinkLabel::left, this, guarded(&TForm1::Label27MouseLeave));
    connectCharacterPage();
}

void TForm1::FormCreate()
{
    PageControl1->setCurrentWidget(TabSheet3);
    refdata::LoadReferenceTables(m_gameDataFolder, m_tables);
}

void TForm1::showError(const QString& text)
{
    m_dialogs.showMessage(this, QStringLiteral("错误"), QMessageBox::Critical, text);
}

void TForm1::warnAndReturnFocus(QWidget* control, const QString& text)
{
    showError(text);
    returnFocus(control);
}

// ---- Load and save

void TForm1::Button1Click()
{
    const QString chosen = m_dialogs.chooseSaveFile(this);
    if (chosen.isEmpty())
        return;
    loadSave(chosen);
}

void TForm1::openSave(const QString& path)
{
    m_errors.run(this, [this, &path] { loadSave(path); });
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // The drop ends before the load, so that the file manager is not kept
    // waiting on the load's messages.
    QTimer::singleShot(0, this, [this, files] { openSaves(files); });
}

void TForm1::openSaves(const QStringList& files)
{
    if (files.isEmpty())
        return;
    if (files.size() > 1)
        m_dialogs.showMessage(this, QStringLiteral("提示"), QMessageBox::Information,
                              QString::fromUtf8(OneSaveAtATimeMessage)
                                  .arg(QFileInfo(files.constFirst()).fileName())
                                  .arg(files.size()));
    openSave(files.constFirst());
}

void TForm1::loadSave(const QString& chosen)
{
    // The new save replaces the loaded one only when it has been read whole;
    // a failure or an error before that leaves the window as it was.
    savefile::OpenResult opened = savefile::OpenSaveFile(toPath(chosen));
    if (opened.status == savefile::OpenStatus::CannotOpen)
        showError(QString::fromUtf8(savefile::OpenFailureMessage));
    if (opened.status != savefile::OpenStatus::Opened)
        return;
    if (!savefile::ReadSaveBody(*opened.document)) {
        showError(QString::fromUtf8(savefile::MalformedBodyMessage));
        return;
    }
    m_document = std::move(opened.document);

    fillItemsList();
    fillMemberSelectors();
    ComboBox1Change();
    fillAoYiPage();
    // A missing or unreadable thumbnail is reported, and the load goes on:
    // every page then shows the save that is in force.
    showThumbnail();
    showSaveInformation();
    enableItemAdd();
    enableAoYiAdd();

    SaveLoaded = true;
    Button2->setEnabled(true);
    for (QWidget* page : {TabSheet1, TabSheet2, TabSheet4})
        page->setEnabled(true);
    Edit25->setReadOnly(false);
    setWindowTitle(QString::fromUtf8(CaptionPrefix) + QStringLiteral(" - ") +
                   fromPath(m_document->SavePath.filename()));
    RememberSaveFolder(chosen);
    PageControl1->setCurrentWidget(TabSheet3);
    selectFirstItemRow();
}

void TForm1::Button2Click()
{
    if (!m_document)
        return;
    savefile::RebuildBody(*m_document);
    if (!savefile::WriteSaveFile(*m_document)) {
        showError(QString::fromUtf8(savefile::SaveFailureMessage));
        return;
    }
    m_dialogs.showMessage(this, QStringLiteral("提示"), QMessageBox::Information,
                          QString::fromUtf8(SaveDoneMessage));
}

// ---- Save-information page

void TForm1::showThumbnail()
{
    Image1->clear();
    const QString path = fromPath(savefile::ThumbnailPath(m_document->SavePath));
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        Panel1->setText(QString::fromUtf8(NoThumbnailCaption));
        m_errors.report(this,
                        QStringLiteral("Cannot load the thumbnail %1: %2").arg(path, reader.errorString()));
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(image));
}

void TForm1::showSaveInformation()
{
    const auto& date = m_document->SaveDate;
    Edit24->setText(QStringLiteral("%1-%2-%3").arg(date[0]).arg(date[1]).arg(date[2]));
    showText(Edit25, QString::number(m_document->Money));
    // An unknown location leaves the name of the save shown before.
    if (const refdata::TableEntry* map = refdata::FindEntry(m_tables.MapInfo, m_document->LocationId))
        Edit23->setText(fromUtf8(map->Name));
}

void TForm1::Edit25Change()
{
    if (!SaveLoaded || Edit25->text().isEmpty())
        return;
    m_document->Money = refdata::StrToInt(toUtf8(Edit25->text()));
}

void TForm1::Edit25Exit()
{
    if (SaveLoaded && Edit25->text().isEmpty())
        warnAndReturnFocus(Edit25, QString::fromUtf8(EmptyValueMessage));
}

void TForm1::Label27Click()
{
    m_dialogs.openUrl(QUrl(MakerUrl()));
}

void TForm1::Label27MouseEnter()
{
    QPalette palette = Label27->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    Label27->setPalette(palette);
    QFont font = Label27->font();
    font.setUnderline(true);
    Label27->setFont(font);
}

void TForm1::Label27MouseLeave()
{
    QPalette palette = Label27->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    Label27->setPalette(palette);
    QFont font = Label27->font();
    font.setUnderline(false);
    Label27->setFont(font);
}

} // namespace ui
