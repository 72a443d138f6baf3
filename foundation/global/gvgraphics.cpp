/*
 * Collects drawing primitives in parallel lists, one set for line types and one for texts. Every
 * line-type primitive goes through AddLine, which appends to all four of its lists, so one index
 * describes one primitive.
 */
#include "gvgraphics.h"

void GvGraphics::AddLine(const QList<QPointF>& points, const QColor& color, int width, int kind)
{
    plines << points;
    colors << color;
    widths << width;
    kinds << kind;
}

void GvGraphics::AddPLine(const QList<QPointF>& points, const QColor& color, int width)
{
    AddLine(points, color, width, 0);
}

// The points are stored as given, in order; no arc is computed here.
void GvGraphics::AddArc(double x1, double y1, double x2, double y2, double x3, double y3,
                        const QColor& color, int width)
{
    AddLine({QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3)}, color, width, 1);
}

void GvGraphics::AddSPLine4p(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, const QColor& color, int width)
{
    AddLine({QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3), QPointF(x4, y4)}, color, width, 2);
}

// Appends to all three text lists to keep their indices equal.
void GvGraphics::AddString(const QString& text, const QPointF& position, double height)
{
    texts << text;
    textPositions << position;
    textHeights << height;
}

void GvGraphics::setLaterName(const QString& name)
{
    laterName = name;
}
