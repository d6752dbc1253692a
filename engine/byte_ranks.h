#pragma once

#include <array>
#include <cstdint>

struct UCollator;

namespace vocabra {

// Where a collation reduces to one weight per character on ASCII texts,
// those weights as small ranks: two texts made only of bytes with a rank
// collate as their strings of ranks compare byte by byte, the shorter
// first where one begins the other. Rank 0 marks a byte that needs the
// full collation: non-ASCII bytes, characters the collation ignores or
// expands, letters of its contractions ("ch", "aa"), and every byte when
// digits collate as numbers. A to Z take the ranks of a to z, as the
// listing folds them.
using ByteRanks = std::array<std::uint8_t, 256>;

ByteRanks ComputeByteRanks(const UCollator* collator);

}  // namespace vocabra
