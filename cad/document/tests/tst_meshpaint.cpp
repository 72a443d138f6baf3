// Mesh drawing of a document: the mesh painted on the view in pixels
// (colours, band widths, the stability stage), the element labels, the
// outlines written into metafiles and the deformed mesh of a stress state.
#include "tst_docfixture.h"

#include "gvmeshfigure.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"
#include "options.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace doctest;

namespace {

// The document with its painters reachable.
class PaintDoc : public GvCAD2dApp
{
public:
    using GvCAD2dApp::paintMesh;
    using GvCAD2dApp::paintMesh_deform;
};

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

// A beam (material 0, red), a hinge-type 2-node element (material 1,
// blue), a contact element (material 1) and a triangle without material,
// each in its own strip of the model.
void stripMesh(femdb& mesh)
{
    const double xy[][2] = {{0, 0}, {10, 0}, {0, -4}, {10, -4}, {0, -8}, {10, -8}, {10, -8.0001},
                            {0, -8.0001}, {0, -12}, {10, -12}, {5, -16}};
    for (const auto& p : xy)
        mesh.AddXYZ(p);
    const int beam[4] = {0, 1, 0, 0}, hinge[4] = {2, 3, 0, 0}, contact[4] = {4, 5, 6, 7},
              tri[4] = {8, 9, 10, 10};
    mesh.AddEle(femConst::Beam2, 0, 0, beam);
    mesh.AddEle(femConst::BeamHinge, 1, 0, hinge);
    mesh.AddEle(femConst::Contact4, 1, 0, contact);
    mesh.AddEle(femConst::Tri3, -1, 0, tri);
    mesh.sortbyloadid();
}

void twoColours(GvMaterials* mats)
{
    mats->AddMat(0, QStringLiteral("a"));
    mats->AddMat(0, QStringLiteral("b"));
    mats->at(0)->setMatColor(red);
    mats->at(1)->setMatColor(blue);
}

QImage painted(PaintDoc& doc, bool deformed = false)
{
    QImage image(doc.viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    if (deformed)
        doc.paintMesh_deform(&painter);
    else
        doc.paintMesh(&painter);
    return image;
}

int coloured(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) != QColor(Qt::black) ? 1 : 0;
    return n;
}

// The rows of column x whose pixel has the colour.
QList<int> rowsOf(const QImage& image, int x, const QColor& c, int y0, int y1)
{
    QList<int> rows;
    for (int y = std::max(0, y0); y <= std::min(image.height() - 1, y1); ++y)
        if (image.pixelColor(x, y) == c)
            rows << y;
    return rows;
}

void setUpView(PaintDoc& doc)
{
    doc.resize(420, 360);
    doc.setSceneRect(-2, -2, 14, 20);
    doc.setTransform(QTransform::fromScale(20, 20));
    doc.centerOn(5, 8);
}

} // namespace

class TstMeshPaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bands();
    void stabilityStageDrawsNothing();
    void labels_data();
    void labels();
    void labelsPainted();
    void metafileOutlines();
    void deformed();
    void deformedManyNodes();
    void deformedOnView();

private:
    ProgramScope program;
};

void TstMeshPaint::initTestCase()
{
    options::create();
    for (const char* key : {"显示节点号", "显示单元号", "显示单元材料号", "显示单元加载号"})
        options::setOption_mesh(QString::fromUtf8(key), false);
}

void TstMeshPaint::bands()
{
    PaintDoc doc;
    twoColours(doc.getMaterials());
    stripMesh(*doc.getMesh());
    setUpView(doc);
    const QImage image = painted(doc);
    QVERIFY(image.save(gvtest::picturePath(QStringLiteral("tst_meshpaint_bands.png"))));
    const QTransform t = doc.viewportTransform();
    const int x = int(t.map(QPointF(5, 0)).x());

    // The beam: 8 pixels between its sides, the first one gray and 1 wide.
    const int yBeam = int(t.map(QPointF(5, 0)).y());
    const QList<int> grayRows = rowsOf(image, x, QColor(Qt::gray), yBeam - 6, yBeam + 6);
    const QList<int> redRows = rowsOf(image, x, red, yBeam - 6, yBeam + 6);
    QCOMPARE(grayRows.size(), 1);
    QCOMPARE(redRows.size(), 1);
    QCOMPARE(std::abs(redRows.first() - grayRows.first()), 8);

    // Another 2-node element: both sides in its colour, 8 apart.
    const int yHinge = int(t.map(QPointF(5, 4)).y());
    const QList<int> hingeRows = rowsOf(image, x, blue, yHinge - 6, yHinge + 6);
    QCOMPARE(hingeRows.size(), 2);
    QCOMPARE(hingeRows.last() - hingeRows.first(), 8);

    // The contact element: 4 pixels between its sides.
    const int yContact = int(t.map(QPointF(5, 8)).y());
    const QList<int> contactRows = rowsOf(image, x, blue, yContact - 4, yContact + 4);
    QCOMPARE(contactRows.size(), 2);
    QCOMPARE(contactRows.last() - contactRows.first(), 4);

    // The triangle without material: gray.
    const QPointF edge = t.map(QPointF(5, 12));
    QCOMPARE(image.pixelColor(int(edge.x()), int(edge.y())), QColor(Qt::gray));
}

void TstMeshPaint::stabilityStageDrawsNothing()
{
    PaintDoc doc;
    twoColours(doc.getMaterials());
    stripMesh(*doc.getMesh());
    setUpView(doc);
    QVERIFY(coloured(painted(doc)) > 0);
    doc.setSessionName(QStringLiteral("稳定分析"));
    QCOMPARE(coloured(painted(doc)), 0);
}

void TstMeshPaint::labels_data()
{
    QTest::addColumn<bool>("load");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("material");
    QTest::addColumn<QString>("label");
    QTest::newRow("load and number") << true << true << false << QStringLiteral("3+,e12");
    QTest::newRow("all three") << true << true << true << QStringLiteral("3+,e12m7");
    QTest::newRow("material only") << false << false << true << QStringLiteral("m7");
    QTest::newRow("none") << false << false << false << QString();
}

void TstMeshPaint::labels()
{
    QFETCH(bool, load);
    QFETCH(bool, number);
    QFETCH(bool, material);
    QFETCH(QString, label);
    QCOMPARE(GvMeshFigure::elementLabel(12, 3, 7, load, number, material), label);
}

void TstMeshPaint::labelsPainted()
{
    PaintDoc doc;
    twoColours(doc.getMaterials());
    stripMesh(*doc.getMesh());
    setUpView(doc);
    const int plain = coloured(painted(doc));
    options::setOption_mesh(QStringLiteral("显示单元号"), true);
    const QImage image = painted(doc);
    options::setOption_mesh(QStringLiteral("显示单元号"), false);
    QVERIFY(image.save(gvtest::picturePath(QStringLiteral("tst_meshpaint_labels.png"))));
    // Yellow labels came on top.
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            yellow += image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() > 200
                              && image.pixelColor(x, y).blue() < 80
                          ? 1
                          : 0;
    QVERIFY(yellow > 0);
    QVERIFY(coloured(image) > plain);
}

void TstMeshPaint::metafileOutlines()
{
    femdb mesh(2, 4, 2);
    stripMesh(mesh);
    const QList<QColor> colours{red, blue};
    const QList<GvMeshFigure::Outline> outlines = GvMeshFigure::meshOutlines(mesh, colours, 0.5);
    QCOMPARE(outlines.size(), 4);
    // The beam: open band, corners at ±0.5 of the segment (scene y down).
    const GvMeshFigure::Outline& beam = outlines.at(0);
    QVERIFY(beam.band);
    QCOMPARE(beam.colour, red);
    QCOMPARE(beam.points.size(), 4);
    QCOMPARE(beam.points.at(0), QPointF(0, -0.5));
    QCOMPARE(beam.points.at(1), QPointF(10, -0.5));
    QCOMPARE(beam.points.at(2), QPointF(10, 0.5));
    QCOMPARE(beam.points.at(3), QPointF(0, 0.5));
    // The contact element is drawn as an outline in the metafile.
    QVERIFY(!outlines.at(2).band);
    QCOMPARE(outlines.at(2).points.size(), 5);
    // The triangle: closed, gray.
    const GvMeshFigure::Outline& tri = outlines.at(3);
    QCOMPARE(tri.colour, QColor(Qt::gray));
    QCOMPARE(tri.points.size(), 4);
    QCOMPARE(tri.points.first(), tri.points.last());
    QCOMPARE(tri.points.at(0), QPointF(0, 12));

    // Through the view's export: a file comes out.
    PaintDoc doc;
    twoColours(doc.getMaterials());
    stripMesh(*doc.getMesh());
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("tst_meshpaint_mesh.emf"));
    QCOMPARE(doc.exportEmf(file, false), file);
    QVERIFY(QFileInfo(file).size() > 0);
}

void TstMeshPaint::deformed()
{
    femdb mesh(2, 4, 2);
    const double xy[][2] = {{0, 0}, {1, 0}, {0, 1}, {5, 5}, {6, 5}};
    for (const auto& p : xy)
        mesh.AddXYZ(p);
    const int tri[4] = {0, 1, 2, 2}, beam[4] = {3, 4, 0, 0};
    mesh.AddEle(femConst::Tri3, 0, 0, tri);
    mesh.AddEle(femConst::Beam2, 1, 1, beam);
    mesh.sortbyloadid();
    femStates states(&mesh, {QStringLiteral("x位移(m)"), QStringLiteral("y位移(m)"),
                             QStringLiteral("x位移增量(m)"), QStringLiteral("y位移增量(m)")},
                     {});
    GvMaterials mats;
    mats.AddMat(0, QStringLiteral("a"));
    mats.AddMat(1, QStringLiteral("b"));
    for (int s = 0; s < 2; ++s) {
        states.addState(QStringLiteral("第%1步").arg(s), s, 4);
        femState* st = states.last();
        for (int n = 0; n < st->getNumofNode(); ++n) {
            st->set1NodeValue(0, n, 0.1 * (n + 1));    // x
            st->set1NodeValue(1, n, -0.2);             // y, down
            st->set1NodeValue(2, n, 0.01);
            st->set1NodeValue(3, n, 0.02);
        }
    }
    // State 0: only the triangle exists; scale 10.
    QList<GvMeshFigure::Outline> out = GvMeshFigure::deformedOutlines(states, &mats, 0, false, 10, 0.5);
    QCOMPARE(out.size(), 1);
    QCOMPARE(out.first().points, (QVector<QPointF>{QPointF(1, 2), QPointF(3, 2), QPointF(3, 1), QPointF(1, 2)}));
    // Increments instead of totals.
    out = GvMeshFigure::deformedOutlines(states, &mats, 0, true, 10, 0.5);
    QCOMPARE(out.first().points.at(0), QPointF(0.1, -0.2));
    // State 1: both elements, the beam as its open band.
    out = GvMeshFigure::deformedOutlines(states, &mats, 1, false, 1, 0.5);
    QCOMPARE(out.size(), 2);
    QVERIFY(out.at(1).band);
    QCOMPARE(out.at(1).points.size(), 4);
    // An index equal to the number of states: nothing.
    QVERIFY(GvMeshFigure::deformedOutlines(states, &mats, 2, false, 1, 0.5).isEmpty());
    QVERIFY(GvMeshFigure::deformedOutlines(states, &mats, -1, false, 1, 0.5).isEmpty());
}

// An element of twenty nodes, which a model file can carry: every node is
// moved, none is read past its element's values.
void TstMeshPaint::deformedManyNodes()
{
    femdb mesh(2, 20, 8);
    int nodes[20];
    for (int k = 0; k < 20; ++k) {
        const double c[2] = {double(k), double(k % 3)};
        mesh.AddXYZ(c);
        nodes[k] = k;
    }
    QVERIFY(mesh.AddEle(femConst::Hex20, 0, 0, nodes));
    mesh.sortbyloadid();
    femStates states(&mesh, {QStringLiteral("x位移(m)"), QStringLiteral("y位移(m)")}, {});
    states.addState(QStringLiteral("s"), 0, 4);
    femState* st = states.last();
    for (int n = 0; n < st->getNumofNode(); ++n) {
        st->set1NodeValue(0, n, 0.5 * n);
        st->set1NodeValue(1, n, 1.0);
    }
    const QList<GvMeshFigure::Outline> out = GvMeshFigure::deformedOutlines(states, nullptr, 0, false, 2, 0.5);
    QCOMPARE(out.size(), 1);
    QCOMPARE(out.first().points.size(), 21);
    for (int k = 0; k < 20; ++k) {
        const int n = mesh.IeIp(0, k);
        QCOMPARE(out.first().points.at(k), QPointF(mesh.get1x(n) + n, -mesh.get1y(n) - 2));
    }
}

void TstMeshPaint::deformedOnView()
{
    PaintDoc doc;
    twoColours(doc.getMaterials());
    femdb* mesh = doc.getMesh();
    stripMesh(*mesh);
    femStates* stress = doc.getStressStates();
    stress->setNodeTableHead({QStringLiteral("x位移(m)"), QStringLiteral("y位移(m)")});
    stress->addState(QStringLiteral("s0"), 0, 4);
    for (int n = 0; n < stress->last()->getNumofNode(); ++n) {
        stress->last()->set1NodeValue(0, n, 0.0);
        stress->last()->set1NodeValue(1, n, 0.0);
    }
    stress->setMatFlags({true, true});
    setUpView(doc);
    doc.deformedState = 0;
    // Outside the stress stage: nothing.
    QCOMPARE(coloured(painted(doc, true)), 0);
    doc.setSessionName(QStringLiteral("应力变形分析"));
    QVERIFY(coloured(painted(doc, true)) > 0);
    // The stress post-processing window's stage draws it too.
    doc.setSessionName(QStringLiteral("应力变形计算结果"));
    QVERIFY(coloured(painted(doc, true)) > 0);
    doc.setSessionName(QStringLiteral("应力变形分析"));
    // An index equal to the number of states: nothing.
    doc.deformedState = 1;
    QCOMPARE(coloured(painted(doc, true)), 0);
    // A material the post-processing hides: nothing of it.
    doc.deformedState = 0;
    stress->setMatFlags({false, false});
    QCOMPARE(coloured(painted(doc, true)), 0);
}

GV_TEST_CLASS(TstMeshPaint)
#include "tst_meshpaint.moc"
