// The line item and the two text items: records, sheets, property edits,
// drawing and dragging, command lines, metafile output and the item tree.
#include "gvcaditem0_text.h"
#include "gvcaditem1_line.h"
#include "gvcaditem22_text1p.h"
#include "gvcaditemregistry.h"
#include "gvcaditemtree.h"
#include "gvcadundo.h"
#include "gvhostpaths.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvwmf.h"
#include "options.h"
#include "propertydata.h"
#include "tst_itemfixture.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace itemtest;

namespace {

// Sheet rows are looked up by their displayed name, so these strings must match the names in the
// item sheets exactly, brackets and colon included.
const QString kLength = QString::fromUtf8("线段长度");
const QString kSlope = QString::fromUtf8("坡比(1:)");
const QString kAngle = QString::fromUtf8("角度(度)");
const QString kArrow = QString::fromUtf8("带箭头");
const QString kText = QString::fromUtf8("文本");
const QString kUnderline = QString::fromUtf8("下划线");
const QString kHeight = QString::fromUtf8("字高");

// Reads the first label without a check, so the item must own at least one. The box is in scene
// coordinates with y growing downwards, so top() is the upper edge on screen.
QRectF labelBox(const GvCadItem* item)
{
    return item->textItems.first()->sceneBoundingRect();
}

// Width in pixels of the grip drawn around a scene point: the run of
// green-tinted pixels on the image row through it. The scene is rendered
// at `zoom` pixels per unit with the item selected.
int gripPixels(GvCadItem* item, QPointF at, double zoom)
{
    // The scene is a fixed 100 by 100 units, so the measured point must lie inside it. At zoom 4
    // the image is 400 pixels wide and x = 70.5 falls in column 282.
    QGraphicsScene scene(0, 0, 100, 100);
    // Adding hands the item to the local scene, which would delete it on return. The removeItem()
    // after rendering gives it back to the caller.
    scene.addItem(item);
    item->setSelected(true);
    const int size = int(100 * zoom);
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&image);
        scene.render(&p, QRectF(0, 0, size, size), scene.sceneRect());
    }
    scene.removeItem(item);
    const int row = int(at.y() * zoom);
    const int col = int(at.x() * zoom);
    // White, black and the greys between them have equal green and red and score 0, so the
    // background and a black item do not count as grip.
    const auto green = [&](int x) {
        const QColor c = image.pixelColor(x, row);
        return c.green() - c.red() > 60;
    };
    // Walks outwards from the centre column and stops at the image edge or at the first pixel that
    // is not green. A run from column 87 to 96 gives 96 - 87 + 1 = 10.
    int left = col;
    while (left > 0 && green(left - 1))
        --left;
    int right = col;
    while (right + 1 < size && green(right + 1))
        ++right;
    // If the centre itself is not green there is no grip at this point, and neighbouring green
    // pixels must not be reported as one.
    return green(col) ? right - left + 1 : 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Line item

class TstLineItem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheetAndIdentity();
    // Qt Test pairs a slot with the one of the same name ending in _data: that one fills the
    // table, then the test slot runs once for each row.
    void derivedValues_data();
    void derivedValues();
    void lengthEdit_data();
    void lengthEdit();
    void lengthEditUndo();
    void lengthEditOnZeroLength();
    void slopeEdit_data();
    void slopeEdit();
    void arrowToggle();
    void drawingProtocol();
    void dragProtocol();
    void setNodesModelPoints();
    void recordRoundTrip();
    void commandLine();
};

void TstLineItem::initTestCase()
{
    // initTestCase runs before the other slots, so the options exist by the time the first item is
    // built.
    options::create();
    // QSignalSpy can store the sheet pointer carried by sig_itemProperty only if its type is
    // registered. dragProtocol reads that argument back.
    qRegisterMetaType<PropertyData*>();
}

void TstLineItem::sheetAndIdentity()
{
    GvCadItem1_Line line;
    QCOMPARE(line.GetType(), 1);
    // type() is the number QGraphicsItem uses, where custom items start at UserType, 65536. It is
    // separate from GetType(), the number passed to the registry.
    QCOMPARE(line.type(), 65538);
    QCOMPARE(line.GetTypeName(), QString::fromUtf8("线段"));
    QCOMPARE(line.minNodes, 2);
    QCOMPARE(line.maxNodes, 2);
    QCOMPARE(line.GetProperty()->GetTableName(), QString::fromUtf8("线段"));
    QCOMPARE(sheetNames(line.GetProperty()),
             QString::fromUtf8("显示,层名,线宽,颜色,带箭头,坡比(1:),线段长度,角度(度)").split(','));
    // The codes run parallel to the names checked above: 6 belongs to the arrow switch, and the
    // three 4s to ratio, length and angle. A row inserted in the sheet must be added at the same
    // place in both lists.
    QCOMPARE(sheetTypes(line.GetProperty()), QList<int>({-1, 11, 2, 1, 6, 4, 4, 4}));
    QCOMPARE(line.GetProperty()->GetValue(QString::fromUtf8("层名")).toString(), QString("0"));
    QCOMPARE(line.GetProperty()->GetValue(kArrow).toBool(), false);
}

void TstLineItem::derivedValues_data()
{
    QTest::addColumn<QPointF>("p0");
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("angle");
    const double r2 = std::sqrt(2.0);
    // The ratio is the horizontal run divided by the rise, with up on screen positive. A
    // horizontal line has no rise, and the sheet then shows 1e10 instead of infinity.
    QTest::newRow("horizontal") << QPointF(0, 0) << QPointF(2, 0) << 1e10 << 2.0 << 0.0;
    QTest::newRow("up and right on screen") << QPointF(0, 0) << QPointF(1, -1) << 1.0 << r2 << 45.0;
    // Scene y grows downwards, so going from (0,0) to (1,1) is a fall: the ratio is 1 / -1 = -1,
    // and the angle, counted anticlockwise from the right, is 315 and not -45.
    QTest::newRow("down and right on screen") << QPointF(0, 0) << QPointF(1, 1) << -1.0 << r2 << 315.0;
    QTest::newRow("vertical, up") << QPointF(1, 1) << QPointF(1, -2) << 0.0 << 3.0 << 90.0;
    // 360 - atan(4/3) in degrees
    QTest::newRow("3-4-5 down") << QPointF(0, 0) << QPointF(3, 4) << -0.75 << 5.0 << 306.86989764584402;
}

void TstLineItem::derivedValues()
{
    QFETCH(QPointF, p0);
    QFETCH(QPointF, p1);
    QFETCH(double, slope);
    QFETCH(double, length);
    QFETCH(double, angle);
    GvCadItem1_Line line;
    const QList<QPointF> pts{p0, p1};
    // SetNodes rebuilds the item by itself: sheet, edges and path are checked below without a call
    // of make(). The factor 1 leaves y as given.
    line.SetNodes(&pts, 1);
    const PropertyData* p = line.GetProperty();
    QVERIFY(near(p->GetValue(kSlope).toDouble(), slope));
    QVERIFY(near(p->GetValue(kLength).toDouble(), length));
    QVERIFY2(near(p->GetValue(kAngle).toDouble(), angle, 1e-9), qPrintable(p->GetValue(kAngle).toString()));
    QCOMPARE(line.edges.size(), 1);
    QCOMPARE(line.edges.first(), QLineF(p0, p1));
    QCOMPARE(segments(line.path), QList<QLineF>({QLineF(p0, p1)}));
    // The qualified call reads the path held by the Qt base class, which must agree with the
    // item's own member of the same name.
    QCOMPARE(line.QGraphicsPathItem::path(), line.path);
}

void TstLineItem::lengthEdit_data()
{
    QTest::addColumn<QPointF>("p0");
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<double>("length");
    QTest::addColumn<QPointF>("expected");
    // The direction is kept and the end point moves along it: (1.2, -1.6) has length 2 and unit
    // vector (0.6, -0.8), and five times that is (3, -4).
    QTest::newRow("2 to 5, up-right") << QPointF(0, 0) << QPointF(1.2, -1.6) << 5.0 << QPointF(3, -4);
    // Node 0 is not at the origin here, so the stretched vector (3, 4) has to be added to (1, 1).
    // Scaling the coordinates themselves would give a wrong point.
    QTest::newRow("1 to 5, away from origin") << QPointF(1, 1) << QPointF(1.6, 1.8) << 5.0 << QPointF(4, 5);
    QTest::newRow("shorten, leftwards") << QPointF(10, 0) << QPointF(6, 0) << 1.0 << QPointF(9, 0);
}

void TstLineItem::lengthEdit()
{
    QFETCH(QPointF, p0);
    QFETCH(QPointF, p1);
    QFETCH(double, length);
    QFETCH(QPointF, expected);
    GvCadItem1_Line line;
    const QList<QPointF> pts{p0, p1};
    line.SetNodes(&pts, 1);
    line.GetProperty()->setPropertyValue(kLength, length);
    // The first node is the fixed end and must come through the edit bit for bit, so it is
    // compared exactly. The computed end gets a tolerance.
    QCOMPARE(line.nodes.first(), p0);
    QVERIFY2(nearPt(line.nodes.at(1), expected), qPrintable(str(line.nodes.at(1))));
    QVERIFY(near(line.GetProperty()->GetValue(kLength).toDouble(), length));
}

void TstLineItem::lengthEditUndo()
{
    QGraphicsScene scene(0, 0, 400, 300);
    GvCadUndo journal(&scene);
    auto* line = new GvCadItem1_Line();
    const QList<QPointF> pts{QPointF(0, 0), QPointF(2, 0)};
    line->SetNodes(&pts, 1);
    // The scene owns the line from here on, so the test does not delete it.
    scene.addItem(line);
    line->setUndo(&journal);

    line->GetProperty()->setPropertyValue(kLength, 5.0);
    QVERIFY(nearPt(line->nodes.at(1), QPointF(5, 0)));
    // One edit in the sheet makes exactly one journal entry, although the edit both moves a node
    // and refreshes other rows.
    QCOMPARE(journal.count(), 1);
    QCOMPARE(journal.kindAt(0), GvCadUndo::Kind::Modified);

    // Undo restores the item in place: the same pointer is used afterwards, and the sheet must
    // follow the node back to length 2.
    journal.undo();
    QVERIFY2(nearPt(line->nodes.at(1), QPointF(2, 0)), qPrintable(str(line->nodes.at(1))));
    QVERIFY(near(line->GetProperty()->GetValue(kLength).toDouble(), 2.0));
}

void TstLineItem::lengthEditOnZeroLength()
{
    // Regression: the new end point used to be computed by dividing by the
    // current length, giving NaN nodes on a zero-length line.
    QGraphicsScene scene(0, 0, 400, 300);
    GvCadUndo journal(&scene);
    auto* line = new GvCadItem1_Line();
    const QList<QPointF> pts{QPointF(3, 3), QPointF(3, 3)};
    line->SetNodes(&pts, 1);
    scene.addItem(line);
    line->setUndo(&journal);

    // Both ends coincide, so there is no direction in which to lay the new length.
    line->GetProperty()->setPropertyValue(kLength, 5.0);
    QCOMPARE(line->nodes, pts);
    QCOMPARE(journal.count(), 0);   // nothing changed, nothing journaled
    // The refused 5 does not stay in the sheet; the row shows the real length again.
    QCOMPARE(line->GetProperty()->GetValue(kLength).toDouble(), 0.0);

    // A non-finite length on a real line is refused the same way.
    const QList<QPointF> real{QPointF(0, 0), QPointF(1, 0)};
    // SetNodes leaves no journal entry even with a journal attached, as the count of 0 at the end
    // confirms.
    line->SetNodes(&real, 1);
    line->GetProperty()->setPropertyValue(kLength, qQNaN());
    QCOMPARE(line->nodes, real);
    line->GetProperty()->setPropertyValue(kSlope, qQNaN());
    QCOMPARE(line->nodes, real);
    line->GetProperty()->setPropertyValue(kSlope, -qInf());
    QCOMPARE(line->nodes, real);
    QCOMPARE(journal.count(), 0);
    // The refused ratios are gone from the sheet too: the row reads 1e10, the value for the
    // horizontal line that is still there.
    QVERIFY(near(line->GetProperty()->GetValue(kSlope).toDouble(), 1e10));
}

void TstLineItem::slopeEdit_data()
{
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<double>("m");
    QTest::addColumn<QPointF>("expected");
    const double r5 = std::sqrt(5.0);
    const double h = 5.0 / std::sqrt(2.0);
    // Node 0 at the origin throughout.
    QTest::newRow("3-4-5 to 1:2") << QPointF(3, 4) << 2.0 << QPointF(2 * r5, r5);
    // The sheet shows a negative ratio for a falling line, but on input the sign is dropped.
    // Whether the line rises or falls comes from its present direction, so this row ends where the
    // one above does.
    QTest::newRow("negative ratio reads as its size") << QPointF(3, 4) << -2.0 << QPointF(2 * r5, r5);
    QTest::newRow("quadrant kept") << QPointF(-3, -4) << 2.0 << QPointF(-2 * r5, -r5);
    // A ratio of 0 leaves no horizontal part. The end stays below node 0 because the old line ran
    // downwards.
    QTest::newRow("ratio 0 is vertical") << QPointF(3, 4) << 0.0 << QPointF(0, 5);
    QTest::newRow("1e50 is horizontal") << QPointF(3, 4) << 1e50 << QPointF(5, 0);
    QTest::newRow("beyond 1e50, leftwards") << QPointF(-3, 4) << 1e60 << QPointF(-5, 0);
    // With x equal on both nodes the old line gives no left or right, and the right is taken. The
    // ratio 1 splits 5 into two parts of 5 / sqrt(2), about 3.54.
    QTest::newRow("vertical line takes +x") << QPointF(0, -5) << 1.0 << QPointF(h, -h);
    // The square of 1e200 is beyond the range of a double, so the end point must not depend on 1 +
    // m * m staying finite.
    QTest::newRow("huge negative ratio, nearly horizontal") << QPointF(3, 4) << -1e200
                                                            << QPointF(5, 0);
}

void TstLineItem::slopeEdit()
{
    QFETCH(QPointF, p1);
    QFETCH(double, m);
    QFETCH(QPointF, expected);
    GvCadItem1_Line line;
    const QList<QPointF> pts{QPointF(0, 0), p1};
    line.SetNodes(&pts, 1);
    line.GetProperty()->setPropertyValue(kSlope, m);
    QCOMPARE(line.nodes.first(), QPointF(0, 0));
    QVERIFY2(nearPt(line.nodes.at(1), expected), qPrintable(str(line.nodes.at(1))));
    // Changing the ratio turns the line about node 0. The rows all start with length 5, so one
    // constant serves for the whole table.
    QVERIFY(near(line.GetProperty()->GetValue(kLength).toDouble(), 5.0));
}

void TstLineItem::arrowToggle()
{
    QGraphicsScene scene(0, 0, 400, 300);
    GvCadUndo journal(&scene);
    auto* line = new GvCadItem1_Line();
    const QList<QPointF> pts{QPointF(0, 0), QPointF(10, 0)};
    line->SetNodes(&pts, 1);
    scene.addItem(line);
    line->setUndo(&journal);

    // A plain line gives one drawing command. With the arrow on, each of the four path segments
    // gives its own.
    QCOMPARE(line->GetAutoCadCommands().size(), 1);
    line->GetProperty()->setPropertyValue(kArrow, true);
    QVERIFY(line->withArrow);
    const QList<QLineF> segs = segments(line->path);
    QCOMPARE(segs.size(), 4);
    QCOMPARE(segs.first(), QLineF(0, 0, 10, 0));
    // Head: tip at node 1, base half-width 0.1 * 0.2 of the length.
    QCOMPARE(segs.at(1).p1(), QPointF(10, 0));
    QCOMPARE(segs.at(3).p2(), QPointF(10, 0));
    QVERIFY(near(segs.at(2).length(), 2 * 0.1 * 0.2 * 10));
    QCOMPARE(line->GetAutoCadCommands().size(), 4);
    // Unlike a length edit, switching the arrow makes no journal entry, though the journal is
    // attached.
    QCOMPARE(journal.count(), 0);

    line->GetProperty()->setPropertyValue(kArrow, false);
    QCOMPARE(line->GetAutoCadCommands().size(), 1);
    QCOMPARE(journal.count(), 0);
}

void TstLineItem::drawingProtocol()
{
    GvCadItem1_Line line;
    QPointF cursor(5, 5);
    line.drawing(cursor);                      // no node yet: nothing
    QVERIFY(line.path.isEmpty());
    // Drawing_AddNode returns true once the item has the nodes it needs. False means drawing goes
    // on, whether the point was taken, as here, or dropped.
    QVERIFY(!line.Drawing_AddNode(1, 1));
    // Finishing too early is refused and leaves the item as it was, so the rubber band can be
    // drawn again from the same node.
    QVERIFY(!line.drawComplete());
    line.drawing(cursor);
    QCOMPARE(segments(line.path), QList<QLineF>({QLineF(1, 1, 5, 5)}));
    // Points a millionth of a unit apart count as the same place. Accepting this one would give a
    // line without a direction.
    QVERIFY(!line.Drawing_AddNode(1.000001, 1));   // on the first node
    QCOMPARE(line.nodes.size(), 1);
    QVERIFY(line.Drawing_AddNode(4, 5));
    // drawComplete also brings the sheet up to date: from (1,1) to (4,5) is 3 across and 4 down,
    // so the length reads 5.
    QVERIFY(line.drawComplete());
    QCOMPARE(line.nodes, QList<QPointF>({QPointF(1, 1), QPointF(4, 5)}));
    QVERIFY(near(line.GetProperty()->GetValue(kLength).toDouble(), 5.0));
}

void TstLineItem::dragProtocol()
{
    GvCadItem1_Line line;
    const QList<QPointF> pts{QPointF(0, 0), QPointF(4, 0)};
    line.SetNodes(&pts, 1);
    QSignalSpy spy(&line, &GvCadItem::sig_itemProperty);

    // A drag in progress touches the preview path alone. The nodes change in dragComplete, which
    // is why an abandoned drag has nothing to restore in them.
    line.draging(1, QPointF(0, -3));
    QVERIFY(line.previewing);
    QCOMPARE(line.nodes, pts);
    QCOMPARE(segments(line.previewPath), QList<QLineF>({QLineF(0, 0, 0, -3)}));

    // An index of -1 means that no grip was dropped, and the position passed with it is ignored.
    line.dragComplete(-1, QPointF(0, -3));     // abandoned
    QVERIFY(!line.previewing);
    QCOMPARE(line.nodes, pts);
    line.dragComplete(1, QPointF(0.000001, 0)); // onto node 0: dropped
    QCOMPARE(line.nodes, pts);
    // Neither the abandoned drag nor the dropped one may announce a property change; listeners
    // hear only of nodes that really moved.
    QCOMPARE(spy.count(), 0);

    line.dragComplete(1, QPointF(0, -3));
    QCOMPARE(line.nodes.at(1), QPointF(0, -3));
    QCOMPARE(spy.count(), 1);
    // The signal carries the item's own sheet, and its rows already describe the new line.
    QCOMPARE(spy.at(0).at(0).value<PropertyData*>(), line.GetProperty());
    QVERIFY(near(line.GetProperty()->GetValue(kLength).toDouble(), 3.0));
    QVERIFY(near(line.GetProperty()->GetValue(kAngle).toDouble(), 90.0));
}

void TstLineItem::setNodesModelPoints()
{
    GvCadItem1_Line line;
    const QList<QPointF> model{QPointF(0, 1), QPointF(2, 3)};
    // The factor multiplies y: -1 turns model points with y up into scene points with y down, so
    // (2, 3) is stored as (2, -3).
    line.SetNodes(&model, -1);
    QCOMPARE(line.nodes, QList<QPointF>({QPointF(0, -1), QPointF(2, -3)}));
    QVERIFY(near(line.GetProperty()->GetValue(kLength).toDouble(), std::sqrt(8.0)));
    QCOMPARE(line.edges.size(), 1);
}

void TstLineItem::recordRoundTrip()
{
    GvCadItem1_Line line;
    const QList<QPointF> pts{QPointF(-1, 2), QPointF(3.5, -4)};
    line.SetNodes(&pts, 1);
    line.SetColor(QColor(10, 20, 30));
    line.setLinewidth(3);
    line.setXData(4, QString("tag"));
    // The arrow is set through its sheet row, and the copy gets it back from there once it is read
    // and made.
    line.GetProperty()->setPropertyValue(kArrow, true);
    const QByteArray bytes = line.toByteArray();

    GvCadItem1_Line copy;
    QVERIFY(copy.fromByteArray(bytes));
    // Reading restores the stored data. make() then rebuilds what is derived from them and must
    // follow before the derived state is used.
    copy.make();
    QCOMPARE(copy.nodes, pts);
    QCOMPARE(copy.getColor(), QColor(10, 20, 30));
    QCOMPARE(copy.lineWidth, 3);
    QCOMPARE(copy.getXData(4).toString(), QString("tag"));
    QVERIFY(copy.withArrow);                  // travels in the sheet
    // Writing the copy again must give the same bytes, which also catches stored fields that have
    // no check of their own above.
    QCOMPARE(copy.toByteArray(), bytes);      // no class tail

    // Cut short inside the nodes: refused, nodes cut where the data end.
    GvCadItem1_Line cut;
    QVERIFY(!cut.fromByteArray(bytes.left(bytes.size() / 2)));
    QVERIFY(!cut.fromByteArray(QByteArray()));
    cut.make();                                // must not fail on what was read
}

void TstLineItem::commandLine()
{
    GvCadItem1_Line line;
    const QList<QPointF> pts{QPointF(0, 1), QPointF(1.5, -2)};
    line.SetNodes(&pts, 1);
    line.SetColor(QColor(255, 0, 0));
    line.setLinewidth(2);
    // The command holds red, green, blue and width, then the points with y turned upwards: (0, 1)
    // becomes 0,-1 and (1.5, -2) becomes 1.5,2.
    QCOMPARE(line.GetAutoCadCommands(), QList<QString>({"draw,pline2d,255,0,0,2,0,-1,1.5,2"}));
}

GV_TEST_CLASS(TstLineItem)

// ---------------------------------------------------------------------------
// Text items

class TstTextItems : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheets();
    void recordTail();
    void truncatedRecord_data();
    void truncatedRecord();
    void twoNodeMake();
    void twoNodeDrawing();
    void twoNodeRotate();
    void twoNodeMoveDown();
    void twoNodeDrag();
    void onePointAlign_data();
    void onePointAlign();
    void onePointSetHAlign();
    void onePointMoveDown();
    void onePointDrag();
    void textEdit();
    void heightEdit();
    void colourFollows();
    void setTextAlone();
    void underlineAndMetafile();
    void commandLines();
};

void TstTextItems::initTestCase()
{
    options::create();
}

void TstTextItems::sheets()
{
    GvCadItem0_Text t0(QString("abc"));
    QCOMPARE(t0.GetType(), 0);
    QCOMPARE(t0.GetTypeName(), QString::fromUtf8("文字"));
    QCOMPARE(t0.GetProperty()->GetTableName(), QString::fromUtf8("文字"));
    QCOMPARE(t0.minNodes, 2);
    QCOMPARE(t0.maxNodes, 2);
    QCOMPARE(t0.textItems.size(), 1);
    QVERIFY(t0.textFollowsColor);
    QCOMPARE(sheetNames(t0.GetProperty()), QString::fromUtf8("显示,层名,线宽,颜色,下划线,文本").split(','));
    QCOMPARE(sheetTypes(t0.GetProperty()), QList<int>({-1, 11, 2, 1, 6, 5}));
    QCOMPARE(t0.GetProperty()->GetValue(kText).toString(), QString("abc"));
    QCOMPARE(t0.GetProperty()->GetValue(kUnderline).toBool(), true);
    // Built from a text alone, the item has no nodes yet; they come from drawing or SetNodes.
    QVERIFY(t0.nodes.isEmpty());

    GvCadItem22_Text1p t22(QString("xy"), QPointF(1, 2));
    QCOMPARE(t22.GetType(), 22);
    QCOMPARE(t22.GetTypeName(), QString::fromUtf8("文字"));
    QCOMPARE(t22.minNodes, 1);
    QCOMPARE(t22.maxNodes, 1);
    QCOMPARE(t22.textItems.size(), 1);
    QVERIFY(t22.textFollowsColor);
    QCOMPARE(t22.nodes, QList<QPointF>({QPointF(1, 2)}));
    QCOMPARE(sheetNames(t22.GetProperty()),
             QString::fromUtf8("显示,层名,线宽,文字颜色,下划线,字高,文本").split(','));
    QCOMPARE(sheetTypes(t22.GetProperty()), QList<int>({-1, 11, 2, 1, 6, 4, 5}));
    // Compares the row with the member instead of a number, so the default height can change
    // without touching this test.
    QCOMPARE(t22.GetProperty()->GetValue(kHeight).toDouble(), t22.textHeight);

    GvCadItem0_Text two(QString("q"), QPointF(0, 0), QPointF(5, 1));
    QCOMPARE(two.nodes.size(), 2);   // the constructor does not make
    QCOMPARE(two.nodes.at(1), QPointF(5, 1));
}

void TstTextItems::recordTail()
{
    // Text item with two nodes: base record, then text and vertical position.
    GvCadItem0_Text t0(QString::fromUtf8("标题 a,b"), QPointF(0, 0), QPointF(10, 0));
    t0.setVPosition(0.25);
    t0.SetColor(QColor(1, 2, 3));
    // This call changes the sheet without telling the item. The make() that follows takes the
    // underline from the sheet.
    t0.GetProperty()->setPropertyValue_noSignal(kUnderline, false);
    t0.make();
    const QByteArray b0 = t0.toByteArray();
    {
        // The expected end is written with the same stream class as the record, so string encoding
        // and byte order agree. endsWith then fixes the order of the fields and that nothing
        // follows them.
        QByteArray tail;
        GvByteStream s(&tail, QIODevice::WriteOnly);
        s << QString::fromUtf8("标题 a,b") << 0.25;
        QVERIFY(b0.endsWith(tail));
    }
    GvCadItem0_Text r0;
    QVERIFY(r0.fromByteArray(b0));
    r0.make();
    QCOMPARE(r0.text, QString::fromUtf8("标题 a,b"));
    QCOMPARE(r0.vPosition, 0.25);
    QVERIFY(!r0.underline);
    QCOMPARE(r0.getColor(), QColor(1, 2, 3));
    QCOMPARE(r0.nodes, t0.nodes);
    QCOMPARE(r0.toByteArray(), b0);

    // One-point text: text, vertical position, alignment as a 32-bit integer.
    GvCadItem22_Text1p t22(QString("abc"), QPointF(2, -3));
    t22.setVPosition(-1.5);
    t22.setHAlign(2);
    t22.setTextColor(QColor(200, 0, 0));
    const QByteArray b22 = t22.toByteArray();
    {
        QByteArray tail;
        GvByteStream s(&tail, QIODevice::WriteOnly);
        // The cast fixes the width on disk at four bytes.
        s << QString("abc") << -1.5 << qint32(2);
        QVERIFY(b22.endsWith(tail));
    }
    GvCadItem22_Text1p r22;
    QVERIFY(r22.fromByteArray(b22));
    r22.make();
    QCOMPARE(r22.hAlign, 2);
    QCOMPARE(r22.vPosition, -1.5);
    QCOMPARE(r22.text, QString("abc"));
    QCOMPARE(r22.textColor, QColor(200, 0, 0));
    // The label shows the colour read, not the default it was built with.
    QCOMPARE(r22.textItems.first()->defaultTextColor(), QColor(200, 0, 0));
    QCOMPARE(r22.toByteArray(), b22);
}

void TstTextItems::truncatedRecord_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cut");   // bytes removed from the end
    QTest::newRow("text, last byte of the tail") << 0 << 1;
    QTest::newRow("text, whole tail and more") << 0 << 20;
    // The alignment takes the last four bytes, so removing two ends the data in the middle of it.
    QTest::newRow("one-point, alignment cut") << 22 << 2;
    QTest::newRow("one-point, into the text") << 22 << 14;
}

void TstTextItems::truncatedRecord()
{
    QFETCH(int, type);
    QFETCH(int, cut);
    GvCadItem* source = type == 0
        ? static_cast<GvCadItem*>(new GvCadItem0_Text("tail", QPointF(0, 0), QPointF(4, 0)))
        : static_cast<GvCadItem*>(new GvCadItem22_Text1p("tail", QPointF(1, 1)));
    source->make();
    const QByteArray bytes = source->toByteArray();
    delete source;

    GvCadItem* reader = GvCadItemRegistry::create(type);
    QVERIFY(reader);
    QVERIFY(!reader->fromByteArray(bytes.left(bytes.size() - cut)));
    reader->make();   // what was read must still rebuild
    // A failed read must not spoil the object: the same reader takes the full record afterwards.
    QVERIFY(reader->fromByteArray(bytes));
    delete reader;
}

void TstTextItems::twoNodeMake()
{
    // The points come in right to left and at different heights. Sorting comes before levelling:
    // (0, 7) becomes node 0 and its y is used for both. Levelling first would put the text at y =
    // 5.
    GvCadItem0_Text t(QString("Abc"), QPointF(10, 5), QPointF(0, 7));
    t.make();
    // Ordered left to right; node 1 on node 0's line.
    QCOMPARE(t.nodes, QList<QPointF>({QPointF(0, 7), QPointF(10, 7)}));
    QCOMPARE(t.textItems.first()->toPlainText(), QString("Abc"));
    const QRectF box = labelBox(&t);
    // The text is scaled so that its box spans the nodes, whatever the string and font.
    QVERIFY2(near(box.width(), 10.0, 1e-9), qPrintable(QString::number(box.width())));
    QVERIFY(near(box.left(), 0.0));
    // The node line is 88 % of the text height below its top.
    QVERIFY(near(box.top() + 0.88 * box.height(), 7.0, 1e-9));
    QCOMPARE(segments(t.path), QList<QLineF>({QLineF(0, 7, 10, 7)}));

    // A vertical position of 0.5 lifts the text by half its height.
    t.setVPosition(0.5);
    t.make();
    const QRectF lifted = labelBox(&t);
    QVERIFY(near(lifted.top(), box.top() - 0.5 * box.height(), 1e-9));
    QVERIFY(near(lifted.height(), box.height(), 1e-9));
}

void TstTextItems::twoNodeDrawing()
{
    GvCadItem0_Text t(QString("T"));
    QPointF cursor(9, 9);
    t.drawing(cursor);
    QVERIFY(t.path.isEmpty());
    QVERIFY(!t.Drawing_AddNode(5, 5));
    // The cursor is at (9, 9), but its y is replaced by that of node 0, so the band ends at (9,
    // 5).
    t.drawing(cursor);   // rubber band on node 0's line
    QCOMPARE(segments(t.path), QList<QLineF>({QLineF(5, 5, 9, 5)}));
    // A second node straight below the first would leave the text no width to fill.
    QVERIFY(!t.Drawing_AddNode(5, 9));            // same x: ignored
    QVERIFY(!t.Drawing_AddNode(5.000001, 5));     // on the node: ignored
    QCOMPARE(t.nodes.size(), 1);
    QVERIFY(!t.drawComplete());
    QVERIFY(t.Drawing_AddNode(1, 8));             // left of the first, y ignored
    QCOMPARE(t.nodes.at(1), QPointF(1, 5));
    // Drawing_AddNode keeps the order of the clicks; drawComplete sorts the nodes and builds the
    // label.
    QVERIFY(t.drawComplete());
    QCOMPARE(t.nodes, QList<QPointF>({QPointF(1, 5), QPointF(5, 5)}));
    QVERIFY(near(labelBox(&t).width(), 4.0, 1e-9));
}

void TstTextItems::twoNodeRotate()
{
    GvCadItem0_Text t(QString("R"), QPointF(0, 0), QPointF(10, 0));
    t.make();
    // The turned baseline cannot stay slanted, because the item keeps both nodes level. What
    // remains is its horizontal extent, 10 / sqrt(2) or about 7.07, and the text is squeezed to
    // that.
    t.rotateComplete(QPointF(0, 0), 45, false);
    const double w = 10 / std::sqrt(2.0);
    QCOMPARE(t.nodes.size(), 2);
    QVERIFY(near(t.nodes.at(0).y(), t.nodes.at(1).y()));
    QVERIFY(near(std::abs(t.nodes.at(1).x() - t.nodes.at(0).x()), w, 1e-9));
    QVERIFY(near(labelBox(&t).width(), w, 1e-9));
}

void TstTextItems::twoNodeMoveDown()
{
    GvCadItem0_Text t(QString("a much longer title"), QPointF(0, 0), QPointF(10, 0));
    t.make();
    // The step is 0.1 * 10 = 1 unit. The one-point text measures the same argument in label
    // heights instead.
    t.moveDown(0.1);   // by a tenth of the width, whatever the height
    QVERIFY2(nearPt(t.nodes.at(0), QPointF(0, 1)), qPrintable(str(t.nodes.at(0))));
    QVERIFY(nearPt(t.nodes.at(1), QPointF(10, 1)));
}

void TstTextItems::twoNodeDrag()
{
    GvCadItem0_Text t(QString("drag"), QPointF(0, 0), QPointF(10, 0));
    t.make();
    const QList<QPointF> before = t.nodes;

    // Grip 1 onto node 0: nothing changes, and the text is back in place
    // after the preview squeezed it to nothing.
    t.draging(1, QPointF(0, 0));
    QVERIFY(t.previewing);
    QCOMPARE(t.nodes, before);
    QVERIFY(labelBox(&t).width() < 1e-9);
    t.dragComplete(1, QPointF(0, 0));
    QVERIFY(!t.previewing);
    QCOMPARE(t.nodes, before);
    QVERIFY(near(labelBox(&t).width(), 10.0, 1e-9));

    // Grip 0 carries node 1 horizontally.
    t.draging(0, QPointF(2, 3));
    QCOMPARE(segments(t.previewPath), QList<QLineF>({QLineF(2, 3, 12, 3)}));
    t.dragComplete(0, QPointF(2, 3));
    QCOMPARE(t.nodes, QList<QPointF>({QPointF(2, 3), QPointF(12, 3)}));

    // Grip 1 past node 0: the nodes swap and keep node 0's line.
    t.dragComplete(1, QPointF(-4, 7));
    QCOMPARE(t.nodes, QList<QPointF>({QPointF(-4, 7), QPointF(2, 7)}));
    QVERIFY(near(labelBox(&t).width(), 6.0, 1e-9));
}

void TstTextItems::onePointAlign_data()
{
    QTest::addColumn<int>("align");
    QTest::newRow("begins at the node") << 0;
    QTest::newRow("centred") << 1;
    QTest::newRow("ends at the node") << 2;
}

void TstTextItems::onePointAlign()
{
    QFETCH(int, align);
    GvCadItem22_Text1p t(QString("Label"), QPointF(20, 10));
    // The members are written directly here, which has no visible effect until make() runs.
    t.textHeight = 2.5;
    t.hAlign = align;
    t.make();
    const QRectF box = labelBox(&t);
    const double tol = 1e-6;   // placement turns with an approximate pi
    QVERIFY2(near(box.height(), 2.5, 1e-9), qPrintable(QString::number(box.height())));
    // Picks the part of the box that has to sit on the node: the left edge for 0, the centre for
    // 1, the right edge for 2.
    const double anchorX = align == 0 ? box.left() : align == 1 ? box.center().x() : box.right();
    QVERIFY2(near(anchorX, 20, tol), qPrintable(QString::number(anchorX, 'g', 12)));
    // Stands on the node: top at height / 1.1 above it.
    QVERIFY(near(box.top(), 10 - 2.5 / 1.1, tol));
    // The underline is the base line, 88 % down the box.
    const QList<QLineF> segs = segments(t.path);
    QCOMPARE(segs.size(), 1);
    QVERIFY(near(segs.first().y1(), box.top() + 0.88 * 2.5, tol));
    QVERIFY(near(segs.first().length(), box.width(), tol));
}

void TstTextItems::onePointSetHAlign()
{
    GvCadItem22_Text1p t(QString("Label"), QPointF(0, 0));
    t.make();
    // In contrast to setVPosition and the plain members, no make() is needed after this call.
    t.setHAlign(2);
    QVERIFY(near(labelBox(&t).right(), 0, 1e-6));
    t.setHAlign(1);   // rebuilds at once
    QVERIFY(near(labelBox(&t).center().x(), 0, 1e-6));
}

void TstTextItems::onePointMoveDown()
{
    GvCadItem22_Text1p t(QString("x"), QPointF(1, 1));
    t.textHeight = 3;
    t.make();
    const double h = labelBox(&t).height();
    t.moveDown(1);
    QVERIFY(nearPt(t.nodes.first(), QPointF(1, 1 + h)));
    // A negative factor moves up: from 1 + h back by half a height to 1 + h / 2.
    t.moveDown(-0.5);
    QVERIFY(nearPt(t.nodes.first(), QPointF(1, 1 + h / 2)));
}

void TstTextItems::onePointDrag()
{
    GvCadItem22_Text1p t(QString("x"), QPointF(0, 0));
    // The sheet is changed silently, and make() then leaves out the underline, which is the whole
    // path of this item.
    t.GetProperty()->setPropertyValue_noSignal(kUnderline, false);
    t.make();
    QVERIFY(t.path.isEmpty());

    t.draging(0, QPointF(5, 5));
    QVERIFY(t.previewing);
    QCOMPARE(t.nodes.first(), QPointF(0, 0));
    // Line to the cursor plus the base line, underline or not.
    const QList<QLineF> segs = segments(t.previewPath);
    QCOMPARE(segs.size(), 2);
    QCOMPARE(segs.first(), QLineF(0, 0, 5, 5));
    QVERIFY(near(labelBox(&t).left(), 5, 1e-6));

    // Regression: abandoning the drag (index -1, the editor passes the
    // origin) used to move the text there; it goes back to its node.
    t.dragComplete(-1, QPointF(0, 0));
    QVERIFY(!t.previewing);
    // The node lies at the origin, so a drop position of (0, 0) alone could not show that the
    // point is ignored. A second one away from the node does.
    t.dragComplete(-1, QPointF(9, 9));
    QCOMPARE(t.nodes.first(), QPointF(0, 0));
    QVERIFY(near(labelBox(&t).left(), 0, 1e-6));

    t.dragComplete(0, QPointF(5, 5));
    QCOMPARE(t.nodes.first(), QPointF(5, 5));
}

void TstTextItems::textEdit()
{
    GvCadItem22_Text1p t(QString("old"), QPointF(0, 0));
    t.make();
    // A text edited in the sheet reaches the label at once, without make().
    t.GetProperty()->setPropertyValue(kText, QString("new text"));
    QCOMPARE(t.textItems.first()->toPlainText(), QString("new text"));
    QCOMPARE(t.text, QString("new text"));

    GvCadItem0_Text t0(QString("c"), QPointF(0, 0), QPointF(3, 0));
    t0.make();
    t0.GetProperty()->setPropertyValue(kText, QString("changed"));
    QCOMPARE(t0.textItems.first()->toPlainText(), QString("changed"));
    // The longer text is squeezed into the same 3 units, since the nodes set the width.
    QVERIFY(near(labelBox(&t0).width(), 3.0, 1e-9));
}

void TstTextItems::heightEdit()
{
    GvCadItem22_Text1p t(QString("h"), QPointF(0, 0));
    t.make();
    t.GetProperty()->setPropertyValue(kHeight, 7.0);
    QCOMPARE(t.textHeight, 7.0);
    QVERIFY2(near(labelBox(&t).height(), 7.0, 1e-9), qPrintable(QString::number(labelBox(&t).height())));
}

void TstTextItems::colourFollows()
{
    // The label colour follows "颜色" on the two-node text ...
    GvCadItem0_Text t0(QString("c"), QPointF(0, 0), QPointF(3, 0));
    t0.make();
    t0.GetProperty()->setPropertyValue(QString::fromUtf8("颜色"), QColor(0, 0, 255));
    QCOMPARE(t0.getColor(), QColor(0, 0, 255));
    QCOMPARE(t0.textColor, QColor(0, 0, 255));
    QCOMPARE(t0.textItems.first()->defaultTextColor(), QColor(0, 0, 255));
    // ... and "文字颜色" sets it on the one-point text.
    GvCadItem22_Text1p t(QString("c"), QPointF(0, 0));
    t.make();
    t.GetProperty()->setPropertyValue(QString::fromUtf8("文字颜色"), QColor(0, 128, 0));
    QCOMPARE(t.textColor, QColor(0, 128, 0));
    QCOMPARE(t.textItems.first()->defaultTextColor(), QColor(0, 128, 0));
}

void TstTextItems::setTextAlone()
{
    GvCadItem0_Text t(QString("kept"), QPointF(0, 0), QPointF(3, 0));
    t.make();
    // setText does not reach the sheet, and make() takes the text from there, so the old one
    // returns. A lasting change goes through the sheet row, as in textEdit.
    t.setText(QString("lost"));
    t.make();
    QCOMPARE(t.textItems.first()->toPlainText(), QString("kept"));
    GvCadItem22_Text1p p(QString("kept"), QPointF(0, 0));
    p.setText(QString("lost"));
    p.make();
    QCOMPARE(p.textItems.first()->toPlainText(), QString("kept"));
}

void TstTextItems::underlineAndMetafile()
{
    GvCadItem0_Text t(QString("wmf"), QPointF(0, 0), QPointF(10, 0));
    t.make();
    QVERIFY(!t.path.isEmpty());
    GvWmf with;
    t.exportWmf(&with);
    const EmfCounts a = countEmf(with, "text_underline.emf");

    // The signalling setter is used, so the member and the path follow immediately.
    t.GetProperty()->setPropertyValue(kUnderline, false);
    QVERIFY(!t.underline);
    QVERIFY(t.path.isEmpty());
    GvWmf without;
    t.exportWmf(&without);
    const EmfCounts b = countEmf(without, "text_plain.emf");
    QCOMPARE(a.texts, 1);
    QCOMPARE(b.texts, 1);
    // The counts are compared with each other and not with fixed numbers, so line records that
    // belong to the metafile itself do not matter.
    QCOMPARE(a.lines, b.lines + 1);   // the underline is the only path

    GvCadItem22_Text1p p(QString("wmf"), QPointF(0, 0));
    p.make();
    GvWmf one;
    p.exportWmf(&one);
    const EmfCounts c = countEmf(one, "text1p_underline.emf");
    QCOMPARE(c.texts, 1);
    // The count without underline from the two-node text serves as the base here as well.
    QCOMPARE(c.lines, b.lines + 1);
}

void TstTextItems::commandLines()
{
    // One-point text of height 1 at (2, -3), beginning at the node: top
    // edge at y = -3 - 1/1.1, so the insertion y (y up) is
    // 3 + 1/1.1 - 1/1.28 = 3.127841, the height field half the box.
    GvCadItem22_Text1p p(QString("a,b"), QPointF(2, -3));
    p.textHeight = 1;
    p.textColor = QColor(1, 2, 3);
    p.make();
    const QList<QString> lines = p.GetAutoCadCommands();
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith("draw,pline2d,"), qPrintable(lines.at(0)));
    // The top edge is at 3 + 1/1.1 = 3.90909 with y up, and the base line lies 0.88 below it, at
    // 3.02909.
    QVERIFY2(lines.at(0).contains(",2,3.02909,"), qPrintable(lines.at(0)));   // base line, y up
    // The comma separates the fields, so a comma inside the text is written as /@.
    QCOMPARE(lines.at(1), QString("draw,text,1,2,3,a/@b,2,3.12784,0.5,0"));

    // Two-node text: insertion point on the left node's vertical.
    GvCadItem0_Text t(QString("x,y,z"), QPointF(0, 0), QPointF(10, 0));
    t.make();
    const QList<QString> tl = t.GetAutoCadCommands();
    QCOMPARE(tl.size(), 2);
    // Colour and width are taken from the item, so the test does not depend on their defaults.
    QCOMPARE(tl.at(0), QString("draw,pline2d,%1,%2,%3,%4,0,0,10,0")
                           .arg(t.color.red()).arg(t.color.green()).arg(t.color.blue()).arg(t.lineWidth));
    const QStringList f = tl.at(1).split(',');
    // Ten fields show that the escaping worked; the two commas of the text left as they are would
    // give twelve.
    QCOMPARE(f.size(), 10);
    QCOMPARE(f.at(5), QString("x/@y/@z"));
    const double h = labelBox(&t).height();
    QCOMPARE(f.at(6), QString("0"));
    // The base line is at y = 0 and the top 0.88 * h above it, from which h / 1.28 is taken off.
    // The tolerance grows with h because numbers are printed with about six digits.
    QVERIFY(near(f.at(7).toDouble(), 0.88 * h - h / 1.28, 1e-5 * h));
    QVERIFY(near(f.at(8).toDouble(), h / 2, 1e-5 * h));
    QCOMPARE(f.at(9), QString("0"));
}

GV_TEST_CLASS(TstTextItems)

// ---------------------------------------------------------------------------
// Registration for the item-tree reader

class TstTextLineRegistry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void registered();
    void treeRoundTrip();
    void cloneEqual();
};

void TstTextLineRegistry::initTestCase()
{
    options::create();
}

void TstTextLineRegistry::registered()
{
    for (int type : {0, 1, 22}) {
        QVERIFY(GvCadItemRegistry::isRegistered(type));
        // The registry knows items by number alone. The second argument becomes the text of the
        // two text items; the line accepts it as well.
        GvCadItem* item = GvCadItemRegistry::create(type, QString("made"));
        QVERIFY(item);
        QCOMPARE(item->GetType(), type);
        delete item;
    }
    // A failing check returns from the slot at once, so the smart pointer frees the item on that
    // path too.
    std::unique_ptr<GvCadItem> t0(GvCadItemRegistry::create(0, QString("made")));
    QVERIFY(t0);
    // The static cast relies on the type number checked in the loop above.
    QCOMPARE(static_cast<GvCadItem0_Text*>(t0.get())->text, QString("made"));
    std::unique_ptr<GvCadItem> t22(GvCadItemRegistry::create(22, QString("made")));
    QVERIFY(t22);
    QCOMPARE(static_cast<GvCadItem22_Text1p*>(t22.get())->text, QString("made"));
}

void TstTextLineRegistry::treeRoundTrip()
{
    // A line holding both text items as child drawing items.
    auto* line = new GvCadItem1_Line();
    const QList<QPointF> pts{QPointF(0, 0), QPointF(8, -6)};
    line->SetNodes(&pts, 1);
    auto* t0 = new GvCadItem0_Text(QString("two"), QPointF(0, 2), QPointF(6, 2));
    t0->make();
    auto* t22 = new GvCadItem22_Text1p(QString("one"), QPointF(4, 4));
    t22->setHAlign(1);
    // The order of these calls is the order in the record and after reading, so the children are
    // later told apart by position.
    line->setChild(t0);
    line->setChild(t22);
    QGraphicsScene scene(0, 0, 400, 300);
    // Only the parent is added; the children come along with it, and the scene deletes them all.
    scene.addItem(line);

    const QByteArray bytes = sceneBytes(&scene);

    QGraphicsScene other(0, 0, 400, 300);
    {
        GvByteStream s(bytes);
        QString error;
        QVERIFY2(GvCadItemTree::scene_streamRead(&other, &s, &error), qPrintable(error));
    }
    const QList<GvCadItem*> tops = GvCadItemTree::scene_topItems(&other);
    QCOMPARE(tops.size(), 1);
    QCOMPARE(tops.first()->GetType(), 1);
    const QList<GvCadItem*> kids = GvCadItemTree::item_childItems(tops.first());
    QCOMPARE(kids.size(), 2);
    QCOMPARE(kids.at(0)->GetType(), 0);
    QCOMPARE(kids.at(1)->GetType(), 22);
    // The label already holds its text, so the reader has rebuilt the items and no make() is
    // needed here.
    QCOMPARE(static_cast<GvCadItem0_Text*>(kids.at(0))->textItems.first()->toPlainText(), QString("two"));
    QCOMPARE(static_cast<GvCadItem22_Text1p*>(kids.at(1))->hAlign, 1);
    // From (0, 0) to (8, -6) is a 6-8-10 triangle, so a length of 10 shows that both nodes and the
    // sheet of the parent came back.
    QVERIFY(near(tops.first()->GetProperty()->GetValue(kLength).toDouble(), 10.0));

    const QByteArray again = sceneBytes(&other);
    // Equal bytes after writing the second scene cover what the single checks above leave out,
    // such as the children's nodes.
    QCOMPARE(again, bytes);
}

void TstTextLineRegistry::cloneEqual()
{
    GvCadItem22_Text1p t(QString("c"), QPointF(1, 2));
    t.setHAlign(2);
    std::unique_ptr<GvCadItem> c(t.clone());
    QVERIFY(c);
    QCOMPARE(c->GetType(), 22);
    // The items have no comparison of their own, so their records stand in for one.
    QCOMPARE(c->toByteArray(), t.toByteArray());
    // The copy belongs to no scene, which leaves the smart pointer as its only owner.
    QVERIFY(!c->scene());
}

GV_TEST_CLASS(TstTextLineRegistry)

// ---------------------------------------------------------------------------
// Grips of a selected item

class TstTextLineGrips : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void gripSize_data();
    void gripSize();
};

void TstTextLineGrips::initTestCase()
{
    options::create();
}

void TstTextLineGrips::gripSize_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("node");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("pixels");
    // The expected width is in image pixels and must not change with the zoom: 10 pixels are 10
    // units at zoom 1 but 2.5 units at zoom 4.
    QTest::newRow("line, node 0, zoom 1") << 1 << 0 << 1.0 << 10;
    QTest::newRow("line, node 1, zoom 4") << 1 << 1 << 4.0 << 10;
    QTest::newRow("text, node 0, zoom 3") << 0 << 0 << 3.0 << 10;
    // Node 1 of the text has a smaller grip, 6 pixels wide, or 1.5 units at zoom 4.
    QTest::newRow("text, smaller node 1 grip") << 0 << 1 << 4.0 << 6;
    QTest::newRow("one-point text, zoom 2") << 22 << 0 << 2.0 << 10;
}

void TstTextLineGrips::gripSize()
{
    QFETCH(int, type);
    QFETCH(int, node);
    QFETCH(double, zoom);
    QFETCH(int, pixels);
    GvCadItem* item = GvCadItemRegistry::create(type, QString("g"));
    QVERIFY(item);
    // The one-point text takes a single node, the other two need a pair.
    const QList<QPointF> pts = type == 22 ? QList<QPointF>{QPointF(50, 50)}
                                          : QList<QPointF>{QPointF(30.5, 20.5), QPointF(70.5, 60.5)};
    // Black keeps the item's own strokes from being counted as green grip pixels.
    item->SetColor(QColor(Qt::black));
    item->SetNodes(&pts, 1);
    // Asks the item for the node and not pts, because the text moves node 1 to the height of node
    // 0: (70.5, 60.5) becomes (70.5, 20.5), and the grip is drawn there.
    const QPointF at = item->nodes.at(node);
    const int measured = gripPixels(item, at, zoom);
    // One pixel of difference is allowed, since the edges of the grip need not fall on pixel
    // borders.
    QVERIFY2(std::abs(measured - pixels) <= 1, qPrintable(QString::number(measured)));
    // gripPixels has taken the item out of its scene again, so it has to be deleted here.
    delete item;
}

GV_TEST_CLASS(TstTextLineGrips)

#include "tst_textline.moc"
