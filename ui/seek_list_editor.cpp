// The Seek List page: "Open list", "Add", "Remove selected", "Remove all", "Save list".
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include "dialog_service.h"
#include "exact_utf8.h"
#include "file_io.h"
#include "main_window.h"
#include "read_file.h"
#include "seek_file.h"

namespace {

// Both the open and the save dialog take their filter and default extension from here, so they
// agree on the file type.
DialogService::FileDialogSetup seekFileSetup(const QString& title, const QString& folder)
{
    return {title, folder, QObject::tr("Seek file"), QStringLiteral("*.seek"), QStringLiteral("seek")};
}

} // namespace

void TForm1::Button1Click()
{
    // An empty optional means the user cancelled, which is reported and changes nothing.
    const std::optional<QString> path =
        m_dialogs.openFileName(this, seekFileSetup(tr("Open your file"), executableFolder()));
    if (!path) {
        m_dialogs.information(this, tr("Open file was cancelled"));
        return;
    }
    openSeekFile(*path);
}

void TForm1::openSeekFile(const QString& path)
{
    // The file is read before the list is emptied: a file that cannot be
    // read leaves the user's list alone.
    const QByteArray bytes = readWholeFile(path);

    // Reached only once the read has succeeded, so a failed read, which leaves by an exception,
    // keeps the earlier path too.
    m_lastSeekFilePath = path;
    ListBox1->clear();
    for (const std::string& entry : vocabra::ParseSeekFile(std::string_view(bytes.constData(), bytes.size())))
        ListBox1->addItem(exactFromUtf8(entry));
    Edit3->setText(path);
}

void TForm1::Button3Click()
{
    // The text goes in as typed: an empty entry or one already in the list is added as well.
    // Clearing and refocusing the field lets the next word be typed at once.
    ListBox1->addItem(Edit1->text());
    Edit1->clear();
    Edit1->setFocus();
}

void TForm1::Button8Click()
{
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    if (selected.isEmpty()) {
        m_dialogs.warning(this, tr("Please select"));
    } else {
        // Deleting a QListWidgetItem also takes it out of its list. Only the first of the selected
        // items goes, and the selection is then cleared so that another press needs a new choice.
        delete selected.constFirst();
        ListBox1->clearSelection();
    }
    ListBox1->setFocus();
}

void TForm1::Button10Click()
{
    ListBox1->clear();
    Edit3->clear();
    Edit1->setFocus();
}

void TForm1::Button9Click()
{
    const std::optional<QString> path =
        m_dialogs.saveFileName(this, seekFileSetup(tr("Save your Seek file"), QDir::currentPath()));
    if (!path) {
        m_dialogs.information(this, tr("Save file was cancelled"));
        return;
    }
    // Throws when the file cannot be written, so the confirmation below appears only after a
    // successful save.
    saveSeekFile(*path);
    m_dialogs.information(this, tr("File save : ") + *path);
}

void TForm1::saveSeekFile(const QString& path)
{
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(ListBox1->count()));
    for (int i = 0; i < ListBox1->count(); ++i)
        entries.push_back(ListBox1->item(i)->text().toStdString());
    // The low-level error is replaced by one whose message names the path. The write itself takes
    // the path in the file system's encoding, the message takes it as UTF-8.
    try {
        vocabra::WriteFileAtomically(QFile::encodeName(path).toStdString(),
                                     vocabra::FormatSeekFile(entries));
    } catch (const vocabra::IoError&) {
        throw vocabra::FileError(vocabra::UnableToCreateMessage(path.toStdString()));
    }
}
