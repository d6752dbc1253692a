#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "ngram_listing.h"
#include "word_splitter.h"

class DialogService;
class QObject;

// What the N-grams window reads from the main window.
class NGramSource {
public:
    virtual ~NGramSource() = default;

    // The memo's whole text as UTF-8, line breaks as line feeds; the view
    // lasts until the next call or the next edit.
    virtual std::string_view memoText() = 0;
    virtual vocabra::WordSplitter wordSplitter() const = 0;
    // Which words the listing preferences keep right now.
    virtual vocabra::ListedWordTest listedWordTest() const = 0;
    // The save dialogs and message boxes of the exports.
    virtual DialogService& dialogs() = 0;
    // `changed` runs after every edit of the memo while `context` lives.
    virtual void watchMemo(QObject* context, std::function<void()> changed) = 0;
    virtual void runGuarded(const std::function<void()>& command) = 0;
};
