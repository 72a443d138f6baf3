/*
 * Registers type 72, which is the base elevation mark with its own caption and word.
 */
#include "gvcaditem72_level_gatewalltop.h"

#include "gvcaditemregistry.h"

GV_REGISTER_CAD_ITEM(72, new GvCadItem72_Level_gateWallTop());

GvCadItem72_Level_gateWallTop::GvCadItem72_Level_gateWallTop()
{
    itemType = 72;
    setItemName(QString::fromUtf8("闸墩顶部高程"));
    levelText = QString::fromUtf8("闸墩顶");
}
