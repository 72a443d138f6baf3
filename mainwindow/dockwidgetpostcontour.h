#pragma once
// The contour page: a load step and one variable of the loaded result
// states; "绘图(&D)" asks the window to draw the contour plot, "设置" opens
// the level dialog, and four pick buttons ask for points for the value at a
// point, a contour line through a point, the values along a section and
// (seepage only) a stream line.
//
// The page owns one contour setting per (kind, variable, load step) it was
// asked for; a setting sent with sig_drawContour stays valid while the page
// lives. The states, mesh and materials are the document's, not owned.
#include "gvdockwidget.h"
#include "gvmainwindow_export.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class ContourSetting;
class GvMaterials;
class GvPostLists;
class femStates;
class femdb;
struct Ui_DockWidgetPostContour;

class GVMAINWINDOW_EXPORT DockWidgetPostContour : public GvDockWidget
{
    Q_OBJECT

public:
    DockWidgetPostContour(QString title, QWidget* parent);
    ~DockWidgetPostContour() override;

    // Takes the states and fills the load steps (the last one current) and
    // the variables (the first one current); the settings made so far stay.
    void load(GvMaterials* materials, femStates* states);

Q_SIGNALS:
    // The receiver uses the setting during the call only.
    void sig_drawContour(ContourSetting* setting);

private Q_SLOTS:
    void on_pushButton_2_clicked();     // "设置"
    void on_pushButton_3_clicked();     // ">>"
    void on_pushButton_4_clicked();     // "+数值"
    void on_pushButton_5_clicked();     // "+等值线"
    void on_pushButton_6_clicked();     // section values
    void on_pushButton_7_clicked();     // "+流线"
    void on_pushButton_draw_clicked();  // "绘图(&D)"

protected:
    void pointPicked(QString word, QList<QPointF>* points, int state) override;

private:
    // The load steps again when the states were solved anew since the
    // last fill. False when the chosen step is gone with them.
    bool followResults();
    // The setting of the variable at the current step, cached or new and
    // initialised; null when the step or the variable is gone.
    ContourSetting* GetSetting(femdb* mesh, femStates* states, QString name);
    void SetStepNum(int n);

    int kind = -1;
    femStates* stts = nullptr;
    femdb* db = nullptr;
    GvMaterials* mats = nullptr;
    Ui_DockWidgetPostContour* ui;
    std::unique_ptr<GvPostLists> lists;
    QList<ContourSetting*> settings;   // owned
    // What the step box was filled from: the count and time stamp of the states.
    int loadedCount = 0;
    QString loadedTime;
};
