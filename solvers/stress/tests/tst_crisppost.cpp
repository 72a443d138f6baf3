// Post-processing of the states read from the stress programs' listing:
// increments and totals under the step corrections, interpolation inside a
// fill zone, the vertical correction of a fill, and the Duncan-Chang stress
// level, each against numbers worked by hand.
#include "crisplistingfixture.h"
#include "femvarnames.h"
#include "gvcrisppost.h"
#include "gvglobal.h"
#include "gvtestregistry.h"
#include "stresstestmesh.h"

#include <QtTest>

#include <cmath>

using namespace crisptest;

namespace {

bool near(double a, double b, double tol = 1e-9)
{
    return std::fabs(a - b) <= tol * (1 + std::fabs(b));
}

int nodeVar(const femStates& s, FemVar::Index v)
{
    return s.findNodeVarIndex(femVarNames[v]);
}

} // namespace

class TstCrispPost : public QObject
{
    Q_OBJECT
private slots:
    // Listed x of node 0: 1, 3, 3.5; pore pressure 10, 40, 45. Step 1 sets
    // displacements to zero, so the totals are 1, 1, 1.5 (the change of step
    // 2, 0.5, on top of step 0's 1); pore pressures come out as listed.
    void zeroedStepContributesNothing()
    {
        const auto db = stresstest::grid(1, 1, 1, 1, [](int) { return 0; });
        const auto s = stressSet(db.get());
        const int ivX = nodeVar(*s, FemVar::DispX), ivY = nodeVar(*s, FemVar::DispY);
        const int ivP = nodeVar(*s, FemVar::ExcessPore), ivDP = nodeVar(*s, FemVar::ExcessPoreInc);
        const int ivDX = nodeVar(*s, FemVar::DispIncX);
        const double x[3] = {1, 3, 3.5}, p[3] = {10, 40, 45};
        for (int i = 0; i < 3; ++i) {
            s->addState(QStringLiteral("s%1").arg(i), i, 5);
            for (int n = 0; n < 4; ++n) {
                s->last()->set1NodeValue(ivX, n, x[i]);
                s->last()->set1NodeValue(ivY, n, -x[i]);
                s->last()->set1NodeValue(ivP, n, p[i]);
                s->last()->set1NodeValue(ivDP, n, 0);
            }
        }
        QStringList messages;
        GvCrispPost post(db.get(), s.get(), nullptr,
                         {QStringLiteral("不修正"), QStringLiteral("位移和孔压归零(初始条件)"),
                          QStringLiteral("不修正")},
                         [&](const QString& t) { messages << t; });
        QCOMPARE(post.correctionFactor(1), 0);
        QCOMPARE(post.correctionFactor(7), 1);   // beyond the table: no correction
        post.run();
        const double total[3] = {1, 1, 1.5}, inc[3] = {1, 0, 0.5};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(near(s->at(i)->get1NodeValue(3, ivX), total[i]));
            QVERIFY(near(s->at(i)->get1NodeValue(3, ivY), -total[i]));
            QVERIFY(near(s->at(i)->get1NodeValue(3, ivDX), inc[i]));
            QVERIFY(near(s->at(i)->get1NodeValue(3, ivP), p[i]));
        }
        QVERIFY(near(s->at(1)->get1NodeValue(0, ivDP), 30));
        QCOMPARE(messages, QStringList({QStringLiteral("计算增量...."), QStringLiteral("累计位移...."),
                                        QStringLiteral("竖向位移修正...."),
                                        QStringLiteral("计算应力水平...."),
                                        QStringLiteral("计算完成.")}));
    }

    // Square (0,0)-(2,2) anticlockwise, value 0 along the bottom and 2
    // along the top.
    void pointValueInZone_data()
    {
        QTest::addColumn<QVector<QPointF>>("polygon");
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("value");
        const QVector<QPointF> sq = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
        const QVector<double> sv = {0, 0, 2, 2, 0};
        QTest::newRow("halfway up") << sq << sv << QPointF(1, 1) << true << 1.0;
        QTest::newRow("a quarter up") << sq << sv << QPointF(0.5, 0.5) << true << 0.5;
        QTest::newRow("on the right edge") << sq << sv << QPointF(2, 1) << true << 1.0;
        QTest::newRow("outside") << sq << sv << QPointF(3, 1) << false << 0.0;
        const QVector<QPointF> thin = {{0, 0}, {2, 0}, {2, 0.005}, {0, 0.005}, {0, 0}};
        QTest::newRow("edges closer than 0.01: mean")
            << thin << QVector<double>{1, 1, 3, 3, 1} << QPointF(1, 0.001) << true << 2.0;
        QTest::newRow("one vertex") << QVector<QPointF>{{1, 1}} << QVector<double>{5} << QPointF(1, 1)
                                    << false << 0.0;
        QTest::newRow("fewer values than vertices")
            << sq << QVector<double>{0, 0, 2} << QPointF(1, 1) << false << 0.0;
        const QVector<QPointF> noTop = {{0, 0}, {2, 0}, {2, 2}, {2, 0}};
        QTest::newRow("no edge above") << noTop << QVector<double>{0, 0, 1, 1} << QPointF(2, 1) << false
                                       << 0.0;
    }
    void pointValueInZone()
    {
        QFETCH(QVector<QPointF>, polygon);
        QFETCH(QVector<double>, values);
        QFETCH(QPointF, p);
        QFETCH(bool, found);
        QFETCH(double, value);
        double out = -99;
        QCOMPARE(GvCrispPost::pointValueInZone(p.x(), p.y(), polygon, values, out), found);
        if (found)
            QVERIFY2(near(out, value), qPrintable(QString::number(out, 'g', 17)));
    }

    void pointIsInZone()
    {
        const QVector<QPointF> sq = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
        QVERIFY(GvCrispPost::pointIsInZone(1, 0, sq));      // on the bottom edge
        QVERIFY(GvCrispPost::pointIsInZone(0, 2, sq));      // a vertex
        QVERIFY(GvCrispPost::pointIsInZone(1.5, 1.9, sq));
        QVERIFY(!GvCrispPost::pointIsInZone(1, -0.1, sq));
        QVERIFY(!GvCrispPost::pointIsInZone(1, 1, {}));
    }

    // Stage 0: a quad 0..1 x 0..1; stage 1, the fill: two quads up to y = 3.
    // y displacements: -0.5 at y = 1, -0.7 at y = 2, -0.2 at (0,3), -0.4 at
    // (1,3). In its own step the fill counts from 0 at its base: the middle
    // nodes get -0.1 and -0.2. In a later step the base keeps its value:
    // -0.35 and -0.45.
    void fillZoneCorrection_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::newRow("own step") << 0 << -0.1 << -0.2;
        QTest::newRow("later step") << 1 << -0.35 << -0.45;
    }
    void fillZoneCorrection()
    {
        QFETCH(int, flag);
        QFETCH(double, left);
        QFETCH(double, right);
        const auto db = stresstest::grid(1, 3, 1, 1, [](int j) { return j == 0 ? 0 : 1; });
        const auto s = stressSet(db.get());
        const int ivY = nodeVar(*s, FemVar::DispY);
        s->addState(QStringLiteral("s"), 1, 5);
        femState* st = s->last();
        QCOMPARE(st->getNumofNode(), 8);
        auto node = [&](double x, double y) { return db->findNodeId(x, y, 1); };
        const double yAt[4] = {0, -0.5, -0.7, 0};
        for (int n = 0; n < 8; ++n)
            st->set1NodeValue(ivY, n, yAt[int(db->get1y(n))]);
        st->set1NodeValue(ivY, node(0, 3), -0.2);
        st->set1NodeValue(ivY, node(1, 3), -0.4);
        GvCrispPost::modifyDYInZone(1, db.get(), st, ivY, flag);
        QVERIFY2(near(st->get1NodeValue(node(0, 2), ivY), left),
                 qPrintable(QString::number(st->get1NodeValue(node(0, 2), ivY))));
        QVERIFY(near(st->get1NodeValue(node(1, 2), ivY), right));
        QVERIFY(near(st->get1NodeValue(node(0, 3), ivY), -0.2));
        QVERIFY(near(st->get1NodeValue(node(1, 3), ivY), -0.4));
        QVERIFY(near(st->get1NodeValue(node(0, 1), ivY), -0.5));   // not added by the fill
        // A step that adds no plane element leaves everything alone.
        GvCrispPost::modifyDYInZone(5, db.get(), st, ivY, 0);
        QVERIFY(near(st->get1NodeValue(node(1, 2), ivY), right));
    }

    void stressLevel_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("fi0");
        QTest::addColumn<double>("dfi");
        QTest::addColumn<double>("s1");
        QTest::addColumn<double>("s3");
        QTest::addColumn<double>("level");
        // phi 30: 100 x 0.5 / (2 x 10 x 0.866025 + 2 x 100 x 0.5)
        QTest::newRow("c 10, phi 30") << 1 << 10.0 << 30.0 << 0.0 << 200.0 << 100.0 << 0.4261829;
        // s3 50 counts as 100: phi = 35 - 5 log10(2) = 33.49485, c = 0:
        // 200 (1 - sin phi) / (200 sin phi)
        QTest::newRow("s3 below 100, Eu") << 2 << 0.0 << 35.0 << 5.0 << 300.0 << 50.0 << 0.8120471;
        QTest::newRow("no strength at all") << 1 << 0.0 << 0.0 << 0.0 << 200.0 << 100.0 << 1.0;
        QTest::newRow("above failure") << 1 << 0.0 << 30.0 << 0.0 << 1000.0 << 100.0 << 1.0;
        // phi = -10 log10(2): a negative strength would give a negative level.
        QTest::newRow("negative friction angle") << 1 << 0.0 << 0.0 << 10.0 << 200.0 << 100.0 << 1.0;
        QTest::newRow("elastic") << 0 << 10.0 << 30.0 << 0.0 << 200.0 << 100.0 << 0.0;
        QTest::newRow("Duncan without stresses") << 1 << 10.0 << 30.0 << 0.0 << -1.0 << -1.0 << 0.0;
    }
    void stressLevel()
    {
        QFETCH(int, type);
        QFETCH(double, c);
        QFETCH(double, fi0);
        QFETCH(double, dfi);
        QFETCH(double, s1);
        QFETCH(double, s3);
        QFETCH(double, level);
        // The Duncan-Chang stress parameters belong to the main program.
        const QString app = GvGlobal::AppName;
        GvGlobal::AppName = ProductTerravex;
        stresstest::Materials m;
        m.mats.AddMat(type, QStringLiteral("soil"));
        GvGlobal::AppName = app;
        GvMaterial* mat = m.mats.at(0);
        mat->SetValue(QStringLiteral("C(KPa)"), c);
        mat->SetValue(QStringLiteral("Fi0(度)"), fi0);
        mat->SetValue(QStringLiteral("dFi(度)"), dfi);
        const int beam = m.beam(0.5, 1, 25);
        const auto db = mixedMesh(0, beam, beam);
        const auto s = stressSet(db.get());
        s->addState(QStringLiteral("s"), 0, 5);
        femState* st = s->last();
        const int ivS1 = s->findEleVarIndex(femVarNames[FemVar::StressMajor], 0);
        const int ivS3 = s->findEleVarIndex(femVarNames[FemVar::StressMinor], 0);
        const int ivS = s->findEleVarIndex(femVarNames[FemVar::StressLevel], 0);
        if (s1 >= 0) {
            const double v1[5] = {s1, s1, s1, s1, s1}, v3[5] = {s3, s3, s3, s3, s3};
            st->set1EleValue(ivS1, 0, v1, 5);
            st->set1EleValue(ivS3, 0, v3, 5);
        }
        // The beam's table-1 value behind the same index stays.
        st->setEleTableIndex(2, 1);
        const double beamValue[2] = {7, 7};
        st->set1EleValue(ivS, 2, beamValue, 2);
        GvCrispPost(db.get(), s.get(), &m.mats, {}, {}).run();
        for (int k = 0; k < 4; ++k)
            QVERIFY2(near(st->get1EleValueByIeIpIv(0, k, ivS), level, 1e-6),
                     qPrintable(QString::number(st->get1EleValueByIeIpIv(0, k, ivS), 'g', 10)));
        QCOMPARE(st->get1EleValueByIeIpIv(2, 0, ivS), 7.0);
        QCOMPARE(st->get1EleValueByIeIpIv(2, 1, ivS), 7.0);
    }
};

GV_TEST_CLASS(TstCrispPost)
#include "tst_crisppost.moc"
