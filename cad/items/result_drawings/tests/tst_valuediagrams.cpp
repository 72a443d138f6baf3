// Section values and internal-force diagrams: the drawing ratio chosen
// once, the trapezoids worked by hand, the labels of the extremes, value
// lines drawn node by node, and the labels at the beam joints.
#include "gvcaditem36_sectionvalues.h"
#include "gvcaditem37_mnq.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"
#include "tst_analysisfixture.h"
#include "tst_itemfixture.h"
#include "tst_resultfixture.h"

#include <QGraphicsTextItem>
#include <QtTest>

#include <cmath>

using namespace itemtest;
using namespace resulttest;
using analysistest::hasSegment;

namespace {

// The turn of a label in degrees, as its transform gives it.
double labelTurn(const QGraphicsTextItem* label)
{
    const QTransform t = label->transform();
    return std::atan2(t.m12(), t.m11()) * 180 / M_PI;
}

// The visible label with the text, or null.
QGraphicsTextItem* labelWith(const GvCadItem& item, const QString& text)
{
    for (QGraphicsTextItem* t : item.textItems)
        if (t->isVisibleTo(&item) && t->toPlainText() == text)
            return t;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Section values

class TstSectionValues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheets_data();
    void sheets();
    void ratio_data();
    void ratio();
    void diagramAndLabels();
    void equalLargest_firstLabelled();
    void allZero_unchanged();
    void drawnNodeByNode();
};

void TstSectionValues::initTestCase()
{
    options::create();
}

void TstSectionValues::sheets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::newRow("36 section values") << 36 << u("断面数值分布图");
    QTest::newRow("37 internal forces") << 37 << u("内力图");
}

void TstSectionValues::sheets()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    auto item = made(type);
    QCOMPARE(item->GetType(), type);
    QCOMPARE(item->GetTypeName(), caption);
    QCOMPARE(item->GetProperty()->GetTableName(), caption);
    QCOMPARE(item->minNodes, 2);
    QCOMPARE(item->maxNodes, 9999);
    QCOMPARE(sheetNames(item->GetProperty()),
             (QStringList{u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高"), u("绘制比例")}));
    QCOMPARE(sheetTypes(item->GetProperty()), (QList<int>{-1, 11, 2, 1, 4, 4}));
    QCOMPARE(item->GetProperty()->GetValue(u("绘制比例")).toDouble(), 0.0);
}

void TstSectionValues::ratio_data()
{
    QTest::addColumn<double>("preset");
    QTest::addColumn<double>("ratio");
    // Text height 2 over the largest magnitude 4.
    QTest::newRow("0: chosen from the values") << 0.0 << 0.5;
    QTest::newRow("set by the user: kept") << 0.25 << 0.25;
}

void TstSectionValues::ratio()
{
    QFETCH(double, preset);
    QFETCH(double, ratio);
    GvCadItem36_SectionValues s;
    s.setTextHeight(2.0);
    s.setSymbolRatio(preset);
    s.set({QPointF(0, 0), QPointF(10, 0), QPointF(20, 0)}, {1, -4, 3});
    s.make();
    QCOMPARE(s.getSymbolRatio(), ratio);
    // The ordinate of -4 at the middle node: ratio * 4 up the screen.
    QVERIFY(hasSegment(s.path, QLineF(QPointF(10, 0), QPointF(10, -4 * ratio))));
}

// Nodes (0, 0), (10, 0), (20, 0) with 1, -4, 3 and ratio 0.5: a level
// segment's normal is (0, -1), so a value v stands at y = 0.5 v.
void TstSectionValues::diagramAndLabels()
{
    auto s = sectionSample();
    const QList<QLineF> expected{
        {QPointF(0, 0), QPointF(10, 0)},       {QPointF(10, 0), QPointF(20, 0)},
        {QPointF(0, 0.5), QPointF(10, -2)},    {QPointF(0, 0), QPointF(0, 0.5)},
        {QPointF(10, 0), QPointF(10, -2)},     {QPointF(10, -2), QPointF(20, 1.5)},
        {QPointF(20, 0), QPointF(20, 1.5)}};
    for (const QLineF& l : expected)
        QVERIFY2(hasSegment(s->path, l), qPrintable(str(l.p1()) + str(l.p2())));
    QCOMPARE(int(segments(s->path).size()), 8);   // the middle ordinate twice

    // The largest at the last node over the last segment, the smallest at
    // the middle one; each along its ordinate, centred on it.
    QCOMPARE(shownLabels(*s), (QStringList{"-4", "3"}));
    QGraphicsTextItem* largest = labelWith(*s, "3");
    QGraphicsTextItem* smallest = labelWith(*s, "-4");
    QVERIFY(largest && smallest);
    QVERIFY(nearPt(labelCentre(largest), QPointF(20, 0.75), 2.0));
    QVERIFY(nearPt(labelCentre(smallest), QPointF(10, -1), 2.0));
    QVERIFY(near(std::abs(labelTurn(largest)), 90, 1e-6));
}

void TstSectionValues::equalLargest_firstLabelled()
{
    GvCadItem36_SectionValues s;
    s.setTextHeight(1.0);
    s.set({QPointF(0, 0), QPointF(10, 0), QPointF(20, 0)}, {5, 1, 5});
    s.make();
    QCOMPARE(shownLabels(s), (QStringList{"1", "5"}));
    QVERIFY(near(labelCentre(labelWith(s, "5")).x(), 0, 1.0));
}

void TstSectionValues::allZero_unchanged()
{
    GvCadItem36_SectionValues s;
    s.set({QPointF(0, 0), QPointF(10, 0)}, {0, 0});
    s.make();
    QVERIFY(s.path.isEmpty());
    QCOMPARE(s.getSymbolRatio(), 0.0);
    QVERIFY(s.textItems.isEmpty());
}

// A line drawn node by node: each node gets its value entry of 100, a
// click on the last node is refused, and the entries give the values.
void TstSectionValues::drawnNodeByNode()
{
    GvCadItem36_SectionValues s;
    s.setTextHeight(1.0);
    QVERIFY(!s.Drawing_AddNode(0, 0));
    QVERIFY(!s.Drawing_AddNode(0, 0.000001));   // refused
    QVERIFY(!s.Drawing_AddNode(10, 0));
    QVERIFY(!s.Drawing_AddNode(20, 0));
    QCOMPARE(s.GetNodes()->size(), 3);
    QCOMPARE(s.GetEdges()->size(), 2);
    QCOMPARE(s.varName(2), QStringLiteral("v_2="));
    QCOMPARE(s.GetProperty()->GetValue("v_2=").toDouble(), 100.0);
    QVERIFY(s.drawComplete());
    QCOMPARE(s.getValues(), (QList<double>{100, 100, 100}));
    QVERIFY(!s.path.isEmpty());

    s.GetProperty()->setPropertyValue("v_1=", -50.0);
    QCOMPARE(s.getValues(), (QList<double>{100, -50, 100}));
    QCOMPARE(shownLabels(s), (QStringList{"-50", "100"}));
}

GV_TEST_CLASS(TstSectionValues)

// ---------------------------------------------------------------------------
// Internal-force diagram

class TstInternalForces : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void adding();
    void ratioAndDiagram();
    void joints_data();
    void joints();
    void labelAcrossItsBeam();
};

void TstInternalForces::initTestCase()
{
    options::create();
}

void TstInternalForces::adding()
{
    GvCadItem37_MNQ m;
    m.addBeam(QLineF(0, 0, 1, 0), 0, 0);   // both 0: not added
    QCOMPARE(m.beamCount(), 0);
    m.addBeam({QPointF(0, 0), QPointF(1, 0), QPointF(9, 9)}, {1, 2, 3});
    m.addBeams({QLineF(1, 0, 2, 0), QLineF(2, 0, 3, 0)}, {2, 0}, {3, 0});
    QCOMPARE(m.beamCount(), 2);
    m.addBeam1({QPointF(-1, 0), QPointF(0, 0)}, {5, 1});
    QCOMPARE(*m.GetNodes(), (QList<QPointF>{QPointF(-1, 0), QPointF(0, 0), QPointF(0, 0), QPointF(1, 0),
                                            QPointF(1, 0), QPointF(2, 0)}));
    QCOMPARE(m.getValues(), (QList<double>{5, 1, 1, 2, 2, 3}));
}

// Text height 4 over the largest magnitude 200: ratio 0.02; each beam its
// own trapezoid.
void TstInternalForces::ratioAndDiagram()
{
    GvCadItem37_MNQ m;
    m.setTextHeight(4.0);
    m.addBeam(QLineF(0, 0, 10, 0), 100, -200);
    m.addBeam(QLineF(10, 0, 10, -10), 50, 0);
    m.make();
    QCOMPARE(m.getSymbolRatio(), 0.02);
    QVERIFY(hasSegment(m.path, QLineF(QPointF(0, 2), QPointF(10, -4))));
    // The upward beam's normal is (-1, 0): 50 stands 1 to the right.
    QVERIFY(hasSegment(m.path, QLineF(QPointF(10, 0), QPointF(11, 0))));
    QVERIFY(hasSegment(m.path, QLineF(QPointF(11, 0), QPointF(10, -10))));
    // One joint of two members, jumping from -200 to 50: a stepped diagram,
    // whose second value is written; none at the free ends.
    QCOMPARE(shownLabels(m), (QStringList{"50"}));
}

void TstInternalForces::joints_data()
{
    QTest::addColumn<QList<QLineF>>("beams");
    QTest::addColumn<QList<double>>("starts");
    QTest::addColumn<QList<double>>("ends");
    QTest::addColumn<QStringList>("labels");   // sorted
    const QLineF a(0, 0, 10, 0), b(10, 0, 20, 0), c(20, 0, 30, 0), d(30, 0, 40, 0);

    QTest::newRow("single beam: none") << QList<QLineF>{a} << QList<double>{5} << QList<double>{8} << QStringList{};
    // 100 against 104: 4 % apart, continuous; a peak.
    QTest::newRow("100/104 continuous peak")
        << QList<QLineF>{a, b} << QList<double>{50, 104} << QList<double>{100, 50} << QStringList{"100"};
    // 100 against 110: a jump at the only joint, so the diagram is stepped
    // and one value is written; 100 is a peak as well.
    QTest::newRow("100/110 jump at a peak")
        << QList<QLineF>{a, b} << QList<double>{50, 110} << QList<double>{100, 50} << QStringList{"100", "110"};
    QTest::newRow("100/110 jump, stepped: the second value")
        << QList<QLineF>{a, b} << QList<double>{150, 110} << QList<double>{100, 150} << QStringList{"110"};
    // One jump among three joints of two members: both sides written.
    QTest::newRow("100/110 jump among continuous joints")
        << QList<QLineF>{a, b, c, d} << QList<double>{150, 110, 152, 201}
        << QList<double>{100, 150, 200, 300} << QStringList{"100", "110"};
    // A jump at a peak among continuous joints: the peak is written once.
    QTest::newRow("jump at a peak, written once")
        << QList<QLineF>{a, b, c, d} << QList<double>{50, 110, 52, 60} << QList<double>{100, 50, 60, 70}
        << QStringList{"100", "110", "50"};
    // A beam cut into elements under a smooth moment: the extremes only.
    QTest::newRow("smooth moment: the maximum")
        << QList<QLineF>{a, b, c, d} << QList<double>{0.1, 75, 100, 75} << QList<double>{75, 100, 75, 0.1}
        << QStringList{"100"};
    QTest::newRow("smooth moment: minima and maximum")
        << QList<QLineF>{a, b, c, d} << QList<double>{0.1, -50, -20, -50} << QList<double>{-50, -20, -50, 0.1}
        << QStringList{"-20", "-50", "-50"};
    // Three members at (10, 0): each end of 0.001 or more.
    QTest::newRow("three members")
        << QList<QLineF>{a, b, QLineF(10, 0, 10, -10)} << QList<double>{5, 30, 0.0005}
        << QList<double>{20, 8, 4} << QStringList{"20", "30"};
    QTest::newRow("three members, each written")
        << QList<QLineF>{a, b, QLineF(10, 0, 10, -10)} << QList<double>{5, 30, -0.002}
        << QList<double>{20, 8, 4} << QStringList{"-0.002", "20", "30"};
}

void TstInternalForces::joints()
{
    QFETCH(QList<QLineF>, beams);
    QFETCH(QList<double>, starts);
    QFETCH(QList<double>, ends);
    QFETCH(QStringList, labels);
    GvCadItem37_MNQ m;
    m.setTextHeight(4.0);
    m.addBeams(beams, starts, ends);
    QCOMPARE(m.beamCount(), beams.size());
    m.make();
    QCOMPARE(shownLabels(m), labels);
    QVERIFY(!m.path.isEmpty());
}

// A label stands across its beam at the joint, a quarter of the text
// height high, and ends at the joint.
void TstInternalForces::labelAcrossItsBeam()
{
    auto m = mnqSample();   // 50..100 on (0,0)-(10,0), 104..-50 on (10,0)-(20,0)
    QGraphicsTextItem* label = labelWith(*m, "100");
    QVERIFY(label);
    QVERIFY(near(std::abs(labelTurn(label)), 90, 1e-6));
    const QPointF centre = labelCentre(label);
    QVERIFY2(near(centre.x(), 10, 1.0) && centre.y() > 0 && centre.y() < 3, qPrintable(str(centre)));
    const QRectF box = label->mapToScene(label->boundingRect()).boundingRect();
    QVERIFY(box.width() < 1.5);   // height 1 across the beam
}

GV_TEST_CLASS(TstInternalForces)
#include "tst_valuediagrams.moc"
