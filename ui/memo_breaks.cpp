/*
 * Remembers which line break each separator in a text document stands for, so that the text can be
 * written out with its breaks as they were. A default line end covers every separator without a
 * record; the records form a list kept sorted by position, which the searches and the writing rely
 * on. An edit first drops and shifts records, then adds those it brings or gets back from the undo
 * and redo records. Reading goes the other way: one walk over the raw text replaces separators,
 * feeding either a string or a buffered UTF-8 writer.
 */
#include "memo_breaks.h"

#include <QTextDocument>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

QStringView textOf(MemoBreaks::Kind kind)
{
    // A cut has no text of its own: the paragraphs on either side of it are written joined
    // together.
    switch (kind) {
    case MemoBreaks::Kind::Cut:
        return {};
    case MemoBreaks::Kind::LineFeed:
        return u"\n";
    case MemoBreaks::Kind::CarriageReturn:
        return u"\r";
    case MemoBreaks::Kind::CrLf:
        return u"\r\n";
    case MemoBreaks::Kind::ParagraphSeparator:
        return u"\u2029";
    case MemoBreaks::Kind::FrameStart:
        return u"\ufdd0";
    case MemoBreaks::Kind::FrameEnd:
        return u"\ufdd1";
    }
    return {};
}

bool before(const MemoBreaks::Break& a, int position)
{
    return a.position < position;
}

// Writes UTF-16 text in UTF-8 as QString::toUtf8() does, half a surrogate
// pair as a question mark. It goes through a small buffer, so that the
// output grows by what is written and no more.
class Utf8Writer {
public:
    explicit Utf8Writer(QByteArray& out)
        : m_out(out)
    {
    }

    // Each round copies a run of ASCII, then encodes at most one further character the slow way
    // and tries for ASCII again. The result stays in the buffer until a flush.
    void write(QStringView text)
    {
        const char16_t* p = text.utf16();
        const char16_t* const end = p + text.size();
        while (p < end) {
            // Four bytes is the longest sequence, so with that much room the encoding below needs
            // no further check.
            if (m_used > kSize - 4)
                flush();
            // Plain ASCII four units at a time, as far as the buffer allows.
            char* out = m_buffer + m_used;
            const char16_t* const asciiEnd = p + std::min<qsizetype>(end - p, kSize - m_used);
            while (asciiEnd - p >= 4) {
                std::uint64_t units;
                std::memcpy(&units, p, sizeof units);
                // A bit set above the low seven in one of the four units means it is not ASCII.
                // The mask is the same for each unit, so byte order does not matter.
                if (units & 0xff80ff80ff80ff80ull)
                    break;
                out[0] = static_cast<char>(p[0]);
                out[1] = static_cast<char>(p[1]);
                out[2] = static_cast<char>(p[2]);
                out[3] = static_cast<char>(p[3]);
                out += 4;
                p += 4;
            }
            m_used = out - m_buffer;
            // The ASCII run may have filled the buffer; going round again flushes it before
            // another character is taken.
            if (p == end || m_used > kSize - 4)
                continue;
            const char32_t u = *p++;
            if (u < 0x80) {
                out[0] = static_cast<char>(u);
                m_used += 1;
            } else if (u < 0x800) {
                out[0] = static_cast<char>(0xc0 | (u >> 6));
                out[1] = static_cast<char>(0x80 | (u & 0x3f));
                m_used += 2;
            } else if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p)) {
                // The pair d83d de00 gives code 1f600 and the bytes f0 9f 98 80.
                const char32_t code = QChar::surrogateToUcs4(static_cast<char16_t>(u), *p++);
                out[0] = static_cast<char>(0xf0 | (code >> 18));
                out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3f));
                out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3f));
                out[3] = static_cast<char>(0x80 | (code & 0x3f));
                m_used += 4;
            } else if (QChar::isSurrogate(u)) {
                out[0] = '?';
                m_used += 1;
            } else {
                out[0] = static_cast<char>(0xe0 | (u >> 12));
                out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3f));
                out[2] = static_cast<char>(0x80 | (u & 0x3f));
                m_used += 3;
            }
        }
    }

    // There is no destructor to do this, so whoever writes must call it at the end or lose what is
    // still buffered.
    void flush()
    {
        m_out.append(m_buffer, m_used);
        m_used = 0;
    }

private:
    static constexpr qsizetype kSize = 16384;
    QByteArray& m_out;
    char m_buffer[kSize];
    qsizetype m_used = 0;
};

} // namespace

// The breaks must come sorted by position. The history goes too, since its positions belong to the
// earlier text.
void MemoBreaks::reset(Kind lineEnd, std::vector<Break> breaks)
{
    m_lineEnd = lineEnd;
    m_breaks = std::move(breaks);
    forgetHistory();
}

void MemoBreaks::forgetHistory()
{
    m_undoRecords.clear();
    m_redoRecords.clear();
}

// Positions at or after the change move by the difference: with position 10, removed 3 and added
// 1, records at 10 to 12 go and one at 13 moves to 11. This comes before anything is inserted,
// because brought and restored breaks carry positions in the changed document.
void MemoBreaks::followEdit(const QTextDocument& document, int position, int removed, int added, Step step,
                            const std::vector<Break>& brought)
{
    const auto first = std::lower_bound(m_breaks.begin(), m_breaks.end(), position, before);
    const auto last = std::lower_bound(first, m_breaks.end(), position + removed, before);
    // Where they stand once the change is taken back: where they stood.
    Removed gone(first, last);
    const auto after = m_breaks.erase(first, last);
    for (auto it = after; it != m_breaks.end(); ++it)
        it->position += added - removed;
    // A step in the history gives back exactly what the change it takes
    // back removed, and the breaks with it: without them each would come
    // back as a plain line break, and a cut as a line break of the text.
    switch (step) {
    case Step::Edit:
    case Step::Joined:
        m_redoRecords.clear();  // the document has forgotten its redo steps
        for (const Break& put : brought)
            m_breaks.insert(std::lower_bound(m_breaks.begin(), m_breaks.end(), put.position, before), put);
        // A step of its own gets a record even if no break was lost, which keeps records and undo
        // steps paired. A joined edit adds to the latest record instead, as one undo takes both
        // back.
        if (step == Step::Edit) {
            m_undoRecords.push_back(std::move(gone));
        } else if (!gone.empty()) {
            if (m_undoRecords.empty())
                m_undoRecords.emplace_back();
            m_undoRecords.back().insert(m_undoRecords.back().end(), gone.begin(), gone.end());
        }
        break;
    case Step::Undo:
        restore(m_undoRecords, document, position, added);
        m_redoRecords.push_back(std::move(gone));
        break;
    case Step::Redo:
        restore(m_redoRecords, document, position, added);
        m_undoRecords.push_back(std::move(gone));
        break;
    }
}

// Uses up the newest record whether or not its breaks fit. With no record, as after the history is
// forgotten, separators put back count as the default line end.
void MemoBreaks::restore(std::vector<Removed>& records, const QTextDocument& document, int position, int added)
{
    if (records.empty())
        return;
    const Removed taken = std::move(records.back());
    records.pop_back();
    for (const Break& back : taken) {
        // Only into what the step put back, and only where a break stands.
        if (back.position < position || back.position >= position + added)
            continue;
        const QChar c = document.characterAt(back.position);
        if (c != QChar::ParagraphSeparator && c != QChar::LineSeparator)
            continue;
        const auto at = std::lower_bound(m_breaks.begin(), m_breaks.end(), back.position, before);
        if (at == m_breaks.end() || at->position != back.position)
            m_breaks.insert(at, back);
    }
}

// The value of from is the document position of the first character in raw. Text and records are
// both in order, so next only moves forward and one pass suffices.
template <class Write>
void MemoBreaks::writePieces(QStringView raw, bool softBreaks, int from, const Write& write) const
{
    const QStringView lineEnd = textOf(m_lineEnd);
    auto next = std::lower_bound(m_breaks.begin(), m_breaks.end(), from, before);
    qsizetype start = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // The two separators differ in their last bit only: most characters
        // are ruled out by one test.
        if ((raw[i].unicode() | 1) != QChar::ParagraphSeparator || !isBreak(raw[i], softBreaks))
            continue;
        write(raw.sliced(start, i - start));
        const qsizetype position = from + i;
        while (next != m_breaks.end() && next->position < position)
            ++next;
        write(next != m_breaks.end() && next->position == position ? textOf(next->kind) : lineEnd);
        start = i + 1;
    }
    // After a separator at the very end this piece is empty, which is harmless.
    write(raw.sliced(start));
}

QString MemoBreaks::text(QString raw, bool softBreaks, int from) const
{
    const QStringView lineEnd = textOf(m_lineEnd);
    // With no records and a line end of one character, each separator is swapped in place and the
    // length stays the same. Taking front() requires that the line end is not a cut.
    if (m_breaks.empty() && m_lineEnd != Kind::CrLf) {
        raw.replace(QChar::ParagraphSeparator, lineEnd.front());
        if (softBreaks)
            raw.replace(QChar::LineSeparator, lineEnd.front());
        return raw;
    }
    // Each break written as what it was; none is longer than two characters.
    const qsizetype breaks = std::count_if(raw.cbegin(), raw.cend(),
                                           [softBreaks](QChar c) { return isBreak(c, softBreaks); });
    QString text;
    // CrLf puts two characters in place of one, so one extra per break is the most needed: three
    // characters with one break in the middle become four.
    text.reserve(raw.size() + breaks);
    writePieces(raw, softBreaks, from, [&text](QStringView piece) { text.append(piece); });
    return text;
}

bool MemoBreaks::isBreak(QChar c, bool softBreaks)
{
    return c == QChar::ParagraphSeparator || (softBreaks && c == QChar::LineSeparator);
}

// Gives 0 for a cut and 2 for CrLf; the caller must know that a break stands at the position.
qsizetype MemoBreaks::textLength(int position) const
{
    const auto at = std::lower_bound(m_breaks.begin(), m_breaks.end(), position, before);
    return textOf(at != m_breaks.end() && at->position == position ? at->kind : m_lineEnd).size();
}

// The range is half open: a record at to does not count.
bool MemoBreaks::othersIn(int from, int to) const
{
    const auto at = std::lower_bound(m_breaks.begin(), m_breaks.end(), from, before);
    return at != m_breaks.end() && at->position < to;
}

// Adds to what utf8 already holds, without building the whole text in UTF-16 first.
void MemoBreaks::appendUtf8(QStringView raw, bool softBreaks, int from, QByteArray& utf8) const
{
    Utf8Writer writer(utf8);
    writePieces(raw, softBreaks, from, [&writer](QStringView piece) { writer.write(piece); });
    writer.flush();
}
