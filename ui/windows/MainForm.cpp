// The main window: start-up, the load and save commands, the
// save-information page and the maker's link.
#include "ui/windows/MainForm.h"

#include "ui/document/AoYiListModel.h"
#include "ui/document/ItemTableModel.h"
#include "ui/platform/MakerInfo.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/platform/Settings.h"
#include "ui/text/Messages.h"
#include "ui/text/OutcomeMessages.h"
#include "ui/widgets/ExitWatcher.h"
#include "ui/widgets/InputLimit.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/ReportList.h"
#include "ui/windows/AddItem.h"

#include "refdata/BuiltinTables.h"
#include "refdata/Conversion.h"
#include "refdata/GameDataFolder.h"
#include "savefile/Container.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace ui {

namespace {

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

TForm1::TForm1(PlatformDialogs& dialogs, std::filesystem::path programGameData, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_errors(dialogs), m_gameTables(std::move(programGameData)),
      m_tables(m_gameTables.tables()), m_itemIndex(m_gameTables.itemIndex()),
      m_skillIndex(m_gameTables.skillIndex()), m_editor(m_session.editor())
{
    m_errors.setMainWindow(this);
    createControls();
    connectHandlers();
    createUndoActions();
    createMenus();
    setAcceptDrops(true);
    // A file dropped on an edit box loads too, rather than typing its path
    // into the box past the box's key rules.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setAcceptDrops(false);
    move(screen()->availableGeometry().center() - rect().center());
    connect(&m_gameTables, &GameTables::replaced, this, guarded(&TForm1::tablesReplaced));
    connect(&m_gameTables, &GameTables::readAtStartDone, this, &TForm1::waitForTables);
    m_errors.run(this, [this] { FormCreate(); });
}

TForm1::~TForm1()
{
    // The pages, the list models and the undo actions read the document
    // model and the tables, which are members of this window: they go first,
    // while those still exist, not later in QWidget's own destructor.
    while (!children().isEmpty())
        delete children().constFirst();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool goOn = false;
    m_errors.run(this, [&] { goOn = unsavedEditsSettled(); });
    if (!goOn) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

bool TForm1::unsavedEditsSettled()
{
    if (!m_editor.isModified())
        return true;
    const QMessageBox::StandardButton answer = m_dialogs.ask(
        this, QString::fromUtf8(ApplicationTitle), QMessageBox::Question, translated(UnsavedEditsQuestion),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Save) {
        // A save that raises an error has been reported and counts as failed.
        bool saved = false;
        m_errors.run(this, [&] { saved = saveDocument(); });
        return saved;
    }
    return answer == QMessageBox::Discard;
}

void TForm1::createUndoActions()
{
    // The actions live on the window, so that their keys work on every
    // page; the look of the window stays as it is.
    QAction* undo = m_editor.undoStack().createUndoAction(this, tr("撤销(&U)"));
    undo->setObjectName(QStringLiteral("UndoAction"));
    undo->setShortcuts(QKeySequence::Undo);
    undo->setShortcutContext(Qt::WindowShortcut);
    QAction* redo = m_editor.undoStack().createRedoAction(this, tr("重做(&R)"));
    redo->setObjectName(QStringLiteral("RedoAction"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo->setShortcutContext(Qt::WindowShortcut);
    addAction(undo);
    addAction(redo);
    // Undo and redo run inside the error handler like every command.
    for (QAction* action : {undo, redo}) {
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        const bool isUndo = action == undo;
        connect(action, &QAction::triggered, this, [this, isUndo] {
            m_errors.run(this, [&] {
                // The box being typed in ends its step first.
                m_editor.endEditSession();
                if (isUndo)
                    m_editor.undoStack().undo();
                else
                    m_editor.undoStack().redo();
            });
        });
    }
    // The edit boxes keep Ctrl+Z and its kin for the window's undo instead
    // of their own.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);

    connect(&m_editor, &SaveEditor::modifiedChanged, this, &QWidget::setWindowModified);
    // The pages show each save that the session puts in force.
    connect(&m_editor, &SaveEditor::documentReplaced, this,
            [this] { m_errors.run(this, [&] { documentLoaded(); }); });
    connect(&m_editor, &SaveEditor::stepRevisited, this,
            [this](const EditPlace& place) { m_errors.run(this, [&] { showRevisited(place); }); });
    connect(&m_editor, &SaveEditor::moneyChanged, this, [this] {
        if (!m_writingFromPage && m_editor.document())
            showText(Edit25, QString::number(m_editor.document()->Money));
    });
    connect(&m_editor, &SaveEditor::roleChanged, this,
            [this](int member) { m_errors.run(this, [&] { roleChanged(member); }); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)) {
            // Not taken by the box: the window's shortcut runs.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::showRevisited(const EditPlace& place)
{
    switch (place.page) {
    case EditPlace::Page::SaveInformation:
        PageControl1->setCurrentWidget(TabSheet3);
        break;
    case EditPlace::Page::Character:
        PageControl1->setCurrentWidget(TabSheet1);
        if (ComboBox1->currentIndex() != place.member) {
            ComboBox1->setCurrentIndex(place.member);
            ComboBox1Change();
        }
        break;
    case EditPlace::Page::Items:
        PageControl1->setCurrentWidget(TabSheet2);
        if (place.row >= 0 && place.row < ListView1->rowCount())
            ListView1->selectOnly(place.row);
        break;
    case EditPlace::Page::AoYi: {
        PageControl1->setCurrentWidget(TabSheet4);
        if (ComboBox2->currentIndex() != place.member) {
            ComboBox2->setCurrentIndex(place.member);
            ComboBox2Change();
        }
        const int row = aoYiRowOfRecord(place.row);
        if (row >= 0)
            ListView2->selectOnly(row);
        break;
    }
    }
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
    connectItemsPage();
    connectAoYiPage();
}

void TForm1::FormCreate()
{
    PageControl1->setCurrentWidget(TabSheet3);
    m_gameTables.startLoadingAtStart(toPath(GameFolderSetting()));
}

void TForm1::waitForTables()
{
    m_errors.run(this, [this] {
        m_gameTables.finishLoadingAtStart([this](const std::exception_ptr& failure) {
            m_errors.run(this, [&] { std::rethrow_exception(failure); });
        });
    });
}

void TForm1::warnAndReturnFocus(QWidget* control, const QString& text)
{
    showError(text);
    returnFocus(control);
}

// ---- Load and save

void TForm1::Button1Click()
{
    // An error in the tables read at start comes before the open dialog.
    waitForTables();
    if (!unsavedEditsSettled())
        return;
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
    m_errors.run(this, [this, &files] {
        // An error in the tables read at start comes before any message of
        // the load.
        waitForTables();
        // Unsaved edits are settled before another save replaces them.
        if (!unsavedEditsSettled())
            return;
        if (files.size() > 1)
            m_dialogs.showMessage(this, translated(NoticeTitle), QMessageBox::Information,
                                  translated(OneSaveAtATimeMessage)
                                      .arg(QFileInfo(files.constFirst()).fileName())
                                      .arg(files.size()));
        // A name given outside the open dialog that is no file is said so;
        // the load command passes over a typed name of no file in silence.
        const QFileInfo first(files.constFirst());
        if (first.isDir()) {
            showError(translated(SaveFileIsFolderMessage).arg(QDir::toNativeSeparators(first.filePath())));
            return;
        }
        if (!first.exists()) {
            showError(translated(SaveFileMissingMessage).arg(QDir::toNativeSeparators(first.filePath())));
            return;
        }
        loadSave(files.constFirst());
    });
}

void TForm1::loadSave(const QString& chosen)
{
    // The tables first, so that their error comes before the load's
    // messages and the pages show the save with them.
    waitForTables();
    // The session fills the pages through documentReplaced when the save is
    // read whole; any other outcome leaves the window as it was.
    const SessionOutcome outcome = m_session.open(toPath(chosen));
    showOutcome(outcome);
    if (outcome.Status == SessionStatus::Opened) {
        RememberSaveFolder(chosen);
        RememberRecentSave(chosen);
        fillRecentMenu();
    }
}

void TForm1::documentLoaded()
{
    // The save's own tables first, so that the pages show it with them.
    adoptTablesOf(document()->SavePath);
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
    SaveAction->setEnabled(true);
    for (QAction* action : m_documentActions)
        action->setEnabled(true);
    for (QWidget* page : {TabSheet1, TabSheet2, TabSheet4})
        page->setEnabled(true);
    Edit25->setReadOnly(false);
    setWindowTitle(QString::fromUtf8(CaptionPrefix) + QStringLiteral(" - ") +
                   fromPath(document()->SavePath.filename()) + QStringLiteral("[*]"));
    setWindowModified(m_editor.isModified());
    PageControl1->setCurrentWidget(TabSheet3);
    selectFirstItemRow();
}

void TForm1::adoptTablesOf(const std::filesystem::path& savePath)
{
    waitForTables();
    if (const std::optional<std::filesystem::path> gameData = m_gameTables.tablesForSave(savePath)) {
        // An error in them is shown; the load goes on with what was read.
        m_errors.run(this, [&] { useGameFolderTables(*gameData); });
        return;
    }
    // The demo's invented names belong to the demo save alone: a save away
    // from them gets the game folder's tables back, or none.
    if (m_gameTables.demoTablesAwayFrom(savePath)) {
        if (const auto remembered = refdata::GameDataOfGameFolder(toPath(GameFolderSetting())))
            m_errors.run(this, [&] { m_gameTables.load(*remembered, GameTables::Origin::GameFolder); });
        else
            m_gameTables.clear();
    }
    if (m_gameTables.origin() != GameTables::Origin::None || m_toldNoTables)
        return;
    m_toldNoTables = true;
    // Every place looked in, with the files missing where a GameData folder
    // is but is not complete.
    std::vector<std::filesystem::path> places{m_gameTables.programGameData()};
    const QString remembered = GameFolderSetting();
    if (!remembered.isEmpty())
        places.push_back(toPath(remembered) / refdata::GameDataFolderName);
    for (const std::filesystem::path& place : refdata::GameDataPlacesNear(savePath))
        places.push_back(place);
    QStringList lines;
    for (const std::filesystem::path& place : places) {
        QString line = QDir::toNativeSeparators(fromPath(place));
        if (QFileInfo(fromPath(place)).isDir())
            line += translated(TablesMissingFilesNote).arg(missingTableFiles(place));
        lines << line;
    }
    m_dialogs.showMessage(this, translated(NoticeTitle), QMessageBox::Warning,
                          translated(NoTablesMessage).arg(lines.join(QLatin1Char('\n'))));
}

QString TForm1::missingTableFiles(const std::filesystem::path& folder)
{
    QStringList names;
    for (const std::string_view name : refdata::MissingGameDataFiles(folder))
        names << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return names.join(translated(ListSeparator));
}

void TForm1::useGameFolderTables(const std::filesystem::path& gameData)
{
    // The demo's folder is no game folder to come back to.
    if (refdata::IsDemoGameData(gameData)) {
        m_gameTables.load(gameData, GameTables::Origin::Demo);
        return;
    }
    RememberGameFolder(fromPath(refdata::GameFolderOf(gameData)));
    m_gameTables.load(gameData, GameTables::Origin::GameFolder);
}

bool TForm1::tablesNeededAreInUse()
{
    if (m_gameTables.inUse())
        return true;
    showError(translated(TablesNeededMessage));
    return false;
}

void TForm1::tablesReplaced()
{
    // The lists build their cells from the tables when shown; the location
    // name is looked up once.
    m_itemModel->tablesReplaced();
    m_aoYiModel->tablesReplaced();
    itemRowsGone();
    aoYiRowsGone();
    if (document())
        showLocationName();
}

void TForm1::Button2Click()
{
    saveDocument();
}

bool TForm1::saveDocument()
{
    // Whatever starts it, the save first leaves the box being typed in, as a
    // click on the save button does: a box that refuses what it holds stops
    // the save.
    if (!ExitWatcher::leaveFocused()) {
        showDocumentValues();
        return false;
    }
    const SessionOutcome outcome = m_session.save([this] { return mayOverwriteChanged(); });
    if (outcome.Status == SessionStatus::NameRefused) {
        showRefusedName(outcome);
        return false;
    }
    showOutcome(outcome);
    return outcome.Status == SessionStatus::Saved;
}

void TForm1::showDocumentValues()
{
    if (!document())
        return;
    // A box left empty writes nothing, so the document may hold another
    // value than the box shows: the boxes show the document again, the text
    // selected for typing over.
    ComboBox1Change();
    showText(Edit25, QString::number(document()->Money));
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        edit->selectAll();
}

void TForm1::showRefusedName(const SessionOutcome& outcome)
{
    PageControl1->setCurrentWidget(TabSheet1);
    if (ComboBox1->currentIndex() != outcome.Member) {
        ComboBox1->setCurrentIndex(outcome.Member);
        ComboBox1Change();
    }
    const bool empty = outcome.NameFault == savefile::ValueFault::Empty;
    warnAndReturnFocus(Edit1, translated(empty ? EmptyRoleNameMessage : OutcomeMessageOf(outcome.Status).Text));
    Edit1->selectAll();
}

bool TForm1::mayOverwriteChanged()
{
    return m_dialogs.ask(this, QString::fromUtf8(ApplicationTitle), QMessageBox::Warning,
                         translated(ChangedOnDiskQuestion), QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::No) == QMessageBox::Yes;
}

void TForm1::showOutcome(const SessionOutcome& outcome)
{
    const OutcomeMessage& message = OutcomeMessageOf(outcome.Status);
    if (message.Title == nullptr)
        return;
    QString text = translated(message.Text);
    if (outcome.Status == SessionStatus::Raised)
        text = text.arg(ExplainedSaveError(QString::fromUtf8(outcome.Message)));
    else if (outcome.Status == SessionStatus::RebuildFailed)
        text = text.arg(translated(RebuildFaultTextOf(outcome.Fault)));
    else if (outcome.Status == SessionStatus::BackupFailed)
        text = text.arg(QDir::toNativeSeparators(fromPath(outcome.Backup.Path)),
                        translated(BackupFailureReasonOf(outcome.Backup.Status)));
    else if (outcome.Status == SessionStatus::Saved && !outcome.Backup.Path.empty())
        text += QLatin1Char('\n') +
                translated(SaveDoneBackupLine).arg(QDir::toNativeSeparators(fromPath(outcome.Backup.Path)));
    m_dialogs.showMessage(this, translated(message.Title), message.Icon, text);
}

// ---- Save-information page

namespace {

// Why the reader could not give a picture, in the interface language.
QString thumbnailReason(const QImageReader& reader)
{
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
        return translated(ThumbnailMissingReason);
    case QImageReader::UnsupportedFormatError:
    case QImageReader::InvalidDataError:
        return translated(ThumbnailNoPictureReason);
    default:
        return translated(ThumbnailUnreadableReason);
    }
}

} // namespace

void TForm1::showThumbnail()
{
    Image1->clear();
    const QString path = fromPath(savefile::ThumbnailPath(document()->SavePath));
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        Panel1->setText(translated(NoThumbnailCaption));
        m_errors.report(
            this,
            translated(ThumbnailFailureMessage).arg(QDir::toNativeSeparators(path), thumbnailReason(reader)));
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(image));
}

void TForm1::showSaveInformation()
{
    const auto& date = document()->SaveDate;
    Edit24->setText(QStringLiteral("%1-%2-%3").arg(date[0]).arg(date[1]).arg(date[2]));
    showText(Edit25, QString::number(document()->Money));
    showLocationName();
}

void TForm1::showLocationName()
{
    // A location that the map table does not list has no name to show: the
    // name of the save shown before is no name of this one.
    // Without any tables the location is shown by its id, as the lists show
    // items and AoYi.
    if (!m_gameTables.inUse()) {
        Edit23->setText(QString::number(document()->LocationId));
        return;
    }
    const refdata::TableEntry* map = refdata::FindEntry(m_tables.MapInfo, document()->LocationId);
    Edit23->setText(map ? fromUtf8(map->Name) : QString());
}

void TForm1::Edit25Change()
{
    // A sign left without its digits, as when a loaded negative amount is
    // being shortened, is no number yet: nothing is written.
    if (!SaveLoaded || Edit25->text().isEmpty() || Edit25->text() == QStringLiteral("-") || !document())
        return;
    const std::int32_t money = refdata::StrToInt(toUtf8(Edit25->text()));
    const QScopedValueRollback<bool> writing(m_writingFromPage, true);
    m_editor.setMoney(money);
}

void TForm1::Edit25Exit()
{
    m_editor.endEditSession();
    if (SaveLoaded && Edit25->text().isEmpty())
        warnAndReturnFocus(Edit25, translated(EmptyValueMessage));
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
