#pragma once
// Picking: mouse input of a view turned into selections of whole drawing
// items, and the two edge edits of the edge pick (extend a line end to the
// next boundary, trim it back to the last one).
//
// Selection always acts on drawing items (graphics type GvCadItem::Type):
// a hit on a label or any other child acts on the drawing item it belongs
// to, and a drawing item is selected together with its descendants.
//
// Modifiers: only none (toggle), Shift alone (deselect) and Control alone
// (select) act. A type filter, when given and not empty, admits only the
// drawing items whose type id it holds.
#include "gvcad2d_export.h"
#include "gvcadpickrecords.h"

#include <QList>
#include <QPoint>
#include <QPointF>

class QGraphicsItem;
class QGraphicsView;
class GvCadItem;

// Selects or deselects the drawing item the graphics item belongs to (its
// nearest drawing-item ancestor, itself included). False when there is
// none, the filter refuses it or the modifiers are none of the three.
GVCAD2D_EXPORT bool pick_item(QGraphicsItem* item, const QList<int>* types,
                              Qt::KeyboardModifiers modifiers);

// Sets the selection of the item and of every drawing item among its
// descendants (depth first, in child order).
GVCAD2D_EXPORT void item_setSelectedTree(GvCadItem* item, bool selected);

// Click selection: the topmost item whose shape meets the 10 x 10 pixel box
// around the click (view pixels). True when an item was acted on.
GVCAD2D_EXPORT bool pick_atPoint(QGraphicsView* view, QPoint pixel, const QList<int>* types,
                                 Qt::KeyboardModifiers modifiers);

// Rubber-band selection between two scene corners in the order clicked:
// with the first corner left of the second, the items lying wholly inside
// (window); otherwise the items the rectangle touches (crossing). Each
// drawing item found is acted on once.
GVCAD2D_EXPORT void pick_inRect(QGraphicsView* view, QPointF first, QPointF second,
                                const QList<int>* types, Qt::KeyboardModifiers modifiers);

// Moves the clicked end of a line or polyline to the nearest boundary
// crossing beyond it / back to the boundary crossing nearest to it on the
// line. A change opens its own undo step; no crossing changes nothing.
GVCAD2D_EXPORT void pickEdge_extend(GVCAD::StructEdgePick* pick);
GVCAD2D_EXPORT void pickEdge_trim(GVCAD::StructEdgePick* pick);
