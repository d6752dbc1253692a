/*
 * Drives the n-gram window through the main form, with Qt Test running each private slot as a
 * test. A test fills the memo and preference controls of a new WindowFixture, opens the window by
 * its menu action, then works its controls by object name and compares the grid as joined text
 * lines. Memo text and preferences have to be set before the window is opened, because opening it
 * makes the first listing. Saves and error messages go through the fixture's recorded dialogs, so
 * file answers must be queued before a save button is clicked.
 */
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "analysis/ngram_window.h"
#include "file_helpers.h"
#include "result_grid_model.h"
#include "window_fixture.h"

namespace {

// Triggers the menu action and then looks the window up among the children of form1. The result is
// null if no such child exists, so callers check it before use. A second call while the window
// exists lists again in that same window, which lets a test keep its first pointer.
NGramWindow* openNGrams(WindowFixture& f)
{
    f.form1->findChild<QAction*>(QStringLiteral("MenuNGrams"))->trigger();
    return f.form1->findChild<NGramWindow*>(QStringLiteral("NGramWindow"));
}

// Finds a child by type and object name. A missing control ends the whole run through qFatal
// instead of giving null, so callers use the result unchecked.
template <typename T>
T* part(QWidget* window, const char* name)
{
    T* widget = window->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control named %s", name);
    return widget;
}

// The window's grid as "n-gram count rank" lines.
QStringList rows(const NGramWindow* window)
{
    QStringList lines;
    const vocabra::ResultGrid& grid = window->model().grid();
    // Row 0 holds the column titles, so data starts at 1. A grid with titles alone gives an empty
    // list.
    for (std::size_t r = 1; r < grid.RowCount(); ++r) {
        const auto& row = grid.RowAt(r);
        lines << QString::fromStdString(row[0] + '|' + row[1] + '|' + row[2]);
    }
    return lines;
}

// Neither the full stop nor the line break ends a sequence, and case is ignored: "sat. The" yields
// "sat the", "ran\npsst" yields "ran psst", and "the cat" is counted three times.
const QString kText = QStringLiteral("the cat sat. The cat ran\npsst the cat");

} // namespace

class NGramWindowTest : public QObject {
    Q_OBJECT

private slots:
    void listsTheMemoWithTheCurrentPreferences();
    void lengthAndListButtonListAgain();
    void sortsReorderTheRows();
    // Qt Test calls this before exports() and then runs exports() once for each row added here.
    // The pairing rests on the _data suffix, so the two must be renamed together.
    void exports_data();
    void exports();
    void cancelledSaveIsReported();
    void invalidBoundGoesToTheErrorBox();

private:
    // Shared by the rows of exports(), whose files differ by extension. The folder is removed when
    // the test object is destroyed.
    QTemporaryDir m_folder;
};

void NGramWindowTest::listsTheMemoWithTheCurrentPreferences()
{
    WindowFixture f;
    f.setMemoText(kText);
    NGramWindow* window = openNGrams(f);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // The window is found as a child of form1, yet it must still be a top-level window and not be
    // embedded in the form.
    QVERIFY(window->isWindow());
    auto* grid = part<QTableView>(window, "NGramGrid");
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N-gram"));
    QCOMPARE(rows(window), (QStringList{"the cat|3|1", "sat the|1|2", "ran psst|1|3", "psst the|1|4",
                                        "cat sat|1|5", "cat ran|1|6"}));

    // The vowel filter drops "psst", which breaks the sequence there.
    f.control<QCheckBox>("CheckBox3")->setChecked(true);
    openNGrams(f);
    // Both pairs holding "psst" go, and no "ran the" is formed across the gap. "the cat" keeps its
    // count of 3, and the ranks close up to 1 to 4.
    QCOMPARE(rows(window), (QStringList{"the cat|3|1", "sat the|1|2", "cat sat|1|3", "cat ran|1|4"}));
    // The main grid is not touched.
    QCOMPARE(f.rows().size(), 499);

    // With "Only Seek List" chosen the preferences apply to nothing, as to
    // List!, even a bound that is no number.
    f.control<QRadioButton>("RadioButton2")->setChecked(true);
    f.control<QCheckBox>("CheckBox1")->setChecked(true);
    f.control<QComboBox>("ComboBox1")->setEditText(QStringLiteral("abc"));
    openNGrams(f);
    // CheckBox3 is still checked from the step before, so the return of the two "psst" rows shows
    // that the vowel filter is ignored too.
    QCOMPARE(rows(window), (QStringList{"the cat|3|1", "sat the|1|2", "ran psst|1|3", "psst the|1|4",
                                        "cat sat|1|5", "cat ran|1|6"}));
    QVERIFY(f.dialogs.errors.isEmpty());
}

void NGramWindowTest::lengthAndListButtonListAgain()
{
    WindowFixture f;
    f.setMemoText(QStringLiteral("a b c a b c a"));
    NGramWindow* window = openNGrams(f);
    QVERIFY(window);
    auto* length = part<QSpinBox>(window, "LengthBox");
    QCOMPARE(length->value(), 2);
    QCOMPARE(length->minimum(), 2);
    QCOMPARE(length->maximum(), 5);
    // Changing the length lists again without the List button. The seven words give five triples:
    // "a b c" and "b c a" twice each, "c a b" once.
    length->setValue(3);
    QCOMPARE(rows(window), (QStringList{"b c a|2|1", "a b c|2|2", "c a b|1|3"}));

    auto* notice = part<QLabel>(window, "OutOfDateLabel");
    auto* grid = part<QTableView>(window, "NGramGrid");
    QVERIFY(!window->isOutOfDate() && notice->isHidden());
    // Unlike a change of length, a change of the memo leaves the old three rows standing and only
    // raises the notice, which the grid repeats as its accessible description.
    f.setMemoText(QStringLiteral("a b c"));
    QCOMPARE(rows(window).size(), 3);  // listed only on request, and said to be out of date
    QVERIFY(window->isOutOfDate() && !notice->isHidden());
    QCOMPARE(grid->accessibleDescription(), notice->text());
    part<QPushButton>(window, "ListButton")->click();
    QCOMPARE(rows(window), (QStringList{"a b c|1|1"}));
    QVERIFY(!window->isOutOfDate() && notice->isHidden());
    QVERIFY(grid->accessibleDescription().isEmpty());
    // Three words cannot form a sequence of five, so the listing is empty, but the title row must
    // remain at row 0.
    length->setValue(5);
    QCOMPARE(rows(window), QStringList());
    QCOMPARE(window->model().grid().RowAt(0), (vocabra::ResultGrid::Row{"N-gram", "Frequency", "Rank"}));
}

void NGramWindowTest::sortsReorderTheRows()
{
    WindowFixture f;
    f.setMemoText(QStringLiteral("x y x y z x y Zed a"));
    NGramWindow* window = openNGrams(f);
    QVERIFY(window);
    // Equal counts in descending collation order, as single words are listed.
    const QStringList listed{"x y|3|1", "Zed a|1|2", "z x|1|3", "y Zed|1|4", "y z|1|5", "y x|1|6"};
    QCOMPARE(rows(window), listed);
    part<QPushButton>(window, "SortWordButton")->click();
    // Ranks travel with their rows and are not renumbered. The order ignores case, which puts "y
    // Zed" after "y z" and not before "y x".
    QCOMPARE(rows(window), (QStringList{"x y|3|1", "y x|1|6", "y z|1|5", "y Zed|1|4", "z x|1|3", "Zed a|1|2"}));
    part<QPushButton>(window, "SortFrequencyButton")->click();
    // The sort is ascending, so the single counts come first and "x y" with 3 comes last. Rows
    // with equal counts stand as the word sort left them.
    QCOMPARE(rows(window), (QStringList{"y x|1|6", "y z|1|5", "y Zed|1|4", "z x|1|3", "Zed a|1|2", "x y|3|1"}));
    part<QPushButton>(window, "SortRankButton")->click();
    QCOMPARE(rows(window), listed);

    // Each button stands over its column, whatever the window's width or
    // the columns', and a wide column scrolls rather than widen the window.
    auto* grid = part<QTableView>(window, "NGramGrid");
    const struct {
        int windowWidth;
        int firstColumn;
        bool scrolled;
    } layouts[] = {{520, 260, false}, {900, 260, false}, {520, 2500, false}, {520, 2500, true}};
    // The cases build on one another in the same window: the last keeps the width of 2500 from the
    // third and only adds the scrolling.
    for (const auto& layout : layouts) {
        window->resize(layout.windowWidth, 560);
        grid->setColumnWidth(0, layout.firstColumn);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (layout.scrolled)
            grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        // Lets pending resize and scroll events be handled before positions are measured.
        QCoreApplication::processEvents();
        const QString where = QStringLiteral(" in a window %1 wide, a first column %2 wide%3")
                                  .arg(layout.windowWidth)
                                  .arg(layout.firstColumn)
                                  .arg(layout.scrolled ? QStringLiteral(", scrolled") : QString());
        QVERIFY2(window->width() == layout.windowWidth, qPrintable(QString::number(window->width()) + where));
        const char* buttons[] = {"SortWordButton", "SortFrequencyButton", "SortRankButton"};
        for (int column = 0; column < 3; ++column) {
            const QWidget* button = part<QPushButton>(window, buttons[column]);
            // Both edges are mapped to window coordinates so that they can be compared with the
            // button's. Once the grid is scrolled, the first column's left edge can be negative,
            // and the button has to follow it.
            const int sectionLeft = grid->viewport()->mapTo(window, QPoint(grid->columnViewportPosition(column), 0)).x();
            const int sectionRight = sectionLeft + grid->columnWidth(column);
            const int buttonLeft = button->mapTo(window, QPoint(0, 0)).x();
            const int buttonRight = buttonLeft + button->width();
            // The left edge may differ by 2 pixels, plus the grid's frame on the outer side. On
            // the right the button must reach the column's end, less 2 pixels, but may extend past
            // it.
            QVERIFY2(buttonLeft <= sectionLeft + 2 && buttonLeft >= sectionLeft - grid->frameWidth() - 2 &&
                         buttonRight >= sectionRight - 2,
                     qPrintable(QLatin1String(buttons[column]) + where));
        }
    }
}

void NGramWindowTest::exports_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("expected");

    // The memo "a b\na b" gives "a b" twice and "b a" once, across the line break. The formats
    // differ in separator: two tabs in the text file, a semicolon in the csv, one tab on the
    // clipboard. Lines end in CR LF in all of them.
    QTest::newRow("Save as text") << "SaveTextButton" << "txt"
                                  << QByteArray("N-gram\t\tFrequency\t\tRank\r\na b\t\t2\t\t1\r\nb a\t\t1\t\t2\r\n");
    QTest::newRow("Save as csv") << "SaveCsvButton" << "csv"
                                 << QByteArray("N-gram;Frequency;Rank\r\na b;2;1\r\nb a;1;2\r\n");
    // An empty extension marks a row that ends on the clipboard and not in a file.
    QTest::newRow("Copy to Clip") << "CopyButton" << ""
                                  << QByteArray("N-gram\tFrequency\tRank\r\na b\t2\t1\r\nb a\t1\t2\r\n");
    // Ctrl+C in the grid after selecting its first column.
    QTest::newRow("Ctrl+C") << "" << "" << QByteArray("a b\r\nb a\r\n");
}

void NGramWindowTest::exports()
{
    QFETCH(QString, button);
    QFETCH(QString, extension);
    QFETCH(QByteArray, expected);

    WindowFixture f;
    f.setMemoText(QStringLiteral("a b\na b"));
    NGramWindow* window = openNGrams(f);
    QVERIFY(window);
    const QString path = m_folder.filePath(QStringLiteral("ngrams.") + extension);
    // Known text is put on the clipboard first, so a copy that does nothing fails the comparison
    // instead of passing on what an earlier row left there.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier clipboard text"));
    if (!extension.isEmpty())
        f.dialogs.fileAnswers.push_back(path);
    if (button.isEmpty()) {
        auto* grid = part<QTableView>(window, "NGramGrid");
        grid->selectColumn(0);
        window->activateWindow();
        // Keyboard focus takes effect only in an active window, so the wait comes before setFocus
        // and the key press.
        QVERIFY(QTest::qWaitForWindowActive(window));
        grid->setFocus();
        QTest::keySequence(grid, QKeySequence::Copy);
    } else {
        part<QPushButton>(window, button.toLatin1().constData())->click();
    }

    if (extension.isEmpty()) {
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), expected);
        QVERIFY(f.dialogs.saveRequests.empty());
        return;
    }
    QCOMPARE(test_files::read(path), expected);
    QCOMPARE(f.dialogs.saveRequests.size(), std::size_t{1});
    QCOMPARE(f.dialogs.saveRequests[0].defaultExtension, extension);
    QCOMPARE(f.dialogs.saveRequests[0].filterPattern, QStringLiteral("*.") + extension);
    QCOMPARE(f.dialogs.informations, QStringList{QStringLiteral("File save : ") + path});
}

void NGramWindowTest::cancelledSaveIsReported()
{
    WindowFixture f;
    f.setMemoText(QStringLiteral("a b"));
    NGramWindow* window = openNGrams(f);
    QVERIFY(window);
    // No file answer was queued, which the fixture's save dialog treats as a cancel.
    part<QPushButton>(window, "SaveCsvButton")->click();
    QCOMPARE(f.dialogs.informations, QStringList{QStringLiteral("Save file was cancelled")});
}

void NGramWindowTest::invalidBoundGoesToTheErrorBox()
{
    WindowFixture f;
    f.setMemoText(QStringLiteral("a b"));
    f.control<QCheckBox>("CheckBox1")->setChecked(true);
    f.control<QComboBox>("ComboBox1")->setCurrentText(QStringLiteral("x"));
    NGramWindow* window = openNGrams(f);
    QVERIFY(window);
    // The bad bound is reported while the window opens. The window still appears, with no rows,
    // although "a b" would otherwise give one.
    QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("\"x\" is an invalid integer")});
    QCOMPARE(rows(window), QStringList());
}

// Supplies a main() that creates the application object and runs the slots. The .moc include after
// it is needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(NGramWindowTest)
#include "ngram_window_test.moc"
