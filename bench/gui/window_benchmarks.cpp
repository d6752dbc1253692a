// Times the real main window, offscreen: opening large texts of long and
// short lines, listing the corpus (with the longest gap between two
// event-loop turns) and listing it again over a full grid, saving or
// copying a 500,000-row grid, and the Concordance and N-grams windows on
// the corpus x10. With --accessibility, under a display and an
// accessibility bus: listing over a full grid with accessibility off and on.
//
//   vocabra_window_benchmarks [--accessibility] CORPUS
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QLineEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <malloc.h>
#include <sys/resource.h>
#include <vector>

#include "allocation.h"
#include "analysis/concordance_window.h"
#include "analysis/ngram_window.h"
#include "benchmark_dialogs.h"
#include "main_window.h"

namespace {

// The most the process has held in memory so far (resident set), in MiB.
long peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

template <typename T>
T* control(QWidget& window, const char* name)
{
    return window.findChild<T*>(QLatin1String(name));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

void timeOpening(const QString& what, const QString& path)
{
    std::vector<double> seconds;
    for (int run = 0; run < 3; ++run) {
        BenchmarkDialogs dialogs;
        TForm1 window(dialogs);
        window.show();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        window.openTextFile(path);
        QApplication::processEvents();  // the memo is drawn once
        seconds.push_back(timer.nsecsElapsed() / 1e9);
    }
    out() << "open " << what << " (" << QFileInfo(path).size() / 1000000.0
          << " MB) into the memo: median " << median(seconds)
          << " s of 3; peak memory of the process so far " << peakMemoryMiB() << " MiB\n";
}

// Texts whose lines look different: a long unbreakable word, a book on one
// line, a book with its lines ten times over. Smallest first, so each peak
// memory figure is as much its own as it can be.
void benchmarkOpening(const QString& corpus, const QString& folder)
{
    const QByteArray book = readAll(corpus);

    const QString word = folder + QStringLiteral("/one-word.txt");
    {
        QByteArray letters(2000000, 'a');
        for (qsizetype i = 0; i < letters.size(); ++i)
            letters[i] = static_cast<char>('a' + i % 26);
        writeFile(word, letters);
    }
    timeOpening(QStringLiteral("one unbreakable word"), word);

    const QString line = folder + QStringLiteral("/one-line.txt");
    {
        QByteArray words = book + ' ' + book + ' ' + book;
        words.replace('\n', ' ');
        writeFile(line, words);
    }
    timeOpening(QStringLiteral("the corpus three times on one line"), line);

    const QString big = folder + QStringLiteral("/corpus-x10.txt");
    writeFile(big, book.repeated(10));
    timeOpening(QStringLiteral("the corpus ten times, with its lines"), big);

    // Opening and listing the largest text: the peak a user meets.
    BenchmarkDialogs dialogs;
    TForm1 window(dialogs);
    window.show();
    window.openTextFile(big);
    QApplication::processEvents();
    control<QPushButton>(window, "Button5")->click();
    const double fileMiB = QFileInfo(big).size() / 1048576.0;
    out() << "after List! on the corpus ten times: peak memory of the process so far " << peakMemoryMiB()
          << " MiB, " << peakMemoryMiB() / fileMiB << "x the file\n";

    // An edit makes List! read the whole text out of the memo again.
    auto* memo = control<QPlainTextEdit>(window, "Memo1");
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" amen"));
    QElapsedTimer timer;
    timer.start();
    control<QPushButton>(window, "Button5")->click();
    out() << "List! on the corpus ten times after an edit: " << timer.nsecsElapsed() / 1e9
          << " s; peak memory of the process so far " << peakMemoryMiB() << " MiB, "
          << peakMemoryMiB() / fileMiB << "x the file\n";
}

// Pasting a large text with its lines, as a user may instead of opening
// it, and List! on what the paste put in.
void benchmarkPasting(const QString& corpus)
{
    const QString text = QString::fromUtf8(readAll(corpus).repeated(10));
    QGuiApplication::clipboard()->setText(text);
    BenchmarkDialogs dialogs;
    TForm1 window(dialogs);
    window.show();
    QApplication::processEvents();
    auto* memo = control<QPlainTextEdit>(window, "Memo1");
    memo->setFocus();
    memo->selectAll();
    QElapsedTimer timer;
    timer.start();
    memo->paste();
    QApplication::processEvents();  // the memo is drawn once
    const double pasting = timer.nsecsElapsed() / 1e9;
    timer.restart();
    control<QPushButton>(window, "Button5")->click();
    out() << "paste the corpus ten times (" << text.size() / 1000000.0 << " million characters) into the memo: "
          << pasting << " s; List! on it " << timer.nsecsElapsed() / 1e9 << " s\n";
    QGuiApplication::clipboard()->clear();
}

// A main window with a text file opened into its memo and drawn once.
struct OpenedWindow {
    explicit OpenedWindow(const QString& path)
        : window(dialogs)
    {
        window.show();
        window.openTextFile(path);
        QApplication::processEvents();
    }

    BenchmarkDialogs dialogs;
    TForm1 window;
};

void benchmarkListing(const QString& corpus)
{
    std::vector<double> seconds;
    std::vector<double> gaps;
    for (int run = 0; run < 3; ++run) {
        OpenedWindow opened(corpus);
        TForm1& window = opened.window;

        // A zero timer fires at every turn of the event loop, which is what
        // a user's clicks and the repaints wait for.
        QElapsedTimer clock;
        qint64 lastTurn = -1;
        qint64 longestGap = 0;
        QTimer turns;
        QObject::connect(&turns, &QTimer::timeout, &window, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (lastTurn >= 0)
                longestGap = std::max(longestGap, now - lastTurn);
            lastTurn = now;
        });
        turns.start(0);
        clock.start();
        control<QPushButton>(window, "Button5")->click();
        const double elapsed = clock.nsecsElapsed() / 1e9;
        turns.stop();
        // The stretch from the last turn to the end: sorting and filling the grid.
        longestGap = std::max(longestGap, clock.nsecsElapsed() - lastTurn);
        seconds.push_back(elapsed);
        gaps.push_back(longestGap / 1e6);
        if (run == 0) {
            const auto& grid = window.resultGrid();
            const auto text = [&](int column) {
                const std::string_view cell = grid.Cell(column, 1);
                return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
            };
            out() << "listed " << grid.RowCount() - 1 << " words; first: " << text(0) << ' '
                  << text(1) << '\n';
        }
    }
    out() << "List! on the corpus until the grid is filled: median " << median(seconds)
          << " s of 3; longest gap between event-loop turns: median " << median(gaps) << " ms\n";
}

// The peak a user meets, in a process that does nothing else: the empty
// window, then the text opened, then listed.
void measureMemoryOf(const QString& path)
{
    const double fileMiB = QFileInfo(path).size() / 1048576.0;
    BenchmarkDialogs dialogs;
    TForm1 window(dialogs);
    window.show();
    QApplication::processEvents();
    const long empty = peakMemoryMiB();
    window.openTextFile(path);
    QApplication::processEvents();
    const long opened = peakMemoryMiB();
    control<QPushButton>(window, "Button5")->click();
    QApplication::processEvents();
    const long listed = peakMemoryMiB();
    out() << "peak memory in a process of its own: empty window " << empty << " MiB, after opening "
          << QFileInfo(path).fileName() << " " << opened << " MiB (" << opened / fileMiB
          << "x the file), after List! " << listed << " MiB (" << listed / fileMiB
          << "x the file; aim: at most 3x)\n";
}

// List! on one text, each time in a window that has just opened it. On
// millions of distinct words the grid of that many rows and the listing's
// arrays are what the time goes to.
void benchmarkListingOf(const QString& path)
{
    std::vector<double> seconds;
    for (int run = 0; run < 3; ++run) {
        OpenedWindow opened(path);
        TForm1& window = opened.window;
        QElapsedTimer timer;
        timer.start();
        control<QPushButton>(window, "Button5")->click();
        seconds.push_back(timer.nsecsElapsed() / 1e9);
        if (run == 0)
            out() << "listed " << window.resultGrid().RowCount() - 1 << " distinct words\n";
    }
    out() << "List! on " << QFileInfo(path).fileName() << " until the grid is filled: median "
          << median(seconds) << " s of 3\n";
}

// Reads every cell of the grid through its accessible table, as a screen
// reader that has walked the grid; each cell's interface is then cached.
int readGridAsAScreenReader(QTableView* view)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    if (!cells)
        return 0;
    int read = 0;
    for (int row = 0; row < cells->rowCount(); ++row) {
        for (int column = 0; column < cells->columnCount(); ++column) {
            if (QAccessibleInterface* cell = cells->cellAt(row, column))
                read += cell->text(QAccessible::Name).isNull() ? 0 : 1;
        }
    }
    return read;
}

// List! again while the grid holds the corpus's words, as a user lists a
// changed text. With accessibility active, a screen reader has read the
// whole grid before each press.
void benchmarkListingOverAFullGrid(const QString& corpus, bool accessible)
{
    QAccessible::setActive(accessible);
    std::vector<double> seconds;
    std::vector<double> gaps;
    int cellsRead = 0;
    {
        BenchmarkDialogs dialogs;
        TForm1 window(dialogs);
        window.show();
        window.openTextFile(corpus);
        auto* list = control<QPushButton>(window, "Button5");
        auto* view = control<QTableView>(window, "StringGrid1");
        list->click();
        QApplication::processEvents();
        for (int run = 0; run < 3; ++run) {
            // Look at the grid as a user would between two listings.
            view->setFocus();
            view->setCurrentIndex(view->model()->index(100, 1));
            view->selectAll();
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
            if (accessible)
                cellsRead = readGridAsAScreenReader(view);
            QApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            // As a mouse press does, the button takes the focus first.
            list->setFocus(Qt::MouseFocusReason);
            list->click();
            QApplication::processEvents();
            seconds.push_back(timer.nsecsElapsed() / 1e9);
            // What the press leaves behind (questions from assistive
            // technology among it) shows as a long turn of the event loop
            // in the half second after it.
            qint64 longest = 0;
            QElapsedTimer after;
            after.start();
            while (after.elapsed() < 500) {
                const qint64 start = after.nsecsElapsed();
                QApplication::processEvents(QEventLoop::AllEvents);
                longest = std::max(longest, after.nsecsElapsed() - start);
            }
            gaps.push_back(longest / 1e6);
        }
    }
    QAccessible::setActive(false);
    out() << "List! on the corpus over a grid of its 12,924 words, accessibility "
          << (accessible ? "active, every cell read before" : "off") << ": median "
          << median(seconds) << " s of 3";
    if (accessible)
        out() << " (" << cellsRead << " cells read)";
    out() << "; longest event-loop turn after it: median " << median(gaps) << " ms\n";
}

// Registers with the accessibility bus for the events a screen reader
// listens to, so that Qt's bridge sends them all.
bool listenAsAScreenReader()
{
    QDBusInterface launcher(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                            QStringLiteral("org.a11y.Bus"), QDBusConnection::sessionBus());
    const QDBusReply<QString> address = launcher.call(QStringLiteral("GetAddress"));
    if (!address.isValid())
        return false;
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("listener"));
    QDBusInterface registry(QStringLiteral("org.a11y.atspi.Registry"),
                            QStringLiteral("/org/a11y/atspi/registry"),
                            QStringLiteral("org.a11y.atspi.Registry"), bus);
    bool registered = bus.isConnected();
    for (const char* events : {"object:", "window:", "focus:"}) {
        const QDBusMessage reply = registry.call(QStringLiteral("RegisterEvent"), QString::fromLatin1(events));
        registered = registered && reply.type() != QDBusMessage::ErrorMessage;
    }
    return registered;
}

// The accessibility figures need Qt's AT-SPI bridge: a display and an
// accessibility bus (scripts/benchmark-window.sh provides both).
void benchmarkAccessibility(const QString& corpus)
{
    QElapsedTimer waited;
    waited.start();
    // The bridge comes up once it has reached the accessibility bus.
    while (!QAccessible::isActive() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!QAccessible::isActive()) {
        out() << "accessibility benchmarks: skipped, no accessibility bridge came up\n";
        return;
    }
    out() << "accessibility bridge up; listening as a screen reader: "
          << (listenAsAScreenReader() ? "yes" : "no") << '\n';
    benchmarkListingOverAFullGrid(corpus, false);
    benchmarkListingOverAFullGrid(corpus, true);
}

void benchmarkExports(const QString& folder)
{
    BenchmarkDialogs dialogs;
    TForm1 window(dialogs);
    window.show();
    QString text;
    text.reserve(500000 * 8);
    for (int i = 0; i < 500000; ++i) {
        text += QStringLiteral("w");
        text += QString::number(i);
        text += QLatin1Char(' ');
    }
    control<QPlainTextEdit>(window, "Memo1")->setPlainText(text);
    control<QPushButton>(window, "Button5")->click();
    out() << "grid rows: " << window.resultGrid().RowCount() << '\n';

    {
        auto* view = control<QTableView>(window, "StringGrid1");
        QApplication::processEvents();
        std::vector<double> seconds;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            timer.start();
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() * (run + 1) / 6);
            view->viewport()->repaint();
            seconds.push_back(timer.nsecsElapsed() / 1e9);
        }
        out() << "scroll and repaint the 500,000-row grid: median " << median(seconds) << " s of 5\n";
    }

    const auto time = [&](const char* what, const char* button, const QString& path) {
        std::vector<double> seconds;
        for (int run = 0; run < 5; ++run) {
            dialogs.savePath = path;
            QElapsedTimer timer;
            timer.start();
            control<QPushButton>(window, button)->click();
            seconds.push_back(timer.nsecsElapsed() / 1e9);
        }
        out() << what << ": median " << median(seconds) << " s of 5\n";
    };
    time("Save as text, 500,000 rows", "Button4", folder + QStringLiteral("/results.txt"));
    time("Save as csv, 500,000 rows", "BitBtn1", folder + QStringLiteral("/results.csv"));
    time("Copy to Clip, 500,000 rows", "Button19", QString());
}

// Expects the corpus x10 that benchmarkOpening wrote into `folder`.
void benchmarkAnalysisWindows(const QString& folder)
{
    BenchmarkDialogs dialogs;
    TForm1 window(dialogs);
    window.show();
    window.openTextFile(folder + QStringLiteral("/corpus-x10.txt"));
    QApplication::processEvents();

    std::vector<double> seconds;
    QString title;
    double heapPerHit = 0;
    // Heap in use, mapped blocks included; the window of the run before is
    // emptied first (an empty word), so each run measures one concordance.
    const auto heapInUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return static_cast<double>(info.uordblks + info.hblkhd);
    };
    for (int run = 0; run < 3; ++run) {
        window.findChild<QAction*>(QStringLiteral("MenuConcordance"))->trigger();
        auto* emptied = window.findChild<ConcordanceWindow*>();
        control<QLineEdit>(*emptied, "WordEdit")->clear();
        control<QPushButton>(*emptied, "FindButton")->click();
        const double heapBefore = heapInUse();
        QElapsedTimer timer;
        timer.start();
        auto* concordance = window.findChild<ConcordanceWindow*>();
        control<QLineEdit>(*concordance, "WordEdit")->setText(QStringLiteral("the"));
        control<QPushButton>(*concordance, "FindButton")->click();
        QApplication::processEvents();  // the first rows are drawn
        seconds.push_back(timer.nsecsElapsed() / 1e9);
        title = concordance->windowTitle();
        const int hits = concordance->findChild<QTableView*>(QStringLiteral("HitTable"))->model()->rowCount();
        if (hits > 0)
            heapPerHit = (heapInUse() - heapBefore) / hits;
    }
    out() << title << " on the corpus x10, until shown: median " << median(seconds) << " s of 3; heap growth "
          << heapPerHit << " bytes per hit (aim: at most 64)\n";

    // The word listing and the bigrams of the same memo, alternated.
    std::vector<double> listing;
    std::vector<double> bigrams;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        control<QPushButton>(window, "Button5")->click();
        listing.push_back(timer.nsecsElapsed() / 1e9);
        timer.start();
        window.findChild<QAction*>(QStringLiteral("MenuNGrams"))->trigger();
        bigrams.push_back(timer.nsecsElapsed() / 1e9);
    }
    out() << "corpus x10: List! median " << median(listing) << " s, N-grams (N = 2) median "
          << median(bigrams) << " s of 3, " << median(bigrams) / median(listing) << "x\n";
}

// Repainting the grid when it shows a word of 2 MB among short ones, as a
// file holding an encoded picture gives: every scroll or click repaints.
void benchmarkRepaintingALongWord(const QString& folder)
{
    const QString path = folder + QStringLiteral("/long-word.txt");
    writeFile(path, "short words " + QByteArray(2000000, 'x') + " and more short words\n");
    BenchmarkDialogs dialogs;
    TForm1 window(dialogs);
    window.show();
    window.openTextFile(path);
    control<QPushButton>(window, "Button5")->click();
    QApplication::processEvents();
    auto* grid = control<QTableView>(window, "StringGrid1");
    std::vector<double> seconds;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        grid->viewport()->repaint();
        seconds.push_back(timer.nsecsElapsed() / 1e9);
    }
    out() << "repaint the grid holding a 2 MB word: median " << median(seconds) << " s of 5\n";
}

} // namespace

int main(int argc, char* argv[])
{
    // Memory is measured as the program hands it back.
    vocabra::ReturnLargeBlocksWhenFreed();
    QApplication application(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--memory") {
        measureMemoryOf(QString::fromLocal8Bit(argv[2]));
        out().flush();
        return 0;
    }
    if (argc == 3 && QByteArray(argv[1]) == "--list") {
        benchmarkListingOf(QString::fromLocal8Bit(argv[2]));
        out().flush();
        return 0;
    }
    const bool accessibility = argc == 3 && QByteArray(argv[1]) == "--accessibility";
    const QString corpus = QString::fromLocal8Bit(argv[argc - 1]);
    if (argc != 2 + (accessibility ? 1 : 0) || !QFileInfo::exists(corpus)) {
        out() << "window benchmarks: skipped, the corpus is missing\n";
        return 0;
    }
    if (accessibility) {
        benchmarkAccessibility(corpus);
        out().flush();
        return 0;
    }
    QTemporaryDir folder;
    // Opening first, so its peak memory is its own.
    benchmarkOpening(corpus, folder.path());
    benchmarkPasting(corpus);
    benchmarkAnalysisWindows(folder.path());
    benchmarkListing(corpus);
    benchmarkListingOverAFullGrid(corpus, false);
    benchmarkExports(folder.path());
    benchmarkRepaintingALongWord(folder.path());
    out().flush();
    return 0;
}
