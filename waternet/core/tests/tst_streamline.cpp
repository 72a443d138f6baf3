// The reach: cross-section placement, division into elements with flow
// structures, node lookups, the bed profile, element hydraulics between two
// rectangular sections worked out by hand, and the reach record.
#include "gvstream.h"
#include "gvstreamline.h"
#include "gvtestregistry.h"
#include "gvwnsection.h"

#include <QtTest>

#include <cmath>

namespace {

// Gives section i the id i, so a test can tell after sorting which entered section ended up where.
// The reach is not yet divided: its node lists stay empty until the test calls divide.
GvStreamLine straightReach(double length, QList<double> sections)
{
    GvStreamLine r;
    r.centreLine = {QPointF(0, 0), QPointF(length, 0)};
    r.sectionPos = sections;
    for (qsizetype i = 0; i < sections.size(); ++i)
        r.sectionIds.append(int(i));
    return r;
}

// The outline runs down the left wall, along the bottom and up the right wall, with one roughness
// for the whole outline. The walls stand 6 above the bottom, so depths up to 6 stay inside the
// section.
GvWNSection rectangle(double width, double bottom)
{
    GvWNSection s;
    s.lines = {{QPointF(0, bottom + 6), QPointF(0, bottom), QPointF(width, bottom), QPointF(width, bottom + 6)}};
    s.roughness = {0.025};
    return s;
}

// Conveyance by Manning's formula, A R^(2/3) / n with R = A / chi. The slope is left out, so the
// result compares with a conveyance and not with a discharge.
double manning(double A, double chi, double n)
{
    return A * std::pow(A / chi, 2.0 / 3.0) / n;
}

// Relative to b, but with the scale never below 1: for |b| < 1 the tolerance is absolute. With rel
// 1e-9 an expected 0.16 is therefore held to 1e-9. Very small values need a test of their own, as
// the last check of elementHydraulics has.
bool close(double a, double b, double rel)
{
    return std::fabs(a - b) <= rel * std::max(1.0, std::fabs(b));
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name without the ending, which then runs once per row. The tests build their own
// reaches, so none depends on another having run.
class TstStreamLine : public QObject
{
    Q_OBJECT
private slots:
    void sectionsAtTheEnds_data();
    void sectionsAtTheEnds();
    void divisionIntoPieces();
    void sectionNearAVertex();
    void structureElements_data();
    void structureElements();
    void nodePointsOnABend();
    void refusedDivision_data();
    void refusedDivision();
    void nearestNode();
    void bedProfile();
    void elementHydraulics_data();
    void elementHydraulics();
    void recordRoundTrip();
    void damagedRecord();
};

void TstStreamLine::sectionsAtTheEnds_data()
{
    QTest::addColumn<QList<double>>("entered");
    QTest::addColumn<QList<double>>("placed");
    QTest::addColumn<QList<int>>("ids");
    // A lone section serves both ends: id 0 appears twice and its entered chainage 40 is lost.
    QTest::newRow("one section") << QList<double>{40} << QList<double>{0, 100} << QList<int>{0, 0};
    QTest::newRow("near the ends") << QList<double>{0.3, 99.7} << QList<double>{0, 100} << QList<int>{0, 1};
    // Sorting 70, 99, 20 gives 20, 70, 99 with ids 2, 0, 1. The first and last are then moved to 0
    // and 100 however far off they were, here by 20 and by 1.
    QTest::newRow("out of order") << QList<double>{70, 99, 20} << QList<double>{0, 70, 100} << QList<int>{2, 0, 1};
}

void TstStreamLine::sectionsAtTheEnds()
{
    QFETCH(QList<double>, entered);
    QFETCH(QList<double>, placed);
    QFETCH(QList<int>, ids);
    GvStreamLine r = straightReach(100, entered);
    // divide also places the sections and sets the length, so sectionPos and sectionIds are read
    // back after it. The piece length 10 plays no part in the expected values.
    r.divide(10);
    QCOMPARE(r.sectionPos, placed);
    QCOMPARE(r.sectionIds, ids);
    QCOMPARE(r.length, 100.0);
}

void TstStreamLine::divisionIntoPieces()
{
    // trunc(100 / 10 + 1) = 11 pieces of 9.0909, not 10.
    GvStreamLine r = straightReach(100, {0, 100});
    r.divide(10);
    // 11 pieces have 12 ends. The positions below are compared with an absolute tolerance because
    // QCOMPARE on doubles is relative and would reject a rounding residue where 0 is expected.
    QCOMPARE(r.nodePos.size(), 12);
    for (qsizetype k = 0; k < r.nodePos.size(); ++k)
        QVERIFY(std::fabs(r.nodePos.at(k) - k * 100.0 / 11) < 1e-9);
    QCOMPARE(r.nodePoints.size(), 12);
    QVERIFY(std::fabs(r.nodePoints.at(5).x() - 500.0 / 11) < 1e-9);
}

void TstStreamLine::sectionNearAVertex()
{
    // Centre-line vertex at 50: a section 0.05 from it (below 0.01 dl = 0.1)
    // adds no breakpoint; 0.2 from it, it does.
    GvStreamLine near;
    near.centreLine = {QPointF(0, 0), QPointF(50, 0), QPointF(100, 0)};
    near.sectionPos = {0, 50.05, 100};
    near.sectionIds = {0, 1, 2};
    near.divide(10);
    // Gaps of 50: 6 pieces each.
    QCOMPARE(near.nodePos.size(), 13);
    // The node stands on the vertex at 50, not on the section at 50.05: the breakpoint already
    // there wins.
    QCOMPARE(near.nodePos.at(6), 50.0);

    // The copy already carries 13 nodes from the first division. The count checked below holds
    // only if divide replaces the old nodes instead of adding to them.
    GvStreamLine apart = near;
    apart.sectionPos = {0, 50.2, 100};
    apart.divide(10);
    // Gaps 50, 0.2 (1 piece) and 49.8 (5 pieces).
    QCOMPARE(apart.nodePos.size(), 6 + 1 + 5 + 1);
    QCOMPARE(apart.nodePos.at(6), 50.0);
    QCOMPARE(apart.nodePos.at(7), 50.2);
}

void TstStreamLine::structureElements_data()
{
    QTest::addColumn<QList<double>>("structures");
    QTest::addColumn<QList<double>>("added");
    // A structure gets an element 1 long, reaching 0.5 to either side of it. The undisturbed nodes
    // around 50 are at 45.45 and 54.55, so both ends are new nodes.
    QTest::newRow("mid-gap") << QList<double>{50} << QList<double>{49.5, 50.5};
    // The ends would be 45.4 and 46.4. The first is only about 0.05 from the node at 45.4545,
    // which serves in its place, so a single node is added.
    QTest::newRow("near the lower node") << QList<double>{45.9} << QList<double>{46.4};
    QTest::newRow("beyond the reach") << QList<double>{120} << QList<double>{};
}

void TstStreamLine::structureElements()
{
    QFETCH(QList<double>, structures);
    QFETCH(QList<double>, added);
    GvStreamLine r = straightReach(100, {0, 100});
    r.structPos = structures;
    r.structIds = QList<int>(structures.size(), 0);
    r.divide(10);
    QCOMPARE(r.nodePos.size(), 12 + added.size());
    // contains compares doubles exactly, so the ends must be stored as computed, without any
    // rounding on the way. The sorted order checked below matters because neighbouring nodes bound
    // an element.
    for (double a : added)
        QVERIFY2(r.nodePos.contains(a), qPrintable(QString::number(a)));
    QVERIFY(std::is_sorted(r.nodePos.begin(), r.nodePos.end()));
}

void TstStreamLine::nodePointsOnABend()
{
    // 30 east then 40 north: gaps 30 (4 pieces of 7.5) and 40 (5 of 8).
    GvStreamLine r;
    r.centreLine = {QPointF(0, 0), QPointF(30, 0), QPointF(30, 40)};
    r.sectionPos = {0, 70};
    r.sectionIds = {0, 0};
    r.divide(10);
    QCOMPARE(r.length, 70.0);
    QCOMPARE(r.nodePos.size(), 10);
    QCOMPARE(r.nodePos.at(1), 7.5);
    // Node 4 is the corner at 30, and node 5 is one piece of 8 beyond it. Its point must be (30,
    // 8), which shows that points follow the bent line and not the chord between its ends.
    QCOMPARE(r.nodePos.at(5), 38.0);
    QVERIFY(std::fabs(r.nodePoints.at(1).x() - 7.5) < 1e-9 && std::fabs(r.nodePoints.at(1).y()) < 1e-9);
    QVERIFY(std::fabs(r.nodePoints.at(5).x() - 30) < 1e-9 && std::fabs(r.nodePoints.at(5).y() - 8) < 1e-9);
    QCOMPARE(r.nodePoints.last(), QPointF(30, 40));
}

void TstStreamLine::refusedDivision_data()
{
    QTest::addColumn<QList<QPointF>>("line");
    QTest::addColumn<QList<double>>("sections");
    QTest::addColumn<double>("dl");
    const QList<QPointF> line{QPointF(0, 0), QPointF(100, 0)};
    QTest::newRow("no cross-section") << line << QList<double>{} << 10.0;
    QTest::newRow("centre line of no length") << QList<QPointF>{QPointF(5, 5), QPointF(5, 5)}
                                              << QList<double>{0, 1} << 10.0;
    QTest::newRow("no centre line") << QList<QPointF>{} << QList<double>{0, 1} << 10.0;
    QTest::newRow("size zero") << line << QList<double>{0, 100} << 0.0;
    // NaN has a row of its own because each ordered comparison with it is false: a test such as dl
    // <= 0 alone would let it pass.
    QTest::newRow("size not a number") << line << QList<double>{0, 100} << std::nan("");
}

void TstStreamLine::refusedDivision()
{
    QFETCH(QList<QPointF>, line);
    QFETCH(QList<double>, sections);
    QFETCH(double, dl);
    GvStreamLine r = straightReach(100, sections);
    r.centreLine = line;
    // Stale nodes are planted so that a refusal has something to clear. A refused division must
    // leave no nodes behind, and the lookup then answers -1 instead of an index into an empty
    // list.
    r.nodePos = {1, 2, 3};
    r.divide(dl);
    QVERIFY(r.nodePos.isEmpty());
    QVERIFY(r.nodePoints.isEmpty());
    QCOMPARE(r.IndexOfL_near(5), -1);
}

void TstStreamLine::nearestNode()
{
    GvStreamLine r = straightReach(100, {0, 100});
    r.divide(25);   // 5 pieces of 20
    QCOMPARE(r.IndexOfL_near(-5), 0);
    // 47 lies 7 from the node at 40 and 13 from the one at 60, hence index 2. Chainages outside
    // the reach, as in the calls before and after, are answered with the end nodes.
    QCOMPARE(r.IndexOfL_near(47), 2);
    QCOMPARE(r.IndexOfL_near(50), 2);   // exactly between 40 and 60: the lower
    QCOMPARE(r.IndexOfL_near(1e9), 5);
}

void TstStreamLine::bedProfile()
{
    GvStreamLine r = straightReach(200, {0, 200});
    r.divide(50);   // 5 pieces of 40
    // Falling 0.01 to 80, flat to 160, then rising: three kinks kept.
    r.nodeZ0 = {10.0, 9.6, 9.2, 9.2, 9.2, 9.6};
    // The nodes at 40 and 120 lie on straight stretches between their neighbours and are dropped;
    // the end nodes stay. Removing them changes the number of points but not the drawn line.
    const QList<QPointF> expected{QPointF(0, 10), QPointF(80, 9.2), QPointF(160, 9.2), QPointF(200, 9.6)};
    const QList<QPointF> got = r.z0Line();
    QCOMPARE(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        QVERIFY(std::fabs(got.at(i).x() - expected.at(i).x()) < 1e-9 && std::fabs(got.at(i).y() - expected.at(i).y()) < 1e-9);

    GvStreamLine one = r;
    one.nodePos = {12};
    one.nodeZ0 = {3};
    // With a single node the point is given twice, so the result still has the two points a line
    // needs.
    QCOMPARE(one.z0Line(), (QList<QPointF>{QPointF(12, 3), QPointF(12, 3)}));
}

void TstStreamLine::elementHydraulics_data()
{
    QTest::addColumn<double>("H1");
    QTest::addColumn<double>("H2");
    QTest::newRow("falling") << 2.0 << 1.9;
    QTest::newRow("rising") << 1.9 << 2.0;
    // Equal levels try the lower limit of the slope, which would otherwise be 0. The rising row
    // tries the absolute value and the change of sign.
    QTest::newRow("level") << 2.0 << 2.0;
}

void TstStreamLine::elementHydraulics()
{
    QFETCH(double, H1);
    QFETCH(double, H2);
    // S1 10 wide with its bottom at 0, S2 20 wide with its bottom at -1,
    // 100 apart; the element from 20 to 30 beyond S1, beds -0.2 and -0.3.
    GvWNSection S1 = rectangle(10, 0), S2 = rectangle(20, -1);
    // Both sections must be prepared before the element is computed, since its values are read
    // from them; a failure here would make the comparisons below meaningless.
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&S1));
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&S2));
    eleHydroParameter ep;
    ep.S1 = &S1;
    ep.S2 = &S2;
    ep.d1 = 20;
    ep.d2 = 30;
    ep.dS = 100;
    ep.z1 = -0.2;
    ep.z2 = -0.3;
    ep.H1 = H1;
    ep.H2 = H2;
    ep.Q = 50;
    ep.alpha = 1.1;
    GvStreamLine r;
    // The reach is empty, so the whole calculation has to work from what ep holds. A return of 0
    // means that it succeeded.
    QCOMPARE(r.EleHydroPara(ep, 0), 0);

    // Depths h1, h2 read in each section above its own bottom.
    const double h1 = H1 + 0.2, h2 = H2 + 0.3, w1 = 0.2, w2 = 0.3;
    // Interpolates the squares, not the values. In the falling row h1 is 2.2: the areas 22 and 44
    // at weight 0.2 give sqrt(484 + 0.2 * 1452) = 27.83, where a linear mean would give 26.4.
    const auto sq = [](double a, double b, double w) { return std::sqrt(a * a + w * (b * b - a * a)); };
    const double Ap1 = sq(10 * h1, 20 * h1, w1), Ap2 = sq(10 * h2, 20 * h2, w2);
    const double Kp1 = sq(manning(10 * h1, 10 + 2 * h1, 0.025), manning(20 * h1, 20 + 2 * h1, 0.025), w1);
    const double Kp2 = sq(manning(10 * h2, 10 + 2 * h2, 0.025), manning(20 * h2, 20 + 2 * h2, 0.025), w2);
    QVERIFY(close(ep.Ap1, Ap1, 1e-9));
    QVERIFY(close(ep.Ap2, Ap2, 1e-9));
    QVERIFY(close(ep.Kp1, Kp1, 1e-4));
    QVERIFY(close(ep.Kp2, Kp2, 1e-4));
    // The widths, unlike areas and conveyances, are interpolated linearly: 10 + 0.2 * 10 = 12 and
    // 10 + 0.3 * 10 = 13.
    QVERIFY(close(ep.Bp1, 12, 1e-9));
    QVERIFY(close(ep.Bp2, 13, 1e-9));
    const double A = (Ap1 + Ap2) / 2;
    QVERIFY(close(ep.A, A, 1e-9));
    // The two end conveyances are joined by their root mean square, whereas the area above is the
    // plain mean of its ends.
    QVERIFY(close(ep.K, std::sqrt((Kp1 * Kp1 + Kp2 * Kp2) / 2), 1e-4));
    QVERIFY(close(ep.B, 12.5, 1e-9));
    // Critical depth of a rectangle (q^2/g)^(1/3): q 5 in S1, 2.5 in S2.
    const double Hk1 = std::cbrt(25 / 9.8), Hk2 = -1 + std::cbrt(6.25 / 9.8);
    // The critical levels, not the depths, are interpolated, at the element's middle 25 of 100
    // from S1. That is 1.366 in S1 and -0.139 in S2, giving about 0.990.
    QVERIFY(close(ep.Hk, Hk1 + (Hk2 - Hk1) * 0.25, 5e-4));
    // Q^2 / (2 g A^2) without alpha: the 1.1 set above enters only the convective term at the end.
    // For the falling row this is about 0.165 and 0.139.
    const double hv1 = 2500 / (19.6 * Ap1 * Ap1), hv2 = 2500 / (19.6 * Ap2 * Ap2);
    QVERIFY(close(ep.hv1, hv1, 1e-9));
    QVERIFY(close(ep.hv2, hv2, 1e-9));
    QVERIFY(close(ep.E1, H1 + hv1, 1e-9));
    QVERIFY(close(ep.E2, H2 + hv2, 1e-9));
    QCOMPARE(ep.Le, 10.0);
    // The level slope is an absolute value and at least 1e-10; the energy slope after it keeps its
    // sign and has no lower limit. In the falling row they are 0.01 and about 0.0126.
    QVERIFY(close(ep.J, std::max(std::fabs(H1 - H2) / 10, 1e-10), 1e-9));
    QVERIFY(close(ep.Je, ((H1 + hv1) - (H2 + hv2)) / 10, 1e-9));
    double cConv = 1.1 * (1 / Ap2 - 1 / Ap1) / (9.8 * A);
    // The term is taken in the direction of the falling level, so its sign turns over when the
    // second level is the higher one. Equal levels leave it unturned.
    if (H2 > H1)
        cConv = -cConv;
    QVERIFY(cConv != 0);
    // Tested relative to the value itself: in the falling row it is about -1.1e-5, and close()
    // would allow an error of 1e-9, about one part in ten thousand. A zero expectation could never
    // pass the strict comparison.
    QVERIFY(std::fabs(ep.cConv - cConv) < 1e-9 * std::fabs(cConv));
}

void TstStreamLine::recordRoundTrip()
{
    GvStreamLine r = straightReach(100, {0, 60, 100});
    r.alpha = 1.05;
    r.name = "干流";
    r.structPos = {50};
    r.structIds = {2};
    r.inflowL1 = {10};
    r.inflowL2 = {30};
    r.inflowCurves = {1};
    r.lossL1 = {40};
    r.lossL2 = {45};
    r.lossCoef = {0.3};
    r.divide(10);
    r.nodeIds = QList<int>(r.nodePos.size(), 4);
    // Only two ids, far fewer than the reach has elements. The list must come back with its own
    // length, not one derived from the nodes.
    r.elementIds = {7, 8};
    r.nodeZ0 = QList<double>(r.nodePos.size(), -1.5);

    QByteArray bytes;
    {
        GvByteStream out(&bytes, QIODevice::WriteOnly);
        r.stream_save(&out);
    }
    GvStreamLine back;
    GvByteStream in(bytes);
    QVERIFY(back.stream_read(&in));
    // The record must be used up exactly; a reader that stopped short would put whatever follows
    // it in a longer stream out of step.
    QVERIFY(in.atEnd());
    QCOMPARE(back.alpha, r.alpha);
    QCOMPARE(back.name, r.name);
    QCOMPARE(back.sectionPos, r.sectionPos);
    QCOMPARE(back.sectionIds, r.sectionIds);
    QCOMPARE(back.structPos, r.structPos);
    QCOMPARE(back.structIds, r.structIds);
    QCOMPARE(back.inflowL1, r.inflowL1);
    QCOMPARE(back.inflowL2, r.inflowL2);
    QCOMPARE(back.inflowCurves, r.inflowCurves);
    QCOMPARE(back.lossL1, r.lossL1);
    QCOMPARE(back.lossL2, r.lossL2);
    QCOMPARE(back.lossCoef, r.lossCoef);
    QCOMPARE(back.centreLine, r.centreLine);
    QCOMPARE(back.nodePoints, r.nodePoints);
    QCOMPARE(back.nodePos, r.nodePos);
    QCOMPARE(back.nodeIds, r.nodeIds);
    QCOMPARE(back.nodeZ0, r.nodeZ0);
    QCOMPARE(back.length, r.length);
    QCOMPARE(back.elementIds, r.elementIds);
}

void TstStreamLine::damagedRecord()
{
    GvStreamLine r = straightReach(100, {0, 100});
    r.name = "whole";
    r.divide(10);
    QByteArray bytes;
    {
        GvByteStream out(&bytes, QIODevice::WriteOnly);
        r.stream_save(&out);
    }
    // Cut anywhere: nothing read, the reach as it was.
    for (qsizetype cut : {qsizetype(0), qsizetype(5), bytes.size() / 2, bytes.size() - 1}) {
        // The target already holds data that differs from the record, so fields taken over before
        // the reading failed would show in the name or the section list.
        GvStreamLine back = straightReach(7, {1});
        back.name = "kept";
        GvByteStream in(bytes.left(cut));
        QVERIFY(!back.stream_read(&in));
        QCOMPARE(back.name, QString("kept"));
        QCOMPARE(back.sectionPos, QList<double>{1});
    }
    // A count far beyond the bytes is refused before anything is reserved.
    QByteArray huge = bytes;
    // alpha fills bytes 0 to 7, so byte 8 is the first of the count. The rest of the record is
    // intact, so the refusal has to come from the count itself.
    huge[8] = char(0x7f);   // the cross-section count after alpha
    GvStreamLine back;
    GvByteStream in(huge);
    QVERIFY(!back.stream_read(&in));
    QVERIFY(back.sectionPos.isEmpty());
}

// The class is declared in a .cpp file, so the moc output has to be included after it; without
// that its meta-object, through which Qt finds the slots, would be undefined.
GV_TEST_CLASS(TstStreamLine)
#include "tst_streamline.moc"
