/*
 * Reuses the slope pile's drawing and editing, and turns its own sheet into one horizontal point
 * load. makeBcLoad() reads the rows by the names that makeProperty() gives them, so both must
 * change together.
 */
#include "gvcaditem561_pole.h"

#include "gvbcload.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "loadonpoint.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(561, new GvCadItem561_pole(nullptr));

GvCadItem561_pole::GvCadItem561_pole(QGraphicsView* view) : GvCadItem56_SlopePole(view)
{
    itemType = 561;
    setItemName(QString::fromUtf8("抗滑力(桩)"));
    // The base constructor has already filled the sheet with its own rows, since a virtual call
    // there doesn't reach this class; this call replaces them.
    makeProperty();
}

void GvCadItem561_pole::makeBcLoad(GvBcLoad* load)
{
    // Without a load set or a node nothing is added.
    if (!load || nodes.isEmpty())
        return;
    const double tau = gvloaditem::sheetNumber(props, QString::fromUtf8("抗剪强度(KPa)"));
    const double A = gvloaditem::sheetNumber(props, QString::fromUtf8("截面积(m2)"));
    const int N = props->GetValue(QString::fromUtf8("数量")).toInt();
    // The force resists in +x, the partial factor already in it.
    LoadOnPoint p = gvloaditem::pointLoadHead(props, nodes.first(), 6, 2);
    // With factor 1, 500 kPa, 0.0625 m2 and two piles the force is 62.5 kN.
    p.fx = p.factor * tau * A * N;
    p.fy = 0;
    load->pointLoads.append(p);
}

void GvCadItem561_pole::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    gvitem::addSymbolDisplayGroup(*this);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("计算"));
    add("加载步", 0, PropertyData::IntProperty);
    add("有效", true, PropertyData::CheckProperty);
    add("分项系数", 1.0, PropertyData::RealProperty);
    add("数量", 1.0, PropertyData::RealProperty);
    add("截面积(m2)", 0.0625, PropertyData::RealProperty);
    add("抗剪强度(KPa)", 500.0, PropertyData::RealProperty);
    add("名称", QString(), PropertyData::TextProperty);
}
