#pragma once
// Bounded list readers of the water-network streams: every count is checked
// against the bytes that remain, so a damaged count ends the read instead of
// reserving memory. Each returns false with the stream's status set.
#include <QDataStream>
#include <QList>
#include <QPointF>
#include <QString>

namespace wnstreamio {

bool readDoubles(QDataStream& s, QList<double>& out);
bool readInts(QDataStream& s, QList<int>& out);
bool readPoints(QDataStream& s, QList<QPointF>& out);
bool readPointLists(QDataStream& s, QList<QList<QPointF>>& out);
bool readStrings(QDataStream& s, QList<QString>& out);
bool readString(QDataStream& s, QString& out);

void writeInts(QDataStream& s, const QList<int>& v);

} // namespace wnstreamio
