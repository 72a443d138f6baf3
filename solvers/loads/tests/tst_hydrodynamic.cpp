// Hydrodynamic pressure on a wet face: the distribution coefficient
// against its table, the resultant on a vertical face against the closed
// form ah ξ γ H0² ∫ψ, the inclination factor, the dry part of a face and the
// faces without water.
#include "gvhydrodynamicload.h"
#include "gvtestregistry.h"
#include "loadonsegs.h"

#include <QtTest>

#include <cmath>

namespace {

// The resultant of the pieces as a load of the given factor.
GvForce2d resultant(const GvHydroDynamicLoad::Pieces& p, double factor)
{
    LoadOnSegs load;
    for (qsizetype i = 0; i < p.segments.size(); ++i) {
        load.segments << p.segments.at(i);
        load.qnStart << factor * p.startValues.at(i);
        load.qnEnd << factor * p.endValues.at(i);
        load.qtStart << 0.0;
        load.qtEnd << 0.0;
    }
    return load.toForce2d();
}

} // namespace

class TstHydroDynamic : public QObject
{
    Q_OBJECT
private slots:
    void psi_data();
    void psi();
    void tableIntegral();
    void verticalFace();
    void inclination_data();
    void inclination();
    void dryAbove();
    void noWater_data();
    void noWater();
};

void TstHydroDynamic::psi_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("psi");
    QTest::newRow("surface") << 0.0 << 0.0;
    QTest::newRow("above the surface") << -0.3 << 0.0;
    QTest::newRow("table point 0.1") << 0.1 << 0.43;
    QTest::newRow("between 0.1 and 0.2") << 0.15 << 0.505;
    QTest::newRow("flat top 0.55") << 0.55 << 0.76;
    QTest::newRow("between 0.7 and 0.8") << 0.75 << 0.73;
    QTest::newRow("bed") << 1.0 << 0.67;
    QTest::newRow("below the bed") << 1.7 << 0.67;
}

void TstHydroDynamic::psi()
{
    QFETCH(double, ratio);
    QFETCH(double, psi);
    QVERIFY(std::fabs(GvHydroDynamicLoad::fun_pesi(ratio) - psi) < 1e-12);
}

void TstHydroDynamic::tableIntegral()
{
    // ∫0..1 ψ of the piecewise-linear table: 0.1 × (0.67/2 + 6.09) = 0.6425.
    const int n = 1000;
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += (GvHydroDynamicLoad::fun_pesi(double(i) / n) + GvHydroDynamicLoad::fun_pesi(double(i + 1) / n))
               / 2 / n;
    QVERIFY(std::fabs(sum - 0.6425) < 1e-12);
}

void TstHydroDynamic::verticalFace()
{
    // A vertical face from the surface at 10 m down to the bed at 0, water
    // on its left: F = ah ξ γ H0² ∫ψ = 0.2 × 0.25 × 10 × 100 × 0.6425 =
    // 32.125 kN/m acting to the right. The 31 pieces sample ψ between the
    // table points: within 0.1 %.
    const QList<QPointF> face{QPointF(3, 10), QPointF(3, 0)};
    const GvHydroDynamicLoad::Pieces p = GvHydroDynamicLoad::pieces(face, 10, 10);
    QCOMPARE(p.depth, 10.0);
    QCOMPARE(p.segments.size(), 31);
    QVERIFY(std::fabs(p.endValues.last() - 0.67 * 10 * 10) < 1e-9);   // ψ(1) γ H0 at the bed
    QCOMPARE(p.startValues.first(), 0.0);
    const GvForce2d f = resultant(p, 0.2 * 0.25);
    QVERIFY2(std::fabs(f.fx - 32.125) < 0.001 * 32.125, qPrintable(QString::number(f.fx)));
    QVERIFY(std::fabs(f.fy) < 1e-9);
    // Every piece lies on the face, one after the other.
    for (qsizetype i = 0; i + 1 < p.segments.size(); ++i)
        QCOMPARE(p.segments.at(i).p2(), p.segments.at(i + 1).p1());
    QCOMPARE(p.segments.last().p2(), QPointF(3, 0));
}

void TstHydroDynamic::inclination_data()
{
    // A straight face of angle a to the horizontal, 10 m of water: the
    // unit pressure at the bed is ψ(1) (a / 90) γ H0.
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("bedPressure");
    QTest::newRow("vertical") << 90.0 << 67.0;
    QTest::newRow("45 degrees") << 45.0 << 33.5;
    QTest::newRow("30 degrees, drawn leftwards") << -30.0 << 67.0 / 3;
}

void TstHydroDynamic::inclination()
{
    QFETCH(double, angle);
    QFETCH(double, bedPressure);
    const double a = std::fabs(angle) * M_PI / 180;
    const double dx = (angle < 0 ? -1 : 1) * 10 / std::tan(a);
    const QList<QPointF> face{QPointF(0, 10), QPointF(dx, 0)};
    const GvHydroDynamicLoad::Pieces p = GvHydroDynamicLoad::pieces(face, 10, 10);
    QVERIFY(!p.segments.isEmpty());
    QVERIFY(std::fabs(p.endValues.last() - bedPressure) < 1e-6);
}

void TstHydroDynamic::dryAbove()
{
    // A face from 14 m down a vertical to 0, then 6 m level along the bed:
    // water at 10 m. The part above the water carries nothing, the level
    // bed (inclination 0) nothing, and the depth is 10.
    const QList<QPointF> face{QPointF(0, 14), QPointF(0, 0), QPointF(6, 0)};
    const GvHydroDynamicLoad::Pieces p = GvHydroDynamicLoad::pieces(face, 10, 10);
    QCOMPARE(p.depth, 10.0);
    bool sawWet = false;
    for (qsizetype i = 0; i < p.segments.size(); ++i) {
        const QLineF s = p.segments.at(i);
        if (s.y1() >= 10 && s.y2() >= 10) {
            QCOMPARE(p.startValues.at(i), 0.0);
            QCOMPARE(p.endValues.at(i), 0.0);
        }
        if (s.y1() == 0 && s.y2() == 0) {
            QCOMPARE(p.startValues.at(i), 0.0);
            QCOMPARE(p.endValues.at(i), 0.0);
        }
        sawWet = sawWet || p.endValues.at(i) > 0;
    }
    QVERIFY(sawWet);
}

void TstHydroDynamic::noWater_data()
{
    QTest::addColumn<QList<QPointF>>("face");
    QTest::addColumn<double>("level");
    const QList<QPointF> wall{QPointF(0, 10), QPointF(0, 0)};
    QTest::newRow("level at the bed (depth 0)") << wall << 0.0;
    QTest::newRow("level below the bed") << wall << -2.0;
    QTest::newRow("face of no length") << QList<QPointF>{QPointF(1, 1), QPointF(1, 1)} << 5.0;
    QTest::newRow("one point") << QList<QPointF>{QPointF(1, 1)} << 5.0;
}

void TstHydroDynamic::noWater()
{
    QFETCH(QList<QPointF>, face);
    QFETCH(double, level);
    const GvHydroDynamicLoad::Pieces p = GvHydroDynamicLoad::pieces(face, level, 10);
    QVERIFY(p.segments.isEmpty());
    QVERIFY(p.startValues.isEmpty());
}

GV_TEST_CLASS(TstHydroDynamic)
#include "tst_hydrodynamic.moc"
