// The safety factor and exit thrust of a picked slip surface, checked on a
// wedge behind a vertical face with closed forms worked by hand: a plane at
// 45 degrees through the toe of a face of height h in soil with c and
// phi = 0 gives Fs = 4c/(gamma h), and for an assumed factor F the exit
// thrust h (gamma h - 4c/F) / (2 sqrt 2).
#include "slopeguifixture.h"

#include "femconst.h"
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "gvcaditem54_slopeslide.h"
#include "gvslope.h"
#include "gvslopedocument.h"
#include "gvtestregistry.h"

#include <QDir>
#include <QInputDialog>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace slopegui;

namespace {

// These values make the closed forms easy to follow: the factor is 4 * 60 / (20 * 10) = 1.2.
// Changing one of them moves the expected results of the wedge tests with it.
const double H = 10;       // face height, m
const double C = 60;       // cohesion, kPa
const double GAMMA = 20;   // unit weight, kN/m3

// The ratio of the cohesion along the plane, c h sqrt 2 = 848.5, to the weight component along it,
// gamma h^2 / (2 sqrt 2) = 707.1 kN per metre.
double wedgeFs()
{
    return 4 * C / (GAMMA * H);
}

// Driving force less the cohesion divided by F, so it is zero at F = 1.2, -141.4 at F = 1 and
// +141.4 at F = 1.5. F must not be zero.
double wedgePush(double F)
{
    return H * (GAMMA * H - 4 * C / F) / (2 * std::sqrt(2.0));
}

// Takes the last argument of each recorded signal, in the order they were sent. Call it after the
// pick, since it copies what the spy holds at that moment.
QStringList texts(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& args : spy)
        out << args.last().toString();
    return out;
}

// A wedge document with one job per method, the zones handed over as the
// pick does, and a driver bound to it.
struct Wedge
{
    explicit Wedge(const QStringList& methods, int slices = 40)
    {
        // The slice count is set before the model and the driver are used, and noSlices passes
        // counts outside the allowed range through here.
        setSlopeOptions({{QStringLiteral("土条数量(>10)"), slices}});
        wedgeModel(doc, H, C, GAMMA, methods);
        doc.Slope_setZones(doc.Slope_getZonesByteArray());
        slope.setCad(&doc);
    }
    // The number after "tag=" in the line that starts with the job title.
    double value(const QStringList& lines, int job, const QString& tag) const
    {
        // The tag carries its own comma and equals sign, such as ",Fs=", so the title has to match
        // up to its end. The first matching line counts, and the rest of that line must be a plain
        // number.
        const QString head = slope.getJobTitle(job) + tag;
        for (const QString& l : lines)
            if (l.startsWith(head))
                return l.mid(head.size()).toDouble();
        // Not a number makes each comparison false, so a missing line fails the tolerance checks
        // of the callers instead of passing as zero.
        return std::nan("");
    }
    // Declared before the driver, so it is built first and destroyed last: the driver holds a
    // pointer to it.
    GvCAD2dApp doc;
    GvSlope slope;
};

// Answers the exit-thrust input with the factor; no input dialog: rejected.
DialogAnswers::Answer enterFactor(double F, QStringList* seen = nullptr)
{
    // The list is captured as a pointer and must outlive the dialog. The returned code is the
    // result with which the dialog closes.
    return [F, seen](QDialog* d) {
        auto* input = qobject_cast<QInputDialog*>(d);
        if (!input)
            return int(QDialog::Rejected);
        // Recorded before the factor is entered, so the list holds the preset value and not F. The
        // order is title, label, value, minimum, maximum, decimals, and fileNames compares it as a
        // whole.
        if (seen)
            *seen << input->windowTitle() << input->labelText() << QString::number(input->doubleValue())
                  << QString::number(input->doubleMinimum()) << QString::number(input->doubleMaximum())
                  << QString::number(input->doubleDecimals());
        input->setDoubleValue(F);
        return int(QDialog::Accepted);
    };
}

// From the crest point (-10, 10) down to the toe (0, 0), which is 45 degrees and 14.14 m long. The
// soil above it slides to the right.
const Outline planeLeftToRight{QPointF(-H, H), QPointF(0, 0)};

// A mesh of 1 m squares of material 0 over x 0..60, y 0..20 under the
// search fixture's slope, with a seepage state "S1" (pressure head
// 14 - 0.1 x - y: a water table from 14 m under the crest's left end to the
// level ground at x = 40, through every trial surface; gradients 0.1 and
// 0.05) and a stress state "step=1,Time=0" whose excess pore pressure is
// 2 (20 - y) kPa.
void addResults(GvCAD2dApp& doc)
{
    femdb* mesh = doc.getMesh();
    // Nodes are added row by row from the bottom, 61 to a row, so the node at (i, j) has index j *
    // 61 + i. The element loop depends on this.
    for (int j = 0; j <= 20; ++j)
        for (int i = 0; i <= 60; ++i) {
            const double c[2] = {double(i), double(j)};
            mesh->AddXYZ(c);
        }
    for (int j = 0; j < 20; ++j)
        for (int i = 0; i < 60; ++i) {
            // Corners run anticlockwise from the lower left. The first element has nodes 0, 1, 62,
            // 61, which are (0, 0), (1, 0), (1, 1) and (0, 1).
            const int a = j * 61 + i;
            const int nodes[4] = {a, a + 1, a + 62, a + 61};
            mesh->AddEle(femConst::Quad4, 0, 0, nodes);
        }
    // The mesh is finished before the states are added, because their values are written by its
    // node and element numbers.
    mesh->sortbyloadid();
    femStates* seep = doc.getSeepStates();
    seep->addState(QStringLiteral("S1"), 0, 4);
    femState* s = seep->last();
    const int head = seep->findNodeVarIndex(QStringLiteral("水压(m)"));
    // The value is zero on the water table and negative above it: 7 at (20, 5), 0 at (40, 10) and
    // -6 at (0, 20).
    for (int n = 0; n < s->getNumofNode(); ++n)
        s->set1NodeValue(head, n, 14 - 0.1 * mesh->get1x(n) - mesh->get1y(n));
    // Each element gets four equal values, so the gradient is the same all over the field. The 0.1
    // in x matches the head, which falls by 0.1 per metre.
    const double gx[4] = {0.1, 0.1, 0.1, 0.1}, gy[4] = {0.05, 0.05, 0.05, 0.05};
    for (int e = 0; e < s->getNumofEle(); ++e) {
        s->set1EleValue(seep->findEleVarIndex(QStringLiteral("x水力坡降"), 0), e, gx, 4);
        s->set1EleValue(seep->findEleVarIndex(QStringLiteral("y水力坡降"), 0), e, gy, 4);
    }
    femStates* stress = doc.getStressStates();
    // The table gets this single column, which is why the loop below can write to column 0 without
    // looking it up.
    stress->setNodeTableHead({QStringLiteral("超孔隙压力(KPa)")});
    stress->addState(QStringLiteral("step=1,Time=0"), 0, 4);
    // Grows with depth below the crest level: 0 at y = 20, 20 at y = 10 and 40 kPa at y = 0.
    for (int n = 0; n < stress->last()->getNumofNode(); ++n)
        stress->last()->set1NodeValue(0, n, 2 * (20 - mesh->get1y(n)));
}

} // namespace

// The tests call itemsPicked as a pick in the drawing would and read the outcome from the info
// signal, the drawn items and the files. The last argument is the mode: 1 computes the safety
// factor, 2 asks for a factor and computes the exit thrust.
class TstSlopePicked : public QObject
{
    Q_OBJECT

private slots:
    void wedgeFactor_data();
    void wedgeFactor();
    void wedgeThrust_data();
    void wedgeThrust();
    void nothingWithoutOneItem_data();
    void nothingWithoutOneItem();
    void surfaceDirection_data();
    void surfaceDirection();
    void arcByItsCentre();
    void secondJobFails();
    void thrustCancelled();
    void fileNames();
    void noSlices_data();
    void noSlices();
    void sliceFileUnwritable();
    void titleWithSeparators();
    void drawnTitles();
    void pickedAsSearched_data();
    void pickedAsSearched();
    void anchorSpacingReason();
};

// With phi = 0 the strength on the plane does not depend on the normal force, so the slice methods
// have to meet the closed form whatever they assume between slices. The element method gets one
// per cent.
void TstSlopePicked::wedgeFactor_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<double>("tolerance");   // relative
    QTest::newRow("Swedish") << QStringLiteral("瑞典法") << 1e-6;
    QTest::newRow("Swedish, unit-weight substitution") << QStringLiteral("瑞典法(容重替代)") << 1e-6;
    QTest::newRow("Bishop") << QStringLiteral("毕肖普法") << 1e-6;
    QTest::newRow("element method") << QStringLiteral("摩根斯顿法") << 0.01;
}

void TstSlopePicked::wedgeFactor()
{
    QFETCH(QString, method);
    QFETCH(double, tolerance);
    Wedge w({method});
    // The spy is made after the fixture, so messages from building the model are not in the list.
    QSignalSpy infos(&w.slope, &GvSlope::info);
    GvCadItem* line = addItem(w.doc, 1, planeLeftToRight);
    QList<GvCadItem*> items{line};
    w.slope.itemsPicked(&items, 1, 1);
    const QStringList lines = texts(infos);
    const double fs = w.value(lines, 0, QStringLiteral(",Fs="));
    // The error is relative to the expected 1.2. On failure the whole log is shown, since a
    // refused surface leaves its reason there.
    QVERIFY2(std::abs(fs / wedgeFs() - 1) < tolerance, qPrintable(lines.join('\n')));
}

// The rows take both signs and the zero between them: 0 at 1.2, -141.4 at 1.0 and +141.4 at 1.5,
// so a reversed sign cannot pass.
void TstSlopePicked::wedgeThrust_data()
{
    QTest::addColumn<double>("F");
    QTest::newRow("at the wedge's factor: zero") << wedgeFs();
    QTest::newRow("below it: negative") << 1.0;
    QTest::newRow("above it: positive") << 1.5;
}

void TstSlopePicked::wedgeThrust()
{
    QFETCH(double, F);
    Wedge w({QStringLiteral("毕肖普法")});
    // Must exist before the pick, because the input dialog opens and closes inside itemsPicked.
    DialogAnswers answers(enterFactor(F));
    QSignalSpy infos(&w.slope, &GvSlope::info);
    QList<GvCadItem*> items{addItem(w.doc, 1, planeLeftToRight)};
    w.slope.itemsPicked(&items, 1, 2);
    const QStringList lines = texts(infos);
    QVERIFY2(lines.contains(QStringLiteral("计算指定滑动面出口推力...")), qPrintable(lines.join('\n')));
    const double push = w.value(lines, 0, QStringLiteral(",Push="));
    // 1 % of the driving force of the wedge.
    const double scale = GAMMA * H * H / (2 * std::sqrt(2.0));
    QVERIFY2(std::abs(push - wedgePush(F)) < 0.01 * scale,
             qPrintable(QStringLiteral("push %1, closed form %2\n").arg(push).arg(wedgePush(F)) + lines.join('\n')));
}

// A count other than 1 is tried with a good list, and the count 1 with an empty or absent list, so
// each condition has to be refused by itself.
void TstSlopePicked::nothingWithoutOneItem_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("itemCount");   // -1: no list
    QTest::newRow("n = 0") << 0 << 1;
    QTest::newRow("n = 2") << 2 << 1;
    QTest::newRow("empty list") << 1 << 0;
    QTest::newRow("no list") << 1 << -1;
}

void TstSlopePicked::nothingWithoutOneItem()
{
    QFETCH(int, n);
    QFETCH(int, itemCount);
    Wedge w({QStringLiteral("毕肖普法")});
    GvCadItem* line = addItem(w.doc, 1, planeLeftToRight);
    QList<GvCadItem*> items;
    if (itemCount > 0)
        items << line;
    // Made without an answer function, it serves only to count dialogs; none may open.
    DialogAnswers answers;
    QSignalSpy infos(&w.slope, &GvSlope::info);
    QSignalSpy docLines(&w.doc, &GvCAD2dBase::sig_msg);
    // Taken after the line was added, so that line does not count as a change.
    const int before = int(w.doc.GvItems().size());
    w.slope.itemsPicked(itemCount < 0 ? nullptr : &items, n, 1);
    QCOMPARE(infos.size(), 0);
    QCOMPARE(docLines.size(), 0);   // not even the zone check wrote its line
    QCOMPARE(DialogAnswers::count(), 0);
    QCOMPARE(int(w.doc.GvItems().size()), before);
}

// The first two rows run along the wedge's plane in opposite directions and must give the same
// factor. In the third, x goes from -2 back to -4, so one x has several y.
void TstSlopePicked::surfaceDirection_data()
{
    QTest::addColumn<Outline>("points");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("left to right") << Outline{QPointF(-H, H), QPointF(-H / 2, H / 2), QPointF(0, 0)} << true;
    QTest::newRow("right to left") << Outline{QPointF(0, 0), QPointF(-H / 2, H / 2), QPointF(-H, H)} << true;
    QTest::newRow("folding back")
        << Outline{QPointF(-H, H), QPointF(-2, 2), QPointF(-4, 1), QPointF(0, 0)} << false;
}

void TstSlopePicked::surfaceDirection()
{
    QFETCH(Outline, points);
    QFETCH(bool, accepted);
    Wedge w({QStringLiteral("瑞典法")});
    QSignalSpy infos(&w.slope, &GvSlope::info);
    QList<GvCadItem*> items{addItem(w.doc, 4, points)};
    w.slope.itemsPicked(&items, 1, 1);
    const QStringList lines = texts(infos);
    if (accepted) {
        QVERIFY2(std::abs(w.value(lines, 0, QStringLiteral(",Fs=")) / wedgeFs() - 1) < 1e-6, qPrintable(lines.join('\n')));
        QCOMPARE(w.doc.GvItems(54).size(), 1);
    } else {
        // The whole log is compared: the refusal is the only line, so no job was started.
        QCOMPARE(lines, QStringList{QStringLiteral("滑面形状不符合要求:y=f(x)不唯一;")});
        QCOMPARE(w.doc.GvItems(54).size(), 0);
    }
}

void TstSlopePicked::arcByItsCentre()
{
    Wedge w({QStringLiteral("瑞典法")});
    // A circle through the crest point and the toe, centre (2, 12).
    const QPointF centre(2, 12);
    // Both points are sqrt(12^2 + 2^2) = 12.166 from the centre: the crest point is 12 to the left
    // and 2 down, the toe 2 to the left and 12 down.
    const double r = std::hypot(2.0, 12.0);
    // A third point on the circle, down and to the left of the centre at about (-6.6, 3.4). The
    // chord is at y = 6.6 there, so the arc bulges below it.
    const QPointF mid = centre + QPointF(-r / std::sqrt(2.0), -r / std::sqrt(2.0));
    QList<GvCadItem*> items{addItem(w.doc, 2, {QPointF(-H, H), mid, QPointF(0, 0)})};
    QSignalSpy infos(&w.slope, &GvSlope::info);
    w.slope.itemsPicked(&items, 1, 1);
    const QStringList lines = texts(infos);
    // The closed form holds for the plane only, so here a positive factor is enough, and the slice
    // file shows that the surface was taken as an arc.
    QVERIFY2(w.value(lines, 0, QStringLiteral(",Fs=")) > 0, qPrintable(lines.join('\n')));
    const QString file = w.slope.workDir() + '/' + w.slope.getJobTitle(0) + QStringLiteral("_右.txt");
    const QString text = readGbk(file);
    QVERIFY2(text.contains(QStringLiteral("滑面类型=圆弧")), qPrintable(text));
    // The radius is derived from the three points of the item, so the text 12.1655 shows that the
    // centre was recovered correctly.
    QVERIFY2(text.contains(QStringLiteral("圆弧半径(m)=%1").arg(r, 0, 'g', 6)), qPrintable(text));
}

// A job that fails must not stop the ones after it. The method in the middle gives a message and a
// -1 for this surface, while the first and third still report a factor.
void TstSlopePicked::secondJobFails()
{
    Wedge w({QStringLiteral("瑞典法"), QStringLiteral("推力传递法"), QStringLiteral("毕肖普法")});
    QSignalSpy infos(&w.slope, &GvSlope::info);
    QList<GvCadItem*> items{addItem(w.doc, 1, planeLeftToRight)};
    w.slope.itemsPicked(&items, 1, 1);
    const QStringList lines = texts(infos);
    const qsizetype start = lines.indexOf(QStringLiteral("计算指定滑动面安全系数..."));
    QVERIFY2(start >= 0, qPrintable(lines.join('\n')));
    // Drops everything up to the start line. What remains is one line for the first job, two for
    // the failing one and one for the third, and the count is checked before the lines are read by
    // index.
    const QStringList jobs = lines.mid(start + 1);
    QCOMPARE(jobs.size(), 4);
    QVERIFY(jobs.at(0).startsWith(w.slope.getJobTitle(0) + QStringLiteral(",Fs=")));
    QVERIFY(jobs.at(1).startsWith(w.slope.getJobTitle(1)));
    QCOMPARE(jobs.at(2), QStringLiteral("-1"));
    QVERIFY(jobs.at(3).startsWith(w.slope.getJobTitle(2) + QStringLiteral(",Fs=")));
    // Only the two jobs with a result are drawn.
    QCOMPARE(w.doc.GvItems(54).size(), 2);
}

void TstSlopePicked::thrustCancelled()
{
    Wedge w({QStringLiteral("毕肖普法")});
    const QString folder = w.slope.workDir() + QStringLiteral("/出口推力计算");
    // The folder can remain from an earlier run or another test, and its files would make the
    // check for an empty folder fail.
    QDir(folder).removeRecursively();
    QStringList seen;
    DialogAnswers answers([&seen](QDialog* d) {
        if (auto* input = qobject_cast<QInputDialog*>(d))
            seen << input->windowTitle() << input->labelText();
        return int(QDialog::Rejected);
    });
    QSignalSpy infos(&w.slope, &GvSlope::info);
    QList<GvCadItem*> items{addItem(w.doc, 1, planeLeftToRight)};
    w.slope.itemsPicked(&items, 1, 2);
    QCOMPARE(seen, (QStringList{QStringLiteral("计算出口推力"), QStringLiteral("输入安全系数:")}));
    // Cancelling comes before the start line, so nothing at all is reported.
    QCOMPARE(infos.size(), 0);
    QVERIFY(!QDir(folder).exists() || QDir(folder).isEmpty());
    QCOMPARE(w.doc.GvItems(54).size(), 0);
    // The report was restarted with its head all the same.
    QVERIFY(!w.slope.getReportScript()->isEmpty());
}

// Covers the three parts of a file name: the folder by mode, the title by mode (full for the
// factor, short for the thrust) and the ending by sliding direction.
void TstSlopePicked::fileNames()
{
    Wedge w({QStringLiteral("毕肖普法")});
    QList<GvCadItem*> items{addItem(w.doc, 1, planeLeftToRight)};
    w.slope.itemsPicked(&items, 1, 1);
    const QString title = w.slope.getJobTitle(0);
    QVERIFY(QFile::exists(w.slope.workDir() + '/' + title + QStringLiteral("_右.txt")));

    // Mode 2 by the short title, in its own folder; the input's settings.
    QStringList seen;
    DialogAnswers answers(enterFactor(1.1, &seen));
    w.slope.itemsPicked(&items, 1, 2);
    // The preset is 1.2 although 1.1 is entered, because enterFactor records the fields before it
    // changes them.
    QCOMPARE(seen, (QStringList{QStringLiteral("计算出口推力"), QStringLiteral("输入安全系数:"), "1.2", "0.001",
                                "1000", "5"}));
    const QString shortTitle = w.slope.getJobs().at(0).shortTitle();
    QVERIFY(QFile::exists(w.slope.workDir() + QStringLiteral("/出口推力计算/") + shortTitle + QStringLiteral("_右.txt")));

    // Sliding to the left: a mirrored wedge.
    GvCAD2dApp mirror;
    setSlopeOptions({{QStringLiteral("土条数量(>10)"), 20}});
    addMaterial(mirror, QStringLiteral("粘土"), GAMMA, C, 0);
    // The soil lies to the right of the face at x = 0 and the low ground to the left, so the plane
    // from (0, 0) up to (10, 10) slides left and the file has to end in the other direction mark.
    addZone(mirror, {QPointF(-40, -20), QPointF(40, -20), QPointF(40, H), QPointF(0, H), QPointF(0, 0), QPointF(-40, 0)},
            QStringLiteral("粘土"));
    mirror.Slope_SetJobs({job(QStringLiteral("M"), QStringLiteral("瑞典法"))});
    mirror.Slope_setZones(mirror.Slope_getZonesByteArray());
    GvSlope slope;
    slope.setCad(&mirror);
    QSignalSpy infos(&slope, &GvSlope::info);
    QList<GvCadItem*> left{addItem(mirror, 1, {QPointF(0, 0), QPointF(H, H)})};
    slope.itemsPicked(&left, 1, 1);
    // Makes sure that the pick left a job in the driver before its title is read by index.
    QCOMPARE(slope.getJobs().size(), 1);
    const QString mirrorFile = slope.workDir() + '/' + slope.getJobTitle(0) + QStringLiteral("_左.txt");
    QVERIFY2(QFile::exists(mirrorFile), qPrintable(texts(infos).join('\n')));
}

// No slices, or more than the cap: refused with a message before any slice
// is made.
void TstSlopePicked::noSlices_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("message");
    // Both ends of the range are refused with their own message, which repeats the count as given.
    QTest::newRow("none") << 0 << QStringLiteral("土条数量错误:0,应大于0!");
    QTest::newRow("above the cap") << 100000 << QStringLiteral("土条数量错误:100000,不能超过2000!");
}

void TstSlopePicked::noSlices()
{
    QFETCH(int, count);
    QFETCH(QString, message);
    Wedge w({QStringLiteral("毕肖普法")}, count);
    QSignalSpy infos(&w.slope, &GvSlope::info);
    QList<GvCadItem*> items{addItem(w.doc, 1, planeLeftToRight)};
    w.slope.itemsPicked(&items, 1, 1);
    // The log holds the refusal and nothing else, not even the start line.
    QCOMPARE(texts(infos), QStringList{message});
    QCOMPARE(w.doc.GvItems(54).size(), 0);
}

void TstSlopePicked::sliceFileUnwritable()
{
    Wedge w({QStringLiteral("瑞典法")});
    QList<GvCadItem*> items{addItem(w.doc, 1, planeLeftToRight)};
    // The first pick is a normal one. It fills the driver's jobs, so the title can be read, and
    // writes the file whose path is then blocked.
    w.slope.itemsPicked(&items, 1, 1);
    const QString path = w.slope.workDir() + '/' + w.slope.getJobTitle(0) + QStringLiteral("_右.txt");
    QVERIFY(QFile::remove(path));
    // A directory with the file's name makes opening it for writing fail whatever rights the user
    // has, which taking away write permission would not ensure.
    QVERIFY(QDir().mkpath(path));
    QSignalSpy infos(&w.slope, &GvSlope::info);
    w.slope.itemsPicked(&items, 1, 1);
    // Removed before any check on the result, because a failing check returns at once and would
    // leave the path blocked for later tests.
    QDir(path).removeRecursively();
    const QStringList lines = texts(infos);
    bool told = false;
    for (const QString& l : lines)
        told = told || (l.contains(QStringLiteral("写入")) && l.contains(QDir::toNativeSeparators(path)));
    QVERIFY2(told, qPrintable(lines.join('\n')));
    // The job's result still follows.
    QVERIFY(!std::isnan(w.value(lines, 0, QStringLiteral(",Fs="))));
}

void TstSlopePicked::titleWithSeparators()
{
    setSlopeOptions({{QStringLiteral("土条数量(>10)"), 20}});
    GvCAD2dApp doc;
    // Builds the wedge with no methods, since the job is set by hand below to carry its special
    // title.
    wedgeModel(doc, H, C, GAMMA, {});
    doc.Slope_SetJobs({job(QStringLiteral("上/下\\游"), QStringLiteral("瑞典法"))});
    doc.Slope_setZones(doc.Slope_getZonesByteArray());
    GvSlope slope;
    slope.setCad(&doc);
    QList<GvCadItem*> items{addItem(doc, 1, planeLeftToRight)};
    slope.itemsPicked(&items, 1, 1);
    // Both kinds of slash turn into an underscore; otherwise the title would point into a folder.
    // The star stands for the rest of the job title, which follows the name.
    const QStringList files = QDir(slope.workDir()).entryList({QStringLiteral("上_下_游*_右.txt")}, QDir::Files);
    QCOMPARE(files.size(), 1);
}

void TstSlopePicked::drawnTitles()
{
    Wedge w({QStringLiteral("瑞典法"), QStringLiteral("毕肖普法"), QStringLiteral("瑞典法(容重替代)")}, 20);
    QList<GvCadItem*> items{addItem(w.doc, 1, planeLeftToRight)};
    w.slope.itemsPicked(&items, 1, 1);
    QList<GvCadItem54_SlopeSlide*> drawn;
    for (GvCadItem* item : w.doc.GvItems(54))
        drawn << qobject_cast<GvCadItem54_SlopeSlide*>(item);
    QCOMPARE(drawn.size(), 3);

    // Bounds -40..40: W = 80/1.8, h = W/45; the toe (0, 0) is the right end.
    const double W = 80 / 1.8;
    const double h = W / 45;
    // The surface is 10 wide and the titles start a twentieth of that, 0.5, to the right of the
    // toe.
    const double width = H / 20;
    for (int job = 0; job < 3; ++job) {
        QString title = w.slope.getJobTitle(job);
        // The two parts must be in the job title first; otherwise removing them would prove
        // nothing about the drawn title, which leaves them out.
        QVERIFY(title.contains(QStringLiteral(",无降雨")));
        QVERIFY(title.contains(QStringLiteral(",0g")));
        title.remove(QStringLiteral(",无降雨"));
        title.remove(QStringLiteral(",0g"));
        GvCadItem54_SlopeSlide* item = nullptr;
        for (GvCadItem54_SlopeSlide* d : drawn)
            if (d->texts.first().startsWith(title + QStringLiteral(",Fs=")))
                item = d;
        QVERIFY2(item, qPrintable(title));
        const QPointF anchor = item->GetNodes()->first();
        QVERIFY2(std::abs(anchor.x() - width) < 1e-9, qPrintable(QString::number(anchor.x())));
        // The first job is on top: job 0 is at y = 5.93, job 1 at 2.96 and job 2 level with the
        // toe at 0. The sign is turned because items hold y pointing down.
        QVERIFY2(std::abs(-anchor.y() - 3 * h * (2 - job)) < 1e-9, qPrintable(QString::number(-anchor.y())));
        QVERIFY(std::abs(item->getTextHeight() - 2 * h) < 1e-9);
        QCOMPARE(item->lineWidths.first(), 3);
        QCOMPARE(item->lineColors.first(), QColor(Qt::red));
    }
}

// The least surface of the curve search, drawn as a polyline and picked,
// gives the search's factor: the pick makes its slice set as the search
// does, with the document's mesh and results and the analysis options. A
// second job without the seepage field or the stress state shows that they
// change the factor of that surface.
void TstSlopePicked::pickedAsSearched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("vertical seismic force") << "seismic";
    QTest::newRow("seepage field") << "seepage";
    QTest::newRow("excess pore pressure of a stress state") << "stress";
}

void TstSlopePicked::pickedAsSearched()
{
    QFETCH(QString, kind);
    // A coarse search is enough, because the test compares the pick with whatever surface the
    // search found. Search and pick share these options, so both use 20 slices.
    setSlopeOptions({{QStringLiteral("搜索精度级别(1~5)"), 1},
                     {QStringLiteral("土条数量(>10)"), 20},
                     {QStringLiteral("计算垂直地震惯性力"), 1},
                     {QStringLiteral("渗流力积分精度(1~5)"), 2}});
    GvCAD2dApp doc;
    // Makes the slope without jobs; they are set below, after the mesh and the results are in the
    // document.
    slopeModel(doc, 0);
    addResults(doc);
    PropertyData* j = job(QStringLiteral("J1"), QStringLiteral("毕肖普法"), kind == "seismic" ? 0.2 : 0.0);
    if (kind == "seismic")
        addItem(doc, 57, {QPointF(0, 0)});   // the dam base level
    // The name after the prefix must be that of the state made by addResults, as must the stress
    // state's name below.
    if (kind == "seepage")
        j->updatePropertyValue(QStringLiteral("渗流"), QStringLiteral("(渗流场)S1"));
    if (kind == "stress") {
        j->updatePropertyValue(QStringLiteral("工况"), QStringLiteral("施工期"));
        j->updatePropertyValue(QStringLiteral("超孔隙压力"), QStringLiteral("step=1,Time=0"));
    }
    // The job with the load comes first, so its index is 0 in the answers as well as in the log.
    // The seismic case gets no second job and so ends after the first comparison.
    QList<PropertyData*> jobs{j};
    if (kind != "seismic")
        jobs << job(QStringLiteral("J2"), QStringLiteral("毕肖普法"));
    doc.Slope_SetJobs(jobs);
    doc.Slope_setZones(doc.Slope_getZonesByteArray());
    GvSlope slope;
    slope.setCad(&doc);
    // Comes after jobs, zones and results are in the document, and before the search that works on
    // them.
    GvSlopeDocument::prepare(&slope);
    QSignalSpy searched(&slope, &GvSlope::info);
    QVERIFY2(slope.solvMinFs(1), qPrintable(texts(searched).join('\n')));
    QVERIFY2(!slope.getAnswers()->isEmpty(), qPrintable(texts(searched).join('\n')));
    // A copy, so the factor and the nodes remain whatever the pick does to the driver's list.
    const slopeAnswer answer = slope.getAnswers()->first();

    QCOMPARE(answer.job, 0);

    QSignalSpy infos(&slope, &GvSlope::info);
    QList<GvCadItem*> items{addItem(doc, 4, answer.nodes)};
    slope.itemsPicked(&items, 1, 1);
    const QStringList lines = texts(infos);
    // Returns the factor as printed, not as a number, so it can be compared digit for digit. An
    // empty string means that the job reported none.
    const auto picked = [&](int job) {
        const QString head = slope.getJobTitle(job) + QStringLiteral(",Fs=");
        QString value;
        for (const QString& l : lines)
            if (l.startsWith(head))
                value = l.mid(head.size());
        return value;
    };
    QVERIFY2(!picked(0).isEmpty(), qPrintable(lines.join('\n')));
    // The search's factor is put into the same six-digit form as the log line, so the two have to
    // agree to the last digit shown.
    QCOMPARE(picked(0), QString::number(answer.fs, 'g', 6));
    if (kind == "seismic")
        return;
    // Without this, the test would also pass if search and pick both ignored the field. The same
    // surface must give a factor more than one per cent away when the job has no water or excess
    // pressure.
    const double plain = picked(1).toDouble();
    QVERIFY2(plain > 0 && std::abs(answer.fs - plain) > 0.01 * plain,
             qPrintable(QStringLiteral("%1 with, %2 without").arg(answer.fs).arg(plain)));
}

// The document's reason for refusing its loads reaches the user.
void TstSlopePicked::anchorSpacingReason()
{
    Wedge w({QStringLiteral("毕肖普法")});
    GvCadItem* anchor = addItem(w.doc, 24, {QPointF(-5, 5), QPointF(-8, 4)});
    // Set on an otherwise complete anchor, so the zero spacing is the only reason to refuse the
    // loads.
    anchor->GetProperty()->updatePropertyValue(QStringLiteral("轴向间距(m)"), 0.0);
    // Here it records the dialogs that open during the pick; their titles and texts are read
    // afterwards.
    DialogAnswers answers;
    QList<GvCadItem*> items{addItem(w.doc, 1, planeLeftToRight)};
    w.slope.itemsPicked(&items, 1, 1);
    QCOMPARE(answers.titles(), QStringList{QStringLiteral("错误信息")});
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("荷载错误:锚杆间距为0!")});
    // Refused loads end the pick before a surface is drawn, even though the picked line itself is
    // a good one.
    QCOMPARE(w.doc.GvItems(54).size(), 0);
}

GV_TEST_CLASS(TstSlopePicked)
#include "tst_slopepicked.moc"
