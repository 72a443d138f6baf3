// The aligned, horizontal, vertical and angular dimensions: sheets, label
// texts and placement, the text override, the mode words, the path
// geometry, arm exchange and typed angle of the angular dimension.
#include "gvcaditem15_dimangle.h"
#include "gvcaditem5_dim.h"
#include "gvcaditem6_dimx.h"
#include "gvcaditem7_dimy.h"
#include "gvcaditems.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"
#include "tst_itemfixture.h"

#include <QGraphicsTextItem>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using itemtest::made;
using itemtest::near;
using itemtest::nearPt;
using itemtest::sheetNames;
using itemtest::sheetTypes;
using itemtest::str;

namespace {

const QString kHeight = QString::fromUtf8("字高");
const QString kOverride = QString::fromUtf8("文字替代");
const QString kText = QString::fromUtf8("文本");
const QString kAngle = QString::fromUtf8("角度(度)");
const double kDeg = 3.14159265358979323846 / 180.0;

// The line elements of a path, each as "(x1, y1)-(x2, y2)" rounded to 1e-6,
// sorted, so that two paths compare whatever their element order.
QStringList segments(const QPainterPath& path)
{
    const auto r = [](double v) { return QString::number(std::round(v * 1e6) / 1e6 + 0.0, 'g', 12); };
    QStringList out;
    QPointF at;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isLineTo())
            out << QStringLiteral("(%1, %2)-(%3, %4)").arg(r(at.x()), r(at.y()), r(e.x), r(e.y));
        at = QPointF(e.x, e.y);
    }
    out.sort();
    return out;
}

QString seg(double x1, double y1, double x2, double y2)
{
    return segments([&] {
        QPainterPath p;
        p.moveTo(x1, y1);
        p.lineTo(x2, y2);
        return p;
    }()).first();
}

QGraphicsTextItem* label(const GvCadItem& item)
{
    return item.textItems.first();
}

QString labelText(const GvCadItem& item)
{
    return label(item)->toPlainText();
}

// Unit vector of the label's reading direction, in the scene.
QPointF labelDirection(const GvCadItem& item)
{
    const QRectF box = label(item)->boundingRect();
    const QLineF l(label(item)->mapToScene(box.topLeft()), label(item)->mapToScene(box.topRight()));
    return (l.p2() - l.p1()) / l.length();
}

QPointF labelCentre(const GvCadItem& item)
{
    return label(item)->mapToScene(label(item)->boundingRect().center());
}

// Distance of the label's centre from `at`, measured along its reading
// direction: 0 when the label is centred on `at`.
double offCentre(const GvCadItem& item, QPointF at)
{
    const QPointF d = labelDirection(item);
    const QPointF c = labelCentre(item) - at;
    return c.x() * d.x() + c.y() * d.y();
}

void setNodes(GvCadItem& item, const QList<QPointF>& pts)
{
    item.SetNodes(&pts, 1);
}

// Stands in for the slip-surface search-range items: a mode of 3 or 4 and
// the sheet built again for it.
class SearchRange : public GvCadItem6_DimX
{
public:
    explicit SearchRange(int mode)
    {
        dimMode = mode;
        makeProperty();
    }
};

} // namespace

// ======================================================================
class TstDimensions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheets_data();
    void sheets();
    void alignedText_data();
    void alignedText();
    void alignedPath();
    void alignedPreview();
    void orthoText_data();
    void orthoText();
    void orthoPath();
    void orthoPreviewOneNode();
    void override_data();
    void override();
    void modeWords_data();
    void modeWords();
    void nodeInput_data();
    void nodeInput();
    void dragMovesLabel();
    void cloneKeepsModeAndOverride();
};

void TstDimensions::initTestCase()
{
    options::create();
    qRegisterMetaType<PropertyData*>();
}

void TstDimensions::sheets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("wmfShift");
    const QString dimNames = QString::fromUtf8("显示,层名,线宽,颜色,字高,文字替代,文本");
    const QList<int> dimTypes{-1, 11, 2, 1, 4, 6, 5};
    QTest::newRow("aligned") << 5 << QString::fromUtf8("尺寸标注") << dimNames << dimTypes << 3 << 1;
    QTest::newRow("horizontal") << 6 << QString::fromUtf8("水平尺寸") << dimNames << dimTypes << 3 << 1;
    QTest::newRow("vertical keeps the mode-1 sheet")
        << 7 << QString::fromUtf8("垂直尺寸") << dimNames << dimTypes << 3 << 1;
    QTest::newRow("angular") << 15 << QString::fromUtf8("角度标注")
                             << QString::fromUtf8("显示,层名,线宽,颜色,字高,角度(度)")
                             << QList<int>{-1, 11, 2, 1, 4, 4} << 4 << 0;
}

void TstDimensions::sheets()
{
    QFETCH(int, type);
    QFETCH(QString, itemName);
    QFETCH(QString, names);
    QFETCH(QList<int>, types);
    QFETCH(int, nodes);
    QFETCH(int, wmfShift);
    auto item = made(type);
    QVERIFY(item);
    QCOMPARE(item->GetType(), type);
    QCOMPARE(item->GetTypeName(), itemName);
    QCOMPARE(item->GetProperty()->GetTableName(), itemName);
    QCOMPARE(sheetNames(item->GetProperty()), names.split(','));
    QCOMPARE(sheetTypes(item->GetProperty()), types);
    QCOMPARE(item->minNodes, nodes);
    QCOMPARE(item->maxNodes, nodes);
    QCOMPARE(item->wmfTextShift, wmfShift);
    QCOMPARE(item->textItems.size(), 1);
    QCOMPARE(item->GetProperty()->GetValue(QString::fromUtf8("层名")).toString(), QString("0"));
    QCOMPARE(item->GetProperty()->GetValue(kHeight).toDouble(), item->textHeight);
    if (type == 15)
        QCOMPARE(item->textHeight, 12.0);
    else
        QCOMPARE(item->GetProperty()->GetValue(kOverride).toBool(), false);
}

void TstDimensions::alignedText_data()
{
    QTest::addColumn<QPointF>("p0");
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<QString>("text");
    QTest::newRow("3-4-5") << QPointF(0, 0) << QPointF(3, -4) << QPointF(-2, -6) << "5";
    QTest::newRow("3-4-5 right to left") << QPointF(3, -4) << QPointF(0, 0) << QPointF(-2, -6) << "5";
    QTest::newRow("12.5") << QPointF(1, 1) << QPointF(13.5, 1) << QPointF(5, -3) << "12.5";
    QTest::newRow("10, no trailing zeros") << QPointF(0, 0) << QPointF(0, 10) << QPointF(4, 5) << "10";
    QTest::newRow("six digits, exponent") << QPointF(0, 0) << QPointF(1234567, 0) << QPointF(5, 9)
                                          << "1.23457e+06";
    QTest::newRow("small") << QPointF(0, 0) << QPointF(0.000125, 0) << QPointF(0, 3) << "0.000125";
    QTest::newRow("coincident measured points") << QPointF(2, 2) << QPointF(2, 2) << QPointF(5, 9) << "0";
}

void TstDimensions::alignedText()
{
    QFETCH(QPointF, p0);
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(QString, text);
    GvCadItem5_Dim dim;
    setNodes(dim, {p0, p1, p2});
    QCOMPARE(labelText(dim), text);
    // Centred on node 2 along the line, and never upside down.
    if (p0 != p1)
        QVERIFY2(near(offCentre(dim, p2), 0.0, 1e-6), qPrintable(QString::number(offCentre(dim, p2))));
    const QPointF d = labelDirection(dim);
    QVERIFY(d.x() > 0 || (near(d.x(), 0, 1e-9) && d.y() < 0));
    if (p0 != p1) {
        const QLineF measured(p0, p1);
        const double cross = d.x() * measured.dy() - d.y() * measured.dx();
        QVERIFY(near(cross / measured.length(), 0.0, 1e-9)); // turned to the line
    } else {
        QVERIFY(dim.path.isEmpty());
        QVERIFY(nearPt(label(dim)->pos(), p2, 1.0)); // the label stays at node 2
    }
}

void TstDimensions::alignedPath()
{
    // Node 2 beyond the foot of node 1: the dimension line runs from the
    // foot of node 0 to node 2; the gaps are a fifth of the text height.
    GvCadItem5_Dim dim;
    dim.GetProperty()->setPropertyValue(kHeight, 5.0);
    setNodes(dim, {QPointF(0, 0), QPointF(10, 0), QPointF(15, -5)});
    QStringList expected{seg(0, -1, 0, -6), seg(10, -1, 10, -6), seg(0, -5, 15, -5)};
    expected.sort();
    QCOMPARE(segments(dim.path), expected);
    const double h5 = labelCentre(dim).y();

    // A larger text height widens the gaps with the label.
    dim.GetProperty()->setPropertyValue(kHeight, 10.0);
    expected = QStringList{seg(0, -2, 0, -7), seg(10, -2, 10, -7), seg(0, -5, 15, -5)};
    expected.sort();
    QCOMPARE(segments(dim.path), expected);
    QVERIFY(near(labelCentre(dim).y() - -5.0, 2 * (h5 - -5.0), 0.05 * 10));
    QVERIFY(near(label(dim)->sceneBoundingRect().height(), 10.0, 1.5));

    // Node 2 between the feet: the line joins the feet. A point on the
    // measured line leaves the extension lines out.
    setNodes(dim, {QPointF(0, 0), QPointF(10, 0), QPointF(4, 0)});
    QCOMPARE(segments(dim.path), QStringList{seg(0, 0, 10, 0)});
    // Coincident measured points: nothing.
    setNodes(dim, {QPointF(3, 3), QPointF(3, 3), QPointF(4, 0)});
    QVERIFY(dim.path.isEmpty());
}

void TstDimensions::alignedPreview()
{
    // With two nodes fixed the value and the extension-line gaps are final,
    // wherever the mouse is.
    GvCadItem5_Dim dim;
    QVERIFY(!dim.Drawing_AddNode(0, 0));
    QPointF mouse(2, 0);
    dim.drawing(mouse);
    QCOMPARE(labelText(dim), QString("2"));
    QCOMPARE(segments(dim.path), QStringList{seg(0, 0, 2, 0)});
    QVERIFY(!dim.Drawing_AddNode(6, -8));
    for (QPointF m : {QPointF(20, 30), QPointF(-7, 1)}) {
        dim.drawing(m);
        QCOMPARE(labelText(dim), QString("10"));
        QVERIFY(near(offCentre(dim, m), 0.0, 1e-6));
    }
    QCOMPARE(dim.nodes.size(), 2);
    QVERIFY(!dim.drawComplete());
}

void TstDimensions::orthoText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPointF>("p0");
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<QString>("text");
    QTest::newRow("X") << 6 << QPointF(0, 0) << QPointF(10, -4) << QPointF(5, -10) << "10";
    QTest::newRow("X right to left") << 6 << QPointF(10, -4) << QPointF(0, 0) << QPointF(5, -10) << "10";
    QTest::newRow("X, same x") << 6 << QPointF(3, 0) << QPointF(3, -7) << QPointF(8, -9) << "0";
    QTest::newRow("X, 6 digits") << 6 << QPointF(0, 0) << QPointF(2.0 / 3.0, 1) << QPointF(0, 4) << "0.666667";
    QTest::newRow("Y") << 7 << QPointF(0, 0) << QPointF(4, -10) << QPointF(8, -5) << "10";
    QTest::newRow("Y upwards") << 7 << QPointF(4, -10) << QPointF(0, 0) << QPointF(-3, -12) << "10";
    QTest::newRow("Y, same y") << 7 << QPointF(0, 2) << QPointF(9, 2) << QPointF(-3, 0) << "0";
}

void TstDimensions::orthoText()
{
    QFETCH(int, type);
    QFETCH(QPointF, p0);
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(QString, text);
    auto dim = made(type);
    setNodes(*dim, {p0, p1, p2});
    QCOMPARE(labelText(*dim), text);
    QVERIFY(near(offCentre(*dim, p2), 0.0, 1e-6));
    // Horizontal, or turned to read upwards.
    const QPointF d = labelDirection(*dim);
    QVERIFY2(nearPt(d, type == 6 ? QPointF(1, 0) : QPointF(0, -1), 1e-9), qPrintable(str(d)));
}

void TstDimensions::orthoPath()
{
    // Horizontal, node 2 right of both measured x: from the farther
    // extension line to node 2; the label moves with node 2.
    GvCadItem6_DimX dx;
    dx.GetProperty()->setPropertyValue(kHeight, 5.0);
    setNodes(dx, {QPointF(0, 0), QPointF(10, -4), QPointF(20, -10)});
    QStringList expected{seg(0, -1, 0, -11), seg(10, -5, 10, -11), seg(0, -10, 20, -10)};
    expected.sort();
    QCOMPARE(segments(dx.path), expected);
    QVERIFY(near(offCentre(dx, QPointF(20, -10)), 0.0, 1e-6));

    // Vertical, node 2 between the measured y: the whole span.
    GvCadItem7_DimY dy;
    dy.GetProperty()->setPropertyValue(kHeight, 5.0);
    setNodes(dy, {QPointF(0, 0), QPointF(4, -10), QPointF(8, -5)});
    expected = QStringList{seg(1, 0, 9, 0), seg(5, -10, 9, -10), seg(8, 0, 8, -10)};
    expected.sort();
    QCOMPARE(segments(dy.path), expected);
    QCOMPARE(dy.dimMode, 2);
}

void TstDimensions::orthoPreviewOneNode()
{
    // One node fixed: the distance to the mouse, centred between them.
    for (int type : {6, 7}) {
        auto dim = made(type);
        QVERIFY(!dim->Drawing_AddNode(0, 0));
        QPointF mouse(6, -3);
        dim->drawing(mouse);
        QCOMPARE(labelText(*dim), QString(type == 6 ? "6" : "3"));
        QVERIFY(near(offCentre(*dim, QPointF(3, -1.5)), 0.0, 1e-6));
        QCOMPARE(segments(dim->path), QStringList{seg(0, 0, 6, -3)});
    }
}

void TstDimensions::override_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("measured");
    QTest::newRow("aligned") << 5 << "5";
    QTest::newRow("X") << 6 << "3";
    QTest::newRow("Y") << 7 << "4";
}

void TstDimensions::override()
{
    QFETCH(int, type);
    QFETCH(QString, measured);
    auto dim = made(type);
    setNodes(*dim, {QPointF(0, 0), QPointF(3, -4), QPointF(1, -8)});
    PropertyData* sheet = dim->GetProperty();
    QCOMPARE(labelText(*dim), measured);

    sheet->setPropertyValue(kText, QStringLiteral("坝顶"));
    QCOMPARE(labelText(*dim), measured); // no override yet
    sheet->setPropertyValue(kOverride, true);
    QCOMPARE(labelText(*dim), QStringLiteral("坝顶"));
    sheet->setPropertyValue(kText, QString());
    QCOMPARE(labelText(*dim), QString());
    sheet->setPropertyValue(kOverride, false);
    QCOMPARE(labelText(*dim), measured);
}

void TstDimensions::modeWords_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("word");
    QTest::newRow("search range") << 3 << QString::fromUtf8("搜索范围");
    QTest::newRow("range not searched") << 4 << QString::fromUtf8("不搜索范围");
}

void TstDimensions::modeWords()
{
    QFETCH(int, mode);
    QFETCH(QString, word);
    SearchRange range(mode);
    QCOMPARE(sheetNames(range.GetProperty()), QString::fromUtf8("显示,层名,线宽,颜色,字高").split(','));
    for (const QList<QPointF>& pts : {QList<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(5, -3)},
                                      QList<QPointF>{QPointF(7, 7), QPointF(-2, 1), QPointF(30, 9)}}) {
        setNodes(range, pts);
        QCOMPARE(labelText(range), word);
        QVERIFY(near(offCentre(range, pts[2]), 0.0, 1e-6));
        QVERIFY(nearPt(labelDirection(range), QPointF(1, 0)));
    }
    // Horizontal geometry like mode 1.
    QStringList expected{seg(0, -1, 0, -6), seg(10, -1, 10, -6), seg(0, -5, 10, -5)};
    expected.sort();
    range.textHeight = 5;
    setNodes(range, {QPointF(0, 0), QPointF(10, 0), QPointF(4, -5)});
    QCOMPARE(segments(range.path), expected);
}

void TstDimensions::nodeInput_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("aligned") << 5;
    QTest::newRow("X") << 6;
    QTest::newRow("Y") << 7;
    QTest::newRow("angular") << 15;
}

void TstDimensions::nodeInput()
{
    QFETCH(int, type);
    auto dim = made(type);
    const int n = dim->maxNodes;
    const QList<QPointF> pts{QPointF(10, 0), QPointF(0, 0), QPointF(0, -10), QPointF(4, 0)};
    for (int i = 0; i < n; ++i) {
        QCOMPARE(dim->Drawing_AddNode(pts[i].x(), pts[i].y()), i == n - 1);
        if (i < n - 1) {
            QVERIFY(!dim->drawComplete());
            // A repeated click adds nothing.
            QVERIFY(!dim->Drawing_AddNode(pts[i].x() + 0.000001, pts[i].y()));
            QCOMPARE(dim->nodes.size(), i + 1);
        }
    }
    QCOMPARE(dim->nodes.size(), n);
    QVERIFY(dim->drawComplete());
    QVERIFY(!dim->path.isEmpty());
    QVERIFY(!labelText(*dim).isEmpty());
}

void TstDimensions::dragMovesLabel()
{
    GvCadItem6_DimX dim;
    setNodes(dim, {QPointF(0, 0), QPointF(10, 0), QPointF(5, -5)});
    // The preview moves the label and draws dashed; the nodes stay.
    dim.draging(1, QPointF(14, 0));
    QVERIFY(dim.previewing);
    QCOMPARE(labelText(dim), QString("14"));
    QCOMPARE(dim.nodes[1], QPointF(10, 0));
    // Abandoned: the label is the item's again.
    dim.dragComplete(-1, QPointF());
    QVERIFY(!dim.previewing);
    QCOMPARE(labelText(dim), QString("10"));
    QCOMPARE(dim.nodes[1], QPointF(10, 0));
    // Finished.
    dim.draging(2, QPointF(5, -20));
    dim.dragComplete(2, QPointF(5, -20));
    QCOMPARE(dim.nodes[2], QPointF(5, -20));
    QVERIFY(near(offCentre(dim, QPointF(5, -20)), 0.0, 1e-6));
    QVERIFY(!dim.previewing);
}

void TstDimensions::cloneKeepsModeAndOverride()
{
    // The override travels in the sheet; the mode comes from the class.
    GvCadItem7_DimY dy;
    setNodes(dy, {QPointF(0, 0), QPointF(4, -10), QPointF(8, -5)});
    dy.GetProperty()->setPropertyValue(kText, QStringLiteral("h"));
    dy.GetProperty()->setPropertyValue(kOverride, true);
    std::unique_ptr<GvCadItem> copy(dy.clone());
    QVERIFY(copy);
    QCOMPARE(copy->GetType(), 7);
    QCOMPARE(labelText(*copy), QStringLiteral("h"));
    QVERIFY(nearPt(labelDirection(*copy), QPointF(0, -1)));
    QCOMPARE(copy->toByteArray(), dy.toByteArray());
}

GV_TEST_CLASS(TstDimensions)

// ======================================================================
class TstAngleDimension : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void values_data();
    void values();
    void reflexDrawingExchangesArms();
    void previewExchangesArms();
    void dragAcrossKeepsArms();
    void typedAngle();
    void degenerate();
    void rubberBand();
};

void TstAngleDimension::initTestCase()
{
    options::create();
    qRegisterMetaType<PropertyData*>();
}

void TstAngleDimension::values_data()
{
    // Arm A end, vertex, arm B end, arc point; the angle of arm B as the
    // screen shows it (counter-clockwise from +x); the expected text.
    QTest::addColumn<QList<QPointF>>("pts");
    QTest::addColumn<double>("angleA");
    QTest::addColumn<double>("angleB");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("arcPoints");
    const auto at = [](double deg, double r) { return QPointF(r * std::cos(deg * kDeg), -r * std::sin(deg * kDeg)); };
    QTest::newRow("45")
        << QList<QPointF>{QPointF(10, 0), QPointF(0, 0), QPointF(10, -10), QPointF(2, 0)} << 0.0 << 45.0
        << QString::fromUtf8("45度") << 14;
    QTest::newRow("90, far arc point makes long arms")
        << QList<QPointF>{QPointF(10, 0), QPointF(0, 0), QPointF(0, -10), QPointF(100, 0)} << 0.0 << 90.0
        << QString::fromUtf8("90度") << 19;
    QTest::newRow("33.3333, six digits")
        << QList<QPointF>{QPointF(5, 0), QPointF(0, 0), at(100.0 / 3.0, 7), QPointF(0, 2)} << 0.0
        << 100.0 / 3.0 << QString::fromUtf8("33.3333度") << 13;
    QTest::newRow("across 0 degrees")
        << QList<QPointF>{at(330, 4), QPointF(0, 0), at(30, 9), QPointF(0, 2)} << 330.0 << 30.0
        << QString::fromUtf8("60度") << 16;
    QTest::newRow("off origin")
        << QList<QPointF>{QPointF(13, 5), QPointF(3, 5), QPointF(3, -5), QPointF(3, 9)} << 0.0 << 90.0
        << QString::fromUtf8("90度") << 19;
}

void TstAngleDimension::values()
{
    QFETCH(QList<QPointF>, pts);
    QFETCH(double, angleA);
    QFETCH(double, angleB);
    QFETCH(QString, text);
    QFETCH(int, arcPoints);
    GvCadItem15_DimAngle dim;
    for (const QPointF& p : pts)
        dim.Drawing_AddNode(p.x(), p.y());
    QSignalSpy published(&dim, &GvCadItem::sig_itemProperty);
    QVERIFY(dim.drawComplete());
    QCOMPARE(labelText(dim), text);
    QCOMPARE(published.count(), 1);
    double sweep = angleB - angleA;
    if (sweep < 0)
        sweep += 360;
    QVERIFY(near(dim.GetProperty()->GetValue(kAngle).toDouble(), sweep, 1e-9));

    // Arms of 1.5 times the radius along their old directions; node 3 on
    // the middle arc point.
    const QPointF v = pts[1];
    const double r = QLineF(v, pts[3]).length();
    const auto polar = [&](double deg, double len) {
        return v + QPointF(len * std::cos(deg * kDeg), -len * std::sin(deg * kDeg));
    };
    QVERIFY2(nearPt(dim.nodes[0], polar(angleA, 1.5 * r), 1e-9), qPrintable(str(dim.nodes[0])));
    QVERIFY2(nearPt(dim.nodes[2], polar(angleB, 1.5 * r), 1e-9), qPrintable(str(dim.nodes[2])));
    QCOMPARE(dim.nodes[1], v);
    const double mid = angleA + sweep * (arcPoints / 2) / (arcPoints - 1);
    QVERIFY2(nearPt(dim.nodes[3], polar(mid, r), 1e-9), qPrintable(str(dim.nodes[3])));
    // Two arms and an arc of the expected number of points.
    QCOMPARE(segments(dim.path).size(), 2 + arcPoints - 1);
}

void TstAngleDimension::reflexDrawingExchangesArms()
{
    // Clockwise from A (right) to B (down on screen): 270 counter-clockwise,
    // so the arms swap and the value is 90.
    GvCadItem15_DimAngle dim;
    setNodes(dim, {});
    for (QPointF p : {QPointF(10, 0), QPointF(0, 0), QPointF(0, 10), QPointF(0, -4)})
        dim.Drawing_AddNode(p.x(), p.y());
    QVERIFY(dim.drawComplete());
    QCOMPARE(labelText(dim), QString::fromUtf8("90度"));
    QCOMPARE(dim.GetProperty()->GetValue(kAngle).toDouble(), 90.0);
    QVERIFY(nearPt(dim.nodes[0], QPointF(0, 6)));
    QVERIFY(nearPt(dim.nodes[2], QPointF(6, 0)));
    // The arc from 270 (as -90) to 0: its middle at -45 degrees.
    QVERIFY(nearPt(dim.nodes[3], QPointF(4 * std::cos(45 * kDeg), 4 * std::sin(45 * kDeg))));
}

void TstAngleDimension::previewExchangesArms()
{
    GvCadItem15_DimAngle dim;
    for (QPointF p : {QPointF(10, 0), QPointF(0, 0), QPointF(0, 10)})
        dim.Drawing_AddNode(p.x(), p.y());
    QPointF mouse(0, -4);
    dim.drawing(mouse);
    QCOMPARE(labelText(dim), QString::fromUtf8("90度"));
    // The item's own nodes are untouched by the preview.
    QCOMPARE(dim.nodes, (QList<QPointF>{QPointF(10, 0), QPointF(0, 0), QPointF(0, 10)}));
}

void TstAngleDimension::dragAcrossKeepsArms()
{
    GvCadItem15_DimAngle dim;
    for (QPointF p : {QPointF(10, 0), QPointF(0, 0), QPointF(0, 10), QPointF(0, -4)})
        dim.Drawing_AddNode(p.x(), p.y());
    QVERIFY(dim.drawComplete()); // arm A at 270, arm B at 0, radius 4
    // Arm B dragged to 200 degrees, across arm A: 290 the long way round.
    const QPointF to(6 * std::cos(200 * kDeg), -6 * std::sin(200 * kDeg));
    dim.draging(2, to);
    QVERIFY(dim.previewing);
    QCOMPARE(labelText(dim), QString::fromUtf8("290度"));
    QSignalSpy published(&dim, &GvCadItem::sig_itemProperty);
    dim.dragComplete(2, to);
    QVERIFY(!dim.previewing);
    QCOMPARE(published.count(), 1);
    QCOMPARE(labelText(dim), QString::fromUtf8("290度"));
    QVERIFY(near(dim.GetProperty()->GetValue(kAngle).toDouble(), 290.0, 1e-9));
    QVERIFY(nearPt(dim.nodes[0], QPointF(0, 6))); // not exchanged
    // Arc from -90 to 200 in 39 points; the middle one at 55 degrees.
    QVERIFY2(nearPt(dim.nodes[3], QPointF(4 * std::cos(55 * kDeg), -4 * std::sin(55 * kDeg))),
             qPrintable(str(dim.nodes[3])));
    QCOMPARE(segments(dim.path).size(), 2 + 38);
}

void TstAngleDimension::typedAngle()
{
    GvCadItem15_DimAngle dim;
    for (QPointF p : {QPointF(10, 0), QPointF(0, 0), QPointF(10, -10), QPointF(2, 0)})
        dim.Drawing_AddNode(p.x(), p.y());
    QVERIFY(dim.drawComplete()); // arms of 3
    dim.GetProperty()->setPropertyValue(kAngle, 90.0);
    // Arm B at 90 degrees counter-clockwise from arm A, at arm A's length.
    QVERIFY2(nearPt(dim.nodes[2], QPointF(0, -3)), qPrintable(str(dim.nodes[2])));
    QVERIFY(nearPt(dim.nodes[0], QPointF(3, 0)));
    QCOMPARE(labelText(dim), QString::fromUtf8("90度"));
    QVERIFY(nearPt(dim.nodes[3], QPointF(2 * std::cos(45 * kDeg), -2 * std::sin(45 * kDeg))));

    // A value that is no number leaves the figure as it is.
    dim.GetProperty()->setPropertyValue(kAngle, std::nan(""));
    QVERIFY(nearPt(dim.nodes[2], QPointF(0, -3)));
    QCOMPARE(labelText(dim), QString::fromUtf8("90度"));
}

void TstAngleDimension::degenerate()
{
    GvCadItem15_DimAngle dim;
    for (QPointF p : {QPointF(10, 0), QPointF(0, 0), QPointF(10, -10), QPointF(2, 0)})
        dim.Drawing_AddNode(p.x(), p.y());
    QVERIFY(dim.drawComplete());
    QCOMPARE(labelText(dim), QString::fromUtf8("45度"));
    // Arc point on the vertex, then a zero arm: an empty figure, nodes and
    // text left as they were.
    const QList<QPointF> onVertex{QPointF(10, 0), QPointF(0, 0), QPointF(0, -10), QPointF(0, 0)};
    setNodes(dim, onVertex);
    QVERIFY(dim.path.isEmpty());
    QCOMPARE(dim.nodes, onVertex);
    QCOMPARE(labelText(dim), QString::fromUtf8("45度"));
    const QList<QPointF> zeroArm{QPointF(0, 0), QPointF(0, 0), QPointF(0, -10), QPointF(4, 0)};
    setNodes(dim, zeroArm);
    QVERIFY(dim.path.isEmpty());
    QCOMPARE(dim.nodes, zeroArm);
}

void TstAngleDimension::rubberBand()
{
    GvCadItem15_DimAngle dim;
    dim.Drawing_AddNode(10, 0);
    QPointF mouse(0, 0);
    dim.drawing(mouse);
    QCOMPARE(segments(dim.path), QStringList{seg(10, 0, 0, 0)});
    dim.Drawing_AddNode(0, 0);
    // Three points: arm A at arm B's length.
    QPointF b(0, -4);
    dim.drawing(b);
    QStringList expected{seg(0, 0, 4, 0), seg(0, 0, 0, -4)};
    expected.sort();
    QCOMPARE(segments(dim.path), expected);
}

GV_TEST_CLASS(TstAngleDimension)
#include "tst_dimensions.moc"
