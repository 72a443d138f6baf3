// Plane element routines against closed forms: elasticity matrices,
// rigid-body modes, constant-strain patches (nodal forces of uniform
// stresses, exact Gauss-point stresses), the constant-strain triangle, the
// extrapolation, gradients and the eight-node gravity and seepage loads.
#include "ke2d.h"
#include "gvtestregistry.h"

#include <QtTest>

#include <cmath>
#include <vector>

using Vec = std::vector<double>;
Q_DECLARE_METATYPE(Vec)

namespace {

const Vec unitSquare = {0, 0, 1, 0, 1, 1, 0, 1};
const Vec skewQuad = {0.0, 0.0, 2.0, 0.3, 2.4, 1.9, -0.2, 1.4};

Vec eightNodes(const Vec& corners)
{
    Vec xy = corners;
    for (int k = 0; k < 4; ++k) {
        const int m = (k + 1) % 4;
        xy.push_back((corners[2 * k] + corners[2 * m]) / 2);
        xy.push_back((corners[2 * k + 1] + corners[2 * m + 1]) / 2);
    }
    return xy;
}

Vec times(const Vec& K, const Vec& u)
{
    const size_t n = u.size();
    Vec f(n, 0.0);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            f[i] += K[i * n + j] * u[j];
    return f;
}

// Plane-strain constants for E, nu.
struct Lame {
    double lambda, G2, f;
    Lame(double E, double nu)
        : lambda(E * nu / ((1 + nu) * (1 - 2 * nu))), G2(E / (1 + nu)), f(lambda + E / (1 + nu)) {}
};

} // namespace

class TstKe2d : public QObject
{
    Q_OBJECT
private slots:
    void elasticity();
    void rigidBodyModes_data();
    void rigidBodyModes();
    void constantStressPatch_data();
    void constantStressPatch();
    void bodyForceOnSquare();
    void clockwiseElement();
    void triangleAsQuad();
    void gaussPointStresses_data();
    void gaussPointStresses();
    void extrapolation();
    void headGradient();
    void eightNodeSelfWeight();
    void eightNodeSeepageForce();
};

void TstKe2d::elasticity()
{
    const double E = 3e4, nu = 0.25;
    const Lame l(E, nu);
    double D[16];
    ke2d::DMatrix(E, nu, D, 1);
    const double strain[9] = {l.f, l.lambda, 0, l.lambda, l.f, 0, 0, 0, l.G2 / 2};
    for (int i = 0; i < 9; ++i)
        QVERIFY(std::fabs(D[i] - strain[i]) < 1e-9);

    ke2d::DMatrix(E, nu, D, 0);
    const double four[16] = {l.f, l.lambda, 0, l.lambda, l.lambda, l.f, 0, l.lambda,
                             0, 0, l.G2 / 2, 0, l.lambda, l.lambda, 0, l.f};
    for (int i = 0; i < 16; ++i)
        QVERIFY(std::fabs(D[i] - four[i]) < 1e-9);

    // Plane stress: E/(1 - nu^2) [1 nu 0; nu 1 0; 0 0 (1 - nu)/2].
    ke2d::DMatrix(E, nu, D, 2);
    const double c = E / (1 - nu * nu);
    const double stress[9] = {c, c * nu, 0, c * nu, c, 0, 0, 0, c * (1 - nu) / 2};
    for (int i = 0; i < 9; ++i)
        QVERIFY2(std::fabs(D[i] - stress[i]) < 1e-9, qPrintable(QString::number(i)));

    // With nu = 0 plane stress and plane strain coincide.
    double Ds[9], De[9];
    ke2d::DMatrix(E, 0.0, Ds, 2);
    ke2d::DMatrix(E, 0.0, De, 1);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(Ds[i], De[i]);
}

void TstKe2d::rigidBodyModes_data()
{
    QTest::addColumn<Vec>("xy");
    QTest::addColumn<bool>("eight");
    QTest::newRow("unit square") << unitSquare << false;
    QTest::newRow("skew quad") << skewQuad << false;
    QTest::newRow("skew quad, 8 nodes") << eightNodes(skewQuad) << true;
}

// Translations and the rotation u = -y, v = x give no nodal force; Ke is
// symmetric.
void TstKe2d::rigidBodyModes()
{
    QFETCH(Vec, xy);
    QFETCH(bool, eight);
    const int n = eight ? 8 : 4;
    const int size = 2 * n;
    Vec Ke(static_cast<size_t>(size * size)), Re(static_cast<size_t>(size));
    QCOMPARE(ke2d::KeRe(0, xy.data(), 1e4, 0.3, 0, 0, Ke.data(), Re.data(), eight), 0);
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j)
            QVERIFY(std::fabs(Ke[i * size + j] - Ke[j * size + i]) < 1e-8);
    for (int mode = 0; mode < 3; ++mode) {
        Vec u(static_cast<size_t>(size));
        for (int k = 0; k < n; ++k) {
            u[2 * k] = mode == 0 ? 1.0 : mode == 1 ? 0.0 : -xy[2 * k + 1];
            u[2 * k + 1] = mode == 0 ? 0.0 : mode == 1 ? 1.0 : xy[2 * k];
        }
        const Vec f = times(Ke, u);
        for (double v : f)
            QVERIFY2(std::fabs(v) < 1e-8, qPrintable(QString("mode %1: %2").arg(mode).arg(v)));
    }
}

void TstKe2d::constantStressPatch_data()
{
    QTest::addColumn<Vec>("xy");
    QTest::newRow("unit square") << unitSquare;
    QTest::newRow("skew quad") << skewQuad;
}

// A constant strain ex, ey, gxy gives uniform stresses; Ke u must be the
// nodal forces of those stresses on the edges, half to each end node.
void TstKe2d::constantStressPatch()
{
    QFETCH(Vec, xy);
    const double E = 2e4, nu = 0.3;
    const Lame l(E, nu);
    const double ex = 1e-3, ey = -4e-4, gxy = 6e-4;
    const double sx = l.f * ex + l.lambda * ey;
    const double sy = l.lambda * ex + l.f * ey;
    const double txy = l.G2 / 2 * gxy;

    Vec Ke(64), Re(8), u(8);
    QCOMPARE(ke2d::KeRe(0, xy.data(), E, nu, 0, 0, Ke.data(), Re.data(), false), 0);
    for (int k = 0; k < 4; ++k) {
        u[2 * k] = ex * xy[2 * k] + gxy / 2 * xy[2 * k + 1];
        u[2 * k + 1] = ey * xy[2 * k + 1] + gxy / 2 * xy[2 * k];
    }
    Vec expected(8, 0.0);
    for (int k = 0; k < 4; ++k) {
        const int m = (k + 1) % 4;
        const double nx = xy[2 * m + 1] - xy[2 * k + 1];   // outward normal x length
        const double ny = -(xy[2 * m] - xy[2 * k]);
        const double tx = sx * nx + txy * ny;
        const double ty = txy * nx + sy * ny;
        expected[2 * k] += tx / 2;
        expected[2 * m] += tx / 2;
        expected[2 * k + 1] += ty / 2;
        expected[2 * m + 1] += ty / 2;
    }
    const Vec f = times(Ke, u);
    for (int i = 0; i < 8; ++i)
        QVERIFY2(std::fabs(f[i] - expected[i]) < 1e-8,
                 qPrintable(QString("%1: %2 vs %3").arg(i).arg(f[i]).arg(expected[i])));
}

// Unit square, by = -gamma: -gamma/4 on each node's y.
void TstKe2d::bodyForceOnSquare()
{
    const double gamma = 20.0;
    Vec Ke(64), Re(8);
    QCOMPARE(ke2d::KeRe(3, unitSquare.data(), 1, 0, 0, -gamma, Ke.data(), Re.data(), false), 0);
    for (int k = 0; k < 4; ++k) {
        QVERIFY(std::fabs(Re[2 * k]) < 1e-15);
        QVERIFY(std::fabs(Re[2 * k + 1] + gamma / 4) < 1e-9);
    }
}

void TstKe2d::clockwiseElement()
{
    const Vec clockwise = {0, 0, 0, 1, 1, 1, 1, 0};
    Vec Ke(64), Re(8);
    QCOMPARE(ke2d::KeRe(0, clockwise.data(), 1, 0.2, 0, -1, Ke.data(), Re.data(), false), -1);
    elementInfo info = {};
    for (int i = 0; i < 8; ++i)
        info.coor[i] = clockwise[i];
    info.dryForce[1] = -18;
    double R16[16];
    QCOMPARE(ke2d::Re2d_8node(info, R16), -1);
}

// A triangle passed with its first node repeated: assembling both copies of
// that node gives the constant-strain triangle, K = A B^T D B.
void TstKe2d::triangleAsQuad()
{
    const double x[3] = {0.2, 3.0, 1.1}, y[3] = {0.1, 0.6, 2.5};
    const Vec xy = {x[0], y[0], x[1], y[1], x[2], y[2], x[0], y[0]};
    const double E = 5e3, nu = 0.35;
    Vec Ke(64), Re(8);
    QCOMPARE(ke2d::KeRe(0, xy.data(), E, nu, 0, 0, Ke.data(), Re.data(), false), 0);
    const int map[4] = {0, 1, 2, 0};
    double K[36] = {};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            K[(2 * map[i / 2] + i % 2) * 6 + 2 * map[j / 2] + j % 2] += Ke[i * 8 + j];

    const double A2 = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    double B[18] = {};
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        const double b = (y[j] - y[k]) / A2;
        const double c = (x[k] - x[j]) / A2;
        B[2 * i] = b;
        B[6 + 2 * i + 1] = c;
        B[12 + 2 * i] = c;
        B[12 + 2 * i + 1] = b;
    }
    double D[9];
    ke2d::DMatrix(E, nu, D, 1);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double v = 0.0;
            for (int r = 0; r < 3; ++r)
                for (int s = 0; s < 3; ++s)
                    v += B[r * 6 + i] * D[r * 3 + s] * B[s * 6 + j];
            v *= A2 / 2;
            QVERIFY2(std::fabs(K[i * 6 + j] - v) < 1e-7 * E,
                     qPrintable(QString("%1,%2: %3 vs %4").arg(i).arg(j).arg(K[i * 6 + j]).arg(v)));
        }
}

void TstKe2d::gaussPointStresses_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("plane strain") << 1;
    QTest::newRow("four components") << 0;
    QTest::newRow("plane stress") << 2;
}

// u = ex x, v = 0 on a skew element: -f ex, -lambda ex, 0 at every point
// (plane strain and four components); plane stress -E/(1-nu^2) (ex, nu ex).
void TstKe2d::gaussPointStresses()
{
    QFETCH(int, kind);
    const double E = 1e4, nu = 0.2, ex = 2e-3;
    const Lame l(E, nu);
    // The element's nodes are 5, 2, 7, 0 of a solution vector of 8 nodes.
    const int nodes[4] = {5, 2, 7, 0};
    Vec solution(16, 99.0);
    for (int k = 0; k < 4; ++k) {
        solution[2 * nodes[k]] = ex * skewQuad[2 * k];
        solution[2 * nodes[k] + 1] = 0.0;
    }
    double out[12];
    ke2d::estress(E, nu, skewQuad.data(), solution.data(), nodes, out, kind);
    const double c = E / (1 - nu * nu);
    const double sx = kind == 2 ? -c * ex : -l.f * ex;
    const double sy = kind == 2 ? -c * nu * ex : -l.lambda * ex;
    for (int p = 0; p < 4; ++p) {
        QVERIFY(std::fabs(out[3 * p] - sx) < 1e-9);
        QVERIFY(std::fabs(out[3 * p + 1] - sy) < 1e-9);
        QVERIFY(std::fabs(out[3 * p + 2]) < 1e-9);
    }
}

// Equal values stay; a bilinear field a + b xi + c eta sampled at the Gauss
// points returns its corner values.
void TstKe2d::extrapolation()
{
    const double same[4] = {3.5, 3.5, 3.5, 3.5};
    double nodes[4];
    ke2d::WaiTui4(same, nodes);
    for (double v : nodes)
        QVERIFY(std::fabs(v - 3.5) < 1e-12);

    const double g = 1 / std::sqrt(3.0);
    const double xi[4] = {-1, 1, 1, -1}, eta[4] = {-1, -1, 1, 1};
    auto field = [](double r, double s) { return 2.0 + 0.5 * r - 1.5 * s + 0.25 * r * s; };
    double gauss[4];
    for (int k = 0; k < 4; ++k)
        gauss[k] = field(g * xi[k], g * eta[k]);
    ke2d::WaiTui4(gauss, nodes);
    for (int k = 0; k < 4; ++k)
        QVERIFY2(std::fabs(nodes[k] - field(xi[k], eta[k])) < 1e-9, qPrintable(QString::number(k)));
}

// A linear head H = 4 - 0.6x + 0.9y: gradient (0.6, -0.9) down the head,
// anywhere in the element, with four or eight nodes.
void TstKe2d::headGradient()
{
    for (bool eight : {false, true}) {
        const Vec xy = eight ? eightNodes(skewQuad) : skewQuad;
        const int n = eight ? 8 : 4;
        Vec H(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k)
            H[k] = 4 - 0.6 * xy[2 * k] + 0.9 * xy[2 * k + 1];
        double jx = 0, jy = 0;
        ke2d::seepEleJxJy(xy.data(), H.data(), 0.3, -0.7, jx, jy, eight);
        QVERIFY(std::fabs(jx - 0.6) < 1e-12);
        QVERIFY(std::fabs(jy + 0.9) < 1e-12);
        Vec Be(static_cast<size_t>(2 * n));
        QCOMPARE(ke2d::seepBe(xy.data(), -0.2, 0.5, Be.data(), eight), 0);
        double sumX = 0, sumY = 0;
        for (int k = 0; k < n; ++k) {
            sumX += Be[k];
            sumY += Be[n + k];
        }
        QVERIFY(std::fabs(sumX) < 1e-12 && std::fabs(sumY) < 1e-12);
    }
}

// Dry weight (0, -gamma) on a unit square: +gamma/12 on each corner,
// -gamma/3 on each mid-side, -gamma in all.
void TstKe2d::eightNodeSelfWeight()
{
    const double gamma = 18.0;
    elementInfo info = {};
    for (int i = 0; i < 8; ++i)
        info.coor[i] = unitSquare[i];
    info.dryForce[1] = -gamma;
    info.wetForce[1] = -100;   // unused with the flag clear
    info.useHeads = false;
    double Re[16];
    QCOMPARE(ke2d::Re2d_8node(info, Re), 0);
    for (int k = 0; k < 8; ++k) {
        QVERIFY(std::fabs(Re[2 * k]) < 1e-12);
        const double expected = k < 4 ? gamma / 12 : -gamma / 3;
        QVERIFY2(std::fabs(Re[2 * k + 1] - expected) < 1e-9, qPrintable(QString::number(k)));
    }
}

// Heads above the whole element with H = 30 - 0.5x: the saturated weight
// plus the seepage force 10 kN/m3 x 0.5 in +x, split like the weight.
void TstKe2d::eightNodeSeepageForce()
{
    const double w = 2.0, h = 1.0;   // a 2 x 1 rectangle
    elementInfo info = {};
    const double corners[8] = {0, 0, w, 0, w, h, 0, h};
    for (int i = 0; i < 8; ++i)
        info.coor[i] = corners[i];
    for (int k = 0; k < 4; ++k)
        info.heads[k] = 30 - 0.5 * corners[2 * k];
    info.dryForce[1] = -18;
    info.wetForce[1] = -10.5;
    info.useHeads = true;
    double Re[16];
    QCOMPARE(ke2d::Re2d_8node(info, Re), 0);
    const double area = w * h;
    const double totalX = 10 * 0.5 * area;
    const double totalY = -10.5 * area;
    for (int k = 0; k < 8; ++k) {
        const double share = k < 4 ? -1.0 / 12 : 1.0 / 3;
        QVERIFY2(std::fabs(Re[2 * k] - share * totalX) < 1e-9, qPrintable(QString::number(k)));
        QVERIFY2(std::fabs(Re[2 * k + 1] - share * totalY) < 1e-9, qPrintable(QString::number(k)));
    }
}

GV_TEST_CLASS(TstKe2d)
#include "tst_ke2d.moc"
