/*
 * Ties the reaches to the section, curve, gate and job tables and to the boundary conditions, and
 * answers for single nodes and elements. makeElements comes first: it divides the reaches and
 * numbers nodes and elements. makeZ0 and makeNeOfNode work from that division and have to run
 * again after a new one, since makeElements refreshes neither bed levels nor element counts. An
 * element is named by its reach index and the chainages of its two ends; its structure, losses,
 * inflow and cross-sections are found by comparing these with the chainages kept in the reach.
 */
#include "gvwndb.h"

#include "geotools.h"
#include "gvglobal.h"
#include "gvstream.h"
#include "wnstreamio.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

using namespace wnstreamio;

namespace {

constexpr double sameNode = 0.001;   // m: nodes of reaches this close share a number

// Length of the overlap of [lo, hi] (either order) with [s1, s2].
double overlap(double a, double b, double s1, double s2)
{
    // The ends are put in order first, so a stretch entered backwards counts the same: 30 to 10
    // against an element from 20 to 50 overlaps by 30 - 20 = 10. Intervals that do not meet give a
    // negative difference, which becomes 0.
    const double lo = std::min(a, b), hi = std::max(a, b);
    return std::max(0.0, std::min(hi, s2) - std::max(lo, s1));
}

int nearPoint(QPointF p, const QList<QPointF>& pts)
{
    // The first point within the tolerance is taken, even if a later one is closer.
    for (qsizetype i = 0; i < pts.size(); ++i) {
        if (QLineF(p, pts.at(i)).length() < sameNode)
            return int(i);
    }
    return -1;
}

} // namespace

GvWNDb::GvWNDb() = default;

GvWNDb::~GvWNDb() = default;

const GvWNSection* GvWNDb::sectionAt(int id) const
{
    // Null for an id outside the table. Callers read ids with value(i, -1), so a missing list
    // entry ends here as null too.
    return id >= 0 && id < sections.count() ? sections.getSection(id) : nullptr;
}

// Collects every kind of finding into one text and returns 1 if there is any, 0 otherwise. Each
// inner loop stops at its first hit, so a reach reports one kind of finding once, however many
// entries share it.
int GvWNDb::check(GvWNDb& db, QString* message)
{
    QString text;
    for (const GvStreamLine& r : std::as_const(db.reaches)) {
        for (qsizetype i = 0; i + 1 < r.sectionPos.size(); ++i) {
            // Written as a negated "less than", so equal chainages, falling ones and NaN are all
            // reported. The sections are expected in rising order, which divide brings about.
            if (!(r.sectionPos.at(i) < r.sectionPos.at(i + 1))) {
                text += QStringLiteral("有断面重合;\n");
                break;
            }
        }
        for (int id : r.sectionIds) {
            if (!db.sectionAt(id)) {
                text += QStringLiteral("河道%1的断面不在断面表中;\n").arg(r.name);
                break;
            }
        }
        for (qsizetype i = 0; i < r.inflowL1.size(); ++i) {
            // A stretch with no entry in inflowCurves reads as -1 and is reported like an index
            // outside the table.
            const int c = r.inflowCurves.value(i, -1);
            if (c < 0 || c >= db.curves.graphs.size()) {
                text += QStringLiteral("河道%1的旁侧入流曲线不在曲线表中;\n").arg(r.name);
                break;
            }
        }
        for (int id : r.structIds) {
            if (id < 0 || id >= db.gates.rowCount()) {
                text += QStringLiteral("河道%1的过流建筑物不在过流建筑物表中;\n").arg(r.name);
                break;
            }
        }
        for (qsizetype i = 0; i < r.lossL1.size() && i < r.lossL2.size(); ++i) {
            if (r.lossL1.at(i) == r.lossL2.at(i)) {
                text += QStringLiteral("河道%1的局部损失段长度为0;\n").arg(r.name);
                break;
            }
        }
    }
    // This test compares structures with node chainages, so it can find something only once the
    // reaches have been divided.
    const int atEnd = db.structureAtReachEnd();
    if (atEnd >= 0)
        text += QStringLiteral("河道%1的过流建筑物位于河道首末单元;\n").arg(db.reaches.at(atEnd).name);
    if (message)
        *message = text;
    return text.isEmpty() ? 0 : 1;
}

// Numbers run on from reach to reach, and a shared point joins two reaches. If reach 0 has three
// nodes (0, 1, 2) and reach 1 starts at its last point with three nodes, reach 1 gets 2, 3, 4.
// NNode is then 5, the elements are 0, 1 and 2, 3, and NE is 4.
void GvWNDb::makeElements(GvWNDb& db, double dl)
{
    // 1. Nodes: a point of an earlier reach takes that reach's number.
    int node = -1;
    for (qsizetype r = 0; r < db.reaches.size(); ++r) {
        GvStreamLine& reach = db.reaches[r];
        reach.nodeIds.clear();
        reach.divide(dl);
        for (const QPointF& p : std::as_const(reach.nodePoints)) {
            int id = -1;
            // Only earlier reaches are searched, because their numbers are complete. Two close
            // points of the same reach therefore keep separate numbers. The search ends at the
            // first reach that has the point.
            for (qsizetype before = 0; before < r && id < 0; ++before) {
                const GvStreamLine& other = db.reaches.at(before);
                const int at = nearPoint(p, other.nodePoints);
                if (at >= 0)
                    id = other.nodeIds.at(at);
            }
            reach.nodeIds.append(id >= 0 ? id : ++node);
        }
    }
    db.NNode = node + 1;

    // 2. Elements, reach by reach.
    int element = -1;
    for (GvStreamLine& reach : db.reaches) {
        reach.elementIds.clear();
        // One element between each pair of neighbouring nodes; a reach that divide left without
        // nodes gets none.
        for (qsizetype k = 0; k + 1 < reach.nodeIds.size(); ++k)
            reach.elementIds.append(++element);
    }
    db.NE = element + 1;
}

// Interpolates the bed between the section bottoms along the chainage. It needs divide to have
// run, which sorts the sections and places the nodes.
void GvWNDb::makeZ0(GvWNDb& db)
{
    for (GvStreamLine& reach : db.reaches) {
        QList<QPointF> profile;
        for (qsizetype i = 0; i < reach.sectionPos.size(); ++i) {
            const GvWNSection* s = db.sectionAt(reach.sectionIds.value(i, -1));
            // A section missing from the table is left out, and the bed runs straight between its
            // neighbours.
            if (s)
                profile.append(QPointF(reach.sectionPos.at(i), s->bottom));
        }
        reach.nodeZ0.clear();
        for (double L : std::as_const(reach.nodePos)) {
            double z = 0;
            // Without a usable section the bed is 0, so nodeZ0 still has one entry for each node
            // position.
            if (!profile.isEmpty())
                geotools::x2yOnPolyline1p(&profile, L, z);
            reach.nodeZ0.append(z);
        }
    }
}

// Counts for each node the elements that meet there, leaving out those holding a flow structure. A
// node between two plain elements gets 2, and a node between a plain element and a structure gets
// 1.
void GvWNDb::makeNeOfNode()
{
    neOfNode = QList<int>(std::max(NNode, 0), 0);
    for (qsizetype r = 0; r < reaches.size(); ++r) {
        const GvStreamLine& reach = reaches.at(r);
        for (qsizetype k = 0; k + 1 < reach.nodeIds.size() && k + 1 < reach.nodePos.size(); ++k) {
            if (getGateIndex(int(r), reach.nodePos.at(k), reach.nodePos.at(k + 1)) != -1)
                continue;
            for (int id : {reach.nodeIds.at(k), reach.nodeIds.at(k + 1)}) {
                if (id >= 0 && id < neOfNode.size())
                    ++neOfNode[id];
            }
        }
    }
}

// Empties the reaches, points and boundary conditions; the section, curve, gate and job tables
// stay as they are.
void GvWNDb::clear()
{
    reaches.clear();
    pointNodes.clear();
    pointNames.clear();
    bcQ = GvWNBcQt();
    bcH = GvWNBcHt();
    spareInts.clear();
    for (QList<double>& l : spareDoubles)
        l.clear();
}

int GvWNDb::NodeIdAtXY(QPointF p) const
{
    for (const GvStreamLine& reach : reaches) {
        // Same tolerance as in makeElements, so a junction gives its shared number whichever reach
        // is met first.
        const int at = nearPoint(p, reach.nodePoints);
        if (at >= 0 && at < reach.nodeIds.size())
            return reach.nodeIds.at(at);
    }
    return -1;
}

int GvWNDb::nearestNode(QPointF p, int* reach, int* place) const
{
    // The element p lies on, beside it by a tenth of its length at most,
    // then the nearer of its two nodes.
    int node = -1;
    double best = 0;
    for (qsizetype r = 0; r < reaches.size(); ++r) {
        const GvStreamLine& line = reaches.at(r);
        const qsizetype n = std::min(line.nodePoints.size(), line.nodeIds.size());
        for (qsizetype k = 0; k + 1 < n; ++k) {
            const QPointF a = line.nodePoints.at(k), b = line.nodePoints.at(k + 1);
            const QPointF ab = b - a;
            const double length2 = QPointF::dotProduct(ab, ab);
            // Two nodes on the same spot give no direction to project on, and dividing by length2
            // would fail.
            if (!(length2 > 0))
                continue;
            // The foot of p on the element as a fraction from a to b. Clamping to 0..1 makes a
            // point beyond an end measure its distance to that end node.
            const double t = std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
            const double beside = QLineF(p, a + t * ab).length();
            // An element 50 m long accepts p up to 5 m away. Among accepted elements the smallest
            // distance wins, and the earlier one on a tie. The outputs reach and place are written
            // only on a hit, so they keep their values when -1 is returned.
            if (beside > 0.1 * std::sqrt(length2) || (node >= 0 && beside >= best))
                continue;
            const qsizetype at = t <= 0.5 ? k : k + 1;
            node = line.nodeIds.at(at);
            best = beside;
            if (reach)
                *reach = int(r);
            if (place)
                *place = int(at);
        }
    }
    return node;
}

// Reaches meeting at a junction can have different bed levels there, so each reach holding the
// node is asked. 1e30 comes back when none has a bed level for it.
double GvWNDb::getZ0AtNode_min(int node) const
{
    double z = 1e30;
    for (const GvStreamLine& reach : reaches) {
        const qsizetype at = reach.nodeIds.indexOf(node);
        if (at >= 0 && at < reach.nodeZ0.size() && reach.nodeZ0.at(at) < z)
            z = reach.nodeZ0.at(at);
    }
    return z;
}

double GvWNDb::getZ0AtNode_max(int node) const
{
    // Start value below real levels; it is returned unchanged when no reach has a bed level for
    // the node.
    double z = -1e30;
    for (const GvStreamLine& reach : reaches) {
        const qsizetype at = reach.nodeIds.indexOf(node);
        if (at >= 0 && at < reach.nodeZ0.size() && reach.nodeZ0.at(at) > z)
            z = reach.nodeZ0.at(at);
    }
    return z;
}

double GvWNDb::getMinZ0() const
{
    // Taken over the whole section table, whether or not a reach uses the section; 1e30 for an
    // empty table.
    double z = 1e30;
    for (int i = 0; i < sections.count(); ++i)
        z = std::min(z, sections.getSection(i)->bottom);
    return z;
}

double GvWNDb::getMaxZ0() const
{
    double z = -1e30;
    for (int i = 0; i < sections.count(); ++i)
        z = std::max(z, sections.getSection(i)->bottom);
    return z;
}

int GvWNDb::structureAtReachEnd() const
{
    for (qsizetype r = 0; r < reaches.size(); ++r) {
        const GvStreamLine& reach = reaches.at(r);
        // m is the number of elements, one less than the nodes: with five nodes the elements
        // tested are 0 and 3. For a reach without elements the range test below rejects both
        // candidates.
        const qsizetype m = std::min(reach.nodeIds.size(), reach.nodePos.size()) - 1;
        for (qsizetype k : {qsizetype(0), m - 1}) {
            if (k >= 0 && k < m && getGateIndex(int(r), reach.nodePos.at(k), reach.nodePos.at(k + 1)) >= 0)
                return int(r);
        }
    }
    return -1;
}

int GvWNDb::getGateIndex(int reach, double s1, double s2) const
{
    if (reach < 0 || reach >= reaches.size())
        return -1;
    const GvStreamLine& r = reaches.at(reach);
    for (qsizetype i = 0; i < r.structPos.size() && i < r.structIds.size(); ++i) {
        // Closed at s1 and open at s2, so a structure standing exactly on a node belongs to the
        // element that begins there and is not found twice. The first match is returned.
        if (s1 <= r.structPos.at(i) && r.structPos.at(i) < s2)
            return r.structIds.at(i);
    }
    return -1;
}

double GvWNDb::getEta(int reach, double s1, double s2) const
{
    if (reach < 0 || reach >= reaches.size())
        return 0;
    const GvStreamLine& r = reaches.at(reach);
    double eta = 0;
    for (qsizetype i = 0; i < r.lossL1.size() && i < r.lossL2.size() && i < r.lossCoef.size(); ++i) {
        // The coefficient is spread evenly over its stretch; a stretch of no
        // length has nothing to spread it over (check reports it).
        const double span = std::fabs(r.lossL2.at(i) - r.lossL1.at(i));
        // A coefficient of 0.6 over 100 to 160 gives an element from 140 to 180 the share 0.6 * 20
        // / 60 = 0.2. The shares of elements that together cover the stretch add up to the full
        // coefficient.
        if (span > 0)
            eta += r.lossCoef.at(i) * overlap(r.lossL1.at(i), r.lossL2.at(i), s1, s2) / span;
    }
    return eta;
}

// Finds the two cross-sections around the element's middle and measures its nodes from the
// upstream one. Sections at 0, 100 and 250 with an element from 120 to 140 give d1 = 20, d2 = 40
// and dS = 150. S1 and S2 are cleared first, so null tells the caller that no pair, or no valid
// section, was found.
void GvWNDb::shiftInS1S2(eleHydroParameter& ele) const
{
    ele.S1 = nullptr;
    ele.S2 = nullptr;
    if (ele.reach < 0 || ele.reach >= reaches.size())
        return;
    const GvStreamLine& r = reaches.at(ele.reach);
    const double m = (ele.s1 + ele.s2) / 2;
    for (qsizetype i = 0; i + 1 < r.sectionPos.size(); ++i) {
        const double x0 = r.sectionPos.at(i), x1 = r.sectionPos.at(i + 1);
        // Both ends count as inside and the loop runs on, so a middle exactly on a section ends up
        // with the span downstream of it.
        if (!(x0 <= m && m <= x1))
            continue;
        ele.d1 = ele.s1 - x0;
        ele.d2 = ele.s2 - x0;
        ele.dS = x1 - x0;
        ele.S1 = sectionAt(r.sectionIds.value(i, -1));
        ele.S2 = sectionAt(r.sectionIds.value(i + 1, -1));
    }
}

double GvWNDb::getLineq(int reach, double s1, double s2, double t) const
{
    if (reach < 0 || reach >= reaches.size())
        return 0;
    const GvStreamLine& r = reaches.at(reach);
    double q = 0;
    for (qsizetype i = 0; i < r.inflowL1.size() && i < r.inflowL2.size(); ++i) {
        const double o = overlap(r.inflowL1.at(i), r.inflowL2.at(i), s1, s2);
        // The curve gives inflow per metre, so multiplying by the overlap gives a discharge: 0.02
        // over 10 m is 0.2. Overlapping stretches add up.
        if (o > 0)
            q += lookAtCurve(r.inflowCurves.value(i, -1), t) * o;
    }
    return q;
}

// Fills q with the load of each node at time t; q must hold at least NNode values. Clearing comes
// first, because both the lateral inflow and bcQ add to what is there.
void GvWNDb::makeLoadQAtTime(double t, double* q) const
{
    std::fill(q, q + std::max(NNode, 0), 0.0);
    for (qsizetype r = 0; r < reaches.size(); ++r) {
        const GvStreamLine& reach = reaches.at(r);
        for (qsizetype k = 0; k + 1 < reach.nodeIds.size() && k + 1 < reach.nodePos.size(); ++k) {
            // An element's lateral inflow goes half to each of its nodes, so a junction collects a
            // share from each element that meets there.
            const double half = getLineq(int(r), reach.nodePos.at(k), reach.nodePos.at(k + 1), t) / 2;
            for (int id : {reach.nodeIds.at(k), reach.nodeIds.at(k + 1)}) {
                if (id >= 0 && id < NNode)
                    q[id] += half;
            }
        }
    }
    bcQ.makeQt(t, q, NNode);
}

double GvWNDb::lookAtCurve(int i, double x) const
{
    // A bad index or a curve without points counts as 0, which lets getLineq pass -1 for a stretch
    // without a curve.
    if (i < 0 || i >= curves.graphs.size() || curves.graphs.at(i).points.isEmpty())
        return 0;
    double y = 0;
    geotools::x2yOnPolyline1p(&curves.graphs.at(i).points, x, y);
    return y;
}

// Reads the curve backwards by exchanging x and y. The answer is unique only where y keeps rising
// or keeps falling along the curve.
double GvWNDb::lookAtCurve_y2x(int i, double y) const
{
    if (i < 0 || i >= curves.graphs.size() || curves.graphs.at(i).points.isEmpty())
        return 0;
    QList<QPointF> swapped;
    for (const QPointF& p : curves.graphs.at(i).points)
        swapped.append(QPointF(p.y(), p.x()));
    double x = 0;
    geotools::x2yOnPolyline1p(&swapped, y, x);
    return x;
}

double GvWNDb::LenthofAll() const
{
    double L = 0;
    // Measured from the centre lines, so it does not depend on divide having set each reach's
    // length.
    for (const GvStreamLine& r : reaches)
        L += geotools::polylineLenth(&r.centreLine);
    return L;
}

QStringList GvWNDb::NamesOfStream() const
{
    QStringList names;
    for (const GvStreamLine& r : reaches)
        names.append(r.name);
    return names;
}

void GvWNDb::toDisplay(QList<QPointF>& pts, QList<QString>& texts) const
{
    for (const GvStreamLine& r : reaches) {
        const qsizetype n = std::min(r.nodePoints.size(), r.nodeIds.size());
        if (n == 0)
            continue;
        // First, last and middle node. In a reach of one or two nodes these coincide in part, and
        // a node is listed more than once.
        for (qsizetype k : {qsizetype(0), n - 1, n / 2}) {
            pts.append(r.nodePoints.at(k));
            texts.append(QString::number(r.nodeIds.at(k)));
        }
    }
}

void GvWNDb::toDisplay1(QList<QPointF>& pts, QList<QString>& texts) const
{
    for (const GvStreamLine& r : reaches) {
        for (qsizetype k = 0; k < r.nodePoints.size() && k < r.nodeIds.size(); ++k) {
            pts.append(r.nodePoints.at(k));
            texts.append(QString::number(r.nodeIds.at(k)));
        }
    }
}

// The order of the fields is the format and must match stream_read step by step. The curves are
// stored only as curveItems, and the element counts per node not at all; stream_read rebuilds
// both.
void GvWNDb::stream_save(QDataStream* s) const
{
    *s << GvGlobal::AppVersion << sections.toByteArray() << curveItems;
    gates.stream_save(s);
    jobs.stream_save(s);
    *s << qint32(reaches.size());
    for (const GvStreamLine& r : reaches)
        r.stream_save(s);
    writeInts(*s, pointNodes);
    *s << qint32(pointNames.size());
    for (const QString& n : pointNames)
        *s << n;
    bcQ.stream_save(s);
    bcH.stream_save(s);
    for (const QList<double>& l : spareDoubles)
        *s << l;
    writeInts(*s, spareInts);
    *s << qint32(NNode) << qint32(NE);
}

// Reads into temporaries and replaces the contents only after all checks, so a damaged record
// returns false with this object unchanged.
bool GvWNDb::stream_read(QDataStream* s)
{
    // 1. Every part into temporaries.
    QString version;
    QByteArray sectionBlob, items;
    if (!readString(*s, version))
        return false;
    *s >> sectionBlob >> items;
    if (!GvStream::ok(*s))
        return false;
    GvWNSections readSections;
    if (readSections.fromByteArray(sectionBlob) < 0) {
        s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    GvWNGatesTreeModel readGates;
    GvWNJobModel readJobs;
    if (!readGates.stream_read(s) || !readJobs.stream_read(s))
        return false;
    qint32 nReaches = 0;
    if (!GvStream::readCount(*s, nReaches, 19 * 4 + 8))
        return false;
    QList<GvStreamLine> readReaches;
    for (qint32 i = 0; i < nReaches; ++i) {
        GvStreamLine r;
        if (!r.stream_read(s))
            return false;
        readReaches.append(r);
    }
    QList<int> readPointNodes, ints;
    QList<QString> readPointNames;
    GvWNBcQt readQ;
    GvWNBcHt readH;
    QList<double> doubles;
    bool ok = readInts(*s, readPointNodes) && readStrings(*s, readPointNames) && readQ.stream_read(s)
              && readH.stream_read(s);
    // These values are read only to bring the stream to the next field and are then dropped.
    // Testing ok first stops further reading after a failure.
    for (int i = 0; i < 5; ++i)
        ok = ok && readDoubles(*s, doubles);
    ok = ok && readInts(*s, ints);
    qint32 nNode = 0, nE = 0;
    if (ok) {
        *s >> nNode >> nE;
        ok = GvStream::ok(*s);
    }
    if (!ok)
        return false;

    // 2. The numbering must fit the reaches: every node and element number
    //    within the counts, and no more nodes than the reaches hold.
    qint64 nodeEntries = 0, elementEntries = 0;
    // Reaches may share nodes, so NNode can be smaller than the number of entries: two reaches of
    // three nodes joined at one point have 6 entries and 5 nodes. Bounding it by the entries also
    // keeps a damaged count from sizing the list in makeNeOfNode.
    bool fits = nNode >= 0 && nE >= 0;
    for (const GvStreamLine& r : std::as_const(readReaches)) {
        nodeEntries += r.nodeIds.size();
        elementEntries += r.elementIds.size();
        fits = fits && std::all_of(r.nodeIds.begin(), r.nodeIds.end(), [&](int id) { return id >= 0 && id < nNode; })
               && std::all_of(r.elementIds.begin(), r.elementIds.end(), [&](int id) { return id >= 0 && id < nE; });
    }
    if (!fits || nNode > nodeEntries || nE > elementEntries) {
        s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }

    // 3. Everything read: replace the contents.
    sections = readSections;
    curveItems = items;
    gates.fromByteArray(readGates.toByteArray());
    jobs.fromByteArray(readJobs.toByteArray());
    reaches = readReaches;
    pointNodes = readPointNodes;
    pointNames = readPointNames;
    bcQ = readQ;
    bcH = readH;
    spareInts.clear();
    for (QList<double>& l : spareDoubles)
        l.clear();
    NNode = nNode;
    NE = nE;
    curves.fromItemsByteArray(curveItems);
    // Needs the new reaches and NNode in place, as it sizes its list by one and walks the other.
    makeNeOfNode();
    return true;
}
