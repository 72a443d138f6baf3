#include "gvmainwindowcurvedraw.h"

#include "gvcad2dapp.h"
#include "gvcommonaction.h"
#include "gvwncad.h"

#include <QAction>

GvMainwindowCurveDraw::GvMainwindowCurveDraw(QByteArray* curveBytes)
    : GvWNDrawWindow(&GvCommonAction::waterNet_Curves), curveBytes(curveBytes)
{
    GvCAD2dApp* doc = currentDocument();
    if (!curveBytes || !doc)
        return;
    // A damaged drawing shows what could be read, and says so: saving
    // writes back only that.
    QList<GvCadItem*> items;
    if (!GvCAD2d::itemsFromByteArray(*curveBytes, items))
        slot_msg0(QStringLiteral("曲线数据不完整,只读入了前%1项,").arg(items.size()));
    doc->addItems(items);
    doc->view_zoomAll();
}

void GvMainwindowCurveDraw::arrangeGraphs()
{
    GvCAD2dApp* doc = currentDocument();
    if (!doc)
        return;
    QList<GvCadItem*> graphs = doc->GvItems(94);
    GvWNCad::ArrangeItems9496(graphs, 0, 0, cellWidth, cellHeight, cellsPerRow);
    doc->view_zoomAll();
}

void GvMainwindowCurveDraw::saveAndReturn()
{
    askBeforeClosing = 0;
    if (curveBytes)
        *curveBytes = GvCAD2d::itemstoByteArray(drawnItems());
    emit sig_curvesChanged();
    close();
}

void GvMainwindowCurveDraw::slot_commandfromMenu(QAction* action)
{
    if (!action)
        return;
    traceAction(action);
    const QString text = action->text();
    GvCAD2dApp* doc = currentDocument();
    // Graph kinds are the curve types: 1 level, 2 discharge, 5 rating
    // curve, 3 lateral inflow.
    int graphKind = 0;
    if (text == QStringLiteral("边界条件:水位(时间)"))
        graphKind = 1;
    else if (text == QStringLiteral("边界条件:流量(时间)"))
        graphKind = 2;
    else if (text == QStringLiteral("边界条件:水位(流量)"))
        graphKind = 5;
    else if (text == QStringLiteral("旁侧流量(时间)"))
        graphKind = 3;

    if (graphKind != 0) {
        if (doc)
            doc->drawGraph(graphKind);
    } else if (text == QStringLiteral("自动排列")) {
        arrangeGraphs();
    } else if (text == QStringLiteral("保存并返回")) {
        saveAndReturn();
    } else if (text == QStringLiteral("放弃")) {
        closeWithoutAsking();
    } else {
        GvMainWindowWithCad::slot_commandfromMenu(action);
    }
}
