#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "word_splitter.h"

class QObject;

// What the Concordance window reads from the main window, and the one
// thing it does there: select an occurrence in the memo.
class ConcordanceSource {
public:
    virtual ~ConcordanceSource() = default;

    // The memo's whole text as UTF-8, line ends as the text has them, for
    // the window to keep: shared with the main window's own copy where it
    // has one, so that finding a word costs its hits and not the text again.
    virtual QByteArray memoTextToKeep() = 0;
    // How the listing would cut the text into words right now.
    virtual vocabra::WordSplitter wordSplitter() const = 0;
    // Selects UTF-16 positions [start, start + length) of the memo's text
    // (not of its document, which holds a CR LF as one character) and
    // scrolls the memo to them.
    virtual void selectInMemo(qsizetype start, qsizetype length) = 0;
    // Calls `changed` after every edit of the memo, for as long as
    // `context` lives.
    virtual void watchMemo(QObject* context, std::function<void()> changed) = 0;
    // Runs a command so that an error escaping it goes to the error box.
    virtual void runGuarded(const std::function<void()>& command) = 0;
};
