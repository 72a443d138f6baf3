// Contour plots, single contour lines, phreatic lines and the refusals of
// the item maker, on meshes whose fields are known in closed form.
#include "contoursetting.h"
#include "femstatetableheads.h"
#include "gvcaditem31_contour.h"
#include "gvcaditem4_pline.h"
#include "gvcaditemmaker.h"
#include "gvcadundo.h"
#include "gvtreeitem.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"
#include "tst_makerfixture.h"

#include <QSignalSpy>
#include <memory>
#include <QtTest>

#include <cmath>

using namespace makertest;

namespace {

const QString head = QStringLiteral("水头(m)");
const QString pressure = QStringLiteral("水压(m)");

bool near(QPointF a, QPointF b, double tol = 1e-9)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y()) <= tol;
}

// The ends of a line match {a, b} in either order.
bool endsAre(const QList<QPointF>& line, QPointF a, QPointF b)
{
    if (line.size() < 2)
        return false;
    return (near(line.first(), a) && near(line.last(), b)) || (near(line.first(), b) && near(line.last(), a));
}

GvCadItem31_Contour* onlyContour(GvCAD2dApp& doc)
{
    const QList<GvCadItem*> items = doc.GvItems(31);
    return items.size() == 1 ? dynamic_cast<GvCadItem31_Contour*>(items.first()) : nullptr;
}

// A seepage document over two triangles: head x + 2y, pressure head as
// given (constant), no flow.
void linearSeepDoc(GvCAD2dApp& doc, double pressureHead = 100)
{
    sandMaterial(doc);
    twoTriangles(*doc.getMesh());
    addNodeState(*doc.getSeepStates(), QStringLiteral("稳定渗流"),
                 {[](double x, double y) { return x + 2 * y; }, [=](double, double) { return pressureHead; },
                  [](double, double) { return 0.0; }});
}

} // namespace

class TstContourMaker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { options::create(); }
    void linearField();
    void radialRings();
    void oneUndoStep_data();
    void oneUndoStep();
    void twelveLevels();
    void refused_data();
    void refused();
    void contourAtPoint_data();
    void contourAtPoint();
    void contourAtPoint_materialShift_data();
    void contourAtPoint_materialShift();
    void phreaticLine();
    void phreaticLine_none_data();
    void phreaticLine_none();
    void watertightMaterial();
    void installed();
};

void TstContourMaker::linearField()
{
    // h = x + 2y over the triangles (0,0) (2,0) (0,1) and (2,0) (2,1) (0,1):
    // every level gives one straight line x + 2y = level; the level 2 runs
    // through two nodes along the shared side (once, not once per
    // triangle), the level 4 only touches the corner (2, 1) and gives none.
    GvCAD2dApp doc;
    linearSeepDoc(doc);
    ContourSetting setting(doc.getMaterials(), doc.getMesh(), doc.getSeepStates(), 0, head);
    QCOMPARE(setting.Initialize(), 0);
    setting.setLevels({0.5, 1, 2, 3, 4});
    GvCadItemMaker::drawContour(&setting, &doc);
    GvCadItem31_Contour* item = onlyContour(doc);
    QVERIFY(item);
    // Scene coordinates: y down.
    const QList<QPair<QPointF, QPointF>> ends{{QPointF(0.5, 0), QPointF(0, -0.25)},
                                              {QPointF(1, 0), QPointF(0, -0.5)},
                                              {QPointF(2, 0), QPointF(0, -1)},
                                              {QPointF(2, -0.5), QPointF(1, -1)}};
    QCOMPARE(item->getLines().size(), 4);
    QVERIFY(!item->getLevelIndex().contains(4));
    for (int level = 0; level < 4; ++level) {
        const int line = int(item->getLevelIndex().indexOf(level));
        QVERIFY2(line >= 0, qPrintable(QString::number(level)));
        QCOMPARE(item->getLevelIndex().count(level), 1);
        QVERIFY2(endsAre(item->getLines().at(line), ends[level].first, ends[level].second),
                 qPrintable(QString::number(level)));
        for (const QPointF& p : item->getLines().at(line))
            QVERIFY(std::fabs(p.x() - 2 * p.y() - setting.getLevels().at(level)) < 1e-9);
    }
}

void TstContourMaker::radialRings()
{
    // r² on an 8 x 8 grid over [-2, 2]²: the levels 1 and 2.25 are closed
    // rings of radius 1 and 1.5. The values traced lie above r² (a convex
    // field interpolated) by at most h²/2 from the bilinear element and
    // h²/4 from the straight pieces (h = 0.5): every ring point lies on or
    // inside its circle with d² >= r² - 3h²/4, however finely cut.
    int pointsAt[2] = {0, 0};
    const int cuts[2] = {1, 4};
    for (int c = 0; c < 2; ++c) {
        GvCAD2dApp doc;
        sandMaterial(doc);
        quadGrid(*doc.getMesh(), 8, 8, -2, 2, -2, 2);
        addNodeState(*doc.getSeepStates(), QStringLiteral("稳定渗流"),
                     {[](double x, double y) { return x * x + y * y; }, [](double, double) { return 10.0; }});
        ContourSetting setting(doc.getMaterials(), doc.getMesh(), doc.getSeepStates(), 0, head);
        QCOMPARE(setting.Initialize(), 0);
        setting.setLevels({1, 2.25});
        setting.smoothness = cuts[c];
        GvCadItemMaker::drawContour(&setting, &doc);
        GvCadItem31_Contour* item = onlyContour(doc);
        QVERIFY(item);
        QCOMPARE(item->getLines().size(), 2);
        for (int k = 0; k < 2; ++k) {
            const QList<QPointF>& ring = item->getLines().at(k);
            const double r = std::sqrt(setting.getLevels().at(item->getLevelIndex().at(k)));
            QVERIFY(near(ring.first(), ring.last()));
            for (const QPointF& p : ring) {
                const double d2 = p.x() * p.x() + p.y() * p.y();
                QVERIFY2(d2 <= r * r + 1e-9 && d2 >= r * r - 0.1875 - 1e-9, qPrintable(QString::number(d2)));
            }
            pointsAt[c] += int(ring.size());
        }
    }
    // The finer cut gives smoother rings, not other ones.
    QVERIFY(pointsAt[1] > 2 * pointsAt[0]);
}

void TstContourMaker::oneUndoStep_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("phreatic");
    QTest::newRow("seepage: contour, title, phreatic line") << 0 << 1;
    QTest::newRow("stress: contour and title") << 2 << 0;
}

void TstContourMaker::oneUndoStep()
{
    QFETCH(int, kind);
    QFETCH(int, phreatic);
    GvCAD2dApp doc;
    sandMaterial(doc);
    quadGrid(*doc.getMesh(), 4, 2, 0, 2, 0, 1);
    femStates* states = kind == 0 ? doc.getSeepStates() : doc.getStressStates();
    if (states->numofNodeVar() == 0) {
        // A document's stress set takes its names from the run that fills it.
        states->setNodeTableHead(femStateTableHeads::Stess2d_Node());
        states->AddEleTableHead(femStateTableHeads::Stess2d_Ele());
        states->setKind(2);
    }
    // Pressure head 0.5 - y: saturated below y = 0.5.
    addNodeState(*states, QStringLiteral("步1"),
                 {[](double x, double y) { return x + y; }, [](double, double y) { return 0.5 - y; }});
    const QString name = states->getNodeVNames()->first();
    ContourSetting setting(doc.getMaterials(), doc.getMesh(), states, 0, name);
    QCOMPARE(setting.Initialize(), 0);
    doc.setMeshVisible(true);
    const int stepsBefore = doc.getUndo()->stepCounter();
    GvCadItemMaker::drawContour(&setting, &doc);
    QVERIFY(!doc.MeshIsVisible());
    QCOMPARE(doc.getUndo()->stepCounter(), stepsBefore + 1);
    QCOMPARE(doc.GvItems(31).size(), 1);
    QCOMPARE(doc.GvItems(22).size(), 1);
    QCOMPARE(doc.GvItems(4).size(), phreatic);
    const GvCadItem* title = doc.GvItems(22).first();
    QCOMPARE(title->GetProperty()->GetValue(QStringLiteral("文本"), QString()).toString(),
             QStringLiteral("步1,") + name + QStringLiteral("等值线"));
    // Below the drawing: the title's anchor lies under every contour line.
    double lowest = -1e30;
    for (const QList<QPointF>& line : dynamic_cast<GvCadItem31_Contour*>(doc.GvItems(31).first())->getLines())
        for (const QPointF& p : line)
            lowest = std::max(lowest, p.y());
    QVERIFY(doc.GvItems(22).first()->GetCoor(false).first().y() > lowest);
    doc.undo();
    QVERIFY(doc.GvItems().isEmpty());
}

void TstContourMaker::twelveLevels()
{
    GvCAD2dApp doc;
    linearSeepDoc(doc);
    std::unique_ptr<GvCadItem31_Contour> item(GvCadItemMaker::makeContourItem(&doc, 1, 0, head));
    QVERIFY(item);
    QCOMPARE(item->getLevels().size(), 12);
    // h from 0 to 4 in 11 steps; the outer levels pulled in by a
    // ten-thousandth of a step.
    QVERIFY(std::fabs(item->getLevels().first() - 4.0 / 11 * 1e-4) < 1e-12);
    QVERIFY(std::fabs(item->getLevels().at(5) - 5 * 4.0 / 11) < 1e-12);
    QCOMPARE(item->getVarName(), head);
    QVERIFY(!GvCadItemMaker::makeContourItem(&doc, 1, 0, QStringLiteral("没有的变量")));
}

void TstContourMaker::refused_data()
{
    QTest::addColumn<int>("states");   // states in the seepage set
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::newRow("kind 3") << 1 << 3 << 0;
    QTest::newRow("negative state") << 1 << 0 << -1;
    QTest::newRow("one past the last") << 1 << 0 << 1;
    QTest::newRow("empty set sends -1") << 0 << 0 << -1;
    QTest::newRow("no stress states") << 1 << 2 << 0;
}

void TstContourMaker::refused()
{
    QFETCH(int, states);
    QFETCH(int, kind);
    QFETCH(int, state);
    GvCAD2dApp doc;
    sandMaterial(doc);
    twoTriangles(*doc.getMesh());
    for (int i = 0; i < states; ++i)
        addNodeState(*doc.getSeepStates(), QStringLiteral("步"),
                     {[](double x, double) { return x; }, [](double, double) { return 1.0; }});
    // A contour item of the head at the state, so that a line could join it.
    doc.AddContour({}, {}, {}, head, state, false);
    const int items = int(doc.GvItems().size());
    QVERIFY(!GvCadItemMaker::makeContourItem(&doc, kind, state, head));
    GvCadItemMaker::draw1ContourAtPoint(head, QPointF(1, -0.5), state, &doc, kind);
    GvCadItemMaker::draw1SreamLineAtPoint(QPointF(1, -0.5), state, &doc);
    QVERIFY(GvCadItemMaker::makeSeepline(&doc, kind == 0 ? state : -1).isEmpty());
    QCOMPARE(int(doc.GvItems().size()), items);
    QVERIFY(dynamic_cast<GvCadItem31_Contour*>(doc.GvItems(31).first())->getLines().isEmpty());
}

void TstContourMaker::contourAtPoint_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("pressureHead");
    QTest::addColumn<QPointF>("pick");
    QTest::addColumn<bool>("added");
    QTest::newRow("seepage, saturated") << 0 << 1.0 << QPointF(0.5, -0.25) << true;
    QTest::newRow("seepage, dry: nothing above the phreatic surface") << 0 << -1.0 << QPointF(0.5, -0.25)
                                                                      << false;
    QTest::newRow("plain seepage kind ignores the pressure head") << 1 << -1.0 << QPointF(0.5, -0.25) << true;
    QTest::newRow("outside the mesh") << 0 << 1.0 << QPointF(5, -5) << false;
}

void TstContourMaker::contourAtPoint()
{
    QFETCH(int, kind);
    QFETCH(double, pressureHead);
    QFETCH(QPointF, pick);
    QFETCH(bool, added);
    GvCAD2dApp doc;
    linearSeepDoc(doc, pressureHead);
    doc.AddContour({}, {}, {}, head, 0, false);
    GvCadItem31_Contour* item = onlyContour(doc);
    QVERIFY(item);
    // h(0.5, 0.25) = 1: the line x + 2y = 1 from (1, 0) to (0, 0.5).
    GvCadItemMaker::draw1ContourAtPoint(head, pick, 0, &doc, kind);
    QCOMPARE(item->getLines().size(), added ? 1 : 0);
    if (added) {
        QVERIFY(endsAre(item->getLines().first(), QPointF(1, 0), QPointF(0, -0.5)));
        QVERIFY(std::fabs(item->getLevels().value(item->getLevelIndex().first()) - 1) < 1e-12);
    }
}

void TstContourMaker::contourAtPoint_materialShift_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("added");
    // The elements are of 砂, which the seepage shift table replaces by 壤土
    // at state 0; the set shows one of the two materials.
    QTest::newRow("seepage: the shifted material 壤土 is shown") << 0 << 1 << true;
    QTest::newRow("seepage: the shifted material 壤土 is hidden") << 0 << 0 << false;
    QTest::newRow("plain seepage: no shift, 砂 is shown") << 1 << 0 << true;
    QTest::newRow("plain seepage: no shift, 砂 is hidden") << 1 << 1 << false;
}

// The single contour line maps the elements' materials through the
// seepage shift table for kind 0 only; kind 1 looks them up as they are.
void TstContourMaker::contourAtPoint_materialShift()
{
    QFETCH(int, kind);
    QFETCH(int, shown);
    QFETCH(bool, added);
    GvCAD2dApp doc;
    linearSeepDoc(doc);
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("壤土"));
    mats->at(1)->setSeepkxkykzmu(1e-6, 1e-6, 0, 0.1);
    mats->matChanged();
    GvTreeItem* cell = mats->matShiftTable_seep->childItem(0, 1);
    QVERIFY(cell);
    cell->setValue(QStringLiteral("壤土"));
    cell->setData(QStringLiteral("壤土"), Qt::DisplayRole);
    mats->matShiftmatrix_update_seep();
    QCOMPARE(mats->matId_atSeepStep(0, 0), 1);
    QList<bool> flags(femStates::matFlagCount, false);
    flags[shown] = true;
    doc.getSeepStates()->setMatFlags(flags);

    doc.AddContour({}, {}, {}, head, 0, false);
    GvCadItem31_Contour* item = onlyContour(doc);
    QVERIFY(item);
    GvCadItemMaker::draw1ContourAtPoint(head, QPointF(0.5, -0.25), 0, &doc, kind);
    QCOMPARE(item->getLines().size(), added ? 1 : 0);
    if (added)
        QVERIFY(endsAre(item->getLines().first(), QPointF(1, 0), QPointF(0, -0.5)));
}

void TstContourMaker::phreaticLine()
{
    // Pressure head 0.5 - y on 4 x 2 quadrilaterals over (0,0) .. (2,1):
    // the line of 0.001 m runs straight at y = 0.499 across the section.
    GvCAD2dApp doc;
    sandMaterial(doc);
    quadGrid(*doc.getMesh(), 4, 2, 0, 2, 0, 1);
    addNodeState(*doc.getSeepStates(), QStringLiteral("步1"),
                 {[](double, double) { return 1.5; }, [](double, double y) { return 0.5 - y; }});
    const QList<GvCadItem*> lines = GvCadItemMaker::makeSeepline(&doc, 0);
    QCOMPARE(lines.size(), 1);
    const QList<QPointF> nodes = lines.first()->GetCoor(false);
    QVERIFY(endsAre(nodes, QPointF(0, -0.499), QPointF(2, -0.499)));
    for (const QPointF& p : nodes)
        QVERIFY(std::fabs(p.y() + 0.499) < 1e-12);
    qDeleteAll(lines);
}

void TstContourMaker::phreaticLine_none_data()
{
    QTest::addColumn<bool>("results");
    QTest::addColumn<double>("permeability");
    QTest::newRow("no seepage results") << false << 1e-5;
    QTest::newRow("no seepage element: kx = ky = 0") << true << 0.0;
}

void TstContourMaker::phreaticLine_none()
{
    QFETCH(bool, results);
    QFETCH(double, permeability);
    GvCAD2dApp doc;
    sandMaterial(doc);
    doc.getMaterials()->at(0)->setSeepkxkykzmu(permeability, permeability, 0, 0.2);
    quadGrid(*doc.getMesh(), 4, 2, 0, 2, 0, 1);
    if (results)
        addNodeState(*doc.getSeepStates(), QStringLiteral("步1"),
                     {[](double, double) { return 1.5; }, [](double, double y) { return 0.5 - y; }});
    QVERIFY(GvCadItemMaker::makeSeepline(&doc, 0).isEmpty());
}

void TstContourMaker::watertightMaterial()
{
    // A 4 x 2 grid over (0, 0) .. (2, 1) whose right half is a material
    // without permeability: head x + 2y and the phreatic line y = 0.499 are
    // drawn over the left half only, though the state holds values there
    // and the set's material flags show both materials.
    GvCAD2dApp doc;
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("砂"));
    mats->AddMat(1, QStringLiteral("混凝土"));
    mats->at(0)->setSeepkxkykzmu(1e-5, 1e-5, 0, 0.2);
    mats->at(1)->setSeepkxkykzmu(0, 0, 0, 0);
    mats->matChanged();
    femdb& mesh = *doc.getMesh();
    mappedGrid(mesh, 4, 2, [](double u, double v) { return QPointF(2 * u, v); },
               [](int i, int) { return i < 2 ? 0 : 1; });
    addNodeState(*doc.getSeepStates(), QStringLiteral("稳定渗流"),
                 {[](double x, double y) { return x + 2 * y; }, [](double, double y) { return 0.5 - y; }});
    ContourSetting setting(mats, &mesh, doc.getSeepStates(), 0, head);
    QCOMPARE(setting.Initialize(), 0);
    // Head lines are drawn where the soil is wet (y <= 0.5); there
    // x + 2y = 2.75 needs x >= 1.75 and gives no line, 1.25 runs from
    // (0.25, 0.5) to (1, 0.125) and would go on to (1.25, 0).
    setting.setLevels({0.75, 1.25, 2.75});
    GvCadItemMaker::drawContour(&setting, &doc);
    GvCadItem31_Contour* item = onlyContour(doc);
    QVERIFY(item);
    QCOMPARE(item->getLines().size(), 2);
    for (const QList<QPointF>& line : item->getLines())
        for (const QPointF& p : line)
            QVERIFY(p.x() < 1 + 1e-9);
    const int line = int(item->getLevelIndex().indexOf(1));
    QVERIFY(line >= 0);
    QVERIFY(endsAre(item->getLines().at(line), QPointF(0.25, -0.5), QPointF(1, -0.125)));
    const QList<GvCadItem*> phreatic = doc.GvItems(4);
    QCOMPARE(phreatic.size(), 1);
    QVERIFY(endsAre(phreatic.first()->GetCoor(false), QPointF(0, -0.499), QPointF(1, -0.499)));
}

void TstContourMaker::installed()
{
    // Loading the library put the maker in place: the document's own
    // phreatic-line command draws through it.
    GvCAD2dApp doc;
    sandMaterial(doc);
    quadGrid(*doc.getMesh(), 4, 2, 0, 2, 0, 1);
    addNodeState(*doc.getSeepStates(), QStringLiteral("步1"),
                 {[](double, double) { return 1.5; }, [](double, double y) { return 0.5 - y; }});
    QVERIFY(GvCAD2dApp::getItemMaker());
    doc.AddSeepLine(0);
    QCOMPARE(doc.GvItems(4).size(), 1);
}

GV_TEST_CLASS(TstContourMaker)
#include "tst_contourmaker.moc"
