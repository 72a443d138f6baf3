/*
 * Builds a polyline and its water-level marks from the nodes, the levels a subclass supplies and
 * the stored mark offsets. make is the centre: it rebuilds the snap points, the grips, the marks
 * and the labels together, and painting, export and grip dragging then work on those lists.
 * Finishing a drawing or a drag first changes nodes or offsets and then calls make, so the derived
 * lists must not be edited on their own.
 */
#include "gvseeplevelsline.h"

#include "gvcaditem18_boundseeph.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "gvseepboundtools.h"
#include "gvslopelinetools.h"
#include "gvtextplacement.h"

#include <QGraphicsTextItem>

GvSeepLevelsLine::GvSeepLevelsLine(QGraphicsView* view) : GvCadItem(view)
{
    minNodes = 2;
    maxNodes = 9999;
    color = QColor(Qt::blue);
    spareColor = color;
    lineWidth = 2;
}

void GvSeepLevelsLine::make()
{
    // 1. Edges, grips and snap points of the nodes, the line.
    edges = gvoutline::edgesOf(nodes, false);
    dragNodes = nodes;
    snapNodes = nodes;
    handleLevels.clear();
    path = path_polyline(nodes, false);
    symbolPath = QPainterPath();
    for (QGraphicsTextItem* label : std::as_const(textItems))
        label->hide();

    // 2.-3. A mark, a handle and a label per level.
    const double h = textHeight;
    const QList<Level> list = levels();
    // Labels are hidden above and reused in drawing order, so fewer levels leave spare hidden
    // labels and no stale text.
    int used = 0;
    for (const Level& level : list) {
        if (nodes.isEmpty() || !gvseepbound::drawable(level.head))
            continue;
        const double H = level.head;
        const QPointF P = gvseepbound::levelPoint(nodes, H);
        // With P.x = 6, h = 1 and an offset of 7 the mark stands at x = -1, left of the level
        // point. A level without a stored offset gets 7 h.
        const QPointF D(P.x() - symbolOffsets.value(level.index, 7 * h), -H);
        snapNodes << P;
        dragNodes << D;
        // Appended in step with dragNodes: the handle at grip nodes.size() + k belongs to
        // handleLevels[k]. The index is stored because levels that cannot be drawn are skipped, so
        // k may differ from it.
        handleLevels << level.index;
        symbolPath.addPath(GvCadItem18_BoundSeepH::makePath_symbol(P, D, 0.75 * h));
        if (used >= textItems.size())
            addTextItems(1);
        QGraphicsTextItem* label = textItems.at(used++);
        label->show();
        placeTextItem(label, QPointF(D.x() + 0.5 * h, -H), gvseepbound::trimZeros(level.label), h,
                      0, 0, 0);
    }

    // 4. Line and marks.
    QPainterPath shape = path;
    shape.addPath(symbolPath);
    setPath(shape);
    snapNodesChanged();
    update();
}

void GvSeepLevelsLine::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, gvslope::openPath);
}

bool GvSeepLevelsLine::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y), gvitem::AddEdge);
}

bool GvSeepLevelsLine::drawComplete()
{
    if (nodes.size() < minNodes)
        return false;
    const double h = textHeight;
    // The side is chosen from the finished chord; a nearly vertical one keeps the offset already
    // there.
    for (double& offset : symbolOffsets)
        offset = gvseepbound::markOffset(nodes, h, offset);
    previewing = false;
    make();
    return true;
}

void GvSeepLevelsLine::draging(int grip, QPointF point)
{
    const int n = int(nodes.size());
    if (grip >= 0 && grip < n)
        gvitem::dragPreview(*this, grip, point, gvslope::openPath);
    else if (grip >= n && grip < dragNodes.size())
        gvslope::segmentPreview(*this, dragNodes.at(grip), point);
}

void GvSeepLevelsLine::dragComplete(int grip, QPointF point)
{
    previewing = false;
    // The preview ends even when the grip turns out to be invalid and nothing moves.
    update();
    const int n = int(nodes.size());
    if (grip < 0 || grip >= dragNodes.size())
        return;
    if (grip < n) {
        nodes[grip] = point;
    } else {
        // The mark moves; its level stays.
        const int level = handleLevels.value(grip - n, -1);
        if (level < 0 || level >= symbolOffsets.size())
            return;
        // make put the handle at y = -H, so its old y gives the head back. If P.x = 6 and the
        // handle is dropped at x = 10, the offset becomes -4 and the next make puts the mark at
        // 10. The dropped y is ignored.
        const QPointF P = gvseepbound::levelPoint(nodes, -dragNodes.at(grip).y());
        symbolOffsets[level] = P.x() - point.x();
    }
    make();
}

QList<QPointF>* GvSeepLevelsLine::GetSnapNodes()
{
    return &snapNodes;
}

QList<QPointF>* GvSeepLevelsLine::GetDragNodes()
{
    return &dragNodes;
}

void GvSeepLevelsLine::exportWmf(GvWmf* wmf)
{
    gvseepbound::exportMarks(*this, wmf, symbolPath);
}

QList<QString> GvSeepLevelsLine::GetAutoCadCommands()
{
    return gvseepbound::markCommands(*this, symbolPath);
}

void GvSeepLevelsLine::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                             QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    // The grips beyond the nodes are the mark handles, which are drawn smaller.
    gvseepbound::paintMarks(*this, painter, symbolPath, dragNodes,
                            int(dragNodes.size() - nodes.size()));
}
