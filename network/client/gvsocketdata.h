#pragma once
// The one message that the programs and the server exchange: a command
// word, three payload lists, three texts, a result code and the sender's
// identity. On the wire and in files it is a Qt 4.8 data stream compressed
// with zlib (4-byte big-endian size of the stream, then the zlib data).
#include "gvnetwork_export.h"
#include "gvsocketcommands.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class QDataStream;

class GVNETWORK_EXPORT GvSocketData
{
public:
    // Identity text at the start of every encoded message.
    static const QString dataHead;

    // version and appName of the running program, dataId 0, code -1, msg
    // and msg2 empty, every other text null.
    GvSocketData();
    GvSocketData(const GvSocketData&) = default;
    GvSocketData& operator=(const GvSocketData&) = default;
    virtual ~GvSocketData() = default;

    void setCommand(const QString& text) { command = text; }
    QString getCommand() const { return command; }
    void setMsg(const QString& text) { msg = text; }
    void setMsg2(const QString& text) { msg2 = text; }
    void setMsg3(const QString& text) { msg3 = text; }
    QString getMsg() const { return msg; }
    QString getMsg2() const { return msg2; }
    QString getMsg3() const { return msg3; }
    void setCode(int value) { code = value; }
    int getCode() const { return code; }
    void setOrgName(const QString& text) { orgName = text; }
    void setUserName(const QString& text) { userName = text; }
    QString getOrgName() const { return orgName; }
    QString getUserName() const { return userName; }
    QString getMac() const { return mac; }
    double getVersion() const { return version; }
    QString getAppName() const { return appName; }
    void setDataId(int id) { dataId = id; }
    int getDataId() const { return dataId; }
    // The identity text found at the start of the last decoded stream.
    QString getHeadRead() const { return headRead; }

    void setLocals(const QString& address, quint16 port);
    void getLocals(QString& address, quint16& port, QString& macAddress, QString& host) const;
    void getUserInfo(QString& org, QString& user, QString& host, QString& mail, QString& pass,
                     QString& address, quint16& port, QString& macAddress) const;
    // "hostName,localIP,localPort,mac".
    QString getUserInfoString() const;

    void addString(const QString& text) { strings.append(text); }
    void addArray(const QByteArray& bytes) { arrays.append(bytes); }
    void addVariant(const QVariant& value) { variants.append(value); }
    // Item i; outside the list: empty string, empty array, integer 0.
    QString getString(int i) const;
    QByteArray getArray(int i) const;
    QVariant getVariant(int i) const;
    QList<QVariant>& getVariants() { return variants; }
    int arrayCount() const { return int(arrays.size()); }
    int variantCount() const { return int(variants.size()); }
    int stringCount() const { return int(strings.size()); }
    // Replaces array i; an index outside the list changes nothing.
    void replaceArray(int i, const QByteArray& bytes);

    // Empties the three lists, msg and msg2 empty, code -1; the command,
    // the identity fields and dataId stay.
    void clear();

    // The compressed stream.
    QByteArray toByteArray() const;
    // Decodes a compressed stream into this message. Every field is reset
    // first, so nothing of an earlier message survives. Returns the byte
    // count of `data`; -1 when it does not uncompress within the frame cap
    // or the stream is damaged (the message is then left reset); -2 when
    // the identity text is not dataHead (the decoded fields stay).
    int fromByteArray(const QByteArray& data);

    // Message file: one byte array holding the compressed stream. open
    // leaves the message unchanged when the file does not exist.
    void save(const QString& fileName) const;
    void open(const QString& fileName);

    // The size the compressed form says its stream has; -1 when `data` is
    // too short to say.
    static qint64 declaredSize(const QByteArray& data);

private:
    friend class GvTcpSocket; // fills the sender fields on sending

    virtual bool stream_read(QDataStream* s);
    virtual void stream_save(QDataStream* s) const;
    void resetAll();

    QString command;
    double version = 0;
    QString appName;
    QList<QByteArray> arrays;
    QList<QVariant> variants;
    QList<QString> strings;
    QString msg;
    QString msg2;
    QString msg3;
    qint32 code = -1;
    QString orgName;
    QString userName;
    QString email;
    QString password;
    QString hostName;
    QString localIP;
    quint16 localPort = 0;
    QString mac;
    qint32 dataId = 0;
    QString headRead;
};
