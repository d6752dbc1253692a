/*
 * Drives the length controls of the Preferences page with simulated mouse and keyboard input and
 * checks the values, check boxes and dialog texts that result. A row of transitions_data() lists
 * its steps as text; runAll() passes them one by one to run(), which looks up the named control in
 * a WindowFixture and clicks, picks or types. pageState() then joins five controls into one string
 * to compare. Each test builds its own fixture and must call showPreferences() before any step,
 * because typing and arrow keys need the focus.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "window_fixture.h"

namespace {

// Picks an item from the combo box's drop-down list with the mouse, as a
// user does; only such a pick may run the box's handler.
void pick(QComboBox* box, const QString& text)
{
    // A text that is not in the list gives -1 and fails here. The macro returns from this function
    // alone, so runAll() has to ask for the failure afterwards.
    const int index = box->findText(text, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(box->objectName() + ": no item " + text));
    box->showPopup();
    QAbstractItemView* view = box->view();
    // The list opens in a popup window of its own, so the click has to wait until that window is
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex item = box->model()->index(index, box->modelColumn());
    // visualRect() is in viewport coordinates; a row that is scrolled out has its centre outside
    // the viewport, and the click would miss it.
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    // The handler may have reset the text already; the popup must be gone.
    QTRY_VERIFY(!view->isVisible());
}

// Replaces the box's text by typing, then ends the editing with Return or
// by moving on to another control, as a user does.
void type(QComboBox* box, const QString& text, bool pressReturn, QWidget* next)
{
    box->setFocus();
    QVERIFY(box->hasFocus());
    // Selected text is replaced by the first key; without this the typed characters would be added
    // to the old value.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, text);
    if (pressReturn)
        QTest::keyClick(box, Qt::Key_Return);
    next->setFocus();
    QVERIFY(!box->hasFocus());
    // Neither the box's completion nor a handler run on leaving the box may have changed what was
    // typed.
    QCOMPARE(box->currentText(), text);
}

// Steps are "pick <combo box> <item>", "type <combo box> <text>" (typed,
// then on to another control), "enter <combo box> <text>" (typed, Return,
// then on), "key <combo box> Up|Down" (an arrow key on the box, which
// steps to the neighbouring item and counts as a pick) and
// "click <check box>".
void run(WindowFixture& f, const QString& step)
{
    const QStringList words = step.split(QLatin1Char(' '));
    QVERIFY2(words.size() >= 2, qPrintable(step));
    const QString action = words[0];
    const QByteArray name = words[1].toLatin1();
    // A click step has no third word, so it is handled before the check for three words.
    if (action == QLatin1String("click")) {
        f.control<QCheckBox>(name.constData())->click();
        return;
    }
    QVERIFY2(words.size() == 3, qPrintable(step));
    auto* box = f.control<QComboBox>(name.constData());
    if (action == QLatin1String("pick")) {
        pick(box, words[2]);
    } else if (action == QLatin1String("key")) {
        box->setFocus();
        QTest::keyClick(box, words[2] == QLatin1String("Up") ? Qt::Key_Up : Qt::Key_Down);
    } else if (action == QLatin1String("type") || action == QLatin1String("enter")) {
        // CheckBox6 merely takes the focus here; it is not clicked, so its state stays as it was.
        type(box, words[2], action == QLatin1String("enter"), f.control<QWidget>("CheckBox6"));
    } else {
        QFAIL(qPrintable("unknown step " + step));
    }
}

// Stops at the first failed step. A failed QVERIFY ends just the helper it stands in, so without
// this check the later steps would run on a page in an unexpected state.
void runAll(WindowFixture& f, const QStringList& steps)
{
    for (const QString& step : steps) {
        run(f, step);
        if (QTest::currentTestFailed())
            return;
    }
}

// The Preferences page shown in the active window, so focus moves as for a user.
void showPreferences(WindowFixture& f)
{
    f.control<QTabWidget>("PageControl1")->setCurrentWidget(f.control<QWidget>("TabSheet3"));
    f.form1->activateWindow();
    // Until the window is active its controls do not report the focus, and type() would fail at
    // its first check.
    QVERIFY(QTest::qWaitForWindowActive(f.form1.get()));
}

// The handler that was in place before initTestCase() installed dropPopupWarnings(), which passes
// on through it whatever it does not drop.
QtMessageHandler g_defaultHandler = nullptr;

// The offscreen platform warns about every popup it cannot raise or grab for.
void dropPopupWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_defaultHandler(type, context, message);
}

QString onOff(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
}

// "CheckBox1 CheckBox2 | ComboBox1 ComboBox2 | ComboBox3", e.g. "on off | 2 50 | 2".
QString pageState(const WindowFixture& f)
{
    // The boxes are read by their text, not by index, so a typed value that is no list item, such
    // as abc, shows up too.
    return onOff(f.control<QCheckBox>("CheckBox1")) + ' ' + onOff(f.control<QCheckBox>("CheckBox2")) +
           " | " + f.control<QComboBox>("ComboBox1")->currentText() + ' ' +
           f.control<QComboBox>("ComboBox2")->currentText() + " | " +
           f.control<QComboBox>("ComboBox3")->currentText();
}

}  // namespace

class PreferencesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void transitions_data();
    void transitions();
    void otherCheckBoxesHaveNoHandlers();
    void exactLengthFiltersTheListing();
    void preferencesDoNotChangeAnOnlySeekListListing();
};

void PreferencesTest::initTestCase()
{
    g_defaultHandler = qInstallMessageHandler(dropPopupWarnings);
}

void PreferencesTest::transitions_data()
{
    // The last two columns hold the texts of the information and error boxes in order. Warnings
    // have no column, since transitions() expects none for any row.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("errors");
    const QStringList none;
    const QStringList invalidRange{"invalid range!"};

    QTest::newRow("start") << QStringList{} << "off off | 2 50 | 2" << none << none;
    // An arrow key steps from the value a box shows, so each starts on its item.
    QTest::newRow("arrow keys step from the start values")
        << QStringList{"key ComboBox1 Up", "key ComboBox2 Up", "key ComboBox3 Down"} << "off off | 1 49 | 3"
        << none << none;
    QTest::newRow("the upper bound starts on the last item")
        << QStringList{"key ComboBox2 Down"} << "off off | 2 50 | 2" << none << none;

    // The first pick makes the range 2 to 10. 15 lies above 10, so the message appears and the
    // lower bound goes back to 2.
    QTest::newRow("lower above upper")
        << QStringList{"pick ComboBox2 10", "pick ComboBox1 15"} << "off off | 2 10 | 2"
        << invalidRange << none;
    QTest::newRow("upper below lower resets to 20, not 50")
        << QStringList{"pick ComboBox1 12", "pick ComboBox2 5"} << "off off | 12 20 | 2"
        << invalidRange << none;
    // Equal bounds are a valid range, whichever of the two is picked last.
    QTest::newRow("equal bounds, upper picked")
        << QStringList{"pick ComboBox1 7", "pick ComboBox2 7"} << "off off | 7 7 | 2" << none << none;
    QTest::newRow("equal bounds, lower picked")
        << QStringList{"pick ComboBox2 9", "pick ComboBox1 9"} << "off off | 9 9 | 2" << none << none;
    QTest::newRow("lowest lower bound, highest upper bound")
        << QStringList{"pick ComboBox1 1", "pick ComboBox2 50", "pick ComboBox1 20"}
        << "off off | 20 50 | 2" << none << none;

    // Ticking CheckBox2 also ticks CheckBox1 and copies the exact length into both bounds: 2 50
    // becomes 7 7.
    QTest::newRow("exact length on")
        << QStringList{"pick ComboBox3 7", "click CheckBox2"} << "on on | 7 7 | 7" << none << none;
    QTest::newRow("exact length picked while on")
        << QStringList{"pick ComboBox3 7", "click CheckBox2", "pick ComboBox3 9"}
        << "on on | 9 9 | 9" << none << none;
    QTest::newRow("exact length picked while off")
        << QStringList{"pick ComboBox3 12"} << "off off | 2 50 | 12" << none << none;
    // Picking a bound unticks both check boxes. The other bound keeps the copied 9 and does not
    // return to 50.
    QTest::newRow("exact length on, then lower picked")
        << QStringList{"pick ComboBox3 9", "click CheckBox2", "pick ComboBox1 3"}
        << "off off | 3 9 | 9" << none << none;
    QTest::newRow("exact length on, then upper picked")
        << QStringList{"pick ComboBox3 9", "click CheckBox2", "pick ComboBox2 12"}
        << "off off | 9 12 | 9" << none << none;
    // A pick of the value already shown is still a pick.
    QTest::newRow("exact length on, then the shown lower bound picked")
        << QStringList{"pick ComboBox3 9", "click CheckBox2", "pick ComboBox1 9"}
        << "off off | 9 9 | 9" << none << none;
    QTest::newRow("exact length off again keeps the bounds")
        << QStringList{"pick ComboBox3 5", "click CheckBox2", "click CheckBox2"}
        << "off off | 5 5 | 5" << none << none;
    // The link works one way: unticking CheckBox2 clears CheckBox1 as well, but unticking
    // CheckBox1 leaves CheckBox2 on.
    QTest::newRow("length filter off, exact length stays on")
        << QStringList{"pick ComboBox3 5", "click CheckBox2", "click CheckBox1"}
        << "off on | 5 5 | 5" << none << none;
    QTest::newRow("exact length 1 reaches the upper bound unchecked")
        << QStringList{"pick ComboBox3 1", "click CheckBox2"} << "on on | 1 1 | 1" << none << none;
    // The copied bounds are 1 1, so a lower bound of 2 is out of range. The value it is reset to
    // is 2 as well, hence the expected 2 1.
    QTest::newRow("exact length 1, then lower 2")
        << QStringList{"pick ComboBox3 1", "click CheckBox2", "pick ComboBox1 2"}
        << "off off | 2 1 | 1" << invalidRange << none;

    QTest::newRow("typed exact length copied unchecked")
        << QStringList{"type ComboBox3 abc", "click CheckBox2"} << "on on | abc abc | abc" << none
        << none;
    // Picking a bound reads the other one as a number, which fails for abc. The check boxes are
    // expected to stay on, so the conversion has to fail before the handler unticks them.
    QTest::newRow("typed exact length, then lower picked")
        << QStringList{"type ComboBox3 abc", "click CheckBox2", "pick ComboBox1 3"}
        << "on on | 3 abc | abc" << none << QStringList{"\"abc\" is an invalid integer"};
    QTest::newRow("typed exact length, then upper picked")
        << QStringList{"type ComboBox3 abc", "click CheckBox2", "pick ComboBox2 5"}
        << "on on | abc 5 | abc" << none << QStringList{"\"abc\" is an invalid integer"};
    QTest::newRow("typed lower bound read by an upper pick")
        << QStringList{"type ComboBox1 x1", "pick ComboBox2 5"} << "off off | x1 5 | 2" << none
        << QStringList{"\"x1\" is an invalid integer"};

    // Typing is not a pick: no range check runs, no message appears, and 15 stays above 10. The
    // rows below hold the same for the other boxes and for Return.
    QTest::newRow("typed lower bound above upper")
        << QStringList{"pick ComboBox2 10", "type ComboBox1 15"} << "off off | 15 10 | 2" << none
        << none;
    QTest::newRow("typed upper bound below lower")
        << QStringList{"pick ComboBox1 12", "type ComboBox2 5"} << "off off | 12 5 | 2" << none
        << none;
    QTest::newRow("typed exact length while on")
        << QStringList{"pick ComboBox3 7", "click CheckBox2", "type ComboBox3 9"}
        << "on on | 7 7 | 9" << none << none;
    QTest::newRow("typed lower bound while exact length on")
        << QStringList{"pick ComboBox3 7", "click CheckBox2", "type ComboBox1 3"}
        << "on on | 3 7 | 7" << none << none;
    QTest::newRow("typed bound ended with Return")
        << QStringList{"pick ComboBox2 10", "enter ComboBox1 15"} << "off off | 15 10 | 2" << none
        << none;
    QTest::newRow("typed exact length ended with Return")
        << QStringList{"pick ComboBox3 7", "click CheckBox2", "enter ComboBox3 9"}
        << "on on | 7 7 | 9" << none << none;
    QTest::newRow("typed upper bound ended with Return")
        << QStringList{"pick ComboBox1 12", "enter ComboBox2 5"} << "off off | 12 5 | 2" << none
        << none;
}

void PreferencesTest::transitions()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, state);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, errors);
    WindowFixture f;
    showPreferences(f);

    runAll(f, steps);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(pageState(f), state);
    QCOMPARE(f.dialogs.informations, messages);
    QCOMPARE(f.dialogs.errors, errors);
    QVERIFY(f.dialogs.warnings.isEmpty());
}

void PreferencesTest::otherCheckBoxesHaveNoHandlers()
{
    WindowFixture f;
    showPreferences(f);
    QVERIFY(!f.control<QCheckBox>("CheckBox6")->isChecked());
    QVERIFY(!f.control<QCheckBox>("CheckBox3")->isChecked());
    runAll(f, {"pick ComboBox3 6", "click CheckBox2"});
    // CheckBox1 is clicked twice and so ends on again, while the other two are clicked once. None
    // of these clicks may change CheckBox2 or the bounds.
    for (const char* name : {"CheckBox1", "CheckBox6", "CheckBox3", "CheckBox1"}) {
        f.control<QCheckBox>(name)->click();
    }
    QCOMPARE(pageState(f), QStringLiteral("on on | 6 6 | 6"));
    QVERIFY(f.control<QCheckBox>("CheckBox6")->isChecked());
    QVERIFY(f.control<QCheckBox>("CheckBox3")->isChecked());
    QVERIFY(f.dialogs.informations.isEmpty());
}

void PreferencesTest::exactLengthFiltersTheListing()
{
    WindowFixture f;
    showPreferences(f);
    // Lengths are counted in bytes: "né" has three, "été" five.
    f.setMemoText(QString::fromUtf8("a an the cat sheep ox the n\xc3\xa9 \xc3\xa9t\xc3\xa9"));
    runAll(f, {"pick ComboBox3 3", "click CheckBox2"});

    f.control<QPushButton>("Button5")->click();
    // A row reads word, count, number: "the" occurs twice and comes first. The order of the two
    // words that occur once is part of the check.
    QCOMPARE(f.rows(), (QStringList{"the 2 1", QString::fromUtf8("n\xc3\xa9 1 2"), "cat 1 3"}));

    // A bound picked afterwards turns the length filter off altogether.
    runAll(f, {"pick ComboBox1 3"});
    QCOMPARE(pageState(f), QStringLiteral("off off | 3 3 | 3"));
    f.control<QPushButton>("Button5")->click();
    // The text has nine words, but "the" is there twice, which leaves eight rows.
    QCOMPARE(f.rows().size(), 8);
    QVERIFY(f.dialogs.informations.isEmpty());
}

void PreferencesTest::preferencesDoNotChangeAnOnlySeekListListing()
{
    WindowFixture f;
    showPreferences(f);
    for (const char* word : {"a", "the", "sheep", "2024", "xyz"}) {
        f.control<QLineEdit>("Edit1")->setText(QLatin1String(word));
        f.control<QPushButton>("Button3")->click();
    }
    f.setMemoText(QStringLiteral("a the sheep the 2024 xyz"));
    f.control<QRadioButton>("RadioButton2")->click();
    f.control<QPushButton>("Button5")->click();
    // The reference listing, taken before any preference is touched: five rows, one for each word
    // entered above, though "the" is in the text twice.
    const QStringList unfiltered = f.rows();
    QCOMPARE(unfiltered.size(), 5);

    // An exact length of 3 would leave just "the" and "xyz" if it applied to this listing. The
    // comparison below covers counts and order as well as words.
    runAll(f, {"pick ComboBox3 3", "click CheckBox2", "click CheckBox6", "click CheckBox3"});
    f.control<QPushButton>("Button5")->click();

    QCOMPARE(f.rows(), unfiltered);
}

QTEST_MAIN(PreferencesTest)
#include "preferences_test.moc"
