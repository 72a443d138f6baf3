// Filling a state, its queries, values at a point and extremes.
#include "femstate.h"

#include "femconst.h"
#include "femdb.h"

#include <QDebug>

#include <algorithm>

namespace {

// The start values stand the wrong way round, so the first value between them replaces both. A min
// above max therefore tells the caller that nothing was taken.
constexpr double noMin = 1e30;    // extremes when nothing qualifies
constexpr double noMax = -1e30;
constexpr int eleSlots = 24;      // node values of the largest element, and a repeat

// Both tests run for each value, since the first one has to set both ends: 5 turns 1e30 and -1e30
// into 5 and 5. A NaN fails both comparisons and changes nothing.
void widen(double v, double& min, double& max)
{
    if (v > max)
        max = v;
    if (v < min)
        min = v;
}

// An index outside the list counts as not flagged, so an empty or short list leaves items out
// instead of being read past its end.
bool flagged(const QList<bool>& flags, int i)
{
    return i >= 0 && i < flags.size() && flags.at(i);
}

} // namespace

// Only the pointers are taken over, and create reads the list sizes through them. The set must
// have its variable names in place before create runs.
femState::femState(femdb* db, QStringList* nodeVNames, QList<QStringList>* eleTableHeads)
    : db(db), eleTableHeads(eleTableHeads), nodeVNames(nodeVNames)
{
}

// A negative n gives an empty list.
void femState::setVectorSize(QVector<double>& v, int n)
{
    v.clear();
    v.fill(0.0, std::max(n, 0));
}

void femState::setVectorSize_int(QVector<int>& v, int n)
{
    v.clear();
    v.fill(0, std::max(n, 0));
}

// ---- filling ----------------------------------------------------------------

void femState::create(QString name, int loadId, int numofPoint)
{
    // 1. Step and name.
    this->loadId = loadId;
    this->name = name;
    // 2. Variables from the set's lists.
    numofNodeVar = nodeVNames ? int(nodeVNames->size()) : 0;
    // The widest table decides: tables with 3 and 7 heads give 7 variables, so each element has
    // room for the longest table whichever one it follows.
    numofEleVar = 0;
    if (eleTableHeads)
        for (const QStringList& table : *eleTableHeads)
            numofEleVar = std::max(numofEleVar, int(table.size()));
    // 3. The part of the mesh present at the load id.
    numofNode = db ? db->countOfNodeAtloadid(loadId) : 0;
    numofEle = db ? db->countOfEleAtloadid(loadId) : 0;
    // 4. A point per node slot and one more, or as many as asked.
    numofPointofEle = std::max(db ? db->getMaxNumofNodeof1ele() + 1 : 1, numofPoint);
    // 5. Zeroed values.
    nodeValues.clear();
    for (int iv = 0; iv < numofNodeVar; ++iv) {
        nodeValues.append(QVector<double>());
        setVectorSize(nodeValues.last(), numofNode);
    }
    eleValues.clear();
    // Each variable gets one flat list with the same number of places for every element: 100
    // elements with 5 points make 500. IeIp finds the place of an element and point in it.
    for (int iv = 0; iv < numofEleVar; ++iv) {
        eleValues.append(QVector<double>());
        setVectorSize(eleValues.last(), numofEle * numofPointofEle);
    }
    // 6. Every element follows table 0.
    setVectorSize_int(eleTableIndex, numofEle);
    setVectorSize_int(eleNumofPoint, numofEle);
    // 7. Nothing set yet.
    nodeHaveIv = QList<QVector<int>>(numofNode);
    // These lists record which variables were really set, because a stored 0 alone cannot be told
    // from a value that was never given.
    eleHaveIv = QList<QVector<int>>(numofEle);
}

// With the counts at 0 the loops over nodes and elements do nothing. Name, load id and total load
// keep their values. create has to run again before new values are set, since the setters index
// the lists directly.
void femState::clear()
{
    notes.clear();
    nodeValues.clear();
    eleValues.clear();
    eleTableIndex.clear();
    eleNumofPoint.clear();
    nodeHaveIv.clear();
    eleHaveIv.clear();
    nodeFx.clear();
    nodeFy.clear();
    numofNodeVar = 0;
    numofEleVar = 0;
    numofNode = 0;
    numofEle = 0;
}

// iv and node must lie within the sizes made by create. Setting a value again overwrites it, and
// the variable is still recorded only once for the node.
void femState::set1NodeValue(int iv, int node, double value)
{
    nodeValues[iv][node] = value;
    QVector<int>& have = nodeHaveIv[node];
    if (!have.contains(iv))
        have.append(iv);
}

// values must hold numofNode items; every node is then marked as having the variable.
void femState::setNodesValue(int iv, const double* values)
{
    for (int n = 0; n < numofNode; ++n)
        set1NodeValue(iv, n, values[n]);
}

void femState::set1EleValue(int iv, int ele, const double* values, int n)
{
    // A negative n asks for one value per node of the element.
    if (n < 0)
        n = db->getNNode(ele);
    // Clipped to the places one element owns, so the copy cannot run into the values of the next
    // element: with 5 points, 7 values are cut to 5.
    n = std::min(n, numofPointofEle);
    // The count is kept per element, not per variable, so the variable written last decides it.
    eleNumofPoint[ele] = n;
    double* points = eleValues[iv].data() + IeIp(ele, 0);
    std::copy(values, values + n, points);
    QVector<int>& have = eleHaveIv[ele];
    if (!have.contains(iv))
        have.append(iv);
}

// The extremes of element variables count only elements whose index equals the table asked for, so
// an element that follows a table other than 0 must be given its index here.
void femState::setEleTableIndex(int ele, int table)
{
    eleTableIndex[ele] = table;
}

void femState::addNoteText(QString line)
{
    notes.append(line);
}

void femState::setNodeLoads(const QList<double>& fx, const QList<double>& fy)
{
    nodeFx = fx;
    nodeFy = fy;
}

void femState::setTotalLoad(double fx, double fy)
{
    totalFx = fx;
    totalFy = fy;
}

// ---- have-queries -------------------------------------------------------------

bool femState::nodehaveNodeIv(int iv, int node) const
{
    return nodeHaveIv.at(node).contains(iv);
}

// One node that lies outside the state or lacks the variable is enough for false.
bool femState::elehaveNodeIv(int iv, int ele) const
{
    int nodes[eleSlots];
    db->getNEP(ele, nodes);
    const int n = db->getNNode(ele);
    for (int k = 0; k < n; ++k)
        if (nodes[k] < 0 || nodes[k] >= numofNode || !nodehaveNodeIv(iv, nodes[k]))
            return false;
    return true;
}

bool femState::elehaveEleIv(int iv, int ele) const
{
    return eleHaveIv.at(ele).contains(iv);
}

// ---- values ----------------------------------------------------------------------

double femState::get1NodeValue(int node, int iv) const
{
    // Only the lower end of the node number is tested here. The upper end is up to the caller, as
    // get1NodeValueInEle does by comparing with numofNode first.
    if (node < 0 || !nodeIvValid(iv))
        return 0;
    return nodeValues.at(iv).at(node);
}

void femState::getNodeValues(const QList<int>& nodes, int iv, QVector<double>& out) const
{
    out.clear();
    out.reserve(nodes.size());
    for (int node : nodes)
        out.append(get1NodeValue(node, iv));
}

// Values are written while the nodes are checked, so out may be partly filled when the result is
// false. It needs a place per node, and four for a triangle.
bool femState::get1NodeValueInEle(int ele, int iv, double* out) const
{
    int nodes[eleSlots];
    db->getNEP(ele, nodes);
    const int n = db->getNNode(ele);
    for (int k = 0; k < n; ++k) {
        if (nodes[k] < 0 || nodes[k] >= numofNode || !nodehaveNodeIv(iv, nodes[k]))
            return false;
        out[k] = get1NodeValue(nodes[k], iv);
    }
    // A triangle is treated as a quadrilateral whose last corner repeats the first: 1, 2, 3
    // becomes 1, 2, 3, 1. The interpolation can then take four values for both shapes.
    if (n == 3)
        out[3] = out[0];
    return true;
}

bool femState::get1EleValue(int ele, int iv, double* out) const
{
    if (!elehaveEleIv(iv, ele) || !eleIvValid(iv))
        return false;
    // One value per node is copied, whatever number of points was stored; places never written
    // still hold the 0 from create.
    const int n = db->getNNode(ele);
    const double* points = eleValues.at(iv).constData() + IeIp(ele, 0);
    std::copy(points, points + n, out);
    if (n == 3)
        out[3] = out[0];
    return true;
}

// Does not ask whether the variable was set for the element, so an unset one reads as 0.
double femState::get1EleValueByIeIpIv(int ie, int ip, int iv) const
{
    if (!eleIvValid(iv))
        return 0;
    return eleValues.at(iv).at(IeIp(ie, ip));
}

void femState::get1EleValuesByIeIpIv(int ie, int ip, const QList<int>& ivs, double* out) const
{
    for (int k = 0; k < ivs.size(); ++k)
        out[k] = get1EleValueByIeIpIv(ie, ip, ivs.at(k));
}

bool femState::fourNodeValues(int ele, int iv, double* v) const
{
    // The large array receives the values of all nodes, which for a bigger element would overrun
    // the four places of v. Only the first four are passed on.
    double all[eleSlots];
    if (!get1NodeValueInEle(ele, iv, all))
        return false;
    std::copy(all, all + 4, v);
    return true;
}

bool femState::fourEleValues(int ele, int iv, double* v) const
{
    double all[eleSlots];
    if (!get1EleValue(ele, iv, all))
        return false;
    std::copy(all, all + 4, v);
    return true;
}

double femState::get1NodeValueAtEleCen(int ele, int iv) const
{
    // Node values as they stand, 0 for a node number below 0.
    int nodes[eleSlots];
    db->getNEP(ele, nodes);
    const int n = std::min(db->getNNode(ele), 4);
    double v[4] = {0, 0, 0, 0};
    for (int k = 0; k < n; ++k)
        v[k] = nodes[k] >= 0 && nodes[k] < numofNode ? get1NodeValue(nodes[k], iv) : 0;
    if (n == 3)
        v[3] = v[0];
    return femConst::interpolation2d(0, 0, v, false);
}

// An unset variable counts as 0 here, whereas get1EleValue would refuse it.
double femState::get1EleValueAtEleCen(int ele, int iv) const
{
    double v[4] = {0, 0, 0, 0};
    const int n = std::min(db->getNNode(ele), 4);
    for (int k = 0; k < n; ++k)
        v[k] = get1EleValueByIeIpIv(ele, k, iv);
    if (n == 3)
        v[3] = v[0];
    return femConst::interpolation2d(0, 0, v, false);
}

// ---- values at a point -------------------------------------------------------------

int femState::findEle(bool anyMaterial, int matid, const double* xy, double* rs) const
{
    if (!db)
        return -1;
    const int e = anyMaterial ? db->xy2rs(xy, rs) : db->xy2rs(matid, xy, rs);
    // The search covers the mesh of the database, while the state holds only the elements present
    // at its load id. With 100 elements in the state, a hit on element 120 counts as not found.
    return e >= 0 && e < numofEle ? e : -1;
}

double femState::getPointValue_nodev(const double* xy, int iv, int& status) const
{
    status = -1;
    double rs[2];
    const int e = findEle(true, -1, xy, rs);
    double v[4];
    // The test of e must come first, because fourNodeValues would use a negative number as an
    // index.
    if (e < 0 || !fourNodeValues(e, iv, v))
        return 0;
    status = 0;
    return femConst::interpolation2d(rs[0], rs[1], v, false);
}

double femState::getPointValue_elev(const double* xy, int iv, int& status) const
{
    status = -1;
    double rs[2];
    const int e = findEle(true, -1, xy, rs);
    if (e < 0)
        return 0;
    // The status tells only whether an element was found. A variable not set there gives 0 with
    // status 0, while getPointValue_nodev answers -1 in that case.
    status = 0;
    double v[4];
    if (!fourEleValues(e, iv, v))
        return 0;
    return femConst::interpolation2d(rs[0], rs[1], v, false);
}

// Node variables come first in out, element variables after them: with 2 and 3 of them, the
// element values start at out[2]. A variable the element lacks leaves its place untouched, which
// is why the callers fill out with zeros beforehand.
void femState::fillPointValues(int ele, const double* rs, const QList<int>& nodeIvs,
                               const QList<int>& eleIvs, double* out) const
{
    double v[4];
    for (int k = 0; k < nodeIvs.size(); ++k)
        if (fourNodeValues(ele, nodeIvs.at(k), v))
            out[k] = femConst::interpolation2d(rs[0], rs[1], v, false);
    double* eleOut = out + nodeIvs.size();
    for (int k = 0; k < eleIvs.size(); ++k)
        if (fourEleValues(ele, eleIvs.at(k), v))
            eleOut[k] = femConst::interpolation2d(rs[0], rs[1], v, false);
}

int femState::getPointValues_elev(const double* xy, const QList<int>& ivs, double* out) const
{
    // Zeroed before the search, so a point outside the elements also leaves defined values.
    std::fill(out, out + ivs.size(), 0.0);
    double rs[2];
    const int e = findEle(true, -1, xy, rs);
    if (e < 0)
        return -1;
    fillPointValues(e, rs, {}, ivs, out);
    return 0;
}

int femState::getPointValues_elev(int matid, const double* xy, const QList<int>& nodeIvs,
                                  const QList<int>& eleIvs, double* out) const
{
    std::fill(out, out + nodeIvs.size() + eleIvs.size(), 0.0);
    double rs[2];
    const int e = findEle(false, matid, xy, rs);
    if (e < 0)
        return -1;
    fillPointValues(e, rs, nodeIvs, eleIvs, out);
    return 0;
}

namespace {

// run(4, 3) gives 4, 5, 6; a count of 0 or less gives an empty list.
QList<int> run(int from, int count)
{
    QList<int> ivs;
    for (int k = 0; k < count; ++k)
        ivs.append(from + k);
    return ivs;
}

} // namespace

// The result of the search is dropped, so a point without an element shows up only as zeros in
// out.
void femState::getPointValues_elev(int matid, const double* xy, int nodeIvFrom, int nodeIvCount,
                                   int eleIvFrom, int eleIvCount, double* out) const
{
    getPointValues_elev(matid, xy, run(nodeIvFrom, nodeIvCount), run(eleIvFrom, eleIvCount), out);
}

int femState::getPointValues_elev(const double* xy, int nodeIvFrom, int nodeIvCount, int eleIvFrom,
                                  int eleIvCount, double* out) const
{
    const QList<int> nodeIvs = run(nodeIvFrom, nodeIvCount);
    const QList<int> eleIvs = run(eleIvFrom, eleIvCount);
    std::fill(out, out + nodeIvs.size() + eleIvs.size(), 0.0);
    double rs[2];
    const int e = findEle(true, -1, xy, rs);
    if (e < 0)
        return -1;
    fillPointValues(e, rs, nodeIvs, eleIvs, out);
    return 0;
}

// ---- extremes ----------------------------------------------------------------------

void femState::getMinMax_nodev(int iv, double& min, double& max) const
{
    min = noMin;
    max = noMax;
    for (int n = 0; n < numofNode; ++n)
        if (nodehaveNodeIv(iv, n))
            widen(get1NodeValue(n, iv), min, max);
}

// The flags are per node here; getMinMax_nodev1 takes them per element.
void femState::getMinMax_nodev(int iv, double& min, double& max, const QList<bool>& nodeFlags) const
{
    min = noMin;
    max = noMax;
    for (int n = 0; n < numofNode; ++n)
        if (flagged(nodeFlags, n) && nodehaveNodeIv(iv, n))
            widen(get1NodeValue(n, iv), min, max);
}

// Takes the nodes of the flagged two-dimensional elements; ContourSetting passes its element flags
// here. A node shared by several elements is visited more than once, which cannot change an
// extreme.
void femState::getMinMax_nodev1(int iv, double& min, double& max, const QList<bool>& eleFlags) const
{
    min = noMin;
    max = noMax;
    int nodes[eleSlots];
    for (int e = 0; e < numofEle; ++e) {
        if (!flagged(eleFlags, e) || !db->is2dEle(e))
            continue;
        db->getNEP(e, nodes);
        const int n = db->getNNode(e);
        for (int k = 0; k < n; ++k)
            if (nodes[k] >= 0 && nodes[k] < numofNode && nodehaveNodeIv(iv, nodes[k]))
                widen(get1NodeValue(nodes[k], iv), min, max);
    }
}

void femState::getMinMax_elev(int iv, double& min, double& max, int table) const
{
    min = noMin;
    max = noMax;
    double v[eleSlots];
    for (int e = 0; e < numofEle; ++e) {
        // Elements without the variable are skipped, so their zeros do not stretch the range:
        // values from 5 to 9 stay 5 to 9 instead of 0 to 9.
        if (eleTableIndex.at(e) != table || !get1EleValue(e, iv, v))
            continue;
        for (int k = 0, n = db->getNNode(e); k < n; ++k)
            widen(v[k], min, max);
    }
}

void femState::getMinMax_elev(int iv, double& min, double& max, const QList<bool>& eleFlags,
                              int table) const
{
    min = noMin;
    max = noMax;
    double v[eleSlots];
    for (int e = 0; e < numofEle; ++e) {
        // The flag is tested first and the values are fetched last, so v is filled only for
        // elements that count.
        if (!flagged(eleFlags, e) || eleTableIndex.at(e) != table || !get1EleValue(e, iv, v))
            continue;
        for (int k = 0, n = db->getNNode(e); k < n; ++k)
            widen(v[k], min, max);
    }
}

void femState::getMinMax_elev_byMat(int iv, double& min, double& max, const QList<bool>& matFlags,
                                    int table) const
{
    min = noMin;
    max = noMax;
    double v[eleSlots];
    for (int e = 0; e < numofEle; ++e) {
        // The material number is used as the database holds it, without the replacement by step
        // that ContourSetting applies when it makes its flags.
        if (!flagged(matFlags, db->getEleMatid(e)) || eleTableIndex.at(e) != table
            || !get1EleValue(e, iv, v))
            continue;
        for (int k = 0, n = db->getNNode(e); k < n; ++k)
            widen(v[k], min, max);
    }
}

// ---- debug listing ---------------------------------------------------------------------

void femState::print_node(int iv) const
{
    // Unset nodes are listed with a dash to set them apart from a real 0.
    qDebug().noquote() << "state" << name << "node variable" << iv;
    for (int n = 0; n < numofNode; ++n)
        qDebug().noquote() << n << (nodehaveNodeIv(iv, n) ? QString::number(get1NodeValue(n, iv))
                                                           : QStringLiteral("-"));
}
