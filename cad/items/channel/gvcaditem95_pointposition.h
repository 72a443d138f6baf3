#pragma once
// A named position of a river-network drawing (an output point): a flag
// with the name beside a square at the point.
#include "gvcaditem90_pointh.h"

class GVCAD2D_EXPORT GvCadItem95_PointPosition : public GvCadItem90_PointH
{
    Q_OBJECT
public:
    // A non-empty value becomes the name.
    explicit GvCadItem95_PointPosition(QString value = QString());

    void make() override;
    void makeProperty() override;
};
