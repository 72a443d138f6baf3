// Loads, piles and reinforcement on the slices, and the slice tables,
// against values worked by hand.
#include "gvtestregistry.h"
#include "slopefixtures.h"
#include "slopeslider.h"

#include <QtTest>

#include <cmath>

using namespace slopeFixture;

namespace {

const double rad = M_PI / 180;

// One clay zone 20 x 10 with the given items; one normal job.
slopeCadData clayBox(const QList<slopeCadItem>& items = {})
{
    slopeCadData d = oneBox();
    d.items = items;
    d.jobs = {job(QStringLiteral("J"))};
    return d;
}

// Arc with centre (10, 10) and radius 7 in 10 slices of 1.4 m: slice i
// spans 3 + 1.4 i to 4.4 + 1.4 i.
QList<QPointF> arc()
{
    QList<QPointF> line;
    for (int k = 0; k <= 180; ++k)
        line.append(QPointF(10 - 7 * std::cos(M_PI * k / 180), 10 - 7 * std::sin(M_PI * k / 180)));
    line.first() = QPointF(3, 10);
    line.last() = QPointF(17, 10);
    return line;
}

// Level at 4 m from x = 6 to 14: 11 slices of 1 m from x = 4.5, slice 5 on x = 10.
const QList<QPointF> flatBase{QPointF(4, 12), QPointF(6, 4), QPointF(14, 4), QPointF(16, 12)};

slopeCadItem pile(double x)
{
    return item(56, {QPointF(x, 0), QPointF(x, 12)},
                {{QStringLiteral("有效"), true},
                 {QStringLiteral("抗剪强度(KPa)"), 1000.0},
                 {QStringLiteral("轴向间距(m)"), 2.0},
                 {QStringLiteral("截面积(m2)"), 0.5}});
}

// Reinforcement through (10, 4), drawn from the upper left down to the right
// at `deg` below the horizontal; `against` draws it from the upper right.
slopeCadItem rebar(double deg, bool against = false)
{
    const double c = std::cos(deg * rad) * 3, s = std::sin(deg * rad) * 3;
    const double dir = against ? -1 : 1;
    return item(55, {QPointF(10 - dir * c, 4 + s), QPointF(10 + dir * c, 4 - s)},
                {{QStringLiteral("单层强度(KN/m)"), 10.0},
                 {QStringLiteral("层数"), 2},
                 {QStringLiteral("法向作用"), true},
                 {QStringLiteral("切向作用"), true}});
}

} // namespace

class TstSlopeLoads : public QObject
{
    Q_OBJECT
private slots:
    void pressureOnOneSliceTop()
    {
        // q = 20 kPa over the top of slice 3 (7.2 to 8.6), drawn right to left
        // as the ground runs, so it presses down
        slopeCadData d = clayBox();
        loadq q;
        q.points = {QPointF(8.6, 10), QPointF(7.2, 10)};
        q.values = {20, 20};
        d.load.addloadQ(q);
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        slopeSlider s(10, &db);
        const QList<QPointF> line = arc();
        QVERIFY(s.makeSlices(0, &line, 10, 10, 7));
        for (int i = 0; i < 10; ++i) {
            const slopeSlice& c = s.slices[i];
            QVERIFY(std::fabs(c.loadV - (i == 3 ? 28.0 : 0.0)) < 1e-9);
            QVERIFY(std::fabs(c.loadH) < 1e-12);
            QVERIFY(std::fabs(c.loadBaseMoment) < 1e-12 && std::fabs(c.loadMoment) < 1e-12);
            for (int k : {0, 1, 4, 5, 7})
                QCOMPARE(c.loadNodal[k][1], 0.0);
        }
        QVERIFY(std::fabs(s.loadSumY - 28) < 1e-9);
        QCOMPARE(s.loadTotalText, QStringLiteral("外加荷载总量(KN):Fx=%0,Fy=%1")
                                      .arg(s.loadSumX / s.slideDirection)
                                      .arg(-s.loadSumY));

        // without loads nothing is left from the previous cut
        TestSlopedb bare;
        QCOMPARE(bare.fill(clayBox()), QString());
        slopeSlider t(10, &bare);
        QVERIFY(t.makeSlices(0, &line, 10, 10, 7));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(t.slices[i].loadV, 0.0);
        QCOMPARE(t.loadTotalText, QStringLiteral("外加荷载总量(KN):Fx=%0,Fy=%1").arg(0.0 / -1).arg(-0.0));
    }

    void piles()
    {
        // slice 5 spans 10 to 11.4: two piles on it; one on the shared end at
        // x = 10 belongs to slice 4 only. 0.5 * 1000 / 2 = 250 each.
        TestSlopedb db;
        QCOMPARE(db.fill(clayBox({pile(10.2), pile(10.6), pile(10.0)})), QString());
        slopeSlider s(10, &db);
        const QList<QPointF> line = arc();
        QVERIFY(s.makeSlices(0, &line, 10, 10, 7));
        QCOMPARE(s.slices[5].extraResisting, 500.0);
        QCOMPARE(s.slices[4].extraResisting, 250.0);
        QCOMPARE(s.slices[6].extraResisting, 0.0);
    }

    void reinforcement()
    {
        TestSlopedb db;
        QCOMPARE(db.fill(clayBox({rebar(3), rebar(5), rebar(85), rebar(90), rebar(30, true)})), QString());
        slopeSlider s(11, &db);
        QVERIFY2(s.makeSlices(1, &flatBase, 0, 0, 0), qPrintable(s.errorText));
        QCOMPARE(s.slideDirection, -1);
        const slopeSlice& c = s.slices[5];
        QCOMPARE(c.rebarCount, 4);   // the one against the sliding is not counted
        QVERIFY(std::fabs(c.rebarAngleSum - (3 + 5 + 85 + 90)) < 1e-9);
        // layers 2 x 10 kN/m, at 5 and 85 degrees only
        QVERIFY(std::fabs(c.extraResisting2 - 20 * (std::cos(5 * rad) + std::cos(85 * rad))) < 1e-9);
        QVERIFY(std::fabs(c.extraNormal - 20 * (std::sin(5 * rad) + std::sin(85 * rad))) < 1e-9);
        for (int i : {4, 6})
            QCOMPARE(s.slices[i].rebarCount, 0);
        const QStringList row = c.tableRow();
        QCOMPARE(row.at(19), QStringLiteral("      45.75"));   // mean angle 183 / 4
    }

    void tables()
    {
        const QStringList captions = slopeSlider::sliceTableCaptions();
        QCOMPARE(captions.size(), 20);
        QCOMPARE(captions.at(3), QStringLiteral(" 土条宽度(m)"));   // 4 x 2 + 3 = 11 columns
        QCOMPARE(captions.at(0), QStringLiteral("          x0"));
        QCOMPARE(slopeSlider::forceTableCaptions().size(), 24);
        QCOMPARE(slopeSlider::forceTableCaptions().at(11), QStringLiteral(" 法向应力^(KPa)"));   // 14 columns: not cut

        slopeSlice s;
        s.midX = 12.345678;
        s.loadV = -1.23456e-200;
        const QStringList row = s.tableRow();
        QCOMPARE(row.size(), 20);
        QCOMPARE(row.at(0), QStringLiteral("      12.35"));
        QCOMPARE(row.at(10), QStringLiteral(" -1.235e-200"));   // longer than 11: not cut
        QCOMPARE(row.at(19), QStringLiteral("          0"));   // no reinforcement
        QCOMPARE(row.at(17), QStringLiteral("          0"));

        slopeSliceForces f;
        f.effectiveWeight = 123.456789;
        const QStringList mech = f.tableRow();
        QCOMPARE(mech.size(), 24);
        QCOMPARE(mech.at(0), QStringLiteral("           0"));   // dry
        QCOMPARE(mech.at(2), QStringLiteral("      123.46"));
        QCOMPARE(mech.at(5), QStringLiteral("           0"));
    }
};

GV_TEST_CLASS(TstSlopeLoads)
#include "tst_slopeloads.moc"
