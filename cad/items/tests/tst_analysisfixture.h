#pragma once
// Helpers of the tests of the analysis input items: record heads spelled
// out in hex, label texts, and a checked picture of a scene region written
// into the pictures folder of the build tree.
#include "gvcaditem.h"
#include "gvtestpictures.h"
#include "tst_itemfixture.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace analysistest {

inline QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

// Whether the path holds the segment, either way round.
inline bool hasSegment(const QPainterPath& path, QLineF s, double tol = 1e-9)
{
    for (const QLineF& l : itemtest::segments(path)) {
        if ((itemtest::nearPt(l.p1(), s.p1(), tol) && itemtest::nearPt(l.p2(), s.p2(), tol))
            || (itemtest::nearPt(l.p1(), s.p2(), tol) && itemtest::nearPt(l.p2(), s.p1(), tol)))
            return true;
    }
    return false;
}

// The first fields of a record whose ten extra data are int 0 and whose
// layer tag is "0".
inline QByteArray plainRecordStart()
{
    QByteArray b;
    for (int i = 0; i < GvCadItem::xdataCount; ++i)
        b += hex("00000002" "00" "00000000");   // int 0 as a Qt 4.8 variant
    b += hex("00000002" "0030");                // "0"
    return b;
}

// Colours as Qt 4.8 writes them: colour kind 1 (RGB), then alpha, red, green,
// blue and padding as 16-bit values.
inline QByteArray red() { return hex("01" "ffff" "ffff" "0000" "0000" "0000"); }
inline QByteArray green() { return hex("01" "ffff" "0000" "ffff" "0000" "0000"); }
inline QByteArray blue() { return hex("01" "ffff" "0000" "0000" "ffff" "0000"); }

// Sets the three record colours to red, green and blue (as the hex above).
inline void setRecordColours(GvCadItem& item)
{
    item.color = Qt::red;
    item.textColor = Qt::green;
    item.spareColor = Qt::blue;
}

// The texts of the item's labels in pool order; hidden ones as "<hidden>".
inline QStringList labelTexts(const GvCadItem* item)
{
    QStringList out;
    for (QGraphicsTextItem* t : item->textItems)
        out << (t->isVisibleTo(item) ? t->toPlainText() : QStringLiteral("<hidden>"));
    return out;
}

// Renders `region` of the scene at `pixelsPerUnit` on black, as the editor
// shows it, into the pictures folder of the build tree, and checks what
// was drawn: the drawn pixels reach the nodes of every item (give or take
// `slack` scene units) and stay within the items' bounding rectangle with
// their labels. Empty when all holds, else what did not.
inline QString pictureFault(QGraphicsScene* scene, const QRectF& region, double pixelsPerUnit,
                            const QString& name, double slack = 0.25)
{
    const QSize size = (region.size() * pixelsPerUnit).toSize();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        scene->render(&p, QRectF(image.rect()), region);
    }
    if (!image.save(gvtest::picturePath(name)))
        return QStringLiteral("%1 not written").arg(name);
    const QRect px = gvtest::drawnExtent(image, Qt::black);
    if (px.isEmpty())
        return QStringLiteral("%1: nothing drawn").arg(name);
    // Pixel edges back to scene units.
    const QRectF drawn(region.left() + px.left() / pixelsPerUnit, region.top() + px.top() / pixelsPerUnit,
                       (px.width()) / pixelsPerUnit, (px.height()) / pixelsPerUnit);
    auto text = [](const QRectF& r) {
        return QStringLiteral("(%1,%2)-(%3,%4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
    };
    const double px2 = 2 / pixelsPerUnit;   // antialiased edges
    const QRectF outer = scene->itemsBoundingRect().adjusted(-px2, -px2, px2, px2).intersected(region);
    if (!outer.contains(drawn))
        return QStringLiteral("%1: drawn %2 beyond the items %3").arg(name, text(drawn), text(outer));
    const QRectF reach = drawn.adjusted(-slack, -slack, slack, slack);
    for (QGraphicsItem* g : scene->items()) {
        auto* item = g->type() == GvCadItem::Type ? dynamic_cast<GvCadItem*>(g) : nullptr;
        if (!item || item->parentItem())
            continue;
        for (const QPointF& n : item->GetCoor(false))
            if (region.contains(n) && !reach.contains(n))
                return QStringLiteral("%1: drawn %2 does not reach the node (%3,%4)")
                    .arg(name, text(drawn))
                    .arg(n.x())
                    .arg(n.y());
    }
    return QString();
}

} // namespace analysistest
