#pragma once

#include <QMainWindow>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "result_grid.h"

class ConcordanceWindow;
class DialogService;
class LastListing;
class MemoEdit;
class NGramWindow;
class ResultGridModel;
class StatisticsWindow;
class StopListSource;
class StopWordsWindow;
class TForm2;
class TForm4;
class WindowAnalysisSource;
class WindowListingHost;

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

// The main window. Its controls hold the program's state; each command is
// a handler named after the control and event that trigger it, and every
// handler runs inside one guard that hands an escaping error to the error box.
//
// The handlers live beside their subject: text_input.cpp, seek_list_editor.cpp,
// preferences_page.cpp, results_export.cpp, listing_commands.cpp,
// analysis_commands.cpp.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 791;
    static constexpr int kClientHeight = 566;

    explicit TForm1(DialogService& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    // The About and Help windows are created after the main window.
    void setSecondaryWindows(TForm2* about, TForm4* help);

    const vocabra::ResultGrid& resultGrid() const;
    const QString& lastTextFilePath() const { return m_lastTextFilePath; }
    const QString& lastSeekFilePath() const { return m_lastSeekFilePath; }
    bool terminationRequested() const { return m_terminationRequested; }
    bool listingInProgress() const { return m_listingInProgress; }

    // How long "List!" works between two turns of the event loop; zero
    // lets events in after every word.
    void setListingSlice(std::chrono::nanoseconds slice) { m_listingSlice = slice; }

    // Runs a command; an error escaping it goes to the error box.
    void runGuarded(const std::function<void()>& command);

    // Text input
    void Button13Click();  // Open text
    void Button11Click();  // Paste From Clipboard
    void Button2Click();   // Clear text
    // Opens a text file into the memo; the dialog-free half of "Open text".
    void openTextFile(const QString& path);
    // A file dropped on the memo opens as "Open text" opens it.
    void Memo1DropFile(const QString& path);

    // Seek List
    void Button1Click();   // Open list
    void Button3Click();   // Add
    void Button8Click();   // Remove selected
    void Button10Click();  // Remove all
    void Button9Click();   // Save list
    void openSeekFile(const QString& path);
    void saveSeekFile(const QString& path);

    // Listing, sorting and clearing columns
    void Button5Click();   // List!
    void Button7Click();   // Cancel
    void Button12Click();  // Sort (a - z)
    void Button15Click();  // Sort ^ over Frequency
    void Button16Click();  // Clear col over Frequency
    void Button17Click();  // Sort ^ over Rank
    void Button18Click();  // Clear col over Rank

    // Results
    void Button4Click();   // Save as text
    void BitBtn1Click();   // Save as csv (Excel)
    void Button19Click();  // Copy to Clip
    void Button6Click();   // Clear all

    // Preferences
    void CheckBox2Click();
    void ComboBox1Select();
    void ComboBox2Select();
    void ComboBox3Select();

    // Menu commands of their own
    void MenuItem11Click();  // File > Exit
    void MenuItem4Click();   // Help > Help
    void MenuItem8Click();   // Help > About
    void MenuStopWordsClick();   // Analysis > Stop words…
    void MenuStatisticsClick();  // Analysis > Statistics…

    // Analysis windows
    void MenuConcordanceClick();  // Analysis > Concordance…
    void MenuNGramsClick();       // Analysis > N-grams…
    void StringGrid1DblClick();   // also Enter: the concordance of the current row's word
    void StringGrid1Copy();       // Ctrl+C: the selected cells to the clipboard

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class WindowAnalysisSource;
    friend class WindowListingHost;

    void createTextArea(QWidget* client);
    void createProgressStrip(QWidget* client);
    void createPages(QWidget* client);
    void createPreferencesPage(QWidget* page);
    void createSeekListPage(QWidget* page);
    void createResultsPage(QWidget* page);
    void createMenus();
    void connectHandlers();
    // Puts an opened file's text in the memo. Out of memory part way, it
    // gives the memo its earlier text back (or none), frees `bytes` and
    // throws on.
    void loadKeepingTheEarlierText(std::string_view content, QByteArray& bytes);
    // Where the window fixes a text colour, the background that goes with
    // it is fixed too if the desktop's would leave the text unreadable.
    void fixColours();

    // Wires a signal to a handler through the guard.
    template <typename Sender, typename Signal>
    void bind(Sender* sender, Signal signal, void (TForm1::*handler)());

    // The count under the grid. A screen reader hears it with the grid as
    // well: the label is no stop of the keyboard, and Qt here has no way to
    // announce the end of a listing.
    void showListingStatus(const QString& status);
    void requestTermination();
    void showSecondaryWindow(QWidget* window);
    ConcordanceWindow& concordanceWindow();
    void applyExactLength();
    void sortGridNumeric(int column);
    void clearGridColumn(int column);
    QString executableFolder() const;

    DialogService& m_dialogs;
    TForm2* m_about = nullptr;
    TForm4* m_help = nullptr;
    ResultGridModel* m_gridModel = nullptr;
    // The analysis windows are made when first asked for.
    LastListing* m_lastListing = nullptr;
    StopWordsWindow* m_stopWordsWindow = nullptr;
    const StopListSource* m_stopListSource = nullptr;
    StatisticsWindow* m_statisticsWindow = nullptr;
    std::unique_ptr<WindowAnalysisSource> m_analysisSource;
    ConcordanceWindow* m_concordanceWindow = nullptr;
    NGramWindow* m_ngramWindow = nullptr;

    QString m_lastTextFilePath;
    QString m_lastSeekFilePath;
    bool m_cancelRequested = false;
    bool m_terminationRequested = false;
    bool m_listingInProgress = false;
    // The memo's text as UTF-8, read again only after an edit.
    QByteArray m_memoText;
    bool m_memoChanged = true;
    int m_progressPosition = 0;
    std::chrono::nanoseconds m_listingSlice = std::chrono::milliseconds(15);

    // Text area
    QPushButton* Button11 = nullptr;
    QPushButton* Button13 = nullptr;
    QLineEdit* Edit2 = nullptr;
    MemoEdit* Memo1 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button2 = nullptr;
    // Progress strip
    QPushButton* Button7 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    // Pages
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    // Preferences
    QLabel* Label6 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QLabel* Label8 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    // Seek List
    QPushButton* Button1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button3 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button9 = nullptr;
    // Action/Results
    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button12 = nullptr;
    QPushButton* Button15 = nullptr;
    QPushButton* Button16 = nullptr;
    QPushButton* Button17 = nullptr;
    QPushButton* Button18 = nullptr;
    QTableView* StringGrid1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Button19 = nullptr;
    QPushButton* Button6 = nullptr;
    // Menu
    QMenuBar* MainMenu1 = nullptr;
    QMenu* MenuItem1 = nullptr;
    QAction* MenuItem14 = nullptr;
    QAction* MenuItem15 = nullptr;
    QAction* MenuItem7 = nullptr;
    QAction* MenuItem11 = nullptr;
    QMenu* MenuItem5 = nullptr;
    QAction* MenuItem9 = nullptr;
    QAction* MenuItem10 = nullptr;
    QAction* MenuItem12 = nullptr;
    QAction* MenuItem13 = nullptr;
    QMenu* MenuItem3 = nullptr;
    QAction* MenuItem16 = nullptr;
    QAction* MenuItem17 = nullptr;
    QAction* MenuItem19 = nullptr;
    QAction* MenuItem18 = nullptr;
    QMenu* MenuAnalysis = nullptr;
    QAction* MenuStopWords = nullptr;
    QAction* MenuStatistics = nullptr;
    QAction* MenuConcordance = nullptr;
    QAction* MenuNGrams = nullptr;
    QMenu* MenuItem2 = nullptr;
    QAction* MenuItem4 = nullptr;
    QAction* MenuItem8 = nullptr;
};
