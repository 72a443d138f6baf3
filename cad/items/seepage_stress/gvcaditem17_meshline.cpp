/*
 * Registers item type 17, a polyline of 2 to 9999 nodes that differs from its base in its defaults
 * and its property sheet.
 */
#include "gvcaditem17_meshline.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(17, new GvCadItem17_MeshLine(nullptr));

GvCadItem17_MeshLine::GvCadItem17_MeshLine(QGraphicsView* view) : GvCadItem4_PLine(view)
{
    itemType = 17;
    setItemName(QString::fromUtf8("单元划分控制线"));
    minNodes = 2;
    maxNodes = 9999;
    lineWidth = 2;
    makeProperty();
}

void GvCadItem17_MeshLine::makeProperty()
{
    gvitem::makeMeshLineSheet(*this, 1.0);
}
