// Cross-section tables against closed forms of simple shapes, and the
// section list with its compressed stream.
#include "gvglobal.h"
#include "gvtestregistry.h"
#include "gvwnsection.h"
#include "gvwnsections.h"

#include <QtTest>

#include <cmath>

using PL = QList<QPointF>;

namespace {

GvWNSection makeSection(QList<PL> lines, QList<double> n, QString name = QString())
{
    GvWNSection s;
    s.name = name;
    s.lines = lines;
    s.roughness = n;
    return s;
}

// Open rectangle 10 wide, banks at 5.
GvWNSection rectangle(double depth = 5, double n = 0.025)
{
    return makeSection({{QPointF(0, depth), QPointF(0, 0), QPointF(10, 0), QPointF(10, depth)}}, {n});
}

// Trapezoid: bottom 4 wide, side slopes 2 across to 1 up, banks at 3.
GvWNSection trapezoid()
{
    return makeSection({{QPointF(0, 3), QPointF(6, 0), QPointF(10, 0), QPointF(16, 3)}}, {0.03});
}

double manning(double A, double chi, double n)
{
    return A * std::pow(A / chi, 2.0 / 3.0) / n;
}

} // namespace

class TstWNSection : public QObject
{
    Q_OBJECT
private slots:
    void rectangleTables_data();
    void rectangleTables();
    void trapezoidTables_data();
    void trapezoidTables();
    void roughnessWeighted();
    void zonesAndWholeArea();
    void conveyanceNeverFalls();
    void criticalDepth();
    void heightRange_data();
    void heightRange();
    void firstRowAndLookupRules();
    void openBanksAndClosedCulvert();
    void refusedSections_data();
    void refusedSections();
    void wallsAboveTheTop_data();
    void wallsAboveTheTop();
    void slopesFromOneInterval_data();
    void slopesFromOneInterval();
};

void TstWNSection::rectangleTables_data()
{
    QTest::addColumn<double>("h");
    QTest::newRow("shallow") << 0.5;
    QTest::newRow("one metre") << 1.0;
    QTest::newRow("two metres") << 2.0;
    QTest::newRow("between rows") << 3.31;
    QTest::newRow("near the bank") << 4.9;
}

void TstWNSection::rectangleTables()
{
    QFETCH(double, h);
    GvWNSection s = rectangle();
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&s));
    QCOMPARE(s.kind, QString("U"));
    QCOMPARE(s.top, 5.0);
    QCOMPARE(s.bottom, 0.0);
    QCOMPARE(s.tableH2A.size(), 201);
    // A = b h, wetted perimeter b + 2h, K = A R^(2/3) / n.
    QVERIFY(std::fabs(GvWNSection::H2A(&s, h) - 10 * h) < 1e-9);
    QVERIFY(std::fabs(GvWNSection::H2X(&s, h) - (10 + 2 * h)) < 1e-9);
    QVERIFY(std::fabs(GvWNSection::H2B(&s, h) - 10) < 1e-9);
    QVERIFY(std::fabs(GvWNSection::H2n(&s, h) - 0.025) < 1e-12);
    // Conveyance is curved in h: linear between rows 0.025 apart.
    const double K = manning(10 * h, 10 + 2 * h, 0.025);
    if (h == 2.0)
        QVERIFY(std::fabs(K - 1014.747) < 0.001);   // 20 x (20/14)^(2/3) / 0.025, by hand
    QVERIFY2(std::fabs(GvWNSection::H2K1(&s, h) - K) < 1e-4 * K, qPrintable(QString::number(GvWNSection::H2K1(&s, h))));
    QVERIFY(std::fabs(GvWNSection::H2K0(&s, h) - K) < 1e-4 * K);
}

void TstWNSection::trapezoidTables_data()
{
    QTest::addColumn<double>("h");
    QTest::newRow("0.5") << 0.5;
    QTest::newRow("1.0") << 1.0;
    QTest::newRow("2.25") << 2.25;
}

void TstWNSection::trapezoidTables()
{
    QFETCH(double, h);
    GvWNSection s = trapezoid();
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&s));
    // A = (b + m h) h, chi = b + 2 h sqrt(1 + m^2), B = b + 2 m h; b 4, m 2.
    const double A = (4 + 2 * h) * h;
    const double chi = 4 + 2 * h * std::sqrt(5.0);
    QVERIFY(std::fabs(GvWNSection::H2A(&s, h) - A) < 2e-4);
    QVERIFY(std::fabs(GvWNSection::H2X(&s, h) - chi) < 1e-9);
    QVERIFY(std::fabs(GvWNSection::H2B(&s, h) - (4 + 4 * h)) < 1e-9);
    QVERIFY(std::fabs(GvWNSection::H2K1(&s, h) - manning(A, chi, 0.03)) < 1e-3 * manning(A, chi, 0.03));
    // Differences between two levels: h = 1 gives A 6, B 8; h = 2 gives A 16, B 12.
    QVERIFY(std::fabs(GvWNSection::DH2DA(&s, 1, 2) - 10) < 1e-9);
    QVERIFY(std::fabs(GvWNSection::DH2DB(&s, 1, 2) - 4) < 1e-9);
    const double dK = manning(16, 4 + 4 * std::sqrt(5.0), 0.03) - manning(6, 4 + 2 * std::sqrt(5.0), 0.03);
    QVERIFY(std::fabs(GvWNSection::DH2DK(&s, 1, 2) - dK) < 1e-3 * dK);
}

void TstWNSection::roughnessWeighted()
{
    // Left wall and bed n = 0.02, right wall a second line of n = 0.04.
    GvWNSection s = makeSection({{QPointF(0, 5), QPointF(0, 0), QPointF(10, 0)}, {QPointF(10, 0), QPointF(10, 5)}},
                                {0.02, 0.04});
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&s));
    // h = 2: chi = 2 + 10 + 2 = 14, sum of n chi = 0.04 + 0.2 + 0.08 = 0.32.
    const double n = 0.32 / 14;
    QVERIFY(std::fabs(GvWNSection::H2n(&s, 2) - n) < 1e-12);
    QVERIFY(std::fabs(GvWNSection::H2X(&s, 2) - 14) < 1e-9);
    const double K = manning(20, 14, n);
    QVERIFY(std::fabs(GvWNSection::H2K0(&s, 2) - K) < 1e-4 * K);
    QVERIFY(std::fabs(GvWNSection::H2K1(&s, 2) - K) < 1e-4 * K);
}

void TstWNSection::zonesAndWholeArea()
{
    // A bed with a ridge to 2: at level 1 the water stands in two pools.
    GvWNSection s = makeSection({{QPointF(0, 4), QPointF(0, 0), QPointF(4, 0), QPointF(5, 2), QPointF(6, 0),
                                  QPointF(8, 0), QPointF(8, 4)}},
                                {0.025});
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&s));
    // Left pool: 4 x 1 plus half of 0.5 x 1; wall 1, bed 4, slope sqrt(1.25).
    // Right pool: 2 x 1 plus 0.25; slope, bed 2, wall 1. Surface 4.5 + 2.5.
    const double slope = std::sqrt(1.25);
    const double A1 = 4.25, chi1 = 5 + slope, A2 = 2.25, chi2 = 3 + slope;
    QVERIFY(std::fabs(GvWNSection::H2A(&s, 1) - (A1 + A2)) < 1e-9);
    QVERIFY(std::fabs(GvWNSection::H2X(&s, 1) - (chi1 + chi2)) < 1e-9);
    QVERIFY2(std::fabs(GvWNSection::H2B(&s, 1) - 7) < 1e-9, qPrintable(QString::number(GvWNSection::H2B(&s, 1), 'g', 12)));
    const double K0 = manning(A1, chi1, 0.025) + manning(A2, chi2, 0.025);
    const double K1 = manning(A1 + A2, chi1 + chi2, 0.025);
    QVERIFY(std::fabs(K0 - K1) > 1e-3 * K1);   // the fixture tells them apart
    QVERIFY(std::fabs(GvWNSection::H2K0(&s, 1) - K0) < 1e-9 * K0);
    QVERIFY(std::fabs(GvWNSection::H2K1(&s, 1) - K1) < 1e-9 * K1);
}

void TstWNSection::conveyanceNeverFalls()
{
    // A deep channel 2 wide with a flood plain 50 wide at level 3: when the
    // plain floods, the perimeter jumps and the whole-area conveyance falls.
    GvWNSection s = makeSection({{QPointF(-50, 4), QPointF(-50, 3), QPointF(0, 3), QPointF(0, 0), QPointF(2, 0),
                                  QPointF(2, 4)}},
                                {0.03});
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&s));
    bool k1Falls = false;
    for (qsizetype i = 1; i < s.tableH2K0.size(); ++i) {
        QVERIFY2(s.tableH2K0.at(i).y() >= s.tableH2K0.at(i - 1).y(), qPrintable(QString::number(i)));
        k1Falls = k1Falls || s.tableH2K1.at(i).y() < s.tableH2K1.at(i - 1).y();
    }
    QVERIFY(k1Falls);

    // A closed triangle, apex up at 2: its last row, half a step (0.005)
    // below the apex, is 0.01 wide, so the walls above it add perimeter
    // (2 per metre) far faster than area (0.01 per metre). The whole-area
    // conveyance falls there, the zone conveyance stays at its last row.
    GvWNSection crown = makeSection({{QPointF(0, 0), QPointF(4, 0), QPointF(2, 2), QPointF(0, 0)}}, {0.014});
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&crown));
    QVERIFY(std::fabs(GvWNSection::H2B(&crown, 3) - 0.01) < 1e-9);
    QCOMPARE(GvWNSection::H2K0(&crown, 3), crown.tableH2K0.last().y());
    QVERIFY(GvWNSection::H2K1(&crown, 3) < crown.tableH2K1.last().y());
}

void TstWNSection::criticalDepth()
{
    // Rectangle: hc = (q^2 / g)^(1/3) with q = Q / b.
    GvWNSection s = rectangle();
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&s));
    QVERIFY(std::fabs(GvWNSection::Q2Hk(&s, 30) - 0.9720) < 2e-4);
    QVERIFY(std::fabs(GvWNSection::Q2Hk(&s, 100) - std::cbrt(100.0 / 9.8)) < 2e-4);
    // Below the first row: its level. Beyond the last the walls go on, so
    // the rectangle's closed form holds: q 1e5 m2/s, hc = 1006.76 m.
    QCOMPARE(GvWNSection::Q2Hk(&s, 0), s.tableQ2Hk.first().y());
    QVERIFY(std::fabs(GvWNSection::Q2Hk(&s, 1e6) - std::cbrt(1e10 / 9.8)) < 1e-6);
}

void TstWNSection::heightRange_data()
{
    QTest::addColumn<double>("depth");
    QTest::addColumn<bool>("tabulated");
    QTest::newRow("0.1 exactly") << 0.1 << true;
    QTest::newRow("0.0999") << 0.0999 << false;
}

void TstWNSection::heightRange()
{
    QFETCH(double, depth);
    QFETCH(bool, tabulated);
    GvWNSection s = rectangle(depth);
    QCOMPARE(GvWNSection::makeHydroParameterFuctions(&s), tabulated);
}

void TstWNSection::firstRowAndLookupRules()
{
    GvWNSection s = rectangle();
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&s));
    // Step 5 / 200 = 0.025: the first row half a step up, the second a step.
    QCOMPARE(s.tableH2A.at(0).x(), 0.0125);
    QCOMPARE(s.tableH2A.at(1).x(), 0.025);
    QCOMPARE(s.tableH2A.last().x(), 5.0);
    // Area and conveyance read no shallower than the minimum depth 0.1;
    // width and perimeter read where asked, the first row below it.
    QVERIFY(std::fabs(GvWNSection::H2A(&s, 0.03) - 1.0) < 1e-9);
    QVERIFY(std::fabs(GvWNSection::H2K0(&s, -3) - GvWNSection::H2K0(&s, 0.1)) < 1e-12);
    QVERIFY(std::fabs(GvWNSection::H2X(&s, 0.03) - 10.06) < 1e-9);
    QVERIFY(std::fabs(GvWNSection::H2X(&s, 0.005) - 10.025) < 1e-9);
    // At the top: the last row.
    QVERIFY(std::fabs(GvWNSection::H2A(&s, 5) - 50) < 1e-9);
    QVERIFY(std::fabs(GvWNSection::H2B(&s, 5) - 10) < 1e-9);
}

void TstWNSection::openBanksAndClosedCulvert()
{
    // Banks at 12.0 and 10.5 above a bed at 10: water to the lower bank.
    GvWNSection open = makeSection({{QPointF(0, 12), QPointF(0, 10), QPointF(10, 10), QPointF(10, 10.5)}}, {0.03});
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&open));
    QCOMPARE(open.top, 10.5);
    QVERIFY(std::fabs(GvWNSection::H2A(&open, 10.5) - 5) < 1e-9);

    // A closed box 2 x 2 drawn right to left: full to its top, no surface
    // width at the top, last row half a step below it.
    GvWNSection box = makeSection({{QPointF(2, 0), QPointF(0, 0), QPointF(0, 2), QPointF(2, 2), QPointF(2, 0)}},
                                  {0.014});
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&box));
    QCOMPARE(box.kind, QString("O"));
    QCOMPARE(box.top, 2.0);
    QVERIFY(std::fabs(box.tableH2A.last().x() - (2 - 0.005)) < 1e-12);
    QVERIFY(std::fabs(GvWNSection::H2A(&box, 1) - 2) < 1e-9);
    QVERIFY(std::fabs(GvWNSection::H2X(&box, 1) - 4) < 1e-9);
    QVERIFY(std::fabs(GvWNSection::H2B(&box, 1.5) - 2) < 1e-9);
}

void TstWNSection::refusedSections_data()
{
    QTest::addColumn<QList<PL>>("lines");
    QTest::addColumn<QList<double>>("n");
    QTest::addColumn<bool>("tabulated");
    const PL left{QPointF(0, 5), QPointF(0, 0), QPointF(4, 0)};
    QTest::newRow("two lines apart") << QList<PL>{left, {QPointF(6, 0), QPointF(10, 0), QPointF(10, 5)}}
                                     << QList<double>{0.03, 0.03} << false;
    QTest::newRow("two lines joined") << QList<PL>{left, {QPointF(4, 0), QPointF(10, 0), QPointF(10, 5)}}
                                      << QList<double>{0.03, 0.03} << true;
    QTest::newRow("too short") << QList<PL>{{QPointF(0, 5), QPointF(0, 0)}} << QList<double>{0.03} << false;
    QTest::newRow("overhang")
        << QList<PL>{{QPointF(0, 5), QPointF(0, 0), QPointF(10, 0), QPointF(10.5, 3), QPointF(10, 5)}}
        << QList<double>{0.03} << false;
    QTest::newRow("back by under 1 %")
        << QList<PL>{{QPointF(0, 5), QPointF(0, 0), QPointF(10, 0), QPointF(9.995, 1), QPointF(10, 5)}}
        << QList<double>{0.03} << true;
    QTest::newRow("roughness missing") << QList<PL>{left, {QPointF(4, 0), QPointF(10, 0), QPointF(10, 5)}}
                                       << QList<double>{0.03} << false;
    QTest::newRow("roughness zero") << QList<PL>{{QPointF(0, 5), QPointF(0, 0), QPointF(10, 0), QPointF(10, 5)}}
                                    << QList<double>{0.0} << false;
}

void TstWNSection::refusedSections()
{
    QFETCH(QList<PL>, lines);
    QFETCH(QList<double>, n);
    QFETCH(bool, tabulated);
    GvWNSection s = makeSection(lines, n);
    QCOMPARE(GvWNSection::makeHydroParameterFuctions(&s), tabulated);
}

void TstWNSection::wallsAboveTheTop_data()
{
    // The section and a level above its last row; the last row's area,
    // width and wetted perimeter, and the roughness, by hand. Above it the
    // walls rise from the ends of that row's surface.
    QTest::addColumn<QList<PL>>("lines");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("H");
    QTest::addColumn<double>("rowLevel");
    QTest::addColumn<double>("A0");
    QTest::addColumn<double>("B0");
    QTest::addColumn<double>("X0");
    const PL rect{QPointF(0, 5), QPointF(0, 0), QPointF(10, 0), QPointF(10, 5)};
    QTest::newRow("rectangle at its top") << QList<PL>{rect} << 0.025 << 5.0 << 5.0 << 50.0 << 10.0 << 20.0;
    QTest::newRow("rectangle 3 m over its top") << QList<PL>{rect} << 0.025 << 8.0 << 5.0 << 50.0 << 10.0 << 20.0;
    // Banks 12 and 10.5 over a bed at 10: full to the lower bank, 0.5 deep.
    QTest::newRow("open to the lower bank, 1 m over")
        << QList<PL>{{QPointF(0, 12), QPointF(0, 10), QPointF(10, 10), QPointF(10, 10.5)}} << 0.03 << 11.5 << 10.5
        << 5.0 << 10.0 << 11.0;
    // Bed 4, sides 2 across to 1 up to 3: A 30, B 16, chi 4 + 6 sqrt 5.
    QTest::newRow("trapezoid 1.5 m over its banks")
        << QList<PL>{{QPointF(0, 3), QPointF(6, 0), QPointF(10, 0), QPointF(16, 3)}} << 0.03 << 4.5 << 3.0 << 30.0
        << 16.0 << 4 + 6 * std::sqrt(5.0);
    // A closed box 2 x 2: its last row half a step (0.005) below the roof.
    QTest::newRow("closed box, above its roof")
        << QList<PL>{{QPointF(2, 0), QPointF(0, 0), QPointF(0, 2), QPointF(2, 2), QPointF(2, 0)}} << 0.014 << 2.6
        << 1.995 << 3.99 << 2.0 << 5.99;
}

void TstWNSection::wallsAboveTheTop()
{
    // Above the row: A = A0 + B0 e, B = B0, chi = X0 + 2 e, both
    // conveyances A (A / chi)^(2/3) / n, e the height over the row.
    QFETCH(QList<PL>, lines);
    QFETCH(double, n);
    QFETCH(double, H);
    QFETCH(double, rowLevel);
    QFETCH(double, A0);
    QFETCH(double, B0);
    QFETCH(double, X0);
    GvWNSection s = makeSection(lines, {n});
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&s));
    QVERIFY(std::fabs(s.tableH2A.last().x() - rowLevel) < 1e-12);
    const double e = H - rowLevel;
    const double A = A0 + B0 * e, chi = X0 + 2 * e, K = manning(A, chi, n);
    const auto near = [](double got, double want, double tol) {
        return std::fabs(got - want) <= tol * std::max(1.0, std::fabs(want));
    };
    QVERIFY2(near(GvWNSection::H2A(&s, H), A, 1e-9), qPrintable(QString::number(GvWNSection::H2A(&s, H))));
    QVERIFY(near(GvWNSection::H2B(&s, H), B0, 1e-9));
    QVERIFY(near(GvWNSection::H2X(&s, H), chi, 1e-9));
    QVERIFY(near(GvWNSection::H2n(&s, H), n, 1e-12));
    QVERIFY2(near(GvWNSection::H2K1(&s, H), K, 1e-9), qPrintable(QString::number(GvWNSection::H2K1(&s, H))));
    QVERIFY(near(GvWNSection::H2K0(&s, H), K, 1e-9));
    // A^3 / B = Q^2 / g read back at the level.
    const double Q = std::sqrt(9.8 * A * A * A / B0);
    if (e > 0)
        QVERIFY2(near(GvWNSection::Q2Hk(&s, Q), H, 1e-9), qPrintable(QString::number(GvWNSection::Q2Hk(&s, Q), 'g', 12)));
}

void TstWNSection::slopesFromOneInterval_data()
{
    // The level, and dA, dB, dK per metre there by hand: dA = B, and
    // dK = K (5/3 B / A - 2/3 chi' / chi) with chi' the perimeter's growth.
    QTest::addColumn<bool>("trapezoidal");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("A");
    QTest::addColumn<double>("B");
    QTest::addColumn<double>("chi");
    QTest::addColumn<double>("dB");
    QTest::addColumn<double>("dChi");
    // Of dK: the tables are linear between their rows, so halfway between
    // two the slope is the curve's within the square of the spacing.
    QTest::addColumn<double>("tolerance");
    QTest::newRow("rectangle, halfway between rows 2.5 cm apart")
        << false << 2.3125 << 23.125 << 10.0 << 14.625 << 0.0 << 2.0 << 1e-4;
    QTest::newRow("rectangle, 2 m over its top") << false << 7.0 << 70.0 << 10.0 << 24.0 << 0.0 << 2.0 << 1e-9;
    QTest::newRow("trapezoid, halfway between rows 1.5 cm apart")
        << true << 1.3275 << (4 + 2 * 1.3275) * 1.3275 << 4 + 4 * 1.3275 << 4 + 2 * 1.3275 * std::sqrt(5.0) << 4.0
        << 2 * std::sqrt(5.0) << 1e-4;
    QTest::newRow("trapezoid, 0.5 m over its banks")
        << true << 3.5 << 30 + 16 * 0.5 << 16.0 << 4 + 6 * std::sqrt(5.0) + 1 << 0.0 << 2.0 << 1e-9;
}

void TstWNSection::slopesFromOneInterval()
{
    // Values as the single lookups give them, slopes against the closed
    // forms of the shape.
    QFETCH(bool, trapezoidal);
    QFETCH(double, h);
    QFETCH(double, A);
    QFETCH(double, B);
    QFETCH(double, chi);
    QFETCH(double, dB);
    QFETCH(double, dChi);
    QFETCH(double, tolerance);
    GvWNSection s = trapezoidal ? trapezoid() : rectangle();
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&s));
    const double n = trapezoidal ? 0.03 : 0.025;
    const GvWNSection::LevelHydraulics got = GvWNSection::hydraulicsAt(&s, h);
    QCOMPARE(got.A, GvWNSection::H2A(&s, h));
    QCOMPARE(got.K, GvWNSection::H2K0(&s, h));
    QCOMPARE(got.B, GvWNSection::H2B(&s, h));
    const double K = manning(A, chi, n);
    const double dK = K * (5.0 / 3 * B / A - 2.0 / 3 * dChi / chi);
    QVERIFY2(std::fabs(got.dA - B) < 1e-9, qPrintable(QString::number(got.dA, 'g', 12)));
    QVERIFY2(std::fabs(got.dB - dB) < 1e-9, qPrintable(QString::number(got.dB, 'g', 12)));
    QVERIFY2(std::fabs(got.dK - dK) < tolerance * dK, qPrintable(QString("%1 against %2").arg(got.dK).arg(dK)));

    // Below the minimum depth area and conveyance stay at its value.
    const GvWNSection::LevelHydraulics dry = GvWNSection::hydraulicsAt(&s, 0.05);
    QCOMPARE(dry.A, GvWNSection::H2A(&s, 0.1));
    QCOMPARE(dry.dA, 0.0);
    QCOMPARE(dry.dK, 0.0);
}

class TstWNSections : public QObject
{
    Q_OBJECT
private slots:
    void lookups();
    void roundTrip();
    void emptyAndDamagedBlobs_data();
    void emptyAndDamagedBlobs();
};

void TstWNSections::lookups()
{
    GvWNSections list;
    list.addSection(makeSection({}, {}, "S1"));
    list.addSection(makeSection({}, {}, "S2"));
    list.addSection(makeSection({}, {}, "S1"));
    list.getSection(2)->kind = "second S1";
    QCOMPARE(list.indexOf("S1"), 0);
    QCOMPARE(list.getSection("S1"), list.getSection(0));
    QVERIFY(list.getSection("none") == nullptr);
    QCOMPARE(list.names2Index({"S2", "none", "S1"}), (QList<int>{1, -1, 0}));
    QCOMPARE(list.Index2names({2, 1}), (QList<QString>{"S1", "S2"}));
    list.removeAt(-1);
    list.removeAt(list.count());
    QCOMPARE(list.count(), 3);
    list.removeAt(0);
    QCOMPARE(list.getNames(), (QStringList{"S2", "S1"}));
    QCOMPARE(list.getSection("S1")->kind, QString("second S1"));
}

void TstWNSections::roundTrip()
{
    GvWNSections list;
    GvWNSection a = trapezoid();
    a.name = "断面A";
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&a));
    a.drawing = QByteArray("drawing bytes");
    list.addSection(a);
    list.addSection(makeSection({{QPointF(1, 2)}}, {0.5}, "raw"));
    const QByteArray blob = list.toByteArray();

    GvWNSections back;
    QCOMPARE(back.fromByteArray(blob), int(blob.size()));
    QCOMPARE(back.count(), 2);
    const GvWNSection* b = back.getSection(0);
    QCOMPARE(b->name, a.name);
    QCOMPARE(b->kind, a.kind);
    QCOMPARE(b->lines, a.lines);
    QCOMPARE(b->roughness, a.roughness);
    QCOMPARE(b->outline, a.outline);
    QCOMPARE(b->top, a.top);
    QCOMPARE(b->bottom, a.bottom);
    QCOMPARE(b->minX, a.minX);
    QCOMPARE(b->maxX, a.maxX);
    QCOMPARE(b->maxY, a.maxY);
    QCOMPARE(b->tableH2A, a.tableH2A);
    QCOMPARE(b->tableH2B, a.tableH2B);
    QCOMPARE(b->tableH2K0, a.tableH2K0);
    QCOMPARE(b->tableH2K1, a.tableH2K1);
    QCOMPARE(b->tableQ2Hk, a.tableQ2Hk);
    QCOMPARE(b->tableH2X, a.tableH2X);
    QCOMPARE(b->tableH2R, a.tableH2R);
    QCOMPARE(b->tableH2n, a.tableH2n);
    QCOMPARE(b->drawing.toByteArray(), QByteArray("drawing bytes"));
    QCOMPARE(GvWNSection::H2A(b, 1.0), GvWNSection::H2A(&a, 1.0));
    QCOMPARE(back.getSection(1)->lines, (QList<PL>{{QPointF(1, 2)}}));
}

void TstWNSections::emptyAndDamagedBlobs_data()
{
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("count");   // sections left in a list of one

    GvWNSections two;
    GvWNSection r = rectangle();
    QVERIFY(GvWNSection::makeHydroParameterFuctions(&r));
    two.addSection(r);
    two.addSection(r);
    const QByteArray good = two.toByteArray();
    const QByteArray plain = qUncompress(good);
    const QByteArray empty = GvWNSections().toByteArray();

    QTest::newRow("empty list") << empty << int(empty.size()) << 0;
    QTest::newRow("empty blob") << QByteArray() << 0 << 0;
    QTest::newRow("uncompresses to nothing") << qCompress(QByteArray()) << -1 << 1;
    QTest::newRow("one byte") << qCompress(QByteArray(1, 'x')) << -1 << 1;
    QTest::newRow("not compressed") << plain << -1 << 1;
    QTest::newRow("cut in the second section") << qCompress(plain.left(plain.size() - 40)) << -1 << 1;
    QByteArray huge = plain;
    huge[4 + 2 * GvGlobal::AppVersion.size()] = char(0x7f);   // section count 0x7f000002
    QTest::newRow("count beyond the bytes") << qCompress(huge) << -1 << 1;
    QByteArray lying = good;
    lying[0] = char(0x7f);   // announces 2 GB of plain bytes
    QTest::newRow("length beyond zlib") << lying << -1 << 1;
}

void TstWNSections::emptyAndDamagedBlobs()
{
    QFETCH(QByteArray, blob);
    QFETCH(int, result);
    QFETCH(int, count);
    GvWNSections list;
    list.addSection(makeSection({}, {}, "kept"));
    QCOMPARE(list.fromByteArray(blob), result);
    QCOMPARE(list.count(), count);
    if (count == 1)
        QCOMPARE(list.getSection(0)->name, QString("kept"));
}

GV_TEST_CLASS(TstWNSection)
GV_TEST_CLASS(TstWNSections)
#include "tst_wnsection.moc"
