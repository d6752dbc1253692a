#pragma once

#include <QAbstractTableModel>
#include <functional>

#include "result_grid.h"

// Shows the data rows of the result grid; the header always shows the
// column captions, while the grid's own title row is data for the exports.
class ResultGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ResultGridModel(QObject* parent = nullptr);

    const vocabra::ResultGrid& grid() const { return m_grid; }
    // The first column's header caption, "Word" unless a grid lists other things.
    void setWordCaption(const QString& caption) { m_wordCaption = caption; }
    // Every change goes through here, so the view is reset exactly once.
    void edit(const std::function<void(vocabra::ResultGrid&)>& change);
    // A change that keeps every row where it is in the view (a sort, a
    // cleared column): the view keeps its current cell, selection and
    // scroll position, as after any edit of cells.
    void editCells(const std::function<void(vocabra::ResultGrid&)>& change);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    vocabra::ResultGrid m_grid;
    QString m_wordCaption = tr("Word");
};
