#pragma once

#include <QWidget>

#include "stop_list_source.h"
#include "word_list_editor.h"

class DialogService;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The "Stop words" window: a word list edited as the Seek List is, a button
// that fills in the built-in English list, and the check box that makes
// "All words" listings leave the list's words out. Not modal; closing it
// only hides it, and the list and the box keep their state.
class StopWordsWindow : public QWidget, public StopListSource {
    Q_OBJECT

public:
    explicit StopWordsWindow(DialogService& dialogs, QWidget* parent = nullptr);
    ~StopWordsWindow() override;

    bool leaveOutStopWords() const override;
    std::vector<std::string> stopList() const override;
    std::uint64_t stopListRevision() const override { return m_stopListRevision; }

    void AddButtonClick();
    void RemoveSelectedButtonClick();
    void RemoveAllButtonClick();
    void OpenListButtonClick();
    void SaveListButtonClick();
    void EnglishListButtonClick();
    // The dialog-free halves of "Open list" and "Save list".
    void openListFile(const QString& path);
    void saveListFile(const QString& path);

private:
    template <typename Sender, typename Signal>
    void bind(Sender* sender, Signal signal, void (StopWordsWindow::*handler)());
    WordListEditor editor();

    DialogService& m_dialogs;
    std::uint64_t m_stopListRevision = 0;
    QLineEdit* WordEdit = nullptr;
    QPushButton* AddButton = nullptr;
    QListWidget* StopList = nullptr;
    QPushButton* RemoveSelectedButton = nullptr;
    QPushButton* RemoveAllButton = nullptr;
    QPushButton* OpenListButton = nullptr;
    QLineEdit* PathEdit = nullptr;
    QPushButton* SaveListButton = nullptr;
    QPushButton* EnglishListButton = nullptr;
    QCheckBox* LeaveOutCheckBox = nullptr;
};
