#include "statistics_window.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QTableView>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>

#include "command_guard.h"
#include "dialog_service.h"
#include "file_io.h"
#include "last_listing.h"
#include "long_text_delegate.h"
#include "rank_frequency.h"
#include "statistics_figures.h"
#include "statistics_table_model.h"

namespace {

// A count axis from 0 with ticks at whole numbers only, some five of them:
// the step is 1, 2 or 5 times a power of ten.
struct CountAxis {
    double top;
    int ticks;
};

CountAxis countAxis(double largest)
{
    double step = 1;
    while (largest / step > 5) {
        if (largest / (step * 2) <= 5) {
            step *= 2;
            break;
        }
        if (largest / (step * 5) <= 5) {
            step *= 5;
            break;
        }
        step *= 10;
    }
    const double steps = std::max(1.0, std::ceil(largest / step));
    return {steps * step, static_cast<int>(steps) + 1};
}

QChartView* chartView(const char* name, QChart* chart)
{
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* view = new QChartView(chart);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(520, 260);
    // Tab stops here, where a screen reader reads the chart's description;
    // a sighted keyboard user sees where the focus went.
    view->setStyleSheet(QStringLiteral("QChartView { border: 2px solid transparent; }"
                                       " QChartView:focus { border: 2px solid palette(highlight); }"));
    return view;
}

// Room above the largest value, and an axis that spans at least one decade.
double upperBound(double largest)
{
    return std::max(10.0, largest * 1.5);
}

// A bar's label: a long word is shortened, since the chart lays out its
// labels in time and memory that grow with the square of their length.
QString barLabel(const std::string& word)
{
    constexpr qsizetype kLongest = 32;
    // Enough bytes for the characters kept, however many bytes each takes.
    const std::size_t bytes = std::min(word.size(), std::size_t{4 * kLongest + 4});
    QString label = QString::fromUtf8(word.data(), static_cast<qsizetype>(bytes));
    if (bytes == word.size() && label.size() <= kLongest)
        return label;
    qsizetype kept = kLongest - 1;
    if (label.at(kept - 1).isHighSurrogate())
        --kept;
    return label.left(kept) + QChar(0x2026);
}

} // namespace

StatisticsWindow::StatisticsWindow(const LastListing& listing, DialogService& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_listing(listing)
    , m_dialogs(dialogs)
    , m_figures(new StatisticsTableModel(this))
{
    setObjectName(QStringLiteral("StatisticsWindow"));
    setWindowTitle(tr("Statistics"));

    FiguresTable = new QTableView;
    FiguresTable->setObjectName(QStringLiteral("FiguresTable"));
    FiguresTable->setAccessibleName(tr("Figures of the last listing"));
    // Tab leaves the table; the arrow keys move between its cells.
    FiguresTable->setTabKeyNavigation(false);
    FiguresTable->setModel(m_figures);
    FiguresTable->setItemDelegate(new LongTextDelegate(FiguresTable));
    FiguresTable->verticalHeader()->hide();
    FiguresTable->horizontalHeader()->setStretchLastSection(true);
    FiguresTable->setSelectionMode(QAbstractItemView::NoSelection);
    FiguresTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FiguresTable->setFixedWidth(280);
    FiguresTable->setWordWrap(false);
    FiguresTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    CopyButton = new QPushButton(tr("Copy"));
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    SavePictureButton = new QPushButton(tr("Save picture…"));
    SavePictureButton->setObjectName(QStringLiteral("SavePictureButton"));

    auto* barChart = new QChart;
    barChart->setTitle(tr("The %1 most frequent words").arg(kTopWords));
    m_bars = new QBarSeries;
    barChart->addSeries(m_bars);
    m_barWords = new QBarCategoryAxis;
    // Upright labels would be cut short to a few dots under 20 bars.
    m_barWords->setLabelsAngle(-90);
    QFont small = m_barWords->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_barWords->setLabelsFont(small);
    barChart->addAxis(m_barWords, Qt::AlignBottom);
    m_bars->attachAxis(m_barWords);
    m_barCounts = new QValueAxis;
    m_barCounts->setLabelFormat(QStringLiteral("%.0f"));
    barChart->addAxis(m_barCounts, Qt::AlignLeft);
    m_bars->attachAxis(m_barCounts);
    BarChartView = chartView("BarChartView", barChart);
    BarChartView->setAccessibleName(barChart->title());

    auto* curveChart = new QChart;
    curveChart->setTitle(tr("Rank and frequency"));
    m_curve = new QLineSeries;
    m_curve->setName(tr("Frequency"));
    m_fit = new QLineSeries;
    m_fit->setName(tr("Zipf fit"));
    m_fit->setPen(QPen(Qt::red, 2, Qt::DashLine));
    curveChart->addSeries(m_curve);
    curveChart->addSeries(m_fit);
    m_ranks = new QLogValueAxis;
    m_ranks->setTitleText(tr("Rank"));
    // Ticks stand at powers of ten, which "%g" would write as 1e+06.
    m_ranks->setLabelFormat(QStringLiteral("%.0f"));
    m_frequencies = new QLogValueAxis;
    m_frequencies->setTitleText(tr("Frequency"));
    m_frequencies->setLabelFormat(QStringLiteral("%.0f"));
    curveChart->addAxis(m_ranks, Qt::AlignBottom);
    curveChart->addAxis(m_frequencies, Qt::AlignLeft);
    for (QLineSeries* series : {m_curve, m_fit}) {
        series->attachAxis(m_ranks);
        series->attachAxis(m_frequencies);
    }
    RankFrequencyView = chartView("RankFrequencyView", curveChart);
    // Two lines: the legend tells the counts from the fit.
    curveChart->legend()->setAlignment(Qt::AlignBottom);
    curveChart->legend()->show();
    RankFrequencyView->setAccessibleName(curveChart->title());
    RankFrequencyView->setAccessibleDescription(
        tr("Frequency by rank on logarithmic scales, with the fitted Zipf line; the table of figures gives the fit"));

    ChartsArea = new QWidget;
    ChartsArea->setObjectName(QStringLiteral("ChartsArea"));
    auto* charts = new QVBoxLayout(ChartsArea);
    charts->setContentsMargins(0, 0, 0, 0);
    charts->addWidget(BarChartView);
    charts->addWidget(RankFrequencyView);

    auto* layout = new QGridLayout(this);
    layout->addWidget(FiguresTable, 0, 0);
    layout->addWidget(CopyButton, 1, 0);
    layout->addWidget(SavePictureButton, 2, 0);
    layout->addWidget(ChartsArea, 0, 1, 3, 1);
    layout->setColumnStretch(1, 1);
    resize(860, 640);

    connect(CopyButton, &QPushButton::clicked, this,
            [this] { runCommandGuarded(this, m_dialogs, [this] { CopyButtonClick(); }); });
    connect(SavePictureButton, &QPushButton::clicked, this,
            [this] { runCommandGuarded(this, m_dialogs, [this] { SavePictureButtonClick(); }); });
    connect(&m_listing, &LastListing::listed, this,
            [this] { runCommandGuarded(this, m_dialogs, [this] { listed(); }); });
}

void StatisticsWindow::listed()
{
    // A hidden window catches up when it is shown again.
    m_outOfDate = true;
    if (isVisible())
        refresh();
}

void StatisticsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_outOfDate)
        runCommandGuarded(this, m_dialogs, [this] { refresh(); });
}

void StatisticsWindow::refresh()
{
    m_outOfDate = false;
    const vocabra::RankedWords& words = m_listing.words();
    // In characters, as a reader counts them: in bytes, a Russian or Greek
    // word would seem twice as long as an English one of as many letters.
    m_statistics = vocabra::ComputeTextStatistics(words, vocabra::LengthUnit::Characters);
    m_figures->setFigures(vocabra::FormatStatistics(m_statistics));

    const std::size_t top = std::min<std::size_t>(words.size(), kTopWords);
    auto* counts = new QBarSet(tr("Frequency"));
    QStringList labels;
    // A chart says nothing to a screen reader: its description tells the bars.
    QStringList spoken;
    for (std::size_t i = 0; i < top; ++i) {
        counts->append(static_cast<qreal>(words[i].count));
        // The axis drops a label it has already; shortened words may meet.
        QString label = barLabel(words[i].word);
        while (labels.contains(label))
            label += QStringLiteral(" (%1)").arg(i + 1);
        labels << label;
        spoken << QStringLiteral("%1: %2").arg(label, QString::number(static_cast<qulonglong>(words[i].count)));
    }
    BarChartView->setAccessibleDescription(spoken.join(QStringLiteral(", ")));
    // The bars there are: a short listing has fewer than twenty.
    QString title = tr("The %1 most frequent words").arg(top);
    if (top == 0)
        title = tr("No words listed");
    else if (top == 1)
        title = tr("The most frequent word");
    BarChartView->chart()->setTitle(title);
    BarChartView->setAccessibleName(title);
    m_bars->clear();
    m_bars->append(counts);
    m_barWords->clear();
    m_barWords->append(labels);
    // An axis emptied of its words still draws the last ones it had.
    m_barWords->setLabelsVisible(!labels.isEmpty());
    m_barWords->setGridLineVisible(!labels.isEmpty());
    m_barWords->setLineVisible(!labels.isEmpty());
    const double largest = words.empty() ? 0.0 : static_cast<double>(words.front().count);
    const CountAxis axis = countAxis(largest);
    m_barCounts->setRange(0, axis.top);
    m_barCounts->setTickCount(axis.ticks);

    QList<QPointF> curve;
    for (const vocabra::RankFrequencyPoint& point : vocabra::RankFrequencyCurve(words))
        curve.append(QPointF(static_cast<qreal>(point.rank), static_cast<qreal>(point.count)));
    m_curve->replace(curve);

    QList<QPointF> fit;
    if (const auto& zipf = m_statistics.zipf) {
        // A straight line on logarithmic axes: its two ends are enough.
        const auto at = [&zipf](double rank) { return std::exp(zipf->intercept - zipf->exponent * std::log(rank)); };
        const double last = static_cast<double>(zipf->ranks);
        fit << QPointF(1.0, at(1.0)) << QPointF(last, at(last));
    }
    m_fit->replace(fit);
    // The legend names the fit only where there is one.
    for (QLegendMarker* marker : RankFrequencyView->chart()->legend()->markers(m_fit))
        marker->setVisible(!fit.isEmpty());

    m_ranks->setRange(1.0, upperBound(static_cast<double>(words.size())));
    double highest = largest;
    for (const QPointF& point : fit)
        highest = std::max(highest, point.y());
    m_frequencies->setRange(0.5, upperBound(highest));
}

void StatisticsWindow::CopyButtonClick()
{
    const std::string text = vocabra::FormatStatisticsTabbed(m_statistics);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void StatisticsWindow::SavePictureButtonClick()
{
    const DialogService::FileDialogSetup setup{tr("Save your picture"), QDir::currentPath(), tr("Picture"),
                                               QStringLiteral("*.png *.svg"), QStringLiteral("png")};
    const std::optional<QString> path = m_dialogs.saveFileName(this, setup);
    if (!path) {
        m_dialogs.information(this, tr("Save file was cancelled"));
        return;
    }
    savePicture(*path);
    m_dialogs.information(this, tr("File save : ") + *path);
}

QByteArray StatisticsWindow::pictureBytes(bool svg)
{
    if (m_outOfDate)
        refresh();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(ChartsArea->size());
        generator.setViewBox(QRect(QPoint(0, 0), ChartsArea->size()));
        generator.setTitle(windowTitle());
        QPainter painter(&generator);
        ChartsArea->render(&painter);
    } else {
        ChartsArea->grab().save(&buffer, "PNG");
    }
    return bytes;
}

void StatisticsWindow::savePicture(const QString& path)
{
    const QByteArray bytes = pictureBytes(path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive));
    try {
        vocabra::WriteFileAtomically(QFile::encodeName(path).toStdString(),
                                     std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                     vocabra::NoRoomBeside::WriteInPlace, vocabra::PipeWithoutReader::Fail);
    } catch (const vocabra::IoError&) {
        throw vocabra::FileError(vocabra::UnableToCreateMessage(path.toStdString()));
    }
}
