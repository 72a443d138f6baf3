// Figure titles, zone labels, bounding rectangles and metafiles of item
// lists.
#include "gvcaditemmaker.h"

#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditem22_text1p.h"
#include "gvcaditem34_textgroup.h"
#include "gvmeshzones.h"
#include "gvwmf.h"
#include "options.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

GvCadItem* GvCadItemMaker::makeGraphTitleItem(GvCAD2dApp* doc, QString text, int align)
{
    return makeGraphTitleItem(doc ? doc->getItemsBoundRect1({10, 9, 11}) : QRectF(), text, align);
}

GvCadItem* GvCadItemMaker::makeGraphTitleItem(QRectF rect, QString text, int align)
{
    // 1. Scale of report figure texts; nothing set counts as 1.
    double scale = options::getOption_slope(QStringLiteral("附图文字缩放"), 0).toDouble();
    if (!(scale > 0))
        scale = 1;
    // 2-3. Anchor on the lower edge (scene y down).
    const double f = align == 1 ? 0.5 : (align == 2 ? 1.0 : 0.0);
    const QPointF anchor(rect.left() + rect.width() * f, rect.bottom());
    // 4-5. Height from the rectangle, one and a fifth heights below it.
    auto* title = new GvCadItem22_Text1p(text, anchor);
    title->setHAlign(align);
    title->setTextHeight(std::hypot(rect.width(), rect.height()) / 25 * scale);
    title->moveDown(1.2);
    title->make();
    return title;
}

GvCadItem* GvCadItemMaker::makeZoneMatNameTextGroup(GvCAD2dApp* doc)
{
    if (!doc)
        return nullptr;
    // 1. The zones, mesh coordinates.
    GvMeshZones zones;
    doc->getZones(&zones);
    QList<QPointF> points;
    QList<QString> texts;
    for (int z = 0; z < zones.count(); ++z) {
        if (zones.kinds.value(z) != GvMeshZones::Zone)
            continue;
        const QString name = zones.matNames.value(z);
        const QVector<QPointF>& outline = zones.outlines.at(z);
        if (name.isEmpty() || outline.isEmpty())
            continue;
        // 2. The label marks the zone's upper left corner as the user sees
        // it: the first vertex nearest to (smallest x, largest y).
        double left = outline.first().x(), top = outline.first().y();
        for (const QPointF& p : outline) {
            left = std::min(left, p.x());
            top = std::max(top, p.y());
        }
        QPointF chosen = outline.first();
        double best = std::numeric_limits<double>::max();
        for (const QPointF& p : outline) {
            const double d = std::hypot(p.x() - left, p.y() - top);
            if (d < best) {
                best = d;
                chosen = p;
            }
        }
        points.append(QPointF(chosen.x(), -chosen.y()));
        texts.append(QStringLiteral("%1,%2+").arg(name).arg(zones.stages.value(z)));
    }
    // 3. One group.
    auto* group = new GvCadItem34_TextGroup(QStringLiteral("ZoneMatName"));
    group->set(points, texts);
    return group;
}

QList<QPointF> GvCadItemMaker::getNodesInQPath(QPainterPath path)
{
    QList<QPointF> nodes;
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            last = QPointF(e.x, e.y);
        } else if (e.isLineTo()) {
            nodes << last << QPointF(e.x, e.y);
            last = QPointF(e.x, e.y);
        } else {
            // A curve gives no straight segment; its last point is where a
            // following line starts.
            last = QPointF(e.x, e.y);
        }
    }
    return nodes;
}

QRectF GvCadItemMaker::makeBoundRect(QList<GvCadItem*> items)
{
    QPolygonF points;
    for (GvCadItem* item : std::as_const(items)) {
        if (!item)
            continue;
        // The drawn path is the graphics item's path (the item keeps its own copy).
        points << QPolygonF(QList<QPointF>(item->GetCoor(false)))
               << QPolygonF(getNodesInQPath(static_cast<QGraphicsPathItem*>(item)->path()));
    }
    // No points: an empty rectangle, not an inverted one at infinity.
    return points.isEmpty() ? QRectF() : points.boundingRect();
}

bool GvCadItemMaker::makeWmf(QList<GvCadItem*> items, QString file)
{
    // 1. Zones drawn as outlines when the drawing option says so.
    GvWmf wmf;
    wmf.setNotFill(options::getOption_cad(QStringLiteral("wmf分区无填充")).toBool());
    // 2. Every item in list order.
    for (GvCadItem* item : std::as_const(items)) {
        if (item)
            item->exportWmf(&wmf);
    }
    // 3. The file.
    return wmf.draw(file, false);
}
