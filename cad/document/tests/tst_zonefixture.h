#pragma once
// Drawing helpers of the front-end tests: rectangles, zone items and
// stand-in items placed by model coordinates (y up).
#include "tst_docfixture.h"

#include <QList>
#include <QPointF>

namespace zonetest {

using Outline = QList<QPointF>;

// Anticlockwise, not closed.
inline Outline rect(double x0, double y0, double x1, double y1)
{
    return {QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1)};
}

// An item of a factory class through the outline, with a material unless
// the name is empty, added as one undo step.
inline GvCadItem* addZone(GvCAD2dApp& doc, const Outline& outline, const QString& material, int type = 10)
{
    GvCadItem* item = GvCadItems::newItem(type, QString());
    item->SetNodes(&outline, -1);
    if (!material.isEmpty())
        item->GetProperty()->updatePropertyValue(QStringLiteral("材料名"), material);
    doc.addItem(item, true);
    return item;
}

// A stand-in item of the type through the points, with text properties.
inline doctest::StandInItem* addStandIn(GvCAD2dApp& doc, int type, const Outline& points,
                                        const QMap<QString, QString>& texts = {})
{
    auto* item = new doctest::StandInItem(type, texts);
    item->SetNodes(&points, -1);
    doc.addItem(item, true);
    return item;
}

} // namespace zonetest
