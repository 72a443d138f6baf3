#pragma once
// Editor of a whole table held as the byte form of a typed-column table.
// Not exported: the property value editor creates it for one edit and
// writes the table back only when OK closed it.
#include "gvtreemodel2.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeView;

class GvTableEditorDialog : public QDialog
{
    Q_OBJECT
public:
    GvTableEditorDialog();
    ~GvTableEditorDialog() override;

    void loadData(const QByteArray& bytes);
    QByteArray getData() const;
    // Whether OK closed the dialog.
    bool isAccepted() const { return accepted_; }

private Q_SLOTS:
    void on_pushButton_OK_clicked();
    void on_pushButton_GiveUP_clicked();
    void on_pushButton_AddRow_clicked();
    void on_pushButton_deleteRow_clicked();

private:
    bool accepted_ = false;
    QTreeView* treeView = nullptr;
    QPushButton* pushButton_AddRow = nullptr;
    QPushButton* pushButton_deleteRow = nullptr;
    QPushButton* pushButton_InputTextFile = nullptr;
    QPushButton* pushButton_GiveUP = nullptr;
    QPushButton* pushButton_OK = nullptr;
    QLabel* label = nullptr;
    GvTreeModel2 model_{QString()};
};
