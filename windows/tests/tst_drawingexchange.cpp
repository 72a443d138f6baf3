// DXF import into a document: a known section lies in the drawing as in
// the file, y up, with its label inside it and its arc above its centre;
// a closed polyline of two points stays open. And the post-processing
// window's views: a contour with the new-view flag opens a titled tab.
#include "contoursetting.h"
#include "femconst.h"
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvdialoganswers.h"
#include "gvmainwindowpost.h"
#include "gvmaterial.h"
#include "gvmaterials.h"
#include "gvmsg.h"
#include "gvtestregistry.h"
#include "gvwindowtools.h"
#include "tst_windowfixture.h"
#include "options.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// Group code and value pairs, one per line.
QString dxf(const QStringList& entities)
{
    return QStringLiteral("0\nSECTION\n2\nENTITIES\n") + entities.join(QString()) + QStringLiteral("0\nENDSEC\n0\nEOF\n");
}

QString polyline(const QList<QPointF>& points, bool closed)
{
    QString s = QStringLiteral("0\nLWPOLYLINE\n8\n0\n90\n%1\n70\n%2\n").arg(points.size()).arg(closed ? 1 : 0);
    for (const QPointF& p : points)
        s += QStringLiteral("10\n%1\n20\n%2\n").arg(p.x()).arg(p.y());
    return s;
}

QString text(QPointF at, const QString& label)
{
    return QStringLiteral("0\nTEXT\n8\n0\n10\n%1\n20\n%2\n30\n0\n40\n1\n1\n%3\n").arg(at.x()).arg(at.y()).arg(label);
}

QString arc(QPointF c, double r, double a1, double a2)
{
    return QStringLiteral("0\nARC\n8\n0\n10\n%1\n20\n%2\n30\n0\n40\n%3\n50\n%4\n51\n%5\n")
        .arg(c.x()).arg(c.y()).arg(r).arg(a1).arg(a2);
}

QString written(const QTemporaryDir& dir, const QString& content)
{
    const QString path = dir.filePath(QStringLiteral("section.dxf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    f.write(content.toLatin1());
    return path;
}

QList<QPointF> modelPoints(GvCAD2dApp& doc, int type)
{
    const QList<GvCadItem*> items = doc.GvItems(type);
    return items.isEmpty() ? QList<QPointF>() : items.first()->GetCoor(true);
}

} // namespace

class TstDrawingExchange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { options::create(); }
    void sectionKeepsItsOrientation();
    void closedTwoPointPolylineStaysOpen();
    void entitiesBeyondTheDrawingStayOut_data();
    void entitiesBeyondTheDrawingStayOut();
    void wholeImportIsOneUndoStep();
    void contourOpensANewView();
};

void TstDrawingExchange::sectionKeepsItsOrientation()
{
    QTemporaryDir dir;
    // A dam outline (base 0 .. 30, crest at 10), its label at mid-height,
    // an upper half circle beside it.
    const QString path = written(dir, dxf({polyline({QPointF(0, 0), QPointF(30, 0), QPointF(17, 10), QPointF(13, 10)}, true),
                                           text(QPointF(15, 4), QStringLiteral("DAM")),
                                           arc(QPointF(50, 0), 5, 0, 180)}));
    GvCAD2dApp doc;
    QCOMPARE(gvwindow::importDxf(&doc, path), 3);

    // The outline as in the file, closed by its first point again.
    const QList<QPointF> outline = modelPoints(doc, 4);
    QCOMPARE(outline.size(), 5);
    QCOMPARE(outline.at(2), QPointF(17, 10));
    QCOMPARE(outline.last(), outline.first());

    // The label stays inside the outline: the same place in the scene.
    const QList<GvCadItem*> texts = doc.GvItems(22);
    QCOMPARE(texts.size(), 1);
    QPolygonF scene;
    for (const QPointF& p : outline)
        scene << QPointF(p.x(), -p.y());
    const QPointF label = texts.first()->GetCoor(false).first();
    QVERIFY2(scene.containsPoint(label, Qt::OddEvenFill), qPrintable(QStringLiteral("%1 %2").arg(label.x()).arg(label.y())));

    // The arc from 0 to 180 degrees bulges upward, above its centre.
    const QList<QPointF> a = modelPoints(doc, 2);
    QVERIFY(!a.isEmpty());
    double top = -1e9;
    for (const QPointF& p : a)
        top = qMax(top, p.y());
    QCOMPARE(top, 5.0);
}

void TstDrawingExchange::closedTwoPointPolylineStaysOpen()
{
    QTemporaryDir dir;
    const QString path = written(dir, dxf({polyline({QPointF(0, 0), QPointF(4, 3)}, true)}));
    GvCAD2dApp doc;
    QCOMPARE(gvwindow::importDxf(&doc, path), 1);
    QCOMPARE(modelPoints(doc, 4), (QList<QPointF>{QPointF(0, 0), QPointF(4, 3)}));
}

// An entity with a value beyond the drawing's range (a model file holding
// it could not be opened again), or one that is no number (it used to come
// in at 0: a 5 m line ending at the origin, kept and not counted), stays
// out and is counted in the message window; the entity beside it comes
// in, and the model saved opens again.
void TstDrawingExchange::entitiesBeyondTheDrawingStayOut_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("message");
    const QString beyond = QStringLiteral("1个图形的坐标或字高超出图形范围,未导入");
    const QString none = QStringLiteral("1个图形的坐标、角度或字高不是数值,未导入");
    QTest::newRow("polyline vertex at 1e300") << polyline({QPointF(0, 0), QPointF(1e300, 0)}, false) << beyond;
    QTest::newRow("circle of radius 1e21") << QStringLiteral("0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1e21\n")
                                           << beyond;
    QTest::newRow("arc about a centre at 1e25") << arc(QPointF(1e25, 0), 5, 0, 180) << beyond;
    QTest::newRow("text at -1e25") << text(QPointF(0, -1e25), QStringLiteral("far")) << beyond;
    QTest::newRow("text 1e30 high")
        << QStringLiteral("0\nTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1e30\n1\nhigh\n") << beyond;
    QTest::newRow("a 5 m line ending at x nan")
        << QStringLiteral("0\nLINE\n8\n0\n10\n5\n20\n5\n30\n0\n11\nnan\n21\n5\n31\n0\n") << none;
    QTest::newRow("polyline vertex at inf") << polyline({QPointF(0, 0), QPointF(1, 1)}, false).replace(
                                                   QStringLiteral("10\n1\n"), QStringLiteral("10\ninf\n"))
                                            << none;
    QTest::newRow("text at 1e400") << QStringLiteral("0\nTEXT\n8\n0\n10\n1e400\n20\n1\n30\n0\n40\n1\n1\nFAR\n")
                                   << none;
    QTest::newRow("arc ending at an angle nan")
        << QStringLiteral("0\nARC\n8\n0\n10\n0\n20\n0\n30\n0\n40\n5\n50\n0\n51\nnan\n") << none;
}

void TstDrawingExchange::entitiesBeyondTheDrawingStayOut()
{
    QFETCH(QString, entity);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = written(dir, dxf({polyline({QPointF(0, 0), QPointF(4, 3)}, false), entity}));
    QPlainTextEdit pane;
    GvMsg::set(&pane, nullptr);
    GvCAD2dApp doc;
    const int added = gvwindow::importDxf(&doc, path);
    GvMsg::set(nullptr, nullptr);
    QCOMPARE(added, 1);
    QCOMPARE(doc.GvItems().size(), 1);
    QVERIFY2(pane.toPlainText().contains(message), qPrintable(pane.toPlainText()));
    QCOMPARE(pane.toPlainText().count(QStringLiteral("未导入")), 1);
    const QString model = dir.filePath(QStringLiteral("m.gv8"));
    gvtest::DialogAnswers answers(gvtest::DialogAnswers::boxesOk());
    QVERIFY(doc.save(model));
    GvCAD2dApp back;
    QVERIFY(back.open(model));
    QCOMPARE(back.GvItems().size(), 1);
}

// An import of several entities is undone and redone as one step; the
// drawing before it stays; a file of nothing adds no step.
void TstDrawingExchange::wholeImportIsOneUndoStep()
{
    QTemporaryDir dir;
    const QString path = written(dir, dxf({polyline({QPointF(0, 0), QPointF(30, 0), QPointF(17, 10)}, true),
                                           polyline({QPointF(0, -5), QPointF(30, -5)}, false),
                                           text(QPointF(15, 4), QStringLiteral("DAM")),
                                           arc(QPointF(50, 0), 5, 0, 180)}));
    GvCAD2dApp doc;
    QList<QPointF> before{QPointF(-10, 0), QPointF(-5, 0)};
    doc.AddPLine(&before, -1);
    QCOMPARE(gvwindow::importDxf(&doc, path), 4);
    QCOMPARE(doc.GvItems().size(), 5);
    doc.undo();
    QCOMPARE(doc.GvItems().size(), 1);
    QCOMPARE(modelPoints(doc, 4), before);
    doc.redo();
    QCOMPARE(doc.GvItems().size(), 5);
    QCOMPARE(doc.GvItems(2).size(), 1);
    QCOMPARE(doc.GvItems(22).size(), 1);

    const QString nothing = written(dir, dxf({}));
    QCOMPARE(gvwindow::importDxf(&doc, nothing), 0);
    doc.undo();
    QCOMPARE(doc.GvItems().size(), 1);
}

void TstDrawingExchange::contourOpensANewView()
{
    // A document with one seepage state of a linear head over two triangles.
    GvCAD2dApp doc;
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("砂"));
    mats->at(0)->setSeepkxkykzmu(1e-5, 1e-5, 0, 0.2);
    mats->matChanged();
    femdb* mesh = doc.getMesh();
    windowtest::twoTriangles(mesh);
    mesh->saveMatNames(mats->getMatNames());
    femStates* set = doc.getSeepStates();
    set->addState(QStringLiteral("渗流0"), 0, 4);
    femState* state = set->last();
    for (int i = 0; i < 4; ++i)
        state->set1NodeValue(0, i, 2 + windowtest::twoTriangleNodes[i][1]);
    set->SetOKTime();
    const QString head = QStringLiteral("水头(m)");

    GvMainWindowPost post(&doc, 1);
    QCOMPARE(post.documents().size(), 0);
    ContourSetting setting(mats, mesh, doc.getSeepStates(), 0, head);
    QCOMPARE(setting.Initialize(), 0);
    setting.newDrawing = true;
    post.slot_postDrawContour(&setting);
    QCOMPARE(post.documents().size(), 1);
    QCOMPARE(post.getTabWidget()->tabText(0), head + QStringLiteral(",step=0"));
    QCOMPARE(post.currentDocument()->GvItems(31).size(), 1);
    // The view's drawing is its own: the document has no contour.
    QVERIFY(doc.GvItems(31).isEmpty());
    // Views close without a question, the last one too.
    post.slot_tabCloseRequested(0);
    QCOMPARE(post.documents().size(), 0);
}

GV_TEST_CLASS(TstDrawingExchange)
#include "tst_drawingexchange.moc"
