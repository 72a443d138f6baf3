#pragma once
// The sliding base of a structure: one hatched segment, always running
// left to right, with its slope ratio, length and angle in the sheet and
// the structure's width across the section ("宽度(m)"), which the
// stability check multiplies into areas.
#include "gvcad2d_export.h"
#include "gvcaditem1_line.h"

#include <QHash>
#include <QVariant>

class GVCAD2D_EXPORT GvCadItem48_BaseLine : public GvCadItem1_Line
{
    Q_OBJECT
public:
    GvCadItem48_BaseLine();

    void make() override;
    // A width that is not above 0, or no number, is refused and the one
    // before kept.
    void propertyChanged(QString name) override;
    void makeProperty() override;

private:
    QHash<QString, QVariant> acceptedValues;   // the width as last accepted
};
