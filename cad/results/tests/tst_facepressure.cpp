// Seepage pressure on structure faces: faces along a picked outline, the
// outer faces of dry zones and beams beside seepage elements.
#include "femconst.h"
#include "femdrawingnames.h"
#include "gvcaditem61_seepload.h"
#include "gvcaditemmaker.h"
#include "gvdocitemmaker.h"
#include "gvtestregistry.h"
#include "options.h"
#include "tst_makerfixture.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace makertest;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Pressure head 1 - y: 10 kPa at the base, 0 at y = 1.
const Field falling = [](double, double y) { return 1 - y; };

void seepState(GvCAD2dApp& doc, const Field& pressureHead)
{
    addNodeState(*doc.getSeepStates(), u("稳定渗流"),
                 {[](double, double) { return 0.0; }, pressureHead, [](double, double) { return 0.0; }});
}

struct Face
{
    QLineF line;
    double start, end;
};

QList<Face> collect(GvCAD2dApp& doc, const QList<QPointF>& outline)
{
    QList<QLineF> lines;
    QList<double> starts, ends;
    GvCadItemMaker::makeSeepPressOnStructureFace(&doc, 0, outline, lines, starts, ends);
    QList<Face> faces;
    for (int i = 0; i < lines.size(); ++i)
        faces.append({lines.at(i), starts.at(i), ends.at(i)});
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.line.x1() < b.line.x1(); });
    return faces;
}

GvCadItem61_SeepLoad* onlyLoad(GvCAD2dApp& doc)
{
    const QList<GvCadItem*> items = doc.GvItems(61);
    return items.size() == 1 ? static_cast<GvCadItem61_SeepLoad*>(items.first()) : nullptr;
}

} // namespace

class TstFacePressure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { options::create(); }
    void outsideFacesOfOutline();
    void signRule_data();
    void signRule();
    void beams();
    void dryZoneInForcePlot();
};

void TstFacePressure::outsideFacesOfOutline()
{
    // Three unit squares in a row; the structure is the middle one. Only the
    // faces of the soil elements beside it count, each from its second node
    // to its first, in scene coordinates; the faces of the structure's own
    // element run with the outline and are left out.
    GvCAD2dApp doc;
    sandMaterial(doc);
    quadGrid(*doc.getMesh(), 3, 1, 0, 3, 0, 1);
    seepState(doc, falling);
    // Picked clockwise: the outline is turned first.
    const QList<Face> faces =
        collect(doc, {QPointF(1, 0), QPointF(1, 1), QPointF(2, 1), QPointF(2, 0), QPointF(1, 0)});
    QCOMPARE(faces.size(), 2);
    // Left soil element, face (1, 0) -> (1, 1): from (1, 1) down to (1, 0).
    QCOMPARE(faces.at(0).line, QLineF(1, -1, 1, 0));
    QCOMPARE(faces.at(0).start, 0.0);
    QCOMPARE(faces.at(0).end, 10.0);
    // Right soil element, face (2, 1) -> (2, 0): from (2, 0) up to (2, 1).
    QCOMPARE(faces.at(1).line, QLineF(2, 0, 2, -1));
    QCOMPARE(faces.at(1).start, 10.0);
    QCOMPARE(faces.at(1).end, 0.0);
    // The lists are appended to, not cleared.
    QList<QLineF> lines{QLineF()};
    QList<double> starts{1}, ends{2};
    GvCadItemMaker::makeSeepPressOnStructureFace(&doc, 0, {QPointF(1, 0), QPointF(2, 0), QPointF(2, 1), QPointF(1, 1),
                                                          QPointF(1, 0)},
                                                 lines, starts, ends);
    QCOMPARE(lines.size(), 3);
    // The document's request (its uplift pick) reaches the same collection.
    lines.clear();
    GvCAD2dApp::getItemMaker()->makeSeepPressOnStructureFace(
        &doc, 0, {QPointF(1, 0), QPointF(2, 0), QPointF(2, 1), QPointF(1, 1), QPointF(1, 0)}, lines, starts, ends);
    QCOMPARE(lines.size(), 2);
    // A state that is not there collects nothing.
    lines.clear();
    GvCadItemMaker::makeSeepPressOnStructureFace(&doc, 1, {QPointF(1, 0), QPointF(1, 1)}, lines, starts, ends);
    QVERIFY(lines.isEmpty());
}

void TstFacePressure::signRule_data()
{
    QTest::addColumn<double>("bottom");   // kPa at (1, 0)
    QTest::addColumn<double>("top");      // kPa at (1, 1)
    QTest::addColumn<bool>("kept");
    QTest::newRow("10 and -1: small suction kept") << 10.0 << -1.0 << true;
    QTest::newRow("-1 and 10: either end") << -1.0 << 10.0 << true;
    QTest::newRow("10 and -3: dropped") << 10.0 << -3.0 << false;
    QTest::newRow("-1 and -2: dropped") << -1.0 << -2.0 << false;
    QTest::newRow("0 and 0: kept, nothing to draw") << 0.0 << 0.0 << true;
}

void TstFacePressure::signRule()
{
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(bool, kept);
    GvCAD2dApp doc;
    sandMaterial(doc);
    quadGrid(*doc.getMesh(), 2, 1, 0, 2, 0, 1);
    seepState(doc, [=](double x, double y) { return x == 1 ? (y == 0 ? bottom : top) / 10 : 1.0; });
    const QList<Face> faces = collect(doc, {QPointF(1, 0), QPointF(2, 0), QPointF(2, 1), QPointF(1, 1), QPointF(1, 0)});
    QCOMPARE(faces.size(), kept ? 1 : 0);
    if (kept) {
        QVERIFY(std::fabs(faces.first().start - top) < 1e-12);
        QVERIFY(std::fabs(faces.first().end - bottom) < 1e-12);
    }
}

void TstFacePressure::beams()
{
    // Two squares, a beam on their shared side (seepage elements on both
    // sides: nothing) and one on the right edge (soil on its left only).
    GvCAD2dApp doc;
    sandMaterial(doc);
    femdb& mesh = *doc.getMesh();
    quadGrid(mesh, 2, 1, 0, 2, 0, 1);
    const int middle[2] = {1, 4}, edge[2] = {2, 5};
    QVERIFY(mesh.AddEle(femConst::Beam2, 0, 0, middle));
    QVERIFY(mesh.AddEle(femConst::Beam2, 0, 0, edge));
    mesh.sortbyloadid();
    seepState(doc, falling);
    GvCadItemMaker::makeSeepPressOnStructureFace_OnBeam(&doc, 0);
    GvCadItem61_SeepLoad* load = onlyLoad(doc);
    QVERIFY(load);
    QCOMPARE(load->GetProperty()->GetTableName(), u("渗透压力(面力,KPa)"));
    // The edge beam runs from (2, 0) up to (2, 1) with the soil on its
    // left: drawn from its second node to its first.
    QCOMPARE(load->GetCoor(false), (QList<QPointF>{QPointF(2, -1), QPointF(2, 0)}));
    QCOMPARE(load->getValues(), (QList<double>{0, 10}));
    QCOMPARE(load->getColor(), QColor(Qt::red));
}

void TstFacePressure::dryZoneInForcePlot()
{
    // A concrete square (no permeability) between two soil squares: the
    // seepage-force plot adds one load item on its outer edges; its top
    // edge (0 at both ends) is not drawn.
    GvCAD2dApp doc;
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, u("砂"));
    mats->at(0)->setSeepkxkykzmu(1e-5, 1e-5, 0, 0.2);
    mats->AddMat(0, u("混凝土"));
    mats->at(1)->setSeepkxkykzmu(0, 0, 0, 0);
    mats->matChanged();
    mappedGrid(*doc.getMesh(), 3, 1, [](double a, double b) { return QPointF(3 * a, b); },
               [](int i, int) { return i == 1 ? 1 : 0; });
    seepState(doc, falling);
    GvCadItemMaker::drawArrowField(&doc, 0, femDrawingNames[FemDrawing::SeepForceArrows], 0);
    QCOMPARE(doc.GvItems(32).size(), 1);
    GvCadItem61_SeepLoad* load = onlyLoad(doc);
    QVERIFY(load);
    const QList<double> values = load->getValues();
    QCOMPARE(values.size(), 6);
    // Left and right edges 10 .. 0, the base 10 .. 10.
    QCOMPARE(std::count(values.begin(), values.end(), 10.0), 4);
    QCOMPARE(std::count(values.begin(), values.end(), 0.0), 2);
    // The velocity plot adds none.
    GvCadItemMaker::drawArrowField(&doc, 0, femDrawingNames[FemDrawing::VelocityArrows], 0);
    QCOMPARE(doc.GvItems(61).size(), 1);
}

GV_TEST_CLASS(TstFacePressure)
#include "tst_facepressure.moc"
