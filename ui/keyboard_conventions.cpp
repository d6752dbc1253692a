/*
 * Looks at key presses before the application's widgets get them and acts on plain Return, Enter
 * and Escape in ordinary windows. Returning true swallows the key; false lets it go its usual way.
 */
#include "keyboard_conventions.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

KeyboardConventions::KeyboardConventions(QWidget* mainWindow)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
{
    qApp->installEventFilter(this);
}

bool KeyboardConventions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the numeric keypad carries KeypadModifier; unless that is masked out, the key would
    // count as modified and be passed over.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* window = widget->window();
    // Dialogs and message boxes have these keys already; popups keep theirs.
    if (qobject_cast<QDialog*>(window) || window->windowType() != Qt::Window)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(widget); button && button->hasFocus() && button->isEnabled()) {
            button->click();
            return true;
        }
        return false;
    case Qt::Key_Escape:
        // Closing the main window ends the program, which a stray Escape must not do.
        if (window == m_mainWindow)
            return false;
        window->close();
        return true;
    default:
        return false;
    }
}
