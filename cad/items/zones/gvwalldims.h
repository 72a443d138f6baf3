#pragma once
// The dimensions of a parametric retaining wall, drawn from its outline
// nodes 0 to 10: nine horizontal and vertical dimensions and three
// elevation marks. The set owns no item: it writes twelve labels of the
// wall's label pool and returns a path that the wall adds to its own.
#include "gvcad2d_export.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>

class GvCadItem;
class QGraphicsTextItem;

class GVCAD2D_EXPORT GvWallDims
{
public:
    // Labels the set writes: label k of the wall's pool shows mark k.
    static constexpr int labelCount = 12;
    // Outline nodes the set reads (0 to 10).
    static constexpr int nodeCount = 11;

    // Binds to the wall and makes 12 labels available in its pool.
    explicit GvWallDims(GvCadItem* wall);

    // All dimension and mark lines of the outline, with mark sizes scaled
    // to the wall's height; places the twelve labels. An outline of fewer
    // than 11 nodes gives an empty path and hides the labels.
    QPainterPath makePath(QList<QPointF>& nodes, double textHeight);

private:
    GvCadItem* wall = nullptr;                    // not owned
    int count = labelCount;
    QList<QGraphicsTextItem*>* labels = nullptr;  // the wall's pool
};

// Horizontal dimension of p1 and p2 with extension lines from y = d1 and
// y = d2 to the dimension line at y = d3, valued |x1 - x2| with two
// decimals. Equal x: no lines, the label hidden and moved to p1.
GVCAD2D_EXPORT QPainterPath wallDimHorizontal(QPointF p1, QPointF p2, double d1, double d2,
                                              double d3, QGraphicsTextItem* label, double size);

// The same across y: extension lines from x = d1 and x = d2 to the
// dimension line at x = d3, the value reading upwards.
GVCAD2D_EXPORT QPainterPath wallDimVertical(QPointF p1, QPointF p2, double d1, double d2,
                                            double d3, QGraphicsTextItem* label, double size);

// Elevation mark with its leader from (x, y) to (x + length, y), the
// triangle's tip at the far end, and the model elevation -y beside it.
GVCAD2D_EXPORT QPainterPath wallDimLevelMark(double x, double y, double length,
                                             QGraphicsTextItem* label, double size);
