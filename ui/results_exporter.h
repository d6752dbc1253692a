#pragma once

#include <QString>
#include <string>

#include "result_grid.h"

class DialogService;
class QItemSelectionModel;
class QWidget;

// The three exports of a result grid, for every grid of the program: asks
// for the path through the dialog service, writes with the engine's
// writers and reports the outcome in the plain message box.
class ResultsExporter {
public:
    ResultsExporter(DialogService& dialogs, QWidget* parent)
        : m_dialogs(dialogs)
        , m_parent(parent)
    {
    }

    void saveAsText(const vocabra::ResultGrid& grid) const;
    void saveAsCsv(const vocabra::ResultGrid& grid) const;
    void copyToClipboard(const vocabra::ResultGrid& grid) const;
    // Ctrl+C in a grid's view: the selected cells as "Copy to Clip" puts
    // the rows, or the current cell where none is selected.
    void copySelectedCells(const QItemSelectionModel& selection, const vocabra::ResultGrid& grid) const;

private:
    void save(const vocabra::ResultGrid& grid, const QString& filterDescription, const QString& extension,
              void (*writer)(const vocabra::ResultGrid&, const std::string&)) const;

    DialogService& m_dialogs;
    QWidget* m_parent;
};
