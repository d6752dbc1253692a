#pragma once

#include <QPlainTextEdit>
#include <vector>

// The text memo. A text document pays for every paragraph it holds, and
// lays a paragraph out whole, so a large text is loaded in paragraphs of a
// bounded size: most line breaks become soft line breaks inside bigger
// paragraphs, and a long line is cut into several paragraphs whose breaks
// are remembered as no character of the text. text() turns both back into
// the text as loaded, edits included.
class MemoEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MemoEdit(QWidget* parent = nullptr);

    // Replaces the whole text; CR LF, LF and CR all become line breaks.
    void loadText(QString text);
    // Puts text in at the caret, over the selection if there is one.
    void insertText(const QString& text);
    // The whole text with a line feed at every line break.
    QString text() const;

signals:
    // A file was dropped on the memo; the memo leaves opening it to others.
    void fileDropped(const QString& path);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void dropEvent(QDropEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load(QString text, bool softBreaks);
    // Keeps the cuts where the edited text puts them.
    void followEdit(int position, int charsRemoved, int charsAdded);
    // A text holding a real line separator must not be mistaken for one
    // that uses them as soft breaks: turn the soft breaks into paragraphs.
    void prepareFor(const QString& incoming);
    // Between a position in the document and an index into text(): a cut
    // between two paragraphs of one line is a position but no character.
    qsizetype textIndex(int position) const;
    int documentPosition(qsizetype index) const;

    // The cuts removed by an edit, for its undo to put back.
    struct RemovedCuts {
        int position = 0;
        int length = 0;
        std::vector<int> offsets;
    };

    bool m_softBreaks = false;
    // Positions of the paragraph breaks that cut a line, in order.
    std::vector<int> m_cuts;
    std::vector<RemovedCuts> m_removedCuts;
    int m_undoSteps = 0;
};
