#pragma once
// Network interfaces, variant bytes and datagram helpers shared by the
// client programs and the server.
#include "gvnetwork_export.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class QUdpSocket;

// One IPv4 address of an interface.
class GVNETWORK_EXPORT GvNetInterface
{
public:
    GvNetInterface() = default;
    GvNetInterface(const QString& name, const QString& ip, const QString& mac);

    // "name,ip,mac".
    QString toString() const;

    QString name; // human-readable interface name
    QString ip;   // IPv4 address as text
    QString mac;  // hardware address as text
};

class GVNETWORK_EXPORT GvSocketTools
{
public:
    // One entry per IPv4 address of every interface that is up and running,
    // in the system's order, except that 127.0.0.1 changes places with the
    // last entry so that the loopback stands last.
    static QList<GvNetInterface> getActiveInterfaces();
    // The addresses of getActiveInterfaces, in the same order.
    static QList<QString> getActiveIPs();
    // Reads and drops every datagram pending on the socket.
    static void clearDatagram(QUdpSocket* socket);
    // A variant as a Qt 4.8 data stream, uncompressed, and back; bytes that
    // do not hold one variant give an invalid variant.
    static QByteArray Variant2ByteArray(const QVariant& value);
    static QVariant ByteArray2Variant(const QByteArray& bytes);
};
