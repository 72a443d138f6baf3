#pragma once
// The flat record of one soil's slope-stability parameters: unit weights,
// two options and the strength above and under the water table. The slope
// analysis keeps one copy per zone. Every field starts at zero (the colour
// invalid, the name empty) so a record never carries stray values.
#include <QColor>
#include <QString>

// One set of strength values. Cohesions in KPa, angles in degrees.
struct strength
{
    double cTotal = 0;           // total stress
    double fiTotal = 0;
    double cEffective = 0;       // effective stress
    double fiEffective = 0;
    double cCu = 0;              // consolidated undrained
    double fiCu = 0;
    double fi0 = 0;              // nonlinear strength: phi0 and its decrement
    double dFi = 0;
    double poreCoefBuild = 0;    // pore-pressure coefficients, construction
    double poreCoefDrawdown = 0; // and drawdown
};

struct slopeMat
{
    qint32 tag = 0;              // free for the slope analysis; copies carry it
    QColor color;
    QString name;
    double gama = 0;             // unit weight, KN/m3
    double gamaF = 0;            // buoyant unit weight, KN/m3
    bool isNewFill = false;      // a newly placed fill layer
    bool nonlinear = false;      // use the nonlinear strength fi0, dFi
    strength inWater;            // below the water table
    strength upWater;            // above the water table
    double dcdz = 0;             // cohesion increase per metre of depth, KPa/m
    double dfidz = 0;            // friction-angle increase per metre of depth, degrees/m
};
