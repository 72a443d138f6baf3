#pragma once
// A tree/table model whose columns have fixed cell kinds and shared choice
// data, so that a new row gets the right cells. Column 0 numbers the rows.
#include "gvtreemodel.h"

class GVTREETABLECORE_EXPORT GvTreeModel2 : public GvTreeModel
{
public:
    explicit GvTreeModel2(QString name);
    ~GvTreeModel2() override;

    QList<int> colKinds;            // CellKind per column, as stored (column 0 unused)
    QList<QVariant> colTempData;    // choice data given to each column's cells
    QVariant xdata2[10];            // 0 and 1: structure names and their notes

    // One row: the row number (not editable), then an empty editable cell
    // of each column's kind.
    void AddRow() override;
    // Sets a column's choice data and re-renders its cells; a column beyond
    // the list only appends the data.
    void setColumeTempData(int column, QVariant v);

    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;

protected:
    void slot_itemChanged(QStandardItem* item) override;
};
