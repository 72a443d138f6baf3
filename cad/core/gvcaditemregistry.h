#pragma once
// The table from item type id to the function that makes an item of that
// class. Item classes register themselves when the library loads; cloning,
// line breaking and the item-tree reader make items through it.
#include "gvcad2d_export.h"

#include <QList>
#include <QString>

#include <functional>

class GvCadItem;

class GVCAD2D_EXPORT GvCadItemRegistry
{
public:
    // Makes a new item with its class's defaults, in no scene, without an
    // undo journal, owned by the caller. `text` goes to the classes whose
    // constructor takes one.
    using Creator = std::function<GvCadItem*(const QString& text)>;

    // Sets the creator of a type id and returns the one it replaces (empty
    // when there was none). An empty creator removes the type.
    static Creator registerType(int type, Creator creator);
    static bool isRegistered(int type);
    // A new item of the type, or null when the type has no creator.
    static GvCadItem* create(int type, const QString& text = QString());
    // The registered type ids, ascending.
    static QList<int> types();

    // The heading of an item's text dump; the same as
    // GvCadItemTools::type2name.
    static QString type2name(int type);
};

// Registers a class at library load: GV_REGISTER_CAD_ITEM(1, new GvCadItem1_Line())
// The expression may use `text` (const QString&).
#define GV_REGISTER_CAD_ITEM(typeId, expr)                                                    \
    static const bool gvCadItemRegistered_##typeId = [] {                                    \
        GvCadItemRegistry::registerType(typeId, [](const QString& text) -> GvCadItem* {       \
            Q_UNUSED(text);                                                                   \
            return expr;                                                                      \
        });                                                                                   \
        return true;                                                                          \
    }()
