// The state record.
#include "femstate.h"

#include "femdb.h"
#include "femresultio.h"
#include "femstateslog.h"
#include "gvglobal.h"
#include "gvstream.h"
#include "gvvariantstream.h"

#include <QDataStream>

namespace {

// Builds before 7.4 (Terravex) and up to 1.0 (Varnholt) wrote no have-lists.
bool olderBuildWithoutHaveLists()
{
    bool isNumber = false;
    const double version = GvGlobal::AppVersion.toDouble(&isNumber);
    if (!isNumber)
        return false;
    if (GvGlobal::AppName.contains(ProductTerravex) && version <= 7.39)
        return true;
    return GvGlobal::AppName.contains(ProductVarnholt) && version <= 1.0;
}

void writeVectors(QDataStream& s, const QList<QVector<double>>& list)
{
    s << quint32(list.size());
    for (const QVector<double>& v : list)
        femresultio::writeDoubles(s, v);
}

void writeVectors(QDataStream& s, const QList<QVector<int>>& list)
{
    s << quint32(list.size());
    for (const QVector<int>& v : list)
        femresultio::writeInts(s, v);
}

// A list of vectors of exactly `size` items each.
bool readVectors(QDataStream& s, QList<QVector<double>>& list, qint64 size)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, 4))
        return false;
    QList<QVector<double>> out;
    for (qint32 i = 0; i < n; ++i) {
        QVector<double> v;
        if (!femresultio::readDoubles(s, v, size))
            return false;
        if (v.size() != size) {
            s.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        out.append(std::move(v));
    }
    list = std::move(out);
    return true;
}

// A list of index vectors, each index in 0 .. `bound` - 1.
bool readIndexLists(QDataStream& s, QList<QVector<int>>& list, int bound)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, 4))
        return false;
    QList<QVector<int>> out;
    out.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        QVector<int> v;
        if (!femresultio::readInts(s, v, bound))
            return false;
        for (int iv : v)
            if (iv < 0 || iv >= bound) {
                s.setStatus(QDataStream::ReadCorruptData);
                return false;
            }
        out.append(std::move(v));
    }
    list = std::move(out);
    return true;
}

} // namespace

void femState::stream_save(QDataStream* s) const
{
    if (!s)
        return;
    *s << qint32(loadId) << name << qint32(numofNodeVar) << qint32(numofEleVar) << qint32(numofNode)
       << qint32(numofEle) << qint32(numofPointofEle) << notes;
    writeVectors(*s, nodeValues);
    writeVectors(*s, eleValues);
    femresultio::writeInts(*s, eleTableIndex);
    femresultio::writeInts(*s, eleNumofPoint);
    writeVectors(*s, nodeHaveIv);
    writeVectors(*s, eleHaveIv);
}

// Whether a record just read can be walked by the queries: list sizes that
// agree with the counts, counts within the mesh, and elements whose nodes
// lie among the state's nodes and fit its points.
QString femState::checkRecord() const
{
    if (numofNode < 0 || numofEle < 0 || numofPointofEle < 0 || numofNodeVar < 0 || numofEleVar < 0)
        return QStringLiteral("negative count");
    if (nodeValues.size() != numofNodeVar || eleValues.size() != numofEleVar)
        return QStringLiteral("variable count");
    if (eleTableIndex.size() != numofEle || eleNumofPoint.size() != numofEle
        || nodeHaveIv.size() != numofNode || eleHaveIv.size() != numofEle)
        return QStringLiteral("per-node or per-element list size");
    for (int n : eleNumofPoint)
        if (n < 0 || n > numofPointofEle)
            return QStringLiteral("points of an element");
    // Without a mesh nothing can be walked: taken as an empty one.
    if (numofNode > (db ? db->countOfNode() : 0) || numofEle > (db ? db->countOfEle() : 0))
        return QStringLiteral("counts beyond the mesh");
    int nodes[24];
    for (int e = 0; e < numofEle; ++e) {
        const int n = db->getNNode(e);
        if (n > numofPointofEle)
            return QStringLiteral("element with more nodes than points");
        db->getNEP(e, nodes);
        for (int k = 0; k < n; ++k)
            if (nodes[k] < 0 || nodes[k] >= numofNode)
                return QStringLiteral("element node beyond the state's nodes");
    }
    return QString();
}

bool femState::stream_read(QDataStream* s)
{
    if (!s || !GvStream::ok(*s))
        return false;
    // 1. Counts, name and notes into a scratch state.
    femState r(db, nodeVNames, eleTableHeads);
    qint32 L = 0, nodeVars = 0, eleVars = 0, nodes = 0, eles = 0, points = 0;
    *s >> L >> r.name >> nodeVars >> eleVars >> nodes >> eles >> points;
    bool ok = GvStream::ok(*s) && GvVariantStream::readStrings(*s, r.notes);
    r.loadId = L;
    r.numofNodeVar = nodeVars;
    r.numofEleVar = eleVars;
    r.numofNode = nodes;
    r.numofEle = eles;
    r.numofPointofEle = points;
    const bool countsOk = nodes >= 0 && eles >= 0 && points >= 0 && nodeVars >= 0 && eleVars >= 0;
    if (ok && !countsOk) {
        s->setStatus(QDataStream::ReadCorruptData);
        ok = false;
    }

    // 2. Values and per-element lists, each of the size the counts give.
    ok = ok && readVectors(*s, r.nodeValues, nodes) && readVectors(*s, r.eleValues, qint64(eles) * points)
         && femresultio::readInts(*s, r.eleTableIndex, eles)
         && femresultio::readInts(*s, r.eleNumofPoint, eles);

    // 3. Have-lists, unless this program is an older build that wrote none.
    if (ok && olderBuildWithoutHaveLists()) {
        r.nodeHaveIv = QList<QVector<int>>(qMax(nodes, 0));
        r.eleHaveIv = QList<QVector<int>>(qMax(eles, 0));
    } else if (ok) {
        ok = readIndexLists(*s, r.nodeHaveIv, nodeVars) && readIndexLists(*s, r.eleHaveIv, eleVars);
    }

    // 4. Walkable by the queries.
    if (ok) {
        const QString why = r.checkRecord();
        if (!why.isEmpty()) {
            qCDebug(lcFemStates).noquote() << "state record refused:" << why;
            ok = false;
        }
    }
    if (!ok) {
        if (GvStream::ok(*s))
            s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // 5. Take it over; the node loads are not part of the record.
    r.nodeFx = nodeFx;
    r.nodeFy = nodeFy;
    r.totalFx = totalFx;
    r.totalFy = totalFy;
    *this = std::move(r);
    return true;
}
