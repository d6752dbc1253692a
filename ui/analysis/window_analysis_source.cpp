#include "analysis/window_analysis_source.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTextCursor>

#include "main_window.h"
#include "memo_edit.h"
#include "window_listing_host.h"
#include "ngram_listing.h"

std::string_view WindowAnalysisSource::memoText()
{
    // A running listing reads the cached UTF-8 text and must find it as it
    // left it; otherwise the cache saves converting a large text again.
    if (m_window.listingInProgress()) {
        m_window.Memo1->readUtf8Text(m_convertedText);
        return std::string_view(m_convertedText.constData(), static_cast<std::size_t>(m_convertedText.size()));
    }
    return WindowListingHost(m_window).Text();
}

QByteArray WindowAnalysisSource::memoTextToKeep()
{
    // Whichever copy memoText() read, the caller shares it: its owner
    // writes it anew after an edit and leaves this one to its keeper.
    memoText();
    return m_window.listingInProgress() ? m_convertedText : m_window.m_memoText;
}

vocabra::WordSplitter WindowAnalysisSource::wordSplitter() const
{
    // Numbers are ignored only in "All words" listings; a Seek List listing
    // counts them, and a word from its rows must be found as it counted it.
    return vocabra::WordSplitter(m_window.CheckBox6->isChecked() && m_window.RadioButton1->isChecked());
}

vocabra::ListedWordTest WindowAnalysisSource::listedWordTest() const
{
    // The listing reads its filters and stop list through its host; so do
    // the n-grams. Like numbers, they apply only with "All words" chosen,
    // as the Preferences page says.
    if (!m_window.RadioButton1->isChecked())
        return vocabra::PreferencesTest(vocabra::ListingFilters{}, {});
    WindowListingHost host(m_window);
    return vocabra::PreferencesTest(host.Filters(), host.LeaveOutStopWords() ? host.StopList()
                                                                             : std::vector<std::string>{});
}

void WindowAnalysisSource::selectInMemo(qsizetype start, qsizetype length)
{
    // The hits are found in the memo's text, whose line ends and long
    // lines its document holds otherwise.
    QTextCursor cursor(m_window.Memo1->document());
    cursor.setPosition(m_window.Memo1->documentPosition(start));
    cursor.setPosition(m_window.Memo1->documentPosition(start + length), QTextCursor::KeepAnchor);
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
