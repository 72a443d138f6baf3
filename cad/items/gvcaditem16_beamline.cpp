/*
 * Polyline item registered as type 16. Node handling comes from the polyline base, while the
 * constructor sets the node limits and line width and fills a sheet of display and calculation
 * values.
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
    // Comes last, since the sheet takes itemName and lineWidth as set above.
    makeProperty();
}

void GvCadItem16_BeamLine::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("单元尺寸系数", 0.5, PropertyData::RealProperty);
    add("加载步", 0, PropertyData::IntProperty);
    add("材料名", QString(), PropertyData::NamedColorProperty);
}
