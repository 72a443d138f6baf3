// Equation pattern: the rows of one quadrilateral worked by hand, stage
// prefixes, triangles sharing a side, a triangle as a degenerate
// quadrilateral, and the storage handed to a sparse system.
#include "dssstruct.h"
#include "femdb.h"
#include "femtestmeshes.h"
#include "gvequationpattern.h"
#include "gvtestregistry.h"

#include <QtTest>

namespace {

// Columns (one-based) of row r.
QVector<int> rowColumns(const GvEquationPattern& p, int r)
{
    return p.columns.mid(p.rowIndex[r] - 1, p.rowIndex[r + 1] - p.rowIndex[r]);
}

} // namespace

class TstEquationPattern : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { femtest::quiet(); }
    void oneQuadrilateral();
    void stagePrefix();
    void trianglesSharingASide();
    void triangleAsQuadrilateral();
    void contactAndBeamElementsCouple();
    void refusedInput();
    void storageForSparseSystem();
};

void TstEquationPattern::oneQuadrilateral()
{
    femdb db = femtest::grid(1, 1);
    db.sortbyloadid();
    GvEquationPattern p;
    QVERIFY(db.makeStagePattern(0, 2, &p));
    QCOMPARE(p.rows, 8);
    QCOMPARE(p.nnz, 36);   // upper triangle of a full 8 x 8
    QCOMPARE(p.rowIndex, (QVector<int>{1, 9, 16, 22, 27, 31, 34, 36, 37}));
    QCOMPARE(rowColumns(p, 0), (QVector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(rowColumns(p, 1), (QVector<int>{2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(rowColumns(p, 6), (QVector<int>{7, 8}));
    QCOMPARE(rowColumns(p, 7), (QVector<int>{8}));

    QVERIFY(db.makeStagePattern(0, 1, &p));
    QCOMPARE(p.rowIndex, (QVector<int>{1, 5, 8, 10, 11}));
}

void TstEquationPattern::stagePrefix()
{
    // Left square at stage 0, right square at stage 1.
    femdb db = femtest::grid(2, 1, 1, 0, 0, [](int i, int) { return i; });
    db.sortbyloadid();
    GvEquationPattern p;
    QVERIFY(db.makeStagePattern(0, 2, &p));
    QCOMPARE(p.rows, 2 * db.countOfNodeAtloadid(0));
    QCOMPARE(p.nnz, 36);
    for (int c : p.columns)
        QVERIFY(c <= p.rows);
    QVERIFY(db.makeStagePattern(1, 2, &p));
    QCOMPARE(p.rows, 12);
    // Two squares: 6 nodes; node pairs coupled: 4 + 4 per square minus the
    // shared side's 3 pairs counted twice -> 17 unordered pairs incl. self.
    // Entries = 4 * offdiagonal pairs + 3 * diagonals = 4 * 11 + 3 * 6.
    QCOMPARE(p.nnz, 4 * 11 + 3 * 6);
}

void TstEquationPattern::trianglesSharingASide()
{
    // Square split along 0-2: the nodes 1 and 3 share no element.
    femdb db(2, 4, 2);
    const double xy[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    for (int i = 0; i < 4; ++i)
        db.AddXYZ(xy + 2 * i);
    const int t1[3] = {0, 1, 2}, t2[3] = {0, 2, 3};
    db.AddEle(femConst::Tri3, 0, 0, t1);
    db.AddEle(femConst::Tri3, 0, 0, t2);
    db.sortbyloadid();
    GvEquationPattern p;
    QVERIFY(db.makeStagePattern(0, 1, &p));
    QCOMPARE(rowColumns(p, 0), (QVector<int>{1, 2, 3, 4}));
    QCOMPARE(rowColumns(p, 1), (QVector<int>{2, 3}));   // no column 4: node 3
    QCOMPARE(rowColumns(p, 2), (QVector<int>{3, 4}));
    QCOMPARE(rowColumns(p, 3), (QVector<int>{4}));
}

void TstEquationPattern::triangleAsQuadrilateral()
{
    // A triangle handed over with its first node repeated couples the same nodes.
    const int three[4] = {0, 1, 2, -1};
    const int four[4] = {0, 1, 2, 0};
    const int n3 = 3, n4 = 4;
    GvEquationPattern a, b;
    QVERIFY(a.build(2, 3, 1, 4, three, &n3));
    QVERIFY(b.build(2, 3, 1, 4, four, &n4));
    QCOMPARE(a.rowIndex, b.rowIndex);
    QCOMPARE(a.columns, b.columns);
    QCOMPARE(a.nnz, 21);
}

void TstEquationPattern::contactAndBeamElementsCouple()
{
    // Two separate squares joined only by a contact element: its four nodes
    // couple across.
    femdb db = femtest::grid(1, 1);
    femtest::addLoose(db, femConst::Quad4, 0, 0, {1, 0, 2, 0, 2, 1, 1, 1});
    const int contact[4] = {7, 4, 1, 2};
    db.AddEle(femConst::Contact4, 0, 0, contact);
    db.sortbyloadid();
    GvEquationPattern p;
    QVERIFY(db.makeStagePattern(0, 1, &p));
    const int a = std::min(db.IeIp(2, 0), db.IeIp(2, 3));
    const int b = std::max(db.IeIp(2, 0), db.IeIp(2, 3));
    QVERIFY(rowColumns(p, a).contains(b + 1));
}

void TstEquationPattern::refusedInput()
{
    femdb db = femtest::grid(1, 1);
    GvEquationPattern p;
    QVERIFY(!db.makeStagePattern(0, 0, &p));   // no dof
    const int nodes[4] = {0, 1, 2, 5};
    const int n = 4;
    QVERIFY(!p.build(1, 4, 1, 4, nodes, &n));  // node 5 of 4
    QCOMPARE(p.rows, 0);
    QVERIFY(p.columns.isEmpty());
    // A node no element uses keeps its diagonal.
    const int tri[3] = {0, 1, 2};
    const int n3 = 3;
    QVERIFY(p.build(2, 4, 1, 3, tri, &n3));
    QCOMPARE(rowColumns(p, 6), (QVector<int>{7, 8}));
    QCOMPARE(rowColumns(p, 7), (QVector<int>{8}));
}

void TstEquationPattern::storageForSparseSystem()
{
    femdb db = femtest::grid(1, 1);
    db.sortbyloadid();
    dssStruct d;
    d.dof = 2;
    QVERIFY(db.makeDssStruct(&d, 0));
    QCOMPARE(d.rows, 8);
    QCOMPARE(d.nnz, 36);
    QCOMPARE(d.rowIndex[8], 37);
    QCOMPARE(d.columns[35], 8);
    for (int i = 0; i < d.nnz; ++i)
        QCOMPARE(d.values[i], 0.0);
    d.free();
    dssStruct none;
    none.dof = 0;
    QVERIFY(!db.makeDssStruct(&none, 0));   // no equations per node
    QVERIFY(!none.rowIndex);
}

GV_TEST_CLASS(TstEquationPattern)
#include "tst_equationpattern.moc"
