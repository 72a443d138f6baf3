// The material tools: underwater strength from above water, and the
// specific yield by the empirical formula and by table E.6.1, against
// values worked by hand.
#include "gvmaterials.h"
#include "gvmattools.h"
#include "gvtestregistry.h"
#include "tst_matfixture.h"

#include <QtTest>
#include <cmath>

using mattest::AppNameScope;
using mattest::BoxRecorder;

namespace {

const QString mu = QStringLiteral("给水度");

// One elastic material "s" with the given permeabilities (m/s) and porosity.
void soil(GvMaterials& mats, QVariant kx, QVariant ky, QVariant n)
{
    QVERIFY(mats.AddMat(0, QStringLiteral("s")));
    GvMaterial* m = mats.last();
    m->SetValue(QStringLiteral("Kx(m/s)"), kx);
    m->SetValue(QStringLiteral("Ky(m/s)"), ky);
    m->SetValue(QStringLiteral("孔隙率"), n);
}

bool near(double a, double b, double relative)
{
    return std::abs(a - b) <= relative * std::abs(b);
}

} // namespace

class TstMatTools : public QObject
{
    Q_OBJECT
private slots:
    void init() { app = std::make_unique<AppNameScope>(ProductTerravex); }
    void cleanup() { app.reset(); }

    void formula_data();
    void formula();
    void table_data();
    void table();
    void notEstimated_data();
    void notEstimated();
    void beamAndContactUntouched();
    void copyUpWater();

private:
    std::unique_ptr<AppNameScope> app;
};

void TstMatTools::formula_data()
{
    QTest::addColumn<double>("k");   // Kx = Ky, m/s
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("expected");
    // K = 1e-3 cm/s: p = 0.607^3 = 0.223648543,
    // mu = 113.7 * 0.0001175^p * 0.4 / 100 = 0.0601022.
    QTest::newRow("K 1e-3 cm/s") << 1e-5 << 0.4 << 0.0601021698;
    // K = 1e-7 cm/s: p = 0.607^-1 = 1.6474465, 0.0001175^p = 3.35427e-7,
    // mu = 113.7 * 3.35427e-7 * 0.4 / 100 = 1.52552e-7.
    QTest::newRow("K 1e-7 cm/s") << 1e-9 << 0.4 << 1.52552124e-7;
    // K = 1 cm/s: p = 0.607^6 = 0.0500187, 0.0001175^p = 0.635958,
    // mu = 113.7 * 0.635958 * 0.3 / 100 = 0.216925.
    QTest::newRow("K 1 cm/s") << 0.01 << 0.3 << 0.2169253152;
}

void TstMatTools::formula()
{
    QFETCH(double, k);
    QFETCH(double, n);
    QFETCH(double, expected);
    BoxRecorder boxes;
    GvMaterials mats;
    soil(mats, k, k, n);
    GvMatTools::caculateMu(mats.at(0));
    const QVariant v = mats.at(0)->GetValue(mu);
    QCOMPARE(v.typeId(), int(QMetaType::Double));
    QVERIFY2(near(v.toDouble(), expected, 1e-6), qPrintable(QString::number(v.toDouble(), 'g', 12)));
    QVERIFY(BoxRecorder::texts.isEmpty());
}

void TstMatTools::table_data()
{
    QTest::addColumn<double>("k");   // Kx = Ky, m/s
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("expected");
    // Ratios of the table, in its order: 2.5e-5 -> 0.006140350877,
    // 2.3e-5 -> 0.009137055838, 1.1e-4 -> 0.01309823678, 6.1e-4 ->
    // 0.09948979592, 1.7e-3 -> 0.1689497717, 160 -> 0.7842227378, 240 ->
    // 0.9541778976 (K in cm/s = 100 x m/s).
    //
    // K = 1e-3: 0.09948979592 + 0.06945997578 * 0.39 / 1.09 = 0.1243424478.
    QTest::newRow("between points 4 and 5") << 1e-5 << 0.4 << 0.4 * 0.1243424478;
    // 100 * sqrt(2.5e-7 * 2.5e-7) rounds to just below 2.5e-5: still point 1.
    QTest::newRow("first point") << 2.5e-7 << 0.5 << 0.5 * 0.006140350877;
    QTest::newRow("a table point") << 1.1e-6 << 0.4 << 0.4 * 0.01309823678;
    // Within 1e-5 cm/s of a point its ratio: K = 3e-5 and 3.4e-5 read point
    // 1 (point 2 is as near, but comes later), K = 1.05e-4 point 3.
    QTest::newRow("3e-5: within reach of point 1") << 3e-7 << 0.4 << 0.4 * 0.006140350877;
    QTest::newRow("3.4e-5: within reach of point 1") << 3.4e-7 << 0.4 << 0.4 * 0.006140350877;
    QTest::newRow("1.05e-4: within reach of point 3") << 1.05e-6 << 0.4 << 0.4 * 0.01309823678;
    // Beyond reach, between points 2 and 3 in table order:
    // K = 5e-5: 0.009137055838 + 0.003961180938 * 2.7 / 8.7 = 0.01036638785;
    // K = 3.6e-5: 0.009137055838 + 0.003961180938 * 1.3 / 8.7 = 0.009728956438.
    QTest::newRow("5e-5: between points 2 and 3") << 5e-7 << 0.4 << 0.4 * 0.01036638785;
    QTest::newRow("3.6e-5: between points 2 and 3") << 3.6e-7 << 0.4 << 0.4 * 0.009728956438;
    // K = 200: (0.7842227378 + 0.9541778976) / 2 = 0.8692003177.
    QTest::newRow("between the last two points") << 2.0 << 0.3 << 0.3 * 0.8692003177;
    QTest::newRow("at the last point") << 2.4 << 0.3 << 0.3 * 0.9541778976;
    QTest::newRow("beyond the last point") << 3.0 << 0.3 << 0.3 * 0.9541778976;
    // K = 1e-7, below the table: the formula's value.
    QTest::newRow("below the table") << 1e-9 << 0.4 << 1.52552124e-7;
}

void TstMatTools::table()
{
    QFETCH(double, k);
    QFETCH(double, n);
    QFETCH(double, expected);
    BoxRecorder boxes;
    GvMaterials mats;
    soil(mats, k, k, n);
    GvMatTools::caculateMu_E61Table(mats.at(0));
    const double got = mats.at(0)->GetValue(mu).toDouble();
    QVERIFY2(near(got, expected, 1e-8), qPrintable(QString::number(got, 'g', 12)));
    QVERIFY(BoxRecorder::texts.isEmpty());
}

void TstMatTools::notEstimated_data()
{
    QTest::addColumn<QVariant>("kx");
    QTest::addColumn<QVariant>("ky");
    QTest::addColumn<QVariant>("n");
    QTest::addColumn<QString>("text");
    const QString noK = QStringLiteral("渗透系数为0");
    QTest::newRow("Ky 0") << QVariant(1e-5) << QVariant(0.0) << QVariant(0.4) << noK;
    QTest::newRow("Kx empty text") << QVariant(QString()) << QVariant(1e-5) << QVariant(0.4) << noK;
    // No root of a negative product: nothing may be written.
    QTest::newRow("opposite signs") << QVariant(-1e-5) << QVariant(1e-5) << QVariant(0.4) << noK;
    QTest::newRow("porosity 0") << QVariant(1e-5) << QVariant(1e-5) << QVariant(0) << QStringLiteral("孔隙率为0");
}

void TstMatTools::notEstimated()
{
    QFETCH(QVariant, kx);
    QFETCH(QVariant, ky);
    QFETCH(QVariant, n);
    QFETCH(QString, text);
    for (int table = 0; table < 2; ++table) {
        BoxRecorder boxes;
        GvMaterials mats;
        soil(mats, kx, ky, n);
        mats.at(0)->SetValue(mu, 0.07);
        if (table)
            GvMatTools::caculateMu_E61Table(mats.at(0));
        else
            GvMatTools::caculateMu(mats.at(0));
        QCOMPARE(mats.at(0)->GetValue(mu), QVariant(0.07));
        QCOMPARE(BoxRecorder::texts, QStringList{text});
        QCOMPARE(BoxRecorder::titles.first(), table ? QStringLiteral("根据经验表格计算s的给水度:")
                                                    : QStringLiteral("根据经验公式计算s的给水度:"));
    }
}

void TstMatTools::beamAndContactUntouched()
{
    BoxRecorder boxes;
    GvMaterials mats;
    QVERIFY(mats.AddMat(3, QStringLiteral("beam")));
    QVERIFY(mats.AddMat(4, QStringLiteral("contact")));
    const QByteArray before = mats.toByteArray();
    for (int i = 0; i < 2; ++i) {
        GvMatTools::caculateMu(mats.at(i));
        GvMatTools::caculateMu_E61Table(mats.at(i));
    }
    QCOMPARE(mats.toByteArray(), before);
    QVERIFY(BoxRecorder::texts.isEmpty());
}

void TstMatTools::copyUpWater()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("s")));
    GvMaterial* m = mats.at(0);
    const QStringList above{"有效应力 c(KPa)", "有效应力 摩擦角(度)", "固结不排水 c(KPa)", "固结不排水 摩擦角(度)",
                            "总应力 c(KPa)",   "总应力 摩擦角(度)",   "非线性Fi0(度)",     "非线性dFi(度)"};
    const QList<QVariant> values{12.5, 31.0, QStringLiteral("8"), 25, QString(""), 0.0, 40.0, 9.5};
    for (int i = 0; i < above.size(); ++i)
        m->SetValue(above.at(i), values.at(i));
    m->SetValue(QStringLiteral("施工期孔压系数"), 0.3);
    m->SetValue(QStringLiteral("_降落期孔压系数"), 0.6);

    GvMatTools::copyUpWater2Inwater(m);
    for (int i = 0; i < above.size(); ++i) {
        const QVariant under = m->GetValue(QLatin1Char('_') + above.at(i));
        QCOMPARE(under, values.at(i));
        QCOMPARE(under.typeId(), values.at(i).typeId());   // copied as stored
    }
    QCOMPARE(m->GetValue(QStringLiteral("_施工期孔压系数")), QVariant(0.8));
    QCOMPARE(m->GetValue(QStringLiteral("_降落期孔压系数")), QVariant(0.6));

    // A material without a stability group: nothing to copy, nothing made.
    QVERIFY(mats.AddMat(3, QStringLiteral("beam")));
    const QByteArray before = mats.toByteArray();
    GvMatTools::copyUpWater2Inwater(mats.at(1));
    QCOMPARE(mats.toByteArray(), before);
}

GV_TEST_CLASS(TstMatTools)
#include "tst_mattools.moc"
