/*
 * Two nodes, the centre and a rim point, drive the whole zone: make() samples them into a ring and
 * derives from it the filled path, the stacking height and the snap points, plus an optional
 * radius arrow with its label. Drawing and dragging run through the shared gvitem helpers, which
 * get makePath() as a callback for their previews. The precision and the radius switch live in the
 * property sheet, and make() copies them into the members that the export, paint and outline
 * methods read.
 */
#include "gvcaditem9_circlezone.h"

#include "geotools.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "gvwmf.h"
#include "propertydata.h"

#include <QGraphicsTextItem>
#include <QPainter>

#include <cmath>

GV_REGISTER_CAD_ITEM(9, new GvCadItem9_CircleZone());

namespace {

// Sheet keys. makeProperty() adds its rows under the same texts as literals, so a renamed row has
// to be changed in both places.
const QString kPrecision = QString::fromUtf8("曲线精度");
const QString kRadius = QString::fromUtf8("绘制半径");

QList<QPointF> ringPoints(const QList<QPointF>& nodes, int precision)
{
    // While the zone is being drawn the rim node may not exist yet; GetCoor() relies on the empty
    // list then.
    if (nodes.size() < 2)
        return {};
    return gvitem::ringPoints(nodes[0], nodes[1], precision);
}

} // namespace

GvCadItem9_CircleZone::GvCadItem9_CircleZone()
    : GvCadItem(nullptr)
{
    // These values have to be set before makeProperty() runs, because it takes the table name and
    // the initial row values from the members.
    itemType = 9;
    itemName = QString::fromUtf8("圆");
    minNodes = 2;
    maxNodes = 2;
    curvePrecision = 10;
    drawRadius = false;
    wmfTextShift = 1;
    layerTag = QString::fromUtf8("分区");
    makeProperty();
}

QPainterPath GvCadItem9_CircleZone::makePath(QList<QPointF>& points, int precision)
{
    if (points.size() < 2 || QLineF(points[0], points[1]).length() < gvoutline::nodeTolerance)
        return QPainterPath();
    return gvoutline::closedPath(ringPoints(points, precision));
}

void GvCadItem9_CircleZone::make()
{
    // 1. Settings from the sheet.
    curvePrecision = gvitem::sheetPrecision(props, curvePrecision);
    drawRadius = props->GetValue(kRadius, drawRadius).toBool();

    // 2. The ring is what is filled, stroked and exported.
    path = makePath(nodes, curvePrecision);

    // 3.-4. The graphics path adds the radius arrow and its label.
    QPainterPath shown = path;
    // Reset before the test: with the switch on but fewer than two nodes, paint() and exportWmf()
    // then get an empty arrow and not the previous one.
    radiusPath = QPainterPath();
    if (drawRadius && nodes.size() >= 2) {
        radiusPath = path_arrow(nodes[0], nodes[1], false, 0.1, 0.2);
        shown.addPath(radiusPath);
        if (textItems.isEmpty())
            addTextItems(1);
        // A label hidden when the radius was last switched off shows again.
        textItems.first()->show();
        setTextItem(nodes);
    } else {
        clearTextItems();
    }
    setPath(shown);

    // 5. A smaller zone lies above a larger one.
    QList<QPointF> ring = GetCoor(false);
    // The sign of the area is dropped before negating. Areas of 100 and 25 give heights of -100
    // and -25, so the small zone stays visible inside the large one.
    setZValue(-std::abs(geotools::PolygonArea(&ring)));

    // 6. Snap to the ring and the centre.
    snapNodes = ring;
    // With one node the ring is empty and the centre is the sole snap point.
    if (!nodes.isEmpty())
        snapNodes.append(nodes.first());
}

void GvCadItem9_CircleZone::setTextItem(QList<QPointF>& points)
{
    if (points.size() < 2 || textItems.isEmpty())
        return;
    gvitem::placeRadiusText(textItems.first(), points[0], points[1], textHeight);
}

void GvCadItem9_CircleZone::drawing(QPointF& mouse)
{
    // The callback builds from the list it is handed, not from nodes, so a preview can include the
    // mouse position.
    gvitem::drawPreview(*this, mouse,
                        [this](QList<QPointF>& p) { return makePath(p, curvePrecision); });
}

bool GvCadItem9_CircleZone::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y), gvitem::RefuseNearAny);
}

bool GvCadItem9_CircleZone::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem9_CircleZone::draging(int node, QPointF point)
{
    // The test covers the dragged node too; a point close to a node leaves the preview as it is.
    if (gvoutline::nearAny(nodes, point))
        return;
    gvitem::dragPreview(*this, node, point,
                        [this](QList<QPointF>& p) { return makePath(p, curvePrecision); });
}

void GvCadItem9_CircleZone::dragComplete(int node, QPointF point)
{
    // The same test goes in as a flag instead of an early return, so dragFinish() runs in either
    // case.
    gvitem::dragFinish(*this, node, point, gvoutline::nearAny(nodes, point));
}

QList<QPointF>* GvCadItem9_CircleZone::GetSnapNodes()
{
    return &snapNodes;
}

void GvCadItem9_CircleZone::exportWmf(GvWmf* wmf)
{
    GvCadItem::exportWmf(wmf);
    // The arrow is written separately because path holds just the ring.
    if (wmf && drawRadius)
        wmf->AddPath(radiusPath, color, 0.0, 3);
}

QList<QPointF> GvCadItem9_CircleZone::GetCoor(bool yUp)
{
    QList<QPointF> points = ringPoints(nodes, curvePrecision);
    if (yUp)
        setYup(points);
    return points;
}

QList<QString> GvCadItem9_CircleZone::GetAutoCadCommands()
{
    if (nodes.size() < 2)
        return {};
    // A centre at (10, -20) with a rim node at (13, -16) gives the fields 10, 20 and 5: y is
    // negated for the y-up drawing and the radius is the node distance.
    const QPointF c = nodes[0];
    const double r = QLineF(nodes[0], nodes[1]).length();
    using gvitem::num;
    // 0.0 - y keeps a zero from turning into "-0".
    return {gvitem::drawCommandHead("circle", color, lineWidth) + QLatin1Char(',') + num(c.x())
            + QLatin1Char(',') + num(0.0 - c.y()) + QLatin1Char(',') + num(r)};
}

void GvCadItem9_CircleZone::propertyChanged(QString name)
{
    gvitem::remakeOnEdit(*this, name, {kPrecision, kRadius});
}

void GvCadItem9_CircleZone::makeProperty()
{
    props->setTableName(itemName);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("显示"));
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("绘制半径", drawRadius, PropertyData::CheckProperty);
    add("曲线精度", curvePrecision, PropertyData::IntProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    gvitem::addZoneCalcGroup(props);
}

void GvCadItem9_CircleZone::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                  QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    // Pen width 0 is cosmetic in Qt, so the arrow stays one pixel wide at any zoom.
    if (drawRadius)
        painter->strokePath(radiusPath,
                            QPen(QBrush(color), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
