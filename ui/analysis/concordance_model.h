#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <string>

#include "concordance.h"

// The hits of a concordance as a table of line, left context, word and
// right context. Only offsets are held; each cell is cut from the text
// when the view asks for it, so a large concordance shows at once.
//
// The columns are as seen: a hit of a right-to-left word (Arabic, Hebrew)
// reads from right to left, so the text before it shows in the right
// column and the text after it in the left one, each touching the word.
// Sorts and copies keep to the text's order: before, word, after.
class ConcordanceModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { LineColumn, LeftColumn, WordColumn, RightColumn, ColumnCount };
    // Whether a row's word is written from right to left (a bool).
    static constexpr int RightToLeftRole = Qt::UserRole;

    explicit ConcordanceModel(QObject* parent = nullptr);
    ~ConcordanceModel() override;

    // Takes the text the hits point into, finds `word` in it and keeps the
    // current order.
    void find(QByteArray text, const QString& word, const vocabra::WordSplitter& rule);
    void clear();
    void sort(vocabra::KwicSort order);
    void setWidth(int characters);

    int width() const { return m_width; }
    vocabra::KwicSort order() const { return m_order; }
    bool isEmpty() const { return !m_concordance || m_concordance->Size() == 0; }
    std::size_t hitCount() const { return m_concordance ? m_concordance->Size() : 0; }
    const QString& word() const { return m_word; }

    // Where a hit stands in the text, in UTF-16 positions as QString counts them.
    qsizetype hitPosition(int row) const;
    qsizetype hitLength(int row) const;

    // Every hit as shown, one line each: line, left, word, right, TAB between
    // them, CR LF after each.
    QString clipboardText() const;
    // The line of one hit as clipboardText() gives it.
    QString clipboardText(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    bool isRightToLeft(std::size_t row) const;

    QByteArray m_text;
    // A byte offset into the text and the UTF-16 units before it.
    struct Counted {
        std::size_t bytes = 0;
        qsizetype units = 0;
    };
    mutable Counted m_counted;
    QString m_word;
    std::unique_ptr<vocabra::Concordance> m_concordance;
    vocabra::KwicSort m_order = vocabra::KwicSort::TextOrder;
    int m_width = static_cast<int>(vocabra::Concordance::kDefaultWidth);
};
