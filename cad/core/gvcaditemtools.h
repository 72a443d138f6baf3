#pragma once
// Helpers used with items everywhere: the heading of an item's text dump
// and the update-or-append of one property-sheet entry.
#include "gvcad2d_export.h"

#include "propertydata.h"

#include <QString>
#include <QVariant>

class GvCadItem;

class GVCAD2D_EXPORT GvCadItemTools
{
public:
    GvCadItemTools() = default;

    // "**cad_" and the class's name part for ids 0 to 33 and 50 to 58
    // ("**cad_Line" for 1); empty for every other id.
    static QString type2name(int type);

    // Sets the value of the sheet entry named `name` (white space around it
    // ignored) without a change signal; when there is none, appends an
    // editable, visible entry of that name, value and type at the end of
    // the sheet.
    static void AddProperty(GvCadItem* item, QString name, QVariant value,
                            PropertyData::PropertyType type);
};
