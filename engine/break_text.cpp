/*
 * Lets ICU read UTF-8 bytes as UTF-16 text without converting all of it, through a UText provider.
 * ICU asks Access for a position; if the current chunk does not serve it, Fill converts up to 128
 * code points near it into the UText's extra space, along with maps between byte and unit offsets.
 * Native positions therefore stay byte offsets into the original text. Ill-formed input reads as
 * U+FFFD and U+2019 as a plain apostrophe. The bytes are referred to, not copied, so they must
 * outlive the BreakText and its clones.
 */
#include "break_text.h"

#include <unicode/utext.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace vocabra {
namespace {

constexpr int32_t kChunkCodePoints = 128;
// How far a backward access reaches behind the index; the rest of the chunk
// lies after it, for the forward steps that usually follow.
constexpr int32_t kBackwardReach = 96;

// The converted window, kept in the UText's extra space. Offsets are
// relative to the chunk's native start.
struct Chunk {
    const char* bytes;
    int64_t size;
    // Sized for the worst case: two units and four bytes for each code point. The maps have one
    // entry more, for the position just past the last character.
    UChar units[2 * kChunkCodePoints];
    int32_t unitToByte[2 * kChunkCodePoints + 1];
    uint16_t byteToUnit[4 * kChunkCodePoints + 1];
};

Chunk& ChunkOf(const UText* ut) {
    return *static_cast<Chunk*>(ut->pExtra);
}

bool IsTrailByte(const Chunk& chunk, int64_t index) {
    // The end of the text is a valid index but has no byte to read, so it counts as a start of its
    // own.
    return index < chunk.size && U8_IS_TRAIL(static_cast<uint8_t>(chunk.bytes[index]));
}

// The start of the code point holding `index`.
int64_t CodePointStart(const Chunk& chunk, int64_t index) {
    // A well-formed sequence has at most three trail bytes; more belong to
    // an ill-formed one that reads as one U+FFFD per byte.
    for (int back = 0; back < 3 && index > 0 && IsTrailByte(chunk, index); ++back) --index;
    return index;
}

// Converts up to kChunkCodePoints code points from `start`, a code point
// start, and makes them the current chunk.
void Fill(UText* ut, int64_t start) {
    Chunk& chunk = ChunkOf(ut);
    const auto* bytes = reinterpret_cast<const uint8_t*>(chunk.bytes);
    // Also keeps byte offsets within byteToUnit.
    const int64_t available = std::min<int64_t>(chunk.size - start, 4 * kChunkCodePoints);
    int32_t byte = 0;
    int32_t unit = 0;
    int32_t asciiPrefix = -1;
    for (int32_t n = 0; n < kChunkCodePoints && byte < available; ++n) {
        const int32_t from = byte;
        UChar32 c;
        U8_NEXT(bytes + start, byte, available, c);
        if (c < 0) c = 0xFFFD;
        // Done on the converted unit only; the maps still count the three bytes of U+2019.
        if (c == 0x2019) c = 0x27;
        // Ends the stretch where unit and byte offsets agree. The length test catches U+2019,
        // which by now looks like ASCII: in "ab’c" the prefix is 2, and the c is unit 3 but byte
        // 5.
        if (asciiPrefix < 0 && (c >= 0x80 || byte - from != 1)) asciiPrefix = unit;
        // Every byte of a sequence maps to its first unit, so an index inside a character lands on
        // its start.
        for (int32_t b = from; b < byte; ++b) chunk.byteToUnit[b] = static_cast<uint16_t>(unit);
        if (U_IS_BMP(c)) {
            chunk.unitToByte[unit] = from;
            chunk.units[unit++] = static_cast<UChar>(c);
        } else {
            chunk.unitToByte[unit] = from;
            chunk.units[unit++] = U16_LEAD(c);
            // Both halves of a surrogate pair map to the same byte, the start of the character.
            chunk.unitToByte[unit] = from;
            chunk.units[unit++] = U16_TRAIL(c);
        }
    }
    // 128 code points fit in the window, so only the text's own end cuts a
    // sequence short.
    chunk.byteToUnit[byte] = static_cast<uint16_t>(unit);
    chunk.unitToByte[unit] = byte;

    ut->chunkContents = chunk.units;
    ut->chunkLength = unit;
    ut->chunkNativeStart = start;
    ut->chunkNativeLimit = start + byte;
    // Below this offset ICU adds the unit offset to the chunk's start itself instead of calling
    // the mapping functions.
    ut->nativeIndexingLimit = asciiPrefix < 0 ? unit : asciiPrefix;
    ut->chunkOffset = 0;
}

// The index must lie from the chunk's native start to its limit, the limit included.
int32_t UnitOffset(const UText* ut, int64_t index) {
    return ChunkOf(ut).byteToUnit[index - ut->chunkNativeStart];
}

// Makes the chunk hold the character after the index (forward) or before it (backward) and sets
// chunkOffset there. False means that there is no such character.
UBool Access(UText* ut, int64_t index, UBool forward) {
    const Chunk& chunk = ChunkOf(ut);
    index = std::clamp<int64_t>(index, 0, chunk.size);
    if (forward) {
        if (index >= chunk.size) {
            // At the end: a chunk that ends there, positioned at its end.
            if (ut->chunkNativeLimit != chunk.size || ut->chunkLength == 0) {
                int64_t start = chunk.size;
                for (int32_t n = 0; n < kBackwardReach && start > 0; ++n) {
                    start = CodePointStart(chunk, start - 1);
                }
                Fill(ut, start);
            }
            ut->chunkOffset = ut->chunkLength;
            return false;
        }
        // The limit itself is outside here, because the character that starts there belongs to the
        // next chunk.
        if (index < ut->chunkNativeStart || index >= ut->chunkNativeLimit) {
            Fill(ut, CodePointStart(chunk, index));
        }
    } else {
        if (index == 0) {
            Fill(ut, 0);
            return false;
        }
        // The reverse of the forward test: the limit is served by this chunk, but its start has
        // nothing before it and needs a new one.
        if (index <= ut->chunkNativeStart || index > ut->chunkNativeLimit) {
            int64_t start = CodePointStart(chunk, index);
            for (int32_t n = 0; n < kBackwardReach && start > 0; ++n) {
                start = CodePointStart(chunk, start - 1);
            }
            // In a long ASCII text, index 500 fills bytes 404 to 531, which leaves 96 characters
            // behind it and 32 ahead.
            Fill(ut, start);
        }
    }
    ut->chunkOffset = UnitOffset(ut, index);
    return true;
}

int64_t NativeLength(UText* ut) {
    return ChunkOf(ut).size;
}

int64_t MapOffsetToNative(const UText* ut) {
    return ut->chunkNativeStart + ChunkOf(ut).unitToByte[ut->chunkOffset];
}

int32_t MapNativeIndexToUtf16(const UText* ut, int64_t index) {
    return UnitOffset(ut, index);
}

// Converts straight from the bytes, not from the chunk, so the range may be of any length. Both
// ends move back to a character start: in "a€b", bytes 2 to 4 give the whole "€", while 0 to 3
// give only "a".
int32_t Extract(UText* ut, int64_t start, int64_t limit, UChar* dest, int32_t capacity,
                UErrorCode* status) {
    if (U_FAILURE(*status)) return 0;
    if (capacity < 0 || (dest == nullptr && capacity > 0) || start > limit) {
        *status = U_ILLEGAL_ARGUMENT_ERROR;
        return 0;
    }
    const Chunk& chunk = ChunkOf(ut);
    start = CodePointStart(chunk, std::clamp<int64_t>(start, 0, chunk.size));
    limit = CodePointStart(chunk, std::clamp<int64_t>(limit, 0, chunk.size));
    const auto* bytes = reinterpret_cast<const uint8_t*>(chunk.bytes);
    int32_t length = 0;
    for (int64_t i = start; i < limit;) {
        UChar32 c;
        U8_NEXT(bytes, i, limit, c);
        // The same replacements as in Fill, so that extracted text matches what the chunks show.
        if (c < 0) c = 0xFFFD;
        if (c == 0x2019) c = 0x27;
        if (U_IS_BMP(c)) {
            if (length < capacity) dest[length] = static_cast<UChar>(c);
            // Counted even when it does not fit, so the result is the full length needed and a
            // call with capacity 0 measures the text.
            ++length;
        } else {
            // A pair is written whole or not at all.
            if (length + 1 < capacity) {
                dest[length] = U16_LEAD(c);
                dest[length + 1] = U16_TRAIL(c);
            }
            length += 2;
        }
    }
    // ICU expects the text to be left positioned at the end of the extracted range.
    Access(ut, limit, true);
    if (length < capacity) {
        dest[length] = 0;
    } else if (length == capacity) {
        *status = U_STRING_NOT_TERMINATED_WARNING;
    } else {
        *status = U_BUFFER_OVERFLOW_ERROR;
    }
    return length;
}

// Declared ahead because kFuncs names Clone, Clone calls Open, and Open stores the address of
// kFuncs.
UText* Clone(UText* dest, const UText* src, UBool deep, UErrorCode* status);

const UTextFuncs kFuncs = {
    sizeof(UTextFuncs),
    0,
    0,
    0,
    Clone,
    NativeLength,
    Access,
    Extract,
    nullptr,
    nullptr,  // read-only: no replace, no copy
    MapOffsetToNative,
    MapNativeIndexToUtf16,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// Sets up a new UText when `ut` is null, or else reuses the one given. The chunk starts empty, so
// the first Access has to fill it.
UText* Open(UText* ut, const char* bytes, int64_t size, UErrorCode* status) {
    ut = utext_setup(ut, sizeof(Chunk), status);
    if (U_FAILURE(*status)) return ut;
    ut->pFuncs = &kFuncs;
    ut->context = bytes;
    ut->providerProperties = 0;
    Chunk& chunk = ChunkOf(ut);
    chunk.bytes = bytes;
    chunk.size = size;
    ut->chunkContents = chunk.units;
    ut->chunkLength = 0;
    ut->chunkNativeStart = 0;
    ut->chunkNativeLimit = 0;
    ut->nativeIndexingLimit = 0;
    ut->chunkOffset = 0;
    return ut;
}

// The bytes are never written, so a deep clone may share them too.
UText* Clone(UText* dest, const UText* src, UBool, UErrorCode* status) {
    const Chunk& source = ChunkOf(src);
    dest = Open(dest, source.bytes, source.size, status);
    if (U_FAILURE(*status)) return dest;
    std::memcpy(dest->pExtra, src->pExtra, sizeof(Chunk));
    // Must point into the clone's own copy; the source's units change with its next fill and go
    // when it is closed.
    dest->chunkContents = ChunkOf(dest).units;
    dest->chunkLength = src->chunkLength;
    dest->chunkNativeStart = src->chunkNativeStart;
    dest->chunkNativeLimit = src->chunkNativeLimit;
    dest->nativeIndexingLimit = src->nativeIndexingLimit;
    dest->chunkOffset = src->chunkOffset;
    return dest;
}

}  // namespace

BreakText::BreakText(std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    text_ = Open(nullptr, bytes.data(), static_cast<int64_t>(bytes.size()), &status);
    if (U_FAILURE(status)) {
        // The destructor does not run when a constructor throws, so whatever was set up is
        // released here.
        utext_close(text_);
        throw std::bad_alloc();
    }
}

BreakText::~BreakText() {
    utext_close(text_);
}

}  // namespace vocabra
