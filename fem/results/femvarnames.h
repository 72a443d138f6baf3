#pragma once
// Display names of the result variables. States keep their variables by
// these names (node list and element tables), the model file stores them and
// every drawing, report and script finds a variable by its name: never
// change a character.
#include "gvfemdata_export.h"

#include <QString>

inline constexpr int femVarNameCount = 45;

GVFEMDATA_EXPORT extern const QString femVarNames[femVarNameCount];

// Index of each text in femVarNames.
namespace FemVar {
enum Index : int {
    NoSeepage = 0,          // 无渗流
    SameAsAbove = 1,        // 同上
    X = 2,                  // x
    Y = 3,                  // y
    Z = 4,                  // z
    DispX = 5,              // x位移(m)
    DispY = 6,              // y位移(m)
    DispZ = 7,              // z位移(m)
    DispIncX = 8,           // x位移增量(m)
    DispIncY = 9,           // y位移增量(m)
    DispIncZ = 10,          // z位移增量(m)
    StressX = 11,           // x正应力(KPa)
    StressY = 12,           // y正应力(KPa)
    StressZ = 13,           // z正应力(KPa)
    ShearXY = 14,           // xy剪应力(KPa)
    ShearYZ = 15,           // yz剪应力(KPa)
    ShearZX = 16,           // zx剪应力(KPa)
    StressMajor = 17,       // 大主应力(KPa)
    StressMiddle = 18,      // 中主应力(KPa)
    StressMinor = 19,       // 小主应力(KPa)
    StressAngle = 20,       // 主应力角(度)
    Head = 21,              // 水头(m)
    Pressure = 22,          // 水压(m)
    NodeDischarge = 23,     // 节点流量(m3/s)
    GradientX = 24,         // x水力坡降
    GradientY = 25,         // y水力坡降
    GradientZ = 26,         // z水力坡降
    Gradient = 27,          // 水力坡降
    VelocityX = 28,         // x流速(m/s)
    VelocityY = 29,         // y流速(m/s)
    VelocityZ = 30,         // z流速(m/s)
    Velocity = 31,          // 流速(m/s)
    Moment = 32,            // M(KN-m)
    Axial = 33,             // N(KN)
    Shear = 34,             // Q(KN)
    MomentMax = 35,         // 正M包络图(KN-m)
    AxialMax = 36,          // 正N包络图(KN)
    ShearMax = 37,          // 正Q包络图(KN)
    MomentMin = 38,         // 负M包络图(KN-m)
    AxialMin = 39,          // 负N包络图(KN)
    ShearMin = 40,          // 负Q包络图(KN)
    ExcessPore = 41,        // 超孔隙压力(KPa)
    ExcessPoreInc = 42,     // 超孔隙压力增量(KPa)
    ConsolidationRef = 43,  // 固结度参考值
    StressLevel = 44        // 应力水平
};
} // namespace FemVar
