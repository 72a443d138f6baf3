#include "gvcaditem57_slopebaselevel.h"

#include "gvcaditemregistry.h"

GV_REGISTER_CAD_ITEM(57, new GvCadItem57_SlopeBaseLevel());

GvCadItem57_SlopeBaseLevel::GvCadItem57_SlopeBaseLevel()
{
    // The level mark's sheet stays as it is, "文本" included: it travels in
    // the record, but only the plain mark reads it.
    itemType = 57;
    setItemName(QString::fromUtf8("Slope坝础高程"));
    levelText = QString::fromUtf8("Slope基础高程");
}
