#pragma once
// The top level of a sluice's hoist frame: an elevation mark whose word is always "排架顶".
#include "gvcad2d_export.h"
#include "gvcaditem13_level.h"

class GVCAD2D_EXPORT GvCadItem73_Level_gateTop : public GvCadItem13_Level
{
    Q_OBJECT
public:
    GvCadItem73_Level_gateTop();
};
