#pragma once
// Everything the network flow solver reads: cross-sections, curves, the
// flow-structure and job tables, the reaches, measuring points and the
// level and discharge conditions by node, with the numbering of nodes and
// elements over all reaches. Levels and chainages in m, times in hours.
#include "gvstreamline.h"
#include "gvwaternetcore_export.h"
#include "gvwnbcht.h"
#include "gvwnbcqt.h"
#include "gvwncurves.h"
#include "gvwngatestreemodel.h"
#include "gvwnjobmodel.h"
#include "gvwnsections.h"

#include <QByteArray>
#include <QDataStream>
#include <QMap>
#include <QStringList>

class GVWATERNETCORE_EXPORT GvWNDb
{
public:
    GvWNDb();
    ~GvWNDb();
    GvWNDb(const GvWNDb&) = delete;
    GvWNDb& operator=(const GvWNDb&) = delete;

    QByteArray curveItems;          // the curve editor's drawing (item tree)
    GvWNSections sections;
    GvWNGatesTreeModel gates;
    GvWNJobModel jobs;
    QList<GvStreamLine> reaches;
    QList<int> pointNodes;          // node of each measuring point
    QStringList pointNames;
    GvWNBcQt bcQ;
    GvWNBcHt bcH;
    QList<int> spareInts;           // always empty; stored
    QList<double> spareDoubles[5];
    int NNode = 0;
    int NE = 0;
    GvWNCurves curves;              // rebuilt from curveItems
    QList<int> neOfNode;            // elements without a structure at each node

    // 1 when the reaches cannot be computed: two cross-sections of a reach
    // that do not rise in chainage, a cross-section, inflow curve or flow
    // structure that is not in its list, a loss stretch of no length, or
    // (once the reaches are divided) a structure on a reach's first or last
    // element.
    // `message` gets one line per fault.
    static int check(GvWNDb& db, QString* message = nullptr);
    // Divides every reach and numbers nodes and elements; nodes of reaches
    // within 0.001 of each other share a number.
    static void makeElements(GvWNDb& db, double dl);
    // Bed level of every node, linear in chainage between the cross-sections.
    static void makeZ0(GvWNDb& db);
    void makeNeOfNode();
    void free() { neOfNode.clear(); }
    void clear();

    // Network number of the node at p (within 0.001); -1 when none.
    int NodeIdAtXY(QPointF p) const;
    // The nearer node of the element p lies on (beside it by a tenth of
    // the element's length at most): its network number, with its reach
    // and its place in the reach; -1 when p lies on no element.
    int nearestNode(QPointF p, int* reach = nullptr, int* place = nullptr) const;
    double getZ0AtNode_min(int node) const;
    double getZ0AtNode_max(int node) const;
    double getMinZ0() const;
    double getMaxZ0() const;
    // The first reach with a flow structure on its first or last element
    // (the structure laws read the elements beside it); -1 when none.
    int structureAtReachEnd() const;
    // Table row of the first flow structure of the reach with
    // s1 <= chainage < s2; -1 when none.
    int getGateIndex(int reach, double s1, double s2) const;
    // Local loss coefficient share of the stretch [s1, s2].
    double getEta(int reach, double s1, double s2) const;
    // Sets the element's cross-sections S1, S2 and d1, d2, dS; a
    // cross-section missing from the list leaves them null.
    void shiftInS1S2(eleHydroParameter& ele) const;
    // Lateral inflow (m3/s) into the stretch [s1, s2] at t.
    double getLineq(int reach, double s1, double s2, double t) const;
    // Node inflows at t into q (NNode entries).
    void makeLoadQAtTime(double t, double* q) const;
    QMap<int, double> bc_HAtTime(double t) const { return bcH.nodeValueAtTime(t); }
    // Curve i at x, and x at y; 0 for a curve that is not in the list.
    double lookAtCurve(int i, double x) const;
    double lookAtCurve_y2x(int i, double y) const;
    double LenthofAll() const;
    QStringList NamesOfStream() const;
    // First, last and middle node of each reach, and every node, with their
    // network numbers as texts.
    void toDisplay(QList<QPointF>& pts, QList<QString>& texts) const;
    void toDisplay1(QList<QPointF>& pts, QList<QString>& texts) const;

    void stream_save(QDataStream* s) const;
    // All or nothing: false, the data base unchanged, when the record is
    // damaged or its numbering does not fit its reaches.
    bool stream_read(QDataStream* s);

private:
    const GvWNSection* sectionAt(int id) const;
};
