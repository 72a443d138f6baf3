#pragma once
// Bounded readers for variants and lists in the files' streams. Every
// count is checked against the bytes that remain and every read against
// the stream's status, so damaged data end the read instead of looping or
// reserving memory for counts that cannot be there. Each returns false with
// the stream's status set when it stops early.
#include "gvglobal_export.h"

#include <QDataStream>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <QVector>

class GVGLOBAL_EXPORT GvVariantStream
{
public:
    // A QVariant in Qt's encoding for the stream's version (Qt 4, 5 or 6 type
    // ids). Lists, string lists, maps and hashes are read here with bounded
    // counts, nested at most maxDepth levels; scalar, text, byte-array, date
    // and geometry values, colours, pixmaps and images go to Qt's readers;
    // any other type is refused: Qt's readers of those trust their own
    // counts, and its icon reader opens whatever file the data name.
    static bool readVariant(QDataStream& s, QVariant& v, int depth = 0);

    // The same, and also an icon whose every image is held in the data (the
    // form Qt writes), as typed cells keep their decorations. An icon that
    // names a file, a theme or an icon plug-in is refused: no file is opened.
    static bool readDecoration(QDataStream& s, QVariant& v);

    static constexpr int maxDepth = 16;   // lists within lists

    static bool readVariants(QDataStream& s, QList<QVariant>& list);
    static bool readStrings(QDataStream& s, QList<QString>& list);
    static bool readInts(QDataStream& s, QList<int>& list);
    static bool readBools(QDataStream& s, QList<bool>& list);
    // Point lists, each a 32-bit count and x, y doubles per point.
    static bool readPointLists(QDataStream& s, QList<QVector<QPointF>>& lists);
};
