// Earth pressure on a structure face: the coefficients against textbook
// closed forms and a trial-wedge search, the vertical stress with a water
// table, the fill surface and soil columns over a face, the loads of a
// face worked by hand (soil, water, surcharge, partial factor, seismic
// increment), the wall friction taken per segment, fills too steep to
// stand, and the combined method over heels and overhangs.
#include "gvearthpressure.h"
#include "gvtestregistry.h"

#include <QtTest>

#include <cmath>

namespace {

using EP = GvEarthPressure;

double rad(double degrees)
{
    return degrees * M_PI / 180;
}

// Coulomb's active coefficient in the textbook form with the wall's angle
// from the horizontal (ω = 90 - α) and the seismic angle θ:
// K = sin²(ω + φ - θ) / (cos θ sin²ω sin(ω - δ - θ)
//     [1 + sqrt(sin(φ + δ) sin(φ - β - θ) / (sin(ω - δ - θ) sin(ω + β)))]²).
double textbookCoulomb(double phi, double delta, double alpha, double beta, double theta)
{
    const double w = rad(90 - alpha), f = rad(phi), d = rad(delta), b = rad(beta), t = rad(theta);
    const double root = std::sqrt(std::sin(f + d) * std::sin(f - b - t) / (std::sin(w - d - t) * std::sin(w + b)));
    return std::pow(std::sin(w + f - t), 2)
           / (std::cos(t) * std::pow(std::sin(w), 2) * std::sin(w - d - t) * std::pow(1 + root, 2));
}

// The active thrust of Coulomb's trial wedges behind a wall of height 1
// with unit weight 1, as the coefficient 2 P / (γ H²): the wall back runs
// from the heel (0, 0) up to (-tan α, 1), the fill surface rises from its
// top at β, the wall takes its force at δ and the slip plane at φ from
// their normals, and the wedge's weight W is joined by a horizontal
// inertia force W tan θ toward the wall. The largest thrust over the slip
// plane's angle ρ from the horizontal.
double trialWedges(double phi, double delta, double alpha, double beta, double theta)
{
    const QPointF top(-std::tan(rad(alpha)), 1);
    const QPointF wall(-std::sin(rad(alpha)), std::cos(rad(alpha)));   // heel to top
    const QPointF wallNormal(std::cos(rad(alpha)), std::sin(rad(alpha)));
    const QPointF dP = wallNormal * std::cos(rad(delta)) + wall * std::sin(rad(delta));
    const QPointF v(std::cos(rad(beta)), std::sin(rad(beta)));
    double best = 0;
    const int steps = 40000;
    for (int i = 1; i < steps; ++i) {
        const double rho = phi - theta + (90 - phi + theta) * i / steps;
        const QPointF u(std::cos(rad(rho)), std::sin(rad(rho)));
        const double det = -u.x() * v.y() + u.y() * v.x();
        if (std::fabs(det) < 1e-12)
            continue;
        const double s = (-top.x() * v.y() + top.y() * v.x()) / det;   // along the slip plane
        const double t = (u.x() * top.y() - u.y() * top.x()) / det;    // along the fill surface
        if (s <= 0 || t < 0)
            continue;
        const QPointF c = u * s;
        const double W = 0.5 * std::fabs(top.x() * c.y() - top.y() * c.x());
        const QPointF load(-W * std::tan(rad(theta)), -W);
        const QPointF n(-u.y(), u.x());
        const QPointF dR = n * std::cos(rad(phi)) + u * std::sin(rad(phi));
        // P dP + R dR = -load
        const double D = dP.x() * dR.y() - dP.y() * dR.x();
        best = std::max(best, (-load.x() * dR.y() + load.y() * dR.x()) / D);
    }
    return 2 * best;
}

EP::Settings settings(EP::Method method)
{
    EP::Settings s;
    s.method = method;
    s.delta = method == EP::Method::Coulomb || method == EP::Method::Combined ? 10 : 0;
    s.kaCap = method == EP::Method::Passive ? 1000 : 1;
    return s;
}

// A face of scene points given as (x, elevation).
QList<QPointF> face(std::initializer_list<QPointF> up)
{
    QList<QPointF> out;
    for (const QPointF& p : up)
        out << QPointF(p.x(), -p.y());
    return out;
}

bool near(double a, double b, double tol)
{
    return std::fabs(a - b) <= tol;
}

} // namespace

class TstEarthPressure : public QObject
{
    Q_OBJECT
private slots:
    void workedCoefficients();
    void coulombAgainstOracles_data();
    void coulombAgainstOracles();
    void rankineIsCoulombWithFrictionAlongTheFill_data();
    void rankineIsCoulombWithFrictionAlongTheFill();
    void passive();
    void noWedgeAndNoNumber();
    void sigmaY_data();
    void sigmaY();
    void faceAngle_data();
    void faceAngle();
    void fillSurface();
    void soilColumns_data();
    void soilColumns();
    void verticalFace_data();
    void verticalFace();
    void everyTermOfTheFace();
    void frictionTakenPerSegment();
    void seismicIncrementUnderTheCap();
    void fillTooSteep_data();
    void fillTooSteep();
    void combinedOnVerticalFaceIsCoulomb();
    void combinedHeelsAndOverhang();
};

// The figures the loads have always been checked by.
void TstEarthPressure::workedCoefficients()
{
    QVERIFY(near(EP::Kulun_Ka(30, 10, 0, 0, 0), 0.30847, 5e-6));
    const double theta = EP::seismicAngle(0.2);
    QVERIFY(near(theta, 3.302, 5e-4));
    QVERIFY(near(EP::Kulun_Ka(30, 10, 0, 0, theta), 0.34427, 5e-6));
    QVERIFY(near(EP::Rankine_Ka(30, 0, 0), 1.0 / 3, 1e-7));
    QVERIFY(near(EP::passive_Kp(30), 3.0, 1e-6));
    QCOMPARE(EP::seismicAngle(0), 0.0);
    // Without wall friction, batter or slope: (1 - sin φ) / (1 + sin φ).
    QVERIFY(near(EP::Kulun_Ka(30, 0, 0, 0, 0), 1.0 / 3, 1e-7));
}

void TstEarthPressure::coulombAgainstOracles_data()
{
    QTest::addColumn<double>("phi");
    QTest::addColumn<double>("delta");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("beta");
    QTest::addColumn<double>("theta");
    QTest::newRow("batter, slope and friction") << 30.0 << 10.0 << 10.0 << 10.0 << 0.0;
    QTest::newRow("fill resting on the wall, steep fill") << 32.0 << 15.0 << 15.0 << 20.0 << 0.0;
    QTest::newRow("wall leaning into the fill") << 35.0 << 20.0 << -10.0 << 15.0 << 0.0;
    QTest::newRow("large friction, mild slope") << 38.0 << 25.0 << 5.0 << 8.0 << 0.0;
    QTest::newRow("seismic, all angles") << 30.0 << 10.0 << 10.0 << 10.0 << 3.302;
    QTest::newRow("seismic, wall leaning into the fill") << 36.0 << 12.0 << -8.0 << 5.0 << 6.0;
}

// Coulomb's coefficient against the textbook closed form written with the
// wall's angle from the horizontal, and against the largest thrust of
// trial wedges.
void TstEarthPressure::coulombAgainstOracles()
{
    QFETCH(double, phi);
    QFETCH(double, delta);
    QFETCH(double, alpha);
    QFETCH(double, beta);
    QFETCH(double, theta);
    const double K = EP::Kulun_Ka(phi, delta, alpha, beta, theta);
    const double closed = textbookCoulomb(phi, delta, alpha, beta, theta);
    const double wedges = trialWedges(phi, delta, alpha, beta, theta);
    // pi = 3.1415926 in the code: relative differences near 1e-8.
    QVERIFY2(near(K, closed, 1e-6 * closed), qPrintable(QStringLiteral("%1 %2").arg(K).arg(closed)));
    QVERIFY2(near(K, wedges, 1e-6 * wedges), qPrintable(QStringLiteral("%1 %2").arg(K).arg(wedges)));
}

void TstEarthPressure::rankineIsCoulombWithFrictionAlongTheFill_data()
{
    QTest::addColumn<double>("phi");
    QTest::addColumn<double>("beta");
    QTest::newRow("level fill") << 30.0 << 0.0;
    QTest::newRow("fill at 10") << 30.0 << 10.0;
    QTest::newRow("fill at 25") << 30.0 << 25.0;
    QTest::newRow("fill at 20, φ 36") << 36.0 << 20.0;
}

// On a vertical wall Rankine's pressure, parallel to the fill surface,
// is that of Coulomb's wedges with the wall friction equal to the slope.
void TstEarthPressure::rankineIsCoulombWithFrictionAlongTheFill()
{
    QFETCH(double, phi);
    QFETCH(double, beta);
    const double K = EP::Rankine_Ka(phi, beta, 0);
    const double wedges = trialWedges(phi, beta, 0, beta, 0);
    QVERIFY2(near(K, wedges, 1e-6 * wedges), qPrintable(QStringLiteral("%1 %2").arg(K).arg(wedges)));
}

void TstEarthPressure::passive()
{
    for (double phi : {0.0, 20.0, 30.0, 42.0}) {
        const double s = std::sin(rad(phi));
        QVERIFY(near(EP::passive_Kp(phi), (1 + s) / (1 - s), 1e-6));
        // Not moved by friction, batter, slope or earthquake.
        QCOMPARE(EP::coefficient(EP::Method::Passive, phi, 10, 20, 15, 3), EP::passive_Kp(phi));
    }
}

void TstEarthPressure::noWedgeAndNoNumber()
{
    // A face leaning back by 60 with φ 30: φ - α - θ ≥ 90, nothing slides.
    QCOMPARE(EP::Kulun_Ka(30, 10, -60, 0, 0), 0.0);
    QCOMPARE(EP::Kulun_Ka(30, 10, -90, 0, 0), 0.0);
    // A fill steeper than φ - θ has no Coulomb or Rankine coefficient.
    QVERIFY(std::isnan(EP::Kulun_Ka(30, 10, 0, 31, 0)));
    QVERIFY(std::isnan(EP::Kulun_Ka(30, 10, 0, 28, 3.302)));
    QVERIFY(std::isfinite(EP::Kulun_Ka(30, 10, 0, 28, 0)));
    QVERIFY(std::isnan(EP::Rankine_Ka(30, 31, 0)));
    // A face at 89.9 under the fill with δ lowered to 0.1: the denominator
    // held at cos(α + δ) = 0.001 gives a coefficient far beyond any cap,
    // while K cos α stays near 1.
    const double K = EP::Kulun_Ka(30, 0.1, 89.9, 0, 0);
    QVERIFY2(K > 500 && near(K * std::cos(rad(89.9)), 1, 0.005), qPrintable(QString::number(K)));
}

void TstEarthPressure::sigmaY_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("Hw");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("sigma");
    // γ 20, γ' 11.
    QTest::newRow("water between top and point") << 10.0 << 4.0 << 1.0 << 20 * 6.0 + 11 * 3.0;
    QTest::newRow("water above the fill") << 10.0 << 12.0 << 1.0 << 11 * 9.0;
    QTest::newRow("water below the point") << 10.0 << 0.0 << 1.0 << 20 * 9.0;
    QTest::newRow("point at the water") << 10.0 << 4.0 << 4.0 << 20 * 6.0;
}

void TstEarthPressure::sigmaY()
{
    QFETCH(double, top);
    QFETCH(double, Hw);
    QFETCH(double, z);
    QFETCH(double, sigma);
    QCOMPARE(EP::sigma_y(20, 11, top, Hw, z), sigma);
}

void TstEarthPressure::faceAngle_data()
{
    QTest::addColumn<QPointF>("p1");   // x, elevation
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<double>("alpha");
    const double a = std::atan(0.2) * 180 / M_PI;   // 1 across over 5 down
    QTest::newRow("vertical, downward") << QPointF(0, 5) << QPointF(0, 0) << 0.0;
    QTest::newRow("vertical, upward") << QPointF(0, 0) << QPointF(0, 5) << 0.0;
    QTest::newRow("down toward +x: wall over the fill") << QPointF(0, 5) << QPointF(1, 0) << -a;
    QTest::newRow("down toward -x: fill on the wall") << QPointF(0, 5) << QPointF(-1, 0) << a;
    QTest::newRow("up toward +x: fill on the wall") << QPointF(0, 0) << QPointF(1, 5) << -a;
    QTest::newRow("level toward -x") << QPointF(0, 0) << QPointF(-1, 0) << 90.0;
    QTest::newRow("level toward +x") << QPointF(0, 0) << QPointF(1, 0) << -90.0;
}

void TstEarthPressure::faceAngle()
{
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(double, alpha);
    const double got = EP::faceAngle(QPointF(p1.x(), -p1.y()), QPointF(p2.x(), -p2.y()));
    QVERIFY2(near(got, alpha, 1e-9), qPrintable(QString::number(got)));
}

// The fill surface goes away from the face, a third of its height long;
// it lifts the fill top only over segments that run toward -x.
void TstEarthPressure::fillSurface()
{
    const double t30 = std::tan(rad(30));
    // Drawn downward: toward -x; drawn upward: toward +x.
    const QLineF down = EP::topLine(face({QPointF(0, 6), QPointF(0, 0)}), 30);
    QVERIFY(near(down.x1(), 0, 1e-12) && near(down.y1(), -6, 1e-12));
    QVERIFY(near(down.x2(), -2, 1e-12) && near(down.y2(), -6 - 2 * t30, 1e-6));
    const QLineF up = EP::topLine(face({QPointF(0, 0), QPointF(0, 6)}), 30);
    QVERIFY(near(up.x2(), 2, 1e-12) && near(up.y2(), -6 - 2 * t30, 1e-6));

    // A vertical face: the top node whatever the slope.
    const QList<QPointF> wall = face({QPointF(0, 6), QPointF(0, 3), QPointF(-3, 3), QPointF(-3, 0)});
    double t1 = 0, t2 = 0;
    EP::top1top2(wall, QLineF(wall[0], wall[1]), 30, 0, t1, t2);
    QCOMPARE(t1, 6.0);
    QCOMPARE(t2, 6.0);
    // The heel toward -x (α ≥ 50): the surface above each end, which rises
    // at 30 from (0, 6): 6 above x = 0 and 6 + 3 tan 30 above x = -3.
    EP::top1top2(wall, QLineF(wall[1], wall[2]), 30, 89.9, t1, t2);
    QVERIFY(near(t1, 6, 1e-6) && near(t2, 6 + 3 * t30, 1e-6));
    // Level surface: the top node.
    EP::top1top2(wall, QLineF(wall[1], wall[2]), 0, 89.9, t1, t2);
    QVERIFY(t1 == 6 && t2 == 6);
    // A face leaning under the fill (α < 50): its line, extended, meets the
    // surface. The face from (0, 6) down to (-1, 3) continues up to the
    // start of the surface, (0, 6).
    const QList<QPointF> leaning = face({QPointF(0, 6), QPointF(-1, 3)});
    EP::top1top2(leaning, QLineF(leaning[0], leaning[1]), 20, 18.4, t1, t2);
    QVERIFY(near(t1, 6, 1e-6) && near(t2, 6, 1e-6));
}

void TstEarthPressure::soilColumns_data()
{
    QTest::addColumn<QPointF>("p");   // model
    QTest::addColumn<double>("h");
    // An overhang from (0, 4) to (1, 4) over a heel at elevation 2.
    QTest::newRow("under the overhang") << QPointF(0.5, 2) << 2.0;
    QTest::newRow("beside it: up to the top node") << QPointF(-1, 2) << 4.0;
    QTest::newRow("under the overhang's end") << QPointF(1, 2) << 2.0;
    QTest::newRow("on the overhang itself") << QPointF(0.5, 4) << 2.0;
    QTest::newRow("left of the face") << QPointF(-5, 1) << 5.0;
}

void TstEarthPressure::soilColumns()
{
    QFETCH(QPointF, p);
    QFETCH(double, h);
    const QList<QPointF> nodes = face({QPointF(0, 6), QPointF(0, 4), QPointF(1, 4), QPointF(1, 2),
                                       QPointF(-2, 2), QPointF(-2, 0)});
    QVERIFY2(near(EP::z_h(nodes, 0, p), h, 1e-12), qPrintable(QString::number(EP::z_h(nodes, 0, p))));
}

void TstEarthPressure::verticalFace_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("Hw");
    QTest::addColumn<double>("footE");     // pressure at the foot
    QTest::addColumn<double>("footN");     // its normal value
    QTest::addColumn<double>("footT");     // its tangential value
    QTest::addColumn<double>("F");         // resultant of the earth load
    QTest::addColumn<double>("water");     // resultant of the water load
    const double K = 0.30847;
    const double c10 = std::cos(rad(10)), s10 = std::sin(rad(10));
    const int coulomb = int(EP::Method::Coulomb), rankine = int(EP::Method::Rankine);
    QTest::newRow("Coulomb, dry") << coulomb << 0.0 << 0.0 << K * 105 << 31.897 << 5.624 << 0.5 * K * 21 * 25
                                  << 0.0;
    QTest::newRow("Rankine, dry") << rankine << 0.0 << 0.0 << 35.0 << 35.0 << 0.0 << 87.5 << 0.0;
    QTest::newRow("Rankine, surcharge 10: 16.67 more")
        << rankine << 10.0 << 0.0 << 35 + 10 / 3.0 << 35 + 10 / 3.0 << 0.0 << 87.5 + 50 / 3.0 << 0.0;
    // 21 × 3 + 12 × 2 = 87 at the foot; water 20 kPa there, 20 kN/m.
    QTest::newRow("Rankine, water 2 m above the foot")
        << rankine << 0.0 << 2.0 << 29.0 << 29.0 << 0.0 << 0.5 * 21 * 3 * 3 / 3.0 + (21 + 29) * 2 / 2.0 << 20.0;
    QTest::newRow("Coulomb, water 2 m above the foot")
        << coulomb << 0.0 << 2.0 << K * 87 << c10 * K * 87 << s10 * K * 87
        << 0.5 * K * 63 * 3 + (K * 63 + K * 87) * 2 / 2 << 20.0;
}

// A vertical face drawn downward from elevation 5 to 0 with the sheet's
// defaults (γ 21, γ' 12, φ 30, δ 10): the figures the issue gives.
void TstEarthPressure::verticalFace()
{
    QFETCH(int, method);
    QFETCH(double, q);
    QFETCH(double, Hw);
    QFETCH(double, footE);
    QFETCH(double, footN);
    QFETCH(double, footT);
    QFETCH(double, F);
    QFETCH(double, water);
    EP::Settings s = settings(EP::Method(method));
    s.q = q;
    s.Hw = Hw;
    EP::Loads l;
    EP::makeLoads(face({QPointF(0, 5), QPointF(0, 0)}), 0, s, l);
    QVERIFY(l.solvable);
    QCOMPARE(l.fillTop, 5.0);
    QCOMPARE(l.earth.type, 11);
    QCOMPARE(l.water.type, 8);
    QCOMPARE(l.dynamic.type, 14);
    QCOMPARE(l.dynamic.kind, 1);
    QVERIFY(l.dynamic.segments.isEmpty());
    const double n = l.earth.qnEnd.last(), t = l.earth.qtEnd.last();
    QVERIFY2(near(std::hypot(n, t), footE, 1e-3), qPrintable(QString::number(std::hypot(n, t))));
    QVERIFY2(near(n, footN, 1e-3), qPrintable(QString::number(n)));
    QVERIFY2(near(t, footT, 1e-3), qPrintable(QString::number(t)));
    const GvForce2d f = l.earth.toForce2d();
    QVERIFY2(near(f.F(), F, 1e-3 * F), qPrintable(QString::number(f.F())));
    // Pressing on the wall toward +x.
    QVERIFY(f.fx > 0);
    QVERIFY(near(l.water.toForce2d().F(), water, 1e-9));
    if (Hw == 0 && q == 0)
        QVERIFY(near(f.y, 5.0 / 3, 1e-5));   // a third of the height
}

// A face from 6 down to 0 with every term of the law at work: unit
// weights above and below the water at 2, surcharge 10, wall friction 12,
// a seismic coefficient 0.1, partial factor 1.2 and acting width 2. The
// coefficients are the textbook closed form's.
void TstEarthPressure::everyTermOfTheFace()
{
    EP::Settings s = settings(EP::Method::Coulomb);
    s.gamma = 20;
    s.gammaSub = 10;
    s.phi = 32;
    s.delta = 12;
    s.q = 10;
    s.Hw = 2;
    s.factor = 1.2;
    s.width = 2;
    s.loadStep = 3;
    s.name = QStringLiteral("墙后");
    const double a = 0.1;
    EP::Loads l;
    EP::makeLoads(face({QPointF(0, 6), QPointF(0, 0)}), a, s, l);
    const double theta = std::atan(0.25 * a / (1 - 0.667 * a)) * 180 / M_PI;
    const double K = textbookCoulomb(32, 12, 0, 0, 0), Kd = textbookCoulomb(32, 12, 0, 0, theta);
    // Split at the water: 6 → 2 → 0.
    QCOMPARE(l.earth.segments.size(), 2);
    QVERIFY(near(l.earth.segments[0].y2(), 2, 1e-12));
    const QList<double> sigma{0, 80, 80, 100};   // at 6, 2, 2, 0
    const double c = std::cos(rad(12)) * 1.2, sn = std::sin(rad(12)) * 1.2;
    for (int i = 0; i < 4; ++i) {
        const double e = K * (sigma[i] + 10);
        const double ed = Kd * (sigma[i] / std::cos(rad(theta)) + 10) - e;
        const double n = i % 2 ? l.earth.qnEnd[i / 2] : l.earth.qnStart[i / 2];
        const double t = i % 2 ? l.earth.qtEnd[i / 2] : l.earth.qtStart[i / 2];
        const double nd = i % 2 ? l.dynamic.qnEnd[i / 2] : l.dynamic.qnStart[i / 2];
        const double td = i % 2 ? l.dynamic.qtEnd[i / 2] : l.dynamic.qtStart[i / 2];
        QVERIFY2(near(n, c * e, 1e-6) && near(t, sn * e, 1e-6), qPrintable(QString::number(i)));
        QVERIFY2(near(nd, c * ed, 1e-6) && near(td, sn * ed, 1e-6), qPrintable(QString::number(i)));
    }
    // Water 10 × 2 × 1.2 at the foot, none above the level.
    QCOMPARE(l.water.segments.size(), 1);
    QVERIFY(near(l.water.qnStart[0], 0, 1e-12) && near(l.water.qnEnd[0], 24, 1e-12));
    // Width, factor, step and name on all three; the resultant takes the width.
    for (const LoadOnSegs* load : {&l.earth, &l.water, &l.dynamic}) {
        QCOMPARE(load->width, 2.0);
        QCOMPARE(load->factor, 1.2);
        QCOMPARE(load->loadStep, 3);
        QCOMPARE(load->name, QStringLiteral("墙后"));
    }
    QVERIFY(near(l.water.toForce2d().fx, 2 * 24 * 2 / 2.0, 1e-9));
}

// Two segments, the first leaning 85 under the fill: there δ is lowered
// to 5; the vertical one below keeps the sheet's 10.
void TstEarthPressure::frictionTakenPerSegment()
{
    const double dx = -std::tan(rad(85));
    EP::Loads l;
    EP::makeLoads(face({QPointF(0, 6), QPointF(dx, 5), QPointF(dx, 0)}), 0, settings(EP::Method::Coulomb), l);
    QCOMPARE(l.earth.segments.size(), 2);
    QVERIFY(near(l.earth.qtEnd[0] / l.earth.qnEnd[0], std::tan(rad(5)), 1e-6));
    QVERIFY2(near(l.earth.qtEnd[1] / l.earth.qnEnd[1], std::tan(rad(10)), 1e-6),
             qPrintable(QString::number(std::atan(l.earth.qtEnd[1] / l.earth.qnEnd[1]) * 180 / M_PI)));
    QVERIFY(near(l.ka[1], 0.30847, 5e-6));
}

// A heel (level, toward -x) under a fill sloping at 10: Coulomb's
// coefficient times cos α is far beyond 1 there, so the static pressure
// takes the cap, σ + q; the seismic increment takes it as well:
// (σ / cos θ + q) - (σ + q) = σ (1 / cos θ - 1), a small fraction.
void TstEarthPressure::seismicIncrementUnderTheCap()
{
    EP::Settings s = settings(EP::Method::Coulomb);
    s.beta = 10;
    s.q = 10;
    s.Hw = -1;
    EP::Loads l;
    EP::makeLoads(face({QPointF(0, 8), QPointF(0, 4), QPointF(-2, 4), QPointF(-2, 0)}), 0.2, s, l);
    QVERIFY(l.ka[1] * std::cos(rad(89.9)) > 100);
    // The fill above the heel's ends: 8, and 8 + 2 tan 10 where it rises.
    const double sigma1 = 21 * 4.0, sigma2 = 21 * (4 + 2 * std::tan(rad(10)));
    const double c = std::cos(rad(0.1));   // δ lowered to 90 - 89.9
    QVERIFY(near(l.earth.qnStart[1], c * (sigma1 + 10), 1e-6));
    QVERIFY(near(l.earth.qnEnd[1], c * (sigma2 + 10), 1e-5));
    const double growth = 1 / std::cos(rad(3.3021191)) - 1;
    QVERIFY2(near(l.dynamic.qnStart[1], c * sigma1 * growth, 1e-6), qPrintable(QString::number(l.dynamic.qnStart[1])));
    QVERIFY(near(l.dynamic.qnEnd[1], c * sigma2 * growth, 1e-5));
}

void TstEarthPressure::fillTooSteep_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("beta");
    QTest::addColumn<double>("a");
    QTest::addColumn<bool>("solvable");
    QTest::addColumn<bool>("dynamicSolvable");
    const int coulomb = int(EP::Method::Coulomb), rankine = int(EP::Method::Rankine);
    QTest::newRow("Coulomb, fill at 35 over φ 30") << coulomb << 35.0 << 0.0 << false << true;
    QTest::newRow("Rankine, fill at 35 over φ 30") << rankine << 35.0 << 0.0 << false << true;
    QTest::newRow("Coulomb, fill at 28, seismic 0.2") << coulomb << 28.0 << 0.2 << true << false;
    QTest::newRow("Rankine, fill at 28, seismic 0.2") << rankine << 28.0 << 0.2 << true << false;
    QTest::newRow("Coulomb, fill at 25, seismic 0.2") << coulomb << 25.0 << 0.2 << true << true;
    QTest::newRow("combined, fill at 35") << int(EP::Method::Combined) << 35.0 << 0.0 << false << true;
}

// A fill steeper than φ - θ gives no number: no earth load (nor seismic
// increment) comes out, never one of NaN values; the water load stays.
void TstEarthPressure::fillTooSteep()
{
    QFETCH(int, method);
    QFETCH(double, beta);
    QFETCH(double, a);
    QFETCH(bool, solvable);
    QFETCH(bool, dynamicSolvable);
    EP::Settings s = settings(EP::Method(method));
    s.beta = beta;
    s.Hw = 2;
    EP::Loads l;
    EP::makeLoads(face({QPointF(0, 5), QPointF(0, 0)}), a, s, l);
    QCOMPARE(l.solvable, solvable);
    QCOMPARE(l.dynamicSolvable, dynamicSolvable);
    QCOMPARE(l.earth.segments.isEmpty(), !solvable);
    QCOMPARE(l.dynamic.segments.isEmpty(), !solvable || !dynamicSolvable || a == 0);
    QCOMPARE(l.water.segments.size(), 1);
    for (const LoadOnSegs* load : {&l.earth, &l.dynamic}) {
        for (double v : load->qnStart + load->qnEnd + load->qtStart + load->qtEnd)
            QVERIFY(std::isfinite(v));
    }
}

void TstEarthPressure::combinedOnVerticalFaceIsCoulomb()
{
    for (double beta : {0.0, 15.0}) {
        const QList<QPointF> nodes = face({QPointF(2, 7), QPointF(2, 3), QPointF(2, -1)});
        EP::Settings s = settings(EP::Method::Coulomb);
        s.beta = beta;
        s.q = 5;
        s.Hw = 1;
        s.factor = 1.1;
        EP::Loads coulomb, combined;
        EP::makeLoads(nodes, 0, s, coulomb);
        s.method = EP::Method::Combined;
        EP::makeLoads(nodes, 0.2, s, combined);
        QCOMPARE(combined.earth.segments, coulomb.earth.segments);
        for (int i = 0; i < coulomb.earth.segments.size(); ++i) {
            QVERIFY(near(combined.earth.qnStart[i], coulomb.earth.qnStart[i], 1e-12));
            QVERIFY(near(combined.earth.qnEnd[i], coulomb.earth.qnEnd[i], 1e-12));
            QVERIFY(near(combined.earth.qtStart[i], coulomb.earth.qtStart[i], 1e-12));
            QVERIFY(near(combined.earth.qtEnd[i], coulomb.earth.qtEnd[i], 1e-12));
        }
        QCOMPARE(combined.ka, coulomb.ka);
        QVERIFY(combined.dynamic.segments.isEmpty());   // no seismic increment
    }
}

// A face from 6 down to 4, an overhang toward +x to (1, 4), down to 2, a
// heel toward -x to (-2, 2) and down to 0 (γ 21, dry, φ 30, δ 10). The heel
// is cut at x = 0 below the overhang's corner: under the overhang it
// carries 2 m of soil, beside it 4 m; the overhang carries nothing.
void TstEarthPressure::combinedHeelsAndOverhang()
{
    const QList<QPointF> nodes = face({QPointF(0, 6), QPointF(0, 4), QPointF(1, 4), QPointF(1, 2),
                                       QPointF(-2, 2), QPointF(-2, 0)});
    EP::Loads l;
    EP::makeLoads(nodes, 0, settings(EP::Method::Combined), l);
    const QList<QLineF> expected{QLineF(0, 6, 0, 4), QLineF(0, 4, 1, 4), QLineF(1, 4, 1, 2),
                                 QLineF(1, 2, 0, 2), QLineF(0, 2, -2, 2), QLineF(-2, 2, -2, 0)};
    QCOMPARE(l.earth.segments, expected);
    const double K = textbookCoulomb(30, 10, 0, 0, 0), c = std::cos(rad(10)), s = std::sin(rad(10));
    const QList<double> n1{0, 0, c * K * 42, 42, 84, c * K * 84};
    const QList<double> n2{c * K * 42, 0, c * K * 84, 42, 84, c * K * 126};
    const QList<double> t2{s * K * 42, 0, s * K * 84, 0, 0, s * K * 126};
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY2(near(l.earth.qnStart[i], n1[i], 1e-4) && near(l.earth.qnEnd[i], n2[i], 1e-4),
                 qPrintable(QStringLiteral("%1: %2 %3").arg(i).arg(l.earth.qnStart[i]).arg(l.earth.qnEnd[i])));
        QVERIFY2(near(l.earth.qtEnd[i], t2[i], 1e-4), qPrintable(QString::number(i)));
    }
    // The heel's coefficient is that of a vertical plane without friction.
    QVERIFY(near(l.ka[3], 1.0 / 3, 1e-7) && near(l.ka[4], 1.0 / 3, 1e-7));
    QCOMPARE(l.ka[1], 0.0);
    // Drawn toward +x the heel faces down and carries nothing.
    const QList<QPointF> under = face({QPointF(0, 4), QPointF(0, 2), QPointF(2, 2), QPointF(2, 0)});
    EP::makeLoads(under, 0, settings(EP::Method::Combined), l);
    QCOMPARE(l.earth.qnStart[1], 0.0);
    QCOMPARE(l.earth.qnEnd[1], 0.0);
}

GV_TEST_CLASS(TstEarthPressure)
#include "tst_earthpressure.moc"
