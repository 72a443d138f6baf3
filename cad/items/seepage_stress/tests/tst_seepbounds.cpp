// The seepage boundary items: fixed heads and seepage faces, time-varying
// and multi-condition heads. Sheets, level points, marks and labels, the
// handle drag, the heads handed to the seepage interface (by condition),
// byte-exact records through the item tree, and a picture of each.
#include "gvcaditem18_boundseeph.h"
#include "gvcaditem19_boundseepht.h"
#include "gvcaditem20_boundseepp.h"
#include "gvcaditem30_boundseephh.h"
#include "gvcaditemregistry.h"
#include "gvcaditems.h"
#include "gvglobal.h"
#include "gvseepinterface.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"
#include "tst_analysisfixture.h"
#include "tst_boundfixture.h"
#include "tst_itemfixture.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace itemtest;
using namespace analysistest;
using namespace boundtest;

namespace {

// A text as Qt 4.8 streams it: byte length, then UTF-16 big-endian; a
// null text as the length 0xffffffff.
QByteArray qstr(const QString& s)
{
    // This check has to come first: a null QString also has size 0, so without it a null text
    // would be written with length 0, the form of an empty text.
    if (s.isNull())
        return QByteArray::fromHex("ffffffff");
    QByteArray b;
    // The length counts bytes, two for each UTF-16 unit: "t=0h" has 4 units and gives 8, the
    // 00000008 spelled out in the record of type 19.
    const quint32 n = quint32(s.size()) * 2;
    // Shifts of 24, 16, 8 and 0 put the highest byte first, whatever the byte order of the
    // machine.
    for (int shift = 24; shift >= 0; shift -= 8)
        b.append(char((n >> shift) & 0xff));
    for (QChar c : s) {
        b.append(char(c.unicode() >> 8));
        b.append(char(c.unicode() & 0xff));
    }
    return b;
}

QByteArray strings(const QStringList& list)
{
    // The number of texts goes first, so an empty list is its count alone. Null and empty entries
    // stay distinct, as qstr() writes them differently.
    QByteArray b = count(int(list.size()));
    for (const QString& s : list)
        b += qstr(s);
    return b;
}

// Condition names of a fresh multi-condition item made from one pair.
QStringList conditions(const QString& first)
{
    // Gives 21 names: the given one at index 0, then the spares 1 to 20, each at the index equal
    // to its number. This holds only while the given name is not itself one of the spares;
    // spareNamesPassOverGiven() covers that case.
    QStringList names{first};
    for (int i = 1; i <= 20; ++i)
        names << u("工况%1").arg(i);
    return names;
}

// The visible labels in pool order.
QStringList shownLabels(const GvCadItem* item)
{
    QStringList out = labelTexts(item);
    // Pool entries without a visible label are reported as a placeholder text; dropping them keeps
    // the order of the rest. The result is empty when no label is shown.
    out.removeAll(QStringLiteral("<hidden>"));
    return out;
}

// Scene nodes of a bank rising from model y 0 to 10 and falling to 4.
const QList<QPointF> bank{QPointF(0, 0), QPointF(10, -10), QPointF(20, -4)};

} // namespace

// ---------------------------------------------------------------------------
// Construction and sheets

class TstSeepBoundSheets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheets_data();
    void sheets();
};

void TstSeepBoundSheets::initTestCase()
{
    // Qt Test runs this slot once before the other tests of the class, so the options exist before
    // the first item is made. Each class does this itself and does not rely on another having run.
    options::create();
}

void TstSeepBoundSheets::sheets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("types");
    // One value per row after the heading; an item without that heading gives an empty list.
    QTest::addColumn<QVariantList>("calc");   // values of the entries after "计算"
    const QStringList display{u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高"), u("名称"), u("计算")};
    // The value -1 stands for a heading row, which sheets() expects to be visible but not
    // editable; the other rows must be both.
    const QList<int> displayTypes{-1, 11, 2, 1, 4, 5, -1};
    QTest::newRow("18 fixed head, head from the factory's text")
        << 18 << "12.5" << u("渗流边界:水头") << QColor(Qt::blue) << 2
        << display + QStringList{u("水位H(m)")} << displayTypes + QList<int>{4} << QVariantList{12.5};
    QTest::newRow("20 seepage face") << 20 << "" << u("渗流边界:P=0") << QColor(85, 255, 255) << 4
                                     << QStringList{u("显示"), u("层名"), u("线宽"), u("颜色")}
                                     << QList<int>{-1, 11, 2, 1} << QVariantList();
    // The spaces around the pieces are dropped, and the empty piece after the last comma has no
    // partner, so two pairs remain: 0 with 10 and 24 with 12.
    QTest::newRow("19 time-varying: pairs, spaces, trailing comma")
        << 19 << " 0, 10, 24,12," << u("渗流边界:水位变化边界") << QColor(Qt::blue) << 2
        << display + QStringList{"t=0h", "t=24h"} << displayTypes + QList<int>{4, 4}
        << QVariantList{10.0, 12.0};
    // The time 24 has no head after it, so it adds no row; only the pair 0 and 10 counts.
    QTest::newRow("19 unpaired last piece ignored")
        << 19 << "0,10,24" << u("渗流边界:水位变化边界") << QColor(Qt::blue) << 2
        << display + QStringList{"t=0h"} << displayTypes + QList<int>{4} << QVariantList{10.0};
    // Heads of type 30 are rows of texts (5), not of numbers (4) as for types 18 and 19, so a
    // spare condition can be left blank.
    QVariantList heads{u("12")};
    for (int i = 0; i < 20; ++i)
        heads << QString();
    QList<int> textTypes = displayTypes;
    // One text row for the given condition and twenty for the spares, to match the 21 names from
    // conditions().
    for (int i = 0; i < 21; ++i)
        textTypes << 5;
    QTest::newRow("30 multi-condition: one pair and twenty spare conditions")
        << 30 << u("上游,12") << u("稳定渗流边界(多工况)") << QColor(Qt::blue) << 2
        << display + conditions(u("上游")) << textTypes << heads;
}

void TstSeepBoundSheets::sheets()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);
    QFETCH(int, width);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, types);
    QFETCH(QVariantList, calc);
    auto item = made(type, text);
    QVERIFY(item);
    QCOMPARE(item->GetType(), type);
    QCOMPARE(item->GetTypeName(), caption);
    QCOMPARE(item->minNodes, 2);
    QCOMPARE(item->maxNodes, 9999);
    QCOMPARE(item->color, colour);
    QCOMPARE(item->lineWidth, width);
    const PropertyData* p = item->GetProperty();
    QCOMPARE(p->GetTableName(), caption);
    QCOMPARE(sheetNames(p), names);
    QCOMPARE(sheetTypes(p), types);
    for (int i = 0; i < p->count(); ++i)
        QVERIFY(p->isEditable(i) == (types[i] != -1) && p->isVisible(i));
    QCOMPARE(p->GetValue(u("层名")).toString(), QStringLiteral("0"));
    QCOMPARE(p->GetValue(u("线宽")).toInt(), width);
    QCOMPARE(p->GetValue(u("颜色")).value<QColor>(), colour);
    // The seepage face has neither a text height nor a name row, so these two are compared only
    // where the sheet has them.
    if (p->hasPropertyName(u("字高")))
        QCOMPARE(p->GetValue(u("字高")).toDouble(), item->textHeight);
    if (p->hasPropertyName(u("名称")))
        QCOMPARE(p->GetValue(u("名称")).toString(), QString());
    // The values begin right below the heading. The seepage face lacks the heading, but its list
    // of values is empty, so the index is not used there.
    const int first = p->varIndex(u("计算")) + 1;
    for (int i = 0; i < calc.size(); ++i)
        QCOMPARE(p->GetValuebyIndex(first + i), calc[i]);
    // Only the multi-condition item lets row names be edited, because there a row's name is the
    // name of its condition.
    QCOMPARE(p->pNameEditable(), type == 30);
    if (type == 30) {
        auto* hh = static_cast<GvCadItem30_BoundSeepHH*>(item.get());
        QCOMPARE(hh->caseNames, conditions(u("上游")));
        // There is one mark offset per condition, spares without a head included, so offsets and
        // names share their index.
        QCOMPARE(hh->symbolOffsets.size(), 21);
    }
}

GV_TEST_CLASS(TstSeepBoundSheets)

// ---------------------------------------------------------------------------
// Fixed head

class TstBoundSeepH : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void levelPoint_data();
    void levelPoint();
    void symbol();
    void markSide_data();
    void markSide();
    void handleDrag();
    void nodeAdding();
    void output();
};

void TstBoundSeepH::initTestCase()
{
    options::create();
}

void TstBoundSeepH::levelPoint_data()
{
    // Scene y is the negative of the elevation, so the bank's top at elevation 10 is the node (10,
    // -10). A head of 12 lies above it and takes its x, giving (10, -12). A head of 5 also meets
    // the falling segment, at about x 18.3, but the first segment wins with (5, -5).
    QTest::addColumn<double>("H");
    QTest::addColumn<QPointF>("P");
    QTest::addColumn<QString>("label");
    QTest::newRow("above the highest node: at its x") << 12.0 << QPointF(10, -12) << u("12.00,坝前");
    QTest::newRow("below the lowest node: at its x") << -3.0 << QPointF(0, 3) << u("-3.00,坝前");
    QTest::newRow("on the first segment that reaches it") << 5.0 << QPointF(5, -5) << u("5.00,坝前");
    QTest::newRow("two decimals kept") << 6.126 << QPointF(6.126, -6.126) << u("6.13,坝前");
}

// The level point, the mark's handle at the offset, the label beside it.
void TstBoundSeepH::levelPoint()
{
    QFETCH(double, H);
    QFETCH(QPointF, P);
    QFETCH(QString, label);
    GvCadItem18_BoundSeepH item(0);
    item.setTextHeight(2.0);
    item.symbolOffset = 14;   // 7 text heights
    // The name is set without a signal, yet the label expected below carries it, so it must be
    // picked up by the changes that follow.
    item.GetProperty()->setPropertyValue_noSignal(u("名称"), u("坝前"));
    item.GetProperty()->setPropertyValue(u("水位H(m)"), H);   // the sheet's head counts
    item.SetNodes(&bank, 1);
    QCOMPARE(item.getHw(), H);
    QCOMPARE(item.H, H);
    QCOMPARE(item.getHName(), u("坝前"));
    const double offset = 14;   // 7 text heights
    QCOMPARE(item.symbolOffset, offset);
    QVERIFY2(nearPt(item.GetSnapNodes()->last(), P), qPrintable(str(item.GetSnapNodes()->last())));
    // Three bank nodes come first and the level point last; the drag nodes are built alike, with
    // the mark's handle last.
    QCOMPARE(item.GetSnapNodes()->size(), 4);
    // A positive offset puts the mark to the left of the level point: for a head of 5 the point is
    // (5, -5) and the handle (5 - 14, -5), that is (-9, -5).
    const QPointF D(P.x() - offset, -H);
    QVERIFY(nearPt(item.GetDragNodes()->last(), D, 1e-12));
    QCOMPARE(item.GetDragNodes()->size(), 4);
    QCOMPARE(labelTexts(&item), QStringList{label});
    QVERIFY(nearPt(item.textItems[0]->pos(), QPointF(D.x() + 1, -H), 1e-6));
    // The leader runs from the level point to the mark.
    QVERIFY(hasSegment(item.symbolPath, QLineF(P, D)));
    // The edges hold the two bank segments alone; leader and mark belong to symbolPath.
    QCOMPARE(item.edges, QList<QLineF>({QLineF(bank[0], bank[1]), QLineF(bank[1], bank[2])}));
}

void TstBoundSeepH::symbol()
{
    // Leader, triangle 2 wide and 1.6 high above d, strokes 0.6 and 1.2 below.
    const QPainterPath s = GvCadItem18_BoundSeepH::makePath_symbol(QPointF(0, 0), QPointF(-5, 0), 2);
    // Comparing lists fixes the order and direction of the segments too. One mark has six: the
    // leader, three triangle sides and two strokes. The counts in output() and timeHeads() rest on
    // this.
    QCOMPARE(segments(s), QList<QLineF>({QLineF(0, 0, -5, 0), QLineF(-5, 0, -6, -1.6),
                                         QLineF(-6, -1.6, -4, -1.6), QLineF(-4, -1.6, -5, 0),
                                         QLineF(-5, 0.6, -3, 0.6), QLineF(-4.5, 1.2, -3.5, 1.2)}));
}

void TstBoundSeepH::markSide_data()
{
    QTest::addColumn<QList<QPointF>>("clicks");
    QTest::addColumn<double>("offset");
    QTest::newRow("falling to the right on screen: mark right of the level")
        << QList<QPointF>{{0, -10}, {20, 0}} << -7.0;
    QTest::newRow("rising to the right on screen: mark left") << QList<QPointF>{{0, 0}, {20, -10}}
                                                              << 7.0;
    // The chord runs from the first click to the last; the node in between has no say. An x
    // difference of 0.000005 counts as vertical, so no side can be chosen and the offset stays.
    QTest::newRow("vertical chord keeps the side") << QList<QPointF>{{0, 0}, {5, -5}, {0.000005, -10}}
                                                   << 123.0;
}

void TstBoundSeepH::markSide()
{
    QFETCH(QList<QPointF>, clicks);
    QFETCH(double, offset);
    GvCadItem18_BoundSeepH item(5);
    item.setTextHeight(1.0);
    // With a text height of 1 a chosen side gives 7 or -7, so 123 can remain only if the offset
    // was left alone.
    item.symbolOffset = 123;
    // A line needs two nodes, so completing it without any is refused.
    QVERIFY(!item.drawComplete());
    for (const QPointF& p : clicks)
        QVERIFY(!item.Drawing_AddNode(p.x(), p.y()));
    // The side is settled on completion, since the chord needs both ends of the line.
    QVERIFY(item.drawComplete());
    QCOMPARE(item.symbolOffset, offset);
}

// Dropping the mark's handle makes its elevation the head and tells the
// property view; dropping a node moves the node.
void TstBoundSeepH::handleDrag()
{
    GvCadItem18_BoundSeepH item(5);
    item.setTextHeight(1.0);
    item.SetNodes(&bank, 1);
    // The spy is attached after the nodes are set, so it counts only what the drags below send.
    QSignalSpy told(&item, &GvCadItem::sig_itemProperty);
    // Drag nodes 0 to 2 are the bank nodes, so the mark's handle has the index equal to their
    // number, 3.
    const int handle = int(bank.size());
    item.draging(handle, QPointF(-20, -8));
    QVERIFY(item.previewing);
    // The preview already uses the level under the mouse: elevation 8 meets the first segment at
    // (8, -8), and the leader runs from there to the mouse.
    QVERIFY(hasSegment(item.previewPath, QLineF(QPointF(8, -8), QPointF(-20, -8))));
    item.dragComplete(handle, QPointF(-20, -8));
    QVERIFY(!item.previewing);
    QCOMPARE(item.GetProperty()->GetValue(u("水位H(m)")).toDouble(), 8.0);
    QCOMPARE(told.count(), 1);
    QCOMPARE(item.symbolOffset, 28.0);   // level point x 8 minus the drop x
    QVERIFY(nearPt(item.GetDragNodes()->last(), QPointF(-20, -8)));
    // Without a name the label is the number alone, with no comma after it.
    QCOMPARE(labelTexts(&item), QStringList{u("8.00")});

    // Index 1 is a bank node, so the drop moves it and leaves the head as it is; the count of
    // signals checked below stays at 1.
    item.dragComplete(1, QPointF(10, -12));
    QCOMPARE(item.nodes[1], QPointF(10, -12));
    // An index of -1 belongs to no handle and must change nothing.
    item.dragComplete(-1, QPointF(99, 99));
    QCOMPARE(item.nodes[1], QPointF(10, -12));
    QCOMPARE(told.count(), 1);
}

void TstBoundSeepH::nodeAdding()
{
    GvCadItem18_BoundSeepH item(1);
    QVERIFY(!item.Drawing_AddNode(0, 0));
    // The return value is false for accepted and refused nodes alike, so the node count in the
    // next line is what shows the refusal.
    QVERIFY(!item.Drawing_AddNode(0.000001, 0));   // on the last node: refused
    QCOMPARE(item.nodes.size(), 1);
    QVERIFY(!item.Drawing_AddNode(3, -4));
    // While the line is being drawn, the snap nodes are the clicked nodes alone, without a level
    // point.
    QCOMPARE(*item.GetSnapNodes(), item.nodes);
    QCOMPARE(item.edges, QList<QLineF>{QLineF(0, 0, 3, -4)});
    QPointF mouse(6, -4);
    // The mouse position acts as a provisional end: one segment between the clicked nodes and one
    // from the last of them to the mouse.
    item.drawing(mouse);
    QCOMPARE(segments(item.path).size(), 2);
}

// Metafile: line, marks, label; drawing commands: the marks in the third
// colour at width 0 after the item's own.
void TstBoundSeepH::output()
{
    GvCadItem18_BoundSeepH item(5);
    item.SetNodes(&bank, 1);
    GvWmf wmf;
    item.exportWmf(&wmf);
    const EmfCounts c = countEmf(wmf, "seeph.emf");
    QCOMPARE(c.texts, 1);
    // Two bank segments and the six of the mark.
    QVERIFY(c.lines >= 2 + 6);
    const QList<QString> lines = item.GetAutoCadCommands();
    // Here the count is exact: two bank segments, one label and six mark segments make nine
    // commands.
    QCOMPARE(lines.size(), 2 + 1 + 6);
    QVERIFY(lines.last().startsWith(QStringLiteral("draw,pline2d,0,0,255,0,")));
}

GV_TEST_CLASS(TstBoundSeepH)

// ---------------------------------------------------------------------------
// Time-varying and multi-condition heads

class TstSeepLevels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void timeHeads();
    void conditionHeads();
    void conditionsByIndex();
    void spareNamesPassOverGiven();
    void renameCondition();
    void markDrag();
    void oldFileHeads();
};

void TstSeepLevels::initTestCase()
{
    options::create();
}

void TstSeepLevels::timeHeads()
{
    auto item = made(19, QStringLiteral("0, 10, 24, 12,"));
    auto* ht = static_cast<GvCadItem19_BoundSeepHt*>(item.get());
    ht->setTextHeight(1.0);
    ht->SetNodes(&bank, 1);
    // The times are kept as texts and the row names are formed from them, "24" giving "t=24h";
    // getHt() hands them over as numbers.
    QCOMPARE(ht->timeTexts, QStringList({"0", "24"}));
    QCOMPARE(ht->timeHeads, QList<double>({10, 12}));
    QCOMPARE(ht->timeNames, QStringList({"t=0h", "t=24h"}));
    // Whole heads are shown without decimals and others with two, so 12 gives "12m" and 9.5 gives
    // "9.50m". The fixed head differs: it shows 12 as "12.00".
    QCOMPARE(labelTexts(ht), QStringList({"t=0h,10m", "t=24h,12m"}));
    QCOMPARE(ht->getHt(), (QMap<double, double>{{0, 10}, {24, 12}}));
    // A head edited in the sheet moves its mark and reaches the analysis.
    ht->GetProperty()->setPropertyValue(QStringLiteral("t=24h"), 9.5);
    QCOMPARE(labelTexts(ht), QStringList({"t=0h,10m", "t=24h,9.50m"}));
    QCOMPARE(ht->getHt().value(24), 9.5);
    QCOMPARE(ht->GetDragNodes()->size(), 5);
    // Index 4 is the second level point, after three bank nodes and the first level. At 12 the
    // level was above the bank's top; at 9.5 it drops onto the rising segment.
    QVERIFY(nearPt(ht->GetSnapNodes()->at(4), QPointF(9.5, -9.5)));   // on the first segment
    // Two marks of six segments each.
    QCOMPARE(segments(ht->symbolPath).size(), 12);
}

// A cleared head loses its mark; the other conditions keep theirs.
void TstSeepLevels::conditionHeads()
{
    auto item = made(30, u("上游,12, 下游,4,检修,8"));
    auto* hh = static_cast<GvCadItem30_BoundSeepHH*>(item.get());
    hh->setTextHeight(1.0);
    hh->SetNodes(&bank, 1);
    // Three given conditions and twenty spares. The spare at index 3 is number 3, so here too a
    // spare's number equals its index.
    QCOMPARE(hh->caseNames.size(), 23);
    QCOMPARE(hh->caseNames.at(3), u("工况3"));
    QCOMPARE(labelTexts(hh).mid(0, 3), QStringList({u("12m,上游"), u("4m,下游"), u("8m,检修")}));
    QStringList names;
    QList<double> heads;
    // The lists end at the last condition that has a head, so the twenty blank spares are left
    // out.
    hh->getHH(names, heads);
    QCOMPARE(names, QStringList({u("上游"), u("下游"), u("检修")}));
    QCOMPARE(heads, QList<double>({12, 4, 8}));

    // A text of blanks counts as no head.
    hh->GetProperty()->setPropertyValue(u("下游"), QStringLiteral("  "));
    QCOMPARE(labelTexts(hh).mid(0, 2), QStringList({u("12m,上游"), u("8m,检修")}));
    QCOMPARE(hh->GetDragNodes()->size(), 3 + 2);
    hh->getHH(names, heads);
    // The cleared condition keeps its place and hands over NaN. Dropping it would shift the heads
    // behind it to another condition's index.
    QCOMPARE(names, QStringList({u("上游"), u("下游"), u("检修")}));
    QCOMPARE(heads.size(), 3);
    QVERIFY(std::isnan(heads[1]));
    QCOMPARE(heads[2], 8.0);
    // A head typed on a spare condition counts, rewritten as a number.
    hh->GetProperty()->setPropertyValue(u("工况5"), QStringLiteral("7.250"));
    hh->getHH(names, heads);
    // The head on index 5 stretches the lists to six entries, with the blank spares 3 and 4 in
    // between.
    QCOMPARE(names.size(), 6);
    QCOMPARE(heads.last(), 7.25);
    QCOMPARE(hh->caseHeads.at(5), QStringLiteral("7.25"));
    // A head that is no finite number is no head: no mark, no record.
    hh->GetProperty()->setPropertyValue(u("检修"), QStringLiteral("inf"));
    QCOMPARE(hh->GetDragNodes()->size(), 3 + 2);
    hh->getHH(names, heads);
    QVERIFY(std::isnan(heads[2]));
    GvSeepInterface iface(nullptr, nullptr, nullptr, false);
    iface.AddBoundHH(hh->GetCoor(true), names, heads);
    // Of the six entries, index 1 was cleared, 2 is not finite, and 3 and 4 are blank. Heads
    // remain at 0 and 5, and each record's key is the index in the lists.
    QCOMPARE(iface.bounds().heads.size(), 2);
    QCOMPARE(iface.bounds().heads.last().key, 5);
}

// Two boundaries that lack different conditions: each head reaches the
// seepage run under its own condition, none under another's.
void TstSeepLevels::conditionsByIndex()
{
    // The middle condition has an empty head. If getHH() left it out, the 30 of the third
    // condition would arrive under key 1 and mix with the 2 of the other boundary.
    auto a = made(30, u("工况0,10,工况1,,工况2,30"));
    auto b = made(30, u("工况0,1,工况1,2"));
    const QList<QPointF> left{QPointF(0, 0), QPointF(0, -10)};
    const QList<QPointF> right{QPointF(50, 0), QPointF(50, -10)};
    a->SetNodes(&left, 1);
    b->SetNodes(&right, 1);
    GvSeepInterface iface(nullptr, nullptr, nullptr, false);
    for (GvCadItem* item : {a.get(), b.get()}) {
        QStringList names;
        QList<double> heads;
        static_cast<GvCadItem30_BoundSeepHH*>(item)->getHH(names, heads);
        iface.AddBoundHH(item->GetCoor(true), names, heads);
    }
    const QList<SeepHeadBound>& h = iface.bounds().heads;
    // Two heads from each boundary; the gap in the first makes no record.
    QCOMPARE(h.size(), 4);
    QMap<int, QList<double>> byKey;
    for (const SeepHeadBound& r : h)
        byKey[r.key] << r.h;
    // Heads under one key stand in the order the boundaries were added, so the left one's 10 comes
    // before the right one's 1.
    QCOMPARE(byKey.value(0), QList<double>({10, 1}));
    QCOMPARE(byKey.value(1), QList<double>({2}));
    QCOMPARE(byKey.value(2), QList<double>({30}));
    QCOMPARE(h.last().points, b->GetCoor(true));
}

// A given name that a spare condition would take keeps its head; the
// spares pass over it.
void TstSeepLevels::spareNamesPassOverGiven()
{
    auto item = made(30, u("工况2,10,工况1,12"));
    auto* hh = static_cast<GvCadItem30_BoundSeepHH*>(item.get());
    QCOMPARE(hh->caseNames.size(), 22);
    // The spare at index 2 would be number 2, which is taken, so the spares start at 3 and the
    // twentieth is 22.
    QCOMPARE(hh->caseNames.mid(0, 4), QStringList({u("工况2"), u("工况1"), u("工况3"), u("工况4")}));
    QCOMPARE(hh->caseNames.last(), u("工况22"));
    // removeDuplicates() returns how many entries it removed, so 0 means that the names are unique
    // and the list is unchanged.
    QCOMPARE(hh->caseNames.removeDuplicates(), 0);
    hh->SetNodes(&bank, 1);
    QStringList names;
    QList<double> heads;
    hh->getHH(names, heads);
    QCOMPARE(heads, QList<double>({10, 12}));
}

void TstSeepLevels::renameCondition()
{
    auto item = made(30, u("上游,12"));
    auto* hh = static_cast<GvCadItem30_BoundSeepHH*>(item.get());
    hh->SetNodes(&bank, 1);
    PropertyData* p = hh->GetProperty();
    const int i = p->varIndex(u("上游"));
    p->setName(i, u("设计"));
    // The signal is emitted by hand here; after it the item must have taken the new name into both
    // its condition list and its label.
    emit p->PropertyNameChanged(i, u("上游"), u("设计"));
    QCOMPARE(hh->caseNames.first(), u("设计"));
    QCOMPARE(labelTexts(hh).first(), u("12m,设计"));
    // The index still points at a real row, yet nothing may change: the old name has to match a
    // condition.
    emit p->PropertyNameChanged(i, u("没有"), u("别的"));   // not a condition: nothing
    QCOMPARE(hh->caseNames.first(), u("设计"));
}

// A mark's handle moves the mark; the level stays.
void TstSeepLevels::markDrag()
{
    auto item = made(30, u("上游,8,下游,2"));
    auto* hh = static_cast<GvCadItem30_BoundSeepHH*>(item.get());
    hh->setTextHeight(1.0);
    hh->GetProperty()->setPropertyValue(u("上游"), QString());   // first condition: no level
    hh->SetNodes(&bank, 1);
    // Three bank nodes and a single handle, as the first condition has no mark. Index 3 therefore
    // belongs to the second condition, and a drag must find its way past the one without a mark.
    QCOMPARE(hh->GetDragNodes()->size(), 4);
    const double first = hh->symbolOffsets.at(0);
    hh->draging(3, QPointF(30, -2));
    QVERIFY(hasSegment(hh->previewPath, QLineF(hh->GetDragNodes()->at(3), QPointF(30, -2))));
    // Only the x of the drop counts: the handle ends at (30, -2), on the level of head 2, although
    // it was dropped at y -5.
    hh->dragComplete(3, QPointF(30, -5));
    QCOMPARE(hh->symbolOffsets.at(1), 2.0 - 30.0);   // level point (2, -2) of "下游"
    QCOMPARE(hh->symbolOffsets.at(0), first);
    QCOMPARE(hh->caseHeads.at(1), QStringLiteral("2"));
    QVERIFY(nearPt(hh->GetDragNodes()->at(3), QPointF(30, -2)));
}

// A record of a file before 7.7 holds the heads as numbers; they are read
// as texts.
void TstSeepLevels::oldFileHeads()
{
    auto item = made(30, u("上游,12.5"));
    item->SetNodes(&bank, 1);
    const QByteArray now = item->toByteArray();
    // Swap the head list of the tail for the old form.
    auto* hh = static_cast<GvCadItem30_BoundSeepHH*>(item.get());
    const QByteArray names = strings(hh->caseNames);
    const QByteArray heads = strings(hh->caseHeads);
    // The tail holds the names, the heads and the names again. Searching for all three together
    // pins the place down, which the names alone, occurring twice, could not.
    const qsizetype at = now.indexOf(names + heads + names);
    QVERIFY(at > 0);
    QByteArray old = now;
    // The old form has the count 21, then 12.5 as a double and twenty zeros. It cannot express a
    // blank, so a spare's head is read back as "0".
    QByteArray numbers = hex("00000015" "4029000000000000");
    for (int i = 0; i < 20; ++i)
        numbers += hex("0000000000000000");
    // Only the middle list is replaced. The two forms differ in length, so what follows moves
    // along with it.
    old.replace(at + names.size(), heads.size(), numbers);

    const double version = GvGlobal::AppCurrentFileVersion;
    GvGlobal::AppCurrentFileVersion = 7.0;
    auto read = made(30);
    const bool ok = read->fromByteArray(old);
    // The global version is put back before any check, because a failing QVERIFY leaves the
    // function at once and would pass 7.0 on to later tests.
    GvGlobal::AppCurrentFileVersion = version;
    QVERIFY(ok);
    auto* r = static_cast<GvCadItem30_BoundSeepHH*>(read.get());
    QCOMPARE(r->caseHeads.first(), QStringLiteral("12.5"));
    QCOMPARE(r->caseHeads.at(1), QStringLiteral("0"));
    QCOMPARE(r->caseNames, hh->caseNames);

    // Whatever the version says, each form reads as it was written: after
    // an old file, undo holds records of the present form.
    for (double v : {0.0, 7.0, 7.7}) {
        GvGlobal::AppCurrentFileVersion = v;
        auto present = made(30);
        const bool presentOk = present->fromByteArray(now);
        auto older = made(30);
        const bool olderOk = older->fromByteArray(old);
        GvGlobal::AppCurrentFileVersion = version;
        QVERIFY(presentOk && olderOk);
        QCOMPARE(present->toByteArray(), now);
        QCOMPARE(static_cast<GvCadItem30_BoundSeepHH*>(older.get())->caseHeads.first(),
                 QStringLiteral("12.5"));
    }
}

GV_TEST_CLASS(TstSeepLevels)

// ---------------------------------------------------------------------------
// Records and pictures

class TstSeepBoundRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void byteExact_data();
    void byteExact();
    void damagedTail_data();
    void damagedTail();
    void pictures();
};

void TstSeepBoundRecords::initTestCase()
{
    options::create();
}

void TstSeepBoundRecords::byteExact_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("18 fixed head: the mark offset") << 18 << "3" << hex("401c000000000000");
    QTest::newRow("20 seepage face: no tail") << 20 << "" << QByteArray();
    QTest::newRow("19 time-varying: times, heads, names, offsets")
        << 19 << "0,10"
        << hex("00000001" "00000002" "0030"
               "00000001" "4024000000000000"
               "00000001" "00000008" "0074003d00300068"
               "00000001" "401c000000000000");
    QByteArray offsets = hex("00000015");
    for (int i = 0; i < 21; ++i)
        offsets += hex("401c000000000000");
    // The blank heads are null texts, written as ffffffff. Comparing strings would not tell null
    // from empty, but comparing bytes does.
    QStringList heads{QStringLiteral("1")};
    for (int i = 0; i < 20; ++i)
        heads << QString();
    QTest::newRow("30 multi-condition: names, head texts, names, offsets")
        << 30 << "A,1" << strings(conditions("A")) + strings(heads) + strings(conditions("A")) + offsets;
}

// One item in a scene run of the item tree: count, type id, the record
// spelled out (base fields, sheet, tail), no children; read back, the
// same bytes come out.
void TstSeepBoundRecords::byteExact()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QByteArray, tail);
    GvCadItem* item = GvCadItems::newItem(type, text);
    QVERIFY(item);
    setRecordFields(*item);
    const QList<QPointF> n{QPointF(1, -2), QPointF(3, -4)};
    // The offsets are set outright so that the bytes do not hang on a default. The seepage face
    // matches neither cast and has no tail.
    if (auto* h = dynamic_cast<GvCadItem18_BoundSeepH*>(item))
        h->symbolOffset = 7;
    if (auto* l = dynamic_cast<GvSeepLevelsLine*>(item))
        l->symbolOffsets.fill(7);
    item->SetNodes(&n, 1);
    // The node part is the count 2 followed by the coordinates 1, -2, 3, -4 as doubles.
    const QByteArray record = spelledRecord(*item,
                                            hex("00000002" "3ff0000000000000" "c000000000000000"
                                                "4008000000000000" "c010000000000000"),
                                            tail);
    QCOMPARE(item->toByteArray(), record);
    QGraphicsScene scene, other;
    QVERIFY(treeRoundTrip(item, record, scene, other));
    QVERIFY(!shownLabels(item).isEmpty() || type == 20);
}

void TstSeepBoundRecords::damagedTail_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cut");
    QTest::newRow("18, half an offset") << 18 << "3" << 4;
    QTest::newRow("19, offsets cut") << 19 << "0,10,5,11" << 8;
    QTest::newRow("30, offsets cut") << 30 << "A,1" << 12;
    // Takes off the 21 offsets of 8 bytes, their count of 4 bytes and 30 bytes of the second name
    // list. A spare name from 10 on takes 12 bytes, so the cut ends inside the text of number 18.
    QTest::newRow("30, within the names") << 30 << "A,1" << 21 * 8 + 4 + 30;
}

// A cut tail is refused whole: the reader keeps its own tail.
void TstSeepBoundRecords::damagedTail()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(int, cut);
    auto item = made(type, text);
    item->SetNodes(&bank, 1);
    // The writer's offset is made to differ from the reader's, so a value taken over from the cut
    // record would show.
    if (auto* h = dynamic_cast<GvCadItem18_BoundSeepH*>(item.get()))
        h->symbolOffset = 3;
    if (auto* l = dynamic_cast<GvSeepLevelsLine*>(item.get()))
        l->symbolOffsets[0] = 3;
    QByteArray bytes = item->toByteArray();
    // The tail stands at the end of the record, so chopping bytes from the end hits it first.
    bytes.chop(cut);
    auto reader = made(type, u("B,2"));
    // Gathers the tail fields that the item's class has into one list, to compare them before and
    // after the read. It covers the tail alone, not the nodes or other base fields.
    auto tail = [](GvCadItem* i) {
        QVariantList v;
        if (auto* h = dynamic_cast<GvCadItem18_BoundSeepH*>(i))
            v << h->symbolOffset;
        if (auto* l = dynamic_cast<GvSeepLevelsLine*>(i))
            v << QVariant::fromValue(l->symbolOffsets);
        if (auto* t = dynamic_cast<GvCadItem19_BoundSeepHt*>(i))
            v << t->timeTexts << t->timeNames << QVariant::fromValue(t->timeHeads);
        if (auto* c = dynamic_cast<GvCadItem30_BoundSeepHH*>(i))
            v << c->caseNames << c->caseHeads;
        return v;
    };
    const QVariantList before = tail(reader.get());
    QVERIFY(!reader->fromByteArray(bytes));
    QCOMPARE(tail(reader.get()), before);
}

// One picture per class, large enough to read labels and marks.
void TstSeepBoundRecords::pictures()
{
    struct Case {
        int type;
        const char* text;
        const char* file;
    };
    for (const Case& c : {Case{18, "8", "seep_fixed_head.png"}, Case{20, "", "seep_face.png"},
                          Case{19, "0,8,24,6,48,3", "seep_time_heads.png"},
                          Case{30, "设计,8,校核,9.5,检修,3", "seep_condition_heads.png"}}) {
        // The scene takes ownership of the added item and deletes it at the end of each pass,
        // which is why the item is a plain pointer here.
        QGraphicsScene scene;
        GvCadItem* item = GvCadItems::newItem(c.type, u(c.text));
        QVERIFY(item);
        item->setTextHeight(0.6);
        if (auto* h = dynamic_cast<GvCadItem18_BoundSeepH*>(item)) {
            // Seven text heights of 0.6, the same proportion as in the tests above.
            h->symbolOffset = 4.2;
            h->GetProperty()->setPropertyValue_noSignal(u("名称"), u("上游"));
        }
        if (auto* l = dynamic_cast<GvSeepLevelsLine*>(item))
            l->symbolOffsets.fill(4.2);
        // Set last, so that the text height, offsets and name given above are in place when the
        // marks and labels are laid out.
        item->SetNodes(&bank, 1);
        scene.addItem(item);
        // The view spans x -8 to 24 and y -14 to 4, which leaves room around the bank for marks to
        // the left of their levels; the highest head drawn is 9.5.
        const QString fault = pictureFault(&scene, QRectF(-8, -14, 32, 18), 40, c.file);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

GV_TEST_CLASS(TstSeepBoundRecords)

#include "tst_seepbounds.moc"
