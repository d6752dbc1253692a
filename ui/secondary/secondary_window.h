#pragma once

#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QWidget>

// What the Help and About windows share: a white, fixed-size top-level
// window, centred when first shown; closing it only hides it.
namespace SecondaryWindow {

void setUp(QWidget* window, const char* name, const QString& caption, const QSize& clientSize);
QLabel* label(QWidget* parent, const char* name, const QString& caption, const QPoint& at,
              const QFont& font);

} // namespace SecondaryWindow
