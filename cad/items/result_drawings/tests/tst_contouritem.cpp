// The contour item: level texts, label thinning and the sign filters,
// percent labels, lines appended with their own levels, label placement
// and dragging, colours by level, transforms that take the lines along,
// and the exports.
#include "gvcad2d.h"
#include "gvcaditem31_contour.h"
#include "gvcadundo.h"
#include "gvtestregistry.h"
#include "gvwmf.h"
#include "options.h"
#include "propertydata.h"
#include "tst_analysisfixture.h"
#include "tst_itemfixture.h"
#include "tst_resultfixture.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QtTest>

#include <cmath>

using namespace itemtest;
using namespace resulttest;

namespace {

// One level line per level, at y = its index (model coordinates).
std::unique_ptr<GvCadItem31_Contour> levelLines(const QList<double>& levels)
{
    QList<QList<QPointF>> lines;
    QList<int> index;
    for (int k = 0; k < levels.size(); ++k) {
        lines << QList<QPointF>{QPointF(0, k), QPointF(10, k)};
        // Line k carries index k into levels, so line, level and label share one number in the
        // tests built on this helper. Model y = k is stored as scene y = -k.
        index << k;
    }
    auto c = std::make_unique<GvCadItem31_Contour>();
    c->setTextHeight(1.0);
    c->setContour(lines, index, levels, QStringLiteral("h"), 0, false);
    return c;
}

// No caller runs make() after this, so the tests also rely on the item rebuilding its labels,
// lines and colours by itself when a sheet value changes.
void setSheet(GvCadItem& item, const char* caption, const QVariant& value)
{
    item.GetProperty()->setPropertyValue(u(caption), value);
}

// The turn of a label in degrees, as its transform gives it.
double labelTurn(const QGraphicsTextItem* label)
{
    const QTransform t = label->transform();
    // For a pure turn m11 is the cosine and m12 the sine. Scene y points down, so a positive
    // result is clockwise on screen and a text rising to the right gives a negative one.
    return std::atan2(t.m12(), t.m11()) * 180 / M_PI;
}

// The distance from a point to the nearest segment of a polyline.
double distanceToLine(QPointF p, const QList<QPointF>& line)
{
    // A polyline of fewer than two points keeps this huge value, so a check such as < 1e-9 fails
    // on lost lines instead of passing.
    double best = 1e30;
    for (int i = 0; i + 1 < line.size(); ++i) {
        const QLineF s(line[i], line[i + 1]);
        const QPointF d = s.p2() - s.p1();
        const double len2 = QPointF::dotProduct(d, d);
        // t is the foot of the perpendicular as a share of the segment, held to 0..1 so that it
        // stays between the ends. For p (2, 3) and the segment (0, 0) to (10, 0) it is 20 / 100 =
        // 0.2, giving the point (2, 0) and distance 3. A segment of no length uses its first
        // point, which avoids dividing by 0.
        const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - s.p1(), d) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, QLineF(p, s.pointAt(t)).length());
    }
    return best;
}

} // namespace

// QtTest runs initTestCase first, then the private slots in the order declared; a slot ending in
// _data fills the rows that its partner reads with QFETCH. Each test builds its own items, so
// apart from the shared options no test needs another to have run.
class TstContourItem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheet();
    void doubleTrim_data();
    void doubleTrim();
    void labelsAndSigns_data();
    void labelsAndSigns();
    void percent_data();
    void percent();
    void addLines_offsetsIndices();
    void labelPlacement_data();
    void labelPlacement();
    void colours_data();
    void colours();
    void withoutLevels_drawsNothing();
    void dragLabel();
    void moveAndUndo();
    void transforms_takeTheLines_data();
    void transforms_takeTheLines();
    void exports();
};

void TstContourItem::initTestCase()
{
    // The options have to exist before the tests run: sheet() reads the default precision from
    // them.
    options::create();
}

void TstContourItem::sheet()
{
    GvCadItem31_Contour c;
    QCOMPARE(c.GetType(), 31);
    QCOMPARE(c.GetTypeName(), u("等值线"));
    QCOMPARE(c.lineWidth, 1);
    QCOMPARE(c.wmfTextShift, 1);
    const PropertyData* p = c.GetProperty();
    QCOMPARE(p->GetTableName(), u("等值线"));
    QCOMPARE(sheetNames(p), (QStringList{u("显示"), u("层名"), u("线宽"), u("文字颜色"), u("最大值颜色"),
                                         u("最小值颜色"), u("字高"), u("数值精度"), u("数值标签间隔"),
                                         u("正值等值线"), u("负值等值线"), u("%形式")}));
    // One type for each name above, in the same order, so a new sheet row has to be added to both
    // lists at the same place.
    QCOMPARE(sheetTypes(p), (QList<int>{-1, 11, 2, 1, 1, 1, 4, 2, 2, 6, 6, 6}));
    // Compared with the option rather than a fixed number, so the test holds whatever precision is
    // set there.
    QCOMPARE(p->GetValue(u("数值精度")).toInt(), options::getOption_post(u("数值精度")).toInt());
    QCOMPARE(p->GetValue(u("正值等值线")).toBool(), true);
    QCOMPARE(p->GetValue(u("%形式")).toBool(), false);
}

void TstContourItem::doubleTrim_data()
{
    QTest::addColumn<int>("precision");
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    // Precision counts significant digits, not decimals: 12.3456 at 3 keeps one decimal, while
    // 12.34567 at 5 keeps three and rounds to 12.346.
    QTest::newRow("decimals cut to 3 digits") << 3 << 12.3456 << "12.3";
    QTest::newRow("whole number") << 3 << 100.0 << "100";
    QTest::newRow("large: exponent") << 3 << 1234567.0 << "1.23e+06";
    QTest::newRow("small: exponent") << 3 << 0.00001234 << "1.23e-05";
    QTest::newRow("negative") << 3 << -2.0 << "-2";
    QTest::newRow("fraction") << 3 << 0.5 << "0.5";
    QTest::newRow("zero") << 3 << 0.0 << "0";
    QTest::newRow("five digits") << 5 << 12.34567 << "12.346";
    // Rounding to two digits carries 99.96 up to 100, which has three digits before the point. The
    // row expects it written out, not as an exponent.
    QTest::newRow("rounded up to a whole") << 2 << 99.96 << "100";
}

void TstContourItem::doubleTrim()
{
    QFETCH(int, precision);
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(GvCadItem31_Contour::DoubleTrim(precision, x), text);
}

void TstContourItem::labelsAndSigns_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<bool>("positive");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("shown");
    const QList<bool> all{true, true, true, true, true};
    QTest::newRow("every level") << 0 << true << true << QStringList{"-2", "-1", "0", "1", "2"} << all;
    // An interval of n leaves n blanks between two texts, so index k is written when k is a
    // multiple of n + 1. With 2 these are indices 0 and 3, the levels -2 and 1. Only the texts
    // thin out; all lines stay shown.
    QTest::newRow("interval 1: every second") << 1 << true << true << QStringList{"-2", "", "0", "", "2"} << all;
    QTest::newRow("interval -1 counts as 1") << -1 << true << true << QStringList{"-2", "", "0", "", "2"} << all;
    QTest::newRow("interval 2: every third") << 2 << true << true << QStringList{"-2", "", "", "1", ""} << all;
    // Unlike the interval, a sign filter removes the line together with its text. The level 0 has
    // no sign and passes both filters.
    QTest::newRow("negatives off, 0 kept")
        << 0 << false << true << QStringList{"", "", "0", "1", "2"} << QList<bool>{false, false, true, true, true};
    QTest::newRow("positives off, 0 kept")
        << 0 << true << false << QStringList{"-2", "-1", "0", "", ""} << QList<bool>{true, true, true, false, false};
    QTest::newRow("both off: the 0 level alone")
        << 0 << false << false << QStringList{"", "", "0", "", ""} << QList<bool>{false, false, true, false, false};
    // Index 3 shows the difference between the two: the interval blanks the text of level 1, but
    // its line is still shown.
    QTest::newRow("interval and sign together")
        << 1 << false << true << QStringList{"", "", "0", "", "2"} << QList<bool>{false, false, true, true, true};
}

void TstContourItem::labelsAndSigns()
{
    QFETCH(int, interval);
    QFETCH(bool, negative);
    QFETCH(bool, positive);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, shown);
    auto c = levelLines({-2, -1, 0, 1, 2});
    setSheet(*c, "数值标签间隔", interval);
    setSheet(*c, "负值等值线", negative);
    setSheet(*c, "正值等值线", positive);

    QCOMPARE(c->getLevelStrings(), texts);
    QCOMPARE(c->getLineShown(), shown);
    // The labels show the texts; the picking path holds the lines shown.
    QStringList expected;
    for (const QString& t : texts)
        if (!t.isEmpty())
            expected << t;
    // shownLabels returns its texts sorted as strings, with "-1" before "-2", so the expected list
    // needs the same order rather than that of the levels.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(shownLabels(*c), expected);
    // Segments can stand for lines here only because each line of levelLines has two points and so
    // a single segment.
    QCOMPARE(int(segments(c->path).size()), int(shown.count(true)));
    QStringList commands = c->GetAutoCadCommands();
    QCOMPARE(int(commands.filter("pline2d").size()), int(shown.count(true)));
}

void TstContourItem::percent_data()
{
    QTest::addColumn<QList<double>>("levels");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("lowest 0 %, highest 100 %") << QList<double>{10, 20, 30} << QStringList{"0%", "50%", "100%"};
    // A percentage is the level's place between the lowest and the highest: (0 - (-4)) / (12 -
    // (-4)) = 4 / 16 = 25%.
    QTest::newRow("across 0") << QList<double>{-4, 0, 12} << QStringList{"0%", "25%", "100%"};
    // Highest and lowest are the same, so there is no range to divide by; such levels read 0%.
    QTest::newRow("one level: a range of nothing") << QList<double>{5} << QStringList{"0%"};
    QTest::newRow("equal levels") << QList<double>{5, 5} << QStringList{"0%", "0%"};
}

void TstContourItem::percent()
{
    QFETCH(QList<double>, levels);
    QFETCH(QStringList, texts);
    auto c = levelLines(levels);
    setSheet(*c, "%形式", true);
    QCOMPARE(c->getLevelStrings(), texts);

    // setContour sets the form without a change signal and rebuilds.
    QList<QList<QPointF>> lines;
    QList<int> index;
    for (int k = 0; k < levels.size(); ++k) {
        lines << QList<QPointF>{QPointF(0, k), QPointF(1, k)};
        index << k;
    }
    GvCadItem31_Contour fresh;
    fresh.setContour(lines, index, levels, QStringLiteral("h"), 0, true);
    // The last argument of setContour is a second way into the percent form. It has to leave the
    // switch on in the sheet and give the same texts as switching it on there.
    QCOMPARE(fresh.GetProperty()->GetValue(u("%形式")).toBool(), true);
    QCOMPARE(fresh.getLevelStrings(), texts);
}

void TstContourItem::addLines_offsetsIndices()
{
    auto c = levelLines({1, 2, 3});
    // The indices passed in count within the added levels. Three levels are already held, so 0 and
    // 1 become 3 and 4.
    c->AddLines({{QPointF(0, 5), QPointF(10, 5)}, {QPointF(0, 6), QPointF(10, 6)}}, {0, 1}, {7, 8});
    QCOMPARE(c->getLevelIndex(), (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(c->getLevels(), (QList<double>{1, 2, 3, 7, 8}));
    QCOMPARE(c->getLines().size(), 5);
    QCOMPARE(c->GetNodes()->size(), 5);
    // Added lines are turned from model to scene like the first ones: y = 6 is stored as -6.
    QCOMPARE(c->getLines().at(4).first(), QPointF(0, -6));
    QCOMPARE(shownLabels(*c), (QStringList{"1", "2", "3", "7", "8"}));
    QCOMPARE(c->getVarName(), QStringLiteral("h"));
    QCOMPARE(c->getLoadId(), 0);

    // A line of one point has nowhere to put its label: left out.
    c->AddLines({{QPointF(3, 3)}, {QPointF(0, 7), QPointF(10, 7)}}, {0, 0}, {9});
    // Five levels were held, so index 0 of the new level 9 becomes 5. Just one entry appears
    // although two lines were passed, which keeps indices and lines paired after the one-point
    // line is dropped.
    QCOMPARE(c->getLevelIndex().mid(5), QList<int>{5});
    QCOMPARE(c->getLines().size(), 6);

    // An item holding 3 levels gets indices 3 and 4 for the new ones.
    auto d = levelLines({1, 2, 3});
    d->AddLines({{QPointF(0, 5), QPointF(10, 5)}}, {1}, {7, 8});
    // The new index is 1 + 3 = 4 even though no line uses level 7 at index 3: indices follow the
    // levels, not the number of lines.
    QCOMPARE(d->getLevelIndex().last(), 4);
}

void TstContourItem::labelPlacement_data()
{
    QTest::addColumn<QList<QPointF>>("line");   // model coordinates
    QTest::addColumn<QPointF>("at");            // scene coordinates
    QTest::addColumn<double>("angle");
    // Points at 0.49 and 0.51 of the length; the one with the smaller x.
    QTest::newRow("left to right") << QList<QPointF>{QPointF(0, 1), QPointF(10, 1)} << QPointF(4.9, -1) << 0.0;
    // Measured from the right end, 0.49 of the length falls at x = 5.1 and 0.51 at x = 4.9. Taking
    // the smaller x gives the same place and turn as the row above, so the text is not upside
    // down.
    QTest::newRow("right to left reads left to right")
        << QList<QPointF>{QPointF(10, 1), QPointF(0, 1)} << QPointF(4.9, -1) << 0.0;
    QTest::newRow("rising at 45 degrees")
        << QList<QPointF>{QPointF(0, 0), QPointF(10, 10)} << QPointF(4.9, -4.9) << -45.0;
    // The length is 6 + 4 = 10, so both points, at 4.9 and 5.1, lie on the level first leg and the
    // turn is 0.
    QTest::newRow("bent: middle of the length")
        << QList<QPointF>{QPointF(0, 0), QPointF(6, 0), QPointF(6, 4)} << QPointF(4.9, 0) << 0.0;
}

void TstContourItem::labelPlacement()
{
    QFETCH(QList<QPointF>, line);
    QFETCH(QPointF, at);
    QFETCH(double, angle);
    GvCadItem31_Contour c;
    c.setTextHeight(1.0);
    c.setContour({line}, {0}, {1.5}, QStringLiteral("h"), 0, false);
    // value(0) gives a default point when the list is empty, so a missing node fails the
    // comparison instead of reading past the end.
    QVERIFY2(nearPt(c.GetNodes()->value(0), at, 1e-9), qPrintable(str(c.GetNodes()->value(0))));
    QVERIFY(near(c.getLabelAngles().value(0), angle, 1e-9));
    QVERIFY(near(labelTurn(c.textItems.value(0)), angle, 1e-6));
    // Centred on its point.
    QVERIFY(nearPt(labelCentre(c.textItems.value(0)), at, 1.0));
}

void TstContourItem::colours_data()
{
    QTest::addColumn<QList<double>>("levels");
    QTest::addColumn<QList<QColor>>("colours");
    const QColor lo(0, 0, 0), hi(200, 100, 50);
    // A third of the way: 200/3 = 66.7, 33.3, 16.7, truncated.
    QTest::newRow("linear, truncated")
        << QList<double>{0, 1, 3} << QList<QColor>{lo, QColor(66, 33, 16), hi};
    // With equal levels there is no range to interpolate over, as in the percent form.
    QTest::newRow("one value: the minimum colour") << QList<double>{2, 2} << QList<QColor>{lo, lo};
}

void TstContourItem::colours()
{
    QFETCH(QList<double>, levels);
    QFETCH(QList<QColor>, colours);
    auto c = levelLines(levels);
    setSheet(*c, "最小值颜色", QColor(0, 0, 0));
    setSheet(*c, "最大值颜色", QColor(200, 100, 50));
    QCOMPARE(c->getLevelColours(), colours);
}

void TstContourItem::withoutLevels_drawsNothing()
{
    GvCadItem31_Contour c;
    c.make();
    QVERIFY(c.path.isEmpty());
    QVERIFY(c.textItems.isEmpty());
    // The line's index 0 refers to a level that does not exist. The item has to draw nothing
    // rather than look it up.
    c.setContour({{QPointF(0, 0), QPointF(1, 0)}}, {0}, {}, QStringLiteral("h"), 0, false);
    QVERIFY(c.path.isEmpty());
    QVERIFY(c.textItems.isEmpty());
}

void TstContourItem::dragLabel()
{
    auto c = levelLines({1, 2});
    const QList<QPointF> before = *c->GetNodes();

    // The preview runs from the mouse to the nearest point of the line.
    c->draging(0, QPointF(2, -3));
    QVERIFY(c->previewing);
    const QList<QLineF> preview = segments(c->previewPath);
    QCOMPARE(preview.size(), 1);
    QVERIFY(nearPt(preview[0].p1(), QPointF(2, -3)) && nearPt(preview[0].p2(), QPointF(2, 0)));

    // Released with no label: only the preview goes.
    c->dragComplete(-1, QPointF(2, -3));
    QVERIFY(!c->previewing);
    QCOMPARE(*c->GetNodes(), before);

    // Released on a label: it moves onto its line there.
    c->dragComplete(1, QPointF(7, 0));
    QVERIFY(nearPt(c->GetNodes()->value(1), QPointF(7, -1)));
    QCOMPARE(c->GetNodes()->value(0), before[0]);
    QVERIFY(nearPt(labelCentre(c->textItems[1]), QPointF(7, -1), 1.0));
}

// Moving takes the lines with the labels; undo gives both back.
void TstContourItem::moveAndUndo()
{
    GvCAD2d e;
    auto owned = contourSample();
    // The unique_ptr gives the item up before the editor gets it and will not delete it at the end
    // of the test; c only looks at it.
    GvCadItem31_Contour* c = owned.release();
    e.addItem(c, true);
    const QByteArray before = c->toByteArray();
    const QList<QList<QPointF>> lines = c->getLines();

    // The step is opened before the move, so that undo has the move to take back.
    e.getUndo()->addStep();
    c->moveComplete(5, -2, 0);
    for (int i = 0; i < lines.size(); ++i) {
        for (int j = 0; j < lines[i].size(); ++j)
            QCOMPARE(c->getLines()[i][j], lines[i][j] + QPointF(5, -2));
    }
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY(distanceToLine(c->GetNodes()->value(i), c->getLines()[i]) < 1e-9);
    e.undo();
    // Comparing whole records covers lines, labels and sheet at once. c is read after the undo, so
    // undo must restore this same object, not put a new one in its place.
    QCOMPARE(c->toByteArray(), before);
}

void TstContourItem::transforms_takeTheLines_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("mirror") << 0;
    QTest::newRow("rotate") << 1;
    QTest::newRow("scale") << 2;
}

// The labels stay on their lines, each turned along its line.
void TstContourItem::transforms_takeTheLines()
{
    QFETCH(int, kind);
    auto c = contourSample();
    const QList<QList<QPointF>> lines = c->getLines();
    switch (kind) {
    // The axis x = 20 lies outside the sample, whose x runs from 0 to 10, so no line is mirrored
    // onto itself.
    case 0: c->mirroriComplete(QPointF(20, 0), QPointF(20, -10), false); break;
    case 1: c->rotateComplete(QPointF(0, 0), 90, false); break;
    case 2: c->scaleComplete(QPointF(0, 0), 2, false); break;
    }
    for (int i = 0; i < lines.size(); ++i) {
        // Without this check a transform that moved neither lines nor labels would pass the
        // distance check below.
        QVERIFY(c->getLines()[i] != lines[i]);
        QVERIFY2(distanceToLine(c->GetNodes()->value(i), c->getLines()[i]) < 1e-9,
                 qPrintable(QString::number(i)));
    }
    // The straight first line: its label along it.
    const QLineF first(c->getLines()[0].first(), c->getLines()[0].last());
    // QLineF::angle() counts counter-clockwise and the label's turn clockwise, so for parallel
    // directions they cancel: 45 + (-45) = 0. The remainder by 180 allows a text that reads
    // against the line's direction. Rounding may leave it just under 180 instead of at 0, so both
    // ends are accepted below.
    const double along = std::fmod(std::abs(c->getLabelAngles()[0] + first.angle()), 180.0);
    QVERIFY2(near(along, 0, 1e-6) || near(along, 180, 1e-6), qPrintable(QString::number(along)));
}

void TstContourItem::exports()
{
    auto c = levelLines({-1, 1, 2});
    setSheet(*c, "负值等值线", false);
    setSheet(*c, "最小值颜色", QColor(0, 0, 255));
    setSheet(*c, "最大值颜色", QColor(255, 0, 0));

    // Lines shown, in their level's colour, y up; then the labels.
    const QStringList lines = c->GetAutoCadCommands();
    QCOMPARE(lines.size(), 4);
    // The hidden level -1 still counts in the colour range: level 1 lies (1 + 1) / 3 = 2/3 of the
    // way from blue to red, giving 170, 0, 85. The last four numbers are the points (0, 1) and
    // (10, 1).
    QCOMPARE(lines[0], QStringLiteral("draw,pline2d,170,0,85,1,0,1,10,1"));
    QCOMPARE(lines[1], QStringLiteral("draw,pline2d,255,0,0,1,0,2,10,2"));
    QVERIFY(lines[2].startsWith("draw,text,") && lines[3].startsWith("draw,text,"));

    GvWmf wmf;
    c->exportWmf(&wmf);
    const EmfCounts counts = countEmf(wmf, "contour.emf");
    // One text for each line shown; the label of the hidden level -1 must not reach the file.
    QCOMPARE(counts.texts, 2);
    QCOMPARE(counts.lines, 2 + 4);   // and the writer's four corner marks
}

GV_TEST_CLASS(TstContourItem)
#include "tst_contouritem.moc"
