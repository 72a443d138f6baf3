// Duncan-Chang materials in the staged analysis, on one eight-node unit
// square on rollers (left side in x, bottom in y), a pressure on the right
// side and the top moved down or pressed, so that the state stays uniform
// with principal axes x and y. Against hand values:
//   drained compression (lateral pressure held, top pushed down in small
//   prescribed steps) follows the hyperbola
//     s1 - s3 = e / (1 / Ei + e Rf / (s1 - s3)f),
//     Ei = K pa (s3 / pa)^n, phi = phi0 - dphi log10(s3 / pa),
//     (s1 - s3)f = (2 c cos phi + 2 s3 sin phi) / (1 - sin phi),
//   up to failure and stays at the failure deviator after it; unloading and
//   reloading take Kur. Poisson's ratio driven to zero (E-B: a bulk modulus
//   below Et / 3 is raised to it; E-mu: G = F = D = 0) makes the plane
//   strain axial relation the triaxial one;
//   an all-round pressure p in k increments: sx = sy = p, txy = 0 whatever
//   k, and sz = sum of 2 nu dp over the increments (nu at the stress each
//   increment starts from: E-B nu = (3 B - E) / (6 B), B = Kb pa (s3 /
//   pa)^m; E-mu nu = G - F log10(s3 / pa) at zero deviator); a first
//   compression e from it gives s1 - s3 = Ei e / (1 - nu^2) and the right
//   side moves out by nu / (1 - nu) e;
//   combined loading (pressure, compression, more lateral pressure with
//   compression, a partial unloading), the moduli changing every
//   increment: stresses and displacements worked out increment by
//   increment by duncan_hand.py beside this file.
#include "crispanalysis.h"
#include "crisplisting.h"
#include "crispmodel.h"
#include "gvtestregistry.h"

#include <QtTest>

#include <cmath>

using namespace crisp;
using crisplisting::Block;

namespace {

const double pa = 100, K = 500, Rf = 0.8, c = 10, phi0 = 35, n = 0.5, Kur = 1500, dphi = 5;
const double s3 = 200;   // confining pressure, kPa

// One step of the element: a change of the lateral pressure, and a change
// of the top's pressure or of its downward displacement (a strain: the
// square is 1 high), over equal load fractions.
struct Stage
{
    double lateral = 0;
    bool topPressed = false;
    double top = 0;
    int increments = 1;
};

Material card(int model, const QVector<double>& values)
{
    Material m;
    m.model = model;
    m.values = values;
    return m;
}

Data element(const Material& m, const QList<Stage>& stages)
{
    Data d;
    d.nodes = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Element e;
    e.code = Quad;
    e.material = 1;
    e.nodeCount = 4;
    for (int k = 0; k < 4; ++k)
        e.nodes[k] = k + 1;
    d.elements << e;
    d.materials << m;
    int next = 1;
    for (const Stage& g : stages) {
        Step st;
        st.number = int(d.steps.size()) + 1;
        st.firstIncrement = next;
        st.lastIncrement = next + g.increments - 1;
        next += g.increments;
        for (int k = 0; k < g.increments; ++k) {
            st.fractions << 1.0 / g.increments;
            st.outputFlags << QStringLiteral("1");
        }
        // Consistent nodal forces of a pressure on the right side (local
        // nodes 2, 3 and mid-side 6) and on the top (3, 4 and 7).
        const double p = g.lateral, t = g.topPressed ? g.top : 0;
        if (p != 0)
            st.loads << EleLoad{1, 2, -p / 6, 0} << EleLoad{1, 3, -p / 6, 0} << EleLoad{1, 6, -2 * p / 3, 0};
        if (t != 0)
            st.loads << EleLoad{1, 3, 0, -t / 6} << EleLoad{1, 4, 0, -t / 6} << EleLoad{1, 7, 0, -2 * t / 3};
        st.edges << EdgeFix{1, 1, 2, DofY, 1, {0, 0, 0}} << EdgeFix{1, 4, 1, DofX, 1, {0, 0, 0}};
        if (!g.topPressed)
            st.edges << EdgeFix{1, 3, 4, DofY, 1, {-g.top, -g.top, -g.top}};
        d.steps << st;
    }
    return d;
}

// Poisson's ratio is zero: tiny Kb (E-B), G = F = D = 0 (E-mu).
Data triaxial(int model, const QList<double>& strains, int loading, const QList<int>& counts = {})
{
    const Material m = card(model, model == DuncanEb ? QVector<double>{K, Rf, c, phi0, n, Kur, 10, 0, 0, 0, 1e-3, 0, 0, dphi}
                                                     : QVector<double>{K, Rf, c, phi0, n, Kur, 10, 0, 0, 0, 0, 0, 0, dphi});
    // The all-round pressure s3, then one step per strain change.
    QList<Stage> stages{{s3, true, s3, 1}};
    double previous = 0;
    for (qsizetype j = 0; j < strains.size(); ++j) {
        const int increments = j < counts.size() && counts.at(j) > 0 ? counts.at(j) : loading;
        stages << Stage{0, false, strains.at(j) - previous, increments};
        previous = strains.at(j);
    }
    return element(m, stages);
}

QString listing(const Data& d)
{
    QString text, error;
    QTextStream out(&text);
    if (!Analysis::run(d, out, error))
        return QStringLiteral("refused: ") + error;
    return text;
}

// Deviator s1 - s3 (SIGY - SIGX, compression positive) at the first point
// of each block.
QList<double> deviators(const QString& listing)
{
    QList<double> q;
    for (const Block& b : crisplisting::blocks(listing))
        q << (b.rows.value(1).isEmpty() ? qQNaN() : b.rows[1].first()[4] - b.rows[1].first()[3]);
    return q;
}

double hyperbola(double strain)
{
    const double phi = (phi0 - dphi * std::log10(s3 / pa)) * M_PI / 180;
    const double qf = (2 * c * std::cos(phi) + 2 * s3 * std::sin(phi)) / (1 - std::sin(phi));
    const double Ei = K * pa * std::pow(s3 / pa, n);
    return strain / (1 / Ei + strain * Rf / qf);
}

// Parameters with a Poisson's ratio that depends on every one of them:
// E-B K 500, Rf 0.8, c 10, phi0 35, n 0.5, Kur 1000, Kb 300, m 0.3,
// dphi 5; E-mu the same with G 0.25, F 0.05, D 6.
Material poissonCard(int model)
{
    return card(model, model == DuncanEb ? QVector<double>{500, 0.8, 10, 35, 0.5, 1000, 10, 0, 0, 0, 300, 0.3, 0, 5}
                                         : QVector<double>{500, 0.8, 10, 35, 0.5, 1000, 10, 0, 0, 0, 0.25, 0.05, 6, 5});
}

// Young's modulus and Poisson's ratio of those cards at zero deviator.
void atZeroDeviator(int model, double confining, double& E, double& nu)
{
    const double s = std::max(confining, pa / 100) / pa;
    E = 500 * pa * std::pow(s, 0.5);
    if (model == DuncanEb) {
        const double B = std::clamp(300 * pa * std::pow(s, 0.3), E / 3, 17 * E);
        nu = (3 * B - E) / (6 * B);
    } else {
        nu = 0.25 - 0.05 * std::log10(s);
    }
}

void modelsAndSplits()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("increments");
    for (int model : {int(DuncanEb), int(DuncanEu)})
        for (int k : {1, 2, 3, 10})
            QTest::addRow("%s, pressure in %d", model == DuncanEb ? "E-B" : "E-mu", k) << model << k;
}

} // namespace

class TstCrispDuncan : public QObject
{
    Q_OBJECT
private slots:
    void triaxialFollowsHyperbola_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("E-B") << int(DuncanEb);
        QTest::newRow("E-mu") << int(DuncanEu);
    }
    void triaxialFollowsHyperbola()
    {
        QFETCH(int, model);
        QList<double> strains;
        for (int j = 1; j <= 25; ++j)
            strains << 0.001 * j;
        const Data d = triaxial(model, strains, 16);
        QCOMPARE(Reader::unsupported(d), QString());
        QString text, error;
        QTextStream out(&text);
        QVERIFY2(Analysis::run(d, out, error), qPrintable(error));
        const QList<double> q = deviators(text);
        QCOMPARE(q.size(), strains.size() + 1);
        QVERIFY(std::abs(q.first()) < 1e-6 * s3);   // all-round pressure: no deviator
        for (qsizetype j = 0; j < strains.size(); ++j) {
            const double expected = hyperbola(strains.at(j));
            QVERIFY2(std::abs(q.at(j + 1) - expected) < 0.01 * expected,
                     qPrintable(QStringLiteral("strain %1: %2, hyperbola %3").arg(strains.at(j)).arg(q.at(j + 1)).arg(expected)));
        }
        // The last point is well up the curve: stress level above 0.8.
        QVERIFY(q.last() > 0.8 * hyperbola(1e9) * Rf);
    }

    // Unloading by de and reloading to where it began: the deviator falls by
    // Eur de, Eur = Kur pa (s3 / pa)^n, and comes back to the loaded curve.
    void unloadReloadUsesKur()
    {
        QList<double> strains;
        QList<int> counts;
        for (int j = 1; j <= 20; ++j)
            strains << 0.001 * j, counts << 0;
        const double de = 0.001;
        strains << 0.02 - de << 0.02;
        counts << 400 << 400;
        const Data d = triaxial(DuncanEb, strains, 16, counts);
        QString text, error;
        QTextStream out(&text);
        QVERIFY2(Analysis::run(d, out, error), qPrintable(error));
        const QList<double> q = deviators(text);
        QCOMPARE(q.size(), strains.size() + 1);
        const double top = q.at(20), unloaded = q.at(21), reloaded = q.at(22);
        QVERIFY(std::abs(top - hyperbola(0.02)) < 0.01 * top);
        const double Eur = Kur * pa * std::pow(s3 / pa, n);
        QVERIFY2(std::abs((top - unloaded) - Eur * de) < 0.01 * Eur * de,
                 qPrintable(QStringLiteral("fall %1, Eur de %2").arg(top - unloaded).arg(Eur * de)));
        QVERIFY2(std::abs(reloaded - top) < 0.01 * top,
                 qPrintable(QStringLiteral("reloaded %1, before %2").arg(reloaded).arg(top)));
    }

    // An all-round pressure of 200 kPa in k increments: at zero deviator
    // the stress level is round-off, which must never read as unloading,
    // so every point ends at the pressure and the out-of-plane stress sums
    // 2 nu dp with nu of each increment's start. The first compression of
    // 0.5 % after it then starts from the same state whatever k: deviator
    // Ei e / (1 - nu^2), the right side out by nu / (1 - nu) e.
    void allRoundPressure_data() { modelsAndSplits(); }
    void allRoundPressure()
    {
        QFETCH(int, model);
        QFETCH(int, increments);
        const double p = 200, e = 0.005;
        const QString text = listing(element(poissonCard(model), {{p, true, p, increments}, {0, false, e, 1}}));
        const QList<Block> blocks = crisplisting::blocks(text);
        QVERIFY2(blocks.size() == 2, qPrintable(text.left(300)));

        double sz = 0, E = 0, nu = 0;
        for (int k = 0; k < increments; ++k) {
            atZeroDeviator(model, p * k / increments, E, nu);
            sz += 2 * nu * p / increments;
        }
        QCOMPARE(blocks[0].rows[1].size(), 9);
        for (const QList<double>& row : blocks[0].rows[1]) {
            QVERIFY2(std::abs(row[3] - p) < 1e-9 * p && std::abs(row[4] - p) < 1e-9 * p,
                     qPrintable(QStringLiteral("sx %1, sy %2").arg(row[3], 0, 'g', 15).arg(row[4], 0, 'g', 15)));
            QVERIFY2(std::abs(row[6]) < 1e-9 * p, qPrintable(QString::number(row[6])));
            QVERIFY2(std::abs(row[5] - sz) < 1e-9 * p, qPrintable(QStringLiteral("sz %1, by hand %2").arg(row[5]).arg(sz)));
        }

        atZeroDeviator(model, p, E, nu);
        const double q = E * e / (1 - nu * nu), lateral = nu / (1 - nu) * e;
        for (const QList<double>& row : blocks[1].rows[1])
            QVERIFY2(std::abs(row[4] - row[3] - q) < 1e-9 * q,
                     qPrintable(QStringLiteral("deviator %1, by hand %2").arg(row[4] - row[3], 0, 'g', 12).arg(q, 0, 'g', 12)));
        for (int node : {2, 3})
            QVERIFY2(std::abs(blocks[1].nodes[node][0] - lateral) < 1e-9 * e,
                     qPrintable(QStringLiteral("node %1 out by %2, by hand %3").arg(node).arg(blocks[1].nodes[node][0]).arg(lateral)));
    }

    // Drained compression of the all-round state of 100 kPa (c = 0, phi =
    // 35 degrees: failure deviator 2 p sin phi / (1 - sin phi) = 269 kPa)
    // in steps of 0.3 % strain to twice the failure strain
    // (s1 - s3)f / (Ei (1 - Rf)): the hyperbola up to failure, then the
    // failure deviator, the same at every point, whatever the split of
    // the all-round stage.
    void compressionStaysAtFailure_data() { modelsAndSplits(); }
    void compressionStaysAtFailure()
    {
        QFETCH(int, model);
        QFETCH(int, increments);
        const double p = 100, phi = 35 * M_PI / 180, Ei = K * pa;
        const double qf = 2 * p * std::sin(phi) / (1 - std::sin(phi));
        const double failure = qf / (Ei * (1 - Rf));
        const Material m = card(model, model == DuncanEb ? QVector<double>{K, Rf, 0, 35, n, Kur, 10, 0, 0, 0, 1e-3, 0, 0, 0}
                                                         : QVector<double>{K, Rf, 0, 35, n, Kur, 10, 0, 0, 0, 0, 0, 0, 0});
        QList<Stage> stages{{p, true, p, increments}};
        const double step = 0.003;
        const int steps = int(std::ceil(2 * failure / step));
        for (int j = 0; j < steps; ++j)
            stages << Stage{0, false, step, 12};
        const QList<Block> blocks = crisplisting::blocks(listing(element(m, stages)));
        QCOMPARE(blocks.size(), steps + 1);
        for (int j = 1; j <= steps; ++j) {
            const double strain = j * step;
            const double expected = strain < failure ? strain / (1 / Ei + strain * Rf / qf) : qf;
            double low = HUGE_VAL, high = -HUGE_VAL;
            for (const QList<double>& row : blocks[j].rows[1]) {
                low = std::min(low, row[4] - row[3]);
                high = std::max(high, row[4] - row[3]);
            }
            QVERIFY2(high - low < 1e-9 * qf && std::abs(high - expected) < 0.01 * qf,
                     qPrintable(QStringLiteral("strain %1: deviator %2 .. %3, by hand %4").arg(strain).arg(low).arg(high).arg(expected)));
        }
    }

    // Combined loading with moduli that change every increment: an
    // all-round 200 kPa, a compression of 0.4 % in 4 increments, 50 kPa
    // more on the side with 0.2 % more compression in 4, and 0.05 % back
    // in 2 (the second of them on Kur). Stresses at every point and the
    // top right corner's displacement after each step, by hand.
    void combinedLoading_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QList<QList<double>>>("ends");   // per step: sx, sy, sz, ex, ey (compression positive)
        QTest::newRow("E-B") << int(DuncanEb)
                             << QList<QList<double>>{{200, 200, 155.7658699, 0.01229190989, 0.01229190989},
                                                     {200, 424.0241117, 212.2902574, 0.01082386756, 0.01629190989},
                                                     {250, 525.6907061, 266.7396267, 0.01063580586, 0.01829190989},
                                                     {250, 476.5029801, 263.2833863, 0.01077510266, 0.01779190989}};
        QTest::newRow("E-mu") << int(DuncanEu)
                              << QList<QList<double>>{{200, 200, 140, 0.0162, 0.0162},
                                                      {200, 421.264809, 192.9215306, 0.01493612908, 0.0202},
                                                      {250, 508.4531922, 226.7834717, 0.01554322589, 0.0222},
                                                      {250, 456.87571, 214.2267764, 0.01570433968, 0.0217}};
    }
    void combinedLoading()
    {
        QFETCH(int, model);
        QFETCH(QList<QList<double>>, ends);
        const QList<Block> blocks = crisplisting::blocks(listing(element(
            poissonCard(model), {{200, true, 200, 1}, {0, false, 0.004, 4}, {50, false, 0.002, 4}, {0, false, -0.0005, 2}})));
        QCOMPARE(blocks.size(), ends.size());
        for (qsizetype j = 0; j < ends.size(); ++j) {
            const QList<double>& v = ends.at(j);
            for (const QList<double>& row : blocks[j].rows[1])
                for (int k = 0; k < 3; ++k)
                    QVERIFY2(std::abs(row[3 + k] - v[k]) < 1e-8 * v[1],
                             qPrintable(QStringLiteral("step %1, stress %2: %3, by hand %4").arg(j + 1).arg(k).arg(row[3 + k], 0, 'g', 12).arg(v[k], 0, 'g', 12)));
            const QPointF corner = blocks[j].disp.value(3);
            QVERIFY2(std::abs(corner.x() + v[3]) < 1e-8 * v[4] && std::abs(corner.y() + v[4]) < 1e-8 * v[4],
                     qPrintable(QStringLiteral("step %1: corner at %2, %3").arg(j + 1).arg(corner.x(), 0, 'g', 12).arg(corner.y(), 0, 'g', 12)));
        }
    }
};

GV_TEST_CLASS(TstCrispDuncan)
#include "tst_crispduncan.moc"
