// The slice-element method and the exit thrust on cut surfaces, against
// closed forms of the planar wedge.
#include "dssequation.h"
#include "gvtestregistry.h"
#include "slopeelementsolver.h"
#include "slopefixtures.h"
#include "slopeslider.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace slopeFixture;

namespace {

const double rad = M_PI / 180;

// The dry wedge of box(0, 0, 20, 10) behind its vertical face, from the
// crest to 6 m down the face at 45 degrees: W = 360, L = 6 sqrt 2, cut into
// n slices; mirrored, the face is x = 0 and the mass slides left.
struct Wedge
{
    TestSlopedb db;
    std::unique_ptr<slopeSlider> s;
    double c = 0, fi = 0;

    bool make(double cohesion, double friction, bool mirrored, int n = 10)
    {
        c = cohesion;
        fi = friction;
        if (!db.fill(oneSoil(box(0, 0, 20, 10), c, fi)).isEmpty())
            return false;
        s = std::make_unique<slopeSlider>(n, &db);
        const QList<QPointF> line = mirrored ? QList<QPointF>{QPointF(-1, 3), QPointF(7, 11)}
                                             : QList<QPointF>{QPointF(13, 11), QPointF(21, 3)};
        return s->makeSlices(1, &line, 0, 0, 0) && s->setJob() == 0;
    }
    // Resistance at full strength: c L + W cos45 tan phi.
    double resistance() const { return c * 6 * std::sqrt(2.0) + 360 * std::cos(45 * rad) * std::tan(fi * rad); }
    double drive() const { return 360 * std::sin(45 * rad); }
    double fs() const { return resistance() / drive(); }
};

} // namespace

class TstSlopeElement : public QObject
{
    Q_OBJECT
private slots:
    // Exit thrust W sin a - (c L + W cos a tan phi) / F: zero at the
    // wedge's factor, negative (the toe pulls) below it, positive above.
    // Without friction it is exact; with friction the thin slice at the
    // crest carries a little tension, cut to no normal force, so within 1 %
    // of the resistance.
    void wedgeThrust_data()
    {
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("fi");
        QTest::addColumn<double>("ratio");   // given factor over the wedge's
        QTest::addColumn<bool>("mirrored");
        for (const bool mirrored : {false, true})
            for (const double ratio : {0.7, 1.0, 1.6}) {
                const char* side = mirrored ? "left" : "right";
                QTest::addRow("phi 0, F x %g, %s", ratio, side) << 20.0 << 0.0 << ratio << mirrored;
                QTest::addRow("c phi, F x %g, %s", ratio, side) << 15.0 << 25.0 << ratio << mirrored;
            }
    }
    void wedgeThrust()
    {
        QFETCH(double, c);
        QFETCH(double, fi);
        QFETCH(double, ratio);
        QFETCH(bool, mirrored);
        Wedge w;
        QVERIFY(w.make(c, fi, mirrored));
        slopeElementSolver solver;
        const double F = ratio * w.fs();
        double thrust = 12345;
        QCOMPARE(solver.solveThrust(false, w.s.get(), F, &thrust, 0), 0);
        const double expected = w.drive() - w.resistance() / F;
        const double tolerance = fi == 0 ? 1e-3 : 0.01 * w.resistance() / F;
        QVERIFY2(std::abs(thrust - expected) < tolerance,
                 qPrintable(QStringLiteral("%1 for %2").arg(thrust, 0, 'g', 10).arg(expected, 0, 'g', 10)));
        if (ratio < 1)
            QVERIFY(thrust < 0);
        if (ratio > 1)
            QVERIFY(thrust > 0);
        // the vertical wrapper without a vertical force runs once
        double again = 0;
        QCOMPARE(solver.solveThrustVertical(true, w.s.get(), F, &again), 0);
        QCOMPARE(again, thrust);
    }

    // Drawdown with total stress takes the base normal force from the
    // weights (here those of the dry wedge) instead of the springs, so the
    // crest slice's tension does not count and the thrust is exact with
    // friction too.
    void drawdownTotalThrust()
    {
        Wedge w;
        slopeCadData d = oneSoil(box(0, 0, 20, 10), 15, 25);
        slopeMat& m = d.materials[0].mat;
        m.upWater.cCu = 15;
        m.upWater.fiCu = 25;
        // both water levels lie below the wedge
        d.items.append(phreaticLine(QStringLiteral("W1"), {QPointF(0, 2), QPointF(20, 2)}));
        d.items.append(phreaticLine(QStringLiteral("W2"), {QPointF(0, 1), QPointF(20, 1)}));
        d.jobs = {job(QStringLiteral("J"), QStringLiteral("水位降落期"), QStringLiteral("总应力法"),
                      QStringLiteral("(浸润线)W1"), QStringLiteral("(浸润线)W2"))};
        QCOMPARE(w.db.fill(d), QString());
        w.c = 15;
        w.fi = 25;
        w.s = std::make_unique<slopeSlider>(10, &w.db);
        const QList<QPointF> line{QPointF(13, 11), QPointF(21, 3)};
        QVERIFY(w.s->makeSlices(1, &line, 0, 0, 0));
        QCOMPARE(w.s->setJob(), 0);
        slopeElementSolver solver;
        for (const double ratio : {0.8, 1.0, 1.3}) {
            const double F = ratio * w.fs();
            double thrust = 0;
            QCOMPARE(solver.solveThrust(ratio != 0.8, w.s.get(), F, &thrust, 0), 0);
            const double expected = w.drive() - w.resistance() / F;
            QVERIFY2(std::abs(thrust - expected) < 1e-3, qPrintable(QString::number(thrust, 'g', 10)));
        }
    }

    // Started at the wedge's own factor (phi = 0: exact), the toe is in
    // equilibrium at once and the start is returned unchanged.
    void startAtEquilibrium()
    {
        Wedge w;
        QVERIFY(w.make(20, 0, false));
        slopeElementSolver solver;
        const double start = w.fs();
        QCOMPARE(solver.solveFs(false, w.s.get(), start, 0), start);
        QCOMPARE(solver.lastBisections, 1);
        QCOMPARE(w.s->exitThrust, 0.0);
    }

    // A start far off: the bisection stays within 0.5 to 2 times it. A
    // factor inside is found; with the factor outside, the bracket closes in
    // on its nearer end, which is no factor: -3 and the reason.
    void startFarOff_data()
    {
        QTest::addColumn<double>("factor");   // start over the wedge's factor
        QTest::addColumn<bool>("inside");
        QTest::newRow("bracket end is no factor: start 4 times too high") << 4.0 << false;
        QTest::newRow("bracket end is no factor: start 4 times too low") << 0.25 << false;
        QTest::newRow("start 1.5 times too high") << 1.5 << true;
        QTest::newRow("start 0.6 times the factor") << 0.6 << true;
    }
    void startFarOff()
    {
        QFETCH(double, factor);
        QFETCH(bool, inside);
        Wedge w;
        QVERIFY(w.make(20, 0, false));
        slopeElementSolver solver;
        const double start = factor * w.fs();
        w.s->errorText.clear();
        const double fs = solver.solveFs(false, w.s.get(), start, 0);
        if (inside) {
            QVERIFY2(std::abs(fs - w.fs()) < 0.005 * w.fs(), qPrintable(QString::number(fs, 'g', 8)));
            QVERIFY(w.s->errorText.isEmpty());
        } else {
            QCOMPARE(fs, -3.0);
            QCOMPARE(w.s->errorText, QStringLiteral("单元法在%1~%2之间找不到安全系数;")
                                         .arg(0.5 * start, 0, 'g', 6)
                                         .arg(2 * start, 0, 'g', 6));
        }
    }

    // The c = 0 plane along the long slope with its 68 degree exit: at
    // these slice counts the bisection closes on a balance that the exit's
    // springs hold with a normal force many times the weight (its divisor
    // cos a + tan(phi) sin a / F near zero), far above the plane's
    // tan 35 / tan 25 = 1.50, or finds no balance in its bracket at all.
    // Either is no factor: -3 and the reason.
    void steepExit_data()
    {
        QTest::addColumn<double>("depth");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("pole");   // refused at the exit's pole, else for the bracket
        QTest::newRow("1 m deep, 200 slices") << 1.0 << 200 << false;
        QTest::newRow("1 m deep, 300 slices") << 1.0 << 300 << true;
        QTest::newRow("1 m deep, 500 slices") << 1.0 << 500 << false;
        QTest::newRow("2 m deep, 150 slices") << 2.0 << 150 << true;
        QTest::newRow("2 m deep, 250 slices") << 2.0 << 250 << true;
    }
    void steepExit()
    {
        QFETCH(double, depth);
        QFETCH(int, n);
        QFETCH(bool, pole);
        TestSlopedb db;
        QCOMPARE(db.fill(oneSoil(longSlope(), 0, 35)), QString());
        slopeSlider s(n, &db);
        const QList<QPointF> line = steepExitSurface(depth);
        QVERIFY(s.makeSlices(1, &line, 0, 0, 0));
        QCOMPARE(s.setJob(), 0);
        const double plane = std::tan(35 * rad) / std::tan(25 * rad);
        slopeElementSolver solver;
        s.errorText.clear();
        QCOMPARE(solver.solveFs(false, &s, plane, 0), -3.0);
        if (!pole) {
            QVERIFY2(s.errorText.startsWith(QStringLiteral("单元法在")), qPrintable(s.errorText));
            QVERIFY2(s.errorText.endsWith(QStringLiteral("之间找不到安全系数;")), qPrintable(s.errorText));
            return;
        }
        QVERIFY2(s.errorText.startsWith(QStringLiteral("单元法安全系数")), qPrintable(s.errorText));
        QVERIFY2(s.errorText.contains(QStringLiteral("不可信:x=85.")), qPrintable(s.errorText));
        QVERIFY2(s.errorText.endsWith(QStringLiteral("小于0.2;")), qPrintable(s.errorText));
    }

    // phi = 0: F = c L / ((W + a V) sin45). With the option on and a vertical
    // force in the first slice, the force downward (a = +1) decides.
    void verticalSeismic_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("firstSlice");   // the first slice carries V
        QTest::addColumn<double>("weightFactor");
        QTest::newRow("option off") << 0 << true << 1.0;
        QTest::newRow("no vertical force in the first slice") << 1 << false << 1.0;
        QTest::newRow("up and down") << 1 << true << 1.1;
    }
    void verticalSeismic()
    {
        QFETCH(int, option);
        QFETCH(bool, firstSlice);
        QFETCH(double, weightFactor);
        Wedge w;
        QVERIFY(w.make(20, 0, false));
        slopeSlider& s = *w.s;
        s.verticalSeismicOption = option;
        for (int i = firstSlice ? 0 : 1; i < s.sliceCount; ++i)
            s.forces[i].seismicV = 0.1 * s.forces[i].effectiveWeight;
        slopeElementSolver solver;
        const double expected = w.fs() / weightFactor;
        const double fs = solver.solveFsVertical(false, &s, w.fs());
        QVERIFY2(std::abs(fs - expected) < 0.01 * expected, qPrintable(QString::number(fs, 'g', 8)));
        // the thrust wrapper keeps the larger thrust: the heavier mass
        double thrust = 0;
        QCOMPARE(solver.solveThrustVertical(true, &s, w.fs(), &thrust), 0);
        const double expectedThrust = weightFactor * w.drive() - w.resistance() / w.fs();
        QVERIFY2(std::abs(thrust - expectedThrust) < 1e-3, qPrintable(QString::number(thrust, 'g', 8)));
    }

    // A failed run of the thrust wrapper is never reported: here the
    // first slice's load overflows with the vertical force downward and
    // vanishes with it upward, so only the upward run succeeds.
    void thrustWrapperFailure()
    {
        Wedge w;
        QVERIFY(w.make(15, 25, false));
        slopeSlider& s = *w.s;
        s.verticalSeismicOption = 1;
        const double huge = 0.6 * std::numeric_limits<double>::max();
        s.forces[0].seepWaterWeight = huge;
        s.forces[0].seismicV = huge;
        slopeElementSolver solver;
        double thrust = 12345;
        QCOMPARE(solver.solveThrust(false, &s, 1.0, &thrust, -1), 0);
        thrust = 12345;
        QVERIFY(solver.solveThrust(true, &s, 1.0, &thrust, 1) < 0);
        QCOMPARE(thrust, 12345.0);
        QVERIFY(solver.solveThrustVertical(true, &s, 1.0, &thrust) < 0);
        QCOMPARE(thrust, 12345.0);
    }

    // A solve that fails (a load that is not a number) ends the method with
    // -1, and no thrust is written.
    void failedSolve()
    {
        Wedge w;
        QVERIFY(w.make(15, 25, false));
        w.s->slices[4].loadNodal[2][1] = std::numeric_limits<double>::quiet_NaN();
        slopeElementSolver solver;
        QCOMPARE(solver.solveFs(false, w.s.get(), w.fs(), 0), -1.0);
        double thrust = 12345;
        QCOMPARE(solver.solveThrust(true, w.s.get(), w.fs(), &thrust, 0), -1);
        QCOMPARE(thrust, 12345.0);
    }

    void zeroStrength()
    {
        Wedge w;
        QVERIFY(w.make(0, 0, false));
        slopeElementSolver solver;
        QCOMPARE(solver.solveFs(false, w.s.get(), 1.0, 0), -10.0);
        double thrust = 12345;
        QCOMPARE(solver.solveThrust(true, w.s.get(), 1.0, &thrust, 0), -10);
        QCOMPARE(thrust, 12345.0);
    }

    // One pattern and one analysis per slice count; a pattern said to be
    // ready but made for another count is built afresh.
    void patternKept()
    {
        Wedge a, b, c;
        QVERIFY(a.make(20, 0, false, 30));
        QVERIFY(b.make(15, 25, true, 30));
        QVERIFY(c.make(20, 0, false, 12));
        slopeElementSolver solver;
        QVERIFY(std::abs(solver.solveFs(false, a.s.get(), a.fs(), 0) - a.fs()) < 0.01 * a.fs());
        QCOMPARE(solver.equation->dss.rows, 2 * (5 * 30 + 3));
        QVERIFY(std::abs(solver.solveFs(true, b.s.get(), 1.2 * b.fs(), 0) - b.fs()) < 0.01 * b.fs());
        QCOMPARE(solver.equation->analysisCount(), 1);
        QVERIFY(solver.lastSolves > solver.lastBisections);
        QVERIFY(std::abs(solver.solveFs(true, c.s.get(), c.fs(), 0) - c.fs()) < 0.01 * c.fs());
        QCOMPARE(solver.equation->dss.rows, 2 * (5 * 12 + 3));
        QCOMPARE(solver.equation->analysisCount(), 2);
    }
};

GV_TEST_CLASS(TstSlopeElement)
#include "tst_slopeelement.moc"
