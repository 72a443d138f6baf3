// Beams and slip elements through the whole chain: the stress driver
// writes the files, the programs run, the listing reader fills the result
// states. A cantilever of beams clamped at one end with a point load at the
// other: tip deflection P L^3 / (3 EI), shear P, moment P (L - x) at the
// beam rows; a mesh of every element kind (quadrilateral, triangle, beam,
// slip element) in three stages reads back without a faulty element.
#include "crispfixture.h"
#include "crisplistingfixture.h"
#include "femvarnames.h"
#include "gvcrispresultreader.h"
#include "gvmaterial.h"
#include "gvtestregistry.h"

#include <QtTest>

#include <cmath>

using namespace crisptest;
using namespace stresstest;

namespace {

struct BuiltPrograms
{
    QByteArray old = qgetenv("TERRAVEX_PROGRAM_DIR");
    BuiltPrograms() { qputenv("TERRAVEX_PROGRAM_DIR", GV_PROGRAM_DIR); }
    ~BuiltPrograms() { qputenv("TERRAVEX_PROGRAM_DIR", old); }
};

// Reads the listing of the run into a fresh stress set of the mesh.
struct Results
{
    std::unique_ptr<femStates> stress;
    QStringList messages;
    int count = -1;
    Results(femdb* db, Run& r)
    {
        stress = stressSet(db);
        GvCrispResultReader reader(db, stress.get(), &r.mats.mats, &r.steps.model, nullptr,
                                   [this](const QString& t) { messages << t; });
        count = reader.readP3O(GvCrispPaths::file(QStringLiteral(".P3O")), false);
    }
    double node(int state, FemVar::Index v, int n) const
    {
        return stress->at(state)->get1NodeValue(n, stress->findNodeVarIndex(femVarNames[v]));
    }
    QList<double> ends(int state, FemVar::Index v, int e) const
    {
        double out[4] = {};
        if (!stress->at(state)->get1EleValue(e, stress->findEleVarIndex(femVarNames[v], 1), out))
            return {};
        return {out[0], out[1]};
    }
};

bool near(double a, double b, double tol)
{
    return std::fabs(a - b) <= tol;
}

} // namespace

class TstCrispStructures : public QObject
{
    Q_OBJECT
private slots:
    void init() { removeExchangeFiles(); }

    void cantileverThroughTheChain()
    {
        const double L = 6, P = -12, E = 2.8e7, b = 1, h = 0.5;
        const double I = b * h * h * h / 12;
        const int count = 3;
        auto db = std::make_unique<femdb>(2, 4, 2);
        for (int k = 0; k <= count; ++k) {
            const double xy[2] = {L * k / count, 0};
            db->AddXYZ(xy);
        }
        BuiltPrograms programs;
        Run r;
        const int beam = r.mats.beam(b, h, 0);
        r.mats.mats.at(beam)->SetValue(QStringLiteral("弹模(KPa)"), E);
        for (int k = 0; k < count; ++k) {
            const int nodes[2] = {k, k + 1};
            db->AddEle(femConst::Beam2, beam, 0, nodes);
        }
        db->sortbyloadid();
        bc_fixNode clamp;
        clamp.fixX = clamp.fixY = clamp.fixRotation = 1;
        r.bc.addBC_FixNode(clamp);
        LoadOnPoint tip;
        tip.x = L;
        tip.fy = P;
        r.loads.pointLoads << tip;
        r.steps.add(1, QStringLiteral("1d"), keep, noSeep);
        r.bind(db.get());
        QCOMPARE(r.driver.writeCrispDataFile(false), 0);
        QCOMPARE(r.driver.start(), int(GvSolverCrisp90::RunOk));
        QVERIFY2(r.driver.ok, qPrintable(r.said.join('\n')));

        Results res(db.get(), r);
        QCOMPARE(res.count, 1);
        QVERIFY2(res.messages.filter(QStringLiteral("有误")).isEmpty(), qPrintable(res.messages.join('\n')));
        // The files carry seven significant digits.
        const double w = P * L * L * L / (3 * E * I);
        QVERIFY2(near(res.node(0, FemVar::DispY, count), w, 1e-6 * std::fabs(w)),
                 qPrintable(QStringLiteral("%1 vs %2").arg(res.node(0, FemVar::DispY, count)).arg(w)));
        QVERIFY(std::fabs(res.node(0, FemVar::DispX, count)) < 1e-9 * std::fabs(w));
        for (int e = 0; e < count; ++e) {
            QCOMPARE(res.stress->at(0)->getEleTableIndex(e), 1);
            const QList<double> Q = res.ends(0, FemVar::Shear, e), N = res.ends(0, FemVar::Axial, e),
                                M = res.ends(0, FemVar::Moment, e), X = res.ends(0, FemVar::X, e);
            QCOMPARE(Q.size(), 2);
            for (int k = 0; k < 2; ++k) {
                QVERIFY(near(Q[k], -P, 1e-6 * std::fabs(P)));
                QVERIFY(std::fabs(N[k]) < 1e-6 * std::fabs(P));
                QVERIFY(near(X[k], L * (e + k) / count, 1e-9));
            }
            // Moments as listed at the outer points of the five-point rule.
            const double g = 0.9061798459386640, l = L / count;
            const double x0 = e * l + (1 - g) * l / 2, x1 = e * l + (1 + g) * l / 2;
            QVERIFY(near(M[0], P * (L - x0), 1e-6 * std::fabs(P) * L));
            QVERIFY(near(M[1], P * (L - x1), 1e-6 * std::fabs(P) * L));
        }
    }

    // Two clamped beams joined by a beam with hinge (the driver's hinge
    // card); P at the end of the first beam, a from its support, the pin
    // l1 = a + h / 2 from it and l2 = a2 + h / 2 from the other support:
    // the pin carries R = P a^2 (3 l1 - a) / (2 (l1^3 + l2^3)).
    void hingeThroughTheChain()
    {
        const double a = 2, h = 0.2, a2 = 3, P = -20, E = 2.8e7, b = 1, d = 0.4;
        const double I = b * d * d * d / 12, l1 = a + h / 2, l2 = a2 + h / 2;
        auto db = std::make_unique<femdb>(2, 4, 2);
        for (double x : {0.0, a, a + h, a + h + a2}) {
            const double xy[2] = {x, 0};
            db->AddXYZ(xy);
        }
        BuiltPrograms programs;
        Run r;
        const int beam = r.mats.beam(b, d, 0);
        r.mats.mats.at(beam)->SetValue(QStringLiteral("弹模(KPa)"), E);
        const int e0[2] = {0, 1}, e1[2] = {1, 2}, e2[2] = {3, 2};
        db->AddEle(femConst::Beam2, beam, 0, e0);
        db->AddEle(femConst::BeamHinge, beam, 0, e1);
        db->AddEle(femConst::Beam2, beam, 0, e2);
        db->sortbyloadid();
        for (double x : {0.0, a + h + a2}) {
            bc_fixNode clamp;
            clamp.fixX = clamp.fixY = clamp.fixRotation = 1;
            clamp.x = x;
            r.bc.addBC_FixNode(clamp);
        }
        LoadOnPoint load;
        load.x = a;
        load.fy = P;
        r.loads.pointLoads << load;
        r.steps.add(1, QStringLiteral("1d"), keep, noSeep);
        r.bind(db.get());
        QCOMPARE(r.driver.writeCrispDataFile(false), 0);
        QCOMPARE(r.driver.start(), int(GvSolverCrisp90::RunOk));
        QVERIFY2(r.driver.ok, qPrintable(r.said.join('\n')));
        Results res(db.get(), r);
        QCOMPARE(res.count, 1);
        const double R = P * a * a * (3 * l1 - a) / (2 * (l1 * l1 * l1 + l2 * l2 * l2));
        const double w1 = P * a * a * a / (3 * E * I) - R * a * a * (3 * l1 - a) / (6 * E * I);
        const double w2 = R * a2 * a2 * (3 * l2 - a2) / (6 * E * I);
        auto nodeAt = [&](double x) {
            for (int n = 0; n < db->countOfNode(); ++n)
                if (std::fabs(db->get1x(n) - x) < 1e-9)
                    return n;
            return -1;
        };
        const double tol = 1e-5 * std::fabs(w1);
        QVERIFY2(near(res.node(0, FemVar::DispY, nodeAt(a)), w1, tol),
                 qPrintable(QStringLiteral("%1 vs %2").arg(res.node(0, FemVar::DispY, nodeAt(a))).arg(w1)));
        QVERIFY2(near(res.node(0, FemVar::DispY, nodeAt(a + h)), w2, tol),
                 qPrintable(QStringLiteral("%1 vs %2").arg(res.node(0, FemVar::DispY, nodeAt(a + h))).arg(w2)));
    }

    void everyKindThroughTheChain()
    {
        BuiltPrograms programs;
        Run r;
        const int soil = r.mats.soil(1e4, 0.3, 20);
        const int beam = r.mats.beam(0.5, 1, 0);
        r.mats.mats.AddMat(4, QStringLiteral("contact"));
        const auto db = mixedMesh(soil, beam, r.mats.mats.count() - 1);
        r.bc.addBC_Fix(fixedLine({0, 0}, {2, 0}));
        r.steps.add(2, QStringLiteral("1d"), keep, noSeep);
        r.steps.add(2, QStringLiteral("1d"), keep, asAbove);
        r.steps.add(4, QStringLiteral("1d"), keep, asAbove);
        r.bind(db.get());
        QCOMPARE(r.driver.writeCrispDataFile(false), 0);
        QCOMPARE(r.driver.start(), int(GvSolverCrisp90::RunOk));
        QVERIFY2(r.driver.ok, qPrintable(r.said.join('\n')));
        Results res(db.get(), r);
        QCOMPARE(res.count, 3);
        QVERIFY2(res.messages.filter(QStringLiteral("有误")).isEmpty()
                     && res.messages.filter(QStringLiteral("超出")).isEmpty(),
                 qPrintable(res.messages.join('\n')));
        // Beams and slip elements in the table of structures, the soil in the other.
        for (int e = 0; e < db->countOfEle(); ++e) {
            const int type = db->getEleType(e);
            const bool structure = type == femConst::Beam2 || type == femConst::Contact4;
            QCOMPARE(res.stress->at(2)->getEleTableIndex(e), structure ? 1 : 0);
        }
        // The block on the slip element settles under its own weight.
        int top = -1;
        for (int n = 0; n < db->countOfNode(); ++n)
            if (db->get1y(n) > 1.99 && db->get1x(n) < 0.01)
                top = n;
        QVERIFY(top >= 0);
        QVERIFY(res.node(2, FemVar::DispY, top) < 0);
    }
};

GV_TEST_CLASS(TstCrispStructures)
#include "tst_crispstructures.moc"
