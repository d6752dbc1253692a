/*
 * A read-only Qt model that keeps its own list of figures and answers a view from it; setFigures
 * is the one way in and replaces the whole list.
 */
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "statistics_figures.h"

// The figures of a listing as a two-column table: "Figure" and "Value".
class StatisticsTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit StatisticsTableModel(QObject* parent = nullptr)
        : QAbstractTableModel(parent)
    {
    }

    void setFigures(std::vector<vocabra::StatisticsFigure> figures);
    // Refers to the model's own list, which the next setFigures replaces: copy what must outlast
    // it.
    const std::vector<vocabra::StatisticsFigure>& figures() const { return m_figures; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<vocabra::StatisticsFigure> m_figures;
};
