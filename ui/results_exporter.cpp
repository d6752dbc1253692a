#include "results_exporter.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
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
