#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

#include "memo_edit.h"

namespace {

QString numberedLines(int count, const QString& lineEnd)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("line %1").arg(i) + lineEnd;
    return text;
}

} // namespace

class MemoEditTest : public QObject {
    Q_OBJECT

private slots:
    void loadedTextReadsBackWithLineFeeds_data();
    void loadedTextReadsBackWithLineFeeds();
    void aRealLineSeparatorIsKeptAfterLoading();
    void pastingALineSeparatorIntoALargeTextKeepsBothExact();
    void shiftEnterBreaksTheLine();
};

void MemoEditTest::loadedTextReadsBackWithLineFeeds_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one line") << "Paste, open or write text here:" << "Paste, open or write text here:";
    QTest::newRow("CR LF") << "a b\r\nc\r\n" << "a b\nc\n";
    QTest::newRow("lone CR and LF") << "a\rb\nc" << "a\nb\nc";
    QTest::newRow("blank lines") << "\n\n\r\n" << "\n\n\n";
    QTest::newRow("non-breaking space") << QString::fromUtf8("caf\u00e9\u00a0au lait")
                                        << QString::fromUtf8("caf\u00e9\u00a0au lait");
    QTest::newRow("many lines LF") << numberedLines(1000, "\n") << numberedLines(1000, "\n");
    QTest::newRow("many lines CR LF") << numberedLines(130, "\r\n") << numberedLines(130, "\n");
    QTest::newRow("exactly 64 lines") << numberedLines(64, "\n") << numberedLines(64, "\n");
}

void MemoEditTest::loadedTextReadsBackWithLineFeeds()
{
    QFETCH(QString, loaded);
    QFETCH(QString, expected);
    MemoEdit memo;
    memo.loadText(loaded);
    QCOMPARE(memo.text(), expected);
}

void MemoEditTest::aRealLineSeparatorIsKeptAfterLoading()
{
    // U+2028 is a character of the text, not a line break it holds.
    const QString text = numberedLines(200, "\n") + QChar(QChar::LineSeparator) + "end";
    MemoEdit memo;
    memo.loadText(text);
    QCOMPARE(memo.text(), text);
}

void MemoEditTest::pastingALineSeparatorIntoALargeTextKeepsBothExact()
{
    MemoEdit memo;
    const QString text = numberedLines(300, "\n");
    memo.loadText(text);
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(5);
    cursor.setPosition(9, QTextCursor::KeepAnchor);  // "0\nli"
    memo.setTextCursor(cursor);

    const QString pasted = QStringLiteral("X") + QChar(QChar::LineSeparator) + QStringLiteral("Y");
    memo.insertText(pasted);
    QString expected = text;
    expected.replace(5, 4, pasted);
    QCOMPARE(memo.text(), expected);

    // The same through the editor's own paste (Ctrl+V, drag and drop).
    MemoEdit other;
    other.loadText(text);
    QGuiApplication::clipboard()->setText(pasted);
    other.moveCursor(QTextCursor::End);
    other.paste();
    QCOMPARE(other.text(), text + pasted);
}

void MemoEditTest::shiftEnterBreaksTheLine()
{
    MemoEdit memo;
    memo.loadText(QStringLiteral("ab"));
    memo.moveCursor(QTextCursor::Start);
    memo.moveCursor(QTextCursor::NextCharacter);
    QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(&memo, Qt::Key_Return);
    QCOMPARE(memo.text(), QStringLiteral("a\n\nb"));
}

QTEST_MAIN(MemoEditTest)
#include "memo_edit_test.moc"
