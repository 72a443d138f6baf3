#pragma once
// One item of any class the factory has, shaped so that every class draws
// something: shared by the editor's tests and the document's.
#include "gvcaditem.h"
#include "gvcaditem33_compound.h"
#include "gvcaditem60_valuesegments.h"
#include "gvcaditems.h"
#include "tst_sampleresultitems.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace editortest {

// One item of the class of the type, nodes on a circle of radius 30 around
// the centre (a centre and a point for circles, four corners for
// rectangles), text height 8; null when the type has no class.
inline GvCadItem* sampleItem(int type, QPointF centre)
{
    GvCadItem* item = GvCadItems::newItem(type, QStringLiteral("T%1").arg(type));
    if (!item)
        return nullptr;
    int n = std::max(item->minNodes, 2);
    if (item->maxNodes > 0)
        n = std::min(n == 2 && item->maxNodes >= 4 ? 4 : n, item->maxNodes);
    QList<QPointF> points;
    for (int i = 0; i < n; ++i) {
        const double a = (200.0 + 270.0 * i / std::max(n - 1, 1)) * M_PI / 180.0;
        points << centre + QPointF(30 * std::cos(a), 30 * std::sin(a));
    }
    if (type == 3 || type == 9)   // centre and a point on the circle
        points = {centre, centre + QPointF(30, 0)};
    if (type == 8 || type == 11)  // a drawn rectangle keeps its four corners
        points = {centre + QPointF(-30, -20), centre + QPointF(30, -20),
                  centre + QPointF(30, 20), centre + QPointF(-30, 20)};
    item->setTextHeight(8.0);
    if (fillResultItem(item, centre))
        return item;
    if (auto* compound = dynamic_cast<GvCadItem33_Compound*>(item)) {
        // Filled by code: a polyline (y up) and a text at its start.
        QList<QPointF> up;
        for (const QPointF& p : std::as_const(points))
            up << QPointF(p.x(), -p.y());
        compound->AddPolyline(up, Qt::cyan, 1);
        compound->AddTextString(QStringLiteral("T33"), points.first());
        compound->make();
    } else if (auto* values = dynamic_cast<GvCadItem60_valueSegments*>(item)) {
        // Filled by code: two segments with a value at each end.
        values->addSeg(QLineF(points[0], points[1]), 10, 20, 1);
        values->addSeg(QLineF(points[2], points[3]), -5, 15, 1);
        values->make();
    } else if (type >= 62 && type <= 67) {
        // Structure loads as drawn: hydrodynamic and wave loads with the
        // water level at the top, earth pressure with it at the middle.
        for (const QPointF& p : std::as_const(points))
            item->Drawing_AddNode(p.x(), p.y());
        item->drawComplete();
    } else {
        item->SetNodes(&points, 1);
    }
    return item;
}

} // namespace editortest
