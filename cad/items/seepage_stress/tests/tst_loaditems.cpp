// The distributed load items and the line-head boundary: sheets, node
// values and labels, the load diagrams, the loads handed to the load set
// (worked by hand), the clipped liquid pressure, in-place value editing,
// byte-exact records through the item tree, and a picture of each.
#include "gvbcload.h"
#include "gvcaditem21_loadq.h"
#include "gvcaditem23_boundseephxy.h"
#include "gvcaditem25_loady.h"
#include "gvcaditem26_loadwater.h"
#include "gvcaditems.h"
#include "gvcadundo.h"
#include "gvdoubleinputdialog.h"
#include "gvmsg.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "loadonsegs.h"
#include "options.h"
#include "propertydata.h"
#include "tst_analysisfixture.h"
#include "tst_boundfixture.h"
#include "tst_itemfixture.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace itemtest;
using namespace analysistest;
using namespace boundtest;

namespace {

// A load item on model points (y up) with node values.
template <class T>
std::unique_ptr<T> loadOn(const QList<QPointF>& modelPoints, const QList<double>& values)
{
    auto item = std::make_unique<T>();
    item->setTextHeight(1.0);
    // The -1 is the factor on y: model points with y up become scene nodes with y down, as
    // nodeValues checks with (5, 1) turning into (5, -1).
    item->set(modelPoints, values, -1);
    return item;
}

LoadOnSegs handed(GvCadItem& item)
{
    GvBcLoad set;
    item.makeBcLoad(&set);
    // value(0) returns a default load when nothing was handed over, so the caller's comparisons
    // fail instead of the list being indexed out of range.
    return set.segLoads.value(0);
}

// Whether the path holds the segment from a to b in that direction.
bool hasDirected(const QPainterPath& path, QPointF a, QPointF b)
{
    for (const QLineF& l : segments(path)) {
        // The ends are compared in order, so the same segment drawn the other way does not count.
        // That is what tells a pressing arrow from a pulling one.
        if (nearPt(l.p1(), a, 1e-9) && nearPt(l.p2(), b, 1e-9))
            return true;
    }
    return false;
}

// Answers the number dialog with `typed`.
double typed = 0;
int answer(QDialog* d)
{
    auto* input = qobject_cast<GvDoubleInputDialog*>(d);
    // A box of another kind is rejected, so an unexpected dialog cannot pass for a typed number.
    if (!input)
        return QDialog::Rejected;
    // The hook receives nothing but the dialog, so the number reaches it through the file-level
    // variable `typed`.
    input->setValue(typed);
    return QDialog::Accepted;
}

} // namespace

// ---------------------------------------------------------------------------
// Sheets

class TstLoadSheets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs this slot with sheets() by its name and runs sheets() once for each row added
    // here; the other slots ending in _data work the same way.
    void sheets_data();
    void sheets();
};

void TstLoadSheets::initTestCase()
{
    options::create();
}

void TstLoadSheets::sheets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QVariantList>("values");   // from "绘制比例" on, headers as empty
    const QStringList loadNames{u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高"), u("名称"),
                                u("绘制比例"), u("计算"), u("分项系数"), u("作用宽度(m)"), u("加载步"),
                                u("分布荷载(KPa)")};
    // One type per name above, in the same order. -1 marks a group header, which the test expects
    // not to be editable.
    const QList<int> loadTypes{-1, 11, 2, 1, 4, 5, 4, -1, 4, 4, 2, -1};
    // Starts at the drawing scale. The invalid entry stands at the "计算" header and is skipped when
    // values are compared; the closing group header needs no entry because the list ends before
    // it.
    const QVariantList loadValues{0.1, QVariant(), 1.0, 1.0, 0};
    QTest::newRow("21 distributed load") << 21 << u("分布荷载(KPa)") << loadNames << loadTypes << loadValues;
    QTest::newRow("25 vertical load") << 25 << u("竖向分布荷载(KPa)") << loadNames << loadTypes
                                      << loadValues;
    // Unlike the two loads above, the line head has no name, width or load step entry, so its
    // lists are written out here.
    QTest::newRow("23 line head") << 23 << u("水头边界(m)")
                                  << QStringList{u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高"),
                                                 u("绘制比例"), u("计算"), u("分项系数")}
                                  << QList<int>{-1, 11, 2, 1, 4, 4, -1, 4} << QVariantList{0.1, QVariant(), 1.0};
    // The liquid pressure has a smaller default scale, 0.02, and single entries for level, unit
    // weight and width in place of a group of node values.
    QTest::newRow("26 liquid pressure")
        << 26 << u("液体压力(KPa)")
        << QStringList{u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高"), u("名称"), u("绘制比例"),
                       u("计算"), u("分项系数"), u("加载步"), u("水位H(m)"), u("液体容重(KN/m3)"),
                       u("作用宽度(m)")}
        << QList<int>{-1, 11, 2, 1, 4, 5, 4, -1, 4, 2, 4, 4, 4}
        << QVariantList{0.02, QVariant(), 1.0, 0, 0.0, 10.0, 1.0};
}

void TstLoadSheets::sheets()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, types);
    QFETCH(QVariantList, values);
    auto item = made(type);
    QVERIFY(item);
    QCOMPARE(item->GetType(), type);
    QCOMPARE(item->GetTypeName(), caption);
    QCOMPARE(item->minNodes, 2);
    QCOMPARE(item->maxNodes, 9999);
    QCOMPARE(item->color, QColor(Qt::gray));
    if (type == 26)
        QCOMPARE(item->lineWidth, 0);
    const PropertyData* p = item->GetProperty();
    QCOMPARE(p->GetTableName(), caption);
    QCOMPARE(sheetNames(p), names);
    QCOMPARE(sheetTypes(p), types);
    QCOMPARE(p->GetValue(u("层名")).toString(), QStringLiteral("0"));
    QCOMPARE(p->GetValue(u("线宽")).toInt(), item->lineWidth);
    QCOMPARE(p->GetValue(u("颜色")).value<QColor>(), QColor(Qt::gray));
    QCOMPARE(p->GetValue(u("字高")).toDouble(), item->textHeight);
    // Expected values are addressed relative to the drawing scale, so the entries before it are
    // checked by name above and the index needs no fixed number.
    const int first = p->varIndex(u("绘制比例"));
    for (int i = 0; i < values.size(); ++i) {
        if (values[i].isValid())
            QCOMPARE(p->GetValuebyIndex(first + i).toDouble(), values[i].toDouble());
    }
    // Runs over the whole sheet: an entry is editable exactly when its type is not -1, and headers
    // too must be visible.
    for (int i = 0; i < p->count(); ++i)
        QVERIFY(p->isEditable(i) == (types[i] != -1) && p->isVisible(i));
}

GV_TEST_CLASS(TstLoadSheets)

// ---------------------------------------------------------------------------
// Distributed load, vertical load, line head

class TstLoadq : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nodeValues();
    void splitDiagram();
    void side_data();
    void side();
    void zeroScale();
    void trapezoid();
    void vertical_data();
    void vertical();
    void lineHead();
    void zeroValueLabels_data();
    void zeroValueLabels();
    void editInPlace();
};

void TstLoadq::initTestCase()
{
    options::create();
}

// Drawn nodes get the value 100; set keeps values already there.
void TstLoadq::nodeValues()
{
    GvCadItem21_Loadq item;
    QVERIFY(!item.Drawing_AddNode(0, 0));
    // This point lies 0.000001 from the first node and is dropped: the later checks find two
    // values, not three. The return value is false for a dropped and an accepted node alike, so it
    // cannot tell them apart.
    QVERIFY(!item.Drawing_AddNode(0.000001, 0));
    QVERIFY(!item.Drawing_AddNode(10, 0));
    QCOMPARE(item.varName(1), QStringLiteral("q_1="));
    QCOMPARE(item.getValues(), QList<double>({100, 100}));
    QVERIFY(item.drawComplete());
    QCOMPARE(labelTexts(&item), QStringList({"100", "100"}));

    // Set without a signal, so the value stands in the sheet while the labels are still the old
    // ones; the set call below has to pick it up.
    item.GetProperty()->setPropertyValue_noSignal(QStringLiteral("q_0="), 7.0);
    item.set({QPointF(0, 0), QPointF(5, 1), QPointF(10, 0)}, {1, 2, 3}, -1);
    QCOMPARE(item.nodes, pts({QPointF(0, 0), QPointF(5, -1), QPointF(10, 0)}));
    // The first two nodes already had the values 7 and 100, so 1 and 2 from the call are ignored;
    // only the third node is new and takes its 3.
    QCOMPARE(item.getValues(), QList<double>({7, 100, 3}));
    QCOMPARE(labelTexts(&item), QStringList({"7", "100", "3"}));
    // A text that is no number reads as 0 in getValues. Loads collected for an analysis are
    // checked separately, see nodeValueNotANumber.
    item.GetProperty()->setPropertyValue(QStringLiteral("q_2="), QStringLiteral("x"));
    QCOMPARE(item.getValues().last(), 0.0);
}

// 100 and -50: split at two thirds; arrows onto the line where the load
// presses, away from it where it pulls.
void TstLoadq::splitDiagram()
{
    GvCadItem21_Loadq item;
    item.setTextHeight(1.0);
    // The load falls by 150 over 30 m and so passes zero after 100 / 150 of the length, at x = 20.
    // Both parts are drawn on the same side of the line; the sign shows only in the arrows.
    item.set({QPointF(0, 0), QPointF(30, 0)}, {100, -50}, 1);
    // Scale 0.1: ordinates 10 and 5, laid below the line on screen.
    QVERIFY(hasSegment(item.path, QLineF(0, 10, 20, 0)));
    QVERIFY(hasSegment(item.path, QLineF(20, 0, 30, 5)));
    QVERIFY(hasDirected(item.path, QPointF(0, 10), QPointF(0, 0)));
    QVERIFY(hasDirected(item.path, QPointF(30, 0), QPointF(30, 5)));
    // Without this check a diagram holding the end line in both directions would also pass.
    QVERIFY(!hasDirected(item.path, QPointF(30, 5), QPointF(30, 0)));
}

void TstLoadq::side_data()
{
    QTest::addColumn<bool>("leftToRight");
    QTest::newRow("left to right: below, acting upwards") << true;
    QTest::newRow("right to left: above, acting downwards") << false;
}

void TstLoadq::side()
{
    QFETCH(bool, leftToRight);
    const QPointF a(0, 0), b(30, 0);
    // The same two points in reversed order: the side of the load follows from the direction of
    // the line, not from the sign of q.
    auto item = loadOn<GvCadItem21_Loadq>(leftToRight ? pts({a, b}) : pts({b, a}), {10, 10});
    // One sign serves two axes. Scene y = +1 lies below the line on screen, and a load placed
    // there pushes up, which is +300 in the model's y: 10 kPa on 30 m with factor and width at
    // their default of 1.
    const double below = leftToRight ? 1.0 : -1.0;
    QVERIFY(hasSegment(item->path, QLineF(0, below, 30, below)));
    const GvForce2d f = handed(*item).toForce2d();
    QCOMPARE(f.fy, below * 300);
    QCOMPARE(f.fx, 0.0);
}

// A drawing scale of 0 draws at 0.0001.
void TstLoadq::zeroScale()
{
    // The values are large so that the tiny scale still gives ordinates that can be checked: 10000
    // and 20000 times 0.0001 are 1 and 2.
    auto item = loadOn<GvCadItem21_Loadq>({QPointF(0, 0), QPointF(30, 0)}, {10000, 20000});
    item->GetProperty()->setPropertyValue(u("绘制比例"), 0.0);
    QVERIFY(hasSegment(item->path, QLineF(0, 1, 30, 2)));
}

// A trapezoid 10 to 30 kPa over 4 m, factor 1.2, width 2: 12 and 36 kPa
// handed over; resultant 192 kN at x = (96·2 + 96·8/3)/192 = 7/3.
void TstLoadq::trapezoid()
{
    auto item = loadOn<GvCadItem21_Loadq>({QPointF(0, 0), QPointF(4, 0)}, {10, 30});
    PropertyData* p = item->GetProperty();
    p->setPropertyValue(u("分项系数"), 1.2);
    p->setPropertyValue(u("作用宽度(m)"), 2.0);
    p->setPropertyValue(u("加载步"), 3);
    p->setPropertyValue(u("名称"), u("堆载"));
    GvBcLoad set;
    // A load is put in first so that the size check below can tell appending from replacing.
    set.segLoads << LoadOnSegs();
    item->makeBcLoad(&set);
    QCOMPARE(set.segLoads.size(), 2);   // appended
    const LoadOnSegs l = set.segLoads.last();
    QCOMPARE(l.type, 7);
    QCOMPARE(l.kind, 0);
    QCOMPARE(l.loadStep, 3);
    // The factor is kept in the record although the ordinates already contain it: 10 and 30 times
    // 1.2 are the 12 and 36 checked below. Multiplying by it again would count it twice.
    QCOMPARE(l.factor, 1.2);
    QCOMPARE(l.width, 2.0);
    QCOMPARE(l.name, u("堆载"));
    QCOMPARE(l.segments, QList<QLineF>{QLineF(0, 0, 4, 0)});
    // The width is not in the ordinates. It enters with the resultant: a mean of 24 kPa over 4 m
    // gives 96 kN per metre, and width 2 makes it 192.
    QVERIFY(near(l.qnStart[0], 12) && near(l.qnEnd[0], 36));
    QCOMPARE(l.qtStart, QList<double>{0});
    const GvForce2d f = l.toForce2d();
    QVERIFY(near(f.fy, 192, 1e-9));
    // The load library puts a triangle's resultant at 0.666667 of its length.
    QVERIFY(near(f.x, 7.0 / 3, 1e-5));
}

void TstLoadq::vertical_data()
{
    QTest::addColumn<QList<QPointF>>("points");   // model
    QTest::addColumn<QList<double>>("q");
    // Normal and tangential ordinates are listed as start and end per segment, so segment i uses
    // the entries 2 i and 2 i + 1.
    QTest::addColumn<QList<double>>("qn");
    QTest::addColumn<QList<double>>("qt");
    QTest::addColumn<double>("Fx");
    QTest::addColumn<double>("Fy");
    QTest::addColumn<double>("x");
    // 3-4-5 slope: c = 0.6, s = 0.8; 10 kPa on 3 m of projection.
    QTest::newRow("sloped: q c², q c s, 30 kN")
        << pts({QPointF(0, 0), QPointF(3, 4)}) << QList<double>{10, 10} << QList<double>{3.6, 3.6}
        << QList<double>{4.8, 4.8} << 0.0 << 30.0 << 1.5;
    // With c = 0 both q c² and q c s vanish, whatever the node values are. The point of action is
    // expected at x = 0.
    QTest::newRow("vertical segment carries nothing")
        << pts({QPointF(0, 0), QPointF(0, 5)}) << QList<double>{10, 20} << QList<double>{0, 0}
        << QList<double>{0, 0} << 0.0 << 0.0 << 0.0;
    // 20 kN at x 1, 40 at 4 and 40 at 2 + 8/3: x = 11/3.
    QTest::newRow("two level segments")
        << pts({QPointF(0, 0), QPointF(2, 0), QPointF(6, 0)}) << QList<double>{10, 10, 30}
        << QList<double>{10, 10, 10, 30} << QList<double>{0, 0, 0, 0} << 0.0 << 100.0 << 11.0 / 3;
}

// The vertical load on the horizontal projection, and its resultant in the
// read-only sheet group.
void TstLoadq::vertical()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(QList<double>, q);
    QFETCH(QList<double>, qn);
    QFETCH(QList<double>, qt);
    QFETCH(double, Fx);
    QFETCH(double, Fy);
    QFETCH(double, x);
    auto item = loadOn<GvCadItem25_Loady>(points, q);
    // For the sloped row the two parts must add up to a vertical force: per metre of slope 3.6 ·
    // 0.6 + 4.8 · 0.8 = 6 kN upwards and 3.6 · 0.8 - 4.8 · 0.6 = 0 sideways, and 6 over 5 m are
    // the 30 kN of the row.
    const LoadOnSegs l = handed(*item);
    QCOMPARE(l.type, 9);
    for (int i = 0; i < l.segments.size(); ++i) {
        QVERIFY(near(l.qnStart[i], qn[2 * i], 1e-12) && near(l.qnEnd[i], qn[2 * i + 1], 1e-12));
        QVERIFY(near(l.qtStart[i], qt[2 * i], 1e-12) && near(l.qtEnd[i], qt[2 * i + 1], 1e-12));
    }
    const PropertyData* p = item->GetProperty();
    // Taking the names from the group header to the end also proves that the resultant is the last
    // group of the sheet.
    QCOMPARE(sheetNames(p).mid(p->varIndex(u("合力(只读)"))),
             QStringList({u("合力(只读)"), "F", "Fx", "Fy", u("作用点")}));
    for (const char* name : {"F", "Fx", "Fy", "作用点"})
        QVERIFY(!p->isEditable(p->varIndex(u(name))));
    QVERIFY(near(p->GetValue("Fx").toDouble(), Fx, 1e-9));
    QVERIFY(near(p->GetValue("Fy").toDouble(), Fy, 1e-9));
    QVERIFY(near(p->GetValue("F").toDouble(), std::hypot(Fx, Fy), 1e-9));
    // The entry is a text of the form "(x,...": the opening bracket is dropped and the part before
    // the first comma is read as x.
    const QString at = p->GetValue(u("作用点")).toString();
    // Six significant digits.
    QVERIFY2(at.startsWith('(') && near(at.mid(1).section(',', 0, 0).toDouble(), x, 1e-5), qPrintable(at));
    // An edit updates the group in place; a node added later gets its value
    // among the node values, not among the resultant's entries.
    item->GetProperty()->setPropertyValue(QStringLiteral("q_0="), 0.0);
    // A second header here would mean that the resultant group was appended again instead of being
    // updated.
    QCOMPARE(sheetNames(p).count(u("合力(只读)")), 1);
    QList<QPointF> more = points;
    more << points.last() + QPointF(1, 0);
    // Four values serve rows of two and of three points alike, since nodes that are already there
    // keep their own.
    item->set(more, {0, 0, 0, 5}, -1);
    // Counted from 0, the number of old points is the index of the added node.
    const QString added = item->varName(int(points.size()));
    QVERIFY(p->varIndex(added) < p->varIndex(u("合力(只读)")));
    QList<QVariant> values;
    p->GetGroupPropertyList(u("分布荷载(KPa)"), &values);
    // The group must hold one value per node; an entry of the resultant that slipped into it would
    // raise the count.
    QCOMPARE(values.size(), more.size());
}

// Three nodes, three heads for the seepage analysis; no load; drawn at 0.1.
void TstLoadq::lineHead()
{
    auto item = loadOn<GvCadItem23_BoundSeepHxy>({QPointF(0, 0), QPointF(5, 2), QPointF(9, 3)},
                                                 {12, 11, 10.5});
    QCOMPARE(item->varName(2), QStringLiteral("H_2="));
    QCOMPARE(item->getValues(), QList<double>({12, 11, 10.5}));
    QCOMPARE(labelTexts(item.get()), QStringList({"12", "11", "10.5"}));
    GvBcLoad set;
    item->makeBcLoad(&set);
    // These heads belong to the seepage analysis, so the load set must stay empty although the
    // item shares the distributed load's base.
    QVERIFY(set.segLoads.isEmpty());
    // Ordinate 1.2 at the first node: 0.1 times 12.
    const QLineF s(item->nodes[0], item->nodes[1]);
    // The unit normal of the first segment in scene coordinates. For a line drawn left to right
    // its y is negative, so the subtraction below puts the ordinates under the line.
    const QPointF n(s.dy() / s.length(), -s.dx() / s.length());
    // The second ordinate is 1.1, from 0.1 times the head of 11 at the second node.
    QVERIFY(hasSegment(item->path, QLineF(item->nodes[0] - 1.2 * n, item->nodes[1] - 1.1 * n)));
}

// A load of nothing (the crest load of a sheet's defaults) draws no "0"
// labels; a load with one zero end keeps both, and heads of 0 m are values.
void TstLoadq::zeroValueLabels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QStringList>("labels");
    // The text expected from labelTexts for a label that exists but is not shown; the item still
    // has one label per node.
    const QString hidden = QStringLiteral("<hidden>");
    QTest::newRow("zero load") << 21 << QList<double>{0, 0} << QStringList{hidden, hidden};
    QTest::newRow("zero vertical load") << 25 << QList<double>{0, 0} << QStringList{hidden, hidden};
    QTest::newRow("load zero at one end") << 21 << QList<double>{0, 20} << QStringList{"0", "20"};
    QTest::newRow("heads of 0 m") << 23 << QList<double>{0, 0} << QStringList{"0", "0"};
}

void TstLoadq::zeroValueLabels()
{
    QFETCH(int, type);
    QFETCH(QList<double>, values);
    QFETCH(QStringList, labels);
    const QList<QPointF> at{QPointF(0, 0), QPointF(10, 0)};
    // The pointer of the distributed load's type can hold the other two kinds, which are derived
    // from it.
    std::unique_ptr<GvCadItem21_Loadq> item;
    if (type == 21)
        item = loadOn<GvCadItem21_Loadq>(at, values);
    else if (type == 25)
        item = loadOn<GvCadItem25_Loady>(at, values);
    else
        item = loadOn<GvCadItem23_BoundSeepHxy>(at, values);
    QCOMPARE(labelTexts(item.get()), labels);
}

// A label click edits the node's value in a number dialog, as one undo step.
void TstLoadq::editInPlace()
{
    auto item = loadOn<GvCadItem21_Loadq>({QPointF(0, 0), QPointF(4, 0)}, {10, 30});
    // The undo journal works on a scene, and the item needs a journal before the edit can be
    // recorded as a step.
    QGraphicsScene scene;
    GvCadUndo journal(&scene);
    item->setUndo(&journal);
    QCOMPARE(item->GetTextItems()->size(), 2);
    typed = 45;
    // From here a dialog is answered by the hook, so the test does not wait for a user.
    GvMsg::setBoxHook(answer);
    item->mousePressOntextItem(1, nullptr, QPoint(5, 5));
    // An index past the two labels must change neither the values nor the step count, both of
    // which are checked below.
    item->mousePressOntextItem(7, nullptr, QPoint(5, 5));   // no such label
    // The hook is global to the message class and is taken off before the checks, so that a
    // failing check cannot leave it behind for later tests.
    GvMsg::setBoxHook(nullptr);
    QCOMPARE(item->getValues(), QList<double>({10, 45}));
    QCOMPARE(labelTexts(item.get()).last(), QStringLiteral("45"));
    // -1 means that no label is being edited; a leftover index would show that the edit did not
    // finish.
    QCOMPARE(item->editedText, -1);
    QCOMPARE(journal.stepCounter(), 1);
}

GV_TEST_CLASS(TstLoadq)

// ---------------------------------------------------------------------------
// Liquid pressure

class TstLoadWater : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pressure_data();
    void pressure();
    void drawnClipped();
    void levelRisesWhileDrawn();
    void impossibleSheet_data();
    void impossibleSheet();
    void nodeValueNotANumber();
};

void TstLoadWater::initTestCase()
{
    options::create();
}

void TstLoadWater::pressure_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QList<QLineF>>("segs");
    QTest::addColumn<QList<double>>("qn");     // start, end per segment
    QTest::addColumn<double>("Fx");
    // A bank from (0, 0) to (10, 10), unit weight 10: the horizontal force
    // is γ H² / 2 over the wetted part.
    QTest::newRow("level 6: split at (6, 6), nothing above")
        << "6" << QList<QLineF>{QLineF(0, 0, 6, 6), QLineF(6, 6, 10, 10)}
        << QList<double>{60, 0, 0, 0} << -180.0;
    // Without a level the highest node at 10 is used, so the toe carries 100 and the force is 10 ·
    // 10² / 2 = 500. No split is needed, since the level meets the line at its end.
    QTest::newRow("empty level: the highest node") << "" << QList<QLineF>{QLineF(0, 0, 10, 10)}
                                                   << QList<double>{100, 0} << -500.0;
    // Blanks inside the text are dropped too, so this is level 12. The water stands 2 above the
    // top node, which leaves 20 there, and (120 + 20) / 2 over a height of 10 gives 700.
    QTest::newRow("level with blanks") << " 1 2 " << QList<QLineF>{QLineF(0, 0, 10, 10)}
                                       << QList<double>{120, 20} << -700.0;
    // A level under both nodes would give negative pressures; they are cut to 0 and the segment is
    // still handed over whole.
    QTest::newRow("level below the line: no pressure")
        << "-1" << QList<QLineF>{QLineF(0, 0, 10, 10)} << QList<double>{0, 0} << 0.0;
}

// The load handed over: water pressure, never suction, exact along the
// line by the split at the level.
void TstLoadWater::pressure()
{
    QFETCH(QString, level);
    QFETCH(QList<QLineF>, segs);
    QFETCH(QList<double>, qn);
    QFETCH(double, Fx);
    GvCadItem26_LoadWater item;
    const QList<QPointF> n{QPointF(0, 0), QPointF(10, -10)};
    // The points are already in scene coordinates, hence the factor 1; in the model the bank
    // climbs from (0, 0) to (10, 10).
    item.SetNodes(&n, 1);
    // Passed as a text, as a user would type it, so that empty and blank-filled levels can be
    // tested.
    item.GetProperty()->setPropertyValue(u("水位H(m)"), level);
    item.GetProperty()->setPropertyValue(u("加载步"), 2);
    const LoadOnSegs l = handed(item);
    QCOMPARE(l.type, 8);
    QCOMPARE(l.loadStep, 2);
    QCOMPARE(l.segments.size(), segs.size());
    for (int i = 0; i < segs.size(); ++i) {
        QVERIFY(nearPt(l.segments[i].p1(), segs[i].p1()) && nearPt(l.segments[i].p2(), segs[i].p2()));
        QVERIFY(near(l.qnStart[i], qn[2 * i]) && near(l.qnEnd[i], qn[2 * i + 1]));
        // Still water presses at right angles to the line, so there is no tangential part.
        QCOMPARE(l.qtStart[i], 0.0);
    }
    const GvForce2d f = l.toForce2d();
    QVERIFY2(near(f.fx, Fx, 1e-9), qPrintable(QString::number(f.fx)));
    // On a bank of 45 degrees the vertical force is as large as the horizontal one and acts with
    // the opposite sign.
    QVERIFY(near(f.fy, -Fx, 1e-9));
}

// The drawing shows the clipped pressure on the split line.
void TstLoadWater::drawnClipped()
{
    GvCadItem26_LoadWater item;
    item.setTextHeight(1.2);
    const QList<QPointF> n{QPointF(0, 0), QPointF(10, -10)};
    item.SetNodes(&n, 1);
    item.GetProperty()->setPropertyValue(u("水位H(m)"), 6.0);
    // The line is drawn with the level point as an extra node, carrying 60 at the toe and 0 from
    // there on. Without that node the diagram would slope to the top and show pressure above the
    // water.
    const QPainterPath expected = GvCadItem::path_loadDiagram(
        {QPointF(0, 0), QPointF(6, -6), QPointF(10, -10)}, {60, 0, 0}, 0.02, 0, 1.0);
    QCOMPARE(item.path, expected);
    // The level's mark from the base.
    QCOMPARE(item.GetSnapNodes()->last(), QPointF(6, -6));
    QCOMPARE(labelTexts(&item), QStringList{u("6.00")});
    // Doubling the unit weight doubles the toe pressure to 120 and leaves the split where it was,
    // since the split depends on the level alone.
    item.GetProperty()->setPropertyValue(u("液体容重(KN/m3)"), 20.0);
    QCOMPARE(item.path, GvCadItem::path_loadDiagram({QPointF(0, 0), QPointF(6, -6), QPointF(10, -10)},
                                                    {120, 0, 0}, 0.02, 0, 1.0));
}

// Each drawn node raises the level to the highest model y so far.
void TstLoadWater::levelRisesWhileDrawn()
{
    GvCadItem26_LoadWater item;
    const PropertyData* p = item.GetProperty();
    // Scene y = 3 is model y = -3. That is below the level of 0 the item starts with, so the level
    // stays.
    QVERIFY(!item.Drawing_AddNode(0, 3));
    QCOMPARE(p->GetValue(u("水位H(m)")).toDouble(), 0.0);
    QVERIFY(!item.Drawing_AddNode(5, -8));
    QCOMPARE(p->GetValue(u("水位H(m)")).toDouble(), 8.0);
    // Model y = 4 is lower than the 8 reached before, so the level must not fall back to the
    // latest node.
    QVERIFY(!item.Drawing_AddNode(10, -4));
    QCOMPARE(p->GetValue(u("水位H(m)")).toDouble(), 8.0);
    QVERIFY(item.drawComplete());
    QCOMPARE(item.getHw(), 8.0);
}

void TstLoadWater::impossibleSheet_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QVariant>("value");
    // The part of the message that names the entry, its value and the reason. The test puts the
    // item's name before it and the consequence after it.
    QTest::addColumn<QString>("named");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The level used to read as 0 (no water at all) for each of these.
    QTest::newRow("26, level nan") << 26 << u("水位H(m)") << QVariant(nan) << u("水位H(m)=nan不是有限数值");
    QTest::newRow("26, level inf") << 26 << u("水位H(m)") << QVariant(inf) << u("水位H(m)=inf不是有限数值");
    // 1e400 is beyond the range of a double and becomes infinite on reading, so the message shows
    // inf and not the typed text.
    QTest::newRow("26, level text 1e400") << 26 << u("水位H(m)") << QVariant(u("1e400"))
                                          << u("水位H(m)=inf不是有限数值");
    // A number with a unit behind it is refused as a whole; reading just the leading 13 would hide
    // the typing error.
    QTest::newRow("26, level text 13m") << 26 << u("水位H(m)") << QVariant(u("13m")) << u("水位H(m)=13m不是数值");
    QTest::newRow("26, unit weight -10: the water gone") << 26 << u("液体容重(KN/m3)") << QVariant(-10.0)
                                                         << u("液体容重(KN/m3)=-10不可用,须大于0");
    // Zero is refused like a negative number, because the rule is greater than 0.
    QTest::newRow("26, unit weight 0") << 26 << u("液体容重(KN/m3)") << QVariant(0.0)
                                       << u("液体容重(KN/m3)=0不可用,须大于0");
    QTest::newRow("26, width -1: the water on the other side") << 26 << u("作用宽度(m)") << QVariant(-1.0)
                                                               << u("作用宽度(m)=-1不可用,须大于0");
    QTest::newRow("26, factor -1") << 26 << u("分项系数") << QVariant(-1.0) << u("分项系数=-1不可用,须大于0");
    QTest::newRow("26, factor nan") << 26 << u("分项系数") << QVariant(nan) << u("分项系数=nan不是有限数值");
    QTest::newRow("21, factor -1: the load turned round") << 21 << u("分项系数") << QVariant(-1.0)
                                                           << u("分项系数=-1不可用,须大于0");
    QTest::newRow("21, width inf") << 21 << u("作用宽度(m)") << QVariant(inf) << u("作用宽度(m)=inf不是有限数值");
    QTest::newRow("25, width 0") << 25 << u("作用宽度(m)") << QVariant(0.0) << u("作用宽度(m)=0不可用,须大于0");
}

// A number a liquid's or distributed load cannot have is refused where it
// is typed (a box naming the item and the value, the value before kept)
// and, read from a file, where the loads are collected: no load, the item
// named in the message window and in the load set.
void TstLoadWater::impossibleSheet()
{
    QFETCH(int, type);
    QFETCH(QString, entry);
    QFETCH(QVariant, value);
    QFETCH(QString, named);
    std::unique_ptr<GvCadItem> item = made(type);
    const QList<QPointF> n{QPointF(0, 0), QPointF(10, -10)};
    item->SetNodes(&n, 1);
    // Set without a signal, which is why make is called by hand on the next line.
    item->GetProperty()->setPropertyValue_noSignal(u("名称"), u("水"));
    item->make();
    const QString who = item->GetTypeName() + u("\"水\": ");
    // The value is taken before the attempt because the message quotes it as the one kept.
    const QVariant before = item->GetProperty()->GetValue(entry);
    {
        MessageCatcher catcher;
        // The way of a user's edit: setPropertyValue signals the change, the item rejects it and
        // puts the old value back, and one box is expected.
        item->GetProperty()->setPropertyValue(entry, value);
        QCOMPARE(caught, QStringList{who + named + u(",保留原值") + before.toString()});
        QCOMPARE(item->GetProperty()->GetValue(entry), before);
    }
    // The first catcher has ended with its block, so the messages counted from here belong to the
    // collection of loads alone.
    MessageCatcher catcher;
    // Writing without a signal goes round the check made on typing and leaves the bad value in the
    // sheet, as reading a file would.
    item->GetProperty()->setPropertyValue_noSignal(entry, value);
    GvBcLoad set;
    item->makeBcLoad(&set);
    QVERIFY(set.segLoads.isEmpty());
    // The ending depends on the kind of load, since the liquid pressure and the distributed loads
    // word their refusal differently.
    QCOMPARE(set.refusals, QStringList{who + named + (type == 26 ? u(",液体压力不能计算") : u(",分布荷载不能计算"))});
    // The message window and the load set must carry the same single text, so that neither can be
    // changed alone.
    QCOMPARE(caught, set.refusals);
}

// A node value that is no number (from a file) used to load as 0.
void TstLoadWater::nodeValueNotANumber()
{
    auto item = loadOn<GvCadItem21_Loadq>({QPointF(0, 0), QPointF(10, 0)}, {10, 20});
    item->GetProperty()->setPropertyValue_noSignal(QStringLiteral("q_1="), std::numeric_limits<double>::quiet_NaN());
    MessageCatcher catcher;
    GvBcLoad set;
    item->makeBcLoad(&set);
    QVERIFY(set.segLoads.isEmpty());
    // This item has no name, so the text goes from the type name straight to the colon; the group
    // is given as well as the entry, because q_1 alone would not say which list is meant.
    QCOMPARE(set.refusals, QStringList{item->GetTypeName() + u(": 分布荷载(KPa)的q_1=nan不是有限数值,分布荷载不能计算")});
}

GV_TEST_CLASS(TstLoadWater)

// ---------------------------------------------------------------------------
// Records and pictures

class TstLoadRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void byteExact_data();
    void byteExact();
    void pictures();
};

void TstLoadRecords::initTestCase()
{
    options::create();
}

void TstLoadRecords::byteExact_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("21: the base record only") << 21 << QByteArray();
    QTest::newRow("23: the base record only") << 23 << QByteArray();
    QTest::newRow("25: the base record only") << 25 << QByteArray();
    QTest::newRow("26: the fixed head's mark offset") << 26 << hex("c01c000000000000");
}

void TstLoadRecords::byteExact()
{
    QFETCH(int, type);
    QFETCH(QByteArray, tail);
    GvCadItem* item = GvCadItems::newItem(type, QString());
    QVERIFY(item);
    // The common fields are set before the nodes are drawn, so they also take part in what
    // drawComplete works out.
    setRecordFields(*item);
    // Drawn falling to the right in model terms: a mark goes right of its level.
    QVERIFY(!item->Drawing_AddNode(1, -2));
    QVERIFY(!item->Drawing_AddNode(3, 4));
    QVERIFY(item->drawComplete());
    // The expected bytes come from the fields, the node bytes and the tail given here, not from
    // the item's own writer. A change of the format therefore fails even if reading and writing
    // still fit together.
    const QByteArray record = spelledRecord(*item,
                                            hex("00000002" "3ff0000000000000" "c000000000000000"
                                                "4008000000000000" "4010000000000000"),
                                            tail);
    QCOMPARE(item->toByteArray(), record);
    QGraphicsScene scene, other;
    GvCadItem* back = treeRoundTrip(item, record, scene, other);
    QVERIFY(back);
    // The path is compared besides the bytes, because it shows that the item read back has also
    // rebuilt its drawing.
    QCOMPARE(back->path, item->path);
}

void TstLoadRecords::pictures()
{
    // Model points with y up; both branches below pass them with the factor -1.
    const QList<QPointF> slope{QPointF(0, 0), QPointF(8, 6), QPointF(14, 6), QPointF(20, 2)};
    struct Case {
        int type;
        const char* file;
    };
    for (const Case& c : {Case{21, "load_distributed.png"}, Case{23, "seep_line_heads.png"},
                          Case{25, "load_vertical.png"}, Case{26, "load_liquid.png"}}) {
        // A fresh scene per case keeps the earlier items out of the picture.
        QGraphicsScene scene;
        GvCadItem* item = GvCadItems::newItem(c.type, QString());
        QVERIFY(item);
        item->setTextHeight(0.6);
        // The cast succeeds for types 21, 23 and 25, which share the distributed load's base, so
        // the else branch is left with type 26.
        if (auto* q = dynamic_cast<GvCadItem21_Loadq*>(item)) {
            q->setSymbolRatio(c.type == 23 ? 0.2 : 0.05);
            // The last load value is negative, so the picture includes a change of sign: from 60
            // to -20 over the last segment, zero at three quarters of it, x = 18.5.
            q->set(slope, c.type == 23 ? QList<double>{9, 8.5, 8, 7} : QList<double>{40, 60, 60, -20}, -1);
        } else {
            // 4.2 is 7 times the text height of 0.6, which puts the mark to the left of its level
            // point. It is set by hand because the nodes are not drawn by clicks here.
            static_cast<GvCadItem26_LoadWater*>(item)->symbolOffset = 4.2;
            item->SetNodes(&slope, -1);
            // Level 4.5 cuts the rising segment at x = 6 and the falling one at x = 16.25, so the
            // picture shows water on both flanks and a dry crest at height 6.
            item->GetProperty()->setPropertyValue(u("水位H(m)"), 4.5);
            item->GetProperty()->setPropertyValue(u("名称"), u("库水"));
            item->GetProperty()->setPropertyValue(u("绘制比例"), 0.1);
        }
        // The scene owns the item from here on and deletes it at the end of the pass.
        scene.addItem(item);
        const QString fault = pictureFault(&scene, QRectF(-8, -12, 34, 18), 40, c.file);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

GV_TEST_CLASS(TstLoadRecords)

#include "tst_loaditems.moc"
