/*
 * Runs a command, turns whatever it throws into one message, and shows the box only after the
 * catch block is left.
 */
#include "command_guard.h"

#include <QCoreApplication>
#include <exception>
#include <new>

#include "dialog_service.h"

void runCommandGuarded(QWidget* window, DialogService& dialogs, const std::function<void()>& command)
{
    QString message;
    try {
        command();
        return;
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, whose handler would show what() instead.
        message = QCoreApplication::translate("TForm1", "Out of memory");
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QCoreApplication::translate("TForm1", "Unknown error");
    }
    if (dialogs.error(window, message) == DialogService::ErrorChoice::EndProgram)
        dialogs.endProgram();
}
