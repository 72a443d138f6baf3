// The seepage interface and its worker thread: what the constructor and the
// boundary calls leave, runs that wait or not, the codes they return,
// refusals, a second start, cancelling, destruction during a run, and inputs
// changed while the worker runs.
#include "gvseepinterface.h"
#include "gvtestregistry.h"
#include "seeprun.h"
#include "seepsolver.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using seeptest::line;
using seeptest::Materials;
using SeepModel = seeptest::Model;

namespace {

constexpr double k = 1e-5;

// A 10 x 4 block between heads 20 and 15 on nx x ny elements: H = 20 - x/2.
struct Confined : seeptest::Block {
    explicit Confined(int nx = 10, int ny = 4) : Block(QStringLiteral("砂"), k, k, 0.1, 10, 4, nx, ny) {}
    std::unique_ptr<GvSeepInterface> face(bool unsteady = false)
    {
        auto i = std::make_unique<GvSeepInterface>(&model.db, &model.states, &m.mats, unsteady);
        i->AddBoundH(line(0, 0, 0, 4), 20, QStringLiteral("上游"));
        i->AddBoundH(line(10, 0, 10, 4), 15, QStringLiteral("下游"));
        return i;
    }
};

// A dam 10 m long and 11 m high on nx x ny elements, long enough to be
// stopped on the way; or the long thin dam, whose free surface does not
// settle in 40 iterations.
struct Dam {
    Materials m;
    SeepModel model;
    bool thin = false;
    Dam(int nx, int ny, bool longThin = false) : thin(longThin)
    {
        m.add(QStringLiteral("土"), k, k, 0.1);
        if (thin)
            seeptest::longThinDam::mesh(model.db);
        else
            seeptest::addRect(model.db, 10, 11, nx, ny);
        model.finish(m);
    }
    std::unique_ptr<GvSeepInterface> face()
    {
        namespace thinDam = seeptest::longThinDam;
        auto i = std::make_unique<GvSeepInterface>(&model.db, &model.states, &m.mats, false);
        if (thin) {
            i->AddBoundH(line(0, 0, 0, thinDam::H1), thinDam::H1, QString());
            i->AddBoundH(line(thinDam::L, 0, thinDam::L, thinDam::H2), thinDam::H2, QString());
            i->AddBoundP(line(thinDam::L, thinDam::H2, thinDam::L, thinDam::H1));
            return i;
        }
        i->AddBoundH(line(0, 0, 0, 11), 10, QString());
        i->AddBoundH(line(10, 0, 10, 2), 2, QString());
        i->AddBoundP(line(10, 2, 10, 11));
        return i;
    }
};

bool waitFinished(QSignalSpy& spy)
{
    return spy.count() > 0 || spy.wait(60000);
}

} // namespace

class TstSeepInterface : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { seeptest::quiet(true); }
    void cleanupTestCase() { seeptest::quiet(); }
    void constructionClearsStates();
    void boundaryRecords();
    void solvRunsSteadyAndReturnsItsCode();
    void solvReturnsFailure_data();
    void solvReturnsFailure();
    void unsettledCodeReachesCaller();
    void unsteadyStart();
    void secondStartRefused();
    void cancelClearsStates();
    void destroyedWhileRunning();
    void inputsChangedDuringRun();
};

void TstSeepInterface::constructionClearsStates()
{
    Confined c;
    c.model.states.addState(QStringLiteral("旧"), 0, 5);
    GvSeepInterface iface(&c.model.db, &c.model.states, &c.m.mats, true);
    QCOMPARE(c.model.states.count(), 0);
    QVERIFY(iface.isUnsteady());
    QVERIFY(!iface.isRunning());
    QCOMPARE(iface.endTime(), 120.0);
    QCOMPARE(iface.stepCount(), 12);
    QCOMPARE(iface.meshStep(), c.model.db.getMaxloadid());
}

void TstSeepInterface::boundaryRecords()
{
    Confined c;
    GvSeepInterface iface(&c.model.db, &c.model.states, &c.m.mats, false);
    const QList<QPointF> p = line(0, 0, 0, 4);
    iface.AddBoundH(p, 7, QStringLiteral("H"));
    iface.AddBoundHH(p, {"a", "b", "c"}, {1, 2, 3});
    iface.AddBoundP(line(10, 0, 10, 4));
    iface.AddBoundHt(p, {{5, 2}, {0, 1}});
    iface.AddBoundHxy(p, {4, 6});
    const SeepBoundLists& b = iface.bounds();
    QCOMPARE(b.heads.size(), 4);
    QCOMPARE(b.heads.at(0).key, -1);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(b.heads.at(1 + i).key, i);
        QCOMPARE(b.heads.at(1 + i).h, double(i + 1));
        QCOMPARE(b.heads.at(1 + i).points, p);
    }
    QCOMPARE(b.heads.at(3).name, QStringLiteral("c"));
    QCOMPARE(b.faces.size(), 1);
    QCOMPARE(b.timeHeads.size(), 1);
    QCOMPARE(b.timeHeads.at(0).curve, (QList<QPointF>{QPointF(0, 1), QPointF(5, 2)}));
    QCOMPARE(b.lineHeads.size(), 1);
    QCOMPARE(b.lineHeads.at(0).values, (QList<double>{4, 6}));
}

// solv runs the steady driver whatever the constructor said, waits, and
// leaves the states in the document's set on the document's mesh.
void TstSeepInterface::solvRunsSteadyAndReturnsItsCode()
{
    Confined c;
    auto iface = c.face(true);
    QSignalSpy lines(iface.get(), &GvSeepInterface::info);
    QSignalSpy done(iface.get(), &GvSeepInterface::finished);
    QCOMPARE(iface->solv(), int(seepsolver::Ok));
    QVERIFY(!iface->isRunning());
    QVERIFY(!iface->isUnsteady());
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toInt(), 0);
    QCOMPARE(c.model.states.count(), 1);
    QCOMPARE(c.model.states.getTitle(), QStringLiteral("二维稳定渗流"));
    femState* s = c.model.states.last();
    QCOMPARE(s->getDb(), &c.model.db);
    QVERIFY(std::fabs(s->get1NodeValue(c.model.node(5, 2), 0) - 17.5) < 1e-9);
    const double p[2] = {2.5, 1.5};
    int status = -1;
    QVERIFY(std::fabs(s->getPointValue_nodev(p, 0, status) - 18.75) < 1e-9);
    QCOMPARE(status, 0);
    QVERIFY(lines.last().at(0).toString().startsWith(QStringLiteral("工况0:求解完成;迭代")));
}

void TstSeepInterface::solvReturnsFailure_data()
{
    QTest::addColumn<bool>("elements");
    QTest::addColumn<QString>("line");
    QTest::newRow("no elements") << false << QStringLiteral("求解渗流:没有单元;");
    QTest::newRow("no head boundary") << true << QStringLiteral("稳定渗流，但是没有水位边界条件！");
}

void TstSeepInterface::solvReturnsFailure()
{
    QFETCH(bool, elements);
    QFETCH(QString, line);
    Materials m;
    m.add(QStringLiteral("砂"), k, k);
    SeepModel model;
    if (elements)
        seeptest::addRect(model.db, 2, 2, 2, 2);
    model.finish(m);
    GvSeepInterface iface(&model.db, &model.states, &m.mats, false);
    iface.AddBoundP(seeptest::line(0, 0, 0, 2));
    QSignalSpy lines(&iface, &GvSeepInterface::info);
    QSignalSpy done(&iface, &GvSeepInterface::finished);
    QCOMPARE(iface.solv(), int(seepsolver::Failed));
    QCOMPARE(iface.lastResult(), int(seepsolver::Failed));
    QVERIFY(lines.count() > 0);
    QCOMPARE(lines.last().at(0).toString(), line);
    QCOMPARE(done.count(), elements ? 1 : 0);   // no thread without elements
    QCOMPARE(model.states.count(), 0);
}

// A dam whose free surface does not settle: the caller sees the code, and
// the state stays for inspection.
void TstSeepInterface::unsettledCodeReachesCaller()
{
    Dam dam(10, 11, true);
    auto iface = dam.face();
    QCOMPARE(iface->solv(), int(seepsolver::NotConverged));
    QCOMPARE(dam.model.states.count(), 1);
}

void TstSeepInterface::unsteadyStart()
{
    Materials m;
    m.add(QStringLiteral("土"), k, k, 0.2);
    SeepModel model;
    seeptest::addRect(model.db, 4, 4, 4, 4);
    model.finish(m);
    GvSeepInterface iface(&model.db, &model.states, &m.mats, false);
    iface.AddBoundHt(line(0, 0, 0, 4), {{0, 3}, {2, 3.5}});
    iface.AddBoundH(line(4, 0, 4, 4), 3, QString());
    QSignalSpy done(&iface, &GvSeepInterface::finished);
    QSignalSpy flows(&iface, &GvSeepInterface::info_q);
    QSignalSpy progress(&iface, &GvSeepInterface::progressChanged);
    QCOMPARE(iface.startUnsteady(3, 6), 0);
    QVERIFY(iface.isUnsteady());
    QCOMPARE(iface.stepCount(), 3);
    QCOMPARE(iface.endTime(), 6.0);
    QVERIFY(waitFinished(done));
    QVERIFY(done.at(0).at(0).toInt() >= 0);
    QCOMPARE(model.states.count(), 4);
    QCOMPARE(model.states.getTitle(), QStringLiteral("二维非稳定渗流"));
    QCOMPARE(flows.count(), 3);
    QCOMPARE(progress.last().at(0).toInt(), (3 + 40) * 100 / (3 + 40));
}

void TstSeepInterface::secondStartRefused()
{
    Confined c(200, 80);
    auto iface = c.face();
    QSignalSpy done(iface.get(), &GvSeepInterface::finished);
    QCOMPARE(iface->startSteady(), 0);
    QVERIFY(iface->isRunning());
    QCOMPARE(iface->startSteady(), int(seepsolver::Failed));
    QCOMPARE(iface->solv(), int(seepsolver::Failed));
    QCOMPARE(iface->startUnsteady(2, 2), int(seepsolver::Failed));
    QVERIFY(waitFinished(done));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toInt(), 0);
    QCOMPARE(c.model.states.count(), 1);
    // Once ended, the next start is taken.
    QCOMPARE(iface->solv(), 0);
}

void TstSeepInterface::cancelClearsStates()
{
    Dam c(100, 110);
    auto iface = c.face();
    QSignalSpy done(iface.get(), &GvSeepInterface::finished);
    QSignalSpy lines(iface.get(), &GvSeepInterface::info);
    QCOMPARE(iface->startSteady(), 0);
    iface->cancel();
    QVERIFY(waitFinished(done));
    QCOMPARE(done.at(0).at(0).toInt(), int(seepsolver::Cancelled));
    QCOMPARE(iface->lastResult(), int(seepsolver::Cancelled));
    QCOMPARE(c.model.states.count(), 0);
    QVERIFY(!iface->isRunning());
    QCOMPARE(lines.last().at(0).toString(), QStringLiteral("求解已取消!"));
}

// Destroying the interface stops the run and waits for the worker; the
// document's set stays empty.
void TstSeepInterface::destroyedWhileRunning()
{
    Dam c(100, 110);
    auto iface = c.face();
    QCOMPARE(iface->startSteady(), 0);
    iface.reset();
    QCOMPARE(c.model.states.count(), 0);
    // The worker has ended: whatever it queued is posted by now. Delivered
    // here, none of it may reach anything or land in the set.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(c.model.states.count(), 0);
}

// The run works on what the inputs were at its start: a boundary added and
// a mesh changed meanwhile do not reach it; results of a mesh whose counts
// changed are dropped when they arrive.
void TstSeepInterface::inputsChangedDuringRun()
{
    {
        Confined c(200, 80);
        auto iface = c.face();
        QSignalSpy done(iface.get(), &GvSeepInterface::finished);
        QCOMPARE(iface->startSteady(), 0);
        iface->AddBoundH(line(5, 0, 5, 4), 100, QString());
        QVERIFY(waitFinished(done));
        QCOMPARE(done.at(0).at(0).toInt(), 0);
        QVERIFY(std::fabs(c.model.states.last()->get1NodeValue(c.model.node(5, 2), 0) - 17.5) < 1e-9);
        QCOMPARE(iface->bounds().heads.size(), 3);
    }
    {
        Confined c(200, 80);
        auto iface = c.face();
        QSignalSpy done(iface.get(), &GvSeepInterface::finished);
        QSignalSpy lines(iface.get(), &GvSeepInterface::info);
        QCOMPARE(iface->startSteady(), 0);
        seeptest::addRect(c.model.db, 1, 1, 1, 1);   // remeshed meanwhile
        c.model.db.sortbyloadid();
        QVERIFY(waitFinished(done));
        QCOMPARE(done.at(0).at(0).toInt(), int(seepsolver::Failed));
        QCOMPARE(lines.last().at(0).toString(), QStringLiteral("求解渗流:求解期间网格已改变,结果作废;"));
        QCOMPARE(c.model.states.count(), 0);
    }
}

GV_TEST_CLASS(TstSeepInterface)
#include "tst_seepinterface.moc"
