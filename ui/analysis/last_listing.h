#pragma once

#include <QObject>
#include <vector>

#include "listed_words.h"

// What the statistics window reads: the words of the last listing in rank
// order, kept as the listing wrote them, whatever sorts and clears the grid
// sees afterwards. `listed` follows every listing.
class LastListing : public QObject {
    Q_OBJECT

public:
    explicit LastListing(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    const vocabra::RankedWords& words() const { return m_words; }
    void set(vocabra::RankedWords words)
    {
        m_words = std::move(words);
        emit listed();
    }

signals:
    void listed();

private:
    vocabra::RankedWords m_words;
};
