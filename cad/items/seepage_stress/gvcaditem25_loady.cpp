/*
 * Specialises the distributed-load item for vertical action by passing its own mode arguments to
 * the base class's segment and diagram routines; each rebuild also collects the load through
 * getLoad() and writes its resultant into the sheet.
 */
#include "gvcaditem25_loady.h"

#include "gvcaditemregistry.h"
#include "gvforce2d.h"
#include "gvloaditemtools.h"
#include "loadonsegs.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(25, new GvCadItem25_Loady(nullptr));

namespace {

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
    gvloaditem::showResultant(props, kGroup, load.toForce2d());
}
