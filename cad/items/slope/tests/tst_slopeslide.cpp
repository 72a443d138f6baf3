// The slip surface: its slip curve and slice lines, the title with the
// safety factor and its short form, the underline, dragging the title,
// the record with its title repair, output and a picture.
#include "gvcaditem54_slopeslide.h"
#include "gvcaditemregistry.h"
#include "gvcaditems.h"
#include "gvtestregistry.h"
#include "gvwmf.h"
#include "options.h"
#include "propertydata.h"
#include "tst_analysisfixture.h"
#include "tst_itemfixture.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace itemtest;
using namespace analysistest;

namespace {

// These names repeat the sheet's row names character for character, since GetValue() and
// setPropertyValue() look the rows up by them.
const QString kTitle = QString::fromUtf8("滑面标题");
const QString kShown = QString::fromUtf8("滑面标题显示");
const QString kBars = QString::fromUtf8("绘制分条线");
const QString kUnderline = QString::fromUtf8("下划线");

// A slip circle of radius 10 about (0, 10) through (-8, 4), (0, 0) and
// (8, 4) in model coordinates, with three slice lines.
void fillSurface(GvCadItem54_SlopeSlide& s)
{
    // All three points lie 10 from (0, 10): for (-8, 4) the distance is the root of 64 + 36.
    s.AddArc(-8, 4, 0, 0, 8, 4, Qt::red, 2);
    // Each slice line starts on the circle and ends at y = 8. At x = 4 the foot is 10 - sqrt(84),
    // about 0.835, and at x = 0 it is 0.
    for (double x : {-4.0, 0.0, 4.0})
        s.AddQLine(QLineF(x, 10 - std::sqrt(100 - x * x), x, 8), Qt::yellow, 1);
}

// Returns null both when no label is visible and when there are several, so a leftover label fails
// a test just as a missing one does. Visibility is asked relative to the item, which therefore
// needs no scene.
QGraphicsTextItem* visibleTitle(const GvCadItem54_SlopeSlide& s)
{
    QGraphicsTextItem* found = nullptr;
    for (QGraphicsTextItem* t : s.textItems) {
        if (t->isVisibleTo(&s)) {
            if (found)
                return nullptr;   // more than one
            found = t;
        }
    }
    return found;
}

} // namespace

// Qt Test runs the private slots as tests in the order declared here. Two are special:
// initTestCase() runs once before the others, and title_data() supplies the rows that title() is
// called with.
class TstSlopeSlide : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void construction();
    void emptyWithoutSlices();
    void slipArc();
    void slicesSwitch();
    void title_data();
    void title();
    void titleShownAndUnderlined();
    void propertyChanges();
    void titleDrag();
    void selectedStrokes();
    void output();
    void picture();
};

void TstSlopeSlide::initTestCase()
{
    options::create();
}

void TstSlopeSlide::construction()
{
    GvCadItem54_SlopeSlide s;
    QCOMPARE(s.GetType(), 54);
    QCOMPARE(s.GetTypeName(), u("slope滑块"));
    QCOMPARE(s.zValue(), -0.1);
    QCOMPARE(s.vPosition, 0.0);
    QCOMPARE(s.minNodes, 1);
    QCOMPARE(s.maxNodes, 1);
    QVERIFY(!s.textFollowsColor);
    QVERIFY(s.underline);
    QCOMPARE(s.hAlign, 0);
    QVERIFY(s.linePoints.isEmpty() && s.texts.isEmpty() && s.nodes.isEmpty());
    const PropertyData* p = s.GetProperty();
    QCOMPARE(p->GetTableName(), u("slope滑块"));
    QCOMPARE(sheetNames(p), QStringList({u("显示"), u("层名"), u("文字颜色"), u("下划线"), u("字高"),
                                         kBars, kTitle, kShown}));
    // The types run parallel to the names just above, eight of each, so a row added to the sheet
    // has to be added to both lists.
    QCOMPARE(sheetTypes(p), QList<int>({-1, 11, 1, 6, 4, 6, 5, 5}));
    QCOMPARE(p->GetValue(kBars).toBool(), true);
    QCOMPARE(p->GetValue(kUnderline).toBool(), true);
    // The full title is read-only in the sheet, while the shown form can be edited;
    // propertyChanges() relies on that split.
    QVERIFY(!p->isEditable(p->varIndex(kTitle)));
    QVERIFY(p->isEditable(p->varIndex(kShown)));

    // The factory must build the right class from the type number alone. The caller owns the new
    // item, hence the unique_ptr.
    std::unique_ptr<GvCadItem> made(GvCadItems::newItem(54, QString()));
    QVERIFY(made);
    QCOMPARE(QString(made->metaObject()->className()), QStringLiteral("GvCadItem54_SlopeSlide"));
}

void TstSlopeSlide::emptyWithoutSlices()
{
    GvCadItem54_SlopeSlide s;
    // With the slice lines off, make() keeps the first primitive only. Here there is no first one,
    // and it has to get by with empty lists.
    s.setBarShow(false);
    s.make();
    QVERIFY(s.path.isEmpty());
    QVERIFY(s.linePaths.isEmpty());
    QVERIFY(s.GetCoor(true).isEmpty());
    QCOMPARE(visibleTitle(s), nullptr);
}

// The slip curve is stored in scene coordinates; its coordinates are the
// 41 points of the circle through the three points.
void TstSlopeSlide::slipArc()
{
    GvCadItem54_SlopeSlide s;
    fillSurface(s);
    // AddArc() takes y up and stores y down, so (-8, 4) is kept as (-8, -4).
    QCOMPARE(s.linePoints.first(), pts({QPointF(-8, -4), QPointF(0, 0), QPointF(8, -4)}));
    // One kind per primitive, in the order they were added: 1 for the arc, 0 for each of the three
    // straight lines.
    QCOMPARE(s.lineKinds, QList<int>({1, 0, 0, 0}));
    // GetCoor(true) turns y up again, so the checks below use the circle in model coordinates with
    // its centre at (0, 10).
    const QList<QPointF> up = s.GetCoor(true);
    QCOMPARE(up.size(), 41);
    // Either end may come first; the direction of the curve is not part of the rule.
    QVERIFY(nearPt(up.first(), QPointF(-8, 4), 1e-9) || nearPt(up.first(), QPointF(8, 4), 1e-9));
    for (const QPointF& p : up) {
        QVERIFY(near(std::hypot(p.x(), p.y() - 10), 10.0, 1e-9));
        // The radius alone would also accept the other arc between the same ends, which climbs to
        // y = 20. The bound at y = 4 rules it out.
        QVERIFY(p.y() <= 4 + 1e-9);   // the lower arc, through (0, 0)
    }
    QVERIFY(std::any_of(up.cbegin(), up.cend(), [](QPointF p) { return nearPt(p, QPointF(0, 0), 1e-9); }));
}

void TstSlopeSlide::slicesSwitch()
{
    GvCadItem54_SlopeSlide s;
    fillSurface(s);
    s.make();
    // One slip curve and three slice lines.
    QCOMPARE(s.linePaths.size(), 4);
    // Off: the slip curve alone, once make() has run.
    s.setBarShow(false);
    // setBarShow() changes the setting only. The four paths stay until make() rebuilds them.
    QCOMPARE(s.linePaths.size(), 4);
    s.make();
    QCOMPARE(s.linePaths.size(), 1);
    // What remains is the first primitive, so the slip curve has to be added before the slice
    // lines.
    QCOMPARE(s.linePaths.first(), GvCadItem33_Compound::makePath(s.linePoints.first(), 1));
    // Through the sheet it takes effect at once.
    s.GetProperty()->setPropertyValue(kBars, true);
    // No make() is called here: the edit in the sheet triggers the rebuild itself.
    QCOMPARE(s.linePaths.size(), 4);
}

void TstSlopeSlide::title_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("shorten");
    QTest::addColumn<QString>("shown");
    // Fields are separated by commas. Shortening drops the leading job field and the fields 0g,
    // u'=0, 无渗流 and 无降雨, which leaves Fs=1.235 and Bishop法.
    const QString full = u("工况1,Fs=1.235,0g,u'=0,无渗流,无降雨,Bishop法");
    QTest::newRow("shortened: factor and method") << full << true << u("Fs=1.235,Bishop法");
    QTest::newRow("not shortened") << full << false << full;
    QTest::newRow("only the job field and the factor") << u("工况2,Fs=0.98") << true << u("Fs=0.98");
    // Without a comma there is no job field to drop, so the first and only field survives.
    QTest::newRow("one field, nothing to cut") << u("Fs=1.1") << true << u("Fs=1.1");
    // 无渗流 stands in two places and goes from both, while 地震 is not among the dropped fields and
    // stays.
    QTest::newRow("parts cut wherever they occur")
        << u("J,Fs=1.3,无渗流,地震,0g,无渗流,M") << true << u("Fs=1.3,地震,M");
}

void TstSlopeSlide::title()
{
    QFETCH(QString, title);
    QFETCH(bool, shorten);
    QFETCH(QString, shown);
    GvCadItem54_SlopeSlide s;
    s.SetTitle(title, QPointF(3, -20), shorten);
    // The full title is kept in texts even when the shown one is shortened.
    QCOMPARE(s.texts, QStringList({title}));
    // The anchor is taken as a scene point and stored unchanged, unlike the primitives, whose y is
    // negated.
    QCOMPARE(s.nodes, pts({QPointF(3, -20)}));
    QCOMPARE(s.GetProperty()->GetValue(kTitle).toString(), title);
    QCOMPARE(s.GetProperty()->GetValue(kShown).toString(), shown);
    s.make();
    // Checked before the next line dereferences it, since visibleTitle() can return null.
    QVERIFY(visibleTitle(s));
    QCOMPARE(visibleTitle(s)->toPlainText(), shown);
}

void TstSlopeSlide::titleShownAndUnderlined()
{
    GvCadItem54_SlopeSlide s;
    s.setTextHeight(2.0);
    s.SetTitle(u("A,Fs=1.5"), QPointF(10, -30), true);
    s.make();
    QGraphicsTextItem* t = visibleTitle(s);
    QVERIFY(t);
    const QRectF box = t->sceneBoundingRect();
    QVERIFY(near(box.height(), 2.0, 1e-6));
    // The default alignment 0 puts the left edge of the box on the anchor.
    QVERIFY(near(box.left(), 10.0, 1e-6));
    // The underline at 88 % of the title's height, across its box.
    const QLineF under = segments(s.path).value(0);
    // Scene y grows downwards: with a height of 2 the underline lies 1.76 below the top of the
    // box.
    QVERIFY(near(under.y1(), box.top() + 0.88 * box.height(), 1e-6));
    QVERIFY(near(under.x1(), box.left(), 1e-6) && near(under.x2(), box.right(), 1e-6));
    // Centred on the anchor.
    s.setHAlign(1);
    s.make();
    // Alignment 1 puts the middle of the box at x = 10, where the left edge was before.
    QVERIFY(near(visibleTitle(s)->sceneBoundingRect().center().x(), 10.0, 1e-6));
}

void TstSlopeSlide::propertyChanges()
{
    GvCadItem54_SlopeSlide s;
    fillSurface(s);
    s.SetTitle(u("Fs=1.2"), QPointF(0, -12), false);
    s.make();
    // The path holds the primitives as well as the underline, so only the difference in the count
    // is compared, not a fixed number of segments.
    const int withUnderline = int(segments(s.path).size());
    // Underline off: gone at once.
    s.GetProperty()->setPropertyValue(kUnderline, false);
    QVERIFY(!s.underline);
    QCOMPARE(int(segments(s.path).size()), withUnderline - 1);
    // The shown title is the user's to edit; the full one stays.
    s.GetProperty()->setPropertyValue(kShown, u("安全系数1.2"));
    // The label follows the edited text at once, and the read-only full title keeps the text given
    // to SetTitle().
    QCOMPARE(visibleTitle(s)->toPlainText(), u("安全系数1.2"));
    QCOMPARE(s.GetProperty()->GetValue(kTitle).toString(), u("Fs=1.2"));
    // Colour and height through the base.
    s.GetProperty()->setPropertyValue(u("文字颜色"), QColor(1, 2, 3));
    QCOMPARE(visibleTitle(s)->defaultTextColor(), QColor(1, 2, 3));
    s.setTextHeight(3.0);
    // Unlike setBarShow(), setTextHeight() resizes the visible label without a call to make().
    QVERIFY(near(visibleTitle(s)->sceneBoundingRect().height(), 3.0, 1e-6));
    // Rebuilding never piles up labels.
    for (int i = 0; i < 5; ++i)
        s.make();
    // The count covers hidden labels too, so make() has to reuse or remove the old one and may not
    // merely hide it.
    QCOMPARE(s.textItems.size(), 1);
}

void TstSlopeSlide::titleDrag()
{
    GvCadItem54_SlopeSlide s;
    fillSurface(s);
    s.SetTitle(u("Fs=1.2"), QPointF(0, -12), false);
    s.make();
    // The title's anchor is the only drag node; the points of the slip curve are not offered for
    // dragging.
    QCOMPARE(*s.GetDragNodes(), pts({QPointF(0, -12)}));
    s.draging(0, QPointF(5, -15));
    QVERIFY(s.previewing);
    QVERIFY(nearPt(visibleTitle(s)->pos(), QPointF(5, -15)));
    // The preview starts with a line from the old anchor to the mouse.
    QCOMPARE(segments(s.previewPath).first(), QLineF(0, -12, 5, -15));
    QCOMPARE(segments(s.previewPath).size(), 2);   // and the moved underline
    // Abandoned: the title goes back.
    s.dragComplete(-1, QPointF(5, -15));
    QVERIFY(!s.previewing);
    QCOMPARE(s.nodes, pts({QPointF(0, -12)}));
    QVERIFY(nearPt(visibleTitle(s)->pos(), QPointF(0, -12)));
    s.draging(0, QPointF(5, -15));
    // With a valid index the same call commits, and only now does the new position reach nodes.
    s.dragComplete(0, QPointF(5, -15));
    QCOMPARE(s.nodes, pts({QPointF(5, -15)}));
    QVERIFY(nearPt(visibleTitle(s)->pos(), QPointF(5, -15)));
    // The primitives never move with the title.
    QCOMPARE(s.linePoints.first(), pts({QPointF(-8, -4), QPointF(0, 0), QPointF(8, -4)}));
}

// Selected, the primitives are stroked dashed and two pixels wider.
void TstSlopeSlide::selectedStrokes()
{
    QGraphicsScene scene;
    // Created with new because addItem() hands ownership to the scene, which deletes the item at
    // the end of the test.
    auto* s = new GvCadItem54_SlopeSlide();
    // From x = 0 to 40 at model y = 5, which is scene y = -5. At 4 pixels per unit that is columns
    // 20 to 179 around row 40.
    s->AddQLine(QLineF(0, 5, 40, 5), Qt::red, 1);
    s->make();
    scene.addItem(s);
    const auto draw = [&scene] {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        scene.render(&p, QRectF(0, 0, 200, 100), QRectF(-5, -15, 50, 25));   // 4 pixels per unit
        return image;
    };
    // Counts the red pixels in one column, which gives the stroke's thickness there. The limit on
    // green keeps white or yellow pixels out.
    const auto redRows = [](const QImage& image, int column) {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            rows += qRed(image.pixel(column, y)) > 128 && qGreen(image.pixel(column, y)) < 100;
        return rows;
    };
    // Counts the red pixels along one row, within the columns the line covers, which shows how
    // much of it is really stroked.
    const auto redColumns = [](const QImage& image, int row) {
        int n = 0;
        for (int x = 20; x < 180; ++x)
            n += qRed(image.pixel(x, row)) > 128 && qGreen(image.pixel(x, row)) < 100;
        return n;
    };
    const QImage plain = draw();
    s->setSelected(true);
    const QImage selected = draw();
    int widest = 0;
    // A single column may fall into a gap between dashes, so the thickest of many is taken. The
    // range stays five pixels clear of both ends.
    for (int x = 25; x < 175; ++x)
        widest = std::max(widest, redRows(selected, x));
    QVERIFY2(widest >= redRows(plain, 100) + 2, qPrintable(QString::number(widest)));
    int bestPlain = 0;
    int bestSelected = 0;
    // The stroke lies around row 40, but rounding decides which rows it fills, so the fullest row
    // near there is used.
    for (int y = 30; y < 50; ++y) {
        bestPlain = std::max(bestPlain, redColumns(plain, y));
        bestSelected = std::max(bestSelected, redColumns(selected, y));
    }
    // The line fills every column from 20 to 179, that is 40 units at 4 pixels.
    QCOMPARE(bestPlain, 160);             // solid
    QVERIFY(bestSelected < 140);          // dashed
}

void TstSlopeSlide::output()
{
    GvCadItem54_SlopeSlide s;
    fillSurface(s);
    s.SetTitle(u("Fs=1.2"), QPointF(0, -12), false);
    s.make();
    // The CAD lines: the own path (underline and primitives), then each
    // primitive in its colour.
    const QList<QString> lines = s.GetAutoCadCommands();
    // (scene points: the command line turns y up again)
    QVERIFY(lines.contains(GvCadItem::autoCadCommand_pline2d(
        Qt::yellow, 0, {QPointF(-4, std::sqrt(84.0) - 10), QPointF(-4, -8)})));
    int texts = 0;
    for (const QString& l : lines)
        texts += l.startsWith("draw,text");
    // The title must come out once, although it is held both in texts and in a label.
    QCOMPARE(texts, 1);
    GvWmf wmf;
    s.exportWmf(&wmf);
    const EmfCounts all = countEmf(wmf, "slide_all.emf");
    QCOMPARE(all.texts, 1);
    s.setBarShow(false);
    s.make();
    GvWmf curve;
    s.exportWmf(&curve);
    const EmfCounts one = countEmf(curve, "slide_curve.emf");
    // Hiding the slice lines must not take the title with it.
    QCOMPARE(one.texts, 1);
    // Three slice lines fewer, each once in the own path and once alone.
    QCOMPARE(one.lines, all.lines - 6);
}

void TstSlopeSlide::picture()
{
    QGraphicsScene scene;
    auto* s = new GvCadItem54_SlopeSlide();
    fillSurface(*s);
    s->setTextHeight(1.2);
    s->setTextColor(Qt::white);
    s->SetTitle(u("工况1,Fs=1.235,0g,u'=0,无渗流,无降雨,Bishop法"), QPointF(-8, -13), true);
    s->make();
    scene.addItem(s);
    s->setSelected(true);
    // pictureFault() returns a description of what is wrong, and an empty string is a pass.
    const QString fault = pictureFault(&scene, QRectF(-11, -15, 22, 16), 30, "item54_slopeslide.png");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// ---------------------------------------------------------------------------

class TstSlopeSlideRecord : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void byteExact();
    void titleRepair();
    void truncated();
};

void TstSlopeSlideRecord::initTestCase()
{
    options::create();
}

void TstSlopeSlideRecord::byteExact()
{
    GvCadItem54_SlopeSlide s;
    setRecordColours(s);
    // The differing values for width, text height, transparency and symbol size make a swap
    // between these fields show in the bytes.
    s.lineWidth = 2;
    s.textHeight = 1.0;
    s.transparency = 3;
    s.symbolSize = 0.75;
    s.AddQLine(QLineF(1, 2, 3, 4), Qt::red, 2);
    s.SetTitle(QStringLiteral("T"), QPointF(1, -3), false);
    s.setVPosition(0.5);

    QByteArray expected = plainRecordStart();
    expected += hex("00000001" "3ff0000000000000" "c008000000000000");   // the anchor (1, -3)
    expected += red() + green() + blue();
    expected += hex("00000002" "3ff0000000000000" "00000003" "00" "3fe8000000000000" "00000000");
    // The sheet's part is taken from the item itself, so this test fixes where the sheet stands in
    // the record but not its inner format.
    expected += s.GetProperty()->toByteArray();
    expected += hex("3fe0000000000000"                     // vertical position 0.5
                    "00000001"                             // one primitive
                    "00000002"                             // of two points
                    "3ff0000000000000" "c000000000000000"  // (1, -2)
                    "4008000000000000" "c010000000000000"  // (3, -4)
                    "00000001")                            // one colour
                + red()
                + hex("00000001" "00000002"                // one width: 2
                      "00000001" "00000000"                // one kind: polyline
                      "00000001" "00000002" "0054");       // one text: "T"
    QCOMPARE(s.toByteArray(), expected);

    // Read through the base class pointer from the registry, so the reading has to go through the
    // virtual functions.
    std::unique_ptr<GvCadItem> copy(GvCadItemRegistry::create(54));
    QVERIFY(copy->fromByteArray(expected));
    copy->make();
    // Rebuilding after reading must leave the record unchanged, or a file would differ after
    // merely being opened and saved.
    QCOMPARE(copy->toByteArray(), expected);
    // The static cast holds because the registry was asked for type 54.
    auto* c = static_cast<GvCadItem54_SlopeSlide*>(copy.get());
    QCOMPARE(c->linePoints, s.linePoints);
    QCOMPARE(c->vPosition, 0.5);
    QVERIFY(visibleTitle(*c));
    QCOMPARE(visibleTitle(*c)->toPlainText(), QStringLiteral("T"));
}

// A record whose sheet holds no title, but whose texts do, shows the text
// after reading.
void TstSlopeSlideRecord::titleRepair()
{
    GvCadItem54_SlopeSlide old;
    old.AddQLine(QLineF(0, 0, 4, 4), Qt::red, 1);
    old.SetTitle(QStringLiteral("T"), QPointF(0, -5), false);
    // Blanked without a signal, so the item does not react and texts still holds "T". This gives a
    // record whose sheet and texts disagree.
    old.GetProperty()->setPropertyValue_noSignal(kTitle, QString());
    old.GetProperty()->setPropertyValue_noSignal(kShown, QString());
    GvCadItem54_SlopeSlide read;
    QVERIFY(read.fromByteArray(old.toByteArray()));
    read.make();
    QCOMPARE(read.GetProperty()->GetValue(kTitle).toString(), QStringLiteral("T"));
    QCOMPARE(read.GetProperty()->GetValue(kShown).toString(), QStringLiteral("T"));
    QCOMPARE(visibleTitle(read)->toPlainText(), QStringLiteral("T"));

    // A sheet without the title entries at all (an older sheet).
    old.GetProperty()->removeProperty(kTitle);
    old.GetProperty()->removeProperty(kShown);
    GvCadItem54_SlopeSlide older;
    QVERIFY(older.fromByteArray(old.toByteArray()));
    older.make();
    // The two missing rows are back, which gives the same eight as in construction().
    QCOMPARE(sheetNames(older.GetProperty()).size(), 8);
    QCOMPARE(visibleTitle(older)->toPlainText(), QStringLiteral("T"));
}

void TstSlopeSlideRecord::truncated()
{
    GvCadItem54_SlopeSlide s;
    fillSurface(s);
    s.SetTitle(QStringLiteral("Fs"), QPointF(0, 0), false);
    const QByteArray bytes = s.toByteArray();
    GvCadItem54_SlopeSlide read;
    // The title is the last thing in the record, so cutting three bytes breaks off inside it,
    // after the primitives have been read.
    QVERIFY(!read.fromByteArray(bytes.left(bytes.size() - 3)));
    // A failed read must not leave the primitives it had already got through in the item.
    QVERIFY(read.linePoints.isEmpty());
    read.make();
    // The same object can be read into again after a failure, and a rebuild in between does no
    // harm.
    QVERIFY(read.fromByteArray(bytes));
    QCOMPARE(read.linePoints, s.linePoints);
}

GV_TEST_CLASS(TstSlopeSlide)
GV_TEST_CLASS(TstSlopeSlideRecord)

#include "tst_slopeslide.moc"
