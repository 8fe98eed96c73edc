/*
 * Decides which language the interface speaks and loads the translations for it. ChooseLanguage
 * takes the first usable answer from option, setting and system; InstallTranslations then puts a
 * language into effect. The language in use is kept by the format core, which InterfaceLanguage
 * asks, while the list behind installed() owns the translators that the application only points
 * to. Codes and the rule for the system's languages come from the core as well, so the functions
 * for them convert between its strings and Qt's.
 */
#include "ui/platform/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The program's translations, built into the library that holds this file.
static void registerTranslations()
{
    // The macro declares a function of its own, so it has to be expanded outside any namespace.
    Q_INIT_RESOURCE(tamsoril_translations);
}

namespace ui {

namespace {

struct LanguageName
{
    Language language;
    const char* ownName; // UTF-8
};

constexpr LanguageName Names[] = {
    {Language::SimplifiedChinese, "简体中文"},
    {Language::TraditionalChinese, "繁體中文"},
    {Language::English, "English"},
};

// The translators installed now; they live until the next call or the end
// of the program.
std::vector<std::unique_ptr<QTranslator>>& installed()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

void install(std::unique_ptr<QTranslator> translator)
{
    // The application keeps only the raw pointer; moving the owner into the list leaves the
    // translator at its address.
    QCoreApplication::installTranslator(translator.get());
    installed().push_back(std::move(translator));
}

} // namespace

QString CodeOf(Language language)
{
    const std::string_view code = savefile::LanguageCode(language);
    // A string_view need not end in a null, so the length is passed along.
    return QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
}

QString OwnNameOf(Language language)
{
    for (const LanguageName& entry : Names) {
        if (entry.language == language)
            return QString::fromUtf8(entry.ownName);
    }
    return QString::fromUtf8(Names[0].ownName);
}

std::vector<Language> Languages()
{
    std::vector<Language> languages;
    for (const LanguageName& entry : Names)
        languages.push_back(entry.language);
    return languages;
}

std::optional<Language> LanguageOfCode(const QString& code)
{
    return savefile::LanguageFromCode(code.toStdString());
}

Language SystemLanguage(const QStringList& uiLanguages)
{
    std::vector<std::string> names;
    for (const QString& name : uiLanguages)
        names.push_back(name.toStdString());
    return savefile::LanguageOfSystem(names);
}

Language SystemLanguage(const QLocale& system)
{
    if (system.language() == QLocale::C)
        return Language::SimplifiedChinese;
    return SystemLanguage(system.uiLanguages());
}

QLocale FormatsLocale(Language language, const QLocale& system)
{
    const QLocale own(CodeOf(language));
    // zh_HK shares language and script with zh_TW and so keeps its own formats under Traditional
    // Chinese; zh_CN differs in script, so zh_TW is used instead.
    if (system.language() == own.language() && system.script() == own.script())
        return system;
    return own;
}

Language ChooseLanguage(const QString& option, const QString& setting, const QLocale& system)
{
    if (const std::optional<Language> chosen = LanguageOfCode(option))
        return *chosen;
    if (const std::optional<Language> kept = LanguageOfCode(setting))
        return *kept;
    return SystemLanguage(system);
}

bool InstallTranslations(Language language, const QLocale& system)
{
    // Removed from the application before clear() destroys them, so it holds no pointer to a dead
    // translator.
    for (const std::unique_ptr<QTranslator>& translator : installed())
        QCoreApplication::removeTranslator(translator.get());
    installed().clear();
    savefile::SetTextLanguage(language);

    // A static initialiser runs once, so later calls do not register the resources again.
    static const bool registered = (registerTranslations(), true);
    (void)registered;
    const QString code = CodeOf(language);
    // Numbers, sizes and dates in the language's formats; texts sort in its
    // own order (pinyin for Simplified Chinese, strokes for Traditional).
    QLocale::setDefault(FormatsLocale(language, system));
    // The program's own texts are its Simplified Chinese source texts.
    if (language != Language::SimplifiedChinese) {
        auto own = std::make_unique<QTranslator>();
        if (own->load(QStringLiteral(":/translations/tamsoril_") + code))
            install(std::move(own));
    }
    // Qt's texts are English in the source: English needs none.
    if (language == Language::English)
        return true;
    const QString folders[] = {
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    };
    // A translator that fails to load is dropped uninstalled, and the next folder gets a fresh
    // one.
    for (const QString& folder : folders) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + code, folder)) {
            install(std::move(qt));
            return true;
        }
    }
    return false;
}

Language InterfaceLanguage()
{
    return savefile::TextLanguage();
}

} // namespace ui
