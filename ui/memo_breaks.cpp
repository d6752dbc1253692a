#include "memo_breaks.h"

#include <QTextDocument>
#include <algorithm>

namespace {

QStringView textOf(MemoBreaks::Kind kind)
{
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

bool isBreak(QChar c, bool softBreaks)
{
    return c == QChar::ParagraphSeparator || (softBreaks && c == QChar::LineSeparator);
}

bool before(const MemoBreaks::Break& a, int position)
{
    return a.position < position;
}

} // namespace

void MemoBreaks::reset(Kind lineEnd, std::vector<Break> breaks)
{
    m_lineEnd = lineEnd;
    m_breaks = std::move(breaks);
    m_removed.clear();
}

void MemoBreaks::followEdit(const QTextDocument& document, int position, int removed, int added, bool undo)
{
    if (m_breaks.empty() && m_removed.empty())
        return;
    const auto first = std::lower_bound(m_breaks.begin(), m_breaks.end(), position, before);
    const auto last = std::lower_bound(first, m_breaks.end(), position + removed, before);
    std::vector<Break> gone;
    for (auto it = first; it != last; ++it)
        gone.push_back({it->position - position, it->kind});
    const auto after = m_breaks.erase(first, last);
    for (auto it = after; it != m_breaks.end(); ++it)
        it->position += added - removed;
    if (!gone.empty()) {
        m_removed.push_back({position, removed, std::move(gone)});
        return;
    }
    // An undo gives back exactly what an edit removed, and the breaks with
    // it: without them each would come back as a plain line break.
    if (!undo || m_removed.empty())
        return;
    const Removed& undone = m_removed.back();
    if (undone.position != position || undone.length != added)
        return;
    for (const Break& back : undone.breaks) {
        const int at = position + back.position;
        const QChar c = document.characterAt(at);
        if (c != QChar::ParagraphSeparator && c != QChar::LineSeparator)
            continue;
        m_breaks.insert(std::lower_bound(m_breaks.begin(), m_breaks.end(), at, before), {at, back.kind});
    }
    m_removed.pop_back();
}

QString MemoBreaks::text(const QString& raw, bool softBreaks, int from) const
{
    const QStringView lineEnd = textOf(m_lineEnd);
    if (m_breaks.empty() && m_lineEnd != Kind::CrLf) {
        QString text = raw;
        text.replace(QChar::ParagraphSeparator, lineEnd.front());
        if (softBreaks)
            text.replace(QChar::LineSeparator, lineEnd.front());
        return text;
    }
    // Each break written as what it was; none is longer than two characters.
    const QChar* chars = raw.constData();
    const qsizetype breaks = std::count_if(chars, chars + raw.size(),
                                           [softBreaks](QChar c) { return isBreak(c, softBreaks); });
    QString text(raw.size() + breaks, Qt::Uninitialized);
    QChar* out = text.data();
    auto next = std::lower_bound(m_breaks.begin(), m_breaks.end(), from, before);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = chars[i];
        if (!isBreak(c, softBreaks)) {
            *out++ = c;
            continue;
        }
        const qsizetype position = from + i;
        while (next != m_breaks.end() && next->position < position)
            ++next;
        const QStringView written =
            next != m_breaks.end() && next->position == position ? textOf(next->kind) : lineEnd;
        out = std::copy(written.begin(), written.end(), out);
    }
    text.truncate(out - text.constData());
    return text;
}
