// Wind-wave pressure: the wave elements of the default wind against a
// hand calculation, the wave length against a Newton solution of the
// dispersion relation, the frequency table and the bed-slope factor, and
// the three pressure diagrams against their formulas worked by hand.
#include "gvtestregistry.h"
#include "gvwaveload.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr double g = 9.8;
constexpr double twoPi = 2 * M_PI;

// L = g T² / 2π tanh(2π H / L) by Newton's method from the deep-water length.
double newtonLength(double H, double T)
{
    const double c = g * T * T / twoPi;
    double L = c;
    for (int i = 0; i < 100; ++i) {
        const double t = std::tanh(twoPi * H / L);
        const double f = L - c * t;
        const double df = 1 - c * (1 - t * t) * (-twoPi * H / (L * L));
        const double next = L - f / df;
        if (std::fabs(next - L) < 1e-12 * L)
            return next;
        L = next;
    }
    return L;
}

GvWaveLoad::Input wallInput(double level, double bed)
{
    GvWaveLoad::Input in;
    in.first = QPointF(0, level + 3);
    in.second = QPointF(0, bed);
    in.level = level;
    return in;
}

bool near(double a, double b, double tol)
{
    return std::fabs(a - b) <= tol;
}

} // namespace

class TstWaveLoad : public QObject
{
    Q_OBJECT
private slots:
    void defaultElements();
    void waveLength_data();
    void waveLength();
    void noWaveLength();
    void frequencyTable_data();
    void frequencyTable();
    void bedSlope_data();
    void bedSlope();
    void deepStanding();
    void shallowStanding();
    void breaking_data();
    void breaking();
    void breakingCutAtTheBed();
    void drawnUpwards();
    void refused_data();
    void refused();
};

void TstWaveLoad::defaultElements()
{
    // D = 10 km, Hm = 10 m, v = 20 m/s, p = 5 % worked by hand:
    // A = 0.13 tanh(0.7 × 0.245^0.7) = 0.033249,
    // hm = 400/9.8 × A × tanh(0.0018 × 245^0.45 / A) = 0.76993,
    // Tm = 13.9 × (9.8 hm / 400)^0.5 × 20 / 9.8 = 3.8962,
    // hp / hm = 1.95 - 0.17 × 0.76993 = 1.8191, hp = 1.4006.
    double hm = 0, Tm = 0;
    GvWaveLoad::wave_hm_Tm(10, 10000, 20, hm, Tm);
    QVERIFY2(near(hm, 0.76993, 5e-5), qPrintable(QString::number(hm, 'g', 8)));
    QVERIFY2(near(Tm, 3.8962, 5e-4), qPrintable(QString::number(Tm, 'g', 8)));
    QVERIFY(near(GvWaveLoad::table_hp1hm(hm / 10, 5), 1.95 - 1.7 * (hm / 10), 1e-12));
    QVERIFY(near(GvWaveLoad::wave_hp(10, hm, 5), 1.4006, 1e-4));
}

void TstWaveLoad::waveLength_data()
{
    QTest::addColumn<double>("H");
    QTest::addColumn<double>("T");
    QTest::newRow("deep, short period") << 20.0 << 2.0;
    QTest::newRow("the default wave at 10 m") << 10.0 << 3.8962;
    QTest::newRow("intermediate") << 5.0 << 6.0;
    QTest::newRow("shallow, long period") << 2.0 << 10.0;
    QTest::newRow("very shallow") << 0.5 << 8.0;
    QTest::newRow("deep, long swell") << 100.0 << 12.0;
    QTest::newRow("short wave, 1 s") << 3.0 << 1.0;
}

void TstWaveLoad::waveLength()
{
    QFETCH(double, H);
    QFETCH(double, T);
    const double expected = newtonLength(H, T);
    const double L = GvWaveLoad::wave_Lm(H, T);
    QVERIFY2(std::fabs(L - expected) <= 0.01 * expected,
             qPrintable(QStringLiteral("%1 against %2").arg(L).arg(expected)));
}

void TstWaveLoad::noWaveLength()
{
    // A 40 s swell in deep water is some 2500 m long: beyond the search.
    QCOMPARE(GvWaveLoad::wave_Lm(2000, 40), 0.0);
}

void TstWaveLoad::frequencyTable_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("hp1hm");
    QTest::newRow("p 0.1 at 0") << 0.0 << 0.1 << 2.97;
    QTest::newRow("p 1 between 0.2 and 0.3") << 0.25 << 1.0 << 2.01;
    QTest::newRow("p 50 at 0.4") << 0.4 << 50.0 << 1.01;
    QTest::newRow("p 13 beyond 0.5 takes 0.5") << 0.8 << 13.0 << 1.33;
    QTest::newRow("p 20 at 0.5") << 0.5 << 20.0 << 1.25;
    QTest::newRow("p 3 has no row") << 0.1 << 3.0 << 0.0;
    QTest::newRow("p 4 has no row") << 0.1 << 4.0 << 0.0;
}

void TstWaveLoad::frequencyTable()
{
    QFETCH(double, ratio);
    QFETCH(double, p);
    QFETCH(double, hp1hm);
    QVERIFY(near(GvWaveLoad::table_hp1hm(ratio, p), hp1hm, 1e-12));
    QCOMPARE(GvWaveLoad::hasFrequency(p), hp1hm != 0);
}

void TstWaveLoad::bedSlope_data()
{
    QTest::addColumn<double>("i");
    QTest::addColumn<double>("Ki");
    QTest::newRow("level bed") << 0.0 << 1.0;
    QTest::newRow("1 : 100") << 0.01 << 1.25;
    QTest::newRow("between 1 : 100 and 1 : 80") << 0.01125 << 1.27;
    QTest::newRow("1 : 20") << 0.05 << 1.61;
    QTest::newRow("1 : 10") << 0.1 << 1.89;
    QTest::newRow("steeper than 1 : 10") << 0.2 << 1.89;
    QTest::newRow("falling bed") << -0.05 << 1.0;
}

void TstWaveLoad::bedSlope()
{
    QFETCH(double, i);
    QFETCH(double, Ki);
    QVERIFY(near(GvWaveLoad::wave_Ki(i), Ki, 1e-12));
}

void TstWaveLoad::deepStanding()
{
    // Default wind, 20 m of water: Lm ≈ 23.6 m, so H ≥ Lm / 2 and H ≥ Hk.
    // Diagram: crest → still water 0 → γ(hz + hp), still water → Lm / 2
    // below back to 0.
    const GvWaveLoad::Diagram d = GvWaveLoad::diagram(wallInput(20, 0));
    QCOMPARE(int(d.status), int(GvWaveLoad::Status::Ok));
    QCOMPARE(int(d.kind), int(GvWaveLoad::Kind::DeepStanding));
    QVERIFY(near(d.Lm, newtonLength(20, d.Tm), 0.01 * d.Lm));
    const double hz = M_PI * d.hp * d.hp / d.Lm / std::tanh(twoPi * 20 / d.Lm);
    QVERIFY(near(d.hz, hz, 1e-6));
    QCOMPARE(d.segments.size(), 2);
    QVERIFY(near(d.segments[0].y1(), 20 + d.hp + d.hz, 1e-9));
    QVERIFY(near(d.segments[0].y2(), 20, 1e-9));
    QVERIFY(near(d.segments[1].y2(), 20 - d.Lm / 2, 1e-9));
    QCOMPARE(d.startValues[0], 0.0);
    QVERIFY(near(d.endValues[0], 10 * (d.hp + d.hz), 1e-9));
    QVERIFY(near(d.startValues[1], 10 * (d.hp + d.hz), 1e-9));
    QCOMPARE(d.endValues[1], 0.0);
}

void TstWaveLoad::shallowStanding()
{
    // Default wind, 3 m of water: Lm > 2 H and H above the critical depth.
    // ps = γ hp / cosh(2π H / Lm), p0 = (ps + γ H)(hz + hp) / (hz + hp + H).
    const GvWaveLoad::Diagram d = GvWaveLoad::diagram(wallInput(3, 0));
    QCOMPARE(int(d.kind), int(GvWaveLoad::Kind::ShallowStanding));
    QVERIFY(d.H < d.Lm / 2 && d.H >= d.Hk);
    const double Hk = d.Lm / (4 * M_PI) * std::log((d.Lm + twoPi * d.hp) / (d.Lm - twoPi * d.hp));
    QVERIFY(near(d.Hk, Hk, 1e-6));
    const double ps = 10 * d.hp / std::cosh(twoPi * 3 / d.Lm);
    const double rise = d.hz + d.hp;
    const double p0 = (ps + 10 * 3) * rise / (rise + 3);
    QCOMPARE(d.segments.size(), 2);
    QVERIFY(near(d.endValues[0], p0, 1e-6));
    QVERIFY(near(d.endValues[1], ps, 1e-6));
    QVERIFY(near(d.segments[1].y2(), 0, 1e-9));
}

void TstWaveLoad::breaking_data()
{
    // Wind 30 m/s over 30 km of 20 m deep water on a few metres at the
    // wall: H below the critical depth (4.45 m at 2.2 m, 4.05 m at 3 m).
    // Bed slope 1 : 20 gives Ki = 1.61. λ is 0.6 wherever a wave breaks:
    // the critical depth stays near hp, below 1.7 (hz + hp).
    QTest::addColumn<double>("depth");
    QTest::addColumn<int>("segments");
    QTest::addColumn<double>("lambda");
    QTest::newRow("half rise below the bed: two segments, cut at the bed") << 2.2 << 2 << 0.6;
    QTest::newRow("three segments") << 3.0 << 3 << 0.6;
}

void TstWaveLoad::breaking()
{
    QFETCH(double, depth);
    QFETCH(int, segments);
    QFETCH(double, lambda);
    GvWaveLoad::Input in = wallInput(10, 10 - depth);
    in.wind = 30;
    in.fetch = 30000;
    in.fetchDepth = 20;
    in.slope = 0.05;
    const GvWaveLoad::Diagram d = GvWaveLoad::diagram(in);
    QCOMPARE(int(d.status), int(GvWaveLoad::Status::Ok));
    QCOMPARE(int(d.kind), int(GvWaveLoad::Kind::Breaking));
    QVERIFY(d.H < d.Hk);
    const double rise = d.hz + d.hp;
    const double p0 = 1.61 * 10 * rise;
    QCOMPARE(d.segments.size(), segments);
    QVERIFY(near(d.endValues[0], p0, 1e-6));
    if (segments == 2) {
        // Half the rise reaches below the bed: the line from p0 to 0.7 p0
        // over rise / 2 ends at the bed, depth / (rise / 2) of the way down.
        QVERIFY(rise / 2 > depth);
        QVERIFY(near(d.segments[1].y2(), 10 - depth, 1e-9));
        QVERIFY(near(d.endValues[1], p0 * (1 - 0.3 * depth / (rise / 2)), 1e-6));
        return;
    }
    QVERIFY(near(d.endValues[1], 0.7 * p0, 1e-6));
    QVERIFY(near(d.segments[1].y2(), 10 - rise / 2, 1e-9));
    if (segments == 3) {
        QVERIFY(1.7 * rise >= depth);
        QVERIFY(near(d.endValues[2], lambda * p0, 1e-6));
        QVERIFY(near(d.segments[2].y2(), 10 - depth, 1e-9));
    }
}

void TstWaveLoad::breakingCutAtTheBed()
{
    // The default wind on 1 m of water at the wall, a level bed (Ki 1),
    // worked by hand: hm 0.76992, Tm 3.8961, hp 1.4006 (above); the
    // dispersion relation gives Lm 11.655 m, so
    // Hk = Lm / 4π ln((Lm + 2π hp) / (Lm - 2π hp)) = 1.826 > H = 1: the
    // wave breaks. hz = π hp² / Lm / tanh(2π H / Lm) = 1.0740, rise
    // hz + hp = 2.4746, p0 = γ rise = 24.746 kPa. Half the rise, 1.2373 m,
    // reaches below the bed: the line from p0 to 0.7 p0 ends at the bed
    // at p0 (1 - 0.3 × 1 / 1.2373) = 18.746 kPa. Per metre of wall:
    // F = p0 rise / 2 + (p0 + p_bed) / 2 × H = 30.618 + 21.746 = 52.364 kN;
    // the diagram run on to rise / 2 below the still water gave
    // p0 rise / 2 (1 + 0.85) = 56.644, 8 % more.
    const GvWaveLoad::Diagram d = GvWaveLoad::diagram(wallInput(1, 0));
    QCOMPARE(int(d.status), int(GvWaveLoad::Status::Ok));
    QCOMPARE(int(d.kind), int(GvWaveLoad::Kind::Breaking));
    QVERIFY2(near(d.Lm, 11.655, 0.02), qPrintable(QString::number(d.Lm)));
    QVERIFY2(near(d.Hk, 1.826, 0.005), qPrintable(QString::number(d.Hk)));
    QVERIFY2(near(d.hz + d.hp, 2.4746, 0.001), qPrintable(QString::number(d.hz + d.hp)));
    QCOMPARE(d.segments.size(), 2);
    double lowest = 1e30, force = 0;
    for (qsizetype i = 0; i < d.segments.size(); ++i) {
        lowest = std::min({lowest, d.segments[i].y1(), d.segments[i].y2()});
        force += (d.startValues[i] + d.endValues[i]) / 2 * d.segments[i].length();
    }
    QCOMPARE(lowest, 0.0);
    QVERIFY2(near(d.endValues[1], 18.746, 0.01), qPrintable(QString::number(d.endValues[1])));
    QVERIFY2(near(force, 52.364, 0.05), qPrintable(QString::number(force)));
    // The same from the diagram's own rise, to rounding.
    const double rise = d.hz + d.hp, p0 = 10 * rise;
    QVERIFY(near(force, p0 * rise / 2 + (p0 + p0 * (1 - 0.3 / (rise / 2))) / 2, 1e-9));
}

void TstWaveLoad::drawnUpwards()
{
    GvWaveLoad::Input down = wallInput(3, 0);
    GvWaveLoad::Input up = down;
    std::swap(up.first, up.second);
    const GvWaveLoad::Diagram a = GvWaveLoad::diagram(down);
    const GvWaveLoad::Diagram b = GvWaveLoad::diagram(up);
    QCOMPARE(a.segments.size(), b.segments.size());
    for (qsizetype i = 0; i < a.segments.size(); ++i) {
        QCOMPARE(b.segments[i].p1(), a.segments[i].p2());
        QCOMPARE(b.segments[i].p2(), a.segments[i].p1());
        QCOMPARE(b.startValues[i], a.endValues[i]);
        QCOMPARE(b.endValues[i], a.startValues[i]);
    }
}

void TstWaveLoad::refused_data()
{
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("p");
    QTest::addColumn<bool>("calm");
    QTest::addColumn<int>("status");
    QTest::newRow("5 cm of water") << 0.05 << 5.0 << false << int(GvWaveLoad::Status::Shallow);
    QTest::newRow("p 3 %") << 5.0 << 3.0 << false << int(GvWaveLoad::Status::NoFrequency);
    QTest::newRow("p 4 %") << 5.0 << 4.0 << false << int(GvWaveLoad::Status::NoFrequency);
    QTest::newRow("calm: no wave, refused before any element") << 5.0 << 5.0 << true
                                                                << int(GvWaveLoad::Status::BadInput);
}

void TstWaveLoad::refused()
{
    QFETCH(double, depth);
    QFETCH(double, p);
    QFETCH(bool, calm);
    QFETCH(int, status);
    GvWaveLoad::Input in = wallInput(300, 300 - depth);
    in.frequency = p;
    if (calm)
        in.wind = 0;   // the period divides by the wind speed
    const GvWaveLoad::Diagram d = GvWaveLoad::diagram(in);
    QCOMPARE(int(d.status), status);
    QVERIFY(d.segments.isEmpty());
    const QString text = GvWaveLoad::statusText(d);
    QVERIFY(!text.isEmpty());
    QVERIFY2(!text.contains(QStringLiteral("nan"), Qt::CaseInsensitive), qPrintable(text));
}

GV_TEST_CLASS(TstWaveLoad)
#include "tst_waveload.moc"
