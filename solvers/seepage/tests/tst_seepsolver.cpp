// The seepage solver against closed forms: a confined rectangle between
// two heads (linear head, Darcy discharge, balance), a rectangular dam with
// a seepage face (Dupuit-Charny discharge, converging under refinement, the
// outflow balancing the inflow and the surface settling on every mesh, the
// face draining or lying dry), a block split by a column of interface
// elements, several head conditions with a material shift, unsteady runs
// (a constant boundary, a rise to a new steady state, the storage balance),
// and the refusals and boundary-class rules.
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "seepheadchange.h"
#include "seepheadmixing.h"
#include "seeprun.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using seeptest::line;
using seeptest::Block;
using seeptest::Materials;
using seeptest::noteValue;
using seeptest::Run;
using SeepModel = seeptest::Model;

namespace {

constexpr double k = 1e-5;   // m/s

// A rectangular homogeneous dam, L = 10 m long and 11 m high, heads 10 m
// upstream and 2 m downstream, a seepage face above the tail water, on
// nx x ny quadrilaterals. Its inflow (m3/s per m).
double damInflow(int nx, int ny, int* rc = nullptr, double* outflow = nullptr)
{
    Block block(QStringLiteral("均质土"), k, k, 0.1, 10, 11, nx, ny);
    SeepModel& model = block.model;
    Run& run = block.run;
    run.head(line(0, 0, 0, 11), 10);
    run.head(line(10, 0, 10, 2), 2);
    run.bounds.faces << line(10, 2, 10, 11);
    const int code = run.steady();
    if (rc)
        *rc = code;
    femState* s = model.states.last();
    if (!s)
        return NAN;
    if (outflow)
        *outflow = noteValue(s, 3);
    return noteValue(s, 2);
}

// Area under the free surface: along each column of nodes, the height where
// the pressure head crosses zero, summed by the trapezoidal rule.
double wetArea(femState* s, const femdb& db, int nx, int ny, double w, double h)
{
    QList<double> top;
    for (int i = 0; i <= nx; ++i) {
        double level = h;
        for (int j = 0; j < ny; ++j) {
            const int a = db.findNodeId(w * i / nx, h * j / ny, -1);
            const int b = db.findNodeId(w * i / nx, h * (j + 1) / ny, -1);
            const double pa = s->get1NodeValue(a, 1), pb = s->get1NodeValue(b, 1);
            if (pa > 0 && pb <= 0) {
                level = h * j / ny + (h / ny) * pa / (pa - pb);
                break;
            }
        }
        top << level;
    }
    double area = 0;
    for (int i = 0; i < nx; ++i)
        area += (top.at(i) + top.at(i + 1)) / 2 * (w / nx);
    return area;
}

// The figures of a free-surface solve as the line that ends its condition
// gives them: iterations, change (a share of the span of the levels) and
// balance (a share of the inflow); iterations -1 when no such line.
struct Settling {
    int iterations = -1;
    double change = NAN;
    double balance = NAN;
    bool settled = false;
};

Settling settlingOf(const QStringList& lines, int key = 0)
{
    static const QRegularExpression done(
        QStringLiteral("^工况(\\d+):求解完成;迭代(\\d+)次,相对水头变化=([^,]+),进出流量差=([^%]+)%;$"));
    static const QRegularExpression unsettled(QStringLiteral(
        "^警告:工况(\\d+)自由面迭代(\\d+)次未收敛,相对水头变化=([^,]+),进出流量差=([^%]+)%,保留水头变化最小的迭代结果;$"));
    Settling out;
    for (const QString& l : lines)
        for (const QRegularExpression* re : {&done, &unsettled}) {
            const QRegularExpressionMatch m = re->match(l);
            if (m.hasMatch() && m.captured(1).toInt() == key) {
                out.iterations = m.captured(2).toInt();
                out.change = m.captured(3).toDouble();
                out.balance = m.captured(4).toDouble() / 100;
                out.settled = re == &done;
            }
        }
    return out;
}

// A rectangular dam's boundaries: the head H1 on its upstream face, H2 on
// its downstream face up to H2 and a seepage face above.
void damBounds(Run& run, double L, double H1, double H2)
{
    run.head(line(0, 0, 0, H1), H1);
    run.head(line(L, 0, L, H2), H2);
    run.bounds.faces << line(L, H2, L, H1);
}

enum class DamMesh { Quads, Triangles, GradedTriangles };

// A rectangular dam L long and H1 high (the upstream head), the tail water
// H2 and a seepage face above it, on nx x ny elements in rows at H1 j / ny;
// graded columns narrow to a tenth towards the face.
struct DamCase {
    double L, H1, H2;
    int nx, ny;
    DamMesh mesh;
    // Dupuit-Charny's discharge, m3/s per m.
    double q() const { return k * (H1 * H1 - H2 * H2) / (2 * L); }
};

struct Dam {
    Materials m;
    SeepModel model;
    Run run{m, model};
    explicit Dam(const DamCase& c)
    {
        m.add(QStringLiteral("均质土"), k, k, 0.1);
        if (c.mesh == DamMesh::Quads)
            seeptest::addRect(model.db, c.L, c.H1, c.nx, c.ny);
        else
            seeptest::addRectTriangles(model.db, c.L, c.H1, c.nx, c.ny, c.mesh == DamMesh::GradedTriangles ? 0.1 : 1.0);
        model.finish(m);
        run.head(line(0, 0, 0, c.H1), c.H1);
        run.head(line(c.L, 0, c.L, c.H2), c.H2);
        run.bounds.faces << line(c.L, c.H2, c.L, c.H1);
    }
};

// The long thin dam with its heads and seepage face, each element cut
// m x m times.
struct ThinDam {
    Materials m;
    SeepModel model;
    Run run{m, model};
    explicit ThinDam(int cuts = 1)
    {
        namespace thin = seeptest::longThinDam;
        m.add(QStringLiteral("均质土"), k, k, 0.1);
        thin::mesh(model.db, cuts);
        model.finish(m);
        run.head(line(0, 0, 0, thin::H1), thin::H1);
        run.head(line(thin::L, 0, thin::L, thin::H2), thin::H2);
        run.bounds.faces << line(thin::L, thin::H2, thin::L, thin::H1);
    }
};

} // namespace

Q_DECLARE_METATYPE(DamCase)

class TstSeepSolver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { seeptest::quiet(true); }
    void cleanupTestCase() { seeptest::quiet(); }
    void confinedRectangle_data();
    void confinedRectangle();
    void damDischarge();
    void damOutflowBalances_data();
    void damOutflowBalances();
    void unsettledSurfaceReported();
    void gradedExitSettles_data();
    void gradedExitSettles();
    void baseDrainSettles_data();
    void baseDrainSettles();
    void layeredSurfaceCreeps();
    void headMixing_data();
    void headMixing();
    void imbalanceWarnedApart();
    void headChangeIsAMean_data();
    void headChangeIsAMean();
    void changeKeepsWithNodeCount();
    void headAboveWaterCounted();
    void faceDrainsOrLiesDry_data();
    void faceDrainsOrLiesDry();
    void interfaceColumn_data();
    void interfaceColumn();
    void conditionsWithMaterialShift();
    void conditionCountsDiffer();
    void setupRefusals_data();
    void setupRefusals();
    void boundaryRefusals_data();
    void boundaryRefusals();
    void faceBeforeHead();
    void nodeOfNoElementHeldAtZero();
    void unsteadyConstantBoundary();
    void unsteadyRiseAndStorage_data();
    void unsteadyRiseAndStorage();
    void unsteadyIgnoresConditions();
    void unsteadyNeedsSpecificYield();
    void unsteadyRefusesEmptyRun();
};

// Heads 20 and 15 above a 10 x 4 rectangle: fully saturated, H = 20 - x/2,
// q = k dh D / L in and out.
void TstSeepSolver::confinedRectangle_data()
{
    QTest::addColumn<bool>("triangles");
    QTest::newRow("quadrilaterals") << false;
    QTest::newRow("triangles") << true;
}

void TstSeepSolver::confinedRectangle()
{
    QFETCH(bool, triangles);
    Materials m;
    SeepModel model;
    seeptest::confinedBlock(m, model, triangles, k, k);
    Run run(m, model);
    run.head(line(0, 0, 0, 4), 20);
    run.head(line(10, 0, 10, 4), 15);
    QCOMPARE(run.steady(), int(seepsolver::Ok));

    QCOMPARE(model.states.getTitle(), QStringLiteral("二维稳定渗流"));
    QCOMPARE(model.states.getKind(), 0);
    QCOMPARE(model.states.count(), 1);
    femState* s = model.states.last();
    QCOMPARE(s->getName(), QStringLiteral("渗流0,H=20(m)"));
    QVERIFY(seeptest::headError(s, model.db, [](double x, double) { return 20 - x / 2; }) < 1e-9);
    const double q = k * 5 * 4 / 10;
    QVERIFY2(std::fabs(noteValue(s, 2) - q) < 1e-9 * q, qPrintable(s->getNotesText()->value(2)));
    QVERIFY(std::fabs(noteValue(s, 3) + q) < 1e-9 * q);
    QCOMPARE(noteValue(s, 4), 20.0);
    QCOMPARE(s->getNotesText()->size(), 6);
    double v[4];
    QVERIFY(s->get1EleValue(0, 3, v));
    QVERIFY(std::fabs(v[0] - k / 2) < 1e-9 * k);
    QVERIFY(run.lines.contains(QStringLiteral("求解稳定渗流...")));
    // Nothing dries: settled once the heads repeat, in and out alike.
    const Settling settled = settlingOf(run.lines);
    QVERIFY(settled.settled);
    QCOMPARE(run.lines.last(), run.lines.filter(QStringLiteral("工况0:求解完成;")).value(0));
    QVERIFY(settled.iterations >= 2 && settled.iterations <= 4);
    QVERIFY(settled.change < 1e-12 && settled.balance < 1e-9);
    QCOMPARE(run.progress.last(), 100);
}

// Dupuit-Charny: q = k (h1^2 - h2^2) / (2 L), exact for the discharge of a
// rectangular dam with a seepage face.
void TstSeepSolver::damDischarge()
{
    const double q = k * (10 * 10 - 2 * 2) / (2 * 10);
    int rc = -9;
    double out = 0;
    double fineOut = 0;
    const double coarse = damInflow(2, 11);
    const double modest = damInflow(10, 11, &rc, &out);
    const double fine = damInflow(40, 44, nullptr, &fineOut);
    qInfo("q/q_exact: %.4f %.4f %.4f", coarse / q, modest / q, fine / q);
    QVERIFY(rc >= 0);
    QVERIFY2(std::fabs(modest - q) < 0.03 * q, qPrintable(QString::number(modest / q)));
    QVERIFY2(std::fabs(out + q) < 0.03 * q, qPrintable(QString::number(out / q)));
    QVERIFY2(std::fabs(fineOut + q) < 0.03 * q, qPrintable(QString::number(fineOut / q)));
    // Below about 0.1 % the unsettled free surface blurs the trend.
    QVERIFY(std::fabs(modest - q) < std::fabs(coarse - q));
    QVERIFY(std::fabs(fine - q) < std::fabs(coarse - q));
}

// Dams meshed in uniform rows at y = H1 j / ny, H1 the upstream head and
// the dam's height: the row of the tail water H2 may miss it by a unit in
// the last place either way. Whatever it lands on, the surface settles, the
// outflow balances the inflow and both are Dupuit-Charny's
// q = k (H1^2 - H2^2) / 2L; the run's last line gives the figures of the
// state it wrote.
void TstSeepSolver::damOutflowBalances_data()
{
    QTest::addColumn<DamCase>("c");
    QTest::newRow("tail-water row on the level") << DamCase{10, 11, 2, 20, 22, DamMesh::Quads};
    QTest::newRow("tail-water row 3e-17 above the level") << DamCase{3, 2.1, 0.35, 36, 24, DamMesh::Quads};
    QTest::newRow("tail-water row 3e-17 above, finer") << DamCase{3, 2.1, 0.35, 72, 48, DamMesh::Quads};
    QTest::newRow("tail-water row 6e-17 above") << DamCase{2, 1.2, 0.35, 40, 24, DamMesh::Quads};
    QTest::newRow("tail-water row 6e-17 below") << DamCase{2, 1.4, 0.35, 40, 24, DamMesh::Quads};
    QTest::newRow("triangles, tail-water row above") << DamCase{3, 2.1, 0.35, 36, 24, DamMesh::Triangles};
    QTest::newRow("graded triangles") << DamCase{10, 11, 2, 20, 22, DamMesh::GradedTriangles};
}

void TstSeepSolver::damOutflowBalances()
{
    QFETCH(DamCase, c);
    Dam dam(c);
    QCOMPARE(dam.run.steady(), int(seepsolver::Ok));
    femState* s = dam.model.states.last();
    const double q = c.q();
    const double in = noteValue(s, 2), out = noteValue(s, 3);
    QVERIFY2(std::fabs(in + out) < 1e-3 * q, qPrintable(QStringLiteral("in %1 out %2").arg(in / q).arg(out / q)));
    QVERIFY2(std::fabs(in - q) < 0.01 * q, qPrintable(QString::number(in / q)));

    const Settling settled = settlingOf(dam.run.lines);
    QVERIFY2(settled.settled, qPrintable(dam.run.lines.last()));
    QCOMPARE(dam.run.lines.last(), dam.run.lines.filter(QStringLiteral("工况0:求解完成;")).value(0));
    QVERIFY(settled.iterations <= seepsolver::steadyIterations);
    QVERIFY(settled.change <= seepsolver::settledChange);
    // The balance the line gives is the state's, to its two digits.
    const double balance = std::fabs(in + out) / in;
    QVERIFY2(std::fabs(settled.balance - balance) <= 0.05 * balance + 1e-6,
             qPrintable(QStringLiteral("%1 %2").arg(settled.balance).arg(balance)));
}

// A dam 10 km long and 2.1 m high on elements up to 3 km long: its free
// surface still drains towards the exit after 40 iterations. The run says so in
// its last line with both figures, returns a code of its own and keeps
// the iterate of the smallest change with the flows of those very heads:
// at the upstream corner, whose element is saturated, the node flow is
// that a x b element's conductivity matrix times the heads written.
void TstSeepSolver::unsettledSurfaceReported()
{
    namespace thin = seeptest::longThinDam;
    ThinDam dam;
    SeepModel& model = dam.model;
    Run& run = dam.run;
    QCOMPARE(run.steady(), int(seepsolver::NotConverged));

    const Settling kept = settlingOf(run.lines);
    QCOMPARE(kept.iterations, seepsolver::steadyIterations);
    QVERIFY(!kept.settled);
    QVERIFY(kept.change > seepsolver::settledChange);
    QVERIFY(run.lines.last().startsWith(QStringLiteral("警告:工况0自由面迭代40次未收敛,")));
    QVERIFY(run.lines.filter(QStringLiteral("求解完成")).isEmpty());
    QVERIFY(run.lines.filter(QStringLiteral("网格过粗")).isEmpty());   // not the mesh's balance
    QCOMPARE(run.progress.size(), 1 + seepsolver::steadyIterations);
    QCOMPARE(model.states.count(), 1);

    femState* s = model.states.last();
    const double in = noteValue(s, 2), out = noteValue(s, 3);
    QVERIFY(std::fabs(kept.balance - std::fabs(in + out) / in) <= 0.05 * kept.balance);
    const double a = thin::columns()[1], b = thin::H2, r = a / b, q = b / a;
    const double h[4] = {run.head(0, 0), run.head(a, 0), run.head(a, b), run.head(0, b)};
    QCOMPARE(h[0], thin::H1);
    QVERIFY(h[2] > b);   // the corner element is saturated
    const double flow = k / 6 * ((2 * q + 2 * r) * h[0] + (-2 * q + r) * h[1] + (-q - r) * h[2] + (q - 2 * r) * h[3]);
    QVERIFY(flow > 0);
    // Terms some 1e12 times the flow cancel: good to the rounding of those.
    QVERIFY2(std::fabs(s->get1NodeValue(model.node(0, 0), 2) - flow) < 1e-3 * flow,
             qPrintable(QStringLiteral("%1 %2").arg(s->get1NodeValue(model.node(0, 0), 2)).arg(flow)));
}

// The rectangular dam of k 1 m/s, heads 2.1 and 0.35 m, 10 m long (Charny:
// q = 0.214375 m3/s per m), on meshes graded towards the foot of its
// seepage face. Held 5 mm below themselves, face nodes a millimetre apart
// dried the elements that carry their outflow: with no flow they were
// released, their heads rose above them and they were held again, the
// held set alternating (1 and 8 nodes on the second mesh, a cycle of
// three on the first) with the outflow some 5-10 % off. In strongly
// layered soil (ky = kx / 10^4) the flow runs level and the same pair of
// states came back on a mesh of 5 cm. Every run settles now, well before
// the cap, in and out within 0.5 % of each other and of Charny's q (which
// holds for kx when ky differs), the highest face node that water leaves
// (more than 1e-4 q: the free top corner keeps a residual of some 1e-5 q)
// within the bounds. As ky / kx goes to 0 every layer drains by itself
// through the face up to the upstream level: the exit of the layered soil
// lies just below its top. Each face node that water leaves is held below
// itself by 5 mm, or by a quarter of its shortest element edge where that
// is less (half of it dried the elements beside it).
void TstSeepSolver::gradedExitSettles_data()
{
    QTest::addColumn<bool>("triangles");
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("below");   // rows below the tail water
    QTest::addColumn<int>("above");
    QTest::addColumn<double>("finest");
    QTest::addColumn<double>("kyByKx");
    QTest::addColumn<double>("exitLow");
    QTest::addColumn<double>("exitHigh");
    QTest::newRow("1 mm at the foot, 105 nodes") << false << 6 << 4 << 10 << 0.001 << 1.0 << 0.35 << 0.40;
    QTest::newRow("1 mm at the foot, 297 nodes") << false << 10 << 6 << 20 << 0.001 << 1.0 << 0.35 << 0.40;
    QTest::newRow("triangles, 0.5 mm at the foot") << true << 8 << 6 << 25 << 0.0005 << 1.0 << 0.35 << 0.40;
    QTest::newRow("layered soil, 5 cm at the foot") << false << 20 << 5 << 20 << 0.1 << 1e-4 << 1.9 << 2.09;
}

void TstSeepSolver::gradedExitSettles()
{
    QFETCH(bool, triangles);
    QFETCH(int, nx);
    QFETCH(int, below);
    QFETCH(int, above);
    QFETCH(double, finest);
    QFETCH(double, kyByKx);
    QFETCH(double, exitLow);
    QFETCH(double, exitHigh);
    const double L = 10, H1 = 2.1, H2 = 0.35, q = (H1 * H1 - H2 * H2) / (2 * L);
    QCOMPARE(q, 0.214375);
    Materials m;
    m.add(QStringLiteral("均质土"), 1, kyByKx, 0.1);
    SeepModel model;
    std::vector<double> ys = seeptest::gradedTowards(0, H2, below, finest);
    const std::vector<double> upper = seeptest::gradedTowards(H1, H2, above, finest);
    ys.insert(ys.end(), upper.rbegin() + 1, upper.rend());
    const std::vector<double> xs = seeptest::gradedTowards(0, L, nx, finest);
    seeptest::addGrid(model.db, xs, ys, triangles);
    model.finish(m);
    Run run(m, model);
    damBounds(run, L, H1, H2);
    QCOMPARE(run.steady(), int(seepsolver::Ok));

    const Settling settled = settlingOf(run.lines);
    QVERIFY2(settled.settled, qPrintable(run.lines.last()));
    QVERIFY2(settled.iterations <= 3 * seepsolver::steadyIterations / 4, qPrintable(run.lines.last()));
    femState* s = model.states.last();
    const double in = noteValue(s, 2), out = noteValue(s, 3);
    const QString figures = QStringLiteral("in %1 out %2 (x q), %3 iterations").arg(in / q).arg(-out / q).arg(settled.iterations);
    QVERIFY2(std::fabs(in + out) <= 0.005 * q, qPrintable(figures));
    QVERIFY2(std::fabs(in - q) <= 0.005 * q && std::fabs(-out - q) <= 0.005 * q, qPrintable(figures));
    // The face column's edges: the last column's width and the rows beside
    // the node (a triangle's diagonal is longer than either).
    const double width = xs[xs.size() - 1] - xs[xs.size() - 2];
    double exit = H2;
    int draining = 0;
    for (size_t j = 0; j < ys.size(); ++j) {
        const int i = model.node(L, ys[j]);
        if (ys[j] <= H2 || s->get1NodeValue(i, 2) >= -1e-4 * q)
            continue;
        exit = std::max(exit, ys[j]);
        double shortest = width;
        if (j > 0)
            shortest = std::min(shortest, ys[j] - ys[j - 1]);
        if (j + 1 < ys.size())
            shortest = std::min(shortest, ys[j + 1] - ys[j]);
        const double drop = std::min(0.005, shortest / 4);
        QVERIFY2(std::fabs(s->get1NodeValue(i, 1) + drop) < 1e-12,
                 qPrintable(QStringLiteral("y %1: pressure head %2, not -%3").arg(ys[j]).arg(s->get1NodeValue(i, 1)).arg(drop)));
        ++draining;
    }
    QVERIFY(draining > 0);
    QVERIFY2(exit > exitLow && exit <= exitHigh, qPrintable(QStringLiteral("exit at %1; ").arg(exit) + figures));
}

// A dam of k 1 m/s, 10 m long and 2.1 m high, the upstream head 2.1 m, no
// tail water, a drain along its base from x = 10 - drain to 10 and its
// downstream face a seepage face, on a grid of `size` (quadrilaterals, or
// two triangles per square). Its figures.
struct DrainRun {
    int rc = -9;
    Settling settled;
    double in = NAN, out = NAN;
};

DrainRun baseDrainDam(double size, double drain, bool triangles)
{
    const double L = 10, H1 = 2.1;
    Materials m;
    m.add(QStringLiteral("均质土"), 1, 1, 0.1);
    SeepModel model;
    seeptest::addGrid(model.db, seeptest::evenCuts(0, L, int(std::lround(L / size))),
                      seeptest::evenCuts(0, H1, int(std::lround(H1 / size))), triangles);
    model.finish(m);
    Run run(m, model);
    run.head(line(0, 0, 0, H1), H1);
    run.bounds.faces << line(L - drain, 0, L, 0) << line(L, 0, L, H1);
    DrainRun out;
    out.rc = run.steady();
    out.settled = settlingOf(run.lines);
    if (femState* s = model.states.last()) {
        out.in = noteValue(s, 2);
        out.out = noteValue(s, 3);
    }
    return out;
}

// Water falls onto the upstream end of the drain at a gradient of one, its
// pressure heads within millimetres of zero over many elements: there the
// heads circled round the surface (outflow 0.361-0.367 from one iteration
// to the next, the held nodes the same) on the finer meshes, unsettled at
// 40 iterations (0.41 % and 0.19 % out of balance on these two). Refining
// the mesh must keep the run settled: in and out within 0.5 % of each
// other, and the discharge within 0.5 % of the coarse mesh's (5 cm, 8,643
// nodes) and below k H1^2 / 2 (L - drain), the discharge of the part
// upstream of the drain were its water to leave at x = L - drain at the
// level of the base (Charny's integral of the heads over a section, which
// stays positive there).
void TstSeepSolver::baseDrainSettles_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("triangles");
    QTest::newRow("quadrilaterals of 25 mm, 34,085 nodes") << 0.025 << false;
    QTest::newRow("triangles of 20 mm, 53,106 nodes") << 0.02 << true;
}

void TstSeepSolver::baseDrainSettles()
{
    QFETCH(double, size);
    QFETCH(bool, triangles);
    const double drain = 4, bound = 2.1 * 2.1 / (2 * (10 - drain));
    const DrainRun coarse = baseDrainDam(0.05, drain, false);
    const DrainRun fine = baseDrainDam(size, drain, triangles);
    for (const DrainRun* r : {&coarse, &fine}) {
        const QString figures = QStringLiteral("rc %1, %2 iterations, in %3 out %4")
                                    .arg(r->rc).arg(r->settled.iterations).arg(r->in).arg(r->out);
        QCOMPARE(r->rc, int(seepsolver::Ok));
        QVERIFY2(r->settled.settled, qPrintable(figures));
        QVERIFY2(std::fabs(r->in + r->out) <= 0.005 * r->in, qPrintable(figures));
        QVERIFY2(r->in < bound && r->in > 0.9 * bound, qPrintable(figures));
    }
    QVERIFY2(std::fabs(fine.in - coarse.in) <= 0.005 * coarse.in,
             qPrintable(QStringLiteral("%1 against %2").arg(fine.in).arg(coarse.in)));
}

// Horizontal layers 0.5 m thick of k 1 and 0.001 m/s from the base up, in
// the dam of heads 2.1 and 0.35 m on quadrilaterals of 5 cm: water perched
// on a tight layer leaks down through it at a gradient of one, and its
// surface drifts there without settling (still 0.085 % out of balance
// after 200 iterations). Once the heads stop closing in, the run stops
// before the cap and says that the surface creeps, with the change of the
// inflow per iteration, and keeps its iterate of the smallest change with
// the flows of those heads.
void TstSeepSolver::layeredSurfaceCreeps()
{
    const double L = 10, H1 = 2.1, H2 = 0.35;
    Materials m;
    m.add(QStringLiteral("砂"), 1, 1, 0.1);
    m.add(QStringLiteral("粘土"), 0.001, 0.001, 0.1);
    SeepModel model;
    const std::vector<double> ys = seeptest::evenCuts(0, H1, 42);
    seeptest::addGrid(model.db, seeptest::evenCuts(0, L, 200), ys, false,
                      [&](int, int j) { return int((ys[j] + ys[j + 1]) / 2 / 0.5) % 2; });
    model.finish(m);
    Run run(m, model);
    damBounds(run, L, H1, H2);
    QCOMPARE(run.steady(), int(seepsolver::NotConverged));

    static const QRegularExpression creeps(QStringLiteral(
        "^警告:工况0自由面缓慢蠕动,迭代(\\d+)次后停止,相对水头变化=([^,]+),进出流量差=([^%]+)%,"
        "进流量每次迭代变化([^%]+)%,保留水头变化最小的迭代结果;$"));
    const QRegularExpressionMatch said = creeps.match(run.lines.last());
    QVERIFY2(said.hasMatch(), qPrintable(run.lines.last()));
    const seepsolver::Settling& kept = run.solver->lastSettling();
    QVERIFY(kept.creeping && !kept.settled);
    QCOMPARE(said.captured(1).toInt(), kept.iterations);
    QVERIFY(kept.iterations >= 2 * seepsolver::creepWindow && kept.iterations < seepsolver::steadyIterations);
    QVERIFY(kept.change > seepsolver::settledChange);
    QVERIFY(kept.drift != 0);
    QVERIFY(std::fabs(said.captured(4).toDouble() / 100 - kept.drift) <= 0.05 * std::fabs(kept.drift));
    QVERIFY(run.lines.filter(QStringLiteral("求解完成")).isEmpty());
    QCOMPARE(run.progress.last(), 100);
    femState* s = model.states.last();
    const double in = noteValue(s, 2), out = noteValue(s, 3);
    QVERIFY(std::fabs(said.captured(3).toDouble() / 100 - std::fabs(in + out) / in) <= 0.05 * kept.balance);
}

// The mix of solutions against the fixed point of linear maps
// x -> M x + b, x* = (I - M)^-1 b: two heads above their nodes, where
// plain iteration (x = M x + b) circles outwards (eigenvalues 1.2 e^(+-72 deg
// i)), flips outwards (-1.5, -0.5) or creeps (0.99, 0.5); after three solves
// the mix of two differences meets x* to round-off. A third head lies below
// its node throughout and is mapped to -5 times itself: it takes no part in
// the fit. After a restart the first mix is the solution itself.
void TstSeepSolver::headMixing_data()
{
    QTest::addColumn<double>("m11");
    QTest::addColumn<double>("m12");
    QTest::addColumn<double>("m21");
    QTest::addColumn<double>("m22");
    const double r = 1.2, c = r * std::cos(72 * M_PI / 180), sn = r * std::sin(72 * M_PI / 180);
    QTest::newRow("circling outwards") << c << -sn << sn << c;
    QTest::newRow("flipping outwards") << -1.0 << 0.5 << 0.5 << -1.0;
    QTest::newRow("creeping") << 0.99 << 0.0 << 0.0 << 0.5;
}

void TstSeepSolver::headMixing()
{
    QFETCH(double, m11);
    QFETCH(double, m12);
    QFETCH(double, m21);
    QFETCH(double, m22);
    const double b1 = 0.3, b2 = -0.7;
    // (I - M) x* = b by Cramer's rule.
    const double a11 = 1 - m11, a12 = -m12, a21 = -m21, a22 = 1 - m22, det = a11 * a22 - a12 * a21;
    const double x1 = (b1 * a22 - a12 * b2) / det, x2 = (a11 * b2 - a21 * b1) / det;
    const std::vector<double> y{-100, -100, 1e9};
    auto map = [&](const std::vector<double>& x) {
        return std::vector<double>{m11 * x[0] + m12 * x[1] + b1, m21 * x[0] + m22 * x[1] + b2, -5 * x[2]};
    };
    SeepHeadMixing mixing;
    std::vector<double> x{1, 2, 3}, next;
    mixing.mix(x, map(x), y, next);
    QCOMPARE(next, map(x));
    for (int k = 0; k < 2; ++k) {
        x = next;
        mixing.mix(x, map(x), y, next);
    }
    QVERIFY2(std::fabs(next[0] - x1) < 1e-10 * (1 + std::fabs(x1)) && std::fabs(next[1] - x2) < 1e-10 * (1 + std::fabs(x2)),
             qPrintable(QStringLiteral("(%1, %2) against (%3, %4)").arg(next[0]).arg(next[1]).arg(x1).arg(x2)));
    mixing.restart();
    x = {0.5, 0.5, 0.5};
    mixing.mix(x, map(x), y, next);
    QCOMPARE(next, map(x));
}

// A dam whose last two metres before the face are a thousand times
// tighter, on elements 0.5 m long: its heads settle while the outflow misses the
// inflow by far more than the warning's 2 %. The run has settled and says
// so with the balance as a figure of its own; a warning of its own names
// the mesh at the exit face and the remedy. Elements half as long (four
// times the nodes) bring the balance down.
void TstSeepSolver::imbalanceWarnedApart()
{
    auto run = [](int n, QStringList& lines) {
        Materials m;
        m.add(QStringLiteral("均质土"), k, k, 0.1);
        m.add(QStringLiteral("粘土"), k / 1000, k / 1000, 0.1);
        SeepModel model;
        const std::vector<double> xs = seeptest::evenCuts(0, 10, 20 * n);
        seeptest::addGrid(model.db, xs, seeptest::evenCutsThrough(0, 0.35, 2.1, 4 * n, 8 * n), false,
                          [&](int i, int) { return xs[i] >= 7.5 && xs[i] < 9.5 ? 1 : 0; });
        model.finish(m);
        Run r(m, model);
        r.head(line(0, 0, 0, 2.1), 2.1);
        r.head(line(10, 0, 10, 0.35), 0.35);
        r.bounds.faces << line(10, 0.35, 10, 2.1);
        const int rc = r.steady();
        lines = r.lines;
        return rc;
    };
    QStringList coarse, fine;
    QCOMPARE(run(1, coarse), int(seepsolver::Ok));
    const Settling settled = settlingOf(coarse);
    QVERIFY(settled.settled);
    QVERIFY(settled.change <= seepsolver::settledChange);
    QVERIFY2(settled.balance > 2 * seepsolver::balanceWarning, qPrintable(coarse.join(QLatin1Char('\n'))));
    QCOMPARE(coarse.size(), 4);
    QVERIFY(coarse.at(2).startsWith(QStringLiteral("工况0:求解完成;")));
    QCOMPARE(coarse.last(), QStringLiteral("警告:工况0进出流量差=%1%,超过2%:出逸面附近网格过粗,请减小该处的单元尺寸;")
                                .arg(settled.balance * 100, 0, 'g', 2));
    QCOMPARE(run(2, fine), int(seepsolver::Ok));
    QVERIFY2(settlingOf(fine).balance < settled.balance / 2, qPrintable(fine.join(QLatin1Char('\n'))));
}

// The change of an iterate is a mean over the nodes: the same movement on
// four times the nodes gives the same figure. Heads below their nodes count
// at the node elevations. Hand values: a rise of d on every wet node is
// d / span; half the nodes rising by d, root(1/2) d / span.
void TstSeepSolver::headChangeIsAMean_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("pattern");   // 0 all rise, 1 every other rises, 2 dry heads move
    QTest::addColumn<double>("expected");
    const double d = 0.3, span = 12;
    for (int n : {24, 96, 1536}) {
        QTest::addRow("all rise, %d nodes", n) << n << 0 << d / span;
        QTest::addRow("half rise, %d nodes", n) << n << 1 << std::sqrt(0.5) * d / span;
        QTest::addRow("dry heads move, %d nodes", n) << n << 2 << 0.0;
    }
}

void TstSeepSolver::headChangeIsAMean()
{
    QFETCH(int, n);
    QFETCH(int, pattern);
    QFETCH(double, expected);
    const double d = 0.3, span = 12;
    std::vector<double> y(n), before(n), after(n);
    for (int i = 0; i < n; ++i) {
        y[i] = 0.01 * i;
        before[i] = pattern == 2 ? y[i] - 1 : y[i] + 2;   // dry heads lie below their nodes
        after[i] = before[i] + (pattern == 1 && i % 2 ? 0.0 : d);
    }
    QVERIFY2(std::fabs(seepHeadChange(before.data(), after.data(), y.data(), n, span) - expected) < 1e-12,
             qPrintable(QString::number(seepHeadChange(before.data(), after.data(), y.data(), n, span))));
}

// The same dam at n, 4 n and 16 n nodes, its surface still draining after
// 40 iterations, keeps the change of the last iterates alike: a change
// summed over the nodes rather than averaged would double at every step,
// and the finer meshes would settle later for it.
void TstSeepSolver::changeKeepsWithNodeCount()
{
    QList<double> changes;
    for (int cuts : {1, 2, 4}) {
        ThinDam dam(cuts);
        QCOMPARE(dam.run.steady(), int(seepsolver::NotConverged));
        changes << dam.run.solver->lastSettling().change;
    }
    qInfo("change after 40 iterations at n, 4n, 16n nodes: %.3g %.3g %.3g", changes[0], changes[1], changes[2]);
    const double lo = *std::min_element(changes.begin(), changes.end());
    const double hi = *std::max_element(changes.begin(), changes.end());
    QVERIFY2(hi < 1.15 * lo, qPrintable(QStringLiteral("%1 %2 %3").arg(changes[0]).arg(changes[1]).arg(changes[2])));
}

// The upstream water at 9.9 m stands between the node rows of 9 and 10 m:
// the face from 9 to 10 m is fixed whole (and with it the one above), its
// upper node held at 9.9 m, 0.1 m below itself, where it lets in some 2 %
// of the flow. That water is part of the inflow: in and out balance, and
// both are Dupuit-Charny's q. Counted only below the water line, the
// inflow missed it.
void TstSeepSolver::headAboveWaterCounted()
{
    const double H = 9.9;
    Block block(QStringLiteral("均质土"), k, k, 0.1, 10, 11, 10, 11);
    Run& run = block.run;
    run.head(line(0, 0, 0, 11), H);
    run.head(line(10, 0, 10, 2), 2);
    run.bounds.faces << line(10, 2, 10, 11);
    QCOMPARE(run.steady(), int(seepsolver::Ok));
    QCOMPARE(run.head(0, 10), H);   // fixed, above its water
    femState* s = block.model.states.last();
    const double q = k * (H * H - 2 * 2) / (2 * 10);
    const double in = noteValue(s, 2), out = noteValue(s, 3), above = s->get1NodeValue(block.model.node(0, 10), 2);
    const QString figures = QStringLiteral("in %1 out %2 above the water %3 (x q)").arg(in / q).arg(-out / q).arg(above / q);
    QVERIFY2(above > 0.01 * q, qPrintable(figures));
    QVERIFY2(std::fabs(in + out) <= seepsolver::settledBalance * in, qPrintable(figures));
    QVERIFY2(std::fabs(in - q) < 0.01 * q, qPrintable(figures));
}

// Above the tail water a seepage face drains up to the exit point, held
// 0.005 m below its nodes, and lies dry above it: pressure heads below 0
// and no flow there. A dry node held because its flow rounded to 0 or
// below would report the held level with no flow; a free face node with a
// positive pressure head would drain.
void TstSeepSolver::faceDrainsOrLiesDry_data()
{
    QTest::addColumn<DamCase>("c");
    QTest::newRow("quadrilaterals") << DamCase{3, 2.1, 0.35, 72, 48, DamMesh::Quads};
    QTest::newRow("triangles") << DamCase{3, 2.1, 0.35, 36, 24, DamMesh::Triangles};
    QTest::newRow("triangles, tall dam") << DamCase{10, 11, 2, 20, 22, DamMesh::Triangles};
}

void TstSeepSolver::faceDrainsOrLiesDry()
{
    QFETCH(DamCase, c);
    Dam dam(c);
    QVERIFY(dam.run.steady() >= 0);
    femState* s = dam.model.states.last();
    const double q = c.q();
    int draining = 0, dry = 0;
    for (int j = 0; j <= c.ny; ++j) {
        const double y = c.H1 * j / c.ny;
        if (y <= c.H2 + 1e-9)
            continue;
        const int node = dam.model.node(c.L, y);
        const double p = s->get1NodeValue(node, 1), flow = s->get1NodeValue(node, 2);
        const QString where = QStringLiteral("y %1: p %2, flow %3").arg(y).arg(p).arg(flow);
        if (std::fabs(p + 0.005) < 1e-9) {
            QVERIFY2(dry == 0, qPrintable(where));   // held from the tail water up to one exit point
            QVERIFY2(flow < -1e-9 * q, qPrintable(where));
            ++draining;
        } else {
            // Above water, with no flow but the iteration's residual.
            QVERIFY2(p < 0 && std::fabs(flow) < 1e-2 * q, qPrintable(where));
            ++dry;
        }
    }
    QVERIFY(draining > 0 && dry > 0);
}

// A 10 x 4 block split at x = 5 into two blocks of their own joined by a
// column of interface elements, nodes 1 and 2 on the right, 3 at 2 and 4 at
// 1 on the left. A uniform head of 20 m stays uniform with no flow; heads
// of 20 and 15 m at the ends drive Darcy's flow through both blocks, across
// a jump j that the interface's conductance kj = 30000 k_max carries: the
// column's node flow k i l / 2 per element end equals kj (j + j / 2), so
// j = k i l / (3 kj) with l = 1 m, and 5 = 10 i + j.
void TstSeepSolver::interfaceColumn_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("right");
    QTest::newRow("four nodes, uniform head") << int(femConst::Contact4) << 20.0;
    QTest::newRow("four nodes, linear head") << int(femConst::Contact4) << 15.0;
    QTest::newRow("six nodes, uniform head") << int(femConst::Contact6) << 20.0;
    QTest::newRow("six nodes, linear head") << int(femConst::Contact6) << 15.0;
}

void TstSeepSolver::interfaceColumn()
{
    QFETCH(int, type);
    QFETCH(double, right);
    Materials m;
    m.add(QStringLiteral("砂"), k, k);
    m.add(QStringLiteral("砾"), 2 * k, 2 * k);   // k_max; in no element
    SeepModel model;
    femdb& db = model.db;
    db = femdb(2, 8, 3);   // room for six-node elements
    const int left = seeptest::addRectNodes(db, 5, 4, 5, 4);
    const int rightFirst = db.countOfNode();
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 5; ++i) {
            const double c[2] = {5.0 + i, double(j)};
            db.AddXYZ(c);
        }
    for (int first : {left, rightFirst})
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 5; ++i) {
                const int a = first + j * 6 + i;
                const int nodes[4] = {a, a + 1, a + 7, a + 6};
                db.AddEle(femConst::Quad4, 0, 0, nodes);
            }
    for (int j = 0; j < 4; ++j) {
        const int l1 = left + j * 6 + 5, l2 = l1 + 6, r1 = rightFirst + j * 6, r2 = r1 + 6;
        QList<int> nodes{r1, r2, l2, l1};
        if (type == femConst::Contact6)
            for (int side = 0; side < 2; ++side) {   // middle nodes, in no plane element
                const double c[2] = {5.0, j + 0.5};
                db.AddXYZ(c);
                nodes << db.countOfNode() - 1;
            }
        QVERIFY(db.AddEle(type, 0, 0, nodes.data()));
    }
    model.finish(m);
    Run run(m, model);
    run.head(line(0, 0, 0, 4), 20);
    run.head(line(10, 0, 10, 4), right);
    QCOMPARE(run.steady(), int(seepsolver::Ok));

    const double kj = 30000 * 2 * k;
    const double i = (20 - right) / (10 + k / (3 * kj));
    const double jump = k * i / (3 * kj);
    femState* s = model.states.last();
    int checked = 0;
    for (int e = 0; e < db.countOfEle(); ++e) {
        if (db.getEleType(e) != femConst::Quad4)
            continue;
        int nodes[4];
        db.getNEP(e, nodes);
        const bool onRight = db.get1x(nodes[0]) + db.get1x(nodes[2]) > 10;
        for (int n : nodes) {
            const double h = 20 - i * db.get1x(n) - (onRight ? jump : 0);
            QVERIFY2(std::fabs(s->get1NodeValue(n, 0) - h) < 1e-8,
                     qPrintable(QStringLiteral("(%1, %2): %3, not %4")
                                    .arg(db.get1x(n)).arg(db.get1y(n)).arg(s->get1NodeValue(n, 0), 0, 'g', 12).arg(h, 0, 'g', 12)));
            ++checked;
        }
    }
    QCOMPARE(checked, 2 * 20 * 4);
    // Heads are good to some 1e-9 m: the interface's conductance is far
    // above the blocks'. Flows: Darcy's, or none beyond that.
    const double flow = k * i * 4;
    double in = 0, out = 0;
    for (int n = 0; n < db.countOfNode(); ++n) {
        in += db.get1x(n) == 0 ? s->get1NodeValue(n, 2) : 0.0;
        out += db.get1x(n) == 10 ? s->get1NodeValue(n, 2) : 0.0;
    }
    QVERIFY2(std::fabs(in - flow) <= 1e-8 * k && std::fabs(out + flow) <= 1e-8 * k,
             qPrintable(QStringLiteral("%1 %2").arg(in).arg(out)));
    QVERIFY(std::fabs(noteValue(s, 2) - flow) <= 1e-5 * k && std::fabs(noteValue(s, 3) + flow) <= 1e-5 * k);
    if (right != 20)
        QVERIFY(jump > 1e-6);   // the jump is there to see
}

// Two conditions over the same lines: one state each, and condition 1
// takes the material the shift table puts in place (twice as pervious).
void TstSeepSolver::conditionsWithMaterialShift()
{
    Materials m;
    m.add(QStringLiteral("A"), k, k);
    m.add(QStringLiteral("B"), 2 * k, 2 * k);
    m.mats.matChanged();
    GvTreeItem* cell = m.seepShift.childItem(1, 1);
    QVERIFY(cell);
    cell->setValue(QStringLiteral("B"));
    cell->setData(QStringLiteral("B"), Qt::DisplayRole);
    m.mats.matShiftmatrix_update_seep();

    SeepModel model;
    seeptest::addRect(model.db, 10, 4, 10, 4);
    model.finish(m);
    Run run(m, model);
    run.head(line(0, 0, 0, 4), 20, 0);
    run.head(line(0, 0, 0, 4), 18, 1);
    run.head(line(10, 0, 10, 4), 15);
    QCOMPARE(run.steady(), int(seepsolver::Ok));
    QCOMPARE(model.states.count(), 2);
    QCOMPARE(model.states.at(0)->getName(), QStringLiteral("渗流0,H=20(m)"));
    QCOMPARE(model.states.at(1)->getName(), QStringLiteral("渗流1,H=18(m)"));
    QVERIFY(std::fabs(run.head(5, 2, 0) - 17.5) < 1e-9);
    QVERIFY(std::fabs(run.head(5, 2, 1) - 16.5) < 1e-9);
    const double q0 = k * 5 * 4 / 10, q1 = 2 * k * 3 * 4 / 10;
    QVERIFY(std::fabs(noteValue(model.states.at(0), 2) - q0) < 1e-9 * q0);
    QVERIFY(std::fabs(noteValue(model.states.at(1), 2) - q1) < 1e-9 * q1);
    QVERIFY(settlingOf(run.lines, 0).settled);
    QVERIFY(settlingOf(run.lines, 1).settled);
    QVERIFY(run.lines.last().startsWith(QStringLiteral("工况1:求解完成;")));
}

void TstSeepSolver::conditionCountsDiffer()
{
    Block block(QStringLiteral("A"), k, k, 0.1, 4, 2, 4, 2);
    SeepModel& model = block.model;
    Run& run = block.run;
    run.head(line(0, 0, 0, 2), 5, 0);
    run.head(line(4, 0, 4, 2), 4, 0);
    run.head(line(0, 0, 0, 2), 6, 1);
    QCOMPARE(run.steady(), int(seepsolver::Failed));
    QCOMPARE(run.lines.last(), QStringLiteral("稳定渗流:边界条件中的工况数量不同！"));
    QCOMPARE(model.states.count(), 0);
}

void TstSeepSolver::setupRefusals_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("line");
    QTest::newRow("no elements") << 0 << QStringLiteral("错误:没有单元,");
    QTest::newRow("fewer materials than the mesh") << 1 << QStringLiteral("错误:材料表中的材料数量小于网格中材料数量,");
    QTest::newRow("material renamed") << 2 << QStringLiteral("错误:材料表顺序或者名称已经被修改,需要重新划分网格,");
    QTest::newRow("nothing conducts") << 3 << QStringLiteral("错误:无有效单元,");
}

void TstSeepSolver::setupRefusals()
{
    QFETCH(int, fault);
    QFETCH(QString, line);
    Materials m;
    m.add(QStringLiteral("A"), fault == 3 ? 0.0 : k, k);
    SeepModel model;
    if (fault != 0)
        seeptest::addRect(model.db, 2, 2, 2, 2, [fault](int, int) { return fault == 1 ? 1 : 0; });
    model.finish(m);
    if (fault == 2)
        model.db.saveMatNames({QStringLiteral("A0")});
    Run run(m, model);
    run.head(seeptest::line(0, 0, 0, 2), 5);
    QCOMPARE(run.setup(), int(seepsolver::Failed));
    QCOMPARE(run.lines, QStringList{line});
}

void TstSeepSolver::boundaryRefusals_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("line");
    QTest::newRow("no head boundary") << 0 << QStringLiteral("稳定渗流，但是没有水位边界条件！");
    QTest::newRow("head below every node") << 1 << QStringLiteral("没有水头边界！");
    QTest::newRow("line heads only") << 2 << QStringLiteral("没有水头边界！");
}

void TstSeepSolver::boundaryRefusals()
{
    QFETCH(int, fault);
    QFETCH(QString, line);
    Block block(QStringLiteral("A"), k, k, 0.1, 2, 2, 2, 2);
    SeepModel& model = block.model;
    Run& run = block.run;
    run.bounds.faces << seeptest::line(2, 0, 2, 2);
    if (fault == 1)
        run.head(seeptest::line(0, 0, 0, 2), -1);
    if (fault == 2) {
        run.head(seeptest::line(5, 5, 6, 6), 3);   // holds no node
        run.bounds.lineHeads << GvLaplaceBC1(seeptest::line(0, 0, 0, 2), {4, 4});
    }
    QCOMPARE(run.steady(), int(seepsolver::Failed));
    QCOMPARE(run.lines.last(), line);
    QCOMPARE(model.states.count(), 0);
}

// A node on a seepage face and on a head line drains as a face: the
// right-hand side of a rectangle marked both ways lets water out at
// 0.005 m below each draining node instead of pushing it in at 20 m.
void TstSeepSolver::faceBeforeHead()
{
    Block block(QStringLiteral("A"), k, k, 0.1, 4, 2, 4, 2);
    SeepModel& model = block.model;
    Run& run = block.run;
    run.head(line(0, 0, 0, 2), 10);
    run.head(line(4, 0, 4, 2), 20);
    run.bounds.faces << line(4, 0, 4, 2);
    QVERIFY(run.steady() >= 0);
    QVERIFY(std::fabs(run.head(4, 0) - (-0.005)) < 1e-9);
    QVERIFY(std::fabs(run.head(4, 1) - (1 - 0.005)) < 1e-9);
    QVERIFY(noteValue(model.states.last(), 3) < 0);   // water leaves
}

// Nodes of an element that does not conduct are held at 0.
void TstSeepSolver::nodeOfNoElementHeldAtZero()
{
    Materials m;
    m.add(QStringLiteral("A"), k, k);
    m.add(QStringLiteral("不透水"), 0, 0);
    SeepModel model;
    seeptest::addRect(model.db, 4, 2, 4, 2);
    const double far[8] = {10, 0, 11, 0, 11, 1, 10, 1};
    int nodes[4];
    for (int c = 0; c < 4; ++c) {
        model.db.AddXYZ(far + 2 * c);
        nodes[c] = model.db.countOfNode() - 1;
    }
    model.db.AddEle(femConst::Quad4, 1, 0, nodes);
    model.finish(m);
    Run run(m, model);
    run.head(line(0, 0, 0, 2), 8);
    run.head(line(4, 0, 4, 2), 6);
    QCOMPARE(run.steady(), int(seepsolver::Ok));
    QCOMPARE(run.head(10.5 + 0.5, 1), 0.0);
    QVERIFY(std::fabs(run.head(2, 1) - 7) < 1e-9);
}

// Heads of 4 m on both sides of a 10 x 6 rectangle, constant in time: the
// water table stays flat at 4 m in every step.
void TstSeepSolver::unsteadyConstantBoundary()
{
    Block block(QStringLiteral("A"), k, k, 0.2, 10, 6, 10, 6);
    SeepModel& model = block.model;
    Run& run = block.run;
    run.timeHead(line(0, 0, 0, 6), {{0, 4}, {10, 4}});
    run.head(line(10, 0, 10, 6), 4);
    QCOMPARE(run.unsteady(4, 8), int(seepsolver::Ok));
    QCOMPARE(model.states.getTitle(), QStringLiteral("二维非稳定渗流"));
    QCOMPARE(model.states.count(), 5);
    QCOMPARE(model.states.at(0)->getName(), QStringLiteral("渗流0,Time=0(h),H=4(m)"));
    QCOMPARE(model.states.at(4)->getName(), QStringLiteral("渗流4,Time=8(h),H=4(m)"));
    // The saturated part settles at 4 m; every step keeps the initial heads
    // (above the water table too, where they only carry the iteration's
    // history).
    for (int st = 0; st < 5; ++st)
        for (int i = 0; i < model.db.countOfNode(); ++i) {
            const double h = model.states.at(st)->get1NodeValue(i, 0);
            if (model.db.get1y(i) <= 4)
                QVERIFY2(std::fabs(h - 4) < 1e-4, qPrintable(QStringLiteral("state %1 node %2").arg(st).arg(i)));
            QVERIFY(std::fabs(h - model.states.at(0)->get1NodeValue(i, 0)) < 1e-4);
        }
    QCOMPARE(run.inflows.size(), 4);
    QVERIFY(run.lines.contains(QStringLiteral("求解到第1步,t=2h;")));
    QCOMPARE(run.lines.last(), QStringLiteral("非稳定渗流求解完成!"));
    QCOMPARE(run.progress.last(), 100);
}

// The upstream head of an unconfined block rises from 6 m to 8 m over 40
// hours, the downstream one stays at 4 m with a seepage face above. The first
// and the last states carry the Dupuit-Charny discharges of the two steady
// states; in between, the water stored under the rising free surface,
// mu dA, matches the net inflow summed over the steps. With 100 steps a
// step is one sub-step; with 10, a step of 40 h is ten sub-steps of 4 h,
// each storing over its own 4 h (storage over the whole step would store a
// tenth). A step's flows are those at its end, with the unsaturated flow of
// the heads reached rather than of those the step started from: a term of
// the order of the sub-step that keeps the balance within some 4 %.
void TstSeepSolver::unsteadyRiseAndStorage_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("100 steps of one sub-step") << 100;
    QTest::newRow("10 steps of ten sub-steps") << 10;
}

void TstSeepSolver::unsteadyRiseAndStorage()
{
    QFETCH(int, n);
    const double mu = 0.2;
    const int nx = 40, ny = 40;
    Block block(QStringLiteral("A"), k, k, mu, 10, 10, nx, ny);
    SeepModel& model = block.model;
    Run& run = block.run;
    run.timeHead(line(0, 0, 0, 10), {{0, 6}, {40, 8}});
    run.head(line(10, 0, 10, 4), 4);
    run.bounds.faces << line(10, 4, 10, 10);
    const double T = 400;
    QVERIFY(run.unsteady(n, T) >= 0);
    QCOMPARE(model.states.count(), n + 1);

    const double q0 = k * (36 - 16) / 20, q1 = k * (64 - 16) / 20;
    const double first = noteValue(model.states.at(0), 2), last = noteValue(model.states.at(n), 2);
    qInfo("q0 %.4f q_end %.4f", first / q0, last / q1);
    QVERIFY2(std::fabs(first - q0) < 0.03 * q0, qPrintable(QString::number(first / q0)));
    QVERIFY2(std::fabs(last - q1) < 0.03 * q1, qPrintable(QString::number(last / q1)));

    // Storage balance over the run, the flows of each step taken at its
    // end as the solver steps (backward in time).
    double net = 0;
    for (int s = 1; s <= n; ++s)
        net += (noteValue(model.states.at(s), 2) + noteValue(model.states.at(s), 3)) * (T / n) * 3600;
    const double stored = mu * (wetArea(model.states.at(n), model.db, nx, ny, 10, 10)
                                - wetArea(model.states.at(0), model.db, nx, ny, 10, 10));
    qInfo("stored %.4f m3, net inflow %.4f m3", stored, net);
    QVERIFY(stored > 0);
    QVERIFY2(std::fabs(stored - net) < 0.04 * stored, qPrintable(QStringLiteral("%1 %2").arg(stored).arg(net)));
}

// Multi-condition heads are left out of an unsteady run (with a warning);
// heads for every condition still hold.
void TstSeepSolver::unsteadyIgnoresConditions()
{
    Block block(QStringLiteral("A"), k, k, 0.2, 4, 4, 4, 4);
    Run& run = block.run;
    run.timeHead(line(0, 0, 0, 4), {{0, 3}, {5, 3}});
    run.head(line(4, 0, 4, 4), 3);
    run.head(line(4, 0, 4, 4), 1, 0);
    run.head(line(4, 0, 4, 4), 2, 1);
    QVERIFY(run.unsteady(1, 1) >= 0);
    QCOMPARE(run.lines.first(), QStringLiteral("非稳定渗流，多工况水位边界条件将被忽略！"));
    QVERIFY(std::fabs(run.head(4, 0) - 3) < 1e-6);
    QVERIFY(std::fabs(run.head(2, 1) - 3) < 1e-6);
}

void TstSeepSolver::unsteadyNeedsSpecificYield()
{
    Block block(QStringLiteral("粘土"), k, k, 0, 4, 4, 4, 4);
    Run& run = block.run;
    run.timeHead(line(0, 0, 0, 4), {{0, 3}, {5, 2}});
    run.head(line(4, 0, 4, 4), 1);
    QCOMPARE(run.unsteady(2, 4), int(seepsolver::Failed));
    QCOMPARE(run.lines.last(), QStringLiteral("错误:非稳定渗流,材料给水度为0:粘土"));
}

void TstSeepSolver::unsteadyRefusesEmptyRun()
{
    Block block(QStringLiteral("A"), k, k, 0.1, 2, 2, 2, 2);
    SeepModel& model = block.model;
    Run& run = block.run;
    run.head(line(0, 0, 0, 2), 5);
    QCOMPARE(run.unsteady(3, 5), int(seepsolver::Failed));
    QCOMPARE(run.lines.last(), QStringLiteral("非稳定渗流，但是没有水位变化边界条件！"));
    run.timeHead(line(0, 0, 0, 2), {{0, 3}});
    QCOMPARE(run.unsteady(0, 5), int(seepsolver::Failed));
    QCOMPARE(run.unsteady(2, 0), int(seepsolver::Failed));
    QCOMPARE(model.states.count(), 0);
}

GV_TEST_CLASS(TstSeepSolver)
#include "tst_seepsolver.moc"
