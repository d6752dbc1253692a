#include "long_text_delegate.h"

#include <QApplication>
#include <QStyle>

namespace {

// A cut at `at` that leaves no half of a surrogate pair on either side:
// moved back for a part that keeps the text's start, on for one that keeps
// its end, so that neither grows past its count.
bool splitsPair(const QString& text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at).isLowSurrogate();
}

qsizetype startCut(const QString& text, qsizetype at)
{
    return splitsPair(text, at) ? at - 1 : at;
}

qsizetype endCut(const QString& text, qsizetype at)
{
    return splitsPair(text, at) ? at + 1 : at;
}

} // namespace

QString LongTextDelegate::paintedPart(const QString& text, Qt::TextElideMode mode, qsizetype characters)
{
    if (text.size() <= characters)
        return text;
    switch (mode) {
    case Qt::ElideLeft:
        return text.sliced(endCut(text, text.size() - characters));
    case Qt::ElideMiddle: {
        const qsizetype half = characters / 2;
        return text.first(startCut(text, half)) + text.sliced(endCut(text, text.size() - half));
    }
    case Qt::ElideRight:
    case Qt::ElideNone:
        break;
    }
    return text.first(startCut(text, characters));
}

QStyleOptionViewItem LongTextDelegate::cutOption(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text = paintedPart(cell.text, cell.textElideMode);
    return cell;
}

void LongTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // What QStyledItemDelegate::paint does, with the text cut first.
    const QStyleOptionViewItem cell = cutOption(option, index);
    const QWidget* view = cell.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
}

QSize LongTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A list measures every entry on each change of its layout; the cut
    // text is all that can be seen.
    if (const QVariant hint = index.data(Qt::SizeHintRole); hint.isValid())
        return hint.value<QSize>();
    const QStyleOptionViewItem cell = cutOption(option, index);
    const QWidget* view = cell.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), view);
}
