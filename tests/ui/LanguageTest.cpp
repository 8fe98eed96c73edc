// The interface language: which one the system's languages, the setting
// and the command line choose; the formats that go with it; Qt's own
// buttons, the file dialogs, the box titles and every window text in it;
// and every caption fitting its control in each language, with the windows'
// fixed geometry.
#include "WindowFixture.h"

#include "ui/platform/Language.h"
#include "ui/platform/QtConversions.h"
#include "ui/platform/QtPlatformDialogs.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/ReportList.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/SkillEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

using namespace windowtest;
using ui::Language;
namespace fs = std::filesystem;

// Checks how the interface language is chosen, which locale's formats go with it, and what text
// Qt's boxes, the file dialogs and the program's windows then show. Translations and the default
// locale belong to the whole application, so a test that depends on them installs its language
// first and builds its windows or dialogs afterwards; cleanup() puts Simplified Chinese back after
// each row. The helpers gather captions, measure them against their controls, and read a modal
// file dialog from a timer while the call that opened it still waits. The language travels through
// QTest data columns, which need the metatype declared here.
Q_DECLARE_METATYPE(ui::Language)

namespace {

// Whether text holds a Chinese character or full-width punctuation.
bool hasChinese(const QString& text)
{
    for (const QChar c : text) {
        // The first range starts with Chinese punctuation such as "。" (U+3002) and ends with the
        // common characters; the second holds full-width forms such as "，" (U+FF0C). Accented
        // Latin letters lie below both, so European text passes as not Chinese.
        if ((c.unicode() >= 0x3000 && c.unicode() <= 0x9FFF) ||
            (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF))
            return true;
    }
    return false;
}

// Takes the text by value, so the removal works on a copy. The key letter stays: "是(&Y)" becomes
// "是(Y)" and "&Save" becomes "Save".
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// A caption of ours as it reads without its Alt key: "金钱(&G)", "等级&V" and
// "&Gold" read "金钱", "等级" and "Gold".
QString withoutKey(QString text)
{
    // The bracketed key has to go first. Were the '&' removed before it, "金钱(&G)" would become
    // "金钱(G)" and the pattern would no longer match.
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    // A letter beyond U+024F shows that the caption is not in Latin script, and there a closing
    // "&V" is a bare key to drop. In a Latin caption the letter belongs to the text: "Plan &B" has
    // to read "Plan B", not "Plan ".
    if (text.contains(QRegularExpression(QStringLiteral("[^\\x{0000}-\\x{024F}]"))))
        text.remove(QRegularExpression(QStringLiteral("&[A-Z0-9]$")));
    // What is left is a '&' inside a Latin word, where the letter after it is kept.
    return text.remove(QLatin1Char('&'));
}

// The captions of window and its children as the user reads them: window
// title, labels, buttons, check boxes, group boxes, tabs and column headers.
// The entries and cells, which show the game's own names, are left out.
QStringList captionsOf(QWidget* window)
{
    // findChildren() searches the whole tree below the window, so the captions on tab pages that
    // are not in front are collected too.
    QStringList texts{window->windowTitle()};
    for (auto* label : window->findChildren<QLabel*>()) {
        // The descriptions of the game's items and AoYi are its own.
        if (!label->objectName().startsWith(QLatin1String("StaticText")))
            texts << withoutKey(label->text());
    }
    // QAbstractButton is the base of push buttons and check boxes, so one search finds both.
    for (auto* button : window->findChildren<QAbstractButton*>())
        texts << withoutMnemonic(button->text());
    for (auto* box : window->findChildren<QGroupBox*>())
        texts << box->title();
    for (auto* tabs : window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << withoutKey(tabs->tabText(i));
    }
    for (auto* list : window->findChildren<QTableView*>()) {
        // A list without a model has no headers and adds nothing; the model is tested before its
        // columns are counted.
        for (int column = 0; list->model() && column < list->model()->columnCount(); ++column)
            texts << list->model()->headerData(column, Qt::Horizontal).toString();
    }
    return texts;
}

// Every caption of window that does not fit its control, described.
QStringList misfitsOf(QWidget* window)
{
    QStringList misfits;
    // Equal widths count as fitting: 60 px of text in 60 px of room passes, 61 is reported.
    // Misfits are gathered instead of failing at once, so that one run names all of them.
    const auto misfit = [&](const QWidget* control, const QString& text, int needed, int room) {
        if (needed > room)
            misfits << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                           .arg(control->objectName(), text)
                           .arg(needed)
                           .arg(room);
    };
    // A label is as wide as its text (its longest line); it must leave the
    // controls beside it clear.
    for (auto* label : window->findChildren<QLabel*>()) {
        // Labels named otherwise, such as StaticText, are not measured. A label without a parent
        // has no neighbours to compare with below.
        if (!label->objectName().startsWith(QLatin1String("Label")) || !label->parentWidget())
            continue;
        // With TextShowMnemonic the '&' takes up no width, just as when the label draws its text.
        misfit(label, label->text(), label->fontMetrics().size(Qt::TextShowMnemonic, label->text()).width(),
               label->width());
        // geometry() is relative to the parent, so rectangles can be compared only between widgets
        // with the same parent. That is why the search stops at direct children.
        for (auto* sibling : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // isHidden() is false for a child whose window has not been shown or whose page is
            // behind another, so those are checked as well. A test of isVisible() would pass over
            // them and find no collisions.
            if (sibling != label && !sibling->isHidden() && sibling->geometry().intersects(label->geometry()))
                misfits << QStringLiteral("%1 \"%2\" runs into %3")
                               .arg(label->objectName(), label->text(), sibling->objectName());
        }
    }
    for (auto* button : window->findChildren<QPushButton*>()) {
        // horizontalAdvance() would count the '&' as a character, so it is taken out before
        // measuring.
        const QString text = withoutMnemonic(button->text());
        // The button's frame is allowed 8 px in all: a text of 50 px needs a button at least 58 px
        // wide.
        misfit(button, text, button->fontMetrics().horizontalAdvance(text) + 8, button->width());
    }
    for (auto* box : window->findChildren<QCheckBox*>()) {
        const QStyle* style = box->style();
        // The text starts after the tick box and the gap beside it. Both sizes come from the style
        // in use, so the sum follows the style the test runs with.
        const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                              style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        misfit(box, box->text(), indicator + box->fontMetrics().horizontalAdvance(box->text()), box->width());
    }
    for (auto* box : window->findChildren<QGroupBox*>())
        misfit(box, box->title(), box->fontMetrics().horizontalAdvance(box->title()) + 16, box->width());
    for (auto* tabs : window->findChildren<QTabWidget*>()) {
        // The size hint is the width at which the tabs stand side by side in full. A narrower tab
        // widget would have to scroll or shorten them.
        misfit(tabs, QStringLiteral("(all tabs)"), tabs->tabBar()->sizeHint().width(), tabs->width());
    }
    for (auto* list : window->findChildren<QTableView*>()) {
        QHeaderView* header = list->horizontalHeader();
        for (int column = 0; list->model() && column < list->model()->columnCount(); ++column) {
            const QString text = list->model()->headerData(column, Qt::Horizontal).toString();
            // Each caption is held against its own column, with 8 px allowed for the margins; a
            // wide neighbour does not make up for a narrow column.
            misfit(list, text, header->fontMetrics().horizontalAdvance(text) + 8,
                   header->sectionSize(column));
        }
    }
    return misfits;
}

// What a file dialog shows: its filters and, for one file, its size and
// time in the detail view.
struct FileDialogView
{
    // Stays empty when no file dialog came up. A dialog that returns a file in spite of being
    // cancelled adds one entry, so that comparing the filters fails in both cases.
    QStringList filters;
    // This and the time stay empty when no file name was given or the file did not turn up in the
    // list in time.
    QString size;
    QString time;
};

// Runs open, which shows a file dialog; reads the dialog as its user sees
// it, once its list holds fileName (when one is named), and cancels it.
FileDialogView viewOf(const std::function<QString()>& open, const QString& fileName = {})
{
    FileDialogView view;
    // The timer is set before open() is called, because open() does not return while its dialog is
    // up. The dialog's own event loop fires it, and the references it captures are still alive
    // then.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            // Something else is shown: it is cancelled, and nothing read.
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
            // The view stays empty, so the caller's comparison of the filters fails and shows that
            // the wrong thing came up.
            return;
        }
        view.filters = dialog->nameFilters();
        // "treeView" is the name Qt gives the detail list inside its own file dialog. A native
        // dialog has no such child, which is one reason why initTestCase() turns native dialogs
        // off.
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        // The row is looked up anew at each call, since indexes kept from an earlier look may be
        // out of date once the list has grown. An invalid index means that the file is not listed
        // yet.
        const auto row = [&] {
            // The root index stands for the folder on show; rows are counted below it, not from
            // the top of the file system.
            const QModelIndex folder = list->rootIndex();
            for (int r = 0; list->model() && r < list->model()->rowCount(folder); ++r) {
                const QModelIndex name = list->model()->index(r, 0, folder);
                if (name.data().toString() == fileName)
                    return name;
            }
            return QModelIndex();
        };
        // The list fills from a thread of Qt's.
        if (!fileName.isEmpty() && list != nullptr &&
            QTest::qWaitFor([&] { return row().isValid(); }, 10000)) {
            // In Qt's file model column 0 is the name, 1 the size, 2 the type and 3 the time of
            // change. Reading the displayed text tests the formatting that the user sees.
            view.size = row().siblingAtColumn(1).data().toString();
            view.time = row().siblingAtColumn(3).data().toString();
        }
        // Ends the dialog's event loop, so that open() can return with no file. Without it the
        // test would hang here.
        dialog->reject();
    });
    // The call blocks until the timer above has cancelled the dialog, so the view is filled by the
    // time it returns.
    if (!open().isEmpty())
        view.filters << QStringLiteral("(the cancelled dialog returned a file)");
    return view;
}

} // namespace

// QTest runs each test once for every row that the slot of the same name ending in _data adds, and
// calls cleanup() after each of those runs.
class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt's own file dialog everywhere, also where the platform has one.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    // A test that installs no language of its own, such as aSortedCaptionIsDrawnWhole(), would
    // otherwise run in whatever language the row before it left behind.
    void cleanup() { ui::InstallTranslations(Language::SimplifiedChinese); }

    void systemLanguageIsTheFirstOfOurs_data();
    void systemLanguageIsTheFirstOfOurs();
    void optionThenSettingThenSystem();
    void formatsGoWithTheLanguage_data();
    void formatsGoWithTheLanguage();
    void qtsOwnButtonsSpeakTheLanguage_data();
    void qtsOwnButtonsSpeakTheLanguage();
    void fileDialogsSpeakTheLanguage_data();
    void fileDialogsSpeakTheLanguage();
    void ungradedIsTranslated_data();
    void ungradedIsTranslated();
    void boxTitlesInTraditionalChinese();
    void everyWindowTextIsEnglishInEnglish();
    void everyCaptionFitsItsControl_data();
    void everyCaptionFitsItsControl();
    void aSortedCaptionIsDrawnWhole();
    void aPathInAMessageStaysOnOneLine();
};

// Each row fills one of the first two columns and leaves the other empty; the test takes the empty
// locale as the sign to use the list.
void LanguageTest::systemLanguageIsTheFirstOfOurs_data()
{
    // A system locale by name, or the list of languages that Qt reads from
    // LANGUAGE (here as it gives it for the list named in the row).
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<Language>("language");
    const QStringList none;
    QTest::newRow("zh_CN") << "zh_CN" << none << Language::SimplifiedChinese;
    QTest::newRow("zh_SG") << "zh_SG" << none << Language::SimplifiedChinese;
    // With no script in the name the territory decides: TW, HK and MO mean Traditional Chinese, CN
    // and SG Simplified.
    QTest::newRow("zh_TW") << "zh_TW" << none << Language::TraditionalChinese;
    QTest::newRow("zh_HK") << "zh_HK" << none << Language::TraditionalChinese;
    QTest::newRow("zh_MO") << "zh_MO" << none << Language::TraditionalChinese;
    // Here the script is named and the territory is missing.
    QTest::newRow("zh_Hant") << "zh_Hant" << none << Language::TraditionalChinese;
    QTest::newRow("en_US") << "en_US" << none << Language::English;
    QTest::newRow("en_GB") << "en_GB" << none << Language::English;
    // A language we have none of: English.
    QTest::newRow("de_DE") << "de_DE" << none << Language::English;
    QTest::newRow("fr_FR") << "fr_FR" << none << Language::English;
    QTest::newRow("ja_JP") << "ja_JP" << none << Language::English;
    // No language set: the program's own.
    QTest::newRow("C") << "C" << none << Language::SimplifiedChinese;
    // QLocale turns this name into its C locale as well, so it has to give the same answer as the
    // row above.
    QTest::newRow("POSIX") << "POSIX" << none << Language::SimplifiedChinese;
    // The first of the system's languages that we have decides.
    QTest::newRow("de:zh_CN") << QString()
                              << QStringList{"de", "de-Latn-DE", "de-DE", "zh-CN", "zh-Hans-CN", "zh"}
                              << Language::SimplifiedChinese;
    // The three French entries are passed over, zh-TW is the first match, and the English entries
    // behind it no longer count.
    QTest::newRow("fr:zh_TW:en") << QString()
                                 << QStringList{"fr",         "fr-Latn-FR", "fr-FR",      "zh-TW",
                                                "zh-Hant-TW", "en",         "en-Latn-US", "en-US"}
                                 << Language::TraditionalChinese;
    // English is met before zh-CN, so it wins, although Chinese is on the list too.
    QTest::newRow("de:en_GB:zh_CN") << QString() << QStringList{"de",    "de-Latn-DE", "de-DE",
                                                                "en-GB", "en-Latn-GB", "zh-CN"}
                                    << Language::English;
    // A list that names real languages, none of them ours, ends in English, unlike the C locale,
    // which ends in Simplified Chinese.
    QTest::newRow("ja:fr") << QString()
                           << QStringList{"ja", "ja-Jpan-JP", "ja-JP", "fr", "fr-Latn-FR", "fr-FR"}
                           << Language::English;
    // Names that no locale has are passed over, not taken for C.
    QTest::newRow("tlh:xx_YY:zh_HK") << QString() << QStringList{"tlh", "xx-YY", "zh-HK", "zh-Hant-HK"}
                                     << Language::TraditionalChinese;
    // German alone would give English. The C after it counts as an entry of its own and brings in
    // Simplified Chinese.
    QTest::newRow("de:C") << QString() << QStringList{"de", "de-Latn-DE", "de-DE", "C"}
                          << Language::SimplifiedChinese;
}

// Covers both overloads of SystemLanguage(): a row with a locale name goes through the QLocale
// one, a row without through the list of language names.
void LanguageTest::systemLanguageIsTheFirstOfOurs()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, uiLanguages);
    QFETCH(Language, language);
    if (!locale.isEmpty())
        QCOMPARE(ui::SystemLanguage(QLocale(locale)), language);
    else
        QCOMPARE(ui::SystemLanguage(uiLanguages), language);
}

void LanguageTest::optionThenSettingThenSystem()
{
    // A fixed system locale keeps the result independent of the machine that runs the test.
    const QLocale english(QStringLiteral("en_US"));
    // The arguments are the option, the setting and the system, in falling rank. With the first
    // two empty the system decides; each of the next lines fills in one of higher rank and expects
    // it to win.
    QCOMPARE(ui::ChooseLanguage(QString(), QString(), english), Language::English);
    QCOMPARE(ui::ChooseLanguage(QString(), QStringLiteral("zh_TW"), english), Language::TraditionalChinese);
    // The option beats the setting, and "zh-cn" is understood in spite of its small letters and
    // hyphen.
    QCOMPARE(ui::ChooseLanguage(QStringLiteral("zh-cn"), QStringLiteral("zh_TW"), english),
             Language::SimplifiedChinese);
    // What names no language of ours counts as nothing.
    QCOMPARE(ui::ChooseLanguage(QStringLiteral("fr"), QStringLiteral("klingon"), english), Language::English);
    // Each code has to lead back to its own language, or a language stored by its code would come
    // back as another one or as none.
    for (const Language language :
         {Language::SimplifiedChinese, Language::TraditionalChinese, Language::English})
        QCOMPARE(ui::LanguageOfCode(ui::CodeOf(language)), std::optional<Language>(language));
}

// The formats column holds the name of the locale expected for numbers and dates when the program
// speaks the first column's language on the second column's system.
void LanguageTest::formatsGoWithTheLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("formats");
    // The language's own formats on a system of another language...
    QTest::newRow("en on de_DE") << Language::English << "de_DE"
                                 << "en_US";
    QTest::newRow("zh_CN on de_DE") << Language::SimplifiedChinese << "de_DE"
                                    << "zh_CN";
    QTest::newRow("zh_CN on C") << Language::SimplifiedChinese << "C"
                                << "zh_CN";
    QTest::newRow("zh_TW on en_US") << Language::TraditionalChinese << "en_US"
                                    << "zh_TW";
    // The system's formats are not mixed in: an English interface on a Chinese system takes en_US.
    QTest::newRow("en on zh_CN") << Language::English << "zh_CN"
                                 << "en_US";
    // ...or of the other script...
    QTest::newRow("zh_CN on zh_HK") << Language::SimplifiedChinese << "zh_HK"
                                    << "zh_CN";
    // ...and the system's own where it speaks the language.
    QTest::newRow("en on en_GB") << Language::English << "en_GB"
                                 << "en_GB";
    // Hong Kong reads Traditional Chinese, so its own formats stay and are not replaced by those
    // of zh_TW.
    QTest::newRow("zh_TW on zh_HK") << Language::TraditionalChinese << "zh_HK"
                                    << "zh_HK";
    QTest::newRow("zh_CN on zh_SG") << Language::SimplifiedChinese << "zh_SG"
                                    << "zh_SG";
}

void LanguageTest::formatsGoWithTheLanguage()
{
    QFETCH(Language, language);
    QFETCH(QString, system);
    QFETCH(QString, formats);
    // The choice is tested by itself first, then its effect: a default-constructed QLocale is the
    // application's default locale, which InstallTranslations() has to have set to the same one.
    QCOMPARE(ui::FormatsLocale(language, QLocale(system)).name(), formats);
    ui::InstallTranslations(language, QLocale(system));
    QCOMPARE(QLocale().name(), formats);
}

void LanguageTest::qtsOwnButtonsSpeakTheLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("buttons"); // Save, Discard, Cancel, Yes, No
    // A system whose language is none of ours (C) gets the program's own.
    QTest::newRow("C") << ui::ChooseLanguage(QString(), QString(), QLocale::c())
                       << QStringList{"保存", "丢弃", "取消", "是(Y)", "否(N)"};
    // The "(Y)" and "(N)" stay in the expected texts, because withoutMnemonic() removes the '&'
    // alone.
    QTest::newRow("zh_CN") << Language::SimplifiedChinese
                           << QStringList{"保存", "丢弃", "取消", "是(Y)", "否(N)"};
    QTest::newRow("zh_TW") << Language::TraditionalChinese
                           << QStringList{"儲存", "丟棄", "取消", "是(Y)", "否(N)"};
    QTest::newRow("en") << Language::English << QStringList{"Save", "Discard", "Cancel", "Yes", "No"};
}

void LanguageTest::qtsOwnButtonsSpeakTheLanguage()
{
    QFETCH(Language, language);
    QFETCH(QStringList, buttons);
    // A false return ends the row here, which tells a failed installation apart from a wrong
    // button text.
    QVERIFY(ui::InstallTranslations(language));
    // The boxes of the unsaved-edits and the changed-on-disk questions.
    QMessageBox unsaved(QMessageBox::Question, QStringLiteral("Tamsoril"), QString(),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QMessageBox changed(QMessageBox::Warning, QStringLiteral("Tamsoril"), QString(),
                        QMessageBox::Yes | QMessageBox::No);
    // The order has to be that of the buttons column. The boxes are not shown; their buttons have
    // their texts once the box is constructed.
    const QStringList shown{withoutMnemonic(unsaved.button(QMessageBox::Save)->text()),
                            withoutMnemonic(unsaved.button(QMessageBox::Discard)->text()),
                            withoutMnemonic(unsaved.button(QMessageBox::Cancel)->text()),
                            withoutMnemonic(changed.button(QMessageBox::Yes)->text()),
                            withoutMnemonic(changed.button(QMessageBox::No)->text())};
    QCOMPARE(shown, buttons);
}

void LanguageTest::fileDialogsSpeakTheLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("saves");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("size"); // of 1234567 bytes
    QTest::addColumn<QString>("time"); // of 5 March 2024, 20:07
    // The size is counted in units of 1024 * 1024 bytes: 1234567 / 1048576 = 1.177, shown as 1.18
    // in all three languages.
    QTest::newRow("zh_CN") << Language::SimplifiedChinese << "存档文件 (*.sav)"
                           << "JSON 文件 (*.json)"
                           << "1.18 MiB"
                           << "2024/3/5 20:07";
    // The time tells the two Chinese formats apart: Traditional uses the twelve-hour clock with 下午
    // before the hour, Simplified writes 20:07.
    QTest::newRow("zh_TW") << Language::TraditionalChinese << "存檔檔案 (*.sav)"
                           << "JSON 檔案 (*.json)"
                           << "1.18 MiB"
                           << "2024/3/5 下午8:07";
    QTest::newRow("en") << Language::English << "Save files (*.sav)"
                        << "JSON files (*.json)"
                        << "1.18 MiB"
                        << "3/5/24 8:07 PM";
}

void LanguageTest::fileDialogsSpeakTheLanguage()
{
    QFETCH(Language, language);
    QFETCH(QString, saves);
    QFETCH(QString, json);
    QFETCH(QString, size);
    QFETCH(QString, time);
    // On a German system, whose formats ("1,18 MiB", "05.03.24 20:07") Qt's
    // own file list would take.
    ui::InstallTranslations(language, QLocale(QStringLiteral("de_DE")));
    fixture::TempDir dir;
    const QString folder = ui::fromPath(dir.path());
    const QString file = QDir(folder).filePath(QStringLiteral("slot01-items.json"));
    {
        // The inner block closes the file before a dialog lists it, so that its full size is on
        // disk by then.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(out.write(QByteArray(1234567, '{')) == 1234567);
        // The time is set after the data, since writing would move it again, and while the file is
        // open, which setFileTime() requires.
        QVERIFY(
            out.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(20, 7)), QFileDevice::FileModificationTime));
    }
    ui::QtPlatformDialogs dialogs;
    // No file name is passed here or for the export, so viewOf() reads the filters and cancels at
    // once, without waiting for the list.
    QCOMPARE(viewOf([&] { return dialogs.chooseSaveFile(nullptr); }).filters, QStringList{saves});
    QCOMPARE(viewOf([&] { return dialogs.chooseExportFile(nullptr, file); }).filters, QStringList{json});
    // This dialog starts in the folder with the prepared file, so its row can show the size and
    // time in the formats under test.
    const FileDialogView import =
        viewOf([&] { return dialogs.chooseImportFile(nullptr, folder); }, QFileInfo(file).fileName());
    QCOMPARE(import.filters, QStringList{json});
    QCOMPARE(import.size, size);
    QCOMPARE(import.time, time);
}

void LanguageTest::ungradedIsTranslated_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("ungraded");
    QTest::newRow("zh_CN") << Language::SimplifiedChinese << "(未强化)";
    QTest::newRow("zh_TW") << Language::TraditionalChinese << "(未強化)";
    QTest::newRow("en") << Language::English << "(none)";
}

void LanguageTest::ungradedIsTranslated()
{
    QFETCH(Language, language);
    QFETCH(QString, ungraded);
    // Installed before the window is built, so that the window and its models start out in this
    // language.
    ui::InstallTranslations(language);
    Window w;
    const fs::path save = w.dir / "slot.sav";
    WriteSave(save, {}, fixture::SampleBody(), true);
    w.load(save);
    // The sample's fourth item is equipment of grade 0; its first of grade 3.
    const QAbstractItemModel* items = w.child<QTableView>("ListView1")->model();
    // Column 4 is the grade, and row 3 is the fourth item, counted from 0.
    QCOMPARE(items->index(3, 4).data().toString(), ungraded);
    // A real grade bears the game's own name, so the same Chinese text is expected in every row,
    // the English one included.
    QCOMPARE(items->index(0, 4).data().toString(), QStringLiteral("精工"));
    ui::TForm2 form2(w.form->dialogContext());
    // The item dialog's list of grades has to begin with the same word that the table shows for an
    // ungraded item.
    QCOMPARE(form2.findChild<QComboBox*>(QStringLiteral("ComboBox2"))->itemText(0), ungraded);
}

void LanguageTest::boxTitlesInTraditionalChinese()
{
    ui::InstallTranslations(Language::TraditionalChinese);
    Window w;
    // No file is created under this name, so opening it has to end in an error box.
    const fs::path missing = w.dir / "none.sav";
    w.form->openSaves({ui::fromPath(missing)});
    QCOMPARE(w.dialogs.messages.size(), qsizetype(1));
    QCOMPARE(w.dialogs.messages[0].title, QStringLiteral("錯誤"));
    QCOMPARE(w.dialogs.messages[0].text,
             QStringLiteral("找不到存檔檔案：%1").arg(QDir::toNativeSeparators(ui::fromPath(missing))));

    const fs::path save = w.dir / "slot.sav";
    // The last argument writes a thumbnail as well. Without one the load would add a message of
    // its own, and the count after saving would be 3 instead of 2.
    WriteSave(save, {}, fixture::SampleBody(), true);
    w.load(save);
    // An edit first, so that the save below has something new to write.
    w.type("Edit25", "777");
    w.click("Button2");
    // The error about the missing file is still the first entry; the save's confirmation is the
    // second.
    QCOMPARE(w.dialogs.messages.size(), qsizetype(2));
    QCOMPARE(w.dialogs.messages[1].title, QStringLiteral("提示"));
    // The first line is compared by itself; what the message says after the line break is left
    // open.
    QCOMPARE(w.dialogs.messages[1].text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("儲存完成！"));
    QCOMPARE(withoutKey(w.child<QPushButton>("Button1")->text()), QStringLiteral("載入存檔"));
}

void LanguageTest::everyWindowTextIsEnglishInEnglish()
{
    ui::InstallTranslations(Language::English);
    Window w;
    ui::TForm2 form2(w.form->dialogContext());
    ui::TForm3 form3(w.form->dialogContext());
    // The casts give the three forms one pointer type, which the braced list needs.
    for (QWidget* window : {static_cast<QWidget*>(w.form.get()), static_cast<QWidget*>(&form2),
                            static_cast<QWidget*>(&form3)}) {
        // The failure text names the window and the caption, as the loop would otherwise not tell
        // which one was Chinese.
        for (const QString& text : captionsOf(window))
            QVERIFY2(!hasChinese(text), qPrintable(window->objectName() + QStringLiteral(": ") + text));
    }
    QCOMPARE(withoutKey(w.child<QPushButton>("Button1")->text()), QStringLiteral("Load save"));
    // One word for each thing: the party's members, a member's name, an
    // AoYi's custom name, an item's count.
    const auto label = [](const QWidget& window, const char* name) {
        // simplified() drops spaces that pad a caption into place. The named label has to exist,
        // as the result of findChild() is used without a test for null.
        return withoutKey(window.findChild<QLabel*>(QString::fromLatin1(name))->text()).simplified();
    };
    QCOMPARE(label(*w.form, "Label1"), QStringLiteral("Member"));
    QCOMPARE(label(*w.form, "Label22"), QStringLiteral("Member"));
    QCOMPARE(label(*w.form, "Label2"), QStringLiteral("Name"));
    QCOMPARE(label(form3, "Label2"), QStringLiteral("Custom name"));
    QCOMPARE(label(form2, "Label2"), QStringLiteral("Count"));
    const QAbstractItemModel* items = w.child<QTableView>("ListView1")->model();
    // The column's header has to use the same word as the dialog's label for the count, checked
    // just above.
    QCOMPARE(items->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Count"));
    const QAbstractItemModel* aoYi = w.child<QTableView>("ListView2")->model();
    QCOMPARE(aoYi->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Custom name"));
}

void LanguageTest::everyCaptionFitsItsControl_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("zh_CN") << Language::SimplifiedChinese;
    QTest::newRow("zh_TW") << Language::TraditionalChinese;
    QTest::newRow("en") << Language::English;
}

void LanguageTest::everyCaptionFitsItsControl()
{
    QFETCH(Language, language);
    ui::InstallTranslations(language);
    Window w;
    // The lists' captions come from their models once a save is loaded.
    const fs::path save = w.dir / "slot.sav";
    WriteSave(save, {}, fixture::SampleBody(), true);
    w.load(save);
    ui::TForm2 form2(w.form->dialogContext());
    ui::TForm3 form3(w.form->dialogContext());
    // Collected over all three windows before anything is judged, so that a failure lists every
    // misfit, one to a line.
    QStringList misfits;
    for (QWidget* window :
         {static_cast<QWidget*>(w.form.get()), static_cast<QWidget*>(&form2), static_cast<QWidget*>(&form3)})
        misfits << misfitsOf(window);
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
}

// Draws the same strip of the header before and after the sort indicator is set and compares the
// two pictures, so an arrow painted over the caption, or a caption shortened to make room for it,
// fails the test.
void LanguageTest::aSortedCaptionIsDrawnWhole()
{
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("强化级别"), QStringLiteral("强化加成")});
    ui::ReportList list;
    list.setFont(ui::WindowFont());
    list.setModel(&model);
    // The first column is 60 px wide, the same as the strip grabbed below, so the comparison
    // covers this caption and not the next.
    list.setColumnWidths({60, 70});
    list.resize(200, 80);
    // Shown before the header's height is read, so that the list has been laid out by then.
    list.show();
    QHeaderView* header = list.horizontalHeader();
    // The caption's line, below where an arrow above it would go.
    const QRect caption(0, header->height() / 3, 60, header->height() / 2);
    // For a header 24 px high the strip runs from 8 px down and is 12 px tall, which leaves out
    // the top third.
    const QImage unsorted = header->grab(caption).toImage();
    header->setSortIndicator(0, Qt::AscendingOrder);
    QCOMPARE(header->grab(caption).toImage(), unsorted);
}

// Shows a real message box, reads its label's width from a timer, and compares it with the width
// that the path needs unbroken.
void LanguageTest::aPathInAMessageStaysOnOneLine()
{
    QVERIFY(ui::InstallTranslations(Language::English));
    // The space, the slashes and the hyphens are all places where a wrapping label might break the
    // line, and the path is long enough to tempt it to.
    const QString path = QDir::toNativeSeparators(
        QDir::rootPath() + QStringLiteral("Games/Saves/slot 1/s01.sav.20261218-021500-2.bak"));
    const QString text = QStringLiteral("Saved!\nThe old save was backed up as ") + path;
    // Both widths start at 0, so if the timer finds no message box the check for lineWidth > 0
    // fails and the test does not pass by accident.
    int labelWidth = 0;
    int lineWidth = 0;
    // showMessage() waits until its box is closed, so the box is measured and accepted from within
    // its own event loop.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // This is the name Qt gives to the label with a message box's text.
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            labelWidth = label->contentsRect().width();
            // The last line is the one with the path; its width is that of the text drawn without
            // any break.
            lineWidth = label->fontMetrics().horizontalAdvance(text.split(QLatin1Char('\n')).last());
            box->accept();
        }
    });
    ui::QtPlatformDialogs dialogs;
    dialogs.showMessage(nullptr, QStringLiteral("Tamsoril"), QMessageBox::Information, text);
    QVERIFY(lineWidth > 0);
    QVERIFY2(labelWidth >= lineWidth, qPrintable(QStringLiteral("%1 < %2").arg(labelWidth).arg(lineWidth)));
}

WINDOW_TEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
