#pragma once
// Lets the user tick the materials whose results are shown. OK writes the
// ticks into the caller's selection list; OK and Cancel close the dialog and
// schedule its deletion.
#include "gvtreetable_export.h"

#include <QDialog>
#include <QList>
#include <QVariant>

class GvItemDelegate;
class GvTreeModel;
class QDialogButtonBox;
class QPushButton;
class QTreeView;

class GVTREETABLE_EXPORT GvTableDialog_PostMatSelect : public QDialog
{
    Q_OBJECT
public:
    // namesAndColours: m names followed by their m colours. selection is
    // not owned and must outlive the dialog; row i starts ticked when entry
    // i is true or missing.
    GvTableDialog_PostMatSelect(QList<QVariant> namesAndColours, QList<bool>* selection,
                                QWidget* parent = nullptr);
    ~GvTableDialog_PostMatSelect() override;

    GvTreeModel* table() const { return model_; }

private Q_SLOTS:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();
    void on_pushButtonAllNot_clicked();
    void on_pushButtonAll_clicked();

private:
    void tickAll(bool ticked);

    QTreeView* treeView = nullptr;
    QPushButton* pushButtonAll = nullptr;
    QPushButton* pushButtonAllNot = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    GvTreeModel* model_ = nullptr;
    GvItemDelegate* delegate_ = nullptr;
    QList<bool>* selection_ = nullptr;
};
