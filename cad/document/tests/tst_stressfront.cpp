// The stress front end of a document: fixities and loads collected from
// the items (anchor forces by hand), the refused anchors, and the run of
// the built-in elastic solver (one state per stage of the mesh, whatever
// step an elastic support names).
#include "tst_zonefixture.h"

#include "gvbcload.h"
#include "gvboundcondition.h"
#include "loadonpoint.h"
#include "loadonsegs.h"
#include "gvtestregistry.h"
#include "options.h"
#include "gvcaditem28_boundfixnormal.h"
#include "crisp90form.h"

#include <QtTest>

#include <limits>

using namespace doctest;
using namespace zonetest;

namespace {

using Texts = QMap<QString, QString>;

// The fixture's mesh and its two materials, the base fixed in both
// directions.
void fixedMesh(GvCAD2dApp& doc)
{
    // Both materials go in before matChanged(), so it runs once on the finished list, and the mesh
    // is filled after that.
    doc.getMaterials()->AddMat(0, QStringLiteral("粘土"));
    doc.getMaterials()->AddMat(0, QStringLiteral("砂"));
    doc.getMaterials()->matChanged();
    fillMesh(*doc.getMesh());
    addStandIn(doc, 27, {QPointF(-1, 0), QPointF(4, 0)},
               {{QStringLiteral("x方向约束"), QStringLiteral("1")}, {QStringLiteral("y方向约束"), QStringLiteral("1")}});
}

// The message window's lines while it lives, into `lines`.
struct LineCatcher {
    // Static because the sink's lambda captures nothing and can reach the list no other way.
    // Catchers alive at the same time would share this pointer, so keep one at a time.
    static inline QStringList* into = nullptr;
    // The sink that was in place before, as handed back by setSink(); the destructor needs it.
    GvMsg::Sink old;
    explicit LineCatcher(QStringList& lines) : old(GvMsg::setSink({[](const QString& t) { *into << t; }, nullptr}))
    {
        into = &lines;
    }
    // Puts the earlier sink back, so that messages sent after the scope don't reach a list that
    // may be gone.
    ~LineCatcher() { GvMsg::setSink(old); }
};

// Tension, relaxation and spacing stay texts, so that a row can pass something like "abc". The
// step is fixed at 2, which anchorByHand() expects back as the loadId of both end forces.
Texts anchor(const QString& t, const QString& r, const QString& s)
{
    return {{QStringLiteral("锚杆张力(KN)"), t}, {QStringLiteral("松弛系数"), r}, {QStringLiteral("轴向间距(m)"), s},
            {QStringLiteral("加载步"), QStringLiteral("2")}};
}

} // namespace

// Each test builds its own GvCAD2dApp, so no items or results carry over from one row to the next.
// Collection is tested through mechanics_getBc(), which returns 0 or -1 and reports the reason in
// a text; the runs are tested through mechanics_solvByVesk() and mechanics_solvByCrisp90().
class TstStressFront : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void anchorByHand_data();
    void anchorByHand();
    void anchorRefused_data();
    void anchorRefused();
    void loadIdBeyondBoundRefused_data();
    void loadIdBeyondBoundRefused();
    void loadsAndSupports();
    void liquidLevel_data();
    void liquidLevel();
    void itemLoads();
    void solveRefusedAnchor();
    void solve_data();
    void solve();
    void outsideProgramsWindow();
    void refusedLoadItemStopsTheRuns_data();
    void refusedLoadItemStopsTheRuns();

private:
    // A member, so it is built with the test object before initTestCase() runs and lives until the
    // last test is done.
    ProgramScope program;
};

void TstStressFront::initTestCase()
{
    // Qt Test calls this function once before all the other tests, so the options exist by the
    // time the first document is built.
    options::create();
}

void TstStressFront::anchorByHand_data()
{
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<QString>("relax");
    QTest::addColumn<QPointF>("force");   // at A; its negative at B
    // T r / s = 40 along the unit vector (0.6, 0.8).
    QTest::newRow("A(0,0) B(3,4) T100 r0.8 s2") << QPointF(0, 0) << QPointF(3, 4) << QStringLiteral("0.8") << QPointF(24, 32);
    // The length is 5 and the direction (0, -1), so 100 * 0.8 / 2 = 40 pulls A straight down
    // towards B.
    QTest::newRow("vertical") << QPointF(1, 1) << QPointF(1, -4) << QStringLiteral("0.8") << QPointF(0, -40);
    // Relaxation 0 is valid input, unlike spacing 0: the collection succeeds and still yields two
    // forces, both zero.
    QTest::newRow("relaxation 0") << QPointF(0, 0) << QPointF(3, 4) << QStringLiteral("0") << QPointF(0, 0);
}

void TstStressFront::anchorByHand()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(QString, relax);
    QFETCH(QPointF, force);
    GvCAD2dApp doc;
    // Tension 100 and spacing 2 hold for all rows, so the expected size of the force is 50 times
    // the relaxation.
    addStandIn(doc, 24, {a, b}, anchor(QStringLiteral("100"), relax, QStringLiteral("2")));
    GvBoundCondition bc;
    QCOMPARE(doc.mechanics_getBc(&bc), 0);
    // One force per end, A's first. They pull the two ends towards each other, so their sum is
    // zero.
    QCOMPARE(bc.loadF.size(), 2);
    const loadf& fa = bc.loadF.at(0);
    const loadf& fb = bc.loadF.at(1);
    QCOMPARE(QPointF(fa.x, fa.y), a);
    QCOMPARE(QPointF(fb.x, fb.y), b);
    // An absolute tolerance, because QCOMPARE on doubles is relative: a rounding remnant of 1e-15
    // where 0 is expected would fail there.
    QVERIFY(std::fabs(fa.fx - force.x()) < 1e-12 && std::fabs(fa.fy - force.y()) < 1e-12);
    QCOMPARE(fb.fx, -fa.fx);
    QCOMPARE(fb.fy, -fa.fy);
    QCOMPARE(fa.loadId, 2);
    QCOMPARE(fb.loadId, 2);
    // anchor() sets no partial factor, and the collected force then has factor 1.
    QCOMPARE(fa.factor, 1.0);
}

// Zero, negative and unreadable spacing share one message, since T r / s is usable only with a
// spacing above zero.
void TstStressFront::anchorRefused_data()
{
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<QString>("why");
    QTest::newRow("spacing 0") << QPointF(3, 4) << QStringLiteral("0") << QStringLiteral("锚杆间距为0!");
    QTest::newRow("spacing negative") << QPointF(3, 4) << QStringLiteral("-1") << QStringLiteral("锚杆间距为0!");
    QTest::newRow("spacing not a number") << QPointF(3, 4) << QStringLiteral("abc") << QStringLiteral("锚杆间距为0!");
    // B lies on A, so there is no direction to pull in. The spacing of 2 is valid, which leaves
    // the length as the reason for the refusal.
    QTest::newRow("no length") << QPointF(0, 0) << QStringLiteral("2") << QStringLiteral("锚杆长度为0!");
}

void TstStressFront::anchorRefused()
{
    QFETCH(QPointF, b);
    QFETCH(QString, spacing);
    QFETCH(QString, why);
    DialogAnswers answers;
    GvCAD2dApp doc;
    addStandIn(doc, 24, {QPointF(0, 0), b}, anchor(QStringLiteral("100"), QStringLiteral("1"), spacing));
    // Drawn first, so later in the scene's order: collected before the anchor.
    addStandIn(doc, 29, {QPointF(5, 5), QPointF(6, 6)}, {{QStringLiteral("Fy(KN)"), QStringLiteral("-7")}});
    GvBoundCondition bc;
    QString told;
    QCOMPARE(doc.mechanics_getBc(&bc, &told), -1);
    QCOMPARE(told, why);
    QCOMPARE(answers.count(), 0);   // no box: the slope worker calls this too
    // The force before it stays; no anchor force went in.
    QCOMPARE(bc.loadF.size(), 1);
    // The -7 shows that the force left in the list is the plain one and not half of an anchor
    // pair.
    QCOMPARE(bc.loadF.first().fy, -7.0);
    QCOMPARE(doc.mechanics_getBc(&bc), -1);   // no text wanted
}

// A typed stage beyond the bound would have every stage up to it solved:
// the collection is refused, naming the item; the bound itself is taken.
void TstStressFront::loadIdBeyondBoundRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("refused");
    QTest::newRow("distributed load at the bound") << 21 << QStringLiteral("9999") << false;
    QTest::newRow("distributed load beyond") << 21 << QStringLiteral("10000") << true;
    // The largest 32-bit int still reads as a number, so the refusal has to come from the bound
    // and not from a failed conversion.
    QTest::newRow("force 2,147,483,647") << 29 << QStringLiteral("2147483647") << true;
    QTest::newRow("fixed point beyond") << 38 << QStringLiteral("10000") << true;
    QTest::newRow("elastic support beyond") << 28 << QStringLiteral("10000") << true;
}

void TstStressFront::loadIdBeyondBoundRefused()
{
    QFETCH(int, type);
    QFETCH(QString, step);
    QFETCH(bool, refused);
    DialogAnswers answers;
    GvCAD2dApp doc;
    const Outline line{QPointF(2, 3), QPointF(6, 3)};
    // The elastic support is built as the real item class, the way loadsAndSupports() does it. It
    // gets its entries from makeProperty(), so that call comes before the step is set, here as an
    // int where the other types get text.
    if (type == 28) {
        auto* support = new GvCadItem28_BoundFixNormal;
        support->SetNodes(&line, -1);
        support->makeProperty();
        support->GetProperty()->setPropertyValue_noSignal(QStringLiteral("加载步"), step.toInt());
        doc.addItem(support, true);
    } else {
        addStandIn(doc, type, line, {{QStringLiteral("加载步"), step}});
    }
    GvBoundCondition bc;
    QString told;
    QCOMPARE(doc.mechanics_getBc(&bc, &told), refused ? -1 : 0);
    QCOMPARE(answers.count(), 0);
    if (!refused) {
        // The load is the document's only item, so the highest stage must be its own step, passed
        // on unchanged.
        QCOMPARE(bc.getMaxLoadId(), 9999);
        return;
    }
    // Only the end of the text is compared, because the item's name in front differs by type. For
    // step 10000 it must end with that step and the bound 9999.
    QVERIFY2(told.endsWith(QStringLiteral("的加载步%1超过上限9999").arg(step)), qPrintable(told));
    // The first point of the line is part of the name, so the user can find the item in the
    // drawing.
    QVERIFY2(told.contains(QStringLiteral("(2,3)")), qPrintable(told));
}

// One document holds one item of each kind, and each must land in its own list: types 21 and 25 in
// loadQ, 29 in loadF, 27 in fixedLines, 38 in fixNodes, 481 in undrainLines and 28 in
// elasticBases. A size check on each list catches an item that is dropped or collected twice.
void TstStressFront::loadsAndSupports()
{
    GvCAD2dApp doc;
    StandInItem* q = addStandIn(doc, 21, {QPointF(0, 0), QPointF(4, 0)},
                                {{QStringLiteral("分项系数"), QStringLiteral("1.2")}, {QStringLiteral("加载步"), QStringLiteral("1")}});
    q->GetProperty()->addProperty(QStringLiteral("q1"), 10.0, PropertyData::RealProperty, true, true,
                                  QStringLiteral("分布荷载(KPa)"), true);
    q->GetProperty()->addProperty(QStringLiteral("q2"), 30.0, PropertyData::RealProperty, true, true,
                                  QStringLiteral("分布荷载(KPa)"), true);
    // Given neither a factor nor a second value: the collected load must have factor 1 and the
    // single value 5.
    StandInItem* y = addStandIn(doc, 25, {QPointF(0, 1), QPointF(4, 2)});
    y->GetProperty()->addProperty(QStringLiteral("q1"), 5.0, PropertyData::RealProperty, true, true,
                                  QStringLiteral("分布荷载(KPa)"), true);
    // The unreadable Fy counts as 0 and the force is still collected with Fx 3. Of the two points
    // the first, (1, 2), is where it acts.
    addStandIn(doc, 29, {QPointF(1, 2), QPointF(2, 2)},
               {{QStringLiteral("Fx(KN)"), QStringLiteral("3")}, {QStringLiteral("Fy(KN)"), QStringLiteral("x")}});
    addStandIn(doc, 27, {QPointF(0, -5), QPointF(10, -5)},
               {{QStringLiteral("x方向约束"), QStringLiteral("1")}, {QStringLiteral("y方向约束"), QStringLiteral("1")},
                {QStringLiteral("y位移约束值"), QStringLiteral("0.01")}});
    // A point fixity also takes the first of its points, (7, 7), and ignores (8, 8).
    addStandIn(doc, 38, {QPointF(7, 7), QPointF(8, 8)},
               {{QStringLiteral("xy平面内转动约束"), QStringLiteral("1")}, {QStringLiteral("xy平面内转动约束值"), QStringLiteral("0.5")}});
    addStandIn(doc, 481, {QPointF(0, 0), QPointF(0, 9)});
    // A real elastic support: its data travel as an elastic-base line.
    auto* support = new GvCadItem28_BoundFixNormal;
    const Outline supportLine{QPointF(0, 0), QPointF(9, 0)};
    support->SetNodes(&supportLine, -1);
    support->makeProperty();
    support->GetProperty()->setPropertyValue_noSignal(QStringLiteral("法向抗力系数k(KPa/m)"), 1000.0);
    // The value 200 isn't compared below; what the test checks of it is that the collected base
    // has tangentFixed set.
    support->GetProperty()->setPropertyValue_noSignal(QStringLiteral("切向抗力系数kt(KPa/m)"), 200.0);
    support->GetProperty()->setPropertyValue_noSignal(QStringLiteral("加载步"), 2);
    doc.addItem(support, true);
    // Hidden items take part.
    for (GvCadItem* item : doc.GvItems())
        item->setVisible(false);

    GvBoundCondition bc;
    QCOMPARE(doc.mechanics_getBc(&bc), 0);
    QCOMPARE(bc.loadQ.size(), 2);
    // The test doesn't rely on the order of the two loads: it picks the normal one by its kind and
    // takes the other as the vertical one.
    const loadq* normal = bc.loadQ.at(0).kind == loadq::Normal ? &bc.loadQ.at(0) : &bc.loadQ.at(1);
    const loadq* vertical = normal == &bc.loadQ.at(0) ? &bc.loadQ.at(1) : &bc.loadQ.at(0);
    QCOMPARE(normal->values, (QVector<double>{10, 30}));
    QCOMPARE(normal->factor, 1.2);
    QCOMPARE(normal->loadId, 1);
    QCOMPARE(normal->points, (QVector<QPointF>{QPointF(0, 0), QPointF(4, 0)}));
    QCOMPARE(vertical->kind, int(loadq::VerticalProjected));
    QCOMPARE(vertical->values, QVector<double>{5});
    QCOMPARE(vertical->factor, 1.0);
    QCOMPARE(bc.loadF.size(), 1);
    QCOMPARE(bc.loadF.first().fx, 3.0);
    QCOMPARE(bc.loadF.first().fy, 0.0);   // not a number
    QCOMPARE(QPointF(bc.loadF.first().x, bc.loadF.first().y), QPointF(1, 2));
    QCOMPARE(bc.fixedLines.size(), 1);
    QCOMPARE(bc.fixedLines.first().fixX, 1);
    QCOMPARE(bc.fixedLines.first().fixY, 1);
    QCOMPARE(bc.fixedLines.first().valueY, 0.01);
    QCOMPARE(bc.fixedLines.first().points.size(), 2);
    QCOMPARE(bc.fixNodes.size(), 1);
    QCOMPARE(bc.fixNodes.first().fixRotation, 1);
    QCOMPARE(bc.fixNodes.first().valueRotation, 0.5);
    QCOMPARE(QPointF(bc.fixNodes.first().x, bc.fixNodes.first().y), QPointF(7, 7));
    QCOMPARE(bc.undrainLines.size(), 1);
    QCOMPARE(bc.elasticBases.size(), 1);
    const bc_ElasticBaseLine& base = bc.elasticBases.first();
    QCOMPARE(base.k, 1000.0);
    QVERIFY(base.tangentFixed);
    QCOMPARE(base.loadId, 2);
    QCOMPARE(base.points.size(), 2);
    QCOMPARE(base.points.last(), QPointF(9, 0));
}

// The pressure at a point is the unit weight times its depth below the level, and 0 above the
// level. A blank level stands for the top of the line, y = 6, which gives 10 * 6 = 60 at the
// bottom and 0 at the top.
void TstStressFront::liquidLevel_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QList<double>>("values");   // at the points of the load
    QTest::addColumn<int>("points");
    // A line from (0, 0) up to (0, 6), unit weight 10.
    QTest::newRow("blank level: the top") << QStringLiteral(" ") << QList<double>{60, 0} << 2;
    // The bottom gets 10 * 4 = 40. The extra point at y = 4 ends the pressure there; without it
    // the load would taper from 40 to 0 over the full height of 6 and be too large.
    QTest::newRow("level 4, split there") << QStringLiteral("4") << QList<double>{40, 0, 0} << 3;
    // The whole line is under the liquid: 10 * 8 = 80 at the bottom and 10 * (8 - 6) = 20 at the
    // top.
    QTest::newRow("level above") << QStringLiteral("8") << QList<double>{80, 20} << 2;
}

void TstStressFront::liquidLevel()
{
    QFETCH(QString, level);
    QFETCH(QList<double>, values);
    QFETCH(int, points);
    GvCAD2dApp doc;
    addStandIn(doc, 26, {QPointF(0, 0), QPointF(0, 6)},
               {{QStringLiteral("水位H(m)"), level}, {QStringLiteral("液体容重(KN/m3)"), QStringLiteral("10")}});
    GvBoundCondition bc;
    QCOMPARE(doc.mechanics_getBc(&bc), 0);
    QCOMPARE(bc.loadQ.size(), 1);
    const loadq& q = bc.loadQ.first();
    QCOMPARE(q.kind, int(loadq::Liquid));
    QCOMPARE(int(q.points.size()), points);
    QCOMPARE(QList<double>(q.values.begin(), q.values.end()), values);
    // Without the cut at 0, the top in the level 4 row would get 10 * (4 - 6) = -20, a pull on the
    // wall.
    for (double v : q.values)
        QVERIFY(v >= 0);
}

void TstStressFront::itemLoads()
{
    GvCAD2dApp doc;
    addStandIn(doc, 1, {QPointF(0, 0), QPointF(1, 1)});
    GvBcLoad loads;
    // Put in beforehand so that the empty list below proves the clearing; an untouched list would
    // fail.
    loads.pointLoads.append(LoadOnPoint());
    doc.getBcLoad_new(&loads);   // emptied first; items without loads add nothing
    QVERIFY(loads.pointLoads.isEmpty());
    QVERIFY(loads.segLoads.isEmpty());
}

void TstStressFront::solveRefusedAnchor()
{
    // Here a box is expected: the run shows the user the refusal that mechanics_getBc() only
    // returns as text. The handler answers it with Ok, so the test doesn't wait for a click.
    DialogAnswers answers([](QDialog*) { return int(QMessageBox::Ok); });
    GvCAD2dApp doc;
    fillModel(doc);
    // Compared with itself after the run, so the check holds whatever number of states fillModel()
    // leaves behind.
    const int before = doc.getStressStates()->count();
    addStandIn(doc, 24, {QPointF(0, 0), QPointF(3, 4)}, anchor(QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("0")));
    QCOMPARE(doc.mechanics_solvByVesk(), -1);
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("锚杆间距为0!")});
    // Nothing solved: the stress results stay as they were.
    QCOMPARE(doc.getStressStates()->count(), before);
}

void TstStressFront::solve_data()
{
    QTest::addColumn<bool>("support");
    QTest::newRow("fixities") << false;
    // Not computed by the elastic run, so its step adds no stage.
    QTest::newRow("elastic support of a step after the mesh's last") << true;
}

void TstStressFront::solve()
{
    QFETCH(bool, support);
    GvCAD2dApp doc;
    fixedMesh(doc);
    if (support) {
        auto* item = new GvCadItem28_BoundFixNormal;
        const Outline line{QPointF(-1, 0), QPointF(4, 0)};
        item->SetNodes(&line, -1);
        item->makeProperty();
        // The step lies five past the mesh's last stage n. Stages count from 0, so the run must
        // leave n + 1 states; if the support's step counted, there would be n + 6. The mesh has to
        // be filled before its last stage is read here.
        item->GetProperty()->setPropertyValue_noSignal(QStringLiteral("加载步"), doc.getMesh()->getMaxloadid() + 5);
        doc.addItem(item, true);
    }
    const int rc = doc.mechanics_solvByVesk();
    QCOMPARE(rc, 0);
    // One result state per stage.
    QCOMPARE(doc.getStressStates()->count(), doc.getMesh()->getMaxloadid() + 1);
}

void TstStressFront::outsideProgramsWindow()
{
    DialogAnswers answers([](QDialog*) { return int(QMessageBox::Ok); });
    GvCAD2dApp doc;
    fillModel(doc);
    // A QPointer turns null when its widget is destroyed, which is how the test can tell later
    // that closing freed the window.
    QPointer<QWidget> form = doc.mechanics_solvByCrisp90();
    QVERIFY(form);
    QVERIFY(qobject_cast<Crisp90Form*>(form.data()));
    QVERIFY(form->isVisible());
    QCOMPARE(form->windowModality(), Qt::ApplicationModal);
    // Closing frees the window with its run.
    form->close();
    // A deferred delete waits for the event loop, which doesn't run between these statements.
    // Sending the posted events of that type carries it out now; without this the pointer would
    // still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!form);

    // A refused anchor opens no window.
    addStandIn(doc, 24, {QPointF(0, 0), QPointF(3, 4)}, anchor(QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("0")));
    QVERIFY(!doc.mechanics_solvByCrisp90());
    // The list covers the whole test, so it also shows that the first, successful opening brought
    // up no box.
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("锚杆间距为0!")});
}

void TstStressFront::refusedLoadItemStopsTheRuns_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Outline>("points");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("why");
    // 90 is the first value outside the allowed range, which excludes it, so this row tests the
    // limit itself.
    QTest::newRow("earth pressure, φ 90") << 64 << Outline{QPointF(3, 1), QPointF(3, 0)} << QStringLiteral("填土内摩擦角(度)")
                                          << QVariant(90.0)
                                          << QStringLiteral("主动土压力(库伦公式): 填土内摩擦角(度)=90不可用,"
                                                            "应在0到90度之间(不含90度),土压力不能计算");
    // A NaN is a double, so it passes as a number, and comparisons with it are false. The message
    // shows that it is refused for not being finite.
    QTest::newRow("liquid, level nan") << 26 << Outline{QPointF(0, 0), QPointF(0, 1)} << QStringLiteral("水位H(m)")
                                       << QVariant(std::numeric_limits<double>::quiet_NaN())
                                       << QStringLiteral("液体压力(KPa): 水位H(m)=nan不是有限数值,液体压力不能计算");
    QTest::newRow("force, factor -1") << 29 << Outline{QPointF(1, 1)} << QStringLiteral("分项系数") << QVariant(-1.0)
                                      << QStringLiteral("集中荷载: 分项系数=-1不可用,须大于0,集中荷载不能计算");
    // The text begins with digits, but the whole of it must be a number: 13 must not be taken from
    // it. Compare the Fy of "x" in loadsAndSupports(), which is read as 0.
    QTest::newRow("anchor, tension 13m") << 24 << Outline{QPointF(0, 0), QPointF(3, 4)} << QStringLiteral("锚杆张力(KN)")
                                         << QVariant(QStringLiteral("13m"))
                                         << QStringLiteral("锚杆: 锚杆张力(KN)=13m不是数值,锚杆不能计算");
}

// A load item that refuses its load used to leave the built-in run ending
// with 0 (results equal to those without it) and the outside programs'
// data written without it. Both runs stop before anything is solved,
// naming the item; the built-in run says first that it applies no item
// loads, also where the refused item is the model's only load item. The
// collection for the slope analysis refuses the load items it takes.
void TstStressFront::refusedLoadItemStopsTheRuns()
{
    QFETCH(int, type);
    QFETCH(Outline, points);
    QFETCH(QString, entry);
    QFETCH(QVariant, value);
    QFETCH(QString, why);
    DialogAnswers answers([](QDialog*) { return int(QMessageBox::Ok); });
    GvCAD2dApp doc;
    fixedMesh(doc);
    // The same model solves without the item, so the -1 further down is due to the item. This run
    // also leaves results behind, which the refused run must not change.
    QCOMPARE(doc.mechanics_solvByVesk(), 0);
    const int before = doc.getStressStates()->count();
    GvCadItem* item = GvCadItems::newItem(type, QString());
    item->SetNodes(&points, -1);
    // Set before make(), so the item is built with the refused value already in it.
    item->GetProperty()->setPropertyValue_noSignal(entry, value);   // as a file holds it
    item->make();
    doc.addItem(item, true);

    QStringList lines;
    {
        // The scope ends right after the run, so `lines` holds the messages of that run alone.
        LineCatcher said(lines);
        QCOMPARE(doc.mechanics_solvByVesk(), -1);
    }
    QCOMPARE(doc.getStressStates()->count(), before);
    QVERIFY2(lines.contains(QStringLiteral("弹性计算只计自重和约束:模型中的荷载和弹性支撑未计入")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    // The reason and the statement that nothing was computed arrive as one message with a line
    // break inside, and it must be the last one sent.
    QCOMPARE(lines.last(), why + QStringLiteral("\n应力变形未计算"));

    QVERIFY(!doc.mechanics_solvByCrisp90());
    // `answers` has been in place since the start of the test, so one box is the total for all the
    // runs above.
    QCOMPARE(answers.texts().size(), 1);
    QVERIFY2(answers.texts().first().startsWith(why), qPrintable(answers.texts().first()));

    GvBoundCondition bc;
    QString told;
    // This collection doesn't take earth pressure, type 64, so that row passes with 0 and an empty
    // text. The other rows are refused with the bare reason, without the line the built-in run
    // adds.
    QCOMPARE(doc.mechanics_getBc(&bc, &told), type == 64 ? 0 : -1);
    QCOMPARE(told, type == 64 ? QString() : why);
}

// The Q_OBJECT class is defined in this source, so its moc output has to be included below, after
// the class.
GV_TEST_CLASS(TstStressFront)
#include "tst_stressfront.moc"
