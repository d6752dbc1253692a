#pragma once

#include <functional>

class DialogService;
class QWidget;

// Runs a command of a window; an error escaping it goes to the error box,
// which lets the user go on or end the program. Nothing escapes into Qt.
void runCommandGuarded(QWidget* window, DialogService& dialogs, const std::function<void()>& command);
