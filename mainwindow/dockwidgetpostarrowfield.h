#pragma once
// The vector-plot page: a load step, one vector quantity of the loaded
// result states and "新图"; its button asks the window to draw the field.
// The page keeps the names and the kind of the states it was loaded with,
// never the states: it outlives the documents that own them.
#include "gvdockwidget.h"
#include "gvmainwindow_export.h"

#include <memory>

class GvPostLists;
class femStates;
struct Ui_DockWidgetPostArrowField;

class GVMAINWINDOW_EXPORT DockWidgetPostArrowField : public GvDockWidget
{
    Q_OBJECT

public:
    DockWidgetPostArrowField(QString title, QWidget* parent);
    ~DockWidgetPostArrowField() override;

    // Every call rebuilds both lists: the last step and the first row
    // become current. A null set changes nothing.
    void load(femStates* states);

private Q_SLOTS:
    void on_pushButton_clicked();  // "绘图(&D)"

private:
    Ui_DockWidgetPostArrowField* ui;
    std::unique_ptr<GvPostLists> lists;
    int sttsKind = -1;  // kind of the last loaded set
};
