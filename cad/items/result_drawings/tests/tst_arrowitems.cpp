// The arrow field and the principal stresses: scale of the longest arrow
// or symbol, tips on the points, short vectors left out while the colours
// stay with their points, fields of nothing, the symbols' shapes and
// directions, and the tension and compression switches.
#include "gvcaditem32_arrowfield.h"
#include "gvcaditem40_mainstress.h"
#include "gvtestregistry.h"
#include "gvwmf.h"
#include "options.h"
#include "propertydata.h"
#include "tst_itemfixture.h"
#include "tst_resultfixture.h"

#include <QtTest>

#include <cmath>

using namespace itemtest;
using namespace resulttest;

namespace {

void setSheet(GvCadItem& item, const char* caption, const QVariant& value)
{
    item.GetProperty()->setPropertyValue(u(caption), value);
}

// The shaft of an arrow: its first segment.
QLineF shaft(const QPainterPath& arrow)
{
    return segments(arrow).value(0);
}

bool finitePath(const QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (!std::isfinite(e.x) || !std::isfinite(e.y))
            return false;
    }
    return true;
}

// The points of a path farthest from p, and that distance.
double farthest(const QPainterPath& path, QPointF p, QList<QPointF>* at = nullptr)
{
    double best = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        best = std::max(best, QLineF(p, path.elementAt(i)).length());
    if (at) {
        for (int i = 0; i < path.elementCount(); ++i)
            if (near(QLineF(p, path.elementAt(i)).length(), best, 1e-9))
                *at << QPointF(path.elementAt(i));
    }
    return best;
}

// How far a path reaches from p along the unit direction, either way.
double extentAlong(const QPainterPath& path, QPointF p, QPointF direction)
{
    double best = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        best = std::max(best, std::abs(QPointF::dotProduct(QPointF(path.elementAt(i)) - p, direction)));
    return best;
}

} // namespace

// ---------------------------------------------------------------------------
// Arrow field

class TstArrowField : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheet();
    void arrows_data();
    void arrows();
    void head_data();
    void head();
    void shortVectors_keepTheirColours();
    void oneMagnitude_fullLengthMinimumColour();
    void nothingToScale_data();
    void nothingToScale();
    void lengthRescales_widthRepaints();
    void metafile();
};

void TstArrowField::initTestCase()
{
    options::create();
}

void TstArrowField::sheet()
{
    GvCadItem32_ArrowField a;
    QCOMPARE(a.GetType(), 32);
    QCOMPARE(a.GetTypeName(), u("矢量图"));
    QCOMPARE(a.lineWidth, 0);
    const PropertyData* p = a.GetProperty();
    QCOMPARE(sheetNames(p), (QStringList{u("显示"), u("层名"), u("线宽"), u("最大值颜色"), u("最小值颜色"),
                                         u("箭头长度")}));
    QCOMPARE(sheetTypes(p), (QList<int>{-1, 11, 2, 1, 1, 4}));
    QCOMPARE(p->GetValue(u("箭头长度")).toDouble(), a.textHeight);
}

void TstArrowField::arrows_data()
{
    QTest::addColumn<bool>("endAtPoints");
    QTest::newRow("arrows start at their points") << false;
    QTest::newRow("tips on the points") << true;
}

// Vectors (3, 4) and (0, 2) in model coordinates with arrow length 10: the
// longest arrow is 10 long, the other 10 * 2 / 5 = 4; both point along
// their vectors (scene y down).
void TstArrowField::arrows()
{
    QFETCH(bool, endAtPoints);
    GvCadItem32_ArrowField a;
    setSheet(a, "箭头长度", 10.0);
    a.set({QPointF(1, 1), QPointF(20, 0)}, {3, 0}, {4, 2}, endAtPoints ? 1 : 0);
    QCOMPARE(*a.GetNodes(), (QList<QPointF>{QPointF(1, -1), QPointF(20, 0)}));
    QCOMPARE(a.getLargest(), 5.0);
    QCOMPARE(a.getSmallest(), 2.0);
    QCOMPARE(a.getArrowPaths().size(), 2);

    const QLineF first = shaft(a.getArrowPaths()[0]);
    const QLineF second = shaft(a.getArrowPaths()[1]);
    QVERIFY(near(first.length(), 10));
    QVERIFY(near(second.length(), 4));
    QVERIFY(near(first.dx(), 6) && near(first.dy(), -8));
    QVERIFY(near(second.dx(), 0) && near(second.dy(), -4));
    if (endAtPoints) {
        QVERIFY(nearPt(first.p2(), QPointF(1, -1)));
        QVERIFY(nearPt(second.p2(), QPointF(20, 0)));
    } else {
        QVERIFY(nearPt(first.p1(), QPointF(1, -1)));
        QVERIFY(nearPt(second.p1(), QPointF(20, 0)));
    }
    // Lists of unequal length are taken as far as all three go.
    GvCadItem32_ArrowField uneven;
    uneven.set({QPointF(0, 0), QPointF(1, 0), QPointF(2, 0)}, {1, 2}, {0, 0, 7}, 0);
    QCOMPARE(uneven.GetNodes()->size(), 2);
    QCOMPARE(uneven.getArrowPaths().size(), 2);

    // The head lies at the tip: the shaft's end is a corner of the head.
    const QList<QLineF> head = segments(a.getArrowPaths()[0]).mid(1);
    QCOMPARE(head.size(), 3);
    QVERIFY(nearPt(head[0].p1(), first.p2()) && nearPt(head[2].p2(), first.p2()));
}

void TstArrowField::head_data()
{
    QTest::addColumn<bool>("endAtPoints");
    QTest::addColumn<QPointF>("tip");
    QTest::addColumn<QPointF>("corner1");
    QTest::addColumn<QPointF>("corner2");
    // The vector (3, 4) at (1, 1), arrow length 10: scene direction
    // (0.6, -0.8), normal (0.8, 0.6). The head's base lies 0.2 * 10 = 2 back
    // from the tip, its corners 0.04 * 10 = 0.4 to either side:
    // base +- (0.32, 0.24).
    QTest::newRow("arrow from the point: tip (7, -9), base (5.8, -7.4)")
        << false << QPointF(7, -9) << QPointF(6.12, -7.16) << QPointF(5.48, -7.64);
    QTest::newRow("tip on the point: tip (1, -1), base (-0.2, 0.6)")
        << true << QPointF(1, -1) << QPointF(0.12, 0.84) << QPointF(-0.52, 0.36);
}

// The item's own head: a triangle whose base lies 0.2 of the arrow's
// length back from the tip and whose half-width is 0.04 of it.
void TstArrowField::head()
{
    QFETCH(bool, endAtPoints);
    QFETCH(QPointF, tip);
    QFETCH(QPointF, corner1);
    QFETCH(QPointF, corner2);
    GvCadItem32_ArrowField a;
    setSheet(a, "箭头长度", 10.0);
    a.set({QPointF(1, 1)}, {3}, {4}, endAtPoints ? 1 : 0);
    QCOMPARE(a.getArrowPaths().size(), 1);
    const QList<QLineF> lines = segments(a.getArrowPaths()[0]);
    QCOMPARE(lines.size(), 4);
    QVERIFY(nearPt(lines[0].p2(), tip));
    // tip - corner, corner - corner (the base), corner - tip.
    const QLineF base = lines[2];
    QVERIFY(nearPt(lines[1].p1(), tip) && nearPt(lines[3].p2(), tip));
    QVERIFY2((nearPt(base.p1(), corner1) && nearPt(base.p2(), corner2))
                 || (nearPt(base.p1(), corner2) && nearPt(base.p2(), corner1)),
             qPrintable(QStringLiteral("(%1, %2) (%3, %4)").arg(base.x1()).arg(base.y1()).arg(base.x2()).arg(base.y2())));
    QVERIFY(nearPt(lines[1].p2(), base.p1()) && nearPt(lines[3].p1(), base.p2()));
    QVERIFY(near(base.length(), 0.8));
    QVERIFY(near(QLineF(base.center(), tip).length(), 2.0));
}

// Magnitudes 10, 0.01 and 5 with arrow length 2: the second arrow would be
// 0.002 long, under 0.005 of the length, and is left out; the colours stay
// with their points: t = (5 - 0.01) / 9.99 = 0.4995 gives 99, 49, 24.
void TstArrowField::shortVectors_keepTheirColours()
{
    GvCadItem32_ArrowField a;
    setSheet(a, "箭头长度", 2.0);
    setSheet(a, "最小值颜色", QColor(0, 0, 0));
    setSheet(a, "最大值颜色", QColor(200, 100, 50));
    a.set({QPointF(0, 0), QPointF(1, 0), QPointF(2, 0)}, {10, 0.01, 0}, {0, 0, 5}, 0);
    QCOMPARE(a.getArrowPoints(), (QList<int>{0, 2}));
    QCOMPARE(a.getVectorColours(),
             (QList<QColor>{QColor(200, 100, 50), QColor(0, 0, 0), QColor(99, 49, 24)}));
    QVERIFY(near(shaft(a.getArrowPaths()[1]).length(), 1.0));
    QVERIFY(nearPt(shaft(a.getArrowPaths()[1]).p1(), QPointF(2, 0)));
}

void TstArrowField::oneMagnitude_fullLengthMinimumColour()
{
    GvCadItem32_ArrowField a;
    setSheet(a, "箭头长度", 3.0);
    setSheet(a, "最小值颜色", QColor(10, 20, 30));
    a.set({QPointF(0, 0), QPointF(5, 0)}, {2, 0}, {0, -2}, 0);
    QCOMPARE(a.getArrowPaths().size(), 2);
    for (const QPainterPath& arrow : a.getArrowPaths())
        QVERIFY(near(shaft(arrow).length(), 3.0));
    QCOMPARE(a.getVectorColours(), (QList<QColor>{QColor(10, 20, 30), QColor(10, 20, 30)}));
}

void TstArrowField::nothingToScale_data()
{
    QTest::addColumn<QList<double>>("vx");
    QTest::addColumn<double>("length");
    QTest::newRow("every vector zero") << QList<double>{0, 0} << 5.0;
    QTest::newRow("arrow length zero") << QList<double>{1, 2} << 0.0;
    QTest::newRow("no points") << QList<double>{} << 5.0;
}

// Nothing to scale: no arrows, and nothing that is no number.
void TstArrowField::nothingToScale()
{
    QFETCH(QList<double>, vx);
    QFETCH(double, length);
    GvCadItem32_ArrowField a;
    setSheet(a, "箭头长度", length);
    QList<QPointF> points;
    for (int i = 0; i < vx.size(); ++i)
        points << QPointF(i, 0);
    a.set(points, vx, QList<double>(vx.size(), 0.0), 0);
    QVERIFY(a.getArrowPaths().isEmpty());
    QVERIFY(a.path.isEmpty());
    QVERIFY(finitePath(a.QGraphicsPathItem::path()));
    QCOMPARE(a.getVectorColours().size(), vx.size());
    for (const QColor& colour : a.getVectorColours())
        QVERIFY(colour.isValid());
    QVERIFY(a.GetAutoCadCommands().isEmpty());
}

void TstArrowField::lengthRescales_widthRepaints()
{
    GvCadItem32_ArrowField a;
    setSheet(a, "箭头长度", 2.0);
    a.set({QPointF(0, 0)}, {1}, {0}, 0);
    QVERIFY(near(shaft(a.getArrowPaths()[0]).length(), 2.0));
    setSheet(a, "箭头长度", 6.0);
    QVERIFY(near(shaft(a.getArrowPaths()[0]).length(), 6.0));
    const QPainterPath before = a.path;
    setSheet(a, "线宽", 3);
    QCOMPARE(a.lineWidth, 3);
    QCOMPARE(a.path, before);
}

void TstArrowField::metafile()
{
    auto a = arrowSample();
    GvWmf wmf;
    a->exportWmf(&wmf);
    // One path per arrow drawn: a shaft and three sides of its head; the
    // writer adds four corner marks.
    QCOMPARE(a->getArrowPaths().size(), 3);
    QCOMPARE(countEmf(wmf, "arrows.emf").lines, 4 * 3 + 4);
}

GV_TEST_CLASS(TstArrowField)

// ---------------------------------------------------------------------------
// Principal stresses

class TstPrincipalStresses : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheet();
    void bothZero_notAdded();
    void longestSymbol_isTheArrowLength();
    void symbols_outwardAndInward();
    void switches_data();
    void switches();
    void bothOff_theOtherComesBack();
};

void TstPrincipalStresses::initTestCase()
{
    options::create();
}

void TstPrincipalStresses::sheet()
{
    GvCadItem40_mainStress m;
    QCOMPARE(m.GetType(), 40);
    QCOMPARE(m.GetTypeName(), u("主应力矢量图"));
    QCOMPARE(m.lineWidth, 0);
    QCOMPARE(m.getLargest(), -1e30);
    const PropertyData* p = m.GetProperty();
    QCOMPARE(sheetNames(p), (QStringList{u("显示"), u("层名"), u("线宽"), u("颜色"), u("箭头长度"),
                                         u("绘制拉应力"), u("绘制压应力")}));
    QCOMPARE(sheetTypes(p), (QList<int>{-1, 11, 2, 1, 4, 6, 6}));
}

void TstPrincipalStresses::bothZero_notAdded()
{
    GvCadItem40_mainStress m;
    m.addStress(QPointF(1, 1), 0, 0, 10);
    QVERIFY(m.GetNodes()->isEmpty());
    m.addStress(QPointF(1, 1), 0, -3, 10);
    QCOMPARE(m.GetNodes()->size(), 1);
    QCOMPARE(m.getLargest(), 3.0);
    m.make();
    QVERIFY(!m.path.isEmpty());
}

// First stress 100 (compression) at 30 degrees, second -40 (tension), arrow
// length 10: the first symbol is 10 long along 30 degrees as the user sees
// it, the second 4 long across it; a point with 50 gets 5.
void TstPrincipalStresses::longestSymbol_isTheArrowLength()
{
    GvCadItem40_mainStress m;
    setSheet(m, "箭头长度", 10.0);
    m.addStress(QPointF(0, 0), 100, -40, 30);
    m.addStress(QPointF(50, 0), 50, 0, 0);
    m.make();
    QCOMPARE(m.getLargest(), 100.0);

    // Each symbol alone, drawn the way make() draws it: the item's path
    // holds them and the point at 50 with its symbol.
    const double a = -30 * 3.1415926 / 180, b = (90 - 30) * 3.1415926 / 180;
    QPainterPath first, second, third;
    GvCadItem40_mainStress::addCompressionSymbol(first, QPointF(0, 0), 10, std::cos(a), std::sin(a));
    GvCadItem40_mainStress::addTensionSymbol(second, QPointF(0, 0), -4, std::cos(b), std::sin(b));
    GvCadItem40_mainStress::addCompressionSymbol(third, QPointF(50, 0), 5, 1, 0);
    QPainterPath expected = first;
    expected.addPath(second);
    expected.addPath(third);
    QCOMPARE(segments(m.path), segments(expected));

    // Lengths along the directions the user sees (y up): 30 and 120 degrees.
    const auto along = [](double degrees) {
        return QPointF(std::cos(degrees * M_PI / 180), -std::sin(degrees * M_PI / 180));
    };
    QVERIFY(near(2 * extentAlong(first, QPointF(0, 0), along(30)), 10, 1e-6));
    QVERIFY(near(2 * extentAlong(second, QPointF(0, 0), along(120)), 4, 1e-6));
    QVERIFY(near(2 * extentAlong(third, QPointF(50, 0), along(0)), 5, 1e-9));
    // Across their directions they are no more than heads wide.
    QVERIFY(extentAlong(first, QPointF(0, 0), along(120)) < 1);
    QVERIFY(extentAlong(second, QPointF(0, 0), along(30)) < 1);
}

// Tension heads point outward: the farthest points are the tips on the
// axis, a quarter of a unit's 28 beyond the shaft (14 against 10).
// Compression heads point inward: the farthest points are the corners of
// the heads off the axis (12 against the tips at 10 on the shaft ends).
void TstPrincipalStresses::symbols_outwardAndInward()
{
    QPainterPath tension, compression;
    GvCadItem40_mainStress::addTensionSymbol(tension, QPointF(0, 0), 28, 1, 0);
    GvCadItem40_mainStress::addCompressionSymbol(compression, QPointF(0, 0), 24, 1, 0);
    QList<QPointF> tips, corners;
    QVERIFY(near(farthest(tension, QPointF(0, 0), &tips), 14));
    QVERIFY(near(farthest(compression, QPointF(0, 0), &corners), std::hypot(12, 2)));
    for (const QPointF& p : std::as_const(tips))
        QVERIFY(near(p.y(), 0));
    for (const QPointF& p : std::as_const(corners))
        QVERIFY(near(std::abs(p.y()), 2));
    // Compression: the head's tip is the shaft's end.
    QVERIFY(segments(compression).contains(QLineF(QPointF(-12, -2), QPointF(-10, 0))));
    // A negative size mirrors through the point and keeps the shape.
    QPainterPath mirrored;
    GvCadItem40_mainStress::addTensionSymbol(mirrored, QPointF(0, 0), -28, 1, 0);
    QCOMPARE(mirrored.boundingRect(), tension.boundingRect());
}

void TstPrincipalStresses::switches_data()
{
    QTest::addColumn<bool>("tension");
    QTest::addColumn<bool>("compression");
    // One point: first stress 100 (compression), second -40 (tension).
    QTest::newRow("both") << true << true;
    QTest::newRow("compression only") << false << true;
    QTest::newRow("tension only") << true << false;
}

void TstPrincipalStresses::switches()
{
    QFETCH(bool, tension);
    QFETCH(bool, compression);
    GvCadItem40_mainStress m;
    setSheet(m, "箭头长度", 10.0);
    m.setDrawTension(tension);
    m.setDrawCompression(compression);
    m.addStress(QPointF(0, 0), 100, -40, 0);
    m.make();
    // 7 segments a compression symbol, 9 a tension symbol.
    const int expected = (compression ? 7 : 0) + (tension ? 9 : 0);
    QCOMPARE(int(segments(m.path).size()), expected);
    // The compression symbol along x, the tension symbol (4 long) along y.
    if (compression)
        QVERIFY(near(2 * extentAlong(m.path, QPointF(0, 0), QPointF(1, 0)), 10, 1e-9));
    if (tension)
        QVERIFY(near(2 * extentAlong(m.path, QPointF(0, 0), QPointF(0, 1)), 4, 1e-6));
}

void TstPrincipalStresses::bothOff_theOtherComesBack()
{
    GvCadItem40_mainStress m;
    m.addStress(QPointF(0, 0), 100, -40, 0);
    setSheet(m, "绘制拉应力", false);
    QCOMPARE(m.GetProperty()->GetValue(u("绘制压应力")).toBool(), true);
    setSheet(m, "绘制压应力", false);
    QCOMPARE(m.GetProperty()->GetValue(u("绘制拉应力")).toBool(), true);
    QCOMPARE(int(segments(m.path).size()), 9);   // the tension symbol alone
    setSheet(m, "绘制拉应力", false);
    QCOMPARE(m.GetProperty()->GetValue(u("绘制压应力")).toBool(), true);
    QCOMPARE(int(segments(m.path).size()), 7);
}

GV_TEST_CLASS(TstPrincipalStresses)
#include "tst_arrowitems.moc"
