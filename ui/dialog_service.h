#pragma once

#include <QString>
#include <QUrl>
#include <optional>

class QWidget;

// Everything modal the main window asks of the user, and opening a web
// address, behind one interface, so tests can script the answers.
class DialogService {
public:
    virtual ~DialogService() = default;

    struct FileDialogSetup {
        QString title;
        QString directory;
        QString filterDescription;  // "Text file"
        QString filterPattern;      // "*.txt"
        QString defaultExtension;   // "txt", without the dot
    };

    // The chosen path as the dialog returned it, or nothing when cancelled.
    virtual std::optional<QString> openFileName(QWidget* parent, const FileDialogSetup& setup) = 0;
    virtual std::optional<QString> saveFileName(QWidget* parent, const FileDialogSetup& setup) = 0;

    // Modal boxes with one OK button, captioned with the application's title.
    virtual void information(QWidget* parent, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& text) = 0;

    enum class ErrorChoice { GoOn, EndProgram };
    // The box for an error that escaped a command.
    virtual ErrorChoice error(QWidget* parent, const QString& message) = 0;
    // Ends the program at once, as the error box's second choice does.
    virtual void endProgram() = 0;

    // Hands the address to the desktop's browser without waiting.
    virtual void openUrl(const QUrl& url) = 0;
};
