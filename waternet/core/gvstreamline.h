#pragma once
// One river reach of the water network: the plan polyline of its centre
// line with the chainages of its cross-sections, flow structures,
// lateral-inflow and local-loss stretches; divided into one-dimensional
// elements, and interpolating the hydraulics of an element between the two
// cross-sections around it. Chainages are metres along the centre line from
// its first point.
#include "gvwaternetcore_export.h"

#include <QDataStream>
#include <QList>
#include <QPointF>
#include <QString>

class GvWNSection;

// The hydraulics of one element, through which the solver asks the reach
// and the network data base. Levels in m, discharge in m3/s.
struct GVWATERNETCORE_EXPORT eleHydroParameter
{
    int e = 0;                // element number in the network
    int reach = 0;            // reach index in the data base
    double s1 = 0, s2 = 0;    // chainage of the element's nodes
    double d1 = 0, d2 = 0;    // the same from the upstream cross-section
    double dS = 0;            // distance between the two cross-sections
    double z1 = 0, z2 = 0;    // bed level at the nodes
    const GvWNSection* S1 = nullptr;   // cross-sections around the element's middle
    const GvWNSection* S2 = nullptr;
    double H1 = 0, H2 = 0;    // water level at the nodes
    double alpha = 1;         // velocity non-uniformity coefficient
    double eta = 0;           // local loss coefficient share
    double Ap1 = 0, Ap2 = 0;  // flow area at the nodes
    double Kp1 = 0, Kp2 = 0;  // conveyance at the nodes
    double Bp1 = 0, Bp2 = 0;  // surface width at the nodes
    double A = 0, K = 0, B = 0;
    double Q = 0;             // discharge of the element
    double Hk = 0;            // critical level at the middle
    double hv1 = 0, hv2 = 0;  // velocity heads
    double cConv = 0;         // convective term
    double E1 = 0, E2 = 0;    // energy heads
    double Le = 0;            // element length
    double J = 0;             // water-surface slope, at least 1e-10
    double Je = 0;            // energy slope
    QString msg;
};

class GVWATERNETCORE_EXPORT GvStreamLine
{
public:
    double alpha = 1.0;
    QList<double> sectionPos;     // chainage of each cross-section
    QList<int> sectionIds;        // its index in the section list
    QList<double> structPos;      // chainage of each flow structure
    QList<int> structIds;         // its row in the flow-structure table
    QList<double> inflowL1, inflowL2;
    QList<int> inflowCurves;      // inflow per metre of reach against time
    QList<double> lossL1, lossL2;
    QList<double> lossCoef;
    QList<QPointF> centreLine;    // plan polyline, y up
    QList<QPointF> nodePoints;    // plan position of each node
    QList<double> nodePos;        // chainage of each node, rising
    QList<int> nodeIds;           // network number of each node
    QList<int> elementIds;        // network number of each element
    QList<double> nodeZ0;         // bed level of each node
    QString name;
    double length = 0;

    // Places the nodes with a target element length dl (m). A reach with no
    // cross-section, a centre line of no length or a dl that is not positive
    // keeps no nodes.
    void divide(double dl);
    // Fills the element's areas, conveyances, widths, heads and slopes from
    // S1, S2, H1, H2, Q and alpha; S1 and S2 must be set. Returns 0.
    int EleHydroPara(eleHydroParameter& ep, int mode) const;
    // The conveyance and surface width that EleHydroPara gives the
    // element's node `end` (0 or 1) at the level H (Kp1, Bp1 or Kp2, Bp2).
    static void nodeConveyance(const eleHydroParameter& ep, int end, double H, double& K, double& B);
    // Node whose chainage is nearest to L, the first of equal distances;
    // -1 without nodes.
    int IndexOfL_near(double L) const;
    // The bed profile as (chainage, bed level), collinear interior nodes
    // dropped; needs a node.
    QList<QPointF> z0Line() const;

    void stream_save(QDataStream* s) const;
    // All or nothing: false, the reach unchanged, when the record is damaged.
    bool stream_read(QDataStream* s);

private:
    void sortPos();
    void EleHydroPara0(eleHydroParameter& ep) const;
};
