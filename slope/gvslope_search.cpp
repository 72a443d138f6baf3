// The critical-surface search: candidate entries and exits from the search
// ranges, the circular and parabola-type trial surfaces of every job, the
// least safety factor per job and sliding side, and the report's summary.
#include "gvslope.h"

#include "slopearc.h"
#include "slopecurve.h"
#include "slopeslider.h"
#include "slopewords.h"

#include <cmath>

namespace {

const double noResult = 1e40;     // fs of a record that holds no surface yet
const double failedStrength = -10.0;
const double minChordDx = 0.01;   // least step from entry to exit, m
const double groundInset = 0.01;  // ranges are pulled this far inside the ground line, m

struct Range
{
    double a = 0;
    double b = 0;
    double length() const { return b - a; }
    bool inside(double x) const { return (x - b) * (a - x) > 0; }
};

bool isFactor(double F)
{
    return F >= 0 && F < 1e30;
}

// The search ranges in use (the first two) pulled inside the ground line;
// how many, 0 when there is no ground line or no range.
int pulledInRanges(const QList<QPointF>& ground, const QList<slopeSearchRange>& ranges, Range range[2])
{
    if (ground.isEmpty())
        return 0;
    const double g0 = ground.first().x() + groundInset;
    const double gN = ground.last().x() - groundInset;
    const int used = int(qMin<qsizetype>(ranges.size(), 2));
    for (int i = 0; i < used; ++i) {
        range[i] = {ranges.at(i).xMin, ranges.at(i).xMax};
        if (g0 > range[i].a)
            range[i].a = g0;
        if (range[i].b > gN)
            range[i].b = gN;
    }
    return used;
}

// Two ranges share the n intervals of the grid by their lengths, each at
// least one: the intervals of each and their steps.
struct SharedGrid
{
    int q[2] = {1, 1};
    double step[2] = {0, 0};
};

SharedGrid shareGrid(const Range range[2], int n)
{
    SharedGrid g;
    const double l1 = range[0].length(), l2 = range[1].length();
    g.q[0] = qMax(int(n * l1 / (l1 + l2)), 1);
    g.q[1] = qMax(int(n * l2 / (l1 + l2)), 1);
    g.step[0] = l1 / g.q[0];
    g.step[1] = l2 / g.q[1];
    return g;
}

// The ground point of every abscissa.
QList<QPointF> groundPoints(const GvSlopedb& db, const QList<double>& xs)
{
    QList<QPointF> points;
    points.reserve(xs.size());
    for (const double x : xs)
        points.append(QPointF(x, db.getYOnGround(x)));
    return points;
}

void appendOnce(QList<QPointF>& points, const QPointF& p)
{
    if (!points.contains(p))
        points.append(p);
}

} // namespace

bool GvSlope::solvMinFs(int mode)
{
    // 1. no answers; the model from the gathered document, then the report's
    // head, which counts the model's jobs
    answers.clear();
    surfaceCount = 0;
    const QString error = fillModel();
    makeReport_head(true);
    if (!error.isEmpty()) {
        emit info(error);
        return false;
    }
    if (getSearchRanges()->isEmpty()) {
        emit info(QStringLiteral("没有定义搜索范围!"));
        return false;
    }

    // 2. the settings
    emit info(QStringLiteral("作业数量=%1").arg(getJobs().size()));
    emit info(QStringLiteral("搜索精度=%1").arg(optionInt(QStringLiteral("搜索精度级别(1~5)"))));
    emit info(QStringLiteral("滑面最小长度(m)=%1")
                  .arg(QString::number(optionDouble(QStringLiteral("滑面最小长度(m)")), 'g', 6)));
    emit info(QStringLiteral("形成搜索数据..."));

    // 3. candidates and the search
    QList<double> left;
    QList<double> right;
    if (!makeLeftRight(left, right))
        return false;
    if (mode == 0)
        return minFsArc(left, right);
    if (mode == 1)
        return minFsSpline(left, right);
    return false;
}

bool GvSlope::makeLeftRight(QList<double>& left, QList<double>& right)
{
    const QList<QPointF>& ground = *getGroundLine();
    const QList<slopeSearchRange>& ranges = *getSearchRanges();
    const int n = NIntervals_n();

    // 1. every range pulled inside the ground line
    Range range[2];
    const int used = pulledInRanges(ground, ranges, range);
    if (used == 0)
        return false;
    for (int i = 0; i < used; ++i) {
        // A range off the ground line would give its candidates backwards.
        if (range[i].length() < 0) {
            emit info(QStringLiteral("搜索范围不在地面线上:%1~%2!")
                          .arg(QString::number(ranges.at(i).xMin, 'g', 6), QString::number(ranges.at(i).xMax, 'g', 6)));
            return false;
        }
    }

    // 2. one range: entries and exits in it, one grid step apart
    if (used == 1) {
        const Range& r = range[0];
        const double step = r.length() / n;
        for (int i = 0; i < n; ++i)
            left.append(r.a + i * step);
        for (int i = 1; i <= n; ++i)
            right.append(r.a + i * step);
        for (const QPointF& p : ground)
            if (r.inside(p.x())) {
                left.append(p.x());
                right.append(p.x());
            }
        return true;
    }

    // 3. two ranges: the intervals shared by length, entries in the range
    // further left
    const double l1 = range[0].length();
    const double l2 = range[1].length();
    if (!(l1 + l2 > 0)) {
        emit info(QStringLiteral("搜索范围长度为0!"));
        return false;
    }
    const SharedGrid grid = shareGrid(range, n);
    const bool firstIsLeft = range[1].a > range[0].a;
    QList<double>& first = firstIsLeft ? left : right;
    QList<double>& second = firstIsLeft ? right : left;
    for (int i = 0; i <= grid.q[0]; ++i)
        first.append(range[0].a + i * grid.step[0]);
    for (int j = 0; j <= grid.q[1]; ++j)
        second.append(range[1].a + j * grid.step[1]);
    for (const QPointF& p : ground) {
        if (range[0].inside(p.x()))
            first.append(p.x());
        if (range[1].inside(p.x()))
            second.append(p.x());
    }
    return true;
}

void GvSlope::addFaceCandidates(bool arcs, QList<QPointF>& left, QList<QPointF>& right)
{
    // The ground has more than one height at the abscissa of a vertical or
    // overhanging segment: the corner that the abscissa does not give is
    // missing, and a surface through the face has no abscissa of its own.
    const QList<QPointF>& ground = *getGroundLine();
    Range range[2];
    const int used = pulledInRanges(ground, *getSearchRanges(), range);
    if (used == 0)
        return;
    const int n = NIntervals_n();
    // the range of each list, and its grid step: the spacing of the points up a face
    Range leftRange = range[0], rightRange = range[0];
    double leftStep = range[0].length() / n, rightStep = leftStep;
    if (used == 2) {
        if (!(range[0].length() + range[1].length() > 0))
            return;   // refused with the candidates
        const SharedGrid grid = shareGrid(range, n);
        const int l = range[1].a > range[0].a ? 0 : 1;   // the range of the entries
        leftRange = range[l];
        rightRange = range[1 - l];
        leftStep = grid.step[l];
        rightStep = grid.step[1 - l];
    }
    const auto holds = [](const Range& r, double x) { return x >= r.a && x <= r.b; };
    for (qsizetype k = 0; k + 1 < ground.size(); ++k) {
        const QPointF p = ground.at(k), q = ground.at(k + 1);
        if (q.x() - p.x() > 0)
            continue;
        const bool falls = q.y() < p.y();   // the ground drops to the right: the face looks right
        const QPointF low = falls ? q : p;
        const QPointF high = falls ? p : q;
        // 1. both corners: ends of either side
        if (holds(leftRange, low.x()))
            appendOnce(left, low);
        if (holds(leftRange, high.x()))
            appendOnce(left, high);
        if (holds(rightRange, low.x()))
            appendOnce(right, low);
        if (holds(rightRange, high.x()))
            appendOnce(right, high);
        if (!arcs)
            continue;
        // 2. up the face, about a grid step apart: exits of masses sliding
        // out of a face that looks right, entries of those sliding out of one
        // that looks left
        QList<QPointF>& ends = falls ? right : left;
        const Range& r = falls ? rightRange : leftRange;
        const double step = falls ? rightStep : leftStep;
        if (!holds(r, low.x()) || !(step > 0))
            continue;
        const int pieces = qMax(1, int(std::ceil((high.y() - low.y()) / step)));
        for (int i = 1; i < pieces; ++i)
            ends.append(low + (high - low) * (double(i) / pieces));
    }
}

bool GvSlope::minFsArc(QList<double>& left, QList<double>& right)
{
    return search(SearchShape::Arc, left, right, true);
}

bool GvSlope::minFsSpline(QList<double>& left, QList<double>& right)
{
    return search(SearchShape::Curve, left, right, true);
}

bool GvSlope::minFsArc_weixianqu(double /*level*/, QList<double>& left, QList<double>& right)
{
    return search(SearchShape::Arc, left, right, false);
}

bool GvSlope::search(SearchShape shape, const QList<double>& left, const QList<double>& right, bool withReport)
{
    answers.clear();
    surfaceCount = 0;
    const int n = optionInt(QStringLiteral("土条数量(>10)"));
    const QString countError = slopeSlider::sliceCountError(n);
    if (!countError.isEmpty()) {
        emit info(countError);
        return false;
    }
    const std::unique_ptr<slopeSlider> s = newSlider(n);
    QList<QPointF> leftEnds = groundPoints(*this, left);
    QList<QPointF> rightEnds = groundPoints(*this, right);
    addFaceCandidates(shape == SearchShape::Arc, leftEnds, rightEnds);
    QStringList summary;
    // Without the report the search cannot be stopped, so it always ends.
    if (!searchJobs(shape, leftEnds, rightEnds, withReport, *s, summary))
        return false;
    if (withReport)
        reportAnswers(shape, *s, summary);
    return true;
}

bool GvSlope::searchJobs(SearchShape shape, const QList<QPointF>& left, const QList<QPointF>& right, bool canStop,
                         slopeSlider& s, QStringList& summary)
{
    const bool arc = shape == SearchShape::Arc;
    const int nr = NIntervals_r();
    const double minLength = optionDouble(QStringLiteral("滑面最小长度(m)"));
    const double minDepth = optionDouble(QStringLiteral("滑面最小深度(m)"));
    slopeArc trialArc;
    trialArc.segments = 30;
    slopeCurve trialCurve;
    trialCurve.count = 30;
    QList<QPointF> line;

    summary.append(slopeJob::tableHeader());
    emit info(summary.first());

    const qint64 pairs = qint64(left.size()) * right.size();
    for (int j = 0; j < getJobs().size(); ++j) {
        const slopeJob& job = getJobs().at(j);
        if (!job.slideLeft && !job.slideRight) {
            emit progressChanged(100);
            continue;
        }
        const bool bothSides = job.slideLeft && job.slideRight;
        s.jobIndex = j;

        // 1. one record per sliding side
        slopeAnswer record[2];
        for (int side = 0; side < 2; ++side) {
            record[side].shape = arc ? 0 : 1;
            record[side].fs = noResult;
            record[side].side = side;
            record[side].title = getJobTitle(j);
            record[side].condition = job.condition;
        }
        const QString& title = record[0].title;
        emit progressChanged(0);

        // 2. every pair of entry and exit, every trial depth
        int evaluated = 0;
        qint64 visited = 0;
        bool failed = false;
        for (qsizetype il = 0; il < left.size() && !failed; ++il) {
            const double xl = left.at(il).x();
            const double yl = left.at(il).y();
            for (qsizetype ir = 0; ir < right.size() && !failed; ++ir) {
                ++visited;
                emit progressChanged(int(100 * visited / pairs));
                if (canStop && giveup.load())
                    return false;
                const double xr = right.at(ir).x();
                const double yr = right.at(ir).y();

                // cheap tests of the pair
                if (std::fabs(yl - yr) < 1e-7)
                    continue;
                const double dx = xr - xl;
                const double dy = yr - yl;
                if (dx < minChordDx)
                    continue;
                if (!job.slideLeft && dy / dx >= 0)
                    continue;
                if (!job.slideRight && dy / dx <= 0)
                    continue;
                if (InSearchRangeNone(xl, xr))
                    continue;
                const float chord = std::sqrt(float(dx * dx + dy * dy));
                if (double(chord) < minLength)
                    continue;
                const double d = (double(chord) / 2) / nr;
                const QPointF pl(xl, yl);
                const QPointF pr(xr, yr);

                for (int m = 1; m <= nr; ++m) {
                    // the trial surface and its cut
                    QPointF pa;
                    QPointF pb;
                    if (arc) {
                        pa = pointBelowChord(pl, pr, 0.5, m * d);
                        trialArc.p1 = pl;
                        trialArc.p2 = pa;
                        trialArc.p3 = pr;
                        // a centre below the higher end is refused before any point is made
                        if (!trialArc.fit() || trialArc.centre.y() < qMax(yl, yr))
                            continue;
                        trialArc.points(false, line);
                        if (line.isEmpty())
                            continue;
                        if (!cutTrial(s, 0, line, trialArc.centre.x(), trialArc.centre.y(), trialArc.radius))
                            continue;
                    } else {
                        pa = pointBelowChord(pl, pr, 0.33, m * d);
                        pb = pointBelowChord(pl, pr, 0.66, m * d);
                        trialCurve.p1 = pl;
                        trialCurve.p2 = pa;
                        trialCurve.p3 = pb;
                        trialCurve.p4 = pr;
                        trialCurve.points(false, line);
                        if (!cutTrial(s, 1, line, 0, 0, 0))
                            continue;
                    }
                    if (s.maxSideHeight < minDepth)
                        continue;

                    // its safety factor
                    const double F = solv1fs(evaluated, &s);
                    ++surfaceCount;
                    s.fs = F;
                    if (F == failedStrength) {
                        emit info(title + QStringLiteral("求解失败"));
                        emit info(s.errorText);
                        failed = true;
                        break;
                    }
                    ++evaluated;
                    // codes (negative, 1e30 for a negative driving sum) are no factors
                    if (!isFactor(F))
                        continue;

                    // a new least factor of its side; the first of equal ones stays
                    slopeAnswer& r = record[s.slideDirection < 0 ? 0 : 1];
                    if (!(F < r.fs))
                        continue;
                    r.fs = F;
                    r.found = true;
                    r.x1 = xl;
                    r.y1 = yl;
                    r.x2 = xr;
                    r.y2 = yr;
                    r.xa = pa.x();
                    r.ya = pa.y();
                    r.job = j;
                    r.nodes = line;
                    if (arc) {
                        r.r = trialArc.radius;
                        r.xc = trialArc.centre.x();
                        r.yc = trialArc.centre.y();
                    } else {
                        r.r = 0;
                        r.xb = pb.x();
                        r.yb = pb.y();
                    }
                    if (s.followsWeakLayer) {
                        r.shape = 2;
                        r.nodes = s.baseLine();
                    }
                    r.barLines.clear();
                    r.barColors.clear();
                    const int zoneCount = int(getZoneMats()->size());
                    for (int i = 0; i < s.sliceCount; ++i) {
                        const slopeSlice& slice = s.slices[i];
                        for (int l = 0; l < slice.layerCount; ++l) {
                            const slopeSliceLayer& layer = slice.layers[l];
                            r.barLines.append(QLineF(slice.midX, layer.bottomY, slice.midX, layer.topY));
                            const bool known = layer.zoneId >= 0 && layer.zoneId < zoneCount;
                            r.barColors.append(known ? getSlopeMatbyZoneId(layer.zoneId).color : QColor());
                        }
                    }
                }
            }
        }
        if (failed)
            continue;

        // 3. the job's answers and its line of the summary
        if (!record[0].found && !record[1].found) {
            emit info(title + (arc ? QStringLiteral(",,无搜索结果,") : QStringLiteral(",无搜索结果")));
            continue;
        }
        const QString cell = resultCell(bothSides, record[0], record[1], &answers);
        if (cell.size() > 1) {
            summary.append(title + QLatin1Char(',') + cell);
            emit info(summary.last());
        }
        const bool notCircle = !arc || record[0].shape == 2 || record[1].shape == 2;
        if (job.method == slopeWords::bishop && notCircle)
            emit info(slopeWords::bishopNotCircle);
    }
    return true;
}

bool GvSlope::cutTrial(slopeSlider& s, int kind, const QList<QPointF>& line, double xc, double yc, double r)
{
    return keepTrialColumns ? s.makeTrialSlices(kind, &line, xc, yc, r) : s.makeSlices(kind, &line, xc, yc, r);
}

void GvSlope::reportAnswers(SearchShape shape, slopeSlider& s, const QStringList& summary)
{
    const bool arc = shape == SearchShape::Arc;
    const QString folder = workDir() + (arc ? QStringLiteral("/圆弧搜索结果") : QStringLiteral("/抛物线搜索结果"));
    for (const slopeAnswer& a : std::as_const(answers)) {
        s.jobIndex = a.job;
        const bool cut = arc ? s.makeSlices(0, &a.nodes, a.xc, a.yc, a.r) : s.makeSlices(1, &a.nodes, 0, 0, 0);
        if (!cut)
            continue;
        const double F = solv1fs(1, &s);
        if (!isFactor(F))
            continue;
        s.fs = F;
        reportSurface(&s, folder);
    }
    makeReport_summary(summary);
}
