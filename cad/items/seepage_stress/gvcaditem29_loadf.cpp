/*
 * Places one point force, draws it as up to two component arrows with a text label, and hands it
 * over as a point load. The sheet is the source of the numbers: make() turns them into path and
 * label, makeBcLoad() into a factored load. One table of number rules serves both the refusal of
 * edits and the check before a load is given. The last accepted values are kept beside the sheet,
 * so they must be renewed whenever it is made or rebuilt.
 */
#include "gvcaditem29_loadf.h"

#include "gvbcload.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "gvoutlinetools.h"
#include "gvstream.h"
#include "gvtextplacement.h"
#include "gvwmf.h"
#include "loadonpoint.h"
#include "propertydata.h"

#include <QDataStream>
#include <QGraphicsTextItem>

#include <cmath>

GV_REGISTER_CAD_ITEM(29, new GvCadItem29_LoadF(nullptr));

namespace {

const QString kFx = QStringLiteral("Fx(KN)");
const QString kFy = QStringLiteral("Fy(KN)");
const QString kPointing = QString::fromUtf8("指向作用点");
const QString kLength = QString::fromUtf8("矢量长度");

// The numbers of the sheet a force can have: components of either sign
// (their sign is their direction), a factor above 0 (below, it would turn
// the force round; at 0 it vanishes) and a drawn length.
const gvloaditem::NumberRules& forceRules()
{
    using gvloaditem::Bound;
    // The names must match the sheet rows added in makeProperty() letter for letter, as the rules
    // are tied to the rows by name.
    static const gvloaditem::NumberRules rules{
        {"Fx(KN)", Bound::Finite}, {"Fy(KN)", Bound::Finite}, {"分项系数", Bound::Positive}, {"矢量长度", Bound::Finite}};
    return rules;
}

const QString kSignNote = QString::fromUtf8("Fx向右为正,Fy向上为正");

} // namespace

GvCadItem29_LoadF::GvCadItem29_LoadF(QGraphicsView* view) : GvCadItem(view)
{
    itemType = 29;
    setItemName(QString::fromUtf8("集中荷载"));
    minNodes = 1;
    maxNodes = 1;
    addTextItems(1);
    textFollowsColor = false;
    makeProperty();
}

void GvCadItem29_LoadF::stream_save(QDataStream* s) const
{
    // The extra number follows the base record; stream_read() takes them in the same order, so
    // both must change together.
    GvCadItem::stream_save(s);
    *s << reserved;
}

bool GvCadItem29_LoadF::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    // Read into a local first, so a failed read leaves the member as it was.
    double r = 0;
    *s >> r;
    if (!GvStream::ok(*s))
        return false;
    reserved = r;
    return true;
}

void GvCadItem29_LoadF::make()
{
    // first() on an empty list is not allowed, and the label is used on both paths below.
    if (textItems.isEmpty())
        addTextItems(1);
    gvloaditem::acceptValues(props, forceRules(), acceptedValues);
    gvloaditem::showSignNote(props, kSignNote);
    const double fx = gvloaditem::sheetNumber(props, kFx);
    const double fy = gvloaditem::sheetNumber(props, kFy);
    labelText = QStringLiteral("F=(%1,%2)").arg(fx, 0, 'g', -1).arg(fy, 0, 'g', -1);
    edges.clear();
    path = QPainterPath();
    // Without a node there is nowhere to put the force: the label is hidden and the old path
    // cleared.
    if (nodes.isEmpty()) {
        textItems.first()->setVisible(false);
        setPath(path);
        return;
    }
    const QPointF P = nodes.first();
    const double L = gvloaditem::sheetNumber(props, kLength);
    // The larger component is drawn with length L and the other in proportion. Fx = 30, Fy = -60
    // and L = 10 give m = 60, dx = 5 and dy = -10. The test on m also keeps a zero force from
    // dividing by 0.
    const double m = std::max(std::abs(fx), std::abs(fy));
    if (m > 0) {
        const double dx = fx * L / m;
        const double dy = fy * L / m;
        // The sign puts the free end T before or behind the point. With d = -1 and dy = -10, T.y =
        // P.y - 10, which is above P because scene y grows downwards; the arrow then runs down to
        // P, as a negative Fy should.
        const double d = props->GetValue(kPointing, true).toBool() ? -1.0 : 1.0;
        auto arrow = [&](QPointF T) {
            if (d < 0)
                addPath_arrow(path, T, P, false, 0.3, 0.25);
            else
                addPath_arrow(path, P, T, false, 0.3, 0.25);
        };
        // A zero component gets no arrow, since both its ends would coincide.
        if (dx != 0)
            arrow(QPointF(P.x() + d * dx, P.y()));
        if (dy != 0)
            arrow(QPointF(P.x(), P.y() - d * dy));
    } else {
        // No direction to draw: a cross marks the point.
        path = path_cross(P, textHeight);
    }
    QGraphicsTextItem* label = textItems.first();
    label->setVisible(true);
    placeTextItem(label, QPointF(P.x(), P.y() - textHeight), labelText, textHeight, 0, 0,
                  labelAnchor);
    setPath(path);
    update();
}

// One click completes the item, so there is no rubber band to draw.
void GvCadItem29_LoadF::drawing(QPointF&) {}

bool GvCadItem29_LoadF::Drawing_AddNode(double x, double y)
{
    nodes.append(QPointF(x, y));
    return true;
}

bool GvCadItem29_LoadF::drawComplete()
{
    return gvitem::makeWhenComplete(*this);
}

void GvCadItem29_LoadF::draging(int node, QPointF point)
{
    // Both the node index and the label are used unchecked below.
    if (node < 0 || node >= nodes.size() || textItems.isEmpty())
        return;
    QGraphicsTextItem* label = textItems.first();
    placeTextItem(label, QPointF(point.x(), point.y() - textHeight), labelText, textHeight, 0, 0,
                  labelAnchor);
    gvitem::anchorDragPreview(*this, nodes[node], point, label);
}

void GvCadItem29_LoadF::dragComplete(int node, QPointF point)
{
    gvitem::dragFinishAndRestore(*this, node, point);
}

void GvCadItem29_LoadF::exportWmf(GvWmf* wmf)
{
    if (!wmf)
        return;
    // A label hidden by make() for want of a node must not appear in the export.
    for (QGraphicsTextItem* label : std::as_const(textItems)) {
        if (label->isVisible() && !label->toPlainText().isEmpty())
            wmf->AddText(label->toPlainText(), label->mapToScene(label->boundingRect()), textColor,
                         wmfTextShift);
    }
    wmf->AddPath(path, color, double(lineWidth), 3);
}

void GvCadItem29_LoadF::propertyChanged(QString name)
{
    // Comes before the rebuild, because make() records the sheet's values as accepted and would
    // otherwise take over the refused one.
    if (gvloaditem::refuseEdit(*this, forceRules(), acceptedValues, name))
        return;
    gvitem::remakeTextOnEdit(*this, name, {kFx, kFy, kPointing, kLength});
}

void GvCadItem29_LoadF::makeBcLoad(GvBcLoad* load)
{
    if (!load || nodes.isEmpty())
        return;
    // A number no force can have: no load rather than a wrong one.
    const QString bad = gvloaditem::brokenRule(*this, forceRules());
    // The refusal is passed on with a message naming the broken rule, unlike a zero force below,
    // which is valid and simply adds nothing.
    if (!bad.isEmpty()) {
        gvloaditem::refuseLoad(load, bad + QStringLiteral(",集中荷载不能计算"));
        return;
    }
    const double fx = gvloaditem::sheetNumber(props, kFx);
    const double fy = gvloaditem::sheetNumber(props, kFy);
    if (fx == 0 && fy == 0)
        return;
    // The head supplies the factor, so it has to be filled before the components are scaled: a
    // factor of 1.2 turns Fy = -100 into -120.
    LoadOnPoint p = gvloaditem::pointLoadHead(props, nodes.first(), 1, 0);
    p.fx = p.factor * fx;
    p.fy = p.factor * fy;
    load->pointLoads.append(p);
}

void GvCadItem29_LoadF::makeProperty()
{
    gvitem::startLineSheet(*this);
    const gvitem::SheetAdder add{props};
    add("字高", textHeight, PropertyData::RealProperty);
    add("矢量长度", 2 * textHeight, PropertyData::RealProperty);
    add("指向作用点", true, PropertyData::CheckProperty);
    add("名称", QString(), PropertyData::TextProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("分项系数", 1.0, PropertyData::RealProperty);
    add("加载步", 0, PropertyData::IntProperty);
    add("Fx(KN)", 0.0, PropertyData::RealProperty);
    add("Fy(KN)", -100.0, PropertyData::RealProperty);
    gvloaditem::showSignNote(props, kSignNote);
    // Runs after the rows exist, so the defaults are the first values an edit can fall back to.
    gvloaditem::acceptValues(props, forceRules(), acceptedValues);
}

void GvCadItem29_LoadF::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                              QWidget* widget)
{
    // The grips are painted after the item itself so that they lie on top.
    GvCadItem::paint(painter, option, widget);
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
