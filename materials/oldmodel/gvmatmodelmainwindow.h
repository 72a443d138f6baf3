#pragma once
// The earlier material editor: a window over a table of its own (bound to
// no document) that adds, deletes and filters materials and reads and
// writes material files.
#include "gvmaterialmodel_export.h"

#include <QMainWindow>
#include <QModelIndex>

#include <memory>

class GvItemDelegate;
class GvMaterialModel;
class GvMatModelMainWindowForm;
class QTreeView;

class GVMATERIALMODEL_EXPORT GvMatModelMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit GvMatModelMainWindow(QWidget* parent = nullptr);
    ~GvMatModelMainWindow() override;

private slots:
    void on_pushButton_elas_clicked();
    void on_pushButtonEb_clicked();
    void on_pushButtonEv_clicked();
    void on_pushButtonBeam_clicked();
    void on_actionSaveAs_triggered();
    void on_actionOpen_triggered();
    void on_action_exit_triggered();
    void on_comboBox_currentIndexChanged(int index);
    void on_pushButton_expandAll_clicked();
    void on_pushButtonCollapseAll_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonExpan_clicked();
    void on_pushButtonCollaps_clicked();

private:
    // The filter's action for a category text.
    void on_comboBox_currentIndexChanged(const QString& text);
    void showOnly(const QString& category);
    void addMaterial(int type);
    void expandAllBelow(const QModelIndex& index);
    QModelIndex currentRootModelIndex() const;
    QString askFileName(bool saving, const QString& caption);

    QTreeView* treeView = nullptr;
    GvItemDelegate* delegate = nullptr;
    GvMaterialModel* model = nullptr;
    std::unique_ptr<GvMatModelMainWindowForm> ui;
};
