/*
 * Handles a polyline whose marks are produced on demand by the subclass's symbol(). They are kept
 * out of path because their size depends on the output: paint() derives it from the zoom,
 * exportWmf() and GetAutoCadCommands() from the drawing.
 */
#include "gvslopemarkedline.h"

#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "gvslopelinetools.h"

#include <QPainter>

#include <cmath>
#include <utility>

GvSlopeMarkedLine::GvSlopeMarkedLine(QGraphicsView* view)
    : GvCadItem(view)
{
}

// A ratio of 1.6 gives 2, 8.7 gives 8 and 1e12 gives the maximum. The limit is tested before the
// conversion, since a double too large for an int has no defined result.
int GvSlopeMarkedLine::markCount(double ratio)
{
    if (!(ratio >= 2.0))   // also a ratio that is no number
        return 2;
    return ratio >= maxMarksPerSegment ? maxMarksPerSegment : int(ratio);
}

QList<QLineF> GvSlopeMarkedLine::markedSegments(const QList<QPointF>& nodes)
{
    QList<QLineF> out;
    for (qsizetype i = 0; i + 1 < nodes.size(); ++i) {
        QPointF a = nodes.at(i);
        QPointF b = nodes.at(i + 1);
        // Written as a negation so that a length that is not a number is dropped too.
        if (!(QLineF(a, b).length() >= 0.0001))
            continue;
        // Makes the marks independent of the direction of drawing; a vertical segment keeps its
        // own order.
        if (b.x() < a.x())
            std::swap(a, b);
        out.append(QLineF(a, b));
    }
    return out;
}

void GvSlopeMarkedLine::make()
{
    gvslope::makeOpenLine(*this);
}

void GvSlopeMarkedLine::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, gvslope::openPath);
}

bool GvSlopeMarkedLine::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y), gvitem::AddEdge);
}

bool GvSlopeMarkedLine::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvSlopeMarkedLine::draging(int node, QPointF point)
{
    gvitem::dragPreview(*this, node, point, gvslope::openPath);
}

void GvSlopeMarkedLine::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point);
}

void GvSlopeMarkedLine::exportWmf(GvWmf* wmf)
{
    gvslope::exportLine(*this, wmf, symbol(nodes, gvslope::drawingSymbolSize(*this)));
}

QList<QString> GvSlopeMarkedLine::GetAutoCadCommands()
{
    QList<QString> lines = GvCadItem::GetAutoCadCommands();
    lines << autoCadCommand_path(color, 0, symbol(nodes, gvslope::drawingSymbolSize(*this)));
    return lines;
}

void GvSlopeMarkedLine::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                              QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    // Pixels per scene unit: at a scale of 4 the marks get size 2.5, which is 10 pixels on screen.
    const double scale = painter->transform().mapRect(QRectF(0, 0, 1, 1)).height();
    // A scale of zero would make the mark size infinite.
    if (!(scale > 0.0) || !std::isfinite(scale))
        return;
    if (nodes.size() >= 2) {
        // Rebuilt at each paint, as the zoom may have changed.
        symbolPath = symbol(nodes, 10.0 / scale);
        painter->drawPath(symbolPath);
    }
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
