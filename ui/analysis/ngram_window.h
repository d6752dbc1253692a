#pragma once

#include <QWidget>

class NGramSource;
class QLabel;
class ResultGridModel;
class QPushButton;
class QSpinBox;
class QTableView;

// The n-grams of the memo in a grid of their own, listed with the current
// preferences, with the sorts and exports of the main grid. Not modal.
class NGramWindow : public QWidget {
    Q_OBJECT

public:
    explicit NGramWindow(NGramSource& source, QWidget* parent = nullptr);
    ~NGramWindow() override;

    const ResultGridModel& model() const { return *m_model; }

    void ListButtonClick();          // lists the memo's n-grams
    void SortWordButtonClick();      // Sort (a - z)
    void SortFrequencyButtonClick(); // Sort ^ over Frequency
    void SortRankButtonClick();      // Sort ^ over Rank
    void SaveTextButtonClick();
    void SaveCsvButtonClick();
    void CopyButtonClick();
    void copySelectedCells();  // Ctrl+C in the grid
    bool isOutOfDate() const { return m_outOfDate; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void sortNumeric(int column);
    void alignSortButtons();
    void markOutOfDate();
    template <typename Sender, typename Signal>
    void bind(Sender* sender, Signal signal, void (NGramWindow::*handler)());

    NGramSource& m_source;
    ResultGridModel* m_model;
    bool m_listed = false;
    bool m_outOfDate = false;

    QSpinBox* LengthBox = nullptr;
    QPushButton* ListButton = nullptr;
    QWidget* m_sortBar = nullptr;  // holds the three sort buttons
    QPushButton* SortWordButton = nullptr;
    QPushButton* SortFrequencyButton = nullptr;
    QPushButton* SortRankButton = nullptr;
    QLabel* OutOfDateLabel = nullptr;
    QTableView* NGramGrid = nullptr;
    QPushButton* SaveTextButton = nullptr;
    QPushButton* SaveCsvButton = nullptr;
    QPushButton* CopyButton = nullptr;
};
