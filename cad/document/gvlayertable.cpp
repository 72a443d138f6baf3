/*
 * Keeps layer names and their flags in two parallel lists matched by index, so a change to one
 * must keep the other the same length. The table goes out to a property sheet for editing, and
 * reading the sheet back rebuilds both lists from nothing.
 */
#include "gvlayertable.h"

#include "propertydata.h"

GvLayerTable::GvLayerTable()
    : layerNames({QStringLiteral("0"), QStringLiteral("网格"), QStringLiteral("分区"),
                  QStringLiteral("线条"), QStringLiteral("渗流"), QStringLiteral("稳定"),
                  QStringLiteral("位移应力"), QStringLiteral("挡土墙")}),
      layerFlags(8, 1)
{
}

bool GvLayerTable::isVisible(const QString& name) const
{
    const qsizetype i = layerNames.indexOf(name);
    return i < 0 || layerFlags.at(i) == 1;
}

void GvLayerTable::set(const QString& name, int flag)
{
    const qsizetype i = layerNames.indexOf(name);
    if (i >= 0)
        layerFlags[i] = flag;
}

void GvLayerTable::addOrSet(const QString& name, int flag)
{
    const qsizetype i = layerNames.indexOf(name);
    if (i >= 0) {
        layerFlags[i] = flag;
        return;
    }
    layerNames.append(name);
    layerFlags.append(flag);
}

void GvLayerTable::toPropertySheet(PropertyData& sheet) const
{
    sheet.clear();
    sheet.setTableName(QStringLiteral("各层显示控制"));
    sheet.addGroup(QStringLiteral("层名"));
    for (qsizetype i = 0; i < layerNames.size(); ++i)
        sheet.addProperty(layerNames.at(i), layerFlags.at(i), PropertyData::OnOffProperty, true,
                          true, QString(), true);
}

void GvLayerTable::fromPropertySheet(const PropertyData* sheet)
{
    layerNames.clear();
    layerFlags.clear();
    // The lists are already empty here, so a null sheet leaves a table for which isVisible()
    // answers true to every name.
    if (!sheet)
        return;
    for (int i = 0; i < sheet->count(); ++i) {
        if (sheet->isGroupName(i))
            continue;
        // A name the sheet repeats keeps its first position and takes the last flag.
        addOrSet(sheet->GetName(i), sheet->GetValuebyIndex(i).toInt());
    }
}

void GvLayerTable::toVariantList(QList<QVariant>& list) const
{
    list.clear();
    for (const QString& name : layerNames)
        list.append(name);
    // Layers A and B with flags 1 and 0 give A, B, 1, 0.
    for (int flag : layerFlags)
        list.append(flag);
}
