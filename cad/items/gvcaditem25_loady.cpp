#include "gvcaditem25_loady.h"

#include "gvcaditemregistry.h"
#include "gvforce2d.h"
#include "loadonsegs.h"
#include "propertydata.h"

#include <cmath>

GV_REGISTER_CAD_ITEM(25, new GvCadItem25_Loady(nullptr));

namespace {

const QString kGroup = QString::fromUtf8("合力(只读)");

double finiteOr0(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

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
    loadHead(load, 9);
    QList<QVariant> q;
    props->GetGroupPropertyList(QString::fromUtf8("分布荷载(KPa)"), &q);
    const double f = load.factor;
    const QList<QPointF> p = GetCoor(true);
    for (int i = 0; i + 1 < p.size(); ++i) {
        const QLineF seg(p[i], p[i + 1]);
        const double L = seg.length();
        const double c = L > 0 ? seg.dx() / L : 0.0;
        const double s = L > 0 ? seg.dy() / L : 0.0;
        const double q1 = finiteOr0(q.value(i).toDouble());
        const double q2 = finiteOr0(q.value(i + 1).toDouble());
        load.segments << seg;
        load.qnStart << f * q1 * c * c;
        load.qnEnd << f * q2 * c * c;
        load.qtStart << f * q1 * c * s;
        load.qtEnd << f * q2 * c * s;
    }
}

void GvCadItem25_Loady::make()
{
    makeDiagram(1);
    // The resultant of the load the item hands over.
    LoadOnSegs load;
    getLoad(load);
    const GvForce2d r = load.toForce2d();
    const QString at = QStringLiteral("(%1,%2)").arg(r.x, 0, 'g', -1).arg(r.y, 0, 'g', -1);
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
