/*
 * Keeps node numbers and series in two lists joined by index, and adds their values at one time
 * into the caller's array.
 */
#include "gvwnbcqt.h"

#include "wnseries.h"

void GvWNBcQt::AddQt(int node, QList<QPointF> values)
{
    nodes.append(node);
    series.append(std::move(values));
}

void GvWNBcQt::AddQt(int node, double v)
{
    AddQt(node, QList<QPointF>{QPointF(0, v), QPointF(1e30, v)});
}

void GvWNBcQt::makeQt(double t, double* q, int count) const
{
    for (qsizetype i = 0; i < nodes.size() && i < series.size(); ++i) {
        const int node = nodes.at(i);
        double v = 0;
        // Adds to what q already holds, so the caller sets the start values: series giving 3 and 2
        // on node 4 raise q[4] by 5.
        if (node >= 0 && node < count && wnseries::valueAt(series.at(i), t, v))
            q[node] += v;
    }
}

void GvWNBcQt::stream_save(QDataStream* s) const
{
    wnseries::save(*s, nodes, series);
}

bool GvWNBcQt::stream_read(QDataStream* s)
{
    return wnseries::read(*s, nodes, series);
}
