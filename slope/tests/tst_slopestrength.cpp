// Base strength and excess pore pressure of the slices for every working
// condition and stress method, against values worked by hand.
#include "femdb.h"
#include "femstates.h"
#include "gvtestregistry.h"
#include "slopefixtures.h"
#include "slopeslider.h"

#include <QtTest>

#include <cmath>

using namespace slopeFixture;

namespace {

// Checks the strength given to a slice against hand-worked numbers. Fixture builds a one-material
// section with eleven slices, preset() overwrites the weights and loads, and updateStrength()
// turns them into cohesion, friction angle, excess pore pressure and minor stress, which are read
// back from slice 5. The order make(), preset(), updateStrength() matters, because makeSlices()
// and setJob() run inside make() and the presets must replace what those leave behind. Drawdown by
// total stress is read from the forces before drawdown, the other table rows from the current
// forces.
const double rad = M_PI / 180;

// Rows fill this by position, so the member order is part of the table: Preset{70, 0, 28, 7} is
// weight 70, no weight before, increment 28 and load 7, with underwater left false unless a fifth
// value is given.
struct Preset
{
    double weight = 0;         // effectiveWeight of the job's water state
    double weightBefore = 0;   // and before drawdown
    // Input for construction, where it adds to loadV. In a drawdown by effective stress
    // updateStrength() replaces it by weight - weightBefore.
    double increment = 0;
    double loadV = 0;
    bool underwater = false;
};

// One clay zone 20 x 10; the surface runs flat at 4 m from x = 6 to 14, so
// slice 5 of 11 (b = 1) has a level base 6 m under the ground.
struct Fixture
{
    // Declared before s, which is constructed with its address: members are destroyed in reverse
    // order, so the slider goes before its database.
    TestSlopedb db;
    std::unique_ptr<slopeSlider> s;

    bool make(const slopeMat& mat, const QString& condition, const QString& stress,
              const QString& excessPore = QStringLiteral("根据孔压系数估算"))
    {
        slopeCadData d;
        slopeCadMaterial m{mat.name, mat};
        d.materials = {m};
        addZone(d, box(0, 0, 20, 10), mat.name);
        // drawdown jobs need the lines before and after; the presets replace their weights
        d.items.append(phreaticLine(QStringLiteral("W1"), {QPointF(0, 2), QPointF(20, 2)}));
        d.items.append(phreaticLine(QStringLiteral("W2"), {QPointF(0, 1), QPointF(20, 1)}));
        const bool drawdown = condition == QStringLiteral("水位降落期");
        QVariantMap j = job(QStringLiteral("J"), condition, stress,
                            drawdown ? QStringLiteral("(浸润线)W1") : QStringLiteral("无渗流"),
                            drawdown ? QStringLiteral("(浸润线)W2") : QStringLiteral("无渗流"));
        j[QStringLiteral("超孔隙压力")] = excessPore;
        d.jobs = {j};
        // fill() answers with a text, and any text at all means the section was not accepted.
        if (!db.fill(d).isEmpty())
            return false;
        s = std::make_unique<slopeSlider>(11, &db);
        // Meets the ground y = 10 at x = 4 + 2 * 2 / 8 = 4.5 and at x = 15.5, so eleven slices are
        // 1 wide and slice 5 spans 9.5 to 10.5 on the flat part. With b = 1 a weight and its
        // vertical stress are the same number.
        const QList<QPointF> line{QPointF(4, 12), QPointF(6, 4), QPointF(14, 4), QPointF(16, 12)};
        return s->makeSlices(1, &line, 0, 0, 0) && s->setJob() == 0;
    }
    // Needs a successful make() first, since it runs over the slices made there. All slices get
    // the same values, so no neighbour of slice 5 is left with weights from the real geometry.
    void preset(const Preset& p)
    {
        for (int i = 0; i < s->sliceCount; ++i) {
            s->forces[i].effectiveWeight = p.weight;
            s->forces[i].incrementWeight = p.increment;
            s->forces[i].underwater = p.underwater;
            s->forcesBeforeDrawdown[i].effectiveWeight = p.weightBefore;
            s->forcesBeforeDrawdown[i].underwater = p.underwater;
            s->slices[i].loadV = p.loadV;
        }
    }
};

// The cohesions differ between the sets (10 and 5 effective above and in water, 20 total, 40
// undrained), so the result shows which set was picked. The two pore coefficients differ for the
// same reason.
slopeMat clay()
{
    slopeMat m;
    m.name = QStringLiteral("粘土");
    m.gama = 19;
    m.gamaF = 9;
    m.upWater.cEffective = 10;
    m.upWater.fiEffective = 30;
    m.inWater.cEffective = 5;
    m.inWater.fiEffective = 25;
    m.upWater.cTotal = 20;
    m.upWater.fiTotal = 25;
    m.dcdz = 2;
    m.dfidz = 0.5;
    m.upWater.cCu = 40;
    m.upWater.fiCu = 10;
    m.upWater.poreCoefBuild = 0.4;
    m.upWater.poreCoefDrawdown = 0.5;
    // Used by the nonlinear rows only; the linear rows carry these values without any effect on
    // their results.
    m.upWater.fi0 = 40;
    m.upWater.dFi = 10;
    return m;
}

} // namespace

// Lets a Preset travel in a QVariant, which addColumn<Preset>() and QFETCH need. It has to stand
// at global scope and ahead of the first such use.
Q_DECLARE_METATYPE(Preset)

class TstSlopeStrength : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before strength() and then runs strength() once per row. Values are
    // streamed in the order of the addColumn() calls; cCu and dFi override the clay() values for
    // that row.
    void strength_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("stress");
        QTest::addColumn<bool>("nonlinear");
        QTest::addColumn<double>("cCu");
        QTest::addColumn<double>("dFi");
        QTest::addColumn<Preset>("preset");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("fi");
        QTest::addColumn<double>("u");
        QTest::addColumn<double>("B");
        QTest::addColumn<double>("increment");   // after the update
        const QString build = QStringLiteral("施工期"), run = QStringLiteral("正常运行期"),
                      down = QStringLiteral("水位降落期");
        const QString eff = QStringLiteral("有效应力法"), tot = QStringLiteral("总应力法");
        // Fill and load are present, yet u' and B stay 0: in a normal run they raise no excess
        // pressure.
        QTest::newRow("normal run, effective: no u'")
            << run << eff << false << 40.0 << 10.0 << Preset{70, 0, 28, 7} << 10.0 << 30.0 << 0.0 << 0.0 << 28.0;
        // The flag alone moves the choice from the upWater pair 10 / 30 to the inWater pair 5 /
        // 25.
        QTest::newRow("underwater set") << run << eff << false << 40.0 << 10.0 << Preset{70, 0, 0, 0, true} << 5.0
                                        << 25.0 << 0.0 << 0.0 << 0.0;
        // u' = 0.4 (7 + 28) / 1
        QTest::newRow("construction with B") << build << eff << false << 40.0 << 10.0 << Preset{70, 0, 28, 7}
                                             << 10.0 << 30.0 << 14.0 << 0.4 << 28.0;
        // B is still reported when there is nothing for it to act on: 0.4 * (0 + 0) = 0.
        QTest::newRow("construction, no fill, no load")
            << build << eff << false << 40.0 << 10.0 << Preset{70, 0, 0, 0} << 10.0 << 30.0 << 0.0 << 0.4 << 0.0;
        // increment 105 - 70 = 35, u' = 0.5 * 35 / 1
        QTest::newRow("drawdown with B") << down << eff << false << 40.0 << 10.0 << Preset{105, 70, 0, 0} << 10.0
                                         << 30.0 << 17.5 << 0.5 << 35.0;
        // The product 0.5 * (70 - 105) = -17.5 is cut to 0, while the increment keeps its negative
        // sign.
        QTest::newRow("drawdown lightens: u' 0") << down << eff << false << 40.0 << 10.0 << Preset{70, 105, 0, 0}
                                                 << 10.0 << 30.0 << 0.0 << 0.5 << -35.0;
        // tau_cu = 40 + 0.1763 * 100 = 57.6 < tau' = 10 + 0.5774 * 100 = 67.7
        QTest::newRow("drawdown total, sigma 100: undrained")
            << down << tot << false << 40.0 << 10.0 << Preset{0, 100, 0, 0} << 40.0 << 10.0 << 0.0 << 0.0 << 0.0;
        // At sigma 0 the friction terms vanish and the strengths are the cohesions, 40 undrained
        // against 10 effective; the lower one brings its own friction angle along.
        QTest::newRow("drawdown total, sigma 0: cohesions decide")
            << down << tot << false << 40.0 << 10.0 << Preset{0, 0, 0, 0} << 10.0 << 30.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("drawdown total, sigma 0, tie: effective")
            << down << tot << false << 10.0 << 10.0 << Preset{0, 0, 0, 0} << 10.0 << 30.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("drawdown total, sigma 0, lower cu")
            << down << tot << false << 8.0 << 10.0 << Preset{0, 0, 0, 0} << 8.0 << 10.0 << 0.0 << 0.0 << 0.0;
        // 20 + 6 * 2, 25 + 6 * 0.5
        QTest::newRow("total with depth increments")
            << run << tot << false << 40.0 << 10.0 << Preset{70, 0, 0, 0} << 32.0 << 28.0 << 0.0 << 0.0 << 0.0;
        // sig3 = 0.5 * 200 = 100: 40 - 10 log10(2)
        QTest::newRow("nonlinear, sig3 100") << run << eff << true << 40.0 << 10.0 << Preset{200, 0, 0, 0} << 0.0
                                             << 40 - 10 * std::log10(2.0) << 0.0 << 0.0 << 0.0;
        // Without confining stress nothing is taken off, so the angle is Fi0 itself.
        QTest::newRow("nonlinear, sig3 0: Fi0")
            << run << eff << true << 40.0 << 10.0 << Preset{0, 0, 0, 0} << 0.0 << 40.0 << 0.0 << 0.0 << 0.0;
        // 40 - 1000 * log10(2) is about -261, so the lower limit 0.1 applies. The row asks for
        // total stress, yet cohesion is 0 and not 32: the nonlinear law replaces the linear pair
        // and its depth increments.
        QTest::newRow("nonlinear, large dFi: 0.1") << run << tot << true << 40.0 << 1000.0
                                                   << Preset{200, 0, 0, 0} << 0.0 << 0.1 << 0.0 << 0.0 << 0.0;
    }
    void strength()
    {
        QFETCH(QString, condition);
        QFETCH(QString, stress);
        QFETCH(bool, nonlinear);
        QFETCH(double, cCu);
        QFETCH(double, dFi);
        QFETCH(Preset, preset);
        slopeMat m = clay();
        m.nonlinear = nonlinear;
        m.upWater.cCu = cCu;
        m.upWater.dFi = dFi;
        Fixture f;
        QVERIFY(f.make(m, condition, stress));
        f.preset(preset);
        QVERIFY2(f.s->updateStrength(0, 1.2), qPrintable(f.s->errorText));
        const bool before = condition == QStringLiteral("水位降落期") && stress == QStringLiteral("总应力法");
        const slopeSliceForces& R = (before ? f.s->forcesBeforeDrawdown : f.s->forces)[5];
        // Precondition of the hand values: only on a level base is the normal stress simply weight
        // over width.
        QCOMPARE(f.s->slices[5].cosA, 1.0);
        QTEST(R.cohesion, "c");
        QFETCH(double, fi);
        // The bound is absolute because several rows expect 0 for u, where a relative comparison
        // would reject even a rounding residue.
        QVERIFY(std::fabs(R.frictionAngle - fi) < 1e-12);
        QVERIFY(std::fabs(R.tanPhi - std::tan(fi * rad)) < 1e-12);
        QFETCH(double, u);
        QVERIFY(std::fabs(R.excessPorePressure - u) < 1e-12);
        QTEST(R.poreCoefficient, "B");
        QTEST(R.incrementWeight, "increment");
    }

    // The calls build on one another: the first leaves the undrained pair 40 / 10 in the slice,
    // and the later ones reduce that pair by their trial factor.
    void minorStressFollowsTrialFactor()
    {
        // drawdown, total stress: sigma_y = sigma_n = 100 on the level base;
        // fs 0.001 is used as 0.01: c_r = 10 / 0.01, phi_r = atan(tan 30 / 0.01)
        Fixture f;
        QVERIFY(f.make(clay(), QStringLiteral("水位降落期"), QStringLiteral("总应力法")));
        f.preset({0, 100, 0, 0});
        QVERIFY(f.s->updateStrength(0, 1.2));
        // A reference to the slice's own record, so each later updateStrength() shows through it.
        const slopeSliceForces& R = f.s->forcesBeforeDrawdown[5];
        QCOMPARE(R.verticalStress, 100.0);
        QCOMPARE(R.normalStress, 100.0);
        // The first pass takes half the vertical stress, 0.5 * 100, and not the estimate from the
        // trial factor.
        QCOMPARE(R.minorStress, 50.0);
        QCOMPARE(R.cohesion, 40.0);   // undrained at sigma 100
        // fs 0.5: c_r = 80, phi_r = atan(tan 10 / 0.5), k = c_r / tan(phi_r)
        QVERIFY(f.s->updateStrength(1, 0.5));
        // tan(phi_r) = 0.3527 and k = 226.8, which gives sigma3 = 326.8 / 1.3326 - 226.8, about
        // 18.4 and inside both limits.
        const double fr = std::atan(std::tan(10 * rad) / 0.5), k = 80 / std::tan(fr);
        QVERIFY(std::fabs(R.minorStress - ((100 + k) / (1 + std::sin(fr)) - k)) < 1e-9);
        QVERIFY(R.minorStress > 10 && R.minorStress < 80);
        // fs 0.001, used as 0.01: the estimate falls below 0 and becomes 0
        QVERIFY(f.s->updateStrength(2, 0.001));
        // With 40 / 10 reduced by 0.01, k is again 226.8 and sin(phi_r) about 0.998, so the
        // estimate is near -63.
        QCOMPARE(R.minorStress, 0.0);
        // fs 1000, used as 100: phi_r is held at 0.1 rad, sigma3 capped at 0.8 sigma_y
        QVERIFY(f.s->updateStrength(3, 1000));
        // c_r = 0.4 and phi_r = 0.1 give k = 3.99 and an estimate of about 90.6, above the cap of
        // 0.8 * 100.
        QCOMPARE(R.minorStress, 80.0);
    }

    void failures()
    {
        // zero strength names the material
        slopeMat m = clay();
        // Both parts must be 0 for this error; the expected text also names the condition and the
        // stress method.
        m.upWater.cEffective = 0;
        m.upWater.fiEffective = 0;
        Fixture f;
        QVERIFY(f.make(m, QStringLiteral("正常运行期"), QStringLiteral("有效应力法")));
        QVERIFY(!f.s->updateStrength(0, 1.2));
        QCOMPARE(f.s->errorText, QStringLiteral("错误:材料(粘土)强度为零,正常运行期.有效应力法,需要有效强度指标,"));

        // excess pore pressure from a stress state: missing state, missing variable
        const QString stateName = QStringLiteral("施工,step=1,Time=2");
        Fixture g;
        // The job names a stress state here in place of the estimate by pore coefficient, so u'
        // has to be looked up.
        QVERIFY(g.make(clay(), QStringLiteral("施工期"), QStringLiteral("有效应力法"), stateName));
        QVERIFY(!g.s->updateStrength(0, 1.2));
        QCOMPARE(g.s->errorText, QStringLiteral("有效应力法找不到超孔隙压力数据;"));
        femdb mesh(2, 8, 3);
        // Holds displacement only. The state added under the job's name is found, and the lookup
        // then fails one step later, at the variable.
        femStates states(&mesh, {QStringLiteral("x位移(m)")}, {});
        states.addState(stateName, 0, 0);
        g.s->stressStates = &states;
        // A marker that no strength in clay() equals, so a cohesion written before the failure
        // would show.
        g.s->forces[5].cohesion = 77;
        QVERIFY(!g.s->updateStrength(0, 1.2));
        QCOMPARE(g.s->errorText, QStringLiteral("有效应力法找不到变量:超孔隙压力(KPa);"));
        QCOMPARE(g.s->forces[5].cohesion, 77.0);   // nothing written
    }
};

GV_TEST_CLASS(TstSlopeStrength)
#include "tst_slopestrength.moc"
