// Slip drawings of search answers: the title column of each sliding side,
// the text heights, the surfaces and bars; the report figures' names,
// title height and water; and one picture of drawn answers.
#include "slopeguifixture.h"

#include "gvcaditem54_slopeslide.h"
#include "gvcaditemmaker.h"
#include "gvslope.h"
#include "gvslopedocument.h"
#include "gvslopedrawings.h"
#include "gvtestregistry.h"
#include "tst_emfreader.h"
#include "tst_makerfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <cmath>

using namespace slopegui;

namespace {

// Builds a found answer without running a search. Only the fields a drawing test needs are set, so
// a test that wants another shape changes the copy it gets back. For x 0..10 and y 10 to 0 the
// third point is (5, -3), and the bars run from -3 to -1 and from -1 to 2.
slopeAnswer answer(const QString& title, int side, double x1, double y1, double x2, double y2, double fs)
{
    slopeAnswer a;
    a.shape = 0;
    a.title = title;
    a.side = side;
    a.x1 = x1;
    a.y1 = y1;
    a.x2 = x2;
    a.y2 = y2;
    // A point on the arc below the chord's middle.
    a.xa = (x1 + x2) / 2;
    // Taking 0.3 of the width off the lower end keeps the point strictly below both ends, so the
    // three points never lie on one line as long as x1 and x2 differ.
    a.ya = std::min(y1, y2) - 0.3 * std::abs(x2 - x1);
    a.fs = fs;
    a.found = true;
    // The two bars share an end and pair by index with the colours below; itemLook counts on this
    // order.
    a.barLines = {QLineF(a.xa, a.ya, a.xa, a.ya + 2), QLineF(a.xa, a.ya + 2, a.xa, a.ya + 5)};
    a.barColors = {QColor(Qt::darkYellow), QColor(Qt::darkGreen)};
    return a;
}

// The slip-surface items of the document by title.
QMap<QString, GvCadItem54_SlopeSlide*> slipItems(GvCAD2dApp& doc)
{
    // Titles are the keys, so two items with the same first text collapse into one entry and the
    // size check of the caller fails.
    QMap<QString, GvCadItem54_SlopeSlide*> out;
    for (GvCadItem* item : doc.GvItems(54)) {
        auto* s = qobject_cast<GvCadItem54_SlopeSlide*>(item);
        if (s && !s->texts.isEmpty())
            out.insert(s->texts.first(), s);
    }
    return out;
}

// What a row expects of one drawn item. The title is the whole drawn text, with the factor,
// because slipItems looks items up by it.
struct Placed
{
    QString title;
    double x = 0, y = 0, t = 0;   // anchor, user coordinates (y up), and text height
};

} // namespace

// QFETCH passes column values through QVariant, which needs these types declared. The macro has to
// stand at global scope, hence after the unnamed namespace closes.
Q_DECLARE_METATYPE(QList<slopeAnswer>)
Q_DECLARE_METATYPE(QList<Placed>)

class TstSlopeDrawings : public QObject
{
    Q_OBJECT

private slots:
    void titleColumns_data();
    void titleColumns();
    void itemLook();
    void figureTextHeight_data();
    void figureTextHeight();
    void figuresInAnswerOrder();
    void figureShowsTheJobsWater_data();
    void figureShowsTheJobsWater();
    void pictureOfAnswers();
};

// The rows pin one rule for each side: the extent is the width of that side's first surface, held
// between W/1.8 and W, and the text height is extent/20. The left column starts at x1 - extent,
// the right one at x1, both at the first surface's y1, and each later title goes one text height
// lower.
void TstSlopeDrawings::titleColumns_data()
{
    QTest::addColumn<QList<slopeAnswer>>("answers");
    QTest::addColumn<double>("W");
    QTest::addColumn<QList<Placed>>("placed");

    // W = 36: the column extent is held between 20 and 36.
    {
        // First surface 10 wide: raised to W/1.8 = 20, t = 1.
        QList<slopeAnswer> a{answer("A", 0, 5, 8, 15, 2, 1.2), answer("B", 0, 6, 9, 18, 2, 1.3),
                             answer("C", 0, 7, 9, 19, 2, 1.4)};
        QTest::newRow("three left, narrow first: W/36, one text height apart")
            << a << 36.0
            << QList<Placed>{{"A,Fs=1.2", 5 - 20, 8, 1}, {"B,Fs=1.3", 5 - 20, 7, 1}, {"C,Fs=1.4", 5 - 20, 6, 1}};
    }
    {
        // First surface 50 wide: lowered to W = 36, t = 1.8.
        QList<slopeAnswer> a{answer("A", 0, -10, 4, 40, 0, 1.25)};
        QTest::newRow("wide first: W/20") << a << 36.0 << QList<Placed>{{"A,Fs=1.25", -10 - 36, 4, 1.8}};
    }
    {
        // Left column from A, right column from B (26 wide, t = 1.3).
        QList<slopeAnswer> a{answer("A", 0, 0, 10, 10, 0, 1.1), answer("B", 1, 4, 12, 30, 1, 1.5),
                             answer("C", 1, 5, 12, 31, 1, 1.6), answer("D", 0, 1, 11, 12, 0, 1.7)};
        QTest::newRow("both sides: a column each")
            << a << 36.0
            << QList<Placed>{{"A,Fs=1.1", -20, 10, 1},
                             {"B,Fs=1.5", 4, 12, 1.3},
                             {"C,Fs=1.6", 4, 12 - 1.3, 1.3},
                             {"D,Fs=1.7", -20, 9, 1}};
    }
    {
        // The width of 30 lies inside 20..36 and is used as it is, giving t = 30/20 = 1.5. The
        // factor is cut to six significant digits in the title.
        QList<slopeAnswer> a{answer("R", 1, 3, 7, 33, 1, 0.987654321)};
        QTest::newRow("right only, six digits") << a << 36.0 << QList<Placed>{{"R,Fs=0.987654", 3, 7, 1.5}};
    }
}

void TstSlopeDrawings::titleColumns()
{
    QFETCH(QList<slopeAnswer>, answers);
    QFETCH(double, W);
    QFETCH(QList<Placed>, placed);

    GvCAD2dApp doc;
    GvSlope::drawSlideLines(&doc, &answers, W);
    const auto items = slipItems(doc);
    // Checked before the lookup by title, so that extra items fail the row as well as missing
    // ones.
    QCOMPARE(items.size(), placed.size());
    for (const Placed& p : placed) {
        // A title that was not drawn gives a null pointer, and the check below stops the test
        // before it is used.
        GvCadItem54_SlopeSlide* item = items.value(p.title);
        QVERIFY2(item, qPrintable(p.title));
        const QPointF anchor = item->GetNodes()->first();
        QVERIFY2(qAbs(anchor.x() - p.x) < 1e-9, qPrintable(QStringLiteral("%1 x %2").arg(p.title).arg(anchor.x())));
        // Items hold y pointing down while the rows give it pointing up, so a correct anchor makes
        // the sum zero.
        QVERIFY2(qAbs(anchor.y() + p.y) < 1e-9, qPrintable(QStringLiteral("%1 y %2").arg(p.title).arg(-anchor.y())));
        QVERIFY2(qAbs(item->getTextHeight() - p.t) < 1e-9,
                 qPrintable(QStringLiteral("%1 t %2").arg(p.title).arg(item->getTextHeight())));
    }
}

void TstSlopeDrawings::itemLook()
{
    GvCAD2dApp doc;
    // The flag is static and shared with other tests. It is put back right after the drawing and
    // before the first check, since a failing check leaves the function at once.
    const bool bars = GvSlope::ShowBarLine;
    GvSlope::ShowBarLine = false;
    QList<slopeAnswer> answers{answer("A", 0, 0, 10, 10, 0, 1.1)};
    slopeAnswer poly = answer("P", 1, 0, 10, 10, 0, 1.2);
    poly.shape = 2;
    // Shape 2 is drawn through these nodes as a polyline, where shape 0 gives an arc.
    poly.nodes = {QPointF(0, 10), QPointF(5, 3), QPointF(10, 0)};
    slopeAnswer none = answer("N", 1, 0, 10, 10, 0, 1.3);
    none.shape = 7;
    answers << poly << none;
    GvSlope::drawSlideLines(&doc, &answers, 20);
    GvSlope::ShowBarLine = bars;

    const auto items = slipItems(doc);
    QCOMPARE(items.size(), 3);
    GvCadItem54_SlopeSlide* arc = items.value("A,Fs=1.1");
    QCOMPARE(arc->getLayername(), QStringLiteral("slope"));
    // Surface, then the two bars in their colours, width 0.
    QCOMPARE(arc->lineKinds, (QList<int>{GvCadItem33_Compound::KindArc, GvCadItem33_Compound::KindPolyline,
                                         GvCadItem33_Compound::KindPolyline}));
    QCOMPARE(arc->lineColors.first(), QColor(Qt::red));
    QCOMPARE(arc->lineWidths, (QList<int>{2, 0, 0}));
    QCOMPARE(arc->lineColors.at(1), QColor(Qt::darkYellow));
    QCOMPARE(arc->GetProperty()->GetValue(QStringLiteral("绘制分条线"), true).toBool(), false);
    QCOMPARE(items.value("P,Fs=1.2")->lineKinds.first(), int(GvCadItem33_Compound::KindPolyline));
    QCOMPARE(items.value("P,Fs=1.2")->lineWidths.first(), 2);
    // An unknown shape: bars and title only.
    QCOMPARE(items.value("N,Fs=1.3")->lineWidths, (QList<int>{0, 0}));

    // No answers: nothing.
    QList<slopeAnswer> empty;
    GvCAD2dApp other;
    GvSlope::drawSlideLines(&other, &empty, 20);
    QCOMPARE(other.GvItems(54).size(), 0);
}

// The width stays at 60, where scale 1 gives a height of 2 and scale 1.5 gives 3. Zero and
// negative scales must give the same 2 as scale 1, so that a bad setting never yields a text
// without height.
void TstSlopeDrawings::figureTextHeight_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("t");
    QTest::newRow("scale 1") << 60.0 << 1.0 << 2.0;
    QTest::newRow("scale 1.5") << 60.0 << 1.5 << 3.0;
    QTest::newRow("scale 0 reads as 1") << 60.0 << 0.0 << 2.0;
    QTest::newRow("negative scale reads as 1") << 60.0 << -2.0 << 2.0;
}

void TstSlopeDrawings::figureTextHeight()
{
    QFETCH(double, width);
    QFETCH(double, scale);
    QFETCH(double, t);
    QCOMPARE(slopeFigureTextHeight(width, scale), t);
}

void TstSlopeDrawings::figuresInAnswerOrder()
{
    setSlopeOptions({});
    GvCAD2dApp doc;
    slopeModel(doc, 1);
    GvSlope slope;
    slope.setCad(&doc);
    *slope.getAnswers() << answer("J2", 1, 20, 20, 45, 10, 1.4) << answer("J1", 0, 22, 20, 44, 10, 1.3);
    // A reference to the driver's own list, so the lines that makeReport_Emf appends show up here.
    // Setting it to the single line "head" makes the later comparison exact and shows that earlier
    // lines are kept.
    QStringList& script = *slope.getReportScript();
    script = QStringList{QStringLiteral("head")};
    slope.makeReport_Emf();

    const QString dir = slope.workDir();
    const QStringList files{dir + "/slopeReportImgine_0.emf", dir + "/slopeReportImgine_1.emf"};
    // The image lines and the numbers in the file names follow the position in the answer list,
    // not the title: J2 was added first and so gets number 0.
    QCOMPARE(script, (QStringList{"head", "$newline,3", "$Text,1,15", "5 附图", "$newline,1",
                                  "$Image," + files.at(0), "$Image," + files.at(1)}));
    // A file that does not exist has size 0 too, so this covers both a missing and an empty
    // figure.
    for (const QString& f : files)
        QVERIFY2(QFileInfo(f).size() > 0, qPrintable(f));
    // The figure items stay out of the document.
    QCOMPARE(doc.GvItems(54).size(), 0);
}

// The prefix in the job's property picks the kind of water, and the rest names it. For the field
// the name has to equal that of the state added in the test.
void TstSlopeDrawings::figureShowsTheJobsWater_data()
{
    QTest::addColumn<QString>("seep");
    QTest::addColumn<int>("waterLines");   // lines in the water colour: 0 none, 1 some

    QTest::newRow("seepage field: its phreatic line") << QStringLiteral("(渗流场)稳定渗流") << 1;
    QTest::newRow("drawn phreatic line of the job") << QStringLiteral("(浸润线)水位1") << 1;
    QTest::newRow("no water: neither") << QStringLiteral("无渗流") << 0;
}

void TstSlopeDrawings::figureShowsTheJobsWater()
{
    QFETCH(QString, seep);
    QFETCH(int, waterLines);
    setSlopeOptions({});
    GvCadItemMaker::install();

    // The slope with a seepage state over it whose water table lies at
    // y = 12 (pressure head 12 - y), and a drawn phreatic line at y = 15.
    GvCAD2dApp doc;
    slopeModel(doc, 1);
    doc.getMaterials()->at(0)->setSeepkxkykzmu(1e-6, 1e-6, 0, 0.2);
    doc.getMaterials()->matChanged();
    makertest::quadGrid(*doc.getMesh(), 12, 4, 0, 60, 0, 20);
    // The first function is the total head, 12 everywhere, and the second the pressure head, which
    // is that less y: 7 at y = 5, 0 at y = 12 and -3 at y = 15.
    makertest::addNodeState(*doc.getSeepStates(), QStringLiteral("稳定渗流"),
                            {[](double, double) { return 12.0; }, [](double, double y) { return 12 - y; },
                             [](double, double) { return 0.0; }});
    addItem(doc, 53, {QPointF(0, 15), QPointF(60, 15)});
    // Both kinds of water are in the document in every row, so this property alone decides which
    // one the figure may show.
    doc.Slope_GetJobs().value(0)->setPropertyValue(QStringLiteral("渗流"), seep);

    // The model as a search reads it.
    doc.Slope_setZones(doc.Slope_getZonesByteArray());
    GvSlope slope;
    slope.setCad(&doc);
    // The order counts: the job's property and the zones are set first, then gathered and handed
    // to the driver, and dbUpdate has to succeed with 0 before a figure is made.
    slope.setCadData(GvSlopeDocument::gather(&doc));
    QCOMPARE(slope.dbUpdate(), 0);
    QList<slopeAnswer> answers{answer("J1", 1, 20, 20, 45, 10, 1.3)};
    const QStringList files = slope.makeReportEmfFiles(&doc, &answers);
    QCOMPARE(files.size(), 1);
    const EmfContent figure = readEmf(files.first());
    QVERIFY(figure.valid);
    // The slip surface in red either way.
    QVERIFY(figure.lineTosByColour.value(qRgb(255, 0, 0)) > 0);
    // A colour that was never used reads as 0. Only presence is compared, since the number of
    // segments depends on how the line was traced.
    const int water = figure.lineTosByColour.value(qRgb(0, 170, 255));
    QVERIFY2((water > 0) == (waterLines > 0), qPrintable(QString::number(water)));
    // The field's lines were made for the figure only.
    QCOMPARE(doc.GvItems(4).size(), 0);
}

void TstSlopeDrawings::pictureOfAnswers()
{
    GvCAD2dApp doc;
    slopeModel(doc, 2);
    // The first surfaces are 22 and 23 wide, below 60/1.8 = 33.3, so both columns use 33.3 and a
    // text height of 1.67. The left title starts at x = 18 - 33.3 = -15.3, and the second right
    // one stands at y = 20 - 1.67 = 18.33.
    QList<slopeAnswer> answers{answer("J1(左)", 0, 18, 20, 40, 10, 1.31), answer("J1(右)", 1, 15, 20, 38, 10, 1.25),
                               answer("J2(右)", 1, 16, 20, 42, 10, 1.42)};
    GvSlope::drawSlideLines(&doc, &answers, 60);
    QCOMPARE(doc.GvItems(54).size(), 3);

    QVERIFY(savePicture(doc, QStringLiteral("slopegui_titles.png")) > 100);
}

GV_TEST_CLASS(TstSlopeDrawings)
#include "tst_slopedrawings.moc"
