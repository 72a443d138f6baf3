/*
 * Turns a message into compressed bytes and back. toByteArray runs stream_save over the fields in
 * one fixed order and compresses the result; fromByteArray resets the message, unpacks within a
 * size limit, lets stream_read take the fields in that same order and compares the identity text
 * last. The small readers check each announced length against the bytes left and pass a failure up
 * as false. save and open put the same compressed bytes in a file.
 */
#include "gvsocketdata.h"

#include "databuffer1.h"
#include "gvglobal.h"
#include "gvstream.h"
#include "gvvariantstream.h"

#include <QFile>
#include <QtEndian>
#include <zlib.h>

const QString GvSocketData::dataHead = QStringLiteral("5D3A9C1E7F20B4468E11C0D9A27F63B5");

namespace {

constexpr quint32 nullLength = 0xFFFFFFFFu;  // a null text or array on the stream
constexpr qint64 maxDeflateRatio = 1032;     // deflate never expands data more than this

qint64 remaining(const QDataStream& s)
{
    const QIODevice* d = s.device();
    return d ? d->size() - d->pos() : 0;
}

// Keeps an error already set on the stream and returns false, so a caller can report and leave in
// one statement.
bool corrupt(QDataStream& s)
{
    if (s.status() == QDataStream::Ok)
        s.setStatus(QDataStream::ReadCorruptData);
    return false;
}

// The 32-bit length in front of the next text or byte array fits in the
// bytes after it; Qt's readers would otherwise reserve for it first.
bool nextLengthFits(QDataStream& s)
{
    char b[4];
    // peek leaves the position alone, so the reader that follows still finds the length.
    if (!s.device() || s.device()->peek(b, 4) != 4)
        return corrupt(s);
    const quint32 n = qFromBigEndian<quint32>(b);
    // The 4 is the length field itself, not yet consumed: with 10 bytes remaining, 6 is accepted
    // and 7 refused. The 64-bit comparison keeps large lengths from turning negative.
    if (n != nullLength && qint64(n) > remaining(s) - 4)
        return corrupt(s);
    return true;
}

bool readText(QDataStream& s, QString& text)
{
    if (!nextLengthFits(s))
        return false;
    s >> text;
    return GvStream::ok(s);
}

bool readBytes(QDataStream& s, QByteArray& bytes)
{
    if (!nextLengthFits(s))
        return false;
    s >> bytes;
    return GvStream::ok(s);
}

bool readTexts(QDataStream& s, QList<QString>& list)
{
    qint32 n = 0;
    // An item takes at least 4 bytes, its length field, even when it is null or empty.
    if (!GvStream::readCount(s, n, 4))
        return false;
    for (qint32 i = 0; i < n; ++i) {
        QString text;
        if (!readText(s, text))
            return false;
        // Appends without clearing, so the caller must pass an empty list; items read before a
        // failure stay in it.
        list.append(std::move(text));
    }
    return true;
}

bool readArrays(QDataStream& s, QList<QByteArray>& list)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, 4))
        return false;
    for (qint32 i = 0; i < n; ++i) {
        QByteArray bytes;
        if (!readBytes(s, bytes))
            return false;
        list.append(std::move(bytes));
    }
    return true;
}

// qUncompress allocates whatever size the first four bytes claim; here the
// claim is checked against the cap and against what the input can hold, and
// the output must come out at exactly that size.
bool uncompressBounded(const QByteArray& data, qint64 cap, QByteArray& out)
{
    out.clear();
    const qint64 expected = GvSocketData::declaredSize(data);
    // A size below 0 means fewer than 4 bytes of input, so testing it first keeps the subtraction
    // from going negative. With 104 bytes of input, 100 are deflate data and a claim above 103200
    // is refused.
    if (expected < 0 || expected > cap || expected > (data.size() - 4) * maxDeflateRatio)
        return false;
    // An empty stream is a success here; fromByteArray refuses it by its own minimum size.
    if (expected == 0)
        return true;
    out = QByteArray(expected, Qt::Uninitialized); // exact: resize would round up
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData() + 4));
    zs.avail_in = uInt(data.size() - 4);
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    // The size came from a 32-bit field, so the cast loses nothing.
    zs.avail_out = uInt(expected);
    // One call is enough because the whole output buffer is there. Data longer than claimed runs
    // out of room and never reaches Z_STREAM_END; shorter data ends with a smaller total_out. Both
    // fail the next test.
    const int rc = inflate(&zs, Z_FINISH);
    const bool ok = rc == Z_STREAM_END && qint64(zs.total_out) == expected;
    // Must run on success and failure alike, or zlib's internal state leaks.
    inflateEnd(&zs);
    if (!ok)
        out.clear();
    return ok;
}

} // namespace

GvSocketData::GvSocketData()
    : version(GvGlobal::AppVersion.toDouble())
    , appName(GvGlobal::AppName)
    , msg(QStringLiteral(""))
    , msg2(QStringLiteral(""))
{
}

void GvSocketData::setLocals(const QString& address, quint16 port)
{
    localIP = address;
    localPort = port;
}

void GvSocketData::getLocals(QString& address, quint16& port, QString& macAddress, QString& host) const
{
    address = localIP;
    port = localPort;
    macAddress = mac;
    host = hostName;
}

void GvSocketData::getUserInfo(QString& org, QString& user, QString& host, QString& mail,
                               QString& pass, QString& address, quint16& port,
                               QString& macAddress) const
{
    org = orgName;
    user = userName;
    host = hostName;
    mail = email;
    pass = password;
    address = localIP;
    port = localPort;
    macAddress = mac;
}

QString GvSocketData::getUserInfoString() const
{
    // The four values go in with one arg call, so a percent sign inside a host name is not taken
    // for a placeholder.
    return QStringLiteral("%1,%2,%3,%4").arg(hostName, localIP, QString::number(localPort), mac);
}

QString GvSocketData::getString(int i) const
{
    return i >= 0 && i < strings.size() ? strings.at(i) : QStringLiteral("");
}

QByteArray GvSocketData::getArray(int i) const
{
    return i >= 0 && i < arrays.size() ? arrays.at(i) : QByteArray();
}

QVariant GvSocketData::getVariant(int i) const
{
    return i >= 0 && i < variants.size() ? variants.at(i) : QVariant(int(0));
}

void GvSocketData::replaceArray(int i, const QByteArray& bytes)
{
    if (i >= 0 && i < arrays.size())
        arrays[i] = bytes;
}

void GvSocketData::clear()
{
    // msg3 keeps its value here; resetAll empties it.
    variants.clear();
    arrays.clear();
    strings.clear();
    msg = QStringLiteral("");
    msg2 = QStringLiteral("");
    code = -1;
}

void GvSocketData::resetAll()
{
    clear();
    command = QString();
    // Unlike the constructor, this does not fill in the running program's version and name, so a
    // decoded message cannot show them as the sender's.
    version = 0;
    appName = QString();
    msg3 = QString();
    orgName = QString();
    userName = QString();
    email = QString();
    password = QString();
    hostName = QString();
    localIP = QString();
    localPort = 0;
    mac = QString();
    dataId = 0;
    headRead = QString();
}

qint64 GvSocketData::declaredSize(const QByteArray& data)
{
    if (data.size() < 4)
        return -1;
    // Widened to 64 bits, a size of 2^31 or more stays positive and cannot be mistaken for -1. The
    // bytes 00 00 01 00 give 256.
    return qFromBigEndian<quint32>(data.constData());
}

// The order here is the format and must match stream_read. A new field belongs after msg3, where
// stream_read stops without asking for the end of the data.
void GvSocketData::stream_save(QDataStream* s) const
{
    *s << dataHead << command << version << arrays << variants << strings << msg << msg2 << code
       << orgName << userName << hostName << email << password << localIP << localPort << mac
       << appName << dataId << msg3;
}

bool GvSocketData::stream_read(QDataStream* ps)
{
    QDataStream& s = *ps;
    if (!readText(s, headRead) || !readText(s, command))
        return false;
    // Fixed-size values have no length to check. QDataStream keeps its first error, so a short
    // read here is still on record at the end.
    s >> version;
    if (!readArrays(s, arrays) || !GvVariantStream::readVariants(s, variants)
        || !readTexts(s, strings) || !readText(s, msg) || !readText(s, msg2))
        return false;
    s >> code;
    if (!readText(s, orgName) || !readText(s, userName) || !readText(s, hostName)
        || !readText(s, email) || !readText(s, password) || !readText(s, localIP))
        return false;
    s >> localPort;
    if (!readText(s, mac))
        return false;
    // Senders of an earlier release end here or after appName or dataId.
    if (!s.atEnd() && !readText(s, appName))
        return false;
    // A field the sender left out keeps its value from resetAll: null appName, dataId 0, null
    // msg3.
    if (!s.atEnd())
        s >> dataId;
    if (!s.atEnd() && !readText(s, msg3))
        return false;
    return GvStream::ok(s);
}

QByteArray GvSocketData::toByteArray() const
{
    QByteArray bytes;
    {
        // The block ends the stream's use of the bytes before they are compressed.
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        stream_save(&s);
    }
    return qCompress(bytes, -1);
}

int GvSocketData::fromByteArray(const QByteArray& data)
{
    // 1. Nothing of the previous message may survive a short or bad stream.
    resetAll();
    // 2. Uncompress within the frame cap.
    QByteArray raw;
    if (!uncompressBounded(data, dataBuffer1::maxFrameBytes(), raw) || raw.size() < 2)
        return -1;
    // 3. Read the stream; a damaged one leaves the message reset.
    GvByteStream s(raw);
    if (!stream_read(&s)) {
        resetAll();
        return -1;
    }
    // 4. A message of another system keeps its fields but is refused.
    return headRead == dataHead ? int(data.size()) : -2;
}

void GvSocketData::save(const QString& fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream s(&file);
    GvStream::setup(s);
    // The stream puts a 4-byte length in front, so a payload of 100 bytes makes a file of 104.
    s << toByteArray();
}

void GvSocketData::open(const QString& fileName)
{
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    QDataStream s(&file);
    GvStream::setup(s);
    QByteArray bytes;
    s >> bytes;
    // Once the file is open its content replaces the message, even if damaged, because decoding
    // resets first.
    fromByteArray(bytes);
}
