#pragma once
// Small gathered documents for the slope model tests.
#include "gvslopedb.h"
#include "slopecaddata.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

// Opens the fill and the warning sink to the tests.
class TestSlopedb : public GvSlopedb
{
public:
    QStringList warnings;
    QString fill(const slopeCadData& data) { return setdbFromCad(data); }

protected:
    void msg(const QString& text) override { warnings << text; }
};

namespace slopeFixture {

// Closed anticlockwise rectangle.
inline QVector<QPointF> box(double x0, double y0, double x1, double y1)
{
    return {QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1), QPointF(x0, y0)};
}

inline slopeCadMaterial material(const QString& name, double gama)
{
    slopeCadMaterial m;
    m.name = name;
    m.mat.name = name;
    m.mat.gama = gama;
    return m;
}

inline void addZone(slopeCadData& d, const QVector<QPointF>& outline, const QString& matName)
{
    d.zones.polygons.append(outline);
    d.zones.matIndexes.append(-1);
    d.zones.loadSteps.append(0);
    d.zones.types.append(9);
    d.zones.matNames.append(matName);
}

inline slopeCadItem item(int type, const QList<QPointF>& coor, const QVariantMap& properties = {},
                         const QList<double>& values = {})
{
    slopeCadItem it;
    it.type = type;
    it.coor = coor;
    it.properties = properties;
    it.values = values;
    return it;
}

inline slopeCadItem phreaticLine(const QString& name, const QList<QPointF>& coor)
{
    return item(53, coor, {{QStringLiteral("浸润线名称"), name}});
}

inline slopeCadItem rainLine(const QString& name, const QList<QPointF>& coor, double surfaceCoef,
                             double lineCoef)
{
    return item(531, coor,
                {{QStringLiteral("降雨名称"), name},
                 {QStringLiteral("地表渗透力系数"), surfaceCoef},
                 {QStringLiteral("浸润线处渗透力系数"), lineCoef}});
}

// A job record as the job dialog writes it.
inline QVariantMap job(const QString& name, const QString& condition = QStringLiteral("正常运行期"),
                       const QString& stress = QStringLiteral("有效应力法"),
                       const QString& seepBefore = QString(), const QString& seep = QStringLiteral("无渗流"),
                       double acceleration = 0)
{
    return {{QStringLiteral("任务名称"), name},
            {QStringLiteral("工况"), condition},
            {QStringLiteral("有效/总应力"), stress},
            {QStringLiteral("超孔隙压力"), QStringLiteral("根据孔压系数估算")},
            {QStringLiteral("渗流(降前)"), seepBefore},
            {QStringLiteral("渗流"), seep},
            {QStringLiteral("解法"), QStringLiteral("毕肖普法")},
            {QStringLiteral("地震加速度(g)"), acceleration},
            {QStringLiteral("向左滑动"), true},
            {QStringLiteral("向右滑动"), true},
            {QStringLiteral("降雨浸润线"), QStringLiteral("无降雨")}};
}

// Two layers of a 20 m wide, 10 m high section: clay below 5 m, sand above;
// a level phreatic line W1 at 6 m.
inline slopeCadData twoLayers()
{
    slopeCadData d;
    d.materials = {material(QStringLiteral("粘土"), 19), material(QStringLiteral("砂"), 18)};
    addZone(d, box(0, 0, 20, 5), QStringLiteral("粘土"));
    addZone(d, box(0, 5, 20, 10), QStringLiteral("砂"));
    d.items.append(phreaticLine(QStringLiteral("W1"), {QPointF(0, 6), QPointF(20, 6)}));
    return d;
}

// One 20 m by 10 m zone and nothing else.
inline slopeCadData oneBox()
{
    slopeCadData d;
    d.materials = {material(QStringLiteral("粘土"), 19)};
    addZone(d, box(0, 0, 20, 10), QStringLiteral("粘土"));
    return d;
}

// One soil of unit weight 20 with c and phi above water over the outline,
// and the default job solved by `method`.
inline slopeCadData oneSoil(const QVector<QPointF>& outline, double c, double fi,
                            const QString& method = QStringLiteral("毕肖普法"))
{
    slopeCadData d;
    slopeMat m;
    m.name = QStringLiteral("土");
    m.gama = 20;
    m.upWater.cEffective = c;
    m.upWater.fiEffective = fi;
    d.materials = {slopeCadMaterial{m.name, m}};
    addZone(d, outline, m.name);
    QVariantMap j = job(QStringLiteral("J"));
    j[QStringLiteral("解法")] = method;
    d.jobs = {j};
    return d;
}

// The outline mirrored about x = axis, kept anticlockwise.
inline QVector<QPointF> mirrored(QVector<QPointF> outline, double axis)
{
    for (QPointF& p : outline)
        p.setX(2 * axis - p.x());
    std::reverse(outline.begin(), outline.end());
    return outline;
}

// Crest y = 20 for x <= 20, a 2:1 face down to the toe (40, 10), flat y = 10
// to x = 60, base y = 0.
inline QVector<QPointF> crestAndToe()
{
    return {QPointF(0, 0), QPointF(60, 0), QPointF(60, 10), QPointF(40, 10),
            QPointF(20, 20), QPointF(0, 20), QPointF(0, 0)};
}

// A long slope: a 25 degree face from (0, 40) down to its toe on level
// ground y = 0, to x = 200 over a base at y = -20.
inline QVector<QPointF> longSlope()
{
    const double toe = 40 / std::tan(25 * M_PI / 180);
    return {QPointF(0, -20), QPointF(200, -20), QPointF(200, 0), QPointF(toe, 0), QPointF(0, 40), QPointF(0, -20)};
}

// A plane `depth` below the long slope's face, from past its left edge to
// x = 85.5, where it turns up at 68 degrees to leave just right of the toe:
// a surface whose factor, without cohesion, is about tan(phi) / tan(25),
// unless its steep exit carries the mass.
inline QList<QPointF> steepExitSurface(double depth)
{
    const double t = std::tan(25 * M_PI / 180), up = std::tan(68 * M_PI / 180);
    const QPointF kink(85.5, 40 - depth - 85.5 * t);
    return {QPointF(-0.5, 40 - depth + 0.5 * t), kink, kink + QPointF(1, up) * ((0.2 - kink.y()) / up)};
}

// The lower half of a circle as a polyline, left to right.
inline QList<QPointF> lowerArc(double xc, double yc, double r, int n = 720)
{
    QList<QPointF> line;
    for (int k = 0; k <= n; ++k) {
        const double t = M_PI * k / n;
        line.append(QPointF(xc - r * std::cos(t), yc - r * std::sin(t)));
    }
    return line;
}

} // namespace slopeFixture
