// The stress programs run by the stress driver on the files it writes,
// against closed forms: an elastic column under its own weight between
// lateral rollers on eight-node quadrilaterals and six-node triangles, in
// one step and built in two; and their refusals (no listing, non-zero exit).
#include "crispfixture.h"
#include "crisplisting.h"
#include "crispmodel.h"
#include "femstatetableheads.h"
#include "femvarnames.h"
#include "gvglobal.h"
#include "gvmaterial.h"
#include "gvmatparamnames.h"
#include "gvtestregistry.h"

#include <QHash>
#include <QProcess>
#include <QtTest>

#include <cmath>

using namespace crisptest;
using namespace stresstest;

namespace {

const double E = 1.0e4, nu = 0.3, unitWeight = 20.0;
const double M = E * (1 - nu) / ((1 + nu) * (1 - 2 * nu));   // constrained modulus

// The programs of this build.
struct BuiltPrograms
{
    QByteArray old = qgetenv("TERRAVEX_PROGRAM_DIR");
    BuiltPrograms() { qputenv("TERRAVEX_PROGRAM_DIR", GV_PROGRAM_DIR); }
    ~BuiltPrograms() { qputenv("TERRAVEX_PROGRAM_DIR", old); }
};

using crisplisting::Block;

QList<Block> readListing(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return crisplisting::blocks(QString::fromLatin1(f.readAll()));
}

// Each quadrilateral of a column grid cut into two triangles along a diagonal.
std::unique_ptr<femdb> triangles(int nx, int ny, double dx, double dy, const std::function<int(int)>& rowStage)
{
    auto db = std::make_unique<femdb>(2, 4, 2);
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const double c[2] = {i * dx, j * dy};
            db->AddXYZ(c);
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = j * (nx + 1) + i;
            const int t1[3] = {a, a + 1, a + nx + 2}, t2[3] = {a, a + nx + 2, a + nx + 1};
            db->AddEle(femConst::Tri3, 0, rowStage(j), t1);
            db->AddEle(femConst::Tri3, 0, rowStage(j), t2);
        }
    db->sortbyloadid();
    return db;
}

// Rollers on x = 0 and x = width, the base held.
void columnSupports(GvBoundCondition& bc, double width, double height)
{
    bc_fixedLine base = fixedLine({0, 0}, {width, 0});
    bc_fixedLine left = fixedLine({0, 0}, {0, height});
    bc_fixedLine right = fixedLine({width, 0}, {width, height});
    left.fixY = right.fixY = 0;
    bc.addBC_Fix(base);
    bc.addBC_Fix(left);
    bc.addBC_Fix(right);
}

} // namespace

class TstCrispPrograms : public QObject
{
    Q_OBJECT
private slots:
    void init() { removeExchangeFiles(); }

    // sigma y = unitWeight (H - y), sigma x = nu / (1 - nu) sigma y
    // (compression positive), u(y) = -unitWeight (H y - y^2 / 2) / M: the
    // quadratic elements hold this field exactly at every node and
    // integration point, whatever the load fractions. Built in two steps
    // (the upper half second) the stresses end as in one, and the nodes of
    // the first half move as in the one-step column.
    void columnUnderItsOwnWeight_data()
    {
        QTest::addColumn<bool>("triangular");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("increments");
        QTest::newRow("quadrilaterals, one step") << false << 1 << 1;
        QTest::newRow("triangles, one step") << true << 1 << 1;
        QTest::newRow("quadrilaterals, 4 increments") << false << 1 << 4;
        QTest::newRow("quadrilaterals, two steps") << false << 2 << 3;
        QTest::newRow("triangles, two steps") << true << 2 << 2;
    }
    void columnUnderItsOwnWeight()
    {
        QFETCH(bool, triangular);
        QFETCH(int, steps);
        QFETCH(int, increments);
        const double H = 6, B = 1;
        const int rows = 6;
        auto stage = [&](int row) { return steps == 2 && row >= rows / 2 ? 1 : 0; };
        const auto db = triangular ? triangles(2, rows, B / 2, H / rows, stage) : grid(2, rows, B / 2, H / rows, stage);
        BuiltPrograms programs;
        Run r;
        r.mats.soil(E, nu, unitWeight);
        columnSupports(r.bc, B, H);
        for (int s = 0; s < steps; ++s)
            r.steps.add(increments, QStringLiteral("1d"), keep, s == 0 ? noSeep : asAbove);
        r.bind(db.get());
        QCOMPARE(r.driver.writeCrispDataFile(false), 0);
        QCOMPARE(r.driver.start(), int(GvSolverCrisp90::RunOk));
        QVERIFY(r.driver.ok);

        const QList<Block> blocks = readListing(GvCrispPaths::file(QStringLiteral(".P3O")));
        QCOMPARE(blocks.size(), steps);
        const Block& last = blocks.last();
        // The exchange files carry seven significant digits.
        const double tolU = 1e-6 * unitWeight * H * H / M, tolS = 1e-6 * unitWeight * H;
        const double H0 = steps == 2 ? H / 2 : H;
        for (int n = 0; n < db->countOfNode(); ++n) {
            const double y = db->get1y(n);
            QVERIFY2(last.disp.contains(n + 1), qPrintable(QStringLiteral("node %1 missing").arg(n + 1)));
            QVERIFY(std::fabs(last.disp[n + 1].x()) < tolU);
            if (y > H0 + 1e-9)
                continue;   // built later: moves only under what comes after
            const double u = -unitWeight * (H * y - y * y / 2) / M;
            QVERIFY2(std::fabs(last.disp[n + 1].y() - u) < tolU,
                     qPrintable(QStringLiteral("node %1: %2 vs %3").arg(n + 1).arg(last.disp[n + 1].y()).arg(u)));
        }
        QCOMPARE(last.rows.size(), db->countOfEle());
        for (auto it = last.rows.cbegin(); it != last.rows.cend(); ++it) {
            QCOMPARE(it.value().size(), triangular ? 7 : 9);
            for (const QList<double>& row : it.value()) {
                QCOMPARE(row.size(), 11);
                const double sy = unitWeight * (H - row[2]);
                QVERIFY2(std::fabs(row[4] - sy) < tolS,
                         qPrintable(QStringLiteral("element %1: %2 vs %3").arg(it.key()).arg(row[4], 0, 'g', 12).arg(sy, 0, 'g', 12)));
                QVERIFY(std::fabs(row[3] - nu / (1 - nu) * sy) < tolS);
                QVERIFY(std::fabs(row[5] - nu * (row[3] + row[4])) < tolS);
                QVERIFY(std::fabs(row[6]) < tolS);
                QVERIFY(std::fabs(row[8] - std::max(row[3], row[4])) < tolS);
                QVERIFY(std::fabs(row[9] - std::min(row[3], row[4])) < tolS);
            }
        }
        // The first block of a two-step run is the lower half on its own.
        if (steps == 2)
            for (int n = 0; n < db->countOfNodeAtloadid(0); ++n) {
                const double y = db->get1y(n);
                const double u = -unitWeight * (H0 * y - y * y / 2) / M;
                QVERIFY(std::fabs(blocks.first().disp[n + 1].y() - u) < tolU);
            }
    }

    // A Duncan-Chang material written by the driver reaches the programs
    // with its parameters in their places, and the column under its own
    // weight runs to its listing: vertical stress unitWeight (H - y)
    // (lateral rollers, one-dimensional state).
    void duncanChangeThroughTheDriver_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("E-B") << int(MatType::DuncanEB);
        QTest::newRow("E-mu") << int(MatType::DuncanEU);
    }
    void duncanChangeThroughTheDriver()
    {
        QFETCH(int, type);
        const QString oldApp = GvGlobal::AppName;
        GvGlobal::AppName = QStringLiteral("Terravex");   // the product that carries the stress parameters
        const double H = 4;
        const auto db = grid(1, 4, 1, 1, [](int) { return 0; });
        BuiltPrograms programs;
        Run r;
        r.mats.mats.AddMat(type, QStringLiteral("duncan"));
        GvGlobal::AppName = oldApp;
        GvMaterial* m = r.mats.mats.at(0);
        QVERIFY(m);
        const QList<QPair<QString, double>> values = {
            {QStringLiteral("K"), 410},      {QStringLiteral("Rf"), 0.81},      {QStringLiteral("C(KPa)"), 12},
            {QStringLiteral("Fi0(度)"), 36}, {QStringLiteral("n"), 0.41},       {QStringLiteral("Kur"), 820},
            {QStringLiteral("dFi(度)"), 6},  {QStringLiteral("容重(KN/m3)"), unitWeight}};
        for (const auto& v : values)
            m->SetValue(v.first, v.second);
        if (type == int(MatType::DuncanEB)) {
            m->SetValue(QStringLiteral("Kb"), 230);
            m->SetValue(QStringLiteral("m"), 0.31);
        } else {
            m->SetValue(QStringLiteral("G"), 0.33);
            m->SetValue(QStringLiteral("F"), 0.07);
            m->SetValue(QStringLiteral("D"), 5);
        }
        columnSupports(r.bc, 1, H);
        r.steps.add(10, QStringLiteral("1d"), keep, noSeep);
        r.bind(db.get());
        QCOMPARE(r.driver.writeCrispDataFile(false), 0);

        crisp::Data d;
        QString error;
        QVERIFY2(crisp::Reader::readGeometry(GvCrispPaths::file(QStringLiteral(".P1d")), d, error), qPrintable(error));
        QVERIFY2(crisp::Reader::readAnalysis(GvCrispPaths::file(QStringLiteral(".P3d")), d, error), qPrintable(error));
        QCOMPARE(d.materials.size(), 1);
        const crisp::Material& mat = d.materials.first();
        QCOMPARE(mat.model, type == int(MatType::DuncanEB) ? int(crisp::DuncanEb) : int(crisp::DuncanEu));
        const QList<double> expected = type == int(MatType::DuncanEB)
                                           ? QList<double>{410, 0.81, 12, 36, 0.41, 820, 10, 0, 230, 0.31, 0, 6}
                                           : QList<double>{410, 0.81, 12, 36, 0.41, 820, 10, 0, 0.33, 0.07, 5, 6};
        const int at[12] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13};
        for (int k = 0; k < 12; ++k)
            QVERIFY2(std::fabs(mat.values.value(at[k]) - expected[k]) < 1e-9,
                     qPrintable(QStringLiteral("value %1: %2, expected %3").arg(at[k]).arg(mat.values.value(at[k])).arg(expected[k])));

        QCOMPARE(r.driver.start(), int(GvSolverCrisp90::RunOk));
        const QList<Block> blocks = readListing(GvCrispPaths::file(QStringLiteral(".P3O")));
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(blocks.first().rows.size(), db->countOfEle());
        double worst = 0;
        for (auto it = blocks.first().rows.cbegin(); it != blocks.first().rows.cend(); ++it)
            for (const QList<double>& row : it.value()) {
                QCOMPARE(row.size(), 11);
                worst = std::max(worst, std::fabs(row[4] - unitWeight * (H - row[2])) / (unitWeight * H));
            }
        // Moduli varying with depth inside the elements: the quadratic field
        // is no longer exact, so within 1 % of the base stress.
        QVERIFY2(worst < 0.01, qPrintable(QStringLiteral("vertical stress off by %1 of the base stress").arg(worst)));
    }

    // The whole chain on a small embankment of two lifts: the driver writes
    // the files of a foundation layer (stage 0) and a fill over its whole
    // width (stage 1), the programs compute, the driver reads the listing
    // back into the stress states. Between lateral rollers the state is
    // one-dimensional; by hand, with h the height standing in the step:
    //   vertical stress unitWeight (h - y), at the base unitWeight h;
    //   foundation nodes u = -unitWeight (h y - y^2 / 2) / M;
    //   fill nodes, which start from zero on the settled foundation, move
    //   under the fill's weight alone:
    //   u = -unitWeight (Hl Hf + (y - Hf) (H - (y + Hf) / 2)) / M;
    //   load of each step: unitWeight times the area it builds.
    void embankmentThroughTheWholeChain()
    {
        const double W = 8, Hf = 2, Hl = 1, H = Hf + Hl;
        auto db = std::make_unique<femdb>(2, 4, 2);
        addGrid(*db, 4, 3, W / 4, 1, [&](int row) { return row < Hf ? 0 : 1; });
        db->sortbyloadid();
        BuiltPrograms programs;
        Run r;
        r.mats.soil(E, nu, unitWeight);
        columnSupports(r.bc, W, H);
        r.steps.add(2, QStringLiteral("1d"), keep, noSeep);
        r.steps.add(3, QStringLiteral("2d"), keep, asAbove);
        femStates stress(db.get());
        stress.setNodeTableHead(femStateTableHeads::Stess2d_Node());
        stress.AddEleTableHead(femStateTableHeads::Stess2d_Ele());
        stress.AddEleTableHead(femStateTableHeads::Stess2d_Ele_MNQ());
        r.driver.set(db.get(), &r.seep, &stress, &r.bc, &r.loads, &r.mats.mats, &r.steps.model);
        QCOMPARE(r.driver.writeCrispDataFile(false), 0);
        QCOMPARE(r.driver.start(), int(GvSolverCrisp90::RunOk));
        QVERIFY(r.driver.ok);
        r.driver.readP3O(false);

        QCOMPARE(stress.count(), 2);
        const int ivY = stress.findNodeVarIndex(femVarNames[FemVar::DispY]);
        const int ivX = stress.findNodeVarIndex(femVarNames[FemVar::DispX]);
        const int ivSy = stress.findEleVarIndex(femVarNames[FemVar::StressY], 0);
        const int ivSx = stress.findEleVarIndex(femVarNames[FemVar::StressX], 0);
        QVERIFY(ivY >= 0 && ivX >= 0 && ivSy >= 0 && ivSx >= 0);
        const double tolU = 1e-6 * unitWeight * H * H / M, tolS = 1e-6 * unitWeight * H;
        for (int s = 0; s < 2; ++s) {
            femState* st = stress.at(s);
            QVERIFY(st);
            QCOMPARE(st->getLoadId(), s);
            QVERIFY2(st->getName().startsWith(QStringLiteral("step=%1,Time=").arg(s)), qPrintable(st->getName()));
            const double standing = s == 0 ? Hf : H;
            QVERIFY2(std::fabs(st->getTotalFy() + unitWeight * W * (s == 0 ? Hf : Hl)) < 1e-3,
                     qPrintable(QString::number(st->getTotalFy())));
            QCOMPARE(st->getNumofEle(), db->countOfEleAtloadid(s));
            for (int e = 0; e < st->getNumofEle(); ++e) {
                double sy[5], sx[5];
                QVERIFY(st->get1EleValue(e, ivSy, sy) && st->get1EleValue(e, ivSx, sx));
                int nodes[4];
                db->getNEP(e, nodes);
                for (int k = 0; k < 4; ++k) {
                    const double expected = unitWeight * (standing - db->get1y(nodes[k]));
                    QVERIFY2(std::fabs(sy[k] - expected) < tolS,
                             qPrintable(QStringLiteral("step %1 element %2 corner %3: %4 vs %5")
                                            .arg(s).arg(e).arg(k).arg(sy[k]).arg(expected)));
                    QVERIFY(std::fabs(sx[k] - nu / (1 - nu) * expected) < tolS);
                }
            }
            for (int n = 0; n < db->countOfNodeAtloadid(s); ++n) {
                const double y = db->get1y(n);
                double u = 0;
                if (y <= Hf + 1e-9)
                    u = -unitWeight * (standing * y - y * y / 2) / M;
                else
                    u = -unitWeight * (Hl * Hf + (y - Hf) * (H - (y + Hf) / 2)) / M;
                QVERIFY2(std::fabs(st->get1NodeValue(n, ivY) - u) < tolU,
                         qPrintable(QStringLiteral("step %1 node %2 at y %3: %4 vs %5")
                                        .arg(s).arg(n).arg(y).arg(st->get1NodeValue(n, ivY)).arg(u)));
                QVERIFY(std::fabs(st->get1NodeValue(n, ivX)) < tolU);
            }
        }
    }

    // Consolidation through the whole chain: a column built in one step of
    // no duration, every boundary undrained, carries its own weight in the
    // pore water: excess pore pressure unitWeight (H - y) at every node
    // (one-dimensional, undrained: no strain, no effective stress), no
    // settlement; the listing's pore pressures reach the node variable.
    void undrainedColumnThroughTheWholeChain()
    {
        const double H = 4, B = 1;
        const auto db = grid(1, 4, B, H / 4, [](int) { return 0; });
        BuiltPrograms programs;
        Run r;
        r.mats.soil(E, nu, unitWeight);
        columnSupports(r.bc, B, H);
        for (const QVector<QPointF>& line : {QVector<QPointF>{{0, 0}, {B, 0}}, QVector<QPointF>{{B, 0}, {B, H}},
                                              QVector<QPointF>{{B, H}, {0, H}}, QVector<QPointF>{{0, H}, {0, 0}}})
            r.bc.addBC_Undrain(line);
        r.steps.add(1, QStringLiteral("0d"), keep, noSeep);
        femStates stress(db.get());
        stress.setNodeTableHead(femStateTableHeads::Stess2d_Node());
        stress.AddEleTableHead(femStateTableHeads::Stess2d_Ele());
        stress.AddEleTableHead(femStateTableHeads::Stess2d_Ele_MNQ());
        r.driver.set(db.get(), &r.seep, &stress, &r.bc, &r.loads, &r.mats.mats, &r.steps.model);
        QCOMPARE(r.driver.writeCrispDataFile(true), 0);
        QCOMPARE(r.driver.start(), int(GvSolverCrisp90::RunOk));
        QVERIFY2(r.driver.ok, qPrintable(r.said.join('\n')));
        r.driver.readP3O(true);

        QCOMPARE(stress.count(), 1);
        const int ivP = stress.findNodeVarIndex(femVarNames[FemVar::ExcessPore]);
        const int ivY = stress.findNodeVarIndex(femVarNames[FemVar::DispY]);
        QVERIFY(ivP >= 0 && ivY >= 0);
        const femState* st = stress.at(0);
        for (int n = 0; n < db->countOfNode(); ++n) {
            const double expected = unitWeight * (H - db->get1y(n));
            QVERIFY2(std::fabs(st->get1NodeValue(n, ivP) - expected) < 1e-5 * unitWeight * H,
                     qPrintable(QStringLiteral("node %1: %2 vs %3").arg(n).arg(st->get1NodeValue(n, ivP)).arg(expected)));
            QVERIFY(std::fabs(st->get1NodeValue(n, ivY)) < 1e-6 * unitWeight * H * H / M);
        }
    }

    // What the programs cannot compute or cannot read ends the run with an
    // error line naming it, a non-zero exit and no listing; sm3 started by
    // hand over the listing of an earlier run refuses the same way, exit
    // 1, and leaves no listing either. Element loads that overflow the
    // stresses are refused instead of listed as INF or NAN; a modulus too
    // large for the penalty that holds the fixities is named as such.
    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("named");
        QTest::newRow("Duncan-Chang material without parameters") << 0 << QStringLiteral("Duncan-Chang parameters");
        QTest::newRow("analysis file cut short") << 1 << QStringLiteral("missing (end of file)");
        QTest::newRow("geometry node out of range") << 2 << QStringLiteral("no node 99");
        QTest::newRow("mesh not held") << 3 << QStringLiteral("not held");
        QTest::newRow("element loads of 1e308") << 4 << QStringLiteral("not finite numbers");
        QTest::newRow("Young's modulus 1e300") << 5 << QStringLiteral("(material 1) is too stiff for its fixities");
    }
    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(QString, named);
        const auto db = grid(1, 2, 1, 1, [](int) { return 0; });
        BuiltPrograms programs;
        Run r;
        if (kind == 0)
            r.mats.mats.AddMat(int(MatType::DuncanEB), QStringLiteral("duncan"));
        else
            r.mats.soil(kind == 5 ? 1e300 : E, nu, unitWeight);
        if (kind == 3) {
            bc_fixedLine l = fixedLine({0, 0}, {1, 0});
            l.fixX = 0;
            r.bc.addBC_Fix(l);
        } else {
            columnSupports(r.bc, 1, 2);
        }
        r.steps.add(2, QStringLiteral("1d"), keep, noSeep);
        r.bind(db.get());
        QCOMPARE(r.driver.writeCrispDataFile(false), 0);
        const QString p1d = GvCrispPaths::file(QStringLiteral(".P1d")), p3d = GvCrispPaths::file(QStringLiteral(".P3d"));
        if (kind == 1) {
            QByteArray text = readAll(p3d);
            QFile f(p3d);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text.left(text.lastIndexOf("02021")));
        }
        if (kind == 2) {
            QByteArray text = readAll(p1d);
            text.replace("     1     4     1     1     2     4     3", "     1     4     1     1     2    99     3");
            QFile f(p1d);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        if (kind == 4) {
            // The weight on the top side (element 2, local nodes 3, 4 and
            // 7), which no fixity holds, becomes 1e308 at each node.
            QList<QByteArray> lines = readAll(p3d).split('\n');
            int changed = 0;
            for (QByteArray& l : lines) {
                QList<QByteArray> t = l.simplified().split(' ');
                if (t.size() == 5 && t[0] == "2" && (t[1] == "3" || t[1] == "4" || t[1] == "7")) {
                    t[3] = "1e308";
                    l = t.join(' ');
                    ++changed;
                }
            }
            QCOMPARE(changed, 3);
            QFile f(p3d);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(lines.join('\n'));
        }
        const QString p3o = GvCrispPaths::file(QStringLiteral(".P3O"));
        QCOMPARE(r.driver.start(), int(GvSolverCrisp90::ProgramFailed));
        QVERIFY(!r.driver.ok);
        QVERIFY(!QFile::exists(p3o));
        const QString all = r.said.join('\n');
        QVERIFY2(all.contains(QStringLiteral("*** ERROR")) && all.contains(named), qPrintable(all));

        // By hand, over an earlier listing.
        QFile old(p3o);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("a listing of an earlier run\n");
        old.close();
        QProcess sm3;
        sm3.setProcessChannelMode(QProcess::MergedChannels);
        sm3.start(QStringLiteral(GV_PROGRAM_DIR "/crisp_sta4/sm3"), QStringList());
        QVERIFY(sm3.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(sm3.readAll());
        QCOMPARE(sm3.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sm3.exitCode(), 1);
        QVERIFY2(said.contains(QStringLiteral("*** ERROR")) && said.contains(named), qPrintable(said));
        QVERIFY(!QFile::exists(p3o));
    }
};

GV_TEST_CLASS(TstCrispPrograms)
#include "tst_crispprograms.moc"
