// Composes save bodies and save files in memory: role blocks with any name
// lengths and opaque filler, an item section, the ten opaque lists and the
// five AoYi lists, wrapped in a header block and a gzip member. Used by the
// tests, the demo data generator, the fuzz seeds and the benchmarks.
#pragma once

#include "savefile/Bytes.h"
#include "savefile/Records.h"
#include "savefile/SaveDocument.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fixture {

using savefile::Bytes;

struct RoleBlock
{
    std::string Surname;   // raw bytes, usually one CJK character
    std::string GivenName; // raw bytes
    std::uint32_t RoleValue = 0;
    savefile::RoleData Data{};
    Bytes Before; // opaque bytes in front of the block's marker
};

struct AoYiRecord
{
    savefile::AoYiHeadData Head{};
    std::string Name; // raw bytes; Head.bNameSize is the number of them written
    std::uint8_t EndByte = 0x0B;
};

struct BodyPlan
{
    std::vector<RoleBlock> Roles;
    Bytes BeforeItems; // opaque bytes between the last role block and NextOrder
    std::uint32_t NextOrder = 1;
    std::vector<savefile::ItemData> Items;
    // With items whose last end byte is 0x0B, the AoYi marker begins on that
    // byte, as in the game's saves; otherwise it follows BeforeAoYi whole.
    bool MarkerOnLastItem = true;
    Bytes BeforeAoYi;
    std::array<std::vector<std::uint32_t>, 10> OpaqueLists;
    std::array<std::vector<AoYiRecord>, savefile::PartySize> AoYi;
    Bytes After; // opaque bytes after the fifth AoYi list
};

// Opaque filler that never contains a marker (every byte is 0x80 or more).
Bytes OpaqueBytes(std::size_t size, std::uint32_t seed);

savefile::RoleData MakeRole(std::uint32_t seed);
savefile::ItemData MakeItem(std::uint32_t order, std::uint32_t id, std::uint32_t count);
savefile::ItemData MakeEquipment(std::uint32_t order, std::uint32_t id, std::uint32_t count,
                                 std::uint32_t soulCount, std::array<std::uint32_t, 3> souls,
                                 std::uint32_t grade, std::uint32_t bonus);
AoYiRecord MakeAoYi(std::uint32_t id, const std::string& name);

// Five members with CJK names, a small inventory and AoYi for every member.
BodyPlan SampleBody();

Bytes BuildBody(const BodyPlan& plan);

struct HeaderPlan
{
    std::int32_t Money = 12345;
    std::int32_t LocationId = 7;
    std::array<std::uint32_t, 3> SaveDate{2013, 9, 6};
};
std::array<std::uint8_t, savefile::SaveHeaderSize> MakeHeader(const HeaderPlan& plan);

// Header block followed by a gzip member of the body.
Bytes BuildSaveFile(const HeaderPlan& header, const Bytes& body);

Bytes ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes);

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// A copy of a field of a packed record. The test macros bind what they compare
// to references, and a reference to a packed field may be misaligned.
template <typename T>
constexpr T Value(T field)
{
    return field;
}

} // namespace fixture
