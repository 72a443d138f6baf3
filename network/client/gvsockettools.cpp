/*
 * Lists the IPv4 addresses of running interfaces, empties a datagram queue and converts variants
 * to bytes and back. getActiveIPs takes its text from getActiveInterfaces, so an index means the
 * same entry in both lists. The variant pair goes through GvByteStream on both sides and has to
 * keep doing so to stay readable.
 */
#include "gvsockettools.h"

#include "gvstream.h"
#include "gvvariantstream.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

GvNetInterface::GvNetInterface(const QString& n, const QString& address, const QString& hardware)
    : name(n)
    , ip(address)
    , mac(hardware)
{
}

QString GvNetInterface::toString() const
{
    return QStringLiteral("%1,%2,%3").arg(name, ip, mac);
}

QList<GvNetInterface> GvSocketTools::getActiveInterfaces()
{
    QList<GvNetInterface> list;
    qsizetype loopback = -1;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& face : interfaces) {
        const auto flags = face.flags();
        if (!face.isValid() || !flags.testFlag(QNetworkInterface::IsUp)
            || !flags.testFlag(QNetworkInterface::IsRunning))
            continue;
        const auto entries = face.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            const QString address = entry.ip().toString();
            if (address.split(QLatin1Char('.')).size() != 4)
                continue;
            // Taken before the append, so the size is the index this entry is about to get.
            if (address == QLatin1String("127.0.0.1"))
                loopback = list.size();
            list.append(GvNetInterface(face.humanReadableName(), address, face.hardwareAddress()));
        }
    }
    if (loopback >= 0)
        list.swapItemsAt(loopback, list.size() - 1);
    return list;
}

QList<QString> GvSocketTools::getActiveIPs()
{
    QList<QString> ips;
    const auto list = getActiveInterfaces();
    for (const GvNetInterface& entry : list)
        ips << entry.ip;
    return ips;
}

void GvSocketTools::clearDatagram(QUdpSocket* socket)
{
    if (!socket)
        return;
    while (socket->hasPendingDatagrams())
        socket->receiveDatagram();
}

QByteArray GvSocketTools::Variant2ByteArray(const QVariant& value)
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    s << value;
    return bytes;
}

QVariant GvSocketTools::ByteArray2Variant(const QByteArray& bytes)
{
    GvByteStream s(bytes);
    QVariant value;
    // On failure a partly read value is dropped.
    if (!GvVariantStream::readVariant(s, value))
        return QVariant();
    return value;
}
