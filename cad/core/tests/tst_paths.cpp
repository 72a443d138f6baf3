// Curve helpers, text placement and the symbol path builders.
#include "gvcaditem.h"
#include "gvcurves.h"
#include "gvtestregistry.h"
#include "gvtextplacement.h"
#include "loadonsegs.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLineF>
#include <QtTest>

#include <cmath>

namespace {

bool near(double a, double b, double tol = 1e-9)
{
    return std::fabs(a - b) <= tol;
}

bool nearPt(const QPointF &a, const QPointF &b, double tol = 1e-9)
{
    return near(a.x(), b.x(), tol) && near(a.y(), b.y(), tol);
}

QString str(const QPointF &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 12).arg(p.y(), 0, 'g', 12);
}

QPointF at(const QPainterPath &path, int i)
{
    const QPainterPath::Element e = path.elementAt(i);
    return QPointF(e.x, e.y);
}

// The path as (move-to, line-to) pairs; false when it holds anything else.
bool pairs(const QPainterPath &path, QList<QLineF> &lines)
{
    lines.clear();
    int n = path.elementCount();
    // A builder may end with a lone move-to (plus, cross).
    if (n % 2 == 1 && path.elementAt(n - 1).isMoveTo())
        --n;
    if (n % 2 != 0)
        return false;
    for (int i = 0; i < n; i += 2) {
        if (!path.elementAt(i).isMoveTo() || !path.elementAt(i + 1).isLineTo())
            return false;
        lines << QLineF(at(path, i), at(path, i + 1));
    }
    return true;
}

bool hasLine(const QList<QLineF> &lines, const QPointF &a, const QPointF &b, double tol = 1e-9)
{
    for (const QLineF &l : lines)
        if (nearPt(l.p1(), a, tol) && nearPt(l.p2(), b, tol))
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------

class TstCurves : public QObject
{
    Q_OBJECT
private slots:
    void arcHalfCircle();
    void arcLongWay();
    void arcOnKnownCircle();
    void arcCollinear();
    void arcCounts_data();
    void arcCounts();
    void circle2p();
    void parabolaCount_data();
    void parabolaCount();
    void parabolaOnSquare();
    void cubicCount_data();
    void cubicCount();
    void cubicOnCube();
    void splineCounts_data();
    void splineCounts();
    void splineOnParabola();
    void splineTooFewPoints();
};

void TstCurves::arcHalfCircle()
{
    // Upper half of the unit circle about (1, 0) (scene y down: p1 is above).
    GvArc3p arc;
    arc.setPoints(QPointF(0, 0), QPointF(1, -1), QPointF(2, 0));
    arc.n = 25;
    const QList<QPointF> pts = arc.points(false);
    QCOMPARE(pts.size(), 25);
    QVERIFY(nearPt(arc.center, QPointF(1, 0)));
    QVERIFY(near(arc.radius, 1.0));
    QVERIFY(near(arc.startAngle(), 0.0));
    QVERIFY(near(arc.endAngle(), 180.0));
    // Start at angle 0 is p2: exactly p2 first, p0 last.
    QCOMPARE(pts.first(), QPointF(2, 0));
    QCOMPARE(pts.last(), QPointF(0, 0));
    QVERIFY2(nearPt(pts[12], QPointF(1, -1)), qPrintable(str(pts[12])));
    QVERIFY(nearPt(arc.midPoint, QPointF(1, -1)));
    for (const QPointF &p : pts)
        QVERIFY(p.y() <= 1e-12);

    const QList<QPointF> ring = arc.points(true);
    QCOMPARE(ring.size(), 26);
    QCOMPARE(ring.last(), ring.first());
}

void TstCurves::arcLongWay()
{
    // p1 below the chord: the arc runs from 180 to 360 degrees.
    GvArc3p arc;
    arc.setPoints(QPointF(0, 0), QPointF(1, 1), QPointF(2, 0));
    arc.n = 9;
    const QList<QPointF> pts = arc.points();
    QCOMPARE(pts.size(), 9);
    QVERIFY(near(arc.startAngle(), 180.0));
    QVERIFY(near(arc.endAngle(), 360.0));
    QCOMPARE(pts.first(), QPointF(0, 0));
    QCOMPARE(pts.last(), QPointF(2, 0));
    QVERIFY(nearPt(arc.midPoint, QPointF(1, 1)));
    for (const QPointF &p : pts)
        QVERIFY(p.y() >= -1e-12);

    // Across the zero angle: p0 at 300, p1 at 0, p2 at 60 degrees about the
    // origin; the arc is the short way through 0 and ends past 360.
    const double r = 2.0;
    auto at = [r](double deg) {
        const double t = deg * M_PI / 180.0;
        return QPointF(r * std::cos(t), -r * std::sin(t));
    };
    GvArc3p wrap;
    wrap.setPoints(at(300), at(0), at(60));
    wrap.n = 7;
    const QList<QPointF> w = wrap.points();
    QCOMPARE(w.size(), 7);
    QVERIFY(near(wrap.startAngle(), 300.0, 1e-7));
    QVERIFY(near(wrap.endAngle(), 420.0, 1e-7));
    QVERIFY(nearPt(w[3], QPointF(r, 0)));
    QVERIFY(nearPt(wrap.midPoint, QPointF(r, 0)));
}

void TstCurves::arcOnKnownCircle()
{
    // Centre (2, 3), radius 5; p0 at 0, p1 at 90, p2 at 180 degrees.
    GvArc3p arc;
    arc.setPoints(QPointF(7, 3), QPointF(2, -2), QPointF(-3, 3));
    arc.n = 10;
    const QList<QPointF> pts = arc.points();
    QCOMPARE(pts.size(), 11);
    QVERIFY(nearPt(arc.center, QPointF(2, 3)));
    QVERIFY(near(arc.radius, 5.0));
    QCOMPARE(pts.first(), QPointF(7, 3));
    QCOMPARE(pts.last(), QPointF(-3, 3));
    for (int i = 0; i < pts.size(); ++i) {
        QVERIFY(near(QLineF(arc.center, pts[i]).length(), 5.0, 1e-9));
        // Equal steps of 18 degrees, counter-clockwise on screen.
        const double t = i * 18.0 * M_PI / 180.0;
        QVERIFY2(nearPt(pts[i], QPointF(2 + 5 * std::cos(t), 3 - 5 * std::sin(t))), qPrintable(str(pts[i])));
    }
}

void TstCurves::arcCollinear()
{
    GvArc3p arc;
    arc.setPoints(QPointF(0, 0), QPointF(1, 1), QPointF(3, 3));
    arc.n = 9;
    QVERIFY(arc.points().isEmpty());
    QCOMPARE(arc.center, QPointF(0, 0));
    QCOMPARE(arc.radius, 0.0);
    QCOMPARE(arc.start, 0.0);
    QCOMPARE(arc.end, 0.0);
}

void TstCurves::arcCounts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("count");
    QTest::newRow("odd") << 7 << 7;
    QTest::newRow("even") << 8 << 9;
    QTest::newRow("three") << 3 << 3;
    QTest::newRow("one keeps both ends") << 1 << 3;
    QTest::newRow("zero keeps both ends") << 0 << 3;
    QTest::newRow("negative keeps both ends") << -4 << 3;
}

void TstCurves::arcCounts()
{
    QFETCH(int, n);
    QFETCH(int, count);
    GvArc3p arc;
    arc.setPoints(QPointF(0, 0), QPointF(1, -1), QPointF(2, 0));
    arc.n = n;
    const QList<QPointF> pts = arc.points();
    QCOMPARE(pts.size(), count);
    QCOMPARE(pts.first(), QPointF(2, 0));
    QCOMPARE(pts.last(), QPointF(0, 0));
}

void TstCurves::circle2p()
{
    GvCircle2p c;
    c.center = QPointF(1, 1);
    c.rim = QPointF(3, 1);
    c.n = 5;
    const QList<QPointF> pts = c.points();
    QCOMPARE(pts.size(), 5);
    // Quarter turns counter-clockwise on screen (scene y down).
    QCOMPARE(pts[0], QPointF(3, 1));
    QVERIFY(nearPt(pts[1], QPointF(1, -1)));
    QVERIFY(nearPt(pts[2], QPointF(-1, 1)));
    QVERIFY(nearPt(pts[3], QPointF(1, 3)));
    QVERIFY(nearPt(pts[4], QPointF(3, 1)));

    // A rim point at 135 degrees starts the ring there.
    c.center = QPointF(0, 0);
    c.rim = QPointF(-1, -1);
    c.n = 13;
    const QList<QPointF> ring = c.points();
    QCOMPARE(ring.size(), 13);
    QVERIFY(nearPt(ring.first(), c.rim));
    QVERIFY(nearPt(ring.last(), c.rim));
    for (const QPointF &p : ring)
        QVERIFY(near(std::hypot(p.x(), p.y()), std::sqrt(2.0)));

    c.n = 1;
    QVERIFY(c.points().isEmpty());
}

void TstCurves::parabolaCount_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("used");
    QTest::newRow("4 -> 5") << 4 << 5;
    QTest::newRow("30 -> 31") << 30 << 31;
    QTest::newRow("5 kept") << 5 << 5;
    QTest::newRow("21 kept") << 21 << 21;
    QTest::newRow("0 -> 5") << 0 << 5;
    QTest::newRow("-3 -> 5") << -3 << 5;
}

void TstCurves::parabolaCount()
{
    QFETCH(int, requested);
    QFETCH(int, used);
    GvParabola3p p;
    p.setCount(requested);
    QCOMPARE(p.n, used);
    QCOMPARE(p.points(false).size(), used);
    QCOMPARE(p.points(true).size(), used + 1);
}

void TstCurves::parabolaOnSquare()
{
    // Three points of y = x^2 at x = 0, 1, 2: every sample lies on it with
    // x evenly spaced, and the middle sample is exactly p1.
    GvParabola3p p;
    p.p0 = QPointF(0, 0);
    p.p1 = QPointF(1, 1);
    p.p2 = QPointF(2, 4);
    p.setCount(9);
    const QList<QPointF> pts = p.points(false);
    QCOMPARE(pts.size(), 9);
    for (int i = 0; i < 9; ++i) {
        const double x = 2.0 * i / 8.0;
        QVERIFY2(nearPt(pts[i], QPointF(x, x * x)), qPrintable(str(pts[i])));
    }
    QCOMPARE(pts[0], p.p0);
    QCOMPARE(pts[4], p.p1);
    QCOMPARE(pts[8], p.p2);
    const QList<QPointF> closed = p.points(true);
    QCOMPARE(closed.last(), closed.first());
}

void TstCurves::cubicCount_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("used");
    QTest::newRow("5 -> 7") << 5 << 7;
    QTest::newRow("30 -> 31") << 30 << 31;
    QTest::newRow("32 kept") << 32 << 32;
    QTest::newRow("7 kept") << 7 << 7;
    QTest::newRow("9 -> 10") << 9 << 10;
}

void TstCurves::cubicCount()
{
    QFETCH(int, requested);
    QFETCH(int, used);
    GvCubic4p c;
    c.setCount(requested);
    QCOMPARE(c.n, used);
    QCOMPARE(c.points(false).size(), used);
    QCOMPARE(c.points(true).size(), used + 1);
}

void TstCurves::cubicOnCube()
{
    // Four points of y = x^3 at x = -3, -1, 1, 3.
    GvCubic4p c;
    c.setPoints(QPointF(-3, -27), QPointF(-1, -1), QPointF(1, 1), QPointF(3, 27));
    c.setCount(13);
    const QList<QPointF> pts = c.points(false);
    QCOMPARE(pts.size(), 13);
    for (int i = 0; i < 13; ++i) {
        const double x = -3.0 + 6.0 * i / 12.0;
        QVERIFY2(nearPt(pts[i], QPointF(x, x * x * x), 1e-9), qPrintable(str(pts[i])));
    }
    // With 13 samples the inner defining points are samples 4 and 8.
    QVERIFY(nearPt(pts[4], c.p1));
    QVERIFY(nearPt(pts[8], c.p2));
    QCOMPARE(pts.first(), c.p0);
    QCOMPARE(pts.last(), c.p3);
}

void TstCurves::splineCounts_data()
{
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("perSpan");
    QTest::newRow("precision 30 -> 10 per span") << 30 << 5 << 10;
    QTest::newRow("precision 100 -> 10 per span") << 100 << 4 << 10;
    QTest::newRow("precision 4 -> 3 per span") << 4 << 5 << 3;
    QTest::newRow("precision 0 -> 3 per span") << 0 << 3 << 3;
    QTest::newRow("precision 13 -> 6 per span") << 13 << 6 << 6;
}

void TstCurves::splineCounts()
{
    QFETCH(int, precision);
    QFETCH(int, given);
    QFETCH(int, perSpan);
    // A wavy line through the given points.
    QList<QPointF> in;
    for (int i = 0; i < given; ++i)
        in << QPointF(i * 3.0, (i % 2 ? 2.0 : -1.0) + 0.5 * i);
    const QList<QPointF> out = makeSplinePoints(precision, in);
    QCOMPARE(out.size(), perSpan * (given - 1) + 1);
    for (int i = 0; i < given; ++i)
        QVERIFY2(nearPt(out[i * perSpan], in[i], 1e-12), qPrintable(QString::number(i)));
}

void TstCurves::splineOnParabola()
{
    // Equally spaced points of y = x^2: every blended parabola is that same
    // curve, so the blend reproduces it exactly when the weights add up to 1.
    for (int given : {3, 6}) {
        QList<QPointF> in;
        for (int i = 0; i < given; ++i)
            in << QPointF(i, double(i * i));
        const QList<QPointF> out = makeSplinePoints(8, in);  // m = 4
        QCOMPARE(out.size(), 4 * (given - 1) + 1);
        for (int j = 0; j < out.size(); ++j) {
            const double x = j / 4.0;
            QVERIFY2(nearPt(out[j], QPointF(x, x * x), 1e-9),
                     qPrintable(QString("%1 points, sample %2: %3").arg(given).arg(j).arg(str(out[j]))));
        }
    }
}

void TstCurves::splineTooFewPoints()
{
    QCOMPARE(makeSplinePoints(20, {}), QList<QPointF>());
    const QList<QPointF> one{QPointF(1, 2)};
    QCOMPARE(makeSplinePoints(20, one), one);
    const QList<QPointF> two{QPointF(1, 2), QPointF(5, -3)};
    QCOMPARE(makeSplinePoints(20, two), two);
}

// ---------------------------------------------------------------------------

class TstTextPlacement : public QObject
{
    Q_OBJECT
private slots:
    void heightIndependentOfZoom_data();
    void heightIndependentOfZoom();
    void flagsAndText();
    void alignment_data();
    void alignment();
    void upwardText();
    void alongLine_data();
    void alongLine();
    void alongVerticalLine();
    void alongInTranslatedParent();
};

void TstTextPlacement::heightIndependentOfZoom_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("shown");
    QTest::newRow("2.5 at zoom 1") << 2.5 << 1.0 << 2.5;
    QTest::newRow("2.5 at zoom 8") << 2.5 << 8.0 << 2.5;
    QTest::newRow("0.01 at zoom 0.1") << 0.01 << 0.1 << 0.01;
    QTest::newRow("300 at zoom 3") << 300.0 << 3.0 << 300.0;
    QTest::newRow("0 counts as 1") << 0.0 << 2.0 << 1.0;
    QTest::newRow("negative kept, mirrored") << -2.0 << 1.0 << 2.0;
}

void TstTextPlacement::heightIndependentOfZoom()
{
    QFETCH(double, height);
    QFETCH(double, zoom);
    QFETCH(double, shown);
    QGraphicsScene scene(-500, -500, 1000, 1000);
    QGraphicsView view(&scene);
    view.resize(400, 300);
    view.scale(zoom, zoom);
    auto *owner = new QGraphicsRectItem(0, 0, 1, 1);
    scene.addItem(owner);
    auto *label = new QGraphicsTextItem(owner);
    // A font left on the label beforehand must not matter.
    QFont big;
    big.setPointSize(72);
    label->setFont(big);

    placeTextItem(label, QPointF(10, 20), QStringLiteral("12.50 m"), height, 0.0, 0, 0);
    const QRectF r = label->sceneBoundingRect();
    QVERIFY2(near(r.height(), shown, 1e-9 * std::max(1.0, shown)), qPrintable(QString::number(r.height())));
    // On screen it is height x zoom pixels.
    const QPolygon onScreen = view.mapFromScene(r);
    QVERIFY(std::fabs(onScreen.boundingRect().height() - shown * zoom) <= 2.0);
    QCOMPARE(label->font().pointSize(), 20);
    QCOMPARE(label->font().letterSpacingType(), QFont::PercentageSpacing);
    QCOMPARE(label->font().letterSpacing(), 95.0);
}

void TstTextPlacement::flagsAndText()
{
    QGraphicsTextItem label;
    label.setFlag(QGraphicsItem::ItemIsSelectable, true);
    label.setFlag(QGraphicsItem::ItemIsMovable, true);
    placeTextItem(&label, QPointF(3, 4), QStringLiteral("标高 5.0"), 1.5, 0.0, 0, 0);
    QVERIFY(!(label.flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(!(label.flags() & QGraphicsItem::ItemIsMovable));
    QCOMPARE(label.toPlainText(), QStringLiteral("标高 5.0"));
    QCOMPARE(label.pos(), QPointF(3, 4));

    // A second call replaces the first.
    placeTextItem(&label, QPointF(-1, 2), QStringLiteral("x"), 4.0, 0.0, 0, 0);
    QCOMPARE(label.toPlainText(), QStringLiteral("x"));
    QCOMPARE(label.pos(), QPointF(-1, 2));
    QVERIFY(near(label.sceneBoundingRect().height(), 4.0));
}

void TstTextPlacement::alignment_data()
{
    QTest::addColumn<int>("vAlign");
    QTest::addColumn<int>("hAlign");
    QTest::addColumn<double>("topOverH");    // anchor.y - top, in heights
    QTest::addColumn<double>("leftOverW");   // anchor.x - left, in widths
    QTest::newRow("stands on, begins") << 0 << 0 << 1 / 1.1 << 0.0;
    QTest::newRow("stands on, centred") << 0 << 1 << 1 / 1.1 << 0.5;
    QTest::newRow("stands on, ends") << 0 << 2 << 1 / 1.1 << 1.0;
    QTest::newRow("middle, begins") << 1 << 0 << 1 / 1.9 << 0.0;
    QTest::newRow("middle, centred") << 1 << 1 << 1 / 1.9 << 0.5;
}

void TstTextPlacement::alignment()
{
    QFETCH(int, vAlign);
    QFETCH(int, hAlign);
    QFETCH(double, topOverH);
    QFETCH(double, leftOverW);
    const QPointF anchor(40, -25);
    const double h = 3.0;
    QGraphicsTextItem label;
    placeTextItem(&label, anchor, QStringLiteral("Elevation"), h, 0.0, vAlign, hAlign);
    const QRectF r = label.sceneBoundingRect();
    QVERIFY(near(r.height(), h, 1e-9));
    const double w = r.width();
    QVERIFY(w > h);
    QVERIFY2(near(anchor.y() - r.top(), topOverH * h, 1e-6), qPrintable(QString::number(anchor.y() - r.top())));
    QVERIFY2(near(anchor.x() - r.left(), leftOverW * w, 1e-6), qPrintable(QString::number(anchor.x() - r.left())));
}

void TstTextPlacement::upwardText()
{
    // At -90 degrees the text reads upwards from the anchor; standing on it
    // means its top side is shifted to the left by h / 1.1.
    const QPointF anchor(5, 5);
    const double h = 2.0;
    QGraphicsTextItem label;
    placeTextItem(&label, anchor, QStringLiteral("Depth"), h, -90.0, 0, 0);
    const QRectF box = label.boundingRect();
    const QPointF c0 = label.mapToScene(box.topLeft());
    const QPointF c1 = label.mapToScene(box.topRight());
    const QPointF c3 = label.mapToScene(box.bottomLeft());
    QVERIFY(near(c1.x() - c0.x(), 0.0, 1e-6));
    QVERIFY(c1.y() < c0.y());                                  // reads upwards
    QVERIFY(near(c3.x() - c0.x(), h, 1e-6));                   // down the text is +x
    QVERIFY(nearPt(c0, QPointF(anchor.x() - h / 1.1, anchor.y()), 1e-6));

    // Centred along: the middle of the text is at the anchor's height.
    placeTextItem(&label, anchor, QStringLiteral("Depth"), h, -90.0, 0, 1);
    const QRectF r = label.sceneBoundingRect();
    QVERIFY(near(r.center().y(), anchor.y(), 1e-6));
}

void TstTextPlacement::alongLine_data()
{
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<int>("align");
    QTest::addColumn<double>("along");  // where the text's middle lies, as a fraction of a->b from the left end; <0: begins at the left end
    const QPointF o(0, 0), e(100, 0);
    QTest::newRow("begins at left end") << o << e << 0 << -1.0;
    QTest::newRow("given right to left, begins at left end") << e << o << 0 << -1.0;
    QTest::newRow("centred") << o << e << 1 << 0.5;
    QTest::newRow("ends at right end") << e << o << 2 << 1.0;
    QTest::newRow("short segment, still centred") << QPointF(0, 0) << QPointF(1, 0) << 1 << 0.5;
    QTest::newRow("unknown alignment stays at left end") << o << e << 7 << -1.0;
}

void TstTextPlacement::alongLine()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(int, align);
    QFETCH(double, along);
    const double h = 2.0;
    QGraphicsTextItem label;
    placeTextAlongLine(&label, a, b, QStringLiteral("10.00"), h, 0, align);
    const QRectF box = label.boundingRect();
    const QPointF c0 = label.mapToScene(box.topLeft());
    const QPointF c1 = label.mapToScene(box.topRight());
    const QPointF left = a.x() < b.x() ? a : b;
    const QPointF right = a.x() < b.x() ? b : a;
    QVERIFY(near(c0.y(), c1.y(), 1e-9));  // horizontal
    if (along < 0) {
        QVERIFY(near(c0.x(), left.x(), 1e-6));
    } else if (along == 1.0) {
        QVERIFY(near(c1.x(), right.x(), 1e-6));
    } else {
        QVERIFY(near((c0.x() + c1.x()) / 2, left.x() + along * (right.x() - left.x()), 1e-6));
    }
}

void TstTextPlacement::alongVerticalLine()
{
    // Drawn downwards on screen: read from the second end, turned by -90.
    QGraphicsTextItem label;
    placeTextAlongLine(&label, QPointF(3, 0), QPointF(3, 10), QStringLiteral("H"), 1.0, 0, 0);
    QCOMPARE(label.pos(), QPointF(3, 10));
    const QRectF box = label.boundingRect();
    const QPointF dir = label.mapToScene(box.topRight()) - label.mapToScene(box.topLeft());
    QVERIFY(near(dir.x(), 0.0, 1e-6));
    QVERIFY(dir.y() < 0);

    // A sloped segment up to the right on screen: the text follows it.
    placeTextAlongLine(&label, QPointF(10, -10), QPointF(0, 0), QStringLiteral("slope"), 1.0, 0, 2);
    const QPointF c0 = label.mapToScene(box.topLeft());
    const QPointF c1 = label.mapToScene(label.boundingRect().topRight());
    const QPointF d = c1 - c0;
    QVERIFY(near(d.x(), -d.y(), 1e-6));
    QVERIFY(d.x() > 0);
    // Ends at the right end (10, -10): its top right corner stands there,
    // shifted by h / 1.1 along the text's upward normal (-1, -1) / sqrt(2).
    const double up = 1.0 / 1.1 / std::sqrt(2.0);
    QVERIFY2(nearPt(c1, QPointF(10 - up, -10 - up), 1e-6), qPrintable(str(c1)));

    // Zero length: begins at the point, horizontal.
    placeTextAlongLine(&label, QPointF(4, 4), QPointF(4, 4), QStringLiteral("0"), 1.0, 0, 1);
    QCOMPARE(label.pos(), QPointF(4, 4));
    const QRectF b2 = label.boundingRect();
    const QPointF z0 = label.mapToScene(b2.topLeft());
    const QPointF z1 = label.mapToScene(b2.topRight());
    QVERIFY(near(z0.y(), z1.y(), 1e-9));
    QVERIFY(near(z0.x(), 4.0, 1e-6));
}

void TstTextPlacement::alongInTranslatedParent()
{
    // Labels are children of their item: the along-shift is in the parent's
    // coordinates, so a moved parent moves the label rigidly.
    QGraphicsScene scene;
    auto *owner = new QGraphicsRectItem(0, 0, 1, 1);
    scene.addItem(owner);
    owner->setPos(50, 30);
    auto *label = new QGraphicsTextItem(owner);
    placeTextAlongLine(label, QPointF(0, 0), QPointF(100, 0), QStringLiteral("centre"), 2.0, 0, 1);
    const QRectF box = label->boundingRect();
    const QPointF c0 = label->mapToScene(box.topLeft());
    const QPointF c1 = label->mapToScene(box.topRight());
    QVERIFY(near((c0.x() + c1.x()) / 2, 50.0 + 50.0, 1e-6));
}

// ---------------------------------------------------------------------------

class TstPathBuilders : public QObject
{
    Q_OBJECT
private slots:
    void spring();
    void hingeAndLink();
    void rainArrow();
    void arrow();
    void arrowHeads();
    void valueTrapezoid();
    void loadArrowCounts_data();
    void loadArrowCounts();
    void loadArrowsValueLine();
    void splitLoad();
    void dimensionXY();
    void dimensionAligned();
    void levelMark();
    void polyline();
    void diagrams();
    void markers_data();
    void markers();
    void markerShapes();
    void loadOnSegs();
    void loadOnSegsSpacing_data();
    void loadOnSegsSpacing();
};

void TstPathBuilders::spring()
{
    QPainterPath path;
    GvCadItem::path_springSymbol(path, 10, 20, 8, 0);
    QList<QLineF> lines;
    QVERIFY(pairs(path, lines));
    QCOMPARE(lines.size(), 10);
    QVERIFY(nearPt(lines.first().p1(), QPointF(10, 20)));
    QVERIFY(nearPt(lines.first().p2(), QPointF(11.5, 20)));
    QVERIFY(nearPt(lines[2].p1(), QPointF(12, 21)));          // first peak down
    QVERIFY(nearPt(lines.last().p1(), QPointF(18, 19)));      // cross bar
    QVERIFY(nearPt(lines.last().p2(), QPointF(18, 21)));
    const QRectF r = path.boundingRect();
    QVERIFY(nearPt(r.topLeft(), QPointF(10, 19)));
    QVERIFY(nearPt(r.bottomRight(), QPointF(18, 21)));

    // At 90 degrees it points straight up on screen.
    QPainterPath up;
    GvCadItem::path_springSymbol(up, 10, 20, 8, 90);
    QVERIFY(pairs(up, lines));
    QVERIFY(nearPt(lines.first().p2(), QPointF(10, 18.5)));
    QVERIFY(nearPt(lines.last().p1(), QPointF(9, 12)));
    QVERIFY(nearPt(lines.last().p2(), QPointF(11, 12)));
}

void TstPathBuilders::hingeAndLink()
{
    QPainterPath hinge;
    GvCadItem::path_hingeSupport(hinge, 0, 0, 1.4, 0);
    QList<QLineF> lines;
    QVERIFY(pairs(hinge, lines));
    QCOMPARE(lines.size(), 3);
    // Apex at the point, base 1.4 above it, half base 1.
    QVERIFY(hasLine(lines, QPointF(0, 0), QPointF(-1, -1.4)));
    QVERIFY(hasLine(lines, QPointF(-1, -1.4), QPointF(1, -1.4)));
    QVERIFY(hasLine(lines, QPointF(1, -1.4), QPointF(0, 0)));

    QPainterPath turned;
    GvCadItem::path_hingeSupport(turned, 5, 5, 2.8, 180);
    QVERIFY(pairs(turned, lines));
    QVERIFY(hasLine(lines, QPointF(5, 5), QPointF(7, 7.8), 1e-9));  // base below

    QPainterPath link;
    GvCadItem::path_linkSupport(link, 0, 0, 16, 0);  // k = 2
    QVERIFY(pairs(link, lines));
    QCOMPARE(lines.size(), 10);
    QVERIFY(hasLine(lines, QPointF(0, 0), QPointF(2, 2)));
    QVERIFY(hasLine(lines, QPointF(2, -2), QPointF(0, 0)));      // start diamond closed
    QVERIFY(hasLine(lines, QPointF(14, -2), QPointF(12, 0)));    // end diamond closed
    QVERIFY(hasLine(lines, QPointF(4, 0), QPointF(12, 0)));      // the bar
    QVERIFY(hasLine(lines, QPointF(16, 2), QPointF(16, -2)));    // cross bar
}

void TstPathBuilders::rainArrow()
{
    const QPainterPath path = GvCadItem::path_rainArrow(QPointF(5, 5), 2);
    QList<QLineF> lines;
    QVERIFY(pairs(path, lines));
    QCOMPARE(lines.size(), 3);
    QVERIFY(hasLine(lines, QPointF(4, 3), QPointF(5, 5)));
    QVERIFY(hasLine(lines, QPointF(5, 5), QPointF(6, 3)));
    QVERIFY(hasLine(lines, QPointF(5, 5), QPointF(5, 1)));
}

void TstPathBuilders::arrow()
{
    QPainterPath path;
    path.moveTo(1, 1);
    path.lineTo(2, 2);
    QVERIFY(!GvCadItem::addPath_arrow(path, QPointF(3, 3), QPointF(3, 3), true, 0.2, 0.2));
    QCOMPARE(path.elementCount(), 2);

    // L = 10, w = 10 * 0.2 * 0.2 = 0.4, normal (0, -1).
    const QPainterPath both = GvCadItem::path_arrow(QPointF(0, 0), QPointF(10, 0), true, 0.2, 0.2);
    QList<QLineF> lines;
    QVERIFY(pairs(both, lines));
    QCOMPARE(lines.size(), 7);
    QVERIFY(hasLine(lines, QPointF(0, 0), QPointF(10, 0)));
    QVERIFY(hasLine(lines, QPointF(10, 0), QPointF(2, -0.4)));
    QVERIFY(hasLine(lines, QPointF(2, -0.4), QPointF(2, 0.4)));
    QVERIFY(hasLine(lines, QPointF(2, 0.4), QPointF(10, 0)));
    QVERIFY(hasLine(lines, QPointF(0, 0), QPointF(8, -0.4)));
    QVERIFY(hasLine(lines, QPointF(8, -0.4), QPointF(8, 0.4)));
    QVERIFY(hasLine(lines, QPointF(8, 0.4), QPointF(0, 0)));

    QVERIFY(GvCadItem::addPath_arrow(path, QPointF(0, 0), QPointF(0, 5), false, 0.1, 0.2));
    QCOMPARE(path.elementCount(), 2 + 8);
    // Vertical arrow: w = 0.1, base 0.5 from p1, normal (1, 0).
    QVERIFY(pairs(path, lines));
    QVERIFY(hasLine(lines, QPointF(0, 5), QPointF(0.1, 0.5)));

    // No length check in path_arrow, but no invalid coordinates either.
    const QPainterPath dot = GvCadItem::path_arrow(QPointF(1, 1), QPointF(1, 1), true, 0.2, 0.2);
    for (int i = 0; i < dot.elementCount(); ++i)
        QVERIFY(nearPt(at(dot, i), QPointF(1, 1)));
}

void TstPathBuilders::arrowHeads()
{
    QPointF h[3];
    GvCadItem::arrowHead_xMinus(10, 20, 4, h);
    QCOMPARE(h[0], QPointF(9, 22));
    QCOMPARE(h[1], QPointF(9, 18));
    QCOMPARE(h[2], QPointF(6, 20));
    GvCadItem::arrowHead_xPlus(10, 20, 4, h);
    QCOMPARE(h[0], QPointF(11, 22));
    QCOMPARE(h[2], QPointF(14, 20));
    GvCadItem::arrowHead_yMinus(10, 20, 4, h);
    QCOMPARE(h[0], QPointF(12, 19));
    QCOMPARE(h[1], QPointF(8, 19));
    QCOMPARE(h[2], QPointF(10, 16));
    GvCadItem::arrowHead_yPlus(10, 20, 4, h);
    QCOMPARE(h[0], QPointF(12, 21));
    QCOMPARE(h[2], QPointF(10, 24));

    // Turned 45 degrees clockwise on screen: the upward tip points up-right.
    const double c = std::sqrt(0.5);
    GvCadItem::arrowHead_yMinus45(10, 20, 4, h);
    QVERIFY(nearPt(h[0], QPointF(10 + 3 * c, 20 + c)));
    QVERIFY(nearPt(h[1], QPointF(10 - c, 20 - 3 * c)));
    QVERIFY(nearPt(h[2], QPointF(10 + 4 * c, 20 - 4 * c)));
    GvCadItem::arrowHead_yPlus45(10, 20, 4, h);
    QVERIFY(nearPt(h[2], QPointF(10 - 4 * c, 20 + 4 * c)));
}

void TstPathBuilders::valueTrapezoid()
{
    QPainterPath path;
    GvCadItem::addPath_valueTrapezoid(path, QLineF(0, 0, 10, 0), 1, 2, 3);
    QList<QLineF> lines;
    QVERIFY(pairs(path, lines));
    QCOMPARE(lines.size(), 3);
    // Positive values below a left-to-right segment.
    QVERIFY(hasLine(lines, QPointF(0, 3), QPointF(10, 6)));
    QVERIFY(hasLine(lines, QPointF(0, 0), QPointF(0, 3)));
    QVERIFY(hasLine(lines, QPointF(10, 0), QPointF(10, 6)));

    QPainterPath none;
    GvCadItem::addPath_valueTrapezoid(none, QLineF(1, 1, 1, 1.000001), 1, 2, 3);
    QVERIFY(none.isEmpty());
}

void TstPathBuilders::loadArrowCounts_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<int>("arrows");
    // Default spacing length / 6: c = int(12 * 1.8 / 2) = 10, 11 arrows.
    QTest::newRow("default by negative spacing") << 12.0 << -1.0 << 11;
    QTest::newRow("zero spacing takes the default") << 12.0 << 0.0 << 11;
    QTest::newRow("NaN spacing takes the default") << 12.0 << qQNaN() << 11;
    QTest::newRow("infinite spacing takes the default") << 12.0 << qInf() << 11;
    QTest::newRow("given spacing") << 10.0 << 1.0 << 19;        // c = 18
    QTest::newRow("at least three") << 10.0 << 100.0 << 4;     // c = 3
    QTest::newRow("tiny spacing capped") << 12.0 << 1e-12 << 1001;
    QTest::newRow("huge length capped") << 1e9 << 0.5 << 1001;
}

void TstPathBuilders::loadArrowCounts()
{
    QFETCH(double, length);
    QFETCH(double, spacing);
    QFETCH(int, arrows);
    QPainterPath path;
    GvCadItem::addPath_loadArrows(path, QLineF(0, 0, length, 0), 1, 1, 1, 0, spacing);
    // The value line, then eight elements per arrow.
    QCOMPARE(path.elementCount(), 2 + 8 * arrows);

    QPainterPath diagram = GvCadItem::path_loadDiagram({QPointF(0, 0), QPointF(length, 0)}, {1, 1}, 1, 0, spacing);
    QCOMPARE(diagram.elementCount(), 2 + 2 + 8 * arrows);
}

void TstPathBuilders::loadArrowsValueLine()
{
    QList<QLineF> lines;
    // Mode 0: the value line lies opposite the normal, values taken absolute.
    QPainterPath m0;
    GvCadItem::addPath_loadArrows(m0, QLineF(0, 0, 12, 0), 1, -2, 3, 0, -1);
    QVERIFY(pairs(m0, lines));
    QVERIFY(nearPt(lines.first().p1(), QPointF(0, 3)));
    QVERIFY(nearPt(lines.first().p2(), QPointF(12, 6)));
    // Dominant value -2: the arrows pull away from the segment.
    QVERIFY(nearPt(lines[1].p1(), QPointF(0, 0)));
    QVERIFY(nearPt(lines[1].p2(), QPointF(0, 3)));

    // Mode 1 on a segment rising to the right: the normal points up, the
    // value line hangs vertically below.
    QPainterPath m1;
    GvCadItem::addPath_loadArrows(m1, QLineF(0, 0, 10, -10), 2, 2, 1, 1, -1);
    QVERIFY(pairs(m1, lines));
    QVERIFY(nearPt(lines.first().p1(), QPointF(0, 2)));
    QVERIFY(nearPt(lines.first().p2(), QPointF(10, -8)));
    // Positive: arrows press onto the segment.
    QVERIFY(nearPt(lines[1].p1(), QPointF(0, 2)));
    QVERIFY(nearPt(lines[1].p2(), QPointF(0, 0)));
    // The same segment drawn the other way: normal down, value line above.
    QPainterPath m1r;
    GvCadItem::addPath_loadArrows(m1r, QLineF(10, -10, 0, 0), 2, 2, 1, 1, -1);
    QVERIFY(pairs(m1r, lines));
    QVERIFY(nearPt(lines.first().p1(), QPointF(10, -12)));

    QPainterPath none;
    GvCadItem::addPath_loadArrows(none, QLineF(0, 0, 12, 0), 4e-7, -4e-7, 1, 0, -1);
    QVERIFY(none.isEmpty());
    GvCadItem::addPath_loadArrows(none, QLineF(0, 0, 0, 0), 1, 1, 1, 0, -1);
    QVERIFY(none.isEmpty());
}

void TstPathBuilders::splitLoad()
{
    // 2 to -2 on a segment of length 10: split at x = 5; each half has
    // c = 10, and its arrow at the zero point has no length.
    QPainterPath path;
    GvCadItem::addPath_splitLoadArrows(path, QLineF(0, 0, 10, 0), 2, -2, 1, 0, -1);
    QList<QLineF> lines;
    QVERIFY(pairs(path, lines));
    QCOMPARE(path.elementCount(), 2 + 2 * (2 + 10 * 8));
    QVERIFY(nearPt(lines[0].p1(), QPointF(0, 0)));
    QVERIFY(nearPt(lines[0].p2(), QPointF(10, 0)));
    QVERIFY(hasLine(lines, QPointF(0, 2), QPointF(5, 0)));
    QVERIFY(hasLine(lines, QPointF(5, 0), QPointF(10, 2)));
    int pressing = 0, pulling = 0;
    for (const QLineF &l : lines) {
        if (!near(l.x1(), l.x2()) || near(l.length(), 0.0))
            continue;  // only the arrow shafts are vertical
        if (l.x1() < 5) {
            QVERIFY(l.y1() > 0 && near(l.y2(), 0.0));
            ++pressing;
        } else {
            QVERIFY(near(l.y1(), 0.0) && l.y2() > 0);
            ++pulling;
        }
    }
    QCOMPARE(pressing, 10);
    QCOMPARE(pulling, 10);

    // Same sign: one run of arrows on the whole segment.
    QPainterPath whole;
    GvCadItem::addPath_splitLoadArrows(whole, QLineF(0, 0, 12, 0), 1, 3, 1, 0, -1);
    QCOMPARE(whole.elementCount(), 2 + 2 + 8 * 11);
}

void TstPathBuilders::dimensionXY()
{
    QList<QLineF> lines;
    // Horizontal, p3 between: E1-E2, then extension lines shifted by size / 5.
    const QPainterPath h = GvCadItem::path_dimensionXY(QPointF(0, 0), QPointF(10, 0), QPointF(5, -4), 5, 1);
    QVERIFY(pairs(h, lines));
    QCOMPARE(lines.size(), 3);
    QVERIFY(hasLine(lines, QPointF(0, -4), QPointF(10, -4)));
    QVERIFY(hasLine(lines, QPointF(0, -1), QPointF(0, -5)));
    QVERIFY(hasLine(lines, QPointF(10, -1), QPointF(10, -5)));

    // p3 right of both: from the left end to p3.
    const QPainterPath r = GvCadItem::path_dimensionXY(QPointF(0, 0), QPointF(10, 0), QPointF(15, -4), 5, 3);
    QVERIFY(pairs(r, lines));
    QVERIFY(hasLine(lines, QPointF(0, -4), QPointF(15, -4)));

    // Vertical, p3 below both: from the upper end.
    const QPainterPath v = GvCadItem::path_dimensionXY(QPointF(0, 0), QPointF(0, 10), QPointF(-3, 20), 5, 2);
    QVERIFY(pairs(v, lines));
    QCOMPARE(lines.size(), 3);
    QVERIFY(hasLine(lines, QPointF(-3, 0), QPointF(-3, 20)));
    QVERIFY(hasLine(lines, QPointF(-1, 0), QPointF(-4, 0)));

    // A measured point on the dimension line gets no extension line.
    const QPainterPath e = GvCadItem::path_dimensionXY(QPointF(0, 0), QPointF(10, 5), QPointF(5, 0), 5, 1);
    QVERIFY(pairs(e, lines));
    QCOMPARE(lines.size(), 2);

    QVERIFY(GvCadItem::path_dimensionXY(QPointF(0, 0), QPointF(10, 0), QPointF(5, -4), 5, 0).isEmpty());
}

void TstPathBuilders::dimensionAligned()
{
    // p1-p2 of length 5 along (0.8, -0.6); normal (-0.6, -0.8); the line
    // passes 2 units off it.
    const QPointF p1(0, 0), p2(4, -3);
    const QPointF nrm(-0.6, -0.8);
    const QPointF p3 = p1 + 2 * nrm + QPointF(2, -1.5);
    const QPainterPath path = GvCadItem::path_dimensionAligned(p1, p2, p3, 5);
    QList<QLineF> lines;
    QVERIFY(pairs(path, lines));
    QCOMPARE(lines.size(), 3);
    QVERIFY(hasLine(lines, p1 + nrm, p1 + 3 * nrm));
    QVERIFY(hasLine(lines, p2 + nrm, p2 + 3 * nrm));
    QVERIFY(hasLine(lines, p1 + 2 * nrm, p2 + 2 * nrm));

    QVERIFY(GvCadItem::path_dimensionAligned(p1, p1, p3, 5).isEmpty());
}

void TstPathBuilders::levelMark()
{
    QList<QLineF> lines;
    const QPainterPath dry = GvCadItem::path_levelMark(QPointF(0, -10), QPointF(0, 0), 2, false);
    QVERIFY(pairs(dry, lines));
    QCOMPARE(lines.size(), 4);
    QVERIFY(hasLine(lines, QPointF(0, -10), QPointF(0, 0)));
    QVERIFY(hasLine(lines, QPointF(0, 0), QPointF(-1, -1.6)));
    QVERIFY(hasLine(lines, QPointF(-1, -1.6), QPointF(1, -1.6)));
    QVERIFY(hasLine(lines, QPointF(1, -1.6), QPointF(0, 0)));

    const QPainterPath wet = GvCadItem::path_levelMark(QPointF(0, -10), QPointF(0, 0), 2, true);
    QVERIFY(pairs(wet, lines));
    QCOMPARE(lines.size(), 6);
    QVERIFY(hasLine(lines, QPointF(0, 0.6), QPointF(2, 0.6)));
    QVERIFY(hasLine(lines, QPointF(0.5, 1.2), QPointF(1.5, 1.2)));
}

void TstPathBuilders::polyline()
{
    QVERIFY(GvCadItem::path_polyline({}, false).isEmpty());
    QVERIFY(GvCadItem::path_polyline({}, true).isEmpty());
    QVERIFY(GvCadItem::path_polyline({QPointF(1, 2)}, false).isEmpty());
    const QPainterPath dot = GvCadItem::path_polyline({QPointF(1, 2)}, true);
    QCOMPARE(dot.elementCount(), 2);
    QCOMPARE(at(dot, 0), QPointF(1, 2));
    QCOMPARE(at(dot, 1), QPointF(1, 2));
    QList<QLineF> lines;
    QVERIFY(pairs(GvCadItem::path_polyline({QPointF(0, 0), QPointF(1, 0), QPointF(1, 1)}, true), lines));
    QCOMPARE(lines.size(), 3);
    QVERIFY(hasLine(lines, QPointF(1, 1), QPointF(0, 0)));
}

void TstPathBuilders::diagrams()
{
    const QList<QPointF> pts{QPointF(0, 0), QPointF(10, 0), QPointF(20, 0)};
    QList<QLineF> lines;
    const QPainterPath v = GvCadItem::path_valueDiagram(pts, {1, 2, 3}, 1);
    QVERIFY(pairs(v, lines));
    QCOMPARE(lines.size(), 2 + 2 * 3);
    QVERIFY(hasLine(lines, QPointF(10, 2), QPointF(20, 3)));

    // Value lists shorter than the geometry: the segments without values get
    // no diagram, and nothing is read past the lists.
    QCOMPARE(GvCadItem::path_valueDiagram(pts, {1, 2}, 1).elementCount(), 4 + 6);
    QCOMPARE(GvCadItem::path_valueDiagram(pts, {}, 1).elementCount(), 4);
    QCOMPARE(GvCadItem::path_loadDiagram(pts, {1}, 1, 0, -1).elementCount(), 0);
    const QList<QLineF> segs{QLineF(0, 0, 12, 0), QLineF(0, 5, 12, 5)};
    QCOMPARE(GvCadItem::path_segmentValueDiagram(segs, {1, 1}, {2}, 1).elementCount(), 2 + 6 + 2);
    QCOMPARE(GvCadItem::path_segmentLoadDiagram(segs, {1, 1}, {1}, 1, 0, -1).elementCount(), 2 + 2 + 8 * 11);

    const QPainterPath sv = GvCadItem::path_segmentValueDiagram(segs, {1, -1}, {2, -1}, 1);
    QVERIFY(pairs(sv, lines));
    QCOMPARE(lines.size(), 8);
    QVERIFY(hasLine(lines, QPointF(0, 5), QPointF(12, 5)));
    QVERIFY(hasLine(lines, QPointF(0, 4), QPointF(12, 4)));   // negative above
}

void TstPathBuilders::markers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("elements");
    // An n-gon has 2n elements; plus and cross 4 and a closing move-to.
    QTest::newRow("0 triangle") << 0 << 6;
    QTest::newRow("1 plus") << 1 << 5;
    QTest::newRow("2 cross") << 2 << 5;
    QTest::newRow("3 circle") << 3 << 24;
    QTest::newRow("4 plus and cross") << 4 << 9;
    QTest::newRow("5 square") << 5 << 8;
    QTest::newRow("6 circle and cross") << 6 << 29;
    QTest::newRow("7 square and cross") << 7 << 13;
    QTest::newRow("8 diamond") << 8 << 8;
    QTest::newRow("9 diamond and plus") << 9 << 13;
    QTest::newRow("10 triangle up") << 10 << 6;
    QTest::newRow("11 double square") << 11 << 16;
    QTest::newRow("12 double triangle") << 12 << 12;
    QTest::newRow("13 pentagon") << 13 << 10;
    QTest::newRow("14 double circle") << 14 << 48;
    QTest::newRow("15 double square at 0") << 15 << 16;
    QTest::newRow("16 none") << 16 << 0;
    QTest::newRow("-1 none") << -1 << 0;
}

void TstPathBuilders::markers()
{
    QFETCH(int, kind);
    QFETCH(int, elements);
    QCOMPARE(GvCadItem::path_marker(QPointF(3, 4), 2, kind).elementCount(), elements);
}

void TstPathBuilders::markerShapes()
{
    const QPointF c(3, 4);
    // Circle: a 12-gon of radius size / 2.
    const QPainterPath circle = GvCadItem::path_marker(c, 2, 3);
    for (int i = 0; i < circle.elementCount(); ++i)
        QVERIFY(near(QLineF(c, at(circle, i)).length(), 1.0));
    QVERIFY(nearPt(at(circle, 0), QPointF(4, 4)));

    // Triangle at 90 degrees: a corner straight below the centre.
    const QPainterPath tri = GvCadItem::path_marker(c, 2, 0);
    QVERIFY(nearPt(at(tri, 0), QPointF(3, 5), 1e-6));
    const QPainterPath triUp = GvCadItem::path_marker(c, 2, 10);
    QVERIFY(nearPt(at(triUp, 0), QPointF(3, 3), 1e-6));

    // Square at 45 degrees: axis-aligned with half side 1/sqrt(2).
    const QRectF sq = GvCadItem::path_marker(c, 2, 5).boundingRect();
    QVERIFY(near(sq.width(), std::sqrt(2.0), 1e-6));
    QVERIFY(near(sq.height(), std::sqrt(2.0), 1e-6));
    // Diamond: corners on the axes.
    const QRectF dia = GvCadItem::path_marker(c, 2, 8).boundingRect();
    QVERIFY(near(dia.width(), 2.0, 1e-6));

    // Double square: the inner one at half size.
    const QPainterPath dbl = GvCadItem::path_marker(c, 2, 11);
    QVERIFY(near(QLineF(c, at(dbl, 0)).length(), 1.0));
    QVERIFY(near(QLineF(c, at(dbl, 8)).length(), 0.5));

    // Plus: the two bars and a final move to the centre.
    const QPainterPath plus = GvCadItem::path_plus(c, 2);
    QCOMPARE(at(plus, 0), QPointF(2, 4));
    QCOMPARE(at(plus, 1), QPointF(4, 4));
    QCOMPARE(at(plus, 2), QPointF(3, 3));
    QCOMPARE(at(plus, 3), QPointF(3, 5));
    QVERIFY(plus.elementAt(4).isMoveTo());
    QCOMPARE(at(plus, 4), c);
    const QPainterPath cross = GvCadItem::path_cross(c, 2);
    QCOMPARE(at(cross, 0), QPointF(2, 3));
    QCOMPARE(at(cross, 1), QPointF(4, 5));
    QCOMPARE(at(cross, 2), QPointF(4, 3));
    QCOMPARE(at(cross, 3), QPointF(2, 5));

    QVERIFY(GvCadItem::path_regularPolygon(c, 2, 0, 0).isEmpty());
}

void TstPathBuilders::loadOnSegs()
{
    QList<QLineF> lines;
    // Normal load on a level segment (model y up): normal (0, -1) in model
    // coordinates, so the value line lies 2 below in the model, 2 down on
    // screen, and the arrows point up onto the segment.
    LoadOnSegs load;
    load.segments << QLineF(0, 0, 12, 0);
    load.qnStart << 1;
    load.qnEnd << 1;
    load.qtStart << 0;
    load.qtEnd << 0;
    const QPainterPath level = GvCadItem::path_loadOnsegs(&load, 2, -1);
    QCOMPARE(level.elementCount(), 2 + 7 * 8);  // k = 6
    QVERIFY(pairs(level, lines));
    QVERIFY(nearPt(lines[0].p1(), QPointF(0, 2)));
    QVERIFY(nearPt(lines[0].p2(), QPointF(12, 2)));
    QVERIFY(hasLine(lines, QPointF(6, 2), QPointF(6, 0)));

    // A sloped segment: model (0,0)-(3,4), normal (0.8, -0.6).
    LoadOnSegs slope;
    slope.segments << QLineF(0, 0, 3, 4);
    slope.qnStart << 1;
    slope.qnEnd << 2;
    slope.qtStart << 0;
    slope.qtEnd << 0;
    QVERIFY(pairs(GvCadItem::path_loadOnsegs(&slope, 1, -1), lines));
    QVERIFY(nearPt(lines[0].p1(), QPointF(0.8, 0.6)));
    QVERIFY(nearPt(lines[0].p2(), QPointF(3 + 1.6, -4 + 1.2)));

    // Tangential load: the value line lies back along the segment.
    LoadOnSegs along;
    along.segments << QLineF(0, 0, 12, 0);
    along.qnStart << 0;
    along.qnEnd << 0;
    along.qtStart << 1;
    along.qtEnd << 1;
    QVERIFY(pairs(GvCadItem::path_loadOnsegs(&along, 2, -1), lines));
    QVERIFY(nearPt(lines[0].p1(), QPointF(-2, 0)));
    QVERIFY(nearPt(lines[0].p2(), QPointF(10, 0)));

    // Value lists shorter than the segments count as zero; a zero-length
    // segment draws nothing; no record, no path.
    LoadOnSegs ragged;
    ragged.segments << QLineF(0, 0, 12, 0) << QLineF(5, 5, 5, 5);
    ragged.qnStart << 1;
    const QPainterPath r = GvCadItem::path_loadOnsegs(&ragged, 1, -1);
    QCOMPARE(r.elementCount(), 2 + 6 * 8);  // the arrow at the zero end has no length
    QVERIFY(pairs(r, lines));
    QVERIFY(nearPt(lines[0].p2(), QPointF(12, 0)));
    QVERIFY(GvCadItem::path_loadOnsegs(nullptr, 1, -1).isEmpty());
}

void TstPathBuilders::loadOnSegsSpacing_data()
{
    QTest::addColumn<double>("spacing");
    QTest::addColumn<int>("arrows");
    QTest::newRow("negative: default") << -1.0 << 7;
    QTest::newRow("zero: default") << 0.0 << 7;
    QTest::newRow("NaN: default") << qQNaN() << 7;
    QTest::newRow("given") << 3.0 << 5;          // k = 4
    QTest::newRow("at least two") << 50.0 << 3;  // k = 2
    QTest::newRow("tiny: capped") << 1e-12 << 1001;
}

void TstPathBuilders::loadOnSegsSpacing()
{
    QFETCH(double, spacing);
    QFETCH(int, arrows);
    LoadOnSegs load;
    load.segments << QLineF(0, 0, 12, 0) << QLineF(12, 0, 12, 12);
    load.qnStart << 1 << 1;
    load.qnEnd << 1 << 1;
    load.qtStart << 0 << 0;
    load.qtEnd << 0 << 0;
    const QPainterPath path = GvCadItem::path_loadOnsegs(&load, 1, spacing);
    QCOMPARE(path.elementCount(), 2 * (2 + 8 * arrows));
}

GV_TEST_CLASS(TstCurves)
GV_TEST_CLASS(TstTextPlacement)
GV_TEST_CLASS(TstPathBuilders)

#include "tst_paths.moc"
