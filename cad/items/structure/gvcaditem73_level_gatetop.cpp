/*
 * Type 73 adds no behaviour to the elevation mark, only its caption and word.
 */
#include "gvcaditem73_level_gatetop.h"

#include "gvcaditemregistry.h"

GV_REGISTER_CAD_ITEM(73, new GvCadItem73_Level_gateTop());

GvCadItem73_Level_gateTop::GvCadItem73_Level_gateTop()
{
    itemType = 73;
    setItemName(QString::fromUtf8("排架顶部高程"));
    levelText = QString::fromUtf8("排架顶");
}
