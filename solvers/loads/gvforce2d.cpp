/*
 * Does the arithmetic of a plane force whose horizontal and vertical components each have their
 * own line of action. The moment functions measure from those lines, and adding a force moves them
 * so that the moment about a point stays the sum of both forces' moments. Subtracting is adding a
 * reversed copy, and both work on the object in place.
 */
#include "gvforce2d.h"

#include <cmath>

GvForce2d::GvForce2d(double fx, double fy, double m) : fx(fx), fy(fy), m(m) {}

GvForce2d::GvForce2d(double x, double y, double fx, double fy, double m)
    : fx(fx), fy(fy), m(m), x(x), y(y)
{
}

GvForce2d GvForce2d::copy() const
{
    GvForce2d f(x, y, fx, fy, m);
    f.name = name;
    f.note = note;
    return f;
}

void GvForce2d::zero()
{
    fx = fy = m = x = y = 0;
    name.clear();
    note.clear();
}

double GvForce2d::F() const
{
    return std::sqrt(fx * fx + fy * fy);
}

double GvForce2d::momentAt(QPointF p) const
{
    return m + momentAt_fx(p) + momentAt_fy(p);
}

double GvForce2d::momentAt_fx(QPointF p) const
{
    return -(y - p.y()) * fx;
}

double GvForce2d::momentAt_fy(QPointF p) const
{
    return (x - p.x()) * fy;
}

void GvForce2d::add(const GvForce2d& f)
{
    // 1. The old lines of action and the summed components.
    const double X = x, Y = y;
    const double sx = fx + f.fx, sy = fy + f.fy;
    // 2. Horizontal components: a new line, or a couple when they cancel.
    if (sx == 0) {
        // With fx gone its line has no meaning, so the couple of the two opposite forces goes into
        // m: 10 kN at height 2 and -10 kN at height 5 leave 30 kN·m.
        y = 0;
        m -= f.fx * (f.y - Y);
    } else {
        // Mean height weighted by the forces: 10 kN at height 2 and 30 kN at height 6 act together
        // at 5.
        y = (Y * fx + f.y * f.fx) / sx;
    }
    // 3. Vertical components alike.
    if (sy == 0) {
        x = 0;
        m += f.fy * (f.x - X);
    } else {
        x = (X * fy + f.x * f.fy) / sy;
    }
    fx = sx;
    fy = sy;
    m += f.m;
}

void GvForce2d::subtract(const GvForce2d& f)
{
    GvForce2d g = f;
    g.reverse();
    add(g);
}

void GvForce2d::reverse()
{
    fx = -fx;
    fy = -fy;
    m = -m;
}

void GvForce2d::setDirect_x(double s)
{
    if (fx * s < 0)
        reverse();
}

void GvForce2d::trans(double angle)
{
    // Only fx and fy are turned; x, y and m keep their values. A positive angle turns the axes
    // counter-clockwise, so (10, 0) at 90° becomes about (0, -10).
    coorTrans(fx, fy, angle);
}

void GvForce2d::coorTrans(double& u, double& v, double angle)
{
    const double a = angle * 3.1415926 / 180;
    coorTrans(u, v, std::cos(a), std::sin(a));
}

void GvForce2d::coorTrans(double& u, double& v, double c, double s)
{
    const double u1 = c * u + s * v;
    const double v1 = c * v - s * u;
    u = u1;
    v = v1;
}

QString GvForce2d::toString(QString prefix) const
{
    return prefix + QStringLiteral(",%1,%2,%3,%4,%5").arg(x).arg(y).arg(fx).arg(fy).arg(m);
}
