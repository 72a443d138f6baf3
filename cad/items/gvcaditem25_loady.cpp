/*
 * Distributed load item of type 25 that also reports its own resultant. Each make() redraws the
 * diagram, collects the load through getLoad(), reduces it to one force and writes that into a
 * group of the property sheet.
 */
#include "gvcaditem25_loady.h"

#include "gvcaditemregistry.h"
#include "gvforce2d.h"
#include "loadonsegs.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(25, new GvCadItem25_Loady(nullptr));

namespace {

// Serves both as the heading and as the test in make() for whether the result rows already exist.
const QString kGroup = QString::fromUtf8("合力(只读)");

} // namespace

GvCadItem25_Loady::GvCadItem25_Loady(QGraphicsView* view) : GvCadItem21_Loadq(view)
{
    itemType = 25;
    setItemName(QString::fromUtf8("竖向分布荷载(KPa)"));
    valuePrefix = QStringLiteral("q_");
    makeProperty();
}

void GvCadItem25_Loady::getLoad(LoadOnSegs& load)
{
    segmentLoad(load, 9, true);
}

void GvCadItem25_Loady::make()
{
    makeDiagram(1);
    // The resultant of the load the item hands over.
    LoadOnSegs load;
    getLoad(load);
    const GvForce2d r = load.toForce2d();
    // Format g with precision -1 falls back to six significant digits: x 12.5 and y 3 give
    // "(12.5,3)".
    const QString at = QStringLiteral("(%1,%2)").arg(r.x, 0, 'g', -1).arg(r.y, 0, 'g', -1);
    // The first make() adds the rows and returns; later ones find the group and only refresh the
    // values, so rows are not doubled.
    if (!props->isGroupName(kGroup)) {
        props->addGroup(kGroup);
        props->addProperty(QStringLiteral("F"), r.F(), PropertyData::RealProperty, false, true,
                           QString(), true);
        props->addProperty(QStringLiteral("Fx"), r.fx, PropertyData::RealProperty, false, true,
                           QString(), true);
        props->addProperty(QStringLiteral("Fy"), r.fy, PropertyData::RealProperty, false, true,
                           QString(), true);
        props->addProperty(QString::fromUtf8("作用点"), at, PropertyData::TextProperty, false, true,
                           QString(), true);
        return;
    }
    props->setPropertyValue_noSignal(QStringLiteral("F"), r.F());
    props->setPropertyValue_noSignal(QStringLiteral("Fx"), r.fx);
    props->setPropertyValue_noSignal(QStringLiteral("Fy"), r.fy);
    props->setPropertyValue_noSignal(QString::fromUtf8("作用点"), at);
}
