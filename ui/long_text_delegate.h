#pragma once

#include <QStyledItemDelegate>

// Paints a cell's text of any length at the cost of a short one. A view
// lays out all of a cell's text to elide it, at every repaint: most of a
// second for a word of a few megabytes, which makes scrolling or selecting
// near it crawl, and a list measures its entries as often. Only what is
// drawn and measured is cut short; what the model holds, and what copies
// and screen readers get, stays whole.
class LongTextDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // More characters than a cell can show, so that the elided text looks
    // as the whole one would: no visible character is a pixel narrow.
    static constexpr qsizetype kPaintedCharacters = 8192;

    // The part of `text` a cell that elides at `mode` can show: its start,
    // or its end when eliding at the left, or both ends when in the middle;
    // `characters` at most, never half a surrogate pair.
    static QString paintedPart(const QString& text, Qt::TextElideMode mode,
                               qsizetype characters = kPaintedCharacters);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The cell's style option as the view gives it, with its text cut.
    QStyleOptionViewItem cutOption(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
