/*
 * Draws a two-node label: a leader from node 0 to the text at node 1, then a line beneath that
 * text. The property sheet holds the value, and make() reads it back by caption, formats it,
 * places label 0 and derives the path and edges from the label's position. The kind record
 * supplies what differs between derived items, so they need no drawing code of their own. During a
 * drag, draging() moves the label and a preview path while the nodes stay put, and dragComplete()
 * settles or abandons the move.
 */
#include "gvcaditem90_pointh.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "gvslopelinetools.h"
#include "gvtextplacement.h"

#include <QGraphicsTextItem>
#include <QPainter>

GV_REGISTER_CAD_ITEM(90, new GvCadItem90_PointH(text));

GvCadItem90_PointH::GvCadItem90_PointH()
    : GvCadItem90_PointH(QString())
{
}

GvCadItem90_PointH::GvCadItem90_PointH(QString value)
    : GvCadItem(nullptr),
      kind{90, "断面水位", "水位高程(m)", PropertyData::RealProperty, "H=%1(m)"}
{
    // init() reads the type, name and caption from kind, so kind has to be filled in the
    // initializer list first.
    init(value);
}

GvCadItem90_PointH::GvCadItem90_PointH(QString value, QPointF point)
    : GvCadItem90_PointH(value)
{
    // One node is not enough for make(), so nothing is drawn until a second node gives the text
    // its place.
    nodes.append(point);
}

GvCadItem90_PointH::GvCadItem90_PointH(const Kind& k, QString value)
    : GvCadItem(nullptr), kind(k)
{
    init(value);
}

void GvCadItem90_PointH::init(QString value)
{
    itemType = kind.type;
    itemName = QString::fromUtf8(kind.name);
    minNodes = 2;
    maxNodes = 2;
    textFollowsColor = true;
    addTextItems(1);
    // Set before makeProperty(), which takes the sheet's starting value from valueText.
    valueText = value;
    makeProperty();
}

void GvCadItem90_PointH::setHAlign(int code)
{
    textHAlign = code;
    make();
}

void GvCadItem90_PointH::moveDown(double k)
{
    gvitem::moveFirstNodeDown(*this, k);
}

void GvCadItem90_PointH::stream_save(QDataStream* s) const
{
    GvCadItem::stream_save(s);
    // The label tail follows the base record; stream_read() depends on the same order.
    gvitem::saveLabelTail(s, valueText, textOffset, textHAlign);
}

bool GvCadItem90_PointH::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    QString fault;
    if (!gvitem::readLabelTail(s, valueText, textOffset, textHAlign, fault)) {
        // The read fails either way; a fault text is recorded when the helper supplied one.
        if (!fault.isEmpty())
            setReadFault(fault);
        return false;
    }
    return true;
}

QPolygonF GvCadItem90_PointH::placeLabel(const QString& text, QPointF at)
{
    if (textItems.isEmpty())
        return QPolygonF();
    QGraphicsTextItem* label = textItems.first();
    label->setDefaultTextColor(textColor);
    placeTextItem(label, at, text, textHeight, 0.0, 0, textHAlign);
    return label->mapToScene(label->boundingRect());
}

void GvCadItem90_PointH::make()
{
    path = QPainterPath();
    if (nodes.size() >= 2) {
        const QString value = props->GetValue(QString::fromUtf8(kind.caption)).toString();
        // A value of 3.5 with the pattern "H=%1(m)" becomes "H=3.5(m)"; an empty pattern shows the
        // value unchanged.
        valueText = *kind.pattern ? QString::fromUtf8(kind.pattern).arg(value) : value;
        // Must come before labelBaseLine(), because the leader's end is taken from the label as
        // placed.
        placeLabel(valueText, nodes[1]);
        // A leader to the text, then a line under it.
        const QLineF base = gvitem::labelBaseLine(textItems.value(0));
        const QPointF a = base.p1(), b = base.p2();
        path.moveTo(nodes[0]);
        path.lineTo(a);
        path.lineTo(b);
        edges = {QLineF(nodes[0], a), QLineF(a, b)};
    }
    setPath(path);
}

void GvCadItem90_PointH::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, gvslope::openPath);
}

bool GvCadItem90_PointH::Drawing_AddNode(double x, double y)
{
    // A full item reports completion without taking another node.
    if (nodes.size() >= maxNodes)
        return true;
    nodes.append(QPointF(x, y));
    return nodes.size() == maxNodes;
}

bool GvCadItem90_PointH::drawComplete()
{
    return gvitem::makeWhenComplete(*this);
}

void GvCadItem90_PointH::draging(int node, QPointF point)
{
    if (node < 0 || node >= nodes.size() || nodes.size() < 2)
        return;
    // The copy keeps nodes intact, so an abandoned drag can be undone; the label itself does move
    // here.
    QList<QPointF> moved = nodes;
    moved[node] = point;
    placeLabel(valueText, moved[1]);
    QPainterPath preview;
    preview.moveTo(moved[0]);
    preview.lineTo(moved[1]);
    preview.lineTo(gvitem::labelBaseLine(textItems.value(0)).p1());
    previewPath = preview;
    previewing = true;
    update();
}

void GvCadItem90_PointH::dragComplete(int node, QPointF point)
{
    // Index -1 abandons the drag: the text goes back where the nodes say.
    gvitem::dragFinishAndRestore(*this, node, point);
}

void GvCadItem90_PointH::exportWmf(GvWmf* wmf)
{
    gvitem::exportLabels(*this, wmf, true);
}

void GvCadItem90_PointH::propertyChanged(QString name)
{
    GvCadItem::propertyChanged(name);
    make();
    update();
}

void GvCadItem90_PointH::makeProperty()
{
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("文字颜色", textColor, PropertyData::ColorProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    props->addGroup(QString::fromUtf8("计算"));
    // A value that is no number starts a level or a discharge at 0.
    const QVariant value = kind.valueType == PropertyData::RealProperty
                               ? QVariant(valueText.toDouble())
                               : QVariant(valueText);
    add(kind.caption, value, kind.valueType);
}

void GvCadItem90_PointH::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                               QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
