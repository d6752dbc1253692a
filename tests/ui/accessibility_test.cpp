/*
 * Checks what assistive technology is told about the program's windows, by asking Qt's
 * accessibility interfaces and the widgets' own accessible properties. The names of known controls
 * are compared row by row from data tables, and a sweep over the main window's children looks for
 * focusable controls with no name at all. The other tests check roles, the press action of a link,
 * and a description that follows the listing. Each test builds its own WindowFixture, so no window
 * state passes between them.
 */
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QLabel>
#include <QtTest>

#include "window_fixture.h"

namespace {

QString accessibleName(QWidget* widget)
{
    // The interface can be null; the empty string given back then fails a comparison with an
    // expected name, or counts as unnamed in the sweep, instead of crashing.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first and then runs the slot of the same name once
    // per row it added.
    void controlsSayWhatTheyAre_data();
    void controlsSayWhatTheyAre();
    void comboBoxesSayWhatTheyAre_data();
    void comboBoxesSayWhatTheyAre();
    void everyControlThatTakesTheFocusHasAName();
    void secondaryWindowsAreWindowsAndTheLinkALink();
    void theGridSaysTheCountOfTheListing();
};

void AccessibilityTest::controlsSayWhatTheyAre_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("memo") << "Memo1" << "Text to count";
    QTest::newRow("text file path") << "Edit2" << "Path of the opened text file";
    QTest::newRow("Seek file path") << "Edit3" << "Path of the opened Seek List file";
    QTest::newRow("word to add") << "Edit1" << "Word to add to the Seek List";
    QTest::newRow("grid") << "StringGrid1" << "Listed words with their frequency and rank";
    QTest::newRow("list box") << "ListBox1" << "Seek List";
    QTest::newRow("pages") << "PageControl1" << "Pages";
    QTest::newRow("progress") << "ProgressBar1" << "Listing progress";
    QTest::newRow("Preferences page") << "TabSheet3" << "Preferences";
    QTest::newRow("Seek List page") << "TabSheet1" << "Seek List";
    QTest::newRow("Action/Results page") << "TabSheet2" << "Action/Results";
}

void AccessibilityTest::controlsSayWhatTheyAre()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    WindowFixture f;
    QCOMPARE(accessibleName(f.control<QWidget>(qPrintable(control))), name);
}

void AccessibilityTest::comboBoxesSayWhatTheyAre_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("less than") << "ComboBox1" << "Ignore words with less than this many characters" << "less than";
    QTest::newRow("more than") << "ComboBox2" << "Ignore words with more than this many characters" << "more than";
    QTest::newRow("exact length") << "ComboBox3" << "List only words with this many characters" << "characters.";
}

void AccessibilityTest::comboBoxesSayWhatTheyAre()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, label);
    WindowFixture f;
    QWidget* box = f.control<QWidget>(qPrintable(control));
    // The box's own property is checked on every platform; what the interface reports differs by
    // platform, so the two branches below check that separately.
    QCOMPARE(box->accessibleName(), name);
#ifdef Q_OS_UNIX
    // Here Qt names an editable box by its text; what it is comes from the
    // label that the box is the buddy of.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    QVERIFY(face);
    QStringList labels;
    for (const auto& [other, relation] : face->relations(QAccessible::Label))
        labels << other->text(QAccessible::Name);
    // The whole list is compared, so a second label tied to the box fails as well as a missing
    // one.
    QCOMPARE(labels, QStringList{label});
#else
    QCOMPARE(accessibleName(box), name);
#endif
}

void AccessibilityTest::everyControlThatTakesTheFocusHasAName()
{
    WindowFixture f;
    // The analysis windows too, which are made when first opened.
    for (const char* item : {"MenuStopWords", "MenuStatistics", "MenuConcordance", "MenuNGrams"})
        f.form1->findChild<QAction*>(QLatin1String(item))->trigger();
    // The search is recursive and takes in the windows just opened, since they are children of
    // form1 too.
    const QList<QWidget*> widgets = f.form1->findChildren<QWidget*>();
    QStringList unnamed;
    for (QWidget* widget : widgets) {
        // The line edit inside a combo box or spin box speaks for the box.
        if (widget->focusPolicy() == Qt::NoFocus || widget->objectName().isEmpty() ||
            widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A name of blanks counts as none. Unnamed controls are collected as window/control, so
        // that one run reports them together.
        if (accessibleName(widget).trimmed().isEmpty())
            unnamed << widget->window()->objectName() + '/' + widget->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
}

// Qt calls a plain top-level widget a "filler", which a screen reader does
// not present as a window.
void AccessibilityTest::secondaryWindowsAreWindowsAndTheLinkALink()
{
    WindowFixture f;
    // form2 and form4 are held by the fixture itself; the analysis windows are looked up under
    // form1 once their menu items have made them.
    QList<QWidget*> windows = {f.form2.get(), f.form4.get()};
    for (const char* item : {"MenuStopWords", "MenuStatistics", "MenuConcordance", "MenuNGrams"})
        f.form1->findChild<QAction*>(QLatin1String(item))->trigger();
    for (const char* name : {"StopWordsWindow", "StatisticsWindow", "ConcordanceWindow", "NGramWindow"}) {
        windows << f.form1->findChild<QWidget*>(QLatin1String(name));
        // findChild gives null for a window that was not made; stopping here keeps that null from
        // the loop below.
        QVERIFY2(windows.last(), name);
    }
    for (QWidget* window : windows) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Window);
        QCOMPARE(face->text(QAccessible::Name), window->windowTitle());
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(f.form1.get())->role(), QAccessible::Window);

    auto* link = f.form2->findChild<QLabel*>(QStringLiteral("Label4"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(link);
    QCOMPARE(face->role(), QAccessible::Link);
    QCOMPARE(face->text(QAccessible::Name), link->text());
    QAccessibleActionInterface* actions = face->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press must get as far as asking for one URL, which the fixture's dialogs record.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f.dialogs.openedUrls.size(), 1);
}

void AccessibilityTest::theGridSaysTheCountOfTheListing()
{
    WindowFixture f;
    auto* grid = f.control<QWidget>("StringGrid1");
    // Nothing is listed yet, so there is no count to tell.
    QCOMPARE(grid->accessibleDescription(), QString());
    f.setMemoText(QStringLiteral("one two one"));
    f.control<QPushButton>("Button5")->click();
    // Repeats count: "one two one" has two different words but three in all.
    QCOMPARE(grid->accessibleDescription(), QStringLiteral("space separated words: 3"));
    QCOMPARE(grid->accessibleDescription(), f.control<QLabel>("Label4")->text());
    f.control<QPushButton>("Button2")->click();
    QCOMPARE(grid->accessibleDescription(), QString());
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
