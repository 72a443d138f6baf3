// The solve dialog over a network drawn in code: a prismatic channel
// solved to Manning's normal depth and drawn as graphs, a run stopped in
// the middle (by its button, by closing, by deleting the dialog) keeping
// the old results, the refusals that start no run, the element count, and
// the job table's rows.
#include "../../solver/tests/wnfixtures.h"
#include "gvcaditem96_graphM.h"
#include "gvdialoganswers.h"
#include "gvglobal.h"
#include "gvmsg.h"
#include "gvstream.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "gvwncad.h"
#include "gvwnjobdialog.h"
#include "gvwnresultitems.h"
#include "gvwnsolver.h"
#include "options.h"
#include "wndrawing.h"

#include <QGraphicsScene>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTreeView>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// A channel 2000 m long, 10 m wide, n = 0.025, bed falling 2 m (slope
// 1e-3), 30 m3/s coming in at the top and the level held at the bottom:
// with the level at normal depth the flow is uniform all along.
const double length = 2000, width = 10, roughness = 0.025, slope = 1e-3, discharge = 30;

double normalDepth()
{
    return wnfix::normalDepth(discharge, width, roughness, slope);
}

void prismaticChannel(GvWNCad& doc, bool withLevel = true, const QString& downstream = QStringLiteral("S1"))
{
    doc.db().sections.addSection(wnfix::rectangle("S0", 0, width, roughness));
    doc.db().sections.addSection(wnfix::rectangle("S1", -slope * length, width, roughness));
    wndraw::addChannel(doc, "A", {QPointF(0, 0), QPointF(length, 0)}, {0, length}, {"S0", downstream});
    wndraw::addPoint(doc, 91, QString::number(discharge), QPointF(0, 0));
    if (withLevel)
        wndraw::addPoint(doc, 90, QString::number(-slope * length + normalDepth(), 'g', 12), QPointF(length, 0));
}

template <typename W>
W* part(GvWNJobDialog& dialog, const char* name)
{
    W* w = dialog.findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no %s in the dialog", name);
    return w;
}

QString shown(GvWNJobDialog& dialog)
{
    return part<QTextBrowser>(dialog, "textBrowser")->toPlainText();
}

// Clicks 求解 with the element count and waits for the run's end; -1 when
// no run started.
int solve(GvWNJobDialog& dialog, const QString& elements)
{
    part<QLineEdit>(dialog, "lineEdit")->setText(elements);
    QSignalSpy ended(&dialog, &GvWNJobDialog::sig_runEnded);
    part<QPushButton>(dialog, "pushButtonSolv")->click();
    if (!dialog.isRunning())
        return ended.isEmpty() ? -1 : ended.first().first().toInt();
    if (!ended.wait(120000))
        return -2;
    return ended.first().first().toInt();
}

QByteArray bytesOf(const GvWNStates& states)
{
    QByteArray out;
    GvByteStream s(&out, QIODevice::WriteOnly);
    states.stream_save(&s);
    return out;
}

// A long unsteady step (one row of many sub-steps) after the steady start.
void longStep(GvWNCad& doc)
{
    GvWNJobModel& jobs = doc.db().jobs;
    jobs.AddRow();
    jobs.childItem(1, GvWNJobModel::SubSteps)->setValue(20000);
}

QStringList boxes;
void keepBox(const QString&, const QString& text)
{
    boxes << text;
}
void keepLine(const QString&) {}

} // namespace

class TstWNJobDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void form();
    void uniformFlowSolvedAndDrawn();
    void stoppedRunKeepsOldResults_data();
    void stoppedRunKeepsOldResults();
    void refusedRunKeepsOldResults_data();
    void refusedRunKeepsOldResults();
    void elementCount_data();
    void elementCount();
    void removeStep_data();
    void removeStep();
    void documentClosedUnderTheDialog();
    void measuringPointBetweenNodes();
    void balanceShownAndKept();
    void noSubStepsRefused();
};

void TstWNJobDialog::initTestCase()
{
    options::create();
}

// The document's job table in the view: title, column widths, the element
// count; no stop button while nothing runs.
void TstWNJobDialog::form()
{
    GvWNCad doc;
    GvWNJobDialog dialog;
    dialog.setCad(&doc);
    QCOMPARE(dialog.windowTitle(), u("求解参数设定"));
    QCOMPARE(dialog.size(), QSize(900, 500));
    auto* view = part<QTreeView>(dialog, "treeView");
    QCOMPARE(view->model(), &doc.db().jobs);
    QCOMPARE(view->model()->columnCount(), 5);
    QCOMPARE(view->columnWidth(0), 60);
    for (int c = 1; c < 5; ++c)
        QCOMPARE(view->columnWidth(c), 130);
    QCOMPARE(part<QLineEdit>(dialog, "lineEdit")->text(), QStringLiteral("200"));
    QVERIFY(!part<QPushButton>(dialog, "pushButtonStop")->isEnabled());
    QCOMPARE(dialog.checkJobModel(), 0);
}

// The run to its end through the dialog: every node at Manning's normal
// depth (bisection of Q = K(h) sqrt(S) in the fixture, not the solver's
// tables), the discharge unchanged, the results stored and drawn as graphs.
void TstWNJobDialog::uniformFlowSolvedAndDrawn()
{
    GvWNCad doc;
    prismaticChannel(doc);
    GvWNJobDialog dialog;
    dialog.setCad(&doc);
    QSignalSpy progress(part<QProgressBar>(dialog, "progressBar"), &QProgressBar::valueChanged);
    QCOMPARE(solve(dialog, "20"), int(GvWNSolver::Done));

    const double hn = normalDepth();
    QVERIFY(hn > 1.5 && hn < 2.0);   // 1.7 m by hand: 30 = 10h (10h/(10+2h))^(2/3) sqrt(1e-3) / 0.025
    const GvWNStates& states = doc.states();
    QCOMPARE(states.count(), 1);
    // 2000 / 20 = 100 m asked for; the division makes len / size + 1
    // equal pieces (truncated): 21 elements.
    QCOMPARE(doc.db().NE, 21);
    QCOMPARE(doc.db().NNode, 22);
    const GvStreamLine& reach = doc.db().reaches.at(0);
    for (qsizetype i = 0; i < reach.nodeIds.size(); ++i) {
        const double depth = states.statesH.last().at(reach.nodeIds.at(i)) - reach.nodeZ0.at(i);
        QVERIFY2(std::fabs(depth - hn) < 0.005, qPrintable(QString("node %1: %2 against %3").arg(i).arg(depth).arg(hn)));
    }
    for (double q : states.statesQ.last())
        QVERIFY2(std::fabs(q - discharge) < 1e-3 * discharge, qPrintable(QString::number(q)));
    auto* bar = part<QProgressBar>(dialog, "progressBar");
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(!progress.isEmpty());
    QVERIFY(part<QPushButton>(dialog, "pushButtonSolv")->isEnabled());
    QVERIFY(part<QLineEdit>(dialog, "lineEdit")->isEnabled());
    QVERIFY(!part<QPushButton>(dialog, "pushButtonStop")->isEnabled());
    const QString text = shown(dialog);
    QVERIFY2(text.contains(u("求解结束,平均迭代次数=")), qPrintable(text));
    QVERIFY2(text.endsWith(u("结果已保存:1个时刻,22个节点,21个单元")), qPrintable(text));

    // Levels (with the bed) and discharges along the reach as graphs.
    postCommand cmd;
    cmd.names = {"A"};
    cmd.steps = {0};
    cmd.quantities = {u("水位"), u("流量")};
    QList<GvCadItem*> graphs = GvWNResultItems::makePostItems(doc.states(), cmd);
    QCOMPARE(graphs.size(), 2);
    QCOMPARE(graphs.at(0)->GetType(), 96);
    QCOMPARE(graphs.at(1)->GetType(), 94);
    const QList<QPointF> levels = static_cast<GvCadItem96_graphM*>(graphs.at(0))->getData(0).points;
    QCOMPARE(levels.size(), 22);
    QVERIFY(std::fabs(levels.first().y() - hn) < 0.005);
    QVERIFY(std::fabs(levels.last().y() - (-2 + hn)) < 0.005);
    GvWNCad::ArrangeItems9496(graphs, 0, 100, 1000, 700, 2);
    for (GvCadItem* g : graphs)
        doc.addItem(g, true);

    QGraphicsScene* scene = doc.scene();
    const QRectF rect = scene->itemsBoundingRect().adjusted(-10, -10, 10, 10);
    QImage image(1600, int(1600 * rect.height() / rect.width()) + 1, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene->render(&painter, QRectF(), rect);
    painter.end();
    QVERIFY(!gvtest::drawnExtent(image, Qt::black).isEmpty());
    QVERIFY(image.save(gvtest::picturePath(QStringLiteral("waternet_uniform_flow.png"))));
}

void TstWNJobDialog::stoppedRunKeepsOldResults_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("stop button") << "stop";
    QTest::newRow("exit button") << "exit";
    QTest::newRow("window closed") << "close";
    QTest::newRow("dialog deleted") << "delete";
}

// A second run, on another division, stopped after its first steps: the
// document keeps the first run's results and the network they belong to.
void TstWNJobDialog::stoppedRunKeepsOldResults()
{
    QFETCH(QString, how);
    GvWNCad doc;
    prismaticChannel(doc);
    auto dialog = std::make_unique<GvWNJobDialog>();
    dialog->setCad(&doc);
    QCOMPARE(solve(*dialog, "20"), int(GvWNSolver::Done));
    const QByteArray old = bytesOf(doc.states());

    longStep(doc);
    part<QLineEdit>(*dialog, "lineEdit")->setText("40");
    QSignalSpy ended(dialog.get(), &GvWNJobDialog::sig_runEnded);
    part<QPushButton>(*dialog, "pushButtonSolv")->click();
    QVERIFY(dialog->isRunning());
    // Everything that would change the run is off; clicking again starts nothing.
    QVERIFY(!part<QPushButton>(*dialog, "pushButtonSolv")->isEnabled());
    QVERIFY(!part<QPushButton>(*dialog, "pushButton_addStep")->isEnabled());
    QVERIFY(!part<QPushButton>(*dialog, "pushButtonRemoveStep")->isEnabled());
    QVERIFY(!part<QTreeView>(*dialog, "treeView")->isEnabled());
    QVERIFY(!part<QLineEdit>(*dialog, "lineEdit")->isEnabled());
    QVERIFY(part<QPushButton>(*dialog, "pushButtonStop")->isEnabled());
    dialog->on_pushButtonSolv_clicked();
    // While it runs the document's network is still the one of its results.
    QCOMPARE(doc.db().NE, 21);
    auto* bar = part<QProgressBar>(*dialog, "progressBar");
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() >= 2, 60000);
    QVERIFY(bar->value() < bar->maximum());

    if (how == "stop") {
        part<QPushButton>(*dialog, "pushButtonStop")->click();
        QVERIFY(ended.wait(60000));
    } else if (how == "exit") {
        part<QPushButton>(*dialog, "pushButtonClose")->click();
    } else if (how == "close") {
        dialog->close();
    } else {
        dialog.reset();
    }
    if (dialog) {
        QVERIFY(!dialog->isRunning());
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.first().first().toInt(), int(GvWNSolver::Cancelled));
        const QString text = shown(*dialog);
        QVERIFY2(text.contains(u("计算已取消,")), qPrintable(text));
        QVERIFY2(text.endsWith(u("计算未完成,原有结果保留(1个时刻),")), qPrintable(text));
        QVERIFY(part<QPushButton>(*dialog, "pushButtonSolv")->isEnabled());
    }
    QCoreApplication::processEvents();
    QCOMPARE(bytesOf(doc.states()), old);
    QCOMPARE(doc.db().NE, 21);
    QCOMPARE(doc.db().NNode, 22);
    QCOMPARE(doc.db().reaches.at(0).nodeIds.size(), 22);
}

void TstWNJobDialog::refusedRunKeepsOldResults_data()
{
    QTest::addColumn<int>("network");   // 0 none, 1 channel, 2 unknown section, 3 no level
    QTest::addColumn<QPointF>("levelAt");
    QTest::addColumn<int>("result");    // -1: no run
    QTest::addColumn<QString>("says");
    const QPointF end(length, 0);
    QTest::newRow("no centre line") << 0 << end << -1 << u("没有一维水流几何数据");
    QTest::newRow("section not in the list") << 2 << end << -1 << u("河道A的断面不在断面表中;");
    QTest::newRow("level point off the nodes") << 1 << QPointF(1234, 0) << -1 << u("不在河网节点上;");
    QTest::newRow("no fixed level: the solver refuses")
        << 3 << end << int(GvWNSolver::BoundaryRefused) << u("计算未完成,原有结果保留(1个时刻),");
}

// A run refused by the checks starts nothing; one the solver refuses ends
// without results. Either way the document keeps what it had.
void TstWNJobDialog::refusedRunKeepsOldResults()
{
    QFETCH(int, network);
    QFETCH(QPointF, levelAt);
    QFETCH(int, result);
    QFETCH(QString, says);
    GvWNCad doc;
    if (network == 0)
        wndraw::addPoint(doc, 91, "30", QPointF(0, 0));
    else
        prismaticChannel(doc, false, network == 2 ? QStringLiteral("SX") : QStringLiteral("S1"));
    if (network == 1 || network == 2)
        wndraw::addPoint(doc, 90, "0", levelAt);
    const std::vector<double> H(3, 1.0), Q(2, 5.0), A(2, 9.0);
    doc.db().NNode = 3;
    doc.db().NE = 2;
    doc.states().saveState(0, H.data(), Q.data(), A.data());
    const QByteArray old = bytesOf(doc.states());

    GvWNJobDialog dialog;
    dialog.setCad(&doc);
    QCOMPARE(solve(dialog, "20"), result);
    const QString text = shown(dialog);
    QVERIFY2(text.contains(says), qPrintable(text));
    if (result < 0)
        QVERIFY2(text.endsWith(u("未求解,原有结果保留,")), qPrintable(text));
    QCOMPARE(bytesOf(doc.states()), old);
    QCOMPARE(doc.db().NNode, 3);
    QCOMPARE(doc.db().NE, 2);
    QVERIFY(doc.db().reaches.isEmpty());
    QVERIFY(!dialog.isRunning());
    QVERIFY(part<QPushButton>(dialog, "pushButtonSolv")->isEnabled());
}

void TstWNJobDialog::elementCount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("elements");
    QTest::newRow("not a number") << "abc" << 10;
    QTest::newRow("below 10") << "5" << 10;
    QTest::newRow("40") << "40" << 40;
    QTest::newRow("200") << "200" << 200;
}

// The count divides the total length; it is kept in the job table and
// shown by the next dialog on the document.
void TstWNJobDialog::elementCount()
{
    QFETCH(QString, typed);
    QFETCH(int, elements);
    GvWNCad doc;
    prismaticChannel(doc);
    {
        GvWNJobDialog dialog;
        dialog.setCad(&doc);
        QCOMPARE(solve(dialog, typed), int(GvWNSolver::Done));
    }
    // Elements of length / count asked for: len / size + 1 pieces.
    QCOMPARE(doc.db().NE, elements + 1);
    QCOMPARE(doc.db().reaches.at(0).nodePos.at(1), length / (elements + 1));
    QCOMPARE(doc.db().jobs.xdata2[0].toInt(), elements);
    GvWNJobDialog again;
    again.setCad(&doc);
    QCOMPARE(part<QLineEdit>(again, "lineEdit")->text(), QString::number(elements));
}

void TstWNJobDialog::removeStep_data()
{
    QTest::addColumn<int>("current");   // -1: none
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("rowsLeft");
    QTest::newRow("no current row") << -1 << u("需要先选择行,") << 4;
    QTest::newRow("the steady start") << 0 << u("恒定流初始条件不能删除,") << 4;
    QTest::newRow("row 2 of four") << 2 << QString() << 3;
}

// Removing asks for a row, keeps the steady start, and numbers the rest
// from 1.
void TstWNJobDialog::removeStep()
{
    QFETCH(int, current);
    QFETCH(QString, box);
    QFETCH(int, rowsLeft);
    GvWNCad doc;
    GvWNJobDialog dialog;
    dialog.setCad(&doc);
    for (int i = 0; i < 3; ++i)
        part<QPushButton>(dialog, "pushButton_addStep")->click();
    GvWNJobModel& jobs = doc.db().jobs;
    QCOMPARE(jobs.rowCount(), 4);
    auto* view = part<QTreeView>(dialog, "treeView");
    if (current >= 0)
        view->setCurrentIndex(jobs.index(current, 2));
    boxes.clear();
    jobs.modified = false;
    const GvMsg::Sink before = GvMsg::setSink({keepLine, keepBox});
    part<QPushButton>(dialog, "pushButtonRemoveStep")->click();
    GvMsg::setSink(before);
    QCOMPARE(boxes, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(jobs.rowCount(), rowsLeft);
    QCOMPARE(jobs.modified, box.isEmpty());
    if (box.isEmpty())
        for (int r = 0; r < rowsLeft; ++r)
            QCOMPARE(GvTreeItem::cast_from(jobs.item(r, 0))->getValue().toInt(), r + 1);
}

// The host closed the network while its dialog stays open: the buttons
// reach nothing (the job table went with the document).
void TstWNJobDialog::documentClosedUnderTheDialog()
{
    auto doc = std::make_unique<GvWNCad>();
    prismaticChannel(*doc);
    GvWNJobDialog dialog;
    dialog.setCad(doc.get());
    auto* view = part<QTreeView>(dialog, "treeView");
    view->setCurrentIndex(doc->db().jobs.index(0, 2));
    doc.reset();
    boxes.clear();
    const GvMsg::Sink before = GvMsg::setSink({keepLine, keepBox});
    part<QPushButton>(dialog, "pushButton_addStep")->click();
    part<QPushButton>(dialog, "pushButtonRemoveStep")->click();
    part<QPushButton>(dialog, "pushButtonSolv")->click();
    GvMsg::setSink(before);
    QVERIFY(boxes.isEmpty());
    QVERIFY(!dialog.isRunning());
    QVERIFY(!view->model());   // the view let go of the table
}

// A measuring point between two nodes goes to the nearer one, the pane
// saying where; the run goes on.
void TstWNJobDialog::measuringPointBetweenNodes()
{
    GvWNCad doc;
    prismaticChannel(doc);
    wndraw::addPoint(doc, 95, u("桥下"), QPointF(1234, 0));
    GvWNJobDialog dialog;
    dialog.setCad(&doc);
    QCOMPARE(solve(dialog, "20"), int(GvWNSolver::Done));
    // 21 elements of 95.24 m: 1234 lies between nodes 12 (1142.9) and 13
    // (1238.1), nearer 13.
    QCOMPARE(doc.db().pointNames, QStringList{u("桥下")});
    QCOMPARE(doc.db().pointNodes, QList<int>{13});
    const QString text = shown(dialog);
    QVERIFY2(text.contains(u("测点桥下(1234,0)不在河网节点上,已移到河道A里程1238.10m处的节点13;")), qPrintable(text));
    QVERIFY2(!text.contains(u("未求解")), qPrintable(text));
}

// The run's volume balance ends its lines and stays with the results.
void TstWNJobDialog::balanceShownAndKept()
{
    GvWNCad doc;
    prismaticChannel(doc);
    doc.db().jobs.AddRow();
    doc.db().jobs.childItem(1, GvWNJobModel::SubSteps)->setValue(3);
    GvWNJobDialog dialog;
    dialog.setCad(&doc);
    QCOMPARE(solve(dialog, "20"), int(GvWNSolver::Done));
    QCOMPARE(doc.states().count(), 4);
    // 30 m3/s for 12 h, every step at its end's flow.
    const QString line = u("水量平衡(0-12小时):入流1296000m3(100.00%)");
    QCOMPARE(doc.states().report.size(), 1);
    QVERIFY2(doc.states().report.first().startsWith(line), qPrintable(doc.states().report.first()));
    QVERIFY2(shown(dialog).contains(doc.states().report.first()), qPrintable(shown(dialog)));
}

// A sub-step count of 0 typed into a step row is refused with a box; the
// row keeps its count and its note.
void TstWNJobDialog::noSubStepsRefused()
{
    gvtest::DialogAnswers answers(gvtest::DialogAnswers::boxesOk());
    GvWNCad doc;
    GvWNJobDialog dialog;
    dialog.setCad(&doc);
    dialog.show();
    part<QPushButton>(dialog, "pushButton_addStep")->click();
    GvWNJobModel& jobs = doc.db().jobs;
    auto* view = part<QTreeView>(dialog, "treeView");
    const auto type = [&](int value) {
        const QModelIndex cell = jobs.index(1, GvWNJobModel::SubSteps);
        view->setCurrentIndex(cell);
        view->edit(cell);
        auto* spin = qobject_cast<QSpinBox*>(view->indexWidget(cell));
        QVERIFY(spin);
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(value));
        QTest::keyClick(spin, Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    };
    type(0);
    QCOMPARE(answers.texts(), QStringList{u("子步数至少为1,")});
    QCOMPARE(jobs.nSubSteps(1), 12);
    QCOMPARE(GvTreeItem::cast_from(jobs.item(1, GvWNJobModel::Note))->getValue().toString(), u("DT=12h, dt=1h"));
    type(4);
    QCOMPARE(answers.texts().size(), 1);
    QCOMPARE(jobs.nSubSteps(1), 4);
    QCOMPARE(GvTreeItem::cast_from(jobs.item(1, GvWNJobModel::Note))->getValue().toString(), u("DT=12h, dt=3h"));
}

GV_TEST_CLASS(TstWNJobDialog)

#include "tst_wnjobdialog.moc"
