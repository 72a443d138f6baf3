// Duncan-Chang materials in the staged analysis: one eight-node element in
// drained compression (lateral pressure held, top pushed down in small
// prescribed steps) follows the hyperbola computed by hand, and unloads
// and reloads with the modulus Kur:
//   s1 - s3 = e / (1 / Ei + e Rf / (s1 - s3)f),
//   Ei = K pa (s3 / pa)^n, phi = phi0 - dphi log10(s3 / pa),
//   (s1 - s3)f = (2 c cos phi + 2 s3 sin phi) / (1 - sin phi).
// Poisson's ratio is driven to zero (E-B: a bulk modulus below Et / 3 is
// raised to it; E-mu: G = F = D = 0), so that in plane strain the axial
// stress-strain relation is the triaxial one.
#include "crispanalysis.h"
#include "crispmodel.h"
#include "gvtestregistry.h"

#include <QtTest>

#include <cmath>

using namespace crisp;

namespace {

const double pa = 100, K = 500, Rf = 0.8, c = 10, phi0 = 35, n = 0.5, Kur = 1500, dphi = 5;
const double s3 = 200;   // confining pressure, kPa

// One unit square, 8 nodes made by the analysis; bottom on rollers in y,
// left side on rollers in x.
Data triaxial(int model, const QList<double>& strains, int loading, const QList<int>& counts = {})
{
    Data d;
    d.nodes = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Element e;
    e.code = Quad;
    e.material = 1;
    e.nodeCount = 4;
    for (int k = 0; k < 4; ++k)
        e.nodes[k] = k + 1;
    d.elements << e;
    Material m;
    m.model = model;
    if (model == DuncanEb)
        m.values = {K, Rf, c, phi0, n, Kur, 10, 0, 0, 0, 1e-3, 0, 0, dphi};
    else
        m.values = {K, Rf, c, phi0, n, Kur, 10, 0, 0, 0, 0, 0, 0, dphi};
    d.materials << m;
    auto support = [](Step& st) {
        st.edges << EdgeFix{1, 1, 2, DofY, 1, {0, 0, 0}} << EdgeFix{1, 4, 1, DofX, 1, {0, 0, 0}};
    };
    // Step 1: all-round pressure s3 on the right and the top.
    Step iso;
    iso.number = 1;
    iso.firstIncrement = iso.lastIncrement = 1;
    iso.fractions = {1.0};
    iso.outputFlags = {QStringLiteral("1")};
    iso.loads << EleLoad{1, 2, -s3 / 6, 0} << EleLoad{1, 3, -s3 / 6, 0} << EleLoad{1, 6, -2 * s3 / 3, 0};
    iso.loads << EleLoad{1, 3, 0, -s3 / 6} << EleLoad{1, 4, 0, -s3 / 6} << EleLoad{1, 7, 0, -2 * s3 / 3};
    support(iso);
    d.steps << iso;
    // Then one step per strain change, the top moved down in equal increments.
    int next = 2;
    double previous = 0;
    for (qsizetype j = 0; j < strains.size(); ++j) {
        const double strain = strains.at(j);
        const int increments = j < counts.size() && counts.at(j) > 0 ? counts.at(j) : loading;
        Step st;
        st.number = int(d.steps.size()) + 1;
        st.firstIncrement = next;
        st.lastIncrement = next + increments - 1;
        next += increments;
        for (int k = 0; k < increments; ++k) {
            st.fractions << 1.0 / increments;
            st.outputFlags << QStringLiteral("1");
        }
        support(st);
        const double dv = -(strain - previous);
        st.edges << EdgeFix{1, 3, 4, DofY, 1, {dv, dv, dv}};
        previous = strain;
        d.steps << st;
    }
    return d;
}

// Deviator s1 - s3 (SIGY - SIGX, compression positive) at the first point
// of each block.
QList<double> deviators(const QString& listing)
{
    QList<double> q;
    const QStringList lines = listing.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).contains(QLatin1String("ELEMENT NUMBER")) && i + 4 < lines.size()) {
            const QStringList t = lines.at(i + 4).split(' ', Qt::SkipEmptyParts);
            q << (t.size() == 11 ? t.at(4).toDouble() - t.at(3).toDouble() : qQNaN());
        }
    return q;
}

double hyperbola(double strain)
{
    const double phi = (phi0 - dphi * std::log10(s3 / pa)) * M_PI / 180;
    const double qf = (2 * c * std::cos(phi) + 2 * s3 * std::sin(phi)) / (1 - std::sin(phi));
    const double Ei = K * pa * std::pow(s3 / pa, n);
    return strain / (1 / Ei + strain * Rf / qf);
}

} // namespace

class TstCrispDuncan : public QObject
{
    Q_OBJECT
private slots:
    void triaxialFollowsHyperbola_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("E-B") << int(DuncanEb);
        QTest::newRow("E-mu") << int(DuncanEu);
    }
    void triaxialFollowsHyperbola()
    {
        QFETCH(int, model);
        QList<double> strains;
        for (int j = 1; j <= 25; ++j)
            strains << 0.001 * j;
        const Data d = triaxial(model, strains, 16);
        QCOMPARE(Reader::unsupported(d), QString());
        QString text, error;
        QTextStream out(&text);
        QVERIFY2(Analysis::run(d, out, error), qPrintable(error));
        const QList<double> q = deviators(text);
        QCOMPARE(q.size(), strains.size() + 1);
        QVERIFY(std::abs(q.first()) < 1e-6 * s3);   // all-round pressure: no deviator
        for (qsizetype j = 0; j < strains.size(); ++j) {
            const double expected = hyperbola(strains.at(j));
            QVERIFY2(std::abs(q.at(j + 1) - expected) < 0.01 * expected,
                     qPrintable(QStringLiteral("strain %1: %2, hyperbola %3").arg(strains.at(j)).arg(q.at(j + 1)).arg(expected)));
        }
        // The last point is well up the curve: stress level above 0.8.
        QVERIFY(q.last() > 0.8 * hyperbola(1e9) * Rf);
    }

    // Unloading by de and reloading to where it began: the deviator falls by
    // Eur de, Eur = Kur pa (s3 / pa)^n, and comes back to the loaded curve.
    void unloadReloadUsesKur()
    {
        QList<double> strains;
        QList<int> counts;
        for (int j = 1; j <= 20; ++j)
            strains << 0.001 * j, counts << 0;
        const double de = 0.001;
        strains << 0.02 - de << 0.02;
        counts << 400 << 400;
        const Data d = triaxial(DuncanEb, strains, 16, counts);
        QString text, error;
        QTextStream out(&text);
        QVERIFY2(Analysis::run(d, out, error), qPrintable(error));
        const QList<double> q = deviators(text);
        QCOMPARE(q.size(), strains.size() + 1);
        const double top = q.at(20), unloaded = q.at(21), reloaded = q.at(22);
        QVERIFY(std::abs(top - hyperbola(0.02)) < 0.01 * top);
        const double Eur = Kur * pa * std::pow(s3 / pa, n);
        QVERIFY2(std::abs((top - unloaded) - Eur * de) < 0.01 * Eur * de,
                 qPrintable(QStringLiteral("fall %1, Eur de %2").arg(top - unloaded).arg(Eur * de)));
        QVERIFY2(std::abs(reloaded - top) < 0.01 * top,
                 qPrintable(QStringLiteral("reloaded %1, before %2").arg(reloaded).arg(top)));
    }
};

GV_TEST_CLASS(TstCrispDuncan)
#include "tst_crispduncan.moc"
