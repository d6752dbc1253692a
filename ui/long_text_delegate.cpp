#include "long_text_delegate.h"

#include <QApplication>
#include <QStyle>

namespace {

// A cut at `at` that leaves no half of a surrogate pair on either side.
qsizetype wholeCharacters(const QString& text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at).isLowSurrogate() ? at - 1 : at;
}

} // namespace

QString LongTextDelegate::paintedPart(const QString& text, Qt::TextElideMode mode)
{
    if (text.size() <= kPaintedCharacters)
        return text;
    switch (mode) {
    case Qt::ElideLeft:
        return text.sliced(wholeCharacters(text, text.size() - kPaintedCharacters));
    case Qt::ElideMiddle: {
        const qsizetype half = kPaintedCharacters / 2;
        return text.first(wholeCharacters(text, half)) + text.sliced(wholeCharacters(text, text.size() - half));
    }
    case Qt::ElideRight:
    case Qt::ElideNone:
        break;
    }
    return text.first(wholeCharacters(text, kPaintedCharacters));
}

void LongTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // What QStyledItemDelegate::paint does, with the text cut first.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text = paintedPart(cell.text, cell.textElideMode);
    const QWidget* view = cell.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
}
