// Result graphs as drawing items: which items a request gives, in which
// order, with which graph type, title, range and points.
#include "gvcaditem94_graph.h"
#include "gvcaditem96_graphM.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "gvwndb.h"
#include "gvwnresultitems.h"
#include "wnowneditems.h"
#include "wntestsections.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

using wnfix::Items;
using wnfix::owned;

GvWNSection rect(const QString& name, double bottom)
{
    return wntest::rectangle(name, bottom);
}

// Reach "A" of four elements of 10 m, bed 0 to -0.4; states s = 0, 1, 2 at
// 0, 1.5, 3 h: levels 2 + s + 0.1 i, discharges 10 (s + 1) + e, areas 20 + e.
void fixture(GvWNDb& db, GvWNStates& st)
{
    // Sections are referred to by the order they are added: sectionIds {0, 1} below places S0 at
    // chainage 0 and S1 at 40, which gives the fall of 0.4 over the reach.
    db.sections.addSection(rect("S0", 0));
    db.sections.addSection(rect("S1", -0.4));
    GvStreamLine r;
    r.name = "A";
    r.centreLine = {QPointF(0, 0), QPointF(40, 0)};
    r.sectionPos = {0, 40};
    r.sectionIds = {0, 1};
    db.reaches.append(r);
    // A spacing of 12 does not divide 40, so the count rounds up to 4. The array sizes below, 5
    // nodes and 4 elements, depend on this.
    GvWNDb::makeElements(db, 12);   // four pieces of 10
    GvWNDb::makeZ0(db);
    db.makeNeOfNode();
    db.pointNames = {"M"};
    // Node 2 is the middle of the reach, so it has an element on either side. pointNodes runs
    // parallel to pointNames.
    db.pointNodes = {2};
    // The store is given the address of db, so callers declare db first and the store is destroyed
    // before it.
    st.setDb(&db);
    for (int s = 0; s < 3; ++s) {
        double H[5], Q[4], A[4];
        for (int i = 0; i < 5; ++i)
            H[i] = 2 + s + 0.1 * i;
        for (int e = 0; e < 4; ++e) {
            Q[e] = 10 * (s + 1) + e;
            A[e] = 20 + e;
        }
        st.saveState(1.5 * s, H, Q, A);
    }
}

} // namespace

// Each test fills its own data base and store through fixture(), so the tests share no state and
// can run in any order.
class TstWNResultItems : public QObject
{
    Q_OBJECT
private slots:
    void itemsAlongReaches_data();
    void itemsAlongReaches();
    void requestOrder();
    void histories();
    void levelGraphOfFirstStep();
};

void TstWNResultItems::itemsAlongReaches_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<int>("itemType");
    QTest::addColumn<int>("graphType");
    QTest::addColumn<QString>("title");
    // firstValue is the y of the first point on the first curve: state steps[0] at the upstream
    // end of the reach. For the level row that is 2 + 1 + 0.1 * 0 = 3.
    QTest::addColumn<double>("firstValue");
    QTest::newRow("level, one step: levels and bed")
        << "水位" << QList<int>{1} << 96 << 7 << "A(1.50-1.50小时)" << 3.0;
    QTest::newRow("discharge, two steps") << "流量" << QList<int>{0, 2} << 96 << 10 << "A(0.00-3.00小时)" << 10.0;
    // Element 0 in state 0 carries 10 through an area of 20, hence 0.5. A single curve comes as
    // item type 94, several as 96.
    QTest::newRow("velocity is Q / A") << "流速" << QList<int>{0} << 94 << 12 << "A(0.00-0.00小时)" << 0.5;
    // The depth 2.1 is the mean over element 0: node 0 has 2.0 - 0 = 2.0 and node 1 has 2.1 + 0.1
    // = 2.2.
    QTest::newRow("Froude number, type 11")
        << "Fr数" << QList<int>{0} << 94 << 11 << "A(0.00-0.00小时)" << 0.5 / std::sqrt(9.8 * 2.1);
    QTest::newRow("depth") << "水深" << QList<int>{2} << 94 << 9 << "A(3.00-3.00小时)" << 4.0;
}

void TstWNResultItems::itemsAlongReaches()
{
    QFETCH(QString, quantity);
    QFETCH(QList<int>, steps);
    QFETCH(int, itemType);
    QFETCH(int, graphType);
    QFETCH(QString, title);
    QFETCH(double, firstValue);
    GvWNDb db;
    GvWNStates st;
    fixture(db, st);
    postCommand cmd;
    cmd.names = {"A"};
    cmd.steps = steps;
    cmd.quantities = {quantity};
    const Items items = owned(GvWNResultItems::makePostItems(st, cmd));
    QCOMPARE(items.size(), size_t(1));
    // This must come before the static_casts below: a failed QCOMPARE leaves the test, so a wrong
    // item type never reaches them.
    QCOMPARE(items.front()->GetType(), itemType);
    gv::GvGraphdata d;
    if (itemType == 96) {
        auto* m = static_cast<GvCadItem96_graphM*>(items.front().get());
        d = m->getData(0);
        // The level graph's last curve is the bed.
        const int lines = int(steps.size()) + (graphType == 7 ? 1 : 0);
        // Together these two checks fix the number of curves: the last expected index has points
        // and the next one has none. One step of levels gives indices 0 and 1, the latter being
        // the bed.
        QVERIFY(!m->getValueLine(lines - 1).isEmpty());
        QVERIFY(m->getValueLine(lines).isEmpty());
    } else {
        d = static_cast<GvCadItem94_graph*>(items.front().get())->getData();
    }
    QCOMPARE(d.type, graphType);
    QCOMPARE(d.name, title);
    QVERIFY(!d.points.isEmpty());
    QVERIFY2(std::fabs(d.points.first().y() - firstValue) < 1e-6, qPrintable(QString::number(d.points.first().y())));
}

void TstWNResultItems::requestOrder()
{
    // Unknown names and quantities give nothing; the rest come names outer,
    // quantities inner.
    GvWNDb db;
    GvWNStates st;
    fixture(db, st);
    postCommand cmd;
    cmd.names = {"nope", "A"};
    cmd.steps = {0};
    cmd.quantities = {"流量", "其它", "水位"};
    const Items items = owned(GvWNResultItems::makePostItems(st, cmd));
    QCOMPARE(items.size(), size_t(2));
    // One step of discharge is a single curve, so type 94; the level still gets the bed as a
    // second curve and is 96.
    QCOMPARE(items.at(0)->GetType(), 94);
    QCOMPARE(items.at(1)->GetType(), 96);
    // The discharge graph's range is the store's.
    QCOMPARE(static_cast<GvCadItem94_graph*>(items.at(0).get())->getData().yMax, st.Qmax);
}

void TstWNResultItems::histories()
{
    GvWNDb db;
    GvWNStates st;
    fixture(db, st);
    postCommand cmd;
    cmd.mode = postCommand::TimeHistories;
    cmd.names = {"M", "nope"};
    // For histories the steps are the two ends of a range, not a selection: state 1 is drawn as
    // well, giving the three points checked below.
    cmd.steps = {0, 2};
    // Neither the velocity nor the unknown point yields an item, which leaves two.
    cmd.quantities = {"水位", "流量", "流速"};
    const Items items = owned(GvWNResultItems::makePostItems_tLine(st, cmd));
    QCOMPARE(items.size(), size_t(2));
    const gv::GvGraphdata h = static_cast<GvCadItem94_graph*>(items.at(0).get())->getData();
    const gv::GvGraphdata q = static_cast<GvCadItem94_graph*>(items.at(1).get())->getData();
    QCOMPARE(h.type, 1);
    QCOMPARE(q.type, 2);
    QCOMPARE(h.name, QString("M(0.00-3.00小时)"));
    // Node 2 between elements 1 and 2: the mean of their discharges.
    QCOMPARE(q.points.size(), 3);
    // In state 1 elements 1 and 2 carry 21 and 22.
    QVERIFY(std::fabs(q.points.at(1).y() - 21.5) < 1e-9);
    // State 2 at node 2: 2 + 2 + 0.1 * 2 = 4.2.
    QVERIFY(std::fabs(h.points.at(2).y() - 4.2) < 1e-9);
}

void TstWNResultItems::levelGraphOfFirstStep()
{
    GvWNDb db;
    GvWNStates st;
    fixture(db, st);
    db.jobs.AddRow();
    db.jobs.childItem(1, 2)->setValue(2);   // two sub-steps: states 1 and 2
    GvWNResultItems::postMakeItem96(st, 10, 20, 100, 60);
    QCOMPARE(st.postItems.size(), 1);
    // Held by a unique_ptr so that the item is also freed when a check below fails and returns
    // early.
    std::unique_ptr<GvCadItem> item(st.postItems.first());
    QCOMPARE(item->GetType(), 96);
    auto* m = static_cast<GvCadItem96_graphM*>(item.get());
    QCOMPARE(m->getData(0).type, 7);
    QCOMPARE(m->getData(0).x, 10.0);
    // The curves begin with state 1, level 3 at node 0, and go on to state 2, level 4; the
    // starting state 0 with level 2 is not drawn.
    QVERIFY(std::fabs(m->getValueLine(0).first().y() - 3.0) < 1e-6);
    QVERIFY(std::fabs(m->getValueLine(1).first().y() - 4.0) < 1e-6);
    QVERIFY(!m->getValueLine(2).isEmpty());   // the bed
}

GV_TEST_CLASS(TstWNResultItems)
#include "tst_wnresultitems.moc"
