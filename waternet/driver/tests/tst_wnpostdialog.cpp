// The result-drawing dialog: its lists for each kind of drawing, the
// request its draw button builds or the box that says what is missing, and
// the graphs drawn from its request on a network the solver computed,
// against the stored results and Manning's normal depth.
#include "gvcaditem94_graph.h"
#include "gvcaditem96_graphM.h"
#include "gvdialoganswers.h"
#include "gvglobal.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"
#include "gvwnpostdialog.h"
#include "gvwnresultitems.h"
#include "gvwnsolver.h"
#include "wnfixtures.h"
#include "wnowneditems.h"

#include <QCheckBox>
#include <QGraphicsScene>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

using wnfix::Items;
using wnfix::owned;

constexpr double n = 0.025, width = 10, S0 = 1e-3;

// One channel 10 m wide, bed falling 1 m per km, as two reaches of 1 km,
// "上游" and "下游", meeting at the measuring point "M". The inflow rises
// from 10 to 30 m3/s between 1 and 3 h; the level at the lower end follows
// the normal depth of the inflow. Stored: the steady start and every hour
// to 12 h.
struct Network {
    GvWNDb db;
    GvWNStates states;
    int rc = -1;

    static double hn(double Q) { return wnfix::normalDepth(Q, width, n, S0); }

    Network()
    {
        db.sections.addSection(wnfix::rectangle("S0", 0, width, n));
        db.sections.addSection(wnfix::rectangle("S1", -1, width, n));
        db.sections.addSection(wnfix::rectangle("S2", -2, width, n));
        db.reaches.append(wnfix::reach("上游", QPointF(0, 0), QPointF(1000, 0), 0, 1));
        db.reaches.append(wnfix::reach("下游", QPointF(1000, 0), QPointF(2000, 0), 1, 2));
        wnfix::divide(db, 100);
        db.bcQ.AddQt(upper().nodeIds.first(), QList<QPointF>{{0, 10}, {1, 10}, {3, 30}, {1000, 30}});
        db.bcH.AddHt(lower().nodeIds.last(),
                     QList<QPointF>{{0, -2 + hn(10)}, {1, -2 + hn(10)}, {3, -2 + hn(30)}, {1000, -2 + hn(30)}});
        db.pointNames = {"M"};
        db.pointNodes = {junction()};
        db.jobs.AddRow();
        states.setDb(&db);
        GvWNSolver solver(&states);
        rc = solver.solv0();
    }
    const GvStreamLine& upper() const { return db.reaches.at(0); }
    const GvStreamLine& lower() const { return db.reaches.at(1); }
    int junction() const { return upper().nodeIds.last(); }
};

QListWidget* list(QDialog& d, const char* name)
{
    return d.findChild<QListWidget*>(QString::fromLatin1(name));
}

void check(QListWidget* w, int row, bool on)
{
    w->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QList<int> checkStates(QListWidget* w)
{
    QList<int> states;
    for (int r = 0; r < w->count(); ++r)
        states << int(w->item(r)->checkState());
    return states;
}

QStringList texts(QListWidget* w)
{
    QStringList t;
    for (int r = 0; r < w->count(); ++r)
        t << w->item(r)->text();
    return t;
}

void draw(QDialog& d)
{
    d.findChild<QPushButton*>(QStringLiteral("pushButton_currentCAD"))->click();
}

// A store of `count` times 0, 1.5, 3, ... over a data base of `reaches`.
void timesOnly(GvWNDb& db, GvWNStates& states, const QStringList& reaches, int count)
{
    for (const QString& r : reaches)
        db.reaches.append(wnfix::reach(r, QPointF(0, 0), QPointF(10, 0), 0, 0));
    states.setDb(&db);
    for (int s = 0; s < count; ++s)
        states.saveState(1.5 * s, nullptr, nullptr, nullptr);
}

} // namespace

class TstWNPostDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void listsOfEachMode_data();
    void listsOfEachMode();
    void requests_data();
    void requests();
    void nothingToName();
    void drawsAlongReach();
    void drawsHistoryAtNode();
    void picture();

private:
    std::unique_ptr<Network> net;
};

void TstWNPostDialog::initTestCase()
{
    net = std::make_unique<Network>();
    QCOMPARE(net->rc, int(GvWNSolver::Done));
    QCOMPARE(net->states.count(), 13);
    QCOMPARE(net->states.times.last(), 12.0);
}

void TstWNPostDialog::listsOfEachMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("labels");   // names, time 1, time 2
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("nameChecks");
    QTest::addColumn<bool>("secondTimes");     // the second time list shown
    QTest::addColumn<QList<int>>("currentRows");
    QTest::newRow("period along reaches")
        << int(postCommand::AlongReachesOverPeriod) << "沿程水流参数(时段),"
        << QStringList{"河道名称", "时刻1(h):", "时刻2(h):"} << QStringList{"上游", "下游"} << QList<int>{2, 0}
        << true << QList<int>{-1, -1};
    QTest::newRow("instants along reaches")
        << int(postCommand::AlongReachesAtInstants) << "沿程水流参数(时刻)," << QStringList{"河道名称", "时刻(h):", "时间2"}
        << QStringList{"上游", "下游"} << QList<int>{2, 0} << false << QList<int>{-1, -1};
    QTest::newRow("histories at points")
        << int(postCommand::TimeHistories) << "水流参数时程线," << QStringList{"测点名称:", "时间1", "时间2"}
        << QStringList{"M"} << QList<int>{2} << true << QList<int>{0, 12};
}

void TstWNPostDialog::listsOfEachMode()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, nameChecks);
    QFETCH(bool, secondTimes);
    QFETCH(QList<int>, currentRows);
    GvWNPostDialog d(&net->states);
    QCOMPARE(d.windowTitle(), QString("水流参数,"));
    d.setMode(mode);
    d.loadList();
    d.show();
    QCOMPARE(d.windowTitle(), title);
    QCOMPARE(d.findChild<QLabel*>("label")->text(), labels.at(0));
    QCOMPARE(d.findChild<QLabel*>("label_2")->text(), labels.at(1));
    QCOMPARE(d.findChild<QLabel*>("label_3")->text(), labels.at(2));
    QCOMPARE(texts(list(d, "LW_Names")), names);
    QCOMPARE(checkStates(list(d, "LW_Names")), nameChecks);
    QCOMPARE(texts(list(d, "LW_Hydro")), QStringList({"水位", "流量", "流速", "水深", "Fr数"}));
    QCOMPARE(checkStates(list(d, "LW_Hydro")), QList<int>({2, 2, 2, 2, 0}));
    QStringList hours;
    for (int h = 0; h <= 12; ++h)
        hours << QString::number(h);
    QCOMPARE(texts(list(d, "LW_T1")), hours);
    QCOMPARE(texts(list(d, "LW_T2")), hours);
    QCOMPARE(list(d, "LW_T2")->isVisible(), secondTimes);
    QCOMPARE(d.findChild<QLabel*>("label_3")->isVisible(), secondTimes);
    // At instants every time is a check box, none checked.
    const bool instants = mode == postCommand::AlongReachesAtInstants;
    QCOMPARE(checkStates(list(d, "LW_T1")), QList<int>(13, 0));
    QCOMPARE(list(d, "LW_T1")->item(12)->data(Qt::CheckStateRole).isValid(), instants);
    QCOMPARE(QList<int>({list(d, "LW_T1")->currentRow(), list(d, "LW_T2")->currentRow()}), currentRows);
}

void TstWNPostDialog::requests_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("row1");              // current row of the first time list, -1 none
    QTest::addColumn<int>("row2");
    QTest::addColumn<QList<int>>("checkedTimes");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QList<int>>("steps");      // of the accepted request
    QTest::addColumn<QString>("box");           // the refusal instead
    const int period = postCommand::AlongReachesOverPeriod, instants = postCommand::AlongReachesAtInstants,
              histories = postCommand::TimeHistories;
    const QList<int> none;
    QTest::newRow("period, rows 5 and 2") << period << 5 << 2 << none << false << QList<int>{2, 3, 4, 5} << "";
    QTest::newRow("period, one row") << period << 3 << 3 << none << false << QList<int>{3} << "";
    QTest::newRow("period, merged") << period << 0 << 1 << none << true << QList<int>{0, 1} << "";
    QTest::newRow("period, no start") << period << -1 << 2 << none << false << none << "没有选择起始时间,";
    QTest::newRow("period, no end") << period << 2 << -1 << none << false << none << "没有选择时段末时间,";
    QTest::newRow("instants 4 and 1") << instants << -1 << -1 << QList<int>{4, 1} << false << QList<int>{1, 4} << "";
    QTest::newRow("instants, none") << instants << 3 << -1 << none << false << none << "没有选择时间点,";
    QTest::newRow("histories, rows 0 and 7") << histories << 0 << 7 << none << false << QList<int>{0, 7} << "";
    QTest::newRow("histories, rows 9 and 2") << histories << 9 << 2 << none << false << QList<int>{2, 9} << "";
    QTest::newRow("histories, no second row") << histories << 4 << -1 << none << false << none << "没有选择时段,";
}

void TstWNPostDialog::requests()
{
    QFETCH(int, mode);
    QFETCH(int, row1);
    QFETCH(int, row2);
    QFETCH(QList<int>, checkedTimes);
    QFETCH(bool, merge);
    QFETCH(QList<int>, steps);
    QFETCH(QString, box);
    gvtest::DialogAnswers answers;
    GvWNPostDialog d(&net->states);
    d.setMode(mode);
    d.loadList();
    d.show();
    list(d, "LW_T1")->setCurrentRow(row1);
    list(d, "LW_T2")->setCurrentRow(row2);
    for (int r : checkedTimes)
        check(list(d, "LW_T1"), r, true);
    if (merge)
        d.findChild<QCheckBox*>("checkBox")->setChecked(true);
    draw(d);
    if (!box.isEmpty()) {
        QCOMPARE(answers.texts(), QStringList{box});
        QCOMPARE(answers.titles(), QStringList{GvGlobal::AppName});
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        return;
    }
    QVERIFY(answers.texts().isEmpty());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    const postCommand& cmd = d.request();
    QCOMPARE(cmd.mode, mode);
    QCOMPARE(cmd.steps, steps);
    QCOMPARE(cmd.names, mode == postCommand::TimeHistories ? QStringList{"M"} : QStringList{"上游"});
    QCOMPARE(cmd.quantities, QStringList({"水位", "流量", "流速", "水深"}));
    QCOMPARE(cmd.merge, merge ? 2 : 0);
    QCOMPARE(cmd.reserved, 0);
    // The other drawing button empties the request and leaves it open.
    d.findChild<QPushButton*>(QStringLiteral("pushButton_autoCAD"))->click();
    QVERIFY(d.request().names.isEmpty() && d.request().steps.isEmpty() && d.request().quantities.isEmpty());
}

void TstWNPostDialog::nothingToName()
{
    gvtest::DialogAnswers answers;
    {
        // Results but no reach: the title stays, the list stays empty.
        GvWNDb db;
        GvWNStates states;
        timesOnly(db, states, {}, 3);
        GvWNPostDialog d(&states);
        d.loadList();
        QCOMPARE(d.windowTitle(), QString("水流参数,"));
        QCOMPARE(list(d, "LW_Names")->count(), 0);
        draw(d);
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
    {
        // A reach but no results.
        GvWNDb db;
        GvWNStates states;
        timesOnly(db, states, {"A"}, 0);
        GvWNPostDialog d(&states);
        d.loadList();
        draw(d);
    }
    {
        // No measuring point.
        GvWNDb db;
        GvWNStates states;
        timesOnly(db, states, {"A"}, 2);
        GvWNPostDialog d(&states);
        d.setMode(postCommand::TimeHistories);
        d.loadList();
        QCOMPARE(d.windowTitle(), QString("水流参数时程线,"));
        draw(d);
    }
    QCOMPARE(answers.texts(), QStringList({"没有名称,", "没有数据,", "没有名称,"}));
    // "退出" closes without accepting.
    GvWNPostDialog d(&net->states);
    d.loadList();
    d.show();
    d.findChild<QPushButton*>(QStringLiteral("pushButton_QUit"))->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
}

void TstWNPostDialog::drawsAlongReach()
{
    // The lower reach's levels and discharges over the whole run, as the
    // user chooses them: the lower reach only, levels and discharges only.
    const GvWNStates& st = net->states;
    GvWNPostDialog d(&net->states);
    d.loadList();
    check(list(d, "LW_Names"), 0, false);
    check(list(d, "LW_Names"), 1, true);
    check(list(d, "LW_Hydro"), 2, false);
    check(list(d, "LW_Hydro"), 3, false);
    list(d, "LW_T1")->setCurrentRow(0);
    list(d, "LW_T2")->setCurrentRow(12);
    draw(d);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    const Items items = owned(GvWNResultItems::makePostItems(net->states, d.request()));
    QCOMPARE(items.size(), size_t(2));
    auto* levels = dynamic_cast<GvCadItem96_graphM*>(items.at(0).get());
    auto* discharges = dynamic_cast<GvCadItem96_graphM*>(items.at(1).get());
    QVERIFY(levels && discharges);
    QCOMPARE(levels->getData(0).type, 7);
    QCOMPARE(discharges->getData(0).type, 10);
    QCOMPARE(levels->getData(0).name, QString("下游(0.00-12.00小时)"));

    const GvStreamLine& r = net->lower();
    const qsizetype nodes = r.nodeIds.size();
    for (int s = 0; s < 13; ++s) {
        // Levels: the stored level at each node's chainage.
        const QList<QPointF> h = levels->getValueLine(s);
        QCOMPARE(h.size(), nodes);
        for (qsizetype i = 0; i < nodes; ++i) {
            QCOMPARE(h.at(i).x(), r.nodePos.at(i));
            QCOMPARE(h.at(i).y(), st.statesH.at(s).at(r.nodeIds.at(i)));
        }
        // Discharges: the elements' own at the ends, the mean of the two
        // elements at every inner node (no inflow there).
        const QList<QPointF> q = discharges->getValueLine(s);
        const QList<double>& Q = st.statesQ.at(s);
        QCOMPARE(q.size(), nodes);
        QCOMPARE(q.first().y(), Q.at(r.elementIds.first()));
        QCOMPARE(q.last().y(), Q.at(r.elementIds.last()));
        for (qsizetype i = 1; i + 1 < nodes; ++i)
            QVERIFY(std::fabs(q.at(i).y() - 0.5 * (Q.at(r.elementIds.at(i - 1)) + Q.at(r.elementIds.at(i)))) < 1e-12);
    }
    // The bed closes the level graph: 1 m to 2 m below the datum.
    const QList<QPointF> bed = levels->getValueLine(13);
    QCOMPARE(bed.first(), QPointF(0, -1));
    QCOMPARE(bed.last(), QPointF(1000, -2));
    QVERIFY(levels->getValueLine(14).isEmpty());

    // Uniform flow at both ends of the run: Manning's normal depth at every
    // node, the inflow all along. By hand, Q n / sqrt(S) = 10 h (10 h / (10 + 2 h))^(2/3):
    // 0.930 m for 10 m3/s, 1.911 m for 30.
    const struct { int step; double Q; } ends[] = {{0, 10.0}, {12, 30.0}};
    for (const auto& e : ends) {
        const double hn = Network::hn(e.Q);
        const QList<QPointF> h = levels->getValueLine(e.step);
        for (qsizetype i = 0; i < nodes; ++i)
            QVERIFY2(std::fabs(h.at(i).y() - r.nodeZ0.at(i) - hn) < 0.005,
                     qPrintable(QString("t %1, node %2: depth %3, normal %4")
                                    .arg(e.step).arg(i).arg(h.at(i).y() - r.nodeZ0.at(i)).arg(hn)));
        for (const QPointF& p : discharges->getValueLine(e.step))
            QVERIFY2(std::fabs(p.y() - e.Q) < 1e-3 * e.Q, qPrintable(QString::number(p.y())));
    }
    QVERIFY(std::fabs(Network::hn(10) - 0.930) < 0.001 && std::fabs(Network::hn(30) - 1.911) < 0.001);
}

void TstWNPostDialog::drawsHistoryAtNode()
{
    // The level and discharge at "M", where the reaches meet, over the run.
    const GvWNStates& st = net->states;
    GvWNPostDialog d(&net->states);
    d.setMode(postCommand::TimeHistories);
    d.loadList();
    draw(d);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.request().steps, QList<int>({0, 12}));
    const Items items = owned(GvWNResultItems::makePostItems_tLine(net->states, d.request()));
    QCOMPARE(items.size(), size_t(2));   // speeds and depths have no history
    auto* level = dynamic_cast<GvCadItem94_graph*>(items.at(0).get());
    auto* discharge = dynamic_cast<GvCadItem94_graph*>(items.at(1).get());
    QVERIFY(level && discharge);
    QCOMPARE(level->getData().type, 1);
    QCOMPARE(discharge->getData().type, 2);
    QCOMPARE(level->getData().name, QString("M(0.00-12.00小时)"));

    const int node = net->junction();
    const int before = net->upper().elementIds.last(), after = net->lower().elementIds.first();
    const QList<QPointF> h = level->getValueLine(), q = discharge->getValueLine();
    QCOMPARE(h.size(), 13);
    QCOMPARE(q.size(), 13);
    for (int s = 0; s < 13; ++s) {
        QCOMPARE(h.at(s), QPointF(st.times.at(s), st.statesH.at(s).at(node)));
        QCOMPARE(q.at(s).x(), st.times.at(s));
        QVERIFY(std::fabs(q.at(s).y() - 0.5 * (st.statesQ.at(s).at(before) + st.statesQ.at(s).at(after))) < 1e-12);
    }
    // Bed 1 m below the datum there: normal depth before and after the rise.
    QVERIFY(std::fabs(h.first().y() + 1 - Network::hn(10)) < 0.005);
    QVERIFY(std::fabs(h.last().y() + 1 - Network::hn(30)) < 0.005);
    QVERIFY(std::fabs(q.first().y() - 10) < 0.01);
    QVERIFY(std::fabs(q.last().y() - 30) < 0.03);
    // At 2 h the rise is under way.
    QVERIFY(q.at(2).y() > 12 && q.at(2).y() < 28);
}

void TstWNPostDialog::picture()
{
    GvWNPostDialog d(&net->states);
    d.loadList();
    list(d, "LW_T1")->setCurrentRow(0);
    list(d, "LW_T2")->setCurrentRow(12);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QImage image = d.grab().toImage();
    const QRect names = list(d, "LW_Names")->geometry().adjusted(4, 4, -4, -4);
    QVERIFY(gvtest::drawnExtent(image, image.pixelColor(names.bottomRight()), names).isValid());
    QVERIFY(image.save(gvtest::picturePath(QStringLiteral("waternet_result_dialog.png"))));

    // What it draws: the levels along the lower reach and the discharge at
    // "M", on grey, where the black frame and the white curves both show.
    draw(d);
    postCommand along = d.request();
    along.names = {"下游"};
    along.quantities = {"水位"};
    postCommand history = along;
    history.names = {"M"};
    history.quantities = {"流量"};
    QGraphicsScene scene;
    const Items a = owned(GvWNResultItems::makePostItems(net->states, along));
    const Items b = owned(GvWNResultItems::makePostItems_tLine(net->states, history));
    QCOMPARE(a.size() + b.size(), size_t(2));
    QImage graphs(1600, 600, QImage::Format_ARGB32);
    const QColor grey(165, 165, 165);
    graphs.fill(grey);
    QPainter painter(&graphs);
    painter.setRenderHint(QPainter::Antialiasing);
    int column = 0;
    for (const Items* items : {&a, &b}) {
        GvCadItem* item = items->front().get();
        scene.addItem(item);
        scene.render(&painter, QRectF(column * 800, 0, 800, 600), item->sceneBoundingRect().adjusted(-8, -8, 8, 8));
        scene.removeItem(item);
        ++column;
    }
    painter.end();
    for (const QRect half : {QRect(0, 0, 800, 600), QRect(800, 0, 800, 600)})
        QVERIFY(gvtest::drawnExtent(graphs, grey, half).width() > 400);
    QVERIFY(graphs.save(gvtest::picturePath(QStringLiteral("waternet_result_graphs.png"))));
}

GV_TEST_CLASS(TstWNPostDialog)
#include "tst_wnpostdialog.moc"
