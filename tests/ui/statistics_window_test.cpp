/*
 * Drives the statistics window as a user would: text goes into the main window's memo, a button
 * press lists its words, and the tests read the figures table, charts and axes back from the live
 * widgets. The fixture opens the window in its constructor, and its helpers look widgets up again
 * on each call, so they show the state after the latest listing. Nothing waits after the press, so
 * a listing must be finished when the click returns.
 */
#include <QAbstractItemModel>
#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>
#include <cmath>

#include "analysis/statistics_window.h"
#include "file_helpers.h"
#include "window_fixture.h"

namespace {

// The main window with its statistics window opened from the menu.
struct StatisticsFixture : WindowFixture {
    StatisticsWindow* window = nullptr;

    // The base class has built form1 by the time this body runs. A missing window ends the program
    // here, since the helpers use the pointer without a check.
    StatisticsFixture()
    {
        form1->findChild<QAction*>(QStringLiteral("MenuStatistics"))->trigger();
        window = form1->findChild<StatisticsWindow*>();
        if (!window)
            qFatal("no statistics window");
    }

    void list(const QString& text)
    {
        setMemoText(text);
        control<QPushButton>("Button5")->click();
    }

    // "name value" per row of the figures table.
    QStringList figures() const
    {
        const QAbstractItemModel* model = window->findChild<QTableView*>(QStringLiteral("FiguresTable"))->model();
        QStringList rows;
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->index(r, 0).data().toString() + ' ' + model->index(r, 1).data().toString();
        return rows;
    }

    QChart* chart(const char* name) const
    {
        return window->findChild<QChartView*>(QLatin1String(name))->chart();
    }
    QBarSeries* bars() const { return qobject_cast<QBarSeries*>(chart("BarChartView")->series().at(0)); }
    QList<qreal> barValues() const
    {
        QList<qreal> values;
        const QList<QBarSet*> sets = bars()->barSets();
        // An empty result means no bar set, a set without values, or more than one set. A chart
        // that kept the set of an earlier listing therefore fails any test that expects bars.
        if (sets.size() == 1)
            for (int i = 0; i < sets[0]->count(); ++i)
                values << sets[0]->at(i);
        return values;
    }
    // The count axis as "top/ticks"; its labels are whole numbers only if
    // every tick is.
    QString countAxis() const
    {
        // On an axis from 0 the step is the top divided by one less than the ticks: "60/4" means
        // 60 / 3 = 20. Without a value axis the result is an empty string, which matches no
        // expected text.
        for (QAbstractAxis* axis : bars()->attachedAxes()) {
            if (const auto* counts = qobject_cast<QValueAxis*>(axis))
                return QStringLiteral("%1/%2").arg(counts->max()).arg(counts->tickCount());
        }
        return {};
    }
    QStringList barWords() const
    {
        // Relies on the word axis being attached to the series before the count axis; in the other
        // order the cast gives null.
        return qobject_cast<QBarCategoryAxis*>(bars()->attachedAxes().at(0))->categories();
    }
    // Series 0 is the measured curve of count against rank, series 1 the fitted line, which stays
    // on the chart without points when there is no fit.
    QLineSeries* line(int index) const
    {
        return qobject_cast<QLineSeries*>(chart("RankFrequencyView")->series().at(index));
    }
};

// Word k of `words` occurs counts[k] times, the words interleaved.
QString textWithCounts(const QStringList& words, const QList<int>& counts)
{
    // The first count must be the largest, as it sets the number of rounds, and each word needs a
    // count. Counts 3, 2, 2, 1 for the words A, B, C, D give "A B C D A B C A".
    QStringList text;
    for (int round = 0; round < counts.front(); ++round)
        for (int k = 0; k < words.size(); ++k)
            if (round < counts[k])
                text << words[k];
    return text.join(QLatin1Char(' '));
}

} // namespace

class StatisticsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheFiguresAndChartsOfTheLastListing();
    void followsEveryListingWithTheTopTwentyAndTheFit();
    void longWordsAreShortenedOnTheChart();
    void hiddenWindowCatchesUpAndSortsDoNotCount();
    void copyPutsTheFiguresOnTheClipboard();
    void savePictureWritesPngOrSvg();
};

void StatisticsWindowTest::showsTheFiguresAndChartsOfTheLastListing()
{
    StatisticsFixture f;
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.window->windowModality(), Qt::NonModal);
    f.list(QStringLiteral("a bb a ccc a bb dddd"));

    // The counts are a 3, bb 2, ccc 1 and dddd 1, so the ratio is 4 / 7 = 0.5714 and the mean
    // length (3 + 4 + 3 + 4) / 7 = 2.00. No word reaches the 5 occurrences a rank needs for the
    // fit. The parentheses around the braced list keep its commas from splitting the macro's
    // arguments.
    QCOMPARE(f.figures(), (QStringList{"tokens 7", "types 4", "type/token ratio 0.5714", "hapax legomena 2",
                                       "dis legomena 1", "mean word length 2.00", "Zipf exponent n/a",
                                       "Zipf R-squared n/a"}));
    QCOMPARE(f.barValues(), (QList<qreal>{3, 2, 1, 1}));
    QCOMPARE(f.barWords(), (QStringList{"a", "bb", "dddd", "ccc"}));
    QCOMPARE(f.chart("BarChartView")->title(), QStringLiteral("The 4 most frequent words"));
    // What a screen reader says of the bars.
    auto* bars = f.window->findChild<QWidget*>(QStringLiteral("BarChartView"));
    QCOMPARE(bars->accessibleDescription(), QStringLiteral("a: 3, bb: 2, dddd: 1, ccc: 1"));
    QCOMPARE(f.line(0)->points(), (QList<QPointF>{{1, 3}, {2, 2}, {3, 1}, {4, 1}}));
    QVERIFY(f.line(1)->points().isEmpty());
    const QList<QAbstractAxis*> axes = f.line(0)->attachedAxes();
    QCOMPARE(axes.size(), 2);
    // A power law shows as a straight line only when both axes are logarithmic.
    for (QAbstractAxis* axis : axes)
        QVERIFY(qobject_cast<QLogValueAxis*>(axis));

    // A listing of no words empties it all.
    f.list(QStringLiteral("... ;;"));
    QCOMPARE(f.figures().first(), QStringLiteral("tokens 0"));
    QVERIFY(f.barValues().isEmpty());
    QVERIFY(f.barWords().isEmpty());
    // The view found before this listing is asked again, so a listing has to refill the view, not
    // replace it.
    QVERIFY(bars->accessibleDescription().isEmpty());
    QVERIFY(f.line(0)->points().isEmpty());
}

void StatisticsWindowTest::followsEveryListingWithTheTopTwentyAndTheFit()
{
    StatisticsFixture f;
    QStringList words;
    QList<int> counts;
    // Integer division gives 60, 30, 20, 15, 12, 10, 8, 7, 6, 6, 5, 5 and then 4 or less. The cut
    // after twenty bars falls between 60 / 20 = 3 and 60 / 21 = 2, so ties cannot change which
    // words get a bar.
    for (int k = 1; k <= 25; ++k) {
        words << QStringLiteral("w%1").arg(k, 2, 10, QLatin1Char('0'));
        counts << 60 / k;  // 60, 30, 20, ... 12 ranks of at least 5
    }
    f.list(textWithCounts(words, counts));

    QList<qreal> top;
    for (int k = 0; k < 20; ++k)
        top << counts[k];
    QCOMPARE(f.barValues(), top);
    QCOMPARE(f.chart("BarChartView")->title(), QStringLiteral("The 20 most frequent words"));
    QVERIFY(f.chart("RankFrequencyView")->legend()->markers(f.line(1)).front()->isVisible());
    QCOMPARE(f.countAxis(), QStringLiteral("60/4"));  // 0, 20, 40, 60
    // The order within a tie, such as the five words with 3 occurrences, is the grid's own, so the
    // expected words are taken from there. They start at row 1.
    const vocabra::ResultGrid& grid = f.form1->resultGrid();
    QStringList gridTop;
    for (std::size_t r = 1; r <= 20; ++r)
        gridTop << cellText(grid, 0, r);
    QCOMPARE(f.barWords(), gridTop);

    const auto& zipf = f.window->statistics().zipf;
    QVERIFY(zipf.has_value());
    QCOMPARE(zipf->ranks, std::size_t{12});
    // Counts of exactly 60 / k would give an exponent of 1; rounding them down shifts it a little,
    // hence the range.
    QVERIFY(zipf->exponent > 0.9 && zipf->exponent < 1.1);
    // Two points are enough for a line that is straight on logarithmic axes. The fit is
    // exp(intercept) * rank^-exponent, so rank 1 leaves exp(intercept) alone, and the line stops
    // at rank 12, the last one used.
    const QList<QPointF> fit = f.line(1)->points();
    QCOMPARE(fit.size(), 2);
    QCOMPARE(fit[0].x(), 1.0);
    QCOMPARE(fit[0].y(), std::exp(zipf->intercept));
    QCOMPARE(fit[1].x(), 12.0);
    QVERIFY(std::abs(fit[1].y() - std::exp(zipf->intercept) * std::pow(12.0, -zipf->exponent)) < 1e-9);
    // Runs of equal counts keep their ends only: ranks 21 to 25 all hold 2.
    const QList<QPointF> curve = f.line(0)->points();
    QCOMPARE(curve.front(), QPointF(1, 60));
    QCOMPARE(curve.back(), QPointF(25, 2));
    QVERIFY(curve.contains(QPointF(21, 2)));
    QVERIFY(!curve.contains(QPointF(22, 2)));

    // The next listing replaces it all.
    f.list(QStringLiteral("one two two"));
    QCOMPARE(f.barValues(), (QList<qreal>{2, 1}));
    QCOMPARE(f.countAxis(), QStringLiteral("2/3"));
    QCOMPARE(f.barWords(), (QStringList{"two", "one"}));
    QVERIFY(!f.window->statistics().zipf.has_value());
    QVERIFY(f.line(1)->points().isEmpty());

    // Lengths in characters: in bytes these would be 4.33.
    f.list(QString::fromUtf8("\xc3\xa9t\xc3\xa9 \xc3\xa7" "a \xc3\xa9t\xc3\xa9"));
    // The words have 3 + 2 + 3 = 8 characters, and 8 / 3 rounds to 2.67; in UTF-8 they take 5 + 3
    // + 5 = 13 bytes. The literal above is split before its "a" because a hex escape would take
    // that letter as one more digit.
    QVERIFY(f.figures().contains(QStringLiteral("mean word length 2.67")));

    // A listing of no words leaves nothing of the one before.
    f.list(QStringLiteral("...,;"));
    QVERIFY(f.barValues().isEmpty());
    QCOMPARE(f.barWords(), QStringList());
    // Qt's axis would still draw the words it had.
    auto* wordAxis = qobject_cast<QBarCategoryAxis*>(f.bars()->attachedAxes().at(0));
    QVERIFY(!wordAxis->labelsVisible() && !wordAxis->isLineVisible());
    QCOMPARE(f.chart("BarChartView")->title(), QStringLiteral("No words listed"));
    // Nor does the legend name a fit that is not drawn.
    const QList<QLegendMarker*> fitMarkers = f.chart("RankFrequencyView")->legend()->markers(f.line(1));
    QCOMPARE(fitMarkers.size(), 1);
    QVERIFY(!fitMarkers.front()->isVisible());
    QVERIFY(f.line(0)->points().isEmpty());
    // With no tokens the ratio and the mean would divide by zero, so they read n/a, while the
    // plain counts read 0.
    QCOMPARE(f.figures(), (QStringList{"tokens 0", "types 0", "type/token ratio n/a", "hapax legomena 0",
                                       "dis legomena 0", "mean word length n/a", "Zipf exponent n/a",
                                       "Zipf R-squared n/a"}));
    f.list(QStringLiteral("x y"));
    // This is still the axis whose labels were hidden for the empty listing, so they have to be
    // switched on again.
    QVERIFY(wordAxis->labelsVisible());

    // A chart that Tab reaches shows that it has the focus.
    auto* barView = f.window->findChild<QChartView*>(QStringLiteral("BarChartView"));
    QCOMPARE(barView->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    f.window->activateWindow();
    // A widget has the keyboard focus only in the active window; without this wait hasFocus()
    // below could be false.
    QVERIFY(QTest::qWaitForWindowActive(f.window));
    // Gives the focus to another widget first. If the chart already had it, the two pictures would
    // be alike.
    f.window->findChild<QPushButton*>(QStringLiteral("CopyButton"))->setFocus();
    const QImage unfocused = barView->grab().toImage();
    barView->setFocus();
    QVERIFY(barView->hasFocus());
    QVERIFY(barView->grab().toImage() != unfocused);
}

// The chart lays out a label in time that grows with the square of its
// length: a word of 100,000 letters took minutes and gigabytes.
void StatisticsWindowTest::longWordsAreShortenedOnTheChart()
{
    StatisticsFixture f;
    const QString letters(3000, QLatin1Char('a'));
    const QString sameStart(40, QLatin1Char('b'));
    f.list(textWithCounts({letters, sameStart + "one", sameStart + "two", "short"}, {3, 2, 2, 1}));

    const QString shortened = QString(31, QLatin1Char('b')) + QChar(0x2026);
    // A long word is cut to 31 letters and an ellipsis. Categories on an axis must be unique, so
    // the third bar, which would repeat the second, gets " (3)". The two b words tie at 2, but as
    // both shorten alike, their order does not matter here.
    QCOMPARE(f.barWords(), (QStringList{QString(31, QLatin1Char('a')) + QChar(0x2026), shortened,
                                        shortened + " (3)", "short"}));
    QCOMPARE(f.barValues(), (QList<qreal>{3, 2, 2, 1}));
}

void StatisticsWindowTest::hiddenWindowCatchesUpAndSortsDoNotCount()
{
    StatisticsFixture f;
    f.list(QStringLiteral("b b a"));
    f.window->close();
    f.list(QStringLiteral("x y y z z z"));
    f.form1->findChild<QAction*>(QStringLiteral("MenuStatistics"))->trigger();
    // A single window after the second trigger means the first one was kept, so f.window is still
    // the window on show.
    QCOMPARE(f.form1->findChildren<StatisticsWindow*>().size(), 1);
    QCOMPARE(f.barWords(), (QStringList{"z", "y", "x"}));

    // Sorting and clearing the grid change no listing.
    f.control<QPushButton>("Button12")->click();
    f.control<QPushButton>("Button6")->click();
    QCOMPARE(f.barWords(), (QStringList{"z", "y", "x"}));
    QCOMPARE(f.figures().first(), QStringLiteral("tokens 6"));

    // A window first opened after a listing shows that listing.
    WindowFixture later;
    later.setMemoText(QStringLiteral("p q q"));
    later.control<QPushButton>("Button5")->click();
    // The listing ended before this window existed, so its result has to be handed over when the
    // menu makes the window.
    later.form1->findChild<QAction*>(QStringLiteral("MenuStatistics"))->trigger();
    QCOMPARE(later.form1->findChild<StatisticsWindow*>()->statistics().tokens, std::uint64_t{3});
}

void StatisticsWindowTest::copyPutsTheFiguresOnTheClipboard()
{
    StatisticsFixture f;
    f.list(QStringLiteral("Word word WORD"));
    // Known text goes in first, so a button that copied nothing would fail the comparison.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    f.window->findChild<QPushButton*>(QStringLiteral("CopyButton"))->click();
    // Each row is name, tab, value and CR LF, the last row included. The three spellings count as
    // one word, hence 1 / 3 = 0.3333.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("tokens\t3\r\ntypes\t1\r\ntype/token ratio\t0.3333\r\nhapax legomena\t0\r\n"
                            "dis legomena\t0\r\nmean word length\t4.00\r\nZipf exponent\tn/a\r\n"
                            "Zipf R-squared\tn/a\r\n"));
}

void StatisticsWindowTest::savePictureWritesPngOrSvg()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    StatisticsFixture f;
    f.list(QStringLiteral("the cat the dog the end"));
    auto* save = f.window->findChild<QPushButton*>(QStringLiteral("SavePictureButton"));
    QCOMPARE(save->text(), QStringLiteral("Save picture…"));

    const QString png = folder.filePath(QStringLiteral("charts.png"));
    const QString svg = folder.filePath(QStringLiteral("charts.SVG"));
    // The dialogs take their answers from this queue in order, one for each dialog. One that finds
    // it empty counts as cancelled, as the third save does. The capitals in charts.SVG check that
    // the extension picks the format in either case.
    f.dialogs.fileAnswers.push_back(png);
    f.dialogs.fileAnswers.push_back(svg);
    save->click();
    save->click();
    QCOMPARE(f.dialogs.informations, (QStringList{"File save : " + png, "File save : " + svg}));
    const DialogService::FileDialogSetup& setup = f.dialogs.saveRequests.front();
    QCOMPARE(setup.filterPattern, QStringLiteral("*.png *.svg"));
    QCOMPARE(setup.defaultExtension, QStringLiteral("png"));
    QVERIFY(test_files::read(png).startsWith("\x89PNG\r\n"));
    const QByteArray picture = test_files::read(svg);
    QVERIFY(picture.contains("<svg"));
    QVERIFY(picture.contains("</svg>"));

    save->click();  // cancelled
    QCOMPARE(f.dialogs.informations.back(), QStringLiteral("Save file was cancelled"));

    const QString taken = folder.filePath(QStringLiteral("taken.png"));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("taken.png/inside")));
    f.dialogs.fileAnswers.push_back(taken);
    save->click();
    QCOMPARE(f.dialogs.errors, QStringList{"Unable to create file \"" + taken + "\""});
    // Neither the cancelled nor the failed save may leave a file behind, not even a temporary one.
    QCOMPARE(test_files::entries(folder.path()), (QStringList{"charts.SVG", "charts.png", "taken.png"}));
}

// The class is declared in a .cpp file, so the moc output has to be included below it; without
// that the program would not link.
QTEST_MAIN(StatisticsWindowTest)
#include "statistics_window_test.moc"
