#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QtTest>
#include <limits>
#include <algorithm>
#include <random>

#include "memo_edit.h"

// The memo's text as it gives it back, and as a listing reads it in UTF-8,
// into an empty buffer and over one that held a text before.
#define COMPARE_MEMO_TEXT(memo, expected)                          \
    do {                                                           \
        QCOMPARE((memo).text(), (expected));                       \
        const QByteArray utf8 = QString(expected).toUtf8();        \
        QByteArray fresh;                                          \
        (memo).readUtf8Text(fresh);                                \
        QCOMPARE(fresh, utf8);                                     \
        QByteArray reused = QByteArrayLiteral("an earlier text "); \
        reused.reserve(utf8.size() / 2);                           \
        (memo).readUtf8Text(reused);                               \
        QCOMPARE(reused, utf8);                                    \
    } while (false)

namespace {

QString numberedLines(int count, const QString& lineEnd)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("line %1").arg(i) + lineEnd;
    return text;
}

QString longLineOfWords(int words)
{
    return QStringLiteral("word ").repeated(words - 1) + QStringLiteral("last");
}

QString unbreakableWord(int length)
{
    QString word(length, u'a');
    for (int i = 0; i < length; ++i)
        word[i] = QChar(u'a' + i % 26);
    return word;
}

// Characters outside the basic plane, two UTF-16 units each; the leading
// letter puts every pair across an even offset.
QString surrogatePairs(int count)
{
    return QStringLiteral("x") + QString::fromUtf8("\U0001F600").repeated(count);
}

// What a paste becomes in the memo's text: each of its line ends (CR, LF
// or CR LF) the text's usual one, and every other character as it was.
QString withLineEnd(const QString& pasted, const QString& lineEnd)
{
    QString text;
    for (qsizetype i = 0; i < pasted.size(); ++i) {
        const char16_t c = pasted[i].unicode();
        if (c == u'\r' && i + 1 < pasted.size() && pasted[i + 1] == u'\n')
            ++i;
        if (c == u'\r' || c == u'\n')
            text += lineEnd;
        else
            text += pasted[i];
    }
    return text;
}

// The place in the memo's text of a place in its document: the cuts before
// it are places of the document but no characters of the text.
qsizetype textPosition(const MemoEdit& memo, int documentPosition)
{
    qsizetype low = 0;
    qsizetype high = memo.text().size();
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (memo.documentPosition(middle) < documentPosition)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void pasteThroughClipboard(MemoEdit& memo, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    memo.paste();
}

} // namespace

class MemoEditTest : public QObject {
    Q_OBJECT

private slots:
    void holdsWhatItsCharacterCountsCanCount();
    void loadedTextReadsBackExactly_data();
    void loadedTextReadsBackExactly();
    void longLinesAreCutBetweenWordsAndNeverInsideACharacter();
    void shortLinesEndParagraphsAtALineEndNotInsideAWord();
    void largeTextsGoInInPartsAndReadBackExactly_data();
    void largeTextsGoInInPartsAndReadBackExactly();
    void editingALongLineKeepsTheTextExact_data();
    void editingALongLineKeepsTheTextExact();
    void typingOverACutThenUndoingAndRedoingKeepsTheTextExact();
    void aTypedLineBreakTakesTheTextsOwnLineEnd_data();
    void aTypedLineBreakTakesTheTextsOwnLineEnd();
    void copyingGivesTheSelectedTextExactly_data();
    void copyingGivesTheSelectedTextExactly();
    void aRealLineSeparatorIsKeptAfterLoading();
    void pastingALineSeparatorIntoALargeTextKeepsBothExact();
    void shiftEnterBreaksTheLine();
    void anEmptiedMemoGetsItsLinesBackByUndo();
    void largePastesGoInAsSoftBrokenParagraphs_data();
    void largePastesGoInAsSoftBrokenParagraphs();
    void aLineSeparatorThatAnUndoCanBringBackKeepsPastesAsTheyAre();
    void aLargePasteIntoAnEmptyMemoComesBackByRedo();
    void longPastedLinesAreCutAndComeBackCutByRedo();
    void editsUndosAndRedosOfPastesReadAsInAPlainEditor_data();
    void editsUndosAndRedosOfPastesReadAsInAPlainEditor();
    void undoAndRedoBringBackEveryKindOfBreak();
    void keyDeletionsAreUndoneWithTheirBreaks_data();
    void keyDeletionsAreUndoneWithTheirBreaks();
    void undoOfOneStepNeverTakesTheBreaksOfAnother();
    void movingTextKeepsTheBreaksItPassesOver();
    void aPasteAtTheStartKeepsEveryBreak();
    void pastedParagraphSeparatorsStayCharacters();
    void loneSurrogatesReadBackInUtf8AsTheWholeTextWould();
    void pastedParagraphsReadBackInUtf8AsQtWritesThem();
    void randomTextsLoadInAnyPartsAsInOne();
};

// Two thousand million characters open; a text whose characters and cuts
// would pass the document's int positions does not.
void MemoEditTest::holdsWhatItsCharacterCountsCanCount()
{
    QVERIFY(MemoEdit::holds(0));
    QVERIFY(MemoEdit::holds(2000000000));
    QVERIFY(!MemoEdit::holds(2147000000));
    QVERIFY(!MemoEdit::holds(std::size_t{std::numeric_limits<int>::max()}));
    QVERIFY(!MemoEdit::holds(std::size_t{1} << 32));
}

void MemoEditTest::loadedTextReadsBackExactly_data()
{
    QTest::addColumn<QString>("loaded");
    const QString words = longLineOfWords(30000);
    const QString word = unbreakableWord(50000);
    const QString separator = QString(QChar(QChar::LineSeparator));
    const QList<std::pair<const char*, QString>> texts{
        {"empty", QString()},
        {"one line", QStringLiteral("Paste, open or write text here:")},
        {"CR LF", QStringLiteral("a b\r\nc\r\n")},
        {"CR only", QStringLiteral("a\rb\rc\r")},
        {"mostly CR LF, one lone CR and one LF", QStringLiteral("a\r\nb\rc\nd\r\ne\r\n")},
        {"mostly LF, one CR LF", QStringLiteral("a\nb\r\nc\nd\n")},
        {"a CR and a LF that make no pair", QStringLiteral("a\n\rb")},
        {"blank lines", QStringLiteral("\n\n\r\n")},
        {"non-breaking space", QString::fromUtf8("caf\u00e9\u00a0au lait")},
        // Characters a text document would take for paragraph breaks.
        {"a paragraph separator", QString::fromUtf8("one\u2029two\nthree")},
        {"frame markers", QString::fromUtf8("a\ufdd0b\ufdd1c\r\nd")},
        {"control characters and an object marker",
         QStringLiteral("a") + QChar(0) + QStringLiteral("b\vc\fd") + QChar(0x85) + QStringLiteral("e") +
             QChar(0xfffc) + QStringLiteral("f\x1fg\x7f")},
        {"many lines LF", numberedLines(1000, "\n")},
        {"many lines CR LF", numberedLines(1300, "\r\n")},
        {"many lines, line ends mixed", numberedLines(500, "\r\n") + numberedLines(500, "\n") + numberedLines(500, "\r")},
        {"exactly 64 lines", numberedLines(64, "\n")},
        // Texts that cannot be shown as one paragraph per line.
        {"one long line of words", words},
        {"one unbreakable word", word},
        {"characters of two units in a long line", surrogatePairs(20000)},
        {"non-breaking spaces in a long line", QString::fromUtf8("caf\u00e9\u00a0au\u00a0lait ").repeated(8000)},
        {"long lines between short ones, CR LF",
         QStringLiteral("first\r\n") + words + QStringLiteral("\r\nmiddle\r\n") + word + QStringLiteral("\r\n")},
        {"long lines ending in CR", words + u'\r' + word + u'\r'},
        {"long lines, line ends mixed", words + u'\r' + word + QStringLiteral("\r\n") + words + u'\n' + word},
        {"a line feed right at a cut", word.left(4096) + u'\n' + word},
        {"blanks only", QString(20000, u' ')},
        {"tens of thousands of empty lines", QString(70000, u'\n')},
        {"a real line separator in a long line", words + separator + word},
        {"a real line separator, CR LF", numberedLines(300, "\r\n") + separator + words + QStringLiteral("\r\n")},
        {"a large book", numberedLines(20000, "\n") + words},
    };
    for (const auto& [name, text] : texts)
        QTest::newRow(name) << text;
}

void MemoEditTest::loadedTextReadsBackExactly()
{
    QFETCH(QString, loaded);
    MemoEdit memo;
    memo.loadText(loaded);
    COMPARE_MEMO_TEXT(memo, loaded);

    // In small parts, from UTF-8 too, the document comes out the same:
    // CR LF, characters and paragraphs split between parts. (Parts this
    // small would make a large text take seconds.)
    if (loaded.size() > 20000)
        return;
    const QByteArray bytes = loaded.toUtf8();
    for (const qsizetype slice : {3, 1000}) {
        MemoEdit inParts;
        inParts.setLoadSlice(slice);
        inParts.loadText(loaded);
        COMPARE_MEMO_TEXT(inParts, loaded);
        QCOMPARE(inParts.document()->toRawText(), memo.document()->toRawText());
        inParts.loadUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        COMPARE_MEMO_TEXT(inParts, loaded);
        QCOMPARE(inParts.document()->toRawText(), memo.document()->toRawText());
    }
}

// A large text goes into the document in parts of about a million
// characters (or bytes of UTF-8); what lies across the end of a part must
// come out as if the text had gone in at once.
void MemoEditTest::largeTextsGoInInPartsAndReadBackExactly_data()
{
    QTest::addColumn<QString>("loaded");
    constexpr qsizetype part = qsizetype{1} << 20;
    const QString crLf = numberedLines(100000, "\r\n");
    const QString cr = numberedLines(100000, "\r");
    const QString word = unbreakableWord(1200000);
    const QString pair = QString::fromUtf8("\U0001F600");
    QString longLines;
    for (int i = 0; i < 12000; ++i)
        longLines += QStringLiteral("%1 ").arg(i).repeated(20).left(99) + u'\n';
    const QList<std::pair<const char*, QString>> texts{
        {"CR LF across the end of a part", crLf.left(part - 1) + QStringLiteral("\r\n") + crLf.mid(part - 1)},
        {"a lone CR at the end of a part", cr.left(part - 1) + u'\r' + cr.mid(part - 1)},
        {"a character of two units across the end of a part", word.left(part - 1) + pair + word.mid(part - 1)},
        {"a character of four UTF-8 bytes across the end of a part", word.left(part - 2) + pair + word.mid(part - 2)},
        // The next part makes two units of its first byte.
        {"a character of four UTF-8 bytes, its last in the next part", word.left(part - 3) + pair + word.mid(part - 3)},
        {"a long line of words over two parts", longLineOfWords(250000)},
        {"short lines over two parts", numberedLines(110000, "\n")},
        {"line ends mixed over two parts",
         numberedLines(40000, "\r\n") + numberedLines(40000, "\n") + numberedLines(40000, "\r")},
        {"a real line separator after many lines", longLines + QChar(QChar::LineSeparator) + QStringLiteral("end")},
    };
    for (const auto& [name, text] : texts)
        QTest::newRow(name) << text;
}

void MemoEditTest::largeTextsGoInInPartsAndReadBackExactly()
{
    QFETCH(QString, loaded);
    const QByteArray bytes = loaded.toUtf8();
    const std::string_view utf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    MemoEdit inOnePart;
    inOnePart.setLoadSlice(bytes.size() + 1);
    inOnePart.loadUtf8(utf8);
    MemoEdit memo;
    memo.loadUtf8(utf8);
    COMPARE_MEMO_TEXT(memo, loaded);
    QCOMPARE(memo.document()->toRawText(), inOnePart.document()->toRawText());
    // Loaded as one step that no undo takes back, as a small text is.
    QCOMPARE(memo.document()->availableUndoSteps(), 0);
    QVERIFY(!memo.document()->isModified());
    QCOMPARE(memo.textCursor().position(), 0);
}

void MemoEditTest::longLinesAreCutBetweenWordsAndNeverInsideACharacter()
{
    const struct {
        const char* name;
        QString text;
        bool betweenWords;
    } cases[] = {
        {"words", longLineOfWords(30000), true},
        {"one word", unbreakableWord(50000), false},
        {"characters of two units", surrogatePairs(20000), false},
    };
    for (const auto& c : cases) {
        MemoEdit memo;
        memo.loadText(c.text);
        const QTextDocument* document = memo.document();
        // A line this long that stayed one paragraph would be laid out whole.
        QVERIFY2(document->blockCount() > 5, c.name);
        for (QTextBlock block = document->begin().next(); block.isValid(); block = block.next()) {
            const QString before = block.previous().text();
            QVERIFY2(!block.text().isEmpty() && !before.isEmpty(), c.name);
            QVERIFY2(!block.text().front().isLowSurrogate(), c.name);
            if (c.betweenWords)
                QVERIFY2(before.back() == u' ' && block.text().front() != u' ', c.name);
        }
    }
}

void MemoEditTest::shortLinesEndParagraphsAtALineEndNotInsideAWord()
{
    // Text of short lines goes into paragraphs that end at its own line
    // ends: a cut anywhere else would show a line end that is not in the
    // text, or a word broken over two lines. The document's plain text, with
    // a line end for every paragraph end and soft break, is then the text.
    const QString prose = QStringLiteral("In the beginning\nGod created\nthe heaven and the earth.\n").repeated(3000);
    const auto shownText = [](const MemoEdit& memo) { return memo.document()->toPlainText(); };

    MemoEdit loaded;
    loaded.loadText(prose);
    QVERIFY(loaded.document()->blockCount() > 5);
    QCOMPARE(shownText(loaded), prose);
    COMPARE_MEMO_TEXT(loaded, prose);

    MemoEdit pasted;
    QVERIFY(prose.size() >= MemoEdit::kLargePaste);
    pasteThroughClipboard(pasted, prose);
    QVERIFY(pasted.document()->blockCount() > 5);
    QCOMPARE(shownText(pasted), prose);
    COMPARE_MEMO_TEXT(pasted, prose);
    pasted.undo();
    pasted.redo();
    QCOMPARE(shownText(pasted), prose);
    COMPARE_MEMO_TEXT(pasted, prose);

    // Pasted into a paragraph almost full of short lines, which fills up
    // before the paste's first line break: at a line's start, and after a
    // blank in the middle of one.
    for (const QString& lines : {QStringLiteral("ab cd\n").repeated(682), QStringLiteral("ab cd\n").repeated(682) + "ab "}) {
        const QString paste = QStringLiteral("Beginning\n") + prose;
        MemoEdit nearlyFull;
        nearlyFull.loadText(lines);
        QCOMPARE(nearlyFull.document()->blockCount(), 1);
        nearlyFull.moveCursor(QTextCursor::End);
        nearlyFull.insertText(paste);
        QCOMPARE(shownText(nearlyFull), lines + paste);
        COMPARE_MEMO_TEXT(nearlyFull, lines + paste);
        nearlyFull.undo();
        COMPARE_MEMO_TEXT(nearlyFull, lines);
        nearlyFull.redo();
        COMPARE_MEMO_TEXT(nearlyFull, lines + paste);
    }
}

void MemoEditTest::editingALongLineKeepsTheTextExact_data()
{
    // Each text is one long line, after at most one short line.
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<int>("offset");  // the caret goes this many characters into the paragraph
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("inserted");  // what the key puts into the text
    const QString words = longLineOfWords(30000);
    const QString word = unbreakableWord(50000);
    const auto key = [](Qt::Key k) { return int(k); };
    QTest::newRow("Enter in a later piece of a line of words") << words << 3 << 10 << key(Qt::Key_Return) << "\n";
    QTest::newRow("Enter in an unbreakable word") << word << 5 << 10 << key(Qt::Key_Return) << "\n";
    QTest::newRow("a letter at the start of a later piece") << word << 2 << 0 << key(Qt::Key_Z) << "z";
    QTest::newRow("Backspace at the start of a later piece") << word << 4 << 0 << key(Qt::Key_Backspace) << "";
    QTest::newRow("Enter after a short line") << "first\n" + words << 4 << 10 << key(Qt::Key_Return) << "\n";
}

void MemoEditTest::editingALongLineKeepsTheTextExact()
{
    QFETCH(QString, loaded);
    QFETCH(int, paragraph);
    QFETCH(int, offset);
    QFETCH(int, key);
    QFETCH(QString, inserted);
    MemoEdit memo;
    memo.loadText(loaded);
    const QTextBlock block = memo.document()->findBlockByNumber(paragraph);
    QVERIFY(block.isValid());
    QTextCursor cursor(memo.document());
    cursor.setPosition(block.position() + offset);
    memo.setTextCursor(cursor);
    const qsizetype at = textPosition(memo, block.position() + offset);
    QVERIFY(at < block.position() + offset);  // behind a cut at least

    QTest::keyClick(&memo, static_cast<Qt::Key>(key));
    QString expected = loaded;
    expected.insert(at, inserted);
    COMPARE_MEMO_TEXT(memo, expected);

    memo.undo();
    COMPARE_MEMO_TEXT(memo, loaded);
}

void MemoEditTest::typingOverACutThenUndoingAndRedoingKeepsTheTextExact()
{
    const QString loaded = longLineOfWords(30000);
    MemoEdit memo;
    memo.loadText(loaded);
    const QTextBlock second = memo.document()->findBlockByNumber(2);
    const QTextBlock third = memo.document()->findBlockByNumber(3);
    QTextCursor cursor(memo.document());
    cursor.setPosition(second.position() + 10);
    cursor.setPosition(third.position() + 10, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    // Every paragraph break before the third paragraph's tenth character is a cut.
    const qsizetype from = second.position() + 10 - 2;
    const qsizetype to = third.position() + 10 - 3;

    QTest::keyClicks(&memo, QStringLiteral("zz"));
    QString edited = loaded;
    edited.replace(from, to - from, QStringLiteral("zz"));
    COMPARE_MEMO_TEXT(memo, edited);
    memo.undo();
    COMPARE_MEMO_TEXT(memo, loaded);
    memo.redo();
    COMPARE_MEMO_TEXT(memo, edited);
    memo.undo();
    COMPARE_MEMO_TEXT(memo, loaded);

    // A line end unlike the text's own comes back with the undo as it was.
    const QString mixed = QStringLiteral("one\ntwo\rthree\nfour\n");
    MemoEdit other;
    other.loadText(mixed);
    QTextCursor lone(other.document());
    lone.setPosition(6);
    lone.setPosition(8, QTextCursor::KeepAnchor);  // "o" and the CR
    other.setTextCursor(lone);
    QTest::keyClick(&other, Qt::Key_Delete);
    COMPARE_MEMO_TEXT(other, QStringLiteral("one\ntwthree\nfour\n"));
    other.undo();
    COMPARE_MEMO_TEXT(other, mixed);
}

void MemoEditTest::aTypedLineBreakTakesTheTextsOwnLineEnd_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("nothing loaded") << QString() << "\n";
    QTest::newRow("LF") << "a\nb" << "\n";
    QTest::newRow("CR LF") << "a\r\nb" << "\r\n";
    QTest::newRow("CR") << "a\rb" << "\r";
    QTest::newRow("mostly LF") << "a\nb\r\nc\nd" << "\n";
    QTest::newRow("mostly CR LF, long lines") << longLineOfWords(3000) + "\r\n" + longLineOfWords(3000) << "\r\n";
}

void MemoEditTest::aTypedLineBreakTakesTheTextsOwnLineEnd()
{
    QFETCH(QString, loaded);
    QFETCH(QString, lineEnd);
    MemoEdit memo;
    memo.loadText(loaded);
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, QStringLiteral("z"));
    COMPARE_MEMO_TEXT(memo, loaded + lineEnd + "z");
}

void MemoEditTest::copyingGivesTheSelectedTextExactly_data()
{
    // The selection runs from `offset` characters into a paragraph to the
    // end; `skipped` is how many characters of the text lie before it.
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("skipped");
    const QString words = longLineOfWords(30000);
    QTest::newRow("a whole long line") << words << 0 << 0 << 0;
    // Two cuts before the third paragraph: positions but no characters.
    QTest::newRow("from a later piece of a long line") << words << 2 << 10 << -2;
    // "one" and its CR LF are five characters but four positions.
    QTest::newRow("CR LF and a lone CR") << "one\r\ntwo\rthree\r\nfour\r\n" << 0 << 4 << 1;
    QTest::newRow("non-breaking spaces") << QString::fromUtf8("caf\u00e9\u00a0au lait\nmore") << 0 << 0 << 0;
}

void MemoEditTest::copyingGivesTheSelectedTextExactly()
{
    QFETCH(QString, loaded);
    QFETCH(int, paragraph);
    QFETCH(int, offset);
    QFETCH(int, skipped);
    MemoEdit memo;
    memo.loadText(loaded);
    const int start = memo.document()->findBlockByNumber(paragraph).position() + offset;
    QTextCursor cursor(memo.document());
    cursor.setPosition(start);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);

    memo.copy();

    QCOMPARE(QGuiApplication::clipboard()->text(), loaded.mid(start + skipped));
}

void MemoEditTest::aRealLineSeparatorIsKeptAfterLoading()
{
    // U+2028 is a character of the text, not a line break it holds.
    const QString text = numberedLines(200, "\n") + QChar(QChar::LineSeparator) + "end";
    MemoEdit memo;
    memo.loadText(text);
    COMPARE_MEMO_TEXT(memo, text);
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
    COMPARE_MEMO_TEXT(memo, expected);

    // The same through the editor's own paste (Ctrl+V, drag and drop).
    MemoEdit other;
    other.loadText(text);
    QGuiApplication::clipboard()->setText(pasted);
    other.moveCursor(QTextCursor::End);
    other.paste();
    COMPARE_MEMO_TEXT(other, text + pasted);

    // The caret stays where it was in a long line, cut into paragraphs.
    const QString lines = numberedLines(100, "\n") + longLineOfWords(3000);
    MemoEdit cut;
    cut.loadText(lines);
    const QTextBlock fourth = cut.document()->findBlockByNumber(3);
    QTextCursor caret(cut.document());
    caret.setPosition(fourth.position() + 10);
    cut.setTextCursor(caret);
    const qsizetype at = textPosition(cut, fourth.position() + 10);
    QVERIFY(at < fourth.position() + 10);  // behind the long line's cuts
    cut.insertText(pasted);
    expected = lines;
    expected.insert(at, pasted);
    COMPARE_MEMO_TEXT(cut, expected);
}

void MemoEditTest::shiftEnterBreaksTheLine()
{
    MemoEdit memo;
    memo.loadText(QStringLiteral("ab"));
    memo.moveCursor(QTextCursor::Start);
    memo.moveCursor(QTextCursor::NextCharacter);
    QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(&memo, Qt::Key_Return);
    COMPARE_MEMO_TEXT(memo, QStringLiteral("a\n\nb"));
}

void MemoEditTest::anEmptiedMemoGetsItsLinesBackByUndo()
{
    // An opened text holds its line breaks as soft ones; emptying the memo
    // must not make them read as characters once an undo brings them back.
    const QString text = numberedLines(50, "\r\n") + QStringLiteral("last\nline\n");
    MemoEdit memo;
    memo.loadText(text);
    memo.selectAll();
    QTest::keyClick(&memo, Qt::Key_Delete);
    COMPARE_MEMO_TEXT(memo, QString());
    memo.undo();
    COMPARE_MEMO_TEXT(memo, text);
    memo.redo();
    COMPARE_MEMO_TEXT(memo, QString());
    QTest::keyClicks(&memo, QStringLiteral("new"));
    QTest::keyClick(&memo, Qt::Key_Return);
    COMPARE_MEMO_TEXT(memo, QStringLiteral("new\r\n"));
    while (memo.document()->isUndoAvailable())
        memo.undo();
    COMPARE_MEMO_TEXT(memo, text);
}

void MemoEditTest::largePastesGoInAsSoftBrokenParagraphs_data()
{
    QTest::addColumn<QString>("loaded");  // empty: the memo as typed into
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<bool>("byClipboard");

    const QString lines = numberedLines(MemoEdit::kLargePaste / 6, "\n");
    const QString mixed = numberedLines(4000, "\r\n") + numberedLines(3000, "\r") + QChar(0x2029) + QChar(0xfdd0) +
                          QStringLiteral("x") + QChar(0xfdd1) + numberedLines(3000, "\n");
    const QString longLines = (longLineOfWords(2000) + QStringLiteral("\n")).repeated(10);
    QTest::newRow("lines into a typed memo") << QString() << "\n" << lines << 0 << 0 << true;
    QTest::newRow("every kind of break") << QString() << "\n" << mixed << 0 << 0 << false;
    QTest::newRow("lines longer than a paragraph") << QString() << "\n" << longLines << 0 << 0 << true;
    QTest::newRow("into an opened CR LF text, over a selection")
        << numberedLines(40, "\r\n") + QStringLiteral("a\nb\rc") << "\r\n" << lines << 30 << 300 << true;
    QTest::newRow("into the middle of an opened long line")
        << longLineOfWords(3000) << "\n" << mixed << 9000 << 9000 << false;
}

void MemoEditTest::largePastesGoInAsSoftBrokenParagraphs()
{
    QFETCH(QString, loaded);
    QFETCH(QString, lineEnd);
    QFETCH(QString, pasted);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(bool, byClipboard);
    QVERIFY(pasted.size() >= MemoEdit::kLargePaste);

    MemoEdit memo;
    if (loaded.isEmpty())
        QTest::keyClicks(&memo, QStringLiteral("typed"));
    else
        memo.loadText(loaded);
    const QString before = memo.text();
    // The selection, as positions in the text and in the document.
    QTextCursor cursor(memo.document());
    cursor.setPosition(memo.documentPosition(selectionStart));
    cursor.setPosition(memo.documentPosition(selectionEnd), QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    if (byClipboard)
        pasteThroughClipboard(memo, pasted);
    else
        memo.insertText(pasted);

    QString expected = before;
    expected.replace(selectionStart, selectionEnd - selectionStart, withLineEnd(pasted, lineEnd));
    COMPARE_MEMO_TEXT(memo, expected);
    // A paragraph for each line would cost the document dearly.
    QVERIFY2(memo.document()->blockCount() < pasted.count(u'\n') / 10 + 40,
             qPrintable(QString::number(memo.document()->blockCount())));
    memo.undo();
    COMPARE_MEMO_TEXT(memo, before);
    memo.redo();
    COMPARE_MEMO_TEXT(memo, expected);
    // Typing goes on as before, with the text's line end.
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return);
    COMPARE_MEMO_TEXT(memo, expected + lineEnd);
}

void MemoEditTest::aLineSeparatorThatAnUndoCanBringBackKeepsPastesAsTheyAre()
{
    // A line separator pasted, then deleted: the undo history still holds
    // it as a character, so a large paste must not use separators for line
    // breaks, or an undo would bring it back as one.
    const QString separated = QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b");
    const QString lines = numberedLines(MemoEdit::kLargePaste / 6, "\n");
    MemoEdit memo;
    pasteThroughClipboard(memo, separated);
    memo.selectAll();
    QTest::keyClick(&memo, Qt::Key_Delete);
    pasteThroughClipboard(memo, lines);
    COMPARE_MEMO_TEXT(memo, lines);
    memo.undo();
    memo.undo();
    COMPARE_MEMO_TEXT(memo, separated);

    // Cleared with its history, the memo starts afresh.
    memo.clear();
    pasteThroughClipboard(memo, lines);
    COMPARE_MEMO_TEXT(memo, lines);
    QVERIFY(memo.document()->blockCount() < lines.count(u'\n') / 10);
    pasteThroughClipboard(memo, separated);
    COMPARE_MEMO_TEXT(memo, lines + separated);
}

void MemoEditTest::aLargePasteIntoAnEmptyMemoComesBackByRedo()
{
    // Undone, the paste leaves the memo empty, with its redo still to come:
    // the soft breaks it brings back must read as line ends again.
    const QString lines = numberedLines(MemoEdit::kLargePaste / 6, "\n");
    MemoEdit memo;
    pasteThroughClipboard(memo, lines);
    memo.undo();
    COMPARE_MEMO_TEXT(memo, QString());
    memo.redo();
    COMPARE_MEMO_TEXT(memo, lines);
}

void MemoEditTest::longPastedLinesAreCutAndComeBackCutByRedo()
{
    // One line of 300,000 letters, one of words, and short lines: laid out
    // whole, the first would take the editor minutes.
    const QString pasted = unbreakableWord(300000) + QStringLiteral("\n") + longLineOfWords(20000) +
                           QStringLiteral("\n") + numberedLines(3000, "\n");
    // Over a selection holding a line end unlike the text's own and a cut.
    const QString loaded = QStringLiteral("one\ntwo\rthree\n") + longLineOfWords(2000) + QStringLiteral("\nend");
    MemoEdit memo;
    memo.loadText(loaded);
    QTextCursor cursor(memo.document());
    cursor.setPosition(memo.documentPosition(5));
    cursor.setPosition(memo.documentPosition(5000), QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    pasteThroughClipboard(memo, pasted);

    QString expected = loaded;
    expected.replace(5, 4995, pasted);
    COMPARE_MEMO_TEXT(memo, expected);
    int longest = 0;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
        longest = std::max(longest, block.length());
    // Twice a paragraph's usual length at most, its break included.
    QVERIFY2(longest <= 2 * 4096 + 1, qPrintable(QString::number(longest)));
    for (int round = 0; round < 2; ++round) {
        memo.undo();
        COMPARE_MEMO_TEXT(memo, loaded);
        memo.redo();
        COMPARE_MEMO_TEXT(memo, expected);
    }
}

// Random edits, pastes with long lines among them, undos and redos, made
// alike in the memo and in a plain editor: the memo's text must always be
// the plain editor's, whatever cuts it holds.
void MemoEditTest::editsUndosAndRedosOfPastesReadAsInAPlainEditor_data()
{
    QTest::addColumn<uint>("seed");
    QTest::newRow("first") << 20261218u;
    // Enter over a selection of several paragraphs, whose formats Qt's own
    // key handling changed first, each change a step of its own; the undo
    // gave back the selection's cuts as line ends.
    QTest::newRow("Enter over reformatted paragraphs") << 20261256u;
}

void MemoEditTest::editsUndosAndRedosOfPastesReadAsInAPlainEditor()
{
    QFETCH(uint, seed);
    std::mt19937 random(seed);
    const auto pick = [&](qsizetype below) { return static_cast<qsizetype>(random() % std::max<qsizetype>(below, 1)); };
    const auto pieceOfText = [&](bool large) {
        QString text;
        const qsizetype size = large ? MemoEdit::kLargePaste + pick(30000) : 1 + pick(40);
        while (text.size() < size) {
            switch (pick(4)) {
            case 0:
                text += unbreakableWord(static_cast<int>(1 + pick(large ? 9000 : 5)));
                break;
            case 1:
                text += QStringLiteral("\n");
                break;
            default:
                text += QStringLiteral("word ");
            }
        }
        return text;
    };

    MemoEdit memo;
    QPlainTextEdit plain;
    const QString start = pieceOfText(true);
    memo.loadText(start);
    plain.setPlainText(start);
    for (int op = 0; op < 150; ++op) {
        const qsizetype length = plain.document()->characterCount() - 1;
        const qsizetype from = pick(length + 1);
        const qsizetype to = std::min(length, from + pick(op % 3 == 0 ? 20000 : 30));
        const auto select = [&](QPlainTextEdit& editor, int anchor, int position) {
            QTextCursor cursor(editor.document());
            cursor.setPosition(anchor);
            cursor.setPosition(position, QTextCursor::KeepAnchor);
            editor.setTextCursor(cursor);
        };
        select(memo, memo.documentPosition(from), memo.documentPosition(to));
        select(plain, static_cast<int>(from), static_cast<int>(to));
        const int kind = static_cast<int>(pick(10));
        QString what;
        if (kind <= 2) {
            const QString text = pieceOfText(kind == 0);
            what = QStringLiteral("paste of %1").arg(text.size());
            QGuiApplication::clipboard()->setText(text);
            memo.paste();
            plain.paste();
        } else if (kind == 3) {
            what = QStringLiteral("typing");
            QTest::keyClicks(&memo, QStringLiteral("ab c"));
            QTest::keyClicks(&plain, QStringLiteral("ab c"));
        } else if (kind == 4) {
            what = QStringLiteral("Enter");
            QTest::keyClick(&memo, Qt::Key_Return);
            QTest::keyClick(&plain, Qt::Key_Return);
        } else if (kind == 5) {
            what = QStringLiteral("cut");
            memo.textCursor().removeSelectedText();
            plain.textCursor().removeSelectedText();
        } else if (kind <= 7) {
            what = QStringLiteral("undo");
            memo.undo();
            plain.undo();
        } else {
            what = QStringLiteral("redo");
            memo.redo();
            plain.redo();
        }
        const QString expected = plain.toPlainText();
        if (memo.text() != expected) {
            QFAIL(qPrintable(QStringLiteral("after step %1, %2 at %3-%4").arg(op).arg(what).arg(from).arg(to)));
        }
    }
    COMPARE_MEMO_TEXT(memo, plain.toPlainText());
}

// Edits that are each one step of the history, over a text whose line ends
// are of every kind and whose long lines are cut: each undo and redo must
// bring back the text as it was after that step, line ends and all.
void MemoEditTest::undoAndRedoBringBackEveryKindOfBreak()
{
    std::mt19937 random(3);
    const auto pick = [&](qsizetype below) { return static_cast<qsizetype>(random() % std::max<qsizetype>(below, 1)); };
    QString loaded;
    while (loaded.size() < 60000) {
        const qsizetype kind = pick(8);
        loaded += kind == 0   ? QStringLiteral("\r")
                  : kind == 1 ? QStringLiteral("\n")
                  : kind == 2 ? QString(QChar(0x2029))
                  : kind == 3 ? unbreakableWord(static_cast<int>(1 + pick(9000)))
                              : QStringLiteral("word\r\n");
    }
    MemoEdit memo;
    memo.loadText(loaded);
    const QString lineEnd = QStringLiteral("\r\n");  // the text's most common one
    std::vector<QString> states{memo.text()};
    std::size_t at = 0;  // the state the memo is in
    int undoSteps = 0;
    QCOMPARE(states[0], loaded);

    // A text offset that does not fall between the CR and the LF of a pair.
    const auto offset = [&](const QString& text) {
        qsizetype o = pick(text.size() + 1);
        if (o > 0 && o < text.size() && text[o - 1] == u'\r' && text[o] == u'\n')
            --o;
        return o;
    };
    // Kinds: 0 and 1 a paste with a long line, 2 a small paste, 3 and 4 a
    // removal, 5 Enter, 6 Delete, 7 Backspace, 8 undo, 9 redo.
    for (int op = 0; op < 200; ++op) {
        const QString before = states[at];
        const int kind = static_cast<int>(pick(10));
        if (kind >= 8 && (kind == 8 ? at > 0 : at + 1 < states.size())) {
            if (kind == 8) {
                memo.undo();
                --at;
            } else {
                memo.redo();
                ++at;
            }
            undoSteps = memo.document()->availableUndoSteps();
        } else {
            qsizetype from = offset(before);
            qsizetype to = offset(before);
            if (from > to)
                std::swap(from, to);
            to = std::min(to, from + pick(op % 2 == 0 ? 20000 : 20));
            if (to > 0 && to < before.size() && before[to - 1] == u'\r' && before[to] == u'\n')
                --to;
            QTextCursor cursor(memo.document());
            cursor.setPosition(memo.documentPosition(from));
            cursor.setPosition(memo.documentPosition(to), QTextCursor::KeepAnchor);
            memo.setTextCursor(cursor);
            QString after = before;
            if (kind <= 2) {
                const QString pasted = kind <= 1 ? unbreakableWord(70000) + QStringLiteral("\r\nx\ry\n")
                                                 : QStringLiteral("a\nb");
                pasteThroughClipboard(memo, pasted);
                after.replace(from, to - from, withLineEnd(pasted, lineEnd));
            } else if (kind <= 4) {
                memo.textCursor().removeSelectedText();
                after.remove(from, to - from);
            } else if (kind == 5 || kind >= 8) {
                QTest::keyClick(&memo, Qt::Key_Return);
                after.replace(from, to - from, lineEnd);
            } else {
                // A character of the text, or a cut, which is none.
                QTextCursor caret = memo.textCursor();
                caret.clearSelection();
                memo.setTextCursor(caret);
                QTest::keyClick(&memo, kind == 6 ? Qt::Key_Delete : Qt::Key_Backspace);
                after = memo.text();
            }
            const int steps = memo.document()->availableUndoSteps();
            if (steps == undoSteps)
                continue;  // no step of the history
            undoSteps = steps;
            states.resize(at + 1);
            states.push_back(after);
            ++at;
        }
        if (memo.text() != states[at])
            QFAIL(qPrintable(QStringLiteral("after step %1 (kind %2)").arg(op).arg(kind)));
    }
    while (memo.document()->isUndoAvailable())
        memo.undo();
    COMPARE_MEMO_TEXT(memo, loaded);
}

void MemoEditTest::keyDeletionsAreUndoneWithTheirBreaks_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<int>("caret");  // a position in the document
    QTest::addColumn<QList<int>>("keys");

    const QList<int> deleteTwice{Qt::Key_Delete, Qt::Key_Delete};
    QTest::newRow("a lone CR, then a letter") << QStringLiteral("ab\rcd\nef\n") << 2 << deleteTwice;
    QTest::newRow("a letter, then a lone CR") << QStringLiteral("ab\rcd\nef\n") << 1 << deleteTwice;
    QTest::newRow("a CR and a letter, by Backspace")
        << QStringLiteral("ab\rcd\nef\n") << 3 << QList<int>{Qt::Key_Backspace, Qt::Key_Backspace};
    // The line is cut after 4,096 letters: the cut, then a letter of the word.
    QTest::newRow("a cut, then a letter") << unbreakableWord(5000) << 4096 << deleteTwice;
    QTest::newRow("CR, CR LF and LF in a row")
        << QStringLiteral("ab\rcd\r\nef\n") << 0 << QList<int>(8, Qt::Key_Delete);
}

// Deletions by key, undone one after the other: every line end comes back
// as it was, and a cut as a cut.
void MemoEditTest::keyDeletionsAreUndoneWithTheirBreaks()
{
    QFETCH(QString, loaded);
    QFETCH(int, caret);
    QFETCH(QList<int>, keys);
    MemoEdit memo;
    memo.loadText(loaded);
    QTextCursor cursor(memo.document());
    cursor.setPosition(caret);
    memo.setTextCursor(cursor);
    for (const int key : keys)
        QTest::keyClick(&memo, static_cast<Qt::Key>(key));
    QVERIFY(memo.text() != loaded);
    for (qsizetype i = 0; i < keys.size(); ++i)
        memo.undo();
    COMPARE_MEMO_TEXT(memo, loaded);
    while (memo.document()->isRedoAvailable())
        memo.redo();
    while (memo.document()->isUndoAvailable())
        memo.undo();
    COMPARE_MEMO_TEXT(memo, loaded);
}

void MemoEditTest::undoOfOneStepNeverTakesTheBreaksOfAnother()
{
    // The second deletion removes no break of its own: its undo must not
    // put back the first one's, and the first one's undo must.
    const QString loaded = QStringLiteral("xx\rab\ncd\n");
    MemoEdit memo;
    memo.loadText(loaded);
    for (int round = 0; round < 2; ++round) {
        QTextCursor cursor(memo.document());
        cursor.setPosition(0);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        memo.setTextCursor(cursor);
        memo.textCursor().removeSelectedText();
    }
    COMPARE_MEMO_TEXT(memo, QStringLiteral("cd\n"));
    memo.undo();
    COMPARE_MEMO_TEXT(memo, QStringLiteral("ab\ncd\n"));
    memo.undo();
    COMPARE_MEMO_TEXT(memo, loaded);
    memo.redo();
    COMPARE_MEMO_TEXT(memo, QStringLiteral("ab\ncd\n"));
}

void MemoEditTest::movingTextKeepsTheBreaksItPassesOver()
{
    // Between the two places: a lone CR and a long line's cut.
    const QString middle = QStringLiteral("\nab\rcd\n") + unbreakableWord(5000) + QStringLiteral("\nend");
    const QString loaded = QStringLiteral("move") + middle;
    for (const bool forward : {true, false}) {
        MemoEdit memo;
        memo.loadText(forward ? loaded : middle + QStringLiteral("move"));
        const QString before = memo.text();
        QTextCursor selection(memo.document());
        const int end = memo.document()->characterCount() - 1;
        selection.setPosition(forward ? 0 : end - 4);
        selection.setPosition(forward ? 4 : end, QTextCursor::KeepAnchor);
        memo.setTextCursor(selection);
        memo.moveSelectionTo(forward ? end : 0);
        const QString moved = forward ? middle + QStringLiteral("move") : loaded;
        COMPARE_MEMO_TEXT(memo, moved);
        memo.undo();
        memo.undo();
        COMPARE_MEMO_TEXT(memo, before);
        memo.redo();
        memo.redo();
        COMPARE_MEMO_TEXT(memo, moved);
    }
}

void MemoEditTest::aPasteAtTheStartKeepsEveryBreak()
{
    // The editor's own paste reports a paste at the start of a paragraph as
    // a change of the whole document.
    const QString loaded = QStringLiteral("\nab\rcd\n") + unbreakableWord(5000) + QStringLiteral("\nend");
    for (const bool byClipboard : {true, false}) {
        MemoEdit memo;
        memo.loadText(loaded);
        memo.moveCursor(QTextCursor::Start);
        if (byClipboard)
            pasteThroughClipboard(memo, QStringLiteral("first"));
        else
            memo.insertText(QStringLiteral("first"));
        COMPARE_MEMO_TEXT(memo, QStringLiteral("first") + loaded);
        memo.undo();
        COMPARE_MEMO_TEXT(memo, loaded);
    }
}

void MemoEditTest::pastedParagraphSeparatorsStayCharacters()
{
    // The document takes them for paragraph breaks; in the text they are
    // letters of words, as in a file that holds them.
    const QString pasted = QStringLiteral("a") + QChar(0x2029) + QStringLiteral("b") + QChar(0xfdd0) +
                           QStringLiteral("c\r\nd") + QChar(0xfdd1);
    for (const bool large : {false, true}) {
        const QString text = large ? pasted.repeated(MemoEdit::kLargePaste / 8 + 1) : pasted;
        MemoEdit memo;
        QTest::keyClicks(&memo, QStringLiteral("x"));
        pasteThroughClipboard(memo, text);
        const QString expected = QStringLiteral("x") + withLineEnd(text, QStringLiteral("\n"));
        COMPARE_MEMO_TEXT(memo, expected);
        memo.undo();
        COMPARE_MEMO_TEXT(memo, QStringLiteral("x"));
        memo.redo();
        COMPARE_MEMO_TEXT(memo, expected);
    }
}

QTEST_MAIN(MemoEditTest)
// Texts of every kind of break, characters of one to four bytes, and runs
// that fill a paragraph, loaded from UTF-8 in parts of random sizes.
void MemoEditTest::randomTextsLoadInAnyPartsAsInOne()
{
    const QStringList pieces{
        QStringLiteral("word "), QStringLiteral("a"), QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
        QStringLiteral(" "), QStringLiteral("\t"), QString::fromUtf8("\u00e9"), QString::fromUtf8("\u20ac"),
        QString::fromUtf8("\U0001F600"), QString::fromUtf8("\u2029"), QString::fromUtf8("\ufdd0"),
        QString::fromUtf8("\ufdd1"), QString::fromUtf8("\u2028"), QString(4095, u'x'), QString(4096, u'y'),
        QStringLiteral("ab ").repeated(1400), QString(4094, u'q') + u'\n', QString(4093, u'w') + QStringLiteral("\r\n")};
    std::mt19937 random(20261215);
    for (int round = 0; round < 40; ++round) {
        // Half of the texts hold no line separator, so their line breaks
        // become soft ones.
        const bool softBreaks = round % 2 == 0;
        QString text;
        const qsizetype size = 2000 + static_cast<qsizetype>(random() % 18000);
        while (text.size() < size) {
            const QString& piece = pieces[static_cast<qsizetype>(random() % (random() % 2 ? pieces.size() : 5))];
            if (!(softBreaks && piece.front() == QChar(QChar::LineSeparator)))
                text += piece;
        }
        const QByteArray bytes = text.toUtf8();
        const std::string_view utf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        MemoEdit inOnePart;
        inOnePart.loadUtf8(utf8);
        MemoEdit inParts;
        inParts.setLoadSlice(1 + static_cast<qsizetype>(random() % 64));
        inParts.loadUtf8(utf8);
        COMPARE_MEMO_TEXT(inParts, text);
        QCOMPARE(inParts.document()->toRawText(), inOnePart.document()->toRawText());
    }
}

#include "memo_edit_test.moc"

void MemoEditTest::loneSurrogatesReadBackInUtf8AsTheWholeTextWould()
{
    // Pasted text can hold half a pair; it must not pair up with a character
    // of the next paragraph, nor go missing at the end.
    const QChar high(0xd83d);
    const QChar low(0xde00);
    const QString word = unbreakableWord(5000);
    for (const QString& text : {QStringLiteral("a") + high + QStringLiteral("b"), QStringLiteral("a") + high,
                                low + QStringLiteral("a\n") + high, word + high + word + low + word,
                                QStringLiteral("a") + high + QStringLiteral("\n") + low + QStringLiteral("b")}) {
        MemoEdit memo;
        memo.loadText(text);
        COMPARE_MEMO_TEXT(memo, text);
    }
}

void MemoEditTest::pastedParagraphsReadBackInUtf8AsQtWritesThem()
{
    // Pasted paragraphs of any length, of characters on either side of each
    // UTF-8 length, halves of pairs among them.
    const char16_t units[] = {u'a', u' ', 0x7f, 0x80, 0xe9, 0x7ff, 0x800, 0x20ac, 0xfffd, 0xffff, 0xd83d, 0xde00};
    std::mt19937 random(20261216);
    for (int round = 0; round < 6; ++round) {
        QString text;
        const int size = 20000 + static_cast<int>(random() % 60000);
        while (text.size() < size) {
            const auto pick = random() % 40;
            if (pick < 12)
                text += QChar(units[pick]);
            else if (pick < 14)
                text += QString::fromUtf8("\U0001F600");
            else if (pick == 14 && random() % 500 == 0)
                text += u'\n';
            else
                text += QStringLiteral("plain");
        }
        MemoEdit memo;
        memo.insertText(text);
        COMPARE_MEMO_TEXT(memo, text);
    }
}
