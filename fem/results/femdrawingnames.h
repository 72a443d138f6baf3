#pragma once
// Names of the post-processing drawings: the vector quantities, the
// deformation kinds and the internal-force diagrams. The dock pages send
// them in their commands and the windows and the result builders tell the
// drawings apart by these exact texts: never change a character.
#include "gvfemdata_export.h"

#include <QString>
#include <QStringList>

inline constexpr int femDrawingNameCount = 13;

GVFEMDATA_EXPORT extern const QString femDrawingNames[femDrawingNameCount];

// Index of each text in femDrawingNames.
namespace FemDrawing {
enum Index : int {
    VelocityArrows = 0,        // 流速矢量图
    SeepForceArrows = 1,       // 渗流力矢量图
    DispArrows = 2,            // 位移矢量图
    DispIncArrows = 3,         // 位移增量矢量图
    PrincipalArrows = 4,       // 主应力矢量图
    PrincipalTension = 5,      // 主应力矢量图(拉)
    PrincipalCompression = 6,  // 主应力矢量图(压)
    NodalLoadArrows = 7,       // 等效节点荷载矢量图
    TotalDeform = 8,           // 全量变形图
    IncrementDeform = 9,       // 增量变形图
    Moment = 10,               // 弯矩图
    Axial = 11,                // 轴力图
    Shear = 12                 // 剪力图
};
} // namespace FemDrawing

// The vector quantities of a state set of the given kind, in the order the
// vector-plot page offers them: 0 or 1 seepage, 2 stress, none otherwise.
GVFEMDATA_EXPORT QStringList femArrowFieldNames(int sttsKind);
// Incremental, then total deformation.
GVFEMDATA_EXPORT QStringList femDeformNames();
// Bending moment, axial force, shear force.
GVFEMDATA_EXPORT QStringList femForceDiagramNames();
