#include "gvstreamline.h"

#include "geotools.h"
#include "gvstream.h"
#include "gvwnsection.h"
#include "wnstreamio.h"

#include <algorithm>
#include <cmath>

using namespace wnstreamio;

namespace {

constexpr double g = 9.8;   // m/s2

} // namespace

void GvStreamLine::sortPos()
{
    if (sectionPos.size() == 1) {
        sectionPos.append(sectionPos.first());
        sectionIds.append(sectionIds.value(0, -1));
        return;
    }
    for (qsizetype i = 0; i < sectionPos.size(); ++i) {
        for (qsizetype j = i + 1; j < sectionPos.size(); ++j) {
            if (sectionPos.at(j) < sectionPos.at(i)) {
                std::swap(sectionPos[i], sectionPos[j]);
                if (j < sectionIds.size() && i < sectionIds.size())
                    std::swap(sectionIds[i], sectionIds[j]);
            }
        }
    }
}

void GvStreamLine::divide(double dl)
{
    // 1. Start afresh; a reach needs a cross-section, a length and a size.
    nodePoints.clear();
    nodePos.clear();
    nodeIds.clear();
    sortPos();
    length = geotools::polylineLenth(&centreLine);
    if (sectionPos.isEmpty() || !(length > 0) || !(dl > 0) || !std::isfinite(dl))
        return;

    // 2. Breakpoints: the centre line's vertices and the cross-sections, the
    //    first and last of which stand at the ends of the reach.
    QList<double> breaks = geotools::polylineCoor1d(centreLine);
    sectionPos.first() = 0;
    sectionPos.last() = length;
    for (double c : std::as_const(sectionPos)) {
        const bool apart = std::all_of(breaks.begin(), breaks.end(),
                                       [&](double b) { return std::fabs(c - b) >= 0.01 * dl; });
        if (apart)
            breaks.append(c);
    }
    std::sort(breaks.begin(), breaks.end());

    // 3. Pieces of about dl between the breakpoints.
    const QList<double> mesh = geotools::mesh1d(breaks, dl);
    nodePos = mesh;

    // 4. A flow structure gets an element of its own, 1 m long, unless a
    //    node already stands within 1 m of one of its ends.
    for (double q : std::as_const(structPos)) {
        for (qsizetype k = 0; k + 1 < mesh.size(); ++k) {
            const double a = mesh.at(k), b = mesh.at(k + 1);
            if (!(a <= q && q <= b))
                continue;
            if (b - a >= 1.0) {
                if (std::fabs(a - (q - 0.5)) > 1.0)
                    nodePos.append(q - 0.5);
                if (std::fabs(b - (q + 0.5)) > 1.0)
                    nodePos.append(q + 0.5);
            }
            break;
        }
    }
    std::sort(nodePos.begin(), nodePos.end());

    // 5. Plan positions.
    for (double L : std::as_const(nodePos))
        nodePoints.append(geotools::PointAtPline(&centreLine, L / length));
}

int GvStreamLine::EleHydroPara(eleHydroParameter& ep, int mode) const
{
    Q_UNUSED(mode)
    EleHydroPara0(ep);
    return 0;
}

namespace {

// A section read at the depth h above its own bottom.
double at(double (*f)(const GvWNSection*, double), const GvWNSection* s, double h)
{
    return f(s, h + s->bottom);
}

// Between the sections by the node's place w: on the squares (areas,
// conveyances) or linearly (widths).
double squares(double x1, double x2, double w)
{
    return std::sqrt(x1 * x1 + w * (x2 * x2 - x1 * x1));
}

double linear(double x1, double x2, double w)
{
    return x1 + w * (x2 - x1);
}

} // namespace

void GvStreamLine::nodeConveyance(const eleHydroParameter& ep, int end, double H, double& K, double& B)
{
    const double w = (end == 0 ? ep.d1 : ep.d2) / ep.dS;
    const double h = H - (end == 0 ? ep.z1 : ep.z2);
    K = squares(at(GvWNSection::H2K0, ep.S1, h), at(GvWNSection::H2K0, ep.S2, h), w);
    B = linear(at(GvWNSection::H2B, ep.S1, h), at(GvWNSection::H2B, ep.S2, h), w);
}

void GvStreamLine::EleHydroPara0(eleHydroParameter& ep) const
{
    const GvWNSection* S1 = ep.S1;
    const GvWNSection* S2 = ep.S2;
    // 1. Where the nodes lie between the cross-sections.
    const double w1 = ep.d1 / ep.dS;
    const double w2 = ep.d2 / ep.dS;

    // 2. Each section is read at the node's depth above its own bottom.
    const double h1 = ep.H1 - ep.z1;
    const double h2 = ep.H2 - ep.z2;

    // 3. Area and conveyance on their squares, width linearly.
    ep.Ap1 = squares(at(GvWNSection::H2A, S1, h1), at(GvWNSection::H2A, S2, h1), w1);
    ep.Ap2 = squares(at(GvWNSection::H2A, S1, h2), at(GvWNSection::H2A, S2, h2), w2);
    nodeConveyance(ep, 0, ep.H1, ep.Kp1, ep.Bp1);
    nodeConveyance(ep, 1, ep.H2, ep.Kp2, ep.Bp2);

    // 4. Critical level at the element's middle.
    const double Hk1 = GvWNSection::Q2Hk(S1, ep.Q);
    const double Hk2 = GvWNSection::Q2Hk(S2, ep.Q);
    ep.Hk = Hk1 + (Hk2 - Hk1) * (w1 + w2) / 2;

    // 5. Element means, heads and slopes.
    ep.A = (ep.Ap1 + ep.Ap2) / 2;
    ep.K = std::sqrt((ep.Kp1 * ep.Kp1 + ep.Kp2 * ep.Kp2) / 2);
    ep.B = (ep.Bp1 + ep.Bp2) / 2;
    ep.hv1 = ep.Q * ep.Q / (2 * g * ep.Ap1 * ep.Ap1);
    ep.hv2 = ep.Q * ep.Q / (2 * g * ep.Ap2 * ep.Ap2);
    ep.E1 = ep.H1 + ep.hv1;
    ep.E2 = ep.H2 + ep.hv2;
    ep.Le = ep.d2 - ep.d1;
    ep.J = std::max(std::fabs(ep.H1 - ep.H2) / ep.Le, 1e-10);
    ep.Je = (ep.E1 - ep.E2) / ep.Le;
    ep.cConv = ep.alpha * (1 / ep.Ap2 - 1 / ep.Ap1) / (g * ep.A);
    if (ep.H2 > ep.H1)
        ep.cConv = -ep.cConv;
}

int GvStreamLine::IndexOfL_near(double L) const
{
    double best = 1e20;
    int index = -1;
    for (qsizetype k = 0; k < nodePos.size(); ++k) {
        const double d = std::fabs(nodePos.at(k) - L);
        if (d < best) {
            best = d;
            index = int(k);
        }
    }
    return index;
}

QList<QPointF> GvStreamLine::z0Line() const
{
    QList<QPointF> profile;
    const qsizetype n = std::min(nodePos.size(), nodeZ0.size());
    if (n == 0)
        return profile;
    profile.append(QPointF(nodePos.first(), nodeZ0.first()));
    // Collinearity on chainages scaled to a reach 100 long.
    const double scale = length > 0 ? 100 / length : 1;
    const auto scaled = [&](qsizetype k) { return QPointF(nodePos.at(k) * scale, nodeZ0.at(k)); };
    for (qsizetype k = 1; k + 1 < n; ++k) {
        const QPointF a = scaled(k - 1), b = scaled(k), c = scaled(k + 1);
        const double bend = QLineF(a, c).length() - QLineF(a, b).length() - QLineF(b, c).length();
        if (std::fabs(bend) > 1e-6)
            profile.append(QPointF(nodePos.at(k), nodeZ0.at(k)));
    }
    profile.append(QPointF(nodePos.at(n - 1), nodeZ0.at(n - 1)));
    return profile;
}

void GvStreamLine::stream_save(QDataStream* s) const
{
    *s << alpha << sectionPos;
    writeInts(*s, sectionIds);
    *s << structPos;
    writeInts(*s, structIds);
    *s << inflowL1 << inflowL2;
    writeInts(*s, inflowCurves);
    *s << lossL1 << lossL2 << lossCoef << centreLine << nodePoints << nodePos;
    writeInts(*s, nodeIds);
    *s << nodeZ0 << name << length;
    writeInts(*s, elementIds);
}

bool GvStreamLine::stream_read(QDataStream* s)
{
    GvStreamLine r;
    *s >> r.alpha;
    const bool ok = GvStream::ok(*s) && readDoubles(*s, r.sectionPos) && readInts(*s, r.sectionIds)
                    && readDoubles(*s, r.structPos) && readInts(*s, r.structIds) && readDoubles(*s, r.inflowL1)
                    && readDoubles(*s, r.inflowL2) && readInts(*s, r.inflowCurves) && readDoubles(*s, r.lossL1)
                    && readDoubles(*s, r.lossL2) && readDoubles(*s, r.lossCoef) && readPoints(*s, r.centreLine)
                    && readPoints(*s, r.nodePoints) && readDoubles(*s, r.nodePos) && readInts(*s, r.nodeIds)
                    && readDoubles(*s, r.nodeZ0) && readString(*s, r.name);
    if (!ok)
        return false;
    *s >> r.length;
    if (!GvStream::ok(*s) || !readInts(*s, r.elementIds))
        return false;
    *this = r;
    return true;
}
