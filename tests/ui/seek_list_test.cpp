/*
 * Tests the seek list: opening and saving it as a file, adding, pasting and removing entries, and
 * listing only the words it holds. The helpers act on the window as a user would, through Edit1,
 * the buttons and mouse clicks, and read the result back from the list box. File dialogs are
 * answered from a script: openList() and saveList() queue a path and then press the button, while
 * a press without a queued path is a cancelled dialog. Many tests also check what must stay the
 * same, such as selection, focus, shown path and earlier file. Checks of the focus need activate()
 * first.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "failing_allocation.h"
#include "file_helpers.h"
#include "window_fixture.h"

namespace {

QListWidget* listBox(const WindowFixture& f)
{
    return f.control<QListWidget>("ListBox1");
}

QStringList entries(const WindowFixture& f)
{
    QStringList texts;
    for (int i = 0; i < listBox(f)->count(); ++i)
        texts << listBox(f)->item(i)->text();
    return texts;
}

// setText() replaces whatever the box held, so the entry is exactly `text`. Unlike typing or
// pasting, it leaves the caret and focus out of the matter.
void add(WindowFixture& f, const QString& text)
{
    f.control<QLineEdit>("Edit1")->setText(text);
    f.control<QPushButton>("Button3")->click();
}

void addAll(WindowFixture& f, const QStringList& texts)
{
    for (const QString& text : texts)
        add(f, text);
}

// Clicks the entry as a user would, which selects it.
void select(WindowFixture& f, int row)
{
    QListWidget* list = listBox(f);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// Gives -1 when nothing is selected, otherwise the row of the first selected entry.
int selectedRow(const WindowFixture& f)
{
    const QList<QListWidgetItem*> selected = listBox(f)->selectedItems();
    return selected.isEmpty() ? -1 : listBox(f)->row(selected.constFirst());
}

// The path has to be queued before the click, which takes it. Each call queues one answer for one
// dialog; an answer left unused would go to the next file dialog, open or save alike.
void openList(WindowFixture& f, const QString& path)
{
    f.dialogs.fileAnswers.push_back(path);
    f.control<QPushButton>("Button1")->click();
}

void saveList(WindowFixture& f, const QString& path)
{
    f.dialogs.fileAnswers.push_back(path);
    f.control<QPushButton>("Button9")->click();
}

// The window active with the Seek List page shown, as for a user who
// clicks its buttons.
void activate(WindowFixture& f)
{
    f.control<QTabWidget>("PageControl1")->setCurrentWidget(f.control<QWidget>("TabSheet1"));
    f.form1->activateWindow();
    // QApplication::focusWidget() reports a widget only while a window of the application is
    // active, so the focus checks depend on this wait. On failure QVERIFY leaves this helper only,
    // and the calling test goes on.
    QVERIFY(QTest::qWaitForWindowActive(f.form1.get()));
}

}  // namespace

class SeekListTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void openDialogSetup();
    void cancelledOpenChangesNothing();
    void openedFileReplacesTheList_data();
    void openedFileReplacesTheList();
    void unreadableFileKeepsTheList_data();
    void unreadableFileKeepsTheList();
    void fileThatRunsOutOfMemoryKeepsTheList();

    void addAppendsExactlyWhatWasTyped_data();
    void addAppendsExactlyWhatWasTyped();
    void addTakesAnEntryOfAnyLength();
    void pastedLinesGoInUpToTheirFirstBreak_data();
    void pastedLinesGoInUpToTheirFirstBreak();
    void pasteByKeyIsUndoneAsTypingIs();
    void removeSelected();
    void removeSelectedWithoutSelectionWarns_data();
    void removeSelectedWithoutSelectionWarns();
    void removeAllKeepsTheLastPath();
    void menuRemovalsLeaveTheFocusWhileThePageIsHidden();

    void saveDialogSetup();
    void cancelledSaveWritesNothing();
    void savedFileHoldsEveryEntry_data();
    void savedFileHoldsEveryEntry();
    void saveReplacesAnExistingFile();
    void failedSaveKeepsTheEarlierFile_data();
    void failedSaveKeepsTheEarlierFile();

    void onlySeekListListing_data();
    void onlySeekListListing();
    void onlySeekListWithAnEmptyList();

private:
    QTemporaryDir m_folder;
};

void SeekListTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void SeekListTest::openDialogSetup()
{
    WindowFixture f;
    f.control<QPushButton>("Button1")->click();
    QCOMPARE(f.dialogs.openRequests.size(), std::size_t{1});
    const DialogService::FileDialogSetup& setup = f.dialogs.openRequests.front();
    QCOMPARE(setup.title, QStringLiteral("Open your file"));
    // Opening starts in the program's own folder, with a slash at the end, whereas saving starts
    // in the working directory; see saveDialogSetup().
    QCOMPARE(setup.directory, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    QCOMPARE(setup.filterDescription, QStringLiteral("Seek file"));
    QCOMPARE(setup.filterPattern, QStringLiteral("*.seek"));
    QCOMPARE(setup.defaultExtension, QStringLiteral("seek"));
}

void SeekListTest::cancelledOpenChangesNothing()
{
    WindowFixture f;
    const QString path = m_folder.filePath(QStringLiteral("cancel.seek"));
    QVERIFY(test_files::write(path, "one\r\ntwo\r\n"));
    openList(f, path);
    // An entry that is not in the file, so a cancel that read the file again would be noticed, as
    // would one that emptied the list or dropped the selection.
    add(f, QStringLiteral("three"));
    select(f, 1);

    f.control<QPushButton>("Button1")->click();  // no answer scripted: cancelled

    QCOMPARE(f.dialogs.informations, QStringList{"Open file was cancelled"});
    QCOMPARE(entries(f), (QStringList{"one", "two", "three"}));
    QCOMPARE(selectedRow(f), 1);
    QCOMPARE(f.control<QLineEdit>("Edit3")->text(), path);
    QCOMPARE(f.form1->lastSeekFilePath(), path);
}

void SeekListTest::openedFileReplacesTheList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    // The last line counts with or without a line end, and a final line end does not open another
    // line. So "alpha", CR LF, CR LF is two entries: "alpha" and one empty entry.
    QTest::newRow("two lines, no final line end") << QByteArray("alpha\r\nbeta")
                                                  << QStringList{"alpha", "beta"};
    QTest::newRow("final empty line") << QByteArray("alpha\r\n\r\n") << QStringList{"alpha", ""};
    // LF and CR each end a line on their own, and only CR LF counts as one end. After "c" the LF
    // ends that line and the CR ends an empty one, which gives the empty entry before "d".
    QTest::newRow("LF, CR and LF CR") << QByteArray("a\nb\rc\n\rd")
                                      << QStringList{"a", "b", "c", "", "d"};
    QTest::newRow("blanks, case and repeats kept")
        << QByteArray(" word \r\nWord\r\nword\r\nword\r\n   \r\n")
        << QStringList{" word ", "Word", "word", "word", "   "};
    // In the second line the byte E9 is followed by CR, which is not valid UTF-8. Only that line
    // is emptied; its neighbours, with a two-byte and a four-byte character, are still decoded,
    // and the number of entries stays right.
    QTest::newRow("undecodable line becomes empty")
        << QByteArray("caf\xc3\xa9\r\ncaf\xe9\r\n\xf0\x9f\x98\x80\r\n")
        << QStringList{QString::fromUtf8("caf\xc3\xa9"), "", QString::fromUtf8("\xf0\x9f\x98\x80")};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    // A byte-order mark only at the very start says how the file is encoded.
    QTest::newRow("byte-order mark at the start") << QByteArray("\xef\xbb\xbf" "alpha\r\nbeta")
                                                  << QStringList{"alpha", "beta"};
    // Of the two marks at the start only the first is dropped; the second stays in the entry as
    // U+FEFF, and so does the one before "beta". The literals are split after the mark because a
    // hex escape would otherwise swallow the "a" or "b" that follows as further digits.
    QTest::newRow("byte-order mark elsewhere is part of the entry")
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbf" "alpha\r\n\xef\xbb\xbf" "beta")
        << QStringList{QChar(0xFEFF) + QStringLiteral("alpha"), QChar(0xFEFF) + QStringLiteral("beta")};
}

void SeekListTest::openedFileReplacesTheList()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    WindowFixture f;
    // Two entries and a selection, so that a file appended to the list instead of replacing it, or
    // a selection carried over to the new entries, would show.
    addAll(f, {"earlier", "entries"});
    select(f, 0);
    const QString path = m_folder.filePath(QStringLiteral("read.seek"));
    QVERIFY(test_files::write(path, bytes));

    openList(f, path);

    QCOMPARE(entries(f), expected);
    QCOMPARE(selectedRow(f), -1);
    QCOMPARE(f.control<QLineEdit>("Edit3")->text(), path);
    QCOMPARE(f.form1->lastSeekFilePath(), path);
    QVERIFY(f.dialogs.informations.isEmpty());
    QVERIFY(f.dialogs.errors.isEmpty());
}

void SeekListTest::unreadableFileKeepsTheList_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << QStringLiteral("missing.seek");
    QTest::newRow("a folder") << QStringLiteral("folder.seek");
}

void SeekListTest::unreadableFileKeepsTheList()
{
    QFETCH(QString, name);
    WindowFixture f;
    // mkpath() also succeeds when the folder is already there, which matters because this runs
    // once for each data row in the shared m_folder.
    QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("folder.seek")));
    const QString earlier = m_folder.filePath(QStringLiteral("earlier.seek"));
    QVERIFY(test_files::write(earlier, "kept\r\n"));
    openList(f, earlier);
    // The added entry exists only in the window. If it survives, the list was left alone and not
    // just loaded again from the earlier file.
    add(f, QStringLiteral("added"));
    const QString path = m_folder.filePath(name);

    openList(f, path);

    QCOMPARE(f.dialogs.errors, QStringList{"Unable to open file \"" + path + "\""});
    QVERIFY(f.dialogs.informations.isEmpty());
    QCOMPARE(entries(f), (QStringList{"kept", "added"}));
    QCOMPARE(f.control<QLineEdit>("Edit3")->text(), earlier);
}

void SeekListTest::fileThatRunsOutOfMemoryKeepsTheList()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the test replaces operator new, which the sanitizer provides");
#else
    WindowFixture f;
    const QString earlier = m_folder.filePath(QStringLiteral("kept.seek"));
    QVERIFY(test_files::write(earlier, "kept\r\n"));
    openList(f, earlier);
    add(f, QStringLiteral("added"));
    // Small enough to be read, but its thousand entries are a list of
    // more than 16 KiB.
    const QString big = m_folder.filePath(QStringLiteral("many.seek"));
    QVERIFY(test_files::write(big, QByteArray("w\r\n").repeated(1000)));

    {
        // Large allocations fail only within this block, so the checks below can allocate as
        // usual. The reading has to be complete before the list is touched, or the old entries
        // would be lost when memory runs out half way.
        const FailingLargeAllocation failing;
        openList(f, big);
    }

    QCOMPARE(f.dialogs.errors, QStringList{"Out of memory"});
    QCOMPARE(entries(f), (QStringList{"kept", "added"}));
    QCOMPARE(f.control<QLineEdit>("Edit3")->text(), earlier);
#endif
}

void SeekListTest::addTakesAnEntryOfAnyLength()
{
    WindowFixture f;
    activate(f);
    // QLineEdit by itself stops at 32767 characters, so 40000 would arrive cut short if the box
    // kept that default. The text goes in by paste with a second line behind it, so the cut at the
    // line break is checked at this length too.
    const QString word(40000, QLatin1Char('w'));
    QGuiApplication::clipboard()->setText(word + QStringLiteral("\nnext line"));
    auto* edit1 = f.control<QLineEdit>("Edit1");
    edit1->setFocus();
    edit1->paste();
    f.control<QPushButton>("Button3")->click();
    QCOMPARE(entries(f), QStringList{word});
}

void SeekListTest::addAppendsExactlyWhatWasTyped_data()
{
    QTest::addColumn<QString>("typed");
    // Nothing is filtered on adding: an empty entry, a repeat of "beta", a different case and
    // blanks at the ends each become an entry of their own.
    QTest::newRow("empty entry") << QString();
    QTest::newRow("duplicate") << QStringLiteral("beta");
    QTest::newRow("other case") << QStringLiteral("BETA");
    QTest::newRow("blanks kept") << QStringLiteral("  gamma ");
}

void SeekListTest::addAppendsExactlyWhatWasTyped()
{
    QFETCH(QString, typed);
    WindowFixture f;
    activate(f);
    addAll(f, {"alpha", "beta"});
    select(f, 1);
    auto* edit1 = f.control<QLineEdit>("Edit1");
    // Adding "alpha" and "beta" emptied the box, so the typed text stands in it alone.
    edit1->setFocus();
    QTest::keyClicks(edit1, typed);
    // Moves the focus away from Edit1. click() does not shift the focus by itself, so finding it
    // in Edit1 afterwards shows that adding an entry put it there.
    f.control<QPushButton>("Button5")->setFocus();

    f.control<QPushButton>("Button3")->click();

    QCOMPARE(entries(f), (QStringList{"alpha", "beta", typed}));
    QVERIFY(edit1->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), edit1);
    QCOMPARE(selectedRow(f), 1);
    QVERIFY(f.dialogs.informations.isEmpty());
}

void SeekListTest::pastedLinesGoInUpToTheirFirstBreak_data()
{
    QTest::addColumn<QString>("before");  // "|" marks the caret
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::newRow("CR LF") << "|" << "one\r\ntwo" << "one";
    QTest::newRow("lone CR") << "|" << "one\rtwo" << "one";
    QTest::newRow("lone LF") << "|" << "one\ntwo\n" << "one";
    // With the break in front nothing is left to insert, so the box stays empty and the button
    // then adds one empty entry, which a saved file holds as a bare CR LF.
    QTest::newRow("break first") << "|" << "\r\none" << "";
    // The cut applies to the pasted text, not to the box: "X" goes in at the caret and "cd" after
    // it stays.
    QTest::newRow("into a word") << "ab|cd" << "X\nY" << "abXcd";
    QTest::newRow("no break") << "ab|cd" << "X Y" << "abX Ycd";
}

void SeekListTest::pastedLinesGoInUpToTheirFirstBreak()
{
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    WindowFixture f;
    auto* edit1 = f.control<QLineEdit>("Edit1");
    // Works on a copy, since remove() changes its string and the position of the bar is still
    // needed. The index of the bar equals the number of characters before the caret: "ab|cd"
    // becomes "abcd" with the caret at 2.
    edit1->setText(QString(before).remove(QLatin1Char('|')));
    edit1->setCursorPosition(static_cast<int>(before.indexOf(QLatin1Char('|'))));
    QApplication::clipboard()->setText(pasted);
    edit1->paste();
    QCOMPARE(edit1->text(), after);

    // The entry is one line of a saved list, and comes back as it went in.
    f.control<QPushButton>("Button3")->click();
    const QString path = m_folder.filePath(QStringLiteral("pasted.seek"));
    saveList(f, path);
    openList(f, path);
    QCOMPARE(entries(f), QStringList{after});
}

// Undo takes back a paste of several lines as any typing, and what was
// typed before it stays in the box's history.
void SeekListTest::pasteByKeyIsUndoneAsTypingIs()
{
    WindowFixture f;
    f.form1->show();
    activate(f);
    auto* edit1 = f.control<QLineEdit>("Edit1");
    edit1->setFocus();
    QTest::keyClicks(edit1, QStringLiteral("abc"));
    // Selects just the "b" of "abc". The paste replaces it with the part of the clipboard before
    // the break, so "abc" becomes "aXc", and one undo has to bring the "b" back.
    edit1->setSelection(1, 1);
    QApplication::clipboard()->setText(QStringLiteral("X\r\nY"));
    QTest::keySequence(edit1, QKeySequence::Paste);
    QCOMPARE(edit1->text(), QStringLiteral("aXc"));
    QTest::keySequence(edit1, QKeySequence::Undo);
    QCOMPARE(edit1->text(), QStringLiteral("abc"));
    QTest::keySequence(edit1, QKeySequence::Redo);
    QCOMPARE(edit1->text(), QStringLiteral("aXc"));
    // The first undo takes back the redone paste, the second some of the typing. How many typed
    // letters go in one step is left open, so the check asks only that fewer than three remain.
    QTest::keySequence(edit1, QKeySequence::Undo);
    QTest::keySequence(edit1, QKeySequence::Undo);
    QVERIFY(edit1->text().size() < 3);

    // The same through the box's own menu.
    edit1->setText(QStringLiteral("kept"));
    // With all of "kept" selected the paste replaces the whole text. The setText() before it also
    // cleared the undo history, so the undo at the end can only be of this paste.
    edit1->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("P\nQ"));
    bool pasted = false;
    // Queued before the menu is opened, because it can only run from an event loop. The check
    // right after sendEvent() expects it to have run by then, while the menu was up.
    QTimer::singleShot(0, edit1, [&pasted] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without an open menu the loop runs over an empty list, `pasted` stays false and the test
        // fails at the check below instead of following a null pointer.
        for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
            // Only the start is compared, as the action's text may go on with a tab and the
            // shortcut.
            if (action->text().startsWith(QLatin1String("&Paste"))) {
                action->trigger();
                pasted = true;
            }
        }
        if (menu)
            menu->close();
    });
    // The reason Keyboard stands for the menu key. The event takes the position twice, once in the
    // box's own coordinates and once in those of the screen.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2), edit1->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit1, &menuKey);
    QVERIFY(pasted);
    QCOMPARE(edit1->text(), QStringLiteral("P"));
    QTest::keySequence(edit1, QKeySequence::Undo);
    QCOMPARE(edit1->text(), QStringLiteral("kept"));
}

void SeekListTest::removeSelected()
{
    WindowFixture f;
    activate(f);
    addAll(f, {"a", "b", "c", "d"});
    select(f, 1);
    QCOMPARE(selectedRow(f), 1);

    f.control<QPushButton>("Button8")->click();

    QCOMPARE(entries(f), (QStringList{"a", "c", "d"}));
    // The selection must not slide to the entry that moved up. If "c" were selected now, a second
    // press would remove it unasked instead of warning.
    QCOMPARE(selectedRow(f), -1);
    QVERIFY(f.dialogs.warnings.isEmpty());
    QCOMPARE(QApplication::focusWidget(), listBox(f));

    // The removal left nothing selected, so a second press removes nothing.
    f.control<QPushButton>("Button8")->click();
    QCOMPARE(f.dialogs.warnings, QStringList{"Please select"});
    QCOMPARE(entries(f), (QStringList{"a", "c", "d"}));

    // Row 2 is now "d", the rows having moved up after "b" went. The warning count of 1 at the end
    // is still the one from the press without a selection.
    select(f, 2);
    f.control<QPushButton>("Button8")->click();
    QCOMPARE(entries(f), (QStringList{"a", "c"}));
    QCOMPARE(f.dialogs.warnings.size(), 1);
}

void SeekListTest::removeSelectedWithoutSelectionWarns_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::newRow("empty list") << QStringList{};
    QTest::newRow("entries, none selected") << QStringList{"x", "y"};
}

void SeekListTest::removeSelectedWithoutSelectionWarns()
{
    QFETCH(QStringList, list);
    WindowFixture f;
    activate(f);
    addAll(f, list);

    f.control<QPushButton>("Button8")->click();

    QCOMPARE(f.dialogs.warnings, QStringList{"Please select"});
    QVERIFY(f.dialogs.informations.isEmpty());
    QCOMPARE(entries(f), list);
    // Even when there was nothing to remove, the focus goes to the list, where the user has to
    // select something.
    QCOMPARE(QApplication::focusWidget(), listBox(f));
}

void SeekListTest::menuRemovalsLeaveTheFocusWhileThePageIsHidden()
{
    // The menu's commands work from any page; what the user types next must
    // not go into a box on a page they cannot see.
    WindowFixture f;
    activate(f);
    addAll(f, {"x", "y"});
    f.control<QTabWidget>("PageControl1")->setCurrentWidget(f.control<QWidget>("TabSheet2"));
    auto* memo = f.control<QPlainTextEdit>("Memo1");
    memo->setFocus();
    // Nothing is selected when the first command runs, so a warning is expected along with the
    // emptied list. On the visible page the matching buttons move the focus to the list box or
    // Edit1; here it has to stay in the memo.
    for (const char* item : {"MenuItem12", "MenuItem13"})
        f.form1->findChild<QAction*>(QLatin1String(item))->trigger();
    QVERIFY(entries(f).isEmpty());
    QCOMPARE(f.dialogs.warnings, QStringList{"Please select"});
    QCOMPARE(QApplication::focusWidget(), memo);
}

void SeekListTest::removeAllKeepsTheLastPath()
{
    WindowFixture f;
    activate(f);
    const QString opened = m_folder.filePath(QStringLiteral("remove-all.seek"));
    QVERIFY(test_files::write(opened, "one\r\ntwo\r\n"));
    openList(f, opened);
    select(f, 0);

    f.control<QPushButton>("Button10")->click();

    QVERIFY(entries(f).isEmpty());
    // The shown path and the remembered one part ways here: the box is emptied, as the list no
    // longer matches the file, while lastSeekFilePath() still gives the file opened last.
    QVERIFY(f.control<QLineEdit>("Edit3")->text().isEmpty());
    QCOMPARE(f.form1->lastSeekFilePath(), opened);
    QCOMPARE(QApplication::focusWidget(), f.control<QLineEdit>("Edit1"));
    QVERIFY(f.dialogs.informations.isEmpty());

    const QString saved = m_folder.filePath(QStringLiteral("after-remove-all.seek"));
    saveList(f, saved);
    // An empty list can be saved and gives a file of zero bytes with the usual message, not a
    // warning.
    QCOMPARE(test_files::read(saved), QByteArray(""));
    QCOMPARE(f.dialogs.informations, QStringList{"File save : " + saved});
}

void SeekListTest::saveDialogSetup()
{
    WindowFixture f;
    f.control<QPushButton>("Button9")->click();
    QCOMPARE(f.dialogs.saveRequests.size(), std::size_t{1});
    QVERIFY(f.dialogs.openRequests.empty());
    const DialogService::FileDialogSetup& setup = f.dialogs.saveRequests.front();
    // The wording of the title is left open; it only has to be there.
    QVERIFY(!setup.title.isEmpty());
    QCOMPARE(setup.directory, QDir::currentPath());
    QCOMPARE(setup.filterDescription, QStringLiteral("Seek file"));
    QCOMPARE(setup.filterPattern, QStringLiteral("*.seek"));
    QCOMPARE(setup.defaultExtension, QStringLiteral("seek"));
}

void SeekListTest::cancelledSaveWritesNothing()
{
    WindowFixture f;
    addAll(f, {"a", "b"});
    select(f, 1);
    const QStringList before = test_files::entries(QDir::currentPath());

    f.control<QPushButton>("Button9")->click();

    QCOMPARE(f.dialogs.informations, QStringList{"Save file was cancelled"});
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(test_files::entries(QDir::currentPath()), before);
    // A cancelled save must leave the window as it was too, with its entries and the selected row.
    QCOMPARE(entries(f), (QStringList{"a", "b"}));
    QCOMPARE(selectedRow(f), 1);
}

void SeekListTest::savedFileHoldsEveryEntry_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QByteArray>("bytes");
    // CR LF follows each entry, the last one included. That keeps an empty list, with no bytes,
    // apart from a list of one empty entry, with two bytes, so both can be read back as they were.
    QTest::newRow("empty middle entry") << QStringList{"a", "", "c"} << QByteArray("a\r\n\r\nc\r\n");
    QTest::newRow("empty list") << QStringList{} << QByteArray("");
    QTest::newRow("one empty entry") << QStringList{""} << QByteArray("\r\n");
    QTest::newRow("blanks, case, repeats, UTF-8")
        << QStringList{" x ", "X", "x", "x", QString::fromUtf8("\xc3\xa9t\xc3\xa9")}
        << QByteArray(" x \r\nX\r\nx\r\nx\r\n\xc3\xa9t\xc3\xa9\r\n");
}

void SeekListTest::savedFileHoldsEveryEntry()
{
    QFETCH(QStringList, list);
    QFETCH(QByteArray, bytes);
    WindowFixture f;
    addAll(f, list);
    // An empty list has no row to click: item(0) would be null, and select() needs an item to find
    // its rectangle.
    if (!list.isEmpty())
        select(f, 0);
    const QString path = m_folder.filePath(QStringLiteral("saved.seek"));
    // The data rows share this file name. Without the removal, the bytes of the row before could
    // hide a save that did not write.
    QFile::remove(path);

    saveList(f, path);

    QCOMPARE(test_files::read(path), bytes);
    QCOMPARE(f.dialogs.informations, QStringList{"File save : " + path});
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(entries(f), list);
    QCOMPARE(selectedRow(f), list.isEmpty() ? -1 : 0);
    // Saving does not fill in the path box; in these tests only opening a file does.
    QVERIFY(f.control<QLineEdit>("Edit3")->text().isEmpty());

    // Reading the file back gives the same list.
    WindowFixture reader;
    openList(reader, path);
    QCOMPARE(entries(reader), list);
}

void SeekListTest::saveReplacesAnExistingFile()
{
    WindowFixture f;
    const QString path = m_folder.filePath(QStringLiteral("replace.seek"));
    QVERIFY(test_files::write(path, "a much longer earlier content\r\nsecond line\r\n"));
    openList(f, path);
    // Empties the list but not the remembered path, so the save goes to the very file that was
    // opened. The result is the five bytes of "new" and CR LF, with nothing left of the longer
    // text.
    f.control<QPushButton>("Button10")->click();
    add(f, QStringLiteral("new"));

    saveList(f, path);

    QCOMPARE(test_files::read(path), QByteArray("new\r\n"));
    QCOMPARE(f.dialogs.informations, QStringList{"File save : " + path});
    QCOMPARE(f.form1->lastSeekFilePath(), path);
    // Filtering by "replace" ignores what other tests left in the shared folder, and still catches
    // a backup or temporary file named after the target.
    QCOMPARE(test_files::entries(m_folder.path()).filter(QStringLiteral("replace")),
             QStringList{"replace.seek"});
}

void SeekListTest::failedSaveKeepsTheEarlierFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("earlierFile");
    QTest::addColumn<bool>("sizeLimit");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<bool>("readOnlyFile");
    // The flags tell in turn whether a file is there beforehand, whether the size is limited, and
    // whether the folder or the file is read-only. The first two rows need none of them, as the
    // path itself cannot be written.
    QTest::newRow("missing folder") << QStringLiteral("missing/list.seek") << false << false << false << false;
    QTest::newRow("a folder as target") << QStringLiteral("taken.seek") << false << false << false << false;
    QTest::newRow("write fails part way") << QStringLiteral("list.seek") << true << true << false << false;
    // A file already there that the user may write is written in place.
    QTest::newRow("new file in a read-only folder") << QStringLiteral("list.seek") << false << false << true << false;
    QTest::newRow("read-only file") << QStringLiteral("list.seek") << true << false << false << true;
}

void SeekListTest::failedSaveKeepsTheEarlierFile()
{
    QFETCH(QString, target);
    QFETCH(bool, earlierFile);
    QFETCH(bool, sizeLimit);
    QFETCH(bool, readOnlyFolder);
    QFETCH(bool, readOnlyFile);
    if ((readOnlyFolder || readOnlyFile) && test_files::runningAsRoot())
        QSKIP("root writes into read-only folders and files; the unprivileged run covers it");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Creates the folder that the second row aims at. Its child "inside" lets the last check see
    // that the folder was neither replaced nor emptied.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("taken.seek/inside")));
    const QString path = folder.filePath(target);
    const QByteArray earlier("earlier\r\ncontent\r\n");
    if (earlierFile)
        QVERIFY(test_files::write(path, earlier));
    if (readOnlyFile)
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Read before the change and set again before the checks, since QTemporaryDir needs a writable
    // folder to clear it away and a failing check returns early.
    const auto writable = QFile::permissions(folder.path());
    if (readOnlyFolder)
        QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QStringList before = test_files::entries(folder.path());

    WindowFixture f;
    addAll(f, {"new", "list"});
    {
        // Room for the first entry only.
        std::optional<test_files::FileSizeLimit> limit;
        // "new" and CR LF fill the 5 bytes exactly, so writing breaks off at "list". The earlier
        // content must still come back whole.
        if (sizeLimit)
            limit.emplace(5);
        saveList(f, path);
    }
    const QStringList after = test_files::entries(folder.path());
    QFile::setPermissions(folder.path(), writable);

    // One wording for all causes, naming the path; the results export reports the system's error
    // text instead.
    QCOMPARE(f.dialogs.errors, QStringList{"Unable to create file \"" + path + "\""});
    QVERIFY(f.dialogs.informations.isEmpty());
    QCOMPARE(after, before);
    if (earlierFile)
        QCOMPARE(test_files::read(path), earlier);
    QCOMPARE(test_files::entries(folder.filePath(QStringLiteral("taken.seek"))),
             QStringList{"inside"});
    QCOMPARE(entries(f), (QStringList{"new", "list"}));
}

void SeekListTest::onlySeekListListing_data()
{
    QTest::addColumn<QStringList>("seekList");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    // "the" and "THE" count as one word with frequency 2, shown as it was last spelt in the text.
    // "zebra" does not occur there and gets no row, and neither does "cat", which is not in the
    // list.
    QTest::newRow("case-blind match, latest spelling")
        << QStringList{"The", "zebra"} << "the cat THE" << QStringList{"THE 2 1"};
    // Rows follow the frequency, not the order of the seek list: "THE" with 2 comes first though
    // "cat" was entered before it. The second "cat" gets a row and a rank of its own, 3.
    QTest::newRow("duplicate entry listed twice")
        << QStringList{"cat", "the", "cat"} << "the cat THE"
        << QStringList{"THE 2 1", "cat 1 2", "cat 1 3"};
    // No word matches, so the grid is blank: 499 data rows, which with the title row make the 500
    // of a start grid. Each shows as two blanks, the joints between three empty cells.
    QTest::newRow("empty entry matches no word") << QStringList{""} << "the cat" << QStringList(499, "  ");
}

void SeekListTest::onlySeekListListing()
{
    QFETCH(QStringList, seekList);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    WindowFixture f;
    addAll(f, seekList);
    f.setMemoText(text);
    f.control<QRadioButton>("RadioButton2")->click();
    QVERIFY(!f.control<QRadioButton>("RadioButton1")->isChecked());

    f.control<QPushButton>("Button5")->click();

    QCOMPARE(f.rows(), rows);
    // No message appears even when no word matched; the one about an empty list is only for a list
    // without entries, and a list holding one empty entry is not that.
    QVERIFY(f.dialogs.informations.isEmpty());
    QCOMPARE(entries(f), seekList);
}

void SeekListTest::onlySeekListWithAnEmptyList()
{
    WindowFixture f;
    f.setMemoText(QStringLiteral("one two two"));
    f.control<QPushButton>("Button5")->click();
    const QStringList listed = f.rows();
    QCOMPARE(listed, (QStringList{"two 2 1", "one 1 2"}));
    // A different text, so that any new listing would change the rows. Finding the old ones
    // unchanged shows that the refusal comes before the grid is touched.
    f.setMemoText(QStringLiteral("three"));
    f.control<QRadioButton>("RadioButton2")->click();

    f.control<QPushButton>("Button5")->click();

    QCOMPARE(f.dialogs.informations, QStringList{"\"Seek List\" is empty"});
    QCOMPARE(f.rows(), listed);
}

QTEST_MAIN(SeekListTest)
#include "seek_list_test.moc"
