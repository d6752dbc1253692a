#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <new>
#include <sys/stat.h>

#include "default_extension.h"
#include "failing_allocation.h"
#include "file_helpers.h"
#include "memo_edit.h"
#include "window_fixture.h"

namespace {

// The text a new window's memo starts with. It holds six words, which the paste test adds to its
// own two when it expects a count of eight.
const QString kStartLine = QStringLiteral("Paste, open or write text here:");

QPlainTextEdit* memo(const WindowFixture& f)
{
    return f.control<QPlainTextEdit>("Memo1");
}

QLineEdit* edit2(const WindowFixture& f)
{
    return f.control<QLineEdit>("Edit2");
}

// Answers the open dialog with `path` and presses "Open text".
void openText(WindowFixture& f, const QString& path)
{
    // The answer has to be queued before the click: click() runs the button's handler at once, and
    // a dialog that finds no answer counts as cancelled.
    f.dialogs.fileAnswers.push_back(path);
    f.control<QPushButton>("Button13")->click();
}

// Drags `data` over the memo and drops it there, as a file manager or
// another program would; true when the memo took the drop.
bool dropOnMemo(const WindowFixture& f, const QMimeData& data)
{
    // A text edit is a scroll area and receives its drag and drop events through its viewport, so
    // they are sent there and not to the memo itself.
    QWidget* viewport = memo(f)->viewport();
    const QPoint at = viewport->rect().center();
    // Both events only point to `data`, so the caller's object must live until this function
    // returns.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // Drop events start out ignored, so being accepted means that the memo agreed. As in a real
    // drag, a refused entry is never followed by a drop.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

// What a window shows and holds of an opened text file.
struct TextArea {
    // The fields are compared one by one in the drop test, so a failure names the part that
    // differs.
    QString memo;
    QString edit2;
    bool edit2Visible;
    QString lastTextFilePath;
    QStringList informations;
    QStringList errors;
};

TextArea textArea(const WindowFixture& f)
{
    // The values are matched to the fields by position, so their order must follow the declaration
    // of TextArea. isVisible() is also false while the window itself is not shown.
    return {memo(f)->toPlainText(), edit2(f)->text(), edit2(f)->isVisible(),
            f.form1->lastTextFilePath(), f.dialogs.informations, f.dialogs.errors};
}

// Leaves the anchor at `from` and the caret at `to`; equal positions give a bare caret with
// nothing selected. Positions count UTF-16 units, as QString does.
void selectRange(QPlainTextEdit* editor, int from, int to)
{
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    // textCursor() returned a copy, so the selection takes effect only once it is set back.
    editor->setTextCursor(cursor);
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the test of the same name, which then runs once per row, with init() before each
// run.
class TextInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void openDialogSetup();
    void cancelledOpenChangesNothing();
    void openedFileFillsTheMemoAndIsListed();
    void editRightAfterOpeningIsListed();
    void fileOpenedDuringARunIsTakenUpAsAnEdit_data();
    void fileOpenedDuringARunIsTakenUpAsAnEdit();
    void secondFileReplacesTheFirst();
    void undecodableFileKeepsTheEarlierText_data();
    void undecodableFileKeepsTheEarlierText();
    void fourByteCharactersOpen();
    void byteOrderMarkOnlyAtTheVeryStartIsDropped_data();
    void byteOrderMarkOnlyAtTheVeryStartIsDropped();
    void emptyFileEmptiesTheMemoAndSaysSo();
    void unreadableFileKeepsTheEarlierText_data();
    void unreadableFileKeepsTheEarlierText();
    void fileThatRunsOutOfMemoryKeepsTheEarlierText_data();
    void fileThatRunsOutOfMemoryKeepsTheEarlierText();

    void droppedFileOpensAsOpenTextOpensIt_data();
    void droppedFileOpensAsOpenTextOpensIt();
    void droppedTextIsInserted_data();
    void droppedTextIsInserted();

    void pasteAtTheCaretBeforeTheStartLine();
    void pasteReplacesOnlyTheSelectedWord();
    void pasteKeepsTheOpenedFilesPath();
    void backspaceOverASelectionOfWrappedLinesDeletesIt();
    void pasteWithoutTextChangesNothing_data();
    void pasteWithoutTextChangesNothing();

    void clearTextEmptiesTheTextArea();
    void clearTextOnAnEmptyMemo();

    void defaultExtension_data();
    void defaultExtension();

private:
    // Removed with its contents when the test object goes. Until then files pile up in it, so a
    // test that needs a name to be absent must use one that no other test writes, or delete it
    // first.
    QTemporaryDir m_folder;
    QString file(const QString& name) const { return m_folder.filePath(name); }
};

void TextInputTest::initTestCase()
{
    // A failure in initTestCase() keeps the other tests from running, so they can rely on the
    // folder and on the clipboard.
    QVERIFY(m_folder.isValid());
    // Paste tests rely on the platform keeping clipboard content in-process.
    QGuiApplication::clipboard()->setText(QStringLiteral("probe\r\n"));
    // The line end is part of the probe: a clipboard that rewrote "\r\n" would stop the run here.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("probe\r\n"));
}

void TextInputTest::init()
{
    // Keeps text or a picture set by one test out of the next. The "empty clipboard" row depends
    // on it.
    QGuiApplication::clipboard()->clear();
}

void TextInputTest::openDialogSetup()
{
    WindowFixture f;
    // No answer is scripted, so this dialog is cancelled; the request is recorded all the same.
    f.control<QPushButton>("Button13")->click();
    QCOMPARE(f.dialogs.openRequests.size(), std::size_t{1});
    const DialogService::FileDialogSetup& setup = f.dialogs.openRequests.front();
    QCOMPARE(setup.title, QStringLiteral("Open your file"));
    // applicationDirPath() has no slash at its end, so the expected directory is spelled with one
    // added.
    QCOMPARE(setup.directory, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    QCOMPARE(setup.filterDescription, QStringLiteral("Text file"));
    QCOMPARE(setup.filterPattern, QStringLiteral("*.txt"));
    QCOMPARE(setup.defaultExtension, QStringLiteral("txt"));
    QVERIFY(f.dialogs.saveRequests.empty());
}

void TextInputTest::cancelledOpenChangesNothing()
{
    WindowFixture f;
    const QString path = file(QStringLiteral("cancel.txt"));
    QVERIFY(test_files::write(path, "from the file\r\n"));
    openText(f, path);
    // Makes the memo differ from the file, so that a cancelled dialog that loaded the earlier file
    // again would be noticed.
    memo(f)->appendPlainText(QStringLiteral("typed since"));
    const QString before = memo(f)->toPlainText();

    f.control<QPushButton>("Button13")->click();  // no answer scripted: cancelled

    QCOMPARE(f.dialogs.informations, QStringList{"Open file was cancelled"});
    QCOMPARE(memo(f)->toPlainText(), before);
    QVERIFY(edit2(f)->isVisible());
    QCOMPARE(edit2(f)->text(), path);
    QCOMPARE(f.form1->lastTextFilePath(), path);
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TextInputTest::openedFileFillsTheMemoAndIsListed()
{
    WindowFixture f;
    const QString path = file(QStringLiteral("crlf.txt"));
    QVERIFY(test_files::write(path, "alpha beta\r\ngamma alpha\r\n"));
    // The path field stays hidden until a file has been opened.
    QVERIFY(edit2(f)->isHidden());

    openText(f, path);

    // Each "\r\n" shows up as one "\n". The file ends with a line end, so splitting gives a third,
    // empty line after it.
    QCOMPARE(memo(f)->toPlainText().split(QLatin1Char('\n')),
             (QStringList{"alpha beta", "gamma alpha", ""}));
    QVERIFY(edit2(f)->isVisible());
    QCOMPARE(edit2(f)->text(), path);
    QCOMPARE(f.form1->lastTextFilePath(), path);
    QVERIFY(f.dialogs.informations.isEmpty());

    // Only the file's words are counted: the start line is gone.
    f.control<QPushButton>("Button5")->click();
    // A row is the word, its count and its rank. The four words of the file give three rows: alpha
    // occurs twice and leads, and gamma and beta tie at one.
    QCOMPARE(f.rows(), (QStringList{"alpha 2 1", "gamma 1 2", "beta 1 3"}));
    QCOMPARE(f.control<QLabel>("Label4")->text(), QStringLiteral("space separated words: 4"));

    // An edit made after opening is what the next listing reads.
    memo(f)->appendPlainText(QStringLiteral("delta"));
    f.control<QPushButton>("Button5")->click();
    // The new word ties with gamma and beta and is placed between them, which moves beta from rank
    // 3 to rank 4.
    QCOMPARE(f.rows(), (QStringList{"alpha 2 1", "gamma 1 2", "delta 1 3", "beta 1 4"}));
}

void TextInputTest::editRightAfterOpeningIsListed()
{
    WindowFixture f;
    const QString path = file(QStringLiteral("edited.txt"));
    QVERIFY(test_files::write(path, "alpha beta"));
    openText(f, path);
    // Replaces the whole text with no event processing in between. A listing that still worked
    // from the file's content would show alpha and beta.
    memo(f)->selectAll();
    memo(f)->insertPlainText(QStringLiteral("omega"));

    f.control<QPushButton>("Button5")->click();

    QCOMPARE(f.rows(), QStringList{"omega 1 1"});
}

void TextInputTest::fileOpenedDuringARunIsTakenUpAsAnEdit_data()
{
    QTest::addColumn<bool>("memoFromFile");  // else typed
    QTest::addColumn<bool>("dropped");       // else "Open text"
    QTest::newRow("typed text, Open text") << false << false;
    QTest::newRow("opened text, Open text") << true << false;
    QTest::newRow("typed text, file dropped") << false << true;
    QTest::newRow("opened text, file dropped") << true << true;
}

void TextInputTest::fileOpenedDuringARunIsTakenUpAsAnEdit()
{
    QFETCH(bool, memoFromFile);
    QFETCH(bool, dropped);
    WindowFixture f;
    // With no time allowed per slice, the run hands back control early, so even three words are
    // still being listed when the callback below comes.
    f.form1->setListingSlice(std::chrono::nanoseconds(0));
    const QString first = file(QStringLiteral("running.txt"));
    const QString second = file(QStringLiteral("replacing.txt"));
    QVERIFY(test_files::write(first, "one two three"));
    QVERIFY(test_files::write(second, "four five six seven eight"));
    if (memoFromFile)
        openText(f, first);
    else
        f.setMemoText(QStringLiteral("one two three"));

    bool wasRunning = false;
    // Has to be set up before the click that starts the run. A failing QVERIFY inside the lambda
    // leaves only the lambda; the test function goes on, but the failure is still recorded.
    afterTurns(f.form1.get(), 1, [&] {
        wasRunning = f.form1->listingInProgress();
        if (dropped) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(second)});
            QVERIFY(dropOnMemo(f, data));
        } else {
            openText(f, second);
        }
    });
    f.control<QPushButton>("Button5")->click();

    // As for any edit: the first word was taken from the old text, the
    // later positions from the new one.
    QVERIFY(wasRunning);
    QStringList listed;  // without the ranks: equal counts come in the locale's order
    for (const QString& row : f.rows())
        listed << row.section(QLatin1Char(' '), 0, 1);
    listed.sort();
    // "one" and its space take positions 0 to 3, so reading goes on at position 4. In the new text
    // that is the space after "four", which is why "four" is missing and five to eight are listed:
    // one old word and four new ones make five.
    QCOMPARE(listed, (QStringList{"eight 1", "five 1", "one 1", "seven 1", "six 1"}));
    QCOMPARE(f.control<QLabel>("Label4")->text(), QStringLiteral("space separated words: 5"));
    QCOMPARE(memo(f)->toPlainText(), QStringLiteral("four five six seven eight"));

    // The next run reads the opened file as a whole.
    f.control<QPushButton>("Button5")->click();
    QCOMPARE(f.rows().size(), 5);
    // The pattern leaves the rank open, because the five words tie. "four" was missing from the
    // run before, so finding it shows that reading started at the beginning again.
    QCOMPARE(f.rows().filter(QRegularExpression(QStringLiteral("^four 1 "))).size(), 1);
}

void TextInputTest::secondFileReplacesTheFirst()
{
    WindowFixture f;
    const QString first = file(QStringLiteral("first.txt"));
    const QString second = file(QStringLiteral("second.txt"));
    // The first text is longer and has more lines than the second, so anything left over from it
    // would show in the memo.
    QVERIFY(test_files::write(first, "one two three\r\nfour\r\n"));
    QVERIFY(test_files::write(second, "five"));

    openText(f, first);
    openText(f, second);

    QCOMPARE(memo(f)->toPlainText(), QStringLiteral("five"));
    QCOMPARE(edit2(f)->text(), second);
    QCOMPARE(f.form1->lastTextFilePath(), second);
    QVERIFY(f.dialogs.informations.isEmpty());
}

void TextInputTest::undecodableFileKeepsTheEarlierText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // In UTF-8 the byte E9 opens a three-byte sequence, and the "s" after it cannot continue one.
    QTest::newRow("single-byte code page letter") << QByteArray("caf\xe9s au lait");
    // The length is given because the data holds zero bytes; without it the array would end at the
    // first of them.
    QTest::newRow("UTF-16 with byte-order mark") << QByteArray("\xff\xfeh\0i\0", 6);
    // C0 AF is "/" (U+002F) spread over two bytes, which UTF-8 forbids. The literal is split
    // because "b" is a hex digit and would otherwise be read as part of the escape.
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf" "b");
    QTest::newRow("overlong three bytes") << QByteArray("a\xe0\x80\xaf" "b");
    // E2 82 are the first two of the three bytes of the euro sign, E2 82 AC.
    QTest::newRow("truncated at the end") << QByteArray("price \xe2\x82");
    QTest::newRow("truncated before a letter") << QByteArray("\xe2\x82" "x");
    // These bytes would give U+D800, half of a surrogate pair, which UTF-8 may not encode.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80");
    // These bytes would give U+110000, one past the last code point.
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80");
}

void TextInputTest::undecodableFileKeepsTheEarlierText()
{
    QFETCH(QByteArray, bytes);
    WindowFixture f;
    const QString good = file(QStringLiteral("good.txt"));
    const QString bad = file(QStringLiteral("bad.txt"));
    QVERIFY(test_files::write(good, "kept text"));
    QVERIFY(test_files::write(bad, bytes));
    openText(f, good);
    // The added line exists only in the memo. Comparing with it shows that the old text was left
    // alone and not read again from good.txt.
    memo(f)->appendPlainText(QStringLiteral("unsaved"));
    const QString before = memo(f)->toPlainText();

    openText(f, bad);

    // Undecodable content is told as an information, while a file that cannot be read is reported
    // as an error.
    QCOMPARE(f.dialogs.informations, QStringList{"invalid characters in text"});
    QCOMPARE(memo(f)->toPlainText(), before);
    QVERIFY(edit2(f)->isVisible());
    // The path field and the stored path still name the file whose text is in the memo.
    QCOMPARE(edit2(f)->text(), good);
    QCOMPARE(f.form1->lastTextFilePath(), good);
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TextInputTest::fourByteCharactersOpen()
{
    WindowFixture f;
    const QString path = file(QStringLiteral("emoji.txt"));
    // Holds characters of four, two and three bytes. The first lies beyond U+FFFF and takes two
    // UTF-16 units in the memo, so comparing as UTF-8 checks that the pair stays whole.
    const QByteArray bytes("smile \xf0\x9f\x98\x80 caf\xc3\xa9 \xe2\x82\xac");
    QVERIFY(test_files::write(path, bytes));

    openText(f, path);

    QVERIFY(f.dialogs.informations.isEmpty());
    QCOMPARE(memo(f)->toPlainText().toUtf8(), bytes);
    QCOMPARE(edit2(f)->text(), path);
}

void TextInputTest::byteOrderMarkOnlyAtTheVeryStartIsDropped_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Kept as bytes and compared with the memo's text in UTF-8, since a mark that remained could
    // not be seen in the text.
    QTest::addColumn<QByteArray>("memoText");
    QTest::addColumn<QStringList>("rows");
    const QByteArray bom("\xef\xbb\xbf");
    QTest::newRow("at the start") << bom + "hello hello" << QByteArray("hello hello")
                                  << QStringList{"hello 2 1"};
    QTest::newRow("twice at the start: the second is text")
        << bom + bom + "hello" << bom + "hello" << QStringList{bom + "hello 1 1"};
    QTest::newRow("at the start of a later line")
        << "hello\r\n" + bom + "hello" << "hello\n" + bom + "hello"
        << QStringList{"hello 1 1", bom + "hello 1 2"};
    // With nothing to list, rows() gives 499 rows, each of them empty cells joined by blanks.
    QTest::newRow("nothing else: an empty text, said to be, lists nothing")
        << bom << QByteArray() << QStringList(499, "  ");
}

void TextInputTest::byteOrderMarkOnlyAtTheVeryStartIsDropped()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, memoText);
    QFETCH(QStringList, rows);
    WindowFixture f;
    const QString path = file(QStringLiteral("bom.txt"));
    QVERIFY(test_files::write(path, bytes));

    openText(f, path);

    // A file with only the mark is treated like an empty one: the memo is emptied and the message
    // is shown.
    const QStringList message = memoText.isEmpty() ? QStringList{"invalid characters in text"} : QStringList{};
    QCOMPARE(f.dialogs.informations, message);
    QCOMPARE(memo(f)->toPlainText().toUtf8(), memoText);
    f.control<QPushButton>("Button5")->click();
    QStringList listed = f.rows();
    listed.sort();  // equal counts come in the locale's order
    rows.sort();
    QCOMPARE(listed, rows);
}

void TextInputTest::emptyFileEmptiesTheMemoAndSaysSo()
{
    WindowFixture f;
    const QString path = file(QStringLiteral("empty.txt"));
    QVERIFY(test_files::write(path, QByteArray()));

    openText(f, path);

    // The message is the same as for an undecodable file, but the outcome is not: here the memo is
    // emptied and the path is taken over.
    QCOMPARE(f.dialogs.informations, QStringList{"invalid characters in text"});
    QVERIFY(memo(f)->toPlainText().isEmpty());
    QVERIFY(edit2(f)->isVisible());
    QCOMPARE(edit2(f)->text(), path);
    QCOMPARE(f.form1->lastTextFilePath(), path);
}

void TextInputTest::unreadableFileKeepsTheEarlierText_data()
{
    QTest::addColumn<QString>("name");
    // No test writes this name, so the file stays absent from the shared folder.
    QTest::newRow("missing file") << QStringLiteral("missing.txt");
    QTest::newRow("a folder") << QStringLiteral("folder.txt");
    // Reading either would never end.
    QTest::newRow("a pipe with no writer") << QStringLiteral("pipe.txt");
    QTest::newRow("an endless device") << QStringLiteral("/dev/zero");
}

void TextInputTest::unreadableFileKeepsTheEarlierText()
{
    QFETCH(QString, name);
    WindowFixture f;
    // mkpath() also succeeds when the folder is already there, which it is from the second row on.
    QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("folder.txt")));
    const QString pipe = file(QStringLiteral("pipe.txt"));
    // The pipe stays in the shared folder between rows, and mkfifo() fails on a name that exists,
    // so it is made only once.
    QVERIFY(QFileInfo::exists(pipe) || ::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    const QString good = file(QStringLiteral("readable.txt"));
    QVERIFY(test_files::write(good, "kept text"));
    openText(f, good);
    memo(f)->appendPlainText(QStringLiteral("unsaved"));
    const QString before = memo(f)->toPlainText();
    // The device is given by its full path; the other names lie in the test folder.
    const QString path = name.startsWith(u'/') ? name : file(name);

    openText(f, path);

    // The message quotes the path that was refused, while the path field below goes on naming the
    // earlier file.
    QCOMPARE(f.dialogs.errors, QStringList{"Unable to open file \"" + path + "\""});
    QVERIFY(f.dialogs.informations.isEmpty());
    QCOMPARE(memo(f)->toPlainText(), before);
    QCOMPARE(edit2(f)->text(), good);
    QCOMPARE(f.form1->lastTextFilePath(), good);
}

void TextInputTest::fileThatRunsOutOfMemoryKeepsTheEarlierText_data()
{
    QTest::addColumn<bool>("edited");
    QTest::newRow("memo as opened") << false;
    QTest::newRow("memo edited") << true;
}

void TextInputTest::fileThatRunsOutOfMemoryKeepsTheEarlierText()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the test replaces operator new, which the sanitizer provides");
#else
    QFETCH(bool, edited);
    WindowFixture f;
    const QString good = file(QStringLiteral("kept.txt"));
    const QString big = file(QStringLiteral("big.txt"));
    // A lone "\r" counts as a line end too: the listing at the end expects "kept" and "text" as
    // two words.
    QVERIFY(test_files::write(good, "kept\rtext\r\n"));
    // Lines of the less common end are recorded one by one, in a list that
    // grows as the load goes on.
    QVERIFY(test_files::write(big, QByteArray("many words\n").repeated(3000) + QByteArray("cr line\r").repeated(3000)));
    openText(f, good);
    if (edited)
        memo(f)->appendPlainText(QStringLiteral("unsaved"));
    // The fixture gives the memo as a plain QPlainTextEdit; reading it as UTF-8 and setting the
    // load slice need the derived class.
    auto* memoEdit = qobject_cast<MemoEdit*>(memo(f));
    QVERIFY(memoEdit);
    QByteArray before;
    // Read before allocations are made to fail, because filling the array allocates memory itself.
    memoEdit->readUtf8Text(before);
    // Many parts go in before the first large allocation fails.
    memoEdit->setLoadSlice(64);

    {
        // Lives only for this block, so the checks after it can allocate again.
        const FailingLargeAllocation failing;
        openText(f, big);
    }

    // The failure is caught and reported in a dialog, and the click returns normally.
    QCOMPARE(f.dialogs.errors, QStringList{"Out of memory"});
    QByteArray after;
    memoEdit->readUtf8Text(after);
    QCOMPARE(after, before);
    QCOMPARE(edit2(f)->text(), good);
    QCOMPARE(f.form1->lastTextFilePath(), good);
    // The memo still takes edits back.
    QVERIFY(memo(f)->document()->isUndoRedoEnabled());
    memo(f)->setFocus();
    // The caret goes to the end so that the typed letters follow the earlier text.
    memo(f)->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo(f), QStringLiteral("xyz"));
    // Letters typed in a row form one undo step, so a single undo removes all three. The
    // comparison below then shows that it went back to the earlier text and no further.
    memo(f)->undo();
    memoEdit->readUtf8Text(after);
    QCOMPARE(after, before);
    // List! counts the earlier text, not the part of the file that went in.
    f.control<QPushButton>("Button5")->click();
    QStringList words;
    // Row 0 is the heading, so the words start at row 1; column 0 holds the word.
    for (std::size_t r = 1; r < f.form1->resultGrid().RowCount(); ++r)
        words << cellText(f.form1->resultGrid(), 0, r);
    // Takes out the cells of unused rows. A null QString equals an empty one, so both kinds go.
    words.removeAll(QString());
    words.sort();
    const QStringList expected = edited ? QStringList{"kept", "text", "unsaved"} : QStringList{"kept", "text"};
    QCOMPARE(words, expected);
#endif
}

void TextInputTest::droppedFileOpensAsOpenTextOpensIt_data()
{
    QTest::addColumn<QString>("name");
    // QByteArray() is null and stands for no file, while QByteArray("") is empty but not null and
    // gives a file of no bytes.
    QTest::addColumn<QByteArray>("bytes");  // none: the file does not exist
    QTest::newRow("UTF-8 file") << "dropped.txt" << QByteArray("alpha beta\r\ngamma \xc3\xa9t\xc3\xa9\r\n");
    QTest::newRow("any extension") << "notes.md" << QByteArray("one two");
    QTest::newRow("undecodable file") << "latin1.txt" << QByteArray("caf\xe9s au lait");
    QTest::newRow("empty file") << "nothing.txt" << QByteArray("");
    QTest::newRow("missing file") << "gone.txt" << QByteArray();
}

void TextInputTest::droppedFileOpensAsOpenTextOpensIt()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString path = file(name);
    // The folder is shared, so a file of this name is removed first; otherwise the "missing file"
    // row could find one.
    QFile::remove(path);
    if (!bytes.isNull())
        QVERIFY(test_files::write(path, bytes));

    // The first window opens the file with the button and sets the standard for the second, which
    // gets the same file as a drop.
    WindowFixture opened;
    openText(opened, path);
    WindowFixture dropped;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // File managers offer the address as text too; it must not be inserted.
    data.setText(QUrl::fromLocalFile(path).toString());

    QVERIFY(dropOnMemo(dropped, data));

    const TextArea expected = textArea(opened);
    const TextArea actual = textArea(dropped);
    QCOMPARE(actual.memo, expected.memo);
    QCOMPARE(actual.edit2, expected.edit2);
    QCOMPARE(actual.edit2Visible, expected.edit2Visible);
    QCOMPARE(actual.lastTextFilePath, expected.lastTextFilePath);
    QCOMPARE(actual.informations, expected.informations);
    QCOMPARE(actual.errors, expected.errors);
    // A drop already names its file, so no dialog may be asked for one.
    QVERIFY(dropped.dialogs.openRequests.empty());
    QVERIFY(!actual.memo.contains(QStringLiteral("file:")));
    // Two windows that were wrong in the same way would still agree, so one row is also compared
    // with a fixed text.
    if (name == QStringLiteral("dropped.txt"))
        QCOMPARE(actual.memo.toUtf8(), QByteArray("alpha beta\ngamma \xc3\xa9t\xc3\xa9\n"));
}

void TextInputTest::droppedTextIsInserted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::newRow("plain text") << "dropped words" << QList<QUrl>{};
    // This address does not name a local file, so its text goes into the memo and nothing is
    // opened.
    QTest::newRow("a web address") << "https://example.org/a.txt"
                                   << QList<QUrl>{QUrl("https://example.org/a.txt")};
}

void TextInputTest::droppedTextIsInserted()
{
    QFETCH(QString, text);
    QFETCH(QList<QUrl>, urls);
    WindowFixture f;
    QMimeData data;
    data.setText(text);
    if (!urls.isEmpty())
        data.setUrls(urls);

    QVERIFY(dropOnMemo(f, data));

    QString memoText = memo(f)->toPlainText();
    QVERIFY2(memoText.contains(text), qPrintable(memoText));
    // The place of insertion depends on what lies at the middle of the viewport. Taking the
    // dropped text out again and expecting the start line works for any place.
    QCOMPARE(memoText.remove(text), kStartLine);
    QVERIFY(edit2(f)->isHidden());
    QVERIFY(f.form1->lastTextFilePath().isEmpty());
    QVERIFY(f.dialogs.informations.isEmpty());
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TextInputTest::pasteAtTheCaretBeforeTheStartLine()
{
    WindowFixture f;
    // Puts a bare caret before the first character, so the paste must go in front and not at the
    // end or over the whole text.
    selectRange(memo(f), 0, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted words "));

    f.control<QPushButton>("Button11")->click();

    QCOMPARE(memo(f)->toPlainText(), "pasted words " + kStartLine);
    QVERIFY(edit2(f)->isHidden());
    f.control<QPushButton>("Button5")->click();
    // Two pasted words and the six of the start line.
    QCOMPARE(f.control<QLabel>("Label4")->text(), QStringLiteral("space separated words: 8"));
    QStringList words;
    for (std::size_t r = 1; r < f.form1->resultGrid().RowCount(); ++r)
        words << cellText(f.form1->resultGrid(), 0, r);
    words.sort();
    // The comma and the colon are not part of the words. Plain sorting goes by character code,
    // which puts the capital of "Paste" first.
    QCOMPARE(words, (QStringList{"Paste", "here", "open", "or", "pasted", "text", "words", "write"}));
}

void TextInputTest::pasteReplacesOnlyTheSelectedWord()
{
    WindowFixture f;
    f.setMemoText(QStringLiteral("one two three"));
    // Positions 4 to 7 hold "two".
    selectRange(memo(f), 4, 7);
    QGuiApplication::clipboard()->setText(QStringLiteral("2"));

    f.control<QPushButton>("Button11")->click();

    QCOMPARE(memo(f)->toPlainText(), QStringLiteral("one 2 three"));
    QVERIFY(f.dialogs.informations.isEmpty());
}

void TextInputTest::pasteKeepsTheOpenedFilesPath()
{
    WindowFixture f;
    const QString path = file(QStringLiteral("paste.txt"));
    QVERIFY(test_files::write(path, "file text"));
    openText(f, path);
    // "file text" has nine characters, so position 9 is its end.
    selectRange(memo(f), 9, 9);
    QGuiApplication::clipboard()->setText(QStringLiteral(" more"));

    f.control<QPushButton>("Button11")->click();

    QCOMPARE(memo(f)->toPlainText(), QStringLiteral("file text more"));
    QVERIFY(edit2(f)->isVisible());
    QCOMPARE(edit2(f)->text(), path);
    QCOMPARE(f.form1->lastTextFilePath(), path);
}

// Found by random editing: Backspace over this selection, laid out in the
// memo's width, made Qt's key handling ask for the caret's place in a
// paragraph it had not laid out yet, and crash.
void TextInputTest::backspaceOverASelectionOfWrappedLinesDeletesIt()
{
    // Pairs of a piece and how often it is repeated. The long runs have no blanks and have to be
    // wrapped within the memo's width.
    const std::pair<QString, int> runs[] = {
        {u"x"_qs, 52},
        {u" 38094 👨\u200D👧"_qs, 1},
        {u"x"_qs, 233},
        {u"  ĲSSELdogThe=\ncat word8 "_qs, 1},
        {u"日"_qs, 73},
        {u"\n\n\n\n= 46044 don ?! x=y e    "_qs, 1},
        {u"日"_qs, 235},
        {u" e-mail \u0085 ==psst \x0b...,; dogabc123def  the cat   hellopsst dogdon't 45"_qs, 1},
        {u"é"_qs, 60},
        {u"word"_qs, 1},
        {u"日"_qs, 8},
        {u" 23329 don\t 33005 ?!\u0085=-mal word45e\u0301 "_qs, 1},
        {u"é"_qs, 617},
    };
    QString text;
    for (const auto& [piece, times] : runs)
        text += piece.repeated(times);
    WindowFixture f;
    memo(f)->setPlainText(text);
    // Lets the pending layout work happen before the selection is made.
    QCoreApplication::processEvents();
    // Read back from the memo and not taken from `text`, so anything setPlainText() itself changes
    // does not count as an effect of the key.
    const QString before = memo(f)->toPlainText();
    QTextCursor selection = memo(f)->textCursor();
    selection.setPosition(311);
    selection.setPosition(1413, QTextCursor::KeepAnchor);
    memo(f)->setTextCursor(selection);
    memo(f)->setFocus();

    QTest::keyClick(memo(f), Qt::Key_Backspace);
    QCoreApplication::processEvents();

    // Cursor positions, left() and mid() all count UTF-16 units, so the expected text is the old
    // one without the 1102 units from 311 up to 1413.
    QCOMPARE(memo(f)->toPlainText(), before.left(311) + before.mid(1413));
    // The whole deletion is one undo step.
    memo(f)->undo();
    QCOMPARE(memo(f)->toPlainText(), before);
}

void TextInputTest::pasteWithoutTextChangesNothing_data()
{
    QTest::addColumn<bool>("image");
    QTest::newRow("empty clipboard") << false;
    QTest::newRow("picture only") << true;
}

void TextInputTest::pasteWithoutTextChangesNothing()
{
    QFETCH(bool, image);
    WindowFixture f;
    if (image) {
        // Not deleted here, because setMimeData() hands the object over to the clipboard.
        auto* data = new QMimeData;
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        data->setImageData(picture);
        QGuiApplication::clipboard()->setMimeData(data);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
    }
    // An empty clipboard may have no data object at all, so the pointer is tested before it is
    // used.
    QVERIFY(!QGuiApplication::clipboard()->mimeData() ||
            !QGuiApplication::clipboard()->mimeData()->hasText());
    // A selection would be lost to an empty insertion.
    selectRange(memo(f), 0, 5);

    f.control<QPushButton>("Button11")->click();

    QCOMPARE(memo(f)->toPlainText(), kStartLine);
    // The five selected characters are still selected, so nothing was inserted over them.
    QCOMPARE(memo(f)->textCursor().selectedText(), QStringLiteral("Paste"));
    QVERIFY(edit2(f)->isHidden());
    QVERIFY(f.dialogs.informations.isEmpty());
    QVERIFY(f.dialogs.warnings.isEmpty());
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TextInputTest::clearTextEmptiesTheTextArea()
{
    WindowFixture f;
    // focusWidget() names a widget only while a window of the program is active, so the focus
    // check below needs this wait.
    f.form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form1.get()));
    const QString path = file(QStringLiteral("clear.txt"));
    QVERIFY(test_files::write(path, "some words here"));
    openText(f, path);
    f.control<QPushButton>("Button5")->click();
    // Makes sure there is a count to clear; otherwise the later check for an empty label would
    // prove nothing.
    QVERIFY(!f.control<QLabel>("Label4")->text().isEmpty());
    const QStringList listed = f.rows();
    // Takes the focus away from the memo, so that finding it there later shows that "Button2"
    // moved it.
    f.control<QPushButton>("Button13")->setFocus();
    QVERIFY(!memo(f)->hasFocus());
    f.dialogs.informations.clear();

    f.control<QPushButton>("Button2")->click();

    QVERIFY(memo(f)->toPlainText().isEmpty());
    QVERIFY(edit2(f)->isHidden());
    QVERIFY(edit2(f)->text().isEmpty());
    QVERIFY(f.control<QLabel>("Label4")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), memo(f));
    // Clearing hides and empties the path field, but the stored path and the listed rows stay.
    QCOMPARE(f.form1->lastTextFilePath(), path);
    QCOMPARE(f.rows(), listed);
    QVERIFY(f.dialogs.informations.isEmpty());

    QGuiApplication::clipboard()->setText(QStringLiteral("after clearing"));
    f.control<QPushButton>("Button11")->click();
    // The pasted text stands alone: clearing does not bring the start line back.
    QCOMPARE(memo(f)->toPlainText(), QStringLiteral("after clearing"));
    QVERIFY(edit2(f)->isHidden());
}

void TextInputTest::clearTextOnAnEmptyMemo()
{
    WindowFixture f;
    // The first click removes the start line, so the second one meets an empty memo.
    f.control<QPushButton>("Button2")->click();
    f.control<QPushButton>("Button2")->click();
    QVERIFY(memo(f)->toPlainText().isEmpty());
    QVERIFY(edit2(f)->isHidden());
    QVERIFY(f.dialogs.informations.isEmpty());
    QVERIFY(f.dialogs.errors.isEmpty());
}

void TextInputTest::defaultExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("existingFiles");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no extension") << "results" << "txt" << QStringList{} << "results.txt";
    // Files nearby make no difference, even one that already has the resulting name: no other name
    // is sought.
    QTest::newRow("no extension, other files about")
        << "results" << "csv" << QStringList{"results.txt", "results.csv"} << "results.csv";
    // The chosen name is kept when it exists as it stands, so a file without an extension can be
    // picked again.
    QTest::newRow("existing file of exactly that name")
        << "results" << "seek" << QStringList{"results"} << "results";
    QTest::newRow("other extension") << "results.dat" << "txt" << QStringList{} << "results.dat";
    QTest::newRow("same extension") << "list.seek" << "seek" << QStringList{} << "list.seek";
    // A dot at the very end already counts as an extension, so nothing is added.
    QTest::newRow("trailing dot") << "results." << "txt" << QStringList{} << "results.";
    // QFile::exists() follows links and is false for one whose target is missing, yet the link's
    // own name must be kept here.
    QTest::newRow("link to nothing") << "results" << "txt" << QStringList{"results->nowhere.txt"} << "results";
    // The path ends in a slash and so has no file name to extend.
    QTest::newRow("folder's name") << "new folder/" << "txt" << QStringList{} << "new folder/";
    // Only the part after the last slash is searched for a dot.
    QTest::newRow("dot only in a folder name")
        << "my.folder/results" << "csv" << QStringList{} << "my.folder/results.csv";
    QTest::newRow("dot in a folder name and the file name")
        << "my.folder/results.txt" << "csv" << QStringList{} << "my.folder/results.txt";
}

void TextInputTest::defaultExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, extension);
    QFETCH(QStringList, existingFiles);
    QFETCH(QString, expected);
    // Each row gets a folder of its own; in the shared one, a "results" left by one row would
    // change the outcome of another.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("my.folder")));
    // "name->target" is a symbolic link.
    for (const QString& name : existingFiles) {
        // A name without the arrow gives a list of one and becomes an ordinary file. For
        // "results->nowhere.txt", link[0] is the link and link[1] its target, which is never
        // created.
        const QStringList link = name.split(QStringLiteral("->"));
        if (link.size() == 2)
            QVERIFY(QFile::link(link[1], folder.filePath(link[0])));
        else
            QVERIFY(test_files::write(folder.filePath(name), "x"));
    }

    // Both sides are put into the same folder, so they can differ only in the name.
    QCOMPARE(applyDefaultExtension(folder.filePath(chosen), extension), folder.filePath(expected));
}

// Creates the application object that the widgets and the clipboard need. The include after it
// brings in the code generated for Q_OBJECT, which is needed because the class is declared in a
// source file.
QTEST_MAIN(TextInputTest)
#include "text_input_test.moc"
