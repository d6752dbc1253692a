/*
 * Sends key presses to the program's windows and checks where the focus goes, which button acts
 * and which window closes. Each test builds its own WindowFixture, so no text, listing or open
 * window carries over. Keys go to a widget only after focusIn has made its window active and given
 * it the focus; without that the focus checks would mean nothing. The last test clicks buttons
 * instead and follows the grid's current cell.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "window_fixture.h"

namespace {

// Shows `window`, makes it the active one and gives `widget` the focus.
bool focusIn(QWidget* window, QWidget* widget)
{
    window->show();
    window->activateWindow();
    // Activation arrives from the window system some time after the request, so the wait keeps
    // events running until then or until its time runs out. In an inactive window setFocus would
    // not yet make the widget the application's focus widget.
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        return false;
    widget->setFocus();
    return QApplication::focusWidget() == widget;
}

} // namespace

// Keys a keyboard user relies on: Tab out of a table, Enter on a button,
// Escape out of a secondary window.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void tabLeavesEveryTable_data();
    void tabLeavesEveryTable();
    void enterPressesTheFocusedButton();
    void escapeClosesSecondaryWindowsOnly();
    void sortsAndClearsKeepTheCurrentCell();
};

void KeyboardTest::tabLeavesEveryTable_data()
{
    QTest::addColumn<QByteArray>("menuItem");  // empty: the main window
    QTest::addColumn<QByteArray>("table");
    QTest::newRow("results") << QByteArray() << QByteArray("StringGrid1");
    QTest::newRow("statistics") << QByteArray("MenuStatistics") << QByteArray("FiguresTable");
    QTest::newRow("n-grams") << QByteArray("MenuNGrams") << QByteArray("NGramGrid");
    QTest::newRow("concordance") << QByteArray("MenuConcordance") << QByteArray("HitTable");
}

void KeyboardTest::tabLeavesEveryTable()
{
    QFETCH(QByteArray, menuItem);
    QFETCH(QByteArray, table);
    WindowFixture f;
    f.setMemoText(QStringLiteral("tab tab key key key"));
    f.control<QPushButton>("Button5")->click();
    QWidget* window = f.form1.get();
    if (!menuItem.isEmpty()) {
        f.form1->findChild<QAction*>(QLatin1String(menuItem))->trigger();
        // The secondary windows are object children below the main window, so findChild reaches
        // the tables in them; window() then gives the top-level window around the table.
        window = f.form1->findChild<QTableView*>(QLatin1String(table))->window();
    }
    auto* view = window->findChild<QTableView*>(QLatin1String(table));
    // Rows to move through, so that Tab has cells to go to if it stays.
    if (table == "NGramGrid")
        window->findChild<QPushButton*>(QStringLiteral("ListButton"))->click();
    if (table == "HitTable") {
        window->findChild<QLineEdit*>(QStringLiteral("WordEdit"))->setText(QStringLiteral("key"));
        window->findChild<QPushButton*>(QStringLiteral("FindButton"))->click();
    }
    QVERIFY(view->model()->rowCount() > 0);
    QVERIFY(focusIn(window, view));
    view->setCurrentIndex(view->model()->index(0, 0));

    QTest::keyClick(view, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != view);
    QVERIFY(focusIn(window, view));
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier.
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(QApplication::focusWidget() != view);
}

void KeyboardTest::enterPressesTheFocusedButton()
{
    WindowFixture f;
    // List! in the main window.
    f.setMemoText(QStringLiteral("enter enter"));
    auto* list = f.control<QPushButton>("Button5");
    QVERIFY(focusIn(f.form1.get(), list));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(f.rows(), QStringList{"enter 2 1"});

    // The About window's link, and then its OK.
    f.form2->show();
    auto* link = f.form2->findChild<QLabel*>(QStringLiteral("Label4"));
    QVERIFY(focusIn(f.form2.get(), link));
    // Key_Enter is the key on the number pad, Key_Return the main one. The link is tried with the
    // first, the buttons with the second.
    QTest::keyClick(link, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.dialogs.openedUrls.size(), 1);
    auto* ok = f.form2->findChild<QPushButton*>(QStringLiteral("Button1"));
    QVERIFY(focusIn(f.form2.get(), ok));
    QTest::keyClick(ok, Qt::Key_Return);
    QVERIFY(!f.form2->isVisible());

    // The stop words window's box adds its word, as Add does.
    f.form1->findChild<QAction*>(QStringLiteral("MenuStopWords"))->trigger();
    // The concordance window has a box of the same name below the main window, so this lookup
    // depends on which one findChild meets first.
    auto* box = f.form1->findChild<QLineEdit*>(QStringLiteral("WordEdit"));
    QVERIFY(focusIn(box->window(), box));
    QTest::keyClicks(box, QStringLiteral("the"));
    QTest::keyClick(box, Qt::Key_Return);
    auto* stopList = box->window()->findChild<QListWidget*>(QStringLiteral("StopList"));
    QCOMPARE(stopList->count(), 1);
    QCOMPARE(stopList->item(0)->text(), QStringLiteral("the"));
}

void KeyboardTest::escapeClosesSecondaryWindowsOnly()
{
    WindowFixture f;
    QList<QWidget*> secondary{f.form2.get(), f.form4.get()};
    for (const char* item : {"MenuStopWords", "MenuStatistics", "MenuConcordance", "MenuNGrams"})
        f.form1->findChild<QAction*>(QLatin1String(item))->trigger();
    for (const char* name : {"StopWordsWindow", "StatisticsWindow", "ConcordanceWindow", "NGramWindow"})
        secondary << f.form1->findChild<QWidget*>(QLatin1String(name));
    for (QWidget* window : secondary) {
        QVERIFY(window && window != f.form1.get());
        // focusWidget() is null when no child of the window has asked for the focus. Escape goes
        // to the child where there is one, as it would for a user, so a child that kept the key to
        // itself would leave its window open and fail here.
        QWidget* focused = window->focusWidget() ? window->focusWidget() : window;
        QVERIFY(focusIn(window, focused));
        QTest::keyClick(focused, Qt::Key_Escape);
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
    auto* memo = f.control<QPlainTextEdit>("Memo1");
    QVERIFY(focusIn(f.form1.get(), memo));
    QTest::keyClick(memo, Qt::Key_Escape);
    QVERIFY(f.form1->isVisible());
}

void KeyboardTest::sortsAndClearsKeepTheCurrentCell()
{
    // A keyboard user who sorts from the grid goes on from the same cell.
    WindowFixture f;
    f.setMemoText(QStringLiteral("c c c b b a"));
    f.control<QPushButton>("Button5")->click();
    auto* grid = f.control<QTableView>("StringGrid1");
    // The sorts come before the clears because sorting by frequency does nothing once that column
    // is empty. With the counts c 3, b 2 and a 1 the order really changes: a, b, c after Button12,
    // and c, b, a again after Button17.
    for (const char* button : {"Button12", "Button15", "Button17", "Button16", "Button18"}) {
        // Set anew for each button, so one that loses the cell fails in its own round.
        grid->setCurrentIndex(grid->model()->index(1, 2));
        f.control<QPushButton>(button)->click();
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, 2));
    }
    // Last sorted by rank, then both number columns cleared.
    QCOMPARE(f.rows(), (QStringList{"c  ", "b  ", "a  "}));
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
