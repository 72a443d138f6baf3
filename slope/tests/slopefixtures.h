#pragma once
// Small gathered documents for the slope model tests.
#include "gvslopedb.h"
#include "slopecaddata.h"

#include <QStringList>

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

} // namespace slopeFixture
