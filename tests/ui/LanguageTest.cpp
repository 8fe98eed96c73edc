// The interface language: which one the system's language, the setting and
// the command line choose; Qt's own buttons, the box titles and every window
// text in it; and every caption fitting its control in each language, with
// the windows' fixed geometry.
#include "WindowFixture.h"

#include "ui/platform/Language.h"
#include "ui/platform/QtConversions.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/SkillEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace windowtest;
using ui::Language;
namespace fs = std::filesystem;

Q_DECLARE_METATYPE(ui::Language)

namespace {

// Whether text holds a Chinese character or full-width punctuation.
bool hasChinese(const QString& text)
{
    for (const QChar c : text) {
        if ((c.unicode() >= 0x3000 && c.unicode() <= 0x9FFF) ||
            (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF))
            return true;
    }
    return false;
}

QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The captions of window and its children as the user reads them: window
// title, labels, buttons, check boxes, group boxes, tabs and column headers.
// The entries and cells, which show the game's own names, are left out.
QStringList captionsOf(QWidget* window)
{
    QStringList texts{window->windowTitle()};
    for (auto* label : window->findChildren<QLabel*>()) {
        // The descriptions of the game's items and AoYi are its own.
        if (!label->objectName().startsWith(QLatin1String("StaticText")))
            texts << label->text();
    }
    for (auto* button : window->findChildren<QAbstractButton*>())
        texts << withoutMnemonic(button->text());
    for (auto* box : window->findChildren<QGroupBox*>())
        texts << box->title();
    for (auto* tabs : window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    }
    for (auto* list : window->findChildren<QTableView*>()) {
        for (int column = 0; list->model() && column < list->model()->columnCount(); ++column)
            texts << list->model()->headerData(column, Qt::Horizontal).toString();
    }
    return texts;
}

// Every caption of window that does not fit its control, described.
QStringList misfitsOf(QWidget* window)
{
    QStringList misfits;
    const auto misfit = [&](const QWidget* control, const QString& text, int needed, int room) {
        if (needed > room)
            misfits << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                           .arg(control->objectName(), text)
                           .arg(needed)
                           .arg(room);
    };
    // A label is as wide as its text; it must leave the controls beside it
    // clear.
    for (auto* label : window->findChildren<QLabel*>()) {
        if (!label->objectName().startsWith(QLatin1String("Label")) || !label->parentWidget())
            continue;
        misfit(label, label->text(), label->fontMetrics().horizontalAdvance(label->text()), label->width());
        for (auto* sibling : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != label && !sibling->isHidden() && sibling->geometry().intersects(label->geometry()))
                misfits << QStringLiteral("%1 \"%2\" runs into %3")
                               .arg(label->objectName(), label->text(), sibling->objectName());
        }
    }
    for (auto* button : window->findChildren<QPushButton*>()) {
        const QString text = withoutMnemonic(button->text());
        misfit(button, text, button->fontMetrics().horizontalAdvance(text) + 8, button->width());
    }
    for (auto* box : window->findChildren<QCheckBox*>()) {
        const QStyle* style = box->style();
        const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                              style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        misfit(box, box->text(), indicator + box->fontMetrics().horizontalAdvance(box->text()), box->width());
    }
    for (auto* box : window->findChildren<QGroupBox*>())
        misfit(box, box->title(), box->fontMetrics().horizontalAdvance(box->title()) + 16, box->width());
    for (auto* tabs : window->findChildren<QTabWidget*>()) {
        misfit(tabs, QStringLiteral("(all tabs)"), tabs->tabBar()->sizeHint().width(), tabs->width());
    }
    for (auto* list : window->findChildren<QTableView*>()) {
        QHeaderView* header = list->horizontalHeader();
        for (int column = 0; list->model() && column < list->model()->columnCount(); ++column) {
            const QString text = list->model()->headerData(column, Qt::Horizontal).toString();
            misfit(list, text, header->fontMetrics().horizontalAdvance(text) + 8,
                   header->sectionSize(column));
        }
    }
    return misfits;
}

} // namespace

class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ui::InstallTranslations(Language::SimplifiedChinese); }

    void systemLanguageChoosesTheScript_data();
    void systemLanguageChoosesTheScript();
    void optionThenSettingThenSystem();
    void qtsOwnButtonsSpeakTheLanguage_data();
    void qtsOwnButtonsSpeakTheLanguage();
    void boxTitlesInTraditionalChinese();
    void everyWindowTextIsEnglishInEnglish();
    void everyCaptionFitsItsControl_data();
    void everyCaptionFitsItsControl();
};

void LanguageTest::systemLanguageChoosesTheScript_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Language>("language");
    QTest::newRow("mainland") << "zh_CN" << Language::SimplifiedChinese;
    QTest::newRow("Singapore") << "zh_SG" << Language::SimplifiedChinese;
    QTest::newRow("Taiwan") << "zh_TW" << Language::TraditionalChinese;
    QTest::newRow("Hong Kong") << "zh_HK" << Language::TraditionalChinese;
    QTest::newRow("Macau") << "zh_MO" << Language::TraditionalChinese;
    QTest::newRow("traditional script") << "zh_Hant" << Language::TraditionalChinese;
    QTest::newRow("English") << "en_US" << Language::English;
    QTest::newRow("British English") << "en_GB" << Language::English;
    QTest::newRow("German") << "de_DE" << Language::SimplifiedChinese;
    QTest::newRow("C") << "C" << Language::SimplifiedChinese;
}

void LanguageTest::systemLanguageChoosesTheScript()
{
    QFETCH(QString, locale);
    QFETCH(Language, language);
    QCOMPARE(ui::SystemLanguage(QLocale(locale)), language);
}

void LanguageTest::optionThenSettingThenSystem()
{
    const QLocale english(QStringLiteral("en_US"));
    QCOMPARE(ui::ChooseLanguage(QString(), QString(), english), Language::English);
    QCOMPARE(ui::ChooseLanguage(QString(), QStringLiteral("zh_TW"), english), Language::TraditionalChinese);
    QCOMPARE(ui::ChooseLanguage(QStringLiteral("zh-cn"), QStringLiteral("zh_TW"), english),
             Language::SimplifiedChinese);
    // What names no language of ours counts as nothing.
    QCOMPARE(ui::ChooseLanguage(QStringLiteral("fr"), QStringLiteral("klingon"), english), Language::English);
    for (const Language language :
         {Language::SimplifiedChinese, Language::TraditionalChinese, Language::English})
        QCOMPARE(ui::LanguageOfCode(ui::CodeOf(language)), std::optional<Language>(language));
}

void LanguageTest::qtsOwnButtonsSpeakTheLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("buttons"); // Save, Discard, Cancel, Yes, No
    // A system whose language is none of ours (C) gets the program's own.
    QTest::newRow("C") << ui::ChooseLanguage(QString(), QString(), QLocale::c())
                       << QStringList{"保存", "丢弃", "取消", "是(Y)", "否(N)"};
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
    QVERIFY(ui::InstallTranslations(language));
    // The boxes of the unsaved-edits and the changed-on-disk questions.
    QMessageBox unsaved(QMessageBox::Question, QStringLiteral("Tamsoril"), QString(),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QMessageBox changed(QMessageBox::Warning, QStringLiteral("Tamsoril"), QString(),
                        QMessageBox::Yes | QMessageBox::No);
    const QStringList shown{withoutMnemonic(unsaved.button(QMessageBox::Save)->text()),
                            withoutMnemonic(unsaved.button(QMessageBox::Discard)->text()),
                            withoutMnemonic(unsaved.button(QMessageBox::Cancel)->text()),
                            withoutMnemonic(changed.button(QMessageBox::Yes)->text()),
                            withoutMnemonic(changed.button(QMessageBox::No)->text())};
    QCOMPARE(shown, buttons);
}

void LanguageTest::boxTitlesInTraditionalChinese()
{
    ui::InstallTranslations(Language::TraditionalChinese);
    Window w;
    const fs::path missing = w.dir / "none.sav";
    w.form->openSaves({ui::fromPath(missing)});
    QCOMPARE(w.dialogs.messages.size(), qsizetype(1));
    QCOMPARE(w.dialogs.messages[0].title, QStringLiteral("錯誤"));
    QCOMPARE(w.dialogs.messages[0].text,
             QStringLiteral("找不到存檔檔案：%1").arg(QDir::toNativeSeparators(ui::fromPath(missing))));

    const fs::path save = w.dir / "slot.sav";
    WriteSave(save, {}, fixture::SampleBody(), true);
    w.load(save);
    w.type("Edit25", "777");
    w.click("Button2");
    QCOMPARE(w.dialogs.messages.size(), qsizetype(2));
    QCOMPARE(w.dialogs.messages[1].title, QStringLiteral("提示"));
    QCOMPARE(w.dialogs.messages[1].text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("儲存完成！"));
    QCOMPARE(w.child<QPushButton>("Button1")->text(), QStringLiteral("載入存檔"));
}

void LanguageTest::everyWindowTextIsEnglishInEnglish()
{
    ui::InstallTranslations(Language::English);
    Window w;
    ui::TForm2 form2(w.form->dialogContext());
    ui::TForm3 form3(w.form->dialogContext());
    for (QWidget* window : {static_cast<QWidget*>(w.form.get()), static_cast<QWidget*>(&form2),
                            static_cast<QWidget*>(&form3)}) {
        for (const QString& text : captionsOf(window))
            QVERIFY2(!hasChinese(text), qPrintable(window->objectName() + QStringLiteral(": ") + text));
    }
    QCOMPARE(w.child<QPushButton>("Button1")->text(), QStringLiteral("Load save"));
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
    QStringList misfits;
    for (QWidget* window :
         {static_cast<QWidget*>(w.form.get()), static_cast<QWidget*>(&form2), static_cast<QWidget*>(&form3)})
        misfits << misfitsOf(window);
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
}

WINDOW_TEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
