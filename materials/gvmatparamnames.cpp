/*
 * Holds the captions under which material parameters are written, and two small mappings: from a
 * type code to its class and from a number to a colour. Callers pick a caption by its MatParam
 * index and pass the text to the material handle, so the text itself is the key to a parameter.
 * Both mappings accept any int, so callers need no range check first.
 */
#include "gvmatparamnames.h"

#include <QList>

// The position is the meaning: an entry inserted or moved here without the same change to
// MatParam::Index sends values to the wrong parameter. Too few entries still compile and leave
// empty captions at the end. Entries 38 to 47 repeat 27 to 36 with a leading underscore, 11 places
// on, for the values under water. A text need not be unique: "C(KPa)" stands at 56 and at 72, so a
// caption cannot be turned back into an index by text alone.
const QString matParamNames[matParamCount] = {
    QStringLiteral("弹性材料"),  // 0
    QStringLiteral("邓肯-张(Eb)"),  // 1
    QStringLiteral("邓肯-张(Eu)"),  // 2
    QStringLiteral("矩形截面梁"),  // 3
    QStringLiteral("薄层接触面"),  // 4
    QStringLiteral("接触面"),  // 5
    QStringLiteral("全部参数"),  // 6
    QStringLiteral("渗流场"),  // 7
    QStringLiteral("容重"),  // 8
    QStringLiteral("稳定计算"),  // 9
    QStringLiteral("应力变形计算"),  // 10
    QStringLiteral("选项"),  // 11
    QStringLiteral("水上"),  // 12
    QStringLiteral("水下"),  // 13
    QStringLiteral("十字板"),  // 14
    QStringLiteral("材料名"),  // 15
    QStringLiteral("容重(KN/m3)"),  // 16
    QStringLiteral("浮容重(KN/m3)"),  // 17
    QStringLiteral("颜色"),  // 18
    QStringLiteral("Kx(m/s)"),  // 19
    QStringLiteral("Ky(m/s)"),  // 20
    QStringLiteral("Kz(m/s)"),  // 21
    QStringLiteral("给水度"),  // 22
    QStringLiteral("孔隙率"),  // 23
    QStringLiteral("是新筑土层"),  // 24
    QStringLiteral("采用非线性"),  // 25
    QStringLiteral("水上强度"),  // 26
    QStringLiteral("总应力 c(KPa)"),  // 27
    QStringLiteral("总应力 摩擦角(度)"),  // 28
    QStringLiteral("有效应力 c(KPa)"),  // 29
    QStringLiteral("有效应力 摩擦角(度)"),  // 30
    QStringLiteral("固结不排水 c(KPa)"),  // 31
    QStringLiteral("固结不排水 摩擦角(度)"),  // 32
    QStringLiteral("非线性Fi0(度)"),  // 33
    QStringLiteral("非线性dFi(度)"),  // 34
    QStringLiteral("施工期孔压系数"),  // 35
    QStringLiteral("降落期孔压系数"),  // 36
    QStringLiteral("水下指标"),  // 37
    QStringLiteral("_总应力 c(KPa)"),  // 38
    QStringLiteral("_总应力 摩擦角(度)"),  // 39
    QStringLiteral("_有效应力 c(KPa)"),  // 40
    QStringLiteral("_有效应力 摩擦角(度)"),  // 41
    QStringLiteral("_固结不排水 c(KPa)"),  // 42
    QStringLiteral("_固结不排水 摩擦角(度)"),  // 43
    QStringLiteral("_非线性Fi0(度)"),  // 44
    QStringLiteral("_非线性dFi(度)"),  // 45
    QStringLiteral("_施工期孔压系数"),  // 46
    QStringLiteral("_降落期孔压系数"),  // 47
    QStringLiteral("单位深度c值增量(KPa/m)"),  // 48
    QStringLiteral("单位深度摩擦角增量(度/m)"),  // 49
    QStringLiteral("弹模(KPa)"),  // 50
    QStringLiteral("泊松比"),  // 51
    QStringLiteral("K"),  // 52
    QStringLiteral("n"),  // 53
    QStringLiteral("Rf"),  // 54
    QStringLiteral("Kur"),  // 55
    QStringLiteral("C(KPa)"),  // 56
    QStringLiteral("Fi0(度)"),  // 57
    QStringLiteral("dFi(度)"),  // 58
    QStringLiteral("Kb"),  // 59
    QStringLiteral("m"),  // 60
    QStringLiteral("G"),  // 61
    QStringLiteral("F"),  // 62
    QStringLiteral("D"),  // 63
    QStringLiteral("导热系数(KJ/m.h.度)"),  // 64
    QStringLiteral("线涨系数(1/度)"),  // 65
    QStringLiteral("截面高度h(m)"),  // 66
    QStringLiteral("截面宽度b(m)"),  // 67
    QStringLiteral("截面积(m2)"),  // 68
    QStringLiteral("惯性矩(m4)"),  // 69
    QStringLiteral("基底c值"),  // 70
    QStringLiteral("基底摩擦角(度)"),  // 71
    QStringLiteral("C(KPa)"),  // 72
    QStringLiteral("摩擦角(度)"),  // 73
    QStringLiteral("切向模量系数K1(KPa)"),  // 74
    QStringLiteral("切向模量指数n(KPa)"),  // 75
    QStringLiteral("破坏比Rf(KPa)"),  // 76
    QStringLiteral("法向模量Kn(KPa)"),  // 77
    QStringLiteral("法向模量Knres(拉,KPa)"),  // 78
    QStringLiteral("切向模量(KPa)"),  // 79
    QStringLiteral("Ksres"),  // 80
    QStringLiteral("夹层厚度"),  // 81
};

// The three continuum types share one class, so code that goes by class treats an elastic and a
// Duncan-Chang material alike, while code that goes by type keeps them apart.
MatClass matClassOfType(int type)
{
    switch (MatType(type)) {
    case MatType::Elastic:
    case MatType::DuncanEB:
    case MatType::DuncanEU:
        return MatClass::Continuum;
    case MatType::Beam:
        return MatClass::Beam;
    case MatType::Contact:
        return MatClass::Contact;
    // Also takes in a type newly added to MatType until it gets a case above.
    default:
        return MatClass::Unknown;
    }
}

// Colours repeat after twelve: 0 and 12 both give green, 13 gives blue.
QColor matPaletteColor(int n)
{
    static const QList<QColor> palette{
        QColor(Qt::green),    QColor(Qt::blue),        QColor(Qt::cyan),       QColor(Qt::magenta),
        QColor(Qt::yellow),   QColor(Qt::darkRed),     QColor(Qt::darkGreen),  QColor(Qt::darkBlue),
        QColor(Qt::darkCyan), QColor(Qt::darkMagenta), QColor(Qt::darkYellow), QColor(Qt::red)};
    // The remainder keeps the sign of n, so -1 gives -1 here and is lifted to 11, red, below. The
    // two 12s must equal the length of the palette: a larger number would index past its end, a
    // smaller one would leave colours out.
    const int k = n % 12;
    return palette.at(k < 0 ? k + 12 : k);
}
