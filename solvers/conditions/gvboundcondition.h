#pragma once
// The boundary conditions of one finite-element stress run in model
// coordinates (y up, m, kPa, kN), independent of any mesh: distributed loads
// on polylines, point loads, fixed lines, elastic-support lines, fixed
// points and undrained lines.
//
// A fixity with load id L holds in every stage from L on; a load acts only
// in the stage equal to its load id, and a negative load id in a load query
// takes every load. At solve time the conditions become mesh terms of one
// stage: fixed nodes and element edges, nodal forces of elements and edges.
#include "gvboundcondition_export.h"

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QVector>

class femdb;

// A distributed load along a polyline.
struct GVBOUNDCONDITION_EXPORT loadq
{
    // Codes kept by callers: never renumber.
    enum Kind { Normal = 0, Liquid = 1, VerticalProjected = 2 };

    int kind = Normal;   // 0, 1: normal to the edge; 2: vertical per horizontal projection
    int loadId = 0;
    QVector<QPointF> points;
    QVector<double> values;   // pressure at each point (kPa)
    double factor = 1;        // multiplies every value

    // The load of a liquid with its surface at `level` and unit weight
    // `unitWeight` on the polyline `nodes`: depth times unit weight, 0 above
    // the surface, the line split where it crosses the surface.
    static loadq liquidPressure(const QVector<QPointF>& nodes, double level, double unitWeight,
                                int loadId, double factor);
};

// A point load.
struct GVBOUNDCONDITION_EXPORT loadf
{
    int loadId = 0;
    bool applied = false;   // given to an element in the current pass
    double fx = 0;
    double fy = 0;
    double x = 0;
    double y = 0;
    double factor = 1;      // multiplies both components
};

struct GVBOUNDCONDITION_EXPORT bc_fixedLine
{
    int loadId = 0;   // the fixity holds from this stage on
    int fixX = 0;
    int fixY = 0;
    double valueX = 0;
    double valueY = 0;
    QList<QPointF> points;
};

struct GVBOUNDCONDITION_EXPORT bc_ElasticBaseLine
{
    int loadId = 0;
    double k = 0;               // normal stiffness (kPa/m)
    bool tangentFixed = false;
    QList<QPointF> points;
};

// Declared for the element form of an elastic support; nothing holds it yet.
struct GVBOUNDCONDITION_EXPORT bc_ElasticBaseNodes
{
    int loadId = 0;
    double k = 0;
    bool tangentFixed = false;
    QVector<int> nodes1;
    QVector<int> nodes2;
};

struct GVBOUNDCONDITION_EXPORT bc_fixNode
{
    int loadId = 0;
    int fixX = 0;
    int fixY = 0;
    int fixRotation = 0;
    double valueX = 0;
    double valueY = 0;
    double valueRotation = 0;
    int nodeIndex = -1;   // the mesh node at the point, set by getBc_fixNodes
    double x = 0;
    double y = 0;
};

// A fixed element edge of one stage.
struct GVBOUNDCONDITION_EXPORT bc_fixEdge
{
    int loadId = 0;
    int fixX = 0;
    int fixY = 0;
    double valueX = 0;
    double valueY = 0;
    int element = 0;
    int node1 = 0;
    int node2 = 0;
};

class GVBOUNDCONDITION_EXPORT GvBoundCondition
{
public:
    // The pressure on one element edge.
    struct P1P2 {
        int loadId = 0;
        int element = 0;
        int node1 = 0;
        int node2 = 0;
        double q1 = 0;   // at the two ends, sign and factor applied
        double q2 = 0;
        int kind = 0;
        int loadIndex = 0;
        double pn1 = 0;  // normal pressure at the ends
        double pn2 = 0;
        double pt1 = 0;  // tangential pressure at the ends
        double pt2 = 0;
    };

    QList<loadq> loadQ;
    QList<loadf> loadF;
    QList<bc_fixedLine> fixedLines;
    QList<bc_ElasticBaseLine> elasticBases;
    QList<bc_fixNode> fixNodes;
    QList<QVector<QPointF>> undrainLines;

    void addloadQ(const loadq& q) { loadQ.append(q); }
    void addloadF(const loadf& f) { loadF.append(f); }
    void addBC_Fix(const bc_fixedLine& l) { fixedLines.append(l); }
    void addBC_ElasBase(const bc_ElasticBaseLine& l) { elasticBases.append(l); }
    void addBC_FixNode(const bc_fixNode& n) { fixNodes.append(n); }
    void addBC_Undrain(const QVector<QPointF>& line) { undrainLines.append(line); }
    void clear();

    // Largest load id of the loads, fixed lines and elastic supports; -1
    // without any.
    int getMaxLoadId() const;
    // Fixed points of the stage that stand on a node present in it.
    void getBc_fixNodes(const femdb* mesh, int stage, QList<bc_fixNode>& out);
    // Element edges of the stage whose two nodes lie on a fixed line in force.
    void getBc_fixEdges(const femdb* mesh, int stage, QList<bc_fixEdge>& out) const;
    // The midpoint of the two nodes lies on an undrained line.
    bool EdgeIsOnUndrainBc(int node1, int node2, const femdb* mesh) const;
    void debug() const;

    // ---- loads on elements and edges ----
    // Appends the loaded edges of one element (types 0 and 2: four corner
    // edges; 6: one) for every distributed load of the load id; an edge
    // already listed for the same load is skipped.
    void GetLoadQforEdgeP1P2(int loadId, int element, int elementType, const double* xy,
                             const int* nodes, QList<P1P2>* out) const;
    // Nodal forces (6 values, zeroed first) of the three-node line xy = end
    // 1, end 2, middle under every distributed load of the load id.
    void applyLoadQforEle1d3p(int loadId, const double* xy, double* re) const;
    // Starts a pass: every point load may be taken once again.
    void applyLoadF_begin();
    // Point loads of the load id not yet taken, shared out to the nodes by
    // the element's shape functions and added into re (x, y per node).
    void applyLoadFforBeam2p(int loadId, const double* xy, double* re);
    bool applyLoadFforBeam3p(int loadId, const double* xy, double* re);
    void applyLoadFforEle2d4p(int loadId, const double* xy, double* re);
    bool applyLoadFforEle2d8p(int loadId, const double* xy, double* re);
    int applyLoadFforEle2d8p_slope(int loadId, QPolygonF slice, const double* xy, double* re);

private:
    bool loadMatches(int index, int loadId) const;
    double pointPreure(int index, double x, double y) const;
    void edgeRe2p(int index, const double* xy, double* re, P1P2& p) const;
    void edgeRe3p(int index, const double* xy, double* re) const;
    bool insideQuad(const double* xy, const loadf& f, double* rs) const;
    void shareOut(loadf& f, const double* N, int n, double* re);
};
