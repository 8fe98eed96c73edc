// Writes the seed corpora of the fuzz targets, made with the save fixture
// builder: gzip members, save files, save bodies and table texts.
// Usage: make_seeds <folder>; it creates <folder>/gzip, inflate, load, rebuild,
// tables, import, cli.
#include "SaveFixture.h"

#include "refdata/ReferenceTables.h"
#include "savefile/Exchange.h"
#include "savefile/Gzip.h"
#include "savefile/Sections.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using fixture::BodyPlan;
using fixture::Bytes;
using namespace savefile;

namespace {

// The name becomes the file name of the seed, so it has to be unique among the bodies.
struct NamedBody
{
    std::string name;
    Bytes body;
};

// The order of the first two entries matters: main takes entry 0 as the full sample for the
// exports and entry 1 as the small body for the gzip members. New bodies therefore belong after
// them.
std::vector<NamedBody> bodies()
{
    std::vector<NamedBody> result;
    // The plan is turned into bytes at once, so changing it after the call has no effect on the
    // seed.
    auto add = [&](const std::string& name, const BodyPlan& plan) {
        result.push_back({name, fixture::BuildBody(plan)});
    };

    add("sample", fixture::SampleBody());

    // Cuts the sample down to one role, one item, one opaque list and one AoYi record. Assigning
    // {} first empties the other lists, so only index 0 is filled again.
    BodyPlan small = fixture::SampleBody();
    small.Roles.resize(1);
    small.Roles[0].Before.clear();
    small.BeforeItems.clear();
    small.Items.resize(1);
    small.NextOrder = 2;
    small.OpaqueLists = {};
    small.OpaqueLists[0] = {1};
    small.AoYi = {};
    small.AoYi[0] = {fixture::MakeAoYi(3, "破军")};
    small.After.clear();
    add("small", small);

    BodyPlan fourRoles = fixture::SampleBody();
    fourRoles.Roles.resize(4);
    add("four-roles", fourRoles);

    // An item count of 0, with the ItemMarker found in the bytes before the
    // AoYi section.
    BodyPlan noItems = fixture::SampleBody();
    // Without items there is no last item for a marker to sit on, so the flag is cleared along
    // with the list.
    noItems.Items.clear();
    noItems.MarkerOnLastItem = false;
    noItems.BeforeAoYi = fixture::OpaqueBytes(51, 5);
    appendBytes(noItems.BeforeAoYi, "ItemData");
    add("no-items", noItems);

    BodyPlan separateMarker = fixture::SampleBody();
    separateMarker.MarkerOnLastItem = false;
    separateMarker.BeforeAoYi = fixture::OpaqueBytes(7, 6);
    add("separate-aoyi-marker", separateMarker);

    BodyPlan emptyLists = fixture::SampleBody();
    emptyLists.OpaqueLists = {};
    emptyLists.AoYi = {};
    add("empty-lists", emptyLists);

    BodyPlan oddNames = fixture::SampleBody();
    // Covers an empty surname, one of two characters, the bytes FF FE, which cannot occur in
    // UTF-8, and an empty given name.
    oddNames.Roles[0].Surname = "";
    oddNames.Roles[1].Surname = "欧阳";
    oddNames.Roles[2].Surname = "\xFF\xFE";
    oddNames.Roles[3].GivenName = "";
    add("odd-names", oddNames);

    BodyPlan repeatedOrders = fixture::SampleBody();
    // The Orders are 5, 105 and 5. Raising a repeated 5 by 100 lands on 105, which another item
    // already holds. NextOrder 3 also lies below all three.
    repeatedOrders.Items = {fixture::MakeItem(5, 801, 1), fixture::MakeItem(105, 802, 1),
                            fixture::MakeItem(5, 803, 1)};
    repeatedOrders.NextOrder = 3;
    add("repeated-orders", repeatedOrders);

    BodyPlan oddAoYi = fixture::SampleBody();
    // An empty name together with an uncommon end byte; the end byte is among the few things that
    // a rebuild without edits may change.
    oddAoYi.AoYi[3] = {fixture::MakeAoYi(9, "")};
    oddAoYi.AoYi[3][0].EndByte = 0x42;
    add("odd-aoyi", oddAoYi);
    return result;
}

// A member with every optional header field: text flag, extra field, file
// name, comment and header CRC.
Bytes richMember(const Bytes& body)
{
    const Bytes plain = GzipCompress(body);
    // Flag byte 0x1F sets all five optional bits. After the time, the extra flags and the system
    // byte, the pair 3, 0 is the little-endian length of the extra field "abc". The name, the
    // comment and the two header CRC bytes must follow in this order, and a zero byte ends each
    // text.
    Bytes member{0x1F, 0x8B, 0x08, 0x1F, 1, 2, 3, 4, 2, 3, 3, 0, 'a', 'b', 'c'};
    appendBytes(member, std::string("slot1.sav"));
    member.push_back(0);
    appendBytes(member, std::string("a comment"));
    member.push_back(0);
    member.push_back(0xAB);
    member.push_back(0xCD);
    // Skips the plain member's 10-byte header and keeps its deflate stream and trailer, which stay
    // valid because the body is the same.
    member.insert(member.end(), plain.begin() + 10, plain.end());
    return member;
}

// A member whose deflate stream zlib makes with another level and strategy.
Bytes memberWith(const Bytes& body, int level, int strategy)
{
    z_stream zs{};
    // Negative window bits make zlib write a bare deflate stream, so the gzip header and trailer
    // can be added by hand below.
    deflateInit2(&zs, level, Z_DEFLATED, -15, 9, strategy);
    // deflateBound has to come after deflateInit2, since its result depends on the settings. With
    // room for the worst case, one deflate call with Z_FINISH can complete the stream.
    Bytes out(deflateBound(&zs, static_cast<uLong>(body.size())));
    zs.next_in = const_cast<Bytef*>(body.data());
    zs.avail_in = static_cast<uInt>(body.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);

    Bytes member{0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 0};
    member.insert(member.end(), out.begin(), out.end());
    // The trailer holds the CRC and then the length, both of the uncompressed body: for the 3000
    // zero bytes of the run-length seed the length is 3000.
    appendU32(member, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    appendU32(member, static_cast<std::uint32_t>(body.size()));
    return member;
}

void write(const fs::path& folder, const std::string& name, const Bytes& bytes)
{
    fixture::WriteFileBytes(folder / name, bytes);
}

void write(const fs::path& folder, const std::string& name, const std::string& text)
{
    // Copies by iterators, so NUL bytes inside the text survive; the import, cli and nul seeds
    // contain them.
    write(folder, name, Bytes(text.begin(), text.end()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    for (const char* target : {"gzip", "inflate", "load", "rebuild", "tables", "import", "cli"})
        fs::create_directories(out / target);

    const std::vector<NamedBody> all = bodies();
    for (const NamedBody& b : all) {
        // The rebuild target takes its input as a bare body, while the load target needs the
        // header block and gzip member around it.
        write(out / "rebuild", b.name, b.body);
        write(out / "load", b.name + ".sav", fixture::BuildSaveFile({}, b.body));
    }

    const Bytes& small = all[1].body;
    write(out / "gzip", "small", GzipCompress(small));
    write(out / "gzip", "empty", GzipCompress({}));
    write(out / "gzip", "text", GzipCompress(Bytes(200, 'a')));
    write(out / "gzip", "rich-header", richMember(small));
    // Level 0 gives stored blocks, Z_FIXED rules out dynamic Huffman codes, and Z_RLE allows only
    // matches at distance one, which the long run of zeros provides.
    write(out / "gzip", "stored", memberWith(small, 0, Z_DEFAULT_STRATEGY));
    write(out / "gzip", "fixed-codes", memberWith(small, 9, Z_FIXED));
    write(out / "gzip", "run-length", memberWith(Bytes(3000, 0), 1, Z_RLE));

    // The inflate target takes its input both as a member and as a raw
    // deflate stream: the same members, and their streams on their own.
    for (const auto& entry : fs::directory_iterator(out / "gzip")) {
        const Bytes member = fixture::ReadFileBytes(entry.path());
        const std::string name = entry.path().filename().string();
        write(out / "inflate", name, member);
        // The cut assumes a 10-byte header and an 8-byte trailer. The header of rich-header is 37
        // bytes long, and its stream is the same as that of small.
        if (name != "rich-header")
            write(out / "inflate", name + "-stream", Bytes(member.begin() + 10, member.end() - 8));
    }

    const std::string bom = "\xEF\xBB\xBF";
    // Between them, the three good tables cover CRLF, LF and lone CR line ends, a byte-order mark,
    // a separator inside quotes, doubled quotes and a negative id.
    write(out / "tables", "items", bom + "101|铁剑|一把剑\r\n2001|魂石|可镶嵌\r\n740|药|\"回复|生命\"\r\n");
    write(out / "tables", "maps", "1|城镇\n2|山洞|ignored\n-3|海边\n");
    write(out / "tables", "skills", "10|剑气|伤害\r11|\"引\"\"号\"|x\r");
    // Parsing stops at the first bad line, so the later ones come into play once a mutation mends
    // or removes those before. 2147483648 is one above the largest 32-bit integer.
    write(out / "tables", "bad-lines", "  7|a|b\n+8|c\n9 |d|e\n\n2147483648|f|g\n");
    // The explicit length of 12 keeps the text after the NUL, where a plain literal would end
    // after 5 characters. The space after \0 stops the 2 from joining the octal escape.
    write(out / "tables", "nul", std::string("1|a|b\0 2|c|d", 12));

    // The import target reads its first byte as the member asked for (0:
    // the file's own), the rest as the file.
    SaveDocument sample;
    sample.SaveBody = all[0].body;
    // Fills the document's fields from SaveBody, which the exports below depend on.
    ReadSaveBody(sample);
    const refdata::ReferenceTables noTables;
    // The member is a raw byte value, not a digit character: 3 becomes the byte 0x03.
    const auto forMember = [](char member, const std::string& text) { return std::string(1, member) + text; };
    write(out / "import", "items", forMember(0, ExportItems(sample, noTables)));
    write(out / "import", "aoyi", forMember(0, ExportAoYi(sample, 1, noTables)));
    // The list is exported with index 0 but asked for as member 3, so the request differs from the
    // file's own member.
    write(out / "import", "aoyi-to-3", forMember(3, ExportAoYi(sample, 0, noTables)));
    // After one complete equipment item come a count of 0, a negative count and an entry that is a
    // number instead of an object.
    write(out / "import", "skips",
          forMember(0, R"({"format":"tamsoril-items","version":1,"items":[{"id":101,"count":1,"soulSlots":3,)"
                             R"("souls":[2001,0,2002],"grade":6,"bonus":1},{"id":740,"count":0},{"id":2001,"count":-1},7]})"));
    // In UTF-8 the names take 3, 3, 0 and 24 bytes.
    write(out / "import", "names",
          forMember(0, R"({"format":"tamsoril-aoyi","version":1,"member":2,"aoyi":[{"id":1,"name":"剑"},)"
                             R"({"id":2,"name":"abc"},{"id":3,"name":""},{"id":4,"name":"一二三四五六七八"}]})"));

    // The command-line target reads its input as arguments separated by NUL.
    const auto arguments = [](std::initializer_list<std::string_view> list) {
        std::string joined;
        for (std::string_view argument : list)
            joined.append(argument).push_back('\0');
        // Drops the NUL after the last argument, which would otherwise read as one more, empty
        // argument. The list must not be empty, as pop_back needs a character to remove.
        joined.pop_back();
        return joined;
    };
    write(out / "cli", "info", arguments({"info", "s.sav", "--gamedata", "GameData"}));
    write(out / "cli", "info-json", arguments({"info", "s.sav", "--json"}));
    write(out / "cli", "check", arguments({"check", "s.sav"}));
    write(out / "cli", "set", arguments({"set", "s.sav", "money=5", "member.2.name=天凌", "member.1.HP=9"}));
    write(out / "cli", "set-dry", arguments({"set", "s.sav", "member.3.Level=99", "--dry-run"}));
    write(out / "cli", "export", arguments({"export", "s.sav", "--aoyi", "2", "-o", "out.json"}));
    write(out / "cli", "import", arguments({"import", "s.sav", "aoyi.json", "--member", "4"}));
    write(out / "cli", "import-items", arguments({"import", "s.sav", "items.json", "--dry-run"}));
    write(out / "cli", "help", arguments({"--help"}));
    return 0;
}
