// Cutting a trial slip surface into vertical slices: base, top profile,
// outlines, weak layer, soil layers and the slice elements.
#include "slopeslider.h"

#include "geotools.h"
#include "gvslopedb.h"
#include "slopearc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

const double degPerRad = 57.29577951308232;
const double sideTol = 1e-4;   // a profile vertex this close to a slice side belongs to the slice

// Appends v as QString::arg writes a double ('g', 6 significant digits)
// without allocating; adding 0 writes -0 as 0, as arg does.
void appendNumber(QString& text, double v)
{
    char number[32];
    const auto written = std::to_chars(number, number + sizeof number, v + 0.0, std::chars_format::general, 6);
    text.append(QLatin1StringView(number, written.ptr));
}

} // namespace

QString slopeSlider::sliceCountError(int n)
{
    if (n < 1)
        return QStringLiteral("土条数量错误:%1,应大于0!").arg(n);
    if (n > maxSlices)
        return QStringLiteral("土条数量错误:%1,不能超过%2!").arg(n).arg(maxSlices);
    return QString();
}

slopeSlider::slopeSlider(int n, GvSlopedb* model)
    : db(model), requestedCount(n)
{
    const int count = sliceCountError(n).isEmpty() ? n : 0;
    sliceCount = count;
    sliceStore.reset(new slopeSlice[count]);
    forceStore.reset(new slopeSliceForces[count]);
    forceBeforeStore.reset(new slopeSliceForces[count]);
    slices = sliceStore.get();
    forces = forceStore.get();
    forcesBeforeDrawdown = forceBeforeStore.get();
    slicePolygons.resize(count);
}

slopeSlider::~slopeSlider() = default;

const slopeJob& slopeSlider::job() const
{
    return db->getJobs().at(jobIndex);
}

void slopeSlider::setError(const QString& text)
{
    errorText = text;
}

double slopeSlider::topYAtX(int i, double x) const
{
    double top = 1e-30;
    bool found = false;
    for (const QPointF& p : slicePolygons.at(i))
        if (std::fabs(p.x() - x) < 1e-5 && (!found || p.y() > top)) {
            top = p.y();
            found = true;
        }
    return top;
}

bool slopeSlider::makeSlices(int kind, const QList<QPointF>* line, double xc, double yc, double r)
{
    // 0. a refused slice count cannot be cut
    if (sliceCount < 1) {
        setError(sliceCountError(requestedCount));
        return false;
    }
    // the top profile made here is not the trial cuts' kept one
    columns.valid = false;
    if (!cutBase(kind, line, xc, yc, r))
        return false;
    const double entryX = slices[0].leftX;
    const double exitX = slices[sliceCount - 1].rightX;
    makeTopProfile(entryX, exitX);
    makeSlicePolygons();
    followWeakLayer();
    setBaseGeometry(r);
    if (!makeLayers())
        return false;
    setSideTops();
    makeElements();
    applyLoads();
    return true;
}

bool slopeSlider::makeTrialSlices(int kind, const QList<QPointF>* line, double xc, double yc, double r)
{
    if (sliceCount < 1) {
        setError(sliceCountError(requestedCount));
        return false;
    }
    if (!cutBase(kind, line, xc, yc, r, true))
        return false;
    // the columns of this entry and exit; the same steps as makeSlices
    const double entryX = slices[0].leftX;
    const double exitX = slices[sliceCount - 1].rightX;
    if (!columns.valid || columns.entryX != entryX || columns.exitX != exitX)
        buildColumns(entryX, exitX);
    // Outlines only where point loads need them: the tops of the slice
    // sides, which makeSlices reads off the outlines, are the higher of the
    // kept profile's and the base's (before a weak layer raises it).
    const bool loaded = !db->getLoad()->loadQ.isEmpty() || !db->getLoad()->loadF.isEmpty();
    for (int i = 0; i < sliceCount; ++i) {
        slopeSlice& s = slices[i];
        const bool narrow = std::fabs(s.rightX - s.leftX) < 1e-5;
        s.topLeftY = qMax(qMax(columns.sideTops[2 * size_t(i)], s.leftY), narrow ? s.rightY : s.leftY);
        s.topRightY = qMax(qMax(columns.sideTops[2 * size_t(i) + 1], s.rightY), narrow ? s.leftY : s.rightY);
        QVector<QPointF>& poly = slicePolygons[i];
        poly.clear();
        if (!loaded)
            continue;
        poly.append(QPointF(s.leftX, s.leftY));
        poly.append(QPointF(s.rightX, s.rightY));
        for (int k = columns.topStart[size_t(i)]; k < columns.topStart[size_t(i) + 1]; ++k)
            poly.append(topProfile.at(columns.tops[size_t(k)]));
        poly.append(poly.first());
    }
    followWeakLayer();
    setBaseGeometry(r);
    if (!layersFromColumns())
        return false;
    numberNodes();
    maxSideHeight = 0;
    for (int i = 0; i < sliceCount; ++i)
        maxSideHeight = qMax(maxSideHeight, slices[i].topLeftY - slices[i].leftY);
    if (loaded)
        makeElements();
    applyLoads();
    return true;
}

void slopeSlider::buildColumns(double entryX, double exitX)
{
    columns.valid = false;
    makeTopProfile(entryX, exitX);
    const size_t n = size_t(sliceCount);
    columns.tops.clear();
    columns.topStart.assign(n + 1, 0);
    columns.sideTops.clear();
    columns.crossings.clear();
    columns.gapZones.clear();
    columns.crossingStart.assign(n + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        // the profile vertices of the slice's outline, as makeSlicePolygons takes them
        const slopeSlice& s = slices[i];
        for (qsizetype k = 0; k < topProfile.size(); ++k) {
            const double x = topProfile.at(k).x();
            if (x + sideTol >= s.leftX && x - sideTol <= s.rightX)
                columns.tops.push_back(k);
        }
        columns.topStart[i + 1] = int(columns.tops.size());
        // the highest of them on either side, as topYAtX finds it
        for (const double side : {s.leftX, s.rightX}) {
            double top = -std::numeric_limits<double>::infinity();
            for (int k = columns.topStart[i]; k < columns.topStart[i + 1]; ++k) {
                const QPointF& p = topProfile.at(columns.tops[size_t(k)]);
                if (std::fabs(p.x() - side) < 1e-5 && p.y() > top)
                    top = p.y();
            }
            columns.sideTops.push_back(top);
        }
        // every zone boundary on the vertical at the base middle, and the
        // zone of each gap between them
        const double midX = s.leftX + s.width / 2;
        db->getVerticalCrossings(midX, &verticalYs);
        for (qsizetype k = 0; k < verticalYs.size(); ++k) {
            columns.crossings.push_back(verticalYs.at(k));
            columns.gapZones.push_back(
                k + 1 < verticalYs.size() ? db->getZoneId(midX, (verticalYs.at(k) + verticalYs.at(k + 1)) / 2) : -1);
        }
        columns.crossingStart[i + 1] = int(columns.crossings.size());
    }
    columns.entryX = entryX;
    columns.exitX = exitX;
    columns.valid = true;
}

void slopeSlider::setSideTops()
{
    // 13. the tops of the slice sides from the outlines
    for (int i = 0; i < sliceCount; ++i) {
        slopeSlice& s = slices[i];
        s.topLeftY = topYAtX(i, s.leftX);
        s.topRightY = topYAtX(i, s.rightX);
    }
}

bool slopeSlider::cutBase(int kind, const QList<QPointF>* line, double xc, double yc, double r, bool trial)
{
    // 1. exactly two crossings with the outer boundary; a trial arc that
    // certainly meets it at its ends only has those, without the full test
    if (trial && kind == 0 && arcMeetsOnlyAtEnds(*line, *db->getBoundLine(), QPointF(xc, yc), r)) {
        crossings.resize(2);
        crossings[0] = line->first();
        crossings[1] = line->last();
    } else {
        geotools::plineXpline(line, db->getBoundLine(), &crossings);
    }
    if (crossings.size() != 2) {
        // Most trial surfaces of a search end here: the text is written into
        // the kept one, so a rejected surface does not allocate.
        errorText.resize(0);
        errorText.append(u"滑面和外边界交点数量错误:");
        appendNumber(errorText, double(crossings.size()));
        errorText.append(u'!');
        return false;
    }
    // 2. entry on the left, exit on the right
    const bool firstIsEntry = crossings.at(0).x() < crossings.at(1).x();
    const QPointF entry = crossings.at(firstIsEntry ? 0 : 1);
    const QPointF exit = crossings.at(firstIsEntry ? 1 : 0);
    slideDirection = exit.y() < entry.y() ? 1 : -1;
    // 3. shape checks
    if (kind == 0) {
        if (qMax(entry.y(), exit.y()) > yc) {
            setError(QStringLiteral("圆心不能低于滑面进口!"));
            return false;
        }
    } else if (!geotools::IsSimplePline(line)) {
        setError(QStringLiteral("滑面形状错误!"));
        return false;
    }
    // 4. width, reference centre
    const int n = sliceCount;
    const double b = (exit.x() - entry.x()) / n;
    surfaceKind = kind;
    if (kind == 0) {
        centreX = xc;
        centreY = yc;
    } else {
        centreX = (entry.x() + exit.x()) / 2;
        centreY = (entry.y() + exit.y()) / 2 + std::fabs(entry.x() - exit.x()) / 2;
    }
    // 5.-6. sides and base ordinates
    for (int i = 0; i < n; ++i) {
        slopeSlice& s = slices[i];
        s.width = b;
        s.leftX = entry.x() + i * b;
        s.rightX = s.leftX + b;
        if (kind == 0) {
            const double dx = s.rightX - xc;
            // Single precision as the surface was always cut; the argument can
            // fall just below 0 at the arc's ends.
            const float arg = qMax(float(r * r - dx * dx), 0.0f);
            s.rightY = yc - double(std::sqrt(arg));
        } else {
            double y = 0;
            geotools::x2yOnPolyline1p(line, s.rightX, y);
            s.rightY = y;
        }
        s.leftY = i == 0 ? entry.y() : slices[i - 1].rightY;
    }
    return true;
}

void slopeSlider::makeTopProfile(double entryX, double exitX)
{
    // 7. the ground with a vertex at every slice side, entry to exit, x decreasing
    topProfile.clear();
    for (const QPointF& p : *db->getGroundLine())
        topProfile.append(p);
    for (int i = 0; i < sliceCount; ++i)
        geotools::polylineInsertPointAtX(topProfile, slices[i].leftX);
    geotools::polylineInsertPointAtX(topProfile, exitX);
    for (qsizetype k = 0; k < topProfile.size();) {
        const double x = topProfile.at(k).x();
        if ((x - entryX) * (exitX - x) >= 0)
            ++k;
        else
            topProfile.removeAt(k);
    }
    geotools::xDirection_1(&topProfile);
}

void slopeSlider::makeSlicePolygons()
{
    // 8. base, then the profile right to left, closed
    for (int i = 0; i < sliceCount; ++i) {
        const slopeSlice& s = slices[i];
        QVector<QPointF>& poly = slicePolygons[i];
        poly.clear();
        poly.append(QPointF(s.leftX, s.leftY));
        poly.append(QPointF(s.rightX, s.rightY));
        for (const QPointF& p : std::as_const(topProfile))
            if (p.x() + sideTol >= s.leftX && p.x() - sideTol <= s.rightX)
                poly.append(p);
        poly.append(poly.first());
    }
}

void slopeSlider::followWeakLayer()
{
    // 9. bases below the first weak layer between its two crossings follow it
    followsWeakLayer = false;
    const QList<slopeSoftlayer>* weak = db->getSoftlayers();
    if (weak->isEmpty())
        return;
    const QList<QPointF>& weakPoints = weak->first().points;
    cutLine.clear();
    for (int i = 0; i < sliceCount; ++i)
        cutLine.append(QPointF(slices[i].leftX, slices[i].leftY));
    cutLine.append(QPointF(slices[sliceCount - 1].rightX, slices[sliceCount - 1].rightY));
    geotools::plineXpline(&cutLine, &weakPoints, &crossings);
    if (crossings.size() != 2)
        return;
    followsWeakLayer = true;
    const double x0 = crossings.at(0).x();
    const double x1 = crossings.at(1).x();
    for (int i = 0; i < sliceCount; ++i) {
        slopeSlice& s = slices[i];
        if ((x0 - s.rightX) * (s.rightX - x1) < 0)
            continue;
        double y = s.rightY;
        geotools::x2yOnPolyline1p(&weakPoints, s.rightX, y);
        if (y > s.rightY)
            s.rightY = y;
    }
    for (int i = 1; i < sliceCount; ++i)
        slices[i].leftY = slices[i - 1].rightY;
}

void slopeSlider::setBaseGeometry(double r)
{
    // 10. middle, arm, inclination, tangent and normal of every base
    const double perWidth = sliceCount > 0 ? 1 / slices[0].width : 0.0;   // the slices are equally wide
    for (int i = 0; i < sliceCount; ++i) {
        slopeSlice& s = slices[i];
        const double b = s.width;
        const double dy = s.rightY - s.leftY;
        s.midX = s.leftX + b / 2;
        s.midY = (s.leftY + s.rightY) / 2;
        if (surfaceKind == 0) {
            s.armR = r;
        } else {
            const float dxc = float(centreX - s.midX);
            const float dyc = float(centreY - s.midY);
            s.armR = double(std::sqrt(dxc * dxc + dyc * dyc));
        }
        s.baseLength = std::sqrt(b * b + dy * dy);
        // one division per base: every trial surface of a search comes here
        const double perLength = 1 / s.baseLength;
        const double fall = (s.leftY - s.rightY) * slideDirection;
        s.sinA = fall * perLength;
        s.cosA = b * perLength;
        s.secA = s.baseLength * perWidth;
        s.tanA = fall * perWidth;
        s.tangentX = s.cosA;
        s.tangentY = dy * perLength;
        s.normalX = -s.tangentY;
        s.normalY = s.cosA;
    }
}

bool slopeSlider::makeLayers()
{
    // 11.-12. soil layers from the base middle to the ground
    for (int i = 0; i < sliceCount; ++i) {
        slopeSlice& s = slices[i];
        db->getVerticalLine(s.midX, s.midY, &verticalYs);
        if (!setLayers(s, verticalYs.constData(), verticalYs.size(), nullptr, nullptr, 0, true))
            return false;
    }
    return true;
}

bool slopeSlider::layersFromColumns()
{
    for (int i = 0; i < sliceCount; ++i) {
        slopeSlice& s = slices[i];
        const int first = columns.crossingStart[size_t(i)];
        const int count = columns.crossingStart[size_t(i) + 1] - first;
        columns.line.resize(size_t(count) + 1);
        const qsizetype n = GvSlopedb::crossingsAbove(s.midY, columns.crossings.data() + first, count,
                                                      columns.line.data());
        if (!setLayers(s, columns.line.data(), n, columns.crossings.data() + first, columns.gapZones.data() + first,
                       count, false))
            return false;
    }
    return true;
}

bool slopeSlider::setLayers(slopeSlice& s, const double* ys, qsizetype count, const double* crossings,
                            const int* gapZones, qsizetype crossingCount, bool withText)
{
    if (count < 2) {
        errorText.resize(0);
        errorText.append(u"滑面几何形状错误:x=");
        appendNumber(errorText, s.midX);
        errorText.append(u",y=");
        appendNumber(errorText, s.midY);
        return false;
    }
    // The layer store is fixed; a deeper column is refused, not overrun.
    if (count - 1 > slopeSlice::maxLayers) {
        setError(QStringLiteral("土层数量超过%1:x=%2,y=%3").arg(slopeSlice::maxLayers).arg(s.midX).arg(s.midY));
        return false;
    }
    const QList<slopeMat>* mats = db->getZoneMats();
    s.topY = ys[count - 1];
    s.height = s.topY - s.midY;
    s.layerCount = int(count - 1);
    if (!s.layerText.isEmpty())
        s.layerText.resize(0);
    for (int k = 0; k < s.layerCount; ++k) {
        slopeSliceLayer& layer = s.layers[k];
        layer.bottomY = ys[k];
        layer.topY = ys[k + 1];
        layer.thickness = layer.topY - layer.bottomY;
        const double middle = (layer.bottomY + layer.topY) / 2;
        // the zone of the gap between two boundaries that holds the middle
        qsizetype gap = -1;
        for (qsizetype g = 0; g + 1 < crossingCount && gap < 0; ++g)
            if (crossings[g] < middle && middle < crossings[g + 1])
                gap = g;
        layer.zoneId = gap >= 0 ? gapZones[gap] : db->getZoneId(s.midX, middle);
        if (layer.zoneId < 0) {
            errorText.resize(0);
            errorText.append(u"分区含有空洞,x,y=(");
            appendNumber(errorText, s.midX);
            errorText.append(u',');
            appendNumber(errorText, middle);
            errorText.append(u")处找不到分区号,");
            return false;
        }
        if (withText) {
            s.layerText.append(mats->at(layer.zoneId).name);
            s.layerText.append(QLatin1StringView(":h="));
            appendNumber(s.layerText, layer.thickness);
            s.layerText.append(QLatin1Char(';'));
        }
    }
    s.baseZoneId = s.layers[0].zoneId;
    s.baseLayerThickness = s.layers[0].topY - s.midY;
    s.baseNonlinear = mats->at(s.baseZoneId).nonlinear;
    if (s.baseNonlinear)
        hasNonlinearBase = true;
    return true;
}

void slopeSlider::makeElements()
{
    // 14. element nodes, spring directions and side heights, then the
    // numbering (loads follow)
    maxSideHeight = 0;
    for (int i = 0; i < sliceCount; ++i) {
        slopeSlice& s = slices[i];
        s.normalAngleDeg = std::atan((s.rightY - s.leftY) / s.width) * degPerRad - 90;
        double (*e)[2] = s.elementNodes;
        const double corners[4][2] = {
            {s.leftX, s.leftY}, {s.rightX, s.rightY}, {s.rightX, s.topRightY}, {s.leftX, s.topLeftY}};
        for (int k = 0; k < 4; ++k) {
            e[k][0] = corners[k][0];
            e[k][1] = corners[k][1];
            e[k + 4][0] = (corners[k][0] + corners[(k + 1) % 4][0]) / 2;
            e[k + 4][1] = (corners[k][1] + corners[(k + 1) % 4][1]) / 2;
        }
        maxSideHeight = qMax(maxSideHeight, s.topLeftY - s.leftY);
    }
    numberNodes();
}

void slopeSlider::numberNodes()
{
    // the same for every cut of one slice count
    if (nodeCount == 5 * sliceCount + 3)
        return;
    for (int i = 0; i < sliceCount; ++i) {
        slopeSlice& s = slices[i];
        int* nn = s.nodeNumbers;
        if (i == 0) {
            for (int k = 0; k < 8; ++k)
                nn[k] = k;
        } else {
            const int* left = slices[i - 1].nodeNumbers;
            // shared with the left neighbour's right side
            nn[0] = left[1];
            nn[3] = left[2];
            nn[7] = left[5];
            // slice 1 numbers its new nodes from 8, later slices from the neighbour's plus 5
            nn[1] = i == 1 ? 8 : left[1] + 5;
            nn[2] = i == 1 ? 9 : left[2] + 5;
            nn[4] = i == 1 ? 10 : left[4] + 5;
            nn[5] = i == 1 ? 11 : left[5] + 5;
            nn[6] = i == 1 ? 12 : left[6] + 5;
        }
        s.springNumbers[0] = 2 * i;
        s.springNumbers[1] = 2 * i + 2;
        s.springNumbers[2] = 2 * i + 3;
        s.springNumbers[3] = 2 * i + 1;
    }
    nodeCount = 5 * sliceCount + 3;
    springNodeCount = 2 * sliceCount + 2;
    elementCount = sliceCount;
}

QList<QPointF> slopeSlider::baseLine() const
{
    QList<QPointF> line;
    line.reserve(sliceCount + 1);
    for (int i = 0; i < sliceCount; ++i)
        line.append(QPointF(slices[i].leftX, slices[i].leftY));
    if (sliceCount > 0)
        line.append(QPointF(slices[sliceCount - 1].rightX, slices[sliceCount - 1].rightY));
    return line;
}
