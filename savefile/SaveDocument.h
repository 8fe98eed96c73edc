// The loaded save: the header block and body as read from the file and the
// records that the editor changes. The document owns all of them.
#pragma once

#include "BodyLayout.h"
#include "Bytes.h"
#include "Records.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace savefile {

constexpr std::size_t SaveHeaderSize = 5024;
constexpr std::size_t MoneyOffset = 474;
constexpr std::size_t LocationIdOffset = 671;
constexpr std::size_t SaveDateOffset = 4921;
constexpr int PartySize = 5;

// A member's name exactly as its role block held it, so that a name nobody
// changed is written back with its own surname/given-name split and bytes.
struct RoleNameSource
{
    std::string Surname;
    std::string GivenName;
};

struct SaveDocument
{
    // Filled from the file.
    std::filesystem::path SavePath;
    std::array<std::uint8_t, SaveHeaderSize> SaveHeader{};
    Bytes SaveBody;
    std::int32_t Money = 0;
    std::int32_t LocationId = 0;
    std::array<std::uint32_t, 3> SaveDate{};

    // Filled from the body, indexed by party member slot 0 to 4. Names are
    // UTF-8 text; bytes that are not valid UTF-8 are kept as they were read.
    std::array<std::uint32_t, PartySize> RoleValues{};
    std::array<std::string, PartySize> RoleNames;
    std::array<RoleNameSource, PartySize> RoleNameSources;
    std::array<RoleData, PartySize> Roles{};

    std::uint32_t NextOrder = 0;
    std::vector<ItemData> Items;

    std::array<std::vector<AoYiHeadData>, PartySize> AoYiHeads;
    std::array<std::vector<std::string>, PartySize> AoYiNames;

    // Where the sections of SaveBody lie, recorded when it was read and when
    // a rebuild replaced it.
    BodyLayout Layout;
};

} // namespace savefile
