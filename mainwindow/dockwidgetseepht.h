#pragma once
// The unsteady-seepage boundary page: a table of times (h) and water
// levels, a picked point's level into the current row, and the button
// that starts drawing a time-varying head boundary.
#include "gvdockwidget.h"
#include "gvmainwindow_export.h"

struct Ui_DockWidgetSeepHt;

class GVMAINWINDOW_EXPORT DockWidgetSeepHt : public GvDockWidget
{
    Q_OBJECT

public:
    DockWidgetSeepHt(QString title, QWidget* parent);
    ~DockWidgetSeepHt() override;

protected:
    void pointPicked(QString word, QList<QPointF>* points, int state) override;

private Q_SLOTS:
    void on_pushButton_2_clicked();  // "绘边界线"
    void on_pushButton_clicked();    // ">": the level of a picked point

private:
    Ui_DockWidgetSeepHt* ui;
};
