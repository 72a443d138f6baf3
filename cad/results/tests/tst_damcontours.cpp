// From a solved section to a figure: a homogeneous dam meshed in a
// document, a steady seepage run with the reservoir on the upstream face
// and a seepage face downstream, then head and pressure contours drawn into
// the document, rendered to PNG and written as a metafile.
#include "contoursetting.h"
#include "gvcaditem31_contour.h"
#include "gvcaditemmaker.h"
#include "gvcaditems.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"
#include "tst_emfreader.h"
#include "tst_makerfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace makertest;

namespace {

constexpr double reservoir = 8;   // m above the base

GvCadItem* addBoundary(GvCAD2dApp& doc, int type, const QList<QPointF>& model)
{
    GvCadItem* item = GvCadItems::newItem(type, QStringLiteral("工况1"));
    item->SetNodes(&model, -1);
    doc.addItem(item, true);
    return item;
}

// The dam of the fixture (40 m base, 10 m high, slopes 1 : 1.5) with the
// reservoir at 8 m and a seepage face on the whole downstream slope.
bool solvedDam(GvCAD2dApp& doc)
{
    sandMaterial(doc);
    damMesh(*doc.getMesh(), 40, 10);
    doc.getMesh()->saveMatNames(doc.getMaterials()->getMatNames());
    GvCadItem* up = addBoundary(doc, 18, {QPointF(0, 0), QPointF(1.5 * reservoir, reservoir)});
    up->GetProperty()->setPropertyValue(QStringLiteral("水位H(m)"), reservoir);
    addBoundary(doc, 20, {QPointF(40, 0), QPointF(25, 10)});
    return doc.seepSolve(false, false) >= 0 && doc.getSeepStates()->count() >= 1;
}

// The drawing rendered at 40 pixels a metre, white ground; false when nothing
// was drawn.
bool savePicture(GvCAD2dApp& doc, const QString& name)
{
    const QRectF region = doc.getScene()->itemsBoundingRect().adjusted(-2, -2, 2, 2);
    QImage image((region.size() * 40).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        doc.getScene()->render(&p, QRectF(image.rect()), region);
    }
    return !gvtest::drawnExtent(image, Qt::white).isEmpty() && image.save(gvtest::picturePath(name));
}

} // namespace

class TstDamContours : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { options::create(); }
    void contours_data();
    void contours();
};

void TstDamContours::contours_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("picture");
    QTest::newRow("head") << QStringLiteral("水头(m)") << QStringLiteral("dam_head_contours.png");
    QTest::newRow("pressure head") << QStringLiteral("水压(m)") << QStringLiteral("dam_pressure_contours.png");
}

void TstDamContours::contours()
{
    QFETCH(QString, variable);
    QFETCH(QString, picture);
    GvCAD2dApp doc;
    QVERIFY(solvedDam(doc));
    femStates* states = doc.getSeepStates();
    const int last = states->count() - 1;
    ContourSetting setting(doc.getMaterials(), doc.getMesh(), states, last, variable);
    QCOMPARE(setting.Initialize(), 0);
    GvCadItemMaker::drawContour(&setting, &doc);
    auto* contour = dynamic_cast<GvCadItem31_Contour*>(doc.GvItems(31).value(0));
    QVERIFY(contour);
    QVERIFY(contour->getLines().size() >= 5);
    // Every contour point carries its level: looked up again in the results
    // it gives the level within 1 % of the 8 m range (the lines are traced
    // on straight pieces of the element field; a point on a wrong level
    // would be off by a level spacing, 0.8 m). Points on the outline may
    // fall just outside an element: most must be found.
    int points = 0, found = 0;
    for (int i = 0; i < contour->getLines().size(); ++i) {
        const double level = contour->getLevels().at(contour->getLevelIndex().at(i));
        for (const QPointF& p : contour->getLines().at(i)) {
            ++points;
            double v = 0;
            const double xyz[3] = {p.x(), -p.y(), 0};
            if (states->get1ValueAtPoint(variable, xyz, last, v) != 0)
                continue;
            ++found;
            QVERIFY2(std::fabs(v - level) < 0.01 * reservoir,
                     qPrintable(QStringLiteral("%1 at level %2").arg(v).arg(level)));
        }
    }
    QVERIFY(2 * found > points);
    // Heads lie between the dry toe (0 m) and the reservoir (8 m);
    // pressure heads between 0 (the phreatic line) and the reservoir depth
    // at the upstream heel (8 m). A draining seepage-face node is held
    // 5 mm below its elevation, so the toe's head may be -0.005 m.
    const double faceMargin = 0.005;
    for (double level : contour->getLevels())
        QVERIFY2(level > -faceMargin - 1e-9 && level < reservoir + 1e-9, qPrintable(QString::number(level)));
    // The phreatic line enters at the reservoir level on the upstream face
    // (x = 1.5 y) and leaves on the downstream face above the toe.
    QVERIFY(!doc.GvItems(4).isEmpty());
    bool entry = false, exit = false;
    for (GvCadItem* line : doc.GvItems(4)) {
        for (const QPointF& s : line->GetCoor(false)) {
            const QPointF p(s.x(), -s.y());
            entry = entry || (std::fabs(p.y() - reservoir) < 0.5 && std::fabs(p.x() - 1.5 * p.y()) < 0.5);
            exit = exit || (std::fabs(p.x() - (40 - 1.5 * p.y())) < 0.5 && p.y() > 0.05 && p.y() < reservoir);
        }
    }
    QVERIFY(entry);
    QVERIFY(exit);
    QVERIFY(savePicture(doc, picture));
    // The figure as a metafile: the contour lines, their labels and the title.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dam.emf"));
    QVERIFY(GvCadItemMaker::makeWmf(doc.GvItems(), file));
    const EmfContent emf = readEmf(file);
    QVERIFY(emf.valid);
    QVERIFY(emf.texts.contains(states->at(last)->getStateName() + QStringLiteral(",") + variable
                               + QStringLiteral("等值线")));
    QVERIFY(emf.lineTos > contour->getLines().size());
}

GV_TEST_CLASS(TstDamContours)
#include "tst_damcontours.moc"
