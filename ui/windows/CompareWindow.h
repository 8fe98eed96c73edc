// The compare window (文件 ▸ 比较存档…): what another save holds otherwise
// than the loaded document as it is now, one difference a line, in the
// player's language.
#pragma once

#include "savefile/SaveDiff.h"

#include <QDialog>
#include <QString>

#include <vector>

namespace ui {

class DifferenceList;
class DocumentEditor;
class PlatformDialogs;

class CompareWindow : public QDialog
{
    Q_OBJECT

public:
    // loadedName and otherName: the file names of the two saves.
    CompareWindow(const QString& loadedName, const QString& otherName,
                  const std::vector<savefile::SaveDifference>& differences, QWidget* parent);

    const DifferenceList& list() const { return *m_list; }

    // Asks for a save, reads it and shows its differences from the loaded
    // document; a save that cannot be read is said in a message box.
    static void compareLoadedWithChosen(DocumentEditor& document, PlatformDialogs& dialogs, QWidget* owner);

private:
    DifferenceList* m_list = nullptr;
};

} // namespace ui
