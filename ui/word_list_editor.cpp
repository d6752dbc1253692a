#include "word_list_editor.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <unordered_set>

#include "collation.h"
#include "dialog_service.h"
#include "exact_utf8.h"
#include "file_io.h"
#include "read_file.h"
#include "seek_file.h"

namespace {

DialogService::FileDialogSetup seekFileSetup(const QString& title, const QString& folder)
{
    return {title, folder, QObject::tr("Seek file"), QStringLiteral("*.seek"), QStringLiteral("seek")};
}

// The menu's commands work while their page is not shown; the focus then
// stays where it is, not on a control the user cannot see.
void focusIfShown(QWidget* control, const QWidget& window)
{
    if (control->isVisibleTo(&window))
        control->setFocus();
}

} // namespace

WordListEditor::WordListEditor(QWidget& window, DialogService& dialogs, Controls controls)
    : m_window(window)
    , m_dialogs(dialogs)
    , m_controls(controls)
{
}

std::optional<QString> WordListEditor::askOpenPath(const QString& folder) const
{
    std::optional<QString> path =
        m_dialogs.openFileName(&m_window, seekFileSetup(QObject::tr("Open your file"), folder));
    if (!path)
        m_dialogs.information(&m_window, QObject::tr("Open file was cancelled"));
    return path;
}

void WordListEditor::openFile(const QString& path)
{
    const QByteArray bytes = readWholeFile(path);
    // All of the file is taken in before the list changes: one that fails
    // part way, for want of memory too, leaves the list as it was. The items
    // then share the entries' text.
    QStringList entries;
    for (const std::string& entry : vocabra::ParseSeekFile(std::string_view(bytes.constData(), bytes.size())))
        entries << exactFromUtf8(entry);
    m_controls.list->clear();
    m_controls.list->addItems(entries);
    m_controls.pathDisplay->setText(path);
}

void WordListEditor::add()
{
    m_controls.list->addItem(m_controls.entry->text());
    m_controls.entry->clear();
    m_controls.entry->setFocus();
}

void WordListEditor::removeSelected()
{
    const QList<QListWidgetItem*> selected = m_controls.list->selectedItems();
    if (selected.isEmpty()) {
        m_dialogs.warning(&m_window, QObject::tr("Please select"));
    } else {
        delete selected.constFirst();
        m_controls.list->clearSelection();
    }
    focusIfShown(m_controls.list, m_window);
}

void WordListEditor::removeAll()
{
    m_controls.list->clear();
    m_controls.pathDisplay->clear();
    focusIfShown(m_controls.entry, m_window);
}

void WordListEditor::save(const QString& title) const
{
    const std::optional<QString> path = m_dialogs.saveFileName(&m_window, seekFileSetup(title, QDir::currentPath()));
    if (!path) {
        m_dialogs.information(&m_window, QObject::tr("Save file was cancelled"));
        return;
    }
    saveFile(*path);
    m_dialogs.information(&m_window, QObject::tr("File save : ") + *path);
}

void WordListEditor::saveFile(const QString& path) const
{
    try {
        vocabra::WriteFileAtomically(QFile::encodeName(path).toStdString(), vocabra::FormatSeekFile(entries()),
                                     vocabra::NoRoomBeside::WriteInPlace, vocabra::PipeWithoutReader::Fail);
    } catch (const vocabra::IoError&) {
        throw vocabra::FileError(vocabra::UnableToCreateMessage(path.toStdString()));
    }
}

std::vector<std::string> WordListEditor::entriesOf(const QListWidget& list)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(list.count()));
    for (int i = 0; i < list.count(); ++i)
        texts.push_back(list.item(i)->text().toStdString());
    return texts;
}

void WordListEditor::addMissingEntries(const std::vector<std::string>& words)
{
    // Told apart as the lists match words: the letters A to Z in either case.
    std::unordered_set<std::string> present;
    for (const std::string& entry : entries())
        present.insert(vocabra::FoldAsciiCase(entry));
    for (const std::string& entry : words) {
        if (present.insert(vocabra::FoldAsciiCase(entry)).second)
            m_controls.list->addItem(exactFromUtf8(entry));
    }
}
