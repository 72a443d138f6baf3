// The analysis input items in the editor, driven as a user does: each
// drawing command by clicks, then undo, redo, save and read back; the
// picks that turn lines into phreatic and rainfall lines; the wall's grip
// drag, typed dimension and move. The editor is shown at 400 x 400 pixels
// with one scene unit per pixel.
#include "../../core/tests/tst_editorfixture.h"
#include "gvcaditem1_line.h"
#include "gvcaditem4_pline.h"
#include "gvcaditem50_retainingwall.h"
#include "gvcaditem531_sloperainline.h"
#include "gvcaditem53_slopeseepline.h"
#include "gvdoubleinputdialog.h"
#include "gvmsg.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "options.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace editortest;

namespace {

enum Starter { Wall, Soft, Search, Seep, Rain, Slide, Rebar, BaseLevel, SearchNot };

void start(GvCAD2d& e, int starter)
{
    switch (starter) {
    case Wall: e.drawRetainingWall(); break;
    case Soft: e.drawSlopeSoftline(); break;
    case Search: e.drawSlopeDim(); break;
    case Seep: e.drawSlopeSeepLine(QString::fromUtf8("设计水位")); break;
    case Rain: e.draw_Begin(531, QString::fromUtf8("暴雨")); break;
    case Slide: e.draw_Begin(54, QString()); break;
    case Rebar: e.drawSlopeRebar(); break;
    case BaseLevel: e.drawSlopeBaseLevel(); break;
    case SearchNot: e.drawSlopeDimNot(); break;
    default: break;
    }
}

QByteArray saved(GvCAD2d& e)
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    e.stream_save(&s);
    return bytes;
}

QList<QByteArray> records(const QList<GvCadItem*>& items)
{
    QList<QByteArray> out;
    for (GvCadItem* item : items)
        out << item->toByteArray();
    std::sort(out.begin(), out.end());
    return out;
}

// Answers the number dialog with the value shown plus `add`.
double add = 0;
int answer(QDialog* d)
{
    auto* input = qobject_cast<GvDoubleInputDialog*>(d);
    if (!input)
        return QDialog::Rejected;
    input->setValue(input->value() + add);
    return QDialog::Accepted;
}

} // namespace

class TstAnalysisItemsInEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void draw_data();
    void draw();
    void linesFromPicked_data();
    void linesFromPicked();
    void wallGripDrag();
    void wallTypedDimension();
    void wallMove();
};

void TstAnalysisItemsInEditor::initTestCase()
{
    options::create();
}

void TstAnalysisItemsInEditor::draw_data()
{
    QTest::addColumn<int>("starter");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPointF>>("clicks");
    QTest::addColumn<bool>("rightClick");   // ends a polyline
    QTest::addColumn<int>("nodes");
    const QList<QPointF> three{{50, 250}, {150, 230}, {250, 260}};
    QTest::newRow("retaining wall") << int(Wall) << 50 << QList<QPointF>{{100, 300}, {300, 200}}
                                    << false << 12;
    QTest::newRow("weak layer") << int(Soft) << 51 << three << true << 3;
    QTest::newRow("search range") << int(Search) << 52
                                  << QList<QPointF>{{50, 300}, {250, 300}, {150, 340}} << false << 3;
    QTest::newRow("phreatic line") << int(Seep) << 53 << three << true << 3;
    QTest::newRow("rainfall line") << int(Rain) << 531 << three << true << 3;
    QTest::newRow("slip surface: done at the first click, no node")
        << int(Slide) << 54 << QList<QPointF>{{200, 200}} << false << 0;
    QTest::newRow("reinforcement: one segment") << int(Rebar) << 55
                                                << QList<QPointF>{{60, 200}, {260, 180}} << false << 2;
    QTest::newRow("base level") << int(BaseLevel) << 57 << QList<QPointF>{{60, 320}, {160, 300}}
                                << false << 2;
    QTest::newRow("excluded range") << int(SearchNot) << 58
                                    << QList<QPointF>{{50, 300}, {250, 300}, {150, 340}} << false << 3;
}

// Drawn by clicks: one item of the type and one undo step; undo takes it
// out, redo puts it back, and the saved drawing reads back the same record.
void TstAnalysisItemsInEditor::draw()
{
    QFETCH(int, starter);
    QFETCH(int, type);
    QFETCH(QList<QPointF>, clicks);
    QFETCH(bool, rightClick);
    QFETCH(int, nodes);
    GvCAD2d e;
    QVERIFY(showEditor(e));
    const auto before = journal(e);

    start(e, starter);
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDraw));
    QVERIFY(e.drawItem);
    QCOMPARE(e.drawItem->GetType(), type);
    for (const QPointF& p : clicks)
        clickAt(e, p);
    if (rightClick)
        editortest::rightClick(e);
    QCOMPARE(e.getCommandState(), 0);

    const QList<GvCadItem*> items = e.GvItems(type);
    QCOMPARE(items.size(), 1);
    GvCadItem* item = items.first();
    QCOMPARE(item->nodes.size(), nodes);
    QCOMPARE(item->getUndo(), e.getUndo());
    QCOMPARE(journal(e), qMakePair(before.first + 1, before.second + 1));
    if (type == 50)
        QCOMPARE(item->nodes, GvCadItem50_RetainingWall::outlineOf(clicks[0], clicks[1]));
    else if (nodes > 0)
        QCOMPARE(item->nodes.first(), clicks.first());
    const QByteArray record = item->toByteArray();

    e.undo();
    QVERIFY(e.GvItems(type).isEmpty());
    e.redo();
    QCOMPARE(e.GvItems(type), items);
    QCOMPARE(item->toByteArray(), record);

    const QByteArray bytes = saved(e);
    GvCAD2d other;
    GvByteStream s(bytes);
    other.stream_read(&s);
    const QList<GvCadItem*> read = other.GvItems(type);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first()->toByteArray(), record);
    QCOMPARE(read.first()->textItems.size(), item->textItems.size());
    for (int k = 0; k < item->textItems.size(); ++k)
        QCOMPARE(read.first()->textItems[k]->toPlainText(), item->textItems[k]->toPlainText());
}

void TstAnalysisItemsInEditor::linesFromPicked_data()
{
    QTest::addColumn<bool>("rain");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");   // %1: the running number
    QTest::newRow("phreatic lines") << false << 53 << QString::fromUtf8("水位%1");
    QTest::newRow("rainfall lines") << true << 531 << QString::fromUtf8("降雨%1");
}

// Picked lines become water lines named in picked order, in one undo step
// that also takes the lines out; saved and read, the lines keep names and
// nodes.
void TstAnalysisItemsInEditor::linesFromPicked()
{
    QFETCH(bool, rain);
    QFETCH(int, type);
    QFETCH(QString, name);
    GvCAD2d e;
    QVERIFY(showEditor(e));
    auto* pline = new GvCadItem4_PLine();
    const QList<QPointF> a{{60, 100}, {160, 130}, {300, 120}};
    pline->SetNodes(&a, 1);
    auto* straight = new GvCadItem1_Line();
    const QList<QPointF> b{{300, 250}, {80, 220}};   // drawn right to left
    straight->SetNodes(&b, 1);
    e.addItem(pline, true);
    e.addItem(straight, true);
    const auto before = journal(e);

    if (rain)
        e.pickItem_makeSlopeRainline();
    else
        e.pickItem_makeSlopeSeepline();
    QCOMPARE(e.getCommandState(), int(GvCAD2dBase::CommandPickItems));
    select(e, {pline, straight});
    rightClick(e);
    QCOMPARE(e.getCommandState(), 0);

    const QList<GvCadItem*> made = e.GvItems(type);
    QCOMPARE(made.size(), 2);
    QVERIFY(!pline->scene() && !straight->scene());
    QCOMPARE(journal(e).second, before.second + 1);
    QStringList names;
    for (GvCadItem* m : made) {
        const QString n = rain ? static_cast<GvCadItem531_SlopeRainLine*>(m)->lineName
                               : static_cast<GvCadItem53_SlopeSeepLine*>(m)->lineName;
        names << n;
        QCOMPARE(m->GetProperty()->GetValue(QString::fromUtf8(rain ? "降雨名称" : "浸润线名称")).toString(), n);
        // Left to right whatever way the line was drawn.
        if (m->nodes.size() == 3)
            QCOMPARE(m->nodes, a);
        else
            QCOMPARE(m->nodes, QList<QPointF>({b[1], b[0]}));
    }
    names.sort();
    QCOMPARE(names, QStringList({name.arg(1), name.arg(2)}));

    const QList<QByteArray> kept = records(made);
    const QByteArray bytes = saved(e);
    GvCAD2d other;
    GvByteStream s(bytes);
    other.stream_read(&s);
    QCOMPARE(records(other.GvItems(type)), kept);
    QVERIFY(other.GvItems(4).isEmpty() && other.GvItems(1).isEmpty());

    e.undo();
    QVERIFY(e.GvItems(type).isEmpty());
    QCOMPARE(pline->scene(), e.getScene());
    QCOMPARE(straight->scene(), e.getScene());
    e.redo();
    QCOMPARE(records(e.GvItems(type)), kept);
}

// A handle of the selected wall is its grip: a drag moves the nodes by the
// handle's rule, as one undo step.
void TstAnalysisItemsInEditor::wallGripDrag()
{
    GvCAD2d e;
    QVERIFY(showEditor(e));
    auto* wall = new GvCadItem50_RetainingWall();
    const QList<QPointF> corners{{100, 300}, {300, 200}};
    wall->SetNodes(&corners, 1);
    e.addItem(wall, true);
    const QList<QPointF> before = wall->nodes;
    const auto steps = journal(e);
    select(e, {wall});

    // Handle 9 (P9 at (120, 288)) moves the whole wall.
    QCOMPARE(wall->handles[9], QPointF(120, 288));
    clickAt(e, wall->handles[9]);
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDrag));
    QCOMPARE(e.dragNode, 9);
    // Dropped where no node, grip or alignment of the wall would snap.
    clickAt(e, QPointF(235, 150));
    QCOMPARE(e.getCommandState(), 0);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(wall->nodes[i], before[i] + QPointF(115, -138));
    QCOMPARE(journal(e), qMakePair(steps.first + 1, steps.second + 1));

    // Handle 0 stops the toe face at the x of P9.
    select(e, {wall});
    clickAt(e, wall->handles[0]);
    QCOMPARE(e.dragNode, 0);
    clickAt(e, wall->handles[0] + QPointF(60, 0));
    QCOMPARE(wall->nodes[10].x(), wall->nodes[9].x());
    QCOMPARE(wall->nodes[0].x(), wall->nodes[9].x());

    e.undo();
    e.undo();
    QCOMPARE(wall->nodes, before);
    QCOMPARE(wall->handles, GvCadItem50_RetainingWall::handlesOf(before));
}

// A click on a dimension text of the selected wall asks for a value; the
// answer reshapes the wall as one undo step.
void TstAnalysisItemsInEditor::wallTypedDimension()
{
    GvCAD2d e;
    QVERIFY(showEditor(e));
    auto* wall = new GvCadItem50_RetainingWall();
    wall->GetProperty()->setPropertyValue_noSignal(QString::fromUtf8("字高"), 3.0);
    wall->textHeight = 3.0;
    const QList<QPointF> corners{{100, 330}, {300, 130}};
    wall->SetNodes(&corners, 1);
    e.addItem(wall, true);
    select(e, {wall});
    const QList<QPointF> before = wall->nodes;
    const auto steps = journal(e);

    // The text whose box lies farthest from every grip and node: the click
    // must find the text, not a grip.
    int best = -1;
    double bestGap = 0;
    for (int k = 0; k < 12; ++k) {
        const QPointF c = wall->textItems[k]->sceneBoundingRect().center();
        double gap = 1e9;
        for (const QList<QPointF>* points : {&wall->nodes, &wall->handles}) {
            for (const QPointF& p : *points)
                gap = std::min(gap, std::hypot(p.x() - c.x(), p.y() - c.y()));
        }
        if (c.x() > 5 && c.x() < 395 && c.y() > 5 && c.y() < 385 && gap > bestGap) {
            best = k;
            bestGap = gap;
        }
    }
    QVERIFY(best >= 0 && bestGap > 15);
    const double old = wall->textItems[best]->toPlainText().toDouble();

    GvMsg::setBoxHook(answer);
    add = 10;
    clickAt(e, wall->textItems[best]->sceneBoundingRect().center());
    GvMsg::setBoxHook(nullptr);
    QCOMPARE(e.getCommandState(), 0);
    QCOMPARE(wall->textItems[best]->toPlainText().toDouble(), old + 10);
    QVERIFY(wall->nodes != before);
    QCOMPARE(journal(e), qMakePair(steps.first + 1, steps.second + 1));
    e.undo();
    QCOMPARE(wall->nodes, before);
    QCOMPARE(wall->textItems[best]->toPlainText().toDouble(), old);
}

// Moved by the editor's command (the three-argument completion): the wall
// and its dimensions follow, one undo step.
void TstAnalysisItemsInEditor::wallMove()
{
    GvCAD2d e;
    QVERIFY(showEditor(e));
    auto* wall = new GvCadItem50_RetainingWall();
    const QList<QPointF> corners{{100, 300}, {300, 200}};
    wall->SetNodes(&corners, 1);
    e.addItem(wall, true);
    const QString level = wall->textItems[9]->toPlainText();
    select(e, {wall});
    e.move_Begin(0);
    clickAt(e, QPointF(20, 20));
    clickAt(e, QPointF(60, 10));
    QCOMPARE(e.getCommandState(), 0);
    QCOMPARE(wall->nodes[0], QPointF(140, 290));
    QCOMPARE(wall->textItems[9]->toPlainText(), QStringLiteral("-278.00"));
    QCOMPARE(wall->handles, GvCadItem50_RetainingWall::handlesOf(wall->nodes));
    e.undo();
    QCOMPARE(wall->nodes[0], QPointF(100, 300));
    QCOMPARE(wall->textItems[9]->toPlainText(), level);
}

GV_TEST_CLASS(TstAnalysisItemsInEditor)

#include "tst_analysiseditor.moc"
