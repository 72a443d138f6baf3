#pragma once
// One vertical slice of a trial slip surface and its soil layers. A slice
// keeps its layers, element data and loads inline, so the slices of one
// surface are one allocation.
#include "gvslopestability_export.h"

#include <QString>
#include <QStringList>

// One soil layer of a slice column.
struct slopeSliceLayer
{
    int zoneId = -1;
    double bottomY = 0;
    double topY = 0;
    double thickness = 0;     // topY - bottomY
};

struct GVSLOPESTABILITY_EXPORT slopeSlice
{
    static constexpr int maxLayers = 200;

    double armR = 0;          // moment arm: radius, or distance from the centre to the base middle
    double width = 0;         // b
    double baseLength = 0;    // l
    double sinA = 0;          // base dip, positive where it falls in the sliding direction
    double cosA = 0;
    double secA = 0;
    double tanA = 0;
    double normalAngleDeg = 0;   // base normal into the ground, degrees
    double tangentX = 0;
    double tangentY = 0;
    double normalX = 0;
    double normalY = 0;
    double midX = 0;
    double midY = 0;
    double leftX = 0;
    double leftY = 0;
    double rightX = 0;
    double rightY = 0;
    double topY = 0;          // ground above the base middle
    double topLeftY = 0;
    double topRightY = 0;
    double height = 0;        // topY - midY
    bool baseNonlinear = false;
    int layerCount = 0;
    int baseZoneId = -1;
    double baseLayerThickness = 0;

    // Slice element: corners bottom-left, bottom-right, top-right, top-left,
    // then the middles of the bottom, right, top and left edges.
    double elementNodes[8][2] = {};
    int nodeNumbers[8] = {};
    int springNumbers[4] = {};

    // Loads, piles and reinforcement.
    double loadNodal[8][2] = {};
    double loadH = 0;
    double loadV = 0;
    double loadBaseMoment = 0;
    double loadMoment = 0;
    double extraResisting = 0;
    double extraNormal = 0;
    double extraResisting2 = 0;
    double rebarAngleSum = 0;
    int rebarCount = 0;

    QString layerText;        // "material:h=thickness;" per layer

    // Last, so that the fields every method reads of a slice lie together.
    slopeSliceLayer layers[maxLayers];   // bottom first

    // The 20 cells of the slice geometry table, aligned to width 11.
    QStringList tableRow() const;
};
