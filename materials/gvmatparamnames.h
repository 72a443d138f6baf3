#pragma once
// The material vocabulary: the 82 texts that name material types, parameter
// groups and parameter captions, the type codes and classes, and the palette
// that new materials take their colours from. Captions are the keys under
// which every module reads and writes material values, and they are stored
// in model and material files: never change a character.
#include "gvmaterial_export.h"

#include <QColor>
#include <QString>

inline constexpr int matParamCount = 82;

// Type words, group words and captions, in this order.
GVMATERIAL_EXPORT extern const QString matParamNames[matParamCount];

// Index of each text in matParamNames.
namespace MatParam {
enum Index : int {
    TypeElastic = 0,          // 弹性材料
    TypeDuncanEB = 1,         // 邓肯-张(Eb)
    TypeDuncanEU = 2,         // 邓肯-张(Eu)
    TypeBeam = 3,             // 矩形截面梁
    TypeContact = 4,          // 薄层接触面
    TypeContactSurface = 5,   // 接触面
    GroupAll = 6,             // 全部参数
    GroupSeep = 7,            // 渗流场
    GroupUnitWeight = 8,      // 容重
    GroupSlope = 9,           // 稳定计算
    GroupStress = 10,         // 应力变形计算
    GroupOptions = 11,        // 选项
    GroupAboveWater = 12,     // 水上
    GroupUnderWater = 13,     // 水下
    GroupVane = 14,           // 十字板
    MatName = 15,             // 材料名
    Gamma = 16,               // 容重(KN/m3)
    GammaBuoyant = 17,        // 浮容重(KN/m3)
    Colour = 18,              // 颜色
    Kx = 19,                  // Kx(m/s)
    Ky = 20,                  // Ky(m/s)
    Kz = 21,                  // Kz(m/s)
    SpecificYield = 22,       // 给水度
    Porosity = 23,            // 孔隙率
    NewFill = 24,             // 是新筑土层
    Nonlinear = 25,           // 采用非线性
    AboveWaterStrength = 26,  // 水上强度
    CTotal = 27,              // 总应力 c(KPa)
    FiTotal = 28,             // 总应力 摩擦角(度)
    CEffective = 29,          // 有效应力 c(KPa)
    FiEffective = 30,         // 有效应力 摩擦角(度)
    CCu = 31,                 // 固结不排水 c(KPa)
    FiCu = 32,                // 固结不排水 摩擦角(度)
    Fi0 = 33,                 // 非线性Fi0(度)
    DFi = 34,                 // 非线性dFi(度)
    PoreCoefBuild = 35,       // 施工期孔压系数
    PoreCoefDrawdown = 36,    // 降落期孔压系数
    UnderWaterIndices = 37,   // 水下指标
    CTotalUnder = 38,         // _总应力 c(KPa)
    FiTotalUnder = 39,        // _总应力 摩擦角(度)
    CEffectiveUnder = 40,     // _有效应力 c(KPa)
    FiEffectiveUnder = 41,    // _有效应力 摩擦角(度)
    CCuUnder = 42,            // _固结不排水 c(KPa)
    FiCuUnder = 43,           // _固结不排水 摩擦角(度)
    Fi0Under = 44,            // _非线性Fi0(度)
    DFiUnder = 45,            // _非线性dFi(度)
    PoreCoefBuildUnder = 46,  // _施工期孔压系数
    PoreCoefDrawdownUnder = 47,// _降落期孔压系数
    DcDz = 48,                // 单位深度c值增量(KPa/m)
    DFiDz = 49,               // 单位深度摩擦角增量(度/m)
    E = 50,                   // 弹模(KPa)
    Poisson = 51,             // 泊松比
    DcK = 52,                 // K
    DcN = 53,                 // n
    DcRf = 54,                // Rf
    DcKur = 55,               // Kur
    DcC = 56,                 // C(KPa)
    DcFi0 = 57,               // Fi0(度)
    DcDFi = 58,               // dFi(度)
    DcKb = 59,                // Kb
    DcM = 60,                 // m
    DcG = 61,                 // G
    DcF = 62,                 // F
    DcD = 63,                 // D
    ThermalConductivity = 64, // 导热系数(KJ/m.h.度)
    ExpansionCoef = 65,       // 线涨系数(1/度)
    SectionHeight = 66,       // 截面高度h(m)
    SectionWidth = 67,        // 截面宽度b(m)
    SectionArea = 68,         // 截面积(m2)
    SecondMoment = 69,        // 惯性矩(m4)
    BaseCohesion = 70,        // 基底c值
    BaseFriction = 71,        // 基底摩擦角(度)
    ContactC = 72,            // C(KPa)
    ContactFriction = 73,     // 摩擦角(度)
    ContactK1 = 74,           // 切向模量系数K1(KPa)
    ContactN = 75,            // 切向模量指数n(KPa)
    ContactRf = 76,           // 破坏比Rf(KPa)
    ContactKn = 77,           // 法向模量Kn(KPa)
    ContactKnres = 78,        // 法向模量Knres(拉,KPa)
    ContactKs = 79,           // 切向模量(KPa)
    ContactKsres = 80,        // Ksres
    LayerThickness = 81,      // 夹层厚度
};
} // namespace MatParam

// Material type codes: the index of the type word in matParamNames. Callers
// store them: never renumber.
enum class MatType : int {
    Unknown = -1,   // a type word outside the five below
    Elastic = 0,
    DuncanEB = 1,   // Duncan-Chang, tangent and bulk modulus
    DuncanEU = 2,   // Duncan-Chang, tangent modulus and Poisson's ratio
    Beam = 3,       // rectangular section
    Contact = 4     // thin-layer contact element
};

// Material classes: continuum (types 0-2), beam, contact.
enum class MatClass : int {
    Unknown = -1,
    Continuum = 0,
    Beam = 1,
    Contact = 2
};

// Class of a type code; Unknown for a code outside 0-4.
GVMATERIAL_EXPORT MatClass matClassOfType(int type);

// Palette entry n of the twelve material colours (n taken modulo 12).
GVMATERIAL_EXPORT QColor matPaletteColor(int n);
