/*
 * Builds the main window in code, at fixed pixel positions, and joins its buttons, menus and keys
 * to their handlers. The constructor makes the controls first and the connections and colours
 * after them, since both work on the finished controls. Commands pass through bind() and
 * runGuarded(), so an exception from a handler ends in the error box and not in Qt's event loop.
 * The last part ends the program, setting a flag for a running listing before it stops the event
 * loop, and shows the secondary windows beside this one.
 */
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include "analysis/concordance_window.h"
#include "analysis/last_listing.h"
#include "analysis/ngram_window.h"
#include "analysis/statistics_window.h"
#include "analysis/stop_words_window.h"
#include "accessible_roles.h"
#include "analysis/window_analysis_source.h"
#include "application_info.h"
#include "arial_font.h"
#include "command_guard.h"
#include "dialog_service.h"
#include "keyboard_conventions.h"
#include "long_text_delegate.h"
#include "memo_edit.h"
#include "one_line_validator.h"
#include "readable_colours.h"
#include "result_grid_model.h"
#include "secondary/about_window.h"
#include "secondary/help_window.h"
#include "ui_resources.h"
#include "window_placement.h"

namespace {

// Further arguments go to the widget's constructor ahead of the parent: place<QPushButton>(page,
// name, geometry, caption) calls QPushButton(caption, page). The parent owns the result, so
// callers keep a plain pointer.
template <typename Widget, typename... Args>
Widget* place(QWidget* parent, const char* name, const QRect& geometry, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    return place<QPushButton>(parent, name, geometry, caption);
}

// Takes a point and not a rectangle: adjustSize() fits the label to its caption in the font it has
// at that moment, so a longer translation gets a wider label.
QLabel* label(QWidget* parent, const char* name, const QString& caption, const QPoint& at)
{
    auto* widget = new QLabel(caption, parent);
    widget->setObjectName(QLatin1String(name));
    widget->move(at);
    widget->adjustSize();
    return widget;
}

// An editable box offering the whole numbers from `first` to `last`. `start` has to be one of
// them, as findText() gives -1 for a text it lacks and no item would be current. With 1, 20 and
// "2" the box holds 20 items and shows the one at index 1. The range governs the picks only; typed
// text is not held to it.
QComboBox* lengthComboBox(QWidget* parent, const char* name, const QRect& geometry, int first,
                          int last, const QString& start)
{
    auto* box = place<QComboBox>(parent, name, geometry);
    box->setEditable(true);
    // Typed text must neither become an item nor count as a pick.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Qt's default completer fills in the rest while the user types: in a box that starts at 2,
    // typing 1 would become 10.
    box->setCompleter(nullptr);
    // Qt 6 treats typed text that matches an item as a pick of it when the
    // editing ends (Return or focus leaving), and would run the handler.
    QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    for (int value = first; value <= last; ++value)
        box->addItem(QString::number(value));
    // On an editable box setCurrentText() sets only the text, and the arrow
    // keys would step from the first item instead of the one shown.
    box->setCurrentIndex(box->findText(start));
    return box;
}

QAction* menuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QMenu* menu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* result = bar->addMenu(caption);
    result->setObjectName(QLatin1String(name));
    return result;
}

} // namespace

// The grid model and the last listing are children of the window, which deletes them. They are
// made ahead of the body because createResultsPage() hands the model to the grid.
TForm1::TForm1(DialogService& dialogs, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                      Qt::MSWindowsFixedSizeDialogHint)
    , m_dialogs(dialogs)
    , m_gridModel(new ResultGridModel(this))
    , m_lastListing(new LastListing(this))
{
    // Ahead of the controls, one of which takes its icon from a resource path.
    initUiResources();
    setObjectName(QStringLiteral("Form1"));
    // No pointer is kept: the object makes itself a child of this window and filters keys until
    // the window deletes it.
    new KeyboardConventions(this);
    installAccessibleRoles();
    setWindowTitle(ApplicationInfo::kNameAndVersion);
    // Set before any control is made. Controls inherit the font from the window, and label()
    // measures its caption with it once, when the label is made.
    setFont(arialFont(12, false));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    // The positions in the create functions count from a corner inside this widget, so the menu
    // bar above it does not shift them.
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    // The connections need the control pointers that the first four calls set, and fixColours()
    // returns at once while there is no grid.
    createTextArea(client);
    createProgressStrip(client);
    createPages(client);
    createMenus();
    connectHandlers();
    fixColours();

    // Fixed border: the client area plus the menu bar, never resized.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

// Left to Qt, these child windows would be deleted by the base class's destructor, which runs only
// after this class's members are destroyed, the analysis source among them. Deleting the null
// pointer of a window that was never opened does nothing.
TForm1::~TForm1()
{
    // Before the source they read from goes.
    delete m_concordanceWindow;
    delete m_ngramWindow;
}

// Either may be null: showSecondaryWindow() ignores a null window, and the menu item then does
// nothing.
void TForm1::setSecondaryWindows(TForm2* about, TForm4* help)
{
    m_about = about;
    m_help = help;
}

// For reading only. Sorting and clearing a column change the grid through m_gridModel->editCells()
// instead.
const vocabra::ResultGrid& TForm1::resultGrid() const
{
    return m_gridModel->grid();
}

void TForm1::createTextArea(QWidget* client)
{
    Button11 = button(client, "Button11", tr("Paste From Clipboard"), QRect(8, 8, 130, 25));
    Button13 = button(client, "Button13", tr("Open text"), QRect(142, 8, 68, 25));
    // The right edge is at 216 + 568 = 784, the same as that of the pages (400 + 384) and of the
    // progress bar (96 + 688). Moving or widening one of them means adjusting the others.
    Edit2 = place<QLineEdit>(client, "Edit2", QRect(216, 10, 568, 23));
    Edit2->setAccessibleName(tr("Path of the opened text file"));
    Edit2->hide();

    Memo1 = place<MemoEdit>(client, "Memo1", QRect(8, 40, 384, 456));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab, so a keyboard user can leave the
    // memo.
    Memo1->setTabChangesFocus(true);
    Memo1->setAccessibleName(tr("Text to count"));
    // Loaded before the connection below is made, so this first text does not set m_memoChanged
    // through it.
    Memo1->loadText(tr("Paste, open or write text here:"));
    connect(Memo1->document(), &QTextDocument::contentsChanged, this, [this] { m_memoChanged = true; });

    Label4 = place<QLabel>(client, "Label4", QRect(8, 504, 284, 20));
    Label4->setFont(arialFont(13, true));

    Button2 = button(client, "Button2", tr("Clear text"), QRect(296, 504, 96, 25));
}

void TForm1::createProgressStrip(QWidget* client)
{
    Button7 = button(client, "Button7", tr("Cancel"), QRect(8, 536, 80, 24));
    Button7->setFont(arialFont(13, true));
    Button7->hide();

    ProgressBar1 = place<QProgressBar>(client, "ProgressBar1", QRect(96, 536, 688, 24));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(tr("Listing progress"));
    ProgressBar1->hide();
}

void TForm1::createPages(QWidget* client)
{
    PageControl1 = place<QTabWidget>(client, "PageControl1", QRect(400, 40, 384, 499));
    // The captions keep their blanks; a smaller font lets all three tabs show.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setAccessibleName(tr("Pages"));
    PageControl1->tabBar()->setFont(arialFont(11, false));
    // The pages are made without a parent; addTab() below gives them one, and with it an owner.
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    // The order of these calls is the order of the tabs. The variables' numbers do not follow it:
    // TabSheet3 is the first tab.
    PageControl1->addTab(TabSheet3, QStringLiteral("      Preferences      "));
    PageControl1->addTab(TabSheet1, QStringLiteral("        Seek List          "));
    PageControl1->addTab(TabSheet2, QStringLiteral("  Action/Results  "));

    // Filled only after addTab() has placed the pages in the window. In a page without a parent,
    // label() would measure its caption in the application's font instead of the window's.
    createPreferencesPage(TabSheet3);
    createSeekListPage(TabSheet1);
    createResultsPage(TabSheet2);
    // The window opens on the last tab, the one with the "List!" button.
    PageControl1->setCurrentWidget(TabSheet2);
    // A screen reader names the page the focus goes into.
    TabSheet3->setAccessibleName(tr("Preferences"));
    TabSheet1->setAccessibleName(tr("Seek List"));
    TabSheet2->setAccessibleName(tr("Action/Results"));
}

void TForm1::createPreferencesPage(QWidget* page)
{
    Label6 = label(page, "Label6", tr("* Preferences will work only with List \"all words\" option."),
                   QPoint(8, 10));
    CheckBox1 = place<QCheckBox>(page, "CheckBox1", QRect(8, 44, 140, 22), tr("Ignore words with:"));
    Label3 = label(page, "Label3", tr("less than"), QPoint(150, 48));
    ComboBox1 = lengthComboBox(page, "ComboBox1", QRect(215, 44, 56, 24), 1, 20, QStringLiteral("2"));
    Label1 = label(page, "Label1", tr("characters."), QPoint(278, 48));
    Label5 = label(page, "Label5", tr("more than"), QPoint(150, 80));
    // Starts at its highest pick, 50, while the lower limit in ComboBox1 starts at 2.
    ComboBox2 = lengthComboBox(page, "ComboBox2", QRect(215, 76, 56, 24), 2, 50, QStringLiteral("50"));
    Label2 = label(page, "Label2", tr("characters."), QPoint(278, 80));

    CheckBox2 = place<QCheckBox>(page, "CheckBox2", QRect(8, 124, 150, 22), tr("List only words with"));
    ComboBox3 = lengthComboBox(page, "ComboBox3", QRect(160, 123, 56, 24), 1, 20, QStringLiteral("2"));
    Label8 = label(page, "Label8", tr("characters."), QPoint(223, 127));
    // A box shows only a number; its name says what the number is for.
    // Qt on Linux names an editable box by its text and tells assistive
    // technology what it is through the label whose buddy it is.
    ComboBox1->setAccessibleName(tr("Ignore words with less than this many characters"));
    ComboBox2->setAccessibleName(tr("Ignore words with more than this many characters"));
    ComboBox3->setAccessibleName(tr("List only words with this many characters"));
    // Some screen readers name an editable box by its value: the
    // description says what the value means.
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3})
        box->setAccessibleDescription(box->accessibleName());
    Label3->setBuddy(ComboBox1);
    Label5->setBuddy(ComboBox2);
    Label8->setBuddy(ComboBox3);

    // WindowAnalysisSource::wordSplitter() reads this box too, and lets it count only while "All
    // words" is chosen.
    CheckBox6 = place<QCheckBox>(page, "CheckBox6", QRect(8, 168, 360, 22), tr("Ignore numbers."));
    CheckBox3 = place<QCheckBox>(
        page, "CheckBox3", QRect(8, 206, 370, 22),
        tr("Ignore words without the characters 'a', 'e', 'i', 'o', 'u' or 'y'."));
}

void TForm1::createSeekListPage(QWidget* page)
{
    Button1 = button(page, "Button1", tr("Open list"), QRect(8, 8, 70, 25));
    Edit3 = place<QLineEdit>(page, "Edit3", QRect(80, 10, 296, 23));
    Edit3->setAccessibleName(tr("Path of the opened Seek List file"));
    Edit1 = place<QLineEdit>(page, "Edit1", QRect(8, 48, 185, 23));
    Edit1->setAccessibleName(tr("Word to add to the Seek List"));
    makeEntryBox(Edit1);
    Button3 = button(page, "Button3", tr("Add"), QRect(200, 47, 75, 25));
    ListBox1 = place<QListWidget>(page, "ListBox1", QRect(8, 80, 185, 320));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setItemDelegate(new LongTextDelegate(ListBox1));
    ListBox1->setAccessibleName(tr("Seek List"));
    Button8 = button(page, "Button8", tr("Remove selected"), QRect(200, 80, 120, 25));
    Button10 = button(page, "Button10", tr("Remove all"), QRect(200, 112, 120, 25));
    Button9 = button(page, "Button9", tr("Save list"), QRect(200, 375, 120, 25));
}

void TForm1::createResultsPage(QWidget* page)
{
    // The two radio buttons are children of this box. Their positions count from its corner, and
    // Qt lets only one of them be checked at a time because they share a parent.
    RadioGroup1 = place<QGroupBox>(page, "RadioGroup1", QRect(8, 2, 352, 46), tr("Options"));
    RadioButton1 = place<QRadioButton>(RadioGroup1, "RadioButton1", QRect(12, 20, 130, 20), tr("All words"));
    RadioButton2 = place<QRadioButton>(RadioGroup1, "RadioButton2", QRect(170, 20, 150, 20),
                                       tr("Only Seek List"));
    // The start state matters beyond this page: WindowAnalysisSource applies the filters and the
    // number rule only while this button is checked.
    RadioButton1->setChecked(true);

    Button5 = button(page, "Button5", tr("List!"), QRect(8, 54, 352, 32));
    Button5->setFont(arialFont(15, true));

    // Each small button stands over the column it acts on (110 pixels each).
    const QFont small = arialFont(11, false);
    // The row starts at 9, one pixel inside the grid's left edge at 8. The first column ends at 9
    // + 110 = 119, the second at 119 + 55 + 55 = 229 and the third at 229 + 55 + 55 = 339. A
    // change of the column width set below means new positions here.
    Button12 = button(page, "Button12", tr("Sort (a - z)"), QRect(9, 90, 110, 24));
    Button15 = button(page, "Button15", tr("Sort ^"), QRect(119, 90, 55, 24));
    Button16 = button(page, "Button16", tr("Clear col"), QRect(174, 90, 55, 24));
    Button17 = button(page, "Button17", tr("Sort ^"), QRect(229, 90, 55, 24));
    Button18 = button(page, "Button18", tr("Clear col"), QRect(284, 90, 55, 24));
    for (QPushButton* b : {Button12, Button15, Button16, Button17, Button18})
        b->setFont(small);
    // Two pairs share a caption; a screen reader tells them apart by these.
    Button12->setAccessibleDescription(tr("Sorts the rows by word, A to Z"));
    Button15->setAccessibleDescription(tr("Sorts the rows by frequency"));
    Button16->setAccessibleDescription(tr("Clears the Frequency column"));
    Button17->setAccessibleDescription(tr("Sorts the rows by rank"));
    Button18->setAccessibleDescription(tr("Clears the Rank column"));

    StringGrid1 = place<QTableView>(page, "StringGrid1", QRect(8, 116, 352, 322));
    StringGrid1->setModel(m_gridModel);
    // As with the Seek List's delegate, the view does not own it through setItemDelegate(); the
    // parent given here frees it.
    StringGrid1->setItemDelegate(new LongTextDelegate(StringGrid1));
    StringGrid1->setAccessibleName(tr("Listed words with their frequency and rank"));
    // With no edit triggers, a double click is free to look the word up in the concordance instead
    // of opening an editor in the cell.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid; the arrow keys move between its cells.
    StringGrid1->setTabKeyNavigation(false);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The selection is one unbroken block of cells, extended by dragging or with Shift; separate
    // cells cannot be picked together.
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setShowGrid(true);
    StringGrid1->setAlternatingRowColors(true);
    StringGrid1->setWordWrap(false);
    StringGrid1->verticalHeader()->hide();
    // Rows are 20 pixels high whatever they hold, so heights need no measuring however many rows a
    // listing has. Word wrap is off to match, as a second line would not fit.
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Three columns of 110 take 330 of the grid's 352 pixels and leave 22 for its frame and a
    // vertical scroll bar.
    StringGrid1->horizontalHeader()->setDefaultSectionSize(110);
    StringGrid1->horizontalHeader()->setHighlightSections(false);
    StringGrid1->setFont(arialFont(13, false));

    Button4 = button(page, "Button4", tr("Save as text"), QRect(8, 442, 80, 26));
    BitBtn1 = button(page, "BitBtn1", tr("Save as csv (Excel)"), QRect(90, 442, 130, 26));
    BitBtn1->setIcon(QIcon(QStringLiteral(":/pictures/spreadsheet.png")));
    Button19 = button(page, "Button19", tr("Copy to Clip"), QRect(222, 442, 80, 26));
    Button6 = button(page, "Button6", tr("Clear all"), QRect(304, 442, 62, 26));
}

// Runs at the end of construction and again at each palette change. The grid is made after Label4
// and Button5, so once its pointer is set the other two exist as well and one test covers all
// three.
void TForm1::fixColours()
{
    if (!StringGrid1)  // a palette change while the controls are made
        return;
    using readable_colours::fixTextColour;
    // Taken from the window and not from the grid, whose own palette holds the colours an earlier
    // run put there.
    const QPalette inherited = palette();
    fixTextColour(Label4, inherited, QPalette::WindowText, QColor(0x80, 0x00, 0x00), QPalette::Window);
    fixTextColour(Button5, inherited, QPalette::ButtonText, QColor(0x00, 0x00, 0x80), QPalette::Button);

    // Black text on the grid's own rows: every row is light, whatever the
    // desktop's base colour.
    QPalette grid = inherited;
    // Base, alternate and text colours are set together: fixing only the rows would leave a dark
    // theme's light text on a light ground.
    grid.setColor(QPalette::Base, Qt::white);
    grid.setColor(QPalette::AlternateBase, QColor(250, 249, 245));
    grid.setColor(QPalette::Text, Qt::black);
    StringGrid1->setPalette(grid);
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The desktop changed its colours (a dark theme switched on or off).
    if (event->type() == QEvent::PaletteChange)
        fixColours();
}

void TForm1::createMenus()
{
    // menuBar() makes the bar at the first call, and the window owns it. The constructor adds the
    // bar's height to the fixed window size, so the menus have to be in place before that.
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    MenuItem1 = menu(MainMenu1, "MenuItem1", tr("File"));
    MenuItem14 = menuItem(MenuItem1, "MenuItem14", tr("Open text"));
    MenuItem15 = menuItem(MenuItem1, "MenuItem15", tr("Paste from Clipboard"));
    MenuItem7 = menuItem(MenuItem1, "MenuItem7", tr("Save Results"));
    MenuItem11 = menuItem(MenuItem1, "MenuItem11", tr("Exit"));

    MenuItem5 = menu(MainMenu1, "MenuItem5", tr("Seek List"));
    MenuItem9 = menuItem(MenuItem5, "MenuItem9", tr("Open List"));
    MenuItem10 = menuItem(MenuItem5, "MenuItem10", tr("Save List"));
    MenuItem12 = menuItem(MenuItem5, "MenuItem12", tr("Remove selected"));
    MenuItem13 = menuItem(MenuItem5, "MenuItem13", tr("Remove all"));

    MenuItem3 = menu(MainMenu1, "MenuItem3", tr("Results"));
    MenuItem16 = menuItem(MenuItem3, "MenuItem16", tr("Save as text"));
    MenuItem17 = menuItem(MenuItem3, "MenuItem17", tr("Save as csv (Excel)"));
    MenuItem19 = menuItem(MenuItem3, "MenuItem19", tr("Copy to Clipboard"));
    MenuItem18 = menuItem(MenuItem3, "MenuItem18", tr("Clear all"));

    MenuAnalysis = menu(MainMenu1, "MenuAnalysis", tr("Analysis"));
    MenuStopWords = menuItem(MenuAnalysis, "MenuStopWords", tr("Stop words…"));
    MenuStatistics = menuItem(MenuAnalysis, "MenuStatistics", tr("Statistics…"));
    MenuConcordance = menuItem(MenuAnalysis, "MenuConcordance", tr("Concordance…"));
    MenuNGrams = menuItem(MenuAnalysis, "MenuNGrams", tr("N-grams…"));

    MenuItem2 = menu(MainMenu1, "MenuItem2", tr("Help"));
    MenuItem4 = menuItem(MenuItem2, "MenuItem4", tr("Help"));
    MenuItem8 = menuItem(MenuItem2, "MenuItem8", tr("About"));
}

// Joins a signal to a handler without arguments and runs it through runGuarded(). Signals that
// carry arguments, such as activated(int), connect too, since Qt drops what the lambda does not
// take; the handler has to read what it needs from the control itself.
template <typename Sender, typename Signal>
void TForm1::bind(Sender* sender, Signal signal, void (TForm1::*handler)())
{
    connect(sender, signal, this, [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); });
}

void TForm1::connectHandlers()
{
    const auto click = &QPushButton::clicked;
    bind(Button11, click, &TForm1::Button11Click);
    bind(Button13, click, &TForm1::Button13Click);
    bind(Button2, click, &TForm1::Button2Click);
    bind(Button1, click, &TForm1::Button1Click);
    bind(Button3, click, &TForm1::Button3Click);
    bind(Button8, click, &TForm1::Button8Click);
    bind(Button10, click, &TForm1::Button10Click);
    bind(Button9, click, &TForm1::Button9Click);
    bind(Button5, click, &TForm1::Button5Click);
    bind(Button7, click, &TForm1::Button7Click);
    bind(Button12, click, &TForm1::Button12Click);
    bind(Button15, click, &TForm1::Button15Click);
    bind(Button16, click, &TForm1::Button16Click);
    bind(Button17, click, &TForm1::Button17Click);
    bind(Button18, click, &TForm1::Button18Click);
    bind(Button4, click, &TForm1::Button4Click);
    bind(BitBtn1, click, &TForm1::BitBtn1Click);
    bind(Button19, click, &TForm1::Button19Click);
    bind(Button6, click, &TForm1::Button6Click);

    // toggled, not clicked: the handler also runs when another handler clears the box.
    bind(CheckBox2, &QCheckBox::toggled, &TForm1::CheckBox2Click);
    // activated fires only for picks from the list, never for typed text.
    bind(ComboBox1, &QComboBox::activated, &TForm1::ComboBox1Select);
    bind(ComboBox2, &QComboBox::activated, &TForm1::ComboBox2Select);
    bind(ComboBox3, &QComboBox::activated, &TForm1::ComboBox3Select);
    // Not through bind(), because the handler needs the path the signal carries. The inner lambda
    // may hold it by reference, as runGuarded() runs the command before it returns.
    connect(Memo1, &MemoEdit::fileDropped, this,
            [this](const QString& path) { runGuarded([this, &path] { Memo1DropFile(path); }); });

    const auto triggered = &QAction::triggered;
    // Menu items share the buttons' handlers, so a change to such a handler alters both. "Save
    // Results" and "Save as text" both run Button4Click().
    bind(MenuItem14, triggered, &TForm1::Button13Click);
    bind(MenuItem15, triggered, &TForm1::Button11Click);
    bind(MenuItem7, triggered, &TForm1::Button4Click);
    bind(MenuItem11, triggered, &TForm1::MenuItem11Click);
    bind(MenuItem9, triggered, &TForm1::Button1Click);
    bind(MenuItem10, triggered, &TForm1::Button9Click);
    bind(MenuItem12, triggered, &TForm1::Button8Click);
    bind(MenuItem13, triggered, &TForm1::Button10Click);
    bind(MenuItem16, triggered, &TForm1::Button4Click);
    bind(MenuItem17, triggered, &TForm1::BitBtn1Click);
    bind(MenuItem19, triggered, &TForm1::Button19Click);
    bind(MenuItem18, triggered, &TForm1::Button6Click);
    bind(MenuItem4, triggered, &TForm1::MenuItem4Click);
    bind(MenuItem8, triggered, &TForm1::MenuItem8Click);
    bind(MenuStopWords, triggered, &TForm1::MenuStopWordsClick);
    bind(MenuStatistics, triggered, &TForm1::MenuStatisticsClick);
    bind(MenuConcordance, triggered, &TForm1::MenuConcordanceClick);
    bind(MenuNGrams, triggered, &TForm1::MenuNGramsClick);

    bind(StringGrid1, &QTableView::doubleClicked, &TForm1::StringGrid1DblClick);
    // Return and the keypad's Enter are different keys to Qt, so each gets its own shortcut.
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), StringGrid1);
        // Works only while the grid itself has the focus, so Enter keeps its usual meaning in the
        // word boxes and on the buttons.
        shortcut->setContext(Qt::WidgetShortcut);
        bind(shortcut, &QShortcut::activated, &TForm1::StringGrid1DblClick);
    }
    // The view's own copy takes the current cell only, whatever is selected.
    auto* copy = new QShortcut(QKeySequence::Copy, StringGrid1);
    copy->setContext(Qt::WidgetShortcut);
    bind(copy, &QShortcut::activated, &TForm1::StringGrid1Copy);
}

// WindowAnalysisSource passes the analysis windows' commands here as well; the error box then has
// this window as its parent, not the one the command came from.
void TForm1::runGuarded(const std::function<void()>& command)
{
    runCommandGuarded(this, m_dialogs, command);
}

// Ends in a slash, so that a file name can be appended as it is.
QString TForm1::executableFolder() const
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// The label never takes the focus, so the status is also put on the grid as its description, where
// a screen reader can find it.
void TForm1::showListingStatus(const QString& status)
{
    Label4->setText(status);
    StringGrid1->setAccessibleDescription(status);
}

void TForm1::requestTermination()
{
    // A running listing sees the flag when its event pump returns; the event
    // loop ends once the current event is done.
    m_terminationRequested = true;
    // exit() only tells the event loop to stop and then returns, so the caller, closeEvent() for
    // one, still finishes its work.
    QCoreApplication::exit(0);
}

void TForm1::MenuItem11Click()
{
    requestTermination();
}

// Closing the window and choosing Exit take the same path. The event is accepted even while a
// listing runs: the window goes at once, and the run learns of the end from the flag.
void TForm1::closeEvent(QCloseEvent* event)
{
    requestTermination();
    event->accept();
}

void TForm1::showSecondaryWindow(QWidget* window)
{
    // Never modal: the main window stays usable beside it.
    if (!window)
        return;
    // A minimised window comes back, as choosing it again asks.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    // The first time, beside this window rather than over it; placed, it
    // comes back where the user left it.
    if (!window->testAttribute(Qt::WA_Moved)) {
        // Its frame is not known before it shows: this window's stands in.
        const QSize frame = frameGeometry().size() - size();
        // The larger of the two minimums in each direction: a hint of 300 x 200 and a set minimum
        // of 250 x 240 give 300 x 240.
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        // Without a screen the window keeps its own size, and its position is left to the desktop.
        if (const QScreen* screen = this->screen()) {
            const QRect place =
                besidePlace(screen->availableGeometry(), frameGeometry(), window->size() + frame, least + frame);
            // The rectangle includes the frame, while resize() takes the size without it. With a
            // frame of 2 x 30 a place of 422 x 470 gives a window of 420 x 440. move() does take
            // the frame's corner, so topLeft() is used unchanged; it also sets WA_Moved, which
            // makes later calls skip this block.
            window->resize(place.size() - frame);
            window->move(place.topLeft());
        }
    }
    window->show();
    // show() does nothing for a window that is already visible, perhaps behind another. raise()
    // brings it to the front, and activateWindow() asks for the keyboard focus.
    window->raise();
    window->activateWindow();
}

void TForm1::MenuItem4Click()
{
    showSecondaryWindow(m_help);
}

void TForm1::MenuItem8Click()
{
    showSecondaryWindow(m_about);
}
