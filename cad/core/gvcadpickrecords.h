#pragma once
// The records of the two pick commands: the item pick that the base view
// runs and completes, and the edge pick whose clicked edge the extend and
// trim functions read.
#include "gvcad2d_export.h"
#include "propertydata.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QVariant>

class GvCadItem;

namespace GVCAD {

// The running item pick. The editor fills it when it starts a pick; the
// base view reads countLimit, types and keepSelection and writes picked.
struct GVCAD2D_EXPORT StructItemPick
{
    int id = 0;                   // what the completion does with the items
    QString text;                 // text argument for the document
    int value = 0;                // integer arguments for the document
    int value2 = 0;
    // The pick completes by itself once this many items are selected;
    // 99999 and 100000000 mean: on the right click only.
    int countLimit = 99999;
    QList<int> types;             // pickable type ids; empty admits every type
    bool keepSelection = false;   // the picked items stay selected
    QList<GvCadItem*> picked;     // filled at completion; not owned
    GvCadItem* source = nullptr;  // the format painter's source; not owned
    PropertyItem property;        // the property to add
    QList<PropertyItem> properties;
    QVariant spare;
};

// The running edge pick and its last clicked edge.
struct GVCAD2D_EXPORT StructEdgePick
{
    int command = 0;              // 1 break, 2 insert node, 3 extend, 4 trim
    GvCadItem* item = nullptr;    // the item whose edge was clicked; not owned
    int edge = -1;                // index in item->GetEdges()
    QPoint screenPoint;           // snapped click, viewport pixels
    QPointF point;                // snapped click, scene
    QList<int> types;             // type ids whose edges can be picked
    QList<GvCadItem*> boundaries; // boundary items of extend and trim; not owned
};

} // namespace GVCAD
