#include "secondary_window.h"

#include <QGuiApplication>
#include <QScreen>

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
        const QRect desktop = screen->availableGeometry();
        window->move(desktop.center() - QPoint(clientSize.width() / 2, clientSize.height() / 2));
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
    widget->adjustSize();
    return widget;
}

} // namespace SecondaryWindow
