// Self weight of drawn blocks: uniform and tapered thickness over plain
// and concave polygons against closed forms worked by hand, the vertical
// strips, the blocks that weigh nothing, and the outlines that are no
// block.
#include "gvweightblock.h"
#include "gvtestregistry.h"

#include <QtTest>

#include <cmath>

namespace {

QList<QPointF> rect(double x, double y, double w, double h)
{
    return {QPointF(x, y), QPointF(x + w, y), QPointF(x + w, y + h), QPointF(x, y + h)};
}

// An L: 4 × 1 at the bottom and 1 × 3 over its left end (area 7; centroid
// x (4 × 2 + 3 × 0.5) / 7, y (4 × 0.5 + 3 × 2.5) / 7).
const QList<QPointF> ell{QPointF(0, 0), QPointF(4, 0), QPointF(4, 1), QPointF(1, 1), QPointF(1, 4),
                         QPointF(0, 4)};
const QPointF ellCentroid(9.5 / 7, 9.5 / 7);

bool nearPt(QPointF a, QPointF b, double tol = 1e-12)
{
    return std::fabs(a.x() - b.x()) <= tol && std::fabs(a.y() - b.y()) <= tol;
}

double area(const QList<QPointF>& p)
{
    double a = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QPointF u = p.at(i), v = p.at((i + 1) % p.size());
        a += u.x() * v.y() - v.x() * u.y();
    }
    return a / 2;
}

} // namespace

class TstWeightBlock : public QObject
{
    Q_OBJECT
private slots:
    void blocks_data();
    void blocks();
    void strips();
    void weighNothing();
    void outlines_data();
    void outlines();
};

void TstWeightBlock::blocks_data()
{
    QTest::addColumn<QList<QPointF>>("polygon");
    QTest::addColumn<bool>("tapered");
    QTest::addColumn<double>("gamma");
    QTest::addColumn<double>("t1");
    QTest::addColumn<double>("t2");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QPointF>("centroid");
    QTest::newRow("uniform 2 x 3, width 1.5") << rect(1, 2, 2, 3) << false << 25.0 << 1.5 << 0.0 << -225.0
                                              << QPointF(2, 3.5);
    // Tapered blocks: the thickness runs from t2 at the lowest point to t1
    // at the highest, t(s) = t2 + (t1 - t2) s with s = (y - y0) / h.
    // A b × h rectangle: W = -γ b h (t1 + t2) / 2, its centroid
    // h (2 t1 + t2) / (3 (t1 + t2)) above the bottom (the thicker end pulls).
    QTest::newRow("tapered 2 x 3, widths 1 and 3: W = -300, centroid 1.25 above the bottom")
        << rect(1, 2, 2, 3) << true << 25.0 << 1.0 << 3.0 << -300.0 << QPointF(2, 2 + 3 * 5.0 / 12);
    QTest::newRow("tapered 2 x 3, wider on top") << rect(1, 2, 2, 3) << true << 25.0 << 3.0 << 1.0 << -300.0
                                                  << QPointF(2, 2 + 3 * 7.0 / 12);
    // A right triangle, base b at the bottom from its right angle at
    // (0, 0), apex (0, h): width b (1 - s), so
    // ∫t dA = b h (t1 + 2 t2) / 6, x̄ = b (t1 + 3 t2) / (4 (t1 + 2 t2)),
    // ȳ = h (t1 + t2) / (2 (t1 + 2 t2)). b 3, h 4, t 1 on top and 3 at the
    // bottom, γ 25: 25 × 14 = 350 (not 300 of the mean width), at
    // (15/14, 8/7).
    QTest::newRow("tapered right triangle, base below: W = -350")
        << QList<QPointF>{QPointF(0, 0), QPointF(3, 0), QPointF(0, 4)} << true << 25.0 << 1.0 << 3.0 << -350.0
        << QPointF(15.0 / 14, 8.0 / 7);
    // The same turned over, its wide side on top (width b s):
    // ∫t dA = b h (2 t1 + t2) / 6, x̄ = b (3 t1 + t2) / (4 (2 t1 + t2)),
    // ȳ = h (3 t1 + t2) / (2 (2 t1 + t2)): 25 × 10 = 250 at (0.9, 2.4).
    QTest::newRow("tapered right triangle, base on top: W = -250")
        << QList<QPointF>{QPointF(0, 0), QPointF(3, 4), QPointF(0, 4)} << true << 25.0 << 1.0 << 3.0 << -250.0
        << QPointF(0.9, 2.4);
    QTest::newRow("uniform L, clockwise") << QList<QPointF>(ell.rbegin(), ell.rend()) << false << 24.0 << 1.0
                                          << 0.0 << -168.0 << ellCentroid;
    // The L over y 0 to 4 with t = 1.5 - 0.25 y: the foot 4 × 1 holds
    // ∫t = 4 × 1.375 = 5.5 at x 2 with ∫y t = 8/3, the stem 1 × 3 holds
    // 2.625 at x 0.5 with ∫y t = 6. Sum 65/8: W = -24 × 65/8 = -195 at
    // x (11 + 1.3125) / (65/8) = 197/130, y (26/3) / (65/8) = 16/15.
    QTest::newRow("tapered L, cut into strips at x 0, 1, 4")
        << ell << true << 24.0 << 0.5 << 1.5 << -195.0 << QPointF(197.0 / 130, 16.0 / 15);
    QTest::newRow("tapered, a hole: negative unit weight")
        << rect(0, 0, 2, 2) << true << -10.0 << 2.0 << 2.0 << 80.0 << QPointF(1, 1);
    QTest::newRow("tapered, repeated points dropped")
        << QList<QPointF>{QPointF(0, 0), QPointF(2, 0), QPointF(2, 0), QPointF(2, 2), QPointF(0, 2), QPointF(0, 0)}
        << true << 20.0 << 1.0 << 1.0 << -80.0 << QPointF(1, 1);
    // A triangle whose top vertex lies over the middle: two strips, the
    // base-below triangle's figures: 10 × 6 × 3 × (2 + 8) / 6 = 300 at
    // ȳ = 3 × 6 / (2 × 10).
    QTest::newRow("tapered triangle") << QList<QPointF>{QPointF(0, 0), QPointF(6, 0), QPointF(3, 3)} << true
                                      << 10.0 << 2.0 << 4.0 << -300.0 << QPointF(3, 0.9);
    // Far from the origin, the rectangle's figures unchanged.
    QTest::newRow("tapered 2 x 3 at (1e5, 2e4)") << rect(1e5, 2e4, 2, 3) << true << 25.0 << 1.0 << 3.0 << -300.0
                                                  << QPointF(1e5 + 1, 2e4 + 1.25);
}

void TstWeightBlock::blocks()
{
    QFETCH(QList<QPointF>, polygon);
    QFETCH(bool, tapered);
    QFETCH(double, gamma);
    QFETCH(double, t1);
    QFETCH(double, t2);
    QFETCH(double, weight);
    QFETCH(QPointF, centroid);
    const GvWeightBlock::Weight w = tapered ? GvWeightBlock::tapered(polygon, gamma, t1, t2)
                                            : GvWeightBlock::uniform(polygon, gamma, t1);
    QVERIFY2(std::fabs(w.weight - weight) < 1e-9, qPrintable(QString::number(w.weight)));
    QVERIFY(w.hasCentroid);
    QVERIFY2(nearPt(w.centroid, centroid, 1e-9),
             qPrintable(QStringLiteral("%1 %2").arg(w.centroid.x()).arg(w.centroid.y())));
}

// Cut at each distinct vertex x, two vertices on one vertical give one
// cut; the pieces add up to the polygon.
void TstWeightBlock::strips()
{
    const QList<QList<QPointF>> l = GvWeightBlock::verticalStrips(ell);
    QCOMPARE(l.size(), 2);
    QCOMPARE(std::fabs(area(l[0])), 4.0);
    QCOMPARE(std::fabs(area(l[1])), 3.0);
    // A C opening to the right: its right strip has two parts, the arms,
    // joined along the cut.
    const QList<QPointF> c{QPointF(0, 0), QPointF(3, 0), QPointF(3, 1), QPointF(1, 1), QPointF(1, 2),
                           QPointF(3, 2), QPointF(3, 3), QPointF(0, 3)};
    const QList<QList<QPointF>> s = GvWeightBlock::verticalStrips(c);
    QCOMPARE(s.size(), 2);
    QCOMPARE(std::fabs(area(s[0])), 3.0);
    QCOMPARE(std::fabs(area(s[1])), 4.0);
    const GvWeightBlock::Weight w = GvWeightBlock::tapered(c, 1, 1, 1);
    QVERIFY(std::fabs(w.weight + 7) < 1e-12);
    QVERIFY(nearPt(w.centroid, QPointF((3 * 0.5 + 4 * 2) / 7.0, 1.5)));
    QVERIFY(GvWeightBlock::verticalStrips({QPointF(0, 0), QPointF(1, 1)}).isEmpty());
}

void TstWeightBlock::weighNothing()
{
    GvWeightBlock::Weight w = GvWeightBlock::tapered(rect(0, 0, 2, 2), 25, 0, 0);
    QCOMPARE(w.weight, 0.0);
    QVERIFY(!w.hasCentroid);
    w = GvWeightBlock::tapered({QPointF(0, 0), QPointF(1, 1), QPointF(0, 0), QPointF(1, 1)}, 25, 1, 1);
    QCOMPARE(w.weight, 0.0);
    QVERIFY(!w.hasCentroid);
    w = GvWeightBlock::tapered(rect(0, 0, 2, 2), 0, 1, 1);
    QCOMPARE(w.weight, 0.0);
    QVERIFY(!w.hasCentroid);
    w = GvWeightBlock::uniform({QPointF(0, 0), QPointF(1, 1), QPointF(2, 2)}, 25, 1);
    QCOMPARE(w.weight, -0.0);
    QVERIFY(!w.hasCentroid);
}

Q_DECLARE_METATYPE(GvWeightBlock::Outline)

void TstWeightBlock::outlines_data()
{
    using O = GvWeightBlock::Outline;
    QTest::addColumn<QList<QPointF>>("polygon");
    QTest::addColumn<GvWeightBlock::Outline>("fault");
    QTest::newRow("a rectangle") << rect(1, 2, 2, 3) << O::Ok;
    QTest::newRow("the L, concave") << ell << O::Ok;
    QTest::newRow("closed by its first point again") << (rect(0, 0, 2, 2) << QPointF(0, 0)) << O::Ok;
    QTest::newRow("a corner repeated") << QList<QPointF>{QPointF(0, 0), QPointF(2, 0), QPointF(2, 0), QPointF(1, 2)}
                                       << O::Ok;
    QTest::newRow("a point on an edge") << QList<QPointF>{QPointF(0, 0), QPointF(1, 0), QPointF(2, 0), QPointF(1, 2)}
                                        << O::Ok;
    // Its edges (0,0)-(2,2) and (2,1)-(0,3) cross at (1.5, 1.5): the loops
    // weigh against each other (signed area 0.25 of a true 3.5 m²).
    QTest::newRow("edges crossing")
        << QList<QPointF>{QPointF(0, 0), QPointF(2, 2), QPointF(3, 2), QPointF(3, 1), QPointF(2, 1), QPointF(0, 3)}
        << O::Crossing;
    QTest::newRow("a bow tie") << QList<QPointF>{QPointF(0, 0), QPointF(2, 2), QPointF(2, 0), QPointF(0, 2)}
                               << O::Crossing;
    QTest::newRow("touching itself at a corner")
        << QList<QPointF>{QPointF(0, 0), QPointF(2, 0), QPointF(1, 1), QPointF(2, 2), QPointF(0, 2), QPointF(1, 1)}
        << O::Crossing;
    QTest::newRow("a corner on a far edge")
        << QList<QPointF>{QPointF(0, 0), QPointF(4, 0), QPointF(4, 2), QPointF(2, 0.0), QPointF(0, 2)} << O::Crossing;
    QTest::newRow("collinear points") << QList<QPointF>{QPointF(0, 0), QPointF(1, 1), QPointF(3, 3)} << O::NoArea;
    QTest::newRow("collinear far from the origin")
        << QList<QPointF>{QPointF(1e5, 1e5), QPointF(1e5 + 1, 1e5 + 1), QPointF(1e5 + 3, 1e5 + 3)} << O::NoArea;
    QTest::newRow("two points") << QList<QPointF>{QPointF(0, 0), QPointF(1, 1)} << O::TooFewPoints;
    QTest::newRow("three points, two the same")
        << QList<QPointF>{QPointF(0, 0), QPointF(1, 1), QPointF(0, 0)} << O::TooFewPoints;
    QTest::newRow("no points") << QList<QPointF>{} << O::TooFewPoints;
}

void TstWeightBlock::outlines()
{
    QFETCH(QList<QPointF>, polygon);
    QFETCH(GvWeightBlock::Outline, fault);
    QCOMPARE(GvWeightBlock::checkOutline(polygon), fault);
    QList<QPointF> reversed(polygon.rbegin(), polygon.rend());
    QCOMPARE(GvWeightBlock::checkOutline(reversed), fault);
    QCOMPARE(GvWeightBlock::outlineText(fault).isEmpty(), fault == GvWeightBlock::Outline::Ok);
}

GV_TEST_CLASS(TstWeightBlock)
#include "tst_weightblock.moc"
