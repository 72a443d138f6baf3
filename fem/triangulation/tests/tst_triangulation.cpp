// Polygon triangulation on the polygon's own nodes: n - 2 triangles whose
// corners are the input nodes bit for bit and whose areas add up to the
// polygon's area (worked by hand), for convex, concave, collinear and comb
// outlines either way round; and the refusals.
#include "geotools.h"
#include "gvtestregistry.h"
#include "mesh2dcgal.h"

#include <QtTest>

#include <cmath>
#include <cstring>

namespace {

using Poly = QVector<QPointF>;

// Half the cross product of the two sides leaving the first corner: positive when the corners run
// anticlockwise, negative when clockwise, zero when they lie on one line. For (0,0), (4,0), (4,4)
// it gives (4 * 4 - 4 * 0) / 2 = 8. All three corners must exist, so the size is checked before
// the call.
double signedArea(const QVector<QPointF>& t)
{
    return ((t[1].x() - t[0].x()) * (t[2].y() - t[0].y()) -
            (t[2].x() - t[0].x()) * (t[1].y() - t[0].y())) / 2;
}

// The same bits, not just the same value.
bool sameBits(QPointF a, QPointF b)
{
    // QPointF's own == allows a small difference, and a plain double comparison takes 0.0 and -0.0
    // as equal; comparing the raw bytes does neither. The arrays give memcmp two packed doubles to
    // read.
    const double x[2] = {a.x(), a.y()};
    const double y[2] = {b.x(), b.y()};
    return std::memcmp(x, y, sizeof x) == 0;
}

bool isNode(const Poly& nodes, QPointF p)
{
    for (const QPointF& n : nodes) {
        if (sameBits(n, p))
            return true;
    }
    return false;
}

Poly reversed(Poly p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

// Each addition rounds to the spacing of doubles at the new place, about 1.5e-11 near 123456, so
// the moved polygon's area is only nearly the old one. The tolerance in cornersAreNodes has to
// cover that.
Poly shifted(Poly p, QPointF d)
{
    for (QPointF& q : p)
        q += d;
    return p;
}

// k teeth of width 1 and height 2 on a base 2k - 1 wide and 1 high:
// 4k nodes, area (2k - 1) + 2k.
Poly comb(int k)
{
    // Base first, then the teeth from right to left, anticlockwise. For k = 2 the width is 3 and
    // the nodes are (0,0), (3,0), (3,3), (2,3), (2,1), (1,1), (1,3), (0,3): 8 nodes, area 3 + 4 =
    // 7.
    const double w = 2 * k - 1;
    Poly p{QPointF(0, 0), QPointF(w, 0)};
    for (int i = k - 1; i >= 0; --i) {
        p << QPointF(2 * i + 1, 3) << QPointF(2 * i, 3);
        if (i > 0)
            p << QPointF(2 * i, 1) << QPointF(2 * i - 1, 1);
    }
    return p;
}

// A star of m points: radii R and r by turns, 2m nodes, area m R r sin(pi/m).
Poly star(int m, double R, double r)
{
    Poly p;
    for (int i = 0; i < 2 * m; ++i) {
        const double a = M_PI * i / m;
        const double rad = i % 2 == 0 ? R : r;
        p << QPointF(rad * std::cos(a), rad * std::sin(a));
    }
    return p;
}

// Anticlockwise, with its one concave corner at (1,1). The area is 3 * 1 + 1 * 2 = 5, and 6 nodes
// make 4 triangles.
const Poly kL{QPointF(0, 0), QPointF(3, 0), QPointF(3, 1), QPointF(1, 1), QPointF(1, 3),
              QPointF(0, 3)};

} // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data supplies the rows
// for the one it is named after. Every test builds its own mesher and mesh, so none depends on
// another's result.
class TstTriangulation : public QObject
{
    Q_OBJECT
private slots:
    void cornersAreNodes_data();
    void cornersAreNodes();
    void closingNodeAndRepeats();
    void refusals_data();
    void refusals();
    void areaBound();
    void failureEmptiesMesh();
    void outOfRange();
};

void TstTriangulation::cornersAreNodes_data()
{
    QTest::addColumn<Poly>("polygon");
    QTest::addColumn<double>("area");   // by hand

    const Poly square{QPointF(0, 0), QPointF(4, 0), QPointF(4, 4), QPointF(0, 4)};
    QTest::newRow("square") << square << 16.0;
    QTest::newRow("square, clockwise") << reversed(square) << 16.0;
    Poly hexagon;
    for (int i = 0; i < 6; ++i)
        hexagon << QPointF(2 * std::cos(M_PI * i / 3), 2 * std::sin(M_PI * i / 3));
    QTest::newRow("regular hexagon") << hexagon << 6 * std::sqrt(3.0);
    QTest::newRow("L, concave") << kL << 5.0;
    QTest::newRow("L, clockwise") << reversed(kL) << 5.0;
    QTest::newRow("L, decimals far from the origin")
        << shifted(kL, QPointF(123456.789, -98765.4321)) << 5.0;
    QTest::newRow("square, collinear nodes on two sides")
        << Poly{QPointF(0, 0), QPointF(1, 0), QPointF(2, 0), QPointF(3, 0), QPointF(3, 3),
                QPointF(0, 3), QPointF(0, 1.5)}
        << 9.0;
    // Five of the six nodes lie on the base, so each of the 4 triangles has to use the apex (2,2);
    // one made of base nodes alone would have no area and fail the a > 0 check.
    QTest::newRow("triangle, four nodes on its base")
        << Poly{QPointF(0, 0), QPointF(1, 0), QPointF(2, 0), QPointF(3, 0), QPointF(4, 0),
                QPointF(2, 2)}
        << 4.0;
    QTest::newRow("comb of 5 teeth") << comb(5) << 19.0;
    QTest::newRow("comb of 5 teeth, clockwise") << reversed(comb(5)) << 19.0;
    QTest::newRow("star of 7 points") << star(7, 3, 1) << 7 * 3 * 1 * std::sin(M_PI / 7);
    QTest::newRow("star of 10000 points")
        << star(10000, 100, 99) << 10000 * 100 * 99 * std::sin(M_PI / 10000);
}

void TstTriangulation::cornersAreNodes()
{
    QFETCH(Poly, polygon);
    QFETCH(double, area);

    mesh2dcgal cgal;
    cgal.verbose = 0;
    mesh2dcgal::mesh mesh;
    QCOMPARE(cgal.setBound(polygon), int(polygon.size()));
    QCOMPARE(cgal.ExcuteSimpleMesh(1e20, &mesh), int(mesh2dcgal::Ok));
    QCOMPARE(mesh.numOfEle(), int(polygon.size()) - 2);

    double sum = 0;
    const QPolygonF outline(polygon);
    for (int i = 0; i < mesh.numOfEle(); ++i) {
        const QVector<QPointF> t = mesh.getEleCoor(i);
        QCOMPARE(t.size(), 3);
        for (const QPointF& c : t)
            QVERIFY2(isNode(polygon, c), qPrintable(QStringLiteral("corner (%1, %2) of triangle %3")
                                                        .arg(c.x(), 0, 'g', 17)
                                                        .arg(c.y(), 0, 'g', 17)
                                                        .arg(i)));
        const double a = signedArea(t);
        // Strictly above 0 refuses a clockwise or flat triangle. It also gives the sum its
        // meaning: a negative area could otherwise cancel a surplus elsewhere.
        QVERIFY2(a > 0, "anticlockwise, never degenerate");
        sum += a;
        // Inside the outline (the walk is slow on the large star, whose
        // area sum alone leaves no room for a triangle outside).
        if (polygon.size() <= 1000) {
            const QPointF centroid = (t[0] + t[1] + t[2]) / 3;
            QVERIFY(geotools::PointInPolygon_guji(centroid, outline));
        }
    }
    // Relative for large polygons, absolute below area 1: the L of area 5 may be off by 5e-9, the
    // large star of about 31102 by 3.1e-5.
    QVERIFY2(std::abs(sum - area) <= 1e-9 * std::max(1.0, area),
             qPrintable(QStringLiteral("sum %1, polygon %2").arg(sum, 0, 'g', 15).arg(area, 0, 'g', 15)));
}

void TstTriangulation::closingNodeAndRepeats()
{
    // The first node again at the end, and a node given twice in a row.
    Poly p = kL;
    p.insert(3, p.at(2));
    p.append(p.first());
    mesh2dcgal cgal;
    mesh2dcgal::mesh mesh;
    QCOMPARE(cgal.setBound(p), 6);
    QCOMPARE(cgal.bound(), kL);
    QCOMPARE(cgal.ExcuteSimpleMesh(1e20, &mesh), int(mesh2dcgal::Ok));
    QCOMPARE(mesh.numOfEle(), 4);
}

void TstTriangulation::refusals_data()
{
    QTest::addColumn<Poly>("polygon");
    QTest::addColumn<int>("result");

    QTest::newRow("two nodes") << Poly{QPointF(0, 0), QPointF(1, 0)} << int(mesh2dcgal::TooFewNodes);
    QTest::newRow("two nodes and the closing one")
        << Poly{QPointF(0, 0), QPointF(1, 0), QPointF(0, 0)} << int(mesh2dcgal::TooFewNodes);
    QTest::newRow("not a number")
        << Poly{QPointF(0, 0), QPointF(qQNaN(), 0), QPointF(0, 1)} << int(mesh2dcgal::NotFinite);
    QTest::newRow("infinite")
        << Poly{QPointF(0, 0), QPointF(qInf(), 0), QPointF(0, 1)} << int(mesh2dcgal::NotFinite);
    QTest::newRow("bow tie")
        << Poly{QPointF(0, 0), QPointF(2, 2), QPointF(2, 0), QPointF(0, 2)}
        << int(mesh2dcgal::SelfCrossing);
    QTest::newRow("a node on another side")
        << Poly{QPointF(0, 0), QPointF(6, 0), QPointF(6, 6), QPointF(4, 6), QPointF(3, 0),
                QPointF(2, 6), QPointF(0, 6)}
        << int(mesh2dcgal::SelfCrossing);
    // (0,2) stands at positions 4 and 7, not in succession, so the dropping of repeats leaves both
    // and the outline touches itself there.
    QTest::newRow("a node twice, apart")
        << Poly{QPointF(0, 0), QPointF(4, 0), QPointF(4, 4), QPointF(0, 4), QPointF(0, 2),
                QPointF(2, 2), QPointF(1, 3), QPointF(0, 2)}
        << int(mesh2dcgal::SelfCrossing);
    QTest::newRow("back along a side")
        << Poly{QPointF(0, 0), QPointF(4, 0), QPointF(2, 0), QPointF(2, 2)}
        << int(mesh2dcgal::SelfCrossing);
    // The closing side runs back over the other two, yet the expected code is NoArea: for a flat
    // outline that answer goes before SelfCrossing.
    QTest::newRow("every node on one line")
        << Poly{QPointF(0, 0), QPointF(1, 1), QPointF(3, 3)} << int(mesh2dcgal::NoArea);
}

void TstTriangulation::refusals()
{
    QFETCH(Poly, polygon);
    QFETCH(int, result);
    mesh2dcgal cgal;
    cgal.verbose = 0;
    mesh2dcgal::mesh mesh;
    cgal.setBound(polygon);
    QCOMPARE(cgal.ExcuteSimpleMesh(1e20, &mesh), result);
    QCOMPARE(mesh.numOfEle(), 0);
}

void TstTriangulation::areaBound()
{
    // Two triangles of area 8: never split, so a bound below 8 fails.
    const Poly square{QPointF(0, 0), QPointF(4, 0), QPointF(4, 4), QPointF(0, 4)};
    mesh2dcgal cgal;
    cgal.verbose = 0;
    mesh2dcgal::mesh mesh;
    cgal.setBound(square);
    QCOMPARE(cgal.ExcuteSimpleMesh(8, &mesh), int(mesh2dcgal::Ok));
    QCOMPARE(mesh.numOfEle(), 2);
    // The mesh still holds the two triangles of the run before, so the count of 0 that follows
    // also shows that they were removed.
    QCOMPARE(cgal.ExcuteSimpleMesh(7.9, &mesh), int(mesh2dcgal::TooLarge));
    QCOMPARE(mesh.numOfEle(), 0);
    QCOMPARE(cgal.ExcuteSimpleMesh(0, &mesh), int(mesh2dcgal::Ok));   // no bound
    QCOMPARE(mesh.numOfEle(), 2);
}

void TstTriangulation::failureEmptiesMesh()
{
    mesh2dcgal cgal;
    cgal.verbose = 0;
    mesh2dcgal::mesh mesh;
    cgal.setBound(kL);
    QCOMPARE(cgal.ExcuteSimpleMesh(1e20, &mesh), int(mesh2dcgal::Ok));
    QCOMPARE(mesh.numOfEle(), 4);
    cgal.setBound({QPointF(0, 0), QPointF(2, 2), QPointF(2, 0), QPointF(0, 2)});
    QCOMPARE(cgal.ExcuteSimpleMesh(1e20, &mesh), int(mesh2dcgal::SelfCrossing));
    QCOMPARE(mesh.numOfEle(), 0);
    // The bow tie is still the bound, so NoMesh here shows that a missing mesh is reported ahead
    // of a bad outline.
    QCOMPARE(cgal.ExcuteSimpleMesh(1e20, nullptr), int(mesh2dcgal::NoMesh));
}

void TstTriangulation::outOfRange()
{
    mesh2dcgal cgal;
    mesh2dcgal::mesh mesh;
    cgal.setBound(kL);
    cgal.ExcuteSimpleMesh(1e20, &mesh);
    QVERIFY(mesh.getEleCoor(-1).isEmpty());
    // The L gives triangles 0 to 3, so 4 is the first index past the end; the full triangle at 3
    // shows that the unchecked run above did fill the mesh.
    QVERIFY(mesh.getEleCoor(4).isEmpty());
    QCOMPARE(mesh.getEleCoor(3).size(), 3);
}

GV_TEST_CLASS(TstTriangulation)
#include "tst_triangulation.moc"
