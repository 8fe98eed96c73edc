// zlib's table-driven CRC-32 runs at about one cycle per byte, which costs a
// load as much as a seventh of the inflate itself. Folding the data with
// carry-less multiplies (PCLMULQDQ) computes the same CRC several times
// faster; zlib's crc32_z takes the short pieces and processors without the
// instruction.
#include "Crc32.h"

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TAMSORIL_CRC_FOLDING 1
#endif

namespace savefile {
namespace {

std::uint32_t tableCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size)
{
    return static_cast<std::uint32_t>(crc32_z(crc, data, size));
}

#ifdef TAMSORIL_CRC_FOLDING

// Folding constants of the bit-reflected polynomial 0xEDB88320: x^(4*128+32),
// x^(4*128-32) mod P for folding four lanes by 512 bits; x^(128+32),
// x^(128-32) mod P for folding by 128 bits; x^64 mod P; and the Barrett pair
// (P and floor(x^64 / P)).
alignas(16) constexpr std::uint64_t Fold512[2] = {0x0154442bd4, 0x01c6e41596};
alignas(16) constexpr std::uint64_t Fold128[2] = {0x01751997d0, 0x00ccaa009e};
alignas(16) constexpr std::uint64_t Fold64[2] = {0x0163cd6124, 0x0000000000};
alignas(16) constexpr std::uint64_t Barrett[2] = {0x01db710641, 0x01f7011641};

#define TAMSORIL_FOLD_TARGET __attribute__((target("pclmul,sse4.1")))

inline __m128i load(const std::uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The lane multiplied forward by the distance that k stands for, added to
// the next 16 bytes.
TAMSORIL_FOLD_TARGET inline __m128i fold(__m128i lane, __m128i k, __m128i next)
{
    const __m128i low = _mm_clmulepi64_si128(lane, k, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// The CRC register (not inverted) over size bytes, size a multiple of 16 and
// at least 64.
TAMSORIL_FOLD_TARGET std::uint32_t foldedCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size)
{
    __m128i x1 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = load(data + 16);
    __m128i x3 = load(data + 32);
    __m128i x4 = load(data + 48);
    data += 64;
    size -= 64;

    __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(Fold512));
    while (size >= 64) {
        x1 = fold(x1, k, load(data));
        x2 = fold(x2, k, load(data + 16));
        x3 = fold(x3, k, load(data + 32));
        x4 = fold(x4, k, load(data + 48));
        data += 64;
        size -= 64;
    }

    k = _mm_load_si128(reinterpret_cast<const __m128i*>(Fold128));
    x1 = fold(x1, k, x2);
    x1 = fold(x1, k, x3);
    x1 = fold(x1, k, x4);
    while (size >= 16) {
        x1 = fold(x1, k, load(data));
        data += 16;
        size -= 16;
    }

    // 128 bits to 64, then to 32 by Barrett reduction.
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    __m128i x = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k, 0x10));
    k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(Fold64));
    x = _mm_xor_si128(_mm_srli_si128(x, 4), _mm_clmulepi64_si128(_mm_and_si128(x, low32), k, 0x00));

    k = _mm_load_si128(reinterpret_cast<const __m128i*>(Barrett));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, low32), k, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), k, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

bool canFold()
{
    static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return supported;
}

#endif

} // namespace

std::uint32_t Crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size)
{
#ifdef TAMSORIL_CRC_FOLDING
    if (size >= 64 && canFold()) {
        const std::size_t folded = size & ~std::size_t{15};
        crc = ~foldedCrc(~crc, data, folded);
        data += folded;
        size -= folded;
    }
#endif
    return size == 0 ? crc : tableCrc(crc, data, size);
}

} // namespace savefile
