/*
 * Gives secondary windows a common look: one function sets up the window's flags, size, palette
 * and position, the other makes a caption label inside it. Call the set-up before the window is
 * shown, because changing the flags of a visible widget hides it.
 */
#include "secondary_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "window_placement.h"

namespace SecondaryWindow {

void setUp(QWidget* window, const char* name, const QString& caption, const QSize& clientSize)
{
    window->setObjectName(QLatin1String(name));
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(clientSize);
    window->setAutoFillBackground(true);
    // Black text goes with the fixed white, whatever the desktop's colours.
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    window->setPalette(white);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the client size, without the title bar and frame, in the part of the screen that
        // taskbars leave free.
        window->move(centredPlace(screen->availableGeometry(), clientSize));
    }
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QPoint& at,
              const QFont& font)
{
    auto* widget = new QLabel(caption, parent);
    widget->setObjectName(QLatin1String(name));
    widget->setFont(font);
    QPalette black = widget->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(black);
    widget->move(at);
    // Comes after the font is set, since the size that fits the caption depends on it. The parent
    // owns the label.
    widget->adjustSize();
    return widget;
}

} // namespace SecondaryWindow
