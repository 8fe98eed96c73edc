// Checks shared by the fuzz targets. A failed check prints what broke and
// aborts, which libFuzzer reports as a crash together with the input.
#pragma once

#include "savefile/Sections.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fuzzcheck {

[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

inline void Check(bool condition, const char* what)
{
    if (!condition)
        Fail(what);
}

template <typename T> bool SameBytes(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// After a malformed body nothing of it may be left in the document.
inline void CheckBodyFieldsEmpty(const savefile::SaveDocument& doc)
{
    using namespace savefile;
    const RoleData zero{};
    for (int slot = 0; slot < PartySize; ++slot) {
        Check(doc.RoleValues[slot] == 0, "RoleValues empty after a malformed body");
        Check(doc.RoleNames[slot].empty(), "RoleNames empty after a malformed body");
        Check(doc.RoleNameSources[slot].Surname.empty() && doc.RoleNameSources[slot].GivenName.empty(),
              "RoleNameSources empty after a malformed body");
        Check(std::memcmp(&doc.Roles[slot], &zero, sizeof zero) == 0, "Roles zero after a malformed body");
        Check(doc.AoYiHeads[slot].empty() && doc.AoYiNames[slot].empty(),
              "AoYi lists empty after a malformed body");
    }
    Check(doc.NextOrder == 0, "NextOrder zero after a malformed body");
    Check(doc.Items.empty(), "Items empty after a malformed body");
}

// What a successful read promises about the document it filled.
inline void CheckReadDocument(const savefile::SaveDocument& doc)
{
    using namespace savefile;
    Check(doc.Items.size() * sizeof(ItemData) <= doc.SaveBody.size(), "Items fit in the body");
    for (int slot = 0; slot < PartySize; ++slot) {
        const RoleNameSource& source = doc.RoleNameSources[slot];
        Check(doc.RoleNames[slot] == source.Surname + source.GivenName, "RoleNames is surname + given name");
        Check(doc.AoYiHeads[slot].size() == doc.AoYiNames[slot].size(), "one AoYi name per head");
        for (std::size_t i = 0; i < doc.AoYiHeads[slot].size(); ++i)
            Check(doc.AoYiNames[slot][i].size() == doc.AoYiHeads[slot][i].bNameSize,
                  "an AoYi name has bNameSize bytes");
    }
}

// Every field that a read fills from the body.
inline void CheckSameRecords(const savefile::SaveDocument& a, const savefile::SaveDocument& b)
{
    using namespace savefile;
    Check(a.RoleValues == b.RoleValues, "RoleValues read back");
    Check(a.RoleNames == b.RoleNames, "RoleNames read back");
    Check(std::memcmp(a.Roles.data(), b.Roles.data(), sizeof(RoleData) * PartySize) == 0, "Roles read back");
    Check(a.NextOrder == b.NextOrder, "NextOrder read back");
    Check(SameBytes(a.Items, b.Items), "Items read back");
    for (int slot = 0; slot < PartySize; ++slot) {
        Check(SameBytes(a.AoYiHeads[slot], b.AoYiHeads[slot]), "AoYiHeads read back");
        Check(a.AoYiNames[slot] == b.AoYiNames[slot], "AoYiNames read back");
    }
}

} // namespace fuzzcheck
