#include <QApplication>
#include <QIcon>
#include <QScreen>

#include "allocation.h"
#include "command_line.h"
#include "main_window.h"
#include "qt_dialog_service.h"
#include "secondary/about_window.h"
#include "secondary/help_window.h"
#include "ui_resources.h"
#include "window_placement.h"

int main(int argc, char* argv[])
{
    // Answered before Qt starts, so that they need no display.
    if (const std::optional<int> status = answerInformationOptions(argc, argv))
        return *status;
    vocabra::ReturnLargeBlocksWhenFreed();
    QApplication application(argc, argv);
    initUiResources();
    application.setWindowIcon(QIcon(QStringLiteral(":/pictures/vocabra.png")));
    // Lets the desktop match the windows with the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(VOCABRA_APP_ID));
    // Exit and the main window's close box end the program; the Help and
    // About windows never keep it alive.
    application.setQuitOnLastWindowClosed(false);

    QtDialogService dialogs;
    TForm1 Form1(dialogs);
    TForm2 Form2(dialogs);
    TForm4 Form4;
    Form1.setSecondaryWindows(&Form2, &Form4);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        Form1.move(centredPlace(screen->availableGeometry(), Form1.size()));
    Form1.show();
    return application.exec();
}
