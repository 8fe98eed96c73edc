#include "ui/windows/MainForm.h"

#include "ui/Version.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/platform/Settings.h"
#include "ui/text/Messages.h"
#include "ui/text/OutcomeMessages.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/ExitWatcher.h"
#include "ui/widgets/Growth.h"
#include "ui/widgets/MakerLink.h"
#include "ui/widgets/Mnemonics.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/DiskChangeQuestion.h"
#include "ui/windows/MainMenu.h"
#include "ui/windows/OutcomeBox.h"
#include "ui/windows/PageTabs.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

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
    : QWidget(parent), m_dialogs(dialogs), m_errors(dialogs), m_document(std::move(programGameData)),
      m_commands(dialogContext(), m_document, [this] { waitForTables(); }),
      m_slots(dialogContext(), m_document, [this](const QString& path) { openSaves({path}); })
{
    m_errors.setMainWindow(this);
    setupControls();
    connectHandlers();
    // After the pages: the menu's undo keys reach their edit boxes.
    m_menu = new MainMenu(MenuBar1, *this, editor(), m_document.recentSaves(), m_errors);
    connectMenu();
    connectDocument();
    setAcceptDrops(true);
    // A file dropped on an edit box loads too, rather than typing its path
    // into the box past the box's key rules.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setAcceptDrops(false);
    placeOnScreen();
    connect(&m_document.gameTables(), &GameTables::readAtStartDone, this, &TForm1::waitForTables);
    m_errors.run(this, [this] { FormCreate(); });
}

DialogContext TForm1::dialogContext()
{
    const GameTables& tables = m_document.gameTables();
    return {editor(), tables.tables(), tables.itemIndex(), tables.skillIndex(),
            tables,   m_errors,        m_dialogs,          *this};
}

void TForm1::setItemDialog(TForm2* dialog)
{
    PageControl1->setItemDialog(dialog);
}

void TForm1::setAoYiDialog(TForm3* dialog)
{
    PageControl1->setAoYiDialog(dialog);
}

TForm1::~TForm1()
{
    // The pages, the list models and the undo actions read the document
    // model and the tables, which the document editor, a member of this
    // window, holds: they go first, while those still exist, not later in
    // QWidget's own destructor.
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
    if (event->isAccepted()) {
        RememberWindowGeometry(saveGeometry());
        emit closed();
    }
}

bool TForm1::unsavedEditsSettled()
{
    if (!editor().isModified())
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

void TForm1::connectMenu()
{
    connect(m_menu, &MainMenu::loadChosen, this, guarded(&TForm1::Button1Click));
    connect(m_menu, &MainMenu::saveChosen, this, guarded(&TForm1::Button2Click));
    connect(m_menu, &MainMenu::recentSaveChosen, this, [this](const QString& path) { openSaves({path}); });
    connect(m_menu, &MainMenu::exportChosen, this,
            [this](savefile::ExchangeKind kind) { runExchange(&ExchangeCommands::exportFile, kind); });
    connect(m_menu, &MainMenu::importChosen, this,
            [this](savefile::ExchangeKind kind) { runExchange(&ExchangeCommands::importFile, kind); });
    connect(m_menu, &MainMenu::quitChosen, this, &QWidget::close);
    m_commands.connectTo(*m_menu);
    m_slots.connectTo(*m_menu);
    m_editCommands->connectTo(*m_menu);
}

void TForm1::connectDocument()
{
    connect(&editor(), &SaveEditor::modifiedChanged, this, &QWidget::setWindowModified);
    // The pages show each save that the session puts in force.
    connect(&editor(), &SaveEditor::documentReplaced, this,
            [this] { m_errors.run(this, [&] { documentLoaded(); }); });
    connect(&editor(), &SaveEditor::stepRevisited, this,
            [this](const EditPlace& place) { m_errors.run(this, [&] { PageControl1->showRevisited(place); }); });
}

void TForm1::setupControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(CaptionPrefix));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(WindowFont());

    // The menu bar lies above the client area, as a platform's menu bar lies
    // outside a window's client area: the window is as much taller, and the
    // client area and every control's place in it stay as they are. The
    // client area grows with the window; a window smaller than it scrolls.
    ClientArea = new QWidget;
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setMinimumSize(467, 443);
    MenuBar1 = new QMenuBar(this);
    MenuBar1->setObjectName(QStringLiteral("MenuBar1"));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->setMenuBar(MenuBar1);
    frame->addWidget(MakeScrollArea(ClientArea, this));

    QGroupBox* GroupBox2 = makeGroupBox(ClientArea, "GroupBox2", tr("存档操作"), {8, 8, 451, 53});
    Button1 = makeButton(GroupBox2, "Button1", WithMnemonic(tr("载入存档"), 'O'), {119, 17, 97, 25});
    Button2 = makeButton(GroupBox2, "Button2", WithMnemonic(tr("保存存档"), 'S'), {247, 17, 97, 25});
    Button2->setEnabled(false);
    // A click leaves the focus where it is, so that the save command itself
    // checks the box being typed in, as the menu and the shortcut do; Tab
    // still reaches the button.
    Button2->setFocusPolicy(Qt::TabFocus);

    const DialogContext context = dialogContext();
    PageControl1 = new PageTabs(context, this, ClientArea);
    PageControl1->setGeometry(8, 67, 449, 354);
    m_exchange = std::make_unique<ExchangeCommands>(context, PageControl1->aoYiPage());
    m_editCommands = std::make_unique<EditCommands>(context, [this](const savefile::WarningPlace& place) {
        activateWindow();
        raise();
        PageControl1->showWarningPlace(place);
    });

    // The maker's link, right-aligned at the window's edge so that a longer
    // name grows to the left instead of being cut.
    Label27 = new MakerLink(m_dialogs, m_errors, ClientArea);
    const int linkWidth = std::max(234, Label27->width());
    Label27->resize(linkWidth, Label27->height());
    placeLabel(Label27, 225 + 234 - linkWidth, 427);
    growWithWindow();
}

void TForm1::growWithWindow()
{
    auto* growth = new Growth(ClientArea, ClientArea->minimumSize());
    growth->add(ClientArea->findChild<QGroupBox*>(QStringLiteral("GroupBox2")), Growth::Widens);
    growth->add(Button1, Growth::StaysCentred);
    growth->add(Button2, Growth::StaysCentred);
    growth->add(PageControl1, Growth::Widens | Growth::Heightens);
    growth->add(Label27, Growth::MovesRight | Growth::MovesDown);
    PageControl1->growWith(*growth);
}

void TForm1::placeOnScreen()
{
    // The size and place kept from the last run, else the window's own size
    // centred on the screen; either within the screen.
    if (!restoreGeometry(WindowGeometrySetting())) {
        resize(sizeHint());
        move(screen()->availableGeometry().center() - rect().center());
    }
    FitToScreen(this);
    KeepOnScreen(this);
}

void TForm1::connectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, guarded(&TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(&TForm1::Button2Click));
}

void TForm1::FormCreate()
{
    PageControl1->setCurrentIndex(0);
    m_document.startReadingTables();
}

void TForm1::waitForTables()
{
    m_errors.run(this, [this] {
        m_document.gameTables().finishLoadingAtStart([this](const std::exception_ptr& failure) {
            m_errors.run(this, [&] { std::rethrow_exception(failure); });
        });
    });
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
    ShowOutcome(m_dialogs, this, m_document.open(chosen));
}

void TForm1::documentLoaded()
{
    // The save's own tables first, so that the pages show it with them.
    waitForTables();
    const bool broughtTables =
        m_document.adoptTablesOf(document()->SavePath, [this](const std::exception_ptr& failure) {
            m_errors.run(this, [&] { std::rethrow_exception(failure); });
        });
    if (!broughtTables && !gameTables().inUse() && !m_toldNoTables) {
        m_toldNoTables = true;
        m_dialogs.showMessage(
            this, translated(NoticeTitle), QMessageBox::Warning,
            translated(NoTablesMessage).arg(m_document.placesLookedIn(document()->SavePath)));
    }
    PageControl1->showDocument();
    Button2->setEnabled(true);
    m_menu->enableDocumentCommands();
    setWindowTitle(QString::fromUtf8(CaptionPrefix) + QStringLiteral(" - ") +
                   fromPath(document()->SavePath.filename()) + QStringLiteral("[*]"));
    setWindowModified(editor().isModified());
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
    const SessionOutcome outcome = m_document.session().save([this] {
        // The file changed on disk since it was loaded or last saved: overwrite
        // it, take the version on disk (a load, once this save has ended), or not.
        return DiskChangeQuestion::ask(m_document, m_dialogs, this,
                                       [this](const QString& path) { openSaves({path}); });
    });
    if (outcome.Status == SessionStatus::NameRefused) {
        // That member's name box, with its own warning.
        const bool empty = outcome.NameFault == savefile::ValueFault::Empty;
        PageControl1->warnAboutName(
            outcome.Member, translated(empty ? EmptyRoleNameMessage : OutcomeMessageOf(outcome.Status).Text));
        return false;
    }
    ShowOutcome(m_dialogs, this, outcome);
    return outcome.Status == SessionStatus::Saved;
}

void TForm1::showDocumentValues()
{
    if (document())
        PageControl1->showDocumentValues();
}

} // namespace ui
