// The stability checks of a block on its base against hand calculations:
// sliding (friction, cohesion, earthquake, uplift, an inclined base with a
// dynamic load and a pile drawn against the slide), overturning about
// both toes, uplift, and the foundation stress with its failures; the
// basic-data table, the report's order and the polygon measurements.
#include "gvtestregistry.h"
#include "loadonpoint.h"
#include "loadonsegs.h"
#include "vhdata.h"
#include "vhdriver.h"
#include "vhresultrows.h"
#include "vhsolver.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using stabletest::near;
using stabletest::resultOf;

namespace {

// A concrete block 4 × 5 m (γ = 25, width 1) on the base (0,0)-(4,0):
// W = 500 kN at (2, 2.5); a horizontal point load of 125 kN to the right
// at y = 5/3; friction 0.35.
VhData block(double cohesion = 0, double ah = 0, double uplift = 0)
{
    VhData d;
    d.baseWidth = 1;
    d.baseLine = QLineF(0, 0, 4, 0);
    d.cohesion = cohesion;
    d.loads.seismicCoef = ah;
    LoadOnPoint w;
    w.x = 2;
    w.y = 2.5;
    w.fy = -500;
    w.type = 0;
    w.name = QStringLiteral("闸室");
    d.loads.pointLoads << w;
    LoadOnPoint h;
    h.x = 0;
    h.y = 5.0 / 3;
    h.fx = 125;
    h.type = 1;
    d.loads.pointLoads << h;
    if (ah != 0) {
        // Inertia of the block with the reduction 0.25, drawn pointing left.
        LoadOnPoint a;
        a.x = 2;
        a.y = 2.5;
        a.fx = -500 * ah * 0.25;
        a.type = 4;
        a.kind = 1;
        d.loads.pointLoads << a;
    }
    if (uplift != 0) {
        LoadOnSegs u;
        u.type = 10;
        u.segments << QLineF(0, 0, 4, 0);
        u.qnStart << uplift;
        u.qnEnd << uplift;
        u.qtStart << 0.0;
        u.qtEnd << 0.0;
        d.loads.segLoads << u;
    }
    return d;
}


} // namespace

class TstStableKernel : public QObject
{
    Q_OBJECT
private slots:
    void sliding_data();
    void sliding();
    void slidingInclined();
    void noDrivingForce();
    void overturning();
    void uplift();
    void foundationStress();
    void stressRatioBelowOne();
    void stressWithoutBase_data();
    void stressWithoutBase();
    void stressWithoutVerticalForce();
    void basicData();
    void reportOrder();
    void polygon();
};

void TstStableKernel::sliding_data()
{
    QTest::addColumn<double>("cohesion");
    QTest::addColumn<double>("ah");
    QTest::addColumn<double>("uplift");
    QTest::addColumn<double>("K");
    QTest::addColumn<QString>("forces");
    // R = f |N| + c L B over T.
    QTest::newRow("friction: 0.35 × 500 / 125") << 0.0 << 0.0 << 0.0 << 1.4 << "175KN/125KN";
    QTest::newRow("cohesion 50: (175 + 200) / 125") << 50.0 << 0.0 << 0.0 << 3.0 << "375KN/125KN";
    // The inertia 500 × 0.1 × 0.25 = 12.5 drawn leftwards pushes with the
    // static load: 175 / 137.5.
    QTest::newRow("earthquake 0.1 g, reduction 0.25") << 0.0 << 0.1 << 0.0 << 175 / 137.5 << "175KN/137.5KN";
    // U = 20 × 4 = 80 up: 0.35 × 420 / 125.
    QTest::newRow("uplift 20 kPa") << 0.0 << 0.0 << 20.0 << 147 / 125.0 << "147KN/125KN";
}

void TstStableKernel::sliding()
{
    QFETCH(double, cohesion);
    QFETCH(double, ah);
    QFETCH(double, uplift);
    QFETCH(double, K);
    QFETCH(QString, forces);
    VhData d = block(cohesion, ah, uplift);
    VhSolver::solv(&d);
    QString rest;
    const double k = resultOf(d, QStringLiteral("抗滑安全系数(向右滑动)"), &rest);
    QVERIFY2(near(k, K, 1e-5), qPrintable(d.resultRows.lines.join(QLatin1Char('\n'))));
    QCOMPARE(rest, forces);
}

void TstStableKernel::slidingInclined()
{
    // The base rises 10° to the right: (0,0)-(4, 4 tan 10°), L = 4.06171.
    // S = (125, -500): T = cos·125 + sin·(-500) = 36.2769,
    // N = cos·(-500) - sin·125 = -514.110. A dynamic 12.5 kN drawn to the
    // left turns to push with S: T = 36.2769 + 12.3101 = 48.5870, N =
    // -514.110 - 2.1706 = -516.281. A pile of 30 kN drawn to the left as
    // well resists with |cos·30| = 29.5442. c = 10 kPa:
    // R = 0.35 × 516.281 + 10 × 4.06171 + 29.5442 = 250.859, K = 5.16310.
    VhData d = block(10);
    d.baseLine = QLineF(0, 0, 4, 4 * std::tan(10 * M_PI / 180));
    d.baseAngle = 10;
    LoadOnPoint dyn;
    dyn.fx = -12.5;
    dyn.kind = 1;
    dyn.type = 4;
    LoadOnPoint pile;
    pile.fx = -30;
    pile.kind = 2;
    pile.type = 6;
    d.loads.pointLoads << dyn << pile;
    VhSolver::solv(&d);
    QString rest;
    const double k = resultOf(d, QStringLiteral("抗滑安全系数(向右滑动)"), &rest);
    QVERIFY2(near(k, 5.16310, 2e-5), qPrintable(QString::number(k, 'g', 8)));
    QCOMPARE(rest, QStringLiteral("250.859KN/48.587KN"));
    // Without the pile the factor falls: the pile adds resistance whatever
    // way it was drawn.
    d.loads.pointLoads.removeLast();
    VhSolver::solv(&d);
    QVERIFY(near(resultOf(d, QStringLiteral("抗滑安全系数(向右滑动)")), (250.859 - 29.5442) / 48.587, 1e-4));
}

void TstStableKernel::noDrivingForce()
{
    // Weight alone: no force along the base, no uplift.
    VhData d = block();
    d.loads.pointLoads.removeAt(1);
    VhSolver::solv(&d);
    QVERIFY(d.resultRows.lines.contains(QStringLiteral("抗滑安全系数>100")));
    QVERIFY(d.resultRows.lines.contains(QStringLiteral("抗浮安全系数>100")));
}

void TstStableKernel::overturning()
{
    // About the right toe: restoring 500 × 2 = 1000, overturning
    // 125 × 5/3 = 208.33: 4.8. About the left toe nothing overturns.
    VhData d = block();
    VhSolver::solv(&d);
    QVERIFY(near(resultOf(d, QStringLiteral("抗倾覆安全系数(右倾)")), 4.8, 1e-9));
    QVERIFY(d.resultRows.lines.contains(QStringLiteral("抗倾覆安全系数(左倾)>100")));
}

void TstStableKernel::uplift()
{
    // G = static less uplift: 500 down; U = 80 up: 6.25.
    VhData d = block(0, 0, 20);
    VhSolver::solv(&d);
    QString rest;
    QVERIFY(near(resultOf(d, QStringLiteral("抗浮安全系数"), &rest), 6.25, 1e-9));
    QCOMPARE(rest, QStringLiteral("500KN/80KN"));
}

void TstStableKernel::foundationStress()
{
    // σ = 500 / 4 = 125; M0 about (2, 0) = -125 × 5/3 = -208.333;
    // W = 4² / 6 = 2.6667; σL = 125 - 78.125, σR = 125 + 78.125;
    // e = -M0 / Fy = -0.416667 (right of the middle); η = 203.125 / 46.875.
    VhData d = block();
    QLineF figureBase;
    double figureLeft = 0, figureRight = 0;
    VhSolver::Figures figures;
    figures.sigma = [&](QLineF b, double l, double r) {
        figureBase = b;
        figureLeft = l;
        figureRight = r;
        return QStringLiteral("$Image,base.emf");
    };
    VhSolver::solv(&d, figures);
    QVERIFY(near(resultOf(d, QStringLiteral("平均地基应力(KPa)")), 125, 1e-9));
    QVERIFY(near(resultOf(d, QStringLiteral("左端应力(KPa)")), 46.875, 1e-9));
    QVERIFY(near(resultOf(d, QStringLiteral("右端应力(KPa)")), 203.125, 1e-9));
    QVERIFY(near(resultOf(d, QStringLiteral("地基大小应力比值")), 4.33333, 1e-5));
    QString side;
    QVERIFY(near(resultOf(d, QStringLiteral("偏心距(m)"), &side), -0.416667, 1e-6));
    QCOMPARE(side, QStringLiteral("偏右"));
    QCOMPARE(figureBase, QLineF(0, 0, 4, 0));
    QVERIFY(near(figureLeft, 46.875, 1e-9) && near(figureRight, 203.125, 1e-9));
    const QStringList& r = d.report.lines;
    const int table = int(r.indexOf(QStringLiteral("$Table,9,0,地基(静)应力计算表")));
    QVERIFY(table > 0);
    QCOMPARE(r.at(table + 2), QStringLiteral("竖向力Fy(KN),-500,^"));
    QCOMPARE(r.at(table + 9), QStringLiteral("偏心距(m),-0.416667,偏右"));
    QVERIFY(r.indexOf(QStringLiteral("$Image,base.emf")) > table);
    // The load turned to the left: the mirror image, left of the middle.
    VhData m = block();
    m.loads.pointLoads[1].fx = -125;
    VhSolver::solv(&m);
    QVERIFY(near(resultOf(m, QStringLiteral("左端应力(KPa)")), 203.125, 1e-9));
    QVERIFY(near(resultOf(m, QStringLiteral("偏心距(m)"), &side), 0.416667, 1e-6));
    QCOMPARE(side, QStringLiteral("偏左"));
    QVERIFY(m.resultRows.lines.contains(QStringLiteral("抗滑安全系数(向左滑动)=1.4,175KN/125KN")));
}

void TstStableKernel::stressRatioBelowOne()
{
    // A pull of 1000 kN at the right toe: Fy = 500 up, M0 = 2000 - 208.33:
    // σ = -125, σL = -125 + 671.875 = 546.875, σR = -125 - 671.875 =
    // -796.875; σL / σR = -0.686 lies between -1 and 1: -1.45714.
    // e = -M0 / Fy = -3.58333: right of the middle.
    VhData d = block();
    LoadOnPoint pull;
    pull.x = 4;
    pull.fy = 1000;
    pull.type = 1;
    d.loads.pointLoads << pull;
    VhSolver::solv(&d);
    QVERIFY(near(resultOf(d, QStringLiteral("左端应力(KPa)")), 546.875, 1e-9));
    QVERIFY(near(resultOf(d, QStringLiteral("地基大小应力比值")), -796.875 / 546.875, 1e-5));
    QString side;
    QVERIFY(near(resultOf(d, QStringLiteral("偏心距(m)"), &side), -1791.666667 / 500, 1e-5));
    QCOMPARE(side, QStringLiteral("偏右"));
}

void TstStableKernel::stressWithoutBase_data()
{
    QTest::addColumn<QLineF>("base");
    QTest::addColumn<double>("width");
    QTest::newRow("vertical base") << QLineF(2, 0, 2, 3) << 1.0;
    QTest::newRow("width 0") << QLineF(0, 0, 4, 0) << 0.0;
}

void TstStableKernel::stressWithoutBase()
{
    QFETCH(QLineF, base);
    QFETCH(double, width);
    VhData d = block();
    d.baseLine = base;
    d.baseWidth = width;
    VhSolver::solv(&d);
    const QString all = d.report.lines.join(QLatin1Char('\n')) + d.resultRows.lines.join(QLatin1Char('\n'));
    QVERIFY(!all.contains(QStringLiteral("inf")) && !all.contains(QStringLiteral("nan")));
    QVERIFY(d.resultRows.lines.last().startsWith(QStringLiteral("地基应力=不能计算,底板水平投影面积为0")));
}

void TstStableKernel::stressWithoutVerticalForce()
{
    // A pure horizontal load: σ = 0, σL = -78.125, σR = 78.125, no
    // eccentricity (it divides by Fy = 0), ratio -1.
    VhData d = block();
    d.loads.pointLoads.removeFirst();
    VhSolver::solv(&d);
    const QString rows = d.resultRows.lines.join(QLatin1Char('\n'));
    QVERIFY2(!rows.contains(QStringLiteral("inf")) && !rows.contains(QStringLiteral("nan")), qPrintable(rows));
    QVERIFY(near(resultOf(d, QStringLiteral("右端应力(KPa)")), 78.125, 1e-9));
    QVERIFY(near(resultOf(d, QStringLiteral("地基大小应力比值")), -1, 1e-12));
    QVERIFY(d.resultRows.lines.contains(QStringLiteral("偏心距(m)=无,竖向力为0")));
}

void TstStableKernel::basicData()
{
    VhData d = block();
    d.baseLine = QLineF(1, 2, 5, 5);
    d.baseWidth = 2;
    d.baseAngle = 36.8699;
    d.aiPoints = {QPointF(0, 1), QPointF(10, 2), QPointF(20, 3)};
    d.loads.aiLine = d.aiPoints;
    // Without an earthquake: 12 rows, no elevations.
    QStringList t = d.toRtfTable();
    QCOMPARE(t.first(), QStringLiteral("$Table,12,0,基本数据"));
    QCOMPARE(t.size(), 14);
    QCOMPARE(t.last(), QStringLiteral("$newline,3"));
    QCOMPARE(t.at(3), QStringLiteral("底滑面长度(m),5"));
    QCOMPARE(t.at(4), QStringLiteral("底滑面面积A(m2),10"));
    QCOMPARE(t.at(7), QStringLiteral("底滑面水平面投影面积A0(m2),8"));
    QCOMPARE(t.at(8), QStringLiteral("左趾坐标,(1^^2)"));
    QCOMPARE(d.getBaseW(), 16 * 2 / 6.0);
    // With one: one row per point of the distribution.
    d.loads.seismicCoef = 0.2;
    t = d.toRtfTable();
    QCOMPARE(t.first(), QStringLiteral("$Table,15,0,基本数据"));
    QCOMPARE(t.at(12), QStringLiteral("地震加速度,0.2g"));
    QCOMPARE(t.at(14), QStringLiteral("高程(m)=10,ai=2"));
    // A base of no horizontal length.
    d.baseLine = QLineF(3, 0, 3, 4);
    QCOMPARE(d.getBaseW(), 0.0);
}

void TstStableKernel::reportOrder()
{
    VhData d = block(0, 0, 20);
    VhSolver::Figures figures;
    figures.model = [] { return QStringLiteral("$Image,gate.emf"); };
    VhSolver::solv(&d, figures);
    const QStringList& r = d.report.lines;
    QVERIFY(r.first().startsWith(QStringLiteral("$DocHead,建筑物稳定计算报告,")));
    auto at = [&](const QString& line) { return r.indexOf(line); };
    const qsizetype image = at(QStringLiteral("$Image,gate.emf"));
    const qsizetype basic = at(QStringLiteral("$Table,12,0,基本数据"));
    const qsizetype symbols = at(QStringLiteral("符号说明:"));
    const qsizetype slide = at(QStringLiteral("抗滑稳定计算:"));
    const qsizetype tilt = at(QStringLiteral("抗倾覆计算:"));
    const qsizetype up = at(QStringLiteral("抗浮计算:"));
    const qsizetype stress = at(QStringLiteral("地基反力计算:"));
    QVERIFY(image > 0 && image < basic && basic < symbols && symbols < slide && slide < tilt && tilt < up
            && up < stress);
    QCOMPARE(r.at(slide - 3), QStringLiteral("$Text,1,12"));
    // The summary: header and nine results, "=" turned into a cell border.
    const qsizetype summary = at(QStringLiteral("$Table,10,0,稳定计算结果汇总 "));
    QVERIFY(summary > stress);
    QCOMPARE(r.size(), summary + 11);
    QCOMPARE(r.at(summary + 1), QStringLiteral("分项,计算结果,说明"));
    QVERIFY(r.at(summary + 2).startsWith(QStringLiteral("抗滑安全系数(向右滑动),1.176")));
    // With the uplift Fy = -420: e = -208.333 / 420.
    QCOMPARE(r.at(summary + 10), QStringLiteral("偏心距(m),-0.496032,偏右"));
    QCOMPARE(d.resultRows.lines.size(), 9);
}

void TstStableKernel::polygon()
{
    // A trapezoid: bottom (0,0)-(6,0), top (1,4)-(4,4).
    const QVector<QPointF> trap{QPointF(0, 0), QPointF(6, 0), QPointF(4, 4), QPointF(1, 4)};
    QCOMPARE(VhDriver::maxX(trap), 6.0);
    QCOMPARE(VhDriver::minY(trap), 0.0);
    QCOMPARE(VhDriver::maxX({}), -1e30);
    QCOMPARE(VhDriver::minX({}), 1e30);
    QCOMPARE(VhDriver::LeftBottom(trap), QPointF(0, 0));
    QCOMPARE(VhDriver::RightBottom(trap), QPointF(6, 0));
    // Below y = 2 the width runs from 6 to 4.5: area (6 + 4.5) / 2 × 2.
    QVERIFY(near(VhDriver::areaUnderY1(trap, 2), 10.5, 1e-9));
    QVERIFY(near(VhDriver::areaIny1y2(trap, 4, 2), 7.5, 1e-9));
    QCOMPARE(VhDriver::areaIny1y2(trap, 3, 3), 0.0);
    // A raised piece: the left end of a block standing on a step.
    const QVector<QPointF> step{QPointF(0, 1), QPointF(2, 1), QPointF(2, 0), QPointF(5, 0), QPointF(5, 3),
                                QPointF(0, 3)};
    QCOMPARE(VhDriver::LeftBottom(step), QPointF(0, 1));
    QCOMPARE(VhDriver::RightBottom(step), QPointF(5, 0));
    QCOMPARE(VhDriver::total({3, -2, 5}, 1), 8.0);
    QCOMPARE(VhDriver::total({3, -2, 5}, -1), -2.0);
    QCOMPARE(VhDriver::total({3, -2, 5}, 0), 6.0);
}

GV_TEST_CLASS(TstStableKernel)
#include "tst_stablekernel.moc"
