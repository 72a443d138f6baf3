/*
 * Places a text item at a scene height, angle and alignment, either at an anchor or along a
 * segment. The segment version first calls placeTextItem() to set font, position and transform,
 * then measures the placed text and shifts it.
 */
#include "gvtextplacement.h"

#include <QFont>
#include <QGraphicsTextItem>
#include <QLineF>
#include <QTransform>

#include <cmath>

void placeTextItem(QGraphicsTextItem *item, const QPointF &anchor, const QString &text,
                   double height, double angle, int vAlign, int hAlign)
{
    if (!item)
        return;
    // 1-3.
    if (height == 0.0)
        height = 1.0;
    item->setFlag(QGraphicsItem::ItemIsSelectable, false);
    item->setFlag(QGraphicsItem::ItemIsMovable, false);
    QFont font;
    font.setPointSize(20);
    font.setLetterSpacing(QFont::PercentageSpacing, 95);
    item->setFont(font);
    item->setPos(anchor);
    item->setPlainText(text);

    // 4. Scale the font's box to the requested scene height.
    const QRectF box = item->boundingRect();
    // The box is measured after font and text are set, so the point size does not decide the final
    // height: a box 40 high with height 10 gives s = 0.25.
    const double s = box.height() > 0 ? height / box.height() : 1.0;
    const double H = box.height() * s;
    const double W = box.width() * s * 0.5;
    const double D = 1.1 + 0.8 * vAlign;
    const double k = hAlign;

    // 5-6. Shift across the text by vAlign and along it by hAlign.
    const double pi = 3.1415926;
    const double a1 = (std::fabs(angle) - 90.0) * pi / 180.0;
    const double a2 = angle * pi / 180.0;
    // At angle 0 this moves the text up by H / D and left by W * k. As W is half the width, hAlign
    // 0 starts the text at the anchor, 1 centres it and 2 ends it there.
    const double dx = -std::cos(a1) * H / D - std::cos(a2) * W * k;
    const double dy = std::sin(a1) * H / D - std::sin(a2) * W * k;

    // 7. Scaled first, then turned, then shifted.
    QTransform t;
    // Each QTransform call takes effect on the points before the earlier ones, so the calls stand
    // in reverse order.
    t.translate(dx, dy);
    t.rotate(angle, Qt::ZAxis);
    t.scale(s, s);
    item->setTransformOriginPoint(0, 0);
    item->setTransform(t);
}

void placeTextAlongLine(QGraphicsTextItem *item, const QPointF &a, const QPointF &b,
                        const QString &text, double height, int vAlign, int align)
{
    if (!item)
        return;
    // 1-3. Read from the left end.
    const QPointF p = a.x() < b.x() ? a : b;
    const QPointF q = a.x() < b.x() ? b : a;
    const QLineF seg(p, q);
    // QLineF measures angles counter-clockwise on screen, while the item's rotation turns
    // clockwise, hence the minus.
    placeTextItem(item, p, text, height, -seg.angle(), vAlign, 0);

    // 4. Move along the segment by the text's scaled width.
    if (align != 1 && align != 2)
        return;
    const QRectF box = item->boundingRect();
    // Mapping to the parent includes scale and rotation, so c1 - c0 is the text's real width along
    // the segment.
    const QPointF c0 = item->mapToParent(box.topLeft());
    const QPointF c1 = item->mapToParent(box.topRight());
    if (align == 2) {
        item->setPos(item->pos() + (q - p) - (c1 - c0));
    } else {
        QLineF shift = seg;
        // Half the free length centres the text: a segment of 10 and a text of 4 give 3. A longer
        // text gives a negative value and moves back past the start.
        const double room = (seg.length() - QLineF(c0, c1).length()) * 0.5;
        if (seg.length() > 0 && std::isfinite(room))
            shift.setLength(room);
        item->setPos(item->pos() + (shift.p2() - shift.p1()));
    }
}
