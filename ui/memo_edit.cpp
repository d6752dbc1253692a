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
    using Kind = MemoBreaks::Kind;
    // In place: a large text is not copied once more.
    QChar* chars = text.data();
    const qsizetype size = text.size();

    // The text's own line end is the one most of its lines use.
    qsizetype lineFeeds = 0;
    qsizetype returns = 0;
    qsizetype returnFeeds = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (chars[i] == u'\n') {
            ++lineFeeds;
        } else if (chars[i] == u'\r') {
            const bool pair = i + 1 < size && chars[i + 1] == u'\n';
            ++(pair ? returnFeeds : returns);
            i += pair ? 1 : 0;
        }
    }
    Kind lineEnd = Kind::LineFeed;
    if (returnFeeds > lineFeeds && returnFeeds >= returns)
        lineEnd = Kind::CrLf;
    else if (returns > lineFeeds && returns > returnFeeds)
        lineEnd = Kind::CarriageReturn;

    qsizetype written = 0;
    qsizetype paragraphStart = 0;
    // A cut never goes back past a line break, so every break is recorded
    // behind all the cuts that come before it in the text.
    qsizetype lastLineBreak = -1;
    bool wroteSoftBreak = false;
    std::vector<qsizetype> cuts;
    // In the document every character stands behind the cuts put in before it.
    std::vector<MemoBreaks::Break> breaks;
    const auto inDocument = [&cuts](qsizetype offset) {
        return static_cast<int>(offset + static_cast<qsizetype>(cuts.size()));
    };
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = chars[i];
        if (std::optional<Kind> found = MemoBreaks::breakOf(c)) {
            Kind kind = *found;
            if (kind == Kind::CarriageReturn && i + 1 < size && chars[i + 1] == u'\n') {
                kind = Kind::CrLf;
                ++i;
            }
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
            continue;
        }
        chars[written++] = c;
        if (written - paragraphStart >= kParagraphLength) {
            paragraphStart = cutPoint(chars, std::max(paragraphStart, lastLineBreak + 1), written);
            breaks.push_back({inDocument(paragraphStart), Kind::Cut});
            cuts.push_back(paragraphStart);
        }
    }
    text.truncate(written);
    if (!cuts.empty())
        insertBreaks(text, written, cuts);

    setPlainText(text);
    m_breaks.reset(lineEnd, std::move(breaks));
    m_undoSteps = document()->availableUndoSteps();
    m_softBreaks = wroteSoftBreak;
}

void MemoEdit::followEdit(int position, int charsRemoved, int charsAdded)
{
    // An undo takes steps off the document's history; an edit adds to it.
    const int undoSteps = document()->availableUndoSteps();
    const bool undo = undoSteps < m_undoSteps;
    m_undoSteps = undoSteps;
    m_breaks.followEdit(*document(), position, charsRemoved, charsAdded, undo);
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
    return m_breaks.text(document()->toRawText(), m_softBreaks);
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
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    // Every soft break becomes a paragraph break in its place, so positions,
    // the cut lines and the other line ends all stay where they are.
    QString raw = document()->toRawText();
    raw.replace(QChar::LineSeparator, u'\n');
    const MemoBreaks breaks = m_breaks;
    setPlainText(raw);
    m_breaks = breaks;
    m_undoSteps = document()->availableUndoSteps();
    m_softBreaks = false;
    QTextCursor restored(document());
    restored.setPosition(anchor);
    restored.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(restored);
}
