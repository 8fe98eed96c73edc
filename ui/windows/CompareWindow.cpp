/*
 * Carries a comparison from the choice of a file to the list on screen. compareLoadedWithChosen()
 * picks the other save, reads it, compares and runs the dialog, and returns early when a step
 * yields nothing to go on with. The window gets finished differences and names, so it needs
 * neither the document nor the tables.
 */
#include "ui/windows/CompareWindow.h"

#include "ui/document/DocumentEditor.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"
#include "ui/windows/DifferenceList.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ui {

CompareWindow::CompareWindow(const QString& loadedName, const QString& otherName,
                             const std::vector<savefile::SaveDifference>& differences, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CompareWindow"));
    setWindowTitle(translated(CompareWindowCaption));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(translated(CompareWindowPrompt).arg(loadedName, otherName), this);
    prompt->setObjectName(QStringLiteral("ComparePrompt"));
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    m_list = new DifferenceList(this);
    m_list->showDifferences(differences);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 360);
}

void CompareWindow::compareLoadedWithChosen(DocumentEditor& document, PlatformDialogs& dialogs,
                                            QWidget* owner)
{
    if (document.document() == nullptr)
        return;
    const QString chosen = dialogs.chooseSaveFile(owner);
    if (chosen.isEmpty())
        return;
    const std::filesystem::path path = toPath(chosen);
    const ComparedSave other = ReadSaveToCompare(path);
    // The document is there just when the read ended as Opened; otherwise Outcome says why it is
    // not.
    if (!other.Document) {
        dialogs.showMessage(owner, translated(ErrorTitle), QMessageBox::Critical,
                            ReadProblemText(other.Outcome, path));
        return;
    }
    const savefile::SaveDocument& loaded = *document.document();
    // The loaded save is the "before" side and the chosen one the "after" side. The dialog lives
    // on the stack and is gone on return, although owner is its parent.
    CompareWindow window(fromPath(loaded.SavePath.filename()), fromPath(path.filename()),
                         CompareWithTables(loaded, *other.Document, document.gameTables()), owner);
    dialogs.runDialog(window);
}

} // namespace ui
