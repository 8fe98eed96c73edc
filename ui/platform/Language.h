// The interface language: which one the editor speaks, and the translations
// of its own texts and of Qt's (message box buttons, the open dialog, the
// edit boxes' menu) that make it speak it. The program's own texts are
// written in Simplified Chinese; Traditional Chinese and English are
// translations of them. The game's own names, from its tables and saves,
// are never translated.
#pragma once

#include "savefile/Languages.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ui {

// The format core's: the command line speaks the same languages.
using Language = savefile::Language;

// "zh_CN", "zh_TW", "en".
QString CodeOf(Language language);
// The language's name in itself: "简体中文", "繁體中文", "English".
QString OwnNameOf(Language language);
// Every interface language, in the order the language menu shows them.
std::vector<Language> Languages();
// The language of a code as CodeOf gives it (also with "-" for "_", in any
// case); nothing for another code.
std::optional<Language> LanguageOfCode(const QString& code);

// The language for a system whose interface languages, in the order the
// user prefers them, are uiLanguages (names as QLocale::uiLanguages() gives
// them, "de-DE" or "zh_TW"): the first that is one of ours decides.
// The rule is the core's (savefile::SystemLanguage), which the command line
// follows too: Chinese written in traditional characters (that of Taiwan,
// Hong Kong and Macau when it names no script) is Traditional, other Chinese
// Simplified, English English, and "C" or "POSIX" asks for the program's own
// texts, Simplified Chinese. When none is, English.
Language SystemLanguage(const QStringList& uiLanguages);
// The same for a system locale: a C or POSIX locale speaks the program's
// own language whatever its list of languages says (as the C library
// ignores that list there); any other decides by its uiLanguages().
Language SystemLanguage(const QLocale& system);

// The locale whose formats (numbers, sizes, dates) and sort order go with
// the interface language on a system whose locale is system: the system's
// own when it is of that language and script (British English, Chinese of
// Hong Kong or Singapore), else the language's own (American English,
// Chinese of the mainland or of Taiwan). So no window mixes the words of one
// language with the formats of another.
QLocale FormatsLocale(Language language, const QLocale& system);

// The language asked for on the command line, else the one kept in the
// settings, else the system's. An option or setting that names no language
// of ours counts as none.
Language ChooseLanguage(const QString& option, const QString& setting, const QLocale& system);

// Makes the application speak language: replaces the translators that an
// earlier call installed, and makes FormatsLocale(language, system) the
// default locale. Qt's own translations are looked for in the
// folder "translations" beside the program, then in Qt's own translations
// folder; the program's are built into it. Returns false when Qt's could
// not be found (the program's own texts are translated all the same).
// Call before any window is made.
bool InstallTranslations(Language language, const QLocale& system = QLocale::system());

// The language that InstallTranslations made the application speak last
// (Simplified Chinese before any call); the format core's sentences
// (savefile::TextLanguage) are shown in it too.
Language InterfaceLanguage();

} // namespace ui
