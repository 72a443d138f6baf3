/*
 * Gives the slope water lines their shared start values, node input, copying and metafile output,
 * handing the drawing steps to gvitem and the open preview and the export to gvslope.
 */
#include "gvslopewaterline.h"

#include "gvitemtools.h"
#include "gvslopelinetools.h"

GvSlopeWaterLine::GvSlopeWaterLine(QString name, QGraphicsView* view)
    : GvCadItem(view)
{
    minNodes = 2;
    maxNodes = 9999;
    lineName = name.isEmpty() ? QString::fromUtf8("水位1") : name;
    color = QColor(0, 170, 255);
    rightExtension = 4 * textHeight;
}

void GvSlopeWaterLine::makefromOther(GvCadItem* other)
{
    if (!other)
        return;
    // The nodes must be in place before make(), which builds the line from them; a null item
    // leaves everything as it was.
    nodes = other->GetCoor(false);
    make();
}

void GvSlopeWaterLine::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, gvslope::openPath);
}

bool GvSlopeWaterLine::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y), gvitem::AddEdge);
}

bool GvSlopeWaterLine::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

QList<QPointF>* GvSlopeWaterLine::GetDragNodes()
{
    return &dragGrips;
}

void GvSlopeWaterLine::exportWmf(GvWmf* wmf)
{
    gvslope::exportLine(*this, wmf, symbolPath);
}
