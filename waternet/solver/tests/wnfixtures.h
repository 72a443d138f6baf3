#pragma once
// Small networks of rectangular channels for the solver tests, and the
// closed forms they are checked against.
#include "gvwndb.h"
#include "gvwnsection.h"

#include <QMap>

#include <cmath>
#include <functional>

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

// Levels of steady flow Q up a channel from its end at xEnd, level HEnd,
// to x = 0: dH/dx = -Q^2 / K(x, H)^2 by fourth-order Runge-Kutta in steps of
// 0.25 m. The level at every whole metre.
inline QMap<int, double> frictionProfile(double Q, double xEnd, double HEnd,
                                         const std::function<double(double x, double H)>& K)
{
    const auto slope = [&](double x, double H) {
        const double k = K(x, H);
        return -Q * std::fabs(Q) / (k * k);
    };
    const int steps = int(std::lround(xEnd * 4));
    const double dx = -xEnd / steps;
    double x = xEnd, H = HEnd;
    QMap<int, double> levels;
    levels.insert(int(std::lround(x)), H);
    for (int i = 0; i < steps; ++i) {
        const double k1 = slope(x, H);
        const double k2 = slope(x + dx / 2, H + dx / 2 * k1);
        const double k3 = slope(x + dx / 2, H + dx / 2 * k2);
        const double k4 = slope(x + dx, H + dx * k3);
        H += dx / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        x += dx;
        if (i % 4 == 3)
            levels.insert(int(std::lround(x)), H);
    }
    return levels;
}

// The same for a rectangle b wide whose bed falls from z0 at x = 0 by S0.
inline QMap<int, double> rectangleProfile(double Q, double b, double n, double z0, double S0, double xEnd,
                                          double HEnd)
{
    return frictionProfile(Q, xEnd, HEnd, [=](double x, double H) { return conveyance(b, n, H - (z0 - S0 * x)); });
}

// A time series (hours, value) at t: linear between its points, its end
// values beyond them.
inline double seriesAt(const QList<QPointF>& series, double t)
{
    if (t <= series.first().x())
        return series.first().y();
    for (qsizetype i = 0; i + 1 < series.size(); ++i) {
        const QPointF a = series.at(i), b = series.at(i + 1);
        if (t <= b.x())
            return a.y() + (t - a.x()) * (b.y() - a.y()) / (b.x() - a.x());
    }
    return series.last().y();
}

// A profile's level at chainage x, linear between its metres.
inline double levelAt(const QMap<int, double>& profile, double x)
{
    const int a = int(std::floor(x));
    const double lo = profile.value(a, profile.first()), hi = profile.value(a + 1, profile.last());
    return lo + (x - a) * (hi - lo);
}

} // namespace wnfix
