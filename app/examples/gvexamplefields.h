#pragma once
// Fields of the sample descriptions' records (examples/*.txt).
#include <QList>
#include <QPointF>
#include <QStringList>

namespace gvexample {

// The "x,y" fields from `from` up to `to` appended to `out`; false when one
// is not a pair of numbers or there is none.
inline bool points(const QStringList& fields, int from, int to, QList<QPointF>& out)
{
    for (int i = from; i < to; ++i) {
        const QStringList xy = fields.at(i).split(QLatin1Char(','));
        bool okx = false, oky = false;
        const double x = xy.value(0).toDouble(&okx), y = xy.value(1).toDouble(&oky);
        if (xy.size() != 2 || !okx || !oky)
            return false;
        out << QPointF(x, y);
    }
    return !out.isEmpty();
}

} // namespace gvexample
