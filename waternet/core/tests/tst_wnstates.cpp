// Stored results: their block, damaged blocks, axis ranges and the lines
// drawn along a reach and at a node, checked by hand on a reach of four
// elements.
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvwndb.h"
#include "gvwnstates.h"
#include "wntestsections.h"

#include <QtTest>

#include <cmath>

namespace {

// Side height and roughness stay at the helper's defaults, 5 and 0.03, so two sections differ in
// nothing but name and bed.
GvWNSection rect(const QString& name, double bottom)
{
    return wntest::rectangle(name, bottom);
}

// Reach "A" 40 long, bed 0 to -0.4, nodes every 10 m: nodes 0..4, elements
// 0..3.
void fourElements(GvWNDb& db)
{
    // The order of adding matters: sectionIds below names sections by index, so 0 is the bed at
    // position 0 and 1 the bed of -0.4 at position 40. Node i then lies at -0.1 i, which the depth
    // checks rely on.
    db.sections.addSection(rect("S0", 0));
    db.sections.addSection(rect("S1", -0.4));
    GvStreamLine r;
    r.name = "A";
    r.centreLine = {QPointF(0, 0), QPointF(40, 0)};
    r.sectionPos = {0, 40};
    r.sectionIds = {0, 1};
    db.reaches.append(r);
    GvWNDb::makeElements(db, 12);   // four pieces of 10
    GvWNDb::makeZ0(db);
    db.makeNeOfNode();
}

// State s: levels 2 + s + 0.1 i, discharges 10 (s + 1) + e, areas 20 + e.
void fill(GvWNStates& st, int states)
{
    // With the bed at -0.1 i the depth at node i is 2 + s + 0.2 i; state 2 at node 3 gives 4.6.
    for (int s = 0; s < states; ++s) {
        double H[5], Q[4], A[4];
        for (int i = 0; i < 5; ++i)
            H[i] = 2 + s + 0.1 * i;
        for (int e = 0; e < 4; ++e) {
            Q[e] = 10 * (s + 1) + e;
            A[e] = 20 + e;
        }
        // saveState gets bare pointers without lengths, so the arrays of 5 and 4 must match the
        // network given to st by setDb beforehand. Times are 0, 1.5, 3 and so on.
        st.saveState(1.5 * s, H, Q, A);
    }
}

QByteArray block(const GvWNStates& st)
{
    QByteArray bytes;
    GvByteStream out(&bytes, QIODevice::WriteOnly);
    st.stream_save(&out);
    return bytes;
}

} // namespace

class TstWNStates : public QObject
{
    Q_OBJECT
private slots:
    void blockRoundTrip();
    void damagedBlocks_data();
    void damagedBlocks();
    void ranges();
    void levelAndDepthLines();
    void stepLines_data();
    void stepLines();
    void histories();
    void curveGrid();
};

void TstWNStates::blockRoundTrip()
{
    GvWNDb db;
    fourElements(db);
    GvWNStates st;
    st.setDb(&db);
    fill(st, 3);
    const QByteArray bytes = block(st);
    // 4 + 3 (4 + 5 * 8) levels, 2 (4 + 3 (4 + 4 * 8)) for the elements,
    // 4 + 3 * 8 times.
    QCOMPARE(bytes.size(), 388);
    // No setDb before reading: the block carries its own counts, so a store without a network can
    // take it in.
    GvWNStates back;
    GvByteStream in(bytes);
    QVERIFY(back.stream_read(&in));
    QCOMPARE(back.statesH, st.statesH);
    QCOMPARE(back.statesQ, st.statesQ);
    QCOMPARE(back.statesA, st.statesA);
    QCOMPARE(back.times, (QList<double>{0, 1.5, 3}));
}

void TstWNStates::damagedBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The rows carry bytes alone, so the network and the stores may go when this function returns.
    GvWNDb db;
    fourElements(db);
    GvWNStates st;
    st.setDb(&db);
    fill(st, 3);
    const QByteArray whole = block(st);
    // The levels fill 136 bytes. Of the next 50, 4 are the state count and 36 the first state's
    // discharges; the cut leaves the second state with its count and 6 bytes of its first value.
    QTest::newRow("ends inside the discharges") << whole.left(136 + 50);
    QTest::newRow("ends before the times") << whole.left(whole.size() - 4);
    QByteArray huge = whole;
    // The first four bytes are the state count of the levels, high byte first: 3 becomes
    // 0x7f000003.
    huge[0] = char(0x7f);   // 2e9 states
    QTest::newRow("state count beyond the bytes") << huge;
    QByteArray negative = whole;
    negative[4] = char(0xff);   // the first state's node count negative
    QTest::newRow("negative node count") << negative;

    // Levels of three states, discharges of two.
    GvWNStates uneven = st;
    // Whole and readable list by list; what is wrong shows only when the lists are compared with
    // each other.
    uneven.statesQ.removeLast();
    QTest::newRow("lists of different state counts") << block(uneven);
    GvWNStates short_ = st;
    // The state counts agree here, but state 1 has three areas for four discharges, so the
    // comparison has to go down to the single state.
    short_.statesA[1].removeLast();
    QTest::newRow("areas and discharges of different elements") << block(short_);
}

void TstWNStates::damagedBlocks()
{
    QFETCH(QByteArray, bytes);
    GvWNStates st;
    // Values that no test block contains, so a partly stored read would show in the comparisons
    // below.
    st.times = {7};
    st.statesH = {{1, 2}};
    st.statesQ = {{3}};
    st.statesA = {{4}};
    const GvWNStates before = st;
    GvByteStream in(bytes);
    QVERIFY(!st.stream_read(&in));
    QCOMPARE(st.statesH, before.statesH);
    QCOMPARE(st.statesQ, before.statesQ);
    QCOMPARE(st.statesA, before.statesA);
    QCOMPARE(st.times, before.times);
}

void TstWNStates::ranges()
{
    GvWNDb db;
    fourElements(db);
    GvWNStates st;
    st.setDb(&db);
    // Levels 12.3 .. 15.8: margin 0.35, maximum 16.15 -> 17; the minimum is
    // the lowest bottom less 0.1 whatever the levels.
    // Discharges all negative, -50 .. -10: margin 4, maximum -6 -> -5,
    // minimum -54.
    // Velocities -0.5, -0.5, -1, -1.5.
    st.statesH = {{12.3, 15.8, 14, 13, 12.5}};
    st.statesQ = {{-50, -10, -20, -30}};
    st.statesA = {{100, 20, 20, 20}};
    st.times = {0};
    double max, min;
    st.getMinMaxQt(max, min);
    QCOMPARE(max, -10.0);
    QCOMPARE(min, -50.0);
    // Velocity is taken element by element: -50 / 100 and -10 / 20 both give the maximum -0.5, and
    // -30 / 20 gives the minimum.
    st.getMinMaxVt(max, min);
    QCOMPARE(max, -0.5);
    QCOMPARE(min, -1.5);
    // These are bounds, not depths found at a node: level 15.8 stands at node 1, whose bed is
    // -0.1, yet it is measured from -0.4.
    st.getMinMaxht(max, min);
    QVERIFY(std::fabs(max - 16.2) < 1e-12);   // 15.8 above the lowest bottom -0.4
    QCOMPARE(min, 12.3);                        // 12.3 above the highest bottom 0
    // The margins are a tenth of the spans: 3.5, 40 and 1 give 0.35, 4 and 0.1. The expected
    // maxima follow from cutting to a whole number towards zero and adding 1: 16.15 to 16 to 17,
    // -6 to -5, -0.4 to 0 to 1.
    st.makeMinMax();
    QCOMPARE(st.Hmax, 17.0);
    QVERIFY(std::fabs(st.Hmin + 0.5) < 1e-12);
    QCOMPARE(st.Qmax, -5.0);
    QCOMPARE(st.Qmin, -54.0);
    QCOMPARE(st.Vmax, 1.0);    // -0.4 -> 0, + 1
    QCOMPARE(st.Vmin, -1.0);   // -1.6 -> -1

    // An area below 1 counts as 1: 0.5 over 0.2 is 0.5.
    GvWNStates small;
    // Velocities need discharges and areas alone, so no network is set.
    small.statesQ = {{0.5, -10}};
    small.statesA = {{0.2, 20}};
    small.getMinMaxVt(max, min);
    QCOMPARE(max, 0.5);
    QCOMPARE(min, -0.5);

    // Nothing stored leaves the starting values in place, with the maximum below the minimum; a
    // caller can tell an empty range by that.
    GvWNStates empty;
    empty.getMinMaxHt(max, min);
    QCOMPARE(max, -1e30);
    QCOMPARE(min, 1e30);
}

void TstWNStates::levelAndDepthLines()
{
    GvWNDb db;
    fourElements(db);
    GvWNStates st;
    st.setDb(&db);
    fill(st, 3);
    QList<QList<QPointF>> lines;
    QList<QString> names;
    // One line for the state asked for and then the bed, which gets no name; hence two lines but
    // one name.
    st.postMakeLines_HL(0, {1}, lines, names);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(names, (QList<QString>{"A(time=1.5)"}));
    QCOMPARE(lines.at(0).size(), 5);
    QCOMPARE(lines.at(0).at(2), QPointF(20, 3.2));
    // The bed falls straight: its two ends.
    QCOMPARE(lines.at(1).size(), 2);
    QVERIFY(std::fabs(lines.at(1).last().y() + 0.4) < 1e-12);

    // The lists still hold the previous result, so the sizes below also show that a call replaces
    // it. Depth lines come without a bed line.
    st.postMakeLines_hL(0, {0, 2}, lines, names);
    QCOMPARE(lines.size(), 2);
    // State 2, node 3: level 4.3 over bed -0.3.
    QVERIFY(std::fabs(lines.at(1).at(3).y() - 4.6) < 1e-12);
    QCOMPARE(names.at(0), QString("A(time=0)"));

    // A state the store does not hold, or a reach that is not there, draws nothing.
    st.postMakeLines_hL(0, {5}, lines, names);
    // The lists were full before this call, so empty means cleared.
    QVERIFY(lines.isEmpty());
    st.postMakeLines_HL(3, {0}, lines, names);
    QVERIFY(lines.isEmpty());
}

void TstWNStates::stepLines_data()
{
    // Values belong to elements while points lie at nodes. A simple inner node takes the mean of
    // its two elements, (10 + 11) / 2 = 10.5 at x = 10; the end nodes take the value of their one
    // element.
    QTest::addColumn<int>("quantity");   // 0 discharge, 1 velocity, 2 Froude
    QTest::addColumn<bool>("inflowInMiddle");
    QTest::addColumn<QList<QPointF>>("line");
    // State 0: discharges 10, 11, 12, 13; areas 20 .. 23.
    QTest::newRow("discharge, merged at simple nodes")
        << 0 << false
        << QList<QPointF>{{0, 10}, {10, 10.5}, {20, 11.5}, {30, 12.5}, {40, 13}};
    QTest::newRow("discharge, the jump kept at an inflow node")
        << 0 << true
        << QList<QPointF>{{0, 10}, {10, 10.5}, {20, 11}, {20, 12}, {30, 12.5}, {40, 13}};
    // Velocity Q / A: 0.5, 0.5238, 0.5455, 0.5652.
    QTest::newRow("velocity") << 1 << false
                              << QList<QPointF>{{0, 10.0 / 20},
                                                {10, (10.0 / 20 + 11.0 / 21) / 2},
                                                {20, (11.0 / 21 + 12.0 / 22) / 2},
                                                {30, (12.0 / 22 + 13.0 / 23) / 2},
                                                {40, 13.0 / 23}};
    // Element 0: depths 2 and 2.1 + 0.1 (bed -0.1): mean 2.1; V 0.5.
    const double fr0 = 0.5 / std::sqrt(9.8 * 2.1);
    // Element 3 has depths 2.6 and 2.8 at its nodes, mean 2.7.
    const double fr3 = (13.0 / 23) / std::sqrt(9.8 * (2.3 + 0.3 + 2.4 + 0.4) / 2);
    QTest::newRow("Froude number") << 2 << false << QList<QPointF>{{0, fr0}, {40, fr3}};
}

void TstWNStates::stepLines()
{
    QFETCH(int, quantity);
    QFETCH(bool, inflowInMiddle);
    QFETCH(QList<QPointF>, line);
    GvWNDb db;
    fourElements(db);
    if (inflowInMiddle)
        db.bcQ.AddQt(2, 1.0);
    GvWNStates st;
    st.setDb(&db);
    // Two states are stored but state 0 alone is drawn, so a second line would be a mistake in the
    // choice of states.
    fill(st, 2);
    QList<QList<QPointF>> lines;
    QList<QString> names;
    if (quantity == 0)
        st.postMakeLines_QL(0, {0}, lines, names);
    else if (quantity == 1)
        st.postMakeLines_VL(0, {0}, lines, names);
    else
        st.postMakeLines_FrL(0, {0}, lines, names);
    QCOMPARE(lines.size(), 1);
    const QList<QPointF>& got = lines.first();
    if (quantity == 2) {
        // Only the two end points: they hold the first and last element's value.
        QVERIFY(std::fabs(got.first().y() - line.first().y()) < 1e-12);
        QVERIFY(std::fabs(got.last().y() - line.last().y()) < 1e-12);
        return;
    }
    // A failed comparison leaves the function, which keeps line.at(i) in range below.
    QCOMPARE(got.size(), line.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        QCOMPARE(got.at(i).x(), line.at(i).x());
        QVERIFY2(std::fabs(got.at(i).y() - line.at(i).y()) < 1e-12, qPrintable(QString::number(i)));
    }
}

void TstWNStates::histories()
{
    GvWNDb db;
    fourElements(db);
    GvWNStates st;
    st.setDb(&db);
    fill(st, 3);
    QCOMPARE(st.postMakeLine_Ht(2), (QList<QPointF>{{0, 2.2}, {1.5, 3.2}, {3, 4.2}}));
    // Node 2 joins elements 1 and 2: the mean of 10 (s + 1) + 1 and + 2.
    QCOMPARE(st.postMakeLine_Qt(2), (QList<QPointF>{{0, 11.5}, {1.5, 21.5}, {3, 31.5}}));
    // An end node has a single element, so its discharge is taken as it is.
    QCOMPARE(st.postMakeLine_Qt(0), (QList<QPointF>{{0, 10}, {1.5, 20}, {3, 30}}));
    QVERIFY(st.postMakeLine_Qt(99).isEmpty());
    QVERIFY(st.postMakeLine_Ht(99).isEmpty());
}

void TstWNStates::curveGrid()
{
    GvWNDb db;
    fourElements(db);
    // The two lists run in parallel: P1 is node 2.
    db.pointNames = {"P0", "P1", "P2"};
    db.pointNodes = {0, 2, 4};
    GvWNStates st;
    st.setDb(&db);
    fill(st, 2);
    // Order of the graphs: 0 and 1 levels, 2 and 3 discharges, 4 and 5 velocities, 6 to 8 level
    // histories, 9 to 11 discharge histories. Discharges start at x = 130 and velocities at 260,
    // so columns are 130 apart.
    st.postMakeCurves(0, 0, 100, 60);
    // Two states each of levels, discharges, velocities; 3 + 3 histories.
    QCOMPARE(st.curves.graphs.size(), 12);
    QCOMPARE(st.curves.graphs.at(0).type, 7);
    QCOMPARE(st.curves.graphs.at(2).type, 10);
    QCOMPARE(st.curves.graphs.at(2).x, 130.0);
    QCOMPARE(st.curves.graphs.at(4).type, 12);
    QCOMPARE(st.curves.graphs.at(4).x, 260.0);
    QCOMPARE(st.curves.graphs.at(6).name, QString("H(t) at P0"));
    QCOMPARE(st.curves.graphs.at(9).name, QString("Q(t) at P0"));
    QCOMPARE(st.curves.graphs.at(9).y, 84.0);
    QCOMPARE(st.curves.graphs.at(9).type, 2);
}

GV_TEST_CLASS(TstWNStates)
#include "tst_wnstates.moc"
