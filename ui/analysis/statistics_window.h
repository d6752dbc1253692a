#pragma once

#include <QWidget>

#include "text_statistics.h"

class DialogService;
class LastListing;
class QBarCategoryAxis;
class QBarSeries;
class QChartView;
class QLineSeries;
class QLogValueAxis;
class QPushButton;
class QTableView;
class QValueAxis;
class StatisticsTableModel;

// The "Statistics" window for the last listing: its figures in a table, a
// bar chart of its 20 most frequent words, and its rank/frequency curve on
// logarithmic axes with the fitted Zipf line. Follows every listing; while
// hidden it only notes that it is out of date. "Copy" puts the figures on
// the clipboard, "Save picture…" writes both charts as PNG or SVG.
class StatisticsWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTopWords = 20;

    StatisticsWindow(const LastListing& listing, DialogService& dialogs, QWidget* parent = nullptr);

    void CopyButtonClick();
    void SavePictureButtonClick();
    // The dialog-free half of "Save picture…": SVG for a name ending in
    // ".svg", PNG for any other.
    void savePicture(const QString& path);

    const vocabra::TextStatistics& statistics() const { return m_statistics; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listed();
    void refresh();
    QByteArray pictureBytes(bool svg);

    const LastListing& m_listing;
    DialogService& m_dialogs;
    vocabra::TextStatistics m_statistics;
    bool m_outOfDate = true;

    StatisticsTableModel* m_figures = nullptr;
    QTableView* FiguresTable = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* SavePictureButton = nullptr;
    QWidget* ChartsArea = nullptr;
    QChartView* BarChartView = nullptr;
    QBarSeries* m_bars = nullptr;
    QBarCategoryAxis* m_barWords = nullptr;
    QValueAxis* m_barCounts = nullptr;
    QChartView* RankFrequencyView = nullptr;
    QLineSeries* m_curve = nullptr;
    QLineSeries* m_fit = nullptr;
    QLogValueAxis* m_ranks = nullptr;
    QLogValueAxis* m_frequencies = nullptr;
};
