#pragma once
// A marked point naming the boundary-condition curve of a network node.
#include "gvcaditem90_pointh.h"

class GVCAD2D_EXPORT GvCadItem92_PointBc : public GvCadItem90_PointH
{
    Q_OBJECT
public:
    explicit GvCadItem92_PointBc(QString value = QString());
};
