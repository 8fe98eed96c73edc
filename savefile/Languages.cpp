/*
 * Maps codes and locale names to the three interface languages and keeps the one that texts are
 * shown in. Environment values become an ordered list of names, LanguageOfSystem tries such a list
 * in turn through LanguageOfSystemName, and the first name recognised decides. Names are compared
 * without regard to ASCII case or to the kind of separator, except that C and POSIX must match
 * exactly. The chosen language sits in one process-wide atomic, which a Translated reads anew
 * whenever it is converted or streamed, so a later SetTextLanguage also affects texts already
 * made.
 */
#include "savefile/Languages.h"

#include <atomic>
#include <ostream>

namespace savefile {

namespace {

struct CodeEntry
{
    Language language;
    std::string_view code;
};

// The first entry doubles as the answer of LanguageCode for a value outside the enumeration.
constexpr CodeEntry Codes[] = {
    {Language::SimplifiedChinese, "zh_CN"},
    {Language::TraditionalChinese, "zh_TW"},
    {Language::English, "en"},
};

// Changes A to Z alone, whatever the C locale is.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Treats - and _ as one character, so zh-tw equals zh_TW; the lengths must match, so a mere prefix
// does not.
bool sameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] == '-' ? '_' : lower(a[i]);
        const char y = b[i] == '-' ? '_' : lower(b[i]);
        if (x != y)
            return false;
    }
    return true;
}

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The name without its code set (".UTF-8") and modifier ("@euro").
std::string_view bareName(std::string_view name)
{
    return name.substr(0, name.find_first_of(".@"));
}

std::atomic<Language>& shown()
{
    // Built on first use, so it is ready even when another file's static initialiser asks for it.
    static std::atomic<Language> language{Language::SimplifiedChinese};
    return language;
}

} // namespace

std::string_view LanguageCode(Language language)
{
    for (const CodeEntry& entry : Codes) {
        if (entry.language == language)
            return entry.code;
    }
    return Codes[0].code;
}

std::optional<Language> LanguageFromCode(std::string_view code)
{
    code = trimmed(code);
    for (const CodeEntry& entry : Codes) {
        if (sameLetters(code, entry.code))
            return entry.language;
    }
    return std::nullopt;
}

std::optional<Language> LanguageOfSystemName(std::string_view name)
{
    const std::string_view bare = bareName(trimmed(name));
    if (bare == "C" || bare == "POSIX")
        return Language::SimplifiedChinese;
    // language[-_]script?[-_]territory?, as "zh", "zh_TW", "zh-Hant-HK".
    std::vector<std::string_view> parts;
    // The bound is <= so that an empty name still gives one empty part and parts.front() is valid.
    // For zh-Hant-HK, 10 long, start goes 0, 3, 8 and then 11, which ends the loop.
    for (std::size_t start = 0; start <= bare.size();) {
        const std::size_t end = std::min(bare.find_first_of("-_", start), bare.size());
        parts.push_back(bare.substr(start, end - start));
        start = end + 1;
    }
    const std::string_view language = parts.front();
    if (sameLetters(language, "en") || sameLetters(language, "eng"))
        return Language::English;
    if (!sameLetters(language, "zh") && !sameLetters(language, "zho") && !sameLetters(language, "chi"))
        return std::nullopt;
    // A script outranks a territory wherever it stands, so zh-Hans-HK is Simplified although HK
    // alone would mean Traditional.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (sameLetters(parts[i], "Hant"))
            return Language::TraditionalChinese;
        if (sameLetters(parts[i], "Hans"))
            return Language::SimplifiedChinese;
    }
    // No script: the one the territory writes.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (sameLetters(parts[i], "TW") || sameLetters(parts[i], "HK") || sameLetters(parts[i], "MO"))
            return Language::TraditionalChinese;
    }
    return Language::SimplifiedChinese;
}

Language LanguageOfSystem(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        if (const std::optional<Language> language = LanguageOfSystemName(name))
            return *language;
    }
    return Language::English;
}

std::vector<std::string> LanguageNamesOfEnvironment(const char* lcAll, const char* lcMessages,
                                                    const char* lang, const char* language)
{
    std::string_view locale;
    for (const char* variable : {lcAll, lcMessages, lang}) {
        if (variable != nullptr && *variable != '\0') {
            locale = variable;
            break;
        }
    }
    const std::string_view bare = bareName(locale);
    if (bare.empty() || bare == "C" || bare == "POSIX")
        return {"C"};
    std::vector<std::string> names;
    const std::string_view list = language != nullptr ? language : "";
    // Empty entries are dropped: zh_TW::en gives two names, and an empty or unset list gives none.
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start)
            names.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    // Kept whole, code set included; LanguageOfSystemName strips that itself.
    names.emplace_back(locale);
    return names;
}

void detail::everyWordingNeedsTheSamePlaceholdersAndNoneIsEmpty() {}

Translated::operator std::string_view() const
{
    return in(TextLanguage());
}

std::ostream& operator<<(std::ostream& out, const Translated& text)
{
    return out << text.in(TextLanguage());
}

Language TextLanguage()
{
    return shown().load();
}

void SetTextLanguage(Language language)
{
    shown().store(language);
}

} // namespace savefile
