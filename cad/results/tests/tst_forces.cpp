// Forces across cuts and along beams, section values and point values,
// against integrals worked by hand and the closed form of stress rotation.
#include "femconst.h"
#include "femdrawingnames.h"
#include "gvcaditem35_numgroup.h"
#include "gvcaditem36_sectionvalues.h"
#include "gvcaditem37_mnq.h"
#include "gvcaditemmaker.h"
#include "gvdocitemmaker.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"
#include "tst_makerfixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace makertest;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

const QString& moment = femDrawingNames[FemDrawing::Moment];
const QString& axial = femDrawingNames[FemDrawing::Axial];
const QString& shear = femDrawingNames[FemDrawing::Shear];

struct StressField
{
    Field sx, sy, txy;
};

// A stress state over the grid [x0, x1] x [y0, y1] (cells of 1 m) with the
// continuum stresses given by the field; the fields used are linear, which
// the elements reproduce exactly.
femStates& stressDoc(GvCAD2dApp& doc, const StressField& f, double x0 = -1, double x1 = 4, double y0 = -1,
                     double y1 = 5)
{
    sandMaterial(doc);
    quadGrid(*doc.getMesh(), int(x1 - x0), int(y1 - y0), x0, x1, y0, y1);
    femStates& set = stressSet(doc);
    set.addState(u("加载1"), 0, 5);
    femState* s = set.last();
    setElementField(s, *doc.getMesh(), set.findEleVarIndex(u("x正应力(KPa)"), 0), f.sx);
    setElementField(s, *doc.getMesh(), set.findEleVarIndex(u("y正应力(KPa)"), 0), f.sy);
    setElementField(s, *doc.getMesh(), set.findEleVarIndex(u("xy剪应力(KPa)"), 0), f.txy);
    return set;
}

// The moment across a cut takes the linear part of each of its 20
// intervals (of h = L / 20) at 0.6666 h from the interval's start, where
// the exact lever is 2h/3: summed over the cut it falls short of the exact
// moment by (2/3 - 0.6666) * h^2 / 2 * (the stress's rise along the cut).
// 2.25e-6 for L = 3 and a rise of 3.
double armShortfall(double length, double rise)
{
    const double h = length / 20;
    return (2.0 / 3.0 - 0.6666) * h * h / 2 * rise;
}

Field constant(double v)
{
    return [v](double, double) { return v; };
}

GvCadItem37_MNQ* onlyDiagram(GvCAD2dApp& doc)
{
    const QList<GvCadItem*> items = doc.GvItems(37);
    return items.size() == 1 ? static_cast<GvCadItem37_MNQ*>(items.first()) : nullptr;
}

// Two beams along y = 0, (0, 0) - (1, 0) - (2, 0), and one state per entry
// of `moments` giving M at the four beam points (beam 0 points 0, 1, beam 1
// points 0, 1).
femStates& beamDoc(GvCAD2dApp& doc, const QList<QList<double>>& moments)
{
    sandMaterial(doc);
    femdb& mesh = *doc.getMesh();
    for (int i = 0; i < 3; ++i) {
        const double c[2] = {double(i), 0};
        mesh.AddXYZ(c);
    }
    const int b0[2] = {0, 1}, b1[2] = {1, 2};
    mesh.AddEle(femConst::Beam2, 0, 0, b0);
    mesh.AddEle(femConst::Beam2, 0, 0, b1);
    mesh.sortbyloadid();
    femStates& set = stressSet(doc);
    const int m = set.findEleVarIndex(u("M(KN-m)"), 1);
    for (int k = 0; k < moments.size(); ++k) {
        set.addState(u("加载%1").arg(k + 1), 0, 5);
        femState* s = set.last();
        for (int e = 0; e < 2; ++e) {
            s->setEleTableIndex(e, 1);
            const double v[2] = {moments.at(k).at(2 * e), moments.at(k).at(2 * e + 1)};
            s->set1EleValue(m, e, v, 2);
        }
    }
    return set;
}

} // namespace

class TstForces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { options::create(); }
    void cutForces_data();
    void cutForces();
    void cutCounts_data();
    void cutCounts();
    void cutLinesRefused_data();
    void cutLinesRefused();
    void closedLinesPaired();
    void beamDiagram();
    void envelope();
    void noBeamValues();
    void sectionValues();
    void pointValue();
    void rotation_data();
    void rotation();
};

void TstForces::cutForces_data()
{
    QTest::addColumn<Field>("sx");
    QTest::addColumn<Field>("sy");
    QTest::addColumn<Field>("txy");
    QTest::addColumn<QLineF>("cut");
    QTest::addColumn<double>("M");
    QTest::addColumn<double>("N");
    QTest::addColumn<double>("Q");
    // Horizontal cut of length 3: the normal stress is sy.
    QTest::newRow("uniform sy") << constant(0) << constant(5) << constant(0) << QLineF(0, 1, 3, 1) << 0.0 << 15.0
                                << 0.0;
    // sy = 2 + s along the cut: N = 2L + L^2/2 = 10.5, M about the middle
    // = L^3/12 = 2.25 less the shortfall of the linear parts' lever arm.
    QTest::newRow("linear sy") << constant(0) << Field([](double x, double) { return 2 + x; }) << constant(0)
                               << QLineF(0, 1, 3, 1) << 2.25 - armShortfall(3, 3) << 10.5 << 0.0;
    // The same profile read from the other end: the moment changes sign,
    // and so does the rise of the stress along the cut.
    QTest::newRow("linear sy, cut reversed") << constant(0) << Field([](double x, double) { return 2 + x; })
                                             << constant(0) << QLineF(3, 1, 0, 1) << -2.25 - armShortfall(3, -3)
                                             << 10.5 << 0.0;
    // Shear along a horizontal cut is txy.
    QTest::newRow("linear txy") << constant(0) << constant(0) << Field([](double x, double) { return 2 + x; })
                                << QLineF(0, 1, 3, 1) << 0.0 << 0.0 << 10.5;
    // A 3-4-5 cut, c = 0.6, s = 0.8, every term non-zero:
    // sn = 0.64*3 + 0.36*1 - 2*0.48*0.5 = 1.8, t = 0.48*3 - 0.48*1 + (0.36 - 0.64)*0.5 = 0.82.
    QTest::newRow("inclined, every term") << constant(3) << constant(1) << constant(0.5) << QLineF(0, 0, 3, 4)
                                          << 0.0 << 9.0 << 4.1;
}

void TstForces::cutForces()
{
    QFETCH(Field, sx);
    QFETCH(Field, sy);
    QFETCH(Field, txy);
    QFETCH(QLineF, cut);
    QFETCH(double, M);
    QFETCH(double, N);
    QFETCH(double, Q);
    GvCAD2dApp doc;
    femStates& set = stressDoc(doc, {sx, sy, txy});
    const double expected[3] = {M, N, Q};
    for (int what = 0; what < 3; ++what) {
        const double got = GvCadItemMaker::section_MNQ(0, &set, cut, what);
        QVERIFY2(std::fabs(got - expected[what]) < 1e-9, qPrintable(QStringLiteral("%1: %2").arg(what).arg(got)));
    }
    QCOMPARE(GvCadItemMaker::section_MNQ(0, &set, cut, 3), 0.0);
    QCOMPARE(GvCadItemMaker::section_MNQ(1, &set, cut, 1), 0.0);
}

void TstForces::cutCounts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("beams");
    QTest::newRow("3 raised to 10") << 3 << 10;
    QTest::newRow("20") << 20 << 20;
}

void TstForces::cutCounts()
{
    QFETCH(int, n);
    QFETCH(int, beams);
    // Vertical cuts from y = 0 to y = 2 across uniform sx = 5: N = 10 on each.
    GvCAD2dApp doc;
    stressDoc(doc, {constant(5), constant(1), constant(0)});
    GvCadItemMaker::drawMNQ2d(&doc, 0, axial, {QPointF(0, 0), QPointF(3, 0)}, {QPointF(0, 2), QPointF(3, 2)}, n);
    GvCadItem37_MNQ* diagram = onlyDiagram(doc);
    QVERIFY(diagram);
    QCOMPARE(diagram->beamCount(), beams);
    for (double v : diagram->getValues())
        QVERIFY(std::fabs(v - 10) < 1e-9);
    // The cut midpoints on y = 1, in scene coordinates, from x = 0 to 3.
    const QList<QPointF> points = diagram->GetCoor(false);
    for (const QPointF& p : points)
        QVERIFY(std::fabs(p.y() + 1) < 1e-12);
    QVERIFY(std::fabs(points.first().x()) < 1e-12 || std::fabs(points.first().x() - 3) < 1e-12);
    // The document's request after its pick of two lines draws the same.
    GvCAD2dApp::getItemMaker()->drawMNQ2d(&doc, 0, axial, {QPointF(0, 0), QPointF(3, 0)},
                                          {QPointF(0, 2), QPointF(3, 2)}, n);
    const QList<GvCadItem*> both = doc.GvItems(37);
    QCOMPARE(both.size(), 2);
    for (GvCadItem* item : both)
        QCOMPARE(static_cast<GvCadItem37_MNQ*>(item)->beamCount(), beams);
}

void TstForces::cutLinesRefused_data()
{
    QTest::addColumn<QList<QPointF>>("line1");
    QTest::addColumn<QList<QPointF>>("line2");
    const QList<QPointF> good{QPointF(0, 0), QPointF(3, 0)};
    QTest::newRow("line of one point") << QList<QPointF>{QPointF(0, 2)} << good;
    QTest::newRow("empty line") << good << QList<QPointF>{};
    QTest::newRow("line of no length") << QList<QPointF>{QPointF(1, 2), QPointF(1, 2)} << good;
}

void TstForces::cutLinesRefused()
{
    QFETCH(QList<QPointF>, line1);
    QFETCH(QList<QPointF>, line2);
    GvCAD2dApp doc;
    stressDoc(doc, {constant(5), constant(1), constant(0)});
    QSignalSpy said(&doc, &GvCAD2dApp::sig_msg);
    GvCadItemMaker::drawMNQ2d(&doc, 0, axial, line1, line2, 10);
    QVERIFY(doc.GvItems().isEmpty());
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().at(1).toString(), u("内力计算:截面线至少2点且长度不为0,命令不执行"));
}

void TstForces::closedLinesPaired()
{
    // The outer and inner faces of a square lining, the inner one picked
    // from another corner: the cuts pair corner with corner, so every cut's
    // midpoint lies on the square halfway between (half side 1.5).
    GvCAD2dApp doc;
    stressDoc(doc, {constant(5), constant(5), constant(0)}, -3, 3, -3, 3);
    const QList<QPointF> outer{QPointF(-2, -2), QPointF(2, -2), QPointF(2, 2), QPointF(-2, 2), QPointF(-2, -2)};
    const QList<QPointF> inner{QPointF(1, 1), QPointF(-1, 1), QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1)};
    GvCadItemMaker::drawMNQ2d(&doc, 0, axial, outer, inner, 16);
    GvCadItem37_MNQ* diagram = onlyDiagram(doc);
    QVERIFY(diagram);
    QCOMPARE(diagram->beamCount(), 16);
    for (const QPointF& p : diagram->GetCoor(false))
        QVERIFY2(std::fabs(std::max(std::fabs(p.x()), std::fabs(p.y())) - 1.5) < 1e-9,
                 qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    // The first cut joins two corners: sqrt(2) long, N = 5 L.
    QVERIFY(std::fabs(diagram->getValues().first() - 5 * std::sqrt(2.0)) < 1e-9);
}

void TstForces::beamDiagram()
{
    GvCAD2dApp doc;
    beamDoc(doc, {{1, 2, 2, -4}});
    GvCadItemMaker::drawMNQ(&doc, 0, moment);
    GvCadItem37_MNQ* diagram = onlyDiagram(doc);
    QVERIFY(diagram);
    // Values negated, beams in scene coordinates.
    QCOMPARE(diagram->getValues(), (QList<double>{-1, -2, -2, 4}));
    QCOMPARE(diagram->GetCoor(false),
             (QList<QPointF>{QPointF(0, 0), QPointF(1, 0), QPointF(1, 0), QPointF(2, 0)}));
    // A force without values in the state draws nothing.
    GvCadItemMaker::drawMNQ(&doc, 0, shear);
    QCOMPARE(doc.GvItems(37).size(), 1);
}

void TstForces::envelope()
{
    // Point (beam 0, 0) positive in every state, (beam 1, 1) negative in
    // every state, the others change sign.
    GvCAD2dApp doc;
    beamDoc(doc, {{1, -2, 3, -1}, {4, 5, -6, -7}, {2, 9, 1, -3}});
    GvCadItemMaker::drawMNQ(&doc, 2, u("弯矩包络图"));
    const QList<GvCadItem*> items = doc.GvItems(37);
    QCOMPARE(items.size(), 2);
    // The minimum diagram is the one holding 7 (the negated -7).
    auto* low = static_cast<GvCadItem37_MNQ*>(items.at(0));
    auto* high = static_cast<GvCadItem37_MNQ*>(items.at(1));
    if (!low->getValues().contains(7.0))
        std::swap(low, high);
    // Smallest values (0 where all are positive), negated; then the largest
    // (0 where all are negative), negated, each beam put in front.
    QCOMPARE(low->getValues(), (QList<double>{0, 2, 6, 7}));
    QCOMPARE(high->getValues(), (QList<double>{-3, 0, -4, -9}));
    QVERIFY(low->getSymbolRatio() > 0);
    QCOMPARE(high->getSymbolRatio(), low->getSymbolRatio());
    // Over states 0 .. 1 only.
    GvCAD2dApp first;
    beamDoc(first, {{1, -2, 3, -1}, {4, 5, -6, -7}, {2, 9, 1, -3}});
    GvCadItemMaker::drawMNQ(&first, 1, u("弯矩包络图"));
    QList<QList<double>> values;
    for (GvCadItem* item : first.GvItems(37))
        values << static_cast<GvCadItem37_MNQ*>(item)->getValues();
    QCOMPARE(values.size(), 2);
    if (!values.first().contains(7.0))
        values.swapItemsAt(0, 1);
    QCOMPARE(values.at(0), (QList<double>{0, 2, 6, 7}));
    QCOMPARE(values.at(1), (QList<double>{-3, 0, -4, -5}));
}

void TstForces::noBeamValues()
{
    // Plane elements only: no beam force anywhere.
    GvCAD2dApp doc;
    stressDoc(doc, {constant(5), constant(1), constant(0)});
    GvCadItemMaker::drawMNQ(&doc, 0, moment);
    GvCadItemMaker::drawMNQ(&doc, 0, u("弯矩包络图"));
    GvCadItemMaker::drawMNQ(&doc, 0, u("扭矩图"));
    QVERIFY(doc.GvItems().isEmpty());
}

void TstForces::sectionValues()
{
    // Head x + 2y over (0, 0) .. (2, 1); a section at y = 0.5 from x = 0.5
    // to 3.5 leaves the mesh at x = 2.
    GvCAD2dApp doc;
    sandMaterial(doc);
    quadGrid(*doc.getMesh(), 2, 1, 0, 2, 0, 1);
    addNodeState(*doc.getSeepStates(), u("稳定渗流"), {[](double x, double y) { return x + 2 * y; }});
    GvCadItemMaker::drawSectionValue(u("水头(m)"), QPointF(0.5, -0.5), QPointF(3.5, -0.5), 0, &doc, 0);
    const QList<GvCadItem*> items = doc.GvItems(36);
    QCOMPARE(items.size(), 1);
    auto* section = static_cast<GvCadItem36_SectionValues*>(items.first());
    const QList<double> values = section->getValues();
    const QList<QPointF> points = section->GetCoor(false);
    QCOMPARE(values.size(), 100);
    QCOMPARE(points.first(), QPointF(0.5, -0.5));
    QCOMPARE(points.last(), QPointF(3.5, -0.5));
    for (int i = 0; i < 100; ++i) {
        const double x = 0.5 + 3.0 * i / 99;
        const double expected = x < 2 - 1e-9 ? x + 1 : (x > 2 + 1e-9 ? 0 : values.at(i));
        QVERIFY2(std::fabs(values.at(i) - expected) < 1e-9, qPrintable(QString::number(i)));
    }
    // Kind 2 without stress states draws nothing.
    GvCadItemMaker::drawSectionValue(u("水头(m)"), QPointF(0.5, -0.5), QPointF(1.5, -0.5), 0, &doc, 2);
    QCOMPARE(doc.GvItems(36).size(), 1);
}

void TstForces::pointValue()
{
    GvCAD2dApp doc;
    sandMaterial(doc);
    quadGrid(*doc.getMesh(), 2, 1, 0, 2, 0, 1);
    addNodeState(*doc.getSeepStates(), u("稳定渗流"), {[](double x, double y) { return x / 3 + 2 * y; }});
    GvCadItemMaker::draw1PointValue(u("水头(m)"), QPointF(1, -0.25), 0, &doc, 0);
    GvCadItemMaker::draw1PointValue(u("水头(m)"), QPointF(5, -0.25), 0, &doc, 0);   // outside: nothing
    const QList<GvCadItem*> groups = doc.GvItems(35);
    QCOMPARE(groups.size(), 1);
    auto* numbers = static_cast<GvCadItem35_NumGroup*>(groups.first());
    QCOMPARE(numbers->getName(), u("水头(m)"));
    QCOMPARE(numbers->getTexts(), QStringList{u("0.833333")});
    QCOMPARE(numbers->GetCoor(false), QList<QPointF>{QPointF(1, -0.25)});
}

void TstForces::rotation_data()
{
    QTest::addColumn<double>("degrees");
    QTest::newRow("0") << 0.0;
    QTest::newRow("30") << 30.0;
    QTest::newRow("90") << 90.0;
    QTest::newRow("-50") << -50.0;
}

void TstForces::rotation()
{
    // Mohr's circle: sx' = (sx + sy)/2 + (sx - sy)/2 cos 2t + txy sin 2t,
    // sy' = (sx + sy)/2 - (sx - sy)/2 cos 2t - txy sin 2t,
    // txy' = -(sx - sy)/2 sin 2t + txy cos 2t, for axes turned by t.
    QFETCH(double, degrees);
    const double t = qDegreesToRadians(degrees);
    const double in[3] = {3, 1, 0.5};
    double out[3] = {};
    GvCadItemMaker::stressRotate(in, std::sin(t), std::cos(t), out);
    const double mean = 2, half = 1;
    QVERIFY(std::fabs(out[0] - (mean + half * std::cos(2 * t) + 0.5 * std::sin(2 * t))) < 1e-12);
    QVERIFY(std::fabs(out[1] - (mean - half * std::cos(2 * t) - 0.5 * std::sin(2 * t))) < 1e-12);
    QVERIFY(std::fabs(out[2] - (-half * std::sin(2 * t) + 0.5 * std::cos(2 * t))) < 1e-12);
}

GV_TEST_CLASS(TstForces)
#include "tst_forces.moc"
