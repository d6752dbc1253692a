// "List!", "Cancel", and the sort and "Clear col" buttons over the grid.
#include <QPushButton>

#include "collation.h"
#include "grid_sort.h"
#include "listing_run.h"
#include "main_window.h"
#include "result_grid_model.h"
#include "window_listing_host.h"

void TForm1::Button5Click()
{
    // A second press while a run is counting is ignored: that run's tally
    // and progress display must not be disturbed.
    if (m_listingInProgress)
        return;
    m_listingInProgress = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_listingInProgress};

    WindowListingHost host(*this);
    vocabra::ListingRun(host, m_listingSlice).Run();
}

void TForm1::Button7Click()
{
    m_cancelRequested = true;
}

void TForm1::Button12Click()
{
    if (resultGrid().RowCount() < 2 || resultGrid().Cell(0, 1).empty())
        return;
    const vocabra::TextCollator collator;
    m_gridModel->editCells([&](vocabra::ResultGrid& grid) { vocabra::SortGridAlpha(grid, 0, collator); });
}

void TForm1::sortGridNumeric(int column)
{
    if (resultGrid().RowCount() < 2 || resultGrid().Cell(column, 1).empty())
        return;
    m_gridModel->editCells([column](vocabra::ResultGrid& grid) { vocabra::SortGridNumeric(grid, column); });
}

void TForm1::clearGridColumn(int column)
{
    m_gridModel->editCells([column](vocabra::ResultGrid& grid) { grid.ClearColumn(column); });
}

void TForm1::Button15Click()
{
    sortGridNumeric(1);
}

void TForm1::Button16Click()
{
    clearGridColumn(1);
}

void TForm1::Button17Click()
{
    sortGridNumeric(2);
}

void TForm1::Button18Click()
{
    clearGridColumn(2);
}
