#pragma once
// Earth pressure on the back of a retaining structure: the coefficients of
// Coulomb (with a seismic angle), of Rankine for a sloping fill and of the
// passive state; the vertical stress under a fill with a water table; the
// fill surface above a face; and the pressures of soil, water and the
// seismic increment along a face polyline as segment loads. The drawn
// earth-pressure items and the structure stability check share it.
//
// Angles are degrees, turned into radians with pi = 3.1415926 as the loads
// have always been computed; unit weights kN/m3, pressures kPa, elevations
// m. Face polylines are scene coordinates (x right, y down: an elevation is
// -y); the loads come out in model coordinates (y up).
#include "gvbcload_export.h"
#include "loadonsegs.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>

class GVBCLOAD_EXPORT GvEarthPressure
{
public:
    // How the pressure on a face segment is found.
    enum class Method {
        Coulomb,    // active, Coulomb coefficient, inclined by the wall friction
        Combined,   // Coulomb, but soil resting on an upward face weighs on it
        Rankine,    // active, Rankine coefficient, parallel to the fill surface
        Passive,    // passive, tan²(45 + φ/2), parallel to the fill surface
    };

    // What the sheet of a face item gives.
    struct Settings {
        Method method = Method::Coulomb;
        double gamma = 21;      // unit weight of the fill above the water
        double gammaSub = 12;   // its buoyant unit weight below the water
        double phi = 30;        // friction angle of the fill
        double delta = 10;      // wall friction angle (0 for Rankine and passive)
        double beta = 0;        // slope of the fill surface
        double q = 0;           // uniform surcharge on the fill surface (kPa)
        double Hw = 0;          // water level (elevation)
        double kaCap = 1;       // upper limit of coefficient × cos α
        double factor = 1;      // partial factor, applied to every value
        double width = 1;       // acting width (m)
        int loadStep = 0;
        QString name;
    };

    // The loads of one face.
    struct Loads {
        LoadOnSegs water;     // type 8 "水压力", static
        LoadOnSegs earth;     // type 11 "土压力", static
        LoadOnSegs dynamic;   // type 14 "动土压力", dynamic
        QList<double> ka;     // the coefficient of each loaded segment
        double fillTop = 0;   // the highest node elevation
        // False when a coefficient is no number (a fill surface steeper
        // than the friction angle allows): the earth and dynamic loads are
        // then empty. The second flag is that of the seismic coefficient.
        bool solvable = true;
        bool dynamicSolvable = true;
    };

    // --- coefficients ---
    static double abcos(double degrees);
    static double absin(double degrees);
    static double abtan(double degrees);
    // Coulomb's active coefficient for a wall leaning by α from the vertical
    // (positive when the fill rests on it), wall friction δ, a fill surface
    // rising at β and the seismic angle θ. 0 when φ - α - θ ≥ 90; no number
    // when the fill is steeper than φ - θ.
    static double Kulun_Ka(double phi, double delta, double alpha, double beta, double theta);
    // Rankine's active coefficient for a fill surface rising at β; no number
    // when β > φ - θ.
    static double Rankine_Ka(double phi, double beta, double theta);
    // The passive coefficient tan²(45 + φ/2).
    static double passive_Kp(double phi);
    // The coefficient of a method (the combined method takes Coulomb's).
    static double coefficient(Method method, double phi, double delta, double alpha, double beta,
                              double theta);
    // The seismic angle atan(0.25 a / (1 - 0.667 a)) of the horizontal
    // seismic coefficient a (in g), in degrees.
    static double seismicAngle(double a);
    // The friction angle equivalent to φ and cohesion c at height H.
    static double FiC2Fi(double phi, double c, double gamma, double H);

    // --- fill ---
    // Vertical stress at elevation z under a fill surface at `top` with the
    // water at Hw: γ above the water, γ' below it.
    static double sigma_y(double gamma, double gammaSub, double top, double Hw, double z);
    // The fill surface drawn from the highest node (the first one on a tie),
    // a third of the face height long, away from the face and rising at β.
    static QLineF topLine(const QList<QPointF>& nodes, double beta);
    // The fill surface elevations above the two ends of one face segment.
    static void top1top2(const QList<QPointF>& nodes, QLineF segment, double beta, double alpha,
                         double& top1, double& top2);
    // The height of the soil column over the model point p: up to the
    // nearest part of the face above it, or up to the highest node.
    static double z_h(const QList<QPointF>& nodes, double beta, QPointF p);
    // The angle of the face segment from the vertical, positive where the
    // fill rests on it; ±90 for a level segment (90 when it runs toward -x).
    static double faceAngle(QPointF p1, QPointF p2);

    // --- loads ---
    // The water, earth and (for a ≠ 0) dynamic loads along the face for the
    // horizontal seismic coefficient a (in g), by the method of `settings`.
    static void makeLoads(const QList<QPointF>& nodes, double a, const Settings& settings,
                          Loads& out);

private:
    // top1top2 with the highest node elevation and the fill surface (null
    // for a level fill) given.
    static void fillTops(double top, QLineF surface, QLineF segment, double alpha, double& top1, double& top2);
    static void startLoads(const QList<QPointF>& nodes, const Settings& s, Loads& out,
                           QList<QPointF>& face);
    static void coulombLoads(const QList<QPointF>& face, double a, const Settings& s, Loads& out);
    static void combinedLoads(QList<QPointF>& face, const Settings& s, Loads& out);
};
