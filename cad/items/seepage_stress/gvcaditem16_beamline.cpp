/*
 * Registers item type 16, a polyline of 2 to 9999 nodes that inherits its drawing and adds a load
 * step and a material name to the shared mesh line sheet.
 */
#include "gvcaditem16_beamline.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(16, new GvCadItem16_BeamLine(nullptr));

GvCadItem16_BeamLine::GvCadItem16_BeamLine(QGraphicsView* view) : GvCadItem4_PLine(view)
{
    itemType = 16;
    setItemName(QString::fromUtf8("梁"));
    minNodes = 2;
    maxNodes = 9999;
    lineWidth = 2;
    makeProperty();
}

void GvCadItem16_BeamLine::makeProperty()
{
    gvitem::makeMeshLineSheet(*this, 0.5);
    const gvitem::SheetAdder add{props};
    add("加载步", 0, PropertyData::IntProperty);
    add("材料名", QString(), PropertyData::NamedColorProperty);
}
