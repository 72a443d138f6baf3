// Arc, circle, spline and compound items: geometry against hand-worked
// values, drawing and dragging rules, command lines, records and the item tree.
#include "gvcaditem12_spline.h"
#include "gvcaditem2_arc.h"
#include "gvcaditem33_compound.h"
#include "gvcaditem3_circle.h"
#include "gvcaditemregistry.h"
#include "gvcaditemtree.h"
#include "gvhostpaths.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvwmf.h"
#include "options.h"
#include "propertydata.h"
#include "tst_itemfixture.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace itemtest;

namespace {

// These row names double as lookup keys: the sheet's GetValue and setPropertyValue take them as
// text, so they must match the names listed in the identity tests character for character.
const QString kPrecision = QString::fromUtf8("曲线精度");
const QString kRadius = QString::fromUtf8("绘制半径");
const QString kSweep = QString::fromUtf8("圆心角");
const QString kUnderline = QString::fromUtf8("下划线");
const QString kHeight = QString::fromUtf8("字高");

// Used to turn the radians of std::atan into the degrees that the sheet and the command lines
// carry.
const double pi = 3.14159265358979323846;

// Straight segments of a path built from move-to/line-to pairs.
int segmentCount(const QPainterPath& path)
{
    // Move-to elements are left out, so one open run of n points counts n - 1, and several
    // separate strokes add up without counting the gaps between them.
    int n = 0;
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i).isLineTo())
            ++n;
    }
    return n;
}

// The index is not checked here, so callers pass one they know to exist. In an arrow path, element
// 0 is the move-to at the tail and element 1 the line-to at the tip.
QPointF element(const QPainterPath& path, int i)
{
    const QPainterPath::Element e = path.elementAt(i);
    return QPointF(e.x, e.y);
}

// Labels that are no longer needed stay in textItems and are merely hidden, so the size of that
// list says nothing about what is shown. Counting visible ones does.
int visibleLabels(const GvCadItem& item)
{
    int n = 0;
    for (QGraphicsTextItem* label : item.textItems) {
        if (label->isVisible())
            ++n;
    }
    return n;
}

// The numbers after "draw,<kind>,r,g,b,w".
QList<double> commandNumbers(const QString& line)
{
    // Fields 0 to 5 are the word draw, the kind, three colour parts and the width, so the geometry
    // starts at field 6. A field that is not a number becomes 0 without an error, and a short line
    // gives a short list, so callers check the size too.
    QList<double> out;
    const QStringList f = line.split(',');
    for (int i = 6; i < f.size(); ++i)
        out << f.at(i).toDouble();
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// Arc and circle

class TstArcItems : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared, initTestCase first. A slot ending in _data
    // fills the table for the slot of the same name, which then runs once per row.
    void initTestCase();
    void identityAndSheets();
    void arcAngleAndCommand_data();
    void arcAngleAndCommand();
    void arcPointCount_data();
    void arcPointCount();
    void arcDrawingRefuses();
    void arcDrag();
    void arcCollinearKeepsAngle();
    void radiusSwitch();
    void circlePointCount_data();
    void circlePointCount();
    void circleCommandAndSnaps();
    void circleDrawingAndDrag();
    void circleRadiusInMetafile();
};

// The options have to exist before the first item is constructed, and the sheet pointer has to be
// known to Qt's meta-type system. Each of the four test classes repeats both steps, so none
// depends on another having run first.
void TstArcItems::initTestCase()
{
    options::create();
    qRegisterMetaType<PropertyData*>();
}

// Pins the numbers and texts that other code looks items up by. Changing a type number, a row name
// or the order of the rows shows up here first.
void TstArcItems::identityAndSheets()
{
    GvCadItem2_Arc arc;
    QCOMPARE(arc.GetType(), 2);
    // QGraphicsItem::type() is UserType, 65536, plus the item's own number: 65536 + 2 = 65538.
    QCOMPARE(arc.type(), 65538);
    QCOMPARE(arc.GetTypeName(), QString::fromUtf8("圆弧"));
    QCOMPARE(arc.minNodes, 3);
    QCOMPARE(arc.maxNodes, 3);
    QCOMPARE(arc.curvePrecision, 24);
    QCOMPARE(arc.GetProperty()->GetTableName(), QString::fromUtf8("圆弧"));
    QCOMPARE(sheetNames(arc.GetProperty()),
             QString::fromUtf8("显示,层名,线宽,圆心角,绘制半径,曲线精度,颜色,字高").split(','));
    // Entry i here belongs to name i in the list above, so a row added to the sheet has to be
    // added at the same place in both.
    QCOMPARE(sheetTypes(arc.GetProperty()), QList<int>({-1, 11, 2, 4, 6, 2, 1, 4}));
    QVERIFY(!arc.GetProperty()->isEditable(3));   // central angle is shown only

    // Unlike the arc, the circle has no central angle row, so its remaining rows move up by one
    // from index 3 on.
    GvCadItem3_Circle circle;
    QCOMPARE(circle.GetType(), 3);
    QCOMPARE(circle.GetTypeName(), QString::fromUtf8("圆"));
    QCOMPARE(circle.minNodes, 2);
    QCOMPARE(circle.maxNodes, 2);
    QCOMPARE(circle.curvePrecision, 22);
    QCOMPARE(circle.wmfTextShift, 1);
    QCOMPARE(sheetNames(circle.GetProperty()),
             QString::fromUtf8("显示,层名,线宽,绘制半径,曲线精度,颜色,字高").split(','));
    QCOMPARE(sheetTypes(circle.GetProperty()), QList<int>({-1, 11, 2, 6, 2, 1, 4}));
}

// Nodes are scene points with y down, while the expected centre has y up. The node (1,-3) is
// therefore the top of the first arc, and its centre (1,-2) is listed as 1, 2.
void TstArcItems::arcAngleAndCommand_data()
{
    QTest::addColumn<QList<QPointF>>("nodes");
    QTest::addColumn<double>("sweep");
    QTest::addColumn<QList<double>>("numbers");   // cx, cy up, r, start, end
    QTest::addColumn<QString>("exact");           // whole line, when stated

    // Radius 1 about (1,-2), from the right end at 0 degrees to the left end at 180. The next row
    // gives the nodes in reverse and expects the same line, because start and end follow the angle
    // and not the order of the nodes.
    QTest::newRow("half circle above, left to right")
        << pts({{0, -2}, {1, -3}, {2, -2}}) << 180.0 << QList<double>{1, 2, 1, 0, 180}
        << QString("draw,arc,10,20,30,2,1,2,1,0,180");
    QTest::newRow("half circle above, right to left")
        << pts({{2, -2}, {1, -3}, {0, -2}}) << 180.0 << QList<double>{1, 2, 1, 0, 180}
        << QString("draw,arc,10,20,30,2,1,2,1,0,180");
    // Through (0,0), (1,-2), (2,0): centre (1,-0.75), r 1.25; the chord
    // subtends 2*atan(4/3) below, the arc runs the long way round.
    const double chord = 2 * std::atan(4.0 / 3.0) * 180 / pi;
    // The centre is 0.75 above the chord, so the right end lies at 360 - 36.87 = 323.13 degrees
    // and the left end at 216.87. A full turn is added to the latter, giving 576.87, so that the
    // end stays greater than the start and their difference, 253.74, is the sweep.
    QTest::newRow("long way round")
        << pts({{0, 0}, {1, -2}, {2, 0}}) << 360 - chord
        << QList<double>{1, 0.75, 1.25, 360 - std::atan(0.75) * 180 / pi,
                         180 + std::atan(0.75) * 180 / pi + 360}
        << QString();
    // Quarter of the circle of radius 5 about (0,0), from (5,0) up to (0,-5).
    QTest::newRow("quarter")
        << pts({{5, 0}, {3, -4}, {0, -5}}) << 90.0 << QList<double>{0, 0, 5, 0, 90} << QString();
}

// Checks one arc through four outlets: the sheet's central angle, the command line, getArc and the
// snap points. They have to agree on the same circle although some use y up and others y down.
void TstArcItems::arcAngleAndCommand()
{
    QFETCH(QList<QPointF>, nodes);
    QFETCH(double, sweep);
    QFETCH(QList<double>, numbers);
    QFETCH(QString, exact);

    GvCadItem2_Arc arc;
    arc.SetColor(QColor(10, 20, 30));
    arc.setLinewidth(2);
    arc.SetNodes(&nodes, 1);
    // Setting the nodes is enough to refresh the read-only angle row; no separate make() is called
    // here.
    QVERIFY(near(arc.GetProperty()->GetValue(kSweep).toDouble(), sweep, 1e-9));

    const QList<QString> lines = arc.GetAutoCadCommands();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith("draw,arc,10,20,30,2,"), qPrintable(lines.first()));
    // From here the line is compared as numbers, because the centre and angles of some rows have
    // no short decimal form to compare as text.
    const QList<double> got = commandNumbers(lines.first());
    // Checked before the loop, which would otherwise index past the end of a short line.
    QCOMPARE(got.size(), 5);
    for (int i = 0; i < 5; ++i)
        QVERIFY2(near(got[i], numbers[i], 1e-3), qPrintable(lines.first()));
    // A row without an exact line skips the text comparison; its numbers have already been checked
    // above.
    if (!exact.isEmpty())
        QCOMPARE(lines.first(), exact);

    // getArc reports the centre with y up, so it is compared with the table directly, while the
    // snap points below need the sign of y turned back.
    double cx = 0, cy = 0, r = 0;
    arc.getArc(cx, cy, r);
    QVERIFY(near(cx, numbers[0], 1e-9) && near(cy, numbers[1], 1e-9) && near(r, numbers[2], 1e-9));

    // Snap points: the nodes, the centre, then the circle's horizontal extremes.
    const QPointF c(numbers[0], -numbers[1]);
    // For the first row this is the three nodes, then (1,-2), (2,-2) and (0,-2): centre, right
    // extreme, left extreme. The order matters because the loop compares by position.
    const QList<QPointF> want = nodes + pts({c, c + QPointF(r, 0), c - QPointF(r, 0)});
    const QList<QPointF>* snaps = arc.GetSnapNodes();
    QCOMPARE(snaps->size(), 6);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(nearPt(snaps->at(i), want[i], 1e-9), qPrintable(str(snaps->at(i))));
}

// The count is precision + 1, raised to the next odd number and to at least 3: 24 gives 25, 25
// gives 26 and then 27, and -7 ends at 3. An odd count puts a sample exactly halfway along the
// arc.
void TstArcItems::arcPointCount_data()
{
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("count");
    QTest::newRow("default 24") << 24 << 25;
    QTest::newRow("25 is raised to odd") << 25 << 27;
    QTest::newRow("3") << 3 << 5;
    QTest::newRow("2 at least 3") << 2 << 3;
    QTest::newRow("0 at least 3") << 0 << 3;
    QTest::newRow("negative") << -7 << 3;
}

// Uses a half circle of radius 1 about (1,0), so that each sample can be checked by its distance
// from the centre and the ends and the middle are known points.
void TstArcItems::arcPointCount()
{
    QFETCH(int, precision);
    QFETCH(int, count);
    GvCadItem2_Arc arc;
    const QList<QPointF> nodes = pts({{0, 0}, {1, -1}, {2, 0}});
    arc.SetNodes(&nodes, 1);
    arc.GetProperty()->setPropertyValue(kPrecision, precision);   // rebuilds
    // The field keeps the number as entered, even -7. The limits apply when points are computed,
    // not when the setting is stored.
    QCOMPARE(arc.curvePrecision, precision);

    const QList<QPointF> coor = arc.GetCoor(false);
    QCOMPARE(coor.size(), count);
    // The drawn path and GetCoor use the same sampling, so n points appear as n - 1 straight
    // segments.
    QCOMPARE(segmentCount(arc.path), count - 1);
    for (const QPointF& p : coor)
        QVERIFY2(near(QLineF(p, QPointF(1, 0)).length(), 1.0, 1e-12), qPrintable(str(p)));
    // Angles rise from the right end (0 degrees) to the left end (180),
    // both exact; y up on request.
    QCOMPARE(coor.first(), QPointF(2, 0));
    QCOMPARE(coor.last(), QPointF(0, 0));
    // With y up the middle sample sits at 90 degrees. For 25 points that is index 12, and the node
    // (1,-1) comes back as (1,1).
    const QList<QPointF> up = arc.GetCoor(true);
    QVERIFY(nearPt(up.at(count / 2), QPointF(1, 1), 1e-12));
}

// Drawing_AddNode returns true when the drawing is finished, not when a node is accepted. A
// refused point and an accepted but not final one both give false, so the node count is what tells
// them apart.
void TstArcItems::arcDrawingRefuses()
{
    GvCadItem2_Arc arc;
    QVERIFY(!arc.Drawing_AddNode(0, 0));
    // Points closer than a small tolerance count as the same: a millionth of a unit away is still
    // refused.
    QVERIFY(!arc.Drawing_AddNode(0, 0.000001));   // on the first node
    QCOMPARE(arc.nodes.size(), 1);
    // Accepted as the second node. The next two points lie on the line through (0,0) and (1,0), on
    // either side, and no circle passes through three such points.
    QVERIFY(!arc.Drawing_AddNode(1, 0));
    QVERIFY(!arc.Drawing_AddNode(2, 0));          // straight on
    QVERIFY(!arc.Drawing_AddNode(-3, 0));         // straight back
    QCOMPARE(arc.nodes.size(), 2);
    // Two nodes are below the minimum of 3, so the arc cannot be completed yet.
    QVERIFY(!arc.drawComplete());

    QPointF mouse(1, -1);
    // The rubber band takes the mouse as a temporary third node. It is not stored: the same point
    // can still be added afterwards and makes the count 3, not 4.
    arc.drawing(mouse);
    QVERIFY(!arc.path.isEmpty());
    QVERIFY(arc.Drawing_AddNode(1, -1));
    QCOMPARE(arc.nodes.size(), 3);
    QCOMPARE(*arc.GetSnapNodes(), arc.nodes);
    QVERIFY(arc.drawComplete());
    // The default precision of 24 gives 25 points and so 24 segments.
    QCOMPARE(segmentCount(arc.path), 24);
}

// Walks the drag protocol: draging() shows a preview without touching the nodes, and
// dragComplete() ends the preview and either takes the new point or leaves the nodes as they were.
// An index of -1 means the drag was abandoned.
void TstArcItems::arcDrag()
{
    GvCadItem2_Arc arc;
    const QList<QPointF> nodes = pts({{0, 0}, {1, -1}, {2, 0}});
    arc.SetNodes(&nodes, 1);

    // A collinear preview is skipped and leaves the last one in place.
    arc.draging(1, QPointF(1, 0));
    // No earlier preview exists at this point, so the refused position must not switch the preview
    // on.
    QVERIFY(!arc.previewing);
    arc.draging(1, QPointF(1, -2));
    QVERIFY(arc.previewing);
    // Kept as a copy, so that the path can be compared after the next, refused, mouse position.
    const QPainterPath last = arc.previewPath;
    arc.draging(1, QPointF(1, 0));
    QCOMPARE(arc.previewPath, last);

    // Dropped on release: collinear, onto a node, abandoned.
    arc.dragComplete(1, QPointF(1, 0));
    // The preview ends even though the drop is refused; otherwise a stale outline would stay on
    // screen.
    QVERIFY(!arc.previewing);
    QCOMPARE(arc.nodes, nodes);
    // The point (2,0) is already node 2. With two nodes in one place the circle would not be
    // determined.
    arc.dragComplete(1, QPointF(2, 0));
    QCOMPARE(arc.nodes, nodes);
    arc.dragComplete(-1, QPointF(1, -2));
    QCOMPARE(arc.nodes, nodes);

    // A valid drop. The middle node moves from (1,-1) to (1,-2), which turns the half circle into
    // the 253.74 degree arc of the long way round row.
    arc.dragComplete(1, QPointF(1, -2));
    QCOMPARE(arc.nodes.at(1), QPointF(1, -2));
    QVERIFY(near(arc.GetProperty()->GetValue(kSweep).toDouble(),
                 360 - 2 * std::atan(4.0 / 3.0) * 180 / pi, 1e-9));
}

// Straight nodes have no circle. The path, coordinates and commands become empty, while the angle
// row and the snap points keep the values of the last good arc. Code reading those two cannot take
// them as proof that an arc is drawn.
void TstArcItems::arcCollinearKeepsAngle()
{
    GvCadItem2_Arc arc;
    const QList<QPointF> good = pts({{0, -2}, {1, -3}, {2, -2}});
    arc.SetNodes(&good, 1);
    // Copied, because GetSnapNodes returns a pointer and the list behind it could change with the
    // next SetNodes.
    const QList<QPointF> snaps = *arc.GetSnapNodes();

    const QList<QPointF> straight = pts({{0, 0}, {1, 0}, {2, 0}});
    arc.SetNodes(&straight, 1);
    QVERIFY(arc.path.isEmpty());
    QVERIFY(near(arc.GetProperty()->GetValue(kSweep).toDouble(), 180.0));
    QCOMPARE(*arc.GetSnapNodes(), snaps);
    QVERIFY(arc.GetCoor(false).isEmpty());
    QVERIFY(arc.GetAutoCadCommands().isEmpty());
    // Started at 1 so that the check proves getArc writes the radius. A radius of 0 is how it
    // reports that there is no arc.
    double cx = 1, cy = 1, r = 1;
    arc.getArc(cx, cy, r);
    QCOMPARE(r, 0.0);

    // Nearly straight across the 0/360 degree seam: directions 0.00000006
    // and 359.99999997 degrees are one direction, not a 360 degree turn.
    const QList<QPointF> seam = pts({{0, 0}, {1, -1e-9}, {2, 1e-9}});
    // Both directions are measured from the first node. The second node is 1e-9 above the axis at
    // distance 1, about 0.00000006 degrees; the third is 1e-9 below at distance 2, which is
    // 0.00000003 short of 360. Subtracting them without wrapping would look like nearly a full
    // turn.
    arc.SetNodes(&seam, 1);
    QVERIFY(arc.path.isEmpty());
    QVERIFY(arc.GetAutoCadCommands().isEmpty());
    GvCadItem12_Spline spline;
    spline.SetNodes(&seam, 1);
    // The spline makes the same test but falls back to the straight line through its three nodes
    // instead of drawing nothing.
    QCOMPARE(segmentCount(spline.path), 2);
}

// Covers the optional radius arrow and its label. The member path holds the curve alone, whereas
// the path of the QGraphicsPathItem base is what the scene paints, curve plus arrow, so the two
// are equal just when the arrow is off.
void TstArcItems::radiusSwitch()
{
    // Arc: the arrow runs from the centre (1,0) to the middle node (1,-1).
    GvCadItem2_Arc arc;
    // The text height is set before the nodes and kept small against the radius of 1, so the
    // label's centre can be compared with the middle of the arrow.
    arc.setTextHeight(0.2);
    const QList<QPointF> a = pts({{0, 0}, {1, -1}, {2, 0}});
    arc.SetNodes(&a, 1);
    QVERIFY(arc.radiusPath.isEmpty());
    QCOMPARE(arc.QGraphicsPathItem::path(), arc.path);

    arc.GetProperty()->setPropertyValue(kRadius, true);
    QVERIFY(arc.drawRadius);
    QCOMPARE(segmentCount(arc.radiusPath), 4);   // shaft and three head sides
    QVERIFY(nearPt(element(arc.radiusPath, 0), QPointF(1, 0), 1e-12));
    QVERIFY(nearPt(element(arc.radiusPath, 1), QPointF(1, -1), 1e-12));
    // The four arrow segments are added to the painted path, while arc.path keeps its own count.
    QCOMPARE(segmentCount(arc.QGraphicsPathItem::path()), segmentCount(arc.path) + 4);
    QCOMPARE(visibleLabels(arc), 1);
    QCOMPARE(arc.textItems.first()->toPlainText(), QString("1"));
    // Centred on the radius line.
    const QPointF mid = arc.textItems.first()->sceneBoundingRect().center();
    QVERIFY2(near(mid.y(), -0.5, 0.1) && near(mid.x(), 1.0, 0.3), qPrintable(str(mid)));

    arc.GetProperty()->setPropertyValue(kRadius, false);
    // The label is hidden, not deleted, and the painted path goes back to the bare curve.
    QCOMPARE(visibleLabels(arc), 0);
    QCOMPARE(arc.QGraphicsPathItem::path(), arc.path);

    // Switched on again the label shows again.
    arc.GetProperty()->setPropertyValue(kRadius, true);
    QCOMPARE(visibleLabels(arc), 1);
    // Still one label: switching on again reuses the hidden one instead of adding a second on top
    // of it.
    QCOMPARE(arc.textItems.size(), 1);

    // Circle: from the centre node to the rim node, radius 5.
    GvCadItem3_Circle circle;
    // The first node is the centre and the second lies on the rim, so the radius is the hypotenuse
    // of 3 and 4.
    const QList<QPointF> c = pts({{0, 0}, {3, -4}});
    circle.SetNodes(&c, 1);
    circle.GetProperty()->setPropertyValue(kRadius, true);
    QCOMPARE(circle.textItems.first()->toPlainText(), QString("5"));
    QVERIFY(nearPt(element(circle.radiusPath, 1), QPointF(3, -4), 1e-12));
    circle.GetProperty()->setPropertyValue(kRadius, false);
    circle.GetProperty()->setPropertyValue(kRadius, true);
    QCOMPARE(visibleLabels(circle), 1);
}

// The count is the precision, raised to at least 5, plus one point that closes the ring: 4 becomes
// 5 and gives 6 points, 6 gives 7. There is no rounding to odd as there is for the arc.
void TstArcItems::circlePointCount_data()
{
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("count");
    QTest::newRow("default 22") << 22 << 23;
    QTest::newRow("3 gives 6") << 3 << 6;
    QTest::newRow("4 gives 6") << 4 << 6;
    QTest::newRow("5") << 5 << 6;
    QTest::newRow("6") << 6 << 7;
    QTest::newRow("0 gives 6") << 0 << 6;
}

// The ring is a closed polygon starting and ending at the rim node. A polygon's corners need not
// touch the quadrant points of the true circle, so the item's bounds have to reach further than
// its path, which the last loop checks.
void TstArcItems::circlePointCount()
{
    QFETCH(int, precision);
    QFETCH(int, count);
    GvCadItem3_Circle circle;
    // The rim node is 3 right of and 4 above the centre, so the radius is 5.
    const QList<QPointF> nodes = pts({{1, -2}, {4, -6}});
    circle.SetNodes(&nodes, 1);
    circle.GetProperty()->setPropertyValue(kPrecision, precision);

    const QList<QPointF> ring = circle.GetCoor(false);
    QCOMPARE(ring.size(), count);
    QCOMPARE(segmentCount(circle.path), count - 1);
    for (const QPointF& p : ring)
        QVERIFY2(near(QLineF(p, nodes[0]).length(), 5.0, 1e-12), qPrintable(str(p)));
    QVERIFY(nearPt(ring.first(), nodes[1], 1e-12));
    QVERIFY(nearPt(ring.last(), nodes[1], 1e-12));
    // Evenly spaced: every chord of the ring has the same length.
    const double chord = 2 * 5.0 * std::sin(pi / (count - 1));
    // A ring of n chords has chords of 2 r sin(pi / n). With precision 6 that is 10 sin(30
    // degrees) = 5, the side of a regular hexagon.
    for (int i = 1; i < ring.size(); ++i)
        QVERIFY(near(QLineF(ring[i - 1], ring[i]).length(), chord, 1e-9));
    // Snapping finds the item by its bounds, also at the quadrant points.
    for (const QPointF& p : *circle.GetSnapNodes())
        QVERIFY2(circle.boundingRect().contains(p), qPrintable(str(p)));
}

// The command line holds the centre with y up and the radius, not the sampled ring, so the curve
// precision does not enter into it.
void TstArcItems::circleCommandAndSnaps()
{
    GvCadItem3_Circle circle;
    circle.SetColor(QColor(255, 0, 0));
    circle.setLinewidth(3);
    const QList<QPointF> nodes = pts({{1, -2}, {4, -6}});
    circle.SetNodes(&nodes, 1);
    QCOMPARE(circle.GetAutoCadCommands(), QList<QString>{"draw,circle,255,0,0,3,1,2,5"});

    // Centre node, rim node, then the extremes at distance 5: right, left, bottom and top as seen
    // on screen. The order is part of the check.
    const QList<QPointF> want = pts({{1, -2}, {4, -6}, {6, -2}, {-4, -2}, {1, 3}, {1, -7}});
    QCOMPARE(*circle.GetSnapNodes(), want);

    // y up, first ring point the rim.
    QVERIFY(nearPt(circle.GetCoor(true).first(), QPointF(4, 6), 1e-12));
}

// The circle follows the arc's protocol with two nodes. The one degenerate case is a rim node on
// the centre, which would make the radius zero.
void TstArcItems::circleDrawingAndDrag()
{
    GvCadItem3_Circle circle;
    QVERIFY(!circle.Drawing_AddNode(2, 2));
    QVERIFY(!circle.Drawing_AddNode(2, 2));
    // The repeated point was refused; both calls returned false, so the count has to show it.
    QCOMPARE(circle.nodes.size(), 1);
    QPointF mouse(2, 5);
    circle.drawing(mouse);
    // The mouse stands in for the rim node, and the preview already has the 22 segments of the
    // default precision.
    QCOMPARE(segmentCount(circle.path), 22);
    QVERIFY(circle.Drawing_AddNode(2, 5));
    QVERIFY(circle.drawComplete());

    circle.draging(1, QPointF(2, 2));   // onto the centre: no preview
    QVERIFY(!circle.previewing);
    circle.draging(1, QPointF(2, 4));
    QVERIFY(circle.previewing);
    circle.dragComplete(1, QPointF(2, 2));
    QVERIFY(!circle.previewing);
    // Dropping onto the centre leaves the rim node where it was.
    QCOMPARE(circle.nodes.at(1), QPointF(2, 5));
    circle.dragComplete(-1, QPointF(2, 4));
    QCOMPARE(circle.nodes.at(1), QPointF(2, 5));
    circle.dragComplete(1, QPointF(2, 4));
    QCOMPARE(circle.nodes.at(1), QPointF(2, 4));
    // The centre (2,2) is written with y up as 2,-2, and the rim at (2,4) gives radius 2.
    QVERIFY(circle.GetAutoCadCommands().first().endsWith(",2,-2,2"));
}

// Compares exports by difference, so lines that the writer adds on its own cancel out.
void TstArcItems::circleRadiusInMetafile()
{
    GvCadItem3_Circle circle;
    const QList<QPointF> nodes = pts({{0, 0}, {10, 0}});
    circle.SetNodes(&nodes, 1);
    GvWmf plain;
    circle.exportWmf(&plain);
    const EmfCounts a = countEmf(plain, "circle_plain.emf");

    circle.GetProperty()->setPropertyValue(kRadius, true);
    GvWmf with;
    circle.exportWmf(&with);
    const EmfCounts b = countEmf(with, "circle_radius.emf");
    // A lower bound, since 22 segments come from the ring and the writer may add more.
    QVERIFY(a.lines >= 22);
    QCOMPARE(b.lines, a.lines + 4);   // the arrow's four sides
    QCOMPARE(a.texts, 0);
    QCOMPARE(b.texts, 1);             // the radius value

    // The arc writes no arrow, only its label.
    GvCadItem2_Arc arc;
    const QList<QPointF> an = pts({{0, 0}, {5, -5}, {10, 0}});
    arc.SetNodes(&an, 1);
    GvWmf arcPlain;
    arc.exportWmf(&arcPlain);
    const EmfCounts c = countEmf(arcPlain, "arc_plain.emf");
    arc.GetProperty()->setPropertyValue(kRadius, true);
    GvWmf arcWith;
    arc.exportWmf(&arcWith);
    const EmfCounts d = countEmf(arcWith, "arc_radius.emf");
    // On screen the arc does paint an arrow, so the metafile differs from the view here. The
    // circle above exports its arrow.
    QCOMPARE(d.lines, c.lines);
    QCOMPARE(d.texts, c.texts + 1);
}

GV_TEST_CLASS(TstArcItems)

// ---------------------------------------------------------------------------
// Spline

class TstSplineItem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void identityAndSheet();
    void pointCounts_data();
    void pointCounts();
    void twoNodes();
    void commandLine();
    void drawingProtocol();
    void dragProtocol();
};

// The same preparation as for the arc tests, repeated so that this class can run without them.
void TstSplineItem::initTestCase()
{
    options::create();
    qRegisterMetaType<PropertyData*>();
}

void TstSplineItem::identityAndSheet()
{
    GvCadItem12_Spline s;
    QCOMPARE(s.GetType(), 12);
    QCOMPARE(s.GetTypeName(), QString::fromUtf8("抛物线"));
    QCOMPARE(s.minNodes, 3);
    // With so high a limit, adding nodes does not finish a spline by itself; drawComplete() ends
    // it. The arc and the circle end with their last node.
    QCOMPARE(s.maxNodes, 99999);
    QCOMPARE(s.curvePrecision, 30);
    QCOMPARE(sheetNames(s.GetProperty()),
             QString::fromUtf8("显示,层名,线宽,曲线精度,颜色,字高").split(','));
    QCOMPARE(sheetTypes(s.GetProperty()), QList<int>({-1, 11, 2, 2, 1, 4}));
}

// In each row the count is span * (nodes - 1) + 1 and the segments are one fewer. The curve
// depends on the number of nodes: three give a parabola, four a cubic, and from five on curves are
// blended span by span with at most 10 samples each.
void TstSplineItem::pointCounts_data()
{
    QTest::addColumn<QList<QPointF>>("nodes");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("count");       // points of GetCoor
    QTest::addColumn<int>("span");        // samples between given nodes
    QTest::addColumn<int>("segments");    // of the drawn path

    const QList<QPointF> three = pts({{0, 0}, {1, -1}, {2, 0}});
    const QList<QPointF> four = pts({{0, 0}, {1, -1}, {2, -1}, {3, 0}});
    const QList<QPointF> five = pts({{0, 0}, {1, -1}, {2, 0}, {3, -1}, {4, 0}});
    const QList<QPointF> six = pts({{0, 0}, {1, -2}, {2, -1}, {3, -3}, {4, 0}, {5, 1}});
    // Two spans of 15 samples plus the end point give 31. With four nodes the count has to fit
    // three spans, which is why precision 5 in a later row becomes 7 points, 3 * 2 + 1, and not 6.
    QTest::newRow("parabola, 30") << three << 30 << 31 << 15 << 30;
    QTest::newRow("parabola, 4 raised to 5") << three << 4 << 5 << 2 << 4;
    QTest::newRow("cubic, 30") << four << 30 << 31 << 10 << 30;
    QTest::newRow("cubic, 5 raised to 7") << four << 5 << 7 << 2 << 6;
    QTest::newRow("blended, 30: 10 per span") << five << 30 << 41 << 10 << 40;
    QTest::newRow("blended, 4: 3 per span") << six << 4 << 16 << 3 << 15;
    QTest::newRow("blended, 100 capped at 10") << five << 100 << 41 << 10 << 40;
}

// Node k must appear at index k * span. That holds only if the samples are spread evenly over the
// spans, so this checks the count and the shape together.
void TstSplineItem::pointCounts()
{
    QFETCH(QList<QPointF>, nodes);
    QFETCH(int, precision);
    QFETCH(int, count);
    QFETCH(int, span);
    QFETCH(int, segments);

    GvCadItem12_Spline s;
    s.SetNodes(&nodes, 1);
    s.GetProperty()->setPropertyValue(kPrecision, precision);
    const QList<QPointF> coor = s.GetCoor(false);
    // Comes before the loop, whose last index, span * (nodes - 1), has to be the last point.
    QCOMPARE(coor.size(), count);
    QCOMPARE(segmentCount(s.path), segments);
    // The curve passes through every node.
    for (int k = 0; k < nodes.size(); ++k)
        QVERIFY2(nearPt(coor.at(k * span), nodes.at(k), 1e-9), qPrintable(str(coor.at(k * span))));
}

// Covers the two cases without a real curve. The number of drawn segments and the number of
// coordinates differ here, so neither can be derived from the other.
void TstSplineItem::twoNodes()
{
    // Collinear nodes: drawn straight, sampled all the same.
    GvCadItem12_Spline s;
    const QList<QPointF> line = pts({{0, 0}, {1, 0}, {3, 0}});
    s.SetNodes(&line, 1);
    // Two segments join the three nodes, although GetCoor below still returns the full 31 samples
    // of precision 30.
    QCOMPARE(segmentCount(s.path), 2);
    const QList<QPointF> coor = s.GetCoor(false);
    QCOMPARE(coor.size(), 31);
    for (const QPointF& p : coor)
        QCOMPARE(p.y(), 0.0);

    // Two nodes: a straight line and a polyline line with no points.
    s.SetColor(QColor(1, 2, 3));
    s.setLinewidth(4);
    // SetNodes accepts fewer nodes than minNodes; that minimum does not stop them from being set
    // directly.
    const QList<QPointF> two = pts({{0, 0}, {5, 5}});
    s.SetNodes(&two, 1);
    QCOMPARE(segmentCount(s.path), 1);
    QVERIFY(s.GetCoor(false).isEmpty());
    // The line ends after the width. A reader of these commands must therefore accept a polyline
    // with no coordinates.
    QCOMPARE(s.GetAutoCadCommands(), QList<QString>{"draw,pline2d,1,2,3,4"});
}

// A spline is written as a polyline of its samples, so the length of the line grows with the
// precision.
void TstSplineItem::commandLine()
{
    GvCadItem12_Spline s;
    s.SetColor(QColor(7, 8, 9));
    s.setLinewidth(1);
    const QList<QPointF> nodes = pts({{0, 0}, {1, -1}, {2, 0}});
    s.SetNodes(&nodes, 1);
    const QList<QString> lines = s.GetAutoCadCommands();
    QCOMPARE(lines.size(), 1);
    const QStringList f = lines.first().split(',');
    QCOMPARE(f.mid(0, 6).join(','), QString("draw,pline2d,7,8,9,1"));
    // Six leading fields and then an x and a y for each of the 31 points, 68 in total. Point i
    // starts at field 6 + 2 i.
    QCOMPARE(f.size(), 6 + 2 * 31);
    // Point 15 is node 1, written y up.
    QCOMPARE(f.at(6 + 30).toDouble(), 1.0);
    QCOMPARE(f.at(6 + 31).toDouble(), 1.0);
}

// Drawing_AddNode returns false throughout, for refused and accepted points alike, since the
// spline has no final node. The node counts show which points were taken.
void TstSplineItem::drawingProtocol()
{
    GvCadItem12_Spline s;
    QVERIFY(!s.Drawing_AddNode(0, 0));
    QVERIFY(!s.Drawing_AddNode(0, 0));
    QVERIFY(!s.Drawing_AddNode(1, -1));
    // Two nodes, one short of the minimum of 3.
    QVERIFY(!s.drawComplete());
    QVERIFY(!s.Drawing_AddNode(2, -2));   // straight on from the first two
    // The third point was on the line through (0,0) and (1,-1) and was dropped, so the next call
    // offers the third node again.
    QCOMPARE(s.nodes.size(), 2);
    QVERIFY(!s.Drawing_AddNode(2, 0));
    QVERIFY(!s.Drawing_AddNode(3, -1));   // the test applies to the third node only
    QVERIFY(!s.Drawing_AddNode(4, 0));
    QCOMPARE(s.nodes.size(), 5);
    QPointF mouse(5, -1);
    s.drawing(mouse);
    QCOMPARE(segmentCount(s.path), 50);   // six points, 10 per span
    // Completing the drawing discards the mouse point: five nodes have four spans of 10 samples,
    // so the path falls from 50 segments to 40.
    QVERIFY(s.drawComplete());
    QCOMPARE(segmentCount(s.path), 40);
}

// The same protocol as for the arc, with the third node as the one being dragged. The
// straight-line rule applies to previews and drops alike.
void TstSplineItem::dragProtocol()
{
    GvCadItem12_Spline s;
    const QList<QPointF> nodes = pts({{0, 0}, {1, -1}, {2, 0}});
    s.SetNodes(&nodes, 1);
    s.draging(2, QPointF(2, -2));   // onto the line of the first two
    QVERIFY(!s.previewing);
    // Refused without an error; the caller learns of it just by the unchanged nodes.
    s.dragComplete(2, QPointF(2, -2));
    QCOMPARE(s.nodes, nodes);
    s.draging(2, QPointF(3, 0));
    QVERIFY(s.previewing);
    s.dragComplete(-1, QPointF(3, 0));
    // An abandoned drag clears the preview and keeps the old node, even though the position itself
    // would have been valid.
    QVERIFY(!s.previewing);
    QCOMPARE(s.nodes, nodes);
    s.dragComplete(2, QPointF(3, 0));
    QCOMPARE(s.nodes.at(2), QPointF(3, 0));
    QVERIFY(nearPt(s.GetCoor(false).last(), QPointF(3, 0)));
}

GV_TEST_CLASS(TstSplineItem)

// ---------------------------------------------------------------------------
// Compound

class TstCompoundItem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void identityAndSheet();
    void buildingFlipsY();
    void getCoor_data();
    void getCoor();
    void saveReadMake();
    void alignmentNotSaved();
    void mismatchedRecord_data();
    void mismatchedRecord();
    void dragAnchors();
    void underlineAndHeight();
    void metafile();
    void commandLines();
    void drawingFinishesAtOnce();
};

namespace {

// Two texts and one primitive of each kind.
void fillCompound(GvCadItem33_Compound& c)
{
    // Primitive points are given with y up and each primitive brings its own colour and width. The
    // four calls cover a line, a polyline, an arc through three points and a curve through four.
    c.AddQLine(QLineF(0, 0, 4, 2), QColor(255, 0, 0), 2);
    c.AddPolyline(pts({{0, 0}, {1, 1}, {2, 0}, {3, 1}}), QColor(0, 128, 0), 1);
    c.AddArc(0, 0, 1, 1, 2, 0, QColor(0, 0, 255), 3);
    c.AddSPLine4p(0, 0, 1, 2, 2, 2, 3, 0, QColor(9, 9, 9), 4);
    c.AddTextString(QString("A"), QPointF(0, 0));
    // The comma is part of the text, so a record that split texts at commas would come back with
    // three of them.
    c.AddTextString(QString("B,C"), QPointF(5, -5));
}

} // namespace

// Repeats the preparation, so the compound tests do not rely on the classes above.
void TstCompoundItem::initTestCase()
{
    options::create();
    qRegisterMetaType<PropertyData*>();
}

void TstCompoundItem::identityAndSheet()
{
    GvCadItem33_Compound c;
    QCOMPARE(c.GetType(), 33);
    QCOMPARE(c.GetTypeName(), QString::fromUtf8("组合图形"));
    QCOMPARE(c.minNodes, 1);
    QCOMPARE(c.maxNodes, 1000000);
    // The compound's label colour is a setting of its own, which is why its sheet has a text
    // colour row where the other items have a plain colour row.
    QVERIFY(!c.textFollowsColor);
    QVERIFY(c.underline);
    QCOMPARE(sheetNames(c.GetProperty()),
             QString::fromUtf8("显示,层名,文字颜色,下划线,字高").split(','));
    QCOMPARE(sheetTypes(c.GetProperty()), QList<int>({-1, 11, 1, 6, 4}));
}

// Primitives are turned to y down as they are added, text anchors are not. The Add calls just fill
// lists that run in parallel; make() later builds the paths and labels from them.
void TstCompoundItem::buildingFlipsY()
{
    GvCadItem33_Compound c;
    c.AddArc(0, 0, 1, 1, 2, 0, Qt::red, 1);
    c.AddQLine(QLineF(1, 2, 3, 4), Qt::red, 1);
    c.AddTextString(QString("t"), QPointF(1, 2));
    QCOMPARE(c.linePoints.at(0), pts({{0, 0}, {1, -1}, {2, 0}}));
    QCOMPARE(c.linePoints.at(1), pts({{1, -2}, {3, -4}}));
    // Kind 0 is a line or polyline and kind 1 an arc. Kind 2, used in the getCoor table, is a
    // curve.
    QCOMPARE(c.lineKinds, QList<int>({1, 0}));
    QCOMPARE(c.nodes, pts({{1, 2}}));   // anchors stay scene points
    QVERIFY(c.linePaths.isEmpty());    // nothing built yet

    // The first primitive: 41 points on the upper half of the circle of
    // centre (1,0) through (1,1), ends exact.
    const QList<QPointF> up = c.GetCoor(true);
    // The compound samples an arc at a fixed 41 points; its sheet has no precision row.
    QCOMPARE(up.size(), 41);
    for (const QPointF& p : up) {
        QVERIFY2(near(QLineF(p, QPointF(1, 0)).length(), 1.0, 1e-12), qPrintable(str(p)));
        QVERIFY(p.y() >= -1e-12);
    }
    // Either direction is accepted, but both ends must be the given points themselves. Index 20 of
    // 41 is the middle in both directions.
    QVERIFY((up.first() == QPointF(0, 0) && up.last() == QPointF(2, 0))
            || (up.first() == QPointF(2, 0) && up.last() == QPointF(0, 0)));
    QVERIFY(nearPt(up.at(20), QPointF(1, 1), 1e-12));
}

// A polyline returns its own points, whereas arcs and curves are sampled. A primitive whose point
// count does not suit its kind, or whose kind is unknown, gives an empty list and no error.
void TstCompoundItem::getCoor_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("middle");   // index of points[1] in the result, -1 none

    QTest::newRow("polyline") << pts({{0, 0}, {1, -1}, {2, 0}}) << 0 << 3 << 1;
    QTest::newRow("arc") << pts({{0, 0}, {1, -1}, {2, 0}}) << 1 << 41 << 20;
    QTest::newRow("parabola") << pts({{0, 0}, {1, -1}, {2, 0}}) << 2 << 41 << 20;
    // 40 points: s = 6i/39 - 3 never hits -1 exactly, so no check.
    QTest::newRow("cubic") << pts({{0, 0}, {1, -1}, {2, -1}, {3, 0}}) << 2 << 40 << -1;
    QTest::newRow("curve of five points") << pts({{0, 0}, {1, -1}, {2, 0}, {3, 1}, {4, 0}}) << 2
                                          << 0 << -1;
    QTest::newRow("arc of two points") << pts({{0, 0}, {1, -1}}) << 1 << 0 << -1;
    QTest::newRow("unknown kind") << pts({{0, 0}, {1, -1}}) << 7 << 0 << -1;
}

// GetCoor describes the first primitive alone. That is why the one under test goes in first and a
// plain line follows it.
void TstCompoundItem::getCoor()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(int, kind);
    QFETCH(int, count);
    QFETCH(int, middle);

    GvCadItem33_Compound c;
    QVERIFY(c.GetCoor(false).isEmpty());
    // Written straight into the lists, bypassing the Add calls and their change of sign, so that
    // impossible kinds and point counts can be set up. All four lists need an entry, because entry
    // i of each belongs to the same primitive.
    c.linePoints << points;
    c.lineColors << Qt::black;
    c.lineWidths << 1;
    c.lineKinds << kind;
    c.AddQLine(QLineF(0, 0, 9, 9), Qt::red, 1);   // later primitives do not count
    const QList<QPointF> coor = c.GetCoor(false);
    QCOMPARE(coor.size(), count);
    if (count > 0) {
        // An arc may be sampled from either end, so the two ends are compared in both orders.
        QVERIFY(nearPt(coor.first(), points.first()) || nearPt(coor.first(), points.last()));
        QVERIFY(nearPt(coor.last(), points.last()) || nearPt(coor.last(), points.first()));
    }
    if (middle >= 0)
        QVERIFY2(nearPt(coor.at(middle), points.at(1), 1e-12), qPrintable(str(coor.at(middle))));
    c.make();
    // There is one path per primitive even when nothing can be drawn for it, which keeps linePaths
    // in step with the other lists.
    QCOMPARE(c.linePaths.size(), 2);
    // The five-point curve draws although it has no coordinates.
    if (kind == 2)
        QVERIFY(!c.linePaths.first().isEmpty());
}

// Saves a full compound, reads it into a fresh item and compares the data and what is built from
// it. The second half reuses the same item for records with fewer and more texts.
void TstCompoundItem::saveReadMake()
{
    GvCadItem33_Compound c;
    fillCompound(c);
    c.setVPosition(2.5);
    c.setTextColor(QColor(1, 2, 3));
    c.make();
    QCOMPARE(c.linePaths.size(), 4);
    QCOMPARE(visibleLabels(c), 2);
    const QByteArray bytes = c.toByteArray();

    // The registry hands out a plain pointer that the caller must delete, so it goes straight into
    // a unique_ptr.
    std::unique_ptr<GvCadItem> made(GvCadItemRegistry::create(33));
    auto* copy = dynamic_cast<GvCadItem33_Compound*>(made.get());
    QVERIFY(copy);
    QVERIFY(copy->fromByteArray(bytes));
    // Reading fills the lists; the paths and labels compared below are built by this call.
    copy->make();

    QCOMPARE(copy->vPosition, 2.5);
    QCOMPARE(copy->linePoints, c.linePoints);
    QCOMPARE(copy->lineColors, c.lineColors);
    QCOMPARE(copy->lineWidths, c.lineWidths);
    QCOMPARE(copy->lineKinds, c.lineKinds);
    QCOMPARE(copy->texts, c.texts);
    QCOMPARE(copy->nodes, c.nodes);
    QCOMPARE(copy->linePaths, c.linePaths);
    QCOMPARE(copy->path, c.path);
    QCOMPARE(copy->QGraphicsPathItem::path(), c.QGraphicsPathItem::path());
    QCOMPARE(visibleLabels(*copy), 2);
    for (int j = 0; j < 2; ++j) {
        QCOMPARE(copy->textItems.at(j)->toPlainText(), c.textItems.at(j)->toPlainText());
        QCOMPARE(copy->textItems.at(j)->sceneBoundingRect(), c.textItems.at(j)->sceneBoundingRect());
        QCOMPARE(copy->textItems.at(j)->defaultTextColor(), QColor(1, 2, 3));
    }
    // Writing the copy again gives identical bytes, so a field that was lost or altered on reading
    // would show here.
    QCOMPARE(copy->toByteArray(), bytes);

    // Undo swaps records in place: a record with fewer texts hides labels,
    // and the fuller record read back shows every text again.
    GvCadItem33_Compound one;
    one.AddTextString("x", QPointF(0, 0));
    QVERIFY(copy->fromByteArray(one.toByteArray()));
    copy->make();
    // The second label from the fuller record is still there but hidden.
    QCOMPARE(visibleLabels(*copy), 1);
    // More texts than labels while one label is hidden: each gets its own.
    copy->AddTextString("y", QPointF(1, 0));
    copy->AddTextString("z", QPointF(2, 0));
    copy->make();
    // Two labels existed, one of them hidden, and three texts need one each. The hidden label is
    // shown again and one more is created, giving 3 and not 4.
    QCOMPARE(copy->textItems.size(), 3);
    QCOMPARE(visibleLabels(*copy), 3);
    QCOMPARE(copy->textItems.at(2)->toPlainText(), QString("z"));
    QVERIFY(copy->fromByteArray(bytes));
    copy->make();
    // Back to two texts: the third label is hidden once more.
    QCOMPARE(visibleLabels(*copy), 2);
}

// Horizontal alignment is a setting of the live item and is not in the record. Code that wants it
// after loading has to set it again.
void TstCompoundItem::alignmentNotSaved()
{
    GvCadItem33_Compound c;
    fillCompound(c);
    c.make();
    const QRectF begins = c.textItems.at(1)->sceneBoundingRect();
    // Takes effect at once; the rectangle read on the next line has already moved without a
    // make().
    c.setHAlign(2);
    const QRectF ends = c.textItems.at(1)->sceneBoundingRect();
    QVERIFY(ends.right() < begins.right());   // now ends at its anchor

    GvCadItem33_Compound copy;
    QVERIFY(copy.fromByteArray(c.toByteArray()));
    copy.make();
    QCOMPARE(copy.hAlign, 0);
    QCOMPARE(copy.textItems.at(1)->sceneBoundingRect(), begins);
}

// What can be shown is the shorter of the two lists: 3 texts and 1 anchor place 1 label. Likewise
// the number of primitives is limited by the shortest of their lists, so 1 colour for 2 primitives
// leaves 1.
void TstCompoundItem::mismatchedRecord_data()
{
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("anchors");
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("placed");
    QTest::addColumn<int>("primitives");
    QTest::newRow("more texts than anchors") << 3 << 1 << 2 << 1 << 2;
    QTest::newRow("more anchors than texts") << 1 << 3 << 2 << 1 << 2;
    QTest::newRow("texts without anchors") << 2 << 0 << 2 << 0 << 2;
    QTest::newRow("fewer colours than primitives") << 1 << 1 << 1 << 1 << 1;
    QTest::newRow("no colours") << 1 << 1 << 0 << 1 << 0;
}

void TstCompoundItem::mismatchedRecord()
{
    QFETCH(int, texts);
    QFETCH(int, anchors);
    QFETCH(int, colours);
    QFETCH(int, placed);
    QFETCH(int, primitives);

    // A record whose lists disagree, as a damaged or foreign file may hold.
    GvCadItem33_Compound c;
    c.AddQLine(QLineF(0, 0, 1, 1), Qt::red, 1);
    c.AddArc(0, 0, 1, 1, 2, 0, Qt::blue, 1);
    // Shortens the colours alone. Points, widths and kinds still have two entries, so the lists
    // disagree in the saved record.
    c.lineColors = c.lineColors.mid(0, colours);
    for (int j = 0; j < texts; ++j)
        c.texts << QString("t%1").arg(j);
    for (int j = 0; j < anchors; ++j)
        c.nodes << QPointF(j, j);

    GvCadItem33_Compound copy;
    QVERIFY(copy.fromByteArray(c.toByteArray()));
    copy.make();
    // The lists are kept as read, mismatch included. The limit is applied when building and
    // counting, so code that loops over one list must not index another by it.
    QCOMPARE(copy.texts.size(), texts);
    QCOMPARE(copy.nodes.size(), anchors);
    QCOMPARE(visibleLabels(copy), placed);
    QCOMPARE(copy.linePaths.size(), primitives);
    QCOMPARE(copy.primitiveCount(), primitives);

    // Everything that walks the lists copes.
    GvWmf wmf;
    copy.exportWmf(&wmf);
    // Not an exact count, because the outline can add a line of its own beside those of the
    // primitives.
    QVERIFY(copy.GetAutoCadCommands().size() >= primitives);
    copy.GetCoor(true);
    // The index equals the number of anchors, one past the last, so both calls must ignore it.
    copy.draging(anchors, QPointF(9, 9));
    copy.dragComplete(anchors, QPointF(9, 9));
    QCOMPARE(copy.nodes.size(), anchors);
}

// In a compound just the text anchors can be dragged; the primitives have no nodes of their own in
// this list.
void TstCompoundItem::dragAnchors()
{
    GvCadItem33_Compound c;
    fillCompound(c);
    c.make();
    const QList<QPointF> anchors = c.nodes;
    const QRectF at0 = c.textItems.at(0)->sceneBoundingRect();

    // Abandoned and out-of-range drags change no anchor.
    c.dragComplete(-1, QPointF(7, 7));
    QCOMPARE(c.nodes, anchors);
    // There are two anchors, so index 2 is the first one out of range.
    c.dragComplete(2, QPointF(7, 7));
    QCOMPARE(c.nodes, anchors);
    c.draging(-1, QPointF(7, 7));
    QVERIFY(!c.previewing);

    // Preview: the label follows, the anchor waits; abandoning puts it back.
    c.draging(0, QPointF(10, 0));
    QVERIFY(c.previewing);
    QVERIFY(nearPt(element(c.previewPath, 0), QPointF(0, 0)));
    QVERIFY(nearPt(element(c.previewPath, 1), QPointF(10, 0)));
    // The label itself moves during the preview, by the distance from the anchor to the mouse,
    // while the stored anchor stays behind. Abandoning must therefore restore the label as well as
    // clear the preview.
    QCOMPARE(c.textItems.at(0)->sceneBoundingRect(), at0.translated(10, 0));
    QCOMPARE(c.nodes, anchors);
    c.dragComplete(-1, QPointF(10, 0));
    QVERIFY(!c.previewing);
    QCOMPARE(c.textItems.at(0)->sceneBoundingRect(), at0);

    // A valid drop moves this one anchor and its label; the other anchor is left alone.
    c.dragComplete(0, QPointF(10, 0));
    QCOMPARE(c.nodes.at(0), QPointF(10, 0));
    QCOMPARE(c.nodes.at(1), anchors.at(1));
    QCOMPARE(c.textItems.at(0)->sceneBoundingRect(), at0.translated(10, 0));
}

// The member path joins the base lines of the texts, when underlining is on, with the primitives.
// The base lines come first, so element 0 is the start of the line under the first text.
void TstCompoundItem::underlineAndHeight()
{
    GvCadItem33_Compound c;
    c.AddQLine(QLineF(0, 0, 4, 0), Qt::red, 1);
    c.AddTextString(QString("A"), QPointF(0, 0));
    c.AddTextString(QString("B"), QPointF(0, -5));
    c.setTextHeight(1.0);
    c.make();
    QCOMPARE(segmentCount(c.path), 3);   // two base lines and the line
    // The base line lies 0.88 of the way down each label.
    const QRectF box = c.textItems.at(0)->sceneBoundingRect();
    QVERIFY(near(element(c.path, 0).y(), box.top() + 0.88 * box.height(), 1e-9));

    c.GetProperty()->setPropertyValue(kHeight, 2.0);
    QCOMPARE(c.textHeight, 2.0);
    // Doubling the text height doubles the label's box, and the change through the sheet needs no
    // make().
    QVERIFY(near(c.textItems.at(0)->sceneBoundingRect().height(), 2 * box.height(), 1e-6));

    c.GetProperty()->setPropertyValue(kUnderline, false);
    QVERIFY(!c.underline);
    // The two base lines are gone and the single segment of the primitive remains.
    QCOMPARE(segmentCount(c.path), 1);
}

// The underline setting also decides whether the outline is exported, even in a compound without
// texts.
void TstCompoundItem::metafile()
{
    // The writer adds its own frame lines, so compare differences: one
    // primitive of one segment, then a second of three segments.
    GvCadItem33_Compound one;
    one.AddQLine(QLineF(0, 0, 4, 3), Qt::red, 2);
    // Turned off here so that the baseline holds the primitive once. The change also rebuilds the
    // item, so no make() is needed.
    one.GetProperty()->setPropertyValue(kUnderline, false);
    GvWmf w1;
    one.exportWmf(&w1);
    const EmfCounts a = countEmf(w1, "compound_one.emf");

    GvCadItem33_Compound two;
    two.AddQLine(QLineF(0, 0, 4, 3), Qt::red, 2);
    two.AddPolyline(pts({{0, 0}, {1, 1}, {2, 0}, {3, 1}}), Qt::blue, 1);
    two.make();
    GvWmf w2;
    two.exportWmf(&w2);
    const EmfCounts on = countEmf(w2, "compound_underline.emf");
    two.GetProperty()->setPropertyValue(kUnderline, false);
    GvWmf w3;
    two.exportWmf(&w3);
    const EmfCounts off = countEmf(w3, "compound_plain.emf");

    // If the frame has f lines, the first export has f + 1 and this one f + 1 + 3. With
    // underlining on, the outline repeats all four segments and gives f + 8.
    QCOMPARE(off.lines, a.lines + 3);   // each primitive once
    QCOMPARE(on.lines, off.lines + 4);  // and again inside the outline
}

// The first line is the outline in the item's colour and width. The second is the primitive in its
// own colour with 0 in the width field, not the 3 it was added with. Coordinates come out with y
// up, as they were put in.
void TstCompoundItem::commandLines()
{
    GvCadItem33_Compound c;
    c.SetColor(QColor(0, 0, 255));
    c.setLinewidth(1);
    c.AddQLine(QLineF(0, 0, 1, 1), QColor(255, 0, 0), 3);
    c.make();
    const QList<QString> want{"draw,pline2d,0,0,255,1,0,0,1,1", "draw,pline2d,255,0,0,0,0,0,1,1"};
    QCOMPARE(c.GetAutoCadCommands(), want);

    QStringList dump;
    c.dump(dump);
    QVERIFY(dump.isEmpty());
}

// A compound is assembled by the Add calls and not with the mouse, so the first click ends the
// drawing at once and stores no node.
void TstCompoundItem::drawingFinishesAtOnce()
{
    GvCadItem33_Compound c;
    QVERIFY(c.Drawing_AddNode(3, 4));
    QVERIFY(c.nodes.isEmpty());
    QVERIFY(c.drawComplete());
}

GV_TEST_CLASS(TstCompoundItem)

// ---------------------------------------------------------------------------
// Records and the item tree

class TstCurveRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void truncated_data();
    void truncated();
    void itemTree();
    void hugePrecision_data();
    void hugePrecision();
};

namespace {

// One item of a type with settings away from the defaults.
GvCadItem* sample(int type)
{
    // The caller owns the item. An unregistered type gives a null pointer, which roundTrip checks
    // for before going on.
    GvCadItem* item = GvCadItemRegistry::create(type);
    if (!item)
        return nullptr;
    item->SetColor(QColor(11, 22, 33));
    item->setLinewidth(3);
    item->setXData(2, QString("x"));
    // The sheet is filled without signals, so nothing is rebuilt while the nodes are still
    // missing. The make() at the end takes the settings over and builds the item once.
    PropertyData* p = item->GetProperty();
    if (type == 2) {
        p->setPropertyValue_noSignal(kPrecision, 31);
        p->setPropertyValue_noSignal(kRadius, true);
        item->nodes = pts({{0, 0}, {1, -1}, {2, 0}});
    } else if (type == 3) {
        p->setPropertyValue_noSignal(kPrecision, 9);
        p->setPropertyValue_noSignal(kRadius, true);
        item->nodes = pts({{0, 0}, {3, 4}});
    } else if (type == 12) {
        p->setPropertyValue_noSignal(kPrecision, 12);
        // Five nodes, so the blended form of the spline is the one saved and read back.
        item->nodes = pts({{0, 0}, {1, -1}, {2, 0}, {3, -2}, {4, 1}});
    } else if (type == 33) {
        auto* c = static_cast<GvCadItem33_Compound*>(item);
        fillCompound(*c);
        c->setVPosition(-1.5);
        p->setPropertyValue_noSignal(kUnderline, false);
    }
    item->make();
    return item;
}

} // namespace

void TstCurveRecords::initTestCase()
{
    options::create();
    qRegisterMetaType<PropertyData*>();
}

void TstCurveRecords::roundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("arc") << 2;
    QTest::newRow("circle") << 3;
    QTest::newRow("spline") << 12;
    QTest::newRow("compound") << 33;
}

// The copy starts with default settings, and sample() uses values away from them, so a field
// missing from the record cannot pass by chance.
void TstCurveRecords::roundTrip()
{
    QFETCH(int, type);
    std::unique_ptr<GvCadItem> item(sample(type));
    QVERIFY(item);
    QCOMPARE(item->GetType(), type);
    const QByteArray bytes = item->toByteArray();

    std::unique_ptr<GvCadItem> copy(GvCadItemRegistry::create(type));
    QVERIFY(copy->fromByteArray(bytes));
    copy->make();
    QCOMPARE(copy->nodes, item->nodes);
    QCOMPARE(copy->getColor(), QColor(11, 22, 33));
    QCOMPARE(copy->lineWidth, 3);
    QCOMPARE(copy->getXData(2), QVariant(QString("x")));
    QCOMPARE(copy->path, item->path);
    QCOMPARE(copy->GetCoor(true), item->GetCoor(true));
    QCOMPARE(copy->GetAutoCadCommands(), item->GetAutoCadCommands());
    // The copy has gone through make() by now, so this also shows that building does not change
    // what is saved.
    QCOMPARE(copy->toByteArray(), bytes);

    // Settings that travel in the sheet come back through make().
    if (auto* a = dynamic_cast<GvCadItem2_Arc*>(copy.get()))
        QVERIFY(a->curvePrecision == 31 && a->drawRadius && visibleLabels(*a) == 1);
    if (auto* c = dynamic_cast<GvCadItem3_Circle*>(copy.get()))
        QVERIFY(c->curvePrecision == 9 && c->drawRadius && !c->radiusPath.isEmpty());
    if (auto* s = dynamic_cast<GvCadItem12_Spline*>(copy.get()))
        QCOMPARE(s->curvePrecision, 12);
    if (auto* c = dynamic_cast<GvCadItem33_Compound*>(copy.get()))
        QVERIFY(!c->underline && c->vPosition == -1.5);
}

// The limit of 3600 segments divides by both 2 and 3, so it suits the splines of three and four
// nodes, which need a whole number of samples per span: 2 * 1800 + 1 and 3 * 1200 + 1 are both
// 3601.
void TstCurveRecords::hugePrecision_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPointF>>("nodes");
    QTest::addColumn<int>("points");
    // At most 3601 points a curve, whatever the record says.
    const QList<QPointF> rim = pts({{0, 0}, {3, 4}}), three = pts({{0, 0}, {1, -1}, {2, 0}});
    QTest::newRow("arc") << 2 << three << 3601;
    QTest::newRow("circle") << 3 << rim << 3601;
    QTest::newRow("circle zone") << 9 << rim << 3601;
    QTest::newRow("spline, 3 nodes") << 12 << three << 3601;
    QTest::newRow("spline, 4 nodes") << 12 << pts({{0, 0}, {1, -1}, {2, 0}, {3, 2}}) << 3601;
}

// Guards against a precision from a record that would exhaust memory. The limit has to apply on
// the way from the record to the points, since the record itself carries the number unchanged.
void TstCurveRecords::hugePrecision()
{
    QFETCH(int, type);
    QFETCH(QList<QPointF>, nodes);
    QFETCH(int, points);
    std::unique_ptr<GvCadItem> item(GvCadItemRegistry::create(type));
    QVERIFY(item);
    item->nodes = nodes;
    // A damaged record asks for two billion points; a hand on the keyboard
    // for the sheet editor's 900000.
    for (int asked : {2000000000, 900000}) {
        // Set without a signal, so the source item is not rebuilt with the huge value; just the
        // copy read from its record is.
        item->GetProperty()->setPropertyValue_noSignal(kPrecision, asked);
        std::unique_ptr<GvCadItem> copy(GvCadItemRegistry::create(type));
        QVERIFY(copy);
        QVERIFY(copy->fromByteArray(item->toByteArray()));
        copy->make();
        QCOMPARE(copy->GetCoor(false).size(), points);
    }
    // Sane settings draw as before.
    item->GetProperty()->setPropertyValue_noSignal(kPrecision, 30);
    item->make();
    // All five rows give 31 at precision 30: 30 segments and an end point, which is already odd
    // for the arc and fits two and three equal spans.
    QCOMPARE(item->GetCoor(false).size(), 31);
}

// The cuts differ in depth: one byte damages the last field, while 200 bytes can reach well back
// into the earlier data.
void TstCurveRecords::truncated_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cut");   // bytes taken off the end
    for (int type : {2, 3, 12, 33}) {
        for (int cut : {1, 9, 200}) {
            QTest::newRow(qPrintable(QString("type %1 less %2").arg(type).arg(cut)))
                << type << cut;
        }
    }
    // Inside the compound's tail: its texts and its first point list.
    QTest::newRow("compound, last text") << 33 << 3;
    QTest::newRow("compound, into the points") << 33 << 150;
}

// A record that ends early must be refused by the return value, yet leave an item that can still
// be built and destroyed.
void TstCurveRecords::truncated()
{
    QFETCH(int, type);
    QFETCH(int, cut);
    std::unique_ptr<GvCadItem> item(sample(type));
    QByteArray bytes = item->toByteArray();
    // Makes sure something is left after the cut. chop() with more bytes than there are would
    // leave an empty array, which is a different case.
    QVERIFY(bytes.size() > cut);
    bytes.chop(cut);

    std::unique_ptr<GvCadItem> copy(GvCadItemRegistry::create(type));
    QVERIFY(!copy->fromByteArray(bytes));
    copy->make();   // whatever was kept still builds
    if (auto* c = dynamic_cast<GvCadItem33_Compound*>(copy.get())) {
        // The tail is taken whole or not at all.
        QVERIFY(c->linePoints.isEmpty() && c->texts.isEmpty());
    }
}

void TstCurveRecords::itemTree()
{
    // Each class is known to the registry ...
    for (int type : {2, 3, 12, 33}) {
        QVERIFY(GvCadItemRegistry::isRegistered(type));
        std::unique_ptr<GvCadItem> item(GvCadItemRegistry::create(type));
        QCOMPARE(item->GetType(), type);
    }
    // The cast checks the real class, which GetType() alone would not prove. The temporary
    // unique_ptr lives until the end of the statement, so the pointer is still valid while it is
    // cast.
    QVERIFY(dynamic_cast<GvCadItem2_Arc*>(std::unique_ptr<GvCadItem>(GvCadItemRegistry::create(2)).get()));
    QVERIFY(dynamic_cast<GvCadItem33_Compound*>(std::unique_ptr<GvCadItem>(GvCadItemRegistry::create(33)).get()));

    // ... so a scene with one of each, the circle holding a spline as its
    // child, is read back whole.
    QGraphicsScene scene;
    QList<QByteArray> records;
    GvCadItem* circle = nullptr;
    for (int type : {2, 3, 33}) {
        GvCadItem* item = sample(type);
        // Taken before the item enters the scene and, for the circle, before it gets its child.
        // The comparison after reading thus also shows that an item's record does not include its
        // children.
        records << item->toByteArray();
        // The scene owns the item from here on, so these raw pointers are not deleted by the test.
        scene.addItem(item);
        if (type == 3)
            circle = item;
    }
    GvCadItem* spline = sample(12);
    const QByteArray splineRecord = spline->toByteArray();
    // The spline is attached to the circle and not added to the scene itself, so it must come back
    // as a child and not as a fourth top item.
    circle->setChild(spline);

    const QByteArray bytes = sceneBytes(&scene);
    QGraphicsScene back;
    GvByteStream in(bytes);
    QString error;
    QVERIFY2(GvCadItemTree::scene_streamRead(&back, &in, &error), qPrintable(error));

    const QList<GvCadItem*> tops = GvCadItemTree::scene_topItems(&back);
    QCOMPARE(tops.size(), 3);
    QList<int> types;
    for (GvCadItem* item : tops) {
        types << item->GetType();
        // Finds the saved record by type, since the order of the top items is not taken for
        // granted. The list has to match the one used to fill the scene.
        const int k = QList<int>({2, 3, 33}).indexOf(item->GetType());
        QCOMPARE(item->toByteArray(), records.at(k));
        if (item->GetType() == 3) {
            const QList<GvCadItem*> kids = GvCadItemTree::item_childItems(item);
            QCOMPARE(kids.size(), 1);
            QCOMPARE(kids.first()->GetType(), 12);
            QCOMPARE(kids.first()->toByteArray(), splineRecord);
            QVERIFY(!kids.first()->path.isEmpty());   // rebuilt after reading
        }
    }
    // Sorted for the same reason, so the check is about which types came back and not about their
    // order.
    std::sort(types.begin(), types.end());
    QCOMPARE(types, QList<int>({2, 3, 33}));
}

GV_TEST_CLASS(TstCurveRecords)

#include "tst_arcs.moc"
