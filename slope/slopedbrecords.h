#pragma once
// Plain records of the slope model: piles, reinforcement, weak layer,
// search ranges and the water bars of a slice column.
#include <QPointF>
#include <QVector>

// Anti-slide pile.
struct slopePole
{
    QVector<QPointF> points;
    double area = 0;            // section area, m2
    double spacing = 0;         // spacing along the slope axis, m, > 0
    double shearStrength = 0;   // KPa
};

// Reinforcement layer group.
struct slopeRebar
{
    QVector<QPointF> points;
    double strength = 0;        // per layer, KN/m
    int layers = 0;
    bool normal = false;        // acts normal to the slip surface
    bool tangential = false;    // acts along it
};

// Weak interlayer.
struct slopeSoftlayer
{
    QVector<QPointF> points;
};

// Abscissa range of a search or no-search range item, xMin <= xMax.
struct slopeSearchRange
{
    double xMin = 0;
    double xMax = 0;
};

// One water bar of a slice column, from `bottom` up to `top`.
struct seepbar
{
    double top = 0;
    double bottom = 0;
    double height = 0;
    bool inZone = false;           // middle inside the saturated zone; true for rain bars
    bool belowOutWater = false;    // middle below the outside water level
    bool belowWaterLine = false;   // middle below the phreatic line
    int aboveWaterLine = 0;        // 1: in the saturated zone, middle at or above the line
    double value = 0;              // pore-water factor; seepage-force coefficient of a rain bar
    int state[3] = {1, 1, 1};      // unit-weight index of the three weight sums
};
