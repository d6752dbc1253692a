#include "qt_dialog_service.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>

#include "application_info.h"
#include "default_extension.h"

namespace {

// Qt's file dialog keeps its history of folders, its sidebar and its
// columns in the user's "QtProject" settings, and every new dialog starts
// from them. The program keeps nothing between uses or runs, so the
// dialogs get a settings folder of the process's own, emptied after each.
class ForgetfulFileDialogSettings {
public:
    ForgetfulFileDialogSettings()
    {
        if (!folder().isValid())
            return;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder().path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder().path());
    }
    ~ForgetfulFileDialogSettings()
    {
        if (folder().isValid())
            QSettings(QSettings::UserScope, QStringLiteral("QtProject")).clear();
    }
    ForgetfulFileDialogSettings(const ForgetfulFileDialogSettings&) = delete;
    ForgetfulFileDialogSettings& operator=(const ForgetfulFileDialogSettings&) = delete;

private:
    static QTemporaryDir& folder()
    {
        static QTemporaryDir settingsFolder;
        return settingsFolder;
    }
};

// A fresh dialog for every use, so nothing carries over between commands.
std::optional<QString> runFileDialog(QWidget* parent, const DialogService::FileDialogSetup& setup,
                                     QFileDialog::AcceptMode mode)
{
    const ForgetfulFileDialogSettings settings;  // outlives the dialog, which saves on closing
    QFileDialog dialog(parent, setup.title, setup.directory,
                       setup.filterDescription + QStringLiteral(" (") + setup.filterPattern +
                           QLatin1Char(')'));
    // A desktop's own dialog may insist that an opened file exists, and
    // keeps its own memory of folders.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setSizeGripEnabled(true);
    // The program's own extension rule is applied below; Qt's differs.
    dialog.setDefaultSuffix(QString());
    if (mode == QFileDialog::AcceptSave)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);

    const QString workingDirectory = QDir::currentPath();
    const int result = dialog.exec();
    QDir::setCurrent(workingDirectory);
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return applyDefaultExtension(dialog.selectedFiles().constFirst(), setup.defaultExtension);
}

// Information, warnings and errors all come as alerts titled with the
// program's name; a screen reader tells them apart by their icon's name.
void nameIcon(QMessageBox& box)
{
    auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    if (!icon)
        return;
    switch (box.icon()) {
    case QMessageBox::Information:
        icon->setAccessibleName(QObject::tr("Information"));
        break;
    case QMessageBox::Warning:
        icon->setAccessibleName(QObject::tr("Warning"));
        break;
    case QMessageBox::Critical:
        icon->setAccessibleName(QObject::tr("Error"));
        break;
    case QMessageBox::Question:
    case QMessageBox::NoIcon:
        break;
    }
}

void showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, ApplicationInfo::kTitle, text, QMessageBox::Ok, parent);
    nameIcon(box);
    box.exec();
}

} // namespace

std::optional<QString> QtDialogService::openFileName(QWidget* parent, const FileDialogSetup& setup)
{
    return runFileDialog(parent, setup, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogService::saveFileName(QWidget* parent, const FileDialogSetup& setup)
{
    return runFileDialog(parent, setup, QFileDialog::AcceptSave);
}

void QtDialogService::information(QWidget* parent, const QString& text)
{
    showMessage(parent, QMessageBox::Information, text);
}

void QtDialogService::warning(QWidget* parent, const QString& text)
{
    showMessage(parent, QMessageBox::Warning, text);
}

DialogService::ErrorChoice QtDialogService::error(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationInfo::kTitle, message,
                    QMessageBox::NoButton, parent);
    QPushButton* goOn = box.addButton(QObject::tr("Go on"), QMessageBox::AcceptRole);
    box.addButton(QObject::tr("End the program"), QMessageBox::DestructiveRole);
    box.setDefaultButton(goOn);
    box.setEscapeButton(goOn);
    nameIcon(box);
    box.exec();
    return box.clickedButton() == goOn ? ErrorChoice::GoOn : ErrorChoice::EndProgram;
}

void QtDialogService::endProgram()
{
    std::exit(EXIT_FAILURE);
}

void QtDialogService::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}
