// The mesher around its engine, with a fake engine: cells turned
// anticlockwise or split where not convex, broken engine output refused,
// beams from the edges along beam lines, engine failures passed on with the
// mesh unchanged; and the plane surfaces traced from the server's geometry:
// parts, holes touching outlines, islands, embedded lines, sizes, and
// damaged geometry refused.
#include "meshfixtures.h"

#include "gvmeshengine.h"
#include "gvtestregistry.h"
#include "nggeofiledata.h"

#include <QtTest>

#include <functional>

using namespace meshtest;

namespace {

// Tests the mesher's own work apart from meshing, by replacing the engine with a fake or by
// stopping before the engine. In the first group a test sets make to return a prepared mesh,
// EngineScope installs the fake, and Model::mesh then carries the zones through the service's
// geometry into a femdb that the test inspects. The second group calls planeGeometry on a geometry
// from the service or on one built by hand, and looks at the traced surfaces, curves and sizes.
// The damaged geometries also go through the full call, to see that no elements result.
class FakeEngine : public GvMeshEngine
{
public:
    // What the fake does for one call: it fills the mesh and returns 0, or returns another value
    // for failure. It must be set before meshing, as calling an empty std::function throws.
    std::function<int(const GvPlaneGeometry&, GvPlaneMesh&, QString*)> make;
    // Lets a test tell a mesh refused after the engine ran from one refused before.
    int calls = 0;

    int mesh(const GvPlaneGeometry& geometry, GvPlaneMesh& out, QString* why) override
    {
        ++calls;
        return make(geometry, out, why);
    }
};

// Installs an engine for a scope.
struct EngineScope {
    // The engine in place before, as setEngine returns it. Restoring it in the destructor also
    // covers a failing test macro, which returns from the test function early.
    GvMeshEngine* previous;
    explicit EngineScope(GvMeshEngine* e) : previous(GvMesher::setEngine(e)) {}
    ~EngineScope() { GvMesher::setEngine(previous); }
};

// The curve whose ends lie at a and b, -1 when none.
int curveAt(const GvPlaneGeometry& g, QPointF a, QPointF b)
{
    // A curve's direction follows from how the geometry was cut, so both orders of its ends count
    // as a match.
    for (size_t c = 0; c < g.curves.size(); ++c) {
        const QPointF p(g.points[g.curves[c].p1].x, g.points[g.curves[c].p1].y);
        const QPointF q(g.points[g.curves[c].p2].x, g.points[g.curves[c].p2].y);
        if ((p == a && q == b) || (p == b && q == a))
            return int(c);
    }
    return -1;
}

NgGeoFileData geoOf(const Model& m)
{
    // Works on the geometry object directly, without the byte form that Model::answer goes
    // through.
    NgGeoFileData g;
    GvMesherServerSafe::zones2geo(m.z, g);
    return g;
}

// The unit square as one domain, by hand: four segments with the domain on
// their left.
NgGeoFileData squareGeo()
{
    NgGeoFileData g;
    g.points = {QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)};
    // Each segment starts with two point indices from 0, then the domain on its left, counted from
    // 1, with 0 for none. The points run anticlockwise, which puts the square on the left of its
    // sides.
    g.records5 = {{0, 1, 1, 0, 0}, {1, 2, 1, 0, 0}, {2, 3, 1, 0, 0}, {3, 0, 1, 0, 0}};
    // The record names zone 0, its kind and its material 0. Both zone and material must agree with
    // the zone description the geometry is used with.
    g.records4 = {{0, GvMeshZones::Zone, 0, 0}};
    return g;
}

} // namespace

// Qt Test stores column values as meta types, so the type must be declared before a test can use
// it as a column.
Q_DECLARE_METATYPE(NgGeoFileData)

using Doubles = QVector<double>;
using Ints = QVector<int>;

class TstMesherEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietMeshes(); }
    void cells_data();
    void cells();
    void beamsFromCurveEdges();
    void engineFailure();
    void noInput();
    void surfaces();
    void sizes();
    void damagedGeometry_data();
    void damagedGeometry();
};

void TstMesherEngine::cells_data()
{
    QTest::addColumn<Doubles>("xy");
    QTest::addColumn<Ints>("cells");   // 4 per cell
    QTest::addColumn<int>("status");
    QTest::addColumn<Ints>("types");

    const Doubles tri = {0, 0, 1, 0, 0, 1};
    const Doubles square = {0, 0, 1, 0, 1, 1, 0, 1};
    // A fourth index of -1 marks a triangle, so these four real indices make a quadrilateral.
    QTest::newRow("anticlockwise triangle") << tri << Ints{0, 1, 2, -1} << int(GvMesher::Ok) << Ints{0};
    QTest::newRow("clockwise triangle") << tri << Ints{0, 2, 1, -1} << int(GvMesher::Ok) << Ints{0};
    QTest::newRow("clockwise quadrilateral") << square << Ints{0, 3, 2, 1} << int(GvMesher::Ok) << Ints{2};
    // Node 2 at (0.5, 0.5) is a reflex corner. The cut from node 0 to node 2 gives two triangles
    // of area 0.5 each; the cut from 1 to 3 would leave one triangle turned the wrong way.
    QTest::newRow("dart: two triangles") << Doubles{0, 0, 2, 0, 0.5, 0.5, 0, 2} << Ints{0, 1, 2, 3}
                                         << int(GvMesher::Ok) << Ints{0, 0};
    QTest::newRow("clockwise dart") << Doubles{0, 0, 2, 0, 0.5, 0.5, 0, 2} << Ints{3, 2, 1, 0}
                                    << int(GvMesher::Ok) << Ints{0, 0};
    // Nodes 0, 1 and 2 lie on one line, so the Jacobian at node 1 would be 0. Here the cut must
    // run from node 1 to node 3, giving 0.5 and 0.5, as the other one would leave a triangle
    // without area.
    QTest::newRow("flat corner: two triangles") << Doubles{0, 0, 1, 0, 2, 0, 1, 1} << Ints{0, 1, 2, 3}
                                                << int(GvMesher::Ok) << Ints{0, 0};
    QTest::newRow("triangle without area") << Doubles{0, 0, 1, 0, 2, 0} << Ints{0, 1, 2, -1}
                                           << int(GvMesher::BadMesh) << Ints{};
    // The sides 0-1 and 2-3 cross at (0.5, 0.5). Along either diagonal the two triangles turn in
    // opposite directions, so no cut yields a valid pair.
    QTest::newRow("bow tie") << Doubles{0, 0, 1, 1, 1, 0, 0, 1} << Ints{0, 1, 2, 3} << int(GvMesher::BadMesh)
                             << Ints{};
    // With three nodes the valid indices are 0 to 2, so the index has to be checked before its
    // coordinates are read.
    QTest::newRow("node beyond the nodes") << tri << Ints{0, 1, 5, -1} << int(GvMesher::BadMesh) << Ints{};
    QTest::newRow("coordinate not a number") << Doubles{0, 0, 1, 0, qQNaN(), 1} << Ints{0, 1, 2, -1}
                                             << int(GvMesher::BadMesh) << Ints{};
}

void TstMesherEngine::cells()
{
    QFETCH(Doubles, xy);
    QFETCH(Ints, cells);
    QFETCH(int, status);
    QFETCH(Ints, types);

    FakeEngine engine;
    engine.make = [&](const GvPlaneGeometry&, GvPlaneMesh& out, QString*) {
        out.xy.assign(xy.begin(), xy.end());
        out.cells.assign(cells.begin(), cells.end());
        // Every cell names surface 0, the model's one zone, from which its elements take material
        // 4 and stage 1.
        out.cellSurface.assign(cells.size() / 4, 0);
        return 0;
    };
    // Declared after the engine and so destroyed before it: the mesher has its former engine back
    // by the time the fake is gone.
    EngineScope scope(&engine);
    Model m;
    m.zone(rect(0, 0, 2, 2), 4, 1, 1);
    femdb db(2, 4, 2);
    QString message;
    QCOMPARE(m.mesh(db, &message), status);
    QCOMPARE(engine.calls, 1);
    if (status != GvMesher::Ok) {
        QVERIFY(message.startsWith(QStringLiteral("网格划分:")));
        QCOMPARE(db.countOfEle(), 0);
        return;
    }
    // Anticlockwise with a positive Jacobian, the area kept.
    double area = 0;
    // The expected area is worked out from the input cells, taking absolute values since some run
    // clockwise. For the dart it is 1, so a cut along the wrong diagonal would show here too.
    for (qsizetype c = 0; c < cells.size() / 4; ++c) {
        Outline o;
        for (int k = 0; k < 4 && cells[4 * c + k] >= 0; ++k)
            o << QPointF(xy[2 * cells[4 * c + k]], xy[2 * cells[4 * c + k] + 1]);
        o << o.first();
        area += std::fabs(polygonArea(o));
    }
    QVERIFY(std::fabs(checkMesh(db) - area) < 1e-12);
    Ints got;
    for (int e = 0; e < db.countOfEle(); ++e) {
        got << db.getEleType(e);
        QCOMPARE(db.getEleMatid(e), 4);
        QCOMPARE(db.getEleLoadid(e), 1);
    }
    // Elements are expected in the order of their cells, with the two halves of a split cell in
    // its place.
    QCOMPARE(got, types);
}

void TstMesherEngine::beamsFromCurveEdges()
{
    const QPointF a(0.2, 0.5), b(0.8, 0.5);
    const QPointF c(0.5, 0.1), d(0.5, 0.4);
    Model m;
    m.zone(rect(0, 0, 1, 1), 0).beam({a, b}, 3, 0.5, 2).meshLine({c, d});

    FakeEngine engine;
    engine.make = [&](const GvPlaneGeometry& g, GvPlaneMesh& out, QString*) {
        // Six triangles over the square with the beam a-b as a side.
        out.xy = {0, 0, 1, 0, 1, 1, 0, 1, a.x(), a.y(), b.x(), b.y()};
        // Nodes 4 and 5 are the beam's ends. The side 4-5 belongs to the second and the last
        // triangle, and the six areas add up to 1.
        out.cells = {0, 1, 5, -1, 0, 5, 4, -1, 0, 4, 3, -1, 1, 2, 5, -1, 2, 3, 4, -1, 2, 4, 5, -1};
        out.cellSurface.assign(6, 0);
        // The second edge, between nodes 0 and 1, is assigned to the mesh line's curve. It is a
        // real side of the mesh, so a beam made from it by mistake would raise the count to two.
        out.edges = {4, 5, 0, 1};
        out.edgeCurve = {curveAt(g, a, b), curveAt(g, c, d)};
        return 0;
    };
    EngineScope scope(&engine);
    femdb db(2, 4, 2);
    QCOMPARE(m.mesh(db), int(GvMesher::Ok));
    QVERIFY(std::fabs(checkMesh(db) - 1) < 1e-12);
    QCOMPARE(countType(db, femConst::Beam2), 1);
    for (int e = 0; e < db.countOfEle(); ++e) {
        if (db.getEleType(e) != femConst::Beam2)
            continue;
        QCOMPARE(db.getEleMatid(e), 3);
        QCOMPARE(db.getEleLoadid(e), 2);
        // The beam may run either way along its curve, so both orders of the ends are accepted.
        const QPointF p(db.get1x(db.IeIp(e, 0)), db.get1y(db.IeIp(e, 0)));
        const QPointF q(db.get1x(db.IeIp(e, 1)), db.get1y(db.IeIp(e, 1)));
        QVERIFY((p == a && q == b) || (p == b && q == a));
    }
}

void TstMesherEngine::engineFailure()
{
    FakeEngine engine;
    engine.make = [](const GvPlaneGeometry&, GvPlaneMesh& out, QString* why) {
        // The mesh handed out is a valid triangle, so what must stop the call is the return value
        // and not a fault found in the output.
        out.xy = {0, 0, 1, 0, 0, 1};
        out.cells = {0, 1, 2, -1};
        out.cellSurface = {0};
        *why = QStringLiteral("no luck");
        return -1;
    };
    Model m;
    m.zone(rect(0, 0, 1, 1), 0);
    femdb db(2, 4, 2);
    QCOMPARE(m.mesh(db), int(GvMesher::Ok));   // gmsh before the fake
    const QByteArray before = db.toByteArray();
    // Installed after the first mesh, so that the database holds something the failed call could
    // spoil.
    EngineScope scope(&engine);
    QString message;
    QCOMPARE(m.mesh(db, &message), int(GvMesher::EngineFailed));
    QVERIFY(message.contains(QStringLiteral("no luck")));
    QCOMPARE(db.toByteArray(), before);
}

void TstMesherEngine::noInput()
{
    Model m;
    m.zone(rect(0, 0, 1, 1), 0);
    const QByteArray answer = m.answer();
    // The second database differs in its middle constructor argument, and the mesher refuses it
    // with the same status as a missing one.
    femdb db(2, 4, 2), narrow(2, 2, 2);
    QString message;
    QCOMPARE(GvMesher::meshByNG(nullptr, answer, &db, &message), int(GvMesher::NoInput));
    QVERIFY(!message.isEmpty());
    // The message pointer is left out here, so a refusal must also work without one.
    QCOMPARE(GvMesher::meshByNG(&m.z, answer, nullptr), int(GvMesher::NoInput));
    QCOMPARE(GvMesher::meshByNG(&m.z, answer, &narrow), int(GvMesher::NoInput));
    QCOMPARE(narrow.countOfEle(), 0);
}

void TstMesherEngine::surfaces()
{
    // A zone cut in two by a smaller one across it; a beam in its right part.
    {
        Model m;
        // The second zone has area 2 against 3 and so wins where they overlap. It takes x from 1
        // to 2 out of the first, leaving two separate squares of the same domain.
        m.zone(rect(0, 0, 3, 1), 0).zone(rect(1, -0.5, 2, 1.5), 1).beam({QPointF(2.2, 0.5), QPointF(2.8, 0.5)}, 2);
        GvPlaneGeometry g;
        QCOMPARE(GvMesher::planeGeometry(m.z, geoOf(m), g), int(GvMesher::Ok));
        QCOMPARE(int(g.surfaces.size()), 3);
        int parts = 0, withBeam = -1;
        for (int s = 0; s < 3; ++s) {
            QCOMPARE(int(g.surfaces[s].loops.size()), 1);
            // Counts the surfaces sharing the first one's domain, so the check for 2 also expects
            // a part of the cut zone in first place.
            parts += g.surfaces[s].domain == g.surfaces[0].domain;
            if (!g.surfaces[s].embedded.empty())
                withBeam = s;
        }
        QCOMPARE(parts, 2);
        QVERIFY(withBeam >= 0);
        QCOMPARE(g.surfaces[withBeam].area, 1.0);
        // The beam sits at x from 2.2 to 2.8, so it must be embedded in the right-hand part and
        // not merely in a surface of the right domain.
        const GvPlaneGeometry::Curve& c = g.curves[g.surfaces[withBeam].embedded.front()];
        QCOMPARE(g.points[c.p1].y, 0.5);
        QVERIFY(g.points[c.p1].x > 2);
    }
    // A hole touching its outline: one surface, two loops.
    {
        Model m;
        m.zone(rect(0, 0, 4, 4), 0).zone({QPointF(2, 0), QPointF(3, 1), QPointF(2, 2), QPointF(1, 1), QPointF(2, 0)}, -1);
        GvPlaneGeometry g;
        QCOMPARE(GvMesher::planeGeometry(m.z, geoOf(m), g), int(GvMesher::Ok));
        QCOMPARE(int(g.surfaces.size()), 1);
        QCOMPARE(int(g.surfaces[0].loops.size()), 2);
        // The diamond has area 2, hence 16 - 2 = 14. Its touching corner must not merge it with
        // the outline into one loop.
        QCOMPARE(g.surfaces[0].area, 14.0);
    }
    // An island in a hole: the outer zone keeps its hole, the island its own surface.
    {
        Model m;
        m.zone(rect(0, 0, 6, 6), 0).zone(rect(1, 1, 5, 5), -1).zone(rect(2, 2, 4, 4), 0);
        GvPlaneGeometry g;
        QCOMPARE(GvMesher::planeGeometry(m.z, geoOf(m), g), int(GvMesher::Ok));
        QCOMPARE(int(g.surfaces.size()), 2);
        std::set<std::pair<int, double>> got;
        for (const GvPlaneGeometry::Surface& s : g.surfaces)
            got.insert({int(s.loops.size()), s.area});
        // The outer zone keeps 36 - 16 = 20 with two loops, the island 2 x 2 = 4 with one. The set
        // makes the order of surfaces irrelevant, and the extra parentheses keep the commas in the
        // type from splitting the macro's arguments.
        QCOMPARE(got, (std::set<std::pair<int, double>>{{2, 20.0}, {1, 4.0}}));
    }
}

void TstMesherEngine::sizes()
{
    Model m(2);
    m.zone(rect(0, 0, 1, 1), 0, 1).zone(rect(1, 0, 2, 1), 1, 0.25).meshLine({QPointF(0.2, 0.2), QPointF(0.4, 0.2)}, 0.1);
    GvPlaneGeometry g;
    QCOMPARE(GvMesher::planeGeometry(m.z, geoOf(m), g), int(GvMesher::Ok));
    // Zones: reference size x factor (domains follow the zone order).
    QCOMPARE(int(g.surfaces.size()), 2);
    for (const GvPlaneGeometry::Surface& s : g.surfaces)
        QCOMPARE(s.size, s.domain == 1 ? 2.0 : 0.5);
    // Curves: the smallest of the zones beside and the line along them.
    QCOMPARE(g.curves[curveAt(g, QPointF(1, 0), QPointF(1, 1))].size, 0.5);
    QCOMPARE(g.curves[curveAt(g, QPointF(0, 0), QPointF(1, 0))].size, 2.0);
    // Inside a zone of size 2 the mesh line's own 2 x 0.1 = 0.2 is the smaller and holds.
    QCOMPARE(g.curves[curveAt(g, QPointF(0.2, 0.2), QPointF(0.4, 0.2))].size, 0.2);
    QCOMPARE(GvMesher::localSize(2, 0.25), 0.5);
    QCOMPARE(GvMesher::localSize(2, 0), 2.0);
    QCOMPARE(GvMesher::localSize(2, -1), 2.0);
    QCOMPARE(GvMesher::localSize(2, qQNaN()), 2.0);
    // The factor is finite but 2 x 1e308 overflows to infinity, so the product has to be checked
    // as well as the factor.
    QCOMPARE(GvMesher::localSize(2, 1e308), 2.0);
}

void TstMesherEngine::damagedGeometry_data()
{
    QTest::addColumn<NgGeoFileData>("geo");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("zoneMat");   // material of the zone description's square

    // The unchanged square serves as the control: it shows that the rows below are refused for
    // their single change.
    QTest::newRow("intact") << squareGeo() << int(GvMesher::Ok) << 0;
    NgGeoFileData g = squareGeo();
    g.records5.removeLast();
    QTest::newRow("outline open") << g << int(GvMesher::BadGeometry) << 0;
    g = squareGeo();
    // With its ends swapped the segment has the domain on the outer side. Point 3 then starts two
    // segments and point 2 ends two, so no closed loop can be followed.
    g.records5[2] = {3, 2, 1, 0, 0};
    QTest::newRow("one side turned round") << g << int(GvMesher::BadGeometry) << 0;
    g = squareGeo();
    g.records5.append(g.records5.at(1));
    QTest::newRow("segment twice") << g << int(GvMesher::BadGeometry) << 0;
    g = squareGeo();
    g.records5[1][1] = 9;
    QTest::newRow("point beyond the points") << g << int(GvMesher::BadGeometry) << 0;
    g = squareGeo();
    g.records5[1][1] = 1;
    QTest::newRow("segment of one point") << g << int(GvMesher::BadGeometry) << 0;
    g = squareGeo();
    // There is one domain, so 2 is the first number out of range.
    g.records5[0][2] = 2;
    QTest::newRow("domain beyond the domains") << g << int(GvMesher::BadGeometry) << 0;
    g = squareGeo();
    // Record 1 exists but describes a zone, so checking the range alone would not catch this.
    g.records5[0][4] = 1;
    QTest::newRow("line that is a domain") << g << int(GvMesher::BadGeometry) << 0;
    g = squareGeo();
    g.records4[0][0] = 5;
    QTest::newRow("record of no zone") << g << int(GvMesher::BadGeometry) << 0;
    g = squareGeo();
    g.records4[0][2] = 7;
    QTest::newRow("record of another material") << g << int(GvMesher::BadGeometry) << 0;
    g = squareGeo();
    // The zone description gets material -1 too, so record and zone agree and the refusal must
    // come from the missing material itself.
    g.records4[0][2] = -1;
    QTest::newRow("domain without material") << g << int(GvMesher::BadGeometry) << -1;
    g = squareGeo();
    g.points[2] = QPointF(qInf(), 1);
    QTest::newRow("point not finite") << g << int(GvMesher::BadGeometry) << 0;
    g = squareGeo();
    // The segments still name domain 1, so the empty list of domains has to be noticed first to
    // give this status and not BadGeometry.
    g.records4.clear();
    QTest::newRow("no domain") << g << int(GvMesher::NoZones) << 0;
}

void TstMesherEngine::damagedGeometry()
{
    QFETCH(NgGeoFileData, geo);
    QFETCH(int, status);
    QFETCH(int, zoneMat);
    Model m;
    m.zone(rect(0, 0, 1, 1), zoneMat);
    GvPlaneGeometry g;
    QString message;
    QCOMPARE(GvMesher::planeGeometry(m.z, geo, g, &message), status);
    QCOMPARE(message.isEmpty(), status == GvMesher::Ok);
    // Through the whole call the mesh stays empty.
    femdb db(2, 4, 2);
    // This time the geometry passes through its byte form and the whole mesher, where success or
    // refusal must match the direct call; the exact status is not compared.
    QCOMPARE(GvMesher::meshByNG(&m.z, geo.toByteArray(), &db) == GvMesher::Ok, status == GvMesher::Ok);
    QCOMPARE(db.countOfEle() > 0, status == GvMesher::Ok);
}

GV_TEST_CLASS(TstMesherEngine)
#include "tst_mesherengine.moc"
