/*
 * Saves a grid to a file the user names, or puts all or part of it on the clipboard. The two
 * savers differ only in the file type and writer they hand to save, which asks for the path,
 * writes and reports. The two copies format UTF-8 text with the same separator and convert it for
 * the clipboard.
 */
#include "results_exporter.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QObject>

#include "dialog_service.h"
#include "grid_export.h"

void ResultsExporter::save(const vocabra::ResultGrid& grid, const QString& filterDescription,
                           const QString& extension,
                           void (*writer)(const vocabra::ResultGrid&, const std::string&)) const
{
    const DialogService::FileDialogSetup setup{QObject::tr("Save your Results file"), QDir::currentPath(),
                                               filterDescription, QStringLiteral("*.") + extension,
                                               extension};
    const std::optional<QString> path = m_dialogs.saveFileName(m_parent, setup);
    if (!path) {
        m_dialogs.information(m_parent, QObject::tr("Save file was cancelled"));
        return;
    }
    // The writer gets the path in the file system's encoding. If it throws, the message below is
    // skipped, so a save is reported only after the writer has returned.
    writer(grid, QFile::encodeName(*path).toStdString());
    m_dialogs.information(m_parent, QObject::tr("File save : ") + *path);
}

void ResultsExporter::saveAsText(const vocabra::ResultGrid& grid) const
{
    save(grid, QObject::tr("Text file"), QStringLiteral("txt"), &vocabra::SaveGridText);
}

void ResultsExporter::saveAsCsv(const vocabra::ResultGrid& grid) const
{
    save(grid, QObject::tr("Excel csv"), QStringLiteral("csv"), &vocabra::SaveGridCsv);
}

void ResultsExporter::copyToClipboard(const vocabra::ResultGrid& grid) const
{
    const std::string text = vocabra::FormatGrid(grid, vocabra::kClipboardSeparator);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void ResultsExporter::copySelectedCells(const QItemSelectionModel& selection, const vocabra::ResultGrid& grid) const
{
    // The grids select one rectangle at most.
    QRect cells;
    // Columns are x and rows are y. Uniting with the empty starting rectangle gives the range
    // itself.
    for (const QItemSelectionRange& range : selection.selection())
        cells |= QRect(QPoint(range.left(), range.top()), QPoint(range.right(), range.bottom()));
    if (cells.isEmpty()) {
        // Without a current cell either, the clipboard keeps what it holds.
        const QModelIndex current = selection.currentIndex();
        if (!current.isValid())
            return;
        cells = QRect(current.column(), current.row(), 1, 1);
    }
    // The view's rows start below the grid's title row.
    const vocabra::CellRange range{static_cast<std::size_t>(cells.top()) + 1,
                                   static_cast<std::size_t>(cells.bottom()) + 2, cells.left(), cells.right() + 1};
    // The range's ends lie one past the last cell: view rows 0 to 2 become grid rows 1 up to 4,
    // and columns 0 to 1 become 0 up to 2.
    const std::string text = vocabra::FormatCells(grid, range, vocabra::kClipboardSeparator);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
