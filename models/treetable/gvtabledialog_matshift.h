#pragma once
// The table dialog for material-shift tables (one row per seepage case or
// stress step, one column per material): a material chosen in one step
// carries on to every later step of the same column.
#include "gvtabledialog.h"

class GVTREETABLE_EXPORT GvTableDialog_MatShift : public GvTableDialog
{
    Q_OBJECT
public:
    explicit GvTableDialog_MatShift(GvTreeModel* model);

protected Q_SLOTS:
    void slot_itemChanged(QStandardItem* item) override;

private:
    bool carrying_ = false;
};
