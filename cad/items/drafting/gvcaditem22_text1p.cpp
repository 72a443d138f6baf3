/*
 * Shows one line of text at node 0 through a text label, with an optional underline as the item's
 * own path. make() takes text and underline from the sheet, has placeAt() put the label in
 * position and then measures the underline from it. Dragging reuses placeAt() with the mouse point
 * and leaves the node alone until dragComplete(). The record is the base item's data followed by a
 * tail with text, vertical position and alignment, written and read in that order.
 */
#include "gvcaditem22_text1p.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvtextplacement.h"
#include "propertydata.h"

#include <QDataStream>
#include <QGraphicsTextItem>
#include <QPainter>

GV_REGISTER_CAD_ITEM(22, new GvCadItem22_Text1p(text));

GvCadItem22_Text1p::GvCadItem22_Text1p()
    : GvTextLineItem()
{
    init();
}

GvCadItem22_Text1p::GvCadItem22_Text1p(QString text)
    : GvTextLineItem(text)
{
    init();
}

GvCadItem22_Text1p::GvCadItem22_Text1p(QString text, QPointF position)
    : GvTextLineItem(text)
{
    init();
    nodes.append(position);
}

// Shared by the constructors. makeProperty() comes last because the sheet takes its title and
// starting values from the members.
void GvCadItem22_Text1p::init()
{
    itemType = 22;
    itemName = QString::fromUtf8("文字");
    minNodes = 1;
    maxNodes = 1;
    textFollowsColor = true;
    addTextItems(1);
    makeProperty();
}

void GvCadItem22_Text1p::setHAlign(int align)
{
    hAlign = align;
    make();
}

void GvCadItem22_Text1p::moveDown(double d)
{
    gvitem::moveFirstNodeDown(*this, d);
}

void GvCadItem22_Text1p::stream_save(QDataStream* s) const
{
    GvCadItem::stream_save(s);
    gvitem::saveLabelTail(s, text, vPosition, hAlign);
}

bool GvCadItem22_Text1p::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    QString fault;
    // A tail that fails without a message still fails the read, but sets no fault text here.
    if (!gvitem::readLabelTail(s, text, vPosition, hAlign, fault)) {
        if (!fault.isEmpty())
            setReadFault(fault);
        return false;
    }
    return true;
}

void GvCadItem22_Text1p::placeAt(QPointF anchor)
{
    if (textItems.isEmpty())
        return;
    // The label shows the record's text colour, also after a read.
    textItems.first()->setDefaultTextColor(textColor);
    placeTextItem(textItems.first(), anchor, text, textHeight, 0.0, 0, hAlign);
}

// The text's base line, 88 % of the way down its box, in the scene.
QLineF GvCadItem22_Text1p::baseLine() const
{
    return gvitem::labelBaseLine(textItems.isEmpty() ? nullptr : textItems.first());
}

void GvCadItem22_Text1p::make()
{
    // The sheet's rows take precedence over the members, which serve as fallback values; a change
    // to the text member alone can therefore be overwritten here.
    text = props->GetValue(QString::fromUtf8("文本"), text).toString();
    underline = props->GetValue(QString::fromUtf8("下划线"), underline).toBool();
    QPainterPath outline;
    if (!nodes.isEmpty()) {
        placeAt(nodes[0]);
        if (underline) {
            // Measured on the placed label, so placeAt() has to run first; otherwise the underline
            // would follow the label's former position.
            const QLineF base = baseLine();
            outline.moveTo(base.p1());
            outline.lineTo(base.p2());
        }
    }
    path = outline;
    setPath(path);
}

void GvCadItem22_Text1p::drawing(QPointF& mouse)
{
    Q_UNUSED(mouse);
}

bool GvCadItem22_Text1p::Drawing_AddNode(double x, double y)
{
    // A single click supplies the one node the item needs, which is also why drawing() has nothing
    // to preview.
    nodes.append(QPointF(x, y));
    return true;
}

void GvCadItem22_Text1p::draging(int node, QPointF point)
{
    Q_UNUSED(node);
    if (nodes.isEmpty())
        return;
    // Just the label moves here; nodes[0] keeps the old anchor, so an abandoned drag can return to
    // it.
    placeAt(point);
    gvitem::anchorDragPreview(*this, nodes[0], point,
                              textItems.isEmpty() ? nullptr : textItems.first());
}

void GvCadItem22_Text1p::dragComplete(int node, QPointF point)
{
    previewing = false;
    // Index -1 abandons the drag: the text goes back to its node.
    if (node != -1 && !nodes.isEmpty())
        nodes[0] = point;
    make();
    update();
}

void GvCadItem22_Text1p::makeProperty()
{
    // Emptied first, so that a repeated call does not add the rows to those already there.
    props->clear();
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("文字颜色", textColor, PropertyData::ColorProperty);
    add("下划线", underline, PropertyData::CheckProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    add("文本", text, PropertyData::TextProperty);
}
