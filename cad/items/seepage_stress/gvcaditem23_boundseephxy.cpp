/*
 * Reuses the distributed-load item's drawing and editing for heads, changing the entry prefix, the
 * zero labels and the sheet, and overriding the load output with nothing.
 */
#include "gvcaditem23_boundseephxy.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvslopelinetools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(23, new GvCadItem23_BoundSeepHxy(nullptr));

GvCadItem23_BoundSeepHxy::GvCadItem23_BoundSeepHxy(QGraphicsView* view) : GvCadItem21_Loadq(view)
{
    itemType = 23;
    setItemName(QString::fromUtf8("水头边界(m)"));
    minNodes = 2;
    maxNodes = 9999;
    valuePrefix = QStringLiteral("H_");
    valuesAreLoad = false;
    // Replaces the load sheet that the base constructor has already built.
    makeProperty();
}

void GvCadItem23_BoundSeepHxy::makeBcLoad(GvBcLoad*)
{
    // Heads are no load.
}

void GvCadItem23_BoundSeepHxy::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), true);
    const gvitem::SheetAdder add{props};
    add("绘制比例", 0.1, PropertyData::RealProperty);
    // No value group is added, so node heads are added with an empty group name.
    props->addGroup(QString::fromUtf8("计算"));
    add("分项系数", 1.0, PropertyData::RealProperty);
}
