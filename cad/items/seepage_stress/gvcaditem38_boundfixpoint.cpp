/*
 * Gives the fixed line's behaviour to a single node: the node count is pinned to one, the sheet is
 * its own, and the symbol is drawn from three check entries of that sheet.
 */
#include "gvcaditem38_boundfixpoint.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(38, new GvCadItem38_BoundFixPoint(nullptr));

GvCadItem38_BoundFixPoint::GvCadItem38_BoundFixPoint(QGraphicsView* view)
    : GvCadItem27_BoundFix(view)
{
    itemType = 38;
    setItemName(QString::fromUtf8("固定位移边界"));
    minNodes = 1;
    maxNodes = 1;
    // Comes last because the sheet takes its table name from itemName, which must hold the new
    // caption by then.
    makeProperty();
}

QPainterPath GvCadItem38_BoundFixPoint::makePath(QList<QPointF>& points)
{
    // These three names must stay spelled as makeProperty adds them; they alone tie the check
    // entries to the symbol.
    return fixityPath(points, sheetSymbolSize(),
                      props->GetValue(QString::fromUtf8("x方向约束")).toBool(),
                      props->GetValue(QString::fromUtf8("y方向约束")).toBool(),
                      props->GetValue(QString::fromUtf8("xy平面内转动约束")).toBool());
}

void GvCadItem38_BoundFixPoint::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    gvitem::addSymbolDisplayGroup(*this);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("计算"));
    add("加载步", 0, PropertyData::IntProperty);
    add("x方向约束", true, PropertyData::CheckProperty);
    add("y方向约束", true, PropertyData::CheckProperty);
    add("xy平面内转动约束", false, PropertyData::CheckProperty);
    add("x位移约束值", 0.0, PropertyData::RealProperty);
    add("y位移约束值", 0.0, PropertyData::RealProperty);
    add("xy平面内转动约束值", 0.0, PropertyData::RealProperty);
}
