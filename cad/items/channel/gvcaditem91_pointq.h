#pragma once
// A marked point carrying a discharge for the water network.
#include "gvcaditem90_pointh.h"

class GVCAD2D_EXPORT GvCadItem91_PointQ : public GvCadItem90_PointH
{
    Q_OBJECT
public:
    explicit GvCadItem91_PointQ(QString value = QString());
};
