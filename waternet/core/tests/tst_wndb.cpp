// The network data base: numbering over reaches, bed levels, checks, the
// per-element lookups worked out by hand, and its record.
#include "gvglobal.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "gvwndb.h"
#include "wntestsections.h"

#include <QtTest>

#include <cmath>

namespace {

using wntest::rectangle;

// pos holds chainages along this reach and ids the matching indexes in the data base's section
// list. Nodes and elements stay empty until makeElements has run on the whole data base.
GvStreamLine reach(QString name, QList<QPointF> line, QList<double> pos, QList<int> ids)
{
    GvStreamLine r;
    r.name = name;
    r.centreLine = line;
    r.sectionPos = pos;
    r.sectionIds = ids;
    return r;
}

// Reach A: 50 east; reach B: 40 north from A's end. dl 12: A in 5 pieces
// of 10, B in 4 of 10.
void twoReaches(GvWNDb& db)
{
    // The reaches refer to the sections by their place in the list, so the order of these two
    // calls matters: 0 is the bottom at 0, 1 the one at -1. A thus falls from 0 to -1 and B is
    // level at -1.
    db.sections.addSection(rectangle("S0", 0));
    db.sections.addSection(rectangle("S1", -1));
    db.reaches.append(reach("A", {QPointF(0, 0), QPointF(50, 0)}, {0, 50}, {0, 1}));
    db.reaches.append(reach("B", {QPointF(50, 0), QPointF(50, 40)}, {0, 40}, {1, 1}));
}

} // namespace

// The tests keep one order of calls: sections, structures and reaches first, then makeElements for
// nodes and numbering, then makeZ0 where beds are needed. Tests that look up by chainage alone
// skip the division.
class TstWNDb : public QObject
{
    Q_OBJECT
private slots:
    void sharedNodes();
    void nodeAlongAnEarlierReach();
    void bedLevels();
    void checks_data();
    void checks();
    void lossShare_data();
    void lossShare();
    void lateralInflow();
    void nodeInflows();
    void sectionsOfAnElement_data();
    void sectionsOfAnElement();
    void elementsAtNodes();
    void curvesAndConditions();
    void display();
    void recordRoundTrip();
    void damagedRecords();
};

void TstWNDb::sharedNodes()
{
    GvWNDb db;
    twoReaches(db);
    GvWNDb::makeElements(db, 12);
    QCOMPARE(db.reaches.at(0).nodeIds, (QList<int>{0, 1, 2, 3, 4, 5}));
    // B starts with A's last number because their ends coincide. The two reaches have 6 and 5
    // nodes, but only 10 numbers are given out. Elements are not shared, so theirs simply run on
    // from reach to reach.
    QCOMPARE(db.reaches.at(1).nodeIds, (QList<int>{5, 6, 7, 8, 9}));
    QCOMPARE(db.NNode, 10);
    QCOMPARE(db.NE, 9);
    QCOMPARE(db.reaches.at(0).elementIds, (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(db.reaches.at(1).elementIds, (QList<int>{5, 6, 7, 8}));
    // The lookup accepts a point 0.0004 beside a node. (50, 25) lies on reach B midway between the
    // nodes at 20 and 30, and gets -1: being on the line is not enough.
    QCOMPARE(db.NodeIdAtXY(QPointF(50.0004, 0)), 5);
    QCOMPARE(db.NodeIdAtXY(QPointF(50, 20)), 7);
    QCOMPARE(db.NodeIdAtXY(QPointF(50, 25)), -1);
    QCOMPARE(db.LenthofAll(), 90.0);
    QCOMPARE(db.NamesOfStream(), (QStringList{"A", "B"}));
}

void TstWNDb::nodeAlongAnEarlierReach()
{
    // C crosses A at A's node (20, 0), 0.0005 beside it.
    GvWNDb db;
    twoReaches(db);
    db.reaches.append(reach("C", {QPointF(20.0005, -30), QPointF(20.0005, 30)}, {0, 60}, {0, 0}));
    GvWNDb::makeElements(db, 12);
    const QList<int> c = db.reaches.at(2).nodeIds;
    QCOMPARE(c.size(), 7);
    QCOMPARE(c.at(3), 2);
    // C has 6 pieces of 10, so its node at chainage 30 meets A's node 2 and takes that number. The
    // new nodes around it are numbered without a gap, 12 being followed by 13, which gives 10 + 7
    // - 1 = 16 in all.
    QCOMPARE(c, (QList<int>{10, 11, 12, 2, 13, 14, 15}));
    QCOMPARE(db.NNode, 16);
    QCOMPARE(db.NE, 5 + 4 + 6);
}

void TstWNDb::bedLevels()
{
    // Bottoms 0 at 0, -5 at 10, -5 at 1000: the bed falls 5 over the first
    // 10 m. dl 6 cuts the first 10 m in two: a node at 5, bed -2.5.
    GvWNDb db;
    db.sections.addSection(rectangle("S0", 0));
    db.sections.addSection(rectangle("S1", -5));
    db.reaches.append(reach("A", {QPointF(0, 0), QPointF(1000, 0)}, {0, 10, 1000}, {0, 1, 1}));
    GvWNDb::makeElements(db, 6);
    // Needs the node positions from makeElements. Each bed comes from the two sections around the
    // node: interpolating over the whole 1000 m instead would put the node at 5 near -0.025, not
    // at -2.5.
    GvWNDb::makeZ0(db);
    const GvStreamLine& r = db.reaches.at(0);
    QCOMPARE(r.nodePos.at(1), 5.0);
    QVERIFY(std::fabs(r.nodeZ0.at(0)) < 1e-12);
    QVERIFY(std::fabs(r.nodeZ0.at(1) + 2.5) < 1e-12);
    QVERIFY(std::fabs(r.nodeZ0.at(2) + 5) < 1e-12);
    QVERIFY(std::fabs(r.nodeZ0.last() + 5) < 1e-12);
    QCOMPARE(db.getMinZ0(), -5.0);
    QCOMPARE(db.getMaxZ0(), 0.0);

    // A node of two reaches: the lowest and the highest of their beds.
    GvWNDb two;
    twoReaches(two);
    // Makes A level at 0 while B stays at -1, so that their common node 5 has two beds. It must be
    // set before makeZ0 reads the section ids.
    two.reaches[1].sectionIds = {0, 0};
    GvWNDb::makeElements(two, 12);
    GvWNDb::makeZ0(two);
    QCOMPARE(two.getZ0AtNode_min(5), -1.0);
    QCOMPARE(two.getZ0AtNode_max(5), 0.0);
    // A node that no reach has leaves the starting values, with the minimum above the maximum. A
    // caller has to recognise 1e30 and -1e30 as no data; an empty data base answers likewise.
    QCOMPARE(two.getZ0AtNode_min(77), 1e30);
    QCOMPARE(two.getZ0AtNode_max(77), -1e30);

    GvWNDb empty;
    QCOMPARE(empty.getMinZ0(), 1e30);
    QCOMPARE(empty.getMaxZ0(), -1e30);
}

void TstWNDb::checks_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    // The sound row guards against false alarms: it runs with a structure and a loss stretch in
    // place and must give no text.
    QTest::newRow("sound") << "" << "";
    QTest::newRow("two sections at one chainage") << "same chainage" << "有断面重合;\n";
    QTest::newRow("a section beyond the reach") << "beyond" << "有断面重合;\n";
    QTest::newRow("a section not in the list") << "no section" << "河道A的断面不在断面表中;\n";
    QTest::newRow("an inflow curve not in the list") << "no curve" << "河道A的旁侧入流曲线不在曲线表中;\n";
    QTest::newRow("a structure not in the table") << "no structure" << "河道A的过流建筑物不在过流建筑物表中;\n";
    QTest::newRow("a loss stretch of no length") << "no loss length" << "河道A的局部损失段长度为0;\n";
}

void TstWNDb::checks()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    GvWNDb db;
    twoReaches(db);
    db.gates.AddNewGate();
    // The reference stays valid because no reach is appended after this point; an append could
    // move the list's elements.
    GvStreamLine& a = db.reaches[0];
    a.structPos = {25};
    a.structIds = {0};
    a.lossL1 = {10};
    a.lossL2 = {20};
    a.lossCoef = {0.5};
    if (fault == "same chainage") {
        a.sectionPos = {0, 20, 20, 50};
        a.sectionIds = {0, 1, 1, 1};
    } else if (fault == "beyond") {
        // Entered at 10, 80 and 90 on a reach 50 long: 0, 80, 50.
        a.sectionPos = {10, 80, 90};
        // Division moves the first section to 0 and the last to 50 but leaves the middle one at
        // 80. The chainages then no longer ascend, which is reported with the same text as
        // coinciding sections.
        a.sectionIds = {0, 1, 1};
    } else if (fault == "no section") {
        a.sectionIds = {0, -1};
    } else if (fault == "no curve") {
        a.inflowL1 = {0};
        a.inflowL2 = {10};
        a.inflowCurves = {-1};
    } else if (fault == "no structure") {
        a.structIds = {-1};
    } else if (fault == "no loss length") {
        a.lossL2 = {10};
    }
    // The division runs even for the faulty rows and has to cope with an id of -1. The check must
    // follow it, because the section chainages get their final places there.
    GvWNDb::makeElements(db, 12);
    GvWNDb::makeZ0(db);
    QString text;
    QCOMPARE(GvWNDb::check(db, &text), message.isEmpty() ? 0 : 1);
    // The whole text is compared, so a fault that also set off a second message would fail the
    // row.
    QCOMPARE(text, message);
}

void TstWNDb::lossShare_data()
{
    QTest::addColumn<double>("s1");
    QTest::addColumn<double>("s2");
    QTest::addColumn<double>("eta");
    // A stretch's coefficient is spread evenly over its length: 0.5 over 100 m is 0.005 per metre,
    // and 10 m of it give 0.05.
    QTest::newRow("inside") << 40.0 << 50.0 << 0.05;
    // Only the 10 m from 0 to 10 lie in the stretches. The first adds 0.05, the second 0.6 / 20 *
    // 10 = 0.3; overlapping stretches add up.
    QTest::newRow("over the start") << -10.0 << 10.0 << 0.05 + 0.3;
    QTest::newRow("outside") << 120.0 << 130.0 << 0.0;
}

void TstWNDb::lossShare()
{
    QFETCH(double, s1);
    QFETCH(double, s2);
    QFETCH(double, eta);
    GvWNDb db;
    GvStreamLine r = reach("A", {QPointF(0, 0), QPointF(200, 0)}, {0, 200}, {0, 0});
    r.lossL1 = {100, 0, 5};      // ends in either order
    r.lossL2 = {0, 20, 5};       // the last has no length: it adds nothing
    // The 9 belongs to the stretch from 5 to 5. It is large so that any share of it would show,
    // and dividing by its zero length would spoil the sum.
    r.lossCoef = {0.5, 0.6, 9};
    db.reaches.append(r);
    const double got = db.getEta(0, s1, s2);
    QVERIFY2(std::fabs(got - eta) < 1e-12, qPrintable(QString::number(got)));
}

void TstWNDb::lateralInflow()
{
    GvWNDb db;
    db.curves.AddCurve({3, "入流", {QPointF(0, 0.1), QPointF(10, 0.3)}});
    GvStreamLine r = reach("A", {QPointF(0, 0), QPointF(200, 0)}, {0, 200}, {0, 0});
    r.inflowL1 = {0, 150};
    r.inflowL2 = {100, 160};
    r.inflowCurves = {0, -1};   // the second names a missing curve
    db.reaches.append(r);
    // 0.2 per metre at t = 5 over the 10 m of [90, 110] inside [0, 100].
    QVERIFY(std::fabs(db.getLineq(0, 90, 110, 5) - 2.0) < 1e-12);
    // This interval lies wholly inside the second stretch, so the 0 comes from the missing curve.
    // The next one only touches both stretches at their ends, where the common length is 0.
    QCOMPARE(db.getLineq(0, 150, 160, 5), 0.0);
    QCOMPARE(db.getLineq(0, 100, 150, 5), 0.0);
}

void TstWNDb::nodeInflows()
{
    // 100 m in 5 elements of 20, 0.2 per metre: 4 per element, half to each
    // node; 5 fixed at node 3, and conditions on nodes that do not exist.
    GvWNDb db;
    db.sections.addSection(rectangle("S0", 0));
    db.curves.AddCurve({3, "入流", {QPointF(0, 0.2)}});
    GvStreamLine r = reach("A", {QPointF(0, 0), QPointF(100, 0)}, {0, 100}, {0, 0});
    r.inflowL1 = {0};
    r.inflowL2 = {100};
    r.inflowCurves = {0};
    db.reaches.append(r);
    // Fixed inflows are given by node number, so they refer to the numbering that makeElements
    // sets up below. Numbers -1 and 6 are just outside the valid 0 to 5 and must be passed over,
    // not written beside the array.
    db.bcQ.AddQt(3, 5.0);
    db.bcQ.AddQt(-1, 7.0);
    db.bcQ.AddQt(6, 7.0);
    GvWNDb::makeElements(db, 25);
    QCOMPARE(db.NNode, 6);
    // The array must hold a value for each node. It starts with 9 throughout to show that old
    // contents are overwritten: adding to them would give 11 at node 0.
    double q[6] = {9, 9, 9, 9, 9, 9};
    db.makeLoadQAtTime(1.0, q);
    // An end node gets half of one element's 4, an inner node half of two. Node 3 has 4 from its
    // elements and 5 from the fixed inflow.
    const double expected[6] = {2, 4, 4, 9, 4, 2};
    for (int i = 0; i < 6; ++i)
        QVERIFY2(std::fabs(q[i] - expected[i]) < 1e-12, qPrintable(QString::number(i)));
}

void TstWNDb::sectionsOfAnElement_data()
{
    QTest::addColumn<QList<int>>("ids");   // of the sections at 0, 60 and 100
    QTest::addColumn<double>("s1");
    QTest::addColumn<double>("s2");
    QTest::addColumn<int>("first");        // section list index, -1 null
    QTest::addColumn<int>("second");
    QTest::addColumn<double>("d1");
    QTest::addColumn<double>("d2");
    QTest::addColumn<double>("dS");
    const QList<int> ids{0, 1, 2};
    // The pair is chosen by the element's middle, here 15, which lies between the sections at 0
    // and 60. The distances count from the first section of the pair.
    QTest::newRow("first pair") << ids << 10.0 << 20.0 << 0 << 1 << 10.0 << 20.0 << 60.0;
    // The middle 60 falls on a section and selects the pair 60 to 100. The element starts before
    // that pair, so its first distance is negative: 50 - 60 = -10.
    QTest::newRow("middle on a section: the later pair") << ids << 50.0 << 70.0 << 1 << 2 << -10.0 << 10.0 << 40.0;
    // A section that cannot be found becomes null on its own side only; the other section and the
    // distances are still filled in. Code using the pair must therefore check both pointers.
    QTest::newRow("a section missing from the list") << QList<int>{0, 1, -1} << 80.0 << 90.0 << 1 << -1 << 20.0
                                                     << 30.0 << 40.0;
    QTest::newRow("an index beyond the list") << QList<int>{7, 1, 2} << 10.0 << 20.0 << -1 << 1 << 10.0 << 20.0
                                              << 60.0;
    // The middle 125 lies past the last section at 100, so there is no pair: both pointers are
    // null and the distances are 0.
    QTest::newRow("beyond the sections") << ids << 120.0 << 130.0 << -1 << -1 << 0.0 << 0.0 << 0.0;
}

void TstWNDb::sectionsOfAnElement()
{
    QFETCH(QList<int>, ids);
    QFETCH(double, s1);
    QFETCH(double, s2);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(double, d1);
    QFETCH(double, d2);
    QFETCH(double, dS);
    GvWNDb db;
    db.sections.addSection(rectangle("S0", 0));
    db.sections.addSection(rectangle("S1", -1));
    db.sections.addSection(rectangle("S2", -2));
    db.reaches.append(reach("A", {QPointF(0, 0), QPointF(100, 0)}, {0, 60, 100}, ids));
    eleHydroParameter ele;
    ele.reach = 0;
    ele.s1 = s1;
    ele.s2 = s2;
    db.shiftInS1S2(ele);
    // The return type is written out because the two branches, nullptr and a pointer, need a
    // common type. Comparing addresses shows that the element refers to the section in the list,
    // not to a copy.
    const auto section = [&](int i) -> const GvWNSection* { return i < 0 ? nullptr : db.sections.getSection(i); };
    QCOMPARE(ele.S1, section(first));
    QCOMPARE(ele.S2, section(second));
    QCOMPARE(ele.d1, d1);
    QCOMPARE(ele.d2, d2);
    QCOMPARE(ele.dS, dS);
}

void TstWNDb::elementsAtNodes()
{
    // A gate at 50 in a reach of 20-m elements gets the element
    // [49.5, 50.5]; that element counts at neither of its nodes.
    GvWNDb db;
    db.sections.addSection(rectangle("S0", 0));
    db.gates.AddNewGate();
    db.gates.AddNewGate();
    GvStreamLine r = reach("A", {QPointF(0, 0), QPointF(100, 0)}, {0, 100}, {0, 0});
    r.structPos = {50};
    // Id 1 at position 0, with two gates in the table: the lookup below must return the table
    // index, not the structure's place in the reach.
    r.structIds = {1};
    db.reaches.append(r);
    GvWNDb::makeElements(db, 25);
    QCOMPARE(db.reaches.at(0).nodePos, (QList<double>{0, 20, 40, 49.5, 50.5, 60, 80, 100}));
    QCOMPARE(db.getGateIndex(0, 49.5, 50.5), 1);
    QCOMPARE(db.getGateIndex(0, 40, 49.5), -1);
    // The interval includes its start and excludes its end, so a structure exactly on a node
    // belongs to the element after it and is not found twice.
    QCOMPARE(db.getGateIndex(0, 50, 60), 1);    // s1 <= chainage
    QCOMPARE(db.getGateIndex(0, 40, 50), -1);   // chainage < s2
    db.makeNeOfNode();
    // Node 3 at 49.5 touches the element from 40 and the gate's element, but only the first
    // counts; node 4 is its mirror image. The counts need the nodes and structures, so
    // makeNeOfNode comes after makeElements.
    QCOMPARE(db.neOfNode, (QList<int>{1, 2, 2, 1, 1, 2, 2, 1}));
    db.free();
    QVERIFY(db.neOfNode.isEmpty());
}

void TstWNDb::curvesAndConditions()
{
    GvWNDb db;
    db.curves.AddCurve({5, "水位流量", {QPointF(0, 10), QPointF(100, 12), QPointF(300, 13)}});
    QCOMPARE(db.lookAtCurve(0, 50), 11.0);
    // Beyond the last point the curve holds its last value and is not extended along its slope,
    // which would give 16.5. The reverse lookup below finds 12.5 halfway between 100 and 300.
    QCOMPARE(db.lookAtCurve(0, 1000), 13.0);
    QCOMPARE(db.lookAtCurve_y2x(0, 12.5), 200.0);
    // An index outside the curve list, on either side, gives 0 and no error, so a caller cannot
    // tell it from a curve that really passes through 0.
    QCOMPARE(db.lookAtCurve(-1, 50), 0.0);
    QCOMPARE(db.lookAtCurve(3, 50), 0.0);
    db.bcH.AddHt(2, 8.0);
    db.bcH.AddHt(2, 9.0);
    // Of two conditions on the same node the later one wins: the map has one entry per node.
    QCOMPARE(db.bc_HAtTime(3), (QMap<int, double>{{2, 9.0}}));
    db.pointNodes = {1};
    db.pointNames = {"测点"};
    db.reaches.append(GvStreamLine());
    db.clear();
    QVERIFY(db.reaches.isEmpty() && db.pointNodes.isEmpty() && db.pointNames.isEmpty());
    QVERIFY(db.bcH.nodes.isEmpty());
    // clear drops the reaches, the measuring points and the boundary conditions, but the curve
    // list outlives it.
    QCOMPARE(db.curves.graphs.size(), 1);
}

void TstWNDb::display()
{
    GvWNDb db;
    twoReaches(db);
    db.reaches.append(reach("no sections", {QPointF(0, 100), QPointF(10, 100)}, {}, {}));
    GvWNDb::makeElements(db, 12);
    QList<QPointF> pts;
    QList<QString> texts;
    db.toDisplay(pts, texts);
    // Three labels per reach: first node, last node, and the one at index size / 2, which is 3 of
    // A's 6 nodes and index 2, number 7, of B's 5. The reach without sections has no nodes and
    // adds nothing.
    QCOMPARE(texts, (QList<QString>{"0", "5", "3", "5", "9", "7"}));
    QCOMPARE(pts.at(2), QPointF(30, 0));
    pts.clear();
    texts.clear();
    db.toDisplay1(pts, texts);
    // Here each node of each reach is labelled, 6 + 5 = 11. The common node 5 therefore appears
    // twice, as A's last label and as B's first at index 6.
    QCOMPARE(texts.size(), 11);
    QCOMPARE(texts.at(6), QString("5"));
}

namespace {

// Puts something into each part that the record tests compare, so that a part lost in saving or
// reading shows up as a difference.
void fillRecord(GvWNDb& db)
{
    twoReaches(db);
    db.curveItems = QByteArray("curve drawing");
    db.gates.AddNewGate();
    db.gates.AddNewStation();
    db.jobs.AddRow();
    db.jobs.xdata2[0] = 40;
    // The structure goes in before the division, so A gains the nodes 24.5 and 25.5. That makes 8
    // nodes on A and 4 further ones on B, 12 in all, the count the damaged-record test works
    // against.
    db.reaches[0].structPos = {25};
    db.reaches[0].structIds = {0};
    db.pointNodes = {3};
    db.pointNames = {"测点1"};
    db.bcQ.AddQt(0, 12.0);
    db.bcH.AddHt(9, QList<QPointF>{QPointF(0, 1), QPointF(24, 2)});
    GvWNDb::makeElements(db, 12);
    GvWNDb::makeZ0(db);
}

QByteArray record(const GvWNDb& db)
{
    QByteArray bytes;
    GvByteStream out(&bytes, QIODevice::WriteOnly);
    db.stream_save(&out);
    return bytes;
}

} // namespace

void TstWNDb::recordRoundTrip()
{
    GvWNDb db;
    fillRecord(db);
    const QByteArray bytes = record(db);
    GvWNDb back;
    GvByteStream in(bytes);
    // stream_read goes into a fresh data base, so whatever the comparisons find must have come
    // from the bytes.
    QVERIFY(back.stream_read(&in));
    QVERIFY(in.atEnd());
    QCOMPARE(back.sections.getNames(), (QStringList{"S0", "S1"}));
    QCOMPARE(back.sections.getSection(1)->tableH2A, db.sections.getSection(1)->tableH2A);
    QCOMPARE(back.curveItems, db.curveItems);
    QCOMPARE(back.gates.getNames(), (QStringList{"G0", "H1"}));
    QCOMPARE(back.gates.H2Q(0, 0, 2, 1), db.gates.H2Q(0, 0, 2, 1));
    // A new data base already has one step, so 2 shows that the added row was read.
    QCOMPARE(back.jobs.nSteps(), 2);
    QCOMPARE(back.jobs.xdata2[0].toInt(), 40);
    QCOMPARE(back.reaches.size(), 2);
    QCOMPARE(back.reaches.at(0).nodePos, db.reaches.at(0).nodePos);
    QCOMPARE(back.reaches.at(1).nodeIds, db.reaches.at(1).nodeIds);
    QCOMPARE(back.reaches.at(0).nodeZ0, db.reaches.at(0).nodeZ0);
    QCOMPARE(back.pointNodes, db.pointNodes);
    QCOMPARE(back.pointNames, db.pointNames);
    QCOMPARE(back.bcQ.nodes, db.bcQ.nodes);
    QCOMPARE(back.bcH.series, db.bcH.series);
    QCOMPARE(back.NNode, db.NNode);
    QCOMPARE(back.NE, db.NE);
    // Element counts rebuilt on reading: the structure's element counts at
    // neither node.
    db.makeNeOfNode();
    QCOMPARE(back.neOfNode, db.neOfNode);
    // Saving the read data base again must give the same bytes, which also covers stored values
    // that are not compared one by one above.
    QCOMPARE(record(back), bytes);
}

void TstWNDb::damagedRecords()
{
    GvWNDb db;
    fillRecord(db);
    const QByteArray bytes = record(db);
    // Cut anywhere: refused, the data base as it was.
    for (qsizetype cut : {qsizetype(0), qsizetype(10), bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
        GvWNDb kept;
        kept.reaches.append(reach("kept", {}, {}, {}));
        // The target gets contents of its own in several parts. A reader that replaced the gates
        // and then failed at the reaches would be caught by the name D0, even with the reach list
        // intact.
        kept.gates.AddNewWaterfall();
        GvByteStream in(bytes.left(cut));
        QVERIFY2(!kept.stream_read(&in), qPrintable(QString::number(cut)));
        QCOMPARE(kept.NamesOfStream(), QStringList{"kept"});
        QCOMPARE(kept.gates.getNames(), QStringList{"D0"});
        QCOMPARE(kept.jobs.nSteps(), 1);
    }
    // Node counts that do not fit the reaches.
    for (qint32 nNode : {qint32(-1), qint32(9), qint32(0x7fffffff)}) {
        QByteArray wrong = bytes;
        QByteArray count;
        {
            GvByteStream out(&count, QIODevice::WriteOnly);
            out << nNode;
        }
        // The record ends with two four-byte numbers, the node count being the first. Its
        // replacement is written by the same kind of stream, so size and byte order match and only
        // the value is wrong.
        wrong.replace(wrong.size() - 8, 4, count);
        GvWNDb kept;
        GvByteStream in(wrong);
        QVERIFY2(!kept.stream_read(&in), qPrintable(QString::number(nNode)));
        QCOMPARE(kept.NNode, 0);
        QVERIFY(kept.reaches.isEmpty());
    }
}

// As the class is declared in this .cpp file, its moc output must be included after it, or the
// meta-object that Q_OBJECT declares would have no definition.
GV_TEST_CLASS(TstWNDb)
#include "tst_wndb.moc"
