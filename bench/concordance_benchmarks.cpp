// The concordance and the n-gram listing on the corpus repeated ten times
// (about 43 MB): how soon the hits of "the" can be shown and what they
// cost in memory, and bigrams against the single-word listing of the same
// text; the hits, their sort and the bigrams also under the Unicode rule. Skipped when the corpus is missing; VOCABRA_CORPUS names another
// copy of it (a worktree does not sit beside the shared folder).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

#include "collation.h"
#include "concordance.h"
#include "file_io.h"
#include "listing_host.h"
#include "listing_run.h"
#include "ngram_listing.h"
#include "word_filter.h"
#include "bench_support.h"

namespace vocabra {
namespace {

bool SkipWithoutCorpus(benchmark::State& state) {
    if (!bench::CorpusTimesTen().empty()) return false;
    state.SkipWithError("the corpus is missing: " VOCABRA_CORPUS_PATH);
    return true;
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Building the hits and cutting the contexts of the first screenful.
void BM_Concordance_The_CorpusX10(benchmark::State& state) {
    if (SkipWithoutCorpus(state)) return;
    std::size_t hits = 0;
    std::size_t heapPerHit = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        const Concordance concordance(bench::CorpusTimesTen(), "the", WordSplitter());
        heapPerHit = (HeapInUse() - before) / std::max<std::size_t>(concordance.Size(), 1);
        for (std::size_t i = 0; i < 40 && i < concordance.Size(); ++i) {
            benchmark::DoNotOptimize(concordance.Left(i));
            benchmark::DoNotOptimize(concordance.Right(i));
        }
        hits = concordance.Size();
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["heap_bytes_per_hit"] = static_cast<double>(heapPerHit);
}

// Sorting by 1R; the peak of the heap while sorting is what counts here.
void BM_Concordance_The_Sort1R_CorpusX10(benchmark::State& state) {
    if (SkipWithoutCorpus(state)) return;
    const TextCollator collator;
    for (auto _ : state) {
        state.PauseTiming();
        Concordance concordance(bench::CorpusTimesTen(), "the", WordSplitter());
        state.ResumeTiming();
        concordance.Sort(KwicSort::Right1, collator);
        benchmark::DoNotOptimize(concordance.Hit(0));
    }
}

// The baseline for the bigrams: "List!" on the same text.
void BM_ListWords_CorpusX10(benchmark::State& state) {
    if (SkipWithoutCorpus(state)) return;
    for (auto _ : state) {
        bench::QuietHost host(bench::CorpusTimesTen());
        ListingRun(host, std::chrono::hours(1)).Run();
        benchmark::DoNotOptimize(host.grid.RowCount());
    }
}

void BM_ListNGrams_CorpusX10(benchmark::State& state) {
    if (SkipWithoutCorpus(state)) return;
    const TextCollator collator;
    const WordFilter filter{ListingFilters{}};
    std::size_t rows = 0;
    for (auto _ : state) {
        const ResultGrid grid = ListNGrams(
            bench::CorpusTimesTen(), static_cast<std::size_t>(state.range(0)), WordSplitter(),
            [&](std::string_view word) { return filter.Passes(word); }, collator,
            static_cast<unsigned>(state.range(1)));
        rows = grid.RowCount() - 1;
    }
    state.counters["ngrams"] = static_cast<double>(rows);
}

// The same under the Unicode rule: ICU's word boundaries and its folding.
void BM_Concordance_The_Unicode_CorpusX10(benchmark::State& state) {
    if (SkipWithoutCorpus(state)) return;
    const WordSplitter rule(false, WordRule::Unicode);
    for (auto _ : state) {
        const Concordance concordance(bench::CorpusTimesTen(), "the", rule);
        benchmark::DoNotOptimize(concordance.Size());
    }
}

void BM_Concordance_The_Unicode_Sort1R_CorpusX10(benchmark::State& state) {
    if (SkipWithoutCorpus(state)) return;
    const TextCollator collator;
    const WordSplitter rule(false, WordRule::Unicode);
    for (auto _ : state) {
        state.PauseTiming();
        Concordance concordance(bench::CorpusTimesTen(), "the", rule);
        state.ResumeTiming();
        concordance.Sort(KwicSort::Right1, collator);
        benchmark::DoNotOptimize(concordance.Hit(0));
    }
}

void BM_ListNGrams_Unicode_CorpusX10(benchmark::State& state) {
    if (SkipWithoutCorpus(state)) return;
    const TextCollator collator;
    const ListedWordTest listed = PreferencesTest(ListingFilters{}, {}, WordRule::Unicode);
    std::size_t rows = 0;
    for (auto _ : state) {
        const ResultGrid grid = ListNGrams(bench::CorpusTimesTen(), static_cast<std::size_t>(state.range(0)),
                                           WordSplitter(false, WordRule::Unicode), listed, collator);
        rows = grid.RowCount() - 1;
    }
    state.counters["ngrams"] = static_cast<double>(rows);
}

BENCHMARK(BM_Concordance_The_CorpusX10)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Concordance_The_Sort1R_CorpusX10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWords_CorpusX10)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ListNGrams_CorpusX10)
    ->ArgNames({"n", "threads"})
    ->Args({2, 1})
    ->Args({2, 2})
    ->Args({3, 1})
    ->Args({3, 2})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK(BM_Concordance_The_Unicode_CorpusX10)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Concordance_The_Unicode_Sort1R_CorpusX10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListNGrams_Unicode_CorpusX10)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace vocabra

BENCHMARK_MAIN();
