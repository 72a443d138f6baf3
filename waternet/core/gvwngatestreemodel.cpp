/*
 * Keeps each flow structure as a top-level row and computes a sluice gate's discharge from it. The
 * AddNew methods get a type cell from appendStructure and hang the parameters under it as child
 * rows. parameter() later reads them by position only, so the order of appending has to match
 * GateParameter. H2Q combines them with the sigma table, which all models share.
 */
#include "gvwngatestreemodel.h"

#include "geotools.h"
#include "gvtreeitem.h"
#include "wnnames.h"

#include <algorithm>
#include <cmath>

QList<QPointF> GvWNGatesTreeModel::sigma;

namespace {

// In GateType order: a row stores the type as text, and getGateType turns it back into its index
// here.
const QStringList typeTexts{QStringLiteral("水闸"), QStringLiteral("跌水"), QStringLiteral("泵站"),
                            QStringLiteral("桥墩")};

// Sluice-gate parameter rows.
enum GateParameter { Width = 0, SillHeight = 1, Contraction = 2, DischargeCoef = 3, RuleRow = 4 };

constexpr double minHead = 0.1;   // m above the sill on either side

} // namespace

GvWNGatesTreeModel::GvWNGatesTreeModel() : GvTreeModel2(QString())
{
    setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("值"), QStringLiteral("参数")});
    setColumnCount(3);
    name = QStringLiteral("过流建筑物参数表");
    // H2Q finds the rule by the position of its text, so the order has to stay that of Rule.
    rules = {QStringLiteral("无"), QStringLiteral("限制流量(m3/s)="), QStringLiteral("正向过流"),
             QStringLiteral("反向过流")};
    if (sigma.isEmpty()) {
        sigma = {{0.1, 1},     {0.8, 1},     {0.81, 0.995}, {0.82, 0.99}, {0.83, 0.98}, {0.84, 0.97},
                 {0.85, 0.96}, {0.86, 0.95}, {0.87, 0.93},  {0.88, 0.90}, {0.89, 0.87}, {0.90, 0.84},
                 {0.91, 0.82}, {0.92, 0.78}, {0.93, 0.74},  {0.94, 0.70}, {0.95, 0.65}, {0.96, 0.59},
                 {0.97, 0.50}, {0.98, 0.40}, {0.99, 0.20},  {1.0, 0}};
    }
}

GvWNGatesTreeModel::~GvWNGatesTreeModel() = default;

int GvWNGatesTreeModel::getGateType(int row) const
{
    const GvTreeItem* cell = childItem(row, 0);
    return cell ? int(typeTexts.indexOf(cell->getValue().toString())) : -1;
}

double GvWNGatesTreeModel::parameter(int row, int k, int column) const
{
    // k is the child row under the type cell, column 1 its value and column 2 its remark; a
    // missing cell reads as 0.
    const GvTreeItem* type = childItem(row, 0);
    const GvTreeItem* cell = type ? type->childItem(k, column) : nullptr;
    return cell ? cell->getValue().toDouble() : 0.0;
}

double GvWNGatesTreeModel::B(int row) const
{
    // Row 0 is also the one parameter row of a drop or pump station, so DH can share this.
    return parameter(row, Width);
}

double GvWNGatesTreeModel::H2Q(int row, double z, double H1, double H2) const
{
    // 1. Parameters: width, sill height, contraction and discharge coefficients.
    const double b = parameter(row, Width);
    const double p = parameter(row, SillHeight);
    const double eps = parameter(row, Contraction);
    const double m = parameter(row, DischargeCoef);

    // 2. Heads above the sill; the higher side is upstream whichever way
    //    the element runs.
    const double h1 = H1 - z - p;
    const double h2 = H2 - z - p;
    // Taken before the heads are raised to minHead, so the rule sees the true direction.
    const double dh = h1 - h2;
    // With both sides at or below the sill both heads become 0.1, so the ratio is 1, sigma 0 and
    // nothing flows.
    const double hu = std::max(std::max(h1, h2), minHead);
    const double hd = std::max(std::min(h1, h2), minHead);

    // 3. Submerged flow: the coefficient at the head ratio.
    double s = 1;
    geotools::x2yOnPolyline1p(&sigma, hd / hu, s);
    // Weir formula, 19.6 being 2 g. A new gate (b 50, eps 1, m 0.35) with heads 2 and 1 has ratio
    // 0.5, s = 1 and Q about 219 m3/s; heads 2 and 1.8 give s = 0.84 and about 184.
    double Q = s * eps * m * b * std::sqrt(19.6) * std::pow(hu, 1.5);

    // 4. The operating rule.
    const GvTreeItem* type = childItem(row, 0);
    const GvTreeItem* ruleCell = type ? type->childItem(RuleRow, 1) : nullptr;
    const int r = ruleCell ? int(rules.indexOf(ruleCell->getValue().toString())) : -1;
    switch (r) {
    case LimitedDischarge: {
        // The limit stands in the rule row's remark cell, beside the rule's text.
        const double limit = parameter(row, RuleRow, 2);
        return limit <= Q ? limit : Q;
    }
    case ForwardOnly:
        // Flow against the permitted direction is cut to 1 %, not to 0; equal levels count as
        // forward.
        return dh >= 0 ? Q : 0.01 * Q;
    case ReverseOnly:
        return dh < 0 ? Q : 0.01 * Q;
    default:
        return Q;
    }
}

void GvWNGatesTreeModel::make1Row(GvTreeItem* parent, QString label, CellKind kind, QVariant value, QVariant remark)
{
    parent->appendRow({new GvTreeItem(label, CellKind::Caption, 0, false), new GvTreeItem(value, kind, 0, true),
                       new GvTreeItem(remark, CellKind::Text, 0, true)});
}

GvTreeItem* GvWNGatesTreeModel::appendStructure(const QString& type, const QString& prefix)
{
    // The row count, or the next number no structure's name bears: a
    // deleted row leaves its number to a later structure.
    const QString name = wnnames::firstFree(prefix, rowCount(), getNames());
    auto* typeCell = new GvTreeItem(type, CellKind::Text, 0, false);
    appendRow({typeCell, new GvTreeItem(name, CellKind::Text, 0, true),
               new GvTreeItem(QString(), CellKind::Text, 0, true)});
    return typeCell;
}

void GvWNGatesTreeModel::AddNewGate()
{
    GvTreeItem* t = appendStructure(typeTexts.at(SluiceGate), QStringLiteral("G"));
    make1Row(t, QStringLiteral("宽度(m)"), CellKind::Real, 50, QString());
    make1Row(t, QStringLiteral("坎高(m)"), CellKind::Real, 0.0, QString());
    make1Row(t, QStringLiteral("侧收缩系数"), CellKind::Real, 1.0, QString());
    make1Row(t, QStringLiteral("流量系数"), CellKind::Real, 0.35, QString());
    t->appendRow({new GvTreeItem(QStringLiteral("运行规则"), CellKind::Caption, 0, false),
                  new GvTreeItem(rules.first(), CellKind::Choice, rules, true),
                  new GvTreeItem(QString(), CellKind::Text, 0, true)});
}

void GvWNGatesTreeModel::AddNewWaterfall()
{
    GvTreeItem* t = appendStructure(typeTexts.at(Drop), QStringLiteral("D"));
    make1Row(t, QStringLiteral("水位差(m)"), CellKind::Real, 0, QString());
}

void GvWNGatesTreeModel::AddNewStation()
{
    GvTreeItem* t = appendStructure(typeTexts.at(PumpStation), QStringLiteral("H"));
    make1Row(t, QStringLiteral("扬程(m)"), CellKind::Real, 0, QString());
}

QStringList GvWNGatesTreeModel::getNames() const
{
    QStringList names;
    for (int r = 0; r < rowCount(); ++r) {
        // A missing cell still adds an empty text, so list positions stay equal to row numbers.
        const GvTreeItem* cell = childItem(r, 1);
        names.append(cell ? cell->getValue().toString() : QString());
    }
    return names;
}

QStringList GvWNGatesTreeModel::getTypeNames() const
{
    QStringList names;
    for (int r = 0; r < rowCount(); ++r) {
        const GvTreeItem* cell = childItem(r, 0);
        names.append(cell ? cell->getValue().toString() : QString());
    }
    return names;
}

QList<int> GvWNGatesTreeModel::names2Index(QList<QString> names) const
{
    const QStringList all = getNames();
    QList<int> ids;
    // One entry per name, in the given order: the first row with that name, or -1 when there is
    // none.
    for (const QString& n : names)
        ids.append(int(all.indexOf(n)));
    return ids;
}
