#include "ui/platform/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

// The program's translations, built into the library that holds this file.
static void registerTranslations()
{
    Q_INIT_RESOURCE(tamsoril_translations);
}

namespace ui {

namespace {

struct LanguageCode
{
    Language language;
    const char* code;
    const char* ownName; // UTF-8
};

constexpr LanguageCode Codes[] = {
    {Language::SimplifiedChinese, "zh_CN", "简体中文"},
    {Language::TraditionalChinese, "zh_TW", "繁體中文"},
    {Language::English, "en", "English"},
};

// The translators installed now; they live until the next call or the end
// of the program.
std::vector<std::unique_ptr<QTranslator>>& installed()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

Language& spoken()
{
    static Language language = Language::SimplifiedChinese;
    return language;
}

void install(std::unique_ptr<QTranslator> translator)
{
    QCoreApplication::installTranslator(translator.get());
    installed().push_back(std::move(translator));
}

} // namespace

QString CodeOf(Language language)
{
    for (const LanguageCode& entry : Codes) {
        if (entry.language == language)
            return QString::fromLatin1(entry.code);
    }
    return QString::fromLatin1(Codes[0].code);
}

QString OwnNameOf(Language language)
{
    for (const LanguageCode& entry : Codes) {
        if (entry.language == language)
            return QString::fromUtf8(entry.ownName);
    }
    return QString::fromUtf8(Codes[0].ownName);
}

std::vector<Language> Languages()
{
    std::vector<Language> languages;
    for (const LanguageCode& entry : Codes)
        languages.push_back(entry.language);
    return languages;
}

std::optional<Language> LanguageOfCode(const QString& code)
{
    QString normal = code.trimmed();
    normal.replace(QLatin1Char('-'), QLatin1Char('_'));
    for (const LanguageCode& entry : Codes) {
        if (normal.compare(QString::fromLatin1(entry.code), Qt::CaseInsensitive) == 0)
            return entry.language;
    }
    return std::nullopt;
}

namespace {

// The language of ours that a system's language name asks for, if any.
std::optional<Language> SystemLanguageOf(const QString& name)
{
    // "C" and "POSIX", also with a code set or modifier ("C.UTF-8"), name
    // the untranslated texts. Only these: QLocale takes any name it does not
    // know for C as well.
    const QString bare = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (bare == QLatin1String("C") || bare == QLatin1String("POSIX"))
        return Language::SimplifiedChinese;
    const QLocale locale(name);
    switch (locale.language()) {
    case QLocale::Chinese:
        // QLocale gives a name without a script the one its territory
        // writes: zh-HK is in traditional characters, zh and zh-SG in
        // simplified ones.
        return locale.script() == QLocale::TraditionalChineseScript ? Language::TraditionalChinese
                                                                    : Language::SimplifiedChinese;
    case QLocale::English:
        return Language::English;
    default:
        return std::nullopt;
    }
}

} // namespace

Language SystemLanguage(const QStringList& uiLanguages)
{
    for (const QString& name : uiLanguages) {
        if (const std::optional<Language> language = SystemLanguageOf(name))
            return *language;
    }
    return Language::English;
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
    for (const std::unique_ptr<QTranslator>& translator : installed())
        QCoreApplication::removeTranslator(translator.get());
    installed().clear();
    spoken() = language;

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
    return spoken();
}

} // namespace ui
