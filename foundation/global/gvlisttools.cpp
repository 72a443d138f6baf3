/*
 * Writes integer lists as text and subtracts one from another: {3, 1, 3, 2} less {2} gives {3, 1}.
 */
#include "gvlisttools.h"

QString GvListTools::IntList2String(const QList<int>& list, int offset)
{
    QString s;
    for (int v : list)
        s += QString::number(v + offset) + ' ';
    return s;
}

QList<int> GvListTools::cut_int(const QList<int>& a, const QList<int>& b)
{
    QList<int> out;
    for (int v : a)
        if (!b.contains(v) && !out.contains(v))
            out << v;
    return out;
}
