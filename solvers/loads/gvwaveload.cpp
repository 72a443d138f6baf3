/*
 * Finds the wave pressure on a straight face from wind, fetch and water depth. The diagram
 * function drives the rest: it checks the input, derives mean wave height and period, then the
 * design height and the wavelength, and from these picks a standing or a breaking wave. Each step
 * needs the results of the one before, and a step that fails sets a status and returns before
 * segments are added. The status text then words that result for the user.
 */
#include "gvwaveload.h"

#include "geotools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr double g = 9.8;
constexpr double pi = 3.1415926;
constexpr double twoPi = 6.2831852;
constexpr double fourPi = 12.5663704;

// hp / hm at hm / H = 0, 0.1 .. 0.5, one row per cumulative frequency (%).
struct FrequencyRow {
    double p;
    std::array<double, 6> ratio;
};
constexpr std::array<FrequencyRow, 8> frequencyTable{{
    {0.1, {2.97, 2.70, 2.46, 2.23, 2.01, 1.80}},
    {1, {2.42, 2.26, 2.09, 1.93, 1.78, 1.63}},
    {2, {2.23, 2.09, 1.96, 1.82, 1.68, 1.56}},
    {5, {1.95, 1.78, 1.76, 1.66, 1.56, 1.46}},
    {10, {1.71, 1.65, 1.59, 1.52, 1.44, 1.37}},
    {13, {1.61, 1.56, 1.51, 1.45, 1.39, 1.33}},
    {20, {1.43, 1.41, 1.37, 1.34, 1.30, 1.25}},
    {50, {0.94, 0.96, 0.98, 1.00, 1.01, 1.01}},
}};

// The frequency must equal a table entry exactly; there is no interpolation between rows. The
// pointer leads into the constant table and stays valid.
const FrequencyRow* rowOf(double p)
{
    for (const FrequencyRow& r : frequencyTable)
        if (r.p == p)
            return &r;
    return nullptr;
}

// The point of the line through a and b at elevation z (model coordinates).
QPointF atElevation(QPointF a, QPointF b, double z)
{
    // Works beyond the ends of the face too, which the wave crest may need: through (0, 0) and (2,
    // 10), elevation 15 lies at x = 3. A level line has no such point, so the x of its first end
    // is used.
    const double dy = b.y() - a.y();
    if (dy == 0)
        return QPointF(a.x(), z);
    return QPointF(a.x() + (z - a.y()) / dy * (b.x() - a.x()), z);
}

bool finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

void GvWaveLoad::wave_hm_Tm(double Hm, double D, double v, double& hm, double& Tm)
{
    const double v2 = v * v;
    // A carries the influence of the water depth and limits the height: as the fetch D grows, the
    // outer tanh tends to 1 and hm to v²/g · A. Both v and Hm must be above 0, since v² and A are
    // divisors.
    const double A = 0.13 * std::tanh(0.7 * std::pow(g * Hm / v2, 0.7));
    hm = v2 / g * A * std::tanh(0.0018 * std::pow(g * D / v2, 0.45) / A);
    // Uses the hm just computed, so the order of these two lines matters.
    Tm = 13.9 * std::pow(g * hm / v2, 0.5) * v / g;
}

double GvWaveLoad::wave_Lm(double H, double T)
{
    // The curve f(L) = c tanh(2π H / L) rises slower than L: walk in steps
    // of 2 m to the first L above it and intersect the chord with y = x.
    const double c = g * T * T / twoPi;
    QPointF previous(0.01, c * std::tanh(twoPi * H / 0.01));
    for (int i = 1; i < 1000; ++i) {
        const double L = 2.0 * i;
        const QPointF point(L, c * std::tanh(twoPi * H / L));
        if (L > point.y()) {
            QPointF cross;
            const QLineF chord(previous, point);
            // The second line only gives the direction of y = x from 0 to 1, so the crossing
            // normally lies outside it. That is why an unbounded intersection is accepted and just
            // parallel lines are refused.
            if (chord.intersects(QLineF(0, 0, 1, 1), &cross) == QLineF::NoIntersection)
                return 0;
            return cross.x();
        }
        previous = point;
    }
    // No crossing up to L = 1998, or a period that is no number. The diagram function takes 0 as
    // having no wavelength.
    return 0;
}

bool GvWaveLoad::hasFrequency(double p)
{
    return rowOf(p) != nullptr;
}

double GvWaveLoad::table_hp1hm(double hmH, double p)
{
    const FrequencyRow* row = rowOf(p);
    if (!row)
        return 0;
    QList<QPointF> curve;
    for (int k = 0; k < 6; ++k)
        curve << QPointF(0.1 * k, row->ratio[size_t(k)]);
    // Beyond the last column the ratio stays at its end value. Inside the table, hm/H = 0.25 at 1%
    // lies between 2.09 and 1.93 and gives 2.01.
    if (hmH > 0.5)
        return row->ratio[5];
    double r = row->ratio[0];
    geotools::x2yOnPolyline1p(&curve, hmH, r);
    return r;
}

double GvWaveLoad::wave_Ki(double i)
{
    if (i > 0.1)
        return 1.89;
    if (i <= 0)
        return 1.0;
    // The end points repeat the limits returned above, so the factor does not jump at 0 or 0.1. A
    // slope of 0.075 gives 1.75.
    static const QList<QPointF> curve{QPointF(0.1, 1.89),       QPointF(0.05, 1.61),
                                      QPointF(1.0 / 30, 1.48),  QPointF(0.025, 1.41),
                                      QPointF(0.02, 1.36),      QPointF(1.0 / 60, 1.33),
                                      QPointF(0.0125, 1.29),    QPointF(0.01, 1.25),
                                      QPointF(0, 1.0)};
    double k = 1;
    geotools::x2yOnPolyline1p(&curve, i, k);
    return k;
}

double GvWaveLoad::wave_hp(double H, double hm, double p)
{
    return hm * table_hp1hm(hm / H, p);
}

double GvWaveLoad::wave_Hk(double L, double h)
{
    if (L == 0)
        return 0;
    // The logarithm needs L > 2πh; for a shorter wave the quotient is negative and the result is
    // 0. L = 20 and h = 1 give a quotient of 1.916 and a depth of about 1.035 m.
    const double ratio = (L + twoPi * h) / (L - twoPi * h);
    if (!(ratio >= 1))
        return 0;
    return L / fourPi * std::log(ratio);
}

double GvWaveLoad::wave_hz(double L, double h, double H)
{
    // L and H must be above 0. The diagram function makes sure of both before it calls this.
    return pi * h * h / L / std::tanh(twoPi * H / L);
}

GvWaveLoad::Diagram GvWaveLoad::diagram(const Input& in)
{
    Diagram d;
    // 1. Input that has a wave; depth of water at the face.
    if (!finite({in.first.x(), in.first.y(), in.second.x(), in.second.y(), in.level, in.gamma, in.slope})
        || !(in.wind > 0) || !(in.fetch > 0) || !(in.fetchDepth > 0) || !finite({in.wind, in.fetch, in.fetchDepth})) {
        d.status = Status::BadInput;
        return d;
    }
    const double bottom = std::min(in.first.y(), in.second.y());
    d.H = in.level - bottom;
    // Written as a negated comparison so that a depth that is no number is turned away as well.
    if (!(d.H >= 0.1)) {
        d.status = Status::Shallow;
        return d;
    }
    // 2. Wave elements.
    wave_hm_Tm(in.fetchDepth, in.fetch, in.wind, d.hm, d.Tm);
    if (!hasFrequency(in.frequency)) {
        d.status = Status::NoFrequency;
        return d;
    }
    // The ratio table is entered with the mean depth of the fetch, the depth hm was derived from,
    // whereas the wavelength below uses the depth at the face.
    d.hp = d.hm * table_hp1hm(d.hm / in.fetchDepth, in.frequency);
    d.Lm = wave_Lm(d.H, d.Tm);
    if (!(d.Lm > 0) || !finite({d.hm, d.Tm, d.hp})) {
        d.status = Status::NoWaveLength;
        return d;
    }
    d.Hk = wave_Hk(d.Lm, d.hp);
    d.hz = wave_hz(d.Lm, d.hp, d.H);
    if (!finite({d.Hk, d.hz})) {
        d.status = Status::NoWaveLength;
        return d;
    }
    // 3. Points of the diagram on the face line.
    const double H = d.H, Hw = in.level, gamma = in.gamma;
    const double rise = d.hz + d.hp;
    d.crest = Hw + rise;
    auto at = [&](double z) { return atElevation(in.first, in.second, z); };
    // Adds a piece from z1 down to z2 with its end pressures, keeping the three lists the same
    // length.
    auto add = [&](double z1, double z2, double p1, double p2) {
        d.segments << QLineF(at(z1), at(z2));
        d.startValues << p1;
        d.endValues << p2;
    };
    // With Hk = 1 and Lm = 20, a depth of 12 takes this branch, 5 the shallow one and 0.8 the
    // breaking wave.
    if (H >= d.Hk && H >= d.Lm / 2) {
        // 4. Standing wave in deep water.
        d.kind = Kind::DeepStanding;
        add(d.crest, Hw, 0, gamma * rise);
        add(Hw, Hw - d.Lm / 2, gamma * rise, 0);
    } else if (H >= d.Hk) {
        // 5. Standing wave in shallow water.
        d.kind = Kind::ShallowStanding;
        const double ps = gamma * d.hp / std::cosh(twoPi * H / d.Lm);
        // The value at the water level on a straight line from 0 at the crest to ps + γH at the
        // bed. With γ = 10, H = 5, rise = 1.5 and ps = 4 it is 54 · 1.5 / 6.5, about 12.5 kPa.
        const double p0 = (ps + gamma * H) * rise / (rise + H);
        add(d.crest, Hw, 0, p0);
        add(Hw, Hw - H, p0, ps);
    } else {
        // 6. Breaking wave.
        d.kind = Kind::Breaking;
        const double p0 = wave_Ki(in.slope) * gamma * rise;
        // The bed keeps the larger share of p0 in shallow water: for a rise of 1.5 the limit is a
        // depth of 2.55.
        const double lambda = 1.7 * rise >= H ? 0.6 : 0.5;
        add(d.crest, Hw, 0, p0);
        // For a rise of 3 and a depth of 1, half the rise passes the bed, and the pressure there
        // is p0 · (1 - 0.3 / 1.5) = 0.8 p0.
        if (rise / 2 < H) {
            add(Hw, Hw - rise / 2, p0, 0.7 * p0);
            add(Hw - rise / 2, Hw - H, 0.7 * p0, lambda * p0);
        } else {
            // Half the rise reaches below the bed: the diagram ends there,
            // with the pressure of the line from p0 to 0.7 p0 at the bed.
            add(Hw, Hw - H, p0, p0 * (1 - 0.3 * H / (rise / 2)));
        }
    }
    // 7. A face drawn upwards: the diagram runs upwards too.
    if (in.first.y() < in.second.y()) {
        for (qsizetype i = 0; i < d.segments.size(); ++i) {
            const QLineF s = d.segments.at(i);
            // Ends and values must be swapped together, or the pressures would sit at the wrong
            // points. The list itself still starts with the piece at the crest.
            d.segments[i] = QLineF(s.p2(), s.p1());
            std::swap(d.startValues[i], d.endValues[i]);
        }
    }
    return d;
}

QString GvWaveLoad::statusText(const Diagram& d)
{
    // The numbers shown are those the diagram function had stored before it returned: H precedes
    // the depth check, and Tm precedes the wavelength.
    switch (d.status) {
    case Status::Ok:
        return QString();
    case Status::Shallow:
        return QStringLiteral("水深%1m不足0.1m,无波浪压力").arg(d.H, 0, 'g', 4);
    case Status::NoFrequency:
        return QStringLiteral("累积频率无对应的波高比值表,无波浪压力");
    case Status::NoWaveLength:
        return QStringLiteral("平均波长无解(平均波周期%1s,水深%2m),无波浪压力").arg(d.Tm, 0, 'g', 4).arg(d.H, 0, 'g', 4);
    case Status::BadInput:
        return QStringLiteral("风速、风区长度和风区平均水深须大于0,水位和坐标须为有限数值,无波浪压力");
    }
    return QString();
}
