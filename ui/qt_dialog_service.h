/*
 * Puts the program's questions and messages to the user in modal boxes, each call returning only
 * once its box is closed.
 */
#pragma once

#include "dialog_service.h"

// The real dialogs: QFileDialog, QMessageBox and QDesktopServices.
class QtDialogService : public DialogService {
public:
    std::optional<QString> openFileName(QWidget* parent, const FileDialogSetup& setup) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileDialogSetup& setup) override;
    void information(QWidget* parent, const QString& text) override;
    void warning(QWidget* parent, const QString& text) override;
    // Closing the box with Escape gives GoOn, as its default button does.
    ErrorChoice error(QWidget* parent, const QString& message) override;
    void endProgram() override;
    void openUrl(const QUrl& url) override;
};
