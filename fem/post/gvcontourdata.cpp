/*
 * Empties all three lists together, so no level index outlives its level or polyline.
 */
#include "gvcontourdata.h"

void GvContourData::clear()
{
    levels.clear();
    levelIndex.clear();
    lines.clear();
}
