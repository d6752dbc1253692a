/*
 * Folds a word in up to three stages, each with its own buffer: apostrophes, NFC, case folding.
 * The view `text` moves from buffer to buffer, so either of the first two stages is skipped
 * without a copy when it has nothing to change. ASCII words bypass all three, and an ICU failure
 * comes out as a runtime_error.
 */
#include "unicode_folder.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/normalizer2.h>
#include <unicode/ucasemap.h>

#include <cstdint>
#include <stdexcept>

#include "utf8.h"

namespace vocabra {
namespace {

constexpr std::string_view kRightSingleQuotationMark = "\xE2\x80\x99";

const icu::Normalizer2& Nfc() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) throw std::runtime_error("no Unicode normalization data");
    return *nfc;
}

void Check(UErrorCode status) {
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("Unicode folding failed: ") + u_errorName(status));
}

}  // namespace

UnicodeFolder::UnicodeFolder() {
    Nfc();  // fails here, not in the middle of a listing, without the data
}

std::string_view UnicodeFolder::Fold(std::string_view word) {
    // ICU's sink appends, so the last result has to go first. For the same reason `word` must not
    // be a view this folder returned earlier.
    folded_.clear();
    if (IsAscii(word)) {
        for (const char c : word)
            folded_.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c);
        return folded_;
    }
    std::string_view text = word;
    if (text.find(kRightSingleQuotationMark) != std::string_view::npos) {
        apostrophes_.clear();
        for (std::size_t i = 0; i < text.size();) {
            // In UTF-8 the byte 0xE2 only ever leads a character, so these three bytes cannot
            // match inside another one.
            if (text.substr(i, 3) == kRightSingleQuotationMark) {
                apostrophes_.push_back('\'');
                i += 3;
            } else {
                apostrophes_.push_back(text[i++]);
            }
        }
        text = apostrophes_;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2& nfc = Nfc();
    const icu::StringPiece piece(text.data(), static_cast<std::int32_t>(text.size()));
    // If this test fails, it leaves the error in `status`; normalizeUTF8 then does nothing and the
    // Check after it throws.
    if (!nfc.isNormalizedUTF8(piece, status)) {
        normalized_.clear();
        icu::StringByteSink<std::string> sink(&normalized_);
        nfc.normalizeUTF8(0, piece, sink, nullptr, status);
        Check(status);
        text = normalized_;
    }
    Check(status);
    icu::StringByteSink<std::string> sink(&folded_);
    icu::CaseMap::utf8Fold(U_FOLD_CASE_DEFAULT,
                           icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())),
                           sink, nullptr, status);
    Check(status);
    return folded_;
}

// Copies the result, since the view dies with the local folder.
std::string FoldUnicodeWord(std::string_view word) {
    UnicodeFolder folder;
    return std::string(folder.Fold(word));
}

}  // namespace vocabra
