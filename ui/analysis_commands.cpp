// The Analysis menu and the grid's way into the concordance.
#include <QTableView>

#include "analysis/concordance_window.h"
#include "analysis/ngram_window.h"
#include "analysis/statistics_window.h"
#include "analysis/stop_words_window.h"
#include "analysis/window_analysis_source.h"
#include "main_window.h"
#include "result_grid_model.h"

// The window is made at the first use and kept. The stop list source is set in the same step, so a
// listing has this window's list to read only once the command has been chosen.
void TForm1::MenuStopWordsClick()
{
    if (!m_stopWordsWindow) {
        m_stopWordsWindow = new StopWordsWindow(m_dialogs, this);
        m_stopListSource = m_stopWordsWindow;
    }
    showSecondaryWindow(m_stopWordsWindow);
}

void TForm1::MenuStatisticsClick()
{
    if (!m_statisticsWindow)
        m_statisticsWindow = new StatisticsWindow(*m_lastListing, m_dialogs, this);
    showSecondaryWindow(m_statisticsWindow);
}

// The source comes first because the window is built on a reference to it. The N-grams window
// shares the same source, whichever of the two is opened first.
ConcordanceWindow& TForm1::concordanceWindow()
{
    if (!m_analysisSource)
        m_analysisSource = std::make_unique<WindowAnalysisSource>(*this);
    if (!m_concordanceWindow)
        m_concordanceWindow = new ConcordanceWindow(*m_analysisSource, this);
    return *m_concordanceWindow;
}

void TForm1::MenuConcordanceClick()
{
    // Brought forward as it is: the user's search stays.
    ConcordanceWindow& window = concordanceWindow();
    showSecondaryWindow(&window);
}

void TForm1::MenuNGramsClick()
{
    if (!m_analysisSource)
        m_analysisSource = std::make_unique<WindowAnalysisSource>(*this);
    if (!m_ngramWindow)
        m_ngramWindow = new NGramWindow(*m_analysisSource, this);
    showSecondaryWindow(m_ngramWindow);
    // Unlike the concordance, this window starts its command anew each time the menu item is
    // chosen.
    m_ngramWindow->ListButtonClick();
}

// Return and Enter in the grid run this too, so it goes by the current cell.
void TForm1::StringGrid1DblClick()
{
    const QModelIndex current = StringGrid1->currentIndex();
    if (!current.isValid())
        return;
    // View row 0 is grid row 1. Column 0 is read whichever cell is current, so a double click on a
    // count looks up that row's word.
    const std::string_view cell = resultGrid().Cell(0, static_cast<std::size_t>(current.row()) + 1);
    if (cell.empty())
        return;
    // Copied before anything else runs: the view lasts only while the grid is unchanged.
    const QString word = QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
    ConcordanceWindow& window = concordanceWindow();
    window.showWord(word);
    showSecondaryWindow(&window);
}
