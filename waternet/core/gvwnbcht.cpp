/*
 * Node numbers and their series stand in two parallel lists joined by index; reading at a time and
 * storing both go through wnseries.
 */
#include "gvwnbcht.h"

#include "wnseries.h"

void GvWNBcHt::AddHt(int node, QList<QPointF> values)
{
    nodes.append(node);
    series.append(std::move(values));
}

void GvWNBcHt::AddHt(int node, double v)
{
    // Two equal points spanning 0 to 1e30 hours, so reading between them gives v at whatever hour
    // a run reaches.
    AddHt(node, QList<QPointF>{QPointF(0, v), QPointF(1e30, v)});
}

QMap<int, double> GvWNBcHt::nodeValueAtTime(double t) const
{
    QMap<int, double> levels;
    for (qsizetype i = 0; i < nodes.size() && i < series.size(); ++i) {
        double v = 0;
        if (wnseries::valueAt(series.at(i), t, v))
            levels[nodes.at(i)] = v;
    }
    return levels;
}

void GvWNBcHt::stream_save(QDataStream* s) const
{
    wnseries::save(*s, nodes, series);
}

bool GvWNBcHt::stream_read(QDataStream* s)
{
    return wnseries::read(*s, nodes, series);
}
