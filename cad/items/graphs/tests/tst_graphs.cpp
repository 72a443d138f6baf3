// The graph items: frame, axes and their limits, the mapping between graph
// values and the drawing, drags, resizing, the cursor read-out, exports,
// records, the single-curve graph's curve and integral, the multi-curve
// graph's markers, legend and channel bed, and a rendered picture of both.
#include "../../../core/tests/tst_editorfixture.h"
#include "gvcadsnap.h"
#include "gvcaditem94_graph.h"
#include "gvcaditem96_graphM.h"
#include "gvcaditemregistry.h"
#include "gvcaditemtree.h"
#include "gvmsg.h"
#include "gvstream.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"
#include "gvwmf.h"
#include "options.h"
#include "propertydata.h"
#include "tst_itemfixture.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>

using namespace itemtest;

namespace {

// Filled by boxSink with the text of each box, without its caption. It stands at namespace level
// because the sinks are plain functions and have no object to write to. Its content belongs to the
// BoxCatcher that is alive.
QStringList boxes;
void boxSink(const QString&, const QString& text) { boxes << text; }
void lineSink(const QString&) {}

// Catches message boxes while alive.
struct BoxCatcher
{
    // As a member initialiser this runs before the constructor body: the sinks are swapped and the
    // previous ones kept for the destructor. A test that leaves early through a failed QCOMPARE
    // still restores them, because the destructor runs on return.
    GvMsg::Sink old = GvMsg::setSink({&lineSink, &boxSink});
    BoxCatcher() { boxes.clear(); }
    ~BoxCatcher() { GvMsg::setSink(old); }
};

double sheet(const GvCadItem& item, const char* caption)
{
    return item.GetProperty()->GetValue(u(caption)).toDouble();
}

void setSheet(GvCadItem& item, const char* caption, const QVariant& value)
{
    // As the property dock does: the value, then the change signal.
    item.GetProperty()->setPropertyValue(u(caption), value);
}

// Keeps the order of textItems, and callers count on it: x ticks from left to right, y ticks from
// the bottom up, legend texts, then the x name, the y name and the title. With 10 divisions on
// both axes, index 10 is the last x tick and index 11 the lowest y tick.
QStringList visibleTexts(const GvCadItem& item)
{
    QStringList out;
    for (QGraphicsTextItem* t : item.textItems) {
        // isVisibleTo asks about the label relative to its item, so the answer does not depend on
        // whether the item itself is shown or stands in a scene. Labels that are hidden but still
        // in the list are skipped.
        if (t->isVisibleTo(&item))
            out << t->toPlainText();
    }
    return out;
}

// The frame's own label: the child text that is not one of the labels.
QGraphicsTextItem* cursorLabelOf(GvCadItem& item)
{
    for (QGraphicsItem* child : item.childItems()) {
        auto* t = dynamic_cast<QGraphicsTextItem*>(child);
        if (t && !item.textItems.contains(t))
            return t;
    }
    return nullptr;
}

// A record of one curve in a frame from (0, 100) to (200, -40).
gv::GvGraphdata record(QList<QPointF> points, bool spline = false, double yMin = 0, double yMax = 0)
{
    // The height is negative because y runs down in the scene: 100 - 140 puts the upper edge at
    // -40. With the default yMin and yMax, both 0, the limits are not in order, so the graph works
    // them out from the points.
    gv::GvGraphdata d;
    d.type = 1;
    d.name = u("测点A");
    d.points = points;
    d.x = 0;
    d.y = 100;
    d.width = 200;
    d.height = -140;
    d.spline = spline;
    d.xGrid = 8;
    d.yGrid = 5;
    d.yMin = yMin;
    d.yMax = yMax;
    return d;
}

// The frame runs from (0, 100) to (90, 0). With x values 0 to 90 and y limits 0 to 100, one value
// unit is one scene unit, so value (45, 55) lands on (45, 45). The 20 and 10 divisions give 21 and
// 11 tick labels, the 32 texts that stand ahead of the legend.
gv::GvGraphdataM recordM(int type, QList<QList<QPointF>> curves, QStringList names, double yMin = 0,
                         double yMax = 0)
{
    gv::GvGraphdataM d;
    d.type = type;
    d.name = u("沿程水位");
    d.curves = curves;
    d.curveNames = names;
    d.x = 0;
    d.y = 100;
    d.width = 90;
    d.height = -100;
    d.spline = false;
    d.xGrid = 20;
    d.yGrid = 10;
    d.yMin = yMin;
    d.yMax = yMax;
    return d;
}

// Elements of the path within `radius` of p but not on it: marker corners
// around a curve point (the curve itself passes through the point).
int elementsAround(const QPainterPath& path, QPointF p, double radius)
{
    int n = 0;
    for (int i = 0; i < path.elementCount(); ++i) {
        // The lower bound of 1e-9 drops the curve's own vertex at p. The radius has to stay below
        // the distance to the next vertex or marker, or these would be counted too.
        const double d = QLineF(p, QPointF(path.elementAt(i))).length();
        if (d > 1e-9 && d <= radius + 1e-9)
            ++n;
    }
    return n;
}

// Largest distance from p of the path's elements within `radius` of it.
double extentAround(const QPainterPath& path, QPointF p, double radius)
{
    // Stays 0 when the circle holds nothing but p itself, or nothing at all. There is no lower
    // bound as in elementsAround, because a distance of 0 cannot raise the maximum.
    double e = 0;
    for (int i = 0; i < path.elementCount(); ++i) {
        const double d = QLineF(p, QPointF(path.elementAt(i))).length();
        if (d <= radius)
            e = std::max(e, d);
    }
    return e;
}

// Compares whole segments by their end points, in either direction. A segment that is only part of
// a longer one in the path does not match, so callers name the ends exactly as the curve's points
// give them.
bool hasSegmentIn(const QPainterPath& path, QLineF s, double tol = 1e-9)
{
    for (const QLineF& l : segments(path)) {
        if ((nearPt(l.p1(), s.p1(), tol) && nearPt(l.p2(), s.p2(), tol))
            || (nearPt(l.p1(), s.p2(), tol) && nearPt(l.p2(), s.p1(), tol)))
            return true;
    }
    return false;
}

// The item must not belong to another scene that is still in use, because addItem moves it over.
QByteArray treeOf(GvCadItem* item)
{
    QGraphicsScene scene;
    scene.addItem(item);
    const QByteArray bytes = sceneBytes(&scene);
    // Taking the item out hands it back to the caller. Left in, it would be deleted with the local
    // scene, and the callers go on comparing with it.
    scene.removeItem(item);
    return bytes;
}

// The item returned belongs to the scene passed in, so that scene has to outlive every use of it
// and the caller must not delete it. A null result means either that the read failed or that the
// scene did not end up with exactly one top item.
GvCadItem* readTree(const QByteArray& bytes, QGraphicsScene& scene)
{
    GvByteStream s(bytes);
    QString error;
    if (!GvCadItemTree::scene_streamRead(&scene, &s, &error))
        return nullptr;
    const QList<GvCadItem*> items = GvCadItemTree::scene_topItems(&scene);
    return items.size() == 1 ? items.first() : nullptr;
}

// Writes one entry per row as caption, colon and type number, with a trailing "-" when the row is
// locked. Group rows get no "-" even though they hold nothing to edit: "x方向:-1" is a group,
// "积分:4-" a locked number.
QString sheetListing(const PropertyData* p)
{
    QStringList out;
    for (int i = 0; i < p->count(); ++i)
        out << QStringLiteral("%1:%2%3").arg(p->GetName(i)).arg(p->getPropertyType(i))
                   .arg(p->isEditable(i) || p->isGroupName(i) ? "" : "-");
    return out.join(',');
}

} // namespace

// ---------------------------------------------------------------------------
// Frame and axes

class TstGraphFrame : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase first, then the tests in the order declared here. A slot ending
    // in _data is not a test: it fills the rows for the slot of the same name without the ending,
    // so the two have to be renamed together.
    void initTestCase();
    void limitRules_data();
    void limitRules();
    void tickDecimals_data();
    void tickDecimals();
    void tickLabels();
    void gridCounts_data();
    void gridCounts();
    void graphNames_data();
    void graphNames();
    void mapping_data();
    void mapping();
    void equalLimits();
    void cornerDrag_data();
    void cornerDrag();
    void resizeIntoBox();
    void cursorReadOut();
    void moveAndFixedTransforms();
    void exports();
};

void TstGraphFrame::initTestCase()
{
    options::create();
}

void TstGraphFrame::limitRules_data()
{
    QTest::addColumn<bool>("tight");
    QTest::addColumn<QList<QPointF>>("values");
    QTest::addColumn<QList<double>>("limits");   // x min, x max, y min, y max
    // A fifth of the range goes on either side, 3 - 0.2 and 4 + 0.2, and a range this small is
    // widened by another 2 at both ends, giving 0.8 and 6.2.
    QTest::newRow("margin, range 1 widened by 2")
        << false << pts({{1, 3}, {2, 4}, {3, 3.5}}) << QList<double>{1, 3, 0.8, 6.2};
    // Here the fifth is 2 and nothing is added to it: 0 - 2 and 10 + 2.
    QTest::newRow("margin, range 10: a fifth either side")
        << false << pts({{0, 0}, {5, 10}, {10, 4}}) << QList<double>{0, 10, -2, 12};
    // The range is 0.877 and a fifth of it 0.1754. With the further 2 the limits come to -2.0524
    // and 3.1754, which are rounded to -2.1 and 3.2.
    QTest::newRow("margin, rounded to one decimal")
        << false << pts({{0, 0.123}, {1, 1.0}}) << QList<double>{0, 1, -2.1, 3.2};
    // The smallest x is 2 but the limits are 7 and 4, the first and the last point. The x minimum
    // may therefore lie above the x maximum, and the curve then runs backwards over the axis.
    QTest::newRow("margin, x from the first and the last point")
        << false << pts({{7, 0}, {2, 10}, {4, 0}}) << QList<double>{7, 4, -2, 12};
    QTest::newRow("margin, one point: x one unit either side")
        << false << pts({{5, 1}}) << QList<double>{4, 6, -1, 3};
    // A constant curve has no range to map, so the tight rule opens it by 0.001 on either side.
    QTest::newRow("tight, constant 5")
        << true << pts({{0, 5}, {1, 5}, {2, 5}}) << QList<double>{0, 2, 4.999, 5.001};
    // A range of 0.001 is small but real, so the limits stay on the data and the widening for a
    // constant curve does not apply.
    QTest::newRow("tight, range 1e-3 kept")
        << true << pts({{0, 2.0}, {1, 2.001}}) << QList<double>{0, 1, 2.0, 2.001};
    // 0.123456789 becomes 0.1234568. The test's tolerance of 1e-12 is fine enough to tell the
    // rounded limit from the raw value.
    QTest::newRow("tight, seven decimals")
        << true << pts({{0, 0.123456789}, {1, 1}}) << QList<double>{0, 1, 0.1234568, 1};
    // With no width in x the tight rule does what the margin rule does for one point: 3 - 1 and 3
    // + 1.
    QTest::newRow("tight, all x equal")
        << true << pts({{3, 0}, {3, 1}}) << QList<double>{2, 4, 0, 1};
}

void TstGraphFrame::limitRules()
{
    QFETCH(bool, tight);
    QFETCH(QList<QPointF>, values);
    QFETCH(QList<double>, limits);
    GvCadItem94_graph g(0);
    g.setFrameRect(QRectF(0, 0, 100, 50));
    if (tight)
        g.setValueLine_autoMinMax_tiny(values);
    else
        g.setValueLine_autoMinMax(values);
    QCOMPARE(sheet(g, "x最小值"), limits[0]);
    QCOMPARE(sheet(g, "x最大值"), limits[1]);
    QVERIFY2(near(sheet(g, "y最小值"), limits[2], 1e-12), qPrintable(QString::number(sheet(g, "y最小值"), 'g', 17)));
    QVERIFY2(near(sheet(g, "y最大值"), limits[3], 1e-12), qPrintable(QString::number(sheet(g, "y最大值"), 'g', 17)));
    // The curve is placed under the new limits.
    g.make();
    // The handle list starts with the two frame corners, and the curve points follow in order.
    // Curve point i is therefore handle 2 + i, a numbering that the drag tests rely on.
    QCOMPARE(g.GetDragNodes()->size(), 2 + values.size());
    QVERIFY(nearPt(g.GetDragNodes()->at(2), g.mapfromValue({values.first()}).first()));
}

// Ranges of 10 and more get one decimal, 2 and 0.5 get two, and 0.01 gets four. Zero, negative and
// not-a-number ranges fall back to one. The tiny range is held at 15, about as many significant
// digits as a double carries.
void TstGraphFrame::tickDecimals_data()
{
    QTest::addColumn<double>("range");
    QTest::addColumn<int>("decimals");
    QTest::newRow("1000") << 1000.0 << 1;
    QTest::newRow("100") << 100.0 << 1;
    QTest::newRow("10") << 10.0 << 1;
    QTest::newRow("2") << 2.0 << 2;
    QTest::newRow("0.5") << 0.5 << 2;
    QTest::newRow("0.01") << 0.01 << 4;
    QTest::newRow("zero") << 0.0 << 1;
    QTest::newRow("negative") << -5.0 << 1;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1;
    QTest::newRow("below what a double tells apart") << 1e-30 << 15;
}

void TstGraphFrame::tickDecimals()
{
    QFETCH(double, range);
    QFETCH(int, decimals);
    QCOMPARE(GvGraphItem::tickDecimals(range), decimals);
}

void TstGraphFrame::tickLabels()
{
    // x 0 .. 0.5 in 5 divisions, y -1 .. 1 in 4: two decimals on both.
    GvCadItem94_graph g(0);
    g.setFrameRect(QRectF(0, 0, 100, 80));
    // These writes do not raise the change signal that setSheet does, so the limits and counts can
    // be put in one by one and make() builds the graph once at the end.
    g.GetProperty()->setPropertyValue_noSignal(u("x最大值"), 0.5);
    g.GetProperty()->setPropertyValue_noSignal(u("y最小值"), -1);
    g.GetProperty()->setPropertyValue_noSignal(u("y最大值"), 1);
    g.GetProperty()->setPropertyValue_noSignal(u("x网格线"), 5);
    g.GetProperty()->setPropertyValue_noSignal(u("y网格线"), 4);
    g.make();
    // Ticks, then the axis names; no title for type 0.
    QCOMPARE(visibleTexts(g), QStringList({"0.00", "0.10", "0.20", "0.30", "0.40", "0.50", "-1.00", "-0.50",
                                           "0.00", "0.50", "1.00", "x", "y"}));
    // The x ticks stand below the frame, one under each grid position.
    const QList<QGraphicsTextItem*> labels = [&] {
        QList<QGraphicsTextItem*> l;
        for (QGraphicsTextItem* t : g.textItems)
            if (t->isVisibleTo(&g))
                l << t;
        return l;
    }();
    // Label offsets are multiples of the text height: the x ticks stand 0.1 h below the lower
    // edge, the y ticks 0.2 h left of the left edge.
    const double h = g.getTextHeight();
    for (int i = 0; i <= 5; ++i)
        QVERIFY(nearPt(labels[i]->pos(), QPointF(20.0 * i, 80 + 0.1 * h)));
    // Labels 0 to 5 are the x ticks, so 6 is the lowest y tick, at the lower edge y 80, and 10 the
    // highest, at the upper edge y 0.
    QVERIFY(nearPt(labels[6]->pos(), QPointF(-0.2 * h, 80)));
    QVERIFY(nearPt(labels[10]->pos(), QPointF(-0.2 * h, 0)));

    // A title adds one label; the label count does not grow over rebuilds.
    setSheet(g, "名称", u("标题"));
    g.make();
    // Six x ticks, five y ticks, then the two axis names and the title. The second make() must
    // reuse or replace the earlier labels, or the count would be higher.
    QCOMPARE(visibleTexts(g).size(), 6 + 5 + 3);
    QCOMPARE(visibleTexts(g).last(), u("标题"));
}

// A count of n divisions gives n - 1 lines inside the frame and n + 1 tick labels. Counts are held
// between 1 and maxGridLines before that. So -4 by 2 acts as 1 by 2: no vertical line and 2 + 3 =
// 5 labels.
void TstGraphFrame::gridCounts_data()
{
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("ny");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("labels");   // tick labels
    QTest::newRow("defaults") << 10 << 10 << 9 << 22;
    QTest::newRow("x 0: no vertical lines, two x ticks") << 0 << 10 << 0 << 13;
    QTest::newRow("x negative") << -4 << 2 << 0 << 5;
    QTest::newRow("damaged count held at the most an axis takes")
        << 2000000000 << 1 << GvGraphItem::maxGridLines - 1 << GvGraphItem::maxGridLines + 1 + 2;
}

void TstGraphFrame::gridCounts()
{
    QFETCH(int, nx);
    QFETCH(int, ny);
    QFETCH(int, vertical);
    QFETCH(int, labels);
    GvCadItem94_graph g(0);
    g.GetProperty()->setPropertyValue_noSignal(u("x网格线"), nx);
    g.GetProperty()->setPropertyValue_noSignal(u("y网格线"), ny);
    const QList<QPointF> frame{QPointF(0, 50), QPointF(100, 0)};
    g.SetNodes(&frame, 1);
    int v = 0;
    // A line whose two x values are exactly equal is vertical, and the comparison adds 1 for it.
    // The rest of the grid lines are taken as horizontal in the check after next.
    for (const QLineF& l : g.getGridLines())
        v += l.x1() == l.x2();
    QCOMPARE(v, vertical);
    // Repeats the clamp for the y count: 10 gives 9 horizontal lines and 1 gives none.
    QCOMPARE(int(g.getGridLines().size()) - v, std::max(1, std::min(ny, GvGraphItem::maxGridLines)) - 1);
    // The two extra texts are the axis names. Type 0 brings no title.
    QCOMPARE(visibleTexts(g).size(), labels + 2);

    // Snapping to the grid puts the grid lines among the edges.
    const int sides = int(g.GetEdges()->size());
    QCOMPARE(sides, 4);
    setSheet(g, "捕捉到网格线", true);
    // setSheet raises the change signal, so the edge list has to follow without a call to make().
    // Switching the row off again must leave just the four sides.
    QCOMPARE(g.GetEdges()->size(), sides + g.getGridLines().size());
    setSheet(g, "捕捉到网格线", false);
    QCOMPARE(g.GetEdges()->size(), sides);
}

void TstGraphFrame::graphNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names");   // x, y, type name, title
    QTest::newRow("1") << 1 << QStringList{u("时间(h)"), u("水位(m)"), u("水位(时间)"), u("H(t)曲线")};
    QTest::newRow("6") << 6 << QStringList{u("流量(m3/s)"), u("水位差(m)"), u("水位差(流量)"), u("水位差(流量)")};
    QTest::newRow("7") << 7 << QStringList{u("长度(m)"), u("水位(m)"), u("沿程水位"), u("沿程水位")};
    QTest::newRow("11") << 11 << QStringList{u("长度(m)"), u("Fr"), u("沿程Fr数"), u("沿程Fr数")};
    QTest::newRow("15") << 15 << QStringList{u("水位(m)"), u("过水面积(m2)"), u("A(H)"), u("A(H)曲线")};
    // Type 0 and the numbers just outside the named ones, 16 and -1, all fall back to plain x and
    // y. The empty fourth entry stands for no title.
    QTest::newRow("0") << 0 << QStringList{"x", "y", "y(x)", ""};
    QTest::newRow("16") << 16 << QStringList{"x", "y", "y(x)", ""};
    QTest::newRow("-1") << -1 << QStringList{"x", "y", "y(x)", ""};
}

void TstGraphFrame::graphNames()
{
    QFETCH(int, type);
    QFETCH(QStringList, names);
    // The title starts with a marker text because getGraphNames leaves it alone for a type without
    // one. The three other strings are written for every type tested here.
    QString x, y, typeName, title = QStringLiteral("kept");
    GvCadItem94_graph::getGraphNames(type, x, y, typeName, title);
    QCOMPARE((QStringList{x, y, typeName}), names.mid(0, 3));
    QCOMPARE(title, names[3].isEmpty() ? QStringLiteral("kept") : names[3]);

    // Both items take their names from the type, given as text by the
    // factory and the editor.
    for (int id : {94, 96}) {
        std::unique_ptr<GvCadItem> g = made(id, QString::number(type));
        QCOMPARE(static_cast<GvGraphItem*>(g.get())->getGraphtype(), type);
        QCOMPARE(g->GetTypeName(), names[2]);
        QCOMPARE(g->GetProperty()->GetValue(u("x名称(单位)")).toString(), names[0]);
        QCOMPARE(g->GetProperty()->GetValue(u("y名称(单位)")).toString(), names[1]);
        QCOMPARE(g->GetNameInProperty(), names[3]);
        const QList<QPointF> frame{QPointF(0, 50), QPointF(100, 0)};
        g->SetNodes(&frame, 1);
        // Ticks, the axis names and the title when there is one.
        QCOMPARE(visibleTexts(*g).size(), 22 + 2 + (names[3].isEmpty() ? 0 : 1));
    }
    // The item made here lives until the end of the full expression, so its type is read before it
    // is destroyed. Empty text and text that is not a number both give type 0.
    QCOMPARE(static_cast<GvGraphItem*>(made(94, QString()).get())->getGraphtype(), 0);
    QCOMPARE(static_cast<GvGraphItem*>(made(94, u("水位")).get())->getGraphtype(), 0);
}

void TstGraphFrame::mapping_data()
{
    // Frame (10, 50)-(110, 0), x 0 .. 10, y 0 .. 5: ten scene units per x
    // unit, ten per y unit upwards. Worked by hand.
    QTest::addColumn<QPointF>("value");
    QTest::addColumn<QPointF>("scene");
    QTest::newRow("lower limits at node 0") << QPointF(0, 0) << QPointF(10, 50);
    QTest::newRow("upper limits at node 1") << QPointF(10, 5) << QPointF(110, 0);
    QTest::newRow("middle") << QPointF(5, 2.5) << QPointF(60, 25);
    // The mapping does not clamp. x is 10 - 2 * 10 = -10 and y is 50 - 6 * 10 = -10, both outside
    // the frame.
    QTest::newRow("outside the limits") << QPointF(-2, 6) << QPointF(-10, -10);
}

void TstGraphFrame::mapping()
{
    QFETCH(QPointF, value);
    QFETCH(QPointF, scene);
    GvCadItem96_graphM g(0);
    // Corners given the other way round are normalised.
    g.setFrameRect(QRectF(QPointF(110, 50), QPointF(10, 0)));
    QCOMPARE(g.getLeftBottom(), QPointF(10, 50));
    QCOMPARE(g.getRightTop(), QPointF(110, 0));
    g.GetProperty()->setPropertyValue_noSignal(u("x最大值"), 10);
    g.GetProperty()->setPropertyValue_noSignal(u("y最大值"), 5);
    QVERIFY(nearPt(g.mapfromValue({value}).first(), scene));
    QVERIFY(nearPt(g.maptoValue({scene}).first(), value));
    QVERIFY(nearPt(g.maptoValue1p(scene), value));

    // Nodes left unnormalised: the two normalising mappings mend them, the
    // other one maps the same without touching them.
    g.nodes = {QPointF(110, 0), QPointF(10, 50)};
    // maptoValue copes with corners in the wrong order and leaves the nodes as they are.
    // maptoValue1p, two lines on, rewrites them to lower left and upper right as a side effect, so
    // the order of these checks matters.
    QVERIFY(nearPt(g.maptoValue({scene}).first(), value));
    QCOMPARE(g.nodes.first(), QPointF(110, 0));
    QVERIFY(nearPt(g.maptoValue1p(scene), value));
    QCOMPARE(g.nodes, (QList<QPointF>{QPointF(10, 50), QPointF(110, 0)}));
}

void TstGraphFrame::equalLimits()
{
    // A record of one time step: its first and last x are equal.
    GvCadItem94_graph one(record(pts({{3, 7}})));
    // One point gives x one unit either side. The y range is 0, so its fifth is 0 and only the
    // widening by 2 remains: 7 - 2 and 7 + 2.
    QCOMPARE(sheet(one, "x最小值"), 2.0);
    QCOMPARE(sheet(one, "x最大值"), 4.0);
    QCOMPARE(sheet(one, "y最小值"), 5.0);
    QCOMPARE(sheet(one, "y最大值"), 9.0);
    // Value (3, 7) is the middle of both ranges, and the middle of a frame from (0, 100) to (200,
    // -40) is (100, 30).
    QVERIFY(nearPt(one.GetDragNodes()->at(2), QPointF(100, 30)));

    // Equal limits typed into the sheet are refused and put back.
    BoxCatcher catcher;
    GvCadItem94_graph g(0);
    const QList<QPointF> frame{QPointF(0, 100), QPointF(200, 0)};
    g.SetNodes(&frame, 1);
    g.setValueLine({QPointF(0, 0), QPointF(100, 100)});
    g.make();
    // Copied rather than held through the pointer, so the comparison after the refused edits is
    // made with the handles as they were.
    const QList<QPointF> before = *g.GetDragNodes();
    // The x minimum is 0, so 0 as the maximum would leave no range to divide by. The sheet must
    // show the old 100 again, and the curve must not move.
    setSheet(g, "x最大值", 0);
    QCOMPARE(sheet(g, "x最大值"), 100.0);
    setSheet(g, "y最小值", 100.0);
    QCOMPARE(sheet(g, "y最小值"), 0.0);
    QCOMPARE(*g.GetDragNodes(), before);
    QCOMPARE(boxes.size(), 2);
    // The message has to name both limits of the axis and the value that was put back.
    QVERIFY2(boxes[0].contains(u("x最大值")) && boxes[0].contains(u("x最小值")) && boxes[0].contains("100"),
             qPrintable(boxes[0]));
    // A limit that differs is taken.
    setSheet(g, "x最大值", 50);
    QCOMPARE(boxes.size(), 2);
    // With x from 0 to 50 over 200 scene units, the point at x 100 lands at 400, well outside the
    // frame. Curves are not clipped to the limits.
    QVERIFY(nearPt(g.GetDragNodes()->last(), QPointF(400, 0)));

    // Equal limits a damaged record holds still map: one unit apart.
    g.GetProperty()->setPropertyValue_noSignal(u("y最小值"), 5);
    g.GetProperty()->setPropertyValue_noSignal(u("y最大值"), 5);
    g.make();
    const QPointF p = g.mapfromValue({QPointF(0, 5)}).first();
    // The pair 5 and 5 is treated as 4 to 6. Value 5 then stands at mid height, and the lowest
    // tick further down reads 4.00, with two decimals for a range of 2.
    QVERIFY(nearPt(p, QPointF(0, 50)));
    QVERIFY(std::isfinite(g.maptoValue1p(QPointF(10, 10)).y()));
    QCOMPARE(visibleTexts(g).at(11), u("4.00"));   // the lowest y tick
}

// The rows cover the two ways a corner drag can end. A frame that would be left without width or
// height is refused, with no preview. Any other position is taken, and the corners are put back in
// the order lower left, upper right.
void TstGraphFrame::cornerDrag_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("follow");
    QTest::addColumn<QList<QPointF>>("frame");   // empty: unchanged
    QTest::addColumn<bool>("preview");
    // The graph stands from (0, 100) to (200, 0).
    QTest::newRow("node 0 onto node 1's x") << 0 << QPointF(200, 150) << true << QList<QPointF>() << false;
    // The frame would be only 0.005 high. Such a sliver is refused just like no height at all,
    // since the mapping back to values divides by it.
    QTest::newRow("node 1 just short of node 0's y") << 1 << QPointF(300, 99.995) << true << QList<QPointF>() << false;
    QTest::newRow("node 0 down and left") << 0 << QPointF(-100, 150) << true
                                          << pts({{-100, 150}, {200, 0}}) << true;
    // Node 1 goes left of and below node 0, so the two change roles: the dragged point becomes the
    // lower left corner and the old node 0 the upper right.
    QTest::newRow("node 1 across node 0") << 1 << QPointF(-50, 130) << true
                                          << pts({{-50, 130}, {0, 100}}) << true;
    QTest::newRow("curves stay where they stand") << 1 << QPointF(400, -100) << false
                                                  << pts({{0, 100}, {400, -100}}) << true;
}

void TstGraphFrame::cornerDrag()
{
    QFETCH(int, handle);
    QFETCH(QPointF, to);
    QFETCH(bool, follow);
    QFETCH(QList<QPointF>, frame);
    QFETCH(bool, preview);
    for (int id : {94, 96}) {
        std::unique_ptr<GvCadItem> item = made(id, QString());
        auto* g = static_cast<GvGraphItem*>(item.get());
        g->setFrameRect(QRectF(0, 0, 200, 100));
        const QList<QPointF> values{QPointF(0, 0), QPointF(50, 50), QPointF(100, 100)};
        // The single-curve graph takes the points in place of its curve, while the multi-curve
        // graph appends them. It starts without curves, so both end up with just this one.
        if (auto* one = dynamic_cast<GvCadItem94_graph*>(g))
            one->setValueLine(values);
        else
            static_cast<GvCadItem96_graphM*>(g)->AddValueLine(values);
        g->GetProperty()->setPropertyValue_noSignal(u("随图框缩放"), follow);
        g->make();
        const QList<QPointF> nodes = g->nodes;
        const QList<QPointF> handles = *g->GetDragNodes();

        // draging only previews. A refused position must not even start a preview, and whichever
        // way it goes dragComplete has to clear the flag.
        g->draging(handle, to);
        QCOMPARE(g->previewing, preview);
        g->dragComplete(handle, to);
        QVERIFY(!g->previewing);
        if (frame.isEmpty()) {
            QCOMPARE(g->nodes, nodes);
            QCOMPARE(*g->GetDragNodes(), handles);
            // Goes on with the other item type. The checks below need a frame that has changed.
            continue;
        }
        QCOMPARE(g->nodes, frame);
        const QList<QPointF> curve = g->GetDragNodes()->mid(2);
        // When the curves follow, the values are kept and mapped into the new frame. When they do
        // not, the scene points stay put, and the values they stand for change instead.
        const QList<QPointF> expected = follow ? g->mapfromValue(values) : handles.mid(2);
        QCOMPARE(curve.size(), expected.size());
        for (int i = 0; i < curve.size(); ++i)
            QVERIFY2(nearPt(curve[i], expected[i], 1e-9), qPrintable(str(curve[i])));
    }
}

void TstGraphFrame::resizeIntoBox()
{
    GvCadItem96_graphM g(recordM(0, {pts({{0, 0}, {10, 5}}), pts({{0, 5}, {10, 0}})}, {u("甲"), u("乙")}, 0, 5));
    // Read before the resize, because the curve's scene points are about to move while the values
    // must survive.
    const QList<QList<QPointF>> values{g.getValueLine(0), g.getValueLine(1)};
    // The box (0, 0)-(100, 200) less 15 % at both ends of its diagonal.
    g.resize_0(0, 200, 100, 0, 0.15);
    // The margin is taken from width and height separately: 0.15 * 100 = 15 and 0.15 * 200 = 30.
    // That gives x 15 to 85 and y 170 to 30.
    QVERIFY(nearPt(g.getLeftBottom(), QPointF(15, 170)));
    QVERIFY(nearPt(g.getRightTop(), QPointF(85, 30)));
    // The text height is the frame diagonal over 25, here about 156.5 / 25 = 6.26. Other tests use
    // the same ratio, and a resize has to write it to the sheet as well.
    QVERIFY(near(g.getTextHeight(), std::hypot(70.0, 140.0) / 25));
    QVERIFY(near(sheet(g, "字高"), g.getTextHeight()));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(g.getValueLine(i).size(), 2);
        for (int k = 0; k < 2; ++k)
            QVERIFY(nearPt(g.getValueLine(i)[k], values[i][k], 1e-9));
    }
    // The first curve runs from the lower limits to the upper limits, so its two points must
    // coincide with the frame corners.
    QVERIFY(nearPt(g.GetDragNodes()->at(2), QPointF(15, 170)));
    QVERIFY(nearPt(g.GetDragNodes()->at(3), QPointF(85, 30)));

    // A box without height changes nothing.
    const QList<QPointF> kept = *g.GetDragNodes();
    // Only 0.005 high, the same kind of sliver that a corner drag refuses.
    g.resize(QPointF(0, 10), QPointF(100, 10.005));
    QCOMPARE(*g.GetDragNodes(), kept);
}

void TstGraphFrame::cursorReadOut()
{
    QGraphicsScene scene;
    auto* g = new GvCadItem94_graph(record(pts({{0, 0}, {10, 10}}), false, 0, 10));
    scene.addItem(g);
    QGraphicsTextItem* label = cursorLabelOf(*g);
    QVERIFY(label);
    // One paint at 2 pixels per unit: 10 pixels are 5 units.
    QImage image(100, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.scale(2, 2);
    // The label's size and distance are checked in pixels, so the scale of a real paint is needed
    // before any cursor position is reported.
    g->paint(&painter, nullptr, nullptr);
    painter.end();

    GvCadSnap snap;
    snap.snapItem = g;
    snap.snapped = true;
    // Half of 200 across is x 5 of 0 to 10, and 70 of the 140 up from y 100 is y 5 of 0 to 10.
    snap.snapPoint = QPointF(100, 30);   // x 5, y 5
    g->mouseNowAt(&snap);
    QVERIFY(!label->isVisible());   // not selected

    g->setSelected(true);
    snap.snapped = false;
    g->mouseNowAt(&snap);
    QVERIFY(!label->isVisible());   // no snap point, no grip dragged
    // With command state 2 the label shows although nothing is snapped. The rest of the test keeps
    // this state, so later hiding must have another cause.
    snap.commandState = 2;
    g->mouseNowAt(&snap);
    QVERIFY(label->isVisible());
    QCOMPARE(label->toPlainText(), QStringLiteral("5, 5 "));
    // 25 pixels high, ending at the point, 12 pixels (6 units) above it.
    const QRectF box = label->sceneBoundingRect();
    // At 2 pixels per unit, 25 pixels are 12.5 units.
    QVERIFY2(near(box.height(), 12.5, 1e-6), qPrintable(QString::number(box.height())));
    QVERIFY(box.right() <= 100 + 1e-6 && box.right() > 95);
    // The centre is expected about 6 units above the point, at y 24. The window of 3 units to
    // either side leaves room for font metrics.
    QVERIFY2(box.center().y() < 30 - 3 && box.center().y() > 30 - 9, qPrintable(QString::number(box.center().y())));

    // Another item's snap hides it.
    GvCadItem94_graph other(0);
    snap.snapItem = &other;
    g->mouseNowAt(&snap);
    QVERIFY(!label->isVisible());
    // No curve to read: hidden.
    GvCadItem96_graphM empty(recordM(0, {}, {}));
    empty.setSelected(true);
    snap.snapItem = &empty;
    // Selected, named as the snap item and in state 2, this graph meets the conditions that showed
    // the label above. Only the lack of a curve is left to hide it.
    empty.mouseNowAt(&snap);
    QVERIFY(!cursorLabelOf(empty)->isVisible());
}

void TstGraphFrame::moveAndFixedTransforms()
{
    QGraphicsScene scene;
    // Declared after the scene it works on, so it is destroyed first.
    GvCadUndo journal(&scene);
    auto* g = new GvCadItem94_graph(record(pts({{0, 0}, {5, 3}, {10, 1}})));
    scene.addItem(g);
    g->setUndo(&journal);
    const QList<QPointF> values = g->getValueLine();
    const QList<QPointF> handles = *g->GetDragNodes();
    // The whole record serves as the yardstick: any change to frame, curve or sheet by the three
    // calls below would show in the bytes.
    const QByteArray record0 = g->toByteArray();

    // Mirrored, turned or scaled: nothing changes.
    g->mirroriComplete(QPointF(0, 0), QPointF(0, 10), false);
    g->rotateComplete(QPointF(0, 0), 30, false);
    g->scaleComplete(QPointF(0, 0), 2, false);
    QCOMPARE(g->toByteArray(), record0);

    // Moved with a copy: the copy stays, frame and curve move, values stay.
    journal.addStep();
    // The last argument asks for a copy. Step and copy go through the journal, which is why
    // addStep comes first.
    g->moveComplete(7, -3, 1);
    for (int i = 0; i < handles.size(); ++i)
        QVERIFY(nearPt(g->GetDragNodes()->at(i), handles[i] + QPointF(7, -3)));
    // Frame and curve move by the same offset, so mapping the points back gives the values from
    // before.
    for (int i = 0; i < values.size(); ++i)
        QVERIFY(nearPt(g->getValueLine()[i], values[i]));
    QList<GvCadItem*> copies;
    // The copy is looked for in the scene because moveComplete does not hand it back. It stands at
    // the old place, while the object g itself has moved.
    for (QGraphicsItem* item : scene.items())
        if (auto* c = dynamic_cast<GvCadItem94_graph*>(item); c && c != g)
            copies << c;
    QCOMPARE(copies.size(), 1);
    QCOMPARE(*copies.first()->GetDragNodes(), handles);
}

void TstGraphFrame::exports()
{
    GvCadItem94_graph g(record(pts({{0, 0}, {5, 3}, {10, 1}})));
    // Frame 4 sides, grid (8 - 1) + (5 - 1), curve, labels 9 + 6 + names
    // and title.
    const QList<QString> lines = g.GetAutoCadCommands();
    // The commands come in this order: four frame sides at 0 to 3, eleven grid lines at 4 to 14,
    // the curve at 15, and the texts from 16 on.
    QCOMPARE(lines.size(), 4 + 11 + 1 + 9 + 6 + 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("draw,pline2d,%1,%2,%3,").arg(g.color.red()).arg(g.color.green()).arg(g.color.blue())));
    QVERIFY(lines[4].startsWith("draw,pline2d,211,211,166,0,"));
    // The y range 0 to 3 is widened by a fifth to -0.6 to 3.6. Value 0 is then a seventh of the
    // way up the 140 units, at scene y 100 - 20 = 80, written as -80 because y points up in the
    // export.
    QVERIFY(lines[15].startsWith("draw,pline2d,0,255,0,2,0,-80,"));   // curve, y up
    // Six fields come ahead of the coordinates and make five commas. Each point then adds two
    // more.
    QCOMPARE(lines[15].count(','), 5 + 2 * 3);
    for (int i = 16; i < lines.size(); ++i)
        QVERIFY(lines[i].startsWith("draw,text,"));
    // A smooth curve goes out as its smooth-curve points: 10 per span.
    g.setSpline(true);
    // Three points make two spans of 10 samples each, plus the end point: 21.
    QCOMPARE(g.GetAutoCadCommands()[15].count(','), 5 + 2 * 21);

    // Metafile: frame, grid and curve lines, one text per shown label.
    GvWmf wmf;
    g.exportWmf(&wmf);
    const EmfCounts c = countEmf(wmf, QStringLiteral("graph94.emf"));
    QCOMPARE(c.texts, 9 + 6 + 3);
    // The curve of three points gives two lines. This is a lower limit only, so further line
    // records in the metafile do not fail the test.
    QVERIFY(c.lines >= 4 + 11 + 2);

    // Its coordinates: the frame closed, y up.
    QCOMPARE(g.GetCoor(true), (QList<QPointF>{QPointF(0, -100), QPointF(200, 40), QPointF(0, -100)}));
}

// ---------------------------------------------------------------------------
// Single-curve graph

class TstGraph94 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void drawnInEditor();
    void sheets();
    void integral_data();
    void integral();
    void pointCount_data();
    void pointCount();
    void newXLimitKeepsValues();
    void curvePointDrag();
    void recordRoundTrip_data();
    void recordRoundTrip();
    void emptyRecord();
    void streamRoundTrip();
    void damagedRecords_data();
    void damagedRecords();
};

void TstGraph94::initTestCase()
{
    options::create();
}

void TstGraph94::drawnInEditor()
{
    using namespace editortest;
    // The editor has to be shown before the clicks, as clickAt works in drawing coordinates.
    GvCAD2d e;
    QVERIFY(showEditor(e));
    const int steps = e.getUndo()->count();
    e.drawGraph(1);
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDraw));
    // The first click is the upper right corner and the second the lower left. The nodes must
    // still come out as lower left first.
    clickAt(e, QPointF(300, 100));
    clickAt(e, QPointF(100, 300));
    QCOMPARE(e.getCommandState(), 0);
    const QList<GvCadItem*> items = e.GvItems(94);
    QCOMPARE(items.size(), 1);
    auto* g = static_cast<GvCadItem94_graph*>(items.first());
    QCOMPARE(g->nodes, (QList<QPointF>{QPointF(100, 300), QPointF(300, 100)}));
    QCOMPARE(g->GetNameInProperty(), u("H(t)曲线"));
    QVERIFY(near(g->getTextHeight(), std::hypot(200.0, 200.0) / 25));
    // The default curve: 11 points at mid height, integral 50 x 100.
    const QList<QPointF> line = g->getValueLine();
    // Two frame corners and the eleven curve points.
    QCOMPARE(g->GetDragNodes()->size(), 2 + 11);
    QVERIFY(nearPt(line.first(), QPointF(0, 50), 1e-9) && nearPt(line.last(), QPointF(100, 50), 1e-9));
    QVERIFY(near(sheet(*g, "积分"), 5000, 1e-9));
    // Command, both clicks and the finished graph together make a single undo step.
    QCOMPARE(e.getUndo()->count(), steps + 1);

    // The multi-curve graph starts without curves.
    e.drawGraphM(7);
    // This frame, x 20 to 90 and y 330 to 390, lies clear of the first graph's, which covers 100
    // to 300 both ways.
    clickAt(e, QPointF(20, 390));
    clickAt(e, QPointF(90, 330));
    QCOMPARE(e.GvItems(96).size(), 1);
    auto* m = static_cast<GvCadItem96_graphM*>(e.GvItems(96).first());
    QCOMPARE(m->curveCount(), 0);
    QCOMPARE(m->GetTypeName(), u("沿程水位"));
    e.undo();
    QVERIFY(e.GvItems(96).isEmpty());
}

void TstGraph94::sheets()
{
    GvCadItem94_graph one(0);
    // The listing pins down order, caption, type and lock of every row, so adding, moving or
    // unlocking a row means changing this text as well.
    QCOMPARE(sheetListing(one.GetProperty()),
             u("显示:-1,层名:11,线宽:2,颜色:1,透明:2,字高:4,名称:5,x方向:-1,x名称(单位):5-,x最小值:4,"
               "x最大值:4,x网格线:2,y方向:-1,y名称(单位):5-,y最小值:4,y最大值:4,y网格线:2,曲线:-1,"
               "样条曲线:6,点数:2,曲线宽:2,曲线颜色:1,随图框缩放:6,捕捉到网格线:6,统计:-1,积分:4-"));
    QCOMPARE(one.getCurveWidth(), 2);
    QCOMPARE(one.getCurveColor(), QColor(0, 255, 0));
    QCOMPARE(one.transparency, 0);
    GvCadItem96_graphM many(0);
    // Compared with the single-curve sheet, this one has the marker scale row 符号缩放 and lacks the
    // point count 点数 and the integral 积分 with its group. The default curve width and colour differ
    // too, as checked below.
    QCOMPARE(sheetListing(many.GetProperty()),
             u("显示:-1,层名:11,线宽:2,颜色:1,透明:2,字高:4,符号缩放:4,名称:5,x方向:-1,x名称(单位):5-,"
               "x最小值:4,x最大值:4,x网格线:2,y方向:-1,y名称(单位):5-,y最小值:4,y最大值:4,y网格线:2,"
               "曲线:-1,样条曲线:6,曲线宽:2,曲线颜色:1,随图框缩放:6,捕捉到网格线:6"));
    QCOMPARE(many.getCurveWidth(), 0);
    QCOMPARE(many.getCurveColor(), QColor(255, 255, 255));
    QCOMPARE(many.GetTypeName(), u("y(x)"));
    QCOMPARE(many.GetProperty()->GetTableName(), u("y(x)"));
}

void TstGraph94::integral_data()
{
    QTest::addColumn<QList<QPointF>>("values");
    QTest::addColumn<bool>("spline");
    QTest::addColumn<double>("integral");
    QTest::newRow("triangle") << pts({{0, 0}, {2, 2}, {4, 0}}) << false << 4.0;
    // The parabola y = 2x - x^2/2 through the three points, sampled at
    // x = 0, 0.2, ..., 4: 0.2 * sum(2x - x^2/2) = 0.2 * (84 - 57.4).
    QTest::newRow("smooth triangle") << pts({{0, 0}, {2, 2}, {4, 0}}) << true << 5.32;
    // The first trapezoid, from -2 to 2 over one unit, cancels to 0. The second gives 2 * 2 = 4.
    // Parts below zero count as negative.
    QTest::newRow("trapezoids with a negative part") << pts({{0, -2}, {1, 2}, {3, 2}}) << false << 4.0;
    // The step in x keeps its sign, so the same triangle run backwards gives the negative area.
    QTest::newRow("running back to smaller x") << pts({{4, 0}, {2, 2}, {0, 0}}) << false << -4.0;
    // Without a span there is nothing to add up, and the result is 0 rather than a failure.
    QTest::newRow("one point") << pts({{1, 5}}) << false << 0.0;
}

void TstGraph94::integral()
{
    QFETCH(QList<QPointF>, values);
    QFETCH(bool, spline);
    QFETCH(double, integral);
    GvCadItem94_graph g(0);
    g.setFrameRect(QRectF(0, 0, 100, 60));
    g.setSpline(spline);
    g.setValueLine_autoMinMax(values);
    g.make();
    // The area is in value units. The scene frame is 100 by 60 here and must not enter into the
    // result.
    QVERIFY2(near(g.integration(), integral, 1e-9), qPrintable(QString::number(g.integration(), 'g', 17)));
    QVERIFY(near(sheet(g, "积分"), integral, 1e-9));
}

// A curve needs its two ends, so counts below 2 give two points. At the other end the count is
// held at maxPointCount, which keeps a damaged number from asking for a huge list.
void TstGraph94::pointCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("points");
    QTest::newRow("0 gives two") << 0 << 2;
    QTest::newRow("1 gives two") << 1 << 2;
    QTest::newRow("5") << 5 << 5;
    QTest::newRow("a damaged count is held") << 2000000000 << GvCadItem94_graph::maxPointCount;
}

void TstGraph94::pointCount()
{
    QFETCH(int, count);
    QFETCH(int, points);
    GvCadItem94_graph g(0);
    const QList<QPointF> frame{QPointF(0, 50), QPointF(100, 0)};
    g.SetNodes(&frame, 1);
    setSheet(g, "点数", count);
    // With straight pieces getValueLine returns the curve's own points, so its size can be
    // compared with the count. A smooth curve would return ten samples per span.
    g.setSpline(false);
    const QList<QPointF> line = g.getValueLine();
    QCOMPARE(line.size(), points);
    // Whatever the count, the default curve runs across the limits 0 to 100 at the middle value
    // 50.
    QVERIFY(nearPt(line.first(), QPointF(0, 50)));
    QVERIFY(nearPt(line.last(), QPointF(100, 50)));
}

void TstGraph94::newXLimitKeepsValues()
{
    GvCadItem94_graph g(0);
    const QList<QPointF> frame{QPointF(0, 50), QPointF(100, 0)};
    g.SetNodes(&frame, 1);
    g.drawComplete();
    // Doubles the x range while the curve still ends at value 100, so that end moves from the
    // right edge to the centre at (50, 25).
    setSheet(g, "x最大值", 200);
    g.setSpline(false);
    const QList<QPointF> line = g.getValueLine();
    QVERIFY(nearPt(line.first(), QPointF(0, 50)) && nearPt(line.last(), QPointF(100, 50)));
    // The curve now ends in the middle of the frame.
    QVERIFY(nearPt(g.GetDragNodes()->last(), QPointF(50, 25)));
    // Index 10 is the last of the eleven x ticks. A range of 200 gets one decimal.
    QCOMPARE(visibleTexts(g).at(10), QStringLiteral("200.0"));
}

void TstGraph94::curvePointDrag()
{
    // The curve spans x 0 to 8 and y 0 to 4 in the frame from (0, 100) to (200, -40). So (150, 30)
    // reads as 150 / 200 * 8 = 6 and 70 / 140 * 4 = 2.
    GvCadItem94_graph g(record(pts({{0, 0}, {2, 1}, {4, 2}, {6, 3}, {8, 2}}), false, 0, 4));
    const QList<QPointF> nodes = g.nodes;
    const QList<QPointF> before = g.getValueLine();
    // Handle 5 is curve point 3; (150, 30) is value (6, 2) in this frame.
    // A drag given up leaves the curve as it was, drawn where it was.
    const QPainterPath drawn = g.getCurvePath();
    g.draging(5, QPointF(150, 30));
    QVERIFY(g.previewing);
    // Handle -1 stands for a drag that is given up: the preview ends and nothing is taken over.
    g.dragComplete(-1, QPointF(150, 30));
    QVERIFY(!g.previewing);
    QCOMPARE(g.getCurvePath(), drawn);
    g.draging(5, QPointF(150, 30));
    QCOMPARE(g.getValueLine(), before);   // a preview changes nothing
    g.dragComplete(5, QPointF(150, 30));
    QVERIFY(!g.previewing);
    QList<QPointF> expected = before;
    expected[3] = QPointF(6, 2);
    const QList<QPointF> after = g.getValueLine();
    for (int i = 0; i < after.size(); ++i)
        QVERIFY2(nearPt(after[i], expected[i]), qPrintable(str(after[i])));
    // Dragging a curve point leaves the frame and the limits alone. The limits are not worked out
    // afresh for the changed curve.
    QCOMPARE(g.nodes, nodes);
    QCOMPARE(sheet(g, "y最大值"), 4.0);
    // A handle past the curve does nothing.
    g.dragComplete(40, QPointF(0, 0));
    // The five points give handles 0 to 6, so 40 is out of range and must be ignored.
    QCOMPARE(g.getValueLine().size(), 5);
}

void TstGraph94::recordRoundTrip_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("spline");
    // The record's corner plus its height names the opposite corner, so a positive height makes y
    // the upper edge. The graph hands back the lower edge, 100 + 140 = 240, and a height of -140.
    QTest::newRow("signed as kept") << -140.0 << false;
    QTest::newRow("height given upwards") << 140.0 << false;
    QTest::newRow("smooth") << -140.0 << true;
}

void TstGraph94::recordRoundTrip()
{
    QFETCH(double, height);
    QFETCH(bool, spline);
    gv::GvGraphdata d = record(pts({{0, 1}, {1, 3}, {2, 2}, {3, 5}}), spline, -1, 6);
    d.height = height;
    GvCadItem94_graph g(d);
    const gv::GvGraphdata back = g.getData();
    QCOMPARE(back.type, d.type);
    QCOMPARE(back.name, d.name);
    QCOMPARE(back.x, d.x);
    QCOMPARE(back.y, height < 0 ? d.y : d.y + height);
    QCOMPARE(back.width, d.width);
    QCOMPARE(back.height, -std::abs(height));
    QCOMPARE(back.spline, spline);
    QCOMPARE(back.xGrid, d.xGrid);
    QCOMPARE(back.yGrid, d.yGrid);
    QCOMPARE(back.yMin, -1.0);
    QCOMPARE(back.yMax, 6.0);
    // Four points make three spans of ten samples plus the end: 31. The samples replace the
    // original points in the record, so only the straight case is compared point by point.
    QCOMPARE(back.points.size(), spline ? 31 : 4);
    if (!spline) {
        for (int i = 0; i < 4; ++i)
            QVERIFY(nearPt(back.points[i], d.points[i]));
    }
    // Margin rule for limits that are not in order.
    GvCadItem94_graph fromPoints(record(pts({{0, 1}, {4, 9}}), false, 0, 0));
    // The range 1 to 9 is 8 and its fifth 1.6, which gives 1 - 1.6 = -0.6 and 9 + 1.6 = 10.6.
    QVERIFY(near(sheet(fromPoints, "y最小值"), -0.6) && near(sheet(fromPoints, "y最大值"), 10.6));
}

void TstGraph94::emptyRecord()
{
    // No points: the frame with the default limits, no curve, nothing to read.
    GvCadItem94_graph g(record({}));
    QCOMPARE(sheet(g, "x最小值"), 0.0);
    QCOMPARE(sheet(g, "x最大值"), 100.0);
    QCOMPARE(sheet(g, "y最小值"), 0.0);
    QCOMPARE(sheet(g, "y最大值"), 100.0);
    // Only the two frame corners are left as handles.
    QCOMPARE(g.GetDragNodes()->size(), 2);
    QVERIFY(g.getCurvePath().isEmpty());
    QCOMPARE(g.integration(), 0.0);
    QVERIFY(g.getData().points.isEmpty());
    QCOMPARE(g.GetEdges()->size(), 4);
}

void TstGraph94::streamRoundTrip()
{
    auto* g = new GvCadItem94_graph(record(pts({{0, 1}, {1, 3}, {2, 2}})));
    g->GetProperty()->setPropertyValue_noSignal(u("曲线宽"), 5);
    g->GetProperty()->setPropertyValue_noSignal(u("曲线颜色"), QColor(Qt::magenta));
    g->GetProperty()->setPropertyValue_noSignal(u("随图框缩放"), false);
    g->make();
    // Frame moved with the curves left standing: points and values differ.
    g->dragComplete(1, QPointF(300, -50));
    // treeOf gives g back without an owner, which is why the test deletes it at the end. The item
    // read back belongs to the scene below instead.
    const QByteArray bytes = treeOf(g);
    QGraphicsScene scene;
    auto* r = dynamic_cast<GvCadItem94_graph*>(readTree(bytes, scene));
    QVERIFY(r);
    QCOMPARE(r->getGraphtype(), 1);
    QCOMPARE(r->getCurveWidth(), 5);
    QCOMPARE(r->getCurveColor(), QColor(Qt::magenta));
    QCOMPARE(r->getGridLines(), g->getGridLines());
    QCOMPARE(*r->GetDragNodes(), *g->GetDragNodes());
    QCOMPARE(r->getData().points, g->getData().points);
    QCOMPARE(r->toByteArray(), g->toByteArray());
    // The stored values are read back too: the limits map them again.
    setSheet(*g, "y最大值", 8);
    setSheet(*r, "y最大值", 8);
    // Both items now place their curves from the stored values. Had the stream carried only the
    // scene points, the two sets of handles would come apart here.
    QCOMPARE(*r->GetDragNodes(), *g->GetDragNodes());
    delete g;
}

void TstGraph94::damagedRecords_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cut");   // bytes taken off the end; -1: a value not a number
    // The cuts take off from one byte up to 120, so the records end at different depths, in the
    // middle of a number as well as between fields.
    for (int type : {94, 96})
        for (int cut : {1, 8, 17, 40, 120}) {
            QTest::newRow(qPrintable(QString("%1 less %2").arg(type).arg(cut))) << type << cut;
        }
    QTest::newRow("94, a value not a number") << 94 << -1;
    QTest::newRow("96, a value not a number") << 96 << -1;
}

void TstGraph94::damagedRecords()
{
    QFETCH(int, type);
    QFETCH(int, cut);
    const double mark = 4.75;   // the only such number in the record
    std::unique_ptr<GvCadItem> source;
    if (type == 94)
        source.reset(new GvCadItem94_graph(record(pts({{0, 1}, {1, 3}, {2, mark}}), false, 0, 10)));
    else
        source.reset(new GvCadItem96_graphM(recordM(7, {pts({{0, 1}, {2, 3}}), pts({{0, 0}, {2, mark}})},
                                                     {u("甲"), u("乙")}, 0, 10)));
    QByteArray bytes = source->toByteArray();
    if (cut > 0) {
        bytes.chop(cut);
    } else {
        double nan = std::numeric_limits<double>::quiet_NaN();
        QByteArray m(8, 0), n(8, 0);
        // The record holds a double as eight bytes with the most significant first, so the same
        // bytes are built here to find the mark and to overwrite it. 4.75 has an exact binary
        // form, which makes a byte search reliable.
        qToBigEndian(std::bit_cast<quint64>(mark), m.data());
        qToBigEndian(std::bit_cast<quint64>(nan), n.data());
        const qsizetype at = bytes.lastIndexOf(m);
        QVERIFY(at > 0);
        bytes.replace(at, 8, n);
    }
    std::unique_ptr<GvCadItem> copy = made(type);
    auto* g = static_cast<GvGraphItem*>(copy.get());
    // Reading has to report failure by its result. For the value that is not a number, the fault
    // text must also say which part was wrong.
    QVERIFY(!copy->fromByteArray(bytes));
    if (cut < 0)
        QVERIFY2(copy->readFault().contains("curve values"), qPrintable(copy->readFault()));
    // The tail is taken whole or not at all, and what was kept builds.
    QCOMPARE(g->curveCount(), type == 94 ? 1 : 0);
    // The source records are of type 1 and 7. A 0 here shows that the type was not taken over from
    // a tail that failed later on.
    QCOMPARE(g->getGraphtype(), 0);
    QVERIFY(g->getGridLines().isEmpty());
    copy->make();
    // The same item then reads the whole record, so a refused read must leave nothing behind that
    // disturbs the next one.
    QVERIFY(copy->fromByteArray(source->toByteArray()));
    copy->make();
    QCOMPARE(copy->toByteArray(), source->toByteArray());
}

// ---------------------------------------------------------------------------
// Multi-curve graph

class TstGraph96 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void channelProfile();
    void bedHatch();
    void recordLimits_data();
    void recordLimits();
    void seventeenCurves();
    void curveHandlesStay();
    void dataOfOneCurve();
    void symbolScale();
    void legendTexts();
    void streamRoundTrip();
    void renderedPicture();
};

void TstGraph96::initTestCase()
{
    options::create();
}

void TstGraph96::channelProfile()
{
    // Water levels A and B over the bed C, in a frame with x 0 .. 90 and
    // y 0 .. 100 mapped one to one (y down).
    GvCadItem96_graphM g(recordM(7, {pts({{0, 60}, {45, 55}, {90, 50}}), pts({{0, 70}, {90, 65}}),
                                     pts({{0, 30}, {45, 20}, {90, 10}})},
                                 {u("A"), u("B"), u("C")}, 0, 100));
    // Frame and bed take the item colour, curves their own. Red keeps the two apart in the
    // exported commands counted at the end.
    g.SetColor(QColor(Qt::red));
    QCOMPARE(g.mapfromValue({QPointF(45, 55)}).first(), QPointF(45, 45));
    // Markers scale with the frame: the diagonal of about 134.5 over 80 is about 1.68 units.
    const double m = std::hypot(90.0, 100.0) / 80;   // marker size
    const QPainterPath& curves = g.getCurvePath();
    // A and B carry markers of kinds 0 and 1 at their points; the bed none.
    QVERIFY(elementsAround(curves, QPointF(45, 45), m) > 0);
    QVERIFY(elementsAround(curves, QPointF(90, 35), m) > 0);
    // The bed's middle point (45, 20) stands at scene (45, 80). Only its own vertex may be there,
    // without marker corners.
    QCOMPARE(elementsAround(curves, QPointF(45, 80), m), 0);
    QVERIFY(near(extentAround(curves, QPointF(45, 45), m), m / 2));   // the triangle of kind 0
    // The bed belongs to the frame part, drawn in the item colour.
    QVERIFY(hasSegmentIn(g.path, QLineF(0, 70, 45, 80)));
    // Checked both ways: the bed must be in the item's path and must not appear a second time
    // among the curves.
    QVERIFY(!hasSegmentIn(curves, QLineF(0, 70, 45, 80)));
    // The legend lists all three with markers of kinds 0, 1 and 2.
    const double h = g.getTextHeight();
    for (int i = 0; i < 3; ++i) {
        // Legend entries stand right of the frame, 1.2 text heights from its edge and one text
        // height apart, starting at the upper edge.
        const QPointF at(90 + 1.2 * h, i * h);
        // Legend markers are sized by the text height, not by the frame. Kinds 0 and 1 reach h / 6
        // from their centre, kind 2 reaches farther by the root of two.
        QVERIFY(near(extentAround(curves, at, h / 2), i == 2 ? h / 6 * std::sqrt(2.0) : h / 6));
    }
    QStringList texts = visibleTexts(g);
    // The 21 x ticks and 11 y ticks come first, so the legend starts at index 32.
    QCOMPARE(texts.mid(21 + 11, 3), (QStringList{"A", "B", "C"}));
    // Exports: one polyline per curve, the bed too.
    int curveLines = 0;
    // The default curve colour is white with width 0, so this prefix picks out the curves and
    // leaves out the red frame.
    for (const QString& l : g.GetAutoCadCommands())
        curveLines += l.startsWith("draw,pline2d,255,255,255,0,");
    QCOMPARE(curveLines, 3);
}

void TstGraph96::bedHatch()
{
    // Frame x 0 .. 90, y 0 .. 100 one to one; the bed at y 50 runs 80 and
    // then 10 long: its ticks are 1 long, pointing down and back.
    GvCadItem96_graphM g(recordM(7, {pts({{0, 60}, {90, 60}}), pts({{0, 50}, {80, 50}, {90, 50}})},
                                 {u("水位"), u("河底")}, 0, 100));
    // Equal parts left and down, since y grows downwards in the scene. Its length is 1, the tick
    // length expected here.
    const QPointF dir(-std::sqrt(0.5), std::sqrt(0.5));
    QList<double> longStarts, shortStarts;
    for (const QLineF& s : segments(g.path)) {
        // Length and direction together single out the ticks from frame, grid and bed segments in
        // the same path.
        if (!near(s.length(), 1, 1e-9) || !nearPt(s.p2() - s.p1(), dir, 1e-9))
            continue;
        QVERIFY(near(s.y1(), 50));
        (s.x1() < 80 - 1e-9 ? longStarts : shortStarts) << s.x1();
    }
    QCOMPARE(longStarts.size(), 79);   // trunc(80 * 90 / 90) - 1
    // By the same rule the piece of length 10 gets trunc(10 * 90 / 90) - 1 = 9 ticks.
    QCOMPARE(shortStarts.size(), 9);
    // Sorted so that the comparison does not depend on the order in which the path holds the
    // ticks.
    std::sort(shortStarts.begin(), shortStarts.end());
    // The ticks are spread from the start of the piece in steps of 10 / 9: 80, 81.11 and so on to
    // 88.89. None stands at the end point 90.
    for (int j = 0; j < 9; ++j)
        QVERIFY(near(shortStarts[j], 80 + 10.0 * j / 9));
    // The hatch and the bed are no part of the curves or of the metafile's
    // curve path.
    for (const QLineF& s : segments(g.getCurvePath()))
        QVERIFY(!nearPt(s.p2() - s.p1(), dir, 1e-9) || !near(s.length(), 1, 1e-9));
    QVERIFY(!hasSegmentIn(g.getCurvePath(), QLineF(0, 50, 80, 50)));
    QVERIFY(hasSegmentIn(g.path, QLineF(0, 50, 80, 50)));

    // Another graph type draws the last curve as a curve.
    GvCadItem96_graphM other(recordM(8, {pts({{0, 60}, {90, 60}}), pts({{0, 50}, {80, 50}, {90, 50}})}, {}, 0, 100));
    // Type 8 differs from the graph above only in its number, so it is the type that turns the
    // last curve into a bed.
    QVERIFY(hasSegmentIn(other.getCurvePath(), QLineF(0, 50, 80, 50)));
}

void TstGraph96::recordLimits_data()
{
    using Curves = QList<QList<QPointF>>;
    QTest::addColumn<Curves>("curves");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<QList<double>>("limits");
    // Unlike the single-curve graph, no margin is added: y runs exactly from 12 to 15. The x
    // limits come from the first curve alone, so the second one may run past them to 9.
    QTest::newRow("equal limits: from all points")
        << Curves{pts({{0, 13}, {5, 12}}), pts({{1, 15}, {9, 14}})} << 0.0 << 0.0 << QList<double>{0, 5, 12, 15};
    // Without any y range the limits are 12 - 10 and 12 + 10.
    QTest::newRow("all y equal: 10 either side")
        << Curves{pts({{0, 12}, {5, 12}}), pts({{0, 12}})} << 0.0 << 0.0 << QList<double>{0, 5, 2, 22};
    QTest::newRow("limits as given") << Curves{pts({{0, 12}, {5, 12}})} << -1.0 << 30.0
                                     << QList<double>{0, 5, -1, 30};
    // Each of the given limits is moved outwards by 10, 5 - 10 = -5 and 3 + 10 = 13, and the
    // points are not looked at.
    QTest::newRow("reversed limits: 10 either side") << Curves{pts({{0, 12}, {5, 12}})} << 5.0 << 3.0
                                                     << QList<double>{0, 5, -5, 13};
    // The empty curve is passed over, so x comes from 3 to 8 although the third curve spans 0 to
    // 20. The y limits still cover all curves, 0 to 2.
    QTest::newRow("x from the first curve with points")
        << Curves{{}, pts({{3, 1}, {8, 2}}), pts({{0, 0}, {20, 0}})} << 0.0 << 0.0 << QList<double>{3, 8, 0, 2};
    QTest::newRow("one time step: x one unit either side")
        << Curves{pts({{4, 1}}), pts({{4, 3}})} << 0.0 << 0.0 << QList<double>{3, 5, 1, 3};
    QTest::newRow("no points: the default limits") << Curves{{}, {}} << 0.0 << 0.0
                                                   << QList<double>{0, 100, 0, 100};
    QTest::newRow("no curves") << Curves{} << 0.0 << 0.0 << QList<double>{0, 100, 0, 100};
}

void TstGraph96::recordLimits()
{
    using Curves = QList<QList<QPointF>>;
    QFETCH(Curves, curves);
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(QList<double>, limits);
    GvCadItem96_graphM g(recordM(0, curves, {}, yMin, yMax));
    QCOMPARE(sheet(g, "x最小值"), limits[0]);
    QCOMPARE(sheet(g, "x最大值"), limits[1]);
    QCOMPARE(sheet(g, "y最小值"), limits[2]);
    QCOMPARE(sheet(g, "y最大值"), limits[3]);
    QCOMPARE(g.curveCount(), curves.size());
    // Every curve placed, a legend entry for each (a missing text empty).
    QCOMPARE(g.getCurveNames(), QStringList(QList<QString>(curves.size())));
    int points = 0;
    for (const auto& c : curves)
        points += c.size();
    QCOMPARE(g.GetDragNodes()->size(), 2 + points);
    // 21 and 11 ticks, one legend text per curve even when it is empty, then the axis names and
    // the title.
    QCOMPARE(visibleTexts(g).size(), 21 + 11 + int(curves.size()) + 3);
}

void TstGraph96::seventeenCurves()
{
    QList<QList<QPointF>> curves;
    QStringList names;
    for (int i = 0; i < 17; ++i) {
        curves << pts({{0, double(i)}, {10, double(i)}});
        names << QStringLiteral("c%1").arg(i);
    }
    // With y limits 0 to 20 the curves stand 5 scene units apart. The search radius of about 1.68
    // therefore cannot catch a neighbour's marker.
    GvCadItem96_graphM g(recordM(0, curves, names, 0, 20));
    const double m = std::hypot(90.0, 100.0) / 80;
    const double h = g.getTextHeight();
    const QPainterPath& c = g.getCurvePath();
    for (int i = 0; i < 17; ++i) {
        const QPointF p = g.mapfromValue({QPointF(0, i)}).first();
        const QPointF legend(90 + 1.2 * h, i * h);
        // There are 16 marker kinds, for the curves 0 to 15. The seventeenth gets none, neither on
        // the curve nor in the legend.
        if (i < 16) {
            QVERIFY2(elementsAround(c, p, m) > 0, qPrintable(QString::number(i)));
            QVERIFY2(elementsAround(c, legend, h / 2) > 0, qPrintable(QString::number(i)));
        } else {
            QCOMPARE(elementsAround(c, p, m), 0);
            QCOMPARE(elementsAround(c, legend, h / 2), 0);
        }
    }
    // Its legend text is shown all the same.
    QVERIFY(visibleTexts(g).contains(QStringLiteral("c16")));
}

void TstGraph96::curveHandlesStay()
{
    GvCadItem96_graphM g(recordM(0, {pts({{0, 1}, {5, 2}}), pts({{0, 3}, {5, 1}})}, {u("甲"), u("乙")}));
    const QByteArray before = g.toByteArray();
    // Handle 3 is the second point of the first curve. In this graph curve points can be previewed
    // but not moved, so the record has to come out byte for byte the same.
    g.draging(3, QPointF(40, 40));
    QVERIFY(g.previewing);
    g.dragComplete(3, QPointF(40, 40));
    QVERIFY(!g.previewing);
    QCOMPARE(g.toByteArray(), before);
}

void TstGraph96::dataOfOneCurve()
{
    const QList<QPointF> second = pts({{0, 3}, {2, 4}, {5, 1}});
    gv::GvGraphdataM d = recordM(9, {pts({{0, 1}, {5, 2}}), second}, {u("甲"), u("乙")}, 0, 5);
    GvCadItem96_graphM g(d);
    // Picks one curve out as a record for the single-curve graph, with the frame, divisions and
    // limits of the whole graph.
    const gv::GvGraphdata one = g.getData(1);
    QCOMPARE(one.type, 9);
    QCOMPARE(one.name, d.name);
    QCOMPARE(one.points.size(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY(nearPt(one.points[i], second[i]));
    QCOMPARE(one.x, 0.0);
    QCOMPARE(one.y, 100.0);
    QCOMPARE(one.width, 90.0);
    QCOMPARE(one.height, -100.0);
    QCOMPARE(one.xGrid, 20);
    QCOMPARE(one.yGrid, 10);
    QCOMPARE(one.yMin, 0.0);
    QCOMPARE(one.yMax, 5.0);
    QVERIFY(!one.spline);
    // With two curves the index 2 is just past the end. It and -1 give an empty list instead of
    // reaching outside the curves.
    QVERIFY(g.getData(2).points.isEmpty());
    QVERIFY(g.getValueLine(-1).isEmpty());
    // Smooth: 10 points per span.
    g.setSpline(true);
    QCOMPARE(g.getValueLine(1).size(), 21);
}

void TstGraph96::symbolScale()
{
    GvCadItem96_graphM g(recordM(0, {pts({{0, 50}, {90, 50}})}, {u("甲")}, 0, 100));
    const double m = std::hypot(90.0, 100.0) / 80;
    const double h = g.getTextHeight();
    const QPointF p(0, 50);
    const QPointF legend(90 + 1.2 * h, 0);
    // The radius of 2 m is wide enough for the marker after scaling, which reaches m, so the same
    // search serves before and after.
    QVERIFY(near(extentAround(g.getCurvePath(), p, 2 * m), m / 2));
    setSheet(g, "符号缩放", 2.0);
    QVERIFY(near(extentAround(g.getCurvePath(), p, 2 * m), m));
    // The scale row acts on the markers along the curve only. The legend marker keeps its size
    // from the text height.
    QVERIFY(near(extentAround(g.getCurvePath(), legend, h / 2), h / 6));
}

void TstGraph96::legendTexts()
{
    // Fewer names than curves: the missing ones are empty; more: cut.
    GvCadItem96_graphM g(recordM(0, {pts({{0, 1}, {5, 2}}), pts({{0, 3}, {5, 1}}), pts({{0, 2}, {5, 2}})},
                                 {u("甲")}));
    QCOMPARE(g.getCurveNames(), (QStringList{u("甲"), QString(), QString()}));
    GvCadItem96_graphM cut(recordM(0, {pts({{0, 1}, {5, 2}})}, {u("甲"), u("乙")}));
    QCOMPARE(cut.getCurveNames(), QStringList{u("甲")});
    // An added curve comes with an empty text, placed under the limits.
    g.AddValueLine(pts({{0, 2.5}, {5, 2.5}}));
    // AddValueLine alone does not settle the drawing here: make() places the new curve and adds
    // its legend label before the checks.
    g.make();
    QCOMPARE(g.curveCount(), 4);
    QCOMPARE(g.getCurveNames().size(), 4);
    // Curve points are listed curve after curve, so the last handle is the last point of the curve
    // just added.
    QVERIFY(nearPt(g.GetDragNodes()->last(), g.mapfromValue({QPointF(5, 2.5)}).first()));
    QVERIFY(nearPt(g.getValueLine(3).last(), QPointF(5, 2.5)));
    const QStringList texts = visibleTexts(g);
    QCOMPARE(texts.mid(32, 4), (QStringList{u("甲"), QString(), QString(), QString()}));
}

void TstGraph96::streamRoundTrip()
{
    auto* g = new GvCadItem96_graphM(recordM(7, {pts({{0, 1}, {5, 2}}), pts({{0, 3}, {2, 4}, {5, 1}})},
                                             {u("设计水位"), u("河底")}, 0, 5));
    const QByteArray bytes = treeOf(g);
    QGraphicsScene scene;
    auto* r = dynamic_cast<GvCadItem96_graphM*>(readTree(bytes, scene));
    QVERIFY(r);
    QCOMPARE(r->getGraphtype(), 7);
    QCOMPARE(r->getCurveNames(), g->getCurveNames());
    QCOMPARE(r->curveCount(), 2);
    // Values rather than scene points, so the limits and frame must have come back as well for the
    // two to agree.
    QCOMPARE(r->getValueLine(1), g->getValueLine(1));
    QCOMPARE(r->getGridLines(), g->getGridLines());
    QCOMPARE(r->path, g->path);
    QCOMPARE(r->toByteArray(), g->toByteArray());
    delete g;

    // A record whose curve values do not match its curves is refused.
    GvCadItem96_graphM base(0);
    QByteArray bad;
    {
        GvByteStream s(&bad, QIODevice::WriteOnly);
        // The qualified call goes past the override and writes only the part common to all items,
        // so that the graph's own tail can be written by hand below.
        base.GvCadItem::stream_save(&s);
        s << quint32(0) << QColor(Qt::white) << qint32(0);
        // Two curves with one point each, every one with its point count ahead of the coordinates.
        s << quint32(2) << quint32(1) << 1.0 << 2.0 << quint32(1) << 3.0 << 4.0;
        s << qint32(7) << quint32(0);
        // The values are given for one curve only, against the two curves written above. Each list
        // is well formed by itself, so only comparing the counts can find the fault.
        s << quint32(1) << quint32(1) << 1.0 << 2.0;
    }
    GvCadItem96_graphM reader(0);
    QVERIFY(!reader.fromByteArray(bad));
    // Nothing of the refused tail may stay, not even the curves that were read without trouble
    // before the mismatch.
    QCOMPARE(reader.curveCount(), 0);
}

void TstGraph96::renderedPicture()
{
    // A water-level history and a channel profile as the user sees them:
    // tick labels, axis names, titles and the legend must read.
    QGraphicsScene scene;
    // The curves are picked out by colour further down, and the default curve colour of this graph
    // type is white, so the ground has to be dark.
    scene.setBackgroundBrush(Qt::black);
    QList<QPointF> history;
    for (int i = 0; i <= 24; ++i)
        history << QPointF(i, 100 + 3 * std::sin(i / 4.0));
    gv::GvGraphdata one;
    one.type = 1;
    one.name = u("坝前水位过程");
    one.points = history;
    one.x = 0;
    one.y = 0;
    one.width = 300;
    one.height = -200;
    one.xGrid = 12;
    one.yGrid = 8;
    auto* g94 = new GvCadItem94_graph(one);
    g94->setXName(u("时间(h)"));
    g94->make();
    scene.addItem(g94);

    gv::GvGraphdataM many = recordM(7, {}, {u("设计水位"), u("校核水位"), u("河底高程")});
    many.curves = {pts({{0, 12}, {500, 11.6}, {1000, 11.1}, {1500, 10.9}}),
                   pts({{0, 13.5}, {500, 13.0}, {1000, 12.4}, {1500, 12.1}}),
                   pts({{0, 6}, {400, 5.5}, {900, 5.8}, {1500, 4.9}})};
    many.name = u("沿程水位(设计与校核)");
    many.x = 0;
    // The second frame reaches from y 320 up to 120, below the first one, which stands between 0
    // and -200. The gap leaves room for the tick labels and the title.
    many.y = 320;
    many.width = 300;
    many.height = -200;
    auto* g96 = new GvCadItem96_graphM(many);
    // Set with the change signal, as an edit in the sheet would be, so no make() follows.
    g96->GetProperty()->setPropertyValue(u("曲线颜色"), QColor(Qt::cyan));
    g96->GetProperty()->setPropertyValue(u("曲线宽"), 2);
    scene.addItem(g96);

    const QRectF rect = scene.itemsBoundingRect().adjusted(-10, -10, 10, 10);
    // The height keeps the proportions of the drawing at a width of 1600. The 1 makes up for the
    // fraction that the conversion to int cuts off.
    QImage image(1600, int(1600 * rect.height() / rect.width()) + 1, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(), rect);
    painter.end();
    const QString file = gvtest::picturePath(QStringLiteral("graph_items.png"));
    // The picture is kept for someone to look at, since the pixel counts below cannot tell whether
    // the texts read well.
    QVERIFY(image.save(file));
    qInfo("picture: %s", qPrintable(file));

    // The green curve and the cyan curves are there.
    int green = 0, cyan = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The thresholds take pixels close to pure green or cyan. The limit on red leaves out
            // white and grey, and blue parts the two colours. Pixels dimmed by antialiasing are
            // not counted, hence the modest minimum.
            const QColor c = image.pixelColor(x, y);
            green += c.green() > 200 && c.red() < 60 && c.blue() < 60;
            cyan += c.green() > 200 && c.blue() > 200 && c.red() < 60;
        }
    QVERIFY(green > 500);
    QVERIFY(cyan > 500);
}

// The moc output is included at the end because the Q_OBJECT classes are declared in this source
// file. Without it their meta-objects would be undefined at link time.
GV_TEST_CLASS(TstGraphFrame)
GV_TEST_CLASS(TstGraph94)
GV_TEST_CLASS(TstGraph96)
#include "tst_graphs.moc"
