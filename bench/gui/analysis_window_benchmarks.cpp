// Times what the statistics window adds to a listing of the corpus repeated
// ten times, offscreen: the figures, both charts and their repaint, and
// "List!" with the window shown against "List!" without it.
//
//   vocabra_analysis_window_benchmarks CORPUS
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <vector>

#include "analysis/last_listing.h"
#include "analysis/statistics_window.h"
#include "benchmark_dialogs.h"
#include "listed_words.h"
#include "main_window.h"

namespace {

// CPU time of this thread: on a busy machine the wall clock also counts
// the other processes' turns.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// "List!" until the grid is filled, with or without the statistics window shown.
double timeListing(const QString& text, bool statisticsShown)
{
    BenchmarkDialogs dialogs;
    TForm1 window(dialogs);
    window.show();
    window.openTextFile(text);
    if (statisticsShown)
        window.findChild<QAction*>(QStringLiteral("MenuStatistics"))->trigger();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    window.findChild<QPushButton*>(QStringLiteral("Button5"))->click();
    QApplication::processEvents();  // the charts are drawn
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2 || !QFileInfo::exists(QString::fromLocal8Bit(argv[1]))) {
        out() << "analysis window benchmarks: skipped, the corpus is missing\n";
        return 0;
    }
    QTemporaryDir folder;
    const QString big = folder.path() + QStringLiteral("/corpus-x10.txt");
    {
        QFile source(QString::fromLocal8Bit(argv[1]));
        source.open(QIODevice::ReadOnly);
        const QByteArray bytes = source.readAll();
        QFile target(big);
        target.open(QIODevice::WriteOnly);
        for (int i = 0; i < 10; ++i)
            target.write(bytes);
    }

    // The grid of one listing of the text, to feed a window of our own.
    BenchmarkDialogs dialogs;
    TForm1 window(dialogs);
    window.openTextFile(big);
    window.findChild<QPushButton*>(QStringLiteral("Button5"))->click();
    const vocabra::ResultGrid& grid = window.resultGrid();

    LastListing listing;
    StatisticsWindow statistics(listing, dialogs);
    statistics.show();
    QApplication::processEvents();
    std::vector<double> milliseconds;
    std::vector<double> cpuMilliseconds;
    std::vector<double> paintOnly;
    std::vector<double> readOnly;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer part;
        part.start();
        const auto words = vocabra::ListedWords(grid);
        readOnly.push_back(part.nsecsElapsed() / 1e6);
        part.restart();
        statistics.repaint();
        paintOnly.push_back(part.nsecsElapsed() / 1e6);

        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadMilliseconds();
        // What follows every listing: the words read from the grid, the
        // figures and charts, and their repaint.
        listing.set(vocabra::ListedWords(grid));
        QApplication::processEvents();
        statistics.repaint();
        milliseconds.push_back(timer.nsecsElapsed() / 1e6);
        cpuMilliseconds.push_back(threadMilliseconds() - cpuStart);
    }
    out() << "statistics and charts after a listing of " << grid.RowCount() - 1
          << " words (corpus x10): median " << median(milliseconds) << " ms of 21, "
          << median(cpuMilliseconds) << " ms of CPU time (of which reading the grid "
          << median(readOnly) << " ms; a repaint alone " << median(paintOnly) << " ms)\n";

    std::vector<double> without;
    std::vector<double> with;
    for (int run = 0; run < 3; ++run) {
        without.push_back(timeListing(big, false));
        with.push_back(timeListing(big, true));
    }
    out() << "List! on the corpus x10: median " << median(without) << " s without the statistics window, "
          << median(with) << " s with it shown (3 runs each)\n";
    out().flush();
    return 0;
}
