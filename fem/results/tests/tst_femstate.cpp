// One result state: sizing, setters and have-lists, values at element nodes
// and centres, values at a point against exact fields, extremes, smoothing
// and the time in the name.
#include "femstate.h"
#include "femstates.h"
#include "gvtestregistry.h"
#include "resultfixtures.h"

#include <QtTest>

#include <cmath>

using restest::addGrid;
using restest::addLoose;

namespace {

// Bound for values that come out of interpolation, where rounding enters. Values that are only
// stored and read back are compared with QCOMPARE instead.
constexpr double tol = 1e-9;

// Linear in x and y, so interpolation between corner values reproduces it and the expected numbers
// can be worked by hand, such as f(0.5, 0.25) = 2 + 1.5 - 0.25 = 3.25.
double linear(double x, double y) { return 2 + 3 * x - y; }

// A set with one node variable and one element table of one variable.
struct OneVarSet {
    // Keeps the mesh by address, so the femdb must be declared before this object and outlive it.
    femStates set;
    // Two node names and one table of two element names, so indexes 0 and 1 are both valid. Tests
    // fill one and leave the other unset to reach the paths for a variable that is not there.
    explicit OneVarSet(femdb* db)
        : set(db, {QStringLiteral("n0"), QStringLiteral("n1")}, {QStringLiteral("e0"), QStringLiteral("e1")})
    {
    }
    // The reference points at a state held by the set, so it must not be used after the set is
    // cleared or gone. With points left at 0 the state picks its own count, 5 on a mesh with 4
    // node slots (see createSizes).
    femState& add(int loadId = 0, int points = 0)
    {
        set.addState(QStringLiteral("s"), loadId, points);
        return *set.last();
    }
};

// Which small mesh a point-value row runs on.
enum class Mesh { DistortedQuad, Triangle, Rect8 };

// Returns the mesh by value. Callers keep it in a named variable, because the set stores its
// address.
femdb makeMesh(Mesh m)
{
    // The second argument is the number of node slots per element: a Quad8 needs eight, the other
    // shapes fit in four.
    femdb db(2, m == Mesh::Rect8 ? 8 : 4, m == Mesh::Rect8 ? 3 : 2);
    switch (m) {
    case Mesh::DistortedQuad:
        // Coordinates are x, y pairs going round the element. No two sides are parallel, so the
        // map from the unit square is not affine and finding a point in the element takes more
        // than a scale and a shift.
        addLoose(db, femConst::Quad4, 0, 0, {0, 0, 2, 0.2, 2.4, 1.8, -0.1, 1.5});
        break;
    case Mesh::Triangle:
        addLoose(db, femConst::Tri3, 0, 0, {0, 0, 2, 0, 0, 2});
        break;
    // Material 3 lets pointValueLists hit this element with a search for 3 and miss it with 7.
    case Mesh::Rect8:
        // [0, 2] x [0, 1]: corners, then the mid-side nodes.
        addLoose(db, femConst::Quad8, 3, 0, {0, 0, 2, 0, 2, 1, 0, 1, 1, 0, 2, 0.5, 1, 1, 0, 0.5});
        break;
    }
    // Sorting by stage comes before a state is added, since a state is sized by the nodes and
    // elements its stage covers.
    db.sortbyloadid();
    return db;
}

} // namespace

// Lets Mesh be a test data column. The macro specialises a Qt template, so it has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Mesh)

class TstFemState : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { restest::quiet(); }
    void createSizes_data();
    void createSizes();
    void createCoversTheStage();
    void settersAndHaveLists();
    void eleValueCutToPoints();
    void clearKeepsNameAndPoints();
    void threeNodeElementRepeatsFirst();
    void pointValues_data();
    void pointValues();
    void pointValueLists();
    void pointOutsideTheState();
    void centreValues();
    void extremes();
    void smoothing_data();
    void smoothing();
    void smoothingSkipsContactsBeamsHinges();
    void beamForces_data();
    void beamForces();
    void timeInName_data();
    void timeInName();
};

// The point count is the larger of node slots + 1 and the number asked for: 4 slots with 0 asked
// give 5, with 7 asked give 7, and 8 slots with 0 asked give 9.
void TstFemState::createSizes_data()
{
    QTest::addColumn<int>("nodeSlots");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("points");
    QTest::newRow("4-node slots, 5 asked") << 4 << 5 << 5;
    QTest::newRow("4-node slots, none asked") << 4 << 0 << 5;
    QTest::newRow("4-node slots, 7 asked") << 4 << 7 << 7;
    QTest::newRow("8-node slots") << 8 << 0 << 9;
}

void TstFemState::createSizes()
{
    QFETCH(int, nodeSlots);
    QFETCH(int, asked);
    QFETCH(int, points);
    femdb db(2, nodeSlots, 2);
    addGrid(db, 2, 1);
    db.sortbyloadid();
    femStates set(&db, {"a", "b", "c"}, {"x", "y"});
    // A second table longer than the first, 5 names against 2, so that the element variable count
    // can only come from the longest one.
    set.AddEleTableHead({"p", "q", "r", "s", "t"});
    set.addState(QStringLiteral("s"), 0, asked);
    const femState* s = set.last();
    QVERIFY(s);
    QCOMPARE(s->getNumofPointofEle(), points);
    QCOMPARE(s->getNumofNodeVar(), 3);
    QCOMPARE(s->getNumofEleVar(), 5);   // the longest table
    QCOMPARE(s->getNumofNode(), 6);
    QCOMPARE(s->getNumofEle(), 2);
    for (int e = 0; e < 2; ++e) {
        QCOMPARE(s->getEleTableIndex(e), 0);
        QCOMPARE(s->getEleNumofPoint(e), 0);
        // Variable 4 is the last of the longest table. It reads as zero at each point up to the
        // last, even though both elements follow the shorter table 0 and hold no points yet.
        for (int p = 0; p < points; ++p)
            QCOMPARE(s->get1EleValueByIeIpIv(e, p, 4), 0.0);
    }
    // Last node and last variable, the far corner of the node values. The value 0 here does not
    // mean that it was set; the have-lists checked next tell the two apart.
    QCOMPARE(s->get1NodeValue(5, 2), 0.0);
    QVERIFY(!s->nodehaveNodeIv(0, 5));
    QVERIFY(!s->elehaveEleIv(0, 1));
}

void TstFemState::createCoversTheStage()
{
    // Left square at stage 0, right square at stage 1.
    femdb db(2, 4, 2);
    // The last argument gives the stage of each cell from its column i; the empty one before it is
    // the place of the material.
    addGrid(db, 2, 1, 1, 0, 0, {}, [](int i, int) { return i; });
    db.sortbyloadid();
    OneVarSet v(&db);
    const femState& first = v.add(0);
    QCOMPARE(first.getNumofNode(), 4);
    QCOMPARE(first.getNumofEle(), 1);
    // Stages add up: the state of stage 1 holds the left square too, and the two nodes of the
    // shared side count once, 4 + 4 - 2 = 6.
    const femState& second = v.add(1);
    QCOMPARE(second.getNumofNode(), 6);
    QCOMPARE(second.getNumofEle(), 2);
    QCOMPARE(second.getLoadId(), 1);
}

void TstFemState::settersAndHaveLists()
{
    femdb db(2, 4, 2);
    // Nodes are numbered row by row, 0 to 3 at the bottom and 4 to 7 on top.
    addGrid(db, 3, 1);   // 8 nodes
    db.sortbyloadid();
    femStates set(&db, {"a", "b", "c"}, {"x"});
    set.addState(QStringLiteral("s"), 0, 0);
    femState& s = *set.last();

    // Mind the argument order: the setter and nodehaveNodeIv take the variable first and then the
    // node, while get1NodeValue takes the node first.
    s.set1NodeValue(2, 7, 1.5);
    // A second write to the same place replaces the value instead of adding to it.
    s.set1NodeValue(2, 7, 4.25);
    QVERIFY(s.nodehaveNodeIv(2, 7));
    QVERIFY(!s.nodehaveNodeIv(1, 7));
    QCOMPARE(s.get1NodeValue(7, 2), 4.25);
    // A negative node number is answered with 0.
    QCOMPARE(s.get1NodeValue(-1, 2), 0.0);

    // setNodesValue gets no count, so the array must hold one value for each node of the state, 8
    // here.
    const double all[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    s.setNodesValue(0, all);
    QVector<double> picked;
    // The result keeps the order and length of the request: the invalid -3 gives a 0 in its place
    // and is not dropped.
    s.getNodeValues({6, -3, 1}, 0, picked);
    QCOMPARE(picked, (QVector<double>{6, 0, 1}));

    // Element 1 has nodes 1, 2, 6, 5: node variable 2 only at node 7 so far.
    QVERIFY(s.elehaveNodeIv(0, 0));
    QVERIFY(!s.elehaveNodeIv(2, 1));
    // An element has a node variable only once all its nodes have it, so these four writes turn
    // the answer for element 1 from false to true.
    for (int n : {1, 2, 5, 6})
        s.set1NodeValue(2, n, n * 10.0);
    QVERIFY(s.elehaveNodeIv(2, 1));
    double out[4] = {-1, -1, -1, -1};
    QVERIFY(s.get1NodeValueInEle(1, 2, out));
    // Values come in the element's own node order 1, 2, 6, 5, not by rising node number.
    QCOMPARE(QList<double>(out, out + 4), (QList<double>{10, 20, 60, 50}));

    s.setEleTableIndex(2, 1);
    QCOMPARE(s.getEleTableIndex(2), 1);
    s.addNoteText(QStringLiteral("流量=1"));
    QCOMPARE(*s.getNotesText(), QStringList{QStringLiteral("流量=1")});
}

void TstFemState::eleValueCutToPoints()
{
    femdb db(2, 4, 2);
    addGrid(db, 2, 1);
    db.sortbyloadid();
    OneVarSet v(&db);
    femState& s = v.add(0, 5);
    double many[20];
    for (int i = 0; i < 20; ++i)
        many[i] = i + 1;
    // Twenty values offered to an element with room for 5. The rest must be dropped, or they would
    // run into the values of element 1.
    s.set1EleValue(1, 0, many, 20);
    QCOMPARE(s.getEleNumofPoint(0), 5);
    for (int p = 0; p < 5; ++p)
        QCOMPARE(s.get1EleValueByIeIpIv(0, p, 1), p + 1.0);
    QCOMPARE(s.get1EleValueByIeIpIv(1, 0, 1), 0.0);   // the next element untouched
    // A count of -1 means one value for each node of the element, 4 for this square, so the array
    // must hold at least that many.
    s.set1EleValue(1, 1, many, -1);
    QCOMPARE(s.getEleNumofPoint(1), 4);
    QVERIFY(s.elehaveEleIv(1, 1));
    QVERIFY(!s.elehaveEleIv(0, 1));
    double out[3];
    // Element 0, point index 3, then a list of variables. The output needs one entry per listed
    // variable; a repeated one is answered twice, and the unset variable 0 gives 0.
    s.get1EleValuesByIeIpIv(0, 3, {1, 0, 1}, out);
    QCOMPARE(QList<double>(out, out + 3), (QList<double>{4, 0, 4}));
}

void TstFemState::clearKeepsNameAndPoints()
{
    femdb db(2, 4, 2);
    addGrid(db, 1, 1);
    db.sortbyloadid();
    OneVarSet v(&db);
    // Six points, one more than the default 5, so the check after clear cannot pass by a fallback
    // to the default.
    v.set.addState(QStringLiteral("Time=3h"), 0, 6);
    femState& s = *v.set.last();
    s.addNoteText(QStringLiteral("x"));
    s.setNodeLoads({1, 2, 3, 4}, {0, 0, 0, 0});
    s.clear();
    QCOMPARE(s.getNumofNode(), 0);
    QCOMPARE(s.getNumofEle(), 0);
    QCOMPARE(s.getNumofNodeVar(), 0);
    QCOMPARE(s.getNumofEleVar(), 0);
    QVERIFY(s.getNotesText()->isEmpty());
    QVERIFY(s.getNodeFx().isEmpty());
    QCOMPARE(s.getName(), QStringLiteral("Time=3h"));
    QCOMPARE(s.getNumofPointofEle(), 6);
}

void TstFemState::threeNodeElementRepeatsFirst()
{
    femdb db = makeMesh(Mesh::Triangle);
    OneVarSet v(&db);
    femState& s = v.add();
    const double pts[3] = {7, 8, 9};
    // The count -1 resolves to 3 on a triangle, so reading three values from pts stays within the
    // array.
    s.set1EleValue(0, 0, pts, -1);
    QCOMPARE(s.getEleNumofPoint(0), 3);
    // Element values come back in four entries even for a triangle, so the buffer needs room for
    // 4. The last entry repeats the first, 7, 8, 9, 7, which lets a caller treat each plane
    // element as four-cornered.
    double out[4] = {0, 0, 0, 0};
    QVERIFY(s.get1EleValue(0, 0, out));
    QCOMPARE(QList<double>(out, out + 4), (QList<double>{7, 8, 9, 7}));
    QVERIFY(!s.get1EleValue(0, 1, out));

    // Node values: false at the first node lacking the variable, the
    // earlier entries written.
    s.set1NodeValue(1, 0, 5);
    double nodes[4] = {-1, -1, -1, -1};
    QVERIFY(!s.get1NodeValueInEle(0, 1, nodes));
    QCOMPARE(nodes[0], 5.0);
    QCOMPARE(nodes[1], -1.0);
    s.set1NodeValue(1, 1, 6);
    s.set1NodeValue(1, 2, 7);
    QVERIFY(s.get1NodeValueInEle(0, 1, nodes));
    QCOMPARE(QList<double>(nodes, nodes + 4), (QList<double>{5, 6, 7, 5}));
}

void TstFemState::pointValues_data()
{
    QTest::addColumn<Mesh>("mesh");
    QTest::addColumn<int>("field");    // 0 linear, 1 bilinear with an xy term, 2 x squared
    QTest::addColumn<int>("matid");    // -1: any material
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<double>("expected");

    // f = 2 + 3x - y, worked by hand at each point.
    QTest::newRow("linear, distorted quad") << Mesh::DistortedQuad << 0 << -1 << QPointF(1.0, 0.8) << 4.2;
    // The side from (2, 0.2) to (2.4, 1.8) passes x = 2.25 at y = 1.2, so the point lies only 0.15
    // inside it.
    QTest::newRow("linear, distorted quad, near a side") << Mesh::DistortedQuad << 0 << -1 << QPointF(2.1, 1.2) << 7.1;
    QTest::newRow("linear, distorted quad, by material") << Mesh::DistortedQuad << 0 << 0 << QPointF(1.0, 0.8) << 4.2;
    QTest::newRow("linear, triangle") << Mesh::Triangle << 0 << -1 << QPointF(0.5, 0.5) << 3.0;
    // x + y = 1.9, just inside the sloping side x + y = 2.
    QTest::newRow("linear, triangle off centre") << Mesh::Triangle << 0 << -1 << QPointF(1.2, 0.7) << 4.9;
    // g = 1 + x + 2y + 3xy on the 8-node rectangle [0, 2] x [0, 1].
    QTest::newRow("quadratic xy term, 8-node") << Mesh::Rect8 << 1 << 3 << QPointF(0.5, 0.25) << 2.375;
    // 1 + 1.6 + 1.8 + 3 * 1.6 * 0.9 = 8.72.
    QTest::newRow("quadratic xy term, 8-node, far corner") << Mesh::Rect8 << 1 << 3 << QPointF(1.6, 0.9) << 8.72;
    // Only the corners enter: x^2 at the centre (1, 0.5) gives the corners'
    // mean (0 + 4 + 4 + 0) / 4 = 2 where the field is 1.
    QTest::newRow("x squared, 8-node, corners only") << Mesh::Rect8 << 2 << 3 << QPointF(1.0, 0.5) << 2.0;
}

void TstFemState::pointValues()
{
    QFETCH(Mesh, mesh);
    QFETCH(int, field);
    QFETCH(int, matid);
    QFETCH(QPointF, p);
    QFETCH(double, expected);
    // Indexed by the "field" column, so the order here must match the numbers used in the rows.
    const std::function<double(double, double)> fields[3] = {
        linear, [](double x, double y) { return 1 + x + 2 * y + 3 * x * y; },
        [](double x, double) { return x * x; }};

    femdb db = makeMesh(mesh);
    OneVarSet v(&db);
    femState& s = v.add();
    // The same field goes into node variable 1 and element variable 1, so both ways of
    // interpolating must meet the same expected value. Variable 0 stays unset, which would show up
    // a mix-up of indexes.
    restest::setNodeField(s, db, 1, fields[field]);
    restest::setEleField(s, db, 1, fields[field]);
    const double xy[2] = {p.x(), p.y()};

    double out[2] = {-1, -1};
    if (matid < 0) {
        // Starts at 1, a value the calls are not expected to give, so the 0 checked below must
        // have been written by the call.
        int status = 1;
        QCOMPARE_LE(std::fabs(s.getPointValue_nodev(xy, 1, status) - expected), tol);
        QCOMPARE(status, 0);
        QCOMPARE_LE(std::fabs(s.getPointValue_elev(xy, 1, status) - expected), tol);
        QCOMPARE(status, 0);
        QCOMPARE(s.getPointValues_elev(xy, 1, 1, 1, 1, out), 0);
    } else {
        // The 8-node rows have to come this way, because the search without a material does not
        // find that element.
        s.getPointValues_elev(matid, xy, 1, 1, 1, 1, out);
    }
    QCOMPARE_LE(std::fabs(out[0] - expected), tol);
    QCOMPARE_LE(std::fabs(out[1] - expected), tol);
}

void TstFemState::pointValueLists()
{
    femdb db = makeMesh(Mesh::Rect8);
    OneVarSet v(&db);
    femState& s = v.add();
    // Node variable 0 and element variable 1 are filled, the other two left unset, so a swap of
    // the two lists in the call below would show.
    restest::setNodeField(s, db, 0, linear);
    restest::setEleField(s, db, 1, linear);
    const double xy[2] = {0.5, 0.25};   // f = 2 + 1.5 - 0.25
    double out[4] = {-1, -1, -1, -1};
    // Node variables first, then element variables; unset ones give 0.
    QCOMPARE(s.getPointValues_elev(3, xy, {0, 1}, {1, 0}, out), 0);
    QCOMPARE(QList<double>(out, out + 4), (QList<double>{3.25, 0, 3.25, 0}));
    // The 8-node element is found only by the search with a material.
    std::fill(out, out + 4, -1.0);
    // On a miss the output is still written, with zeros, so the return value and not the numbers
    // tells whether the point was found.
    QCOMPARE(s.getPointValues_elev(xy, {1, 0}, out), -1);
    QCOMPARE(QList<double>(out, out + 2), (QList<double>{0, 0}));
    QCOMPARE(s.getPointValues_elev(7, xy, {0}, {1}, out), -1);   // another material
    int status = 0;
    QCOMPARE(s.getPointValue_nodev(xy, 0, status), 0.0);
    QCOMPARE(status, -1);

    // An element that lacks a node variable at one node: status -1.
    femdb quad = makeMesh(Mesh::DistortedQuad);
    OneVarSet w(&quad);
    femState& t = w.add();
    t.set1NodeValue(0, 0, 1);
    t.set1NodeValue(0, 1, 1);
    // Node 3 is left without the variable, although the point itself lies inside the element.
    t.set1NodeValue(0, 2, 1);
    QCOMPARE(t.getPointValue_nodev(xy, 0, status), 0.0);
    QCOMPARE(status, -1);
    // An element variable the element lacks: status 0, value 0.
    QCOMPARE(t.getPointValue_elev(xy, 1, status), 0.0);
    // Status 0 therefore says only that an element was found. To tell an unset element variable
    // from a true 0, ask elehaveEleIv.
    QCOMPARE(status, 0);
}

void TstFemState::pointOutsideTheState()
{
    // Right square at stage 1: a state of stage 0 does not hold it.
    femdb db(2, 4, 2);
    addGrid(db, 2, 1, 1, 0, 0, {}, [](int i, int) { return i; });
    db.sortbyloadid();
    OneVarSet v(&db);
    femState& s = v.add(0);
    restest::setEleField(s, db, 0, linear);
    int status = 0;
    const double right[2] = {1.5, 0.5};
    // The mesh has an element at (1.5, 0.5), but the state of stage 0 covers only the first
    // element, so the answer is the same as for a point outside the mesh.
    QCOMPARE(s.getPointValue_elev(right, 0, status), 0.0);
    QCOMPARE(status, -1);
    const double outside[2] = {5, 5};
    QCOMPARE(s.getPointValue_elev(outside, 0, status), 0.0);
    QCOMPARE(status, -1);
    const double left[2] = {0.5, 0.5};
    // f(0.5, 0.5) = 2 + 1.5 - 0.5 = 3: the misses before do not keep the state from answering
    // where it has an element.
    QCOMPARE_LE(std::fabs(s.getPointValue_elev(left, 0, status) - 3.0), tol);
    QCOMPARE(status, 0);
}

void TstFemState::centreValues()
{
    femdb db(2, 4, 2);
    addGrid(db, 1, 1, 2.0);   // [0, 2]^2
    // The corners give f = 14, 20 and 12. Their plain mean would be 15.33, which tells it apart
    // from the 15 expected below.
    addLoose(db, femConst::Tri3, 0, 0, {4, 0, 6, 0, 4, 2});
    db.sortbyloadid();
    OneVarSet v(&db);
    femState& s = v.add();
    restest::setNodeField(s, db, 0, linear);
    restest::setEleField(s, db, 0, linear);
    // Square: the mean of its corners, f(1, 1) = 4.
    QCOMPARE_LE(std::fabs(s.get1NodeValueAtEleCen(0, 0) - 4.0), tol);
    QCOMPARE_LE(std::fabs(s.get1EleValueAtEleCen(0, 0) - 4.0), tol);
    // Triangle: its first corner counts twice, (14 + 20 + 12 + 14) / 4 = 15.
    QCOMPARE_LE(std::fabs(s.get1NodeValueAtEleCen(1, 0) - 15.0), tol);
    QCOMPARE_LE(std::fabs(s.get1EleValueAtEleCen(1, 0) - 15.0), tol);
}

void TstFemState::extremes()
{
    femdb db(2, 4, 2);
    // The function gives each cell its column as material, so element 0 has material 0 and element
    // 1 has material 1.
    addGrid(db, 2, 1, 1, 0, 0, [](int i, int) { return i; });
    addLoose(db, femConst::Beam2, 0, 0, {0, 3, 1, 3});
    db.sortbyloadid();
    OneVarSet v(&db);
    femState& s = v.add();
    // Node field x + 10 y: 0, 1, 2, 10, 11, 12; the beam's nodes 30, 31.
    restest::setNodeField(s, db, 0, [](double x, double y) { return x + 10 * y; });
    double min = 0, max = 0;
    s.getMinMax_nodev(0, min, max);
    QCOMPARE(min, 0.0);
    QCOMPARE(max, 31.0);
    // One flag per node, and nodes past the end of the list count as off. Nodes 0 and 2 remain,
    // with values 0 and 2.
    s.getMinMax_nodev(0, min, max, {true, false, true});
    QCOMPARE(min, 0.0);
    QCOMPARE(max, 2.0);
    // Nodes of flagged plane elements only: element 1, and not the beam.
    s.getMinMax_nodev1(0, min, max, {false, true, true});
    // Element 1 has nodes 1, 2, 5, 4 with the values 1, 2, 12, 11.
    QCOMPARE(min, 1.0);
    QCOMPARE(max, 12.0);
    s.getMinMax_nodev(1, min, max);
    // With nothing to look at, the limits stay at their starting values. A minimum above the
    // maximum is thus the sign of an empty result.
    QCOMPARE(min, 1e30);
    QCOMPARE(max, -1e30);

    // Element points 1..4 and 5..8; element 1 follows table 1.
    const double a[4] = {1, 2, 3, 4};
    const double b[4] = {5, 6, 7, 8};
    s.set1EleValue(0, 0, a, -1);
    s.set1EleValue(0, 1, b, -1);
    s.setEleTableIndex(1, 1);
    // The last argument is the table. Only elements that follow it count, as variable 0 means
    // something else in another table.
    s.getMinMax_elev(0, min, max, 0);
    QCOMPARE(min, 1.0);
    QCOMPARE(max, 4.0);
    s.getMinMax_elev(0, min, max, 1);
    QCOMPARE(min, 5.0);
    QCOMPARE(max, 8.0);
    s.getMinMax_elev(0, min, max, 2);   // a table no element follows
    QCOMPARE(min, 1e30);
    QCOMPARE(max, -1e30);
    s.setEleTableIndex(1, 0);
    // The list stops before element 1, which counts as off, and element 0 is switched off by its
    // flag, so nothing is left.
    s.getMinMax_elev(0, min, max, {false}, 0);   // element 1 behind the flags
    QCOMPARE(min, 1e30);
    s.getMinMax_elev(0, min, max, {false, true}, 0);
    QCOMPARE(min, 5.0);
    QCOMPARE(max, 8.0);
    // Here the flags are indexed by material, not by element. The beam also has material 0 but
    // holds no element values, so it does not enter.
    s.getMinMax_elev_byMat(0, min, max, {true}, 0);   // material 1 behind the flags
    QCOMPARE(min, 1.0);
    QCOMPARE(max, 4.0);
    s.getMinMax_elev_byMat(0, min, max, {false, true}, 0);
    QCOMPARE(min, 5.0);
    QCOMPARE(max, 8.0);
}

void TstFemState::smoothing_data()
{
    QTest::addColumn<bool>("twoMaterials");
    QTest::addColumn<bool>("byMat");
    QTest::addColumn<QList<double>>("left");
    QTest::addColumn<QList<double>>("right");
    // Left square points 1, 2, 3, 4 (nodes 0, 1, 4, 3), right square 10, 20,
    // 30, 40 (nodes 1, 2, 5, 4): node 1 averages 2 and 10, node 4 3 and 40.
    const QList<double> leftAveraged{1, 6, 21.5, 4};
    const QList<double> rightAveraged{6, 20, 30, 21.5};
    QTest::newRow("one material, across") << false << false << leftAveraged << rightAveraged;
    QTest::newRow("one material, by material") << false << true << leftAveraged << rightAveraged;
    QTest::newRow("two materials, across") << true << false << leftAveraged << rightAveraged;
    // Only this pairing keeps the sides apart: the squares differ in material and smoothing stops
    // at the material border.
    QTest::newRow("two materials, by material") << true << true << QList<double>{1, 2, 3, 4}
                                                << QList<double>{10, 20, 30, 40};
}

void TstFemState::smoothing()
{
    QFETCH(bool, twoMaterials);
    QFETCH(bool, byMat);
    QFETCH(QList<double>, left);
    QFETCH(QList<double>, right);
    femdb db(2, 4, 2);
    addGrid(db, 2, 1, 1, 0, 0, [&](int i, int) { return twoMaterials ? i : 0; });
    db.sortbyloadid();
    OneVarSet v(&db);
    femState& s = v.add(0, 5);
    // Four corner values and a fifth in the slot that belongs to no node; the 99 would spoil the
    // averages if it were taken in.
    const double a[5] = {1, 2, 3, 4, 99};
    const double b[5] = {10, 20, 30, 40, 99};
    s.set1EleValue(0, 0, a, 5);
    s.set1EleValue(0, 1, b, 5);
    s.smoothAll(0, byMat);
    double out[4];
    QVERIFY(s.get1EleValue(0, 0, out));
    QCOMPARE(QList<double>(out, out + 4), left);
    QVERIFY(s.get1EleValue(1, 0, out));
    QCOMPARE(QList<double>(out, out + 4), right);
    QCOMPARE(s.get1EleValueByIeIpIv(0, 4, 0), 99.0);   // the free slot keeps its value
    // Five values were set, but smoothing leaves the element with a count of 4, its number of
    // nodes.
    QCOMPARE(s.getEleNumofPoint(0), 4);
    // Another table is left alone.
    s.setEleTableIndex(1, 1);
    const double c[4] = {100, 100, 100, 100};
    // In the rows that averaged before, point 2 of the left square is now 6. If the tables mixed,
    // node 1 would become (6 + 100) / 2 = 53 instead of staying 100.
    s.set1EleValue(0, 1, c, -1);
    s.smoothAll(0, false);
    QVERIFY(s.get1EleValue(1, 0, out));
    QCOMPARE(QList<double>(out, out + 4), (QList<double>{100, 100, 100, 100}));
}

void TstFemState::smoothingSkipsContactsBeamsHinges()
{
    femdb db(2, 4, 2);
    addGrid(db, 2, 1);
    // Nodes 1 (1, 0) and 4 (1, 1) of the shared side.
    const int contact[4] = {1, 4, 4, 1};
    const int line[2] = {1, 4};
    db.AddEle(femConst::Contact4, 0, 0, contact);
    db.AddEle(femConst::Beam2, 0, 0, line);
    db.AddEle(femConst::BeamHinge, 0, 0, line);
    db.sortbyloadid();
    OneVarSet v(&db);
    femState& s = v.add();
    const double a[4] = {1, 2, 3, 4};
    const double b[4] = {10, 20, 30, 40};
    // Far from the squares' values, so one stray share would show: node 1 would get (2 + 10 +
    // 1000) / 3 = 337.3 instead of 6.
    const double big[4] = {1000, 1000, 1000, 1000};
    s.set1EleValue(0, 0, a, -1);
    s.set1EleValue(0, 1, b, -1);
    for (int e = 2; e < 5; ++e)
        s.set1EleValue(0, e, big, -1);
    s.smoothAll(0, false);
    double out[4];
    QVERIFY(s.get1EleValue(0, 0, out));
    QCOMPARE(QList<double>(out, out + 4), (QList<double>{1, 6, 21.5, 4}));
    for (int e = 2; e < 5; ++e) {
        QVERIFY(s.get1EleValue(e, 0, out));
        // Compares only as many entries as the element has nodes, since the line elements have
        // two.
        for (int k = 0; k < db.getNNode(e); ++k)
            QCOMPARE(out[k], 1000.0);
    }
}

void TstFemState::beamForces_data()
{
    QTest::addColumn<int>("beams");
    QTest::addColumn<QList<double>>("expected");   // points of each beam, in order
    // Beams 0-1 and 1-2 on the x axis, a third 1-3 upwards.
    QTest::newRow("two meet: averaged") << 2 << QList<double>{5, 8, 8, 11};
    QTest::newRow("three meet: unchanged") << 3 << QList<double>{5, 7, 9, 11, 13, 15};
}

void TstFemState::beamForces()
{
    QFETCH(int, beams);
    QFETCH(QList<double>, expected);
    femdb db(2, 4, 2);
    for (const QPointF& p : {QPointF(0, 0), QPointF(1, 0), QPointF(2, 0), QPointF(1, 1)}) {
        const double c[2] = {p.x(), p.y()};
        db.AddXYZ(c);
    }
    const int ends[3][2] = {{0, 1}, {1, 2}, {1, 3}};
    for (int i = 0; i < beams; ++i)
        db.AddEle(femConst::Beam2, 0, 0, ends[i]);
    // A beam that follows table 0 does not count at node 1.
    db.AddEle(femConst::Beam2, 0, 0, ends[1]);
    // All beams are of stage 0. The code below relies on them keeping the order in which they were
    // added, with the extra beam at index `beams`.
    db.sortbyloadid();
    OneVarSet v(&db);
    femState& s = v.add();
    for (int i = 0; i < beams; ++i) {
        const double f[2] = {5.0 + 4 * i, 7.0 + 4 * i};
        s.set1EleValue(1, i, f, -1);
        s.setEleTableIndex(i, 1);
    }
    const double other[2] = {1000, 1000};
    s.set1EleValue(1, beams, other, -1);
    // Variable 1, and -1 for beams of any material.
    s.smoothMNQ(1, -1);
    QList<double> got;
    double out[4];
    for (int i = 0; i < beams; ++i) {
        QVERIFY(s.get1EleValue(i, 1, out));
        got << out[0] << out[1];
    }
    QCOMPARE(got, expected);
    // The extra beam keeps its 1000. Had it counted at node 1 in the first row, three beams would
    // meet there and the average 8 would not appear.
    QVERIFY(s.get1EleValue(beams, 1, out));
    QCOMPARE(out[0], 1000.0);
    s.smoothMNQ(1, 5);   // no beam of material 5: nothing changes
    QVERIFY(s.get1EleValue(0, 1, out));
    QCOMPARE(out[0], expected.at(0));
}

void TstFemState::timeInName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("time");
    QTest::addColumn<QString>("unit");
    QTest::newRow("days") << "step=3,Time=365d" << 365.0 << "d";
    QTest::newRow("hours") << "step=1,Time=6h" << 6.0 << "h";
    QTest::newRow("decimal days") << "Time=10.5d" << 10.5 << "d";
    // The number is read, but only a lower-case h means hours. The unit falls back to d and 48 is
    // not converted.
    QTest::newRow("capital unit") << "step=2,Time=48H" << 48.0 << "d";
    QTest::newRow("unsteady seepage, bracketed hours") << "渗流2,Time=12(h),H=30(m)" << 12.0 << "h";
    QTest::newRow("bracketed hours in exponent form") << "渗流9,Time=1.5e+06(h),H=3" << 1.5e6 << "h";
    QTest::newRow("second Time= ends the piece") << "a,Time=2h Time=5h" << 2.0 << "h";
    // Brackets are accepted only around h; with other text in them the number is dropped as well,
    // unlike in the "capital unit" row.
    QTest::newRow("other bracketed text") << "Time=7(x)" << 0.0 << "d";
    // Number and unit are read apart: without digits the time is 0, yet the h still counts.
    QTest::newRow("no number") << "Time=h" << 0.0 << "h";
}

void TstFemState::timeInName()
{
    QFETCH(QString, name);
    QFETCH(double, time);
    QFETCH(QString, unit);
    femdb db(2, 4, 2);
    // No names and an empty mesh are enough, since the time and its unit come from the state's
    // name alone.
    femStates set(&db);
    set.addState(name, 0, 0);
    QCOMPARE(set.last()->getTime(), time);
    QCOMPARE(set.last()->getTime_unit(), unit);
}

GV_TEST_CLASS(TstFemState)
#include "tst_femstate.moc"
