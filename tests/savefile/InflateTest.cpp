// The load's inflate against zlib's: hand-made deflate streams that probe
// where a whole-buffer inflater could decide otherwise than zlib, and every
// bit flip and cut of a small member, each loaded both ways.
#include "SaveFixture.h"

#include "savefile/Gzip.h"
#include "savefile/SaveErrors.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

using savefile::Bytes;

// Canonical codewords of a set of code lengths.
std::vector<std::uint32_t> canonicalCodes(const std::vector<int>& lengths)
{
    int count[16] = {};
    for (const int length : lengths)
        count[length]++;
    count[0] = 0;
    std::uint32_t next[16] = {};
    std::uint32_t code = 0;
    for (int length = 1; length < 16; ++length) {
        code = (code + static_cast<std::uint32_t>(count[length - 1])) << 1;
        next[length] = code;
    }
    std::vector<std::uint32_t> codes(lengths.size());
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        if (lengths[symbol])
            codes[symbol] = next[lengths[symbol]]++;
    }
    return codes;
}

// A symbol of the code length code: a length 0 to 15, or a repeat (16: the
// previous length 3 to 6 times; 17: 3 to 10 zeros; 18: 11 to 138 zeros) with
// its extra bits.
struct LengthSymbol
{
    int Symbol;
    std::uint32_t Extra = 0;
};

// Writes a deflate stream bit by bit: fields least significant bit first,
// Huffman codes most significant bit first.
class DeflateBits
{
public:
    void bits(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            m_byte |= ((value >> i) & 1u) << m_used;
            if (++m_used == 8)
                flush();
        }
    }
    void code(std::uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            bits(code >> i, 1);
    }
    // A symbol of the fixed literal/length code, including 286 and 287,
    // which the fixed code assigns but no stream may use.
    void fixedSymbol(int symbol)
    {
        if (symbol < 144)
            code(0x30 + symbol, 8);
        else if (symbol < 256)
            code(0x190 + symbol - 144, 9);
        else if (symbol < 280)
            code(symbol - 256, 7);
        else
            code(0xC0 + symbol - 280, 8);
    }
    void fixedDistance(int symbol) { code(symbol, 5); }

    // A dynamic block header with these code lengths, sent through a code
    // length code that gives each of the lengths 0 to 15 a 4-bit codeword
    // equal to the length itself.
    void dynamicHeader(bool final, const std::vector<int>& literals, const std::vector<int>& distances)
    {
        std::vector<int> precode(19, 0);
        std::fill(precode.begin(), precode.begin() + 16, 4);
        std::vector<LengthSymbol> symbols;
        for (const int length : literals)
            symbols.push_back({length});
        for (const int length : distances)
            symbols.push_back({length});
        dynamicHeader(final, literals.size(), distances.size(), precode, symbols);
    }

    // A dynamic block header declaring literalCount and distanceCount code
    // lengths, sent as these code length symbols through a code length code
    // of these lengths (by symbol, 0 to 18).
    void dynamicHeader(bool final, std::size_t literalCount, std::size_t distanceCount,
                       const std::vector<int>& precode, const std::vector<LengthSymbol>& symbols)
    {
        bits(final, 1);
        bits(2, 2);
        bits(static_cast<std::uint32_t>(literalCount - 257), 5);
        bits(static_cast<std::uint32_t>(distanceCount - 1), 5);
        bits(15, 4); // all 19 code length code lengths follow
        constexpr int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        for (const int symbol : order)
            bits(static_cast<std::uint32_t>(precode[symbol]), 3);
        const std::vector<std::uint32_t> codes = canonicalCodes(precode);
        for (const LengthSymbol& s : symbols) {
            code(codes[s.Symbol], precode[s.Symbol]);
            if (s.Symbol >= 16)
                bits(s.Extra, s.Symbol == 16 ? 2 : s.Symbol == 17 ? 3 : 7);
        }
    }

    Bytes take()
    {
        if (m_used)
            flush();
        return std::move(m_out);
    }

private:
    void flush()
    {
        m_out.push_back(static_cast<std::uint8_t>(m_byte));
        m_byte = 0;
        m_used = 0;
    }
    Bytes m_out;
    std::uint32_t m_byte = 0;
    int m_used = 0;
};

// Literal/length code lengths for count symbols that fill the code space
// exactly: nine bits each, some shortened to eight.
std::vector<int> completeLiterals(std::size_t count)
{
    std::vector<int> lengths(count, 9);
    for (std::size_t i = 0; i < 512 - count; ++i)
        lengths[i] = 8;
    return lengths;
}

std::vector<int> completeDistances(std::size_t count)
{
    std::vector<int> lengths(count, 5);
    for (std::size_t i = 0; i < 32 - count; ++i)
        lengths[i] = 4;
    return lengths;
}

// A gzip member around a raw deflate stream, with the trailer of body.
Bytes member(const Bytes& stream, const Bytes& body)
{
    Bytes out = {0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    out.insert(out.end(), stream.begin(), stream.end());
    savefile::appendU32(out, static_cast<std::uint32_t>(crc32_z(0, body.data(), body.size())));
    savefile::appendU32(out, static_cast<std::uint32_t>(body.size()));
    return out;
}

// The body as text, or the error's message.
std::string outcome(Bytes (*inflate)(const Bytes&), const Bytes& data)
{
    try {
        const Bytes body = inflate(data);
        return "body " + std::string(body.begin(), body.end());
    } catch (const savefile::DecompressionError& e) {
        return e.what();
    }
}

Bytes fast(const Bytes& data)
{
    return savefile::GzipDecompress(data);
}

Bytes reference(const Bytes& data)
{
    return savefile::GzipDecompressWithZlib(data);
}

// zlib's own reason for refusing a raw stream: its message, "input ends"
// when the stream is cut short, or "" when it decodes the stream to its end.
std::string zlibReason(const Bytes& stream)
{
    z_stream zs{};
    EXPECT_EQ(inflateInit2(&zs, -15), Z_OK);
    Bytes out(1 << 20);
    zs.next_in = const_cast<Bytef*>(stream.data());
    zs.avail_in = static_cast<uInt>(stream.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&zs, Z_FINISH);
    const std::string reason = rc == Z_STREAM_END ? "" : zs.msg ? zs.msg : "input ends";
    inflateEnd(&zs);
    return reason;
}

struct StreamCase
{
    const char* What;
    Bytes Stream;
    Bytes Body;             // the body the trailer is made for
    std::string ZlibReason; // why zlib refuses it, with "Data error"; "" if it decodes it
    bool LibdeflateAccepts; // differs from zlib's verdict where the two disagree
};

Bytes text(std::size_t count, char c)
{
    return Bytes(count, static_cast<std::uint8_t>(c));
}

// A complete code length code in which the repeat symbols 16 to 18 have
// codewords: 4 bits for the lengths 0 to 12, 5 bits for the rest.
std::vector<int> repeatPrecode()
{
    std::vector<int> precode(19, 5);
    std::fill(precode.begin(), precode.begin() + 13, 4);
    return precode;
}

std::vector<StreamCase> streamCases()
{
    std::vector<StreamCase> cases;
    const auto add = [&](const char* what, DeflateBits& bits, Bytes body, const char* zlibReason,
                         bool libdeflate) {
        cases.push_back({what, bits.take(), std::move(body), zlibReason, libdeflate});
    };
    const auto fixedBlock = [](DeflateBits& bits) {
        bits.bits(1, 1);
        bits.bits(1, 2);
    };
    {
        DeflateBits b;
        fixedBlock(b);
        b.fixedSymbol('a');
        b.fixedSymbol(257); // length 3 at distance 1
        b.fixedDistance(0);
        b.fixedSymbol(256);
        add("fixed block with a match", b, text(4, 'a'), "", true);
    }
    {
        DeflateBits b;
        b.bits(1, 1);
        b.bits(0, 2);
        b.bits(0, 5); // a stored block's lengths begin at a byte boundary
        b.bits(2, 16);
        b.bits(0xFFFD, 16);
        b.bits('x', 8);
        b.bits('y', 8);
        add("stored block", b, Bytes{'x', 'y'}, "", true);
    }
    {
        DeflateBits b;
        b.bits(1, 1);
        b.bits(0, 2);
        b.bits(0, 5);
        b.bits(2, 16);
        b.bits(0xFFFC, 16); // not the complement of the length
        b.bits('x', 8);
        b.bits('y', 8);
        add("stored block whose lengths disagree", b, Bytes{'x', 'y'}, "invalid stored block lengths", false);
    }
    {
        DeflateBits b;
        b.bits(1, 1);
        b.bits(3, 2);
        add("reserved block type", b, {}, "invalid block type", false);
    }
    {
        DeflateBits b;
        fixedBlock(b);
        b.fixedSymbol(257);
        b.fixedDistance(0);
        b.fixedSymbol(256);
        add("match before the first byte", b, text(3, 'a'), "invalid distance too far back", false);
    }
    {
        DeflateBits b;
        b.bits(0, 1);
        b.bits(1, 2);
        b.fixedSymbol('a');
        b.fixedSymbol(256);
        add("stream without a final block", b, text(1, 'a'), "input ends", false);
    }
    {
        std::vector<int> literals(258, 0);
        literals[256] = 1;
        literals[257] = 1;
        literals['a'] = 1;
        DeflateBits b;
        b.dynamicHeader(true, literals, {0});
        b.code(0, 1);
        add("over-subscribed literal/length code", b, {}, "invalid literal/lengths set", false);
    }
    {
        std::vector<int> literals(258, 0);
        literals[256] = 2;
        literals[257] = 2;
        literals['a'] = 2;
        DeflateBits b;
        b.dynamicHeader(true, literals, {0});
        b.code(canonicalCodes(literals)[256], 2);
        add("incomplete literal/length code", b, {}, "invalid literal/lengths set", false);
    }
    {
        std::vector<int> literals(257, 0);
        literals[256] = 1;
        DeflateBits b;
        b.dynamicHeader(true, literals, {0});
        b.code(0, 1);
        add("a code of one one-bit codeword", b, {}, "", true);
    }
    {
        std::vector<int> literals(258, 0);
        literals['a'] = 1;
        literals['b'] = 1;
        DeflateBits b;
        b.dynamicHeader(true, literals, {0});
        b.bits(0, 8); // eight 'a's, and no end of the block
        add("literal/length code without an end-of-block code", b, text(8, 'a'),
            "invalid code -- missing end-of-block", false);
    }
    {
        std::vector<int> literals(257, 0);
        literals['a'] = 1;
        literals[256] = 1;
        DeflateBits b;
        b.dynamicHeader(true, literals, {1, 1, 1});
        b.bits(0b10, 2);
        add("over-subscribed distance code", b, text(1, 'a'), "invalid distances set", false);
    }
    {
        std::vector<int> literals(257, 0);
        literals['a'] = 1;
        literals[256] = 1;
        DeflateBits b;
        b.dynamicHeader(true, literals, {2, 2});
        b.bits(0b10, 2);
        add("incomplete distance code", b, text(1, 'a'), "invalid distances set", false);
    }
    // libdeflate takes a code length code with a single one-bit codeword,
    // which zlib refuses; both codewords then give its length, and so every
    // literal/length code is of that one length, which is never a code
    // either accepts.
    {
        std::vector<int> precode(19, 0);
        precode[1] = 1;
        DeflateBits b;
        b.dynamicHeader(true, 257, 1, precode, std::vector<LengthSymbol>(258, {1}));
        add("code length code with a single codeword", b, {}, "invalid code lengths set", false);
    }
    {
        DeflateBits b;
        b.dynamicHeader(true, 257, 1, repeatPrecode(), {{16, 0}, {18, 127}});
        add("repeat of the previous length before the first", b, {}, "invalid bit length repeat", false);
    }

    // Streams that zlib refuses and libdeflate decodes: every such class.
    // No compressor writes them; a member holding one loads only if its
    // trailer matches what libdeflate decodes.
    {
        DeflateBits b;
        fixedBlock(b);
        b.fixedSymbol('a');
        b.fixedSymbol(286); // decoded as length 258
        b.fixedDistance(0);
        b.fixedSymbol(256);
        add("fixed literal/length code 286", b, text(259, 'a'), "invalid literal/length code", true);
    }
    {
        DeflateBits b;
        fixedBlock(b);
        b.fixedSymbol('a');
        for (int i = 0; i < 200; ++i) {
            b.fixedSymbol(285);
            b.fixedDistance(0);
        }
        b.fixedSymbol(257);
        b.fixedDistance(30); // any distance here copies 'a's
        b.bits(0, 13);
        b.fixedSymbol(256);
        add("fixed distance code 30", b, text(1 + 200 * 258 + 3, 'a'), "invalid distance code", true);
    }
    {
        const std::vector<int> literals = completeLiterals(288);
        const auto codes = canonicalCodes(literals);
        DeflateBits b;
        b.dynamicHeader(true, literals, completeDistances(30));
        b.code(codes['a'], literals['a']);
        b.code(codes[256], literals[256]);
        add("dynamic header with 288 literal/length codes", b, text(1, 'a'),
            "too many length or distance symbols", true);
    }
    {
        const std::vector<int> literals = completeLiterals(286);
        const auto codes = canonicalCodes(literals);
        DeflateBits b;
        b.dynamicHeader(true, literals, completeDistances(32));
        b.code(codes['a'], literals['a']);
        b.code(codes[256], literals[256]);
        add("dynamic header with 32 distance codes", b, text(1, 'a'), "too many length or distance symbols",
            true);
    }
    {
        std::vector<int> literals(258, 0);
        literals[256] = 2;
        literals[257] = 2;
        literals['a'] = 1;
        const auto codes = canonicalCodes(literals);
        DeflateBits b;
        b.dynamicHeader(true, literals, {0});
        b.code(codes['a'], 1);
        b.code(codes[257], 2);
        b.bits(0, 1); // a distance from a code without codewords
        b.code(codes[256], 2);
        add("match whose distance code has no codewords", b, text(4, 'a'), "invalid distance code", true);
    }
    {
        std::vector<int> literals(257, 0);
        literals[256] = 1;
        DeflateBits b;
        b.dynamicHeader(true, literals, {0});
        b.code(1, 1); // the codeword that the one-code table leaves free
        add("unassigned codeword of a one-code table", b, {}, "invalid literal/length code", true);
    }
    {
        std::vector<int> literals(258, 0);
        literals['a'] = 1;
        literals[256] = 2;
        literals[257] = 2;
        DeflateBits b;
        b.dynamicHeader(true, literals, {1});
        b.bits(0b0, 1);  // 'a'
        b.code(0b11, 2); // length 3
        b.bits(0b1, 1);  // the distance code's free codeword
        b.code(0b10, 2); // end of block
        add("free codeword of a one-code distance table", b, text(4, 'a'), "invalid distance code", true);
    }
    {
        // 'a' and the end of the block get one-bit codes; the last repeat of
        // zeros gives the one distance length and ten more.
        DeflateBits b;
        b.dynamicHeader(true, 257, 1, repeatPrecode(),
                        {{18, 97 - 11}, {1}, {18, 127}, {18, 20 - 11}, {1}, {18, 0}});
        b.bits(0b10, 2);
        add("repeat past the last length the header declares", b, text(1, 'a'), "invalid bit length repeat",
            true);
    }
    return cases;
}

// The build decides the inflater; a build configured with libdeflate that
// loads with zlib all the same (a define lost on the way) would pass every
// other test here while being as slow as zlib. The inflater is named in the
// output, so that a run on another platform shows which one it tested.
TEST(Inflate, LoadsWithTheInflaterTheBuildFound)
{
    const bool fast = savefile::InflatesWithLibdeflate();
    std::cout << "[ INFLATER ] " << (fast ? "libdeflate" : "zlib") << '\n';
    RecordProperty("inflater", fast ? "libdeflate" : "zlib");
    EXPECT_EQ(fast, TAMSORIL_BUILT_WITH_LIBDEFLATE != 0);
}

TEST(Inflate, HandMadeStreamsGetZlibsVerdictOrTheNotedException)
{
    for (const StreamCase& c : streamCases()) {
        EXPECT_EQ(zlibReason(c.Stream), c.ZlibReason) << c.What;
        const Bytes data = member(c.Stream, c.Body);
        const std::string body = "body " + std::string(c.Body.begin(), c.Body.end());
        const bool zlibAccepts = c.ZlibReason.empty();
        EXPECT_EQ(outcome(reference, data), zlibAccepts ? body : "Data error") << c.What;
        const bool fastAccepts = savefile::InflatesWithLibdeflate() ? c.LibdeflateAccepts : zlibAccepts;
        EXPECT_EQ(outcome(fast, data), fastAccepts ? body : "Data error") << c.What;
    }
}

// A literal/length code without the end-of-block code and a stream of
// 258-byte matches that inflates past the body ceiling: zlib refuses its
// header as corrupt, and so must the load, however far libdeflate gets.
TEST(Inflate, StreamThatCannotEndIsCorruptNotTooLarge)
{
    std::vector<int> literals(286, 0);
    literals['a'] = 1;
    literals[285] = 1;
    DeflateBits b;
    b.dynamicHeader(true, literals, {1});
    b.bits(0, 1);
    for (std::size_t i = 0; i <= savefile::MaxBodySize / 258; ++i)
        b.bits(0b01, 2); // length 258, distance 1
    const Bytes data = member(b.take(), {});
    EXPECT_EQ(outcome(reference, data), "Data error");
    EXPECT_EQ(outcome(fast, data), "Data error");
}

// A body that zlib codes with a dynamic block, matches and literals; every
// flipped bit of its member and every cut of it is loaded both ways.
TEST(Inflate, AgreesWithZlibOnEveryBitFlipAndCut)
{
    Bytes body;
    for (int i = 0; i < 12; ++i)
        savefile::appendBytes(body, "S_BaseRoleData ItemData " + std::to_string(i * 7919));
    const Bytes opaque = fixture::OpaqueBytes(200, 4);
    body.insert(body.end(), opaque.begin(), opaque.end());
    const Bytes data = savefile::GzipCompress(body);
    ASSERT_EQ(outcome(fast, data), "body " + std::string(body.begin(), body.end()));

    for (std::size_t offset = 0; offset < data.size(); ++offset) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes changed = data;
            changed[offset] ^= static_cast<std::uint8_t>(1 << bit);
            ASSERT_EQ(outcome(fast, changed), outcome(reference, changed))
                << "byte " << offset << " bit " << bit;
        }
        const Bytes cut(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(offset));
        ASSERT_EQ(outcome(fast, cut), outcome(reference, cut)) << "cut at " << offset;
    }
}

} // namespace
