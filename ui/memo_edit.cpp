#include "memo_edit.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "exact_utf8.h"

namespace {

// Characters per paragraph when loading, soft line breaks included: few
// enough that a paragraph lays out at once (it is laid out whole, and the
// cost grows faster than its length), many enough that 50 MB of any shape,
// short lines or none, is some ten thousand paragraphs.
constexpr qsizetype kParagraphLength = 4096;
// How far back from the limit a cut looks for a blank, so that a line of
// words is cut between two words and looks as word wrap would show it.
constexpr qsizetype kBlankSearch = 256;
// An edit no larger than this may have been typed, and is looked through
// for line separators; larger ones are pastes, seen to before they go in.
constexpr int kTypedAtOnce = 64;

// Characters a document takes for paragraph breaks wherever they are, which
// a paste keeps as characters of the text; its line ends take the text's own.
bool isKeptCharacter(MemoBreaks::Kind kind)
{
    return kind == MemoBreaks::Kind::ParagraphSeparator || kind == MemoBreaks::Kind::FrameStart ||
           kind == MemoBreaks::Kind::FrameEnd;
}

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

// Where to cut the line chars[start, end) that fills a paragraph: after
// the last blank near its end, or else at its end, never inside a
// surrogate pair.
qsizetype cutPoint(const QChar* chars, qsizetype start, qsizetype end)
{
    const qsizetype earliest = std::max(start + 1, end - kBlankSearch);
    for (qsizetype at = end; at > earliest; --at) {
        if (chars[at - 1] == u' ' || chars[at - 1] == u'\t')
            return at;
    }
    return chars[end - 1].isHighSurrogate() ? end - 1 : end;
}

// The line end most of the `size` characters' lines use; `at` reads one.
template <typename CharAt>
MemoBreaks::Kind commonLineEnd(qsizetype size, const CharAt& at)
{
    qsizetype lineFeeds = 0;
    qsizetype returns = 0;
    qsizetype returnFeeds = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = at(i);
        if (c == u'\n') {
            ++lineFeeds;
        } else if (c == u'\r') {
            const bool pair = i + 1 < size && at(i + 1) == u'\n';
            ++(pair ? returnFeeds : returns);
            i += pair ? 1 : 0;
        }
    }
    if (returnFeeds > lineFeeds && returnFeeds >= returns)
        return MemoBreaks::Kind::CrLf;
    if (returns > lineFeeds && returns > returnFeeds)
        return MemoBreaks::Kind::CarriageReturn;
    return MemoBreaks::Kind::LineFeed;
}

} // namespace

MemoEdit::MemoEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        // A memo cleared with its history can start afresh. One emptied by
        // an edit cannot: an undo brings its soft breaks back.
        const QTextDocument& memo = *document();
        if (memo.isEmpty() && !memo.isUndoAvailable() && !memo.isRedoAvailable()) {
            m_softBreaks = false;
            m_lineSeparatorsInHistory = false;
        }
    });
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] { m_undoCommandAdded = true; });
    connect(document(), &QTextDocument::contentsChange, this, &MemoEdit::followEdit);
}

void MemoEdit::loadText(QString text)
{
    const QChar* chars = text.constData();
    const MemoBreaks::Kind lineEnd = commonLineEnd(text.size(), [chars](qsizetype i) { return chars[i].unicode(); });
    const bool softBreaks = !text.contains(QChar::LineSeparator);
    qsizetype next = 0;
    load(
        [&](QString& slice) {
            slice = text.mid(next, m_loadSlice);
            next += slice.size();
            return !slice.isEmpty();
        },
        lineEnd, softBreaks);
}

void MemoEdit::loadUtf8(std::string_view bytes)
{
    const MemoBreaks::Kind lineEnd = commonLineEnd(static_cast<qsizetype>(bytes.size()), [bytes](qsizetype i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]));
    });
    // U+2028 LINE SEPARATOR in UTF-8.
    const bool softBreaks = bytes.find("\xE2\x80\xA8") == std::string_view::npos;
    QStringDecoder decoder = exactUtf8Decoder();
    std::size_t next = 0;
    load(
        [&](QString& slice) {
            // The decoder keeps a character cut at the end of one slice for
            // the next, and the slice is decoded into the buffer of the one
            // before. No byte makes more than one UTF-16 unit, except that
            // the first one may end a character of two begun before.
            const std::string_view part = bytes.substr(next, static_cast<std::size_t>(m_loadSlice));
            next += part.size();
            slice.resize(static_cast<qsizetype>(part.size()) + 1);
            const QChar* end =
                decoder.appendToBuffer(slice.data(), QByteArrayView(part.data(), static_cast<qsizetype>(part.size())));
            slice.truncate(end - slice.constData());
            return !part.empty();
        },
        lineEnd, softBreaks);
}

bool MemoEdit::holds(std::size_t utf16Units)
{
    // A cut ends a paragraph of at least this many characters; one more
    // character is the paragraph separator the document ends with.
    constexpr std::size_t kShortestCutParagraph = kParagraphLength - kBlankSearch;
    const std::size_t limit = static_cast<std::size_t>(std::numeric_limits<int>::max());
    return utf16Units <= limit && utf16Units + utf16Units / kShortestCutParagraph + 2 <= limit;
}

void MemoEdit::load(const std::function<bool(QString&)>& nextSlice, MemoBreaks::Kind lineEnd, bool softBreaks)
{
    using Kind = MemoBreaks::Kind;
    // The loaded text goes into the document in slices, each ending where a
    // paragraph does, so that a large text is never held whole beside it.
    QString pending;
    qsizetype written = 0;
    qsizetype flushed = 0;  // characters loaded before `pending`
    // Both offsets into `pending`.
    qsizetype paragraphStart = 0;
    // A cut never goes back past a line break, so every break is recorded
    // behind all the cuts that come before it in the text.
    qsizetype lastLineBreak = -1;
    bool wroteSoftBreak = false;
    // Offsets into the whole loaded text, in order.
    std::vector<qsizetype> cuts;
    std::size_t cutsPutIn = 0;
    // In the document every character stands behind the cuts put in before it.
    std::vector<MemoBreaks::Break> breaks;
    const auto inDocument = [&](qsizetype offset) {
        return static_cast<int>(flushed + offset + static_cast<qsizetype>(cuts.size()));
    };

    bool firstPart = true;
    bool morePartsIn = false;
    // Undo is off while the parts after the first go in, and back on however
    // the load ends: a load cut short by running out of memory too.
    struct UndoRestore {
        QTextDocument* document;
        bool enabled;
        ~UndoRestore() { document->setUndoRedoEnabled(enabled); }
    } const undoRestore{document(), document()->isUndoRedoEnabled()};
    // Puts pending[0, end) into the document, a paragraph break at each cut.
    QString part;
    const auto putIn = [&](qsizetype end) {
        part.resize(0);
        part.reserve(end + static_cast<qsizetype>(cuts.size() - cutsPutIn));
        qsizetype from = 0;
        for (; cutsPutIn < cuts.size() && cuts[cutsPutIn] < flushed + end; ++cutsPutIn) {
            const qsizetype at = cuts[cutsPutIn] - flushed;
            part.append(pending.constData() + from, at - from);
            part.append(u'\n');
            from = at;
        }
        part.append(pending.constData() + from, end - from);
        if (firstPart) {
            setPlainText(part);
            firstPart = false;
        } else {
            // Part of the same load, which no undo takes back.
            if (!morePartsIn)
                document()->setUndoRedoEnabled(false);
            morePartsIn = true;
            QTextCursor cursor(document());
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(part);
        }
        // Moved down by hand: removing from the front would leave the room
        // there, and the next slice would need a new buffer.
        QChar* const chars = pending.data();
        std::copy(chars + end, chars + pending.size(), chars);
        pending.truncate(pending.size() - end);
        written -= end;
        paragraphStart -= end;
        lastLineBreak -= end;
        flushed += end;
    };

    QString slice;
    QString carried;  // a CR that ended a slice, which a LF may follow
    for (bool more = true; more;) {
        more = nextSlice(slice);
        if (!carried.isEmpty()) {
            slice.prepend(carried);
            carried.clear();
        }
        if (more && !slice.isEmpty() && slice.back() == u'\r') {
            carried = slice.back();
            slice.chop(1);
        }
        const QChar* in = slice.constData();
        const qsizetype size = slice.size();
        pending.resize(written + size);
        QChar* chars = pending.data();
        for (qsizetype i = 0; i < size;) {
            // Characters that make no break go in as a run, which ends at
            // the next break or where the paragraph is full (one character
            // at least, as a paragraph may be full already).
            const qsizetype room = std::max<qsizetype>(paragraphStart + kParagraphLength - written, 1);
            const qsizetype runEnd = std::min(size, i + room);
            qsizetype next = i;
            while (next < runEnd && !MemoBreaks::breakOf(in[next]))
                ++next;
            if (next > i) {
                std::copy(in + i, in + next, chars + written);
                written += next - i;
                i = next;
                if (written - paragraphStart >= kParagraphLength) {
                    if (lastLineBreak >= paragraphStart) {
                        // The paragraph ends at its last soft break, a line
                        // end of the text: it looks just as before.
                        chars[lastLineBreak] = u'\n';
                        paragraphStart = lastLineBreak + 1;
                    } else {
                        // One line fills it: cut as word wrap would.
                        paragraphStart = cutPoint(chars, paragraphStart, written);
                        breaks.push_back({inDocument(paragraphStart), Kind::Cut});
                        cuts.push_back(flushed + paragraphStart);
                    }
                }
                continue;
            }
            Kind kind = *MemoBreaks::breakOf(in[i]);
            if (kind == Kind::CarriageReturn && i + 1 < size && in[i + 1] == u'\n') {
                kind = Kind::CrLf;
                ++i;
            }
            ++i;
            if (kind != lineEnd)
                breaks.push_back({inDocument(written), kind});
            lastLineBreak = written;
            if (softBreaks && written - paragraphStart < kParagraphLength) {
                chars[written++] = QChar(QChar::LineSeparator);
                wroteSoftBreak = true;
            } else {
                chars[written++] = u'\n';
                paragraphStart = written;
            }
        }
        pending.truncate(written);
        // Whole paragraphs only: a cut may still look back into the last one.
        if (more && paragraphStart >= m_loadSlice)
            putIn(paragraphStart);
    }
    putIn(written);
    if (morePartsIn)
        document()->setModified(false);  // as after a text set in one go

    m_breaks.reset(lineEnd, std::move(breaks));
    m_undoSteps = document()->availableUndoSteps();
    m_undoCommandAdded = false;
    m_softBreaks = wroteSoftBreak;
    m_lineSeparatorsInHistory = !softBreaks;
}

void MemoEdit::followEdit(int position, int charsRemoved, int charsAdded)
{
    // An undo takes steps off the document's history. An edit adds one,
    // and says so first, or joins the last; a redo adds steps unannounced.
    const QTextDocument& memo = *document();
    const int undoSteps = memo.availableUndoSteps();
    MemoBreaks::Step step = MemoBreaks::Step::Edit;
    if (undoSteps < m_undoSteps)
        step = MemoBreaks::Step::Undo;
    else if (!m_undoCommandAdded)
        step = undoSteps > m_undoSteps ? MemoBreaks::Step::Redo : MemoBreaks::Step::Joined;
    m_undoSteps = undoSteps;
    m_undoCommandAdded = false;
    // (The number of redo steps lags behind a change; whether there is one does not.)
    if (!memo.isUndoAvailable() && !memo.isRedoAvailable()) {
        // No history (a cleared memo, or undo switched off): nothing to restore.
        m_breaks.forgetHistory();
        step = MemoBreaks::Step::Joined;
    }
    m_breaks.followEdit(memo, position, charsRemoved, charsAdded, step, m_brought);
    m_brought.clear();
    // Pastes are seen to before they go in; this is for what is typed.
    if (!m_softBreaks && !m_lineSeparatorsInHistory && charsAdded <= kTypedAtOnce) {
        for (int at = position; at < position + charsAdded; ++at) {
            if (memo.characterAt(at) == QChar::LineSeparator)
                m_lineSeparatorsInHistory = true;
        }
    }
}

void MemoEdit::insertText(const QString& text)
{
    if (insertLargeText(text))
        return;
    prepareFor(text);
    QTextCursor cursor = textCursor();
    m_brought = charactersTakenForBreaks(text, cursor.selectionStart());
    cursor.insertText(text);
    setTextCursor(cursor);
}

std::vector<MemoBreaks::Break> MemoEdit::charactersTakenForBreaks(const QString& text, int start)
{
    // The document makes a paragraph break of each; as characters of the
    // text they are letters of words, not line ends. Every character of the
    // text is one of the document's, but CR LF, which is one break.
    std::vector<MemoBreaks::Break> kept;
    int at = start;
    for (qsizetype i = 0; i < text.size(); ++i, ++at) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        else if (const auto kind = MemoBreaks::breakOf(text[i]); kind && isKeptCharacter(*kind))
            kept.push_back({at, *kind});
    }
    return kept;
}

bool MemoEdit::insertLargeText(const QString& text)
{
    if (text.size() < kLargePaste || text.contains(QChar::LineSeparator))
        return false;
    if (!m_softBreaks && m_lineSeparatorsInHistory)
        return false;
    // The editor would make a paragraph of each line, which costs a large
    // text seconds and several times its size, and lay a long line out
    // whole, in time that grows with its square. It goes in as a load puts
    // it: each line break the text's usual line end, as the editor's own
    // paste has it, and a long line cut.
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    QString converted;
    converted.reserve(text.size() + text.size() / (kParagraphLength - kBlankSearch) + 2);
    // Offsets into `converted`; the caret's paragraph goes on into the paste.
    qsizetype paragraphStart = document()->findBlock(start).position() - start;
    qsizetype lastLineBreak = -1;
    // Cuts, and characters the document takes for breaks.
    std::vector<MemoBreaks::Break> brought;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const std::optional<MemoBreaks::Kind> kind = MemoBreaks::breakOf(c);
        if (!kind) {
            converted.append(c);
            if (converted.size() - paragraphStart >= kParagraphLength) {
                if (lastLineBreak >= 0 && lastLineBreak >= paragraphStart) {
                    // The paragraph ends at its last soft break, a line end
                    // of the text: it looks just as before.
                    converted[lastLineBreak] = u'\n';
                    paragraphStart = lastLineBreak + 1;
                    continue;
                }
                // Still in the caret's paragraph, whose soft breaks are in the
                // document already: it runs on to the paste's first line
                // break, up to twice its usual length, rather than show a
                // line end that is not in the text.
                const bool inCaretsParagraph = lastLineBreak < 0 && paragraphStart < 0;
                if (inCaretsParagraph && converted.size() - paragraphStart < 2 * kParagraphLength)
                    continue;
                // One line fills it: cut as word wrap would, never back past
                // a line break or into the text before.
                const qsizetype from = std::max({paragraphStart, lastLineBreak + 1, qsizetype{0}});
                const qsizetype at = cutPoint(converted.constData(), from, converted.size());
                converted.insert(at, u'\n');
                brought.push_back({start + static_cast<int>(at), MemoBreaks::Kind::Cut});
                paragraphStart = at + 1;
            }
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        lastLineBreak = converted.size();
        if (isKeptCharacter(*kind))
            brought.push_back({start + static_cast<int>(converted.size()), *kind});
        if (converted.size() - paragraphStart < kParagraphLength) {
            converted.append(QChar(QChar::LineSeparator));
        } else {
            converted.append(u'\n');
            paragraphStart = converted.size();
        }
    }
    m_softBreaks = true;
    // The change that reports the paste records them; inside a drop that
    // is when the whole drop is done.
    m_brought = std::move(brought);
    cursor.insertText(converted);
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

QString MemoEdit::text() const
{
    // The raw text keeps non-breaking spaces, which toPlainText() would turn
    // into blanks.
    return m_breaks.text(document()->toRawText(), m_softBreaks);
}

void MemoEdit::readUtf8Text(QByteArray& utf8) const
{
    utf8.resize(0);
    // Most texts take about a byte a character: a large one is then not
    // copied again and again as it grows.
    utf8.reserve(document()->characterCount());
    // Each paragraph ends with its break or the text, so a lone surrogate
    // comes out as it would from the whole text.
    const QString paragraphBreak(QChar::ParagraphSeparator);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        m_breaks.appendUtf8(block.text(), m_softBreaks, block.position(), utf8);
        if (block.next().isValid())
            m_breaks.appendUtf8(paragraphBreak, m_softBreaks, block.position() + block.length() - 1, utf8);
    }
}

int MemoEdit::documentPosition(qsizetype offset) const
{
    // `left`: the text still to pass. A character standing for none of it
    // (a cut) is passed over, so the position found holds text.
    qsizetype left = offset;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const int start = block.position();
        const int content = block.length() - 1;
        const bool last = !block.next().isValid();
        if (!m_softBreaks && !m_breaks.othersIn(start, start + content)) {
            // One text character for each of the paragraph's own.
            if (left < content)
                return start + static_cast<int>(left);
            left -= content;
        } else {
            const QString text = block.text();
            for (int i = 0; i < content; ++i) {
                const qsizetype length =
                    MemoBreaks::isBreak(text[i], m_softBreaks) ? m_breaks.textLength(start + i) : 1;
                if (left < length)
                    return start + i;
                left -= length;
            }
        }
        if (last)
            break;
        const qsizetype separator = m_breaks.textLength(start + content);
        if (left < separator)
            return start + content;
        left -= separator;
    }
    return document()->characterCount() - 1;
}

QMimeData* MemoEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(m_breaks.text(cursor.selectedText(), m_softBreaks, cursor.selectionStart()));
    return data;
}

void MemoEdit::insertFromMimeData(const QMimeData* source)
{
    // Not the editor's own paste: it puts in a copied piece of document,
    // which at the start of a paragraph the document reports as a change
    // of all of it, and the breaks of all of it would be lost.
    if (source && source->hasText()) {
        insertText(source->text());
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

bool MemoEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return !droppedFile(source).isEmpty() || QPlainTextEdit::canInsertFromMimeData(source);
}

void MemoEdit::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    if (!path.isEmpty()) {
        event->acceptProposedAction();
        emit fileDropped(path);
        return;
    }
    const bool fromHere = event->source() == this || event->source() == viewport();
    if (fromHere && event->dropAction() == Qt::MoveAction && textCursor().hasSelection()) {
        moveSelectionTo(cursorForPosition(event->position().toPoint()).position());
        event->acceptProposedAction();
        return;
    }
    QPlainTextEdit::dropEvent(event);
}

void MemoEdit::moveSelectionTo(int position)
{
    QTextCursor source = textCursor();
    if (!source.hasSelection() || (position >= source.selectionStart() && position <= source.selectionEnd()))
        return;
    // The editor moves text in one step, which the document reports as a
    // change of everything between the two places: the breaks there would
    // be lost. A paste and a deletion are each reported as they are.
    const std::unique_ptr<QMimeData> moved(createMimeDataFromSelection());
    QTextCursor target(document());
    target.setPosition(position);
    setTextCursor(target);
    insertFromMimeData(moved.get());
    const QTextCursor inserted = textCursor();
    source.removeSelectedText();  // its place has followed the paste
    setTextCursor(inserted);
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
    // Enter over a selection: Qt's own handling first changes the formats of
    // the paragraphs the selection spans, each change a step of the history
    // of its own, and the breaks of those paragraphs went with the first
    // of them, not with the step that removes the text; its undo then gave
    // back cuts as line ends. Removed and replaced in one step, the
    // selection takes its breaks with it and gets them back by one undo.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && textCursor().hasSelection() &&
        !isReadOnly()) {
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        cursor.insertBlock();
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    // The document joins consecutive deletions into one step of its
    // history; the breaks they removed could then not be put back where
    // they stood. Each press is a step of its own: the document joins
    // nothing to a step while it counts itself unmodified. (An edit block
    // around the key would do the same, but Qt's key handling then asks for
    // the caret's place in paragraphs not yet laid out, and crashes.)
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
        event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine)) {
        QTextDocument& memo = *document();
        const bool modified = memo.isModified();
        memo.setModified(false);
        QPlainTextEdit::keyPressEvent(event);
        memo.setModified(modified || memo.isModified());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoEdit::prepareFor(const QString& incoming)
{
    if (!incoming.contains(QChar::LineSeparator))
        return;
    if (!m_softBreaks) {
        m_lineSeparatorsInHistory = true;
        return;
    }
    const QTextCursor cursor = textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    // Every soft break becomes a paragraph break in its place, so positions,
    // the cut lines and the other line ends all stay where they are.
    QString raw = document()->toRawText();
    raw.replace(QChar::LineSeparator, u'\n');
    const MemoBreaks breaks = m_breaks;
    setPlainText(raw);
    m_breaks = breaks;
    m_breaks.forgetHistory();  // the document has just forgotten its own
    m_undoSteps = document()->availableUndoSteps();
    m_undoCommandAdded = false;
    m_softBreaks = false;
    m_lineSeparatorsInHistory = true;
    QTextCursor restored(document());
    restored.setPosition(anchor);
    restored.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(restored);
}
