/*
 * Turns the text group into one of numbers by overriding shownText(), which the inherited make()
 * calls for each label.
 */
#include "gvcaditem35_numgroup.h"

#include "gvcaditemregistry.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(35, new GvCadItem35_NumGroup(text));

namespace {

const QString kPrecision = QString::fromUtf8("数值精度");

} // namespace

GvCadItem35_NumGroup::GvCadItem35_NumGroup(QString name) : GvCadItem34_TextGroup(name)
{
    itemType = 35;
    setItemName(QString::fromUtf8("数字组"));
    minNodes = 1;
    maxNodes = 1000000;
    props->addProperty(kPrecision, 3, PropertyData::IntProperty, true, true, QString(), true);
}

QString GvCadItem35_NumGroup::shownText(const QString& stored) const
{
    // With 3 digits, "1234.5" shows as 1.23e+03 and "0.012345" as 0.0123.
    const int precision = props->GetValue(kPrecision, 0).toInt();
    return QString::number(stored.toDouble(), 'g', precision);
}
