/*
 * Gives a pole on a slope its sheet and turns that sheet into one horizontal point load at the
 * first node. The constructor fills the sheet through makeProperty, and makeBcLoad later reads the
 * entries back by caption, so a caption spelled differently in the two methods would no longer be
 * found.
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
    // The sheet takes its title from itemName, so the name has to be set before this call.
    makeProperty();
}

void GvCadItem561_pole::makeBcLoad(GvBcLoad* load)
{
    if (!load || nodes.isEmpty())
        return;
    const double f = gvloaditem::sheetNumber(props, QString::fromUtf8("分项系数"));
    const double tau = gvloaditem::sheetNumber(props, QString::fromUtf8("抗剪强度(KPa)"));
    const double A = gvloaditem::sheetNumber(props, QString::fromUtf8("截面积(m2)"));
    const int N = props->GetValue(QString::fromUtf8("数量")).toInt();
    LoadOnPoint p;
    p.x = nodes.first().x();
    // Scene y grows downwards, load y upwards.
    p.y = -nodes.first().y();
    // The default sheet gives 1.0 * 500 * 0.0625 * 1 = 31.25. An entry that sheetNumber cannot
    // read counts as 0, and the load is then still appended, without force.
    p.fx = f * tau * A * N;
    p.fy = 0;
    p.type = 6;
    p.kind = 2;
    p.loadStep = props->GetValue(QString::fromUtf8("加载步")).toInt();
    p.factor = f;
    p.name = props->GetValue(QString::fromUtf8("名称")).toString();
    load->pointLoads.append(p);
}

void GvCadItem561_pole::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("颜色", color, PropertyData::ColorProperty);
    add("符号大小", symbolSize, PropertyData::RealProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("加载步", 0, PropertyData::IntProperty);
    add("有效", true, PropertyData::CheckProperty);
    add("分项系数", 1.0, PropertyData::RealProperty);
    add("数量", 1.0, PropertyData::RealProperty);
    add("截面积(m2)", 0.0625, PropertyData::RealProperty);
    add("抗剪强度(KPa)", 500.0, PropertyData::RealProperty);
    add("名称", QString(), PropertyData::TextProperty);
}
