#pragma once

#include <QPlainTextEdit>

// The text memo. A text document pays for every paragraph it holds, so a
// large text is loaded with most of its line breaks as soft line breaks
// inside bigger paragraphs; text() turns them back into line feeds, and
// nothing else about the text changes.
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

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A text holding a real line separator must not be mistaken for one
    // that uses them as soft breaks: turn the soft breaks into paragraphs.
    void prepareFor(const QString& incoming);

    bool m_softBreaks = false;
};
