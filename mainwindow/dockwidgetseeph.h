#pragma once
// The steady-seepage boundary page: a fixed water level, typed or taken
// from a picked point, and the buttons that start drawing a fixed-level or
// a seepage exit boundary in the current document.
#include "gvdockwidget.h"
#include "gvmainwindow_export.h"

struct Ui_DockWidgetSeepH;

class GVMAINWINDOW_EXPORT DockWidgetSeepH : public GvDockWidget
{
    Q_OBJECT

public:
    DockWidgetSeepH(QString title, QWidget* parent);
    ~DockWidgetSeepH() override;

protected:
    void pointPicked(QString word, QList<QPointF>* points, int state) override;

private Q_SLOTS:
    void on_pushButton_3_clicked();  // "绘固定水位边界线"
    void on_pushButton_clicked();    // ">": the level of a picked point
    void on_pushButton_2_clicked();  // "绘出逸边界线"

private:
    Ui_DockWidgetSeepH* ui;
};
