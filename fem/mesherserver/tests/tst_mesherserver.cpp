// Mesher geometry from zone descriptions: far and non-finite coordinates,
// empty and damaged input, the domains on either side of every edge for
// shared edges, holes, touching points, overlaps and lines, local sizes.
// Domain areas are checked against hand-computed areas through the
// boundary integral of the segments.
#include "geotools.h"
#include "gvmesherserversafe.h"
#include "gvmeshzones.h"
#include "gvtestregistry.h"
#include "nggeofiledata.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

using Outline = QVector<QPointF>;

// Closed outline of five points: the first is repeated at the end, so zones2geo has no closing
// point to add. With x0 < x1 and y0 < y1 it runs anticlockwise, and the tests that state left and
// right sides rely on that.
Outline rect(double x0, double y0, double x1, double y1)
{
    return {QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1), QPointF(x0, y0)};
}

// Works on its own copy. A closed outline stays closed, since its first and last points are equal,
// while its signed area changes sign.
Outline reversed(Outline o)
{
    std::reverse(o.begin(), o.end());
    return o;
}

// Builds a zone description entry by entry. The calls return the model itself, so entries can be
// chained, and their order fixes the entry indices that the tests expect in records4.
struct Model {
    GvMeshZones z;
    // With a reference size of 1 an entry's local size equals its size factor.
    Model() { z.refSize = 1; }
    Model& zone(const Outline& o, int mat, double factor = 1, int stage = 0)
    {
        return add(o, GvMeshZones::Zone, mat, factor, stage);
    }
    Model& line(const Outline& o, int kind, int mat = -1, double factor = 1)
    {
        return add(o, kind, mat, factor, 0);
    }
    // Appends to all the parallel lists at once. zones2geo reads no further than the shortest of
    // outlines, size factors, stages, material ids and kinds, so a list left out here would
    // silently drop the entry.
    Model& add(const Outline& o, int kind, int mat, double factor, int stage)
    {
        z.outlines << o;
        // The zero does no harm: zones2geo works out areas from the outlines and does not read
        // this list.
        z.areas << 0;
        z.sizeFactors << factor;
        z.stages << stage;
        z.matIds << mat;
        z.matNames << (mat >= 0 ? QStringLiteral("土%1").arg(mat) : QString());
        z.kinds << kind;
        return *this;
    }
    NgGeoFileData geo(int* result = nullptr) const
    {
        NgGeoFileData g;
        const int n = GvMesherServerSafe::zones2geo(z, g);
        if (result)
            *result = n;
        return g;
    }
};

// The domains left and right of a -> b, (-1, -1) when no segment joins them.
QPair<int, int> sides(const NgGeoFileData& g, QPointF a, QPointF b, int* line = nullptr)
{
    for (const NgGeoFileData::Record5& r : g.records5) {
        const QPointF p = g.points.at(r[0]), q = g.points.at(r[1]);
        // Set before the match is tested, so after a result of (-1, -1) it holds the line of the
        // last segment looked at, and means nothing to the caller.
        if (line)
            *line = r[4];
        if (p == a && q == b)
            return {r[2], r[3]};
        // The segment was stored the other way round, so its sides swap: (1, 1) -> (1, 0) with
        // left 2 and right 1 is (1, 2) when asked for upwards.
        if (p == b && q == a)
            return {r[3], r[2]};
    }
    return {-1, -1};
}

// Area of a domain by the boundary integral over its segments; an embedded
// segment adds and takes away the same amount.
double domainArea(const NgGeoFileData& g, int d)
{
    double a = 0;
    for (const NgGeoFileData::Record5& r : g.records5) {
        const QPointF p = g.points.at(r[0]), q = g.points.at(r[1]);
        // Half the cross product of the end points. For the unit square walked anticlockwise the
        // four edges give 0, 0.5, 0.5 and 0, which is area 1.
        const double c = (p.x() * q.y() - q.x() * p.y()) / 2;
        if (r[2] == d)
            a += c;
        // Walked with the domain on the right, an edge counts negative. This is how a hole's loop
        // is taken off: 16 - 4 = 12 for a 2 x 2 hole in a 4 x 4 square.
        if (r[3] == d)
            a -= c;
    }
    return a;
}

// Every point of a domain's boundary meets an even number of its segments
// (loops close); embedded segments count twice.
bool loopsClose(const NgGeoFileData& g, int d)
{
    QHash<int, int> degree;
    for (const NgGeoFileData::Record5& r : g.records5) {
        // 0, 1 or 2. The free end of an embedded line gets 2 and so stays even, and points away
        // from the domain get 0.
        const int times = (r[2] == d) + (r[3] == d);
        degree[r[0]] += times;
        degree[r[1]] += times;
    }
    for (int v : std::as_const(degree))
        if (v % 2)
            return false;
    return true;
}

// Counts an embedded segment once although it names the domain on both sides, unlike loopsClose.
int segmentsNaming(const NgGeoFileData& g, int d)
{
    int n = 0;
    for (const NgGeoFileData::Record5& r : g.records5)
        n += r[2] == d || r[3] == d;
    return n;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one it is named after. The class has no fields; what the tests share is the process-wide
// snapping distance in geotools.
class TstMesherServer : public QObject
{
    Q_OBJECT
private slots:
    void farCoordinates_data();
    void farCoordinates();
    void emptyAndDamagedInput_data();
    void emptyAndDamagedInput();
    void zoneBytesCap();
    void byteFormRoundTrip();
    void twoSquaresSharingAnEdge_data();
    void twoSquaresSharingAnEdge();
    void squareWithAHole_data();
    void squareWithAHole();
    void edgeSplitAtTouchingPoints();
    void coincidentPointsMerge();
    void duplicateZoneGivesOneDomain();
    void smallerZoneHoldsTheOverlap();
    void linesEmbeddedSplitAndOnBoundaries();
    void localSizes();
    void gridOfSquares();
    void snapDistanceRestored();
    void damagedFormsNeverFail();
};

void TstMesherServer::farCoordinates_data()
{
    QTest::addColumn<QPointF>("corner");
    QTest::addColumn<bool>("inLine");
    QTest::addColumn<int>("expected");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The limit itself is refused, because the check is >= farCoordinate; 99998.9 in the last row
    // passes.
    QTest::newRow("x at the limit") << QPointF(99999, 0) << false << -1;
    QTest::newRow("y at minus the limit") << QPointF(0, -99999) << false << -1;
    // A NaN compares false with everything, so the range check alone would let it through;
    // isfinite catches it.
    QTest::newRow("x not a number") << QPointF(nan, 0) << false << -1;
    QTest::newRow("y infinite") << QPointF(0, inf) << false << -1;
    QTest::newRow("far point of a beam line") << QPointF(-1e6, 0) << true << -1;
    QTest::newRow("just inside") << QPointF(99998.9, 0) << false << 1;
}

void TstMesherServer::farCoordinates()
{
    QFETCH(QPointF, corner);
    QFETCH(bool, inLine);
    QFETCH(int, expected);
    Model m;
    if (inLine) {
        // A valid zone near the origin, so that the refusal can come from the line's far point
        // alone.
        m.zone(rect(0, 0, 1, 1), 0);
        m.line({QPointF(0.5, 0.5), corner}, GvMeshZones::BeamLine, 1);
    } else {
        m.zone({QPointF(-1, -1), corner, QPointF(-1, 1), QPointF(-1, -1)}, 0);
    }
    // A marker: zones2geoData may assign its output after success and not before.
    QByteArray geo("untouched");
    QCOMPARE(GvMesherServerSafe::zones2geoData(m.z.toByteArray(), geo), expected);
    if (expected < 0)
        QCOMPARE(geo, QByteArray("untouched"));
}

void TstMesherServer::emptyAndDamagedInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("expected");
    Model none;
    QByteArray cut = Model().zone(rect(0, 0, 1, 1), 0).z.toByteArray();
    // The plain length at the front stays intact and below the cap, so the refusal has to come
    // from decoding.
    cut.chop(5);
    // A form that states a plain length just over the default cap, with
    // enough bytes behind it for zlib to reach it.
    QByteArray bomb(70000, '\0');
    // States 67108865 against a cap of 67108864. The comparison needs no more than these four
    // bytes.
    qToBigEndian<quint32>(quint32(GvMesherServerSafe::defaultMaxZoneBytes + 1), bomb.data());
    QTest::newRow("empty array") << QByteArray() << 0;
    QTest::newRow("description without zones") << none.z.toByteArray() << 0;
    // The line yields graph edges, but with no domain on either side none of them is kept.
    QTest::newRow("only a line") << Model().line(rect(0, 0, 1, 1), GvMeshZones::MeshLine).z.toByteArray() << 0;
    // The explicit length is needed because the literal starts with a zero byte. Its first four
    // bytes state 16, well under the cap, so decoding is reached.
    QTest::newRow("random bytes") << QByteArray("\x00\x00\x00\x10not a zone list", 19)
                                  << int(GvMesherServerSafe::NotZones);
    QTest::newRow("cut byte form") << cut << int(GvMesherServerSafe::NotZones);
    // This inflates without trouble, so the refusal comes from reading the records.
    QTest::newRow("compressed, not a description")
        << qCompress(QByteArray("not zones at all")) << int(GvMesherServerSafe::NotZones);
    QTest::newRow("states more than the cap") << bomb << int(GvMesherServerSafe::TooLarge);
}

void TstMesherServer::emptyAndDamagedInput()
{
    QFETCH(QByteArray, input);
    QFETCH(int, expected);
    QByteArray geoBytes("untouched");
    QCOMPARE(GvMesherServerSafe::zones2geoData(input, geoBytes), expected);
    if (expected < 0) {
        QCOMPARE(geoBytes, QByteArray("untouched"));
        return;
    }
    NgGeoFileData geo;
    // A leftover point, to show that reading an empty geometry also clears what was there before.
    geo.points << QPointF(7, 7);
    QVERIFY(geo.fromByteArray(geoBytes));
    QVERIFY(geo.records5.isEmpty());
    QVERIFY(geo.records4.isEmpty());
    QVERIFY(geo.points.isEmpty());
    QVERIFY(geo.values.isEmpty());
}

// The cap holds the plain form's length itself: one byte less refuses it.
void TstMesherServer::zoneBytesCap()
{
    const QByteArray bytes = Model().zone(rect(0, 0, 1, 1), 0).z.toByteArray();
    // The size after inflating, which must agree with the length stated in front of the compressed
    // data.
    const qint64 plain = qUncompress(bytes).size();
    QByteArray geo;
    // A cap equal to the plain length is accepted, since the check refuses strictly larger
    // lengths.
    QCOMPARE(GvMesherServerSafe::zones2geoData(bytes, geo, plain), 1);
    QCOMPARE(GvMesherServerSafe::zones2geoData(bytes, geo, plain - 1), int(GvMesherServerSafe::TooLarge));
}

void TstMesherServer::byteFormRoundTrip()
{
    Model m;
    m.zone(rect(0, 0, 1, 1), 4).zone(rect(1, 0, 2, 1), 6);
    QByteArray bytes;
    QCOMPARE(GvMesherServerSafe::zones2geoData(m.z.toByteArray(), bytes), 2);
    NgGeoFileData geo;
    QVERIFY(geo.fromByteArray(bytes));
    // Built a second time without the byte form. Equal lists show both that the build is
    // repeatable and that the bytes keep order and values.
    const NgGeoFileData direct = m.geo();
    QCOMPARE(geo.records5, direct.records5);
    QCOMPARE(geo.records4, direct.records4);
    QCOMPARE(geo.points, direct.points);
    QCOMPARE(geo.values, direct.values);
}

void TstMesherServer::twoSquaresSharingAnEdge_data()
{
    QTest::addColumn<bool>("clockwise");
    QTest::newRow("both anticlockwise") << false;
    QTest::newRow("second drawn clockwise") << true;
}

void TstMesherServer::twoSquaresSharingAnEdge()
{
    QFETCH(bool, clockwise);
    Model m;
    const Outline b = rect(1, 0, 2, 1);
    // Materials 3 and 5 and stages 7 and 8 differ from the entry indices and from each other, so
    // swapped fields in records4 would show.
    m.zone(rect(0, 0, 1, 1), 3, 1, 7).zone(clockwise ? reversed(b) : b, 5, 1, 8);
    int n = 0;
    const NgGeoFileData g = m.geo(&n);
    QCOMPARE(n, 2);
    QCOMPARE(g.records4.size(), 2);
    QCOMPARE(g.records4.at(0), (NgGeoFileData::Record4{0, 0, 3, 7}));
    QCOMPARE(g.records4.at(1), (NgGeoFileData::Record4{1, 0, 5, 8}));
    // Eight corners less the two shared ones; below, eight sides less the shared one make seven
    // segments.
    QCOMPARE(g.points.size(), 6);
    QCOMPARE(g.records5.size(), 7);
    // Going up the shared edge, the first square is on the left.
    QCOMPARE(sides(g, QPointF(1, 0), QPointF(1, 1)), qMakePair(1, 2));
    QCOMPARE(sides(g, QPointF(0, 0), QPointF(1, 0)), qMakePair(1, 0));
    QCOMPARE(sides(g, QPointF(2, 1), QPointF(1, 1)), qMakePair(2, 0));
    QCOMPARE(sides(g, QPointF(2, 0), QPointF(2, 1)), qMakePair(2, 0));
    QCOMPARE(domainArea(g, 1), 1.0);
    QCOMPARE(domainArea(g, 2), 1.0);
}

void TstMesherServer::squareWithAHole_data()
{
    QTest::addColumn<int>("innerMaterial");
    QTest::addColumn<bool>("innerFirst");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    // The smaller zone takes the ground first, and only then does its missing material turn it
    // into 0. In the other order the outer zone would fill the hole.
    QTest::newRow("hole") << -1 << false << 1 << 0;
    QTest::newRow("inclusion") << 2 << false << 1 << 2;
    // Domain numbers follow entry order, not size or nesting, so the inner square becomes 1 and
    // the outer one 2.
    QTest::newRow("inclusion listed first") << 2 << true << 2 << 1;
}

void TstMesherServer::squareWithAHole()
{
    QFETCH(int, innerMaterial);
    QFETCH(bool, innerFirst);
    QFETCH(int, outer);
    QFETCH(int, inner);
    Model m;
    if (innerFirst)
        m.zone(rect(1, 1, 3, 3), innerMaterial).zone(rect(0, 0, 4, 4), 0);
    else
        m.zone(rect(0, 0, 4, 4), 0).zone(rect(1, 1, 3, 3), innerMaterial);
    int n = 0;
    const NgGeoFileData g = m.geo(&n);
    QCOMPARE(n, inner ? 2 : 1);
    // The squares do not touch, so nothing is split or shared: 4 + 4 edges.
    QCOMPARE(g.records5.size(), 8);
    QCOMPARE(sides(g, QPointF(0, 0), QPointF(4, 0)), qMakePair(outer, 0));
    // Along the inner square anticlockwise: the hole or inclusion on the
    // left, the surrounding zone on the right.
    QCOMPARE(sides(g, QPointF(1, 1), QPointF(3, 1)), qMakePair(inner, outer));
    QCOMPARE(sides(g, QPointF(1, 3), QPointF(1, 1)), qMakePair(inner, outer));
    QCOMPARE(domainArea(g, outer), 12.0);
    QVERIFY(loopsClose(g, outer));
    QCOMPARE(segmentsNaming(g, outer), 8);   // outer loop and hole loop
    if (inner)
        QCOMPARE(domainArea(g, inner), 4.0);
}

void TstMesherServer::edgeSplitAtTouchingPoints()
{
    Model m;
    m.zone(rect(0, 0, 2, 2), 0).zone(rect(2, 0.5, 3, 1.5), 1);
    int n = 0;
    const NgGeoFileData g = m.geo(&n);
    QCOMPARE(n, 2);
    // The first square's right side falls into three pieces, and three other sides remain of each
    // square: 3 + 3 + 3 = 9.
    QCOMPARE(g.records5.size(), 9);
    QCOMPARE(sides(g, QPointF(2, 0), QPointF(2, 0.5)), qMakePair(1, 0));
    QCOMPARE(sides(g, QPointF(2, 0.5), QPointF(2, 1.5)), qMakePair(1, 2));
    QCOMPARE(sides(g, QPointF(2, 1.5), QPointF(2, 2)), qMakePair(1, 0));
    // The unsplit side must be gone, or the boundary would be counted twice.
    QCOMPARE(sides(g, QPointF(2, 0), QPointF(2, 2)), qMakePair(-1, -1));
    QCOMPARE(domainArea(g, 1), 4.0);
    QCOMPARE(domainArea(g, 2), 1.0);
    QVERIFY(loopsClose(g, 1));
}

void TstMesherServer::coincidentPointsMerge()
{
    Model m;
    // The second square's lower left corner stands 0.4 mm off the first's.
    m.zone(rect(0, 0, 1, 1), 0).zone({QPointF(1.0004, 0), QPointF(2, 0), QPointF(2, 1), QPointF(1, 1),
                                      QPointF(1.0004, 0)},
                                     1);
    const NgGeoFileData g = m.geo();
    // The offset of 0.0004 is more than snapDistance, 0.0001, but within the 0.001 over which
    // chain points merge, so eight corners become six.
    QCOMPARE(g.points.size(), 6);
    QCOMPARE(g.records5.size(), 7);
    // The merged point keeps the first square's coordinates. The second square's side, drawn from
    // x = 1.0004, still counts as lying along this edge because onChain allows 0.0012.
    QCOMPARE(sides(g, QPointF(1, 0), QPointF(1, 1)), qMakePair(1, 2));
}

void TstMesherServer::duplicateZoneGivesOneDomain()
{
    Model m;
    m.zone(rect(0, 0, 1, 1), 0).zone(reversed(rect(0, 0, 1, 1)), 1);
    int n = 0;
    const NgGeoFileData g = m.geo(&n);
    // Areas are equal, so the tie goes to the lower entry. The second zone lies on the same side
    // of every edge despite its reversed outline, wins none, and gets no record.
    QCOMPARE(n, 1);
    QCOMPARE(g.records5.size(), 4);
    QCOMPARE(g.records4.at(0)[0], 0);
    QCOMPARE(domainArea(g, 1), 1.0);
}

void TstMesherServer::smallerZoneHoldsTheOverlap()
{
    Model m;
    m.zone(rect(0, 0, 2, 2), 0).zone(rect(1, 1, 2.5, 2.5), 1);
    int n = 0;
    const NgGeoFileData g = m.geo(&n);
    QCOMPARE(n, 2);
    // The larger zone's edges inside the smaller one are gone.
    QCOMPARE(sides(g, QPointF(2, 1), QPointF(2, 2)), qMakePair(-1, -1));
    QCOMPARE(sides(g, QPointF(1, 2), QPointF(2, 2)), qMakePair(-1, -1));
    // The smaller zone lies above this edge and the larger below. Edges of the larger zone within
    // the overlap have the smaller one on both sides and are dropped for that.
    QCOMPARE(sides(g, QPointF(1, 1), QPointF(2, 1)), qMakePair(2, 1));
    // 4 less the 1 x 1 overlap; the smaller zone keeps its full 1.5 x 1.5 = 2.25.
    QCOMPARE(domainArea(g, 1), 3.0);
    QCOMPARE(domainArea(g, 2), 2.25);
    QVERIFY(loopsClose(g, 1));
    QVERIFY(loopsClose(g, 2));
}

void TstMesherServer::linesEmbeddedSplitAndOnBoundaries()
{
    Model m;
    m.zone(rect(0, 0, 2, 2), 0).zone(rect(2, 0, 4, 2), 1);
    m.line({QPointF(0.5, 0.5), QPointF(1.5, 0.5)}, GvMeshZones::BeamLine, 9);   // inside the first
    m.line({QPointF(3, 1), QPointF(5, 1)}, GvMeshZones::MeshLine);             // leaves the second
    m.line({QPointF(2, 0), QPointF(2, 2)}, GvMeshZones::BeamLine, 8);           // on the shared edge
    int n = 0;
    const NgGeoFileData g = m.geo(&n);
    QCOMPARE(n, 2);
    // Two domains, then three lines, so the lines are numbered 3, 4 and 5 in entry order.
    QCOMPARE(g.records4.size(), 5);
    QCOMPARE(g.records4.at(2), (NgGeoFileData::Record4{2, GvMeshZones::BeamLine, 9, 0}));
    QCOMPARE(g.records4.at(3), (NgGeoFileData::Record4{3, GvMeshZones::MeshLine, -1, 0}));
    QCOMPARE(g.records4.at(4), (NgGeoFileData::Record4{4, GvMeshZones::BeamLine, 8, 0}));
    int line = 0;
    // Equal domains on both sides would normally drop an edge; it is kept because a line lies on
    // it inside a domain.
    QCOMPARE(sides(g, QPointF(0.5, 0.5), QPointF(1.5, 0.5), &line), qMakePair(1, 1));
    QCOMPARE(line, 3);
    QCOMPARE(sides(g, QPointF(3, 1), QPointF(4, 1), &line), qMakePair(2, 2));
    QCOMPARE(line, 4);
    QCOMPARE(sides(g, QPointF(4, 1), QPointF(5, 1)), qMakePair(-1, -1));   // outside: left out
    QCOMPARE(sides(g, QPointF(4, 0), QPointF(4, 1)), qMakePair(2, 0));     // split where the line leaves
    // This edge is kept for its differing domains anyway, and the beam on it is carried along as
    // the fifth record.
    QCOMPARE(sides(g, QPointF(2, 0), QPointF(2, 2), &line), qMakePair(1, 2));
    QCOMPARE(line, 5);
    // Unchanged by the embedded lines, whose two sides cancel out.
    QCOMPARE(domainArea(g, 1), 4.0);
    QCOMPARE(domainArea(g, 2), 4.0);
}

void TstMesherServer::localSizes()
{
    Model m;
    m.z.refSize = 2;
    // With a reference size of 2 the entries come to 1, 4 and -2; the last is not positive and
    // becomes 0.
    m.zone(rect(0, 0, 1, 1), 0, 0.5).zone(rect(1, 0, 2, 1), 1, 2).zone(rect(0, 1, 1, 2), 2, -1);
    const NgGeoFileData g = m.geo();
    QCOMPARE(g.values.size(), g.points.size() + g.records4.size());
    // The point asked for must be in the geometry, as an index of -1 would be out of range.
    const auto sizeAt = [&g](QPointF p) { return g.values.at(g.points.indexOf(p)); };
    QCOMPARE(sizeAt(QPointF(1, 0)), 1.0);    // shared by the fine and the coarse zone
    QCOMPARE(sizeAt(QPointF(2, 1)), 4.0);    // the coarse zone alone
    QCOMPARE(sizeAt(QPointF(0, 2)), 0.0);    // a zone without a valid factor
    // Shared by the first zone, size 1, and the third, size 0. Zero means no size given, so it
    // does not win as the smaller value.
    QCOMPARE(sizeAt(QPointF(0, 1)), 1.0);
    // Sizes of the records follow those of the points.
    const qsizetype tail = g.points.size();
    QCOMPARE(g.values.mid(tail), (QList<double>{1.0, 4.0, 0.0}));
}

void TstMesherServer::gridOfSquares()
{
    // 12 x 12 unit squares, every fifth a hole, listed in scrambled order:
    // each other square is a domain of area 1 whose boundary closes.
    const int n = 12;
    Model m;
    QList<int> order;
    for (int k = 0; k < n * n; ++k)
        order << (k * 37) % (n * n);
    int holes = 0;
    for (int k : order) {
        const int i = k % n, j = k / n;
        const bool hole = k % 5 == 0;
        holes += hole;
        // k % 3 gives squares above one another the same material, for example 1 and 13. They must
        // still stay separate domains, since edges are judged by zone and not by material.
        m.zone(rect(i, j, i + 1, j + 1), hole ? -1 : k % 3);
    }
    int domains = 0;
    const NgGeoFileData g = m.geo(&domains);
    // k = 0, 5, ... 140 makes 29 holes, leaving 115 domains.
    QCOMPARE(domains, n * n - holes);
    for (int d = 1; d <= domains; ++d) {
        QVERIFY(qAbs(domainArea(g, d) - 1.0) < 1e-9);
        QVERIFY(loopsClose(g, d));
        // Neighbours share whole sides, so no side is split, and a shared side is one segment
        // naming both squares.
        QCOMPARE(segmentsNaming(g, d), 4);
    }
}

void TstMesherServer::snapDistanceRestored()
{
    // Unlike the 0.0001 that zones2geo sets for itself, so a value left behind would show. The end
    // of this scope then puts back what the other tests expect.
    geotools::SnapDispScope outer(0.25);
    Model().zone(rect(0, 0, 1, 1), 0).geo();
    QCOMPARE(geotools::snapDisp, 0.25);
}

void TstMesherServer::damagedFormsNeverFail()
{
    // Damage goes into the plain stream, so that the records are read and
    // built with whatever numbers and counts result.
    Model m;
    // A zone, a hole and a beam line crossing both, so that damage can reach each kind of
    // handling.
    m.zone(rect(0, 0, 4, 4), 0).zone(rect(1, 1, 3, 3), -1).line({QPointF(0, 2), QPointF(4, 2)}, 1, 3);
    const QByteArray good = qUncompress(m.z.toByteArray());
    // A fixed seed makes a failing round repeatable.
    QRandomGenerator rng(20);
    int built = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray plain = good;
        // One to three bytes; a byte may happen to be replaced by its own value.
        const int flips = 1 + int(rng.bounded(3));
        for (int k = 0; k < flips; ++k)
            plain[int(rng.bounded(int(plain.size())))] = char(rng.bounded(256));
        // Every fourth round also cuts the stream short, to test lists that end too early.
        if (round % 4 == 0)
            plain.truncate(int(rng.bounded(int(plain.size()))));
        QByteArray geo;
        const int n = GvMesherServerSafe::zones2geoData(qCompress(plain), geo);
        // A domain count, FarFromOrigin or NotZones are all acceptable. TooLarge is not, as the
        // plain form stays far below the cap.
        QVERIFY(n >= GvMesherServerSafe::NotZones);
        if (n < 0)
            continue;
        NgGeoFileData g;
        QVERIFY(g.fromByteArray(geo));
        QCOMPARE(g.values.size(), g.points.size() + g.records4.size());
        for (const NgGeoFileData::Record5& r : std::as_const(g.records5)) {
            // Whatever the numbers in the input, the indices must stay within the lists, because a
            // reader of the geometry uses them directly.
            QVERIFY(r[0] >= 0 && r[0] < g.points.size() && r[1] >= 0 && r[1] < g.points.size());
            QVERIFY(r[2] >= 0 && r[2] <= n && r[3] >= 0 && r[3] <= n);
            // Line numbers start after the n domains, so a value from 1 to n here would name a
            // domain as a line.
            QVERIFY(r[4] == 0 || (r[4] > n && r[4] <= g.records4.size()));
        }
        built += !g.records5.isEmpty();
    }
    // Guards the test itself: if nearly all damaged forms were refused, the checks above would
    // hardly run.
    QVERIFY2(built > 100, qPrintable(QString::number(built)));
}

GV_TEST_CLASS(TstMesherServer)
#include "tst_mesherserver.moc"
