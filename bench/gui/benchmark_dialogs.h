#pragma once

// What the window benchmarks share: dialogs that answer at once, and the
// median of a few timings.

#include <QString>
#include <QTextStream>

#include <algorithm>
#include <optional>
#include <vector>

#include "dialog_service.h"

// Opens nothing, saves to `savePath` when one is set, reports errors on
// standard error and goes on.
class BenchmarkDialogs : public DialogService {
public:
    std::optional<QString> savePath;
    std::optional<QString> openFileName(QWidget*, const FileDialogSetup&) override { return {}; }
    std::optional<QString> saveFileName(QWidget*, const FileDialogSetup&) override { return savePath; }
    void information(QWidget*, const QString&) override {}
    void warning(QWidget*, const QString&) override {}
    ErrorChoice error(QWidget*, const QString& message) override
    {
        QTextStream(stderr) << "error: " << message << '\n';
        return ErrorChoice::GoOn;
    }
    void endProgram() override {}
    void openUrl(const QUrl&) override {}
};

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
