#include "gvcaditem15_dimangle.h"

#include "geotools.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvtextplacement.h"
#include "propertydata.h"

#include <QGraphicsTextItem>

#include <cmath>

GV_REGISTER_CAD_ITEM(15, new GvCadItem15_DimAngle(nullptr));

namespace {

const QString kAngle = QString::fromUtf8("角度(度)");

QPointF atLength(QPointF from, QPointF to, double length)
{
    return from + (to - from) * (length / QLineF(from, to).length());
}

void addLine(QPainterPath& path, QPointF a, QPointF b)
{
    path.moveTo(a);
    path.lineTo(b);
}

} // namespace

GvCadItem15_DimAngle::GvCadItem15_DimAngle(QGraphicsView* v)
    : GvCadItem(v)
{
    itemType = 15;
    itemName = QString::fromUtf8("角度标注");
    minNodes = 4;
    maxNodes = 4;
    addTextItems(1);
    textHeight = 12;
    makeProperty();
}

QPainterPath GvCadItem15_DimAngle::makeDimAnglePath(QPointF& a, QPointF& v, QPointF& b, QPointF& m,
                                                    QGraphicsTextItem* label, double textHeight)
{
    QPainterPath path;
    // 1. Arms of 1.5 times the arc radius.
    const double radius = QLineF(v, m).length();
    const double R = 1.5 * radius;
    if (QLineF(v, a).length() * QLineF(v, b).length() * R == 0)
        return path;
    // 2-3.
    a = atLength(v, a, R);
    b = atLength(v, b, R);
    addLine(path, v, a);
    addLine(path, v, b);
    // 4. Counter-clockwise from arm A to arm B. Arms whose direction is
    //    lost (points too close together for their size) measure nothing.
    const double alpha = geotools::rightAng3p(a, v, b);
    if (!(alpha >= 0 && alpha <= 360))
        return QPainterPath();
    // 5. The arc from arm A round to arm B: ten points plus one per whole
    //    ten degrees.
    const int count = 10 + int(alpha / 10.0);
    const double startAngle = QLineF(v, a).angle();
    const double endAngle = QLineF(v, b).angle();
    const QList<QPointF> arc =
        geotools::ArcLine(v, radius, startAngle <= endAngle ? startAngle : startAngle - 360.0,
                          endAngle, count);
    path.addPath(path_polyline(arc, false));
    // 6. The arc point sits in the middle of the arc.
    m = arc.at(count / 2);
    // 7. The angle written from the arc's middle.
    placeTextItem(label, m, QString::number(alpha, 'g', 6) + QString::fromUtf8("度"), textHeight, 0, 1, 0);
    return path;
}

QPainterPath GvCadItem15_DimAngle::makePath(QList<QPointF>& points, double textHeight,
                                            QGraphicsTextItem* label)
{
    QPainterPath path;
    switch (points.size()) {
    case 2:
        addLine(path, points[0], points[1]);
        break;
    case 3: {
        const QPointF& v = points[1];
        const double lengthB = QLineF(v, points[2]).length();
        // Arm A takes arm B's length; without a direction it is left out.
        if (QLineF(v, points[0]).length() > 0)
            addLine(path, v, atLength(v, points[0], lengthB));
        addLine(path, v, points[2]);
        break;
    }
    case 4: {
        QPointF a = points[0], v = points[1], b = points[2], m = points[3];
        path = makeDimAnglePath(a, v, b, m, label, textHeight);
        points[0] = a;
        points[1] = v;
        points[2] = b;
        points[3] = m;
        break;
    }
    default:
        break;
    }
    return path;
}

double GvCadItem15_DimAngle::armAngle() const
{
    return geotools::rightAng3p(nodes[0], nodes[1], nodes[2]);
}

void GvCadItem15_DimAngle::publishAngle(double angle)
{
    props->setPropertyValue_noSignal(kAngle, angle);
    emit sig_itemProperty(props);
}

void GvCadItem15_DimAngle::make()
{
    path = makePath(nodes, textHeight, textItems.isEmpty() ? nullptr : textItems.first());
    setPath(path);
}

void GvCadItem15_DimAngle::drawing(QPointF& mouse)
{
    if (nodes.isEmpty())
        return;
    QList<QPointF> points = nodes;
    points.append(mouse);
    // The figure always shows the angle of at most 180 degrees.
    if (points.size() == 4 && geotools::rightAng3p(points[0], points[1], points[2]) > 180.0)
        points.swapItemsAt(0, 2);
    path = makePath(points, textHeight, textItems.first());
    setPath(path);
    update();
}

bool GvCadItem15_DimAngle::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y));
}

bool GvCadItem15_DimAngle::drawComplete()
{
    if (nodes.size() < 4)
        return false;
    double angle = armAngle();
    if (angle > 180.0) {
        nodes.swapItemsAt(0, 2);
        angle = armAngle();
    }
    make();
    publishAngle(angle);
    return true;
}

void GvCadItem15_DimAngle::draging(int node, QPointF point)
{
    gvitem::dragPreview(*this, node, point, [this](QList<QPointF>& p) {
        return makePath(p, textHeight, textItems.first());
    });
}

void GvCadItem15_DimAngle::dragComplete(int node, QPointF point)
{
    previewing = false;
    if (node < 0 || node >= nodes.size()) {
        // Puts back the label that the preview moved.
        make();
        update();
        return;
    }
    nodes[node] = point;
    make();
    if (nodes.size() >= 3)
        publishAngle(armAngle());
    update();
}

void GvCadItem15_DimAngle::propertyChanged(QString name)
{
    if (name != kAngle) {
        GvCadItem::propertyChanged(name);
        return;
    }
    const double turn = props->GetValue(kAngle).toDouble();
    // A value that is no finite number would leave node 2 undefined.
    if (nodes.size() >= 3 && std::isfinite(turn)) {
        QLineF armA(nodes[1], nodes[0]);
        armA.setAngle(armA.angle() + turn);
        nodes[2] = armA.p2();
    }
    make();
    update();
}

void GvCadItem15_DimAngle::makeProperty()
{
    gvitem::startLineSheet(*this);
    const gvitem::SheetAdder add{props};
    add("字高", 12.0, PropertyData::RealProperty);
    add("角度(度)", 0.0, PropertyData::RealProperty);
}
