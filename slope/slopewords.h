#pragma once
// Texts that job records and drawings store; compared as they stand.
#include <QString>

namespace slopeWords {

inline const QString noSeep = QStringLiteral("无渗流");
inline const QString kindLine = QStringLiteral("(浸润线)");
inline const QString kindField = QStringLiteral("(渗流场)");
inline const QString fromPoreCoef = QStringLiteral("根据孔压系数估算");

inline const QString construction = QStringLiteral("施工期");
inline const QString normalRun = QStringLiteral("正常运行期");
inline const QString drawdown = QStringLiteral("水位降落期");

inline const QString effective = QStringLiteral("有效应力法");
inline const QString total = QStringLiteral("总应力法");

inline const QString bishop = QStringLiteral("毕肖普法");

// Said where the simplified Bishop method meets a surface that is no circle:
// its driving sum is that of a circle.
inline const QString bishopNotCircle =
    QStringLiteral("提示:简化毕肖普法适用于圆弧滑面,非圆弧滑面的安全系数偏大,宜采用摩根斯顿法;");

// Said of a result file that could not be written, followed by its path.
inline const QString notWritten = QStringLiteral("文件无法写入:");

} // namespace slopeWords
