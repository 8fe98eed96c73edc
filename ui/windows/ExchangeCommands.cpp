/*
 * Moves items and AoYi records between the loaded save and JSON files. An export settles the
 * member, the suggested name and whether the target may be written, then lets the session write.
 * An import reads the file and has the session make a plan of what is added and what is skipped;
 * the plan is applied through the editor only after its kind fits the command and, for AoYi, a
 * receiver is chosen. An early return before importRecords() therefore adds no records.
 */
#include "ui/windows/ExchangeCommands.h"

#include "ui/document/GameTables.h"
#include "ui/document/SaveEditor.h"
#include "ui/platform/ErrorHandler.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/platform/Settings.h"
#include "ui/text/Messages.h"
#include "ui/windows/AoYiPage.h"

#include "savefile/Exchange.h"
#include "savefile/Session.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>

#include <algorithm>
#include <optional>

namespace ui {

namespace {

// Where the export and import dialogs start: the folder of the last export
// or import, else the save's.
QString exchangeFolder(const savefile::SaveDocument& document)
{
    const QString last = LastExchangeFolder();
    return last.isEmpty() ? QFileInfo(fromPath(document.SavePath)).absolutePath() : last;
}

// A name's characters that no file name may hold on Windows become "_".
QString fileNamePart(QString text)
{
    // Works on the function's own copy. The replacement comes before the trimming, so outer spaces
    // go but a leading tab, being below 0x20, stays as "_": " a/b " gives "a_b", and a tab
    // followed by "a" gives "_a".
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return text.trimmed();
}

// Named after the save and what the file holds, in the interface language:
// "slot01-物品.json", "slot01-奥义-1.天凌侠.json".
QString suggestedExport(const savefile::SaveDocument& document, const QString& what)
{
    // Only the last suffix is cut off: "slot.01.sav" gives "slot.01".
    const QString base = QFileInfo(fromPath(document.SavePath)).completeBaseName();
    return QDir(exchangeFolder(document)).filePath(base + QLatin1Char('-') + what + QStringLiteral(".json"));
}

// The message that tells what an import added (to whom, for an AoYi list)
// and what it skipped and why.
QString importReport(const savefile::ImportPlan& plan, const SaveEditor& editor)
{
    // Meant to run after the import, with the plan that was applied. An import that added nothing
    // gets a sentence of its own, not a count of 0.
    QString text;
    if (plan.Kind == savefile::ExchangeKind::AoYi) {
        const QString member = editor.memberText(plan.Member);
        // Each arg() fills the lowest marker left, so a translation must number them in this
        // order: member, total when nothing was added; added, member, total otherwise.
        text = plan.added() == 0
                   ? translated(NothingImportedForMemberMessage).arg(member).arg(plan.total())
                   : translated(ImportDoneForMemberMessage).arg(plan.added()).arg(member).arg(plan.total());
    } else {
        text = plan.added() == 0 ? translated(NothingImportedMessage).arg(plan.total())
                                 : translated(ImportDoneMessage).arg(plan.added()).arg(plan.total());
    }
    if (plan.Skipped.empty())
        return text;
    text += QLatin1Char('\n') + translated(ImportSkippedHeading);
    for (const savefile::SkippedRecord& skipped : plan.Skipped) {
        // A record may have been skipped without a known id; its place in the line then stays
        // empty.
        const QString id = skipped.Id ? translated(ImportSkippedId).arg(*skipped.Id) : QString();
        // Index counts from 0 and the player from 1, so the record at Index 0 is shown as 1. The
        // id and the reason are filled in by one arg() call, so a percent sign in the id is not
        // taken for the marker of the reason.
        text += QLatin1Char('\n') + translated(ImportSkippedLine)
                                        .arg(skipped.Index + 1)
                                        .arg(id, translated(SkipReasonTextOf(skipped.Reason)));
    }
    return text;
}

// Asks which member receives an imported AoYi list, preselected first; the
// member picked, or nothing when the player cancels.
std::optional<int> askImportMember(QWidget* owner, PlatformDialogs& dialogs, const SaveEditor& editor,
                                   int preselected)
{
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("ImportMemberDialog"));
    dialog.setWindowTitle(translated(ImportMemberCaption));
    auto* members = new QComboBox(&dialog);
    members->setObjectName(QStringLiteral("ImportMemberBox"));
    members->setMinimumContentsLength(14);
    // The prompt serves as the box's accessible name without its colon, be it the full-width or
    // the ASCII one.
    members->setAccessibleName(
        translated(ImportMemberPrompt).remove(QChar(0xFF1A)).remove(QLatin1Char(':')).trimmed());
    // Entries are added in member order with none left out, so the index in the box is the member
    // number. The preselection and the returned value both rely on this.
    for (int member = 0; member < savefile::PartySize; ++member)
        members->addItem(editor.memberEntryText(member));
    members->setCurrentIndex(preselected);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(translated(ImportMemberPrompt), members);
    layout->addRow(buttons);
    // An accepted dialog with no current entry counts as cancelled, so a returned member is never
    // negative.
    if (dialogs.runDialog(dialog) != QDialog::Accepted || members->currentIndex() < 0)
        return std::nullopt;
    return members->currentIndex();
}

} // namespace

// The page is kept by reference and asked for its member at each command, so it must outlive this
// object.
ExchangeCommands::ExchangeCommands(const DialogContext& context, const AoYiPage& aoYiPage)
    : m_context(context), m_aoYiPage(aoYiPage)
{
}

void ExchangeCommands::exportFile(savefile::ExchangeKind kind)
{
    const bool items = kind == savefile::ExchangeKind::Items;
    const savefile::SaveDocument* save = m_context.Editor.document();
    // Items belong to the whole save, so -1 stands for no member there. For AoYi a negative member
    // means that the page shows none, and there is nothing to export.
    const int member = items ? -1 : m_aoYiPage.shownMember();
    if (save == nullptr || (!items && member < 0))
        return;
    QString what = translated(items ? ExportItemsNamePart : ExportAoYiNamePart);
    // The member's text can hold characters that a file name may not, so it is cleaned before it
    // joins the name.
    if (!items)
        what += QLatin1Char('-') + fileNamePart(m_context.Editor.memberText(member));
    const QString path = m_context.Dialogs.chooseExportFile(&m_context.Owner, suggestedExport(*save, what));
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(path);
    // The save and the tables in use are never replaced; another file that
    // is no export only when the player says so.
    switch (savefile::CheckExportTarget(toPath(path), save->SavePath,
                                        savefile::TableFilesIn(m_context.TablesInUse.folder()))) {
    // The first two refusals are final: the player is told and nothing is written.
    case savefile::ExportRefusal::IsTheSave:
        m_context.Errors.showError(&m_context.Owner, translated(ExportOntoSaveMessage).arg(shown));
        return;
    case savefile::ExportRefusal::IsATable:
        m_context.Errors.showError(&m_context.Owner, translated(ExportOntoTableMessage).arg(shown));
        return;
    // The one refusal the player can override. No is the default, and any answer but Yes leaves
    // the existing file as it is.
    case savefile::ExportRefusal::NotAnExport:
        if (m_context.Dialogs.ask(&m_context.Owner, QString::fromUtf8(ApplicationTitle), QMessageBox::Warning,
                                  translated(ExportOverwriteQuestion).arg(shown),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        break;
    case savefile::ExportRefusal::None:
        break;
    }
    // Remembered only after the target has passed, so a refused choice does not become the next
    // starting folder. A write that fails afterwards still leaves the folder remembered.
    RememberExchangeFolder(path);
    std::size_t count = 0;
    // The count comes back through the last argument and is shown only when the write succeeded.
    if (!m_context.Editor.session().writeExport(kind, member, m_context.Tables, toPath(path), count)) {
        m_context.Errors.showError(&m_context.Owner, translated(ExportFailureMessage).arg(shown));
        return;
    }
    m_context.Dialogs.showMessage(&m_context.Owner, translated(NoticeTitle), QMessageBox::Information,
                                  translated(ExportDoneMessage).arg(count).arg(shown));
}

void ExchangeCommands::importFile(savefile::ExchangeKind kind)
{
    const savefile::SaveDocument* save = m_context.Editor.document();
    if (save == nullptr)
        return;
    const QString path = m_context.Dialogs.chooseImportFile(&m_context.Owner, exchangeFolder(*save));
    if (path.isEmpty())
        return;
    // Unlike in an export, the folder is remembered at once, even if the file turns out to be
    // unreadable or is refused.
    RememberExchangeFolder(path);
    const QString shown = QDir::toNativeSeparators(path);
    const savefile::Session& session = m_context.Editor.session();
    const savefile::Session::ImportFile file = savefile::Session::readImport(toPath(path));
    if (file.Status != savefile::ReadStatus::Read) {
        m_context.Errors.showError(&m_context.Owner, translated(ImportUnreadableMessage).arg(shown));
        return;
    }
    savefile::ImportPlan plan;
    // The inner handler deals with a member that cannot be used and throws any other fault on. The
    // outer one turns that fault, or one from the second attempt, into the refusal message.
    try {
        // First for the member the file names, or the one shown when it names
        // none; an AoYi file given for the items is refused below for its
        // kind.
        try {
            plan = session.planImport(file, m_context.Tables);
        } catch (const savefile::ExchangeError& error) {
            if (error.fault() != savefile::ExchangeFault::BadMember)
                throw;
            // A page that shows no member gives -1, which becomes member 0. For AoYi this is just
            // a preselection, as the player confirms the receiver below.
            plan = session.planImport(file, m_context.Tables, std::max(m_aoYiPage.shownMember(), 0));
        }
    } catch (const savefile::ExchangeError& error) {
        // The fault's text has a place for the offending value. An empty detail means there is
        // none to quote, so a text for a missing value goes there instead.
        const QString fault = translated(ExchangeFaultTextOf(error.fault()));
        const QString reason = error.detail().empty() ? fault.arg(translated(ImportValueMissing))
                                                      : FillQuotedValue(fault, error.detail());
        m_context.Errors.showError(&m_context.Owner, translated(ImportRefusedMessage).arg(shown, reason));
        return;
    }
    // Checked before the receiver is asked for, so a file of the wrong kind is refused without a
    // needless question.
    if (plan.Kind != kind) {
        m_context.Errors.showError(
            &m_context.Owner,
            translated(ImportRefusedMessage)
                .arg(shown, translated(kind == savefile::ExchangeKind::Items ? ImportNotItemsReason
                                                                             : ImportNotAoYiReason)));
        return;
    }
    if (kind == savefile::ExchangeKind::AoYi) {
        // The plan's member is offered first. If the player keeps it, the plan already made is
        // used; if the plan is for member 0 and the player picks 2, it is made again for 2.
        // Cancelling ends the import with nothing added.
        const std::optional<int> receiver =
            askImportMember(&m_context.Owner, m_context.Dialogs, m_context.Editor, plan.Member);
        if (!receiver)
            return;
        // What is skipped depends on what the member holds already.
        if (*receiver != plan.Member)
            plan = session.planImport(file, m_context.Tables, *receiver);
    }
    // Applied before the report, which speaks of the records as added. Skipped records turn the
    // notice into a warning, though the rest have been imported.
    m_context.Editor.importRecords(plan);
    m_context.Dialogs.showMessage(&m_context.Owner, translated(NoticeTitle),
                                  plan.Skipped.empty() ? QMessageBox::Information : QMessageBox::Warning,
                                  importReport(plan, m_context.Editor));
}

} // namespace ui
