#pragma once

#include <QObject>

class QWidget;

// Keys a keyboard user expects everywhere, which Qt gives dialogs only:
// Enter presses the push button that has the focus, and Escape closes a
// secondary window (never the main one).
class KeyboardConventions : public QObject {
    Q_OBJECT

public:
    // Watches the whole application while it exists.
    explicit KeyboardConventions(QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_mainWindow;
};
