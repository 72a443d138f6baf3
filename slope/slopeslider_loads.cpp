// External loads, anti-slide piles and reinforcement on the slices of a cut.
#include "slopeslider.h"

#include "geotools.h"
#include "gvslopedb.h"

#include <QLineF>
#include <QPolygonF>

#include <cmath>
#include <cstdio>

namespace {

const double degPerRad = 57.29577951308232;
const double angleTol = 1e-9;   // degrees: 5 and 85 count as drawn, whatever acos rounds to

void addTo(double (*nodal)[2], int node, const double* pair)
{
    nodal[node][0] += pair[0];
    nodal[node][1] += pair[1];
}

} // namespace

void slopeSlider::applyLoads()
{
    GvBoundCondition* load = db->getLoad();
    const int n = sliceCount;
    const bool loaded = !load->loadQ.isEmpty() || !load->loadF.isEmpty();
    // 1. nothing yet; without loads the nodal loads stay as the last cut
    // left them, zero
    if (loaded || !loadNodalZero) {
        for (int i = 0; i < n; ++i)
            for (auto& pair : slices[i].loadNodal)
                pair[0] = pair[1] = 0;
        loadNodalZero = true;
    }

    // Without loads every nodal load and resultant is zero: the many trial
    // surfaces of a search on an unloaded section skip steps 2 to 6.
    if (loaded) {
        applyNodalLoads();
        loadNodalZero = false;
        resultants();
    } else {
        for (int i = 0; i < n; ++i) {
            slopeSlice& s = slices[i];
            s.loadH = s.loadV = s.loadBaseMoment = s.loadMoment = 0;
        }
        loadSumX = loadSumY = 0;
    }
    totalText();
    applyPiles();
    applyRebars();
}

void slopeSlider::applyNodalLoads()
{
    GvBoundCondition* load = db->getLoad();
    const int n = sliceCount;
    // 2. distributed loads on the ground, onto the top nodes of their slice
    const double entryX = slices[0].leftX;
    const double exitX = slices[n - 1].rightX;
    double out[6];
    for (qsizetype k = 0; k + 1 < topProfile.size(); ++k) {
        const QPointF p1 = topProfile.at(k);
        const QPointF p2 = topProfile.at(k + 1);
        const QPointF m = (p1 + p2) / 2;
        if (m.x() == entryX || m.x() == exitX)
            continue;
        const double segment[6] = {p1.x(), p1.y(), p2.x(), p2.y(), m.x(), m.y()};
        load->applyLoadQforEle1d3p(-1, segment, out);
        for (int i = 0; i < n; ++i) {
            slopeSlice& s = slices[i];
            if ((m.x() - s.leftX) * (s.rightX - m.x()) > 0) {
                addTo(s.loadNodal, 2, out);
                addTo(s.loadNodal, 3, out + 2);
                addTo(s.loadNodal, 6, out + 4);
                break;
            }
        }
    }
    // 3. the first slice's left side, top to bottom
    slopeSlice& first = slices[0];
    if (std::fabs(first.topLeftY - first.leftY) > 1e-5) {
        const double side[6] = {first.leftX, first.topLeftY, first.leftX, first.leftY, first.leftX,
                                (first.topLeftY + first.leftY) / 2};
        load->applyLoadQforEle1d3p(-1, side, out);
        addTo(first.loadNodal, 3, out);
        addTo(first.loadNodal, 0, out + 2);
        addTo(first.loadNodal, 7, out + 4);
    }
    // 4. the last slice's right side, bottom to top
    slopeSlice& last = slices[n - 1];
    if (std::fabs(last.topRightY - last.rightY) > 1e-5) {
        const double side[6] = {last.rightX, last.rightY, last.rightX, last.topRightY, last.rightX,
                                (last.topRightY + last.rightY) / 2};
        load->applyLoadQforEle1d3p(-1, side, out);
        addTo(last.loadNodal, 1, out);
        addTo(last.loadNodal, 2, out + 2);
        addTo(last.loadNodal, 5, out + 4);
    }
    // 5. point loads, each to the first slice outline that holds it
    load->applyLoadF_begin();
    for (int i = 0; i < n; ++i)
        load->applyLoadFforEle2d8p_slope(-1, QPolygonF(slicePolygons.at(i)), &slices[i].elementNodes[0][0],
                                         &slices[i].loadNodal[0][0]);
}

void slopeSlider::resultants()
{
    const int n = sliceCount;
    // 6. resultants, horizontal ones positive in the sliding direction
    loadSumX = 0;
    loadSumY = 0;
    for (int i = 0; i < n; ++i) {
        slopeSlice& s = slices[i];
        s.loadH = s.loadV = s.loadBaseMoment = s.loadMoment = 0;
        for (int k = 0; k < 8; ++k) {
            const double h = slideDirection * s.loadNodal[k][0];
            const double yk = s.elementNodes[k][1];
            s.loadH += h;
            s.loadV += -s.loadNodal[k][1];
            s.loadBaseMoment += (yk - s.midY) * h;
            s.loadMoment += (centreY - yk) * h;
        }
        loadSumX += s.loadH;
        loadSumY += s.loadV;
    }
}

void slopeSlider::totalText()
{
    // 7. summary line, written into the text's own storage; + 0.0 writes a
    // negative zero as 0, as the general format of QString does
    loadTotalText.resize(0);
    if (loadSumX == 0 && loadSumY == 0) {
        loadTotalText.append(QStringLiteral("外加荷载总量(KN):Fx=0,Fy=0"));
        return;
    }
    char number[32];
    loadTotalText.append(QStringLiteral("外加荷载总量(KN):Fx="));
    std::snprintf(number, sizeof number, "%g", loadSumX / slideDirection + 0.0);
    loadTotalText.append(QLatin1StringView(number));
    loadTotalText.append(QLatin1StringView(",Fy="));
    std::snprintf(number, sizeof number, "%g", -loadSumY + 0.0);
    loadTotalText.append(QLatin1StringView(number));
}

void slopeSlider::applyPiles()
{
    // 8. a pile's shear resistance per metre run on the first base its axis crosses
    for (int i = 0; i < sliceCount; ++i)
        slices[i].extraResisting = 0;
    for (const slopePole& pole : std::as_const(*db->getPoles())) {
        if (pole.points.size() < 2)
            continue;
        const QLineF axis(pole.points.at(0), pole.points.at(1));
        for (int i = 0; i < sliceCount; ++i) {
            slopeSlice& s = slices[i];
            const QLineF chord(s.leftX, s.leftY, s.rightX, s.rightY);
            if (axis.intersects(chord, nullptr) == QLineF::BoundedIntersection) {
                s.extraResisting += pole.area * pole.shearStrength / pole.spacing;
                break;
            }
        }
    }
}

void slopeSlider::applyRebars()
{
    // 9. reinforcement forces at every crossing with the base line
    for (int i = 0; i < sliceCount; ++i) {
        slopeSlice& s = slices[i];
        s.extraNormal = s.extraResisting2 = s.rebarAngleSum = 0;
        s.rebarCount = 0;
    }
    if (db->getRebars()->isEmpty())
        return;
    cutLine.clear();
    for (int i = 0; i < sliceCount; ++i)
        cutLine.append(QPointF(slices[i].leftX, slices[i].leftY));
    cutLine.append(QPointF(slices[sliceCount - 1].rightX, slices[sliceCount - 1].rightY));
    const auto segmentAt = [](const QList<QPointF>& line, double x) -> qsizetype {
        for (qsizetype k = 0; k + 1 < line.size(); ++k)
            if ((x - line.at(k).x()) * (line.at(k + 1).x() - x) > -1e-8)
                return k;
        return -1;
    };
    for (const slopeRebar& rebar : std::as_const(*db->getRebars())) {
        geotools::plineXpline(&rebar.points, &cutLine, &crossings);
        for (const QPointF& p : std::as_const(crossings)) {
            // 9.1 the base segment and the reinforcement segment at the crossing
            const qsizetype k = segmentAt(cutLine, p.x());
            const qsizetype m = segmentAt(rebar.points, p.x());
            if (k < 0 || m < 0 || k >= sliceCount)
                continue;
            // 9.2 the reinforcement pointing into the sliding body
            const QPointF d = cutLine.at(k + 1) - cutLine.at(k);
            double nx = 0, ny = 0;
            geotools::LNormalUnit(d.x(), d.y(), nx, ny);
            QPointF r = rebar.points.at(m + 1) - rebar.points.at(m);
            if (r.x() * nx + r.y() * ny < 0)
                r = -r;
            // 9.3 one against the sliding is ignored
            const double lr = std::hypot(r.x(), r.y());
            const double ld = std::hypot(d.x(), d.y());
            if (lr == 0 || ld == 0)
                continue;
            const double cosT = qBound(-1.0, slideDirection * (r.x() * d.x() + r.y() * d.y()) / (lr * ld), 1.0);
            if (cosT < 0)
                continue;
            // 9.4-9.5 counted always, forces only between 5 and 85 degrees
            const double theta = std::acos(cosT) * degPerRad;
            const double sinT = std::sqrt(1 - cosT * cosT);
            slopeSlice& s = slices[k];
            s.rebarCount += 1;
            s.rebarAngleSum += theta;
            if (theta >= 5 - angleTol && theta <= 85 + angleTol) {
                if (rebar.tangential)
                    s.extraResisting2 += rebar.layers * rebar.strength * cosT;
                if (rebar.normal)
                    s.extraNormal += rebar.layers * rebar.strength * sinT;
            }
        }
    }
}
