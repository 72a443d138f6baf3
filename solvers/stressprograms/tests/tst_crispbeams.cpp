// Beams, hinges and slip elements in the staged analysis, against closed
// forms:
//   cantilever, tip force P across it: w = P L^3 / (3 EI), rotation
//   P L^2 / (2 EI), moment P (L - x), shear dM/dx = -P; along it: u = P L / EA;
//   two cantilevers of lengths l1, l2 (to the hinge) pinned together, P at
//   the pin: each takes 3 EI w / li^3, w = P / (3 EI / l1^3 + 3 EI / l2^3),
//   and the deflection a from the support is Pi a^2 (3 li - a) / (6 EI);
//   a stiff block pressed on a slip element by sigma_n and moved along it
//   by d: tau = d / (1 / ks0 + Rf d / tau_f), ks0 = K1 gamma_w
//   (sigma_n / pa)^n, tau_f = c + sigma_n tan(phi), up to tau_f, then
//   sliding; the opening under pressure is -sigma_n / Kn.
#include "crispanalysis.h"
#include "crisplisting.h"
#include "crispmodel.h"
#include "gvtestregistry.h"

#include <QtTest>

#include <cmath>

using namespace crisp;

namespace {

const double E = 2.0e8, A = 0.06, I = 2.0e-4;   // kPa, m2, m4

Material beamCard(bool hinge = false)
{
    Material m;
    m.model = BeamOrContact;
    m.values = {E, hinge ? -0.2 : 0.2, A, I, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return m;
}

Element line(int code, int material, int a, int b)
{
    Element e;
    e.code = code;
    e.material = material;
    e.nodeCount = 2;
    e.nodes[0] = a;
    e.nodes[1] = b;
    return e;
}

Step oneIncrementStep(int number, int first)
{
    Step st;
    st.number = number;
    st.firstIncrement = st.lastIncrement = first;
    st.fractions = {1.0};
    st.outputFlags = {QStringLiteral("02021")};
    return st;
}

void clamp(Step& st, int node)
{
    st.nodeFixes << NodeFix{node, DofX, 1, 0} << NodeFix{node, DofY, 1, 0} << NodeFix{node, DofRotation, 1, 0};
}

using crisplisting::Block;
using crisplisting::blocks;

QString run(const Data& d, bool& ok)
{
    QString text, error;
    QTextStream out(&text);
    ok = Reader::unsupported(d).isEmpty() && Analysis::run(d, out, error);
    if (!ok)
        qWarning().noquote() << Reader::unsupported(d) << error;
    return text;
}

bool near(double a, double b, double rel, double scale)
{
    return std::fabs(a - b) <= rel * scale;
}

// A slip element (1 2 3 4, side A on the x axis from 0 to 1) under a stiff
// unit block (4 3 5 6) whose sides move only as `holdBlock` says.
Data slipBlock(const QVector<double>& card)
{
    Data d;
    d.nodes << Node{0, 0} << Node{1, 0} << Node{1, 0} << Node{0, 0} << Node{1, 1} << Node{0, 1};
    Element slipEle;
    slipEle.code = Slip;
    slipEle.material = 1;
    slipEle.nodeCount = 4;
    for (int k = 0; k < 4; ++k)
        slipEle.nodes[k] = k + 1;
    Element block;
    block.code = Quad;
    block.material = 2;
    block.nodeCount = 4;
    const int blockNodes[4] = {4, 3, 5, 6};
    std::copy(blockNodes, blockNodes + 4, block.nodes);
    d.elements << slipEle << block;
    Material contact;
    contact.model = BeamOrContact;
    contact.values = card;
    Material stiff;
    stiff.model = Elastic;
    stiff.values = {1e8, 1e8, 0.3, 0.3, 1e8 / 2.6, 0, 10, 0, 0, 0, 0, 0, 0, 0};
    d.materials << contact << stiff;
    return d;
}

// Side A held; every side of the block moved along x by `dx` over the step.
void holdBlock(Step& st, double dx)
{
    st.edges << EdgeFix{1, 1, 2, DofX, 1, {0, 0, 0}} << EdgeFix{1, 1, 2, DofY, 1, {0, 0, 0}};
    const int sides[4][2] = {{4, 3}, {3, 5}, {5, 6}, {6, 4}};
    for (const auto& side : sides)
        st.edges << EdgeFix{2, side[0], side[1], DofX, 1, {dx, dx, dx}};
}

// A vertical pressure on the block's top (negative: a pull).
void press(Step& st, double sigma)
{
    st.loads << EleLoad{2, 3, 0, -sigma / 6} << EleLoad{2, 4, 0, -sigma / 6} << EleLoad{2, 7, 0, -2 * sigma / 3};
}

} // namespace

class TstCrispBeams : public QObject
{
    Q_OBJECT
private slots:
    // A cantilever of n beams, clamped at its first node, at an angle to the
    // axes, a force across it and a force along it at the tip.
    void cantilever_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("across");
        QTest::addColumn<double>("along");
        QTest::newRow("one beam, horizontal") << 1 << 0.0 << -10.0 << 0.0;
        QTest::newRow("four beams, horizontal") << 4 << 0.0 << -10.0 << 0.0;
        QTest::newRow("three beams at 30 degrees") << 3 << 30.0 << 25.0 << 0.0;
        QTest::newRow("five beams at -120 degrees, pulled") << 5 << -120.0 << -8.0 << 500.0;
    }
    void cantilever()
    {
        QFETCH(int, count);
        QFETCH(double, angle);
        QFETCH(double, across);
        QFETCH(double, along);
        const double L = 6, a = angle * M_PI / 180, c = std::cos(a), s = std::sin(a);
        Data d;
        for (int k = 0; k <= count; ++k)
            d.nodes << Node{1 + L * k / count * c, 2 + L * k / count * s};
        for (int k = 0; k < count; ++k)
            d.elements << line(Beam, 1, k + 1, k + 2);
        d.materials << beamCard();
        Step st = oneIncrementStep(1, 1);
        clamp(st, 1);
        // Across: along the left normal (-s, c); along: (c, s).
        st.loads << EleLoad{count, 2, -across * s + along * c, across * c + along * s};
        d.steps << st;
        bool ok = false;
        const QList<Block> b = blocks(run(d, ok));
        QVERIFY(ok);
        QCOMPARE(b.size(), 1);
        const QPointF tip = b[0].disp.value(count + 1);
        const double w = -tip.x() * s + tip.y() * c, u = tip.x() * c + tip.y() * s;
        const double wExact = across * L * L * L / (3 * E * I), uExact = along * L / (E * A);
        QVERIFY2(near(w, wExact, 1e-8, std::fabs(wExact)), qPrintable(QStringLiteral("%1 %2").arg(w).arg(wExact)));
        QVERIFY(near(u, uExact, 1e-8, std::fabs(wExact)));
        // Along every beam: M = across (L - x) with x from the support,
        // Q = dM/dx = -across, N = along, rotation across x (2L - x) / (2 EI).
        for (int e = 1; e <= count; ++e) {
            const QList<QList<double>> rows = b[0].rows.value(e);
            QCOMPARE(rows.size(), 5);
            for (const QList<double>& r : rows) {
                QCOMPARE(r.size(), 10);
                const double x = (r[1] - 1) * c + (r[2] - 2) * s;
                QVERIFY(near(r[9], across * (L - x), 1e-8, std::fabs(across) * L));
                QVERIFY(near(r[6], -across, 1e-7, std::fabs(across)));
                QVERIFY(near(r[7], along, 1e-8, std::fabs(across) + std::fabs(along)));
                const double rot = across * x * (2 * L - x) / (2 * E * I);
                QVERIFY(near(r[5], rot, 1e-8, std::fabs(across) * L * L / (E * I)));
            }
        }
    }

    // Two cantilevers pinned together by a hinge element; P at the pin.
    void hingedCantilevers_data()
    {
        QTest::addColumn<double>("a1");
        QTest::addColumn<double>("a2");
        QTest::newRow("equal") << 3.0 << 3.0;
        QTest::newRow("unequal") << 2.0 << 5.0;
    }
    void hingedCantilevers()
    {
        QFETCH(double, a1);
        QFETCH(double, a2);
        const double h = 0.2, P = -40;
        Data d;
        d.nodes << Node{0, 0} << Node{a1 / 2, 0} << Node{a1, 0} << Node{a1 + h, 0} << Node{a1 + h + a2, 0};
        d.elements << line(Beam, 1, 1, 2) << line(Beam, 1, 2, 3) << line(Beam, 2, 3, 4) << line(Beam, 1, 5, 4);
        d.materials << beamCard() << beamCard(true);
        Step st = oneIncrementStep(1, 1);
        clamp(st, 1);
        clamp(st, 5);
        st.loads << EleLoad{3, 3, 0, P};   // at the pin, the hinge's middle
        d.steps << st;
        bool ok = false;
        const QList<Block> b = blocks(run(d, ok));
        QVERIFY(ok);
        const double l1 = a1 + h / 2, l2 = a2 + h / 2;
        const double k1 = 3 * E * I / (l1 * l1 * l1), k2 = 3 * E * I / (l2 * l2 * l2);
        const double w = P / (k1 + k2), P1 = k1 * w, P2 = k2 * w;
        auto at = [](double Pi, double li, double x) { return Pi * x * x * (3 * li - x) / (6 * E * I); };
        const double scale = std::fabs(w);
        QVERIFY(near(b[0].disp.value(2).y(), at(P1, l1, a1 / 2), 1e-7, scale));
        QVERIFY(near(b[0].disp.value(3).y(), at(P1, l1, a1), 1e-7, scale));
        QVERIFY(near(b[0].disp.value(4).y(), at(P2, l2, a2), 1e-7, scale));
        QVERIFY(std::fabs(b[0].disp.value(3).x()) < 1e-9 * scale);
        // No moment at the pin (the hinge's middle row), P1 l1 at the first support.
        const QList<QList<double>> hinge = b[0].rows.value(3);
        QCOMPARE(hinge.size(), 5);
        QVERIFY(std::fabs(hinge[2][9]) < 1e-7 * std::fabs(P) * l1);
        const QList<QList<double>> first = b[0].rows.value(1);
        const double x0 = first[0][1];
        QVERIFY(near(first[0][9], P1 * (l1 - x0), 1e-7, std::fabs(P) * l1));
    }

    // A stiff block pressed on a slip element by sigma_n, then moved along
    // it: the shear stress follows the hyperbola within 1 % up to 0.95 of
    // the strength, then the element slides at the strength.
    void slipFollowsHyperbola_data()
    {
        QTest::addColumn<double>("sigma");
        QTest::addColumn<double>("coh");
        QTest::newRow("sigma_n 150, c 5") << 150.0 << 5.0;
        QTest::newRow("sigma_n 40, no cohesion") << 40.0 << 0.0;
    }
    void slipFollowsHyperbola()
    {
        QFETCH(double, sigma);
        QFETCH(double, coh);
        const double phi = 30, K1 = 3000, n = 0.5, Rf = 0.8, Kn = 1e6, pa = 100, gw = 10;
        const double tf = coh + sigma * std::tan(phi * M_PI / 180);
        const double ks0 = K1 * gw * std::pow(sigma / pa, n);
        auto hyperbola = [&](double d) { return d / (1 / ks0 + Rf * d / tf); };
        const double slide = tf / (ks0 * (1 - Rf));   // where the hyperbola reaches tau_f
        Data d = slipBlock({coh, phi, K1, n, Rf, Kn, 0, 0, 1000, 0, 0, 0, 0, 0});
        auto hold = holdBlock;
        Step first = oneIncrementStep(1, 1);
        press(first, sigma);
        hold(first, 0);
        d.steps << first;
        // Ten steps to 0.95 of the strength, then one far beyond.
        const int increments = 40;
        QList<double> slips;
        for (int j = 1; j <= 10; ++j)
            slips << slide * 0.8 * j / 10;
        slips << slide * 2;
        double previous = 0;
        int next = 2;
        for (double target : slips) {
            Step st;
            st.number = int(d.steps.size()) + 1;
            st.firstIncrement = next;
            st.lastIncrement = next + increments - 1;
            next += increments;
            for (int k = 0; k < increments; ++k) {
                st.fractions << 1.0 / increments;
                st.outputFlags << QStringLiteral("00000");
            }
            hold(st, target - previous);
            previous = target;
            d.steps << st;
        }
        bool ok = false;
        const QList<Block> b = blocks(run(d, ok));
        QVERIFY(ok);
        QCOMPARE(b.size(), slips.size() + 1);
        // Pressed: sigma_n everywhere, closed by sigma_n / Kn, no shear.
        QCOMPARE(b[0].rows.value(1).size(), 3);
        for (const QList<double>& r : b[0].rows.value(1)) {
            QCOMPARE(r.size(), 9);
            QVERIFY(near(r[4], sigma, 1e-6, sigma));
            QVERIFY(near(r[6], -sigma / Kn, 1e-6, sigma / Kn));
            QVERIFY(std::fabs(r[3]) < 1e-6 * sigma);
            QVERIFY(near(r[7], ks0, 1e-9, ks0));   // shear stiffness at sigma_n
            QVERIFY(near(r[8], Kn, 1e-9, Kn));
        }
        for (qsizetype j = 0; j < slips.size(); ++j)
            for (const QList<double>& r : b[j + 1].rows.value(1)) {
                QVERIFY(near(r[5], slips[j], 1e-6, slips[j]));
                QVERIFY(near(r[4], sigma, 1e-6, sigma));
                const double expected = j + 1 < slips.size() ? hyperbola(slips[j]) : tf;
                QVERIFY2(near(r[3], expected, 0.01, expected),
                         qPrintable(QStringLiteral("slip %1: tau %2, expected %3").arg(slips[j]).arg(r[3]).arg(expected)));
            }
    }

    // Pressed by 100, pulled by 150 in one increment (open: sigma_n -50,
    // opening 50 / Knres), pushed back by 150 (closed again: 100, -100 / Kn).
    void slipOpensAndCloses()
    {
        const double Kn = 1e6, Knres = 1e3;
        Data d = slipBlock({0, 30, 3000, 0.5, 0.8, Kn, 0, 0, Knres, 0, 0, 0, 0, 0});
        const double loads[3] = {100, -150, 150};
        for (int j = 0; j < 3; ++j) {
            Step st = oneIncrementStep(j + 1, j + 1);
            press(st, loads[j]);
            holdBlock(st, 0);
            d.steps << st;
        }
        bool ok = false;
        const QList<Block> b = blocks(run(d, ok));
        QVERIFY(ok);
        QCOMPARE(b.size(), 3);
        const double sigma[3] = {100, -50, 100}, opening[3] = {-100 / Kn, 50 / Knres, -100 / Kn};
        for (int j = 0; j < 3; ++j) {
            QCOMPARE(b[j].rows.value(1).size(), 3);
            for (const QList<double>& r : b[j].rows.value(1)) {
                QVERIFY2(near(r[4], sigma[j], 1e-6, 100), qPrintable(QStringLiteral("block %1: sigma_n %2").arg(j).arg(r[4])));
                QVERIFY2(near(r[6], opening[j], 1e-6, std::fabs(opening[j])),
                         qPrintable(QStringLiteral("block %1: opening %2").arg(j).arg(r[6])));
            }
        }
    }

    // Cards and elements that do not fit are named before anything runs.
    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("named");
        QTest::newRow("beam without second moment") << 0 << QStringLiteral("beam E");
        QTest::newRow("contact failure ratio 1") << 1 << QStringLiteral("contact c");
        QTest::newRow("plane element with a beam card") << 2 << QStringLiteral("does not fit");
        QTest::newRow("beam with an elastic card") << 3 << QStringLiteral("does not fit");
        QTest::newRow("beam made a hinge by the material shift") << 4 << QStringLiteral("cannot become a hinge");
    }
    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(QString, named);
        Data d = slipBlock({0, 30, 3000, 0.5, kind == 1 ? 1.0 : 0.8, 1e6, 0, 0, 1e3, 0, 0, 0, 0, 0});
        d.nodes << Node{2, 0};
        d.elements << line(Beam, 3, 2, 7);
        d.materials << beamCard() << beamCard(true);
        if (kind == 0)
            d.materials[2].values[3] = 0;
        if (kind == 2)
            d.elements[1].material = 3;
        if (kind == 3)
            d.elements[2].material = 2;
        if (kind == 4)
            d.shift << QVector<int>{0, 0, 4, 0};
        Step st = oneIncrementStep(1, 1);
        holdBlock(st, 0);
        d.steps << st;
        const QString missing = Reader::unsupported(d);
        QVERIFY2(missing.contains(named), qPrintable(missing));
    }

    // A beam of no length is refused; a rotation fixity where no beam bends
    // holds nothing and is said.
    void beamOfNoLengthAndIdleRotationFixity()
    {
        Data d = slipBlock({0, 30, 3000, 0.5, 0.8, 1e6, 0, 0, 1e3, 0, 0, 0, 0, 0});
        Step st = oneIncrementStep(1, 1);
        holdBlock(st, 0);
        press(st, 10);
        st.nodeFixes << NodeFix{5, DofRotation, 1, 0};
        d.steps << st;
        QStringList said;
        QString text, error;
        QTextStream out(&text);
        QVERIFY2(Analysis::run(d, out, error, [&](const QString& t) { said << t; }), qPrintable(error));
        QVERIFY(!said.filter(QStringLiteral("node 5 has no rotation")).isEmpty());

        d.nodes << Node{3, 3} << Node{3, 3};
        d.elements << line(Beam, 3, 7, 8);
        d.materials << beamCard();
        text.clear();
        QVERIFY(!Analysis::run(d, out, error));
        QVERIFY2(error.contains(QStringLiteral("element 3: a beam of no length")), qPrintable(error));
    }

    // A beam inside a block stretched by eps along it (every outer side
    // moved as u = eps x, v = 0): the beam's nodes follow the block, its
    // axial force is EA eps, and it neither bends nor shears.
    void beamInsideAStretchedBlock()
    {
        const double eps = 1e-4;
        Data d;
        for (int j = 0; j <= 2; ++j)
            for (int i = 0; i <= 2; ++i)
                d.nodes << Node{double(i), 0.5 * j};
        auto node = [](int i, int j) { return 3 * j + i + 1; };
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                Element q;
                q.code = Quad;
                q.material = 1;
                q.nodeCount = 4;
                const int n[4] = {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)};
                std::copy(n, n + 4, q.nodes);
                d.elements << q;
            }
        d.elements << line(Beam, 2, node(0, 1), node(1, 1)) << line(Beam, 2, node(1, 1), node(2, 1));
        Material soil;
        soil.model = Elastic;
        soil.values = {1e4, 1e4, 0.3, 0.3, 1e4 / 2.6, 0, 10, 0, 0, 0, 0, 0, 0, 0};
        d.materials << soil << beamCard();
        Step st = oneIncrementStep(1, 1);
        // Outer sides: element, corners, their x values.
        const int sides[8][3] = {{1, node(0, 0), node(1, 0)}, {2, node(1, 0), node(2, 0)},
                                 {2, node(2, 0), node(2, 1)}, {4, node(2, 1), node(2, 2)},
                                 {4, node(2, 2), node(1, 2)}, {3, node(1, 2), node(0, 2)},
                                 {3, node(0, 2), node(0, 1)}, {1, node(0, 1), node(0, 0)}};
        for (const auto& side : sides) {
            const double xa = d.nodes[side[1] - 1].x, xb = d.nodes[side[2] - 1].x;
            st.edges << EdgeFix{side[0], side[1], side[2], DofX, 1, {eps * xa, eps * (xa + xb) / 2, eps * xb}};
            st.edges << EdgeFix{side[0], side[1], side[2], DofY, 1, {0, 0, 0}};
        }
        d.steps << st;
        bool ok = false;
        const QList<Block> b = blocks(run(d, ok));
        QVERIFY(ok);
        QVERIFY(near(b[0].disp.value(node(1, 1)).x(), eps, 1e-9, eps));
        for (int e = 5; e <= 6; ++e) {
            QCOMPARE(b[0].rows.value(e).size(), 5);
            for (const QList<double>& r : b[0].rows.value(e)) {
                QVERIFY(near(r[7], E * A * eps, 1e-8, E * A * eps));
                QVERIFY(std::fabs(r[9]) < 1e-8 * E * A * eps);
                QVERIFY(std::fabs(r[6]) < 1e-8 * E * A * eps);
            }
        }
    }

    // A hinge element alone between two beams that are held only at one end
    // is a mechanism: refused, not solved.
    void hingeMechanismIsRefused()
    {
        Data d;
        d.nodes << Node{0, 0} << Node{2, 0} << Node{2.2, 0} << Node{4, 0};
        d.elements << line(Beam, 1, 1, 2) << line(Beam, 2, 2, 3) << line(Beam, 1, 3, 4);
        d.materials << beamCard() << beamCard(true);
        Step st = oneIncrementStep(1, 1);
        clamp(st, 1);
        st.loads << EleLoad{3, 2, 0, -1};
        d.steps << st;
        QString text, error;
        QTextStream out(&text);
        QVERIFY(!Analysis::run(d, out, error));
        QVERIFY2(!error.isEmpty(), qPrintable(error));
    }
};

GV_TEST_CLASS(TstCrispBeams)
#include "tst_crispbeams.moc"
