#include "gvearthpressure.h"

#include "geotools.h"

#include <algorithm>
#include <cmath>

namespace {

const double pi = 3.1415926;               // the loads have always used this value
const double waterUnitWeight = 10;         // kN/m3
const double farAway = 99999999;           // "endless" lines of the fill surface

double rad(double degrees)
{
    return degrees * pi / 180;
}

double elevation(QPointF scenePoint)
{
    return -scenePoint.y();
}

QLineF modelLine(QPointF a, QPointF b)
{
    return QLineF(a.x(), -a.y(), b.x(), -b.y());
}

void appendSegment(LoadOnSegs& load, QLineF segment, double n1, double n2, double t1, double t2)
{
    load.segments << segment;
    load.qnStart << n1;
    load.qnEnd << n2;
    load.qtStart << t1;
    load.qtEnd << t2;
}

// The highest node elevation; 0 without nodes.
double highest(const QList<QPointF>& nodes)
{
    return nodes.isEmpty() ? 0.0 : -geotools::minY(nodes);
}

// The vertical through every vertex meets the face at vertices: each
// vertex x that lies within a segment's x range becomes a vertex of that
// segment (points closer than 0.0001 to a neighbour are left out). Sorted
// look-ups keep a face of many nodes linear in practice; the general
// polyline tool tries every x on every segment.
QList<QPointF> splitAtVertexXs(const QList<QPointF>& face)
{
    if (face.size() < 2)
        return face;
    QList<double> xs;
    xs.reserve(face.size());
    for (const QPointF& p : face)
        xs << p.x();
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    QList<QPointF> out;
    out.reserve(face.size() * 2);
    out << face.first();
    QList<QPointF> inside;
    for (qsizetype i = 0; i + 1 < face.size(); ++i) {
        const QPointF a = face.at(i), b = face.at(i + 1);
        if (a.x() != b.x()) {
            const auto first = std::lower_bound(xs.cbegin(), xs.cend(), std::min(a.x(), b.x()));
            const auto last = std::upper_bound(xs.cbegin(), xs.cend(), std::max(a.x(), b.x()));
            inside.clear();
            for (auto it = first; it != last; ++it)
                inside << QPointF(*it, a.y() + (*it - a.x()) * (b.y() - a.y()) / (b.x() - a.x()));
            if (b.x() < a.x())
                std::reverse(inside.begin(), inside.end());
            QPointF previous = a;
            for (const QPointF& p : std::as_const(inside)) {
                if (QLineF(previous, p).length() >= 0.0001 && QLineF(p, b).length() >= 0.0001) {
                    out << p;
                    previous = p;
                }
            }
        }
        out << b;
    }
    return out;
}

// Heights of soil columns under a face: for a point, the distance up to
// the nearest face segment above it. The non-vertical segments are kept in
// buckets by x, so that a face of many nodes answers each point from a few
// segments; a segment across many buckets is tried by every point.
class FaceColumns
{
public:
    explicit FaceColumns(const QList<QPointF>& nodes) : m_top(highest(nodes))
    {
        for (qsizetype i = 0; i + 1 < nodes.size(); ++i) {
            if (nodes.at(i).x() != nodes.at(i + 1).x())
                m_segments << QLineF(nodes.at(i), nodes.at(i + 1));
        }
        if (m_segments.isEmpty())
            return;
        double x1 = m_segments.first().x1(), x2 = x1;
        for (const QLineF& s : std::as_const(m_segments)) {
            x1 = std::min({x1, s.x1(), s.x2()});
            x2 = std::max({x2, s.x1(), s.x2()});
        }
        m_x0 = x1;
        m_count = int(std::max<qsizetype>(1, m_segments.size()));
        m_width = (x2 - x1) / m_count;
        m_buckets.resize(m_count);
        for (int k = 0; k < m_segments.size(); ++k) {
            const QLineF& s = m_segments.at(k);
            const int b1 = bucket(std::min(s.x1(), s.x2()));
            const int b2 = bucket(std::max(s.x1(), s.x2()));
            if (b2 - b1 > wideSpan) {
                m_wide << k;
                continue;
            }
            for (int b = b1; b <= b2; ++b)
                m_buckets[b] << k;
        }
    }

    // z_h: from the model point p up to the nearest face segment more than
    // 0.0001 above it, or up to the highest node.
    double height(QPointF p) const
    {
        double h = m_top - p.y();
        if (m_segments.isEmpty())
            return h;
        const auto lower = [&](int k) {
            const QLineF& s = m_segments.at(k);
            if (p.x() < std::min(s.x1(), s.x2()) || p.x() > std::max(s.x1(), s.x2()))
                return;
            const double t = (p.x() - s.x1()) / (s.x2() - s.x1());
            const double d = -(s.y1() + t * (s.y2() - s.y1())) - p.y();
            if (d > 0.0001 && d < h)
                h = d;
        };
        const int b = bucket(p.x());
        if (b >= 0 && b < m_count) {
            for (int k : m_buckets.at(b))
                lower(k);
        }
        for (int k : m_wide)
            lower(k);
        return h;
    }

private:
    static constexpr int wideSpan = 8;   // buckets a segment may fill

    int bucket(double x) const
    {
        if (!(m_width > 0))
            return 0;
        const double b = std::floor((x - m_x0) / m_width);
        if (b < 0)
            return -1;   // left of the face
        return int(std::min<double>(b, m_count - 1));
    }

    double m_top = 0;
    QList<QLineF> m_segments;
    double m_x0 = 0;
    double m_width = 0;
    int m_count = 0;
    QList<QList<int>> m_buckets;
    QList<int> m_wide;
};

} // namespace

// ---------------------------------------------------------------- coefficients

double GvEarthPressure::abcos(double degrees)
{
    return std::cos(rad(degrees));
}

double GvEarthPressure::absin(double degrees)
{
    return std::sin(rad(degrees));
}

double GvEarthPressure::abtan(double degrees)
{
    return std::tan(rad(degrees));
}

double GvEarthPressure::Kulun_Ka(double phi, double delta, double alpha, double beta, double theta)
{
    // 1. A face leaning so far back that no wedge slides.
    if (phi - alpha - theta >= 90)
        return 0;
    // 2.-4. Coulomb's expression, its denominator kept away from 0.
    const double m = std::max(abcos(alpha + delta + theta), 0.001);
    const double u = std::sqrt(absin(phi + delta) * absin(phi - beta - theta) / (abcos(alpha - beta) * m));
    const double c = abcos(phi - alpha - theta);
    const double ca = abcos(alpha);
    return c * c / (abcos(theta) * ca * ca * m * (1 + u) * (1 + u));
}

double GvEarthPressure::Rankine_Ka(double phi, double beta, double theta)
{
    const double c = abcos(beta);
    const double cf = abcos(phi - theta);
    const double d = std::sqrt(c * c - cf * cf);
    return c * (c - d) / (c + d);
}

double GvEarthPressure::passive_Kp(double phi)
{
    const double t = abtan(45 + phi / 2);
    return t * t;
}

double GvEarthPressure::coefficient(Method method, double phi, double delta, double alpha, double beta,
                                    double theta)
{
    switch (method) {
    case Method::Rankine: return Rankine_Ka(phi, beta, theta);
    case Method::Passive: return passive_Kp(phi);
    case Method::Coulomb:
    case Method::Combined: break;
    }
    return Kulun_Ka(phi, delta, alpha, beta, theta);
}

double GvEarthPressure::seismicAngle(double a)
{
    if (a == 0)
        return 0;
    return std::atan(0.25 * a / (1 - 0.667 * a)) * 180 / pi;
}

double GvEarthPressure::FiC2Fi(double phi, double c, double gamma, double H)
{
    const double t = abtan(45 - phi / 2);
    const double gh = gamma * H;
    return 90 - 2 * std::atan(std::sqrt(t * t - 4 * c * t * t / gh + 4 * c * c / (gh * gh))) * 180 / pi;
}

// ---------------------------------------------------------------- fill

double GvEarthPressure::sigma_y(double gamma, double gammaSub, double top, double Hw, double z)
{
    if (top >= Hw && Hw >= z)
        return gamma * (top - Hw) + gammaSub * (Hw - z);
    if (top < Hw)
        return gammaSub * (top - z);
    return gamma * (top - z);
}

QLineF GvEarthPressure::topLine(const QList<QPointF>& nodes, double beta)
{
    if (nodes.isEmpty())
        return QLineF();
    const QPointF start = nodes.at(geotools::idOfminY(nodes));
    const double g = (nodes.first().y() - nodes.last().y()) / 3;
    return QLineF(start, QPointF(start.x() + g, start.y() - abtan(beta) * std::fabs(g)));
}

void GvEarthPressure::top1top2(const QList<QPointF>& nodes, QLineF segment, double beta, double alpha,
                               double& top1, double& top2)
{
    fillTops(highest(nodes), beta == 0 ? QLineF() : topLine(nodes, beta), segment, alpha, top1, top2);
}

void GvEarthPressure::fillTops(double top, QLineF surface, QLineF segment, double alpha, double& top1,
                               double& top2)
{
    // 1. The highest node.
    top1 = top2 = top;
    // 2. A sloping surface counts over segments that run toward -x (the
    //    fill lies above them).
    if (surface.isNull() || !(segment.x2() < segment.x1()))
        return;
    surface.setLength(9999999);
    QPointF meet;
    if (alpha < 50) {
        const QLineF u = segment.unitVector();
        const QPointF d(u.dx() * farAway, u.dy() * farAway);
        const QLineF line(segment.p1() - d, segment.p1() + d);
        if (line.intersects(surface, &meet) == QLineF::BoundedIntersection)
            top1 = top2 = elevation(meet);
        return;
    }
    const QPointF up(0, farAway);
    if (QLineF(segment.p1(), segment.p1() - up).intersects(surface, &meet) == QLineF::BoundedIntersection)
        top1 = elevation(meet);
    if (QLineF(segment.p2(), segment.p2() - up).intersects(surface, &meet) == QLineF::BoundedIntersection)
        top2 = elevation(meet);
}

double GvEarthPressure::z_h(const QList<QPointF>& nodes, double /*beta*/, QPointF p)
{
    return FaceColumns(nodes).height(p);
}

double GvEarthPressure::faceAngle(QPointF p1, QPointF p2)
{
    if (p1.y() == p2.y())
        return p2.x() < p1.x() ? 90 : -90;
    // The counter-clockwise angle on the screen from the segment to the
    // vertical through its start, in (-90, 90], negated for a rising face.
    double alpha = QLineF(p1, p2).angleTo(QLineF(p1, QPointF(p1.x(), p2.y())));
    if (alpha > 90)
        alpha -= 360;
    if (elevation(p1) < elevation(p2))
        alpha = -alpha;
    return alpha;
}

// ---------------------------------------------------------------- loads

void GvEarthPressure::makeLoads(const QList<QPointF>& nodes, double a, const Settings& s, Loads& out)
{
    QList<QPointF> face;
    startLoads(nodes, s, out, face);
    if (s.method == Method::Combined)
        combinedLoads(face, s, out);
    else
        coulombLoads(face, a, s, out);
    if (!out.solvable) {
        out.earth.clear();
        out.dynamic.clear();
    } else if (!out.dynamicSolvable) {
        out.dynamic.clear();
    }
}

void GvEarthPressure::startLoads(const QList<QPointF>& nodes, const Settings& s, Loads& out,
                                 QList<QPointF>& face)
{
    // 1. Heads of the three loads; no values.
    const auto head = [&s](LoadOnSegs& load, int type, int kind) {
        load.clear();
        load.type = type;
        load.kind = kind;
        load.loadStep = s.loadStep;
        load.factor = s.factor;
        load.width = s.width;
        load.name = s.name;
    };
    head(out.earth, 11, 0);
    head(out.water, 8, 0);
    head(out.dynamic, 14, 1);
    out.ka.clear();
    out.solvable = true;
    out.dynamicSolvable = true;
    // 2. The fill top.
    out.fillTop = highest(nodes);
    // 3. Vertices at the water level, where the laws change.
    face = nodes;
    geotools::polylineInsertPointAtY(face, -s.Hw);
    // 4. Water pressure on the segments not above the water.
    for (qsizetype i = 0; i + 1 < face.size(); ++i) {
        const QPointF p1 = face.at(i), p2 = face.at(i + 1);
        if (p1 == p2 || (elevation(p1) + elevation(p2)) / 2 > s.Hw)
            continue;
        appendSegment(out.water, modelLine(p1, p2), (s.Hw - elevation(p1)) * waterUnitWeight * s.factor,
                      (s.Hw - elevation(p2)) * waterUnitWeight * s.factor, 0, 0);
    }
}

void GvEarthPressure::coulombLoads(const QList<QPointF>& face, double a, const Settings& s, Loads& out)
{
    const double theta = seismicAngle(a);
    const double f = s.factor;
    // The fill top and its sloping surface, the same for every segment.
    const double top = out.fillTop;
    const QLineF surface = s.beta == 0 ? QLineF() : topLine(face, s.beta);
    for (qsizetype i = 0; i + 1 < face.size(); ++i) {
        const QPointF p1 = face.at(i), p2 = face.at(i + 1);
        if (p1 == p2)
            continue;
        const double z1 = elevation(p1), z2 = elevation(p2);
        // 1. Face angle, at most 89.9.
        const double alpha = std::min(faceAngle(p1, p2), 89.9);
        // 2. The wall friction of this segment: α + δ at most 90. A later
        //    segment starts again from the sheet's angle.
        const double delta = alpha + s.delta > 90 ? 90 - alpha : s.delta;
        // 3. Coefficient.
        const double K = coefficient(s.method, s.phi, delta, alpha, s.beta, 0);
        out.ka << K;
        if (!std::isfinite(K)) {
            out.solvable = false;
            continue;
        }
        // 4.-6. Pressure under the fill surface above the two ends.
        double top1 = 0, top2 = 0;
        fillTops(top, surface, QLineF(p1, p2), alpha, top1, top2);
        const double k = std::min(K * abcos(alpha), s.kaCap);
        const double sigma1 = sigma_y(s.gamma, s.gammaSub, top1, s.Hw, z1);
        const double sigma2 = sigma_y(s.gamma, s.gammaSub, top2, s.Hw, z2);
        const double e1 = k * (sigma1 + s.q);
        const double e2 = k * (sigma2 + s.q);
        // 7.-8. Inclined by the wall friction, or parallel to the fill surface.
        const double psi = s.method == Method::Coulomb ? delta : s.beta;
        const double sign = z2 < z1 ? 1.0 : -1.0;
        const double cn = abcos(psi) * f, ct = sign * absin(psi) * f;
        const QLineF seg = modelLine(p1, p2);
        appendSegment(out.earth, seg, cn * e1, cn * e2, ct * e1, ct * e2);
        // 9. The seismic increment, its coefficient under the same limit:
        //    against the capped static pressure, an uncapped one on a face
        //    near the level (a heel under a sloping fill) gave increments a
        //    hundred times the static pressure.
        if (a == 0)
            continue;
        const double Kd = coefficient(s.method, s.phi, delta, alpha, s.beta, theta);
        if (!std::isfinite(Kd)) {
            out.dynamicSolvable = false;
            continue;
        }
        const double kd = std::min(Kd * abcos(alpha), s.kaCap);
        const double ed1 = (sigma1 / abcos(theta) + s.q) * kd - e1;
        const double ed2 = (sigma2 / abcos(theta) + s.q) * kd - e2;
        appendSegment(out.dynamic, seg, cn * ed1, cn * ed2, ct * ed1, ct * ed2);
    }
}

void GvEarthPressure::combinedLoads(QList<QPointF>& face, const Settings& s, Loads& out)
{
    const double f = s.factor;
    const double top = out.fillTop;
    // 3. Every vertical through a vertex meets the face at vertices.
    face = splitAtVertexXs(face);
    const FaceColumns columns(face);
    for (qsizetype i = 0; i + 1 < face.size(); ++i) {
        const QLineF seg = modelLine(face.at(i), face.at(i + 1));
        const double l = seg.length();
        if (l == 0)
            continue;
        // 1.-3. Direction, face angle (not capped) and Coulomb's coefficient.
        const double sinA = seg.dy() / l, cosA = seg.dx() / l;
        const double alpha = faceAngle(face.at(i), face.at(i + 1));
        const double K = coefficient(s.method, s.phi, s.delta, alpha, s.beta, 0);
        double n1 = 0, n2 = 0, t1 = 0, t2 = 0;
        if (-cosA > 0.0001 && K > 1.1) {
            // 4. Soil resting on the segment: the lateral pressure on a
            //    vertical plane without wall friction plus the weight of the
            //    soil column above each end.
            const double K0 = coefficient(s.method, s.phi, 0, 0, s.beta, 0);
            out.ka << K0;
            if (!std::isfinite(K0)) {
                out.solvable = false;
                continue;
            }
            const double h1 = (sigma_y(s.gamma, s.gammaSub, top, s.Hw, seg.y1()) + s.q) * K0;
            const double h2 = (sigma_y(s.gamma, s.gammaSub, top, s.Hw, seg.y2()) + s.q) * K0;
            const double fx1 = -abcos(s.delta) * h1 * sinA, fx2 = -abcos(s.delta) * h2 * sinA;
            const double gy1 = -absin(s.delta) * h1 * std::fabs(sinA);
            const double gy2 = -absin(s.delta) * h2 * std::fabs(sinA);
            const QPointF c1 = seg.pointAt(0.001), c2 = seg.pointAt(0.999);
            const double v1 = sigma_y(s.gamma, s.gammaSub, c1.y() + columns.height(c1), s.Hw, c1.y());
            const double v2 = sigma_y(s.gamma, s.gammaSub, c2.y() + columns.height(c2), s.Hw, c2.y());
            const double fy1 = gy1 - std::fabs(cosA) * v1, fy2 = gy2 - std::fabs(cosA) * v2;
            n1 = cosA * fy1 - sinA * fx1;
            n2 = cosA * fy2 - sinA * fx2;
            t1 = cosA * fx1 + sinA * fy1;
            t2 = cosA * fx2 + sinA * fy2;
        } else {
            // 5. Coulomb's pressure on the face itself.
            out.ka << K;
            if (!std::isfinite(K)) {
                out.solvable = false;
                continue;
            }
            const double k = K * abcos(alpha);
            const double e1 = (sigma_y(s.gamma, s.gammaSub, top, s.Hw, seg.y1()) + s.q) * k;
            const double e2 = (sigma_y(s.gamma, s.gammaSub, top, s.Hw, seg.y2()) + s.q) * k;
            const double sign = seg.y2() < seg.y1() ? 1.0 : -1.0;
            n1 = abcos(s.delta) * e1;
            n2 = abcos(s.delta) * e2;
            t1 = sign * absin(s.delta) * e1;
            t2 = sign * absin(s.delta) * e2;
        }
        // 6. With the partial factor.
        appendSegment(out.earth, seg, f * n1, f * n2, f * t1, f * t2);
    }
}
