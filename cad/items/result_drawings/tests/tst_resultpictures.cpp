// A picture of every result item class, rendered as the editor shows it,
// written into the build folder for a person to look at: contours with
// their labels, an arrow field, text and number groups with Chinese
// texts, section values, an internal-force diagram over a frame and
// principal stresses.
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"
#include "tst_analysisfixture.h"
#include "tst_itemfixture.h"
#include "tst_resultfixture.h"

#include <QGraphicsScene>
#include <QtTest>

#include <cmath>

using namespace itemtest;
using namespace resulttest;

namespace {

void setSheet(GvCadItem& item, const char* caption, const QVariant& value)
{
    item.GetProperty()->setPropertyValue(u(caption), value);
}

// Circles of the head h = 40 - r around the origin at every 5 m from 15 to
// 35 (model coordinates), each a polyline of 72 sides.
GvCadItem* contours()
{
    auto* c = new GvCadItem31_Contour();
    setSheet(*c, "最小值颜色", QColor(0, 80, 255));
    setSheet(*c, "最大值颜色", QColor(255, 40, 0));
    c->setTextHeight(2.0);
    QList<QList<QPointF>> lines;
    QList<int> index;
    QList<double> levels;
    for (int k = 0; k < 5; ++k) {
        const double r = 25 - 5 * k;
        QList<QPointF> ring;
        for (int i = 0; i <= 72; ++i)
            ring << r * QPointF(std::cos(i * M_PI / 36), std::sin(i * M_PI / 36));
        lines << ring;
        index << k;
        levels << 40 - r + 0.125;
    }
    c->setContour(lines, index, levels, u("水头(m)"), 0, false);
    return c;
}

// A whirl: (-y, x) / 10 on a grid, arrow length 4.
GvCadItem* arrows()
{
    auto* a = new GvCadItem32_ArrowField();
    setSheet(*a, "箭头长度", 4.0);
    setSheet(*a, "最小值颜色", QColor(0, 200, 255));
    setSheet(*a, "最大值颜色", QColor(255, 60, 60));
    setSheet(*a, "线宽", 2);
    QList<QPointF> points;
    QList<double> vx, vy;
    for (int i = -5; i <= 5; ++i) {
        for (int j = -5; j <= 5; ++j) {
            points << QPointF(5 * i, 5 * j);
            vx << -j / 2.0;
            vy << i / 2.0;
        }
    }
    a->set(points, vx, vy, 0);
    return a;
}

GvCadItem* texts()
{
    auto* t = new GvCadItem34_TextGroup(u("材料"));
    t->setTextHeight(4.0);
    t->setTextColor(QColor(255, 255, 120));
    t->addText(QPointF(-25, -15), u("粘土心墙"));
    t->addText(QPointF(0, 0), u("砂砾石坝壳"));
    t->addText(QPointF(-20, 15), u("基岩 Rock"));
    t->make();
    return t;
}

GvCadItem* numbers()
{
    auto* n = new GvCadItem35_NumGroup(u("水头"));
    n->setTextHeight(4.0);
    n->setTextColor(QColor(120, 255, 120));
    n->addText(QPointF(-25, -15), "12.34567");
    n->addText(QPointF(0, 0), "-0.000123456");
    n->addText(QPointF(-20, 15), "1234567");
    n->make();
    return n;
}

// Pressure along a section: a half sine with a dip below zero.
GvCadItem* section()
{
    auto* s = new GvCadItem36_SectionValues();
    s->SetColor(QColor(120, 200, 255));
    s->setTextHeight(3.0);
    QList<QPointF> points;
    QList<double> values;
    for (int i = 0; i <= 12; ++i) {
        points << QPointF(-30 + 5 * i, 10);
        values << 80 * std::sin(i * M_PI / 12) - 60 * std::exp(-std::pow(i - 9, 2) / 2) - 10;
    }
    s->set(points, values);
    s->make();
    return s;
}

// A portal frame under a load on its beam: columns 20 high, fixed at
// their feet, a beam 30 long cut into four elements with a parabolic
// moment: -40 at the corners, 30 at the middle.
GvCadItem* frame()
{
    auto* m = new GvCadItem37_MNQ();
    m->SetColor(QColor(255, 200, 80));
    m->setTextHeight(8.0);
    const QPointF a(-15, 10), b(-15, -10), c(15, -10), d(15, 10);
    const auto beam = [](double t) { return -40 + 70 * 4 * t * (1 - t); };
    m->addBeam(QLineF(a, b), 20, -40);
    for (int i = 0; i < 4; ++i)
        m->addBeam(QLineF(b + (c - b) * i / 4.0, b + (c - b) * (i + 1) / 4.0), beam(i / 4.0),
                   beam((i + 1) / 4.0));
    m->addBeam(QLineF(c, d), -40, 20);
    m->make();
    return m;
}

// Stresses on a grid: compression growing with depth, tension near the top.
GvCadItem* stresses()
{
    auto* s = new GvCadItem40_mainStress();
    s->SetColor(QColor(255, 255, 255));
    setSheet(*s, "箭头长度", 6.0);
    for (int i = -3; i <= 3; ++i) {
        for (int j = -3; j <= 3; ++j) {
            const double depth = j + 4;
            s->addStress(QPointF(8 * i, 8 * j), 25 * depth, 10 * depth - 40, 15 * i);
        }
    }
    s->make();
    return s;
}

} // namespace

class TstResultPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void picture_data();
    void picture();
};

void TstResultPictures::initTestCase()
{
    options::create();
}

void TstResultPictures::picture_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    // How far the drawn pixels may stay from an item's node: a text placed
    // at a node begins after its first glyph's side bearing.
    QTest::addColumn<double>("slack");
    QTest::newRow("contours") << 0 << "result_31_contour.png" << 0.25;
    QTest::newRow("arrow field") << 1 << "result_32_arrowfield.png" << 0.25;
    QTest::newRow("text group") << 2 << "result_34_textgroup.png" << 1.0;
    QTest::newRow("number group") << 3 << "result_35_numgroup.png" << 1.0;
    QTest::newRow("section values") << 4 << "result_36_sectionvalues.png" << 0.25;
    QTest::newRow("internal forces") << 5 << "result_37_mnq.png" << 0.25;
    QTest::newRow("principal stresses") << 6 << "result_40_mainstress.png" << 0.25;
}

void TstResultPictures::picture()
{
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(double, slack);
    GvCadItem* (*const makers[])() = {contours, arrows, texts, numbers, section, frame, stresses};
    QGraphicsScene scene;
    scene.addItem(makers[kind]());
    // 70 x 70 units at 12 pixels a unit: a text height of 2 is 24 pixels.
    QCOMPARE(analysistest::pictureFault(&scene, QRectF(-35, -35, 70, 70), 12.0, file, slack), QString());
}

GV_TEST_CLASS(TstResultPictures)
#include "tst_resultpictures.moc"
