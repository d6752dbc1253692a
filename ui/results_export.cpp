// "Save as text", "Save as csv (Excel)", "Copy to Clip" and "Clear all".
#include <QTableView>

#include "main_window.h"
#include "result_grid_model.h"
#include "results_exporter.h"

void TForm1::Button4Click()
{
    ResultsExporter(m_dialogs, this).saveAsText(resultGrid());
}

void TForm1::BitBtn1Click()
{
    ResultsExporter(m_dialogs, this).saveAsCsv(resultGrid());
}

void TForm1::Button19Click()
{
    ResultsExporter(m_dialogs, this).copyToClipboard(resultGrid());
}

void TForm1::StringGrid1Copy()
{
    ResultsExporter(m_dialogs, this).copySelectedCells(*StringGrid1->selectionModel(), resultGrid());
}

void TForm1::Button6Click()
{
    m_gridModel->edit([](vocabra::ResultGrid& grid) { grid.ClearAll(); });
}
