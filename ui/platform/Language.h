// The interface language: which one the editor speaks, and the translations
// of its own texts and of Qt's (message box buttons, the open dialog, the
// edit boxes' menu) that make it speak it. The program's own texts are
// written in Simplified Chinese; Traditional Chinese and English are
// translations of them. The game's own names, from its tables and saves,
// are never translated.
#pragma once

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace ui {

enum class Language
{
    SimplifiedChinese,
    TraditionalChinese,
    English,
};

// "zh_CN", "zh_TW", "en".
QString CodeOf(Language language);
// The language's name in itself: "简体中文", "繁體中文", "English".
QString OwnNameOf(Language language);
// Every interface language, in the order the language menu shows them.
std::vector<Language> Languages();
// The language of a code as CodeOf gives it (also with "-" for "_", in any
// case); nothing for another code.
std::optional<Language> LanguageOfCode(const QString& code);

// The language for a system whose interface language is locale's: Chinese
// of Taiwan, Hong Kong or Macau, or in traditional characters, is
// Traditional; other Chinese is Simplified; English is English; any other
// language gets the program's own, Simplified Chinese.
Language SystemLanguage(const QLocale& locale);

// The language asked for on the command line, else the one kept in the
// settings, else the system's. An option or setting that names no language
// of ours counts as none.
Language ChooseLanguage(const QString& option, const QString& setting, const QLocale& system);

// Makes the application speak language: replaces the translators that an
// earlier call installed. Qt's own translations are looked for in the
// folder "translations" beside the program, then in Qt's own translations
// folder; the program's are built into it. Returns false when Qt's could
// not be found (the program's own texts are translated all the same).
// Call before any window is made.
bool InstallTranslations(Language language);

// The language that InstallTranslations made the application speak last
// (Simplified Chinese before any call).
Language InterfaceLanguage();

} // namespace ui
