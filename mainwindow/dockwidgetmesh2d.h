#pragma once
// The mesh page: the reference element size (typed, or measured between
// two picked points), a choice for triangles only, and the buttons that
// ask the window to make or clear the current document's mesh.
#include "gvdockwidget.h"
#include "gvmainwindow_export.h"

struct Ui_DockWidgetMesh2d;

class GVMAINWINDOW_EXPORT DockWidgetMesh2d : public GvDockWidget
{
    Q_OBJECT

public:
    DockWidgetMesh2d(QString title, QWidget* parent);
    ~DockWidgetMesh2d() override;

    // Shows the size with 3 significant digits.
    void setMeshSize(double size);

protected:
    void pointPicked(QString word, QList<QPointF>* points, int state) override;

private Q_SLOTS:
    void on_pushButton_3_clicked();  // "清除网格"
    void on_pushButton_clicked();    // "生成网格"
    void on_pushButton_2_clicked();  // ">": two points give the size

private:
    Ui_DockWidgetMesh2d* ui;
};
