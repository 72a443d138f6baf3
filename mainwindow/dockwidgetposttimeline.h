#pragma once
// The time-history page: one result variable, a first and a last load
// step, curves per graph and "新图"; its button sends a TimeLineSetting
// that lives on the page's stack during the signal's call, so receivers
// are connected directly and keep no pointer.
#include "gvdockwidget.h"
#include "gvmainwindow_export.h"
#include "timelinesetting.h"

#include <memory>

class GvPostLists;
class femStates;
struct Ui_DockWidgetPostTimeLine;

class GVMAINWINDOW_EXPORT DockWidgetPostTimeLine : public GvDockWidget
{
    Q_OBJECT

public:
    // Curve counts above this are refused: every curve of a graph gets its
    // own colour and legend line.
    static constexpr int maxCurvesPerGraph = 100;

    DockWidgetPostTimeLine(QString title, QWidget* parent);
    ~DockWidgetPostTimeLine() override;

    // Seepage sets offer head, pressure and element table 0, stress sets
    // every node variable and element table 0, as far as the set has them;
    // other kinds nothing. Both step boxes and the list are rebuilt. A null
    // set changes nothing.
    void load(femStates* states);

Q_SIGNALS:
    void sig_drawTimeLine(TimeLineSetting* setting);

private Q_SLOTS:
    void on_pushButton_clicked();  // "绘图(&D)"

private:
    int sttsKind = -1;  // kind of the last loaded set
    Ui_DockWidgetPostTimeLine* ui;
    std::unique_ptr<GvPostLists> lists;
};
