#pragma once
// The server program run as a child process on 127.0.0.1 with its own
// settings and material library in a temporary folder.
#include "gvglobal.h"
#include "gvsetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

class MatServerProcess
{
public:
    MatServerProcess()
    {
        // 1. A free loopback port, written into the server's own settings.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        serverPort = probe.serverPort();
        probe.close();
        const QString name = GvGlobal::AppName, version = GvGlobal::AppVersion;
        GvGlobal::AppName = QStringLiteral("Terravex_Server");
        GvGlobal::AppVersion = QStringLiteral("5.0");
        GvSetting::set2(QStringLiteral("SocketIPandPort"), 0, QStringLiteral("SocketIP"), QStringLiteral("127.0.0.1"));
        GvSetting::set2(QStringLiteral("SocketIPandPort"), 0, QStringLiteral("SocketPort"), serverPort);
        GvGlobal::AppName = name;
        GvGlobal::AppVersion = version;

        // 2. The program, offscreen, with its library in our folder.
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Terravex_Server");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TERRAVEX_SAFE_DIR"), safe.path());
        process.setProcessEnvironment(env);
        process.start(program, {});
        if (!process.waitForStarted(10000))
            return;

        // 3. Up when it accepts a connection.
        listening = QTest::qWaitFor([this] {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, serverPort);
            return s.waitForConnected(200);
        }, 15000);
    }

    ~MatServerProcess()
    {
        process.kill();
        process.waitForFinished(5000);
    }

    bool running() const { return listening; }
    quint16 port() const { return serverPort; }
    QString folder() const { return QDir(safe.path()).filePath(QStringLiteral("matrials")); }
    QStringList titles() const
    {
        return QDir(folder()).entryList({QStringLiteral("*.mtf")}, QDir::Files, QDir::Name);
    }

private:
    QTemporaryDir safe;
    QProcess process;
    quint16 serverPort = 0;
    bool listening = false;
};
