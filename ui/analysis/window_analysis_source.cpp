#include "analysis/window_analysis_source.h"

#include <QCheckBox>
#include <QTextCursor>

#include "main_window.h"
#include "memo_edit.h"
#include "window_listing_host.h"
#include "word_filter.h"

std::string WindowAnalysisSource::memoText()
{
    // A running listing reads the cached UTF-8 text and must find it as it
    // left it; otherwise the cache saves converting a large text again.
    if (m_window.listingInProgress())
        return m_window.Memo1->text().toStdString();
    return std::string(WindowListingHost(m_window).Text());
}

vocabra::WordRule WindowAnalysisSource::wordRule() const
{
    return vocabra::WordRule(m_window.CheckBox6->isChecked());
}

vocabra::ListedWordTest WindowAnalysisSource::listedWordTest() const
{
    // The listing reads its filters through its host; so do the n-grams.
    vocabra::WordFilter filter(WindowListingHost(m_window).Filters());
    return [filter = std::move(filter)](std::string_view word) { return filter.Passes(word); };
}

void WindowAnalysisSource::selectInMemo(qsizetype start, qsizetype length)
{
    QTextCursor cursor(m_window.Memo1->document());
    cursor.setPosition(static_cast<int>(start));
    cursor.setPosition(static_cast<int>(start + length), QTextCursor::KeepAnchor);
    m_window.Memo1->setTextCursor(cursor);
    m_window.Memo1->ensureCursorVisible();
}

void WindowAnalysisSource::watchMemo(QObject* context, std::function<void()> changed)
{
    QObject::connect(m_window.Memo1->document(), &QTextDocument::contentsChanged, context,
                     [changed = std::move(changed)] { changed(); });
}

DialogService& WindowAnalysisSource::dialogs()
{
    return m_window.m_dialogs;
}

void WindowAnalysisSource::runGuarded(const std::function<void()>& command)
{
    m_window.runGuarded(command);
}
