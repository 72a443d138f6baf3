#pragma once
// Fixed discharges of the network by node, each a time series of
// (hours, discharge). Discharges on one node add up.
#include "gvwaternetcore_export.h"

#include <QDataStream>
#include <QList>
#include <QPointF>

class GVWATERNETCORE_EXPORT GvWNBcQt
{
public:
    QList<int> nodes;
    QList<QList<QPointF>> series;

    void AddQt(int node, QList<QPointF> values);
    void AddQt(int node, double v);
    // Adds each condition's discharge at t to q[node]; q holds `count`
    // nodes and a condition on a node outside them adds nothing.
    void makeQt(double t, double* q, int count) const;

    void stream_save(QDataStream* s) const;
    bool stream_read(QDataStream* s);
};
