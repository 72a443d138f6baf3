// The network flow solver against closed forms and conservation: uniform
// flow at Manning's normal depth, a junction split by conveyance, a
// backwater curve integrated independently, a flood wave's volume, the
// structure laws, and the runs that must stop.
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "gvwnsolver.h"
#include "gvwnsolvethread.h"
#include "gvwnstates.h"
#include "wnfixtures.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace wnfix;

namespace {

constexpr double n = 0.025;

struct Run {
    int rc = -1;
    QStringList messages;
    GvWNSolver::VolumeBalance balance;
};

Run solve(GvWNStates& states)
{
    Run run;
    GvWNSolver solver(&states);
    QObject::connect(&solver, &GvWNSolver::sig_msg, [&](const QString& m) { run.messages.append(m); });
    run.rc = solver.solv0();
    run.balance = solver.balance;
    return run;
}

// Level of a node in the last stored state.
double level(const GvWNStates& s, int node)
{
    return s.statesH.last().at(node);
}

// One sloping channel 10 wide, bottom 0 at the top end and -S0 L at the
// bottom end, divided every dl.
void slopingChannel(GvWNDb& db, double L, double S0, double dl, double width = 10, double rough = n)
{
    db.sections.addSection(rectangle("S0", 0, width, rough));
    db.sections.addSection(rectangle("S1", -S0 * L, width, rough));
    db.reaches.append(reach("A", QPointF(0, 0), QPointF(L, 0), 0, 1));
    divide(db, dl);
}

// A channel with one flow structure at its middle.
void channelWithStructure(GvWNDb& db, int type, double parameter)
{
    db.sections.addSection(rectangle("S0", 0, 10, n));
    db.sections.addSection(rectangle("S1", -1, 10, n));
    GvStreamLine r = reach("A", QPointF(0, 0), QPointF(2000, 0), 0, 1);
    r.structPos = {1000};
    r.structIds = {0};
    db.reaches.append(r);
    if (type == GvWNGatesTreeModel::SluiceGate)
        db.gates.AddNewGate();
    else if (type == GvWNGatesTreeModel::Drop)
        db.gates.AddNewWaterfall();
    else
        db.gates.AddNewStation();
    db.gates.childItem(0, 0)->childItem(0, 1)->setValue(parameter);
    divide(db, 100);
}

// The element of a reach whose chainages hold `pos`.
int elementAt(const GvStreamLine& r, double pos)
{
    for (qsizetype k = 0; k + 1 < r.nodePos.size(); ++k) {
        if (r.nodePos.at(k) <= pos && pos < r.nodePos.at(k + 1))
            return int(k);
    }
    return -1;
}

} // namespace

class TstWNSolver : public QObject
{
    Q_OBJECT
private slots:
    void uniformFlowAtNormalDepth_data();
    void uniformFlowAtNormalDepth();
    void junctionSplitsByConveyance();
    void backwaterAgainstIntegration();
    void steadyStartConverges_data();
    void steadyStartConverges();
    void splitIntoTwoLongReaches();
    void steadyFlowStaysSteady_data();
    void steadyFlowStaysSteady();
    void balanceCountsTheFloor_data();
    void balanceCountsTheFloor();
    void balanceLineShares_data();
    void balanceLineShares();
    void poolBalanceAndTop_data();
    void poolBalanceAndTop();
    void supercriticalReachStops();
    void floodWaveKeepsItsVolume_data();
    void floodWaveKeepsItsVolume();
    void dropAndPumpHoldTheirLift_data();
    void dropAndPumpHoldTheirLift();
    void dropAndPumpInAFlood_data();
    void dropAndPumpInAFlood();
    void gatePassesItsLawsDischarge();
    void structureAtReachEndRefused();
    void elementTerms();
    void boundaryLevels();
    void runWithoutSteadyStart();
    void failedSolveStops();
    void runThatCannotConverge_data();
    void runThatCannotConverge();
    void threadRunsAndCancels();
};

void TstWNSolver::uniformFlowAtNormalDepth_data()
{
    QTest::addColumn<double>("Q");
    QTest::addColumn<double>("S0");
    QTest::newRow("Q 30, slope 1e-3") << 30.0 << 1e-3;
    QTest::newRow("Q 12, slope 3e-4") << 12.0 << 3e-4;
}

void TstWNSolver::uniformFlowAtNormalDepth()
{
    // Inflow Q at the top, the level at normal depth at the bottom: the
    // depth stays normal all along and the discharge unchanged.
    QFETCH(double, Q);
    QFETCH(double, S0);
    const double L = 2000;
    GvWNDb db;
    slopingChannel(db, L, S0, 100);
    const GvStreamLine& r = db.reaches.at(0);
    const double hn = normalDepth(Q, 10, n, S0);
    db.bcQ.AddQt(r.nodeIds.first(), Q);
    db.bcH.AddHt(r.nodeIds.last(), -S0 * L + hn);
    GvWNStates states;
    states.setDb(&db);
    const Run run = solve(states);
    QCOMPARE(run.rc, int(GvWNSolver::Done));
    QCOMPARE(states.count(), 1);
    for (qsizetype i = 0; i < r.nodeIds.size(); ++i) {
        const double depth = level(states, r.nodeIds.at(i)) - r.nodeZ0.at(i);
        QVERIFY2(std::fabs(depth - hn) < 0.005, qPrintable(QString("node %1: %2 against %3").arg(i).arg(depth).arg(hn)));
    }
    for (double q : states.statesQ.last())
        QVERIFY2(std::fabs(q - Q) < 1e-3 * Q, qPrintable(QString::number(q)));
    // The area of a rectangle at normal depth.
    QVERIFY(std::fabs(states.statesA.last().first() - 10 * hn) < 0.01 * 10 * hn);
    QCOMPARE(run.messages.first(), QString("NE=%1, NNode=%2").arg(db.NE).arg(db.NNode));
    QVERIFY(run.messages.at(run.messages.size() - 3).startsWith("Step=0, Time1=0, Time2=0, nIter="));
    QVERIFY(run.messages.at(run.messages.size() - 2).startsWith("求解结束,平均迭代次数="));
    QCOMPARE(run.messages.last(), QString("-------"));
}

void TstWNSolver::junctionSplitsByConveyance()
{
    // A flat reach feeds two branches 10 and 5 wide, 1000 long, both ending
    // at level 5. The head loss is a few centimetres, so each branch
    // carries in proportion to its conveyance at depth 5:
    // K10 = 50 (50/20)^(2/3) / n, K5 = 25 (25/15)^(2/3) / n.
    GvWNDb db;
    db.sections.addSection(rectangle("W", 0, 10, n));
    db.sections.addSection(rectangle("N", 0, 5, n));
    db.reaches.append(reach("Main", QPointF(-500, 0), QPointF(0, 0), 0, 0));
    db.reaches.append(reach("Wide", QPointF(0, 0), QPointF(1000, 0), 0, 0));
    db.reaches.append(reach("Narrow", QPointF(0, 0), QPointF(0, 1000), 1, 1));
    divide(db, 100);
    const double Q = 20;
    db.bcQ.AddQt(db.reaches.at(0).nodeIds.first(), Q);
    db.bcH.AddHt(db.reaches.at(1).nodeIds.last(), 5.0);
    db.bcH.AddHt(db.reaches.at(2).nodeIds.last(), 5.0);
    QCOMPARE(db.reaches.at(1).nodeIds.first(), db.reaches.at(0).nodeIds.last());
    GvWNStates states;
    states.setDb(&db);
    QCOMPARE(solve(states).rc, int(GvWNSolver::Done));
    const QList<double>& q = states.statesQ.last();
    const double wide = q.at(db.reaches.at(1).elementIds.first());
    const double narrow = q.at(db.reaches.at(2).elementIds.first());
    QVERIFY2(std::fabs(wide + narrow - Q) < 1e-3 * Q, qPrintable(QString::number(wide + narrow)));
    const double ratio = conveyance(10, n, 5) / conveyance(5, n, 5);
    QVERIFY2(std::fabs(wide / narrow - ratio) < 0.01 * ratio,
             qPrintable(QString("%1 against %2").arg(wide / narrow).arg(ratio)));
    // The head loss of each branch: Q^2 L / K^2 at depth 5.
    const double junction = level(states, db.reaches.at(1).nodeIds.first());
    const double loss = wide * wide * 1000 / std::pow(conveyance(10, n, 5), 2);
    QVERIFY2(std::fabs(junction - 5 - loss) < 0.05 * loss, qPrintable(QString("%1 %2").arg(junction - 5).arg(loss)));
}

void TstWNSolver::backwaterAgainstIntegration()
{
    // A mild channel held at depth 4 at its end, above normal depth: the
    // levels follow dH/dx = -Q^2 / K(h)^2, integrated here by fourth-order
    // Runge-Kutta from the end upstream.
    const double L = 5000, S0 = 5e-4, Q = 30;
    GvWNDb db;
    slopingChannel(db, L, S0, 50);
    const GvStreamLine& r = db.reaches.at(0);
    const double zEnd = -S0 * L;
    db.bcQ.AddQt(r.nodeIds.first(), Q);
    db.bcH.AddHt(r.nodeIds.last(), zEnd + 4);
    GvWNStates states;
    states.setDb(&db);
    QCOMPARE(solve(states).rc, int(GvWNSolver::Done));

    const QMap<int, double> expected = rectangleProfile(Q, 10, n, 0, S0, L, zEnd + 4);
    const double hn = normalDepth(Q, 10, n, S0);
    QVERIFY(expected.value(0) > hn + 0.1);   // still a backwater at the top end
    for (qsizetype i = 0; i < r.nodeIds.size(); i += 10) {
        const double x = r.nodePos.at(i), want = levelAt(expected, x);
        const double got = level(states, r.nodeIds.at(i));
        QVERIFY2(std::fabs(got - want) < 0.005, qPrintable(QString("x %1: %2 against %3").arg(x).arg(got).arg(want)));
    }
}

void TstWNSolver::steadyStartConverges_data()
{
    // Channels 10 wide with n 0.03 that the steady start once failed on,
    // each against the friction profile integrated from its end (the
    // normal depth where the end is held at it).
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("S0");
    QTest::addColumn<double>("dl");
    QTest::addColumn<double>("Q");
    QTest::addColumn<double>("tailDepth");   // 0: normal depth
    QTest::addColumn<double>("tolerance");   // m
    QTest::newRow("low flow 1 m3/s, end at normal depth") << 10000.0 << 1e-3 << 100.0 << 1.0 << 0.0 << 1e-3;
    QTest::newRow("low flow 1.5 m3/s, end 3.08 deep") << 10000.0 << 1e-3 << 100.0 << 1.5 << 3.08 << 0.01;
    QTest::newRow("low flow 2 m3/s, end at normal depth") << 10000.0 << 1e-3 << 100.0 << 2.0 << 0.0 << 1e-3;
    QTest::newRow("Froude 0.74 at normal depth") << 10000.0 << 6e-3 << 100.0 << 30.0 << 0.0 << 1e-3;
    QTest::newRow("Froude 0.86 at normal depth") << 10000.0 << 8e-3 << 100.0 << 60.0 << 0.0 << 1e-3;
    QTest::newRow("50 km of 25-m elements") << 50000.0 << 5e-4 << 25.0 << 10.0 << 0.0 << 1e-3;
    QTest::newRow("100 km of 100-m elements, end 4 deep") << 100000.0 << 5e-4 << 100.0 << 10.0 << 4.0 << 0.01;
}

void TstWNSolver::steadyStartConverges()
{
    QFETCH(double, L);
    QFETCH(double, S0);
    QFETCH(double, dl);
    QFETCH(double, Q);
    QFETCH(double, tailDepth);
    QFETCH(double, tolerance);
    const double rough = 0.03;
    GvWNDb db;
    slopingChannel(db, L, S0, dl, 10, rough);
    const GvStreamLine& r = db.reaches.at(0);
    const double hn = normalDepth(Q, 10, rough, S0);
    const double tail = -S0 * L + (tailDepth > 0 ? tailDepth : hn);
    db.bcQ.AddQt(r.nodeIds.first(), Q);
    db.bcH.AddHt(r.nodeIds.last(), tail);
    GvWNStates states;
    states.setDb(&db);
    const Run run = solve(states);
    QCOMPARE(run.rc, int(GvWNSolver::Done));
    QCOMPARE(states.count(), 1);

    const QMap<int, double> expected = rectangleProfile(Q, 10, rough, 0, S0, L, tail);
    for (qsizetype i = 0; i < r.nodeIds.size(); ++i) {
        const double x = r.nodePos.at(i), want = levelAt(expected, x);
        const double got = level(states, r.nodeIds.at(i));
        QVERIFY2(std::fabs(got - want) < tolerance,
                 qPrintable(QString("x %1: %2 against %3").arg(x).arg(got).arg(want)));
    }
    for (double q : states.statesQ.last())
        QVERIFY2(std::fabs(q - Q) < 1e-3 * Q, qPrintable(QString::number(q)));
}

void TstWNSolver::splitIntoTwoLongReaches()
{
    // A main channel 20 wide splits into two 20-km branches, 15 wide with
    // n 0.03 and 6 wide with n 0.025, ending at different levels. The
    // reference integrates each branch up from its end for a trial split
    // and halves the split until both give the junction the same level.
    const double rough = 0.03, narrowRough = 0.025, Q = 40;
    GvWNDb db;
    db.sections.addSection(rectangle("M0", 0, 20, rough, 20));
    db.sections.addSection(rectangle("M1", -2, 20, rough, 20));
    db.sections.addSection(rectangle("W0", -2, 15, rough, 20));
    db.sections.addSection(rectangle("W1", -12, 15, rough, 20));
    db.sections.addSection(rectangle("N0", -2, 6, narrowRough, 20));
    db.sections.addSection(rectangle("N1", -12, 6, narrowRough, 20));
    db.reaches.append(reach("Main", QPointF(-10000, 0), QPointF(0, 0), 0, 1));
    db.reaches.append(reach("Wide", QPointF(0, 0), QPointF(20000, 0), 2, 3));
    db.reaches.append(reach("Narrow", QPointF(0, 0), QPointF(0, 20000), 4, 5));
    divide(db, 100);
    const double wideEnd = -12 + 2.5, narrowEnd = -12 + 2.0;
    db.bcQ.AddQt(db.reaches.at(0).nodeIds.first(), Q);
    db.bcH.AddHt(db.reaches.at(1).nodeIds.last(), wideEnd);
    db.bcH.AddHt(db.reaches.at(2).nodeIds.last(), narrowEnd);
    GvWNStates states;
    states.setDb(&db);
    QCOMPARE(solve(states).rc, int(GvWNSolver::Done));

    const double S = 10.0 / 20000;
    const auto wide = [&](double q) { return rectangleProfile(q, 15, rough, -2, S, 20000, wideEnd); };
    const auto narrow = [&](double q) { return rectangleProfile(q, 6, narrowRough, -2, S, 20000, narrowEnd); };
    double lo = 0, hi = Q;
    for (int i = 0; i < 40; ++i) {
        const double qw = (lo + hi) / 2;
        (wide(qw).value(0) < narrow(Q - qw).value(0) ? lo : hi) = qw;
    }
    const double qWide = (lo + hi) / 2;
    const QMap<int, double> expected[3] = {
        rectangleProfile(Q, 20, rough, 0, 2.0 / 10000, 10000, wide(qWide).value(0)), wide(qWide),
        narrow(Q - qWide)};
    const QList<double>& q = states.statesQ.last();
    QVERIFY2(std::fabs(q.at(db.reaches.at(1).elementIds.first()) - qWide) < 0.01 * Q,
             qPrintable(QString("%1 against %2").arg(q.at(db.reaches.at(1).elementIds.first())).arg(qWide)));
    for (int k = 0; k < 3; ++k) {
        const GvStreamLine& r = db.reaches.at(k);
        for (qsizetype i = 0; i < r.nodeIds.size(); ++i) {
            const double x = r.nodePos.at(i), want = levelAt(expected[k], x);
            const double got = level(states, r.nodeIds.at(i));
            QVERIFY2(std::fabs(got - want) < 0.01,
                     qPrintable(QString("%1 x %2: %3 against %4").arg(r.name).arg(x).arg(got).arg(want)));
        }
    }
}

void TstWNSolver::steadyFlowStaysSteady_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("rowHours");
    QTest::addColumn<int>("subSteps");   // per row
    QTest::newRow("48 h in 1-h sub-steps, the new row's default") << 4 << 12.0 << 12;
    QTest::newRow("48 h in 3-h sub-steps") << 4 << 12.0 << 4;
    QTest::newRow("48 h in 12-h steps") << 4 << 12.0 << 1;
    QTest::newRow("1 h in 10-s sub-steps") << 1 << 1.0 << 360;
}

void TstWNSolver::steadyFlowStaysSteady()
{
    // 10 m3/s through 10 km of channel 10 wide, n 0.03, its bed falling
    // 10 m, held 3.08 above its end's bed: the steady start is the backwater
    // curve, and marched in time, in long steps or short, it stays there.
    QFETCH(int, rows);
    QFETCH(double, rowHours);
    QFETCH(int, subSteps);
    const double L = 10000, S0 = 1e-3, Q = 10, rough = 0.03;
    GvWNDb db;
    slopingChannel(db, L, S0, 100, 10, rough);
    const GvStreamLine& r = db.reaches.at(0);
    db.bcQ.AddQt(r.nodeIds.first(), Q);
    db.bcH.AddHt(r.nodeIds.last(), -10 + 3.08);
    for (int i = 1; i <= rows; ++i) {
        db.jobs.AddRow();
        db.jobs.childItem(i, GvWNJobModel::EndTime)->setValue(i * rowHours);
        db.jobs.childItem(i, GvWNJobModel::SubSteps)->setValue(subSteps);
    }
    GvWNStates states;
    states.setDb(&db);
    const Run run = solve(states);
    QCOMPARE(run.rc, int(GvWNSolver::Done));
    QCOMPARE(states.count(), 1 + rows * subSteps);
    QCOMPARE(states.times.last(), rows * rowHours);

    const QMap<int, double> expected = rectangleProfile(Q, 10, rough, 0, S0, L, -10 + 3.08);
    for (qsizetype i = 0; i < r.nodeIds.size(); ++i) {
        const double want = levelAt(expected, r.nodePos.at(i));
        QVERIFY(std::fabs(states.statesH.first().at(r.nodeIds.at(i)) - want) < 0.01);
    }
    for (int s = 1; s < states.count(); ++s) {
        for (qsizetype i = 0; i < r.nodeIds.size(); ++i) {
            const double drift = states.statesH.at(s).at(r.nodeIds.at(i)) - states.statesH.first().at(r.nodeIds.at(i));
            QVERIFY2(std::fabs(drift) < 1e-4, qPrintable(QString("%1 h, node %2: %3").arg(states.times.at(s)).arg(i).arg(drift)));
        }
        for (double q : states.statesQ.at(s))
            QVERIFY2(std::fabs(q - Q) < 1e-3, qPrintable(QString::number(q)));
    }
}

void TstWNSolver::balanceCountsTheFloor_data()
{
    // The curve of the inflow (h, m3/s) and the end's depth.
    QTest::addColumn<QList<QPointF>>("inflow");
    QTest::addColumn<double>("tailDepth");
    QTest::newRow("drain-down: the inflow cut to nothing")
        << QList<QPointF>{{0, 20}, {1, 0}, {1000, 0}} << 1.0;
    QTest::newRow("flood into a dry channel") << QList<QPointF>{{0, 0}, {6, 50}, {18, 0}, {1000, 0}} << 0.0;
}

void TstWNSolver::balanceCountsTheFloor()
{
    // 10 km of channel 10 wide, n 0.03, bed falling 10 m, hourly for 48 h.
    // Depths that fall below 0.1 m are raised to it after every step: the
    // run's balance names the water that puts in, and what came in, went
    // out and stayed, each measured here from the curve and the stored
    // states, leaves nothing unexplained.
    QFETCH(QList<QPointF>, inflow);
    QFETCH(double, tailDepth);
    const double L = 10000, S0 = 1e-3, b = 10;
    GvWNDb db;
    slopingChannel(db, L, S0, 100, b, 0.03);
    const GvStreamLine& r = db.reaches.at(0);
    db.bcQ.AddQt(r.nodeIds.first(), inflow);
    db.bcH.AddHt(r.nodeIds.last(), -10 + tailDepth);
    for (int i = 0; i < 4; ++i)
        db.jobs.AddRow();
    GvWNStates states;
    states.setDb(&db);
    const Run run = solve(states);
    QCOMPARE(run.rc, int(GvWNSolver::Done));
    QCOMPARE(states.count(), 49);

    const auto volume = [&](int s) {
        double v = 0;
        for (qsizetype k = 0; k + 1 < r.nodeIds.size(); ++k) {
            const double h1 = states.statesH.at(s).at(r.nodeIds.at(k)) - r.nodeZ0.at(k);
            const double h2 = states.statesH.at(s).at(r.nodeIds.at(k + 1)) - r.nodeZ0.at(k + 1);
            v += (r.nodePos.at(k + 1) - r.nodePos.at(k)) * b * (h1 + h2) / 2;
        }
        return v;
    };
    double in = 0, out = 0;
    for (int s = 1; s < states.count(); ++s) {
        const double dt = (states.times.at(s) - states.times.at(s - 1)) * 3600;
        in += seriesAt(inflow, states.times.at(s)) * dt;
        out += states.statesQ.at(s).last() * dt;
    }
    const double stored = volume(states.count() - 1) - volume(0);
    const double scale = std::max(in, std::fabs(stored));

    const GvWNSolver::VolumeBalance& got = run.balance;
    QCOMPARE(got.steps, 48);
    QVERIFY2(std::fabs(got.inflow - in) < 1e-6 * scale, qPrintable(QString("%1 against %2").arg(got.inflow).arg(in)));
    QVERIFY2(std::fabs(got.storage - stored) < 2e-3 * scale,
             qPrintable(QString("%1 against %2").arg(got.storage).arg(stored)));
    // The end's node also releases what it stores: a few tenths of a
    // percent beside the last element's discharge.
    QVERIFY2(std::fabs(got.outflow - out) < 5e-3 * scale, qPrintable(QString("%1 against %2").arg(got.outflow).arg(out)));
    // The floor matters here, and the four explain the water.
    QVERIFY2(got.added > 0.01 * scale, qPrintable(QString::number(got.added)));
    QVERIFY2(std::fabs(got.imbalance()) < 1e-3 * scale, qPrintable(QString::number(got.imbalance())));
    QVERIFY2(std::fabs(in - out + got.added - stored) < 5e-3 * scale,
             qPrintable(QString::number(in - out + got.added - stored)));

    // Said at the end of the run and kept with the results: as volumes and
    // as shares of the inflow, or of the storage given up without inflow.
    const QString line = run.messages.at(run.messages.size() - 3);
    const double base = in > 0 ? in : -got.storage;
    const QString added = QString("最小水深补水%1m3(%2%)").arg(got.added, 0, 'f', 0).arg(100 * got.added / base, 0, 'f', 2);
    QVERIFY2(line.startsWith("水量平衡(0-48小时):入流") && line.contains(added), qPrintable(line + " / " + added));
    QCOMPARE(line.endsWith("百分数以河道减少的蓄量为基准"), !(in > 0));
    QCOMPARE(states.report, QStringList{line});
}

void TstWNSolver::balanceLineShares_data()
{
    // Volumes (m3) and the line by hand: shares of the inflow; without
    // inflow, of the storage given up; without either, of the outflow.
    QTest::addColumn<double>("inflow");
    QTest::addColumn<double>("outflow");
    QTest::addColumn<double>("storage");
    QTest::addColumn<double>("added");
    QTest::addColumn<QString>("parts");
    QTest::newRow("inflow") << 1000.0 << 900.0 << 90.0 << 5.0
                            << "入流1000m3(100.00%),出流900m3(90.00%),蓄量变化90m3(9.00%),"
                               "最小水深补水5m3(0.50%),不平衡15m3(1.50%)";
    QTest::newRow("drain-down") << 0.0 << 800.0 << -790.0 << 2.0
                                << "入流0m3(0.00%),出流800m3(101.27%),蓄量变化-790m3(-100.00%),"
                                   "最小水深补水2m3(0.25%),不平衡-8m3(-1.01%),百分数以河道减少的蓄量为基准";
    QTest::newRow("a pool filled through its fixed level")
        << 0.0 << -500.0 << 495.0 << 0.0
        << "入流0m3(0.00%),出流-500m3(-100.00%),蓄量变化495m3(99.00%),"
           "最小水深补水0m3(0.00%),不平衡5m3(1.00%),百分数以出流为基准";
    QTest::newRow("a withdrawal, the pool refilled from its fixed level")
        << -2000.0 << -2100.0 << 96.0 << 0.0
        << "入流-2000m3(-95.24%),出流-2100m3(-100.00%),蓄量变化96m3(4.57%),"
           "最小水深补水0m3(0.00%),不平衡4m3(0.19%),百分数以出流为基准";
    QTest::newRow("an imbalance of -0.2 m3 is written 0")
        << 1e6 << 999999.8 << 0.4 << 0.0
        << "入流1000000m3(100.00%),出流1000000m3(100.00%),蓄量变化0m3(0.00%),"
           "最小水深补水0m3(0.00%),不平衡0m3(0.00%)";
    QTest::newRow("still pool: nothing to share") << 0.0 << 0.0 << 0.0 << 0.0
                                                  << "入流0m3,出流0m3,蓄量变化0m3,最小水深补水0m3,不平衡0m3";
}

void TstWNSolver::balanceLineShares()
{
    QFETCH(double, inflow);
    QFETCH(double, outflow);
    QFETCH(double, storage);
    QFETCH(double, added);
    QFETCH(QString, parts);
    GvWNSolver::VolumeBalance b;
    b.inflow = inflow;
    b.outflow = outflow;
    b.storage = storage;
    b.added = added;
    b.from = 0;
    b.to = 24;
    QCOMPARE(b.line(), "水量平衡(0-24小时):" + parts);
}

void TstWNSolver::poolBalanceAndTop_data()
{
    // The level held at the top end (h, m) and what is drawn at the far
    // end (h, m3/s, negative), over 24 h; whether the water rises over the
    // sections' top, 10 m above their beds.
    QTest::addColumn<QList<QPointF>>("level");
    QTest::addColumn<QList<QPointF>>("drawn");
    QTest::addColumn<bool>("overtops");
    QTest::newRow("a pool filled through its fixed level, over the top")
        << QList<QPointF>{{0, 5}, {1, 5}, {6, 11}, {1000, 11}} << QList<QPointF>() << true;
    QTest::newRow("a withdrawal of 20 m3/s stops, the pool refills")
        << QList<QPointF>{{0, 6}, {1000, 6}} << QList<QPointF>{{0, -20}, {3, -20}, {4, 0}, {1000, 0}} << false;
    // Drawn down below the far section's top by the withdrawal, the pool
    // rises over it once it stops.
    QTest::newRow("a withdrawal of 50 m3/s stops, the pool rises over the top")
        << QList<QPointF>{{0, 9.3}, {1000, 9.3}} << QList<QPointF>{{0, -50}, {3, -50}, {4, 0}, {1000, 0}} << true;
}

void TstWNSolver::poolBalanceAndTop()
{
    // 10 km of rectangular channel 10 wide and 10 deep, n 0.03, bed
    // falling 1 m, hourly for 24 h. Above their top the sections go on
    // with vertical walls, so the channel holds b h whatever the depth:
    // the water that came in, left and stayed, each measured here from the
    // curves and the stored states, closes the run's balance. Each section
    // whose top the water passes is named once, where and when it is first
    // passed near it.
    QFETCH(QList<QPointF>, level);
    QFETCH(QList<QPointF>, drawn);
    QFETCH(bool, overtops);
    const double L = 10000, b = 10;
    GvWNDb db;
    slopingChannel(db, L, 1e-4, 200, b, 0.03);
    db.reaches[0].name = QString("Pool");
    const GvStreamLine& r = db.reaches.at(0);
    db.bcH.AddHt(r.nodeIds.first(), level);
    if (!drawn.isEmpty())
        db.bcQ.AddQt(r.nodeIds.last(), drawn);
    for (int i = 0; i < 2; ++i)
        db.jobs.AddRow();
    GvWNStates states;
    states.setDb(&db);
    const Run run = solve(states);
    QCOMPARE(run.rc, int(GvWNSolver::Done));
    QCOMPARE(states.count(), 25);

    const auto depth = [&](int s, qsizetype k) { return states.statesH.at(s).at(r.nodeIds.at(k)) - r.nodeZ0.at(k); };
    const auto volume = [&](int s) {
        double v = 0;
        for (qsizetype k = 0; k + 1 < r.nodeIds.size(); ++k)
            v += (r.nodePos.at(k + 1) - r.nodePos.at(k)) * b * (depth(s, k) + depth(s, k + 1)) / 2;
        return v;
    };
    // In: what the far end's condition drew; out: what left by the first
    // element into the held level, the end-of-step flows. The held node
    // also stores over half an element as its level moves, up to 1 % of
    // the water here: what left the channel is what came in less what
    // stayed.
    double in = 0, out = 0;
    for (int s = 1; s < states.count(); ++s) {
        const double dt = (states.times.at(s) - states.times.at(s - 1)) * 3600;
        if (!drawn.isEmpty())
            in += seriesAt(drawn, states.times.at(s)) * dt;
        out -= states.statesQ.at(s).first() * dt;
    }
    const double stored = volume(states.count() - 1) - volume(0);
    const double scale = std::max({std::fabs(in), std::fabs(out), std::fabs(stored)});
    QVERIFY(scale > 1e5);
    const GvWNSolver::VolumeBalance& got = run.balance;
    QVERIFY2(std::fabs(got.inflow - in) < 1e-6 * scale, qPrintable(QString("%1 against %2").arg(got.inflow).arg(in)));
    QVERIFY2(std::fabs(got.storage - stored) < 2e-3 * scale,
             qPrintable(QString("%1 against %2").arg(got.storage).arg(stored)));
    QVERIFY2(std::fabs(got.outflow - (in - stored)) < 2e-3 * scale,
             qPrintable(QString("%1 against %2").arg(got.outflow).arg(in - stored)));
    QVERIFY2(std::fabs(got.outflow - out) < 2e-2 * scale, qPrintable(QString("%1 against %2").arg(got.outflow).arg(out)));
    QVERIFY2(std::fabs(got.imbalance()) < 1e-3 * scale, qPrintable(QString::number(got.imbalance())));
    // Water came in through the held level: the shares are of the outflow.
    const QString line = states.report.last();
    QVERIFY2(line.contains("%),不平衡") && line.endsWith("%),百分数以出流为基准"), qPrintable(line));

    // The first stored time any node stands over 10 m deep; the nodes
    // over it then nearest to either section, at 0 and at 10 km.
    QStringList said;
    for (const QString& m : run.messages)
        if (m.contains("高于断面"))
            said.append(m);
    int first = -1;
    for (int s = 0; s < states.count() && first < 0; ++s)
        for (qsizetype k = 0; k < r.nodeIds.size() && first < 0; ++k)
            if (depth(s, k) > 10)
                first = s;
    QCOMPARE(first >= 0, overtops);
    if (!overtops) {
        QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));
        return;
    }
    qsizetype upper = -1, lower = -1;
    for (qsizetype k = 0; k < r.nodeIds.size(); ++k) {
        if (depth(first, k) > 10) {
            lower = k;
            if (upper < 0)
                upper = k;
        }
    }
    QVERIFY(upper < lower);
    const auto named = [&](qsizetype k, const char* section) {
        return QString("河道Pool在%1m处水位%2m高于断面%3的顶部%4m(%5小时)")
            .arg(r.nodePos.at(k), 0, 'f', 0)
            .arg(states.statesH.at(first).at(r.nodeIds.at(k)), 0, 'f', 2)
            .arg(section)
            .arg(r.nodeZ0.at(k) + 10, 0, 'f', 2)
            .arg(states.times.at(first));
    };
    QCOMPARE(said.size(), 2);
    QVERIFY2(said.at(0).startsWith(named(upper, "S0")), qPrintable(said.at(0) + " / " + named(upper, "S0")));
    QVERIFY2(said.at(1).startsWith(named(lower, "S1")), qPrintable(said.at(1) + " / " + named(lower, "S1")));
    QCOMPARE(states.report.mid(0, 2), said);
}

void TstWNSolver::supercriticalReachStops()
{
    // Bed slope 0.03: normal flow of 100 m3/s has Froude number 1.7, which
    // the scheme cannot carry. The run stops, naming the reach.
    GvWNDb db;
    slopingChannel(db, 5000, 0.03, 100, 10, 0.03);
    const GvStreamLine& r = db.reaches.at(0);
    db.bcQ.AddQt(r.nodeIds.first(), 100.0);
    db.bcH.AddHt(r.nodeIds.last(), -150 + normalDepth(100, 10, 0.03, 0.03));
    db.reaches[0].name = QString("Steep");
    GvWNStates states;
    states.setDb(&db);
    const Run run = solve(states);
    QCOMPARE(run.rc, int(GvWNSolver::Supercritical));
    QCOMPARE(states.count(), 0);
    const QString why = run.messages.at(run.messages.size() - 3);
    QVERIFY2(why.startsWith("河道Steep在") && why.contains("急流(Fr="), qPrintable(why));
}

void TstWNSolver::floodWaveKeepsItsVolume_data()
{
    QTest::addColumn<double>("datum");   // bed level at the top end
    QTest::addColumn<double>("side");    // bank slope 1 : side, 0 for walls
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("S0");
    QTest::addColumn<double>("rough");
    QTest::addColumn<double>("tailDepth");
    QTest::addColumn<double>("peak");    // m3/s at 4 h, over a base of 10
    QTest::newRow("rectangle") << 0.0 << 0.0 << 5000.0 << 5e-4 << n << 3.0 << 40.0;
    // A width that grows with the level, on a bed 100 m above the datum:
    // storage must be the width times the rise, not width times level.
    QTest::newRow("trapezoid at 100 m") << 100.0 << 2.0 << 5000.0 << 5e-4 << n << 3.0 << 40.0;
    // 10 km falling 10 m, n 0.03, held 3.08 above its end's bed: hourly
    // steps of this flood once stopped unconverged at 23 h.
    QTest::newRow("10 -> 100 -> 10 through 10 km") << 0.0 << 0.0 << 10000.0 << 1e-3 << 0.03 << 3.08 << 100.0;
}

void TstWNSolver::floodWaveKeepsItsVolume()
{
    // A flood of 10 -> peak -> 10 m3/s over 12 h into a channel held at
    // its end: what came in minus what went out is what the channel holds
    // more, and at 48 h the flow is the base flow again.
    QFETCH(double, datum);
    QFETCH(double, side);
    QFETCH(double, L);
    QFETCH(double, S0);
    QFETCH(double, rough);
    QFETCH(double, tailDepth);
    QFETCH(double, peak);
    GvWNDb db;
    db.sections.addSection(trapezoid("S0", datum, 10, side, rough));
    db.sections.addSection(trapezoid("S1", datum - S0 * L, 10, side, rough));
    db.reaches.append(reach("A", QPointF(0, 0), QPointF(L, 0), 0, 1));
    divide(db, 100);
    const GvStreamLine& r = db.reaches.at(0);
    const QList<QPointF> hydrograph{{0, 10}, {4, peak}, {12, 10}, {1000, 10}};
    db.bcQ.AddQt(r.nodeIds.first(), hydrograph);
    db.bcH.AddHt(r.nodeIds.last(), datum - S0 * L + tailDepth);
    for (int i = 0; i < 4; ++i)
        db.jobs.AddRow();   // to 12, 24, 36, 48 h in steps of 1 h
    GvWNStates states;
    states.setDb(&db);
    QCOMPARE(solve(states).rc, int(GvWNSolver::Done));
    QCOMPARE(states.count(), 1 + 48);

    // The area of the trapezoid at depth h: (10 + side h) h.
    const auto volume = [&](int s) {
        double v = 0;
        for (qsizetype k = 0; k + 1 < r.nodeIds.size(); ++k) {
            const double h1 = states.statesH.at(s).at(r.nodeIds.at(k)) - r.nodeZ0.at(k);
            const double h2 = states.statesH.at(s).at(r.nodeIds.at(k + 1)) - r.nodeZ0.at(k + 1);
            const double a1 = (10 + side * h1) * h1, a2 = (10 + side * h2) * h2;
            v += (r.nodePos.at(k + 1) - r.nodePos.at(k)) * (a1 + a2) / 2;
        }
        return v;
    };
    // At every stored time what came in less what went out is what the
    // channel holds more; each sub-step takes its end-of-step flows, as the
    // implicit scheme does: the hydrograph's in, the last element's out.
    QList<double> stored{0}, gained{0};
    double in = 0, out = 0, first = 0;
    const int last = r.elementIds.last();
    for (int s = 1; s < states.count(); ++s) {
        const double dt = (states.times.at(s) - states.times.at(s - 1)) * 3600;
        in += seriesAt(hydrograph, states.times.at(s)) * dt;
        out += states.statesQ.at(s).at(last) * dt;
        first += states.statesQ.at(s).at(r.elementIds.first()) * dt;
        stored.append(volume(s) - volume(0));
        gained.append(in - out);
    }
    const double largest = *std::max_element(stored.cbegin(), stored.cend());
    QVERIFY(largest > 1e4);
    for (int s = 1; s < states.count(); ++s) {
        QVERIFY2(std::fabs(stored.at(s) - gained.at(s)) < 2e-3 * largest,
                 qPrintable(QString("%1 h: stored %2, in - out %3").arg(states.times.at(s)).arg(stored.at(s)).arg(gained.at(s))));
    }
    const double flood = 0.5 * (peak - 10) * 12 * 3600;
    // The flood passed the first element: what it carried beyond the
    // base flow.
    QVERIFY2(std::fabs(first - 10 * 48 * 3600 - flood) < 0.02 * flood, qPrintable(QString::number(first)));
    for (double q : states.statesQ.last())
        QVERIFY2(std::fabs(q - 10) < 0.1, qPrintable(QString::number(q)));
    for (qsizetype i = 0; i < r.nodeIds.size(); ++i)
        QVERIFY(std::fabs(states.statesH.last().at(r.nodeIds.at(i)) - states.statesH.first().at(r.nodeIds.at(i))) < 0.01);
    // The peak got into the channel: the top level rose.
    double highest = -1e30;
    for (const QList<double>& h : states.statesH)
        highest = std::max(highest, h.at(r.nodeIds.first()));
    QVERIFY(highest > states.statesH.first().at(r.nodeIds.first()) + 0.3);
}

void TstWNSolver::dropAndPumpHoldTheirLift_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("lift");
    QTest::addColumn<double>("fall");   // expected H1 - H2 over the structure
    QTest::newRow("drop of 1 m") << int(GvWNGatesTreeModel::Drop) << 1.0 << 1.0;
    QTest::newRow("pump station lifting 1.5 m") << int(GvWNGatesTreeModel::PumpStation) << 1.5 << -1.5;
}

void TstWNSolver::dropAndPumpHoldTheirLift()
{
    QFETCH(int, type);
    QFETCH(double, lift);
    QFETCH(double, fall);
    GvWNDb db;
    channelWithStructure(db, type, lift);
    const GvStreamLine& r = db.reaches.at(0);
    db.bcQ.AddQt(r.nodeIds.first(), 20.0);
    db.bcH.AddHt(r.nodeIds.last(), 3.0);
    GvWNStates states;
    states.setDb(&db);
    QCOMPARE(solve(states).rc, int(GvWNSolver::Done));
    const int k = elementAt(r, 1000);
    QVERIFY(k > 0);
    const double got = level(states, r.nodeIds.at(k)) - level(states, r.nodeIds.at(k + 1));
    // The penalty leaves Q / ((|Q| + 100) 1000) on top of the law.
    QVERIFY2(std::fabs(got - fall) < 1e-3, qPrintable(QString::number(got, 'g', 10)));
    for (double q : states.statesQ.last())
        QVERIFY(std::fabs(q - 20) < 0.02);
    // The structure's element carries the area of the one before it.
    QCOMPARE(states.statesA.last().at(r.elementIds.at(k)), states.statesA.last().at(r.elementIds.at(k - 1)));
}

void TstWNSolver::dropAndPumpInAFlood_data()
{
    dropAndPumpHoldTheirLift_data();
}

void TstWNSolver::dropAndPumpInAFlood()
{
    // A flood of 20 -> 80 -> 20 m3/s over 12 h through the structure,
    // hourly for 24 h: the structure holds its lift at every time, passes
    // what the node before it does not store (it once took the discharge
    // of the element before it, and the node never balanced), and the
    // water that came in and did not go out is in the channel.
    QFETCH(int, type);
    QFETCH(double, lift);
    QFETCH(double, fall);
    GvWNDb db;
    channelWithStructure(db, type, lift);
    const GvStreamLine& r = db.reaches.at(0);
    const QList<QPointF> hydrograph{{0, 20}, {3, 80}, {12, 20}, {1000, 20}};
    db.bcQ.AddQt(r.nodeIds.first(), hydrograph);
    db.bcH.AddHt(r.nodeIds.last(), 1.0);
    for (int i = 0; i < 2; ++i)
        db.jobs.AddRow();
    GvWNStates states;
    states.setDb(&db);
    QCOMPARE(solve(states).rc, int(GvWNSolver::Done));
    QCOMPARE(states.count(), 25);
    const int k = elementAt(r, 1000);
    const auto volume = [&](int s) {
        double v = 0;
        for (qsizetype i = 0; i + 1 < r.nodeIds.size(); ++i) {
            if (int(i) == k)
                continue;   // the structure's metre
            const double h1 = states.statesH.at(s).at(r.nodeIds.at(i)) - r.nodeZ0.at(i);
            const double h2 = states.statesH.at(s).at(r.nodeIds.at(i + 1)) - r.nodeZ0.at(i + 1);
            v += (r.nodePos.at(i + 1) - r.nodePos.at(i)) * 10 * (h1 + h2) / 2;
        }
        return v;
    };
    double in = 0, out = 0, largest = 0;
    for (int s = 1; s < states.count(); ++s) {
        const double got = states.statesH.at(s).at(r.nodeIds.at(k)) - states.statesH.at(s).at(r.nodeIds.at(k + 1));
        QVERIFY2(std::fabs(got - fall) < 1e-3, qPrintable(QString("%1 h: %2").arg(states.times.at(s)).arg(got)));
        const double dt = (states.times.at(s) - states.times.at(s - 1)) * 3600;
        in += seriesAt(hydrograph, states.times.at(s)) * dt;
        out += states.statesQ.at(s).last() * dt;
        largest = std::max(largest, volume(s) - volume(0));
        QVERIFY2(std::fabs(volume(s) - volume(0) - (in - out)) < 0.01 * largest + 1,
                 qPrintable(QString("%1 h: stored %2, in - out %3").arg(states.times.at(s)).arg(volume(s) - volume(0)).arg(in - out)));
    }
    QVERIFY2(largest > 1e4, qPrintable(QString::number(largest)));
}

void TstWNSolver::gatePassesItsLawsDischarge()
{
    // A gate 10 wide across a channel carrying 20 m3/s: the levels on its
    // two sides give the gate law's discharge, in the element's direction.
    GvWNDb db;
    channelWithStructure(db, GvWNGatesTreeModel::SluiceGate, 10);
    const GvStreamLine& r = db.reaches.at(0);
    db.bcQ.AddQt(r.nodeIds.first(), 20.0);
    db.bcH.AddHt(r.nodeIds.last(), 1.0);
    GvWNStates states;
    states.setDb(&db);
    const Run run = solve(states);
    QCOMPARE(run.rc, int(GvWNSolver::Done));
    const int k = elementAt(r, 1000);
    const double H1 = level(states, r.nodeIds.at(k)), H2 = level(states, r.nodeIds.at(k + 1));
    QVERIFY(H1 > H2);
    const double zm = (r.nodeZ0.at(k) + r.nodeZ0.at(k + 1)) / 2;
    const double law = db.gates.H2Q(0, zm, H1, H2);
    QVERIFY2(std::fabs(law - 20) < 0.01 * 20, qPrintable(QString::number(law)));
    QVERIFY(std::fabs(states.statesQ.last().at(r.elementIds.at(k)) - law) < 1e-9);
    for (double q : states.statesQ.last())
        QVERIFY2(std::fabs(q - 20) < 0.2, qPrintable(QString::number(q)));
}

void TstWNSolver::structureAtReachEndRefused()
{
    GvWNDb db;
    channelWithStructure(db, GvWNGatesTreeModel::Drop, 1);
    db.reaches[0].structPos = {2000 - 0.2};
    divide(db, 100);
    db.bcQ.AddQt(0, 20.0);
    db.bcH.AddHt(db.reaches.at(0).nodeIds.last(), 3.0);
    QString message;
    QCOMPARE(GvWNDb::check(db, &message), 1);
    QVERIFY(message.contains("过流建筑物位于河道首末单元"));
    GvWNStates states;
    states.setDb(&db);
    const Run run = solve(states);
    QCOMPARE(run.rc, int(GvWNSolver::StructureAtEnd));
    QCOMPARE(states.count(), 0);
    QVERIFY(run.messages.last().contains("首末单元"));
}

void TstWNSolver::elementTerms()
{
    // k = 1 / sqrt(|Le J R|), R = Le / K^2 + max(cConv, 0): Le 100, J 1e-3,
    // K 500: Le/K^2 = 4e-4; cConv 1e-4 adds, a negative one does not.
    eleHydroParameter ep;
    ep.Le = 100;
    ep.J = 1e-3;
    ep.K = 500;
    ep.H1 = 10.1;
    ep.H2 = 10.0;
    ep.Hk = 0;
    double Ke[4];
    ep.cConv = 1e-4;
    GvWNSolver::MatrixK(ep, Ke);
    QVERIFY(std::fabs(Ke[0] - 1 / std::sqrt(100 * 1e-3 * 5e-4)) < 1e-9 * Ke[0]);
    QCOMPARE(Ke[1], -Ke[0]);
    QCOMPARE(Ke[3], Ke[0]);
    ep.cConv = -1e-4;
    GvWNSolver::MatrixK(ep, Ke);
    QVERIFY(std::fabs(Ke[0] - 1 / std::sqrt(100 * 1e-3 * 4e-4)) < 1e-9 * Ke[0]);
    // v = |K| / (g dt A Le sqrt(|H1 - H2| / Le)): dt 600, A 20, slope 1e-3.
    ep.A = 20;
    double Ve[4];
    GvWNSolver::MatrixVC(ep, 600, Ve);
    QVERIFY(std::fabs(Ve[0] - 500 / (9.8 * 600 * 20 * 100 * std::sqrt(1e-3))) < 1e-12);
    QCOMPARE(Ve[2], -Ve[0]);
    const double a[3] = {1, 2, 3}, b[3] = {1, 2.5, 2.9};
    QCOMPARE(GvWNSolver::HErr(3, a, b), 0.5);
    QCOMPARE(GvWNSolver::HErr(0, a, b), 0.0);
}

void TstWNSolver::boundaryLevels()
{
    // The fixed level comes back exact; one at the lowest bottom passes,
    // one below it is refused before anything is solved.
    GvWNDb db;
    slopingChannel(db, 1000, 1e-3, 100);
    const GvStreamLine& r = db.reaches.at(0);
    db.bcQ.AddQt(r.nodeIds.first(), 5.0);
    db.bcH.AddHt(r.nodeIds.last(), 1.2345678);
    GvWNStates states;
    states.setDb(&db);
    QCOMPARE(solve(states).rc, int(GvWNSolver::Done));
    QCOMPARE(level(states, r.nodeIds.last()), 1.2345678);

    db.bcH = GvWNBcHt();
    db.bcH.AddHt(r.nodeIds.last(), -1.0 - 1e-9);
    states.clear();
    const Run low = solve(states);
    QCOMPARE(low.rc, int(GvWNSolver::BoundaryRefused));
    QCOMPARE(low.messages.last(), QString("错误:边界水位低于最低河底高程！"));
    QCOMPARE(states.count(), 0);

    db.bcH = GvWNBcHt();
    states.clear();
    QCOMPARE(solve(states).rc, int(GvWNSolver::BoundaryRefused));

    db.jobs.removeRows(0, db.jobs.rowCount());
    const Run none = solve(states);
    QCOMPARE(none.rc, int(GvWNSolver::NoSteps));
    QCOMPARE(none.messages, (QStringList{QString("NE=%1, NNode=%2").arg(db.NE).arg(db.NNode), "没有求解步,"}));
}

void TstWNSolver::runWithoutSteadyStart()
{
    // The start is the first fixed level everywhere, raised to 0.1 above
    // the bed, stored at 0 h with no discharge; then the steps follow.
    GvWNDb db;
    slopingChannel(db, 1000, 1e-3, 100);
    const GvStreamLine& r = db.reaches.at(0);
    db.bcQ.AddQt(r.nodeIds.first(), 5.0);
    db.bcH.AddHt(r.nodeIds.last(), -0.5);
    db.jobs.AddRow();
    GvWNStates states;
    states.setDb(&db);
    GvWNSolver solver(&states);
    QCOMPARE(solver.solv(), int(GvWNSolver::Done));
    QCOMPARE(states.count(), 13);
    QCOMPARE(states.times.first(), 0.0);
    QCOMPARE(states.statesQ.first(), QList<double>(db.NE, 0.0));
    QCOMPARE(states.statesH.first().at(r.nodeIds.last()), -0.5);
    QVERIFY(std::fabs(states.statesH.first().at(r.nodeIds.first()) - 0.1) < 1e-12);
    QVERIFY(std::fabs(states.statesQ.last().last() - 5) < 0.05);
}

void TstWNSolver::failedSolveStops()
{
    // A reach joined to nothing that holds a level: its levels are not
    // determined, the factorisation fails and the run stops with nothing
    // stored.
    GvWNDb db;
    slopingChannel(db, 1000, 1e-3, 100);
    db.reaches.append(reach("Loose", QPointF(0, 500), QPointF(50, 500), 0, 0));
    divide(db, 100);
    db.bcH.AddHt(db.reaches.at(0).nodeIds.last(), 2.0);
    GvWNStates states;
    states.setDb(&db);
    const Run run = solve(states);
    QCOMPARE(run.rc, int(GvWNSolver::SolveFailed));
    QCOMPARE(states.count(), 0);
    QVERIFY(run.messages.contains("线性方程组求解失败(第2阶段),计算停止,"));
    QCOMPARE(run.messages.last(), QString("-------"));
}

void TstWNSolver::runThatCannotConverge_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("says");
    QTest::newRow("limit 19 of 20: never balanced")
        << "19" << int(GvWNSolver::NotConverged) << "未收敛";
    QTest::newRow("limit 1 of 20: the levels run away")
        << "1" << int(GvWNSolver::Diverged) << "计算过程发散";
}

void TstWNSolver::runThatCannotConverge()
{
    // A gate limited below the 20 m3/s that come: no level satisfies the
    // balance. The run says so, in its result and its last lines, and
    // stores nothing.
    QFETCH(QString, limit);
    QFETCH(int, result);
    QFETCH(QString, says);
    GvWNDb db;
    channelWithStructure(db, GvWNGatesTreeModel::SluiceGate, 10);
    GvTreeItem* parameters = db.gates.childItem(0, 0);
    parameters->childItem(4, 1)->setValue(db.gates.rules.at(GvWNGatesTreeModel::LimitedDischarge));
    parameters->childItem(4, 2)->setValue(limit);
    const GvStreamLine& r = db.reaches.at(0);
    db.bcQ.AddQt(r.nodeIds.first(), 20.0);
    db.bcH.AddHt(r.nodeIds.last(), 1.0);
    GvWNStates states;
    states.setDb(&db);
    const Run run = solve(states);
    QCOMPARE(run.rc, result);
    QCOMPARE(states.count(), 0);
    const QString report = run.messages.at(run.messages.size() - 3);
    QVERIFY2(report.contains(says), qPrintable(report));
    if (result == GvWNSolver::NotConverged) {
        const QString step = run.messages.at(run.messages.size() - 4);
        QVERIFY2(step.startsWith("Step=0,") && step.contains("nIter=300") && step.contains("未收敛"), qPrintable(step));
    }
}

void TstWNSolver::threadRunsAndCancels()
{
    GvWNDb db;
    slopingChannel(db, 2000, 1e-3, 100);
    const GvStreamLine& r = db.reaches.at(0);
    db.bcQ.AddQt(r.nodeIds.first(), QList<QPointF>{{0, 10}, {6, 20}, {12, 10}});
    db.bcH.AddHt(r.nodeIds.last(), 0.0);
    db.jobs.AddRow();

    GvWNSolveThread thread(&db);
    QSignalSpy progress(&thread, &GvWNSolveThread::progress);
    QSignalSpy lines(&thread, &GvWNSolveThread::message);
    thread.start();
    QVERIFY(thread.wait(60000));
    QCoreApplication::processEvents();
    QCOMPARE(thread.result(), int(GvWNSolver::Done));
    QCOMPARE(thread.results().count(), 13);
    QCOMPARE(progress.count(), 13);
    QCOMPARE(progress.last().at(0).toInt(), 13);
    QCOMPARE(progress.last().at(1).toInt(), 13);
    QCOMPARE(lines.last().at(0).toString(), QString("-------"));

    GvWNSolveThread cancelled(&db);
    QSignalSpy cancelLines(&cancelled, &GvWNSolveThread::message);
    cancelled.cancel();
    cancelled.start();
    QVERIFY(cancelled.wait(60000));
    QCoreApplication::processEvents();
    QCOMPARE(cancelled.result(), int(GvWNSolver::Cancelled));
    QCOMPARE(cancelled.results().count(), 0);
    bool said = false;
    for (const QList<QVariant>& l : cancelLines)
        said = said || l.at(0).toString() == "计算已取消,";
    QVERIFY(said);
}

GV_TEST_CLASS(TstWNSolver)
#include "tst_wnsolver.moc"
