#pragma once

#include <QLatin1String>

#include <utility>

// A new widget that carries its control name as its object name, as every
// control of the program does.
template <typename Widget, typename... Args>
Widget* named(const char* name, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(QLatin1String(name));
    return widget;
}
