#include "gvtabledialog_matshift.h"

#include "gvtreeitem.h"
#include "gvtreemodel.h"

GvTableDialog_MatShift::GvTableDialog_MatShift(GvTreeModel* model)
    : GvTableDialog(model, nullptr)
{
}

void GvTableDialog_MatShift::slot_itemChanged(QStandardItem* item)
{
    // Every later row of the column takes the changed cell's text, value and
    // swatch. The rows are written in one pass; the changes that pass raises
    // do not start passes of their own.
    if (carrying_ || !item || !item->model())
        return;
    QStandardItem* parent = item->parent() ? item->parent() : copy_->invisibleRootItem();
    const int c = item->column();
    const QString text = item->data(Qt::DisplayRole).toString();
    const QVariant value = item->data(GvTreeItem::ValueRole);
    const QVariant decoration = item->data(Qt::DecorationRole);
    carrying_ = true;
    for (int r = item->row() + 1; r < parent->rowCount(); ++r) {
        QStandardItem* below = parent->child(r, c);
        if (!below)
            break;
        below->setData(text, Qt::DisplayRole);
        below->setData(text, Qt::EditRole);
        below->setData(value, GvTreeItem::ValueRole);
        below->setData(decoration, Qt::DecorationRole);
    }
    carrying_ = false;
}
