// Polyline, quadrilateral and material zone items: sheets, geometry,
// drawing and dragging, command lines, stacking, material colours, records
// and the item tree.
#include "gvcaditem10_polygon.h"
#include "gvcaditem11_rectzone.h"
#include "gvcaditem49_rwall.h"
#include "gvcaditem4_pline.h"
#include "gvcaditem8_rect.h"
#include "gvcaditem9_circlezone.h"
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

#include <cmath>
#include <memory>

using namespace itemtest;

namespace {

// The sheet entries are found by the text they show, so these keys must match the names listed in
// identityAndSheets_data character for character.
const QString kMat = QString::fromUtf8("材料名");
const QString kPrecision = QString::fromUtf8("曲线精度");
const QString kRadius = QString::fromUtf8("绘制半径");

// Builds a finished item without the drawing calls: SetNodes stores the nodes and rebuilds edges
// and path at once. drawComplete never runs here, so a quadrilateral must be given its four
// corners, not two. A type the registry cannot create comes back as a null pointer.
std::unique_ptr<GvCadItem> make(int type, const QList<QPointF>& nodes)
{
    std::unique_ptr<GvCadItem> item(GvCadItemRegistry::create(type));
    if (item)
        item->SetNodes(&nodes, 1);
    return item;
}

// The corner order is the one drawComplete gives a quadrilateral: smallest x and y first, then
// along y. Tests rely on it by index. In square(0, 0, 4) node 2 is (4, 4), and the side from node
// 3 to node 0 closes the outline.
QList<QPointF> square(double x0, double y0, double side)
{
    return {QPointF(x0, y0), QPointF(x0, y0 + side), QPointF(x0 + side, y0 + side),
            QPointF(x0 + side, y0)};
}

// Area of the regular m-gon inscribed in a circle of radius r.
double regularPolygonArea(int m, double r)
{
    // The centre splits the polygon into m triangles, each with two sides r and the angle 2 pi / m
    // between them. For m = 4 and r = 1 this gives 0.5 * 4 * 1 * sin 90 degrees = 2, the square
    // inside the unit circle.
    return 0.5 * m * r * r * std::sin(2.0 * M_PI / m);
}

// Nodes of the right kind for a class: centre and rim for the circle zone,
// two corners for the quadrilaterals before completion, else an outline.
QList<QPointF> sampleNodes(int type)
{
    switch (type) {
    case 9:
        // The offset from centre to rim is (3, 4), which makes the radius exactly 5.
        return {QPointF(1, -2), QPointF(4, 2)};
    case 8:
    case 11:
        return square(0, 0, 3);
    default:
        // The shoelace sum of this outline is 0 - 20 - 26 + 0 = -46, so its area is 23.
        // treeWithOneOfEach expects the polygon zone at z = -23, so changing a node here changes
        // that number too.
        return {QPointF(0, 0), QPointF(5, 0), QPointF(5, -4), QPointF(1, -6)};
    }
}

// Keep this list ascending and free of duplicates: treeWithOneOfEach sorts the types it reads back
// and compares them with it directly.
const QList<int> kMyTypes{4, 8, 9, 10, 11, 49};

} // namespace

// ---------------------------------------------------------------------------
// Polyline and quadrilateral

class TstPLineItems : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls initTestCase before the other slots and feeds a test from the slot of the same
    // name with _data added, so such a pair must be renamed together.
    void initTestCase();
    void identityAndSheets_data();
    void identityAndSheets();
    void plineDrawing();
    void plineNodeLimit();
    void plineGeometry_data();
    void plineGeometry();
    void setNodes1_data();
    void setNodes1();
    void rectDrawing_data();
    void rectDrawing();
    void rectCompleteTwice();
    void dragProtocol_data();
    void dragProtocol();
    void commandLines();
};

void TstPLineItems::initTestCase()
{
    // Item constructors take defaults such as line width and transparency from the options, so
    // these are created before the first item. The three test classes each do this for themselves
    // and do not depend on one another's order.
    options::create();
}

void TstPLineItems::identityAndSheets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minNodes");
    QTest::addColumn<int>("maxNodes");
    QTest::addColumn<QString>("layerTag");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QList<int>>("entryTypes");

    // Names and types pair up by position, so an entry added to one list needs its partner in the
    // other. The type -1 falls on 显示, which is a group rather than a value, and on 计算.
    const QString outline = QString::fromUtf8("显示,层名,线宽,颜色");
    const QString zone = QString::fromUtf8("显示,层名,线宽,透明,计算,单元尺寸系数,加载步,材料名");
    const QList<int> zoneTypes{-1, 11, 2, 2, -1, 4, 2, 9};
    QTest::newRow("polyline") << 4 << QString::fromUtf8("多段线") << 2 << 9999 << "0" << outline
                              << QList<int>{-1, 11, 2, 1};
    // The limits count clicked points, not stored nodes: a quadrilateral ends input at two
    // corners, and drawComplete then turns them into four nodes.
    QTest::newRow("quadrilateral") << 8 << QString::fromUtf8("四边形") << 2 << 2 << "0" << outline
                                   << QList<int>{-1, 11, 2, 1};
    // The circle's sheet has no 透明 entry, unlike the outlined zones. Its transparency still
    // follows the options, as wallDefaults checks.
    QTest::newRow("circle zone")
        << 9 << QString::fromUtf8("圆") << 2 << 2 << QString::fromUtf8("分区")
        << QString::fromUtf8("显示,层名,线宽,绘制半径,曲线精度,字高,计算,单元尺寸系数,加载步,材料名")
        << QList<int>{-1, 11, 2, 6, 2, 4, -1, 4, 2, 9};
    QTest::newRow("polygon zone") << 10 << QString::fromUtf8("多边形") << 3 << 20000 << "0" << zone
                                  << zoneTypes;
    QTest::newRow("quadrilateral zone") << 11 << QString::fromUtf8("四边形分区") << 2 << 2
                                        << QString::fromUtf8("分区") << zone << zoneTypes;
    // The wall's sheet has no 单元尺寸系数 and no 加载步 entry, which is why zoneSetters leaves type 49
    // out.
    QTest::newRow("retaining wall")
        << 49 << QString::fromUtf8("挡土墙") << 3 << 20000 << "0"
        << QString::fromUtf8("显示,层名,线宽,透明,计算,材料名,墙后摩擦角(度),建基面摩擦角(度)")
        << QList<int>{-1, 11, 2, 2, -1, 9, 4, 4};
}

void TstPLineItems::identityAndSheets()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, minNodes);
    QFETCH(int, maxNodes);
    QFETCH(QString, layerTag);
    QFETCH(QString, entries);
    QFETCH(QList<int>, entryTypes);

    std::unique_ptr<GvCadItem> item(GvCadItemRegistry::create(type));
    QVERIFY(item);
    QCOMPARE(item->GetType(), type);
    // 65538 is QGraphicsItem::UserType (65536) plus 2. The value is the same in each row, so
    // type() cannot tell these classes apart; GetType() does.
    QCOMPARE(item->type(), 65538);
    QCOMPARE(item->GetTypeName(), name);
    QCOMPARE(item->minNodes, minNodes);
    QCOMPARE(item->maxNodes, maxNodes);
    QCOMPARE(item->layerTag, layerTag);
    QCOMPARE(item->GetProperty()->GetTableName(), name);
    QCOMPARE(sheetNames(item->GetProperty()), entries.split(','));
    QCOMPARE(sheetTypes(item->GetProperty()), entryTypes);
    // The sheet says layer "0" even where layerTag is 分区, so the two must not be taken for the
    // same value.
    QCOMPARE(item->GetProperty()->GetValue(QString::fromUtf8("层名")).toString(), QString("0"));
    QCOMPARE(item->GetProperty()->GetValue(QString::fromUtf8("线宽")).toInt(), item->lineWidth);
    QCOMPARE(item->wmfTextShift, type == 9 ? 1 : 0);
}

void TstPLineItems::plineDrawing()
{
    GvCadItem4_PLine pl;
    QVERIFY(!pl.drawComplete());                    // no node yet
    // The result tells whether input has ended, not whether the point was taken. This first click
    // is stored and the next two are dropped, yet all three return false.
    QVERIFY(!pl.Drawing_AddNode(0, 0));
    QVERIFY(!pl.Drawing_AddNode(0, 0));             // same click twice
    QVERIFY(!pl.Drawing_AddNode(0.000001, 0));      // within the tolerance
    QCOMPARE(pl.nodes.size(), 1);
    QVERIFY(!pl.drawComplete());                    // one node is not a line

    QVERIFY(!pl.Drawing_AddNode(3, 0));
    // The new edge is there at once, before any rebuild.
    QCOMPARE(pl.edges, QList<QLineF>({QLineF(0, 0, 3, 0)}));

    // drawing takes its point by non-const reference, so the cursor needs a named variable; a
    // temporary would not compile.
    QPointF mouse(3, 4);
    pl.drawing(mouse);
    QCOMPARE(segments(pl.path),
             QList<QLineF>({QLineF(0, 0, 3, 0), QLineF(3, 0, 3, 4)}));
    QCOMPARE(pl.nodes.size(), 2);                   // the cursor is no node

    QVERIFY(pl.drawComplete());
    // Completion rebuilds the path from the nodes, which removes the segment to the cursor that
    // the preview had added.
    QCOMPARE(segments(pl.path), QList<QLineF>({QLineF(0, 0, 3, 0)}));
    QCOMPARE(pl.edges.size(), 1);
}

void TstPLineItems::plineNodeLimit()
{
    GvCadItem4_PLine pl;
    // Neighbouring points lie 1 apart on purpose: a point equal to the last one would be dropped,
    // and the count would no longer reach the limit.
    for (int i = 0; i < 9998; ++i)
        QVERIFY(!pl.Drawing_AddNode(i, 0));
    // True comes with the click that fills the list up to maxNodes, so this node is still stored:
    // 9998 from the loop plus this one make 9999 nodes and 9998 edges.
    QVERIFY(pl.Drawing_AddNode(9998, 0));           // the 9999th node ends input
    QVERIFY(pl.Drawing_AddNode(9999, 0));           // nothing more is taken
    QCOMPARE(pl.nodes.size(), 9999);
    QCOMPARE(pl.edges.size(), 9998);
}

void TstPLineItems::plineGeometry_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("edgeCount");
    QTest::newRow("two nodes") << 2 << false << 1;
    QTest::newRow("five nodes") << 5 << false << 4;
    // Closing adds the edge from the last node back to the first, so five nodes have five edges
    // instead of four.
    QTest::newRow("closed form of a subclass") << 5 << true << 5;
    QTest::newRow("one node") << 1 << false << 0;
}

void TstPLineItems::plineGeometry()
{
    QFETCH(int, n);
    QFETCH(bool, closed);
    QFETCH(int, edgeCount);

    QList<QPointF> pts;
    // Points on a parabola give edges that all differ in slope, so a swapped or missing edge
    // cannot pass for another one.
    for (int i = 0; i < n; ++i)
        pts << QPointF(i, i * i);
    GvCadItem4_PLine pl;
    // The flag must be set before SetNodes, because that call builds the edges and decides there
    // whether to add the closing one.
    pl.closed = closed;
    pl.SetNodes(&pts, 1);

    QCOMPARE(pl.edges.size(), edgeCount);
    QCOMPARE(segments(pl.path), pl.edges);          // one path segment per edge
    // The item has a data member named path besides the function QGraphicsPathItem::path(), hence
    // the qualified call. For a polyline the two agree; a circle zone showing its radius draws
    // more than its member holds.
    QCOMPARE(pl.path, pl.QGraphicsPathItem::path());
    if (closed)
        QCOMPARE(pl.edges.last(), QLineF(pts.last(), pts.first()));

    // Coordinates are the nodes; model coordinates negate y.
    QCOMPARE(pl.GetCoor(false), pts);
    // With true, GetCoor returns a y-up copy and leaves the nodes as they are; with false it
    // returns the stored values.
    const QList<QPointF> up = pl.GetCoor(true);
    QCOMPARE(up.size(), n);
    for (int i = 0; i < n; ++i)
        QCOMPARE(up[i], QPointF(pts[i].x(), -pts[i].y()));

    // One command line with every node, the first not repeated when closed.
    const QList<QString> lines = pl.GetAutoCadCommands();
    QCOMPARE(lines.size(), 1);
    // The head "draw,pline2d,red,green,blue,width" has 5 commas and each node adds two more. Two
    // nodes give 9. The closed row with five nodes gives 15, where a repeated first node would
    // give 17.
    QCOMPARE(lines.first().count(','), 5 + 2 * n);
}

void TstPLineItems::setNodes1_data()
{
    QTest::addColumn<QList<double>>("xs");
    QTest::addColumn<QList<double>>("ys");
    QTest::addColumn<double>("xScale");
    QTest::addColumn<int>("yFactor");
    QTest::addColumn<QList<QPointF>>("expected");
    // xScale acts on x alone and yFactor on y alone: (1, 3) becomes (1 * 2, 3 * -1) = (2, -3).
    QTest::newRow("scale and flip") << QList<double>{1, 2} << QList<double>{3, 4} << 2.0 << -1
                                    << QList<QPointF>{QPointF(2, -3), QPointF(4, -4)};
    // Pairing stops at the shorter list: x = 3 has no y and makes no node.
    QTest::newRow("fewer y than x read past the y list")
        << QList<double>{1, 2, 3} << QList<double>{3, 4} << 1.0 << 1
        << QList<QPointF>{QPointF(1, 3), QPointF(2, 4)};
    QTest::newRow("more y than x") << QList<double>{1} << QList<double>{5, 6} << 1.0 << -1
                                   << QList<QPointF>{QPointF(1, -5)};
    // An empty list is a valid input and clears the item; the nodes it had before do not survive.
    QTest::newRow("no y at all") << QList<double>{1, 2} << QList<double>{} << 1.0 << 1
                                 << QList<QPointF>{};
}

void TstPLineItems::setNodes1()
{
    QFETCH(QList<double>, xs);
    QFETCH(QList<double>, ys);
    QFETCH(double, xScale);
    QFETCH(int, yFactor);
    QFETCH(QList<QPointF>, expected);

    GvCadItem4_PLine pl;
    // Three old nodes are more than any row expects, so leftovers from the earlier outline would
    // show up in the node list or the edge count.
    const QList<QPointF> old{QPointF(9, 9), QPointF(8, 8), QPointF(7, 7)};
    pl.SetNodes(&old, 1);
    pl.SetNodes1(xs, ys, xScale, yFactor);
    QCOMPARE(pl.nodes, expected);
    // The max covers the row without nodes, where size - 1 would be -1. Edges are checked as well
    // because SetNodes1 has to rebuild them itself; no make() follows.
    QCOMPARE(pl.edges.size(), std::max<int>(0, int(expected.size()) - 1));   // rebuilt
}

void TstPLineItems::rectDrawing_data()
{
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<QList<QPointF>>("corners");
    // Whatever two opposite corners are clicked, in either order, completion starts at the
    // smallest x and y and walks along y first. The row names use scene directions, where y grows
    // downwards, so (5, 1) is the upper right.
    const QList<QPointF> c{QPointF(2, 1), QPointF(2, 4), QPointF(5, 4), QPointF(5, 1)};
    QTest::newRow("upper right to lower left") << QPointF(5, 1) << QPointF(2, 4) << c;
    QTest::newRow("lower left to upper right") << QPointF(2, 4) << QPointF(5, 1) << c;
    QTest::newRow("upper left to lower right") << QPointF(2, 1) << QPointF(5, 4) << c;
    QTest::newRow("lower right to upper left") << QPointF(5, 4) << QPointF(2, 1) << c;
}

void TstPLineItems::rectDrawing()
{
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    QFETCH(QList<QPointF>, corners);

    for (int type : {8, 11}) {
        std::unique_ptr<GvCadItem> r(GvCadItemRegistry::create(type));
        QVERIFY(!r->Drawing_AddNode(first.x(), first.y()));
        QVERIFY(!r->Drawing_AddNode(first.x(), first.y()));   // same point again
        QVERIFY(!r->drawComplete());

        // The preview is the rectangle to the cursor.
        r->drawing(second);
        // The clicks may run right to left, as from (5, 1) to (2, 4), which would make a rectangle
        // of width -3; normalized() turns it into the form boundingRect() returns.
        QCOMPARE(r->path.boundingRect(), QRectF(first, second).normalized());

        // The second corner fills maxNodes, so this call returns true. The node list still holds
        // the two clicked points until drawComplete replaces them with four corners.
        QVERIFY(r->Drawing_AddNode(second.x(), second.y()));  // ends at two
        QVERIFY(r->drawComplete());
        QCOMPARE(r->nodes, corners);
        QCOMPARE(r->edges.size(), 4);
        QCOMPARE(segments(r->path).size(), 4);

        // Coordinates close the outline.
        const QList<QPointF> coor = r->GetCoor(true);
        // Four corners give five coordinates, because the first is repeated at the end. The nodes
        // themselves stay four.
        QCOMPARE(coor.size(), 5);
        QCOMPARE(coor.first(), coor.last());
        // Corner (2, 1) with y negated.
        QCOMPARE(coor.first(), QPointF(2, -1));
    }
}

void TstPLineItems::rectCompleteTwice()
{
    // A quadrilateral whose corners have been moved keeps them when the
    // completion runs again.
    GvCadItem8_Rect r;
    // These two clicks become (0, 0), (0, 3), (4, 3), (4, 0). The drag below moves node 2 from (4,
    // 3) to (6, 5), and the outline is then no longer a rectangle. Deriving the corners again from
    // two opposite points would lose that shape, so completion must leave four nodes alone.
    r.Drawing_AddNode(0, 0);
    r.Drawing_AddNode(4, 3);
    QVERIFY(r.drawComplete());
    r.dragComplete(2, QPointF(6, 5));
    const QList<QPointF> moved = r.nodes;
    QVERIFY(r.drawComplete());
    QCOMPARE(r.nodes, moved);
}

void TstPLineItems::dragProtocol_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("polyline") << 4;
    QTest::newRow("quadrilateral") << 8;
    QTest::newRow("polygon zone") << 10;
    QTest::newRow("quadrilateral zone") << 11;
    QTest::newRow("retaining wall") << 49;
}

void TstPLineItems::dragProtocol()
{
    QFETCH(int, type);
    const QList<QPointF> pts = square(0, 0, 4);
    std::unique_ptr<GvCadItem> item = make(type, pts);
    // The polyline is the one open outline in the data, so it has no side from the last node to
    // the first, neither in the preview nor after the drop.
    const bool closed = type != 4;

    // Preview: the nodes stay, the dashed preview shows the moved node.
    item->draging(2, QPointF(6, 5));
    QVERIFY(item->previewing);
    QCOMPARE(item->nodes, pts);
    const QList<QLineF> preview = segments(item->previewPath);
    // The side leading to the dragged node has to end at the cursor position, although the node
    // list still holds (4, 4).
    QVERIFY(preview.contains(QLineF(pts[1], QPointF(6, 5))));
    QCOMPARE(preview.contains(QLineF(pts[3], pts[0])), closed);

    // Release ending without a node, and with a node that is not there.
    item->dragComplete(-1, QPointF(6, 5));
    QVERIFY(!item->previewing);
    QCOMPARE(item->nodes, pts);
    // Four nodes have indices 0 to 3, so 4 is the first index past the end and must change
    // nothing.
    item->dragComplete(4, QPointF(6, 5));
    QCOMPARE(item->nodes, pts);

    // A corner moves alone; edges follow.
    item->draging(2, QPointF(6, 5));
    item->dragComplete(2, QPointF(6, 5));
    QVERIFY(!item->previewing);
    QList<QPointF> expected = pts;
    expected[2] = QPointF(6, 5);
    QCOMPARE(item->nodes, expected);
    // dragComplete updates the edges itself; callers need no make() afterwards.
    QVERIFY(item->edges.contains(QLineF(QPointF(6, 5), pts[3])));
    QCOMPARE(item->edges.size(), closed ? 4 : 3);
}

void TstPLineItems::commandLines()
{
    GvCadItem4_PLine pl;
    const QList<QPointF> pts{QPointF(0, 1), QPointF(1.5, -2), QPointF(3, 0)};
    pl.SetNodes(&pts, 1);
    pl.SetColor(QColor(255, 0, 0));
    pl.setLinewidth(2);
    // After the colour and the width come the nodes as x,y pairs with y negated, so (0, 1) is
    // written as 0,-1. The last node has y = 0 and must appear as 0, not as -0.
    QCOMPARE(pl.GetAutoCadCommands(),
             QList<QString>({"draw,pline2d,255,0,0,2,0,-1,1.5,2,3,0"}));

    // The quadrilateral: one two-point line per side, y up.
    GvCadItem8_Rect r;
    // The clicks complete to (0, -1), (0, 0), (2, 0), (2, -1). The four lines follow that node
    // order, and the last one leads back to the start.
    r.Drawing_AddNode(0, -1);
    r.Drawing_AddNode(2, 0);
    r.drawComplete();
    r.SetColor(QColor(0, 0, 255));
    r.setLinewidth(1);
    QCOMPARE(r.GetAutoCadCommands(), QList<QString>({
                                         "draw,pline2d,0,0,255,1,0,1,0,0",
                                         "draw,pline2d,0,0,255,1,0,0,2,0",
                                         "draw,pline2d,0,0,255,1,2,0,2,1",
                                         "draw,pline2d,0,0,255,1,2,1,0,1",
                                     }));
}

GV_TEST_CLASS(TstPLineItems)

// ---------------------------------------------------------------------------
// Material zones

class TstZoneItems : public QObject
{
    Q_OBJECT
private slots:
    // The tests below lean on one stacking rule: a zone's z value is minus its area, so a smaller
    // zone lies above a larger one that contains it.
    void initTestCase();
    void nestedZonesStack_data();
    void nestedZonesStack();
    void polygonDrawing();
    void rectZoneFromTwoCorners();
    void coordinatesOfWallAndPolygon();
    void zoneCommandLines();
    void wallDefaults();
    void materialColour_data();
    void materialColour();
    void materialColourOfWall();
    void zoneSetters();
    void circleZoneRing_data();
    void circleZoneRing();
    void circleZoneDrawing();
    void circleZoneRadius();
    void circleZoneCommandLine();
    void circleZoneMetafile();
};

void TstZoneItems::initTestCase()
{
    options::create();
}

void TstZoneItems::nestedZonesStack_data()
{
    QTest::addColumn<int>("outerType");
    QTest::addColumn<QList<QPointF>>("outerNodes");
    QTest::addColumn<double>("outerArea");
    QTest::addColumn<int>("innerType");
    QTest::addColumn<QList<QPointF>>("innerNodes");
    QTest::addColumn<double>("innerArea");
    QTest::addColumn<bool>("innerFirst");

    // The big square has area 100. The small one covers 4 to 6 in x and y, so its area is 4 and
    // the point (5, 5) used for picking lies inside both.
    const QList<QPointF> big = square(0, 0, 10);
    const QList<QPointF> small = square(4, 4, 2);
    QTest::newRow("polygons, inner made first") << 10 << big << 100.0 << 10 << small << 4.0 << true;
    QTest::newRow("polygons, outer made first") << 10 << big << 100.0 << 10 << small << 4.0 << false;
    // Ten ring segments of radius 2: 5 * 4 * sin 36 degrees.
    QTest::newRow("circle zone in a quadrilateral zone")
        << 11 << big << 100.0 << 9 << QList<QPointF>{QPointF(5, 5), QPointF(7, 5)}
        << regularPolygonArea(10, 2) << false;
    QTest::newRow("quadrilateral zone in a wall") << 49 << big << 100.0 << 11 << small << 4.0 << true;
    // Node order must not matter: a clockwise outline has a negative area.
    QList<QPointF> reversed = big;
    // With the signed area this outline would get z = +100 and cover the inner zone. The absolute
    // value has to be used.
    std::reverse(reversed.begin(), reversed.end());
    QTest::newRow("outer outline reversed") << 10 << reversed << 100.0 << 10 << small << 4.0 << false;
}

void TstZoneItems::nestedZonesStack()
{
    QFETCH(int, outerType);
    QFETCH(QList<QPointF>, outerNodes);
    QFETCH(double, outerArea);
    QFETCH(int, innerType);
    QFETCH(QList<QPointF>, innerNodes);
    QFETCH(double, innerArea);
    QFETCH(bool, innerFirst);

    QGraphicsScene scene(0, 0, 400, 300);
    GvCadItem* outer = nullptr;
    GvCadItem* inner = nullptr;
    // Qt stacks siblings of equal z by insertion order. Running both orders shows that the area
    // decides and not which zone was added first.
    for (int k = 0; k < 2; ++k) {
        // True when this round makes the inner zone: with innerFirst set that is round 0,
        // otherwise round 1.
        const bool makeInner = (k == 0) == innerFirst;
        // addItem gives the item to the scene, which deletes it at the end, so the unique_ptr has
        // to let go here.
        GvCadItem* item = make(makeInner ? innerType : outerType,
                               makeInner ? innerNodes : outerNodes).release();
        scene.addItem(item);
        (makeInner ? inner : outer) = item;
    }
    QVERIFY(near(outer->zValue(), -outerArea, 1e-9));
    QVERIFY(near(inner->zValue(), -innerArea, 1e-9));

    // Painted and picked first: the inner zone.
    const QList<QGraphicsItem*> hit = scene.items(QPointF(5, 5));
    // QGraphicsScene::items returns the topmost item first, which makes first() the item a click
    // would pick.
    QCOMPARE(hit.size(), 2);
    QCOMPARE(hit.first(), static_cast<QGraphicsItem*>(inner));

    // Growing the inner zone past the outer one turns the order round.
    QList<QPointF> grown;
    // Scales by 20 about (5, 5): corner (4, 4) goes to (-15, -15) and (6, 6) to (25, 25). That is
    // a square of side 40 and area 1600, so z falls to -1600, below the outer zone's -100. The
    // circle keeps its centre and its radius grows from 2 to 40.
    for (const QPointF& p : innerNodes)
        grown << (p - QPointF(5, 5)) * 20 + QPointF(5, 5);
    // The item is already in the scene; SetNodes has to update the z value there without the item
    // being removed and added again.
    inner->SetNodes(&grown, 1);
    QCOMPARE(scene.items(QPointF(5, 5)).first(), static_cast<QGraphicsItem*>(outer));
}

void TstZoneItems::polygonDrawing()
{
    for (int type : {10, 49}) {
        std::unique_ptr<GvCadItem> z(GvCadItemRegistry::create(type));
        QVERIFY(z);
        z->Drawing_AddNode(0, 0);
        QPointF mouse(4, 0);
        z->drawing(mouse);
        // One node and the cursor cannot enclose anything, so no closing segment is drawn back
        // along the same line.
        QCOMPARE(segments(z->path), QList<QLineF>({QLineF(0, 0, 4, 0)}));   // a line

        z->Drawing_AddNode(4, 0);
        QVERIFY(!z->Drawing_AddNode(4, 0));
        // A refused completion leaves the drawing open: the nodes stay, and the preview and the
        // third click below carry on from them.
        QVERIFY(!z->drawComplete());                 // two nodes are no zone
        mouse = QPointF(4, 3);
        z->drawing(mouse);
        QCOMPARE(segments(z->path),
                 QList<QLineF>({QLineF(0, 0, 4, 0), QLineF(4, 0, 4, 3), QLineF(4, 3, 0, 0)}));

        z->Drawing_AddNode(4, 3);
        QVERIFY(z->drawComplete());
        QCOMPARE(z->edges.size(), 3);
        // A right triangle with legs 4 and 3 has area 6.
        QVERIFY(near(z->zValue(), -6.0));
    }
}

void TstZoneItems::rectZoneFromTwoCorners()
{
    GvCadItem11_RectZone z;
    z.Drawing_AddNode(0, 0);
    QVERIFY(z.Drawing_AddNode(4, 3));
    QVERIFY(z.drawComplete());
    QCOMPARE(z.nodes.size(), 4);
    QCOMPARE(z.edges.size(), 4);
    // The corners (0, 0) and (4, 3) span 4 * 3 = 12.
    QVERIFY(near(z.zValue(), -12.0));
    const QList<QPointF> coor = z.GetCoor(false);
    QCOMPARE(coor.size(), 5);
    QCOMPARE(coor.last(), coor.first());
    // Snapping uses the four corners as stored, without the repeated first point that GetCoor
    // adds.
    QCOMPARE(*z.GetSnapNodes(), z.nodes);
}

void TstZoneItems::coordinatesOfWallAndPolygon()
{
    const QList<QPointF> pts{QPointF(0, 0), QPointF(6, 0), QPointF(6, -2), QPointF(3, -3),
                             QPointF(0, -2)};
    std::unique_ptr<GvCadItem> wall = make(49, pts);
    std::unique_ptr<GvCadItem> poly = make(10, pts);
    // The wall returns its nodes as an open list, while the polygon repeats the first one at the
    // end. Code that reads coordinates has to allow for both, although both outlines have five
    // edges.
    QCOMPARE(wall->GetCoor(false), pts);
    QList<QPointF> closedUp = pts;
    closedUp << pts.first();
    for (QPointF& p : closedUp)
        p.setY(-p.y());
    QCOMPARE(poly->GetCoor(true), closedUp);
    QCOMPARE(wall->edges.size(), 5);
    QCOMPARE(poly->edges.size(), 5);
}

void TstZoneItems::zoneCommandLines()
{
    // Zones other than the circle give one line per side.
    const QList<QPointF> tri{QPointF(0, 0), QPointF(2, 0), QPointF(0, -1)};
    std::unique_ptr<GvCadItem> poly = make(10, tri);
    poly->SetColor(QColor(1, 2, 3));
    poly->setLinewidth(1);
    // The third line runs from the last node back to the first. The side is written from the
    // edges, so the closing one needs no extra node.
    QCOMPARE(poly->GetAutoCadCommands(), QList<QString>({
                                             "draw,pline2d,1,2,3,1,0,0,2,0",
                                             "draw,pline2d,1,2,3,1,2,0,0,1",
                                             "draw,pline2d,1,2,3,1,0,1,0,0",
                                         }));
    std::unique_ptr<GvCadItem> rz = make(11, square(0, 0, 1));
    QCOMPARE(rz->GetAutoCadCommands().size(), 4);
}

void TstZoneItems::wallDefaults()
{
    // The options are shared by the whole test program. They are put back before the first check,
    // because a failing QCOMPARE leaves the function at once and would otherwise hand the changed
    // values to later tests.
    const QVariant oldWidth = options::getOption_cad(QString::fromUtf8("线宽"));
    const QVariant oldTransp = options::getOption_cad(QString::fromUtf8("透明"));
    // 7 and 2 differ from the wall's own 3 and 5, so a wall that followed the options would be
    // noticed.
    options::setOption_cad(QString::fromUtf8("线宽"), 7);
    options::setOption_cad(QString::fromUtf8("透明"), 2);

    // The four items must be built while the changed options are in force: the defaults are taken
    // in the constructor, and restoring the options afterwards does not alter them.
    GvCadItem49_RWall wall;
    GvCadItem10_Polygon poly;
    GvCadItem11_RectZone rect;
    GvCadItem9_CircleZone circle;

    options::setOption_cad(QString::fromUtf8("线宽"), oldWidth);
    options::setOption_cad(QString::fromUtf8("透明"), oldTransp);

    // The wall keeps its own width and transparency whatever the options say, and its sheet has to
    // show the same numbers as the members.
    QCOMPARE(wall.lineWidth, 3);
    QCOMPARE(wall.transparency, 5);
    QCOMPARE(wall.GetProperty()->GetValue(QString::fromUtf8("线宽")).toInt(), 3);
    QCOMPARE(wall.GetProperty()->GetValue(QString::fromUtf8("透明")).toInt(), 5);
    QCOMPARE(wall.GetProperty()->GetValue(QString::fromUtf8("墙后摩擦角(度)")).toDouble(), 0.0);
    QCOMPARE(wall.GetProperty()->GetValue(QString::fromUtf8("建基面摩擦角(度)")).toDouble(), 30.0);
    for (GvCadItem* z : {static_cast<GvCadItem*>(&poly), static_cast<GvCadItem*>(&rect),
                         static_cast<GvCadItem*>(&circle)}) {
        QCOMPARE(z->lineWidth, 7);
        QCOMPARE(z->transparency, 2);
    }
}

void TstZoneItems::materialColour_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantList>("attach");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    // The list holds the names first and then the colours in the same order. With two names,
    // "sand" at index 1 has its colour at index 2 + 1 = 3, which is blue.
    const QVariantList list{QString("clay"), QString("sand"), QColor(Qt::red), QColor(Qt::blue)};
    QTest::newRow("circle zone, second name") << 9 << list << "sand" << QColor(Qt::blue);
    QTest::newRow("polygon zone, first name") << 10 << list << "clay" << QColor(Qt::red);
    QTest::newRow("quadrilateral zone, second name") << 11 << list << "sand" << QColor(Qt::blue);
    // White stands for a material that cannot be resolved, whether the name is missing from the
    // list or no list is attached.
    QTest::newRow("name not in the list") << 10 << list << "rock" << QColor(Qt::white);
    QTest::newRow("no list attached") << 11 << QVariantList() << "clay" << QColor(Qt::white);
}

void TstZoneItems::materialColour()
{
    QFETCH(int, type);
    QFETCH(QVariantList, attach);
    QFETCH(QString, name);
    QFETCH(QColor, colour);

    std::unique_ptr<GvCadItem> z = make(type, sampleNodes(type));
    // This start colour is none of the expected ones, so a zone that was simply left alone fails,
    // also in the rows that expect white.
    z->SetColor(QColor(10, 20, 30));
    // The list must be attached before the name is set, because the colour is looked up at the
    // moment the name changes.
    z->GetProperty()->setAttachData(kMat, attach);
    z->setMatname(name);
    QCOMPARE(z->GetProperty()->GetValue(kMat).toString(), name);
    QCOMPARE(z->getColor(), colour);

    // An edit in the property view recolours the same way.
    z->SetColor(QColor(10, 20, 30));
    // Clearing the name turns the zone white first, so that the next edit has to bring the colour
    // back and cannot pass on the old one.
    z->GetProperty()->setPropertyValue(kMat, QString());
    QCOMPARE(z->getColor(), QColor(Qt::white));
    z->GetProperty()->setPropertyValue(kMat, name);
    QCOMPARE(z->getColor(), colour);
}

void TstZoneItems::materialColourOfWall()
{
    const QVariantList list{QString("concrete"), QColor(Qt::gray)};
    GvCadItem49_RWall wall;
    wall.SetColor(QColor(10, 20, 30));
    wall.GetProperty()->setAttachData(kMat, list);
    // The zone setter is for the mesher's zone types only.
    wall.setMatname("concrete");
    // Even with a matching name in the attached list, setMatname leaves a wall untouched. Editing
    // the sheet entry is the way that recolours it.
    QCOMPARE(wall.getColor(), QColor(10, 20, 30));
    // The wall's material is chosen in its sheet.
    wall.GetProperty()->setPropertyValue(kMat, QString("concrete"));
    QCOMPARE(wall.getColor(), QColor(Qt::gray));

    // Not a zone: nothing happens.
    GvCadItem4_PLine pl;
    pl.SetColor(QColor(10, 20, 30));
    pl.setMatname("concrete");
    QCOMPARE(pl.getColor(), QColor(10, 20, 30));
    // The call must not add a material entry to a sheet that has none.
    QVERIFY(!pl.GetProperty()->hasPropertyName(kMat));
}

void TstZoneItems::zoneSetters()
{
    // The setters the mesh-zone builder relies on find the zone entries.
    for (int type : {9, 10, 11}) {
        std::unique_ptr<GvCadItem> z(GvCadItemRegistry::create(type));
        // The defaults differ from the 2.5 and 3 set below, so a setter that missed its entry
        // would leave 1.0 or 0 behind.
        QCOMPARE(z->GetProperty()->GetValue(QString::fromUtf8("单元尺寸系数")).toDouble(), 1.0);
        QCOMPARE(z->GetProperty()->GetValue(QString::fromUtf8("加载步")).toInt(), 0);
        z->setLoadId(3);
        z->setMeshScale(2.5);
        QCOMPARE(z->GetProperty()->GetValue(QString::fromUtf8("加载步")).toInt(), 3);
        QCOMPARE(z->GetProperty()->GetValue(QString::fromUtf8("单元尺寸系数")).toDouble(), 2.5);
    }
}

void TstZoneItems::circleZoneRing_data()
{
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("points");
    // The first point is repeated at the end, so ten segments give 11 points.
    QTest::newRow("default 10") << 10 << 11;
    // Precision 3 is drawn with the same five segments as precision 5, but curvePrecision still
    // reads 3 afterwards: the limit applies to the sampling, not to the stored value.
    QTest::newRow("precision 3 raised to 6 points") << 3 << 6;
    QTest::newRow("precision 5") << 5 << 6;
    QTest::newRow("precision 22") << 22 << 23;
}

void TstZoneItems::circleZoneRing()
{
    QFETCH(int, precision);
    QFETCH(int, points);

    GvCadItem9_CircleZone z;
    z.GetProperty()->setPropertyValue(kPrecision, precision);
    const QList<QPointF> nodes{QPointF(1, -2), QPointF(4, 2)};
    z.SetNodes(&nodes, 1);
    QCOMPARE(z.curvePrecision, precision);

    const QList<QPointF> ring = z.GetCoor(false);
    // A ring of n points has n - 1 sides, and the area checked below is that of the polygon, not
    // of the true circle. For 11 points and radius 5 it is 0.5 * 10 * 25 * sin 36 degrees, about
    // 73.5.
    QCOMPARE(ring.size(), points);
    QVERIFY(nearPt(ring.first(), ring.last()));
    QVERIFY(nearPt(ring.first(), QPointF(4, 2)));     // starts at the rim node
    // Every sampled point lies on the circle itself, at distance 5 from the centre (1, -2).
    for (const QPointF& p : ring)
        QVERIFY(near(QLineF(QPointF(1, -2), p).length(), 5.0, 1e-9));
    QCOMPARE(z.GetCoor(true).first(), QPointF(ring.first().x(), -ring.first().y()));

    // Snap points: the ring, then the centre.
    QList<QPointF> snap = ring;
    snap << QPointF(1, -2);
    QCOMPARE(*z.GetSnapNodes(), snap);

    // Stacked by the area of the sampled ring.
    QVERIFY(near(z.zValue(), -regularPolygonArea(points - 1, 5.0), 1e-9));
    // The ring's sides; its closing segment joins a point to itself.
    QCOMPARE(segments(z.path).size(), points - 1);
}

void TstZoneItems::circleZoneDrawing()
{
    GvCadItem9_CircleZone z;
    QVERIFY(!z.Drawing_AddNode(0, 0));
    QPointF mouse(3, 0);
    z.drawing(mouse);
    QVERIFY(!z.path.isEmpty());                       // the circle to the cursor
    // A radius of 3 makes the circle 6 wide.
    QVERIFY(near(z.path.boundingRect().width(), 6.0, 1e-9));
    // A rim point on the centre would mean radius 0. It is dropped like a repeated click, so the
    // zone still has one node and cannot be completed.
    QVERIFY(!z.Drawing_AddNode(0.000001, 0));         // on the centre
    QVERIFY(!z.drawComplete());
    QVERIFY(z.Drawing_AddNode(3, 0));
    QVERIFY(z.drawComplete());

    // A drag onto the other node shows nothing and is dropped.
    z.draging(1, QPointF(0, 0));
    // The class that draws the dashed outline has to refuse radius 0 in both calls: no preview
    // while dragging, and no change of the node on release.
    QVERIFY(!z.previewing);
    z.dragComplete(1, QPointF(0, 0));
    QCOMPARE(z.nodes[1], QPointF(3, 0));
    z.draging(1, QPointF(0, 2));
    QVERIFY(z.previewing);
    z.dragComplete(1, QPointF(0, 2));
    QCOMPARE(z.nodes[1], QPointF(0, 2));
    // The rim node is now (0, 2), and ten equal steps from there also reach (0, -2), so the
    // sampled ring is exactly 4 high. An odd number of segments would have no point opposite the
    // rim node and fall short of that.
    QVERIFY(near(z.path.boundingRect().height(), 4.0, 1e-9));

    // Coincident nodes give no path.
    const QList<QPointF> same{QPointF(1, 1), QPointF(1, 1)};
    // Coincident nodes can also arrive through SetNodes, past the checks on clicks and drags, so
    // building the path has to cope with radius 0 as well.
    z.SetNodes(&same, 1);
    QVERIFY(z.path.isEmpty());
}

void TstZoneItems::circleZoneRadius()
{
    GvCadItem9_CircleZone z;
    const QList<QPointF> nodes{QPointF(0, 0), QPointF(10, 0)};
    z.SetNodes(&nodes, 1);
    QVERIFY(z.textItems.isEmpty());
    // Kept as the size of the bare outline; the checks below compare both the member and the drawn
    // path with it.
    const int ringElements = z.path.elementCount();

    // Changing the entry takes effect at once: flag, arrow and label are there without a call to
    // make().
    z.GetProperty()->setPropertyValue(kRadius, true);
    QVERIFY(z.drawRadius);
    QCOMPARE(z.textItems.size(), 1);
    QVERIFY(z.textItems.first()->isVisible());
    QCOMPARE(z.textItems.first()->toPlainText(), QString("10"));
    // The arrow runs from the centre to the rim node; it is drawn but is
    // not part of the filled outline.
    QCOMPARE(segments(z.radiusPath).first(), QLineF(0, 0, 10, 0));
    QCOMPARE(z.path.elementCount(), ringElements);
    // The arrow goes into the drawn path alone. In the member path it would count as part of the
    // zone's outline.
    QVERIFY(z.QGraphicsPathItem::path().elementCount() > ringElements);
    // The value sits centred on the radius line.
    const QRectF box = z.textItems.first()->sceneBoundingRect();
    // The label's box depends on the font, so the middle of the radius, x = 5, is met within half
    // a unit only.
    QVERIFY2(near(box.center().x(), 5.0, 0.5), qPrintable(QString::number(box.center().x())));

    z.GetProperty()->setPropertyValue(kRadius, false);
    // Switching off hides the label and keeps the item in textItems, so check isVisible() and not
    // the size of the list.
    QVERIFY(!z.textItems.first()->isVisible());
    QCOMPARE(z.QGraphicsPathItem::path().elementCount(), ringElements);

    // Switched on again, the label shows again.
    z.GetProperty()->setPropertyValue(kRadius, true);
    // Still one label: switching on again reuses the hidden item or replaces it, but must not add
    // a second.
    QCOMPARE(z.textItems.size(), 1);
    QVERIFY(z.textItems.first()->isVisible());
    QCOMPARE(z.textItems.first()->toPlainText(), QString("10"));
}

void TstZoneItems::circleZoneCommandLine()
{
    GvCadItem9_CircleZone z;
    const QList<QPointF> nodes{QPointF(1, -2), QPointF(4, 2)};
    z.SetNodes(&nodes, 1);
    z.SetColor(QColor(0, 0, 255));
    z.setLinewidth(1);
    z.GetProperty()->setPropertyValue(kRadius, true);  // the label is no line of its own
    // The fields after the width are the centre with y negated, (1, 2), and the radius: the
    // distance from (1, -2) to (4, 2) is 5. The sampled ring plays no part here, so the precision
    // does not change the command.
    QCOMPARE(z.GetAutoCadCommands(), QList<QString>({"draw,circle,0,0,255,1,1,2,5"}));

    GvCadItem9_CircleZone empty;
    // Without nodes there is no centre or radius to write, and the result is an empty list.
    QVERIFY(empty.GetAutoCadCommands().isEmpty());
}

void TstZoneItems::circleZoneMetafile()
{
    const QList<QPointF> nodes{QPointF(0, 0), QPointF(10, 0)};
    GvCadItem9_CircleZone plain;
    plain.SetNodes(&nodes, 1);
    GvCadItem9_CircleZone withRadius;
    withRadius.SetNodes(&nodes, 1);
    withRadius.GetProperty()->setPropertyValue(kRadius, true);

    GvWmf a;
    plain.exportWmf(&a);
    const EmfCounts ca = countEmf(a, "zone_plain.emf");
    GvWmf b;
    withRadius.exportWmf(&b);
    const EmfCounts cb = countEmf(b, "zone_radius.emf");
    QVERIFY(ca.lines > 0);
    QCOMPARE(ca.texts, 0);
    // Taking the difference cancels the lines of the ring, which both zones share, and leaves
    // those of the arrow.
    QCOMPARE(cb.lines - ca.lines, 4);                 // shaft and three head sides
    QCOMPARE(cb.texts, 1);
}

GV_TEST_CLASS(TstZoneItems)

// ---------------------------------------------------------------------------
// Records and the item tree

class TstPLineRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void truncated_data();
    void truncated();
    void treeWithOneOfEach();
};

void TstPLineRecords::initTestCase()
{
    options::create();
}

void TstPLineRecords::roundTrip_data()
{
    QTest::addColumn<int>("type");
    for (int type : kMyTypes)
        QTest::newRow(qPrintable(QString("type %1").arg(type))) << type;
}

void TstPLineRecords::roundTrip()
{
    QFETCH(int, type);
    std::unique_ptr<GvCadItem> item = make(type, sampleNodes(type));
    item->setLinewidth(4);
    item->setXData(3, QString("tag"));
    PropertyData* p = item->GetProperty();
    // A zone takes its colour from its material, the other classes have it set directly. Both ways
    // end at (200, 100, 50), so one comparison after reading serves all types.
    if (p->hasPropertyName(kMat)) {
        p->setAttachData(kMat, QVariantList{QString("clay"), QColor(200, 100, 50)});
        p->setPropertyValue(kMat, QString("clay"));
    } else {
        item->SetColor(QColor(200, 100, 50));
    }
    if (type == 9) {
        p->setPropertyValue(kPrecision, 16);
        p->setPropertyValue(kRadius, true);
    }
    const QByteArray bytes = item->toByteArray();

    std::unique_ptr<GvCadItem> copy(GvCadItemRegistry::create(type));
    QVERIFY(copy->fromByteArray(bytes));
    // Reading restores the stored values; path, edges and z value are derived from them and have
    // to be rebuilt before they are compared.
    copy->make();
    QCOMPARE(copy->nodes, item->nodes);
    QCOMPARE(copy->getColor(), QColor(200, 100, 50));
    QCOMPARE(copy->lineWidth, 4);
    QCOMPARE(copy->getXData(3).toString(), QString("tag"));
    QCOMPARE(copy->layerTag, item->layerTag);
    QCOMPARE(copy->path, item->path);
    QCOMPARE(copy->edges, item->edges);
    // Exact comparison is right here: both items compute the value from identical doubles in the
    // same way.
    QCOMPARE(copy->zValue(), item->zValue());
    QCOMPARE(copy->toByteArray(), bytes);             // no class tail
    if (type == 9) {
        auto* c = static_cast<GvCadItem9_CircleZone*>(copy.get());
        QCOMPARE(c->curvePrecision, 16);
        QVERIFY(c->drawRadius);
        // Precision 16 gives 16 segments and the repeated first point. It can come out right only
        // if the value read from the record has reached the member.
        QCOMPARE(c->GetCoor(false).size(), 17);
        // value(0) yields a null pointer for an empty list, so the check fails cleanly instead of
        // calling first() on nothing.
        QVERIFY(c->textItems.value(0) && c->textItems.first()->isVisible());
    }

    // A clone is the same record outside any scene.
    std::unique_ptr<GvCadItem> clone(item->clone());
    QVERIFY(clone);
    QCOMPARE(clone->GetType(), type);
    // Equal bytes mean that the clone carries nodes, extra data and sheet values alike.
    QCOMPARE(clone->toByteArray(), bytes);
    QVERIFY(!clone->scene());
}

void TstPLineRecords::truncated_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("where");
    for (int type : kMyTypes) {
        for (const char* where : {"empty", "inside node 2", "last byte"})
            QTest::newRow(qPrintable(QString("type %1, %2").arg(type).arg(where))) << type << where;
    }
}

void TstPLineRecords::truncated()
{
    QFETCH(int, type);
    QFETCH(QString, where);
    std::unique_ptr<GvCadItem> item = make(type, sampleNodes(type));
    const QByteArray bytes = item->toByteArray();

    // Where the nodes begin: ten extra-data values, the layer tag, the count.
    QByteArray head;
    {
        // Writes the same leading fields through the same stream class to learn their length. It
        // varies, since a layer tag of 分区 takes more bytes than "0".
        GvByteStream s(&head, QIODevice::WriteOnly);
        for (int i = 0; i < 10; ++i)
            s << item->getXData(i);
        s << item->layerTag;
    }
    // The 4 bytes are the node count, a 32-bit number that stands before the first node.
    const int nodesStart = int(head.size()) + 4;

    // Stays 0 for the "empty" case, where left(0) hands over no bytes at all.
    int cut = 0;
    // A node is two doubles, 16 bytes. Adding 16 + 8 passes node 1 and the x of node 2, so the
    // data end just before its y.
    if (where == "inside node 2")
        cut = nodesStart + 16 + 8;
    else if (where == "last byte")
        cut = int(bytes.size()) - 1;

    std::unique_ptr<GvCadItem> reader(GvCadItemRegistry::create(type));
    QVERIFY(reader);
    // None of these points occurs in sampleNodes, so the checks can tell old nodes from read ones.
    const QList<QPointF> before{QPointF(7, 7), QPointF(8, 8), QPointF(9, 9)};
    reader->SetNodes(&before, 1);
    // A failed read returns false but does not roll back: nodes that were read completely stay in
    // the item, and the old ones are gone once reading the nodes has begun.
    QVERIFY(!reader->fromByteArray(bytes.left(cut)));
    if (where == "empty")
        QCOMPARE(reader->nodes, before);              // nothing was read
    else if (where == "inside node 2")
        QCOMPARE(reader->nodes, item->nodes.mid(0, 1));  // cut where the data end
    else
        QCOMPARE(reader->nodes, item->nodes);
    // With the cut inside node 2 a single node is left, fewer than any of these classes needs.
    // Rebuilding, coordinates and command lines must all cope with that.
    reader->make();                                   // what was read still rebuilds
    reader->GetCoor(true);
    reader->GetAutoCadCommands();

    // The same item is used again, so this also shows that a failed read leaves nothing behind
    // that would spoil the next one.
    QVERIFY(reader->fromByteArray(bytes));
    reader->make();
    QCOMPARE(reader->toByteArray(), bytes);
}

void TstPLineRecords::treeWithOneOfEach()
{
    for (int type : kMyTypes)
        QVERIFY2(GvCadItemRegistry::isRegistered(type), qPrintable(QString::number(type)));

    // A polygon zone holding one item of every other class as children.
    GvCadItem* root = make(10, sampleNodes(10)).release();
    // Taken before the children are attached, and compared later with a root that has them:
    // toByteArray covers the item alone, and the tree writes the children separately.
    QMap<int, QByteArray> records{{10, root->toByteArray()}};
    for (int type : kMyTypes) {
        if (type == 10)
            continue;
        GvCadItem* child = make(type, sampleNodes(type)).release();
        // Set before the record is taken, so that the tag is part of the bytes compared after
        // reading.
        child->setXData(0, type);
        records.insert(type, child->toByteArray());
        root->setChild(child);
    }
    QGraphicsScene scene(0, 0, 400, 300);
    scene.addItem(root);

    const QByteArray bytes = sceneBytes(&scene);
    QGraphicsScene other(0, 0, 400, 300);
    {
        GvByteStream s(bytes);
        QString error;
        QVERIFY2(GvCadItemTree::scene_streamRead(&other, &s, &error), qPrintable(error));
    }

    const QList<GvCadItem*> tops = GvCadItemTree::scene_topItems(&other);
    // The children have to come back under the polygon zone. Any that lost its parent would show
    // up here as a second top item.
    QCOMPARE(tops.size(), 1);
    QList<GvCadItem*> read{tops.first()};
    read << GvCadItemTree::item_childItems(tops.first());
    QCOMPARE(read.size(), kMyTypes.size());
    // Children come in stacking order; each type once, each record unchanged.
    QList<int> types;
    for (GvCadItem* item : std::as_const(read)) {
        types << item->GetType();
        // Records are looked up by type because the children need not return in the order in which
        // they were attached.
        QCOMPARE(item->toByteArray(), records.value(item->GetType()));
        // Read items are rebuilt: zones stack, outlines have their edges.
        if (item->GetType() == 10)
            QVERIFY(near(item->zValue(), -23.0));
        if (item->GetType() == 8)
            QCOMPARE(item->edges.size(), 4);
    }
    // The root was put into the list first; the sort below loses that position, so it is checked
    // beforehand.
    QCOMPARE(types.first(), 10);
    std::sort(types.begin(), types.end());
    QCOMPARE(types, kMyTypes);

    const QByteArray again = sceneBytes(&other);
    // Writing the scene that was read gives the same bytes, so the order of the children is stable
    // too and repeated saving does not shuffle the data.
    QCOMPARE(again, bytes);
}

GV_TEST_CLASS(TstPLineRecords)

#include "tst_plines.moc"
