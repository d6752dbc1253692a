#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "listed_words.h"

namespace vocabra {

struct RankFrequencyPoint {
    std::size_t rank = 0;
    std::uint64_t count = 0;

    friend bool operator==(const RankFrequencyPoint&, const RankFrequencyPoint&) = default;
};

// The points a line through a listing's (rank, frequency) pairs needs: the
// first and the last rank of every run of equal frequencies. The line is the
// same as through every rank, but a text of 30,000 words, most of them seen
// once or twice, draws with a few hundred points.
std::vector<RankFrequencyPoint> RankFrequencyCurve(std::span<const RankedWord> wordsByRank);

}  // namespace vocabra
