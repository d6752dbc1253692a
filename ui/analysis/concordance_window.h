#pragma once

#include <QWidget>

class ConcordanceModel;
class ConcordanceSource;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

// Every occurrence of one word of the memo with its context, one row each.
// Not modal. An edit of the memo makes the hits out of date: they stay
// shown, but no longer select anything in the memo, until Refresh finds
// them again.
class ConcordanceWindow : public QWidget {
    Q_OBJECT

public:
    explicit ConcordanceWindow(ConcordanceSource& source, QWidget* parent = nullptr);

    // Finds `word` in the memo as it is now; an empty word empties the window.
    void showWord(const QString& word);
    bool isOutOfDate() const { return m_outOfDate; }

    void FindButtonClick();
    void RefreshButtonClick();
    void CopyButtonClick();
    void copyChosenHit();  // Ctrl+C in the hits
    void SortBoxSelect();
    void WidthBoxChange();

private:
    void hitChosen();
    void markOutOfDate();
    void fitWordColumn();
    void showWidthUnit();  // "1 character", "2 characters"
    void updateTitle();
    template <typename Sender, typename Signal>
    void bind(Sender* sender, Signal signal, void (ConcordanceWindow::*handler)());

    ConcordanceSource& m_source;
    ConcordanceModel* m_model;
    bool m_outOfDate = false;
    // The word last shown, if the box could only show its start.
    QString m_wordShownInPart;

    QLineEdit* WordEdit = nullptr;
    QPushButton* FindButton = nullptr;
    QComboBox* SortBox = nullptr;
    QSpinBox* WidthBox = nullptr;
    QLabel* OutOfDateLabel = nullptr;
    QPushButton* RefreshButton = nullptr;
    QTableView* HitTable = nullptr;
    QPushButton* CopyButton = nullptr;
};
