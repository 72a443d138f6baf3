// Line boundary values and the Laplace solver against closed forms: a linear
// head between two fixed sides (quadrilaterals and triangles, isotropic or
// not), flow in series through two materials, the refusals, the order of
// boundaries, and the unit-conductivity field spread as thickness.
#include "gvlaplacesolver.h"
#include "gvtestregistry.h"
#include "seepfixtures.h"

#include <QtTest>

#include <cmath>

using seeptest::line;
using seeptest::Materials;
using seepModel = seeptest::Model;

// Tests with a _data partner run once per row of it. Those that solve build their own materials
// and model, so no mesh or state passes from one test to another.
class TstLaplace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { seeptest::quiet(); }
    void applyAlongLine_data();
    void applyAlongLine();
    void linearHead_data();
    void linearHead();
    void seriesFlowPerMaterial();
    void refusals_data();
    void refusals();
    void firstBoundaryWins();
    void setWithoutVariablesGetsThem();
    void unitFieldAsThickness();
};

void TstLaplace::applyAlongLine_data()
{
    // Rows with found 0 expect -7, the value the test puts in v beforehand, so they also check
    // that a miss leaves the output alone.
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<int>("found");
    QTest::addColumn<double>("value");
    // (0,0) 10 -> (4,0) 30 -> (4,2) 0
    QTest::newRow("first vertex") << QPointF(0, 0) << 1 << 10.0;
    // Linear between the vertices: 10 + (30 - 10) * 1/4 = 15.
    QTest::newRow("quarter of the first segment") << QPointF(1, 0) << 1 << 15.0;
    // This point ends one segment and begins the next; both give 30, so it doesn't matter which
    // one answers.
    QTest::newRow("shared vertex") << QPointF(4, 0) << 1 << 30.0;
    // 30 + (0 - 30) * 1/2 = 15 on the falling segment.
    QTest::newRow("middle of the second segment") << QPointF(4, 1) << 1 << 15.0;
    QTest::newRow("last vertex") << QPointF(4, 2) << 1 << 0.0;
    // A distance of 0.01 must already count as off the line.
    QTest::newRow("beside the line") << QPointF(2, 0.01) << 0 << -7.0;
    // The point is collinear with the second segment but past its end at y = 2, so lying in line
    // is not enough for a hit.
    QTest::newRow("beyond the end, in line") << QPointF(4, 2.5) << 0 << -7.0;
}

void TstLaplace::applyAlongLine()
{
    QFETCH(QPointF, p);
    QFETCH(int, found);
    QFETCH(double, value);
    const GvLaplaceBC1 bc({QPointF(0, 0), QPointF(4, 0), QPointF(4, 2)}, {10, 30, 0});
    double v = -7;
    QCOMPARE(bc.Apply(p.x(), p.y(), v), found);
    QVERIFY2(std::fabs(v - value) < 1e-12, qPrintable(QString::number(v)));

    // Fewer values than points: the segment without an end value holds nothing.
    const GvLaplaceBC1 shortValues({QPointF(0, 0), QPointF(4, 0), QPointF(4, 2)}, {10, 30});
    // Reset, since the first call may have written v. The point (4, 1) is on the second segment,
    // whose end point has no value here.
    v = -7;
    QCOMPARE(shortValues.Apply(4, 1, v), 0);
    QCOMPARE(v, -7.0);
}

// Heads 20 and 15 on the two ends of a 10 x 4 rectangle: H = 20 - x/2,
// q = k dh D / L through it.
void TstLaplace::linearHead_data()
{
    QTest::addColumn<bool>("triangles");
    QTest::addColumn<double>("kx");
    QTest::addColumn<double>("ky");
    QTest::newRow("quadrilaterals") << false << 1e-5 << 1e-5;
    QTest::newRow("triangles") << true << 1e-5 << 1e-5;
    // The flow runs along x, so ky must not affect the result: the head stays 20 - x/2 and the
    // flow follows kx alone.
    QTest::newRow("ky ten times kx") << false << 2e-6 << 2e-5;
}

void TstLaplace::linearHead()
{
    QFETCH(bool, triangles);
    QFETCH(double, kx);
    QFETCH(double, ky);
    Materials m;
    seepModel model;
    seeptest::confinedBlock(m, model, triangles, kx, ky);
    const QList<GvLaplaceBC1> bounds{GvLaplaceBC1(line(0, 0, 0, 4), {20, 20}),
                                     GvLaplaceBC1(line(10, 0, 10, 4), {15, 15})};
    // Preset to a marker so that the comparison after the solve shows a successful run leaves the
    // message as it was.
    QString message = QStringLiteral("untouched");
    QCOMPARE(GvLaplaceSolver::solv(&model.db, &m.mats, bounds, &model.states, message), 0);
    QCOMPARE(message, QStringLiteral("untouched"));

    QCOMPARE(model.states.getTitle(), QStringLiteral("平面渗流"));
    QVERIFY(!model.states.GetOkTime().isEmpty());
    QCOMPARE(model.states.count(), 1);
    femState* s = model.states.last();
    QVERIFY(s);
    QCOMPARE(s->getName(), QStringLiteral("Seep2d,Hmax=20m"));
    // Heads, and pressure heads (not the thickness) beside them.
    QVERIFY(seeptest::headError(s, model.db, [](double x, double) { return 20 - x / 2; }) < 1e-9);
    // Head drop 5, height 4, length 10: with kx = 1e-5 this gives 2e-5, with kx = 2e-6 it gives
    // 4e-6.
    const double q = kx * 5 * 4 / 10;
    const QStringList& notes = *s->getNotesText();
    QCOMPARE(notes.size(), 6);   // one material: no flow per material
    const double in = notes.at(2).toDouble(), out = notes.at(3).toDouble();
    QVERIFY2(std::fabs(in - q) < 1e-6 * q, qPrintable(notes.at(2)));
    QVERIFY2(std::fabs(in + out) < 1e-6 * q, qPrintable(notes.at(3)));
    QCOMPARE(notes.at(4).toDouble(), 20.0);
    QVERIFY(notes.at(0).startsWith(QStringLiteral("渗流量(进)=")));
    QVERIFY(notes.at(5).startsWith(QStringLiteral("流量=")) && notes.at(5).endsWith(QStringLiteral("(m3/d)")));

    // Gradient 1/2 along x, velocity kx/2, in every element.
    double v[4];
    // Values 0 and 1 are the gradient along x and y, value 5 the velocity along x. The gradient is
    // positive in the direction of falling head: the head drops 5 over 10, giving +0.5, and the
    // velocity is kx times that.
    for (int e = 0; e < model.db.countOfEle(); ++e) {
        QVERIFY(s->get1EleValue(e, 0, v));
        QVERIFY(std::fabs(v[0] - 0.5) < 1e-9);
        QVERIFY(s->get1EleValue(e, 1, v));
        QVERIFY(std::fabs(v[0]) < 1e-9);
        QVERIFY(s->get1EleValue(e, 5, v));
        QVERIFY(std::fabs(v[0] - kx / 2) < 1e-9 * kx);
    }
}

// Two materials in series along the flow: q = dh D / (L1/k1 + L2/k2), and
// the same flow through each, noted per material.
void TstLaplace::seriesFlowPerMaterial()
{
    Materials m;
    m.add(QStringLiteral("粘土"), 1e-6, 1e-6);
    m.add(QStringLiteral("砂"), 4e-6, 4e-6);
    seepModel model;
    // Columns are 1 wide, so the first four make 4 of the clay and the other six make 6 of the
    // sand.
    seeptest::addRect(model.db, 10, 2, 10, 2, [](int i, int) { return i < 4 ? 0 : 1; });
    model.finish(m);
    const QList<GvLaplaceBC1> bounds{GvLaplaceBC1(line(0, 0, 0, 2), {10, 10}),
                                     GvLaplaceBC1(line(10, 0, 10, 2), {0, 0})};
    QString message;
    QCOMPARE(GvLaplaceSolver::solv(&model.db, &m.mats, bounds, &model.states, message), 0);
    femState* s = model.states.last();
    QVERIFY(s);
    // 20 / (4e6 + 1.5e6), about 3.64e-6.
    const double q = 10 * 2 / (4 / 1e-6 + 6 / 4e-6);
    const QStringList& notes = *s->getNotesText();
    // The six notes of a run with one material, plus one for each of the two materials.
    QCOMPARE(notes.size(), 8);
    QVERIFY(std::fabs(notes.at(2).toDouble() - q) < 1e-6 * q);
    const QStringList names{QStringLiteral("粘土"), QStringLiteral("砂")};
    for (int k = 0; k < 2; ++k) {
        const QString note = notes.at(6 + k);
        const QString head = QStringLiteral("通过%1流量=").arg(names.at(k));
        QVERIFY2(note.startsWith(head) && note.endsWith(QStringLiteral("(m3/d")), qPrintable(note));
        // Cuts off the leading text and everything from the bracket of the unit on, which leaves
        // the number.
        const double qm = note.mid(head.size()).section(QLatin1Char('('), 0, 0).toDouble();
        QVERIFY2(std::fabs(qm - q) < 1e-5 * q, qPrintable(note));
    }
    // The head at the contact: 10 - q L1 / (k1 D).
    const int c = model.node(4, 1);
    QVERIFY(std::fabs(s->get1NodeValue(c, 0) - (10 - q * 4 / (1e-6 * 2))) < 1e-9);
}

void TstLaplace::refusals_data()
{
    // Each row breaks one condition and keeps the others valid, so the expected message can come
    // from that condition alone.
    QTest::addColumn<bool>("elements");
    QTest::addColumn<bool>("bounds");
    QTest::addColumn<bool>("zeroThickness");
    QTest::addColumn<QString>("message");
    QTest::newRow("no elements") << false << true << false << QStringLiteral("没有单元,无法求解(solv)");
    QTest::newRow("no boundaries") << true << false << false << QStringLiteral("没有边界条件,无法求解(solv)");
    QTest::newRow("thickness 0 at a node") << true << true << true << QStringLiteral("模型厚度=0,无法求解(solv)");
}

void TstLaplace::refusals()
{
    QFETCH(bool, elements);
    QFETCH(bool, bounds);
    QFETCH(bool, zeroThickness);
    QFETCH(QString, message);
    Materials m;
    m.add(QStringLiteral("砂"), 1e-5, 1e-5);
    seepModel model;
    if (elements)
        seeptest::addRect(model.db, 2, 2, 2, 2);
    model.finish(m);
    // One node is enough for the refusal. Node 4 exists because this row also builds the 2 x 2
    // mesh, which has nine nodes.
    if (zeroThickness)
        model.db.setNodeThick1p(4, 0);
    // An older state is put in first, so the count of 0 at the end shows that a refused run
    // empties the set instead of leaving earlier results in it.
    model.states.addState(QStringLiteral("old"), 0, 5);
    QList<GvLaplaceBC1> list;
    if (bounds)
        list << GvLaplaceBC1(line(0, 0, 0, 2), {1, 1});
    QString text;
    QCOMPARE(GvLaplaceSolver::solv(&model.db, &m.mats, list, &model.states, text), -1);
    QCOMPARE(text, message);
    QCOMPARE(model.states.count(), 0);
}

// A node on two boundaries takes the first in list order; a node on none
// stays free.
void TstLaplace::firstBoundaryWins()
{
    Materials m;
    m.add(QStringLiteral("砂"), 1e-5, 1e-5);
    seepModel model;
    seeptest::addRect(model.db, 4, 2, 4, 2);
    model.finish(m);
    const GvLaplaceBC1 left(line(0, 0, 0, 2), {8, 8});
    const GvLaplaceBC1 bottom(line(0, 0, 4, 0), {0, 0});
    // The corner (0, 0) lies on both lines, which ask for 8 and 0 there, so its head tells which
    // boundary was applied.
    const int corner = model.node(0, 0);
    QString message;
    QCOMPARE(GvLaplaceSolver::solv(&model.db, &m.mats, {left, bottom}, &model.states, message), 0);
    QCOMPARE(model.states.last()->get1NodeValue(corner, 0), 8.0);
    // The node (2, 2) on the top edge is on neither line. A free node must come out strictly
    // between the fixed heads 0 and 8.
    const double free = model.states.last()->get1NodeValue(model.node(2, 2), 0);
    QVERIFY(free > 0 && free < 8);
    // Same mesh and state set with the list reversed: the corner now has to change from 8 to 0.
    QCOMPARE(GvLaplaceSolver::solv(&model.db, &m.mats, {bottom, left}, &model.states, message), 0);
    QCOMPARE(model.states.last()->get1NodeValue(corner, 0), 0.0);
}

// A set made without variable names gets the seepage lists instead of
// having values written past them.
void TstLaplace::setWithoutVariablesGetsThem()
{
    Materials m;
    seepModel model;
    seeptest::confinedBlock(m, model, false, 1e-5, 1e-5);
    // Built from the mesh alone, unlike the model's own set, which is given both name lists.
    femStates bare(&model.db);
    const QList<GvLaplaceBC1> bounds{GvLaplaceBC1(line(0, 0, 0, 4), {20, 20}),
                                     GvLaplaceBC1(line(10, 0, 10, 4), {15, 15})};
    QString message;
    QCOMPARE(GvLaplaceSolver::solv(&model.db, &m.mats, bounds, &bare, message), 0);
    QCOMPARE(*bare.getNodeVNames(), femStateTableHeads::Seep2d_Node());
    QCOMPARE(bare.getEleVNames()->value(0), femStateTableHeads::Seep2d_Ele());
    // headError reads node values 0 and 1, so this checks that heads and pressure heads both
    // landed in the newly named variables.
    QVERIFY(seeptest::headError(bare.last(), model.db, [](double x, double) { return 20 - x / 2; }) < 1e-9);
}

// The unit-conductivity field of two fixed ends is linear, whatever the
// materials say, and becomes the node thickness.
void TstLaplace::unitFieldAsThickness()
{
    Materials m;
    // Zero conductivity would leave nothing to solve if it were used. The calls below take no
    // material table.
    m.add(QStringLiteral("不透水"), 0, 0);
    seepModel model;
    seeptest::addRect(model.db, 6, 3, 6, 3);
    model.finish(m);
    const QList<GvLaplaceBC1> ends{GvLaplaceBC1(line(0, 0, 0, 3), {1, 1}),
                                   GvLaplaceBC1(line(6, 0, 6, 3), {4, 4})};
    // Filled with -1, which lies outside the expected range of 1 to 4, so a node that is not
    // written fails the check. The expected field is 1 + x/2: 1 at x = 0 and 1 + 6/2 = 4 at x = 6.
    std::vector<double> H(model.db.countOfNode(), -1);
    QCOMPARE(GvLaplaceSolver::solv_onlyH(&model.db, ends, H.data()), 0);
    for (int i = 0; i < model.db.countOfNode(); ++i)
        QVERIFY(std::fabs(H[i] - (1 + model.db.get1x(i) / 2)) < 1e-9);

    // The same ends, but the field now goes into the mesh, where get1t reads it back as each
    // node's thickness.
    QCOMPARE(GvLaplaceSolver::setdbThick(&model.db, ends), 0);
    for (int i = 0; i < model.db.countOfNode(); ++i)
        QVERIFY(std::fabs(model.db.get1t(i) - (1 + model.db.get1x(i) / 2)) < 1e-9);

    // Without nodes or elements both entry points must return -1, even though the boundaries are
    // valid.
    femdb empty(2, 4, 2);
    QCOMPARE(GvLaplaceSolver::solv_onlyH(&empty, ends, H.data()), -1);
    QCOMPARE(GvLaplaceSolver::setdbThick(&empty, ends), -1);
}

// The class is declared in a source file, so the moc code for its Q_OBJECT has to be included at
// the end, after the declaration.
GV_TEST_CLASS(TstLaplace)
#include "tst_laplace.moc"
