/*
 * Holds the states of a run, each with a time, node levels, element discharges and element areas,
 * and turns them into ranges, plot lines and curves. saveState or stream_read fills the four
 * parallel lists, whose common index is the step. The lines along a reach come from nodeLines for
 * values at nodes and from stepLines for values on elements, both after covers has checked the
 * step against the reach. The geometry comes from db, which may be null. makeText calls makeMinMax
 * first, because linesAlong hands out the ranges stored there.
 */
#include "gvwnstates.h"

#include "gvstream.h"
#include "gvwndb.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr double g = 9.8;   // m/s2

// Reads one list of states: a count, then per state a count and doubles.
bool readStates(QDataStream& s, QList<QList<double>>& out)
{
    qint32 n = 0;
    // The last argument is the fewest bytes an entry can take: 4 for a state, which has at least
    // its own count, and 8 further down for a double.
    if (!GvStream::readCount(s, n, 4))
        return false;
    QList<QList<double>> v;
    v.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        qint32 m = 0;
        if (!GvStream::readCount(s, m, 8))
            return false;
        QList<double> state(m);
        for (qint32 k = 0; k < m; ++k)
            s >> state[k];
        if (!GvStream::ok(s))
            return false;
        v.append(std::move(state));
    }
    // Assigned only after the whole list has been read, so a failed read leaves the caller's list
    // alone.
    out = std::move(v);
    return true;
}

void writeStates(QDataStream& s, const QList<QList<double>>& states)
{
    s << qint32(states.size());
    for (const QList<double>& state : states) {
        s << qint32(state.size());
        for (double d : state)
            s << d;
    }
}

// Whole-number axis limits with a 10 % margin.
void rangeWithMargin(double& max, double& min)
{
    // Truncation drops the fraction, so the 1 added to max keeps the limit above the data. Values
    // from 10.2 to 12.4 give a margin of 0.22; max goes from 12.62 to 13 and min from 9.98 to 9.
    const double margin = (max - min) * 0.1;
    max = std::trunc(max + margin) + 1;
    min = std::trunc(min - margin);
}

// The y limits come from the caller, so that all curves of one quantity can share a scale.
gv::GvGraphdata record(int type, QString name, QList<QPointF> line, double x, double y, double w, double h,
                       double yMin, double yMax)
{
    gv::GvGraphdata d;
    d.type = type;
    d.name = std::move(name);
    d.points = std::move(line);
    d.x = x;
    d.y = y;
    d.width = w;
    d.height = h;
    d.xGrid = 20;
    d.yGrid = 10;
    d.yMin = yMin;
    d.yMax = yMax;
    return d;
}

} // namespace

// Empties the states and the report only; curves and the stored ranges keep their last contents.
void GvWNStates::clear()
{
    statesH.clear();
    statesQ.clear();
    statesA.clear();
    times.clear();
    report.clear();
}

// Copies the values, so the caller may reuse its buffers; H must hold at least NNode values, Q and
// A at least NE. Without db an empty state is still stored with its time, which keeps the four
// lists equally long.
void GvWNStates::saveState(double t, const double* H, const double* Q, const double* A)
{
    const int nn = db ? db->NNode : 0;
    const int ne = db ? db->NE : 0;
    statesQ.append(QList<double>(Q, Q + ne));
    statesH.append(QList<double>(H, H + nn));
    statesA.append(QList<double>(A, A + ne));
    times.append(t);
}

void GvWNStates::stream_save(QDataStream* s) const
{
    writeStates(*s, statesH);
    writeStates(*s, statesQ);
    writeStates(*s, statesA);
    *s << qint32(times.size());
    for (double t : times)
        *s << t;
}

bool GvWNStates::stream_read(QDataStream* s)
{
    // Everything is read into locals and moved to the members after the last check, so a bad
    // stream leaves the present states in place.
    QList<QList<double>> h, q, a;
    QList<double> t;
    if (!readStates(*s, h) || !readStates(*s, q) || !readStates(*s, a))
        return false;
    qint32 n = 0;
    if (!GvStream::readCount(*s, n, 8))
        return false;
    t = QList<double>(n);
    for (qint32 i = 0; i < n; ++i)
        *s >> t[i];
    if (!GvStream::ok(*s))
        return false;
    // The four lists describe the same states, each state's discharges and
    // areas the same elements.
    if (h.size() != n || q.size() != n || a.size() != n) {
        // The bytes decoded without error here, so the status is set by hand to let the stream
        // itself report the failure.
        s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    for (qint32 i = 0; i < n; ++i) {
        // getMinMaxVt and stepLines pair discharge and area by element index. Whether the ids of a
        // reach fit the stored states is not decided here but in covers.
        if (q.at(i).size() != a.at(i).size()) {
            s->setStatus(QDataStream::ReadCorruptData);
            return false;
        }
    }
    statesH = std::move(h);
    statesQ = std::move(q);
    statesA = std::move(a);
    times = std::move(t);
    report.clear();   // the lines of a run are not in the file
    return true;
}

// Without a single value max stays at -1e30 and min at 1e30, so max below min marks an empty scan.
// A NaN fails both comparisons and is passed over.
void GvWNStates::scan(const QList<QList<double>>& states, double& max, double& min) const
{
    max = -1e30;
    min = 1e30;
    for (const QList<double>& state : states) {
        for (double v : state) {
            if (v > max)
                max = v;
            if (v < min)
                min = v;
        }
    }
}

void GvWNStates::getMinMaxHt(double& max, double& min) const
{
    scan(statesH, max, min);
}

void GvWNStates::getMinMaxQt(double& max, double& min) const
{
    scan(statesQ, max, min);
}

void GvWNStates::getMinMaxVt(double& max, double& min) const
{
    max = -1e30;
    min = 1e30;
    for (qsizetype s = 0; s < statesQ.size() && s < statesA.size(); ++s) {
        const QList<double>& q = statesQ.at(s);
        const QList<double>& a = statesA.at(s);
        for (qsizetype e = 0; e < q.size() && e < a.size(); ++e) {
            // An area below 1 counts as 1, so an almost dry element cannot stretch the range: a
            // discharge of 0.5 through an area of 0.1 enters as 0.5, not as 5.
            const double v = q.at(e) / std::max(a.at(e), 1.0);
            if (v > max)
                max = v;
            if (v < min)
                min = v;
        }
    }
}

// Bounds the depth without pairing levels and beds node by node: the highest level over the lowest
// Z0, and the lowest level over the highest Z0. Levels of 10 to 12 over Z0 of 7 to 9 give 5 and 1,
// a range that may be wider than the real depths.
void GvWNStates::getMinMaxht(double& max, double& min) const
{
    getMinMaxHt(max, min);
    if (!db)
        return;
    max -= db->getMinZ0();
    min -= db->getMaxZ0();
}

void GvWNStates::makeMinMax()
{
    getMinMaxHt(Hmax, Hmin);
    rangeWithMargin(Hmax, Hmin);
    // Replaces the lower level limit so that the bed line fits into the level graph. It has to
    // follow rangeWithMargin, which would otherwise cut the value to a whole number.
    if (db)
        Hmin = db->getMinZ0() - 0.1;
    getMinMaxQt(Qmax, Qmin);
    rangeWithMargin(Qmax, Qmin);
    getMinMaxVt(Vmax, Vmin);
    rangeWithMargin(Vmax, Vmin);
    getMinMaxht(hmax, hmin);
    rangeWithMargin(hmax, hmin);
}

// Guards the unchecked lookups in nodeLines, stepLines and lineName; call it before reading a step
// along a reach. A loaded file may hold states that do not fit the present network, so both the
// list sizes and the ids are tested.
bool GvWNStates::covers(int step, int reach) const
{
    if (!db || step < 0 || step >= statesH.size() || step >= statesQ.size() || step >= statesA.size()
        || step >= times.size() || reach < 0 || reach >= db->reaches.size())
        return false;
    const GvStreamLine& r = db->reaches.at(reach);
    const auto inside = [](const QList<int>& ids, qsizetype n) {
        return std::all_of(ids.begin(), ids.end(), [n](int i) { return i >= 0 && i < n; });
    };
    // A reach has one node more than it has elements, so 5 nodes need 4 elements. The lower bound
    // of 1 also lets a reach with neither nodes nor elements pass.
    return r.nodeZ0.size() == r.nodeIds.size() && r.nodePos.size() == r.nodeIds.size()
        && r.elementIds.size() + 1 == std::max<qsizetype>(r.nodeIds.size(), 1)
        && inside(r.nodeIds, statesH.at(step).size()) && inside(r.elementIds, statesQ.at(step).size())
        && inside(r.elementIds, statesA.at(step).size());
}

// Neither index is checked here; callers run covers first. A reach named R at time 1.5 gives
// "R(time=1.5)".
QString GvWNStates::lineName(int reach, int step) const
{
    return QStringLiteral("%1(time=%2)").arg(db->reaches.at(reach).name).arg(times.at(step), 0, 'g', 6);
}

// A state that does not hold the node adds no point, so an unknown node yields an empty line.
QList<QPointF> GvWNStates::postMakeLine_Ht(int node) const
{
    QList<QPointF> line;
    for (qsizetype s = 0; s < statesH.size() && s < times.size(); ++s) {
        if (node >= 0 && node < statesH.at(s).size())
            line.append(QPointF(times.at(s), statesH.at(s).at(node)));
    }
    return line;
}

// Discharge lives on elements, so a node gets the mean over the elements that touch it, gathered
// across all reaches. Two elements carrying 4 and 6 give 5 at their common node.
QList<QPointF> GvWNStates::postMakeLine_Qt(int node) const
{
    QList<int> elements;
    if (db) {
        for (const GvStreamLine& r : db->reaches) {
            for (qsizetype k = 0; k < r.elementIds.size() && k + 1 < r.nodeIds.size(); ++k) {
                // Element k of a reach lies between its nodes k and k + 1.
                if (r.nodeIds.at(k) == node || r.nodeIds.at(k + 1) == node)
                    elements.append(r.elementIds.at(k));
            }
        }
    }
    QList<QPointF> line;
    if (elements.isEmpty())
        return line;
    for (qsizetype s = 0; s < statesQ.size() && s < times.size(); ++s) {
        const QList<double>& q = statesQ.at(s);
        double sum = 0;
        bool whole = true;
        for (int e : std::as_const(elements)) {
            whole = whole && e >= 0 && e < q.size();
            if (whole)
                sum += q.at(e);
        }
        // A state lacking one of the elements is left out, since a partial sum divided by the full
        // number would be too small.
        if (whole)
            line.append(QPointF(times.at(s), sum / elements.size()));
    }
    return line;
}

void GvWNStates::postMakeLines_HL(int reach, QList<int> steps, QList<QList<QPointF>>& lines,
                                  QList<QString>& names) const
{
    nodeLines(false, reach, steps, lines, names);
    // The bed line goes last and gets no name, so lines is one longer than names. When nodeLines
    // returned nothing it is not added, which also keeps a null db or a bad reach from being used
    // here.
    if (!lines.isEmpty())
        lines.append(db->reaches.at(reach).z0Line());
}

void GvWNStates::postMakeLines_hL(int reach, QList<int> steps, QList<QList<QPointF>>& lines,
                                  QList<QString>& names) const
{
    nodeLines(true, reach, steps, lines, names);
}

// Steps that covers rejects are skipped, so the output can be shorter than steps; lines and names
// still match index by index. With depth set, each node's own Z0 is subtracted from its level.
void GvWNStates::nodeLines(bool depth, int reach, const QList<int>& steps, QList<QList<QPointF>>& lines,
                           QList<QString>& names) const
{
    lines.clear();
    names.clear();
    if (!db || reach < 0 || reach >= db->reaches.size())
        return;
    const GvStreamLine& r = db->reaches.at(reach);
    for (int s : steps) {
        if (!covers(s, reach))
            continue;
        QList<QPointF> line;
        for (qsizetype i = 0; i < r.nodeIds.size(); ++i)
            line.append(QPointF(r.nodePos.at(i), statesH.at(s).at(r.nodeIds.at(i)) - (depth ? r.nodeZ0.at(i) : 0.0)));
        lines.append(line);
        names.append(lineName(reach, s));
    }
}

void GvWNStates::postMakeLines_QL(int reach, QList<int> steps, QList<QList<QPointF>>& lines,
                                  QList<QString>& names) const
{
    stepLines(ElementValue::Discharge, reach, steps, lines, names);
}

void GvWNStates::postMakeLines_VL(int reach, QList<int> steps, QList<QList<QPointF>>& lines,
                                  QList<QString>& names) const
{
    stepLines(ElementValue::Velocity, reach, steps, lines, names);
}

void GvWNStates::postMakeLines_FrL(int reach, QList<int> steps, QList<QList<QPointF>>& lines,
                                   QList<QString>& names) const
{
    stepLines(ElementValue::Froude, reach, steps, lines, names);
}

// Each element has one value over its whole length, so the line is built from levels and jumps
// instead of node values. Rejected steps are skipped as in nodeLines.
void GvWNStates::stepLines(ElementValue what, int reach, const QList<int>& steps, QList<QList<QPointF>>& lines,
                           QList<QString>& names) const
{
    lines.clear();
    names.clear();
    if (!db || reach < 0 || reach >= db->reaches.size())
        return;
    const GvStreamLine& r = db->reaches.at(reach);
    const qsizetype m = r.elementIds.size();
    for (int s : steps) {
        if (!covers(s, reach))
            continue;
        QList<QPointF> line;
        // A reach without elements still adds an empty line with its name, which keeps lines and
        // names matched.
        if (m > 0) {
            // 1. Each element's value over its length.
            const QList<double>& H = statesH.at(s);
            QList<double> v(m);
            for (qsizetype j = 0; j < m; ++j) {
                const int e = r.elementIds.at(j);
                const double q = statesQ.at(s).at(e);
                const double a = statesA.at(s).at(e);
                // A dry element gets velocity 0 instead of a division by zero.
                const double velocity = a > 0 ? q / a : 0;
                const double h1 = H.at(r.nodeIds.at(j)) - r.nodeZ0.at(j);
                const double h2 = H.at(r.nodeIds.at(j + 1)) - r.nodeZ0.at(j + 1);
                // The element's depth is the mean of its two end depths. Ends of 4 and 6 give 5,
                // and with a velocity of 3.5 the Froude number is 3.5 / sqrt(9.8 * 5) = 0.5. A
                // depth of zero or less gives 0, keeping the root and the division valid.
                const double depth = (h1 + h2) / 2;
                switch (what) {
                case ElementValue::Discharge: v[j] = q; break;
                case ElementValue::Velocity: v[j] = velocity; break;
                case ElementValue::Froude: v[j] = depth > 0 ? velocity / std::sqrt(g * depth) : 0; break;
                }
            }
            // 2. Steps, merged at a node inside one channel without inflow;
            //    the jump stays at junctions, structures and inflow nodes.
            line.append(QPointF(r.nodePos.at(0), v.at(0)));
            for (qsizetype k = 1; k < m; ++k) {
                const int node = r.nodeIds.at(k);
                // With neighbouring values 3 and 5, a simple node gets one point at 4; any other
                // node gets two points at the same position, 3 then 5, drawn as a vertical jump.
                const bool simple = db->neOfNode.value(node, 0) == 2 && !db->bcQ.nodes.contains(node);
                if (simple) {
                    line.append(QPointF(r.nodePos.at(k), (v.at(k - 1) + v.at(k)) * 0.5));
                } else {
                    line.append(QPointF(r.nodePos.at(k), v.at(k - 1)));
                    line.append(QPointF(r.nodePos.at(k), v.at(k)));
                }
            }
            line.append(QPointF(r.nodePos.at(m), v.at(m - 1)));
        }
        lines.append(line);
        names.append(lineName(reach, s));
    }
}

// The text must match exactly; 0 stands for a quantity that has no graph along a reach.
int GvWNStates::typeAlong(const QString& quantity)
{
    if (quantity == QStringLiteral("水位"))
        return LevelAlong;
    if (quantity == QStringLiteral("流量"))
        return DischargeAlong;
    if (quantity == QStringLiteral("流速"))
        return VelocityAlong;
    if (quantity == QStringLiteral("水深"))
        return DepthAlong;
    if (quantity == QStringLiteral("Fr数"))
        return FroudeAlong;
    return 0;
}

// The limits are the members as makeMinMax last left them, so run that after the states change.
// True means only that the quantity is known: lines may still be empty when no step fits the
// reach.
bool GvWNStates::linesAlong(const QString& quantity, int reach, const QList<int>& steps,
                            QList<QList<QPointF>>& lines, double& yMin, double& yMax)
{
    QList<QString> names;
    switch (typeAlong(quantity)) {
    case LevelAlong:
        postMakeLines_HL(reach, steps, lines, names);
        yMin = Hmin, yMax = Hmax;
        return true;
    case DischargeAlong:
        postMakeLines_QL(reach, steps, lines, names);
        yMin = Qmin, yMax = Qmax;
        return true;
    case VelocityAlong:
        postMakeLines_VL(reach, steps, lines, names);
        yMin = Vmin, yMax = Vmax;
        return true;
    case DepthAlong:
        postMakeLines_hL(reach, steps, lines, names);
        yMin = hmin, yMax = hmax;
        return true;
    case FroudeAlong:
        // No stored range: the graph takes its limits from the points.
        postMakeLines_FrL(reach, steps, lines, names);
        yMin = yMax = 0;
        return true;
    default:
        lines.clear();
        return false;
    }
}

// Uses the first and last entry of steps in the order given, not the smallest and largest. Entries
// at 0 and 2 hours give "(0.00-2.00小时)" after the name; a step out of range shows as 0.00.
QString GvWNStates::title(const QString& name, const QList<int>& steps) const
{
    const auto at = [this](int s) { return s >= 0 && s < times.size() ? times.at(s) : 0.0; };
    const double t1 = steps.isEmpty() ? 0 : at(steps.first());
    const double t2 = steps.isEmpty() ? 0 : at(steps.last());
    return QStringLiteral("%1(%2-%3小时)").arg(name).arg(t1, 0, 'f', 2).arg(t2, 0, 'f', 2);
}

void GvWNStates::postMakeCurves(double x, double y, double w, double h)
{
    curves.clear();
    if (!db)
        return;
    // 1. Ranges of their own; the members stay.
    double hMax, hMin, qMax, qMin, vMax, vMin;
    // The level range here keeps its own lower limit from the data, while makeMinMax takes that
    // limit from the bed.
    getMinMaxHt(hMax, hMin);
    rangeWithMargin(hMax, hMin);
    getMinMaxQt(qMax, qMin);
    rangeWithMargin(qMax, qMin);
    getMinMaxVt(vMax, vMin);
    rangeWithMargin(vMax, vMin);

    // 2. Reach 0 at the first two states, one column per quantity.
    const QList<int> steps{0, 1};
    QList<QList<QPointF>> lines;
    QList<QString> names;
    postMakeLines_HL(0, steps, lines, names);
    // Runs over names, not lines, so the unnamed bed line at the end of lines is left out.
    for (qsizetype i = 0; i < names.size(); ++i)
        curves.AddCurve(record(LevelAlong, names.at(i), lines.at(i), x, y, w, h, hMin, hMax));
    postMakeLines_QL(0, steps, lines, names);
    // Graphs are 1.3 widths apart: with x = 0 and w = 100 the columns start at 0, 130, 260 and
    // 390.
    for (qsizetype i = 0; i < names.size(); ++i)
        curves.AddCurve(record(DischargeAlong, names.at(i), lines.at(i), x + 1.3 * w, y, w, h, qMin, qMax));
    postMakeLines_VL(0, steps, lines, names);
    for (qsizetype i = 0; i < names.size(); ++i)
        curves.AddCurve(record(VelocityAlong, names.at(i), lines.at(i), x + 2.6 * w, y, w, h, vMin, vMax));

    // 3. Histories at the measuring points.
    for (qsizetype p = 0; p < db->pointNames.size() && p < db->pointNodes.size(); ++p)
        curves.AddCurve(record(LevelInTime, QStringLiteral("H(t) at ") + db->pointNames.at(p),
                               postMakeLine_Ht(db->pointNodes.at(p)), x + 3.9 * w, y, w, h, hMin, hMax));
    // Discharge histories share the fourth column with the level histories, shifted by 1.4 heights
    // in y. All points of one quantity use the same frame, so their curves lie over each other.
    for (qsizetype p = 0; p < db->pointNames.size() && p < db->pointNodes.size(); ++p)
        curves.AddCurve(record(DischargeInTime, QStringLiteral("Q(t) at ") + db->pointNames.at(p),
                               postMakeLine_Qt(db->pointNodes.at(p)), x + 3.9 * w, y + 1.4 * h, w, h, qMin,
                               qMax));
}

// Writes the lines to the debug output as index, x and y, one block for each reach and quantity.
// Unknown reach names and quantities are skipped without a message. It overwrites the stored
// ranges on the way.
void GvWNStates::makeText(postCommand cmd)
{
    if (!db)
        return;
    makeMinMax();
    const QStringList reachNames = db->NamesOfStream();
    for (const QString& name : std::as_const(cmd.names)) {
        const int reach = int(reachNames.indexOf(name));
        if (reach < 0)
            continue;
        for (const QString& quantity : std::as_const(cmd.quantities)) {
            QList<QList<QPointF>> lines;
            double lo = 0, hi = 0;
            if (!linesAlong(quantity, reach, cmd.steps, lines, lo, hi) || lines.isEmpty())
                continue;
            qDebug().noquote() << "";
            // The empty name leaves only the time span of the title behind the reach and quantity.
            qDebug().noquote() << QStringLiteral("%0,%1").arg(name, quantity) + title(QString(), cmd.steps);
            for (const QList<QPointF>& line : std::as_const(lines)) {
                for (qsizetype i = 0; i < line.size(); ++i)
                    qDebug().noquote() << i << line.at(i).x() << line.at(i).y();
            }
        }
    }
}
