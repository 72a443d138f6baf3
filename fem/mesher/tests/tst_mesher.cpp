// The mesher on gmsh, from zone descriptions through the server's geometry:
// conforming shared edges, holes, beams on shared nodes, mesh lines
// followed by element edges, stages as prefixes, triangles or quadrilaterals,
// the element-size factor, overlapping zones, and refused input. Areas are
// checked against the zones' own areas, and every mesh against the mesh
// invariants (meshfixtures.h).
#include "meshfixtures.h"

#include "gvtestregistry.h"
#include "nggeofiledata.h"

#include <QtTest>

#include <thread>

using namespace meshtest;

// Builds zone descriptions with Model, has the mesh service turn each into a geometry, meshes that
// into a femdb and measures the result. The meshes under test go through checkMesh, which gives
// the plane elements' area, or NaN when a mesh rule is broken, so a single comparison by near
// covers both. The helpers in the unnamed namespace measure what an area cannot show, above all
// whether element sides follow a line. The refusal cases call the mesher directly, because their
// geometry need not belong to their zones, and compare the database's bytes before and after the
// call.
class TstMesher : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared, initTestCase once before the others. A slot
    // ending in _data fills the table whose rows the slot of the same name then runs over, so the
    // two names must stay in step.
    void initTestCase();
    void sharedEdge_data();
    void sharedEdge();
    void holeStaysEmpty_data();
    void holeStaysEmpty();
    void beamLine_data();
    void beamLine();
    void meshLineFollowed();
    void stagesArePrefixes();
    void trianglesOrQuads();
    void sizeFactor_data();
    void sizeFactor();
    void smallerZoneWins_data();
    void smallerZoneWins();
    void refused_data();
    void refused();
    void concurrentCalls();
};

namespace {

// The tolerance is relative to the expected value b but not below tol itself: an expected 400
// allows 4e-7, an expected 0 allows 1e-9. A NaN in a makes the comparison false, which is how a
// mesh that checkMesh rejects fails the test.
bool near(double a, double b, double tol = 1e-9)
{
    return std::fabs(a - b) <= tol * std::max(1.0, std::fabs(b));
}

// Distance of p from the segment a-b.
double distance(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    // The squared length divides the projection below, so a and b must differ.
    const double len2 = d.x() * d.x() + d.y() * d.y();
    // Clamping t keeps the foot of the perpendicular on the segment. For p (3, 1) and the segment
    // (0, 0)-(2, 0), t is 6 / 4 = 1.5, cut to 1, and the distance is measured to the end (2, 0):
    // the square root of 2.
    const double t = std::clamp(((p - a).x() * d.x() + (p - a).y() * d.y()) / len2, 0.0, 1.0);
    const QPointF q = a + t * d - p;
    return std::hypot(q.x(), q.y());
}

QPointF node(const femdb& db, int i)
{
    return {db.get1x(i), db.get1y(i)};
}

// Summed length of the plane elements' sides that lie on the polyline.
double sidesAlong(const femdb& db, const Outline& line)
{
    // A side between two elements is met once from each of them. The ordered key makes both the
    // same entry, so its length counts once.
    std::set<std::pair<int, int>> sides;
    for (int e = 0; e < db.countOfEle(); ++e) {
        if (db.getEleType(e) == femConst::Beam2)
            continue;
        const int n = db.getNNode(e);
        for (int k = 0; k < n; ++k) {
            const int a = db.IeIp(e, k), b = db.IeIp(e, (k + 1) % n);
            // Both ends must lie on the same segment of the line. A side that cuts across a bend,
            // with its ends on two neighbouring segments, is therefore not taken as following the
            // line.
            for (qsizetype s = 0; s + 1 < line.size(); ++s)
                if (distance(node(db, a), line[s], line[s + 1]) < 1e-9
                    && distance(node(db, b), line[s], line[s + 1]) < 1e-9)
                    sides.insert(edgeKey(a, b));
        }
    }
    double length = 0;
    for (const auto& [a, b] : sides)
        length += std::hypot(db.get1x(a) - db.get1x(b), db.get1y(a) - db.get1y(b));
    return length;
}

double lineLength(const Outline& line)
{
    // A line of one point or none has length 0, as the loop condition adds to s and does not
    // subtract from the size.
    double length = 0;
    for (qsizetype s = 0; s + 1 < line.size(); ++s)
        length += std::hypot(line[s + 1].x() - line[s].x(), line[s + 1].y() - line[s].y());
    return length;
}

} // namespace

void TstMesher::initTestCase()
{
    quietMeshes();
}

void TstMesher::sharedEdge_data()
{
    addTriangleRows();
}

void TstMesher::sharedEdge()
{
    QFETCH(bool, triangles);
    Model m(0.2, triangles);
    m.zone(rect(0, 0, 1, 1), 0).zone(rect(1, 0, 2, 1), 1);
    femdb db(2, 4, 2);
    QString message;
    QCOMPARE(m.mesh(db, &message), int(GvMesher::Ok));
    QVERIFY(message.isEmpty());
    QVERIFY(near(checkMesh(db), 2.0));

    // Every node on x = 1 belongs to elements of both zones.
    std::set<int> left, right;
    double leftArea = 0;
    for (int e = 0; e < db.countOfEle(); ++e) {
        for (int k = 0; k < db.getNNode(e); ++k)
            (db.getEleMatid(e) == 0 ? left : right).insert(db.IeIp(e, k));
        if (db.getEleMatid(e) == 0)
            leftArea += eleArea(db, e);
    }
    QVERIFY(near(leftArea, 1.0));
    int onInterface = 0;
    for (int i = 0; i < db.countOfNode(); ++i) {
        // Nodes are compared within a tolerance, since the mesher's coordinates on x = 1 may carry
        // rounding.
        if (std::fabs(db.get1x(i) - 1) > 1e-9)
            continue;
        ++onInterface;
        QVERIFY2(left.count(i) && right.count(i), qPrintable(QString("node %1 at y %2").arg(i).arg(db.get1y(i))));
    }
    // The shared side is 1 long and the size 0.2, which makes five element sides and so six nodes.
    // This also keeps the loop above from passing with no node found.
    QVERIFY(onInterface >= 6);

    // The mesh keeps what it was made from.
    QCOMPARE(db.getMeshZones().outlines, m.z.outlines);
    QVERIFY(!db.getGeoData().records5.isEmpty());
}

void TstMesher::holeStaysEmpty_data()
{
    QTest::addColumn<Outline>("hole");
    QTest::addColumn<bool>("triangles");
    const Outline inner = rect(1, 1, 3, 3);
    // The diamond meets the outline in the single point (2, 0), in the middle of the bottom side,
    // so outline and hole share a point but no segment.
    const Outline diamond = {QPointF(2, 0), QPointF(3, 1), QPointF(2, 2), QPointF(1, 1), QPointF(2, 0)};
    QTest::newRow("inner hole") << inner << true;
    QTest::newRow("inner hole, quadrilaterals") << inner << false;
    QTest::newRow("hole touching the outline at a corner") << diamond << true;
    QTest::newRow("hole touching the outline, quadrilaterals") << diamond << false;
}

void TstMesher::holeStaysEmpty()
{
    QFETCH(Outline, hole);
    QFETCH(bool, triangles);
    Model m(0.25, triangles);
    // The hole is a zone without material. Being the smaller of the two it takes its area from the
    // square, and having no material it gets no elements.
    m.zone(rect(0, 0, 4, 4), 0).zone(hole, -1);
    femdb db(2, 4, 2);
    QCOMPARE(m.mesh(db), int(GvMesher::Ok));
    // The inner hole leaves 16 - 4 = 12, the diamond 16 - 2 = 14.
    QVERIFY(near(checkMesh(db), 16 - std::fabs(polygonArea(hole))));
    // Element centres are tested and not corners, because nodes on the rim of the hole are
    // expected.
    const QPolygonF holePolygon(hole);
    for (int e = 0; e < db.countOfEle(); ++e)
        QVERIFY(!holePolygon.containsPoint(eleCentre(db, e), Qt::OddEvenFill));
}

void TstMesher::beamLine_data()
{
    QTest::addColumn<Outline>("beam");
    QTest::addColumn<int>("beamMat");
    QTest::addColumn<int>("beamStage");
    QTest::addColumn<bool>("beams");
    const Outline inside = {QPointF(0.2, 0.5), QPointF(0.8, 0.5)};
    // This beam lies on the side both zones share, so its nodes belong to elements of either zone,
    // and it must still appear once and not once per zone.
    const Outline onEdge = {QPointF(1, 0.1), QPointF(1, 0.9)};
    QTest::newRow("inside a zone") << inside << 3 << 0 << true;
    QTest::newRow("inside a zone, later stage") << inside << 3 << 2 << true;
    QTest::newRow("along the edge between two zones") << onEdge << 3 << 0 << true;
    // Without a material the line still shapes the mesh as a mesh line would, but leaves no beam
    // elements.
    QTest::newRow("without material: edges only") << inside << -1 << 0 << false;
}

void TstMesher::beamLine()
{
    QFETCH(Outline, beam);
    QFETCH(int, beamMat);
    QFETCH(int, beamStage);
    QFETCH(bool, beams);
    Model m(0.25, false);
    m.zone(rect(0, 0, 1, 1), 0).zone(rect(1, 0, 2, 1), 1).beam(beam, beamMat, 0.5, beamStage);
    femdb db(2, 4, 2);
    QCOMPARE(m.mesh(db), int(GvMesher::Ok));
    QVERIFY(near(checkMesh(db), 2.0));   // beams on the plane elements' nodes

    // The element sides follow the line either way.
    QVERIFY(near(sidesAlong(db, beam), lineLength(beam)));
    double length = 0;
    int count = 0;
    for (int e = 0; e < db.countOfEle(); ++e) {
        if (db.getEleType(e) != femConst::Beam2)
            continue;
        ++count;
        QCOMPARE(db.getEleMatid(e), beamMat);
        QCOMPARE(db.getEleLoadid(e), beamStage);
        const QPointF a = node(db, db.IeIp(e, 0)), b = node(db, db.IeIp(e, 1));
        // Both ends are checked, as a beam with one end off the line could still have a plausible
        // length.
        QVERIFY(distance(a, beam[0], beam[1]) < 1e-9 && distance(b, beam[0], beam[1]) < 1e-9);
        length += std::hypot(b.x() - a.x(), b.y() - a.y());
    }
    QCOMPARE(count > 0, beams);
    // The beams' lengths must add up to the line's: a missing beam or one made twice would change
    // the sum. The shorter line is 0.6 long, and 0.6 / 0.125 is 4.8, hence the bound of four beams
    // below.
    QVERIFY(near(length, beams ? lineLength(beam) : 0.0));
    // Factor 0.5 of 0.25: sides of about 0.125 along the beam.
    QVERIFY(!beams || count >= 4);
}

void TstMesher::meshLineFollowed()
{
    // The bend at (1.0, 0.7) lies inside the zone, so the mesh must place a node there for its
    // sides to cover the full length.
    const Outline line = {QPointF(0.3, 0.2), QPointF(1.0, 0.7), QPointF(1.7, 0.3)};
    for (bool triangles : {true, false}) {
        Model m(0.3, triangles);
        m.zone(rect(0, 0, 2, 1), 0).meshLine(line);
        femdb db(2, 4, 2);
        QCOMPARE(m.mesh(db), int(GvMesher::Ok));
        QVERIFY(near(checkMesh(db), 2.0));
        QCOMPARE(countType(db, femConst::Beam2), 0);
        QVERIFY(near(sidesAlong(db, line), lineLength(line)));
    }
}

void TstMesher::stagesArePrefixes()
{
    Model m(0.2, false);
    // The zones are listed as stages 1, 0, 2, so the prefixes cannot come from the listing order.
    // Material and stage are equal in each zone, which lets the loop below compare the two without
    // looking at positions.
    m.zone(rect(1, 0, 2, 1), 1, 1, 1).zone(rect(0, 0, 1, 1), 0, 1, 0).zone(rect(0, 1, 2, 1.5), 2, 1, 2);
    femdb db(2, 4, 2);
    QCOMPARE(m.mesh(db), int(GvMesher::Ok));
    QVERIFY(near(checkMesh(db), 3.0));   // prefixes checked there
    QCOMPARE(db.getMaxloadid(), 2);
    // Stages count from 0, so the highest one, 2, means three of them.
    QCOMPARE(db.countOfLoad(), 3);
    for (int e = 0; e < db.countOfEle(); ++e)
        QCOMPARE(db.getEleLoadid(e), db.getEleMatid(e));
    // The stage-1 zone's side on x = 1 uses the stage-0 nodes there.
    const int stage0Nodes = db.countOfNodeAtloadid(0);
    // The limit on y keeps to the side shared by stages 0 and 1, including its upper end (1, 1),
    // where the stage-2 zone also begins. Nodes higher up on x = 1 belong to stage 2 and come
    // later.
    for (int i = 0; i < db.countOfNode(); ++i)
        if (std::fabs(db.get1x(i) - 1) < 1e-9 && db.get1y(i) < 1 + 1e-9)
            QVERIFY(i < stage0Nodes);
    QVERIFY(db.countOfEleAtloadid(0) < db.countOfEleAtloadid(1));
    QVERIFY(db.countOfEleAtloadid(1) < db.countOfEleAtloadid(2));
}

void TstMesher::trianglesOrQuads()
{
    Model tri(0.1, true), quad(0.1, false);
    tri.zone(rect(0, 0, 2, 1), 0);
    quad.zone(rect(0, 0, 2, 1), 0);
    femdb a(2, 4, 2), b(2, 4, 2);
    QCOMPARE(tri.mesh(a), int(GvMesher::Ok));
    QCOMPARE(quad.mesh(b), int(GvMesher::Ok));
    QVERIFY(near(checkMesh(a), 2.0));
    QVERIFY(near(checkMesh(b), 2.0));
    QCOMPARE(countType(a, femConst::Quad4), 0);
    QCOMPARE(countType(a, femConst::Tri3), a.countOfEle());
    // A few triangles may remain where quadrilaterals do not fit, so a share is required and not a
    // pure mesh.
    QVERIFY(countType(b, femConst::Quad4) >= 0.9 * b.countOfEle());
}

void TstMesher::sizeFactor_data()
{
    addTriangleRows();
}

void TstMesher::sizeFactor()
{
    QFETCH(bool, triangles);
    // Gives the element count, or -1 when meshing fails or the area is not 20 x 20 = 400, so that
    // a broken mesh cannot pass as a small count.
    const auto count = [triangles](double ref, double factor) {
        Model m(ref, triangles);
        m.zone(rect(0, 0, 20, 20), 0, factor);
        femdb db(2, 4, 2);
        return m.mesh(db) == GvMesher::Ok && near(checkMesh(db), 400.0) ? db.countOfEle() : -1;
    };
    const int whole = count(1, 1), half = count(1, 0.5);
    QVERIFY(whole > 0 && half > 0);
    // Half the size, about four times the elements.
    QVERIFY2(half > 3.2 * whole && half < 4.8 * whole, qPrintable(QString("%1 -> %2").arg(whole).arg(half)));
    // Size = reference size x factor: the default factor 10 on size 1 is size 10.
    QCOMPARE(count(1, 10), count(10, 1));
    // A factor that is not a positive number is 1.
    QCOMPARE(count(1, 0), whole);

    // Within one mesh: the finer zone holds about four times the elements.
    Model m(1, triangles);
    m.zone(rect(0, 0, 10, 10), 0, 1).zone(rect(10, 0, 20, 10), 1, 0.5);
    femdb db(2, 4, 2);
    QCOMPARE(m.mesh(db), int(GvMesher::Ok));
    QVERIFY(near(checkMesh(db), 200.0));
    // The lower bound is looser than above because the coarse zone is refined near the shared
    // side. With a growth of 0.3 the size needs (1 - 0.5) / 0.3, about 1.7 m, to get from 0.5 back
    // to 1, which adds elements to the coarse zone and lowers the ratio.
    const double ratio = double(countMat(db, 1)) / countMat(db, 0);
    QVERIFY2(ratio > 2.5 && ratio < 4.8, qPrintable(QString::number(ratio)));
}

void TstMesher::smallerZoneWins_data()
{
    QTest::addColumn<bool>("smallFirst");
    QTest::newRow("small zone listed first") << true;
    QTest::newRow("small zone listed last") << false;
}

void TstMesher::smallerZoneWins()
{
    QFETCH(bool, smallFirst);
    Model m(0.25, false);
    // Both orders describe the same plane, so the result must depend on the zones' areas and not
    // on which comes first.
    if (smallFirst)
        m.zone(rect(1, 1, 2, 2), 1, 1, 1).zone(rect(0, 0, 4, 4), 0, 1, 0);
    else
        m.zone(rect(0, 0, 4, 4), 0, 1, 0).zone(rect(1, 1, 2, 2), 1, 1, 1);
    femdb db(2, 4, 2);
    QCOMPARE(m.mesh(db), int(GvMesher::Ok));
    QVERIFY(near(checkMesh(db), 16.0));
    const QRectF small(1, 1, 1, 1);
    double smallArea = 0;
    for (int e = 0; e < db.countOfEle(); ++e) {
        // The centre decides the side: a node on the small zone's outline belongs to elements
        // within and outside it, a centre does not.
        const bool in = small.contains(eleCentre(db, e));
        QCOMPARE(db.getEleMatid(e), in ? 1 : 0);
        QCOMPARE(db.getEleLoadid(e), in ? 1 : 0);
        if (in)
            smallArea += eleArea(db, e);
    }
    // The sum shows that no element straddles the outline, which material and stage by centre
    // alone would miss.
    QVERIFY(near(smallArea, 1.0));
}

void TstMesher::refused_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QByteArray>("answer");   // empty: the server's answer for the model
    QTest::addColumn<int>("status");

    const Outline square = rect(0, 0, 10, 10);
    Model one;
    one.zone(square, 0);
    Model two;
    two.zone(square, 0).zone(rect(10, 0, 20, 10), 1);

    QTest::newRow("no zones") << Model() << QByteArray() << int(GvMesher::NoZones);
    QTest::newRow("only a mesh line") << Model().meshLine({QPointF(0, 0), QPointF(1, 1)}) << QByteArray()
                                      << int(GvMesher::NoZones);
    QTest::newRow("zones without material") << Model().zone(square, -1) << QByteArray() << int(GvMesher::NoZones);
    // The three points lie on one line, so the closed outline encloses an area of 0 although it
    // has material.
    QTest::newRow("zone without area")
        << Model().zone({QPointF(0, 0), QPointF(1, 1), QPointF(2, 2), QPointF(0, 0)}, 0) << QByteArray()
        << int(GvMesher::NoZones);
    QTest::newRow("reference size 0") << Model(0).zone(square, 0) << QByteArray() << int(GvMesher::BadSize);
    QTest::newRow("negative reference size") << Model(-1).zone(square, 0) << QByteArray() << int(GvMesher::BadSize);
    QTest::newRow("reference size not a number")
        << Model(qQNaN()).zone(square, 0) << QByteArray() << int(GvMesher::BadSize);
    QTest::newRow("damaged answer") << one << QByteArray("not a geometry") << int(GvMesher::BadGeometry);
    // The answer itself is well formed but describes two domains, while the model has one zone.
    QTest::newRow("answer made for other zones") << one << two.answer() << int(GvMesher::BadGeometry);
    // A size of 1e-5 on 10 x 10 would need about 100 / 1e-10 = 1e12 quadrilaterals, so the call
    // must refuse before it starts meshing.
    QTest::newRow("sizes far too small") << Model().zone(square, 0, 1e-5) << QByteArray()
                                         << int(GvMesher::TooManyElements);
    QTest::newRow("zone stage beyond the bound")
        << Model().zone(square, 0, 1, femdb::maxLoadid + 1) << QByteArray() << int(GvMesher::BadStage);
    // This is the largest int, so the number of stages, one more than the highest stage, would no
    // longer fit an int. The bound has to be checked before any such sum.
    QTest::newRow("beam stage 2,147,483,647")
        << Model().zone(square, 0).beam({QPointF(0, 5), QPointF(10, 5)}, 1, 1, 2147483647) << QByteArray()
        << int(GvMesher::BadStage);
}

void TstMesher::refused()
{
    QFETCH(Model, model);
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    if (answer.isEmpty())
        answer = model.answer();

    // A mesh from before stays as it was.
    femdb db(2, 4, 2);
    Model before(0.5);
    before.zone(rect(0, 0, 1, 1), 0);
    QCOMPARE(before.mesh(db), int(GvMesher::Ok));
    // The bytes stand for the whole database, so a change in nodes, elements or stored zones would
    // show.
    const QByteArray saved = db.toByteArray();

    QString message;
    QCOMPARE(GvMesher::meshByNG(&model.z, answer, &db, &message), status);
    QVERIFY2(message.startsWith(QStringLiteral("网格划分:")), qPrintable(message));
    QCOMPARE(db.toByteArray(), saved);
}

void TstMesher::concurrentCalls()
{
    // gmsh is one per process: calls from two threads take turns.
    const auto work = [](bool triangles, int* good) {
        for (int i = 0; i < 4; ++i) {
            Model m(0.1, triangles);
            // The beam runs from one zone into the other across x = 1, so its line is cut at the
            // shared side.
            m.zone(rect(0, 0, 1, 1), 0).zone(rect(1, 0, 2, 1), 1).beam({QPointF(0.2, 0.5), QPointF(1.8, 0.5)}, 2);
            femdb db(2, 4, 2);
            *good += m.mesh(db) == GvMesher::Ok && near(checkMesh(db), 2.0) && countType(db, femConst::Beam2) > 0;
        }
    };
    // Each thread writes its own counter and the counters are read after both joins, so they need
    // no lock. The threads count and leave the test macros to the test's own thread.
    int a = 0, b = 0;
    std::thread first(work, true, &a), second(work, false, &b);
    first.join();
    second.join();
    QCOMPARE(a, 4);
    QCOMPARE(b, 4);
}

GV_TEST_CLASS(TstMesher)
#include "tst_mesher.moc"
