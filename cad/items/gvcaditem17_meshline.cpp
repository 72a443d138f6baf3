/*
 * Polyline item registered as type 17. Like its base it is drawn node by node, here with at least
 * two nodes, and its sheet carries one calculation value, a size factor starting at 1.0.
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
    // The sheet copies itemName and lineWidth, so both must be set before this call.
    makeProperty();
}

void GvCadItem17_MeshLine::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("单元尺寸系数", 1.0, PropertyData::RealProperty);
}
