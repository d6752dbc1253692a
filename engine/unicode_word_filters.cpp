/*
 * Measures a word for length and vowel filters: ICU normalizes it, then the UTF-8 result is
 * counted. ASCII words are the same in every normalization form, so they are counted as they
 * stand.
 */
#include "unicode_word_filters.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "utf8.h"
#include "word_extraction.h"

namespace vocabra {
namespace {

using NormalizerGetter = const icu::Normalizer2* (*)(UErrorCode&);

// Getter and normalizer share one status, so a failure of either reaches the throw below, and the
// normalizer is not touched when its getter failed.
std::string Normalize(std::string_view word, NormalizerGetter getter) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = getter(status);
    std::string normalized;
    if (U_SUCCESS(status)) {
        icu::StringByteSink<std::string> sink(&normalized);
        normalizer->normalizeUTF8(
            0, icu::StringPiece(word.data(), static_cast<std::int32_t>(word.size())), sink, nullptr,
            status);
    }
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("Unicode normalization failed: ") +
                                 u_errorName(status));
    return normalized;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx, so only the first byte of a code point adds one:
    // "é" as C3 A9 counts C3 and passes over A9.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::size_t CountCharacters(std::string_view word) {
    if (IsAscii(word)) return word.size();
    return CountCodePoints(Normalize(word, &icu::Normalizer2::getNFCInstance));
}

std::size_t CountUnaccentedVowels(std::string_view word) {
    // Marks are never ASCII, so counting the ASCII vowels of the NFD form
    // is counting them with the marks dropped.
    if (IsAscii(word)) return CountVowels(word);
    return CountVowels(Normalize(word, &icu::Normalizer2::getNFDInstance));
}

}  // namespace vocabra
