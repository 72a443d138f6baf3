#include "gvcadpick.h"

#include "gvcaditem.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QSet>

#include <cmath>
#include <limits>
#include <utility>

namespace {

const double extendLength = 10000000.0; // the working line of an extend
const double beyondEnd = 0.000001;      // an extend stops only this far past the end
const double boundaryEndReach = 0.000001; // trim: crossings this near a boundary end count
const double fixedEndReach = 0.00001;   // trim never moves an end this near the fixed end
const double samePoint = 1e-12;         // a crossing this near the moving node changes nothing

// The drawing item a graphics item belongs to: itself or its nearest
// drawing-item ancestor; null when there is none.
GvCadItem* drawingItemOf(QGraphicsItem* item)
{
    while (item && item->type() != GvCadItem::Type)
        item = item->parentItem();
    return static_cast<GvCadItem*>(item);
}

void collectTree(QGraphicsItem* item, QList<QGraphicsItem*>& out)
{
    out.append(item);
    const QList<QGraphicsItem*> children = item->childItems();
    for (QGraphicsItem* child : children)
        collectTree(child, out);
}

// The clicked end of an edge pick: which node moves, and the working line
// from the fixed end to the moving end.
struct EdgeEnd
{
    QList<QPointF> nodes;  // scene coordinates
    int moving = -1;       // index of the node that moves
    QLineF clicked;        // the clicked edge
    QLineF work;           // fixed end -> moving end
};

bool edgeEnd(const GVCAD::StructEdgePick* pick, EdgeEnd& end)
{
    if (!pick || !pick->item)
        return false;
    const QList<QLineF>* edges = pick->item->GetEdges();
    if (!edges || pick->edge < 0 || pick->edge >= edges->size())
        return false;
    end.nodes = pick->item->GetCoor(false);
    const int n = end.nodes.size();
    if (n < 2)
        return false;
    end.clicked = edges->at(pick->edge);
    const QPointF p1 = end.clicked.p1();
    const QPointF p2 = end.clicked.p2();
    if (n == 2) {
        // The end nearer to the click moves.
        if (QLineF(pick->point, p1).length() < QLineF(pick->point, p2).length()) {
            end.moving = 0;
            end.work = QLineF(p2, p1);
        } else {
            end.moving = 1;
            end.work = QLineF(p1, p2);
        }
    } else if (pick->edge == 0) {
        end.moving = 0;
        end.work = QLineF(p2, p1);
    } else {
        end.moving = n - 1;
        end.work = QLineF(p1, p2);
    }
    return true;
}

// Moves the end onto the crossing as one undo step, unless it is already there.
void moveEnd(GvCadItem* item, EdgeEnd& end, QPointF crossing)
{
    const QPointF old = end.nodes[end.moving];
    if (!(std::abs(crossing.x() - old.x()) > samePoint || std::abs(crossing.y() - old.y()) > samePoint))
        return;
    end.nodes[end.moving] = crossing;
    item->undoAddStep();
    item->undoRegister(GvCadUndo::Kind::Modified);
    item->SetNodes(&end.nodes, 1);
    item->make();
}

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

} // namespace

bool pick_item(QGraphicsItem* graphicsItem, const QList<int>* types, Qt::KeyboardModifiers modifiers)
{
    GvCadItem* item = drawingItemOf(graphicsItem);
    if (!item)
        return false;
    if (types && !types->isEmpty() && !types->contains(item->GetType()))
        return false;
    if (modifiers == Qt::NoModifier)
        item_setSelectedTree(item, !item->isSelected());
    else if (modifiers == Qt::ShiftModifier)
        item_setSelectedTree(item, false);
    else if (modifiers == Qt::ControlModifier)
        item_setSelectedTree(item, true);
    else
        return false;
    return true;
}

void item_setSelectedTree(GvCadItem* item, bool selected)
{
    if (!item)
        return;
    QList<QGraphicsItem*> tree;
    collectTree(item, tree);
    for (QGraphicsItem* i : tree) {
        if (i->type() == GvCadItem::Type)
            i->setSelected(selected);
    }
}

bool pick_atPoint(QGraphicsView* view, QPoint pixel, const QList<int>* types,
                  Qt::KeyboardModifiers modifiers)
{
    if (!view || !view->scene())
        return false;
    // View pixels x-5 .. x+4 (10 wide), mapped to the scene.
    const QRect box(QPoint(pixel.x() - 5, pixel.y() - 5), QPoint(pixel.x() + 4, pixel.y() + 4));
    const QRectF area = view->mapToScene(box).boundingRect();
    const QList<QGraphicsItem*> hits =
        view->scene()->items(area, Qt::IntersectsItemShape, Qt::DescendingOrder, view->transform());
    if (hits.isEmpty())
        return false;
    return pick_item(hits.first(), types, modifiers);
}

void pick_inRect(QGraphicsView* view, QPointF first, QPointF second, const QList<int>* types,
                 Qt::KeyboardModifiers modifiers)
{
    if (!view || !view->scene())
        return;
    const QRectF rect = QRectF(first, second).normalized();
    const Qt::ItemSelectionMode mode =
        first.x() < second.x() ? Qt::ContainsItemShape : Qt::IntersectsItemShape;
    const QList<QGraphicsItem*> found =
        view->scene()->items(rect, mode, Qt::AscendingOrder, view->transform());

    // Act once on each drawing item found, itself or through any of its
    // children, and leave a drawing item to its found ancestor: two labels
    // of one item, or an item and its child, would otherwise toggle twice.
    QList<GvCadItem*> owners;
    QSet<GvCadItem*> seen;
    for (QGraphicsItem* i : found) {
        GvCadItem* owner = drawingItemOf(i);
        if (owner && !seen.contains(owner)) {
            seen.insert(owner);
            owners.append(owner);
        }
    }
    for (GvCadItem* owner : owners) {
        bool underFound = false;
        for (QGraphicsItem* p = owner->parentItem(); p && !underFound; p = p->parentItem())
            underFound = p->type() == GvCadItem::Type && seen.contains(static_cast<GvCadItem*>(p));
        if (!underFound)
            pick_item(owner, types, modifiers);
    }
    view->viewport()->update();
}

void pickEdge_extend(GVCAD::StructEdgePick* pick)
{
    EdgeEnd end;
    if (!edgeEnd(pick, end))
        return;
    const QPointF fixed = end.work.p1();
    const double length = end.work.length();
    QLineF longLine = end.work;
    longLine.setLength(extendLength);

    bool found = false;
    double best = std::numeric_limits<double>::max();
    QPointF crossing;
    for (GvCadItem* boundary : std::as_const(pick->boundaries)) {
        const QList<QLineF>* edges = boundary ? boundary->GetEdges() : nullptr;
        if (!edges)
            continue;
        for (const QLineF& e : *edges) {
            if (e == end.clicked)
                continue;
            QPointF x;
            if (e.intersects(longLine, &x) != QLineF::BoundedIntersection)
                continue;
            const double d = QLineF(fixed, x).length();
            if (d > length + beyondEnd && d < best) {
                best = d;
                crossing = x;
                found = true;
            }
        }
    }
    if (found)
        moveEnd(pick->item, end, crossing);
}

void pickEdge_trim(GVCAD::StructEdgePick* pick)
{
    EdgeEnd end;
    if (!edgeEnd(pick, end))
        return;
    const QPointF fixed = end.work.p1();
    const QPointF direction = end.work.p2() - fixed;
    const double length = end.work.length();

    bool found = false;
    double best = -1.0;
    QPointF crossing;
    for (GvCadItem* boundary : std::as_const(pick->boundaries)) {
        const QList<QLineF>* edges = boundary ? boundary->GetEdges() : nullptr;
        if (!edges)
            continue;
        for (const QLineF& e : *edges) {
            if (e == end.clicked)
                continue;
            QPointF x;
            const QLineF::IntersectionType t = e.intersects(end.work, &x);
            if (t == QLineF::NoIntersection)   // parallel
                continue;
            const bool nearBoundaryEnd = QLineF(x, e.p1()).length() <= boundaryEndReach
                                         || QLineF(x, e.p2()).length() <= boundaryEndReach;
            if (t != QLineF::BoundedIntersection && !nearBoundaryEnd)
                continue;
            const double d = QLineF(fixed, x).length();
            if (d >= fixedEndReach && dot(x - fixed, direction) >= 0.0
                && d <= length - beyondEnd && d > best) {
                best = d;
                crossing = x;
                found = true;
            }
        }
    }
    if (found)
        moveEnd(pick->item, end, crossing);
}
