// Zone building, zone checks, interior points, the ground line and the
// segment linker.
#include "geotools.h"
#include "gvtestregistry.h"
#include "segmentlinker.h"

#include <QRandomGenerator>
#include <QtTest>

using Chains = QList<QVector<QPointF>>;
using Polygons = QList<QList<QPointF>>;

namespace {

QVector<QPointF> rect(double x0, double y0, double x1, double y1)
{
    // Anticlockwise with y up, first vertex repeated.
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

QVector<QPointF> reversed(QVector<QPointF> v)
{
    std::reverse(v.begin(), v.end());
    return v;
}

bool near(QPointF a, QPointF b)
{
    return std::fabs(a.x() - b.x()) < 1e-9 && std::fabs(a.y() - b.y()) < 1e-9;
}

// Same cycle of points, read from any starting vertex in the same direction.
bool sameCycle(const QList<QPointF>& a, const QList<QPointF>& b)
{
    if (a.size() != b.size() || a.isEmpty())
        return false;
    for (qsizetype k = 0; k < b.size(); ++k) {
        if (!near(a.first(), b.at(k)))
            continue;
        bool all = true;
        for (qsizetype i = 0; i < a.size() && all; ++i)
            all = near(a.at(i), b.at((k + i) % b.size()));
        if (all)
            return true;
    }
    return false;
}

QList<QPointF> zonePoints(const QList<int>& zone, const QList<QPointF>& points)
{
    QList<QPointF> out;
    for (int i : zone)
        out.append(points.at(i));
    return out;
}

QString describe(const Polygons& zones)
{
    QStringList parts;
    for (const QList<QPointF>& z : zones) {
        QStringList pts;
        for (const QPointF& p : z)
            pts << QString("(%1,%2)").arg(p.x()).arg(p.y());
        parts << "[" + pts.join(" ") + "]";
    }
    return parts.join(" ");
}

// The zones of drawn chains, as the editor builds them.
Polygons buildZones(const Chains& chains, double snap, QList<QPointF>* pointsOut = nullptr)
{
    geotools::SnapDispScope scope(snap);
    QList<QPointF> points;
    QList<GvSegment> segments;
    geotools::toPointsSegmentsAddXpoints(&chains, &points, &segments);
    QList<QList<int>> zones;
    geotools::makezones(&points, &segments, &zones);
    Polygons out;
    for (const QList<int>& z : zones)
        out.append(zonePoints(z, points));
    if (pointsOut)
        *pointsOut = points;
    return out;
}

// The graph builder as a plain transcription of its steps: every test a
// full scan, every split restarting from the first segment.
void plainGraph(const Chains& chains, QList<QPointF>* P, QList<GvSegment>* S)
{
    P->clear();
    S->clear();
    for (const QVector<QPointF>& c : chains) {
        QList<int> ids;
        for (const QPointF& v : c) {
            int k = geotools::pointInList(v, P);
            if (k < 0) {
                P->append(v);
                k = int(P->size()) - 1;
            }
            ids.append(k);
        }
        for (qsizetype i = 0; i + 1 < ids.size(); ++i)
            if (ids[i] != ids[i + 1] && geotools::segInList(GvSegment(ids[i], ids[i + 1]), S) < 0)
                S->append(GvSegment(ids[i], ids[i + 1]));
    }
    if (S->size() < 2)
        return;
    const auto line = [P](const GvSegment& s) { return QLineF(P->at(s.i1), P->at(s.i2)); };
    for (bool split = true; split;) {
        split = false;
        for (qsizetype i = 0; i < S->size() && !split; ++i) {
            const GvSegment s = S->at(i);
            if (line(s).length() < geotools::snapDisp)
                continue;
            for (int k = 0; k < P->size(); ++k) {
                if (k == s.i1 || k == s.i2 || !geotools::PointIsOnSegMid(P->at(k), line(s)))
                    continue;
                S->removeAt(i);
                for (const GvSegment& t : {GvSegment(s.i1, k), GvSegment(k, s.i2)})
                    if (geotools::segInList(t, S) < 0)
                        S->append(t);
                split = true;
                break;
            }
        }
    }
    QList<QPointF> X;
    for (qsizetype i = 0; i < S->size(); ++i) {
        for (qsizetype j = 0; j < S->size(); ++j) {
            const QLineF a = line(S->at(i)), b = line(S->at(j));
            if (i == j || a.length() < geotools::snapDisp || b.length() < geotools::snapDisp)
                continue;
            QPointF x;
            if (a.intersects(b, &x) == QLineF::BoundedIntersection && geotools::pointInList(x, &X) < 0
                && geotools::PointIsOnSegMid(x, a) && geotools::PointIsOnSegMid(x, b))
                X.append(x);
        }
    }
    const int c = int(P->size());
    P->append(X);
    for (int m = 0; m < X.size(); ++m) {
        for (qsizetype i = 0; i < S->size(); ++i) {
            const GvSegment s = S->at(i);
            if (!geotools::PointIsOnSegMid(X.at(m), line(s)))
                continue;
            S->removeAt(i--);
            for (const GvSegment& t : {GvSegment(s.i1, c + m), GvSegment(c + m, s.i2)})
                if (geotools::segInList(t, S) < 0)
                    S->append(t);
        }
    }
}


// Zone areas, sorted, and the outline's area (the last zone) apart.
struct ZoneAreas
{
    QList<double> areas;   // all but the last, ascending
    double outline = 0;
    int count = 0;
};

ZoneAreas zoneAreas(const Polygons& zones)
{
    ZoneAreas out;
    out.count = int(zones.size());
    for (qsizetype i = 0; i < zones.size(); ++i) {
        const double a = geotools::PolygonArea(&zones.at(i));
        if (i + 1 == zones.size())
            out.outline = a;
        else
            out.areas.append(a);
    }
    std::sort(out.areas.begin(), out.areas.end());
    return out;
}

// Whether the lines that bound zones form one piece: the plain graph with
// every segment taken out whose removal splits it (tried one by one) must
// still hang together.
bool zoneLinesConnected(const Chains& chains, double snap)
{
    geotools::SnapDispScope scope(snap);
    QList<QPointF> P;
    QList<GvSegment> S;
    plainGraph(chains, &P, &S);
    const auto reach = [&](int from, int skip) {
        QList<bool> seen(P.size(), false);
        QList<int> todo{from};
        seen[from] = true;
        while (!todo.isEmpty()) {
            const int v = todo.takeLast();
            for (qsizetype k = 0; k < S.size(); ++k) {
                if (k == skip)
                    continue;
                const GvSegment& s = S.at(k);
                const int w = s.i1 == v ? s.i2 : s.i2 == v ? s.i1 : -1;
                if (w >= 0 && !seen[w]) {
                    seen[w] = true;
                    todo.append(w);
                }
            }
        }
        return seen;
    };
    QList<GvSegment> kept;
    for (qsizetype k = 0; k < S.size(); ++k)
        if (reach(S.at(k).i1, int(k)).at(S.at(k).i2))
            kept.append(S.at(k));
    if (kept.isEmpty())
        return false;
    S = kept;
    const QList<bool> seen = reach(S.first().i1, -1);
    for (const GvSegment& s : std::as_const(S))
        if (!seen.at(s.i1))
            return false;
    return true;
}

// A drawing inside a 12 x 12 frame: lines on a half-unit lattice that cross,
// end on other lines, stick out or stand free, and now and then a closed
// chain of their own.
Chains randomDrawing(QRandomGenerator& rng)
{
    Chains chains;
    if (rng.bounded(4) != 0)
        chains.append(rect(0, 0, 12, 12));
    const auto coord = [&rng] { return rng.bounded(25) * 0.5; };
    const int lines = 3 + int(rng.bounded(8));
    for (int c = 0; c < lines; ++c) {
        QVector<QPointF> chain;
        const int n = 2 + int(rng.bounded(3));
        for (int k = 0; k < n; ++k)
            chain.append(QPointF(coord(), coord()));
        if (rng.bounded(5) == 0)
            chain.append(chain.first());
        chains.append(chain);
    }
    return chains;
}

} // namespace

class TstZones : public QObject
{
    Q_OBJECT
private slots:
    void workedExample();
    void zonesOfDrawing_data();
    void zonesOfDrawing();
    void crossingGetsPointAfterDrawnVertices();
    void snapDistanceDecidesJunction();
    void drawingDirectionDoesNotMatter();
    void graphMatchesPlainScan();
    void zeroAreaZonesKeepOrder();
    void badIndicesIgnored();
    void coverageCheck_data();
    void coverageCheck();
    void figureOfEight_data();
    void figureOfEight();
    void interiorPoint();
    void groundLine_data();
    void groundLine();
};

void TstZones::workedExample()
{
    const QList<QPointF> points{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}};
    const QList<GvSegment> segments{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {1, 4}};
    QList<QList<int>> zones;
    geotools::makezones(&points, &segments, &zones);
    const QList<QList<int>> expected{{0, 1, 4, 5}, {1, 2, 3, 4}, {0, 1, 2, 3, 4, 5}};
    QCOMPARE(zones, expected);
}

void TstZones::zonesOfDrawing_data()
{
    QTest::addColumn<Chains>("chains");
    QTest::addColumn<Polygons>("expected");   // the outline last; the others in any order

    const QVector<QPointF> sq = rect(0, 0, 1, 1);
    QTest::newRow("one closed square") << Chains{sq} << Polygons{sq.mid(0, 4), sq.mid(0, 4)};
    QTest::newRow("clockwise square") << Chains{reversed(sq)} << Polygons{sq.mid(0, 4), sq.mid(0, 4)};

    QTest::newRow("two squares sharing an edge")
        << Chains{sq, rect(1, 0, 2, 1)}
        << Polygons{sq.mid(0, 4), rect(1, 0, 2, 1).mid(0, 4), {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}};

    const QVector<QPointF> big = rect(3, 0, 5, 2);
    QTest::newRow("separate squares") << Chains{sq, big} << Polygons{sq.mid(0, 4), big.mid(0, 4), big.mid(0, 4)};

    // The divider's ends lie inside the top and bottom edges.
    QTest::newRow("T-junctions")
        << Chains{rect(0, 0, 2, 2), {{1, 0}, {1, 2}}}
        << Polygons{{{0, 0}, {1, 0}, {1, 2}, {0, 2}},
                    {{1, 0}, {2, 0}, {2, 2}, {1, 2}},
                    {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}};

    QTest::newRow("crossing diagonals")
        << Chains{rect(0, 0, 2, 2), {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}}
        << Polygons{{{0, 0}, {2, 0}, {1, 1}},
                    {{2, 0}, {2, 2}, {1, 1}},
                    {{2, 2}, {0, 2}, {1, 1}},
                    {{0, 2}, {0, 0}, {1, 1}},
                    {{0, 0}, {2, 0}, {2, 2}, {0, 2}}};

    // A spur from the right edge into open space and a free-standing line.
    QTest::newRow("dangling lines ignored")
        << Chains{sq, {{1, 0.5}, {2, 0.5}}, {{3, 0}, {4, 1}}}
        << Polygons{{{0, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0, 1}}};

    // Equal areas: the first zone found stays the largest, so the first
    // square drawn goes last and is kept twice.
    QTest::newRow("separate squares of equal area")
        << Chains{sq, rect(3, 0, 4, 1)} << Polygons{rect(3, 0, 4, 1).mid(0, 4), sq.mid(0, 4), sq.mid(0, 4)};

    // Lines into a zone that branch, whichever way they were drawn: the
    // zone keeps its area.
    const QVector<QPointF> frame = rect(0, 0, 20, 20);
    const Polygons frameZones{{{0, 0}, {4, 0}, {4, 8}, {0, 8}},
                              {{4, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 8}, {4, 8}},
                              {{0, 0}, {4, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 8}}};
    const QVector<QPointF> across{{0, 8}, {15, 8}}, crossbar{{5, 6}, {5, 10}};
    QTest::newRow("branching spur, divider drawn up")
        << Chains{frame, {{4, 0}, {4, 13}}, across, crossbar} << frameZones;
    QTest::newRow("branching spur, divider drawn down")
        << Chains{frame, {{4, 13}, {4, 0}}, across, crossbar} << frameZones;

    // A triangle hanging from one corner: the outline passes that corner
    // twice and holds every zone.
    const Polygons hanging{{{0, 0}, {10, 0}, {10, 10}},
                           {{0, 0}, {10, 10}, {0, 4}},
                           {{10, 0}, {11, -1}, {12, 0}},
                           {{0, 0}, {10, 0}, {11, -1}, {12, 0}, {10, 0}, {10, 10}, {0, 4}}};
    QTest::newRow("triangle on a corner, lines drawn apart")
        << Chains{{{0, 0}, {10, 0}}, {{10, 10}, {10, 0}}, {{10, 10}, {0, 4}, {0, 0}}, {{0, 0}, {10, 10}},
                  {{10, 0}, {11, -1}, {12, 0}, {10, 0}}}
        << hanging;
    QTest::newRow("triangle on a corner, one closed chain")
        << Chains{{{0, 0}, {10, 0}, {10, 10}, {0, 4}, {0, 0}}, {{0, 0}, {10, 10}},
                  {{10, 0}, {11, -1}, {12, 0}, {10, 0}}}
        << hanging;

    // An island joined to the zone around it by a line: the zone around it
    // has no hole and overlaps it, as if the line were not there.
    QTest::newRow("island on a line")
        << Chains{rect(0, 0, 10, 10), rect(4, 4, 6, 6), {{6, 5}, {10, 5}}}
        << Polygons{{{4, 4}, {6, 4}, {6, 5}, {6, 6}, {4, 6}},
                    {{0, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}},
                    {{0, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}}};

    // A triangle touching the inside of a square at one point: the zone
    // around it passes that point twice and leaves the triangle out.
    QTest::newRow("triangle touching from inside")
        << Chains{rect(0, 0, 4, 4), {{0, 2}, {2, 1}, {2, 3}, {0, 2}}}
        << Polygons{{{0, 2}, {2, 1}, {2, 3}},
                    {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}, {2, 3}, {2, 1}, {0, 2}},
                    {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}}};

    QTest::newRow("single point and merged vertices")
        << Chains{{{7, 7}}, {{9, 9}, {9.0005, 9}}} << Polygons{};

    // Vertices closer than 0.001 are one point, so the square still closes.
    QTest::newRow("vertices merged within 0.001")
        << Chains{{{0, 0}, {1, 0}, {1, 1}}, {{1.0004, 1.0004}, {0, 1}, {0.0003, -0.0002}}}
        << Polygons{sq.mid(0, 4), sq.mid(0, 4)};
}

void TstZones::zonesOfDrawing()
{
    QFETCH(Chains, chains);
    QFETCH(Polygons, expected);
    const Polygons zones = buildZones(chains, 1e-4);
    QVERIFY2(zones.size() == expected.size(), qPrintable(describe(zones)));
    if (expected.isEmpty())
        return;
    QVERIFY2(sameCycle(zones.last(), expected.last()), qPrintable(describe(zones)));
    QList<bool> used(zones.size() - 1, false);
    for (qsizetype e = 0; e + 1 < expected.size(); ++e) {
        bool found = false;
        for (qsizetype z = 0; z + 1 < zones.size() && !found; ++z) {
            if (!used[z] && sameCycle(zones[z], expected[e]))
                used[z] = found = true;
        }
        QVERIFY2(found, qPrintable(describe(zones)));
    }
}

void TstZones::crossingGetsPointAfterDrawnVertices()
{
    // The horizontal line crosses both diagonals within 0.001 of their own
    // crossing: only the first crossing found is kept.
    const Chains chains{{{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, {{0, 1.0004}, {2, 1.0004}}};
    QList<QPointF> points;
    QList<GvSegment> segments;
    {
        geotools::SnapDispScope scope(1e-5);
        geotools::toPointsSegmentsAddXpoints(&chains, &points, &segments);
    }
    QCOMPARE(points.size(), 7);   // six drawn vertices, then the crossing
    QVERIFY(near(points.at(6), QPointF(1, 1)));
    // Both diagonals are split there; the horizontal line passes 0.0004
    // beside it and stays whole.
    QCOMPARE(segments.size(), 5);
    QCOMPARE(segments.first().i1, 4);
    for (const GvSegment& s : {GvSegment(0, 6), GvSegment(6, 1), GvSegment(2, 6), GvSegment(6, 3)})
        QVERIFY(geotools::segInList(s, &segments) >= 0);
}

void TstZones::snapDistanceDecidesJunction()
{
    // The divider ends 0.05 short of the top edge: a junction only when the
    // caller's snapping distance reaches it, and the build leaves that
    // distance as the caller set it.
    const Chains chains{rect(0, 0, 2, 2), {{1, 0}, {1, 1.95}}};
    const double before = geotools::snapDisp;
    QCOMPARE(buildZones(chains, 1e-4).size(), 2);   // square, square; the divider dangles
    QCOMPARE(buildZones(chains, 0.1).size(), 3);    // two halves and the outline
    QCOMPARE(geotools::snapDisp, before);
}

void TstZones::drawingDirectionDoesNotMatter()
{
    // Random drawings, each built again with a random choice of its lines
    // reversed: the same zone areas come out, the outline's too; and where
    // the lines that bound zones hang together, the zones fill the outline
    // exactly.
    QRandomGenerator rng(20261216);
    const double snap = 1e-4;
    int connected = 0, withZones = 0;
    for (int round = 0; round < 150; ++round) {
        const Chains chains = randomDrawing(rng);
        const ZoneAreas base = zoneAreas(buildZones(chains, snap));
        if (base.count > 0)
            ++withZones;
        for (int variant = 0; variant < 4; ++variant) {
            Chains turned = chains;
            for (QVector<QPointF>& c : turned)
                if (rng.bounded(2) == 0)
                    std::reverse(c.begin(), c.end());
            const Polygons zones = buildZones(turned, snap);
            const ZoneAreas other = zoneAreas(zones);
            const QString where = QString("round %1, variant %2: %3").arg(round).arg(variant).arg(describe(zones));
            QVERIFY2(other.count == base.count, qPrintable(where));
            QVERIFY2(std::fabs(other.outline - base.outline) < 1e-9, qPrintable(where));
            for (qsizetype i = 0; i < base.areas.size(); ++i)
                QVERIFY2(std::fabs(other.areas.at(i) - base.areas.at(i)) < 1e-9, qPrintable(where));
        }
        if (base.count > 0 && zoneLinesConnected(chains, snap)) {
            ++connected;
            double sum = 0;
            for (double a : base.areas)
                sum += a;
            QVERIFY2(std::fabs(sum - base.outline) < 1e-9,
                     qPrintable(QString("round %1: zones %2, outline %3").arg(round).arg(sum).arg(base.outline)));
        }
    }
    // The drawings are varied enough to test both properties.
    QVERIFY(withZones > 100);
    QVERIFY(connected > 50);
}

void TstZones::graphMatchesPlainScan()
{
    // Random lines with many crossings, T-junctions, shared and near
    // vertices: the indexed build gives the plain scans' points and segments
    // in the same order.
    QRandomGenerator rng(20261216);
    for (int round = 0; round < 6; ++round) {
        Chains chains;
        for (int c = 0; c < 25; ++c) {
            QVector<QPointF> chain;
            const int n = 2 + int(rng.bounded(3));
            for (int k = 0; k < n; ++k) {
                // Coordinates on a coarse lattice so that vertices land on edges.
                const double x = rng.bounded(9) * 0.5 + (rng.bounded(4) == 0 ? rng.bounded(0.0008) : 0);
                const double y = rng.bounded(9) * 0.5;
                chain.append(QPointF(x, y));
            }
            chains.append(chain);
        }
        geotools::SnapDispScope scope(round % 2 ? 1e-4 : 1e-5);
        QList<QPointF> p1, p2;
        QList<GvSegment> s1, s2;
        geotools::toPointsSegmentsAddXpoints(&chains, &p1, &s1);
        plainGraph(chains, &p2, &s2);
        QCOMPARE(p1, p2);
        QCOMPARE(s1.size(), s2.size());
        for (qsizetype i = 0; i < s1.size(); ++i) {
            QCOMPARE(s1[i].i1, s2[i].i1);
            QCOMPARE(s1[i].i2, s2[i].i2);
        }
    }
}

void TstZones::zeroAreaZonesKeepOrder()
{
    // Two flat triangles: no zone has a positive area, so no largest zone
    // is known; the zones stay in the order found and the last one, which
    // shares no point with the other, is kept twice.
    const QList<QPointF> points{{0, 0}, {1, 0}, {2, 0}, {0, 5}, {1, 5}, {2, 5}};
    const QList<GvSegment> segments{{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}};
    QList<QList<int>> zones;
    geotools::makezones(&points, &segments, &zones);
    const QList<QList<int>> expected{{0, 1, 2}, {3, 4, 5}, {3, 4, 5}};
    QCOMPARE(zones, expected);
}

void TstZones::badIndicesIgnored()
{
    // A segment naming a point that is not there takes no part.
    const QList<QPointF> points{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const QList<GvSegment> segments{{0, 1}, {1, 2}, {2, 3}, {3, 0}, {2, 99}, {-1, 0}};
    QList<QList<int>> zones;
    geotools::makezones(&points, &segments, &zones);
    const QList<QList<int>> expected{{0, 1, 2, 3}, {0, 1, 2, 3}};
    QCOMPARE(zones, expected);

    const QList<int> bad{0, 1, 7};
    QCOMPARE(geotools::PolygonArea(&bad, &points), 0.0);
    const QList<int> square{0, 1, 2, 3};
    QCOMPARE(geotools::PolygonArea(&square, &points), 1.0);

    const QList<int> rotated{2, 3, 0, 1}, backwards{3, 2, 1, 0}, empty;
    QVERIFY(geotools::isSamePolygon(&square, &rotated));
    QVERIFY(!geotools::isSamePolygon(&square, &backwards));
    QVERIFY(!geotools::isSamePolygon(&empty, &empty));
}

void TstZones::coverageCheck_data()
{
    QTest::addColumn<Chains>("zones");
    QTest::addColumn<QList<QPointF>>("outline");
    QTest::addColumn<QList<QPointF>>("uncovered");
    QTest::addColumn<QList<QPointF>>("thin");

    const QList<QPointF> square2{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    QTest::newRow("side by side, filled")
        << Chains{rect(0, 0, 1, 1), rect(1, 0, 2, 1)} << QList<QPointF>{{0, 0}, {2, 0}, {2, 1}, {0, 1}}
        << QList<QPointF>{} << QList<QPointF>{};
    QTest::newRow("gap") << Chains{rect(0, 0, 2, 1), rect(0, 1.05, 2, 2)} << square2
                         << QList<QPointF>{{1, 1.025}} << QList<QPointF>{};
    QTest::newRow("overlap") << Chains{rect(0, 0, 2, 1), rect(0, 0.95, 2, 2)} << square2
                             << QList<QPointF>{} << QList<QPointF>{{1, 0.975}};
    QTest::newRow("gap between vertical edges not seen")
        << Chains{rect(0, 0, 1, 1), rect(1.05, 0, 2, 1)} << QList<QPointF>{{0, 0}, {2, 0}, {2, 1}, {0, 1}}
        << QList<QPointF>{} << QList<QPointF>{};
    QTest::newRow("flat outline tests nothing")
        << Chains{rect(0, 0, 2, 1), rect(0, 1.05, 2, 2)} << QList<QPointF>{} << QList<QPointF>{} << QList<QPointF>{};
    QTest::newRow("one zone") << Chains{rect(0, 0, 2, 1)} << square2 << QList<QPointF>{} << QList<QPointF>{};
}

void TstZones::coverageCheck()
{
    QFETCH(Chains, zones);
    QFETCH(QList<QPointF>, outline);
    QFETCH(QList<QPointF>, uncovered);
    QFETCH(QList<QPointF>, thin);
    // Findings are appended to what the lists hold.
    const QPointF earlier(-9, -9);
    QList<QPointF> gotUncovered{earlier}, gotThin{earlier};
    const int n = geotools::zones_verticalLinecheck(&zones, &outline, &gotUncovered, &gotThin);
    QCOMPARE(n, zones.size() < 2 ? 0 : int(uncovered.size()) + 1);
    QCOMPARE(gotUncovered.takeFirst(), earlier);
    QCOMPARE(gotThin.takeFirst(), earlier);
    QCOMPARE(gotUncovered.size(), uncovered.size());
    for (qsizetype i = 0; i < uncovered.size(); ++i)
        QVERIFY(near(gotUncovered[i], uncovered[i]));
    QCOMPARE(gotThin.size(), thin.size());
    for (qsizetype i = 0; i < thin.size(); ++i)
        QVERIFY(near(gotThin[i], thin[i]));
}

void TstZones::figureOfEight_data()
{
    QTest::addColumn<QVector<QPointF>>("polygon");
    QTest::addColumn<bool>("eight");
    QTest::newRow("closed square") << rect(0, 0, 1, 1) << false;
    QTest::newRow("open square") << rect(0, 0, 1, 1).mid(0, 4) << false;
    QTest::newRow("bow tie") << QVector<QPointF>{{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}} << true;
    QTest::newRow("twice through one vertex")
        << QVector<QPointF>{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {-1, 0}, {-1, -1}, {0, 0}} << true;
    QTest::newRow("repeated vertex is no crossing")
        << QVector<QPointF>{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}} << false;
    QTest::newRow("empty") << QVector<QPointF>{} << false;
}

void TstZones::figureOfEight()
{
    QFETCH(QVector<QPointF>, polygon);
    QFETCH(bool, eight);
    QCOMPARE(geotools::polygonIs8shap(&polygon), eight);
}

void TstZones::interiorPoint()
{
    const QVector<QPointF> sq = rect(0, 0, 1, 1);
    QCOMPARE(geotools::find1PointInPolygon(&sq, true), QPointF(0.5, 0.00001));
    QCOMPARE(geotools::find1PointInPolygon(&sq, false), QPointF(0.5, 0.5));

    // Given clockwise, the inside lies on the other side of the first edge.
    const QVector<QPointF> clockwise = reversed(sq);
    QCOMPARE(geotools::find1PointInPolygon(&clockwise, true), QPointF(0.00001, 0.5));

    const QVector<QPointF> flat{{0, 0}, {1, 0}, {2, 0}, {0, 0}};
    QCOMPARE(geotools::find1PointInPolygon(&flat, true), QPointF(0, 0));
    const QVector<QPointF> none;
    QCOMPARE(geotools::find1PointInPolygon(&none, true), QPointF());
}

void TstZones::groundLine_data()
{
    QTest::addColumn<QList<QPointF>>("region");
    QTest::addColumn<QList<QPointF>>("expected");
    const QList<QPointF> ground{{0, 5}, {5, 8}, {10, 5}};
    QTest::newRow("anticlockwise") << QList<QPointF>{{0, 0}, {10, 0}, {10, 5}, {5, 8}, {0, 5}} << ground;
    QTest::newRow("clockwise") << QList<QPointF>{{0, 5}, {5, 8}, {10, 5}, {10, 0}, {0, 0}} << ground;
    QTest::newRow("repeated points") << QList<QPointF>{{0, 0}, {10, 0}, {10, 5}, {5, 8}, {5, 8}, {0, 5}, {0, 0}}
                                     << ground;
    QTest::newRow("top run wraps the start") << QList<QPointF>{{5, 8}, {0, 5}, {0, 0}, {10, 0}, {10, 5}}
                                             << ground;
    QTest::newRow("empty") << QList<QPointF>{} << QList<QPointF>{};
}

void TstZones::groundLine()
{
    QFETCH(QList<QPointF>, region);
    QFETCH(QList<QPointF>, expected);
    QList<QPointF> r = region;
    QCOMPARE(geotools::groundLine(&r), expected);
    QVERIFY(geotools::PolygonArea(&r) >= 0);   // made anticlockwise in place
}

GV_TEST_CLASS(TstZones)

class TstSegmentLinker : public QObject
{
    Q_OBJECT
private slots:
    void oneGroup_data();
    void oneGroup();
    void groupsReadInOrder();
    void emptyAndOutOfRange();
};

void TstSegmentLinker::oneGroup_data()
{
    QTest::addColumn<QList<QLineF>>("segments");
    QTest::addColumn<Polygons>("lines");
    QTest::newRow("ring") << QList<QLineF>{{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 0}}
                          << Polygons{{{0, 0}, {1, 0}, {1, 1}, {0, 0}}};
    QTest::newRow("open chain from its first end") << QList<QLineF>{{2, 0, 1, 0}, {1, 0, 0, 0}}
                                                   << Polygons{{{2, 0}, {1, 0}, {0, 0}}};
    QTest::newRow("open chain reaching its lower end last")
        << QList<QLineF>{{1, 0, 2, 0}, {0, 0, 1, 0}} << Polygons{{{2, 0}, {1, 0}, {0, 0}}};
    QTest::newRow("three-way junction drops the third")
        << QList<QLineF>{{0, 0, 1, 0}, {1, 0, 2, 0}, {1, 0, 1, 1}} << Polygons{{{0, 0}, {1, 0}, {2, 0}}};
    QTest::newRow("short segment ignored, near end merged")
        << QList<QLineF>{{0, 0, 1, 0}, {5, 5, 5.00005, 5}, {1.000005, 0, 2, 0}}
        << Polygons{{{0, 0}, {1, 0}, {2, 0}}};
    QTest::newRow("open chains before rings")
        << QList<QLineF>{{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 0}, {5, 0, 6, 0}}
        << Polygons{{{5, 0}, {6, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}};
}

void TstSegmentLinker::oneGroup()
{
    QFETCH(QList<QLineF>, segments);
    QFETCH(Polygons, lines);
    segmentlinker linker(1);
    for (const QLineF& s : segments)
        linker.addsegment(s.p1(), s.p2(), 0);
    linker.link();
    QCOMPARE(linker.countoflinkedLine(), int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        QList<QPointF> line;
        int group = -1;
        linker.getLinkedLine(i, &line, group);
        QCOMPARE(group, 0);
        QCOMPARE(line, lines[i]);
    }
}

void TstSegmentLinker::groupsReadInOrder()
{
    // Shared end points in different groups are not joined.
    segmentlinker linker(2);
    linker.addsegment(0, 0, 1, 0, 1);
    linker.addsegment(1, 0, 2, 0, 0);
    linker.addsegment(1, 0, 1, 1, 1);
    linker.link();
    QCOMPARE(linker.countoflinkedLine(), 2);
    QList<QPointF> line;
    int group = -1;
    linker.getLinkedLine(0, &line, group);
    QCOMPARE(group, 0);
    QCOMPARE(line, (QList<QPointF>{{1, 0}, {2, 0}}));
    linker.getLinkedLine(1, &line, group);
    QCOMPARE(group, 1);
    QCOMPARE(line, (QList<QPointF>{{0, 0}, {1, 0}, {1, 1}}));
}

void TstSegmentLinker::emptyAndOutOfRange()
{
    segmentlinker linker(2);
    linker.addsegment(0, 0, 1, 0, 2);    // no such group
    linker.addsegment(0, 0, 1, 0, -1);
    linker.link();
    QCOMPARE(linker.countoflinkedLine(), 0);
    QList<QPointF> line{{3, 3}};
    int group = 7;
    linker.getLinkedLine(0, &line, group);   // no such line
    QVERIFY(line.isEmpty());
    QCOMPARE(group, -1);

    segmentlinker none(0);
    none.link();
    QCOMPARE(none.countoflinkedLine(), 0);
}

GV_TEST_CLASS(TstSegmentLinker)

#include "tst_zones.moc"
