/*
 * One pass compares each count with its two neighbours, so equal counts must already stand
 * together.
 */
#include "rank_frequency.h"

namespace vocabra {

std::vector<RankFrequencyPoint> RankFrequencyCurve(std::span<const RankedWord> wordsByRank) {
    std::vector<RankFrequencyPoint> points;
    const std::size_t n = wordsByRank.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t count = wordsByRank[i].count;
        const bool runStarts = i == 0 || wordsByRank[i - 1].count != count;
        const bool runEnds = i + 1 == n || wordsByRank[i + 1].count != count;
        // A run of one gives a single point: counts 9, 4, 4, 4, 1 keep ranks 1, 2, 4 and 5.
        if (runStarts || runEnds) points.push_back({i + 1, count});
    }
    return points;
}

}  // namespace vocabra
