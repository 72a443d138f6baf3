// Time histories at measuring points: refusals, one graph per point or
// several curves per graph stacked under the drawing, the listing, and the
// warnings for repeated names and points outside the results.
#include "gvcaditem94_graph.h"
#include "gvcaditem96_graphM.h"
#include "gvcaditemmaker.h"
#include "gvtestregistry.h"
#include "options.h"
#include "timelinesetting.h"
#include "tst_itemfixture.h"
#include "tst_makerfixture.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace makertest;

namespace {

// The literals are taken as UTF-8 bytes, so the Chinese variable names and messages match only if
// the source is compiled with that encoding.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Stress states k = 0 .. count - 1 named "step k,Time=2k(d)" on the grid
// (0, 0) .. (4, 2): x displacement (k + 1) (x + y) at the nodes.
void stressHistory(GvCAD2dApp& doc, int count)
{
    sandMaterial(doc);
    quadGrid(*doc.getMesh(), 4, 2, 0, 4, 0, 2);
    femStates& set = stressSet(doc);
    // The index is looked up by name once and stays usable for each state added below, since they
    // share the set's variable list.
    const int ux = set.findNodeVarIndex(u("x位移(m)"));
    for (int k = 0; k < count; ++k) {
        // The time 2k is passed only inside the name, e.g. "step 3,Time=6(d)" for k = 3, so the
        // times checked in the tests come from that text.
        set.addState(u("step %1,Time=%2(d)").arg(k).arg(2 * k), 0, 5);
        femState* s = set.last();
        // A field linear in x + y is reproduced exactly by interpolation inside an element, so the
        // expected value at a point is plain arithmetic: at (1, 1) state 0 gives 2 and state 4
        // gives 10.
        for (int n = 0; n < s->getNumofNode(); ++n)
            s->set1NodeValue(ux, n, (k + 1) * (doc.getMesh()->get1x(n) + doc.getMesh()->get1y(n)));
    }
}

// With one curve per graph the tests expect items of type 94, with more than one they expect type
// 96.
TimeLineSetting setting(int from, int to, int kind = 2, int perGraph = 1)
{
    TimeLineSetting s;
    s.varName = u("x位移(m)");
    s.fromStep = from;
    s.toStep = to;
    s.sttsKind = kind;
    s.curvesPerGraph = perGraph;
    return s;
}

// The graphs of a type from the top of the column down.
QList<GvCadItem*> graphs(GvCAD2dApp& doc, int type)
{
    // Sorting by y makes the result independent of the order in which the document keeps its
    // items. The casts require that type is one of the graph types.
    QList<GvCadItem*> items = doc.GvItems(type);
    std::sort(items.begin(), items.end(), [](GvCadItem* a, GvCadItem* b) {
        return static_cast<GvGraphItem*>(a)->getLeftBottom().y() < static_cast<GvGraphItem*>(b)->getLeftBottom().y();
    });
    return items;
}

// The measuring points' names in the order the document hands them out.
QStringList pointNames(GvCAD2dApp& doc)
{
    // This order need not be the order of creation, so tests find a point's graph through its
    // index in this list.
    QList<QPointF> positions;
    QStringList names;
    doc.getPointPositions(positions, names);
    return names;
}

} // namespace

// The Q_OBJECT class sits in a source file, so its .moc has to be included at the end. QtTest runs
// the private slots, and refused once per row of refused_data.
class TstTimeLines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { options::create(); }
    void refused_data();
    void refused();
    void oneGraphPerPoint();
    void grouped();
    void repeatedNames();
    void pointOutsideResults();
    void verticalDrawing();
};

void TstTimeLines::refused_data()
{
    QTest::addColumn<int>("states");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("points");
    QTest::addColumn<QString>("message");
    // Steps are zero-based: five states are steps 0 to 4. Here the range runs backwards from 3 to
    // 1.
    QTest::newRow("reversed") << 5 << 2 << 3 << 1 << true << u("加载步顺序倒置;");
    QTest::newRow("one step") << 5 << 2 << 2 << 2 << true << u("没有选择足够的加载步(必须大于等于2)");
    // Step 5 is one past the last of five states. The next row reaches the same message with a
    // single state, where step 1 does not exist.
    QTest::newRow("last past the end") << 5 << 2 << 0 << 5 << true << u("加载步数量必须大于等于2");
    QTest::newRow("one state") << 1 << 2 << 0 << 1 << true << u("加载步数量必须大于等于2");
    // The step range is valid here, so only the missing points can cause the refusal.
    QTest::newRow("no measuring points") << 5 << 2 << 0 << 4 << false
                                         << u("没有发现测点(见绘图菜单的[标注测点]);");
}

void TstTimeLines::refused()
{
    QFETCH(int, states);
    QFETCH(int, kind);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, points);
    QFETCH(QString, message);
    GvCAD2dApp doc;
    stressHistory(doc, states);
    if (points)
        addMeasuringPoint(doc, QPointF(1, 1), u("A"));
    // Counted after the measuring point is added, so that its own items do not look like something
    // drawn by the refused call.
    const int before = doc.GvItems().size();
    itemtest::MessageCatcher catcher;
    TimeLineSetting s = setting(from, to, kind);
    GvCadItemMaker::drawTimeLine(&s, &doc);
    // The whole list is compared: a refusal gives this one message and nothing else, and the item
    // count shows that no graph was left behind.
    QCOMPARE(itemtest::caught, QStringList{message});
    QCOMPARE(doc.GvItems().size(), before);
}

void TstTimeLines::oneGraphPerPoint()
{
    GvCAD2dApp doc;
    stressHistory(doc, 5);
    addMeasuringPoint(doc, QPointF(1, 1), u("A"));
    addMeasuringPoint(doc, QPointF(3, 0.5), u("B"));
    itemtest::MessageCatcher catcher;
    TimeLineSetting s = setting(0, 4);
    GvCadItemMaker::drawTimeLine(&s, &doc);
    const QList<GvCadItem*> made = graphs(doc, 94);
    QCOMPARE(made.size(), 2);
    // With two points the indices are 0 and 1, so the other one is 1 - ia.
    const int ia = pointNames(doc).indexOf(u("A")), ib = 1 - ia;
    // Curve of A: times 0, 2, .. 8 days, values (k + 1) * 2.
    const gv::GvGraphdata a = static_cast<GvCadItem94_graph*>(made.at(ia))->getData();
    QCOMPARE(a.name, u("A"));
    QCOMPARE(a.points.size(), 5);
    for (int k = 0; k < 5; ++k) {
        QVERIFY(std::fabs(a.points.at(k).x() - 2 * k) < 1e-9);
        QVERIFY(std::fabs(a.points.at(k).y() - 2 * (k + 1)) < 1e-9);
    }
    const gv::GvGraphdata b = static_cast<GvCadItem94_graph*>(made.at(ib))->getData();
    // B lies at x + y = 3.5, and state 4 scales by 5, so its last value is 17.5.
    QVERIFY(std::fabs(b.points.at(4).y() - 5 * 3.5) < 1e-9);
    QCOMPARE(made.at(0)->GetProperty()->GetValue(u("x名称(单位)"), QString()).toString(), u("时间(d)"));
    // The listing: per point a line of dashes, the head, five rows, an empty line.
    QCOMPARE(itemtest::caught.size(), 2 * 8);
    // Each point's block has eight lines, so A's starts at 0 or 8. Its rows begin at offset 2:
    // state 0 gives "A, 0, 2" and state 4, at offset 6, gives "A, 8, 10".
    const int at = 8 * ia;
    QCOMPARE(itemtest::caught.at(at + 1), u("位置, 时间(d), x位移(m)"));
    QCOMPARE(itemtest::caught.at(at + 2), u("A, 0, 2"));
    QCOMPARE(itemtest::caught.at(at + 6), u("A, 8, 10"));
    QCOMPARE(itemtest::caught.at(at + 7), QString());
}

void TstTimeLines::grouped()
{
    // Seven points, three curves per graph: 3, 3 and 1 curves, each frame
    // 1.25 H below the one before.
    GvCAD2dApp doc;
    stressHistory(doc, 3);
    for (int i = 0; i < 7; ++i)
        addMeasuringPoint(doc, QPointF(0.5 + 0.5 * i, 1), u("P%1").arg(i));
    // Measured before drawing, because the graphs are items too and would enlarge the rectangle
    // they are placed against.
    const QRectF drawing = doc.getItemsBoundRect();
    itemtest::MessageCatcher catcher;
    TimeLineSetting s = setting(0, 2, 2, 3);
    GvCadItemMaker::drawTimeLine(&s, &doc);
    const QList<GvCadItem*> made = graphs(doc, 96);
    QCOMPARE(made.size(), 3);
    QVERIFY(graphs(doc, 94).isEmpty());
    const QList<int> counts{3, 3, 1};
    // The expected frame is half as wide as the drawing, and its height is 0.7 of its own width.
    const double w = drawing.width() / 2, h = 0.7 * w;
    for (int k = 0; k < 3; ++k) {
        auto* graph = static_cast<GvCadItem96_graphM*>(made.at(k));
        QCOMPARE(graph->getCurveNames().size(), counts.at(k));
        // mid stops at the end of the list, so for k = 2 it returns just the seventh name.
        QCOMPARE(graph->getCurveNames(), pointNames(doc).mid(3 * k, 3));
        // The left bottom corner has the larger y, so the rectangle built from it has a negative
        // height until it is normalized.
        const QRectF frame = QRectF(graph->getLeftBottom(), graph->getRightTop()).normalized();
        QVERIFY(std::fabs(frame.width() - w) < 1e-9);
        QVERIFY(std::fabs(frame.height() - h) < 1e-9);
        QVERIFY(std::fabs(frame.left() - (drawing.left() + 0.25 * w)) < 1e-9);
        // y grows downwards: the first frame starts 0.15 h below the drawing, and a pitch of 1.25
        // h leaves 0.25 h between frames.
        QVERIFY(std::fabs(frame.top() - (drawing.bottom() + 0.15 * h + 1.25 * h * k)) < 1e-9);
    }
}

void TstTimeLines::repeatedNames()
{
    GvCAD2dApp doc;
    stressHistory(doc, 2);
    addMeasuringPoint(doc, QPointF(1, 1), u("A"));
    addMeasuringPoint(doc, QPointF(2, 1), u("A"));
    addMeasuringPoint(doc, QPointF(3, 1), u("A"));
    // This point lies on the edge y = 2 of the grid and still has to get its graph.
    addMeasuringPoint(doc, QPointF(3, 2), u("B"));
    itemtest::MessageCatcher catcher;
    TimeLineSetting s = setting(0, 1);
    GvCadItemMaker::drawTimeLine(&s, &doc);
    QCOMPARE(graphs(doc, 94).size(), 4);
    // Three points named A give one warning, not one for each repetition, and all four points are
    // still drawn. The filter drops the listing, which is caught as well.
    QCOMPARE(itemtest::caught.filter(u("警告")), QStringList{u("警告:测点重名(A);")});
}

void TstTimeLines::pointOutsideResults()
{
    // A point beside the mesh is named once and gets no curve of zeros.
    GvCAD2dApp doc;
    stressHistory(doc, 3);
    addMeasuringPoint(doc, QPointF(1, 1), u("A"));
    // x = 9 is beyond the grid, which ends at x = 4. Two curves per graph would leave room for Z
    // beside A, so its absence is not a matter of grouping.
    addMeasuringPoint(doc, QPointF(9, 1), u("Z"));
    itemtest::MessageCatcher catcher;
    TimeLineSetting s = setting(0, 2, 2, 2);
    GvCadItemMaker::drawTimeLine(&s, &doc);
    const QList<GvCadItem*> made = graphs(doc, 96);
    QCOMPARE(made.size(), 1);
    QCOMPARE(static_cast<GvCadItem96_graphM*>(made.first())->getCurveNames(), QStringList{u("A")});
    QCOMPARE(itemtest::caught.filter(u("警告")), QStringList{u("警告:测点(Z)不在计算结果范围内,不绘制时程线;")});
    // Rows of the listing begin with the name and a comma. The warning has "(Z)" and does not
    // match, so this checks that no row was listed for Z.
    QVERIFY(itemtest::caught.filter(u("Z,")).isEmpty());
}

void TstTimeLines::verticalDrawing()
{
    // Every item on the line x = 2: no width, so graphs 100 wide, 70 high.
    GvCAD2dApp doc;
    stressHistory(doc, 2);
    addMeasuringPoint(doc, QPointF(2, 0.5), u("A"));
    addMeasuringPoint(doc, QPointF(2, 1.5), u("B"));
    TimeLineSetting s = setting(0, 1);
    GvCadItemMaker::drawTimeLine(&s, &doc);
    // The mesh is 4 wide, but the size follows the items' bounds. Half of a zero width would give
    // empty frames, hence the fixed width of 100 with the usual ratio of 0.7.
    const QList<GvCadItem*> made = graphs(doc, 94);
    QCOMPARE(made.size(), 2);
    auto* graph = static_cast<GvCadItem94_graph*>(made.first());
    const QRectF frame = QRectF(graph->getLeftBottom(), graph->getRightTop()).normalized();
    QVERIFY(std::fabs(frame.width() - 100) < 1e-9);
    QVERIFY(std::fabs(frame.height() - 70) < 1e-9);
}

GV_TEST_CLASS(TstTimeLines)
#include "tst_timelines.moc"
