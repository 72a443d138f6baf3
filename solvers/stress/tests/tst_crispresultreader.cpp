// The listing reader of the outside stress programs: a three-block listing
// written for a quad, a triangle, a beam and a slip element lands in the
// right states and variables; the corner extrapolations against fields they
// reproduce exactly; consolidation degrees worked by hand; damaged listings
// are refused or skipped with a message, never read as whole.
#include "crisplistingfixture.h"
#include "femvarnames.h"
#include "gvcrispresultreader.h"
#include "gvtextcodec.h"
#include "gvtestregistry.h"
#include "stresstestmesh.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace crisptest;

namespace {

const QString none = QStringLiteral("不修正");

double quadField(double r, double s)   // biquadratic, all nine terms
{
    return 1 + 2 * r + 3 * s + 4 * r * s + 5 * r * r + 6 * s * s + 7 * r * r * s + 8 * r * s * s
           + 9 * r * r * s * s;
}

// Nine rows of a quad whose sx is quadField and txy is 2r - s (in the
// element's coordinates), the rest constant with sx < sy.
void quadRows(Listing& l)
{
    for (int k = 0; k < 9; ++k) {
        const double r = gauss3 * nineRows[k][0], s = gauss3 * nineRows[k][1];
        const double v[8] = {quadField(r, s), 50, 7, 2 * r - s, 0, 60, 20, 10};
        l.planeRow(k + 1, v);
    }
}

void triangleRows(Listing& l, int rows = 7)
{
    const double v[8] = {5, 3, 1, 0.5, 0, 6, 2, 30};
    for (int k = 0; k < rows; ++k)
        l.planeRow(k + 1, v);
}

// Five rows along the beam n0 (0,0) - n1 (1,0): Q = -3 + 2 xi,
// N = 10 + 4 xi, M = 100 + xi.
void beamRows(Listing& l)
{
    const double xi[5] = {-gauss5Outer, -gauss5Inner, 0, gauss5Inner, gauss5Outer};
    for (int k = 0; k < 5; ++k)
        l.beamRow(k + 1, 0.5 + 0.5 * xi[k], 0, -3 + 2 * xi[k], 10 + 4 * xi[k], 100 + xi[k]);
}

// Displacement rows of `nodes` nodes: 5 tokens (step 0), 7 (step 1) or 9
// (step 2); absolute x = a n, y = -2 a n, pore pressure p n.
void dispRows(Listing& l, int nodes, int tokens, double a, double p)
{
    l.dispHead();
    for (int n = 1; n <= nodes; ++n) {
        const double x = a * n, y = -2 * a * n, pp = p * n;
        if (tokens == 5)
            l.dispRow(n, {0.5, 0.5, x, y});
        else if (tokens == 7)
            l.dispRow(n, {0.5, 0.5, 9, x, y, pp});
        else
            l.dispRow(n, {1, 0.5, 0.5, 9, x, y, pp, 3});
    }
    l.blank();
}

void planeBlockStresses(Listing& l, bool slip, bool topQuad)
{
    l.stressHead();
    l.element(1);
    quadRows(l);
    l.blank();
    l.element(2);
    triangleRows(l);
    l.blank();
    l.element(3, QStringLiteral("BEAM - TYPE 12"));
    beamRows(l);
    l.blank();
    if (slip)
        l.slip(4);
    if (topQuad) {
        l.element(5);
        triangleRows(l, 9);
        l.blank();
    }
}

Listing threeBlocks()
{
    Listing l;
    l.lines << QStringLiteral("  CRISP LISTING") << QString();
    l.blockStart(1);
    dispRows(l, 5, 5, 0.001, 0);
    planeBlockStresses(l, false, false);
    l.blockEnd();
    l.blockStart(2);
    dispRows(l, 7, 7, 0.01, 5);
    planeBlockStresses(l, true, false);
    l.blockEnd();
    l.blockStart(3);
    dispRows(l, 9, 9, 0.1, 7);
    planeBlockStresses(l, true, true);
    l.blockEnd();
    return l;
}

struct Case
{
    stresstest::Materials m;
    std::unique_ptr<femdb> db;
    std::unique_ptr<femStates> stress;
    GvTreeModel steps{QStringLiteral("steps")};
    QStringList messages;
    QTemporaryDir dir;
    int soil = 0;

    Case(bool soilSeeps = true)
    {
        soil = m.soil(1e4, 0.3, 20, 10, soilSeeps);
        const int beam = m.beam(0.5, 1, 25);
        m.mats.AddMat(4, QStringLiteral("contact"));
        m.mats.matShifTable_initialize_seep();
        db = mixedMesh(soil, beam, m.mats.count() - 1);
        stress = stressSet(db.get());
        addStep(steps, QStringLiteral("10d"), none);
        addStep(steps, QStringLiteral("5d"), none);
        addStep(steps, QStringLiteral("2.5d"), none);
    }
    QString path() const { return dir.filePath(QStringLiteral("stress2d.P3O")); }
    int read(const Listing& l, bool consolidation = false, int cutAt = -1,
             GvFemLoadTools::StageLoads* loads = nullptr)
    {
        l.write(path(), cutAt);
        GvCrispResultReader r(db.get(), stress.get(), &m.mats, &steps, loads,
                              [this](const QString& t) { messages << t; });
        return r.readP3O(path(), consolidation);
    }
    int nodeVar(FemVar::Index v) const { return stress->findNodeVarIndex(femVarNames[v]); }
    int eleVar(FemVar::Index v, int table) const { return stress->findEleVarIndex(femVarNames[v], table); }
    // Points 0-4 of an element variable.
    QList<double> points(int state, int e, int iv) const
    {
        QList<double> out;
        for (int p = 0; p < 5; ++p)
            out << stress->at(state)->get1EleValueByIeIpIv(e, p, iv);
        return out;
    }
    bool hasMessage(const QString& part) const
    {
        for (const QString& t : messages)
            if (t.contains(part))
                return true;
        return false;
    }
};

bool near(double a, double b, double tol = 1e-9)
{
    return std::fabs(a - b) <= tol * (1 + std::fabs(b));
}

} // namespace

class TstCrispResultReader : public QObject
{
    Q_OBJECT
private slots:
    void threeBlocksLandInStatesAndVariables()
    {
        Case c;
        QVERIFY(c.dir.isValid());
        QCOMPARE(c.db->countOfNodeAtloadid(2), 9);
        QCOMPARE(c.db->getEleType(3), int(femConst::Contact4));
        QCOMPARE(c.read(threeBlocks()), 3);

        // States, load ids and names from the step table.
        QCOMPARE(c.stress->count(), 3);
        const QStringList names = {QStringLiteral("step=0,Time=10d,(无渗流)"),
                                   QStringLiteral("step=1,Time=15d,(无渗流)"),
                                   QStringLiteral("step=2,Time=17.5d,(无渗流)")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(c.stress->at(i)->getLoadId(), i);
            QCOMPARE(c.stress->at(i)->getName(), names.at(i));
        }
        QCOMPARE(c.messages.first(), QStringLiteral("整理结果..."));
        QCOMPARE(c.messages.last(), QStringLiteral("计算完成."));

        // Displacements: 5-token rows give x, y and no pore pressure; 7 and
        // 9 tokens give the pore pressure too. All steps uncorrected, so the
        // rebuilt totals are the listed ones.
        const int ivX = c.nodeVar(FemVar::DispX), ivY = c.nodeVar(FemVar::DispY);
        const int ivP = c.nodeVar(FemVar::ExcessPore), ivDX = c.nodeVar(FemVar::DispIncX);
        const double a[3] = {0.001, 0.01, 0.1}, p[3] = {0, 5, 7};
        for (int i = 0; i < 3; ++i) {
            const femState* st = c.stress->at(i);
            for (int n = 0; n < st->getNumofNode(); ++n) {
                QVERIFY(near(st->get1NodeValue(n, ivX), a[i] * (n + 1)));
                QVERIFY(near(st->get1NodeValue(n, ivY), -2 * a[i] * (n + 1)));
                QCOMPARE(st->nodehaveNodeIv(ivP, n), i > 0);
                if (i > 0)
                    QVERIFY(near(st->get1NodeValue(n, ivP), p[i] * (n + 1)));
            }
        }
        // Increments: step 0 from nothing; a node new in step 1 (n5) takes
        // its whole listed value.
        QVERIFY(near(c.stress->at(0)->get1NodeValue(2, ivDX), 0.003));
        QVERIFY(near(c.stress->at(1)->get1NodeValue(2, ivDX), 0.03 - 0.003));
        QVERIFY(near(c.stress->at(1)->get1NodeValue(5, ivDX), 0.06));

        // Quad: sx biquadratic and txy linear are exact at the corners; the
        // centre is the last row; sx < sy adds 90 to the angle. Corners 1
        // and 2 are shared with the triangle of the same soil and hold the
        // mean of both (5 and 0.5 there, angle 30): sx (17 + 5) / 2 and
        // (45 + 5) / 2, txy (3 + 0.5) / 2 and (1 + 0.5) / 2.
        const int ivSx = c.eleVar(FemVar::StressX, 0), ivTxy = c.eleVar(FemVar::ShearXY, 0);
        const int ivAng = c.eleVar(FemVar::StressAngle, 0), ivS1 = c.eleVar(FemVar::StressMajor, 0);
        QCOMPARE(quadField(-1, -1), 5.0);
        QCOMPARE(quadField(-1, 1), 17.0);
        for (int i = 0; i < 3; ++i) {
            const QList<double> sx = c.points(i, 0, ivSx), txy = c.points(i, 0, ivTxy);
            const double sxWant[5] = {5, 11, 25, 17, 1}, txyWant[5] = {-1, 1.75, 0.75, -3, 0};
            for (int k = 0; k < 5; ++k) {
                QVERIFY2(near(sx[k], sxWant[k], 1e-12), qPrintable(QString::number(sx[k], 'g', 17)));
                QVERIFY(std::fabs(txy[k] - txyWant[k]) < 1e-12);
            }
            const QList<double> ang = c.points(i, 0, ivAng);
            const double angWant[5] = {100, 65, 65, 100, 100};
            for (int k = 0; k < 5; ++k)
                QVERIFY(near(ang[k], angWant[k], 1e-12));
            QCOMPARE(c.stress->at(i)->getEleTableIndex(0), 0);
        }
        // Triangle: seven equal rows are that value where it stands alone
        // (node 4) and at its centre; sx > sy keeps the angle 30.
        const QList<double> s1 = c.points(1, 1, ivS1), ang = c.points(1, 1, ivAng);
        QVERIFY(near(s1[1], 6, 1e-12) && near(s1[4], 6, 1e-12) && near(s1[0], 33, 1e-12));
        QVERIFY(near(ang[1], 30, 1e-12) && near(ang[4], 30, 1e-12));

        // Beam, table 1: linear Q and N exact at the ends; M the outer rows.
        const femState* st = c.stress->at(2);
        QCOMPARE(st->getEleTableIndex(2), 1);
        double v[4];
        QVERIFY(st->get1EleValue(2, c.eleVar(FemVar::Shear, 1), v));
        QVERIFY(near(v[0], -5, 1e-12) && near(v[1], -1, 1e-12));
        QVERIFY(st->get1EleValue(2, c.eleVar(FemVar::Axial, 1), v));
        QVERIFY(near(v[0], 6, 1e-12) && near(v[1], 14, 1e-12));
        QVERIFY(st->get1EleValue(2, c.eleVar(FemVar::X, 1), v));
        QVERIFY(std::fabs(v[0]) < 1e-12 && near(v[1], 1, 1e-12));
        QVERIFY(st->get1EleValue(2, c.eleVar(FemVar::Moment, 1), v));
        QVERIFY(near(v[0], 100 - gauss5Outer) && near(v[1], 100 + gauss5Outer));

        // Slip element: table 1, no values.
        QCOMPARE(st->getEleTableIndex(3), 1);
        QVERIFY(!st->elehaveEleIv(c.eleVar(FemVar::Axial, 1), 3));
        QVERIFY(!st->elehaveEleIv(0, 3));

        // Without the consolidation option the degree is not written.
        QVERIFY(!st->elehaveEleIv(c.eleVar(FemVar::ConsolidationRef, 0), 0));
        // An elastic soil has no stress level.
        QCOMPARE(c.points(2, 0, c.eleVar(FemVar::StressLevel, 0)).mid(0, 4), QList<double>(4, 0.0));
    }

    // Every value of the nine- and seven-point rows lands at the corners as
    // the element's own field: biquadratics on the quad, constants on the
    // triangle; both sets of functions sum to 1.
    void extrapolation_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("biquadratic on nine points") << 0;
        QTest::newRow("r^2 s^2 alone") << 1;
        QTest::newRow("constant on seven points") << 2;
    }
    void extrapolation()
    {
        QFETCH(int, which);
        double out[4];
        if (which < 2) {
            auto f = [which](double r, double s) { return which == 0 ? quadField(r, s) : r * r * s * s - 2; };
            double rows[9];
            for (int k = 0; k < 9; ++k)
                rows[k] = f(gauss3 * nineRows[k][0], gauss3 * nineRows[k][1]);
            GvCrispResultReader::WaiTui9(rows, out);
            for (int k = 0; k < 4; ++k)
                QVERIFY2(near(out[k], f(nineRows[k][0], nineRows[k][1]), 1e-12),
                         qPrintable(QString::number(out[k], 'g', 17)));
        } else {
            const double rows[7] = {-4.25, -4.25, -4.25, -4.25, -4.25, -4.25, -4.25};
            GvCrispResultReader::WaiTui7(rows, out);
            for (int k = 0; k < 4; ++k)
                QVERIFY(near(out[k], -4.25, 1e-12));
        }
        double N[9], sum = 0;
        GvCrispResultReader::shapeFun9(0.3, -0.7, N);
        for (double n : N)
            sum += n;
        QVERIFY(near(sum, 1, 1e-14));
        GvCrispResultReader::shapeFun7(0.2, 0.5, 0.3, N);
        sum = 0;
        for (int k = 0; k < 7; ++k)
            sum += N[k];
        QVERIFY(near(sum, 1, 1e-14));
    }

    // Degree = sy / (p + sy) at the corners, 1 for a negative p or for a
    // small sy above p, nothing for a soil without permeability.
    void consolidationDegree_data()
    {
        QTest::addColumn<double>("sy");
        QTest::addColumn<double>("p");
        QTest::addColumn<bool>("seeps");
        QTest::addColumn<double>("degree");
        QTest::newRow("90 over 120") << 90.0 << 30.0 << true << 0.75;
        QTest::newRow("negative pore pressure") << 90.0 << -5.0 << true << 1.0;
        QTest::newRow("small sy above p") << 0.08 << 0.05 << true << 1.0;
        QTest::newRow("tension: negative ratio is 0") << -10.0 << 30.0 << true << 0.0;
        QTest::newRow("tension equal to p: no division by zero") << -30.0 << 30.0 << true << 0.0;
        QTest::newRow("no stress, no pore pressure: no division by zero") << 0.0 << 0.0 << true << 1.0;
        QTest::newRow("impermeable soil: not written") << 90.0 << 30.0 << false << -1.0;
    }
    void consolidationDegree()
    {
        QFETCH(double, sy);
        QFETCH(double, p);
        QFETCH(bool, seeps);
        QFETCH(double, degree);
        Case c(seeps);
        Listing l;
        l.blockStart(1);
        dispRows(l, 5, 7, 0.001, 1);
        l.stressHead();
        l.element(1);
        const double v[8] = {100, sy, 7, 0, p, 100, sy, 0};
        for (int k = 0; k < 9; ++k)
            l.planeRow(k + 1, v);
        l.blank();
        l.blockEnd();
        c.steps.removeRows(1, 2);
        QCOMPARE(c.read(l, true), 1);
        const int iv = c.eleVar(FemVar::ConsolidationRef, 0);
        if (degree < 0) {
            QVERIFY(!c.stress->at(0)->elehaveEleIv(iv, 0));
            return;
        }
        const QList<double> got = c.points(0, 0, iv);
        for (int k = 0; k < 4; ++k)
            QVERIFY2(near(got[k], degree, 1e-12), qPrintable(QString::number(got[k], 'g', 17)));
        QVERIFY(near(got[4], p, 1e-12));   // the centre keeps the row's value
    }

    // The loads of the step reach the state: nodal sums and total.
    void nodeLoadsOfTheStep()
    {
        Case c;
        GvFemLoadTools::StageLoads loads(3);
        gv::EleLoad r;
        r.stage = 0;
        r.element = 0;
        r.loadNodes = 8;
        for (int k = 0; k < 4; ++k)
            r.loads[2 * k + 1] = -5;   // 5 kN down on each corner of the quad
        loads[0] << r;
        stresstest::MessageRecorder rec;
        QCOMPARE(c.read(threeBlocks(), false, -1, &loads), 3);
        const femState* st = c.stress->at(0);
        QVERIFY(near(st->getTotalFy(), -20));
        QCOMPARE(st->getNodeFy().size(), 5);
        QVERIFY(near(st->getNodeFy().at(2), -5));
        QVERIFY(near(c.stress->at(1)->getTotalFy(), 0));
        QVERIFY(rec.lines.contains(QStringLiteral("LOADID=0,荷载合力Fx=0KN,Fy=-20KN")));
    }

    void damagedListing_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("states");
        QTest::addColumn<QString>("message");
        QTest::newRow("no listing: set kept") << "missing" << -1 << 1 << "";
        QTest::newRow("cut inside block 3") << "cut" << -2 << 2 << "中途结束";
        QTest::newRow("cut inside block 3's displacements") << "cutDisp" << -2 << 2 << "中途结束";
        QTest::newRow("garbage lines are passed over") << "garbage" << 3 << 3 << "";
        QTest::newRow("block beyond the steps") << "block9" << -2 << 3 << "第9块没有对应的加载步";
        QTest::newRow("block number not a number") << "blockX" << -2 << 3 << "第0块没有对应的加载步";
        QTest::newRow("block number -2147483648") << "blockMin" << -2 << 3 << "第0块没有对应的加载步";
        QTest::newRow("block out of order") << "order" << -2 << 1 << "不在加载步顺序中";
        QTest::newRow("node number beyond the step") << "node" << 3 << 3 << "节点号超出网格范围";
        QTest::newRow("element number beyond the step") << "element" << 3 << 3 << "单元号6超出网格范围";
        QTest::newRow("element number 0") << "element0" << 3 << 3 << "单元号0超出网格范围";
        QTest::newRow("element number -2147483648") << "elementMin" << 3 << 3 << "单元号0超出网格范围";
        QTest::newRow("node number -2147483648") << "nodeMin" << 3 << 3 << "节点号超出网格范围";
        QTest::newRow("quad with eight rows") << "rows" << 3 << 3 << "单元0输出结果行数有误！";
        QTest::newRow("beam with three rows") << "beamRows" << 3 << 3 << "单元2输出结果行数有误！";
    }
    void damagedListing()
    {
        QFETCH(QString, damage);
        QFETCH(int, result);
        QFETCH(int, states);
        QFETCH(QString, message);
        Case c;
        Listing l = threeBlocks();
        int cutAt = -1;
        auto lineOf = [&](const QString& text, int from = 0) {
            for (int i = from; i < l.lines.size(); ++i)
                if (l.lines.at(i).contains(text))
                    return i;
            return -1;
        };
        const int block3 = lineOf(QStringLiteral("NUMBER     3"));
        if (damage == "missing") {
            c.stress->addState(QStringLiteral("old"), 0, 5);
            QFile::remove(c.path());
            GvCrispResultReader r(c.db.get(), c.stress.get(), &c.m.mats, &c.steps, nullptr, {});
            QCOMPARE(r.readP3O(c.path(), false), -1);
            QCOMPARE(c.stress->count(), 1);
            return;
        } else if (damage == "cut") {
            cutAt = lineOf(QStringLiteral("ELEMENT NUMBER   2"), block3) + 6;
        } else if (damage == "cutDisp") {
            cutAt = block3 + 8;
        } else if (damage == "garbage") {
            l.lines.insert(block3 + 7, QStringLiteral("  #### garbage ###"));
            l.lines.insert(lineOf(QStringLiteral("ELEMENT NUMBER   2")), QStringLiteral("garbage"));
            l.lines.insert(2, QStringLiteral("\x01\x02 ?? ELEMENT"));
        } else if (damage == "block9") {
            l.blockStart(9);
            dispRows(l, 9, 9, 5, 5);
            l.blockEnd();
        } else if (damage == "blockX" || damage == "blockMin") {
            l.lines << QStringLiteral(" START  OF  LOAD  INCREMENT  BLOCK  NUMBER  %1")
                           .arg(damage == "blockX" ? QStringLiteral("x7") : QStringLiteral("-2147483648"));
            l.blockEnd();
        } else if (damage == "order") {
            l.lines[lineOf(QStringLiteral("NUMBER     2"))].replace(QStringLiteral("2"), QStringLiteral("3"));
        } else if (damage == "node") {
            l.lines.insert(block3 + 7, QStringLiteral("  10   0 0 0 0 1.5 1.5 1.5 0"));
            l.lines.insert(block3 + 7, QStringLiteral("  -3   0 0 0 0 1.5 1.5 1.5 0"));
        } else if (damage == "nodeMin") {
            l.lines.insert(block3 + 7, QStringLiteral("  -2147483648   0 0 0 0 1.5 1.5 1.5 0"));
        } else if (damage == "element" || damage == "element0" || damage == "elementMin") {
            const int at = lineOf(QStringLiteral("ELEMENT NUMBER   1"), block3);
            l.lines.insert(at, QString());
            l.lines.insert(at, QStringLiteral("  1 0 0 1 1 1 1 1 1 1 1"));
            for (int i = 0; i < 3; ++i)
                l.lines.insert(at, QStringLiteral(" ----"));
            const QString number = damage == "element" ? QStringLiteral("6")
                                   : damage == "element0" ? QStringLiteral("0") : QStringLiteral("-2147483648");
            l.lines.insert(at, QStringLiteral("  ELEMENT NUMBER   %1").arg(number));
        } else if (damage == "rows") {
            l.lines.removeAt(lineOf(QStringLiteral("ELEMENT NUMBER   1"), block3) + 4);
        } else if (damage == "beamRows") {
            const int at = lineOf(QStringLiteral("BEAM - TYPE 12"), block3) + 4;
            l.lines.removeAt(at);
            l.lines.removeAt(at);
        }
        QCOMPARE(c.read(l, false, cutAt), result);
        QCOMPARE(c.stress->count(), states);
        if (!message.isEmpty())
            QVERIFY2(c.hasMessage(message), qPrintable(c.messages.join(QLatin1Char('\n'))));
        if (states < 3)
            QVERIFY(c.hasMessage(QStringLiteral("结果文件不完整")));
        // What was read is right; the damaged element keeps zeros.
        const int ivX = c.nodeVar(FemVar::DispX);
        QVERIFY(near(c.stress->at(0)->get1NodeValue(4, ivX), 0.005));
        if (states == 3) {
            const femState* st = c.stress->at(2);
            QVERIFY(near(st->get1NodeValue(8, ivX), 0.9));
            const QList<double> sx = c.points(2, 0, c.eleVar(FemVar::StressX, 0));
            if (damage == "rows")
                QCOMPARE(sx, QList<double>(5, 0.0));
            else
                QVERIFY(near(sx[0], quadField(-1, -1), 1e-12));
            double v[4];
            const bool beam = st->get1EleValue(2, c.eleVar(FemVar::Axial, 1), v);
            QCOMPARE(beam, damage != "beamRows");
        }
    }

    // A displacement row of only other white space is no blank line, so
    // the table goes on past it; it has no tokens and is no node row.
    void whiteSpaceRows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("form feed (repro)") << "listing_formfeed.P3O";
        QTest::newRow("full-width space (repro)") << "listing_fullwidth_space.P3O";
    }
    void whiteSpaceRows()
    {
        QFETCH(QString, file);
        Case c;
        QFile::remove(c.path());
        QVERIFY(QFile::copy(QStringLiteral(GV_TEST_DATA_DIR "/") + file, c.path()));
        GvCrispResultReader r(c.db.get(), c.stress.get(), &c.m.mats, &c.steps, nullptr,
                              [&c](const QString& t) { c.messages << t; });
        QCOMPARE(r.readP3O(c.path(), false), -2);   // one block of three
        QCOMPARE(c.stress->count(), 1);
        const int ivX = c.nodeVar(FemVar::DispX);
        QVERIFY(near(c.stress->at(0)->get1NodeValue(0, ivX), 0.001));
        QVERIFY(near(c.stress->at(0)->get1NodeValue(1, ivX), 0.002));
    }

    // Seeded changes to a whole listing (characters replaced, lines lost,
    // repeated or cut, white space and huge or odd numbers put in): every
    // read ends with a result it documents, never past the mesh or the
    // step table (run under the address sanitizer to see the reads stay
    // inside their buffers).
    void mutatedListingsRead()
    {
        const QStringList whole = threeBlocks().lines;
        const QStringList oddLines{QStringLiteral("\f"), QStringLiteral("\v"), QStringLiteral("\t"),
                                   QString(QChar(0x3000)), QStringLiteral("\r"), QString()};
        const QStringList oddTokens{QStringLiteral("2147483647"), QStringLiteral("-2147483648"),
                                    QStringLiteral("1e308"), QStringLiteral("nan"), QStringLiteral("-1"),
                                    QStringLiteral("0"), QStringLiteral("\f")};
        QRandomGenerator random(20250311);
        Case c;
        int complete = 0;
        for (int round = 0; round < 300; ++round) {
            Listing l;
            l.lines = whole;
            const int changes = 1 + int(random.bounded(4));
            for (int k = 0; k < changes && !l.lines.isEmpty(); ++k) {
                const int at = int(random.bounded(int(l.lines.size())));
                QString& line = l.lines[at];
                switch (random.bounded(6)) {
                case 0:
                    if (!line.isEmpty())
                        line[int(random.bounded(int(line.size())))] = QChar(char16_t(random.bounded(0x3100)));
                    break;
                case 1:
                    l.lines.removeAt(at);
                    break;
                case 2:
                    l.lines.insert(at, line);
                    break;
                case 3:
                    l.lines.insert(at, oddLines.at(int(random.bounded(int(oddLines.size())))));
                    break;
                case 4: {
                    QStringList t = line.split(QLatin1Char(' '));
                    t[int(random.bounded(int(t.size())))] = oddTokens.at(int(random.bounded(int(oddTokens.size()))));
                    line = t.join(QLatin1Char(' '));
                    break;
                }
                default:
                    line.truncate(int(random.bounded(int(line.size()) + 1)));
                    break;
                }
            }
            QFile f(c.path());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(GvTextCodec::toGbk(l.lines.join(QLatin1Char('\n'))));
            f.close();
            c.messages.clear();
            GvCrispResultReader r(c.db.get(), c.stress.get(), &c.m.mats, &c.steps, nullptr,
                                  [&c](const QString& t) { c.messages << t; });
            const int got = r.readP3O(c.path(), false);
            QVERIFY2(got == -2 || (got >= 0 && got <= 3), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(got)));
            QVERIFY(c.stress->count() <= 3);
            complete += got == 3;
        }
        QVERIFY2(complete > 0, "no listing came through whole");
    }
};

GV_TEST_CLASS(TstCrispResultReader)
#include "tst_crispresultreader.moc"
