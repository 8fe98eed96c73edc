// The interface languages: which one a program speaks, how a code or a
// system's language names one, and texts that hold a sentence in each. The
// program's own texts are written in Simplified Chinese; Traditional
// Chinese and English are translations of them. The game's own names, from
// its tables and saves, are never translated.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace savefile {

enum class Language
{
    SimplifiedChinese,
    TraditionalChinese,
    English,
};

// "zh_CN", "zh_TW", "en".
std::string_view LanguageCode(Language language);
// The language of a code as LanguageCode gives it (also with "-" for "_", in any
// case, with blanks around it); nothing for another code.
std::optional<Language> LanguageFromCode(std::string_view code);

// The language of ours that a system's name of a language asks for
// ("zh_TW.UTF-8", "zh-Hant-HK", "en-US", "C"), if any. Chinese written in
// traditional characters (that of Taiwan, Hong Kong and Macau when the name
// gives no script) is Traditional, other Chinese Simplified, English
// English; "C" and "POSIX" ask for the program's own texts, Simplified
// Chinese.
std::optional<Language> LanguageOfSystemName(std::string_view name);
// The language for a system whose interface languages, in the order the
// user prefers them, are names: the first that is one of ours decides; when
// none is, English.
Language LanguageOfSystem(const std::vector<std::string>& names);

// The languages that a POSIX environment asks for, as the C library and
// gettext read it: LC_ALL, else LC_MESSAGES, else LANG names the locale
// (unset or empty ones are passed over); a C or POSIX locale, or none, asks
// for "C" whatever LANGUAGE says. Otherwise LANGUAGE's colon-separated list
// comes first, then the locale. A null pointer stands for an unset variable.
std::vector<std::string> LanguageNamesOfEnvironment(const char* lcAll, const char* lcMessages,
                                                    const char* lang, const char* language);
// The system's interface languages, the user's first choice first: on
// Windows the user's preferred UI languages, elsewhere those of the
// environment (LanguageNamesOfEnvironment).
std::vector<std::string> SystemLanguageNames();

// Whether the three wordings of a text can stand for each other: none is
// empty, and each has the same placeholders ("%1" to "%9") as the others.
constexpr bool WordingsAgree(std::string_view simplified, std::string_view traditional,
                             std::string_view english);

namespace detail {
// Not constexpr: a text whose wordings disagree names it in the compiler's
// error.
void everyWordingNeedsTheSamePlaceholdersAndNoneIsEmpty();
} // namespace detail

// One text in each interface language. Made only from literals, at
// compile time, where wordings that disagree are an error.
class Translated
{
public:
    consteval Translated(std::string_view simplified, std::string_view traditional, std::string_view english)
        : m_simplified(simplified), m_traditional(traditional), m_english(english)
    {
        if (!WordingsAgree(simplified, traditional, english))
            detail::everyWordingNeedsTheSamePlaceholdersAndNoneIsEmpty();
    }

    constexpr std::string_view in(Language language) const
    {
        switch (language) {
        case Language::TraditionalChinese:
            return m_traditional;
        case Language::English:
            return m_english;
        case Language::SimplifiedChinese:
            break;
        }
        return m_simplified;
    }

    // In the language that texts are shown in now (TextLanguage()).
    operator std::string_view() const;

private:
    std::string_view m_simplified;
    std::string_view m_traditional;
    std::string_view m_english;
};

std::ostream& operator<<(std::ostream& out, const Translated& text);

// The language that a Translated shows itself in: set once by the program as it
// starts (Simplified Chinese until then).
Language TextLanguage();
void SetTextLanguage(Language language);

constexpr bool WordingsAgree(std::string_view simplified, std::string_view traditional,
                             std::string_view english)
{
    // A bit for each of "%1" to "%9" that occurs.
    const auto placeholders = [](std::string_view text) {
        unsigned found = 0;
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
                found |= 1u << (text[i + 1] - '1');
        }
        return found;
    };
    return !simplified.empty() && !traditional.empty() && !english.empty() &&
           placeholders(simplified) == placeholders(traditional) &&
           placeholders(simplified) == placeholders(english);
}

} // namespace savefile
