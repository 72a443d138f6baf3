// The data files of the outside stress programs against golden files
// written by hand: a triangle, a quadrilateral under its own weight over
// two steps with consolidation, beams with and without hinge, a contact
// element; construction lists; the refusals of the writer.
#include "crispfixture.h"
#include "femconst.h"
#include "femstatetableheads.h"
#include "gvtestregistry.h"
#include "gvtextcodec.h"

#include <QtTest>

using namespace crisptest;
using namespace stresstest;

namespace {

QByteArray golden(const QString& name)
{
    return readAll(QStringLiteral(GV_TEST_DATA_DIR "/") + name);
}

// The geometry file's title line is the file's own path.
QByteArray goldenP1d(const QString& name)
{
    QByteArray g = golden(name);
    return g.replace("@PATH@", GvTextCodec::toGbk(GvCrispPaths::file(QStringLiteral(".P1d"))));
}

// First differing line, for a readable failure.
QString firstDifference(const QByteArray& got, const QByteArray& want)
{
    const QList<QByteArray> a = got.split('\n'), b = want.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QByteArray x = i < a.size() ? a.at(i) : "<none>";
        const QByteArray y = i < b.size() ? b.at(i) : "<none>";
        if (x != y)
            return QStringLiteral("line %1:\n got [%2]\nwant [%3]").arg(i + 1).arg(GvTextCodec::fromGbk(x),
                                                                             GvTextCodec::fromGbk(y));
    }
    return QString();
}

#define COMPARE_FILE(got, want) QVERIFY2((got) == (want), qPrintable(firstDifference(got, want)))

// Both data files against the golden pair <name>.P1d, <name>.P3d.
void compareWithGolden(const QString& name)
{
    COMPARE_FILE(readAll(GvCrispPaths::file(QStringLiteral(".P1d"))), goldenP1d(name + QStringLiteral(".P1d")));
    COMPARE_FILE(readAll(GvCrispPaths::file(QStringLiteral(".P3d"))), golden(name + QStringLiteral(".P3d")));
}

std::unique_ptr<femdb> mesh(const QList<QPointF>& nodes)
{
    auto db = std::make_unique<femdb>(2, 4, 2);
    for (const QPointF& p : nodes) {
        const double c[2] = {p.x(), p.y()};
        db->AddXYZ(c);
    }
    return db;
}

} // namespace

class TstCrispFiles : public QObject
{
    Q_OBJECT
private slots:
    void init() { removeExchangeFiles(); }

    void triangle_data();
    void triangle();
    void quadWeightConsolidation();
    void beams();
    void contact();
    void constructionList();
    void refusals_data();
    void refusals();
    void missingMaterial();
};

// One triangle, a step from rest: the time is 1e30 whatever the duration.
// An elastic support takes no part: the files are those without it, and
// the run says so.
void TstCrispFiles::triangle_data()
{
    QTest::addColumn<bool>("support");
    QTest::newRow("fixed base") << false;
    QTest::newRow("with an elastic support") << true;
}

void TstCrispFiles::triangle()
{
    QFETCH(bool, support);
    auto db = mesh({{0, 0}, {1, 0}, {0, 1}});
    const int n[3] = {0, 1, 2};
    db->AddEle(femConst::Tri3, 0, 0, n);
    db->sortbyloadid();
    Run run;
    run.mats.soil(26000, 0.3, 0);
    run.bc.addBC_Fix(fixedLine({-1, 0}, {2, 0}));
    if (support) {
        bc_ElasticBaseLine line;
        line.loadId = 3;
        line.k = 5000;
        line.points = {{0, 0}, {0, 1}};
        run.bc.addBC_ElasBase(line);
    }
    run.steps.add(1, QStringLiteral("5d"), initial, noSeep);
    run.bind(db.get());

    QCOMPARE(run.driver.writeCrispDataFile(false), 0);
    compareWithGolden(QStringLiteral("triangle"));
    QCOMPARE(run.said.first(), QStringLiteral("单元数=1,节点数=3"));
    const QString told = QStringLiteral("模型中的弹性支撑(法向弹性约束)未计入本计算");
    QVERIFY2(run.said.contains(told) == support, qPrintable(run.said.join('\n')));
}

// A unit square of unit weight 20 over two identical steps, the second in
// twelve increments: the first step carries the weight (corners +20/12,
// mid-sides -20/3, corner sums -5), the second no load at all. With
// consolidation the outer edges off the undrained bottom are drained. The
// writing says nothing on the debug output.
void TstCrispFiles::quadWeightConsolidation()
{
    auto db = mesh({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const int n[4] = {0, 1, 2, 3};
    db->AddEle(femConst::Quad4, 0, 0, n);
    db->sortbyloadid();
    Run run;
    run.mats.soil(26000, 0.3, 20);
    run.mats.mats.matChanged();   // shift tables: every material stands for itself
    run.bc.addBC_Fix(fixedLine({-1, 0}, {2, 0}));
    run.bc.addBC_Undrain({{-1, 0}, {2, 0}});
    run.steps.add(1, QStringLiteral("1d"), keep, noSeep);
    run.steps.add(12, QStringLiteral("36h"), keep, asAbove);
    run.bind(db.get());

    {
        stresstest::DebugRecorder debug;
        QCOMPARE(run.driver.writeCrispDataFile(true), 0);
        QVERIFY2(debug.lines.isEmpty(), qPrintable(debug.lines.join('\n')));
    }
    compareWithGolden(QStringLiteral("quad"));
    QCOMPARE(run.steps.cell(1, GvSolverCrisp90::StepSeepage), noSeep);   // "同上" resolved in the table

    GvFemLoadTools::StageLoads loads = run.driver.elementLoads();
    GvFemLoadTools::makeLoadAsRe4n(loads);
    for (int k = 0; k < 4; ++k) {
        QVERIFY(qAbs(loads.at(0).at(0).cornerLoads[2 * k + 1] + 5) < 1e-9);
        QVERIFY(qAbs(loads.at(1).at(0).cornerLoads[2 * k + 1]) < 1e-9);
    }
}

// A beam and a beam with hinge: the hinge takes a material of its own
// after the table's, written from the stiffest beam with -nu.
void TstCrispFiles::beams()
{
    auto db = mesh({{0, 0}, {1, 0}, {2, 0}});
    const int a[2] = {0, 1}, b[2] = {1, 2};
    db->AddEle(femConst::Beam2, 0, 0, a);
    db->AddEle(femConst::BeamHinge, 0, 0, b);
    db->sortbyloadid();
    Run run;
    run.mats.beam(1, 0.5, 25);
    bc_fixNode fix;
    fix.fixX = fix.fixY = fix.fixRotation = 1;
    run.bc.addBC_FixNode(fix);
    run.steps.add(1, QStringLiteral("1d"), keep, noSeep);
    run.bind(db.get());

    QCOMPARE(run.driver.writeCrispDataFile(false), 0);
    compareWithGolden(QStringLiteral("beams"));
}

// A soil quadrilateral with a contact element on its top side.
void TstCrispFiles::contact()
{
    auto db = mesh({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1, 1}, {0, 1}});
    const int q[4] = {0, 1, 2, 3}, c[4] = {3, 2, 4, 5};
    db->AddEle(femConst::Quad4, 0, 0, q);
    db->AddEle(femConst::Contact4, 1, 0, c);
    db->sortbyloadid();
    Run run;
    run.mats.soil(26000, 0.3, 0);
    run.mats.mats.AddMat(4, QStringLiteral("contact"));
    run.bc.addBC_Fix(fixedLine({-1, 0}, {2, 0}));
    run.steps.add(1, QStringLiteral("1d"), keep, noSeep);
    run.bind(db.get());

    QCOMPARE(run.driver.writeCrispDataFile(false), 0);
    compareWithGolden(QStringLiteral("contact"));
}

// Elements 11-25 built in step 1 run ten to a line, in the head and in the
// block of step 1.
void TstCrispFiles::constructionList()
{
    auto db = grid(5, 5, 1, 1, [](int row) { return row < 2 ? 0 : 1; });
    Run run;
    run.mats.soil(26000, 0.3, 0);
    run.bc.addBC_Fix(fixedLine({-1, 0}, {6, 0}));
    run.steps.add(1, QStringLiteral("1d"), keep, noSeep);
    run.steps.add(1, QStringLiteral("1d"), keep, asAbove);
    run.bind(db.get());
    QCOMPARE(run.driver.writeCrispDataFile(false), 0);

    const QByteArray p3d = readAll(GvCrispPaths::file(QStringLiteral(".P3d")));
    const QByteArray list = "    11    12    13    14    15    16    17    18    19    20\n"
                            "    21    22    23    24    25\n";
    QVERIFY(p3d.contains("\n" + list + "0 0\n"));
    // Step 1: number 2, increment 2, 15 elements added, 5 fixed edges of 2 flags.
    QVERIFY(p3d.contains("\n     2     2     2    15     0     1    10     0     0     1     86400."
                         "     0     0     0     0\n"
                         + list));
}

void TstCrispFiles::refusals_data()
{
    QTest::addColumn<QVariant>("increments");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("seepage0");
    QTest::addColumn<QString>("seepage1");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QString>("message");

    QTest::newRow("first seepage state 同上") << QVariant(1) << "1d" << asAbove << noSeep << true
                                           << QStringLiteral("初始渗流状态错误:应该设置具体名称,或者无渗流");
    QTest::newRow("first seepage state empty") << QVariant(1) << "1d" << "" << noSeep << true
                                             << QStringLiteral("初始渗流状态错误:应该设置具体名称,或者无渗流");
    QTest::newRow("unknown seepage state") << QVariant(1) << "1d" << noSeep << "高水位" << true
                                         << QStringLiteral("高水位:渗流工况不存在!");
    QTest::newRow("no fixity in step 0") << QVariant(1) << "1d" << noSeep << noSeep << false
                                       << QStringLiteral("错误：初始加载步没有位移边界条件!");
    // Step-table faults that used to write a malformed file or read as 0.
    QTest::newRow("0 increments") << QVariant(0) << "1d" << noSeep << noSeep << true
                                << QStringLiteral("加载步1(第2行):增量步\"0\"应为不小于1的整数");
    QTest::newRow("increments not a number") << QVariant("5x") << "1d" << noSeep << noSeep << true
                                           << QStringLiteral("加载步1(第2行):增量步\"5x\"应为不小于1的整数");
    QTest::newRow("duration not a number") << QVariant(1) << "三天" << noSeep << noSeep << true
                                         << QStringLiteral("加载步1(第2行):历时\"三天\"应为不小于0的数,后跟单位d或h");
    QTest::newRow("negative duration") << QVariant(1) << "-2d" << noSeep << noSeep << true
                                     << QStringLiteral("加载步1(第2行):历时\"-2d\"应为不小于0的数,后跟单位d或h");
}

// A refused write says why and returns -1; a faulty step table is refused
// before any file is written.
void TstCrispFiles::refusals()
{
    QFETCH(QVariant, increments);
    QFETCH(QString, duration);
    QFETCH(QString, seepage0);
    QFETCH(QString, seepage1);
    QFETCH(bool, fixed);
    QFETCH(QString, message);

    auto db = grid(1, 1, 1, 1, [](int) { return 0; });
    Run run;
    run.mats.soil(26000, 0.3, 20);
    if (fixed)
        run.bc.addBC_Fix(fixedLine({-1, 0}, {2, 0}));
    run.steps.add(1, QStringLiteral("1d"), keep, seepage0);
    run.steps.add(increments, duration, keep, seepage1);
    run.bind(db.get());

    QCOMPARE(run.driver.writeCrispDataFile(false), -1);
    QCOMPARE(run.said.last(), message);
    if (message.startsWith(QStringLiteral("加载步")))
        QVERIFY(!QFileInfo::exists(GvCrispPaths::file(QStringLiteral(".P1d"))));
}

// An element without material stops the geometry file with a message box;
// an empty mesh and an empty step table touch no file.
void TstCrispFiles::missingMaterial()
{
    MessageRecorder boxes;
    {
        auto db = mesh({{0, 0}, {1, 0}, {0, 1}});
        const int n[3] = {0, 1, 2};
        db->AddEle(femConst::Tri3, -1, 0, n);
        db->sortbyloadid();
        Run run;
        run.mats.soil(26000, 0.3, 0);
        run.bc.addBC_Fix(fixedLine({-1, 0}, {2, 0}));
        run.steps.add(1, QStringLiteral("1d"), keep, noSeep);
        run.bind(db.get());
        QCOMPARE(run.driver.writeCrispDataFile(false), -1);
        QVERIFY(MessageRecorder::lines.contains(QStringLiteral("单元缺少材料参数,检查接触面材料是否定义;")));
        QVERIFY(!QFileInfo::exists(GvCrispPaths::file(QStringLiteral(".P3d"))));
    }
    {   // a material id beyond the table names no card either
        auto db = grid(1, 1, 1, 1, [](int) { return 0; });
        Run run;
        run.mats.soil(26000, 0.3, 20);
        run.bc.addBC_Fix(fixedLine({-1, 0}, {2, 0}));
        run.steps.add(1, QStringLiteral("1d"), keep, noSeep);
        femdb shifted(2, 4, 2);
        for (int i = 0; i < db->countOfNode(); ++i) {
            const double c[2] = {db->get1x(i), db->get1y(i)};
            shifted.AddXYZ(c);
        }
        const int n[4] = {0, 1, 3, 2};
        shifted.AddEle(femConst::Quad4, 1, 0, n);
        shifted.sortbyloadid();
        run.bind(&shifted);
        MessageRecorder::lines.clear();
        QCOMPARE(run.driver.writeCrispDataFile(false), -1);
        QCOMPARE(MessageRecorder::lines, QStringList{QStringLiteral("单元缺少材料参数,检查接触面材料是否定义;")});
    }
    removeExchangeFiles();
    {   // an element type the programs do not take
        femdb quad8(2, 8, 3);
        for (int i = 0; i < 8; ++i) {
            const double c[2] = {double(i % 3), double(i / 3)};
            quad8.AddXYZ(c);
        }
        const int n[8] = {0, 2, 7, 5, 1, 4, 6, 3};
        QVERIFY(quad8.AddEle(femConst::Quad8, 0, 0, n));
        quad8.sortbyloadid();
        Run run;
        run.mats.soil(26000, 0.3, 20);
        run.bc.addBC_Fix(fixedLine({-1, 0}, {3, 0}));
        run.steps.add(1, QStringLiteral("1d"), keep, noSeep);
        run.bind(&quad8);
        QCOMPARE(run.driver.writeCrispDataFile(false), -1);
        QCOMPARE(run.said.last(), QStringLiteral("单元1的类型(3)不能用于此计算"));
    }
    {
        femdb empty(2, 4, 2);
        Run run;
        run.steps.add(1, QStringLiteral("1d"), keep, noSeep);
        run.bind(&empty);
        QCOMPARE(run.driver.writeCrispDataFile(false), -1);
        QCOMPARE(run.said, QStringList{QStringLiteral("没有单元!")});
    }
    {
        auto db = grid(1, 1, 1, 1, [](int) { return 0; });
        Run run;
        run.mats.soil(26000, 0.3, 20);
        run.bc.addBC_Fix(fixedLine({-1, 0}, {2, 0}));
        run.bind(db.get());
        QCOMPARE(run.driver.writeCrispDataFile(false), -1);
        QCOMPARE(run.said, QStringList{QStringLiteral("没有加载步！")});
    }
    {   // a hinge needs a beam material to copy
        auto db = mesh({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        const int q[4] = {0, 1, 2, 3}, h[2] = {0, 1};
        db->AddEle(femConst::Quad4, 0, 0, q);
        db->AddEle(femConst::BeamHinge, 0, 0, h);
        db->sortbyloadid();
        Run run;
        run.mats.soil(26000, 0.3, 20);
        run.bc.addBC_Fix(fixedLine({-1, 0}, {2, 0}));
        run.steps.add(1, QStringLiteral("1d"), keep, noSeep);
        run.bind(db.get());
        QCOMPARE(run.driver.writeCrispDataFile(false), -1);
        QCOMPARE(run.said.last(), QStringLiteral("网格有铰接梁单元,但材料表中没有可用的梁材料!"));
    }
    QVERIFY(!QFileInfo::exists(GvCrispPaths::file(QStringLiteral(".P1d"))));
}

GV_TEST_CLASS(TstCrispFiles)
#include "tst_crispfiles.moc"
