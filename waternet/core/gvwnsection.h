#pragma once
// A river cross-section of the water network: its ground lines with one
// Manning roughness each, and the hydraulic tables against water level that
// the reaches and the flow solver look up. Coordinates are the section's
// own: x across the river, y the elevation, pointing up.
#include "gvwaternetcore_export.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>

// The hydraulics of one water level.
struct GVWATERNETCORE_EXPORT HydroParameter
{
    double A = 0;     // flow area (m2)
    double K0 = 0;    // conveyance summed over the wet zones (m3/s)
    double B = 0;     // surface width (m)
    double K1 = 0;    // conveyance of the whole wet area (m3/s)
    double X = 0;     // wetted perimeter (m)
    double R = 0;     // hydraulic radius A / X (m)
    double n = 0;     // mean roughness of the wet area
    double A3B = 0;   // A^3 / B, the critical-flow measure (m5)
    int error = 0;    // 0 valid, 1 failed
    QString message;
};

class GVWATERNETCORE_EXPORT GvWNSection
{
public:
    QString name;
    QString kind;                         // "O" closed outline, "U" open; set by link
    QList<double> roughness;              // Manning n of each ground line
    QList<QList<QPointF>> lines;          // the ground lines
    QList<QPointF> outline;               // the lines linked into one, x rising when open
    QList<QPointF> tableH2A;              // (level, area)
    QList<QPointF> tableH2B;              // (level, surface width)
    QList<QPointF> tableH2K0;             // (level, zone conveyance), non-decreasing
    QList<QPointF> tableQ2Hk;             // (A^3/B, level)
    QList<QPointF> tableH2X;              // (level, wetted perimeter)
    QList<QPointF> tableH2R;              // (level, hydraulic radius)
    QList<QPointF> tableH2n;              // (level, mean roughness)
    QList<QPointF> tableH2K1;             // (level, whole-area conveyance)
    double top = 0;                       // highest tabulated level
    double bottom = 0;                    // lowest y of all lines
    QVariant drawing;                     // the section editor's drawing, carried only
    double minX = 0, maxX = 0, maxY = 0;  // extent of all lines

    // Minimum water depth (m) of the clamped lookups; the solver sets it
    // again before every run.
    static double minh;

    // Rows of every table.
    static constexpr int tableRows = 201;
    // Smallest height range that is tabulated (m).
    static constexpr double minRange = 0.1;

    // Builds extent, outline, kind, top and the eight tables. False when
    // the lines do not link into one line of at least 3 points, an open
    // outline overhangs, the height range is below minRange, a line has no
    // positive roughness, or a level has no area or no wetted perimeter;
    // the tables must not be used then.
    static bool makeHydroParameterFuctions(GvWNSection* s);

    // The lookups below read the tables at H. Above the last row the
    // section goes on with vertical walls at the ends of that row's water
    // surface: the width stays, the area and the wetted perimeter grow, and
    // so do the conveyances.
    static double H2A(const GvWNSection* s, double H);
    static double H2B(const GvWNSection* s, double H);
    static double H2K0(const GvWNSection* s, double H);
    static double H2K1(const GvWNSection* s, double H);
    static double H2X(const GvWNSection* s, double H);
    static double H2n(const GvWNSection* s, double H);
    // Critical level for discharge Q: where A^3/B = Q^2/g.
    static double Q2Hk(const GvWNSection* s, double Q);
    // H2A, H2K0 and H2B at H with their slopes per metre of level, all
    // from the one interval of the tables that holds H.
    struct LevelHydraulics {
        double A = 0, dA = 0;
        double K = 0, dK = 0;
        double B = 0, dB = 0;
    };
    static LevelHydraulics hydraulicsAt(const GvWNSection* s, double H);
    static double DH2DA(const GvWNSection* s, double H1, double H2);
    static double DH2DB(const GvWNSection* s, double H1, double H2);
    static double DH2DK(const GvWNSection* s, double H1, double H2);

private:
    static void makeMinMax(GvWNSection* s);
    static void link(GvWNSection* s);
    static bool checkLines(GvWNSection* s);
    static QList<QList<QPointF>> makeZone(const GvWNSection* s, double H);
    static HydroParameter makeHydroParameter(const GvWNSection* s, double H);
};
