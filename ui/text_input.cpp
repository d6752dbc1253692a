// "Open text", "Paste From Clipboard" and "Clear text", and files dropped on the memo.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <new>

#include "byte_order_mark.h"
#include "dialog_service.h"
#include "main_window.h"
#include "memo_edit.h"
#include "read_file.h"
#include "utf8.h"

void TForm1::Button13Click()
{
    const DialogService::FileDialogSetup setup{tr("Open your file"), executableFolder(),
                                               tr("Text file"), QStringLiteral("*.txt"),
                                               QStringLiteral("txt")};
    const std::optional<QString> path = m_dialogs.openFileName(this, setup);
    if (!path) {
        m_dialogs.information(this, tr("Open file was cancelled"));
        return;
    }
    openTextFile(*path);
}

void TForm1::openTextFile(const QString& path)
{
    // Read and check the whole file before touching the memo, so a file that
    // cannot be read or decoded never costs the user the text they have.
    QByteArray bytes = readWholeFile(path);
    if (!vocabra::IsValidUtf8(std::string_view(bytes.constData(), bytes.size()))) {
        m_dialogs.information(this, tr("invalid characters in text"));
        return;
    }
    const std::string_view all(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::string_view content = vocabra::WithoutByteOrderMark(all);
    // The characters are counted, in a pass over the text, only when its
    // bytes alone are more than the memo holds.
    if (!MemoEdit::holds(content.size()) && !MemoEdit::holds(vocabra::Utf16Length(content))) {
        m_dialogs.information(this, tr("text too long for the memo (at most about two billion characters)"));
        return;
    }
    // A file of a byte-order mark alone is an empty text, and said to be.
    const bool empty = content.empty();
    loadKeepingTheEarlierText(content, bytes);
    m_lastTextFilePath = path;
    // The memo gives these bytes back exactly, so "List!" can take them as
    // they are instead of reading the whole text out of the memo again. A
    // running listing still reads the text it was given, and takes this one
    // up from the memo, as it takes up any edit.
    if (!m_listingInProgress) {
        bytes.remove(0, static_cast<qsizetype>(all.size() - content.size()));
        m_memoText = std::move(bytes);
        m_memoChanged = false;
    }
    Edit2->setText(path);
    Edit2->show();
    if (empty)
        m_dialogs.information(this, tr("invalid characters in text"));
}

void TForm1::loadKeepingTheEarlierText(std::string_view content, QByteArray& bytes)
{
    // A load that runs out of memory part way would leave the start of the
    // file in the memo, which List! would then count as if it were the file.
    QByteArray earlier;
    if (m_memoChanged)
        Memo1->readUtf8Text(earlier);
    else
        earlier = m_memoText;  // shared, not copied
    try {
        Memo1->loadUtf8(content);
    } catch (const std::bad_alloc&) {
        bytes = QByteArray();
        Memo1->clear();
        try {
            Memo1->loadUtf8(std::string_view(earlier.constData(), static_cast<std::size_t>(earlier.size())));
        } catch (const std::bad_alloc&) {
            Memo1->clear();
        }
        throw;
    }
}

void TForm1::Memo1DropFile(const QString& path)
{
    openTextFile(path);
}

void TForm1::Button11Click()
{
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    if (!clipboard || !clipboard->hasText())
        return;
    // Replaces the selection, or goes in at the caret when nothing is selected.
    Memo1->insertText(clipboard->text());
}

void TForm1::Button2Click()
{
    Memo1->clear();
    Edit2->clear();
    showListingStatus(QString());
    Edit2->hide();
    Memo1->setFocus();
}
