// What the stop list costs a listing of the corpus repeated ten times
// (none, or its 500 most frequent words), and what the figures of that
// listing cost once it is done.
//
//   [VOCABRA_CORPUS=path/to/kjvbible.txt] build/dev/bench/analysis_benchmarks
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"
#include "listed_words.h"
#include "listing_host.h"
#include "listing_run.h"
#include "rank_frequency.h"
#include "result_grid.h"
#include "text_statistics.h"
#include "bench_support.h"

namespace vocabra {
namespace {

const ResultGrid& CorpusListing() {
    static const ResultGrid grid = [] {
        bench::QuietHost host(bench::CorpusTimesTen(), {});
        ListingRun(host).Run();
        return host.grid;
    }();
    return grid;
}

// The most frequent words are the ones a stop list leaves out in practice,
// and the ones met most often.
std::vector<std::string> MostFrequentWords(std::size_t count) {
    std::vector<std::string> words;
    for (const RankedWord& w : ListedWords(CorpusListing())) {
        if (words.size() == count) break;
        words.push_back(w.word);
    }
    return words;
}

void BM_ListCorpusX10(benchmark::State& state) {
    const std::string& text = bench::CorpusTimesTen();
    if (text.empty()) {
        state.SkipWithError("the corpus is missing");
        return;
    }
    const std::vector<std::string> stopList = MostFrequentWords(static_cast<std::size_t>(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state) {
        bench::QuietHost host(text, stopList);
        ListingRun(host).Run();
        rows = host.grid.RowCount() - 1;
        benchmark::DoNotOptimize(host.grid);
    }
    state.counters["stop words"] = static_cast<double>(stopList.size());
    state.counters["rows"] = static_cast<double>(rows);
}

// Everything the statistics window computes after a listing, charts aside.
void BM_StatisticsOfCorpusX10Listing(benchmark::State& state) {
    if (bench::CorpusTimesTen().empty()) {
        state.SkipWithError("the corpus is missing");
        return;
    }
    const ResultGrid& grid = CorpusListing();
    for (auto _ : state) {
        const RankedWords words = ListedWords(grid);
        const TextStatistics statistics = ComputeTextStatistics(words);
        const std::vector<RankFrequencyPoint> curve = RankFrequencyCurve(words);
        benchmark::DoNotOptimize(statistics);
        benchmark::DoNotOptimize(curve);
    }
    state.counters["rows"] = static_cast<double>(grid.RowCount() - 1);
}

BENCHMARK(BM_ListCorpusX10)->ArgName("stop")->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOfCorpusX10Listing)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vocabra

BENCHMARK_MAIN();
