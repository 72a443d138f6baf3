/*
 * Keeps a text with its underline and shift for items built on nodes, leaving completion, export
 * and edits to shared helpers; painting adds selection grips after the base item has drawn, so
 * they lie on top.
 */
#include "gvtextlineitem.h"

#include "gvitemtools.h"

#include <QPainter>

GvTextLineItem::GvTextLineItem(QString text)
    : GvCadItem(nullptr), text(text)
{
}

void GvTextLineItem::setText(QString t)
{
    text = t;
}

void GvTextLineItem::setVPosition(double v)
{
    vPosition = v;
}

bool GvTextLineItem::drawComplete()
{
    return gvitem::makeWhenComplete(*this);
}

void GvTextLineItem::exportWmf(GvWmf* wmf)
{
    gvitem::exportLabels(*this, wmf, underline);
}

void GvTextLineItem::propertyChanged(QString name)
{
    gvitem::remakeTextOnEdit(*this, name, {QString::fromUtf8("文本"), QString::fromUtf8("下划线")});
}

void GvTextLineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (!isSelected() || nodes.isEmpty())
        return;
    // One unit mapped to the device gives the zoom: at 2 pixels per unit, k is 5 units, which is
    // 10 pixels again.
    const double s = painter->transform().mapRect(QRectF(0, 0, 1, 1)).height();
    // Written as a negation so that NaN is turned away along with zero.
    if (!(s > 0.0))
        return;
    const double k = 10.0 / s;
    painter->setPen(gripPen);
    painter->setBrush(QColor(0, 255, 0, 125));
    painter->drawRect(QRectF(nodes[0].x() - k / 2, nodes[0].y() - k / 2, k, k));
    if (nodes.size() > 1) {
        const double k2 = 0.55 * k;
        painter->drawRect(QRectF(nodes[1].x() - k2 / 2, nodes[1].y() - k2 / 2, k2, k2));
    }
}
