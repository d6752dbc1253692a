#pragma once

// The UTF-8 check by table lookups, after Keiser and Lemire, "Validating
// UTF-8 In Less Than One Instruction Per Byte" (2021). Included by the files
// of each instruction set with a vector type `V` of their own; see
// utf8_ssse3.cpp for what V provides.
//
// Each byte is judged with the byte before it: three 16-entry tables, looked
// up by the high nibble of the earlier byte, its low nibble and the high
// nibble of the byte itself, each give a set of error kinds the pair may
// show; a pair is wrong when all three agree on one. That catches every
// fault of two bytes: a lead without its continuation, a stray
// continuation, overlong forms, surrogates and values above U+10FFFF.
// Where the third or fourth byte of a character must be a continuation
// (two or three bytes after a lead of E0 or F0 and above) the pair
// "continuation after continuation" is expected instead of flagged. A text
// that ends inside a character is caught by its last three bytes.
//
// No header of the library may be included here: this code is compiled for
// an instruction set the processor may lack.

#include <cstddef>

namespace vocabra::utf8::lookup {

// The error kinds, one bit each.
constexpr unsigned char kTooShort = 1 << 0;      // a lead not followed by a continuation
constexpr unsigned char kTooLong = 1 << 1;       // a continuation after ASCII
constexpr unsigned char kOverlong3 = 1 << 2;     // E0 then 80 to 9F
constexpr unsigned char kTooLarge = 1 << 3;      // F4 then 90 to BF, or F5 and above
constexpr unsigned char kSurrogate = 1 << 4;     // ED then A0 to BF
constexpr unsigned char kOverlong2 = 1 << 5;     // C0 or C1
constexpr unsigned char kTooLarge1000 = 1 << 6;  // F5 and above, then 80 to 8F
constexpr unsigned char kOverlong4 = 1 << 6;     // F0 then 80 to 8F
constexpr unsigned char kTwoConts = 1 << 7;      // a continuation after a continuation
constexpr unsigned char kCarry = kTooShort | kTooLong | kTwoConts;

// clang-format off
// By the high nibble of the earlier byte.
constexpr unsigned char kByte1High[16] = {
    kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,  // ASCII
    kTwoConts, kTwoConts, kTwoConts, kTwoConts,                                      // continuations
    kTooShort | kOverlong2,                                                          // C0 to CF
    kTooShort,                                                                       // D0 to DF
    kTooShort | kOverlong3 | kSurrogate,                                             // E0 to EF
    kTooShort | kTooLarge | kTooLarge1000 | kOverlong4,                              // F0 to FF
};

// By the low nibble of the earlier byte.
constexpr unsigned char kByte1Low[16] = {
    kCarry | kOverlong3 | kOverlong2 | kOverlong4,  // _0
    kCarry | kOverlong2,                            // _1
    kCarry,
    kCarry,
    kCarry | kTooLarge,                  // _4
    kCarry | kTooLarge | kTooLarge1000,  // _5
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,  // _8
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000 | kSurrogate,  // _D
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
};

// By the high nibble of the byte itself.
constexpr unsigned char kByte2High[16] = {
    kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,  // ASCII
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,            // 80 to 8F
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,                             // 90 to 9F
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,                             // A0 to AF
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,                             // B0 to BF
    kTooShort, kTooShort, kTooShort, kTooShort,                                             // leads
};
// clang-format on

// Error bits of the block `input` whose preceding block was `previous`.
template <class V>
inline V CheckBlock(V input, V previous) {
    const V prev1 = V::Previous1(input, previous);
    const V pairs = V::Lookup(V::Table(kByte1High), V::HighNibbles(prev1)) &
                    V::Lookup(V::Table(kByte1Low), prev1 & V::Splat(0x0F)) &
                    V::Lookup(V::Table(kByte2High), V::HighNibbles(input));
    // Third and fourth bytes: 0x80 where two bytes back is E0 or above, or
    // three bytes back is F0 or above.
    const V mustContinue = V::SaturatingSub(V::Previous2(input, previous), V::Splat(0xE0 - 0x80)) |
                           V::SaturatingSub(V::Previous3(input, previous), V::Splat(0xF0 - 0x80));
    return (mustContinue & V::Splat(0x80)) ^ pairs;
}

// Non-zero when the block ends inside a character.
template <class V>
inline V EndsInsideCharacter(V input) {
    return V::SaturatingSub(input, V::LastThreeAtMost(0xEF, 0xDF, 0xBF));
}

template <class V>
inline bool IsValid(const unsigned char* bytes, std::size_t size) {
    constexpr std::size_t kBlock = V::kSize;
    constexpr std::size_t kStep = 64;  // ASCII is skipped this many bytes at a time
    V error = V::Splat(0);
    V previous = V::Splat(0);
    V previousIncomplete = V::Splat(0);
    std::size_t i = 0;
    for (; i + kStep <= size; i += kStep) {
        V blocks[kStep / kBlock];
        V any = V::Splat(0);
        for (std::size_t k = 0; k < kStep / kBlock; ++k) {
            blocks[k] = V::Load(bytes + i + k * kBlock);
            any = any | blocks[k];
        }
        if (V::IsAscii(any)) {
            error = error | previousIncomplete;
            previousIncomplete = V::Splat(0);
            previous = blocks[kStep / kBlock - 1];
            continue;
        }
        for (std::size_t k = 0; k < kStep / kBlock; ++k) {
            error = error | CheckBlock(blocks[k], previous);
            previous = blocks[k];
        }
        previousIncomplete = EndsInsideCharacter(previous);
    }
    // The rest, a block at a time, the last one padded with zeros: a
    // character cut short by the end then meets an ASCII byte.
    for (; i < size; i += kBlock) {
        unsigned char padded[kBlock] = {};
        const std::size_t count = size - i < kBlock ? size - i : kBlock;
        for (std::size_t k = 0; k < count; ++k) padded[k] = bytes[i + k];
        const V block = V::Load(padded);
        error = error | CheckBlock(block, previous);
        previous = block;
        previousIncomplete = EndsInsideCharacter(block);
    }
    error = error | previousIncomplete;
    return !V::AnyNonZero(error);
}

}  // namespace vocabra::utf8::lookup
