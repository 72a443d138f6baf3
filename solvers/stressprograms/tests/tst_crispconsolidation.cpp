// Coupled consolidation of an elastic soil column between lateral rollers
// on an impermeable base, drained at its top, against Terzaghi's solution:
// a load q put on in an undrained step (time 0) is carried by the water
// alone, excess pore pressure q everywhere; then the top drains and the
// average degree of consolidation U = settlement / (q H / M) follows
//   U(Tv) = 1 - sum over m of 2 / Mm^2 exp(-Mm^2 Tv), Mm = pi (2 m + 1) / 2,
//   Tv = cv t / H^2, cv = k M / gamma w,
// which is 0.504 at Tv = 0.2 and 0.764 at Tv = 0.5.
#include "crispanalysis.h"
#include "crisplisting.h"
#include "crispmodel.h"
#include "gvtestregistry.h"

#include <QHash>
#include <QtTest>

#include <array>
#include <cmath>

using namespace crisp;

namespace {

const double E = 1.0e4, nu = 0.3, k = 1.0e-7, gammaW = 10, q = 100;
const double M = E * (1 - nu) / ((1 + nu) * (1 - 2 * nu));
const double cv = k * M / gammaW;

double terzaghi(double Tv)
{
    double U = 1;
    for (int m = 0; m < 200; ++m) {
        const double Mm = M_PI * (2 * m + 1) / 2;
        U -= 2 / (Mm * Mm) * std::exp(-Mm * Mm * Tv);
    }
    return U;
}

using crisplisting::Block;

Step step(int number, int first, int increments, double time)
{
    Step st;
    st.number = number;
    st.firstIncrement = first;
    st.lastIncrement = first + increments - 1;
    st.time = time;
    for (int i = 0; i < increments; ++i) {
        st.fractions << (i == 0 ? 1.0 : 0.0);
        st.outputFlags << QStringLiteral("00000");
    }
    return st;
}

// A column of width 1 and height H in `rows` cells, each a consolidating
// quadrilateral or two consolidating triangles.
Data column(bool triangles, int rows, double H)
{
    Data d;
    d.gammaW = gammaW;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= 1; ++i)
            d.nodes << Node{double(i), H * j / rows};
    Material m;
    m.model = Elastic;
    m.values = {E, E, nu, nu, E / (2 * (1 + nu)), 0, 10, 0, k, k, 0, 0, 0, 0};
    d.materials << m;
    auto add = [&](int code, std::array<int, 4> n) {
        Element e;
        e.code = code;
        e.material = 1;
        e.nodeCount = 4;
        std::copy(n.begin(), n.end(), e.nodes);
        d.elements << e;
    };
    for (int j = 0; j < rows; ++j) {
        const int a = 2 * j + 1;
        if (triangles) {
            add(TriConsolidation, {a, a + 1, a + 3, a});
            add(TriConsolidation, {a, a + 3, a + 2, a});
        } else {
            add(QuadConsolidation, {a, a + 1, a + 3, a + 2});
        }
    }
    return d;
}

// Rollers on the sides, the base held; every step repeats them.
void supports(const Data& d, Step& st)
{
    for (qsizetype e = 0; e < d.elements.size(); ++e) {
        const Element& el = d.elements[e];
        const int corners = el.isTriangle() ? 3 : 4;
        for (int c = 0; c < corners; ++c) {
            const int a = el.nodes[c], b = el.nodes[(c + 1) % corners];
            const Node &p = d.nodes[a - 1], &r = d.nodes[b - 1];
            const bool base = p.y == 0 && r.y == 0;
            if (base || (p.x == r.x && (p.x == 0 || p.x == 1)))
                st.edges << EdgeFix{int(e + 1), a, b, DofX, 1, {0, 0, 0}};
            if (base)
                st.edges << EdgeFix{int(e + 1), a, b, DofY, 1, {0, 0, 0}};
        }
    }
}

} // namespace

class TstCrispConsolidation : public QObject
{
    Q_OBJECT
private slots:
    void terzaghiValues()
    {
        // The series itself against the published values.
        QVERIFY(std::fabs(terzaghi(0.2) - 0.504) < 0.001);
        QVERIFY(std::fabs(terzaghi(0.5) - 0.764) < 0.001);
    }

    void oneDimensionalConsolidation_data()
    {
        QTest::addColumn<bool>("triangles");
        QTest::addColumn<double>("kxFactor");
        QTest::newRow("quadrilaterals") << false << 1.0;
        QTest::newRow("triangles") << true << 1.0;
        // Vertical flow takes ky alone.
        QTest::newRow("quadrilaterals, kx 100 ky") << false << 100.0;
        QTest::newRow("triangles, kx 100 ky") << true << 100.0;
    }
    void oneDimensionalConsolidation()
    {
        QFETCH(bool, triangles);
        QFETCH(double, kxFactor);
        const double H = 10;
        const int rows = 20, increments = 50;
        Data d = column(triangles, rows, H);
        d.materials[0].values[8] *= kxFactor;
        const int top = int(d.elements.size());   // the last element holds the top edge
        const int topA = 2 * rows + 1, topB = 2 * rows + 2;
        // 1. The load on the top, undrained: time 0, no drainage.
        Step load = step(1, 1, 1, 0);
        // Consistent forces of a pressure on a quadratic edge: 1/6, 1/6, 2/3
        // (quadrilateral: corners 3, 4 and their mid-side 7; the upper
        // triangle: corners 2, 3 and their mid-side 5).
        const int localNodes[3] = {triangles ? 2 : 3, triangles ? 3 : 4, triangles ? 5 : 7};
        const double share[3] = {q / 6, q / 6, 2 * q / 3};
        for (int n = 0; n < 3; ++n)
            load.loads << EleLoad{top, localNodes[n], 0, -share[n]};
        supports(d, load);
        // 2, 3. Drained at the top until Tv = 0.2, then 0.5.
        const double t1 = 0.2 * H * H / cv, t2 = 0.5 * H * H / cv;
        Step first = step(2, 2, increments, t1);
        Step second = step(3, 2 + increments, increments, t2 - t1);
        for (Step* st : {&first, &second}) {
            st->fractions.fill(0.0);
            supports(d, *st);
        }
        first.edges << EdgeFix{top, topB, topA, DofPore, 1, {0, 0, 0}};
        second.edges << EdgeFix{top, topB, topA, DofPore, 0, {0, 0, 0}}
                     << EdgeFix{top, topB, topA, DofPore, 1, {0, 0, 0}};
        d.steps << load << first << second;
        QVERIFY2(Reader::unsupported(d).isEmpty(), qPrintable(Reader::unsupported(d)));

        QString text, error;
        QTextStream out(&text);
        QVERIFY2(Analysis::run(d, out, error), qPrintable(error));
        const QList<Block> blocks = crisplisting::blocks(text);
        QCOMPARE(blocks.size(), 3);

        // Undrained: every corner node carries the load in its pore water,
        // seven numbers a row (incremental and absolute dx, dy, pore
        // pressure), and so does every integration point; no settlement.
        for (int n = 1; n <= d.nodes.size(); ++n) {
            const QList<double>& row = blocks[0].nodes[n];
            QCOMPARE(row.size(), 6);
            QVERIFY2(std::fabs(row[5] - q) < 1e-6 * q, qPrintable(QStringLiteral("node %1: %2").arg(n).arg(row[5])));
            QVERIFY(std::fabs(row[2] - q) < 1e-6 * q);
            QVERIFY(std::fabs(row[4]) < 1e-9);
        }
        for (const QList<QList<double>>& points : blocks[0].rows)
            for (const QList<double>& point : points)
                QVERIFY(std::fabs(point.value(7) - q) < 1e-6 * q);

        const double final = q * H / M;
        for (int b = 1; b <= 2; ++b) {
            const double Tv = b == 1 ? 0.2 : 0.5;
            const double U = -blocks[b].nodes[topA][4] / final;
            const double expected = terzaghi(Tv);
            QVERIFY2(std::fabs(U - expected) < 0.02 * expected,
                     qPrintable(QStringLiteral("Tv %1: U %2, Terzaghi %3").arg(Tv).arg(U).arg(expected)));
            // The drained top holds no excess pore pressure.
            QVERIFY(std::fabs(blocks[b].nodes[topA][5]) < 1e-9 * q);
        }
    }

    // A step of the time 1e30 s (the driver's initial-condition step) ends
    // drained: the final settlement q H / M and no excess pore pressure.
    void initialConditionStepIsDrained()
    {
        const double H = 10;
        const int rows = 10;
        Data d = column(false, rows, H);
        const int top = int(d.elements.size());
        Step load = step(1, 1, 2, 1e30);
        load.fractions = {0.05, 0.95};
        load.loads << EleLoad{top, 3, 0, -q / 6} << EleLoad{top, 4, 0, -q / 6} << EleLoad{top, 7, 0, -2 * q / 3};
        supports(d, load);
        load.edges << EdgeFix{top, 2 * rows + 2, 2 * rows + 1, DofPore, 1, {0, 0, 0}};
        d.steps << load;
        QString text, error;
        QTextStream out(&text);
        QVERIFY2(Analysis::run(d, out, error), qPrintable(error));
        const QList<Block> blocks = crisplisting::blocks(text);
        QCOMPARE(blocks.size(), 1);
        const double final = q * H / M;
        for (int n = 1; n <= d.nodes.size(); ++n) {
            const QList<double>& row = blocks[0].nodes[n];
            const double y = d.nodes[n - 1].y;
            QVERIFY2(std::fabs(row[5]) < 1e-6 * q, qPrintable(QStringLiteral("node %1: %2").arg(n).arg(row[5])));
            QVERIFY(std::fabs(row[4] + final * y / H) < 1e-6 * final);
        }
    }

    // What consolidation cannot take is named before any computing.
    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("named");
        QTest::newRow("negative permeability") << 0 << QStringLiteral("permeabilities kx -1E-07");
        QTest::newRow("negative time") << 1 << QStringLiteral("step 1: the time -5 s");
        QTest::newRow("no water unit weight") << 2 << QStringLiteral("unit weight of water 0");
    }
    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(QString, named);
        Data d = column(false, 2, 2);
        Step st = step(1, 1, 1, kind == 1 ? -5 : 10);
        supports(d, st);
        d.steps << st;
        if (kind == 0)
            d.materials[0].values[8] = -k;
        if (kind == 2)
            d.gammaW = 0;
        const QString missing = Reader::unsupported(d);
        QVERIFY2(missing.contains(named, Qt::CaseInsensitive), qPrintable(missing));
    }
};

GV_TEST_CLASS(TstCrispConsolidation)
#include "tst_crispconsolidation.moc"
