// One smoke test of the real dialogs: a timer answers them as a user would.
#include <QAccessible>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "qt_dialog_service.h"

namespace {

// Runs `answer` on the modal dialog of type T once it is open.
template <typename T>
void whenShown(std::function<void(T*)> answer)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start(10);
}

// Types a name into the dialog's file name box, as a user does. selectFile()
// leaves the box alone once it has the focus, which it gets at some point
// after the dialog shows.
void typeFileName(QFileDialog* dialog, const QString& name)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit) {
        dialog->reject();
        QFAIL("the dialog has no file name box");
    }
    edit->setText(name);
}

// What a screen reader calls the box's icon, the one thing that tells an
// information, a warning and an error apart.
QString iconName(QMessageBox* box)
{
    auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    QAccessibleInterface* face = icon ? QAccessible::queryAccessibleInterface(icon) : nullptr;
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class QtDialogServiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fileDialogsApplyTheProgramsExtensionRuleAndKeepTheWorkingFolder();
    void fileDialogsKeepNothingBetweenUses();
    void messageBoxesAndTheErrorBoxAnswer();

private:
    // Stands in for the user's configuration folder.
    QTemporaryDir m_configFolder;
};

void QtDialogServiceTest::initTestCase()
{
    QVERIFY(m_configFolder.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configFolder.path()));
}

void QtDialogServiceTest::fileDialogsApplyTheProgramsExtensionRuleAndKeepTheWorkingFolder()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString workingFolder = QDir::currentPath();
    QtDialogService dialogs;
    const DialogService::FileDialogSetup setup{QStringLiteral("Save your Results file"), folder.path(),
                                               QStringLiteral("Excel csv"), QStringLiteral("*.csv"),
                                               QStringLiteral("csv")};

    QString title;
    QStringList filters;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        typeFileName(dialog, QStringLiteral("results"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QCOMPARE(dialogs.saveFileName(nullptr, setup), std::optional<QString>(folder.filePath("results.csv")));
    QCOMPARE(title, setup.title);
    QCOMPARE(filters, QStringList{"Excel csv (*.csv)"});
    QCOMPARE(QDir::currentPath(), workingFolder);

    whenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    QCOMPARE(dialogs.openFileName(nullptr, setup), std::nullopt);
}

void QtDialogServiceTest::fileDialogsKeepNothingBetweenUses()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    QtDialogService dialogs;
    const auto setup = [](const QString& folder) {
        return DialogService::FileDialogSetup{QStringLiteral("Open your file"), folder, QStringLiteral("Text file"),
                                              QStringLiteral("*.txt"), QStringLiteral("txt")};
    };

    // A user who opens a file in one folder...
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        typeFileName(dialog, QStringLiteral("notes"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QCOMPARE(dialogs.openFileName(nullptr, setup(first.path())), std::optional<QString>(first.filePath("notes.txt")));

    // ...finds no trace of it in the next dialog, nor in a settings file.
    QStringList history;
    QString directory;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        history = dialog->history();
        directory = dialog->directory().absolutePath();
        dialog->reject();
    });
    QCOMPARE(dialogs.openFileName(nullptr, setup(second.path())), std::nullopt);
    QCOMPARE(directory, QDir(second.path()).absolutePath());
    for (const QString& folder : history)
        QVERIFY2(!folder.startsWith(first.path()), qPrintable(folder));
    QCOMPARE(QDir(m_configFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void QtDialogServiceTest::messageBoxesAndTheErrorBoxAnswer()
{
    QtDialogService dialogs;
    QString shown;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString spokenIcon;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        caption = box->windowTitle();
        icon = box->icon();
        spokenIcon = iconName(box);
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.information(nullptr, QStringLiteral("File save : /tmp/x.txt"));
    QCOMPARE(shown, QStringLiteral("File save : /tmp/x.txt"));
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(caption, QStringLiteral("Vocabra"));
    QCOMPARE(spokenIcon, QStringLiteral("Information"));

    whenShown<QMessageBox>([&](QMessageBox* box) {
        icon = box->icon();
        spokenIcon = iconName(box);
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.warning(nullptr, QStringLiteral("Please select"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(spokenIcon, QStringLiteral("Warning"));

    // The error box offers to go on (its default) or to end the program.
    whenShown<QMessageBox>([&](QMessageBox* box) {
        spokenIcon = iconName(box);
        box->defaultButton()->click();
    });
    QCOMPARE(dialogs.error(nullptr, QStringLiteral("Disk Full")), DialogService::ErrorChoice::GoOn);
    QCOMPARE(spokenIcon, QStringLiteral("Error"));
    whenShown<QMessageBox>([](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons()) {
            if (button != box->defaultButton())
                button->click();
        }
    });
    QCOMPARE(dialogs.error(nullptr, QStringLiteral("Disk Full")), DialogService::ErrorChoice::EndProgram);
}

QTEST_MAIN(QtDialogServiceTest)
#include "qt_dialog_service_test.moc"
