// Stage order and outer faces: prefixes per stage with the geometry kept,
// outer faces of grids, beams and hinges, edges per stage, outlines.
#include "femdb.h"
#include "femtestmeshes.h"
#include "gvtestregistry.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

namespace {

// An element as a comparable record: type, material, load id and its node
// coordinates in slot order.
QString signature(const femdb& db, int e)
{
    QString s = QString("%1/%2/%3:").arg(db.getEleType(e)).arg(db.getEleMatid(e)).arg(db.getEleLoadid(e));
    for (int k = 0; k < db.getNNode(e); ++k) {
        const int n = db.IeIp(e, k);
        s += QString(" %1,%2").arg(db.get1x(n)).arg(db.get1y(n));
    }
    return s;
}

QStringList signatures(const femdb& db)
{
    QStringList list;
    for (int e = 0; e < db.countOfEle(); ++e)
        list.append(signature(db, e));
    std::sort(list.begin(), list.end());
    return list;
}

// Outer faces by the definition, written out here: a face counts the
// elements (not contact, not two-node beam) holding all its nodes.
QList<QPair<int, int>> outerByDefinition(const femdb& db, int EL)
{
    auto counts = [&](int t) { return t != 4 && t != 5 && t != 6; };
    QList<QPair<int, int>> faces;
    for (int e = 0; e < EL; ++e) {
        if (!counts(db.getEleType(e)))
            continue;
        for (int f = 0; f < db.nFaceofEle(e); ++f) {
            int nodes[8];
            db.getfaceNep(e, f, nodes);
            int c = 0;
            for (int o = 0; o < EL; ++o) {
                if (!counts(db.getEleType(o)))
                    continue;
                bool all = true;
                for (int k = 0; k < db.nnodeofFace(e) && all; ++k) {
                    bool in = false;
                    for (int j = 0; j < db.getNNode(o); ++j)
                        in = in || db.IeIp(o, j) == nodes[k];
                    all = in;
                }
                c += all;
            }
            if (c == 1 || c == 3)
                faces.append({e, f});
        }
    }
    return faces;
}

QList<QPair<int, int>> outerFaces(const femdb& db)
{
    QList<QPair<int, int>> faces;
    for (int i = 0; i < db.countOfOutface(); ++i)
        faces.append({db.getOutFaceIe(i), db.getOutFaceIb(i)});
    return faces;
}

} // namespace

class TstFemdbStage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { femtest::quiet(); }
    void stagesArePrefixes();
    void stageWithoutElements();
    void unusedNodeRemoved();
    void negativeLoadIdIsFirstStage();
    void elementWithMissingNodeDropped();
    void twoQuadrilaterals();
    void gridOuterFaces_data();
    void gridOuterFaces();
    void beamsAndHinges();
    void bigMeshMatchesSmallOne();
    void edgesPerStage();
    void edgesByMaterialMap();
    void outlines();
};

void TstFemdbStage::stagesArePrefixes()
{
    // Stages scattered over a 9 x 7 grid.
    QRandomGenerator rng(42);
    QList<int> stage(63);
    for (int& s : stage)
        s = rng.bounded(4);
    femdb db = femtest::grid(9, 7, 1, 0, 0, [&](int i, int j) { return stage[j * 9 + i]; },
                             [](int i, int) { return i % 3; });
    db.makeNodeThick({{0.0, 1.0}, {9.0, 10.0}});
    const QStringList before = signatures(db);
    db.sortbyloadid();
    QCOMPARE(signatures(db), before);   // same elements on the same points
    QCOMPARE(db.countOfLoad(), 4);
    for (int i = 0; i < db.countOfNode(); ++i)
        QCOMPARE(db.get1t(i), 1.0 + db.get1x(i));   // thickness moved with its node
    for (int L = 0; L < 4; ++L) {
        const int EL = db.countOfEleAtloadid(L);
        const int NL = db.countOfNodeAtloadid(L);
        for (int e = 0; e < db.countOfEle(); ++e) {
            QCOMPARE(e < EL, db.getEleLoadid(e) <= L);
            if (e < EL)
                for (int k = 0; k < 4; ++k)
                    QVERIFY(db.IeIp(e, k) < NL);
        }
        // Every node below NL is used at stage L.
        QList<bool> used(NL, false);
        for (int e = 0; e < EL; ++e)
            for (int k = 0; k < 4; ++k)
                used[db.IeIp(e, k)] = true;
        QVERIFY(!used.contains(false));
    }
    QCOMPARE(db.getBoundMin(0), 0.0);
    QCOMPARE(db.getBoundMax(0), 9.0);
    QCOMPARE(db.getBoundMax(1), 7.0);
}

void TstFemdbStage::stageWithoutElements()
{
    femdb db = femtest::grid(2, 1, 1, 0, 0, [](int i, int) { return i == 0 ? 0 : 2; });
    db.sortbyloadid();
    QCOMPARE(db.countOfLoad(), 3);
    QCOMPARE(db.countOfEleAtloadid(1), db.countOfEleAtloadid(0));
    QCOMPARE(db.countOfNodeAtloadid(1), db.countOfNodeAtloadid(0));
    QCOMPARE(db.countOfNodeAtloadid(2), 6);
}

void TstFemdbStage::unusedNodeRemoved()
{
    femdb db(2, 4, 2);
    const double xy[] = {0, 0, 9, 9, 1, 0, 1, 1, 0, 1};   // node 1 is used by nothing
    for (int i = 0; i < 5; ++i)
        db.AddXYZ(xy + 2 * i);
    const int nodes[4] = {0, 2, 3, 4};
    db.AddEle(femConst::Quad4, 0, 0, nodes);
    db.sortbyloadid();
    QCOMPARE(db.countOfNode(), 4);
    QCOMPARE(db.IeIp(0, 1), 1);
    QCOMPARE(db.get1x(1), 1.0);
    QCOMPARE(db.GetNodeIndex(xy + 2), -1);

    femdb empty(2, 4, 2);
    empty.AddXYZ(xy);
    empty.sortbyloadid();
    QCOMPARE(empty.countOfNode(), 0);
    QCOMPARE(empty.countOfLoad(), 0);
}

void TstFemdbStage::negativeLoadIdIsFirstStage()
{
    // A negative load id: present from the first stage, stored as 0.
    femdb db = femtest::grid(3, 1, 1, 0, 0, [](int i, int) { return i == 1 ? -2 : 1; });
    db.sortbyloadid();
    QCOMPARE(db.countOfLoad(), 2);
    QCOMPARE(db.countOfEleAtloadid(0), 1);
    QCOMPARE(db.getEleLoadid(0), 0);
    double c[2];
    db.getEleCen(0, c);
    QCOMPARE(c[0], 1.5);
    QCOMPARE(db.countOfNodeAtloadid(0), 4);
    QCOMPARE(db.countOfEle(), 3);
}

void TstFemdbStage::elementWithMissingNodeDropped()
{
    femdb db = femtest::grid(2, 1);
    const int bad[4] = {0, 1, 4, 17};
    db.AddEle(femConst::Quad4, 0, 0, bad);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("dropped 1 elements"));
    db.sortbyloadid();
    QCOMPARE(db.countOfEle(), 2);
}

void TstFemdbStage::twoQuadrilaterals()
{
    femdb db = femtest::grid(2, 1);
    db.sortbyloadid();
    QCOMPARE(db.countOfOutface(), 6);
    // The shared side (face 1 of element 0, face 3 of element 1) is not outer.
    const QList<QPair<int, int>> faces = outerFaces(db);
    QVERIFY(!faces.contains(qMakePair(0, 1)));
    QVERIFY(!faces.contains(qMakePair(1, 3)));
    QCOMPARE(faces, (QList<QPair<int, int>>{{0, 0}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}}));
}

void TstFemdbStage::gridOuterFaces_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("m");
    QTest::newRow("1 x 1") << 1 << 1;
    QTest::newRow("5 x 3") << 5 << 3;
    QTest::newRow("10 x 10, the brute-force limit") << 10 << 10;
    QTest::newRow("11 x 10, the node table") << 11 << 10;
    QTest::newRow("40 x 25") << 40 << 25;
}

void TstFemdbStage::gridOuterFaces()
{
    QFETCH(int, n);
    QFETCH(int, m);
    femdb db = femtest::grid(n, m);
    db.sortbyloadid();
    QCOMPARE(db.countOfOutface(), 2 * (n + m));
}

void TstFemdbStage::beamsAndHinges()
{
    // A beam on the outer bottom side of a square changes nothing.
    femdb beam = femtest::grid(1, 1);
    const int bottom[2] = {0, 1};
    beam.AddEle(femConst::Beam2, 1, 0, bottom);
    beam.sortbyloadid();
    QCOMPARE(beam.countOfOutface(), 4);

    // A hinge on the outer bottom side: that side counts 2 and is inner.
    femdb hinge = femtest::grid(1, 1);
    hinge.AddEle(femConst::BeamHinge, 1, 0, bottom);
    hinge.sortbyloadid();
    QList<QPair<int, int>> faces = outerFaces(hinge);
    QCOMPARE(faces, (QList<QPair<int, int>>{{0, 1}, {0, 2}, {0, 3}}));

    // A hinge on the side two squares share: 3 elements, so the side is outer
    // for both squares and for the hinge.
    femdb inner = femtest::grid(2, 1);
    const int shared[2] = {1, 4};
    inner.AddEle(femConst::BeamHinge, 1, 0, shared);
    inner.sortbyloadid();
    faces = outerFaces(inner);
    QCOMPARE(faces.size(), 9);
    QVERIFY(faces.contains(qMakePair(0, 1)));
    QVERIFY(faces.contains(qMakePair(1, 3)));
    QVERIFY(faces.contains(qMakePair(2, 0)));
}

void TstFemdbStage::bigMeshMatchesSmallOne()
{
    // Below the limit both methods give the same faces in the same order;
    // above it the table method matches the definition.
    femdb small = femtest::grid(6, 5);
    femtest::addLoose(small, femConst::Tri3, 0, 0, {20, 0, 21, 0, 20, 1});
    const int link[2] = {3, 10};
    small.AddEle(femConst::BeamHinge, 0, 0, link);
    small.sortbyloadid();
    const QList<QPair<int, int>> brute = outerFaces(small);
    small.makeDbOutFace_bigMesh(0);
    QCOMPARE(outerFaces(small), brute);
    QCOMPARE(brute, outerByDefinition(small, small.countOfEle()));

    femdb big = femtest::grid(13, 9, 1, 0, 0, [](int i, int j) { return (i + j) % 3 == 0 ? 1 : 0; });
    big.sortbyloadid();
    QCOMPARE(outerFaces(big), outerByDefinition(big, big.countOfEle()));
    big.makeDbOutFace(0);
    QCOMPARE(outerFaces(big), outerByDefinition(big, big.countOfEleAtloadid(0)));
    big.makeDbOutFace(-1);
    QCOMPARE(big.countOfOutface(), 0);
}

void TstFemdbStage::edgesPerStage()
{
    // Stage 0: the left square; stage 1 adds nothing; stage 2 the right one.
    femdb db = femtest::grid(2, 1, 1, 0, 0, [](int i, int) { return i == 0 ? 0 : 2; });
    db.sortbyloadid();
    QList<QList<Element2dEdge>> out;
    femdb::make2dOutEdgesAllStep(&db, 3, out);
    QCOMPARE(out.size(), 3);
    QCOMPARE(out[0].size(), 4);
    QCOMPARE(out[1].size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(out[1][i].ie, out[0][i].ie);
        QCOMPARE(out[1][i].n1, out[0][i].n1);
    }
    QCOMPARE(out[2].size(), 6);
    const Element2dEdge e = out[0][1];   // right side of the left square
    QCOMPARE(e.ie, 0);
    QCOMPARE(e.ib, 1);
    QCOMPARE(db.get1x(e.n1), 1.0);
    QCOMPARE(db.get1y(e.n1), 0.0);
    QCOMPARE(db.get1y(e.n2), 1.0);
    QCOMPARE(db.countOfOutface(), 6);   // the last stage computed
}

void TstFemdbStage::edgesByMaterialMap()
{
    // Materials 0 | 1 | 2 in three squares; under condition 1 material 2
    // becomes material 1, so {1} covers the two right squares.
    femdb db = femtest::grid(3, 1, 1, 0, 0, {}, [](int i, int) { return i; });
    db.sortbyloadid();
    const QList<QVector<int>> maps = {{0, 1, 2}, {0, 1, 1}};
    QList<Element2dEdge> out;
    femdb::makeDbOutFace_bigMesh_byMatList(&db, 0, maps, {1}, out);
    QCOMPARE(out.size(), 4);
    femdb::makeDbOutFace_bigMesh_byMatList(&db, 1, maps, {1}, out);
    QCOMPARE(out.size(), 4 + 6);
    QCOMPARE(out.at(4).ie, 1);
    QCOMPARE(out.at(4).n1, db.IeIp(1, 0));
    QCOMPARE(out.at(4).n2, db.IeIp(1, 1));
    // A row the table lacks: every element keeps its own material.
    femdb::makeDbOutFace_bigMesh_byMatList(&db, 5, maps, {2}, out);
    QCOMPARE(out.size(), 14);
}

void TstFemdbStage::outlines()
{
    femdb one = femtest::grid(1, 1, 2, 1, 1);
    one.sortbyloadid();
    const QList<QVector<QPointF>> rings = one.getboundPolygons();
    QCOMPARE(rings.size(), 1);
    QCOMPARE(rings[0].size(), 5);
    QCOMPARE(rings[0].first(), rings[0].last());
    QVector<QPointF> corners = rings[0].mid(0, 4);
    for (const QPointF& p : {QPointF(1, 1), QPointF(3, 1), QPointF(3, 3), QPointF(1, 3)})
        QVERIFY(corners.contains(p));

    femdb two = femtest::grid(2, 1);
    femtest::addLoose(two, femConst::Quad4, 0, 0, {5, 0, 6, 0, 6, 1, 5, 1});
    two.sortbyloadid();
    QCOMPARE(two.getboundPolygons().size(), 2);
}

GV_TEST_CLASS(TstFemdbStage)
#include "tst_femdbstage.moc"
