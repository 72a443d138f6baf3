#pragma once
// Time series of the node conditions: their value at a time and their
// stored form (the series, then their nodes).
#include <QDataStream>
#include <QList>
#include <QPointF>

namespace wnseries {

// The series' value at t: the first or last value beyond the ends, a
// point's own within 1e-5 of its time, linear between. False for a series
// without points.
bool valueAt(const QList<QPointF>& series, double t, double& v);
void save(QDataStream& s, const QList<int>& nodes, const QList<QList<QPointF>>& series);
// All or nothing; one node per series.
bool read(QDataStream& s, QList<int>& nodes, QList<QList<QPointF>>& series);

} // namespace wnseries
