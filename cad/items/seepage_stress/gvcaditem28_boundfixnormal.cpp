/*
 * Replaces the support symbols of the fixed boundary with springs and hands the line to the
 * boundary conditions as an elastic base. The sheet is rebuilt with two stiffnesses in place of
 * the direction flags, and both the picture and addElasticBase() read it afresh on each call.
 * Previews and rebuilds come from the base class and reach the springs through the overridden
 * makePath().
 */
#include "gvcaditem28_boundfixnormal.h"

#include "gvboundcondition.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "propertydata.h"

#include <cmath>

GV_REGISTER_CAD_ITEM(28, new GvCadItem28_BoundFixNormal(nullptr));

namespace {

const QString kK = QString::fromUtf8("法向抗力系数k(KPa/m)");
const QString kKt = QString::fromUtf8("切向抗力系数kt(KPa/m)");

constexpr int maxSpringsPerSegment = 10000;

} // namespace

GvCadItem28_BoundFixNormal::GvCadItem28_BoundFixNormal(QGraphicsView* view)
    : GvCadItem27_BoundFix(view)
{
    itemType = 28;
    setItemName(QString::fromUtf8("法向弹性约束"));
    makeProperty();
}

QPainterPath GvCadItem28_BoundFixNormal::makePath(QList<QPointF>& points)
{
    QPainterPath out = path_polyline(points, false);
    const double s = sheetSymbolSize();
    if (s <= 0)
        return out;
    // The value of kt does not scale the symbol; it only decides whether the second spring
    // appears.
    const bool tangential = gvloaditem::sheetNumber(props, kKt) != 0;
    const qsizetype last = points.size() - 2;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const QLineF seg(points[i], points[i + 1]);
        const double length = seg.length();
        if (length < 0.0001)
            continue;
        // A segment shorter than 3 s still gets a spring at its start.
        const int n = int(std::clamp(length / s / 3, 1.0, double(maxSpringsPerSegment)));
        // Only the last segment adds its end node, so shared nodes get one set of springs. Length
        // 30 with s = 5 gives n = 2: springs at 0 and 1/2, plus the end on the last segment.
        const int count = i == last ? n + 1 : n;
        const double angle = seg.angle();
        for (int k = 0; k < count; ++k) {
            const QPointF p = seg.pointAt(double(k) / n);
            path_springSymbol(out, p.x(), p.y(), 1.5 * s, angle - 90);
            if (tangential)
                path_springSymbol(out, p.x(), p.y(), 1.5 * s, angle);
        }
    }
    return out;
}

void GvCadItem28_BoundFixNormal::addElasticBase(GvBoundCondition* bc)
{
    if (!bc || nodes.size() < 2)
        return;
    bc_ElasticBaseLine line;
    line.loadId = props->GetValue(QString::fromUtf8("加载步")).toInt();
    line.k = gvloaditem::sheetNumber(props, kK);
    // Only whether kt differs from 0 is handed over, not its size.
    line.tangentFixed = gvloaditem::sheetNumber(props, kKt) != 0;
    line.points = GetCoor(true);
    bc->addBC_ElasBase(line);
}

void GvCadItem28_BoundFixNormal::propertyChanged(QString name)
{
    if (name == kK || name == kKt) {
        make();
        return;
    }
    GvCadItem27_BoundFix::propertyChanged(name);
}

void GvCadItem28_BoundFixNormal::makeProperty()
{
    // The base constructor has already filled the sheet with its own rows; without clearing, the x
    // and y constraint rows would stay beside the stiffnesses.
    props->clear();
    props->setTableName(itemName);
    gvitem::addSymbolDisplayGroup(*this);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("计算"));
    add("加载步", 0, PropertyData::IntProperty);
    add("法向抗力系数k(KPa/m)", 5000.0, PropertyData::RealProperty);
    add("切向抗力系数kt(KPa/m)", 5000.0, PropertyData::RealProperty);
}
