#pragma once
// A drawn gravity wall with level backfill, for the retaining-wall check's
// tests and the main window's.
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditems.h"
#include "gvmaterial.h"
#include "gvmaterials.h"
#include "propertydata.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace rwalltest {

// A wall 3 m wide at the base and 6 m high, its back vertical at x = 3,
// its front face from (0, 0) to the crest (2, 6) to (3, 6): 12 m², centroid
// (23/12, 2.5). The twelve outline nodes walk round it (model, y up).
inline const QList<QPointF> wallOutline{{0, 0}, {1, 0},   {3, 0}, {3, 1}, {3, 2},     {3, 4},
                                        {3, 6}, {2, 6},   {1.5, 4.5}, {1, 3}, {0.5, 1.5}, {0, 0}};

inline GvCadItem* addWall(GvCAD2dApp& doc, const QString& material, const QList<QPointF>& outline = wallOutline)
{
    GvCadItem* wall = GvCadItems::newItem(50, QString());
    wall->SetNodes(&outline, -1);
    wall->GetProperty()->setPropertyValue_noSignal(QStringLiteral("材料名"), material);
    doc.addItem(wall, true);
    return wall;
}

inline void concrete(GvCAD2dApp& doc, double gamma)
{
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("混凝土"));
    mats->at(0)->setSlope(gamma, gamma - 10, 0, 0, 0, 0, 0, 0);
}

// Earth pressure on the back face (Coulomb 64, Rankine 66), drawn upward so
// that the fill lies behind the wall (x > 3): the sheet's fill (21 kN/m³,
// φ 30°, wall friction δ 10° for Coulomb), level, no surcharge, no water.
inline GvCadItem* addBackfill(GvCAD2dApp& doc, int type = 64)
{
    GvCadItem* item = GvCadItems::newItem(type, QString());
    item->setTextHeight(0.3);
    item->GetProperty()->setPropertyValue_noSignal(QStringLiteral("包含水压力"), false);
    const QList<QPointF> face{{3, 0}, {3, 6}};
    item->SetNodes(&face, -1);
    doc.addItem(item, true);
    return item;
}

} // namespace rwalltest
