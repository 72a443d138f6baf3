// Swedish and Bishop safety factors on slices filled by hand, against
// closed forms and hand calculations.
#include "gvtestregistry.h"
#include "slopefixtures.h"
#include "slopemethods.h"
#include "slopeslider.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace slopeFixture;

namespace {

const double rad = M_PI / 180;

// One zone of outline `outline`, gamma 20, c and phi above water.
bool section(TestSlopedb& db, const QVector<QPointF>& outline, double c, double fi)
{
    slopeCadData d;
    slopeMat m;
    m.name = QStringLiteral("土");
    m.gama = 20;
    m.upWater.cEffective = c;
    m.upWater.fiEffective = fi;
    d.materials = {slopeCadMaterial{m.name, m}};
    addZone(d, outline, m.name);
    d.jobs = {job(QStringLiteral("J"))};
    return db.fill(d).isEmpty();
}

// A model of one zone whose material has c and phi above water; the slice
// sets are then filled by hand on its zone 0.
struct Model
{
    TestSlopedb db;

    bool make(double c, double fi) { return section(db, box(0, 0, 100, 50), c, fi); }
};

// n slices of width b on a base dipping at alpha (degrees) in the sliding
// direction, each with the given weights.
std::unique_ptr<slopeSlider> slices(Model& model, int n, double alphaDeg, double b, double effectiveWeight,
                                    double seepWaterWeight = 0)
{
    auto s = std::make_unique<slopeSlider>(n, &model.db);
    const double a = alphaDeg * rad;
    for (int i = 0; i < n; ++i) {
        slopeSlice& c = s->slices[i];
        c.width = b;
        c.sinA = std::sin(a);
        c.cosA = std::cos(a);
        c.secA = 1 / c.cosA;
        c.tanA = std::tan(a);
        c.baseLength = b / c.cosA;
        c.armR = 30;
        c.midX = 10 + i * b;
        c.midY = 20;
        c.baseZoneId = 0;
        s->forces[i].effectiveWeight = effectiveWeight;
        s->forces[i].seepWaterWeight = seepWaterWeight;
    }
    return s;
}

} // namespace

class TstSlopeMethods : public QObject
{
    Q_OBJECT
private slots:
    // Dry infinite slope: c/(gamma z sin cos) + tan(phi)/tan(beta).
    void infiniteSlope_data()
    {
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("fi");
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("z");
        QTest::newRow("c and phi") << 10.0 << 30.0 << 25.0 << 4.0;
        QTest::newRow("friction only") << 0.0 << 35.0 << 30.0 << 6.0;
        QTest::newRow("cohesion only") << 25.0 << 0.0 << 40.0 << 3.0;
    }
    void infiniteSlope()
    {
        QFETCH(double, c);
        QFETCH(double, fi);
        QFETCH(double, beta);
        QFETCH(double, z);
        Model model;
        QVERIFY(model.make(c, fi));
        const double gamma = 20, b = 1.5;
        auto s = slices(model, 3, beta, b, gamma * z * b);
        const double expected = c / (gamma * z * std::sin(beta * rad) * std::cos(beta * rad))
                                + std::tan(fi * rad) / std::tan(beta * rad);
        QVERIFY(std::abs(swedishFs(*s, 0, false) - expected) < 1e-9);
        QVERIFY(std::abs(swedishFs(*s, 0, true) - expected) < 1e-9);
        const double bishop = bishopFs(*s, 0);
        QVERIFY2(std::abs(bishop - expected) < 0.005 * expected, qPrintable(QString::number(bishop)));
        QCOMPARE(s->drivingSum, 3 * gamma * z * b * std::sin(beta * rad));
    }

    // Phreatic line on the ground, seepage parallel to the slope, c = 0.
    void parallelSeepage()
    {
        Model model;
        QVERIFY(model.make(0, 33));
        const double beta = 20 * rad, z = 5, b = 2, gammaB = 10, gammaSat = gammaB + 10;
        // u = 10 z on the base; the water column on the base is u b
        auto s = slices(model, 3, 20, b, gammaB * z * b, 10 * z * b);
        const double t = std::tan(33 * rad) / std::tan(beta);
        const double substituted = gammaB / gammaSat * t;
        const double head = t * (1 - 10 / (gammaSat * std::cos(beta) * std::cos(beta)));
        QVERIFY(std::abs(swedishFs(*s, 0, true) - substituted) < 1e-9);
        QVERIFY(std::abs(s->forces[0].porePressure - 10 * z) < 1e-12);
        QVERIFY(std::abs(swedishFs(*s, 0, false) - head) < 1e-9);
        QVERIFY(std::abs(bishopFs(*s, 0) - head) < 0.005 * head);
    }

    // One slice worked by hand: alpha 30, b 2, c 10, phi 30, u 20, W 100 + 40.
    // Plain: (10 l + (140 cos30 - 20 l) tan30) / 70 with l = 2/cos30;
    // substitution: (10 l + 100 cos30 tan30) / 70.
    void oneSlice()
    {
        Model model;
        QVERIFY(model.make(10, 30));
        auto s = slices(model, 1, 30, 2, 100, 40);
        QVERIFY(std::abs(swedishFs(*s, 0, false) - 0.94896206) < 1e-7);
        QVERIFY(std::abs(swedishFs(*s, 0, true) - 1.04420015) < 1e-7);
        QVERIFY(std::abs(bishopFs(*s, 0) - 0.94896206) < 0.005);
        // the last Bishop round's resistance over the driving force
        QVERIFY(std::abs(s->resistingSum / s->drivingSum - 0.94896206) < 0.005);
    }

    // Moments about the centre drive over the arm (here 30): seismic 150 and
    // load 30 add 6 to W sin30 = 50. The horizontal seismic force 20 takes
    // 20 sin30 off the Swedish normal force; Bishop's vertical balance
    // leaves it out. Swedish (10 l + (100 cos30 - 10) tan30) / 56; Bishop's
    // fixed point (10 l + 100 sec30 tan30) / 56 - tan30 tan30.
    void seismicAndLoadMoments()
    {
        Model model;
        QVERIFY(model.make(10, 30));
        auto s = slices(model, 1, 30, 2, 100);
        s->forces[0].seismicH = 20;
        s->forces[0].seismicMoment = 150;
        s->slices[0].loadMoment = 30;
        QVERIFY(std::abs(swedishFs(*s, 0, false) - 1.20215193) < 1e-7);
        QVERIFY(std::abs(s->forces[0].slidingForce - 56) < 1e-12);
        QVERIFY(std::abs(bishopFs(*s, 0) - 1.26953591) < 0.005);
    }

    // A slice whose normal force comes out negative keeps only its
    // cohesion and reinforcement.
    void negativeNormal()
    {
        Model model;
        QVERIFY(model.make(10, 30));
        auto s = slices(model, 1, 30, 2, 100);
        s->forces[0].seismicH = 1000;   // (100 cos30 - 1000 sin30) < 0
        s->slices[0].extraResisting = 5;
        const double l = 2 / std::cos(30 * rad);
        QVERIFY(std::abs(swedishFs(*s, 0, false) - (10 * l + 5) / 50) < 1e-12);
        QCOMPARE(s->forces[0].normalStress, 0.0);
    }

    // One slice worked by hand with one force term set at a time: alpha 30,
    // b 2, l = 2 / cos30, c 10, phi 30, W 100, arm 30; D = W sin30 = 50.
    // Swedish: F = (c l + N tan30) / D, N = W cos30 less what the row takes.
    // Bishop's fixed point for one slice: F = K / D - tan30 tan30 with
    // K = extraNormal tan30 + V sec30 tan30 + c l, V the vertical balance.
    //  - excess pore pressure u' = B (loadV + incrementWeight) / b = 0.5 * 20 / 2
    //    = 5 (construction, effective stress): plain N = W cos30 - u' l,
    //    substitution N = (W - u' b) cos30, Bishop V = W - u' b;
    //  - seepage-force moment 60 about the centre: D = 50 + 60 / 30;
    //  - horizontal seepage force 10: Swedish N = W cos30 - 10 sin30; Bishop's
    //    vertical balance leaves it out;
    //  - reinforcement normal force 10: N = W cos30 + 10, Bishop K + 10 tan30;
    //  - vertical seepage force 10 (down): W + 10 in N, D and V.
    void oneSliceTerms_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<double>("plain");
        QTest::addColumn<double>("substitution");
        QTest::addColumn<double>("bishop");
        QTest::newRow("none") << "none" << 1.46188022 << 1.46188022 << 1.46188022;
        QTest::newRow("excess pore pressure") << "excessPore" << 1.32854688 << 1.36188022 << 1.32854688;
        QTest::newRow("seepage-force moment") << "seepForceMoment" << 1.40565405 << 1.40565405 << 1.39283354;
        QTest::newRow("horizontal seepage force") << "seepForceX" << 1.40414519 << 1.40414519 << 1.46188022;
        QTest::newRow("reinforcement normal force") << "extraNormal" << 1.57735027 << 1.57735027 << 1.57735027;
        QTest::newRow("vertical seepage force") << "seepForceY" << 1.41989110 << 1.41989110 << 1.41989110;
    }
    void oneSliceTerms()
    {
        QFETCH(QString, term);
        QFETCH(double, plain);
        QFETCH(double, substitution);
        QFETCH(double, bishop);
        slopeCadData d;
        slopeMat m;
        m.name = QStringLiteral("土");
        m.gama = 20;
        m.upWater.cEffective = 10;
        m.upWater.fiEffective = 30;
        m.upWater.poreCoefBuild = 0.5;
        d.materials = {slopeCadMaterial{m.name, m}};
        addZone(d, box(0, 0, 100, 50), m.name);
        const bool construction = term == "excessPore";
        d.jobs = {job(QStringLiteral("J"), construction ? QStringLiteral("施工期") : QStringLiteral("正常运行期"))};
        Model model;
        QCOMPARE(model.db.fill(d), QString());
        auto s = slices(model, 1, 30, 2, 100);
        slopeSliceForces& f = s->forces[0];
        slopeSlice& c = s->slices[0];
        if (construction)
            f.incrementWeight = 20;
        else if (term == "seepForceMoment")
            f.seepForceMoment = 60;
        else if (term == "seepForceX")
            f.seepForceX = 10;
        else if (term == "extraNormal")
            c.extraNormal = 10;
        else if (term == "seepForceY")
            f.seepForceY = 10;
        const double swedish = swedishFs(*s, 0, false);
        QVERIFY2(std::abs(swedish - plain) < 1e-7, qPrintable(QString::number(swedish, 'g', 10)));
        if (construction)
            QCOMPARE(f.excessPorePressure, 5.0);
        const double substituted = swedishFs(*s, 0, true);
        QVERIFY2(std::abs(substituted - substitution) < 1e-7, qPrintable(QString::number(substituted, 'g', 10)));
        // Bishop stops once a round changes the factor by less than 0.001 and
        // returns the value that round started from
        const double b = bishopFs(*s, 0);
        QVERIFY2(std::abs(b - bishop) < 3e-3, qPrintable(QString::number(b, 'g', 10)));
    }

    // Dry planar wedge behind a vertical face, from the crest (14, 10) to the
    // face at (20, 4): h = 6, 45 degrees, W = 20 * 6 * 6 / 2 = 360,
    // L = 6 sqrt 2; F = (c L + W cos45 tan phi) / (W sin45).
    void planarWedge_data()
    {
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("fi");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<double>("expected");
        const double wedge = (15 * 6 * std::sqrt(2.0) + 360 * std::tan(25 * rad) / std::sqrt(2.0))
                             / (360 / std::sqrt(2.0));
        for (const bool mirrored : {false, true}) {
            const char* side = mirrored ? ", sliding left" : ", sliding right";
            QTest::addRow("phi 0: 4c/(gamma h)%s", side) << 20.0 << 0.0 << mirrored << 4 * 20.0 / (20 * 6);
            QTest::addRow("c and phi%s", side) << 15.0 << 25.0 << mirrored << wedge;
        }
    }
    void planarWedge()
    {
        QFETCH(double, c);
        QFETCH(double, fi);
        QFETCH(bool, mirrored);
        QFETCH(double, expected);
        TestSlopedb db;
        QVERIFY(section(db, box(0, 0, 20, 10), c, fi));
        slopeSlider s(10, &db);
        // mirrored: the face at x = 0, from the crest (6, 10) to (0, 4)
        const QList<QPointF> line = mirrored ? QList<QPointF>{QPointF(-1, 3), QPointF(7, 11)}
                                             : QList<QPointF>{QPointF(13, 11), QPointF(21, 3)};
        QVERIFY2(s.makeSlices(1, &line, 0, 0, 0), qPrintable(s.errorText));
        QCOMPARE(s.setJob(), 0);
        const double sw = swedishFs(s, 0, false);
        QVERIFY2(std::abs(sw - expected) < 1e-9, qPrintable(QString::number(sw, 'g', 12)));
        QVERIFY(std::abs(swedishFs(s, 0, true) - expected) < 1e-9);
        QVERIFY(std::abs(bishopFs(s, 0) - expected) < 0.005 * expected);
    }

    // phi = 0 circle: c R^2 theta / (gamma A |xg - xc|) = 1.03795 for crest
    // y = 20 to x = 20, a 2:1 face to the toe (40, 10), flat to x = 60;
    // centre (38, 32), R = 23, c = 20, gamma = 20.
    void phiZeroCircle_data()
    {
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("sliding right") << false;
        QTest::newRow("sliding left, mirrored about x = 30") << true;
    }
    void phiZeroCircle()
    {
        QFETCH(bool, mirrored);
        TestSlopedb db;
        QVector<QPointF> outline{QPointF(0, 0), QPointF(60, 0), QPointF(60, 10), QPointF(40, 10),
                                 QPointF(20, 20), QPointF(0, 20), QPointF(0, 0)};
        double xc = 38;
        if (mirrored) {
            for (QPointF& p : outline)
                p.setX(60 - p.x());
            std::reverse(outline.begin(), outline.end());
            xc = 60 - xc;
        }
        QVERIFY(section(db, outline, 20, 0));
        slopeSlider s(30, &db);
        const QList<QPointF> line = lowerArc(xc, 32, 23);
        QVERIFY2(s.makeSlices(0, &line, xc, 32, 23), qPrintable(s.errorText));
        QCOMPARE(s.setJob(), 0);
        const double expected = 1.03795;
        const double sw = swedishFs(s, 0, false);
        const double bi = bishopFs(s, 0);
        QVERIFY2(std::abs(sw - expected) < 0.005 * expected, qPrintable(QString::number(sw, 'g', 8)));
        QVERIFY2(std::abs(bi - expected) < 0.005 * expected, qPrintable(QString::number(bi, 'g', 8)));
    }

    // Drawdown with total stress: the resistance comes from the weights
    // before drawdown (160), the driving sum from those after (100); equal
    // undrained and drained envelopes keep the strength fixed while the
    // Swedish method iterates. One slice, alpha 30, b 2, c 10, phi 30:
    // Swedish (10 l + 160 cos30 tan30) / 50; Bishop's fixed point
    // (10 l + 160 sec30 tan30) / 50 - tan30 tan30.
    void drawdownTotalStress()
    {
        slopeCadData d;
        slopeMat m;
        m.name = QStringLiteral("土");
        m.gama = 20;
        m.upWater.cEffective = m.upWater.cCu = 10;
        m.upWater.fiEffective = m.upWater.fiCu = 30;
        d.materials = {slopeCadMaterial{m.name, m}};
        addZone(d, box(0, 0, 100, 50), m.name);
        d.items.append(phreaticLine(QStringLiteral("W1"), {QPointF(0, 2), QPointF(100, 2)}));
        d.items.append(phreaticLine(QStringLiteral("W2"), {QPointF(0, 1), QPointF(100, 1)}));
        d.jobs = {job(QStringLiteral("J"), QStringLiteral("水位降落期"), QStringLiteral("总应力法"),
                      QStringLiteral("(浸润线)W1"), QStringLiteral("(浸润线)W2"))};
        Model model;
        QCOMPARE(model.db.fill(d), QString());
        auto s = slices(model, 1, 30, 2, 100);
        s->forcesBeforeDrawdown[0].effectiveWeight = 160;
        QVERIFY(std::abs(swedishFs(*s, 0, false) - 2.06188022) < 1e-7);
        QCOMPARE(s->forces[0].resistingForce, 0.0);
        QVERIFY(s->forcesBeforeDrawdown[0].resistingForce > 0);
        QVERIFY(std::abs(bishopFs(*s, 0) - 2.26188022) < 0.002);
    }

    // Bishop's m-factor floor: slice B (alpha -60, W 20) has
    // 1 + tan(-60) tan40 / F < 0 near the answer, so its m is 0.001; slice A
    // (alpha 60, W 200). The fixed point is 0.70043; iterated by hand from
    // 1.2, round 13 changes by less than 0.001 and returns its input 0.703029.
    void bishopMFloor()
    {
        Model model;
        QVERIFY(model.make(0, 40));
        auto s = slices(model, 2, 60, 1, 200);
        slopeSlice& b = s->slices[1];
        b.sinA = -b.sinA;
        b.tanA = -b.tanA;
        s->forces[1].effectiveWeight = 20;
        const double fs = bishopFs(*s, 0);
        QVERIFY2(std::abs(fs - 0.7030294) < 1e-6, qPrintable(QString::number(fs)));
    }

    // Round limit: slices at 70 (W 200) and -70 degrees (W 20), phi 20,
    // c 0. Iterated by hand from 1.2, m = 1 / (1 + tan(+-70) tan20 / F)
    // falls into a two-cycle between 1.0935 and 2.1294: -1 at round 50.
    void bishopRoundLimit()
    {
        Model model;
        QVERIFY(model.make(0, 20));
        auto s = slices(model, 2, 70, 1, 200);
        slopeSlice& b = s->slices[1];
        b.sinA = -b.sinA;
        b.tanA = -b.tanA;
        s->forces[1].effectiveWeight = 20;
        QCOMPARE(bishopFs(*s, 0), -1.0);
        // the last round's factor is one end of the cycle
        const double last = s->resistingSum / s->drivingSum;
        QVERIFY2(std::abs(last - 1.0934588) < 1e-6 || std::abs(last - 2.1294443) < 1e-6,
                 qPrintable(QString::number(last, 'g', 8)));
    }

    void codes_data()
    {
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("fi");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("swedish");
        QTest::addColumn<double>("bishop");
        QTest::newRow("no strength") << 0.0 << 0.0 << 30.0 << 100.0 << -10.0 << -10.0;
        QTest::newRow("base rising: negative driving sum") << 10.0 << 30.0 << -20.0 << 100.0 << 1e30 << 1e30;
        // Bishop would divide by a zero driving sum
        QTest::newRow("level base, zero driving sum") << 10.0 << 30.0 << 0.0 << 100.0 << 1e30 << 1e30;
    }
    void codes()
    {
        QFETCH(double, c);
        QFETCH(double, fi);
        QFETCH(double, alpha);
        QFETCH(double, weight);
        QFETCH(double, swedish);
        QFETCH(double, bishop);
        Model model;
        QVERIFY(model.make(c, fi));
        auto s = slices(model, 2, alpha, 1, weight);
        const double sw = swedishFs(*s, 0, false);
        const double bi = bishopFs(*s, 0);
        QVERIFY(std::isfinite(sw) && std::isfinite(bi));
        if (swedish == 1e30)
            QVERIFY(sw >= 1e30);   // a zero sum divides by the 1e-30 guard
        else
            QCOMPARE(sw, swedish);
        QCOMPARE(bi, bishop);
        if (swedish == -10)
            QVERIFY(s->errorText.contains(QStringLiteral("强度为零")));
    }

    // The vertical wrappers: phi = 0, so F = c l / ((W + a V) sin alpha); the
    // downward inertia force (a = +1) gives the smaller factor.
    void verticalSeismic_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<double>("seismicV");
        QTest::addColumn<double>("weight");   // the weight that decides
        QTest::newRow("option off") << 0 << 10.0 << 100.0;
        QTest::newRow("no vertical force in the first slice") << 1 << 0.0 << 100.0;
        QTest::newRow("up and down") << 1 << 10.0 << 110.0;
    }
    void verticalSeismic()
    {
        QFETCH(int, option);
        QFETCH(double, seismicV);
        QFETCH(double, weight);
        Model model;
        QVERIFY(model.make(20, 0));
        auto s = slices(model, 1, 30, 2, 100);
        s->verticalSeismicOption = option;
        s->forces[0].seismicV = seismicV;
        const double l = 2 / std::cos(30 * rad);
        const double expected = 20 * l / (weight * 0.5);
        QVERIFY(std::abs(swedishFsVertical(*s, false) - expected) < 1e-9);
        QVERIFY(std::abs(swedishFsVertical(*s, true) - expected) < 1e-9);
        QVERIFY(std::abs(bishopFsVertical(*s) - expected) < 1e-9);
    }
};

GV_TEST_CLASS(TstSlopeMethods)
#include "tst_slopemethods.moc"
