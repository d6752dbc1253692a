#pragma once

#include <initializer_list>

class QLabel;
class QWidget;

// A window's notice that what it shows no longer follows the memo. A screen
// reader user does not see the label appear: the widgets where the focus
// is on coming back to the window say it as their description too, and it
// is raised as an alert for the screen readers that present one (Qt's
// bridge to Linux ones passes no alert on).
void showOutOfDateNotice(QLabel* notice, std::initializer_list<QWidget*> sayingIt);
void hideOutOfDateNotice(QLabel* notice, std::initializer_list<QWidget*> sayingIt);
