/*
 * Lists the memo's n-grams into a three-column grid, then sorts, exports and copies that grid.
 * Buttons, length box and copy shortcut go through bind, so their handlers run inside the source's
 * runGuarded. A listing replaces the model's grid, the sorts reorder it and the exports read it,
 * so what is exported has the order shown. An edit of the memo only sets a flag and shows a
 * notice; the next listing takes both back. Separately, header, scroll bar and resize events keep
 * the sort buttons over their columns.
 */
#include "analysis/ngram_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/ngram_source.h"
#include "analysis/named_widget.h"
#include "analysis/out_of_date_notice.h"
#include "collation.h"
#include "counting_threads.h"
#include "grid_sort.h"
#include "long_text_delegate.h"
#include "ngram_listing.h"
#include "result_grid_model.h"
#include "results_exporter.h"

NGramWindow::NGramWindow(NGramSource& source, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_source(source)
    , m_model(new ResultGridModel(this))
{
    setObjectName(QStringLiteral("NGramWindow"));
    setWindowTitle(tr("N-grams"));
    resize(520, 560);
    m_model->setWordCaption(tr("N-gram"));
    m_model->edit([](vocabra::ResultGrid& grid) { grid = vocabra::ResultGrid(1); });

    LengthBox = named<QSpinBox>("LengthBox");
    // A new spin box holds 0, which setRange moves into the range. This happens before the box is
    // bound below, so opening the window lists nothing.
    LengthBox->setRange(static_cast<int>(vocabra::kShortestNGram), static_cast<int>(vocabra::kLongestNGram));
    LengthBox->setPrefix(tr("N = "));
    ListButton = named<QPushButton>("ListButton", tr("List!"));
    auto* top = new QHBoxLayout;
    auto* lengthLabel = new QLabel(tr("&Words in a sequence:"));
    lengthLabel->setBuddy(LengthBox);
    LengthBox->setAccessibleName(tr("Words in a sequence"));
    top->addWidget(lengthLabel);
    top->addWidget(LengthBox);
    top->addWidget(ListButton, 1);

    SortWordButton = named<QPushButton>("SortWordButton", tr("Sort (a - z)"));
    SortFrequencyButton = named<QPushButton>("SortFrequencyButton", tr("Sort ^"));
    SortRankButton = named<QPushButton>("SortRankButton", tr("Sort ^"));
    SortFrequencyButton->setAccessibleDescription(tr("Sorts the rows by frequency"));
    SortRankButton->setAccessibleDescription(tr("Sorts the rows by rank"));
    // Each button stands over its column, as in the main window, however
    // the window or the columns are resized or scrolled: placed by hand
    // (alignSortButtons), they ask the window for no width of their own.
    m_sortBar = new QWidget;
    m_sortBar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The buttons get no layout, so the bar has no height of its own to report; one button's
    // height serves for all three.
    m_sortBar->setFixedHeight(SortWordButton->sizeHint().height());
    for (QPushButton* button : {SortWordButton, SortFrequencyButton, SortRankButton})
        button->setParent(m_sortBar);
    // A resize of the bar leads to alignSortButtons, which reads NGramGrid, so the grid has to
    // exist before the bar is first shown.
    m_sortBar->installEventFilter(this);

    // The grid stays as listed after an edit of the memo; this says so.
    OutOfDateLabel = named<QLabel>("OutOfDateLabel", tr("Text changed: press List! again"));
    OutOfDateLabel->hide();

    NGramGrid = named<QTableView>("NGramGrid");
    NGramGrid->setAccessibleName(tr("Listed n-grams with their frequency and rank"));
    // Tab leaves the table; the arrow keys move between its cells.
    NGramGrid->setTabKeyNavigation(false);
    NGramGrid->setModel(m_model);
    NGramGrid->setItemDelegate(new LongTextDelegate(NGramGrid));
    NGramGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    NGramGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    NGramGrid->setWordWrap(false);
    NGramGrid->verticalHeader()->hide();
    NGramGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    NGramGrid->verticalHeader()->setDefaultSectionSize(20);
    NGramGrid->setColumnWidth(0, 260);
    NGramGrid->horizontalHeader()->setStretchLastSection(true);
    // These three can move the columns without resizing the bar, so the event filter alone would
    // miss them.
    connect(NGramGrid->horizontalHeader(), &QHeaderView::sectionResized, this, &NGramWindow::alignSortButtons);
    connect(NGramGrid->horizontalHeader(), &QHeaderView::geometriesChanged, this, &NGramWindow::alignSortButtons);
    connect(NGramGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &NGramWindow::alignSortButtons);

    SaveTextButton = named<QPushButton>("SaveTextButton", tr("Save as text"));
    SaveCsvButton = named<QPushButton>("SaveCsvButton", tr("Save as csv (Excel)"));
    SaveCsvButton->setIcon(QIcon(QStringLiteral(":/pictures/spreadsheet.png")));
    CopyButton = named<QPushButton>("CopyButton", tr("Copy to Clip"));
    auto* exports = new QHBoxLayout;
    exports->addWidget(SaveTextButton);
    exports->addWidget(SaveCsvButton);
    exports->addWidget(CopyButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(OutOfDateLabel);
    layout->addWidget(m_sortBar);
    layout->addWidget(NGramGrid, 1);
    layout->addLayout(exports);

    bind(ListButton, &QPushButton::clicked, &NGramWindow::ListButtonClick);
    // Stepping the length lists again at once. The signal's number is dropped, as bind's lambda
    // takes none; ListButtonClick reads the box itself.
    bind(LengthBox, &QSpinBox::valueChanged, &NGramWindow::ListButtonClick);
    bind(SortWordButton, &QPushButton::clicked, &NGramWindow::SortWordButtonClick);
    bind(SortFrequencyButton, &QPushButton::clicked, &NGramWindow::SortFrequencyButtonClick);
    bind(SortRankButton, &QPushButton::clicked, &NGramWindow::SortRankButtonClick);
    bind(SaveTextButton, &QPushButton::clicked, &NGramWindow::SaveTextButtonClick);
    bind(SaveCsvButton, &QPushButton::clicked, &NGramWindow::SaveCsvButtonClick);
    bind(CopyButton, &QPushButton::clicked, &NGramWindow::CopyButtonClick);
    // The view's own copy takes the current cell only, whatever is selected.
    auto* copy = new QShortcut(QKeySequence::Copy, NGramGrid);
    // Only the grid's own focus triggers it, so Ctrl+C in LengthBox keeps its usual meaning.
    copy->setContext(Qt::WidgetShortcut);
    bind(copy, &QShortcut::activated, &NGramWindow::copySelectedCells);
    m_source.watchMemo(this, [this] { markOutOfDate(); });
}

// QWidget's destructor deletes the child widgets before QObject's drops the connections, so
// signals from the grid could still arrive in between.
NGramWindow::~NGramWindow()
{
    // The grid's header and scroll bar change as the window's children go,
    // after this object is gone: nothing may place the buttons then.
    disconnect(NGramGrid->horizontalHeader(), nullptr, this, nullptr);
    disconnect(NGramGrid->horizontalScrollBar(), nullptr, this, nullptr);
    m_sortBar->removeEventFilter(this);
}

template <typename Sender, typename Signal>
void NGramWindow::bind(Sender* sender, Signal signal, void (NGramWindow::*handler)())
{
    // The handler is captured by value, since the lambda runs long after bind has returned. A
    // direct call of a handler goes without the guard.
    connect(sender, signal, this,
            [this, handler] { m_source.runGuarded([this, handler] { (this->*handler)(); }); });
}

void NGramWindow::ListButtonClick()
{
    const std::string_view text = m_source.memoText();
    const vocabra::TextCollator collator;
    // A large text is counted on every core, as vocabra-count counts it.
    vocabra::ResultGrid grid = vocabra::ListNGrams(text, static_cast<std::size_t>(LengthBox->value()),
                                                   m_source.wordSplitter(), m_source.listedWordTest(), collator,
                                                   vocabra::CountingThreadsFor(text.size(), 0));
    // Only a finished listing reaches the model: if ListNGrams throws, the old rows and the state
    // of the notice stay as they were.
    m_model->edit([&grid](vocabra::ResultGrid& shown) { shown = std::move(grid); });
    m_listed = true;
    m_outOfDate = false;
    hideOutOfDateNotice(OutOfDateLabel, {NGramGrid});
}

void NGramWindow::markOutOfDate()
{
    // Before the first listing there is nothing to go out of date, and the second test raises the
    // alert once per listing, not at each keystroke.
    if (!m_listed || m_outOfDate)
        return;
    m_outOfDate = true;
    showOutOfDateNotice(OutOfDateLabel, {NGramGrid});
}

bool NGramWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sortBar && event->type() == QEvent::Resize)
        alignSortButtons();
    return QWidget::eventFilter(watched, event);
}

void NGramWindow::alignSortButtons()
{
    const QHeaderView* header = NGramGrid->horizontalHeader();
    const QWidget* cells = NGramGrid->viewport();
    QPushButton* const buttons[] = {SortWordButton, SortFrequencyButton, SortRankButton};
    for (int column = 0; column < 3; ++column) {
        // The position already counts the scrolling: scrolled by 100 pixels, column 0 starts at
        // -100. It is mapped up to the window and down into the bar, because mapTo and mapFrom
        // need an ancestor and the window is the one both share.
        const int start = header->sectionViewportPosition(column);
        int left = m_sortBar->mapFrom(this, cells->mapTo(this, QPoint(start, 0))).x();
        int right = left + header->sectionSize(column);
        // The first button takes in the grid's frame, the last the rest of
        // the row, as the scroll bar's width.
        if (column == 0)
            left = std::min(left, 0);
        // With a frame of 1 pixel and an unscrolled first column of 260, left and right are 1 and
        // 261, and the first button gets 0 to 261. If the last column ends at 500 under a bar of
        // 518, its button reaches 518. An edge already scrolled past the bar's end stays where it
        // is.
        if (column == 2)
            right = std::max(right, m_sortBar->width());
        buttons[column]->setGeometry(left, 0, right - left, m_sortBar->height());
    }
}

void NGramWindow::SortWordButtonClick()
{
    const vocabra::ResultGrid& grid = m_model->grid();
    // The row count is tested first, as row 1 can be read only if there are two rows.
    if (grid.RowCount() < 2 || grid.Cell(0, 1).empty())
        return;
    const vocabra::TextCollator collator;
    m_model->editCells([&](vocabra::ResultGrid& shown) { vocabra::SortGridAlpha(shown, 0, collator); });
}

void NGramWindow::sortNumeric(int column)
{
    const vocabra::ResultGrid& grid = m_model->grid();
    // Looks at the column to be sorted: 1 for frequency, 2 for rank.
    if (grid.RowCount() < 2 || grid.Cell(column, 1).empty())
        return;
    m_model->editCells([column](vocabra::ResultGrid& shown) { vocabra::SortGridNumeric(shown, column); });
}

void NGramWindow::SortFrequencyButtonClick()
{
    sortNumeric(1);
}

void NGramWindow::SortRankButtonClick()
{
    sortNumeric(2);
}

void NGramWindow::SaveTextButtonClick()
{
    // Takes the rows as they stand, in the order of the last sort, even if the memo has changed
    // since.
    ResultsExporter(m_source.dialogs(), this).saveAsText(m_model->grid());
}

void NGramWindow::SaveCsvButtonClick()
{
    ResultsExporter(m_source.dialogs(), this).saveAsCsv(m_model->grid());
}

void NGramWindow::CopyButtonClick()
{
    ResultsExporter(m_source.dialogs(), this).copyToClipboard(m_model->grid());
}

void NGramWindow::copySelectedCells()
{
    // Mouse and keys can select only one block of adjoining cells here, as the grid's selection
    // mode is ContiguousSelection.
    ResultsExporter(m_source.dialogs(), this).copySelectedCells(*NGramGrid->selectionModel(), m_model->grid());
}
