#pragma once
// Right-aligned fixed-width fields for plain-text tables (the fixed-column
// data files of the outside finite-element programs depend on them), and
// number pairs read from text lines.
#include "gvtools_export.h"

#include <QMap>
#include <QString>
#include <QStringList>

class GVTOOLS_EXPORT tools
{
public:
    // 7 significant digits, at least 10 characters, one space in front;
    // a whole number gains ".", the exponent letter is "E".
    static QString format(double v);
    // At least 5 characters, one space in front.
    static QString format(int v);
    static QString format(const QString& s);

    // "x y" / "x,y" / "x，y" lines to a map x -> y; "//" lines and lines
    // without exactly two fields are skipped.
    static QMap<double, double> stringList2Map(const QStringList& lines);

private:
    friend class TstTableFormat;

    // A byte of a two-byte character of the 8-bit code page.
    static bool is_zh_ch(char c);
    // Right-aligned in at least `width` display columns (a two-byte GBK
    // character counts two), one space in front.
    static QString format(const QString& s, int width);
    static QString format_f(double v, int width);
    static QString format(double v, int width);
    static QString format(int v, int width);
};
