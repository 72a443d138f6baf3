// Mesh data base: a fresh mesh, three-node elements handed out as four,
// stage counts, extra data, faces, thickness, copies and clones.
#include "femdb.h"
#include "femtestmeshes.h"
#include "gvtestregistry.h"

#include <QtTest>

// Each test builds its own meshes, so the order of the slots does not matter. initTestCase() runs
// first and turns the debug lines off. In the constructor calls the second and third arguments are
// the node slots per element and per face.
class TstFemdb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { femtest::quiet(); }
    void freshMesh();
    void triangleAsQuadrilateral();
    void stageCounts();
    void extraData();
    void facesByHand();
    void thicknessByX_data();
    void thicknessByX();
    void thicknessKeptPerNode();
    void clearKeepsExtraDataAndTime();
    void buildingRefusesTooManyNodes();
    void makeElementSharesNodes();
    void copiesAreIndependent();
    void cloneAndCloneTo();
};

// The largest ids are -1 because 0 is a valid id. The bounds of an empty mesh are inverted,
// minimum above maximum, so they cannot be mistaken for a real box; the third direction of this
// plane mesh reads 0.
void TstFemdb::freshMesh()
{
    femdb db(2, 4, 2);
    QCOMPARE(db.countOfNode(), 0);
    QCOMPARE(db.countOfEle(), 0);
    QCOMPARE(db.getMaxloadid(), -1);
    QCOMPARE(db.getMaxMatid(), -1);
    QCOMPARE(db.countOfNodeAtloadid(0), 0);
    QCOMPARE(db.getBoundMin(0), 1e30);
    QCOMPARE(db.getBoundMin(1), 1e30);
    QCOMPARE(db.getBoundMax(0), -1e30);
    QCOMPARE(db.getBoundMax(1), -1e30);
    QCOMPARE(db.getBoundMin(2), 0.0);
    QCOMPARE(db.GetOkTime(), QStringLiteral("00000000"));
    QCOMPARE(db.getMaxNNodeofMesh(), 0);
    QCOMPARE(db.getMaxNumofNodeof1ele(), 4);
    QCOMPARE(db.getMaxNumofNodeof1face(), 2);
}

void TstFemdb::triangleAsQuadrilateral()
{
    femdb db(2, 4, 2);
    femtest::addLoose(db, femConst::Tri3, 1, 0, {0, 0, 3, 0, 0, 6});
    db.setNodeThick1p(1, 2.5);
    int nodes[4] = {-9, -9, -9, -9};
    db.getNEP(0, nodes);
    // The fourth slot repeats the first node, and coordinates and thicknesses follow the same
    // rule, so code written for four nodes sees a degenerate quadrilateral.
    QCOMPARE(nodes[3], nodes[0]);
    QCOMPARE(nodes[1], 1);
    double c[8];
    db.getEleCoor(0, c);
    QCOMPARE(c[6], 0.0);
    QCOMPARE(c[7], 0.0);
    QCOMPARE(c[2], 3.0);
    double cen[2];
    db.getEleCen(0, cen);
    // The mean of the three real nodes, (0 + 3 + 0)/3 = 1 and (0 + 0 + 6)/3 = 2. Averaging the
    // four nodes handed out would give 0.75 and 1.5.
    QCOMPARE(cen[0], 1.0);
    QCOMPARE(cen[1], 2.0);
    double t[4];
    db.getEleThick(0, t);
    QCOMPARE(t[1], 2.5);
    QCOMPARE(t[3], t[0]);
    // The second argument scales y, here mirroring 6 to -6, and the outline has three points
    // without the repeated one.
    QCOMPARE(db.get2dEleCoor(0, -1), (QVector<QPointF>{QPointF(0, 0), QPointF(3, 0), QPointF(0, -6)}));
    QVERIFY(db.is2dEle(0));
    QVERIFY(!db.getEleOrder(0));
    QCOMPARE(db.getNumEleOfType(femConst::Tri3), 1);
    QCOMPARE(db.getMaxNNodeofMesh(), 3);
}

// The squares have stages 0, 2 and 2, so stage 1 adds nothing. Counts are cumulative: stage 1
// still gives 1 element, a stage past the last gives the whole mesh and a negative one gives 0.
void TstFemdb::stageCounts()
{
    femdb db = femtest::grid(3, 1, 1, 0, 0, [](int i, int) { return i == 0 ? 0 : 2; });
    db.sortbyloadid();
    QCOMPARE(db.getMaxloadid(), 2);
    QCOMPARE(db.countOfLoad(), 3);
    QCOMPARE(db.countOfEleAtloadid(7), db.countOfEle());
    QCOMPARE(db.countOfNodeAtloadid(7), db.countOfNode());
    QCOMPARE(db.countOfEleAtloadid(-1), 0);
    QCOMPARE(db.countOfEleAtloadid(0), 1);
    QCOMPARE(db.countOfEleAtloadid(1), 1);
    QCOMPARE(db.countOfNodeAtloadid(0), 4);
}

void TstFemdb::extraData()
{
    femdb db(2, 4, 2);
    QCOMPARE(db.getXdata(3), QByteArray());
    // Order matters: the read just above comes before the size is taken. Each empty slot adds four
    // bytes.
    QCOMPARE(db.toByteArray().size(), 132 + 10 * 4);   // ten empty slots now

    femdb other(2, 4, 2);
    // Slot 12 is past the ten slots, so the value is dropped and the size stays that of ten empty
    // ones.
    other.setXdata(12, "x");
    QCOMPARE(other.toByteArray().size(), 132 + 10 * 4);
    QCOMPARE(other.getXdata(12), QByteArray());
    other.setXdata(0, "zones");
    QCOMPARE(other.getXdata(0), QByteArray("zones"));
}

// sortbyloadid() is not called, so the face list starts empty and the counts come from the calls
// below. Adding the same face of the same element twice stores it once.
void TstFemdb::facesByHand()
{
    femdb db = femtest::grid(2, 1);
    db.AddFace(0, 3);
    db.AddFace(0, 3);
    QCOMPARE(db.countOfOutface(), 1);
    // makeFace finds the face by the mean point of the given nodes.
    const int side[2] = {2, 5};   // right side of the second square
    db.makeFace(2, side);
    QCOMPARE(db.countOfOutface(), 2);
    // Nodes 2 and 5 have their mean at (2, 0.5), the middle of side 1 of element 1, whose nodes
    // are 1, 2, 5, 4.
    QCOMPARE(db.getOutFaceIe(1), 1);
    QCOMPARE(db.getOutFaceIb(1), 1);
    int nodes[2];
    db.getOutFaceNep(1, nodes);
    QCOMPARE(nodes[0], 2);
    QCOMPARE(nodes[1], 5);
    QCOMPARE(db.IeIbIp(1, 1, 1), 5);
    const int nowhere[2] = {0, 4};   // a diagonal: no face has its mean point
    db.makeFace(2, nowhere);
    QCOMPARE(db.countOfOutface(), 2);
}

void TstFemdb::thicknessByX_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("t");
    // Linear between keys: 1 + (5/10)*(3 - 1) = 2. Outside the keys the nearest end value holds.
    QTest::newRow("between the keys") << 5.0 << 2.0;
    QTest::newRow("left of the first key") << -4.0 << 1.0;
    QTest::newRow("right of the last key") << 12.0 << 3.0;
    QTest::newRow("on a key") << 10.0 << 3.0;
}

void TstFemdb::thicknessByX()
{
    QFETCH(double, x);
    QFETCH(double, t);
    femdb db(2, 4, 2);
    const double c[2] = {x, 0};
    db.AddXYZ(c);
    db.makeNodeThick({{0.0, 1.0}, {10.0, 3.0}});
    QCOMPARE(db.get1t(0), t);
    // An empty table resets the thickness to 1, and a single key applies at any x.
    db.makeNodeThick({});
    QCOMPARE(db.get1t(0), 1.0);
    db.makeNodeThick({{4.0, 7.5}});
    QCOMPARE(db.get1t(0), 7.5);
}

void TstFemdb::thicknessKeptPerNode()
{
    // A node added after the thicknesses were set reads as thickness 1.
    femdb db = femtest::grid(1, 1);
    const double t[4] = {2, 3, 4, 5};
    db.setNodeThick(t);
    const double c[2] = {9, 9};
    db.AddXYZ(c);
    QCOMPARE(db.get1t(3), 5.0);
    QCOMPARE(db.get1t(4), 1.0);
    // Node 4 lies past the four values stored, so setting it has to make room without disturbing
    // the earlier ones.
    db.setNodeThick1p(4, 6.0);
    QCOMPARE(db.get1t(4), 6.0);
    QCOMPARE(db.get1t(2), 4.0);
}

void TstFemdb::clearKeepsExtraDataAndTime()
{
    femdb db = femtest::grid(2, 2);
    db.sortbyloadid();
    db.makeNodeThick_1();
    db.saveMatNames({"a"});
    db.setXdata(1, "one");
    // The time is stamped before clear(), since the test needs a value that differs from the
    // initial zeros to show it is kept.
    db.SetOKTime();
    const QString time = db.GetOkTime();
    QVERIFY(time != QStringLiteral("00000000"));
    QCOMPARE(time.size(), 19);
    db.clear();
    QCOMPARE(db.countOfNodeAtloadid(0), 0);
    QCOMPARE(db.countOfEleAtloadid(0), 0);
    QCOMPARE(db.countOfOutface(), 0);
    QVERIFY(db.getMatNames_saved().isEmpty());
    QCOMPARE(db.getXdata(1), QByteArray("one"));
    QCOMPARE(db.GetOkTime(), time);
    QCOMPARE(db.getBoundMin(0), 1e30);
}

// A refused element must leave the count unchanged, both for too many nodes and for a type code
// outside the catalogue.
void TstFemdb::buildingRefusesTooManyNodes()
{
    femdb db(2, 4, 2);
    const int nodes[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    QVERIFY(!db.AddEle(femConst::Quad8, 0, 0, nodes));   // 8 nodes in 4 slots
    QVERIFY(!db.AddEle(25, 0, 0, nodes));
    QCOMPARE(db.countOfEle(), 0);
    QVERIFY(db.AddEle(femConst::Beam2, 3, 1, nodes));
    // A beam has two nodes; the unused slots hold -1, which is no node index.
    QCOMPARE(db.IeIp(0, 2), -1);
    QCOMPARE(db.IeIp(0, 3), -1);
    QCOMPARE(db.getEleMatid(0), 3);
    QCOMPARE(db.getEleLoadid(0), 1);
}

void TstFemdb::makeElementSharesNodes()
{
    femdb db(2, 4, 2);
    const double a[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const double b[8] = {1, 0, 2, 0, 2, 1, 1 + 4e-6, 1};   // within 1e-5 of (1, 1)
    QVERIFY(db.MakeElement(femConst::Quad4, a, 0, 0));
    QVERIFY(db.MakeElement(femConst::Quad4, b, 0, 0));
    // 4 + 4 corners less the two shared ones. The second element adds (2, 0) as node 4 and (2, 1)
    // as node 5, and its last corner falls on node 2 despite the 4e-6 offset.
    QCOMPARE(db.countOfNode(), 6);
    QCOMPARE(db.IeIp(1, 0), 1);
    QCOMPARE(db.IeIp(1, 3), 2);
    QCOMPARE(db.GetNodeIndex(b + 4), 5);
}

void TstFemdb::copiesAreIndependent()
{
    femdb a = femtest::grid(2, 1);
    a.sortbyloadid();
    femdb b(a);
    femdb c(2, 4, 2);
    c = a;
    const double p[2] = {5, 5};
    b.AddXYZ(p);
    c.clear();
    QCOMPARE(a.countOfNode(), 6);
    QCOMPARE(b.countOfNode(), 7);
    // The outer sides of two squares in a row, found by sortbyloadid(); clearing c must not take
    // them from a.
    QCOMPARE(a.countOfOutface(), 6);
    a.setupAnn();
    femdb d(a);
    // The copy has a search index of its own, which outlives the clearing of the source.
    QVERIFY(d.hasAnnIndex());
    a.clear();
    QVERIFY(!a.hasAnnIndex());
    QVERIFY(d.hasAnnIndex());
}

void TstFemdb::cloneAndCloneTo()
{
    femdb a = femtest::grid(2, 2);
    a.sortbyloadid();
    a.saveMatNames({"砂", "粘土"});
    a.setXdata(0, "zones");
    GvMeshZones z;
    z.refSize = 1.5;
    // The zone lists run in parallel, so each gets one entry.
    z.outlines.append({QPointF(0, 0), QPointF(1, 0)});
    z.areas.append(0);
    z.sizeFactors.append(1);
    z.stages.append(0);
    z.matIds.append(-1);
    z.matNames.append(QString());
    z.kinds.append(GvMeshZones::MeshLine);
    a.setMeshZones(z);
    NgGeoFileData g;
    g.values = {1, 2};
    a.setGeoData(g);

    // clone() hands over a new object that the caller must delete. It leaves out the zones and
    // geometry data, yet the bytes agree, so toByteArray() does not carry those two.
    std::unique_ptr<femdb> b(a.clone());
    QCOMPARE(b->toByteArray(), a.toByteArray());
    QCOMPARE(b->getMeshZones().count(), 0);
    QVERIFY(b->getGeoData().values.isEmpty());

    femdb t(2, 4, 2);
    // The target starts with a triangle to show that cloneTo() replaces its content; unlike
    // clone(), it also brings the zones and geometry data.
    femtest::addLoose(t, femConst::Tri3, 0, 0, {0, 0, 1, 0, 0, 1});
    a.cloneTo(&t);
    QCOMPARE(t.toByteArray(), a.toByteArray());
    QCOMPARE(t.getMeshZones().refSize, 1.5);
    QCOMPARE(t.getMeshZones().outlines, z.outlines);
    QCOMPARE(t.getGeoData().values, g.values);
}

GV_TEST_CLASS(TstFemdb)
#include "tst_femdb.moc"
