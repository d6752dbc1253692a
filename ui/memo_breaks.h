#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <vector>

class QTextDocument;

// The line breaks of the memo's text that its document does not hold as
// they are. A document knows one kind of break, so the memo remembers the
// text's own line end (LF, CR LF or CR), the breaks that use another one,
// and the cuts: paragraph breaks put into a long line that are no
// character of the text at all. Edits move them along.
class MemoBreaks {
public:
    // What a break stands for in the text. The last three are characters
    // that a document takes for paragraph breaks wherever they occur.
    enum class Kind : quint8 {
        Cut,
        LineFeed,
        CarriageReturn,
        CrLf,
        ParagraphSeparator,
        FrameStart,
        FrameEnd,
    };
    struct Break {
        int position = 0;  // of the break's one character in the document
        Kind kind = Kind::Cut;
    };

    // The break a character of a loaded text makes, if it makes one.
    static std::optional<Kind> breakOf(QChar c)
    {
        const char16_t u = c.unicode();
        // Most characters are ruled out by this one test.
        if (u > u'\r' && u < QChar::ParagraphSeparator)
            return std::nullopt;
        switch (u) {
        case u'\n':
            return Kind::LineFeed;
        case u'\r':
            return Kind::CarriageReturn;
        case QChar::ParagraphSeparator:
            return Kind::ParagraphSeparator;
        case 0xfdd0:
            return Kind::FrameStart;
        case 0xfdd1:
            return Kind::FrameEnd;
        default:
            return std::nullopt;
        }
    }

    // What a change of the document was: a new step of its history, an
    // edit the document joined to its last step (typing goes on), or a step
    // back or forth in its history, which brings back the breaks it had.
    enum class Step : quint8 { Edit, Joined, Undo, Redo };

    // After a load: the line end of most breaks, and the others in order.
    void reset(Kind lineEnd, std::vector<Break> breaks);
    // The document's history was emptied: no step brings breaks back.
    void forgetHistory();
    // A change replaced `removed` characters at `position` by `added` ones.
    // `brought`: breaks a new edit put in, at their final positions.
    void followEdit(const QTextDocument& document, int position, int removed, int added, Step step,
                    const std::vector<Break>& brought = {});
    // The text for raw text of the document from `from` on, where every
    // paragraph separator, and every line separator when `softBreaks`, is
    // a break. Usually written over `raw` itself.
    QString text(QString raw, bool softBreaks, int from = 0) const;
    // The same appended to `utf8` in UTF-8, as text(...).toUtf8() has it.
    void appendUtf8(QStringView raw, bool softBreaks, int from, QByteArray& utf8) const;

    // Whether a character of the document is a break.
    static bool isBreak(QChar c, bool softBreaks);
    // How many characters of the text the break at `position` stands for:
    // two for CR LF, none for a cut.
    qsizetype textLength(int position) const;
    // Whether any break in [from, to) stands for other than the usual line end.
    bool othersIn(int from, int to) const;

private:
    // Calls `write` with each stretch of `raw` between breaks and with what
    // each break stands for, in order.
    template <class Write>
    void writePieces(QStringView raw, bool softBreaks, int from, const Write& write) const;

    // One record for each step of the document's history, in the same
    // order: the breaks the step removed, for the step that takes it back
    // (an undo of an edit or of a redo, a redo of an undo) to put back,
    // at the positions they have once it is taken back.
    using Removed = std::vector<Break>;
    // Puts back the breaks of `records`' last, the step that the change at
    // `position`, which added `added` characters, takes back.
    void restore(std::vector<Removed>& records, const QTextDocument& document, int position, int added);

    Kind m_lineEnd = Kind::LineFeed;
    std::vector<Break> m_breaks;
    std::vector<Removed> m_undoRecords;
    std::vector<Removed> m_redoRecords;
};
