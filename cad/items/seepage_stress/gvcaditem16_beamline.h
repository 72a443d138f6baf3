#pragma once
// A polyline meshed as beam elements of a material.
#include "gvcad2d_export.h"
#include "gvcaditem4_pline.h"

class GVCAD2D_EXPORT GvCadItem16_BeamLine : public GvCadItem4_PLine
{
    Q_OBJECT
public:
    explicit GvCadItem16_BeamLine(QGraphicsView* view = nullptr);
    void makeProperty() override;
};
