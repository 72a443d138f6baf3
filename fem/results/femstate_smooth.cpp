// Smoothing element values at the nodes, and the time a state's name holds.
#include "femstate.h"

#include "femconst.h"
#include "femdb.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

constexpr int eleSlots = 24;
constexpr int stackNodes = 256;   // scratch without allocation up to this many nodes
constexpr int beamForceTable = 1;

} // namespace

void femState::smoothAll(int table, bool byMat)
{
    smooth(table, 0, numofEleVar - 1, byMat);
}

void femState::smooth(int table, int ivFrom, int ivTo, bool byMat)
{
    if (!db)
        return;
    for (int iv = ivFrom; iv <= ivTo; ++iv) {
        if (!byMat) {
            smooth1v1mat(table, iv, -1);
            continue;
        }
        for (int mat = 0, last = db->getMaxMatid(); mat <= last; ++mat)
            smooth1v1mat(table, iv, mat);
    }
}

bool femState::smoothTakes(int ele, int table, int iv, int mat) const
{
    if (mat != -1 && db->getEleMatid(ele) != mat)
        return false;
    switch (db->getEleType(ele)) {
    case femConst::Contact4:
    case femConst::Contact6:
    case femConst::Beam2:
    case femConst::BeamHinge:
        return false;
    default:
        break;
    }
    return eleTableIndex.at(ele) == table && elehaveEleIv(iv, ele);
}

void femState::smooth1v1mat(int table, int iv, int mat)
{
    if (iv < 0 || iv >= numofEleVar || !eleIvValid(iv))
        return;
    // 1. Sums and counts per node.
    QVarLengthArray<double, stackNodes> sum(numofNode);
    QVarLengthArray<int, stackNodes> count(numofNode);
    std::fill(sum.begin(), sum.end(), 0.0);
    std::fill(count.begin(), count.end(), 0);

    // 2-3. Every taking element adds its point k to its node k.
    int nodes[eleSlots];
    double v[eleSlots];
    for (int e = 0; e < numofEle; ++e) {
        if (!smoothTakes(e, table, iv, mat))
            continue;
        get1EleValue(e, iv, v);
        db->getNEP(e, nodes);
        for (int k = 0, n = db->getNNode(e); k < n; ++k) {
            if (nodes[k] < 0 || nodes[k] >= numofNode)
                continue;
            sum[nodes[k]] += v[k];
            ++count[nodes[k]];
        }
    }
    // 4. Node averages.
    for (int i = 0; i < numofNode; ++i)
        if (count[i] != 0)
            sum[i] /= count[i];
    // 5. The averages become the taking elements' node points.
    for (int e = 0; e < numofEle; ++e) {
        if (!smoothTakes(e, table, iv, mat))
            continue;
        db->getNEP(e, nodes);
        for (int k = 0, n = db->getNNode(e); k < n; ++k)
            v[k] = nodes[k] >= 0 && nodes[k] < numofNode ? sum[nodes[k]] : v[k];
        set1EleValue(iv, e, v, -1);
    }
}

void femState::smoothMNQ(int iv, int mat)
{
    if (!db || iv < 0 || iv >= numofEleVar || !eleIvValid(iv))
        return;
    auto takes = [&](int e) {
        return (mat == -1 || db->getEleMatid(e) == mat) && eleTableIndex.at(e) == beamForceTable
               && elehaveEleIv(iv, e);
    };
    // 1. Sums and counts per node over the beam elements.
    QVarLengthArray<double, stackNodes> sum(numofNode);
    QVarLengthArray<int, stackNodes> count(numofNode);
    std::fill(sum.begin(), sum.end(), 0.0);
    std::fill(count.begin(), count.end(), 0);
    int nodes[eleSlots];
    double v[eleSlots];
    for (int e = 0; e < numofEle; ++e) {
        if (!takes(e))
            continue;
        get1EleValue(e, iv, v);
        db->getNEP(e, nodes);
        for (int k = 0, n = db->getNNode(e); k < n; ++k) {
            if (nodes[k] < 0 || nodes[k] >= numofNode)
                continue;
            sum[nodes[k]] += v[k];
            ++count[nodes[k]];
        }
    }
    // 2-3. Only where exactly two elements meet is the force averaged.
    for (int e = 0; e < numofEle; ++e) {
        if (!takes(e))
            continue;
        get1EleValue(e, iv, v);
        db->getNEP(e, nodes);
        for (int k = 0, n = db->getNNode(e); k < n; ++k)
            if (nodes[k] >= 0 && nodes[k] < numofNode && count[nodes[k]] == 2)
                v[k] = sum[nodes[k]] / 2;
        set1EleValue(iv, e, v, -1);
    }
}

// ---- time in the name ----------------------------------------------------------

QString femState::timeText() const
{
    // The text after the first "Time=" up to a following one, cut at ",".
    const QStringList pieces = name.split(QStringLiteral("Time="));
    if (pieces.size() < 2)
        return QString();
    return pieces.at(1).section(QLatin1Char(','), 0, 0);
}

double femState::getTime() const
{
    QString t = timeText();
    for (const QChar unit : {u'h', u'H', u'd', u'D'})
        t.remove(unit);
    // Unsteady seepage steps write the unit in brackets, "12(h)".
    if (t.endsWith(QLatin1String("()")))
        t.chop(2);
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

QString femState::getTime_unit() const
{
    return timeText().contains(QLatin1Char('h')) ? QStringLiteral("h") : QStringLiteral("d");
}
