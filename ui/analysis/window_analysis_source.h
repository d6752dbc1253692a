#pragma once

#include "analysis/concordance_source.h"
#include "analysis/ngram_source.h"

#include <QByteArray>

class TForm1;

// Lets the analysis windows read the main window's memo and preferences.
class WindowAnalysisSource : public ConcordanceSource, public NGramSource {
public:
    explicit WindowAnalysisSource(TForm1& window)
        : m_window(window)
    {
    }

    std::string_view memoText() override;
    QByteArray memoTextToKeep() override;
    vocabra::WordSplitter wordSplitter() const override;
    vocabra::ListedWordTest listedWordTest() const override;
    void selectInMemo(qsizetype start, qsizetype length) override;
    void watchMemo(QObject* context, std::function<void()> changed) override;
    DialogService& dialogs() override;
    void runGuarded(const std::function<void()>& command) override;

private:
    TForm1& m_window;
    QByteArray m_convertedText;  // the memo's text read while a listing runs
};
