// The Morgenstern-Price method on kinked and circular surfaces, against the
// closed form of a two-wedge surface and against two independent
// formulations worked in the test: Spencer's (each slice's balance solved for
// its normal force and the net of its parallel inter-slice forces) and a
// slice-by-slice walk for any inter-slice function (each slice's balance
// solved for its normal force and the inter-slice force on its toe side, the
// mass's moment taken about the origin). Both take their slices from the
// surface's points, not from the slice set.
#include "gvslope.h"
#include "gvtestregistry.h"
#include "slopefixtures.h"
#include "slopemethods.h"
#include "slopemorgenstern.h"
#include "slopeslider.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

using namespace slopeFixture;

namespace {

const double rad = M_PI / 180;
const double gamma = 20;    // unit weight of the soil
const double ground = 10;   // level ground of box(0, 0, 20, 10)

// One slice as the checks see it, sliding toward +x: base middle, base dip
// toward the toe, width, weight, strength.
struct CheckSlice
{
    double x = 0, y = 0;
    double alpha = 0;   // radians
    double b = 0;
    double W = 0;
    double c = 0, tanPhi = 0;
};

struct Soil
{
    double c = 0, fi = 0;
};

// n slices of equal width under the level ground from the first to the last
// point of the base (kinks on slice sides, so every base is straight);
// a base whose middle lies within 0.25 of seamY is in the seam.
QList<CheckSlice> columns(const QList<QPointF>& base, int n, Soil soil, Soil seam = {}, double seamY = -1e9)
{
    auto yAt = [&](double x) {
        for (int k = 0; k + 1 < base.size(); ++k)
            if (x <= base[k + 1].x() + 1e-12)
                return base[k].y() + (x - base[k].x()) * (base[k + 1].y() - base[k].y()) / (base[k + 1].x() - base[k].x());
        return base.last().y();
    };
    QList<CheckSlice> out;
    const double x0 = base.first().x(), b = (base.last().x() - x0) / n;
    for (int i = 0; i < n; ++i) {
        const double xl = x0 + i * b, yl = yAt(xl), yr = yAt(xl + b);
        CheckSlice s;
        s.x = xl + b / 2;
        s.y = (yl + yr) / 2;
        s.alpha = std::atan((yl - yr) / b);
        s.b = b;
        s.W = gamma * b * (ground - s.y);
        const Soil& m = std::abs(s.y - seamY) < 0.25 ? seam : soil;
        s.c = m.c;
        s.tanPhi = std::tan(m.fi * rad);
        out.append(s);
    }
    return out;
}

// Root of g between a and b, where g changes sign.
double bisect(const std::function<double(double)>& g, double a, double b)
{
    double ga = g(a);
    for (int k = 0; k < 80; ++k) {
        const double m = (a + b) / 2, gm = g(m);
        if ((gm < 0) == (ga < 0)) {
            a = m;
            ga = gm;
        } else {
            b = m;
        }
    }
    return (a + b) / 2;
}

// The first root of g along the steps from `from` by `step`, where `valid`
// holds at both ends of the step; a sign change that refines to no small
// value is a jump, not a root. None when there is no root.
std::optional<double> firstRoot(const std::function<double(double)>& g, const std::function<bool(double)>& valid,
                                double from, double step, int count)
{
    std::optional<double> previous;
    double previousValue = 0;
    for (int k = 0; k < count; ++k) {
        const double x = from + k * step;
        if (!valid(x)) {
            previous.reset();
            continue;
        }
        const double v = g(x);
        if (previous && (v < 0) != (previousValue < 0)) {
            const double root = bisect(g, *previous, x);
            if (valid(root) && std::abs(g(root)) < 1e-6 * std::max(std::abs(v), std::abs(previousValue)))
                return root;
        }
        previous = x;
        previousValue = v;
    }
    return std::nullopt;
}

// Spencer: the inter-slice forces of a slice are parallel, their net Q acts
// on the slice at the angle -theta (measured anticlockwise, the mass sliding
// toward +x) through the base middle, as the weight and the base forces do.
// The balances along and across the base give
//   Q = (c l / F + tan phi W cos a / F - W sin a) / (cos(a - theta) (1 + tan(a - theta) tan phi / F)),
// and the mass is in equilibrium when sum Q = 0 and sum Q (x sin theta + y cos theta) = 0.
struct Spencer
{
    QList<CheckSlice> slices;

    bool valid(double F, double theta) const
    {
        for (const CheckSlice& s : slices)
            if (!(std::cos(s.alpha - theta) * (1 + std::tan(s.alpha - theta) * s.tanPhi / F) > 1e-9))
                return false;
        return true;
    }
    void sums(double F, double theta, double& forces, double& moments) const
    {
        forces = moments = 0;
        for (const CheckSlice& s : slices) {
            const double l = s.b / std::cos(s.alpha);
            const double num = s.c * l / F + s.tanPhi / F * s.W * std::cos(s.alpha) - s.W * std::sin(s.alpha);
            const double Q = num / (std::cos(s.alpha - theta) * (1 + std::tan(s.alpha - theta) * s.tanPhi / F));
            forces += Q;
            moments += Q * (s.x * std::sin(theta) + s.y * std::cos(theta));
        }
    }
    std::optional<double> forceF(double theta) const
    {
        return firstRoot(
            [&](double F) {
                double f, m;
                sums(F, theta, f, m);
                return f;
            },
            [&](double F) { return valid(F, theta); }, 0.05, 0.02, 1000);
    }
    // F, and theta into *theta
    double solve(double* theta) const
    {
        const auto moment = [&](double th) {
            double f, m;
            sums(*forceF(th), th, f, m);
            return m;
        };
        const std::optional<double> t =
            firstRoot(moment, [&](double th) { return forceF(th).has_value(); }, -0.8, 0.02, 81);
        if (!t)
            return -1;
        *theta = *t;
        return *forceF(*t);
    }
};

// Any inter-slice function f (of the interface, 0 at the head): at trial F
// and lambda, slice k's balances
//   E_(k-1) - E_k + N sin a - S cos a = 0,
//   lambda f_(k-1) E_(k-1) - lambda f_k E_k - W + N cos a + S sin a = 0,
//   S = (c l + N tan phi) / F,
// give N and E_k from the head to the toe; the mass is in equilibrium when
// E at the toe is zero and sum(x (N cos a + S sin a - W) - y (N sin a - S cos a)) = 0.
struct Walk
{
    QList<CheckSlice> slices;
    std::function<double(int)> f;

    // E at the toe and the moment; false where a slice's balance has no
    // positive divisor.
    bool run(double F, double lambda, double& toe, double& moment) const
    {
        double E = 0;
        moment = 0;
        for (int k = 0; k < slices.size(); ++k) {
            const CheckSlice& s = slices[k];
            const double sa = std::sin(s.alpha), ca = std::cos(s.alpha), l = s.b / ca;
            const double r = s.tanPhi / F, s0 = s.c * l / F;
            const double a11 = sa - r * ca, a12 = -1, b1 = -E + s0 * ca;
            const double a21 = ca + r * sa, a22 = -lambda * f(k + 1), b2 = s.W - lambda * f(k) * E - s0 * sa;
            const double det = a11 * a22 - a12 * a21;
            if (!(det > 1e-9) || !(a21 > 1e-9))
                return false;
            const double N = (b1 * a22 - a12 * b2) / det;
            E = (a11 * b2 - a21 * b1) / det;
            const double S = s0 + r * N;
            moment += s.x * (N * ca + S * sa - s.W) - s.y * (N * sa - S * ca);
        }
        toe = E;
        return true;
    }
    std::optional<double> forceF(double lambda) const
    {
        double toe, m;
        // from high F down: the first root is the one of positive divisors
        return firstRoot(
            [&](double F) { return run(F, lambda, toe, m) ? toe : 0.0; },
            [&](double F) { return run(F, lambda, toe, m); }, 20, -0.02, 998);
    }
    double solve(double* lambda) const
    {
        const auto moment = [&](double L) {
            double toe, m;
            run(*forceF(L), L, toe, m);
            return m;
        };
        const std::optional<double> L =
            firstRoot(moment, [&](double L) { return forceF(L).has_value(); }, -1.5, 0.02, 151);
        if (!L)
            return -1;
        *lambda = *L;
        return *forceF(*L);
    }
};

double sineOf(int interface, int n)
{
    return std::sin(M_PI * interface / n);
}

// The kinked surface: a steep head (6, 10)-(9, 4), a level run to (15, 4)
// along a seam 0.5 thick about y = 4, and a rising toe to the face at (20, 5).
const QList<QPointF> kinked{QPointF(6, 10), QPointF(9, 4), QPointF(15, 4), QPointF(20, 5)};

// The cut of `base` (extended past box(0, 0, 20, 10) at both ends) into n
// slices, with the seam zone when seam strength is given.
struct Cut
{
    TestSlopedb db;
    std::unique_ptr<slopeSlider> s;

    bool make(const QList<QPointF>& base, int n, Soil soil, std::optional<Soil> seam = {},
              const QString& method = QStringLiteral("摩根斯顿法"))
    {
        slopeCadData d;
        auto material = [](const QString& name, Soil m) {
            slopeMat mat;
            mat.name = name;
            mat.gama = gamma;
            mat.upWater.cEffective = m.c;
            mat.upWater.fiEffective = m.fi;
            return slopeCadMaterial{name, mat};
        };
        d.materials = {material(QStringLiteral("土"), soil)};
        if (seam) {
            d.materials.append(material(QStringLiteral("夹层"), *seam));
            addZone(d, box(0, 0, 20, 3.75), QStringLiteral("土"));
            addZone(d, box(0, 3.75, 20, 4.25), QStringLiteral("夹层"));
            addZone(d, box(0, 4.25, 20, 10), QStringLiteral("土"));
        } else {
            addZone(d, box(0, 0, 20, 10), QStringLiteral("土"));
        }
        QVariantMap j = job(QStringLiteral("J"));
        j[QStringLiteral("解法")] = method;
        d.jobs = {j};
        if (!db.fill(d).isEmpty())
            return false;
        // past the boundary along the end segments
        QList<QPointF> line = base;
        line.prepend(base[0] + (base[0] - base[1]) * (0.5 / std::abs(base[1].x() - base[0].x())));
        const int m = int(base.size()) - 1;
        line.append(base[m] + (base[m] - base[m - 1]) * (0.5 / std::abs(base[m].x() - base[m - 1].x())));
        s = std::make_unique<slopeSlider>(n, &db);
        return s->makeSlices(1, &line, 0, 0, 0) && s->setJob() == 0;
    }
};

// A polyline through points of the circle about (14, 14) through (6, 10),
// one vertex on every slice side up to the face x = 20.
QList<QPointF> circleBase(int n)
{
    const double xc = 14, yc = 14, r = std::hypot(8.0, 4.0);
    QList<QPointF> base;
    for (int i = 0; i <= n; ++i) {
        const double x = 6 + 14.0 * i / n;
        base.append(QPointF(x, yc - std::sqrt(r * r - (x - xc) * (x - xc))));
    }
    return base;
}

} // namespace

class TstSlopeMorgenstern : public QObject
{
    Q_OBJECT
private slots:
    void twoWedge_data();
    void twoWedge();
    void independentChecks_data();
    void independentChecks();
    void jobMethod();
    void verticalSeismic_data();
    void verticalSeismic();
    void codes();
    void steepExit_data();
    void steepExit();
    void oneSlice_data();
    void oneSlice();
    void seismicForcesClose();
};

// Entry (10, 10), down 3:2 to the kink (14, 4), level to the face (20, 4);
// constant f. With the weight per metre w = gamma z and, per metre of each
// segment, T = w sin a, R = c sec a + w cos a tan phi, Phi = F (cos a -
// lambda sin a) + tan phi (sin a + lambda cos a), the inter-slice force
// grows by (F T - R) / Phi along each segment; it is zero at both ends:
//   (F A - B) / Phi1 = C / Phi2,  A = gamma tan a sin a L1^2 / 2,
//   B = c L1 / cos a + gamma tan a cos a tan phi L1^2 / 2,  C = (c + gamma D tan phi) L2,
// a quadratic in F for each lambda; the moments leave
//   lambda (I1 + I2) = -tan a I1,  I2 = C L2 / (2 Phi2),
//   I1 = (F A L1 / 3 - c L1^2 / (2 cos a) - gamma tan a cos a tan phi L1^3 / 6) / Phi1,
// with L1 = 4, L2 = 6, D = 6. Solved by hand (the quadratic's larger root, then
// lambda by bisection); 40 slices put the kink on a slice side.
void TstSlopeMorgenstern::twoWedge_data()
{
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("fi");
    QTest::addColumn<double>("F");
    QTest::addColumn<double>("lambda");
    QTest::newRow("c 10, phi 20") << 10.0 << 20.0 << 2.336357 << -0.427137;
    QTest::newRow("c 5, phi 25") << 5.0 << 25.0 << 2.552899 << -0.447354;
    QTest::newRow("c 0, phi 30") << 0.0 << 30.0 << 2.814980 << -6.0 / 13;
}

void TstSlopeMorgenstern::twoWedge()
{
    QFETCH(double, c);
    QFETCH(double, fi);
    QFETCH(double, F);
    QFETCH(double, lambda);
    Cut cut;
    QVERIFY(cut.make({QPointF(10, 10), QPointF(14, 4), QPointF(20, 4)}, 40, {c, fi}));
    double L = 0;
    const double fs = morgensternPriceFs(*cut.s, 1.5, 0, interSliceShape::Constant, &L);
    QVERIFY2(std::abs(fs - F) < 0.002 * F, qPrintable(QStringLiteral("%1 for %2").arg(fs, 0, 'g', 8).arg(F)));
    QVERIFY2(std::abs(L - lambda) < 0.005, qPrintable(QString::number(L, 'g', 8)));
    // the base forces of the solution: resistance over mobilised shear is F
    QVERIFY(std::abs(cut.s->resistingSum / cut.s->drivingSum - fs) < 1e-9 * fs);
}

// Against the checks worked in the test: the constant function against
// Spencer, the half-sine against the walk, on the kinked surface with and
// without the weak seam and on a circle; 14 slices also against the same
// checks worked by hand beforehand.
void TstSlopeMorgenstern::independentChecks_data()
{
    QTest::addColumn<QList<QPointF>>("base");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("seam");
    QTest::addColumn<bool>("sine");
    QTest::addColumn<double>("byHand");   // 0: none
    for (const bool sine : {false, true}) {
        const char* f = sine ? "half-sine" : "Spencer";
        QTest::addRow("%s, kinked, 14 slices", f) << kinked << 14 << false << sine << (sine ? 5.136714 : 5.463457);
        QTest::addRow("%s, kinked, weak seam, 14 slices", f)
            << kinked << 14 << true << sine << (sine ? 3.440259 : 3.609550);
        QTest::addRow("%s, kinked, weak seam, 28 slices", f) << kinked << 28 << true << sine << 0.0;
        QTest::addRow("%s, circle, 20 slices", f) << circleBase(20) << 20 << false << sine << 0.0;
    }
}

void TstSlopeMorgenstern::independentChecks()
{
    QFETCH(QList<QPointF>, base);
    QFETCH(int, n);
    QFETCH(bool, seam);
    QFETCH(bool, sine);
    QFETCH(double, byHand);
    const Soil soil{5, 20}, weak{1, 8};
    const QList<CheckSlice> slices = columns(base, n, soil, weak, seam ? 4 : -1e9);
    // Spencer's net inter-slice force at -theta is the walk's force at lambda
    double expectedLambda = 0, theta = 0;
    const Walk walk{slices, [n](int k) { return sineOf(k, n); }};
    const Spencer spencer{slices};
    const double expected = sine ? walk.solve(&expectedLambda) : spencer.solve(&theta);
    if (!sine)
        expectedLambda = -std::tan(theta);
    QVERIFY(expected > 0);
    if (byHand > 0)
        QVERIFY2(std::abs(expected - byHand) < 2e-6, qPrintable(QString::number(expected, 'g', 10)));
    if (!sine) {
        // the walk with f = 1 is Spencer
        double l1 = 0;
        const Walk constant{slices, [](int) { return 1.0; }};
        QVERIFY(std::abs(constant.solve(&l1) - expected) < 1e-6);
    }
    Cut cut;
    QVERIFY(cut.make(base, n, soil, seam ? std::optional<Soil>(weak) : std::nullopt));
    double lambda = 0;
    const double fs =
        morgensternPriceFs(*cut.s, 1.0, 0, sine ? interSliceShape::HalfSine : interSliceShape::Constant, &lambda);
    QVERIFY2(std::abs(fs - expected) < 1e-5 * expected,
             qPrintable(QStringLiteral("%1 for %2").arg(fs, 0, 'g', 10).arg(expected, 0, 'g', 10)));
    QVERIFY2(std::abs(lambda - expectedLambda) < 1e-4, qPrintable(QString::number(lambda, 'g', 8)));
}

// The job's method is the half-sine form started from Bishop's factor. On
// the kinked surface along the seam Bishop's circular driving sum reads far
// above it.
void TstSlopeMorgenstern::jobMethod()
{
    const Soil soil{5, 20}, weak{1, 8};
    Walk check{columns(kinked, 28, soil, weak, 4), [](int k) { return sineOf(k, 28); }};
    double lambda = 0;
    const double expected = check.solve(&lambda);
    Cut cut;
    QVERIFY(cut.make(kinked, 28, soil, weak));
    const double fs = GvSlope::methodFs(*cut.s);
    QVERIFY2(std::abs(fs - expected) < 1e-5 * expected,
             qPrintable(QStringLiteral("%1 for %2").arg(fs, 0, 'g', 10).arg(expected, 0, 'g', 10)));
    QVERIFY(bishopFs(*cut.s, 0) > 1.2 * expected);
}

// A planar wedge is exact whatever lambda: F = (c L + W' cos a tan phi) /
// (W' sin a) with W' = W + a V, the vertical inertia force V down (a = 1)
// or up (a = -1); with the option on, the smaller factor: the force down.
void TstSlopeMorgenstern::verticalSeismic_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<double>("weightFactor");
    QTest::newRow("option off: no vertical force") << 0 << 1.0;
    QTest::newRow("option on: the force down decides") << 1 << 1.1;
}

void TstSlopeMorgenstern::verticalSeismic()
{
    QFETCH(int, option);
    QFETCH(double, weightFactor);
    Cut cut;
    // crest (14, 10) to the face at (20, 4): W = 360, L = 6 sqrt 2, 45 degrees
    QVERIFY(cut.make({QPointF(14, 10), QPointF(20, 4)}, 10, {15, 25}));
    slopeSlider& s = *cut.s;
    s.verticalSeismicOption = option;
    for (int i = 0; i < s.sliceCount; ++i)
        s.forces[i].seismicV = 0.1 * s.forces[i].effectiveWeight;
    const double W = 360 * weightFactor, L = 6 * std::sqrt(2.0), a = 45 * rad;
    const double expected = (15 * L + W * std::cos(a) * std::tan(25 * rad)) / (W * std::sin(a));
    for (const interSliceShape shape : {interSliceShape::Constant, interSliceShape::HalfSine}) {
        const double fs = morgensternPriceFsVertical(s, 1.0, shape);
        QVERIFY2(std::abs(fs - expected) < 1e-6 * expected,
                 qPrintable(QStringLiteral("%1 for %2").arg(fs, 0, 'g', 10).arg(expected, 0, 'g', 10)));
    }
}

// Codes: a base without strength fails the strength update (-10); a load
// that is not a number leaves no force balance (-1, said in errorText).
void TstSlopeMorgenstern::codes()
{
    Cut none;
    QVERIFY(none.make(kinked, 14, {0, 0}));
    QCOMPARE(morgensternPriceFs(*none.s, 1.0, 0, interSliceShape::HalfSine), -10.0);

    Cut cut;
    QVERIFY(cut.make(kinked, 14, {5, 20}));
    cut.s->slices[5].loadV = std::numeric_limits<double>::quiet_NaN();
    cut.s->errorText.clear();
    QCOMPARE(morgensternPriceFs(*cut.s, 1.0, 0, interSliceShape::HalfSine), -1.0);
    QVERIFY(cut.s->errorText.startsWith(QStringLiteral("摩根斯顿法无解")));
}

// A c = 0 plane along the long slope that leaves the ground up a 68 degree
// exit. With the exit cut into slices of its own, the only balance left
// rests on the exit's normal force, whose divisor cos a + tan(phi) sin a / F
// stays positive only above tan(phi) tan 68 = 1.73: the root sits at that
// pole, far above the plane's tan 35 / tan 25 = 1.50. It is refused with a
// reason; 100 slices average the exit into a milder toe slice and give the
// plane's factor.
void TstSlopeMorgenstern::steepExit_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("sine");
    QTest::addColumn<bool>("refused");
    QTest::newRow("400 slices, half-sine: the pole") << 400 << true << true;
    QTest::newRow("400 slices, constant: the pole") << 400 << false << true;
    QTest::newRow("300 slices, half-sine: the pole") << 300 << true << true;
    QTest::newRow("800 slices, half-sine: the pole") << 800 << true << true;
    QTest::newRow("100 slices, half-sine: a mild toe slice") << 100 << true << false;
}

void TstSlopeMorgenstern::steepExit()
{
    QFETCH(int, n);
    QFETCH(bool, sine);
    QFETCH(bool, refused);
    TestSlopedb db;
    QCOMPARE(db.fill(oneSoil(longSlope(), 0, 35, QStringLiteral("摩根斯顿法"))), QString());
    slopeSlider s(n, &db);
    const QList<QPointF> line = steepExitSurface(1);
    QVERIFY(s.makeSlices(1, &line, 0, 0, 0));
    QCOMPARE(s.setJob(), 0);
    const double fb = bishopFs(s, 0);
    const double plane = std::tan(35 * rad) / std::tan(25 * rad);
    QVERIFY(std::abs(fb - plane) < 0.06 * plane);
    s.errorText.clear();
    const double fs = morgensternPriceFs(s, fb, 0, sine ? interSliceShape::HalfSine : interSliceShape::Constant);
    if (!refused) {
        QVERIFY2(std::abs(fs - plane) < 0.03 * plane, qPrintable(QString::number(fs) + s.errorText));
        return;
    }
    QCOMPARE(fs, -1.0);
    QVERIFY2(s.errorText.startsWith(QStringLiteral("摩根斯顿法无解:")), qPrintable(s.errorText));
    // the constant function finds no balance of forces at all; the
    // half-sine finds the pole and names it
    if (sine) {
        QVERIFY2(s.errorText.startsWith(QStringLiteral("摩根斯顿法无解:x=85.")), qPrintable(s.errorText));
        QVERIFY2(s.errorText.endsWith(QStringLiteral("小于0.2;")), qPrintable(s.errorText));
        // the job's method says the same
        s.errorText.clear();
        QCOMPARE(GvSlope::methodFs(s), -1.0);
        QVERIFY(s.errorText.startsWith(QStringLiteral("摩根斯顿法无解:x=85.")));
    }
}

// One slice, no inter-slice forces: F = (c l + (V cos a - H sin a - U)
// tan phi) / (V sin a + H cos a). The wedge from the crest (14, 10) to the
// face at (20, 4): V = 360, l = 6 sqrt 2, a = 45 degrees. A horizontal
// load H through the base middle (the loads' moment about it is zero, as one
// slice's balance asks), or the excess pore pressure of a new fill in the
// construction stage, u = B (V + load) / b over the base.
void TstSlopeMorgenstern::oneSlice_data()
{
    QTest::addColumn<double>("H");
    QTest::addColumn<double>("B");   // pore-pressure coefficient of the fill
    QTest::newRow("horizontal load") << 50.0 << 0.0;
    QTest::newRow("excess pore pressure") << 0.0 << 0.3;
}

void TstSlopeMorgenstern::oneSlice()
{
    QFETCH(double, H);
    QFETCH(double, B);
    const double c = 15, fi = 25, V = 360, l = 6 * std::sqrt(2.0), a = 45 * rad;
    slopeCadData d = oneSoil(box(0, 0, 20, 10), c, fi, QStringLiteral("摩根斯顿法"));
    if (B > 0) {
        d.materials[0].mat.isNewFill = true;
        d.materials[0].mat.upWater.poreCoefBuild = B;
        d.jobs[0][QStringLiteral("工况")] = QStringLiteral("施工期");
    }
    TestSlopedb db;
    QCOMPARE(db.fill(d), QString());
    for (const interSliceShape shape : {interSliceShape::Constant, interSliceShape::HalfSine}) {
        slopeSlider s(1, &db);
        const QList<QPointF> line{QPointF(13, 11), QPointF(21, 3)};
        QVERIFY(s.makeSlices(1, &line, 0, 0, 0));
        QCOMPARE(s.setJob(), 0);
        QCOMPARE(s.forces[0].effectiveWeight, V);
        s.slices[0].loadH = H;
        const double U = B * V / 6 * l;
        const double expected =
            (c * l + (V * std::cos(a) - H * std::sin(a) - U) * std::tan(fi * rad)) / (V * std::sin(a) + H * std::cos(a));
        const double fs = morgensternPriceFs(s, 1.0, 0, shape);
        QVERIFY2(std::abs(fs - expected) < 1e-9 * expected,
                 qPrintable(QStringLiteral("%1 for %2 %3").arg(fs, 0, 'g', 12).arg(expected, 0, 'g', 12).arg(s.errorText)));
        QVERIFY(std::abs(s.forces[0].excessPorePressure - B * V / 6) < 1e-9);
    }
}

// A horizontal seismic force of 0.1 W acting 2 m above every base of the
// kinked surface: the base forces that the solution records (the effective
// normal stress with the pore pressures, the mobilised shear) and the
// applied forces close every balance of the whole mass: no force across or
// up, no moment, against the largest force.
void TstSlopeMorgenstern::seismicForcesClose()
{
    Cut cut;
    QVERIFY(cut.make(kinked, 28, {5, 20}, Soil{1, 8}));
    slopeSlider& s = *cut.s;
    QCOMPARE(s.slideDirection, 1);
    double lever = 0;
    for (int i = 0; i < s.sliceCount; ++i) {
        slopeSliceForces& f = s.forces[i];
        f.seismicH = 0.1 * f.effectiveWeight;
        f.seismicBaseMoment = 2 * f.seismicH;
        lever = std::max(lever, std::abs(s.slices[i].midX));
    }
    for (const interSliceShape shape : {interSliceShape::Constant, interSliceShape::HalfSine}) {
        double lambda = 0;
        const double fs = morgensternPriceFs(s, 1.0, 0, shape, &lambda);
        QVERIFY2(fs > 0, qPrintable(s.errorText));
        QVERIFY(std::abs(lambda) > 1e-3);
        double Fx = 0, Fy = 0, M = 0, largest = 0;
        for (int i = 0; i < s.sliceCount; ++i) {
            const slopeSlice& c = s.slices[i];
            const slopeSliceForces& f = s.forces[i];
            const double l = c.baseLength;
            const double N = f.normalStress * l + (f.porePressure + f.excessPorePressure) * l;
            const double S = f.slidingForce;
            const double V = f.effectiveWeight + f.seepWaterWeight;
            const double H = f.seismicH;
            // the base pushes along its normal (sin a, cos a) and holds back along it
            const double bx = N * c.sinA - S * c.cosA, by = N * c.cosA + S * c.sinA;
            Fx += H + bx;
            Fy += by - V;
            M += c.midX * (by - V) - c.midY * bx - (c.midY + 2) * H;
            largest = std::max({largest, V, std::abs(N), std::abs(S)});
        }
        QVERIFY2(std::abs(Fx) < 1e-7 * largest && std::abs(Fy) < 1e-7 * largest,
                 qPrintable(QStringLiteral("Fx %1 Fy %2 of %3").arg(Fx).arg(Fy).arg(largest)));
        QVERIFY2(std::abs(M) < 1e-7 * largest * lever, qPrintable(QStringLiteral("M %1").arg(M)));
    }
}

GV_TEST_CLASS(TstSlopeMorgenstern)
#include "tst_slopemorgenstern.moc"
