#include "gvgradedregion.h"

#include "geotools.h"
#include "gvcaditem.h"
#include "gvcaditem10_polygon.h"
#include "gvcaditemregistry.h"
#include "gvcaditems.h"
#include "gvcontourdata.h"
#include "gvcontours.h"
#include "gvitemtools.h"
#include "gvmsg.h"
#include "gvoutlinetools.h"
#include "gvtextplacement.h"
#include "gvvaluegrids.h"
#include "mesh2dcgal.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMetaObject>

#include <array>
#include <cmath>
#include <exception>

namespace gvgraded {

const QString kLog = QStringLiteral("对数分布");
const QString kDefault = QStringLiteral("默认值");
const QString kShowMesh = QStringLiteral("显示三角网");

namespace {

constexpr int contourType = 31;
constexpr int levelCount = 6;       // evenly inside the range, ends left out
constexpr double flatRange = 1e-10; // a level step below this shows nothing

// The node polygon as the triangulator and the crossing test take it.
QVector<QPointF> asVector(const QList<QPointF>& points)
{
    return QVector<QPointF>(points.begin(), points.end());
}

QString nodeName(int node)
{
    return node < 0 ? kDefault : QStringLiteral("节点%1").arg(node + 1);
}

QString handOverRefused(const QString& region, int node, const QString& value)
{
    return QStringLiteral("%1: %2的值%3不大于0, 对数分布的区域未计入")
        .arg(region, nodeName(node), value);
}

// A triangle of a region with the value of one component at each corner.
struct ValueTriangle {
    QVector<QPointF> corners;
    std::array<double, 3> values{};
};

// The region's triangles, each corner taking the value of the node it
// equals; a triangle with a corner that equals no node is left out.
QList<ValueTriangle> valueTriangles(const QList<QPointF>& nodes, const QList<double>& values)
{
    QList<ValueTriangle> out;
    if (nodes.size() < 3 || values.size() < nodes.size())
        return out;
    for (const QVector<QPointF>& corners : triangulate(nodes)) {
        ValueTriangle t;
        t.corners = corners;
        bool all = corners.size() == 3;
        for (int c = 0; all && c < 3; ++c) {
            const int node = nodeAt(nodes, corners.at(c));
            all = node >= 0;
            if (all)
                t.values[c] = values.at(node);
        }
        if (all)
            out.append(t);
    }
    return out;
}

// Scene y turned to model y, the rank the region's area.
void addGrids(GvValueGrids* grids, const QList<ValueTriangle>& triangles, double rank,
              bool logarithmic)
{
    for (const ValueTriangle& t : triangles)
        grids->addGrid(t.corners, t.values.data(), -1, rank, logarithmic);
}

// The contour lines of the triangles (model coordinates) at six levels
// evenly between the least and the largest node value, taken in log10 and
// given back as values when logarithmic. False when the values are all but
// equal or no line results.
bool contourLines(const QList<ValueTriangle>& triangles, const QList<double>& nodeValues,
                  bool logarithmic, GvContourData* data)
{
    data->clear();
    auto level = [logarithmic](double v) { return logarithmic ? std::log10(v) : v; };

    // 1. Six levels between the least and the largest node value.
    double least = 1e30, largest = -1e30;
    for (double v : nodeValues) {
        least = std::min(least, level(v));
        largest = std::max(largest, level(v));
    }
    const double step = (largest - least) / (levelCount + 1);
    if (!(std::abs(step) >= flatRange) || triangles.isEmpty())
        return false;
    QList<double> levels;
    for (int i = 1; i <= levelCount; ++i)
        levels.append(least + i * step);

    // 2. The triangles in model coordinates.
    GvContours contours(levels);
    for (const ValueTriangle& t : triangles) {
        const double xy[6] = {t.corners[0].x(), -t.corners[0].y(), t.corners[1].x(),
                              -t.corners[1].y(), t.corners[2].x(), -t.corners[2].y()};
        const double v[3] = {level(t.values[0]), level(t.values[1]), level(t.values[2])};
        contours.addElement_divide(1, 3, xy, v, nullptr);
    }
    contours.makeContour(data);
    if (logarithmic) {
        for (double& l : data->levels)
            l = std::pow(10.0, l);
    }
    return data->count() > 0;
}

} // namespace

QList<QVector<QPointF>> triangulate(const QList<QPointF>& polygon)
{
    QList<QVector<QPointF>> out;
    // The crossing test on the nodes, without a closing repeat of the first.
    QList<QPointF> nodes = polygon;
    if (nodes.size() > 1 && nodes.last() == nodes.first())
        nodes.removeLast();
    if (nodes.size() < 3)
        return out;
    const QVector<QPointF> outline = asVector(nodes);
    if (geotools::polygonIs8shap(&outline))
        return out;

    try {
        mesh2dcgal cgal;
        cgal.verbose = 0;
        mesh2dcgal::mesh mesh;
        cgal.setBound(asVector(polygon));
        cgal.ExcuteSimpleMesh(1e20, &mesh);
        for (int i = 0; i < mesh.numOfEle(); ++i)
            out.append(mesh.getEleCoor(i));
    } catch (const std::exception&) {
        qDebug().noquote() << QStringLiteral("cgal.ExcuteSimpleMesh异常，GvCAD2dApp::tool_zoneTriangulateTest()");
        out.clear();
    }
    return out;
}

void handOver(GvCadItem& region, GvValueGrids* grids, const QList<double>& values,
              bool logarithmic, const QStringList& labels)
{
    const QList<QPointF>& nodes = region.nodes;
    const int n = int(nodes.size());
    if (!grids || n < 3 || values.size() < n)
        return;
    // A logarithm of 0 or less would reach the solver as no number.
    for (int i = 0; i < n && logarithmic; ++i) {
        if (!usable(values.at(i), true)) {
            GvMsg::msg(handOverRefused(region.GetTypeName(), i, labels.value(i)));
            return;
        }
    }
    addGrids(grids, valueTriangles(nodes, values), std::abs(geotools::PolygonArea(&nodes)),
             logarithmic);
}

void showContour(GvCadItem& region, const QList<double>& values, bool logarithmic,
                 QPointer<GvCadItem>& shown)
{
    const QList<QPointF>& nodes = region.nodes;
    const int n = int(nodes.size());
    QGraphicsScene* scene = region.scene();
    GvContourData data;
    if (!scene || n < 3 || values.size() < n ||
        !contourLines(valueTriangles(nodes, values), values.mid(0, n), logarithmic, &data)) {
        hideContour(shown);
        return;
    }
    if (!shown) {
        shown = GvCadItems::newItem(contourType, QString());
        if (!shown)
            return;
        shown->setParent(&region);
    }
    // The contour class offers its setter as an invokable method.
    if (!QMetaObject::invokeMethod(shown, "setContour", Qt::DirectConnection,
                                   Q_ARG(QList<QList<QPointF>>, data.lines),
                                   Q_ARG(QList<int>, data.levelIndex),
                                   Q_ARG(QList<double>, data.levels), Q_ARG(QString, QString()),
                                   Q_ARG(int, 0), Q_ARG(bool, false))) {
        hideContour(shown);
        return;
    }
    if (shown->scene() != scene) {
        hideContour(shown);
        scene->addItem(shown);
    }
    shown->update();
}

void hideContour(GvCadItem* shown)
{
    if (shown && shown->scene())
        shown->scene()->removeItem(shown);
}

bool appendNode(GvCadItem& region, QPointF p)
{
    return gvitem::appendNode(region, p, gvitem::AddEdge);
}

void sayIfNoContourClass()
{
    if (!GvCadItemRegistry::isRegistered(contourType))
        GvMsg::msg(QStringLiteral("图元类型%1(%2)不可用")
                       .arg(contourType)
                       .arg(GvCadItems::typeName(contourType)));
}

bool insertNode(GvCadItem& region, int index, QPointF p)
{
    QList<QPointF>& nodes = region.nodes;
    if (index < 0 || index >= nodes.size() || nodeAt(nodes, p, 1e-12) >= 0)
        return false;
    region.undoAddStep();
    region.undoRegister(GvCadUndo::Kind::Modified);
    nodes.insert(index + 1, p);
    return true;
}

void makeRegion(GvCadItem& item, const QStringList& texts,
                const QList<QVector<QPointF>>& triangles)
{
    QList<QPointF>& nodes = item.nodes;
    const int n = int(nodes.size());

    // 1. The outline, with the triangles as open three-corner lines.
    item.path = GvCadItem10_Polygon::makePath(nodes);
    for (const QVector<QPointF>& t : triangles)
        item.path.addPath(GvCadItem::path_polyline(QList<QPointF>(t.begin(), t.end()), false));
    item.setPath(item.path);
    item.edges = gvoutline::edgesOf(nodes, true);

    // 2. Smaller regions lie above larger ones.
    item.setZValue(-std::abs(geotools::PolygonArea(&nodes)));

    // 3. One label per node, standing on the node.
    const double h = item.textHeight;
    for (int i = 0; i < item.textItems.size(); ++i) {
        QGraphicsTextItem* label = item.textItems.at(i);
        if (i >= n || i >= texts.size()) {
            label->hide();
            continue;
        }
        label->show();
        const QPointF p = nodes.at(i);
        placeTextAlongLine(label, p, QPointF(p.x() + h, p.y()), texts.at(i), h, 0, 1);
    }
}

int nodeAt(const QList<QPointF>& nodes, QPointF p, double tolerance)
{
    for (int i = 0; i < nodes.size(); ++i) {
        const QPointF& q = nodes.at(i);
        if (std::abs(q.x() - p.x()) <= tolerance && std::abs(q.y() - p.y()) <= tolerance)
            return i;
    }
    return -1;
}

bool parseKxKy(const QString& text, double& kx, double& ky)
{
    QString t = text.trimmed();
    t.replace(QStringLiteral("，"), QStringLiteral(","));
    t.remove(QLatin1Char(' '));
    const QStringList parts = t.split(QLatin1Char(','));
    kx = ky = 0.0;
    if (parts.size() < 2)
        return false;
    bool okx = false, oky = false;
    kx = parts.at(0).toDouble(&okx);
    ky = parts.at(1).toDouble(&oky);
    if (!okx)
        kx = 0.0;
    if (!oky)
        ky = 0.0;
    return okx && oky && std::isfinite(kx) && std::isfinite(ky);
}

bool usable(double value, bool logarithmic)
{
    return std::isfinite(value) && (!logarithmic || value > 0);
}

void refuse(const QString& text)
{
    GvMsg::mbox(text);
}

QString notANumber(int node, const QString& typed, const QString& kept)
{
    return QStringLiteral("%1: \"%2\"不是数值, 保留原值%3").arg(nodeName(node), typed, kept);
}

QString notAPair(int node, const QString& typed, const QString& kept)
{
    return QStringLiteral("%1: \"%2\"不是kx,ky两个数值, 保留原值%3").arg(nodeName(node), typed, kept);
}

QString notPositive(int node, const QString& typed, const QString& kept)
{
    return QStringLiteral("%1: 对数分布的值须大于0, \"%2\"不可用, 保留原值%3")
        .arg(nodeName(node), typed, kept);
}

QString logRefused(int node, const QString& value)
{
    return QStringLiteral("%1的值%2不大于0, 不能按对数分布").arg(nodeName(node), value);
}

} // namespace gvgraded
