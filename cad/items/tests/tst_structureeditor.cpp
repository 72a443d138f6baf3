// The fixities, beams, hinges, undrained boundaries, point and anchor
// loads, piles, the seismic line and the structure loads (base line, earth
// pressure, self-weight blocks, hydrodynamic and wave loads, sluice level
// marks) drawn in the editor by their drawing
// commands, and beams made from picked lines: clicks, then undo, redo,
// save and read back. The editor is shown at 400 x 400 pixels with one
// scene unit per pixel.
#include "../../core/tests/tst_editorfixture.h"
#include "gvcaditem4_pline.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "options.h"

#include <QGraphicsTextItem>
#include <QtTest>

using namespace editortest;

class TstStructureEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void draw_data();
    void draw();
    void beamsFromPicked();
};

void TstStructureEditor::initTestCase()
{
    options::create();
}

void TstStructureEditor::draw_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("clicks");   // the item ends by itself at its node limit
    QTest::newRow("16 beam") << 16 << 3;
    QTest::newRow("17 mesh line") << 17 << 3;
    QTest::newRow("24 anchor") << 24 << 2;
    QTest::newRow("27 fixed line") << 27 << 3;
    QTest::newRow("28 elastic support") << 28 << 3;
    QTest::newRow("29 point load") << 29 << 1;
    QTest::newRow("38 fixed point") << 38 << 1;
    QTest::newRow("39 hinge") << 39 << 2;
    QTest::newRow("56 pile") << 56 << 2;
    QTest::newRow("80 seismic line") << 80 << 4;
    QTest::newRow("481 undrained") << 481 << 3;
    QTest::newRow("561 pile force") << 561 << 2;
    QTest::newRow("48 base line") << 48 << 2;
    QTest::newRow("64 Coulomb") << 64 << 3;
    QTest::newRow("65 combined method") << 65 << 3;
    QTest::newRow("66 Rankine") << 66 << 2;
    QTest::newRow("67 passive") << 67 << 2;
    QTest::newRow("70 weight block") << 70 << 4;
    QTest::newRow("71 tapered weight block") << 71 << 3;
    QTest::newRow("62 hydrodynamic load") << 62 << 3;
    QTest::newRow("63 wave load") << 63 << 2;
    QTest::newRow("72 pier top level") << 72 << 2;
    QTest::newRow("73 frame top level") << 73 << 2;
}

// Clicks (and a right click for items without a node limit reached): one
// item of the type and one undo step; undo takes it out, redo puts it back,
// the saved drawing reads back the same record and labels.
void TstStructureEditor::draw()
{
    QFETCH(int, type);
    QFETCH(int, clicks);
    GvCAD2d e;
    QVERIFY(showEditor(e));
    const auto before = journal(e);
    switch (type) {
    case 16: e.drawBeamLine(); break;
    case 17: e.drawMeshLine(); break;
    case 24: e.drawAnchor(); break;
    case 27: e.drawBoundFix(); break;
    case 28: e.drawBoundFixNormal(); break;
    case 29: e.drawLoadF(); break;
    case 38: e.drawFixPoint(); break;
    case 39: e.drawJiao(); break;
    case 56: e.drawSlopePole(); break;
    case 80: e.drawAiLine(); break;
    case 481: e.drawUndrainBc(); break;
    case 561: e.drawPole(); break;
    case 48: e.drawBaseLine(); break;
    case 64:
    case 65:
    case 66:
    case 67: e.drawSoilLoad(type); break;
    case 70: e.drawMassZone(); break;
    case 71: e.drawMassZoneT1T2(); break;
    case 62: e.drawWaterDynamicLoad(); break;
    case 63: e.drawWaveLoad(); break;
    case 72: e.drawGateWallTopLevel(); break;
    case 73: e.drawGateTopLevel(); break;
    default: QFAIL("no command");
    }
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDraw));
    QVERIFY(e.drawItem);
    QCOMPARE(e.drawItem->GetType(), type);
    const QList<QPointF> all{{60, 320}, {160, 250}, {300, 170}, {240, 90}};
    const QList<QPointF> clicked = all.mid(0, clicks);
    for (const QPointF& p : clicked)
        clickAt(e, p);
    if (e.getCommandState() != 0)
        rightClick(e);
    QCOMPARE(e.getCommandState(), 0);

    const QList<GvCadItem*> items = e.GvItems(type);
    QCOMPARE(items.size(), 1);
    GvCadItem* item = items.first();
    QList<QPointF> expected = clicked;
    if (type == 80 || type == 66 || type == 67) {   // the line stays vertical under its first node
        for (QPointF& p : expected)
            p.setX(clicked.first().x());
    }
    if (type == 72 || type == 73)   // a level mark's tip stays on its point's level
        expected[1].setY(clicked.first().y());
    QCOMPARE(item->nodes, expected);
    QCOMPARE(item->getUndo(), e.getUndo());
    QCOMPARE(journal(e), qMakePair(before.first + 1, before.second + 1));
    QVERIFY(!item->path.isEmpty());
    const QByteArray record = item->toByteArray();

    e.undo();
    QVERIFY(e.GvItems(type).isEmpty());
    e.redo();
    QCOMPARE(e.GvItems(type), items);
    QCOMPARE(item->toByteArray(), record);

    const QByteArray bytes = savedBytes(e);
    GvCAD2d other;
    GvByteStream s(bytes);
    other.stream_read(&s);
    const QList<GvCadItem*> read = other.GvItems(type);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first()->toByteArray(), record);
    QCOMPARE(read.first()->path, item->path);
    QCOMPARE(read.first()->textItems.size(), item->textItems.size());
    for (int k = 0; k < item->textItems.size(); ++k) {
        QCOMPARE(read.first()->textItems[k]->isVisible(), item->textItems[k]->isVisible());
        QCOMPARE(read.first()->textItems[k]->toPlainText(), item->textItems[k]->toPlainText());
    }
}

// Picked lines become beams along the same nodes in one undo step that
// also takes the lines out; undo brings the lines back.
void TstStructureEditor::beamsFromPicked()
{
    GvCAD2d e;
    QVERIFY(showEditor(e));
    auto* pline = new GvCadItem4_PLine();
    const QList<QPointF> a{{60, 100}, {160, 130}, {300, 120}};
    pline->SetNodes(&a, 1);
    e.addItem(pline, true);
    const auto before = journal(e);

    e.pickItem_makeBeam();
    QCOMPARE(e.getCommandState(), int(GvCAD2dBase::CommandPickItems));
    select(e, {pline});
    rightClick(e);
    QCOMPARE(e.getCommandState(), 0);

    const QList<GvCadItem*> beams = e.GvItems(16);
    QCOMPARE(beams.size(), 1);
    QCOMPARE(beams.first()->nodes, a);
    QCOMPARE(beams.first()->GetProperty()->GetValue(QString::fromUtf8("单元尺寸系数")).toDouble(), 0.5);
    QVERIFY(!pline->scene());
    QCOMPARE(journal(e).second, before.second + 1);
    const QByteArray record = beams.first()->toByteArray();

    GvCAD2d other;
    const QByteArray bytes = savedBytes(e);
    GvByteStream s(bytes);
    other.stream_read(&s);
    QCOMPARE(other.GvItems(16).size(), 1);
    QCOMPARE(other.GvItems(16).first()->toByteArray(), record);
    QVERIFY(other.GvItems(4).isEmpty());

    e.undo();
    QVERIFY(e.GvItems(16).isEmpty());
    QCOMPARE(pline->scene(), e.getScene());
    e.redo();
    QCOMPARE(e.GvItems(16).size(), 1);
}

GV_TEST_CLASS(TstStructureEditor)

#include "tst_structureeditor.moc"
