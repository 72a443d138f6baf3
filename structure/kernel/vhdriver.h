#pragma once
// Measurements of a polygon of a structure's section: extremes, the
// bottom corners of its end pieces, the area between two levels, and the
// sum of the values of one sign.
#include "gvstablekernel_export.h"

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QVector>

class GVSTABLEKERNEL_EXPORT VhDriver
{
public:
    VhDriver() {}
    VhDriver& operator=(const VhDriver&) { return *this; }

    // -1e30 (max) or 1e30 (min) for an empty polygon.
    static double maxX(const QVector<QPointF>& polygon);
    static double minX(const QVector<QPointF>& polygon);
    static double maxY(const QVector<QPointF>& polygon);
    static double minY(const QVector<QPointF>& polygon);
    // The lower-left corner (smallest x, smallest y) of the piece of the
    // polygon within 0.1 of its left end.
    static QPointF LeftBottom(const QVector<QPointF>& polygon);
    // (largest x, smallest y) of the piece within 0.1 of its right end.
    static QPointF RightBottom(const QVector<QPointF>& polygon);
    // The area of the polygon between the levels y1 and y2; 0 when equal.
    static double areaIny1y2(const QVector<QPointF>& polygon, double y1, double y2);
    // The area below the level y1.
    static double areaUnderY1(const QVector<QPointF>& polygon, double y1);
    // sign > 0: the sum of the positive values, < 0 of the negative ones,
    // 0 of all.
    static double total(const QList<double>& values, int sign);

private:
    static QPointF conor1(const QPolygonF& polygon);
    static QPointF conor2(const QPolygonF& polygon);
    static QPointF conor3(const QPolygonF& polygon);
    static QPointF conor4(const QPolygonF& polygon);
};
