// Stream lines: thinning, a uniform flow traced across the section, a
// circulating flow that ends, stagnation.
#include "femstatetableheads.h"
#include "gvcaditem.h"
#include "gvcaditemmaker.h"
#include "gvtestregistry.h"
#include "options.h"
#include "tst_makerfixture.h"

#include <QtTest>

#include <cmath>

using namespace makertest;

namespace {

constexpr int velocityX = 3;   // "x流速(m/s)" in the first element table

// A seepage document over a grid with the velocity field (vx, vy).
void flowDoc(GvCAD2dApp& doc, int n, int m, QRectF box, const Field& vx, const Field& vy)
{
    sandMaterial(doc);
    quadGrid(*doc.getMesh(), n, m, box.left(), box.right(), box.top(), box.bottom());
    femState* s = addNodeState(*doc.getSeepStates(), QStringLiteral("步1"),
                               {[](double, double) { return 1.0; }, [](double, double) { return 1.0; }});
    setElementVectors(s, *doc.getMesh(), velocityX, vx, vy);
}

} // namespace

class TstStreamLines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { options::create(); }
    void thinning_data();
    void thinning();
    void uniformFlow();
    void circulationEnds();
    void sinkEnds();
    void stagnation();
};

void TstStreamLines::thinning_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("kept");
    QList<int> every3;
    for (int i = 0; i < 150; i += 3)
        every3 << i;
    every3 << 149;
    QList<int> all149;
    for (int i = 0; i < 149; ++i)
        all149 << i;
    QTest::newRow("149 points: all kept") << 149 << all149;
    QTest::newRow("150 points: 0, 3 .. 147 and the last") << 150 << every3;
    QTest::newRow("two points") << 2 << QList<int>{0, 1};
}

void TstStreamLines::thinning()
{
    QFETCH(int, count);
    QFETCH(QList<int>, kept);
    QList<QPointF> line;
    for (int i = 0; i < count; ++i)
        line << QPointF(i, -i);
    const QList<QPointF> thin = GvCadItemMaker::thinStreamLine(line);
    QCOMPARE(thin.size(), kept.size());
    for (int i = 0; i < kept.size(); ++i)
        QCOMPARE(thin.at(i), QPointF(kept.at(i), -kept.at(i)));
}

void TstStreamLines::uniformFlow()
{
    // Flow in +x over (0,0) .. (2,1): the line through (1, 0.5) runs from
    // the upstream side to the downstream side at y = 0.5, within a step
    // (0.1 m) of each.
    GvCAD2dApp doc;
    flowDoc(doc, 4, 2, QRectF(0, 0, 2, 1), [](double, double) { return 1e-5; },
            [](double, double) { return 0.0; });
    GvCadItemMaker::draw1SreamLineAtPoint(QPointF(1, -0.5), 0, &doc);
    QCOMPARE(doc.GvItems(4).size(), 1);
    const QList<QPointF> nodes = doc.GvItems(4).first()->GetCoor(false);
    QVERIFY(nodes.first().x() < nodes.last().x());   // upstream first
    QVERIFY(nodes.first().x() > -1e-9 && nodes.first().x() < 0.1 + 1e-9);
    QVERIFY(nodes.last().x() < 2 + 1e-9 && nodes.last().x() > 1.9 - 1e-9);
    for (const QPointF& p : nodes)
        QVERIFY(std::fabs(p.y() + 0.5) < 1e-12);
}

void TstStreamLines::circulationEnds()
{
    // (-y, x) about the centre of the grid: a closed circulation the trace
    // would follow for ever; it ends (the straight steps spiral out of the
    // mesh before the reach of 10 diagonals) with a line of finite points
    // inside the grid, thinned to about 50 points (at most 69).
    GvCAD2dApp doc;
    flowDoc(doc, 8, 8, QRectF(-2, -2, 4, 4), [](double, double y) { return -y; },
            [](double x, double) { return x; });
    const QList<QPointF> line = GvCadItemMaker::traceStreamLine(doc.getSeepStates(), 0, QPointF(1, 0));
    QVERIFY(line.size() >= 2 && line.size() <= 69);   // ceil(n / k) + 1 with k = n / 50 >= 3
    for (const QPointF& p : line)
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()) && std::fabs(p.x()) <= 2 + 1e-9
                && std::fabs(p.y()) <= 2 + 1e-9);
}

void TstStreamLines::sinkEnds()
{
    // Flow towards the line x = 0 from both sides: the trace from
    // (1, 0.5) ends within a step of the line instead of swinging across.
    GvCAD2dApp doc;
    flowDoc(doc, 8, 2, QRectF(-2, 0, 4, 1), [](double x, double) { return -x; },
            [](double, double) { return 0.0; });
    const QList<QPointF> line = GvCadItemMaker::traceStreamLine(doc.getSeepStates(), 0, QPointF(1, 0.5));
    QVERIFY(line.size() >= 2);
    double least = 1e30;
    for (const QPointF& p : line) {
        QVERIFY(p.x() > -0.1 - 1e-9);
        least = std::min(least, std::fabs(p.x()));
    }
    QVERIFY(least < 0.1 + 1e-9);
}

void TstStreamLines::stagnation()
{
    // No velocity: no direction at the start, no line.
    GvCAD2dApp doc;
    flowDoc(doc, 2, 2, QRectF(0, 0, 2, 2), [](double, double) { return 0.0; },
            [](double, double) { return 0.0; });
    const QList<QPointF> line = GvCadItemMaker::traceStreamLine(doc.getSeepStates(), 0, QPointF(1, 1));
    QCOMPARE(line.size(), 1);
    for (const QPointF& p : line)
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
    GvCadItemMaker::draw1SreamLineAtPoint(QPointF(1, -1), 0, &doc);
    QVERIFY(doc.GvItems(4).isEmpty());
}

GV_TEST_CLASS(TstStreamLines)
#include "tst_streamlines.moc"
