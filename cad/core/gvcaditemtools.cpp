#include "gvcaditemtools.h"

#include "gvcaditem.h"
#include "gvcaditems.h"

QString GvCadItemTools::type2name(int type)
{
    if ((type >= 0 && type <= 33) || (type >= 50 && type <= 58))
        return QStringLiteral("**cad_") + GvCadItems::typeName(type);
    return QString();
}

void GvCadItemTools::AddProperty(GvCadItem* item, QString name, QVariant value,
                                 PropertyData::PropertyType type)
{
    if (!item || !item->GetProperty())
        return;
    PropertyData* sheet = item->GetProperty();
    const QString key = name.trimmed();
    if (sheet->hasPropertyName(key)) {
        // Set the entry that was found: a name with white space around it
        // would otherwise miss it and the value would be lost.
        sheet->setPropertyValue_noSignal(key, value);
        return;
    }
    sheet->addProperty(name, value, type, true, true, QString(), true);
}
