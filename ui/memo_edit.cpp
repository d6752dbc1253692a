#include "memo_edit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace {

// Lines per paragraph when loading: few enough that a paragraph lays out
// at once, many enough that a book is a few thousand paragraphs.
constexpr int kLinesPerParagraph = 64;

} // namespace

MemoEdit::MemoEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (document()->isEmpty())
            m_softBreaks = false;
    });
}

void MemoEdit::loadText(QString text)
{
    if (text.contains(QChar::LineSeparator)) {
        m_softBreaks = false;
        setPlainText(text);
        return;
    }
    // In place: a large text is not copied once more.
    QChar* chars = text.data();
    const qsizetype size = text.size();
    qsizetype written = 0;
    int lines = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = chars[i];
        if (c != u'\n' && c != u'\r') {
            chars[written++] = c;
            continue;
        }
        if (c == u'\r' && i + 1 < size && chars[i + 1] == u'\n')
            ++i;
        chars[written++] = ++lines % kLinesPerParagraph ? QChar(QChar::LineSeparator) : QChar(u'\n');
    }
    text.truncate(written);
    setPlainText(text);
    m_softBreaks = lines > 0;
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
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    if (m_softBreaks)
        raw.replace(QChar::LineSeparator, u'\n');
    return raw;
}

void MemoEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText())
        prepareFor(source->text());
    QPlainTextEdit::insertFromMimeData(source);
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
    const QString current = text();
    m_softBreaks = false;
    setPlainText(current);
    // Every soft break was one character and is one paragraph break now,
    // so positions carry over.
    QTextCursor restored(document());
    restored.setPosition(anchor);
    restored.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(restored);
}
