#include "gvcaditem64_soilload_coulomb.h"

#include "geotools.h"
#include "gvbcload.h"
#include "gvcaditemregistry.h"
#include "gvearthpressure.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "gvmsg.h"
#include "gvoutlinetools.h"
#include "gvseepboundtools.h"
#include "gvslopelinetools.h"
#include "gvtextplacement.h"
#include "loadonsegs.h"
#include "propertydata.h"

#include <QDataStream>
#include <QGraphicsTextItem>
#include <QPainter>

#include <algorithm>
#include <cmath>

GV_REGISTER_CAD_ITEM(64, new GvCadItem64_soilLoad_Coulomb(nullptr));

namespace {

const QString kRatio = QString::fromUtf8("绘制比例");
const QString kHw = QString::fromUtf8("水位H(m)");
const QString kName = QString::fromUtf8("名称");
const QString kTop = QString::fromUtf8("填土高程(m)");
const QString kBeta = QString::fromUtf8("填土表面坡角(度)");
const QString kQ = QString::fromUtf8("表面均布荷载(KPa)");
const QString kWithWater = QString::fromUtf8("包含水压力");
const QString kWithDynamic = QString::fromUtf8("包含动土压力");
const QString kResultant = QString::fromUtf8("土压力合力(只读)");
const QString kPhi = QString::fromUtf8("填土内摩擦角(度)");

// The numbers of the sheet that a backfill can have: no negative unit
// weight or surcharge, friction angles from 0 up to 90 degrees and no wall
// friction above the fill's (no design rule allows it, and it lowers the
// thrust), a fill surface that is no wall; a load that acts with a width
// and a factor above 0 (below, it would pull the wall; at 0 it vanishes).
const gvloaditem::NumberRules& soilRules()
{
    using gvloaditem::Bound;
    static const gvloaditem::NumberRules rules{
        {"填土容重(KN/m3)", Bound::NotNegative},
        {"填土浮容重(KN/m3)", Bound::NotNegative},
        {"填土内摩擦角(度)", Bound::Angle},
        {"墙面摩擦角(度)", Bound::Angle, "填土内摩擦角(度)"},
        {"填土表面坡角(度)", Bound::Angle},
        {"表面均布荷载(KPa)", Bound::NotNegative},
        {"水位H(m)", Bound::Finite},
        {"分项系数", Bound::Positive},
        {"作用宽度(m)", Bound::Positive}};
    return rules;
}

// The seismic coefficient the drawing shows the dynamic increment for.
const double drawnSeismicCoefficient = 0.2;

GvEarthPressure::Method methodOf(int methodKind)
{
    switch (methodKind) {
    case 2: return GvEarthPressure::Method::Rankine;
    case 3: return GvEarthPressure::Method::Passive;
    default: return GvEarthPressure::Method::Coulomb;
    }
}

// Soil marks along the fill surface: at 0.3, 0.5, 0.7 and 0.9 of it, a
// stroke down and along it and a shorter one beside.
QPainterPath soilSymbol(QLineF surface, double size)
{
    QPainterPath path;
    const double L = surface.length();
    if (!(L > 0))
        return path;
    const QPointF u(surface.dx() / L, surface.dy() / L);
    QPointF n(-u.y(), u.x());
    if (n.y() < 0)
        n = -n;   // down on the screen
    for (double t : {0.3, 0.5, 0.7, 0.9}) {
        const QPointF p = surface.pointAt(t);
        path.moveTo(p);
        path.lineTo(p + size * (u + n));
        path.moveTo(p + size * u);
        path.lineTo(p + size * (u + n) / 2);
    }
    return path;
}

// Whether the water level's label, and with it the mark, is shown.
bool markShown(const GvCadItem& item)
{
    return !item.textItems.isEmpty() && item.textItems.first()->isVisible();
}

} // namespace

GvCadItem64_soilLoad_Coulomb::GvCadItem64_soilLoad_Coulomb(QGraphicsView* view)
    : GvCadItem(view), waterLoad(std::make_unique<LoadOnSegs>()), earthLoad(std::make_unique<LoadOnSegs>()),
      dynamicLoad(std::make_unique<LoadOnSegs>())
{
    itemType = 64;
    setItemName(QString::fromUtf8("主动土压力(库伦公式)"));
    minNodes = 2;
    maxNodes = 200000;
    methodKind = 0;
    verticalWall = false;
    kaCap = 1.0;
    color = QColor(170, 170, 255, 255);
    lineWidth = 1;
    addTextItems(1);
    symbolOffset = 7 * textHeight;
    resultantPoint = QPointF(0, 0);
    makeProperty();
}

GvCadItem64_soilLoad_Coulomb::~GvCadItem64_soilLoad_Coulomb() = default;

// ---------------------------------------------------------------- accessors

QString GvCadItem64_soilLoad_Coulomb::getHName() const
{
    return props->GetValue(kName).toString();
}

double GvCadItem64_soilLoad_Coulomb::getHw() const
{
    return gvloaditem::sheetNumber(props, kHw);
}

double GvCadItem64_soilLoad_Coulomb::FiC2Fi(double phi, double c, double gamma, double H)
{
    return GvEarthPressure::FiC2Fi(phi, c, gamma, H);
}

const LoadOnSegs& GvCadItem64_soilLoad_Coulomb::getWaterLoad() const
{
    return *waterLoad;
}

const LoadOnSegs& GvCadItem64_soilLoad_Coulomb::getEarthLoad() const
{
    return *earthLoad;
}

const LoadOnSegs& GvCadItem64_soilLoad_Coulomb::getDynamicLoad() const
{
    return *dynamicLoad;
}

QList<double> GvCadItem64_soilLoad_Coulomb::getKaValues() const
{
    return kaValues;
}

QPointF GvCadItem64_soilLoad_Coulomb::getResultantPoint() const
{
    return resultantPoint;
}

bool GvCadItem64_soilLoad_Coulomb::isSolvable() const
{
    return solvable;
}

bool GvCadItem64_soilLoad_Coulomb::isDynamicSolvable() const
{
    return dynamicSolvable;
}

// ---------------------------------------------------------------- record

void GvCadItem64_soilLoad_Coulomb::stream_save(QDataStream* s) const
{
    GvCadItem::stream_save(s);
    *s << symbolOffset;
}

bool GvCadItem64_soilLoad_Coulomb::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    return readInRange(s, symbolOffset, QStringLiteral("mark offset"));
}

// ---------------------------------------------------------------- loads

double GvCadItem64_soilLoad_Coulomb::Ka_function(double phi, double delta, double alpha, double beta,
                                                 double theta)
{
    return GvEarthPressure::coefficient(methodOf(methodKind), phi, delta, alpha, beta, theta);
}

void GvCadItem64_soilLoad_Coulomb::makeLoadsOnSeg(QList<QPointF> face, double a)
{
    computeLoads(face, a, false);
}

void GvCadItem64_soilLoad_Coulomb::computeLoads(const QList<QPointF>& face, double a, bool combined)
{
    // 1. The sheet's numbers; one that does not convert counts as 0.
    const auto number = [this](const char* name) { return gvloaditem::sheetNumber(props, QString::fromUtf8(name)); };
    GvEarthPressure::Settings s;
    s.method = combined ? GvEarthPressure::Method::Combined : methodOf(methodKind);
    s.gamma = number("填土容重(KN/m3)");
    s.gammaSub = number("填土浮容重(KN/m3)");
    s.phi = gvloaditem::sheetNumber(props, kPhi);
    s.delta = number("墙面摩擦角(度)");   // 0 where the sheet has none
    s.beta = number("填土表面坡角(度)");
    s.q = number("表面均布荷载(KPa)");
    s.Hw = number("水位H(m)");
    s.kaCap = kaCap;
    s.factor = number("分项系数");
    s.width = number("作用宽度(m)");
    s.loadStep = props->GetValue(QString::fromUtf8("加载步")).toInt();
    s.name = getHName();
    // 2. Water, earth and seismic increment along the face.
    GvEarthPressure::Loads loads;
    GvEarthPressure::makeLoads(face, a, s, loads);
    *waterLoad = loads.water;
    *earthLoad = loads.earth;
    *dynamicLoad = loads.dynamic;
    kaValues = loads.ka;
    solvable = loads.solvable;
    dynamicSolvable = loads.dynamicSolvable;
    fillTop = loads.fillTop;
    props->setPropertyValue_noSignal(kTop, fillTop);
    // 3. The resultant of the earth pressure.
    const GvForce2d r = earthLoad->toForce2d();
    resultantPoint = QPointF(r.x, -r.y);
    gvloaditem::showResultant(props, kResultant, r);
}

void GvCadItem64_soilLoad_Coulomb::makeBcLoad(GvBcLoad* load)
{
    if (!load)
        return;
    // 1. A number of the sheet that no backfill can have: no load at all.
    const QString bad = gvloaditem::brokenRule(*this, soilRules());
    if (!bad.isEmpty()) {
        gvloaditem::refuseLoad(load, bad + QStringLiteral(",土压力不能计算"));
        return;
    }
    // 2. A face without length carries nothing that was drawn for it.
    const QString who = gvloaditem::messageName(*this);
    if (!(geotools::polylineLenth(&nodes) > 0)) {
        gvloaditem::refuseLoad(load, QStringLiteral("%1: 墙面长度为0,土压力不能计算").arg(who));
        return;
    }
    const double a = load->seismicCoef;
    makeLoadsOnSeg(nodes, a);
    // 3. A fill steeper than the friction angle allows has no pressure.
    const double beta = gvloaditem::sheetNumber(props, kBeta);
    const double phi = gvloaditem::sheetNumber(props, kPhi);
    if (!solvable) {
        gvloaditem::refuseLoad(load, QStringLiteral("%1: 填土表面坡角%2度陡于填土内摩擦角%3度,土压力无解")
                                         .arg(who).arg(beta).arg(phi));
        return;
    }
    // 4. The static pressures; the seismic increment where asked for, or
    //    its refusal where the fill is too steep for it.
    load->segLoads.append(*earthLoad);
    if (props->GetValue(kWithDynamic).toBool() && a != 0) {
        if (dynamicSolvable) {
            load->segLoads.append(*dynamicLoad);
        } else {
            gvloaditem::refuseLoad(
                load, QStringLiteral("%1: 地震加速度%2g时填土表面坡角%3度陡于填土内摩擦角%4度减地震角%5度,动土压力无解")
                          .arg(who)
                          .arg(a)
                          .arg(beta)
                          .arg(phi)
                          .arg(GvEarthPressure::seismicAngle(a), 0, 'g', 4));
        }
    }
    if (props->GetValue(kWithWater).toBool() && !waterLoad->segments.isEmpty())
        load->segLoads.append(*waterLoad);
}

// ---------------------------------------------------------------- rebuild

QPainterPath GvCadItem64_soilLoad_Coulomb::makePath(const QList<QPointF>& face)
{
    // 1. The face; nothing more for a face without length.
    const QPainterPath line = path_polyline(face, false);
    const double L = geotools::polylineLenth(face);
    if (L == 0)
        return line;
    // 2.-3. The loads, the dynamic increment for a seismic coefficient of 0.2.
    //    The earth load's arrows come first, so that a face of many nodes
    //    is not copied once more.
    makeLoadsOnSeg(face, drawnSeismicCoefficient);
    const double s = gvloaditem::sheetNumber(props, kRatio);
    QPainterPath p = path_loadOnsegs(earthLoad.get(), s, L / 20);
    p.addPath(line);
    if (props->GetValue(kWithWater).toBool())
        p.addPath(path_loadOnsegs(waterLoad.get(), s, L / 25));
    if (props->GetValue(kWithDynamic).toBool())
        p.addPath(path_loadOnsegs(dynamicLoad.get(), s, L / 30));
    // 4. The fill surface with its soil marks.
    const QLineF surface = GvEarthPressure::topLine(face, gvloaditem::sheetNumber(props, kBeta));
    p.moveTo(surface.p1());
    p.lineTo(surface.p2());
    p.addPath(soilSymbol(surface, surface.length() / 25));
    // 5. The surcharge on it.
    const double q = gvloaditem::sheetNumber(props, kQ);
    if (q > 0) {
        const bool firstRight = surface.x1() > surface.x2();
        p.addPath(path_loadDiagram({firstRight ? surface.p1() : surface.p2(), firstRight ? surface.p2() : surface.p1()},
                                   {q, q}, s, 0, 1.5 * textHeight));
    }
    return p;
}

void GvCadItem64_soilLoad_Coulomb::make()
{
    // 1. Edges and grips.
    edges = gvoutline::edgesOf(nodes, false);
    dragNodes = nodes;
    // 2. The drawn water level, never far below the face.
    const double lowest = nodes.isEmpty() ? 0.0 : -geotools::maxY(nodes);
    waterLevel = getHw();
    if (waterLevel < lowest - 0.1)
        waterLevel = lowest - 0.1;
    fillTop = gvloaditem::sheetNumber(props, kTop);
    // 3. The water mark's grip beside the level point.
    const double h = textHeight;
    const QPointF W = gvseepbound::levelPoint(nodes, waterLevel);
    const QPointF G(W.x() - symbolOffset, -waterLevel);
    dragNodes << G;
    // 4. Face and loads, the water mark.
    path = makePath(nodes);
    prepareGeometryChange();   // the mark is within the bounds
    waterSymbolPath = path_levelMark(W, G, 0.75 * h, true);
    setPath(path);
    // 5. The level and the name beside the mark, shown when water stands
    //    against the face.
    if (textItems.isEmpty())
        addTextItems(1);
    QGraphicsTextItem* label = textItems.first();
    placeTextItem(label, QPointF(G.x() + 0.5 * h, -waterLevel),
                  gvseepbound::levelLabel(QStringLiteral("水位=") + QString::number(waterLevel, 'f', 2), getHName()), h,
                  0, 0, 0);
    label->setVisible(!nodes.isEmpty() && lowest < waterLevel);
    // 6. Snap points: the nodes and the level point.
    snapNodes = nodes;
    snapNodes << W;
    snapNodesChanged();
    update();
    gvloaditem::acceptValues(props, soilRules(), acceptedValues);
}

// ---------------------------------------------------------------- drawing and grips

QPointF GvCadItem64_soilLoad_Coulomb::facePoint(QPointF p) const
{
    if (verticalWall && !nodes.isEmpty())
        p.setX(nodes.first().x());
    return p;
}

void GvCadItem64_soilLoad_Coulomb::drawing(QPointF& mouse)
{
    if (nodes.size() + 1 < minNodes)
        return;
    gvitem::drawPreview(*this, facePoint(mouse), [this](const QList<QPointF>& face) { return makePath(face); });
}

bool GvCadItem64_soilLoad_Coulomb::Drawing_AddNode(double x, double y)
{
    const bool full = gvitem::appendNode(*this, facePoint(QPointF(x, y)), gvitem::AddEdge);
    snapNodes = nodes;
    return full;
}

bool GvCadItem64_soilLoad_Coulomb::drawComplete()
{
    if (nodes.size() < minNodes)
        return false;
    previewing = false;
    symbolOffset = gvseepbound::markOffset(nodes, textHeight, symbolOffset);
    props->setPropertyValue_noSignal(kHw, -(geotools::maxY(nodes) + geotools::minY(nodes)) / 2);
    make();
    return true;
}

void GvCadItem64_soilLoad_Coulomb::draging(int grip, QPointF point)
{
    const int n = int(nodes.size());
    if (grip >= 0 && grip < n) {
        gvitem::dragPreview(*this, grip, facePoint(point),
                            [this](const QList<QPointF>& face) { return makePath(face); });
        return;
    }
    if (grip != n || n == 0)
        return;
    // The mark follows the pointer, at most 0.1 below the lowest node.
    const double y = std::min(point.y(), geotools::maxY(nodes) + 0.1);
    const QPointF W = gvseepbound::levelPoint(nodes, -y);
    previewPath = path_levelMark(W, QPointF(point.x(), y), 0.75 * textHeight, true);
    previewing = true;
    update();
}

void GvCadItem64_soilLoad_Coulomb::dragComplete(int grip, QPointF point)
{
    previewing = false;
    update();
    const int n = int(nodes.size());
    if (grip < 0 || grip > n || n == 0)
        return;
    if (grip < n) {
        nodes[grip] = facePoint(point);
    } else {
        // The mark sets the water level where it was dropped.
        const double y = std::min(point.y(), geotools::maxY(nodes) + 0.1);
        waterLevel = -y;
        props->setPropertyValue_noSignal(kHw, waterLevel);
        symbolOffset = gvseepbound::levelPoint(nodes, waterLevel).x() - point.x();
    }
    make();
    emit sig_itemProperty(props);
}

QList<QPointF>* GvCadItem64_soilLoad_Coulomb::GetSnapNodes()
{
    return &snapNodes;
}

QList<QPointF>* GvCadItem64_soilLoad_Coulomb::GetDragNodes()
{
    return &dragNodes;
}

void GvCadItem64_soilLoad_Coulomb::propertyChanged(QString name)
{
    if (gvloaditem::refuseEdit(*this, soilRules(), acceptedValues, name))
        return;
    make();
    GvCadItem::propertyChanged(name);
}

// ---------------------------------------------------------------- output

QRectF GvCadItem64_soilLoad_Coulomb::boundingRect() const
{
    return GvCadItem::boundingRect().united(waterSymbolPath.controlPointRect());
}

void GvCadItem64_soilLoad_Coulomb::exportWmf(GvWmf* wmf)
{
    gvseepbound::exportMarks(*this, wmf, markShown(*this) ? waterSymbolPath : QPainterPath());
}

QList<QString> GvCadItem64_soilLoad_Coulomb::GetAutoCadCommands()
{
    return gvseepbound::markCommands(*this, waterSymbolPath);
}

void GvCadItem64_soilLoad_Coulomb::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                         QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    const double scale = painter->transform().mapRect(QRectF(0, 0, 1, 1)).height();
    const double px = scale > 0 && std::isfinite(scale) ? 1 / scale : 0;   // scene units per pixel
    // The water mark where water stands against the face, and always on a
    // selected item with its grips and the resultant's point.
    painter->setBrush(Qt::NoBrush);
    if (markShown(*this) || isSelected())
        gvseepbound::paintMarks(*this, painter, waterSymbolPath, dragNodes, 0);
    if (isSelected() && !earthLoad->segments.isEmpty() && px > 0) {
        painter->setPen(QPen(QBrush(color), 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(resultantPoint, 2.5 * px, 2.5 * px);
    }
    // A red cross where the coefficient went beyond its limit.
    if (px > 0) {
        painter->setPen(QPen(QBrush(Qt::red), 0));
        const double k = 5 * px;
        for (int i = 0; i < earthLoad->segments.size() && i < kaValues.size(); ++i) {
            if (!(kaValues[i] > kaCap + 0.1))
                continue;
            const QPointF m = earthLoad->segments[i].center();
            const QPointF c(m.x(), -m.y());
            painter->drawLine(c + QPointF(-k, -k), c + QPointF(k, k));
            painter->drawLine(c + QPointF(-k, k), c + QPointF(k, -k));
        }
    }
}

// ---------------------------------------------------------------- sheet

void GvCadItem64_soilLoad_Coulomb::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), true);
    const gvitem::SheetAdder add{props};
    add("名称", QString(), PropertyData::TextProperty);
    add("绘制比例", 0.02, PropertyData::RealProperty);
    props->addGroup(QString::fromUtf8("土压力参数"));
    // Whole-number defaults are kept as integers, as the files hold them.
    add("填土容重(KN/m3)", 21, PropertyData::RealProperty);
    add("填土浮容重(KN/m3)", 12, PropertyData::RealProperty);
    add("填土内摩擦角(度)", 30, PropertyData::RealProperty);
    if (methodKind == 0)
        add("墙面摩擦角(度)", 10, PropertyData::RealProperty);
    add("水位H(m)", 0, PropertyData::RealProperty);
    add("填土高程(m)", 1, PropertyData::RealProperty, false);
    add("填土表面坡角(度)", 0, PropertyData::PositiveRealProperty);
    add("表面均布荷载(KPa)", 0, PropertyData::RealProperty);
    add("包含水压力", 1, PropertyData::CheckProperty);
    add("包含动土压力", 0, PropertyData::CheckProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("分项系数", 1.0, PropertyData::RealProperty);
    add("加载步", 0, PropertyData::IntProperty);
    add("作用宽度(m)", 1, PropertyData::RealProperty);
    gvloaditem::acceptValues(props, soilRules(), acceptedValues);
}
