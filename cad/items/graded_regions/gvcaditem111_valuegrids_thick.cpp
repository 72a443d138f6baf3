/*
 * Sets up the graded region as type 111, gray and not logarithmic, with default 1, before
 * makeProperty() builds its sheet.
 */
#include "gvcaditem111_valuegrids_thick.h"

#include "gvcaditemregistry.h"

GV_REGISTER_CAD_ITEM(111, new GvCadItem111_ValueGrids_Thick(nullptr));

GvCadItem111_ValueGrids_Thick::GvCadItem111_ValueGrids_Thick(QGraphicsView* view)
    : GvCadItem110_ValueGrids(view)
{
    itemType = 111;
    setItemName(QStringLiteral("渐变区域(模型厚度)"));
    color = Qt::gray;
    defaultValue = 1.0;
    logarithmic = false;
    makeProperty();
}
