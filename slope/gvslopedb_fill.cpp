// Filling the slope model from the data gathered from a document: checks
// in a fixed order, the first failing one returns its text.
#include "gvslopedb.h"

#include "geotools.h"
#include "gvmaterial.h"
#include "gvmatparamnames.h"
#include "slopecaddata.h"
#include "slopewords.h"

#include <cmath>

using namespace slopeWords;

namespace {

// Item type ids of the drawing.
enum ItemType {
    WeakLayer = 51,
    SearchRange = 52,
    PhreaticLine = 53,
    Reinforcement = 55,
    Pile = 56,
    DamBaseLevel = 57,
    NoSearchRange = 58,
    SeismicLine = 80,
    RainLine = 531,
};

// Text that does not parse becomes 0 rather than an error, so a caller that cannot use 0 has to
// test for it, as the pile spacing does.
double toNumber(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

// The text "2.5" is not an integer and gives 0, while a value stored as a double is rounded.
int toInt(const QVariant& v)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok ? i : 0;
}

// A missing caption reads as the number 0: false for a switch, 0 for a number, but the text "0",
// not an empty one, for a string.
QVariant jobValue(const QVariantMap& job, const QString& caption)
{
    return job.value(caption, QVariant(0));
}

// Uses the first two nodes only, and the caller must make sure they exist. The drawing direction
// does not matter: nodes at x = 12 and x = 4 give the range 4 to 12.
slopeSearchRange rangeOf(const QList<QPointF>& coor)
{
    const double a = coor.at(0).x();
    const double b = coor.at(1).x();
    return {qMin(a, b), qMax(a, b)};
}

// Index in the table of the first material of that name, white space
// simplified on both sides; -1 when none.
int materialId(const QList<slopeCadMaterial>& table, const QString& name)
{
    const QString wanted = name.simplified();
    for (int id = 0; id < table.size(); ++id)
        if (table.at(id).name.simplified() == wanted)
            return id;
    return -1;
}

// The first slope value of the material that the analysis cannot use: not
// a number or infinite; a unit weight of zero or less (a mass without weight
// has no driving force: its factor would be a division by nothing); a
// negative buoyant unit weight, cohesion or friction angle; a friction angle
// of 90 degrees or more. Empty when all are usable.
QString badMaterialValue(const slopeMat& m, const QString& name)
{
    // One row per value with the tests it must pass. Every row is tested for being finite; the
    // flags add the sign, angle and weight limits. A row without flags, such as dcdz or a pore
    // coefficient, may be negative.
    struct Value
    {
        MatParam::Index caption;
        double value;
        bool strength;   // a unit weight, cohesion or angle: not negative
        bool angle;      // below 90 degrees
        bool weight = false;   // above zero
    };
    const strength& up = m.upWater;
    const strength& in = m.inWater;
    // The row order decides which value is named when several are bad.
    const Value values[] = {
        {MatParam::Gamma, m.gama, true, false, true},
        {MatParam::GammaBuoyant, m.gamaF, true, false},
        {MatParam::CTotal, up.cTotal, true, false},
        {MatParam::FiTotal, up.fiTotal, true, true},
        {MatParam::CEffective, up.cEffective, true, false},
        {MatParam::FiEffective, up.fiEffective, true, true},
        {MatParam::CCu, up.cCu, true, false},
        {MatParam::FiCu, up.fiCu, true, true},
        {MatParam::Fi0, up.fi0, true, true},
        {MatParam::DFi, up.dFi, false, false},
        {MatParam::PoreCoefBuild, up.poreCoefBuild, false, false},
        {MatParam::PoreCoefDrawdown, up.poreCoefDrawdown, false, false},
        {MatParam::CTotalUnder, in.cTotal, true, false},
        {MatParam::FiTotalUnder, in.fiTotal, true, true},
        {MatParam::CEffectiveUnder, in.cEffective, true, false},
        {MatParam::FiEffectiveUnder, in.fiEffective, true, true},
        {MatParam::CCuUnder, in.cCu, true, false},
        {MatParam::FiCuUnder, in.fiCu, true, true},
        {MatParam::Fi0Under, in.fi0, true, true},
        {MatParam::DFiUnder, in.dFi, false, false},
        {MatParam::PoreCoefBuildUnder, in.poreCoefBuild, false, false},
        {MatParam::PoreCoefDrawdownUnder, in.poreCoefDrawdown, false, false},
        {MatParam::DcDz, m.dcdz, false, false},
        {MatParam::DFiDz, m.dfidz, false, false},
    };
    for (const Value& v : values) {
        // A gama of 0 passes the sign test, since 0 < 0 is false, and is stopped by the weight
        // test; a gamaF of 0 is accepted. An angle of 89.9 passes and 90 does not.
        const bool bad = !std::isfinite(v.value) || (v.strength && v.value < 0) || (v.angle && v.value >= 90)
                         || (v.weight && !(v.value > 0));
        if (bad)
            return QStringLiteral("材料(%1)参数错误:%2=%3").arg(name, matParamNames[v.caption]).arg(v.value);
    }
    return QString();
}

// Counts items whether or not they have points, whereas the loop in fillItems skips those without
// any. An item with no points therefore still uses up the limit for its type.
int countOfType(const slopeCadData& data, int type)
{
    int n = 0;
    for (const slopeCadItem& item : data.items)
        if (item.type == type)
            ++n;
    return n;
}

} // namespace

// The three steps depend on their order: fillJobs looks up line names that fillItems has stored.
// An error leaves the model partly filled, so after a non-empty text its contents must not be
// used.
QString GvSlopedb::setdbFromCad(const slopeCadData& data)
{
    // 1. start empty, remember the document and the search option
    clear();
    cad = data.cad;
    noSearchInOut = data.noSearchInOut;

    // 2.-12. zones, loads, materials, zone net, boundary and ground line
    QString error = fillZones(data);
    if (!error.isEmpty())
        return error;

    // 13.-14. item counts and items
    error = fillItems(data);
    if (!error.isEmpty())
        return error;

    // 15.-17. jobs, the seepage-field hint and the default job
    return fillJobs(data);
}

QString GvSlopedb::fillZones(const slopeCadData& data)
{
    if (data.sameZoneCheck != 0)
        return QStringLiteral("存在重合分区!");
    // The zone record is replaced as a whole, which is why clear() can leave it alone.
    zones = data.zones;
    load = data.load;
    // Only a negative status is an error; its text is added when there is one.
    if (data.loadStatus < 0)
        return data.loadError.isEmpty() ? QStringLiteral("荷载错误") : QStringLiteral("荷载错误:") + data.loadError;
    for (const QVector<QPointF>& polygon : std::as_const(zones.polygons))
        if (geotools::polygonIs8shap(&polygon))
            return QStringLiteral("存在8字形分区!");
    // An empty zone list passes the loop above without a check, so it needs this test of its own.
    if (zones.polygons.isEmpty())
        return QStringLiteral("无分区!");

    // Materials: a zone whose material is not in the table is air. A value
    // the methods cannot use is refused here, before it turns into a code
    // that passes for a factor.
    zoneMatIds.clear();
    for (int i = 0; i < zones.polygons.size(); ++i) {
        const int id = materialId(data.materials, zones.matNames.value(i));
        // zoneMatIds and zoneMats grow together, so one zone index serves both. clear() empties
        // zoneMats but not the ids, hence the separate clearing before this loop. A zone without a
        // name entry is looked up under an empty name.
        zoneMatIds.append(id);
        zoneMats.append(id >= 0 ? data.materials.at(id).mat : GvMaterial::getSlopeMatforAir());
        // Air taken from GvMaterial is not checked; only values from the table are.
        const QString bad = id >= 0 ? badMaterialValue(zoneMats.last(), data.materials.at(id).name) : QString();
        if (!bad.isEmpty())
            return bad;
    }

    // Zone net, with a finer snap than the drawing's.
    QList<QList<int>> loops;
    {
        // The braces end this object's life before the boundary is collected, so it covers just
        // the two net calls.
        geotools::SnapDispScope snap(1e-6);
        geotools::toPointsSegmentsAddXpoints(&zones.polygons, &zonePoints, &zoneSegments);
        geotools::makezones(&zonePoints, &zoneSegments, &loops);
    }
    if (loops.isEmpty())
        return QStringLiteral("分区错误!");

    // Outer boundary: the last loop, closed.
    boundMinX = boundMinY = 1e30;
    // The limits start reversed so that the first point replaces all four: a point (5, 2) makes
    // both x limits 5 and both y limits 2.
    boundMaxX = boundMaxY = -1e30;
    // A loop holds indexes into zonePoints, not coordinates, so the two must come from the same
    // net.
    for (int index : std::as_const(loops.last())) {
        const QPointF p = zonePoints.at(index);
        boundMinX = qMin(boundMinX, p.x());
        boundMaxX = qMax(boundMaxX, p.x());
        boundMinY = qMin(boundMinY, p.y());
        boundMaxY = qMax(boundMaxY, p.y());
        boundLine.append(p);
    }
    // Repeating the first point closes the line, and this has to happen before the ground line is
    // taken from it. The last loop must hold at least one index, or there is no first point.
    boundLine.append(boundLine.first());
    groundLine = geotools::groundLine(&boundLine);

    QLineF overhang;
    // Ground heights are looked up by x, so the line may have only one y at each x. The check also
    // delivers the offending stretch, whose ends go into the message.
    if (!geotools::IsSimplePline_which(&groundLine, overhang))
        return QStringLiteral("地面线不允许出现悬空,在(%1,%2)到(%3,%4)之间")
            .arg(overhang.x1())
            .arg(overhang.y1())
            .arg(overhang.x2())
            .arg(overhang.y2());
    return QString();
}

// All counts are checked before the first item is read, so a surplus item is refused instead of
// overwriting a single value such as damBaseLevel or lengthening a list past its limit.
QString GvSlopedb::fillItems(const slopeCadData& data)
{
    // Items that may appear only once (or twice); hidden items count.
    if (countOfType(data, DamBaseLevel) > 1)
        return QStringLiteral("SLOPE坝基高程不唯一!");
    if (countOfType(data, SearchRange) > 2)
        return QStringLiteral("搜索范围不能超过两个!");
    if (countOfType(data, WeakLayer) > 1)
        return QStringLiteral("软弱夹层不唯一!");
    if (countOfType(data, SeismicLine) > 1)
        return QStringLiteral("地震系数分布图不唯一!");

    for (const slopeCadItem& item : data.items) {
        // A copy, since the direction and water zone calls below take the points through a pointer
        // while the gathered data is const.
        QList<QPointF> coor = item.coor;
        if (coor.isEmpty())
            continue;
        switch (item.type) {
        case PhreaticLine: {
            const QString name = item.value(QStringLiteral("浸润线名称")).toString();
            // Jobs refer to lines by name, so a second line of the same name could not be reached.
            // Two unnamed lines clash as well.
            if (waterLineNames.contains(name))
                return QStringLiteral("浸润线名称不唯一:%1").arg(name);
            geotools::xDirection(&coor);
            QVector<QPointF> zone;
            makeWaterZone(&coor, &zone);
            // The line is stored after both calls have worked on it. Line, zone and name are
            // appended together, whatever makeWaterZone returns, so that the index found by name
            // fits all three lists.
            waterLines.append(coor);
            waterZones.append(zone);
            waterLineNames.append(name);
            break;
        }
        case RainLine: {
            const QString name = item.value(QStringLiteral("降雨名称")).toString();
            if (rainLineNames.contains(name))
                return QStringLiteral("降雨名称不唯一:%1").arg(name);
            rainLineNames.append(name);
            geotools::xDirection(&coor);
            rainLines.append(coor);
            // The two coefficients share the index of the line and its name, so an entry is needed
            // even when the text does not parse; it is then 0.
            rainSurfaceCoefs.append(toNumber(item.value(QStringLiteral("地表渗透力系数"))));
            rainLineCoefs.append(toNumber(item.value(QStringLiteral("浸润线处渗透力系数"))));
            break;
        }
        case DamBaseLevel:
            // Only the height of the first node counts; further nodes are ignored.
            damBaseLevel = coor.first().y();
            break;
        case SeismicLine:
            // One value per node is needed; a shorter list would be read past its end.
            if (item.values.size() < coor.size())
                return QStringLiteral("地震系数分布图的数值少于节点数!");
            aiPoints.clear();
            for (int i = 0; i < coor.size(); ++i)
                aiPoints.append(QPointF(coor.at(i).y(), item.values.at(i)));
            // Elevations must ascend for the interpolation. Only the two ends are compared: nodes
            // drawn at y = 30 and y = 10 with values 2 and 1 are turned into (10, 1), (30, 2),
            // while a middle node out of order would stay so.
            if (aiPoints.last().x() < aiPoints.first().x())
                geotools::reverseList(&aiPoints);
            break;
        case WeakLayer:
            softlayers.append({QVector<QPointF>(coor.cbegin(), coor.cend())});
            break;
        case Pile: {
            // A pile that is switched off is dropped before its spacing is looked at, so a spacing
            // of 0 there is no error.
            if (!item.value(QStringLiteral("有效")).toBool())
                break;
            slopePole pole;
            pole.points = QVector<QPointF>(coor.cbegin(), coor.cend());
            pole.shearStrength = toNumber(item.value(QStringLiteral("抗剪强度(KPa)")));
            pole.spacing = toNumber(item.value(QStringLiteral("轴向间距(m)")));
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // values. Unreadable text arrives here as 0 and is refused too.
            if (!(pole.spacing > 0))
                return QStringLiteral("抗滑桩间距为0!");
            pole.area = toNumber(item.value(QStringLiteral("截面积(m2)")));
            poles.append(pole);
            break;
        }
        case Reinforcement: {
            // Checked on the drawn points, since a reinforcement line is stored without being put
            // in x order.
            if (!geotools::IsSimplePline(&coor))
                return QStringLiteral("加筋不允许回折!");
            slopeRebar rebar;
            rebar.points = QVector<QPointF>(coor.cbegin(), coor.cend());
            rebar.strength = toNumber(item.value(QStringLiteral("单层强度(KN/m)")));
            rebar.layers = toInt(item.value(QStringLiteral("层数")));
            rebar.normal = item.value(QStringLiteral("法向作用")).toBool();
            rebar.tangential = item.value(QStringLiteral("切向作用")).toBool();
            rebars.append(rebar);
            break;
        }
        case SearchRange:
            // A range needs two nodes; fewer would be read past the end.
            if (coor.size() < 2)
                return QStringLiteral("搜索范围至少需要两个节点!");
            searchRanges.append(rangeOf(coor));
            break;
        case NoSearchRange:
            if (coor.size() < 2)
                return QStringLiteral("不搜索范围至少需要两个节点!");
            noSearchRanges.append(rangeOf(coor));
            break;
        default:
            break;
        }
    }
    return QString();
}

QString GvSlopedb::fillJobs(const slopeCadData& data)
{
    // Presence is taken from the item count, not from damBaseLevel, because 0 is also a valid
    // elevation.
    const bool hasDamBase = countOfType(data, DamBaseLevel) > 0;
    const bool hasAiLine = countOfType(data, SeismicLine) > 0;

    for (const QVariantMap& record : data.jobs) {
        slopeJob job;
        job.name = jobValue(record, QStringLiteral("任务名称")).toString();
        job.condition = jobValue(record, QStringLiteral("工况")).toString();
        job.stressMethod = jobValue(record, QStringLiteral("有效/总应力")).toString();
        job.excessPore = jobValue(record, QStringLiteral("超孔隙压力")).toString();
        job.seepBefore = jobValue(record, QStringLiteral("渗流(降前)")).toString();
        if (job.seepBefore.isEmpty())
            job.seepBefore = noSeep;
        job.seep = jobValue(record, QStringLiteral("渗流")).toString();
        job.method = jobValue(record, QStringLiteral("解法")).toString();
        job.acceleration = toNumber(jobValue(record, QStringLiteral("地震加速度(g)")));
        job.slideLeft = jobValue(record, QStringLiteral("向左滑动")).toBool();
        job.slideRight = jobValue(record, QStringLiteral("向右滑动")).toBool();
        job.rainLine = jobValue(record, QStringLiteral("降雨浸润线")).toString();
        // The job is stored before its checks, so a refused job is still in the list when the
        // error returns.
        jobs.append(job);

        const QString head = job.name + QLatin1Char(':');
        // The notice about both items being drawn is sent for each job with an acceleration, so it
        // can repeat.
        if (job.acceleration != 0) {
            if (!hasDamBase && !hasAiLine)
                return head + QStringLiteral("任务中设置了加速度，但图中没有绘制[坝基高程]或者[地震加速度分布图]，无法计算地震加速度分布!");
            if (hasDamBase && hasAiLine)
                msg(QStringLiteral("图中同时出现[坝基高程]和[地震加速度分布图],将使用[地震加速度分布图],坝基高程被忽略!"));
        }
        // Total stress in drawdown needs the state before the drop, so a job without one is
        // refused. The next check asks the same of effective stress, but only when the excess pore
        // pressure comes from the coefficients.
        if (job.condition == drawdown && job.stressMethod == total && job.seepBefore == noSeep)
            return head + QStringLiteral("任务中设置了水位降落期总应力法，但没有设置降前浸润线 !");
        if (job.condition == drawdown && job.stressMethod == effective && job.excessPore == fromPoreCoef
            && job.seepBefore == noSeep)
            return head + QStringLiteral("任务中设置了水位降落期有效应力法（根据孔压系数），但没有设置降前浸润线 !");
        // Checked in every condition, not just drawdown: a named line has to exist even if the
        // job's condition is another one.
        if (job.seepBeforeKind() == kindLine && job.seepBeforeName() != noSeep
            && !waterLineNames.contains(job.seepBeforeName()))
            return head + job.seepBeforeName() + QStringLiteral(",浸润线不存在(降前)!");
        if (job.condition == drawdown && job.seep == noSeep)
            return head + QStringLiteral("任务中设置了水位降落期，但没有降后浸润线(或者渗流场)!");
        if (job.condition == drawdown && job.seepBeforeKind() == kindField
            && !data.seepStateNames.contains(job.seepBeforeName()))
            return head + job.seepBefore + QStringLiteral(",数据不存在(降前)!");
        // The current seepage state is checked in every condition, against the gathered state
        // names for a field and against the lines stored by fillItems for a line.
        if (job.seepKind() == kindField && !data.seepStateNames.contains(job.seepName()))
            return head + job.seep + QStringLiteral(",数据不存在!");
        if (job.seepKind() == kindLine && job.seepName() != noSeep && !waterLineNames.contains(job.seepName()))
            return head + job.seepName() + QStringLiteral(",浸润线不存在!");
    }

    // Thin zones need narrow slices when seepage forces come from a field.
    for (const slopeJob& job : std::as_const(jobs)) {
        // Runs after all jobs have passed, so the hint never comes with an error, and the break
        // sends it once however many jobs use a field.
        if (job.seepKind() == kindField) {
            msg(QString());
            msg(QStringLiteral("提示:采用渗流场计算渗流力,当断面含有防渗墙等薄条分区时,为了保证计算精度应该设置较多的土条数量,使得土条宽度不大于防渗墙的厚度;"));
            msg(QString());
            break;
        }
    }

    // Without any record the model still gets one job to solve. It skips the checks above, which
    // it does not need: it is a normal run without seepage, and its method is one that methodFs
    // knows. Fields not set here keep the defaults of slopeJob.
    if (data.jobs.isEmpty()) {
        slopeJob job;
        job.name = QStringLiteral("JOB1");
        job.condition = normalRun;
        job.stressMethod = effective;
        job.excessPore = fromPoreCoef;
        job.seep = noSeep;
        job.method = QStringLiteral("毕肖普法");
        jobs.append(job);
    }
    return QString();
}
