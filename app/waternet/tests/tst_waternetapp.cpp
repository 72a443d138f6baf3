// The water-network program's window: its menus and first network, the
// sample network opened, solved through the solve dialog, its results
// drawn, saved and opened again byte for byte, and the channel page's
// commands placing sections and structures on a channel.
#include "wndrawing.h"
#include "wnfixtures.h"
#include "gvcad2d.h"
#include "gvcadundo.h"
#include "dialoggatestreeview.h"
#include "gvdialoganswers.h"
#include "gvdockwidget.h"
#include "gvmainwindowcurvedraw.h"
#include "gvmainwindowsectiondraw.h"
#include "gvmodel_streamlineq.h"
#include "gvmodel_streamsections.h"
#include "gvwncurveitems.h"
#include "gvwnsectionsmodel.h"
#include "gvwnsectionstable.h"
#include "gvglobal.h"
#include "gvmodel_streamgates.h"
#include "gvmsg.h"
#include "gvprogramwindowtest.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "gvwncad.h"
#include "gvwnjobdialog.h"
#include "gvwnsolver.h"
#include "options.h"
#include "waternetapp.h"
#include "waternetstartup.h"
#include "waternetwalk.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

QString log()
{
    return GvMsg::ob ? GvMsg::ob->toPlainText() : QString();
}

// The program's window as main starts it; every document closes unsaved
// at the end.
struct Started {
    explicit Started(const QString& path = QString())
    {
        window = std::make_unique<WaterNetApp>(path);
        window->show();
        window->view_fitAll();
    }
    ~Started()
    {
        gvwindowtest::closeUnsaved(window.get());
        window.reset();
    }
    bool trigger(const char* text) { return gvwindowtest::trigger(window.get(), u(text)); }
    std::unique_ptr<WaterNetApp> window;
};

// Steady discharge of the element of `reach` nearest its start or end.
double endDischarge(GvWNCad& doc, const QString& reach, bool atStart, int state)
{
    for (const GvStreamLine& r : std::as_const(doc.db().reaches))
        if (r.name == reach)
            return doc.states().statesQ.at(state).at(atStart ? r.elementIds.first() : r.elementIds.last());
    return qQNaN();
}

} // namespace

class TstWaterNetApp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void emptyStart();
    void sampleSolvedDrawnSavedReopened();
    void channelPageCommands_data();
    void channelPageCommands();
    void boundaryCommands_data();
    void boundaryCommands();
    void channelPageShown_data();
    void channelPageShown();
    void structureDialogEditsTheNetwork();
    void editorsEditTheNetwork();

private:
    std::unique_ptr<gvwindowtest::StartupScope> scope;
};

void TstWaterNetApp::initTestCase()
{
    scope = std::make_unique<gvwindowtest::StartupScope>();
    WaterNetStartup::setIdentity(QCoreApplication::applicationFilePath());
    WaterNetStartup::setDocumentSuffix();
    options::create();
}

void TstWaterNetApp::cleanupTestCase()
{
    scope.reset();
}

// One empty network; the network menus; nothing to draw before a solve.
void TstWaterNetApp::emptyStart()
{
    Started s;
    WaterNetApp& w = *s.window;
    QCOMPARE(w.documents().size(), 1);
    QVERIFY(w.network());
    QStringList menus;
    for (QAction* a : w.menuBar()->actions())
        menus << a->text();
    QVERIFY2(menus.contains(u("计算模型(&B)")) && menus.contains(u("求解(&B)")), qPrintable(menus.join(' ')));
    QVERIFY(s.trigger("结果:沿程水流(时段)"));
    QVERIFY(log().endsWith(u("没有计算结果,")));
    // The program builds no result tables: the entry says so.
    QVERIFY(s.trigger("结果:表格"));
    QVERIFY2(log().endsWith(u("结果表格尚未提供,请用\"结果:沿程水流\"或\"结果:时程线\"查看结果,")), qPrintable(log().right(80)));
    // The drawing menus draw on the network.
    QVERIFY(s.trigger("多段线"));
    QVERIFY(w.network()->drawItem);
    QCOMPARE(w.network()->drawItem->GetType(), 4);
    QVERIFY(s.trigger("求解"));
    auto* dialog = w.findChild<GvWNJobDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), u("求解参数设定"));
}

// The sample as ./run.sh walks it: solved through the dialog, results
// drawn under the network, saved; the saved file opened in a second
// window saves the same bytes.
void TstWaterNetApp::sampleSolvedDrawnSavedReopened()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("river_network.wnet");
    QVERIFY(QFile::copy(QStringLiteral(GV_SAMPLE_NETWORK), file));
    Started s(file);
    WaterNetApp& w = *s.window;
    GvWNCad* doc = w.network();
    QVERIFY(doc);
    QCOMPARE(doc->GvItems(93).size(), 3);
    QCOMPARE(doc->getSectionNames().size(), 5);

    QString lines;
    QTextStream out(&lines);
    const WaterNetWalk::Outcome o = WaterNetWalk::run(w, dir.filePath("walk"), out, 120);
    QVERIFY2(o.ok(), qPrintable(lines));
    QCOMPARE(o.solveResult, int(GvWNSolver::Done));
    QCOMPARE(o.times, 25);   // the steady start and 24 hourly sub-steps
    QVERIFY(log().contains(u("求解完成:25个时刻的结果")));
    QVERIFY(log().contains(u("水量平衡(0-24小时):入流")));
    QVERIFY(lines.startsWith(u("求解: 结果代码 0, 25个时刻,")));

    // Mass at the junction, steady: 60 from upstream and 25 from the
    // tributary leave down the river; the lower reach carries 85 to its end.
    QVERIFY(std::fabs(endDischarge(*doc, u("干流上段"), false, 0) - 60) < 0.06);
    QVERIFY(std::fabs(endDischarge(*doc, u("支流"), false, 0) - 25) < 0.025);
    QVERIFY(std::fabs(endDischarge(*doc, u("干流下段"), false, 0) - 85) < 0.085);
    // The flood of 150 enters with its peak and leaves lowered by the
    // storage of the reaches, the tributary's 25 added.
    double peakIn = 0, peakOut = 0;
    for (int i = 0; i < doc->states().count(); ++i) {
        peakIn = std::max(peakIn, endDischarge(*doc, u("干流上段"), true, i));
        peakOut = std::max(peakOut, endDischarge(*doc, u("干流下段"), false, i));
    }
    QVERIFY2(peakIn > 149 && peakOut < peakIn + 25 && peakOut > 85, qPrintable(QString("%1 %2").arg(peakIn).arg(peakOut)));

    // Levels, discharges, velocities and depths along the three reaches,
    // level and discharge histories at the two measuring points, all under
    // the drawing.
    QCOMPARE(o.graphs, 16);
    QRectF graphs, network;
    for (GvCadItem* g : doc->GvItems({94, 96}))
        graphs |= g->sceneBoundingRect();
    for (GvCadItem* c : doc->GvItems(93))
        network |= c->sceneBoundingRect();
    QVERIFY(graphs.top() > network.bottom());

    // Saved and reopened byte for byte, the results with it.
    QVERIFY(o.sameBytes);
    {
        Started second(o.saved);
        GvWNCad* read = second.window->network();
        QCOMPARE(read->states().count(), 25);
        QCOMPARE(read->GvItems({94, 96}).size(), 16);
    }

    // The window's picture, with the test pictures.
    const QImage shot(o.picture);
    QVERIFY(!gvtest::drawnExtent(shot, shot.pixelColor(0, 0)).isEmpty());
    QVERIFY(shot.save(gvtest::picturePath(QStringLiteral("waternet_program.png"))));
}

void TstWaterNetApp::channelPageCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("sections");   // rows of the line's section table after
    QTest::addColumn<int>("structures");
    QTest::addColumn<QString>("says");
    QTest::newRow("section on the line") << u("设置河道断面,S1,250,0") << 3 << 0 << u("河道A:断面S1位于250.00m");
    QTest::newRow("structure on the line") << u("设置过流建筑物,闸1,400,0") << 2 << 1
                                           << u("河道A:过流建筑物闸1位于400.00m");
    QTest::newRow("point beside the line") << u("设置河道断面,S1,250,40") << 2 << 0
                                           << u("点(250,-40)不在河道上,断面S1未设置,");
    QTest::newRow("no point") << u("设置河道断面,S1") << 2 << 0 << QString();
    QTest::newRow("section named with a comma") << u("设置河道断面,S,1,250,0") << 3 << 0
                                                << u("河道A:断面S,1位于250.00m");
    QTest::newRow("structure named with commas") << u("设置过流建筑物,闸,北,1,400,0") << 2 << 1
                                                 << u("河道A:过流建筑物闸,北,1位于400.00m");
}

// The channel page's commands put a row on the channel at the picked
// point, one undo step each; a point beside every channel puts nothing.
void TstWaterNetApp::channelPageCommands()
{
    QFETCH(QString, command);
    QFETCH(int, sections);
    QFETCH(int, structures);
    QFETCH(QString, says);
    Started s;
    GvWNCad* doc = s.window->network();
    GvCadItem93_StreamLine* line =
        wndraw::addChannel(*doc, "A", {QPointF(0, 0), QPointF(1000, 0)}, {0, 1000}, {"S0", "S2"});
    const QString logBefore = log();
    s.window->slot_commandfromDockPage(command);
    QCOMPARE(line->sections->rowCount(), sections);
    QCOMPARE(line->gates->rowCount(), structures);
    if (says.isEmpty())
        QCOMPARE(log(), logBefore);
    else
        QVERIFY2(log().endsWith(says), qPrintable(log().right(80)));
    if (sections + structures > 2) {
        doc->undo();
        QCOMPARE(line->sections->rowCount(), 2);
        QCOMPARE(line->gates->rowCount(), 0);
    }
}

void TstWaterNetApp::boundaryCommands_data()
{
    QTest::addColumn<QString>("curve");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("discharge hydrograph") << u("来流") << 2 << true;
    QTest::newRow("named with a comma") << u("来流,北支") << 2 << true;
    QTest::newRow("rating curve") << u("水位流量") << 5 << false;
}

// "设置边界条件,<name>" starts a boundary point naming the curve, commas
// and all; a rating curve, which no run takes, is refused there and then.
void TstWaterNetApp::boundaryCommands()
{
    QFETCH(QString, curve);
    QFETCH(int, type);
    QFETCH(bool, drawn);
    Started s;
    GvWNCad* doc = s.window->network();
    gv::GvGraphdata g;
    g.name = curve;
    g.type = type;
    g.points = {QPointF(0, 1), QPointF(1, 2)};
    doc->db().curves.AddCurve(g);
    s.window->slot_commandfromDockPage(u("设置边界条件,") + curve);
    QCOMPARE(doc->drawItem != nullptr, drawn);
    if (drawn) {
        QCOMPARE(doc->drawItem->GetType(), 92);
        QCOMPARE(doc->drawItem->GetProperty()->GetValue(u("水力边界条件")).toString(), curve);
    } else {
        QVERIFY2(log().endsWith(u("水位流量关系曲线\"水位流量\"不能作为节点边界条件,未设置,")), qPrintable(log().right(80)));
    }
}

void TstWaterNetApp::channelPageShown_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("sections") << u("设置河道断面") << u("设置河道断面") << QStringList{"S0", "S2"};
    QTest::newRow("structures") << u("设置过流建筑物") << u("设置过流建筑物") << QStringList{u("闸1")};
    QTest::newRow("boundary conditions") << u("通用边界条件") << u("设置边界条件") << QStringList{u("来流")};
}

// The model menu's channel entries show the one channel page with the
// job's title and the network's names to choose from.
void TstWaterNetApp::channelPageShown()
{
    QFETCH(QString, label);
    QFETCH(QString, title);
    QFETCH(QStringList, names);
    Started s;
    GvWNDb& db = s.window->network()->db();
    db.sections.addSection(wnfix::rectangle("S0", 0, 10));
    db.sections.addSection(wnfix::rectangle("S2", -1, 10));
    db.gates.AddNewGate();
    db.gates.childItem(0, 1)->setValue(u("闸1"));
    gv::GvGraphdata inflow;
    inflow.name = u("来流");
    inflow.type = 2;
    inflow.points = {QPointF(0, 1), QPointF(1, 2)};
    db.curves.AddCurve(inflow);
    QVERIFY(s.trigger(label.toUtf8().constData()));
    GvDockWidget* page = s.window->getDockPage(QStringLiteral("dock_StreamlineDefine"));
    QVERIFY(page && page->isVisible());
    QCOMPARE(page->windowTitle(), title);
    auto* list = page->findChild<QListWidget*>(QStringLiteral("listWidget"));
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    QCOMPARE(shown, names);
}

// "创建过流建筑物" edits the network's own structure table; the channels'
// choice of structures follows.
void TstWaterNetApp::structureDialogEditsTheNetwork()
{
    Started s;
    GvWNCad* doc = s.window->network();
    GvCadItem93_StreamLine* line = wndraw::addChannel(*doc, "A", {QPointF(0, 0), QPointF(100, 0)}, {0, 100}, {"S0", "S2"});
    gvtest::DialogAnswers answers([&](QDialog* d) {
        auto* gates = qobject_cast<DialogGatesTreeView*>(d);
        if (!gates || gates->getModel() != &doc->db().gates)
            return int(QDialog::Rejected);
        gates->findChild<QPushButton*>(QStringLiteral("PushButtonAddGate"))->click();
        return int(QDialog::Accepted);
    });
    QVERIFY(s.trigger("创建过流建筑物"));
    QCOMPARE(answers.count(), 1);
    QCOMPARE(doc->db().gates.rowCount(), 1);
    QCOMPARE(line->gates->xdata2[0].toStringList(), doc->getGateNames());
    QCOMPARE(doc->getGateNames().size(), 1);
}

// The section editor, the sections table and the curve editor open over
// the network's own lists; what they hand back reaches the network and the
// channels' choices.
void TstWaterNetApp::editorsEditTheNetwork()
{
    Started s;
    GvWNCad* doc = s.window->network();
    GvWNDb& db = doc->db();
    db.sections.addSection(wnfix::rectangle("S2", 0, 10));
    gv::GvGraphdata inflow;
    inflow.name = u("旁侧");
    inflow.type = 3;
    inflow.points = {QPointF(0, 0.01), QPointF(24, 0.02)};
    GvWNCurves drawn;
    drawn.AddCurve(inflow);
    const QList<GvCadItem*> graphs = GvWNCurveItems::toAbItems(drawn);
    db.curveItems = GvCAD2d::itemstoByteArray(graphs);
    qDeleteAll(graphs);
    GvCadItem93_StreamLine* line = wndraw::addChannel(*doc, "A", {QPointF(0, 0), QPointF(100, 0)}, {0, 100}, {"S2", "S2"});
    auto topLevel = [](auto* sample) {
        using W = std::remove_pointer_t<decltype(sample)>;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<W*>(w); found && found->isVisible())
                return found;
        return static_cast<W*>(nullptr);
    };

    // A new section: copied into the list under a free name (S2 by the
    // count is taken: S3); the channel may choose it.
    QVERIFY(s.trigger("创建断面"));
    auto* sectionEditor = topLevel(static_cast<GvMainwindowSectionDraw*>(nullptr));
    QVERIFY(sectionEditor);
    QVERIFY(sectionEditor->isModal());
    {
        GvWNSection drawnSection = wnfix::rectangle(QString(), -1, 8);
        emit sectionEditor->sig_newSection(&drawnSection);
    }
    sectionEditor->close();
    QCOMPARE(doc->getSectionNames(), QStringList({"S2", "S3"}));
    QCOMPARE(line->sections->colTempData.value(2).toStringList(), QStringList({"S2", "S3"}));

    // The sections table works on the network's list.
    QVERIFY(s.trigger("断面列表"));
    auto* table = topLevel(static_cast<GvWNSectionsTable*>(nullptr));
    QVERIFY(table && table->isModal());
    QCOMPARE(table->model()->sourceSections, &db.sections);
    table->close();

    // The curve editor shows the curve drawing; written back, the curves are
    // read from it and the channel may take the lateral inflow.
    QVERIFY(db.curves.graphs.isEmpty());
    QVERIFY(s.trigger("创建边界条件曲线"));
    auto* curveEditor = topLevel(static_cast<GvMainwindowCurveDraw*>(nullptr));
    QVERIFY(curveEditor && curveEditor->isModal());
    QVERIFY(gvwindowtest::trigger(curveEditor, u("保存并返回")));
    QCOMPARE(db.curves.getNames(3), QStringList{u("旁侧")});
    QCOMPARE(line->lineq->colTempData.value(3).toStringList(), QStringList{u("旁侧")});
}

GV_TEST_CLASS(TstWaterNetApp)

#include "tst_waternetapp.moc"
