/*
 * Carries the geometry, drag preview, painting, output and property sheet steps of line items that
 * are open polylines with symbols and leaders. The functions keep no state of their own; they read
 * and write the item passed in. makeWaterLine settles the node order first and then derives path
 * and edges from it, and painting and export later use those results together with a symbol path
 * supplied by the caller.
 */
#include "gvslopelinetools.h"

#include "gvcaditem.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "gvwmf.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace gvslope {

// Serves as the path builder handed to dragPreview, so a node drag shows the same kind of open
// polyline that makeOpenLine builds.
QPainterPath openPath(QList<QPointF>& points)
{
    return GvCadItem::path_polyline(points, false);
}

void makeOpenLine(GvCadItem& item)
{
    // The path is kept in the item as well as passed to setPath, because exportLine writes
    // item.path.
    item.path = GvCadItem::path_polyline(item.nodes, false);
    item.setPath(item.path);
    item.edges = gvoutline::edgesOf(item.nodes, false);
}

double leaderLength(double length, double h)
{
    if (length == 0.0)
        return h;
    // With h = 5 a length of -3 becomes -5, 3 becomes 5, and -8 stays -8.
    if (std::abs(length) < h)
        return length < 0 ? -h : h;
    return length;
}

void segmentPreview(GvCadItem& item, QPointF from, QPointF to)
{
    QPainterPath preview;
    preview.moveTo(from);
    preview.lineTo(to);
    item.previewPath = preview;
    item.previewing = true;
    item.update();
}

void paintGrips(QPainter* painter, const QPen& pen, const QList<QPointF>& points, int smaller)
{
    const double scale = painter->transform().mapRect(QRectF(0, 0, 1, 1)).height();
    if (!(scale > 0.0) || !std::isfinite(scale))
        return;
    const double k = 10.0 / scale;
    painter->setPen(pen);
    painter->setBrush(QColor(0, 255, 0, 125));
    // With 5 points and smaller = 2 this is 3, so points 3 and 4 get the small squares. With fewer
    // points than smaller it is negative and every square is small.
    const qsizetype firstSmall = points.size() - smaller;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const double side = i >= firstSmall ? k / 1.5 : k;
        const QPointF& p = points.at(i);
        painter->drawRect(QRectF(p.x() - side / 2, p.y() - side / 2, side, side));
    }
}

double drawingSymbolSize(const GvCadItem& item)
{
    const QRectF bounds = item.scene() ? item.scene()->itemsBoundingRect()
                                       : item.sceneBoundingRect();
    // A drawing 800 wide and 300 high gives a symbol size of 8.
    return std::max(bounds.width(), bounds.height()) / 100.0;
}

void exportLine(GvCadItem& item, GvWmf* wmf, const QPainterPath& symbol)
{
    if (!wmf)
        return;
    wmf->AddPath(item.path, item.color, double(item.lineWidth), 3);
    wmf->AddPath(symbol, item.color, 0.0, 3);
    // Hidden labels stay out of the metafile. Mapping the rectangle to the scene gives a polygon,
    // so a turned label keeps its turned corners.
    for (QGraphicsTextItem* label : std::as_const(item.textItems)) {
        if (label->isVisible())
            wmf->AddText(label->toPlainText(), label->mapToScene(label->boundingRect()), item.color,
                         0);
    }
}

// ---------------------------------------------------------------- water lines

void makeWaterLine(GvCadItem& item, const QString& key, QString& name)
{
    name = item.GetProperty()->GetValue(key, name).toString();
    QList<QPointF>& n = item.nodes;
    // Reversing in place changes the node indices, so it has to come before the path and edges are
    // built. Nodes whose ends share the same x keep their order.
    if (n.size() >= 2 && n.last().x() < n.first().x())
        std::reverse(n.begin(), n.end());
    makeOpenLine(item);
}

void waterLinePreview(GvCadItem& item, int grip, QPointF point, const QList<QPointF>& anchors)
{
    const int n = int(item.nodes.size());
    if (grip >= 0 && grip < n)
        gvitem::dragPreview(item, grip, point, openPath);
    else if (grip >= n && grip - n < anchors.size())
        segmentPreview(item, anchors.at(grip - n), point);
}

void paintWaterLine(GvCadItem& item, QPainter* painter, const QPainterPath& symbol,
                    const QColor& colour, const QList<QPointF>& grips)
{
    // Width 0 makes the pen cosmetic: one pixel wide at any zoom.
    painter->setPen(QPen(QBrush(colour), 0, Qt::PenStyle(item.penStyle), Qt::SquareCap,
                         Qt::BevelJoin));
    painter->drawPath(symbol);
    if (item.isSelected())
        paintGrips(painter, item.gripPen, grips, 2);
}

void waterLineEdited(GvCadItem& item, const QString& edited, const QString& key, QString& name)
{
    if (edited == key) {
        name = item.GetProperty()->GetValue(key, name).toString();
        item.make();
    }
    // The qualified call bypasses virtual dispatch, so an override that calls this helper is not
    // entered again.
    item.GvCadItem::propertyChanged(edited);
}

// ---------------------------------------------------------------- sheets

void addDisplayGroup(GvCadItem& item, const QString& layer, bool textHeight)
{
    PropertyData* props = item.GetProperty();
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", layer, PropertyData::LayerProperty);
    add("线宽", item.lineWidth, PropertyData::IntProperty);
    add("颜色", item.color, PropertyData::ColorProperty);
    if (textHeight)
        add("字高", item.textHeight, PropertyData::RealProperty);
}

// ---------------------------------------------------------------- search ranges

void makeSearchRangeSheet(GvCadItem& item)
{
    item.GetProperty()->clear();
    item.GetProperty()->setTableName(item.itemName);
    addDisplayGroup(item, QString::fromUtf8("稳定计算"), true);
}

} // namespace gvslope
