// The grid sorts on large grids, the step-by-step sorts against the fast ones
// on a real listing, and a whole listing of the corpus.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "collation.h"
#include "file_io.h"
#include "grid_sort.h"
#include "listing_host.h"
#include "listing_run.h"
#include "bench_support.h"
#include "reference_sorts.h"
#include "result_grid.h"
#include "word_extraction.h"

namespace vocabra {
namespace {

// Stands in for the corpus: a Zipf-like draw from 32,000 made-up words.
std::string GeneratedText() {
    // The fixed seed makes repeated runs of the same build draw the same words, so their timings
    // can be compared.
    std::mt19937 random(42);
    static const char* const kSyllables[] = {"ba", "ke", "lo", "mi", "nu", "ra", "se",
                                             "ti", "vo", "wu", "an", "er", "is", "on"};
    std::vector<std::string> vocabulary;
    for (int i = 0; i < 32000; ++i) {
        std::string word;
        // Writes i in base 14, lowest digit first, one syllable per digit: 15 gives "keke" and 14
        // gives "bake". The empty test lets 0 still yield "ba". As every syllable has two letters,
        // different numbers give different words.
        for (int n = i; word.empty() || n > 0; n /= 14) word += kSyllables[n % 14];
        // Multiples of 7 have 0 or 7 as their lowest digit, so the capitalised words start with
        // "Ba" or "Ti".
        if (i % 7 == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
        vocabulary.push_back(word);
    }
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::string text;
    for (int i = 0; i < 820000; ++i) {
        const double u = unit(random);
        // Cubing u favours low indexes: u = 0.5 picks word 4000, so half of the draws come from
        // the first eighth of the vocabulary. u stays below 1, which keeps the index under 32,000.
        text += vocabulary[static_cast<std::size_t>(32000 * u * u * u)];
        // Words 11, 23, 35 and so on end a sentence and a line, the rest are followed by a space.
        text += i % 12 == 11 ? ".\r\n" : " ";
    }
    return text;
}

const std::string& CorpusText() {
    // Loaded once, on the first call. Being static, the text outlives the views that the callers
    // take into it.
    static const std::string text = [] {
        try {
            return ReadWholeFile(VOCABRA_CORPUS_PATH);
        } catch (const FileError&) {
            std::fprintf(stderr, "%s is missing: generated words stand in\n", VOCABRA_CORPUS_PATH);
            return GeneratedText();
        }
    }();
    return text;
}

// The text up to the end of its `count`-th word.
std::string_view FirstWords(std::string_view text, std::size_t count) {
    // The scanner finds the cut, so the piece ends where word number `count` ends. The result is a
    // view into `text`, which must outlive it.
    WordScanner scanner(text, WordDelimiters());
    scanner.Skip(count);
    return text.substr(0, scanner.Offset());
}

// 200,000 rows: the corpus's words in text order (so common words repeat
// thousands of times), counts drawn with many duplicates, ranks shuffled.
const ResultGrid& LargeGrid() {
    // Built on the first call. The benchmarks pass it as an argument to SortCopies, so the
    // building is over before the timed loop starts.
    static const ResultGrid grid = [] {
        constexpr std::size_t kRows = 200000;
        std::mt19937 random(2024);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::vector<std::size_t> ranks(kRows);
        // Ranks 1 to 200,000 each occur exactly once, so a sort on that column meets no ties.
        std::iota(ranks.begin(), ranks.end(), std::size_t{1});
        std::shuffle(ranks.begin(), ranks.end(), random);

        // Row 0 holds the headings, hence one row more than there are words.
        ResultGrid result(kRows + 1);
        result.SetRow(0, {"Word", "Frequency", "Rank"});
        WordScanner scanner(CorpusText(), WordDelimiters());
        for (std::size_t r = 1; r <= kRows; ++r) {
            std::string_view word = scanner.Next();
            // An empty word means the text has run out. Scanning starts again from the top, so a
            // corpus shorter than 200,000 words still fills the grid.
            if (word.empty()) {
                scanner = WordScanner(CorpusText(), WordDelimiters());
                word = scanner.Next();
            }
            const double u = unit(random);
            result.SetRow(r, {std::string(word),
                              std::to_string(1 + static_cast<int>(1000 * u * u * u * u)),
                              std::to_string(ranks[r - 1])});
        }
        return result;
    }();
    return grid;
}

// The grid a listing leaves: one row per distinct word, ranked.
ResultGrid ListingOf(std::string_view text) {
    // The run leaves its rows in the host, which is local, so the grid is returned as a copy of
    // its own.
    bench::QuietHost host(text);
    ListingRun(host).Run();
    return host.grid;
}

// The longest text the program could once list: 65,535 words.
const ResultGrid& ListingGrid() {
    static const ResultGrid grid = ListingOf(FirstWords(CorpusText(), 65535));
    return grid;
}

// The whole corpus, four times the rows.
const ResultGrid& CorpusListingGrid() {
    static const ResultGrid grid = ListingOf(CorpusText());
    return grid;
}

// One collator, created at the first call, serves both the fast and the reference alphabetical
// sorts, so they compare words by the same rules.
const TextCollator& Collator() {
    static const TextCollator collator;
    return collator;
}

// Each iteration sorts a fresh copy of `source`. Sorting one grid again and again would measure
// input already in order from the second round on. Copying happens while the clock is stopped, and
// `source` stays unchanged for the other benchmarks that share it.
template <typename Sort>
void SortCopies(benchmark::State& state, const ResultGrid& source, Sort sort) {
    for (auto _ : state) {
        state.PauseTiming();
        ResultGrid grid = source;
        state.ResumeTiming();
        sort(grid);
        benchmark::DoNotOptimize(grid);
        // Without this the full grid would be destroyed at the end of the loop body, with the
        // clock running.
        state.PauseTiming();
        grid = ResultGrid(0);  // the copy is freed outside the timing
        state.ResumeTiming();
    }
    // The heading row is not counted.
    state.counters["rows"] = static_cast<double>(source.RowCount() - 1);
}

void BM_SortGridAlpha_200k(benchmark::State& state) {
    SortCopies(state, LargeGrid(), [](ResultGrid& g) { SortGridAlpha(g, 0, Collator()); });
}
// At most 1000 different counts over 200,000 rows means an average of at least 200 rows per value,
// so this one is dominated by ties.
void BM_SortGridNumeric_200k_Counts(benchmark::State& state) {
    SortCopies(state, LargeGrid(), [](ResultGrid& g) { SortGridNumeric(g, 1); });
}
void BM_SortGridNumeric_200k_Ranks(benchmark::State& state) {
    SortCopies(state, LargeGrid(), [](ResultGrid& g) { SortGridNumeric(g, 2); });
}

// On the listing of a 65,535-word text, as a user would press the buttons:
// "Sort (a - z)" and "Sort ^" over Frequency right after the listing.
void BM_Listing65535_SortGridAlpha(benchmark::State& state) {
    SortCopies(state, ListingGrid(), [](ResultGrid& g) { SortGridAlpha(g, 0, Collator()); });
}
// Same grid, column and collator as the benchmark above, so the two times differ by the sorting
// method.
void BM_Listing65535_ReferenceSortGridAlpha(benchmark::State& state) {
    SortCopies(state, ListingGrid(),
               [](ResultGrid& g) { reference::SortGridAlpha(g, 0, Collator()); });
}
void BM_Listing65535_SortGridNumeric(benchmark::State& state) {
    SortCopies(state, ListingGrid(), [](ResultGrid& g) { SortGridNumeric(g, 1); });
}
void BM_Listing65535_ReferenceSortGridNumeric(benchmark::State& state) {
    SortCopies(state, ListingGrid(), [](ResultGrid& g) { reference::SortGridNumeric(g, 1); });
}

void BM_ListingCorpus_SortGridAlpha(benchmark::State& state) {
    SortCopies(state, CorpusListingGrid(), [](ResultGrid& g) { SortGridAlpha(g, 0, Collator()); });
}
void BM_ListingCorpus_ReferenceSortGridAlpha(benchmark::State& state) {
    SortCopies(state, CorpusListingGrid(),
               [](ResultGrid& g) { reference::SortGridAlpha(g, 0, Collator()); });
}
void BM_ListingCorpus_SortGridNumeric(benchmark::State& state) {
    SortCopies(state, CorpusListingGrid(), [](ResultGrid& g) { SortGridNumeric(g, 1); });
}
void BM_ListingCorpus_ReferenceSortGridNumeric(benchmark::State& state) {
    SortCopies(state, CorpusListingGrid(), [](ResultGrid& g) { reference::SortGridNumeric(g, 1); });
}

// "List!" over the whole corpus, grid filled and ranked.
void BM_ListingRun_Corpus(benchmark::State& state) {
    const std::string& text = CorpusText();
    std::size_t rows = 0;
    for (auto _ : state) {
        bench::QuietHost host(text);
        ListingRun(host).Run();
        rows = host.grid.RowCount() - 1;
        benchmark::DoNotOptimize(host.grid);
    }
    // The total over all iterations is passed, and the library divides it by the elapsed time.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    // Counted after the loop, so it adds nothing to the time.
    state.counters["words"] = static_cast<double>(CountSpaceSeparatedWords(text));
    state.counters["rows"] = static_cast<double>(rows);
}

// A minimum of two seconds makes the library repeat the sort until the average settles.
BENCHMARK(BM_SortGridAlpha_200k)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortGridNumeric_200k_Counts)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortGridNumeric_200k_Ranks)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Listing65535_SortGridAlpha)->Unit(benchmark::kMillisecond);
// The reference sorts run exactly once, so their figure is a single sample, not an average.
BENCHMARK(BM_Listing65535_ReferenceSortGridAlpha)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Listing65535_SortGridNumeric)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listing65535_ReferenceSortGridNumeric)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListingCorpus_SortGridAlpha)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingCorpus_ReferenceSortGridAlpha)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListingCorpus_SortGridNumeric)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingCorpus_ReferenceSortGridNumeric)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListingRun_Corpus)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace vocabra

// Expands to main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
