// The mesh stream, its byte-array form and the mesher-data part.
#include "femconst.h"
#include "femdb.h"
#include "femdblog.h"
#include "gvstream.h"

#include <QDataStream>
#include <QDebug>

namespace {

// The 4 given to readCount matches the bytes a qint32 takes in the stream. The status is looked at
// once, after the loop, so on false the list already has its full length but may hold values that
// never came from the stream; use it only on true.
bool readInts(QDataStream& s, QList<int>& out)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, 4))
        return false;
    out.resize(n);
    for (qint32 i = 0; i < n; ++i) {
        qint32 v = 0;
        s >> v;
        out[i] = v;
    }
    return GvStream::ok(s);
}

// Works as readInts does, with 8 for the bytes of a double.
bool readDoubles(QDataStream& s, QList<double>& out)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, 8))
        return false;
    out.resize(n);
    for (qint32 i = 0; i < n; ++i)
        s >> out[i];
    return GvStream::ok(s);
}

// Each text carries its own four-byte length ahead of its characters, hence the 4. The status is
// tested after every text, because one bad length puts all that follows out of step. On false, out
// keeps the texts read before the failure.
bool readStrings(QDataStream& s, QStringList& out)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, 4))
        return false;
    out.clear();
    for (qint32 i = 0; i < n; ++i) {
        QString text;
        s >> text;
        if (!GvStream::ok(s))
            return false;
        out.append(text);
    }
    return true;
}

bool readByteArrays(QDataStream& s, QList<QByteArray>& out)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, 4))
        return false;
    out.clear();
    for (qint32 i = 0; i < n; ++i) {
        QByteArray bytes;
        s >> bytes;
        if (!GvStream::ok(s))
            return false;
        out.append(bytes);
    }
    return true;
}

// Half-open: lo passes, hi does not. A valid index is tested with the count as hi, a valid count
// with the count plus one.
bool inRange(int v, int lo, int hi) { return v >= lo && v < hi; }

} // namespace

// The order of the fields is the format: stream_read takes them back in this same order, so a
// change here needs the same change there. Each list goes out as a count followed by its values;
// three ints take 4 + 3 * 4 = 16 bytes. A null stream writes nothing.
void femdb::stream_save(QDataStream* s) const
{
    if (!s)
        return;
    *s << qint32(version) << qint32(nDim) << qint32(maxNodeOfEle) << qint32(maxNodeOfFace);
    for (const QList<int>* list : {&outFaceIe, &outFaceIb}) {
        *s << quint32(list->size());
        for (int v : *list)
            *s << qint32(v);
    }
    *s << xyz;
    for (const QList<int>* list : {&eleNodes, &eleType, &eleMatid, &eleLoadid,
                                   &nodeCountAtLoadid, &eleCountAtLoadid}) {
        *s << quint32(list->size());
        for (int v : *list)
            *s << qint32(v);
    }
    *s << nodeThick;
    *s << bound.min[0] << bound.min[1] << bound.min[2] << bound.max[0] << bound.max[1] << bound.max[2];
    *s << matNames << okTime << xdata;
}

// Whether the lists just read describe a mesh the operations can walk:
// element slots, node, face and stage entries inside the mesh.
bool femdb::checkLoaded(QString* why) const
{
    // Sets the reason and gives false, so that each check can end in one return. It writes through
    // why, which must not be null.
    auto fail = [why](const char* text) {
        *why = QString::fromLatin1(text);
        return false;
    };
    // stream_read has refused any nDim but 2 and 3, so the remainder is defined. In three
    // dimensions 10 values fail, as 10 % 3 is 1.
    if (xyz.size() % nDim != 0)
        return fail("coordinates not a whole number of nodes");
    const int N = countOfNode();
    const int E = countOfEle();
    // Elements lie in eleNodes at a fixed stride of maxNodeOfEle, unused slots included. The
    // product is formed in qsizetype, since two large ints could overflow.
    if (eleNodes.size() != qsizetype(E) * maxNodeOfEle || eleMatid.size() != E || eleLoadid.size() != E)
        return fail("element lists of different lengths");
    for (int e = 0; e < E; ++e) {
        // An element with more nodes than the stride would run into the slots of the next one.
        const int n = femConst::NNodeofEle(eleType.at(e));
        if (n == 0 || n > maxNodeOfEle)
            return fail("unknown element type");
        // Slots from n on are not tested: they may hold -1, which is how makeSubDb pads short
        // elements.
        for (int k = 0; k < n; ++k)
            if (!inRange(IeIp(e, k), 0, N))
                return fail("element node outside the mesh");
    }
    if (outFaceIe.size() != outFaceIb.size())
        return fail("outer-face lists of different lengths");
    // The element number is tested first, because the face limit looks up the type of that element
    // and would index outside the list otherwise.
    for (int i = 0; i < outFaceIe.size(); ++i)
        if (!inRange(outFaceIe.at(i), 0, E)
            || !inRange(outFaceIb.at(i), 0, femConst::NFaceofEle(eleType.at(outFaceIe.at(i)))))
            return fail("outer face outside the mesh");
    for (int L : eleLoadid)
        if (L > maxLoadid)   // a negative one counts as 0 once sorted
            return fail("element load id above maxLoadid");
    if (nodeCountAtLoadid.size() != eleCountAtLoadid.size())
        return fail("stage lists of different lengths");
    if (nodeCountAtLoadid.size() > maxLoadid + 1)
        return fail("more stages than load ids");
    // A stage may reach the whole mesh, so the count itself is allowed: with 5 nodes, 0 to 5 pass
    // and 6 fails.
    for (int L = 0; L < nodeCountAtLoadid.size(); ++L)
        if (!inRange(nodeCountAtLoadid.at(L), 0, N + 1) || !inRange(eleCountAtLoadid.at(L), 0, E + 1))
            return fail("stage count beyond the mesh");
    if (!xdata.isEmpty() && xdata.size() != 10)
        return fail("extra data neither empty nor ten slots");
    return true;
}

// Everything is read into a separate mesh and checked before any member changes, so a refused
// stream leaves this mesh as it was; the stream's position is not put back.
bool femdb::stream_read(QDataStream* s)
{
    if (!s || s->status() != QDataStream::Ok)
        return false;
    // 1. A stream at its end holds no mesh.
    if (s->atEnd()) {
        // Unlike the other failures, this one empties the mesh and leaves the stream status at Ok.
        clear();
        return false;
    }

    // 2. Header.
    qint32 v = 0, dim = 0, nodeSlots = 0, faceNodes = 0;
    *s >> v >> dim >> nodeSlots >> faceNodes;
    if (!GvStream::ok(*s))
        return false;
    // These sizes are tested before they are used to construct m and to divide in checkLoaded.
    if (dim < 2 || dim > 3 || nodeSlots < 1 || nodeSlots > maxNodeSlots || faceNodes < 0 || faceNodes > 20) {
        s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }

    // 3. The lists into a fresh mesh of those sizes.
    femdb m(dim, nodeSlots, faceNodes);
    // The chain stops at the first list that fails, so later fields are not read from a wrong
    // position.
    bool ok = readInts(*s, m.outFaceIe) && readInts(*s, m.outFaceIb) && readDoubles(*s, m.xyz)
              && readInts(*s, m.eleNodes) && readInts(*s, m.eleType) && readInts(*s, m.eleMatid)
              && readInts(*s, m.eleLoadid) && readInts(*s, m.nodeCountAtLoadid)
              && readInts(*s, m.eleCountAtLoadid) && readDoubles(*s, m.nodeThick);
    if (ok) {
        *s >> m.bound.min[0] >> m.bound.min[1] >> m.bound.min[2] >> m.bound.max[0]
            >> m.bound.max[1] >> m.bound.max[2];
        ok = GvStream::ok(*s) && readStrings(*s, m.matNames);
        if (ok) {
            *s >> m.okTime;
            ok = GvStream::ok(*s);
        }
    }
    // 4. Extra data came with version 9.
    if (ok && v > 8)
        ok = readByteArrays(*s, m.xdata);
    QString why;
    if (ok && !m.checkLoaded(&why)) {
        qCDebug(lcFemdb) << "mesh stream refused:" << why;
        ok = false;
    }
    if (!ok) {
        // An error the stream met itself, such as reading past its end, is kept; content that was
        // readable but refused is marked corrupt.
        if (s->status() == QDataStream::Ok)
            s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }

    // 5. Take it over; zones, geometry and the search index stay apart.
    dropSearch();
    releaseAnn(annIndex);
    annIndex = nullptr;
    // The stream holds only the corners of the box, so its dimension comes from the header before
    // bound is copied as a whole.
    m.bound.nDim = m.nDim;
    outFaceIe = m.outFaceIe;
    outFaceIb = m.outFaceIb;
    nDim = m.nDim;
    maxNodeOfEle = m.maxNodeOfEle;
    maxNodeOfFace = m.maxNodeOfFace;
    // Whatever version was read, the mesh now counts as 9: stream_save writes xdata, and
    // stream_read picks it up only for a version above 8.
    version = 9;
    xyz = m.xyz;
    eleNodes = m.eleNodes;
    eleType = m.eleType;
    eleMatid = m.eleMatid;
    eleLoadid = m.eleLoadid;
    nodeCountAtLoadid = m.nodeCountAtLoadid;
    eleCountAtLoadid = m.eleCountAtLoadid;
    xdata = m.xdata;
    bound = m.bound;
    nodeThick = m.nodeThick;
    matNames = m.matNames;
    okTime = m.okTime;
    return true;
}

// Holds the mesh only; geometry and zones travel through stream_save_7dot7.
QByteArray femdb::toByteArray() const
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    stream_save(&s);
    return bytes;
}

// An empty array is a stream at its end, so it clears the mesh and gives false. Bytes left over
// after the mesh are not looked at.
bool femdb::fromByteArray(const QByteArray& bytes)
{
    GvByteStream s(bytes);
    return stream_read(&s);
}

void femdb::stream_save_7dot7(QDataStream* s) const
{
    if (!s)
        return;
    *s << geoData.toByteArray() << meshZones.toByteArray();
}

// Geometry comes first, then zones, as they were saved. Both are parsed into locals and taken over
// together, so a failure in either leaves both members unchanged.
bool femdb::stream_read_7dot7(QDataStream* s)
{
    if (!s || s->status() != QDataStream::Ok)
        return false;
    QByteArray geoBytes, zoneBytes;
    *s >> geoBytes >> zoneBytes;
    if (!GvStream::ok(*s))
        return false;
    NgGeoFileData g;
    GvMeshZones z = meshZones;
    if (!g.fromByteArray(geoBytes) || !z.fromByteArray(zoneBytes)) {
        s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    geoData = g;
    meshZones = z;
    return true;
}
