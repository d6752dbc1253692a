/*
 * Answers a listing run's questions from the main window's controls and carries its progress,
 * messages and results back to them. Settings are read from the controls at the moment of the
 * call, not stored here. The text comes from a UTF-8 copy of the memo that is refreshed only after
 * an edit. While the run lets events be processed, the window's handlers can change its state,
 * which the run then sees through the termination, cancel and text-changed queries.
 */
#include "window_listing_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <limits>

#include "analysis/last_listing.h"
#include "analysis/stop_list_source.h"
#include "counting_threads.h"
#include "dialog_service.h"
#include "listed_words.h"
#include "main_window.h"
#include "memo_edit.h"
#include "result_grid_model.h"
#include "word_list_editor.h"

namespace {

// The length is passed along because a string_view need not end in a null character.
QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// QProgressBar counts in int, so a larger size is capped instead of wrapping: with a 32-bit int,
// 3,000,000,000 becomes 2,147,483,647.
int clampToInt(std::size_t value)
{
    return static_cast<int>(std::min<std::size_t>(value, std::numeric_limits<int>::max()));
}

} // namespace

bool WindowListingHost::AllWordsSelected()
{
    return m_window.RadioButton1->isChecked();
}

bool WindowListingHost::SeekListSelected()
{
    return m_window.RadioButton2->isChecked();
}

bool WindowListingHost::IgnoreNumbers()
{
    return m_window.CheckBox6->isChecked();
}

vocabra::ListingFilters WindowListingHost::Filters()
{
    return {m_window.CheckBox1->isChecked(), m_window.ComboBox1->currentText().toStdString(),
            m_window.ComboBox2->currentText().toStdString(), m_window.CheckBox3->isChecked()};
}

std::vector<std::string> WindowListingHost::SeekList()
{
    return WordListEditor::entriesOf(*m_window.ListBox1);
}

// Without a stop list source the answer is false, and StopList() below is likewise empty.
bool WindowListingHost::LeaveOutStopWords()
{
    return m_window.m_stopListSource && m_window.m_stopListSource->leaveOutStopWords();
}

std::vector<std::string> WindowListingHost::StopList()
{
    return m_window.m_stopListSource ? m_window.m_stopListSource->stopList() : std::vector<std::string>{};
}

std::optional<std::uint64_t> WindowListingHost::StopListRevision()
{
    if (!m_window.m_stopListSource)
        return std::nullopt;
    return m_window.m_stopListSource->stopListRevision();
}

// The view points into m_memoText and is valid only until that array is next changed. The flag is
// cleared after the read, so a read that throws leaves it set and the next call tries again.
std::string_view WindowListingHost::Text()
{
    if (m_window.m_memoChanged) {
        // Over the old text: a large text and its edited copy are never
        // held side by side, and the old one's pages are used again.
        m_window.Memo1->readUtf8Text(m_window.m_memoText);
        m_window.m_memoChanged = false;
    }
    return std::string_view(m_window.m_memoText.constData(), static_cast<std::size_t>(m_window.m_memoText.size()));
}

bool WindowListingHost::TextChanged()
{
    return m_window.m_memoChanged;
}

void WindowListingHost::ShowMessage(std::string_view message)
{
    m_window.m_dialogs.information(&m_window, fromUtf8(message));
}

void WindowListingHost::setProgressMaximum(int maximum)
{
    // The position stays where it was unless the new maximum is below it.
    m_window.m_progressPosition = std::min(m_window.m_progressPosition, maximum);
    // QProgressBar resets itself when its value falls outside the new range, so the value is set
    // again afterwards from the position kept in the window.
    m_window.ProgressBar1->setMaximum(maximum);
    m_window.ProgressBar1->setValue(m_window.m_progressPosition);
}

void WindowListingHost::BeginProgress(std::size_t maximum)
{
    m_window.ProgressBar1->show();
    m_window.Button7->show();
    setProgressMaximum(clampToInt(maximum));
}

void WindowListingHost::AdvanceProgress(std::size_t steps)
{
    const int maximum = m_window.ProgressBar1->maximum();
    // Not negative, because setProgressMaximum keeps the position at or below the maximum. With a
    // maximum of 100 and a position of 95, 10 steps are cut to 5; comparing before the cast keeps
    // a huge step count from overflowing int.
    const std::size_t room = static_cast<std::size_t>(maximum - m_window.m_progressPosition);
    m_window.m_progressPosition += static_cast<int>(std::min(steps, room));
    m_window.ProgressBar1->setValue(m_window.m_progressPosition);
}

void WindowListingHost::EndProgress()
{
    m_window.ProgressBar1->hide();
    // Brings the position down to at most 1: 40 becomes 1, while 0 stays 0.
    setProgressMaximum(1);
    m_window.ProgressBar1->repaint();
    // Hiding Cancel would pass its focus on to whatever comes next.
    const bool cancelHadFocus = m_window.Button7->hasFocus();
    m_window.Button7->hide();
    if (cancelHadFocus)
        m_window.Button5->setFocus();
}

// Slots run inside this call, in the middle of a listing: the user may edit the text, press Cancel
// or close the window, so the flags need checking again afterwards.
void WindowListingHost::ProcessEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Judges by the size of the copy that Text() last refreshed, not by edits made in the memo since.
unsigned WindowListingHost::SlicedCountingThreads()
{
    return vocabra::CountingThreadsFor(static_cast<std::size_t>(m_window.m_memoText.size()), 0);
}

bool WindowListingHost::TerminationRequested()
{
    return m_window.m_terminationRequested;
}

bool WindowListingHost::CancelRequested()
{
    return m_window.m_cancelRequested;
}

// Leaves a termination request standing; only the cancel flag is reset.
void WindowListingHost::ClearCancel()
{
    m_window.m_cancelRequested = false;
}

void WindowListingHost::UpdateGrid(const std::function<void(vocabra::ResultGrid&)>& edit)
{
    // The edit must come first, as the last listing is then taken from the edited grid.
    m_window.m_gridModel->edit(edit);
    // Every grid a listing writes is the new last listing.
    m_window.m_lastListing->set(vocabra::ListedWords(m_window.resultGrid()));
}

void WindowListingHost::SetStatus(std::string_view status)
{
    m_window.showListingStatus(fromUtf8(status));
}
