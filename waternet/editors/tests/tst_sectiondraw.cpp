// The section editor: a section drawn, given roughness and handed back
// with tables checked against the closed forms of a rectangle and a V, a
// section edited under its own name, the refusals, the annotation of the
// ground lines and the graphs of the tables.
#include "editorfixture.h"
#include "gvcad2d.h"
#include "gvcaditem13_level.h"
#include "gvcaditem22_text1p.h"
#include "gvcaditem94_graph.h"
#include "gvdialoganswers.h"
#include "gvglobal.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace editortest;
using gvtest::DialogAnswers;

namespace {

// Flow area, wetted perimeter and surface width at depth h.
struct Shape {
    std::function<double(double)> area, perimeter, width;
};

// 10 wide, upright sides 10 high, bed at 0.
const QList<QPointF> rectangle{QPointF(0, 10), QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)};
const Shape rectangleShape{[](double h) { return 10 * h; }, [](double h) { return 10 + 2 * h; },
                           [](double) { return 10.0; }};
// Sides at 45 degrees from the bed point (10, 0) up to level 10.
const QList<QPointF> vee{QPointF(0, 10), QPointF(10, 0), QPointF(20, 10)};
const Shape veeShape{[](double h) { return h * h; }, [](double h) { return 2 * std::sqrt(2.0) * h; },
                     [](double h) { return 2 * h; }};

// Manning conveyance A R^(2/3) / n.
double conveyance(double a, double x, double n)
{
    return a * std::pow(a / x, 2.0 / 3.0) / n;
}

} // namespace

Q_DECLARE_METATYPE(Shape)

class TstSectionDraw : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newSectionFromOnePolyline_data();
    void newSectionFromOnePolyline();
    void editedSectionKeepsItsName();
    void refused_data();
    void refused();
    void zeroRoughnessNamed();
    void removeRoughness();
    void autoDim_data();
    void autoDim();
    void hydraulicGraphs();
    void picture();
};

void TstSectionDraw::initTestCase()
{
    options::create();
}

void TstSectionDraw::newSectionFromOnePolyline_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<Shape>("shape");
    QTest::newRow("rectangle") << rectangle << rectangleShape;
    QTest::newRow("V") << vee << veeShape;
}

// One polyline with the default roughness gives one new section: one line,
// n = 0.02, 201 rows from half a step above the bed to the top, each the
// closed form at its depth; the drawing goes with it and the window closes.
void TstSectionDraw::newSectionFromOnePolyline()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(Shape, shape);
    OpenEditor e;
    GvCadItem* line = drawLine(e.doc(), points);
    setRoughness(e.window, {line});
    QCOMPARE(line->GetProperty()->GetValue(u("糙率")).toDouble(), 0.02);

    QList<GvWNSection> made;
    int edited = 0;
    connect(e.window, &GvMainwindowSectionDraw::sig_newSection, this, [&](GvWNSection* s) { made << *s; });
    connect(e.window, &GvMainwindowSectionDraw::sig_editedSection, this, [&](GvWNSection*) { ++edited; });
    const int drawn = int(e.doc()->GvItems().size());
    DialogAnswers answers;
    QVERIFY(trigger(e.window, u("保存并返回")));
    QCOMPARE(made.size(), 1);
    QCOMPARE(edited, 0);
    QCOMPARE(DialogAnswers::count(), 0);   // closed without asking
    flushClosed();
    QVERIFY(!e.window);

    const GvWNSection& s = made.first();
    QCOMPARE(s.lines.size(), 1);
    QCOMPARE(s.lines.first(), points);
    QCOMPARE(s.roughness, QList<double>{0.02});
    QCOMPARE(s.bottom, 0.0);
    QCOMPARE(s.top, 10.0);
    for (const QList<QPointF>* t : {&s.tableH2A, &s.tableH2B, &s.tableH2K0, &s.tableQ2Hk, &s.tableH2X,
                                    &s.tableH2R, &s.tableH2n, &s.tableH2K1})
        QCOMPARE(t->size(), 201);
    // Rows 0, 100 and 200: levels 0.025, 5 and 10 (step 0.05).
    for (int row : {0, 100, 200}) {
        const double h = row == 0 ? 0.025 : 0.05 * row;
        const double a = shape.area(h), x = shape.perimeter(h);
        QVERIFY2(qAbs(s.tableH2A[row].x() - h) < 1e-9, qPrintable(QString::number(row)));
        QVERIFY2(qAbs(s.tableH2A[row].y() - a) < 1e-6 * a, qPrintable(QString::number(row)));
        QVERIFY2(qAbs(s.tableH2X[row].y() - x) < 1e-6 * x, qPrintable(QString::number(row)));
        QVERIFY2(qAbs(s.tableH2B[row].y() - shape.width(h)) < 1e-6 * shape.width(h), qPrintable(QString::number(row)));
        QVERIFY2(qAbs(s.tableH2K0[row].y() - conveyance(a, x, 0.02)) < 1e-6 * conveyance(a, x, 0.02),
                 qPrintable(QString::number(row)));
        QVERIFY2(qAbs(s.tableH2n[row].y() - 0.02) < 1e-12, qPrintable(QString::number(row)));
    }

    // The drawing: every item of the window, the ground line with its roughness.
    QList<GvCadItem*> stored;
    QVERIFY(GvCAD2d::itemsFromByteArray(s.drawing.toByteArray(), stored));
    QCOMPARE(int(stored.size()), drawn);
    QCOMPARE(stored.first()->GetType(), 4);
    QCOMPARE(stored.first()->GetProperty()->GetValue(u("糙率")).toDouble(), 0.02);
    qDeleteAll(stored);
}

// Opened on S3, the editor shows its drawing; whatever is drawn then, the
// section comes back as S3 through sig_editedSection only.
void TstSectionDraw::editedSectionKeepsItsName()
{
    GvWNSection old = drawnSection(rectangle);
    old.name = QStringLiteral("S3");
    OpenEditor e(&old);
    QCOMPARE(e.doc()->GvItems(4).size(), 1);
    GvCadItem* shown = e.doc()->GvItems(4).first();
    QCOMPARE(shown->GetCoor(true), rectangle);
    shown->GetProperty()->updatePropertyValue(u("糙率"), 0.03);

    QList<GvWNSection> edited;
    int created = 0;
    connect(e.window, &GvMainwindowSectionDraw::sig_editedSection, this, [&](GvWNSection* s) { edited << *s; });
    connect(e.window, &GvMainwindowSectionDraw::sig_newSection, this, [&](GvWNSection*) { ++created; });
    trigger(e.window, u("保存并返回"));
    QCOMPARE(created, 0);
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited.first().name, QStringLiteral("S3"));
    QCOMPARE(edited.first().roughness, QList<double>{0.03});
    QCOMPARE(old.roughness, QList<double>{0.02});   // the edited section is only read
}

void TstSectionDraw::refused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("draw");
    QTest::addColumn<bool>("rough");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<QStringList>("boxes");
    const QStringList shapeWrong{u("断面形状有误,")};
    QTest::newRow("ground line without roughness") << u("保存并返回") << true << false << true << shapeWrong;
    QTest::newRow("empty drawing") << u("保存并返回") << false << false << false << shapeWrong;
    QTest::newRow("graphs of a line without roughness") << u("绘制水力参数曲线") << true << false << true
                                                         << shapeWrong;
    QTest::newRow("abandon") << u("放弃") << true << true << false << QStringList();
}

// Nothing is signalled. A drawing that does not tabulate stays open for
// correction and is asked about again when it closes (the refused save had
// cleared the question); an empty one has been closed.
void TstSectionDraw::refused()
{
    QFETCH(QString, command);
    QFETCH(bool, draw);
    QFETCH(bool, rough);
    QFETCH(bool, stillOpen);
    QFETCH(QStringList, boxes);
    OpenEditor e;
    if (draw) {
        GvCadItem* line = drawLine(e.doc(), vee);
        if (rough)
            setRoughness(e.window, {line});
    }
    int signalled = 0;
    connect(e.window, &GvMainwindowSectionDraw::sig_newSection, this, [&](GvWNSection*) { ++signalled; });
    DialogAnswers answers;
    QVERIFY(trigger(e.window, command));
    QCOMPARE(signalled, 0);
    QCOMPARE(DialogAnswers::texts(), boxes);
    flushClosed();
    QCOMPARE(!e.window.isNull(), stillOpen);
    if (stillOpen) {
        QCOMPARE(e.window->askBeforeClosing, 1);
        QCOMPARE(e.doc()->GvItems(94).size(), 0);   // no graphs of a refused section
    }
}

// A roughness of 0 makes no section, and the box says it is the roughness.
void TstSectionDraw::zeroRoughnessNamed()
{
    OpenEditor e;
    GvCadItem* line = drawLine(e.doc(), vee);
    setRoughness(e.window, {line});
    line->GetProperty()->setPropertyValue_noSignal(u("糙率"), 0.0);
    DialogAnswers answers;
    QVERIFY(trigger(e.window, u("保存并返回")));
    QCOMPARE(DialogAnswers::texts(), QStringList{u("断面形状有误,糙率须大于0,第1条地面线的糙率为0,")});
    QVERIFY(!e.window.isNull());
}

// "取消糙率" takes the roughness off the picked lines, in one undo step;
// lines not picked keep theirs.
void TstSectionDraw::removeRoughness()
{
    OpenEditor e;
    GvCadItem* a = drawLine(e.doc(), vee);
    GvCadItem* b = drawLine(e.doc(), {QPointF(30, 10), QPointF(40, 0)});
    setRoughness(e.window, {a, b});
    const int width = a->GetProperty()->GetValue(u("线宽"), 0).toInt();
    pickFor(e.window, u("取消糙率"), {a});
    QVERIFY(!a->GetProperty()->hasPropertyName(u("糙率")));
    QVERIFY(a->GetProperty()->GetValue(u("线宽"), 0).toInt() < width);
    QCOMPARE(b->GetProperty()->GetValue(u("糙率"), 0).toDouble(), 0.02);
    e.doc()->undo();
    QCOMPARE(a->GetProperty()->GetValue(u("糙率"), 0).toDouble(), 0.02);
    QCOMPARE(b->GetProperty()->GetValue(u("糙率"), 0).toDouble(), 0.02);
    e.doc()->redo();
    QVERIFY(!a->GetProperty()->hasPropertyName(u("糙率")));
}

void TstSectionDraw::autoDim_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QPointF>("textAt");
    QTest::addColumn<QList<double>>("leftLevels");
    QTest::addColumn<QList<double>>("rightLevels");
    QTest::addColumn<QList<QPointF>>("spans");
    // Model levels of the marks; spans of the dimensions in x.
    QTest::newRow("V") << vee << QPointF(10, 0) << QList<double>{10} << QList<double>{0, 10}
                       << QList<QPointF>{QPointF(0, 10), QPointF(10, 20)};
    QTest::newRow("upright sides") << rectangle << QPointF(5, 0) << QList<double>{10, 0, 10} << QList<double>{}
                                   << QList<QPointF>{QPointF(0, 10)};
}

// Roughness text halfway along the line; a level mark at every node not
// level with its neighbour, left of the drawing where the line rises to the
// left (an upright side counts as left), right where it rises to the right;
// a dimension over every segment that is not upright, above the drawing.
void TstSectionDraw::autoDim()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(QPointF, textAt);
    QFETCH(QList<double>, leftLevels);
    QFETCH(QList<double>, rightLevels);
    QFETCH(QList<QPointF>, spans);
    OpenEditor e;
    setRoughness(e.window, {drawLine(e.doc(), points)});
    const QRectF line = e.doc()->GvItems(4).first()->sceneBoundingRect();
    QVERIFY(trigger(e.window, u("自动标注")));

    const QList<GvCadItem*> texts = e.doc()->GvItems(22);
    QCOMPARE(texts.size(), 1);
    auto* text = static_cast<GvCadItem22_Text1p*>(texts.first());
    QCOMPARE(text->text, u("n=0.02"));
    QCOMPARE(text->GetCoor(true).first(), textAt);

    QList<double> left, right;
    for (GvCadItem* item : e.doc()->GvItems(13)) {
        const QList<QPointF> n = item->GetCoor(true);
        QCOMPARE(n.size(), 2);
        QCOMPARE(n[0].y(), n[1].y());
        if (n[1].x() < n[0].x()) {
            QVERIFY(n[0].x() < line.left());
            left << n[0].y();
        } else {
            QVERIFY(n[0].x() > line.right());
            right << n[0].y();
        }
    }
    // The editor lists its items topmost (latest) first; the order is no
    // part of the result.
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    std::sort(leftLevels.begin(), leftLevels.end());
    QCOMPARE(left, leftLevels);
    QCOMPARE(right, rightLevels);

    QList<QPointF> found;
    for (GvCadItem* item : e.doc()->GvItems(6)) {
        const QList<QPointF> n = *item->GetNodes();
        QCOMPARE(n.size(), 3);
        QCOMPARE(n[0].y(), n[1].y());
        QVERIFY(n[0].y() < line.top());                // above the drawing (y down)
        QVERIFY(n[2].y() < n[0].y());
        QCOMPARE(n[2].x(), 0.5 * (n[0].x() + n[1].x()));
        found << QPointF(n[0].x(), n[1].x());
    }
    std::sort(found.begin(), found.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    QCOMPARE(found, spans);
    // Each mark is its own undo step: one undo takes back the last only.
    const int before = int(e.doc()->GvItems().size());
    e.doc()->undo();
    QCOMPARE(int(e.doc()->GvItems().size()), before - 1);
}

// The V 20 wide: six graphs 20 x 14 in two rows of three below the
// drawing, left edges at 0, 26, 52; the section functions of a 100 m
// element (ten times the depth range) against their hand values at level 5.
void TstSectionDraw::hydraulicGraphs()
{
    OpenEditor e;
    setRoughness(e.window, {drawLine(e.doc(), vee)});
    QVERIFY(trigger(e.window, u("绘制水力参数曲线")));
    QList<GvCadItem*> items = e.doc()->GvItems(94);
    QCOMPARE(items.size(), 6);
    std::reverse(items.begin(), items.end());   // in the order drawn

    const QList<int> types{13, 15, 14, 0, 0, 0};
    const QStringList names{QString(), QString(), QString(), u("H=f(A*A*A/B)"), u("断面函数Fu,ds=100"),
                            u("断面函数Fd,ds=100")};
    double firstRowBottom = 0;
    for (int g = 0; g < 6; ++g) {
        auto* graph = static_cast<GvCadItem94_graph*>(items[g]);
        QCOMPARE(graph->getGraphtype(), types[g]);
        if (!names[g].isEmpty())
            QCOMPARE(graph->GetNameInProperty(), names[g]);
        const QPointF lb = graph->getLeftBottom(), rt = graph->getRightTop();
        QVERIFY(qAbs(rt.x() - lb.x() - 20) < 1e-9);
        QVERIFY(qAbs(lb.y() - rt.y() - 14) < 1e-9);
        QVERIFY(qAbs(lb.x() - 26 * (g % 3)) < 1e-9);
        QVERIFY(rt.y() > 0);   // below the bed, the drawing's lowest point
        if (g == 0)
            firstRowBottom = lb.y();
        if (g >= 3)
            QVERIFY(qAbs(rt.y() - (firstRowBottom + 0.3 * 14)) < 1e-9);
    }

    // Level 5: A = 25, X = 10 sqrt 2, K = A R^(2/3) / 0.02.
    const double a = 25, k = conveyance(a, 10 * std::sqrt(2.0), 0.02);
    const double friction = 100 / (k * k), head = 1 / (9.8 * a * a);
    const QList<QPointF> fu = static_cast<GvCadItem94_graph*>(items[4])->getValueLine();
    const QList<QPointF> fd = static_cast<GvCadItem94_graph*>(items[5])->getValueLine();
    QCOMPARE(fu.size(), 201);
    QVERIFY(qAbs(fu[100].x() - 5) < 1e-9);
    // The curve is read back from where it stands in its frame: within
    // 0.1 % of the smaller term, far below either term.
    QVERIFY2(qAbs(fu[100].y() - (friction - head)) < 1e-3 * friction, qPrintable(QString::number(fu[100].y() - (friction - head), 'g', 6)));
    QVERIFY2(qAbs(fd[100].y() - (friction + head)) < 1e-3 * friction, qPrintable(QString::number(fd[100].y() - (friction + head), 'g', 6)));
    // A(H) ends at the top: 100 m2.
    const QList<QPointF> area = static_cast<GvCadItem94_graph*>(items[1])->getValueLine();
    QVERIFY(qAbs(area.last().x() - 10) < 1e-9 && qAbs(area.last().y() - 100) < 1e-6);
}

void TstSectionDraw::picture()
{
    OpenEditor e;
    setRoughness(e.window, {drawLine(e.doc(), vee)});
    trigger(e.window, u("自动标注"));
    trigger(e.window, u("绘制水力参数曲线"));
    e.window->view_fitAll();
    QVERIFY(savePicture(e.window, e.doc(), QStringLiteral("wn_section_editor.png")));
    QVERIFY(saveDrawing(e.doc(), QStringLiteral("wn_section_drawing.png")));
}

GV_TEST_CLASS(TstSectionDraw)

#include "tst_sectiondraw.moc"
