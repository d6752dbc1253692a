/*
 * Works the main window as a user would and compares what comes out: text goes into the memo,
 * Button5 lists it, and the tests read the grid's rows, the status label and the messages the
 * fixture's dialogs recorded. A click on Button5 returns only when the run is over, so the tests
 * that disturb a run set a listing slice of zero and queue their action with afterTurns before
 * they click. Tests that need a window build a fresh WindowFixture, so their order doesn't matter.
 * The two placement tests at the end open no window and check plain rectangle arithmetic.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "window_fixture.h"
#include "window_placement.h"

// Qt Test fills the rows for a slot from the slot of the same name with _data at the end, and runs
// the test once for each row. The two names must therefore stay in step when one is renamed.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startState();
    void controlsCarryTheirCaptions_data();
    void controlsCarryTheirCaptions();
    void listingTheStartText();
    void listingTypedText_data();
    void listingTypedText();
    void cancelStopsTheRunAndListsWhatWasCounted();
    void exitDuringARunListsThePartialResultAndEnds();
    void secondListPressDuringARunIsIgnored();
    void menuItemsRunTheirButtonsHandlers_data();
    void menuItemsRunTheirButtonsHandlers();
    void sortAndClearButtonsActOnTheGrid();
    void sortButtonsDoNothingOnAnEmptyGrid();
    void errorInAHandlerReachesTheErrorBoxAndTheProgramGoesOn();
    void errorBoxCanEndTheProgram();
    void helpAndAboutShowHideAndShowAgain();
    void windowsStandInTheMiddleWithTheirTopLeftOnTheScreen_data();
    void windowsStandInTheMiddleWithTheirTopLeftOnTheScreen();
    void analysisWindowsStandBesideTheMainWindow_data();
    void analysisWindowsStandBesideTheMainWindow();
};

void MainWindowTest::startState()
{
    WindowFixture f;
    QCOMPARE(f.form1->windowTitle(), QStringLiteral("Vocabra 2.0.1"));
    QCOMPARE(f.form1->objectName(), QStringLiteral("Form1"));
    QCOMPARE(f.form1->centralWidget()->size(), QSize(791, 566));
    // Equal smallest and largest sizes mean the user cannot resize the window, which is why the
    // maximise button must be missing too.
    QCOMPARE(f.form1->minimumSize(), f.form1->maximumSize());
    QVERIFY(!(f.form1->windowFlags() & Qt::WindowMaximizeButtonHint));

    auto* pages = f.control<QTabWidget>("PageControl1");
    QCOMPARE(pages->count(), 3);
    // The pages don't stand in the order of their numbers: TabSheet3 comes first. The spaces
    // around the captions below are part of the expected text.
    QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("TabSheet3"));
    QCOMPARE(pages->widget(1)->objectName(), QStringLiteral("TabSheet1"));
    QCOMPARE(pages->widget(2)->objectName(), QStringLiteral("TabSheet2"));
    QCOMPARE(pages->tabText(0), QStringLiteral("      Preferences      "));
    QCOMPARE(pages->tabText(1), QStringLiteral("        Seek List          "));
    QCOMPARE(pages->tabText(2), QStringLiteral("  Action/Results  "));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet2"));

    QVERIFY(f.control<QRadioButton>("RadioButton1")->isChecked());
    QVERIFY(!f.control<QRadioButton>("RadioButton2")->isChecked());
    QCOMPARE(f.control<QPlainTextEdit>("Memo1")->toPlainText(),
             QStringLiteral("Paste, open or write text here:"));
    // isHidden() is asked rather than !isVisible(), because a widget also counts as not visible
    // when merely its window or tab page isn't shown. Only isHidden() tells that the widget itself
    // was hidden.
    QVERIFY(f.control<QLineEdit>("Edit2")->isHidden());
    QVERIFY(f.control<QPushButton>("Button7")->isHidden());
    QVERIFY(f.control<QProgressBar>("ProgressBar1")->isHidden());
    QCOMPARE(f.control<QProgressBar>("ProgressBar1")->maximum(), 100);
    QVERIFY(f.control<QLabel>("Label4")->text().isEmpty());

    const vocabra::ResultGrid& grid = f.form1->resultGrid();
    QCOMPARE(grid.RowCount(), std::size_t{500});
    QVERIFY(grid == vocabra::ResultGrid());
    auto* view = f.control<QTableView>("StringGrid1");
    // Row 0 of the grid holds the headings, which the view shows as its header. The model
    // therefore has one row fewer than the grid: 499 for 500.
    QCOMPARE(view->model()->rowCount(), 499);
    QCOMPARE(view->model()->columnCount(), 3);
    const QStringList captions{"Word", "Frequency", "Rank"};
    for (int column = 0; column < 3; ++column) {
        QCOMPARE(view->model()->headerData(column, Qt::Horizontal).toString(), captions[column]);
        QCOMPARE(view->columnWidth(column), 110);
    }
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(view->alternatingRowColors());
    QCOMPARE(view->palette().color(QPalette::AlternateBase), QColor(250, 249, 245));

    QVERIFY(!f.form2->isVisible());
    QVERIFY(!f.form4->isVisible());
}

void MainWindowTest::controlsCarryTheirCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    const std::pair<const char*, const char*> buttons[] = {
        {"Button11", "Paste From Clipboard"}, {"Button13", "Open text"}, {"Button2", "Clear text"},
        {"Button7", "Cancel"}, {"Button1", "Open list"}, {"Button3", "Add"},
        {"Button8", "Remove selected"}, {"Button10", "Remove all"}, {"Button9", "Save list"},
        {"Button5", "List!"}, {"Button12", "Sort (a - z)"}, {"Button15", "Sort ^"},
        {"Button16", "Clear col"}, {"Button17", "Sort ^"}, {"Button18", "Clear col"},
        {"Button4", "Save as text"}, {"BitBtn1", "Save as csv (Excel)"}, {"Button19", "Copy to Clip"},
        {"Button6", "Clear all"}, {"CheckBox1", "Ignore words with:"},
        {"CheckBox2", "List only words with"}, {"CheckBox6", "Ignore numbers."},
        {"CheckBox3", "Ignore words without the characters 'a', 'e', 'i', 'o', 'u' or 'y'."},
        {"RadioButton1", "All words"}, {"RadioButton2", "Only Seek List"},
        {"Label6", "* Preferences will work only with List \"all words\" option."},
        {"Label3", "less than"}, {"Label1", "characters."}, {"Label5", "more than"},
        {"Label2", "characters."}, {"Label8", "characters."},
        {"MenuItem14", "Open text"}, {"MenuItem15", "Paste from Clipboard"},
        {"MenuItem7", "Save Results"}, {"MenuItem11", "Exit"}, {"MenuItem9", "Open List"},
        {"MenuItem10", "Save List"}, {"MenuItem12", "Remove selected"}, {"MenuItem13", "Remove all"},
        {"MenuItem16", "Save as text"}, {"MenuItem17", "Save as csv (Excel)"},
        {"MenuItem19", "Copy to Clipboard"}, {"MenuItem18", "Clear all"}, {"MenuItem4", "Help"},
        {"MenuItem8", "About"},
        {"MenuStopWords", "Stop words…"}, {"MenuStatistics", "Statistics…"},
        {"MenuItem1", "File"}, {"MenuItem5", "Seek List"}, {"MenuItem3", "Results"},
        {"MenuAnalysis", "Analysis"}, {"MenuItem2", "Help"},
    };
    // The names are plain ASCII and serve as row tags as well, but some captions hold an ellipsis
    // character, so the captions must be read as UTF-8.
    for (const auto& [name, caption] : buttons)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption);
}

void MainWindowTest::controlsCarryTheirCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    WindowFixture f;
    // Looked up as a plain QObject because the table mixes widgets, actions and menus. The casts
    // below then pick the right getter; QAbstractButton covers push buttons, check boxes and radio
    // buttons alike. An object of another kind leaves the text empty and fails the comparison, as
    // no caption is empty.
    QObject* object = f.form1->findChild<QObject*>(name);
    QVERIFY2(object, qPrintable(name));
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        text = button->text();
    else if (auto* label = qobject_cast<QLabel*>(object))
        text = label->text();
    else if (auto* action = qobject_cast<QAction*>(object))
        text = action->text();
    else if (auto* menu = qobject_cast<QMenu*>(object))
        text = menu->title();
    QCOMPARE(text, caption);
}

void MainWindowTest::listingTheStartText()
{
    WindowFixture f;
    // The memo still holds its start text, "Paste, open or write text here:". The comma and colon
    // are dropped from the words, and letter case doesn't count in the order: by character code
    // the capital P would put Paste last, not between text and or.
    f.control<QPushButton>("Button5")->click();
    // Equal counts: the entry text that sorts later comes first.
    QCOMPARE(f.rows(), (QStringList{"write 1 1", "text 1 2", "Paste 1 3", "or 1 4", "open 1 5",
                                    "here 1 6"}));
    QCOMPARE(f.form1->resultGrid().RowAt(0), (vocabra::ResultGrid::Row{"Word", "Frequency", "Rank"}));
    QCOMPARE(f.control<QLabel>("Label4")->text(), QStringLiteral("space separated words: 6"));
    QVERIFY(f.control<QProgressBar>("ProgressBar1")->isHidden());
    QVERIFY(f.control<QPushButton>("Button7")->isHidden());
    // The model shrinks from the 499 blank rows of the start to one row for each different word.
    QCOMPARE(f.control<QTableView>("StringGrid1")->model()->rowCount(), 6);
}

void MainWindowTest::listingTypedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("status");
    // Tied words still get ranks of their own: dog and cat both occur twice, and dog, later in the
    // alphabet, takes rank 1 and cat rank 2.
    QTest::newRow("ties") << "dog cat dog cat ant" << QStringList{"dog 2 1", "cat 2 2", "ant 1 3"}
                          << "space separated words: 5";
    // Spellings that differ in case share one entry, which shows the spelling met last.
    QTest::newRow("latest spelling") << "The the THE" << QStringList{"THE 3 1"}
                                     << "space separated words: 3";
    // The text has no space, so the status counts it as one space separated word, yet nothing is
    // left of it once the delimiters are gone. The grid then has its 499 blank rows, each reading
    // as three empty cells joined by two spaces.
    QTest::newRow("only delimiters") << "...,;" << QStringList(499, QStringLiteral("  "))
                                     << "space separated words: 1";
    QTest::newRow("line breaks") << "one\ntwo\r\none" << QStringList{"one 2 1", "two 1 2"}
                                 << "space separated words: 3";
    // U+00A0 doesn't separate words for the list or for the status count, so this text has two
    // words, not three.
    QTest::newRow("non-breaking space joins") << QString::fromUtf8("caf\u00e9\u00a0au lait")
                                              << QStringList{"lait 1 1", QString::fromUtf8("caf\u00e9\u00a0au 1 2")}
                                              << "space separated words: 2";
}

void MainWindowTest::listingTypedText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QFETCH(QString, status);
    WindowFixture f;
    f.setMemoText(text);
    f.control<QPushButton>("Button5")->click();
    QCOMPARE(f.rows(), rows);
    QCOMPARE(f.control<QLabel>("Label4")->text(), status);
}

namespace {

// Gives `count` words but at most seven different ones, w0 to w6 in turn: manyWords(9) is "w0 w1
// w2 w3 w4 w5 w6 w0 w1". The counts in the grid then add up to `count` while the grid stays short.
QString manyWords(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QStringLiteral("w%1").arg(i % 7);
    return words.join(QLatin1Char(' '));
}

// Adds up the frequency column. It starts at row 1, since the heading in row 0 is no number and
// std::stol would throw on it. It would throw on an empty cell as well, so the grid must hold a
// listing whose frequencies have not been cleared.
long countedWords(const vocabra::ResultGrid& grid)
{
    long total = 0;
    for (std::size_t r = 1; r < grid.RowCount(); ++r)
        total += std::stol(std::string(grid.Cell(1, r)));
    return total;
}

} // namespace

void MainWindowTest::cancelStopsTheRunAndListsWhatWasCounted()
{
    WindowFixture f;
    f.form1->setListingSlice(std::chrono::nanoseconds(0));
    f.setMemoText(manyWords(5000));
    bool cancelWasVisible = false;
    // Has to be queued before the click below, which doesn't return until the run has ended. The
    // locals captured by reference are still alive then, as the action runs inside that click.
    afterTurns(f.form1.get(), 20, [&] {
        cancelWasVisible = f.control<QPushButton>("Button7")->isVisible();
        f.control<QPushButton>("Button7")->click();
    });
    f.control<QPushButton>("Button5")->click();

    QVERIFY(cancelWasVisible);
    const long counted = countedWords(f.form1->resultGrid());
    // More than zero shows that the words counted before the cancel were kept, fewer than 5000
    // that the run really stopped early.
    QVERIFY2(counted > 0 && counted < 5000, qPrintable(QString::number(counted)));
    // Column 2 of the first word row: a partial result is ranked like a full one.
    QCOMPARE(cellText(f.form1->resultGrid(), 2, 1), QStringLiteral("1"));
    // The status gives the number of words in the whole text, not the number counted before the
    // cancel.
    QCOMPARE(f.control<QLabel>("Label4")->text(), QStringLiteral("space separated words: 5000"));
    QVERIFY(f.control<QProgressBar>("ProgressBar1")->isHidden());
    QVERIFY(f.control<QPushButton>("Button7")->isHidden());

    // The next run starts with the flag cleared and counts everything.
    f.control<QPushButton>("Button5")->click();
    QCOMPARE(countedWords(f.form1->resultGrid()), 5000L);
}

void MainWindowTest::exitDuringARunListsThePartialResultAndEnds()
{
    WindowFixture f;
    f.form1->setListingSlice(std::chrono::nanoseconds(0));
    f.setMemoText(manyWords(5000));
    afterTurns(f.form1.get(), 20, [&] { f.form1->findChild<QAction*>("MenuItem11")->trigger(); });
    f.control<QPushButton>("Button5")->click();

    // Exit in the middle of a run records the request and lets the run finish its partial listing.
    // The window must still exist after that, as the grid and the label are read from it below.
    QVERIFY(f.form1->terminationRequested());
    const long counted = countedWords(f.form1->resultGrid());
    QVERIFY2(counted > 0 && counted < 5000, qPrintable(QString::number(counted)));
    QCOMPARE(f.control<QLabel>("Label4")->text(), QStringLiteral("space separated words: 5000"));
}

void MainWindowTest::secondListPressDuringARunIsIgnored()
{
    WindowFixture f;
    f.form1->setListingSlice(std::chrono::nanoseconds(0));
    f.setMemoText(manyWords(3000));
    bool wasRunning = false;
    // This press arrives while the first click is still being handled, so the handler is entered a
    // second time from within its own run.
    afterTurns(f.form1.get(), 10, [&] {
        wasRunning = f.form1->listingInProgress();
        f.control<QPushButton>("Button5")->click();
    });
    f.control<QPushButton>("Button5")->click();
    // Without this check the test could pass with the second press coming after the run, when it
    // would simply list the same 3000 words again.
    QVERIFY(wasRunning);
    QVERIFY(!f.form1->listingInProgress());
    QCOMPARE(countedWords(f.form1->resultGrid()), 3000L);
    // One row for each of the seven different words that manyWords uses.
    QCOMPARE(f.rows().size(), 7);
}

void MainWindowTest::menuItemsRunTheirButtonsHandlers_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("button");
    // The rows are limited to commands that end in a message when their dialog is cancelled or
    // nothing is selected, because the test insists on at least one. MenuItem7 and MenuItem16 both
    // stand for Button4.
    QTest::newRow("Open text") << "MenuItem14" << "Button13";
    QTest::newRow("Save Results") << "MenuItem7" << "Button4";
    QTest::newRow("Save as text") << "MenuItem16" << "Button4";
    QTest::newRow("Save as csv") << "MenuItem17" << "BitBtn1";
    QTest::newRow("Open List") << "MenuItem9" << "Button1";
    QTest::newRow("Save List") << "MenuItem10" << "Button9";
    QTest::newRow("Remove selected") << "MenuItem12" << "Button8";
}

void MainWindowTest::menuItemsRunTheirButtonsHandlers()
{
    QFETCH(QString, item);
    QFETCH(QString, button);
    // Both cancel their dialog (or find nothing selected); what they asked
    // and said must be the same.
    WindowFixture viaMenu;
    // Two fixtures keep the two records apart, and both commands start from the same untouched
    // window.
    viaMenu.form1->findChild<QAction*>(item)->trigger();
    WindowFixture viaButton;
    viaButton.form1->findChild<QPushButton*>(button)->click();

    QCOMPARE(viaMenu.dialogs.openRequests.size(), viaButton.dialogs.openRequests.size());
    QCOMPARE(viaMenu.dialogs.saveRequests.size(), viaButton.dialogs.saveRequests.size());
    // A command asks either to open or to save, so the list that isn't empty is the one to
    // compare. For "Remove selected" both are empty and the loop below does nothing.
    const auto& menuRequests = viaMenu.dialogs.openRequests.empty() ? viaMenu.dialogs.saveRequests
                                                                    : viaMenu.dialogs.openRequests;
    const auto& buttonRequests = viaButton.dialogs.openRequests.empty()
                                     ? viaButton.dialogs.saveRequests
                                     : viaButton.dialogs.openRequests;
    // The index fits both lists because their sizes were compared above, and a failed QCOMPARE
    // leaves the function at once.
    for (std::size_t i = 0; i < menuRequests.size(); ++i) {
        QCOMPARE(menuRequests[i].title, buttonRequests[i].title);
        QCOMPARE(menuRequests[i].filterPattern, buttonRequests[i].filterPattern);
    }
    QCOMPARE(viaMenu.dialogs.informations, viaButton.dialogs.informations);
    QCOMPARE(viaMenu.dialogs.warnings, viaButton.dialogs.warnings);
    // Two commands that did nothing at all would also agree, so at least one message is required.
    // Looking at the menu's side is enough, as the button's messages have just been found equal.
    QVERIFY(!(viaMenu.dialogs.informations + viaMenu.dialogs.warnings).isEmpty());
}

void MainWindowTest::sortAndClearButtonsActOnTheGrid()
{
    WindowFixture f;
    f.setMemoText(QStringLiteral("pear Apple banana banana pear pear"));
    f.control<QPushButton>("Button5")->click();
    QCOMPARE(f.rows(), (QStringList{"pear 3 1", "banana 2 2", "Apple 1 3"}));

    // Button12 sorts by word, Button17 by rank and Button15 by frequency, the last two with the
    // smallest number first. Each step expects the reverse of the order before it, so a sort that
    // did nothing would be noticed.
    f.control<QPushButton>("Button12")->click();
    QCOMPARE(f.rows(), (QStringList{"Apple 1 3", "banana 2 2", "pear 3 1"}));
    f.control<QPushButton>("Button17")->click();
    QCOMPARE(f.rows(), (QStringList{"pear 3 1", "banana 2 2", "Apple 1 3"}));
    f.control<QPushButton>("Button15")->click();
    QCOMPARE(f.rows(), (QStringList{"Apple 1 3", "banana 2 2", "pear 3 1"}));

    f.control<QPushButton>("Button16")->click();
    // The two spaces stand around the emptied frequency. The ranks stay, so the sort by rank
    // further down still works.
    QCOMPARE(f.rows(), (QStringList{"Apple  3", "banana  2", "pear  1"}));
    // Clearing a column empties its heading as well.
    QCOMPARE(cellText(f.form1->resultGrid(), 1, 0), QString());
    f.control<QPushButton>("Button15")->click();  // guard cell empty: nothing
    QCOMPARE(f.rows(), (QStringList{"Apple  3", "banana  2", "pear  1"}));
    f.control<QPushButton>("Button17")->click();
    QCOMPARE(f.rows(), (QStringList{"pear  1", "banana  2", "Apple  3"}));

    f.control<QPushButton>("Button18")->click();
    QCOMPARE(f.rows(), (QStringList{"pear  ", "banana  ", "Apple  "}));
    QCOMPARE(f.form1->resultGrid().RowAt(0), (vocabra::ResultGrid::Row{"Word", "", ""}));
    QVERIFY(f.dialogs.errors.isEmpty());
}

void MainWindowTest::sortButtonsDoNothingOnAnEmptyGrid()
{
    WindowFixture f;
    for (const char* name : {"Button12", "Button15", "Button17"})
        f.control<QPushButton>(name)->click();
    QVERIFY(f.form1->resultGrid() == vocabra::ResultGrid());
    // The blank cells must not reach the user as failed number conversions.
    QVERIFY(f.dialogs.errors.isEmpty());
}

void MainWindowTest::errorInAHandlerReachesTheErrorBoxAndTheProgramGoesOn()
{
    WindowFixture f;
    f.setMemoText(QStringLiteral("alpha beta"));
    f.control<QPushButton>("Button5")->click();
    const QStringList before = f.rows();

    // With this box checked the run needs the number in ComboBox1, so the text "abc" makes it
    // fail.
    f.control<QCheckBox>("CheckBox1")->setChecked(true);
    f.control<QComboBox>("ComboBox1")->setEditText(QStringLiteral("abc"));
    f.setMemoText(QStringLiteral("gamma delta epsilon"));
    f.control<QPushButton>("Button5")->click();

    QCOMPARE(f.dialogs.errors, QStringList{"\"abc\" is an invalid integer"});
    // The failed run leaves the earlier listing in place, and the status still says 2 although the
    // memo now holds three words.
    QCOMPARE(f.rows(), before);
    QCOMPARE(f.control<QLabel>("Label4")->text(), QStringLiteral("space separated words: 2"));
    // The progress bar and the Cancel button must be hidden again when a run ends in an error, not
    // only when it completes.
    QVERIFY(f.control<QProgressBar>("ProgressBar1")->isHidden());
    QVERIFY(f.control<QPushButton>("Button7")->isHidden());
    QCOMPARE(f.dialogs.endProgramCalls, 0);

    // With 6 as the limit, gamma and delta (five letters each) are ignored and epsilon (seven)
    // stays. That the run works at all shows that the error left nothing behind that blocks the
    // next one.
    f.control<QComboBox>("ComboBox1")->setEditText(QStringLiteral("6"));
    f.control<QPushButton>("Button5")->click();
    QCOMPARE(f.rows(), QStringList{"epsilon 1 1"});
}

void MainWindowTest::errorBoxCanEndTheProgram()
{
    WindowFixture f;
    f.dialogs.errorChoice = DialogService::ErrorChoice::EndProgram;
    // The answer to the error box is set beforehand. The fixture's dialogs only count the call to
    // end the program, so the test goes on and can read the counter.
    f.form1->runGuarded([] { throw std::runtime_error("Disk Full"); });
    QCOMPARE(f.dialogs.errors, QStringList{"Disk Full"});
    QCOMPARE(f.dialogs.endProgramCalls, 1);
    // Said in words, not as the library's name for it.
    f.form1->runGuarded([] { throw std::bad_alloc(); });
    QCOMPARE(f.dialogs.errors, (QStringList{"Disk Full", "Out of memory"}));
}

void MainWindowTest::helpAndAboutShowHideAndShowAgain()
{
    WindowFixture f;
    auto* help = f.form1->findChild<QAction*>("MenuItem4");
    auto* about = f.form1->findChild<QAction*>("MenuItem8");

    help->trigger();
    QVERIFY(f.form4->isVisible());
    QCOMPARE(f.form4->windowTitle(), QStringLiteral("Help"));
    QCOMPARE(f.form4->size(), QSize(374, 720));
    // The main window and About have a Button1 too, so the search starts at the Help window.
    f.form4->findChild<QPushButton*>("Button1")->click();
    QVERIFY(!f.form4->isVisible());
    help->trigger();
    QVERIFY(f.form4->isVisible());
    // Choosing it again brings a minimised window back.
    f.form4->showMinimized();
    QVERIFY(f.form4->isMinimized());
    help->trigger();
    QVERIFY(!f.form4->isMinimized());
    // Closing from the title bar must only hide the window, just as its button does; the object is
    // still used after this.
    f.form4->close();
    QVERIFY(!f.form4->isVisible());

    about->trigger();
    // Choosing About while it is open must leave it open, not toggle it.
    about->trigger();
    QVERIFY(f.form2->isVisible());
    QCOMPARE(f.form2->windowTitle(), QStringLiteral("About"));
    QCOMPARE(f.form2->size(), QSize(308, 226));
    // The main window stays usable while About is shown.
    f.control<QPushButton>("Button5")->click();
    // Six rows come from the start text, which this test never changes.
    QCOMPARE(f.rows().size(), 6);

    auto* link = f.form2->findChild<QLabel*>("Label4");
    QTest::mouseClick(link, Qt::LeftButton);
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(f.dialogs.openedUrls.size(), 2);
    // The page is on the web site the link shows.
    QCOMPARE(f.dialogs.openedUrls.front().host(), link->text());
    QVERIFY(f.form2->isVisible());
    f.form2->findChild<QPushButton*>("Button1")->click();
    QVERIFY(!f.form2->isVisible());
    about->trigger();
    QVERIFY(f.form2->isVisible());

    // A picture that fails to load leaves a null pixmap, and the label would just stay blank
    // without any error.
    for (const char* image : {"Image1", "Image2", "Image3", "Image4"}) {
        auto* picture = f.form4->findChild<QLabel*>(QLatin1String(image));
        QVERIFY2(picture && !picture->pixmap().isNull(), image);
    }
}

void MainWindowTest::windowsStandInTheMiddleWithTheirTopLeftOnTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("place");
    // Half of the space left over on each side: (1600 - 374) / 2 = 613 and (1000 - 720) / 2 = 140.
    QTest::newRow("fits") << QRect(0, 0, 1600, 1000) << QSize(374, 720) << QPoint(613, 140);
    // The offset of the free area is added: 30 + (738 - 600) / 2 = 99.
    QTest::newRow("fits, below a panel") << QRect(0, 30, 1024, 738) << QSize(400, 600) << QPoint(312, 99);
    // The Help window on a small screen, the main window at twice the size:
    // centred, their title bars and menus would be above the screen.
    QTest::newRow("taller") << QRect(0, 24, 1024, 576) << QSize(374, 720) << QPoint(325, 24);
    // The screen here starts at x = 1600. Centring would give x = 1550, on the neighbouring
    // screen, and y = -85; both are moved to the area's own corner.
    QTest::newRow("larger both ways") << QRect(1600, 0, 1600, 1000) << QSize(1700, 1170) << QPoint(1600, 0);
}

void MainWindowTest::windowsStandInTheMiddleWithTheirTopLeftOnTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(QSize, window);
    QFETCH(QPoint, place);
    QCOMPARE(centredPlace(available, window), place);
}

void MainWindowTest::analysisWindowsStandBesideTheMainWindow_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("place");
    const QSize small(300, 200);
    // The main window ends at x = 100 + 600 = 700, and 700 + 520 = 1220 is within the 1600 of the
    // screen, so the window starts at 700 with its top level with the main window's.
    QTest::newRow("room on the right") << QRect(100, 200, 600, 585) << QSize(520, 560) << small
                                       << QRect(700, 200, 520, 560);
    // Only 100 is free on the right, so the window ends where the main window begins: 900 - 520 =
    // 380.
    QTest::newRow("room on the left only") << QRect(900, 100, 600, 585) << QSize(520, 560) << small
                                           << QRect(380, 100, 520, 560);
    // The left side has 405 free and the right 1600 - 1196 = 404. Neither takes 422, so the window
    // gets the larger side and is narrowed from 422 to 405.
    QTest::newRow("narrowed to the larger side")
        << QRect(405, 100, 791, 585) << QSize(422, 560) << small << QRect(0, 100, 405, 560);
    // The right side is larger with 500, but the minimum width is 828. The window keeps its 860
    // and ends at the screen's edge, 1600 - 860 = 740, covering part of the main window.
    QTest::newRow("too wide to narrow: against the larger side's edge")
        << QRect(300, 100, 800, 585) << QSize(860, 640) << QSize(828, 548) << QRect(740, 100, 860, 640);
    // At the main window's height it would end at 600 + 560 = 1160, so it moves up to 1000 - 560 =
    // 440.
    QTest::newRow("low on the screen") << QRect(100, 600, 600, 585) << QSize(520, 560) << small
                                       << QRect(700, 440, 520, 560);
    QTest::newRow("taller than the screen: shortened")
        << QRect(100, 100, 600, 585) << QSize(520, 1200) << small << QRect(700, 0, 520, 1000);
    // Nothing can be shortened here, so the size stays and the top left corner is kept on the
    // screen; the excess runs off to the right and below.
    QTest::newRow("its minimum larger than the screen")
        << QRect(100, 100, 600, 585) << QSize(1700, 1100) << QSize(1700, 1100) << QRect(0, 0, 1700, 1100);
}

void MainWindowTest::analysisWindowsStandBesideTheMainWindow()
{
    QFETCH(QRect, main);
    QFETCH(QSize, window);
    QFETCH(QSize, minimum);
    QFETCH(QRect, place);
    // The places in the table hold for this screen of 1600 by 1000 only.
    QCOMPARE(besidePlace(QRect(0, 0, 1600, 1000), main, window, minimum), place);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
