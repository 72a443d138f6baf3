// Model checks and zone repair: whether the visible zones tile one region
// with a material each, the marks of what a check found, the outer
// boundary, and the zones rebuilt so that neighbours share their edges.
#include "gvcad2dapp.h"

#include "geotools.h"
#include "gvcaditem.h"
#include "gvcaditems.h"
#include "gvcadundo.h"
#include "gvmaterials.h"
#include "gvmeshzones.h"
#include "gvmodeldata.h"
#include "propertydata.h"

#include <QGraphicsScene>
#include <QMetaObject>
#include <QPolygonF>

#include <cmath>

namespace {

// Every check and repair runs at this snapping distance, whatever an
// earlier command left.
const double checkSnap = 1e-5;

// The two lists are different sets: the coincidence check leaves out type 9 and takes in type 17,
// which collectZones and the repair do not look at.
const QList<int> zoneTypes{9, 10, 11, 50};
const QList<int> sameZoneTypes{10, 11, 50, 17};
const int textGroupType = 34;

QString general(double v)
{
    return QString::number(v, 'g', -1);
}

// An empty name stands for both an item with no property sheet and a sheet without the name, so
// collectZones needs one test for a zone lacking material.
QString materialName(GvCadItem* item)
{
    const PropertyData* sheet = item->GetProperty();
    return sheet ? sheet->GetValue(QStringLiteral("材料名"), QString()).toString() : QString();
}

// The item's outline in model coordinates, anticlockwise.
QVector<QPointF> anticlockwise(GvCadItem* item)
{
    QVector<QPointF> polygon = item->GetCoor(true);
    if (geotools::PolygonArea(&polygon) < 0)
        geotools::reverseVector(&polygon);
    return polygon;
}

// The closed faces of the outlines, the whole drawing's outline last.
QList<QVector<QPointF>> faces(const QList<QVector<QPointF>>& outlines, double snap)
{
    QList<QPointF> points;
    QList<GvSegment> segments;
    QList<QList<int>> loops;
    {
        // The given distance holds only while the outlines are split at their crossings; the block
        // ends before makezones, which runs under the caller's own scope. A repair with d = 0.01
        // thus splits at 0.01 and assembles the faces at checkSnap.
        const geotools::SnapDispScope splitting(snap);
        geotools::toPointsSegmentsAddXpoints(&outlines, &points, &segments);
    }
    geotools::makezones(&points, &segments, &loops);
    QList<QVector<QPointF>> out;
    for (const QList<int>& loop : std::as_const(loops)) {
        QVector<QPointF> polygon;
        polygon.reserve(loop.size() + 1);
        for (int i : loop)
            polygon.append(points.at(i));
        // Each face is handed on closed: a loop of points 4, 7, 9 becomes 4, 7, 9, 4. An empty
        // loop is left alone, as first() needs an element.
        if (!polygon.isEmpty() && polygon.first() != polygon.last())
            polygon.append(polygon.first());
        out.append(polygon);
    }
    return out;
}

double absArea(const QVector<QPointF>& polygon)
{
    // The sign is dropped because opposite directions would cancel when zonesRepair adds up the
    // faces belonging to one zone.
    return std::fabs(geotools::PolygonArea(&polygon));
}

// Only edges between listed neighbours count, so the outline must repeat its first point for the
// closing edge to be included: a closed square of side 10 has five points and gives 40. Fewer than
// two points give 0.
double perimeter(const QVector<QPointF>& polygon)
{
    double length = 0;
    for (qsizetype i = 0; i + 1 < polygon.size(); ++i)
        length += QLineF(polygon.at(i), polygon.at(i + 1)).length();
    return length;
}

} // namespace

// --- model check --------------------------------------------------------------

QList<QVector<QPointF>> GvCAD2dApp::collectZones()
{
    // Starting afresh keeps the findings of two runs from adding up. drawBoundLine comes through
    // here as well, so it also resets the record.
    checkRecord.clearFindings();
    QList<QVector<QPointF>> polygons;
    for (GvCadItem* item : GvItems(zoneTypes)) {
        if (!item->isVisible())
            continue;
        QVector<QPointF> polygon = item->GetCoor(true);
        const double area = geotools::PolygonArea(&polygon);
        // An outline without area encloses nothing and is neither counted nor tested for material.
        // Past this test the outline has points, so first() below is valid.
        if (area == 0)
            continue;
        if (area < 0)
            geotools::reverseVector(&polygon);
        polygon.append(polygon.first());
        polygons.append(polygon);
        if (materialName(item).isEmpty())
            checkRecord.noMatPoints.append(geotools::find1PointInPolygon(&polygon, false));
    }
    checkRecord.zoneCount = int(polygons.size());
    return polygons;
}

void GvCAD2dApp::zonesCheck()
{
    const geotools::SnapDispScope snap(checkSnap);
    // 1. Coincident zones are told on their own; the check goes on.
    zonesCheck_samezone();
    info_Scroll(QStringLiteral("模型检查..."));
    // 2. The zones.
    const QList<QVector<QPointF>> polygons = collectZones();
    // Returns before the region flag and the gap search, so a drawing without zones keeps the
    // record as collectZones left it.
    if (polygons.isEmpty()) {
        info_Scroll(QStringLiteral("检查完毕,无分区！"));
        return;
    }
    // 3. The outer boundary is the last face.
    const QList<QVector<QPointF>> built = faces(polygons, checkSnap);
    // Without a face the boundary stays empty and contains no point, so the first zone tested
    // already marks the model as not one region.
    const QVector<QPointF> outer = built.isEmpty() ? QVector<QPointF>() : built.last();
    // 4. One region: an interior point of every zone lies inside it.
    const QPolygonF boundary(outer);
    checkRecord.oneRegion = true;
    for (const QVector<QPointF>& polygon : polygons) {
        // With a boundary around x 0 to 1 and another zone over x 5 to 6, the second zone's inner
        // point falls outside. The first such zone settles the answer, so one message is given
        // however many lie apart.
        const QPointF p = geotools::find1PointInPolygon(&polygon, false);
        if (!boundary.containsPoint(p, Qt::WindingFill)) {
            info_Scroll(QStringLiteral("点(%1,%2)不在模型边界之内;").arg(general(p.x()), general(p.y())));
            checkRecord.oneRegion = false;
            break;
        }
    }
    // 5. Gaps and cracks.
    const QList<QPointF> outline(outer.begin(), outer.end());
    geotools::zones_verticalLinecheck(&polygons, &outline, &checkRecord.holePoints,
                                      &checkRecord.crackPoints);
    // The text is taken from the record, so it is asked for only after every finding is in.
    info_Scroll(ModelCheck_info());
}

int GvCAD2dApp::zonesCheck_samezone()
{
    const geotools::SnapDispScope snap(checkSnap);
    QList<QVector<QPointF>> seen;
    for (GvCadItem* item : GvItems(sameZoneTypes)) {
        if (!item->isVisible())
            continue;
        QVector<QPointF> polygon = anticlockwise(item);
        // A repeated closing point is dropped so that closed and open outlines compare alike: A,
        // B, C, A becomes B, C, A, three corners either way.
        if (polygon.size() > 1 && QLineF(polygon.first(), polygon.last()).length() < 1e-5)
            polygon.removeFirst();
        // Each outline is compared with those before it, and the search ends at the first match.
        // Further coincident pairs are therefore not reported until that one is gone; -1 tells a
        // match, 0 none.
        for (QVector<QPointF>& other : seen) {
            if (geotools::isSamePolygon(&polygon, &other)) {
                const QPointF p = geotools::find1PointInPolygon(&polygon, false);
                info_Scroll(QStringLiteral("模型错误：有重合分区:x=%1,y=%2").arg(general(p.x()), general(p.y())));
                return -1;
            }
        }
        seen.append(polygon);
    }
    return 0;
}

void GvCAD2dApp::zonesCheck_drawModelErr()
{
    // The entries refer to the record's lists without copying them, so the record must stay
    // unchanged while the marks are drawn. Each list that is not empty becomes one group item.
    const struct {
        const QList<QPointF>& points;
        QString name;
        QString text;
    } marks[] = {{checkRecord.noMatPoints, QStringLiteral("NoMat"), QStringLiteral("no mat")},
                 {checkRecord.holePoints, QStringLiteral("错误点"), QStringLiteral("X")},
                 {checkRecord.crackPoints, QStringLiteral("分区裂缝"), QStringLiteral("!")}};
    for (const auto& mark : marks) {
        if (mark.points.isEmpty())
            continue;
        GvCadItem* group = GvCadItems::newItem(textGroupType, mark.name);
        if (!group) {
            msg() << QStringLiteral("图元类型%1(%2)不可用").arg(textGroupType).arg(GvCadItems::typeName(textGroupType));
            return;
        }
        group->SetColor(QColor(Qt::yellow));
        // addText is called by name, so a type without it shows only at run time; after one
        // failure the && skips the remaining calls. The scene's y axis points down, so model point
        // (3, 5) is passed as (3, -5).
        bool filled = true;
        for (const QPointF& p : mark.points)
            filled = filled && QMetaObject::invokeMethod(group, "addText", Qt::DirectConnection,
                                                         Q_ARG(QPointF, QPointF(p.x(), -p.y())),
                                                         Q_ARG(QString, mark.text));
        if (!filled) {
            msg() << QStringLiteral("图元类型%1(%2)没有addText").arg(textGroupType).arg(GvCadItems::typeName(textGroupType));
            // The group has not been handed to addItem yet, so it is still this method's to
            // delete.
            delete group;
            return;
        }
        group->make();
        addItem(group, true);
    }
}

void GvCAD2dApp::drawBoundLine()
{
    const geotools::SnapDispScope snap(checkSnap);
    const QList<QVector<QPointF>> polygons = collectZones();
    if (polygons.isEmpty()) {
        info_Scroll(QStringLiteral("无分区！"));
        return;
    }
    const QList<QVector<QPointF>> built = faces(polygons, checkSnap);
    if (built.isEmpty())
        return;
    QList<QPointF> outer(built.last().begin(), built.last().end());
    if (GvCadItem* line = AddPLine(&outer, -1))
        line->setLinewidth(3);
}

// --- zone repair ------------------------------------------------------------------

bool GvCAD2dApp::zonesRepair(double d)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with zero and negative distances.
    if (!(d > 0) || !std::isfinite(d)) {
        info_Scroll(QStringLiteral("修复分区:捕捉距离必须大于0"));
        return false;
    }
    const geotools::SnapDispScope snap(checkSnap);
    // 1. The visible zone items: the ones that are removed are the ones
    // described.
    QList<GvCadItem*> items;
    for (GvCadItem* item : GvItems(zoneTypes))
        if (item->isVisible())
            items.append(item);
    GvMeshZones old;
    getZones(items, &old);
    if (old.count() == 0)
        return false;

    // 2. The zones rebuilt from the outlines; the last is the outer boundary.
    QList<QVector<QPointF>> built = faces(old.outlines, d);
    // Left in, the outer boundary would be credited to whichever zone holds its interior point,
    // and that zone would seem to gain the whole model's area.
    if (!built.isEmpty())
        built.removeLast();

    // 3. Each face goes to the smallest old zone holding its interior point.
    QList<int> owner;
    QList<double> ownedArea(old.count(), 0.0);
    for (const QVector<QPointF>& polygon : std::as_const(built)) {
        const QPointF p = geotools::find1PointInPolygon(&polygon, true);
        // A negative k marks a face that lies in no old zone, such as a gap between zones; it adds
        // to no area and is not rebuilt.
        const int k = geotools::zoneId(&old.outlines, &old.areas, p);
        owner.append(k);
        if (k >= 0)
            ownedArea[k] += absArea(polygon);
    }

    // 4. Refused unless every old zone comes back and none gains ground
    // (a separate region's outline would come back as one more zone).
    for (int k = 0; k < old.count(); ++k) {
        // Snapping can move an edge by about d, so the allowed gain grows with the perimeter. A
        // square of side 10 with d = 0.01 may gain about 0.4, so up to about 100.4 passes; the
        // small second term absorbs rounding.
        const double slack = d * perimeter(old.outlines.at(k)) + 1e-9 * (1 + old.areas.at(k));
        // Since a face has a single owner, two coincident zones cannot both be credited with it:
        // one keeps area 0 and the repair is refused.
        if (ownedArea.at(k) <= 0 || ownedArea.at(k) > old.areas.at(k) + slack) {
            info_Scroll(QStringLiteral("修复分区:分区不能重建(模型分离或分区重迭),未修改"));
            return false;
        }
    }

    // 5. Old items out and new ones in, one undo step.
    removeItems(QList<int>(zoneTypes));
    // No refusal comes after removeItems, so a refused repair leaves the drawing untouched. From
    // here on the loop works from the types, names and ids held in old, not from the removed
    // items.
    for (qsizetype i = 0; i < built.size(); ++i) {
        const int k = owner.at(i);
        if (k < 0)
            continue;
        // A face takes the type and material of its owner, so a zone cut into two faces returns as
        // two items.
        GvCadItem* item = GvCadItems::newItem(old.itemTypes.at(k), QString());
        if (!item)
            continue;
        const QList<QPointF> nodes(built.at(i).begin(), built.at(i).end());
        item->SetNodes(&nodes, -1);
        item->make();
        if (old.matIds.at(k) >= 0) {
            if (PropertyData* sheet = item->GetProperty())
                sheet->updatePropertyValue(QStringLiteral("材料名"), old.matNames.at(k));
            QColor colour = data->materials->getColor(old.matNames.at(k));
            item->SetColor(colour);
        }
        addItem(item, false);
    }
    viewport()->update();
    return false;
}

void GvCAD2dApp::removeItems(QList<int> types)
{
    // The step is opened before the loop so that the removed items are registered in it.
    undoAddStep();
    QGraphicsScene* scene = getScene();
    for (GvCadItem* item : GvItems(types)) {
        if (!item->isVisible() || item->scene() != scene)
            continue;
        scene->removeItem(item);
        // The scene gives up ownership without deleting the item; registering it with the undo
        // history keeps it reachable for an undo.
        getUndo()->registerItem(item, GvCadUndo::Kind::Removed);
    }
    viewport()->update();
}

// --- the record --------------------------------------------------------------------

int GvCAD2dApp::ModelCheck_NoMat() const
{
    // This and the two readers below look only at the record, so they answer for the drawing as
    // last collected, not as it is now.
    return int(checkRecord.noMatPoints.size());
}

bool GvCAD2dApp::ModelCheck_SlopeOk() const
{
    return checkRecord.slopeOk();
}

QString GvCAD2dApp::ModelCheck_info() const
{
    return checkRecord.info();
}
