// Results along beams, across cuts and at points: internal-force diagrams
// of beam elements and of bands of plane elements, section values along a
// line and single values at a point.
#include "gvcaditemmaker.h"
#include "gvcaditemmaker_shared.h"

#include "femconst.h"
#include "femdb.h"
#include "femdrawingnames.h"
#include "femstate.h"
#include "femstates.h"
#include "geotools.h"
#include "gvcad2dapp.h"
#include "gvcaditem36_sectionvalues.h"
#include "gvcaditem37_mnq.h"
#include "gvmaterials.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int beamTable = 1;        // element table of the beam forces
constexpr int cutSamples = 20;      // intervals of the integration across a cut
constexpr double linearArm = 0.6666; // lever of an interval's linear part, in intervals (0.6666, not 2/3)
constexpr int sectionSamples = 100; // samples of a section line, both ends included
constexpr int minCuts = 10;         // fewest intervals of a plane-element diagram

// The beam-force variable of a diagram name and whether it is an envelope;
// an empty variable for any other name.
QString beamVariable(const QString& name, bool& envelope)
{
    envelope = name.endsWith(QStringLiteral("包络图"));
    const QString base = envelope ? name.left(name.size() - 3) + QStringLiteral("图") : name;
    if (base == femDrawingNames[FemDrawing::Moment])
        return QStringLiteral("M(KN-m)");
    if (base == femDrawingNames[FemDrawing::Axial])
        return QStringLiteral("N(KN)");
    if (base == femDrawingNames[FemDrawing::Shear])
        return QStringLiteral("Q(KN)");
    return {};
}

// The force section_MNQ computes for a diagram name: 0 moment, 1 normal
// force, 2 shear force, -1 for another name.
int cutForce(const QString& name)
{
    if (name == femDrawingNames[FemDrawing::Moment])
        return 0;
    if (name == femDrawingNames[FemDrawing::Axial])
        return 1;
    if (name == femDrawingNames[FemDrawing::Shear])
        return 2;
    return -1;
}

bool closedLine(const QList<QPointF>& line)
{
    return line.size() > 1 && std::fabs(line.first().x() - line.last().x()) <= 1e-12
           && std::fabs(line.first().y() - line.last().y()) <= 1e-12;
}

} // namespace

void GvCadItemMaker::drawMNQ(GvCAD2dApp* doc, int state, QString name)
{
    // 1. Stress states, a diagram name and its variable.
    femStates* states = statesOf(doc, StressStates, state);
    if (!states)
        return;
    bool envelope = false;
    const QString variable = beamVariable(name, envelope);
    const int iv = variable.isEmpty() ? -1 : states->findEleVarIndex(variable, beamTable);
    const femdb* mesh = states->getDb();
    if (iv < 0 || !mesh)
        return;
    const femState* stt = states->at(state);
    // 2. No beam values: nothing to draw.
    double lo = 0, hi = 0;
    stt->getMinMax_elev(iv, lo, hi, beamTable);
    if (hi < lo)
        return;
    // 3. One diagram, two for an envelope.
    auto first = std::make_unique<GvCadItem37_MNQ>();
    std::unique_ptr<GvCadItem37_MNQ> second;
    if (envelope)
        second = std::make_unique<GvCadItem37_MNQ>();
    // 4. Every two-node beam of the step whose material is shown.
    const GvMaterials* mats = doc->getMaterials();
    const int count = std::min({mesh->countOfEleAtloadid(stt->getLoadId()), mesh->countOfEle(), stt->getNumofEle()});
    for (int e = 0; e < count; ++e) {
        if (!gvmaker::materialShown(states, mats, StressStates, state, mesh->getEleMatid(e)))
            continue;
        if (mesh->getEleType(e) != femConst::Beam2)
            continue;
        const int a = mesh->IeIp(e, 0), b = mesh->IeIp(e, 1);
        const QList<QPointF> points{QPointF(mesh->get1x(a), -mesh->get1y(a)),
                                    QPointF(mesh->get1x(b), -mesh->get1y(b))};
        if (!envelope) {
            first->addBeam(points, {-stt->get1EleValueByIeIpIv(e, 0, iv), -stt->get1EleValueByIeIpIv(e, 1, iv)});
            continue;
        }
        // The smallest and largest value over the states up to this one;
        // a range of one sign reaches 0 on its other side.
        double mins[2], maxs[2];
        for (int p = 0; p < 2; ++p) {
            states->get1EleValueByIeIpIv_MinMax(state, e, p, iv, mins[p], maxs[p]);
            if (mins[p] > 0 && maxs[p] > 0)
                mins[p] = 0;
            else if (mins[p] < 0 && maxs[p] < 0)
                maxs[p] = 0;
        }
        first->addBeam(points, {-mins[0], -mins[1]});
        second->addBeam1(points, {-maxs[0], -maxs[1]});
    }
    // 5. Scaled, built and added; the envelope's second half at the first
    // one's scale.
    first->setSymbolRatio(0);
    first->make();
    const double ratio = first->getSymbolRatio();
    doc->addItem(first.release(), true);
    if (second) {
        second->setSymbolRatio(ratio);
        second->make();
        doc->addItem(second.release(), true);
    }
}

void GvCadItemMaker::drawMNQ2d(GvCAD2dApp* doc, int state, QString name, QList<QPointF> line1,
                               QList<QPointF> line2, int n)
{
    // 1. Stress states and a force to compute.
    femStates* states = statesOf(doc, StressStates, state);
    const int what = cutForce(name);
    if (!states || what < 0)
        return;
    // A line of one point or of no length gives no cut positions.
    if (line1.size() < 2 || line2.size() < 2 || geotools::polylineLenth(line1) <= 0
        || geotools::polylineLenth(line2) <= 0) {
        doc->info_Scroll(QStringLiteral("内力计算:截面线至少2点且长度不为0,命令不执行"));
        return;
    }
    // 2. Two closed lines are paired from the nearest points.
    if (closedLine(line1) && closedLine(line2)) {
        geotools::antiClockwise(&line1);
        geotools::antiClockwise(&line2);
        int k = 0;
        double best = QLineF(line1.first(), line2.first()).length();
        for (int i = 1; i < line2.size(); ++i) {
            const double d = QLineF(line1.first(), line2.at(i)).length();
            if (d < best) {
                best = d;
                k = i;
            }
        }
        if (k > 0) {
            for (int i = 1; i < k; ++i)
                line2.append(line2.at(i));
            line2.remove(0, k);
            line2.append(line2.first());
        }
    }
    // 3. Both lines run the same way.
    if (QLineF(line1.first(), line2.last()).length() < QLineF(line1.first(), line2.first()).length())
        std::reverse(line2.begin(), line2.end());
    // 4. Line 1 on the agreed side.
    if (QLineF(line1.at(0), line1.at(1)).angleTo(QLineF(line1.at(0), line2.at(0))) < 180)
        std::swap(line1, line2);
    // 5. The cuts and their forces.
    n = std::max(n, minCuts);
    QList<QPointF> points;
    QList<double> values;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const QLineF cut(geotools::PointAtPline(&line1, t), geotools::PointAtPline(&line2, t));
        const QPointF mid = cut.center();
        points.append(QPointF(mid.x(), -mid.y()));
        values.append(section_MNQ(state, states, cut, what));
    }
    // 6. One diagram over the cut midpoints.
    auto* diagram = new GvCadItem37_MNQ;
    for (int i = 0; i + 1 < points.size(); ++i)
        diagram->addBeam({points.at(i), points.at(i + 1)}, {values.at(i), values.at(i + 1)});
    diagram->setSymbolRatio(0);
    diagram->make();
    doc->addItem(diagram, true);
}

double GvCadItemMaker::section_MNQ(int state, femStates* states, QLineF cut, int what)
{
    const femState* stt = states ? states->at(state) : nullptr;
    if (!stt || what < 0 || what > 2)
        return 0;
    // 1. The stress components.
    const QList<int> ivs{states->findEleVarIndex(QStringLiteral("x正应力(KPa)"), 0),
                         states->findEleVarIndex(QStringLiteral("y正应力(KPa)"), 0),
                         states->findEleVarIndex(QStringLiteral("xy剪应力(KPa)"), 0)};
    const double L = cut.length();
    if (L <= 0)
        return 0;
    const double c = cut.dx() / L, s = cut.dy() / L;
    // 2. Normal and shear stress at 21 points along the cut.
    double sn[cutSamples + 1], tau[cutSamples + 1];
    for (int i = 0; i <= cutSamples; ++i) {
        const QPointF p = cut.pointAt(double(i) / cutSamples);
        const double xy[3] = {p.x(), p.y(), 0};
        double v[3] = {0, 0, 0};
        stt->getPointValues_elev(xy, ivs, v);
        sn[i] = s * s * v[0] + c * c * v[1] - 2 * c * s * v[2];
        tau[i] = c * s * v[0] - c * s * v[1] + (c * c - s * s) * v[2];
    }
    // 3. Trapezoids over the intervals; the moment about the cut's middle
    // takes each interval's linear part at linearArm * h from its start.
    const double h = L / cutSamples;
    double result = 0;
    for (int j = 0; j < cutSamples; ++j) {
        if (what == 1) {
            result += (sn[j] + sn[j + 1]) / 2 * h;
        } else if (what == 2) {
            result += (tau[j] + tau[j + 1]) / 2 * h;
        } else {
            const double sj = j * h;
            result += sn[j] * h * (sj + h / 2 - L / 2) + (sn[j + 1] - sn[j]) * (h / 2) * (sj + linearArm * h - L / 2);
        }
    }
    return result;
}

void GvCadItemMaker::drawSectionValue(QString name, QPointF p1, QPointF p2, int state, GvCAD2dApp* doc, int kind)
{
    // 1. The state set of the kind.
    femStates* states = statesOf(doc, kind, state);
    if (!states)
        return;
    // 2. 100 samples from end to end, 0 where nothing is found.
    QList<QPointF> points;
    QList<double> values;
    const QLineF line(p1, p2);
    for (int i = 0; i < sectionSamples; ++i) {
        const QPointF p = line.pointAt(double(i) / (sectionSamples - 1));
        const double xyz[3] = {p.x(), -p.y(), 0};
        double v = 0;
        if (states->get1ValueAtPoint(name, xyz, state, v) != 0)
            v = 0;
        points.append(p);
        values.append(v);
    }
    // 3. The section item.
    auto* section = new GvCadItem36_SectionValues;
    section->set(points, values);
    section->make();
    doc->addItem(section, true);
}

void GvCadItemMaker::draw1PointValue(QString name, QPointF point, int state, GvCAD2dApp* doc, int kind)
{
    femStates* states = statesOf(doc, kind, state);
    if (!states)
        return;
    const double xyz[3] = {point.x(), -point.y(), 0};
    double v = 0;
    if (states->get1ValueAtPoint(name, xyz, state, v) == 0)
        doc->AddtoNumGroup(name, point, QString::number(v, 'g', 6));
}

void GvCadItemMaker::stressRotate(const double* in, double a, double b, double* out)
{
    out[0] = b * b * in[0] + a * a * in[1] + 2 * a * b * in[2];
    out[1] = a * a * in[0] + b * b * in[1] - 2 * a * b * in[2];
    // The shear turns with the normal stresses: -(sx - sy) sin t cos t.
    out[2] = -a * b * in[0] + a * b * in[1] + (b * b - a * a) * in[2];
}
