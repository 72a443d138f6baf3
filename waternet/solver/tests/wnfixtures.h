#pragma once
// Small networks of rectangular channels for the solver tests, and the
// closed forms they are checked against.
#include "gvwndb.h"
#include "gvwnsection.h"

#include <cmath>

namespace wnfix {

// A rectangle `width` wide and `height` high with its bottom at `bottom`.
inline GvWNSection rectangle(QString name, double bottom, double width, double n = 0.025, double height = 10)
{
    GvWNSection s;
    s.name = name;
    s.lines = {{QPointF(0, bottom + height), QPointF(0, bottom), QPointF(width, bottom),
                QPointF(width, bottom + height)}};
    s.roughness = {n};
    GvWNSection::makeHydroParameterFuctions(&s);
    return s;
}

// A trapezoid with a bed `width` wide and banks of slope 1 : `side`.
inline GvWNSection trapezoid(QString name, double bottom, double width, double side, double n = 0.025,
                             double height = 10)
{
    GvWNSection s;
    s.name = name;
    const double bank = side * height;
    s.lines = {{QPointF(0, bottom + height), QPointF(bank, bottom), QPointF(bank + width, bottom),
                QPointF(2 * bank + width, bottom + height)}};
    s.roughness = {n};
    GvWNSection::makeHydroParameterFuctions(&s);
    return s;
}

// A straight reach from a to b between two cross-sections of the list.
inline GvStreamLine reach(QString name, QPointF a, QPointF b, int upstream, int downstream)
{
    GvStreamLine r;
    r.name = name;
    r.centreLine = {a, b};
    const double L = std::hypot(b.x() - a.x(), b.y() - a.y());
    r.sectionPos = {0, L};
    r.sectionIds = {upstream, downstream};
    return r;
}

inline void divide(GvWNDb& db, double dl)
{
    GvWNDb::makeElements(db, dl);
    GvWNDb::makeZ0(db);
}

// Manning conveyance of a rectangle at depth h.
inline double conveyance(double b, double n, double h)
{
    const double A = b * h;
    return A * std::pow(A / (b + 2 * h), 2.0 / 3) / n;
}

// Normal depth of a rectangle by bisection of Q = K(h) sqrt(S).
inline double normalDepth(double Q, double b, double n, double S)
{
    double lo = 1e-6, hi = 50;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (conveyance(b, n, mid) * std::sqrt(S) < Q ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

} // namespace wnfix
