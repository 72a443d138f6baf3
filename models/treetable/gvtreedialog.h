#pragma once
// Shows the piezometer-data tree with the cell editor, and stores it in or
// loads it from one fixed scratch file as a plain table stream.
#include "gvtreetable_export.h"

#include <QDialog>

class GvItemDelegate;
class GvTreeModel;
class QPushButton;
class QStandardItem;
class QTreeView;

class GVTREETABLE_EXPORT GvTreeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GvTreeDialog(QWidget* parent = nullptr);
    ~GvTreeDialog() override;

    GvTreeModel* model() const { return model_; }
    // The store, "c:\temp\tree.tree" on the host.
    static QString storePath();

public Q_SLOTS:
    // Save: the model's stream form into the store. False (and a message)
    // when the file could not be written; an older store is then kept.
    bool on_pushButton_clicked();
    // Open: the model from the store. False (and a message) when the store
    // is missing or is no table stream; the model is then unchanged.
    bool on_pushButton_2_clicked();
    // A tick's state becomes the cell's value.
    void updateProperty(QStandardItem* item);

private:
    QTreeView* treeView = nullptr;
    QPushButton* pushButton = nullptr;
    QPushButton* pushButton_2 = nullptr;
    GvItemDelegate* delegate_ = nullptr;
    GvTreeModel* model_ = nullptr;
};
