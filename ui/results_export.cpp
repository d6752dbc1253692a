// "Save as text", "Save as csv (Excel)", "Copy to Clip" and "Clear all".
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "dialog_service.h"
#include "grid_export.h"
#include "main_window.h"
#include "result_grid_model.h"

void TForm1::saveResults(const QString& filterDescription, const QString& extension,
                         void (*writer)(const vocabra::ResultGrid&, const std::string&))
{
    const DialogService::FileDialogSetup setup{tr("Save your Results file"), QDir::currentPath(),
                                               filterDescription, QStringLiteral("*.") + extension,
                                               extension};
    const std::optional<QString> path = m_dialogs.saveFileName(this, setup);
    if (!path) {
        m_dialogs.information(this, tr("Save file was cancelled"));
        return;
    }
    writer(resultGrid(), QFile::encodeName(*path).toStdString());
    m_dialogs.information(this, tr("File save : ") + *path);
}

void TForm1::Button4Click()
{
    saveResults(tr("Text file"), QStringLiteral("txt"), &vocabra::SaveGridText);
}

void TForm1::BitBtn1Click()
{
    saveResults(tr("Excel csv"), QStringLiteral("csv"), &vocabra::SaveGridCsv);
}

void TForm1::Button19Click()
{
    const std::string text = vocabra::FormatGrid(resultGrid(), vocabra::kClipboardSeparator);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TForm1::Button6Click()
{
    m_gridModel->edit([](vocabra::ResultGrid& grid) { grid.ClearAll(); });
}
