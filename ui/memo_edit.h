#pragma once

#include <QPlainTextEdit>

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "memo_breaks.h"

// The text memo. A text document pays for every paragraph it holds, and
// lays a paragraph out whole, so a large text is loaded in paragraphs of a
// bounded size: most line breaks become soft line breaks inside bigger
// paragraphs, and a long line is cut into several paragraphs whose breaks
// are no character of the text. text() gives back the text as loaded, line
// ends included, with the edits made since.
class MemoEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MemoEdit(QWidget* parent = nullptr);

    // Replaces the whole text; CR LF, LF and CR all become line breaks.
    void loadText(QString text);
    // The same for valid UTF-8, every character kept. It is decoded a slice
    // at a time, so that a large file is never held whole in UTF-16 beside
    // the document.
    void loadUtf8(std::string_view bytes);
    // Whether a text of this many UTF-16 units fits: the document counts its
    // characters, and the breaks a load adds, in an int.
    static bool holds(std::size_t utf16Units);
    // How much of a text a load puts into the document at once, in
    // characters or bytes of UTF-8. The document comes out the same
    // whatever it is; tests make it small.
    void setLoadSlice(qsizetype slice) { m_loadSlice = slice; }
    // Puts text in at the caret, over the selection if there is one.
    void insertText(const QString& text);
    // From this many characters on, a paste goes in as a load does: its
    // lines become soft line breaks in paragraphs of bounded size, and a
    // long line is cut.
    static constexpr qsizetype kLargePaste = qsizetype{1} << 16;
    // The whole text: each loaded line break as it was loaded, and every
    // other one as the loaded text's most common line end (LF at first).
    QString text() const;
    // text() in UTF-8 into `utf8`, over the storage it has, put together a
    // paragraph at a time: a large text is never held whole in UTF-16
    // beside the document, and read again after an edit takes no new memory.
    void readUtf8Text(QByteArray& utf8) const;
    // The document position of the character at `offset` in text(), in
    // UTF-16 units: a CR LF is one character of the document, and a long
    // line's cuts are none of the text. The end of the text gives the end
    // of the document.
    int documentPosition(qsizetype offset) const;
    // Moves the selected text to document position `position`, as dragging
    // it there does: a paste there and a deletion of the selection, two
    // steps of the history. Nothing happens for a place inside the selection.
    void moveSelectionTo(int position);

signals:
    // A file was dropped on the memo; the memo leaves opening it to others.
    void fileDropped(const QString& path);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    // Copying and dragging give the selected text as text() has it.
    QMimeData* createMimeDataFromSelection() const override;
    void dropEvent(QDropEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Loads the text that `nextSlice` gives a slice at a time; it says
    // whether it gave one.
    void load(const std::function<bool(QString&)>& nextSlice, MemoBreaks::Kind lineEnd, bool softBreaks);
    void followEdit(int position, int charsRemoved, int charsAdded);
    // Puts a large paste in as a load would, if it may: it says whether
    // it did.
    bool insertLargeText(const QString& text);
    // Where the characters of `text` that the document takes for breaks
    // (U+2029 and the like) stand once it is put in at `start`.
    static std::vector<MemoBreaks::Break> charactersTakenForBreaks(const QString& text, int start);
    // A text holding a real line separator must not be mistaken for one
    // that uses them as soft breaks: turn the soft breaks into paragraphs.
    void prepareFor(const QString& incoming);
    qsizetype m_loadSlice = qsizetype{1} << 20;
    bool m_softBreaks = false;
    // Whether a line separator of the text itself may be in the document
    // or come back into it by an undo or redo: while one may, the document
    // cannot start using line separators as soft breaks.
    bool m_lineSeparatorsInHistory = false;
    MemoBreaks m_breaks;
    int m_undoSteps = 0;
    // Set when the document adds a step to its history, which it does
    // before it reports the change: a change without one that still adds
    // steps is a redo.
    bool m_undoCommandAdded = false;
    // Cuts a paste puts in, for the change that reports the paste.
    std::vector<MemoBreaks::Break> m_brought;
};
