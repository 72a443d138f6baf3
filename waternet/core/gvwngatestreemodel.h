#pragma once
// The flow structures of a water network (sluice gates, drops, pump
// stations, piers), one top-level row each with its parameters as child
// rows of the type cell, and the discharge of a sluice gate.
#include "gvcellkind.h"
#include "gvtreemodel2.h"
#include "gvwaternetcore_export.h"

#include <QPointF>

class GvTreeItem;

class GVWATERNETCORE_EXPORT GvWNGatesTreeModel : public GvTreeModel2
{
public:
    enum GateType { SluiceGate = 0, Drop = 1, PumpStation = 2, Pier = 3 };
    enum Rule { NoRule = 0, LimitedDischarge = 1, ForwardOnly = 2, ReverseOnly = 3 };

    GvWNGatesTreeModel();
    ~GvWNGatesTreeModel() override;

    // The operating-rule texts, in Rule order.
    QStringList rules;
    // (h2/h1, submergence coefficient) of a sluice gate; filled once.
    static QList<QPointF> sigma;

    // 0 sluice gate, 1 drop, 2 pump station, 3 pier, -1 anything else.
    int getGateType(int row) const;
    // The structure's first parameter: a gate's width, a drop's level
    // difference, a pump station's lift.
    double B(int row) const;
    double DH(int row) const { return B(row); }
    // Discharge (m3/s) of the sluice gate of a row, bed level z under it.
    // H1 and H2 are the levels on the element's first and second side: the
    // formula takes the higher side as upstream, and the rule judges the
    // direction from H1 to H2 (forward when H1 is the higher).
    double H2Q(int row, double z, double H1, double H2) const;

    void make1Row(GvTreeItem* parent, QString name, CellKind kind, QVariant value, QVariant remark);
    void AddNewGate();
    void AddNewWaterfall();
    void AddNewStation();

    QStringList getNames() const;
    QStringList getTypeNames() const;
    QList<int> names2Index(QList<QString> names) const;

private:
    double parameter(int row, int k, int column = 1) const;
    GvTreeItem* appendStructure(const QString& type, const QString& prefix);
};
