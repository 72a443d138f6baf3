/*
 * Moves numbers from a load item's sheet into load records and keeps bad numbers out. The head
 * functions fill the common fields and leave the forces to the caller. The rule functions all rest
 * on breaks(), which judges one entry: refuseEdit applies it to a single edit and puts back the
 * last accepted value, while brokenRule goes through the whole sheet. Accepted values live in a
 * table owned by the caller, which acceptValues fills and refuseEdit keeps up to date.
 */
#include "gvloaditemtools.h"

#include "gvbcload.h"
#include "gvcaditem.h"
#include "gvforce2d.h"
#include "gvmsg.h"
#include "gvitemtools.h"
#include "gvslopelinetools.h"
#include "loadonpoint.h"
#include "loadonsegs.h"
#include "propertydata.h"

#include <cmath>

namespace gvloaditem {

double finiteOr0(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

double sheetNumber(const PropertyData* props, const QString& name)
{
    bool ok = false;
    const double v = props->GetValue(name).toDouble(&ok);
    // The conversion alone is not enough, because Qt also reads the texts "inf" and "nan" as
    // numbers.
    return ok ? finiteOr0(v) : 0.0;
}

void loadHead(const PropertyData* props, LoadOnSegs& load, int type)
{
    // Clearing has to come first, or it would wipe the fields set below. Segments and forces are
    // added by the caller afterwards.
    load.clear();
    load.type = type;
    load.kind = 0;
    load.loadStep = props->GetValue(QString::fromUtf8("加载步")).toInt();
    load.factor = sheetNumber(props, QString::fromUtf8("分项系数"));
    load.width = sheetNumber(props, QString::fromUtf8("作用宽度(m)"));
    load.name = props->GetValue(QString::fromUtf8("名称")).toString();
}

LoadOnPoint pointLoadHead(const PropertyData* props, QPointF scenePoint, int type, int kind)
{
    LoadOnPoint p;
    p.x = scenePoint.x();
    // The sign turns the scene's downward y into the model's upward one: a point drawn at y = -3
    // acts at height 3.
    p.y = -scenePoint.y();
    p.type = type;
    p.kind = kind;
    p.loadStep = props->GetValue(QString::fromUtf8("加载步")).toInt();
    p.factor = sheetNumber(props, QString::fromUtf8("分项系数"));
    p.name = props->GetValue(QString::fromUtf8("名称")).toString();
    return p;
}

void liquidSheetHead(GvCadItem& item, double level, double ratio)
{
    PropertyData* props = item.GetProperty();
    props->clear();
    props->setTableName(item.GetTypeName());
    gvslope::addDisplayGroup(item, QStringLiteral("0"), true);
    const gvitem::SheetAdder add{props};
    add("名称", QString(), PropertyData::TextProperty);
    add("绘制比例", ratio, PropertyData::RealProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("分项系数", 1.0, PropertyData::RealProperty);
    add("加载步", 0, PropertyData::IntProperty);
    add("水位H(m)", level, PropertyData::RealProperty);
    add("液体容重(KN/m3)", 10.0, PropertyData::RealProperty);
}

void showResultant(PropertyData* props, const QString& group, const GvForce2d& r)
{
    const QString at = QStringLiteral("(%1,%2)").arg(r.x, 0, 'g', -1).arg(r.y, 0, 'g', -1);
    const QString pointName = QString::fromUtf8("作用点");
    // An existing group is taken to hold all four entries already, so only their values are
    // renewed.
    if (!props->isGroupName(group)) {
        props->addGroup(group);
        props->addProperty(QStringLiteral("F"), r.F(), PropertyData::RealProperty, false, true, QString(), true);
        props->addProperty(QStringLiteral("Fx"), r.fx, PropertyData::RealProperty, false, true, QString(), true);
        props->addProperty(QStringLiteral("Fy"), r.fy, PropertyData::RealProperty, false, true, QString(), true);
        props->addProperty(pointName, at, PropertyData::TextProperty, false, true, QString(), true);
        return;
    }
    props->setPropertyValue_noSignal(QStringLiteral("F"), r.F());
    props->setPropertyValue_noSignal(QStringLiteral("Fx"), r.fx);
    props->setPropertyValue_noSignal(QStringLiteral("Fy"), r.fy);
    props->setPropertyValue_noSignal(pointName, at);
}

void showSignNote(PropertyData* props, const QString& note)
{
    const QString caption = QString::fromUtf8("说明");
    if (props->hasPropertyName(caption)) {
        props->setPropertyValue_noSignal(caption, note);
        return;
    }
    props->addProperty(caption, note, PropertyData::TextProperty, false, true, QString::fromUtf8("计算"), false);
}

QString messageName(const GvCadItem& item)
{
    const QString name = item.GetProperty()->GetValue(QString::fromUtf8("名称")).toString().trimmed();
    return name.isEmpty() ? item.GetTypeName() : item.GetTypeName() + QStringLiteral("\"%1\"").arg(name);
}

void refuseLoad(GvBcLoad* load, const QString& why)
{
    // The message is shown even without a load set; only the entry in the set depends on the
    // pointer.
    GvMsg::msg(why);
    if (load)
        load->refuse(why);
}

namespace {

// The entry's text with every blank removed: the form a level is read in.
QString unblanked(const QVariant& value)
{
    QString text = value.toString();
    // Only the plain space character goes: "1 000.5" becomes "1000.5", while a tab stays and makes
    // the text no number.
    text.remove(QLatin1Char(' '));
    return text;
}

// "<caption>=<value><why>" when the entry breaks the bound; empty when it
// keeps it. Text that is no number breaks every bound: read as 0 it would
// be a load that nobody typed.
QString breaks(const PropertyData* props, const NumberRule& rule)
{
    const QString name = QString::fromUtf8(rule.name);
    // An entry that the sheet lacks breaks nothing, so one rule list can serve sheets with
    // different entries.
    if (!props->hasPropertyName(name))
        return QString();
    const QVariant value = props->GetValue(name);
    bool ok = false;
    double v = 0;
    if (rule.bound == Bound::FiniteOrBlank) {
        const QString text = unblanked(value);
        // Blank text passes only under this bound. Under the others it fails the conversion and is
        // reported as no number.
        if (text.isEmpty())
            return QString();
        v = text.toDouble(&ok);
    } else {
        v = value.toDouble(&ok);
    }
    // Failed conversions differ in the value they leave: "abc" gives 0 and is reported as no
    // number, "1e999" gives infinity and is reported as not finite.
    if (!ok && !std::isfinite(v))
        ok = true;   // an overflow reads as inf: said as such below
    if (!ok)
        return QStringLiteral("%1=%2不是数值").arg(name, value.toString());
    const QString head = QStringLiteral("%1=%2").arg(name).arg(v);
    if (!std::isfinite(v))
        return head + QStringLiteral("不是有限数值");
    switch (rule.bound) {
    case Bound::Finite:
    case Bound::FiniteOrBlank:
        break;
    case Bound::NotNegative:
        if (v < 0)
            return head + QStringLiteral("不可用,不能小于0");
        break;
    case Bound::Positive:
        if (!(v > 0))
            return head + QStringLiteral("不可用,须大于0");
        break;
    case Bound::NonZero:
        if (v == 0)
            return head + QStringLiteral("不可用,不能为0");
        break;
    case Bound::Angle:
        // 0 and 89.9 pass, 90 does not.
        if (v < 0 || v >= 90)
            return head + QStringLiteral("不可用,应在0到90度之间(不含90度)");
        break;
    }
    if (rule.notAbove) {
        const QString limitName = QString::fromUtf8(rule.notAbove);
        bool limitOk = false;
        const double limit = props->GetValue(limitName).toDouble(&limitOk);
        // With a limit of 30, a value of 30 passes and 35 is refused. A limit that is missing or
        // unreadable sets no bound here; it is judged by its own rule, if it has one.
        if (props->hasPropertyName(limitName) && limitOk && std::isfinite(limit) && v > limit)
            return head + QStringLiteral("不可用,不能大于%1=%2").arg(limitName).arg(limit);
    }
    return QString();
}

// The first broken rule among those of the entry `name` and those that
// take it as their limit; empty when all hold.
QString breaksAt(const PropertyData* props, const NumberRules& rules, const QString& name)
{
    for (const NumberRule& r : rules) {
        if (name != QString::fromUtf8(r.name))
            continue;
        const QString why = breaks(props, r);
        if (!why.isEmpty())
            return why;
    }
    // Lowering a limit can break an entry that was not touched. If the limit goes from 30 to 20
    // while the bounded entry holds 25, its own rule still holds, and only this second pass finds
    // the conflict.
    for (const NumberRule& r : rules) {
        if (!r.notAbove || name != QString::fromUtf8(r.notAbove))
            continue;
        const QString why = breaks(props, r);
        if (!why.isEmpty())
            return why;
    }
    return QString();
}

bool ruled(const NumberRules& rules, const QString& name)
{
    for (const NumberRule& r : rules) {
        if (name == QString::fromUtf8(r.name) || (r.notAbove && name == QString::fromUtf8(r.notAbove)))
            return true;
    }
    return false;
}

} // namespace

void acceptValues(const PropertyData* props, const NumberRules& rules, AcceptedValues& accepted)
{
    // Values are stored without being checked, so the caller should know that the sheet keeps its
    // rules; refuseEdit later falls back on what is stored here.
    for (const NumberRule& r : rules) {
        const QString name = QString::fromUtf8(r.name);
        if (props->hasPropertyName(name))
            accepted.insert(name, props->GetValue(name));
    }
}

bool refuseEdit(GvCadItem& item, const NumberRules& rules, AcceptedValues& accepted, const QString& name)
{
    // Entries outside the rules, also as limits, leave here at once and are never stored.
    if (!ruled(rules, name))
        return false;
    PropertyData* props = item.GetProperty();
    // The reason is worded before the old value goes back, so the box still names the number that
    // was typed.
    const QString why = breaksAt(props, rules, name);
    if (why.isEmpty()) {
        accepted.insert(name, props->GetValue(name));
        return false;
    }
    // Without an accepted value the entry keeps what it holds, and the
    // loads stay refused while it does.
    const QString who = messageName(item);
    if (!accepted.contains(name)) {
        GvMsg::mbox(QStringLiteral("%1: %2").arg(who, why));
        return true;
    }
    const QVariant kept = accepted.value(name);
    // The old value is restored before the box and the signal, so whoever reads the sheet from
    // then on finds the kept value. The silent setter keeps this from counting as another edit,
    // which is why the sheet has to be announced explicitly below.
    props->setPropertyValue_noSignal(name, kept);
    GvMsg::mbox(QStringLiteral("%1: %2,保留原值%3").arg(who, why, kept.toString()));
    emit item.sig_itemProperty(props);
    return true;
}

QString brokenRule(const GvCadItem& item, const NumberRules& rules)
{
    // The order of the list decides which reason is reported when several rules are broken.
    for (const NumberRule& r : rules) {
        const QString why = breaks(item.GetProperty(), r);
        if (!why.isEmpty())
            return QStringLiteral("%1: %2").arg(messageName(item), why);
    }
    return QString();
}

} // namespace gvloaditem
