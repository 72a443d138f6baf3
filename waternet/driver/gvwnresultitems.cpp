/*
 * Turns stored states into graph items. Each public method first refreshes the stored minima and
 * maxima, then copies them into a record with a common frame, adds the points or curves and builds
 * an item from the record. Two of them return their items in a list, while the third leaves its
 * single item in the store. Without a data base no items are made.
 */
#include "gvwnresultitems.h"

#include "gvcaditem94_graph.h"
#include "gvcaditem96_graphM.h"
#include "gvwndb.h"

#include <QDebug>

namespace {

// The frame and grid every result graph starts from.
template <class Record>
Record defaultRecord(int type, QString name, double yMin, double yMax)
{
    Record d;
    d.type = type;
    d.name = std::move(name);
    d.width = 100.0;
    d.height = 60.0;
    d.xGrid = 20;
    d.yGrid = 10;
    d.yMin = yMin;
    d.yMax = yMax;
    return d;
}

} // namespace

QList<GvCadItem*> GvWNResultItems::makePostItems(GvWNStates& states, postCommand cmd)
{
    QList<GvCadItem*> items;
    if (!states.db)
        return items;
    states.makeMinMax();
    const QStringList reaches = states.db->NamesOfStream();
    for (const QString& name : std::as_const(cmd.names)) {
        // The position in the reach list is the reach number linesAlong expects; -1 means the name
        // is unknown.
        const int reach = int(reaches.indexOf(name));
        if (reach < 0)
            continue;
        for (const QString& quantity : std::as_const(cmd.quantities)) {
            QList<QList<QPointF>> lines;
            double yMin = 0, yMax = 0;
            // An empty result is dropped here too, so below there is at least one line and
            // lines.first() is valid.
            if (!states.linesAlong(quantity, reach, cmd.steps, lines, yMin, yMax) || lines.isEmpty())
                continue;
            const int type = GvWNStates::typeAlong(quantity);
            const QString title = states.title(name, cmd.steps);
            // One chosen instant would typically give one line, several instants one curve each in
            // a shared frame.
            if (lines.size() == 1) {
                auto d = defaultRecord<gv::GvGraphdata>(type, title, yMin, yMax);
                d.points = lines.first();
                items.append(new GvCadItem94_graph(d));
            } else {
                auto d = defaultRecord<gv::GvGraphdataM>(type, title, yMin, yMax);
                d.curves = lines;
                items.append(new GvCadItem96_graphM(d));
            }
        }
    }
    return items;
}

QList<GvCadItem*> GvWNResultItems::makePostItems_tLine(GvWNStates& states, postCommand cmd)
{
    QList<GvCadItem*> items;
    if (!states.db)
        return items;
    states.makeMinMax();
    const GvWNDb& db = *states.db;
    for (const QString& name : std::as_const(cmd.names)) {
        const qsizetype p = db.pointNames.indexOf(name);
        // Names and nodes are parallel lists. The index is checked against both, and a negative
        // node means the point has no place in the network.
        if (p < 0 || p >= db.pointNodes.size() || db.pointNodes.at(p) < 0)
            continue;
        const int node = db.pointNodes.at(p);
        for (const QString& quantity : std::as_const(cmd.quantities)) {
            gv::GvGraphdata d;
            if (quantity == QStringLiteral("水位")) {
                // The assignment replaces the whole record, so the points have to be set after it.
                d = defaultRecord<gv::GvGraphdata>(GvWNStates::LevelInTime, states.title(name, cmd.steps),
                                                   states.Hmin, states.Hmax);
                d.points = states.postMakeLine_Ht(node);
            } else if (quantity == QStringLiteral("流量")) {
                d = defaultRecord<gv::GvGraphdata>(GvWNStates::DischargeInTime, states.title(name, cmd.steps),
                                                   states.Qmin, states.Qmax);
                d.points = states.postMakeLine_Qt(node);
            } else {
                // Velocity, depth and Froude number can be ticked in the dialog but give no
                // history here.
                continue;
            }
            items.append(new GvCadItem94_graph(d));
        }
    }
    return items;
}

void GvWNResultItems::postMakeItem96(GvWNStates& states, double x, double y, double w, double h)
{
    states.postItems.clear();
    if (!states.db)
        return;
    states.makeMinMax();
    // The limits are copied at this point, which is why makeMinMax has to come first. The default
    // frame of 100 by 60 is then overwritten with the caller's position and size.
    auto d = defaultRecord<gv::GvGraphdataM>(GvWNStates::LevelAlong, QString(), states.Hmin, states.Hmax);
    d.x = x;
    d.y = y;
    d.width = w;
    d.height = h;
    // The first and last state of job step 1 are passed as the steps.
    const QList<int> steps{states.db->jobs.ss1(1), states.db->jobs.ss2(1)};
    QList<QString> names;
    states.postMakeLines_HL(0, steps, d.curves, names);
    qDebug().noquote() << "steps" << steps.first() << steps.last();
    for (const QList<QPointF>& line : std::as_const(d.curves))
        qDebug() << line;
    states.postItems.append(new GvCadItem96_graphM(d));
}
