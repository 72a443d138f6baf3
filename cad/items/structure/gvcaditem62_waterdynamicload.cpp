/*
 * Computes the water pressure of an earthquake on a face of nodes and uses it twice, for a diagram
 * and for a dynamic segment load. Both start from GvHydroDynamicLoad::pieces with the face, the
 * level and the unit weight: makePath draws the unit pressures, makeBcLoad scales them by
 * acceleration, reduction and partial factor. updateHw writes the top of the face into H and the
 * sheet when a node is added or a drag ends, so a typed level lasts only until then.
 */
#include "gvcaditem62_waterdynamicload.h"

#include "geotools.h"
#include "gvbcload.h"
#include "gvcaditemregistry.h"
#include "gvhydrodynamicload.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "gvmsg.h"
#include "gvseepboundtools.h"
#include "gvslopelinetools.h"
#include "loadonsegs.h"
#include "propertydata.h"

#include <algorithm>

GV_REGISTER_CAD_ITEM(62, new GvCadItem62_waterDynamicLoad());

namespace {

const QString kHead = QString::fromUtf8("水位H(m)");
const QString kGamma = QString::fromUtf8("液体容重(KN/m3)");
const QString kRatio = QString::fromUtf8("绘制比例");
const QString kKesi = QString::fromUtf8("地震作用折减系数");

// The numbers of the sheet a liquid can have.
const gvloaditem::NumberRules& liquidRules()
{
    using gvloaditem::Bound;
    // The reduction factor may be 0, which makeBcLoad takes as no load, while the partial factor
    // and the width must be above 0.
    static const gvloaditem::NumberRules rules{
        {"水位H(m)", Bound::Finite},     {"液体容重(KN/m3)", Bound::Positive},
        {"分项系数", Bound::Positive},   {"作用宽度(m)", Bound::Positive},
        {"地震作用折减系数", Bound::NotNegative}};
    return rules;
}

} // namespace

GvCadItem62_waterDynamicLoad::GvCadItem62_waterDynamicLoad(QGraphicsView* view)
    : GvCadItem18_BoundSeepH(0, view)
{
    itemType = 62;
    setItemName(QString::fromUtf8("动水压力"));
    minNodes = 2;
    maxNodes = 9999;
    color = QColor(170, 170, 255, 255);
    spareColor = color;
    lineWidth = 1;
    symbolOffset = 7 * textHeight;
    props->clear();
    // During construction this call lands on this class's own version even when a derived item is
    // being built, so a derived constructor has to clear the sheet and fill it again.
    makeProperty();
}

void GvCadItem62_waterDynamicLoad::updateHw()
{
    // Scene y points down, so the highest node has the largest -y: nodes at scene y -12 and -4
    // give H = 12. At least one node is needed, or the start value itself would become the level.
    double top = -1e30;
    for (const QPointF& p : std::as_const(nodes))
        top = std::max(top, -p.y());
    H = top;
    props->setPropertyValue_noSignal(kHead, H);
}

QString GvCadItem62_waterDynamicLoad::messageName() const
{
    return gvloaditem::messageName(*this);
}

// Runs for previews as well as for rebuilds, so during a drag the piece lists describe the
// previewed face and not the stored nodes.
QPainterPath GvCadItem62_waterDynamicLoad::makePath(const QList<QPointF>& points)
{
    // 1-3. The pieces and their unit pressures (model coordinates), from
    //      the sheet's numbers as they stand.
    gvloaditem::acceptValues(props, liquidRules(), acceptedValues);
    pressureSegments.clear();
    startPressures.clear();
    endPressures.clear();
    // The points are const and setYup changes its list in place, hence the copy.
    QList<QPointF> face = points;
    setYup(face);
    const GvHydroDynamicLoad::Pieces p = GvHydroDynamicLoad::pieces(
        face, gvloaditem::sheetNumber(props, kHead), gvloaditem::sheetNumber(props, kGamma));
    for (const QLineF& s : p.segments)
        pressureSegments << geotools::y_LineF(s);
    startPressures = p.startValues;
    endPressures = p.endValues;
    // 4. The diagram beside the face.
    return path_segmentValueDiagram(pressureSegments, startPressures, endPressures,
                                    gvloaditem::sheetNumber(props, kRatio));
}

void GvCadItem62_waterDynamicLoad::drawing(QPointF& mouse)
{
    // The pointer counts as the next node: with none placed 0 + 1 is below 2 and nothing is drawn,
    // from the first node on there is a preview.
    if (nodes.size() + 1 < minNodes)
        return;
    gvitem::drawPreview(*this, mouse, [this](const QList<QPointF>& points) { return makePath(points); });
}

bool GvCadItem62_waterDynamicLoad::Drawing_AddNode(double x, double y)
{
    // The level follows only when the parent really changed the node count; otherwise a level
    // typed in the sheet stays.
    const qsizetype before = nodes.size();
    const bool full = GvCadItem18_BoundSeepH::Drawing_AddNode(x, y);
    if (nodes.size() != before)
        updateHw();
    return full;
}

void GvCadItem62_waterDynamicLoad::draging(int grip, QPointF point)
{
    const int n = int(nodes.size());
    if (grip >= 0 && grip < n) {
        gvitem::dragPreview(*this, grip, point,
                            [this](const QList<QPointF>& points) { return makePath(points); });
        return;
    }
    // Grips 0 to n-1 are the nodes and grip n is the mark, whose point exists only when dragNodes
    // holds more than the nodes.
    if (grip != n || dragNodes.size() <= n)
        return;
    previewPath = QPainterPath(dragNodes.at(n));
    previewPath.lineTo(point);
    previewing = true;
    update();
}

void GvCadItem62_waterDynamicLoad::finishMarkedDrag(int grip, QPointF point)
{
    previewing = false;
    update();
    const int n = int(nodes.size());
    if (grip < 0 || grip > n || n == 0)
        return;
    if (grip < n)
        nodes[grip] = point;
    // Must come after the node has moved and before the offset is taken, since levelPoint below
    // works with the new H.
    updateHw();
    // Only the pointer's x counts: with the level point at x = 10, a drop at x = 4 gives an offset
    // of 6.
    if (grip == n)
        symbolOffset = gvseepbound::levelPoint(nodes, H).x() - point.x();
    make();
    emit sig_itemProperty(props);
}

void GvCadItem62_waterDynamicLoad::dragComplete(int grip, QPointF point)
{
    finishMarkedDrag(grip, point);
}

void GvCadItem62_waterDynamicLoad::propertyChanged(QString name)
{
    if (gvloaditem::refuseEdit(*this, liquidRules(), acceptedValues, name))
        return;
    // Besides the name these are the numbers makePath reads; a new number used there belongs in
    // this list too.
    gvitem::remakeOnEdit(*this, name, {kHead, kGamma, kRatio, QString::fromUtf8("名称")});
}

void GvCadItem62_waterDynamicLoad::makeBcLoad(GvBcLoad* load)
{
    if (!load)
        return;
    // 1. A number no liquid can have refuses the load; no reduction, no load.
    const QString bad = gvloaditem::brokenRule(*this, liquidRules());
    if (!bad.isEmpty()) {
        gvloaditem::refuseLoad(load, bad + QStringLiteral(",动水压力不能计算"));
        return;
    }
    const double kesi = gvloaditem::sheetNumber(props, kKesi);
    if (kesi == 0)
        return;
    // 2. The pieces of the face as it stands now.
    const GvHydroDynamicLoad::Pieces p = GvHydroDynamicLoad::pieces(
        GetCoor(true), gvloaditem::sheetNumber(props, kHead), gvloaditem::sheetNumber(props, kGamma));
    if (p.segments.isEmpty()) {
        GvMsg::msg(QStringLiteral("%1: 水位%2m不高于迎水面最低点,水深为0,动水压力不计入荷载")
                       .arg(messageName())
                       .arg(gvloaditem::sheetNumber(props, kHead)));
        return;
    }
    // 3. Dynamic segment load of the seismic acceleration.
    LoadOnSegs segs;
    gvloaditem::loadHead(props, segs, 13);
    segs.kind = 1;
    const double ah = load->seismicCoef;
    // With ah = 0.2, kesi = 0.25 and a partial factor of 1 this is 0.05, so a unit pressure of 80
    // goes into the load as 4.
    const double k = ah * kesi * segs.factor;
    for (qsizetype i = 0; i < p.segments.size(); ++i) {
        segs.segments << p.segments.at(i);
        segs.qnStart << k * p.startValues.at(i);
        segs.qnEnd << k * p.endValues.at(i);
        segs.qtStart << 0.0;
        segs.qtEnd << 0.0;
    }
    segs.note = QStringLiteral("ah=%1g^kesi=%2").arg(ah).arg(kesi);
    load->segLoads.append(segs);
}

void GvCadItem62_waterDynamicLoad::makeProperty()
{
    gvloaditem::liquidSheetHead(*this, H, 0.02);
    const gvitem::SheetAdder add{props};
    add("地震作用折减系数", 0.25, PropertyData::RealProperty);
    add("作用宽度(m)", 1.0, PropertyData::RealProperty);
    gvloaditem::acceptValues(props, liquidRules(), acceptedValues);
}

void GvCadItem62_waterDynamicLoad::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                         QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    // The last argument is the number of grips beyond the nodes, which are the mark's.
    gvseepbound::paintMarks(*this, painter, symbolPath, dragNodes, int(dragNodes.size() - nodes.size()));
}
