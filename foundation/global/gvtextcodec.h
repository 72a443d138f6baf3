#pragma once
// 8-bit text of the programs' files and report lines: GBK, whatever the
// host locale says.
#include "gvglobal_export.h"

#include <QByteArray>
#include <QString>

class GVGLOBAL_EXPORT GvTextCodec
{
public:
    static QByteArray toGbk(const QString& text);
    static QString fromGbk(const QByteArray& bytes);
    static QString fromGbk(const char* text); // zero-terminated; null gives an empty text
};
