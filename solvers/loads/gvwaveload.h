#pragma once
// The wind-wave pressure on the vertical face of a structure: the wave
// elements from the wind (mean height and period of the wind-wave
// relation, height of a cumulative frequency, mean length, critical depth,
// rise of the wave centre line) and the pressure diagram of a standing
// wave in deep or shallow water or of a breaking wave. Lengths in m,
// pressures in kPa for a unit weight in kN/m³; g = 9.8 m/s².
#include "gvbcload_export.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>

class GVBCLOAD_EXPORT GvWaveLoad
{
public:
    // Mean wave height hm and period Tm from the mean depth Hm of the
    // fetch, the fetch length D (m) and the wind speed v (m/s).
    static void wave_hm_Tm(double Hm, double D, double v, double& hm, double& Tm);
    // Mean wave length, L = g T² / 2π tanh(2π H / L), solved between 0 and
    // 1998 m; 0 when it has no solution there.
    static double wave_Lm(double H, double T);
    // Whether the table of hp / hm has a row for the cumulative frequency
    // p (%): 0.1, 1, 2, 5, 10, 13, 20 and 50.
    static bool hasFrequency(double p);
    // hp / hm at hm / H for the frequency p, hm / H above 0.5 taking the
    // value at 0.5; 0 for a frequency without a row.
    static double table_hp1hm(double hmH, double p);
    // The bed-slope factor of a breaking wave for the slope i (a fraction,
    // not percent): 1 on a level bed, 1.89 from 0.1 up.
    static double wave_Ki(double i);
    static double wave_hp(double H, double hm, double p);
    // Critical depth L / 4π ln((L + 2π h) / (L - 2π h)); 0 when the ratio is
    // below 1 or L is 0.
    static double wave_Hk(double L, double h);
    // Rise of the wave centre line over the still water, π h² / L / tanh(2π H / L).
    static double wave_hz(double L, double h, double H);

    // What the item gives.
    struct Input {
        QPointF first, second;   // the drawn face, model coordinates (y up)
        double level = 0;        // still water (m)
        double gamma = 10;       // unit weight of the liquid (kN/m³)
        double fetch = 10000;    // D (m)
        double fetchDepth = 10;  // Hm (m)
        double wind = 20;        // v (m/s)
        double frequency = 5;    // p (%)
        double slope = 0;        // bed slope i (a fraction)
    };
    enum class Status {
        Ok,
        Shallow,        // depth at the face below 0.1 m: no diagram
        NoFrequency,    // p has no row in the table
        NoWaveLength,   // no wave length below 1998 m, or elements not finite
        BadInput,       // wind, fetch or fetch depth not above 0, or a number that is none
    };
    enum class Kind { None, DeepStanding, ShallowStanding, Breaking };
    struct Diagram {
        Status status = Status::Ok;
        Kind kind = Kind::None;
        // H, hm, hp, hz, Lm, Tm, Hk; set from H on as far as computed.
        double H = 0, hm = 0, hp = 0, hz = 0, Lm = 0, Tm = 0, Hk = 0;
        double crest = 0;           // still water + hp + hz
        QList<QLineF> segments;     // model coordinates, in drawing order
        QList<double> startValues;  // kPa, without the partial factor
        QList<double> endValues;
    };
    // The wave elements and the pressure diagram on the face. A breaking
    // wave's diagram ends at the bed where half the rise reaches below it.
    static Diagram diagram(const Input& in);
    // A line that says why a diagram has no pressure; empty for Ok.
    static QString statusText(const Diagram& d);
};
