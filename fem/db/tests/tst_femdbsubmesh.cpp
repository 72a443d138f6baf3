// Sub-meshes and contact elements: sub-meshes of chosen elements, the
// reduced original, stage and material outlines, and two meshes joined on
// their coinciding outer faces.
#include "femdb.h"
#include "femtestmeshes.h"
#include "gvcontactpair.h"
#include "gvtestregistry.h"

#include <QtTest>

class TstFemdbSubmesh : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { femtest::quiet(); }
    void noElementsChosen();
    void oneQuadrilateral();
    void originalReduced();
    void byMaterial();
    void twoSquaresGiveOneContact();
    void contactOnEveryMatchingFace();
    void stageOutlines();
    void materialOutlines();
};

void TstFemdbSubmesh::noElementsChosen()
{
    femdb db = femtest::grid(2, 2);
    db.sortbyloadid();
    const QByteArray before = db.toByteArray();
    std::unique_ptr<femdb> sub(db.makeSubDb(QList<bool>(), false));
    QCOMPARE(sub->countOfEle(), 0);
    QCOMPARE(sub->countOfNode(), 0);
    QCOMPARE(db.toByteArray(), before);
}

void TstFemdbSubmesh::oneQuadrilateral()
{
    // The top-right square of a 2 x 2 grid: nodes 4, 5, 7, 8 in old order.
    femdb db = femtest::grid(2, 2);
    db.sortbyloadid();
    const double t[9] = {5, 5, 5, 5, 5, 5, 5, 5, 5};
    db.setNodeThick(t);
    db.saveMatNames({"砂", "粘土"});
    std::unique_ptr<femdb> sub(db.makeSubDb({false, false, false, true}, true));
    QCOMPARE(sub->countOfEle(), 1);
    QCOMPARE(sub->countOfNode(), 4);
    QCOMPARE(sub->get1x(0), 1.0);
    QCOMPARE(sub->get1y(0), 1.0);
    QCOMPARE(sub->get1x(3), 2.0);
    QCOMPARE(sub->get1y(3), 2.0);
    int nodes[4];
    sub->getNEP(0, nodes);
    QCOMPARE(QList<int>(nodes, nodes + 4), (QList<int>{0, 1, 3, 2}));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(sub->get1t(i), 1.0);
    QCOMPARE(sub->getMatNames_saved(), (QStringList{"砂", "粘土"}));
    QCOMPARE(sub->countOfOutface(), 4);
    QCOMPARE(db.countOfEle(), 4);
}

void TstFemdbSubmesh::originalReduced()
{
    femdb db = femtest::grid(3, 1, 1, 0, 0, {}, [](int i, int) { return i; });
    db.sortbyloadid();
    db.makeNodeThick({{0.0, 0.0}, {3.0, 3.0}});
    std::unique_ptr<femdb> sub(db.makeSubDb({false, false, true}, false));
    QCOMPARE(sub->countOfEle(), 1);
    QCOMPARE(db.countOfEle(), 2);
    QCOMPARE(db.countOfNode(), 6);
    QCOMPARE(db.countOfOutface(), 6);
    for (int i = 0; i < db.countOfNode(); ++i) {
        QVERIFY(db.get1x(i) <= 2.0);
        QCOMPARE(db.get1t(i), db.get1x(i));   // thickness stayed with its node
    }
}

void TstFemdbSubmesh::byMaterial()
{
    femdb db = femtest::grid(3, 2, 1, 0, 0, {}, [](int i, int) { return i == 1 ? 7 : 0; });
    db.sortbyloadid();
    std::unique_ptr<femdb> sub(db.makeSubDb_mat({7}, false));
    QCOMPARE(sub->countOfEle(), 2);
    QCOMPARE(sub->getMaxMatid(), 7);
    QCOMPARE(db.countOfEle(), 4);
    QCOMPARE(db.getMaxMatid(), 0);
    QCOMPARE(db.getNumEleOfType(femConst::Quad4), 4);
}

void TstFemdbSubmesh::twoSquaresGiveOneContact()
{
    // Left square (material 0) here, right square (material 1) in the other
    // mesh; their contact material is "接触面" (index 2).
    femdb left = femtest::grid(1, 1, 1, 0, 0, {}, [](int, int) { return 0; });
    left.sortbyloadid();
    femdb right = femtest::grid(1, 1, 1, 1, 0, [](int, int) { return 1; }, [](int, int) { return 1; });
    right.sortbyloadid();
    GvContactPair pairs;
    pairs.matInfo.names = QStringList{"砂", "粘土", "接触面"};
    pairs.firstMaterials << "砂";
    pairs.secondMaterials << "粘土";
    pairs.contactMaterials << "接触面";

    left.AddDb_makeContact(&right, &pairs);
    QCOMPARE(left.countOfNode(), 8);   // coinciding nodes are not merged
    QCOMPARE(left.getNumEleOfType(femConst::Contact4), 1);
    int c = -1;
    for (int e = 0; e < left.countOfEle(); ++e)
        if (left.getEleType(e) == femConst::Contact4)
            c = e;
    QVERIFY(c >= 0);
    QCOMPARE(left.getEleMatid(c), 2);
    QCOMPARE(left.getEleLoadid(c), 1);
    // Nodes: the other's face (second node, first node), then this one's.
    // The shared side x = 1 runs downwards in the right square (its left
    // side, 3 -> 0) and upwards in the left square (1 -> 2).
    int n[4];
    left.getNEP(c, n);
    auto at = [&](int i) { return QPointF(left.get1x(n[i]), left.get1y(n[i])); };
    QCOMPARE(at(0), QPointF(1, 0));
    QCOMPARE(at(1), QPointF(1, 1));
    QCOMPARE(at(2), QPointF(1, 1));
    QCOMPARE(at(3), QPointF(1, 0));
    QVERIFY(n[0] != n[3] && n[1] != n[2]);
    // The first two nodes are the other mesh's: only its square uses them.
    for (int e = 0; e < left.countOfEle(); ++e) {
        if (e == c || left.getEleType(e) != femConst::Quad4)
            continue;
        int q[4];
        left.getNEP(e, q);
        const bool isRight = left.getEleMatid(e) == 1;
        QCOMPARE(QList<int>(q, q + 4).contains(n[0]), isRight);
        QCOMPARE(QList<int>(q, q + 4).contains(n[3]), !isRight);
    }
    // The contact element has no outer faces; both squares keep all four.
    QCOMPARE(left.countOfOutface(), 8);
}

void TstFemdbSubmesh::contactOnEveryMatchingFace()
{
    // A 1 x 2 column beside a 1 x 2 column: two shared faces, two contacts;
    // without a pair the contact material is -1.
    femdb a = femtest::grid(1, 2);
    a.sortbyloadid();
    femdb b = femtest::grid(1, 2, 1, 1, 0);
    b.sortbyloadid();
    a.AddDb_makeContact(&b, nullptr);
    QCOMPARE(a.getNumEleOfType(femConst::Contact4), 2);
    for (int e = 0; e < a.countOfEle(); ++e)
        if (a.getEleType(e) == femConst::Contact4)
            QCOMPARE(a.getEleMatid(e), -1);
    femdb far = femtest::grid(1, 1, 1, 5, 5);
    far.sortbyloadid();
    const int before = a.countOfEle();
    a.AddDb_makeContact(&far, nullptr);
    QCOMPARE(a.countOfEle(), before + 1);
}

void TstFemdbSubmesh::stageOutlines()
{
    // Stage 0: two left squares; stage 1: the right square.
    femdb db = femtest::grid(3, 1, 1, 0, 0, [](int i, int) { return i == 2 ? 1 : 0; });
    db.sortbyloadid();
    const QList<QVector<QPointF>> s0 = db.getboundPolygons_subzone(0);
    QCOMPARE(s0.size(), 1);
    QCOMPARE(s0[0].size(), 7);   // six sides, closed
    QVERIFY(s0[0].contains(QPointF(2, 1)) && !s0[0].contains(QPointF(3, 0)));
    const QList<QVector<QPointF>> s1 = db.getboundPolygons_subzone(1);
    QCOMPARE(s1.size(), 1);
    QVERIFY(s1[0].contains(QPointF(3, 0)) && !s1[0].contains(QPointF(0, 0)));
    QCOMPARE(db.countOfEle(), 3);
}

void TstFemdbSubmesh::materialOutlines()
{
    // Stage 0 with materials 0 | 1, and stage 1 with material 0.
    femdb db = femtest::grid(3, 1, 1, 0, 0, [](int i, int) { return i == 2 ? 1 : 0; },
                             [](int i, int) { return i == 1 ? 1 : 0; });
    db.sortbyloadid();
    db.saveMatNames({"砂", "粘土"});
    QList<int> ids = {9, 9};
    const QList<QVector<QPointF>> outlines = db.getMatPolygons_subzone(0, ids);
    QCOMPARE(ids, (QList<int>{0, 1}));
    QCOMPARE(outlines.size(), 2);
    QVERIFY(outlines[0].contains(QPointF(0, 0)) && !outlines[0].contains(QPointF(2, 0)));
    QVERIFY(outlines[1].contains(QPointF(2, 1)) && !outlines[1].contains(QPointF(0, 1)));
    const QList<QVector<QPointF>> later = db.getMatPolygons_subzone(1, ids);
    QCOMPARE(ids, QList<int>{0});
    QVERIFY(later[0].contains(QPointF(3, 1)));
}

GV_TEST_CLASS(TstFemdbSubmesh)
#include "tst_femdbsubmesh.moc"
