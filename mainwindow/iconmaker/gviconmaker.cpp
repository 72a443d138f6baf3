// Draws the frame library's icons and writes the resource list that rcc
// bundles into the library:
//
//     gviconmaker <output folder> <shared png folder>
//
// The pictures go to <output>/png and <output>/images/win; the list
// <output>/gvmainwindow_icons.qrc names them and the four pictures that
// other libraries bundle as well (ok, x, layerOn, layerOff), taken from the
// shared folder so that every bundle serves the same file.
//
// Every picture is drawn on a 24-unit square, scaled to its size in pixels.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QtMath>
#include <functional>

namespace {

// The colours the pictures share; changing one recolours every picture that uses it. They are
// built before main runs, which is fine for QColor, a plain value that needs no application
// object.
const QColor ink(45, 45, 45);
const QColor grey(140, 140, 140);
const QColor blue(30, 110, 210);
const QColor water(60, 150, 235);
const QColor paleWater(170, 210, 245);
const QColor soil(165, 115, 60);
const QColor paleSoil(228, 196, 140);
const QColor green(40, 150, 60);
const QColor red(210, 40, 40);
const QColor orange(235, 140, 20);
const QColor yellow(245, 200, 40);
const QColor magenta(200, 40, 170);
const QColor paper(252, 252, 248);

// A painter on the 24-unit square with the drawing helpers the pictures
// share.
class Pic
{
public:
    // Keeps a reference, so the painter must outlive the Pic; render creates the Pic after the
    // painter in the same block, and it therefore goes first.
    explicit Pic(QPainter& painter) : p(painter) {}

    // Public because pictures also use the painter directly, for paths and for moving or turning
    // the coordinate system.
    QPainter& p;

    // Widths are in units of the 24-unit square and scale with the picture: 1.5 comes out as 1.5
    // pixels on a 24-pixel icon and as 2 on a 32-pixel one. Round caps make a line reach half its
    // width past its end points.
    void pen(const QColor& c, double width = 1.5, Qt::PenStyle style = Qt::SolidLine)
    {
        QPen pen(c, width, style, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
    }
    void noPen() { p.setPen(Qt::NoPen); }
    // Pen and brush stay set until something changes them, so a brush left on also fills the next
    // closed shape. The helpers below that set a brush therefore end with noBrush.
    void brush(const QColor& c) { p.setBrush(c); }
    void noBrush() { p.setBrush(Qt::NoBrush); }

    void line(double x1, double y1, double x2, double y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }
    void poly(std::initializer_list<QPointF> pts, bool closed = false)
    {
        // A closed outline is filled with the current brush; an open one is only stroked, whatever
        // the brush is.
        const QPolygonF polygon(pts);
        if (closed)
            p.drawPolygon(polygon);
        else
            p.drawPolyline(polygon);
    }
    void rect(double x, double y, double w, double h) { p.drawRect(QRectF(x, y, w, h)); }
    void round(double x, double y, double w, double h, double r) { p.drawRoundedRect(QRectF(x, y, w, h), r, r); }
    void circle(double cx, double cy, double r) { p.drawEllipse(QPointF(cx, cy), r, r); }
    // Angles in degrees, counter-clockwise from 3 o'clock as Qt draws them.
    void arc(double cx, double cy, double r, double start, double span)
    {
        // Qt counts arc angles in sixteenths of a degree, so a span of 47 is passed as 752. The
        // rectangle is the box around the full circle: centre (12, 17) with radius 9 gives the
        // corner (3, 8) and sides of 18.
        p.drawArc(QRectF(cx - r, cy - r, 2 * r, 2 * r), int(start * 16), int(span * 16));
    }

    // A filled arrow head at (x2, y2) pointing along the line.
    void arrow(double x1, double y1, double x2, double y2, const QColor& c, double width = 1.5,
               double head = 4.5)
    {
        // At width 1.5 the minimum is 3.9 and the default head of 4.5 stands; at width 2.2 it is
        // 5.72, which replaces the 4.5. A caller's smaller head is raised in the same way.
        head = qMax(head, width * 2.6);  // always clearly wider than the shaft
        pen(c, width);
        // Runs backwards, from the tip to the tail, so that the lengths and angles below are
        // measured from the tip.
        const QLineF l(QPointF(x2, y2), QPointF(x1, y1));
        // The shaft stops 0.6 of a head short of the tip, inside the triangle, so its round cap
        // cannot stick out past the point. For length 10 and head 4.5 that is 2.7 units,
        // pointAt(0.27). The limit of 1 keeps a very short arrow from running out beyond its tail.
        const QLineF shaft(QPointF(x1, y1), l.pointAt(qMin(1.0, (head * 0.6) / l.length())));
        p.drawLine(shaft);
        QLineF a = l;
        a.setLength(head);
        // Copied after the length is set and before the angle changes, so both barbs are one head
        // long. Turning them 30 degrees to either side of the shaft makes the head an equilateral
        // triangle.
        QLineF b = a;
        a.setAngle(l.angle() + 30);
        b.setAngle(l.angle() - 30);
        // The head is filled without an outline, and the painter is left with no pen and no brush:
        // a caller that strokes something after an arrow must set a pen first.
        noPen();
        brush(c);
        p.drawPolygon(QPolygonF{QPointF(x2, y2), a.p2(), b.p2()});
        noBrush();
    }
    void arrowBoth(double x1, double y1, double x2, double y2, const QColor& c, double width = 1.2)
    {
        // Two arrows run outwards from the midpoint, so each needs half the distance for its shaft
        // and head. From (3, 12) to (21, 12) both start at (12, 12).
        const QPointF m((x1 + x2) / 2, (y1 + y2) / 2);
        arrow(m.x(), m.y(), x1, y1, c, width, 3.5);
        arrow(m.x(), m.y(), x2, y2, c, width, 3.5);
    }

    void text(const QRectF& r, const QString& s, double size, const QColor& c, bool bold = true,
              Qt::Alignment align = Qt::AlignCenter)
    {
        // Qt substitutes another family when this one is not installed, and the letters then look
        // different. The pixel size is in units of the 24-unit square, as the painter is scaled,
        // and it is cut to a whole number: 6.5 becomes 6. The lower limit is there because Qt
        // accepts only sizes above 0.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(qMax(1, int(size)));
        f.setBold(bold);
        p.setFont(f);
        pen(c, 1);
        p.drawText(r, int(align), s);
    }

    // A selection grip.
    void grip(double x, double y, const QColor& c = blue, double s = 3)
    {
        // The square is centred on the point: with s = 3 a grip at (12, 8) covers 10.5 to 13.5
        // across and 6.5 to 9.5 down. Draw grips after the line they sit on, or the line crosses
        // them.
        pen(ink, 0.8);
        brush(c);
        rect(x - s / 2, y - s / 2, s, s);
        noBrush();
    }

    // The water-level mark: a filled triangle on the level, lines below.
    void waterMark(double x, double y, double s = 3.5)
    {
        // The apex is the given point, so y is the water level itself. With s = 3.5 the triangle's
        // top edge lies 4.9 higher. The two lines shorten downwards, but their distances of 1.5
        // and 3.2 below the level do not grow with s.
        noPen();
        brush(water);
        poly({QPointF(x - s, y - s * 1.4), QPointF(x + s, y - s * 1.4), QPointF(x, y)}, true);
        noBrush();
        pen(water, 1.2);
        line(x - s * 1.2, y + 1.5, x + s * 1.2, y + 1.5);
        line(x - s * 0.6, y + 3.2, x + s * 0.6, y + 3.2);
    }

    // The level mark of a drawing: an open triangle on a line.
    void levelMark(double x, double y, double s = 3.5)
    {
        pen(ink, 1.2);
        noBrush();
        poly({QPointF(x - s, y - s * 1.4), QPointF(x + s, y - s * 1.4), QPointF(x, y)}, true);
        // The line reaches 2.2 times s to either side, so s = 4 at x = 10 spans 1.2 to 18.8; a
        // larger mark soon leaves the square.
        line(x - s * 2.2, y, x + s * 2.2, y);
    }

    // The section most slope pictures stand on.
    void slope(const QColor& fill = paleSoil)
    {
        // Call this first in a picture, since the fill covers what lies below the surface. The toe
        // is at (8, 17) and the crest at (16, 8), so the face follows y = 17 - (x - 8) * 9 / 8;
        // pictures place their parts by these numbers.
        noPen();
        brush(fill);
        poly({QPointF(1, 23), QPointF(1, 17), QPointF(8, 17), QPointF(16, 8), QPointF(23, 8),
              QPointF(23, 23)},
             true);
        noBrush();
        // Only the ground surface gets a line; the sides and the bottom of the section stay
        // without one, as a cut through wider ground.
        pen(soil, 1.5);
        poly({QPointF(1, 17), QPointF(8, 17), QPointF(16, 8), QPointF(23, 8)});
    }

    // Ground hatching under a line from x1 to x2 at y.
    void hatch(double x1, double x2, double y, const QColor& c = ink)
    {
        pen(c, 1.3);
        line(x1, y, x2, y);
        pen(c, 0.9);
        // Strokes start one unit inside the line, 2.5 apart, and lean down to the left. For 2 to
        // 22 they start at 3, 5.5 and so on to 20.5, eight in all; the first ends at x = 1, just
        // left of the line.
        for (double x = x1 + 1; x < x2; x += 2.5)
            line(x, y, x - 2, y + 2.5);
    }

    // A sheet of paper with a folded corner.
    void sheet(double x, double y, double w, double h, const QColor& outline = ink)
    {
        pen(outline, 1.1);
        brush(paper);
        // The fold takes 0.3 of the width in both directions. A sheet 18 wide at (3, 2) has a fold
        // of 5.4, so its cut corner runs from (15.6, 2) to (21, 7.4).
        const double f = w * 0.3;
        poly({QPointF(x, y), QPointF(x + w - f, y), QPointF(x + w, y + f), QPointF(x + w, y + h),
              QPointF(x, y + h)},
             true);
        noBrush();
        // The outline above skips the corner; these two edges add the flap, open and unfilled,
        // with the pen still set from the outline.
        poly({QPointF(x + w - f, y), QPointF(x + w - f, y + f), QPointF(x + w, y + f)});
    }

    void cursor(double x, double y, double s = 1.0)
    {
        // The given point is the arrow's tip, its upper left corner. At s = 1 the shape is 6.2
        // wide and 9.5 high, which must fit to the right of and below the point.
        pen(ink, 0.8);
        brush(Qt::white);
        poly({QPointF(x, y), QPointF(x, y + 8 * s), QPointF(x + 2.2 * s, y + 6 * s),
              QPointF(x + 4 * s, y + 9.5 * s), QPointF(x + 5.3 * s, y + 8.8 * s),
              QPointF(x + 3.6 * s, y + 5.4 * s), QPointF(x + 6.2 * s, y + 5.4 * s)},
             true);
        noBrush();
    }

    void magnifier(double cx, double cy, double r)
    {
        // The handle starts 0.7 of the radius right and down, about 0.99 of it along the diagonal
        // and so on the rim. The lens is drawn afterwards and covers the handle's inner end.
        pen(ink, 2.6);
        line(cx + r * 0.7, cy + r * 0.7, cx + r * 1.8, cy + r * 1.8);
        pen(ink, 1.6);
        brush(QColor(225, 240, 255));
        circle(cx, cy, r);
        noBrush();
    }

    void playButton(double x, double y, double s, const QColor& c)
    {
        pen(c.darker(130), 1);
        brush(c);
        // The triangle is s wide and 1.2 times s high, with its tip halfway down: at (6, 4) with s
        // = 14 it ends at (20, 12.4) and (6, 20.8).
        poly({QPointF(x, y), QPointF(x + s, y + s * 0.6), QPointF(x, y + s * 1.2)}, true);
        noBrush();
    }

    void clock(double cx, double cy, double r)
    {
        pen(ink, 1.1);
        brush(Qt::white);
        circle(cx, cy, r);
        noBrush();
        // The longer hand points straight up and the shorter one to the right, so the clock reads
        // three.
        line(cx, cy, cx, cy - r * 0.7);
        line(cx, cy, cx + r * 0.55, cy);
    }

    void pencil(double x, double y)
    {
        // The tip at (x, y), the body running up and to the right.
        p.save();
        // Moving the origin to the tip before turning makes the tip the pivot. After the turn by
        // -45 degrees the x axis runs up and to the right, so the pencil can be described lying
        // flat: point from 0 to 3, body from 3 to 12.
        p.translate(x, y);
        p.rotate(-45);
        pen(ink, 0.8);
        brush(yellow);
        rect(3, -1.6, 9, 3.2);
        brush(paleSoil);
        poly({QPointF(0, 0), QPointF(3, -1.6), QPointF(3, 1.6)}, true);
        noBrush();
        p.restore();
    }

    void checkMark(double x, double y, double s, const QColor& c = green)
    {
        // The point is the mark's left end, not its corner. With s = 8 at (12, 5.5) the corner is
        // at (14.8, 8.3) and the long stroke ends at (20, 1.9).
        pen(c, 1.8);
        poly({QPointF(x, y), QPointF(x + s * 0.35, y + s * 0.35), QPointF(x + s, y - s * 0.45)});
    }
};

using Draw = std::function<void(Pic&)>;

// One picture of the bundle: the path is both the file below the output folder and the name in the
// resource list, the size is the side in pixels, and the drawing works in 24 units whatever the
// size.
struct Icon {
    const char* path;
    int size;
    Draw draw;
};

// Snap pictures: a feature of the drawing in ink, the snap marker in colour.
void snapBase(Pic& g)
{
    g.pen(ink, 1.4);
}

const QList<Icon>& icons()
{
    // Built on the first call and kept. A picture is added by one entry here: main draws, saves
    // and lists the entries in this order. Paths must differ, since a repeated one would overwrite
    // the earlier file and be listed twice.
    static const QList<Icon> list = {
        // Drawing.
        {"png/Arc0.png", 24, [](Pic& g) {
             g.pen(blue, 1.8);
             // Half a circle from 3 o'clock over the top to 9 o'clock. Its ends (21, 17) and (3,
             // 17) and its top (12, 8) are where the grips go.
             g.arc(12, 17, 9, 0, 180);
             g.grip(3, 17); g.grip(21, 17); g.grip(12, 8);
         }},
        {"png/line.png", 24, [](Pic& g) {
             g.pen(blue, 1.8);
             g.line(4, 19, 20, 5);
             g.grip(4, 19); g.grip(20, 5);
         }},
        {"png/polyline0.png", 24, [](Pic& g) {
             g.pen(blue, 1.8);
             g.poly({QPointF(3, 19), QPointF(8, 7), QPointF(15, 16), QPointF(21, 5)});
             g.grip(3, 19); g.grip(8, 7); g.grip(15, 16); g.grip(21, 5);
         }},
        {"png/rect0.png", 24, [](Pic& g) {
             g.pen(blue, 1.8);
             g.rect(4, 6, 16, 12);
             // The grips mark two opposite corners: 4 + 16 and 6 + 12 give (20, 18).
             g.grip(4, 6); g.grip(20, 18);
         }},
        {"png/circle0.png", 24, [](Pic& g) {
             g.pen(blue, 1.8);
             g.circle(12, 12, 8);
             g.pen(ink, 0.9);
             g.line(10, 12, 14, 12); g.line(12, 10, 12, 14);
             g.grip(20, 12);
         }},
        {"png/spline4p0.png", 24, [](Pic& g) {
             g.pen(blue, 1.8);
             QPainterPath path(QPointF(3, 20));
             path.cubicTo(QPointF(6, 2), QPointF(18, 2), QPointF(21, 20));
             g.p.drawPath(path);
             // The inner grips lie close to the curve, not on its control points (6, 2) and (18,
             // 2), which it never reaches: at t = 0.3 the curve is near (7.6, 8.7).
             g.grip(3, 20); g.grip(7.5, 9); g.grip(16.5, 9); g.grip(21, 20);
         }},
        {"png/text.png", 24, [](Pic& g) {
             g.text(QRectF(2, 1, 20, 17), QStringLiteral("A"), 16, ink);
             g.pen(blue, 1.2);
             g.line(3, 20, 21, 20);
             g.grip(3, 20); g.grip(21, 20);
         }},
        {"png/text1line.png", 24, [](Pic& g) {
             g.text(QRectF(5, 1, 18, 18), QStringLiteral("T"), 17, ink);
             g.grip(5, 20);
             g.pen(blue, 1);
             g.line(5, 20, 20, 20);
         }},
        {"png/dimX.png", 24, [](Pic& g) {
             g.pen(grey, 1);
             // The two grey lines stand at the ends of the measured length, and the arrows between
             // them meet both at y = 12.
             g.line(3, 20, 3, 9); g.line(21, 20, 21, 9);
             g.arrowBoth(3, 12, 21, 12, ink);
             g.text(QRectF(6, 13, 12, 10), QStringLiteral("X"), 9, blue);
         }},
        {"png/dimY.png", 24, [](Pic& g) {
             g.pen(grey, 1);
             g.line(20, 3, 9, 3); g.line(20, 21, 9, 21);
             g.arrowBoth(12, 3, 12, 21, ink);
             g.text(QRectF(13, 6, 10, 12), QStringLiteral("Y"), 9, blue);
         }},
        {"png/dim.png", 24, [](Pic& g) {
             g.pen(grey, 1);
             g.line(4, 16, 8, 20); g.line(16, 4, 20, 8);
             g.arrowBoth(6, 18, 18, 6, ink);
             g.pen(blue, 1.5);
             g.line(3, 21, 21, 3);
         }},
        {"png/dimAngle.png", 24, [](Pic& g) {
             g.pen(blue, 1.6);
             g.line(3, 20, 21, 20);
             g.line(3, 20, 17, 5);
             g.pen(ink, 1.2);
             // The span matches the drawn lines: the upper one rises 15 over a run of 14, which is
             // 47 degrees. Move its end point and the span has to follow.
             g.arc(3, 20, 11, 0, 47);
             g.text(QRectF(12, 9, 11, 9), QStringLiteral("α"), 8, red);
         }},
        {"png/level.png", 24, [](Pic& g) {
             g.levelMark(10, 15, 4);
             g.text(QRectF(11, 2, 13, 9), QStringLiteral("±0"), 7, blue);
             g.pen(ink, 1); g.line(10, 15, 10, 21);
         }},
        {"png/ruler.png", 24, [](Pic& g) {
             g.p.save();
             // The origin goes to the centre of the square before the turn, so the ruler turns
             // about its own middle; save and restore confine the turned axes to this part.
             g.p.translate(12, 12);
             g.p.rotate(-35);
             g.pen(ink, 1);
             g.brush(yellow);
             g.rect(-11, -3.5, 22, 7);
             g.noBrush();
             // Nine ticks from -9 to 9, 2.25 apart. The even ones reach the centre line and are
             // 3.5 long, the odd ones stop at -1.5 and are 2 long.
             for (int i = 0; i < 9; ++i) {
                 const double x = -9 + i * 2.25;
                 g.line(x, -3.5, x, i % 2 ? -1.5 : 0);
             }
             g.p.restore();
         }},
        {"png/position.png", 24, [](Pic& g) {
             QPainterPath pin;
             // The two curves mirror each other about x = 12 and meet at the tip (12, 22) and at
             // the top (12, 3), so a change to one control point needs its partner changed too: 4
             // goes with 20, 5 with 19.
             pin.moveTo(12, 22);
             pin.cubicTo(QPointF(4, 13), QPointF(5, 3), QPointF(12, 3));
             pin.cubicTo(QPointF(19, 3), QPointF(20, 13), QPointF(12, 22));
             g.pen(red.darker(130), 1);
             g.brush(red);
             g.p.drawPath(pin);
             g.brush(Qt::white);
             g.circle(12, 9.5, 3);
             g.noBrush();
         }},
        {"png/cadlink.png", 24, [](Pic& g) {
             g.pen(blue, 2.2);
             // The links overlap from x = 10 to 14. A corner radius of 3.5, half the height of 7,
             // makes their ends full half circles.
             g.round(2, 9, 12, 7, 3.5);
             g.pen(red, 2.2);
             g.round(10, 9, 12, 7, 3.5);
             g.text(QRectF(0, 0, 24, 9), QStringLiteral("CAD"), 7, ink);
         }},

        // Modification.
        {"png/move1.png", 24, [](Pic& g) {
             g.arrow(12, 12, 12, 2, blue, 1.8); g.arrow(12, 12, 12, 22, blue, 1.8);
             g.arrow(12, 12, 2, 12, blue, 1.8); g.arrow(12, 12, 22, 12, blue, 1.8);
         }},
        {"png/movecopy.png", 24, [](Pic& g) {
             g.pen(ink, 1.2); g.brush(paleWater);
             g.rect(2, 12, 9, 9);
             g.pen(blue, 1.2); g.brush(water);
             g.rect(13, 3, 9, 9);
             g.noBrush();
             g.arrow(8, 14, 15, 9, red, 1.4, 3);
         }},
        {"png/mirror.png", 24, [](Pic& g) {
             g.pen(grey, 1, Qt::DashLine); g.line(12, 1, 12, 23);
             g.pen(ink, 1.3);
             // Both triangles keep the same distances from the axis at x = 12: 3 pairs with 21 and
             // 10 with 14. The first is drawn before any brush is set and stays an outline.
             g.poly({QPointF(3, 19), QPointF(10, 19), QPointF(10, 6)}, true);
             g.pen(blue, 1.3); g.brush(paleWater);
             g.poly({QPointF(21, 19), QPointF(14, 19), QPointF(14, 6)}, true);
             g.noBrush();
         }},
        {"png/mirror1.png", 24, [](Pic& g) {
             g.pen(grey, 1, Qt::DashLine); g.line(12, 1, 12, 23);
             // Here the brush is set before the first triangle and stays on, so both are filled.
             g.pen(ink, 1.3); g.brush(paleWater);
             g.poly({QPointF(3, 19), QPointF(10, 19), QPointF(10, 6)}, true);
             g.pen(blue, 1.3);
             g.poly({QPointF(21, 19), QPointF(14, 19), QPointF(14, 6)}, true);
             g.noBrush();
             g.text(QRectF(15, 0, 9, 8), QStringLiteral("+"), 9, green);
         }},
        {"png/rotate.png", 24, [](Pic& g) {
             g.pen(blue, 2);
             // The arc starts at 100 degrees and spans 250, so it ends at 350, near (19.9, 13.4).
             // The arrow takes over there and carries on upwards, in the same turning direction.
             g.arc(12, 12, 8, 100, 250);
             g.arrow(19.7, 14.4, 20.6, 9.4, blue, 2, 6);
             g.grip(12, 12, red);
         }},
        {"png/rotate1.png", 24, [](Pic& g) {
             g.pen(ink, 1.1); g.brush(paleWater);
             g.rect(3, 13, 7, 7);
             // The second square is drawn about its own centre at (17, 9), so the turn by 30
             // degrees does not shift it. Pen and brush are still those of the first square, and
             // both have sides of 7.
             g.p.save(); g.p.translate(17, 9); g.p.rotate(30);
             g.rect(-3.5, -3.5, 7, 7);
             g.p.restore();
             g.noBrush();
             g.pen(blue, 1.6);
             // The arc starts at 30 degrees, near (18.9, 12), and the arrow below puts its tip
             // there.
             g.arc(12, 16, 8, 30, 120);
             g.arrow(17, 10, 19, 12.5, blue, 1.6, 3);
         }},
        {"png/scale.png", 24, [](Pic& g) {
             g.pen(grey, 1, Qt::DashLine); g.rect(3, 3, 18, 18);
             // The small square shares the lower left corner (3, 21) with the dashed one: 13 + 8
             // and 3 + 18 are both 21. That corner is the fixed point of the scaling.
             g.pen(blue, 1.4); g.brush(paleWater); g.rect(3, 13, 8, 8); g.noBrush();
             g.arrow(9, 15, 19, 5, red, 1.5, 3.5);
         }},
        {"png/scale1.png", 24, [](Pic& g) {
             g.pen(blue, 1.4); g.brush(paleWater); g.rect(3, 3, 18, 18);
             g.brush(water); g.rect(3, 13, 8, 8); g.noBrush();
             g.arrow(9, 15, 19, 5, red, 1.5, 3.5);
         }},
        {"png/meet2line.png", 24, [](Pic& g) {
             g.pen(ink, 2); g.line(20, 2, 20, 22);
             g.pen(blue, 1.8); g.line(3, 12, 11, 12);
             // The dashed piece continues the solid line from x = 11 towards the limit at x = 20;
             // the solid part must stop where the dashes begin, or it would hide them.
             g.pen(blue, 1.2, Qt::DashLine); g.line(11, 12, 18, 12);
             g.arrow(12, 16, 18.5, 16, red, 1.2, 3);
         }},
        {"png/trim.png", 24, [](Pic& g) {
             g.pen(ink, 2); g.line(12, 2, 12, 22);
             g.pen(blue, 1.8); g.line(3, 12, 12, 12);
             // The piece beyond the limit at x = 12 is dashed and crossed out, so the solid line
             // has to end exactly on the limit.
             g.pen(red, 1.2, Qt::DashLine); g.line(12, 12, 21, 12);
             g.pen(red, 1.4); g.line(15, 8, 19, 16); g.line(19, 8, 15, 16);
         }},
        {"png/break.png", 24, [](Pic& g) {
             g.pen(blue, 1.8); g.line(2, 14, 9, 14); g.line(15, 10, 22, 10);
             g.grip(9, 14, red); g.grip(15, 10, red);
             g.pen(red, 1.2); g.poly({QPointF(12, 3), QPointF(10, 8), QPointF(14, 14), QPointF(12, 21)});
         }},
        {"png/addnode.png", 24, [](Pic& g) {
             g.pen(blue, 1.8);
             g.poly({QPointF(2, 20), QPointF(12, 12), QPointF(22, 20)});
             g.grip(2, 20); g.grip(22, 20); g.grip(12, 12, red, 3.6);
             g.pen(green, 2); g.line(12, 2, 12, 8); g.line(9, 5, 15, 5);
         }},
        {"png/formatBrush.png", 24, [](Pic& g) {
             // The origin sits where handle and bristles meet, and the turn by 35 degrees applies
             // to the handle, the band and the bristles alike.
             g.p.save(); g.p.translate(12, 12); g.p.rotate(35);
             g.pen(ink, 1); g.brush(soil); g.rect(-1.5, -11, 3, 10);
             g.brush(grey); g.rect(-3.5, -1.5, 7, 3);
             g.brush(yellow); g.poly({QPointF(-3.5, 1.5), QPointF(3.5, 1.5), QPointF(4.5, 10), QPointF(-4.5, 10)}, true);
             g.noBrush();
             g.p.restore();
         }},
        {"png/delete.png", 24, [](Pic& g) {
             g.pen(red, 3.2);
             g.line(5, 5, 19, 19); g.line(19, 5, 5, 19);
         }},
        {"png/undo.png", 24, [](Pic& g) {
             g.pen(blue, 2.2);
             QPainterPath path(QPointF(19, 20));
             // The second control point has the same y as the end point, so the curve arrives
             // level at (10, 8). The arrow starts at x = 11, one unit back on the curve, which
             // leaves no gap between them.
             path.cubicTo(QPointF(21, 11), QPointF(16, 8), QPointF(10, 8));
             g.p.drawPath(path);
             g.arrow(11, 8, 3, 8, blue, 2.2, 6.5);
         }},
        {"png/redo.png", 24, [](Pic& g) {
             g.pen(blue, 2.2);
             QPainterPath path(QPointF(5, 20));
             // The mirror image of the undo curve about x = 12: each x is 24 minus its
             // counterpart, 19 becoming 5 and 10 becoming 14.
             path.cubicTo(QPointF(3, 11), QPointF(8, 8), QPointF(14, 8));
             g.p.drawPath(path);
             g.arrow(13, 8, 21, 8, blue, 2.2, 6.5);
         }},

        // View.
        {"png/pan.png", 24, [](Pic& g) {
             g.pen(ink, 1); g.brush(QColor(250, 220, 185));
             g.round(6, 10, 12, 11, 4);
             // Fingers 2.6 wide at steps of 3 leave gaps of 0.4. The first and the last start 2
             // units lower, at 5.5 instead of 3.5. They reach down over the palm, which is why the
             // palm is drawn before them.
             for (int i = 0; i < 4; ++i)
                 g.round(6.2 + i * 3, 3.5 + (i == 0 || i == 3 ? 2 : 0), 2.6, 9, 1.3);
             g.round(2, 11, 6, 2.6, 1.3);
             g.noBrush();
         }},
        {"png/zoomRect.png", 24, [](Pic& g) {
             g.magnifier(9, 9, 6.5);
             // The magnifier leaves no brush behind, so this frame stays open and the lens shows
             // through. It is centred on the lens at (9, 9).
             g.pen(red, 1, Qt::DashLine); g.rect(5.5, 6.5, 7, 5);
         }},
        {"png/zoomAll.png", 24, [](Pic& g) {
             g.magnifier(9, 9, 6.5);
             g.arrowBoth(5, 9, 13, 9, blue, 1);
             g.arrowBoth(9, 5, 9, 13, blue, 1);
         }},

        // Text size.
        {"png/textA.png", 24, [](Pic& g) {
             g.text(QRectF(0, 3, 17, 20), QStringLiteral("A"), 18, ink);
             g.arrow(20, 12, 20, 2, red, 1.6, 3.5);
         }},
        {"png/textA1.png", 24, [](Pic& g) {
             g.text(QRectF(1, 9, 13, 13), QStringLiteral("A"), 11, ink);
             g.arrow(19, 4, 19, 15, red, 1.6, 3.5);
         }},
        {"png/textAuni.png", 24, [](Pic& g) {
             g.text(QRectF(0, 4, 12, 16), QStringLiteral("A"), 12, ink);
             g.text(QRectF(12, 4, 12, 16), QStringLiteral("A"), 12, ink);
             g.pen(red, 1.4); g.line(3, 21, 21, 21); g.line(3, 3, 21, 3);
         }},

        // Snapping.
        {"png/snap_node.png", 24, [](Pic& g) {
             snapBase(g); g.line(3, 20, 12, 12); g.line(12, 12, 22, 15);
             // The marker spans 8 to 16 both ways and so is centred on (12, 12), the point where
             // the two lines join.
             g.pen(magenta, 1.8); g.rect(8, 8, 8, 8);
         }},
        {"png/snap_edge.png", 24, [](Pic& g) {
             snapBase(g); g.line(2, 20, 22, 4);
             g.pen(magenta, 1.8);
             // The order of the corners matters: upper left, upper right, lower left, lower right
             // makes the sides cross and gives an hourglass instead of a square. Its waist at (12,
             // 12) is the middle of the line.
             g.poly({QPointF(8, 8), QPointF(16, 8), QPointF(8, 16), QPointF(16, 16)}, true);
         }},
        {"png/snap_cross.png", 24, [](Pic& g) {
             snapBase(g); g.line(3, 3, 21, 21); g.line(3, 21, 21, 3);
             g.pen(magenta, 1.8); g.line(7, 7, 17, 17); g.line(7, 17, 17, 7);
             g.rect(7.5, 7.5, 9, 9);
         }},
        {"png/snap_foot.png", 24, [](Pic& g) {
             snapBase(g); g.line(2, 19, 22, 19);
             g.pen(ink, 1.2, Qt::DashLine); g.line(12, 3, 12, 19);
             // These two strokes complete a square of side 6 with the base line and the dashed
             // perpendicular, the usual sign for a right angle, with its corner at the foot (12,
             // 19).
             g.pen(magenta, 1.8); g.poly({QPointF(6, 13), QPointF(12, 13), QPointF(12, 19)});
             g.grip(12, 3, ink, 2.6);
         }},
        {"png/snap_mid.png", 24, [](Pic& g) {
             snapBase(g); g.line(2, 18, 22, 18);
             g.grip(2, 18, ink, 2.6); g.grip(22, 18, ink, 2.6);
             // The marker's base lies on the line and its apex is at x = 12, halfway between the
             // end grips at 2 and 22.
             g.pen(magenta, 1.8); g.poly({QPointF(12, 9), QPointF(17, 18), QPointF(7, 18)}, true);
         }},
        {"png/snap_ref.png", 24, [](Pic& g) {
             // The dashed lines run from the two grips, one level and one upright, and cross at
             // (16, 16); the marker is a plus sign on that crossing.
             g.pen(grey, 1, Qt::DashLine); g.line(4, 16, 22, 16); g.line(16, 2, 16, 22);
             g.grip(4, 16, ink, 2.6); g.grip(16, 2, ink, 2.6);
             g.pen(magenta, 1.8); g.line(16, 12, 16, 20); g.line(12, 16, 20, 16);
         }},

        // Figure export.
        {"png/camera_wmf.png", 24, [](Pic& g) {
             g.pen(ink, 1.2); g.brush(grey.lighter(140));
             g.round(2, 7, 20, 13, 2);
             g.rect(7, 4, 6, 3);
             // The lens is built from the outside in, as each later circle covers the middle of
             // the one before.
             g.brush(Qt::white); g.circle(12, 13.5, 4.5);
             g.brush(blue); g.circle(12, 13.5, 2.3);
             g.noBrush();
         }},
        {"png/camera_wmf_selected.png", 24, [](Pic& g) {
             g.pen(red, 1, Qt::DashLine); g.rect(1, 1, 22, 22);
             g.pen(ink, 1.2); g.brush(grey.lighter(140));
             g.round(4, 9, 16, 11, 2);
             g.rect(8, 6.5, 5, 2.5);
             g.brush(Qt::white); g.circle(12, 14.5, 3.6);
             g.brush(blue); g.circle(12, 14.5, 1.8);
             g.noBrush();
         }},

        // Model.
        {"png/material.png", 24, [](Pic& g) {
             // Two colours per row: row r uses entries 2r and 2r + 1, so the three rows need
             // exactly these six.
             const QColor cells[] = {paleSoil, QColor(200, 170, 120), QColor(150, 190, 110),
                                     QColor(190, 190, 200), QColor(160, 120, 90), paleWater};
             g.pen(ink, 1);
             for (int r = 0; r < 3; ++r) {
                 // The column widths 7, 6.5 and 6.5 add up to 20 and fill x from 2 to 22; each row
                 // is 6 high.
                 g.brush(QColor(235, 235, 235)); g.rect(2, 4 + r * 6, 7, 6);
                 g.brush(cells[r * 2]); g.rect(9, 4 + r * 6, 6.5, 6);
                 g.brush(cells[r * 2 + 1]); g.rect(15.5, 4 + r * 6, 6.5, 6);
             }
             g.noBrush();
         }},
        {"png/rect.png", 24, [](Pic& g) {
             g.pen(soil, 1.6); g.brush(paleSoil); g.rect(3, 6, 18, 13); g.noBrush();
             g.grip(3, 6); g.grip(21, 19);
         }},
        {"png/polyline.png", 24, [](Pic& g) {
             g.pen(soil, 1.6); g.brush(paleSoil);
             g.poly({QPointF(2, 20), QPointF(5, 6), QPointF(13, 3), QPointF(21, 9), QPointF(18, 20)}, true);
             g.noBrush();
             g.grip(2, 20); g.grip(5, 6); g.grip(13, 3); g.grip(21, 9); g.grip(18, 20);
         }},
        {"png/circle.png", 24, [](Pic& g) {
             g.pen(soil, 1.6); g.brush(paleSoil); g.circle(12, 12, 9); g.noBrush();
             g.grip(21, 12);
         }},
        {"png/makezone.png", 24, [](Pic& g) {
             g.noPen(); g.brush(paleSoil);
             g.poly({QPointF(4, 19), QPointF(5, 5), QPointF(19, 4), QPointF(20, 18)}, true);
             g.noBrush();
             g.pen(ink, 1.4);
             // The four lines run on past their crossings, and the filled area is what they
             // enclose: its corners sit close to where they meet.
             g.line(2, 19, 22, 19); g.line(5, 2, 4, 22); g.line(2, 5, 22, 4); g.line(19, 2, 20, 22);
             g.cursor(11, 9, 0.9);
         }},
        {"png/meshline.png", 24, [](Pic& g) {
             g.pen(orange, 1.8); g.line(2, 20, 22, 4);
             // Six grips at equal steps of 4 across and 3.2 up; the last falls on 2 + 20 and 20 -
             // 16, the end (22, 4) of the line.
             for (int i = 0; i <= 5; ++i)
                 g.grip(2 + i * 4, 20 - i * 3.2, yellow, 2.8);
         }},
        {"png/meshTri.png", 24, [](Pic& g) {
             g.pen(soil, 1); g.brush(paleSoil); g.rect(2, 2, 20, 20); g.noBrush();
             g.pen(ink, 0.9);
             // The inner grid lines lie at thirds of the square, about 8.67 and 15.33. Writing
             // 20.0 keeps the division from being cut to whole numbers.
             for (int i = 1; i < 3; ++i) {
                 g.line(2 + i * 20.0 / 3, 2, 2 + i * 20.0 / 3, 22);
                 g.line(2, 2 + i * 20.0 / 3, 22, 2 + i * 20.0 / 3);
             }
             // One rising diagonal per cell, from its lower left to its upper right corner, turns
             // the nine cells into 18 triangles.
             for (int i = 0; i < 3; ++i)
                 for (int j = 0; j < 3; ++j)
                     g.line(2 + i * 20.0 / 3, 2 + (j + 1) * 20.0 / 3, 2 + (i + 1) * 20.0 / 3, 2 + j * 20.0 / 3);
         }},
        {"png/contact.png", 24, [](Pic& g) {
             g.pen(ink, 1); g.brush(paleSoil); g.rect(2, 12, 20, 10);
             g.brush(QColor(190, 190, 200)); g.rect(7, 3, 10, 9);
             g.noBrush();
             // The red line lies where the upper block's base, 3 + 9 = 12, rests on the lower
             // block's top.
             g.pen(red, 2.4); g.line(7, 12, 17, 12);
             g.pen(red, 1); g.line(7, 14, 9, 12); g.line(11, 14, 13, 12); g.line(15, 14, 17, 12);
         }},

        // Seepage.
        {"png/seepH.png", 24, [](Pic& g) {
             // The pool's fill, the blue line and the water mark all use the level y = 11; they
             // have to move together.
             g.noPen(); g.brush(paleWater); g.rect(2, 11, 20, 11); g.noBrush();
             g.pen(blue, 1.6); g.line(2, 11, 22, 11);
             g.waterMark(12, 11, 4);
             g.text(QRectF(2, 13, 20, 10), QStringLiteral("H"), 9, blue);
         }},
        {"png/seepHH.png", 24, [](Pic& g) {
             g.pen(blue, 1.4); g.line(2, 8, 22, 8); g.line(2, 17, 22, 17);
             g.waterMark(7, 8, 3); g.waterMark(17, 17, 3);
             g.text(QRectF(13, 1, 11, 8), QStringLiteral("1"), 7, ink);
             g.text(QRectF(1, 10, 11, 8), QStringLiteral("2"), 7, ink);
         }},
        {"png/seepHt.png", 24, [](Pic& g) {
             g.pen(blue, 1.5);
             QPainterPath path(QPointF(2, 7));
             path.cubicTo(QPointF(8, 7), QPointF(10, 18), QPointF(22, 18));
             g.p.drawPath(path);
             g.waterMark(5, 7, 3);
             g.clock(17, 8, 5);
         }},
        {"png/seepTubH.png", 24, [](Pic& g) {
             g.noPen(); g.brush(paleSoil); g.rect(1, 15, 22, 8); g.noBrush();
             g.pen(ink, 1.2); g.line(9, 2, 9, 22); g.line(15, 2, 15, 22);
             // The tube walls at 9 and 15 are 1.2 wide, so their inner faces are at 9.6 and 14.4,
             // and the water fills exactly the 4.8 between. Its top at y = 9 is also the level of
             // the mark beside the tube.
             g.noPen(); g.brush(water); g.rect(9.6, 9, 4.8, 13); g.noBrush();
             g.waterMark(19.5, 9, 2.5);
         }},
        {"png/matshift.png", 24, [](Pic& g) {
             g.pen(ink, 1); g.brush(paleSoil); g.rect(2, 2, 9, 9);
             g.brush(QColor(150, 190, 110)); g.rect(13, 13, 9, 9); g.noBrush();
             g.pen(blue, 1.6);
             QPainterPath path(QPointF(12, 6));
             path.quadTo(QPointF(18, 6), QPointF(18, 10));
             g.p.drawPath(path);
             g.arrow(18, 8, 18, 12, blue, 1.6, 3.5);
             QPainterPath back(QPointF(12, 18));
             back.quadTo(QPointF(6, 18), QPointF(6, 14));
             g.p.drawPath(back);
             g.arrow(6, 16, 6, 12, blue, 1.6, 3.5);
         }},
        {"png/seepSolvStble.png", 24, [](Pic& g) {
             g.playButton(6, 4, 14, green);
             g.noPen(); g.brush(water);
             QPainterPath drop;
             // A single curve that starts and ends at the same point makes the drop. It stays well
             // inside its control points: they lie at y = 19, while the drop ends at 17.5 and is
             // only about 2.3 wide.
             drop.moveTo(19, 13); drop.cubicTo(QPointF(23, 19), QPointF(15, 19), QPointF(19, 13));
             g.p.drawPath(drop);
             g.noBrush();
         }},
        {"png/seepSolvNonstable.png", 24, [](Pic& g) {
             g.playButton(4, 3, 13, green);
             g.clock(17, 17, 5.5);
         }},
        {"png/seepline.png", 24, [](Pic& g) {
             g.slope();
             g.pen(water, 1.8);
             QPainterPath path(QPointF(23, 10));
             // The water line starts at the right edge of the section and comes down in the ground
             // to the left; it is drawn after the slope, whose fill would hide it.
             path.cubicTo(QPointF(15, 10), QPointF(11, 16), QPointF(4, 18.5));
             g.p.drawPath(path);
             g.waterMark(20, 10, 2.5);
         }},
        {"png/postwindows1.png", 24, [](Pic& g) {
             g.pen(ink, 1.1); g.brush(Qt::white); g.rect(1.5, 3, 21, 18);
             g.brush(blue); g.rect(1.5, 3, 21, 3.5); g.noBrush();
             const QColor levels[] = {blue, green, orange, red};
             // The curves start 3.2 apart on the left, at 20, 16.8, 13.6 and 10.4, and end only
             // 1.5 apart on the right, at 11 down to 6.5, which is the lower edge of the title
             // strip.
             for (int i = 0; i < 4; ++i) {
                 g.pen(levels[i], 1.3);
                 QPainterPath path(QPointF(3, 20 - i * 3.2));
                 path.cubicTo(QPointF(9, 12 - i * 3), QPointF(14, 22 - i * 3), QPointF(21, 11 - i * 1.5));
                 g.p.drawPath(path);
             }
         }},
        {"png/rainline.png", 24, [](Pic& g) {
             g.slope();
             g.pen(water, 1.5, Qt::DashLine);
             // The dashed line has the shape of the one in seepline.png, set one to two units
             // lower, leaving the sky above free for the rain strokes.
             QPainterPath path(QPointF(23, 12));
             path.cubicTo(QPointF(15, 12), QPointF(11, 17), QPointF(4, 19.5));
             g.p.drawPath(path);
             g.pen(blue, 1.3);
             g.line(5, 3, 4, 7); g.line(10, 2, 9, 6); g.line(15, 1, 14, 5); g.line(20, 2, 19, 6);
         }},
        {"png/seep_load.png", 24, [](Pic& g) {
             g.pen(ink, 1.1); g.brush(QColor(190, 190, 200)); g.rect(3, 3, 18, 9); g.noBrush();
             // The arrows start higher from left to right, at y = 22, 20.4, 18.8 and 17.2, but all
             // end at 13, one unit below the block, so the push drawn on it shrinks to the right.
             for (int i = 0; i < 4; ++i) {
                 const double x = 5 + i * 4.7;
                 g.arrow(x, 22 - i * 1.6, x, 13, water, 1.4, 3);
             }
         }},

        // Loads.
        {"png/slope_loadF.png", 24, [](Pic& g) {
             g.hatch(2, 22, 19);
             // The tip stops one unit above the ground line at 19. The requested head of 5 is
             // raised to 5.72 by the width of 2.2.
             g.arrow(12, 2, 12, 18, red, 2.2, 5);
         }},
        {"png/slope_loadp.png", 24, [](Pic& g) {
             g.hatch(2, 22, 20);
             g.pen(red, 1.3); g.line(3, 6, 21, 6);
             // Five equal arrows 4.5 apart, from x = 3 to 21, hang from a line of the same extent;
             // equal lengths show an even load.
             for (int i = 0; i < 5; ++i)
                 g.arrow(3 + i * 4.5, 6, 3 + i * 4.5, 19, red, 1.2, 3);
         }},
        {"png/slope_loady.png", 24, [](Pic& g) {
             g.pen(ink, 1.3); g.line(2, 20, 22, 12);
             g.pen(red, 1.3); g.line(3, 3, 21, 3);
             for (int i = 0; i < 5; ++i) {
                 // The ground falls 0.4 per unit of x, as y = 20 - (x - 2) * 0.4. Each tip uses
                 // the same slope starting at 19.6 and thus ends 0.4 above the ground.
                 const double x = 3 + i * 4.5;
                 g.arrow(x, 3, x, 19.6 - (x - 2) * 0.4, red, 1.2, 3);
             }
         }},
        {"png/load_water.png", 24, [](Pic& g) {
             g.pen(ink, 2); g.line(20, 2, 20, 22);
             g.noPen(); g.brush(paleWater);
             g.poly({QPointF(19, 4), QPointF(19, 21), QPointF(4, 21)}, true); g.noBrush();
             for (int i = 0; i < 4; ++i) {
                 // Each tail sits on the slanted side of the triangle, which runs back 15 units
                 // over a depth of 17. At y = 8 the arrow is 3.5 long, at y = 20 it is 14.1: the
                 // pressure grows evenly with depth.
                 const double y = 8 + i * 4;
                 g.arrow(19 - (y - 4) * 15.0 / 17, y, 19, y, blue, 1.2, 2.8);
             }
             g.waterMark(11, 4, 2.5);
         }},
        {"png/slope_archor.png", 24, [](Pic& g) {
             g.slope();
             // The rod starts exactly on the face of the slope: at x = 12 the surface is at 17 - 4
             // * 9 / 8 = 12.5. The plate is centred on the same height, and the thick red piece
             // below covers the rod's far end.
             g.pen(ink, 1.8); g.line(12, 12.5, 22, 18);
             g.pen(ink, 1.1); g.brush(grey); g.rect(10, 10, 2.5, 5); g.noBrush();
             g.pen(red, 2.5); g.line(18, 16, 22, 18.2);
         }},
        {"png/ww.png", 24, [](Pic& g) {
             g.pen(ink, 1.1); g.brush(QColor(190, 190, 200));
             g.poly({QPointF(4, 4), QPointF(10, 4), QPointF(20, 18), QPointF(4, 18)}, true); g.noBrush();
             g.hatch(1, 23, 18);
             g.arrow(9, 6, 9, 16, red, 1.8, 4);
             g.text(QRectF(11, 4, 10, 9), QStringLiteral("G"), 8, red);
         }},
        {"png/water_ai.png", 24, [](Pic& g) {
             g.pen(ink, 2); g.line(4, 2, 4, 22);
             g.noPen(); g.brush(paleWater);
             // The same curve is built twice. This closed version is only filled, and the open one
             // below is only stroked, so the straight sides get no blue line. Change both
             // together.
             QPainterPath dist(QPointF(5, 3));
             dist.cubicTo(QPointF(19, 7), QPointF(19, 17), QPointF(15, 21));
             dist.lineTo(5, 21);
             dist.closeSubpath();
             g.p.drawPath(dist);
             g.noBrush();
             g.pen(blue, 1.3);
             QPainterPath edge(QPointF(5, 3));
             edge.cubicTo(QPointF(19, 7), QPointF(19, 17), QPointF(15, 21));
             g.p.drawPath(edge);
             // The first arrow starts 2 units further left because the curve is narrower near the
             // top. All tips end at x = 5, the face of the wall, whose line at 4 is 2 wide.
             for (int i = 0; i < 3; ++i) {
                 const double y = 8 + i * 5;
                 g.arrow(15.5 - (i == 0 ? 2 : 0), y, 5, y, blue, 1.1, 2.8);
             }
         }},
        {"png/wave.png", 24, [](Pic& g) {
             g.pen(ink, 2); g.line(21, 2, 21, 22);
             g.pen(water, 1.8);
             QPainterPath path(QPointF(1, 10));
             // Each pass adds one full wave 6 units long, so three passes end at x = 19. The
             // control points at 5 and 15 are symmetric about y = 10, and the pieces therefore
             // join without a kink.
             for (int i = 0; i < 3; ++i)
                 path.cubicTo(QPointF(3 + i * 6, 5), QPointF(5 + i * 6, 15), QPointF(7 + i * 6, 10));
             g.p.drawPath(path);
             g.arrow(6, 17, 19, 17, red, 1.5, 3.5);
         }},
        {"png/soil.png", 24, [](Pic& g) {
             g.noPen(); g.brush(paleSoil);
             g.poly({QPointF(8, 3), QPointF(23, 3), QPointF(23, 22), QPointF(8, 22)}, true); g.noBrush();
             g.pen(ink, 2.2); g.line(8, 2, 8, 22);
             g.pen(soil, 1);
             for (int i = 0; i < 4; ++i) g.line(11 + i * 3, 5, 13 + i * 3, 3);
             // The tails move 0.7 to the right for each unit of depth while the tips stay at x =
             // 2, so the arrows grow from 8.8 at y = 7 to 17.2 at y = 19 and show a pressure
             // rising with depth.
             for (int i = 0; i < 4; ++i) {
                 const double y = 7 + i * 4;
                 g.arrow(8 + (y - 3) * 0.7, y, 2, y, red, 1.2, 2.8);
             }
         }},

        // Stress.
        {"png/beam.png", 24, [](Pic& g) {
             g.pen(ink, 1); g.brush(grey.lighter(130)); g.rect(2, 9, 20, 4); g.noBrush();
             g.pen(ink, 1.1); g.brush(paleSoil);
             // The supports touch the beam's underside at 9 + 4 = 13, and their bases at 18 set
             // the height of the hatching.
             g.poly({QPointF(5, 13), QPointF(2, 18), QPointF(8, 18)}, true);
             g.poly({QPointF(19, 13), QPointF(16, 18), QPointF(22, 18)}, true);
             g.noBrush();
             g.hatch(1, 9, 18); g.hatch(15, 23, 18);
         }},
        {"png/jiao.png", 24, [](Pic& g) {
             g.pen(ink, 2.4); g.line(2, 18, 10, 12); g.line(14, 12, 22, 6);
             // The joint is drawn last with a white fill, so it hides the ends of both members and
             // the gap between them.
             g.pen(red, 1.6); g.brush(Qt::white); g.circle(12, 12, 3.2); g.noBrush();
         }},
        {"png/bound_fix.png", 24, [](Pic& g) {
             g.pen(ink, 1.2); g.brush(paleSoil);
             g.poly({QPointF(12, 8), QPointF(6, 17), QPointF(18, 17)}, true); g.noBrush();
             g.hatch(4, 20, 17);
             g.grip(12, 8, red, 3.4);
         }},
        {"png/bound_fixEdge.png", 24, [](Pic& g) {
             g.pen(blue, 2); g.line(2, 8, 22, 8);
             for (int i = 0; i < 3; ++i) {
                 // Supports at x = 4, 12 and 20, each 6 wide, hang from the blue edge at y = 8;
                 // the hatching follows their bases at 13.
                 const double x = 4 + i * 8;
                 g.pen(ink, 1.1); g.brush(paleSoil);
                 g.poly({QPointF(x, 8), QPointF(x - 3, 13), QPointF(x + 3, 13)}, true); g.noBrush();
             }
             g.hatch(1, 23, 13);
         }},
        {"png/bound_u.png", 24, [](Pic& g) {
             g.noPen(); g.brush(paleSoil); g.rect(2, 12, 20, 10); g.noBrush();
             g.pen(ink, 2.6); g.line(2, 12, 22, 12);
             g.noPen(); g.brush(water);
             QPainterPath drop;
             // Again one curve that returns to its start makes a drop. The red stroke drawn over
             // it crosses it out.
             drop.moveTo(12, 1); drop.cubicTo(QPointF(17, 9), QPointF(7, 9), QPointF(12, 1));
             g.p.drawPath(drop); g.noBrush();
             g.pen(red, 1.8); g.line(7, 2, 17, 10);
             g.text(QRectF(2, 13, 20, 9), QStringLiteral("u"), 9, blue);
         }},

        // Slope stability.
        {"png/slope_wline_zc1.png", 24, [](Pic& g) {
             g.slope();
             g.pen(water, 1.8);
             g.poly({QPointF(23, 11), QPointF(14, 12), QPointF(8, 16)});
             // The pencil's tip is the last point of the water line, so the two coordinates must
             // stay the same.
             g.pencil(8, 16);
         }},
        {"png/slope_wline_zc.png", 24, [](Pic& g) {
             g.slope();
             g.pen(water, 1.8);
             g.poly({QPointF(23, 11), QPointF(14, 12), QPointF(6, 18.5)});
             g.cursor(13, 11, 0.95);
         }},
        {"png/slope_rebar.png", 24, [](Pic& g) {
             g.slope();
             g.pen(green, 1.6);
             // Each bar begins at or just below the face of the slope at its own height; at x =
             // 12.5 the surface is at about 11.9.
             g.line(10, 15, 21, 15); g.line(12.5, 12, 21, 12); g.line(8, 19, 21, 19);
         }},
        {"png/slope_pole.png", 24, [](Pic& g) {
             g.slope();
             g.pen(ink, 1); g.brush(grey); g.rect(11, 8, 3.5, 14); g.noBrush();
         }},
        {"png/softLayer.png", 24, [](Pic& g) {
             g.slope();
             g.noPen(); g.brush(QColor(120, 160, 90));
             g.poly({QPointF(2, 20), QPointF(23, 14), QPointF(23, 16), QPointF(2, 22)}, true);
             g.noBrush();
             // The dashed lines repeat the long edges of the filled band, which has no outline of
             // its own and is 2 units thick.
             g.pen(ink, 0.8, Qt::DashLine); g.line(2, 20, 23, 14); g.line(2, 22, 23, 16);
         }},
        {"png/slope_footH.png", 24, [](Pic& g) {
             g.slope();
             g.pen(red, 1.3, Qt::DashLine); g.line(1, 20.5, 23, 20.5);
             g.levelMark(5, 20.5, 2.5);
         }},
        {"png/aline.png", 24, [](Pic& g) {
             g.pen(ink, 1.5); g.line(5, 2, 5, 22); g.line(3, 22, 21, 22);
             g.pen(red, 1.6);
             g.poly({QPointF(9, 22), QPointF(10, 16), QPointF(12, 10), QPointF(19, 3)});
             g.pen(red, 0.9);
             // The lines run from the upright at x = 5 to the red curve, with their ends worked
             // out from it: at y = 19 the curve, halfway between (9, 22) and (10, 16), is at 9.5.
             // Moving a point of the curve means working them out again.
             g.line(5, 19, 9.5, 19); g.line(5, 15, 10.4, 15); g.line(5, 11, 11.7, 11); g.line(5, 7, 15, 7);
         }},
        {"png/slope_range.png", 24, [](Pic& g) {
             g.slope();
             g.pen(red, 1, Qt::DashLine); g.rect(6, 1.5, 10, 6);
             g.pen(red, 1);
             // Six strokes only half a unit long; with their round caps they look like dots. They
             // sit at x = 8, 11 and 14 and y = 3.5 and 6, inside the dashed frame.
             for (int i = 0; i < 3; ++i)
                 for (int j = 0; j < 2; ++j)
                     g.line(8 + i * 3, 3.5 + j * 2.5, 8.5 + i * 3, 3.5 + j * 2.5);
         }},
        {"png/slope_jobs.png", 24, [](Pic& g) {
             g.sheet(3, 2, 18, 20);
             // The check mark changes the pen, so the grey one has to be set again for each row.
             // Rows are 4 apart, from y = 7.5 to 19.5.
             for (int i = 0; i < 4; ++i) {
                 g.checkMark(5.5, 7.5 + i * 4, 3.2);
                 g.pen(grey, 1.2); g.line(10, 7.5 + i * 4, 18, 7.5 + i * 4);
             }
         }},
        {"png/slope_Fs.png", 24, [](Pic& g) {
             g.slope();
             g.pen(red, 1.8);
             // Angles above 180 lie in the lower half: the arc goes from 192 to 280 degrees, just
             // past the lowest point, and so hangs from its centre (16, 3) down into the section.
             // Its lowest point is (16, 16), 8 units under the crest.
             g.arc(16, 3, 13, 192, 88);
             g.text(QRectF(0, 0, 13, 11), QStringLiteral("Fs"), 8, ink);
         }},
        {"png/slope_minFs_arc.png", 24, [](Pic& g) {
             g.slope();
             g.pen(grey, 1);
             // The two thin grey arcs come first, so the thick red one lies on top where they
             // cross.
             g.arc(17, 2, 11, 200, 75);
             g.arc(15, 0, 17, 210, 65);
             g.pen(red, 2);
             g.arc(16, 1, 14, 200, 78);
         }},
        {"png/slope_minFs_spline.png", 24, [](Pic& g) {
             g.slope();
             g.pen(red, 2);
             QPainterPath path(QPointF(5, 17));
             // The curve leaves and rejoins the ground on its surface line: (5, 17) is on the
             // lower level and (20, 8) on the crest. The grips mark these two points.
             path.cubicTo(QPointF(9, 23), QPointF(17, 21), QPointF(20, 8));
             g.p.drawPath(path);
             g.grip(5, 17, red, 2.5); g.grip(20, 8, red, 2.5);
         }},
        {"png/slope_Pout.png", 24, [](Pic& g) {
             g.slope();
             g.pen(red, 1.3, Qt::DashLine);
             g.arc(16, 3, 12, 200, 80);
             g.arrow(9, 15, 1, 15, red, 2, 4);
             g.text(QRectF(0, 3, 10, 10), QStringLiteral("P"), 8, red);
         }},

        // Post-processing.
        {"png/contour.png", 24, [](Pic& g) {
             const QColor levels[] = {blue, QColor(30, 170, 200), green, orange, red};
             // From left to right the spacing goes from 4.2 to 4.5 units, with 4 at the second
             // bend, so the five lines run alongside each other without being copies.
             for (int i = 0; i < 5; ++i) {
                 g.pen(levels[i], 1.6);
                 QPainterPath path(QPointF(1, 4 + i * 4.2));
                 path.cubicTo(QPointF(8, 0 + i * 4.2), QPointF(14, 10 + i * 4), QPointF(23, 3 + i * 4.5));
                 g.p.drawPath(path);
             }
         }},
        {"png/arrows.png", 24, [](Pic& g) {
             for (int i = 0; i < 3; ++i)
                 for (int j = 0; j < 3; ++j) {
                     // Column i also lowers the arrow by one unit, so the rows slant slightly. The
                     // colour depends on the row alone: red at the top, orange, then blue; the top
                     // left arrow runs from (3, 4) to (7.5, 1).
                     const double x = 3 + i * 7, y = 17 - j * 6.5 + i;
                     g.arrow(x, y, x + 4.5, y - 3, j == 2 ? red : (j == 1 ? orange : blue), 1.2, 2.6);
                 }
         }},
        {"png/deform.png", 24, [](Pic& g) {
             g.pen(grey, 1, Qt::DashLine); g.rect(3, 6, 18, 14);
             g.pen(blue, 1.6);
             // The bottom edge is shared with the dashed rectangle, whose base is at 6 + 14 = 20.
             // The sides bulge and the top, now at y = 9 instead of 6, sags between its corners.
             QPainterPath path(QPointF(3, 20));
             path.lineTo(21, 20);
             path.quadTo(QPointF(22, 13), QPointF(19, 9));
             path.quadTo(QPointF(12, 13), QPointF(5, 9));
             path.quadTo(QPointF(2, 13), QPointF(3, 20));
             g.p.drawPath(path);
         }},
        {"png/mnq.png", 24, [](Pic& g) {
             g.noPen(); g.brush(QColor(240, 150, 150));
             QPainterPath m(QPointF(2, 8));
             // The curve reaches only halfway to its control point: with ends at y = 8 and the
             // control at 30 its lowest point is 19. The path is first filled without a pen and
             // then stroked without a brush.
             m.quadTo(QPointF(12, 30), QPointF(22, 8));
             m.closeSubpath();
             g.p.drawPath(m);
             g.noBrush();
             g.pen(red, 1.2); g.p.drawPath(m);
             g.pen(ink, 2.2); g.line(2, 8, 22, 8);
             g.text(QRectF(8, 7, 8, 9), QStringLiteral("M"), 7, ink);
         }},
        {"png/timeline.png", 24, [](Pic& g) {
             g.pen(ink, 1.4); g.line(3, 2, 3, 21); g.line(3, 21, 22, 21);
             g.pen(blue, 1.8);
             QPainterPath path(QPointF(3, 18));
             path.cubicTo(QPointF(8, 2), QPointF(13, 20), QPointF(21, 6));
             g.p.drawPath(path);
         }},
        {"png/postMatSelect.png", 24, [](Pic& g) {
             const QColor fills[] = {paleSoil, QColor(150, 190, 110), QColor(190, 190, 200)};
             for (int i = 0; i < 3; ++i) {
                 // Each row sets its pen and brush anew, because the mark to its right changes the
                 // pen. The middle row gets a cross, the others a check mark.
                 g.pen(ink, 0.9); g.brush(fills[i]); g.rect(2, 2 + i * 7, 7, 6); g.noBrush();
                 if (i != 1)
                     g.checkMark(12, 5.5 + i * 7, 8);
                 else {
                     g.pen(red, 1.6); g.line(13, 10, 19, 14); g.line(19, 10, 13, 14);
                 }
             }
         }},
        {"png/sectionValue.png", 22, [](Pic& g) {
             // Drawn in 24 units like the rest although it is saved at 22 pixels; render scales
             // it.
             g.pen(ink, 1.6); g.line(2, 15, 22, 15);
             g.noPen(); g.brush(QColor(150, 200, 245));
             QPainterPath d(QPointF(2, 15));
             d.cubicTo(QPointF(6, 4), QPointF(14, 4), QPointF(22, 9));
             d.lineTo(22, 15);
             d.closeSubpath();
             g.p.drawPath(d);
             g.noBrush();
             g.pen(blue, 1);
             // The strokes at x = 6, 10, 14 and 18 end at 8.3, 7.5, 8.3 and 9.1, heights set by
             // hand beneath the curve; they do not follow it by themselves when it changes.
             for (int i = 1; i < 5; ++i) g.line(2 + i * 4, 15, 2 + i * 4, 7.5 + qAbs(i - 2) * 0.8);
             g.grip(2, 15, red, 3); g.grip(22, 15, red, 3);
         }},

        // Tools.
        {"png/script.png", 24, [](Pic& g) {
             g.sheet(3, 2, 18, 20);
             g.text(QRectF(4, 4, 6, 7), QStringLiteral("*"), 9, red);
             g.pen(grey, 1.2);
             // Four text lines, 3.6 apart, starting at x = 9 to leave a margin on the left for the
             // red mark and the short blue stroke.
             for (int i = 0; i < 4; ++i) g.line(9, 7.5 + i * 3.6, 18, 7.5 + i * 3.6);
             g.pen(blue, 1.2); g.line(6, 12, 8, 12);
         }},
        {"png/tools-icon.png", 24, [](Pic& g) {
             g.p.save(); g.p.translate(12, 12); g.p.rotate(45);
             g.pen(ink, 1); g.brush(grey.lighter(120));
             g.rect(-1.8, -3, 3.6, 14);
             QPainterPath head;
             head.addEllipse(QPointF(0, -6), 5, 5);
             // A slot as wide as the handle is cut out of the round head, from above its top down
             // to its centre, which leaves the open jaw. The subtraction gives one path, so the
             // outline follows the slot.
             QPainterPath jaw;
             jaw.addRect(-1.8, -12, 3.6, 6);
             g.p.drawPath(head.subtracted(jaw));
             g.noBrush();
             g.p.restore();
         }},

        // Files (second collection).
        {"images/win/filenew.png", 24, [](Pic& g) {
             g.sheet(4, 2, 15, 20);
             g.pen(orange, 1.4);
             // Four strokes through (18, 5) make a star over the sheet's folded corner.
             g.line(18, 2, 18, 8); g.line(15, 5, 21, 5); g.line(16, 3, 20, 7); g.line(20, 3, 16, 7);
         }},
        {"images/win/fileopen.png", 24, [](Pic& g) {
             g.pen(soil, 1); g.brush(QColor(235, 190, 70));
             g.poly({QPointF(2, 5), QPointF(9, 5), QPointF(11, 7), QPointF(20, 7), QPointF(20, 20), QPointF(2, 20)}, true);
             g.brush(yellow);
             // The front of the folder is drawn over the back, with the same base line at y = 20,
             // and leans to the right so that the back shows above it.
             g.poly({QPointF(5, 11), QPointF(23, 11), QPointF(20, 20), QPointF(2, 20)}, true);
             g.noBrush();
         }},
        {"images/win/filesave.png", 24, [](Pic& g) {
             g.pen(ink, 1); g.brush(blue);
             g.poly({QPointF(3, 3), QPointF(18, 3), QPointF(21, 6), QPointF(21, 21), QPointF(3, 21)}, true);
             g.brush(Qt::white); g.rect(6, 3, 11, 7);
             g.brush(grey.lighter(150)); g.rect(6, 13, 12, 8);
             g.brush(ink); g.rect(13, 4, 2.5, 5);
             g.noBrush();
         }},
        {"images/win/copy.png", 32, [](Pic& g) {
             g.sheet(3, 2, 12, 15);
             // The second sheet is filled, so it covers the lower right part of the first; the
             // text lines go on this one alone.
             g.sheet(9, 7, 12, 15);
             g.pen(grey, 1);
             for (int i = 0; i < 3; ++i) g.line(11, 13 + i * 2.6, 19, 13 + i * 2.6);
         }},
        {"images/win/paste.png", 32, [](Pic& g) {
             g.pen(soil, 1); g.brush(QColor(205, 160, 100)); g.round(3, 4, 14, 18, 1.5);
             g.brush(grey.lighter(130)); g.round(7, 2.5, 6, 3.5, 1);
             g.noBrush();
             g.sheet(10, 9, 11, 13);
             g.pen(grey, 1);
             for (int i = 0; i < 3; ++i) g.line(12, 14 + i * 2.4, 19, 14 + i * 2.4);
         }},
        {"images/win/exportpdf.png", 24, [](Pic& g) {
             g.sheet(4, 2, 16, 20);
             // The band is 2 units wider than the sheet on both sides. The label uses the same
             // rectangle, which centres it on the band.
             g.noPen(); g.brush(red); g.rect(2, 12, 20, 7); g.noBrush();
             g.text(QRectF(2, 12, 20, 7), QStringLiteral("PDF"), 6.5, Qt::white);
         }},
        {"png/postReport.png", 24, [](Pic& g) {
             g.sheet(3, 2, 18, 20);
             g.pen(grey, 1.1);
             g.line(6, 6, 14, 6); g.line(6, 9, 17, 9);
             g.noPen();
             // Top and height of each bar add up to 19, the base line drawn below: 15 + 4, 12 + 7
             // and 13.5 + 5.5. Changing a height means changing the top as well.
             g.brush(blue); g.rect(6, 15, 2.5, 4);
             g.brush(green); g.rect(9.5, 12, 2.5, 7);
             g.brush(red); g.rect(13, 13.5, 2.5, 5.5);
             g.noBrush();
             g.pen(ink, 0.9); g.line(5.5, 19, 17.5, 19);
         }},
    };
    return list;
}

// Drawn on a four-times larger square and scaled down, for smooth edges
// at icon size.
QImage render(const Icon& icon)
{
    const int scale = 4;
    QImage big(icon.size * scale, icon.size * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this the background would be noise instead of
    // transparent.
    big.fill(Qt::transparent);
    {
        // The block ends the painter before the picture is read again below; the image must not be
        // scaled while it is still being painted on.
        QPainter painter(&big);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Maps the 24 units onto the enlarged canvas: a 24-pixel icon is painted at 96 pixels with
        // a factor of 4, a 22-pixel one at 88 with about 3.67.
        painter.scale(icon.size * scale / 24.0, icon.size * scale / 24.0);
        Pic pic(painter);
        icon.draw(pic);
    }
    // The smooth reduction averages neighbouring pixels. It works on premultiplied colours, so
    // transparent pixels do not darken the edges; the conversion to plain ARGB comes after it.
    return big.scaled(icon.size, icon.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application object is made, which loads the platform plugin. With
    // offscreen no display is needed, as on a build machine; a value already in the environment is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Needed for drawing text, as fonts depend on it. It also removes Qt's own options from argc
    // and argv, so the count below sees only the program's arguments.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: gviconmaker <output folder> <shared png folder>\n";
        // Exit code 2 stands for a wrong call, 1 for a file that cannot be written or found.
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QDir shared(QString::fromLocal8Bit(argv[2]));

    // With the prefix / an entry png/line.png is opened in the program as :/png/line.png. rcc
    // resolves relative entries from the list's own folder, so the list has to lie in the output
    // folder beside png and images.
    QString qrc = QStringLiteral("<RCC>\n    <qresource prefix=\"/\">\n");
    for (const Icon& icon : icons()) {
        const QString path = QString::fromLatin1(icon.path);
        const QString file = out.filePath(path);
        // The folder is created first, since saving does not create it; mkpath also succeeds when
        // it exists. At the first failure the program stops, leaving the pictures already saved
        // but not yet writing the list.
        if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !render(icon).save(file, "PNG")) {
            QTextStream(stderr) << "cannot write " << file << "\n";
            return 1;
        }
        qrc += QStringLiteral("        <file>%1</file>\n").arg(path);
    }
    // These are referred to where they lie, by absolute path, and not copied; the alias gives them
    // the same kind of name as the drawn ones, such as :/png/ok.png. Only their existence is
    // checked.
    for (const char* name : {"ok.png", "x.png", "layerOn.png", "layerOff.png"}) {
        const QString file = shared.absoluteFilePath(QString::fromLatin1(name));
        if (!QFileInfo::exists(file)) {
            QTextStream(stderr) << "missing " << file << "\n";
            return 1;
        }
        qrc += QStringLiteral("        <file alias=\"png/%1\">%2</file>\n").arg(QString::fromLatin1(name), file);
    }
    qrc += QStringLiteral("    </qresource>\n</RCC>\n");

    // Written last, when all pictures are saved and the shared ones found, so a failed run does
    // not produce a new list.
    QFile list(out.filePath(QStringLiteral("gvmainwindow_icons.qrc")));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream(stderr) << "cannot write " << list.fileName() << "\n";
        return 1;
    }
    // XML without a declaration is read as UTF-8, which matters when the shared folder's path
    // holds other than ASCII characters.
    list.write(qrc.toUtf8());
    return 0;
}
