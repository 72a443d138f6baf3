/*
 * Edits a drawing of curve graphs held in a byte array the caller owns. The constructor loads the
 * array into the drawing, menu commands add or arrange graphs, and saving serialises every item
 * back into the same array before the signal goes out. Leaving by any other route does not touch
 * the array.
 */
#include "gvmainwindowcurvedraw.h"

#include "gvcad2dapp.h"
#include "gvcommonaction.h"
#include "gvwncad.h"

GvMainwindowCurveDraw::GvMainwindowCurveDraw(QByteArray* curveBytes)
    : GvWNDrawWindow(&GvCommonAction::waterNet_Curves), curveBytes(curveBytes)
{
    if (curveBytes)
        showDrawing(*curveBytes);
}

void GvMainwindowCurveDraw::arrangeGraphs()
{
    GvCAD2dApp* doc = currentDocument();
    if (!doc)
        return;
    QList<GvCadItem*> graphs = doc->GvItems(94);
    // Seven graphs fill rows of three, three and one, in cells of 100 by 60.
    GvWNCad::ArrangeItems9496(graphs, 0, 0, cellWidth, cellHeight, cellsPerRow);
    doc->view_zoomAll();
}

void GvMainwindowCurveDraw::saveAndReturn()
{
    askBeforeClosing = 0;
    if (curveBytes)
        *curveBytes = GvCAD2d::itemstoByteArray(drawnItems());
    // Emitted after the array is overwritten, so a receiver that reads it gets the new curves.
    emit sig_curvesChanged();
    close();
}

bool GvMainwindowCurveDraw::ownCommand(const QString& text)
{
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

    // Zero means no graph command matched. A matched one counts as handled even without a
    // document, so it is not passed on to the base window.
    if (graphKind != 0) {
        if (GvCAD2dApp* doc = currentDocument())
            doc->drawGraph(graphKind);
    } else if (text == QStringLiteral("自动排列")) {
        arrangeGraphs();
    } else {
        return false;
    }
    return true;
}
