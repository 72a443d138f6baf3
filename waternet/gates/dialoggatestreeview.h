#pragma once
// The dialog that edits a network's flow-structure table as a tree: one top
// row per structure, its parameters as child rows. It adds sluice gates,
// drops and pump stations and deletes structures; edits act on the bound
// table at once (rejecting the dialog does not undo them). A number cell,
// and the limit of a gate whose rule limits its discharge, refuse text that
// is no number: the cell keeps its value and a box names the entry.
#include "gvwaternetgates_export.h"

#include <QDialog>
#include <QModelIndex>

class GvTreeModel;
class QPushButton;
class QTreeView;

class GVWATERNETGATES_EXPORT DialogGatesTreeView : public QDialog
{
    Q_OBJECT

public:
    explicit DialogGatesTreeView(QWidget* parent = nullptr);
    ~DialogGatesTreeView() override;

    // Binds the table (not owned; the structure rows are added only to a
    // flow-structure table) and takes its name as the window title.
    void setModel(GvTreeModel* model);
    GvTreeModel* getModel() const { return model; }

private Q_SLOTS:
    void on_pushButtonExpan_clicked();        // "展开"
    void on_pushButtonUp_clicked();           // "收起"
    void on_PushButtonAddGate_clicked();      // "水闸"
    void on_pushButtonAddWaterFall_clicked(); // "跌水"
    void on_pushButton_3_clicked();           // "提水泵站"
    void on_pushButton_4_clicked();           // "桥墩": no action
    void on_pushButtonRemove_clicked();       // "删除"
    void on_pushButtonOK_clicked();           // "确定"
    void on_pushButton_2_clicked();           // "退出"
    void showRefusal(const QString& text);

private:
    // The top-level row (column 0) of the current cell; invalid when none.
    QModelIndex currentRootModelIndex() const;
    // Expands the structure just appended.
    void expandLast();

    GvTreeModel* model = nullptr;
    QTreeView* treeView = nullptr;
};
