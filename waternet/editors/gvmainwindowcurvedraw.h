#pragma once
// The curve editor: the network's curves (boundary levels and discharges
// against time, rating curves, lateral inflows) drawn as graph items whose
// names the channel items refer to. It edits the data base's curve drawing
// in place: "保存并返回" writes the whole drawing back into the byte array
// and emits sig_curvesChanged, after which the host rebuilds the curves.
#include "gvwndrawwindow.h"
#include "gvwaterneteditors_export.h"

#include <QByteArray>

class GVWATERNETEDITORS_EXPORT GvMainwindowCurveDraw : public GvWNDrawWindow
{
    Q_OBJECT

public:
    // Shows the drawing held by `curveBytes`, which the window does not own
    // and which must outlive it.
    explicit GvMainwindowCurveDraw(QByteArray* curveBytes);

    // Graph cell of the arrangement (scene units), three to a row.
    static constexpr double cellWidth = 100, cellHeight = 60;
    static constexpr int cellsPerRow = 3;

Q_SIGNALS:
    void sig_curvesChanged();

protected:
    bool ownCommand(const QString& text) override;
    void saveAndReturn() override;

private:
    void arrangeGraphs();

    QByteArray* curveBytes = nullptr;   // not owned
};
