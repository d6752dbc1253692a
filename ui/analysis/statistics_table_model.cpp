/*
 * Serves the stored figures to a view, one row each, as display text only.
 */
#include "statistics_table_model.h"

void StatisticsTableModel::setFigures(std::vector<vocabra::StatisticsFigure> figures)
{
    // The reset makes views drop their old indexes, as the number of rows may change.
    beginResetModel();
    m_figures = std::move(figures);
    endResetModel();
}

int StatisticsTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_figures.size());
}

int StatisticsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant StatisticsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const vocabra::StatisticsFigure& figure = m_figures[static_cast<std::size_t>(index.row())];
    // Column 0 is the name, the other the value.
    return QString::fromStdString(index.column() == 0 ? figure.name : figure.value);
}

QVariant StatisticsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? tr("Figure") : tr("Value");
}
