// The report script lines of a slope computation and the slice text files,
// against the line texts written out by hand.
#include "gvglobal.h"
#include "gvhostpaths.h"
#include "gvslope.h"
#include "gvtestregistry.h"
#include "gvtextcodec.h"
#include "slopefixtures.h"
#include "slopeslider.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace slopeFixture;

namespace {

// The driver with the model fill open to the tests.
class TestSlope : public GvSlope
{
public:
    // Republishes setdbFromCad so a test can load a model straight from a slopeCadData. The
    // returned text is empty on success, which is why the callers compare it with QString().
    QString fill(const slopeCadData& data) { return setdbFromCad(data); }
};

// Three 2 m slices of a 20 m by 10 m two-layer section and one job.
slopeCadData section(const QList<QVariantMap>& jobs)
{
    // The job list of the fixture is replaced as a whole, so a test's model holds exactly the jobs
    // it passes. An empty list is allowed: headDefaults uses it to reach the model's default job.
    slopeCadData d = twoLayers();
    d.jobs = jobs;
    return d;
}

// A material table whose "饱和容重" is the same non-zero value for all
// materials and whose "新填土" is zero for all.
const QStringList materialRows{QStringLiteral("名称,容重,饱和容重,c,φ,新填土"),
                               QStringLiteral("粘土,19,20,10,25,0"), QStringLiteral("砂,18,20,0,30,0")};

// Expected script of makeReport_head for the options set in head() and the table in materialRows.
// The depth comes in as text, so the number format is fixed by the test's data and not recomputed
// here. The $DocHead line stays bare because head() checks its date and time apart and then cuts
// it to this form.
QStringList headLines(bool theory, bool search, const QString& depth, bool hint, int jobs)
{
    QStringList l;
    // The theory template and its page break need both flags: a picked surface gets neither, even
    // with the theory option on. The path begins with the AppPath that head() sets.
    if (theory && search)
        l << QStringLiteral("$Doc,/opt/tv/terravex_Template/slope.rtf") << QStringLiteral("$newpage,");
    l << QStringLiteral("$DocHead,") << QStringLiteral("$newline,2") << QStringLiteral("$Text,3,18")
      << QStringLiteral("Terravex稳定计算报告") << QStringLiteral("$newline,2") << QStringLiteral("$Text,1,15")
      << QStringLiteral("1 计算选项设定值") << QStringLiteral("$newline,1") << QStringLiteral("$Text,1,10")
      << QStringLiteral("作业数量=%1").arg(jobs);
    // Precision and the two minimum sizes belong to the surface search, so a picked surface goes
    // from the job count straight to the slice count.
    if (search) {
        l << QStringLiteral("搜索精度=3") << QStringLiteral("设定滑面最小长度(m)=12.75")
          << QStringLiteral("设定滑面最小深度(m)=") + depth;
        // The hint is passed in apart from the depth because it depends on the value: 1.5 m gives
        // it, exactly 1 m does not.
        if (hint)
            l << QStringLiteral("   提示:深度小于%1m的浅层滑面被忽略.").arg(depth);
    }
    // The saturated weight is 20 for both materials of materialRows, so its column turns into the
    // note "饱和容重=20" ahead of the table; the new-fill column is zero throughout and vanishes. That
    // leaves four of the six columns. The 3 in the $Table line counts the head line and two
    // materials.
    l << QStringLiteral("土条数量=30") << QStringLiteral("$newline,2") << QStringLiteral("$Text,1,15")
      << QStringLiteral("2 材料表") << QStringLiteral("$newline,1") << QStringLiteral("$Text,1,10")
      << QStringLiteral("饱和容重=20") << QStringLiteral("$Table,3,0,材料表") << QStringLiteral("名称,容重,c,φ")
      << QStringLiteral("粘土,19,10,25") << QStringLiteral("砂,18,0,30") << QStringLiteral("$newline,2")
      << QStringLiteral("$Text,1,15") << QStringLiteral("3 各工况计算过程") << QStringLiteral("$newline,1");
    return l;
}

// One table row: every text is right-aligned to the same width and the results are joined with
// nothing between them, so the padding alone separates the columns.
QString cells(const QStringList& texts, int width)
{
    QString row;
    for (const QString& t : texts)
        row += alignRight(t, width);
    return row;
}

// Reads the whole file as bytes, without text mode, so line ends reach the comparison unchanged. A
// file that cannot be opened gives a marker text, which makes a failed comparison say so instead
// of showing an empty string.
QString readGbk(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return GvTextCodec::fromGbk(f.readAll());
}

} // namespace

// Each test compares texts with lines written out by hand. The slots ending in _data supply the
// rows for the slot of the same name. Slice sets are filled in by slices() rather than computed,
// so the expected numbers depend on nothing but the values set there.
class TstSlopeReport : public QObject
{
    Q_OBJECT

    // A computed slice set of job 0: three slices, sliding to the left.
    std::unique_ptr<slopeSlider> slices(GvSlopedb* db, int kind)
    {
        // Neither makeSlices nor setJob runs; the constructor's slice count is enough to index the
        // three slices and their forces. The job is looked up through db when the report is
        // written, so db must outlive the returned slider.
        auto s = std::make_unique<slopeSlider>(3, db);
        s->jobIndex = 0;
        s->slideDirection = -1;
        s->surfaceKind = kind;
        // More digits than the report shows: the line has to read 1.23457, six significant digits.
        s->fs = 1.23456789;
        // The sums are printed as they stand, "150/120". Their quotient 1.25 is not fs, so a
        // factor line worked from the sums would fail the tests.
        s->resistingSum = 150;
        s->drivingSum = 120;
        s->loadTotalText = QStringLiteral("外加荷载总量(KN):Fx=0,Fy=25");
        // Values are chosen by whether they vary. midX is 1, 3, 5 and midY 0, 0.5, 1, so both stay
        // table columns; the width 2 and the cohesion 10 are equal in all slices and become notes;
        // fields left at zero drop out. The weights are 10, 20, 30 after the drawdown and 20, 40,
        // 60 before it. armR is the radius that an arc reports.
        for (int i = 0; i < 3; ++i) {
            slopeSlice& c = s->slices[i];
            c.midX = 1 + 2 * i;
            c.midY = 0.5 * i;
            c.width = 2;
            c.armR = 7.5;
            s->forces[i].effectiveWeight = 10 * (i + 1);
            s->forces[i].cohesion = 10;
            s->forcesBeforeDrawdown[i].grossWeight = 20 * (i + 1);
        }
        return s;
    }

    QString tempFolder(const QString& name)
    {
        // The folder is emptied and removed but not made again, so files of an earlier run cannot
        // satisfy a check, and makeReportFile has to create the path itself. A test that needs the
        // folder beforehand calls mkpath.
        const QString folder = GvHostPaths::tempRoot() + QStringLiteral("/slopereport/") + name;
        QDir(folder).removeRecursively();
        return folder;
    }

private slots:
    // ---- report head -----------------------------------------------------------
    void head_data()
    {
        // The rows cover both sides of the 1 m limit of the hint and the switch to exponent form
        // for a tiny depth. Without a search the depth is not printed, so depthText is empty there
        // although a depth is still set.
        QTest::addColumn<bool>("search");
        QTest::addColumn<bool>("theory");
        QTest::addColumn<double>("depth");
        QTest::addColumn<QString>("depthText");
        QTest::addColumn<bool>("hint");
        QTest::newRow("search, theory, shallow") << true << true << 0.5 << "0.5" << false;
        QTest::newRow("search, exactly 1 m gives no hint") << true << false << 1.0 << "1" << false;
        QTest::newRow("search, 1.5 m gives the hint") << true << true << 1.5 << "1.5" << true;
        QTest::newRow("search, tiny depth in general format") << true << false << 1e-5 << "1e-05" << false;
        QTest::newRow("picked surface, theory") << false << true << 1.5 << "" << false;
        QTest::newRow("picked surface") << false << false << 1.5 << "" << false;
    }
    void head()
    {
        QFETCH(bool, search);
        QFETCH(bool, theory);
        QFETCH(double, depth);
        QFETCH(QString, depthText);
        QFETCH(bool, hint);
        // AppPath is global to the program and other tests read it too, so its value is kept here
        // and put back after the report head is made.
        const QString appPath = GvGlobal::AppPath;
        GvGlobal::AppPath = QStringLiteral("/opt/tv");
        TestSlope slope;
        QCOMPARE(slope.fill(section({job(QStringLiteral("J1")), job(QStringLiteral("J2"))})), QString());
        slope.setSlopeOptions({{QStringLiteral("包含理论部分"), theory},
                               {QStringLiteral("搜索精度级别(1~5)"), 3},
                               {QStringLiteral("滑面最小长度(m)"), 12.75},
                               {QStringLiteral("滑面最小深度(m)"), depth},
                               {QStringLiteral("土条数量(>10)"), 30}});
        slope.setSlopeMatTable(materialRows);
        // A line already in the script must be gone afterwards: the comparison at the end takes
        // the whole list, so makeReport_head has to start from an empty script.
        slope.getReportScript()->append(QStringLiteral("left over from the last run"));

        // The date is taken before and after the call, and either is accepted, so a run across
        // midnight does not fail.
        const QDate before = QDate::currentDate();
        slope.makeReport_head(search);
        const QDate after = QDate::currentDate();
        // Restored ahead of the checks that follow, because a failing QVERIFY or QCOMPARE leaves
        // the function at once.
        GvGlobal::AppPath = appPath;

        QStringList lines = *slope.getReportScript();
        // Position of the $DocHead line: the template and page-break lines push it from 0 to 2.
        const int head = theory && search ? 2 : 0;
        // The date is captured for comparison with the clock; the time is checked for its
        // two-digit shape only, as its value cannot be foreseen.
        const QRegularExpression stamp(
            QStringLiteral("^\\$DocHead,Terravex稳定计算报告,(\\d{4}\\.\\d{2}\\.\\d{2}),\\d{2}:\\d{2}:\\d{2}$"));
        // value() gives an empty string when the list is too short, so a missing line fails the
        // match instead of stopping the program on a bad index.
        const QRegularExpressionMatch m = stamp.match(lines.value(head));
        QVERIFY2(m.hasMatch(), qPrintable(lines.value(head)));
        const QDate day = QDate::fromString(m.captured(1), QStringLiteral("yyyy.MM.dd"));
        QVERIFY(day == before || day == after);
        // With the stamp checked, the line is reduced to the form headLines() uses, and the rest
        // can be compared as one exact list.
        lines[head] = QStringLiteral("$DocHead,");
        QCOMPARE(lines, headLines(theory, search, depthText, hint, 2));
    }

    // Missing options read as 0; a model without jobs holds its default job;
    // a table without materials is its head line, whole, blanks made commas.
    void headDefaults()
    {
        TestSlope slope;
        QCOMPARE(slope.fill(section({})), QString());
        // The blank between the second and third heading is what gets turned into a comma. With no
        // material row below it there is nothing to call constant or zero, so no column may be
        // taken out.
        slope.setSlopeMatTable({QStringLiteral("名称,容重 饱和容重,c,φ,新填土")});
        slope.makeReport_head(true);
        const QStringList lines = *slope.getReportScript();
        // The theory option is missing and counts as off: even with a search the script opens with
        // $DocHead and not with the template line.
        QVERIFY(lines.first().startsWith(QStringLiteral("$DocHead,")));
        QVERIFY(lines.contains(QStringLiteral("作业数量=1")));
        QVERIFY(lines.contains(QStringLiteral("搜索精度=0")));
        QVERIFY(lines.contains(QStringLiteral("设定滑面最小长度(m)=0")));
        QVERIFY(lines.contains(QStringLiteral("设定滑面最小深度(m)=0")));
        QVERIFY(lines.contains(QStringLiteral("土条数量=0")));
        // The row count 1 is the head line alone. The checks around t then show that no "饱和容重="
        // note stands before the table and that the section's closing $newline,2 follows directly.
        const qsizetype t = lines.indexOf(QStringLiteral("$Table,1,0,材料表"));
        QVERIFY(t > 0);
        QCOMPARE(lines.at(t - 1), QStringLiteral("$Text,1,10"));
        QCOMPARE(lines.at(t + 1), QStringLiteral("名称,容重,饱和容重,c,φ,新填土"));
        QCOMPARE(lines.at(t + 2), QStringLiteral("$newline,2"));
    }

    // ---- results table ---------------------------------------------------------
    void resultCell_data()
    {
        // With both sides wanted, each side found is printed, left first, joined by "^". With one
        // wanted, the smaller factor wins, and a tie prints both: 1.25 and 1.25 give
        // "1.25(左)^1.25(右)". A side that was not found never competes, so 0 against 2 gives
        // "2(右)".
        QTest::addColumn<bool>("both");
        QTest::addColumn<double>("leftFs");   // 0: not found
        QTest::addColumn<double>("rightFs");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QList<int>>("sides");
        QTest::newRow("both wanted, right only") << true << 0.0 << 1.25 << "1.25(右)" << QList<int>{1};
        QTest::newRow("both wanted, both found") << true << 1.31 << 1.25 << "1.31(左)^1.25(右)" << QList<int>{0, 1};
        QTest::newRow("both wanted, left only") << true << 1.31 << 0.0 << "1.31(左)" << QList<int>{0};
        QTest::newRow("one side, right smaller") << false << 1.31 << 1.25 << "1.25(右)" << QList<int>{1};
        QTest::newRow("one side, left smaller") << false << 1.2 << 1.25 << "1.2(左)" << QList<int>{0};
        QTest::newRow("one side, equal") << false << 1.25 << 1.25 << "1.25(左)^1.25(右)" << QList<int>{0, 1};
        QTest::newRow("one side, right only") << false << 0.0 << 2.0 << "2(右)" << QList<int>{1};
        QTest::newRow("nothing found") << true << 0.0 << 0.0 << "" << QList<int>{};
        QTest::newRow("six digits") << true << 1.23456789 << 0.0 << "1.23457(左)" << QList<int>{0};
    }
    void resultCell()
    {
        QFETCH(bool, both);
        QFETCH(double, leftFs);
        QFETCH(double, rightFs);
        // Only the right answer gets its side set; the left one keeps the default, which the
        // expected lists read as 0. A side with factor 0 in the row stays as constructed, not
        // found.
        slopeAnswer left, right;
        right.side = 1;
        if (leftFs > 0) {
            left.fs = leftFs;
            left.found = true;
        }
        if (rightFs > 0) {
            right.fs = rightFs;
            right.found = true;
        }
        QList<slopeAnswer> chosen;
        // The cell text and the list of chosen answers must agree: the list holds the sides that
        // were printed, in the same order, and stays empty when nothing was found.
        QTEST(GvSlope::resultCell(both, left, right, &chosen), "cell");
        QList<int> sides;
        for (const slopeAnswer& a : chosen)
            sides << a.side;
        QTEST(sides, "sides");
    }

    // The summary needs no model, so a bare GvSlope serves. The number in the $Table line counts
    // the head line too: 1 for the header alone, 2 with one result.
    void summaryTable()
    {
        GvSlope slope;
        const QString header = slopeJob::tableHeader();
        slope.makeReport_summary({header});
        QCOMPARE(*slope.getReportScript(),
                 QStringList({QStringLiteral("$Text,1,15"), QStringLiteral("4 计算结果"), QStringLiteral("$newline,1"),
                              QStringLiteral("$Table,1,0,表:计算结果汇总"), header}));
        // makeReport_summary adds to the script, so it is emptied first; otherwise index 3 would
        // still be the table line of the first call.
        slope.getReportScript()->clear();
        slope.makeReport_summary({header, QStringLiteral("T,1.25(右)")});
        QCOMPARE(slope.getReportScript()->at(3), QStringLiteral("$Table,2,0,表:计算结果汇总"));
        QCOMPARE(slope.getReportScript()->last(), QStringLiteral("T,1.25(右)"));
    }

    // ---- surface block ---------------------------------------------------------
    void surfaceBlock_data()
    {
        // Kind 0 is an arc and 1 a polyline. The "AF/F" line needs both sums: with either at 0 it
        // is left out. Only an arc prints a radius. The note on Bishop's method needs the polyline
        // and that method together, so an arc with Bishop and a polyline with the Swedish method
        // both go without.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("resisting");
        QTest::addColumn<double>("driving");
        QTest::addColumn<QStringList>("middle");   // lines between the factor and the direction
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("bishopNote");       // simplified Bishop on a surface that is no circle
        const QString bishop = QStringLiteral("毕肖普法");
        QTest::newRow("arc, both sums") << 0 << -1 << 150.0 << 120.0
                                        << QStringList{"AF/F=150/120", "滑面类型=圆弧", "圆弧半径(m)=7.5"} << bishop
                                        << false;
        QTest::newRow("polyline, both sums") << 1 << 1 << 150.0 << 120.0
                                             << QStringList{"AF/F=150/120", "滑面类型=多段线"} << bishop << true;
        QTest::newRow("polyline, no resisting sum")
            << 1 << -1 << 0.0 << 120.0 << QStringList{"滑面类型=多段线"} << bishop << true;
        QTest::newRow("polyline, Swedish") << 1 << -1 << 0.0 << 120.0 << QStringList{"滑面类型=多段线"}
                                           << QStringLiteral("瑞典法") << false;
        QTest::newRow("arc, no driving sum") << 0 << 1 << 150.0 << 0.0
                                             << QStringList{"滑面类型=圆弧", "圆弧半径(m)=7.5"} << bishop << false;
    }
    void surfaceBlock()
    {
        QFETCH(int, kind);
        QFETCH(int, direction);
        QFETCH(double, resisting);
        QFETCH(double, driving);
        QFETCH(QStringList, middle);
        QFETCH(QString, method);
        QFETCH(bool, bishopNote);
        TestSlopedb db;
        QVariantMap j = job(QStringLiteral("J1"));
        j[QStringLiteral("解法")] = method;
        QCOMPARE(db.fill(section({j})), QString());
        auto s = slices(&db, kind);
        // These three replace the values slices() put in, so each row fixes its own direction and
        // sums; the factor, radius and load text stay those of the helper.
        s->slideDirection = direction;
        s->resistingSum = resisting;
        s->drivingSum = driving;
        const QString side = direction < 0 ? QStringLiteral("向左滑动") : QStringLiteral("向右滑动");
        // The line put in first must survive: makeReport appends to the list it is given and does
        // not clear it.
        QStringList out{QStringLiteral("kept")};
        s->makeReport(&out);
        QStringList expected{QStringLiteral("kept"), QStringLiteral("$Text,1,10"), QStringLiteral("$newline,"),
                             QStringLiteral("$Text,1,12"), db.getJobTitle(0) + QStringLiteral("(") + side + ")",
                             QStringLiteral("$newline,"), QStringLiteral("$Text,1,10"),
                             QStringLiteral("稳定安全系数Fs=1.23457")};
        // The row's own lines sit between the factor and the direction. The side appears twice in
        // the block, in brackets after the title and again here.
        expected << middle << QStringLiteral("滑动方向=") + side;
        if (bishopNote)
            expected << QStringLiteral("提示:简化毕肖普法适用于圆弧滑面,非圆弧滑面的安全系数偏大,宜采用摩根斯顿法;");
        // The empty string is part of the block: it closes each one with a blank line.
        expected << QStringLiteral("外加荷载总量(KN):Fx=0,Fy=25") << QString();
        QCOMPARE(out, expected);
    }

    // An exitThrust other than 0 turns the block into a thrust report. The factor is then called
    // the set one (1.3), the title is the short one without the side, and the "AF/F" line is
    // missing although the sums are still 150 and 120. The thrust is printed with its sign.
    void exitThrustBlock()
    {
        TestSlopedb db;
        QCOMPARE(db.fill(section({job(QStringLiteral("J1"))})), QString());
        auto s = slices(&db, 1);
        s->fs = 1.3;
        s->exitThrust = -42.5;
        QStringList out;
        s->makeReport(&out);
        QCOMPARE(out, QStringList({QStringLiteral("$Text,1,10"), QStringLiteral("$newline,"), QStringLiteral("$Text,1,12"),
                                   db.getJobs().at(0).shortTitle(), QStringLiteral("$newline,"),
                                   QStringLiteral("$Text,1,10"), QStringLiteral("设定安全系数=1.3"),
                                   QStringLiteral("出口剩余推力Push=-42.5(KN),和滑动方向相同为正"),
                                   QStringLiteral("说明:"), QStringLiteral("Push<0,表示实际安全系数大于假定安全系数;"),
                                   QStringLiteral("push>0,表示实际安全系数小于假定安全系数;"),
                                   QStringLiteral("Push的方向和滑动面出口处的切线方向相同;"),
                                   QStringLiteral("滑面类型=多段线"), QStringLiteral("滑动方向=向左滑动"),
                                   QStringLiteral("外加荷载总量(KN):Fx=0,Fy=25"), QString()}));
    }

    // With the calculation process: the slice tables, constant columns as
    // notes, and the before-drawdown table for the drawdown jobs that need it.
    void processTables_data()
    {
        // The before-drawdown table needs the drawdown condition and then either total stress, or
        // effective stress with the excess pore pressure estimated from coefficients. The first
        // and third rows each break one of these conditions and expect no such table.
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("stress");
        QTest::addColumn<QString>("excessPore");
        QTest::addColumn<bool>("before");
        const QString effective = QStringLiteral("有效应力法");
        const QString total = QStringLiteral("总应力法");
        const QString estimated = QStringLiteral("根据孔压系数估算");
        const QString drawdown = QStringLiteral("水位降落期");
        QTest::newRow("normal run") << QStringLiteral("正常运行期") << effective << estimated << false;
        QTest::newRow("drawdown, effective, estimated") << drawdown << effective << estimated << true;
        QTest::newRow("drawdown, effective, other excess pore") << drawdown << effective << QStringLiteral("不计") << false;
        QTest::newRow("drawdown, total stress") << drawdown << total << QStringLiteral("不计") << true;
    }
    void processTables()
    {
        QFETCH(QString, condition);
        QFETCH(QString, stress);
        QFETCH(QString, excessPore);
        QFETCH(bool, before);
        QVariantMap record = job(QStringLiteral("J1"), condition, stress, QStringLiteral("(浸润线)W1"),
                                 QStringLiteral("(浸润线)W1"));
        // Set on the record afterwards, because job() has no argument for it here; it decides
        // whether the effective-stress drawdown case gets its extra table.
        record[QStringLiteral("超孔隙压力")] = excessPore;
        TestSlopedb db;
        QCOMPARE(db.fill(section({record})), QString());
        auto s = slices(&db, 0);
        // Without this flag the block ends after the load line; with it the tables follow.
        s->reportProcess = true;
        QStringList out;
        s->makeReport(&out);

        // All that must come after the load line. Each $Table line counts 4 rows, the headings and
        // three slices. The geometry headings are padded to 12 and the values under them to 11,
        // while the force tables use 12 for both.
        QStringList tail;
        // geometry: x0 and y0 vary, the width is a note, the zero columns go
        tail << QStringLiteral("土条宽度(m)=2") << QStringLiteral("$Table,4,1,表:分条几何数据")
             << cells({"x0", "y0"}, 12) << cells({"1", "0"}, 11) << cells({"3", "0.5"}, 11) << cells({"5", "1"}, 11)
             << QStringLiteral("$Text,1,10") << QStringLiteral("$newline,") << QStringLiteral("$newline,")
             << QStringLiteral("说明:") << QStringLiteral("有效重:浸润线以上为自然容重,浸润线以下浮容重.")
             << QStringLiteral("总重:计算地震惯性力所用重量,浸润线以下饱和容重.")
             << QStringLiteral("渗流水重:浸润线和坡外水位之间的水流重量.")
             << QStringLiteral("增量重:土条新填筑土层的重量,用于有效应力法") << QStringLiteral("u:渗流水重/土条宽度")
             << QStringLiteral("$newline,") << QStringLiteral("$newline,");
        // Some of these strings begin with a line feed inside the same list item. The table line
        // is one of them, so it does not start with "$" as an item, which sliceFile depends on.
        // Only the gross weights 20, 40, 60 were set for this state, hence the single column and
        // no note for c.
        if (before)
            tail << QStringLiteral("$Text,1,10") << QStringLiteral("\n水位降落前")
                 << QStringLiteral("\n$Table,4,1,表:分条力学数据(水位降落前)") << cells({"总重(KN)"}, 12)
                 << cells({"20"}, 12) << cells({"40"}, 12) << cells({"60"}, 12) << QStringLiteral("$Text,1,10")
                 << QString() << QStringLiteral("水位降落后") << QString();
        // The force table after the drawdown comes in every case. The cohesion is 10 in each slice
        // and moves into a note, leaving the effective weights as the one varying column.
        tail << QStringLiteral("$Text,1,10") << QStringLiteral("c(KPa)=10") << QStringLiteral("$Table,4,1,表:分条力学数据")
             << cells({"有效重(KN)"}, 12) << cells({"10"}, 12) << cells({"20"}, 12) << cells({"30"}, 12) << QString();

        // The lines up to the load line are the subject of surfaceBlock. From there on the whole
        // rest is compared, so a surplus table or note fails as well as a missing one.
        const qsizetype load = out.indexOf(QStringLiteral("外加荷载总量(KN):Fx=0,Fy=25"));
        QVERIFY(load > 0);
        QCOMPARE(out.mid(load + 1), tail);
    }

    // Job titles and material names are the user's: one that begins with
    // "$" stays a text line (one blank in front) in the script, in the
    // material and summary tables and in the slice text file.
    void userNamesStayText()
    {
        const QString appPath = GvGlobal::AppPath;
        TestSlope slope;
        QCOMPARE(slope.fill(section({job(QStringLiteral("$newpage"))})), QString());
        // A material name that would read as a report command if it stood at the start of a line
        // unchanged.
        slope.setSlopeMatTable({QStringLiteral("名称,容重"), QStringLiteral("$Image,19")});
        slope.makeReport_head(false);
        slope.makeReport_summary({slopeJob::tableHeader(), QStringLiteral("$newpage,1.25(右)")});
        const QStringList& script = *slope.getReportScript();
        QVERIFY(script.contains(QStringLiteral(" $Image,19")));
        QCOMPARE(script.last(), QStringLiteral(" $newpage,1.25(右)"));
        GvGlobal::AppPath = appPath;

        TestSlopedb db;
        QCOMPARE(db.fill(section({job(QStringLiteral("$newpage"))})), QString());
        // Both kinds of title are tried: 0 gives the full title with the side, 5 makes it a thrust
        // block with the short title.
        for (const int thrust : {0, 5}) {
            auto s = slices(&db, 0);
            s->exitThrust = thrust;
            QStringList out;
            s->makeReport(&out);
            const QString title = thrust == 0 ? db.getJobTitle(0) + QStringLiteral("(向左滑动)")
                                              : db.getJobs().at(0).shortTitle();
            // Makes sure the case is really met: if the title did not begin with the job's name,
            // the checks below would prove nothing.
            QVERIFY(title.startsWith(QStringLiteral("$newpage,")));
            // Index 3 is the title, after the $Text, $newline and $Text commands that open a
            // block.
            QCOMPARE(out.at(3), QLatin1Char(' ') + title);
            // tempFolder clears the folder in each round, so the second round cannot read the file
            // of the first.
            const QString path = tempFolder(QStringLiteral("names")) + QStringLiteral("/a.txt");
            QVERIFY(s->makeReportFile(path));
            // The file leaves out lines that begin with "$", so without the blank in front the
            // title would be lost from it altogether.
            QVERIFY(readGbk(path).split(QLatin1Char('\n')).contains(QLatin1Char(' ') + title));
        }
    }

    // ---- slice text file -------------------------------------------------------
    void sliceFile()
    {
        TestSlopedb db;
        // Drawdown with total stress is one of the cases that add the before-drawdown table, whose
        // line in the file is checked below.
        QVariantMap record = job(QStringLiteral("J1"), QStringLiteral("水位降落期"), QStringLiteral("总应力法"),
                                 QStringLiteral("(浸润线)W1"), QStringLiteral("(浸润线)W1"));
        QCOMPARE(db.fill(section({record})), QString());
        auto s = slices(&db, 0);
        s->reportProcess = true;
        // The "^" at the end is a mark for the report script; the file must show the line without
        // it.
        s->loadTotalText = QStringLiteral("外加荷载总量(KN):Fx=0,Fy=25^");
        const QString folder = tempFolder(QStringLiteral("圆弧搜索结果"));
        const QString path = folder + QStringLiteral("/a.txt");
        QVERIFY(s->makeReportFile(path));   // the folder is made

        // The expected text is built from the script block itself: items beginning with "$" are
        // skipped, each "^" is taken out and every item ends in one line feed, the empty last one
        // included. The contents of the block are checked in other tests; this one checks what the
        // file does with them.
        QStringList block;
        s->makeReport(&block);
        QString expected;
        for (const QString& line : block)
            if (!line.startsWith(QLatin1Char('$')))
                expected += QString(line).remove(QLatin1Char('^')) + QLatin1Char('\n');
        const QString text = readGbk(path);
        QCOMPARE(text, expected);
        QVERIFY(!text.contains(QLatin1Char('^')));
        // no report command, except the before-drawdown table line that
        // follows its line feed
        const QStringList lines = text.split(QLatin1Char('\n'));
        const QString beforeTable = QStringLiteral("$Table,4,1,表:分条力学数据(水位降落前)");
        // Splitting at line feeds parts the item that began with one, so its table line now stands
        // alone behind an empty line. It is the one line allowed to start with "$"; the usual
        // force table, an item that does start with "$", must be absent.
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i) != beforeTable)
                QVERIFY2(!lines.at(i).startsWith(QLatin1Char('$')), qPrintable(lines.at(i)));
            else
                QCOMPARE(lines.at(i - 1), QString());
        QVERIFY(lines.contains(QStringLiteral("土条宽度(m)=2")));
        QVERIFY(lines.contains(QStringLiteral("c(KPa)=10")));
        QVERIFY(lines.contains(QStringLiteral("外加荷载总量(KN):Fx=0,Fy=25")));
        QCOMPARE(lines.count(beforeTable), 1);
        QVERIFY(!lines.contains(QStringLiteral("$Table,4,1,表:分条力学数据")));
        // 8-bit text is GBK: "稳" is two bytes
        QFile f(path);
        // Looks at the raw bytes, with no decoding in between, and so also pins the single line
        // feed after the factor.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains(GvTextCodec::toGbk(QStringLiteral("稳定安全系数Fs=1.23457\n"))));

        // a second call replaces the file
        s->fs = 2;
        // The new factor must be there and the old one gone, which rules out appending to the
        // existing file. A whole number prints without decimals, "2".
        QVERIFY(s->makeReportFile(path));
        QVERIFY(readGbk(path).contains(QStringLiteral("稳定安全系数Fs=2\n")));
        QVERIFY(!readGbk(path).contains(QStringLiteral("1.23457")));
    }

    void sliceFileName_data()
    {
        // Both path separators become "_", so a title cannot name a folder: "../x" turns into
        // ".._x". Everything else passes through unchanged, and the sign of the direction picks
        // the ending, -1 for "_左" and 1 for "_右".
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain, left") << "J1,正常运行期" << -1 << "J1,正常运行期_左.txt";
        QTest::newRow("plain, right") << "J1" << 1 << "J1_右.txt";
        QTest::newRow("separators") << "a/b\\c" << 1 << "a_b_c_右.txt";
        QTest::newRow("parent folder") << "../x" << -1 << ".._x_左.txt";
        QTest::newRow("other characters kept") << "W1-->W2:*?,0.1g" << -1 << "W1-->W2:*?,0.1g_左.txt";
    }
    void sliceFileName()
    {
        QFETCH(QString, title);
        QFETCH(int, direction);
        QTEST(GvSlope::sliceFileName(title, direction), "name");
    }

    // A job title with path separators: the file lands in the given folder.
    void reportSurfaceSeparators()
    {
        // The driver is itself the model here: slices() takes its address as the GvSlopedb, so
        // titles and surface come from the same jobs.
        TestSlope slope;
        QCOMPARE(slope.fill(section({job(QStringLiteral("../up/a\\b"))})), QString());
        auto s = slices(&slope, 0);
        const QString root = tempFolder(QStringLiteral("separators"));
        // The target lies below root/slope so that a title used as a path would show: "../up/"
        // taken from this folder leads to root/slope/up, one of the two places checked at the end.
        const QString folder = root + QStringLiteral("/slope/圆弧搜索结果");
        QSignalSpy spy(&slope, &GvSlope::info);
        QVERIFY(slope.reportSurface(s.get(), folder));
        QCOMPARE(spy.count(), 0);
        // The name is worked out from the full title with plain replacements, not through
        // sliceFileName, so it checks that function's use independently.
        QString name = slope.getJobTitle(0) + QStringLiteral("_左.txt");
        name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});   // ".." starts it
        QVERIFY(!QDir(root + QStringLiteral("/slope/up")).exists());
        QVERIFY(!QDir(root + QStringLiteral("/up")).exists());
        // the block went into the report script as well
        QVERIFY(slope.getReportScript()->contains(slope.getJobTitle(0) + QStringLiteral("(向左滑动)")));
        // The process option was not set, so the block in the script has no slice tables.
        QVERIFY(!slope.getReportScript()->contains(QStringLiteral("$Table,4,1,表:分条几何数据")));
    }

    // The option "包含计算过程" reaches the block; the short title names the
    // file of an exit thrust.
    void reportSurfaceOptionAndShortTitle()
    {
        // The slider's own reportProcess is left alone; the tables can appear only because
        // reportSurface carries the driver's option over to it.
        TestSlope slope;
        QCOMPARE(slope.fill(section({job(QStringLiteral("J1"))})), QString());
        slope.setSlopeOptions({{QStringLiteral("包含计算过程"), true}});
        auto s = slices(&slope, 0);
        s->exitThrust = 3;
        const QString folder = tempFolder(QStringLiteral("thrust"));
        // The third argument asks for the short title in the file name; the side ending is still
        // added, left from the helper's direction.
        QVERIFY(slope.reportSurface(s.get(), folder, true));
        QVERIFY(slope.getReportScript()->contains(QStringLiteral("$Table,4,1,表:分条几何数据")));
        QVERIFY(QFile::exists(folder + QLatin1Char('/') + slope.getJobs().at(0).shortTitle() + QStringLiteral("_左.txt")));
    }

    // A file that cannot be written is reported through info.
    void unwritableFile()
    {
        TestSlope slope;
        QCOMPARE(slope.fill(section({job(QStringLiteral("J1"))})), QString());
        auto s = slices(&slope, 0);
        const QString root = tempFolder(QStringLiteral("unwritable"));
        QVERIFY(QDir().mkpath(root));
        // a plain file where the folder should be
        const QString blocker = root + QStringLiteral("/圆弧搜索结果");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Called directly, the slice set just returns false; the message to the user is the
        // driver's part, checked next.
        QVERIFY(!s->makeReportFile(blocker + QStringLiteral("/x.txt")));

        QSignalSpy spy(&slope, &GvSlope::info);
        // One failed file gives one message and a false result, so a caller can tell without
        // listening to the signal.
        QVERIFY(!slope.reportSurface(s.get(), blocker));
        QCOMPARE(spy.count(), 1);
        // The path is shown with the platform's separators. The -1 repeats the direction set by
        // slices(), on which the file name depends.
        const QString path = QDir::toNativeSeparators(blocker + QLatin1Char('/')
                                                      + GvSlope::sliceFileName(slope.getJobTitle(0), -1));
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("文件无法写入:") + path);
        // the report text is still there
        QVERIFY(slope.getReportScript()->contains(QStringLiteral("稳定安全系数Fs=1.23457")));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included at the
// end, after the full class definition.
GV_TEST_CLASS(TstSlopeReport)
#include "tst_slopereport.moc"
