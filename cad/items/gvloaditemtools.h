#pragma once
// Steps shared by the load items: numbers read from their sheets and the
// common fields of the load they hand over. Internal to the library.
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>

#include <initializer_list>

class GvBcLoad;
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

// The read-only line "说明" at the end of the group "计算" that says what a
// sign of the sheet's numbers means; added where the sheet lacks it (one
// read from an older file).
void showSignNote(PropertyData* props, const QString& note);

// A name for messages: the display name and the "名称" in quotes.
QString messageName(const GvCadItem& item);

// An item gives no load (or only part of it) that it was drawn for: the
// reason goes to the message window and into the load set, which a check
// of the structure then refuses to run on.
void refuseLoad(GvBcLoad* load, const QString& why);

// What a number of a load item's sheet may hold; every bound asks for a
// finite number first, and text that is no number breaks every bound.
enum class Bound {
    Finite,
    NotNegative,   // 0 or more: unit weights, surcharges
    Positive,      // above 0: widths and factors, wind speed, fetch, counts
    NonZero,       // a sign with a meaning, no 0: a block's unit weight (< 0 a hole)
    Angle,         // 0 up to, not including, 90 degrees: friction angles
    FiniteOrBlank, // a number once blanks are removed, or no text at all
};
struct NumberRule {
    const char* name;
    Bound bound;
    // The caption of an entry this one may not exceed (wall friction and
    // the fill's friction angle); null for none.
    const char* notAbove = nullptr;
};

using NumberRules = QList<NumberRule>;
// The values the ruled entries held when last accepted, by caption.
using AcceptedValues = QHash<QString, QVariant>;

// Keeps the sheet's current values of the ruled entries.
void acceptValues(const PropertyData* props, const NumberRules& rules, AcceptedValues& accepted);
// At an edit of the item's entry `name`: false when the value keeps its
// rule, and the rules that name it as their limit hold too (it is then
// accepted); true when it breaks one: a box names the item and the value,
// the accepted value is put back and the sheet shown again.
bool refuseEdit(GvCadItem& item, const NumberRules& rules, AcceptedValues& accepted, const QString& name);
// "<item>: <caption>=<value>..." of the first broken rule of the item's
// sheet; empty when all hold. Entries the sheet lacks are not ruled.
QString brokenRule(const GvCadItem& item, const NumberRules& rules);

} // namespace gvloaditem
