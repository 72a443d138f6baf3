#pragma once
// Fixed water levels of the network by node, each a time series of
// (hours, level). Several conditions may name one node: the later holds.
#include "gvwaternetcore_export.h"

#include <QDataStream>
#include <QList>
#include <QMap>
#include <QPointF>

class GVWATERNETCORE_EXPORT GvWNBcHt
{
public:
    QList<int> nodes;
    QList<QList<QPointF>> series;

    void AddHt(int node, QList<QPointF> values);
    // The constant series (0, v), (1e30, v).
    void AddHt(int node, double v);
    // Each condition's level at t by node; a condition without points
    // gives none.
    QMap<int, double> nodeValueAtTime(double t) const;

    void stream_save(QDataStream* s) const;
    // All or nothing; false on a damaged record.
    bool stream_read(QDataStream* s);
};
