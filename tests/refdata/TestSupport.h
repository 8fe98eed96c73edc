// Helpers shared by the refdata tests.
#pragma once

#include "refdata/ReferenceTables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

namespace refdata {

inline void PrintTo(const TableEntry& entry, std::ostream* os)
{
    *os << "{" << entry.ID << ", \"" << entry.Name << "\", \"" << entry.Description << "\"}";
}

inline void PrintTo(TableFault fault, std::ostream* os)
{
    static const char* const names[] = {"Missing", "Unreadable", "EmptyLine", "BadId", "TooFewFields"};
    *os << names[static_cast<int>(fault)];
}

} // namespace refdata

namespace refdata_test {

// Shows bytes with control and non-ASCII bytes escaped, for test messages.
inline std::string Escaped(std::string_view bytes)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            text += "\\x";
            text += hex[byte >> 4];
            text += hex[byte & 0x0F];
        }
    }
    return text;
}

// Test-name generator for case tables whose cases have a member Name.
struct CaseName
{
    template <class ParamInfo> std::string operator()(const ParamInfo& info) const
    {
        std::string name = info.param.Name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    }
};

} // namespace refdata_test
