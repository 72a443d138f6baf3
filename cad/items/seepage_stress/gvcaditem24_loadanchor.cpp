/*
 * Turns a two-node line and three sheet numbers into a pair of equal and opposite point loads.
 * Edits pass through propertyChanged(), which refuses numbers outside the rules, and makeBcLoad()
 * checks the same rules again before it computes. The arrow symbol is made by one function for
 * screen, metafile and CAD commands; only its size differs, following the zoom on screen and the
 * drawing's symbol size in the exports.
 */
#include "gvcaditem24_loadanchor.h"

#include "gvbcload.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "gvoutlinetools.h"
#include "gvslopelinetools.h"
#include "gvwmf.h"
#include "loadonpoint.h"
#include "propertydata.h"

#include <QPainter>

#include <cmath>

GV_REGISTER_CAD_ITEM(24, new GvCadItem24_LoadAnchor(nullptr));

namespace {

const QString kTension = QString::fromUtf8("锚杆张力(KN)");
const QString kRelax = QString::fromUtf8("松弛系数");
const QString kSpacing = QString::fromUtf8("轴向间距(m)");

// The numbers an anchor's load can have. A negative tension or relaxation
// factor would push the ends apart; a spacing of 0 divides by 0, a
// negative one turns the pull round. A tension or factor of 0 is an
// anchor that pulls nothing.
const gvloaditem::NumberRules& anchorRules()
{
    using gvloaditem::Bound;
    static const gvloaditem::NumberRules rules{
        {"锚杆张力(KN)", Bound::NotNegative}, {"松弛系数", Bound::NotNegative}, {"轴向间距(m)", Bound::Positive}};
    return rules;
}

} // namespace

GvCadItem24_LoadAnchor::GvCadItem24_LoadAnchor(QGraphicsView* view) : GvCadItem(view)
{
    itemType = 24;
    setItemName(QString::fromUtf8("锚杆"));
    minNodes = 2;
    maxNodes = 2;
    lineWidth = 2;
    makeProperty();
}

QPainterPath GvCadItem24_LoadAnchor::anchorSymbol(const QList<QPointF>& nodes, double size)
{
    QPainterPath out;
    if (nodes.size() < 2)
        return out;
    const QPointF p0 = nodes[0];
    const QPointF p1 = nodes[1];
    const QLineF chord(p0, p1);
    out.moveTo(p0);
    out.lineTo(p1);
    // Ends that coincide give no direction and would divide by 0 below; the path then holds just
    // the line, without heads.
    if (chord.length() <= gvoutline::nodeTolerance)
        return out;
    // Along the anchor from p0 to p1, with the length of one arrow stroke: 4 for a size of 10.
    const QPointF u = (p1 - p0) / chord.length() * (0.4 * size);
    const double c = std::sqrt(0.5);
    const QPointF a(c * (u.x() + u.y()), c * (u.y() - u.x()));   // u turned by -45 degrees
    const QPointF b(c * (u.x() - u.y()), c * (u.y() + u.x()));   // u turned by +45 degrees
    // For p0 = (0, 0), p1 = (100, 0) and size 10 the strokes at p0 start at (-2.83, 2.83) and
    // (-2.83, -2.83), outside the anchor, so the head points at p1. At p1 they start at x = 102.83
    // and the head points back.
    out.moveTo(p0 - a);
    out.lineTo(p0);
    out.lineTo(p0 - b);
    out.moveTo(p1 + a);
    out.lineTo(p1);
    out.lineTo(p1 + b);
    return out;
}

void GvCadItem24_LoadAnchor::make()
{
    gvslope::makeOpenLine(*this);
    // The numbers present at a rebuild become the ones a refused edit returns to.
    gvloaditem::acceptValues(props, anchorRules(), acceptedValues);
    update();
}

void GvCadItem24_LoadAnchor::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, gvslope::openPath);
}

bool GvCadItem24_LoadAnchor::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y), gvitem::AddEdge);
}

bool GvCadItem24_LoadAnchor::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem24_LoadAnchor::draging(int node, QPointF point)
{
    gvitem::dragPreview(*this, node, point, gvslope::openPath);
}

void GvCadItem24_LoadAnchor::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point);
}

void GvCadItem24_LoadAnchor::exportWmf(GvWmf* wmf)
{
    if (!wmf)
        return;
    wmf->AddPath(path, color, double(lineWidth), 3);
    // The symbol is built anew here, because symbolPath has the size of the last zoom on screen.
    wmf->AddPath(anchorSymbol(nodes, gvslope::drawingSymbolSize(*this)), color, 0.0, 3);
}

QList<QString> GvCadItem24_LoadAnchor::GetAutoCadCommands()
{
    QList<QString> out = GvCadItem::GetAutoCadCommands();
    out << autoCadCommand_path(color, 0, anchorSymbol(nodes, gvslope::drawingSymbolSize(*this)));
    return out;
}

void GvCadItem24_LoadAnchor::propertyChanged(QString name)
{
    // A refused edit stops here and does not reach the base class.
    if (gvloaditem::refuseEdit(*this, anchorRules(), acceptedValues, name))
        return;
    GvCadItem::propertyChanged(name);
}

void GvCadItem24_LoadAnchor::makeBcLoad(GvBcLoad* load)
{
    if (!load || nodes.size() < 2)
        return;
    // A number no anchor can have: no load rather than a wrong one.
    const QString bad = gvloaditem::brokenRule(*this, anchorRules());
    if (!bad.isEmpty()) {
        gvloaditem::refuseLoad(load, bad + QStringLiteral(",锚杆不能计算"));
        return;
    }
    // Scene y runs down and model y up, hence the changed sign.
    const QPointF p0(nodes[0].x(), -nodes[0].y());
    const QPointF p1(nodes[1].x(), -nodes[1].y());
    const double dx = p1.x() - p0.x();
    const double dy = p1.y() - p0.y();
    const float L = std::sqrt(float(dx * dx + dy * dy));
    // Written as a negation so that a length that is not a number is refused too.
    if (!(L > 0)) {
        gvloaditem::refuseLoad(load, gvloaditem::messageName(*this) + QStringLiteral(": 长度为0,锚杆不能计算"));
        return;
    }
    const double T = gvloaditem::sheetNumber(props, kTension);
    const double k = gvloaditem::sheetNumber(props, kRelax);
    const double s = gvloaditem::sheetNumber(props, kSpacing);
    // The division by L makes dx and dy a unit direction. With T = 100, k = 1, s = 2 and a model
    // chord of (3, 4), L is 5 and f is 10: the first end gets (30, 40), of size 50 = T k / s. The
    // rules above keep s over 0.
    const double f = T * k / (s * double(L));
    LoadOnPoint p = gvloaditem::pointLoadHead(props, nodes[0], 2, 0);
    // This sheet has no partial factor entry, so the factor is fixed at 1.
    p.factor = 1.0;
    p.name = QString::fromUtf8("锚杆");
    p.fx = dx * f;
    p.fy = dy * f;
    load->pointLoads.append(p);
    // The same record is moved to the other end with the forces reversed, so both loads share
    // name, factor and load step and their sum is zero.
    p.x = p1.x();
    p.y = p1.y();
    p.fx = -dx * f;
    p.fy = -dy * f;
    load->pointLoads.append(p);
}

void GvCadItem24_LoadAnchor::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    gvitem::addSymbolDisplayGroup(*this);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("计算"));
    add("加载步", 0, PropertyData::IntProperty);
    add("锚杆张力(KN)", 0.0, PropertyData::RealProperty);
    add("轴向间距(m)", 1.0, PropertyData::RealProperty);
    add("松弛系数", 1.0, PropertyData::RealProperty);
    // Seeds the accepted numbers with the defaults just added, before any edit can be refused.
    gvloaditem::acceptValues(props, anchorRules(), acceptedValues);
}

void GvCadItem24_LoadAnchor::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                   QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    const double scale = painter->worldTransform().m11();
    // Divided by the zoom so the heads keep their size on screen: at scale 2 the size is 5 units,
    // still 10 pixels. A scale of 0, as under a quarter turn, falls back to 10 units.
    const double size = scale != 0 ? 10 / std::abs(scale) : 10;
    if (nodes.size() >= 2) {
        symbolPath = anchorSymbol(nodes, size);
        // Width 0 is a cosmetic pen, one pixel wide at any zoom.
        QPen pen(color, 0);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(symbolPath);
    }
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
