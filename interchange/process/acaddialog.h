#pragma once
// The layer dialog of a drawing import from the CAD application: the
// layers with check boxes, "忽略文字" (leave texts out), and the choice
// between importing everything and importing the selection set.
#include "gvdotnetprocessmanager_export.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QListWidget;

class GVDOTNETPROCESSMANAGER_EXPORT AcadDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AcadDialog(QWidget* parent = nullptr);

    // One checked item per name that is not blank; names are shown as given.
    void setLayers(const QStringList& names);
    // The checked names, in list order.
    QStringList checkedLayers() const;
    // Whether texts are wanted ("忽略文字" not checked).
    bool textWanted() const;
    // Whether the user chose the selection set rather than everything.
    bool selectionOnly() const { return selection; }

private slots:
    void on_pushButton_clicked();     // 导入全部
    void on_pushButton_2_clicked();   // 取消
    void on_pushButton_3_clicked();   // 导入选择集

private:
    QListWidget* list;
    QCheckBox* noText;
    bool selection = false;
};
