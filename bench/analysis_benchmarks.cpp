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

namespace vocabra {
namespace {

// The corpus ten times over; empty when it is missing.
const std::string& CorpusTimesTen() {
    static const std::string text = [] {
        // A worktree beside the project sees the corpus elsewhere.
        const char* path = std::getenv("VOCABRA_CORPUS");
        std::string once;
        try {
            once = ReadWholeFile(path != nullptr ? path : VOCABRA_CORPUS_PATH);
        } catch (const FileError&) {
            return std::string();
        }
        std::string ten;
        ten.reserve(once.size() * 10);
        for (int i = 0; i < 10; ++i) ten += once;
        return ten;
    }();
    return text;
}

// One text, a fixed stop list, nothing happening between slices.
class StopListHost : public ListingHost {
public:
    StopListHost(std::string_view text, std::vector<std::string> stopList)
        : text_(text), stopList_(std::move(stopList)) {}
    ResultGrid grid;

    bool AllWordsSelected() override { return true; }
    bool SeekListSelected() override { return false; }
    bool IgnoreNumbers() override { return false; }
    ListingFilters Filters() override { return {}; }
    std::vector<std::string> SeekList() override { return {}; }
    bool LeaveOutStopWords() override { return !stopList_.empty(); }
    std::vector<std::string> StopList() override { return stopList_; }
    std::string_view Text() override { return text_; }
    bool TextChanged() override { return false; }
    void ShowMessage(std::string_view) override {}
    void BeginProgress(std::size_t) override {}
    void AdvanceProgress(std::size_t) override {}
    void EndProgress() override {}
    void ProcessEvents() override {}
    bool TerminationRequested() override { return false; }
    bool CancelRequested() override { return false; }
    void ClearCancel() override {}
    void UpdateGrid(const std::function<void(ResultGrid&)>& edit) override { edit(grid); }
    void SetStatus(std::string_view) override {}

private:
    std::string_view text_;
    std::vector<std::string> stopList_;
};

const ResultGrid& CorpusListing() {
    static const ResultGrid grid = [] {
        StopListHost host(CorpusTimesTen(), {});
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
    const std::string& text = CorpusTimesTen();
    if (text.empty()) {
        state.SkipWithError("the corpus is missing");
        return;
    }
    const std::vector<std::string> stopList = MostFrequentWords(static_cast<std::size_t>(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state) {
        StopListHost host(text, stopList);
        ListingRun(host).Run();
        rows = host.grid.RowCount() - 1;
        benchmark::DoNotOptimize(host.grid);
    }
    state.counters["stop words"] = static_cast<double>(stopList.size());
    state.counters["rows"] = static_cast<double>(rows);
}

// Everything the statistics window computes after a listing, charts aside.
void BM_StatisticsOfCorpusX10Listing(benchmark::State& state) {
    if (CorpusTimesTen().empty()) {
        state.SkipWithError("the corpus is missing");
        return;
    }
    const ResultGrid& grid = CorpusListing();
    for (auto _ : state) {
        const std::vector<RankedWord> words = ListedWords(grid);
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
