// The Analysis menu and the grid's way into the concordance.
#include <QTableView>

#include "analysis/concordance_window.h"
#include "analysis/ngram_window.h"
#include "analysis/window_analysis_source.h"
#include "main_window.h"
#include "result_grid_model.h"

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
    ConcordanceWindow& window = concordanceWindow();
    window.showWord(QString());
    showSecondaryWindow(&window);
}

void TForm1::MenuNGramsClick()
{
    if (!m_analysisSource)
        m_analysisSource = std::make_unique<WindowAnalysisSource>(*this);
    if (!m_ngramWindow)
        m_ngramWindow = new NGramWindow(*m_analysisSource, this);
    showSecondaryWindow(m_ngramWindow);
    m_ngramWindow->ListButtonClick();
}

void TForm1::StringGrid1DblClick()
{
    const QModelIndex current = StringGrid1->currentIndex();
    if (!current.isValid())
        return;
    const std::string& word = resultGrid().Cell(0, static_cast<std::size_t>(current.row()) + 1);
    if (word.empty())
        return;
    ConcordanceWindow& window = concordanceWindow();
    window.showWord(QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())));
    showSecondaryWindow(&window);
}
