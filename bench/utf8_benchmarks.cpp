// Speed of the UTF-8 check, in bytes per second, on ASCII prose (the corpus,
// or generated words) and on a seeded mix of Cyrillic, Greek and accented
// Latin words: the check as called, and each implementation this processor
// can run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"
#include "utf8.h"
#include "utf8_validators.h"

namespace vocabra {
namespace {

// 16,777,216 bytes. The ASCII text has exactly this size, the other one at least this size.
constexpr std::size_t kTextSize = 16 << 20;

// Words of two to nine letters drawn from one alphabet per word, Zipf-like.
std::string NonAsciiText() {
    // Letters are stored as strings because most take two bytes in UTF-8. Appending whole entries
    // keeps each word valid.
    const std::vector<std::vector<std::string>> alphabets = {
        {"а", "б", "в", "г", "д", "е", "ж", "з", "и", "к",
         "л", "м", "н", "о", "п", "р", "с", "т", "у", "я"},
        {"α", "β", "γ", "δ", "ε", "ζ", "η", "θ", "ι", "κ",
         "λ", "μ", "ν", "ο", "π", "ρ", "σ", "τ", "ω", "ά"},
        {"a", "é", "è", "ê", "à", "ç", "ü", "ö", "ñ", "e",
         "r", "s", "t", "n", "l", "o", "ß", "å", "ø", "í"},
    };
    std::mt19937 random(7);
    std::vector<std::string> vocabulary;
    for (int i = 0; i < 60000; ++i) {
        // Alphabets alternate by index, so the frequent low-numbered words include all three.
        const auto& alphabet = alphabets[i % 3];
        std::string word;
        const int length = 2 + static_cast<int>(random() % 8);
        for (int k = 0; k < length; ++k) word += alphabet[random() % alphabet.size()];
        vocabulary.push_back(word);
    }
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::string text;
    // The last word may overshoot the size. It is not trimmed, since a cut could split a two-byte
    // letter.
    while (text.size() < kTextSize) {
        const double u = unit(random);
        // u = 0.5 picks word 7500 of 60,000, so half of the draws come from the first eighth.
        text += vocabulary[static_cast<std::size_t>(60000 * u * u * u)];
        text += random() % 12 == 0 ? ".\n" : " ";
    }
    return text;
}

std::string AsciiText() {
    std::string corpus;
    try {
        corpus = ReadWholeFile(VOCABRA_CORPUS_PATH);
    } catch (const FileError&) {
        std::fprintf(stderr, "%s is missing: generated words stand in\n", VOCABRA_CORPUS_PATH);
        corpus = "And the evening and the morning were the first day. ";
    }
    std::string text;
    while (text.size() < kTextSize) text += corpus;
    // A cut at any byte falls between characters as long as the text is ASCII.
    text.resize(kTextSize);
    return text;
}

// The check runs once before timing. An implementation that rejects the text reports an error
// instead of a speed, which an early return would make look high.
void CheckText(benchmark::State& state, const std::string& text, bool (*check)(std::string_view)) {
    if (!check(text)) {
        state.SkipWithError("the text is not valid UTF-8");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(check(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The registered lambdas run later, from main, when this function has returned. The texts are
// therefore static.
void RegisterAll() {
    static const std::string ascii = AsciiText();
    static const std::string nonAscii = NonAsciiText();
    const struct {
        const char* name;
        const std::string* text;
    } inputs[] = {{"ascii", &ascii}, {"cyrillic_greek_latin", &nonAscii}};
    for (const auto& input : inputs) {
        // Captured by value, because `inputs` itself is gone by the time the benchmark runs.
        const std::string* text = input.text;
        benchmark::RegisterBenchmark(
            (std::string("Utf8/IsValidUtf8/") + input.name).c_str(),
            [text](benchmark::State& state) { CheckText(state, *text, IsValidUtf8); });
        for (const utf8::Validator& validator : utf8::Validators()) {
            // Asked at run time, so the list of benchmarks depends on the processor.
            if (!validator.supported()) continue;
            const auto check = validator.check;
            benchmark::RegisterBenchmark(
                (std::string("Utf8/") + validator.name + "/" + input.name).c_str(),
                [text, check](benchmark::State& state) { CheckText(state, *text, check); });
        }
    }
}

}  // namespace
}  // namespace vocabra

// Benchmarks are registered at run time here, which must happen before RunSpecifiedBenchmarks.
// Initialize comes first to take the library's own flags out of the arguments.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vocabra::RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
