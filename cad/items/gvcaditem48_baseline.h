#pragma once
// The sliding base of a structure: one hatched segment, always running
// left to right, with its slope ratio, length and angle in the sheet and
// the structure's width across the section ("宽度(m)"), which the
// stability check multiplies into areas.
#include "gvcad2d_export.h"
#include "gvcaditem1_line.h"

class GVCAD2D_EXPORT GvCadItem48_BaseLine : public GvCadItem1_Line
{
    Q_OBJECT
public:
    GvCadItem48_BaseLine();

    void make() override;
    void makeProperty() override;
};
