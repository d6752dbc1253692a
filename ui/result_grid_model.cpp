/*
 * Presents a result grid to Qt's views without its title row, so view row r is grid row r + 1.
 * Changes come in as callbacks run on m_grid: edit wraps them in a full model reset, while
 * editCells reports changed cells and falls back to a reset if the number of rows differs
 * afterwards. In both, a local object's destructor sends the closing notice.
 */
#include "result_grid_model.h"

ResultGridModel::ResultGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void ResultGridModel::edit(const std::function<void(vocabra::ResultGrid&)>& change)
{
    beginResetModel();
    // Reset even when the change throws, so the view never shows stale rows.
    struct EndReset {
        ResultGridModel* model;
        ~EndReset() { model->endResetModel(); }
    } endReset{this};
    change(m_grid);
}

void ResultGridModel::editCells(const std::function<void(vocabra::ResultGrid&)>& change)
{
    // Counted before the change, for the destructor to compare with the count after it.
    const int rows = rowCount();
    // Told even when the change throws: it may have changed some cells.
    struct CellsChanged {
        ResultGridModel* model;
        int rows;
        ~CellsChanged()
        {
            if (model->rowCount() != rows) {
                // Not a change of cells after all; never the case for sorts.
                model->beginResetModel();
                model->endResetModel();
            } else if (rows > 0) {
                // With 5 rows this spans rows 0 to 4; an empty grid has no last row to name, so
                // nothing is sent.
                emit model->dataChanged(model->index(0, 0), model->index(rows - 1, model->columnCount() - 1));
            }
        }
    } cellsChanged{this, rows};
    change(m_grid);
}

int ResultGridModel::rowCount(const QModelIndex& parent) const
{
    // Cells of a table have no children, and a grid without even a title row must not reach the
    // subtraction below.
    if (parent.isValid() || m_grid.RowCount() == 0)
        return 0;
    return static_cast<int>(m_grid.RowCount() - 1);
}

int ResultGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : vocabra::ResultGrid::kColumnCount;
}

QVariant ResultGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const std::string_view text =
        m_grid.Cell(index.column(), static_cast<std::size_t>(index.row()) + 1);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return m_wordCaption;
    case 1:
        return tr("Frequency");
    case 2:
        return tr("Rank");
    default:
        return {};
    }
}
