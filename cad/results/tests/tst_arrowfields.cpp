// Vector plots: seepage velocity and force per wet element, displacements
// and nodal loads per node, principal stresses per element, with their
// titles and refusals.
#include "femdrawingnames.h"
#include "gvcaditem32_arrowfield.h"
#include "gvcaditem40_mainstress.h"
#include "gvcaditemmaker.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"
#include "tst_makerfixture.h"

#include <QtTest>

#include <cmath>

using namespace makertest;

namespace {

// Takes the bytes as UTF-8 whatever the system's locale, which the Chinese names need to match the
// strings built with QStringLiteral.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Collects the text property of the items of type 22 in the order the document lists them. An
// empty list therefore means no title was drawn, and comparing with a one-entry list also rules
// out a second one.
QStringList titles(GvCAD2dApp& doc)
{
    QStringList texts;
    for (GvCadItem* item : doc.GvItems(22))
        texts << item->GetProperty()->GetValue(QStringLiteral("文本"), QString()).toString();
    return texts;
}

// Two unit squares side by side, (0, 0) .. (2, 1). Pressure head 0.5 - x:
// the left element's node heads sum to exactly 0 (wet, kept), the right
// one's to -4 (dry). Gradients (x, y) and velocities (1e-5 x, -2e-5 y) at
// the nodes.
void twoSquareSeepage(GvCAD2dApp& doc)
{
    sandMaterial(doc);
    quadGrid(*doc.getMesh(), 2, 1, 0, 2, 0, 1);
    // Three node variables in order: total head, pressure head, and a third held at zero. The
    // second decides which element counts as wet.
    femState* s = addNodeState(*doc.getSeepStates(), u("稳定渗流"),
                               {[](double x, double y) { return x + y; }, [](double x, double) { return 0.5 - x; },
                                [](double, double) { return 0.0; }});
    // The number is the first element variable of an x/y pair: 0 for the gradients, 3 for the
    // velocities. The two fields differ, so an arrow plot reading the wrong pair gives other
    // numbers.
    setElementVectors(s, *doc.getMesh(), 0, [](double x, double) { return x; }, [](double, double y) { return y; });
    setElementVectors(s, *doc.getMesh(), 3, [](double x, double) { return 1e-5 * x; },
                      [](double, double y) { return -2e-5 * y; });
}

// A stress state on two unit squares: displacements (x + 1, 2y) in node
// variables 3 and 4, increments (1, -1) in 0 and 1; principal stresses of
// element 0 tension (+), of element 1 compression (-).
femState* twoSquareStress(GvCAD2dApp& doc)
{
    // The returned state is the one just added to the document's stress set. The caller can go on
    // filling it, as nodalLoads does, while the document lives.
    sandMaterial(doc);
    quadGrid(*doc.getMesh(), 2, 1, 0, 2, 0, 1);
    femStates& set = stressSet(doc);
    set.addState(u("加载1"), 0, 5);
    femState* s = set.last();
    const femdb& mesh = *doc.getMesh();
    // Displacements and increments get different values at each node, so a plot that mixed up the
    // two pairs would be noticed.
    for (int node = 0; node < s->getNumofNode(); ++node) {
        s->set1NodeValue(0, node, 1);
        s->set1NodeValue(1, node, -1);
        s->set1NodeValue(3, node, mesh.get1x(node) + 1);
        s->set1NodeValue(4, node, 2 * mesh.get1y(node));
    }
    // The columns are looked up by name, so the fixture does not depend on their positions in the
    // element table.
    const int s1 = set.findEleVarIndex(u("大主应力(KPa)"), 0), s3 = set.findEleVarIndex(u("小主应力(KPa)"), 0),
              angle = set.findEleVarIndex(u("主应力角(度)"), 0);
    setElementField(s, mesh, s1, [](double x, double) { return x < 1 ? 30.0 : -30.0; });
    setElementField(s, mesh, s3, [](double x, double) { return x < 1 ? 10.0 : -10.0; });
    setElementField(s, mesh, angle, [](double, double) { return 45.0; });
    return s;
}

} // namespace

// Qt Test runs the private slots in order of declaration and feeds each test the rows of the slot
// with the same name plus "_data". Q_OBJECT in a .cpp file is why the .moc file is included at the
// end.
class TstArrowFields : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { options::create(); }
    void seepageArrows_data();
    void seepageArrows();
    void velocityPlotDrawn();
    void displacementArrows_data();
    void displacementArrows();
    void nodalLoads();
    void principalStresses_data();
    void principalStresses();
    void refused_data();
    void refused();
};

void TstArrowFields::seepageArrows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("vx");
    QTest::addColumn<double>("vy");
    QTest::addColumn<bool>("endAtPoint");
    // The means over the left element's four nodes: x and y average 0.5.
    QTest::newRow("velocity starts at the centre") << femDrawingNames[FemDrawing::VelocityArrows] << 0.5e-5 << -1e-5
                                                   << false;
    // The expected force is the mean gradient itself, (0.5, 0.5), with no factor applied.
    QTest::newRow("seepage force ends at the centre")
        << femDrawingNames[FemDrawing::SeepForceArrows] << 0.5 << 0.5 << true;
}

void TstArrowFields::seepageArrows()
{
    QFETCH(QString, name);
    QFETCH(double, vx);
    QFETCH(double, vy);
    QFETCH(bool, endAtPoint);
    GvCAD2dApp doc;
    twoSquareSeepage(doc);
    // The maker hands over an item that is not in the document, so the test owns it and must
    // delete it.
    std::unique_ptr<GvCadItem> item(GvCadItemMaker::makeArrowField_Seep(&doc, 0, name));
    // Null both when the maker returns nothing and when it returns another type of item; the check
    // below stops the test before the pointer is used.
    auto* field = dynamic_cast<GvCadItem32_ArrowField*>(item.get());
    QVERIFY(field);
    // Only the wet element: one arrow at its centre, the scene's y down.
    const QList<QPointF> points = field->GetCoor(false);
    QCOMPARE(points.size(), 1);
    QCOMPARE(points.first(), QPointF(0.5, -0.5));
    QCOMPARE(field->getVx().value(0), vx);
    // Vectors are flipped along with positions: the mean velocity -1e-5 in mesh coordinates is
    // stored as +1e-5 in the scene.
    QCOMPARE(field->getVy().value(0), -vy);
    QCOMPARE(field->getEndAtPoints(), endAtPoint);
}

void TstArrowFields::velocityPlotDrawn()
{
    GvCAD2dApp doc;
    twoSquareSeepage(doc);
    // Shown first, so that the check after drawing proves the plot itself hid the mesh.
    doc.setMeshVisible(true);
    GvCadItemMaker::drawArrowField(&doc, 0, femDrawingNames[FemDrawing::VelocityArrows], 0);
    QCOMPARE(doc.GvItems(32).size(), 1);
    QVERIFY(!doc.MeshIsVisible());
    // The phreatic line (pressure head 0.001 m) at x = 0.499 in the wet element.
    const QList<GvCadItem*> lines = doc.GvItems(4);
    QCOMPARE(lines.size(), 1);
    for (const QPointF& p : lines.first()->GetCoor(false))
        QVERIFY(std::fabs(p.x() - 0.499) < 1e-9);
    QCOMPARE(titles(doc), QStringList{u("稳定渗流,流速矢量图")});
    // No load items without dry zones or beams.
    QVERIFY(doc.GvItems(61).isEmpty());
}

void TstArrowFields::displacementArrows_data()
{
    // Expected vectors are in mesh coordinates, y up. At (1, 1) the displacement (x + 1, 2y) gives
    // (2, 2).
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPointF>("atNode4");   // node (1, 1)
    QTest::newRow("displacement") << femDrawingNames[FemDrawing::DispArrows] << QPointF(2, 2);
    QTest::newRow("increment") << femDrawingNames[FemDrawing::DispIncArrows] << QPointF(1, -1);
}

void TstArrowFields::displacementArrows()
{
    QFETCH(QString, name);
    QFETCH(QPointF, atNode4);
    GvCAD2dApp doc;
    twoSquareStress(doc);
    GvCadItemMaker::drawArrowField(&doc, 0, name, 2);
    const QList<GvCadItem*> fields = doc.GvItems(32);
    QCOMPARE(fields.size(), 1);
    auto* field = static_cast<GvCadItem32_ArrowField*>(fields.first());
    QCOMPARE(field->GetCoor(false).size(), 6);
    // Confirms that index 4 is the node at (1, 1), on which the two vector checks below rely.
    QCOMPARE(field->GetCoor(false).at(4), QPointF(1, -1));
    QCOMPARE(field->getVx().at(4), atNode4.x());
    QCOMPARE(field->getVy().at(4), -atNode4.y());
    QVERIFY(!field->getEndAtPoints());
    QCOMPARE(titles(doc), QStringList{u("加载1,") + name});
}

void TstArrowFields::nodalLoads()
{
    const QString name = femDrawingNames[FemDrawing::NodalLoadArrows];
    GvCAD2dApp doc;
    femState* s = twoSquareStress(doc);
    // Without stored loads: nothing, no title.
    GvCadItemMaker::drawArrowField(&doc, 0, name, 2);
    QVERIFY(doc.GvItems(32).isEmpty());
    QVERIFY(titles(doc).isEmpty());
    // With them: arrows ending at the nodes, the resultant in the title.
    s->setNodeLoads({0, 0, 0, 0, 7, 0}, {0, 0, 0, 0, -3, 0});
    // Deliberately not the sum of the nodal loads, which is (7, -3): the title must show the
    // stored total. It is printed with six significant digits, so 1234.5678 becomes 1234.57.
    s->setTotalLoad(1234.5678, -0.000123456789);
    GvCadItemMaker::drawArrowField(&doc, 0, name, 2);
    QCOMPARE(doc.GvItems(32).size(), 1);
    auto* field = static_cast<GvCadItem32_ArrowField*>(doc.GvItems(32).first());
    QVERIFY(field->getEndAtPoints());
    QCOMPARE(field->getVx().at(4), 7.0);
    QCOMPARE(field->getVy().at(4), 3.0);
    QCOMPARE(titles(doc), QStringList{u("加载1,等效节点荷载矢量图,合力Fx=1234.57KN,Fy=-0.000123457KN")});
}

void TstArrowFields::principalStresses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("tension");
    QTest::addColumn<bool>("compression");
    QTest::newRow("both") << femDrawingNames[FemDrawing::PrincipalArrows] << true << true;
    QTest::newRow("tension only") << femDrawingNames[FemDrawing::PrincipalTension] << true << false;
    QTest::newRow("compression only") << femDrawingNames[FemDrawing::PrincipalCompression] << false << true;
}

// The name only switches the two drawing properties. Symbols and largest stress are the same in
// all three rows, so the filter must not drop elements from the item.
void TstArrowFields::principalStresses()
{
    QFETCH(QString, name);
    QFETCH(bool, tension);
    QFETCH(bool, compression);
    GvCAD2dApp doc;
    twoSquareStress(doc);
    std::unique_ptr<GvCadItem> item(GvCadItemMaker::makeArrowField_s1s2(&doc, 0, name));
    auto* stresses = dynamic_cast<GvCadItem40_mainStress*>(item.get());
    QVERIFY(stresses);
    // One symbol per element, at its centre in scene coordinates.
    QCOMPARE(stresses->GetCoor(false), (QList<QPointF>{QPointF(0.5, -0.5), QPointF(1.5, -0.5)}));
    // The largest magnitude over both elements, whose stresses are 30 and 10, and -30 and -10.
    QCOMPARE(stresses->getLargest(), 30.0);
    // A missing property would read as false here; the rows expecting true show that it exists.
    QCOMPARE(stresses->GetProperty()->GetValue(u("绘制拉应力"), QVariant()).toBool(), tension);
    QCOMPARE(stresses->GetProperty()->GetValue(u("绘制压应力"), QVariant()).toBool(), compression);
}

void TstArrowFields::refused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("name");
    // The fixture has one state, so index 1 is the first invalid one.
    QTest::newRow("state past the last") << 0 << 1 << femDrawingNames[FemDrawing::VelocityArrows];
    QTest::newRow("kind 3") << 3 << 0 << femDrawingNames[FemDrawing::VelocityArrows];
    QTest::newRow("stress name on seepage") << 0 << 0 << femDrawingNames[FemDrawing::DispArrows];
    // The fixture fills only the seepage set, so even state 0 does not exist for kind 2.
    QTest::newRow("no stress states") << 2 << 0 << femDrawingNames[FemDrawing::DispArrows];
    QTest::newRow("unknown name") << 0 << 0 << u("流量矢量图");
}

// The document holds a drawable seepage state, so a refusal comes from the row's arguments. No
// item at all may remain, not even a title or a phreatic line.
void TstArrowFields::refused()
{
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(QString, name);
    GvCAD2dApp doc;
    twoSquareSeepage(doc);
    GvCadItemMaker::drawArrowField(&doc, state, name, kind);
    QVERIFY(doc.GvItems().isEmpty());
}

GV_TEST_CLASS(TstArrowFields)
#include "tst_arrowfields.moc"
