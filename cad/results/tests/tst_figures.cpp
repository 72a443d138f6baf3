// Titles under a rectangle, zone labels, bounding rectangles, the points
// of a path and metafiles of item lists.
#include "gvcaditem10_polygon.h"
#include "gvcaditem22_text1p.h"
#include "gvcaditem31_contour.h"
#include "gvcaditem34_textgroup.h"
#include "gvcaditem4_pline.h"
#include "gvcaditemmaker.h"
#include "gvcaditems.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"
#include "tst_emfreader.h"
#include "tst_makerfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace makertest;

namespace {

// A zone item through the outline (mesh coordinates), material and stage
// as given, added to the drawing.
GvCadItem* addZone(GvCAD2dApp& doc, const QList<QPointF>& outline, const QString& material, int stage)
{
    GvCadItem* item = GvCadItems::newItem(10, QString());
    item->SetNodes(&outline, -1);
    if (!material.isEmpty())
        item->GetProperty()->updatePropertyValue(QStringLiteral("材料名"), material);
    item->GetProperty()->updatePropertyValue(QStringLiteral("加载步"), stage);
    doc.addItem(item, true);
    return item;
}

} // namespace

class TstFigures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { options::create(); }
    void title_data();
    void title();
    void titleUnderZones();
    void zoneLabels();
    void nodesInPath();
    void boundRect();
    void metafile();
};

void TstFigures::title_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<double>("anchorX");
    QTest::newRow("left: lower left corner") << 0 << 10.0;
    QTest::newRow("centre") << 1 << 160.0;
    QTest::newRow("right: lower right corner") << 2 << 310.0;
}

void TstFigures::title()
{
    QFETCH(int, align);
    QFETCH(double, anchorX);
    // A 300 x 400 rectangle: diagonal 500, height 500 / 25 at scale 1.
    QCOMPARE(options::getOption_slope(QStringLiteral("附图文字缩放"), 0).toDouble(), 1.0);
    std::unique_ptr<GvCadItem> t(
        GvCadItemMaker::makeGraphTitleItem(QRectF(10, -20, 300, 400), QStringLiteral("地基应力分布图(KPa)"), align));
    QVERIFY(std::fabs(t->getTextHeight() - 20) < 1e-12);
    const QPointF anchor = t->GetCoor(false).first();
    QVERIFY(std::fabs(anchor.x() - anchorX) < 1e-9);
    // Below the lower edge (y = 380) by 1.2 times the text's box.
    QVERIFY(anchor.y() > 380 + 20);
}

void TstFigures::titleUnderZones()
{
    GvCAD2dApp doc;
    addZone(doc, {QPointF(0, 0), QPointF(30, 0), QPointF(30, 40), QPointF(0, 40)}, QStringLiteral("砂"), 0);
    // Not a zone: does not widen the rectangle.
    QList<QPointF> far{QPointF(500, 500), QPointF(600, 600)};
    auto* line = new GvCadItem4_PLine(nullptr);
    line->SetNodes(&far, -1);
    doc.addItem(line, true);
    std::unique_ptr<GvCadItem> t(GvCadItemMaker::makeGraphTitleItem(&doc, QStringLiteral("图"), 2));
    QVERIFY(std::fabs(t->GetCoor(false).first().x() - 30) < 1e-9);
    QVERIFY(std::fabs(t->getTextHeight() - 2) < 1e-12);
}

void TstFigures::zoneLabels()
{
    GvCAD2dApp doc;
    addZone(doc, {QPointF(0, 0), QPointF(10, 0), QPointF(10, 5), QPointF(0, 5)}, QStringLiteral("砂"), 1);
    addZone(doc, {QPointF(10, 0), QPointF(20, 0), QPointF(20, 5), QPointF(10, 5)}, QString(), 0);
    // A triangle: the vertex nearest the upper left corner (2, 9) of its
    // box is the apex (4, 9).
    addZone(doc, {QPointF(2, 5), QPointF(20, 5), QPointF(4, 9)}, QStringLiteral("粘土"), 0);
    std::unique_ptr<GvCadItem> item(GvCadItemMaker::makeZoneMatNameTextGroup(&doc));
    auto* group = dynamic_cast<GvCadItem34_TextGroup*>(item.get());
    QVERIFY(group);
    QCOMPARE(group->getName(), QStringLiteral("ZoneMatName"));
    QStringList texts = group->getTexts();
    QCOMPARE(texts.size(), 2);
    const QList<QPointF> at = group->GetCoor(false);
    QMap<QString, QPointF> where;
    for (int i = 0; i < texts.size(); ++i)
        where.insert(texts.at(i), at.at(i));
    QVERIFY(where.contains(QStringLiteral("砂,1+")));
    QVERIFY(where.contains(QStringLiteral("粘土,0+")));
    // Upper left corner of each zone, scene coordinates.
    QCOMPARE(where.value(QStringLiteral("砂,1+")), QPointF(0, -5));
    QCOMPARE(where.value(QStringLiteral("粘土,0+")), QPointF(4, -9));
    // The document's command adds the group through the maker.
    const int before = int(doc.GvItems(34).size());
    doc.drawZoneMatName();
    QCOMPARE(int(doc.GvItems(34).size()), before + 1);
}

void TstFigures::nodesInPath()
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(1, 0);
    path.lineTo(1, 1);
    path.lineTo(0, 1);
    QCOMPARE(GvCadItemMaker::getNodesInQPath(path),
             (QList<QPointF>{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}}));
    // A curve gives no straight segment; a line after it starts at its end;
    // a new start breaks the chain.
    path.cubicTo(QPointF(0, 2), QPointF(2, 2), QPointF(2, 1));
    path.lineTo(3, 1);
    path.moveTo(5, 5);
    path.lineTo(6, 5);
    const QList<QPointF> nodes = GvCadItemMaker::getNodesInQPath(path);
    QCOMPARE(nodes.size(), 10);
    QCOMPARE(nodes.mid(6), (QList<QPointF>{{2, 1}, {3, 1}, {5, 5}, {6, 5}}));
}

void TstFigures::boundRect()
{
    // Nothing: an empty rectangle, not one at ±1e30.
    const QRectF none = GvCadItemMaker::makeBoundRect({});
    QVERIFY(none.isNull());
    GvCadItem4_PLine a(nullptr), b(nullptr);
    const QList<QPointF> pa{QPointF(0, 0), QPointF(3, 4)}, pb{QPointF(-2, 1), QPointF(1, 1)};
    a.SetNodes(&pa, -1);
    b.SetNodes(&pb, -1);
    QCOMPARE(GvCadItemMaker::makeBoundRect({&a, &b}), QRectF(-2, -4, 5, 4));
    QCOMPARE(GvCadItemMaker::makeBoundRect({&b, &a}), QRectF(-2, -4, 5, 4));
}

void TstFigures::metafile()
{
    // A contour plot with its title, written and read back record by record.
    GvCAD2dApp doc;
    sandMaterial(doc);
    quadGrid(*doc.getMesh(), 4, 2, 0, 2, 0, 1);
    addNodeState(*doc.getSeepStates(), QStringLiteral("步1"),
                 {[](double x, double) { return 10 - 3 * x; }, [](double, double) { return 1.0; }});
    std::unique_ptr<GvCadItem> contour(GvCadItemMaker::makeContourItem(&doc, 1, 0, QStringLiteral("水头(m)")));
    QVERIFY(contour);
    std::unique_ptr<GvCadItem> title(GvCadItemMaker::makeGraphTitleItem(
        GvCadItemMaker::makeBoundRect({contour.get()}), QStringLiteral("水头等值线"), 1));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("contour.emf"));
    QVERIFY(GvCadItemMaker::makeWmf({contour.get(), title.get()}, file));
    const EmfContent emf = readEmf(file);
    QVERIFY(emf.valid);
    QVERIFY(emf.texts.contains(QStringLiteral("水头等值线")));
    // One label per line: h = 10 - 3x spans 4 .. 10 in 11 steps of 6/11.
    QVERIFY(emf.texts.contains(QStringLiteral("4.55")));   // 4 + 6/11
    QVERIFY(emf.lineTos >= 12);
    // A missing folder is made; a file standing where the folder should be
    // makes the write fail, and the failure is reported.
    QVERIFY(GvCadItemMaker::makeWmf({contour.get()}, dir.filePath(QStringLiteral("new/folder/x.emf"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("new/folder/x.emf"))));
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!GvCadItemMaker::makeWmf({contour.get()}, dir.filePath(QStringLiteral("blocker/x.emf"))));
}

GV_TEST_CLASS(TstFigures)
#include "tst_figures.moc"
