// Contour lines: linear fields on a triangulated square give straight lines
// where the field equals the level (worked by hand), levels through nodes
// give each line once, a saddle keeps all four arms, closed lines close,
// higher-order elements follow their curved fields as they are subdivided,
// the extra values clip, and levels outside the range give nothing.
#include "gvcontourdata.h"
#include "gvcontours.h"
#include "gvtestregistry.h"

#include <QtTest>

#include <cmath>
#include <functional>

namespace {

using Field = std::function<double(double, double)>;

// The square [0, 10] x [0, 10] in n x n cells, each cut into two triangles
// (the diagonals alternate), every node taking f.
void addSquare(GvContours& c, int n, const Field& f, const Field& extra = nullptr)
{
    const double h = 10.0 / n;
    auto tri = [&](QPointF a, QPointF b, QPointF d) {
        const double xy[6] = {a.x(), a.y(), b.x(), b.y(), d.x(), d.y()};
        const double v[3] = {f(a.x(), a.y()), f(b.x(), b.y()), f(d.x(), d.y())};
        double e[3] = {0, 0, 0};
        if (extra) {
            e[0] = extra(a.x(), a.y());
            e[1] = extra(b.x(), b.y());
            e[2] = extra(d.x(), d.y());
        }
        QVERIFY(c.addElement(3, xy, v, extra ? e : nullptr));
    };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const QPointF p00(i * h, j * h), p10((i + 1) * h, j * h);
            const QPointF p11((i + 1) * h, (j + 1) * h), p01(i * h, (j + 1) * h);
            if ((i + j) % 2 == 0) {
                tri(p00, p10, p11);
                tri(p00, p11, p01);
            } else {
                tri(p00, p10, p01);
                tri(p10, p11, p01);
            }
        }
    }
}

double length(const QList<QPointF>& line)
{
    double s = 0;
    for (int i = 1; i < line.size(); ++i)
        s += QLineF(line[i - 1], line[i]).length();
    return s;
}

bool near(QPointF a, QPointF b, double tol = 1e-9)
{
    return std::abs(a.x() - b.x()) <= tol && std::abs(a.y() - b.y()) <= tol;
}

// Whether the ends of a line are {a, b} in either order.
bool endsAre(const QList<QPointF>& line, QPointF a, QPointF b, double tol = 1e-9)
{
    return (near(line.first(), a, tol) && near(line.last(), b, tol)) ||
           (near(line.first(), b, tol) && near(line.last(), a, tol));
}

QString str(const QList<QPointF>& line)
{
    QStringList s;
    for (const QPointF& p : line)
        s << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
    return s.join(' ');
}

// The lines of one level.
QList<QList<QPointF>> linesOf(const GvContourData& d, int level)
{
    QList<QList<QPointF>> out;
    for (int i = 0; i < d.count(); ++i) {
        if (d.levelIndex.at(i) == level)
            out << d.lines.at(i);
    }
    return out;
}

} // namespace

class TstContours : public QObject
{
    Q_OBJECT
private slots:
    void linearField_data();
    void linearField();
    void severalLevels();
    void outsideTheRange();
    void closedLine();
    void saddle();
    void saddleSubdivided();
    void levelsAlongEdges_data();
    void levelsAlongEdges();
    void sixNodeTriangle();
    void sixNodeTriangle_staysInside_data();
    void sixNodeTriangle_staysInside();
    void eightNodeQuadrilateral();
    void extraClips_data();
    void extraClips();
    void badElements();
    void madeAgain();
};

void TstContours::linearField_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("level");
    QTest::addColumn<QPointF>("end1");
    QTest::addColumn<QPointF>("end2");

    // f = a x + b y on [0, 10]^2 in 4 x 4 cells of 2.5.
    QTest::newRow("2x + y = 10, between nodes") << 2.0 << 1.0 << 10.0 << QPointF(5, 0) << QPointF(0, 10);
    QTest::newRow("2x + y = 7, between nodes") << 2.0 << 1.0 << 7.0 << QPointF(3.5, 0) << QPointF(0, 7);
    QTest::newRow("x = 5, along a line of nodes") << 1.0 << 0.0 << 5.0 << QPointF(5, 0) << QPointF(5, 10);
    QTest::newRow("x + y = 10, through nodes and along diagonals")
        << 1.0 << 1.0 << 10.0 << QPointF(10, 0) << QPointF(0, 10);
    QTest::newRow("x - y = 0, the other diagonal") << 1.0 << -1.0 << 0.0 << QPointF(0, 0) << QPointF(10, 10);
}

void TstContours::linearField()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, level);
    QFETCH(QPointF, end1);
    QFETCH(QPointF, end2);

    GvContours c({level});
    addSquare(c, 4, [=](double x, double y) { return a * x + b * y; });
    GvContourData d;
    c.makeContour(&d);
    QCOMPARE(d.levels, QList<double>{level});
    QCOMPARE(d.count(), 1);
    QCOMPARE(d.levelIndex, QList<int>{0});
    const QList<QPointF>& line = d.lines.first();
    QVERIFY2(endsAre(line, end1, end2), qPrintable(str(line)));
    for (const QPointF& p : line)
        QVERIFY(std::abs(a * p.x() + b * p.y() - level) <= 1e-9);
    // Straight and once: as long as the distance between its ends.
    QVERIFY(std::abs(length(line) - QLineF(end1, end2).length()) <= 1e-9);
}

void TstContours::severalLevels()
{
    // f = 2x + y ranges over [0, 30].
    GvContours c({5, 10, 15, 20, 25});
    addSquare(c, 6, [](double x, double y) { return 2 * x + y; });
    GvContourData d;
    c.makeContour(&d);
    QCOMPARE(d.levels, (QList<double>{5, 10, 15, 20, 25}));
    QCOMPARE(d.levelIndex, (QList<int>{0, 1, 2, 3, 4}));
    QVERIFY(endsAre(d.lines[0], QPointF(2.5, 0), QPointF(0, 5)));
    QVERIFY(endsAre(d.lines[2], QPointF(7.5, 0), QPointF(2.5, 10)));
    QVERIFY(endsAre(d.lines[4], QPointF(10, 5), QPointF(7.5, 10)));
}

void TstContours::outsideTheRange()
{
    // Below the least value, above the largest, and at either extreme,
    // which a single node reaches.
    GvContours c({-1, 30.5, 0, 30});
    addSquare(c, 4, [](double x, double y) { return 2 * x + y; });
    QCOMPARE(c.segmentCount(), 0);
    GvContourData d;
    c.makeContour(&d);
    QCOMPARE(d.count(), 0);
    QCOMPARE(d.levels.size(), 4);
}

void TstContours::closedLine()
{
    // A pyramid of height 10 over (5, 5): the level 7.5 is the square with
    // corners 2.5 from the top, closed, 4 * 2.5 * sqrt(2) around.
    GvContours c({7.5});
    addSquare(c, 4, [](double x, double y) { return 10 - std::abs(x - 5) - std::abs(y - 5); });
    GvContourData d;
    c.makeContour(&d);
    QCOMPARE(d.count(), 1);
    const QList<QPointF>& ring = d.lines.first();
    QVERIFY(near(ring.first(), ring.last()));
    QVERIFY(std::abs(length(ring) - 10 * std::sqrt(2.0)) <= 1e-9);
    for (const QPointF& p : ring)
        QVERIFY(std::abs(std::abs(p.x() - 5) + std::abs(p.y() - 5) - 2.5) <= 1e-9);
}

void TstContours::saddle()
{
    // One quadrilateral, 0 and 1 at opposite corners: f = (1 - r s) / 2.
    // The level of the saddle point (0.5) crosses it in two lines through
    // the centre, from mid-side to mid-side; below it the lines cut off the
    // corners of value 0, above it those of value 1.
    const double xy[8] = {0, 0, 2, 0, 2, 2, 0, 2};
    const double v[4] = {0, 1, 0, 1};
    GvContours c({0.25, 0.5, 0.75});
    QVERIFY(c.addElement(4, xy, v, nullptr));
    GvContourData d;
    c.makeContour(&d);

    const QList<QList<QPointF>> low = linesOf(d, 0);
    QCOMPARE(low.size(), 2);
    QVERIFY(endsAre(low[0], QPointF(0.5, 0), QPointF(0, 0.5)) || endsAre(low[1], QPointF(0.5, 0), QPointF(0, 0.5)));
    QVERIFY(endsAre(low[0], QPointF(2, 1.5), QPointF(1.5, 2)) || endsAre(low[1], QPointF(2, 1.5), QPointF(1.5, 2)));

    const QList<QList<QPointF>> high = linesOf(d, 2);
    QCOMPARE(high.size(), 2);
    QVERIFY(endsAre(high[0], QPointF(1.5, 0), QPointF(2, 0.5)) || endsAre(high[1], QPointF(1.5, 0), QPointF(2, 0.5)));

    // All four arms of the cross: 4 long, every mid-side point an end.
    const QList<QList<QPointF>> cross = linesOf(d, 1);
    double total = 0;
    QList<QPointF> ends;
    for (const QList<QPointF>& line : cross) {
        total += length(line);
        ends << line.first() << line.last();
    }
    QVERIFY2(std::abs(total - 4) <= 1e-9, qPrintable(QString::number(total)));
    for (QPointF mid : {QPointF(1, 0), QPointF(2, 1), QPointF(1, 2), QPointF(0, 1)}) {
        bool found = false;
        for (const QPointF& e : std::as_const(ends))
            found = found || near(e, mid);
        QVERIFY2(found, qPrintable(QStringLiteral("(%1, %2)").arg(mid.x()).arg(mid.y())));
    }
}

void TstContours::saddleSubdivided()
{
    // The same saddle on a finer grid follows the hyperbola r s = 1 - 2L.
    const double xy[8] = {0, 0, 2, 0, 2, 2, 0, 2};
    const double v[4] = {0, 1, 0, 1};
    GvContours c({0.25});
    QVERIFY(c.addElement_divide(8, 4, xy, v, nullptr));
    GvContourData d;
    c.makeContour(&d);
    QCOMPARE(d.count(), 2);
    double worst = 0;
    for (const QList<QPointF>& line : std::as_const(d.lines)) {
        for (const QPointF& p : line) {
            const double r = p.x() - 1, s = p.y() - 1;
            worst = std::max(worst, std::abs((1 - r * s) / 2 - 0.25));
        }
    }
    QVERIFY2(worst < 0.005, qPrintable(QString::number(worst)));
}

// The square [0, 10] x [0, 10] in n x n four-node quadrilaterals, each
// cut into `sub` parts a side.
void addQuadSquare(GvContours& c, int n, int sub, const Field& f)
{
    const double h = 10.0 / n;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const double xy[8] = {i * h, j * h, (i + 1) * h, j * h, (i + 1) * h, (j + 1) * h, i * h, (j + 1) * h};
            double v[4];
            for (int k = 0; k < 4; ++k)
                v[k] = f(xy[2 * k], xy[2 * k + 1]);
            QVERIFY(c.addElement_divide(sub, 4, xy, v, nullptr));
        }
    }
}

void TstContours::levelsAlongEdges_data()
{
    QTest::addColumn<Field>("f");
    QTest::addColumn<bool>("quads");
    QTest::addColumn<int>("sub");
    QTest::addColumn<QList<double>>("levels");
    const Field up = [](double, double y) { return y; };
    const Field down = [](double, double y) { return 10 - y; };
    const QList<double> three{0, 5, 10};
    // Levels 0, 5, 10: the bottom edge, a row of nodes inside, the top
    // edge; each is one straight line across the square.
    QTest::newRow("f = y, quadrilaterals") << up << true << 1 << three;
    QTest::newRow("f = y, quadrilaterals cut in 3") << up << true << 3 << three;
    QTest::newRow("f = 10 - y, quadrilaterals") << down << true << 1 << three;
    QTest::newRow("f = y, triangles") << up << false << 1 << three;
    QTest::newRow("f = 10 - y, triangles") << down << false << 1 << three;
    // A ridge and a valley along the row of nodes y = 5, drawn once; the
    // ridge's 0 and the valley's 5 are the bottom and top edges, two lines.
    QTest::newRow("ridge along y = 5") << Field([](double, double y) { return 5 - std::abs(y - 5); }) << true << 1
                                       << QList<double>{0, 5};
    QTest::newRow("valley along y = 5") << Field([](double, double y) { return std::abs(y - 5); }) << true << 1
                                        << QList<double>{5, 0};
}

// A level that an edge carries exactly is drawn along it once, on the
// boundary at either end of the range as inside. f depends on y alone, so
// every line is a row y = 0, 5 or 10 across the square, 10 long.
void TstContours::levelsAlongEdges()
{
    QFETCH(Field, f);
    QFETCH(bool, quads);
    QFETCH(int, sub);
    QFETCH(QList<double>, levels);
    GvContours c(levels);
    if (quads)
        addQuadSquare(c, 4, sub, f);
    else
        addSquare(c, 4, f);
    GvContourData d;
    c.makeContour(&d);
    int expected = 0;
    for (int k = 0; k < levels.size(); ++k) {
        QList<double> rows;
        for (double y : {0.0, 5.0, 10.0})
            if (f(0, y) == levels[k])
                rows << y;
        expected += int(rows.size());
        const QList<QList<QPointF>> lines = linesOf(d, k);
        QCOMPARE(lines.size(), rows.size());
        for (const QList<QPointF>& line : lines) {
            bool onRow = false;
            for (double y : std::as_const(rows))
                onRow = onRow || endsAre(line, QPointF(0, y), QPointF(10, y));
            QVERIFY2(onRow, qPrintable(QStringLiteral("level %1: %2").arg(levels[k]).arg(str(line))));
            QVERIFY2(std::abs(length(line) - 10) <= 1e-9, qPrintable(str(line)));
        }
    }
    QCOMPARE(d.count(), expected);
}

void TstContours::sixNodeTriangle_staysInside_data()
{
    QTest::addColumn<int>("sub");
    QTest::newRow("whole") << 1;
    QTest::newRow("cut in 2") << 2;
    QTest::newRow("cut in 3") << 3;
}

// The six-node triangle (0, 0), (4, 0), (0, 4) with f = x: the level 2 runs
// from (2, 0) straight up to the middle of the long side, (2, 2), and no
// further.
void TstContours::sixNodeTriangle_staysInside()
{
    QFETCH(int, sub);
    const double xy[12] = {0, 0, 4, 0, 0, 4, 2, 0, 2, 2, 0, 2};
    const double v[6] = {0, 4, 0, 2, 2, 0};
    GvContours c({2});
    QVERIFY(c.addElement_divide(sub, 6, xy, v, nullptr));
    GvContourData d;
    c.makeContour(&d);
    QCOMPARE(d.count(), 1);
    const QList<QPointF>& line = d.lines.first();
    QVERIFY2(endsAre(line, QPointF(2, 0), QPointF(2, 2), 1e-12), qPrintable(str(line)));
    for (const QPointF& p : line) {
        QVERIFY2(std::abs(p.x() - 2) <= 1e-12, qPrintable(str(line)));
        QVERIFY2(p.y() >= -1e-12 && p.x() + p.y() <= 4 + 1e-12, qPrintable(str(line)));
    }
    QVERIFY(std::abs(length(line) - 2) <= 1e-12);
}

void TstContours::sixNodeTriangle()
{
    // f = x^2 + y^2 is quadratic: the level 4 is the quarter circle of
    // radius 2 from (2, 0) to (0, 2). A finer grid follows it closer.
    const double xy[12] = {0, 0, 4, 0, 0, 4, 2, 0, 2, 2, 0, 2};
    const double v[6] = {0, 16, 16, 4, 8, 4};
    double previous = 1e30;
    for (int sub : {1, 2, 8}) {
        GvContours c({4});
        QVERIFY(c.addElement_divide(sub, 6, xy, v, nullptr));
        GvContourData d;
        c.makeContour(&d);
        QCOMPARE(d.count(), 1);
        QVERIFY(endsAre(d.lines[0], QPointF(2, 0), QPointF(0, 2), 1e-12));
        // Points and mid-points of the pieces against the circle.
        double worst = 0;
        const QList<QPointF>& line = d.lines[0];
        for (int i = 0; i < line.size(); ++i) {
            worst = std::max(worst, std::abs(std::hypot(line[i].x(), line[i].y()) - 2));
            if (i > 0) {
                const QPointF m = (line[i - 1] + line[i]) / 2;
                worst = std::max(worst, std::abs(std::hypot(m.x(), m.y()) - 2));
            }
        }
        QVERIFY2(worst < previous, qPrintable(QStringLiteral("%1 parts: %2").arg(sub).arg(worst)));
        previous = worst;
    }
    QVERIFY2(previous < 0.01, qPrintable(QString::number(previous)));
}

void TstContours::eightNodeQuadrilateral()
{
    // The eight-node element holds f = x^2 exactly: the level 4 is x = 2.
    const double xy[16] = {0, 0, 4, 0, 4, 4, 0, 4, 2, 0, 4, 2, 2, 4, 0, 2};
    const double v[8] = {0, 16, 16, 0, 4, 16, 4, 0};
    GvContours c({4});
    QVERIFY(c.addElement_divide(3, 8, xy, v, nullptr));
    GvContourData d;
    c.makeContour(&d);
    QCOMPARE(d.count(), 1);
    QVERIFY(endsAre(d.lines[0], QPointF(2, 0), QPointF(2, 4)));
    for (const QPointF& p : d.lines[0])
        QVERIFY(std::abs(p.x() - 2) <= 1e-9);
}

void TstContours::extraClips_data()
{
    QTest::addColumn<double>("sign");
    QTest::addColumn<QPointF>("end1");
    QTest::addColumn<QPointF>("end2");
    QTest::addColumn<int>("lines");
    // f = x, level 5; extra = sign * (y - 4): kept where it is 0 or more.
    QTest::newRow("kept above y = 4") << 1.0 << QPointF(5, 4) << QPointF(5, 10) << 1;
    QTest::newRow("kept below y = 4") << -1.0 << QPointF(5, 0) << QPointF(5, 4) << 1;
    QTest::newRow("dry everywhere") << 0.0 << QPointF() << QPointF() << 0;
}

void TstContours::extraClips()
{
    QFETCH(double, sign);
    QFETCH(QPointF, end1);
    QFETCH(QPointF, end2);
    QFETCH(int, lines);
    GvContours c({5});
    addSquare(c, 5, [](double x, double) { return x; },
              [=](double, double y) { return sign == 0 ? -1.0 : sign * (y - 4); });
    GvContourData d;
    c.makeContour(&d);
    QCOMPARE(d.count(), lines);
    if (lines)
        QVERIFY2(endsAre(d.lines[0], end1, end2), qPrintable(str(d.lines[0])));
}

void TstContours::badElements()
{
    const double xy[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const double v[4] = {0, 1, 2, 1};
    GvContours c({0.5, qQNaN()});
    QVERIFY(!c.addElement(5, xy, v, nullptr));
    QVERIFY(!c.addElement(2, xy, v, nullptr));
    QVERIFY(!c.addElement(4, nullptr, v, nullptr));
    QVERIFY(!c.addElement(4, xy, nullptr, nullptr));
    const double badXy[6] = {0, 0, qInf(), 0, 0, 1};
    QVERIFY(!c.addElement(3, badXy, v, nullptr));
    const double badV[3] = {0, qQNaN(), 1};
    QVERIFY(c.addElement(3, xy, badV, nullptr));   // taken, but no line
    const double badE[4] = {0, 0, -qInf(), 0};
    QVERIFY(c.addElement(4, xy, v, badE));
    QCOMPARE(c.segmentCount(), 0);

    // A grid beyond the bound is the bound's; the level that is no number
    // gives nothing.
    GvContours huge({0.5, qQNaN()}), bound({0.5});
    QVERIFY(huge.addElement_divide(100000, 4, xy, v, nullptr));
    QVERIFY(bound.addElement_divide(GvContours::maxSubdivisions, 4, xy, v, nullptr));
    QCOMPARE(huge.segmentCount(), bound.segmentCount());
    QVERIFY(huge.addElement_divide(0, 4, xy, v, nullptr));   // taken as 1
}

void TstContours::madeAgain()
{
    GvContours c({5});
    addSquare(c, 2, [](double x, double) { return x; });
    GvContourData first, second;
    c.makeContour(&first);
    c.makeContour(&second);
    QCOMPARE(second.lines, first.lines);
    QCOMPARE(second.count(), 1);

    // An element added afterwards gives a second line.
    const double xy[6] = {20, 0, 30, 0, 20, 10};
    const double v[3] = {0, 10, 0};
    QVERIFY(c.addElement(3, xy, v, nullptr));
    GvContourData third;
    c.makeContour(&third);
    QCOMPARE(third.count(), 2);
    QCOMPARE(third.lines.first(), first.lines.first());
    c.makeContour(nullptr);
}

GV_TEST_CLASS(TstContours)
#include "tst_post.moc"
