#pragma once
// The earlier material table: one top-level row per material (type name,
// name, colour) with its parameter groups below, in four types (elastic,
// Duncan-Chang E-B and E-mu, beam). Its stress groups name their
// parameters without default values.
#include "gvmaterialmodel_export.h"
#include "gvtreemodel.h"

#include <QColor>
#include <QStringList>

class GVMATERIALMODEL_EXPORT GvMaterialModel : public GvTreeModel
{
    Q_OBJECT
public:
    GvMaterialModel();
    ~GvMaterialModel() override;

    // "弹性材料", "邓肯-张(Eb)", "邓肯-张(Eu)", "梁": type codes 0-3.
    QStringList matTypeNames;

    int count() const;
    // Index of the row's type name in matTypeNames; -1 when it is none of
    // them or the row does not exist.
    int matType(int row) const;

    // Appends a material of type 0-3 with its groups; another type is
    // refused (false, table unchanged).
    bool appendMaterial(int type, const QString& name, const QColor& colour);

    // Palette entry n of the twelve material colours (n taken modulo 12).
    static QColor paletteColor(int n);
};
