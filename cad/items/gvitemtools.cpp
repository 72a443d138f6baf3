/*
 * Carries out the steps that drawing items share, working directly on the GvCadItem handed in.
 * While an item is drawn, appendNode collects its nodes, and a finishing function calls make()
 * once minNodes is reached. A drag shows a preview path, then moves one node and calls make()
 * again, so the nodes are what a rebuild starts from. The other functions check curve nodes, place
 * and store labels, write drawing command lines and fill property sheets.
 */
#include "gvitemtools.h"

#include "geotools.h"
#include "gvcurves.h"
#include "gvoutlinetools.h"
#include "gvtextplacement.h"
#include "gvwmf.h"

#include <QDataStream>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace gvitem {

namespace {

const double angleTolerance = 0.00001;   // degrees

bool isOneOf(const QString& name, std::initializer_list<QString> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

QString num(double v)
{
    // Format 'g' switches to an exponent for large values: 1234567 becomes "1.23457e+06".
    return QString::number(v, 'g', 6);
}

// ---------------------------------------------------------------- node input

bool appendNode(GvCadItem& item, QPointF p, int rules)
{
    QList<QPointF>& nodes = item.nodes;
    // RefuseNearLast is 0, so it cannot be tested as a bit; it applies whenever RefuseNearAny is
    // absent.
    const bool onNode = (rules & RefuseNearAny) ? gvoutline::nearAny(nodes, p)
                                                : gvoutline::nearLast(nodes, p);
    // This test comes before the one for a full item, so a click on a node gives false even when
    // no more nodes fit.
    if (onNode)
        return false;
    if (nodes.size() >= item.maxNodes)
        return true;
    nodes.append(p);
    // The new edge at once, so that edge snapping works while drawing.
    if ((rules & AddEdge) && nodes.size() >= 2)
        item.edges.append(QLineF(nodes[nodes.size() - 2], p));
    return nodes.size() >= item.maxNodes;
}

bool appendValueNode(GvCadItem& item, QPointF p, const QString& valueName, const QString& group)
{
    // The result of appendNode cannot tell whether a node was added, since a full item also
    // returns true. Comparing the sizes keeps a click on a full item from adding a sheet entry
    // without a node.
    const qsizetype before = item.nodes.size();
    const bool full = appendNode(item, p, AddEdge);
    if (item.nodes.size() > before)
        item.GetProperty()->addProperty(valueName, 100.0, PropertyData::RealProperty, true, true,
                                        group, true);
    return full;
}

bool finishDrawing(GvCadItem& item)
{
    if (item.nodes.size() < item.minNodes)
        return false;
    item.previewing = false;
    item.make();
    return true;
}

bool finishRectDrawing(GvCadItem& item)
{
    if (item.nodes.size() < item.minNodes)
        return false;
    // Only exactly two nodes are expanded. A second call finds the corners already there and
    // leaves them alone.
    if (item.nodes.size() == 2)
        item.nodes = gvoutline::rectCorners(item.nodes[0], item.nodes[1]);
    item.previewing = false;
    item.make();
    return true;
}

bool makeWhenComplete(GvCadItem& item)
{
    if (item.nodes.size() < item.minNodes)
        return false;
    item.make();
    return true;
}

// ---------------------------------------------------------------- previews

void drawRectPreview(GvCadItem& item, QPointF mouse)
{
    if (item.nodes.isEmpty())
        return;
    item.path = gvoutline::rectPath(item.nodes.first(), mouse);
    item.setPath(item.path);
    item.update();
}

// ---------------------------------------------------------------- drag ends

bool dragFinish(GvCadItem& item, int node, QPointF point, bool refused)
{
    // The preview ends before the checks, so a refused drag also clears it and the item shows its
    // old path again.
    item.previewing = false;
    item.update();
    if (node < 0 || node >= item.nodes.size() || refused)
        return false;
    item.nodes[node] = point;
    item.make();
    return true;
}

void dragFinishAndRestore(GvCadItem& item, int node, QPointF point)
{
    item.previewing = false;
    if (node >= 0 && node < item.nodes.size())
        item.nodes[node] = point;
    item.make();
    item.update();
}

// ---------------------------------------------------------------- sheet edits

void remakeOnEdit(GvCadItem& item, const QString& name, std::initializer_list<QString> names)
{
    // The qualified name calls the base version whatever the item's class. A virtual call from an
    // override that uses this helper would come straight back here and never end.
    item.GvCadItem::propertyChanged(name);
    if (isOneOf(name, names)) {
        item.make();
        item.update();
    }
}

void remakeTextOnEdit(GvCadItem& item, const QString& name, std::initializer_list<QString> names)
{
    item.GvCadItem::propertyChanged(name);
    if (isOneOf(name, names))
        item.make();
    item.update();
}

// ---------------------------------------------------------------- zones

void makeZoneOutline(GvCadItem& item, const QPainterPath& outline)
{
    item.path = outline;
    item.setPath(item.path);
    item.edges = gvoutline::edgesOf(item.nodes, true);
    // Qt paints higher z values on top: an area of 100 gets z = -100 and lies below an area of 4
    // with z = -4. The absolute value makes the direction in which the nodes run irrelevant.
    item.setZValue(-std::abs(geotools::PolygonArea(&item.nodes)));
}

// ---------------------------------------------------------------- curves

bool turnsStraight(QPointF a, QPointF b, QPointF c)
{
    const double t = QLineF(a, b).angleTo(QLineF(b, c));
    // angleTo gives 0 up to 360 degrees, so a tiny turn to one side reads as about 0 and to the
    // other side as about 360. From (0,0) over (1,0), a third point (2,0) turns by 0 and (0.5,0)
    // by 180; both are straight.
    return std::abs(t) < angleTolerance || std::abs(t - 180.0) < angleTolerance
           || std::abs(t - 360.0) < angleTolerance;
}

bool sameDirection(QPointF a, QPointF b, QPointF c)
{
    const double d = std::abs(QLineF(a, b).angle() - QLineF(a, c).angle());
    // Directions of 0.000001 and 359.999999 degrees are almost the same yet differ by nearly 360,
    // hence the second test.
    return d < angleTolerance || std::abs(d - 360.0) < angleTolerance;
}

bool refusesCurveNode(const QList<QPointF>& nodes, QPointF p)
{
    // The straightness test runs only for the third node, which completes the first three points.
    // Later nodes are checked only for lying on an existing one.
    return gvoutline::nearAny(nodes, p)
           || (nodes.size() == 2 && turnsStraight(nodes[0], nodes[1], p));
}

bool dragTurnsStraight(const QList<QPointF>& nodes, int node, QPointF point)
{
    if (node < 0 || node >= nodes.size())
        return false;
    // The move is tried on a copy, so the item's own nodes stay as they are until the drag is
    // accepted.
    QList<QPointF> copy = nodes;
    copy[node] = point;
    return copy.size() >= 3 && turnsStraight(copy[0], copy[1], copy[2]);
}

int sheetPrecision(const PropertyData* props, int current)
{
    const int v = props->GetValue(QString::fromUtf8("曲线精度"), current).toInt();
    // Only the upper end is bounded: 5000 becomes 3600, but a negative number passes through.
    // ringCount turns anything below 5 into 6 points.
    return std::min(v, maxCurvePrecision);
}

// ---------------------------------------------------------------- circles

int ringCount(int precision)
{
    // Precision 30 gives 31 points, while 5 and 4 both give 6, so a ring never has fewer than six.
    return precision < 5 ? 6 : precision + 1;
}

QList<QPointF> ringPoints(QPointF centre, QPointF rim, int precision)
{
    GvCircle2p circle;
    circle.center = centre;
    circle.rim = rim;
    circle.n = ringCount(precision);
    return circle.points();
}

void paintRadius(QPainter* painter, const QColor& color, const QPainterPath& radiusPath)
{
    // A pen of width 0 is cosmetic in Qt: it stays one pixel wide at every zoom.
    painter->setPen(QPen(QBrush(color), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(radiusPath);
}

void placeRadiusText(QGraphicsTextItem* label, QPointF centre, QPointF rim, double height)
{
    placeTextAlongLine(label, centre, rim, num(QLineF(centre, rim).length()), height, 0, 1);
}

QString drawCommandHead(const char* kind, const QColor& color, int width)
{
    // An arc in pure red with width 2 starts as "draw,arc,255,0,0,2". There is no trailing comma,
    // so the caller puts one before each field it appends.
    return QStringLiteral("draw,") + QLatin1String(kind) + QLatin1Char(',')
           + QString::number(color.red()) + QLatin1Char(',') + QString::number(color.green())
           + QLatin1Char(',') + QString::number(color.blue()) + QLatin1Char(',') + num(width);
}

QString arcCommandLine(const GvArc3p& arc, const QColor& color, int width)
{
    // 0.0 - y keeps a zero from turning into "-0".
    return drawCommandHead("arc", color, width) + QLatin1Char(',') + num(arc.center.x())
           + QLatin1Char(',') + num(0.0 - arc.center.y()) + QLatin1Char(',') + num(arc.radius)
           + QLatin1Char(',') + num(arc.startAngle()) + QLatin1Char(',') + num(arc.endAngle());
}

// ---------------------------------------------------------------- texts

QLineF labelBaseLine(const QGraphicsTextItem* label)
{
    if (!label)
        return QLineF();
    const QPolygonF box = label->mapToScene(label->boundingRect());
    if (box.size() < 4)
        return QLineF();
    return QLineF(box[0] + 0.88 * (box[3] - box[0]), box[1] + 0.88 * (box[2] - box[1]));
}

void anchorDragPreview(GvCadItem& item, QPointF from, QPointF to, const QGraphicsTextItem* label)
{
    const QLineF base = labelBaseLine(label);
    QPainterPath preview;
    preview.moveTo(from);
    preview.lineTo(to);
    preview.moveTo(base.p1());
    preview.lineTo(base.p2());
    item.previewPath = preview;
    item.previewing = true;
    item.update();
}

void exportLabels(GvCadItem& item, GvWmf* wmf, bool underline)
{
    if (underline)
        wmf->AddPath(item.path, item.color, double(item.lineWidth), 3);
    // as_const keeps the loop from detaching, and so copying, the shared Qt list.
    for (QGraphicsTextItem* label : std::as_const(item.textItems))
        wmf->AddText(label->toPlainText(), label->mapToScene(label->boundingRect()), item.textColor,
                     0);
}

void moveFirstNodeDown(GvCadItem& item, double k)
{
    if (item.textItems.isEmpty() || item.nodes.isEmpty())
        return;
    // Scene y grows downwards, so a positive k moves the node down. The height comes from the
    // label as it stands before the rebuild.
    item.nodes[0].ry() += k * item.textItems.first()->sceneBoundingRect().height();
    item.make();
}

// The order and the fixed 32-bit alignment code are the record format. readLabelTail must read the
// same three fields in the same order.
void saveLabelTail(QDataStream* s, const QString& text, double shift, int align)
{
    *s << text << shift << qint32(align);
}

bool readLabelTail(QDataStream* s, QString& text, double& shift, int& align, QString& fault)
{
    QString t;
    double v = 0.0;
    qint32 a = 0;
    *s >> t >> v >> a;
    // The range is checked only after a complete read, so a record cut short keeps its own status
    // and leaves the fault text untouched. Marking the stream corrupt makes the bad shift fail the
    // status test below and any later one by the caller.
    if (s->status() == QDataStream::Ok && !GvCadItem::inRange(v)) {
        fault = QStringLiteral("its text shift lies outside the drawing's range");
        s->setStatus(QDataStream::ReadCorruptData);
    }
    if (s->status() != QDataStream::Ok)
        return false;
    text = t;
    shift = v;
    align = a;
    return true;
}

// ---------------------------------------------------------------- sheets

void SheetAdder::operator()(const char* name, QVariant value, PropertyData::PropertyType type,
                            bool editable) const
{
    props->addProperty(QString::fromUtf8(name), value, type, editable, true, QString(), true);
}

void addSymbolDisplayGroup(GvCadItem& item)
{
    // Unlike startLineSheet, this neither clears nor names the sheet, so a caller that starts
    // afresh has to do both first.
    PropertyData* props = item.GetProperty();
    const SheetAdder add{props};
    props->addGroup(QString::fromUtf8("显示"));
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", item.lineWidth, PropertyData::IntProperty);
    add("颜色", item.color, PropertyData::ColorProperty);
    add("符号大小", item.symbolSize, PropertyData::RealProperty);
}

void startLineSheet(GvCadItem& item)
{
    PropertyData* props = item.GetProperty();
    props->clear();
    props->setTableName(item.itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const SheetAdder add{props};
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", item.lineWidth, PropertyData::IntProperty);
    add("颜色", item.color, PropertyData::ColorProperty);
}

void makeMeshLineSheet(GvCadItem& item, double sizeFactor)
{
    PropertyData* props = item.GetProperty();
    // Clearing first lets the sheet be built again without leftovers, but it also drops values
    // typed earlier.
    props->clear();
    props->setTableName(item.itemName);
    const SheetAdder add{props};
    props->addGroup(QString::fromUtf8("显示"));
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", item.lineWidth, PropertyData::IntProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("单元尺寸系数", sizeFactor, PropertyData::RealProperty);
}

void addZoneCalcGroup(PropertyData* props)
{
    const SheetAdder add{props};
    props->addGroup(QString::fromUtf8("计算"));
    add("单元尺寸系数", 1.0, PropertyData::RealProperty);
    add("加载步", 0, PropertyData::IntProperty);
    add("材料名", QString(), PropertyData::NamedColorProperty);
}

} // namespace gvitem
