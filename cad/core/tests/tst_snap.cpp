// Object snapping on a shown view of fixed size at 10 pixels per scene unit:
// the order of the tests, the 10-pixel square, the tracking memory,
// intersections, perpendicular feet, the edge pick and text boxes.
#include "gvcaditem.h"
#include "gvcaditem1_line.h"
#include "gvcaditem22_text1p.h"
#include "gvcaditem2_arc.h"
#include "gvcadsnap.h"
#include "gvtestregistry.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// An open polyline through its nodes, one edge per segment.
class PolyItem : public GvCadItem
{
public:
    explicit PolyItem(const QList<QPointF>& points, int typeId = 4) : GvCadItem(nullptr)
    {
        itemType = typeId;
        nodes = points;
        make();
    }
    void make() override
    {
        edges.clear();
        QPainterPath p;
        for (int i = 0; i < nodes.size(); ++i) {
            if (i == 0) {
                p.moveTo(nodes[i]);
            } else {
                p.lineTo(nodes[i]);
                edges.append(QLineF(nodes[i - 1], nodes[i]));
            }
        }
        path = p;
        setPath(p);
    }
    void drawing(QPointF&) override {}
    void makeProperty() override {}
};

// A one-point text that offers its label to the text snap.
class LabelledText : public GvCadItem22_Text1p
{
public:
    LabelledText(const QString& t, QPointF at) : GvCadItem22_Text1p(t, at) { make(); }
    QList<QGraphicsTextItem*>* GetTextItems() override { return &textItems; }
};

bool near(QPointF a, QPointF b, double tol = 1e-9)
{
    return std::abs(a.x() - b.x()) <= tol && std::abs(a.y() - b.y()) <= tol;
}

QByteArray str(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 12).arg(p.y(), 0, 'g', 12).toUtf8();
}

// Switch bits for the _data tables.
enum Switch {
    SwNode = 1, SwInter = 2, SwMid = 4, SwPerp = 8, SwTrack = 16, SwNear = 32, SwAll = 63
};

void setSwitches(GvCadSnap& s, int bits)
{
    s.snapNode = (bits & SwNode) ? 1 : 0;
    s.snapIntersection = (bits & SwInter) ? 1 : 0;
    s.snapMidpoint = (bits & SwMid) ? 1 : 0;
    s.snapPerpendicular = (bits & SwPerp) ? 1 : 0;
    s.snapTracking = (bits & SwTrack) ? 1 : 0;
    s.snapNearest = (bits & SwNear) ? 1 : 0;
}

} // namespace

class TstSnap : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QGraphicsView> view;
    QGraphicsScene* scene = nullptr;

    template <class T>
    T* add(T* item)
    {
        scene->addItem(item);
        return item;
    }
    GvCadItem1_Line* addLine(QPointF a, QPointF b)
    {
        auto* line = new GvCadItem1_Line();
        const QList<QPointF> pts{a, b};
        line->SetNodes(&pts, 1);
        return add(line);
    }
    // The cursor 'offset' pixels from the view position of a scene point.
    void aim(GvCadSnap& s, QPointF at, QPoint offset = QPoint())
    {
        s.cursorPixel = view->mapFromScene(at) + offset;
        s.cursorPoint = view->mapToScene(s.cursorPixel);
    }
    bool pass(GvCadSnap& s) { return snap_mouseMove(view.get(), scene, &s); }

private slots:
    void init()
    {
        view = std::make_unique<QGraphicsView>();
        scene = new QGraphicsScene(view.get());
        scene->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
        view->setScene(scene);
        view->setSceneRect(-3000, -3000, 6000, 6000);
        view->setFixedSize(400, 400);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->scale(10, 10);
        view->centerOn(0, 0);
    }
    void cleanup() { view.reset(); }

    // The frame built from a view maps like the view itself.
    void frameMatchesView()
    {
        view->rotate(30);
        const GvSnapFrame f = GvSnapFrame::fromView(view.get());
        for (QPointF p : {QPointF(0, 0), QPointF(3.21, -4.07), QPointF(-12.5, 7.77)})
            QCOMPARE(f.toView(p), view->mapFromScene(p));
        for (QPoint px : {QPoint(0, 0), QPoint(123, 321), QPoint(399, 17)})
            QVERIFY(near(f.toScene(px), view->mapToScene(px), 1e-9));
        const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
        QVERIFY(near(f.visibleRect().topLeft(), visible.topLeft(), 1e-9));
        QVERIFY(near(f.visibleRect().bottomRight(), visible.bottomRight(), 1e-9));
    }

    // With every switch off the input point is the cursor rounded through
    // its decimal text.
    void roundingOnly_data()
    {
        QTest::addColumn<int>("precision");
        QTest::addColumn<QPointF>("cursor");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("2 decimals") << 2 << QPointF(12.3456, -7.891) << QPointF(12.35, -7.89);
        QTest::newRow("0 decimals") << 0 << QPointF(12.3456, -7.5001) << QPointF(12, -8);
        QTest::newRow("4 decimals") << 4 << QPointF(0.000049, 1.23456) << QPointF(0, 1.2346);
    }
    void roundingOnly()
    {
        QFETCH(int, precision);
        QFETCH(QPointF, cursor);
        QFETCH(QPointF, expected);
        addLine(QPointF(0, 0), QPointF(20, 0));
        GvCadSnap s;
        s.commandState = 1;
        s.precision = precision;
        setSwitches(s, 0);
        snap_setCursor(GvSnapFrame::fromView(view.get()), &s, cursor);
        QVERIFY(!pass(s));
        QVERIFY(!s.snapped);
        QCOMPARE(s.snapPoint, expected);
        QCOMPARE(s.snapPixel, s.cursorPixel);
    }

    // The reach is a square of 9 pixels either way; 10 is out.
    void nodeReach_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("hit");
        QTest::newRow("9, 9") << QPoint(9, 9) << true;
        QTest::newRow("-9, -9") << QPoint(-9, -9) << true;
        QTest::newRow("9, -9 (corner, not a circle)") << QPoint(9, -9) << true;
        QTest::newRow("10, 0") << QPoint(10, 0) << false;
        QTest::newRow("0, -10") << QPoint(0, -10) << false;
        QTest::newRow("-10, 5") << QPoint(-10, 5) << false;
    }
    void nodeReach()
    {
        QFETCH(QPoint, offset);
        QFETCH(bool, hit);
        const QPointF node(1.23, 4.56);
        addLine(node, QPointF(30.7, 30.3));
        GvCadSnap s;
        s.commandState = 1;
        setSwitches(s, SwNode);
        aim(s, node, offset);
        QCOMPARE(pass(s), hit);
        QCOMPARE(s.snapped, hit);
        if (hit) {
            QCOMPARE(s.snapKind, int(GvCadSnap::Node));
            QCOMPARE(s.snapPoint, node);
            QCOMPARE(s.snapPixel, view->mapFromScene(node));
            QCOMPARE(s.snapIndex, 0);
            QVERIFY(!s.snapItem);   // not selected
            QCOMPARE(s.markWidth, 2);
            QCOMPARE(s.marks.size(), 4);
            const QPoint c = s.snapPixel;
            QCOMPARE(s.marks.first(), QLine(c.x() - 5, c.y() - 5, c.x() + 5, c.y() - 5));
        }
    }

    // A node outside the viewport does not snap, though within reach.
    void nodeOutsideViewport()
    {
        const QPointF node = view->mapToScene(QPoint(-4, 200)) + QPointF(0.013, 0.017);
        addLine(node, node + QPointF(0, 30));
        GvCadSnap s;
        s.commandState = 1;
        setSwitches(s, SwNode);
        aim(s, node, QPoint(4, 0));
        QVERIFY(s.cursorPixel.x() >= 0);
        QVERIFY(!pass(s));
    }

    // A snap point off the item's outline (the centre of a flat arc) is
    // found through the scene's index all the same.
    void offOutlineSnapPoint()
    {
        // Arc of radius 100 about the origin, from 80 to 100 degrees.
        const double a = 80 * M_PI / 180;
        const QList<QPointF> pts{QPointF(100 * std::cos(a), -100 * std::sin(a)), QPointF(0, -100),
                                 QPointF(-100 * std::cos(a), -100 * std::sin(a))};
        auto* arc = new GvCadItem2_Arc();
        arc->SetNodes(&pts, 1);
        add(arc);
        QCoreApplication::processEvents();
        QVERIFY(arc->sceneBoundingRect().intersects(QRectF(-0.01, -0.01, 0.02, 0.02)));

        GvCadSnap s;
        s.commandState = 1;
        setSwitches(s, SwNode);
        aim(s, QPointF(0, 0), QPoint(2, -3));
        QVERIFY(pass(s));
        QVERIFY(near(s.snapPoint, QPointF(0, 0), 1e-6));

        // Moving the arc far away leaves nothing to snap to at the origin.
        const QList<QPointF> moved{pts[0] + QPointF(500, 0), pts[1] + QPointF(500, 0),
                                   pts[2] + QPointF(500, 0)};
        arc->SetNodes(&moved, 1);
        QCoreApplication::processEvents();
        GvCadSnap t;
        t.commandState = 1;
        setSwitches(t, SwNode);
        aim(t, QPointF(0, 0), QPoint(2, -3));
        QVERIFY(!pass(t));
    }

    // Two nodes within reach: the topmost item wins, not the closer node;
    // within one item, the node order.
    void firstInOrderWins()
    {
        const QPointF closer(1.01, 1.02);
        const QPointF farther(1.71, 1.72);
        addLine(closer, QPointF(-20, 1.02));    // bottom
        addLine(farther, QPointF(20, 30));      // top: met first
        GvCadSnap s;
        s.commandState = 1;
        setSwitches(s, SwNode);
        aim(s, closer, QPoint(1, 1));
        QVERIFY(pass(s));
        QCOMPARE(s.snapPoint, farther);

        // Within one item: node 0 before node 2, though node 2 is closer.
        scene->clear();
        add(new PolyItem({QPointF(5.01, 5.02), QPointF(30, 30), QPointF(5.61, 5.62)}));
        aim(s, QPointF(5.61, 5.62));
        QVERIFY(pass(s));
        QCOMPARE(s.snapIndex, 0);
        QCOMPARE(s.snapPoint, QPointF(5.01, 5.02));
    }

    // One figure where every test would succeed; switching tests off in
    // the pass order shows which one answers.
    void priorityOrder_data()
    {
        QTest::addColumn<int>("switches");
        QTest::addColumn<bool>("snapped");
        QTest::addColumn<int>("kind");   // -1: tracking (kind left alone)
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("markWidth");
        QTest::newRow("all: node") << int(SwAll) << true << 0 << QPointF(0.51, 0.52) << 2;
        QTest::newRow("intersection") << (SwAll & ~SwNode) << true << 2 << QPointF(0, 0) << 2;
        QTest::newRow("midpoint") << (SwMid | SwPerp | SwTrack | SwNear) << true << 4
                                  << QPointF(0, 0) << 1;
        QTest::newRow("perpendicular") << (SwPerp | SwTrack | SwNear) << true << 3
                                       << QPointF(0, 0.2) << 2;
        QTest::newRow("tracking") << (SwTrack | SwNear) << true << -1 << QPointF(0.36, 0.2) << 0;
        QTest::newRow("nearest") << int(SwNear) << true << 1 << QPointF(0, 0.2) << 1;
        QTest::newRow("none") << 0 << false << -2 << QPointF(0.3, 0.2) << -1;
    }
    void priorityOrder()
    {
        QFETCH(int, switches);
        QFETCH(bool, snapped);
        QFETCH(int, kind);
        QFETCH(QPointF, point);
        QFETCH(int, markWidth);
        // Bottom to top: a line with a node near the cursor, then a
        // horizontal and a vertical line crossing at the origin, whose
        // midpoints are the origin too.
        addLine(QPointF(0.51, 0.52), QPointF(3.03, 9.07));
        addLine(QPointF(-5, 0), QPointF(5, 0));
        addLine(QPointF(0, -5), QPointF(0, 5));

        GvCadSnap s;
        s.commandState = 1;
        s.snapKind = -1;
        setSwitches(s, switches);
        s.drawType = 1;            // drawing a line from (3, 0.2)
        s.drawCount = 1;
        s.lastPoint = QPointF(3, 0.2);
        s.trackPoints = {QPointF(0.36, -20)};   // aligned with the cursor in x
        s.trackPixels = {view->mapFromScene(QPointF(0.36, -20))};
        aim(s, QPointF(0.3, 0.2));

        QCOMPARE(pass(s), snapped);
        QCOMPARE(s.snapped, snapped);
        QVERIFY2(near(s.snapPoint, point, 1e-9), str(s.snapPoint));
        if (!snapped)
            return;
        QCOMPARE(s.markWidth, markWidth);
        if (kind >= 0) {
            QCOMPARE(s.snapKind, kind);
        } else {
            QCOMPARE(s.snapKind, -1);
            QCOMPARE(s.trackLines.size(), 1);
            QCOMPARE(s.trackLines.first().p2(), s.trackPixels.first());
        }
        QCOMPARE(s.snapPixel, view->mapFromScene(point));
    }

    // Idle state: drag nodes of selected items only, as kind 8; the edge
    // pick: the nearest test only, whatever the switches; the pick-items
    // state: nothing.
    void statesDecideTheTests()
    {
        auto* line = addLine(QPointF(2.03, 3.04), QPointF(9.5, 3.04));
        GvCadSnap s;
        setSwitches(s, SwAll);
        aim(s, QPointF(2.03, 3.04), QPoint(2, 2));
        s.commandState = 0;
        QVERIFY(!pass(s));
        line->setSelected(true);
        QVERIFY(pass(s));
        QCOMPARE(s.snapKind, int(GvCadSnap::DragNode));
        QCOMPARE(s.snapItem, line);
        QCOMPARE(s.snapPoint, QPointF(2.03, 3.04));
        QVERIFY(s.trackPixels.isEmpty());   // drag nodes are not tracked

        s.commandState = 8;
        setSwitches(s, 0);
        aim(s, QPointF(5, 3.04), QPoint(1, 3));
        QVERIFY(pass(s));
        QCOMPARE(s.snapKind, int(GvCadSnap::Nearest));
        QCOMPARE(s.snapItem, line);

        setSwitches(s, SwAll);
        s.commandState = 7;
        QVERIFY(!pass(s));
        QCOMPARE(s.snapPoint, QPointF(std::round(s.cursorPoint.x() * 100) / 100,
                                      std::round(s.cursorPoint.y() * 100) / 100));
    }

    // The tracking list keeps the ten newest distinct node snaps, newest
    // first, in both lists; a node snapped again moves to the front.
    void trackingMemory()
    {
        QList<QPointF> nodes;
        for (int i = 0; i < 12; ++i) {
            nodes << QPointF(-15.03 + 2.5 * i, 2.02 * (i % 3));
            add(new PolyItem({nodes.last()}, 90));
        }
        GvCadSnap s;
        s.commandState = 1;
        setSwitches(s, SwNode | SwTrack);
        auto snapNode = [&](int i) {
            aim(s, nodes[i], QPoint(3, -2));
            QVERIFY(pass(s));
            QCOMPARE(s.snapPoint, nodes[i]);
        };
        snapNode(0);
        snapNode(1);
        snapNode(2);
        snapNode(0);   // swapped with the front, not duplicated
        QCOMPARE(s.trackPoints, QList<QPointF>({nodes[0], nodes[1], nodes[2]}));
        snapNode(0);
        QCOMPARE(s.trackPoints.size(), 3);

        for (int i = 3; i < 12; ++i)
            snapNode(i);
        QCOMPARE(s.trackPoints.size(), GvCadSnap::trackMax);
        QCOMPARE(s.trackPixels.size(), GvCadSnap::trackMax);
        QCOMPARE(s.trackPoints.first(), nodes[11]);
        QVERIFY(!s.trackPoints.contains(nodes[2]));   // the oldest went out
        for (int k = 0; k < s.trackPoints.size(); ++k)
            QCOMPARE(s.trackPixels[k], view->mapFromScene(s.trackPoints[k]));

        // With tracking switched off nodes are not remembered.
        GvCadSnap off;
        off.commandState = 1;
        setSwitches(off, SwNode);
        aim(off, nodes[4]);
        QVERIFY(pass(off));
        QVERIFY(off.trackPoints.isEmpty());
    }

    // After a zoom the tracked pixels follow their nodes: the same node is
    // not remembered twice, and alignment uses where the node is now.
    void trackingFollowsTheView()
    {
        const QPointF node(3.01, 2.02);
        add(new PolyItem({node}, 90));
        GvCadSnap s;
        s.commandState = 1;
        setSwitches(s, SwNode | SwTrack);
        aim(s, node, QPoint(2, 2));
        QVERIFY(pass(s));
        const QPoint oldPixel = s.trackPixels.first();

        view->scale(2, 2);
        aim(s, node, QPoint(2, 2));
        QVERIFY(pass(s));
        QCOMPARE(s.trackPoints.size(), 1);

        // The cursor near the node's old pixel column, far from its new one.
        s.cursorPixel = QPoint(oldPixel.x() + 3, oldPixel.y() + 150);
        s.cursorPoint = view->mapToScene(s.cursorPixel);
        QVERIFY(std::abs(view->mapFromScene(node).x() - s.cursorPixel.x()) >= 10);
        QVERIFY(!pass(s));
    }

    // Tracking in x and y independently; both give the X mark.
    void trackingBothAxes()
    {
        GvCadSnap s;
        s.commandState = 1;
        s.trackPixels = {QPoint(100, 50), QPoint(300, 208)};
        s.trackPoints = {QPointF(1, 2), QPointF(3, 4)};
        s.cursorPixel = QPoint(105, 203);
        s.snapPixel = s.cursorPixel;
        s.snapPoint = QPointF(9, 9);
        QVERIFY(snap_tracking(&s));
        QCOMPARE(s.snapPixel, QPoint(100, 208));
        QCOMPARE(s.snapPoint, QPointF(1, 4));
        QCOMPARE(s.trackLines,
                 QVector<QLine>({QLine(100, 208, 100, 50), QLine(100, 208, 300, 208)}));
        QCOMPARE(s.marks.size(), 2);
        QCOMPARE(s.markWidth, 0);

        s.commandState = 8;   // only while drawing or editing
        QVERIFY(!snap_tracking(&s));
        QVERIFY(s.trackLines.isEmpty());
    }

    // A tracked node aligns the cursor when it lies less than 10 pixels off
    // in x or in y; 10 pixels is too far.
    void trackingOffset_data()
    {
        QTest::addColumn<QPoint>("offset");   // cursor from the tracked node
        QTest::addColumn<bool>("tracked");
        QTest::newRow("9 px right") << QPoint(9, 150) << true;
        QTest::newRow("10 px right") << QPoint(10, 150) << false;
        QTest::newRow("9 px left") << QPoint(-9, 150) << true;
        QTest::newRow("10 px left") << QPoint(-10, 150) << false;
        QTest::newRow("9 px below") << QPoint(150, 9) << true;
        QTest::newRow("10 px below") << QPoint(150, 10) << false;
        QTest::newRow("10 px above") << QPoint(150, -10) << false;
    }

    void trackingOffset()
    {
        QFETCH(QPoint, offset);
        QFETCH(bool, tracked);
        GvCadSnap s;
        s.commandState = 1;
        s.trackPixels = {QPoint(100, 50)};
        s.trackPoints = {QPointF(1, 2)};
        s.cursorPixel = QPoint(100, 50) + offset;
        s.snapPixel = s.cursorPixel;
        QCOMPARE(snap_tracking(&s), tracked);
        QCOMPARE(s.trackLines.size(), tracked ? 1 : 0);
    }

    // Two edges crossing the search box give an intersection only when
    // they meet within both segments at an angle.
    void intersection_data()
    {
        QTest::addColumn<QLineF>("a");
        QTest::addColumn<QLineF>("b");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<QPointF>("point");
        QTest::newRow("crossing") << QLineF(-5, -5, 5, 5) << QLineF(-5, 5, 5, -5) << true
                                  << QPointF(0, 0);
        QTest::newRow("crossing off centre") << QLineF(-5, 0.3, 5, 0.3) << QLineF(0.4, -5, 0.4, 5)
                                             << true << QPointF(0.4, 0.3);
        QTest::newRow("parallel") << QLineF(-5, 0.2, 5, 0.2) << QLineF(-5, -0.2, 5, -0.2) << false
                                  << QPointF();
        QTest::newRow("collinear overlapping") << QLineF(-5, 0, 2, 0) << QLineF(-2, 0, 5, 0)
                                               << false << QPointF();
        QTest::newRow("nearly parallel, meeting") << QLineF(-10, 0, 10, 0)
                                                  << QLineF(-10, -0.0005, 10, 0.0005) << false
                                                  << QPointF();
        QTest::newRow("T short of the other") << QLineF(-5, 0.5, 5, 0.5) << QLineF(0, -5, 0, 0.2)
                                              << false << QPointF();
    }
    void intersection()
    {
        QFETCH(QLineF, a);
        QFETCH(QLineF, b);
        QFETCH(bool, hit);
        QFETCH(QPointF, point);
        addLine(a.p1(), a.p2());
        addLine(b.p1(), b.p2());
        GvCadSnap s;
        s.commandState = 1;
        setSwitches(s, SwInter);
        aim(s, QPointF(0, 0), QPoint(2, 1));
        QCOMPARE(pass(s), hit);
        if (hit) {
            QCOMPARE(s.snapKind, int(GvCadSnap::Intersection));
            QVERIFY2(near(s.snapPoint, point, 1e-9), str(s.snapPoint));
            QCOMPARE(s.marks.size(), 2);
            QCOMPARE(s.markWidth, 2);
            QVERIFY(!s.snapItem);
        }
    }

    // The foot of the perpendicular from the last node onto the first edge
    // that crosses the search box and carries the foot.
    void perpendicular_data()
    {
        QTest::addColumn<int>("drawType");
        QTest::addColumn<int>("drawCount");
        QTest::addColumn<QPointF>("last");
        QTest::addColumn<QPoint>("offset");   // cursor from (1, 1)
        QTest::addColumn<bool>("hit");
        // Edge y = x from (-5, -5) to (5, 5): from (2, 0) the foot is (1, 1).
        QTest::newRow("line") << 1 << 1 << QPointF(2, 0) << QPoint(4, 3) << true;
        QTest::newRow("polyline") << 4 << 3 << QPointF(2, 0) << QPoint(-6, 5) << true;
        QTest::newRow("circle") << 2 << 1 << QPointF(2, 0) << QPoint(4, 3) << false;
        QTest::newRow("before the first node") << 1 << 0 << QPointF(2, 0) << QPoint(4, 3) << false;
        QTest::newRow("foot out of reach") << 1 << 1 << QPointF(2, 0) << QPoint(12, 12) << false;
        QTest::newRow("foot beyond the end") << 1 << 1 << QPointF(14, 0) << QPoint(4, 3) << false;
    }
    void perpendicular()
    {
        QFETCH(int, drawType);
        QFETCH(int, drawCount);
        QFETCH(QPointF, last);
        QFETCH(QPoint, offset);
        QFETCH(bool, hit);
        addLine(QPointF(-5, -5), QPointF(5, 5));
        GvCadSnap s;
        s.commandState = 1;
        setSwitches(s, SwPerp);
        s.drawType = drawType;
        s.drawCount = drawCount;
        s.lastPoint = last;
        aim(s, QPointF(1, 1), offset);
        QCOMPARE(pass(s), hit);
        if (hit) {
            QCOMPARE(s.snapKind, int(GvCadSnap::Perpendicular));
            QVERIFY2(near(s.snapPoint, QPointF(1, 1), 1e-12), str(s.snapPoint));
            const QPoint c = s.snapPixel;
            QCOMPARE(s.marks, QVector<QLine>({QLine(c.x(), c.y(), c.x() + 10, c.y()),
                                              QLine(c.x(), c.y(), c.x(), c.y() - 10)}));
        }
    }

    // The first qualifying edge decides: a later edge whose foot is near
    // the cursor is not tried.
    void perpendicularFirstEdgeDecides()
    {
        addLine(QPointF(0.2, -5), QPointF(0.2, 5));   // foot (0.2, 0.5) near the cursor
        addLine(QPointF(-5, -5), QPointF(5, 5));      // top: foot (1.25, 1.25), far
        GvCadSnap s;
        s.commandState = 1;
        setSwitches(s, SwPerp);
        s.drawType = 1;
        s.drawCount = 1;
        s.lastPoint = QPointF(2.5, 0.0);   // foot on y = x is (1.25, 1.25)
        aim(s, QPointF(0.2, 0.5), QPoint(1, 0));
        QVERIFY(!pass(s));
    }

    // Edge pick: modes 3 and 4 take only the first and last edge of an item;
    // the type filter and the selected-only flag.
    void edgePick_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<int>("edge");
        QTest::addColumn<int>("marks");
        QTest::newRow("mode 0, middle edge") << 0 << QPointF(5, 2.5) << true << 1 << 4;
        QTest::newRow("mode 3, first edge: no mark") << 3 << QPointF(2.5, 0) << true << 0 << 0;
        QTest::newRow("mode 3, middle edge") << 3 << QPointF(5, 2.5) << false << -1 << 0;
        QTest::newRow("mode 4, last edge: X") << 4 << QPointF(7.5, 5) << true << 2 << 2;
        QTest::newRow("mode 4, middle edge") << 4 << QPointF(5, 2.5) << false << -1 << 0;
    }
    void edgePick()
    {
        QFETCH(int, mode);
        QFETCH(QPointF, at);
        QFETCH(bool, hit);
        QFETCH(int, edge);
        QFETCH(int, marks);
        auto* poly =
            add(new PolyItem({QPointF(0, 0), QPointF(5, 0), QPointF(5, 5), QPointF(10, 5)}));
        GvCadSnap s;
        s.commandState = 8;
        s.edgeMode = mode;
        aim(s, at, QPoint(1, 2));
        QCOMPARE(pass(s), hit);
        if (!hit)
            return;
        QCOMPARE(s.snapItem, poly);
        QCOMPARE(s.snapIndex, edge);
        QCOMPARE(s.marks.size(), marks);
        QCOMPARE(s.markWidth, 1);
        // The middle of the chord inside the box: on the edge, at the cursor.
        QVERIFY(poly->edges[edge].length() > 0);
        QVERIFY2(near(s.snapPoint, at + (edge == 1 ? QPointF(0, 0.2) : QPointF(0.1, 0)), 1e-9),
                 str(s.snapPoint));
    }
    void edgePickFilters()
    {
        auto* poly = add(new PolyItem({QPointF(0, 0), QPointF(10, 0)}, 4));
        GvCadSnap s;
        s.commandState = 8;
        aim(s, QPointF(5, 0), QPoint(0, 3));
        QList<int> types{1};
        s.edgeTypes = &types;
        QVERIFY(!pass(s));
        types = {4};
        QVERIFY(pass(s));
        types.clear();   // an empty filter admits nothing
        QVERIFY(!pass(s));
        s.edgeTypes = nullptr;
        s.edgeSelectedOnly = true;
        QVERIFY(!pass(s));
        poly->setSelected(true);
        QVERIFY(pass(s));
    }

    // Text snap in the idle state: the label box of a selected item, its
    // top-right corner as the input point.
    void textSnap()
    {
        auto* text = add(new LabelledText(QStringLiteral("Snap me"), QPointF(2, 3)));
        text->setTextHeight(4.0);
        QGraphicsTextItem* label = text->textItems.first();
        const QPolygonF quad = label->mapToScene(label->boundingRect());
        const QPointF inside = quad[0] + 0.5 * (quad[1] - quad[0]) + 0.2 * (quad[3] - quad[0]);
        // Far enough from the node that the drag-node test does not answer,
        // and from the item's own outline (its underline): only the label
        // brings the item near the cursor.
        QVERIFY(std::abs(view->mapFromScene(inside).x() - view->mapFromScene(QPointF(2, 3)).x())
                >= 10);
        const QPoint c = view->mapFromScene(inside);
        const QRectF square = view->mapToScene(QRect(c - QPoint(10, 10), c + QPoint(10, 10)))
                                  .boundingRect();
        QVERIFY(!text->sceneBoundingRect().intersects(square));

        GvCadSnap s;
        s.commandState = 0;
        aim(s, inside);
        QVERIFY(!pass(s));   // not selected

        text->setSelected(true);
        QVERIFY(pass(s));
        QCOMPARE(s.snapKind, int(GvCadSnap::Text));
        QCOMPARE(s.snapText, label);
        QCOMPARE(s.snapItem, text);
        QCOMPARE(s.snapIndex, 0);
        QVERIFY2(near(s.snapPoint, quad[1], 1e-9), str(s.snapPoint));
        QCOMPARE(s.snapPixel, view->mapFromScene(quad[1]));
        QCOMPARE(s.marks.size(), 4);
        QCOMPARE(s.marks.first().p1(), view->mapFromScene(quad[0]));
        QCOMPARE(s.markWidth, 1);

        // Outside the box, and a hidden label.
        aim(s, quad[1], QPoint(15, -15));
        QVERIFY(!pass(s));
        aim(s, inside);
        label->setVisible(false);
        QVERIFY(!pass(s));
    }

    // The spatial index follows the drawing: items added or moved after a
    // pass are found at their new place.
    void indexFollowsEdits()
    {
        for (int i = 0; i < 200; ++i)
            addLine(QPointF(-100 + i, 50), QPointF(-100 + i, 60));
        GvCadSnap s;
        s.commandState = 1;
        setSwitches(s, SwNode);
        aim(s, QPointF(4.01, 4.02), QPoint(2, 2));
        QVERIFY(!pass(s));

        auto* line = addLine(QPointF(4.01, 4.02), QPointF(4.01, 9));
        QVERIFY(pass(s));
        QCOMPARE(s.snapPoint, QPointF(4.01, 4.02));

        const QList<QPointF> moved{QPointF(-7.03, -8.04), QPointF(-7.03, 9)};
        line->SetNodes(&moved, 1);
        QVERIFY(!pass(s));
        aim(s, moved.first(), QPoint(-3, 1));
        QVERIFY(pass(s));
        QCOMPARE(s.snapPoint, moved.first());

        line->setVisible(false);
        QVERIFY(!pass(s));
    }
};

GV_TEST_CLASS(TstSnap)
#include "tst_snap.moc"
