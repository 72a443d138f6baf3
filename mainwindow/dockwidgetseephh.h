#pragma once
// The multi-case steady-seepage boundary page: a table of load-case names
// and water levels, a picked point's level into the current row, and the
// buttons that start drawing a multi-case head boundary or a seepage exit
// boundary.
#include "gvdockwidget.h"
#include "gvmainwindow_export.h"

struct Ui_DockWidgetSeepHH;

class GVMAINWINDOW_EXPORT DockWidgetSeepHH : public GvDockWidget
{
    Q_OBJECT

public:
    DockWidgetSeepHH(QString title, QWidget* parent);
    ~DockWidgetSeepHH() override;

protected:
    void pointPicked(QString word, QList<QPointF>* points, int state) override;

private Q_SLOTS:
    void on_pushButton_2_clicked();  // "绘水头边界线"
    void on_pushButton_clicked();    // ">": the level of a picked point
    void on_pushButton_3_clicked();  // "绘出逸边界线"

private:
    Ui_DockWidgetSeepHH* ui;
};
