#include "analysis/concordance_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/concordance_model.h"
#include "analysis/concordance_source.h"
#include "analysis/named_widget.h"
#include "analysis/out_of_date_notice.h"
#include "long_text_delegate.h"
#include "one_line_validator.h"

namespace {

constexpr int kLeastWordWidth = 110;

// A context too long for its column loses its far end, not the words
// next to the hit: the start of the text before the hit, the end of the
// text after it, whichever side of the word each shows on.
class ContextDelegate : public LongTextDelegate {
public:
    using LongTextDelegate::LongTextDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        LongTextDelegate::initStyleOption(option, index);
        const bool leftOfWord = index.column() == ConcordanceModel::LeftColumn;
        const bool rightToLeft = index.data(ConcordanceModel::RightToLeftRole).toBool();
        const bool textBeforeHit = leftOfWord != rightToLeft;
        option->textElideMode = textBeforeHit ? Qt::ElideLeft : Qt::ElideRight;
        // Laid out as its line reads, so that a Latin word among Hebrew
        // ones keeps its place.
        if (rightToLeft)
            option->direction = Qt::RightToLeft;
    }
};

} // namespace

ConcordanceWindow::ConcordanceWindow(ConcordanceSource& source, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_source(source)
    , m_model(new ConcordanceModel(this))
{
    setObjectName(QStringLiteral("ConcordanceWindow"));
    resize(900, 520);

    WordEdit = named<QLineEdit>("WordEdit");
    takeAnyLength(WordEdit);
    WordEdit->setPlaceholderText(tr("Word"));
    WordEdit->setAccessibleName(tr("Word to find"));
    FindButton = named<QPushButton>("FindButton", tr("Find"));
    FindButton->setDefault(true);
    SortBox = named<QComboBox>("SortBox");
    SortBox->addItem(tr("Text order"), static_cast<int>(vocabra::KwicSort::TextOrder));
    SortBox->addItem(QStringLiteral("1R"), static_cast<int>(vocabra::KwicSort::Right1));
    SortBox->addItem(QStringLiteral("2R"), static_cast<int>(vocabra::KwicSort::Right2));
    SortBox->addItem(QStringLiteral("1L"), static_cast<int>(vocabra::KwicSort::Left1));
    SortBox->addItem(QStringLiteral("2L"), static_cast<int>(vocabra::KwicSort::Left2));
    WidthBox = named<QSpinBox>("WidthBox");
    WidthBox->setRange(1, 200);
    WidthBox->setValue(m_model->width());
    showWidthUnit();

    auto* top = new QHBoxLayout;
    top->addWidget(WordEdit, 1);
    top->addWidget(FindButton);
    // The labels name their boxes for a screen reader, and take the focus
    // there on their Alt key.
    auto* sortLabel = new QLabel(tr("&Sort:"));
    sortLabel->setBuddy(SortBox);
    SortBox->setAccessibleName(tr("Sort"));
    auto* widthLabel = new QLabel(tr("C&ontext:"));
    widthLabel->setBuddy(WidthBox);
    WidthBox->setAccessibleName(tr("Context"));
    top->addWidget(sortLabel);
    top->addWidget(SortBox);
    top->addWidget(widthLabel);
    top->addWidget(WidthBox);

    OutOfDateLabel = named<QLabel>("OutOfDateLabel", tr("Text changed: press Refresh"));
    OutOfDateLabel->hide();
    RefreshButton = named<QPushButton>("RefreshButton", tr("Refresh"));
    auto* notice = new QHBoxLayout;
    notice->addWidget(OutOfDateLabel, 1);
    notice->addWidget(RefreshButton);

    HitTable = named<QTableView>("HitTable");
    HitTable->setAccessibleName(tr("Hits in their context"));
    // Tab leaves the table; the arrow keys move between its cells.
    HitTable->setTabKeyNavigation(false);
    HitTable->setModel(m_model);
    HitTable->setItemDelegate(new LongTextDelegate(HitTable));
    HitTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    HitTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    HitTable->setSelectionMode(QAbstractItemView::SingleSelection);
    HitTable->setWordWrap(false);
    HitTable->verticalHeader()->hide();
    // Fixed sizes: the view never measures all rows of a large concordance.
    HitTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    HitTable->verticalHeader()->setDefaultSectionSize(20);
    HitTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    auto* contexts = new ContextDelegate(HitTable);
    HitTable->setItemDelegateForColumn(ConcordanceModel::LeftColumn, contexts);
    HitTable->setItemDelegateForColumn(ConcordanceModel::RightColumn, contexts);
    HitTable->setColumnWidth(ConcordanceModel::LineColumn, 60);
    HitTable->setColumnWidth(ConcordanceModel::LeftColumn, 340);
    HitTable->setColumnWidth(ConcordanceModel::WordColumn, kLeastWordWidth);
    HitTable->horizontalHeader()->setStretchLastSection(true);

    CopyButton = named<QPushButton>("CopyButton", tr("Copy"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(CopyButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(notice);
    layout->addWidget(HitTable, 1);
    layout->addLayout(bottom);

    bind(FindButton, &QPushButton::clicked, &ConcordanceWindow::FindButtonClick);
    bind(WordEdit, &QLineEdit::returnPressed, &ConcordanceWindow::FindButtonClick);
    bind(RefreshButton, &QPushButton::clicked, &ConcordanceWindow::RefreshButtonClick);
    bind(CopyButton, &QPushButton::clicked, &ConcordanceWindow::CopyButtonClick);
    bind(SortBox, &QComboBox::activated, &ConcordanceWindow::SortBoxSelect);
    bind(WidthBox, &QSpinBox::valueChanged, &ConcordanceWindow::WidthBoxChange);
    bind(HitTable->selectionModel(), &QItemSelectionModel::currentRowChanged, &ConcordanceWindow::hitChosen);
    // A click on the hit already chosen selects it in the memo again.
    bind(HitTable, &QTableView::clicked, &ConcordanceWindow::hitChosen);
    // The view's own copy takes one cell of the hit, which is shown whole.
    auto* copy = new QShortcut(QKeySequence::Copy, HitTable);
    copy->setContext(Qt::WidgetShortcut);
    bind(copy, &QShortcut::activated, &ConcordanceWindow::copyChosenHit);
    m_source.watchMemo(this, [this] { markOutOfDate(); });
    updateTitle();
}

template <typename Sender, typename Signal>
void ConcordanceWindow::bind(Sender* sender, Signal signal, void (ConcordanceWindow::*handler)())
{
    connect(sender, signal, this,
            [this, handler] { m_source.runGuarded([this, handler] { (this->*handler)(); }); });
}

void ConcordanceWindow::showWord(const QString& word)
{
    // A box lays its whole text out at every repaint, the caret's blink
    // among them: a word of megabytes (an encoded picture in a text) would
    // keep the program busy. It shows the word's start, and Find goes on
    // looking for the whole word while the box shows that.
    const QString shown = LongTextDelegate::paintedPart(word, Qt::ElideRight);
    m_wordShownInPart = shown.size() < word.size() ? word : QString();
    WordEdit->setText(shown);
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty()) {
        m_model->clear();
    } else {
        m_model->find(m_source.memoTextToKeep(), trimmed, m_source.wordSplitter());
    }
    fitWordColumn();
    m_outOfDate = false;
    hideOutOfDateNotice(OutOfDateLabel, {HitTable, RefreshButton});
    updateTitle();
}

void ConcordanceWindow::fitWordColumn()
{
    // Every row holds the word found, in one spelling or another: the column
    // takes it whole, within reason, rather than cut it on every row.
    constexpr int kMostWordWidth = 320;
    const QString shown = LongTextDelegate::paintedPart(m_model->word(), Qt::ElideRight);
    const int margins = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, HitTable) + 12;
    const int wanted = HitTable->fontMetrics().horizontalAdvance(shown) + margins;
    HitTable->setColumnWidth(ConcordanceModel::WordColumn, std::clamp(wanted, kLeastWordWidth, kMostWordWidth));
}

void ConcordanceWindow::FindButtonClick()
{
    const QString typed = WordEdit->text();
    const bool showsPartOfTheWord =
        !m_wordShownInPart.isEmpty() && typed == LongTextDelegate::paintedPart(m_wordShownInPart, Qt::ElideRight);
    showWord(showsPartOfTheWord ? m_wordShownInPart : typed);
}

void ConcordanceWindow::RefreshButtonClick()
{
    showWord(m_model->word());
}

void ConcordanceWindow::CopyButtonClick()
{
    QGuiApplication::clipboard()->setText(m_model->clipboardText());
}

void ConcordanceWindow::copyChosenHit()
{
    const QModelIndex current = HitTable->currentIndex();
    if (current.isValid())
        QGuiApplication::clipboard()->setText(m_model->clipboardText(current.row()));
}

void ConcordanceWindow::SortBoxSelect()
{
    m_model->sort(static_cast<vocabra::KwicSort>(SortBox->currentData().toInt()));
}

void ConcordanceWindow::showWidthUnit()
{
    WidthBox->setSuffix(WidthBox->value() == 1 ? tr(" character") : tr(" characters"));
}

void ConcordanceWindow::WidthBoxChange()
{
    showWidthUnit();
    m_model->setWidth(WidthBox->value());
}

void ConcordanceWindow::hitChosen()
{
    const QModelIndex current = HitTable->currentIndex();
    if (m_outOfDate || !current.isValid())
        return;
    m_source.selectInMemo(m_model->hitPosition(current.row()), m_model->hitLength(current.row()));
}

void ConcordanceWindow::markOutOfDate()
{
    if (m_model->word().isEmpty() || m_outOfDate)
        return;
    m_outOfDate = true;
    showOutOfDateNotice(OutOfDateLabel, {HitTable, RefreshButton});
}

void ConcordanceWindow::updateTitle()
{
    if (m_model->word().isEmpty()) {
        setWindowTitle(tr("Concordance"));
        return;
    }
    const auto hits = static_cast<qulonglong>(m_model->hitCount());
    // A title shows a few words at most; screen readers read all of it.
    constexpr qsizetype kTitleCharacters = 64;
    QString word = LongTextDelegate::paintedPart(m_model->word(), Qt::ElideRight, kTitleCharacters);
    if (word.size() < m_model->word().size())
        word += QChar(0x2026);
    setWindowTitle(tr("Concordance: %1 (%2 %3)")
                       .arg(word)
                       .arg(hits)
                       .arg(hits == 1 ? tr("hit") : tr("hits")));
}
