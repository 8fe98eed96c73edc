// The system's interface languages on Windows: the user's preferred UI
// languages ("zh-TW", "en-US"), else the user's UI language.
#include "savefile/Languages.h"

#include <windows.h>

#include <cwchar>
#include <string>

namespace savefile {

namespace {

std::string narrowed(const wchar_t* name)
{
    // Language names are ASCII.
    std::string text;
    for (; *name != L'\0'; ++name)
        text += *name < 0x80 ? static_cast<char>(*name) : '?';
    return text;
}

} // namespace

std::vector<std::string> SystemLanguageNames()
{
    std::vector<std::string> names;
    ULONG count = 0;
    ULONG size = 0;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
        std::wstring buffer(size, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &size)) {
            // Names one after another, each ended by a null, the list by another.
            for (const wchar_t* name = buffer.c_str(); *name != L'\0'; name += wcslen(name) + 1)
                names.push_back(narrowed(name));
        }
    }
    if (names.empty()) {
        wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
        if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH,
                             0) > 0)
            names.push_back(narrowed(name));
    }
    return names;
}

} // namespace savefile
