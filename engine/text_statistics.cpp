/*
 * Computes the figures of a ranked word list in one pass, then fits a line to the logarithms of
 * rank and frequency. The counts gathered in that pass go to FitZipf in the order given, so the
 * words must come by falling frequency.
 */
#include "text_statistics.h"

#include <algorithm>
#include <cmath>

#include "unicode_word_filters.h"

namespace vocabra {

std::size_t WordLength(std::string_view word, LengthUnit unit) {
    return unit == LengthUnit::Bytes ? word.size() : CountCharacters(word);
}

TextStatistics ComputeTextStatistics(std::span<const RankedWord> words, LengthUnit unit) {
    TextStatistics s;
    s.types = words.size();
    double lengthSum = 0;
    std::vector<std::uint64_t> counts;
    counts.reserve(words.size());
    for (const RankedWord& w : words) {
        s.tokens += w.count;
        if (w.count == 1) ++s.hapaxLegomena;
        if (w.count == 2) ++s.disLegomena;
        // Each length is weighted by its count: "the" three times and "a" once give 10 / 4 = 2.5.
        lengthSum += static_cast<double>(WordLength(w.word, unit)) * static_cast<double>(w.count);
        counts.push_back(w.count);
    }
    if (s.tokens > 0) {
        s.typeTokenRatio = static_cast<double>(s.types) / static_cast<double>(s.tokens);
        s.meanWordLength = lengthSum / static_cast<double>(s.tokens);
    }
    s.zipf = FitZipf(counts);
    return s;
}

std::optional<ZipfFit> FitZipf(std::span<const std::uint64_t> countsByRank) {
    std::size_t n = 0;
    while (n < countsByRank.size() && countsByRank[n] >= kZipfMinimumFrequency) ++n;
    // A single rank has no spread in x, so sxx would be zero and the slope undefined.
    if (n < 2) return std::nullopt;

    double sumX = 0, sumY = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sumX += std::log(static_cast<double>(i + 1));
        sumY += std::log(static_cast<double>(countsByRank[i]));
    }
    const double meanX = sumX / static_cast<double>(n);
    const double meanY = sumY / static_cast<double>(n);
    // Centred sums keep the fit exact for the large ranks of a big text.
    double sxx = 0, sxy = 0, syy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = std::log(static_cast<double>(i + 1)) - meanX;
        const double dy = std::log(static_cast<double>(countsByRank[i])) - meanY;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
    }
    const double slope = sxy / sxx;
    ZipfFit fit;
    // Plus zero for equal frequencies, never a minus zero to print.
    fit.exponent = slope == 0 ? 0.0 : -slope;
    // The line passes through both means, and log(1) is 0, so this is its value at rank 1.
    // Frequencies 100 and 50 give exponent 1 and intercept log(100).
    fit.intercept = meanY - slope * meanX;
    fit.ranks = n;
    if (syy == 0) {
        fit.rSquared = 1;
    } else {
        // This shortcut for the sum holds because slope is sxy / sxx.
        const double residual = syy - slope * sxy;  // Σ(dy - slope·dx)²
        // Rounding can take an exact fit a hair past 1.
        fit.rSquared = std::clamp(1 - residual / syy, 0.0, 1.0);
    }
    return fit;
}

}  // namespace vocabra
