/*
 * Builds the stop words window and turns its buttons into edits of one list widget. A button
 * handler hands its work to a WordListEditor made on the spot over the list, the word box and the
 * path box, so the widgets themselves hold the state between commands. Signals from the list's
 * model raise a revision number, by which a reader can tell that a copy of the list taken earlier
 * is stale. Buttons reach their handlers through bind(), which sends an escaping error to the
 * error box.
 */
#include "stop_words_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "command_guard.h"
#include "english_stop_words.h"
#include "long_text_delegate.h"
#include "named_widget.h"
#include "one_line_validator.h"

// Qt::Window makes this a window of its own although it has a parent; the parent still owns and
// deletes it.
StopWordsWindow::StopWordsWindow(DialogService& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("StopWordsWindow"));
    setWindowTitle(tr("Stop words"));

    WordEdit = named<QLineEdit>("WordEdit");
    makeEntryBox(WordEdit);
    WordEdit->setAccessibleName(tr("Word to add to the stop list"));
    AddButton = named<QPushButton>("AddButton", tr("Add"));
    StopList = named<QListWidget>("StopList");
    StopList->setSelectionMode(QAbstractItemView::SingleSelection);
    // setItemDelegate() takes no ownership, so the list is made the delegate's parent and frees
    // it.
    StopList->setItemDelegate(new LongTextDelegate(StopList));
    StopList->setAccessibleName(tr("Stop list"));
    // Any change of the entries, whichever command makes it.
    const QAbstractItemModel* entries = StopList->model();
    // One command may raise the number several times, once for each signal, so only the fact that
    // two readings differ has a meaning, not by how much.
    const auto changed = [this] { ++m_stopListRevision; };
    connect(entries, &QAbstractItemModel::rowsInserted, this, changed);
    connect(entries, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(entries, &QAbstractItemModel::rowsMoved, this, changed);
    connect(entries, &QAbstractItemModel::dataChanged, this, changed);
    connect(entries, &QAbstractItemModel::modelReset, this, changed);
    // Sorting moves entries without inserting or removing a row, and the model reports it by this
    // signal.
    connect(entries, &QAbstractItemModel::layoutChanged, this, changed);
    RemoveSelectedButton = named<QPushButton>("RemoveSelectedButton", tr("Remove selected"));
    RemoveAllButton = named<QPushButton>("RemoveAllButton", tr("Remove all"));
    OpenListButton = named<QPushButton>("OpenListButton", tr("Open list"));
    PathEdit = named<QLineEdit>("PathEdit");
    PathEdit->setAccessibleName(tr("Path of the opened stop list file"));
    PathEdit->setReadOnly(true);
    SaveListButton = named<QPushButton>("SaveListButton", tr("Save list"));
    EnglishListButton = named<QPushButton>("EnglishListButton", tr("English list"));
    LeaveOutCheckBox = named<QCheckBox>("LeaveOutCheckBox", tr("Leave out stop words in \"All words\" listings"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(OpenListButton, 0, 0);
    layout->addWidget(PathEdit, 0, 1);
    layout->addWidget(WordEdit, 1, 1);
    layout->addWidget(AddButton, 1, 0);
    // The list spans rows 2 to 6. Row 6 holds no button and takes the spare height, so the four
    // buttons in rows 2 to 5 stay together while the list grows with the window.
    layout->addWidget(StopList, 2, 1, 5, 1);
    layout->addWidget(RemoveSelectedButton, 2, 0);
    layout->addWidget(RemoveAllButton, 3, 0);
    layout->addWidget(SaveListButton, 4, 0);
    layout->addWidget(EnglishListButton, 5, 0);
    layout->setRowStretch(6, 1);
    layout->addWidget(LeaveOutCheckBox, 7, 0, 1, 2);
    resize(420, 440);

    const auto click = &QPushButton::clicked;
    bind(AddButton, click, &StopWordsWindow::AddButtonClick);
    // Enter in the word box adds the word, as the Add button beside it does.
    bind(WordEdit, &QLineEdit::returnPressed, &StopWordsWindow::AddButtonClick);
    bind(RemoveSelectedButton, click, &StopWordsWindow::RemoveSelectedButtonClick);
    bind(RemoveAllButton, click, &StopWordsWindow::RemoveAllButtonClick);
    bind(OpenListButton, click, &StopWordsWindow::OpenListButtonClick);
    bind(SaveListButton, click, &StopWordsWindow::SaveListButtonClick);
    bind(EnglishListButton, click, &StopWordsWindow::EnglishListButtonClick);
}

// The connected lambda takes no arguments, so a signal that carries some, such as clicked(bool),
// fits as well: Qt drops the surplus. With this window as the context, the connection ends when
// the window does.
template <typename Sender, typename Signal>
void StopWordsWindow::bind(Sender* sender, Signal signal, void (StopWordsWindow::*handler)())
{
    connect(sender, signal, this,
            [this, handler] { runCommandGuarded(this, m_dialogs, [this, handler] { (this->*handler)(); }); });
}

StopWordsWindow::~StopWordsWindow()
{
    // The list empties as the window's children go, after this object is
    // gone: nothing may count its changes then.
    disconnect(StopList->model(), nullptr, this, nullptr);
}

// Returned by value and used within one statement; an editor is not kept from one command to the
// next.
WordListEditor StopWordsWindow::editor()
{
    return WordListEditor(*this, m_dialogs, {StopList, WordEdit, PathEdit});
}

bool StopWordsWindow::leaveOutStopWords() const
{
    return LeaveOutCheckBox->isChecked();
}

std::vector<std::string> StopWordsWindow::stopList() const
{
    return WordListEditor::entriesOf(*StopList);
}

void StopWordsWindow::AddButtonClick()
{
    editor().add();
}

void StopWordsWindow::RemoveSelectedButtonClick()
{
    editor().removeSelected();
}

void StopWordsWindow::RemoveAllButtonClick()
{
    editor().removeAll();
}

void StopWordsWindow::OpenListButtonClick()
{
    // A cancelled dialog gives no path, and the list is left as it is.
    if (const std::optional<QString> path =
            editor().askOpenPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')))
        openListFile(*path);
}

void StopWordsWindow::openListFile(const QString& path)
{
    editor().openFile(path);
}

void StopWordsWindow::SaveListButtonClick()
{
    editor().save(tr("Save your stop list"));
}

void StopWordsWindow::saveListFile(const QString& path)
{
    editor().saveFile(path);
}

void StopWordsWindow::EnglishListButtonClick()
{
    // The built-in list yields string views, while the editor is given a vector of strings, so
    // each word is copied first.
    std::vector<std::string> words;
    for (const std::string_view word : vocabra::EnglishStopWords())
        words.emplace_back(word);
    editor().addMissingEntries(words);
}
