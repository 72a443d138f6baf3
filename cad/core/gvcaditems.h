#pragma once
// The item factory: the one place that turns an item type id into a new
// item of its class. The classes register their creators in
// GvCadItemRegistry as they are built into the library; the factory knows
// the full set of type ids and their names.
#include "gvcad2d_export.h"

#include <QList>
#include <QString>

class GvCadItem;

class GVCAD2D_EXPORT GvCadItems
{
public:
    GvCadItems() = default;

    // A new, empty item of the class of `type`, in no scene and without an
    // undo journal, owned by the caller. The class's creator passes `text`
    // on as its constructor takes it: as the text (0, 22, 34, 35, 90-92,
    // 94-96, and with no view 19, 30, 53, 531), as a number (18, through
    // QString::toDouble, 0 when it is none) or not at all. Null for an id
    // that is no item type and for one whose class is not built in.
    static GvCadItem* newItem(int type, QString text);

    // Whether `type` is one of the item type ids.
    static bool isItemType(int type);
    // Every item type id, ascending.
    static QList<int> itemTypes();
    // The name part of the class of an item type ("Line" for 1, the class
    // being GvCadItem1_Line); empty for an id that is no item type.
    static QString typeName(int type);
};
