#pragma once

#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string_view>

#include "main_window.h"
#include "result_grid.h"
#include "scripted_dialogs.h"
#include "secondary/about_window.h"
#include "secondary/help_window.h"

// One cell of a grid as text.
inline QString cellText(const vocabra::ResultGrid& grid, int column, std::size_t row)
{
    const std::string_view cell = grid.Cell(column, row);
    return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
}

// Acts after a number of event-loop turns, as a user acting while "List!" runs.
inline void afterTurns(QObject* context, int turns, std::function<void()> action)
{
    auto* timer = new QTimer(context);
    auto count = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, context, [=] {
        if (++*count == turns) {
            timer->stop();
            action();
        }
    });
    timer->start(0);
}

// A main window with its Help and About windows, driven through the
// controls as a user would, with every dialog answered by a script.
struct WindowFixture {
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form1 = std::make_unique<TForm1>(dialogs);
    std::unique_ptr<TForm2> form2 = std::make_unique<TForm2>(dialogs);
    std::unique_ptr<TForm4> form4 = std::make_unique<TForm4>();

    WindowFixture()
    {
        form1->setSecondaryWindows(form2.get(), form4.get());
        form1->show();
    }

    template <typename T>
    T* control(const char* name) const
    {
        T* widget = form1->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control named %s", name);
        return widget;
    }

    void setMemoText(const QString& text) { control<QPlainTextEdit>("Memo1")->setPlainText(text); }

    // Data rows as "word count rank" lines, for compact comparisons.
    QStringList rows() const
    {
        QStringList lines;
        const vocabra::ResultGrid& grid = form1->resultGrid();
        for (std::size_t r = 1; r < grid.RowCount(); ++r) {
            const auto& row = grid.RowAt(r);
            lines << QString::fromStdString(row[0] + ' ' + row[1] + ' ' + row[2]);
        }
        return lines;
    }
};
