/*
 * Turns a closed outline of constant thickness into a self weight and, under an earthquake, a
 * horizontal inertia force, both acting at its centroid. A rebuild computes weight and centroid
 * from the nodes and the sheet, then draws arrow, centroid mark and label from them; painting,
 * export and load output reuse these stored results. The nodes are in scene coordinates with y
 * down, the stored centroid has y up, so its y is negated wherever it is drawn. A downward weight
 * is negative and a hole's is positive, while 0 means there is nothing to draw.
 */
#include "gvcaditem70_weightzone.h"

#include "gvbcload.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "gvstream.h"
#include "gvtextplacement.h"
#include "gvweightblock.h"
#include "gvwmf.h"
#include "loadonpoint.h"
#include "propertydata.h"

#include <QDataStream>
#include <QGraphicsTextItem>
#include <QPainter>

#include <cmath>

GV_REGISTER_CAD_ITEM(70, new GvCadItem70_WeightZone(nullptr));

namespace {

const QString kName = QString::fromUtf8("名称");
const QString kCount = QString::fromUtf8("数量");

// The numbers of the sheet a block can have: a unit weight that is not 0
// (a hole has a negative one), a thickness above 0 (one of the tapered
// block's widths may be 0), factors above 0 and at least one block; below
// 0 a factor or a count would turn the weight upward, at 0 it vanishes. A
// reduction of 0 takes the inertia force away, as a seismic code allows.
const gvloaditem::NumberRules& blockRules()
{
    using gvloaditem::Bound;
    // The keys must match the row names that makeProperty and addThickness put on the sheet,
    // character for character.
    static const gvloaditem::NumberRules rules{
        {"容重(KN/m3)", Bound::NonZero},     {"宽度(m)", Bound::Positive},
        {"顶宽(m)", Bound::NotNegative},     {"底宽(m)", Bound::NotNegative},
        {"分项系数", Bound::Positive},       {"惯性力分项系数", Bound::Positive},
        {"地震作用折减系数", Bound::NotNegative}, {"数量", Bound::Positive}};
    return rules;
}

const QString kSignNote = QString::fromUtf8("容重小于0为孔洞,重量向上");

} // namespace

GvCadItem70_WeightZone::GvCadItem70_WeightZone(QGraphicsView* view) : GvCadItem10_Polygon(view)
{
    // Name, node limits and line width are set before makeProperty because the sheet copies the
    // name and the line width. A virtual call made here doesn't reach an override in a derived
    // class, so a class with other rows has to build its sheet again in its own constructor.
    itemType = 70;
    setItemName(QString::fromUtf8("质量块(等厚度)"));
    minNodes = 3;
    maxNodes = 20000;
    lineWidth = 2;
    makeProperty();
}

double GvCadItem70_WeightZone::getWeight() const
{
    return weight;
}

QPointF GvCadItem70_WeightZone::getCentroid() const
{
    return QPointF(centroidX, centroidY);
}

// ---------------------------------------------------------------- record

void GvCadItem70_WeightZone::stream_save(QDataStream* s) const
{
    // The base record is written by GvCadItem directly, not by the polygon class; stream_read has
    // to take the same route and read the three numbers in the same order.
    GvCadItem::stream_save(s);
    *s << weight << centroidX << centroidY;
}

bool GvCadItem70_WeightZone::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    // Read into locals first, so a record that fails halfway leaves the weight and centroid as
    // they were.
    double w = 0, x = 0, y = 0;
    if (!readInRange(s, w, QStringLiteral("weight")) || !readInRange(s, x, QStringLiteral("centroid x"))
        || !readInRange(s, y, QStringLiteral("centroid y")))
        return false;
    weight = w;
    centroidX = x;
    centroidY = y;
    return true;
}

// ---------------------------------------------------------------- rebuild

bool GvCadItem70_WeightZone::weigh(const QList<QPointF>& polygon, double gamma, double& w,
                                   QPointF& centroid) const
{
    // The polygon must already have y up, as the centroid comes back in the same axes. The weight
    // is written even when the result is false, which only says that the centroid can't be used.
    const GvWeightBlock::Weight b =
        GvWeightBlock::uniform(polygon, gamma, gvloaditem::sheetNumber(props, QString::fromUtf8("宽度(m)")));
    w = b.weight;
    centroid = b.centroid;
    return b.hasCentroid;
}

QString GvCadItem70_WeightZone::blockFault() const
{
    // An empty text means the outline can be weighed; computeWeight and makeBcLoad both rely on
    // that.
    return GvWeightBlock::outlineText(GvWeightBlock::checkOutline(nodes));
}

void GvCadItem70_WeightZone::computeWeight()
{
    // An outline that is no block weighs nothing rather than a wrong weight.
    if (!blockFault().isEmpty()) {
        // The centroid keeps its last value here; the zero weight is what stops make from drawing
        // at it.
        weight = 0;
        return;
    }
    // A copy is flipped, since the nodes themselves must stay in scene coordinates for drawing and
    // snapping.
    QList<QPointF> polygon = nodes;
    setYup(polygon);
    QPointF c;
    if (weigh(polygon, gvloaditem::sheetNumber(props, QString::fromUtf8("容重(KN/m3)")), weight, c)) {
        centroidX = c.x();
        centroidY = c.y();
    }
}

QPainterPath GvCadItem70_WeightZone::centroidSymbol(QPointF c, double w) const
{
    // A closed square with sides of 2w around c, in scene coordinates; make passes an eighth of
    // the text height, so the side is a quarter of it.
    return path_polyline({c + QPointF(-w, -w), c + QPointF(w, -w), c + QPointF(w, w), c + QPointF(-w, w)},
                         true);
}

void GvCadItem70_WeightZone::make()
{
    // 1. The filled outline, then weight and centroid.
    GvCadItem10_Polygon::make();
    snapNodes = nodes;
    // Must run before the test for zero below, because the arrow, the label and the extra snap
    // point all use its result.
    computeWeight();
    gvloaditem::acceptValues(props, blockRules(), acceptedValues);
    gvloaditem::showSignNote(props, kSignNote);
    const double h = textHeight;
    symbolPath = QPainterPath();
    // 2. Nothing more without a weight.
    if (weight == 0) {
        // The label of an earlier rebuild would otherwise stay on screen beside a block that no
        // longer has a weight.
        clearTextItems();
        snapNodesChanged();
        update();
        return;
    }
    // 3. Label: name, count and weight.
    QString label = props->GetValue(kName).toString().trimmed();
    if (!label.isEmpty())
        label += QLatin1Char(',');
    const int count = props->GetValue(kCount).toInt();
    if (count != 1)
        label += QString::number(count) + QLatin1Char('x');
    // The weight shown is that of one block, without sign or partial factor: name A, count 3 and
    // weight -50 give "A,3x50KN".
    label += QString::number(std::fabs(weight), 'g', 6) + QStringLiteral("KN");
    // 4. The weight arrow from the centroid, down for a weight that weighs
    //    down, up for a hole.
    const QPointF c(centroidX, -centroidY);
    // Scene y grows downward, so adding to y for a negative weight points the arrow down. With a
    // text height of 5 the tip lies 6 units below the centroid.
    const QPointF tip = c + QPointF(0, weight < 0 ? 1.2 * h : -1.2 * h);
    symbolPath = path_arrow(c, tip, false, 0.2, 0.2);
    // 5. The centroid symbol.
    symbolPath.addPath(centroidSymbol(c, h * 0.125));
    // 6. The label beside the arrow's tip.
    if (textItems.isEmpty())
        addTextItems(1);
    textItems.first()->show();
    placeTextItem(textItems.first(), QPointF(c.x() + h / 6, tip.y()), label, h, 0, 0, 0);
    // 7. The centroid snaps.
    snapNodes << c;
    snapNodesChanged();
    update();
}

QList<QPointF>* GvCadItem70_WeightZone::GetSnapNodes()
{
    // Before the first rebuild the list is empty and the bare nodes serve; afterwards it holds the
    // nodes and, if there is a weight, the centroid.
    return snapNodes.isEmpty() ? &nodes : &snapNodes;
}

void GvCadItem70_WeightZone::propertyChanged(QString name)
{
    // A refused edit ends here, so weight and drawing stay those of the last accepted numbers. An
    // accepted one goes on to make, which records the new values for the next comparison.
    if (gvloaditem::refuseEdit(*this, blockRules(), acceptedValues, name))
        return;
    GvCadItem::propertyChanged(name);
    make();
    update();
}

// ---------------------------------------------------------------- output

void GvCadItem70_WeightZone::exportWmf(GvWmf* wmf)
{
    GvCadItem::exportWmf(wmf);
    if (wmf && weight != 0)
        wmf->AddPath(symbolPath, color, double(lineWidth), 3);
}

QList<QString> GvCadItem70_WeightZone::GetAutoCadCommands()
{
    QList<QString> lines = GvCadItem::GetAutoCadCommands();
    if (weight != 0)
        lines << autoCadCommand_path(color, lineWidth, symbolPath);
    return lines;
}

void GvCadItem70_WeightZone::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                   QWidget* widget)
{
    GvCadItem10_Polygon::paint(painter, option, widget);
    if (weight != 0) {
        painter->setPen(QPen(QBrush(color), 0, Qt::SolidLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(symbolPath);
    }
    if (isSelected()) {
        // A red square of 10 device pixels on the centroid.
        const double scale = painter->transform().mapRect(QRectF(0, 0, 1, 1)).height();
        // Written as a negation so that NaN is caught along with zero; either would spoil the
        // division below. At 4 device pixels per unit, k becomes 2.5 units.
        if (!(scale > 0) || !std::isfinite(scale))
            return;
        const double k = 10 / scale;
        const QColor red(255, 0, 0, 125);
        painter->setPen(QPen(red, 0));
        painter->setBrush(red);
        painter->drawRect(QRectF(centroidX - k / 2, -centroidY - k / 2, k, k));
    }
}

// ---------------------------------------------------------------- loads

void GvCadItem70_WeightZone::makeBcLoad(GvBcLoad* load)
{
    if (!load)
        return;
    // A number no block can have, or an outline that is no block: no
    // weight rather than a wrong one.
    const QString bad = gvloaditem::brokenRule(*this, blockRules());
    if (!bad.isEmpty()) {
        gvloaditem::refuseLoad(load, bad + QStringLiteral(",自重不能计算"));
        return;
    }
    const QString fault = blockFault();
    if (!fault.isEmpty()) {
        gvloaditem::refuseLoad(load, QStringLiteral("%1: %2,自重不能计算").arg(gvloaditem::messageName(*this), fault));
        return;
    }
    // 1.-2. The self weight of every block the item stands for.
    const QPointF at(centroidX, -centroidY);
    // The two zeros are placeholders for the force; fy is filled in below, once the factor read
    // from the sheet is known.
    LoadOnPoint self = gvloaditem::pointLoadHead(props, at, 0, 0);
    // Uses the weight stored by the last rebuild or read from the record. Count and partial factor
    // are already multiplied in: 2 blocks of -50 with factor 1.2 give -120, a downward force.
    const double W = props->GetValue(kCount).toInt() * weight * self.factor;
    if (W > 0)
        self.name += QString::fromUtf8("(孔洞)");
    self.fy = W;
    load->pointLoads.append(self);
    // 3. Its inertia force under an earthquake.
    const double ah = load->seismicCoef;
    const double r = gvloaditem::sheetNumber(props, QString::fromUtf8("地震作用折减系数"));
    // Without a seismic coefficient, or with the reduction set to 0, only the self weight is
    // handed over.
    if (ah == 0 || r == 0)
        return;
    // Takes the centroid's height with y up, not the scene coordinate used for the point of
    // action.
    const double ai = load->getAi(centroidY);
    const double f2 = gvloaditem::sheetNumber(props, QString::fromUtf8("惯性力分项系数"));
    // Copying keeps the point of action, the head data and the hole suffix of the name; the force,
    // type, kind, factor and note are then replaced.
    LoadOnPoint inertia = self;
    // W already contains the self weight's partial factor, and f2 comes on top of it. For W =
    // -100, ah = 0.2, r = 0.25 and ai = f2 = 1 the force is +5; a hole's positive W reverses it,
    // which deducts its share.
    inertia.fx = -(W * ah * r * ai * f2);
    inertia.fy = 0;
    inertia.type = W > 0 ? 5 : 4;
    inertia.kind = 1;
    inertia.factor = f2;
    inertia.note = QString::fromUtf8("Fx=W*a*折减*分布*分项=%1*%2*%3*%4*%5")
                       .arg(QString::number(-W, 'g', 3), QString::number(ah, 'g', 6),
                            QString::number(r, 'g', 6), QString::number(ai, 'g', 3),
                            QString::number(f2, 'g', 6));
    load->pointLoads.append(inertia);
}

// ---------------------------------------------------------------- sheet

void GvCadItem70_WeightZone::addThickness()
{
    const gvitem::SheetAdder add{props};
    // weigh reads this row by the same name, so the two have to change together.
    add("宽度(m)", 1.0, PropertyData::RealProperty);
}

void GvCadItem70_WeightZone::makeProperty()
{
    // Clearing drops the values entered so far, so every call returns the calculation rows to
    // their defaults, while the display rows take the item's current members.
    props->clear();
    props->setTableName(itemName);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("显示"));
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("颜色", color, PropertyData::ColorProperty);
    add("透明", transparency, PropertyData::IntProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("分项系数", 1.0, PropertyData::RealProperty);
    add("惯性力分项系数", 1.0, PropertyData::RealProperty);
    add("加载步", 0, PropertyData::IntProperty);
    add("容重(KN/m3)", 25, PropertyData::RealProperty);
    add("地震作用折减系数", 0.25, PropertyData::RealProperty);
    addThickness();
    add("数量", 1, PropertyData::IntProperty);
    add("名称", QString(), PropertyData::TextProperty);
    gvloaditem::showSignNote(props, kSignNote);
    // Comes last so that the defaults just added become the first accepted values, which
    // propertyChanged needs before any edit.
    gvloaditem::acceptValues(props, blockRules(), acceptedValues);
}
