#pragma once
// The layers of one view and whether each is shown. Items carry a layer
// name (their property "层名"); a name the table does not hold is shown.
// The table lives with the view and is not stored in the model file.
#include "gvcad2d_export.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class PropertyData;

class GVCAD2D_EXPORT GvLayerTable
{
public:
    // The eight default layers, all shown.
    GvLayerTable();

    // True for a name not in the table; otherwise whether its flag is 1.
    bool isVisible(const QString& name) const;
    // A name not in the table is ignored.
    void set(const QString& name, int flag);
    void addOrSet(const QString& name, int flag);

    // The sheet the layer dialog edits: "各层显示控制", the group header
    // "层名", then one on/off entry per layer in table order.
    void toPropertySheet(PropertyData& sheet) const;
    // Replaces the table by the sheet's entries other than group headers,
    // in sheet order; a value that is no number counts as 0.
    void fromPropertySheet(const PropertyData* sheet);
    // Every name, then every flag, in table order: the choices of an item's
    // "层名" property.
    void toVariantList(QList<QVariant>& list) const;

    const QStringList& names() const { return layerNames; }
    const QList<int>& flags() const { return layerFlags; }

private:
    QStringList layerNames;
    QList<int> layerFlags;   // 1 shown, any other value hidden
};
