#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

class DialogService;
class QLineEdit;
class QListWidget;
class QWidget;

// The commands of a word list kept in Seek files: "Open list", "Add",
// "Remove selected", "Remove all" and "Save list", with their dialogs and
// messages. The Seek List page and the stop words window both edit their
// lists through it; it holds nothing but the controls it acts on.
class WordListEditor {
public:
    struct Controls {
        QListWidget* list;
        QLineEdit* entry;        // the word "Add" appends
        QLineEdit* pathDisplay;  // the path of the file last opened
    };

    WordListEditor(QWidget& window, DialogService& dialogs, Controls controls);

    // Asks for a Seek file to open, starting in `folder`; when cancelled,
    // says so and gives nothing.
    std::optional<QString> askOpenPath(const QString& folder) const;
    // Reads the file first, so one that cannot be read leaves the list alone;
    // then the list holds exactly its lines and the path is shown.
    void openFile(const QString& path);
    void add();
    void removeSelected();
    void removeAll();
    // Asks for a path titled `title`, writes the list and confirms it.
    void save(const QString& title) const;
    // Writes the list as a Seek file, atomically.
    void saveFile(const QString& path) const;

    std::vector<std::string> entries() const { return entriesOf(*m_controls.list); }
    static std::vector<std::string> entriesOf(const QListWidget& list);
    // Adds the entries the list lacks after its own, in their order: the
    // user's own words stay, and none is there twice in any letter case.
    void addMissingEntries(const std::vector<std::string>& words);

private:
    QWidget& m_window;
    DialogService& m_dialogs;
    Controls m_controls;
};
