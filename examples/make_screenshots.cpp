// Takes the README's pictures from the real windows: the four pages of the
// main window with the demo save loaded, the item editor, the AoYi editor,
// the compare window (the demo save against a later one), the inventory
// searched in a window made larger, the check of the save (after a few
// edits that it warns of) and the items page in the dark appearance, each
// grabbed as it paints itself, on whatever platform runs it
// (scripts/screenshots uses the offscreen one); and the list of saves, on a
// folder of saves made from the demo save with other money, places, dates
// and thumbnails.
// With a language (zh_TW or en) it takes the character page only, in that
// language, as character-<language>.png.
// Usage: make_screenshots GameData-folder demo.sav out-folder [language]
#include "ui/document/GameTables.h"
#include "ui/document/SaveEditor.h"
#include "ui/platform/Appearance.h"
#include "ui/platform/Language.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/CheckWindow.h"
#include "ui/windows/CompareWindow.h"
#include "ui/windows/DifferenceList.h"
#include "ui/windows/MainForm.h"
#include "ui/windows/SkillEdit.h"
#include "ui/windows/SlotBrowser.h"

#include "savefile/Backups.h"
#include "savefile/Container.h"
#include "savefile/FieldRules.h"
#include "savefile/RecordEdits.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <QFile>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

// No window may show a message while the pictures are taken: one would mean
// that the demo data or the windows are broken.
class FailingDialogs : public ui::PlatformDialogs
{
public:
    void showMessage(QWidget*, const QString& title, QMessageBox::Icon, const QString& text) override
    {
        std::fprintf(stderr, "make_screenshots: %s: %s\n", qPrintable(title), qPrintable(text));
        failed = true;
    }
    // No question is asked while the pictures are taken: one counts as a
    // failure and is answered with its default.
    QMessageBox::StandardButton ask(QWidget*, const QString& title, QMessageBox::Icon, const QString& text,
                                    QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton defaultButton) override
    {
        std::fprintf(stderr, "make_screenshots: %s: %s\n", qPrintable(title), qPrintable(text));
        failed = true;
        return defaultButton;
    }
    QString chooseSaveFile(QWidget*) override { return {}; }
    QString chooseExportFile(QWidget*, const QString&) override { return {}; }
    QString chooseImportFile(QWidget*, const QString&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    bool openUrl(const QUrl&) override { return true; }
    int runDialog(QDialog&) override { return 0; }

    bool failed = false;
};

// Saves the window's own painting, small: the windows use few colours.
bool save(QWidget* window, const QDir& out, const char* name)
{
    QCoreApplication::processEvents();
    const QImage image =
        window->grab().toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const QString path = out.filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG", 0)) {
        std::fprintf(stderr, "make_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Saves the main window with its File menu open, the menu painted where it
// drops down over the window.
bool saveWithMenu(QWidget* window, const QDir& out, const char* name)
{
    auto* bar = window->findChild<QMenuBar*>(QStringLiteral("MenuBar1"));
    auto* menu = window->findChild<QMenu*>(QStringLiteral("FileMenu"));
    if (bar == nullptr || menu == nullptr)
        return false;
    bar->setActiveAction(menu->menuAction());
    QCoreApplication::processEvents();
    QImage image = window->grab().toImage();
    {
        QPainter painter(&image);
        painter.drawPixmap(window->mapFromGlobal(menu->mapToGlobal(QPoint())), menu->grab());
    }
    menu->hide();
    image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const QString path = out.filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG", 0)) {
        std::fprintf(stderr, "make_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The demo save as the game might write it a while later: more gold and
// experience, a day on, another place, items used up, found and dropped, an
// AoYi renamed, and some of the game's own data changed.
savefile::SaveDocument laterSave(const savefile::SaveDocument& demo, const refdata::ReferenceTables& tables)
{
    savefile::SaveDocument later = demo;
    later.Money += 1500;
    later.SaveDate[2] += 1;
    for (const refdata::TableEntry& map : tables.MapInfo) {
        if (map.ID != demo.LocationId) {
            later.LocationId = map.ID;
            break;
        }
    }
    later.Roles[0].Level += 1;
    later.Roles[0].Exp += 1234;
    later.Roles[1].HP = later.Roles[1].MaxHP;
    if (later.Items.size() >= 2) {
        later.Items[1].Count += 3;
        savefile::ItemData found = later.Items[0];
        found.Order = later.NextOrder++;
        later.Items.pop_back();
        later.Items.push_back(found);
    }
    if (!later.AoYiNames[0].empty()) {
        later.AoYiNames[0][0] = "破天";
        later.AoYiHeads[0][0].bNameSize = static_cast<std::uint8_t>(later.AoYiNames[0][0].size());
    }
    if (!later.Layout.Roles.empty() && later.Layout.Roles[0].MarkerAt >= 3)
        for (std::size_t i = 1; i <= 3; ++i)
            later.SaveBody[later.Layout.Roles[0].MarkerAt - i] ^= 0x01;
    return later;
}

// Writes saves into folder made from the demo save at demo: each with its
// own money, place and date in the header, its own tint of the thumbnail and
// its own file time; the first with a backup.
bool writeSlots(const QString& demo, const std::filesystem::path& folder)
{
    QFile file(demo);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const QImage picture(ui::fromPath(savefile::ThumbnailPath(ui::toPath(demo))));
    if (bytes.size() < qsizetype(savefile::SaveHeaderSize) || picture.isNull())
        return false;
    const struct
    {
        const char* name;
        std::uint32_t money, location, month, day;
        int hue, minutesAgo;
    } made[] = {
        {"slot01.sav", 52800, 12, 3, 15, 0, 5},    {"slot02.sav", 31050, 7, 3, 9, 200, 90},
        {"slot03.sav", 8800, 3, 2, 27, 110, 2000}, {"slot04.sav", 126400, 16, 3, 14, 30, 240},
        {"autosave.sav", 52000, 12, 3, 15, 0, 20},
    };
    std::filesystem::create_directories(folder);
    for (const auto& slot : made) {
        QByteArray copy = bytes;
        const auto put = [&copy](std::size_t at, std::uint32_t value) {
            for (int i = 0; i < 4; ++i)
                copy[qsizetype(at) + i] = char((value >> (8 * i)) & 0xFF);
        };
        put(savefile::MoneyOffset, slot.money);
        put(savefile::LocationIdOffset, slot.location);
        put(savefile::SaveDateOffset + 4, slot.month);
        put(savefile::SaveDateOffset + 8, slot.day);
        const std::filesystem::path path = folder / slot.name;
        QFile out(ui::fromPath(path));
        if (!out.open(QIODevice::WriteOnly) || out.write(copy) != copy.size())
            return false;
        out.close();
        QImage tinted = picture.convertToFormat(QImage::Format_RGB32);
        if (slot.hue != 0) {
            for (int y = 0; y < tinted.height(); ++y) {
                for (int x = 0; x < tinted.width(); ++x) {
                    const QColor c = tinted.pixelColor(x, y).toHsv();
                    tinted.setPixelColor(
                        x, y, QColor::fromHsv((c.hsvHue() + slot.hue) % 360, c.hsvSaturation(), c.value()));
                }
            }
        }
        if (!tinted.save(ui::fromPath(savefile::ThumbnailPath(path)), "PNG"))
            return false;
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::minutes(slot.minutesAgo));
    }
    QFile::copy(ui::fromPath(folder / "slot01.sav"),
                ui::fromPath(savefile::BackupPath(folder / "slot01.sav", {2024, 3, 15, 20, 4, 33})));
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The arguments as Qt reads them: on Windows from the wide command line.
    const QStringList arguments = QCoreApplication::arguments();
    const std::optional<ui::Language> language =
        arguments.size() == 5 ? ui::LanguageOfCode(arguments[4]) : ui::Language::SimplifiedChinese;
    if ((arguments.size() != 4 && arguments.size() != 5) || !language) {
        std::fprintf(stderr, "usage: make_screenshots GameData-folder demo.sav out-folder [zh_TW|en]\n");
        return 2;
    }
    ui::InstallTranslations(*language);
    const QDir out(arguments[3]);
    QDir().mkpath(out.path());
    // The load remembers its folder: in settings of our own, not the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());

    FailingDialogs dialogs;
    ui::TForm1 form1(dialogs, ui::toPath(arguments[1]));
    ui::TForm2 form2(form1.dialogContext());
    form1.setItemDialog(&form2);
    ui::TForm3 form3(form1.dialogContext());
    form1.setAoYiDialog(&form3);
    form1.show();
    form1.openSave(arguments[2]);
    if (dialogs.failed || form1.document() == nullptr)
        return 1;

    auto* pages = form1.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    if (arguments.size() == 5) {
        pages->setCurrentWidget(form1.findChild<QWidget*>(QStringLiteral("TabSheet1")));
        const QByteArray name = "character-" + arguments[4].toLatin1() + ".png";
        return save(&form1, out, name.constData()) && !dialogs.failed ? 0 : 1;
    }
    const std::pair<const char*, const char*> shots[] = {{"TabSheet3", "saveinfo.png"},
                                                         {"TabSheet1", "character.png"},
                                                         {"TabSheet2", "items.png"},
                                                         {"TabSheet4", "aoyi.png"}};
    for (const auto& [page, name] : shots) {
        pages->setCurrentWidget(form1.findChild<QWidget*>(QString::fromLatin1(page)));
        if (!save(&form1, out, name))
            return 1;
    }
    // The windows shown take the other palette as their events come.
    ui::ApplyAppearance(ui::Appearance::Dark);
    QCoreApplication::processEvents();
    pages->setCurrentWidget(form1.findChild<QWidget*>(QStringLiteral("TabSheet2")));
    if (!save(&form1, out, "dark.png"))
        return 1;
    ui::ApplyAppearance(ui::Appearance::Light);
    QCoreApplication::processEvents();
    pages->setCurrentWidget(form1.findChild<QWidget*>(QStringLiteral("TabSheet3")));
    if (!saveWithMenu(&form1, out, "menu.png"))
        return 1;
    // The search, typed in full-width digits, in a window that has grown.
    pages->setCurrentWidget(form1.findChild<QWidget*>(QStringLiteral("TabSheet2")));
    const QSize ownSize = form1.size();
    form1.resize(ownSize + QSize(120, 60));
    form1.findChild<QLineEdit*>(QStringLiteral("ItemSearch"))->setText(QStringLiteral("７"));
    if (!save(&form1, out, "search.png"))
        return 1;
    form1.findChild<QLineEdit*>(QStringLiteral("ItemSearch"))->clear();
    form1.resize(ownSize);
    form2.openForEdit(0);
    if (!save(&form2, out, "itemdialog.png"))
        return 1;
    form2.hide();
    form3.openForAdd(0);
    if (!save(&form3, out, "aoyidialog.png"))
        return 1;
    form3.hide();
    const savefile::SaveDocument& demo = *form1.document();
    const ui::GameTables& tables = form1.dialogContext().TablesInUse;
    ui::CompareWindow compare(ui::fromPath(demo.SavePath.filename()), QStringLiteral("slot02.sav"),
                              ui::CompareWithTables(demo, laterSave(demo, tables.tables()), tables), &form1);
    compare.show();
    if (!save(&compare, out, "compare.png"))
        return 1;
    // The check lists what edits in memory made suspicious: HP above its
    // maximum, a count of 0 and an AoYi held twice. Nothing is saved.
    ui::SaveEditor& editor = form1.editor();
    const savefile::SaveDocument& document = *form1.document();
    const savefile::RoleFieldRule& maxHP = *savefile::FindRoleField("MaxHP");
    editor.setRoleField(1, savefile::FindRoleField("HP")->Offset,
                        savefile::RoleField(document.Roles[1], maxHP.Offset) + 234);
    if (document.Items.size() > 1) {
        savefile::ItemData item = document.Items[1];
        item.Count = 0;
        editor.replaceItem(1, item);
    }
    if (!document.AoYiHeads[0].empty())
        editor.addAoYi(0, document.AoYiHeads[0][0].ID, document.AoYiNames[0][0]);
    form1.findChild<QAction*>(QStringLiteral("CheckAction"))->trigger();
    auto* check = form1.findChild<ui::CheckWindow*>(QStringLiteral("CheckWindow"));
    if (check == nullptr || check->warnings().empty() || !save(check, out, "check.png"))
        return 1;

    QTemporaryDir game;
    const std::filesystem::path saves = ui::toPath(game.path()) / "Save";
    if (!writeSlots(arguments[2], saves))
        return 1;
    ui::SlotBrowser browser(form1.gameTables(), nullptr);
    browser.showFolders({saves});
    browser.resize(780, 540);
    browser.show();
    if (!save(&browser, out, "slots.png"))
        return 1;
    return dialogs.failed ? 1 : 0;
}
