/*
 * Works in place on the shared femStates: raw totals become increments, increments are summed back
 * into totals, fill zones get new vertical displacements, and stress levels come from the element
 * stresses. run() fixes the order, since the increments need the raw totals that ccc overwrites
 * and the fill pass reads the rebuilt ones. The correction texts steer the first three passes,
 * while the stress level depends on stresses and materials alone.
 */
#include "gvcrisppost.h"

#include "femdb.h"
#include "femstates.h"
#include "femvarnames.h"
#include "gvmaterials.h"
#include "gvmatparamnames.h"

#include <QList>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// Steps are matched against these texts as a whole, so one differing character makes a step count
// as uncorrected.
const QString zeroCorrection = QStringLiteral("位移和孔压归零(初始条件)");
const QString oldZeroCorrection = QStringLiteral("不计位移(原始地基)");
const QString fillCorrection = QStringLiteral("填筑(表面竖向位移为0)");

constexpr double pi = 3.1415926;
constexpr double minS3 = 100;   // KPa: smaller minor stresses count as this

// The value of node n in the state before, 0 when there is none or the
// node is new.
double before(const femState* prev, int n, int iv)
{
    return prev && n < prev->getNumofNode() ? prev->get1NodeValue(n, iv) : 0;
}

double dist(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

} // namespace

GvCrispPost::NodeVars::NodeVars(const femStates& set)
    : x(set.findNodeVarIndex(femVarNames[FemVar::DispX])),
      y(set.findNodeVarIndex(femVarNames[FemVar::DispY])),
      p(set.findNodeVarIndex(femVarNames[FemVar::ExcessPore])),
      dx(set.findNodeVarIndex(femVarNames[FemVar::DispIncX])),
      dy(set.findNodeVarIndex(femVarNames[FemVar::DispIncY])),
      dp(set.findNodeVarIndex(femVarNames[FemVar::ExcessPoreInc]))
{
}

GvCrispPost::GvCrispPost(femdb* mesh, femStates* stress, GvMaterials* materials,
                         QStringList corrections, Sink sink)
    : db(mesh), stts(stress), mats(materials), corrections(std::move(corrections)), sink(std::move(sink))
{
}

void GvCrispPost::msg(const QString& text) const
{
    // Calling an empty std::function throws, so without a sink the messages are dropped.
    if (sink)
        sink(text);
}

int GvCrispPost::correctionFactor(int step) const
{
    if (step < 0 || step >= corrections.size())
        return 1;
    const QString& c = corrections.at(step);
    // A fill step gets 1 too: its displacements count in full here and are adjusted later by zone.
    return c == zeroCorrection || c == oldZeroCorrection ? 0 : 1;
}

bool GvCrispPost::isFill(int step) const
{
    return step >= 0 && step < corrections.size() && corrections.at(step) == fillCorrection;
}

void GvCrispPost::run()
{
    // 1. Increments of every step.
    msg(QStringLiteral("计算增量...."));
    // This loop must finish before ccc changes a total. Raw values 5, 8, 10 with step 1 zeroed
    // give increments 5, 0, 2 and totals 5, 5, 7; in a merged loop the last increment would be 10
    // - 5 = 5.
    for (int i = 0; i < stts->count(); ++i)
        ddxddydu(i, correctionFactor(i));

    // 2. Cumulative values from the increments.
    msg(QStringLiteral("累计位移...."));
    for (int i = 0; i < stts->count(); ++i)
        ccc(i);

    // 3. Vertical displacement inside the fill zones placed so far.
    msg(QStringLiteral("竖向位移修正...."));
    const int ivY = stts->findNodeVarIndex(femVarNames[FemVar::DispY]);
    if (ivY >= 0) {
        // State i is corrected for the fill zones of steps 0 to i, oldest first, so a later zone's
        // outline reads values that earlier zones have already changed.
        for (int i = 0; i < stts->count(); ++i) {
            for (int j = 0; j < i; ++j)
                if (isFill(j))
                    modifyDYInZone(j, db, stts->at(i), ivY, 1);
            if (isFill(i))
                modifyDYInZone(i, db, stts->at(i), ivY, 0);
        }
    }

    // 4. Stress level.
    makeDuncanS();
    msg(QStringLiteral("计算完成."));
}

void GvCrispPost::ddxddydu(int step, int factor)
{
    femState* st = stts->at(step);
    if (!st)
        return;
    const femState* prev = stts->at(step - 1);
    const NodeVars iv(*stts);
    // If one of the four displacement variables is missing the step is left untouched, pore
    // pressure included.
    if (!iv.displacements())
        return;
    for (int n = 0; n < st->getNumofNode(); ++n) {
        // With factor 0 the increment is 0, so ccc carries the previous total forward for an old
        // node and gives a new node 0.
        st->set1NodeValue(iv.dx, n, factor * (st->get1NodeValue(n, iv.x) - before(prev, n, iv.x)));
        st->set1NodeValue(iv.dy, n, factor * (st->get1NodeValue(n, iv.y) - before(prev, n, iv.y)));
        if (iv.p >= 0 && st->nodehaveNodeIv(iv.dp, n))
            st->set1NodeValue(iv.dp, n, st->get1NodeValue(n, iv.p) - before(prev, n, iv.p));
    }
}

void GvCrispPost::ccc(int step)
{
    femState* st = stts->at(step);
    if (!st)
        return;
    const femState* prev = stts->at(step - 1);
    const NodeVars iv(*stts);
    if (!iv.displacements())
        return;
    // State step - 1 holds its rebuilt totals already.
    for (int n = 0; n < st->getNumofNode(); ++n) {
        st->set1NodeValue(iv.x, n, before(prev, n, iv.x) + st->get1NodeValue(n, iv.dx));
        st->set1NodeValue(iv.y, n, before(prev, n, iv.y) + st->get1NodeValue(n, iv.dy));
        if (iv.p >= 0 && iv.dp >= 0 && st->nodehaveNodeIv(iv.p, n))
            st->set1NodeValue(iv.p, n, before(prev, n, iv.p) + st->get1NodeValue(n, iv.dp));
    }
}

void GvCrispPost::modifyDYInZone(int zoneStep, femdb* mesh, femState* state, int variable, int flag)
{
    if (!mesh || !state)
        return;
    // 1. Outlines of the elements the step adds.
    const QList<QVector<QPointF>> polygons = mesh->getboundPolygons_subzone(zoneStep);
    if (polygons.isEmpty())
        return;

    // 2. Values at the outline vertices; in the zone's own step only the
    // top (edges running towards smaller x) keeps its value.
    QList<QVector<double>> values;
    // Outline values are copied before step 3 writes a node, so the result does not depend on node
    // order.
    for (const QVector<QPointF>& poly : polygons) {
        const QList<int> ids = mesh->findNodeIds(QList<QPointF>(poly.cbegin(), poly.cend()), zoneStep);
        // A vertex without a node in this state keeps 0, which holds the list at the polygon's
        // length as pointValueInZone requires.
        QVector<double> v(poly.size(), 0.0);
        for (int k = 0; k < ids.size(); ++k)
            if (ids.at(k) >= 0 && ids.at(k) < state->getNumofNode())
                v[k] = state->get1NodeValue(ids.at(k), variable);
        if (flag == 0) {
            QVector<bool> top(poly.size(), false);
            // Outlines are expected counter-clockwise with y upwards. For (0,0), (4,0), (4,2),
            // (0,2), (0,0) only the edge from (4,2) to (0,2) runs towards smaller x, so those two
            // vertices keep their values. The side from last point to first is not visited, so a
            // closed outline has to repeat its first point.
            for (int k = 0; k + 1 < poly.size(); ++k)
                if (poly.at(k).x() - poly.at(k + 1).x() > 0)
                    top[k] = top[k + 1] = true;
            for (int k = 0; k < v.size(); ++k)
                if (!top.at(k))
                    v[k] = 0;
        }
        values.append(v);
    }

    // 3. The nodes the step adds, from the first outline that holds them.
    const int from = mesh->countOfNodeAtloadid(zoneStep - 1);
    const int to = std::min(mesh->countOfNodeAtloadid(zoneStep), state->getNumofNode());
    for (int n = from; n < to; ++n) {
        const double x = mesh->get1x(n);
        const double y = mesh->get1y(n);
        for (int p = 0; p < polygons.size(); ++p) {
            double out = 0;
            // A node for which no outline yields a value stays as it was.
            if (pointValueInZone(x, y, polygons.at(p), values.at(p), out)) {
                state->set1NodeValue(variable, n, out);
                break;
            }
        }
    }
}

bool GvCrispPost::pointIsInZone(double x, double y, const QVector<QPointF>& polygon)
{
    if (polygon.size() < 2)
        return false;
    if (QPolygonF(polygon).containsPoint(QPointF(x, y), Qt::WindingFill))
        return true;
    const int n = int(polygon.size());
    for (int k = 0; k < n; ++k) {
        const QPointF& p = polygon.at(k);
        const QPointF& q = polygon.at((k + 1) % n);
        // The two distances add up to the edge length only on the edge itself. The tolerance is on
        // that sum, not on the offset: beside the middle of an edge of length 2, a point about
        // 0.01 away still passes.
        if (dist(p.x(), p.y(), q.x(), q.y()) + 0.0001 > dist(p.x(), p.y(), x, y) + dist(x, y, q.x(), q.y()))
            return true;
    }
    return false;
}

bool GvCrispPost::pointValueInZone(double x, double y, const QVector<QPointF>& polygon,
                                   const QVector<double>& values, double& out)
{
    if (values.size() != polygon.size() || !pointIsInZone(x, y, polygon))
        return false;
    bool lower = false, upper = false;
    double yL = 0, vL = 0, yU = 0, vU = 0;
    for (int k = 0; k + 1 < polygon.size(); ++k) {
        const double x1 = polygon.at(k).x(), x2 = polygon.at(k + 1).x();
        // Vertical edges are skipped because t would divide by zero. The product is negative when
        // x lies outside the edge: for 0 to 4, x = 1 gives 3 and x = 5 gives -5. The small margin
        // admits an x just past an end.
        if (x1 == x2 || (x - x2) * (x1 - x) < -0.0001)
            continue;
        const double t = (x - x1) / (x2 - x1);
        const double ye = polygon.at(k).y() + t * (polygon.at(k + 1).y() - polygon.at(k).y());
        const double ve = values.at(k) + t * (values.at(k + 1) - values.at(k));
        // Direction tells the side, as for the top edges above. If several edges on one side cover
        // x, the last one visited wins.
        if (x1 < x2) {
            lower = true;
            yL = ye;
            vL = ve;
        } else {
            upper = true;
            yU = ye;
            vU = ve;
        }
    }
    if (!lower || !upper)
        return false;
    // Where the edges nearly meet, the mean avoids dividing by a tiny height. Otherwise the value
    // is linear in y: with 0 on the lower edge at y = 0 and -5 on the upper at y = 2, y = 1 gives
    // -2.5.
    out = std::fabs(yU - yL) < 0.01 ? (vL + vU) / 2 : vL + (y - yL) * (vU - vL) / (yU - yL);
    return true;
}

void GvCrispPost::makeDuncanS()
{
    msg(QStringLiteral("计算应力水平...."));
    const int ivS1 = stts->findEleVarIndex(femVarNames[FemVar::StressMajor], 0);
    const int ivS3 = stts->findEleVarIndex(femVarNames[FemVar::StressMinor], 0);
    const int ivS = stts->findEleVarIndex(femVarNames[FemVar::StressLevel], 0);
    if (ivS < 0 || !mats)
        return;
    const QString eb = matParamNames[MatParam::TypeDuncanEB];
    const QString eu = matParamNames[MatParam::TypeDuncanEU];
    for (int i = 0; i < stts->count(); ++i) {
        femState* st = stts->at(i);
        for (int e = 0; e < st->getNumofEle(); ++e) {
            // Beams and contacts keep their own table.
            if (st->getEleTableIndex(e) != 0)
                continue;
            // The level array has room for four corners, so a fifth point of the state is not
            // written by this pass.
            const int nnode = std::min(db->getNNode(e), 4);
            double level[4] = {0, 0, 0, 0};
            GvMaterial* m = mats->at(db->getEleMatid(e));
            const QString type = m->GetMatTypeName();
            const bool stresses = ivS1 >= 0 && ivS3 >= 0 && st->elehaveEleIv(ivS1, e)
                                  && st->elehaveEleIv(ivS3, e);
            if ((type == eb || type == eu) && stresses) {
                const double c = m->GetValue(matParamNames[MatParam::DcC]).toDouble();
                const double fi0 = m->GetValue(matParamNames[MatParam::DcFi0]).toDouble() * pi / 180;
                const double dfi = m->GetValue(matParamNames[MatParam::DcDFi]).toDouble() * pi / 180;
                for (int k = 0; k < nnode; ++k) {
                    const double s1 = st->get1EleValueByIeIpIv(e, k, ivS1);
                    // The raised value enters the friction angle, the strength and the stress
                    // difference alike.
                    const double s3 = std::max(st->get1EleValueByIeIpIv(e, k, ivS3), minS3);
                    // The angle, in radians, falls as s3 grows: 40 degrees with a reduction of 10
                    // gives about 37 at s3 = 100, where the logarithm is 0.301.
                    const double fi = fi0 - dfi * std::log10((s3 + 100) / 100);
                    const double strength = 2 * c * std::cos(fi) + 2 * s3 * std::sin(fi);
                    // The level is the stress difference over its Mohr-Coulomb limit, capped at 1.
                    // With c = 0, a constant 30 degrees, s1 = 400 and s3 = 200, the strength term
                    // is 200 and the level 200 * 0.5 / 200 = 0.5.
                    double s = 1;
                    // No strength left (c = 0 and fi = 0, or a negative
                    // sum): fully mobilised.
                    if (!(c == 0 && fi == 0) && strength > 0)
                        s = std::min(1.0, std::fabs(s1 - s3) * (1 - std::sin(fi)) / strength);
                    level[k] = s;
                }
            }
            // The write stands outside the material test, so zeros replace an earlier level where
            // none was computed.
            st->set1EleValue(ivS, e, level, nnode);
        }
    }
}
