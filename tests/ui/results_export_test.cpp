/*
 * Checks what leaves the result grid: the exact bytes saved as text or csv, the clipboard text,
 * and the dialogs shown on the way. Data-driven slots take their rows from the matching `_data`
 * slot. A typical test builds a fresh WindowFixture, fills the grid with list(), queues a file
 * answer in the scripted dialogs and then presses a button or triggers a menu action. The answer
 * has to be queued before the press, because a save dialog without one counts as cancelled.
 * Fixtures are not shared between tests, but the folder m_folder is, so tests that reuse a file
 * name remove the old file first.
 */
#include <QAction>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "file_helpers.h"
#include "window_fixture.h"

namespace {

// The grid after listing "b café b": the title row and two data rows.
const QByteArray kListingText("Word\t\tFrequency\t\tRank\r\nb\t\t2\t\t1\r\ncaf\xc3\xa9\t\t1\t\t2\r\n");
// The same three rows as the text form, with one semicolon between cells where that has two tabs
// and the clipboard form has one. Each row ends in CR LF, the last one included, and the é stays
// two UTF-8 bytes in all three.
const QByteArray kListingCsv("Word;Frequency;Rank\r\nb;2;1\r\ncaf\xc3\xa9;1;2\r\n");
const QByteArray kListingClipboard("Word\tFrequency\tRank\r\nb\t2\t1\r\ncaf\xc3\xa9\t1\t2\r\n");

// Fills the grid through the window itself, so the tests start from a real listing: "b" occurs
// twice and ranks first, "café" once and ranks second. A failing QCOMPARE returns from this helper
// only; the calling test carries on with the failure recorded.
void list(WindowFixture& f)
{
    f.setMemoText(QString::fromUtf8("b caf\xc3\xa9 b"));
    f.control<QPushButton>("Button5")->click();
    QCOMPARE(f.rows(), (QStringList{"b 2 1", QString::fromUtf8("caf\xc3\xa9 1 2")}));
}

// Any format other than "text" and "csv" falls through to the clipboard button, so a misspelt
// format name in a data row would press Button19 instead of failing here.
const char* buttonFor(const QString& format)
{
    if (format == QLatin1String("text"))
        return "Button4";
    if (format == QLatin1String("csv"))
        return "BitBtn1";
    return "Button19";
}

// Runs the export of `format` ("text", "csv" or "clipboard") by pressing its
// button or triggering `menuItem`, and returns what it produced.
QByteArray exportGrid(WindowFixture& f, const QString& format, const QString& path,
                      const char* menuItem = nullptr)
{
    const bool toFile = format != QLatin1String("clipboard");
    // A file export needs its path queued before the press, since the dialog takes the answer
    // during the click. A clipboard export has no dialog; there the clipboard is first given a
    // foreign text, so an export that copies nothing cannot pass on what an earlier row left
    // behind.
    if (toFile)
        f.dialogs.fileAnswers.push_back(path);
    else
        QGuiApplication::clipboard()->setText(QStringLiteral("earlier clipboard text"));
    if (menuItem)
        f.form1->findChild<QAction*>(QLatin1String(menuItem))->trigger();
    else
        f.control<QPushButton>(buttonFor(format))->click();
    if (!toFile)
        return QGuiApplication::clipboard()->text().toUtf8();
    // Read straight after the click, which relies on the save being finished by the time click()
    // or trigger() returns.
    return test_files::read(path);
}

}  // namespace

class ResultsExportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void exportedBytes_data();
    void exportedBytes();
    void saveDialogSetup_data();
    void saveDialogSetup();
    void cancelledSaveWritesNothing_data();
    void cancelledSaveWritesNothing();
    void saveReplacesAnExistingFile();
    void failedSaveKeepsTheEarlierFile_data();
    void failedSaveKeepsTheEarlierFile();
    void clearAllKeepsTheRowCount();
    void ctrlCCopiesTheSelectedCells_data();
    void ctrlCCopiesTheSelectedCells();
    void menuItemsDoWhatTheirButtonsDo_data();
    void menuItemsDoWhatTheirButtonsDo();

private:
    // Shared by all tests of the class and removed with its files when the test object is
    // destroyed. Files written for one data row are still there for the next.
    QTemporaryDir m_folder;
};

void ResultsExportTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void ResultsExportTest::exportedBytes_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("listing, text") << "listing" << "text" << kListingText;
    QTest::newRow("listing, csv") << "listing" << "csv" << kListingCsv;
    QTest::newRow("listing, clipboard") << "listing" << "clipboard" << kListingClipboard;

    // A cleared column keeps its place: its title and cells become empty, but the separators
    // around them stay. In the text form "Word", two tabs, nothing, two tabs, "Rank" gives four
    // tabs in a row; csv gives two semicolons and the clipboard two tabs.
    QTest::newRow("Clear col over Frequency, text")
        << "clear frequency" << "text"
        << QByteArray("Word\t\t\t\tRank\r\nb\t\t\t\t1\r\ncaf\xc3\xa9\t\t\t\t2\r\n");
    QTest::newRow("Clear col over Frequency, csv")
        << "clear frequency" << "csv" << QByteArray("Word;;Rank\r\nb;;1\r\ncaf\xc3\xa9;;2\r\n");
    QTest::newRow("Clear col over Frequency, clipboard")
        << "clear frequency" << "clipboard"
        << QByteArray("Word\t\tRank\r\nb\t\t1\r\ncaf\xc3\xa9\t\t2\r\n");

    // The untouched grid has 500 rows, title row included, each with three empty cells. Three
    // cells have two separators, hence four tabs as text, two semicolons as csv and two tabs on
    // the clipboard. Empty rows are exported like filled ones, not trimmed.
    QTest::newRow("start grid, text") << "start" << "text" << QByteArray("\t\t\t\t\r\n").repeated(500);
    QTest::newRow("start grid, csv") << "start" << "csv" << QByteArray(";;\r\n").repeated(500);
    QTest::newRow("start grid, clipboard") << "start" << "clipboard"
                                           << QByteArray("\t\t\r\n").repeated(500);

    // "Clear all" after a listing of two words keeps its three rows.
    QTest::newRow("Clear all, text") << "clear all" << "text" << QByteArray("\t\t\t\t\r\n").repeated(3);
    QTest::newRow("Clear all, csv") << "clear all" << "csv" << QByteArray(";;\r\n").repeated(3);
    QTest::newRow("Clear all, clipboard") << "clear all" << "clipboard"
                                          << QByteArray("\t\t\r\n").repeated(3);
}

void ResultsExportTest::exportedBytes()
{
    QFETCH(QString, before);
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    WindowFixture f;
    if (before != QLatin1String("start"))
        list(f);
    // No column is chosen here first, so the expected bytes also pin down that Button16 works on
    // Frequency right after a listing.
    if (before == QLatin1String("clear frequency"))
        f.control<QPushButton>("Button16")->click();
    if (before == QLatin1String("clear all"))
        f.control<QPushButton>("Button6")->click();
    // The format doubles as the extension, for example "results.csv". Several data rows share a
    // format and therefore a path, so the old file goes first; otherwise a save that wrote nothing
    // could pass on the bytes of the row before. A missing file only makes remove() return false,
    // which is ignored.
    const QString path = m_folder.filePath(QStringLiteral("results.") + format);
    QFile::remove(path);

    QCOMPARE(exportGrid(f, format, path), bytes);

    // Copying is silent: no message and no save dialog. Saving to a file ends in exactly one
    // message, which names the full path.
    if (format == QLatin1String("clipboard")) {
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasText());
        QVERIFY(f.dialogs.informations.isEmpty());
        QVERIFY(f.dialogs.saveRequests.empty());
    } else {
        QCOMPARE(f.dialogs.informations, QStringList{"File save : " + path});
    }
    QVERIFY(f.dialogs.errors.isEmpty());
}

void ResultsExportTest::saveDialogSetup_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("extension");
    QTest::newRow("Save as text") << "Button4" << "Text file" << "*.txt" << "txt";
    QTest::newRow("Save as csv (Excel)") << "BitBtn1" << "Excel csv" << "*.csv" << "csv";
}

void ResultsExportTest::saveDialogSetup()
{
    QFETCH(QString, button);
    QFETCH(QString, description);
    QFETCH(QString, pattern);
    QFETCH(QString, extension);
    WindowFixture f;
    // The dialog starts in the working directory of the moment, not of the start.
    const QString started = QDir::currentPath();
    // The working directory moves after the window was built, so a window that remembered its
    // start directory would be caught. No answer is queued, so the click only records the dialog's
    // setup and is then cancelled.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    f.form1->findChild<QPushButton*>(button)->click();
    // Asked of QDir rather than taken from elsewhere.path(), because the system may spell the same
    // folder differently, for instance when the temporary path runs through a symbolic link.
    const QString current = QDir::currentPath();
    // Put back before the checks: a failing QCOMPARE returns at once and would leave later tests
    // in a folder that is about to be deleted.
    QVERIFY(QDir::setCurrent(started));

    // Must come before front(), which is undefined on an empty vector; a failed comparison leaves
    // the test here.
    QCOMPARE(f.dialogs.saveRequests.size(), std::size_t{1});
    const DialogService::FileDialogSetup& setup = f.dialogs.saveRequests.front();
    QCOMPARE(setup.title, QStringLiteral("Save your Results file"));
    QCOMPARE(setup.directory, current);
    QCOMPARE(setup.filterDescription, description);
    QCOMPARE(setup.filterPattern, pattern);
    QCOMPARE(setup.defaultExtension, extension);
    QVERIFY(f.dialogs.openRequests.empty());
}

void ResultsExportTest::cancelledSaveWritesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Save as text") << "Button4";
    QTest::newRow("Save as csv (Excel)") << "BitBtn1";
}

void ResultsExportTest::cancelledSaveWritesNothing()
{
    QFETCH(QString, button);
    WindowFixture f;
    list(f);
    // The save dialog starts in the working directory, so a file written despite the cancel would
    // most likely turn up there. Comparing the listing before and after shows it.
    const QStringList before = test_files::entries(QDir::currentPath());

    f.form1->findChild<QPushButton*>(button)->click();  // no answer scripted: cancelled

    QCOMPARE(f.dialogs.informations, QStringList{"Save file was cancelled"});
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(test_files::entries(QDir::currentPath()), before);
}

void ResultsExportTest::saveReplacesAnExistingFile()
{
    WindowFixture f;
    list(f);
    const QString path = m_folder.filePath(QStringLiteral("replaced.csv"));
    // 33 bytes repeated 40 times make 1320, while the csv listing has 39. A save that overwrote
    // the start without cutting the file would leave the old tail and fail the comparison.
    QVERIFY(test_files::write(path, QByteArray("an earlier and much longer file\r\n").repeated(40)));

    QCOMPARE(exportGrid(f, QStringLiteral("csv"), path), kListingCsv);
    QCOMPARE(f.dialogs.informations, QStringList{"File save : " + path});
}

void ResultsExportTest::failedSaveKeepsTheEarlierFile_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("earlierFile");
    QTest::addColumn<bool>("sizeLimit");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<bool>("readOnlyFile");
    // Gives each format the same five failures. The expected messages are the system's own error
    // texts, so they depend on the platform and on an English locale. In the flags after the
    // message, the first says whether a file is there beforehand, and the others say how the write
    // is made to fail.
    for (const char* format : {"text", "csv"}) {
        const QString name = QStringLiteral("results.") + (qstrcmp(format, "text") == 0 ? "txt" : "csv");
        QTest::addRow("%s, missing folder", format)
            << format << "missing/" + name << "No such file or directory" << false << false << false << false;
        QTest::addRow("%s, a folder as target", format)
            << format << "taken" << "Is a directory" << false << false << false << false;
        QTest::addRow("%s, write fails part way", format)
            << format << name << "File too large" << true << true << false << false;
        // A file already there that the user may write is written in place.
        QTest::addRow("%s, new file in a read-only folder", format)
            << format << name << "Permission denied" << false << false << true << false;
        QTest::addRow("%s, read-only file", format)
            << format << name << "Permission denied" << true << false << false << true;
    }
}

void ResultsExportTest::failedSaveKeepsTheEarlierFile()
{
    QFETCH(QString, format);
    QFETCH(QString, target);
    QFETCH(QString, failure);
    QFETCH(bool, earlierFile);
    QFETCH(bool, sizeLimit);
    QFETCH(bool, readOnlyFolder);
    QFETCH(bool, readOnlyFile);
    if ((readOnlyFolder || readOnlyFile) && test_files::runningAsRoot())
        QSKIP("root writes into read-only folders and files; the unprivileged run covers it");
    // A folder of its own for each row rather than m_folder, as its permissions change and its
    // whole listing is compared.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("taken/inside")));
    const QString path = folder.filePath(target);
    const QByteArray earlier("earlier results\r\n");
    // The order of the setup matters: the earlier file has to be written before it or its folder
    // becomes read-only, and before the size limit applies, or the setup itself would fail.
    if (earlierFile)
        QVERIFY(test_files::write(path, earlier));
    if (readOnlyFile)
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Kept so that the folder can be made writable again; QTemporaryDir could not delete the
    // entries of a read-only folder.
    const auto writable = QFile::permissions(folder.path());
    // Read and execute remain, so the folder can still be listed and entered; only creating,
    // renaming and deleting entries in it is refused.
    if (readOnlyFolder)
        QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QStringList before = test_files::entries(folder.path());

    WindowFixture f;
    list(f);
    f.dialogs.fileAnswers.push_back(path);
    {
        // Room for a few bytes only: the start of the title line.
        std::optional<test_files::FileSizeLimit> limit;
        // With 8 bytes the text form gets as far as "Word", two tabs and "Fr", so the failure
        // comes after writing has begun. The optional lives in the inner block only, which ends
        // the limit right after the click.
        if (sizeLimit)
            limit.emplace(8);
        f.control<QPushButton>(buttonFor(format))->click();
    }
    // Listed first, then the permissions go back, and only then come the checks, since a failing
    // one returns at once. Equal listings also show that no partial or temporary file stayed
    // behind.
    const QStringList after = test_files::entries(folder.path());
    QFile::setPermissions(folder.path(), writable);

    QCOMPARE(f.dialogs.errors, QStringList{failure});
    QVERIFY(f.dialogs.informations.isEmpty());
    QCOMPARE(after, before);
    if (earlierFile)
        QCOMPARE(test_files::read(path), earlier);
    QCOMPARE(test_files::entries(folder.filePath(QStringLiteral("taken"))), QStringList{"inside"});
}

void ResultsExportTest::ctrlCCopiesTheSelectedCells_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QByteArray>("expected");
    // The grid of "b café b": b 2 1, café 1 2.
    QTest::newRow("all") << "all" << QByteArray("b\t2\t1\r\ncaf\xc3\xa9\t1\t2\r\n");
    QTest::newRow("two rows of two columns") << "rectangle" << QByteArray("2\t1\r\n1\t2\r\n");
    QTest::newRow("nothing selected: the current cell") << "current" << QByteArray("caf\xc3\xa9\r\n");
}

void ResultsExportTest::ctrlCCopiesTheSelectedCells()
{
    QFETCH(QString, selection);
    QFETCH(QByteArray, expected);
    WindowFixture f;
    list(f);
    auto* grid = f.control<QTableView>("StringGrid1");
    const QAbstractItemModel* model = grid->model();
    if (selection == QLatin1String("all")) {
        grid->selectAll();
    } else if (selection == QLatin1String("rectangle")) {
        // Model rows start at the first data row, the title not being one of them. From (0, 1) to
        // (1, 2) covers Frequency and Rank of both words: "2", "1" and then "1", "2".
        grid->selectionModel()->select(QItemSelection(model->index(0, 1), model->index(1, 2)),
                                       QItemSelectionModel::ClearAndSelect);
    } else {
        // The Clear flag makes (1, 0), the "café" cell, current while leaving the selection empty,
        // which is the case under test.
        grid->selectionModel()->setCurrentIndex(model->index(1, 0), QItemSelectionModel::Clear);
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier clipboard text"));
    grid->setFocus();
    QTest::keySequence(grid, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), expected);
}

void ResultsExportTest::clearAllKeepsTheRowCount()
{
    WindowFixture f;
    list(f);
    f.control<QPushButton>("Button6")->click();
    // Two words and the title row make three rows, now blank. Clearing a window that never listed
    // anything leaves it equal to a default grid instead.
    QVERIFY(f.form1->resultGrid() == vocabra::ResultGrid(3));

    WindowFixture start;
    start.control<QPushButton>("Button6")->click();
    QVERIFY(start.form1->resultGrid() == vocabra::ResultGrid());
    QVERIFY((f.dialogs.informations + start.dialogs.informations).isEmpty());
}

void ResultsExportTest::menuItemsDoWhatTheirButtonsDo_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("File > Save Results") << "MenuItem7" << "text" << kListingText;
    QTest::newRow("Results > Save as text") << "MenuItem16" << "text" << kListingText;
    QTest::newRow("Results > Save as csv (Excel)") << "MenuItem17" << "csv" << kListingCsv;
    QTest::newRow("Results > Copy to Clipboard") << "MenuItem19" << "clipboard" << kListingClipboard;
    // Clearing yields no bytes of its own, so this row looks at the clipboard afterwards: three
    // blank rows, as with the button.
    QTest::newRow("Results > Clear all, then Copy to Clip")
        << "MenuItem18" << "clipboard" << QByteArray("\t\t\r\n").repeated(3);
}

void ResultsExportTest::menuItemsDoWhatTheirButtonsDo()
{
    QFETCH(QString, item);
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    WindowFixture f;
    list(f);
    const QString path = m_folder.filePath("menu-" + item);
    QFile::remove(path);
    // The name needs a variable of its own, because exportGrid() gets a bare pointer into it that
    // must stay valid until the action has been found.
    const QByteArray name = item.toLatin1();

    QByteArray exported;
    // MenuItem18 only clears; the export after it goes through the clipboard button. The other
    // items are themselves the export and are handed to exportGrid().
    if (item == QLatin1String("MenuItem18")) {
        f.form1->findChild<QAction*>(QLatin1String(name))->trigger();
        exported = exportGrid(f, format, path);
    } else {
        exported = exportGrid(f, format, path, name.constData());
    }

    QCOMPARE(exported, bytes);
    // The default extension shows which of the two save commands ran, apart from the bytes it
    // wrote.
    if (format != QLatin1String("clipboard")) {
        QCOMPARE(f.dialogs.saveRequests.size(), std::size_t{1});
        QCOMPARE(f.dialogs.saveRequests.front().defaultExtension,
                 format == QLatin1String("text") ? QStringLiteral("txt") : QStringLiteral("csv"));
        QCOMPARE(f.dialogs.informations, QStringList{"File save : " + path});
    }
    QVERIFY(f.dialogs.errors.isEmpty());
}

QTEST_MAIN(ResultsExportTest)
#include "results_export_test.moc"
