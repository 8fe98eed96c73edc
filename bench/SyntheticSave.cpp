/*
 * Generates reproducible filler that resembles serialized objects and places it around the
 * sections of a sample save body. A seeded Writer supplies both the random choices and the output
 * buffer: it first draws a set of class shapes, then writes messages of objects with those shapes
 * until the size is reached. The result is cut to length and only then cleared of section markers.
 * Since all choices come from one generator, adding, removing or reordering a draw changes all the
 * bytes after it.
 */
#include "SyntheticSave.h"

#include "savefile/Sections.h"

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace bench {
namespace {

using savefile::Bytes;

// Names as a serializer writes them for the game's classes and members.
constexpr std::array<std::string_view, 24> Vocabulary{
    "SceneObject", "MapEvent",   "QuestState", "NpcState",   "ChestRecord",  "DoorRecord",
    "TaskStep",    "BuffRecord", "CoolDown",   "DialogFlag", "ShopStock",    "WeatherState",
    "m_Position",  "m_Rotation", "m_Flags",    "m_Count",    "m_Progress",   "m_Visible",
    "m_Timer",     "m_OwnerId",  "m_MapId",    "m_Index",    "System.Int32", "System.Single",
};

// makeShapes casts a draw from 0 to 3 to this type, so the values must stay contiguous from 0, and
// a new kind needs a wider draw there and a case in writeObject. The number itself is also written
// as the type code.
enum class ValueKind : std::uint8_t
{
    Int32,
    Single,
    Boolean,
    Int16,
};

// Members and Kinds run in parallel: entry m of each describes the same member.
struct ClassShape
{
    std::string Name;
    std::vector<std::string> Members;
    std::vector<ValueKind> Kinds;
};

class Writer
{
public:
    explicit Writer(std::uint32_t seed) : m_random(seed) {}

    std::uint32_t next() { return static_cast<std::uint32_t>(m_random()); }
    // n must not be 0; the result lies between 0 and n - 1.
    std::uint32_t below(std::uint32_t n) { return next() % n; }

    void byte(std::uint8_t b) { m_out.push_back(b); }
    void u32(std::uint32_t v) { savefile::appendU32(m_out, v); }
    void u16(std::uint16_t v)
    {
        // Low byte first: 0x0102 is written as 02 01.
        byte(static_cast<std::uint8_t>(v));
        byte(static_cast<std::uint8_t>(v >> 8));
    }
    void text(const std::string& s)
    {
        // The length has a single byte, so a text may hold at most 255 bytes; the names built here
        // stay far below that.
        byte(static_cast<std::uint8_t>(s.size()));
        savefile::appendBytes(m_out, s);
    }

    // Game values: mostly small counters and ids, some zeros, now and then
    // a full 32-bit number (a hash, a time stamp).
    void int32Value()
    {
        // Out of 100 rolls, about 20 give zero, 50 a value below 256, 22 one below 65536 and 8 any
        // 32-bit number. The many zero high bytes are what makes the data compress well.
        const std::uint32_t roll = below(100);
        if (roll < 20)
            u32(0);
        else if (roll < 70)
            u32(below(256));
        else if (roll < 92)
            u32(below(65536));
        else
            u32(next());
    }
    void singleValue()
    {
        // Coordinates on a coarse grid, as positions and angles mostly are.
        const float value = static_cast<float>(static_cast<int>(below(4096)) - 2048) * 0.25f;
        // The values run from -512 to 511.75. memcpy takes over their bits without breaking the
        // aliasing rules.
        std::uint32_t bits;
        static_assert(sizeof bits == sizeof value);
        std::memcpy(&bits, &value, sizeof bits);
        u32(bits);
    }

    Bytes& bytes() { return m_out; }

private:
    std::mt19937 m_random;
    Bytes m_out;
};

std::vector<ClassShape> makeShapes(Writer& w)
{
    std::vector<ClassShape> shapes(16);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        ClassShape& shape = shapes[i];
        // The first 12 words name classes and the last 12 members. Shapes 0 and 12 share a word,
        // but the index keeps them apart: "Game.SceneObject0" and "Game.SceneObject12".
        shape.Name = "Game." + std::string(Vocabulary[i % 12]) + std::to_string(i);
        const std::uint32_t members = 3 + w.below(10);
        for (std::uint32_t m = 0; m < members; ++m) {
            shape.Members.push_back(std::string(Vocabulary[12 + w.below(12)]) + std::to_string(m));
            shape.Kinds.push_back(static_cast<ValueKind>(w.below(4)));
        }
    }
    return shapes;
}

void writeObject(Writer& w, const ClassShape& shape, std::uint32_t objectId, bool withMetadata)
{
    if (withMetadata) {
        w.byte(0x05); // a class record that carries its own member list
        w.u32(objectId);
        w.text(shape.Name);
        w.u32(static_cast<std::uint32_t>(shape.Members.size()));
        for (const std::string& member : shape.Members)
            w.text(member);
        for (const ValueKind kind : shape.Kinds)
            w.byte(static_cast<std::uint8_t>(kind));
        w.u32(2); // library id
    } else {
        w.byte(0x01); // a class record that refers to earlier metadata
        w.u32(objectId);
        // Simply the id before this one, whatever shape that object had: the stream has the look
        // of references but is not meant to be resolved.
        w.u32(objectId - 1);
    }
    // The values follow in the order of the type codes, with nothing between them, in either form
    // of record.
    for (const ValueKind kind : shape.Kinds) {
        switch (kind) {
        case ValueKind::Int32:
            w.int32Value();
            break;
        case ValueKind::Single:
            w.singleValue();
            break;
        case ValueKind::Boolean:
            w.byte(w.below(4) == 0 ? 1 : 0);
            break;
        case ValueKind::Int16:
            w.u16(static_cast<std::uint16_t>(w.below(1000)));
            break;
        }
    }
}

// Breaks every marker that would begin in the bytes: the byte after a
// marker's first byte must not be the marker's second one, and the last byte
// must begin no marker, since what follows it is not known here.
void breakMarkers(Bytes& bytes)
{
    const std::array<std::string_view, 3> markers{savefile::RoleMarker, savefile::ItemMarker,
                                                  savefile::AoYiMarker};
    const auto beginsMarker = [&](std::uint8_t b) {
        for (const std::string_view marker : markers)
            if (b == static_cast<std::uint8_t>(marker[0]))
                return true;
        return false;
    };
    // Written as i + 1 < size because size() - 1 would wrap around for an empty vector. Going
    // forward, a replaced byte is itself looked at as a first byte in the next step.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        for (const std::string_view marker : markers) {
            if (bytes[i] == static_cast<std::uint8_t>(marker[0]) &&
                bytes[i + 1] == static_cast<std::uint8_t>(marker[1]))
                bytes[i + 1] = 0x20; // begins no marker itself
        }
    }
    if (!bytes.empty() && beginsMarker(bytes.back()))
        bytes.back() = 0x20;
}

} // namespace

Bytes SerialisedLookingBytes(std::size_t size, std::uint32_t seed)
{
    Writer w(seed);
    const std::vector<ClassShape> shapes = makeShapes(w);
    // The loop overshoots by at most one message, and six objects with full metadata stay below 2
    // KiB, so the buffer never has to grow.
    w.bytes().reserve(size + 4096);
    std::uint32_t objectId = 1;
    while (w.bytes().size() < size) {
        // A message: its header, a few objects, the end byte.
        w.byte(0x00);
        w.u32(1);
        w.u32(0xFFFFFFFF);
        w.u32(1);
        w.u32(0);
        const std::uint32_t objects = 1 + w.below(6);
        for (std::uint32_t i = 0; i < objects; ++i) {
            const ClassShape& shape = shapes[w.below(static_cast<std::uint32_t>(shapes.size()))];
            // The id is raised before use, so the first object has id 2. About one object in three
            // carries its metadata.
            writeObject(w, shape, ++objectId, w.below(3) == 0);
        }
        w.byte(0x0B);
    }
    Bytes bytes = std::move(w.bytes());
    // This may cut the last message short. It must come before breakMarkers, which has to see the
    // final last byte.
    bytes.resize(size);
    breakMarkers(bytes);
    return bytes;
}

fixture::BodyPlan SyntheticBody(std::size_t opaqueSize, std::size_t itemCount, std::size_t aoYiPerMember)
{
    fixture::BodyPlan plan = fixture::SampleBody();
    const std::size_t quarter = opaqueSize / 4;
    // Each stretch has its own seed; with a shared one they would repeat each other and compress
    // unlike real data.
    plan.Roles[0].Before = SerialisedLookingBytes(quarter, 1);
    plan.BeforeItems = SerialisedLookingBytes(quarter, 2);
    // The last stretch takes the remainder of the division: 10 bytes are split into 2, 2 and 6.
    plan.After = SerialisedLookingBytes(opaqueSize - 2 * quarter, 3);

    plan.Items.clear();
    for (std::uint32_t i = 0; i < itemCount; ++i) {
        const std::uint32_t order = i + 1;
        // Every third item is equipment with an id from 1 to 739, the others have ids from 740 to
        // 2239. So i = 3 gives equipment with order 4 and id 4, and i = 4 an item with order 5 and
        // id 744.
        if (i % 3 == 0)
            plan.Items.push_back(fixture::MakeEquipment(
                order, 1 + i % 739, 1, i % 4, {2001 + i % 499, 2001 + (i * 7) % 499, 0}, i % 10, i % 50));
        else
            plan.Items.push_back(fixture::MakeItem(order, 740 + i % 1500, 1 + i % 99));
    }
    // One past the last order used above: 5001 for 5,000 items, 1 for none.
    plan.NextOrder = static_cast<std::uint32_t>(itemCount) + 1;

    static const char* const names[] = {"天罡剑", "凌云", "破军", "月华", "寒光", "流萤", "惊雷", "归元"};
    // Each member starts one name further along the list of eight, so neighbouring members' lists
    // differ although their numbers all start at 1.
    for (std::size_t member = 0; member < plan.AoYi.size(); ++member) {
        plan.AoYi[member].clear();
        for (std::uint32_t i = 0; i < aoYiPerMember; ++i)
            plan.AoYi[member].push_back(fixture::MakeAoYi(1 + i, names[(member + i) % 8]));
    }
    return plan;
}

} // namespace bench
