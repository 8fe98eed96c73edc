// Large synthetic saves for the benchmarks: the fixture builder's sections
// (five members, 5,000 items, 50 AoYi per member) surrounded by opaque data
// that looks and compresses like the game's serialized objects and never
// contains a section marker.
#pragma once

#include "SaveFixture.h"

#include <cstddef>
#include <cstdint>

namespace bench {

// Opaque bytes shaped like a stream of serialized messages: class records
// with member names and type codes, then small integers, floats and flags,
// each message closed by an end byte. Every byte that begins a marker is
// followed by a byte that breaks that marker, and the last byte begins none,
// so the bytes hold no marker, even next to a section.
savefile::Bytes SerialisedLookingBytes(std::size_t size, std::uint32_t seed);

constexpr std::size_t SyntheticItemCount = 5000;
constexpr std::size_t SyntheticAoYiPerMember = 50;

// A body with opaqueSize bytes of such data around the sections: a quarter in
// front of the first role block, a quarter between the role blocks and the
// item section, half after the AoYi section.
fixture::BodyPlan SyntheticBody(std::size_t opaqueSize, std::size_t itemCount = SyntheticItemCount,
                                std::size_t aoYiPerMember = SyntheticAoYiPerMember);

} // namespace bench
