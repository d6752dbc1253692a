#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "listed_words.h"

namespace vocabra {

// How a word's length is measured: UTF-8 bytes, as the length filters do by
// default, or characters as the Unicode rule's filters count them (the code
// points of the NFC form).
enum class LengthUnit { Bytes, Characters };

// log(frequency) = intercept - exponent * log(rank), fitted by least squares.
struct ZipfFit {
    double exponent = 0;
    double intercept = 0;  // natural logarithm of the fitted frequency at rank 1
    double rSquared = 0;
    std::size_t ranks = 0;  // the ranks the fit used
};

// The figures of one listing.
struct TextStatistics {
    std::uint64_t tokens = 0;       // occurrences of the listed words
    std::size_t types = 0;          // distinct listed words
    double typeTokenRatio = 0;      // types / tokens; 0 without tokens
    std::size_t hapaxLegomena = 0;  // words that occur once
    std::size_t disLegomena = 0;    // words that occur twice
    double meanWordLength = 0;      // over the occurrences, not the distinct words
    std::optional<ZipfFit> zipf;    // absent with fewer than two ranks to fit
};

// Ranks whose frequency is below this are left out of the Zipf fit: the
// long tail of rare words is a staircase, not a line.
inline constexpr std::uint64_t kZipfMinimumFrequency = 5;

// `words` in rank order, each distinct word once.
TextStatistics ComputeTextStatistics(std::span<const RankedWord> words,
                                     LengthUnit unit = LengthUnit::Bytes);

// Fits the frequencies of ranks 1, 2, 3... (`countsByRank`, never rising)
// over the leading ranks that hold at least kZipfMinimumFrequency
// occurrences. An exact fit of equal frequencies has R² 1.
std::optional<ZipfFit> FitZipf(std::span<const std::uint64_t> countsByRank);

std::size_t WordLength(std::string_view word, LengthUnit unit);

}  // namespace vocabra
