#include "memo_edit.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <algorithm>
#include <vector>

namespace {

// Characters per paragraph when loading, soft line breaks included: few
// enough that a paragraph lays out at once (it is laid out whole, and the
// cost grows faster than its length), many enough that 50 MB of any shape,
// short lines or none, is some ten thousand paragraphs.
constexpr qsizetype kParagraphLength = 4096;
// How far back from the limit a cut looks for a blank, so that a line of
// words is cut between two words and looks as word wrap would show it.
constexpr qsizetype kBlankSearch = 256;

// The first local file among dropped data, or nothing: a dropped file
// arrives as its address, which is no text to count.
QString droppedFile(const QMimeData* source)
{
    if (!source || !source->hasUrls())
        return {};
    for (const QUrl& url : source->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

// Where to cut the paragraph chars[start, end): after the last blank near
// its end, or else at its end, never inside a surrogate pair.
qsizetype cutPoint(const QChar* chars, qsizetype start, qsizetype end)
{
    const qsizetype earliest = std::max(start + 1, end - kBlankSearch);
    for (qsizetype at = end; at > earliest; --at) {
        if (chars[at - 1] == u' ' || chars[at - 1] == u'\t')
            return at;
    }
    return chars[end - 1].isHighSurrogate() ? end - 1 : end;
}

// Puts a paragraph break in at every cut, an offset into the first
// `length` characters, in one pass from the back.
void insertBreaks(QString& text, qsizetype length, const std::vector<qsizetype>& cuts)
{
    text.resize(length + static_cast<qsizetype>(cuts.size()));
    QChar* chars = text.data();
    qsizetype end = length;
    for (std::size_t k = cuts.size(); k-- > 0;) {
        const qsizetype from = cuts[k];
        const auto shift = static_cast<qsizetype>(k);
        std::copy_backward(chars + from, chars + end, chars + end + shift + 1);
        chars[from + shift] = u'\n';
        end = from;
    }
}

} // namespace

MemoEdit::MemoEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (document()->isEmpty())
            m_softBreaks = false;
    });
    connect(document(), &QTextDocument::contentsChange, this, &MemoEdit::followEdit);
}

void MemoEdit::loadText(QString text)
{
    const bool softBreaks = !text.contains(QChar::LineSeparator);
    load(std::move(text), softBreaks);
}

void MemoEdit::load(QString text, bool softBreaks)
{
    // In place: a large text is not copied once more.
    QChar* chars = text.data();
    const qsizetype size = text.size();
    qsizetype written = 0;
    qsizetype paragraphStart = 0;
    bool wroteSoftBreak = false;
    std::vector<qsizetype> cuts;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = chars[i];
        if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < size && chars[i + 1] == u'\n')
                ++i;
            if (softBreaks && written - paragraphStart < kParagraphLength) {
                chars[written++] = QChar(QChar::LineSeparator);
                wroteSoftBreak = true;
            } else {
                chars[written++] = u'\n';
                paragraphStart = written;
            }
            continue;
        }
        chars[written++] = c;
        if (written - paragraphStart >= kParagraphLength) {
            paragraphStart = cutPoint(chars, paragraphStart, written);
            cuts.push_back(paragraphStart);
        }
    }
    text.truncate(written);
    if (!cuts.empty())
        insertBreaks(text, written, cuts);

    setPlainText(text);
    // Each paragraph break put in at a cut lands, in the document, at the
    // cut's offset plus the breaks put in before it.
    m_cuts.clear();
    m_cuts.reserve(cuts.size());
    for (std::size_t k = 0; k < cuts.size(); ++k)
        m_cuts.push_back(static_cast<int>(cuts[k]) + static_cast<int>(k));
    m_removedCuts.clear();
    m_undoSteps = document()->availableUndoSteps();
    m_softBreaks = wroteSoftBreak;
}

void MemoEdit::followEdit(int position, int charsRemoved, int charsAdded)
{
    // An undo takes steps off the document's history; an edit adds to it.
    const int undoSteps = document()->availableUndoSteps();
    const bool undo = undoSteps < m_undoSteps;
    m_undoSteps = undoSteps;
    if (m_cuts.empty() && m_removedCuts.empty())
        return;
    const auto first = std::lower_bound(m_cuts.begin(), m_cuts.end(), position);
    const auto last = std::lower_bound(first, m_cuts.end(), position + charsRemoved);
    std::vector<int> removed;
    for (auto cut = first; cut != last; ++cut)
        removed.push_back(*cut - position);
    const auto after = m_cuts.erase(first, last);
    for (auto cut = after; cut != m_cuts.end(); ++cut)
        *cut += charsAdded - charsRemoved;
    if (!removed.empty()) {
        m_removedCuts.push_back({position, charsRemoved, std::move(removed)});
        return;
    }
    // Undo gives back exactly what an edit removed, and with it the cuts:
    // without them each would come back as a line break of its own.
    if (m_removedCuts.empty() || !undo)
        return;
    const RemovedCuts& undone = m_removedCuts.back();
    if (undone.position != position || undone.length != charsAdded)
        return;
    for (const int offset : undone.offsets) {
        const int cut = position + offset;
        if (document()->characterAt(cut) == QChar::ParagraphSeparator)
            m_cuts.insert(std::lower_bound(m_cuts.begin(), m_cuts.end(), cut), cut);
    }
    m_removedCuts.pop_back();
}

void MemoEdit::insertText(const QString& text)
{
    prepareFor(text);
    insertPlainText(text);
}

QString MemoEdit::text() const
{
    // The raw text keeps non-breaking spaces, which toPlainText() would turn
    // into blanks.
    QString raw;
    if (!m_cuts.empty()) {
        raw.reserve(document()->characterCount());
        auto cut = m_cuts.begin();
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            if (block.position() > 0) {
                const int separator = block.position() - 1;
                while (cut != m_cuts.end() && *cut < separator)
                    ++cut;
                if (cut == m_cuts.end() || *cut != separator)
                    raw += u'\n';
            }
            raw += block.text();
        }
    } else {
        raw = document()->toRawText();
        raw.replace(QChar::ParagraphSeparator, u'\n');
    }
    if (m_softBreaks)
        raw.replace(QChar::LineSeparator, u'\n');
    return raw;
}

qsizetype MemoEdit::textIndex(int position) const
{
    const auto before = std::lower_bound(m_cuts.begin(), m_cuts.end(), position);
    return position - (before - m_cuts.begin());
}

int MemoEdit::documentPosition(qsizetype index) const
{
    // A cut with k cuts before it follows k fewer characters of the text
    // than positions of the document.
    qsizetype cuts = 0;
    while (cuts < static_cast<qsizetype>(m_cuts.size()) && m_cuts[cuts] - cuts <= index)
        ++cuts;
    return static_cast<int>(index + cuts);
}

void MemoEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText())
        prepareFor(source->text());
    QPlainTextEdit::insertFromMimeData(source);
}

bool MemoEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return !droppedFile(source).isEmpty() || QPlainTextEdit::canInsertFromMimeData(source);
}

void MemoEdit::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    emit fileDropped(path);
}

void MemoEdit::keyPressEvent(QKeyEvent* event)
{
    // Shift+Enter would insert a line separator character; the user means
    // a line break like any other.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoEdit::prepareFor(const QString& incoming)
{
    if (!m_softBreaks || !incoming.contains(QChar::LineSeparator))
        return;
    const QTextCursor cursor = textCursor();
    const qsizetype anchor = textIndex(cursor.anchor());
    const qsizetype position = textIndex(cursor.position());
    // Every soft break becomes a paragraph break; long lines stay cut.
    load(text(), false);
    QTextCursor restored(document());
    restored.setPosition(documentPosition(anchor));
    restored.setPosition(documentPosition(position), QTextCursor::KeepAnchor);
    setTextCursor(restored);
}
