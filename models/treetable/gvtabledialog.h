#pragma once
// A dialog that edits a working copy of a table model with the cell editor
// and writes the copy back on OK. Opened modeless; OK and Cancel close it
// and schedule its deletion.
#include "gvtreetable_export.h"

#include <QDialog>

class GvItemDelegate;
class GvTreeModel;
class QDialogButtonBox;
class QStandardItem;
class QTreeView;

class GVTREETABLE_EXPORT GvTableDialog : public QDialog
{
    Q_OBJECT
public:
    // `model` is not owned and must outlive the dialog.
    explicit GvTableDialog(GvTreeModel* model, QWidget* parent = nullptr);
    ~GvTableDialog() override;

    GvTreeModel* workingCopy() const { return copy_; }

protected Q_SLOTS:
    virtual void slot_itemChanged(QStandardItem* item);

private Q_SLOTS:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

protected:
    QTreeView* treeView = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    GvTreeModel* copy_ = nullptr;
    GvTreeModel* source_ = nullptr;
    GvItemDelegate* delegate_ = nullptr;
};
