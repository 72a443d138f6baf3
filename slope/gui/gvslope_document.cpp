// The driver's operations on its bound document.
#include "gvslope.h"

#include "gvcad2dapp.h"
#include "gvcaditem.h"

// Adds the ground line as a yellow polyline of width 5; does nothing without a bound document or
// ground points.
void GvSlope::drawGroungLine()
{
    GvCAD2dApp* doc = getCad();
    QList<QPointF>* ground = getGroundLine();
    if (!doc || ground->isEmpty())
        return;
    QList<QPointF> points = *ground;
    GvCadItem* item = doc->AddPLine(&points, -1);
    item->setLinewidth(5);
    item->SetColor(Qt::yellow);
}
