#pragma once
// Steps shared by the load items: numbers read from their sheets and the
// common fields of the load they hand over. Internal to the library.
#include <QPointF>
#include <QString>

class GvCadItem;
class GvForce2d;
class PropertyData;
struct LoadOnPoint;
struct LoadOnSegs;

namespace gvloaditem {

// A number, 0 when it is not finite.
double finiteOr0(double v);
// The sheet's entry as a number; 0 when it is missing, does not convert
// or is not finite.
double sheetNumber(const PropertyData* props, const QString& name);
// Empties the load and sets its type, kind 0 (static), the load step
// "加载步", the partial factor "分项系数", the width "作用宽度(m)" and the
// name "名称" of the sheet.
void loadHead(const PropertyData* props, LoadOnSegs& load, int type);

// A point load at the scene point (handed over in model coordinates) of
// the type and kind, with the load step "加载步", the partial factor
// "分项系数" and the name "名称" of the sheet; no force yet.
LoadOnPoint pointLoadHead(const PropertyData* props, QPointF scenePoint, int type, int kind);

// The sheet head of the liquid loads (cleared first): the display group
// with "名称" and "绘制比例" (the ratio), then "计算" with "分项系数",
// "加载步", the level "水位H(m)" and "液体容重(KN/m3)" 10.
void liquidSheetHead(GvCadItem& item, double level, double ratio);

// The read-only group `group` of a resultant: "F", "Fx", "Fy" and the
// point of action "作用点" as "(x,y)" (six significant digits). Made at the
// end of the sheet the first time, then updated without change signals.
void showResultant(PropertyData* props, const QString& group, const GvForce2d& r);

} // namespace gvloaditem
