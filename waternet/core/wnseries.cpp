/*
 * Looks up a node condition's value by interpolation and stores series and nodes as two lists tied
 * by position, series first.
 */
#include "wnseries.h"

#include "geotools.h"
#include "wnstreamio.h"

namespace wnseries {

bool valueAt(const QList<QPointF>& series, double t, double& v)
{
    if (series.isEmpty())
        return false;
    return geotools::x2yOnPolyline1p(&series, t, v) != 0;
}

void save(QDataStream& s, const QList<int>& nodes, const QList<QList<QPointF>>& series)
{
    s << series;
    wnstreamio::writeInts(s, nodes);
}

bool read(QDataStream& s, QList<int>& nodes, QList<QList<QPointF>>& series)
{
    QList<QList<QPointF>> readSeries;
    QList<int> readNodes;
    if (!wnstreamio::readPointLists(s, readSeries) || !wnstreamio::readInts(s, readNodes))
        return false;
    // Both lists may read well and still not pair up; marking the stream corrupt tells the
    // caller's later status checks too.
    if (readNodes.size() != readSeries.size()) {
        s.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    nodes = readNodes;
    series = readSeries;
    return true;
}

} // namespace wnseries
