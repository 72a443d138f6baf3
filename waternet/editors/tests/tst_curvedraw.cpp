// The curve editor: the data base's curve drawing shown, graphs drawn by
// the four curve commands, arranged three to a row, written back into the
// byte array and read back as the network's curves; "放弃" writes nothing.
#include "editorfixture.h"
#include "gvcad2d.h"
#include "gvcaditem94_graph.h"
#include "gvdialoganswers.h"
#include "gvmainwindowcurvedraw.h"
#include "gvmsg.h"
#include "gvtestregistry.h"
#include "gvwncurveitems.h"
#include "gvwncurves.h"
#include "options.h"

#include <QPlainTextEdit>
#include <QtTest>

using namespace editortest;
using gvtest::DialogAnswers;

namespace {

// The drawing of four curves, one of each type, as the data base holds it.
QByteArray fourCurves()
{
    GvWNCurves curves;
    const QList<QPair<QString, int>> named{
        {QStringLiteral("上游水位"), 1}, {QStringLiteral("入流"), 2}, {QStringLiteral("出口"), 5}, {QStringLiteral("旁侧"), 3}};
    double x = 0;
    for (const auto& [name, type] : named) {
        gv::GvGraphdata g;
        g.name = name;
        g.type = type;
        g.points = {QPointF(0, 1), QPointF(24, 2)};
        g.x = x;   // all in a row, 50 apart, one over the next
        g.y = 0;
        g.width = 40;
        g.height = -30;
        x += 50;
        curves.AddCurve(g);
    }
    const QList<GvCadItem*> items = GvWNCurveItems::toAbItems(curves);
    const QByteArray bytes = GvCAD2d::itemstoByteArray(items);
    qDeleteAll(items);
    return bytes;
}

using OpenCurves = OpenWindow<GvMainwindowCurveDraw>;

} // namespace

class TstCurveDraw : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void arrangedAndSaved();
    void leaving_data();
    void leaving();
    void damagedDrawing();
    void drawCommands_data();
    void drawCommands();
    void picture();
};

void TstCurveDraw::initTestCase()
{
    options::create();
}

// Four graphs go to the cells (0, 0), (100, 0), (200, 0) and (0, 60), each
// framed from 15 % to 85 % of its cell's diagonal; saved, the curves read
// back with their names, kinds and new frames; the window closes unasked.
void TstCurveDraw::arrangedAndSaved()
{
    QByteArray bytes = fourCurves();
    OpenCurves e(&bytes);
    QCOMPARE(e.doc()->GvItems(94).size(), 4);
    QVERIFY(trigger(e.window, u("自动排列")));

    int changed = 0;
    connect(e.window, &GvMainwindowCurveDraw::sig_curvesChanged, this, [&] { ++changed; });
    DialogAnswers answers;
    QVERIFY(trigger(e.window, u("保存并返回")));
    QCOMPARE(changed, 1);
    QCOMPARE(DialogAnswers::count(), 0);
    flushClosed();
    QVERIFY(!e.window);

    GvWNCurves curves;
    QCOMPARE(curves.fromItemsByteArray(bytes), 0);
    QCOMPARE(curves.graphs.size(), 4);
    // The editor lists the latest item first and arranges in that order.
    const QList<QPointF> cells{QPointF(0, 0), QPointF(100, 0), QPointF(200, 0), QPointF(0, 60)};
    const QStringList names{QStringLiteral("旁侧"), QStringLiteral("出口"), QStringLiteral("入流"), QStringLiteral("上游水位")};
    const QList<int> types{3, 5, 2, 1};
    for (int i = 0; i < 4; ++i) {
        const int k = curves.indexOfName(names[i]);
        QVERIFY2(k >= 0, qPrintable(names[i]));
        const gv::GvGraphdata& g = curves.graphs[k];
        QCOMPARE(g.type, types[i]);
        QCOMPARE(g.points, (QList<QPointF>{QPointF(0, 1), QPointF(24, 2)}));
        QVERIFY2(qAbs(g.x - (cells[i].x() + 15)) < 1e-9, qPrintable(names[i]));
        QVERIFY2(qAbs(g.y - (cells[i].y() + 51)) < 1e-9, qPrintable(names[i]));
        QVERIFY(qAbs(g.width - 70) < 1e-9);
        QVERIFY(qAbs(g.height + 42) < 1e-9);
    }
}

void TstCurveDraw::leaving_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("announced");
    QTest::newRow("abandon") << u("放弃") << false << 0;
    QTest::newRow("save an empty drawing") << u("保存并返回") << true << 1;
}

// "放弃" leaves the array and says nothing; an empty drawing is saved as
// the item tree of no items, and still announced.
void TstCurveDraw::leaving()
{
    QFETCH(QString, command);
    QFETCH(bool, empty);
    QFETCH(int, announced);
    QByteArray bytes = empty ? QByteArray() : fourCurves();
    const QByteArray before = bytes;
    OpenCurves e(&bytes);
    if (!empty)
        e.doc()->GvItems(94).first()->moving(5, 5);   // an edit that must not reach the array
    int changed = 0;
    connect(e.window, &GvMainwindowCurveDraw::sig_curvesChanged, this, [&] { ++changed; });
    DialogAnswers answers;
    QVERIFY(trigger(e.window, command));
    QCOMPARE(changed, announced);
    QCOMPARE(DialogAnswers::count(), 0);
    QCOMPARE(bytes, empty ? GvCAD2d::itemstoByteArray({}) : before);
    flushClosed();
    QVERIFY(!e.window);
}

// A drawing cut inside its last graph shows the three whole ones and says
// in the message pane that it is incomplete, so that saving it is no
// surprise.
void TstCurveDraw::damagedDrawing()
{
    QByteArray whole = fourCurves();
    QByteArray bytes = whole.left(whole.size() - 20);
    OpenCurves e(&bytes);
    QCOMPARE(e.doc()->GvItems(94).size(), 3);
    QVERIFY(GvMsg::ob);
    QVERIFY2(GvMsg::ob->toPlainText().contains(u("图形数据不完整,只读入了前3项,")), qPrintable(GvMsg::ob->toPlainText()));
}

void TstCurveDraw::drawCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("kind");
    QTest::newRow("level in time") << u("边界条件:水位(时间)") << 1;
    QTest::newRow("discharge in time") << u("边界条件:流量(时间)") << 2;
    QTest::newRow("level of discharge") << u("边界条件:水位(流量)") << 5;
    QTest::newRow("lateral inflow") << u("旁侧流量(时间)") << 3;
}

// Each command draws a graph of its curve type from two clicked corners.
void TstCurveDraw::drawCommands()
{
    QFETCH(QString, command);
    QFETCH(int, kind);
    QByteArray bytes;
    OpenCurves e(&bytes);
    QVERIFY(QTest::qWaitForWindowExposed(e.window));
    e.doc()->view_fitView(0, 0, 400, 400);
    QVERIFY(trigger(e.window, command));
    QCOMPARE(e.doc()->getCommandState(), int(GvCAD2d::CommandDraw));
    for (QPointF p : {QPointF(50, 300), QPointF(250, 150)})
        QTest::mouseClick(e.doc()->viewport(), Qt::LeftButton, Qt::NoModifier, e.doc()->mapFromScene(p));
    QCOMPARE(e.doc()->GvItems(94).size(), 1);
    QCOMPARE(static_cast<GvGraphItem*>(e.doc()->GvItems(94).first())->getGraphtype(), kind);
}

void TstCurveDraw::picture()
{
    QByteArray bytes = fourCurves();
    OpenCurves e(&bytes);
    trigger(e.window, u("自动排列"));
    QVERIFY(savePicture(e.window, e.doc(), QStringLiteral("wn_curve_editor.png")));
    QVERIFY(saveDrawing(e.doc(), QStringLiteral("wn_curve_drawing.png")));
}

GV_TEST_CLASS(TstCurveDraw)

#include "tst_curvedraw.moc"
