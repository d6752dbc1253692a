// The Seek List page: "Open list", "Add", "Remove selected", "Remove all", "Save list".
#include "main_window.h"
#include "word_list_editor.h"

void TForm1::Button1Click()
{
    if (const std::optional<QString> path =
            WordListEditor(*this, m_dialogs, {ListBox1, Edit1, Edit3}).askOpenPath(executableFolder()))
        openSeekFile(*path);
}

void TForm1::openSeekFile(const QString& path)
{
    // The file is read before the list is emptied: a file that cannot be
    // read leaves the user's list alone.
    WordListEditor(*this, m_dialogs, {ListBox1, Edit1, Edit3}).openFile(path);
    m_lastSeekFilePath = path;
}

void TForm1::Button3Click()
{
    WordListEditor(*this, m_dialogs, {ListBox1, Edit1, Edit3}).add();
}

void TForm1::Button8Click()
{
    WordListEditor(*this, m_dialogs, {ListBox1, Edit1, Edit3}).removeSelected();
}

void TForm1::Button10Click()
{
    WordListEditor(*this, m_dialogs, {ListBox1, Edit1, Edit3}).removeAll();
}

void TForm1::Button9Click()
{
    WordListEditor(*this, m_dialogs, {ListBox1, Edit1, Edit3}).save(tr("Save your Seek file"));
}

void TForm1::saveSeekFile(const QString& path)
{
    WordListEditor(*this, m_dialogs, {ListBox1, Edit1, Edit3}).saveFile(path);
}
