// The set's plain and compressed streams and the node-load extension.
#include "femstates.h"

#include "femdb.h"
#include "femresultio.h"
#include "femstateslog.h"
#include "gvcompress.h"
#include "gvstream.h"
#include "gvvariantstream.h"

#include <QDataStream>
#include <QtEndian>

#include <new>

Q_LOGGING_CATEGORY(lcFemStates, "gv.femstates")

namespace {

// zlib cannot expand its input more than about 1032 times; a block that
// announces more plain bytes than that is damaged.
constexpr qint64 maxInflateRatio = 1032;

// The plain bytes of a qCompress block: a 4-byte big-endian length, then
// the zlib data. A length of 0 is the empty stream.
bool unpack(const QByteArray& packed, QByteArray& plain)
{
    if (packed.size() < 4)
        return false;
    const qint64 expected = qFromBigEndian<quint32>(packed.constData());
    if (expected == 0) {
        plain.clear();
        return true;
    }
    if (packed.size() == 4 || expected > (packed.size() - 4) * maxInflateRatio)
        return false;
    QByteArray bytes;
    try {
        bytes = qUncompress(packed);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (bytes.size() != expected)
        return false;
    plain = bytes;
    return true;
}

} // namespace

void femStates::stream_save(QDataStream* s) const
{
    *s << nodeVNames << eleTableHeads << qint32(states.size());
    for (const StatePtr& state : states)
        state->stream_save(s);
    *s << okTime << title << qint32(kind);
}

bool femStates::stream_read(QDataStream* s)
{
    // 1. A stream at its end leaves the set cleared.
    femStates r(*this);
    r.states.clear();
    r.okTime.clear();
    if (s->atEnd()) {
        clear();
        return true;
    }

    // 2. Names and tables.
    bool ok = GvVariantStream::readStrings(*s, r.nodeVNames);
    r.eleTableHeads.clear();
    qint32 tables = 0;
    ok = ok && GvStream::readCount(*s, tables, 4);
    for (qint32 t = 0; ok && t < tables; ++t) {
        QStringList names;
        ok = GvVariantStream::readStrings(*s, names);
        r.eleTableHeads.append(names);
    }

    // 3. The states, each read whole against the mesh.
    qint32 count = 0;
    ok = ok && GvStream::readCount(*s, count, 4);
    for (qint32 i = 0; ok && i < count; ++i) {
        auto state = std::make_shared<femState>(r.db, &r.nodeVNames, &r.eleTableHeads);
        ok = state->stream_read(s);
        r.states.append(state);
    }

    // 4. Stamp, title and kind when data remain; else the cleared stamp and
    // the set's own title and kind stay.
    if (ok && !s->atEnd()) {
        qint32 k = 0;
        *s >> r.okTime >> r.title >> k;
        r.kind = k;
        ok = GvStream::ok(*s);
    }
    if (!ok) {
        if (GvStream::ok(*s))
            s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }

    // 5. Take it over: the old states are emptied as by clear().
    for (const StatePtr& old : states)
        old->clear();
    title = r.title;
    kind = r.kind;
    nodeVNames = r.nodeVNames;
    eleTableHeads = r.eleTableHeads;
    states = r.states;
    okTime = r.okTime;
    adoptStates();
    return true;
}

QByteArray femStates::toByteArray() const
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    stream_save(&s);
    return bytes;
}

bool femStates::fromByteArray(const QByteArray& bytes)
{
    GvByteStream s(bytes);
    return stream_read(&s);
}

void femStates::stream_save_compress(QDataStream* s) const
{
    if (!s)
        return;
    // A model's state streams run to hundreds of MB: deflated on every core
    // granted, as one zlib stream that qUncompress reads unchanged.
    const QByteArray packed = GvCompress::pack(toByteArray());
    // No bytes at all: the plain stream passed the block's 4 GiB length or
    // memory ran out. Writing the empty block would lose every state while
    // the save went on as if whole.
    if (packed.isEmpty()) {
        qCWarning(lcFemStates) << "state set not written: too large for one compressed block, or out of memory";
        s->setStatus(QDataStream::WriteFailed);
        return;
    }
    *s << packed;
}

bool femStates::stream_read_compress(QDataStream* s)
{
    if (!s || !GvStream::ok(*s))
        return false;
    QByteArray packed;
    *s >> packed;
    if (!GvStream::ok(*s))
        return false;
    QByteArray plain;
    if (!unpack(packed, plain)) {
        qCDebug(lcFemStates) << "state set refused: the block does not uncompress";
        s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    if (!fromByteArray(plain)) {
        qCDebug(lcFemStates) << "state set refused: damaged plain stream";
        s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

void femStates::stream_save_v7dot7(QDataStream* s) const
{
    if (!s)
        return;
    for (const StatePtr& state : states)
        *s << state->nodeFx << state->nodeFy << state->totalFx << state->totalFy;
}

bool femStates::stream_read_v7dot7(QDataStream* s)
{
    if (!s || !GvStream::ok(*s))
        return false;
    struct Loads {
        QVector<double> fx, fy;
        double tx = 0, ty = 0;
    };
    QList<Loads> read;
    for (const StatePtr& state : states) {
        Loads l;
        const qint64 nodes = state->getNumofNode();
        if (!femresultio::readDoubles(*s, l.fx, nodes) || !femresultio::readDoubles(*s, l.fy, nodes)) {
            qCDebug(lcFemStates) << "node loads refused: cut, or longer than the state's nodes";
            return false;
        }
        *s >> l.tx >> l.ty;
        if (!GvStream::ok(*s))
            return false;
        read.append(l);
    }
    for (int i = 0; i < states.size(); ++i) {
        femState& state = *states.at(i);
        state.nodeFx = read.at(i).fx;
        state.nodeFy = read.at(i).fy;
        state.totalFx = read.at(i).tx;
        state.totalFy = read.at(i).ty;
    }
    return true;
}
