/*
 * Builds synthetic saves for tests, from single records up to a complete file, and gives tests
 * file access and a temporary folder. SampleBody fills a BodyPlan with records from the Make
 * functions, BuildBody lays the plan out as body bytes, and BuildSaveFile puts a header block in
 * front of the compressed body. Bytes without a set meaning come from OpaqueBytes, whose output
 * depends on its size and seed alone, so a plan gives the same body each time.
 */
#include "SaveFixture.h"

#include "savefile/AddRules.h"
#include "savefile/Gzip.h"
#include "savefile/Sections.h"

#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

namespace fixture {

namespace fs = std::filesystem;
using namespace savefile;

// The same seed gives the same bytes, and a longer run starts with the shorter one. The arithmetic
// wraps at 32 bits on purpose of the unsigned type, with no undefined overflow.
Bytes OpaqueBytes(std::size_t size, std::uint32_t seed)
{
    Bytes bytes(size);
    std::uint32_t state = seed * 2654435761u + 1;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // The shift leaves the top 7 bits of state, and 0x80 is set on top, so each byte lies in
        // 0x80 to 0xFF and filler never contains 0x0B or a zero. Seed 0 starts with state 1, which
        // steps to 1015568748; shifted by 25 that is 30, giving 0x9E.
        byte = static_cast<std::uint8_t>(0x80 | (state >> 25));
    }
    return bytes;
}

RoleData MakeRole(std::uint32_t seed)
{
    RoleData role{};
    const Bytes filler = OpaqueBytes(sizeof role, seed);
    // The filler goes in first and the assignments below overwrite part of it, so a field that is
    // not set here holds filler rather than zero.
    std::memcpy(&role, filler.data(), sizeof role);
    role.MaxHP = 1000 + seed;
    role.MaxMP = 500 + seed;
    role.MaxAP = 300 + seed;
    role.HP = 900 + seed;
    role.MP = 400 + seed;
    role.AP = 200 + seed;
    // The ten fields from WuJi to Level take consecutive values: 11 to 20 for seed 0, 21 to 30 for
    // seed 10. With seeds 10 apart, as in SampleBody, no two of them are equal, so a mixed-up
    // field or role shows.
    role.WuJi = 11 + seed;
    role.LingHui = 12 + seed;
    role.TiPo = 13 + seed;
    role.QiMai = 14 + seed;
    role.LingMin = 15 + seed;
    role.GeDang = 16 + seed;
    role.JiYun = 17 + seed;
    role.ShanJi = 18 + seed;
    role.YiNian = 19 + seed;
    role.Level = 20 + seed;
    role.Exp = 30000 + seed;
    role.QLunExp = 700 + seed;
    role.QLunLevel = 3 + seed;
    role.isJoin = 1;
    // Odd seeds fight. SampleBody passes multiples of 10, so none of its roles do.
    role.isFight = seed % 2;
    role.isDeath = 0;
    return role;
}

ItemData MakeItem(std::uint32_t order, std::uint32_t id, std::uint32_t count)
{
    // The argument order differs from MakeItem's own: order comes first there and last here. All
    // three are 32-bit numbers, so the compiler would not notice a swap.
    return savefile::NewItem(id, count, order);
}

// soulCount is stored as given and not checked against souls, so the caller keeps the two in step,
// as with 2 and {2001, 2002, 0} in SampleBody.
ItemData MakeEquipment(std::uint32_t order, std::uint32_t id, std::uint32_t count, std::uint32_t soulCount,
                       std::array<std::uint32_t, 3> souls, std::uint32_t grade, std::uint32_t bonus)
{
    ItemData item = MakeItem(order, id, count);
    item.SoulCount = soulCount;
    item.soulA = souls[0];
    item.soulB = souls[1];
    item.soulC = souls[2];
    item.QHGrade = grade;
    item.QHNum = bonus;
    return item;
}

AoYiRecord MakeAoYi(std::uint32_t id, const std::string& name)
{
    AoYiRecord record;
    record.Head = NewAoYiFromTemplate();
    record.Head.ID = id;
    // The size counts bytes, not characters, and has one byte to fit in, so a name may be at most
    // 255 bytes long.
    record.Head.bNameSize = static_cast<std::uint8_t>(name.size());
    record.Name = name;
    return record;
}

BodyPlan SampleBody()
{
    BodyPlan plan;
    const char* names[5][2] = {{"凤", "天凌"}, {"迦", "兰多"}, {"瑚", "月"}, {"容", "霜"}, {"姬", "亭"}};
    for (std::uint32_t i = 0; i < 5; ++i) {
        RoleBlock role;
        role.Surname = names[i][0];
        role.GivenName = names[i][1];
        role.RoleValue = 0x01000000u + i;
        role.Data = MakeRole(i * 10);
        // The gaps differ in length as well as content: 40 bytes before the first role, then 21,
        // 22, 23 and 24.
        role.Before = OpaqueBytes(i == 0 ? 40 : 20 + i, 100 + i);
        plan.Roles.push_back(role);
    }
    plan.BeforeItems = OpaqueBytes(33, 200);
    plan.Items = {
        MakeEquipment(1, 101, 1, 2, {2001, 2002, 0}, 3, 15),
        MakeItem(2, 740, 5),
        MakeItem(3, 801, 12),
        MakeEquipment(4, 205, 1, 0, {0, 0, 0}, 0, 0),
    };
    // One above the highest Order among the items, which run from 1 to 4; an added item needs this
    // raised too.
    plan.NextOrder = 5;
    plan.OpaqueLists[0] = {1, 2, 3};
    plan.OpaqueLists[4] = {0xDEADBEEF};
    plan.OpaqueLists[9] = {7, 8};
    plan.AoYi[0] = {MakeAoYi(1, "天罡剑"), MakeAoYi(2, "凌云")};
    plan.AoYi[1] = {MakeAoYi(3, "破军")};
    plan.AoYi[2] = {MakeAoYi(4, "月华"), MakeAoYi(5, "寒光"), MakeAoYi(6, "流萤")};
    // Repeats the ID and name of the first record of list 0, so the same AoYi occurs in two lists.
    plan.AoYi[4] = {MakeAoYi(1, "天罡剑")};
    plan.After = OpaqueBytes(77, 300);
    return plan;
}

// Writes the parts strictly in file order, with nothing but counts, size bytes and markers between
// them. The plan is not checked, so inconsistent values go into the body as they are.
Bytes BuildBody(const BodyPlan& plan)
{
    Bytes body;
    for (const RoleBlock& role : plan.Roles) {
        appendBytes(body, role.Before.data(), role.Before.size());
        appendBytes(body, RoleMarker.data(), RoleMarker.size());
        // One run of 374 filler bytes is cut into pieces of 364, 5 and 5, starting at 0, 364 and
        // 369, which surround RoleValue and the surname. Seeding with RoleValue gives roles with
        // different values different filler.
        const Bytes opaque = OpaqueBytes(364 + 5 + 5, role.RoleValue);
        appendBytes(body, opaque.data(), 364);
        appendU32(body, role.RoleValue);
        appendBytes(body, opaque.data() + 364, 5);
        body.push_back(static_cast<std::uint8_t>(role.Surname.size()));
        appendBytes(body, role.Surname);
        appendBytes(body, opaque.data() + 369, 5);
        body.push_back(static_cast<std::uint8_t>(role.GivenName.size()));
        appendBytes(body, role.GivenName);
        appendBytes(body, &role.Data, sizeof role.Data);
    }

    appendBytes(body, plan.BeforeItems.data(), plan.BeforeItems.size());
    appendU32(body, plan.NextOrder);
    appendU32(body, static_cast<std::uint32_t>(plan.Items.size()));
    appendBytes(body, plan.Items.data(), plan.Items.size() * sizeof(ItemData));

    // The last item's endFlag can double as the marker's first byte. The marker is then written
    // from its second byte on, and BeforeAoYi is left out because nothing may come between the
    // two.
    const bool shareEndByte =
        plan.MarkerOnLastItem && !plan.Items.empty() && plan.Items.back().endFlag == 0x0B;
    if (shareEndByte) {
        appendBytes(body, AoYiMarker.data() + 1, AoYiMarker.size() - 1);
    } else {
        appendBytes(body, plan.BeforeAoYi.data(), plan.BeforeAoYi.size());
        appendBytes(body, AoYiMarker.data(), AoYiMarker.size());
    }
    // Each list is its count followed by its values, so an empty list still takes four bytes.
    for (const auto& list : plan.OpaqueLists) {
        appendU32(body, static_cast<std::uint32_t>(list.size()));
        for (std::uint32_t value : list)
            appendU32(body, value);
    }
    for (const auto& list : plan.AoYi) {
        appendU32(body, static_cast<std::uint32_t>(list.size()));
        for (const AoYiRecord& record : list) {
            // Head already holds the name's size, so a test that changes Name in a plan must
            // change Head.bNameSize with it.
            appendBytes(body, &record.Head, sizeof record.Head);
            appendBytes(body, record.Name);
            body.push_back(record.EndByte);
        }
    }
    appendBytes(body, plan.After.data(), plan.After.size());
    return body;
}

std::array<std::uint8_t, SaveHeaderSize> MakeHeader(const HeaderPlan& plan)
{
    std::array<std::uint8_t, SaveHeaderSize> header{};
    const Bytes filler = OpaqueBytes(header.size(), 4242);
    // Filler first, then the known fields over it; the other way round the fields would be lost.
    std::copy(filler.begin(), filler.end(), header.begin());
    // The cast keeps the bits of a negative amount: -1 is stored as 0xFFFFFFFF and reads back as
    // -1 through readI32.
    writeU32(header.data() + MoneyOffset, static_cast<std::uint32_t>(plan.Money));
    writeU32(header.data() + LocationIdOffset, static_cast<std::uint32_t>(plan.LocationId));
    for (std::size_t i = 0; i < 3; ++i)
        writeU32(header.data() + SaveDateOffset + 4 * i, plan.SaveDate[i]);
    return header;
}

Bytes BuildSaveFile(const HeaderPlan& header, const Bytes& body)
{
    const auto block = MakeHeader(header);
    Bytes file(block.begin(), block.end());
    const Bytes member = GzipCompress(body);
    file.insert(file.end(), member.begin(), member.end());
    return file;
}

Bytes ReadFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

TempDir::TempDir()
{
    // Shared by all TempDir objects and seeded once per process, so that each one draws the next
    // number.
    static std::mt19937_64 random{std::random_device{}()};
    for (;;) {
        m_path = fs::temp_directory_path() / ("tamsoril-test-" + std::to_string(random()));
        // create_directory returns false when the folder already exists, and another name is then
        // tried. Other failures throw, so the loop does not spin on them.
        if (fs::create_directory(m_path))
            break;
    }
}

TempDir::~TempDir()
{
    // With an error code remove_all does not throw for a file it cannot delete, which would end
    // the program from inside a destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

} // namespace fixture
