#pragma once
// A list of simple drawing primitives (polylines, three-point arcs,
// four-point splines, texts) that a calculation hands to a drawing layer.
#include "gvglobal_export.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class GVGLOBAL_EXPORT GvGraphics
{
public:
    // Line-type primitives, parallel lists.
    QList<QList<QPointF>> plines;
    QList<QColor> colors;
    QList<int> widths;
    QList<int> kinds; // 0 polyline, 1 arc by three points, 2 spline by four points

    // Text primitives, parallel lists.
    QStringList texts;
    QList<QPointF> textPositions;
    QList<double> textHeights;

    QString laterName;

    GvGraphics() = default;

    void AddPLine(const QList<QPointF>& points, const QColor& color, int width);
    void AddArc(double x1, double y1, double x2, double y2, double x3, double y3,
                const QColor& color, int width);
    void AddSPLine4p(double x1, double y1, double x2, double y2, double x3, double y3,
                     double x4, double y4, const QColor& color, int width);
    void AddString(const QString& text, const QPointF& position, double height);
    void setLaterName(const QString& name);

private:
    void AddLine(const QList<QPointF>& points, const QColor& color, int width, int kind);
};
