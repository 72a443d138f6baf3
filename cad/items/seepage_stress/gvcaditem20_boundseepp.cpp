/*
 * Keeps a plain open polyline whose sheet holds no number for the analysis, only a display group.
 * Drawing and dragging are handed to shared helpers, and both previews use the same open path.
 */
#include "gvcaditem20_boundseepp.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvslopelinetools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(20, new GvCadItem20_BoundSeepP(nullptr));

GvCadItem20_BoundSeepP::GvCadItem20_BoundSeepP(QGraphicsView* view) : GvCadItem(view)
{
    itemType = 20;
    setItemName(QString::fromUtf8("渗流边界:P=0"));
    // Two nodes are the least that span a segment; set before any drawing starts.
    minNodes = 2;
    maxNodes = 9999;
    color = QColor(85, 255, 255);
    lineWidth = 4;
    makeProperty();
}

QPainterPath GvCadItem20_BoundSeepP::makePath(QList<QPointF>& points, bool closed)
{
    return path_polyline(points, closed);
}

void GvCadItem20_BoundSeepP::make()
{
    // makeOpenLine works on this item directly, so only the repaint is left to do here.
    gvslope::makeOpenLine(*this);
    update();
}

void GvCadItem20_BoundSeepP::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, gvslope::openPath);
}

bool GvCadItem20_BoundSeepP::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y), gvitem::AddEdge);
}

bool GvCadItem20_BoundSeepP::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem20_BoundSeepP::draging(int node, QPointF point)
{
    gvitem::dragPreview(*this, node, point, gvslope::openPath);
}

void GvCadItem20_BoundSeepP::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point);
}

void GvCadItem20_BoundSeepP::makeProperty()
{
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), false);
}
