/*
 * Works the stop words window with its own buttons and checks what its list does to listings made
 * in the main window. The helpers find controls by type and name, edit and read the list, run a
 * listing and read the result grid as rows of word and count. A run looks at the list when it
 * ends, so the last test edits it from timers that fire inside a run. The file tests queue an
 * answer for a file dialog before pressing its button, and an empty queue means cancel.
 */
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "analysis/stop_words_window.h"
#include "english_stop_words.h"
#include "file_helpers.h"
#include "window_fixture.h"

namespace {

// The main window with its stop words window opened from the menu.
struct StopWordsFixture : WindowFixture {
    StopWordsWindow* window = nullptr;

    StopWordsFixture()
    {
        // With a slice of zero a listing lets events in even on the few words used here, which the
        // last test needs for its timers to fire during the run.
        form1->setListingSlice(std::chrono::nanoseconds(0));
        form1->findChild<QAction*>(QStringLiteral("MenuStopWords"))->trigger();
        window = form1->findChild<StopWordsWindow*>();
        if (!window)
            qFatal("no stop words window");
    }

    // A wrong class or name ends the program with the name in the message, so callers can use the
    // result without a check.
    template <typename T>
    T* part(const char* name) const
    {
        T* widget = window->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control named %s", name);
        return widget;
    }
    void press(const char* button) { part<QPushButton>(button)->click(); }

    QStringList entries() const
    {
        QStringList texts;
        auto* list = part<QListWidget>("StopList");
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    void add(const QStringList& words)
    {
        for (const QString& word : words) {
            part<QLineEdit>("WordEdit")->setText(word);
            press("AddButton");
        }
    }
    void select(int row)
    {
        // A real mouse click, so the selection comes about as a user's would. The row must exist
        // and be in view, since the click lands at a point of the viewport.
        auto* list = part<QListWidget>("StopList");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    void leaveOut(bool on) { part<QCheckBox>("LeaveOutCheckBox")->setChecked(on); }
    void list() { control<QPushButton>("Button5")->click(); }
    // The listed words, most frequent first.
    QStringList listed() const
    {
        QStringList words;
        const vocabra::ResultGrid& grid = form1->resultGrid();
        // The words start at row 1, and the first empty cell ends them, as the grid may have more
        // rows than the listing filled.
        for (std::size_t r = 1; r < grid.RowCount() && !grid.Cell(0, r).empty(); ++r)
            words << cellText(grid, 0, r) + ' ' + cellText(grid, 1, r);
        return words;
    }
};

} // namespace

class StopWordsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void menuSitsBetweenResultsAndHelp();
    void opensNonModalWithAnEmptyListAndTheBoxUnchecked();
    void editingButtonsBehaveAsTheSeekListPages();
    void englishListFillsInTheBuiltInWords();
    void openAndSaveUseSeekFiles();
    void failedOpenAndSaveGoToTheErrorBox();
    void checkedBoxLeavesStopWordsOutOfAllWordsListings();
    void editsDuringARunDecideAtItsEnd();
};

void StopWordsWindowTest::menuSitsBetweenResultsAndHelp()
{
    // The plain fixture, because StopWordsFixture would open the very window that must not exist
    // yet at the end of this test.
    WindowFixture f;
    QStringList titles;
    for (QAction* action : f.form1->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, (QStringList{"File", "Seek List", "Results", "Analysis", "Help"}));
    auto* analysis = f.form1->findChild<QMenu*>(QStringLiteral("MenuAnalysis"));
    QVERIFY(analysis);
    QStringList items;
    for (QAction* action : analysis->actions())
        items << action->objectName();
    // Only the first two entries are fixed, so others may follow them in the menu.
    QCOMPARE(items.mid(0, 2), (QStringList{"MenuStopWords", "MenuStatistics"}));
    // The window is made only when asked for.
    QVERIFY(!f.form1->findChild<StopWordsWindow*>());
}

void StopWordsWindowTest::opensNonModalWithAnEmptyListAndTheBoxUnchecked()
{
    StopWordsFixture f;
    QVERIFY(f.window->isVisible());
    QVERIFY(f.window->isWindow());
    QCOMPARE(f.window->windowModality(), Qt::NonModal);
    QVERIFY(f.entries().isEmpty());
    QVERIFY(!f.part<QCheckBox>("LeaveOutCheckBox")->isChecked());
    QCOMPARE(f.part<QCheckBox>("LeaveOutCheckBox")->text(),
             QStringLiteral("Leave out stop words in \"All words\" listings"));
    const std::pair<const char*, const char*> captions[] = {
        {"AddButton", "Add"}, {"RemoveSelectedButton", "Remove selected"}, {"RemoveAllButton", "Remove all"},
        {"OpenListButton", "Open list"}, {"SaveListButton", "Save list"}, {"EnglishListButton", "English list"},
    };
    for (const auto& [name, caption] : captions)
        QCOMPARE(f.part<QPushButton>(name)->text(), QString::fromUtf8(caption));

    // Closing only hides it; the menu brings back the same window and list.
    f.add({"the"});
    f.leaveOut(true);
    // The pointer stays in use after this, so closing must not delete the window.
    f.window->close();
    QVERIFY(!f.window->isVisible());
    f.form1->findChild<QAction*>(QStringLiteral("MenuStopWords"))->trigger();
    QCOMPARE(f.form1->findChildren<StopWordsWindow*>().size(), 1);
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.entries(), QStringList{"the"});
    QVERIFY(f.part<QCheckBox>("LeaveOutCheckBox")->isChecked());
}

void StopWordsWindowTest::editingButtonsBehaveAsTheSeekListPages()
{
    StopWordsFixture f;
    f.add({"The", "", " and ", "The", "of\r\nthe"});
    // Empty, padded and repeated entries all go in as typed. Text with a line break is cut at the
    // break, which keeps an entry to the one line it has in a saved file.
    QCOMPARE(f.entries(), (QStringList{"The", "", " and ", "The", "of"}));
    f.select(4);
    f.press("RemoveSelectedButton");
    QVERIFY(f.part<QLineEdit>("WordEdit")->text().isEmpty());

    // Nothing is selected after a removal, so a second press warns and does not take a
    // neighbouring entry.
    f.press("RemoveSelectedButton");
    QCOMPARE(f.dialogs.warnings, QStringList{"Please select"});
    QCOMPARE(f.entries().size(), 4);

    // Row 1 is the empty entry, which can be clicked and removed like the others.
    f.select(1);
    f.press("RemoveSelectedButton");
    QCOMPARE(f.entries(), (QStringList{"The", " and ", "The"}));
    QVERIFY(f.part<QListWidget>("StopList")->selectedItems().isEmpty());
    f.press("RemoveSelectedButton");
    QCOMPARE(f.dialogs.warnings, (QStringList{"Please select", "Please select"}));

    f.part<QLineEdit>("PathEdit")->setText(QStringLiteral("/some/list.seek"));
    // Removing everything also clears the path, unlike adding words, which leaves it in place.
    f.press("RemoveAllButton");
    QVERIFY(f.entries().isEmpty());
    QVERIFY(f.part<QLineEdit>("PathEdit")->text().isEmpty());
    // The Seek List is a list of its own.
    QCOMPARE(f.control<QListWidget>("ListBox1")->count(), 0);
}

void StopWordsWindowTest::englishListFillsInTheBuiltInWords()
{
    StopWordsFixture f;
    // The user's own words stay, and a word of the built-in list that is
    // there already, in any letter case, is not added again.
    f.add({"zebra", "The"});
    f.part<QLineEdit>("PathEdit")->setText(QStringLiteral("/some/list.seek"));
    f.press("EnglishListButton");
    QStringList expected{"zebra", "The"};
    // The built-in words follow the user's own in their built-in order, without "the", since "The"
    // is there. The length is passed along because a string_view need not end in a null byte.
    for (const std::string_view word : vocabra::EnglishStopWords()) {
        if (word != "the")
            expected << QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
    }
    // With an empty built-in list the comparison below would pass without showing anything.
    QVERIFY(expected.size() > 100);
    QCOMPARE(f.entries(), expected);
    f.press("EnglishListButton");
    QCOMPARE(f.entries(), expected);
    // As after Add, the list is the opened file's and more.
    QCOMPARE(f.part<QLineEdit>("PathEdit")->text(), QStringLiteral("/some/list.seek"));
}

void StopWordsWindowTest::openAndSaveUseSeekFiles()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString source = folder.filePath(QStringLiteral("words.seek"));
    // CR LF, LF and CR each end a line, but LF CR is two ends with an empty line between them. The
    // last CR ends "o f" and adds no further entry, so four entries come out.
    QVERIFY(test_files::write(source, "the\r\nAnd\n\ro f\r"));

    StopWordsFixture f;
    f.add({"old"});
    f.dialogs.fileAnswers.push_back(source);
    f.press("OpenListButton");
    // Opening replaces the list: "old" is gone.
    QCOMPARE(f.entries(), (QStringList{"the", "And", "", "o f"}));
    QCOMPARE(f.part<QLineEdit>("PathEdit")->text(), source);
    const DialogService::FileDialogSetup& open = f.dialogs.openRequests.back();
    QCOMPARE(open.title, QStringLiteral("Open your file"));
    QCOMPARE(open.filterPattern, QStringLiteral("*.seek"));
    QCOMPARE(open.defaultExtension, QStringLiteral("seek"));

    const QString target = folder.filePath(QStringLiteral("saved.seek"));
    f.dialogs.fileAnswers.push_back(target);
    f.press("SaveListButton");
    // Saving writes CR LF after each entry, the last included, whatever line ends the file was
    // read with. The empty entry becomes an empty line.
    QCOMPARE(test_files::read(target), QByteArray("the\r\nAnd\r\n\r\no f\r\n"));
    QCOMPARE(f.dialogs.informations, QStringList{"File save : " + target});
    QCOMPARE(f.dialogs.saveRequests.back().filterPattern, QStringLiteral("*.seek"));

    // Cancelled dialogs change nothing and say so.
    f.press("OpenListButton");
    f.press("SaveListButton");
    QCOMPARE(f.dialogs.informations,
             (QStringList{"File save : " + target, "Open file was cancelled", "Save file was cancelled"}));
    QCOMPARE(f.entries(), (QStringList{"the", "And", "", "o f"}));
    QCOMPARE(test_files::entries(folder.path()), (QStringList{"saved.seek", "words.seek"}));
}

void StopWordsWindowTest::failedOpenAndSaveGoToTheErrorBox()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    StopWordsFixture f;
    f.add({"kept"});

    const QString missing = folder.filePath(QStringLiteral("missing.seek"));
    f.dialogs.fileAnswers.push_back(missing);
    f.press("OpenListButton");
    QCOMPARE(f.dialogs.errors, QStringList{"Unable to open file \"" + missing + "\""});
    QCOMPARE(f.entries(), QStringList{"kept"});
    // A failed open leaves list and path as they were, so the name of the missing file must not
    // appear here.
    QVERIFY(f.part<QLineEdit>("PathEdit")->text().isEmpty());

    // A folder in the way cannot be replaced, not even by root.
    const QString taken = folder.filePath(QStringLiteral("taken.seek"));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("taken.seek/inside")));
    f.dialogs.fileAnswers.push_back(taken);
    f.press("SaveListButton");
    QCOMPARE(f.dialogs.errors.size(), 2);
    QCOMPARE(f.dialogs.errors.back(), "Unable to create file \"" + taken + "\"");
    QVERIFY(f.dialogs.informations.isEmpty());
    // The failed save leaves no partial or temporary file next to the folder.
    QCOMPARE(test_files::entries(folder.path()), QStringList{"taken.seek"});
}

void StopWordsWindowTest::checkedBoxLeavesStopWordsOutOfAllWordsListings()
{
    StopWordsFixture f;
    f.setMemoText(QStringLiteral("The cat and the dog AND the cat"));
    f.add({"THE", "and"});

    // The list is filled but the box is unchecked, so nothing is left out yet.
    f.list();
    QCOMPARE(f.listed(), (QStringList{"the 3", "cat 2", "AND 2", "dog 1"}));

    f.leaveOut(true);
    f.list();
    // Stop words match in any letter case: "THE" takes out "The" and "the", and "and" takes out
    // "AND" as well.
    QCOMPARE(f.listed(), (QStringList{"cat 2", "dog 1"}));

    // Only Seek List listings do not look at it.
    f.control<QRadioButton>("RadioButton2")->setChecked(true);
    f.control<QLineEdit>("Edit1")->setText(QStringLiteral("the"));
    f.control<QPushButton>("Button3")->click();
    f.list();
    QCOMPARE(f.listed(), QStringList{"the 3"});

    f.control<QRadioButton>("RadioButton1")->setChecked(true);
    f.leaveOut(false);
    f.list();
    // The Seek List still holds "the", which an All words listing ignores. The full counts return
    // because leaving words out does not touch the text.
    QCOMPARE(f.listed(), (QStringList{"the 3", "cat 2", "AND 2", "dog 1"}));
}

void StopWordsWindowTest::editsDuringARunDecideAtItsEnd()
{
    StopWordsFixture f;
    f.setMemoText(QStringLiteral("the cat the dog the ant"));
    f.leaveOut(true);
    // Added with the buttons while the run lets events in.
    auto* timer = new QTimer(f.form1.get());
    QObject::connect(timer, &QTimer::timeout, f.window, [&f, timer] {
        // The timer repeats, so it is stopped before the edit; otherwise it could fire again and
        // add the words once more.
        timer->stop();
        f.add({"DOG", "the"});
    });
    // A zero timer fires when events are next handled, and that happens inside the run, as nothing
    // between here and there returns to the event loop.
    timer->start(0);
    f.list();
    // A stopped timer proves that the edit took place during the run, which tells a run that let
    // no events in from one that handled the edit wrongly.
    QVERIFY(!timer->isActive());
    QCOMPARE(f.listed(), (QStringList{"cat 1", "ant 1"}));

    // Removed during the run: the word is listed with every occurrence.
    auto* removal = new QTimer(f.form1.get());
    QObject::connect(removal, &QTimer::timeout, f.window, [&f, removal] {
        removal->stop();
        f.press("RemoveAllButton");
    });
    removal->start(0);
    f.list();
    // The run starts with "DOG" and "the" in the list, yet "the" comes out with all 3 occurrences.
    // Stop words therefore have to be counted like other words and dropped only at the end.
    QCOMPARE(f.listed(), (QStringList{"the 3", "dog 1", "cat 1", "ant 1"}));

    // The other commands that change the list, each during a run of its own.
    const struct {
        const char* name;
        std::function<void()> edit;
        // What is listed when the run starts with only "cat" as a stop word. The English list adds
        // "the", leaving dog and ant; removing "cat" leaves out nothing; turning "cat" into "ant"
        // brings cat back and drops ant.
        QStringList listed;
    } edits[] = {
        {"English list", [&f] { f.press("EnglishListButton"); }, {"dog 1", "ant 1"}},
        {"Remove selected", [&f] { f.select(0); f.press("RemoveSelectedButton"); },
         {"the 3", "dog 1", "cat 1", "ant 1"}},
        {"an entry edited", [&f] { f.part<QListWidget>("StopList")->item(0)->setText(QStringLiteral("ant")); },
         {"the 3", "dog 1", "cat 1"}},
    };
    for (const auto& e : edits) {
        // Each round starts from the same one-word list, so its result does not depend on the edit
        // before it.
        f.press("RemoveAllButton");
        f.add({"cat"});
        auto* during = new QTimer(f.form1.get());
        const std::function<void()> edit = e.edit;
        // The lambda holds copies of the timer pointer and the edit, so it does not lean on the
        // loop's variables.
        QObject::connect(during, &QTimer::timeout, f.window, [during, edit] {
            during->stop();
            edit();
        });
        during->start(0);
        f.list();
        QVERIFY2(!during->isActive(), e.name);
        // The message names the case and shows the words that were listed, as the three cases
        // share this line.
        QVERIFY2(f.listed() == e.listed, qPrintable(QLatin1String(e.name) + QLatin1String(": ") + f.listed().join(u',')));
    }
}

// Sets up the QApplication that the widgets need, then runs the private slots in the order of
// their declaration.
QTEST_MAIN(StopWordsWindowTest)
#include "stop_words_window_test.moc"
