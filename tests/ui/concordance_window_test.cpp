/*
 * Drives the concordance window as a user does and checks what it shows and what it does to the
 * memo. A test fills the memo, opens the window by a row of the result grid or from the menu, and
 * then reads the hit table, the title, the clipboard or the memo's selection. The helpers above
 * the class find widgets by object name, and the window exists only once it has been opened, so
 * looking it up sooner gives null. Each test has its own WindowFixture, but the clipboard is
 * shared by the whole process.
 */
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <functional>
#include <memory>

#include "analysis/concordance_model.h"
#include "analysis/concordance_window.h"
#include "file_helpers.h"
#include "window_fixture.h"

namespace {

// Lists the memo so that the grid holds its words.
void list(WindowFixture& f, const QString& text)
{
    f.setMemoText(text);
    // The click comes back with the listing finished: callers read the grid's rows straight after
    // it.
    f.control<QPushButton>("Button5")->click();
}

ConcordanceWindow* concordanceWindow(WindowFixture& f)
{
    // Null until the window has first been opened, which nothingOpensWithoutAWordInTheRow relies
    // on to show that nothing was made.
    return f.form1->findChild<ConcordanceWindow*>(QStringLiteral("ConcordanceWindow"));
}

// For controls that must exist: a wrong name ends the whole test program with a message naming it,
// so callers use the result unchecked.
template <typename T>
T* part(QWidget* window, const char* name)
{
    T* widget = window->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control named %s", name);
    return widget;
}

QTableView* hitTable(ConcordanceWindow* window)
{
    return part<QTableView>(window, "HitTable");
}

// The cells of every hit as shown, one string per row.
QStringList shownHits(ConcordanceWindow* window)
{
    // The columns are the line number, the text left of the word, the word and the text right of
    // it, so a hit reads "1|a |cat|, a CAT".
    QStringList hits;
    const QAbstractItemModel* model = hitTable(window)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        hits << cells.join(QLatin1Char('|'));
    }
    return hits;
}

// Opens the window from the menu and finds `word` as a user types it.
ConcordanceWindow* findTyped(WindowFixture& f, const QString& word)
{
    f.form1->findChild<QAction*>(QStringLiteral("MenuConcordance"))->trigger();
    ConcordanceWindow* window = concordanceWindow(f);
    // QVERIFY leaves by a plain return and so cannot stand in a function with a result; the caller
    // checks for null.
    if (!window)
        return nullptr;
    part<QLineEdit>(window, "WordEdit")->setText(word);
    part<QPushButton>(window, "FindButton")->click();
    return window;
}

void chooseHit(ConcordanceWindow* window, int row)
{
    QTableView* table = hitTable(window);
    // Moves the current row without a click. Choosing the row that is already current changes
    // nothing, so a repeat needs a real mouse click.
    table->setCurrentIndex(table->model()->index(row, 0));
}

QString memoSelection(WindowFixture& f)
{
    return f.control<QPlainTextEdit>("Memo1")->textCursor().selectedText();
}

int memoSelectionStart(WindowFixture& f)
{
    return f.control<QPlainTextEdit>("Memo1")->textCursor().selectionStart();
}

} // namespace

class ConcordanceWindowTest : public QObject {
    Q_OBJECT

private slots:
    void analysisMenuStandsBetweenResultsAndHelp();
    void openingFromTheGrid_data();
    void openingFromTheGrid();
    void nothingOpensWithoutAWordInTheRow();
    void menuOpensItEmptyForATypedWord();
    void selectingAHitSelectsItInTheMemo_data();
    void selectingAHitSelectsItInTheMemo();
    void aSeekListRowsWordIsFoundAsTheListingCountedIt();
    void hitsInAnOpenedFileSelectTheirWords();
    void editingTheMemoMarksTheHitsOutOfDate();
    void sortAndWidthChangeTheShownHits();
    void copyPutsTheHitsOnTheClipboard();
    void findingDuringAListingLeavesTheListingItsText();
    void aWordTooLongForTheBoxIsShownInPartAndFoundWhole();
    void theWordColumnFitsTheWord();
    void rightToLeftHitsShowTheirContextsMirrored();
};

void ConcordanceWindowTest::analysisMenuStandsBetweenResultsAndHelp()
{
    WindowFixture f;
    QStringList menus;
    for (QAction* action : f.form1->menuBar()->actions())
        menus << action->menu()->objectName();
    QCOMPARE(menus, (QStringList{"MenuItem1", "MenuItem5", "MenuItem3", "MenuAnalysis", "MenuItem2"}));
    QStringList items;
    for (QAction* action : f.form1->findChild<QMenu*>(QStringLiteral("MenuAnalysis"))->actions())
        items << action->text();
    // Other analysis windows may come before these two.
    QCOMPARE(items.mid(items.size() - 2), (QStringList{QStringLiteral("Concordance…"), QStringLiteral("N-grams…")}));
}

void ConcordanceWindowTest::openingFromTheGrid_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("hits");

    // The grid of "the cat The dog the": the 3, dog 1, cat 1.
    QTest::newRow("double-click, first row") << "double-click" << 0 << "Concordance: the (3 hits)" << 3;
    QTest::newRow("double-click, last row") << "double-click" << 2 << "Concordance: cat (1 hit)" << 1;
    QTest::newRow("Return") << "return" << 1 << "Concordance: dog (1 hit)" << 1;
    QTest::newRow("Enter on the keypad") << "enter" << 0 << "Concordance: the (3 hits)" << 3;
}

void ConcordanceWindowTest::openingFromTheGrid()
{
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(int, hits);

    WindowFixture f;
    list(f, QStringLiteral("the cat The dog the"));
    // The row numbers in the data table rest on this order, so it is checked before they are used.
    QCOMPARE(f.rows(), (QStringList{"the 3 1", "dog 1 2", "cat 1 3"}));
    auto* grid = f.control<QTableView>("StringGrid1");
    // Column 1 is beside the word, which stands in column 0: opening has to go by the row, not by
    // the text of the chosen cell.
    const QModelIndex cell = grid->model()->index(row, 1);
    if (how == QLatin1String("double-click")) {
        const QPoint centre = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
        // The click before it makes the row current, as the first half of a user's double-click
        // does. Both go to the viewport, because visualRect gives viewport coordinates.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    } else {
        grid->setCurrentIndex(cell);
        grid->setFocus();
        QTest::keyClick(grid, how == QLatin1String("enter") ? Qt::Key_Enter : Qt::Key_Return);
    }

    ConcordanceWindow* window = concordanceWindow(f);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(hitTable(window)->model()->rowCount(), hits);
    // The grid behind the view has its header in row 0, so view row 2 is grid row 3, which holds
    // cat.
    QCOMPARE(part<QLineEdit>(window, "WordEdit")->text(),
             cellText(f.form1->resultGrid(), 0, row + 1));
    QVERIFY(f.dialogs.errors.isEmpty());
}

void ConcordanceWindowTest::nothingOpensWithoutAWordInTheRow()
{
    WindowFixture f;
    // Before any listing every row is empty; after "Clear all" too.
    auto* grid = f.control<QTableView>("StringGrid1");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(!concordanceWindow(f));

    list(f, QStringLiteral("a b"));
    f.control<QPushButton>("Button6")->click();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(!concordanceWindow(f));
}

void ConcordanceWindowTest::menuOpensItEmptyForATypedWord()
{
    WindowFixture f;
    f.setMemoText(QStringLiteral("a cat, a CAT\nand a dog"));
    f.form1->findChild<QAction*>(QStringLiteral("MenuConcordance"))->trigger();
    ConcordanceWindow* window = concordanceWindow(f);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Concordance"));
    QCOMPARE(hitTable(window)->model()->rowCount(), 0);
    QVERIFY(part<QLineEdit>(window, "WordEdit")->text().isEmpty());

    // Typed with blanks around, found as the tally tells words apart.
    auto* edit = part<QLineEdit>(window, "WordEdit");
    edit->setText(QStringLiteral(" cat "));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(window->windowTitle(), QStringLiteral("Concordance: cat (2 hits)"));
    QCOMPARE(shownHits(window), (QStringList{"1|a |cat|, a CAT and a dog", "1|a cat, a |CAT| and a dog"}));

    // Chosen from the menu again, it comes forward with the search it holds.
    f.form1->findChild<QAction*>(QStringLiteral("MenuConcordance"))->trigger();
    QCOMPARE(hitTable(window)->model()->rowCount(), 2);
    QCOMPARE(window->windowTitle(), QStringLiteral("Concordance: cat (2 hits)"));
    QCOMPARE(edit->text(), QStringLiteral(" cat "));

    // A word longer than a plain box takes is found whole.
    const QString longWord(40000, QLatin1Char('w'));
    // A QLineEdit stops at 32767 characters unless told otherwise. The second long word is one
    // character shorter than the first, so a count of 1 shows that the full length was compared.
    f.setMemoText(longWord + QStringLiteral(" cat ") + longWord.left(39999));
    edit->setText(longWord);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(hitTable(window)->model()->rowCount(), 1);
}

void ConcordanceWindowTest::selectingAHitSelectsItInTheMemo_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("occurrence");  // of "the" in the memo, counted from 0

    QTest::newRow("text order, first") << "Text order" << 0 << 0;
    QTest::newRow("text order, after characters of two UTF-16 units") << "Text order" << 2 << 2;
    QTest::newRow("text order, on a later line") << "Text order" << 3 << 3;
    // The words after the four hits are x, y, a and z, so sorting by them starts with a, which is
    // occurrence 2.
    QTest::newRow("1R puts the last hit first") << "1R" << 0 << 2;
    // The words before the hits are été, one emoji, two emoji and zz: the single emoji comes first
    // and zz last.
    QTest::newRow("1L: a symbol sorts before letters") << "1L" << 0 << 1;
    QTest::newRow("1L, last") << "1L" << 3 << 3;
}

void ConcordanceWindowTest::selectingAHitSelectsItInTheMemo()
{
    QFETCH(QString, sort);
    QFETCH(int, row);
    QFETCH(int, occurrence);

    // é takes two bytes and one UTF-16 unit, the emoji four bytes and two units.
    const QString text = QString::fromUtf8("\xc3\xa9t\xc3\xa9 the x \xf0\x9f\x98\x80 The y\r\n"
                                           "\xf0\x9f\x98\x80\xf0\x9f\x98\x80 THE a\nzz the z");
    WindowFixture f;
    f.setMemoText(text);
    ConcordanceWindow* window = findTyped(f, QStringLiteral("the"));
    QVERIFY(window);
    QCOMPARE(hitTable(window)->model()->rowCount(), 4);
    auto* sortBox = part<QComboBox>(window, "SortBox");
    sortBox->setCurrentIndex(sortBox->findText(sort));
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // emits it to have the sort carried out.
    emit sortBox->activated(sortBox->currentIndex());

    chooseHit(window, row);

    const QString memoText = f.control<QPlainTextEdit>("Memo1")->document()->toPlainText();
    // Starting at -1 lets the first search begin at 0, and one search runs per occurrence up to
    // the wanted one. The four words start at 4, 13, 24 and 33 in the document, while the first
    // starts at byte 6 of the UTF-8 text.
    int expectedStart = -1;
    for (int i = 0; i <= occurrence; ++i)
        expectedStart = memoText.indexOf(QStringLiteral("the"), expectedStart + 1, Qt::CaseInsensitive);
    QCOMPARE(memoSelectionStart(f), expectedStart);
    QCOMPARE(memoSelection(f), memoText.mid(expectedStart, 3));

    // Stepping back and forth through the hits in text order.
    sortBox->setCurrentIndex(sortBox->findText(QStringLiteral("Text order")));
    emit sortBox->activated(sortBox->currentIndex());
    // Jumps both ways, long and short, so a place worked out from the hit before it is tested
    // backwards as well as forwards. No two neighbours are equal, since a repeat would not change
    // the current row.
    for (const int hit : {3, 0, 2, 1, 3, 2}) {
        chooseHit(window, hit);
        int start = -1;
        for (int i = 0; i <= hit; ++i)
            start = memoText.indexOf(QStringLiteral("the"), start + 1, Qt::CaseInsensitive);
        QCOMPARE(memoSelectionStart(f), start);
    }
}

void ConcordanceWindowTest::aSeekListRowsWordIsFoundAsTheListingCountedIt()
{
    // A Seek List listing keeps digits in words even with "Ignore numbers." on.
    WindowFixture f;
    f.control<QLineEdit>("Edit1")->setText(QStringLiteral("abc123"));
    f.control<QPushButton>("Button3")->click();
    f.control<QCheckBox>("CheckBox6")->click();
    f.control<QRadioButton>("RadioButton2")->click();
    list(f, QStringLiteral("abc123 x abc123"));
    QCOMPARE(f.rows().first(), QStringLiteral("abc123 2 1"));
    auto* grid = f.control<QTableView>("StringGrid1");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);

    ConcordanceWindow* window = concordanceWindow(f);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Concordance: abc123 (2 hits)"));
}

void ConcordanceWindowTest::hitsInAnOpenedFileSelectTheirWords()
{
    // The document holds each CR LF as one character, and cuts the long
    // line into paragraphs that are no characters of the text.
    QByteArray longLine;
    while (longLine.size() < 10000)
        longLine += "word ";
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("lines.txt"));
    // Four hits: before a CR LF, within the long line, before a lone CR and in the last line. The
    // filler has no "cat" of its own.
    QVERIFY(test_files::write(path, "one\r\ntwo\r\nthree cat\r\n" + longLine + "cat " + longLine +
                                        "cat\rlast cat\r\n"));
    WindowFixture f;
    f.dialogs.fileAnswers.push_back(path);
    f.control<QPushButton>("Button13")->click();
    QVERIFY(f.control<QPlainTextEdit>("Memo1")->blockCount() > 2);  // the long line is cut

    ConcordanceWindow* window = findTyped(f, QStringLiteral("cat"));
    QVERIFY(window);
    QCOMPARE(hitTable(window)->model()->rowCount(), 4);
    // toPlainText gives one newline for each break between paragraphs, including those that only
    // cut the long line, so an index in it is a position in the document.
    const QString document = f.control<QPlainTextEdit>("Memo1")->document()->toPlainText();
    int expectedStart = -1;
    for (int row = 0; row < 4; ++row) {
        chooseHit(window, row);
        expectedStart = document.indexOf(QStringLiteral("cat"), expectedStart + 1);
        QCOMPARE(memoSelectionStart(f), expectedStart);
        QCOMPARE(memoSelection(f), QStringLiteral("cat"));
    }

    // A click on the hit already chosen selects it again.
    auto* memo = f.control<QPlainTextEdit>("Memo1");
    memo->setTextCursor(QTextCursor(memo->document()));
    QTableView* table = hitTable(window);
    // Row 3 is still current from the loop, so setting it again would send no change; the click
    // has to bring back the selection that the new cursor dropped.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(3, 0)).center());
    QCOMPARE(memoSelectionStart(f), expectedStart);
    QCOMPARE(memoSelection(f), QStringLiteral("cat"));
}

void ConcordanceWindowTest::editingTheMemoMarksTheHitsOutOfDate()
{
    WindowFixture f;
    f.setMemoText(QStringLiteral("one cat, two cats, cat"));
    ConcordanceWindow* window = findTyped(f, QStringLiteral("cat"));
    QVERIFY(window);
    auto* notice = part<QLabel>(window, "OutOfDateLabel");
    QVERIFY(!notice->isVisibleTo(window));
    QVERIFY(!window->isOutOfDate());
    QCOMPARE(hitTable(window)->model()->rowCount(), 2);

    auto* memo = f.control<QPlainTextEdit>("Memo1");
    // The insertion at position 0 moves the text behind it by 7 characters, so the places found
    // for the hits no longer match.
    QTextCursor cursor(memo->document());
    cursor.insertText(QStringLiteral("A cat: "));
    QVERIFY(window->isOutOfDate());
    QVERIFY(notice->isVisibleTo(window));
    QCOMPARE(notice->text(), QStringLiteral("Text changed: press Refresh"));
    // A screen reader user, who does not see the notice, hears it where
    // the focus is on coming back.
    QCOMPARE(hitTable(window)->accessibleDescription(), notice->text());
    QCOMPARE(part<QPushButton>(window, "RefreshButton")->accessibleDescription(), notice->text());

    // The old places are wrong now, so choosing a hit selects nothing.
    memo->setTextCursor(QTextCursor(memo->document()));
    // The memo's cursor has just been set to the start with nothing selected, so a selection found
    // now could come only from this choice.
    chooseHit(window, 1);
    QVERIFY(memoSelection(f).isEmpty());

    part<QPushButton>(window, "RefreshButton")->click();
    QVERIFY(!window->isOutOfDate());
    QVERIFY(!notice->isVisibleTo(window));
    QVERIFY(hitTable(window)->accessibleDescription().isEmpty());
    QCOMPARE(window->windowTitle(), QStringLiteral("Concordance: cat (3 hits)"));
    chooseHit(window, 2);
    // The last cat stood at 19 before the edit and stands at 26 now, after the 7 inserted
    // characters.
    QCOMPARE(memoSelectionStart(f), memo->document()->toPlainText().lastIndexOf(QStringLiteral("cat")));
    QCOMPARE(memoSelection(f), QStringLiteral("cat"));

    // Selecting in the memo is no edit.
    QVERIFY(!window->isOutOfDate());
}

void ConcordanceWindowTest::sortAndWidthChangeTheShownHits()
{
    WindowFixture f;
    f.setMemoText(QStringLiteral("m the b k. n the A z. o the a c. m the"));
    ConcordanceWindow* window = findTyped(f, QStringLiteral("the"));
    QVERIFY(window);
    auto* width = part<QSpinBox>(window, "WidthBox");
    QCOMPARE(width->value(), 40);
    QCOMPARE(width->text(), QStringLiteral("40 characters"));
    width->setValue(1);
    QCOMPARE(width->text(), QStringLiteral("1 character"));
    width->setValue(2);
    QCOMPARE(width->text(), QStringLiteral("2 characters"));
    // Two characters of context on either side; the last hit has none after it because the text
    // ends there.
    QCOMPARE(shownHits(window), (QStringList{"1|m |the| b", "1|n |the| A", "1|o |the| a", "1|m |the|"}));

    auto* sortBox = part<QComboBox>(window, "SortBox");
    QStringList sorts;
    for (int i = 0; i < sortBox->count(); ++i)
        sorts << sortBox->itemText(i);
    QCOMPARE(sorts, (QStringList{"Text order", "1R", "2R", "1L", "2L"}));
    // Under 1R the hit with nothing after it comes first, and "a" comes before "A" although its
    // hit is later in the text. Text order is last in the list, so it has to undo the sorts before
    // it.
    const QList<QPair<QString, QStringList>> cases = {
        {"1R", {"1|m |the|", "1|o |the| a", "1|n |the| A", "1|m |the| b"}},
        {"2L", {"1|m |the| b", "1|m |the|", "1|n |the| A", "1|o |the| a"}},
        {"Text order", {"1|m |the| b", "1|n |the| A", "1|o |the| a", "1|m |the|"}},
    };
    for (const auto& [sort, expected] : cases) {
        sortBox->setCurrentIndex(sortBox->findText(sort));
        emit sortBox->activated(sortBox->currentIndex());
        QCOMPARE(shownHits(window), expected);
    }
    // A new word keeps the chosen order.
    sortBox->setCurrentIndex(sortBox->findText(QStringLiteral("1R")));
    emit sortBox->activated(sortBox->currentIndex());
    part<QLineEdit>(window, "WordEdit")->setText(QStringLiteral("THE"));
    part<QPushButton>(window, "FindButton")->click();
    QCOMPARE(shownHits(window).first(), QStringLiteral("1|m |the|"));
}

void ConcordanceWindowTest::copyPutsTheHitsOnTheClipboard()
{
    WindowFixture f;
    f.setMemoText(QString::fromUtf8("a b\tcaf\xc3\xa9\nb c"));
    ConcordanceWindow* window = findTyped(f, QStringLiteral("b"));
    QVERIFY(window);
    part<QSpinBox>(window, "WidthBox")->setValue(3);
    // Puts known text on the shared clipboard, so that something left from before cannot pass for
    // the window's copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier clipboard text"));
    part<QPushButton>(window, "CopyButton")->click();
    // Fields are parted by tabs and lines end in CR LF, so the text's own tab and line break come
    // out as spaces: with a width of 3, the first hit's right side is tab, c, a and the second's
    // left side is f, é, line break.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromUtf8("1\ta \tb\t ca\r\n2\tf\xc3\xa9 \tb\t c\r\n"));

    // Ctrl+C in the hits: the chosen hit's line, as Copy gives it.
    QTableView* table = hitTable(window);
    chooseHit(window, 1);
    window->activateWindow();
    // A widget gets the keyboard focus only in the active window, so the key presses wait for
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(window));
    table->setFocus();
    QTest::keySequence(table, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("2\tf\xc3\xa9 \tb\t c\r\n"));
}

void ConcordanceWindowTest::findingDuringAListingLeavesTheListingItsText()
{
    WindowFixture f;
    // A slice of no time makes the listing give way to the event loop often, so that the callback
    // below comes while it still runs.
    f.form1->setListingSlice(std::chrono::nanoseconds(0));
    QStringList words;
    // Seven different words, w0 to w6, so that zebra becomes the eighth row.
    for (int i = 0; i < 3000; ++i)
        words << QStringLiteral("w%1").arg(i % 7);
    f.setMemoText(words.join(QLatin1Char(' ')));
    ConcordanceWindow* window = nullptr;
    // Set up before the click, because the click returns only when the listing is over; the
    // callback then runs inside it.
    afterTurns(f.form1.get(), 10, [&] {
        QVERIFY(f.form1->listingInProgress());
        QTextCursor end(f.control<QPlainTextEdit>("Memo1")->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral(" zebra"));
        window = findTyped(f, QStringLiteral("zebra"));
    });
    f.control<QPushButton>("Button5")->click();

    QVERIFY(window);
    QCOMPARE(hitTable(window)->model()->rowCount(), 1);
    // The listing still learns of the edit made while it ran.
    QVERIFY2(f.rows().contains(QStringLiteral("zebra 1 8")), qPrintable(f.rows().join(QLatin1Char(','))));
}

void ConcordanceWindowTest::aWordTooLongForTheBoxIsShownInPartAndFoundWhole()
{
    // An encoded picture in a text is one word of megabytes; the box and
    // the title show its start, and Find still looks for all of it.
    const QString longWord = QString(20000, u'x');
    WindowFixture f;
    // The word ending in y shares its first 20000 characters with longWord, so one hit means that
    // the whole word was compared, and "a" occurs twice for the last check.
    list(f, QStringLiteral("a ") + longWord + QStringLiteral(" b ") + longWord + QStringLiteral("y c a"));
    auto* grid = f.control<QTableView>("StringGrid1");
    int row = 0;
    // The row is searched for because its place depends on how the listing orders words with equal
    // counts.
    while (cellText(f.form1->resultGrid(), 0, row + 1) != longWord)
        ++row;
    grid->setCurrentIndex(grid->model()->index(row, 0));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    ConcordanceWindow* window = concordanceWindow(f);
    QVERIFY(window);
    auto* edit = part<QLineEdit>(window, "WordEdit");
    QVERIFY(edit->text().size() < 10000);
    QVERIFY(longWord.startsWith(edit->text()));
    const QString title = QStringLiteral("Concordance: ") + QString(64, u'x') + QChar(0x2026) + QStringLiteral(" (1 hit)");
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(hitTable(window)->model()->rowCount(), 1);

    auto* find = part<QPushButton>(window, "FindButton");
    find->click();
    // The part shown in the box is no word of this text: searching for it as it stands would give
    // 0 hits.
    QCOMPARE(hitTable(window)->model()->rowCount(), 1);
    QCOMPARE(window->windowTitle(), title);
    // Typed over, the box holds the word to find.
    edit->setText(QStringLiteral("a"));
    find->click();
    QCOMPARE(window->windowTitle(), QStringLiteral("Concordance: a (2 hits)"));
}

void ConcordanceWindowTest::theWordColumnFitsTheWord()
{
    const QString longWord = QStringLiteral("Donaudampfschifffahrtsgesellschaft");
    WindowFixture f;
    f.setMemoText(QStringLiteral("die ") + longWord + QStringLiteral(" und die a"));
    ConcordanceWindow* window = findTyped(f, longWord);
    QVERIFY(window);
    QTableView* table = hitTable(window);
    const int wordColumn = 2;
    QCOMPARE(table->model()->headerData(wordColumn, Qt::Horizontal).toString(), QStringLiteral("Word"));
    QVERIFY(table->columnWidth(wordColumn) > table->fontMetrics().horizontalAdvance(longWord));
    // A short word keeps the column's usual width; a huge one a bounded one.
    findTyped(f, QStringLiteral("a"));
    // The column had grown for the long word, so it has to shrink back as well. The table pointer
    // still holds, since findTyped brings the same window forward.
    QCOMPARE(table->columnWidth(wordColumn), 110);
    f.setMemoText(QString(100000, u'x'));
    findTyped(f, QString(100000, u'x'));
    QCOMPARE(table->columnWidth(wordColumn), 320);
}

void ConcordanceWindowTest::rightToLeftHitsShowTheirContextsMirrored()
{
    // Hebrew reads from right to left: the words before "shalom" stand on
    // its right, the words after it on its left, each touching it.
    const QString before = QString::fromUtf8("\xd7\x90\xd7\x90 \xd7\x91 ");  // "aa b "
    const QString shalom = QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d");
    const QString after = QString::fromUtf8(" \xd7\x92 \xd7\x93\xd7\x93");  // " g dd"
    WindowFixture f;
    f.setMemoText(before + shalom + after + QStringLiteral(" word ") + shalom);
    ConcordanceWindow* window = findTyped(f, shalom);
    QVERIFY(window);
    // before and after are five characters long, so a width of 5 shows them whole.
    part<QSpinBox>(window, "WidthBox")->setValue(5);
    const QStringList hits = shownHits(window);
    QCOMPARE(hits.size(), 2);
    // Column 1 is on the left and holds the words after the hit, column 3 on the right those
    // before it.
    QCOMPARE(hits[0], QStringLiteral("1|") + after + QStringLiteral("|") + shalom + QStringLiteral("|") + before);
    const QAbstractItemModel* model = hitTable(window)->model();
    QVERIFY(model->index(0, 1).data(ConcordanceModel::RightToLeftRole).toBool());

    // Copies keep the text's order.
    part<QPushButton>(window, "CopyButton")->click();
    // Only the first line is compared: the line number, then before, word and after as they stand
    // in the memo.
    QCOMPARE(QGuiApplication::clipboard()->text().section(QStringLiteral("\r\n"), 0, 0),
             QStringLiteral("1\t") + before + QStringLiteral("\t") + shalom + QStringLiteral("\t") + after);

    // A word reads as the text around it does: an English one in Hebrew
    // text from right to left, a Hebrew one in English text from left to right.
    findTyped(f, QStringLiteral("word"));
    // The five characters after the word are a space and shalom; the five before it are the last
    // four of after and a space.
    QCOMPARE(shownHits(window).front(), QStringLiteral("1| ") + shalom + QStringLiteral("|word|") + after.right(4) + u' ');
    f.setMemoText(QStringLiteral("sat on the ") + shalom + QStringLiteral(" mat"));
    findTyped(f, shalom);
    QCOMPARE(shownHits(window).front(), QStringLiteral("1| the |") + shalom + QStringLiteral("| mat"));
    // The model pointer taken above is used through the later searches, so the window has to
    // refill its model, not replace it.
    QVERIFY(!model->index(0, 1).data(ConcordanceModel::RightToLeftRole).toBool());

    // Each line reads in the direction of its first letter, as the memo
    // lays it out, whatever the context's width.
    const QString adlam = QString::fromUtf8("\xf0\x9e\xa4\x80\xf0\x9e\xa4\x81");  // a script outside the basic plane
    const struct {
        const char* name;
        QString text;
        QString word;
        bool rightToLeft;
    } lines[] = {
        {"a Hebrew line after an English one", QStringLiteral("Hello world\n") + shalom + QStringLiteral(" x"), shalom, true},
        {"a Latin abbreviation in a Hebrew line", shalom + QStringLiteral(" Qt a"), QStringLiteral("a"), true},
        {"digits first", QStringLiteral("12 ") + shalom + QStringLiteral(" b"), QStringLiteral("b"), true},
        {"Adlam", adlam + QStringLiteral(" c ") + adlam, QStringLiteral("c"), true},
        {"an English line after a Hebrew one", shalom + QStringLiteral("\r\nthe end"), QStringLiteral("end"), false},
    };
    // In the line that begins with 12 the digits are passed over and the first letter is Hebrew,
    // so it reads from right to left.
    for (const auto& line : lines) {
        f.setMemoText(line.text);
        // With a width of 1 the context of "a" in the second line is a single space, so the
        // direction has to come from the line itself; with 40 the last case's context could reach
        // back into the Hebrew line, yet the English line must not follow it.
        for (const int width : {1, 40}) {
            part<QSpinBox>(window, "WidthBox")->setValue(width);
            findTyped(f, line.word);
            QVERIFY2(model->rowCount() == 1, line.name);
            QVERIFY2(model->index(0, 1).data(ConcordanceModel::RightToLeftRole).toBool() == line.rightToLeft, line.name);
        }
    }
}

QTEST_MAIN(ConcordanceWindowTest)
#include "concordance_window_test.moc"
