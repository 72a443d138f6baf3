#pragma once
// Integer-list helpers.
#include "gvglobal_export.h"

#include <QList>
#include <QString>

class GVGLOBAL_EXPORT GvListTools
{
public:
    // Each value plus offset, each followed by one blank.
    static QString IntList2String(const QList<int>& list, int offset);
    // The values of a that b lacks, each once, in order of first place in a.
    static QList<int> cut_int(const QList<int>& a, const QList<int>& b);
};
