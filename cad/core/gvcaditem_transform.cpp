// Move, mirror, rotate and scale previews and completions; node insertion
// and splitting; metafile export.
#include "gvcaditem.h"

#include "gvcaditemregistry.h"
#include "geotools.h"
#include "gvwmf.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>

#include <cmath>

namespace {

constexpr int retainingWallType = 50;

// Shows the outline the nodes would give after `transform`, then puts the
// nodes back.
template <typename Transform>
void previewTransformed(GvCadItem* item, Transform transform)
{
    item->previewing = true;
    const QList<QPointF> kept = item->nodes;
    transform(item->nodes);
    item->make();
    item->previewPath = item->path;
    item->nodes = kept;
    item->make();
    item->update();
}

} // namespace

// Leaves a copy of this item in its scene, journaled as added. Without a
// scene there is nowhere to leave it.
static void leaveCopy(GvCadItem* item)
{
    if (!item->scene())
        return;
    if (GvCadItem* copy = item->clone())
        item->add_item(copy, false);
}

void GvCadItem::moving(double dx, double dy)
{
    previewing = true;
    previewPath = QGraphicsPathItem::path().translated(dx, dy);
    update();
}

void GvCadItem::moveComplete(double dx, double dy, int copy)
{
    previewing = false;
    update();
    if (dx == 0 && dy == 0)
        return;
    if (copy != 0)
        leaveCopy(this);
    undoRegister(GvCadUndo::Kind::Modified);
    for (QPointF& p : nodes)
        p += QPointF(dx, dy);
    make();
    update();
}

void GvCadItem::mirroring(QPointF p1, QPointF p2)
{
    if (itemType == retainingWallType)
        return;
    previewTransformed(this, [&](QList<QPointF>& pts) { geotools::MirrorPoints(QLineF(p1, p2), pts); });
}

void GvCadItem::mirroriComplete(QPointF p1, QPointF p2, bool copy)
{
    previewing = false;
    update();
    if (itemType == retainingWallType || QLineF(p1, p2).length() < 0.001)
        return;
    if (copy)
        leaveCopy(this);
    undoRegister(GvCadUndo::Kind::Modified);
    geotools::MirrorPoints(QLineF(p1, p2), nodes);
    make();
    update();
}

void GvCadItem::rotating(QPointF centre, double angle)
{
    if (itemType == retainingWallType)
        return;
    previewTransformed(this, [&](QList<QPointF>& pts) { geotools::RotatePoints(centre, angle, pts); });
}

void GvCadItem::rotateComplete(QPointF centre, double angle, bool copy)
{
    previewing = false;
    update();
    if (itemType == retainingWallType)
        return;
    if (copy)
        leaveCopy(this);
    undoRegister(GvCadUndo::Kind::Modified);
    geotools::RotatePoints(centre, angle, nodes);
    make();
    update();
}

void GvCadItem::scalling(QPointF centre, double factor)
{
    previewTransformed(this, [&](QList<QPointF>& pts) { geotools::scalePoints(centre, factor, pts); });
}

void GvCadItem::scaleComplete(QPointF centre, double factor, bool copy)
{
    previewing = false;
    update();
    if (factor == 1.0)
        return;
    if (copy)
        leaveCopy(this);
    undoRegister(GvCadUndo::Kind::Modified);
    // The sheet's text height follows the member, so a later edit of the
    // sheet does not bring the old height back.
    if (itemType != retainingWallType)
        setTextHeight_scale(factor);
    geotools::scalePoints(centre, factor, nodes);
    make();
    update();
}

// ---------------------------------------------------------------- nodes

void GvCadItem::insertNode(int index, QPointF point)
{
    if (index < 0 || index >= nodes.size())
        return;
    for (const QPointF& p : std::as_const(nodes)) {
        if (std::abs(p.x() - point.x()) <= 1e-12 && std::abs(p.y() - point.y()) <= 1e-12)
            return;
    }
    undoAddStep();
    undoRegister(GvCadUndo::Kind::Modified);
    nodes.insert(index + 1, point);
    make();
    update();
}

void GvCadItem::linebreak(int index, QPointF point)
{
    if (index < 0 || index >= nodes.size())
        return;
    undoAddStep();
    undoRegister(GvCadUndo::Kind::Modified);

    // 1. This item keeps its nodes up to the point, the point included.
    QList<QPointF> all = nodes;
    all.insert(index + 1, point);
    nodes = all.mid(0, index + 2);
    make();
    update();

    // 2. The new item takes the point and every node after it.
    QGraphicsScene* sc = scene();
    if (!sc)
        return;
    GvCadItem* rest = GvCadItemRegistry::create(itemType, QString());
    if (!rest)
        return;
    rest->fromByteArray(toByteArray());
    rest->make();
    rest->undo = undo;
    const QList<QPointF> tail = all.mid(index + 1);
    rest->SetNodes(&tail, 1);
    sc->addItem(rest);
    rest->update();
    undoRegister(rest, GvCadUndo::Kind::Added);
}

// ---------------------------------------------------------------- metafile

void GvCadItem::exportWmf(GvWmf* wmf)
{
    if (!wmf)
        return;
    wmf->AddPath(path, color, double(lineWidth), itemType == 14 ? 8 : 3);
    exportWmfLabels(wmf);
}

void GvCadItem::exportWmfLabels(GvWmf* wmf)
{
    for (QGraphicsTextItem* label : std::as_const(textItems)) {
        if (!label->isVisible())
            continue;
        const QString text = label->toPlainText();
        if (text.trimmed().isEmpty())
            continue;
        wmf->AddText(text, label->mapToScene(label->boundingRect()), textColor, wmfTextShift);
    }
}
