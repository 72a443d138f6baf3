#include "gvcaditem7_dimy.h"

#include "gvcaditemregistry.h"

GV_REGISTER_CAD_ITEM(7, new GvCadItem7_DimY(nullptr));

GvCadItem7_DimY::GvCadItem7_DimY(QGraphicsView* v)
    : GvCadItem6_DimX(v)
{
    itemType = 7;
    dimMode = 2;
    wmfTextShift = 1;
    // The sheet made for mode 1 stays; only its name follows the item.
    setItemName(QString::fromUtf8("垂直尺寸"));
}

GvCadItem7_DimY::~GvCadItem7_DimY() = default;
