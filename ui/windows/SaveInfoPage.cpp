#include "ui/windows/SaveInfoPage.h"

#include "ui/document/GameTables.h"
#include "ui/document/SaveEditor.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/ExitWatcher.h"
#include "ui/widgets/Growth.h"
#include "ui/widgets/InputLimit.h"
#include "ui/widgets/Mnemonics.h"
#include "ui/widgets/PaletteFollower.h"

#include "refdata/BuiltinTables.h"
#include "refdata/Conversion.h"
#include "refdata/ReferenceTables.h"
#include "savefile/Container.h"
#include "savefile/FieldRules.h"
#include "savefile/SlotHeader.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace ui {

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

// Tab passes over the box; a click or its label's Alt key still reaches it,
// so that its text can be read out and copied.
void makeReadOnly(QLineEdit* edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    PaletteFollower::install(
        edit, [](QPalette& palette) { palette.setColor(QPalette::Base, palette.color(QPalette::Window)); });
}

} // namespace

SaveInfoPage::SaveInfoPage(const DialogContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setupControls();
    connect(Edit25, &QLineEdit::textChanged, this,
            guardedHandler(m_context, this, &SaveInfoPage::Edit25Change));
    ExitWatcher::watch(Edit25, guardedHandler(m_context, this, &SaveInfoPage::Edit25Exit));
    connect(&m_context.Editor, &SaveEditor::moneyChanged, this, [this] {
        if (!m_writingFromPage && m_context.Editor.document())
            showMoney();
    });
    // The location name is looked up once, so other tables look it up again.
    connect(&m_context.TablesInUse, &GameTables::replaced, this, [this] {
        m_context.Errors.run(&m_context.Owner, [this] {
            if (m_context.Editor.document())
                showLocationName();
        });
    });
}

void SaveInfoPage::growWith(Growth& growth)
{
    growth.addChildren(this, Growth::StaysCentred);
}

void SaveInfoPage::setupControls()
{
    setObjectName(QStringLiteral("TabSheet3"));
    Panel1 = new QLabel(translated(NothingLoadedCaption), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(152, 32, 161, 122);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setAlignment(Qt::AlignCenter);

    // The picture is stretched to the box, its proportions not kept.
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(Panel1->contentsRect());
    Image1->setScaledContents(true);

    QLabel* Label24 = makeLabel(this, "Label24", staticMetaObject, QT_TR_NOOP("存档地点"), 91, 179);
    Edit23 = makeEdit(this, "Edit23", {145, 176, 177, 20});
    makeReadOnly(Edit23);
    NameBox(Label24, Edit23, 'C');
    QLabel* Label25 = makeLabel(this, "Label25", staticMetaObject, QT_TR_NOOP("存档日期"), 91, 216);
    Edit24 = makeEdit(this, "Edit24", {145, 213, 177, 20});
    makeReadOnly(Edit24);
    NameBox(Label25, Edit24, 'A');
    QLabel* Label26 = makeLabel(this, "Label26", staticMetaObject, QT_TR_NOOP("金钱"), 115, 254);
    Edit25 = makeEdit(this, "Edit25", {145, 250, 177, 20});
    NameBox(Label26, Edit25, 'G');
    InputLimit::attach(Edit25, savefile::MoneyMaxDigits, true);
    Edit25->setReadOnly(true);
    // Beside the money box: the most it takes, once a save is shown.
    MaxMoneyButton = makeButton(this, "MaxMoneyButton", tr("金钱最大"), {330, 248, 89, 24});
    MaxMoneyButton->setEnabled(false);
    connect(MaxMoneyButton, &QPushButton::clicked, this, [this] {
        m_context.Errors.run(&m_context.Owner, [this] {
            if (SaveLoaded && m_context.Editor.document())
                m_context.Editor.setMaxMoney();
        });
    });
}

void SaveInfoPage::showThumbnail()
{
    Image1->clear();
    // A screen reader reads the label's text until there is a picture.
    Panel1->setAccessibleName(QString());
    Image1->setAccessibleName(QString());
    const QString path = fromPath(savefile::ThumbnailPath(m_context.Editor.document()->SavePath));
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        Panel1->setText(translated(NoThumbnailCaption));
        m_context.Errors.report(
            &m_context.Owner,
            translated(ThumbnailFailureMessage).arg(QDir::toNativeSeparators(path), thumbnailReason(reader)));
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(image));
    Panel1->setAccessibleName(translated(ThumbnailCaption));
    Image1->setAccessibleName(translated(ThumbnailCaption));
}

void SaveInfoPage::showSaveInformation()
{
    Edit24->setText(fromUtf8(savefile::SaveDateText(m_context.Editor.document()->SaveDate)));
    showMoney();
    showLocationName();
}

void SaveInfoPage::showLocationName()
{
    const savefile::SaveDocument& document = *m_context.Editor.document();
    // A location that the map table does not list has no name to show: the
    // name of the save shown before is no name of this one.
    // Without any tables the location is shown by its id, as the lists show
    // items and AoYi.
    if (!m_context.TablesInUse.inUse()) {
        Edit23->setText(QString::number(document.LocationId));
        return;
    }
    const refdata::TableEntry* map = refdata::FindEntry(m_context.Tables.MapInfo, document.LocationId);
    Edit23->setText(map ? fromUtf8(map->Name) : QString());
}

void SaveInfoPage::showMoney()
{
    showText(Edit25, QString::number(m_context.Editor.document()->Money));
}

void SaveInfoPage::documentShown()
{
    SaveLoaded = true;
    Edit25->setReadOnly(false);
    MaxMoneyButton->setEnabled(true);
}

void SaveInfoPage::Edit25Change()
{
    // A sign left without its digits, as when a loaded negative amount is
    // being shortened, is no number yet: nothing is written.
    if (!SaveLoaded || Edit25->text().isEmpty() || Edit25->text() == QStringLiteral("-") ||
        !m_context.Editor.document())
        return;
    const std::int32_t money = refdata::StrToInt(toUtf8(Edit25->text()));
    const QScopedValueRollback<bool> writing(m_writingFromPage, true);
    m_context.Editor.setMoney(money);
}

void SaveInfoPage::Edit25Exit()
{
    m_context.Editor.endEditSession();
    if (SaveLoaded && Edit25->text().isEmpty())
        warnAndReturnFocus(m_context, Edit25, translated(EmptyValueMessage));
}

} // namespace ui
