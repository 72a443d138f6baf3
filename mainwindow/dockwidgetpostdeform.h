#pragma once
// The deformation page: a load step, incremental or total deformation, a
// magnification factor and "新图"; its button asks the window to show the
// deformed mesh.
#include "gvdockwidget.h"
#include "gvmainwindow_export.h"

#include <memory>

class GvPostLists;
class femStates;
struct Ui_DockWidgetPostDeform;

class GVMAINWINDOW_EXPORT DockWidgetPostDeform : public GvDockWidget
{
    Q_OBJECT

public:
    DockWidgetPostDeform(QString title, QWidget* parent);
    ~DockWidgetPostDeform() override;

    // Rebuilds the step box and the two kinds, whatever the kind of the
    // set; the factor keeps what the user typed. A null set changes nothing.
    void load(femStates* states);

private Q_SLOTS:
    void on_pushButton_clicked();  // "绘图(&D)"

private:
    Ui_DockWidgetPostDeform* ui;
    std::unique_ptr<GvPostLists> lists;
};
