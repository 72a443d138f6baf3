#pragma once
// The stored results of a water-network run: per saved time the level of
// every node and the discharge and flow area of every element, in the data
// base's numbering, with the lines the result graphs are drawn from.
// Levels in m, discharges in m3/s, areas in m2, times in hours.
#include "gvwaternetcore_export.h"
#include "gvwncurves.h"

#include <QDataStream>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class GvCadItem;
class GvWNDb;

// A request for result graphs.
struct GVWATERNETCORE_EXPORT postCommand
{
    enum Mode { AlongReachesOverPeriod = 0, AlongReachesAtInstants = 1, TimeHistories = 2 };

    QStringList names;        // reach names (modes 0, 1) or measuring points (mode 2)
    QList<int> steps;         // stored-state indexes, ascending
    QStringList quantities;   // "水位", "流量", "流速", "水深", "Fr数"
    int reserved = 0;
    int merge = 0;            // the dialog's check state; not read here
    int mode = AlongReachesOverPeriod;
};

class GVWATERNETCORE_EXPORT GvWNStates
{
public:
    GvWNDb* db = nullptr;             // not owned
    QList<QList<double>> statesH;
    QList<QList<double>> statesQ;
    QList<QList<double>> statesA;
    QList<double> times;
    // The closing lines of the run that stored the states (its volume
    // balance); kept with them in memory, not written to the file.
    QStringList report;
    GvWNCurves curves;                // laid out by postMakeCurves
    QList<GvCadItem*> postItems;      // not owned
    double Hmin = 0, Hmax = 0;
    double Qmin = 0, Qmax = 0;
    double Vmin = 0, Vmax = 0;
    double hmin = 0, hmax = 0;

    void setDb(GvWNDb* d) { db = d; }
    // Empties the four state lists and the report only.
    void clear();
    // Appends the first NNode levels and NE discharges and areas.
    void saveState(double t, const double* H, const double* Q, const double* A);
    int count() const { return int(times.size()); }

    void stream_save(QDataStream* s) const;
    // All or nothing: false, the store unchanged, when the block is damaged
    // or its four lists do not hold the same number of states.
    bool stream_read(QDataStream* s);

    // Maximum first, minimum second; on no data the starting values
    // -1e30 and 1e30.
    void getMinMaxHt(double& max, double& min) const;
    void getMinMaxQt(double& max, double& min) const;
    // Q / A with areas below 1 taken as 1.
    void getMinMaxVt(double& max, double& min) const;
    // Bounds of the depths against the lowest and highest section bottom.
    void getMinMaxht(double& max, double& min) const;
    // The axis ranges: 10 % margin, whole numbers; the level axis reaches
    // below the lowest bottom.
    void makeMinMax();

    // Time histories at a node over every stored state.
    QList<QPointF> postMakeLine_Ht(int node) const;
    // The mean discharge of the elements meeting at the node.
    QList<QPointF> postMakeLine_Qt(int node) const;

    // Lines along a reach, one per stored state of `steps`, each named
    // "<reach>(time=<t>)". A state that does not cover the reach's nodes or
    // elements is left out.
    // Levels, then the reach's bed profile as a last line without a name.
    void postMakeLines_HL(int reach, QList<int> steps, QList<QList<QPointF>>& lines, QList<QString>& names) const;
    void postMakeLines_QL(int reach, QList<int> steps, QList<QList<QPointF>>& lines, QList<QString>& names) const;
    // Mean velocity Q / A of each element.
    void postMakeLines_VL(int reach, QList<int> steps, QList<QList<QPointF>>& lines, QList<QString>& names) const;
    // Froude number V / sqrt(g h) with the mean depth of the element's ends.
    void postMakeLines_FrL(int reach, QList<int> steps, QList<QList<QPointF>>& lines, QList<QString>& names) const;
    void postMakeLines_hL(int reach, QList<int> steps, QList<QList<QPointF>>& lines, QList<QString>& names) const;

    // A grid of graph records into `curves`: levels, discharges and
    // velocities of reach 0 at states 0 and 1, and the histories at every
    // measuring point.
    void postMakeCurves(double x, double y, double w, double h);
    // The lines of a request as text on the diagnostic output.
    void makeText(postCommand cmd);

    // Graph types of the result graphs.
    enum GraphType {
        LevelInTime = 1, DischargeInTime = 2, LevelAlong = 7, DepthAlong = 9,
        DischargeAlong = 10, FroudeAlong = 11, VelocityAlong = 12
    };
    // "%1(%2-%3小时)" with the first and last step times.
    QString title(const QString& name, const QList<int>& steps) const;
    // The graph type of a quantity name along a reach; 0 for none.
    static int typeAlong(const QString& quantity);
    // The lines of a quantity along a reach (the builder the name selects)
    // and its axis range; false for a quantity that is not drawn.
    bool linesAlong(const QString& quantity, int reach, const QList<int>& steps,
                    QList<QList<QPointF>>& lines, double& yMin, double& yMax);

private:
    enum class ElementValue { Discharge, Velocity, Froude };
    void stepLines(ElementValue what, int reach, const QList<int>& steps, QList<QList<QPointF>>& lines,
                   QList<QString>& names) const;
    // Level (or depth, level less bed) at the reach's nodes, one line per step.
    void nodeLines(bool depth, int reach, const QList<int>& steps, QList<QList<QPointF>>& lines,
                   QList<QString>& names) const;
    void scan(const QList<QList<double>>& states, double& max, double& min) const;
    bool covers(int step, int reach) const;
    QString lineName(int reach, int step) const;
};
