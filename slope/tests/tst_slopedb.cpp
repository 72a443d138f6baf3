// Filling the slope model from gathered document data: the checks in their
// order, what each item and job record becomes, and the default job.
#include "geotools.h"
#include "gvmaterial.h"
#include "gvtestregistry.h"
#include "slopefixtures.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace slopeFixture;

namespace {

// A job whose seepage names a phreatic line the drawing lacks: fails at the
// last job check, so any earlier failing check must come first.
QVariantMap laterFault()
{
    // The two-layer fixture draws just W1, so looking up NONE fails. The condition is normal
    // operation and the acceleration is left at 0, so neither the drawdown checks nor the
    // acceleration check can stop this job earlier.
    return job(QStringLiteral("J9"), QStringLiteral("正常运行期"), QStringLiteral("有效应力法"), QString(),
               QStringLiteral("(浸润线)NONE"));
}

// One row of the fault table: a change that spoils a good document, and the message the fill must
// then return.
struct FaultCase
{
    const char* name;
    // Edits the two-layer document in place. It runs before the later faulty job is appended, so a
    // job added here stands ahead of J9 in the list.
    std::function<void(slopeCadData&)> make;
    // Compared as a whole, so the material or job name, the property label and the printed value
    // are part of what is fixed here.
    QString error;
};

// Builds the rows as small edits to the two-layer fixture, each leaving the rest of the document
// usable so that no other fault can answer in its place. The job rows add a J1, whose name then
// opens the expected message.
QList<FaultCase> faultCases()
{
    // The lambdas that use these strings capture them by value, because the returned list outlives
    // this function. Capturing by reference would leave them pointing at destroyed locals.
    const QString drawdown = QStringLiteral("水位降落期");
    const QString total = QStringLiteral("总应力法");
    const QString effective = QStringLiteral("有效应力法");
    return {
        {"coinciding zones", [](slopeCadData& d) { d.sameZoneCheck = 1; }, QStringLiteral("存在重合分区!")},
        {"load error", [](slopeCadData& d) { d.loadStatus = -1; }, QStringLiteral("荷载错误")},
        {"load error with its reason",
         [](slopeCadData& d) {
             // With no reason given, the message is the bare prefix. The next row sets loadError
             // as well and expects a colon and that text after the prefix.
             d.loadStatus = -1;
             d.loadError = QStringLiteral("锚杆间距为0!");
         },
         QStringLiteral("荷载错误:锚杆间距为0!")},
        // Material values the methods cannot use, named with their material.
        {"cohesion not a number",
         [](slopeCadData& d) { d.materials[1].mat.upWater.cEffective = std::nan(""); },
         QStringLiteral("材料(砂)参数错误:有效应力 c(KPa)=nan")},
        {"negative cohesion", [](slopeCadData& d) { d.materials[0].mat.inWater.cTotal = -5; },
         QStringLiteral("材料(粘土)参数错误:_总应力 c(KPa)=-5")},
        {"unit weight not a number", [](slopeCadData& d) { d.materials[0].mat.gama = std::nan(""); },
         QStringLiteral("材料(粘土)参数错误:容重(KN/m3)=nan")},
        // A mass without weight has no driving force to divide by.
        {"unit weight zero", [](slopeCadData& d) { d.materials[1].mat.gama = 0; },
         QStringLiteral("材料(砂)参数错误:容重(KN/m3)=0")},
        {"negative unit weight", [](slopeCadData& d) { d.materials[0].mat.gama = -19; },
         QStringLiteral("材料(粘土)参数错误:容重(KN/m3)=-19")},
        {"infinite friction angle",
         [](slopeCadData& d) { d.materials[1].mat.upWater.fiCu = std::numeric_limits<double>::infinity(); },
         QStringLiteral("材料(砂)参数错误:固结不排水 摩擦角(度)=inf")},
        {"friction angle of 90 degrees", [](slopeCadData& d) { d.materials[1].mat.inWater.fiEffective = 90; },
         QStringLiteral("材料(砂)参数错误:_有效应力 摩擦角(度)=90")},
        {"negative buoyant unit weight", [](slopeCadData& d) { d.materials[0].mat.gamaF = -1; },
         QStringLiteral("材料(粘土)参数错误:浮容重(KN/m3)=-1")},
        {"pore coefficient not a number",
         [](slopeCadData& d) { d.materials[0].mat.upWater.poreCoefBuild = std::nan(""); },
         QStringLiteral("材料(粘土)参数错误:施工期孔压系数=nan")},
        {"figure-of-eight zone",
         [](slopeCadData& d) {
             // The ring is closed, but its edges (30,0)-(40,10) and (40,0)-(30,10) cross at
             // (35,5). It lies right of x = 20, clear of the two layers.
             addZone(d, {QPointF(30, 0), QPointF(40, 10), QPointF(40, 0), QPointF(30, 10), QPointF(30, 0)},
                     QString());
         },
         QStringLiteral("存在8字形分区!")},
        {"no zones", [](slopeCadData& d) { d.zones.clear(); }, QStringLiteral("无分区!")},
        {"no closed loop",
         [](slopeCadData& d) {
             // The outline runs to (10,0) and straight back, so it is closed yet encloses no area.
             // A zone does exist, hence a different message from the empty list above.
             d.zones.clear();
             addZone(d, {QPointF(0, 0), QPointF(10, 0), QPointF(0, 0)}, QString());
         },
         QStringLiteral("分区错误!")},
        {"overhanging ground",
         [](slopeCadData& d) {
             // Followed from left to right, the top goes from (8,10) back to (6,8) before reaching
             // (10,5). That step loses 2 m in x, so ground hangs over ground, and the message
             // names its two ends.
             d.zones.clear();
             addZone(d,
                     {QPointF(0, 0), QPointF(10, 0), QPointF(10, 5), QPointF(6, 8), QPointF(8, 10),
                      QPointF(0, 10), QPointF(0, 0)},
                     QString());
         },
         QStringLiteral("地面线不允许出现悬空,在(8,10)到(6,8)之间")},
        {"two dam-base levels",
         [](slopeCadData& d) {
             // Two base-level items at different heights, y = 1 and y = 2, leave no single level
             // to use.
             d.items << item(57, {QPointF(0, 1)}) << item(57, {QPointF(0, 2)});
         },
         QStringLiteral("SLOPE坝基高程不唯一!")},
        {"three search ranges",
         [](slopeCadData& d) {
             // Ranges 0 to 1, 1 to 2 and 2 to 3. Two ranges are accepted in
             // fillsModelFromGatheredData, so three is the smallest count that is refused.
             for (int i = 0; i < 3; ++i)
                 d.items << item(52, {QPointF(i, 10), QPointF(i + 1, 10)});
         },
         QStringLiteral("搜索范围不能超过两个!")},
        // The second layer stands for a hidden item: the gathered list holds all.
        {"two weak layers, one hidden",
         [](slopeCadData& d) {
             d.items << item(51, {QPointF(0, 3), QPointF(20, 3)}) << item(51, {QPointF(0, 4), QPointF(20, 4)});
         },
         QStringLiteral("软弱夹层不唯一!")},
        {"two seismic lines",
         [](slopeCadData& d) {
             // Both lines carry one value per node, so the check for too few values cannot be the
             // one that answers.
             d.items << item(80, {QPointF(0, 0), QPointF(0, 10)}, {}, {1, 2})
                     << item(80, {QPointF(1, 0), QPointF(1, 10)}, {}, {1, 2});
         },
         QStringLiteral("地震系数分布图不唯一!")},
        {"repeated phreatic-line name",
         [](slopeCadData& d) { d.items << phreaticLine(QStringLiteral("W1"), {QPointF(0, 7), QPointF(20, 7)}); },
         QStringLiteral("浸润线名称不唯一:W1")},
        {"repeated rain-line name",
         [](slopeCadData& d) {
             d.items << rainLine(QStringLiteral("R"), {QPointF(0, 8), QPointF(20, 8)}, 1, 0)
                     << rainLine(QStringLiteral("R"), {QPointF(0, 9), QPointF(20, 9)}, 1, 0);
         },
         QStringLiteral("降雨名称不唯一:R")},
        {"pile in effect with spacing 0",
         [](slopeCadData& d) {
             // Spacing 0 is a fault here because the pile is in effect. The same spacing on a pile
             // that is not in effect passes in fillsModelFromGatheredData.
             d.items << item(56, {QPointF(5, 10), QPointF(5, 2)},
                             {{QStringLiteral("有效"), true}, {QStringLiteral("轴向间距(m)"), 0.0}});
         },
         QStringLiteral("抗滑桩间距为0!")},
        {"reinforcement folding back",
         [](slopeCadData& d) {
             // The x values run 2, 10, 6: the last piece goes back 4 m against the direction of
             // the first.
             d.items << item(55, {QPointF(2, 8), QPointF(10, 8), QPointF(6, 7)});
         },
         QStringLiteral("加筋不允许回折!")},
        {"search range with one node",
         [](slopeCadData& d) { d.items << item(52, {QPointF(3, 10)}); },
         QStringLiteral("搜索范围至少需要两个节点!")},
        {"no-search range with one node",
         [](slopeCadData& d) { d.items << item(58, {QPointF(3, 10)}); },
         QStringLiteral("不搜索范围至少需要两个节点!")},
        {"seismic line with fewer values than nodes",
         [](slopeCadData& d) { d.items << item(80, {QPointF(0, 0), QPointF(0, 5), QPointF(0, 10)}, {}, {1, 2}); },
         QStringLiteral("地震系数分布图的数值少于节点数!")},
        {"acceleration without base level or seismic line",
         [](slopeCadData& d) {
             // The acceleration of 0.1 needs a distribution over height, and the two-layer fixture
             // has neither a base level (type 57) nor a seismic line (type 80).
             d.jobs << job(QStringLiteral("J1"), QStringLiteral("正常运行期"), QStringLiteral("有效应力法"),
                           QString(), QStringLiteral("无渗流"), 0.1);
         },
         QStringLiteral("J1:任务中设置了加速度，但图中没有绘制[坝基高程]或者[地震加速度分布图]，无法计算地震加速度分布!")},
        {"drawdown, total stress, no line before",
         [=](slopeCadData& d) { d.jobs << job(QStringLiteral("J1"), drawdown, total); },
         QStringLiteral("J1:任务中设置了水位降落期总应力法，但没有设置降前浸润线 !")},
        {"drawdown, effective stress from coefficients, no line before",
         [=](slopeCadData& d) { d.jobs << job(QStringLiteral("J1"), drawdown, effective, QStringLiteral("无渗流")); },
         QStringLiteral("J1:任务中设置了水位降落期有效应力法（根据孔压系数），但没有设置降前浸润线 !")},
        {"line before missing",
         [=](slopeCadData& d) {
             // The condition is normal operation, which shows that a line named for the state
             // before is looked up outside drawdown too.
             d.jobs << job(QStringLiteral("J1"), QStringLiteral("正常运行期"), effective,
                           QStringLiteral("(浸润线)W9"));
         },
         QStringLiteral("J1:W9,浸润线不存在(降前)!")},
        {"drawdown without line after",
         [=](slopeCadData& d) {
             // W1 exists, so the checks on the state before pass and the missing state after is
             // what answers.
             d.jobs << job(QStringLiteral("J1"), drawdown, total, QStringLiteral("(浸润线)W1"), QStringLiteral("无渗流"));
         },
         QStringLiteral("J1:任务中设置了水位降落期，但没有降后浸润线(或者渗流场)!")},
        {"drawdown, seepage state before missing",
         [=](slopeCadData& d) {
             // W1 is a valid state after, so the fault is S9 alone. Messages about seepage fields
             // keep the kind prefix before the name, while those about phreatic lines drop it.
             d.jobs << job(QStringLiteral("J1"), drawdown, total, QStringLiteral("(渗流场)S9"),
                           QStringLiteral("(浸润线)W1"));
         },
         QStringLiteral("J1:(渗流场)S9,数据不存在(降前)!")},
        {"seepage state missing",
         [=](slopeCadData& d) {
             d.jobs << job(QStringLiteral("J1"), QStringLiteral("正常运行期"), effective, QString(),
                           QStringLiteral("(渗流场)S9"));
         },
         QStringLiteral("J1:(渗流场)S9,数据不存在!")},
        {"phreatic line missing",
         [=](slopeCadData& d) {
             // This fails at the same check as J9. J1 answers because it stands earlier in the job
             // list.
             d.jobs << job(QStringLiteral("J1"), QStringLiteral("正常运行期"), effective, QString(),
                           QStringLiteral("(浸润线)W9"));
         },
         QStringLiteral("J1:W9,浸润线不存在!")},
    };
}

} // namespace

// The tests work through fill(), which returns an empty string on success and the message
// otherwise, while TestSlopedb collects the warnings. The class is declared in a source file, so
// Q_OBJECT needs the moc include at the end.
class TstSlopedb : public QObject
{
    Q_OBJECT
private slots:
    // Each fixture holds one fault and, behind it, a faulty job: the first
    // failing check in the fixed order answers.
    void firstFailingCheckWins()
    {
        // Document and model are built anew for each row, so faults do not add up. QCOMPARE leaves
        // the method on a mismatch, so the rows after it are not tried.
        for (const FaultCase& c : faultCases()) {
            slopeCadData d = twoLayers();
            // With S1 known, the rows naming S9 test a name absent from a filled list, not an
            // empty list.
            d.seepStateNames = {QStringLiteral("S1")};
            c.make(d);
            d.jobs << laterFault();
            TestSlopedb db;
            QCOMPARE(db.fill(d), c.error);
            // The snapping distance belongs to geotools, not to the model, so a fill that stops
            // early must still leave it at 1e-5 for whatever runs next.
            QCOMPARE(geotools::snapDisp, 1e-5);
        }
        // and the later fault alone is found
        slopeCadData d = twoLayers();
        // Control for the loop above: if J9 were accepted, the rows would say nothing about which
        // check comes first.
        d.jobs << laterFault();
        TestSlopedb db;
        QCOMPARE(db.fill(d), QStringLiteral("J9:NONE,浸润线不存在!"));
    }

    // The weak layer is valid in itself, yet it must not reach the model when the zones are
    // missing.
    void noZonesLeavesListsEmpty()
    {
        slopeCadData d;
        d.items << item(51, {QPointF(0, 3), QPointF(20, 3)});
        TestSlopedb db;
        QCOMPARE(db.fill(d), QStringLiteral("无分区!"));
        QVERIFY(db.getZoneMats()->isEmpty());
        QVERIFY(db.getBoundLine()->isEmpty());
        QVERIFY(db.getSoftlayers()->isEmpty());
        // A failed fill must not add the default job either.
        QVERIFY(db.getJobs().isEmpty());
    }

    // The whole model from a small document, no widgets involved.
    void fillsModelFromGatheredData()
    {
        slopeCadData d = twoLayers();
        // This box joins the clay along x = 20 and widens the section to 30 m. The ground
        // therefore steps from y = 10 down to y = 5 at x = 20, which the bounds and ground checks
        // below rely on.
        addZone(d, box(20, 0, 30, 5), QStringLiteral("未知土"));   // not in the table
        d.items << item(57, {QPointF(3, 2)})
                << item(52, {QPointF(12, 10), QPointF(4, 10)})          // drawn right to left
                << item(52, {QPointF(4, 10), QPointF(12, 10)})
                << item(58, {QPointF(25, 5), QPointF(22, 5), QPointF(0, 0)})
                << item(51, {QPointF(0, 3), QPointF(20, 3)})
                << item(80, {QPointF(0, 10), QPointF(0, 0)}, {}, {2.0, 1.0})   // drawn downward
                << item(56, {QPointF(5, 10), QPointF(5, 2)},
                        {{QStringLiteral("有效"), false}, {QStringLiteral("轴向间距(m)"), 0.0}})
                << item(56, {QPointF(8, 10), QPointF(8, 2)},
                        {{QStringLiteral("有效"), true},
                         {QStringLiteral("抗剪强度(KPa)"), QStringLiteral("500")},
                         {QStringLiteral("轴向间距(m)"), 2.5},
                         {QStringLiteral("截面积(m2)"), QStringLiteral("abc")}})
                << item(55, {QPointF(2, 8), QPointF(10, 8)},
                        {{QStringLiteral("单层强度(KN/m)"), 40.0},
                         {QStringLiteral("层数"), QStringLiteral("3")},
                         {QStringLiteral("法向作用"), true}})
                << rainLine(QStringLiteral("R1"), {QPointF(20, 9), QPointF(0, 8)}, 0.8, 0.2)
                << item(53, {}, {{QStringLiteral("浸润线名称"), QStringLiteral("W1")}})   // no nodes: passed over
                << item(99, {QPointF(1, 1)});
        // One default load is enough to see that the gathered loads arrive in the model.
        d.load.addloadF(loadf{});
        d.noSearchInOut = false;

        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());

        // zones and materials: an unknown material is air
        QCOMPARE(db.getZones().count(), 3);
        // The fixture gathers each zone with material index -1, so the 0 and 1 expected here must
        // come from looking up the names in the material table.
        QCOMPARE(db.getMatid(0), 0);
        QCOMPARE(db.getMatid(1), 1);
        QCOMPARE(db.getMatid(2), -1);
        QCOMPARE(db.getZoneMats()->size(), 3);
        QCOMPARE(db.getSlopeMatbyZoneId(1).gama, 18.0);
        QCOMPARE(db.getSlopeMatbyZoneId(2).gama, GvMaterial::getSlopeMatforAir().gama);
        QCOMPARE(db.getLoad()->loadF.size(), 1);

        // boundary, bounds and ground
        QCOMPARE(db.getBoundMinX(), 0.0);
        QCOMPARE(db.getBoundMaxX(), 30.0);
        QCOMPARE(db.getBoundMinY(), 0.0);
        QCOMPARE(db.getBoundMaxY(), 10.0);
        QCOMPARE(db.getBoundLine()->first(), db.getBoundLine()->last());
        QVERIFY(geotools::PolygonArea(db.getBoundLine()) > 0);
        QCOMPARE(db.getYOnGround(10), 10.0);
        QCOMPARE(db.getYOnGround(25), 5.0);

        // items
        QCOMPARE(db.getDamBaseLevel(), 2.0);
        // The two ranges cover the same stretch, once drawn from 12 to 4 and once from 4 to 12.
        // Both are kept, and the first is turned so that xMin is 4 and xMax is 12.
        QCOMPARE(db.getSearchRanges()->size(), 2);
        QCOMPARE(db.getSearchRanges()->at(0).xMin, 4.0);
        QCOMPARE(db.getSearchRanges()->at(0).xMax, 12.0);
        QCOMPARE(db.getSearchRanges()->at(1).xMin, 4.0);
        QCOMPARE(db.getNoSearchRanges().size(), 1);
        // The range comes from the first two nodes, x = 25 and 22, put in order. If the third node
        // at x = 0 counted, xMin would be 0.
        QCOMPARE(db.getNoSearchRanges().at(0).xMin, 22.0);
        QCOMPARE(db.getNoSearchRanges().at(0).xMax, 25.0);
        QCOMPARE(db.getSoftlayers()->size(), 1);
        // Each point pairs a height with its coefficient, in rising height. The line was drawn
        // from y = 10 with 2.0 to y = 0 with 1.0, so the order is reversed and each value stays
        // with its node.
        const QList<QPointF> ai = {QPointF(0, 1.0), QPointF(10, 2.0)};
        QCOMPARE(db.getAiPoints(), ai);
        // The pile not in effect is dropped, so index 0 is the one at x = 8. Its strength was
        // gathered as the text "500" and must still be read as a number.
        QCOMPARE(db.getPoles()->size(), 1);
        QCOMPARE(db.getPoles()->at(0).shearStrength, 500.0);
        QCOMPARE(db.getPoles()->at(0).spacing, 2.5);
        // The area was the text "abc": unreadable numbers become 0 and do not fail the fill.
        QCOMPARE(db.getPoles()->at(0).area, 0.0);
        QCOMPARE(db.getRebars()->size(), 1);
        QCOMPARE(db.getRebars()->at(0).layers, 3);
        QCOMPARE(db.getRebars()->at(0).strength, 40.0);
        QVERIFY(db.getRebars()->at(0).normal);
        // The item has no property for this, and a missing flag reads as false.
        QVERIFY(!db.getRebars()->at(0).tangential);
        // The second W1 item has no nodes and is passed over before names are compared. Otherwise
        // it would fail as a repeated name.
        QCOMPARE(db.getWaterLineNames(), QStringList{QStringLiteral("W1")});
        QCOMPARE(db.getWaterLines().size(), 1);
        QCOMPARE(db.getWaterZones().size(), 1);
        QCOMPARE(db.getRainLineIndex(QStringLiteral("R1")), 0);
        QCOMPARE(db.getRainLines().at(0).first(), QPointF(0, 8));   // ordered by x
        QCOMPARE(db.getRainLineIndex(QStringLiteral("无降雨")), -1);
        // Names are matched with case, and an unknown name gives -1.
        QCOMPARE(db.getWaterLineIndex(QStringLiteral("w1")), -1);

        // option taken from the gathered data: one end inside is enough
        QVERIFY(db.InSearchRangeNone(23, 10));

        // no jobs: exactly the default job
        QCOMPARE(db.getJobs().size(), 1);
        const slopeJob& j = db.getJobs().at(0);
        QCOMPARE(j.name, QStringLiteral("JOB1"));
        QVERIFY(j.slideLeft && j.slideRight);
        // The default job leaves this empty, unlike a job record, whose empty value is read as 无渗流
        // (see jobRecordsAreRead).
        QCOMPARE(j.seepBefore, QString());
        QCOMPARE(j.excessPore, QStringLiteral("根据孔压系数估算"));
        QVERIFY(db.warnings.isEmpty());
    }

    void jobRecordsAreRead()
    {
        slopeCadData d = twoLayers();
        // The name itself holds a comma and an equals sign, so whatever follows the kind prefix
        // has to be matched whole.
        d.seepStateNames = {QStringLiteral("S1,step=1")};
        QVariantMap old = job(QStringLiteral("J1"));
        // A direction missing from a record reads as false, so J1 slides to the right only.
        old.remove(QStringLiteral("向左滑动"));               // an older record
        // The text reads as 0. Any other value would fail the fill, since this drawing has no base
        // level or seismic line.
        old[QStringLiteral("地震加速度(g)")] = QStringLiteral("x");  // not a number
        d.jobs << old
               << job(QStringLiteral("J2"), QStringLiteral("水位降落期"), QStringLiteral("总应力法"),
                      QStringLiteral("(浸润线)W1"), QStringLiteral("(渗流场)S1,step=1"))
               << job(QStringLiteral("J3"), QStringLiteral("正常运行期"), QStringLiteral("有效应力法"), QString(),
                      QStringLiteral("(渗流场)S1,step=1"));
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        QCOMPARE(db.getJobs().size(), 3);
        const slopeJob& j1 = db.getJobs().at(0);
        QVERIFY(!j1.slideLeft);
        QVERIFY(j1.slideRight);
        QCOMPARE(j1.acceleration, 0.0);
        QCOMPARE(j1.seepBefore, QStringLiteral("无渗流"));   // empty value
        QCOMPARE(j1.rainLine, QStringLiteral("无降雨"));
        QCOMPARE(db.getJobs().at(1).seepBefore, QStringLiteral("(浸润线)W1"));
        QCOMPARE(db.getJobTitle(1), db.getJobs().at(1).title());
        // the seepage-field hint: once, framed by empty lines
        const QStringList hint = {QString(),
                                  QStringLiteral("提示:采用渗流场计算渗流力,当断面含有防渗墙等薄条分区时,为了保证计算精度应该设置较多的土条数量,使得土条宽度不大于防渗墙的厚度;"),
                                  QString()};
        // J2 and J3 both use a seepage field, yet the whole warning list is one hint between two
        // empty lines.
        QCOMPARE(db.warnings, hint);
    }

    void seismicWarningWhenBothDrawn()
    {
        slopeCadData d = twoLayers();
        d.items << item(57, {QPointF(0, 0)}) << item(80, {QPointF(0, 0), QPointF(0, 10)}, {}, {1, 2});
        // The acceleration matters here: fillsModelFromGatheredData draws both items too, but its
        // default job raises no warning.
        d.jobs << job(QStringLiteral("J1"), QStringLiteral("正常运行期"), QStringLiteral("有效应力法"), QString(),
                      QStringLiteral("无渗流"), 0.1);
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        QCOMPARE(db.warnings,
                 QStringList{QStringLiteral("图中同时出现[坝基高程]和[地震加速度分布图],将使用[地震加速度分布图],坝基高程被忽略!")});
    }

    // A refill starts from empty lists and keeps what clear() keeps.
    void refillReplacesLists()
    {
        slopeCadData d = twoLayers();
        d.items << item(51, {QPointF(0, 3), QPointF(20, 3)});
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        // Filled again without clear() in between. Lists that were appended to would hold two weak
        // layers, two W1 lines and two jobs.
        QCOMPARE(db.fill(d), QString());
        QCOMPARE(db.getSoftlayers()->size(), 1);
        QCOMPARE(db.getWaterLines().size(), 1);
        QCOMPARE(db.getJobs().size(), 1);

        // Taken before clear() so that the next check shows the copy keeping its own phreatic line
        // after the original's is dropped.
        TestSlopedb copy = db;
        db.clear();
        QCOMPARE(copy.getWaterLines().size(), 1);
        QCOMPARE(db.getMatid(1), 1);     // kept by clear()
        QCOMPARE(db.getBoundMaxY(), 10.0);
        QVERIFY(db.getWaterLines().isEmpty());
    }
};

GV_TEST_CLASS(TstSlopedb)
#include "tst_slopedb.moc"
