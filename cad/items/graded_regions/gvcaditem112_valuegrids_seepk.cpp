/*
 * Sets up the graded region as type 112, logarithmic with the small positive default 0.00001,
 * before makeProperty() builds its sheet.
 */
#include "gvcaditem112_valuegrids_seepk.h"

#include "gvcaditemregistry.h"

GV_REGISTER_CAD_ITEM(112, new GvCadItem112_ValueGrids_SeepK(nullptr));

GvCadItem112_ValueGrids_SeepK::GvCadItem112_ValueGrids_SeepK(QGraphicsView* view)
    : GvCadItem110_ValueGrids(view)
{
    itemType = 112;
    setItemName(QStringLiteral("渐变区域(渗透系数)"));
    color = QColor(255, 255, 127);
    defaultValue = 0.00001;
    logarithmic = true;
    makeProperty();
}
